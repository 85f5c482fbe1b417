// The colour controls in the window: one colour per loop, the harmony
// buttons and the three factor sliders give the loops of a knot the hues the
// loop colouring gives them; the band slider sets the band count within its
// range and the redraw gives every loop that many bands; the three colour
// buttons change the base colours, and a cancelled picker keeps what the user
// made; Return in the band box starts the loop colours afresh.
#include <QPushButton>
#include <cmath>

#include "DocumentUiFixture.h"
#include "SidePanelsSupport.h"
#include "document/ui/PanneauxRegles.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

using controls_test::Drag;
using controls_test::Press;
using controls_test::Release;

int Entrees(const std::string& liste) { return PanneauxRegles::NombreEntrees(liste); }

// The hue of loop k of the fill list in whole degrees (rounded).
int Degres(const DocumentModel& d, int k) {
    return static_cast<int>(std::lround(EntreeDe(d.ListeCouleursBoucles, k).h * 360));
}

// Moves the slider's middle cursor onto the position of `valeur` and lets go.
void Glisser(ClassCanvasSliderTroisCurseursH& k, double position, bool relacher = true) {
    const int depart = k.State().xCurseurMilieu;
    Press(k, depart, 7);
    Drag(k, static_cast<int>(std::lround(position)), 7);
    if (relacher) Release(k, static_cast<int>(std::lround(position)), 7);
}

class LoopHuesTest : public DocumentUiTest {
protected:
    // A knot of `boucles` loops on a square grid, drawn with the fill colour
    // `fond`, one colour per loop switched on by its button.
    std::shared_ptr<WDocument> Noeud(int boucles, fw::Color fond) {
        auto w = NewDocument();
        DocumentModel& d = w->Document();
        d.CouleurFond = fond;
        Grille(d, boucles, boucles);
        ToutRedessiner(d);
        Press(*w->Canvas1CouleurParBoucle(), 10, 10);
        return w;
    }
};

TEST_F(LoopHuesTest, OneColourPerLoopGivesTheHarmonyHuesAndTheStripsShowThem) {
    auto w = Noeud(4, fw::Color(255, 0, 0));
    DocumentModel& d = w->Document();
    ASSERT_TRUE(d.ListeParametresCouleursBooleanWindow[1]);
    EXPECT_EQ(d.HarmonieChoisie, 1);
    EXPECT_EQ(d.PourcentageTeinte, 1.0);
    ASSERT_EQ(d.NombreBandesDifferentes, 4);
    ASSERT_EQ(Entrees(d.ListeCouleursBoucles), 4);
    const int attendus[] = {0, 22, 45, 67};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Degres(d, k), attendus[k - 1]) << "loop " << k;
        // The cell of loop k, where the outline passes read it, shows it.
        const HSV e = EntreeDe(d.ListeCouleursBoucles, k);
        EXPECT_EQ(d.CanvasPaletteFond.Pixel(28 * (k - 1), 0), fw::Color::HSV(e.h, e.s, e.v)) << "loop " << k;
        EXPECT_EQ(w->CanvasPaletteFond()->Backdrop()->Pixel(28 * (k - 1) + 5, 6), fw::Color::HSV(e.h, e.s, e.v));
    }
    // The sliders and their letters show while the switch is on.
    for (fw::Control* c : {static_cast<fw::Control*>(w->CanvasSliderT()), static_cast<fw::Control*>(w->CanvasSliderS()),
                           static_cast<fw::Control*>(w->CanvasSliderL()), static_cast<fw::Control*>(w->StaticText10())})
        EXPECT_TRUE(c->Visible()) << c->Name;

    // Switched off: one loop in the base colour, the sliders hidden again.
    Press(*w->Canvas1CouleurParBoucle(), 10, 10);
    EXPECT_FALSE(d.ListeParametresCouleursBooleanWindow[1]);
    EXPECT_EQ(d.NombreBandesDifferentes, 1);
    EXPECT_EQ(d.CanvasPaletteFond.Pixel(100, 5), fw::Color(255, 0, 0));
    EXPECT_FALSE(w->CanvasSliderT()->Visible());
    EXPECT_FALSE(w->StaticText12()->Visible());
}

TEST_F(LoopHuesTest, EachHarmonyButtonGivesItsSchemesHues) {
    const struct {
        const char* bouton;
        fw::Color fond;
        std::vector<int> degres;
    } cases[] = {
        {"BevelButton3", fw::Color(255, 153, 0), {36, 28, 21}},  // scheme 2, hue 36 degrees
        {"BevelButton4", fw::Color(0, 255, 255), {180, 300, 59}},
        {"BevelButton2", fw::Color(255, 0, 0), {0, 30, 60}},
    };
    for (const auto& c : cases) {
        auto w = Noeud(3, c.fond);
        DocumentModel& d = w->Document();
        ASSERT_EQ(d.NombreBandesDifferentes, 3) << c.bouton;
        Redessins redessins(d);
        auto* b = dynamic_cast<ControlesDocument::BevelButton*>(w->FindControl(c.bouton));
        ASSERT_NE(b, nullptr);
        b->View()->click();
        // The scheme is chosen, the lists wait for the next redraw.
        EXPECT_EQ(redessins.n, 0) << c.bouton;
        EXPECT_TRUE(d.ListeCouleursBoucles.empty()) << c.bouton;
        EXPECT_TRUE(b->Value()) << c.bouton;
        for (ControlesDocument::BevelButton* autre : {w->BevelButton2(), w->BevelButton3(), w->BevelButton4()})
            if (autre != b) {
                EXPECT_FALSE(autre->Value()) << c.bouton << " leaves " << autre->Name << " pressed";
            }
        w->PushButtonAppliquer()->Push();
        ASSERT_EQ(Entrees(d.ListeCouleursBoucles), 3) << c.bouton;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Degres(d, k), c.degres[k - 1]) << c.bouton << ", loop " << k;
    }
}

TEST_F(LoopHuesTest, TheFactorSlidersStepTheHuesAndOffsetTheValueAndSaturation) {
    auto w = Noeud(3, fw::Color::HSV(0, 0.5, 0.5));
    DocumentModel& d = w->Document();
    ASSERT_EQ(d.NombreBandesDifferentes, 3);
    Redessins redessins(d);
    const double s0 = d.CouleurFond.Saturation(), v0 = d.CouleurFond.Value();

    // The lightness slider (CanvasSliderS): no redraw while dragging.
    ClassCanvasSliderTroisCurseursH& clarte = *w->CanvasSliderS();
    Glisser(clarte, clarte.ConversionValuePosition(10), false);
    const int32_t l = clarte.State().ValeurCurseurM;
    EXPECT_NEAR(l, 10, 1);
    EXPECT_EQ(d.PourcentageLuminosite, l);
    EXPECT_EQ(d.PourcentageSaturation, 0);
    EXPECT_EQ(redessins.n, 0);
    Release(clarte, clarte.State().xCurseurMilieu, 7);
    EXPECT_EQ(redessins.n, 1);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(EntreeDe(d.ListeCouleursBoucles, k).v, v0 + 0.02 * l, 1e-9) << k;
        EXPECT_NEAR(EntreeDe(d.ListeCouleursBoucles, k).s, s0, 1e-9) << k;
    }

    // The saturation slider (CanvasSliderL).
    ClassCanvasSliderTroisCurseursH& saturation = *w->CanvasSliderL();
    Glisser(saturation, saturation.ConversionValuePosition(20));
    const int32_t s = saturation.State().ValeurCurseurM;
    EXPECT_EQ(d.PourcentageSaturation, s);
    EXPECT_EQ(d.PourcentageLuminosite, l);
    EXPECT_EQ(redessins.n, 2);
    EXPECT_NEAR(EntreeDe(d.ListeCouleursBoucles, 2).s, s0 + 0.02 * s, 1e-9);

    // The hue slider: to its right end the factor 4, to its left end -4.
    ClassCanvasSliderTroisCurseursH& teinte = *w->CanvasSliderT();
    const double pas1 = EntreeDe(d.ListeCouleursBoucles, 2).h - EntreeDe(d.ListeCouleursBoucles, 1).h;
    Glisser(teinte, teinte.Width() + 40);
    EXPECT_EQ(d.PourcentageTeinte, 4.0);
    const double pas4 = EntreeDe(d.ListeCouleursBoucles, 2).h - EntreeDe(d.ListeCouleursBoucles, 1).h;
    EXPECT_NEAR(std::remainder(pas4 - 4 * pas1, 1.0), 0, 1e-9);
    Glisser(teinte, -40);
    EXPECT_EQ(d.PourcentageTeinte, -4.0);
    EXPECT_EQ(redessins.n, 4);
}

TEST_F(DocumentUiTest, TheBandSliderSetsTheBandCountWithinOneToFifteen) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Grille(d, 2, 2);
    ToutRedessiner(d);
    Redessins redessins(d);
    ClassCanvasSliderTroisCurseursH& bandes = *w->CanvasSliderNbBandesDegrade();
    const struct {
        double position;
        int32_t attendu;  // 0: the value under the position, whatever it is
    } cases[] = {{bandes.ConversionValuePosition(5), 0}, {1000, 15}, {-1000, 1}, {bandes.ConversionValuePosition(9), 0}};
    int n = 0;
    for (const auto& c : cases) {
        Glisser(bandes, c.position, false);
        const int32_t v = bandes.State().ValeurCurseurM;
        if (c.attendu) {
            EXPECT_EQ(v, c.attendu);
        }
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 15);
        EXPECT_EQ(d.NombreBandesDegrade, v);
        EXPECT_EQ(w->StaticTextNbBandesDegrade()->Text(), fw::Str(v));
        EXPECT_EQ(redessins.n, n) << "no redraw while dragging";
        Release(bandes, bandes.State().xCurseurMilieu, 7);
        EXPECT_EQ(redessins.n, ++n);
        // Every loop's gradient entry holds the new count of cells.
        EXPECT_TRUE(PanneauxRegles::ListesAccordees(d.ListeCouleursBouclesDegradesBandes, v)) << v;
    }
}

TEST_F(DocumentUiTest, AColourButtonChangesItsBaseColourAndACancelKeepsTheLoopColours) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Grille(d, 3, 3);
    ToutRedessiner(d);
    Press(*w->Canvas1CouleurParBoucle(), 10, 10);
    ASSERT_EQ(d.NombreBandesDifferentes, 3);
    Redessins redessins(d);
    SelecteurScripte selecteur;
    const struct {
        ClassBouton* bouton;
        fw::Color DocumentModel::*couleur;
        std::string DocumentModel::*liste;
        fw::Color e;
    } cases[] = {
        {w->BoutonCanvasCouleurFond(), &DocumentModel::CouleurFond, &DocumentModel::ListeCouleursBoucles, {200, 40, 0}},
        {w->BoutonCanvasCouleurTraitMedian(), &DocumentModel::CouleurTraitMedian, &DocumentModel::ListeCouleursBouclesTM,
         {0, 0, 250}},
        {w->BoutonCanvasCouleurContour(), &DocumentModel::CouleurContour, &DocumentModel::ListeCouleursBouclesC,
         {10, 130, 10}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.bouton->Enabled()) << c.bouton->Name;
        // A user's colour for loop 2, then a cancelled picker: the colour stays.
        d.*c.couleur = fw::Color(90, 90, 90);
        const std::string edite = PanneauxRegles::RemplacerEntree(d.*c.liste, 2, "0.5 1 1");
        d.*c.liste = edite;
        const int avant = redessins.n;
        selecteur.reponses = {std::nullopt};
        Press(*c.bouton, 15, 15);
        EXPECT_EQ(selecteur.ouvertures.back().couleur, fw::Color(90, 90, 90)) << c.bouton->Name;
        EXPECT_EQ(selecteur.ouvertures.back().invite, "Select a nice color");
        EXPECT_EQ(d.*c.liste, edite) << c.bouton->Name;
        EXPECT_EQ(redessins.n, avant) << c.bouton->Name;
        EXPECT_FALSE(c.bouton->EtatBouton()) << c.bouton->Name << " shows released again";

        // A new colour: the loop colours start afresh from it and are redrawn.
        selecteur.reponses = {c.e};
        Press(*c.bouton, 15, 15);
        EXPECT_EQ(d.*c.couleur, c.e) << c.bouton->Name;
        EXPECT_EQ(redessins.n, avant + 1) << c.bouton->Name;
        EXPECT_FALSE(c.bouton->EtatBouton()) << c.bouton->Name;
        ASSERT_EQ(Entrees(d.*c.liste), 3) << c.bouton->Name;
        EXPECT_NE(fw::NthField(d.*c.liste, "/", 2), "0.5 1 1") << c.bouton->Name;
        const HSV premiere = EntreeDe(d.*c.liste, 1);
        EXPECT_EQ(fw::Color::HSV(premiere.h, premiere.s, premiere.v), c.e) << c.bouton->Name;
    }
    // The faces: the band in the fill colour, the median line, the outlines.
    EXPECT_EQ(w->BoutonCanvasCouleurFond()->ImageFond->Pixel(15, 15), fw::Color(200, 40, 0));
    EXPECT_EQ(w->BoutonCanvasCouleurTraitMedian()->ImageFond->Pixel(14, 15), fw::Color(0, 0, 250));
    EXPECT_EQ(w->BoutonCanvasCouleurTraitMedian()->ImageFond->Pixel(17, 15), fw::Color(200, 40, 0));
    EXPECT_EQ(w->BoutonCanvasCouleurContour()->ImageFond->Pixel(10, 15), fw::Color(10, 130, 10));
    EXPECT_EQ(w->BoutonCanvasCouleurContour()->ImageFond->Pixel(18, 15), fw::Color(10, 130, 10));
    EXPECT_EQ(w->BoutonCanvasCouleurContour()->ImageFond->Pixel(15, 15), fw::Color(200, 40, 0));
}

TEST_F(DocumentUiTest, ReturnInTheBandBoxStartsTheLoopColoursAfresh) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Grille(d, 2, 2);
    ToutRedessiner(d);
    Redessins redessins(d);
    ControlesDocument::ComboBox& combo = *w->ComboBoxNbBandesDegrade();
    ASSERT_TRUE(combo.KeyDown);
    d.ListeCouleursBoucles = "0.5 1 1/" + d.ListeCouleursBoucles;  // an entry no run would make
    // Keys other than Return go into the field and change nothing.
    EXPECT_FALSE(combo.KeyDown(combo, "4"));
    EXPECT_EQ(redessins.n, 0);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBoucles, "/", 1), "0.5 1 1");
    EXPECT_FALSE(combo.KeyDown(combo, "\r"));
    EXPECT_EQ(redessins.n, 1);
    EXPECT_NE(fw::NthField(d.ListeCouleursBoucles, "/", 1), "0.5 1 1");
    EXPECT_EQ(Entrees(d.ListeCouleursBoucles), 1);
}

}  // namespace
}  // namespace doctest

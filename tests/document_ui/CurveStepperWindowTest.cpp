// The curve panel in the window: a press on a stepper's upper or lower half
// steps its parameter within its bounds, writes its label and redraws; the
// corner button and Apply redraw after cutting the redo branch; the row
// pictures only change their looks; the web button opens the web page; the
// Bezier tools act as one group.
#include <QImage>
#include <numbers>

#include "DocumentUiFixture.h"
#include "SidePanelsSupport.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

// Presses the curve panel's controls in a real window and checks the model field, the label and
// the number of redraws together. Presser aims at one half of a stepper, Etiquette fetches the
// label that the step should rewrite, and a Redessins counter attached after the window is made
// tells whether a redraw followed. Angles are held in radians but shown in degrees, which is why
// kDegre appears in the expected values. The later tests cover the buttons that toggle, act or
// form a group.
constexpr double kDegre = std::numbers::pi / 180;

// The cast gives null when the name is unknown or is not a label, and callers dereference the
// result directly, so i must be a number from 1 to 15.
fw::Label* Etiquette(WDocument& w, int i) {
    return dynamic_cast<fw::Label*>(w.FindControl("StaticTextParametreCourbe" + std::to_string(i)));
}

// A press on the upper (haut) or lower half of a stepper, then its release.
void Presser(fw::Control& c, bool haut) {
    // Two pixels from the top or bottom edge keeps the press well away from the middle, where the
    // halves meet.
    const int y = haut ? 2 : c.Height() - 2;
    controls_test::Press(c, 7, y);
    controls_test::Release(c, 7, y);
}

TEST_F(DocumentUiTest, EachStepperStepsItsParameterWritesItsLabelAndRedraws) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Redessins redessins(d);
    const struct {
        const char* fleches;
        // A pointer to member lets one loop set and read a different field for each row of the
        // table.
        double DocumentModel::*valeur;
        int etiquette;
        double depart;
        bool haut;
        // The step depends on the parameter: 1 for the widths, 0.1 for the coefficients, 0.02 for
        // the two crossing deltas and one degree for the angles. So 0.25 goes up to 1.25, and 90
        // degrees goes down to 89.
        double fin;
        const char* texte;
    } cases[] = {
        {"Canvas51", &DocumentModel::LargeurBande, 1, 10, true, 11, "11"},
        {"Canvas51", &DocumentModel::LargeurBande, 1, 10, false, 9, "9"},
        {"Canvas511", &DocumentModel::LargeurContours, 2, 0.25, true, 1.25, "1.25"},
        {"Canvas5111", &DocumentModel::LargeurTraitMedian, 3, 2, false, 1, "1"},
        {"Canvas5112", &DocumentModel::CoeffCotesPetitAngle, 4, 0.8, false, 0.7, "0.7"},
        {"Canvas5113", &DocumentModel::AngleCroisement, 5, std::numbers::pi / 4, true, 46 * kDegre, "046°"},
        {"Canvas5114", &DocumentModel::DeltaCroisement, 6, 0, false, -0.02, "-0.02"},
        {"Canvas5115", &DocumentModel::DeltaCroisementP, 7, 0, true, 0.02, "0.02"},
        {"Canvas51151", &DocumentModel::CoeffLargeurBandeT, 8, 1.5, true, 1.6, "1.6"},
        {"Canvas511511", &DocumentModel::CoeffLargeurBandeL, 9, 1.5, false, 1.4, "1.4"},
        {"Canvas5115111", &DocumentModel::CoeffTangenteT, 10, 1, true, 1.1, "1.1"},
        {"Canvas51151111", &DocumentModel::CoeffTangenteL, 11, 1, false, 0.9, "0.9"},
        {"CanvasParametre6", &DocumentModel::CoeffCotesGrandAngle, 12, 1, true, 1.1, "1.1"},
        {"CanvasParametre7", &DocumentModel::AngleTangenteCoin, 13, std::numbers::pi / 2, false, 89 * kDegre,
         "089°"},
        {"CanvasParametre8", &DocumentModel::CoeffPointes, 14, 1, false, 0.9, "0.9"},
        {"CanvasParametre9", &DocumentModel::CoeffLongueurPointeCoin, 15, 1, true, 1.1, "1.1"},
    };
    for (const auto& c : cases) {
        fw::Control* fleches = w->FindControl(c.fleches);
        ASSERT_NE(fleches, nullptr) << c.fleches;
        EXPECT_TRUE(fleches->Enabled()) << c.fleches;
        // Setting the field directly makes the case independent of the window's defaults. It does
        // not touch the label, so the text checked below comes from the press.
        d.*c.valeur = c.depart;
        const int avant = redessins.n;
        Presser(*fleches, c.haut);
        // The tolerance absorbs floating-point rounding: 0.8 less 0.1 is not exactly 0.7, and a
        // degree in radians has no exact form.
        EXPECT_NEAR(d.*c.valeur, c.fin, 1e-12) << c.fleches;
        EXPECT_EQ(Etiquette(*w, c.etiquette)->Text(), c.texte) << c.fleches;
        // The counter runs on through the whole table, so each case compares with its own starting
        // count.
        EXPECT_EQ(redessins.n, avant + 1) << c.fleches;
    }
}

TEST_F(DocumentUiTest, AStepperAtItsBoundChangesNothingAndDoesNotRedraw) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Redessins redessins(d);
    const struct {
        const char* fleches;
        double DocumentModel::*valeur;
        int etiquette;
        // Each value already sits at the lower bound, so a press on the lower half must be
        // refused.
        double a;
    } cases[] = {{"Canvas51", &DocumentModel::LargeurBande, 1, 1},
                 {"Canvas511", &DocumentModel::LargeurContours, 2, 0.25},
                 {"Canvas5111", &DocumentModel::LargeurTraitMedian, 3, 1},
                 {"Canvas5112", &DocumentModel::CoeffCotesPetitAngle, 4, 0.1},
                 {"Canvas5113", &DocumentModel::AngleCroisement, 5, 0}};
    for (const auto& c : cases) {
        d.*c.valeur = c.a;
        // The marker text would be lost even if the handler rewrote the same value, so it proves
        // the label was not touched.
        Etiquette(*w, c.etiquette)->SetText("before");
        Presser(*w->FindControl(c.fleches), false);
        // Exact equality is right here: a refused step must leave the field as it was, not
        // recompute it.
        EXPECT_EQ(d.*c.valeur, c.a) << c.fleches;
        EXPECT_EQ(Etiquette(*w, c.etiquette)->Text(), "before") << c.fleches;
    }
    EXPECT_EQ(redessins.n, 0);
    // Ten presses down from 10 leave the band width at 1: never 0 or less.
    d.LargeurBande = 10;
    for (int i = 0; i < 10; ++i) Presser(*w->Canvas51(), false);
    EXPECT_EQ(d.LargeurBande, 1);
    EXPECT_EQ(Etiquette(*w, 1)->Text(), "1");
    // Nine presses take the width from 10 to 1 and redraw each time; the tenth is refused, hence 9
    // and not 10.
    EXPECT_EQ(redessins.n, 9);
}

TEST_F(DocumentUiTest, AWiderBandDrawsAWiderInterlace) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Grille(d, 2, 2);
    ToutRedessiner(d);
    // Copied deeply because the five presses below redraw the same picture.
    const QImage avant = d.CanvasImage1.ImageFond->Image().copy();
    // The colour the bands are filled with covers more of the picture.
    auto remplis = [&](const QImage& image) {
        // qRgb sets the alpha byte to 255, so the count masks both sides to their low 24 bits and
        // compares only red, green and blue.
        const QRgb fond = qRgb(d.CouleurFond.Red(), d.CouleurFond.Green(), d.CouleurFond.Blue());
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (fond & 0xFFFFFF);
        return n;
    };
    for (int i = 0; i < 5; ++i) Presser(*w->Canvas51(), true);
    // Five steps of 1 end at 15, so this also relies on a new window starting at 10.
    EXPECT_EQ(d.LargeurBande, 15);
    const QImage apres = d.CanvasImage1.ImageFond->Image();
    // The margin of 200 pixels keeps a few changed edge pixels from passing as a wider band.
    EXPECT_GT(remplis(apres), remplis(avant) + 200);
}

TEST_F(DocumentUiTest, TheCornerButtonAndApplyRedrawTheNewestState) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Redessins redessins(d);
    std::vector<int> supprimes;
    // Records the state numbers in place of deleting anything, so the history can be faked with
    // two counters.
    d.Hooks.DeleteUndoState = [&](int k) { supprimes.push_back(k); };
    // With the pointer at 2 of 4, states 3 and 4 are the redo branch: the press deletes them in
    // rising order and brings the counter down to 2.
    d.PointeurUndoRedo = 2;
    d.CompteurUndoRedo = 4;
    ClassBouton& coin = *w->CanvasDessinCoin();
    EXPECT_TRUE(coin.Enabled());
    controls_test::Press(coin, 40, 40);
    EXPECT_TRUE(coin.EtatBouton());
    EXPECT_EQ(supprimes, (std::vector<int>{3, 4}));
    EXPECT_EQ(d.CompteurUndoRedo, 2);
    controls_test::Press(coin, 40, 40);
    EXPECT_FALSE(coin.EtatBouton());
    EXPECT_EQ(redessins.n, 2);
    // The graph itself has not changed, so only the background and parameter flags may be set.
    EXPECT_TRUE(d.ModeRefreshRedessinerLeFond && !d.ModeRefreshNouveauGraphe && d.ModeRefreshMemeGrapheNouveauxParametres);

    fw::PushButton& appliquer = *w->PushButtonAppliquer();
    EXPECT_TRUE(appliquer.Enabled());
    // Gives Apply one redo state to cut. The last number recorded so far is 4, so finding 3 at the
    // end proves a new deletion.
    d.CompteurUndoRedo = 3;
    d.NombreBandesDegrade = 2;
    d.ListeCouleursBoucles = "0 1 1/";
    d.ListeCouleursBouclesDegradesBandes = "0 1 1;/";  // one band held, two asked for
    // This replaces the counting hook, so it must count for itself. The total of 3 below also
    // proves that the check inside it ran.
    d.Hooks.DessinDesEntrelacs = [&](DocumentModel& m, std::string_view) {
        ++redessins.n;
        EXPECT_TRUE(m.ListeCouleursBoucles.empty());
    };
    appliquer.Push();
    EXPECT_EQ(supprimes.back(), 3);
    EXPECT_EQ(redessins.n, 3);
}

TEST_F(DocumentUiTest, TheRowPicturesOnlyChangeTheirLooks) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Redessins redessins(d);
    // Snapshots the tool palette, the polygon switch and the canvas mode, which must come through
    // the presses unchanged.
    std::vector<bool> outils;
    for (const BoutonState& b : d.CanvasLiaison) outils.push_back(b.EtatBouton);
    const bool polygone = d.DessinerUnPolygone;
    const std::string mode = d.CanvasImage1.ModeActif;
    for (ClassBouton* b : {w->CanvasParametre1(), w->CanvasParametre2(), w->CanvasParametre3(), w->CanvasParametre4(),
                           w->CanvasParametre5()}) {
        ASSERT_TRUE(b->Enabled()) << b->Name;
        controls_test::Press(*b, 10, 10);
        EXPECT_TRUE(b->EtatBouton()) << b->Name;
        controls_test::Press(*b, 10, 10);
        EXPECT_FALSE(b->EtatBouton()) << b->Name;
    }
    std::vector<bool> apres;
    for (const BoutonState& b : d.CanvasLiaison) apres.push_back(b.EtatBouton);
    EXPECT_EQ(apres, outils);
    EXPECT_EQ(d.DessinerUnPolygone, polygone);
    EXPECT_EQ(d.CanvasImage1.ModeActif, mode);
    EXPECT_EQ(redessins.n, 0);
}

TEST_F(DocumentUiTest, TheWebButtonOpensTheWebPageAtEveryClick) {
    std::vector<std::string> ouvertes;
    // Taken by value, so the real opener can be put back. The replacement refers to a local list
    // and must not outlive this test.
    auto avant = PanneauxLateraux::OuvrirAdresse();
    PanneauxLateraux::OuvrirAdresse() = [&](const std::string& a) {
        ouvertes.push_back(a);
        return true;
    };
    auto w = NewDocument();
    ClassBouton& web = *w->CanvasCadreSelectionWeb();
    EXPECT_TRUE(web.Enabled());
    controls_test::Press(web, 10, 10);
    EXPECT_TRUE(web.EtatBouton());
    controls_test::Press(web, 10, 10);
    EXPECT_FALSE(web.EtatBouton());
    PanneauxLateraux::OuvrirAdresse() = avant;
    // Two entries are expected because the page opens on the click that releases the button as
    // well as on the one that presses it.
    EXPECT_EQ(ouvertes, (std::vector<std::string>(2, std::string(PanneauxLateraux::kAdresseWeb))));
}

TEST_F(DocumentUiTest, TheBezierToolsActAsOneGroup) {
    auto w = NewDocument();
    auto presses = [&] {
        std::string s;
        // Index 0 is the leftmost character, so "00100" means that only tool 2 is pressed.
        for (int i = 0; i <= 4; ++i) s += w->CanvasEditionBezier(i)->EtatBouton() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(presses(), "00000");
    // Tool 2 comes twice on purpose: pressing the active tool again leaves it pressed, unlike the
    // toggling buttons above.
    const struct {
        int index;
        const char* apres;
    } cases[] = {{2, "00100"}, {2, "00100"}, {4, "00001"}, {0, "10000"}};
    for (const auto& c : cases) {
        controls_test::Press(*w->CanvasEditionBezier(c.index), 10, 10);
        EXPECT_EQ(presses(), c.apres) << c.index;
    }
}

}  // namespace
}  // namespace doctest

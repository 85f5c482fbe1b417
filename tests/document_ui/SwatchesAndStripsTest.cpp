// The swatches and the palette strips in the window: a click released on a
// swatch opens the picker and a new colour is applied and redrawn; a press
// drags the colour as a text, which another swatch takes when dropped on it;
// a press on a strip drags the colour of its pixel, and a click changes the
// colour of the loop (or band) under it, which the drawing then keeps.
#include <numbers>

#include "DocumentUiFixture.h"
#include "SidePanelsSupport.h"
#include "document/ui/PanneauxRegles.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

using ControlesDocument::Rectangle;

void Cliquer(fw::Control& c, int x, int y) {
    controls_test::Press(c, x, y);
    controls_test::Release(c, x, y);
}

struct Nuance {
    const char* nom;
    fw::Color DocumentModel::*couleur;
    const char* invite;
};
const Nuance kNuances[] = {
    {"RectangleCouleurCanvas1", &DocumentModel::CouleurFondCanvas, "Choisissez une couleur pour le fond"},
    {"RectangleCouleurPolygonesGrapheStart", &DocumentModel::CouleurPolygonesGrapheStart, "Select a nice color"},
    {"RectangleCouleurPolygonesGrapheEnd", &DocumentModel::CouleurPolygonesGrapheEnd, "Select a nice color"},
    {"RectangleCouleurPolygonesEntrelacsStart", &DocumentModel::CouleurPolygonesEntrelacsStart,
     "Select a nice color"},
    {"RectangleCouleurPolygonesEntrelacsEnd", &DocumentModel::CouleurPolygonesEntrelacsEnd, "Select a nice color"},
};

Rectangle& NuanceDe(WDocument& w, const char* nom) { return *dynamic_cast<Rectangle*>(w.FindControl(nom)); }

TEST_F(DocumentUiTest, ASwatchClickOpensThePickerAndOnlyANewColourIsAppliedAndRedrawn) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Redessins redessins(d);
    const fw::Color nouvelle(12, 34, 56);
    for (const Nuance& n : kNuances) {
        Rectangle& r = NuanceDe(*w, n.nom);
        EXPECT_TRUE(r.Enabled()) << n.nom;
        const fw::Color avant = d.*n.couleur;
        SelecteurScripte selecteur;
        selecteur.reponses = {std::nullopt, avant, nouvelle};
        d.PointeurUndoRedo = 1;
        d.CompteurUndoRedo = 2;
        // Cancelled, then confirmed on the same colour: nothing happens, the
        // redo branch stays.
        Cliquer(r, 5, 5);
        Cliquer(r, r.Width(), r.Height());  // the far edges count as inside
        EXPECT_EQ(d.*n.couleur, avant) << n.nom;
        EXPECT_EQ(redessins.n, 0) << n.nom;
        EXPECT_EQ(d.CompteurUndoRedo, 2) << n.nom;
        // Released beside it: no picker.
        Cliquer(r, -1, 5);
        Cliquer(r, 5, r.Height() + 1);
        ASSERT_EQ(selecteur.ouvertures.size(), 2u) << n.nom;
        // A new colour.
        Cliquer(r, 0, 0);
        ASSERT_EQ(selecteur.ouvertures.size(), 3u) << n.nom;
        EXPECT_EQ(selecteur.ouvertures[0].couleur, avant) << n.nom;
        EXPECT_EQ(selecteur.ouvertures[0].invite, n.invite) << n.nom;
        EXPECT_EQ(d.*n.couleur, nouvelle) << n.nom;
        EXPECT_EQ(r.FillColor(), nouvelle) << n.nom;
        EXPECT_EQ(redessins.n, 1) << n.nom;
        EXPECT_EQ(d.CompteurUndoRedo, 1) << n.nom;
        redessins.n = 0;
    }
    // The ramp previews show the new ends.
    fw::Picture& graphe = w->CanvasCouleurPolygonesGraphe()->PaintNow();
    EXPECT_EQ(graphe.Pixel(0, 5), nouvelle);
}

TEST_F(DocumentUiTest, APressOnASwatchDragsItsColourAsText) {
    auto w = NewDocument();
    GlissementsNotes glisses;
    SelecteurScripte selecteur;  // the release after the drag: a click, cancelled
    Rectangle& ecran = *w->RectangleCouleurCanvas1();
    controls_test::Press(ecran, 4, 4);
    controls_test::Release(ecran, 4, 4);
    ASSERT_EQ(glisses.glisses.size(), 1u);
    EXPECT_EQ(selecteur.ouvertures.size(), 1u);
    const fw::DragItem& g = glisses.glisses[0];
    EXPECT_EQ(g.Text, "64;76;127;RectangleCouleurCanvas1");
    EXPECT_EQ(g.ParentWindow, w.get());
    EXPECT_EQ(g.Left, ecran.Left());
    EXPECT_EQ(g.Top, ecran.Top());
    EXPECT_EQ(g.Width, 20);
    EXPECT_EQ(g.Height, 20);

    Rectangle& debut = *w->RectangleCouleurPolygonesEntrelacsStart();
    w->Document().CouleurPolygonesEntrelacsStart = fw::Color(0, 5, 255);
    debut.SetFillColor(fw::Color(0, 5, 255));
    controls_test::Press(debut, 4, 4);
    EXPECT_EQ(glisses.glisses.back().Text, "0;5;255;RectangleCouleurPolygonesEntrelacsStart");
}

TEST_F(DocumentUiTest, ASwatchTakesTheColourDroppedOnItWithoutRedrawing) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Redessins redessins(d);
    GlissementsNotes glisses;
    Rectangle* cible = nullptr;
    glisses.deposer = [&](const fw::DragItem& g) {
        fw::DragItem depose(w.get(), 0, 0, 0, 0);
        depose.Text = g.Text;
        cible->Event_DropObject(depose, 1);
    };
    // Start onto End: the faces' ramp becomes one flat colour.
    d.CouleurPolygonesGrapheStart = fw::Color(200, 10, 10);
    w->RectangleCouleurPolygonesGrapheStart()->SetFillColor(d.CouleurPolygonesGrapheStart);
    cible = w->RectangleCouleurPolygonesGrapheEnd();
    controls_test::Press(*w->RectangleCouleurPolygonesGrapheStart(), 3, 3);
    EXPECT_EQ(d.CouleurPolygonesGrapheEnd, fw::Color(200, 10, 10));
    EXPECT_EQ(cible->FillColor(), fw::Color(200, 10, 10));
    fw::Picture& rampe = w->CanvasCouleurPolygonesGraphe()->PaintNow();
    EXPECT_EQ(rampe.Pixel(0, 9), fw::Color(200, 10, 10));
    EXPECT_EQ(rampe.Pixel(99, 9), fw::Color(200, 10, 10));

    // Onto itself: nothing.
    d.CouleurFondCanvas = fw::Color(1, 2, 3);
    w->RectangleCouleurCanvas1()->SetFillColor(fw::Color(1, 2, 3));
    cible = w->RectangleCouleurCanvas1();
    controls_test::Press(*cible, 3, 3);
    EXPECT_EQ(d.CouleurFondCanvas, fw::Color(1, 2, 3));

    // Texts from elsewhere.
    const int32_t etats = d.CompteurUndoRedo;
    const struct {
        const char* texte;
        fw::Color apres;
    } cases[] = {
        {"12;200;3;CanvasPaletteFond", {12, 200, 3}},
        {"40;50;60;rectanglecouleurcanvas1", {12, 200, 3}},  // its own name, whatever the case
        {"abc", {12, 200, 3}},                                // not a colour: ignored
        {"300;0;0;Elsewhere", {12, 200, 3}},
        {"0;0;0;Elsewhere", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        fw::DragItem depose(w.get(), 0, 0, 0, 0);
        depose.Text = c.texte;
        cible->Event_DropObject(depose, 1);
        EXPECT_EQ(d.CouleurFondCanvas, c.apres) << c.texte;
        EXPECT_EQ(cible->FillColor(), c.apres) << c.texte;
    }
    EXPECT_EQ(redessins.n, 0);
    EXPECT_EQ(d.CompteurUndoRedo, etats);
    // Every swatch takes dropped text.
    for (const Nuance& n : kNuances) EXPECT_TRUE(NuanceDe(*w, n.nom).AcceptsTextDrop()) << n.nom;
}

class LoopStripsTest : public DocumentUiTest {
protected:
    // A window with one colour per loop on, drawn on a grid of 3 x 3 points:
    // three loops.
    std::shared_ptr<WDocument> TroisBoucles() {
        auto w = NewDocument();
        DocumentModel& d = w->Document();
        Grille(d, 3, 3);
        controls_test::Press(*w->Canvas1CouleurParBoucle(), 10, 10);
        ToutRedessiner(d);
        return w;
    }
};

TEST_F(LoopStripsTest, APressOnAStripDragsTheColourOfItsPixel) {
    auto w = TroisBoucles();
    DocumentModel& d = w->Document();
    ASSERT_EQ(d.NombreBandesDifferentes, 3);
    GlissementsNotes glisses;
    SelecteurScripte selecteur;
    ControlesDocument::Toile& fond = *w->CanvasPaletteFond();
    controls_test::Press(fond, 40, 5);
    controls_test::Release(fond, 40, 5);
    ASSERT_EQ(glisses.glisses.size(), 1u);
    const fw::Color c = d.CanvasPaletteFond.Pixel(40, 5);
    EXPECT_EQ(glisses.glisses[0].Text, PanneauxRegles::TexteGlisserCouleur(c, "CanvasPaletteFond"));
    // The outline is the cell: 112 / 3 pixels from the second cell's left.
    EXPECT_EQ(glisses.glisses[0].Left, fond.Left() + 37);
    EXPECT_EQ(glisses.glisses[0].Width, 37);
    EXPECT_EQ(glisses.glisses[0].Top, fond.Top());
    EXPECT_EQ(glisses.glisses[0].Height, 12);

    d.NombreBandesDegrade = 4;  // rows of 48 / 3 = 16 pixels
    ControlesDocument::Toile& degrade = *w->CanvasPaletteDegradesBandes();
    controls_test::Press(degrade, 80, 20);
    EXPECT_EQ(glisses.glisses.back().Left, degrade.Left() + 74);
    EXPECT_EQ(glisses.glisses.back().Top, degrade.Top() + 16);
    EXPECT_EQ(glisses.glisses.back().Height, 16);
    EXPECT_EQ(glisses.glisses.back().Text, PanneauxRegles::TexteGlisserCouleur(
                                               d.CanvasPaletteDegradesBandes.Pixel(80, 20), "CanvasPaletteDegradesBandes"));
}

TEST_F(LoopStripsTest, AClickOnALoopsCellGivesThatLoopTheChosenColourForGood) {
    auto w = TroisBoucles();
    DocumentModel& d = w->Document();
    ASSERT_EQ(d.NombreBandesDifferentes, 3);
    Redessins redessins(d);
    const std::string avant = d.ListeCouleursBoucles;
    const fw::Color e(12, 200, 3);
    SelecteurScripte selecteur;
    selecteur.reponses = {std::nullopt, e};
    // Cancelled: nothing.
    Cliquer(*w->CanvasPaletteFond(), 50, 6);
    EXPECT_EQ(d.ListeCouleursBoucles, avant);
    EXPECT_EQ(redessins.n, 0);
    // Loop 2's cell: the picker opens on the colour it shows.
    const fw::Color montree = d.CanvasPaletteFond.Pixel(50, 6);
    Cliquer(*w->CanvasPaletteFond(), 50, 6);
    ASSERT_EQ(selecteur.ouvertures.size(), 2u);
    EXPECT_EQ(selecteur.ouvertures[1].couleur, montree);
    EXPECT_EQ(selecteur.ouvertures[1].invite, "Select a nice color");
    EXPECT_EQ(redessins.n, 1);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBoucles, "/", 1), fw::NthField(avant, "/", 1));
    EXPECT_EQ(fw::NthField(d.ListeCouleursBoucles, "/", 2), PanneauxRegles::EntreeHSV(e));
    EXPECT_EQ(fw::NthField(d.ListeCouleursBoucles, "/", 3), fw::NthField(avant, "/", 3));
    EXPECT_EQ(PanneauxRegles::NombreEntrees(d.ListeCouleursBoucles), 3);
    // The redraw kept it: the strip shows it where the outlines read loop 2.
    EXPECT_EQ(d.CanvasPaletteFond.Pixel(112 / 3, 0), e);
    EXPECT_EQ(w->CanvasPaletteFond()->Backdrop()->Pixel(50, 6), e);
    // Loop 2's first gradient band is its fill colour.
    EXPECT_EQ(fw::NthField(fw::NthField(d.ListeCouleursBouclesDegradesBandes, "/", 2), ";", 1),
              PanneauxRegles::EntreeHSV(e));

    // Right of the last cell the strip shows loop 3: a click there edits loop 3.
    const fw::Color f(250, 0, 120);
    selecteur.reponses = {f};
    Cliquer(*w->CanvasPaletteFond(), 111, 0);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBoucles, "/", 3), PanneauxRegles::EntreeHSV(f));
    EXPECT_EQ(PanneauxRegles::NombreEntrees(d.ListeCouleursBoucles), 3);
    EXPECT_EQ(d.CanvasPaletteFond.Pixel(74, 0), f);

    // The median-line strip likewise, on its own list.
    selecteur.reponses = {e};
    Cliquer(*w->CanvasPaletteTraitMedian(), 5, 5);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBouclesTM, "/", 1), PanneauxRegles::EntreeHSV(e));
    EXPECT_EQ(d.CanvasPaletteTraitMedian.Pixel(0, 0), e);
    // A colour dropped on a strip changes no loop's colour.
    const std::string listes = d.ListeCouleursBoucles + "|" + d.ListeCouleursBouclesTM + "|" +
                               d.ListeCouleursBouclesDegradesBandes + "|" + d.ListeCouleursBouclesC;
    for (const char* nom : {"CanvasPaletteFond", "CanvasPaletteTraitMedian", "CanvasPaletteDegradesBandes",
                            "CanvasPaletteContour"}) {
        auto* bande = dynamic_cast<ControlesDocument::Toile*>(w->FindControl(nom));
        ASSERT_NE(bande, nullptr) << nom;
        EXPECT_TRUE(bande->AcceptsTextDrop()) << nom;
        const fw::Color avantDepot = bande->Backdrop()->Pixel(5, 5);
        fw::DragItem depose(w.get(), 0, 0, 0, 0);
        depose.Text = "1;2;3;RectangleCouleurCanvas1";
        bande->Event_DropObject(depose, 1);
        EXPECT_EQ(bande->Backdrop()->Pixel(5, 5), avantDepot) << nom;
    }
    EXPECT_EQ(d.ListeCouleursBoucles + "|" + d.ListeCouleursBouclesTM + "|" + d.ListeCouleursBouclesDegradesBandes +
                  "|" + d.ListeCouleursBouclesC,
              listes);
    // Outside a strip: no picker.
    const size_t ouvertures = selecteur.ouvertures.size();
    Cliquer(*w->CanvasPaletteFond(), 50, 12);
    Cliquer(*w->CanvasPaletteFond(), -1, 3);
    EXPECT_EQ(selecteur.ouvertures.size(), ouvertures);
}

TEST_F(LoopStripsTest, AClickOnAGradientCellChangesThatBandOfThatLoop) {
    auto w = TroisBoucles();
    DocumentModel& d = w->Document();
    // Four bands: rows of 16 pixels for bands 2, 3 and 4.
    d.NombreBandesDegrade = 4;
    PanneauxRegles::RafraichirCouleurs(d);
    ASSERT_TRUE(PanneauxRegles::ListesAccordees(d.ListeCouleursBouclesDegradesBandes, 4));
    const std::string avant = d.ListeCouleursBouclesDegradesBandes;
    SelecteurScripte selecteur;
    const fw::Color e(0, 200, 100);
    selecteur.reponses = {e};
    Cliquer(*w->CanvasPaletteDegradesBandes(), 80, 20);  // loop 3, band 3
    const std::string apres = d.ListeCouleursBouclesDegradesBandes;
    EXPECT_EQ(fw::NthField(fw::NthField(apres, "/", 3), ";", 3), PanneauxRegles::EntreeHSV(e));
    EXPECT_EQ(fw::NthField(fw::NthField(apres, "/", 3), ";", 2), fw::NthField(fw::NthField(avant, "/", 3), ";", 2));
    EXPECT_EQ(fw::NthField(apres, "/", 1), fw::NthField(avant, "/", 1));
    EXPECT_EQ(d.CanvasPaletteDegradesBandes.Pixel(80, 20), e);

    // With a single band no row shows: a click opens nothing.
    d.NombreBandesDegrade = 1;
    PanneauxRegles::RafraichirCouleurs(d);
    Cliquer(*w->CanvasPaletteDegradesBandes(), 10, 10);
    EXPECT_EQ(selecteur.ouvertures.size(), 1u);
}

TEST_F(DocumentUiTest, WithOneColourForAllLoopsAStripsCellIsTheBaseColour) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Grille(d, 2, 2);
    ToutRedessiner(d);
    ASSERT_FALSE(d.ListeParametresCouleursBooleanWindow[1]);
    SelecteurScripte selecteur;
    const struct {
        const char* bande;
        fw::Color DocumentModel::*base;
        PaletteStrip DocumentModel::*pixels;
        fw::Color e;
    } cases[] = {{"CanvasPaletteFond", &DocumentModel::CouleurFond, &DocumentModel::CanvasPaletteFond, {200, 100, 0}},
                 {"CanvasPaletteTraitMedian", &DocumentModel::CouleurTraitMedian,
                  &DocumentModel::CanvasPaletteTraitMedian, {0, 0, 250}}};
    for (const auto& c : cases) {
        selecteur.reponses = {c.e};
        Cliquer(*w->FindControl(c.bande), 30, 4);
        EXPECT_EQ(d.*c.base, c.e) << c.bande;
        // The redraw that followed painted the strip from the base colour.
        EXPECT_EQ((d.*c.pixels).Pixel(30, 4), c.e) << c.bande;
        EXPECT_EQ((d.*c.pixels).Pixel(111, 11), c.e) << c.bande;
    }
    // The fill button's face shows the new fill colour.
    EXPECT_EQ(w->BoutonCanvasCouleurFond()->ImageFond->Pixel(15, 15), fw::Color(200, 100, 0));
}

}  // namespace
}  // namespace doctest

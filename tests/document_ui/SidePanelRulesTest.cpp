// What the side panels do to a document, without a window: the steps, bounds,
// snapping and label texts of the curve steppers; the two refreshes; the
// colour drag text; which cell a point of a palette strip shows, checked
// against the painter itself; the rewriting of a loop-colour list by one
// cell; the hue, saturation and lightness arrows and the harmony buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "document/PaletteStrip.h"
#include "document/ui/PanneauxRegles.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "tests/app/TestSupport.h"

namespace {

namespace R = PanneauxRegles;
// One degree in radians. The angle parameters are held in radians and only their labels are in
// degrees, so an angle stepper moves its value by this much per press.
constexpr double kDegre = std::numbers::pi / 180;

// The name must be one that StepperDe knows. An ASSERT_ macro needs a function returning void, so
// this helper, which returns a reference, can only record the failure with EXPECT_NE.
const R::Stepper& S(const char* nom) {
    const R::Stepper* s = R::StepperDe(nom);
    EXPECT_NE(s, nullptr) << nom;
    return *s;
}

// Presses the stepper `n` times in the half `etat`; the last label text.
std::string Presser(const R::Stepper& s, double& v, int etat, int n = 1) {
    // What Appuyer returns is dropped because idle presses are part of the cases: Canvas51 pressed
    // down 30 times from 10 moves nine times to reach 1, and the other 21 presses must leave it
    // there.
    for (int i = 0; i < n; ++i) R::Appuyer(s, v, etat);
    return R::TexteEtiquette(s, v);
}

// Each row ties an arrow control to the document field it edits, its label number and its step.
// The field is a pointer to member, so it can be compared with the stepper's own without reading a
// document.
TEST(CurveSteppers, EachStepsItsOwnParameterAndLabel) {
    DocumentModel d;
    const struct {
        const char* fleches;
        double DocumentModel::*valeur;
        int etiquette;
        double pas;
    } cases[] = {
        {"Canvas51", &DocumentModel::LargeurBande, 1, 1},
        {"Canvas511", &DocumentModel::LargeurContours, 2, 1},
        {"Canvas5111", &DocumentModel::LargeurTraitMedian, 3, 1},
        {"Canvas5112", &DocumentModel::CoeffCotesPetitAngle, 4, 0.1},
        {"Canvas5113", &DocumentModel::AngleCroisement, 5, kDegre},
        {"Canvas5114", &DocumentModel::DeltaCroisement, 6, 0.02},
        {"Canvas5115", &DocumentModel::DeltaCroisementP, 7, 0.02},
        {"Canvas51151", &DocumentModel::CoeffLargeurBandeT, 8, 0.1},
        {"Canvas511511", &DocumentModel::CoeffLargeurBandeL, 9, 0.1},
        {"Canvas5115111", &DocumentModel::CoeffTangenteT, 10, 0.1},
        {"Canvas51151111", &DocumentModel::CoeffTangenteL, 11, 0.1},
        {"CanvasParametre6", &DocumentModel::CoeffCotesGrandAngle, 12, 0.1},
        {"CanvasParametre7", &DocumentModel::AngleTangenteCoin, 13, kDegre},
        {"CanvasParametre8", &DocumentModel::CoeffPointes, 14, 0.1},
        {"CanvasParametre9", &DocumentModel::CoeffLongueurPointeCoin, 15, 0.1},
    };
    // A stepper added to the table without a row here fails at this count, before the loop could
    // miss it.
    ASSERT_EQ(R::Steppers().size(), std::size(cases));
    for (const auto& c : cases) {
        const R::Stepper& s = S(c.fleches);
        EXPECT_EQ(s.Valeur, c.valeur) << c.fleches;
        EXPECT_EQ(s.Etiquette, c.etiquette) << c.fleches;
        // 3 lies clear of the lower bounds and of the band around zero, so one press up and one
        // down must each move the value by a full step, whichever stepper it is.
        double v = 3;
        EXPECT_TRUE(R::Appuyer(s, v, 1)) << c.fleches;
        // The steps of 0.1, 0.02 and one degree have no exact binary form, hence a tolerance
        // instead of equality.
        EXPECT_NEAR(v, 3 + c.pas, 1e-12) << c.fleches;
        EXPECT_TRUE(R::Appuyer(s, v, 2)) << c.fleches;
        EXPECT_NEAR(v, 3, 1e-12) << c.fleches;
        // No press half, no change.
        EXPECT_FALSE(R::Appuyer(s, v, 0)) << c.fleches;
    }
    // The lookup matches whole names: "Canvas5" begins many of the names above but is none of
    // them.
    EXPECT_EQ(R::StepperDe("Canvas5"), nullptr);
}

// A width goes down only while it is above one step, which is what keeps it positive. From 1.5 the
// first press gives 0.5 and the other four do nothing; from exactly 1 not even the first press
// moves it.
TEST(CurveSteppers, TheWidthsNeverReachZero) {
    const struct {
        const char* fleches;
        double depart;
        int etat, presses;
        double fin;
        const char* etiquette;
    } cases[] = {
        {"Canvas511", 0.25, 2, 1, 0.25, "0.25"},  // at its default, down does nothing
        {"Canvas511", 0.25, 1, 1, 1.25, "1.25"},
        {"Canvas511", 1.25, 2, 1, 0.25, "0.25"},
        {"Canvas511", 1, 2, 1, 1, "1"},            // exactly 1 is not lowered
        {"Canvas5111", 1, 2, 3, 1, "1"},
        {"Canvas5111", 1, 1, 2, 3, "3"},
        {"Canvas51", 10, 2, 9, 1, "1"},            // the band width stops at 1 too
        {"Canvas51", 10, 2, 30, 1, "1"},
        {"Canvas51", 1.5, 2, 5, 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        double v = c.depart;
        EXPECT_EQ(Presser(S(c.fleches), v, c.etat, c.presses), c.etiquette) << c.fleches << " from " << c.depart;
        // Exact comparison is fine here: quarters, halves and whole numbers, stepped by 1, have
        // exact binary values.
        EXPECT_EQ(v, c.fin) << c.fleches << " from " << c.depart;
        EXPECT_GT(v, 0) << c.fleches;
    }
}

// A press first decides whether to step, then clears a value too close to zero. So 0.05 pressed
// down ends in three ways: Canvas5115111 steps to -0.05 and is cleared to 0, CanvasParametre6
// keeps -0.05, and Canvas5112 refuses the step but is cleared anyway. The band has to be narrower
// than one step, or Canvas5114 could never leave 0 for -0.02.
TEST(CurveSteppers, SignedParametersPassZeroAndSnapOntoIt) {
    const struct {
        const char* fleches;
        double depart;
        std::vector<int> presses;
        double fin;
        const char* etiquette;
    } cases[] = {
        {"Canvas5114", 0, {2}, -0.02, "-0.02"},
        {"Canvas5114", 0, {2, 2, 2, 2, 2}, -0.1, "-0.1"},
        {"Canvas5114", 0, {1, 1, 1, 2, 2, 2}, 0, "0"},
        // Fifteen tenths down from 1.5: exactly 0 and so shown, never a residue.
        {"Canvas51151", 1.5, std::vector<int>(15, 2), 0, "0"},
        {"Canvas51151", 0, {1, 1, 1}, 0.3, "0.3"},
        {"Canvas511511", 0.3, {2, 2, 2, 2}, -0.1, "-0.1"},
        {"CanvasParametre6", 0.05, {2}, -0.05, "-0.05"},  // no snapping on the corner rows
        {"Canvas5115111", 0.05, {2}, 0, "0"},             // -0.05 lies inside the band
        {"Canvas5112", 0.3, {2, 2, 2}, 0.1, "0.1"},       // bounded: stops at one step
        {"Canvas5112", 0.05, {2}, 0, "0"},                // fails its bound, still snaps
    };
    for (const auto& c : cases) {
        double v = c.depart;
        std::string texte;
        // One call per press, since a row may mix up and down presses; only the label after the
        // last one is compared.
        for (int etat : c.presses) texte = Presser(S(c.fleches), v, etat);
        // Equality is meant. Adding 0.1 three times in plain doubles gives 0.30000000000000004, so
        // the case expecting 0.3 also requires the stepper to remove such residues, which would
        // otherwise build up over many presses.
        EXPECT_EQ(v, c.fin) << c.fleches << " from " << c.depart;
        EXPECT_EQ(texte, c.etiquette) << c.fleches << " from " << c.depart;
    }
}

TEST(CurveSteppers, AnglesStepByADegreeAndShowWholeDegrees) {
    const R::Stepper& croisement = S("Canvas5113");
    double v = 0;
    EXPECT_FALSE(R::Appuyer(croisement, v, 2));  // at 0 a down press does nothing
    EXPECT_EQ(v, 0);
    // The label is the angle in whole degrees, padded to three digits, with any minus sign in
    // front of the padding.
    EXPECT_EQ(Presser(croisement, v, 1), "001°");
    EXPECT_EQ(v, kDegre);
    v = std::numbers::pi / 4;
    EXPECT_EQ(Presser(croisement, v, 1), "046°");
    // Two presses from 46 degrees: 45, then 44.
    EXPECT_EQ(Presser(croisement, v, 2, 2), "044°");
    // Half a degree fails the down test but is cleared all the same: a change.
    v = kDegre / 2;
    // The result tells whether the value changed, not whether a step was taken. Here no step is
    // taken, yet 0.5 degree becomes 0, so the caller must still treat it as a change.
    EXPECT_TRUE(R::Appuyer(croisement, v, 2));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(R::TexteEtiquette(croisement, v), "000°");

    const R::Stepper& tangente = S("CanvasParametre7");
    v = 0;
    EXPECT_EQ(Presser(tangente, v, 2), "-001°");  // no bound either way
    v = 2 * std::numbers::pi;
    // The angle is not wrapped at a full turn: 360 degrees and five presses make 365.
    EXPECT_EQ(Presser(tangente, v, 1, 5), "365°");
}

// ---- Refreshes -------------------------------------------------------------------------

struct Espion {
    DocumentModel d;
    int redessins = 0;
    // Numbers of the undo states the code asked to delete, in the order of the calls.
    std::vector<int> supprimes;
    Espion() {
        // Both hooks capture this, so an Espion has to stay where it was built: a copy's hooks
        // would go on counting in the first object.
        d.Hooks.DessinDesEntrelacs = [this](DocumentModel&, std::string_view) { ++redessins; };
        d.Hooks.DeleteUndoState = [this](int k) { supprimes.push_back(k); };
        // Two bands agree with the two cells in the gradient list set below, so a refresh keeps
        // the lists until a test changes this number.
        d.NombreBandesDegrade = 2;
        d.ListeCouleursBoucles = "0 1 1/";
        d.ListeCouleursBouclesC = "0 0 0/";
        d.ListeCouleursBouclesTM = "0.5 1 1/";
        d.ListeCouleursBouclesDegradesBandes = "0 1 1;0.25 1 1;/";
    }
    // The flags of a redraw that keeps the graph but takes new parameters: background redrawn,
    // same graph with new parameters set, new graph not set.
    bool Drapeaux() const {
        return d.ModeRefreshRedessinerLeFond && !d.ModeRefreshNouveauGraphe && d.ModeRefreshMemeGrapheNouveauxParametres;
    }
    // True only when all four lists are empty, so a false result shows that at least one list was
    // kept, not that each of them was.
    bool ListesVides() const {
        return d.ListeCouleursBoucles.empty() && d.ListeCouleursBouclesC.empty() && d.ListeCouleursBouclesTM.empty() &&
               d.ListeCouleursBouclesDegradesBandes.empty();
    }
};

// Only the text before the first slash is counted, one semicolon to a band. "a;/b;c;/" therefore
// agrees with 1 band although its second entry holds two, and "a;b;/c;/" does not. An empty list
// agrees with no count tried here, so it is taken as needing a rebuild.
TEST(PanelRefresh, TheBandCountCheckReadsTheFirstGradientEntry) {
    const struct {
        const char* liste;
        int bandes;
        bool accordees;
    } cases[] = {{"a;b;c;d;/", 4, true}, {"a;b;c;/", 4, false},     {"a;b;c;d;e;/", 4, false},
                 {"", 1, false},         {"a;/b;c;/", 1, true},      {"a;b;/c;/", 1, false},
                 {"a;", 1, true}};
    for (const auto& c : cases) EXPECT_EQ(R::ListesAccordees(c.liste, c.bandes), c.accordees) << c.liste;
}

TEST(PanelRefresh, TheCurveRefreshCutsTheRedoBranchAndRedrawsTheSameGraph) {
    Espion e;
    // The document stands at state 3 of 5, so states 4 and 5 are the redo branch. A change made
    // now starts a new branch, and the old one has to go.
    e.d.PointeurUndoRedo = 3;
    e.d.CompteurUndoRedo = 5;
    R::RafraichirEcran(e.d);
    EXPECT_EQ(e.supprimes, (std::vector<int>{4, 5}));
    // The counter falls back to the pointer, so the current state is the newest again and a second
    // refresh finds nothing to delete.
    EXPECT_EQ(e.d.CompteurUndoRedo, 3);
    EXPECT_TRUE(e.Drapeaux());
    EXPECT_EQ(e.redessins, 1);
    EXPECT_FALSE(e.ListesVides());  // two bands held, two asked for

    // At the newest state nothing is deleted; a new band count empties the lists.
    e.d.NombreBandesDegrade = 3;
    R::RafraichirEcran(e.d);
    EXPECT_EQ(e.supprimes.size(), 2u);
    EXPECT_TRUE(e.ListesVides());
    EXPECT_EQ(e.redessins, 2);
}

TEST(PanelRefresh, TheColourRefreshAlsoHandsTheColoursOverAndShiftsTheGraph) {
    // The refresh writes into the global palette, which outlives this test, hence the guard.
    apptest::GlobalsGuard globals;
    Espion e;
    e.d.CouleurFondCanvas = fw::Color(1, 2, 3);
    e.d.PasDuReseau = 30;
    // The smallest X is -50 and the smallest Y is -5, on different points. With a grid step of 30
    // both must become 90, so X moves by 140 and Y by 95: each axis gets its own shift.
    AddGraphPoint(e.d, "-50", "40");
    AddGraphPoint(e.d, "10", "-5");
    e.d.PointeurUndoRedo = 1;
    e.d.CompteurUndoRedo = 2;
    R::RafraichirCouleurs(e.d);
    EXPECT_EQ(Globals::ListeParametresCouleursColorPalette[Globals::CouleursColor::CouleurFondCanvas],
              fw::Color(1, 2, 3));
    // The smallest X and Y become three grid steps.
    EXPECT_EQ(e.d.ListBoxPointsGraphe.Cell(0, 0), "90");
    // Row 1, column 1 is the second point's Y, the other minimum; the first point's Y of 40 would
    // end at 135.
    EXPECT_EQ(e.d.ListBoxPointsGraphe.Cell(1, 1), "90");
    EXPECT_EQ(e.supprimes, (std::vector<int>{2}));
    EXPECT_TRUE(e.Drapeaux());
    EXPECT_EQ(e.redessins, 1);
    // For the readers: everything but the redraw.
    e.d.NombreBandesDegrade = 5;
    // Passing false leaves out the redraw alone. The five bands asked for no longer match the two
    // held, so the lists are still emptied.
    R::RafraichirCouleurs(e.d, false);
    EXPECT_TRUE(e.ListesVides());
    EXPECT_EQ(e.redessins, 1);
}

// ---- Colour drag text -------------------------------------------------------------------

TEST(ColourDragText, FourFieldsRedGreenBlueAndTheSource) {
    EXPECT_EQ(R::TexteGlisserCouleur(fw::Color(64, 76, 127), "RectangleCouleurCanvas1"),
              "64;76;127;RectangleCouleurCanvas1");
    EXPECT_EQ(R::TexteGlisserCouleur(fw::Color(0, 5, 255), "RectangleCouleurPolygonesEntrelacsStart"),
              "0;5;255;RectangleCouleurPolygonesEntrelacsStart");
    // A text is accepted whole or refused. It needs exactly four fields, and each channel must be
    // digits only, from 0 to 255: leading zeros pass, while a sign, a decimal point, a space or an
    // empty field does not. A line end after the source name is dropped.
    const struct {
        const char* texte;
        bool lu;
        fw::Color couleur;
        const char* source;
    } cases[] = {
        {"12;200;3;CanvasPaletteFond", true, {12, 200, 3}, "CanvasPaletteFond"},
        {"0;0;0;x", true, {0, 0, 0}, "x"},
        {"255;255;255;RectangleCouleurCanvas1\n", true, {255, 255, 255}, "RectangleCouleurCanvas1"},
        {"007;8;9;a", true, {7, 8, 9}, "a"},
        {"abc", false, {}, ""},
        {"", false, {}, ""},
        {"12;200;3", false, {}, ""},
        {"1;2;3;a;b", false, {}, ""},
        {"256;0;0;a", false, {}, ""},
        {"-1;0;0;a", false, {}, ""},
        {"1.5;0;0;a", false, {}, ""},
        {"1;;3;a", false, {}, ""},
        {"1; 2;3;a", false, {}, ""},
    };
    for (const auto& c : cases) {
        const std::optional<R::CouleurGlissee> g = R::LireTexteGlisserCouleur(c.texte);
        ASSERT_EQ(g.has_value(), c.lu) << '"' << c.texte << '"';
        // In the refused rows the colour and source are only fillers and are not compared.
        if (!g) continue;
        EXPECT_EQ(g->Couleur, c.couleur) << c.texte;
        EXPECT_EQ(g->Source, c.source) << c.texte;
    }
}

// ---- Palette strips -----------------------------------------------------------------------

TEST(PaletteCells, ALoopOfAStripByItsColumn) {
    // Columns have a whole width: 112 / 3 gives 37 pixels, so x 36 is loop 1, 37 is loop 2 and 74
    // is loop 3. The pixel left over at 111 goes to the last loop. A count of 0 is treated as one
    // loop, 200 loops on 112 columns give the last one, and an x outside the strip gives none.
    const struct {
        int largeur, boucles, x;
        std::optional<int32_t> k;
    } cases[] = {
        {112, 1, 0, 1},    {112, 1, 111, 1},  {112, 3, 0, 1},     {112, 3, 36, 1},   {112, 3, 37, 2},
        {112, 3, 74, 3},   {112, 3, 110, 3},  {112, 3, 111, 3},   {112, 5, 109, 5},  {112, 5, 111, 5},
        {112, 0, 60, 1},   {112, 200, 5, 200}, {112, 3, -1, {}},  {112, 3, 112, {}}, {112, 6, 107, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::BoucleDeLaBande(c.largeur, c.boucles, c.x), c.k) << c.boucles << " loops, x " << c.x;
}

TEST(PaletteCells, ACellOfTheGradientGridByItsColumnAndRow) {
    using C = R::CelluleDegrade;
    // Band 1 has no row, so n bands make n - 1 rows and a single band gives no cell. Sizes are
    // whole: 15 bands make 14 rows of 48 / 14 = 3 pixels. The last row or column runs on for one
    // more cell size, so band 15 covers y 39 to 44 and y 45 is bare; with 20 loops of 5 pixels,
    // loop 20 covers x 95 to 104. Where a size would round down to 0, as with 200 loops or 60
    // bands, there is no cell at all.
    const struct {
        int boucles, bandes, x, y;
        std::optional<C> cellule;
    } cases[] = {
        {1, 4, 0, 0, C{1, 2}},     {1, 4, 0, 16, C{1, 3}},   {1, 4, 0, 32, C{1, 4}}, {1, 4, 111, 47, C{1, 4}},
        {1, 1, 5, 5, {}},          {1, 2, 5, 47, C{1, 2}},   {3, 15, 40, 0, C{2, 2}}, {3, 15, 40, 39, C{2, 15}},
        {3, 15, 40, 44, C{2, 15}}, {3, 15, 40, 45, {}},      {20, 3, 95, 0, C{20, 2}}, {20, 3, 104, 24, C{20, 3}},
        {20, 3, 105, 0, {}},       {3, 3, 111, 0, C{3, 2}},  {200, 3, 5, 5, {}},      {1, 60, 5, 5, {}},
        {1, 3, -1, 0, {}},         {1, 3, 0, 48, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::CelluleDuDegrade(112, 48, c.boucles, c.bandes, c.x, c.y), c.cellule)
            << c.boucles << " loops, " << c.bandes << " bands at " << c.x << "," << c.y;
}

// Every pixel of painted strips shows the colour of the cell that the rules
// find under it, for many loop and band counts.
TEST(PaletteCells, TheCellUnderAPointIsTheCellThePainterPaintedThere) {
    DocumentModel d;
    // The colour expected wherever the rules find no cell in the gradient grid.
    const fw::Color sol(25, 25, 25);
    // The counts run past the 112 pixel width on purpose: at 111, 112 and 113 loops a column goes
    // from one pixel to none.
    for (int boucles : {1, 2, 3, 5, 6, 7, 17, 20, 23, 37, 56, 111, 112, 113, 150}) {
        for (int bandes : {1, 2, 3, 4, 7, 15, 20}) {
            d.NombreBandesDifferentes = boucles;
            d.NombreBandesDegrade = bandes;
            // A colour of its own for every cell: hues far enough apart.
            std::map<uint32_t, std::pair<int, int>> cellules;
            std::string fond, degrades;
            for (int k = 1; k <= boucles; ++k) {
                // 997 is prime and larger than any loop count used here, so no two loops get the
                // same hue.
                const double h = (k * 37 % 997) / 997.0;
                fond += fw::Str(h) + " 1 1/";
                for (int b = 1; b <= bandes; ++b) {
                    const double hb = ((k * 41 + b * 389) % 1499) / 1499.0;
                    degrades += fw::Str(hb) + " 1 0.9;";
                    // Band 1 is written to the list but left out of the map, since the grid does
                    // not show it; its colour turning up in a pixel would normally fail the lookup
                    // below.
                    if (b >= 2) cellules[fw::Color::HSV(hb, 1, 0.9).ToInt()] = {k, b};
                }
                degrades += "/";
            }
            ColorisationCanvasPalette(d, d.CanvasPaletteFond, fond);
            ColorisationCanvasPalette(d, d.CanvasPaletteDegradesBandes, degrades);
            for (int x = 0; x < 112; ++x) {
                const std::optional<int32_t> k = R::BoucleDeLaBande(112, boucles, x);
                // The loop strip has no bare columns, unlike the gradient grid: each x must belong
                // to some loop.
                ASSERT_TRUE(k.has_value());
                const double h = (*k * 37 % 997) / 997.0;
                ASSERT_EQ(d.CanvasPaletteFond.Pixel(x, 5), fw::Color::HSV(h, 1, 1)) << boucles << " loops, x " << x;
            }
            // Cells sharing a colour collapse into one map key, and a pixel could then not be
            // traced to its cell. That is certain for 150 loops and 20 bands, whose 2850 cells
            // exceed the 1499 hues. Only the grid check is skipped; the strip was checked just
            // above. With one band both sides are 0, so the grid is still checked and must be all
            // bare.
            if (cellules.size() != static_cast<size_t>(boucles * (bandes - 1))) continue;  // two cells alike
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 112; ++x) {
                    const fw::Color p = d.CanvasPaletteDegradesBandes.Pixel(x, y);
                    const std::optional<R::CelluleDegrade> c = R::CelluleDuDegrade(112, 48, boucles, bandes, x, y);
                    if (!c) {
                        ASSERT_EQ(p, sol) << boucles << " loops, " << bandes << " bands at " << x << "," << y;
                        continue;
                    }
                    // The lookup goes from the painted colour back to the loop and band, so the
                    // painter's answer is found independently of the rule being tested.
                    const auto it = cellules.find(p.ToInt());
                    ASSERT_NE(it, cellules.end()) << boucles << " loops, " << bandes << " bands at " << x << "," << y;
                    ASSERT_EQ(it->second, std::make_pair(c->Boucle, c->Bande))
                        << boucles << " loops, " << bandes << " bands at " << x << "," << y;
                }
        }
    }
}

TEST(LoopColourLists, AnEntryWrittenReadsBackToTheSameColour) {
    // Greys, black and white are included because they have no hue of their own, and the
    // near-primary colours because a hue written with too few digits would come back with a
    // channel off by one.
    for (fw::Color c : {fw::Color(12, 200, 3), fw::Color(0, 5, 255), fw::Color(255, 153, 0), fw::Color(128, 128, 128),
                        fw::Color(0, 0, 0), fw::Color(255, 255, 255), fw::Color(1, 2, 254), fw::Color(200, 0, 199)}) {
        const std::string e = R::EntreeHSV(c);
        EXPECT_EQ(fw::CountFields(e, " "), 3) << e;
        const fw::Color lue = fw::Color::HSV(fw::Val(fw::NthField(e, " ", 1)), fw::Val(fw::NthField(e, " ", 2)),
                                             fw::Val(fw::NthField(e, " ", 3)));
        EXPECT_EQ(lue, c) << e;
    }
}

TEST(LoopColourLists, OneEntryReplacedAndNoEmptyEntryAdded) {
    // Entries count from 1. An index outside the list changes nothing, so an empty list stays
    // empty; an empty entry inside the list can be filled. A replaced list comes back closed by a
    // slash even if it had none.
    const struct {
        const char* liste;
        int k;
        const char* apres;
    } cases[] = {{"A/B/", 1, "E/B/"}, {"A/B/", 2, "A/E/"}, {"A/B/", 3, "A/B/"}, {"A/B/", 0, "A/B/"},
                 {"", 1, ""},          {"A/B", 2, "A/E/"}, {"A/", 1, "E/"},     {"A//C/", 2, "A/E/C/"}};
    for (const auto& c : cases) EXPECT_EQ(R::RemplacerEntree(c.liste, c.k, "E"), c.apres) << c.liste << " " << c.k;
    // The last slash closes an entry and does not open another, so the count is the same with or
    // without it.
    EXPECT_EQ(R::NombreEntrees("A/B/"), 2);
    EXPECT_EQ(R::NombreEntrees("A/B"), 2);
    EXPECT_EQ(R::NombreEntrees(""), 0);
}

TEST(LoopColourLists, AGradientCellReplacedInExactlyLoopsTimesBandsCells) {
    // The list is rebuilt to exactly the given loops and bands, whatever it held: short entries
    // are padded with empty cells and surplus ones cut. This happens even if the band asked for
    // does not exist, as in the row where two bands are cut to one and no cell is replaced.
    const struct {
        const char* liste;
        int boucles, bandes, k, b;
        const char* apres;
    } cases[] = {
        {"a;b;c;/p;q;r;/", 2, 3, 2, 1, "a;b;c;/E;q;r;/"},
        {"a;b;c;/p;/", 2, 3, 2, 1, "a;b;c;/E;;;/"},
        {"a;b;/c;d;/e;f;/", 2, 2, 1, 2, "a;E;/c;d;/"},  // the entries beyond the loops go
        {"a;b;/", 2, 2, 1, 1, "E;b;/;;/"},               // a missing loop comes back empty
        {"a;b;/", 2, 2, 2, 2, "a;b;/;E;/"},
        {"a;b;/c;d;/", 2, 1, 1, 2, "a;/c;/"},            // a band that does not exist changes nothing
        {"", 1, 2, 1, 2, ";E;/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::RemplacerCelluleDegrade(c.liste, c.boucles, c.bandes, c.k, c.b, "E"), c.apres) << c.liste;
}

// ---- Arrows and harmonies -------------------------------------------------------------------

TEST(ColourArrows, StepTheFactorsDownOnlyAboveTheirBound) {
    // The first three arrows move the same hue factor, by 1, 0.1 and 0.01, and each goes down only
    // while the factor is above its own bound of 9, 0.9 or 0.09. So UpDownArrows4 takes 1 to 0.9
    // and then stops, and going lower needs the finer arrow. Saturation and lightness move by 1
    // and stop at 0.
    const struct {
        const char* fleche;
        double DocumentModel::*valeur;
        double depart;
        bool haut;
        double fin;
    } cases[] = {
        {"UpDownArrows5", &DocumentModel::PourcentageTeinte, 10, false, 9},
        {"UpDownArrows5", &DocumentModel::PourcentageTeinte, 9, false, 9},
        {"UpDownArrows5", &DocumentModel::PourcentageTeinte, 1, true, 2},
        {"UpDownArrows4", &DocumentModel::PourcentageTeinte, 1, false, 0.9},
        {"UpDownArrows4", &DocumentModel::PourcentageTeinte, 0.9, false, 0.9},
        {"UpDownArrows3", &DocumentModel::PourcentageTeinte, 0.1, false, 0.09},
        {"UpDownArrows3", &DocumentModel::PourcentageTeinte, 0.09, false, 0.09},
        {"UpDownArrows6", &DocumentModel::PourcentageLuminosite, 0, false, 0},
        {"UpDownArrows6", &DocumentModel::PourcentageLuminosite, 1, false, 0},
        {"UpDownArrows7", &DocumentModel::PourcentageSaturation, 0, false, 0},
        {"UpDownArrows7", &DocumentModel::PourcentageSaturation, 0, true, 1},
    };
    for (const auto& c : cases) {
        Espion e;
        // The pointer to member picks the field the row is about; the rest of the document keeps
        // the fixture's values.
        e.d.*c.valeur = c.depart;
        const R::FlecheCouleur* f = R::FlecheCouleurDe(c.fleche);
        ASSERT_NE(f, nullptr);
        R::AppuyerFlecheCouleur(*f, e.d, c.haut);
        EXPECT_NEAR(e.d.*c.valeur, c.fin, 1e-12) << c.fleche << " from " << c.depart;
        // Whether or not it stepped: the lists emptied and the drawing recomputed.
        EXPECT_TRUE(e.ListesVides()) << c.fleche;
        EXPECT_TRUE(e.Drapeaux()) << c.fleche;
        EXPECT_EQ(e.redessins, 1) << c.fleche;
    }
}

TEST(HarmonyButtons, ChooseTheSchemeAndResetTheFactorsOfTheFirstAndThird) {
    const struct {
        const char* bouton;
        int32_t harmonie;
        bool remis;
    } cases[] = {{"BevelButton2", 1, true}, {"BevelButton3", 2, false}, {"BevelButton4", 3, true}};
    for (const auto& c : cases) {
        Espion e;
        // 0 is none of the expected schemes, and the three factors below differ from their reset
        // values, so a button that did nothing would show.
        e.d.HarmonieChoisie = 0;
        e.d.PourcentageTeinte = 2.5;
        e.d.PourcentageSaturation = 30;
        e.d.PourcentageLuminosite = 40;
        R::ChoisirHarmonie(*R::BoutonHarmonieDe(c.bouton), e.d);
        EXPECT_EQ(e.d.HarmonieChoisie, c.harmonie);
        // A reset hue factor is 1, while saturation and lightness go back to 0.
        EXPECT_EQ(e.d.PourcentageTeinte, c.remis ? 1.0 : 2.5) << c.bouton;
        EXPECT_EQ(e.d.PourcentageSaturation, c.remis ? 0 : 30) << c.bouton;
        EXPECT_EQ(e.d.PourcentageLuminosite, c.remis ? 0 : 40) << c.bouton;
        EXPECT_TRUE(e.ListesVides()) << c.bouton;
        // Unlike the arrows, choosing a scheme only empties the lists; the caller has to start the
        // redraw itself.
        EXPECT_EQ(e.redessins, 0) << c.bouton;
    }
}

}  // namespace

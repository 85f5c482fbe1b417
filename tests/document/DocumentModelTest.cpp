/*
 * Checks the start values and the small state rules of the document model, plus the bounds of its
 * two-dimensional tables. The default tests open a model and read its public fields back,
 * comparing them with literal expected values held in local tables. The behaviour tests set fields
 * directly, call one method and look at the resulting fields or at what a hook recorded. Hooks
 * stand in for drawing and undo storage, so no canvas or saved state is needed. Models are local
 * to a test or to one table row, so no state passes between cases.
 */
#include "document/DocumentModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocumentDefaults.h"

namespace {

TEST(DocumentDefaults, OpenWithoutPreferencesGivesTheFactoryValues) {
    DocumentModel doc;
    // These three fields are dirtied before opening, so the later checks for a zero counter and
    // empty colour lists show that opening clears them, not merely that a new model starts that
    // way.
    doc.CompteurUndoRedo = 7;
    doc.ListeCouleursBoucles = "0.1 0.2 0.3/";
    doc.ListeCouleursBouclesDegradesBandes = "0 0 0;/";
    OpenWithoutPreferences(doc);

    // Each row pairs a label with the value read after opening and the value wanted. Angles are in
    // radians: 0.785... is 45 degrees, 1.570... is 90, 0.349... is 20, 3.159... is 181 and
    // 1.588... is 91.
    const struct {
        const char* name;
        double value, expected;
    } doubles[] = {
        {"LargeurBande", doc.LargeurBande, 10},
        {"LargeurContours", doc.LargeurContours, 0.25},
        {"LargeurTraitMedian", doc.LargeurTraitMedian, 1},
        {"AngleCroisement", doc.AngleCroisement, 0.7853981633974483},
        {"CoeffCotesPetitAngle", doc.CoeffCotesPetitAngle, 0.8},
        {"AngleLimiteCoin", doc.AngleLimiteCoin, 3.159045946109736},
        {"CoeffCotesGrandAngle", doc.CoeffCotesGrandAngle, 1},
        {"CoeffPointes", doc.CoeffPointes, 1},
        {"CoeffLongueurPointeCoin", doc.CoeffLongueurPointeCoin, 1},
        {"AngleTangenteCoin", doc.AngleTangenteCoin, 1.5707963267948966},
        {"DeltaCroisement", doc.DeltaCroisement, 0},
        {"DeltaCroisementP", doc.DeltaCroisementP, 0},
        {"CoeffLargeurBandeT", doc.CoeffLargeurBandeT, 1.5},
        {"CoeffTangenteT", doc.CoeffTangenteT, 1},
        {"CoeffLargeurBandeL", doc.CoeffLargeurBandeL, 1.5},
        {"CoeffTangenteL", doc.CoeffTangenteL, 1},
        {"AngleOndulation", doc.AngleOndulation, 0.3490658503988659},
        {"AnglePLume", doc.AnglePLume, 0.7853981633974483},
        {"AngleLimiteVoronoi", doc.AngleLimiteVoronoi, 1.5882496193148399},
        {"LongueurTangenteCoin", doc.LongueurTangenteCoin, 17},
        {"PourcentageTeinte", doc.PourcentageTeinte, 1.0},
        {"PourcentageSaturation", doc.PourcentageSaturation, 0},
        {"PourcentageLuminosite", doc.PourcentageLuminosite, 0},
        {"grid step copy", doc.ListeParametresGrilleDoubleWindow[1], 30.0},
    };
    // The comparison is exact, with no tolerance, so a default computed another way that differs
    // in the last bit fails here. The streamed name tells which row failed, since all rows share
    // this line.
    for (const auto& d : doubles) EXPECT_EQ(d.value, d.expected) << d.name;

    const struct {
        const char* name;
        long long value, expected;
    } wholes[] = {
        {"PasDuReseau", doc.PasDuReseau, 30},           {"NbDivisions", doc.NbDivisions, 0},
        {"NombreBandesDegrade", doc.NombreBandesDegrade, 1}, {"HarmonieChoisie", doc.HarmonieChoisie, 1},
        {"NbCotesPolygone", doc.NbCotesPolygone, 3},    {"CompteurUndoRedo", doc.CompteurUndoRedo, 0},
        {"AngleOrientationGrille", doc.AngleOrientationGrille, 0},
        {"NbIterationsSierpinski", doc.NbIterationsSierpinski, 1},
        {"NombreBandesIndependantes", doc.NombreBandesIndependantes, 1},
    };
    for (const auto& w : wholes) EXPECT_EQ(w.value, w.expected) << w.name;

    const struct {
        const char* name;
        fw::Color value, expected;
    } colours[] = {
        {"CouleurFondCanvas", doc.CouleurFondCanvas, {64, 76, 127}},
        {"CouleurContour", doc.CouleurContour, {0, 0, 0}},
        {"CouleurFond", doc.CouleurFond, {189, 227, 140}},
        {"CouleurTraitMedian", doc.CouleurTraitMedian, {28, 28, 101}},
        {"CouleurGrille", doc.CouleurGrille, {200, 200, 200}},
        // HSV(h, 0.7, 0.7), checked against an independent HSV conversion:
        // 0.7 x 255 = 178.5 rounds up to 179.
        {"CouleurPolygonesGrapheStart", doc.CouleurPolygonesGrapheStart, {179, 129, 54}},
        {"CouleurPolygonesGrapheEnd", doc.CouleurPolygonesGrapheEnd, {79, 179, 54}},
        {"CouleurPolygonesEntrelacsStart", doc.CouleurPolygonesEntrelacsStart, {154, 179, 54}},
        {"CouleurPolygonesEntrelacsEnd", doc.CouleurPolygonesEntrelacsEnd, {154, 54, 179}},
    };
    // EXPECT_TRUE reports only that the comparison was false, so the three channels are streamed
    // to show the colour actually found.
    for (const auto& c : colours)
        EXPECT_TRUE(c.value == c.expected) << c.name << " " << c.value.Red() << "," << c.value.Green() << ","
                                           << c.value.Blue();

    EXPECT_EQ(doc.TypeGrille, "carree");
    EXPECT_EQ(doc.TypeEntrelacs, "arrondi");
    // This slot repeats TypeEntrelacs, just as the grid step copy above repeats PasDuReseau and
    // the combo text below repeats NombreBandesDegrade. A changed default has to be changed in
    // both places.
    EXPECT_EQ(doc.ListeParametresCourbeStringWindow[1], "arrondi");
    EXPECT_EQ(doc.TypeSommet, "4;4;4;4");
    EXPECT_EQ(doc.ComboBoxNbBandesDegradeText, "1");
    EXPECT_TRUE(doc.ModeRefreshRedessinerLeFond && doc.ModeRefreshNouveauGraphe &&
                doc.ModeRefreshMemeGrapheNouveauxParametres);
    EXPECT_FALSE(doc.ModeExport);
    EXPECT_TRUE(doc.AucunLienChoisi);
    EXPECT_FALSE(doc.PremierPointChoisi || doc.SelectionNonVide || doc.SelectionCopieNonVide);
    EXPECT_FALSE(doc.DessinPointsDeControle || doc.DessinCoffrages);
    EXPECT_TRUE(doc.ExportAllLayers);

    // Display switches 1, 3, 4, 5, 6, 16, 17 on; curve switch 2 on; no grid switch.
    for (int i = 1; i <= 17; ++i) {
        // Switch numbers start at 1 and serve directly as indexes, so slot 0 is not checked.
        bool on = i == 1 || i == 3 || i == 4 || i == 5 || i == 6 || i == 16 || i == 17;
        EXPECT_EQ(doc.ListeParametresAffichageWindow[i], on) << "display switch " << i;
    }
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(doc.ListeParametresCourbeBooleanWindow[i], i == 2) << "curve switch " << i;
        EXPECT_FALSE(doc.ListeParametresGrilleBooleanWindow[i]) << "grid switch " << i;
    }
    EXPECT_TRUE(doc.ListeCouleursBoucles.empty());
    EXPECT_TRUE(doc.ListeCouleursBouclesDegradesBandes.empty());
    // Tool 0 starts pressed and the other fifteen start released.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(doc.CanvasLiaison[i].EtatBouton, i == 0) << "tool " << i;
}

TEST(DocumentDefaults, EveryOpenOverridesWhatThePreferencesSet) {
    DocumentModel doc;
    SetOpenValues(doc);
    // As a preferences file would.
    doc.HarmonieChoisie = 3;
    doc.ListeParametresAffichageWindow[16] = false;
    doc.ListeParametresCourbeBooleanWindow[2] = false;
    doc.NombreBandesDegrade = 4;
    doc.ListeCouleursBouclesTM = "0 0 0/";
    // Runs after the simulated preferences, and this order is the point of the test: it forces
    // switches 16 and 2 back on and empties the colour list, yet keeps the harmony and the band
    // count.
    SetValuesOfEveryOpen(doc);
    EXPECT_EQ(doc.HarmonieChoisie, 3);
    EXPECT_TRUE(doc.ListeParametresAffichageWindow[16]);
    EXPECT_TRUE(doc.ListeParametresCourbeBooleanWindow[2]);
    // The text is rebuilt from the band count that the preferences left, so 4 gives "4" and not
    // the factory "1".
    EXPECT_EQ(doc.ComboBoxNbBandesDegradeText, "4");
    EXPECT_TRUE(doc.ListeCouleursBouclesTM.empty());
}

TEST(DocumentModel, BandCountComboTakesValuesAboveOne) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"5", 5}, {"1", 1}, {"0", 1}, {"-3", 1}, {"", 1}, {"abc", 1}, {"12x", 12}, {"2.9", 2}};
    for (const auto& c : cases) {
        DocumentModel doc;
        // The 9 is a stale value: it shows that bad text such as "abc" writes 1 instead of leaving
        // the old count in place.
        doc.NombreBandesDegrade = 9;
        doc.SetComboBoxNbBandesDegradeText(c.text);
        EXPECT_EQ(doc.NombreBandesDegrade, c.expected) << c.text;
        // The text is kept exactly as typed even when the number falls back, so "-3" stays in the
        // box while the count is 1.
        EXPECT_EQ(doc.ComboBoxNbBandesDegradeText, c.text);
    }
}

// Buttons 4 to 14 carry a code, while 0, 3 and 15 carry none and do not disturb the result: 0 with
// 5 still gives "1". Two code buttons together, such as 5 and 7, give an empty string.
TEST(DocumentModel, PressedLinkCodeNeedsExactlyOneCodeButton) {
    const struct {
        std::vector<int> pressed;
        const char* code;
    } cases[] = {
        {{}, ""},   {{0}, ""},   {{3}, ""},   {{4}, "0"},  {{5}, "1"},  {{6}, "3"},      {{7}, "R"},
        {{8}, "T"}, {{9}, "V"},  {{10}, "2"}, {{11}, "4"}, {{12}, "S"}, {{13}, "U"},     {{14}, "W"},
        {{15}, ""}, {{0, 5}, "1"}, {{5, 7}, ""}, {{4, 5}, ""},
    };
    for (const auto& c : cases) {
        DocumentModel doc;
        for (int b : c.pressed) doc.CanvasLiaison[b].EtatBouton = true;
        // The -1 covers the row with no pressed button, where reading element 0 of the empty
        // vector would be undefined.
        EXPECT_EQ(doc.PressedLinkCode(), c.code) << "first pressed " << (c.pressed.empty() ? -1 : c.pressed[0]);
    }
}

TEST(DocumentModel, DeferredRedrawsFoldIntoOneAtTheOutermostEnd) {
    DocumentModel doc;
    int redraws = 0;
    doc.Hooks.DessinDesEntrelacs = [&](DocumentModel&, std::string_view mode) {
        EXPECT_EQ(mode, "ImageBuffer");
        ++redraws;
    };
    // With no deferral open, the request draws at once.
    doc.RequestRedraw();
    EXPECT_EQ(redraws, 1);
    {
        DeferredRedraw outer(doc);
        {
            DeferredRedraw inner(doc);
            doc.RequestRedraw();
            doc.RequestRedraw();
        }
        // Leaving the inner scope draws nothing because the outer one is still open; its two
        // requests stay pending.
        EXPECT_EQ(redraws, 1);
        doc.RequestRedraw();
    }
    // Three requests were made inside the outer scope, yet its end adds a single redraw, taking
    // the count from 1 to 2.
    EXPECT_EQ(redraws, 2);
    { DeferredRedraw nothingAsked(doc); }
    // A deferral during which nothing was requested ends without drawing.
    EXPECT_EQ(redraws, 2);
}

TEST(DocumentModel, CuttingTheRedoBranchDeletesTheStatesAboveThePointer) {
    const struct {
        int pointer, counter;
        std::vector<int> deleted;
    } cases[] = {{3, 5, {4, 5}}, {5, 5, {}}, {0, 2, {1, 2}}, {4, 3, {}}};
    for (const auto& c : cases) {
        DocumentModel doc;
        std::vector<int> deleted;
        // Records the state numbers in call order, so the comparison also fixes that deletion runs
        // upward: pointer 3 with counter 5 deletes 4, then 5.
        doc.Hooks.DeleteUndoState = [&](int k) { deleted.push_back(k); };
        doc.PointeurUndoRedo = c.pointer;
        doc.CompteurUndoRedo = c.counter;
        doc.CutRedoBranch();
        EXPECT_EQ(deleted, c.deleted) << c.pointer << "/" << c.counter;
        // The counter drops to the pointer but is never raised: with pointer 4 and counter 3
        // nothing is deleted and the counter stays 3.
        EXPECT_EQ(doc.CompteurUndoRedo, std::min(c.pointer, c.counter));
        EXPECT_EQ(doc.PointeurUndoRedo, c.pointer);
    }
}

TEST(DocumentModel, StartShapesOfTheComputedTables) {
    DocumentModel doc;
    EXPECT_EQ(doc.ArrayStringBandelettes.Ubound1(), 0);
    EXPECT_EQ(doc.ArrayStringBandelettes.Ubound2(), 45);
    EXPECT_EQ(doc.ArrayStringPointsDessin.Ubound1(), 0);
    EXPECT_EQ(doc.ArrayStringPointsDessin.Ubound2(), 0);
    EXPECT_EQ(doc.ArrayTraitsContourFond.Ubound2(), 22);
    EXPECT_EQ(doc.ArrayTraitsMedianDessous.Ubound2(), 11);
    // On a new model the layer pointers are null, so code walking this list must allow for that.
    for (fw::Group2D* layer : doc.DrawnLayers()) EXPECT_EQ(layer, nullptr);
    EXPECT_EQ(doc.CanvasPaletteDegradesBandes.Height(), 48);
    EXPECT_EQ(doc.CanvasPaletteFond.Width(), 112);
}

TEST(Tables, RedimRowsKeepsRowsAndOutOfBoundsIsRefused) {
    // Both arguments are inclusive upper bounds, so this table already has row 0 and columns 0 to
    // 46. That is why the first appended row gets index 1.
    DoubleArray2D t(0, 46);
    int r = t.AppendRow();
    EXPECT_EQ(r, 1);
    t(1, 46) = 2.5;
    t.AppendRow();
    // The second append must carry over what was written in the last column, and the row it adds
    // reads as zero.
    EXPECT_EQ(t(1, 46), 2.5);
    EXPECT_EQ(t(2, 46), 0.0);
    // Two appends leave rows 0 to 2, so row 3 is the first one refused; column 47 is likewise one
    // past the end.
    EXPECT_THROW(t(3, 0), std::out_of_range);
    EXPECT_THROW(t(0, 47), std::out_of_range);
    t.Redim(0, 46);
    EXPECT_EQ(t.Ubound1(), 0);
}

}  // namespace

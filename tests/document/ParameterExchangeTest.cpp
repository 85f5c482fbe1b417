/*
 * Checks the exchange of parameters between a document and the process-wide arrays that a dialog
 * edits. The direction "aller" copies the document's values out, and "retour" brings the edited
 * values back and redraws once. The tests fill a document, send it out, change the arrays as a
 * dialog would, and check what returns. CycleDialogue joins both halves around a dialog and
 * applies the return only after OK. As the arrays outlive a test, each test holds a GlobalsGuard
 * that restores them.
 */
#include "document/ParameterExchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "graph/GraphModel.h"

namespace {

using filetest::GlobalsGuard;
using filetest::Window;
namespace pe = ParameterExchange;

// The curve reals by element of the curve arrays, NbDivisions apart.
double DocumentModel::*const kCurveReals[20] = {
    nullptr,
    &DocumentModel::LargeurBande,
    &DocumentModel::LargeurContours,
    &DocumentModel::LargeurTraitMedian,
    &DocumentModel::AngleCroisement,
    &DocumentModel::CoeffCotesPetitAngle,
    &DocumentModel::AngleLimiteCoin,
    &DocumentModel::CoeffCotesGrandAngle,
    &DocumentModel::CoeffPointes,
    &DocumentModel::CoeffLongueurPointeCoin,
    &DocumentModel::AngleTangenteCoin,
    &DocumentModel::DeltaCroisement,
    &DocumentModel::DeltaCroisementP,
    &DocumentModel::CoeffLargeurBandeT,
    &DocumentModel::CoeffTangenteT,
    &DocumentModel::CoeffLargeurBandeL,
    &DocumentModel::CoeffTangenteL,
    &DocumentModel::AngleOndulation,
    &DocumentModel::AnglePLume,
    &DocumentModel::AngleLimiteVoronoi,
};

// The colour fields by element of the colour array. Elements count from 1, so slot 0 is null and
// loops must start at 1; the order has to match the exchange's own numbering.
fw::Color DocumentModel::*const kColours[9] = {
    nullptr,
    &DocumentModel::CouleurContour,
    &DocumentModel::CouleurFond,
    &DocumentModel::CouleurFondCanvas,
    &DocumentModel::CouleurPolygonesEntrelacsEnd,
    &DocumentModel::CouleurPolygonesEntrelacsStart,
    &DocumentModel::CouleurPolygonesGrapheEnd,
    &DocumentModel::CouleurPolygonesGrapheStart,
    &DocumentModel::CouleurTraitMedian,
};

// The colour lists by element of the string array, again from 1. Element 1 is the list that the
// colouring hook of the colour test appends to.
std::string DocumentModel::*const kLists[5] = {
    nullptr,
    &DocumentModel::ListeCouleursBoucles,
    &DocumentModel::ListeCouleursBouclesC,
    &DocumentModel::ListeCouleursBouclesDegradesBandes,
    &DocumentModel::ListeCouleursBouclesTM,
};

TEST(ParameterExchange, CurveParametersGoOutAndComeBackElementByElement) {
    GlobalsGuard globals;
    Window w;
    // Each element gets its own value, 3.5 for element 3, so two swapped fields would show. Halves
    // are exact in binary, which allows the plain equality checks below.
    for (int i = 1; i <= 19; ++i) w.doc.*kCurveReals[i] = 0.5 + i;
    w.doc.NbDivisions = 3;
    w.doc.TypeEntrelacs = "plume";
    // Set apart from TypeEntrelacs so that the outgoing copy can be seen to overwrite it with
    // "plume".
    w.doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    for (int i = 1; i <= 5; ++i) w.doc.ListeParametresCourbeBooleanWindow[i] = i % 2 == 1;

    pe::ChargementParametresCourbes(w.doc, "aller");
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(Globals::ListeParametresCourbeDoublePalette[i], 0.5 + i) << i;
    EXPECT_EQ(Globals::ListeParametresCourbeDoublePalette[20], 3);
    EXPECT_EQ(Globals::ListeParametresCourbeStringPalette[1], "plume");
    EXPECT_EQ(w.doc.ListeParametresCourbeStringWindow[1], "plume") << "the median method becomes the outline method";
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Globals::ListeParametresCourbeBooleanPalette[i], i % 2 == 1) << i;
    // Sending values out must not redraw; only the return does.
    EXPECT_EQ(w.redraws, 0);

    // The dialog's OK.
    for (int i = 1; i <= 19; ++i) Globals::ListeParametresCourbeDoublePalette[i] = 100.25 + i;
    Globals::ListeParametresCourbeDoublePalette[20] = 2;
    Globals::ListeParametresCourbeStringPalette[1] = "Alhambra";
    for (int i = 1; i <= 5; ++i) Globals::ListeParametresCourbeBooleanPalette[i] = i % 2 == 0;
    // Gives the document old traits to lose: the return must bring the first bound from 5 to 0 and
    // keep the second at 46.
    w.doc.ArrayStringBandelettes.Redim(5, 46);
    pe::ChargementParametresCourbes(w.doc, "retour");
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(w.doc.*kCurveReals[i], 100.25 + i) << i;
    EXPECT_EQ(w.doc.NbDivisions, 2);
    EXPECT_EQ(w.doc.TypeEntrelacs, "Alhambra");
    EXPECT_EQ(w.doc.ListeParametresCourbeStringWindow[1], "Alhambra");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.doc.ListeParametresCourbeBooleanWindow[i], i % 2 == 0) << i;
    EXPECT_EQ(w.doc.ArrayStringBandelettes.Ubound1(), 0) << "no trait of the old parameters is drawn";
    EXPECT_EQ(w.doc.ArrayStringBandelettes.Ubound2(), 46);
    EXPECT_EQ(w.redraws, 1);
    // These flags are left by the return itself, as the recording redraw hook does not set them:
    // same graph, new parameters, ground to be drawn again.
    EXPECT_TRUE(w.doc.ModeRefreshRedessinerLeFond);
    EXPECT_FALSE(w.doc.ModeRefreshNouveauGraphe);
    EXPECT_TRUE(w.doc.ModeRefreshMemeGrapheNouveauxParametres);

    // A value far above the range is cut to its upper end, whereas the 2 sent back earlier passed
    // unchanged.
    Globals::ListeParametresCourbeDoublePalette[20] = 1e9;
    pe::ChargementParametresCourbes(w.doc, "retour");
    EXPECT_EQ(w.doc.NbDivisions, 8) << "the subdivision exponent stays within 0..8";
}

TEST(ParameterExchange, DisplaySwitchesAndTheirAvailabilityGoOutAndComeBack) {
    GlobalsGuard globals;
    Window w;
    for (int n = 1; n <= 17; ++n) {
        // Two different patterns keep the two arrays apart: switch 3 is on but not available,
        // switch 2 is available but off. An exchange that mixed them up would fail.
        w.doc.ListeParametresAffichageWindow[n] = n % 3 == 0;
        w.doc.ListeParametresAffichageEnabledWindow[n] = n % 2 == 0;
    }
    pe::ChargementParametresAffichage(w.doc, "aller");
    for (int n = 1; n <= 17; ++n) {
        EXPECT_EQ(Globals::ListeParametresAffichagePalette[n], n % 3 == 0) << n;
        EXPECT_EQ(Globals::ListeParametresAffichageEnabledPalette[n], n % 2 == 0) << n;
        // Every value is inverted, so a return that left the document as it was could not pass.
        Globals::ListeParametresAffichagePalette[n] = n % 3 != 0;
        Globals::ListeParametresAffichageEnabledPalette[n] = n % 2 != 0;
    }
    pe::ChargementParametresAffichage(w.doc, "retour");
    for (int n = 1; n <= 17; ++n) {
        EXPECT_EQ(w.doc.ListeParametresAffichageWindow[n], n % 3 != 0) << n;
        EXPECT_EQ(w.doc.ListeParametresAffichageEnabledWindow[n], n % 2 != 0) << n;
    }
    EXPECT_EQ(w.redraws, 1);
}

TEST(ParameterExchange, TheGridReturnScalesTheGraphByTheRatioOfTheSteps) {
    GlobalsGuard globals;
    // The ratio is the new step over the old one: 60 / 30 doubles x from 30 to 60 and the width
    // from 10 to 20. With 45.5 the ratio uses the full value, while PasDuReseau keeps only the
    // whole part, 45.
    const struct {
        int32_t oldStep;
        double newStep;
        int32_t step;  // PasDuReseau afterwards
        double x;      // the point (30, 90) afterwards: x
        double width;  // LargeurBande 10 afterwards
    } cases[] = {
        {30, 60, 60, 60, 20},  {30, 30, 30, 30, 10},  {30, 45.5, 45, 45.5, 10 * 45.5 / 30},
        {0, 60, 60, 30, 10},  // no old step: nothing to scale by
        {30, 0, 30, 30, 10},  // no grid step: refused
        {30, -60, 30, 30, 10}, {30, 1e9, 30, 30, 10},
    };
    for (const auto& c : cases) {
        Window w;
        // Window sets just the message and redraw hooks, so the scaling routine is attached here;
        // the expected coordinates depend on it.
        w.doc.Hooks.HomothetieGraphe = HomothetieGraphe;
        w.AddPoint(30, 90);
        w.doc.LargeurBande = 10;
        w.doc.PasDuReseau = c.oldStep;
        w.doc.TypeGrille = "carree";
        for (int i = 1; i <= 5; ++i) w.doc.ListeParametresGrilleBooleanWindow[i] = i == 1 || i == 5;
        w.doc.ListeParametresAffichageWindow[6] = true;
        pe::ChargementParametresGrille(w.doc, "aller");
        EXPECT_EQ(Globals::ListeParametresGrilleDoublePalette[1], c.oldStep);
        EXPECT_EQ(Globals::ListeParametresGrilleStringPalette[1], "carree");
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(Globals::ListeParametresGrilleBooleanPalette[i], i == 1 || i == 5);

        Globals::ListeParametresGrilleDoublePalette[1] = c.newStep;
        Globals::ListeParametresGrilleStringPalette[1] = "triangulaire1";
        for (int i = 1; i <= 5; ++i) Globals::ListeParametresGrilleBooleanPalette[i] = i == 2;
        // Differs from the document's true, so a return that read this switch would be noticed.
        Globals::ListeParametresAffichagePalette[6] = false;
        pe::ChargementParametresGrille(w.doc, "RETOUR");
        EXPECT_EQ(w.doc.PasDuReseau, c.step) << c.oldStep << " -> " << c.newStep;
        EXPECT_DOUBLE_EQ(w.doc.ListBoxPointsGraphe.X(0), c.x) << c.oldStep << " -> " << c.newStep;
        // The point starts at y = 3 * x, and scaling both coordinates by one ratio keeps that
        // relation.
        EXPECT_DOUBLE_EQ(w.doc.ListBoxPointsGraphe.Y(0), 3 * c.x) << c.oldStep << " -> " << c.newStep;
        EXPECT_DOUBLE_EQ(w.doc.LargeurBande, c.width) << c.oldStep << " -> " << c.newStep;
        // The window's array keeps the dialog's value even when it is refused as a step: after -60
        // it holds -60 while PasDuReseau stays at 30.
        EXPECT_EQ(w.doc.ListeParametresGrilleDoubleWindow[1], c.newStep);
        EXPECT_EQ(w.doc.TypeGrille, "triangulaire1");
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.doc.ListeParametresGrilleBooleanWindow[i], i == 2);
        EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[6]) << "the grid dialog's display switch does not come back";
        // A refused step does not stop the rest of the return: the grid type, the switches and the
        // redraw still follow.
        EXPECT_EQ(w.redraws, 1);
    }
}

TEST(ParameterExchange, ColoursGoOutAndComeBackElementByElement) {
    GlobalsGuard globals;
    Window w;
    int colourings = 0;
    // Appending to the list makes visible both that the hook ran and that it ran before the lists
    // were copied out.
    w.doc.Hooks.ColorisationDesBoucles = [&](DocumentModel& d) {
        ++colourings;
        d.ListeCouleursBoucles += "0.9 0.9 0.9/";
    };
    for (int i = 1; i <= 8; ++i) w.doc.*kColours[i] = fw::Color(i, 2 * i, 3 * i);
    for (int i = 1; i <= 4; ++i) w.doc.*kLists[i] = "0." + std::to_string(i) + " 0 0/";
    w.doc.HarmonieChoisie = 2;
    w.doc.NombreBandesDegrade = 4;
    w.doc.NombreBandesDifferentes = 6;
    w.doc.PourcentageLuminosite = 40;
    w.doc.PourcentageSaturation = 25.75;
    w.doc.PourcentageTeinte = 0.5;

    pe::ChargementParametresCouleurs(w.doc, "aller");
    EXPECT_EQ(colourings, 0) << "one colour per loop is off";
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(Globals::ListeParametresCouleursColorPalette[i], fw::Color(i, 2 * i, 3 * i)) << i;
    // The percentages go out as whole numbers with the fraction dropped: 25.75 becomes 25 and 0.5
    // becomes 0.
    const int32_t integers[7] = {0, 2, 4, 6, 40, 25, 0};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Globals::ListeParametresCouleursIntegerPalette[i], integers[i]) << i;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Globals::ListeParametresCouleursStringPalette[i], w.doc.*kLists[i]) << i;
    EXPECT_FALSE(Globals::ListeParametresCouleursBooleanPalette[1]);

    // OK without a change: the colours and the exact percentages stay.
    pe::ChargementParametresCouleurs(w.doc, "retour");
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(w.doc.*kColours[i], fw::Color(i, 2 * i, 3 * i)) << i;
    // The integer array holds only 25 and 0 for these two, so copying it back blindly would lose
    // the fractions.
    EXPECT_EQ(w.doc.PourcentageSaturation, 25.75);
    EXPECT_EQ(w.doc.PourcentageTeinte, 0.5);
    EXPECT_EQ(w.redraws, 1);

    // OK with changes: every element comes back.
    for (int i = 1; i <= 8; ++i) Globals::ListeParametresCouleursColorPalette[i] = fw::Color(200, i, 0);
    // Each number differs from the one sent out, including 20 against 25 and 1 against 0, so the
    // exact percentages must now give way to the whole ones.
    const int32_t changed[7] = {0, 3, 7, 9, 60, 20, 1};
    for (int i = 1; i <= 6; ++i) Globals::ListeParametresCouleursIntegerPalette[i] = changed[i];
    for (int i = 1; i <= 4; ++i) Globals::ListeParametresCouleursStringPalette[i] = "list " + std::to_string(i);
    // Set against the document's false to show that the return leaves the document's own switch
    // alone.
    Globals::ListeParametresCouleursBooleanPalette[1] = true;
    pe::ChargementParametresCouleurs(w.doc, "retour");
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(w.doc.*kColours[i], fw::Color(200, i, 0)) << i;
        EXPECT_EQ(w.doc.ListeParametresCouleursColorWindow[i], fw::Color(200, i, 0)) << i;
    }
    EXPECT_EQ(w.doc.HarmonieChoisie, 3);
    EXPECT_EQ(w.doc.NombreBandesDegrade, 7);
    EXPECT_EQ(w.doc.NombreBandesDifferentes, 9);
    EXPECT_EQ(w.doc.PourcentageLuminosite, 60);
    EXPECT_EQ(w.doc.PourcentageSaturation, 20);
    EXPECT_EQ(w.doc.PourcentageTeinte, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.doc.ListeParametresCouleursIntegerWindow[i], changed[i]) << i;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.doc.*kLists[i], "list " + std::to_string(i)) << i;
    EXPECT_FALSE(w.doc.ListeParametresCouleursBooleanWindow[1]) << "the colour-per-loop switch goes out only";

    w.doc.ListeParametresCouleursBooleanWindow[1] = true;
    pe::ChargementParametresCouleurs(w.doc, "aller");
    EXPECT_EQ(colourings, 1);
    // The hook's text follows "list 1" directly, which gives "list 10.9 0.9 0.9/" and shows that
    // the colouring came before the copy.
    EXPECT_EQ(Globals::ListeParametresCouleursStringPalette[1], "list 10.9 0.9 0.9/");
    EXPECT_TRUE(Globals::ListeParametresCouleursBooleanPalette[1]);
}

TEST(ParameterExchange, OnlyTheTwoDirectionsActInAnyLetterCase) {
    GlobalsGuard globals;
    const pe::Chargement routines[] = {pe::ChargementParametresCourbes, pe::ChargementParametresAffichage,
                                       pe::ChargementParametresGrille, pe::ChargementParametresCouleurs};
    for (const auto routine : routines) {
        // Near misses: "retourner" begins with "retour", so a comparison of the beginning alone
        // would wrongly act on it.
        for (const char* direction : {"", "allez", "back", "retourner"}) {
            Window w;
            // The arrays are made to differ from the new window before each call, so a copy in
            // either direction would show.
            Globals::ListeParametresAffichagePalette[3] = !w.doc.ListeParametresAffichageWindow[3];
            Globals::ListeParametresCouleursColorPalette[2] = fw::Color(1, 1, 1);
            Globals::ListeParametresGrilleStringPalette[1] = "x";
            Globals::ListeParametresCourbeStringPalette[1] = "x";
            routine(w.doc, direction);
            EXPECT_EQ(w.redraws, 0) << direction;
            // Both sides are booleans set to be unequal, so if they still differ, neither was
            // copied onto the other.
            EXPECT_NE(Globals::ListeParametresAffichagePalette[3], w.doc.ListeParametresAffichageWindow[3])
                << direction;
            EXPECT_EQ(Globals::ListeParametresCouleursColorPalette[2], fw::Color(1, 1, 1)) << direction;
            EXPECT_EQ(Globals::ListeParametresGrilleStringPalette[1], "x") << direction;
            EXPECT_EQ(Globals::ListeParametresCourbeStringPalette[1], "x") << direction;
        }
        Window w;
        // The outgoing half runs first so that the return brings back this window's own values and
        // not the "x" entries left by the loop above.
        routine(w.doc, "ALLER");
        routine(w.doc, "Retour");
        EXPECT_EQ(w.redraws, 1);
    }
}

TEST(ParameterExchange, ADialogClosedWithoutOkChangesNothing) {
    GlobalsGuard globals;
    const struct {
        const char* how;
        bool ok;       // what the dialog leaves in the OK flag (or nothing)
        bool answers;  // whether the dialog sets the flag at all
        bool applied;
    } cases[] = {{"OK", true, true, true}, {"Cancel", false, true, false}, {"closed otherwise", false, false, false}};
    // In the last case ok is not used, because answers is false and the dialog leaves the flag
    // alone.
    for (const auto& c : cases) {
        Window w;
        w.doc.LargeurBande = 10;
        w.doc.TypeEntrelacs = "celtique";
        Globals::AppliquerParametresPalette = true;  // the last dialog of any window was closed with OK
        // The cycle has to clear the OK flag before it runs the dialog. When the dialog is closed
        // otherwise nothing writes the flag, and the true left from before would apply the 25.
        pe::CycleDialogue(w.doc, pe::ChargementParametresCourbes, [&] {
            // Element 1 is LargeurBande. The dialog changes it in all three cases, so the array
            // can hold 25 even though the document keeps 10.
            Globals::ListeParametresCourbeDoublePalette[1] = 25;
            if (c.answers) Globals::AppliquerParametresPalette = c.ok;
        });
        EXPECT_EQ(w.doc.LargeurBande, c.applied ? 25 : 10) << c.how;
        EXPECT_EQ(w.redraws, c.applied ? 1 : 0) << c.how;
        // The outgoing half copies TypeEntrelacs into this element, so it reads "celtique" after a
        // cancel too.
        EXPECT_EQ(w.doc.ListeParametresCourbeStringWindow[1], "celtique") << "the aller ran: " << c.how;
    }
}

}  // namespace

#include "engine/StageDrivers.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using Calls = std::vector<std::string>;

// Routines that only record their names.
struct Recorder {
    // Labels in call order, repeats kept, so comparing two logs checks order and number of calls
    // as well as presence.
    Calls calls;
    // The returned routines hold a pointer to this recorder, so it must stay alive and in place
    // for as long as they can be called.
    CurveStageRoutines Make() {
        CurveStageRoutines r;
        auto rec = [this](const char* name) { return [this, name](DocumentModel&) { calls.push_back(name); }; };
        r.B_1_ReconnaissancePolygonesGrapheNewArray = rec("faces");
        r.B_1_CalculDuGrapheDualArray = rec("dual");
        r.B_1_ReconnaissancePolygonesEntrelacsNewArray = rec("regions");
        r.B_2_CalculTraitsMediansArray1 = rec("median classic");
        r.B_2_CalculTraitsMedianEncapsulationArray = rec("median encapsulation");
        r.B_2_CalculTraitsMediansHankinArray = rec("median hankin");
        r.B_2_CalculTraitsMedianVoronoiArray = rec("median voronoi");
        // This stub writes nothing to the document, which lets a test tell the driver's own writes
        // from those of the gradient routine.
        r.B_2_CalculTraitsMediansInterpolationArray = rec("median interpolation");
        r.B_3_ColorisationDesBouclesArray1 = rec("loop colours");
        r.CalculListeCouleursBouclesDegradesBandes = rec("gradient");
        r.B_4_CalculTraitsContoursArray = rec("outline classic");
        r.B_4_CalculTraitsContoursPlumeArray = rec("outline plume");
        r.B_4_CalculTraitsContoursEncapsulationArray = rec("outline encapsulation");
        r.B_4_CalculTraitsContoursHankinArray = rec("outline hankin");
        r.B_4_CalculTraitsContoursVoronoiArray = rec("outline voronoi");
        return r;
    }
};

// One row of the dispatch table: the settings of a document and the exact log the driver must
// produce from them.
struct Dispatch {
    const char* name;
    const char* median;
    const char* outline;
    std::vector<int> switches;  // display switches on
    bool colourPerLoop;
    Calls calls;
};

TEST(CurveStage, DispatchByMethodsAndSwitches) {
    // Any of switches 3, 4, 5 or 8 is enough to start the median routine; 4 or 5 adds the outline,
    // 8 the regions and 9 the faces at the end. An Encapsulation median needs faces and dual
    // beforehand, so with 9 on "faces" is logged twice.
    const Dispatch cases[] = {
        {"gate closed: faces only", "arrondi", "arrondi", {9}, false, {"faces"}},
        {"gate closed, no faces", "arrondi", "arrondi", {1, 2, 6, 7}, false, {}},
        {"only regions", "arrondi", "arrondi", {8}, false, {"median classic", "gradient", "regions"}},
        {"default display", "arrondi", "arrondi", {1, 3, 4, 5, 6}, false,
         {"median classic", "gradient", "outline classic"}},
        {"median lines only", "celtique", "celtique", {3}, false, {"median classic", "gradient"}},
        {"fills only build outlines", "celtique", "celtique", {5}, false,
         {"median classic", "gradient", "outline classic"}},
        {"encapsulation median: faces and dual first", "Encapsulation", "arrondi", {3, 4, 9}, false,
         {"faces", "dual", "median encapsulation", "gradient", "outline classic", "faces"}},
        {"encapsulation outline: no faces", "arrondi", "Encapsulation", {3, 4, 9}, false,
         {"median classic", "gradient", "outline encapsulation"}},
        {"zellige is classic", "zellige", "zellige", {4}, false, {"median classic", "gradient", "outline classic"}},
        {"interpolation outline is classic", "Interpolation", "Interpolation", {4}, false,
         {"median interpolation", "gradient", "outline classic"}},
        {"plume", "plume", "plume", {4}, false, {"median classic", "gradient", "outline plume"}},
        {"letter case ignored", "ALHAMBRA", "voronoÏ", {4}, false, {"median hankin", "gradient", "outline voronoi"}},
        {"voronoi and hankin", "Voronoï", "alhambra", {5}, false, {"median voronoi", "gradient", "outline hankin"}},
        {"unknown outline: none", "", "Kolam", {4, 8}, false, {"median classic", "gradient", "regions"}},
        {"colour per loop", "arrondi", "arrondi", {3, 4}, true, {"median classic", "loop colours", "outline classic"}},
    };
    for (const auto& c : cases) {
        EngineDoc e;
        Recorder rec;
        // The median method and the outline method live in separate fields and are dispatched
        // independently, as the mixed cases show.
        e.doc.ListeParametresCourbeStringWindow[1] = c.median;
        e.doc.TypeEntrelacs = c.outline;
        // Clears the switches a new document may have on, so that just those listed in the case
        // count.
        for (int i = 1; i <= 17; ++i) e.doc.ListeParametresAffichageWindow[i] = false;
        for (int s : c.switches) e.doc.ListeParametresAffichageWindow[s] = true;
        e.doc.ListeParametresCouleursBooleanWindow[1] = c.colourPerLoop;
        B_0_CalculsNouvellesCourbes(e.doc, rec.Make());
        EXPECT_EQ(rec.calls, c.calls) << c.name;
    }
}

// Even an Encapsulation median, which otherwise calls for faces and dual first, adds nothing here:
// the lone "faces" comes from switch 9 and runs last.
TEST(CurveStage, AfterBezierEditingNoMedianLinesRun) {
    for (const char* median : {"arrondi", "Encapsulation", "Alhambra", "Interpolation"}) {
        EngineDoc e;
        Recorder rec;
        e.doc.ListeParametresCourbeStringWindow[1] = median;
        e.doc.ListeParametresAffichageWindow[9] = true;
        B_0_CalculsNouvellesCourbesBezier(e.doc, rec.Make());
        EXPECT_EQ(rec.calls, (Calls{"gradient", "outline classic", "faces"})) << median;
    }
}

TEST(CurveStage, OneColourForAllLoopsReplacesTheLoopLists) {
    EngineDoc e;
    e.doc.ListeCouleursBoucles = "0.5 0.5 0.5/0.1 0.1 0.1/";
    e.doc.ListeCouleursBouclesDegradesBandes = "kept/";
    // A stale count that the run must bring down to 1.
    e.doc.NombreBandesDifferentes = 7;
    e.doc.CouleurFond = fw::Color(255, 0, 0);
    e.doc.CouleurTraitMedian = fw::Color(0, 0, 255);
    e.doc.CouleurContour = fw::Color(0, 0, 0);
    Recorder rec;
    B_0_CalculsNouvellesCourbes(e.doc, rec.Make());
    EXPECT_EQ(e.doc.NombreBandesDifferentes, 1);
    // Entries are hue, saturation and value from 0 to 1, each closed by "/". Red gives 0 1 1, blue
    // has hue 240/360 = 0.6666666666666666, and black gives 0 0 0. The two old entries are
    // replaced, not added to.
    EXPECT_EQ(e.doc.ListeCouleursBoucles, "0 1 1/");
    EXPECT_EQ(e.doc.ListeCouleursBouclesTM, "0.6666666666666666 1 1/");
    EXPECT_EQ(e.doc.ListeCouleursBouclesC, "0 0 0/");
    EXPECT_EQ(e.doc.ListeCouleursBouclesDegradesBandes, "kept/") << "the gradient routine keeps its own list";
    // The strips show the single loop's colours.
    EXPECT_TRUE(e.doc.CanvasPaletteFond.Pixel(0, 0) == fw::Color(255, 0, 0));
    // A second pixel far from the first shows that the one colour reaches along the strip.
    EXPECT_TRUE(e.doc.CanvasPaletteFond.Pixel(111, 11) == fw::Color(255, 0, 0));
    EXPECT_TRUE(e.doc.CanvasPaletteTraitMedian.Pixel(50, 5) == fw::Color(0, 0, 255));
}

TEST(CurveStage, LoopCountAfterBezierEditingComesFromTheLastStrandSearch) {
    const struct {
        int strands;
        // A search that found 0 strands still gives one loop, so the count never falls below 1 in
        // these cases.
        int expected;
    } cases[] = {{5, 5}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        EngineDoc e;
        e.doc.ListeParametresCouleursBooleanWindow[1] = true;
        e.doc.NombreBandesIndependantes = c.strands;
        e.doc.NombreBandesDifferentes = 0;
        // Stays at -1 if the colouring routine is never called. The value is read inside the
        // routine because the count must be set before colouring starts, not merely by the end of
        // the run.
        int seen = -1;
        CurveStageRoutines r;
        r.B_3_ColorisationDesBouclesArray1 = [&](DocumentModel& d) { seen = d.NombreBandesDifferentes; };
        B_0_CalculsNouvellesCourbesBezier(e.doc, r);
        EXPECT_EQ(seen, c.expected) << c.strands;
    }
}

TEST(CurveStage, ProgressReportsAreMadeAlwaysOnlyAfterBezierEditing) {
    for (bool bezier : {false, true}) {
        EngineDoc e;
        std::vector<std::tuple<std::string, int, bool>> reports;
        e.doc.Hooks.Progress = [&](std::string_view caption, int bar, bool always) {
            // The caption arrives as a view, so it is copied into a string before being kept past
            // the call.
            reports.emplace_back(std::string(caption), bar, always);
        };
        Recorder rec;
        if (bezier) B_0_CalculsNouvellesCourbesBezier(e.doc, rec.Make());
        else B_0_CalculsNouvellesCourbes(e.doc, rec.Make());
        std::vector<std::tuple<std::string, int, bool>> expected;
        // No median lines are computed after Bezier editing, hence no report for them; the
        // remaining reports carry the flag as true in that case and false otherwise.
        if (!bezier) expected.emplace_back("B_2_CalculTraitsMedians", -1, false);
        expected.emplace_back("B_4_CalculTraitsContours", -1, bezier);
        expected.emplace_back("", 15, bezier);
        EXPECT_EQ(reports, expected) << bezier;
    }
}

// Column 5 of the corner table is filled when the automatic angle is on or the median method is
// Interpolation in any letter case; otherwise it stays empty.
TEST(GraphStage, CrossingNeighboursOnlyWhenAMethodNeedsThem) {
    const struct {
        bool automaticAngle;
        const char* median;
        bool filled;
    } cases[] = {{false, "arrondi", false}, {true, "arrondi", true}, {false, "Interpolation", true},
                 {false, "INTERPOLATION", true}, {false, "Encapsulation", false}};
    for (const auto& c : cases) {
        EngineDoc e;
        e.Points({{0, 0}, {100, 0}, {100, 100}});
        e.Links({{1, 2, '1'}, {2, 3, '2'}});
        e.doc.ListeParametresCourbeBooleanWindow[1] = c.automaticAngle;
        e.doc.ListeParametresCourbeStringWindow[1] = c.median;
        A_0_CalculsNouveauGraphe(e.doc);
        // Two links in a path give one corner at each end point and two at the middle one: 1 + 2 +
        // 1 = 4. The assertion stops the test before a cell of a missing row is read.
        ASSERT_EQ(e.Corners().Count(), 4);
        EXPECT_EQ(!e.Corners().Cell(1, 5).empty(), c.filled) << c.median;
    }
}

TEST(GraphStage, RepairsThenRemovesOverlapsThenBuildsCorners) {
    EngineDoc e;
    // Point 3 lies half a unit off the middle of link 1-2, close enough for that link to count as
    // overlapping 1-3.
    e.Points({{0, 0}, {100, 0}, {50, 0.5}});
    // A damaged table: short strings, and the overlapping link 1-2.
    e.SetStrings({"011", "1", "1"});
    A_0_CalculsNouveauGraphe(e.doc);
    // Repair pads the strings to three characters, giving 011, 100, 100; dropping link 1-2 then
    // clears its mark on both sides. Point 2 is left with no link and so has no corner, which is
    // why two rows remain, one for each end of 1-3.
    EXPECT_EQ(e.Strings(), (std::vector<std::string>{"001", "000", "100"}));
    ASSERT_EQ(e.Corners().Count(), 2);
    EXPECT_EQ(e.Corners().Cell(1, 1), "3*1*NE*1");
    EXPECT_EQ(e.Corners().Cell(2, 1), "1*3*NE*1");
    EXPECT_EQ(e.redraws, 0) << "fast display is on";
}

}  // namespace

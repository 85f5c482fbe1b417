/*
 * Checks the edits that keep a graph's point table and its link strings in step, then the three
 * ways a click turns into a point: free placement, the square grid and the two triangular grids.
 * The link strings form a square table in which character j of string i is the code between points
 * i and j, so an edit has to treat rows and columns alike. Placement tests fill a document, press
 * a tool by index, send a position and read back the table, the change flags and the counted
 * redraws. The pure snapping functions are tested apart from the document, first on worked
 * positions and then against a slower independent calculation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "GraphTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

TEST(GraphTableEdits, AddingAndErasingPointsKeepOneCharacterPerPoint) {
    GraphDoc g;
    g.Points({{0, 0}});
    EXPECT_EQ(g.Strings(), Strings{"0"});
    EXPECT_EQ(g.doc.ListBoxPointsGraphe.Cell(0, 3), "");

    GraphDoc h;
    h.Points({{0, 0}, {1, 0}, {2, 0}});
    h.SetStrings({"010", "102", "020"});
    // Points appends to the table: the three old strings gain a trailing 0 and the fourth point
    // gets a string of four zeros.
    h.Points({{3, 0}});
    EXPECT_EQ(h.Strings(), (Strings{"0100", "1020", "0200", "0000"}));
    // Point numbers count from 1 while table rows count from 0. Point 2 carried both links of the
    // chain 1-2-3, so removing its row and its column leaves zeros.
    EraseGraphPoint(h.doc, 2);
    EXPECT_EQ(h.Strings(), (Strings{"000", "000", "000"}));
    EXPECT_EQ(h.Texts(1).first, "2");  // the former point 3 is point 2

    GraphDoc k;
    k.Points({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Links 1-2 (code 1) and 3-4 (code 2). Erasing point 2 drops the first; the second survives as
    // 2-3, since "0002" loses its second character and becomes "002".
    k.SetStrings({"0100", "1000", "0002", "0020"});
    EraseGraphPoint(k.doc, 2);
    EXPECT_EQ(k.Strings(), (Strings{"000", "002", "020"}));
    EraseGraphPoint(k.doc, 3);  // the last point
    EXPECT_EQ(k.Strings(), (Strings{"00", "00"}));
    EraseGraphPoint(k.doc, 9);  // no such point: nothing
    EXPECT_EQ(k.doc.ListBoxPointsGraphe.ListCount(), 2);
}

TEST(Linking, WritesThePressedCodeAtBothEnds) {
    // A code must be written in string i at j and in string j at i, or the table stops being
    // symmetric. The rows show button 5 writing 1, 11 writing 4, 7 writing R and 4 writing 0.
    // Exactly one of the pressed buttons may act, so two codes, or a code with the eraser, change
    // nothing. Strings of the wrong length are first brought to one character per point: "0",
    // "0000" and "000" become "010", "100" and "000" after linking 1-2.
    const struct {
        const char* name;
        std::vector<int> pressed;
        Strings before;
        int i, j;
        Strings after;
        bool changed;
    } cases[] = {
        {"link 1-3", {5}, {"000", "000", "000"}, 1, 3, {"001", "000", "100"}, true},
        {"erase it", {4}, {"001", "000", "100"}, 1, 3, {"000", "000", "000"}, true},
        {"order of ends", {11}, {"000", "001", "010"}, 3, 2, {"000", "004", "040"}, true},
        {"oriented code", {7}, {"000", "000", "000"}, 2, 1, {"0R0", "R00", "000"}, true},
        {"same point", {5}, {"000", "000", "000"}, 2, 2, {"000", "000", "000"}, false},
        {"no code pressed", {3}, {"001", "000", "100"}, 1, 2, {"001", "000", "100"}, false},
        {"no button at all", {}, {"000", "000", "000"}, 1, 2, {"000", "000", "000"}, false},
        {"two codes pressed", {5, 10}, {"000", "000", "000"}, 1, 2, {"000", "000", "000"}, false},
        {"code and erase pressed", {5, 4}, {"000", "000", "000"}, 1, 2, {"000", "000", "000"}, false},
        {"point outside", {5}, {"000", "000", "000"}, 1, 4, {"000", "000", "000"}, false},
        {"strings of wrong length", {5}, {"0", "0000", "000"}, 1, 2, {"010", "100", "000"}, true},
    };
    for (const auto& c : cases) {
        GraphDoc g;
        g.Points({{0, 0}, {50, 0}, {100, 0}});
        g.SetStrings(c.before);
        g.Tool(-1);
        // Buttons are pressed by hand because some rows need several at once, which a call
        // choosing one tool cannot set up.
        for (int b : c.pressed) g.doc.CanvasLiaison[b].EtatBouton = true;
        // Filling the document is itself a change; clearing here makes the checks below speak for
        // the link call alone.
        g.ClearFlags();
        LiaisonEntreDeuxPoints(g.doc, c.i, c.j);
        EXPECT_EQ(g.Strings(), c.after) << c.name;
        EXPECT_EQ(g.FlagsSet(), c.changed) << c.name;
        EXPECT_EQ(g.NoFlagSet(), !c.changed) << c.name;
        EXPECT_EQ(g.redraws, 0) << c.name << ": fast display is on after every open";
    }
}

TEST(Linking, RedrawsAtOnceOnlyWithoutFastDisplay) {
    for (bool fast : {true, false}) {
        GraphDoc g;
        g.Points({{0, 0}, {50, 0}});
        g.Tool(5);
        // Entry 16 is the fast display setting. It decides whether the link call redraws at once,
        // but the change flags are set either way, so the new link is not lost to a later redraw.
        g.doc.ListeParametresAffichageWindow[16] = fast;
        LiaisonEntreDeuxPoints(g.doc, 1, 2);
        EXPECT_EQ(g.redraws, fast ? 0 : 1);
        EXPECT_TRUE(g.FlagsSet());
    }
}

TEST(ToolKeys, ActivationBoutonPressesTheKeyedToolAlone) {
    // Two keys are written in other letter cases on purpose: the lookup must ignore case. The hand
    // has tool -1, which equals no index from 0 to 14, so for that key all fifteen tools must end
    // up released.
    const struct {
        const char* key;
        int tool;
    } cases[] = {{"BevelButtonCreerPoint", 0},  {"bevelbuttoneffacerpoint", 1}, {"BevelButtonDeplacerPoint", 2},
                 {"BevelButtonSelectionnerPoints", 3}, {"BevelButtonEffacerLien", 4}, {"BevelButtonLienPositif", 5},
                 {"BevelButtonLienMurTrans", 6}, {"BevelButtonLienSONE", 7},   {"BevelButtonLienNESE", 8},
                 {"BevelButtonLienNONE", 9},   {"BEVELBUTTONLIENNEGATIF", 10}, {"BevelButtonLienMurLong", 11},
                 {"BevelButtonLienNOSE", 12},  {"BevelButtonLienNOSO", 13},   {"BevelButtonLienSOSE", 14},
                 {"BevelButtonMain", -1}};
    for (const auto& c : cases) {
        GraphDoc g;
        // Starting with everything pressed makes a tool that was not released show up as a
        // failure.
        for (auto& b : g.doc.CanvasLiaison) b.EtatBouton = true;
        g.buttonLooks.clear();
        ActivationBouton(g.doc, c.key);
        for (int i = 0; i < 15; ++i) EXPECT_EQ(g.doc.CanvasLiaison[i].EtatBouton, i == c.tool) << c.key << " " << i;
        EXPECT_TRUE(g.doc.CanvasLiaison[15].EtatBouton) << "the hand is not touched";
        EXPECT_TRUE(g.buttonLooks.empty()) << "the looks stay as they were";
    }
}

// ---- Free placement ----------------------------------------------------------

TEST(FreePlacement, FindsMovesOrAddsPoints) {
    // The result is the number of the point found or added, or 0 when the click neither finds nor
    // adds one. Reach means less than 10 on each axis separately: (109.5, 90.5) is 9.5 away both
    // ways and still finds (100, 100), though it is about 13.4 away in a straight line, while x =
    // 110 is exactly 10 away and adds point 2. At x = 103 both points are within reach and the
    // later one wins.
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> points;
        int tool;
        int chosen;  // first chosen point, 0 for none
        double x, y;
        int result;
        int rows;
    } cases[] = {
        {"highest number within reach", {{100, 100}, {105, 100}}, 0, 0, 103, 100, 2, 2},
        {"reach excludes 10", {{100, 100}}, 0, 0, 110, 100, 2, 2},
        {"square, not disc", {{100, 100}}, 0, 0, 109.5, 90.5, 1, 1},
        {"below a point", {{100, 100}}, 0, 0, 100, 108, 1, 1},
        {"empty table", {}, 0, 0, 50, 70, 1, 1},
        {"move tool, nothing chosen", {{100, 100}}, 2, 0, 200, 40, 0, 1},
        {"erase tool adds nothing", {{100, 100}}, 1, 0, 200, 40, 0, 1},
    };
    for (const auto& c : cases) {
        GraphDoc g;
        g.Points(c.points);
        g.Tool(c.tool);
        g.ClearFlags();
        EXPECT_EQ(TestSansGrille(g.doc, c.x, c.y), c.result) << c.name;
        EXPECT_EQ(g.doc.ListBoxPointsGraphe.ListCount(), c.rows) << c.name;
        // This holds for the rows that add a point as well: a point without links leaves the
        // change flags alone.
        EXPECT_TRUE(g.NoFlagSet()) << c.name;
        EXPECT_EQ(g.redraws, 0) << c.name;
    }
}

TEST(FreePlacement, ANewPointIsDrawnWithoutARedraw) {
    GraphDoc g;
    g.Tool(0);
    EXPECT_EQ(TestSansGrille(g.doc, 50, 70), 1);
    EXPECT_EQ(g.Texts(0), (std::pair<std::string, std::string>{"50", "70"}));
    EXPECT_EQ(g.Strings(), Strings{"0"});
    ASSERT_EQ(g.drawnPoints.size(), 1u);
    // The new point is drawn by itself, with its position and its number counted from 1, which is
    // why no redraw is needed.
    EXPECT_EQ(g.drawnPoints[0], std::make_tuple(50.0, 70.0, 1));
    // A polygon or vertex-figure tool adds too, whatever button is pressed.
    g.Tool(-1);
    g.doc.DessinerUnPolygone = true;
    EXPECT_EQ(TestSansGrille(g.doc, 67.25, -3.5), 2);
    // Free placement writes the position as it is, fractions and negative values included.
    EXPECT_EQ(g.Texts(1), (std::pair<std::string, std::string>{"67.25", "-3.5"}));
    g.doc.DessinerUnPolygone = false;
    g.doc.CanvasSommet.EtatBouton = true;
    EXPECT_EQ(TestSansGrille(g.doc, 300, 300), 3);
    EXPECT_EQ(g.redraws, 0);
}

TEST(FreePlacement, MovesTheChosenPointWithItsLinks) {
    GraphDoc g;
    g.Points({{0, 0}, {50, 0}, {100, 0}});
    g.SetStrings({"001", "000", "100"});
    g.Tool(2);
    g.doc.PremierPointChoisi = true;
    // The chosen point is numbered from 1, so 3 is the table row read below as Texts(2).
    g.doc.IndexPremierPoint = 3;
    g.ClearFlags();
    // No point is within reach of (200, 40), so the click moves the chosen one. The result is
    // still 0, as nothing was found or added; a caller cannot tell a move from a click without
    // effect by it. Unlike an added point, the move sets the flags and redraws.
    EXPECT_EQ(TestSansGrille(g.doc, 200, 40), 0);
    EXPECT_EQ(g.Texts(2), (std::pair<std::string, std::string>{"200", "40"}));
    EXPECT_EQ(g.Strings(), (Strings{"001", "000", "100"}));
    EXPECT_TRUE(g.FlagsSet());
    EXPECT_EQ(g.redraws, 1);
}

// ---- Square grid -------------------------------------------------------------

TEST(SquareGrid, SnapsWithinASixthOfTheStep) {
    // Both axes must lie within a sixth of the step, the limit included. For a step of 30 that is
    // 5: (5, 25) snaps to (0, 30) but (6, 0) does not. For 20 it is 3.33, so 23 snaps and 24 does
    // not. A zero or negative step gives no node.
    const struct {
        int s, x, y;
        std::optional<GridNode> node;
    } cases[] = {
        {30, 34, 62, GridNode{30, 60}},  {30, 56, 87, GridNode{60, 90}}, {30, 45, 45, std::nullopt},
        {20, 23, 3, GridNode{20, 0}},    {20, 24, 3, std::nullopt},     {30, -4, -58, GridNode{0, -60}},
        {30, -35, 5, GridNode{-30, 0}},  {30, -26, -26, GridNode{-30, -30}}, {30, 0, 0, GridNode{0, 0}},
        {30, 5, 25, GridNode{0, 30}},    {30, 6, 0, std::nullopt},      {0, 0, 0, std::nullopt},
        {-30, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SquareGridNode(c.s, c.x, c.y), c.node) << c.s << ": " << c.x << "," << c.y;
}

TEST(SquareGrid, AgreesWithTheNodeAtChebyshevDistanceASixthOfTheStep) {
    // Steps that 6 does not divide test the limit itself: for 7 it is about 1.17, so an offset of
    // 1 snaps and 2 does not.
    for (int s : {6, 7, 20, 30, 31, 45}) {
        for (int x = -2 * s; x <= 2 * s; ++x) {
            for (int y = -2 * s; y <= 2 * s; y += 3) {
                std::optional<GridNode> expected;
                // Positions reach two steps from the origin, so node indices up to 3 cover them
                // with a margin. The squares around the nodes do not overlap, hence at most one
                // pair matches and the loop order is irrelevant.
                for (int64_t i = -3; i <= 3; ++i)
                    for (int64_t j = -3; j <= 3; ++j)
                        if (std::abs(x - i * s) <= s / 6.0 && std::abs(y - j * s) <= s / 6.0)
                            expected = GridNode{i * s, j * s};
                ASSERT_EQ(SquareGridNode(s, x, y), expected) << s << ": " << x << "," << y;
            }
        }
    }
}

TEST(SquareGrid, AddsOrMovesOnAFreeNodeOnly) {
    GraphDoc g;
    g.Tool(0);
    // The expected nodes rest on the document's own step being 30, as the test does not set it.
    TestPointGrilleCarree(g.doc, 31, 61);
    EXPECT_EQ(g.Texts(0), (std::pair<std::string, std::string>{"30", "60"}));
    EXPECT_EQ(g.Strings(), Strings{"0"});
    ASSERT_EQ(g.drawnPoints.size(), 1u);
    EXPECT_EQ(g.drawnPoints[0], std::make_tuple(30.0, 60.0, 1));
    TestPointGrilleCarree(g.doc, 29, 59);  // occupied node
    EXPECT_EQ(g.doc.ListBoxPointsGraphe.ListCount(), 1);
    TestPointGrilleCarree(g.doc, -4, -58);
    EXPECT_EQ(g.Texts(1), (std::pair<std::string, std::string>{"0", "-60"}));
    EXPECT_EQ(g.Strings(), (Strings{"00", "00"}));

    GraphDoc h;
    h.Points({{30.5, 60}});
    h.Tool(0);
    TestPointGrilleCarree(h.doc, 30, 60);  // half a pixel away does not block
    EXPECT_EQ(h.doc.ListBoxPointsGraphe.ListCount(), 2);

    GraphDoc m;
    m.Points({{30, 60}, {90, 60}});
    m.SetStrings({"01", "10"});
    m.Tool(2);
    // With the move tool a free node is not enough; a point must have been chosen first.
    TestPointGrilleCarree(m.doc, 120, 0);  // no chosen point: nothing
    EXPECT_EQ(m.redraws, 0);
    m.doc.PremierPointChoisi = true;
    m.doc.IndexPremierPoint = 2;
    TestPointGrilleCarree(m.doc, 91, 61);  // its own node: occupied, nothing
    EXPECT_EQ(m.redraws, 0);
    m.ClearFlags();
    TestPointGrilleCarree(m.doc, 121, 1);
    EXPECT_EQ(m.Texts(1), (std::pair<std::string, std::string>{"120", "0"}));
    EXPECT_EQ(m.Strings(), (Strings{"01", "10"}));
    EXPECT_TRUE(m.FlagsSet());
    EXPECT_EQ(m.redraws, 1);
    EXPECT_EQ(m.doc.ListBoxPointsGraphe.ListCount(), 2);
}

// ---- Triangular grids --------------------------------------------------------

TEST(TriangularGrid, WorkedPositions) {
    // Rows lie 86.6 apart for a step of 100 and odd rows are shifted by 50. For (130, 90) the row
    // is 90 / 86.6, rounded to 1, and the column (130 - 50) / 100, rounded to 1, giving x = 150.
    // The row height is cut to a whole number towards zero: 86.6 becomes 86, and -86.6 becomes
    // -86.
    const struct {
        bool second;
        int x, y;
        GridNode node;
    } cases[] = {
        {false, 130, 90, {150, 86}},  // nearest row 1, odd: half a step over
        {false, 45, 40, {0, 0}},      // row 0 although (50, h) is nearer in the plane
        {false, 10, -50, {50, -86}},  // row -1 is odd too
        {false, 0, 0, {0, 0}},
        {false, -130, 90, {-150, 86}},
        {false, 260, 180, {300, 173}},  // row 2, even
        {true, 90, 130, {86, 150}},     // nearest column 1, odd
        {true, 40, 45, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TriangularGridNode(100, c.x, c.y, c.second), c.node) << c.second << ": " << c.x << "," << c.y;
    EXPECT_EQ(TriangularGridNode(0, 5, 5, false), std::nullopt);
}

TEST(TriangularGrid, NearestNodeOfTheNearestRowOnTheLattice) {
    // The fixed seed repeats the same positions on each run, so a failure can be reproduced.
    std::mt19937 rng(11);
    for (int s : {6, 20, 30, 100}) {
        // The height of an equilateral triangle of side s, which is the distance between rows.
        const double h = s * std::sin(1.0471975511965976);
        std::uniform_int_distribution<int> coord(-40 * s, 40 * s);
        for (int n = 0; n < 4000; ++n) {
            const int x = coord(rng), y = coord(rng);
            for (bool second : {false, true}) {
                // Along the rows and across them (the second grid exchanges x and y).
                const double along = second ? y : x, across = second ? x : y;
                const double rows = across / h;
                if (std::abs(rows - std::floor(rows) - 0.5) < 1e-6) continue;  // between two rows
                const double r = std::round(rows);
                // The absolute value matters: fmod keeps the sign, so row -1 would give -1 and be
                // taken for an even row.
                const double shift = std::fmod(std::abs(r), 2.0) == 1.0 ? s / 2.0 : 0.0;
                const double cols = (along - shift) / s;
                // A tie may round either way. With a step of 20, a position of 10 along an even
                // row lies midway between two nodes and is skipped.
                if (std::abs(cols - std::floor(cols) - 0.5) < 1e-6) continue;  // between two nodes
                const double nodeAlong = std::round(cols) * s + shift, nodeAcross = r * h;
                auto node = TriangularGridNode(s, x, y, second);
                ASSERT_TRUE(node);
                const double gotAlong = static_cast<double>(second ? node->y : node->x);
                const double gotAcross = static_cast<double>(second ? node->x : node->y);
                // Nodes are whole numbers while the expected position is real, so up to one pixel
                // of difference is allowed.
                ASSERT_LE(std::abs(gotAlong - nodeAlong), 1.0) << s << " " << second << ": " << x << "," << y;
                ASSERT_LE(std::abs(gotAcross - nodeAcross), 1.0) << s << " " << second << ": " << x << "," << y;
                // A node snaps onto itself.
                ASSERT_EQ(TriangularGridNode(s, static_cast<int>(node->x), static_cast<int>(node->y), second), node);
            }
        }
    }
}

TEST(TriangularGrid, PlacesOnTheSnappedNode) {
    GraphDoc g;
    // The same step as in the worked positions, so those nodes can be reused here.
    g.doc.PasDuReseau = 100;
    g.Tool(0);
    TestGrilleTriangulaire1(g.doc, 0, 0);
    EXPECT_EQ(g.Texts(0), (std::pair<std::string, std::string>{"0", "0"}));
    ASSERT_EQ(g.drawnPoints.size(), 1u);
    EXPECT_EQ(g.drawnPoints[0], std::make_tuple(0.0, 0.0, 1));
    TestGrilleTriangulaire1(g.doc, 130, 90);
    TestGrilleTriangulaire1(g.doc, 140, 80);  // the same node: occupied
    // The second grid exchanges the axes: (90, 130) snaps to (86, 150), a different node from
    // (150, 86), so a third point is added.
    TestGrilleTriangulaire2(g.doc, 90, 130);
    EXPECT_EQ(g.doc.ListBoxPointsGraphe.ListCount(), 3);
    EXPECT_EQ(g.Texts(1), (std::pair<std::string, std::string>{"150", "86"}));
    EXPECT_EQ(g.Texts(2), (std::pair<std::string, std::string>{"86", "150"}));
    EXPECT_EQ(g.Strings(), (Strings{"000", "000", "000"}));
    EXPECT_EQ(g.redraws, 0);
}

}  // namespace

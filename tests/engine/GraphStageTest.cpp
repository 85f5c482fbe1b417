/*
 * Checks four passes over a graph: repair of its link strings, removal of nearly coincident links,
 * building of the corner rows, and pairing of corners with their neighbours across the links. The
 * tests fill an EngineDoc with points and links, run a pass on its doc and read the tables back.
 * Order matters for the last two: A_2_AnglesMinMaxArray writes the rows and columns 1 to 4, then
 * A_3_AnglesAdjacentsArray_testDelta fills columns 5 and 6 from those rows and the two
 * DeltaCroisement settings. A corner is held both as text cells and as a typed row, so both forms
 * are compared.
 */
#include "engine/GraphStage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// ---- Repair ----------------------------------------------------------------------

TEST(Repair, LengthsThenTheLowerNumberedEndWins) {
    // Lengths are put right before the two ends are compared. In "013", "1", "20" the short
    // strings first become "100" and "200"; point 1 then gives code 3 for its link to point 3, so
    // the third string ends as "300". The pair "0r" and "R0" stays as it is because codes
    // differing only in letter case count as equal.
    const struct {
        const char* name;
        // Character q of string p is the code of the link between points p and q, '0' meaning no
        // link. The valid length is therefore the number of points.
        Strings before, after;
    } cases[] = {
        {"padding", {"01", "10", ""}, {"010", "100", "000"}},
        {"padded then made to agree", {"013", "1", "20"}, {"013", "100", "300"}},
        {"cut and padded", {"0110", "1"}, {"01", "10"}},
        {"own position kept", {"11", "3"}, {"11", "10"}},
        {"letter case agrees", {"0r", "R0"}, {"0r", "R0"}},
        {"right lengths, ends agree", {"012", "100", "200"}, {"012", "100", "200"}},
        // The lower end's record decides even when every length is right.
        {"link only at the lower end", {"011", "100", "000"}, {"011", "100", "100"}},
        {"link only at the higher end", {"000", "000", "100"}, {"000", "000", "000"}},
        {"codes differ", {"04", "20"}, {"04", "40"}},
        {"empty table", {}, {}},
    };
    for (const auto& c : cases) {
        EngineDoc e;
        // One point per string: the repair cuts or pads to the point count, so this loop sets the
        // target length.
        for (size_t i = 0; i < c.before.size(); ++i) e.Points({{double(i), 0}});
        e.SetStrings(c.before);
        VerificationGraphe(e.doc);
        EXPECT_EQ(e.Strings(), c.after) << c.name;
        // Repairing the strings must not cause a redraw, even when records were changed.
        EXPECT_EQ(e.redraws, 0) << c.name;
    }
}

// ---- Removal of impossible links ---------------------------------------------------

struct Removal {
    const char* name;
    std::vector<std::pair<double, double>> points;
    std::vector<std::tuple<int, int, char>> links;
    // Pairs are written with the lower point number first, as LinksOf returns them.
    std::vector<std::pair<int, int>> remaining;
};

// Lists each link once. Every link is recorded at both of its ends, so only the end with the lower
// number reports it.
std::vector<std::pair<int, int>> LinksOf(const EngineDoc& e) {
    std::vector<std::pair<int, int>> out;
    const GraphTable& t = e.doc.ListBoxPointsGraphe;
    for (int p = 1; p <= t.ListCount(); ++p)
        for (int q : t.Links(p))
            if (q > p) out.emplace_back(p, q);
    return out;
}

TEST(ImpossibleLinks, TheLongerOfTwoNearlyCoincidentLinksGoes) {
    // Two links are compared by their directions from the point they share. In the first case they
    // are about 0.57 degrees apart, and the one of length 100 goes while the one of length 50
    // stays. The equal lengths case is about 0.89 degrees apart and still loses a link, whereas
    // 1.2 degrees keeps both, so the limit lies between these. In the case with three links, 1-4
    // (length 150) would lose to 1-2 (length 100) if 1-2 were still compared after its removal.
    const Removal cases[] = {
        {"shorter kept", {{0, 0}, {100, 0}, {50, 0.5}}, {{1, 2, '1'}, {1, 3, '1'}}, {{1, 3}}},
        {"equal lengths: the higher neighbour goes", {{0, 0}, {64, 65}, {65, 64}}, {{1, 2, '1'}, {1, 3, '1'}}, {{1, 2}}},
        {"numbered the other way", {{0, 0}, {65, 64}, {64, 65}}, {{1, 2, '1'}, {1, 3, '1'}}, {{1, 2}}},
        // 0.57 degrees apart on either side of the direction 0.
        {"across the direction 0", {{100, 100}, {0, 99.5}, {0, 100.5}}, {{1, 2, '1'}, {1, 3, '3'}}, {{1, 2}}},
        // 1-2 overlaps both others, which are 1.26 degrees apart: both stay.
        {"an erased link is compared no more", {{0, 0}, {100, 0}, {50, 0.6}, {150, -1.5}},
         {{1, 2, '1'}, {1, 3, '1'}, {1, 4, '1'}}, {{1, 3}, {1, 4}}},
        {"compared only at the shared point", {{0, 0}, {100, 0}, {200, 0.5}}, {{1, 2, '1'}, {3, 2, '1'}},
         {{1, 2}, {2, 3}}},
        {"1.2 degrees apart", {{0, 0}, {100, 0}, {100, 2.1}}, {{1, 2, '1'}, {1, 3, '2'}}, {{1, 2}, {1, 3}}},
    };
    for (const auto& c : cases) {
        EngineDoc e;
        e.Points(c.points);
        e.Links(c.links);
        A_1_NettoyageLiaisonsImpossibles(e.doc);
        EXPECT_EQ(LinksOf(e), c.remaining) << c.name;
        const GraphTable& t = e.doc.ListBoxPointsGraphe;
        // An erased link must vanish from both end points' records; a code left at one end would
        // break this symmetry.
        for (int p = 1; p <= t.ListCount(); ++p)
            for (int q = 1; q <= t.ListCount(); ++q) EXPECT_EQ(t.LinkCode(p, q), t.LinkCode(q, p)) << c.name;
    }
}

TEST(ImpossibleLinks, LeavesTheToolsAsTheyWereAndRedrawsOnce) {
    const struct {
        std::vector<int> pressed;
    } cases[] = {{{2}}, {{6}}, {{5, 7}}, {{}}, {{0}}};
    for (const auto& c : cases) {
        for (bool fast : {true, false}) {
            EngineDoc e;
            // Three pairs of close links leave point 1, along x, along y and along negative x.
            // Each pair loses its link of length 100, so three removals happen in one call.
            e.Points({{0, 0}, {100, 0}, {50, 0.5}, {0, 100}, {0.5, 50}, {-100, 0}, {-50, 0.2}});
            e.Links({{1, 2, '1'}, {1, 3, '1'}, {1, 4, '1'}, {1, 5, '1'}, {1, 6, '1'}, {1, 7, '1'}});
            // All buttons are released first, so that the pressed ones are exactly those of the
            // case: one, two, none, or index 0.
            for (auto& b : e.doc.CanvasLiaison) b.EtatBouton = false;
            for (int b : c.pressed) e.doc.CanvasLiaison[b].EtatBouton = true;
            // With this setting on, the pass still raises the refresh flag but draws nothing
            // itself.
            e.doc.ListeParametresAffichageWindow[16] = fast;
            // Cleared beforehand, so that finding it true afterwards proves that the pass set it.
            e.doc.ModeRefreshNouveauGraphe = false;
            A_1_NettoyageLiaisonsImpossibles(e.doc);
            EXPECT_EQ(LinksOf(e), (std::vector<std::pair<int, int>>{{1, 3}, {1, 5}, {1, 7}}));
            for (int i = 0; i < 16; ++i) {
                bool pressed = std::find(c.pressed.begin(), c.pressed.end(), i) != c.pressed.end();
                EXPECT_EQ(e.doc.CanvasLiaison[i].EtatBouton, pressed) << "button " << i;
            }
            EXPECT_TRUE(e.doc.ModeRefreshNouveauGraphe);
            EXPECT_EQ(e.redraws, fast ? 0 : 1) << "three links erased, one redraw after the pass";
        }
    }
    // Links at a right angle give the pass nothing to erase, so it must neither redraw nor raise
    // the refresh flag, even with the setting that allows drawing.
    EngineDoc calm;
    calm.Points({{0, 0}, {100, 0}, {0, 100}});
    calm.Links({{1, 2, '1'}, {1, 3, '1'}});
    calm.doc.ListeParametresAffichageWindow[16] = false;
    calm.doc.ModeRefreshNouveauGraphe = false;
    A_1_NettoyageLiaisonsImpossibles(calm.doc);
    EXPECT_EQ(calm.redraws, 0);
    EXPECT_FALSE(calm.doc.ModeRefreshNouveauGraphe);
}

// ---- Corner table ----------------------------------------------------------------------

struct CornerRow {
    // The corner's own point comes first, then the point it is reached from, while the table text
    // puts them the other way round. {1, 2, '1', 4, '3', 90} is the corner at 1 arriving from 2 by
    // code 1 and leaving towards 4 by code 3, written "2*1*NE*1" and "1*4*NO*3".
    int i, j;
    char c;
    int k;
    char c2;
    double angle;
};

// Compares the whole table, text and typed rows, with the expected corners in order. It suits a
// table fresh from A_2_AnglesMinMaxArray, since columns 5 to 9 must still be empty.
void ExpectCorners(const EngineDoc& e, const std::vector<CornerRow>& rows, const char* name) {
    const CornerTable& t = e.Corners();
    // A wrong count ends the helper here, before the loop reads rows that may not exist.
    ASSERT_EQ(t.Count(), static_cast<int>(rows.size())) << name;
    ASSERT_EQ(t.Ubound2(), 9) << name;
    for (size_t r = 0; r < rows.size(); ++r) {
        const CornerRow& x = rows[r];
        const int row = static_cast<int>(r) + 1;
        EXPECT_EQ(t.Cell(row, 1), fw::Str(x.j) + "*" + fw::Str(x.i) + "*NE*" + x.c) << name << " row " << row;
        EXPECT_EQ(t.Cell(row, 2), std::string(1, x.c)) << name << " row " << row;
        EXPECT_EQ(t.Cell(row, 3), fw::Str(x.i) + "*" + fw::Str(x.k) + "*NO*" + x.c2) << name << " row " << row;
        EXPECT_NEAR(fw::Val(t.Cell(row, 4)), x.angle, 1e-9) << name << " row " << row;
        for (int col = 5; col <= 9; ++col) EXPECT_EQ(t.Cell(row, col), "") << name << " row " << row;
        const Corner& typed = t.Row(row);
        EXPECT_EQ(std::make_tuple(typed.arriving, typed.corner, typed.leaving, typed.code, typed.leavingCode),
                  std::make_tuple(x.j, x.i, x.k, x.c, x.c2))
            << name << " row " << row;
        // The text must be exactly the written form of the typed angle, though the angle itself is
        // allowed a small tolerance above.
        EXPECT_EQ(fw::Str(typed.angle), t.Cell(row, 4));
    }
    EXPECT_EQ(t.Cell(0, 1), "");
}

// Each of the five links gives two rows, one per end, sorted by corner point and then by arriving
// point. The leaving link is the next one met when turning from the x axis towards the y axis. At
// point 2 the links to 5, 3 and 1 lie at 0, 90 and 180 degrees, so arriving from 1 the next is 5
// after a turn of 180. Point 5 has a single link, so its corner returns the way it came with 360.
TEST(CornerTable, SquareWithATail) {
    EngineDoc e;
    e.Points({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}});
    e.Links({{1, 2, '1'}, {2, 3, '2'}, {3, 4, '1'}, {4, 1, '3'}, {2, 5, '4'}});
    A_2_AnglesMinMaxArray(e.doc);
    ExpectCorners(e,
                  {{1, 2, '1', 4, '3', 90},
                   {1, 4, '3', 2, '1', 270},
                   {2, 1, '1', 5, '4', 180},
                   {2, 3, '2', 1, '1', 90},
                   {2, 5, '4', 3, '2', 90},
                   {3, 2, '2', 4, '1', 270},
                   {3, 4, '1', 2, '2', 90},
                   {4, 1, '3', 3, '1', 90},
                   {4, 3, '1', 1, '3', 270},
                   {5, 2, '4', 2, '4', 360}},
                  "square with a tail");
    EXPECT_EQ(e.Corners().Cell(1, 4), "90");
    EXPECT_EQ(e.Corners().Cell(10, 4), "360");
    EXPECT_EQ(e.Corners().Cell(1, 1), "2*1*NE*1");
    EXPECT_EQ(e.Corners().Cell(1, 3), "1*4*NO*3");
}

TEST(CornerTable, SmallCases) {
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> points;
        std::vector<std::tuple<int, int, char>> links;
        std::vector<CornerRow> rows;
    } cases[] = {
        {"no point", {}, {}, {}},
        {"an isolated point is named nowhere", {{0, 0}, {10, 0}, {50, 50}}, {{1, 2, '3'}},
         {{1, 2, '3', 2, '3', 360}, {2, 1, '3', 1, '3', 360}}},
        {"two opposite links", {{0, 0}, {-100, 0}, {100, 0}}, {{1, 2, 'T'}, {1, 3, 'W'}},
         {{1, 2, 'T', 3, 'W', 180}, {1, 3, 'W', 2, 'T', 180}, {2, 1, 'T', 1, 'T', 360}, {3, 1, 'W', 1, 'W', 360}}},
        {"two links in one direction are dead ends", {{0, 0}, {100, 0}, {50, 0}}, {{1, 2, '1'}, {1, 3, '2'}},
         {{1, 2, '1', 2, '1', 360},
          {1, 3, '2', 3, '2', 360},
          {2, 1, '1', 1, '1', 360},
          {3, 1, '2', 1, '2', 360}}},
        {"equal turns: the lower number leaves", {{0, 0}, {100, 0}, {0, 100}, {0, 50}},
         {{1, 2, '1'}, {1, 4, '1'}, {1, 3, '1'}},
         {{1, 2, '1', 3, '1', 90},
          {1, 3, '1', 2, '1', 270},
          {1, 4, '1', 2, '1', 270},
          {2, 1, '1', 1, '1', 360},
          {3, 1, '1', 1, '1', 360},
          {4, 1, '1', 1, '1', 360}}},
    };
    for (const auto& c : cases) {
        EngineDoc e;
        e.Points(c.points);
        e.Links(c.links);
        A_2_AnglesMinMaxArray(e.doc);
        ExpectCorners(e, c.rows, c.name);
    }
}

TEST(CornerTable, NumbersOfSeveralDigitsAreWrittenWhole) {
    EngineDoc e;
    for (int i = 0; i < 12; ++i) e.Points({{i * 40.0, 0}});
    e.Links({{3, 12, 'S'}});
    A_2_AnglesMinMaxArray(e.doc);
    ASSERT_EQ(e.Corners().Count(), 2);
    EXPECT_EQ(e.Corners().Cell(1, 1), "12*3*NE*S");
    EXPECT_EQ(e.Corners().Cell(2, 3), "12*3*NO*S");
}

// ---- Crossing neighbours -------------------------------------------------------------------

TEST(CrossingNeighbours, OneLinkByCodeAndSettings) {
    const struct {
        char code;
        double delta, deltaP;
        const char *row1col5, *row1col6, *row2col5, *row2col6;
    } cases[] = {
        {'1', 0, 0, "360*2*1*NO*1", "360*1*2*NE*1", "360*1*2*NO*1", "360*2*1*NE*1"},
        {'R', 0, 5, "360*2*1*NO*R", "360*1*2*NE*R", "360*1*2*NO*R", "360*2*1*NE*R"},
        {'s', 0, 0, "360*2*1*NO*s", "360*1*2*NE*s", "360*1*2*NO*s", "360*2*1*NE*s"},
        {'1', 0.5, 0, "", "", "", ""},
        {'3', 0, 0, "", "", "", ""},
        {'T', 0, 0, "", "", "", ""},
        {'U', 1, 1, "", "", "", ""},
        {'4', 0, 0, "360*1*2*NE*4", "360*2*1*NO*4", "360*2*1*NE*4", "360*1*2*NO*4"},
        {'V', 2, 2, "360*1*2*NE*V", "360*2*1*NO*V", "360*2*1*NE*V", "360*1*2*NO*V"},
        {'2', 0, 0, "360*2*1*NO*2", "360*1*2*NE*2", "360*1*2*NO*2", "360*2*1*NE*2"},
        {'2', 3, 0, "360*2*1*NO*2", "360*1*2*NE*2", "360*1*2*NO*2", "360*2*1*NE*2"},
        {'2', 0, -1, "360*1*2*NE*2", "360*2*1*NO*2", "360*2*1*NE*2", "360*1*2*NO*2"},
        {'X', 0, 0, "", "", "", ""},
    };
    for (const auto& c : cases) {
        EngineDoc e;
        e.Points({{0, 0}, {100, 0}});
        e.Links({{1, 2, c.code}});
        e.doc.DeltaCroisement = c.delta;
        e.doc.DeltaCroisementP = c.deltaP;
        A_2_AnglesMinMaxArray(e.doc);
        A_3_AnglesAdjacentsArray_testDelta(e.doc);
        const CornerTable& t = e.Corners();
        std::string label = std::string(1, c.code) + " " + fw::Str(c.delta) + " " + fw::Str(c.deltaP);
        EXPECT_EQ(t.Cell(1, 5), c.row1col5) << label;
        EXPECT_EQ(t.Cell(1, 6), c.row1col6) << label;
        EXPECT_EQ(t.Cell(2, 5), c.row2col5) << label;
        EXPECT_EQ(t.Cell(2, 6), c.row2col6) << label;
        // The typed twin names the same rows.
        EXPECT_EQ(t.Row(1).acrossArriving != 0, *c.row1col5 != 0) << label;
        // Rows count from 1, so 0 in the typed row stands for no neighbour, matching an empty
        // cell.
        EXPECT_EQ(t.Row(2).acrossLeaving != 0, *c.row2col6 != 0) << label;
    }
}

// The corner at 1 sees two different rows at point 2: row 2, which arrives from 1, across its
// arriving side, and row 3, which leaves towards 1, across its leaving side. Column 5 takes the
// first one's column 3 and column 6 the second one's column 1, each after that row's angle.
TEST(CrossingNeighbours, PathOfTwoCrossings) {
    EngineDoc e;
    e.Points({{0, 0}, {100, 0}, {200, 30}});
    e.Links({{1, 2, '1'}, {2, 3, '1'}});
    A_2_AnglesMinMaxArray(e.doc);
    A_3_AnglesAdjacentsArray_testDelta(e.doc);
    const CornerTable& t = e.Corners();
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(t.Cell(2, 5), "360*1*2*NO*1");
    EXPECT_EQ(t.Cell(2, 6).substr(t.Cell(2, 6).find('*')), "*2*3*NE*1");
    EXPECT_EQ(t.Cell(1, 5), t.Cell(2, 4) + "*2*3*NO*1");
    EXPECT_EQ(t.Cell(1, 6), t.Cell(3, 4) + "*3*2*NE*1");
    EXPECT_EQ(t.Row(1).acrossArriving, 2);
    EXPECT_EQ(t.Row(1).acrossLeaving, 3);
}

TEST(CrossingNeighbours, EachSideFollowsItsOwnCode) {
    // At point 2 the corner arriving from 1 (code "1") leaves towards 3 (code "4").
    EngineDoc e;
    e.Points({{0, 0}, {100, 0}, {100, 100}});
    e.Links({{1, 2, '1'}, {2, 3, '4'}});
    A_2_AnglesMinMaxArray(e.doc);
    A_3_AnglesAdjacentsArray_testDelta(e.doc);
    const CornerTable& t = e.Corners();
    int row = 0;
    // The row is looked up by its points, so the checks do not rest on the table's order.
    for (int r = 1; r <= t.Count(); ++r)
        if (t.Row(r).corner == 2 && t.Row(r).arriving == 1) row = r;
    ASSERT_NE(row, 0);
    ASSERT_EQ(t.Row(row).leaving, 3);
    EXPECT_EQ(t.Cell(row, 5), "360*1*2*NO*1");  // crossing: the corner at 1 arriving from 2
    // Longitudinal: the corner at 3 arriving from 2, named by its column 3.
    const int across = t.Row(row).acrossLeaving;
    EXPECT_EQ(t.Row(across).corner, 3);
    EXPECT_EQ(t.Row(across).arriving, 2);
    EXPECT_EQ(t.Cell(row, 6), t.Cell(across, 4) + "*" + t.Cell(across, 3));
}

// The second call works on the same rows without rebuilding them, so it must clear both the text
// cells and the typed row numbers left by the first.
TEST(CrossingNeighbours, ASettingChangeLeavesNoStaleNeighbour) {
    EngineDoc e;
    e.Points({{0, 0}, {100, 0}});
    e.Links({{1, 2, '1'}});
    A_2_AnglesMinMaxArray(e.doc);
    A_3_AnglesAdjacentsArray_testDelta(e.doc);
    ASSERT_EQ(e.Corners().Cell(1, 5), "360*2*1*NO*1");
    e.doc.DeltaCroisement = 0.3;  // the dead ends now pair as transverse walls: with nothing
    A_3_AnglesAdjacentsArray_testDelta(e.doc);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(e.Corners().Cell(r, 5), "");
        EXPECT_EQ(e.Corners().Cell(r, 6), "");
        EXPECT_EQ(e.Corners().Row(r).acrossArriving, 0);
        EXPECT_EQ(e.Corners().Row(r).acrossLeaving, 0);
    }
}

// The neighbours serve from one call to the next only while the rows and
// both settings stay: after each change they are those of a table
// computed anew.
TEST(CrossingNeighbours, FollowEverySettingAndRowChange) {
    auto neighbours = [](const CornerTable& t) {
        std::vector<std::string> cells;
        for (int r = 1; r <= t.Count(); ++r) {
            cells.push_back(t.Cell(r, 5));
            cells.push_back(t.Cell(r, 6));
        }
        return cells;
    };
    auto graph = [](EngineDoc& e, char diagonal) {
        e.Points({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        e.Links({{1, 2, '1'}, {2, 3, '2'}, {3, 4, '3'}, {4, 1, '4'}, {1, 3, diagonal}});
    };
    // Builds the expected neighbours in a new document, so nothing kept from an earlier step can
    // reach them.
    auto fresh = [&](char diagonal, double delta, double deltaP) {
        EngineDoc e;
        graph(e, diagonal);
        e.doc.DeltaCroisement = delta;
        e.doc.DeltaCroisementP = deltaP;
        A_2_AnglesMinMaxArray(e.doc);
        A_3_AnglesAdjacentsArray_testDelta(e.doc);
        return neighbours(e.Corners());
    };
    struct Step {
        char diagonal;
        double delta, deltaP;
        bool rebuild;  // the graph's corners made again first
    };
    // The steps repeat a state, change one setting at a time, then change the rows. The last step
    // keeps both settings and replaces only the diagonal's code, so neighbours kept on the
    // strength of unchanged settings would be caught.
    const Step steps[] = {{'1', 0, 0, false},   {'1', 0, 0, false},   {'1', 0.3, 0, false}, {'1', 0.3, 0.2, false},
                          {'1', 0, 0.2, false}, {'1', 0, 0, false},   {'2', 0, 0, true},    {'2', 0, 0, false},
                          {'2', 0.3, 0.2, true}, {'1', 0.3, 0.2, true}};
    EngineDoc e;
    graph(e, '1');
    A_2_AnglesMinMaxArray(e.doc);
    for (const Step& step : steps) {
        if (step.rebuild) {
            // Linking 1 and 3 again changes only the code: the number of rows and the angles stay,
            // so these alone cannot reveal that the table is new.
            e.Links({{1, 3, step.diagonal}});
            A_2_AnglesMinMaxArray(e.doc);
        }
        e.doc.DeltaCroisement = step.delta;
        e.doc.DeltaCroisementP = step.deltaP;
        A_3_AnglesAdjacentsArray_testDelta(e.doc);
        EXPECT_EQ(neighbours(e.Corners()), fresh(step.diagonal, step.delta, step.deltaP))
            << step.diagonal << " " << step.delta << " " << step.deltaP;
    }
}

}  // namespace

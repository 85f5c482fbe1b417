// Moving a point with its tangents; creating and cancelling tangents.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CurveFixtures.h"

using namespace curvetest;

namespace {

// A displacement is relative to where the point lay before the move, so a row stays valid whatever
// coordinates its setup put there.
struct Shift {
    int index;
    double dx, dy;
};

// One call of MovePoint and its full outcome. A point named neither by `i` with `lands`, nor in
// `shifts`, nor in `shown` must keep its place and visibility, so an empty row asserts that
// nothing happened.
struct MoveCase {
    const char* label;
    bool closed;
    std::function<void(BezierCurve&)> setup;  // may be empty
    int i, x, y;
    // When false, point i is expected to stay where it was, which is also how rejected indices are
    // described.
    bool lands;                 // point i ends exactly on (x, y)
    std::vector<Shift> shifts;  // the other points that move, and by how much
    std::vector<int> shown;     // points that become shown
};

// Builds a fresh curve per row, turns the row into a map of expected exceptions, makes the move
// and compares the whole list against the earlier snapshot. Rows therefore can't influence each
// other, and a point moved by mistake fails even if no row mentions it.
void RunMoveCases(const std::vector<MoveCase>& cases) {
    for (const MoveCase& k : cases) {
        BezierCurve c = Chain(4, k.closed);  // 13 points
        if (k.setup) k.setup(c);
        const auto before = Snapshot(c);
        std::map<int, PointState> changes;
        // Visibility is carried over from the snapshot unless the row lists the point as shown.
        // This indexes `before` directly, so it may be called with existing indices only.
        auto visibleAfter = [&](int j) {
            return std::find(k.shown.begin(), k.shown.end(), j) != k.shown.end() ? 1 : before[j].visible;
        };
        // The rows with index -1 or 14 have `lands` false, which keeps them from reading outside
        // the snapshot here.
        if (k.lands) changes[k.i] = {double(k.x), double(k.y), visibleAfter(k.i)};
        for (const Shift& s : k.shifts)
            changes[s.index] = {before[s.index].x + s.dx, before[s.index].y + s.dy, visibleAfter(s.index)};
        // Points that become visible without moving. The count check keeps an entry made above
        // from being overwritten with the old coordinates.
        for (int j : k.shown)
            if (!changes.count(j)) changes[j] = {before[j].x, before[j].y, 1};
        // Dragging must leave the selected point and the current index as they were, also when the
        // index is refused.
        const int selection = c.PointSelectionne, count = c.currentIndex;
        c.MovePoint(k.i, k.x, k.y);
        ExpectOnlyChanged(before, c, changes, k.label);
        EXPECT_EQ(c.PointSelectionne, selection) << k.label;
        EXPECT_EQ(c.currentIndex, count) << k.label;
    }
}

// Gives a setup step that overrides the tangent mode of one anchor. The capture is by value
// because the lambda runs after this function has returned.
auto Mode(int anchor, int mode) {
    return [=](BezierCurve& c) { c.points[anchor].TypeTangentes = mode; };
}

// Chain(4): anchor k (1, 4, 7, 10, 13) at (100 + 100k', 200 + 10k'); its
// incoming tangent point at (-20, -7) from it, its outgoing one at (+20, +7).
TEST(BezierMovePoint, OpenCurve) {
    // Linked tangents mirror the displacement, not the position: point 5 goes from (220, 217) to
    // (223, 215), which is (+3, -2), so point 3 moves by (-3, +2). An anchor hands its own
    // displacement on unchanged: point 7 from (300, 220) to (305, 230) moves points 6 and 8 by (5,
    // 10).
    RunMoveCases({
        {"first anchor carries point 2", false, {}, 1, 110, 195, true, {{2, 10, -5}}, {}},
        {"inner anchor carries both tangents", false, {}, 7, 305, 230, true, {{6, 5, 10}, {8, 5, 10}}, {}},
        {"last anchor carries point 12", false, {}, 13, 490, 250, true, {{12, -10, 10}}, {}},
        {"anchor with no tangents still carries them", false, Mode(7, 0), 7, 301, 219, true,
         {{6, 1, -1}, {8, 1, -1}}, {}},
        {"outgoing tangent, linked", false, {}, 5, 223, 215, true, {{3, -3, 2}}, {}},
        {"outgoing tangent, independent", false, Mode(4, 2), 5, 223, 215, true, {}, {}},
        {"outgoing tangent, no tangents", false, Mode(4, 0), 5, 223, 215, false, {}, {}},
        {"outgoing tangent, unknown mode", false, Mode(4, 7), 5, 223, 215, false, {}, {}},
        {"incoming tangent, linked", false, {}, 6, 283, 211, true, {{8, -3, 2}}, {}},
        {"incoming tangent, independent", false, Mode(7, 2), 6, 283, 211, true, {}, {}},
        {"incoming tangent, no tangents", false, Mode(7, 0), 6, 283, 211, false, {}, {}},
        {"point 2 follows whatever point 1 says", false, {}, 2, 125, 210, true, {}, {}},
        {"point 2 with no tangents at point 1", false, Mode(1, 0), 2, 125, 210, true, {}, {}},
        {"point 12 follows alone", false, {}, 12, 470, 230, true, {}, {}},
        {"index -1", false, {}, -1, 0, 0, false, {}, {}},
        {"index 0", false, {}, 0, 0, 0, false, {}, {}},
        {"index past the end", false, {}, 14, 0, 0, false, {}, {}},
    });
}

// At the joint, points 12 and 2 act as the two tangents of one anchor, and the mode is read from
// point 1. The ends are not symmetric: dragging point 1 takes 13, 12 and 2 along, while dragging
// point 13 takes just 12 and leaves point 1 behind.
TEST(BezierMovePoint, ClosedCurveOfThirteenPoints) {
    // Point 13 lies on point 1 at (100, 200); point 12 at (80, 193), point 2 at (120, 207).
    RunMoveCases({
        {"point 2 mirrors point 12", true, {}, 2, 123, 205, true, {{12, -3, 2}}, {12}},
        {"point 12 mirrors point 2", true, {}, 12, 83, 191, true, {{2, -3, 2}}, {2}},
        {"point 1 carries the joint", true, {}, 1, 105, 205, true, {{2, 5, 5}, {13, 5, 5}, {12, 5, 5}}, {13, 12}},
        {"point 13 opens the joint", true, {}, 13, 105, 205, true, {{12, 5, 5}}, {}},
        {"joint independent", true, Mode(1, 2), 2, 123, 205, true, {}, {}},
        {"joint without tangents", true, Mode(1, 0), 12, 83, 191, true, {}, {}},
        {"point 12 reads point 1's mode, not 13's", true, Mode(13, 0), 12, 83, 191, true, {{2, -3, 2}}, {2}},
        {"inner tangent as on an open curve", true, {}, 8, 330, 230, true, {{6, -10, -3}}, {}},
    });
}

TEST(BezierMovePoint, DisplacementIsMadeWholeButTheDraggedPointLandsExactly) {
    // Overwrites consecutive points from index 3 on, so three entries set anchor 4 and its two
    // tangents; the rest of the chain stays.
    auto place = [](std::vector<XY> at) {
        return [=](BezierCurve& c) {
            for (int j = 0; j < int(at.size()); ++j) c.points[3 + j].set(at[j].x, at[j].y);
        };
    };
    // The inner lambda copies `place`, the points and the mode, so the stored setup doesn't depend
    // on the outer lambda's arguments.
    auto placeMode = [&](std::vector<XY> at, int mode) {
        return [=](BezierCurve& c) {
            place(at)(c);
            c.points[4].TypeTangentes = mode;
        };
    };
    // Anchor 4 goes from (10.5, 20.25) to (15, 25). The tangents receive (4, 4) instead of (4.5,
    // 4.75), which rules out rounding to nearest.
    const std::vector<XY> fractional = {{5, 20}, {10.5, 20.25}, {16, 20}};
    // Going from 10.7 to 10 is -0.7, which must become 0. Rounding down would give -1 and drag the
    // tangents along, so this pins truncation toward zero.
    const std::vector<XY> nearZero = {{10, 0}, {10.7, 0}, {11, 0}};
    const std::vector<XY> square = {{0, 0}, {10, 10}, {20, 20}};
    RunMoveCases({
        {"dx 4.5 and dy 4.75 give 4 and 4", false, place(fractional), 4, 15, 25, true, {{3, 4, 4}, {5, 4, 4}}, {}},
        {"-0.7 made whole is 0", false, place(nearZero), 4, 10, 0, true, {}, {}},
        {"mirror may go negative", false, placeMode(square, 1), 5, 25, 20, true, {{3, -5, 0}}, {}},
        {"independent", false, placeMode(square, 2), 5, 25, 20, true, {}, {}},
        {"none", false, placeMode(square, 0), 5, 25, 20, false, {}, {}},
    });
}

// Covers lists that end in the middle of a segment, where a neighbour such as i + 1 or i - 2 may
// not exist, with the closed flag both off and on.
TEST(BezierMovePoint, ShortCurvesStayInsideTheList) {
    for (int n = 1; n <= 6; ++n) {
        for (bool closed : {false, true}) {
            std::vector<XY> pts;
            for (int k = 0; k < n; ++k) pts.push_back({10.0 * k, 5});
            // Runs from one below the first usable index to one past the last, so both refused
            // neighbours are tried for each length.
            for (int i = 0; i <= n + 1; ++i) {
                BezierCurve c = MakeCurve(pts, closed);
                c.MovePoint(i, 50, 50);
                EXPECT_EQ(c.UBound(), n);
                // Anchors must land on the target at each length; for tangent points just the
                // unchanged list size is checked.
                if (i >= 1 && i <= n && i % 3 == 1) {
                    EXPECT_EQ(c.points[i].x, 50) << n << " " << i;
                }
            }
        }
    }
}

// ---- Cancelling and creating tangents ----------------------------------------------

TEST(BezierTangents, CancelThenCreateAtAnInnerAnchorPoint) {
    // The tangents lie at unequal offsets from anchor 4, (-10, -5) and (10, 20), so collapsing
    // them is visible in both coordinates.
    BezierCurve c = MakeCurve({{0, 0}, {10, 10}, {90, 95}, {100, 100}, {110, 120}, {150, 150}, {200, 200}});
    c.AnnulerTangentes(4);
    EXPECT_EQ(c.points[4].TypeTangentes, 0);
    for (int t : {3, 5}) {
        EXPECT_EQ(c.points[t].x, 100);
        EXPECT_EQ(c.points[t].y, 100);
        EXPECT_EQ(c.points[t].PointVisible, 0);
    }
    // The displacement is the first pair minus the second: (130 - 100, 90 - 100) = (30, -10). From
    // the collapsed position, point 5 goes to (130, 90) and point 3 to (70, 110).
    c.CreerTangentes(4, 130, 90, 100, 100);
    EXPECT_EQ(c.points[4].TypeTangentes, 1);
    EXPECT_EQ(c.points[5].x, 130);
    EXPECT_EQ(c.points[5].y, 90);
    EXPECT_EQ(c.points[3].x, 70);
    EXPECT_EQ(c.points[3].y, 110);
    EXPECT_EQ(c.points[3].PointVisible, 1);
    EXPECT_EQ(c.points[5].PointVisible, 1);
    EXPECT_EQ(c.points[4].x, 100);

    c.CreerTangentes(4, 130, 90, 100, 100);  // from where they lie: the offset doubles
    EXPECT_EQ(c.points[5].x, 160);
    EXPECT_EQ(c.points[3].y, 120);

    BezierCurve z = Chain(2);
    // The chain starts with mode 1, so it is cleared first; otherwise the final check would pass
    // without the call doing anything.
    z.points[4].TypeTangentes = 0;
    const auto before = Snapshot(z);
    // Equal pairs give no displacement, yet both tangents must still be shown and the anchor
    // linked.
    z.CreerTangentes(4, 7, 7, 7, 7);
    ExpectOnlyChanged(before, z, {{3, {before[3].x, before[3].y, 1}}, {5, {before[5].x, before[5].y, 1}}},
                      "zero displacement");
    EXPECT_EQ(z.points[4].TypeTangentes, 1);
}

struct TangentCase {
    const char* label;
    bool closed;
    int i;
    std::vector<int> collapsed;          // AnnulerTangentes: put on the anchor point and hidden
    std::map<int, int> marks;            // anchor point -> TypeTangentes afterwards (others unchanged)
};

TEST(BezierTangents, CancelTouchesTheAnchorPointsOwnTangentPoints) {
    const TangentCase cases[] = {
        {"open first", false, 1, {2}, {{1, 0}}},
        {"open last", false, 13, {12}, {{13, 0}}},
        {"inner", false, 7, {6, 8}, {{7, 0}}},
        {"closed first takes the joint", true, 1, {2, 12}, {{1, 0}}},
        {"closed last takes only its own", true, 13, {12}, {{13, 0}}},
        {"tangent index", false, 2, {}, {}},
        {"tangent index 3", false, 3, {}, {}},
        {"tangent index 5", false, 5, {}, {}},
        {"index 0", false, 0, {}, {}},
        {"past the end", false, 14, {}, {}},
    };
    for (const TangentCase& k : cases) {
        BezierCurve c = Chain(4, k.closed);
        // Tangent points start hidden, so they are shown first to make the hiding observable.
        for (int j = 2; j <= 12; ++j) c.points[j].PointVisible = 1;
        const auto before = Snapshot(c);
        c.AnnulerTangentes(k.i);
        std::map<int, PointState> changes;
        // In the closed case for point 1, point 12 also collapses onto point 1, which shares its
        // position with point 13.
        for (int t : k.collapsed) changes[t] = {before[k.i].x, before[k.i].y, 0};
        ExpectOnlyChanged(before, c, changes, k.label);
        for (int a = 1; a <= 13; a += 3) {
            const int want = k.marks.count(a) ? k.marks.at(a) : 1;
            EXPECT_EQ(c.points[a].TypeTangentes, want) << k.label << ", anchor " << a;
        }
    }
    // A lone anchor has no tangent point to collapse; its mode is still cleared and it stays
    // visible.
    BezierCurve single = MakeCurve({{4, 4}});
    single.AnnulerTangentes(1);
    EXPECT_EQ(single.UBound(), 1);
    EXPECT_EQ(single.points[1].TypeTangentes, 0);
    EXPECT_EQ(single.points[1].PointVisible, 1);
}

// The outgoing tangent moves along the displacement and the incoming one against it, except at the
// last anchor, where point 12 takes the along role. On a closed curve either end also pushes the
// tangent across the joint and marks both ends, unlike cancelling at point 13.
TEST(BezierTangents, CreatePushesAlongAndAgainstTheDisplacement) {
    struct Case {
        const char* label;
        bool closed;
        int i;
        std::vector<int> along, against, marked;
    };
    const Case cases[] = {
        {"open first", false, 1, {2}, {}, {1}},
        {"open last", false, 13, {12}, {}, {13}},
        {"inner", false, 10, {11}, {9}, {10}},
        {"closed first", true, 1, {2}, {12}, {1, 13}},
        {"closed last", true, 13, {12}, {2}, {1, 13}},
        {"tangent index", false, 5, {}, {}, {}},
        {"index 0", false, 0, {}, {}, {}},
        {"past the end", false, 14, {}, {}, {}},
    };
    for (const Case& k : cases) {
        BezierCurve c = Chain(4, k.closed);
        // Starting from mode 0 everywhere means a 1 found afterwards was set by the call.
        for (int a = 1; a <= 13; a += 3) c.points[a].TypeTangentes = 0;
        const auto before = Snapshot(c);
        c.CreerTangentes(k.i, 13, 4, 10, 6);  // d = (3, -2)
        std::map<int, PointState> changes;
        // For anchor 10, point 11 goes from (420, 237) to (423, 235) and point 9 from (380, 223)
        // to (377, 225).
        for (int t : k.along) changes[t] = {before[t].x + 3, before[t].y - 2, 1};
        for (int t : k.against) changes[t] = {before[t].x - 3, before[t].y + 2, 1};
        ExpectOnlyChanged(before, c, changes, k.label);
        for (int a = 1; a <= 13; a += 3) {
            const bool marked = std::find(k.marked.begin(), k.marked.end(), a) != k.marked.end();
            EXPECT_EQ(c.points[a].TypeTangentes, marked ? 1 : 0) << k.label << ", anchor " << a;
        }
    }
}

}  // namespace

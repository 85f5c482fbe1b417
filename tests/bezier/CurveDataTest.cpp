// Curve data, the simple operations, hit testing and the tangent display.
#include <gtest/gtest.h>

#include "CurveFixtures.h"

using namespace curvetest;

namespace {

// Points are numbered from 1, and clear() is what puts the unused element 0 in place. Without it
// the list is really empty (UBound -1), so the first point lands at index 0, where moving,
// translating and hit testing pass it by.
TEST(BezierData, NeverClearedCurvePutsItsFirstPointAtIndexZeroAndNeverMovesIt) {
    BezierCurve c;
    EXPECT_EQ(c.UBound(), -1);
    c.add1PointOnly(10, 20, 2);
    EXPECT_EQ(c.UBound(), 0);
    // currentIndex counts the points added, while UBound is the last index, so here they differ.
    // After clear() and one add, both are 1.
    EXPECT_EQ(c.currentIndex, 1);
    c.TranslateAllPoints(5, 5);
    c.MoveAllPoints(0, 50, 50);
    EXPECT_EQ(c.points[0].x, 10);
    EXPECT_EQ(c.points[0].y, 20);
    EXPECT_EQ(c.getNumeroDuPointActif(10, 20), -1);

    c.clear();
    c.add1PointOnly(7, 8, 2);
    ASSERT_EQ(c.UBound(), 1);
    EXPECT_EQ(c.points[1].x, 7);
    EXPECT_EQ(c.currentIndex, 1);
    EXPECT_EQ(c.points[1].getSize(), 2.0);
    EXPECT_EQ(c.points[1].PointVisible, 0);
}

// The count comes from currentIndex alone; these curves hold no points. A first anchor point and
// three more points make one segment, so the result is (currentIndex - 1) / 3 in whole numbers: 6
// gives 1, 7 gives 2, 13 gives 4.
TEST(BezierData, SegmentCountFromCurrentIndex) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {13, 4}};
    for (auto [index, segments] : cases) {
        BezierCurve c;
        c.currentIndex = index;
        EXPECT_EQ(c.getNumberOfpoints(), segments) << index;
    }
}

TEST(BezierData, SetPointSizeOnlyStrictlyInsideTheCount) {
    struct Case {
        int i;
        bool changes;
    };
    // An index must be above 0 and below currentIndex. With 7 points, 6 is accepted and 7, the
    // last point, is not.
    const Case cases[] = {{0, false}, {1, true}, {6, true}, {7, false}, {8, false}, {-1, false}};
    for (const Case& k : cases) {
        BezierCurve c = Chain(2);  // 7 points, currentIndex 7
        c.setPointSize(k.i, 9);
        for (int j = 1; j <= c.UBound(); ++j)
            EXPECT_EQ(c.points[j].getSize(), (k.changes && j == k.i) ? 9.0 : 2.0) << k.i << " " << j;
    }
}

// Deleting shortens the list but not currentIndex, so the count alone cannot guard an access.
// After the second delete, 6 is still below 7 although the list ends at 5, and only a check
// against the list keeps the call inside it.
TEST(BezierData, SetPointSizeStaysInsideTheListWhenTheCountRunsAhead) {
    BezierCurve c = Chain(2);
    c.delete1PointOnly(7);  // 6 points, currentIndex still 7
    EXPECT_EQ(c.UBound(), 6);
    EXPECT_EQ(c.currentIndex, 7);
    c.setPointSize(6, 4);
    EXPECT_EQ(c.points[6].getSize(), 4.0);
    c.delete1PointOnly(6);
    c.setPointSize(6, 4);  // names no point any more
    EXPECT_EQ(c.UBound(), 5);
}

TEST(BezierData, DeleteOnePointLeavesTheCount) {
    BezierCurve c = Chain(2);
    const double x3 = c.points[3].x;
    // The points behind the deleted one move down by one, so the old point 3 is now point 2.
    c.delete1PointOnly(2);
    EXPECT_EQ(c.UBound(), 6);
    EXPECT_EQ(c.currentIndex, 7);
    EXPECT_EQ(c.points[2].x, x3);
    // Index 7 is refused although currentIndex is still 7: the limit is the end of the list, now
    // 6.
    for (int bad : {0, -1, 7, 100}) {
        c.delete1PointOnly(bad);
        EXPECT_EQ(c.UBound(), 6) << bad;
    }
}

TEST(BezierData, MoveAllPointsUsesAWholeDisplacement) {
    struct Case {
        double from, to, shift, lands;
    };
    // The displacement loses its fraction towards zero before it is applied. From 10.5 to 20 is
    // 9.5, which becomes 9, so the point lands on 19.5 and not on 20; from 30.5 to 20 is -10.5,
    // which becomes -10.
    const Case cases[] = {{10.5, 20, 9, 19.5}, {30.5, 20, -10, 20.5}, {10, 20, 10, 20}, {-3.75, 0, 3, -0.75}};
    for (const Case& k : cases) {
        BezierCurve c = Chain(1);
        c.points[3].x = k.from;
        // Taken before the move and including element 0, so that its indices match those of the
        // curve.
        std::vector<double> xs;
        for (const BezierPoint& p : c.points) xs.push_back(p.x);
        c.MoveAllPoints(3, static_cast<int>(k.to), 0);
        for (int j = 1; j <= c.UBound(); ++j) EXPECT_DOUBLE_EQ(c.points[j].x, xs[j] + k.shift) << k.from;
        EXPECT_DOUBLE_EQ(c.points[3].x, k.lands);
    }
    BezierCurve c = Chain(1);
    const auto before = Snapshot(c);
    c.MoveAllPoints(0, 5, 5);
    // The curve has 4 points, so 5 is the first index past its end.
    c.MoveAllPoints(5, 5, 5);
    ExpectOnlyChanged(before, c, {}, "index outside the list");
}

TEST(BezierData, TranslateMovesEveryPointWithoutRounding) {
    BezierCurve c = Chain(1);
    const auto before = Snapshot(c);
    c.TranslateAllPoints(0.25, -1.5);
    for (int j = 1; j <= c.UBound(); ++j) {
        EXPECT_DOUBLE_EQ(c.points[j].x, before[j].x + 0.25);
        EXPECT_DOUBLE_EQ(c.points[j].y, before[j].y - 1.5);
    }
}

// The two copies differ. clone fills an existing point with position, size and colour and leaves
// its codes alone; ClonePoint appends a new point with position, size and codes, but in black.
// Neither carries z over.
TEST(BezierData, CloneCopiesTheColourAndClonePointTheCodes) {
    BezierPoint src;
    src.set(3, 4);
    src.setColor(fw::Color(10, 20, 30));
    src.setSize(5);
    src.TypePoint = 1;
    src.PointVisible = 1;
    src.TypeTangentes = 2;
    src.z = 9;

    BezierPoint p;
    // Differs from the source's 2, so a copied code would show.
    p.TypeTangentes = 1;
    p.clone(src);
    EXPECT_EQ(p.getColor(), fw::Color(10, 20, 30));
    EXPECT_EQ(p.getSize(), 5.0);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.TypePoint, 0);
    EXPECT_EQ(p.PointVisible, 0);
    EXPECT_EQ(p.TypeTangentes, 1);
    EXPECT_EQ(p.z, 0);

    BezierCurve c;
    c.clear();
    c.ClonePoint(src);
    ASSERT_EQ(c.UBound(), 1);
    EXPECT_EQ(c.currentIndex, 1);
    const BezierPoint& q = c.points[1];
    EXPECT_EQ(q.getColor(), fw::Color(0, 0, 0));
    EXPECT_EQ(q.getSize(), 5.0);
    EXPECT_EQ(q.y, 4);
    EXPECT_EQ(q.TypePoint, 1);
    EXPECT_EQ(q.PointVisible, 1);
    EXPECT_EQ(q.TypeTangentes, 2);
    EXPECT_EQ(q.z, 0);
    // Changing the source afterwards must not reach the curve, which holds its own copy.
    src.set(99, 99);
    EXPECT_EQ(c.points[1].x, 3);
}

TEST(BezierData, OnTheFieldMeansNoNegativeCoordinate) {
    struct Case {
        double x, y;
        bool on;
    };
    // Zero still counts as on the field, one negative coordinate is enough to be off it, and a
    // large value such as 1e6 is accepted.
    const Case cases[] = {{0, 0, true}, {-0.5, 3, false}, {3, -0.001, false}, {1e6, 2, true}};
    for (const Case& k : cases) {
        BezierPoint p;
        p.set(k.x, k.y);
        EXPECT_EQ(p.EstVisible(), k.on) << k.x << "," << k.y;
    }
    BezierPoint p;
    p.MisHorsChamp();
    EXPECT_FALSE(p.EstVisible());
    EXPECT_EQ(p.x, -1);
}

// ---- Hit testing and selection ------------------------------------------------

TEST(BezierHitTest, SixPixelsOnEachAxisStrictly) {
    struct Case {
        int x, y;
        int hit;
    };
    // The distance must be below 6 on each axis taken separately, which gives a square and not a
    // circle: (105, 105) hits although it is about 7.07 away, while (106, 100) misses.
    const Case cases[] = {{100, 100, 1}, {105, 95, 1}, {95, 105, 1}, {106, 100, -1},
                          {100, 94, -1}, {94, 100, -1}, {100, 106, -1}, {105, 105, 1}};
    BezierCurve c = MakeCurve({{100, 100}});
    for (const Case& k : cases) EXPECT_EQ(c.getNumeroDuPointActif(k.x, k.y), k.hit) << k.x << "," << k.y;
}

TEST(BezierHitTest, OnlyPointsShownWithExactlyOne) {
    BezierCurve c = MakeCurve({{100, 100}});
    for (int v : {0, 2, -1}) {
        c.points[1].PointVisible = v;
        EXPECT_EQ(c.getNumeroDuPointActif(100, 100), -1) << v;
    }
    c.points[1].PointVisible = 1;
    // Hit testing looks at PointVisible and not at EstVisible. From (0, 0) the distances are 3 and
    // 2, so the point is found.
    c.points[1].set(-3, -2);  // off the field but shown: still picked
    EXPECT_EQ(c.getNumeroDuPointActif(0, 0), 1);
    EXPECT_EQ(BezierCurve().getNumeroDuPointActif(0, 0), -1);
    // A cleared curve holds element 0 alone, which must not be taken for a point at the origin.
    BezierCurve cleared;
    cleared.clear();
    EXPECT_EQ(cleared.getNumeroDuPointActif(0, 0), -1);
}

TEST(BezierHitTest, LowestIndexWinsAmongOverlappingPoints) {
    // Anchor 4 at (200, 210) with its tangent points 3 and 5 shown close by.
    BezierCurve c = Chain(2);
    // Points 3, 4 and 5 are now within 2 pixels of one another on each axis, so a click at (200,
    // 210) is in reach of the three and the order of the search decides.
    c.points[3].set(198, 208);
    c.points[5].set(202, 212);
    c.points[3].PointVisible = 1;
    c.points[5].PointVisible = 1;
    EXPECT_EQ(c.getNumeroDuPointActif(200, 210), 3);  // the incoming one shadows the anchor point
    c.points[3].PointVisible = 0;
    EXPECT_EQ(c.getNumeroDuPointActif(200, 210), 4);  // the outgoing one never does
    BezierCurve closed = Chain(4, true);
    EXPECT_EQ(closed.getNumeroDuPointActif(100, 200), 1);
}

TEST(BezierSelection, ClassifiesShownIndicesBelowTheCount) {
    BezierCurve c = Chain(2);  // 7 points
    c.points[5].set(-1, 4);
    struct Case {
        int i;
        bool control, generated;
    };
    // Anchor points 1 and 4 are control points and 2, 3 and 6 are generated ones. Point 5 is
    // neither because its x is negative, and 7 is neither because the index must be below
    // currentIndex, which is 7.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, true},
                          {4, true, false},  {5, false, false}, {6, false, true}, {7, false, false},
                          {8, false, false}, {-2, false, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(c.isControlPoint(k.i), k.control) << k.i;
        EXPECT_EQ(c.isGeneratedPoint(k.i), k.generated) << k.i;
    }
    c.points[4].set(3, -0.5);
    EXPECT_FALSE(c.isControlPoint(4));

    c.delete1PointOnly(7);
    c.delete1PointOnly(6);  // currentIndex 7 now runs ahead of the list (5 points)
    // 6 is still below currentIndex but past the end of the list, so the list has to be checked
    // too.
    EXPECT_FALSE(c.isGeneratedPoint(6));
    EXPECT_TRUE(c.isControlPoint(1));

    // The selection is stored without a check against the list. Deselecting sets -1, whereas a new
    // curve starts with 0, which is no point number either.
    c.selectPoint(42);
    EXPECT_EQ(c.getPointSelectionne(), 42);
    c.deselectPoint();
    EXPECT_EQ(c.getPointSelectionne(), -1);
    EXPECT_EQ(BezierCurve().PointSelectionne, 0);
}

// ---- Tangent display ------------------------------------------------------------

TEST(BezierTangentDisplay, ShowsTheTangentPointsAroundTheChosenAnchorPoint) {
    struct Case {
        const char* label;
        int i;
        std::vector<int> noTangents;  // anchor points with TypeTangentes 0
        bool closed;
        std::vector<int> shown;
    };
    // An anchor point i shows its own tangent points i - 1 and i + 1 if its TypeTangentes is not
    // 0, and the facing ones, i - 2 and i + 2, if the neighbour they belong to has tangents. For 7
    // these are 6 and 8, then 5 from anchor point 4 and 9 from anchor point 10.
    const Case cases[] = {
        {"first", 1, {}, false, {2, 3}},
        {"first, no own tangents", 1, {1}, false, {3}},
        {"first, neighbour without", 1, {4}, false, {2}},
        {"inner", 7, {}, false, {5, 6, 8, 9}},
        {"inner, own none", 7, {7}, false, {5, 9}},
        {"inner, neighbours none", 7, {4, 10}, false, {6, 8}},
        {"last", 13, {}, false, {11, 12}},
        {"last, no own", 13, {13}, false, {11}},
        {"closed first: joint not special", 1, {}, true, {2, 3}},
        {"closed last", 13, {}, true, {11, 12}},
        {"index 0", 0, {}, false, {}},
        {"past the end", 14, {}, false, {}},
        {"negative", -1, {}, false, {}},
    };
    for (const Case& k : cases) {
        BezierCurve c = Chain(4, k.closed);  // 13 points
        for (int a : k.noTangents) c.points[a].TypeTangentes = 0;
        // These must be hidden again before the new set is shown. The cases with an index outside
        // the curve expect an empty set, so the hiding happens there as well.
        for (int t : {2, 11, 12}) c.points[t].PointVisible = 1;  // shown by an earlier pick
        c.AfficherTangentes(k.i);
        EXPECT_EQ(ShownTangents(c), k.shown) << k.label;
        for (int a = 1; a <= 13; a += 3) EXPECT_EQ(c.points[a].PointVisible, 1) << k.label;
    }
}

TEST(BezierTangentDisplay, APickedTangentPointStaysShownWithItsAnchorPointsTangents) {
    struct Case {
        int i;
        std::vector<int> shownBefore;
        std::vector<int> shown;
    };
    // A picked tangent point stands for the anchor point next to it: 5 leads to 4 and 6 to 7, and
    // the set shown is the one around that anchor point. Around 4 it is 2, 3, 5 and 6, so 8 and 9
    // disappear.
    const Case cases[] = {
        {5, {5, 6, 8, 9}, {2, 3, 5, 6}},   // outgoing tangent point of anchor point 4
        {6, {2, 3, 5, 6}, {5, 6, 8, 9}},   // incoming tangent point of anchor point 7
        {2, {2, 3}, {2, 3}},               // around anchor point 1
        {12, {11, 12}, {11, 12}},          // around the last anchor point
        {9, {}, {8, 9, 11, 12}},           // hidden when picked: only its anchor point's set
    };
    for (const Case& k : cases) {
        BezierCurve c = Chain(4);
        for (int t : k.shownBefore) c.points[t].PointVisible = 1;
        c.AfficherTangentes(k.i);
        EXPECT_EQ(ShownTangents(c), k.shown) << k.i;
    }
    // A picked point whose anchor point has no tangents still stays shown.
    BezierCurve c = Chain(4);
    // Anchor point 4 now contributes neither 3 nor 5, while its neighbours 1 and 7 still give 2
    // and 6. Point 5 is in the result only because it was shown when picked, so a drag does not
    // lose its handle.
    c.points[4].TypeTangentes = 0;
    c.points[5].PointVisible = 1;
    c.AfficherTangentes(5);
    EXPECT_EQ(ShownTangents(c), (std::vector<int>{2, 5, 6}));
}

TEST(BezierTangentDisplay, HidingTouchesOnlyTangentPoints) {
    BezierCurve c = Chain(4);
    for (int i = 1; i <= 13; ++i) c.points[i].PointVisible = 1;
    c.CacherTangentes();
    EXPECT_TRUE(ShownTangents(c).empty());
    for (int a = 1; a <= 13; a += 3) EXPECT_EQ(c.points[a].PointVisible, 1);
    // Taken after the first hiding, to show that a second one changes nothing.
    const auto before = Snapshot(c);
    c.CacherTangentes();
    ExpectOnlyChanged(before, c, {}, "hiding twice");
}

// Covers lengths that do not end on a whole segment, where the neighbours may be absent: with 5
// points, picking 4 must not reach for point 6.
TEST(BezierTangentDisplay, ShortAndOddCurvesStayInsideTheList) {
    for (int n = 1; n <= 6; ++n) {
        std::vector<XY> pts;
        for (int k = 0; k < n; ++k) pts.push_back({10.0 * k, 5});
        // Runs from below the list to one past its end, so the refused indices are tried at each
        // length too.
        for (int i = -1; i <= n + 1; ++i) {
            BezierCurve c = MakeCurve(pts, n > 3);
            c.AfficherTangentes(i);
            for (int t : ShownTangents(c)) EXPECT_LE(t, n);
        }
    }
}

}  // namespace

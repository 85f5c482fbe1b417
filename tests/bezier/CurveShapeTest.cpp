// Adding, deleting and generating points; the interpolated curve.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CurveFixtures.h"

using namespace curvetest;

namespace {

// Checks a curve's point list as points are added, deleted and generated, and as tangent points
// are computed by interpolation. Lists are read from index 1: anchor points sit at 1, 4, 7 and so
// on, with two tangent points between neighbours, so a curve of k segments has 3k + 1 points. Most
// tests build a curve, call one operation and compare coordinates, often against a snapshot taken
// beforehand. The tests on adding and deleting also compare currentIndex with UBound(), since the
// curve keeps its count apart from the list. The last test evaluates the segments independently
// and checks direction through the joints.
void ExpectPoint(const BezierPoint& p, double x, double y, const std::string& label) {
    EXPECT_DOUBLE_EQ(p.x, x) << label;
    EXPECT_DOUBLE_EQ(p.y, y) << label;
}

// ---- addPoint ---------------------------------------------------------------------

TEST(BezierAddPoint, FirstAnchorPointThenWholeSegments) {
    BezierCurve c;
    c.clear();
    c.addPoint(5, 5, 2);
    ASSERT_EQ(c.UBound(), 1);
    EXPECT_EQ(c.currentIndex, 1);
    EXPECT_EQ(c.points[1].TypePoint, 0);
    EXPECT_EQ(c.points[1].PointVisible, 1);
    EXPECT_EQ(c.points[1].getSize(), 2.0);

    // From the second call on, a whole segment is added: two tangent points and the anchor point,
    // so the count goes from 1 to 4. The first anchor point has no incoming tangent point to
    // mirror, so point 2 lands on the anchor point itself.
    c.addPoint(50, 5, 2);
    ASSERT_EQ(c.UBound(), 4);
    EXPECT_EQ(c.currentIndex, 4);
    ExpectPoint(c.points[2], 5, 5, "outgoing tangent point on the first anchor point");
    ExpectPoint(c.points[3], 50, 5, "incoming tangent point on the new anchor point");
    ExpectPoint(c.points[4], 50, 5, "new anchor point");
    for (int t : {2, 3}) {
        EXPECT_EQ(c.points[t].TypePoint, 1);
        EXPECT_EQ(c.points[t].PointVisible, 0);
    }
    EXPECT_EQ(c.points[4].TypePoint, 0);
    EXPECT_EQ(c.points[4].PointVisible, 1);
    EXPECT_EQ(c.points[4].TypeTangentes, 0);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(c.points[j].getSize(), 2.0);

    // Repeated calls give a polyline: every tangent point lies on its anchor point.
    c.addPoint(50, 60, 2);
    // Mirroring still happens here, but each incoming tangent point coincides with its anchor
    // point, so its mirror image does too. Four anchor points give 3 * 3 + 1 = 10 points.
    c.addPoint(7, 9, 2);
    ASSERT_EQ(c.UBound(), 10);
    EXPECT_EQ(c.currentIndex, 10);
    for (int t = 2; t <= 10; ++t) {
        if (t % 3 == 1) continue;
        // Remainder 2 is an outgoing tangent point, which belongs to the anchor point before it;
        // remainder 0 is an incoming one, which belongs to the anchor point after it. So 5 goes
        // with 4, and 6 with 7.
        const int anchor = (t % 3 == 2) ? t - 1 : t + 1;
        ExpectPoint(c.points[t], c.points[anchor].x, c.points[anchor].y, "polyline " + std::to_string(t));
    }
}

// The new outgoing tangent point is twice the anchor point minus its incoming one: (2 * 10 - 4, 2
// * 10 - 7) = (16, 13). This keeps the direction unbroken through the old end point.
TEST(BezierAddPoint, OutgoingTangentPointMirrorsTheIncomingOne) {
    BezierCurve c = MakeCurve({{0, 0}, {1, 1}, {4, 7}, {10, 10}});
    c.addPoint(40, 40, 3);
    ASSERT_EQ(c.UBound(), 7);
    ExpectPoint(c.points[5], 16, 13, "mirror of (4, 7) through (10, 10)");
    ExpectPoint(c.points[6], 40, 40, "on the new anchor point");
    EXPECT_EQ(c.currentIndex, 7);
}

TEST(BezierAddPoint, ANeverClearedCurveIsCountedFromOneToo) {
    BezierCurve c;
    c.addPoint(5, 5, 2);
    ASSERT_EQ(c.UBound(), 1);
    EXPECT_EQ(c.currentIndex, 1);
    c.addPoint(9, 5, 2);
    EXPECT_EQ(c.UBound(), 4);
    EXPECT_EQ(c.currentIndex, 4);
    ExpectPoint(c.points[4], 9, 5, "second anchor point");
}

// ---- deletePoint ---------------------------------------------------------------------

TEST(BezierDeletePoint, RemovesTheAnchorPointWithItsTangentPoints) {
    // An inner anchor point takes the tangent points on both its sides with it, so deleting 4
    // removes 3, 4 and 5. At the ends the neighbouring segment goes: 1 to 3, or 8 to 10. An index
    // that is a tangent point or lies outside the list must change nothing.
    struct Case {
        int i;
        std::vector<int> kept;  // old indices that remain, in order
    };
    const Case cases[] = {
        {1, {4, 5, 6, 7, 8, 9, 10}},
        {10, {1, 2, 3, 4, 5, 6, 7}},
        {4, {1, 2, 6, 7, 8, 9, 10}},
        {7, {1, 2, 3, 4, 5, 9, 10}},
        {2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& k : cases) {
        BezierCurve c = Chain(3);  // 10 points
        const auto before = Snapshot(c);
        c.deletePoint(k.i);
        ASSERT_EQ(c.UBound(), int(k.kept.size())) << k.i;
        for (int j = 1; j <= c.UBound(); ++j) {
            // The kept list is indexed from 0 while the curve and its snapshot are read from 1,
            // hence j - 1.
            ExpectPoint(c.points[j], before[k.kept[j - 1]].x, before[k.kept[j - 1]].y,
                        "delete " + std::to_string(k.i) + ", point " + std::to_string(j));
        }
        // Removing points in threes keeps anchor points at indices with remainder 1; any other
        // number would shift the types against the positions.
        for (int j = 1; j <= c.UBound(); ++j) EXPECT_EQ(c.points[j].TypePoint, j % 3 == 1 ? 0 : 1) << k.i;
    }
}

TEST(BezierDeletePoint, KeepsTheCountAndTheSelectionConsistent) {
    struct Case {
        int i, selected;
        int count, selectedAfter;
    };
    // A selection behind the removed points drops by three: deleting 4 removes 3 to 5, so
    // selection 8 becomes 5. A selection inside the removed range becomes -1, even when it was one
    // of the tangent points.
    const Case cases[] = {
        {4, 4, 7, -1},  // the selected point was removed
        {4, 3, 7, -1},
        {4, 5, 7, -1},
        {4, 2, 7, 2},   // before the removed points: unchanged
        {4, 8, 7, 5},   // behind them: follows its point
        {1, 7, 7, 4},
        {10, 9, 7, -1},
        {10, 7, 7, 7},
        {2, 8, 10, 8},  // a tangent point: nothing changes
        {4, -1, 7, -1},
    };
    for (const Case& k : cases) {
        BezierCurve c = Chain(3);
        c.selectPoint(k.selected);
        // With nothing selected the index is -1, so the coordinate is read only for a real
        // selection. Comparing x afterwards shows that the new index still means the same point,
        // not just a plausible number.
        const double selectedX = k.selected >= 1 ? c.points[k.selected].x : 0;
        c.deletePoint(k.i);
        EXPECT_EQ(c.currentIndex, k.count) << k.i << " " << k.selected;
        EXPECT_EQ(c.currentIndex, c.UBound()) << k.i;
        EXPECT_EQ(c.PointSelectionne, k.selectedAfter) << k.i << " " << k.selected;
        if (k.selectedAfter >= 1) {
            EXPECT_EQ(c.points[k.selectedAfter].x, selectedX) << k.i << " " << k.selected;
        }
    }
}

TEST(BezierDeletePoint, TheLastPointsOfACurveCanBeDeleted) {
    BezierCurve c = MakeCurve({{3, 3}});
    c.deletePoint(1);
    EXPECT_EQ(c.UBound(), 0);
    EXPECT_EQ(c.currentIndex, 0);

    BezierCurve s = Chain(1);  // 4 points
    // Removes points 2 to 4, leaving a lone anchor point, which must then be deletable as well.
    s.deletePoint(4);
    EXPECT_EQ(s.UBound(), 1);
    EXPECT_EQ(s.currentIndex, 1);
    s.deletePoint(1);
    EXPECT_EQ(s.UBound(), 0);
    s.addPoint(8, 8, 2);  // the curve is usable again
    EXPECT_EQ(s.UBound(), 1);
    EXPECT_EQ(s.currentIndex, 1);
}

TEST(BezierDeletePoint, GeneratingAfterADeletionStaysInsideTheList) {
    BezierCurve c = Chain(3);
    c.deletePoint(10);
    for (int j = 2; j <= c.UBound(); ++j)
        if (j % 3 != 1) c.points[j].MisHorsChamp();
    c.generatePoints();
    // Seven points remain, so segment 2 runs from point 4 at (200, 210) to point 7, a step of
    // (100, 10). Its first tangent point is therefore (233, 213.3).
    ExpectPoint(c.points[5], 200 + 100 * 0.33, 210 + 10 * 0.33, "segment 2 regenerated");
    EXPECT_EQ(c.UBound(), 7);
}

TEST(BezierDeletePoint, GeneratingWhenTheCountRunsAheadOfTheList) {
    BezierCurve c = Chain(2);
    c.delete1PointOnly(7);  // 6 points, currentIndex still 7: segment 2 has lost its end
    c.points[5].MisHorsChamp();
    c.points[6].MisHorsChamp();
    const auto before = Snapshot(c);
    // Segment 2 would need point 7 as its end. Going by currentIndex alone would reach past the
    // six points left, so the list's own length has to limit the loop.
    c.generatePoints();
    ExpectOnlyChanged(before, c, {}, "no segment to regenerate");
}

// ---- generatePoints -----------------------------------------------------------------

TEST(BezierGeneratePoints, StraightTangentPointsWhereBothAreOffTheField) {
    struct Case {
        const char* label;
        XY t1, t2, end;
        XY wantT1, wantT2;
    };
    // One negative coordinate is enough to put a point off the field, as the diagonal case shows.
    // Both tangent points must be off and the end anchor point on it; otherwise the segment keeps
    // its values. New points lie at 0.33 and 0.66 of the way, not at exact thirds.
    const Case cases[] = {
        {"both off", {-1, -1}, {-1, -1}, {100, 0}, {33, 0}, {66, 0}},
        {"one off", {-1, -1}, {50, 50}, {100, 0}, {-1, -1}, {50, 50}},
        {"other off", {10, 10}, {-1, 5}, {100, 0}, {10, 10}, {-1, 5}},
        {"end off", {-1, -1}, {-1, -1}, {100, -2}, {-1, -1}, {-1, -1}},
        {"diagonal", {-1, 0}, {0, -3}, {50, 100}, {16.5, 33}, {33, 66}},
    };
    for (const Case& k : cases) {
        BezierCurve c = MakeCurve({{0, 0}, {k.t1.x, k.t1.y}, {k.t2.x, k.t2.y}, {k.end.x, k.end.y}});
        c.generatePoints();
        ExpectPoint(c.points[2], k.wantT1.x, k.wantT1.y, k.label);
        ExpectPoint(c.points[3], k.wantT2.x, k.wantT2.y, k.label);
        EXPECT_EQ(c.points[2].TypePoint, 1);
        EXPECT_EQ(c.points[2].PointVisible, 0);
    }
    // Only the segments that qualify change.
    BezierCurve c = Chain(3);
    c.points[5].MisHorsChamp();
    c.points[6].MisHorsChamp();
    const auto before = Snapshot(c);
    c.generatePoints();
    ExpectOnlyChanged(before, c, {{5, {200 + 100 * 0.33, 210 + 10 * 0.33, 0}}, {6, {200 + 100 * 0.66, 210 + 10 * 0.66, 0}}},
                      "second segment only");
}

// ---- Interpolated curve ---------------------------------------------------------------

TEST(BezierInterpolation, WorkedCases) {
    // The legs around (3, 4) are 5 and 15 long, giving weights 0.25 and 0.75. The neighbours
    // differ by (3, 19), so the incoming point is (3 - 19 * 0 - 0.3, 4 - 1.9) = (2.7, 2.1) and the
    // outgoing one (3 + 0.9, 4 + 5.7) = (3.9, 9.7).
    BezierCurve a = MakeCurve({{0, 0}, {0, 0}, {0, 0}, {3, 4}, {0, 0}, {0, 0}, {3, 19}});
    a.CalculCourbeBezierInterpolee();
    EXPECT_NEAR(a.points[3].x, 2.7, 1e-12);
    EXPECT_NEAR(a.points[3].y, 2.1, 1e-12);
    EXPECT_NEAR(a.points[5].x, 3.9, 1e-12);
    EXPECT_NEAR(a.points[5].y, 9.7, 1e-12);
    ExpectPoint(a.points[2], 0, 0, "open curve: point 2 kept");
    ExpectPoint(a.points[6], 0, 0, "open curve: point n - 1 kept");

    BezierCurve line = MakeCurve({{0, 0}, {7, 7}, {8, 8}, {100, 0}, {9, 9}, {1, 1}, {200, 0}});
    line.CalculCourbeBezierInterpolee();
    ExpectPoint(line.points[3], 60, 0, "collinear, incoming");
    ExpectPoint(line.points[5], 140, 0, "collinear, outgoing");
    ExpectPoint(line.points[2], 7, 7, "kept");
    ExpectPoint(line.points[6], 1, 1, "kept");
}

TEST(BezierInterpolation, ClosedCurveSmoothsTheJointFromItsNeighbours) {
    // Anchor points 1, 4, 7 and 10 (on 1): a triangle.
    BezierCurve c = MakeCurve({{0, 0}, {}, {}, {100, 0}, {}, {}, {50, 80}, {}, {}, {0, 0}}, true);
    c.CalculCourbeBezierInterpolee();
    // A and C are the anchor points on either side of B. Each tangent point moves from B along the
    // line from A to C, by 0.4 of that distance times its own leg's share of the two leg lengths,
    // so a short leg gets a short tangent.
    auto expectRule = [&](XY A, XY B, XY C, int in, int out, const char* label) {
        const double d1 = std::hypot(B.x - A.x, B.y - A.y), d2 = std::hypot(C.x - B.x, C.y - B.y);
        const double w1 = d1 / (d1 + d2), w2 = d2 / (d1 + d2);
        EXPECT_NEAR(c.points[in].x, B.x - (C.x - A.x) * w1 * 0.4, 1e-9) << label;
        EXPECT_NEAR(c.points[in].y, B.y - (C.y - A.y) * w1 * 0.4, 1e-9) << label;
        EXPECT_NEAR(c.points[out].x, B.x + (C.x - A.x) * w2 * 0.4, 1e-9) << label;
        EXPECT_NEAR(c.points[out].y, B.y + (C.y - A.y) * w2 * 0.4, 1e-9) << label;
    };
    // Point 10 repeats point 1, so the anchor point before the joint is 7. Taking 10 instead would
    // give a leg of length zero and a wrong direction.
    expectRule({50, 80}, {0, 0}, {100, 0}, 9, 2, "joint from 7, 1 and 4");
    expectRule({0, 0}, {100, 0}, {50, 80}, 3, 5, "anchor point 4");
    expectRule({100, 0}, {50, 80}, {0, 0}, 6, 8, "anchor point 7");
}

TEST(BezierInterpolation, CoincidingAnchorPointsGiveFiniteTangentPoints) {
    struct Case {
        const char* label;
        XY a, b, c;
        XY in, out;
    };
    // A leg of length zero has weight 0, so its tangent point stays on B while the other gets the
    // full 0.4. With all three together both lengths are zero, and the weights would be 0 / 0
    // without a special case.
    const Case cases[] = {
        {"previous on B", {10, 10}, {10, 10}, {40, 50}, {10, 10}, {10 + 0.4 * 30, 10 + 0.4 * 40}},
        {"next on B", {0, 0}, {10, 10}, {10, 10}, {10 - 0.4 * 10, 10 - 0.4 * 10}, {10, 10}},
        {"neighbours together", {0, 5}, {10, 10}, {0, 5}, {10, 10}, {10, 10}},
        {"all three together", {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}},
    };
    for (const Case& k : cases) {
        for (bool closed : {false, true}) {
            BezierCurve curve =
                MakeCurve({{k.a.x, k.a.y}, {1, 1}, {2, 2}, {k.b.x, k.b.y}, {3, 3}, {4, 4}, {k.c.x, k.c.y}});
            // The last anchor point is not moved onto the first, so the middle one has the same
            // neighbours in both modes and the same expected values apply.
            curve.FermetureCourbe = closed ? 1 : 0;
            curve.CalculCourbeBezierInterpolee();
            ExpectPoint(curve.points[3], k.in.x, k.in.y, k.label);
            ExpectPoint(curve.points[5], k.out.x, k.out.y, k.label);
            for (const BezierPoint& p : curve.points) {
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << k.label;
            }
        }
    }
    BezierCurve tiny = MakeCurve({{1, 1}}, true);
    tiny.CalculCourbeBezierInterpolee();
    ExpectPoint(tiny.points[1], 1, 1, "a closed curve without a segment is left alone");
}

// Independent evaluation of one cubic segment, for the continuity check.
XY Cubic(const BezierCurve& c, int start, double t) {
    // Needs start to be an anchor point with three more points behind it. At t = 0 and t = 1 the
    // result is the segment's own end points.
    const BezierPoint &p0 = c.points[start], &p1 = c.points[start + 1], &p2 = c.points[start + 2],
                      &p3 = c.points[start + 3];
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}

// The two points must differ, as a zero length would divide by zero.
XY UnitDirection(XY from, XY to) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    return {dx / len, dy / len};
}

TEST(BezierInterpolation, TheCurveIsTangentContinuousThroughItsAnchorPoints) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(0, 1000);
    const double h = 1e-6;
    for (int trial = 0; trial < 40; ++trial) {
        const bool closed = trial % 2 == 1;
        // A closed curve needs three distinct anchor points besides the repeated one.
        const int anchors = closed ? 4 + trial % 4 : 3 + trial % 5;
        std::vector<XY> pts;
        XY first{};
        for (int k = 0; k < anchors; ++k) {
            XY a{coord(rng), coord(rng)};
            if (k == 0) first = a;
            if (closed && k == anchors - 1) a = first;
            if (k > 0) pts.push_back({0, 0});
            pts.push_back(a);
            if (k < anchors - 1) pts.push_back({0, 0});
        }
        BezierCurve c = MakeCurve(pts, closed);
        c.CalculCourbeBezierInterpolee();
        const int n = c.UBound();

        // Joints where two segments meet: (end of segment starting at s1, start of segment at s2).
        std::vector<std::pair<int, int>> joints;
        // Inner anchor points only: an open curve's two ends join nothing. With n = 13 this gives
        // joints at 4, 7 and 10, and a closed curve adds the one from segment 10 back to segment
        // 1.
        for (int b = 4; b + 3 <= n; b += 3) joints.push_back({b - 3, b});
        if (closed) joints.push_back({n - 3, 1});
        for (auto [s1, s2] : joints) {
            // The direction is taken over a tiny step h on each side of the joint, so it is only
            // approximate; hence the tolerance of 1e-4.
            const XY left = UnitDirection(Cubic(c, s1, 1 - h), Cubic(c, s1, 1));
            const XY right = UnitDirection(Cubic(c, s2, 0), Cubic(c, s2, h));
            EXPECT_NEAR(left.x, right.x, 1e-4) << "trial " << trial << ", joint at " << s2;
            EXPECT_NEAR(left.y, right.y, 1e-4) << "trial " << trial << ", joint at " << s2;
            // The tangent runs parallel to the chord of the two neighbouring anchor points.
            const BezierPoint& A = c.points[s1];
            const BezierPoint& C = c.points[s2 + 3];
            const XY chord = UnitDirection({A.x, A.y}, {C.x, C.y});
            EXPECT_NEAR(chord.x * right.y - chord.y * right.x, 0, 1e-4) << "trial " << trial;
            // The cross product above is also zero for opposite directions, so the positive dot
            // product is needed to rule out a tangent that points backwards.
            EXPECT_GT(chord.x * right.x + chord.y * right.y, 0) << "trial " << trial;
        }
    }
}

}  // namespace

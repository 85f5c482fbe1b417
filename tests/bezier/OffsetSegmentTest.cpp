// Offset of one cubic segment and the halving of a curve before offsetting.
#include <gtest/gtest.h>

#include <cmath>

#include "bezier/BezierMAths.h"
#include "tests/bezier/OffsetFixtures.h"

using namespace BezierMAths;
using offsettest::P;
using offsettest::XY;

namespace {

struct SegCase {
    const char* name;
    XY p0, p1, p2, p3;
    double d;
    int side;
    XY q0, q1, q2, q3;
    double tol;
};

TEST(OffsetSegment, WorkedSegments) {
    const double c = 55.22847498;
    const SegCase cases[] = {
        {"quarter circle out", {100, 0}, {100, c}, {c, 100}, {0, 100}, 10, 1,
         {110, 0}, {110, 1.1 * c}, {1.1 * c, 110}, {0, 110}, 1e-6},
        {"quarter circle in", {100, 0}, {100, c}, {c, 100}, {0, 100}, 10, 0,
         {90, 0}, {90, 0.9 * c}, {0.9 * c, 90}, {0, 90}, 1e-6},
        {"quarter circle, negative distance", {100, 0}, {100, c}, {c, 100}, {0, 100}, -10, 1,
         {90, 0}, {90, 0.9 * c}, {0.9 * c, 90}, {0, 90}, 1e-6},
        {"straight", {0, 0}, {10, 0}, {20, 0}, {30, 0}, 5, 1,
         {0, -5}, {10, -5}, {20, -5}, {30, -5}, 1e-12},
        {"straight, other side", {0, 0}, {10, 0}, {20, 0}, {30, 0}, 5, 0,
         {0, 5}, {10, 5}, {20, 5}, {30, 5}, 1e-12},
        {"handles on anchors", {0, 0}, {0, 0}, {30, 40}, {30, 40}, 5, 1,
         {4, -3}, {4, -3}, {34, 37}, {34, 37}, 1e-12},
        {"symmetric, singular", {0, 0}, {10, 20}, {20, 20}, {30, 0}, 3, 1,
         {2.683281572999748, -1.341640786499874}, {12.683281572999748, 18.658359213500126},
         {17.316718427000252, 18.658359213500126}, {27.316718427000252, -1.341640786499874}, 1e-9},
        {"zero distance", {0, 0}, {10, 20}, {25, 20}, {30, 0}, 0, 1,
         {0, 0}, {10, 20}, {25, 20}, {30, 0}, 1e-9},
    };
    for (const SegCase& k : cases) {
        CalculCourbeDecalee_Hoffmann_1_Segment(P(k.p0.x, k.p0.y), P(k.p1.x, k.p1.y),
                                               P(k.p2.x, k.p2.y), P(k.p3.x, k.p3.y), k.d, k.side);
        const BezierPoint* q[] = {&Q0, &Q1, &Q2, &Q3};
        const XY want[] = {k.q0, k.q1, k.q2, k.q3};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q[i]->x, want[i].x, k.tol) << k.name << " Q" << i;
            EXPECT_NEAR(q[i]->y, want[i].y, k.tol) << k.name << " Q" << i;
        }
    }
}

TEST(OffsetSegment, HandleCorrections) {
    // With the handles off a third of the chord the system is regular and
    // shortens both handles alike.
    CalculCourbeDecalee_Hoffmann_1_Segment(P(0, 0), P(11, 20), P(19, 20), P(30, 0), 3, 1);
    const double k1 = (Q1.x - Q0.x) / 11 - 1;
    const double k2 = (Q3.x - Q2.x) / 11 - 1;
    EXPECT_NEAR(k1, -0.1036, 1e-4);
    EXPECT_NEAR(k2, k1, 1e-9);
    EXPECT_NE(CalculDeterminantMatrice3x3(MatriceA), 0);

    // The symmetric arch turned by 10 degrees: k about -0.1106, the offset
    // within about 0.11 of the distance 3.
    const double a = 10 * 3.141592653589793 / 180, ca = std::cos(a), sa = std::sin(a);
    auto rot = [&](double x, double y) { return P(x * ca - y * sa, x * sa + y * ca); };
    const BezierPoint r0 = rot(0, 0), r1 = rot(10, 20), r2 = rot(20, 20), r3 = rot(30, 0);
    CalculCourbeDecalee_Hoffmann_1_Segment(r0, r1, r2, r3, 3, 1);
    EXPECT_NEAR(std::hypot(Q1.x - Q0.x, Q1.y - Q0.y) / std::hypot(10, 20) - 1, -0.1106, 1e-3);
    EXPECT_NEAR(std::hypot(Q3.x - Q2.x, Q3.y - Q2.y) / std::hypot(10, 20) - 1, -0.1106, 1e-3);
    for (int i = 0; i <= 16; ++i) {
        const XY o = offsettest::Bez(Q0, Q1, Q2, Q3, i / 16.0);
        double best = 1e9;
        for (int j = 0; j <= 4000; ++j) {
            const XY b = offsettest::Bez(r0, r1, r2, r3, j / 4000.0);
            best = std::min(best, std::hypot(o.x - b.x, o.y - b.y));
        }
        EXPECT_NEAR(best, 3, 0.12) << i;
    }
}

TEST(OffsetSegment, MarksOfTheResult) {
    BezierPoint p0 = P(0, 0), p3 = P(30, 0);
    p0.TypeTangentes = 2;
    p3.TypeTangentes = 0;
    p0.z = 7;
    CalculCourbeDecalee_Hoffmann_1_Segment(p0, P(10, 10), P(20, 10), p3, 4, 1);
    EXPECT_EQ(Q0.TypeTangentes, 2);
    EXPECT_EQ(Q3.TypeTangentes, 0);
    EXPECT_EQ(Q0.PointVisible, 1);
    EXPECT_EQ(Q3.PointVisible, 1);
    EXPECT_EQ(Q0.TypePoint, 0);
    EXPECT_EQ(Q1.TypePoint, 1);
    EXPECT_EQ(Q2.TypePoint, 1);
    EXPECT_EQ(Q1.PointVisible, 0);
    EXPECT_EQ(Q1.TypeTangentes, 0);
    EXPECT_EQ(Q0.z, 0);
    EXPECT_EQ(Q0.getSize(), 1.0);
}

TEST(OffsetSegment, ShortHandlesCountAsNone) {
    // A handle of length exactly 1 takes the chord's normal and collapses.
    CalculCourbeDecalee_Hoffmann_1_Segment(P(0, 0), P(0, 1), P(30, 39), P(30, 40), 5, 1);
    EXPECT_NEAR(Q0.x, 4, 1e-12);
    EXPECT_NEAR(Q0.y, -3, 1e-12);
    EXPECT_EQ(Q1.x, Q0.x);
    EXPECT_EQ(Q1.y, Q0.y);
    EXPECT_EQ(Q2.x, Q3.x);
    EXPECT_EQ(Q2.y, Q3.y);
}

TEST(OffsetSegment, DegenerateSegmentsStayFinite) {
    // No direction anywhere, or only in one place: never a point that is not
    // a number.
    const XY cases[][4] = {
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}},          // a point
        {{0, 0}, {0, 0}, {0, 0}, {10, 0}},         // one handle on the far anchor
        {{0, 0}, {10, 0}, {10, 0}, {0, 0}},        // closed loop, zero chord
        {{0, 0}, {0.5, 0}, {0.2, 0}, {0, 0}},      // tiny handles, zero chord
        {{0, 0}, {10, 0}, {-10, 0}, {0, 0}},       // zero middle tangent
    };
    for (const auto& c : cases) {
        CalculCourbeDecalee_Hoffmann_1_Segment(P(c[0].x, c[0].y), P(c[1].x, c[1].y),
                                               P(c[2].x, c[2].y), P(c[3].x, c[3].y), 5, 1);
        for (const BezierPoint* q : {&Q0, &Q1, &Q2, &Q3}) {
            EXPECT_TRUE(std::isfinite(q->x) && std::isfinite(q->y)) << c[1].x;
        }
    }
    // A straight piece with one collapsed handle is moved along its normal.
    CalculCourbeDecalee_Hoffmann_1_Segment(P(0, 0), P(0, 0), P(0, 0), P(10, 0), 5, 0);
    EXPECT_EQ(Q0.y, 5);
    EXPECT_EQ(Q3.y, 5);
}

TEST(OffsetSegment, SlantedStraightSegmentsKeepTheirHandles) {
    // In exact arithmetic a straight segment's system is singular; rounding
    // leaves a tiny determinant whose quotients would give handles of any
    // length. The offset of a straight segment is the segment moved along
    // its normal, handles and all, at every slope and scale.
    for (double scale : {1.0, 1000.0}) {
        for (int deg = 0; deg < 360; deg += 7) {
            const double a = deg * 3.141592653589793 / 180;
            const double ux = std::cos(a), uy = std::sin(a);
            const double L = 90 * scale, d = 5 * scale;
            const BezierPoint p0 = P(3 * scale, 4 * scale);
            const BezierPoint p1 = P(p0.x + ux * L / 3, p0.y + uy * L / 3);
            const BezierPoint p2 = P(p0.x + ux * 2 * L / 3, p0.y + uy * 2 * L / 3);
            const BezierPoint p3 = P(p0.x + ux * L, p0.y + uy * L);
            CalculCourbeDecalee_Hoffmann_1_Segment(p0, p1, p2, p3, d, 1);
            const double nx = uy * d, ny = -ux * d;
            const BezierPoint* in[] = {&p0, &p1, &p2, &p3};
            const BezierPoint* out[] = {&Q0, &Q1, &Q2, &Q3};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(out[i]->x, in[i]->x + nx, 1e-9 * L) << deg << " " << scale << " Q" << i;
                EXPECT_NEAR(out[i]->y, in[i]->y + ny, 1e-9 * L) << deg << " " << scale << " Q" << i;
            }
        }
    }
}

TEST(OffsetSegment, CircleOffsetStaysOnConcentricCircle) {
    // Each quarter of a cubic circle of radius 200, offset by 15 on both
    // sides, stays on the circles of radius 215 and 185.
    const double k = 0.5522847498307933 * 200;
    const XY quarters[][4] = {
        {{200, 0}, {200, k}, {k, 200}, {0, 200}},
        {{0, 200}, {-k, 200}, {-200, k}, {-200, 0}},
        {{-200, 0}, {-200, -k}, {-k, -200}, {0, -200}},
        {{0, -200}, {k, -200}, {200, -k}, {200, 0}},
    };
    for (const auto& q : quarters) {
        for (int side : {0, 1}) {
            CalculCourbeDecalee_Hoffmann_1_Segment(P(q[0].x, q[0].y), P(q[1].x, q[1].y),
                                                   P(q[2].x, q[2].y), P(q[3].x, q[3].y), 15, side);
            // Side 1 is away from the centre for this counter-clockwise
            // travel in y-up terms.
            const double r = side == 1 ? 215 : 185;
            for (int i = 0; i <= 50; ++i) {
                const XY b = offsettest::Bez(Q0, Q1, Q2, Q3, i / 50.0);
                EXPECT_NEAR(std::hypot(b.x, b.y), r, r * 3e-4);
            }
        }
    }
}

// ---- Halving before offsetting ----------------------------------------------

TEST(OffsetPreparation, WorkedCurves) {
    struct Case {
        const char* name;
        std::vector<XY> in;
        std::vector<XY> out;  // empty: only the count is checked
        int count;
    } cases[] = {
        {"arch kept", {{0, 0}, {10, 10}, {30, 10}, {40, 0}},
         {{0, 0}, {10, 10}, {30, 10}, {40, 0}}, 4},
        {"handles of half the chord",
         {{0, 0}, {0, 50}, {100, 50}, {100, 0}},
         {{0, 0}, {0, 25}, {25, 37.5}, {50, 37.5}, {75, 37.5}, {100, 25}, {100, 0}}, 7},
        {"S-shaped", {{0, 0}, {30, 40}, {70, -40}, {100, 0}}, {}, 13},
        {"straight with controls beyond the ends", {{0, 0}, {-10, 0}, {120, 0}, {100, 0}},
         {{0, 0}, {-10, 0}, {120, 0}, {100, 0}}, 4},
        {"zero chord", {{5, 5}, {20, 30}, {-10, 40}, {5, 5}}, {}, 4},
    };
    for (const Case& c : cases) {
        BezierCurve in = offsettest::Curve(c.in, 2);
        in.points[1].setSize(3);
        const BezierCurve before = in;
        const BezierCurve r = PreparationCourbePourEpaississement(in);
        ASSERT_EQ(r.UBound(), c.count) << c.name;
        EXPECT_EQ(r.currentIndex, c.count) << c.name;
        for (size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(r.points[i + 1].x, c.out[i].x) << c.name << " " << i + 1;
            EXPECT_EQ(r.points[i + 1].y, c.out[i].y) << c.name << " " << i + 1;
        }
        for (int i = 1; i <= r.UBound(); ++i) EXPECT_EQ(r.points[i].PointVisible, 0);
        EXPECT_EQ(r.points[1].TypeTangentes, 2) << c.name;
        EXPECT_EQ(r.points[r.UBound()].TypeTangentes, 2) << c.name;
        EXPECT_EQ(r.FermetureCourbe, 0);
        // The input is untouched.
        for (int i = 1; i <= in.UBound(); ++i) {
            EXPECT_EQ(in.points[i].x, before.points[i].x);
            EXPECT_EQ(in.points[i].PointVisible, before.points[i].PointVisible);
        }
    }
    // Kept segments keep their sizes and kinds; halving makes smooth middles.
    BezierCurve kept = offsettest::Curve({{0, 0}, {10, 10}, {30, 10}, {40, 0}}, 0);
    kept.points[1].setSize(3);
    EXPECT_EQ(PreparationCourbePourEpaississement(kept).points[1].getSize(), 3);
    const BezierCurve halved = PreparationCourbePourEpaississement(
        offsettest::Curve({{0, 0}, {0, 50}, {100, 50}, {100, 0}}, 0));
    EXPECT_EQ(halved.points[4].TypeTangentes, 1);
    EXPECT_EQ(halved.points[4].TypePoint, 0);
    EXPECT_EQ(halved.points[1].TypeTangentes, 0);
    EXPECT_EQ(halved.points[2].TypePoint, 1);
}

TEST(OffsetPreparation, SlantedStraightSegmentsAreKeptWhole) {
    // Control points on the chord up to rounding make a straight segment,
    // not one to halve again and again.
    for (int deg = 1; deg < 180; deg += 11) {
        const double a = deg * 3.141592653589793 / 180;
        const XY e{1000 * std::cos(a) * 77, 1000 * std::sin(a) * 77};
        const BezierCurve r = PreparationCourbePourEpaississement(
            offsettest::Curve({{0, 0}, {e.x / 3, e.y / 3}, {2 * e.x / 3, 2 * e.y / 3}, e}, 0));
        EXPECT_EQ(r.UBound(), 4) << deg;
    }
}

TEST(OffsetPreparation, EverySegmentOfTheResultPasses) {
    const BezierCurve r = PreparationCourbePourEpaississement(offsettest::Curve(
        {{0, 0}, {30, 40}, {70, -40}, {100, 0}, {130, 90}, {140, -60}, {200, 10}, {200, 10},
         {250, 60}, {300, 0}},
        1));
    for (int s = 1; 3 * s + 1 <= r.UBound(); ++s) {
        const BezierPoint &p0 = r.points[3 * s - 2], &p1 = r.points[3 * s - 1];
        const BezierPoint &p2 = r.points[3 * s], &p3 = r.points[3 * s + 1];
        const double L = NormeVecteur(p0, p3);
        const double dA = ProduitVectoriel(p0, p3, p0, p1).z;
        const double dB = ProduitVectoriel(p3, p0, p3, p2).z;
        const bool ok = (dA * dB < 0 && NormeVecteur(p0, p1) < L / 2 &&
                         NormeVecteur(p2, p3) < L / 2) ||
                        (dA == 0 && dB == 0);
        EXPECT_TRUE(ok) << s;
    }
    EXPECT_EQ(r.points[r.UBound()].x, 300);
}

TEST(OffsetPreparation, HalvingEndsOnStubbornPieces) {
    // A zero-length first handle fails on every pass near its anchor, and
    // coordinates that are not numbers fail every test: both end, with a
    // bounded number of points.
    const BezierCurve z = PreparationCourbePourEpaississement(
        offsettest::Curve({{0, 0}, {0, 0}, {60000, 90000}, {100000, 0}}, 0));
    EXPECT_LT(z.UBound(), 200);
    EXPECT_TRUE(offsettest::AllFinite(z.points));
    const BezierCurve n = PreparationCourbePourEpaississement(
        offsettest::Curve({{0, 0}, {NAN, 3}, {20, 5}, {30, 0}}, 0));
    EXPECT_EQ(n.UBound(), 4);
    // Too few points for a segment: no point in the result.
    EXPECT_EQ(PreparationCourbePourEpaississement(offsettest::Curve({{0, 0}, {1, 1}}, 0)).UBound(),
              0);
}

}  // namespace

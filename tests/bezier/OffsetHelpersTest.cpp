// Vector helpers, the round-join arc, the half circle and the de Casteljau
// split of the offset module.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "bezier/BezierMAths.h"
#include "tests/bezier/OffsetFixtures.h"

using namespace BezierMAths;
using offsettest::P;

namespace {

constexpr double kPi = 3.141592653589793;

TEST(OffsetHelpers, DeterminantOfKnownMatrices) {
    struct Case {
        Matrice3x3 m;
        double det;
    } cases[] = {
        {{{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}}, 24},
        {{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, 0},
        {{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, -1},
        {{{{6, 1, 1}, {4, -2, 5}, {2, 8, 7}}}, -306},
        {{{{1, 2, 0}, {0, 1, 0}, {5, 7, 3}}}, 3},
    };
    for (const Case& c : cases) {
        const Matrice3x3 copy = c.m;
        EXPECT_DOUBLE_EQ(CalculDeterminantMatrice3x3(c.m), c.det);
        EXPECT_EQ(copy, c.m);
    }
}

TEST(OffsetHelpers, IntersectionOfLines) {
    struct Case {
        offsettest::XY a, b, c, d, want;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}},
        {{3, 0}, {3, 5}, {0, 1}, {10, 2}, {3, 1.3}},    // first line vertical
        {{0, 1}, {10, 2}, {3, 0}, {3, 5}, {3, 1.3}},    // second line vertical
        {{0, 0}, {10, 0}, {4, 2}, {8, 2}, {2, 1}},      // parallel: middle of p1, p3
        {{1, 0}, {1, 9}, {5, 2}, {5, 7}, {3, 1}},       // both vertical: the same
        {{0, 0}, {1, 1e-12}, {0, 1}, {1, 1}, {1e12, 1}}, // nearly parallel: far crossing
    };
    for (const Case& c : cases) {
        const BezierPoint i = Intersection(P(c.a.x, c.a.y), P(c.b.x, c.b.y), P(c.c.x, c.c.y),
                                           P(c.d.x, c.d.y));
        EXPECT_NEAR(i.x, c.want.x, 1e-9 * std::max(1.0, std::fabs(c.want.x)));
        EXPECT_NEAR(i.y, c.want.y, 1e-9);
        EXPECT_EQ(i.z, 0);
        EXPECT_EQ(i.getSize(), 1.0);
    }
}

TEST(OffsetHelpers, CrossAndDotProducts) {
    BezierPoint o = P(0, 0), a = P(1, 2), b = P(4, 5);
    a.z = 3;
    b.z = 6;
    const BezierPoint c = ProduitVectoriel(o, a, o, b);
    EXPECT_EQ(c.x, -3);
    EXPECT_EQ(c.y, 6);
    EXPECT_EQ(c.z, -3);
    EXPECT_EQ(ProduitVectoriel(P(1, 1), P(2, 1), P(5, 5), P(5, 6)).z, 1);
    EXPECT_EQ(ProduitVectoriel(P(0, 0), P(2, 2), P(1, 0), P(4, 3)).z, 0);
    EXPECT_EQ(ProduitScalaire(P(0, 0), P(3, 4), P(0, 0), P(4, -3)), 0);
    EXPECT_EQ(ProduitScalaire(P(1, 1), P(4, 5), P(1, 1), P(4, 5)), 25);
    EXPECT_EQ(NormeVecteur(P(1, 1), P(4, 5)), 5);
}

TEST(OffsetHelpers, AngleBetweenVectors) {
    struct Case {
        double vx, vy, want;
    } cases[] = {
        {0, 1, kPi / 2}, {1, 1, kPi / 4},     {-1, 0, kPi},
        {0, -1, 3 * kPi / 2}, {1, -1, 7 * kPi / 4}, {1, 0, 0},
        {5, 5, kPi / 4}, // length does not count
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleVecteurs(P(0, 0), P(1, 0), P(0, 0), P(c.vx, c.vy)), c.want, 1e-12)
            << c.vx << "," << c.vy;
    }
    // The upper end of the range is reached.
    EXPECT_EQ(AngleVecteurs(P(0, 0), P(1, 1e-9), P(0, 0), P(1, 0)), 6.283185307179586);
    // A vector with no length: no turn, never a value that is not a number.
    EXPECT_EQ(AngleVecteurs(P(2, 2), P(2, 2), P(0, 0), P(1, 0)), 0);
    EXPECT_EQ(AngleVecteurs(P(0, 0), P(1, 0), P(3, 3), P(3, 3)), 0);
    // Directions equal up to rounding give 0 or 2 pi, not a failure.
    // (This pair's cosine rounds to just above 1.)
    const double ux = 0.5, uy = 0.3 * 5 + 0.7;
    const double eq = AngleVecteurs(P(0, 0), P(ux, uy), P(0, 0), P(ux * 1.7, uy * 1.7));
    EXPECT_TRUE(eq < 1e-7 || eq > 2 * kPi - 1e-7) << eq;

    // Against atan2, and the two orders adding up to a full turn.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-10, 10);
    for (int i = 0; i < 200; ++i) {
        const BezierPoint a = P(u(gen), u(gen)), b = P(u(gen), u(gen));
        const BezierPoint c = P(u(gen), u(gen)), d = P(u(gen), u(gen));
        const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
        double ref = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        if (ref < 0) ref += 2 * kPi;
        EXPECT_NEAR(AngleVecteurs(a, b, c, d), ref, 1e-9);
        EXPECT_NEAR(AngleVecteurs(a, b, c, d) + AngleVecteurs(c, d, a, b), 2 * kPi, 1e-9);
    }
}

TEST(OffsetHelpers, RoundJoinArc) {
    const double k90 = 40.0 / 3 * std::tan(kPi / 8);
    struct Case {
        offsettest::XY a, b;
        offsettest::XY c1, c2;
    } cases[] = {
        {{10, 0}, {0, 10}, {10, k90}, {k90, 10}},                    // positive quarter turn
        {{0, 10}, {10, 0}, {k90, 10}, {10, k90}},                    // the same arc backwards
        {{10, 0}, {-10, 0}, {10, -40.0 / 3}, {-10, -40.0 / 3}},      // half turn
        {{10, 0}, {0, 20}, {10, 20 * std::tan(kPi / 8)}, {20 * std::tan(kPi / 8), 20}},
        {{10, 0}, {10, 0}, {10, 0}, {10, 0}},                        // no sweep
    };
    for (const Case& c : cases) {
        const BezierCurve arc = ArcDeCercleJoint(P(0, 0), P(c.a.x, c.a.y), P(c.b.x, c.b.y));
        ASSERT_EQ(arc.UBound(), 4);
        EXPECT_EQ(arc.currentIndex, 4);
        const offsettest::XY want[] = {c.a, c.c1, c.c2, c.b};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(arc.points[i].x, want[i - 1].x, 1e-9) << i;
            EXPECT_NEAR(arc.points[i].y, want[i - 1].y, 1e-9) << i;
            EXPECT_EQ(arc.points[i].getSize(), 2);
        }
    }
    // The quarter arc stays on its circle (the cubic's radial error is
    // below 3e-4 of the radius).
    const BezierCurve q = ArcDeCercleJoint(P(5, 5), P(25, 5), P(5, 25));
    for (int i = 0; i <= 64; ++i) {
        const offsettest::XY b =
            offsettest::Bez(q.points[1], q.points[2], q.points[3], q.points[4], i / 64.0);
        EXPECT_NEAR(std::hypot(b.x - 5, b.y - 5), 20, 20 * 3e-4);
    }
    // An end on the centre (a zero offset): finite points, all on the centre.
    const BezierCurve z = ArcDeCercleJoint(P(3, 4), P(3, 4), P(3, 4));
    EXPECT_TRUE(offsettest::AllFinite(z.points));
    const BezierCurve half = ArcDeCercleJoint(P(0, 0), P(0, 0), P(0, 10));
    EXPECT_TRUE(offsettest::AllFinite(half.points));
}

TEST(OffsetHelpers, HalfCircle) {
    const BezierCurve j = DemiCercle(P(0, 0), P(4, 0), P(-6, 0));
    const offsettest::XY want[] = {{4, 0},
                                   {4, -2.7614237491539666},
                                   {2.2091389993231734, -5},
                                   {0, -5},
                                   {-2.2091389993231734, -5},
                                   {-6, -2.7614237491539666},
                                   {-6, 0}};
    ASSERT_EQ(j.UBound(), 7);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NEAR(j.points[i].x, want[i - 1].x, 1e-12) << i;
        EXPECT_NEAR(j.points[i].y, want[i - 1].y, 1e-12) << i;
    }
    // A symmetric half circle stays on the circle of its radius.
    const BezierCurve s = DemiCercle(P(10, 10), P(10, 15), P(10, 5));
    for (int seg = 0; seg < 2; ++seg) {
        const int b = 1 + 3 * seg;
        for (int i = 0; i <= 32; ++i) {
            const offsettest::XY p = offsettest::Bez(s.points[b], s.points[b + 1], s.points[b + 2],
                                                     s.points[b + 3], i / 32.0);
            EXPECT_NEAR(std::hypot(p.x - 10, p.y - 10), 5, 5 * 3e-4);
        }
    }
    // Width 0: every point on the centre, none that is not a number.
    const BezierCurve z = DemiCercle(P(1, 2), P(1, 2), P(1, 2));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(z.points[i].x, 1);
        EXPECT_EQ(z.points[i].y, 2);
    }
    EXPECT_TRUE(offsettest::AllFinite(DemiCercle(P(0, 0), P(0, 0), P(0, 8)).points));
}

TEST(OffsetHelpers, DeCasteljauSplit) {
    BezierCurve c = offsettest::Curve({{0, 0}, {8, 24}, {40, 32}, {64, 0}}, 2);
    c.points[1].setSize(3);
    c.points[4].TypePoint = 0;
    const BezierCurve h = DiviserCourbeBezierDeCasteljau(c, 0.5);
    ASSERT_EQ(h.UBound(), 7);
    EXPECT_EQ(h.currentIndex, 7);
    // Dyadic input: the middle is exact, and the halves retrace the curve.
    EXPECT_EQ(h.points[4].x, (0 + 3 * 8 + 3 * 40 + 64) / 8.0);
    EXPECT_EQ(h.points[4].y, (0 + 3 * 24 + 3 * 32 + 0) / 8.0);
    const BezierPoint* in = &c.points[1];
    for (double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const offsettest::XY a = offsettest::Bez(h.points[1], h.points[2], h.points[3], h.points[4], s);
        const offsettest::XY b = offsettest::Bez(in[0], in[1], in[2], in[3], s / 2);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        const offsettest::XY a2 =
            offsettest::Bez(h.points[4], h.points[5], h.points[6], h.points[7], s);
        const offsettest::XY b2 = offsettest::Bez(in[0], in[1], in[2], in[3], (1 + s) / 2);
        EXPECT_EQ(a2.x, b2.x);
        EXPECT_EQ(a2.y, b2.y);
    }
    // Marks: anchors shown, the middle one smooth, the ends copied.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(h.points[i].PointVisible, i % 3 == 1 ? 1 : 0) << i;
    EXPECT_EQ(h.points[4].TypeTangentes, 1);
    EXPECT_EQ(h.points[1].TypeTangentes, 2);
    EXPECT_EQ(h.points[1].getSize(), 3);
    EXPECT_EQ(h.points[2].getSize(), 1);

    // t weighs the start: 0.3 cuts at the parameter 0.7.
    const BezierCurve t3 = DiviserCourbeBezierDeCasteljau(c, 0.3);
    const offsettest::XY at07 = offsettest::Bez(in[0], in[1], in[2], in[3], 0.7);
    EXPECT_NEAR(t3.points[4].x, at07.x, 1e-12);
    EXPECT_NEAR(t3.points[4].y, at07.y, 1e-12);
    // t = 1: the first half collapses on P0; t = 0: the second on P3.
    const BezierCurve t1 = DiviserCourbeBezierDeCasteljau(c, 1);
    const BezierCurve t0 = DiviserCourbeBezierDeCasteljau(c, 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t1.points[i].x, 0);
        EXPECT_EQ(t1.points[i + 3].x, c.points[i].x);
        EXPECT_EQ(t0.points[i].y, c.points[i].y);
        EXPECT_EQ(t0.points[i + 3].x, 64);
    }
    // Only the first segment is read; too short a curve gives no point.
    BezierCurve longer = c;
    for (double x : {70.0, 80.0, 90.0}) longer.add1PointOnly(x, 5, 1);
    const BezierCurve hl = DiviserCourbeBezierDeCasteljau(longer, 0.5);
    ASSERT_EQ(hl.UBound(), 7);
    EXPECT_EQ(hl.points[7].x, 64);
    BezierCurve shortc = offsettest::Curve({{0, 0}, {1, 1}, {2, 2}}, 0);
    EXPECT_EQ(DiviserCourbeBezierDeCasteljau(shortc, 0.5).UBound(), 0);
}

}  // namespace

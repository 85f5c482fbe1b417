/*
 * Exercises the halving of cubic Bezier curves in two forms: a text in which every number is
 * followed by "*", and a numeric twin that fills Cubic values. Small cases fix the exact text;
 * seeded random cubics then compare the halves with closed-form points, and the pieces with the
 * curve itself. The last tests tie the forms together: several passes must give the text that
 * repeated single halvings give, and the numbers read from a text must match the twin bit for bit.
 */
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "tests/geometry/LectureResultats.h"

namespace {

using namespace ModuleExportIllustrator;
using ModuleDessin::Point2D;
using geomtest::MemesBits;
using geomtest::Points;

// Control point j of piece k lands at index 4k + j, the order in which the texts list them, so
// point i here pairs with numbers 2i and 2i + 1 of a text.
std::vector<Point2D> PointsDe(const std::vector<Cubic>& cubiques) {
    std::vector<Point2D> out;
    for (const Cubic& c : cubiques) out.insert(out.end(), {c.p0, c.p1, c.p2, c.p3});
    return out;
}

std::string TexteDe(const Cubic& c, int n) {
    return DiviserCourbeBezierN(c.p0.x, c.p0.y, c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y, n);
}

// The point of the cubic at t, from its Bernstein form in long double.
struct PointL {
    // Where long double is wider than double, the reference values add almost no rounding of their
    // own to the differences being tested.
    long double x, y;
};
PointL Courbe(const Cubic& c, long double t) {
    const long double u = 1 - t;
    // The four weights add up to 1; at t = 1/2 they are 0.125, 0.375, 0.375 and 0.125.
    const long double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x,
            b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}

Cubic CubiqueAuHasard(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> coord(-1000, 1000);
    // Braces evaluate their elements from left to right, so the draws fill p0.x, p0.y, p1.x and so
    // on in a fixed order; function arguments would not guarantee that.
    return {{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}};
}

// ---- Worked examples ----------------------------------------------------------

TEST(DivisionBezier, DemiCourbesConnues) {
    EXPECT_EQ(DiviserCourbeBezier2(0, 0, 1, 0, 2, 0, 3, 0), "0*0*0.5*0*1*0*1.5*0*1.5*0*2*0*2.5*0*3*0*");
    const std::string t = DiviserCourbeBezier2(0, 0, 0, 4, 4, 4, 4, 0);
    // The side midpoints are (0,2), (2,4) and (4,2), their midpoints (1,3) and (3,3), and the
    // middle of those (2,3), which is written twice: it ends one half and starts the other.
    EXPECT_EQ(t, "0*0*0*2*1*3*2*3*2*3*3*3*4*2*4*0*");
    EXPECT_EQ(fw::CountFields(t, "*"), 17);  // 16 numbers, each followed by "*"
}

TEST(DivisionBezier, NombreDePassages) {
    const Cubic c{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    // A pass count of zero or less gives the cubic back uncut.
    EXPECT_EQ(TexteDe(c, 0), "0*0*0*4*4*4*4*0*");
    EXPECT_EQ(TexteDe(c, -5), "0*0*0*4*4*4*4*0*");
    EXPECT_EQ(TexteDe(c, 1), DiviserCourbeBezier2(0, 0, 0, 4, 4, 4, 4, 0));

    // Two passes make 4 cubics of 4 points. Index 7 is the end of the second and index 8 the start
    // of the third, both at the middle of the curve.
    const auto deux = Points(TexteDe(c, 2), "*");
    ASSERT_EQ(deux.size(), 16u);
    EXPECT_EQ(deux[7].x, 2);  // cubic 2 ends at the point for t = 1/2
    EXPECT_EQ(deux[7].y, 3);
    EXPECT_EQ(deux[8].x, 2);
    EXPECT_EQ(deux[8].y, 3);

    // The pass count is bounded: a damaged document cannot ask for 2^40 pieces.
    const std::string huit = TexteDe(c, kMaxDivisions);
    EXPECT_EQ(Points(huit, "*").size(), 4u << kMaxDivisions);
    // Counts above the bound give the same text as the bound itself.
    EXPECT_EQ(TexteDe(c, kMaxDivisions + 1), huit);
    EXPECT_EQ(TexteDe(c, 1 << 30), huit);
}

// ---- Against de Casteljau and the curve ---------------------------------------------

TEST(DivisionBezier, MoitiesSelonDeCasteljau) {
    std::mt19937_64 rng(51);
    for (int k = 0; k < 20000; ++k) {
        const Cubic c = CubiqueAuHasard(rng);
        Cubic a, b;
        DiviserCourbeBezier2XY(c, a, b);
        const auto pt = [](long double w0, long double w1, long double w2, long double w3, const Cubic& q) {
            return PointL{w0 * q.p0.x + w1 * q.p1.x + w2 * q.p2.x + w3 * q.p3.x,
                          w0 * q.p0.y + w1 * q.p1.y + w2 * q.p2.y + w3 * q.p3.y};
        };
        // The control points of the halves, in closed form.
        const PointL attendus[8] = {pt(1, 0, 0, 0, c),         pt(0.5, 0.5, 0, 0, c),
                                    pt(0.25, 0.5, 0.25, 0, c), pt(0.125, 0.375, 0.375, 0.125, c),
                                    pt(0.125, 0.375, 0.375, 0.125, c), pt(0, 0.25, 0.5, 0.25, c),
                                    pt(0, 0, 0.5, 0.5, c),     pt(0, 0, 0, 1, c)};
        // The first half fills entries 0 to 3 and the second 4 to 7; entries 3 and 4 share one
        // expected value because the halves meet there.
        const Point2D obtenus[8] = {a.p0, a.p1, a.p2, a.p3, b.p0, b.p1, b.p2, b.p3};
        for (int i = 0; i < 8; ++i) {
            // Doubles near 1000 are about 1.1e-13 apart, so this allows roughly nine such steps.
            ASSERT_NEAR(obtenus[i].x, attendus[i].x, 1e-12) << k << " point " << i;
            ASSERT_NEAR(obtenus[i].y, attendus[i].y, 1e-12) << k << " point " << i;
        }
        const PointL m = Courbe(c, 0.5L);
        ASSERT_NEAR(a.p3.x, m.x, 1e-12);
        ASSERT_NEAR(a.p3.y, m.y, 1e-12);
        // Near equality is not enough at the joint: different bits would leave a gap between the
        // halves. The outer end points must likewise come through unrounded.
        ASSERT_TRUE(MemesBits(a.p3.x, b.p0.x) && MemesBits(a.p3.y, b.p0.y));
        ASSERT_TRUE(MemesBits(a.p0.x, c.p0.x) && MemesBits(b.p3.y, c.p3.y));
    }
}

// Piece k of 2^n traces the curve from t = k / 2^n to (k + 1) / 2^n.
TEST(DivisionBezier, MorceauxSuiventLaCourbe) {
    std::mt19937_64 rng(52);
    std::vector<Cubic> pieces{Cubic{}};  // not empty: the call clears it
    for (int n = 1; n <= kMaxDivisions; ++n) {
        for (int essai = 0; essai < 20; ++essai) {
            const Cubic c = CubiqueAuHasard(rng);
            DiviserCourbeBezierNXY(c, n, pieces);
            const std::size_t nb = std::size_t{1} << n;
            ASSERT_EQ(pieces.size(), nb);
            ASSERT_TRUE(MemesBits(pieces.front().p0.x, c.p0.x) && MemesBits(pieces.front().p0.y, c.p0.y));
            ASSERT_TRUE(MemesBits(pieces.back().p3.x, c.p3.x) && MemesBits(pieces.back().p3.y, c.p3.y));
            for (std::size_t k = 0; k < nb; ++k) {
                if (k + 1 < nb) {  // joined end to end
                    ASSERT_TRUE(MemesBits(pieces[k].p3.x, pieces[k + 1].p0.x));
                    ASSERT_TRUE(MemesBits(pieces[k].p3.y, pieces[k + 1].p0.y));
                }
                // Two cubics that agree at four parameters are the same, so five samples pin down
                // the whole piece, not just its ends.
                for (long double u : {0.0L, 0.25L, 0.5L, 0.75L, 1.0L}) {
                    const PointL sur = Courbe(pieces[k], u);
                    // Parameter u inside piece k maps to (k + u) / 2^n on the full curve: with n =
                    // 2, k = 3 and u = 0.5 that is 3.5 / 4 = 0.875.
                    const PointL attendu = Courbe(c, (static_cast<long double>(k) + u) / nb);
                    ASSERT_NEAR(static_cast<double>(sur.x), static_cast<double>(attendu.x), 1e-10)
                        << "n=" << n << " piece " << k << " u=" << static_cast<double>(u);
                    ASSERT_NEAR(static_cast<double>(sur.y), static_cast<double>(attendu.y), 1e-10)
                        << "n=" << n << " piece " << k << " u=" << static_cast<double>(u);
                }
            }
        }
    }
}

// ---- The texts and their numeric twins ------------------------------------------------

// Halving pass after pass through the text, as the callers' format allows: every
// pass cuts each cubic with the single halving and reads its 16 numbers back.
std::string ParPassagesDeTexte(const Cubic& c, int n) {
    // Eight numbers make one cubic. A pass turns each group of 8 into 16 and appends them in
    // order, so the list stays in curve order and ends with 8 * 2^n numbers.
    std::vector<double> liste = {c.p0.x, c.p0.y, c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y};
    for (int passe = 0; passe < n; ++passe) {
        std::vector<double> nouvelle;
        for (std::size_t h = 0; h < liste.size(); h += 8) {
            const std::string t = DiviserCourbeBezier2(liste[h], liste[h + 1], liste[h + 2], liste[h + 3],
                                                       liste[h + 4], liste[h + 5], liste[h + 6], liste[h + 7]);
            // Fields count from 1; stopping at 16 leaves out the empty field after the last "*".
            for (int j = 1; j <= 16; ++j) nouvelle.push_back(fw::Val(fw::NthField(t, "*", j)));
        }
        liste.swap(nouvelle);
    }
    std::string out;
    for (double v : liste) out += fw::Str(v) + "*";
    return out;
}

TEST(DivisionBezier, SansPassageParLeTexteMemeResultat) {
    std::mt19937_64 rng(53);
    std::uniform_real_distribution<double> fin(-1e-3, 1e-3);
    for (int k = 0; k < 300; ++k) {
        Cubic c = CubiqueAuHasard(rng);
        if (k % 3 == 1) c.p1 = {c.p0.x + fin(rng), c.p0.y + fin(rng)};  // nearly coincident points
        // Signed zeros, and values below the smallest normal double, must survive the trip through
        // text at each pass.
        if (k % 3 == 2) c = {{-0.0, -0.0}, {-0.0, 1e-320}, {-1e-320, -0.0}, {-0.0, -0.0}};
        // The text helper has no bound on its passes, so n must stay within kMaxDivisions for the
        // two results to agree. As 6 is a multiple of 3, each shape meets two counts: the plain
        // cubics get 0 and 3.
        const int n = k % 6;
        ASSERT_EQ(TexteDe(c, n), ParPassagesDeTexte(c, n)) << "n=" << n;
    }
}

TEST(DivisionBezier, JumeauxDonnentLesNombresDuTexte) {
    std::mt19937_64 rng(54);
    std::vector<Cubic> pieces;
    for (int k = 0; k < 2000; ++k) {
        Cubic c = CubiqueAuHasard(rng);
        if (k == 0) c = {{-0.0, -0.0}, {-0.0, -0.0}, {-0.0, -0.0}, {-0.0, -0.0}};  // halves hold -0
        Cubic a, b;
        DiviserCourbeBezier2XY(c, a, b);
        const auto texte2 = geomtest::Nombres(
            DiviserCourbeBezier2(c.p0.x, c.p0.y, c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y), "*");
        const auto jumeau2 = PointsDe({a, b});
        ASSERT_EQ(texte2.size(), 16u);
        for (std::size_t i = 0; i < jumeau2.size(); ++i) {
            ASSERT_TRUE(MemesBits(texte2[2 * i], jumeau2[i].x)) << k << " point " << i;
            ASSERT_TRUE(MemesBits(texte2[2 * i + 1], jumeau2[i].y)) << k << " point " << i;
        }

        // The first round pairs the all -0 cubic with n = -1, so the uncut path is also checked
        // for the sign of zero.
        const int n = k % (kMaxDivisions + 2) - 1;  // -1 .. kMaxDivisions
        DiviserCourbeBezierNXY(c, n, pieces);
        const auto texteN = geomtest::Nombres(TexteDe(c, n), "*");
        const auto jumeauN = PointsDe(pieces);
        ASSERT_EQ(texteN.size(), 2 * jumeauN.size());
        for (std::size_t i = 0; i < jumeauN.size(); ++i) {
            ASSERT_TRUE(MemesBits(texteN[2 * i], jumeauN[i].x)) << k << " n=" << n << " point " << i;
            ASSERT_TRUE(MemesBits(texteN[2 * i + 1], jumeauN[i].y)) << k << " n=" << n << " point " << i;
        }
    }
}

}  // namespace

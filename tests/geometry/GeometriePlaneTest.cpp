/*
 * Checks rotation, direction angle, line crossing and dot product on worked cases, then on seeded
 * random input. The y axis points down, so a positive angle turns anticlockwise as seen on the
 * screen. Directions are compared with atan2 and crossings with exact integer arithmetic, while
 * text results must read back to the same bits as their numeric twins. Some rotation tests measure
 * with AngleTrigonometrique, so a change there can fail them too.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "tests/geometry/LectureResultats.h"

namespace {

using namespace ModuleDessin;
using geomtest::MemesBits;

// ---- Rotation ---------------------------------------------------------------

struct CasRotation {
    // Centre, point to turn, and angle in radians; ex and ey are where the point should land.
    double cx, cy, x, y, a;
    double ex, ey;
};

TEST(Rotation, CasConnus) {
    const CasRotation cas[] = {
        {0, 0, 5, 7, 0, 5, 7},              // angle 0: the point itself
        {-3, 8, 12.5, -4, 0, 12.5, -4},
        {3, 4, 3, 4, 1.234, 3, 4},          // the centre stays
        {0, 0, 1, 0, DemiPi, 0, -1},        // a quarter turn goes up the screen
        {2, 3, 3, 3, DemiPi, 2, 2},
        {0, 0, 1, 0, Pi, -1, 0},
        {0, 0, 1, 0, TroisDemiPi, 0, 1},
        {10, 10, 10, 0, DemiPi, 0, 10},     // above the centre turns to its left
    };
    for (const auto& c : cas) {
        const Point2D p = RotationXY(c.cx, c.cy, c.x, c.y, c.a);
        // A tolerance is needed because DemiPi is a rounded value: its cosine comes out near 6e-17
        // instead of 0.
        EXPECT_NEAR(p.x, c.ex, 1e-12) << c.x << "," << c.y << " by " << c.a;
        EXPECT_NEAR(p.y, c.ey, 1e-12) << c.x << "," << c.y << " by " << c.a;
    }
}

TEST(Rotation, TexteXBlancY) {
    EXPECT_EQ(Rotation(0, 0, 5, 7, 0), "5 7");
    EXPECT_EQ(Rotation(3, 4, 3, 4, 2), "3 4");
    // The text keeps that tiny cosine instead of rounding it to 0, so the expected x is built from
    // the same call.
    EXPECT_EQ(Rotation(0, 0, 1, 0, DemiPi), fw::Str(std::cos(DemiPi)) + " -1");
    // Negative zeros are written without their sign.
    EXPECT_EQ(Rotation(0, 0, -0.0, -0.0, 0), "0 0");
}

TEST(Rotation, GardeLesDistancesEtSeDefait) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> coord(-2000, 2000), angle(-10, 10);
    for (int k = 0; k < 20000; ++k) {
        const double cx = coord(rng), cy = coord(rng), x = coord(rng), y = coord(rng), a = angle(rng);
        const Point2D p = RotationXY(cx, cy, x, y, a);
        const double d0 = std::hypot(x - cx, y - cy);
        const double d1 = std::hypot(p.x - cx, p.y - cy);
        // Adding the centre back rounds at the size of its coordinates, so the allowance grows
        // with them as well as with the radius.
        ASSERT_NEAR(d1, d0, 1e-12 * (1 + std::fabs(cx) + std::fabs(cy) + d0));
        // Turning back by -a must land on the starting point; two rotations round twice, hence the
        // wider allowance.
        const Point2D q = RotationXY(cx, cy, p.x, p.y, -a);
        ASSERT_NEAR(q.x, x, 1e-11 * (1 + std::fabs(cx) + d0));
        ASSERT_NEAR(q.y, y, 1e-11 * (1 + std::fabs(cy) + d0));
        // The angle between the two radii is a (anticlockwise on the screen).
        if (d0 > 1) {
            // Only radii longer than 1 get here: on a very short one, coordinate rounding alone
            // would swing the direction.
            const double tourne = AngleTrigonometrique(cx, cy, p.x, p.y) - AngleTrigonometrique(cx, cy, x, y);
            // The remainder removes whole turns, which appear when a direction passes 0 or when a
            // exceeds a full turn. For a = 7 the directions may differ by 0.7168; 0.7168 - 7 is
            // one turn back, which reduces to about 0.
            ASSERT_NEAR(std::remainder(tourne - a, DeuxPi), 0, 1e-9);
        }
    }
}

TEST(Rotation, LeJumeauDonneLesNombresDuTexte) {
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> coord(-1e4, 1e4), angle(-7, 7);
    for (int k = 0; k < 20000; ++k) {
        const double cx = coord(rng), cy = coord(rng), x = coord(rng), y = coord(rng), a = angle(rng);
        const std::string t = Rotation(cx, cy, x, y, a);
        const Point2D p = RotationXY(cx, cy, x, y, a);
        ASSERT_EQ(fw::CountFields(t, " "), 2) << t;
        // The text must carry enough digits for the conversion to recover the very same double.
        ASSERT_TRUE(MemesBits(fw::Val(fw::NthField(t, " ", 1)), p.x)) << t;
        ASSERT_TRUE(MemesBits(fw::Val(fw::NthField(t, " ", 2)), p.y)) << t;
    }
    // A negative zero comes back as the zero that the text holds.
    const Point2D z = RotationXY(-0.0, -0.0, -0.0, -0.0, Pi);
    // Bits are compared because -0.0 == 0.0 is true and would hide the sign.
    EXPECT_TRUE(MemesBits(z.x, 0.0));
    EXPECT_TRUE(MemesBits(z.y, 0.0));
}

// The point at distance L from C towards P lies on the segment C-P.
TEST(Rotation, PointADistanceVersUnPoint) {
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> coord(-500, 500), part(0.01, 0.99);
    for (int k = 0; k < 5000; ++k) {
        const double cx = coord(rng), cy = coord(rng), px = coord(rng), py = coord(rng);
        const double d = std::hypot(px - cx, py - cy);
        // Too close to the centre, the direction to P would depend mostly on rounding.
        if (d < 1) continue;
        const double l = part(rng) * d;
        // The point at distance l to the right of C is turned into the direction of P. With C =
        // (0,0), P = (0,-10) and l = 4, (4,0) turns by a quarter to (0,-4), which is 4 from C and
        // 6 from P.
        const Point2D q = RotationXY(cx, cy, cx + l, cy, AngleTrigonometrique(cx, cy, px, py));
        ASSERT_NEAR(std::hypot(q.x - cx, q.y - cy), l, 1e-9);
        // Together with the check above, the distances add up to d, which holds only for points on
        // the segment.
        ASSERT_NEAR(std::hypot(px - q.x, py - q.y), d - l, 1e-9);
    }
}

// ---- AngleTrigonometrique ----------------------------------------------------

struct CasAngle {
    // The vector runs from (x1, y1) to (x2, y2); attendu is its direction in radians.
    double x1, y1, x2, y2, attendu;
};

TEST(AngleTrigonometrique, CasConnus) {
    const CasAngle cas[] = {
        {0, 0, 1, 0, 0},
        {0, 0, 0, -1, DemiPi},
        {0, 0, -1, 0, Pi},
        {0, 0, 0, 1, TroisDemiPi},
        {0, 0, 1, -1, Pi / 4},
        {0, 0, -1, -1, 3 * Pi / 4},
        {0, 0, -1, 1, 5 * Pi / 4},
        {0, 0, 1, 1, DeuxPi - Pi / 4},
        {5, 5, 5, 5, TroisDemiPi},  // equal points
        {-2, 7, -2, 7, TroisDemiPi},
        {3, 2, 3 + std::sqrt(3.0), 1, Pi / 6},
        // Components that differ below the scale of 1/1000 of a pixel's
        // rounding compare equal after scaling: a horizontal vector.
        {0, 0x1.07ecedd484515p+0, 1, 0x1.07ecedd484516p+0, 0},
        {1, 0x1.07ecedd484515p+0, 0, 0x1.07ecedd484516p+0, Pi},
    };
    for (const auto& c : cas) {
        // This comparison allows four units in the last place, which absorbs the rounding in
        // inputs such as the square root of 3.
        EXPECT_DOUBLE_EQ(AngleTrigonometrique(c.x1, c.y1, c.x2, c.y2), c.attendu)
            << "(" << c.x1 << ", " << c.y1 << ") -> (" << c.x2 << ", " << c.y2 << ")";
    }
}

// A vector a hair below the positive x axis stays below 2pi and after every
// steeper direction.
TEST(AngleTrigonometrique, JusteSousLAxeResteSousDeuxPi) {
    const double a = AngleTrigonometrique(0, 0, 1000, 1e-13);
    EXPECT_LT(a, DeuxPi);
    // The true angle is 1e-16 below a full turn, less than half the gap between doubles there, so
    // plain rounding would give DeuxPi itself. The result must be the last double before it.
    EXPECT_EQ(a, std::nextafter(DeuxPi, 0.0));
    EXPECT_GT(a, AngleTrigonometrique(0, 0, 1000, 1e-3));
    EXPECT_GE(a, AngleTrigonometrique(0, 0, 1000, 1e-11));
}

double Reference(double x1, double y1, double x2, double y2) {
    // The y difference is negated because y grows downwards. Adding a turn and reducing moves
    // atan2's range to 0 up to 2pi: for (0,0) to (0,1), -pi/2 becomes 3pi/2.
    return std::fmod(std::atan2(-(y2 - y1), x2 - x1) + DeuxPi, DeuxPi);
}

// Difference of two directions, taken around the circle.
double Ecart(double a, double b) {
    // Directions 0.001 and 2pi - 0.001 are 0.002 apart, not almost a full turn. This matters just
    // under the axis, where the reference can round to 0 while the tested angle stays below 2pi.
    const double d = std::fabs(a - b);
    return std::min(d, DeuxPi - d);
}

TEST(AngleTrigonometrique, SuitAtan2) {
    std::mt19937_64 rng(21);
    std::uniform_real_distribution<double> coord(-1000, 1000), petit(-0.01, 0.01);
    std::uniform_int_distribution<int> grille(-20, 20);
    for (int k = 0; k < 200000; ++k) {
        double x1, y1, x2, y2;
        switch (k % 3) {
            case 0:  // anywhere
                x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
                break;
            case 1:  // short vectors
                // The end is built from the start, so x1 and y1 have to be drawn first; the comma
                // operator guarantees that order.
                x1 = coord(rng), y1 = coord(rng), x2 = x1 + petit(rng), y2 = y1 + petit(rng);
                break;
            default:  // on a grid: many horizontal, vertical and diagonal vectors
                // With 41 values per coordinate, both points sometimes coincide, which brings the
                // equal-points branch below into play.
                x1 = grille(rng), y1 = grille(rng), x2 = grille(rng), y2 = grille(rng);
                break;
        }
        const double a = AngleTrigonometrique(x1, y1, x2, y2);
        ASSERT_GE(a, 0.0);
        ASSERT_LT(a, DeuxPi);
        if (x1 == x2 && y1 == y2) {
            // Equal points have no direction; the agreed answer is TroisDemiPi, whereas the
            // reference would give 0. Leaving here also avoids dividing by a zero length below.
            ASSERT_EQ(a, TroisDemiPi);
            continue;
        }
        // Scaling each coordinate rounds it: a short vector far from the origin
        // turns by up to a few units of that rounding over its length.
        const double loin = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
        // For a vector of length 0.01 near coordinate 1000 the second term is about 1.8e-10, far
        // above the fixed 1e-12.
        const double tol = 1e-12 + 8 * std::numeric_limits<double>::epsilon() * loin / std::hypot(x2 - x1, y2 - y1);
        ASSERT_LT(Ecart(a, Reference(x1, y1, x2, y2)), tol)
            << "(" << x1 << ", " << y1 << ") -> (" << x2 << ", " << y2 << ")";
    }
}

TEST(AngleTrigonometrique, EntreesNonFiniesDonnentZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(AngleTrigonometrique(nan, 0, 1, 1), 0.0);
    EXPECT_EQ(AngleTrigonometrique(0, 0, inf, inf), 0.0);
    const double a = AngleTrigonometrique(0, 0, 1e306, -1e306);  // the scaled values overflow
    // These inputs are finite, so only the range is required, not a set value. A NaN would fail
    // both comparisons.
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, DeuxPi);
}

// ---- Intersection -----------------------------------------------------------

struct CasIntersection {
    const char* nom;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    // True when the inclinations, measured from -90 to 90 degrees, differ by less than one degree;
    // the lines may still cross.
    bool paralleles;
    // Strictly parallel lines give the midpoint of points 1 and 3: (0,0) and (5,0) give (2.5, 0).
    // Lines less than a degree apart still give their real crossing. A line reduced to one point
    // counts as a vertical through it.
    double ex, ey;  // expected point
};

// Slopes on both sides of the one-degree limit. A line from (0,1) with slope kT05 meets y = 0 at
// -1 / kT05, about -114.59.
const double kT05 = std::tan(0.5 * UnDegre);
const double kT099 = std::tan(0.99 * UnDegre);
const double kT101 = std::tan(1.01 * UnDegre);
// Inclinations of +89.6 and -89.6 differ by 179.2 degrees in this measure, so the pair does not
// count as parallel although the lines are only 0.8 degree apart.
const double kT896 = std::tan(89.6 * UnDegre);

TEST(Intersection, CasConnus) {
    const CasIntersection cas[] = {
        {"diagonals", 0, 0, 2, 2, 0, 2, 2, 0, false, 1, 1},
        {"vertical and sloped", 1, 0, 1, 5, 0, 0, 4, 2, false, 1, 0.5},
        {"sloped and vertical", 0, 0, 4, 2, 1, 0, 1, 5, false, 1, 0.5},
        {"horizontal parallels", 0, 0, 1, 0, 0, 1, 1, 1, true, 0, 0.5},
        {"equal slopes", 0, 0, 2, 1, 5, 0, 7, 1, true, 2.5, 0},
        {"same line", 0, 0, 2, 1, 4, 2, 6, 3, true, 2, 1},
        {"half a degree", 0, 0, 1, 0, 0, 1, 100, 1 + 100 * kT05, true, -1 / kT05, 0},
        {"0.99 degree", 0, 0, 1, 0, 0, 1, 100, 1 + 100 * kT099, true, -1 / kT099, 0},
        {"1.01 degree", 0, 0, 1, 0, 0, 1, 100, 1 + 100 * kT101, false, -1 / kT101, 0},
        {"two verticals", 1, 0, 1, 5, 3, 0, 3, 5, true, 2, 0},
        {"two far verticals", 1e6, 0, 1e6, 5, -3e7, 2, -3e7, 9, true, -1.45e7, 1},
        {"same vertical", 4, 0, 4, 5, 4, 7, 4, 9, true, 4, 3.5},
        {"line 1 is one point", 2, 2, 2, 2, 0, 0, 4, 2, false, 2, 1},
        {"line 1 is one point, line 2 steep", 2, 2, 2, 2, 0, 0, 1, 60, true, 2, 120},
        {"vertical and slope 60", 1, 0, 1, 5, 0, 0, 1, 60, true, 1, 60},
        {"vertical and slope -60", 1, 0, 1, 5, 0, 0, 1, -60, false, 1, -60},
        // The measure does not wrap around the vertical.
        {"+89.6 and -89.6 degrees", 0, 0, 1, kT896, 10, 0, 11, -kT896, false, 5, 5 * kT896},
        {"steep line and horizontal", 1000, 0, 1000.001, 1000, -5, 500.125, 7, 500.125, false,
         1000 + 0.001 * 0.500125, 500.125},
        {"steep line far out and horizontal", 54321.37, 100, 54321.3707, 1100.9, -5, 777.77, 7, 777.77, false,
         54321.370474012389, 777.77},
    };
    for (const auto& c : cas) {
        const IntersectionResult r = IntersectionXY(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        EXPECT_EQ(r.paralleles, c.paralleles) << c.nom;
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << c.nom;
        // The allowance follows the size of the expected point, about 1.45e-5 for the far
        // verticals; the 1 keeps it above zero at the origin.
        const double tol = 1e-12 * (1 + std::fabs(c.ex) + std::fabs(c.ey));
        EXPECT_NEAR(r.x, c.ex, tol) << c.nom;
        EXPECT_NEAR(r.y, c.ey, tol) << c.nom;
    }
}

TEST(Intersection, Texte) {
    // The form is x*y*word, with "oui" for parallel. No separator follows the word, so the text
    // has exactly three fields.
    EXPECT_EQ(Intersection(0, 0, 2, 2, 0, 2, 2, 0), "1*1*non");
    EXPECT_EQ(Intersection(1, 0, 1, 5, 0, 0, 4, 2), "1*0.5*non");
    EXPECT_EQ(Intersection(0, 0, 1, 0, 0, 1, 1, 1), "0*0.5*oui");
    EXPECT_EQ(Intersection(1, 0, 1, 5, 3, 0, 3, 5), "2*0*oui");
    EXPECT_EQ(Intersection(1, 0, 1, 5, 3e9, 8, 3e9, 5), "1500000000.5*4*oui");  // finite, however far
}

// The exact crossing of two lines through points on a grid of 1/1024, in
// integer arithmetic with one final division.
struct Exact {
    // False when the determinant is zero: the lines are parallel, or one of them is a single
    // point.
    bool existe;
    long double x, y;
};

Exact CroisementExact(const std::int64_t p[8]) {
    // Products of three differences below can pass 64 bits, so the differences are widened first.
    const __int128 dx1 = p[2] - p[0], dy1 = p[3] - p[1], dx2 = p[6] - p[4], dy2 = p[7] - p[5];
    const __int128 den = dx1 * dy2 - dy1 * dx2;
    if (den == 0) return {false, 0, 0};
    const __int128 num = (p[4] - p[0]) * dy2 - (p[5] - p[1]) * dx2;
    const __int128 nx = p[0] * den + num * dx1;
    const __int128 ny = p[1] * den + num * dy1;
    const long double d = static_cast<long double>(den) * 1024.0L;
    return {true, static_cast<long double>(nx) / d, static_cast<long double>(ny) / d};
}

// Direction of a line between -pi/2 and pi/2, vertical lines at pi/2.
long double Inclinaison(std::int64_t dx, std::int64_t dy) {
    // A vertical has no slope to divide out. Using the slope rather than atan2 makes both senses
    // of a line give the same inclination.
    if (dx == 0) return 1.5707963267948966192L;
    return std::atan(static_cast<long double>(dy) / static_cast<long double>(dx));
}

TEST(Intersection, SuitLeCroisementExactEtLaRegleDuDegre) {
    std::mt19937_64 rng(31);
    // After division by 1024 the drawn coordinates span -16384 to 16384. A steep line runs at most
    // 3 grid steps sideways for a rise of at least 2^18, and a run of 0 makes it exactly vertical.
    std::uniform_int_distribution<std::int64_t> coord(-(1 << 24), 1 << 24), petit(-3, 3), raide(1 << 18, 1 << 23), tour(-30, 30);
    int croisements = 0, paralleles = 0;
    for (int k = 0; k < 200000; ++k) {
        std::int64_t p[8];
        for (auto& v : p) v = coord(rng);
        switch (k % 4) {
            case 1:  // line 1 steep
                p[2] = p[0] + petit(rng), p[3] = p[1] + raide(rng);
                break;
            case 2:  // both steep
                p[2] = p[0] + petit(rng), p[3] = p[1] + raide(rng);
                p[6] = p[4] + petit(rng), p[7] = p[5] - raide(rng);
                break;
            case 3: {  // line 2 turned from line 1 by up to 0.03 radian, either side of one degree
                // r counts thousandths: adding r / 1000 of the perpendicular turns the line by
                // about that many radians. One degree is about 0.01745, so turns of 17 and 18 fall
                // on opposite sides of it.
                const std::int64_t dx = p[2] - p[0], dy = p[3] - p[1], r = tour(rng);
                p[6] = p[4] + dx - dy * r / 1000, p[7] = p[5] + dy + dx * r / 1000;
                break;
            }
            default:
                break;
        }
        // A pair of equal points defines no line, so there is no exact crossing to compare with.
        if (p[0] == p[2] && p[1] == p[3]) continue;
        if (p[4] == p[6] && p[5] == p[7]) continue;
        double d[8];
        // Dividing by a power of two is exact here, so the tested function and the integer
        // reference work on the same points.
        for (int i = 0; i < 8; ++i) d[i] = static_cast<double>(p[i]) / 1024;

        // A plain difference, not folded around the vertical, to match the rule for steep lines
        // leaning opposite ways.
        const long double ecart = std::fabs(Inclinaison(p[2] - p[0], p[3] - p[1]) - Inclinaison(p[6] - p[4], p[7] - p[5]));
        const long double seuil = 0.017453292519943295L;
        // Within 1e-9 of the limit, rounding could decide the answer either way.
        if (std::fabs(ecart - seuil) < 1e-9L) continue;  // too close to call

        const IntersectionResult r = IntersectionXY(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
        ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
        ASSERT_EQ(r.paralleles, ecart < seuil) << "case " << k;
        const Exact e = CroisementExact(p);
        if (r.paralleles) {
            ++paralleles;
            // For parallels only the flag and finiteness are checked; the returned point may be a
            // midpoint instead of a crossing.
            continue;
        }
        ++croisements;
        ASSERT_TRUE(e.existe);
        const long double echelle = 1 + std::fabs(e.x) + std::fabs(e.y);
        ASSERT_LT(std::fabs(r.x - e.x), 1e-13L * echelle) << "case " << k;
        ASSERT_LT(std::fabs(r.y - e.y), 1e-13L * echelle) << "case " << k;
    }
    // Both outcomes are well represented.
    EXPECT_GT(croisements, 100000);
    EXPECT_GT(paralleles, 10000);
}

TEST(Intersection, JamaisNonFiniEtJumeauEgalAuTexte) {
    std::mt19937_64 rng(32);
    std::uniform_real_distribution<double> coord(-1e4, 1e4);
    std::uniform_int_distribution<int> forme(0, 6);
    for (int k = 0; k < 50000; ++k) {
        double v[8];
        for (auto& c : v) c = coord(rng);
        // Shape 6 reaches the default and leaves the eight random values as they are.
        switch (forme(rng)) {
            case 0: v[2] = v[0]; break;                                     // line 1 vertical
            case 1: v[2] = v[0], v[6] = v[4]; break;                         // both vertical
            case 2: v[2] = std::nextafter(v[0], 1e9); break;                // steepest non-vertical
            // Dividing an ordinary rise by the smallest positive double would overflow, so a slope
            // computed directly would not be finite.
            case 3: v[0] = v[4] = 0, v[2] = 1e-300, v[6] = 4.9e-324; break;  // tiny runs
            case 4: v[0] *= 1e300, v[4] *= -1e300, v[2] = v[0], v[6] = v[4]; break;
            case 5: v[0] = v[2] = -0.0; break;                               // crossing at x = -0
            default: break;
        }
        const IntersectionResult r = IntersectionXY(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << k;
        const std::string t = Intersection(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        ASSERT_EQ(fw::CountFields(t, "*"), 3) << t;
        ASSERT_TRUE(MemesBits(fw::Val(fw::NthField(t, "*", 1)), r.x)) << t;
        ASSERT_TRUE(MemesBits(fw::Val(fw::NthField(t, "*", 2)), r.y)) << t;
        ASSERT_EQ(fw::NthField(t, "*", 3), r.paralleles ? "oui" : "non") << t;
    }
}

// ---- ProduitScalaire ---------------------------------------------------------

TEST(ProduitScalaire, CasConnus) {
    struct Cas {
        // Two vectors, each given by its start and end: entries 0 to 3, then 4 to 7. Only the
        // differences count: the third case is (3,4) with (2,-1), so 6 - 4 = 2.
        double v[8];
        double attendu;
    };
    const Cas cas[] = {
        {{0, 0, 3, 4, 1, 1, 5, -2}, 0},     // perpendicular
        {{1, 1, 4, 5, 1, 1, 4, 5}, 25},     // itself: squared length
        {{1, 2, 4, 6, 0, 0, 2, -1}, 2},
        {{0, 0, 1, 0, 7, 7, 4, 7}, -3},     // opposite directions
    };
    for (const auto& c : cas) {
        // Exact equality is fair because these small whole numbers multiply and add without
        // rounding.
        EXPECT_EQ(ProduitScalaire(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7]), c.attendu);
    }
}

}  // namespace

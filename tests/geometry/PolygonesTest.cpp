/*
 * Checks the regular and star polygon calculations, which return their vertices and centre as
 * text. The tests parse that text with LirePolygone or LirePolygones, then compare it with
 * coordinates worked by hand or with geometric properties on seeded random input. VerifierRegulier
 * holds the side, radius, area and orientation checks shared by the random tests. VerifierEtoiles
 * uses IndiceSommet to turn each vertex back into its index on the circle, so the order of a star
 * can be checked with whole numbers. The last test recomputes the vertices from Rotation and asks
 * for exact equality.
 */
#include <cmath>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/ModuleDessin.h"
#include "tests/geometry/LectureResultats.h"

namespace {

using namespace ModuleDessin;
using geomtest::LirePolygone;
using geomtest::LirePolygones;
using geomtest::Polygone;

void AttendrePoints(const std::vector<Point2D>& obtenus, const std::vector<Point2D>& attendus, double tol,
                    const std::string& nom) {
    // The sizes must match before the loop indexes both lists. A fatal failure returns from this
    // helper only, so the calling test carries on after it.
    ASSERT_EQ(obtenus.size(), attendus.size()) << nom;
    for (std::size_t k = 0; k < attendus.size(); ++k) {
        EXPECT_NEAR(obtenus[k].x, attendus[k].x, tol) << nom << " point " << k + 1;
        EXPECT_NEAR(obtenus[k].y, attendus[k].y, tol) << nom << " point " << k + 1;
    }
}

double Distance(Point2D a, Point2D b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Signed area as seen on the screen: positive when the vertices run
// anticlockwise there (y grows downwards).
double AireEcran(const std::vector<Point2D>& v) {
    double s = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        // The modulo pairs the last vertex with the first, so the closing edge is counted too.
        const Point2D a = v[k], b = v[(k + 1) % v.size()];
        // Shoelace term with both y values negated, which turns the screen's downward axis into
        // the usual upward one. For (10,0), (10,-10), (0,-10), (0,0) the terms are 100, 100, 0 and
        // 0, so the result is 200 / 2 = 100; the reverse order would give -100.
        s += a.x * (-b.y) - b.x * (-a.y);
    }
    return s / 2;
}

// ---- Worked examples ----------------------------------------------------------

TEST(Polygones, CarreSurUnCote) {
    const std::string t = CalculPolygoneRegulier2(4, 0, 0, 10, 0, 0);
    // Four vertices and the centre make five pairs, and each number is followed by a semicolon: 2
    // * (4 + 1) = 10. The slash closes the polygon.
    ASSERT_EQ(std::count(t.begin(), t.end(), ';'), 10) << t;
    ASSERT_EQ(t.back(), '/') << t;
    const auto p = LirePolygones(t);
    ASSERT_EQ(p.size(), 1u);
    AttendrePoints(p[0].sommets, {{10, 0}, {10, -10}, {0, -10}, {0, 0}}, 1e-12, "above");
    EXPECT_NEAR(p[0].centre.x, 5, 1e-12);
    EXPECT_NEAR(p[0].centre.y, -5, 1e-12);

    // Swapping the two end points is what puts the square on the other side of the same edge: seen
    // from P1 to P2, the polygon lies to the left on the screen.
    const auto q = LirePolygones(CalculPolygoneRegulier2(4, 10, 0, 0, 0, 0));
    ASSERT_EQ(q.size(), 1u);
    AttendrePoints(q[0].sommets, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1e-12, "below");
    EXPECT_NEAR(q[0].centre.y, 5, 1e-12);
}

TEST(Polygones, AncienneVersionSurUnCote) {
    const std::string t = CalculPolygoneRegulier2_old(3, 0, 0, 10, 0);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(t.rfind("0;0;10;0;", 0), 0u) << t;  // the given points, unchanged
    EXPECT_EQ(std::count(t.begin(), t.end(), ';'), 8) << t;
    // The old form holds a single polygon and has no slash, hence LirePolygone rather than
    // LirePolygones below.
    EXPECT_EQ(t.find('/'), std::string::npos) << t;
    const Polygone p = LirePolygone(t);
    // Height of an equilateral triangle of side 10, about 8.66. The apex is at -h because up is
    // negative y, and the centre lies a third of the height from the base, at about -2.89.
    const double h = 10 * std::sqrt(3.0) / 2;
    AttendrePoints(p.sommets, {{0, 0}, {10, 0}, {5, -h}}, 1e-12, "triangle");
    EXPECT_NEAR(p.centre.x, 5, 1e-12);
    EXPECT_NEAR(p.centre.y, -h / 3, 1e-12);
}

TEST(Polygones, Apercus) {
    // With angle 0 the given point is itself the first vertex, and each next one is a quarter turn
    // anticlockwise on the screen: right, top, left, bottom.
    const Polygone p = LirePolygone(CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(4, 35, 35, 65, 35, 0));
    AttendrePoints(p.sommets, {{65, 35}, {35, 5}, {5, 35}, {35, 65}}, 1e-12, "vertex to the right");
    EXPECT_EQ(p.centre.x, 35);
    EXPECT_EQ(p.centre.y, 35);

    const std::string t = CalculPolygoneRegulier_Centre_Sommet_CanvasMobile(4, 35, 35, 65, 35, 0);
    EXPECT_EQ(t.find('/'), std::string::npos);
    const Polygone q = LirePolygone(t);
    // The circle of radius 30 now carries vertices on the diagonals, 30 / sqrt(2) = 21.21 from the
    // centre along each axis. The first vertex is the right end of the bottom side, at 35 + 21.21
    // = 56.21.
    const double d = 30 / std::sqrt(2.0);
    AttendrePoints(q.sommets, {{35 + d, 35 + d}, {35 + d, 35 - d}, {35 - d, 35 - d}, {35 - d, 35 + d}}, 1e-12,
                   "side at the bottom");
    EXPECT_NEAR(q.sommets[0].x, 56.21, 0.005);
}

TEST(Polygones, CasLimites) {
    // A negative star step: no polygon.
    EXPECT_EQ(CalculPolygoneRegulier2(5, 0, 0, 10, 0, -1), "");
    EXPECT_EQ(CalculPolygoneRegulier_Centre_Sommet(5, 0, 0, 10, 0, -3), "");
    // Fewer sides than a polygon can have: the empty text, never a NaN.
    for (int n : {1, 0, -4}) {
        // One side is refused here together with zero and negative counts; two is the smallest
        // count that yields a polygon, as checked further down.
        EXPECT_EQ(CalculPolygoneRegulier2(n, 0, 0, 10, 0, 0), "") << n;
        EXPECT_EQ(CalculPolygoneRegulier2_old(n, 0, 0, 10, 0), "") << n;
    }
    for (int n : {0, -4}) {
        EXPECT_EQ(CalculPolygoneRegulier_Centre_Sommet(n, 0, 0, 10, 0, 0), "") << n;
        EXPECT_EQ(CalculPolygoneRegulier_Centre_Sommet_CanvasMobile(n, 0, 0, 10, 0, 0), "") << n;
        EXPECT_EQ(CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(n, 0, 0, 10, 0, 0), "") << n;
    }
    // Equal points: a side of length 0, every vertex and the centre at P1.
    for (const auto& p : LirePolygones(CalculPolygoneRegulier2(5, 7, -3, 7, -3, 1))) {
        ASSERT_EQ(p.sommets.size(), 5u);
        for (const Point2D v : p.sommets) {
            EXPECT_EQ(v.x, 7);
            EXPECT_EQ(v.y, -3);
        }
        EXPECT_EQ(p.centre.x, 7);
        EXPECT_EQ(p.centre.y, -3);
    }
    // Two sides: the end points and their midpoint.
    const auto deux = LirePolygones(CalculPolygoneRegulier2(2, 0, 0, 8, 6, 0));
    ASSERT_EQ(deux.size(), 1u);
    // The current function lists P2 first and P1 last, while the old one below starts with P1, so
    // the two expected lists are in opposite order.
    AttendrePoints(deux[0].sommets, {{8, 6}, {0, 0}}, 1e-12, "n = 2");
    EXPECT_NEAR(deux[0].centre.x, 4, 1e-12);
    EXPECT_NEAR(deux[0].centre.y, 3, 1e-12);
    const Polygone ancien = LirePolygone(CalculPolygoneRegulier2_old(2, 0, 0, 8, 6));
    // The tolerance is 0 because the old function hands the given points through, and small whole
    // numbers must survive the text unchanged.
    AttendrePoints(ancien.sommets, {{0, 0}, {8, 6}}, 0, "old, n = 2");
    EXPECT_NEAR(ancien.centre.x, 4, 1e-12);
    EXPECT_NEAR(ancien.centre.y, 3, 1e-12);
}

// ---- Shape of the polygons on random input ---------------------------------------

// Checks a regular polygon of n vertices with side l: every side (the closing
// one included) has length l, every vertex lies at the circumradius from the
// centre, the area is that of the regular polygon and the vertices run
// anticlockwise on the screen.
void VerifierRegulier(const Polygone& p, int n, double l, const std::string& nom) {
    // Everything below indexes the vertices up to n - 1, so the count has to be settled first.
    ASSERT_EQ(static_cast<int>(p.sommets.size()), n) << nom;
    // A side spans the angle 2pi/n at the centre, so l = 2 r sin(pi/n). A square of side 10 gives
    // r = 10 / 1.4142 = 7.07.
    const double r = l / (2 * std::sin(Pi / n));
    // The tolerance grows with the radius, which can far exceed the side: n = 50 and l = 1000 give
    // r of about 7963 and a tolerance near 8e-6. The added 1 keeps it from vanishing for small
    // figures.
    const double tol = 1e-9 * (1 + r);
    for (int k = 0; k < n; ++k) {
        ASSERT_NEAR(Distance(p.sommets[k], p.sommets[(k + 1) % n]), l, tol) << nom << " side " << k + 1;
        ASSERT_NEAR(Distance(p.sommets[k], p.centre), r, tol) << nom << " vertex " << k + 1;
    }
    // For a square of side 10 this is 4 * 100 / (4 * 1) = 100. The expected value is positive, so
    // a clockwise list fails here even if its shape is right.
    const double aire = n * l * l / (4 * std::tan(Pi / n));
    ASSERT_NEAR(AireEcran(p.sommets), aire, 1e-9 * (1 + aire)) << nom;
}

TEST(Polygones, RegulierSurUnCote) {
    // The fixed seed makes each run draw the same polygons, so a failure can be reproduced.
    std::mt19937_64 rng(41);
    std::uniform_int_distribution<int> cotes(3, 50);
    std::uniform_real_distribution<double> coord(-800, 800);
    for (int k = 0; k < 2000; ++k) {
        const int n = cotes(rng);
        const Point2D p1{coord(rng), coord(rng)}, p2{coord(rng), coord(rng)};
        const double l = Distance(p1, p2);
        // Nearly coincident points are skipped, which keeps the direction from P1 to P2 well
        // defined.
        if (l < 1) continue;
        const std::string nom = "n=" + std::to_string(n);

        const auto polys = LirePolygones(CalculPolygoneRegulier2(n, p1.x, p1.y, p2.x, p2.y, 0));
        ASSERT_EQ(polys.size(), 1u);
        VerifierRegulier(polys[0], n, l, nom);
        // The list starts at P2 and ends at P1: the closing edge is the given side.
        const double tol = 1e-9 * (1 + l);
        ASSERT_NEAR(polys[0].sommets.front().x, p2.x, tol) << nom;
        ASSERT_NEAR(polys[0].sommets.front().y, p2.y, tol) << nom;
        ASSERT_NEAR(polys[0].sommets.back().x, p1.x, tol) << nom;
        ASSERT_NEAR(polys[0].sommets.back().y, p1.y, tol) << nom;

        const Polygone ancien = LirePolygone(CalculPolygoneRegulier2_old(n, p1.x, p1.y, p2.x, p2.y));
        VerifierRegulier(ancien, n, l, nom + " old");
        // Exact comparison: the old text opens with the given points, so they must come back from
        // the text as the very same doubles.
        ASSERT_EQ(ancien.sommets[0].x, p1.x);
        ASSERT_EQ(ancien.sommets[1].y, p2.y);
        // A tolerance of 0 demands equality: for the same input the old and the current function
        // must agree on the centre to the last digit.
        ASSERT_NEAR(ancien.centre.x, polys[0].centre.x, 0) << nom;
        ASSERT_NEAR(ancien.centre.y, polys[0].centre.y, 0) << nom;
    }
}

TEST(Polygones, RegulierDepuisLeCentre) {
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<int> cotes(3, 50);
    // The angles go past a full turn (about 6.28) both ways, so the previews are also tried with
    // angles outside one turn.
    std::uniform_real_distribution<double> coord(-800, 800), angle(-7, 7);
    for (int k = 0; k < 2000; ++k) {
        const int n = cotes(rng);
        const Point2D c{coord(rng), coord(rng)}, v{coord(rng), coord(rng)};
        const double r = Distance(c, v);
        if (r < 1) continue;
        // VerifierRegulier expects a side, so the radius is converted by the inverse of its own
        // formula.
        const double l = 2 * r * std::sin(Pi / n);
        const std::string nom = "n=" + std::to_string(n);

        const auto polys = LirePolygones(CalculPolygoneRegulier_Centre_Sommet(n, c.x, c.y, v.x, v.y, 0));
        ASSERT_EQ(polys.size(), 1u);
        VerifierRegulier(polys[0], n, l, nom);
        ASSERT_EQ(polys[0].centre.x, c.x);  // the centre as given
        ASSERT_EQ(polys[0].centre.y, c.y);
        ASSERT_NEAR(polys[0].sommets.back().x, v.x, 1e-9 * (1 + r)) << nom;  // ends at the given vertex
        ASSERT_NEAR(polys[0].sommets.back().y, v.y, 1e-9 * (1 + r)) << nom;

        // The previews, from a point on the circle right of the centre.
        const double a = angle(rng);
        const Point2D droite{c.x + r, c.y};
        const Polygone sommet =
            LirePolygone(CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(n, c.x, c.y, droite.x, droite.y, a));
        VerifierRegulier(sommet, n, l, nom + " vertex preview");
        // The remainder folds the difference into -pi to pi, so angles a whole turn apart count as
        // equal. With a = -0.5 and a measured 5.7832, the difference 6.2832 becomes 0.
        ASSERT_NEAR(std::remainder(AngleTrigonometrique(c.x, c.y, sommet.sommets[0].x, sommet.sommets[0].y) - a,
                                   DeuxPi),
                    0, 1e-9)
            << nom;

        const Polygone cote =
            LirePolygone(CalculPolygoneRegulier_Centre_Sommet_CanvasMobile(n, c.x, c.y, droite.x, droite.y, a));
        VerifierRegulier(cote, n, l, nom + " side preview");
        // The side preview places its reference side on the closing edge. For a = 0 that is the
        // bottom side, run from left to right, with its middle straight below the centre.
        const Point2D fin = cote.sommets[0], debut = cote.sommets[n - 1];
        // The side V(n-1) -> V(0) runs in the direction a ...
        ASSERT_NEAR(std::remainder(AngleTrigonometrique(debut.x, debut.y, fin.x, fin.y) - a, DeuxPi), 0, 1e-9)
            << nom;
        // ... and its middle lies in the direction a - pi/2 from the centre.
        const Point2D milieu{(debut.x + fin.x) / 2, (debut.y + fin.y) / 2};
        ASSERT_NEAR(std::remainder(AngleTrigonometrique(c.x, c.y, milieu.x, milieu.y) - (a - DemiPi), DeuxPi), 0,
                    1e-9)
            << nom;
    }
}

// ---- Star steps ------------------------------------------------------------------

// Index m of vertex v, where V(m) is V(0) turned about c by m times 2pi/n.
int IndiceSommet(Point2D c, Point2D v0, Point2D v, int n) {
    const double tour = AngleTrigonometrique(c.x, c.y, v.x, v.y) - AngleTrigonometrique(c.x, c.y, v0.x, v0.y);
    // Measures the turn in steps of 2pi/n; a vertex that belongs to the figure gives a whole
    // number up to rounding, which the check below enforces.
    const double pas = tour / (DeuxPi / n);
    const double m = std::round(pas);
    EXPECT_NEAR(pas, m, 1e-6);
    // In C++ the remainder keeps the sign of m, so n is added before the second modulo. For n = 5,
    // m = -2 gives -2, then 3; m = 7 gives 2, then 7, then 2.
    return static_cast<int>(((static_cast<long long>(m) % n) + n) % n);
}

// Polygon k visits V(k + j (s + 1)); the polygons fall into gcd(n, s + 1)
// distinct vertex sets of n / gcd vertices each.
void VerifierEtoiles(int n, int s, Point2D c, Point2D v0, const std::vector<Polygone>& polys,
                     const std::string& nom) {
    ASSERT_EQ(static_cast<int>(polys.size()), s + 1) << nom;
    // For n = 8 and s = 3 the gcd is 4: four different vertex sets of two vertices each. For n = 5
    // and s = 1 it is 1, so both polygons visit all five vertices.
    const int g = std::gcd(n, s + 1);
    std::set<std::set<int>> ensembles;
    for (int k = 1; k <= s + 1; ++k) {
        const Polygone& p = polys[k - 1];
        // The list holds n entries even when the path closes early and runs over the same few
        // vertices again.
        ASSERT_EQ(static_cast<int>(p.sommets.size()), n) << nom;
        std::set<int> visites;
        for (int j = 0; j < n; ++j) {
            const int m = IndiceSommet(c, v0, p.sommets[j], n);
            // Polygons are counted from 1, so the first starts at V(1). For n = 5 and s = 1 it
            // visits 1, 3, 0, 2, 4. With s = 0 it ends at V(0), the given vertex.
            ASSERT_EQ(m, (k + j * (s + 1)) % n) << nom << " polygon " << k << " vertex " << j;
            visites.insert(m);
        }
        ASSERT_EQ(static_cast<int>(visites.size()), n / g) << nom;
        ensembles.insert(visites);
    }
    // Polygons that share a vertex set merge in the outer set, which leaves one entry per distinct
    // star.
    ASSERT_EQ(static_cast<int>(ensembles.size()), g) << nom;
}

TEST(Polygones, PasDEtoile) {
    struct Cas {
        int n, s;
    };
    // The pairs cover steps that are coprime with n, such as 5 and 2, and steps that share a
    // factor, such as 6 and 2. In {4, 3} the step is a full turn, so each polygon stays on one
    // vertex.
    const Cas cas[] = {{5, 1}, {6, 1}, {8, 1}, {8, 3}, {9, 2}, {12, 3}, {7, 2}, {10, 4}, {4, 3}};
    for (const auto& c : cas) {
        const std::string nom = "n=" + std::to_string(c.n) + " s=" + std::to_string(c.s);
        const Point2D p1{100, 200}, p2{130, 190};
        const auto polys = LirePolygones(CalculPolygoneRegulier2(c.n, p1.x, p1.y, p2.x, p2.y, c.s));
        ASSERT_FALSE(polys.empty()) << nom;
        // Here V(0) is P1 and V(1) is P2. The centre is not an input of this function, so it is
        // read from the first polygon.
        VerifierEtoiles(c.n, c.s, polys[0].centre, p1, polys, nom);

        const Point2D centre{-40, 25}, sommet{10, 60};
        VerifierEtoiles(c.n, c.s, centre, sommet,
                        LirePolygones(CalculPolygoneRegulier_Centre_Sommet(c.n, centre.x, centre.y, sommet.x,
                                                                           sommet.y, c.s)),
                        nom + " from the centre");
    }
    std::mt19937_64 rng(43);
    std::uniform_int_distribution<int> cotes(3, 50);
    for (int k = 0; k < 300; ++k) {
        const int n = cotes(rng);
        // The upper bound depends on the n just drawn, so the distribution is built anew in each
        // round.
        const int s = std::uniform_int_distribution<int>(0, n / 2)(rng);
        const Point2D centre{12, -7}, sommet{52, 23};
        VerifierEtoiles(n, s, centre, sommet,
                        LirePolygones(CalculPolygoneRegulier_Centre_Sommet(n, centre.x, centre.y, sommet.x,
                                                                           sommet.y, s)),
                        "n=" + std::to_string(n) + " s=" + std::to_string(s));
    }
}

// Every point comes from the rotation's text: the text of a polygon holds
// exactly the numbers of the turned points.
TEST(Polygones, SommetsCommeLeTexteDeLaRotation) {
    const double cx = 13.7, cy = -2.25, x = 41.3, y = 8.9;
    const int n = 7;
    const Polygone p = LirePolygone(CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(n, cx, cy, x, y, 0.3));
    // The given point turned by the preview's angle is the first vertex. It is read back from the
    // text, because the later vertices start from the value as written there.
    const std::string v0 = Rotation(cx, cy, x, y, 0.3);
    const Point2D premier{fw::Val(fw::NthField(v0, " ", 1)), fw::Val(fw::NthField(v0, " ", 2))};
    ASSERT_EQ(p.sommets[0].x, premier.x);
    ASSERT_EQ(p.sommets[0].y, premier.y);
    for (int i = 1; i < n; ++i) {
        // Each vertex is turned from the first one by the full angle, not from its neighbour, so
        // rounding does not build up. The comparison is exact, so even the order of the operations
        // in this angle matters.
        const std::string t = Rotation(cx, cy, premier.x, premier.y, (2.0 * i * Pi) / n);
        EXPECT_EQ(p.sommets[i].x, fw::Val(fw::NthField(t, " ", 1))) << i;
        EXPECT_EQ(p.sommets[i].y, fw::Val(fw::NthField(t, " ", 2))) << i;
    }
}

}  // namespace

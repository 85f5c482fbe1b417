// The star median lines, "Alhambra" and "Voronoï", on figures whose answer is
// known beforehand: regular star polygons around one point, Voronoi cells of an
// acute triangulation (the tips are the circumcentres), crossing points moved
// along and across their links, dead ends, the chord of a narrow corner and
// rays that never meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EtoilesTestSupport.h"

namespace {

using etoiles_test::Cap;
using etoiles_test::Cote;
using etoiles_test::Distance;
using etoiles_test::Ecart;
using etoiles_test::Etoiles;
using etoiles_test::kPi;
using etoiles_test::MedianesEtoiles;
using etoiles_test::Methode;
using etoiles_test::Milieu;
using etoiles_test::Pt;
using ModuleDessin::Point2D;

constexpr double kDeg = kPi / 180;

Point2D Sommet(const DocumentModel& doc, int p) {
    return {doc.ListBoxPointsGraphe.X(p - 1), doc.ListBoxPointsGraphe.Y(p - 1)};
}

int Cellules(const DocumentModel& doc) {
    int n = 0;
    for (char c : doc.ListePolygonesEntrelacs) n += c == '/';
    return n;
}

// The numbers of the star-cell records, record by record.
std::vector<std::vector<double>> LireCellules(const DocumentModel& doc) {
    std::vector<std::vector<double>> out;
    for (std::string_view rec : fw::SplitFields(doc.ListePolygonesEntrelacs, "/")) {
        if (rec.empty()) continue;
        std::vector<double> v;
        for (std::string_view f : fw::SplitFields(rec, ";"))
            if (!f.empty()) v.push_back(fw::Val(f));
        out.push_back(v);
    }
    return out;
}

// Distance from q to the line through a and b.
double HorsDeLaDroite(Point2D q, Point2D a, Point2D b) { return std::fabs(Cote(q, a, b)); }

// One point linked to n points spread evenly at 2R around it, the first at
// `depart` radians (screen anticlockwise).
void Rosace(EngineDoc& e, int n, double R, double depart) {
    std::vector<std::pair<double, double>> pts{{600, 600}};
    for (int t = 0; t < n; ++t) {
        const double a = depart + 2 * kPi * t / n;
        pts.emplace_back(600 + 2 * R * std::cos(a), 600 - 2 * R * std::sin(a));
    }
    e.Points(pts);
    for (int t = 0; t < n; ++t) WriteLink(e.doc, 1, t + 2, '1');
    A_0_CalculsNouveauGraphe(e.doc);
}

// The rays of the Hankin method at the crossing angle 90 - 180 m / n degrees
// draw the regular star {n/m} around the centre: its points are the link
// midpoints, its inner corners the tips, on the corners' bisectors.
TEST(EtoilesMedianes, RosacesDonnentLesPolygonesEtoiles) {
    struct Cas {
        int n, m;
        double rayonPointe;  // tip radius / R
    };
    const Cas cas[] = {{8, 2, 0.76537}, {8, 3, 0.54120},  {6, 2, 0.57735},
                       {5, 2, 0.38197}, {12, 5, 0.51764}, {7, 3, 0.35690}};
    const double R = 100;
    for (const Cas& c : cas) {
        for (double depart : {0.0, 0.3}) {
            SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.m) + " from " + std::to_string(depart));
            EngineDoc e;
            Etoiles(e.doc, Methode::Hankin);
            e.doc.AngleCroisement = (90.0 - 180.0 * c.m / c.n) * kDeg;
            Rosace(e, c.n, R, depart);
            MedianesEtoiles(e.doc, Methode::Hankin);
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            const Point2D centre = Sommet(e.doc, 1);
            std::vector<Point2D> milieux;
            for (int p = 2; p <= c.n + 1; ++p) milieux.push_back(Milieu(centre, Sommet(e.doc, p)));
            int autourDuCentre = 0;
            for (int r = 1; r <= t.Ubound1(); ++r) {
                if (t(r, Trait::kPointCoin) != 1) continue;
                ++autourDuCentre;
                const Point2D p0 = Pt(t, r, 1), pm = Pt(t, r, 9), p1 = Pt(t, r, 5);
                const int j = static_cast<int>(t(r, Trait::kPointArrivee));
                const int k = static_cast<int>(t(r, Trait::kPointDepart));
                EXPECT_NEAR(Distance(p0, milieux[j - 2]), 0, 1e-9);
                EXPECT_NEAR(Distance(p1, milieux[k - 2]), 0, 1e-9);
                EXPECT_NEAR(Distance(pm, centre) / R, c.rayonPointe, 5e-5);
                EXPECT_NEAR(Distance(pm, p0), Distance(pm, p1), 1e-6);
                // P0 -> tip runs along a chord of the star: towards the
                // midpoint m links further round, one way or the other.
                const Point2D avant = milieux[(j - 2 + c.m) % c.n], apres = milieux[(j - 2 + c.n - c.m) % c.n];
                EXPECT_LT(std::min(HorsDeLaDroite(pm, p0, avant), HorsDeLaDroite(pm, p0, apres)), 1e-6);
                // Straight halves, their controls at the quarter points.
                EXPECT_NEAR(Distance(Pt(t, r, 3), {(3 * p0.x + pm.x) / 4, (3 * p0.y + pm.y) / 4}), 0, 1e-9);
                EXPECT_NEAR(Distance(Pt(t, r, 13), {(p1.x + 3 * pm.x) / 4, (p1.y + 3 * pm.y) / 4}), 0, 1e-9);
            }
            EXPECT_EQ(autourDuCentre, c.n);
            // One cell per corner of the centre; the dead ends are wide
            // corners and have none.
            const auto cellules = LireCellules(e.doc);
            ASSERT_EQ(static_cast<int>(cellules.size()), c.n);
            for (const auto& v : cellules) {
                ASSERT_EQ(v.size(), 8u);
                EXPECT_NEAR(v[6], centre.x, 1e-9);
                EXPECT_NEAR(v[7], centre.y, 1e-9);
                EXPECT_NEAR(std::hypot(v[2] - centre.x, v[3] - centre.y) / R, c.rayonPointe, 5e-5);
            }
        }
    }
}

// With rays perpendicular to the links through their midpoints, both methods
// put the tip of every triangle corner at the triangle's circumcentre, so that
// the star cells around a point tile its Voronoi cell.
TEST(EtoilesMedianes, PointesAuxCentresDesCerclesCirconscrits) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> bruit(-4, 4);
    const double pas = 60, h = pas * std::sqrt(3.0) / 2;
    const int lignes = 6, colonnes = 6;
    planes::Graph g;
    for (int l = 0; l < lignes; ++l)
        for (int c = 0; c < colonnes; ++c)
            g.points.emplace_back(100 + c * pas + (l % 2) * pas / 2 + bruit(rng), 100 + l * h + bruit(rng));
    auto num = [&](int l, int c) { return l * colonnes + c + 1; };
    for (int l = 0; l < lignes; ++l)
        for (int c = 0; c < colonnes; ++c) {
            if (c + 1 < colonnes) g.links.emplace_back(num(l, c), num(l, c + 1));
            if (l + 1 < lignes) {
                g.links.emplace_back(num(l, c), num(l + 1, c));
                const int autre = c + (l % 2 ? 1 : -1);
                if (autre >= 0 && autre < colonnes) g.links.emplace_back(num(l, c), num(l + 1, autre));
            }
        }
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        EngineDoc e;
        Etoiles(e.doc, m);
        e.doc.AngleCroisement = kPi / 2;
        e.doc.AngleLimiteVoronoi = 0;
        planes::Load(e, g);
        MedianesEtoiles(e.doc, m);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const GraphTable& gt = e.doc.ListBoxPointsGraphe;
        int triangles = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const int j = static_cast<int>(t(r, Trait::kPointArrivee)), i = static_cast<int>(t(r, Trait::kPointCoin)),
                      k = static_cast<int>(t(r, Trait::kPointDepart));
            if (t(r, Trait::kAngle) >= 180 || j == k || gt.LinkCode(j, k) == '0') continue;
            ++triangles;
            const Point2D a = Sommet(e.doc, j), b = Sommet(e.doc, i), c = Sommet(e.doc, k);
            // The circumcentre from the perpendicular bisectors' equations.
            const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
            const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
            const Point2D o{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                            (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
            EXPECT_NEAR(Distance(Pt(t, r, 9), o), 0, 1e-6) << "corner " << j << " " << i << " " << k;
        }
        // Every triangle seen from its three corners.
        EXPECT_EQ(triangles, 3 * 2 * (lignes - 1) * (colonnes - 1));
    }
}

// On a square grid, rays at right angles to the links run exactly along and
// across the screen's axes; they still meet at the centre of each square
// (where the bands of opposite corners would run into each other with no
// crossing: the tips are drawn smaller, on the diagonal towards that centre,
// at least a fifth of the way out).
TEST(EtoilesMedianes, RayonsVerticauxSurLaGrille) {
    std::mt19937 rng(1);
    const planes::Graph g = planes::Grid(5, 6, 40, rng);
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        EngineDoc e;
        Etoiles(e.doc, m);
        e.doc.AngleCroisement = kPi / 2;
        e.doc.AngleLimiteVoronoi = 0;
        planes::Load(e, g);
        MedianesEtoiles(e.doc, m);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        int carres = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            if (t(r, Trait::kAngle) != 90) continue;
            ++carres;
            const Point2D pj = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointArrivee)));
            const Point2D pk = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointDepart)));
            const Point2D centre = Milieu(pj, pk), mi = Milieu(Pt(t, r, 1), Pt(t, r, 5)), pm = Pt(t, r, 9);
            const double l = Distance(mi, centre);
            const double e = ((pm.x - mi.x) * (centre.x - mi.x) + (pm.y - mi.y) * (centre.y - mi.y)) / (l * l);
            EXPECT_NEAR(std::fabs(Cote(pm, mi, centre)), 0, 1e-9) << "row " << r;
            EXPECT_GE(e, 0.2 - 1e-9) << "row " << r;
            EXPECT_LE(e, 1 + 1e-9) << "row " << r;
        }
        EXPECT_EQ(carres, 4 * 4 * 5);
        // The straight corners along the border have parallel rays: only
        // "Voronoï" keeps a cell for them.
        EXPECT_EQ(Cellules(e.doc), m == Methode::Hankin ? carres : carres + 2 * (3 + 4));
    }
}

// The walls and oriented codes are drawn as crossings of code "1".
TEST(EtoilesMedianes, LesCodesSeReplientSurLeCroisementSimple) {
    std::mt19937 rng(3);
    const planes::Graph g = planes::Triangulation(5, 50, rng);
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        EngineDoc temoin;
        Etoiles(temoin.doc, m);
        temoin.doc.DeltaCroisement = 0.2;
        planes::Load(temoin, g, '1');
        MedianesEtoiles(temoin.doc, m);
        for (char code : std::string("34RSTUVWrstuvw")) {
            SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " code " + code);
            EngineDoc e;
            Etoiles(e.doc, m);
            e.doc.DeltaCroisement = 0.2;
            planes::Load(e, g, code);
            MedianesEtoiles(e.doc, m);
            const DoubleArray2D &t = e.doc.ArrayStringBandelettes, &u = temoin.doc.ArrayStringBandelettes;
            ASSERT_EQ(t.Ubound1(), u.Ubound1());
            ASSERT_GT(t.Ubound1(), 0);
            for (int r = 1; r <= t.Ubound1(); ++r) {
                EXPECT_EQ(t(r, Trait::kCodeArrivee), 49);
                EXPECT_EQ(t(r, Trait::kCodeDepart), 49);
                for (int c = 1; c <= 20; ++c) ASSERT_EQ(t(r, c), u(r, c)) << "row " << r << " column " << c;
            }
        }
    }
}

// Crossing points: code "1" moved along the link towards the corner point,
// code "2" moved across it to the left of the strand's travel as seen on the
// screen, so that the traits travelling the other way use the mirror image.
TEST(EtoilesMedianes, PointsDeCroisementDeplaces) {
    struct Cas {
        char code;
        double d, dp;
    };
    const Cas cas[] = {{'1', 0, 0}, {'1', 0.5, 0.3}, {'1', -0.25, 0}, {'2', 0, 0}, {'2', 0.3, 0.2}, {'2', 0, -0.4}};
    std::mt19937 rng(5);
    const planes::Graph g = planes::RandomPlane(30, rng);
    for (Methode m : {Methode::Hankin, Methode::Voronoi})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " code " + c.code + " d " + std::to_string(c.d) + " dp " +
                         std::to_string(c.dp));
            EngineDoc e;
            Etoiles(e.doc, m);
            e.doc.DeltaCroisement = c.d;
            e.doc.DeltaCroisementP = c.dp;
            planes::Load(e, g, c.code);
            MedianesEtoiles(e.doc, m);
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            ASSERT_GT(t.Ubound1(), 0);
            for (int r = 1; r <= t.Ubound1(); ++r) {
                const Point2D pj = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointArrivee)));
                const Point2D pi = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointCoin)));
                const Point2D pk = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointDepart)));
                // (link's far end, corner, crossing, travel from, travel to)
                const struct {
                    Point2D loin, s, de, vers;
                } bouts[2] = {{pj, Pt(t, r, 1), pj, pi}, {pk, Pt(t, r, 5), pi, pk}};
                for (const auto& b : bouts) {
                    const double h = Distance(b.loin, pi) / 2;
                    const Point2D mil = Milieu(b.loin, pi);
                    if (c.code == '1') {
                        const Point2D attendu{mil.x + c.d * (pi.x - mil.x), mil.y + c.d * (pi.y - mil.y)};
                        EXPECT_NEAR(Distance(b.s, attendu), 0, 1e-9) << "row " << r;
                    } else {
                        EXPECT_NEAR(Cote(b.s, b.de, b.vers), c.dp * h, 1e-9) << "row " << r;
                        EXPECT_NEAR(Distance(b.s, mil), std::fabs(c.dp) * h, 1e-9) << "row " << r;
                    }
                }
            }
        }
}

// A dead end is a wide corner: its tip lies on the link carried on beyond
// the end point, at a quarter of the link times the tip factor, its controls
// at the tangent length on either side of the tip's direction.
TEST(EtoilesMedianes, CulDeSac) {
    for (Methode m : {Methode::Hankin, Methode::Voronoi})
        for (double coeff : {1.0, 0.5, 2.0})
            for (char code : {'1', '2'}) {
                SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " coeff " + std::to_string(coeff) + " code " + code);
                EngineDoc e;
                Etoiles(e.doc, m);
                e.doc.CoeffLongueurPointeCoin = coeff;
                e.doc.CoeffPointes = 1.5;
                e.doc.DeltaCroisementP = 0.2;
                e.doc.AngleTangenteCoin = 80 * kDeg;
                e.Points({{100, 100}, {160, 180}});
                WriteLink(e.doc, 1, 2, code);
                A_0_CalculsNouveauGraphe(e.doc);
                MedianesEtoiles(e.doc, m);
                const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
                ASSERT_EQ(t.Ubound1(), 2);
                EXPECT_EQ(Cellules(e.doc), 0);
                for (int r = 1; r <= 2; ++r) {
                    const int i = static_cast<int>(t(r, Trait::kPointCoin)),
                              j = static_cast<int>(t(r, Trait::kPointArrivee));
                    EXPECT_EQ(t(r, Trait::kPointDepart), j);
                    EXPECT_EQ(t(r, Trait::kAngle), 360);
                    const Point2D pi = Sommet(e.doc, i), pj = Sommet(e.doc, j), pm = Pt(t, r, 9);
                    const double h = Distance(pi, pj) / 2;
                    EXPECT_NEAR(Distance(pm, pi), h / 2 * coeff, 1e-9);
                    EXPECT_NEAR(Ecart(Cap(pj, pi), Cap(pi, pm)), 0, 1e-9);
                    const double g = Cap(pi, pm);
                    for (int col : {11, 13}) {
                        const Point2D c = Pt(t, r, col);
                        EXPECT_NEAR(Distance(c, pm), h * 0.3 * 1.5, 1e-9);
                        const double tourne = col == 11 ? 80 * kDeg : -80 * kDeg;
                        EXPECT_NEAR(Ecart(g + tourne, Cap(pm, c)), 0, 1e-9);
                    }
                    // Both crossing points on the one link: the same point
                    // for "1", mirror images across the link for "2".
                    const Point2D p0 = Pt(t, r, 1), p1 = Pt(t, r, 5);
                    if (code == '1') {
                        EXPECT_NEAR(Distance(p0, p1), 0, 1e-9);
                    } else {
                        EXPECT_NEAR(Cote(p0, pj, pi), -Cote(p1, pj, pi), 1e-9);
                        EXPECT_GT(std::fabs(Cote(p0, pj, pi)), 1);
                    }
                }
            }
}

// The polyline of trait row r as the star drawer draws it: P0, C1, C2, tip,
// C3, C4, P1.
std::vector<Point2D> Chemin(const DoubleArray2D& t, int r) {
    std::vector<Point2D> c;
    for (int col : {1, 3, 11, 9, 13, 7, 5}) c.push_back(Pt(t, r, col));
    return c;
}

double DistanceAuSegment(Point2D q, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double u = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return Distance(q, {a.x + u * dx, a.y + u * dy});
}

double DistanceAuChemin(Point2D q, const std::vector<Point2D>& c) {
    double d = 1e300;
    for (size_t k = 1; k < c.size(); ++k) d = std::min(d, DistanceAuSegment(q, c[k - 1], c[k]));
    return d;
}

// Whether q lies inside the polygon of the path closed from its last point
// back to its first (even-odd rule).
bool DansLaBoucle(Point2D q, const std::vector<Point2D>& c) {
    bool dedans = false;
    for (size_t k = 0; k < c.size(); ++k) {
        const Point2D a = c[k], b = c[(k + 1) % c.size()];
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * (b.x - a.x)) dedans = !dedans;
    }
    return dedans;
}

// A wide corner's loop that runs into another trait is drawn smaller; it
// still turns round its point, which stays inside it at least half a band
// from its median line, and it keeps clear of the traits it ran into (its
// median line a band from theirs, less the tenth the edges take). Drawn in
// towards the middle of its crossing points, it passed its point: at a
// crossing angle of 60 degrees the dead end in the middle of a square,
// beside the star tips of the flat corners on the three other sides that
// reach down towards it, had its point outside the loop; so had the loops
// round the corners of 252 degrees on either side of the 36-degree notch
// between two pentagons about one point, whose rays cross in the notch
// (as on the border of the dodecahedron's net).
TEST(EtoilesMedianes, UneBoucleDessineePlusPetiteTourneAutourDeSonPoint) {
    struct Figure {
        const char* nom;
        std::vector<std::pair<double, double>> points;
        std::vector<std::pair<int, int>> liens;
        double largeur;
    };
    // Two regular pentagons of side 60 about the point (300, 300), their
    // sides there at 0 and 108 degrees and at 144 and 252 (anticlockwise as
    // seen), each walked from that point turning 72 degrees at each corner.
    Figure pentagones{"two pentagons about a notch", {{300, 300}}, {}, 10};
    for (double depart : {0.0, 144.0}) {
        const int premier = static_cast<int>(pentagones.points.size()) + 1;
        double x = 300, y = 300;
        for (int c = 0; c < 4; ++c) {
            x += 60 * std::cos((depart + 72 * c) * kDeg);
            y -= 60 * std::sin((depart + 72 * c) * kDeg);
            pentagones.points.emplace_back(x, y);
        }
        pentagones.liens.emplace_back(1, premier);
        for (int c = 0; c < 3; ++c) pentagones.liens.emplace_back(premier + c, premier + c + 1);
        pentagones.liens.emplace_back(premier + 3, 1);
    }
    const Figure carre{"a dead end in the middle of a square",
                       {{80, 80}, {170, 80}, {260, 80}, {80, 170}, {170, 170}, {260, 170}, {80, 260}, {170, 260},
                        {260, 260}},
                       {{1, 2}, {2, 3}, {3, 6}, {6, 9}, {9, 8}, {8, 7}, {7, 4}, {4, 1}, {4, 5}},
                       30};
    struct Cas {
        const Figure* figure;
        int croisement;  // degrees
    };
    for (const Cas& c : {Cas{&pentagones, 45}, Cas{&carre, 45}, Cas{&carre, 60}})
        for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
            SCOPED_TRACE(std::string(c.figure->nom) + ", crossing " + std::to_string(c.croisement) + ", " +
                         etoiles_test::Nom(m));
            EngineDoc e;
            Etoiles(e.doc, m);
            e.doc.LargeurBande = c.figure->largeur;
            e.doc.AngleCroisement = c.croisement * kDeg;
            e.Points(c.figure->points);
            for (auto [a, b] : c.figure->liens) WriteLink(e.doc, a, b, '1');
            A_0_CalculsNouveauGraphe(e.doc);
            MedianesEtoiles(e.doc, m);
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            const double w = c.figure->largeur;
            auto liens = [&t](int r) {
                const int j = static_cast<int>(t(r, Trait::kPointArrivee));
                const int i = static_cast<int>(t(r, Trait::kPointCoin));
                const int k = static_cast<int>(t(r, Trait::kPointDepart));
                return std::array<std::pair<int, int>, 2>{std::minmax(j, i), std::minmax(i, k)};
            };
            int boucles = 0;
            for (int r = 1; r <= t.Ubound1(); ++r) {
                if (!(t(r, Trait::kAngle) > 181)) continue;
                ++boucles;
                SCOPED_TRACE("trait " + std::to_string(r));
                const std::vector<Point2D> boucle = Chemin(t, r);
                const Point2D pi = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointCoin)));
                EXPECT_TRUE(DansLaBoucle(pi, boucle));
                EXPECT_GE(DistanceAuChemin(pi, boucle), w / 2 * (1 - 1e-9));
                for (int u = 1; u <= t.Ubound1(); ++u) {
                    const auto a = liens(r), b = liens(u);
                    if (u == r || a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1]) continue;
                    double ecart = 1e300;
                    const std::vector<Point2D> autre = Chemin(t, u);
                    for (Point2D q : autre) ecart = std::min(ecart, DistanceAuChemin(q, boucle));
                    for (Point2D q : boucle) ecart = std::min(ecart, DistanceAuChemin(q, autre));
                    EXPECT_GE(ecart, 0.9 * w) << "against trait " << u;
                }
            }
            EXPECT_GT(boucles, 0);
        }
}

// A right-angled corner: A = (100, 0) - I = (0, 0) - K = (0, 100) on the
// screen, crossing points at the midpoints.
struct Equerre : EngineDoc {
    explicit Equerre(Methode m) {
        Etoiles(doc, m);
        Points({{300, 200}, {200, 200}, {200, 300}});
        WriteLink(doc, 1, 2, '1');
        WriteLink(doc, 2, 3, '1');
        A_0_CalculsNouveauGraphe(doc);
    }
    int Coin() const {
        return median_test::RowOf(doc, 1, 2, 3) ? median_test::RowOf(doc, 1, 2, 3) : median_test::RowOf(doc, 3, 2, 1);
    }
};

// Under the chord rule the trait is the segment between the two crossing
// points broken at its middle; a corner that is exactly at the limit takes
// it, a negative limit counts as its size.
TEST(EtoilesMedianes, LaCordeDesCoinsEtroits) {
    struct Cas {
        double limite;  // AngleLimiteVoronoi, degrees
        bool corde;
    };
    const Cas cas[] = {{91, true}, {90, true}, {-91, true}, {89, false}, {0, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.limite);
        Equerre e(Methode::Voronoi);
        e.doc.AngleCroisement = 30 * kDeg;
        e.doc.AngleLimiteVoronoi = c.limite * kDeg;
        MedianesEtoiles(e.doc, Methode::Voronoi);
        const int r = e.Coin();
        ASSERT_GT(r, 0);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const Point2D p0 = Pt(t, r, 1), p1 = Pt(t, r, 5), pm = Pt(t, r, 9);
        EXPECT_EQ(Distance(pm, Milieu(p0, p1)) < 1e-9, c.corde);
        EXPECT_NEAR(HorsDeLaDroite(Pt(t, r, 11), p0, pm), 0, 1e-9);
        EXPECT_EQ(Cellules(e.doc), 1);
        const auto cel = LireCellules(e.doc);
        ASSERT_EQ(cel.size(), 1u);
        EXPECT_NEAR(cel[0][2], pm.x, 1e-9);
        EXPECT_NEAR(cel[0][3], pm.y, 1e-9);
        EXPECT_NEAR(cel[0][6], 200, 1e-12);
        EXPECT_NEAR(cel[0][7], 200, 1e-12);
    }
}

// At 45 degrees in a right-angled corner the two rays run along one line:
// the tip is the arriving ray's end; "Alhambra" writes no cell for it,
// "Voronoï" keeps the cell.
TEST(EtoilesMedianes, RaysQuiNeSeCoupentPas) {
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        Equerre e(m);
        e.doc.AngleCroisement = 45 * kDeg;
        e.doc.AngleLimiteVoronoi = 0;
        e.doc.CoeffCotesPetitAngle = 0.8;
        MedianesEtoiles(e.doc, m);
        const int r = e.Coin();
        ASSERT_GT(r, 0);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const Point2D p0 = Pt(t, r, 1), pm = Pt(t, r, 9);
        const Point2D pj = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointArrivee)));
        const Point2D pi = Sommet(e.doc, 2);
        // The arriving ray: from P0 at 45 degrees off the link, its length
        // 0.9 x 0.8 of half the distance between the midpoints.
        const double longueur = 50 * std::sqrt(2.0) * 0.9 * 0.8 / 2;
        EXPECT_NEAR(Distance(p0, pm), longueur, 1e-9);
        EXPECT_NEAR(std::fabs(Ecart(Cap(pj, pi), Cap(p0, pm))), kPi / 4, 1e-9);
        EXPECT_EQ(Cellules(e.doc), m == Methode::Hankin ? 0 : 1);
    }
}

// Two long rectangles side by side: the top middle point, moved `enDedans`
// towards the bottom row, makes a corner of the outer face of about 180
// degrees between two links 2 L long. Its rays meet about L above the
// border; a tip that would stand more than three band widths (or the tip
// length of a wide corner, when longer) above the line between its crossing
// points, whatever the crossing angle, is drawn lower, on the way from their
// middle to where the rays meet; the bound grows as the corner leaves flat.
// A tip under the bound stays where the rays meet.
TEST(EtoilesMedianes, UnCoinPresquePlatNeDressePasSaPointeHorsDuNoeud) {
    struct Cas {
        const char* nom;
        double L, largeur, croisement, enDedans, coeffPointe;
        double hauteur;  // the tip's height above the line P0 P1; 0: where the rays meet
    };
    const double plat178 = 1 - 2 * std::atan(5.0 / 300) / (kPi / 2);
    const Cas cas[] = {
        // The tip length (150 + 150) / 4 x the tip factor is longer than three widths.
        {"flat, thin band", 150, 10, 45 * kDeg, 0, 1, 75},
        {"flat, long tip length", 150, 10, 45 * kDeg, 0, 1.6, 120},
        {"178 degrees", 150, 10, 45 * kDeg, 5, 1, std::hypot(300.0, 5.0) / 4 / plat178},
        // Three widths are.
        {"flat, band of 30, steeper rays", 150, 30, 60 * kDeg, 0, 1, 90},
        {"flat, band of 30, flatter rays: under the bound", 150, 30, 30 * kDeg, 0, 1, 0},
        {"flat, wide band: under the bound", 150, 60, 45 * kDeg, 0, 1, 0},
        {"square cells, band of a sixth of the step", 45, 15, 45 * kDeg, 0, 1, 0},
        {"square cells, thin band", 45, 10, 45 * kDeg, 0, 1, 30},
    };
    for (const Cas& c : cas)
        for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
            SCOPED_TRACE(std::string(c.nom) + " " + etoiles_test::Nom(m));
            EngineDoc e;
            Etoiles(e.doc, m);
            e.doc.LargeurBande = c.largeur;
            e.doc.AngleCroisement = c.croisement;
            e.doc.CoeffLongueurPointeCoin = c.coeffPointe;
            const double x0 = 100, y0 = 200, l = 2 * c.L, h = 100;
            e.Points({{x0, y0}, {x0 + l, y0 + c.enDedans}, {x0 + 2 * l, y0}, {x0, y0 + h}, {x0 + l, y0 + h},
                      {x0 + 2 * l, y0 + h}});
            for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}}) WriteLink(e.doc, a, b, '1');
            A_0_CalculsNouveauGraphe(e.doc);
            MedianesEtoiles(e.doc, m);
            const int r = median_test::RowOf(e.doc, 1, 2, 3) ? median_test::RowOf(e.doc, 1, 2, 3)
                                                             : median_test::RowOf(e.doc, 3, 2, 1);
            ASSERT_GT(r, 0);
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            const Point2D pj = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointArrivee))), pi = Sommet(e.doc, 2),
                          pk = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointDepart)));
            const Point2D p0 = Pt(t, r, 1), p1 = Pt(t, r, 5), pm = Pt(t, r, 9), mi = Milieu(p0, p1);
            // Where the rays meet, above the border.
            const Point2D versA = contours_etoiles::PointADistance(p0, 1, Cap(pj, pi) + c.croisement);
            const Point2D versB = contours_etoiles::PointADistance(p1, 1, Cap(pk, pi) - c.croisement);
            const Point2D u{versA.x - p0.x, versA.y - p0.y}, v{versB.x - p1.x, versB.y - p1.y};
            const double det = u.x * v.y - u.y * v.x;
            const double ta = ((p1.x - p0.x) * v.y - (p1.y - p0.y) * v.x) / det;
            const Point2D x{p0.x + ta * u.x, p0.y + ta * u.y};
            ASSERT_LT(x.y, y0 - c.L * std::tan(c.croisement) * 0.9);
            if (c.hauteur == 0) {
                EXPECT_NEAR(Distance(pm, x), 0, 1e-9);
            } else {
                EXPECT_NEAR(HorsDeLaDroite(pm, p0, p1), c.hauteur, 1e-9);
                EXPECT_NEAR(HorsDeLaDroite(pm, mi, x), 0, 1e-9);
                EXPECT_LT(pm.y, y0);
            }
            // Straight halves, their controls at the quarter points.
            EXPECT_NEAR(Distance(Pt(t, r, 3), {(3 * p0.x + pm.x) / 4, (3 * p0.y + pm.y) / 4}), 0, 1e-9);
            EXPECT_NEAR(Distance(Pt(t, r, 7), {(3 * p1.x + pm.x) / 4, (3 * p1.y + pm.y) / 4}), 0, 1e-9);
        }
}

// No corner: no trait, no cell; the median layers are renewed and stay empty
// while only the median lines are shown, and are left alone otherwise.
TEST(EtoilesMedianes, SansCoinEtSansDessin) {
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        EngineDoc vide;
        Etoiles(vide.doc, m);
        vide.doc.ListePolygonesEntrelacs = "stale/";
        auto ancien = std::make_shared<fw::Group2D>();
        vide.doc.BandelettesDessusGroup2D = ancien;
        MedianesEtoiles(vide.doc, m);
        EXPECT_EQ(vide.doc.ArrayStringBandelettes.Ubound1(), 0);
        EXPECT_EQ(vide.doc.ListePolygonesEntrelacs, "");
        ASSERT_TRUE(vide.doc.BandelettesDessusGroup2D);
        EXPECT_NE(vide.doc.BandelettesDessusGroup2D, ancien);
        EXPECT_EQ(vide.doc.BandelettesDessusGroup2D->Count(), 0);

        Equerre e(m);
        MedianesEtoiles(e.doc, m);
        EXPECT_GT(e.doc.BandelettesDessusGroup2D->Count() + e.doc.BandelettesDessousGroup2D->Count(), 0);
        e.doc.ListeParametresAffichageWindow[4] = true;
        auto dessus = e.doc.BandelettesDessusGroup2D;
        MedianesEtoiles(e.doc, m);
        EXPECT_EQ(e.doc.BandelettesDessusGroup2D, dessus);
        EXPECT_GT(e.doc.ArrayStringBandelettes.Ubound1(), 0);
    }
}

// Every corner row gives one trait row that keeps the corner's row number,
// also once the rows are put in strand order.
TEST(EtoilesMedianes, UnTraitParCoin) {
    std::mt19937 rng(11);
    const planes::Graph g = planes::RandomPlane(40, rng);
    for (Methode m : {Methode::Hankin, Methode::Voronoi})
        for (bool brins : {false, true}) {
            EngineDoc e;
            Etoiles(e.doc, m);
            e.doc.ListeParametresCouleursBooleanWindow[1] = brins;
            planes::Load(e, g);
            MedianesEtoiles(e.doc, m);
            const CornerTable& coins = e.doc.ArrayStringPointsDessin;
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            ASSERT_EQ(t.Ubound1(), coins.Count());
            std::vector<int> vus(static_cast<size_t>(coins.Count()) + 1, 0);
            for (int r = 1; r <= t.Ubound1(); ++r) {
                const int q = static_cast<int>(t(r, Trait::kLigneCoin));
                ASSERT_GE(q, 1);
                ASSERT_LE(q, coins.Count());
                ++vus[static_cast<size_t>(q)];
                EXPECT_EQ(t(r, Trait::kPointArrivee), coins.Row(q).arriving);
                EXPECT_EQ(t(r, Trait::kPointCoin), coins.Row(q).corner);
                EXPECT_EQ(t(r, Trait::kPointDepart), coins.Row(q).leaving);
                if (!brins) {
                    EXPECT_EQ(q, r);
                }
            }
            for (int q = 1; q <= coins.Count(); ++q) EXPECT_EQ(vus[static_cast<size_t>(q)], 1) << q;
        }
}

// The crowded middle of a free-hand graph: two thin triangles (corners of 26
// to 36 degrees beside one of 120) and their neighbours. The rays of the
// narrow corners part, so their traits run straight between their crossing
// points; such a chord leaves its crossing some twenty degrees off the
// strand it crosses there, and the two bands lie on each other for longer
// than the trait. Every straight trait still changes level (at its tip)
// clear of the strands it crosses at both ends: the ends of its band's edges
// there lie at least half a band from their halves. A narrow corner's tip
// that had to leave its chord for that lies within its corner.
TEST(EtoilesMedianes, UneCordeQuiCroiseAPlatQuitteLaCorde) {
    const std::vector<std::pair<double, double>> points = {
        {495, 182}, {448, 371}, {409, 259}, {272, 214}, {380, 466}};  // rand's points 4, 12, 17, 22, 24
    const int liens[][2] = {{1, 4}, {4, 3}, {3, 1}, {1, 2}, {2, 3}, {3, 5}, {5, 2}};
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        EngineDoc e;
        Etoiles(e.doc, m);
        e.doc.LargeurBande = 24;
        e.doc.AngleCroisement = 45 * kDeg;
        e.Points(points);
        for (const auto& l : liens) WriteLink(e.doc, l[0], l[1], '1');
        A_0_CalculsNouveauGraphe(e.doc);
        MedianesEtoiles(e.doc, m);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const double w = e.doc.LargeurBande;
        auto droit = [&](int r) {
            return HorsDeLaDroite(Pt(t, r, 3), Pt(t, r, 1), Pt(t, r, 9)) < 1e-9 &&
                   HorsDeLaDroite(Pt(t, r, 11), Pt(t, r, 1), Pt(t, r, 9)) < 1e-9 &&
                   HorsDeLaDroite(Pt(t, r, 7), Pt(t, r, 5), Pt(t, r, 9)) < 1e-9 &&
                   HorsDeLaDroite(Pt(t, r, 13), Pt(t, r, 5), Pt(t, r, 9)) < 1e-9;
        };
        auto niveau = [&](int r, int bout) {
            const PlacementsDemiTraits p = RegleDessusDessous(static_cast<char>(t(r, Trait::kCodeArrivee)),
                                                              static_cast<char>(t(r, Trait::kCodeDepart)));
            return bout == 1 ? p.a : p.b;
        };
        int croisements = 0, horsDeLaCorde = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            if (!droit(r)) continue;
            const Point2D p0 = Pt(t, r, 1), pm = Pt(t, r, 9), p1 = Pt(t, r, 5);
            if (t(r, Trait::kAngle) < 40 && HorsDeLaDroite(pm, p0, p1) > 1e-6) {
                // A narrow corner's chord left: the tip within the triangle
                // of its crossing points and its corner point.
                ++horsDeLaCorde;
                const Point2D pi = Sommet(e.doc, static_cast<int>(t(r, Trait::kPointCoin)));
                EXPECT_GT(Cote(pm, p0, pi) * Cote(p1, p0, pi), 0) << "row " << r;
                EXPECT_GT(Cote(pm, p1, pi) * Cote(p0, p1, pi), 0) << "row " << r;
                EXPECT_GT(Cote(pm, p0, p1) * Cote(pi, p0, p1), 0) << "row " << r;
            }
            const std::array<Point2D, 2> fins = contours_etoiles::FinsALaPointe(p0, pm, p1, w);
            for (int bout : {1, 5}) {
                const Point2D s = Pt(t, r, bout);
                for (int q = 1; q <= t.Ubound1(); ++q)
                    for (int autre : {1, 5}) {
                        if (q == r || Distance(Pt(t, q, autre), s) > 1e-6) continue;
                        const Placement n = niveau(q, autre);
                        if (n == Placement::Aucun || n == niveau(r, bout)) continue;
                        ++croisements;
                        // The other strand's half, as its control polygon.
                        const int c1 = autre == 1 ? 3 : 7, c2 = autre == 1 ? 11 : 13;
                        const Point2D d[4] = {s, Pt(t, q, c1), Pt(t, q, c2), Pt(t, q, 9)};
                        for (Point2D f : fins)
                            for (int k = 1; k < 4; ++k)
                                EXPECT_GE(contours_etoiles::DistanceAuSegment(f, d[k - 1], d[k]), w / 2 * 0.98)
                                    << "row " << r << " crossed by row " << q << " at (" << s.x << ", " << s.y << ")";
                    }
            }
        }
        EXPECT_GT(croisements, 0);
        EXPECT_GT(horsDeLaCorde, 0);
    }
}

}  // namespace

// The star methods where graphs are not square grids: corners a little wider
// than the limit, rays that part, tips on a crossing point, strands that bend
// at a crossing, bands that cross at a slant, crossings shifted across "2"
// links, and the change from over to under of a trait that crosses other
// bands near its ends. Each figure is small, and each check fails on a
// construction that draws the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EtoilesTestSupport.h"
#include "engine/PieceDrawers.h"

namespace {

using contours_test::Bord;
using contours_test::BordsBande;
using contours_test::Cubic;
using contours_test::PieceContour;
using etoiles_test::Distance;
using etoiles_test::kPi;
using etoiles_test::Methode;
using etoiles_test::Pt;
using etoiles_test::Reglages;
using ModuleDessin::Point2D;

const Methode kMethodes[] = {Methode::Hankin, Methode::Voronoi};

// A straight cubic from a to b, controls at the quarters.
Cubic Droite(Point2D a, Point2D b) {
    return {a, {(3 * a.x + b.x) / 4, (3 * a.y + b.y) / 4}, {(a.x + 3 * b.x) / 4, (a.y + 3 * b.y) / 4}, b};
}

// The corner i = (300, 300) between the link to j = (200, 300) and the link
// to k, `angle` degrees wider on the outside (the outer corner of a border
// point pushed out), and its inner neighbour: a "V" of two links.
planes::Graph Vee(double angleDegres, double longueurK = 100) {
    const double a = (360 - angleDegres) * kPi / 180;  // the inner corner
    planes::Graph g;
    g.points = {{200, 300}, {300, 300}, {300 - longueurK * std::cos(a), 300 - longueurK * std::sin(a)}};
    g.links = {{1, 2}, {2, 3}};
    return g;
}

// The trait rows of the corners at point `coin` wider than `plus` degrees.
std::vector<int> CoinsLarges(const DoubleArray2D& t, int coin, double plus) {
    std::vector<int> rows;
    for (int r = 1; r <= t.Ubound1(); ++r)
        if (static_cast<int>(t(r, Trait::kPointCoin)) == coin && t(r, Trait::kAngle) > plus) rows.push_back(r);
    return rows;
}

// A corner just wider than the limit (181 degrees) takes the wide corner's
// construction: rays along the links turned by the crossing angle, then the
// tip's tangent through Pm. Its rays stop on that tangent: the half runs on
// towards the tip instead of reaching past it and turning back (a slit down to
// the median line and a step in the band). Corners wide enough not to reach
// it (270 degrees) keep their rays whole.
TEST(EtoilesRaccords, LesRayonsDUnCoinLargeSArretentSurLaTangente) {
    struct Cas {
        double angle;
        bool arrete;  // the ray stops short of its end
    };
    const Cas cas[] = {{184, true}, {200, true}, {220, true}, {270, false}};
    for (Methode m : kMethodes)
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " " + std::to_string(c.angle));
            EngineDoc e;
            etoiles_test::Etoiles(e.doc, m);
            planes::Load(e, Vee(c.angle));
            etoiles_test::MedianesEtoiles(e.doc, m);
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            const std::vector<int> rows = CoinsLarges(t, 2, 181);
            ASSERT_EQ(rows.size(), 1u);
            const int r = rows[0];
            const Point2D p0 = Pt(t, r, 1), c1 = Pt(t, r, 3), c2 = Pt(t, r, 11), pm = Pt(t, r, 9);
            // The tangent through Pm and C2; P0 and C1 on the same side of it.
            auto cote = [&](Point2D q) { return (c2.x - pm.x) * (q.y - pm.y) - (c2.y - pm.y) * (q.x - pm.x); };
            EXPECT_GE(cote(p0) * cote(c1), -1e-9);
            // C1 on the ray from P0: along the link j -> i turned by the crossing angle.
            const GraphTable& gt = e.doc.ListBoxPointsGraphe;
            const int j = static_cast<int>(t(r, Trait::kPointArrivee));
            const double rayon = etoiles_test::Cap({gt.X(j - 1), gt.Y(j - 1)}, {300, 300}) + e.doc.AngleCroisement;
            EXPECT_NEAR(etoiles_test::Cote(c1, p0, contours_etoiles::PointADistance(p0, 1, rayon)), 0, 1e-9);
            // The ray's length: hA times the wide corner's factor, unless stopped.
            const double entier = Distance({gt.X(j - 1), gt.Y(j - 1)}, {300, 300}) / 2 * e.doc.CoeffCotesGrandAngle;
            if (c.arrete) {
                EXPECT_LT(Distance(p0, c1), entier - 1e-6);
                EXPECT_NEAR(cote(c1), 0, 1e-6 * Distance(pm, c2) * Distance(pm, c1));
            } else {
                EXPECT_NEAR(Distance(p0, c1), entier, 1e-9);
            }
        }
}

// Rays that part from their crossing points (their lines meet on the far side
// of a crossing, away from the corner) give no tip there: the trait runs
// straight between the two crossing points, halved. With links of 158 and 600
// meeting at 82.5 degrees the lines meet a thousand pixels away.
TEST(EtoilesRaccords, DesRayonsQuiSEcartentDonnentUnTraitDroit) {
    planes::Graph g;
    g.points = {{790, 1059}, {790, 901}, {190, 980}};  // j, i, k: the thin triangle's corner at i
    g.links = {{1, 2}, {2, 3}};
    for (Methode m : kMethodes) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        EngineDoc e;
        etoiles_test::Etoiles(e.doc, m);
        e.doc.AngleLimiteVoronoi = kPi / 4;  // the ray rule at this corner for both methods
        planes::Load(e, g);
        etoiles_test::MedianesEtoiles(e.doc, m);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        int vus = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            if (t(r, Trait::kAngle) > 90) continue;
            ++vus;
            const Point2D p0 = Pt(t, r, 1), p1 = Pt(t, r, 5), pm = Pt(t, r, 9);
            EXPECT_LT(Distance(pm, etoiles_test::Milieu(p0, p1)), 1e-9) << "row " << r;
        }
        EXPECT_EQ(vus, 1);
    }
}

// A tip that lands within rounding of a crossing point (the regular octagon
// joined to its centre: the rays of its 67.5 degree corners run through the
// next link's middle) gives a trait whose halves have no direction of their
// own. The drawing must not depend on the rounding: the same graph moved by a
// fraction of a pixel draws the same pieces, moved.
TEST(EtoilesRaccords, UnePointeSurLeCroisementNeDependPasDeLArrondi) {
    auto octogone = [](double dx, double dy) {
        planes::Graph g;
        for (int k = 0; k < 8; ++k)
            g.points.push_back({420 + dx + 280 * std::cos(k * kPi / 4), 380 + dy + 280 * std::sin(k * kPi / 4)});
        g.points.push_back({420 + dx, 380 + dy});
        for (int k = 1; k <= 8; ++k) {
            g.links.push_back({k, k % 8 + 1});
            g.links.push_back({k, 9});
        }
        return g;
    };
    const Point2D decalage{0.37, 30.11};
    for (Methode m : kMethodes) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        Reglages r;
        r.largeur = 30;
        EngineDoc ici, ailleurs;
        const contours_test::Releve a = etoiles_test::EtageDesCourbes(ici, octogone(0, 0), '1', m, r);
        const contours_test::Releve b = etoiles_test::EtageDesCourbes(ailleurs, octogone(decalage.x, decalage.y), '1', m, r);
        ASSERT_EQ(a.contours.size(), b.contours.size());
        ASSERT_FALSE(a.contours.empty());
        double ecart = 0;
        for (size_t n = 0; n < a.contours.size(); ++n)
            for (int k = 1; k <= 32; k += 2) {
                const size_t e = static_cast<size_t>(k);
                ecart = std::max(ecart, std::hypot(b.contours[n].m[e] - a.contours[n].m[e] - decalage.x,
                                                   b.contours[n].m[e + 1] - a.contours[n].m[e + 1] - decalage.y));
            }
        EXPECT_LT(ecart, 1e-6);
    }
}

// The end at the tip of a half without length is where the other half's edge
// lines reach the tip, square to that half: never in a direction made up by
// rounding.
TEST(EtoilesRaccords, LaPointeDUneMoitieSansLongueur) {
    const Point2D tip{100, 100};
    const Cubic vide{tip, tip, tip, tip};
    for (double direction : {0.0, 0.7, kPi / 2, 2.5, 4.0}) {
        SCOPED_TRACE(direction);
        const Point2D loin = contours_etoiles::PointADistance(tip, 80, direction);
        const Cubic b = Droite(loin, tip);
        for (int bord : {1, 2}) {
            const Point2D q = contours_etoiles::PointeDeBord(vide, b, 12, bord);
            EXPECT_NEAR(std::fabs(etoiles_test::Cote(q, tip, loin)), 6, 1e-9);
            EXPECT_NEAR(Distance(q, tip), 6, 1e-9);  // square to half B, at the tip
        }
    }
}

// The controls of an edge slide onto the line beside the middle leg; on the
// inner side of a middle leg shorter than the band's turns that would put the
// second control before the first, and the edge would run back on itself.
// It goes from its first leg straight into its last instead.
TEST(EtoilesRaccords, UnBordNeRevientPasSurSesPas) {
    // A half that turns left twice by 45 degrees around a middle leg of 6.
    const Cubic a{{0, 0}, {40, 0}, {44.2426, -4.2426}, {44.2426, -44.2426}};
    const Cubic b = Droite({200, 0}, {100, 0});
    const double w = 30;
    BordsBande bande;
    // Edge 1 on the inner side (left of the travel): the legs moved by w/2.
    auto deplace = [](Point2D p, Point2D v) { return Point2D{p.x + v.x, p.y + v.y}; };
    bande.bord1A = {deplace(a.p0, {0, -15}), deplace(a.p1, {0, -15}), deplace(a.p2, {-15, 0}), deplace(a.p3, {-15, 0})};
    bande.bord2A = {deplace(a.p0, {0, 15}), deplace(a.p1, {0, 15}), deplace(a.p2, {15, 0}), deplace(a.p3, {15, 0})};
    bande.bord1B = {{200, -15}, {175, -15}, {125, -15}, {100, -15}};
    bande.bord2B = {{200, 15}, {175, 15}, {125, 15}, {100, 15}};
    contours_etoiles::AjustementControles(a, b, w, bande);
    const Bord& dedans = bande.bord1A;
    const double mx = a.p2.x - a.p1.x, my = a.p2.y - a.p1.y;
    EXPECT_GE((dedans.controle2.x - dedans.controle1.x) * mx + (dedans.controle2.y - dedans.controle1.y) * my, 0);
    // Where the first and the last legs' edge lines cross: y = -15 and x = 29.2426.
    EXPECT_NEAR(dedans.controle1.x, 29.2426, 1e-3);
    EXPECT_NEAR(dedans.controle1.y, -15, 1e-9);
    // The outer edge keeps its mitred controls on the middle leg's line.
    const Bord& dehors = bande.bord2A;
    EXPECT_GT((dehors.controle2.x - dehors.controle1.x) * mx + (dehors.controle2.y - dehors.controle1.y) * my, 0);
}

// A straight trait whose level change lies just past its tip: half A runs on
// through the tip (its first control) onto half B, in line within a degree.
// An edge whose start is cut along a slanted line, 7 ahead of the point
// abreast of the crossing, has its first control moved as far past the tip,
// beyond the edge's end: drawn as its control polygon, the edge would run on
// into the next band and come back (free-hand 3 at bands 30, Alhambra trait
// 380). Its first and last legs lie on one line: it runs straight from its
// start to its end.
TEST(EtoilesRaccords, UnBordDroitNeDepassePasSaFin) {
    const Cubic a{{0, 0}, {40, 0}, {42, 0.0035}, {44, 0.007}};
    const Cubic b = Droite({200, 0.27}, {44, 0.007});
    const double w = 30;
    BordsBande bande;
    bande.bord1A = {{7, -15}, {47, -15}, {42, -15}, {44, -15}};
    bande.bord2A = {{-7, 15}, {33, 15}, {42, 15}, {44, 15}};
    bande.bord1B = {{200, -14.73}, {161, -14.8}, {83, -14.9}, {44, -15}};
    bande.bord2B = {{200, 15.27}, {161, 15.2}, {83, 15.1}, {44, 15}};
    const Bord dehors = bande.bord2A;
    contours_etoiles::AjustementControles(a, b, w, bande);
    const Bord& e = bande.bord1A;
    EXPECT_NEAR(e.controle1.x, 16.25, 1e-9);
    EXPECT_NEAR(e.controle1.y, -15, 1e-9);
    EXPECT_NEAR(e.controle2.x, 34.75, 1e-9);
    EXPECT_NEAR(e.controle2.y, -15, 1e-9);
    // The other edge, whose controls run on in order, keeps them.
    EXPECT_EQ(bande.bord2A.controle1.x, dehors.controle1.x);
    EXPECT_EQ(bande.bord2A.controle2.x, dehors.controle2.x);
}

// ---- Whole graphs ------------------------------------------------------------------

struct Graphe {
    const char* nom;
    planes::Graph g;
    char code;
    double deltaP;
};

// A 4 x 4 grid with diagonals in three of its squares (triangles: strands that
// bend and cross at 45 degrees), a 5 x 5 grid of links "2" shifted across
// (the border's wide corners meet the narrow ones inside), and the octagon
// joined to its centre.
std::vector<Graphe> Graphes() {
    std::vector<Graphe> out;
    {
        std::mt19937 rng(3);
        planes::Graph g = planes::Grid(4, 4, 110, rng, 1.0, 80, 80);
        g.links.push_back({1, 6});
        g.links.push_back({7, 12});
        g.links.push_back({10, 13});
        out.push_back({"grid with diagonals", g, '1', 0});
    }
    {
        std::mt19937 rng(3);
        out.push_back({"grid of 2 shifted across", planes::Grid(5, 5, 90, rng, 1.0, 80, 80), '2', 0.3});
    }
    {
        planes::Graph g;
        for (int k = 0; k < 8; ++k) g.points.push_back({400 + 235 * std::cos(k * kPi / 4), 400 + 235 * std::sin(k * kPi / 4)});
        g.points.push_back({400, 400});
        for (int k = 1; k <= 8; ++k) {
            g.links.push_back({k, k % 8 + 1});
            g.links.push_back({k, 9});
        }
        out.push_back({"octagon", g, '1', 0});
    }
    return out;
}

struct Execution {
    EngineDoc e;
    contours_test::Releve releve;
    Execution(const Graphe& g, Methode m) {
        Reglages r;
        r.largeur = 30;
        r.deltaP = g.deltaP;
        releve = etoiles_test::EtageDesCourbes(e, g.g, g.code, m, r);
    }
    const DoubleArray2D& Table() const { return e.doc.ArrayStringBandelettes; }
};

// A half's end at its crossing point.
struct Bout {
    const PieceContour* p;
    int moitie;  // 0 for A, 1 for B
    Point2D s;
    Placement niveau;
    Point2D e1() const { return moitie == 0 ? p->bord1A().debut : p->bord1B().debut; }
    Point2D e2() const { return moitie == 0 ? p->bord2A().debut : p->bord2B().debut; }
};

std::vector<std::vector<Bout>> BoutsParCroisement(const Execution& x) {
    std::map<std::pair<long long, long long>, std::vector<Bout>> parPoint;
    const DoubleArray2D& t = x.Table();
    for (const PieceContour& p : x.releve.contours) {
        if (p.sousMorceau != 1 || p.bande != 0) continue;
        const PlacementsDemiTraits niveaux =
            RegleDessusDessous(CodeDuMorceau(p.m[36]), CodeDuMorceau(p.m[37]));
        for (int moitie : {0, 1}) {
            const Point2D s = Pt(t, p.trait, moitie == 0 ? 1 : 5);
            parPoint[{std::llround(s.x * 1e6), std::llround(s.y * 1e6)}].push_back(
                {&p, moitie, s, moitie == 0 ? niveaux.a : niveaux.b});
        }
    }
    std::vector<std::vector<Bout>> out;
    for (auto& [cle, bouts] : parPoint) out.push_back(bouts);
    return out;
}

// Where a strand runs on through a crossing point from one trait into the
// next (bending there or not), the two traits' bands meet edge to edge: for
// every half's end another half at the same point starts its two edges at the
// same two points. (Cut each square to its own trait, a bent strand left a
// wedge on one side and an overlap on the other; a "2" cut along the link at
// a wide corner and across it at a narrow one left a border band cut off
// with no outline.)
TEST(EtoilesRaccords, LesBandesSeSuiventAuxCroisements) {
    for (const Graphe& g : Graphes())
        for (Methode m : kMethodes) {
            SCOPED_TRACE(std::string(g.nom) + " " + etoiles_test::Nom(m));
            Execution x(g, m);
            int vus = 0;
            for (const std::vector<Bout>& point : BoutsParCroisement(x))
                for (const Bout& a : point) {
                    if (a.niveau == Placement::Aucun) continue;
                    bool joint = false;
                    for (const Bout& b : point) {
                        if (&b == &a || b.niveau == Placement::Aucun) continue;
                        const double l = 1e-6;
                        joint = joint || (Distance(a.e1(), b.e1()) < l && Distance(a.e2(), b.e2()) < l) ||
                                (Distance(a.e1(), b.e2()) < l && Distance(a.e2(), b.e1()) < l);
                    }
                    ++vus;
                    EXPECT_TRUE(joint) << "trait " << a.p->trait << (a.moitie == 0 ? " half A" : " half B") << " at ("
                                       << a.s.x << ", " << a.s.y << ")";
                }
            EXPECT_GT(vus, 20);
        }
}

// At a crossing of two strands, a straight trait changes level (from over to
// under, at the end of its half A) only where its band has left the band of
// the strand it crosses at either end: the ends of its edges there lie at
// least half a band's width from the median lines of that strand's halves.
// (In the triangles the strands cross at 45 degrees and overlap for 36
// pixels; a trait that changed level at its tip 28 pixels from the crossing
// passed under the other band halfway across it.)
TEST(EtoilesRaccords, UnTraitChangeDeNiveauHorsDesBandesQuIlCroise) {
    for (const Graphe& g : Graphes()) {
        if (std::string(g.nom) == "grid of 2 shifted across") continue;  // no two strands share a point
        for (Methode m : kMethodes) {
            SCOPED_TRACE(std::string(g.nom) + " " + etoiles_test::Nom(m));
            Execution x(g, m);
            const DoubleArray2D& t = x.Table();
            const double w = 30;
            // The median line of a half as the median pieces draw it.
            std::map<std::pair<int, int>, std::pair<Point2D, Point2D>> medianes;
            for (const auto& p : x.releve.medianes) {
                medianes[{p.trait, 0}] = {p.A().p0, p.A().p3};
                medianes[{p.trait, 1}] = {p.B().p0, p.B().p3};
            }
            int vus = 0;
            for (const std::vector<Bout>& point : BoutsParCroisement(x))
                for (const Bout& h : point) {
                    if (h.niveau == Placement::Aucun || t(h.p->trait, Trait::kAngle) * kPi / 180 > x.e.doc.AngleLimiteCoin)
                        continue;
                    const Point2D fins[2] = {h.moitie == 0 ? h.p->bord1A().fin : h.p->bord1B().fin,
                                             h.moitie == 0 ? h.p->bord2A().fin : h.p->bord2B().fin};
                    for (const Bout& o : point) {
                        if (o.niveau == h.niveau || o.niveau == Placement::Aucun || o.p->trait == h.p->trait) continue;
                        const auto [de, a] = medianes[{o.p->trait, o.moitie}];
                        ++vus;
                        for (Point2D f : fins) {
                            double u = 0;
                            const double dx = a.x - de.x, dy = a.y - de.y, l2 = dx * dx + dy * dy;
                            u = l2 > 0 ? std::clamp(((f.x - de.x) * dx + (f.y - de.y) * dy) / l2, 0.0, 1.0) : 0;
                            const double d = std::hypot(f.x - de.x - u * dx, f.y - de.y - u * dy);
                            EXPECT_GT(d, w / 2 * 0.96 - 1e-6) << "trait " << h.p->trait << " against trait " << o.p->trait;
                        }
                    }
                }
            EXPECT_GT(vus, 10);
        }
    }
}


// At a crossing of two strands a strand underneath that bends there is cut
// on the line halving the bend; where the strand on top bends too, the outer
// corner of that cut, w/2 / cos(bend/2) out, stood up to two pixels beyond
// the band on top, outlined (random plane graphs of 40 points have such
// crossings: star tips drawn smaller bend the strands at their crossings).
// Every start of its edges lies within the band of one of the two halves on
// top (half a width from its line, on its own side of its end), or no
// further than w/2 from the crossing (where the band on top folds back at
// the crossing and does not reach that far).
TEST(EtoilesRaccords, LeBoutDuDessousResteSousLaBandeDuDessus) {
    std::vector<Graphe> graphes = Graphes();
    for (unsigned graine : {5u, 11u, 17u}) {
        std::mt19937 rng(graine);
        graphes.push_back({"random 40", planes::RandomPlane(40, rng, 0.1, 3), '1', 0});
    }
    int coupes = 0;
    for (const Graphe& g : graphes) {
        if (std::string(g.nom) == "grid of 2 shifted across") continue;  // no two strands share a point
        for (Methode m : kMethodes) {
            SCOPED_TRACE(std::string(g.nom) + " " + etoiles_test::Nom(m));
            Execution x(g, m);
            const double w = 30;
            for (const std::vector<Bout>& point : BoutsParCroisement(x)) {
                std::vector<const Bout*> dessus, dessous;
                for (const Bout& b : point) {
                    if (b.niveau == Placement::Dessus) dessus.push_back(&b);
                    if (b.niveau == Placement::Dessous) dessous.push_back(&b);
                }
                if (dessus.size() != 2 || dessous.size() != 2) continue;
                // Within the band of half o: its line leaves s along its
                // first leg; its end runs through its edges' starts.
                auto sous = [&](const Bout& o, Point2D q) {
                    const Cubic c = o.moitie == 0 ? Cubic{Pt(x.Table(), o.p->trait, 1), Pt(x.Table(), o.p->trait, 3),
                                                          Pt(x.Table(), o.p->trait, 11), Pt(x.Table(), o.p->trait, 9)}
                                                  : Cubic{Pt(x.Table(), o.p->trait, 5), Pt(x.Table(), o.p->trait, 7),
                                                          Pt(x.Table(), o.p->trait, 13), Pt(x.Table(), o.p->trait, 9)};
                    Point2D vers = c.p1;
                    for (Point2D z : {c.p1, c.p2, c.p3})
                        if (Distance(z, c.p0) > 1e-6) {
                            vers = z;
                            break;
                        }
                    const double l = Distance(vers, o.s);
                    if (!(l > 1e-6)) return false;
                    const Point2D v{(vers.x - o.s.x) / l, (vers.y - o.s.y) / l};
                    const double travers = std::fabs(v.x * (q.y - o.s.y) - v.y * (q.x - o.s.x));
                    const Point2D e1 = o.e1(), e2 = o.e2();
                    auto cote = [&](Point2D z) { return (e2.x - e1.x) * (z.y - e1.y) - (e2.y - e1.y) * (z.x - e1.x); };
                    const double lb = Distance(e1, e2);
                    const bool deSonCote = cote(q) * cote({o.s.x + v.x, o.s.y + v.y}) >= 0 || std::fabs(cote(q)) < 1e-6 * lb;
                    return travers <= w / 2 + 1e-6 && deSonCote;
                };
                // The strand underneath bends here: its halves' first legs
                // more than two degrees out of line.
                auto depart = [&](const Bout& b) {
                    const DoubleArray2D& t = x.Table();
                    const Point2D p0 = Pt(t, b.p->trait, b.moitie == 0 ? 1 : 5);
                    for (int c : b.moitie == 0 ? std::array<int, 3>{3, 11, 9} : std::array<int, 3>{7, 13, 9}) {
                        const Point2D q = Pt(t, b.p->trait, c);
                        if (Distance(q, p0) > 1e-6) return std::atan2(q.y - p0.y, q.x - p0.x);
                    }
                    return 0.0;
                };
                if (std::fabs(std::sin(depart(*dessous[0]) - depart(*dessous[1]))) < std::sin(2 * kPi / 180)) continue;
                for (const Bout* h : dessous) {
                    ++coupes;
                    for (Point2D q : {h->e1(), h->e2()})
                        EXPECT_TRUE(sous(*dessus[0], q) || sous(*dessus[1], q) || Distance(q, h->s) <= w / 2 + 1e-6)
                            << "trait " << h->p->trait << (h->moitie == 0 ? " half A" : " half B") << " at (" << h->s.x
                            << ", " << h->s.y << "): edge start (" << q.x << ", " << q.y << ")";
                }
            }
        }
    }
    EXPECT_GT(coupes, 20) << coupes;
}

// The path of a trait row as the star drawer draws it.
std::vector<Point2D> Chemin(const DoubleArray2D& t, int r) {
    return {Pt(t, r, 1), Pt(t, r, 3), Pt(t, r, 11), Pt(t, r, 9), Pt(t, r, 13), Pt(t, r, 7), Pt(t, r, 5)};
}

double AuSegment(Point2D q, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double u = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(q.x - a.x - u * dx, q.y - a.y - u * dy);
}

// How near two paths come, from points a tenth of a pixel apart on the first.
double Ecartement(const std::vector<Point2D>& a, const std::vector<Point2D>& b) {
    double m = 1e300;
    for (size_t k = 1; k < a.size(); ++k) {
        const int pas = std::max(1, static_cast<int>(Distance(a[k - 1], a[k]) * 10));
        for (int s = 0; s <= pas; ++s) {
            const Point2D q{a[k - 1].x + (a[k].x - a[k - 1].x) * s / pas, a[k - 1].y + (a[k].y - a[k - 1].y) * s / pas};
            for (size_t l = 1; l < b.size(); ++l) m = std::min(m, AuSegment(q, b[l - 1], b[l]));
        }
    }
    return m;
}

// A face of two by two squares (90 apart) whose middle point is a dead end
// on the link from the middle of its left side: the dead end's loop has the
// three star tips of the other sides 45 from its end point. With bands 30
// wide the rays' loop runs into them (no crossing there, and the outlines
// merge); it is drawn smaller about its crossing point, its rays in their own
// direction, until it keeps a band width from every trait it does not cross.
// With bands 10 wide it keeps the rays' own size, as a dead end on its own
// does.
TEST(EtoilesRaccords, UneBoucleSansPlaceSeFaitPlusPetite) {
    planes::Graph face;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) face.points.push_back({100.0 + 90 * x, 100.0 + 90 * y});
    face.links = {{1, 2}, {2, 3}, {3, 6}, {6, 9}, {9, 8}, {8, 7}, {7, 4}, {4, 1}, {4, 5}};
    planes::Graph seule;
    seule.points = {{100, 100}, {190, 100}};
    seule.links = {{1, 2}};
    struct Cas {
        const char* nom;
        const planes::Graph* g;
        double largeur;
        bool plusPetite;
        int boucles;
    };
    const Cas cas[] = {{"face, bands 30", &face, 30, true, 1},
                       {"face, bands 10", &face, 10, false, 1},
                       {"one link, bands 30", &seule, 30, false, 2}};
    for (Methode m : kMethodes)
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " " + c.nom);
            EngineDoc e;
            etoiles_test::Etoiles(e.doc, m);
            e.doc.LargeurBande = c.largeur;
            planes::Load(e, *c.g);
            etoiles_test::MedianesEtoiles(e.doc, m);
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            const GraphTable& gt = e.doc.ListBoxPointsGraphe;
            auto sommet = [&](int r, int col) {
                const int p = static_cast<int>(t(r, col));
                return Point2D{gt.X(p - 1), gt.Y(p - 1)};
            };
            int boucles = 0;
            for (int r = 1; r <= t.Ubound1(); ++r) {
                if (t(r, Trait::kAngle) != 360) continue;
                ++boucles;
                const Point2D pj = sommet(r, Trait::kPointArrivee), pi = sommet(r, Trait::kPointCoin);
                const double h = Distance(pj, pi) / 2;
                const Point2D p0 = Pt(t, r, 1), c1 = Pt(t, r, 3), p1 = Pt(t, r, 5), c4 = Pt(t, r, 7), pm = Pt(t, r, 9);
                // Both rays leave at the crossing angle.
                const Point2D versA = contours_etoiles::PointADistance(p0, 1, etoiles_test::Cap(pj, pi) + e.doc.AngleCroisement);
                const Point2D versB = contours_etoiles::PointADistance(p1, 1, etoiles_test::Cap(pj, pi) - e.doc.AngleCroisement);
                EXPECT_LT(std::fabs(etoiles_test::Cote(c1, p0, versA)), 1e-9);
                EXPECT_LT(std::fabs(etoiles_test::Cote(c4, p1, versB)), 1e-9);
                EXPECT_GT((c1.x - p0.x) * (versA.x - p0.x) + (c1.y - p0.y) * (versA.y - p0.y), 0);
                // The tip on the link's line, beyond the crossing point.
                EXPECT_LT(std::fabs(etoiles_test::Cote(pm, pj, pi)), 1e-9);
                EXPECT_GT((pm.x - p0.x) * (pi.x - pj.x) + (pm.y - p0.y) * (pi.y - pj.y), 0);
                if (c.plusPetite) {
                    EXPECT_LT(Distance(p0, c1), h - 1);
                    EXPECT_GE(Distance(p0, c1), h / 2 - 1e-9);
                } else {
                    EXPECT_NEAR(Distance(p0, c1), h * e.doc.CoeffCotesGrandAngle, 1e-9);
                    EXPECT_NEAR(Distance(pi, pm), h / 2 * e.doc.CoeffLongueurPointeCoin, 1e-9);
                }
                // Clear of every trait it does not cross.
                const int liensR[2] = {static_cast<int>(t(r, Trait::kPointArrivee)), static_cast<int>(t(r, Trait::kPointCoin))};
                for (int o = 1; o <= t.Ubound1(); ++o) {
                    const int a = static_cast<int>(t(o, Trait::kPointArrivee)), b = static_cast<int>(t(o, Trait::kPointCoin)),
                              k = static_cast<int>(t(o, Trait::kPointDepart));
                    auto surLeLien = [&](int u, int v) {
                        return (u == liensR[0] && v == liensR[1]) || (u == liensR[1] && v == liensR[0]);
                    };
                    if (o == r || surLeLien(a, b) || surLeLien(b, k)) continue;
                    EXPECT_GT(Ecartement(Chemin(t, r), Chemin(t, o)), 0.9 * c.largeur) << "against trait " << o;
                }
            }
            EXPECT_EQ(boucles, c.boucles);
        }
}

}  // namespace

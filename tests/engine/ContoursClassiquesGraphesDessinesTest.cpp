// The classic outlines of graphs as designers draw them, beyond the plain
// square grid: a border point a few pixels off its line, the outer points of
// rosettes, a narrow triangle against a row of squares. Every point of every
// band edge lies within half the band's width of its trait's median line, in
// every classic type and in the older zellige construction.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ContoursGraphesSupport.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

// A grid of `lignes` x `colonnes` points `pas` apart, point `p` (from 1)
// moved by (dx, dy).
planes::Graph GrilleDecalee(int lignes, int colonnes, double pas, int p, double dx, double dy) {
    std::mt19937 rng(1);
    planes::Graph g = planes::Grid(lignes, colonnes, pas, rng);
    g.points[static_cast<size_t>(p - 1)].first += dx;
    g.points[static_cast<size_t>(p - 1)].second += dy;
    return g;
}

// A regular polygon of n sides, radius 300 (or `rayon`), each point joined
// to the centre.
planes::Graph Rosace(int n, double rayon = 300) {
    planes::Graph g;
    for (int k = 0; k < n; ++k)
        g.points.emplace_back(420 + rayon * std::cos(2 * kPi * k / n), 420 + rayon * std::sin(2 * kPi * k / n));
    g.points.emplace_back(420, 420);
    for (int k = 1; k <= n; ++k) {
        g.links.emplace_back(k, k % n + 1);
        g.links.emplace_back(k, n + 1);
    }
    return g;
}

// A triangle of 15 degrees at (100, 350) with sides of about 600 pixels,
// its short side one side of a row of two squares of 150.
planes::Graph TriangleEtroit() {
    planes::Graph g;
    const double h = 600 * std::tan(7.5 * kPi / 180);
    g.points = {{100, 350}, {700, 350 - h}, {700, 350 + h}, {850, 350 - h}, {850, 350 + h}, {1000, 350 - h},
                {1000, 350 + h}};
    g.links = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 7}, {6, 7}};
    return g;
}

// A grid of 5 x 5 points 110 apart with diagonals in 11 of its 16 squares.
planes::Graph GrilleDiagonales() {
    std::mt19937 rng(1);
    planes::Graph g = planes::Grid(5, 5, 110, rng, 1.0, 80, 80);
    for (auto d : {std::pair{1, 7}, {3, 7}, {3, 9}, {7, 13}, {9, 15}, {11, 17}, {13, 19}, {15, 19}, {17, 21}, {17, 23},
                   {19, 25}})
        g.links.push_back(d);
    return g;
}

// The code of a link of a grid of 6 x 6 points: the four links round its
// middle square transverse walls, the links of the middle rows and columns
// next to them longitudinal walls, the others crossings.
char CodeDesMurs(int a, int b) {
    const std::pair<int, int> l{std::min(a, b), std::max(a, b)};
    for (auto t : {std::pair{15, 16}, {15, 21}, {16, 22}, {21, 22}})
        if (l == t) return '3';
    for (auto t : {std::pair{14, 15}, {16, 17}, {9, 15}, {22, 28}})
        if (l == t) return '4';
    return '1';
}

struct CasDessin {
    const char* nom;
    planes::Graph g;
};
std::vector<CasDessin> Cas() {
    return {
        {"3 x 5 grid, top middle point 3 px up (corner 184)", GrilleDecalee(3, 5, 90, 3, 0, -3)},
        {"3 x 5 grid, top middle point 1 px up", GrilleDecalee(3, 5, 90, 3, 0, -1)},
        {"3 x 5 grid, left middle point 3 px left", GrilleDecalee(3, 5, 90, 6, -3, 0)},
        {"3 x 5 grid, top middle point 10 px up", GrilleDecalee(3, 5, 90, 3, 0, -10)},
        {"rosette of 24", Rosace(24)},
        {"rosette of 16", Rosace(16)},
        {"rosette of 8", Rosace(8)},
        {"15 degree triangle against two squares", TriangleEtroit()},
    };
}

// The points of a cubic, or of each leg of its control polygon, at `n`
// steps, or (n = 0) at steps of at most 2 pixels along its control polygon.
std::vector<Point2D> Echantillons(const Bord& b, bool droit, int n) {
    if (n == 0) {
        const double l =
            Distance(b.debut, b.controle1) + Distance(b.controle1, b.controle2) + Distance(b.controle2, b.fin);
        n = std::max(4, static_cast<int>(std::ceil(l / 2)));
    }
    std::vector<Point2D> pts;
    if (!droit) {
        for (int s = 0; s <= n; ++s) pts.push_back(PointBord(b, static_cast<double>(s) / n));
        return pts;
    }
    const Point2D polygone[] = {b.debut, b.controle1, b.controle2, b.fin};
    for (int c = 0; c < 3; ++c)
        for (int s = 0; s <= n; ++s) {
            const double u = static_cast<double>(s) / n;
            pts.push_back({polygone[c].x + (polygone[c + 1].x - polygone[c].x) * u,
                           polygone[c].y + (polygone[c + 1].y - polygone[c].y) * u});
        }
    return pts;
}

// The largest turn, in radians, between consecutive legs of the control
// polygons of a trait's median pieces (half A to the middle point, then half
// B back from it).
double PlusGrandVirage(const std::vector<Point2D>& polygone) {
    double virage = 0;
    for (size_t i = 2; i < polygone.size(); ++i) {
        const Point2D a = polygone[i - 2], b = polygone[i - 1], c = polygone[i];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        if (std::hypot(ux, uy) < 1e-9 || std::hypot(vx, vy) < 1e-9) continue;
        virage = std::max(virage, std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)));
    }
    return virage;
}

// How far the band edges of each trait stray from half the band's width of
// its median line (both as drawn: cubics, or control polygons for the
// straight drawers), in band widths: `dehors` the farthest an edge point
// lies beyond it, `dedans` the farthest a point of the median line comes
// closer to an edge of its own band. A straight edge may reach beyond by the
// mitre its median polygon's sharpest turn needs. `pireDehors` and
// `pireDedans` name the traits.
struct Ecarts {
    double dehors = 0, dedans = 0;
    int pireDehors = 0, pireDedans = 0;
};
Ecarts EcartsAuMedian(const Releve& releve, const Reglages& r, bool droit) {
    struct Mediane {
        std::vector<Point2D> points, polygoneA, polygoneB;
    };
    std::vector<Mediane> medianes;
    for (const PieceMediane& m : releve.medianes) {
        if (static_cast<size_t>(m.trait) >= medianes.size()) medianes.resize(static_cast<size_t>(m.trait) + 1);
        Mediane& t = medianes[static_cast<size_t>(m.trait)];
        for (const Cubic& c : {m.A(), m.B()})
            for (Point2D q : Echantillons(Bord{c.p0, c.p1, c.p2, c.p3}, droit, 0)) t.points.push_back(q);
        for (Point2D q : {m.A().p0, m.A().p1, m.A().p2, m.A().p3}) t.polygoneA.push_back(q);
        for (Point2D q : {m.B().p0, m.B().p1, m.B().p2, m.B().p3}) t.polygoneB.push_back(q);
    }
    Ecarts e;
    for (const PieceContour& p : releve.contours) {
        const double w = LargeurDeBande(r, p.bande);
        const Mediane& m = medianes.at(static_cast<size_t>(p.trait));
        double limite = w / 2;
        if (droit) {
            std::vector<Point2D> polygone = m.polygoneA;
            polygone.insert(polygone.end(), m.polygoneB.rbegin(), m.polygoneB.rend());
            limite /= std::cos(std::min(PlusGrandVirage(polygone), 2.5) / 2);
        }
        std::vector<Point2D> bords;
        for (const Bord& b : {p.bord1A(), p.bord2A(), p.bord1B(), p.bord2B()})
            for (Point2D q : Echantillons(b, droit, 12)) bords.push_back(q);
        for (Point2D q : bords) {
            double d = 1e300;
            for (Point2D c : m.points) d = std::min(d, Distance(q, c));
            if (const double x = (d - limite) / w; x > e.dehors) {
                e.dehors = x;
                e.pireDehors = p.trait;
            }
        }
        if (p.bande != 0) continue;
        for (Point2D c : m.points) {
            double d = 1e300;
            for (Point2D q : bords) d = std::min(d, Distance(q, c));
            if (const double x = (w / 2 - d) / w; x > e.dedans) {
                e.dedans = x;
                e.pireDedans = p.trait;
            }
        }
    }
    return e;
}

// How far the median line of each trait round a corner wider than a half
// turn (the strand swings round the corner point) turns back against its own
// turn, in radians: its whole turning, every turn counted as positive, less
// the size of its net turn (0 for a line that turns one way only). `pire`
// names the trait.
double RetourDesMedianes(const Releve& releve, const DoubleArray2D& table, int& pire) {
    // Each trait's pieces of half A in order, then those of half B.
    std::vector<std::vector<Cubic>> demiA, demiB;
    for (const PieceMediane& m : releve.medianes) {
        const size_t t = static_cast<size_t>(m.trait);
        if (t >= demiA.size()) {
            demiA.resize(t + 1);
            demiB.resize(t + 1);
        }
        demiA[t].push_back(m.A());
        demiB[t].push_back(m.B());
    }
    double pireRetour = 0;
    pire = 0;
    for (size_t t = 1; t < demiA.size(); ++t) {
        if (!(table(static_cast<int>(t), Trait::kAngle) > 180)) continue;
        // The line from P0 to the middle point and on to P1.
        std::vector<Point2D> ligne;
        for (const Cubic& c : demiA[t])
            for (Point2D q : Echantillons(Bord{c.p0, c.p1, c.p2, c.p3}, false, 0)) ligne.push_back(q);
        for (auto c = demiB[t].rbegin(); c != demiB[t].rend(); ++c) {
            const std::vector<Point2D> q = Echantillons(Bord{c->p0, c->p1, c->p2, c->p3}, false, 0);
            ligne.insert(ligne.end(), q.rbegin(), q.rend());
        }
        double total = 0, net = 0;
        Point2D avant{0, 0};
        bool premier = true;
        for (size_t i = 1; i < ligne.size(); ++i) {
            const Point2D u{ligne[i].x - ligne[i - 1].x, ligne[i].y - ligne[i - 1].y};
            if (std::hypot(u.x, u.y) < 1e-6) continue;
            if (!premier) {
                const double virage = std::atan2(avant.x * u.y - avant.y * u.x, avant.x * u.x + avant.y * u.y);
                total += std::fabs(virage);
                net += virage;
            }
            avant = u;
            premier = false;
        }
        if (const double retour = total - std::fabs(net); retour > pireRetour) {
            pireRetour = retour;
            pire = static_cast<int>(t);
        }
    }
    return pireRetour;
}

const struct {
    const char* nom;
    const char* type;
    Construction construction;
    bool droit;
} kMethodes[] = {{"arrondi", "arrondi", contours_classiques::CalculContoursClassiques, false},
                 {"celtique", "celtique", contours_classiques::CalculContoursClassiques, false},
                 {"zellige", "zellige", contours_classiques::CalculContoursClassiques, true},
                 {"older zellige", "zellige", contours_classiques::CalculContoursZellige, true}};

// Corners just past AngleLimiteCoin (181 degrees) once took the tip made for
// corners that a strand swings round: its median line folded back before
// its middle and the band there grew a notch and a third wider. Outer
// corners between links of very different lengths gave wedges.
TEST(ContoursDesGraphesDessines, EveryEdgeLiesWithinHalfTheBandOfItsMedianLine) {
    for (const CasDessin& c : Cas())
        for (const auto& m : kMethodes)
            for (const Reglages& r :
                 {Reglages{0, 1, 30, false, false, m.type}, Reglages{2, 3, 30, false, false, m.type}}) {
                SCOPED_TRACE(std::string(c.nom) + ", " + m.nom + ", NbDivisions " + std::to_string(r.divisions) +
                             ", bands " + std::to_string(r.bandes));
                EngineDoc e;
                const Releve releve = EtageDesCourbes(e, c.g, '1', r, m.construction);
                ASSERT_FALSE(releve.contours.empty());
                const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
                auto coin = [&](int trait) {
                    return "trait " + std::to_string(trait) + " at a corner of " +
                           std::to_string(trait ? t(trait, Trait::kAngle) : 0.0) + " degrees";
                };
                const Ecarts x = EcartsAuMedian(releve, r, m.droit);
                EXPECT_LT(x.dehors, 0.05) << "beyond, " << coin(x.pireDehors);
                EXPECT_LT(x.dedans, 0.1) << "within, " << coin(x.pireDedans);
                int retourne = 0;
                EXPECT_LT(RetourDesMedianes(releve, t, retourne), 5 * kPi / 180)
                    << "the median line turns back, " << coin(retourne);
            }
}

// The pieces of a run, half by half: the fill of each half of each band 0
// piece as a polygon, with its level and trait.
struct Moitie {
    int trait;
    Placement niveau;
    std::vector<Point2D> bord;  // edge 1 forward, edge 2 back
    double x0, y0, x1, y1;      // its box
};
std::vector<Moitie> Moities(const Releve& releve, bool droit) {
    std::vector<Moitie> moities;
    for (const PieceContour& p : releve.contours) {
        if (p.bande != 0) continue;
        const PlacementsDemiTraits places = RegleDessusDessous(CodeDuMorceau(p.m[36]), CodeDuMorceau(p.m[37]));
        for (int h = 0; h < 2; ++h) {
            Moitie m{p.trait, h == 0 ? places.a : places.b, {}, 1e300, 1e300, -1e300, -1e300};
            if (m.niveau == Placement::Aucun) continue;
            const std::vector<Point2D> e1 = Echantillons(h == 0 ? p.bord1A() : p.bord1B(), droit, 16);
            const std::vector<Point2D> e2 = Echantillons(h == 0 ? p.bord2A() : p.bord2B(), droit, 16);
            m.bord = e1;
            m.bord.insert(m.bord.end(), e2.rbegin(), e2.rend());
            for (Point2D q : m.bord) {
                m.x0 = std::min(m.x0, q.x);
                m.y0 = std::min(m.y0, q.y);
                m.x1 = std::max(m.x1, q.x);
                m.y1 = std::max(m.y1, q.y);
            }
            moities.push_back(std::move(m));
        }
    }
    return moities;
}

// Whether q lies inside the polygon and farther than `marge` from its sides.
bool Dedans(const std::vector<Point2D>& polygone, Point2D q, double marge) {
    bool dedans = false;
    for (size_t i = 0, j = polygone.size() - 1; i < polygone.size(); j = i++) {
        const Point2D a = polygone[i], b = polygone[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) dedans = !dedans;
        const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
        const double u = l > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
        if (std::hypot(q.x - (a.x + u * dx), q.y - (a.y + u * dy)) <= marge) return false;
    }
    return dedans;
}

// Points of the outline of one half that lie inside the fill of a half of
// another trait drawn on the same level, farther than `marge` from its
// sides: the outlines of a level are drawn over all its fills, so there the
// outline shows across the other band (a whisker), and which band passes
// over can no longer be read. (Halves on different levels overlap at every
// crossing.)
int RecouvrementsDeMemeNiveau(const std::vector<Moitie>& moities, double marge, std::string& exemple) {
    int recouvrements = 0;
    for (const Moitie& m : moities)
        for (const Moitie& autre : moities) {
            if (autre.trait == m.trait || autre.niveau != m.niveau || autre.x0 > m.x1 || autre.x1 < m.x0 ||
                autre.y0 > m.y1 || autre.y1 < m.y0)
                continue;
            for (Point2D q : m.bord) {
                if (!Dedans(autre.bord, q, marge)) continue;
                if (!recouvrements++)
                    exemple = "traits " + std::to_string(m.trait) + " and " + std::to_string(autre.trait) + " near (" +
                              std::to_string(q.x) + ", " + std::to_string(q.y) + ")";
            }
        }
    return recouvrements;
}

// Where a strand curves hard between two crossings, the middle of the trait
// that cuts it into its half drawn over and its half drawn under lay inside
// the band it crosses: a piece of the band underneath was drawn on top. In
// the narrow faces of a rosette of short sides the two traits that cross at
// the middle of a side run on side by side past their middles, so that the
// band crossing at one end still lies beside the trait beyond its own
// middle.
TEST(ContoursDesGraphesDessines, NoHalfLiesOnAnotherHalfOfItsLevel) {
    const struct {
        const char* nom;
        planes::Graph g;
    } cas[] = {{"5 x 5 grid with diagonals", GrilleDiagonales()},
               {"3 x 5 grid, top middle point 3 px up", GrilleDecalee(3, 5, 90, 3, 0, -3)},
               {"rosette of 12", Rosace(12)},
               {"rosette of 12, sides of 90", Rosace(12, 45 / std::sin(kPi / 12))}};
    for (const auto& c : cas)
        for (const auto& m : kMethodes)
            for (const Reglages& r :
                 {Reglages{0, 1, 30, false, false, m.type}, Reglages{2, 2, 30, false, false, m.type}}) {
                SCOPED_TRACE(std::string(c.nom) + ", " + m.nom + ", NbDivisions " + std::to_string(r.divisions));
                EngineDoc e;
                const Releve releve = EtageDesCourbes(e, c.g, '1', r, m.construction);
                std::string exemple;
                EXPECT_EQ(RecouvrementsDeMemeNiveau(Moities(releve, m.droit), 1, exemple), 0) << exemple;
            }
}

// Whether the segments ab and cd, both longer than a millionth of a pixel,
// cross inside both by more than rounding.
bool CroisementFranc(Point2D a, Point2D b, Point2D c, Point2D d) {
    auto orient = [](Point2D o, Point2D p, Point2D q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    if (Distance(a, b) < 1e-6 || Distance(c, d) < 1e-6) return false;
    const double seuil = 1e-9 * Distance(a, b) * Distance(c, d);
    const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    return seuil > 0 && ((d1 > seuil && d2 < -seuil) || (d1 < -seuil && d2 > seuil)) &&
           ((d3 > seuil && d4 < -seuil) || (d3 < -seuil && d4 > seuil));
}

// The left (edge 1) and right (edge 2) borders of the band of every trait,
// half A to the middle point and half B back from it, never cross
// themselves. Round the turn of a strand at a transverse wall the inner
// edges of the two halves crossed just before the middle point and ran on
// into a spur.
TEST(ContoursDesGraphesDessines, NoBorderOfABandCrossesItself) {
    std::mt19937 rng(1);
    const planes::Graph murs = planes::Grid(6, 6, 90, rng);
    for (const auto& m : kMethodes)
        for (const Reglages& r :
             {Reglages{0, 1, 30, false, false, m.type}, Reglages{2, 3, 30, false, false, m.type}}) {
            SCOPED_TRACE(std::string("6 x 6 grid with walls, ") + m.nom + ", NbDivisions " +
                         std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes));
            EngineDoc e;
            const Releve releve = EtageDesCourbes(e, murs, CodeDesMurs, r, m.construction);
            const int traits = e.doc.ArrayStringBandelettes.Ubound1();
            ASSERT_GT(traits, 0);
            for (int t = 1; t <= traits; ++t)
                for (int b = 0; b < r.bandes; ++b)
                    for (bool gauche : {true, false}) {
                        const std::vector<Point2D> bord = Bordure(releve, t, b, 1 << r.divisions, gauche);
                        for (size_t i = 1; i < bord.size(); ++i)
                            for (size_t j = i + 2; j < bord.size(); ++j)
                                ASSERT_FALSE(CroisementFranc(bord[i - 1], bord[i], bord[j - 1], bord[j]))
                                    << "trait " << t << " band " << b << (gauche ? " left" : " right");
                    }
        }
}

// With a corner tangent angle other than a right angle the tips of corners
// wider than the limit are pointed, and their band edges meet on a tilted
// line at the middle point. A nearly flat corner just past the limit takes
// the tip only in part: where its median line stays smooth at the middle
// point, the two edge points there lie on the perpendicular to it (the
// band's cross-section), not on a line tilted by the full corner tangent.
TEST(ContoursDesGraphesDessines, ASmoothMiddlePointKeepsItsBandSquare) {
    auto direction = [](Point2D a, Point2D b) { return std::atan2(b.y - a.y, b.x - a.x); };
    auto ecart = [](double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)); };
    for (const auto& m : kMethodes) {
        SCOPED_TRACE(m.nom);
        EngineDoc e;
        e.doc.AngleTangenteCoin = 120 * kPi / 180;
        const Reglages r{0, 1, 30, false, false, m.type};
        const Releve releve = EtageDesCourbes(e, GrilleDecalee(3, 5, 90, 3, 0, -3), '1', r, m.construction);
        int lisses = 0, pointus = 0;
        for (const PieceMediane& med : releve.medianes) {
            const PieceContour* p = releve.Contour(med.trait, med.sousMorceau, 0);
            ASSERT_TRUE(p);
            // Directions of travel into the middle point along half A and out
            // of it along half B.
            const double entree = direction(med.A().p2, med.A().p3), sortie = direction(med.B().p3, med.B().p2);
            if (ecart(entree, sortie) > 2 * kPi / 180) {
                ++pointus;
                continue;
            }
            ++lisses;
            const double travers = direction(p->bord2A().fin, p->bord1A().fin);
            EXPECT_LT(std::fabs(ecart(travers, entree) - kPi / 2), 2 * kPi / 180)
                << "trait " << med.trait << " at a corner of " << e.doc.ArrayStringBandelettes(med.trait, Trait::kAngle);
        }
        EXPECT_GT(lisses, 20);
        EXPECT_GT(pointus, 0);  // the 270-degree corners of the grid
    }
}

}  // namespace

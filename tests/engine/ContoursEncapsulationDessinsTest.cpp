// The encapsulation outlines on the graphs a designer draws besides square
// grids: a border point a few pixels off its line, rosettes of 8 to 24 sides,
// a 15-degree triangle beside squares (links of 600 and 150 pixels), a dead
// end inside a face, shifted crossings and a free-hand graph. Each band keeps
// to its median line (half the band's width on either side, the mitre of a
// tip at the middle point), its two edges never cross, a dead end's leaf
// stays clear of the strands beside it and the drawing stays near the graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ContoursGraphesSupport.h"
#include "engine/ContoursEncapsulation.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

struct Dessin {
    std::string nom;
    planes::Graph g;
    char code = '1';
    double decalage = 0, decalageP = 0;  // DeltaCroisement, DeltaCroisementP
    double largeur = 30;                 // LargeurBande
};

// n points on a circle round (500, 500), each joined to its two neighbours
// and to the centre (point n + 1); sides of about 100 pixels.
planes::Graph Rosette(int n) {
    planes::Graph g;
    const double r = 50 / std::sin(kPi / n);
    for (int p = 0; p < n; ++p) g.points.emplace_back(500 + r * std::cos(2 * kPi * p / n), 500 + r * std::sin(2 * kPi * p / n));
    g.points.emplace_back(500, 500);
    for (int p = 1; p <= n; ++p) {
        g.links.emplace_back(p, p % n + 1);
        g.links.emplace_back(p, n + 1);
    }
    return g;
}

// A 3 x 5 grid of step 90 whose top-middle point lies `dent` pixels above
// its border line.
planes::Graph GrilleDentee(double dent) {
    std::mt19937 rng(1);
    planes::Graph g = planes::Grid(3, 5, 90, rng);
    g.points[2].second -= dent;
    return g;
}

// A 15-degree triangle whose base is the left side of a row of two squares of
// 150 pixels: links of about 600 and 150 pixels meeting at nearly flat
// corners.
planes::Graph TriangleEffile() {
    planes::Graph g;
    const double demiBase = 75, hauteur = demiBase / std::tan(7.5 * kPi / 180);
    g.points = {{700 - hauteur, 350}, {700, 275}, {700, 425}, {850, 275}, {850, 425}, {1000, 275}, {1000, 425}};
    g.links = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 7}, {6, 7}};
    return g;
}

// The ring of a 3 x 3 grid of step 90 and its centre joined to the left
// middle point only: a dead end inside the face.
planes::Graph ImpasseDansUneFace() {
    planes::Graph g;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.points.emplace_back(100 + 90 * c, 100 + 90 * r);
    g.links = {{1, 2}, {2, 3}, {3, 6}, {6, 9}, {9, 8}, {8, 7}, {7, 4}, {4, 1}, {4, 5}};
    return g;
}

// A free-hand graph of 24 points, its smallest corner 22 degrees.
planes::Graph MainLevee() {
    planes::Graph g;
    g.points = {{188, 454}, {611, 327}, {767, 347}, {495, 182}, {43, 263},  {567, 82},  {754, 179}, {249, 65},
                {938, 483}, {897, 261}, {152, 597}, {448, 371}, {719, 498}, {563, 478}, {150, 326}, {871, 573},
                {409, 259}, {64, 96},   {686, 636}, {353, 596}, {793, 71},  {272, 214}, {61, 396},  {380, 466}};
    g.links = {{1, 11},  {1, 15},  {1, 20},  {1, 22},  {1, 23},  {1, 24},  {2, 3},   {2, 4},   {2, 6},   {2, 7},
               {2, 12},  {2, 13},  {2, 14},  {3, 7},   {3, 9},   {3, 10},  {3, 13},  {4, 6},   {4, 8},   {4, 12},
               {4, 17},  {4, 22},  {5, 15},  {5, 18},  {5, 22},  {5, 23},  {6, 7},   {6, 8},   {6, 21},  {7, 10},
               {7, 21},  {8, 18},  {8, 22},  {9, 10},  {9, 13},  {9, 16},  {10, 21}, {11, 20}, {11, 23}, {12, 14},
               {12, 17}, {12, 24}, {13, 14}, {13, 16}, {13, 19}, {14, 19}, {14, 20}, {14, 24}, {15, 22}, {15, 23},
               {16, 19}, {17, 22}, {17, 24}, {18, 22}, {19, 20}, {20, 24}, {22, 24}};
    return g;
}

std::vector<Dessin> Dessins() {
    std::mt19937 rng(7);
    std::vector<Dessin> d;
    d.push_back({"grid with a border point 3 px off its line", GrilleDentee(3)});
    d.push_back({"grid with a border point 12 px off its line", GrilleDentee(12)});
    for (int n : {8, 12, 16, 24}) d.push_back({"rosette of " + std::to_string(n) + " sides", Rosette(n)});
    d.push_back({"15-degree triangle beside squares", TriangleEffile()});
    d.push_back({"dead end inside a face", ImpasseDansUneFace()});
    d.push_back({"grid, crossings shifted along the links", planes::Grid(4, 4, 90, rng), '1', 0.3, 0});
    d.push_back({"grid of links 2, crossings shifted across", planes::Grid(4, 4, 90, rng), '2', 0, 0.3});
    d.push_back({"free-hand graph", MainLevee(), '1', 0, 0, 24});
    d.push_back({"jittered triangulation", planes::Triangulation(5, 90, rng), '1'});
    return d;
}

// The curve stage of the drawing with the encapsulation median lines and
// outlines, bands 30 pixels wide, the outline pieces recorded.
Releve Encapsuler(EngineDoc& e, const Dessin& d, int divisions) {
    DocumentModel& doc = e.doc;
    median_test::MedianOnly(doc);
    doc.ListeParametresAffichageWindow[4] = true;
    doc.ListeParametresAffichageWindow[5] = true;
    doc.ListeParametresCourbeStringWindow[1] = "Encapsulation";
    doc.TypeEntrelacs = "Encapsulation";
    doc.AngleCroisement = kPi / 4;
    doc.DeltaCroisement = d.decalage;
    doc.DeltaCroisementP = d.decalageP;
    doc.NbDivisions = divisions;
    doc.NombreBandesDegrade = 1;
    doc.LargeurBande = d.largeur;
    planes::Load(e, d.g, d.code);
    Releve releve;
    CurveStageRoutines routines;
    routines.B_4_CalculTraitsContoursEncapsulationArray = [&](DocumentModel& m) {
        contours_encapsulation::CalculContoursEncapsulation(m, releve.Observateur());
    };
    B_0_CalculsNouvellesCourbes(doc, routines);
    return releve;
}

double DistanceAuSegment(Point2D p, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The median line of trait t as a polyline, from P0 through the middle point
// to P1.
std::vector<Point2D> Mediane(const DoubleArray2D& table, int t) {
    auto pt = [&](int c) { return Point2D{table(t, c), table(t, c + 1)}; };
    std::vector<Point2D> l;
    for (int s = 0; s <= 200; ++s) l.push_back(PointCubique(pt(1), pt(3), pt(11), pt(9), s / 200.0));
    for (int s = 199; s >= 0; --s) l.push_back(PointCubique(pt(5), pt(7), pt(13), pt(9), s / 200.0));
    return l;
}

double DistanceALaLigne(Point2D p, const std::vector<Point2D>& l) {
    double d = 1e300;
    for (size_t k = 1; k < l.size(); ++k) d = std::min(d, DistanceAuSegment(p, l[k - 1], l[k]));
    return d;
}

const int kDivisions[] = {0, 2};

TEST(EncapsulationDessins, BandsKeepToTheirMedianLines) {
    // Every point of an edge lies within half the band's width of its
    // trait's median line, but where the edge starts on a link shaped by a
    // shifted crossing (as far as that start lies from the crossing point)
    // and near the middle point of a tip, as far as its mitre reaches.
    for (const Dessin& d : Dessins())
        for (int divisions : kDivisions) {
            SCOPED_TRACE(d.nom + ", NbDivisions " + std::to_string(divisions));
            EngineDoc e;
            const Releve releve = Encapsuler(e, d, divisions);
            const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
            ASSERT_GT(table.Ubound1(), 0);
            const double h = d.largeur / 2;
            // An edge of one cubic beside a half that turns through a right
            // angle or makes an S strays from the true parallel by up to two
            // fifths of half the width; edges of quarter halves keep closer.
            const double ecart = divisions == 0 ? 1.4 : 1.1;
            for (int t = 1; t <= table.Ubound1(); ++t) {
                const std::vector<Point2D> mediane = Mediane(table, t);
                const Point2D pm{table(t, 9), table(t, 10)};
                double pire = 0;
                Point2D ou{};
                // The ends of the band at the middle point, on the mitre
                // line of a tip, as far out as its mitre.
                double mitre = h;
                for (const PieceContour& p : releve.contours)
                    if (p.trait == t)
                        mitre = std::max({mitre, Distance(p.bord1A().fin, pm), Distance(p.bord2A().fin, pm)});
                for (const PieceContour& p : releve.contours) {
                    if (p.trait != t) continue;
                    for (const Bord& b : {p.bord1A(), p.bord2A(), p.bord1B(), p.bord2B()}) {
                        const double depart = p.sousMorceau == 1 ? DistanceALaLigne(b.debut, mediane) : h;
                        for (int s = 0; s <= 24; ++s) {
                            const Point2D q = PointBord(b, s / 24.0);
                            if (Distance(q, pm) <= mitre + 1e-6) continue;
                            const double permis = ecart * std::max(h, depart);
                            if (DistanceALaLigne(q, mediane) - permis > pire) {
                                pire = DistanceALaLigne(q, mediane) - permis;
                                ou = q;
                            }
                        }
                    }
                }
                EXPECT_LE(pire, 0.0) << "trait " << t << " (corner of " << table(t, Trait::kAngle) << " degrees) at "
                                     << ou.x << ", " << ou.y;
            }
        }
}

TEST(EncapsulationDessins, TheTwoEdgesOfABandNeverCross) {
    for (const Dessin& d : Dessins())
        for (int divisions : kDivisions) {
            SCOPED_TRACE(d.nom + ", NbDivisions " + std::to_string(divisions));
            EngineDoc e;
            const Releve releve = Encapsuler(e, d, divisions);
            Reglages r;
            r.divisions = divisions;
            r.largeur = 30;
            ExpectBordsSepares(releve, e.doc.ArrayStringBandelettes.Ubound1(), r);
        }
}

TEST(EncapsulationDessins, TheDrawingStaysNearTheGraph) {
    // No tip runs out further than five band widths beyond the graph's box.
    for (const Dessin& d : Dessins()) {
        SCOPED_TRACE(d.nom);
        EngineDoc e;
        const Releve releve = Encapsuler(e, d, 0);
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (auto [x, y] : d.g.points) {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        for (const PieceContour& p : releve.contours)
            for (const Bord& b : {p.bord1A(), p.bord2A(), p.bord1B(), p.bord2B()})
                for (int s = 0; s <= 24; ++s) {
                    const Point2D q = PointBord(b, s / 24.0);
                    const double marge = 5 * d.largeur;
                    EXPECT_TRUE(q.x >= x0 - marge && q.x <= x1 + marge && q.y >= y0 - marge && q.y <= y1 + marge)
                        << "trait " << p.trait << " at " << q.x << ", " << q.y;
                }
    }
}

TEST(EncapsulationDessins, ADeadEndsLeafStaysClearOfTheStrandsBesideIt) {
    // The leaf of the dead end inside the face keeps out of the bands of the
    // traits it shares no crossing with.
    const Dessin d{"dead end inside a face", ImpasseDansUneFace()};
    for (int divisions : kDivisions) {
        SCOPED_TRACE("NbDivisions " + std::to_string(divisions));
        EngineDoc e;
        const Releve releve = Encapsuler(e, d, divisions);
        const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
        int feuille = 0;
        for (int t = 1; t <= table.Ubound1(); ++t)
            if (table(t, Trait::kAngle) == 360) feuille = t;
        ASSERT_NE(feuille, 0);
        const Point2D croisement{table(feuille, 1), table(feuille, 2)};
        int voisins = 0;
        for (int t = 1; t <= table.Ubound1(); ++t) {
            if (t == feuille || Distance({table(t, 1), table(t, 2)}, croisement) < 1e-9 ||
                Distance({table(t, 5), table(t, 6)}, croisement) < 1e-9)
                continue;
            ++voisins;
            const std::vector<Point2D> mediane = Mediane(table, t);
            for (const PieceContour& p : releve.contours) {
                if (p.trait != feuille) continue;
                for (const Bord& b : {p.bord1A(), p.bord2A(), p.bord1B(), p.bord2B()})
                    for (int s = 0; s <= 24; ++s)
                        EXPECT_GE(DistanceALaLigne(PointBord(b, s / 24.0), mediane), 15) << "trait " << t;
            }
        }
        EXPECT_GT(voisins, 5);
    }
}

}  // namespace

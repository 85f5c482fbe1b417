// Helpers of the outline tests: trait rows written by hand, a recorder of the
// pieces the outline construction hands to the drawers, and small geometry
// measured on its own (distances, cubic points, segment crossings).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/ContoursClassiques.h"
#include "engine/MedianLines.h"

namespace contours_test {

using contours_classiques::Bord;
using contours_classiques::BordsBande;
using ModuleDessin::Point2D;
using ModuleExportIllustrator::Cubic;

// ---- Trait rows ------------------------------------------------------------------

struct TraitManuel {
    Point2D p0, c1, c2, pm, c3, c4, p1;
    char codeA = '1', codeB = '1';
    double angle = 90;  // degrees
    int j = 1, i = 2, k = 3;
    int boucle = 1;
};

// The trait table holds exactly these rows, from row 1.
inline void EcrireTraits(DocumentModel& doc, const std::vector<TraitManuel>& traits) {
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    t.Redim(static_cast<int>(traits.size()), Trait::kDerniereColonne);
    for (size_t n = 0; n < traits.size(); ++n) {
        const int r = static_cast<int>(n) + 1;
        const TraitManuel& m = traits[n];
        auto poser = [&](int c, Point2D p) {
            t(r, c) = p.x;
            t(r, c + 1) = p.y;
        };
        poser(1, m.p0);
        poser(3, m.c1);
        poser(5, m.p1);
        poser(7, m.c4);
        poser(9, m.pm);
        poser(11, m.c2);
        poser(13, m.c3);
        t(r, Trait::kCodeArrivee) = static_cast<unsigned char>(m.codeA);
        t(r, Trait::kCodeDepart) = static_cast<unsigned char>(m.codeB);
        t(r, Trait::kAngle) = m.angle;
        t(r, Trait::kPointArrivee) = m.j;
        t(r, Trait::kPointCoin) = m.i;
        t(r, Trait::kPointDepart) = m.k;
        t(r, Trait::kBande) = m.boucle;
    }
}

// A straight trait from p0 through pm to p1, controls at the thirds.
inline TraitManuel TraitDroit(Point2D p0, Point2D pm, Point2D p1) {
    auto tiers = [](Point2D a, Point2D b, double f) { return Point2D{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; };
    TraitManuel t;
    t.p0 = p0;
    t.pm = pm;
    t.p1 = p1;
    t.c1 = tiers(p0, pm, 1.0 / 3);
    t.c2 = tiers(p0, pm, 2.0 / 3);
    t.c4 = tiers(p1, pm, 1.0 / 3);
    t.c3 = tiers(p1, pm, 2.0 / 3);
    return t;
}

// The points j, i, k (numbers 1, 2, 3) of one corner and the outline
// settings of the tests: corners shown and no other curve switch, one colour
// for all loops, whole halves, one band 10 wide, the interlace type `type`.
inline void CoinEtReglages(EngineDoc& e, Point2D j, Point2D i, Point2D k, const char* type) {
    e.Points({{j.x, j.y}, {i.x, i.y}, {k.x, k.y}});
    DocumentModel& doc = e.doc;
    doc.ListeParametresCourbeBooleanWindow.fill(false);
    doc.ListeParametresCourbeBooleanWindow[2] = true;
    doc.ListeParametresCouleursBooleanWindow[1] = false;
    doc.TypeEntrelacs = type;
    doc.NbDivisions = 0;
    doc.NombreBandesDegrade = 1;
    doc.LargeurBande = 10;
    doc.NombreBandesDifferentes = 1;
}

// A trait of two bent halves from (50, 0) through Pm = (88, -30) to
// (100, -50), codes "1".
inline TraitManuel Courbe() {
    TraitManuel t;
    t.p0 = {50, 0};
    t.c1 = {65, -12};
    t.c2 = {80, -22};
    t.pm = {88, -30};
    t.c3 = {92, -36};
    t.c4 = {98, -42};
    t.p1 = {100, -50};
    return t;
}

// One trait `Courbe()` of each of the loops, in this order.
inline std::vector<TraitManuel> CourbesDesBoucles(std::initializer_list<int> boucles) {
    std::vector<TraitManuel> traits;
    for (int l : boucles) {
        TraitManuel t = Courbe();
        t.boucle = l;
        traits.push_back(t);
    }
    return traits;
}

// ---- Recorded pieces ---------------------------------------------------------------

struct PieceContour {
    int trait, sousMorceau, bande;
    MorceauContour m;
    Bord Edge(int premier) const {  // elements premier .. premier + 7
        return {{m[premier], m[premier + 1]}, {m[premier + 2], m[premier + 3]},
                {m[premier + 4], m[premier + 5]}, {m[premier + 6], m[premier + 7]}};
    }
    Bord bord1A() const { return Edge(1); }
    Bord bord2A() const { return Edge(9); }
    Bord bord1B() const { return Edge(17); }
    Bord bord2B() const { return Edge(25); }
};
struct PieceMediane {
    int trait, sousMorceau;
    MorceauMedian m;
    Cubic A() const { return {{m[1], m[2]}, {m[3], m[4]}, {m[5], m[6]}, {m[7], m[8]}}; }
    Cubic B() const { return {{m[9], m[10]}, {m[11], m[12]}, {m[13], m[14]}, {m[15], m[16]}}; }
};

struct Releve {
    std::vector<PieceContour> contours;
    std::vector<PieceMediane> medianes;
    contours_classiques::ObservateurContours Observateur() {
        contours_classiques::ObservateurContours o;
        o.contour = [this](int t, int s, int b, const MorceauContour& m) { contours.push_back({t, s, b, m}); };
        o.median = [this](int t, int s, const MorceauMedian& m) { medianes.push_back({t, s, m}); };
        return o;
    }
    const PieceContour* Contour(int trait, int sousMorceau, int bande) const {
        for (const auto& p : contours)
            if (p.trait == trait && p.sousMorceau == sousMorceau && p.bande == bande) return &p;
        return nullptr;
    }
};

// An outline construction with an observer of its pieces.
using Construction = void (*)(DocumentModel&, const contours_classiques::ObservateurContours&);

inline Releve Executer(DocumentModel& doc, Construction construction = contours_classiques::CalculContoursClassiques) {
    Releve r;
    construction(doc, r.Observateur());
    return r;
}

// ---- Geometry measured on its own ------------------------------------------------

inline double Distance(Point2D a, Point2D b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from q to the line through a and b.
inline double DistanceALaDroite(Point2D q, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (q.y - a.y) - dy * (q.x - a.x)) / std::hypot(dx, dy);
}

// The point of the cubic at parameter u (Bernstein form).
inline Point2D PointCubique(Point2D p0, Point2D p1, Point2D p2, Point2D p3, double u) {
    const double v = 1 - u;
    const double b0 = v * v * v, b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}
inline Point2D PointBord(const Bord& b, double u) { return PointCubique(b.debut, b.controle1, b.controle2, b.fin, u); }

// Whether q lies inside the closed polyline p (its winding number round q
// is not 0).
inline bool Dedans(Point2D q, const std::vector<Point2D>& p) {
    int tours = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const Point2D a = p[k], b = p[(k + 1) % p.size()];
        const double cote = (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
        if (a.y <= q.y && b.y > q.y && cote > 0) ++tours;
        if (a.y > q.y && b.y <= q.y && cote < 0) --tours;
    }
    return tours != 0;
}

// True when the segments ab and cd cross at a point inside both (touching
// ends do not count).
inline bool SegmentsSeCroisent(Point2D a, Point2D b, Point2D c, Point2D d) {
    auto orient = [](Point2D o, Point2D p, Point2D q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

inline bool Fini(Point2D p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace contours_test

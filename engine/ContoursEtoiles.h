// The outlines of the star interlaces: the outline methods "Alhambra" and
// "Voronoï" (declared with the other curve-stage routines in
// engine/CurveRoutines.h as `B_4_CalculTraitsContoursHankinArray` and
// `B_4_CalculTraitsContoursVoronoiArray`), and the geometry the star median
// methods share with them.
//
// Both outline every trait of the trait table as the classic construction
// does (engine/ContoursClassiques.h gives the vocabulary: halves A and B,
// 2^NbDivisions sub-pieces, N nested gradient bands, edges 1 and 2), always
// with straight edges and the straight piece drawers. They differ in how a
// band edge starts at a link and ends at the trait's middle point:
//   - "Alhambra": a square end across the strand at an unshifted crossing,
//     ends cut along the link (shifted "1"), across it (shifted "2") or by the
//     walls; at the tip of a star the edges of the two halves meet where
//     their lines cross;
//   - "Voronoï": ends cut along the link for the crossings, across it for a
//     "2" at a narrow corner; at a narrow corner (the chord rule of the
//     Voronoi median) the edges run parallel to the trait's chord.
// Edge 1 lies on the left of the strand's travel (P0, tip, P1) as seen on the
// screen, edge 2 on its right; directions are radians, anticlockwise on the
// screen (y grows downwards), direction a being the vector (cos a, -sin a).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ContoursClassiques.h"
#include "geometry/ModuleDessin.h"

class DocumentModel;

namespace contours_etoiles {

using contours_classiques::Bord;
using contours_classiques::BordsBande;
using contours_classiques::Extremite;
using contours_classiques::ObservateurContours;
using ModuleDessin::Point2D;
using ModuleExportIllustrator::Cubic;

// Two points closer than rounding over the drawing's extent: a half, a leg or
// a tip of that length has no direction of its own (computed at another
// place of the graph, it would point elsewhere).
constexpr double kConfondus = 1e-7;
inline bool Confondus(Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy < kConfondus * kConfondus;
}

namespace detail {
inline double Distance(Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace detail

// The point at distance d from p in direction a.
Point2D PointADistance(Point2D p, double d, double a);

// The distance from q to the segment a-b.
inline double DistanceAuSegment(Point2D q, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    const double ex = q.x - a.x - t * dx, ey = q.y - a.y - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

// Where the point o + t u (u of unit length) lies within `rayon` of the
// segment s0-s1: the stretch of t from `first` to `second`, empty when
// first > second (the segment's strip and the discs at its ends).
inline std::pair<double, double> PresDuSegment(Point2D o, Point2D u, Point2D s0, Point2D s1, double rayon) {
    double bas = 1e300, haut = -1e300;
    for (Point2D c : {s0, s1}) {
        const double px = c.x - o.x, py = c.y - o.y, m = px * u.x + py * u.y;
        const double disc = m * m - (px * px + py * py) + rayon * rayon;
        if (disc < 0) continue;
        bas = std::min(bas, m - std::sqrt(disc));
        haut = std::max(haut, m + std::sqrt(disc));
    }
    const double l1 = detail::Distance(s0, s1);
    if (l1 > kConfondus) {
        const Point2D e{(s1.x - s0.x) / l1, (s1.y - s0.y) / l1};
        // Across the segment (within r) and along it (between its ends), linear in t.
        double tb = -1e300, th = 1e300;
        auto borner = [&](double c0, double c1, double mini, double maxi) {
            if (std::fabs(c1) < 1e-12) {
                if (c0 < mini || c0 > maxi) th = -1e300;
                return;
            }
            double t1 = (mini - c0) / c1, t2 = (maxi - c0) / c1;
            if (t1 > t2) std::swap(t1, t2);
            tb = std::max(tb, t1);
            th = std::min(th, t2);
        };
        borner((o.x - s0.x) * e.y - (o.y - s0.y) * e.x, u.x * e.y - u.y * e.x, -rayon, rayon);
        borner((o.x - s0.x) * e.x + (o.y - s0.y) * e.y, u.x * e.x + u.y * e.y, 0, l1);
        if (tb <= th) bas = std::min(bas, tb), haut = std::max(haut, th);
    }
    return {bas, haut};
}

// How far the band of a strand reaches back past a crossing it passes,
// where it leaves the crossing along the unit vectors u and v (one into each
// of its two halves; 0, 0 where not known): a width where it runs on in line
// (within two degrees), or where a direction is not known; where it bends
// there, each half's band is cut on the line that halves the bend and
// reaches past the crossing by w/2 tan(bend/2) at its outer edge, no more
// (drawn back by a whole width, it would stand for a band that is not
// drawn, off the bend's outer side).
double PorteeEnArriere(Point2D u, Point2D v, double w);

// How far (in band widths) the ends of a straight trait's edges may lie
// inside the band of a strand it crosses where the outline changes its
// level, at the most: it keeps the middle point where they lie no deeper
// there than half of that, and else looks along the trait for a place
// within half of it, then within all of it. A star median keeps a chord's
// tip where the outline finds a place within half of it.
constexpr double kEntreeDansLesBandesCroisees = 0.04;

// The crossing of the line through a and b with the line through c and d, as
// ModuleDessin::IntersectionXY finds it; lines within one degree of parallel
// (in either sense, near-vertical ones included) are reported parallel.
ModuleDessin::IntersectionResult Croisement(Point2D a, Point2D b, Point2D c, Point2D d);

enum class Methode { Hankin, Voronoi };

// How a band ends at a link, at its crossing point s:
//   Carre           square across the strand, w/2 on either side;
//   LeLongDuLien    on the link line, where the edges' lines meet it (edge 1
//                   towards the link's far end);
//   EnTraversDuLien on the perpendicular to the link through s;
//   MurTransverse   on the link, w/2 on either side (edge 1 towards the far end);
//   MurLongitudinal across the link, w/2 on either side;
//   SelonUneDroite  on a given line through s, where the edges' lines meet it.
enum class FormeBout { Carre, LeLongDuLien, EnTraversDuLien, MurTransverse, MurLongitudinal, SelonUneDroite };

// The end shapes by link code (letter case ignored). "Alhambra": "1" (and "R"
// at the first end) square, or along the link when `DeltaCroisement` is not
// 0; "2" (and "S" at the second end) square, or across the link when
// `DeltaCroisementP` is not 0; walls "3", "T", "U" transverse and "4", "V",
// "W" longitudinal. "Voronoï": the crossings "1", "R", "S" along the link,
// "2" along it at a wide corner and across it at a narrow one, or at every
// corner when `DeltaCroisementP` is not 0 (`decalageP`: the two traits that
// meet at such a crossing are cut on the same line whatever their corners),
// and the walls as above. Any other code (one the drawers place nowhere) gets
// the square end.
FormeBout FormeBoutHankin(char code, Extremite extremite, bool decalage, bool decalageP);
FormeBout FormeBoutVoronoi(char code, bool large, bool decalageP = false);

// The start of edge `bord` (1 or 2) of a band of width w at crossing s. `lien`
// is the link's direction (j -> i at the first end, i -> k at the second),
// `marche` the strand's direction of travel there (into the trait at the first
// end, out of it at the second); the strand meets the link at the angle
// between the two; `droite` is the direction of the line of a SelonUneDroite
// end. Edge 2 starts at the mirror image of edge 1's start through s. An end
// that would be cut on a line within one degree of parallel to the edges is
// square instead.
Point2D DebutDeBord(FormeBout forme, Extremite extremite, int bord, Point2D s, double lien, double marche,
                    double w, double droite = 0);

// The direction from `de` towards the first of `vers` that lies apart from
// it; none when all coincide with it.
std::optional<double> DirectionDepuis(Point2D de, std::initializer_list<Point2D> vers);

// The end of edge `bord` at a star tip: where the line at w/2 beside half A's
// last leg (a2 -> a3) meets the line at w/2 beside half B's (b2 -> b3), on the
// edge's side (a leg without length gives way to the one before it, a half
// without length to the other half). Lines within one degree of parallel give
// the point square to half A's last leg.
Point2D PointeDeBord(const Cubic& a, const Cubic& b, double w, int bord);

// The ends of both edges of a band w wide at the tip of the straight trait
// p0 -> pm -> p1, as PointeDeBord finds them, without its angles:
// FinsALaPointe gives both, edge 1's first; FinsDeLaPointe one at a time (a
// search that rejects a tip on the first end it finds in the way has no use
// for the second).
class FinsDeLaPointe {
public:
    FinsDeLaPointe(Point2D p0, Point2D pm, Point2D p1, double w) : pm_(pm), w_(w) {
        const double la = detail::Distance(p0, pm), lb = detail::Distance(pm, p1);
        droite_ = la < kConfondus || lb < kConfondus;
        if (droite_) {
            const Point2D de = la < kConfondus ? pm : p0, vers = la < kConfondus ? p1 : pm;
            const double l = std::max(detail::Distance(de, vers), kConfondus);
            n_ = {(vers.y - de.y) / l * w / 2, -(vers.x - de.x) / l * w / 2};
            return;
        }
        ua_ = {(pm.x - p0.x) / la, (pm.y - p0.y) / la}, ub_ = {(p1.x - pm.x) / lb, (p1.y - pm.y) / lb};
    }

    // Edge 1's end (bord 0) or edge 2's (bord 1).
    Point2D Fin(int bord) const {
        if (droite_) return bord == 0 ? Point2D{pm_.x + n_.x, pm_.y + n_.y} : Point2D{pm_.x - n_.x, pm_.y - n_.y};
        // Edge 1 on the left of the travel as seen on the screen (y down).
        const double cote = bord == 0 ? w_ / 2 : -w_ / 2;
        const Point2D a{pm_.x + ua_.y * cote, pm_.y - ua_.x * cote}, b{pm_.x + ub_.y * cote, pm_.y - ub_.x * cote};
        const double det = ua_.x * ub_.y - ua_.y * ub_.x;
        if (std::fabs(det) < std::sin(ModuleDessin::UnDegre)) return a;
        const double t = ((b.x - a.x) * ub_.y - (b.y - a.y) * ub_.x) / det;
        return {a.x + t * ua_.x, a.y + t * ua_.y};
    }

private:
    Point2D pm_, ua_, ub_, n_;
    double w_;
    bool droite_ = false;
};

inline std::array<Point2D, 2> FinsALaPointe(Point2D p0, Point2D pm, Point2D p1, double w) {
    const FinsDeLaPointe fins(p0, pm, p1, w);
    return {fins.Fin(0), fins.Fin(1)};
}

// The band on top at a crossing, about its two halves: each w wide along
// its first leg from the crossing s (unit vector v), for `longueur` along
// it, on the side of its own end (the line through s in direction c) where
// it runs.
struct DemiBandeDessus {
    Point2D s, v, c;
    double longueur = 0;
};
struct BandeDessus {
    std::array<DemiBandeDessus, 2> demis;
    double w = 0;
};

// The start of an edge of a band w wide underneath, cut on a line through
// its crossing s, that lies outside the band on top (the outer corner of a
// strand bending under another): drawn back along the cut line to where it
// leaves the band on top, but no nearer s than w/2 (where the strand on top
// folds back at the crossing and covers less of the line, the corner is
// bevelled there). A straight edge then runs to where its own line enters
// the band on top, or, where it does not before its first control, to the
// point of its line square to s, and on along its line (its first control
// there). Both traits of the strand underneath share the cut line and so
// the new start.
void RentrerSousLeDessus(Bord& bord, Point2D s, const BandeDessus& dessus, double w);

// A trait's path as the star drawers draw it: P0, C1, C2, tip, C3, C4, P1.
using CheminDuTrait = std::array<Point2D, 7>;

// Both halves of the path straight: their controls on the segments from the
// crossing points to the tip (within rounding), as the star medians write
// them.
bool TraitDroit(const CheminDuTrait& c);

// The median line of a trait's band as the strands crossed at one of its
// crossings meet it: from the crossing of half `moitie` (0 for half A, at P0;
// 1 for half B, at P1), drawn back by `portee` against the half's first leg
// (the unit vector `depart`), on to where the trait passes from over to
// under. A straight trait runs along its halves to `partage`, a distance from
// P0 along them (its tip when none), past the tip onto the other half when it
// lies there; any other along its half's control polygon to its tip. A
// polyline of three to five points, the crossing its second; `droite` when
// all lie on one straight line.
struct LigneDeBande {
    std::array<Point2D, 5> points{};
    size_t n = 0;
    bool droite = false;
};
LigneDeBande JusquAuChangementDeNiveau(const CheminDuTrait& c, int moitie, std::optional<double> partage,
                                       Point2D depart, double portee);

// By row of the trait table (row 0 unused), where each straight trait passes
// from over to under when the outlines of `methode` move that place off its
// tip (a distance from P0 along the trait): where the band's ends at the tip
// lie inside the bands of the strands it crosses at its ends. The outlines
// draw their level changes there, and the median methods keep clear of the
// crossed bands as they reach there. Without `passerLesCoins`, the places the
// crossed bands alone leave: the outlines also keep each level change past
// the outer corner of a strand that bends at the trait's crossings, where
// they find a place there.
std::vector<std::optional<double>> ChangementsDeNiveau(const DocumentModel& doc, Methode methode,
                                                       bool passerLesCoins = true);

// What the band edges of one trait need, taken at the head of the trait.
struct TraitEtoile {
    Methode methode = Methode::Hankin;
    double lienA = 0, lienB = 0;      // directions j -> i and i -> k
    double marcheA = 0, marcheB = 0;  // the strand's travel at P0 and at P1
    FormeBout formeA = FormeBout::Carre, formeB = FormeBout::Carre;
    // The lines of SelonUneDroite ends.
    double droiteA = 0, droiteB = 0;
    // The corner is wider than `AngleLimiteCoin`: the last sub-piece ends on
    // the line through the middle point tilted by `AngleTangenteCoin`.
    bool coupeCoin = false;
    double angleTangente = ModuleDessin::DemiPi;
    // Voronoi: the corner is wider than `AngleLimiteVoronoi`, or the tip lies
    // off the chord (else its edges follow `corde`, the direction of the
    // trait's chord P0 -> P1).
    bool largeAuCoin = true;
    double corde = 0;
    // At a crossing where the trait passes under another strand, that
    // strand's band (RentrerSousLeDessus).
    std::optional<BandeDessus> dessusA, dessusB;
};

// The four edges of one band of sub-piece (a, b): starts at the crossings on
// the first sub-piece, else the ends of `precedente` (the same band on the
// sub-piece before); ends at the star tip, the corner cut or square to the
// sub-piece; start and end controls moved with their points (at a narrow
// Voronoi corner, the quarter points of the straight edge); then the controls
// slid onto the edge lines (AjustementControles).
BordsBande CalculBordsBande(const TraitEtoile& trait, const Cubic& a, const Cubic& b, bool premier, bool dernier,
                            double w, const BordsBande* precedente);

// Slides each control of the four edges, along the line through it and its
// edge's start (or end), onto the edge line: the middle leg of the
// sub-piece's control polygon (a1 -> a2, b2 -> b1) moved by w/2 to the edge's
// side. A control whose line runs within one degree of parallel to the edge
// line stays where it is (every control of a straight sub-piece). An edge
// whose controls would then run back along the middle leg goes from its
// first leg straight into its last (from its start to its end, its controls
// at the quarter points on their legs' lines, where the two lie on one line).
void AjustementControles(const Cubic& a, const Cubic& b, double w, BordsBande& bande);

// The outline method "Alhambra" or "Voronoï" with an observer of its pieces.
// What it reads and leaves:
//   - renews the six strand layers (median lines, outlines, fills) and empties
//     `TraitsMedianDessus`, `TraitsMedianDessous`, `TraitsContourFondDessus`
//     and `TraitsContourFondDessous`; the other layers are left alone;
//   - skips a trait whose corner angle exceeds `AngleLimiteCoin` unless the
//     document's show-corners switch (element 2 of
//     `ListeParametresCourbeBooleanWindow`) is on;
//   - takes the trait's points as stored (no Bezier-edit offsets) and cuts
//     each half into 2^NbDivisions sub-pieces (NbDivisions bounded to 0..8);
//   - per sub-piece, one outline piece per band to the straight outline
//     drawer, then one median piece to the straight median drawer, each
//     drawer call's export rows recorded for the trait row;
//   - where the strand folds back at a crossing point sharper than 60 degrees,
//     both its traits cut square across the fold, the fold's end: one outline
//     piece per band as sub-piece 0, along the cut from each edge's start to
//     their middle, with the half of the two that lies over (the earlier
//     row's, or half A, when both or neither do), before the trait's pieces;
//   - reads the document's own switches: elements 3 (tangling: the edges
//     exchange their ends) and 4 (torsion) of
//     `ListeParametresCourbeBooleanWindow`, element 1 of
//     `ListeParametresCouleursBooleanWindow` (one colour per loop: the loop of
//     column 21 takes its colours from the palette strips and its gradient
//     cells from its entry of `ListeCouleursBouclesDegradesBandes`);
//   - with torsion, strokes every outline of a trait in its median colour at
//     `LargeurTraitMedian` and draws each median piece across the narrowest
//     band, from edge 2 to edge 1 on half A and from edge 1 to edge 2 on
//     half B;
//   - leaves `LargeurBande`, `LargeurContours`, `CouleurFond`,
//     `CouleurTraitMedian` and `CouleurContour` as it found them.
void CalculContoursEtoiles(DocumentModel& doc, Methode methode, const ObservateurContours& observateur);

}  // namespace contours_etoiles

// The star median methods, "Alhambra" (Hankin's rays) and "Voronoï" (rays, or
// the chord between the two crossing points at narrow corners).
//
// Every corner (j, i, k) gets one straight trait. Its two crossing points lie
// on the links j-i and i-k; from each a ray leaves at the crossing angle
// `AngleCroisement` into the corner, and the two rays are cut where they meet:
// the trait runs P0 -> tip -> P1, and P0, tip, P1, i is one cell of the star
// around i. A corner wider than `AngleLimiteCoin` gets a tip on its bisector
// instead, reached through the two ray ends; where its band would run into
// another trait of the face (a dead end's loop in a merged face), it is drawn
// smaller about its crossing points. A star tip of a nearly flat corner
// between long links is drawn no higher than a band takes (PointeBornee).
// At a crossing angle steeper than 45 degrees the rays at the crossings of a
// thin triangle leave less steeply where a tip's band would reach the
// triangle's other traits (RabattementsDesTriangles).
// A straight trait changes level where its band is clear of the strands it
// crosses: along its chord, or, at a crossing too flat for that or where the
// bands crossed at its two ends leave the chord no room between them, with
// its tip moved off the chord into the corner (NiveauxDesCordes). A star
// tip whose level change leaves the outer corner of a strand that bends at
// its crossing in its far half's band is drawn as its chord
// (NiveauxDesCordes::PointesAuxCoins).
// A star tip whose halves turn so that an end of its mitre lies inside the
// band of a strand it crosses is drawn as its chord as well
// (NiveauxDesCordes::FinsClaires).
// A chord whose tip slid along it, where the outlines then change the
// levels of the strands it crosses past their tips into its band, leaves
// its chord (NiveauxDesCordes::ReprendreLesGlissees); so does one whose
// level change the outlines move short of the outer corner of a strand
// that bends at its crossing (NiveauxDesCordes::ReprendreLesCourtes).
// The star methods know two crossings only: the walls and the oriented codes
// are drawn as code "1".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "engine/ContoursEtoiles.h"
#include "engine/GrilleDeBoites.h"
#include "engine/GraphStage.h"
#include "engine/OutilsContours.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::DeuxPi;
using ModuleDessin::Pi;
using ModuleDessin::Point2D;
using contours_etoiles::Croisement;
using contours_etoiles::PointADistance;
using outils_contours::Quart;

enum class Methode { Hankin, Voronoi };

double Distance(Point2D a, Point2D b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point2D Milieu(Point2D a, Point2D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Upper case, then the walls and oriented codes folded into "1".
char CodePlie(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    switch (c) {
        case '3': case '4': case 'R': case 'S': case 'T': case 'U': case 'V': case 'W':
            return '1';
        default:
            return c;
    }
}

// The crossing point of the link between the far point and the corner point.
// Code "1": the midpoint moved towards the corner point by `DeltaCroisement`
// half-lengths; code "2": the midpoint moved by `DeltaCroisementP`
// half-lengths to the left of the direction of travel (far point to corner on
// the arriving link, corner to far point on the leaving one). A code that no
// link tool writes keeps the midpoint.
Point2D PointDeCroisement(const DocumentModel& doc, char code, Point2D loin, Point2D coin, bool arrivee) {
    if (code == '1') {
        const double d = doc.DeltaCroisement;
        return {((1 - d) * loin.x + (1 + d) * coin.x) / 2, ((1 - d) * loin.y + (1 + d) * coin.y) / 2};
    }
    const Point2D m = Milieu(loin, coin);
    if (code != '2') return m;
    const double theta =
        arrivee ? AngleTrigonometrique(loin.x, loin.y, coin.x, coin.y) : AngleTrigonometrique(coin.x, coin.y, loin.x, loin.y);
    return PointADistance(m, doc.DeltaCroisementP * (Distance(loin, coin) / 2), theta + DemiPi);
}

// Where the ray from p0 through c1 meets the ray from p1 through c4; nothing
// when the two run within one degree of parallel the same way, or within one
// degree of the chord (below). Rays that meet at (within rounding of) a
// crossing point, or whose lines cross behind one (the rays part there, and
// their lines meet on the far side of the link, away from the corner), give the
// middle of the two crossing points: the trait runs straight from one to the
// other and passes from over to under halfway, not at the crossing. So do rays
// that meet a few pixels short of a crossing point: within the band of the
// strand that crosses there, which leaves the crossing along the other ray of
// that link, at `croisement` to the link as this one (the tip, where the band
// turns and changes level, would lie inside that band, the short half too short
// to leave it, and the long half's band would run on beside the crossing into
// the bands of the traits that start there); or less than a quarter of the band
// width w short of it, where that half is too short to hold the inner corner of
// the band turning at the tip (its edges would turn beyond the crossing, into
// the next trait's band).
// So do rays within one degree of parallel that point at each other from either
// side of the chord (in a corner of the supplement of the two crossing angles,
// 90 degrees at 45, 60 at 60, between links of unlike lengths): they leave on
// opposite sides of the line between the crossing points, and a degree either
// way their lines cross behind one. (Taken as not meeting, the tip was the
// arriving ray's end, and the leaving half ran from there to its crossing far
// off its own ray: on a knot at a crossing angle of 60 degrees, the half of the
// corner of 59.8 degrees at point 1, between links of 274 and 115 px, left its
// crossing on link 1-25 62 degrees off its ray, 2 degrees from the half of the
// loop of the next corner that leaves there, and its edge came out across that
// band.) Rays that point at each other within a degree of the chord (at a
// square's corner at 45 degrees, or at one a point a pixel or two off a grid
// makes) keep the arriving ray's end, a tip on the chord or as near it as
// the rays.
std::optional<Point2D> PointeDesRayons(Point2D p0, Point2D c1, Point2D p1, Point2D c4, double w, double croisement) {
    const ModuleDessin::IntersectionResult x = Croisement(p0, c1, c4, p1);
    if (x.paralleles) {
        const double longueurs = Distance(p0, p1) * Distance(p0, c1);
        const bool opposes = (c1.x - p0.x) * (c4.x - p1.x) + (c1.y - p0.y) * (c4.y - p1.y) < 0;
        const double sinus = longueurs > 0 ? ((p1.x - p0.x) * (c1.y - p0.y) - (p1.y - p0.y) * (c1.x - p0.x)) / longueurs : 0;
        if (opposes && !outils_contours::PresqueParallele(sinus))
            return Milieu(p0, p1);
        return std::nullopt;
    }
    const Point2D pm{x.x, x.y};
    auto devant = [&pm](Point2D s, Point2D vers) {
        return !contours_etoiles::Confondus(pm, s) &&
               (pm.x - s.x) * (vers.x - s.x) + (pm.y - s.y) * (vers.y - s.y) > 0;
    };
    if (!devant(p0, c1) || !devant(p1, c4)) return Milieu(p0, p1);
    const double l0 = Distance(pm, p0), l1 = Distance(pm, p1), court = std::min(l0, l1);
    // The two rays of a link part at the supplement of twice the crossing
    // angle. Where they part at less than 30 degrees (rays nearly square to
    // the links, or nearly along them) the strands lie on each other about
    // every crossing and keep the rays' tips.
    const double ouverture = std::fabs(std::sin(2 * croisement));
    if (w > 0 && ouverture >= std::sin(Pi / 6) && court * ouverture < w / 2) return Milieu(p0, p1);
    if (w > 0 && court < w / 4) {
        // The angle at the tip between the two halves, and how far from the
        // tip along each half the band's inner edges meet.
        const double c = ((p0.x - pm.x) * (p1.x - pm.x) + (p0.y - pm.y) * (p1.y - pm.y)) / (l0 * l1);
        const double demi = std::acos(std::clamp(c, -1.0, 1.0)) / 2;
        if (court * std::tan(demi) < w / 2) return Milieu(p0, p1);
    }
    return pm;
}

// The star tip pm of a corner of `angle` degrees between its crossing points
// p0 and p1, held to a height above the line p0 p1 that a band of width w
// takes without standing out of the knot. Near a flat corner the rays meet
// the further from the links the longer these are (half their length away
// at a crossing angle of 45 degrees, tan(angle) times that at another):
// between long links on the border of a free-hand graph the tip stands five
// band widths out, a spike beyond every other strand. Such a tip is drawn
// lower, on the line from the middle of p0 p1 to where the rays meet (its
// halves straight), three band widths above that line, or as high as the
// tip of a corner past the limit lies from its point, whichever is more.
// The bound is a length of the band whatever the crossing angle: held
// instead as high as rays at the crossing angle rise over three band widths
// (the same at 45 degrees), a tip stood 5.2 band widths out at 60 degrees,
// the spike the bound is there for. The bound grows as the corner leaves
// flat; a quarter turn away there is none. (A flat corner's tip on a square
// grid stands half a step high at 45 degrees, tan(angle) times that at
// another: it is held only where the bands are narrower than a sixth of the
// step at 45 degrees, than 0.29 of it at 60.)
Point2D PointeBornee(Point2D p0, Point2D p1, Point2D pm, double angle, double croisement, double w,
                     double longueurPointe) {
    const double plat = 1 - std::fabs(angle - 180) / 90;
    const double l = Distance(p0, p1);
    if (!(w > 0) || !(plat > 0) || !(l > 1e-9) || !(croisement > 0 && croisement < DemiPi)) return pm;
    const double hauteur = std::fabs((p1.x - p0.x) * (pm.y - p0.y) - (p1.y - p0.y) * (pm.x - p0.x)) / l;
    const double borne = std::max(3 * w, longueurPointe) / plat;
    if (!(hauteur > borne)) return pm;
    const Point2D m = Milieu(p0, p1);
    const double e = borne / hauteur;
    return {m.x + e * (pm.x - m.x), m.y + e * (pm.y - m.y)};
}

// A ray from the crossing point p that ends at c beyond the tip's tangent
// (the line from the tip pm through its control q) is cut where it meets the
// tangent, so that the half runs on towards the tip instead of turning back.
// A ray that would meet it nearer the tip than q, or that reaches past q
// towards the tip without meeting it, turns back all the same (from its end
// to q, before the half runs on to the tip): it is cut where the leg on to q
// halves the turn from the ray into the tangent, or, with no such place on
// the ray, ends at q. So does a ray that ends short of the tangent where its
// line would meet it nearer the tip than q, when the leg from its end on to
// q (which turns out, against the turn into the tangent, and then in at q:
// a zigzag) is too short for a band w wide: the edge on the inside of the
// turn at q would end before it starts (at a crossing angle of 30 degrees
// the rays of the rosettes' outer corners, of 225 degrees, end 4 px short
// of the tangent and 0.7 px beyond q, and the band folded into a hook
// there).
void ArreterSurLaTangente(Point2D p, Point2D& c, Point2D pm, Point2D q, double w) {
    const double tx = q.x - pm.x, ty = q.y - pm.y;
    auto cote = [&](Point2D z) { return tx * (z.y - pm.y) - ty * (z.x - pm.x); };
    const double cp = cote(p), cc = cote(c);
    if (cp * cc < 0) {
        const Point2D x{p.x + (c.x - p.x) * cp / (cp - cc), p.y + (c.y - p.y) * cp / (cp - cc)};
        const double avant = (x.x - pm.x) * tx + (x.y - pm.y) * ty;
        if (avant > tx * tx + ty * ty) {
            c = x;
            return;
        }
    } else {
        // Short of the tangent: where the ray's line, on past its end, meets
        // the tangent nearer the tip than q, the leg from its end on to q
        // turns against the turn from the ray into the tangent. The edge on
        // the inside of the turn at q runs along the leg from (w/2)
        // tan(turn/2) before c to as far before q.
        bool revient = (c.x - q.x) * tx + (c.y - q.y) * ty < 0;
        if (!revient && cp != cc) {
            const double l = cp / (cp - cc);
            const Point2D x{p.x + (c.x - p.x) * l, p.y + (c.y - p.y) * l};
            if (l > 1 && (x.x - pm.x) * tx + (x.y - pm.y) * ty < tx * tx + ty * ty) {
                // The turn at c, the other way, then the turn at q.
                auto tour = [](Point2D a, Point2D b, Point2D d) {
                    const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - b.x, vy = d.y - b.y;
                    return std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
                };
                const double jambe = Distance(c, q);
                revient = jambe < w / 2 * (std::tan(tour(c, q, pm) / 2) - std::tan(tour(p, c, q) / 2));
            }
        }
        if (!revient) return;
    }
    const Point2D bout = c;
    const double lr = Distance(p, bout), lt = std::hypot(tx, ty);
    c = q;
    if (!(lr > 0) || !(lt > 0)) return;
    // Along the ray, along the tangent towards the tip, and halfway between.
    const double ux = (bout.x - p.x) / lr, uy = (bout.y - p.y) / lr;
    double bx = ux - tx / lt, by = uy - ty / lt;
    const double lb = std::hypot(bx, by);
    if (!(lb > 1e-9)) return;
    bx /= lb, by /= lb;
    // p + s u + l b = q, with the new end at s along the ray and q ahead of it.
    const double det = ux * by - uy * bx;
    if (!(std::fabs(det) > 1e-12)) return;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double s = (dx * by - dy * bx) / det, l = (ux * dy - uy * dx) / det;
    if (s > 0 && s < lr && l > 0) c = {p.x + s * ux, p.y + s * uy};
}

void Ecrire(DoubleArray2D& t, int r, int c, Point2D p) {
    t(r, c) = p.x;
    t(r, c + 1) = p.y;
}

void AjouterCellule(std::string& liste, Point2D p0, Point2D pm, Point2D p1, Point2D pi) {
    for (Point2D p : {p0, pm, p1, pi}) {
        liste += fw::Str(p.x);
        liste += ';';
        liste += fw::Str(p.y);
        liste += ';';
    }
    liste += '/';
}

// The corners or rows of one task where they are shared out over threads.
constexpr int kParTache = 256;

// ---- Traits that keep clear of each other -----------------------------------

// How far apart the median lines of two traits keep, in band widths, for
// their bands not to run into each other (less than a width: the edges'
// own construction takes a tenth of it).
constexpr double kChemins = 0.92;

// A trait's path as the star drawer draws it: P0, C1, C2, tip, C3, C4, P1
// (columns 1, 3, 11, 9, 13, 7, 5).
using Chemin = std::array<Point2D, 7>;
constexpr int kColonnesDuChemin[7] = {1, 3, 11, 9, 13, 7, 5};

double DistanceEntreSegments(Point2D a, Point2D b, Point2D c, Point2D d) {
    auto cote = [](Point2D p, Point2D q, Point2D z) { return (q.x - p.x) * (z.y - p.y) - (q.y - p.y) * (z.x - p.x); };
    const double d1 = cote(a, b, c), d2 = cote(a, b, d), d3 = cote(c, d, a), d4 = cote(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
    using contours_etoiles::DistanceAuSegment;
    return std::min({DistanceAuSegment(a, c, d), DistanceAuSegment(b, c, d), DistanceAuSegment(c, a, b),
                     DistanceAuSegment(d, a, b)});
}

// The distance from q to the polyline of the n points c.
double DistanceAuChemin(Point2D q, const Chemin& c, int n) {
    double m = Distance(q, c[0]);
    for (size_t k = 1; k < static_cast<size_t>(n); ++k)
        m = std::min(m, contours_etoiles::DistanceAuSegment(q, c[k - 1], c[k]));
    return m;
}

// The mitre points of a band of width w along the path: at the tip alone for
// a star tip (straight halves), at each turn otherwise.
int PointsDOnglet(const Chemin& c, bool droits, double w, std::array<Point2D, 5>& onglets) {
    using contours_etoiles::Confondus;
    int n = 0;
    auto ajouter = [&](int a, int v, int b) {
        const Point2D pa = c[static_cast<size_t>(a)], pv = c[static_cast<size_t>(v)], pb = c[static_cast<size_t>(b)];
        if (Confondus(pa, pv) || Confondus(pv, pb)) return;
        Point2D o;
        if (outils_contours::PointDOnglet(pa, pv, pb, w, o)) onglets[static_cast<size_t>(n++)] = o;
    };
    if (droits) {
        ajouter(0, 3, 6);
        return n;
    }
    for (int v = 1; v <= 5; ++v) {
        if (Confondus(c[static_cast<size_t>(v - 1)], c[static_cast<size_t>(v)])) continue;
        int b = v + 1;
        while (b < 6 && Confondus(c[static_cast<size_t>(b)], c[static_cast<size_t>(v)])) ++b;
        ajouter(v - 1, v, b);
    }
    return n;
}

// The traits of one face meet only at the crossing points of its links. The
// loop of a dead end, or the trait of a wide corner, that its rays carry
// within a band width of another trait of the face (in a face merged from
// several, where a dead end reaches in, or beside the next dead end) would
// draw the two bands into each other with no crossing; so would two star tips
// that meet (the straight corners on either side of a link taken out, whose
// rays all end at that link's middle), a star tip that reaches a Voronoï
// chord of its face, or, round a thin triangle, the wide corner's tip that
// runs into the crossing on the long side or along the half of a narrow
// corner's trait there. Such a trait is drawn smaller about
// its crossing points, step by step, until its band keeps clear, down to a
// fifth of its size (in a flat triangle of a free-hand graph the tip of the
// wide corner reaches almost to the crossing on the opposite link: it clears
// only drawn nearly straight); its rays keep their direction. A wide
// corner's loop keeps turning round its point as it is drawn smaller: its
// tip comes in no nearer than half a band beyond the point (CheminA), and
// where it could be drawn no smaller without coming nearer its point than
// that, it stops there and the trait it runs into gives way alone; where
// that one gives way no further, the loop goes on with its rays alone
// (CheminA). Where drawing smaller cannot clear a trait, it keeps the rays'
// own drawing, unless drawn smaller it runs into the others less deep (in a
// triangle too thin for the band, the wide corner's tip drawn in to a fifth
// lies on the narrow corners' bands by a few pixels, drawn by the rays by
// half a band). The halves of the
// chords (the narrow corners' traits, whose tips are placed afterwards
// where their bands change level clear of the strands they cross) are
// looked at once those tips are placed (Degager(true)). A star tip whose
// rays meet beyond its chord (on the far side of the line between its
// crossing points, as in a thin triangle's obtuse corner), drawn in to a
// fifth and still running then into the chords on both its links, goes on
// through its chord into its corner, by twentieths of the rays' height,
// down to a fifth on that side: the two chords leave its crossings some 23
// degrees off its strand, and the level change of neither finds a place
// clear of its band, on the chord or off it into the chord's corner, while
// that strand bows towards them (free-hand 3 at its bands of 24, the
// triangle of points 174, 318 and 195, its inscribed circle 22.97 px
// round: the tip of trait 1786 drawn in to a fifth stood 3 px beyond its
// chord, and the tips of traits 1001 and 1125 lay inside its band; with
// it 3 px inside, both leave their chords into their corners, clear of
// it). The chords count whether their tips lie on their line or have left
// it into their corners: a chord that has left it may still have the tip's
// band on it (rand at a crossing angle of 60 degrees, the triangle of
// points 12, 17 and 24: traits 79 and 112 had left their chords, and the
// band of trait 58, its tip drawn in to a fifth, ran into both by a third
// of a pixel; drawn in to a tenth, 3.3 px beyond its chord (6.5 at a
// fifth), it clears them).
class Degagement {
public:
    // By row: `petits` the traits of straight halves, `pointes` those of
    // them whose tip is where their rays meet (not a chord's middle), and
    // `hauteurs` how far out towards where their rays meet their tips lie
    // (below 1 for a tip held lower), and `auDela` those whose tip lies on
    // the far side of the line between its crossing points from its corner
    // point, and `coins` the corner points.
    Degagement(DoubleArray2D& table, const std::vector<char>& petits, const std::vector<char>& pointes,
               const std::vector<double>& hauteurs, const std::vector<char>& auDela, const std::vector<Point2D>& coins,
               double w)
        : table_(table), w_(w) {
        const int n = table.Ubound1();
        traits_.resize(static_cast<size_t>(std::max(n, 0)));
        for (int r = 1; r <= n; ++r) {
            TraitLibre& t = traits_[static_cast<size_t>(r - 1)];
            for (size_t k = 0; k < 7; ++k) t.depart[k] = {table(r, kColonnesDuChemin[k]), table(r, kColonnesDuChemin[k] + 1)};
            t.chemin = t.depart;
            t.petit = petits[static_cast<size_t>(r)] != 0;
            t.pointe = t.petit && pointes[static_cast<size_t>(r)] != 0;
            // A tip held lower is drawn in no further than another.
            t.plusPetite = std::min(1.0, kPlusPetit / hauteurs[static_cast<size_t>(r)]);
            t.plancher = t.pointe && auDela[static_cast<size_t>(r)] ? -kPlusPetit : t.plusPetite;
            t.coin = coins[static_cast<size_t>(r)];
            GarderLeCoin(t);
            const int j = static_cast<int>(table(r, Trait::kPointArrivee));
            const int i = static_cast<int>(table(r, Trait::kPointCoin));
            const int k = static_cast<int>(table(r, Trait::kPointDepart));
            t.liens[0] = Lien(j, i);
            t.liens[1] = Lien(i, k);
        }
    }

    // True when some trait was drawn smaller. First (`cordesPlacees`
    // false) before the chords' tips are placed, with the halves of chords
    // left out; then again once they are, from the table as it stands: the
    // traits drawn smaller before go on from their scale, or go back to it.
    bool Degager(bool cordesPlacees) {
        if (!(w_ > 0)) return false;
        cordesPlacees_ = cordesPlacees;
        const size_t n = traits_.size();
        if (cordesPlacees) {
            // Where the last look found no two traits that run into each
            // other, no chord for the halves now looked at, and every path
            // as it was, this one finds none either.
            bool inchanges = sansGene_;
            for (size_t r = 0; r < n; ++r) {
                TraitLibre& t = traits_[r];
                const Chemin avant = t.chemin;
                for (size_t k = 0; k < 7; ++k)
                    t.chemin[k] = {table_(static_cast<int>(r) + 1, kColonnesDuChemin[k]),
                                   table_(static_cast<int>(r) + 1, kColonnesDuChemin[k] + 1)};
                if (!(t.echelle < 1)) t.depart = t.chemin, GarderLeCoin(t);
                inchanges = inchanges && (!t.petit || t.pointe) && std::memcmp(&avant, &t.chemin, sizeof(Chemin)) == 0;
            }
            if (inchanges) return false;
        }
        sansGene_ = false;
        // Only a wide corner's trait or a star tip is drawn smaller, and each
        // pair that runs into each other has one: the search starts from them.
        larges_.clear();
        for (size_t r = 0; r < n; ++r)
            if (!traits_[r].petit || traits_[r].pointe) larges_.push_back(r);
        if (larges_.empty()) return false;
        groupes_.Preparer(n);
        std::vector<double> debut(n);
        for (size_t r = 0; r < n; ++r) debut[r] = traits_[r].echelle;
        // By trait, whether it is drawn smaller in this pass, and whether it
        // was in the last one. After the first pass only the pairs with a
        // trait drawn smaller in the last pass are looked at again: two
        // traits that have not changed meet as they did, and where they ran
        // into each other then, they were drawn smaller or can be no more.
        // (Two traits can run into each other only where their boxes come
        // within a width, and then they share a cell of any grid.)
        std::vector<char> retrecir(n), retrecis(n);
        // By trait, how deep it ran into the others as the rays draw it.
        std::vector<double> avant(n, 0);
        bool change = false;
        // By trait, the links on which it gives way to a chord (bit 0 for
        // its link A, bit 1 for B). (Sixteen passes draw a trait in to a
        // fifth, eight more take a star tip through its chord.)
        std::vector<char> cordes(n);
        // By trait, whether it is a loop stopped round its point in this
        // look with its tangents still shortening, and the scale it could
        // be drawn down to before; and the scale below which its tangents
        // were held as the look began.
        std::vector<char> arretes(n);
        std::vector<double> planchers(n);
        std::vector<double> tenues(n);
        for (size_t r = 0; r < n; ++r) tenues[r] = traits_[r].tangentesTenues;
        // The traits as they stood where such loops went on with their rays
        // alone, and how deep each ran into the others then.
        std::vector<TraitLibre> arret;
        std::vector<double> profondsALArret;
        auto reprendre = [&] {
            if (arret.empty()) return;
            const std::vector<double> apres = LesPlusProfonds();
            std::vector<double> pireAvant(n, 0.0), pireApres(n, 0.0);
            for (size_t r = 0; r < n; ++r) {
                const size_t g = groupes_.Groupe(r);
                pireAvant[g] = std::min(pireAvant[g], profondsALArret[r]);
                pireApres[g] = std::min(pireApres[g], apres[r]);
            }
            for (size_t r = 0; r < n; ++r) {
                const size_t g = groupes_.Groupe(r);
                if (pireApres[g] < 0 && !(pireApres[g] > pireAvant[g] + 1e-9 * w_)) traits_[r] = arret[r], arretes[r] = 0;
            }
            arret.clear();
        };
        bool gene = false;  // two traits found that run into each other
        for (int passe = 0; passe < 32; ++passe) {
            Ranger();
            retrecis.swap(retrecir);
            std::fill(retrecir.begin(), retrecir.end(), 0);
            std::fill(cordes.begin(), cordes.end(), 0);
            Paires([&](size_t r, size_t u) {
                if (passe > 0 && !retrecis[r] && !retrecis[u]) return;
                const Gene g = SeGenent(r, u);
                if (!g.r && !g.u) return;
                gene = true;
                groupes_.Unir(r, u);
                if (passe == 0) {
                    const double e = PlusProfond(r, u);
                    avant[r] = std::min(avant[r], e), avant[u] = std::min(avant[u], e);
                }
                const Gene d = Degagent(r, u, g);
                if (d.r) retrecir[r] = 1, cordes[r] |= SurLaCorde(r, u);
                if (d.u) retrecir[u] = 1, cordes[u] |= SurLaCorde(u, r);
            });
            bool marque = false;
            for (size_t r = 0; r < n; ++r) {
                if (!retrecir[r]) continue;
                TraitLibre& t = traits_[r];
                if (t.echelle > t.plusPetite + 1e-9) {
                    // (A loop that would no longer turn round its point
                    // stays as it is, and the other gives way alone.)
                    const double e = std::max(t.plusPetite, t.echelle * 0.9);
                    if (AutourDuCoin(t, e))
                        Retrecir(t, e);
                    else {
                        if (!(t.tangentesTenues > 0) && t.echelle < t.pointeTenue)
                            arretes[r] = 1, planchers[r] = t.plancher;
                        t.plusPetite = t.plancher = t.echelle, retrecir[r] = 0;
                    }
                } else if (cordesPlacees_ && cordes[r] == 3)
                    Retrecir(t, std::max(t.plancher, t.echelle - kPasAuDela));
                else
                    retrecir[r] = 0;
                marque = marque || retrecir[r];
            }
            if (!marque) {
                // A loop stopped round its point that still runs into a
                // trait that could give way no further goes on with its
                // rays alone (CheminA). Where that leaves the traits it was
                // made smaller with running into each other no less deep
                // than where it stopped (its tip's tangents, longer than
                // they stood there, reaching another trait), they go back
                // to where they were.
                reprendre();
                if (std::find(arretes.begin(), arretes.end(), 1) == arretes.end()) break;
                Ranger();
                std::vector<char> reprises(n);
                Paires([&](size_t r, size_t u) {
                    if (!arretes[r] && !arretes[u]) return;
                    const Gene g = SeGenent(r, u);
                    if (g.r && arretes[r]) reprises[r] = 1;
                    if (g.u && arretes[u]) reprises[u] = 1;
                });
                if (std::find(reprises.begin(), reprises.end(), 1) != reprises.end())
                    arret = traits_, profondsALArret = LesPlusProfonds();
                for (size_t r = 0; r < n; ++r) {
                    arretes[r] = 0;
                    if (!reprises[r]) continue;
                    TraitLibre& t = traits_[r];
                    const double echelleDArret = t.echelle;
                    t.tangentesTenues = echelleDArret;
                    t.plusPetite = t.plancher = planchers[r];
                    if (t.echelle > t.plusPetite + 1e-9 && AutourDuCoin(t, std::max(t.plusPetite, t.echelle * 0.9)))
                        retrecir[r] = 1, marque = true;
                    else
                        t.plusPetite = t.plancher = echelleDArret;
                }
                if (!marque) break;
            }
            change = true;
        }
        reprendre();
        if (!change) {
            sansGene_ = !gene;
            return false;
        }
        // Traits that still run into each other, and all those they were
        // made smaller with, keep the rays' own drawing unless drawn smaller
        // they run into each other less deep than the rays drew them.
        std::vector<double> pireAvant(n);
        for (int tour = 0; tour < 8; ++tour) {
            const std::vector<double> apres = LesPlusProfonds();
            if (std::none_of(apres.begin(), apres.end(), [](double e) { return e < 0; })) break;
            // By group, the deepest before and after.
            std::fill(pireAvant.begin(), pireAvant.end(), 0.0);
            std::vector<double> pireApres(n, 1.0);
            for (size_t r = 0; r < n; ++r) {
                const size_t g = groupes_.Groupe(r);
                pireAvant[g] = std::min(pireAvant[g], avant[r]);
                pireApres[g] = std::min(pireApres[g], apres[r]);
            }
            bool rendu = false;
            for (size_t r = 0; r < n; ++r) {
                const size_t g = groupes_.Groupe(r);
                if (pireApres[g] < 0 && !(pireApres[g] > pireAvant[g] + 1e-9 * w_) && traits_[r].echelle < debut[r])
                    traits_[r].tangentesTenues = tenues[r], Retrecir(traits_[r], debut[r]), rendu = true;
            }
            if (!rendu) break;
        }
        bool ecrit = false;
        for (size_t r = 0; r < n; ++r)
            if (traits_[r].echelle < debut[r]) {
                ecrit = true;
                for (size_t k = 0; k < 7; ++k) Ecrire(table_, static_cast<int>(r) + 1, kColonnesDuChemin[k], traits_[r].chemin[k]);
            }
        return ecrit;
    }

private:
    static constexpr double kPlusPetit = 0.2;
    static constexpr double kPasAuDela = 0.05;  // the steps through the chord
    // Far more than the rounding of a distance, as a share of the lengths
    // and coordinates it is taken from.
    static constexpr double kArrondi = 1e-6;
    static constexpr double kGarde = 0.5;  // how far inside its loop a point is kept, in band widths

    struct TraitLibre {
        Chemin depart, chemin;
        bool petit = false, pointe = false;
        double echelle = 1;
        double plusPetite = kPlusPetit;  // the scale it may be drawn down to
        double plancher = kPlusPetit;  // that, or below 0 for a tip that may pass its chord
        uint64_t liens[2] = {0, 0};
        // A wide corner's loop: its corner point, how far inside the loop
        // the point is kept (0 for none), the scale below which the tip is
        // drawn in no further, and the scale below which its tangents are
        // drawn as long as at that one (0 for none).
        Point2D coin{};
        double garde = 0, pointeTenue = 0, tangentesTenues = 0;
        std::array<Point2D, 5> onglets{};
        int nombreOnglets = 0;
        // The corners of the path: its two straight halves, or all its points.
        Chemin sommets{};
        int nombreSommets = 0;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box of the path and its mitre points
    };

    static uint64_t Lien(int a, int b) {
        const auto p = static_cast<uint32_t>(std::min(a, b)), q = static_cast<uint32_t>(std::max(a, b));
        return (static_cast<uint64_t>(p) << 32) | q;
    }

    bool PeutRetrecir(size_t r) const {
        return (!traits_[r].petit || traits_[r].pointe) && traits_[r].echelle > traits_[r].plancher + 1e-9;
    }

    // A wide corner's trait at scale e about its crossing points: its tip
    // drawn in towards the middle of the two, its rays and tangents
    // shortened, each in its own direction. A star tip keeps its straight
    // halves, their controls at the quarter points.
    void Retrecir(TraitLibre& t, double e) const {
        t.echelle = e;
        t.chemin = CheminA(t, e);
        Chemin& c = t.chemin;
        const Point2D p0 = c[0], pm = c[3], p1 = c[6];
        if (t.petit) {
            c[1] = {(3 * p0.x + pm.x) / 4, (3 * p0.y + pm.y) / 4};
            c[2] = {(p0.x + 3 * pm.x) / 4, (p0.y + 3 * pm.y) / 4};
            c[4] = {(p1.x + 3 * pm.x) / 4, (p1.y + 3 * pm.y) / 4};
            c[5] = {(3 * p1.x + pm.x) / 4, (3 * p1.y + pm.y) / 4};
        }
    }

    // The path of trait t at scale e. A wide corner's loop whose tip were
    // drawn in all the way towards the middle of its crossing points would
    // pass its point, which lies between the two: a dead end's loop at a
    // crossing angle of 60 degrees, beside the tip of a flat corner that
    // reaches down towards it, passed its point at 0.59, and the loops round
    // the border corners of 252 degrees of the dodecahedron's net, whose
    // rays cross in the 36-degree notch between two faces, lay flat across
    // their points at 0.28. Its tip stops where it stands `garde` beyond the
    // point (along the way it is drawn in), and below that scale only its
    // rays and the tip's tangents go on shortening: the loop turns round
    // the point more sharply. A loop that stops there, its ray ends still
    // on a trait that gives way no further (the loops round the far points
    // of two links that meet at a narrow corner, whose rays cross in the
    // face beyond it: two dead ends, or a dead end and a point of degree
    // two, where links were taken out), goes on below that scale
    // (`tangentesTenues`) with its rays alone, its tip's tangents as long as
    // where the tip stopped: the legs from the ray ends, which now leave
    // nearer the crossing points, reach the tangents further out and still
    // pass the point half a band away. (free-hand 36, the loops round the
    // dead ends 13 and 21 of point 10, whose links meet at 35 degrees:
    // stopped at 0.39, their ray ends stood 22.7 px apart, their bands on
    // each other; free-hand 35 at a crossing angle of 60 degrees, the loops
    // round dead end 24 and round the outer corner of 289 degrees of point
    // 3, stopped at 0.39 and 0.31, 6.3 px into each other.)
    //
    // Drawn smaller, a loop between two crossing points apart (round a
    // point of degree two) brings its tip in towards their middle, off the
    // line of its rays' ends: a ray end that stood on its tangent may then
    // stand beyond it, and the half turns back at it into the tangent. Such
    // a ray is cut on the tangent as the rays' own drawing cuts it
    // (ArreterSurLaTangente). (free-hand 37 at a crossing angle of 30
    // degrees: the loop round the outer corner of 303 degrees of point 24,
    // drawn in to 0.73, turned back by 128 degrees at its ray end on link
    // 7-24, and the edge inside that turn came 0.32 w from its line.)
    Chemin CheminA(const TraitLibre& t, double e) const {
        Chemin c = CheminDesRayons(t, e);
        if (!t.petit && e < 1) {
            ArreterSurLaTangente(c[0], c[1], c[3], c[2], w_);
            ArreterSurLaTangente(c[6], c[5], c[3], c[4], w_);
        }
        return c;
    }
    // That path before its rays are cut on the tangents.
    static Chemin CheminDesRayons(const TraitLibre& t, double e) {
        Chemin c = outils_contours::CheminReduit(t.depart, e);
        if (t.petit || !(e < t.pointeTenue)) return c;
        const Chemin tenu = outils_contours::CheminReduit(t.depart, t.pointeTenue);
        // (The tip and its tangents from the scale they are drawn at, moved
        // out to where the tip stopped.)
        const Chemin& ct = e < t.tangentesTenues ? tenu : c;
        const Point2D d{tenu[3].x - ct[3].x, tenu[3].y - ct[3].y};
        for (size_t k : {2, 3, 4}) c[k] = {ct[k].x + d.x, ct[k].y + d.y};
        return c;
    }

    // How far inside its loop a wide corner's point is kept: half a band,
    // so that the band leaves the point in its hole, or as far as the rays
    // draw it, when nearer; none for a loop the rays draw on the wrong side
    // of it. And the scale at which its tip stands that far beyond the
    // point.
    void GarderLeCoin(TraitLibre& t) const {
        t.garde = t.pointeTenue = t.tangentesTenues = 0;
        if (t.petit) return;
        const double cote = outils_contours::CoteDeLaLigne(t.coin, t.depart);
        if (!(cote > 0)) return;
        t.garde = std::min(kGarde * w_, cote);
        const Point2D m = Milieu(t.depart[0], t.depart[6]), pm = t.depart[3];
        const double vx = pm.x - m.x, vy = pm.y - m.y, l = std::hypot(vx, vy);
        if (!(l > 1e-9)) return;
        const double avant = ((t.coin.x - m.x) * vx + (t.coin.y - m.y) * vy) / l;
        t.pointeTenue = std::clamp((avant + t.garde) / l, 0.0, 1.0);
    }

    // Whether trait t drawn at scale e keeps its corner's point inside its
    // loop as far as it must.
    bool AutourDuCoin(const TraitLibre& t, double e) const {
        return !(t.garde > 0) || outils_contours::CoteDeLaLigne(t.coin, CheminA(t, e)) >= t.garde * (1 - 1e-9);
    }

    // Whether q lies further than d from the box of trait t's path and mitre
    // points along x or y (by more than rounding): so from every part of t.
    static bool LoinDeLaBoite(Point2D q, const TraitLibre& t, double d) {
        const double m = d + kArrondi * (d + std::fabs(q.x) + std::fabs(q.y));
        return q.x < t.x0 - m || q.x > t.x1 + m || q.y < t.y0 - m || q.y > t.y1 + m;
    }

    // The boxes of the paths and their mitre points, and the traits that may
    // be drawn smaller by the cells of a grid (of side w, or larger on a
    // sparse drawing) that their boxes, a width larger, touch.
    void Ranger() {
        for (TraitLibre& t : traits_) Preparer(t);
        grille_.Ranger(traits_, larges_, w_);
    }

    // The mitre points, corners and box of a trait's path as it stands.
    void Preparer(TraitLibre& t) const {
        t.nombreOnglets = PointsDOnglet(t.chemin, t.petit, w_, t.onglets);
        if (t.petit) {
            t.sommets[0] = t.chemin[0], t.sommets[1] = t.chemin[3], t.sommets[2] = t.chemin[6];
            t.nombreSommets = 3;
        } else {
            t.sommets = t.chemin;
            t.nombreSommets = 7;
        }
        t.x0 = t.y0 = 1e300, t.x1 = t.y1 = -1e300;
        auto etendre = [&t](Point2D p) {
            t.x0 = std::min(t.x0, p.x), t.y0 = std::min(t.y0, p.y), t.x1 = std::max(t.x1, p.x), t.y1 = std::max(t.y1, p.y);
        };
        for (Point2D p : t.chemin) etendre(p);
        for (int k = 0; k < t.nombreOnglets; ++k) etendre(t.onglets[static_cast<size_t>(k)]);
    }

    // Each trait r that may be drawn smaller and each other trait u near it.
    template <typename F>
    void Paires(F&& f) {
        grille_.Paires(traits_, f);
    }

    // Which of two traits gives way to the other (r, u): drawn smaller
    // where it can be.
    struct Gene {
        bool r = false, u = false;
    };

    // A wide corner's trait and another with no link in common whose bands
    // would run into each other: their paths nearer than the width, or a
    // mitre point within half the width of the other's path (less a tenth
    // of the width, which the edges' own construction takes); both give
    // way (but see Degagent). Of two traits with straight halves, one at
    // least a star tip (a Voronoï chord, which keeps its place, can have a
    // star tip run into it: the tip gives way). Two traits with a link in
    // common cross there, and their bands lie on each other about it; but
    // round a triangle, whose traits all have links in common, a trait may
    // run into the other's half on a link it does not touch, away from
    // their crossing (the tip of a thin triangle's wide corner reaching the
    // crossing on the long side, where the narrow corners' traits and the
    // loops round the outside of their points cross, or running along the
    // narrow corner's half there): that trait gives way (Empiete), if it is
    // one that may be drawn smaller.
    Gene SeGenent(size_t r, size_t u) const {
        const TraitLibre& a = traits_[r];
        const TraitLibre& b = traits_[u];
        if (a.petit && b.petit && !a.pointe && !b.pointe) return {};
        if (a.x1 + w_ < b.x0 || b.x1 + w_ < a.x0 || a.y1 + w_ < b.y0 || b.y1 + w_ < a.y0) return {};
        if (LienCommun(a, b))
            return {(!a.petit || a.pointe) && Empiete(a, b) < 0, (!b.petit || b.pointe) && Empiete(b, a) < 0};
        const bool gene = Ecart(a, b) < 0;
        return {gene, gene};
    }

    // Which of two traits that run into each other (those of g) give way:
    // each that may be drawn smaller, but for one that the other runs into
    // at one of its crossing points (on a link the other does not touch)
    // where it would only come down onto its link. Drawn smaller about its
    // crossing points, it keeps them where they are and clears nothing
    // there: a loop round its point would only fold onto its links (a loop
    // round a point of the border of a thin triangle, whose wide corner's
    // tip reaches the crossing on the long side), and so would a star tip
    // whose half there runs further off the link than its chord (SeCouche):
    // drawn smaller it stays a star, its half lying down towards the link,
    // and the strand through that crossing turns harder there. (On
    // free-hand 124, the star tip of the border corner of 178 degrees at
    // point 15, whose crossing on link 15-24 the tip of the thin triangle
    // 8-15-24's corner of 123 degrees reaches, drawn in to 0.31, left that
    // crossing 15 degrees off the link, and the chord of the triangle's
    // corner at point 15, which runs on into it there, had no place left
    // for its level change.) A star tip whose half rises off its link as
    // it is drawn in (a corner narrower than a right angle at a crossing
    // angle of 45 degrees) gives way: the strand through that crossing then
    // turns less there, which leaves the chords beside it room (on a knot
    // with corners down to 20 degrees, drawn in, the tip of a corner of 54
    // degrees let both chords of the thin triangle at that crossing, whose
    // crossing points leave a circle of radius 10.7 px, under half the band
    // of 24, leave them into their corners).
    Gene Degagent(size_t r, size_t u, Gene g) const {
        return {g.r && PeutRetrecir(r) && !TenuAuCroisement(traits_[u], traits_[r]),
                g.u && PeutRetrecir(u) && !TenuAuCroisement(traits_[r], traits_[u])};
    }

    // Whether trait a runs into a crossing point of b on a link a does not
    // touch where b, drawn smaller, would only come down onto its link (see
    // Degagent).
    bool TenuAuCroisement(const TraitLibre& a, const TraitLibre& b) const {
        const int demis = b.petit ? (SeCouche(b, 0) ? 1 : 0) | (SeCouche(b, 1) ? 2 : 0) : 3;
        return demis != 0 && AuxCroisements(a, b, demis) < 0;
    }

    // Whether half `demi` (0 for half A) of the star tip t, as its rays
    // draw it, runs further off its link at its crossing point than its
    // chord: drawn in towards the chord it comes down towards the link.
    static bool SeCouche(const TraitLibre& t, int demi) {
        const Point2D s = t.depart[demi == 0 ? 0 : 6], autre = t.depart[demi == 0 ? 6 : 0], pm = t.depart[3];
        auto angle = [&](Point2D q) {
            const double lx = t.coin.x - s.x, ly = t.coin.y - s.y, qx = q.x - s.x, qy = q.y - s.y;
            return std::atan2(std::fabs(lx * qy - ly * qx), lx * qx + ly * qy);
        };
        return angle(autre) < angle(pm);
    }

    // By trait, how deep it runs into the others as the traits stand (below
    // 0); those that do are grouped.
    std::vector<double> LesPlusProfonds() {
        Ranger();
        std::vector<double> e(traits_.size(), 0.0);
        Paires([&](size_t r, size_t u) {
            const Gene g = SeGenent(r, u);
            if (!g.r && !g.u) return;
            groupes_.Unir(r, u);
            const double p = PlusProfond(r, u);
            e[r] = std::min(e[r], p), e[u] = std::min(e[u], p);
        });
        return e;
    }

    // How deep traits r and u run into each other (below 0), either way.
    double PlusProfond(size_t r, size_t u) const {
        const TraitLibre& a = traits_[r];
        const TraitLibre& b = traits_[u];
        const double e = Ecart(a, b);
        return LienCommun(a, b) ? std::min(e, Ecart(b, a)) : e;
    }

    // The links of trait r (bit 0 for its link A, bit 1 for B) that it
    // shares with trait u, when u is a chord (straight halves, no star tip).
    int SurLaCorde(size_t r, size_t u) const {
        const TraitLibre& a = traits_[r];
        const TraitLibre& b = traits_[u];
        if (!b.petit || b.pointe) return 0;
        int liens = 0;
        for (int k = 0; k < 2; ++k)
            if (a.liens[k] == b.liens[0] || a.liens[k] == b.liens[1]) liens |= 1 << k;
        return liens;
    }

    static bool LienCommun(const TraitLibre& a, const TraitLibre& b) {
        for (uint64_t la : a.liens)
            for (uint64_t lb : b.liens)
                if (la == lb) return true;
        return false;
    }

    // How far a keeps clear of b, less what it must (0 where it keeps clear
    // enough, below 0 by how much it runs into b): for traits with no link
    // in common their paths against the width and each one's mitre points
    // against the other's path; for traits with a link in common, how a
    // keeps clear of b's half on a link a does not touch (Empiete).
    double Ecart(const TraitLibre& a, const TraitLibre& b) const {
        if (LienCommun(a, b)) return Empiete(a, b);
        const double loin = kChemins * w_;
        double ecart = 0;
        for (size_t k = 1; k < static_cast<size_t>(a.nombreSommets); ++k) {
            const Point2D a0 = a.sommets[k - 1], a1 = a.sommets[k];
            for (size_t l = 1; l < static_cast<size_t>(b.nombreSommets); ++l) {
                const Point2D b0 = b.sommets[l - 1], b1 = b.sommets[l];
                // Segments whose boxes lie that far apart are.
                if (outils_contours::BoitesEloignees(a0, a1, b0, b1, loin)) continue;
                ecart = std::min(ecart, DistanceEntreSegments(a0, a1, b0, b1) - loin);
            }
        }
        for (int k = 0; k < a.nombreOnglets; ++k)
            if (!LoinDeLaBoite(a.onglets[static_cast<size_t>(k)], b, kOnglets * w_))
                ecart = std::min(ecart, DistanceAuChemin(a.onglets[static_cast<size_t>(k)], b.sommets, b.nombreSommets) -
                                            kOnglets * w_);
        for (int k = 0; k < b.nombreOnglets; ++k)
            if (!LoinDeLaBoite(b.onglets[static_cast<size_t>(k)], a, kOnglets * w_))
                ecart = std::min(ecart, DistanceAuChemin(b.onglets[static_cast<size_t>(k)], a.sommets, a.nombreSommets) -
                                            kOnglets * w_);
        return ecart;
    }

    // How trait a, which has a link in common with b, keeps clear of b's
    // half on a link a does not touch (below 0 where it runs into it): of
    // the crossing where that half starts (AuxCroisements; every strand
    // there has its band about that point), and of the half's band on the
    // way to b's middle point (LeLongDuDemi).
    double Empiete(const TraitLibre& a, const TraitLibre& b) const {
        double ecart = AuxCroisements(a, b);
        for (int demi = 0; demi < 2; ++demi)
            if (b.liens[demi] != a.liens[0] && b.liens[demi] != a.liens[1])
                ecart = std::min(ecart, LeLongDuDemi(a, b, demi));
        return ecart;
    }

    // How trait a keeps clear of the crossings where b starts on links a
    // does not touch (below 0 where it runs into one): its path nearer such
    // a crossing point than the width, or a mitre point within half the
    // width of it (less a tenth of the width, as above). Only the crossings
    // of b's halves in `demis` (bit 0 for half A, bit 1 for B).
    double AuxCroisements(const TraitLibre& a, const TraitLibre& b, int demis = 3) const {
        double ecart = 0;
        for (int demi = 0; demi < 2; ++demi) {
            if (!(demis & (1 << demi))) continue;
            const uint64_t lien = b.liens[demi];
            if (lien == a.liens[0] || lien == a.liens[1]) continue;
            const Point2D x = b.chemin[demi == 0 ? 0 : 6];
            // (Beyond the width from a's box, x keeps clear of all of a.)
            if (LoinDeLaBoite(x, a, kChemins * w_)) continue;
            ecart = std::min(ecart, DistanceAuChemin(x, a.sommets, a.nombreSommets) - kChemins * w_);
            for (int k = 0; k < a.nombreOnglets; ++k)
                ecart = std::min(ecart, Distance(x, a.onglets[static_cast<size_t>(k)]) - kOnglets * w_);
        }
        return ecart;
    }

    // How trait a keeps clear of the band of b's half `demi` (0 for half A)
    // from its crossing up to where the band passes to b's other half, the
    // line through b's middle point that halves the turn between the two
    // halves' last legs (the mitre of a star tip): a's path, cut at that
    // line, against the width from the half, and a's mitre points before
    // it against half the width (less a tenth, as above). Beyond the line
    // lies the band of b's other half, which a crosses on their common
    // link. Before the chords' tips are placed their halves are not known;
    // traits whose tips meet (the traits of a face that all end at one
    // point, as rays square to the links do at the centre of the circle
    // through a triangle's points) meet there as at a crossing.
    double LeLongDuDemi(const TraitLibre& a, const TraitLibre& b, int demi) const {
        if (b.petit && !b.pointe && !cordesPlacees_) return 0;
        const Point2D m = b.chemin[3];
        if (contours_etoiles::Confondus(a.chemin[3], m)) return 0;
        // The half from its crossing to the middle point: its corners (its
        // ends alone for a straight half), and how its last leg, and the
        // other half's, reach the middle point.
        std::array<Point2D, 4> d;
        size_t nd = 0;
        for (size_t k = 0; k < 4; ++k) {
            if (b.petit && (k == 1 || k == 2)) continue;
            d[nd++] = b.chemin[demi == 0 ? k : 6 - k];
        }
        auto arrivee = [&](int sens) {
            for (int k = 2; k >= 0; --k) {
                const Point2D p = b.chemin[static_cast<size_t>(sens == 0 ? k : 6 - k)];
                const double l = Distance(p, m);
                if (l > 1e-9) return Point2D{(m.x - p.x) / l, (m.y - p.y) / l};
            }
            return Point2D{0, 0};
        };
        const Point2D e = arrivee(demi), f = arrivee(1 - demi);
        if (e.x == 0 && e.y == 0) return 0;
        Point2D nrm{e.x - f.x, e.y - f.y};
        // (Halves that fold back onto each other: square to the last leg.)
        if (std::hypot(nrm.x, nrm.y) < 1e-6) nrm = e;
        auto auDela = [&](Point2D q) { return (q.x - m.x) * nrm.x + (q.y - m.y) * nrm.y; };
        const double loin = kChemins * w_;
        double ecart = 0;
        for (size_t k = 1; k < static_cast<size_t>(a.nombreSommets); ++k) {
            Point2D a0 = a.sommets[k - 1], a1 = a.sommets[k];
            const double s0 = auDela(a0), s1 = auDela(a1);
            if (s0 > 0 && s1 > 0) continue;
            if (s0 > 0 || s1 > 0) {
                // The leg cut at the line.
                const double t = s0 / (s0 - s1);
                (s0 > 0 ? a0 : a1) = {a0.x + (a1.x - a0.x) * t, a0.y + (a1.y - a0.y) * t};
            }
            for (size_t l = 1; l < nd; ++l) {
                if (outils_contours::BoitesEloignees(a0, a1, d[l - 1], d[l], loin)) continue;
                ecart = std::min(ecart, DistanceEntreSegments(a0, a1, d[l - 1], d[l]) - loin);
            }
        }
        for (int k = 0; k < a.nombreOnglets; ++k) {
            const Point2D o = a.onglets[static_cast<size_t>(k)];
            if (auDela(o) > 0) continue;
            double l = Distance(o, d[0]);
            for (size_t j = 1; j < nd; ++j) l = std::min(l, contours_etoiles::DistanceAuSegment(o, d[j - 1], d[j]));
            ecart = std::min(ecart, l - kOnglets * w_);
        }
        return ecart;
    }

    static constexpr double kOnglets = 0.42;

    DoubleArray2D& table_;
    double w_;
    bool cordesPlacees_ = false;
    bool sansGene_ = false;  // the last look found no two traits that run into each other, and left all as they were
    std::vector<TraitLibre> traits_;
    outils_contours::GrilleDeBoites grille_;  // over the traits that may be drawn smaller
    std::vector<size_t> larges_;  // the wide corners' traits
    outils_contours::Groupes groupes_;  // the traits made smaller together
};

// ---- Where a straight trait changes level ----------------------------------

// A straight trait (a chord, or rays that meet on the line between its
// crossing points) passes from over to under at its tip, the middle of the
// chord. Where the other strand crosses it at a shallow angle, the half that
// ends there has not left that strand's band yet: its band changes level
// while the two still overlap. The tip may slide along the chord (the line
// drawn stays the same): it goes to the point nearest the middle where the
// band's edges, across the chord, are clear of the other strands at both
// crossings (and past the outer corner of a strand that bends there).
// Where no such point exists and the chord crosses a strand
// flatter than 30 degrees (a narrow corner of a thin triangle), or the
// outline could not find a place for the level change on it either, the tip
// leaves the chord into its corner (HorsDeLaCorde); else it stays in the
// middle. The halves are found by link in one sorted array: linear but for
// the sort.
class NiveauxDesCordes {
public:
    // `contours`: the outlines drawn of the table (where they change the
    // level of its straight traits).
    NiveauxDesCordes(const DocumentModel& doc, DoubleArray2D& table, contours_etoiles::Methode contours)
        : doc_(doc), table_(table), graphe_(doc.ListBoxPointsGraphe), w_(doc.LargeurBande), contours_(contours) {}

    void Placer() {
        if (!(w_ > 0)) return;
        const int n = table_.Ubound1();
        Ranger();
        horsDeLaCorde_.clear();
        glissees_.clear();
        for (int r = 1; r <= n; ++r) PlacerLaPointe(r);
        std::vector<int> placees;
        placees.swap(horsDeLaCorde_);
        placees.insert(placees.end(), glissees_.begin(), glissees_.end());
        ReprendreLesCoins(placees);
        // (Where the outlines change the levels, taken again from here on
        // as the tips now stand.)
        partages_.reset();
        std::vector<int> sorties = ReprendreLesGlissees();
        const std::vector<int> courtes = ReprendreLesCourtes();
        sorties.insert(sorties.end(), courtes.begin(), courtes.end());
        // A tip those send off its chord turns the strands it continues at
        // its crossings, and may bring their corners past the tips weighed
        // before: those tips are weighed again (the ones sent off their
        // chords keep their places, which are clear of the corners as they
        // stood then). On free-hand 29, at bands 30 and a crossing angle of
        // 60 degrees, the chord of the corner of 38 degrees at point 20 slid
        // its tip to 15.6 px along it from its crossing on link 16-20, clear
        // of the corner of the strand bending there by 24 degrees; the
        // chord of the corner of 41 degrees at point 16, on that strand, was
        // then sent off its chord, the strand came to bend there by 61
        // degrees, and its corner stood 16.5 px along the first chord, past
        // its tip.
        if (!sorties.empty()) {
            std::sort(sorties.begin(), sorties.end());
            std::erase_if(placees, [&](int r) { return std::binary_search(sorties.begin(), sorties.end(), r); });
            if (ReprendreLesCoins(placees)) partages_.reset();
        }
        // A tip left where it is for the outline to find its level change
        // was weighed against the crossed traits as they stood then: a
        // chord crossed at its end and placed after it may since have slid
        // its tip towards it (on free-hand 2 at bands 36, trait 115 slid
        // towards trait 103 and took the place trait 18 had counted on).
        // Those tips are weighed again against the traits as placed, and
        // against where the outlines now change their level.
        if (laissees_.empty()) return;
        std::vector<int> laissees;
        laissees.swap(laissees_);
        reprise_ = true;
        for (int r : laissees) PlacerLaPointe(r);
        reprise_ = false;
    }

    // A star tip changes level where its rays meet, and PointeDesRayons
    // keeps it only where it lies beyond the band of the strand crossed at
    // its short half's crossing, that strand taken as leaving along the
    // link's other ray. Where that strand bends at the crossing instead
    // (its trait on the other side a chord, which leaves the crossing
    // steeper than its ray), the outer corner of its band stands out
    // further than its edges, and may lie past the tip's level change, in
    // the band of the far half: the crossed strand's corner shows across
    // that half, both on one level there (free-hand 14, trait 47: its tip
    // 12.2 px from its crossing on link 5-13, where the strand of trait 48,
    // a chord leaving 85 degrees off the link, bends by 40 degrees, its
    // corner 12.8 px out, 0.25 px past the tip's mitre and 6.7 px from the
    // far half's line). Such a tip goes to the middle of its chord, as a tip
    // inside the straight band does, and its level change is then placed
    // along the chord clear of the corner (PlacerLaPointe). A tip that
    // goes changes the bend of the strands it continues at its crossings:
    // the tips are looked at again until none goes. (Before the corners,
    // the tips whose mitres reach into crossed bands go: FinsClaires.) True
    // when one went; `pointes` and `auDela` (by row) are brought up to date.
    bool PointesAuxCoins(std::vector<char>& pointes, std::vector<char>& auDela) {
        if (!(w_ > 0)) return false;
        const int n = table_.Ubound1();
        Ranger();
        bool change = false;
        // (Each weighed against the others where the rays put them, side by
        // side: each row's look finds and keeps only its own halves' crossed
        // strands.)
        std::vector<char> aLaCorde(static_cast<size_t>(n + 1), 0);
        fw::ParallelForRanges(n, kParTache, 0, [&](int, int premier, int dernier) {
            for (int r = premier + 1; r <= dernier; ++r)
                aLaCorde[static_cast<size_t>(r)] = pointes[static_cast<size_t>(r)] && !FinsClaires(r);
        });
        for (int r = 1; r <= n; ++r) {
            if (!aLaCorde[static_cast<size_t>(r)]) continue;
            Pointe(r, Milieu(Pt(r, 1), Pt(r, 5)));
            pointes[static_cast<size_t>(r)] = 0;
            auDela[static_cast<size_t>(r)] = 0;
            change = true;
        }
        for (bool encore = true; encore;) {
            encore = false;
            for (int r = 1; r <= n; ++r) {
                if (!pointes[static_cast<size_t>(r)]) continue;
                const Moities moities = LesMoities(r);
                const PlacementsDemiTraits& place = moities.place;
                const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5), q = Pt(r, 9);
                // (The corner of a strand bending by up to 127 degrees, as
                // Onglet draws it, lies no further than w sqrt(5) / 2 from its
                // crossing: no nearer the far half than half a band when the
                // crossing lies further from it than that and half a band.)
                auto pres = [&](Point2D s, Point2D loin) {
                    return contours_etoiles::DistanceAuSegment(s, q, loin) < w_ * (1 + std::sqrt(5.0)) / 2;
                };
                Autres coinA, coinB;
                if (pres(p0, p1)) coinA.onglet = Onglet(AutreBrin(r, true, moities.lienA, p0, place.a), p0);
                if (pres(p1, p0)) coinB.onglet = Onglet(AutreBrin(r, false, moities.lienB, p1, place.b), p1);
                if (!coinA.onglet && !coinB.onglet) continue;
                if (CoinsClairs(r, coinA, coinB, q)) continue;
                Pointe(r, Milieu(p0, p1));
                pointes[static_cast<size_t>(r)] = 0;
                auDela[static_cast<size_t>(r)] = 0;
                encore = change = true;
            }
        }
        return change;
    }

private:
    // The halves by link, and each half's stretch of them: found once (the
    // links, crossing points and levels are the table's own, which placing
    // a tip or drawing a trait smaller about its crossing points leaves as
    // they are).
    void Ranger() {
        const int n = table_.Ubound1();
        if (range_) return;
        range_ = true;
        // The halves by link: where each starts, and its path to the tip.
        bouts_.clear();
        bouts_.reserve(static_cast<size_t>(std::max(n, 0)) * 2);
        for (int r = 1; r <= n; ++r) {
            const Moities moities = LesMoities(r);
            const PlacementsDemiTraits& place = moities.place;
            bouts_.push_back({moities.lienA, r, true, place.a});
            bouts_.push_back({moities.lienB, r, false, place.b});
        }
        std::sort(bouts_.begin(), bouts_.end(), [](const Bout& a, const Bout& b) { return a.lien < b.lien; });
        croises_.assign(2 * static_cast<size_t>(std::max(n, 0) + 1), DemisCroises{});
        // Each half's link, as the stretch of bouts_ that holds it.
        for (size_t debut = 0, fin = 0; debut < bouts_.size(); debut = fin) {
            while (fin < bouts_.size() && bouts_[fin].lien == bouts_[debut].lien) ++fin;
            for (size_t p = debut; p < fin; ++p) {
                const size_t cle = 2 * static_cast<size_t>(bouts_[p].ligne) + (bouts_[p].demiA ? 1 : 0);
                croises_[cle].debut = static_cast<uint32_t>(debut);
                croises_[cle].fin = static_cast<uint32_t>(fin);
                croises_[cle].lien = bouts_[p].lien;
            }
        }
    }

    struct Bout {
        uint64_t lien;
        int ligne;
        bool demiA;
        Placement place;
    };
    // The other strand's halves at a crossing, each drawn back past it, as
    // the polylines of contours_etoiles::JusquAuChangementDeNiveau.
    struct Autres {
        std::array<std::array<Point2D, 5>, 4> demis;
        std::array<size_t, 4> points{};
        std::array<bool, 4> droites{};  // the half's line straight
        size_t n = 0;
        // Where the strand bends at the crossing: the outer corner of its
        // band, the mitre point of its two halves' edges.
        std::optional<Point2D> onglet;
    };

    static uint64_t Lien(int a, int b) {
        const auto p = static_cast<uint32_t>(std::min(a, b)), q = static_cast<uint32_t>(std::max(a, b));
        return (static_cast<uint64_t>(p) << 32) | q;
    }

    // (The two cells lie side by side in the row: the one bounds check of
    // the second, at a column c >= 0, holds for both.)
    Point2D Pt(int r, int c) const {
        const double* y = &table_(r, c + 1);
        return {*(y - 1), *y};
    }

    // Row r's two halves: the link each starts on (half A on the arriving
    // link, half B on the leaving one) and the levels they cross at.
    struct Moities {
        uint64_t lienA, lienB;
        PlacementsDemiTraits place;
    };
    Moities LesMoities(int r) const {
        const int j = static_cast<int>(table_(r, Trait::kPointArrivee));
        const int i = static_cast<int>(table_(r, Trait::kPointCoin));
        const int k = static_cast<int>(table_(r, Trait::kPointDepart));
        return {Lien(j, i), Lien(i, k),
                RegleDessusDessous(static_cast<char>(table_(r, Trait::kCodeArrivee)),
                                   static_cast<char>(table_(r, Trait::kCodeDepart)))};
    }

    // Half b from its crossing to the tip: P0, C1, C2, tip or P1, C4, C3, tip.
    std::array<Point2D, 4> Demi(const Bout& b) const {
        if (b.demiA) return {Pt(b.ligne, 1), Pt(b.ligne, 3), Pt(b.ligne, 11), Pt(b.ligne, 9)};
        return {Pt(b.ligne, 5), Pt(b.ligne, 7), Pt(b.ligne, 13), Pt(b.ligne, 9)};
    }

    // The direction in which half b leaves its crossing (0, 0 when it has no
    // length). The points of Demi(b) are read as far as needed.
    Point2D Depart(const Bout& b) const {
        static constexpr int kA[4] = {1, 3, 11, 9}, kB[4] = {5, 7, 13, 9};
        const int* colonnes = b.demiA ? kA : kB;
        const Point2D d0 = Pt(b.ligne, colonnes[0]);
        for (size_t k = 1; k < 4; ++k) {
            const Point2D dk = Pt(b.ligne, colonnes[k]);
            const double l = Distance(d0, dk);
            if (l > 1e-9) return {(dk.x - d0.x) / l, (dk.y - d0.y) / l};
        }
        return {0, 0};
    }

    // The other strand's halves at a crossing, before they are drawn back:
    // where they start, the directions in which they leave it, and how far
    // back its band reaches.
    struct Brin {
        std::array<const Bout*, 4> demis{};
        std::array<Point2D, 4> departs;
        size_t n = 0;
        double portee = 0;
    };

    // Whether the crossing point of trait r's half is shifted along the
    // link: the strand turns back there round the link's own end, and the
    // half that starts there on the other level is its own next half, in
    // the face across the link, no band running on back past the point.
    bool TourneAuPoint(int r, bool demiA) const {
        const char code = static_cast<char>(table_(r, demiA ? Trait::kCodeArrivee : Trait::kCodeDepart));
        return SuiteAuLien(code, doc_.DeltaCroisement != 0.0, doc_.DeltaCroisementP != 0.0) ==
               SuiteDuBrin::MemeBoutAutreCote;
    }

    // The other strand at the crossing s of trait r's half on that link: its
    // halves starting at s on the other level. Where the strand turns back
    // at s (TourneAuPoint), its next half, not drawn back past s: drawn back
    // a band's width as a crossed strand is, it stood in the trait's own
    // face, where no band is, and the tip left its chord for the corner to
    // keep clear of it, the two halves of the turn then running on each
    // other from s to their tips (on a free-hand knot with its crossings
    // shifted 0.3 along the links, the chords of the corners of 49 and 55
    // degrees at point 1, on either side of link 1-21, sent their tips into
    // the corners, 5.6 px apart).
    // (Which halves those are depends only on the link, the crossing points
    // and the levels, which placing a tip leaves as they are: it is found
    // once for each half of each row, on the first look, and kept.)
    Brin AutreBrin(int r, bool demiA, uint64_t lien, Point2D s, Placement place) const {
        Brin brin;
        const size_t cle = 2 * static_cast<size_t>(r) + (demiA ? 1 : 0);
        DemisCroises* garde = cle < croises_.size() ? &croises_[cle] : nullptr;
        if (garde && garde->trouves) {
            for (size_t k = 0; k < garde->n; ++k) brin.demis[k] = &bouts_[garde->indices[k]];
            brin.n = garde->n;
        } else {
            auto [debut, fin] = std::pair{bouts_.cbegin(), bouts_.cbegin()};
            if (garde && garde->lien == lien && garde->fin > garde->debut)
                debut = bouts_.cbegin() + garde->debut, fin = bouts_.cbegin() + garde->fin;
            else
                std::tie(debut, fin) = std::equal_range(bouts_.begin(), bouts_.end(),
                                                        Bout{lien, 0, false, Placement::Aucun},
                                                        [](const Bout& a, const Bout& b) { return a.lien < b.lien; });
            for (auto it = debut; it != fin && brin.n < brin.demis.size(); ++it) {
                const Bout& b = *it;
                if (b.ligne == r && b.demiA == demiA) continue;
                if (b.place == place || b.place == Placement::Aucun) continue;
                if (Distance(Pt(b.ligne, b.demiA ? 1 : 5), s) > 1e-6 * std::max(w_, 1.0)) continue;
                brin.demis[brin.n++] = &b;
            }
            if (garde) {
                for (size_t k = 0; k < brin.n; ++k)
                    garde->indices[k] = static_cast<uint32_t>(brin.demis[k] - bouts_.data());
                garde->n = static_cast<uint8_t>(brin.n);
                garde->trouves = true;
            }
        }
        for (size_t k = 0; k < brin.n; ++k) brin.departs[k] = Depart(*brin.demis[k]);
        brin.portee = TourneAuPoint(r, demiA) ? 0
                      : brin.n == 2         ? contours_etoiles::PorteeEnArriere(brin.departs[0], brin.departs[1], w_)
                                            : w_;
        return brin;
    }

    // Where the strand of `brin` bends at its crossing s: the outer corner
    // of its band, the mitre point of its two halves' edges.
    std::optional<Point2D> Onglet(const Brin& brin, Point2D s) const {
        const size_t nb = brin.n;
        const double portee = brin.portee;
        const std::array<Point2D, 4>& departs = brin.departs;
        if (nb == 2 && portee < w_) {
            // A bend (portee is w/2 tan(bend/2)): the edges on its outer side
            // meet (w/2) / cos(bend/2) from s, on the line that halves it.
            const Point2D u = departs[0], v = departs[1];
            const Point2D dedans{u.x + v.x, u.y + v.y};
            const double ld = std::hypot(dedans.x, dedans.y), ecart = std::hypot(u.x - v.x, u.y - v.y);
            if (ld > 1e-9 && ecart > 1e-9) {
                const double loin = w_ / ecart;  // (w/2) / sin of half the angle between the halves
                return Point2D{s.x - dedans.x / ld * loin, s.y - dedans.y / ld * loin};
            }
        }
        return std::nullopt;
    }

    // The other strand at the crossing s of trait r's half on that link: its
    // halves starting at s on the other level, each drawn back past s as far
    // as its band reaches there (a width on a straight strand, less where it
    // bends at s), on to its tip, or with `auxNiveaux` to where it changes
    // level as the outlines draw it.
    Autres AutresDemis(int r, bool demiA, uint64_t lien, Point2D s, Placement place, bool auxNiveaux) {
        Autres autres;
        const Brin brin = AutreBrin(r, demiA, lien, s, place);
        const size_t nb = brin.n;
        const double portee = brin.portee;
        const std::array<Point2D, 4>& departs = brin.departs;
        autres.onglet = Onglet(brin, s);
        for (size_t k = 0; k < nb; ++k) {
            const Bout& b = *brin.demis[k];
            const size_t ligne = static_cast<size_t>(b.ligne);
            std::optional<double> partage;
            if (auxNiveaux) {
                if (!partages_) partages_ = contours_etoiles::ChangementsDeNiveau(doc_, contours_, false);
                if (ligne < partages_->size()) partage = (*partages_)[ligne];
            }
            const contours_etoiles::LigneDeBande l =
                contours_etoiles::JusquAuChangementDeNiveau(Chemin(b.ligne), b.demiA ? 0 : 1, partage, departs[k],
                                                            portee);
            std::copy(l.points.begin(), l.points.end(), autres.demis[autres.n].begin());
            autres.droites[autres.n] = l.droite;
            autres.points[autres.n++] = l.n;
        }
        return autres;
    }

    // Trait r's path: P0, C1, C2, tip, C3, C4, P1.
    contours_etoiles::CheminDuTrait Chemin(int r) const {
        contours_etoiles::CheminDuTrait c;
        for (size_t k = 0; k < 7; ++k) c[k] = Pt(r, kColonnesDuChemin[k]);
        return c;
    }

    void PlacerLaPointe(int r) {
        const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5), pm = Pt(r, 9);
        const double l = Distance(p0, p1);
        if (!(l > 1e-9)) return;
        const Point2D u{(p1.x - p0.x) / l, (p1.y - p0.y) / l}, nrm{-u.y, u.x};
        // Only a tip on the chord, with straight halves.
        const double t = (pm.x - p0.x) * u.x + (pm.y - p0.y) * u.y;
        if (std::fabs((pm.x - p0.x) * nrm.x + (pm.y - p0.y) * nrm.y) > 1e-9 * std::max(l, 1.0) || t <= 0 || t >= l)
            return;
        for (auto [c, q] : {std::pair{3, Quart(p0, pm)}, std::pair{11, Quart(pm, p0)}, std::pair{13, Quart(pm, p1)},
                            std::pair{7, Quart(p1, pm)}})
            if (Distance(Pt(r, c), q) > 1e-9 * std::max(l, 1.0)) return;
        const Moities moities = LesMoities(r);
        const PlacementsDemiTraits& place = moities.place;
        const Autres autresA = AutresDemis(r, true, moities.lienA, p0, place.a, false);
        const Autres autresB = AutresDemis(r, false, moities.lienB, p1, place.b, false);
        if (autresA.n == 0 && autresB.n == 0) return;
        const double marge = kMarge * w_;
        // The outer corner of a strand that bends at a crossing stands out
        // along the chord further than its edges: the band's edges across
        // the chord, their ends outside that band, would still cut through
        // the corner. A tip no further along the chord from that crossing
        // than the corner (where the corner lies across the chord within
        // half a band) leaves the corner on the half that has changed
        // level. By end, the stretch of the chord up to the corner and a
        // hundredth of a band past it: no place there is clear. (Where no
        // place is, and the outline looks for its own, it keeps its own
        // allowance: a place it finds just past the corner draws clean, and
        // leaving the chord for it would only bend a straight strand; but
        // not one short of the corner by more than that hundredth, where
        // the corner would stand in the band of the half that has changed
        // level, the two strands on one level there: on free-hand 3 at bands
        // 36, Voronoï trait 1240, a pixel and a third short, ran into the
        // corner of the strand 762-1238 there. The tip leaves the chord.)
        std::array<std::optional<std::pair<double, double>>, 2> coins;
        std::array<std::optional<double>, 2> auxCoins;  // by end, where the corner lies along the chord
        const double pres = w_ / 100;
        for (int bout = 0; bout < 2; ++bout) {
            const std::optional<Point2D>& o = (bout == 0 ? autresA : autresB).onglet;
            const std::optional<double> le_long = o ? CoinLeLongDeLaCorde(*o, p0, u, nrm) : std::nullopt;
            if (!le_long) continue;
            const double x = *le_long;
            if (bout == 0 && x > 0) coins[0] = std::pair{-l, x + pres}, auxCoins[0] = x;
            if (bout == 1 && x < l) coins[1] = std::pair{x - pres, 2 * l}, auxCoins[1] = x;
        }
        auto courtDUnCoin = [&](double x) {
            return (auxCoins[0] && x < *auxCoins[0] - pres) || (auxCoins[1] && x > *auxCoins[1] + pres);
        };
        auto horsDesCoins = [&](double x) {
            for (const auto& c : coins)
                if (c && x > c->first && x < c->second) return false;
            return true;
        };
        // Most tips are clear where they are: the ends of the edges there far
        // enough from the lines of the other strands' halves, where those run
        // straight from their crossing (nearer than to the halves themselves).
        {
            bool clair = true;
            for (double cote : {w_ / 2, -w_ / 2}) {
                const Point2D e{pm.x + cote * nrm.x, pm.y + cote * nrm.y};
                for (const Autres* autres : {&autresA, &autresB})
                    for (size_t a = 0; a < autres->n && clair; ++a) {
                        const auto& d = autres->demis[a];
                        const Point2D z = d[autres->points[a] - 1];
                        const double dx = z.x - d[0].x, dy = z.y - d[0].y, dl = std::hypot(dx, dy);
                        clair = autres->droites[a] && dl > 1e-9 &&
                                std::fabs(dx * (e.y - d[0].y) - dy * (e.x - d[0].x)) >= marge * dl;
                    }
            }
            if (clair && horsDesCoins(t)) return;
        }
        // The stretches of the chord where an end of the band's edges, across
        // it, lies within `rayon` of a half of the other strands.
        std::array<std::pair<double, double>, 2 * 2 * 4 * 4 + 2> interdits;
        size_t nombre = 0;
        auto interdire = [&](double rayon, const Autres& bandesA, const Autres& bandesB, bool auxCoins) {
            nombre = 0;
            for (double cote : {w_ / 2, -w_ / 2}) {
                const Point2D o{p0.x + cote * nrm.x, p0.y + cote * nrm.y};
                for (const Autres* autres : {&bandesA, &bandesB})
                    for (size_t a = 0; a < autres->n; ++a)
                        for (size_t k = 1; k < autres->points[a]; ++k) {
                            const auto& d = autres->demis[a];
                            const std::pair<double, double> x = contours_etoiles::PresDuSegment(o, u, d[k - 1], d[k], rayon);
                            if (x.first <= x.second) interdits[nombre++] = x;
                        }
            }
            if (auxCoins)
                for (const auto& c : coins)
                    if (c) interdits[nombre++] = *c;
        };
        auto libre = [&](double x) {
            for (size_t k = 0; k < nombre; ++k)
                if (x > interdits[k].first && x < interdits[k].second) return false;
            return true;
        };
        // The free place nearest the tip between bas and haut: at the end of
        // a stretch.
        auto auPlusPres = [&](double bas, double haut) {
            std::optional<double> mieux;
            // (A place no nearer than the best so far is not looked at.)
            auto essayer = [&](double x) {
                if (x < bas || x > haut) return;
                if (mieux && !(std::fabs(x - t) < std::fabs(*mieux - t))) return;
                if (libre(x)) mieux = x;
            };
            essayer(bas), essayer(haut);
            for (size_t k = 0; k < nombre; ++k) essayer(interdits[k].first), essayer(interdits[k].second);
            return mieux;
        };
        interdire(marge, autresA, autresB, true);
        if (libre(t)) return;
        // The free place nearest the tip within the chord's middle three
        // quarters (each half keeps some length).
        if (const std::optional<double> x = auPlusPres(l / 8, 7 * l / 8)) {
            Pointe(r, {p0.x + *x * u.x, p0.y + *x * u.y});
            if (!reprise_ && !coins_) glissees_.push_back(r);
            return;
        }
        // Placed again clear of the corners as they now stand (coins_), a tip
        // may find no place so far from the crossed halves: the corner that
        // moved towards it takes the stretch it slid to. It then takes the place
        // nearest the chord's middle whose cut's ends lie outside the crossed
        // bands, short of the corners, where one is (on free-hand 28, at a
        // crossing angle of 50 degrees in Alhambra, the chord of the corner of
        // 40 degrees at point 8 slid its tip to 12.87 px from its crossing on
        // link 8-15, a margin clear of the strand crossed there and of that
        // strand's corner, 12.47 px out; the chord of the corner of 39 degrees
        // at point 15, on that strand, slid its own tip after and turned the
        // strand, whose corner then stood 12.98 px out, past the tip, and no
        // place was a margin clear of both: the tip kept its place, the corner's
        // outline a notch across the chord's band).
        if (coins_) {
            interdire(w_ / 2, autresA, autresB, true);
            if (const std::optional<double> x = auPlusPres(l / 8, 7 * l / 8)) {
                Pointe(r, {p0.x + *x * u.x, p0.y + *x * u.y});
                return;
            }
        }
        // No place is clear. Where the chord crosses no strand flatter than
        // 30 degrees, the outline may still find a place on it, half a band
        // or more from either crossing, whose edges' ends lie no further
        // into the bands crossed than half of what it lets them at the last:
        // the tip stays. (A place only the last allowance leaves has the
        // ends as deep in the bands crossed as an end shows inside the other
        // band: on free-hand 1 at bands 36, trait 77 under trait 40, whose
        // own level change the outline moves past its tip, over the place
        // where 77 had to change level.) Where there is none (the bands crossed at both ends take
        // up more of the chord between them than it has: in a thin face, a
        // crossing at some 45 degrees at one end and, at the other, a
        // strand that bends round the crossing, whose corner reaches along
        // the chord), it leaves the chord as well. With the tip staying the
        // crossed strands change level where the outline puts them, which
        // may lie past their tips: their bands are taken as far as that
        // (above, where the tip moves, the places the outline would find for
        // them move too, and their tips stand for them).
        if (PlusPlat(p0, p1, autresA, autresB) >= kCroisementPlat) {
            // (First among the crossed bands drawn on to their tips, which
            // costs nothing more; only where they leave a place is it looked
            // for again among the bands as the outlines draw them, which
            // takes where every straight trait changes level, once.)
            const double rayon = w_ / 2 - contours_etoiles::kEntreeDansLesBandesCroisees / 2 * w_;
            interdire(rayon, autresA, autresB, false);
            if (auPlusPres(w_ / 2, l - w_ / 2)) {
                interdire(rayon, AutresDemis(r, true, moities.lienA, p0, place.a, true),
                          AutresDemis(r, false, moities.lienB, p1, place.b, true), false);
                // (And the place the outline then takes for it lies no
                // further short of a corner than that hundredth, as above.)
                if (!partages_) partages_ = contours_etoiles::ChangementsDeNiveau(doc_, contours_, false);
                const std::optional<double> ici =
                    static_cast<size_t>(r) < partages_->size() ? (*partages_)[static_cast<size_t>(r)] : std::nullopt;
                if (auPlusPres(w_ / 2, l - w_ / 2) && !courtDUnCoin(ici ? *ici : t)) {
                    laissees_.push_back(r);
                    return;
                }
            }
        }
        if (const std::optional<Point2D> q = HorsDeLaCorde(r, autresA, autresB, marge)) {
            Pointe(r, *q);
            if (!coins_) horsDeLaCorde_.push_back(r);
        }
    }

    // The tips that left their chords, and those that slid along them, were
    // placed against the strands they cross as these stood then; those
    // placed after may have turned at the crossings since, and moved their
    // corners (CoinsClairs). A tip whose crossed strands now stand with a
    // corner in its far half's band goes back to its chord's middle and is
    // placed again, clear of the corners as they stand; where no such place
    // is, it keeps the one it had. (On free-hand 26 at a crossing angle of
    // 60 degrees, the chord of the corner of 42 degrees at point 15 slid its
    // tip to 12.68 px from its crossing on link 15-23, clear of the corner
    // of the strand bending there, 12.22 px along it; the chord at point 23
    // on that strand, placed after, slid its own tip and turned the strand
    // at the crossing, and its corner came to stand past the first tip.)
    // True where one moved.
    bool ReprendreLesCoins(const std::vector<int>& lignes) {
        auto clairs = [&](int r) {
            const Moities moities = LesMoities(r);
            const PlacementsDemiTraits& place = moities.place;
            const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5);
            Autres coinA, coinB;
            coinA.onglet = Onglet(AutreBrin(r, true, moities.lienA, p0, place.a), p0);
            coinB.onglet = Onglet(AutreBrin(r, false, moities.lienB, p1, place.b), p1);
            return CoinsClairs(r, coinA, coinB, Pt(r, 9));
        };
        // (Screened side by side, each row's look filling only its own
        // halves' entries; the tips not clear then are weighed again one
        // after another, as earlier ones move.)
        std::vector<char> aPeser(lignes.size(), 0);
        fw::ParallelForRanges(static_cast<int>(lignes.size()), kParTache, 0, [&](int, int premier, int dernier) {
            for (int k = premier; k < dernier; ++k)
                aPeser[static_cast<size_t>(k)] = !clairs(lignes[static_cast<size_t>(k)]);
        });
        bool change = false;
        for (size_t k = 0; k < lignes.size(); ++k) {
            const int r = lignes[k];
            if (!aPeser[k] || clairs(r)) continue;
            const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5), q = Pt(r, 9);
            Pointe(r, Milieu(p0, p1));
            coins_ = true;
            PlacerLaPointe(r);
            coins_ = false;
            if (contours_etoiles::Confondus(Pt(r, 9), Milieu(p0, p1)))
                Pointe(r, q);
            else
                change = true;
        }
        return change;
    }

    // A tip slid along its chord is clear of the crossed strands drawn on to
    // their tips; but the outline may move their level changes past their tips
    // (a star tip's, out of the band of the chord's half beside it), and its own
    // along the chord, and the band of the chord's half that has changed level
    // may then lie on a crossed band that has not, both on one level there. On
    // free-hand 20, in the triangle 8-12-20, the chord of the corner of 29.6
    // degrees at point 12 (trait 55) slid its tip 12.5 px along it clear of the
    // near half of the star tip of the corner of 111 degrees at point 8 (trait
    // 36), 12.2 px from the chord's line; the outline then moved that tip's
    // level change 10.6 px past it, out of the chord's near half, and the end of
    // the chord's cut lay 3.1 px inside the strand's band up to there. So each
    // slid tip is weighed again where the outlines change the levels: where an
    // end of its cut lies deeper in a crossed band than the outline lets its own
    // at its first allowance (it found no place at that allowance), the tip
    // leaves the chord into its corner, clear of the crossed bands as the
    // outlines draw them and of the corners of the strands bending at its
    // crossings (HorsDeLaCordeEtDesCoins); with no such place it stays. (At the first
    // allowance the end lies on its bound: that place draws clean. Nothing
    // weighs a tip against the corners after this: on free-hand 27 at a
    // crossing angle of 60 degrees, in Voronoï, the chord of the corner of
    // 31 degrees at point 2 left it for a place 11.3 px from its crossing on
    // link 2-13, clear of the bands alone; the outer corner of the strand
    // bending there, 12.25 px out, stood in its far half's band, its outline
    // a black wedge across it.) All
    // are weighed before any moves, against one taking of where the outlines
    // change the levels. The rows sent off their chords are returned.
    std::vector<int> ReprendreLesGlissees() {
        std::vector<int> lignes;
        lignes.swap(glissees_);
        const double permis = w_ / 2 - contours_etoiles::kEntreeDansLesBandesCroisees / 2 * w_ - kArrondiDesPlaces * w_;
        std::vector<std::pair<int, Point2D>> sorties;
        for (int r : lignes) {
            // (Placed again since, off its chord: ReprendreLesCoins.)
            const std::optional<Corde> corde = SurLaCorde(r);
            if (!corde) continue;
            const auto [p0, p1, pm, u, nrm] = *corde;
            const Moities moities = LesMoities(r);
            const PlacementsDemiTraits& place = moities.place;
            // How near the ends of the cut at q come to the halves of autres.
            auto plusPres = [&](Point2D q, const Autres& autresA, const Autres& autresB) {
                double d = 1e300;
                for (double cote : {w_ / 2, -w_ / 2}) {
                    const Point2D e{q.x + cote * nrm.x, q.y + cote * nrm.y};
                    for (const Autres* autres : {&autresA, &autresB})
                        for (size_t a = 0; a < autres->n; ++a)
                            for (size_t k = 1; k < autres->points[a]; ++k)
                                d = std::min(d, contours_etoiles::DistanceAuSegment(e, autres->demis[a][k - 1],
                                                                                    autres->demis[a][k]));
                }
                return d;
            };
            // Where the crossed traits, whole, keep half a band from the
            // cut's ends, the outlines keep the chord's level change at its
            // tip and draw no crossed band nearer: most slid tips are
            // clear so, and the outlines' levels are not taken for them.
            if (DeLoin(r, true, moities.lienA, p0, place.a, pm, nrm) && DeLoin(r, false, moities.lienB, p1, place.b, pm, nrm))
                continue;
            if (!partages_) partages_ = contours_etoiles::ChangementsDeNiveau(doc_, contours_, false);
            const Autres autresA = AutresDemis(r, true, moities.lienA, p0, place.a, true);
            const Autres autresB = AutresDemis(r, false, moities.lienB, p1, place.b, true);
            Point2D ici = pm;
            if (static_cast<size_t>(r) < partages_->size())
                if (const std::optional<double> x = (*partages_)[static_cast<size_t>(r)])
                    ici = {p0.x + *x * u.x, p0.y + *x * u.y};
            if (plusPres(ici, autresA, autresB) >= permis) continue;
            if (const std::optional<Point2D> q = HorsDeLaCordeEtDesCoins(r, autresA, autresB))
                sorties.push_back({r, *q});
        }
        return Sortir(sorties);
    }

    // How far along the chord from p0 (unit vector u, normal nrm) the outer
    // corner o of a strand bending at one of its crossings stands, where it
    // lies across the chord within half a band; nothing elsewhere.
    std::optional<double> CoinLeLongDeLaCorde(Point2D o, Point2D p0, Point2D u, Point2D nrm) const {
        if (std::fabs((o.x - p0.x) * nrm.x + (o.y - p0.y) * nrm.y) >= w_ / 2) return std::nullopt;
        return (o.x - p0.x) * u.x + (o.y - p0.y) * u.y;
    }

    // Row r's chord, from P0 to P1, its unit vector u and the normal nrm,
    // where its tip pm lies on it (within rounding); nothing where the
    // crossing points meet or the tip lies off the chord.
    struct Corde {
        Point2D p0, p1, pm, u, nrm;
    };
    std::optional<Corde> SurLaCorde(int r) const {
        const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5), pm = Pt(r, 9);
        const double l = Distance(p0, p1);
        if (!(l > 1e-9)) return std::nullopt;
        const Point2D u{(p1.x - p0.x) / l, (p1.y - p0.y) / l}, nrm{-u.y, u.x};
        if (std::fabs((pm.x - p0.x) * nrm.x + (pm.y - p0.y) * nrm.y) > 1e-9 * std::max(l, 1.0)) return std::nullopt;
        return Corde{p0, p1, pm, u, nrm};
    }

    // A chord's tip that PlacerLaPointe keeps where it is lies clear of the
    // crossed strands drawn on to their tips; the outline may still move its
    // level change along the chord, out of crossed bands whose own level
    // changes it moves past their tips, and where no place past the outer
    // corner of a strand that bends at the chord's crossing is clear, it
    // takes one short of that corner, which then stands in the band of the
    // half that has changed level, the two on one level there (free-hand
    // 23 at a crossing angle of 60 degrees, Voronoï: the chord of the
    // corner of 30 degrees at point 13 kept its tip at its middle, and the
    // outline changed its level 0.22 px short of the corner of the strand
    // that bends by 40 degrees at its crossing on link 13-17, the corner's
    // outline showing across the chord's band). Such a tip leaves its chord
    // into its corner, clear of the crossed bands as the outlines draw them
    // and of the corners (HorsDeLaCordeEtDesCoins); with no such place it
    // stays. All are weighed before any moves, against one taking of where
    // the outlines change the levels. The rows sent off are returned.
    std::vector<int> ReprendreLesCourtes() {
        const int n = table_.Ubound1();
        // The corners across each chord within half a band, along it, for
        // the chords whose crossed traits do not keep clear of the cut's ends
        // at the tip (found side by side: each row's look keeps only its own
        // halves' crossed strands).
        std::vector<std::array<std::optional<double>, 2>> coins(static_cast<size_t>(n + 1));
        std::vector<char> aPeser(static_cast<size_t>(n + 1), 0);
        fw::ParallelForRanges(n, kParTache, 0, [&](int, int premier, int dernier) {
            for (int r = premier + 1; r <= dernier; ++r) {
                const std::optional<Corde> corde = SurLaCorde(r);
                if (!corde) continue;
                const auto [p0, p1, pm, u, nrm] = *corde;
                const Moities moities = LesMoities(r);
                const PlacementsDemiTraits& place = moities.place;
                std::array<std::optional<double>, 2>& ici = coins[static_cast<size_t>(r)];
                for (int bout = 0; bout < 2; ++bout) {
                    const Point2D s = bout == 0 ? p0 : p1;
                    const std::optional<Point2D> o =
                        bout == 0 ? Onglet(AutreBrin(r, true, moities.lienA, s, place.a), s)
                                  : Onglet(AutreBrin(r, false, moities.lienB, s, place.b), s);
                    if (o) ici[static_cast<size_t>(bout)] = CoinLeLongDeLaCorde(*o, p0, u, nrm);
                }
                if (!ici[0] && !ici[1]) continue;
                aPeser[static_cast<size_t>(r)] = !DeLoin(r, true, moities.lienA, p0, place.a, pm, nrm) ||
                                                 !DeLoin(r, false, moities.lienB, p1, place.b, pm, nrm);
            }
        });
        std::vector<std::pair<int, Point2D>> sorties;
        const double arrondi = kArrondiDesPlaces * w_;
        for (int r = 1; r <= n; ++r) {
            if (!aPeser[static_cast<size_t>(r)]) continue;
            if (!partages_) partages_ = contours_etoiles::ChangementsDeNiveau(doc_, contours_, false);
            if (static_cast<size_t>(r) >= partages_->size()) continue;
            const std::optional<double> ici = (*partages_)[static_cast<size_t>(r)];
            const std::array<std::optional<double>, 2>& c = coins[static_cast<size_t>(r)];
            if (!ici || !((c[0] && *ici < *c[0] - arrondi) || (c[1] && *ici > *c[1] + arrondi))) continue;
            const Moities moities = LesMoities(r);
            const Autres autresA = AutresDemis(r, true, moities.lienA, Pt(r, 1), moities.place.a, true);
            const Autres autresB = AutresDemis(r, false, moities.lienB, Pt(r, 5), moities.place.b, true);
            if (const std::optional<Point2D> q = HorsDeLaCordeEtDesCoins(r, autresA, autresB))
                sorties.push_back({r, *q});
        }
        return Sortir(sorties);
    }

    // Whether the traits of the strand crossed at s by trait r's half on
    // that link keep, whole (from their crossing drawn back as far as
    // their band reaches there, to their far crossing), half a band from
    // the ends of r's band cut square at q (across it along nrm).
    bool DeLoin(int r, bool demiA, uint64_t lien, Point2D s, Placement place, Point2D q, Point2D nrm) const {
        const Brin brin = AutreBrin(r, demiA, lien, s, place);
        const std::array<Point2D, 2> fins{Point2D{q.x + w_ / 2 * nrm.x, q.y + w_ / 2 * nrm.y},
                                          Point2D{q.x - w_ / 2 * nrm.x, q.y - w_ / 2 * nrm.y}};
        for (size_t k = 0; k < brin.n; ++k) {
            const Bout& b = *brin.demis[k];
            const std::array<Point2D, 4> pres = Demi(b), loin = Demi(Bout{b.lien, b.ligne, !b.demiA, b.place});
            const Point2D arriere{s.x - brin.portee * brin.departs[k].x, s.y - brin.portee * brin.departs[k].y};
            for (Point2D e : fins) {
                double d = contours_etoiles::DistanceAuSegment(e, arriere, s);
                for (size_t m = 1; m < 4; ++m)
                    d = std::min({d, contours_etoiles::DistanceAuSegment(e, pres[m - 1], pres[m]),
                                  contours_etoiles::DistanceAuSegment(e, loin[m - 1], loin[m])});
                if (d < w_ / 2) return false;
            }
        }
        return true;
    }

    // How far the ends of a tip's cut keep from the halves of the strands
    // crossed, in band widths: half a band and a little more.
    static constexpr double kMarge = 0.525;
    // Below the outline's allowance by more than the rounding of the place
    // it finds, in band widths.
    static constexpr double kArrondiDesPlaces = 1e-3;

    // The tip q with straight halves, their controls at the quarter points.
    void Pointe(int r, Point2D q) {
        const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5);
        Ecrire(table_, r, 9, q);
        Ecrire(table_, r, 3, Quart(p0, q));
        Ecrire(table_, r, 11, Quart(q, p0));
        Ecrire(table_, r, 13, Quart(q, p1));
        Ecrire(table_, r, 7, Quart(p1, q));
    }

    // The flattest angle at which the chord p0 -> p1 crosses a half of the
    // other strands at its ends (between their lines, at most a right angle).
    static double PlusPlat(Point2D p0, Point2D p1, const Autres& autresA, const Autres& autresB) {
        double plat = DemiPi;
        for (int bout = 0; bout < 2; ++bout) {
            const Autres& autres = bout == 0 ? autresA : autresB;
            const Point2D de = bout == 0 ? p0 : p1, vers = bout == 0 ? p1 : p0;
            const double corde = std::atan2(vers.y - de.y, vers.x - de.x);
            for (size_t a = 0; a < autres.n; ++a) {
                // The half's first leg: from its point drawn back past the
                // crossing on through the crossing.
                const auto& d = autres.demis[a];
                const Point2D s = d[0];
                size_t k = 1;
                while (k + 1 < autres.points[a] && Distance(s, d[k]) < 1e-9) ++k;
                const Point2D z = d[k];
                if (Distance(s, z) < 1e-9) continue;
                const double e = std::fabs(std::remainder(std::atan2(z.y - s.y, z.x - s.x) - corde, Pi));
                plat = std::min(plat, e);
            }
        }
        return plat;
    }

    // Crossings flatter than this leave the bands lying on each other for
    // about (w/2) / tan(15 degrees), nearly two band widths, either side.
    static constexpr double kCroisementPlat = Pi / 6;

    // A strand that bends at a crossing stands out there at the outer
    // corner of its band (the mitre point of its edges), further than its
    // legs; so does one underneath, cut on the line that halves its bend at
    // the outer corner of the cut. Whichever strand is on top, that corner
    // must lie outside the band of trait r's far half, from its other
    // crossing up to the mitre at its tip q (beyond lies the band of the
    // half that crosses the strand): on free-hand 1 at a crossing angle of
    // 60 degrees, trait 77 left its chord to a tip 11.9 px from the crossing
    // on its link B, under the strand 80-96 that bends there, and that
    // strand's corner lay 8.8 px from the median line of 77's half A; with
    // every link "2", where 77 passes over that strand there, its tip stood
    // as far from the crossing and the corner of the strand's cut as near
    // (only the strands on top were looked at then).
    bool CoinsClairs(int r, const Autres& autresA, const Autres& autresB, Point2D q) const {
        const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5);
        for (int bout = 0; bout < 2; ++bout) {
            const std::optional<Point2D>& o = (bout == 0 ? autresA : autresB).onglet;
            if (!o) continue;
            const Point2D loin = bout == 0 ? p1 : p0, pres = bout == 0 ? p0 : p1;
            const double ll = Distance(loin, q), lp = Distance(pres, q);
            if (!(ll > 1e-9) || !(lp > 1e-9)) continue;
            // The mitre at the tip: beyond it (> 0) lies the near half's band.
            const Point2D n{(q.x - loin.x) / ll - (q.x - pres.x) / lp, (q.y - loin.y) / ll - (q.y - pres.y) / lp};
            if ((o->x - q.x) * n.x + (o->y - q.y) * n.y > 0) continue;
            if (contours_etoiles::DistanceAuSegment(*o, loin, q) < w_ / 2) return false;
        }
        return true;
    }

    // A star tip changes level along the mitre of its band, and PointeDesRayons
    // keeps it only where the tip lies beyond the band crossed at its short
    // half's crossing. Where the halves turn at the tip, the mitre slants
    // across the band, and one of its ends comes nearer that crossing than
    // the tip: it may lie inside the crossed band, and the far half's band
    // beside it on that band, both on one level there (free-hand 21, in
    // Alhambra: the tip of the corner of 102 degrees at point 20, 12.8 px
    // from its crossing on link 20-22, beyond the crossed band's 12, whose
    // halves turn by 10 degrees, left the near end of its mitre 0.4 px
    // inside that band). Such a tip goes to the middle of its chord, and its
    // level change is then placed along the chord clear of the crossed
    // bands (PlacerLaPointe). True where both ends of trait r's mitre lie
    // outside the bands of the strands it crosses at its two crossings, each
    // half drawn on to its tip; a strand that leaves the crossing within 30
    // degrees of the half's line lies on it about the crossing whatever the
    // tip, and is passed over, as PointeDesRayons passes it over. (A tip on
    // its chord is placed along it clear of those bands.)
    bool FinsClaires(int r) const {
        const Moities moities = LesMoities(r);
        const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5), q = Pt(r, 9);
        if (!(Distance(p0, p1) > 1e-9) || SurLaCorde(r)) return true;
        const std::array<Point2D, 2> fins = contours_etoiles::FinsALaPointe(p0, q, p1, w_);
        for (int bout = 0; bout < 2; ++bout) {
            const Point2D s = bout == 0 ? p0 : p1, loin = bout == 0 ? p1 : p0;
            const double ls = Distance(s, q);
            if (!(ls > 1e-9)) continue;
            // (As for the corners, a crossing further from the far half than
            // w (1 + sqrt 5) / 2 leaves its band clear of the mitre.)
            if (contours_etoiles::DistanceAuSegment(s, q, loin) >= w_ * (1 + std::sqrt(5.0)) / 2) continue;
            const Brin brin = bout == 0 ? AutreBrin(r, true, moities.lienA, s, moities.place.a)
                                        : AutreBrin(r, false, moities.lienB, s, moities.place.b);
            const Point2D d{(q.x - s.x) / ls, (q.y - s.y) / ls};
            for (size_t a = 0; a < brin.n; ++a) {
                const Point2D v = brin.departs[a];
                if (std::fabs(d.x * v.y - d.y * v.x) < std::sin(Pi / 6)) continue;
                // The half from its crossing to its tip, drawn back past the
                // crossing as far as its band reaches there.
                const std::array<Point2D, 4> demi = Demi(*brin.demis[a]);
                const Point2D derriere{s.x - brin.portee * v.x, s.y - brin.portee * v.y};
                for (Point2D e : fins) {
                    if (contours_etoiles::DistanceAuSegment(e, derriere, s) < w_ / 2) return false;
                    for (size_t k = 1; k < demi.size(); ++k)
                        if (contours_etoiles::DistanceAuSegment(e, demi[k - 1], demi[k]) < w_ / 2) return false;
                }
            }
        }
        return true;
    }

    // No place on the chord is clear: a narrow corner's chord that leaves a
    // crossing some twenty degrees off the strand it crosses there lies on
    // that strand's band for longer than the trait itself (the two strands
    // cross so flat that their bands overlap over three band widths), or
    // one whose bands crossed at its two ends take up more of it than it
    // has. The tip then leaves the chord towards the corner point, each half turned
    // away from the strand it crosses and towards its own corner, as the
    // rays are: the strands cross steeper. It goes to the place nearest the
    // chord, then nearest the chord's middle, where the ends of the band's
    // edges at the tip lie clear of the strands crossed at both ends, the
    // tip within the corner (between the chord and the corner point, on the
    // corner's side of both links); with no such place the tip stays where
    // it is.
    std::optional<Point2D> HorsDeLaCorde(int r, const Autres& autresA, const Autres& autresB, double marge) const {
        const Point2D p0 = Pt(r, 1), p1 = Pt(r, 5);
        const int coin = static_cast<int>(table_(r, Trait::kPointCoin));
        if (coin < 1 || coin > graphe_.ListCount()) return std::nullopt;
        const Point2D pi{graphe_.X(coin - 1), graphe_.Y(coin - 1)};
        const double l = Distance(p0, p1);
        const Point2D u{(p1.x - p0.x) / l, (p1.y - p0.y) / l};
        Point2D nrm{-u.y, u.x};
        double hauteur = (pi.x - p0.x) * nrm.x + (pi.y - p0.y) * nrm.y;
        if (hauteur < 0) nrm = {-nrm.x, -nrm.y}, hauteur = -hauteur;
        if (!(hauteur > w_ / 2)) return std::nullopt;
        // On the side of the line a -> b where `cote` lies (the line's terms
        // taken once: the two lines from the crossing points to the corner).
        struct Cote {
            Point2D a;
            double dx, dy, sc;
            bool dedans(Point2D z) const {
                const double sz = dx * (z.y - a.y) - dy * (z.x - a.x);
                return sc > 0 ? sz > 0 : sz < 0;
            }
        };
        auto cote = [](Point2D a, Point2D b, Point2D c) {
            const double dx = b.x - a.x, dy = b.y - a.y;
            return Cote{a, dx, dy, dx * (c.y - a.y) - dy * (c.x - a.x)};
        };
        const Cote coteA = cote(p0, pi, p1), coteB = cote(p1, pi, p0);
        // The legs of the halves crossed; the one that last came too near
        // is tried first (the places tried lie close together).
        std::array<std::pair<Point2D, Point2D>, 2 * 4 * 4> jambes;
        size_t nombre = 0, proche = 0;
        for (const Autres* autres : {&autresA, &autresB})
            for (size_t a = 0; a < autres->n; ++a)
                for (size_t k = 1; k < autres->points[a]; ++k)
                    jambes[nombre++] = {autres->demis[a][k - 1], autres->demis[a][k]};
        // On the second look (reprise_) the traits about it have their
        // places, and a tip raised then is held to more: a higher tip turns
        // the trait sharper at its crossings, towards the far halves of the
        // traits that start there, and the band would fold onto theirs
        // (free-hand 3 at bands 36, Voronoï trait 766, raised, lay on trait
        // 769 past its tip). A place is taken only where neither half comes
        // nearer such a far half, beyond the line where that trait's band
        // passes to it (the mitre at its tip), than the trait did where it
        // lay, or than the width the wide corners keep (kChemins); nor
        // nearer its half at the crossing, for the half that does not start
        // there. (The places the first look raises tips to are kept as they
        // were drawn: held to this they run into more traits than they
        // clear.)
        struct Suite {
            std::array<Point2D, 4> pres, loin;  // from the crossing to the tip, from the tip to the far crossing
        };
        std::array<std::array<Suite, 3>, 2> suites;
        std::array<size_t, 2> nombreSuites{};
        if (reprise_)
            for (int bout = 0; bout < 2; ++bout) {
                const int j = static_cast<int>(table_(r, Trait::kPointArrivee));
                const int k = static_cast<int>(table_(r, Trait::kPointDepart));
                const uint64_t lien = bout == 0 ? Lien(j, coin) : Lien(coin, k);
                const Point2D s = bout == 0 ? p0 : p1;
                const auto [debut, fin] =
                    std::equal_range(bouts_.begin(), bouts_.end(), Bout{lien, 0, false, Placement::Aucun},
                                     [](const Bout& a, const Bout& b) { return a.lien < b.lien; });
                for (auto it = debut; it != fin && nombreSuites[static_cast<size_t>(bout)] < 3; ++it) {
                    const Bout& b = *it;
                    if (b.ligne == r || Distance(Demi(b)[0], s) > 1e-6 * std::max(w_, 1.0)) continue;
                    std::array<Point2D, 4> loin = Demi(Bout{b.lien, b.ligne, !b.demiA, b.place});
                    std::reverse(loin.begin(), loin.end());
                    suites[static_cast<size_t>(bout)][nombreSuites[static_cast<size_t>(bout)]++] = {Demi(b), loin};
                }
            }
        auto ecartAuxSuites = [&](Point2D q) {
            // The distance from the part of a -> b on side `cote` of the
            // line through m square to n, to the polyline.
            auto aLaLigne = [](Point2D a, Point2D b, Point2D m, Point2D n, double cote,
                               const std::array<Point2D, 4>& ligne) {
                const double sa = cote * ((a.x - m.x) * n.x + (a.y - m.y) * n.y);
                const double sb = cote * ((b.x - m.x) * n.x + (b.y - m.y) * n.y);
                if (sa <= 0 && sb <= 0) return 1e300;
                if (sa < 0 || sb < 0) {
                    const double t = sa / (sa - sb);
                    (sa < 0 ? a : b) = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                }
                double e = 1e300;
                for (size_t m = 1; m < 4; ++m) e = std::min(e, DistanceEntreSegments(a, b, ligne[m - 1], ligne[m]));
                return e;
            };
            auto arrivee = [](const std::array<Point2D, 4>& d) {
                for (size_t k = 3; k-- > 0;) {
                    const double l = Distance(d[k], d[3]);
                    if (l > 1e-9) return Point2D{(d[3].x - d[k].x) / l, (d[3].y - d[k].y) / l};
                }
                return Point2D{0, 0};
            };
            std::array<double, 2> e{1e300, 1e300};
            for (size_t bout = 0; bout < 2; ++bout) {
                const Point2D s = bout == 0 ? p0 : p1, autre = bout == 0 ? p1 : p0;
                for (size_t m = 0; m < nombreSuites[bout]; ++m) {
                    const Suite& suite = suites[bout][m];
                    // The line where its band passes from the half here to
                    // the far one (the mitre at its tip).
                    std::array<Point2D, 4> versLaPointe = suite.loin;
                    std::reverse(versLaPointe.begin(), versLaPointe.end());
                    const Point2D d = arrivee(suite.pres), f = arrivee(versLaPointe);
                    Point2D n{d.x - f.x, d.y - f.y};
                    if (std::hypot(n.x, n.y) < 1e-6) n = d;
                    const Point2D pointe = suite.pres[3];
                    e[bout] = std::min({e[bout], aLaLigne(s, q, pointe, n, 1, suite.loin),
                                        aLaLigne(q, autre, pointe, n, -1, suite.pres),
                                        aLaLigne(q, autre, pointe, n, 1, suite.loin)});
                }
            }
            return e;
        };
        const std::array<double, 2> ecartsAvant = reprise_ ? ecartAuxSuites(Pt(r, 9)) : std::array<double, 2>{};
        auto loinDesSuites = [&](Point2D q) {
            if (!reprise_) return true;
            const std::array<double, 2> e = ecartAuxSuites(q);
            for (size_t bout = 0; bout < 2; ++bout)
                if (e[bout] < std::min(ecartsAvant[bout], kChemins * w_)) return false;
            return true;
        };
        // (A leg whose box lies further than the margin from an end, by far
        // more than rounding, is not nearer: the distance is not worked out.)
        std::array<std::array<double, 4>, 2 * 4 * 4> boites;
        const double arrondi = 1e-6 * std::max(w_, 1.0);
        for (size_t k = 0; k < nombre; ++k) {
            const auto& [a, b] = jambes[k];
            boites[k] = {std::min(a.x, b.x) - marge - arrondi, std::max(a.x, b.x) + marge + arrondi,
                         std::min(a.y, b.y) - marge - arrondi, std::max(a.y, b.y) + marge + arrondi};
        }
        auto clair = [&](Point2D e) {
            auto pres = [&](size_t k) {
                const std::array<double, 4>& boite = boites[k];
                if (e.x < boite[0] || e.x > boite[1] || e.y < boite[2] || e.y > boite[3]) return false;
                return contours_etoiles::DistanceAuSegment(e, jambes[k].first, jambes[k].second) < marge;
            };
            if (nombre > 0 && pres(proche)) return false;
            for (size_t k = 0; k < nombre; ++k)
                if (k != proche && pres(k)) {
                    proche = k;
                    return false;
                }
            return true;
        };
        // Up the corner no higher than the chord is long, in at most 64 steps.
        // At each height the places along the chord are tried nearest its
        // middle first (the lower step first where two are as near): the
        // first that is clear is the one taken. Where none of those is, the
        // places between them are tried, four times as close in both ways
        // (up to 256 steps up): in a thin triangle whose crossing points
        // leave a circle under half a band round, the place clear of both
        // strands crossed can be narrower than the steps (on free-hand 130,
        // the chord of the corner of 23 degrees at point 21 found its edges'
        // ends at best 0.523 w from the strands crossed, short of the margin,
        // and stayed on its chord, its band on the band of the wide corner's
        // trait at point 9, which crosses link 9-21 at some 23 degrees).
        const double haut = std::min(hauteur, l);
        auto chercher = [&](auto parPas, double monte) -> std::optional<Point2D> {
            constexpr int pas = decltype(parPas)::value;
            std::array<std::pair<double, int>, pas - pas / 4 + 1> ordre;
            for (int k = pas / 8; k <= pas - pas / 8; ++k)
                ordre[static_cast<size_t>(k - pas / 8)] = {std::fabs(l * k / pas - l / 2), k};
            std::sort(ordre.begin(), ordre.end());
            for (double h = monte; h < haut; h += monte)
                for (const auto& [ecart, k] : ordre) {
                    const double s = l * k / pas;
                    const Point2D q{p0.x + s * u.x + h * nrm.x, p0.y + s * u.y + h * nrm.y};
                    if (!coteA.dedans(q) || !coteB.dedans(q)) continue;
                    const contours_etoiles::FinsDeLaPointe fins(p0, q, p1, w_);
                    if (clair(fins.Fin(0)) && clair(fins.Fin(1)) && loinDesSuites(q) &&
                        (!coins_ || CoinsClairs(r, autresA, autresB, q)))
                        return q;
                }
            return std::nullopt;
        };
        if (const std::optional<Point2D> q = chercher(std::integral_constant<int, 32>{}, std::max(w_ / 8, haut / 64)))
            return q;
        return chercher(std::integral_constant<int, 128>{}, std::max(w_ / 32, haut / 256));
    }

    // A place off the chord as HorsDeLaCorde finds it, clear as well of the
    // corners of the strands bending at the crossings (CoinsClairs).
    std::optional<Point2D> HorsDeLaCordeEtDesCoins(int r, const Autres& autresA, const Autres& autresB) {
        coins_ = true;
        const std::optional<Point2D> q = HorsDeLaCorde(r, autresA, autresB, kMarge * w_);
        coins_ = false;
        return q;
    }

    // The tips (row, place) weighed off their chords go there; where the
    // outlines change the levels is taken again after. Their rows.
    std::vector<int> Sortir(const std::vector<std::pair<int, Point2D>>& sorties) {
        std::vector<int> lignes;
        for (const auto& [r, q] : sorties) Pointe(r, q), lignes.push_back(r);
        if (!sorties.empty()) partages_.reset();
        return lignes;
    }

    const DocumentModel& doc_;
    DoubleArray2D& table_;
    const GraphTable& graphe_;
    double w_;
    contours_etoiles::Methode contours_;
    // Where the outlines change the straight traits' level, by row, taken
    // once, when first needed: the places the crossed bands alone leave.
    // (The outlines keep a level change past the outer corner of a strand
    // that bends at the trait's crossing where they find a place there, if
    // only deeper in the crossed bands; the chords weigh those corners
    // themselves, and a place short of one moves the tip off the chord,
    // which then crosses the bend steeper. Told of the place held past the
    // corner instead, on free-hand 3 at bands 36, Voronoï trait 61 kept its
    // chord, and its band ended inside the band it crosses at its other
    // end.)
    std::optional<std::vector<std::optional<double>>> partages_;
    std::vector<Bout> bouts_;  // by link
    bool range_ = false;       // bouts_ and croises_ filled
    // By row and half (2 r + 1 for half A): its link and the stretch of
    // bouts_ that holds it, and the other strand's halves at its crossing,
    // as indices into bouts_ (AutreBrin).
    struct DemisCroises {
        uint64_t lien = 0;
        uint32_t debut = 0, fin = 0;
        std::array<uint32_t, 4> indices{};
        uint8_t n = 0;
        bool trouves = false;
    };
    mutable std::vector<DemisCroises> croises_;
    std::vector<int> laissees_;  // the rows whose tip stays for the outline to place their level change
    std::vector<int> glissees_;  // the rows whose tip slid along the chord, on the first look
    bool reprise_ = false;       // those rows weighed again
    std::vector<int> horsDeLaCorde_;  // the rows whose tip left the chord, to weigh against the corners again
    bool coins_ = false;              // a tip placed clear of the corners of the strands it crosses
};

// The rays of a corner: its crossing points p0 and p1 and the ends of its
// two rays, leaving them off their links at the crossing angle, or less where
// the crossings of a thin triangle are lowered (RabattementsDesTriangles); a
// star tip (`petitAngle`, not along the chord: `corde`), where its rays meet
// (none when nearly parallel) and its tip pm.
struct Rayons {
    Point2D p0, p1, c1, c4;
    bool petitAngle = false, corde = false;
    double longueurPointe = 0;
    std::optional<Point2D> rencontre;
    Point2D pm;
};

// At a crossing angle steeper than 45 degrees the two rays that leave the
// crossings into a corner of about 90 degrees meet beyond the chord between
// its crossing points, the tip standing out into the face. In a triangle of
// a grid square's diagonal (its crossing points 55 px and 78 px apart,
// leaving a circle 16.1 px round, at bands 30) the trait of the square
// corner stands 10 px beyond its chord at 60 degrees, while the two others
// run along theirs (their rays meet behind a crossing): its band lies on
// theirs, though a circle more than half a band round, as here, leaves
// three bands along the chords clear of each other (as at 45 degrees, where
// the rays meet on the chord). The same triangles as the classic lines
// lower (median_detail::TournerLesTriangles: crossed at the crossing point,
// their crossing points leaving a circle narrower than three quarters of a
// band, and here wider than half of one), where the outer corner of the band
// at a tip standing beyond its chord comes within half a band of another
// trait of the triangle, have both strands at their crossings cross less
// steeply, by quarters of the way down to 45 degrees, the least that keeps
// every such corner clear (48.75 degrees in diag); else they keep the
// crossing angle. A link of two such triangles takes the more lowered of the
// two. `rayons(q, tA, tB)` gives the rays of corner row q at angles tA and
// tB off its arriving and leaving links.
median_detail::ToursDesCroisements RabattementsDesTriangles(
    const DocumentModel& doc, const std::function<Rayons(int q, double tA, double tB)>& rayons) {
    median_detail::ToursDesCroisements rabattements;
    const double w = doc.LargeurBande, rabattable = doc.AngleCroisement - Pi / 4;
    if (!(w > 0) || !(rabattable > 0)) return rabattements;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const int n = coins.Count();
    auto cle = [](int a, int b) {
        return static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b);
    };
    // The corner row by its arriving and corner points.
    std::unordered_map<uint64_t, int> coinDe;
    coinDe.reserve(static_cast<size_t>(n));
    for (int q = 1; q <= n; ++q) coinDe.emplace(cle(coins.Row(q).arriving, coins.Row(q).corner), q);
    auto suivant = [&](int a, int b, int c) {
        const auto it = coinDe.find(cle(a, b));
        return it != coinDe.end() && coins.Row(it->second).leaving == c ? it->second : 0;
    };
    auto auPoint = [&](int a, int b) { return median_detail::CroiseAuPoint(doc, CodePlie(g.LinkCode(a, b))); };
    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        if (j == k || i > j || i > k || !(coin.angle < 180) || g.LinkCode(j, k) == '0') continue;
        // The triangle's corners, round its face: at i, k and j.
        const std::array<int, 3> siens{q, suivant(i, k, j), suivant(k, j, i)};
        if (!siens[1] || !siens[2] || !auPoint(j, i) || !auPoint(i, k) || !auPoint(k, j)) continue;
        const double rayon = median_detail::RayonDuTriangle(doc, q) / 2, place = rayon - w / 2;
        if (!(rayon < median_detail::kCercleDesCroisementsSerre * w) || !(place > 0)) continue;
        // Whether, with the crossings lowered by `part` of the way, the band
        // of every tip standing beyond its chord keeps its outer corner there
        // out of the bands of the triangle's two other traits.
        auto clair = [&](double part) {
            const double t = doc.AngleCroisement - part * rabattable;
            std::array<Rayons, 3> r;
            for (size_t c = 0; c < 3; ++c) r[c] = rayons(siens[c], t, t);
            for (size_t c = 0; c < 3; ++c) {
                const Rayons& ry = r[c];
                if (!ry.petitAngle || ry.corde) continue;
                const Point2D m = Milieu(ry.p0, ry.p1);
                const double l = Distance(ry.p0, ry.p1), haut = Distance(ry.pm, m);
                if (!(l > 0) || contours_etoiles::Confondus(ry.pm, m)) continue;
                const int p = coins.Row(siens[c]).corner;
                const Point2D pc{g.X(p - 1), g.Y(p - 1)};
                auto cote = [&](Point2D z) {
                    return (ry.p1.x - ry.p0.x) * (z.y - ry.p0.y) - (ry.p1.y - ry.p0.y) * (z.x - ry.p0.x);
                };
                if (!(cote(ry.pm) * cote(pc) < 0)) continue;
                // The outer corner of the band at the tip, on the line from
                // the chord's middle through the tip: half a band beyond
                // it over the sine of the half angle between the halves.
                const double sinus = std::sin(std::atan2(l / 2, haut));
                if (!(sinus > 0)) return false;
                const double e = w / 2 / sinus / haut;
                const Point2D x{ry.pm.x + (ry.pm.x - m.x) * e, ry.pm.y + (ry.pm.y - m.y) * e};
                for (size_t o = 0; o < 3; ++o) {
                    if (o == c) continue;
                    const Rayons& ro = r[o];
                    // (A chord, or a corner past the limit, taken along
                    // its chord.)
                    const Point2D pm = ro.petitAngle && !ro.corde ? ro.pm : Milieu(ro.p0, ro.p1);
                    if (std::min(contours_etoiles::DistanceAuSegment(x, ro.p0, pm),
                                 contours_etoiles::DistanceAuSegment(x, pm, ro.p1)) < w / 2)
                        return false;
                }
            }
            return true;
        };
        if (clair(0)) continue;
        for (double part : {0.25, 0.5, 0.75, 1.0})
            if (clair(part)) {
                for (const auto& [x, y] : {std::pair{j, i}, std::pair{i, k}, std::pair{k, j}})
                    rabattements.Rabattre(x, y, std::max(rabattements.Rabattement(x, y), part * rabattable));
                break;
            }
    }
    return rabattements;
}

void CalculTraitsEtoiles(DocumentModel& doc, Methode methode) {
    // No row of an earlier run is kept: every corner is computed anew.
    NettoyageBandelettes(doc);
    doc.ListePolygonesEntrelacs.clear();
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int n = coins.Count();
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };
    const bool hankin = methode == Methode::Hankin;
    // Each document waves with its own switch.
    const bool ondulation = hankin && doc.ListeParametresCourbeBooleanWindow[5];
    const double limiteVoronoi = std::fabs(doc.AngleLimiteVoronoi);
    // By row: a star tip (straight halves), and the corner point of its star
    // cell when it has one.
    std::vector<char> petits(static_cast<size_t>(n) + 1, 0), pointes(static_cast<size_t>(n) + 1, 0);
    std::vector<double> hauteurs(static_cast<size_t>(n) + 1, 1.0);
    std::vector<char> auDela(static_cast<size_t>(n) + 1, 0);
    std::vector<std::optional<Point2D>> cellules(static_cast<size_t>(n) + 1);
    std::vector<Point2D> coinsDesTraits(static_cast<size_t>(n) + 1);

    // The rays of corner row q (see Rayons), `tA` off link j-i and `tB` off
    // link i-k.
    auto rayons = [&](int q, double tA, double tB) {
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const Point2D pj = point(j), pi = point(i), pk = point(k);
        Rayons ry;
        ry.p0 = PointDeCroisement(doc, CodePlie(graphe.LinkCode(j, i)), pj, pi, true);
        ry.p1 = PointDeCroisement(doc, CodePlie(graphe.LinkCode(i, k)), pk, pi, false);
        const double hA = Distance(pj, pi) / 2, hB = Distance(pi, pk) / 2;
        ry.longueurPointe = (hA + hB) / 4 * doc.CoeffLongueurPointeCoin;
        const double a = coin.angle * Pi / 180;
        ry.petitAngle = (hankin ? a > 0 : true) && a <= doc.AngleLimiteCoin;
        double rA = 0, rB = 0;
        if (ry.petitAngle) {
            // Two links of no length leave no room for the rays.
            const double somme = hA + hB;
            if (somme > 0) {
                const double d = Distance(Milieu(pj, pi), Milieu(pi, pk));
                rA = d * hA / somme * 0.9 * doc.CoeffCotesPetitAngle;
                rB = d * hB / somme * 0.9 * doc.CoeffCotesPetitAngle;
            }
        } else {
            rA = hA * doc.CoeffCotesGrandAngle;
            rB = hB * doc.CoeffCotesGrandAngle;
        }
        // Narrow corners of the Voronoi method follow the chord j -> k.
        ry.corde = !hankin && std::fabs(a) <= limiteVoronoi;
        if (ry.corde) {
            const double c = AngleTrigonometrique(pj.x, pj.y, pk.x, pk.y);
            ry.c1 = PointADistance(ry.p0, Distance(ry.p0, ry.p1) / 4, c);
            ry.c4 = PointADistance(ry.p1, Distance(ry.c1, ry.p1) / 4, c + Pi);
        } else {
            ry.c1 = PointADistance(ry.p0, rA, AngleTrigonometrique(pj.x, pj.y, pi.x, pi.y) + tA);
            ry.c4 = PointADistance(ry.p1, rB, AngleTrigonometrique(pi.x, pi.y, pk.x, pk.y) + Pi - tB);
        }
        if (!ry.petitAngle || ry.corde) return ry;
        Point2D c1 = ry.c1, c4 = ry.c4;
        if (ondulation) {
            c1 = ModuleDessin::RotationXY(ry.p0.x, ry.p0.y, c1.x, c1.y, doc.AngleOndulation);
            c4 = ModuleDessin::RotationXY(ry.p1.x, ry.p1.y, c4.x, c4.y, doc.AngleOndulation);
        }
        const double croisement = (tA + tB) / 2;
        ry.rencontre = PointeDesRayons(ry.p0, c1, ry.p1, c4, doc.LargeurBande, croisement);
        // Rays within one degree of parallel the same way, or along the
        // chord: the tip is the arriving ray's end.
        ry.pm = ry.rencontre ? PointeBornee(ry.p0, ry.p1, *ry.rencontre, coin.angle, croisement, doc.LargeurBande,
                                            ry.longueurPointe)
                             : c1;
        return ry;
    };
    const median_detail::ToursDesCroisements rabattements = RabattementsDesTriangles(doc, rayons);

    // One trait row a corner row, the same number (the table has none yet),
    // the corners computed side by side; the document keeps the tip and
    // tangent lengths of the last.
    table.RedimRows(n);
    double derniereLongueurPointe = doc.LongueurPointe, derniereLongueurTangente = doc.LongueurTangenteCoin;
    fw::ParallelForRanges(n, kParTache, 0, [&](int, int premier, int dernier) {
        double longueurPointe = 0, longueurTangente = 0;
        for (int q = premier + 1; q <= dernier; ++q) {
            const Corner& coin = coins.Row(q);
            const int j = coin.arriving, i = coin.corner, k = coin.leaving;
            const char codeA = CodePlie(graphe.LinkCode(j, i));
            const char codeB = CodePlie(graphe.LinkCode(i, k));
            const int r = q;
            RemplissageLigneArrayStringBandelette(doc, r, q, codeA, codeB);
            const Point2D pj = point(j), pi = point(i);
            coinsDesTraits[static_cast<size_t>(r)] = pi;

            // (The lowering kept in the turn columns, as the classic lines keep
            // it: the rays leave that much less steeply.)
            table(r, Trait::kTourArrivee) = rabattements.AlArrivee(j, i);
            table(r, Trait::kTourDepart) = rabattements.AuDepart(i, k);
            const Rayons ry = rayons(q, doc.AngleCroisement + table(r, Trait::kTourArrivee),
                                     doc.AngleCroisement - table(r, Trait::kTourDepart));
            const Point2D p0 = ry.p0, p1 = ry.p1;
            Ecrire(table, r, 1, p0);
            Ecrire(table, r, 5, p1);

            const double hA = Distance(pj, pi) / 2;
            longueurPointe = ry.longueurPointe;
            table(r, Trait::kAngle) = coin.angle;
            const double a = table(r, Trait::kAngle) * Pi / 180;
            double bissectrice = AngleTrigonometrique(pi.x, pi.y, pj.x, pj.y) - a / 2;
            if (bissectrice < 0) bissectrice = bissectrice + DeuxPi;
            longueurTangente = hA * 0.3 * doc.CoeffPointes;

            const bool petitAngle = ry.petitAngle;
            petits[static_cast<size_t>(r)] = petitAngle;
            const bool corde = ry.corde;
            pointes[static_cast<size_t>(r)] = petitAngle && !corde;
            Point2D c1 = ry.c1, c4 = ry.c4;
            Ecrire(table, r, 3, c1);
            Ecrire(table, r, 7, c4);

            if (!petitAngle) {
                const Point2D pm = PointADistance(pi, longueurPointe, bissectrice);
                const double g = AngleTrigonometrique(pi.x, pi.y, pm.x, pm.y);
                Point2D c2 = PointADistance(pm, longueurTangente, g + doc.AngleTangenteCoin);
                Point2D c3 = PointADistance(pm, longueurTangente, g - doc.AngleTangenteCoin);
                // In a corner only a little wider than the limit the rays reach
                // past the tip's tangent: each stops on it.
                ArreterSurLaTangente(p0, c1, pm, c2, doc.LargeurBande);
                ArreterSurLaTangente(p1, c4, pm, c3, doc.LargeurBande);
                Ecrire(table, r, 3, c1);
                Ecrire(table, r, 7, c4);
                Ecrire(table, r, 9, pm);
                Ecrire(table, r, 11, c2);
                Ecrire(table, r, 13, c3);
            } else {
                Point2D pm;
                bool cellule = true;
                if (corde) {
                    pm = Milieu(p0, p1);
                } else {
                    pm = ry.pm;
                    if (const std::optional<Point2D>& x = ry.rencontre) {
                        const double haut = Distance(*x, Milieu(p0, p1));
                        if (haut > 0)
                            hauteurs[static_cast<size_t>(r)] = std::max(Distance(pm, Milieu(p0, p1)) / haut, 1e-9);
                    } else {
                        cellule = !hankin;
                    }
                }
                // Rays that meet behind a crossing, or just short of one, leave
                // a chord.
                if (contours_etoiles::Confondus(pm, Milieu(p0, p1))) pointes[static_cast<size_t>(r)] = 0;
                // A tip on the far side of its chord from the corner point.
                {
                    auto cote = [&](Point2D z) { return (p1.x - p0.x) * (z.y - p0.y) - (p1.y - p0.y) * (z.x - p0.x); };
                    auDela[static_cast<size_t>(r)] = cote(pm) * cote(pi) < 0;
                }
                if (cellule) cellules[static_cast<size_t>(r)] = pi;
                Ecrire(table, r, 1, p0);
                Ecrire(table, r, 3, {(3 * p0.x + pm.x) / 4, (3 * p0.y + pm.y) / 4});
                Ecrire(table, r, 9, pm);
                Ecrire(table, r, 11, {(p0.x + 3 * pm.x) / 4, (p0.y + 3 * pm.y) / 4});
                Ecrire(table, r, 13, {(p1.x + 3 * pm.x) / 4, (p1.y + 3 * pm.y) / 4});
                Ecrire(table, r, 7, {(3 * p1.x + pm.x) / 4, (3 * p1.y + pm.y) / 4});
                Ecrire(table, r, 5, p1);
            }
        }
        // (Only the part that ends with the last corner writes these.)
        if (dernier == n) {
            derniereLongueurPointe = longueurPointe;
            derniereLongueurTangente = longueurTangente;
        }
    });
    doc.LongueurPointe = derniereLongueurPointe;
    doc.LongueurTangenteCoin = derniereLongueurTangente;
    doc.BackgroundTask();

    const contours_etoiles::Methode contours = hankin ? contours_etoiles::Methode::Hankin : contours_etoiles::Methode::Voronoi;
    NiveauxDesCordes niveaux(doc, table, contours);
    niveaux.PointesAuxCoins(pointes, auDela);
    Degagement degagement(table, petits, pointes, hauteurs, auDela, coinsDesTraits, doc.LargeurBande);
    degagement.Degager(false);
    niveaux.Placer();
    if (degagement.Degager(true)) NiveauxDesCordes(doc, table, contours).Placer();
    // (The cells written side by side, each task's rows into a text of its
    // own, the texts then joined in row order.)
    {
        const int lignes = table.Ubound1();
        std::vector<std::string> textes(static_cast<size_t>(fw::TaskCount(lignes, kParTache)));
        fw::ParallelForRanges(lignes, kParTache, 0, [&](int part, int de, int a) {
            for (int r = de + 1; r <= a; ++r)
                if (const std::optional<Point2D>& pi = cellules[static_cast<size_t>(r)])
                    AjouterCellule(textes[static_cast<size_t>(part)], {table(r, 1), table(r, 2)},
                                   {table(r, 9), table(r, 10)}, {table(r, 5), table(r, 6)}, *pi);
        });
        for (const std::string& t : textes) doc.ListePolygonesEntrelacs += t;
    }

    // When only the median lines are shown, the median method draws them,
    // with the straight drawer.
    median_detail::NumeroterEtEmettreAvec(doc, B_4_CalculTraitsContoursHankin2Array);
}

}  // namespace

void B_2_CalculTraitsMediansHankinArray(DocumentModel& doc) { CalculTraitsEtoiles(doc, Methode::Hankin); }

void B_2_CalculTraitsMedianVoronoiArray(DocumentModel& doc) { CalculTraitsEtoiles(doc, Methode::Voronoi); }

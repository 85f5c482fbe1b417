// What the median methods share: the crossing points, the control lengths and
// the halving of a trait (classic and encapsulation), where a halved trait is
// cut between its over and under halves (classic, encapsulation,
// interpolation), and the emission of the median pieces (all of them).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/PieceDrawers.h"
#include "framework/core/Hash.h"
#include "geometry/ModuleDessin.h"

class DocumentModel;

namespace median_detail {

using ModuleDessin::Point2D;

// Upper-case form of a link code (codes are compared ignoring letter case).
char Majuscule(char c);

// The point at distance l from q in direction a.
Point2D PointADistance(Point2D q, double l, double a);

// The kinds of link end, as the crossing points and control points see them.
enum class Genre { Croisement1, Croisement2, MurT, MurL, Inconnu };

// The crossing point of the arriving end (link from -> corner) or of the
// leaving end (link corner -> to) of a trait, for a link of the given kind.
Point2D PointDeCroisement(const DocumentModel& doc, Genre genre, bool arrivee, Point2D pj, Point2D pi);

// The corners of the next faces round a corner's point, across its arriving
// link (the corner from `a` to the arriving point) and across its leaving
// link (from the leaving point to `b`); an angle of 0 where there is none.
struct CoinsEnFace {
    Point2D a, b;
    double angleA = 0, angleB = 0;  // radians
};

// Those of corner row q of the corner table.
CoinsEnFace LesCoinsEnFace(const DocumentModel& doc, int q);

// One corner's working values.
struct Coin {
    Point2D pj, pi, pk;
    double d1 = 0, d2 = 0;  // half lengths of the arriving and leaving links
    double angle = 0;       // radians
    double aIn = 0, aOut = 0;
    double l1 = 0, l2 = 0;  // control lengths at P0 and at P1
    bool triangle = false;  // pj and pk are linked: the face is the triangle pj, pi, pk
    bool degreDeux = false; // pi has no link but those to pj and pk (pj and pk distinct)
    // LongueursPetitAngle: how far its line bends one way then the other
    // (0: one way only, 1: the full S-bend share).
    double enS = 0;
    // The turns of the crossings at P0 and at P1 (TourDuCroisement): a
    // crossing's control leaves that much further round (radians, counted
    // as AngleTrigonometrique counts).
    double tourA = 0, tourB = 0;
    CoinsEnFace enFace;
};

// The control lengths of a corner not wider than AngleLimiteCoin, into l1
// and l2: the distance between the middles of its two links, shared in
// proportion to the links' lengths, times 0.9 and CoeffCotesPetitAngle. (A
// corner whose line the crossing angle bends one way then the other, one end
// far off the chord, shares it by how far each end leaves the chord, and the
// end that leaves it most has its control lengthened, up to double; enS
// tells how far. Outside a triangle the lengthening goes only as far as
// keeps the line's middle a band and an outline off the line of the corner
// across the link it heads at (c.enFace). A corner whose line bends one way
// only, one end all but across the chord on the corner's side, shares it by
// how far each end leaves the chord too. In a thin triangle, c.triangle set
// and the circle inside its crossing points narrower than three quarters of
// a band, at a crossing angle steeper than 45 degrees, a line bending both
// ways takes the share the 45 degree crossing gives it, once its steeper end
// leaves the chord by 40 degrees at the angle set.)
void LongueursPetitAngle(const DocumentModel& doc, Coin& c);
// The same as the crossing angle `angleCroisement` (radians) would bend it.
void LongueursPetitAngle(const DocumentModel& doc, Coin& c, double angleCroisement);

// The control lengths of a corner by its angle, into l1 and l2: those of
// LongueursPetitAngle up to AngleLimiteCoin, beyond it (and for an angle of
// 0) the links' half lengths times CoeffCotesGrandAngle.
void LongueursDuCoin(const DocumentModel& doc, Coin& c);
void LongueursDuCoin(const DocumentModel& doc, Coin& c, double angleCroisement);

// Whether the median lines are drawn by the straight drawers, which draw each
// half's control polygon (the zellige outlines, or the Zellige curve).
bool DessinDroit(const DocumentModel& doc);

// A corner of the points pj, pi, pk and the angle (radians): the half
// lengths of its links and their directions; nothing else set.
Coin CoinDesPoints(Point2D pj, Point2D pi, Point2D pk, double angle);

// d1, d2, directions, whether the face is the triangle pj, pi, pk, the
// corners across its links, the turns of the crossings at P0 and P1 and
// control lengths; writes column 16 of trait row t.
Coin PreparerCoin(DocumentModel& doc, int t, double angleDegres, Point2D pj, Point2D pi, Point2D pk, bool triangle,
                  const CoinsEnFace& enFace, double tourA = 0, double tourB = 0);

// The kind of control point of a link end of code `code` (upper case) whose
// family gives `genre`. The pen nib ("plume") draws its band as the median
// moved across the nib, with no join: where the median kinks, its band folds
// over itself and the end the two pieces share shows with no outline. A
// crossing "1", "R" or "S" shifted by DeltaCroisement pairs the strands as a
// transverse wall does (the strand comes back round the same point), and the
// crossing's control would kink the strand at the point both traits share;
// for the pen nib it takes the wall's control, and the strand rings the point
// smoothly. (A crossing "2" shifted sideways runs on along the link as a
// longitudinal wall does; a smooth strand there would run along the link,
// over the ring of the next face, and it keeps the crossing's control.)
Genre GenreDeControle(const DocumentModel& doc, char code, Genre genre);

// The control point C1 (arrivee) or C4 of one end: kind, automatic angle and
// the three tangent angles of the corner and its two crossing neighbours (a
// crossing's control turned by the corner's turn of that crossing).
//
// In a thin triangle whose inscribed circle is narrower than a band, and
// `mince` of one at least, a trait leaving the crossing across from the
// obtuse corner keeps 7/10 of that control (not with the straight drawers
// or the pen nib; a `mince` of 0 never). There the traits of the two other
// corners cross at the crossing angle towards the obtuse corner's trait,
// which runs along its chord about a band from that crossing: with the
// whole control they reached on into the face before turning into their
// corners, and the three bands lay on each other's edges beside that
// crossing by a fraction of a pixel (the large free-hand graph at its own
// bands of 24, at its points 174, 195 and 318, whose obtuse corner's trait
// drawn straight along its chord still left two of them). Shortened, the
// strands still cross at the crossing angle and turn into their corners
// sooner. Thinner triangles are left as they are: at bands 36 on graphs
// drawn for 24, the traits so shortened turned tighter than their bands.
Point2D PointDeControle(const DocumentModel& doc, const Coin& c, Genre genre, bool arrivee, Point2D depart,
                        double t4, double tVoisin, double mince = 0);

// The pen nib's control at a crossing "2" shifted sideways (DeltaCroisementP),
// where the strand turns back: the trait from the link's other end leaves
// the same point as this one's mirror image across the link's normal. Where
// both leave on the same side of the nib's line through the point, the two
// bands end on the nib's segment there and the turn would show that end with
// no outline: the trait that leaves nearer the nib's line leaves along it
// instead (its control turned onto the line, as long as it was), the pen's
// hairline, whose edges run along the segment and outline the turn, as a
// crossing angle of 45 degrees draws it on a grid. A trait leaving more than
// 22.5 degrees off the line is not turned. `angleLien` is the link's
// direction; nothing changes for the other methods, with no shift, or where
// the two leave on either side of the line or as near to it.
void ControleSurLeNib(const DocumentModel& doc, Point2D depart, double angleLien, Point2D& controle);

// The least inscribed radius, in band widths, of the thin triangles whose
// traits PointDeControle shortens at the crossing across from the obtuse
// corner: for the classic median lines (bands 36 on free-hand graphs gave an
// outer edge too far from its median line in triangles of 0.80 to 0.84), and
// for the crossings Interpolation draws the classic way.
inline constexpr double kTriangleMinceClassique = 0.84, kTriangleMinceInterpolation = 0.8;

// The controls C1 and C4 of corner c's trait from its crossing points p0
// and p1, of the kinds genreA and genreB, where an end is a transverse
// wall's: the wall's control leaves square to its link, as long as the
// corner's control length (times CoeffTangenteT), and the wall point lies
// the document's wall spacing from the link's middle. Where that brings it
// within half a band of the corner point (bands 36 on a 90 step, with the
// spacing 1.5: the wall points half a band from the corner), the band's
// inner side has no room left before the corner point, and a control that
// reaches past where the two ends' tangents meet draws the line out beyond
// them and back (the line turns the other way at both ends, the band folds
// on its inner side and its edge runs across the wall into the next band).
// There the wall's control is drawn in towards the length that makes the
// turn a circle's arc between the two tangents (the band's inner side comes
// down to the corner point), fully where the wall point lies half a band
// from the corner point, not at all from three quarters of a band on.
void BornerLesControlesDeMur(const DocumentModel& doc, const Coin& c, Genre genreA, Genre genreB, Point2D p0,
                             Point2D& c1, Point2D& c4, Point2D p1);

// The crossing controls C1 and C4 of a trait from its crossing points p0 and
// p1, where an end's crossing point is a crossing "2" shifted sideways by
// DeltaCroisementP (decaleA, decaleB), and the corner has no tip. The
// controls are as long as the corner's sides give them, while the shift
// brings the two crossing points of a narrow corner towards each other,
// off both links into the corner, or moves one across the other's tangent:
// the cubic then crosses itself (a 43 degree corner of a free-hand knot at a
// shift of 0.3: its crossing points 13 px apart, its controls 10 px long,
// the line curled round the wrong way, its corner's point outside the curl)
// or bends one way between two bends the other (each of a degree and more:
// a dent of 48 degrees in the line round a 56 degree corner). Only such a
// cubic has its controls drawn in, both by one share:
//   - where the two tangents meet ahead of both ends and both controls
//     reach past that point, by the larger of the two shares that would
//     give each end the control of a circle's arc between the tangents
//     (4/3 tan(t/4) / tan(t/2) of its distance to where they meet, for a
//     turn t); where one control stops short of that point, it is left;
//   - where they meet behind an end (the line must make an S), until its
//     middle leg, from C1 to C4, runs on along the chord by a third of it,
//     as a straight cubic's does with its controls at its thirds.
// (Never lengthened. The straight drawers draw the polygon of the same
// controls, and the encapsulation method takes them for its narrow corners.
// The traits of tips are left as they are.)
void BornerLesControlesDecalesDeCote(const DocumentModel& doc, bool decaleA, bool decaleB, Point2D p0, Point2D& c1,
                                     Point2D& c4, Point2D p1);

// The crossing controls C1 and C4 of corner c's trait from its crossing
// points p0 and p1 (of the control kinds genreA and genreB), where the
// corner is wider than AngleLimiteCoin and an end's crossing point is a
// crossing "1" shifted towards the corner point by DeltaCroisement (decaleA,
// decaleB). The control is as long as half the link (times
// CoeffCotesGrandAngle) and the tip keeps its place, while the crossing
// point lies nearer the corner point by the shift: round the outer corner of
// a grid the half then runs out past the tip and turns back onto it within a
// few pixels, and the band's inner side folds beside the corner point (a
// notch at bands 30 on a 90 step with a shift of 0.3, its inner edge within
// 0.36 w of the median line at 36). The control is drawn in by the same
// share as its crossing point: as long as that lies from the corner point.
// (For the curved drawers: the straight drawers draw the control polygon,
// which rings the corner point as a square there, and the encapsulation
// method its own pointed frame.)
void RapprocherLesControlesDecales(const DocumentModel& doc, const Coin& c, bool decaleA, bool decaleB, Genre genreA,
                                   Genre genreB, Point2D p0, Point2D& c1, Point2D& c4, Point2D p1);

// The crossing controls C1 and C4 of corner c's trait from its crossing
// points p0 and p1, where the corner point has degree 2 (c.degreDeux) and the
// trait is a halved cubic. Its point then has two traits, one on either side,
// that both run from the crossing point of one link to that of the other:
// round a nearly flat point they make a lens about it, each trait's middle as
// far out as its controls' tilt takes it (17.2 px at a flat point between
// links of 90, controls at the crossing angle of 45 degrees). Both change
// level at their middles: where the two lines lie nearer each other there
// than a band and an outline, each level change lies inside the other band.
// Both controls are lengthened along their own directions, by one share,
// until the middle lies half a band and half an outline from the corner
// point, but no further than where the two tangents meet (beyond, the line
// loops). (Only between two crossing controls: a wall's strand turns back
// round the point and meets no trait there.)
void EcarterDuPointDeDegreDeux(const DocumentModel& doc, const Coin& c, Genre genreA, Genre genreB, Point2D p0,
                               Point2D& c1, Point2D& c4, Point2D p1);

// A crossing's control point `controle` of the corner c's trait leaving its
// crossing point `depart`, drawn back towards `depart` (same direction) so
// that it comes no nearer to the line joining the corner's two neighbours
// pj-pk than half the crossing point's own distance from it, when that line
// is the third side of a triangular face (c.triangle). In a face much
// narrower than it is long (a 15-degree face of a rosette), a control length
// taken from the link's length, set at the crossing angle off the link,
// reaches across the face, past the other side's crossing point: the trait
// then folds across the one that leaves that side's crossing towards it,
// and two strands that have just crossed cross again. Kept within its half,
// each stays on its side. (In a triangle of no narrow corner the control,
// tilted by the crossing angle, keeps well clear of that half: unchanged.)
// Where the crossing point's link runs into a corner narrower than 20
// degrees, or than the crossing angle less 25 degrees (the control then
// heads at the third side at 25 degrees or more), and lies nearer the third
// side than two band widths `largeur` (a 15-degree face of a rosette of 24
// near its spokes' middles; a 30-degree face of a rosette of 12 at the
// crossing angle of 60 degrees), the two
// traits leaving the third side's crossing and this one cannot lie side by
// side until the face widens: the control keeps more of its height (up to
// 9/10 of it, from 3/2 widths; less where it heads at the third side at
// under 25 degrees, none of that share from 10 degrees down: a rosette of 24
// at the crossing angle of 30 degrees), so the trait runs out along its own link,
// crossing the strand beside that link rather than lying on its neighbour
// across the face, and both reach the wide part of the face apart. At an
// obtuse corner (a thin triangle of a free-hand graph) the trait runs along
// the third side across from the crossing on it, where the two other traits
// cross each other at `angleCroisement`: the control keeps as much of its
// height as lets the trait's middle clear both their bands (up to 19/20, or
// 9/10 for the straight drawers, `droit`).
Point2D ControleDansSaMoitie(const Coin& c, Point2D depart, Point2D controle, double largeur,
                             double angleCroisement, bool droit);

// The tangent angles T4, T5, T6 of corner row q (0 for a missing neighbour).
void AnglesTangents(const DocumentModel& doc, int q, double& t4, double& t5, double& t6);

// The tip of a corner wider than AngleLimiteCoin: Pm at `longueurPointe` from
// the corner point along the bisector, C2 and C3 at `longueurTangente` from Pm
// on either side of its direction (columns 9 to 14 of trait row t).
void PointeClassique(DocumentModel& doc, int t, const Coin& c, double longueurPointe, double longueurTangente);
// That tip of trait row t where both its halves run along longitudinal walls
// (genreA and genreB): they reach the corner along lines the walls' offset
// (LargeurBande / 2 x CoeffLargeurBandeL) off the links, on the corner's
// side, which meet beyond the point. Pm comes in along its direction to that
// offset from the corner point, and each tangent reaches no farther than
// where it meets its half's line: the median line turns round the point as
// the two lines do. (Free-hand knots at walls, corners of 207 to 314
// degrees: tips 1.6 to 2.5 times the offset out, their tangents 18 to 31 px
// long, and the median line bent away from the point off each wall before it
// turned round it, in one by 17 degrees, out to 1.55 times the offset from
// the link.) Not at a dead end: both halves run along its one link, their
// lines parallel on either side of it, and the tip beyond the end lies
// between them.
void PointeEntreDeuxMurs(DocumentModel& doc, int t, const Coin& c, Genre genreA, Genre genreB);
// The two halves of the cubic P0, C1, C4, P1 cut at its parameter's middle
// (C1 and C4 turned by the waving angle first when the document's waving
// switch is on): `premiere` from P0, `seconde` from the middle to P1.
void Moities(const DocumentModel& doc, Point2D p0, Point2D c1, Point2D c4, Point2D p1,
             ModuleExportIllustrator::Cubic& premiere, ModuleExportIllustrator::Cubic& seconde);
// The share of the tip in the median line of a corner of `angle` radians
// wider than AngleLimiteCoin. A tip (the classic method's, or the point of
// the dual frame the encapsulation method passes through) is made for
// corners a quarter turn and more away from flat, which the strand swings
// round (three quarters of a turn and more) or runs into (a quarter turn and
// less); at a nearly flat corner its controls reach beyond its middle point
// and the median line folds back on itself there (a notch in the band, or a
// lens-shaped loop). So the share is 1 from a quarter turn away from flat on
// and falls to 0 at a flat corner, the rest of the line being the halved
// cubic the corner would take if it were not wider than the limit.
double PartDeLaPointe(double angle);
// Trait row r holds the tip of corner c from its crossing points p0 and p1:
// its middle point, C2, C3 and the first controls C1 and C4 (of the kinds
// genreA and genreB, with the tangent angles t4, t5, t6) are moved towards
// those of the halved cubic the corner would take if it were not wider than
// the limit, by the share of the halved cubic.
void FondreLaPointe(DocumentModel& doc, int r, const Coin& c, Genre genreA, Genre genreB, Point2D p0, Point2D p1,
                    double t4, double t5, double t6);
// The cubic P0, C1, C4, P1 of trait row t, C1 and C4 turned by the waving
// angle when the document's waving switch is on.
ModuleExportIllustrator::Cubic CubiqueOndulee(const DocumentModel& doc, int t);
// Cuts that cubic of trait row t into half A (from P0) and half B (from P1),
// at its parameter's middle or at the parameter `coupe`.
void Halver(DocumentModel& doc, int t, double coupe = 0.5);

// The square of the distance from p to the segment ab. (Inline: the searches
// for the cut and for traits running into each other call it for every leg
// they look at.)
inline double Distance2PointSegment(Point2D p, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    const double u = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    const double ex = p.x - (a.x + u * dx), ey = p.y - (a.y + u * dy);
    return ex * ex + ey * ey;
}
// The least square whose root is `loin` or more: the square root, rounded as
// it is, never falls as its argument grows, so that std::sqrt(d2) < loin
// exactly where d2 < SeuilDesCarres(loin), for every d2 (a `loin` of 0 or
// less, or not a number: no d2), and a search compares squares without a
// root per leg.
double SeuilDesCarres(double loin);

// ---- Where a halved trait changes level

// Rows of a run kept for the next one, in places of a store that outlives
// the runs: a row that takes over one of the last run's rows as it was
// takes its place, nothing copied (a large drawing's rows are megabytes, and
// an edit changes a few of them); every other row has a place of its own,
// one that no row of the last run holds.
template <class T>
class RangsGardes {
public:
    // A run of n rows begins: the rows of the run before are the last run's
    // (see Ancienne; with `garder` only, else there are none), and each row
    // is in its own place, as it was left.
    void Commencer(size_t n, bool garder = true) {
        anciennes_.swap(places_);
        if (!garder) anciennes_.clear();
        if (magasin_.size() < anciennes_.size() + n) magasin_.resize(anciennes_.size() + n);
        tenues_.assign(magasin_.size(), 0);
        for (uint32_t p : anciennes_) tenues_[p] = 1;
        propres_.clear();
        for (uint32_t p = 0; p < magasin_.size() && propres_.size() < n; ++p)
            if (!tenues_[p]) propres_.push_back(p);
        places_ = propres_;
        prises_.assign(anciennes_.size(), 0);
    }
    size_t size() const { return places_.size(); }
    T& operator[](size_t r) { return magasin_[places_[r]]; }
    const T& operator[](size_t r) const { return magasin_[places_[r]]; }
    // Row a of the last run, as that run left it (while no row that took it
    // over has changed it).
    const T& Ancienne(size_t a) const { return magasin_[anciennes_[a]]; }
    // Row r takes over row a of the last run where no other row has: true.
    // (Rows are taken over side by side, each row by one thread.)
    bool Reprendre(size_t r, size_t a) {
        if (std::atomic_ref<uint8_t>(prises_[a]).exchange(1, std::memory_order_relaxed)) return false;
        places_[r] = anciennes_[a];
        return true;
    }
    // Row r goes back to its own place, to be made anew: the last run's row
    // it took over stays as it was for the rows that take it over later.
    void APart(size_t r) { places_[r] = propres_[r]; }

private:
    std::vector<T> magasin_;
    // By row, its place: this run's, the last run's, and each row's own.
    std::vector<uint32_t> places_, anciennes_, propres_;
    std::vector<uint8_t> tenues_;  // by place: held by a row of the last run
    std::vector<uint8_t> prises_;  // by row of the last run: taken over
};

// Finds the rows of the last run by their keys, for the rows of a run taken
// in order (side by side, each thread along rows of its own): an edit adds
// or takes away a few rows and shifts the others by as many, so the row
// found for the row before, one on, and the rows near it are looked at first.
// The keys of all the last run's rows are put into an index only when a key
// is found nowhere near, by the first thread that needs it (the others go
// on meanwhile): in an edit, for the few traits it changed.
class RangsParCle {
public:
    static constexpr uint32_t kAucun = 0xFFFFFFFFu;
    // The last run's keys, by row (held by the caller while the run looks).
    void Commencer(const std::vector<uint64_t>& anciennes) {
        anciennes_ = &anciennes;
        pret_.store(false, std::memory_order_relaxed);
    }
    // A row of the last run with key `cle` (kAucun: none). `suite` is the
    // thread's own: where the row before was found, one on (kAucun at
    // first); `essai`, where to look first when it is unknown.
    uint32_t Trouver(uint64_t cle, uint32_t& suite, uint32_t essai) const {
        const std::vector<uint64_t>& a = *anciennes_;
        const int64_t n = static_cast<int64_t>(a.size());
        const int64_t autour = suite != kAucun ? suite : essai;
        for (int64_t d = 0; d <= kPres; ++d)
            for (int64_t k : {autour + d, autour - d}) {
                if (k >= 0 && k < n && a[static_cast<size_t>(k)] == cle) {
                    suite = static_cast<uint32_t>(k + 1);
                    return static_cast<uint32_t>(k);
                }
                if (d == 0) break;
            }
        const fw::TableParCle::Case* c = Index().Trouver(cle);
        if (!c || c->valeur == kAucun) return kAucun;
        suite = c->valeur + 1;
        return c->valeur;
    }

private:
    static constexpr int64_t kPres = 8;
    const fw::TableParCle& Index() const {
        if (!pret_.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> verrou(verrou_);
            if (!pret_.load(std::memory_order_relaxed)) {
                const std::vector<uint64_t>& a = *anciennes_;
                index_.Vider(a.size(), kAucun);
                for (size_t r = 0; r < a.size(); ++r) {
                    fw::TableParCle::Case& c = index_.Poser(a[r]);
                    if (c.valeur == kAucun) c.valeur = static_cast<uint32_t>(r);
                }
                pret_.store(true, std::memory_order_release);
            }
        }
        return index_;
    }
    const std::vector<uint64_t>* anciennes_ = nullptr;
    mutable std::mutex verrou_;
    mutable std::atomic<bool> pret_{false};
    mutable fw::TableParCle index_;
};

// The points of a trait's median line from one of its crossing points,
// taken once for the traits that cross it there: first the point a band
// width back from the crossing point along the line's tangent there (its
// band as it reaches the crossing), then the crossing point, kPointsDeMoitie
// points on to the middle (its middle point through a tip, or the middle of
// the parameter of its cubic) and kPointsDeMoitie more on to its other end.
// (Its band reaches as far as its line, whichever level each part of it
// takes: a band that crosses the trait and then runs on beside it keeps
// overlapping it past its own middle.)
constexpr int kPointsDeMoitie = 4;
using LigneDepuisUnBout = std::array<Point2D, 2 * kPointsDeMoitie + 2>;

// A trait's median line before its halving: for a trait that is halved the
// cubic P0, C1, C4, P1 as waving leaves it; and its line from P0 and from P1.
struct LigneDuTrait {
    bool pointe = false;
    ModuleExportIllustrator::Cubic entiere;
    // (Its halves at the middle of the parameter, the usual cut; for a trait
    // drawn through its tip, the two halves of its tip.)
    ModuleExportIllustrator::Cubic premiere, seconde;
    LigneDepuisUnBout depuisP0, depuisP1;
    // For the straight drawers, the same lines as they draw them: the
    // control polygons of the halves at the middle (see LigneDepuis).
    LigneDepuisUnBout polygoneP0, polygoneP1;
    // What its cut made of it (see LignesDesTraits::RecouperPresDesReprises,
    // which sets it; kept with the line for the next run): the parameter
    // where it halved it (of its cubic, or of its reshape), and whether it
    // reshaped it (see LignesDesTraits::ReprendrePourLaCoupe), to what: the
    // cubic it is drawn as, halved at its cut.
    struct Faite {
        double milieu = 0.5;
        bool repris = false;
        ModuleExportIllustrator::Cubic reprise;
    } faite;

    // Takes `autre` as it is; its polygons only with `polygones` (nothing
    // reads them but for the straight drawers, and they are a third of it).
    void Prendre(const LigneDuTrait& autre, bool polygones) {
        if (polygones) {
            *this = autre;
            return;
        }
        pointe = autre.pointe;
        entiere = autre.entiere;
        premiere = autre.premiere;
        seconde = autre.seconde;
        depuisP0 = autre.depuisP0;
        depuisP1 = autre.depuisP1;
        faite = autre.faite;
    }
};

// What the cut search reads of the document's settings, taken once a run.
struct ReglagesDeCoupe {
    bool plume = false;  // the pen nib: its band is the median line swept along the nib
    bool droit = false;  // straight drawers: the control polygons of the halves are drawn
    ModuleDessin::Point2D nib{0, 0};  // half the band along the nib's cross direction
    // The middle of a trait is looked at against the halves across its links
    // too. (Not in Interpolation, which draws the crossings of its thin faces
    // by its own rules from these cuts: there whole strands of a square grid
    // with dead ends or walls would be drawn anew. It looks so only at the
    // traits it halves again as the classic methods do, once those rules
    // are done with, and then at the middles of all its traits, see
    // LignesDesTraits::RecouperLesMilieux.)
    bool traverseesAuMilieu = true;
    // A cross-section whose end lies inside a band crossing the trait
    // reaches as deep as three fifths of its stretch inside that band (see
    // CoupeHorsDesCroisements): the straight drawers, and Interpolation.
    bool leLongDesBandes = false;
};

// The cubic c with its controls along their own directions at f1 and f4
// times their distance from its ends.
ModuleExportIllustrator::Cubic Allongee(const ModuleExportIllustrator::Cubic& c, double f1, double f4);

// The cubics Allongee(c, f1, f4), f1 and f4 within the ranges given: where
// their cross-sections lie.
struct CubiquesAllongees {
    ModuleExportIllustrator::Cubic c;
    double f1a, f1b, f4a, f4b;

    // The cubic at corner k of the ranges (bit 0: f1b, bit 1: f4b).
    ModuleExportIllustrator::Cubic Coin(int k) const;
    // A piece of the parameter, from u0 to u1, taken once for several points
    // of its cross-sections.
    struct Morceau {
        double u0 = 0, u1 = 0;
        Point2D point{0, 0}, tangente{0, 0};  // of the middle cubic at the middle of the piece
        double longueur = 0;                  // of the tangent
        double loinDuPoint = 0;               // the farthest the piece's controls lie from the point
        double cosinus = 2;                   // of the derivative's cone about the tangent (2: not yet measured)
    };
    Morceau Prendre(double u0, double u1) const;
    // A disc holding the point at `lambda` along the half cross-section (1
    // at its end at + the normal, -1 at the other) of every cubic of the
    // family for u over the piece: false where the derivative may turn a
    // quarter turn from that at the middle. (The controls of each piece of
    // a cubic, and those of its derivative, move with f1 and f4 as straight
    // lines do: every cubic's lie within the hull of those of the four
    // corners, the piece within the hull of its controls, and the
    // derivative's directions within the cone of its own.)
    bool Disque(Morceau& morceau, double demiLargeur, double lambda, Point2D& centre, double& rayon) const;
};

// The lines of the traits of one run of a median method before their
// halving, by trait row, and the row of each corner's trait; from them, where
// each halved trait is cut between its two halves.
//
// At each crossing point the other strand crosses the trait, made there of
// two traits: at P0 the second halves of the trait before round the same face
// and of the trait of the corner point across the link, at P1 the first
// halves of the trait after round the face and of the trait across that link.
// When the trait passes over at one end and under at the other, its cut
// between over and under must lie clear of those bands, or a piece of it
// drawn over lies on a band it passes under (or the reverse), the outlines of
// both showing across it. The cut is the parameter's middle unless the band's
// cross-section there (full width, along the nib for the pen nib, whose
// edges are the median line moved across the nib) comes within half the band
// and an outline width of the band of one of those traits, each trait's
// whole line taken, drawn on a band width back past the crossing point along
// its tangent (the band as it reaches the crossing; for the pen nib only
// where the crossing strand's other half is not there: the pen's pieces meet
// on the nib's segment through the crossing point, and past it the band is
// that half's own); then it goes, on steps
// of 1/64 and leaving each half a tenth of the parameter at least, where the
// deeper of the two ends reaches least, the nearest to the middle of equals
// (once clear of the bands of an end, the trait counts as clear of them
// further on), and from there, on steps of 1/1024 within a step either side,
// where that reach is least. The straight drawers draw the control polygons
// of the halves, which change with the cut: for them the cut goes only where
// the trait's polygon stays within half a band of that of the middle cut
// (further, the polygons of the traits round a narrow face swing into the
// bands of the next traits).
//
// The pen nib's cut is the nib's segment, which runs along the trait where
// the trait runs near the nib's direction, towards the band crossing it at
// one end or both: on a short trait no cut of it may be clear of both. Its
// two edges then end apart, each at the point nearest to the least-deep cut
// of the search steps (within a quarter of the parameter, or anywhere along
// the trait where that cut ends an edge further inside a crossing band's
// outlined edge than a twenty-fifth of a band, as deep as the other methods
// reshape a trait for) where its end lies clear of the bands of both ends,
// when both edges have one; the trait is halved halfway between the two, and
// its halves meet on the segment joining the two edge ends. (The pen's edges
// are its median line moved: for it the cut need only leave each half a step
// of the search.)
// Where a halved trait changes level: the parameter `milieu` of its cubic it
// is halved at, and those where its edges 1 and 2 end (the pen nib's edges
// may end apart, see LignesDesTraits).
struct CoupeDuTrait {
    double milieu = 0.5, bord1 = 0.5, bord2 = 0.5;
    // How far the cross-section at the cut reaches into the crossing bands
    // (the outlines' width counted): 0 or less where it is clear of them.
    double profondeur = 0;
};

// Whether a link of this code is crossed at the crossing point, the two
// strands passing there over and under each other (no crossing shift).
bool CroiseAuPoint(const DocumentModel& doc, char code);

// Whether corner row q's trait lies in a triangular face: its arriving and
// leaving points are linked.
bool DansUnTriangle(const DocumentModel& doc, int q);

// How far a cut may reach into the crossing bands (CoupeDuTrait::profondeur)
// before a trait of a triangular face is reshaped for it: the outlines'
// width and a twenty-fifth of a band.
double AssezPourLaCoupe(const DocumentModel& doc);

// The radius of the circle inside the triangle of corner row q's arriving,
// corner and leaving points.
double RayonDuTriangle(const DocumentModel& doc, int q);

// The thin triangles whose three bands crowd each other beside the
// crossings: the circle inside their crossing points (half the one inside
// their points) is narrower than this many band widths.
inline constexpr double kCercleDesCroisementsSerre = 0.75;

class LignesDesTraits {
public:
    // Room for trait rows 1 to `lignes` and for the corners and points of the
    // document's graph, no corner with a trait yet. (The room is kept from
    // one run to the next.)
    // (With `garder`, the lines recorded stay for the next run's Preparer:
    // see ReprendreLaLigne.)
    void Preparer(const DocumentModel& doc, int lignes, bool garder = false);
    // Corner row q's trait is trait row r.
    void Associer(int q, int r) { ligneDuCoin_[static_cast<size_t>(q)] = r; }
    // Records the line of trait row r as the table holds it: the halves of
    // its tip (columns 1, 3, 11, 9 and 5, 7, 13, 9) when `pointe`, else its
    // cubic (columns 1, 3, 7, 5, waved). Rows are recorded independently.
    void Enregistrer(const DocumentModel& doc, int r, bool pointe);
    // The parameter where the cubic of the halved trait row r, of corner row
    // q and link codes codeA and codeB (upper case), is cut.
    CoupeDuTrait Coupe(const DocumentModel& doc, int q, int r, char codeA, char codeB) const;
    // Halves trait row r there (a trait recorded through its tip is left as
    // it is). The row's P0, C1, C4 and P1 and the waving are as Enregistrer
    // found them: its recorded cubic is the one cut, but where no cut of it
    // is clear of the crossing bands (in the classic and encapsulation
    // methods) the cubic is first reshaped by ReprendrePourLaCoupe. A pen nib
    // trait whose edges end apart gets the three parameters in columns 23 to 25.
    // Returns whether the trait, in a face where it is reshaped
    // (AReprendreDansSaFace; in Interpolation, which reshapes only after its
    // own rules, any face), is left with no cut clear of the crossing bands
    // (not reshaped, or no shape did): the traits Reprendre reshapes.
    bool Halver(DocumentModel& doc, int q, int r, char codeA, char codeB);
    // Whether Halver leaves trait row r of corner row q a clear cut: its own
    // cut, or in a face where it is reshaped (AReprendreDansSaFace) the cut
    // of the shape it is reshaped to (with the lines round it as recorded;
    // in Interpolation, which halves without reshaping, the shape Reprendre
    // reshapes it to).
    bool CoupeClaireAuPartage(const DocumentModel& doc, int q, int r, char codeA, char codeB) const;
    // The trait rows whose lines the cut of corner row q's trait reads, as
    // Coupe takes them: before (round the face, across the link) and after
    // (round the face, across the link); 0 where there is none.
    std::array<int, 4> Voisins(const DocumentModel& doc, int q) const;
    // Whether corner row q's trait, with no clear cut, is reshaped in its
    // face: in a triangle, or in any face in the methods that reshape
    // (see DansUnTriangle).
    bool AReprendreDansSaFace(const DocumentModel& doc, int q) const;
    // Whether a trait round the same face as corner row q's, at either end,
    // goes round its point on the outside: its corner wider than a flat
    // angle (a dead end's loop; the outer trait of a point of two links).
    bool ContourneSonPointAuBout(const DocumentModel& doc, int q) const;
    // Coupe and Halver with those rows (Voisins of the trait's corner row).
    // With `sansReprise`, a trait that would be reshaped is left as it is
    // and Halver returns false: the caller halves it later, outside its own
    // threads (the reshaping tries its shapes side by side). `sansCoupeClaire`,
    // when given, is set as the first Halver returns.
    CoupeDuTrait Coupe(const DocumentModel& doc, int r, char codeA, char codeB, const std::array<int, 4>& voisins) const;
    bool Halver(DocumentModel& doc, int q, int r, char codeA, char codeB, const std::array<int, 4>& voisins,
                bool sansReprise = false, bool* sansCoupeClaire = nullptr);
    // A trait to halve: its corner row, its trait row and its link codes
    // (upper case).
    struct AHalver {
        int q, r;
        char codeA, codeB;
    };
    // Halver for each of `traits`, side by side; those to reshape (in the
    // classic and encapsulation methods) after the others, one by one, their
    // shapes tried side by side. Where `sansCoupeClaire` is given, by trait
    // row, what Halver returns.
    void HalverTous(DocumentModel& doc, const std::vector<AHalver>& traits,
                    std::vector<char>* sansCoupeClaire = nullptr);
    // Once every trait is halved: the cut of a trait is placed against the
    // lines of the traits crossing it as they were recorded, but a trait
    // reshaped for its own cut is drawn as reshaped, and its band may then
    // run over the level change of a trait whose cut read its line
    // (free-hand 3 at bands 36: trait 1819, reshaped, over the end of trait
    // 1821's level change, placed clear of the line 1819 had been). A halved
    // trait that a reshaped trait crosses, whose cut ends an edge all but as
    // deep as a trait is reshaped for (within a hundredth of a band) inside
    // the bands crossing it as drawn and not inside them as recorded, is cut
    // again as its cut was placed (its own line as drawn), against those
    // bands as drawn, where that cut ends its edges clear of that depth; it
    // is not reshaped again.
    void RecouperPresDesReprises(DocumentModel& doc);
    // For a method that does not reshape as it halves (Interpolation, which
    // first draws the crossings of its thin faces by its own rules): trait
    // row r, halved and left with no clear cut (as Halver says), is halved
    // again as Halver would in a method that reshapes (a pen nib's trait is
    // left as it is).
    void Reprendre(DocumentModel& doc, int q, int r, char codeA, char codeB);
    // For a method that halves without looking at the halves across the
    // links at the middle (see ReglagesDeCoupe::traverseesAuMilieu), once
    // its own rules are done with: each of `traits` cut at its middle and
    // not reshaped is cut again as the classic methods cut it, its middle
    // taken only where the ends of its cross-section there also keep out of
    // the bands of those halves; it is not reshaped (a pen nib's trait, or
    // one drawn through its tip, is left as it is). Side by side.
    void RecouperLesMilieux(DocumentModel& doc, const std::vector<AHalver>& traits);
    // Whether the cut at a trait's middle is also measured against the
    // halves across its links (ReglagesDeCoupe::traverseesAuMilieu, which
    // Preparer sets by the method).
    void MesurerLesTraverseesAuMilieu(bool oui) { reglages_.traverseesAuMilieu = oui; }
    // Whether a cross-section along the edge of a band reaches as deep as
    // its stretch inside it tells (ReglagesDeCoupe::leLongDesBandes, which
    // Preparer sets by the method).
    void MesurerLeLongDesBandes(bool oui) { reglages_.leLongDesBandes = oui; }
    bool MesureLeLongDesBandes() const { return reglages_.leLongDesBandes; }
    // The corner row at point p arriving from `depuis` (or, with depuis 0,
    // leaving to `vers`); 0 where there is none.
    int CoinDe(const DocumentModel& doc, int p, int depuis, int vers) const;
    // The trait row of corner row q (0: none).
    int LigneDuCoin(int q) const { return ligneDuCoin_[static_cast<size_t>(q)]; }
    // The recorded line of trait row r, read or set as it is.
    const LigneDuTrait& Ligne(int r) const { return lignes_[static_cast<size_t>(r)]; }
    LigneDuTrait& Ligne(int r) { return lignes_[static_cast<size_t>(r)]; }
    // Trait row r takes the line the last run recorded in its row
    // `ancienne` (run before this one's Preparer, of the same document and
    // settings; see RangsGardes): as it is, or a copy of it, its polygons
    // only with `polygones`, when another row has taken it over already.
    void ReprendreLaLigne(int r, uint32_t ancienne, bool polygones) {
        if (!lignes_.Reprendre(static_cast<size_t>(r), ancienne))
            lignes_[static_cast<size_t>(r)].Prendre(lignes_.Ancienne(ancienne), polygones);
    }
    // Trait row r is to be recorded anew: its line goes back to room of its
    // own, the line it took over staying for the rows that take it later.
    void LigneAPart(int r) { lignes_.APart(static_cast<size_t>(r)); }

private:
    // The row of the trait of the corner at point p arriving from `depuis`
    // (or, with depuis 0, leaving to `vers`); 0 without a trait.
    int RangDuCoin(const DocumentModel& doc, int p, int depuis, int vers) const;
    // The lines of the rows `voisins` (as Voisins gives them) the cut reads,
    // before and after the trait; null where there is none.
    struct Autour {
        std::array<const LigneDuTrait*, 2> avant, apres;
    };
    Autour LignesAutour(const std::array<int, 4>& voisins) const;
    // Where cubic c is cut, against the lines of the rows `voisins` (as
    // Voisins gives them). Where `seuil` is more than 0, only a cut reaching
    // that deep or less into the crossing bands counts: a deeper one may be
    // given as infinitely deep.
    CoupeDuTrait CoupeDe(const DocumentModel& doc, const ModuleExportIllustrator::Cubic& c, char codeA, char codeB,
                         const std::array<int, 4>& voisins, double seuil = 0, bool polygones = false) const;
    // The same against the lines `autour`; with `auBrin`, each crossing
    // band drawn on past the crossing point only as far as the strand's
    // outline reaches past the other half's there, where both halves are
    // there (not at all where the strand runs on in line).
    CoupeDuTrait CoupeDe(const DocumentModel& doc, const ModuleExportIllustrator::Cubic& c, char codeA, char codeB,
                         const Autour& autour, double seuil = 0, bool polygones = false, bool auBrin = false) const;
    // A trait of a thin face lies so near the trait across the face that
    // no cross-section of its band is clear of the bands crossing it at both
    // ends (free-hand graphs at wide bands: 3 to 5 px into them). Its two
    // controls are then lengthened or shortened along their own directions
    // (each by 2^(n/10), n from -10 to 10), which moves its middle across the
    // face without changing how it crosses the links. Of the pairs whose cut
    // reaches no deeper than `assez` into the crossing bands, as long as the
    // line bends no tighter than half a band (or than it did), the nearest
    // to the trait as it was is taken (the least |n1| + |n2|, then the least
    // deep). Returns whether there is one, and then sets c and coupe. (A
    // pair that only lessens the depth is not taken: moved that far, the
    // trait runs towards the traits of the faces beside it.) What a search
    // found is kept and taken again for a trait whose cubic,
    // codes, settings and lines round it are bit for bit the same. With
    // `polygones` (the straight drawers, see Couper) the bands crossing it
    // are measured as drawn: the control polygons of those halves (`autour`
    // as LignesDessinees gives them). With
    // `serrer`, a shape bending a little tighter than the trait may be taken
    // where none bending less does (see ChercherLaReprise).
    // With `fines`, the bands crossing it are measured on their curves, on
    // finer steps (see CoupeDe's `auBrin`).
    bool ReprendrePourLaCoupe(const DocumentModel& doc, const Autour& autour, char codeA, char codeB,
                              double assez, bool polygones, bool serrer, ModuleExportIllustrator::Cubic& c,
                              CoupeDuTrait& coupe, bool fines = false) const;
    // The search itself (ReprendrePourLaCoupe takes back what an earlier
    // search from the same trait and lines found).
    bool ChercherLaReprise(const DocumentModel& doc, const Autour& autour, char codeA, char codeB,
                           double assez, bool polygones, bool serrer, ModuleExportIllustrator::Cubic& c,
                           CoupeDuTrait& coupe, bool fines = false) const;
    // The lines the cut of corner row q's trait reads, as the straight
    // drawers draw them: the polygons of each trait's halves at its own cut
    // (a trait not halved at its middle, its lines copied into `coupees`
    // with those polygons). False where the cut of one of those traits is
    // not clear: that one is reshaped, its polygon not yet known.
    bool LignesDessinees(const DocumentModel& doc, int q, std::array<LigneDuTrait, 4>& coupees, Autour& autour) const;
    // Halver, reshaping where `reprendre` says so.
    bool Couper(DocumentModel& doc, int q, int r, char codeA, char codeB, const std::array<int, 4>& voisins,
                bool reprendre, bool sansReprise, bool* sansCoupeClaire);
    // Writes trait row r halved at its cut: its recorded cubic, or the
    // reshaped one `reprise`.
    void EcrireLaCoupe(DocumentModel& doc, int r, const CoupeDuTrait& coupe,
                       const ModuleExportIllustrator::Cubic* reprise) const;

    // By trait row (kept from run to run: see ReprendreLaLigne).
    RangsGardes<LigneDuTrait> lignes_;
    // By trait row, what its cut made of it this run, set as it is cut and
    // put into its line (LigneDuTrait::faite) once every trait is: the cuts
    // of other traits read and copy the lines while one is cut, side by
    // side. (`ecrites_`: whether it has been set since; only those are read,
    // the others are room.)
    std::vector<LigneDuTrait::Faite> coupesFaites_;
    std::vector<uint8_t> ecrites_;
    std::vector<int> ligneDuCoin_, premierCoin_;
    // The three points of each corner row, as the corner table holds them.
    struct Sommets {
        int coin, arrivee, depart;
    };
    std::vector<Sommets> sommets_;
    ReglagesDeCoupe reglages_;
    bool reprendre_ = false;  // a trait with no clear cut is reshaped (see ReprendrePourLaCoupe)
    // A trait beside the loop round a point is cut against that loop's curve
    // (the curve drawers: see Couper).
    bool surLesCourbesDesBoucles_ = false;
};

// ---- The crossings of thin triangles

// The turns of a run's crossings, by link (radians, counted as
// AngleTrigonometrique counts): the four crossing controls at a turned
// crossing (those of the traits of both its points, on both sides of its
// link) leave that much further round, so that its two strands still cross
// at the crossing angle and run on through it smoothly. A link not turned
// has none (0); the turn is the same from either end.
class ToursDesCroisements {
public:
    double De(int x, int y) const;
    // (A turn of 0 takes the link's turn away.)
    void Poser(int x, int y, double tour);
    // How much less steeply than the crossing angle both strands cross link
    // x-y (see TournerLesTriangles), the same from either end: the four
    // crossing controls there lean that much further towards the link, so
    // that the strands still run on through the crossing smoothly. 0 takes
    // it away.
    double Rabattement(int x, int y) const;
    void Rabattre(int x, int y, double angle);
    // What the trait arriving at the crossing of link j-i (from j), or the
    // one leaving at that of link i-k, leaves further round than the
    // crossing angle: the turn, less or plus the lowering.
    double AlArrivee(int j, int i) const { return De(j, i) - Rabattement(j, i); }
    double AuDepart(int i, int k) const { return De(i, k) + Rabattement(i, k); }
    // The key of the link x-y, the same from either end.
    static uint64_t Cle(int x, int y);

private:
    std::unordered_map<uint64_t, double> tours_, rabattements_;
};

// On the side xy of a triangle xyz the trait of x leaves the crossing at the
// crossing angle off the link, while its chord (to the crossing on xz) makes
// the triangle's angle at y with the link, and the trait of y likewise makes
// the angle at x with it. Where those angles differ much, one trait swings
// far out of its chord into its corner and the other runs across its own
// chord into the triangle, towards the third trait. In a thin triangle (the
// free-hand graphs at bands 24 to 36) the three bands then lie on each other
// beside the crossings, and traits are left whose level change no cut keeps
// clear of the bands crossing them (3 to 5 px inside them), which no other
// lengths of their controls mend: the band crossing one end runs along the
// trait's chord.
//
// The triangles whose crossing points leave a circle narrower than three
// quarters of a band, of crossings at the crossing point, where a trait has
// no cut reaching less than the outlines' width and a twenty-fifth of a band
// into the crossing bands (as LignesDesTraits::Coupe measures it, every trait
// recorded: the traits the reshaping takes), have their crossings turned
// towards the turn that sets the triangle's two traits at each equally far
// out of their chords (from the link's normal to the bisector of the two
// chords), at most 20 degrees (further, the traits leaving it towards the
// wide corners turn tighter than their bands), the mean of the two where
// the triangle across the link is one of them too. Such triangles that share
// sides turn together, by half of those turns, else the whole of them: the
// least that leaves every trait at their crossings (those of the faces
// across with them) and every trait whose cut reads one of those with such a
// cut, no trait turned with them bending tighter than half a band about its
// middle (the middle half of its cubic's parameter: there the inner edges of
// its halves would cross before its middle point and be cut, in a small
// triangulation at bands 14); else they keep their crossings (a grid of
// diagonals too crowded for its bands is left as it is). Not where a trait
// at their crossings turns round its point by three quarters of a turn or
// more: the inner side of a loop round a border point folds where its ends
// turn. `recalculer(q)` computes the trait of corner row q again with the
// turns `tours` and records its line. Only at the document's crossing angle
// (the automatic crossing angle follows its own rule) and not for the pen
// nib (whose band is the median swept along the nib).
//
// With `rabattre`, at a crossing angle steeper than 45 degrees, the thin
// triangles that still have a trait with no clear cut then (loops round
// their points too) have their crossings lowered instead, by the least
// quarter of the way down to 45 degrees that gives every trait there a
// clear cut (ToursDesCroisements::Rabattement); where none does with no
// trait bending tighter, the least that leaves every trait there a clear cut
// as Halver cuts it, reshaped or not. (The star methods, whose
// straight traits have no cut, lower the same triangles' crossings by their
// own measure: the tips' bands clear of the other traits.)
void TournerLesTriangles(const DocumentModel& doc, const LignesDesTraits& lignes, ToursDesCroisements& tours,
                         const std::function<void(int q)>& recalculer, bool rabattre = false);

// ---- Traits that keep clear of each other

// The traits of a face meet only at the crossing points of its links. A tip
// (the trait of a corner wider than AngleLimiteCoin, a dead end's loop)
// reaches out from its corner point into its face; in a face merged from
// several (a link taken out) the tips on either side of the gap, or a dead
// end's tip and the trait that turns round the next point, face each other.
// In a thin face of a free-hand graph the trait of its wide corner bulges
// across to the crossing on the far link. Their bands run into each other
// with no crossing there: both outlines show across both bands. Each trait
// whose line comes within `degagement` band widths (by default a band width
// less a twelfth, which the edges' own construction may take) of the line
// of a trait with no link in common, or the mitre of whose band at one of its
// turns comes within half a band, less a twelfth, of that line, is drawn
// smaller about its crossing points (its middle point drawn in towards the
// middle of the two, its controls shortened along their own directions, so
// that it leaves both crossings as before), a tenth at a time, down to half
// its size (the loop of a corner wider than flat no further than brings its
// middle point in to its corner point; with `pointesTenues`, the pointed
// tip of a loop round its point, a dead end's or a corner's wider than flat,
// no further than half a band beyond that point, past which the loop is
// drawn thinner about its held tip, a corner's loop below half size where
// it takes that to bring its tip there), as long as the
// part of it that runs into the other lies more than a quarter band from its
// crossing points (drawn smaller, it moves away from the other; where it
// runs into it at a crossing point, which keeps its place, it cannot give
// way). With `pointesTenues`, a trait drawn smaller whose band comes over
// the level change at the middle of a trait crossing it at one of its
// crossings (or whose own level change comes into that trait's band) is
// drawn larger again until it does not. A trait that
// does not clear so, and those drawn smaller with it, keep their first
// drawing. The lines are taken as drawn: the control polygons with `droit`
// (the straight drawers), else the cubics. Found through a grid of cells a
// band width wide: the work grows with the number of traits. Returns
// whether some trait was drawn smaller.
bool DegagerLesTraits(DocumentModel& doc, bool droit, bool pointesTenues = false, double degagement = 11.0 / 12);

// Whether a band of width w along the polyline a (na points) runs into one
// along the polyline b: two of their legs nearer than the width, less a
// twelfth, or the mitre of one band at a turn of its line within half the
// width, less a twelfth, of a leg of the other (the clearance
// DegagerLesTraits asks of two traits).
bool LesBandesSeGenent(const Point2D* a, size_t na, const Point2D* b, size_t nb, double w);

// The traced lines the median methods keep from one run to the next (on
// each thread, see DegagerLesTraits) are let go: the next run on every thread
// traces them all. (For measuring a run that computes everything.)
void OublierLesTraitsGardes();
// Changes each time the kept lines are let go: what a median method keeps
// from one run to the next serves while it is the same.
uint64_t GenerationGardee();

// Strand numbering when needed, then the median pieces of every trait row
// when neither outlines nor fills are displayed; with `droitPermis` the median
// method "Zellige" picks the straight drawer.
void NumeroterEtEmettre(DocumentModel& doc, bool droitPermis);

// The same with the drawer `dessiner` for every piece.
void NumeroterEtEmettreAvec(DocumentModel& doc, void (*dessiner)(DocumentModel&, const MorceauMedian&));

}  // namespace median_detail

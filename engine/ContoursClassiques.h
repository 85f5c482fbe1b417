// The classic outline construction, shared by the interlace types "celtique",
// "arrondi", "zellige" and "Interpolation" (declared with the other curve-stage
// routines in engine/CurveRoutines.h as `B_4_CalculTraitsContoursArray`).
//
// Every trait of the trait table runs from its first crossing point P0 (on the
// link j-i) round the corner point i to its second crossing point P1 (on the
// link i-k) and is made of two cubic halves that meet at its middle point Pm:
// half A = P0, C1, C2, Pm and half B = P1, C4, C3, Pm. Each half is cut into
// 2^NbDivisions sub-pieces (NbDivisions bounded to 0..8); sub-piece c of half A
// and sub-piece c of half B are "piece A" and "piece B" of sub-piece c. Every
// sub-piece is outlined once per gradient band, band 0 of the full width
// `LargeurBande` first, each further band narrower by one N-th
// (N = `NombreBandesDegrade`).
//
// A band has four cubic edges: edge 1 on the left of the strand's direction of
// travel (P0, then Pm, then P1) as seen on the screen, edge 2 on its right, for
// piece A and for piece B. Every edge runs from the link side of its sub-piece
// to its middle side. On sub-piece 1 the edge starts are shaped by the code of
// the crossed link; on later sub-pieces each edge starts where it ended on the
// previous one. Edge ends lie at half the band's width beside the median line,
// on the last sub-piece of a corner trait on a line tilted by
// `AngleTangenteCoin`; the control points are then slid onto guide lines
// parallel to the median's control polygon.
//
// Directions are radians, anticlockwise as seen on the screen (y grows
// downwards): direction a is the screen vector (cos a, -sin a).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "document/Tables.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Color.h"
#include "framework/core/Hash.h"
#include "geometry/ModuleDessin.h"

class DocumentModel;

namespace contours_classiques {

using ModuleDessin::Point2D;
using ModuleExportIllustrator::Cubic;

// One band edge: start (link side), two control points, end (middle side).
struct Bord {
    Point2D debut, controle1, controle2, fin;
};

// The four edges of one band of one sub-piece.
struct BordsBande {
    Bord bord1A, bord2A, bord1B, bord2B;
};

// An edge, or a cubic, into elements premier .. premier + 7 of a piece record.
template <size_t N>
void PoserBord(std::array<double, N>& m, int premier, const Bord& b) {
    m[premier] = b.debut.x;
    m[premier + 1] = b.debut.y;
    m[premier + 2] = b.controle1.x;
    m[premier + 3] = b.controle1.y;
    m[premier + 4] = b.controle2.x;
    m[premier + 5] = b.controle2.y;
    m[premier + 6] = b.fin.x;
    m[premier + 7] = b.fin.y;
}
template <size_t N>
void PoserCubique(std::array<double, N>& m, int premier, const Cubic& c) {
    PoserBord(m, premier, Bord{c.p0, c.p1, c.p2, c.p3});
}

// An outline piece record: the four edges of one band, its fill colour and
// the two link codes (as character codes).
inline void PoserMorceauContour(MorceauContour& m, const BordsBande& b, fw::Color remplissage, double codeAmont,
                                double codeAval) {
    PoserBord(m, 1, b.bord1A);
    PoserBord(m, 9, b.bord2A);
    PoserBord(m, 17, b.bord1B);
    PoserBord(m, 25, b.bord2B);
    m[33] = remplissage.Red();
    m[34] = remplissage.Green();
    m[35] = remplissage.Blue();
    m[36] = codeAmont;
    m[37] = codeAval;
}
// A median piece record: halves A and B, the median colour and the two codes.
inline void PoserMorceauMedian(MorceauMedian& m, const Cubic& a, const Cubic& b, fw::Color couleur,
                               double codeAmont, double codeAval) {
    PoserCubique(m, 1, a);
    PoserCubique(m, 9, b);
    m[17] = couleur.Red();
    m[18] = couleur.Green();
    m[19] = couleur.Blue();
    m[20] = codeAmont;
    m[21] = codeAval;
}

// How the link ends of a trait are shaped: the crossing angle and whether the
// crossing shifts `DeltaCroisement` (codes "1", "R", "S") and
// `DeltaCroisementP` (code "2") are other than 0. With `selonLaMediane` the
// crossing angle is the median line's own at the end being shaped (the
// interpolation median lines cross each link at an angle of their own), and
// the walls' ends keep the band's width across that median line too.
struct ReglesExtremites {
    double angleCroisement = 0;
    bool decalage = false;
    bool decalageP = false;
    bool selonLaMediane = false;
};

// The first end of a trait is the start of half A (link j-i, direction phi the
// link's direction j -> i); the second end the start of half B (link i-k,
// direction i -> k).
enum class Extremite { Premiere, Seconde };

// The start of edge `bord` (1 or 2) of a band of width w at the crossing point
// s, by the link code (letter case ignored): a square end for the crossings
// without a shift, a point on the link line for the shifted crossings "1", "R",
// "S" and the walls "3", "T", "U", a point on the perpendicular to the link
// for the shifted crossing "2" and the walls "4", "V", "W". The first end knows
// "R" but not "S", the second end "S" but not "R". Edge 2 is the mirror image
// of edge 1 through s. A shifted crossing whose edge line would run within one
// degree of parallel to the line it must meet (crossing angle 0 or pi for
// "1", "R", "S"; pi/2 for "2") gets the square end. With `selonLaMediane` the
// walls' points are where the edge lines meet the link line ("3", "T", "U")
// or its perpendicular ("4", "V", "W"), as for the shifted crossings, and
// every such cut is square where it would put the edge's start further than
// w from s (the median line within 30 degrees of the cut's line).
// Returns false, with `debut` = s, for a code that has no row at that end.
bool DebutDeBordParCode(const ReglesExtremites& regles, char code, Extremite extremite, int bord, Point2D s,
                        double phi, double w, Point2D& debut);

// At a shifted crossing "2" the strand turns back: the two traits that meet
// there leave its point s on the same side of the link, each at the crossing
// angle, and their edges on the inside of the turn start on the link's
// perpendicular where their edge lines meet, ahead of both halves (w / (2
// cos) from s). Where the two halves curve away from each other (the loops
// round the points of a grid's border), their true offsets meet that line
// nearer s, the more so the steeper the crossing angle; an edge started out
// there stands off its half before it comes in (a fifth of the band at 60
// degrees). Given `debut`, the start of such an edge as DebutDeBordParCode
// sets it, the half it goes with (`propre`, from s to the middle point) and
// the other trait's half there (`autre`, likewise): the start on the same
// line halfway between where the two offsets, w/2 off their halves, meet
// it, when that lies nearer s, with the parameter of `propre` where its
// offset meets the line; none for an edge behind a half, halves that do
// not curve away, or offsets that meet the line past the parameter `uMax`
// of either half (the first sub-piece). Both traits find the same point.
struct DebutTournant {
    Point2D debut;
    double u = 0;
    // (At a meeting of the two offsets: that meeting, where the start may
    // have moved off it.)
    Point2D rencontre{};
    // (At a wall, past the middle points: the outer edges' start, where it
    // moves with that start.)
    std::optional<Point2D> dehors{};
    // (At a wall: the offsets met only past a middle point, whether or not
    // the outer start moves with it.)
    bool auDelaDuMilieu = false;
};
std::optional<DebutTournant> DebutAuTournant(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre,
                                             double w, double uMax);

// DebutAuTournant for edge e of the first sub-piece m of half `demi` (its
// start as DebutDeBordParCode set it, its end placed): the start moved there,
// the controls those of the rest of m from the point of m where its offset
// meets the cut, moved with the start and with the end. `partDuPremier`: the
// share of the half the first sub-piece takes. Where the two halves curve in
// towards each other instead (free-hand loops: their offsets meet the cut
// past the edge lines' point, or one turns along it and never reaches it,
// and that point lay up to 0.35 w from a median line at bands of 24), the
// edge is started as CouderLeDebut starts it at a shifted crossing "1":
// where the two offsets first cross, the outer edges' start turned about s
// onto the line from there through s where the end between them would leave
// both halves on one side. Not where that crossing comes nearer than w/2 to
// either half, past a tight bend; and an edge that its controls would then
// loop (a half hardly longer than the band is wide) has them drawn in. True
// where it moved the start.
bool TournerLeDebut(Bord& e, const Cubic& m, const Cubic& demi, const Cubic& autre, double w, double partDuPremier);

// Where TournerLeDebut leaves the start of an edge at a shifted crossing "2"
// and a half is about as short as the band is wide, the two inner offsets
// may first cross only past the middle point of a trait, on its other half:
// the inner edges kept the start where the straight edge lines meet, a stub
// into the band 0.33 to 0.35 w from the median line. Given each strand from
// s, its half (`propre`, `autre`) then the rest of its trait (`suite`,
// `suiteAutre`: the trait's other half from the middle point on), the point
// where those offsets first cross, with its parameter along `propre` then
// `suite` (0 to 2, past 1 on the suite), moved as DebutAuCoude moves it where
// the end from the outer edges' start to it would leave both halves on one
// side; for an edge behind both halves, the outer start so moved, with a
// negative parameter. None where they cross within both halves, past the
// middle of a trait's other half, or nearer than w/2 to either strand, nor
// where that end would pass s more than w/8 off (halves that come back side
// by side nearer than the band). Both traits find the same points.
std::optional<DebutTournant> DebutAuDelaDuMilieu(Point2D s, Point2D debut, const Cubic& propre, const Cubic& suite,
                                                 const Cubic& autre, const Cubic& suiteAutre, double w);

// At a shifted crossing "1", "R", "S" the strand turns on the link: the two
// halves that start at its point s leave it at the crossing angle on either
// side of the link, whose line is the turn's mitre, and their edges on the
// inside of the turn start where their edge lines, w/2 off the halves' first
// legs, meet on it (w / (2 sin) from s, ahead of both halves), the controls
// moved with that start. Where a half curves (a narrow corner, the loop round
// a dead end) its offset passes elsewhere: the half comes within a third of
// the band of that start, or the edge, carrying the start's shift along the
// half, cuts in to it on the turn (free-hand graphs at bands of 24). Given
// `debut`, the start of such an edge as DebutDeBordParCode sets it, the half
// it goes with (`propre`, from s to the middle point) and the other half
// that starts at s (`autre`, likewise): the point where the two offsets, w/2
// off their halves on the inside of the turn, meet first, with the parameter
// of `propre` there; none for an edge behind a half, offsets that do not
// meet before the parameter `uMax` of both halves (the first sub-piece), or
// a point that leaves both halves on one side of the line to it from the
// outer edges' start and of the line from it through s (halves that come
// back side by side nearer than the band, a strand that turns back). Where
// only the first leaves them on one side (the point off the link's line, that
// end passing s nearer than the halves part there), the end from the outer
// edges' start to that point moves square to itself onto s, each of its ends
// by the share that leaves them straying alike from the halves' lines (at s,
// and where the offsets meet; where the end passes s more than w/8 off, the
// point stays and the outer start turns about s onto the line from it
// through s, at its distance from s): the point so moved, and for an edge behind
// both halves, `debut` the mirror of the inner edges' start through s, the
// outer start so moved, with a negative parameter (none along the half).
// Both halves find the same points. With `selonLaMediane` (the interpolation
// median lines, which cross such a link square, both halves along one line)
// a half that leaves s square is taken to be on the inside where it bends to
// debut's side by the end of the first sub-piece, and the outer edges' start
// never moves: where it turns tighter than w/2 the two offsets, which leave
// the edges' common start, fold back and cross ahead of it (free-hand knots
// shifted 0.15 and 0.3: the inner edges met at that start in a notch 0.3 w
// from the median line). That crossing is taken only past a fold of one of
// them, both running on forward there, and no nearer than w/2 to either
// half; else the start stays.
std::optional<DebutTournant> DebutAuCoude(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre,
                                          double w, double uMax, bool selonLaMediane = false);

// DebutAuCoude for edge e of the first sub-piece m of half `demi`, as
// TournerLeDebut: the start moved there, the controls those of the rest of m
// from there, moved with the start and with the end; an outer edge's start
// moved, its first control moved with it.
void CouderLeDebut(Bord& e, const Cubic& m, const Cubic& demi, const Cubic& autre, double w, double partDuPremier,
                   bool selonLaMediane = false);

// At a wall of the curved drawers, the strand's two halves there (the trait's
// own `propre` and the half `suite` it runs on into across that end) leave s
// in line, square to the cut, and the edges start on the cut w/2 either side
// of s (`debut`). Where a half turns tighter than w/2 towards an edge's side,
// the offset on that side folds back across the cut: the edge from there,
// nearer than w/2 to that half, ran on and looped back into the band, up to
// 0.37 w from the median line. That edge starts instead where the two offsets
// on its side meet past the fold, as for halves that leave square at a
// crossing (DebutAuCoude): past a fold of one of them, both running on
// forward there, no nearer than w/2 to either half: that point, and the
// parameter of `propre` there. None for halves that do not both leave s
// square to the cut, where neither offset on the edge's side folds (the
// outer side of the turn), or where the offsets do not meet so within the
// first sub-piece (the share uMax of a half). Both halves find the same
// point. With `reste` and `resteSuite` (the rest of each of the two traits,
// from its middle point on), where each half is one sub-piece (uMax 1) and
// the offsets do not meet so within both halves (a half shorter than the
// band is wide, 0.4 to 0.7 w: the edge ran on from the fold 0.3 w into the
// band), each strand is followed on along the rest of its trait: their
// first meeting so, past the middle point of one trait but not past the
// middle of either trait's other half, its parameter along `propre` then
// `reste` (past 1 on the rest). That point lies off the cut: moved as
// DebutAuCoude moves it where the end from the outer edges' start (the
// mirror of `debut` through s) to it would leave both halves on one side
// (the two bands lay on each other across it), `dehors` the outer start so
// moved; `auDelaDuMilieu` set on every meeting so found.
std::optional<DebutTournant> DebutAuPliDuMur(Point2D s, Point2D debut, const Cubic& propre, const Cubic& suite,
                                             double w, double uMax, const Cubic* reste = nullptr,
                                             const Cubic* resteSuite = nullptr);

// Where a half is about as short as the band is wide, its inner edge from a
// start moved along it is a stub that the controls of the rest of the half
// loop: where its control polygon crosses itself, they are drawn in towards
// their ends, by halves, until it does not (onto the ends at the eighth).
void RentrerLesControles(Bord& e);

// At the walls of the first sub-piece (a, b) of a trait of the curved
// drawers, its halves `demiAmont` and `demiAval`: where the strand runs on
// across a wall into `suiteAmont` (or `suiteAval`), the half of the next
// trait, `resteAmont` (`resteAval`) the rest of that trait from its middle
// point on, the inner edges start where the halves fold the offsets there
// (DebutAuPliDuMur, `dernier` where the sub-piece is the whole half); where
// they meet only past the middle point of this trait, that point is kept
// and the edges are joined there as past a V's middle point, and the outer
// edge's start moves where the end from it to that point must pass through
// the wall's point.
void PlierAuxMurs(const Cubic& a, const Cubic& b, const Cubic& demiAmont, const Cubic& demiAval,
                  const std::optional<Cubic>& suiteAmont, const std::optional<Cubic>& resteAmont,
                  const std::optional<Cubic>& suiteAval, const std::optional<Cubic>& resteAval, double w,
                  double partDuPremier, bool dernier, BordsBande& bande);

// Encapsulation draws an edge as its half's control polygon moved out by
// w/2 leg by leg. An edge of the first sub-piece m that starts behind its
// half (on the outside of the turn at a shifted crossing "2", at the mitre
// where the two traits' edge lines meet, up to a band behind the crossing
// point) runs from there along the first leg's line, then turns with the
// half; where the half turns hard (the loops round a grid's corners at a
// crossing angle of 60 degrees) it leaves that line too soon and cuts
// across the turn, a seventh of the band off its half. Where it strays
// more than a twelfth of the band from the line it should follow (from its
// start to the half's offset, w/2 off it, along that offset, then to its
// end), its two controls are lengthened or shortened along their legs to
// the lengths, from a quarter to four times theirs, that keep its farthest
// point nearest that line (kept where that brings it nearer by a fiftieth
// of the band).
void SuivreLeDecalageDerriere(Bord& e, const Cubic& m, double w);

// An edge drawn as its half's control polygon moved out by w/2 leg by leg
// (Encapsulation) strays from the half's offset where the half turns hard
// or unevenly (a loop round a border point between links of unlike
// lengths, a dead end's leaf): it came within 0.32 band of its median on
// one side, or as far beyond the half band on the other. The two edges e1
// and e2 of half (or sub-piece) m, each on its own side of it, get the fit
// SuivreLeDecalageDerriere makes wherever it strays more than a twelfth of
// the band from the line from its start along m's offset at w/2 to its end.
void SuivreLesDecalages(Bord& e1, Bord& e2, const Cubic& m, double w);

// The fit SuivreLesDecalages makes, for edge e of m on the side of m that
// the edge's middle lies on, wherever it strays more than a twelfth of the
// band from the line from its start along m's offset at w/2 to its end,
// whatever its distance half way (the outer edge of a mitred middle point,
// where its half runs in through an S, lies within w/24 of the offset half
// way and bulged out past 0.6 w through the last bend).
void SuivreLeDecalageDuDehors(Bord& e, const Cubic& m, double w);

// The halves that start at the shifted crossings "2" of the trait table, so
// that a trait finds the other trait's half at each of its ends there (the
// strand turns back: the trait at the link's other point whose half leaves
// on the same side). Built once for a run, in time linear in the rows.
class DemisAuxTournants {
public:
    explicit DemisAuxTournants(const DoubleArray2D& table);
    // The other trait's half at the crossing where half A (Premiere) or B
    // of row r starts, from that crossing point to its middle point: none
    // where that end's link is not "2" or no other trait starts there.
    // (`editions`: with the Bezier edits of columns 32 to 45 added, as the
    // classic construction reads the rows.)
    // With `suite`: set to the rest of that trait, its other half from the
    // middle point to its far end.
    std::optional<Cubic> Autre(const DoubleArray2D& table, int r, Extremite extremite, bool editions = true,
                               Cubic* suite = nullptr) const;

private:
    // Rows by (corner point, leaving point) and by (arriving point, corner point).
    fw::TableParCle parDepart_, parArrivee_;
};

// The halves that start at the crossings of the trait table, by crossing
// point, so that a trait of the straight drawers finds the half that runs on
// from each of its ends through the crossing there (the other trait of its
// strand, whose half leaves the crossing point the opposite way), and a trait
// of the curved drawers the other half at a shifted crossing "1". Built once
// for a run, in time linear in the rows. (`editions`: the halves read with
// the Bezier edits of columns 32 to 45 added, as the classic construction
// reads the rows; without them, as Encapsulation does.)
class DemisAuxCroisements {
public:
    explicit DemisAuxCroisements(const DoubleArray2D& table, bool editions = true);
    // The half that runs on through the crossing where half A (Premiere) or
    // B of row r starts, from that crossing point to its middle point (with
    // the Bezier edits, as the classic construction reads the rows): none
    // where no half leaves that point along the same line the other way.
    // (With `reste`: set to the rest of that half's trait, its other half
    // from the middle point to its far end.)
    std::optional<Cubic> Suivant(const DoubleArray2D& table, int r, Extremite extremite,
                                 std::optional<Cubic>* reste = nullptr) const;
    // The other half that starts at that crossing, where it is the only one
    // (a shifted crossing "1", where the strand turns).
    std::optional<Cubic> Autre(const DoubleArray2D& table, int r, Extremite extremite) const;

private:
    // The half where half A or B of row r starts, and each other half that
    // starts at that point (with its number, as below), in turn, to `f`
    // until it returns true.
    template <class F>
    void AuPoint(const DoubleArray2D& table, int r, Extremite extremite, F f) const;
    // The first half (2 row + (1 for half B)) by crossing point; the next
    // one at the same point after each.
    fw::TableParCle premiers_;
    std::vector<uint32_t> suivants_;
    bool editions_ = true;
};

// Whether a trait of the table ends at a wall.
bool AvecDesMurs(const DoubleArray2D& t);

// The tilt at the trait's middle point: `actif` when the trait's corner angle
// exceeds `AngleLimiteCoin`; `angleTangente` is `AngleTangenteCoin`.
struct ConstructionCoin {
    bool actif = false;
    double angleTangente = ModuleDessin::DemiPi;
};

// The ends and second control points of edge `bord` (1 or 2) of pieces a and
// b: at w/2 to the left (edge 1) or right (edge 2) of the direction of travel
// at the sub-piece's end; on the last sub-piece piece B shares piece A's end,
// and on the last sub-piece of a corner trait the point keeps w/2 from the
// tangent on a line through Pm tilted by the corner tangent angle (a tilt
// within one degree of the tangent itself gives the ordinary point). Each
// second control point is the sub-piece's second control point moved with the
// end.
void FinsDeBord(const Cubic& a, const Cubic& b, double w, bool dernier, const ConstructionCoin& coin, int bord,
                BordsBande& bande);

// Slides every control point of the four edges along its end leg onto the
// guide line of its edge: the middle leg of the sub-piece's control polygon
// moved by w/2 to the edge's side. A control whose leg runs within one degree
// of parallel to the guide line stays where it is, and so does one at whose
// corner the sub-piece's polygon turns back (more than a right angle) and
// that would slide more than 4 w.
void AjustementControlesBords(const Cubic& a, const Cubic& b, double w, BordsBande& bande);

// The straight drawers draw an edge as its control polygon. Where a strand
// bends at a crossing it shares with the next trait (a crossing shifted
// towards the corner point, where the ring round the point turns), its edges
// start on the line that halves the bend; on the inner side that line meets
// the edge's line past its first control when the edge is short (bands 36
// on a 90 step with a shift of 0.3), and the controls, moved with the start,
// lie on the edge's line beyond its ends: the polygon runs on past both ends
// and back, a spur either side. Such an edge runs straight from its start to
// its end, its controls at the quarter points. (Any other edge is left as it
// is.)
void RedresserBordAligne(Bord& b);

// At the trait's middle point the edges of one side of halves A and B end
// at one point; round a turn tighter than half the band, the edges of its
// inner side cross before they get there and would run on past each other
// into a spur. Given the edges of one side of a band of width w, sub-piece
// by sub-piece from the link side (bordsA[0 .. n - 1] of half A, bordsB of
// half B, the last ones ending at the middle point), edges that cross within
// w/2 of that point are cut at that crossing, where
// both then end; the edges after it shrink to the crossing point. Of several
// crossings, the one nearest the link ends (the least sum of the two
// edges' positions) is taken, which leaves the edges kept no other. With
// `portee` above 0, crossings within that distance of the end are cut
// instead of within w/2.
void CoupeInterieureAuMilieu(Bord* const* bordsA, Bord* const* bordsB, int n, double w, double portee = 0);

// Round a point whose crossings lie very near it (a crossing angle of 30
// degrees with a shift towards the point), a trait whose middle point comes
// within half a band of the point has the starts of its inner edges, on the
// links beside the point, inside its band: both edges leave their starts
// backwards (their first controls, slid onto the guide lines, lie behind
// the starts along the median's first legs) and hook out beyond the point
// into the neighbouring bands. Given the edges of one side, as for
// CoupeInterieureAuMilieu (medA/medB the sub-pieces of the median halves
// they go with): where both leave their starts so, and the lines from
// their starts in the median's directions there cross within half a band
// of the middle point, each edge runs straight from its start to that
// crossing, where both end; the edges after it shrink to the crossing
// point. Other edges stay.
void CouperLesBordsAReculons(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                             double w);

// With the interpolation median lines: round a tip whose median line turns
// tighter than half the band, the edges of one side (as for
// CoupeInterieureAuMilieu, with medA/medB the sub-pieces of the two median
// halves they go with) end nearer than 0.9 w/2 to the median line. They then
// follow the true offsets of their halves, w/2 off (each sub-piece's edge the
// cubic nearest to its offset), up to where the two offsets first meet half
// a band from both halves; the edges after it shrink to that point. (Where
// they meet only at their common end and one offset folds back across
// itself within w/24 of it, that half's edges follow it up to there and end
// at that end.) Edges whose end keeps its distance, or whose offsets meet
// nowhere clear of the median line, stay.
void SuivreLeDecalageAuMilieu(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                              double w);

// With the classic median lines: where a half turns tighter than half the
// band, the offset of its inner side folds back on itself, and the edges
// (as for CoupeInterieureAuMilieu), fitted to that offset piece by piece,
// fold in towards the median line and may cross themselves. Where a half
// turns tighter than w/2 and an edge of either half comes nearer than
// 0.8 w/2 to its own half, the edges follow the true offsets as in
// SuivreLeDecalageAuMilieu, up to where they first meet half a band from
// both halves: the fold is cut out there. (Kept only where the edges then
// stray less from half a band off the median line, nearer to their own
// half or farther from the median line drawn on past its link ends.)
void SuivreLeDecalageDansLePli(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                               double w);

// With the encapsulation median lines: at a mitred middle point the inner
// ends lie half the band beside the two halves' end tangents, and the edges,
// the halves' control polygons moved out by w/2, follow the halves' offsets
// only where the halves bend little. Round a border point, where a half
// runs in to its mitre through an S (a first leg of 100 to 130 px, a turn
// of 130 to 140 degrees one way, then 80 to 90 back), its inner edge bulged
// out of the band through the last bend, up to 0.67 w from the median line.
// Given the edges of the inner side (as for CoupeInterieureAuMilieu), where
// one of them comes farther than a twelfth of the band past half the band
// from the median line (drawn on past its link ends, as
// SuivreLeDecalageDansLePli reads it), they follow the true offsets as in
// SuivreLeDecalageAuMilieu, up to where those first meet half a band from
// both halves, 0.01 to 0.13 w from the mitre's inner end (kept only where
// the edges then stray less from half a band off the median line, as for
// SuivreLeDecalageDansLePli, and where that point lies within a quarter of
// the band of the mitre's inner end).
void SuivreLeDecalageDansLOnglet(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                                 double w);

// With the interpolation median lines: an edge of the last sub-piece (median
// sub-piece `med`; `propre` and `autre` the sub-pieces of the run of its own
// half and of the other) that comes nearer than 0.9 w/2 to its own half
// while its end keeps w/2 from the middle point (the outer side of a tip
// that turns tighter than half the band: the edge cuts in before its nose)
// reaches its end across the line from the middle point, round it, with the
// last leg that keeps it farthest from its own half without straying past
// the band; kept where no such leg draws it farther off. (What a search
// found is taken again for an edge whose lines are bit for bit the same.)
void ContournerLaPointe(Bord& bord, const Cubic& med, const Cubic* propre, const Cubic* autre, int n, double w);

// The per-trait state that the band computation reads.
struct EtatTrait {
    double angleLienAmont = 0;  // direction j -> i
    double angleLienAval = 0;   // direction i -> k
    char codeLienAmont = '0';   // code of the link j-i
    char codeLienAval = '0';    // code of the link i-k
    ReglesExtremites regles;
    // With regles.selonLaMediane, the median line's crossing angles at its
    // first end (from the direction j -> i to its direction of travel there)
    // and at its second end (from its direction of travel there to i -> k).
    double croisementAmont = 0, croisementAval = 0;
    // Else the turns of its two crossings (trait-table columns 26 and 27):
    // its crossing angle at its first end is regles.angleCroisement plus the
    // first, at its second end less the second.
    double tourAmont = 0, tourAval = 0;
    ConstructionCoin coin;
    // At a shifted crossing "2" of a curved classic run, the trait's own
    // half from that end and the other trait's half there (DebutAuTournant),
    // and the share of a half its first sub-piece takes.
    std::optional<Cubic> autreAmont, autreAval;
    // And the rest of that other trait, from its middle point on
    // (DebutAuDelaDuMilieu).
    std::optional<Cubic> suiteAutreAmont, suiteAutreAval;
    // In the straight drawers, the first sub-piece of the half that runs on
    // through each of its crossings (DemisAuxCroisements).
    std::optional<Cubic> suivantAmont, suivantAval;
    // In the straight drawers, at a shifted crossing "1", the first sub-piece
    // of the other half that starts at each end (DebutAuCoudeDroit).
    std::optional<Cubic> coudeDroitAmont, coudeDroitAval;
    // In the straight drawers of one sub-piece a half, at a wall, the half
    // of the next trait the strand runs on into there and the rest of that
    // trait (DebutAuPliDuMur past the middle points).
    std::optional<Cubic> murDroitAmont, murDroitAval, resteMurDroitAmont, resteMurDroitAval;
    Cubic demiAmont{}, demiAval{};
    double partDuPremier = 1;
    // At a shifted crossing "1" of a curved classic run, the other half that
    // starts at each end (DebutAuCoude).
    std::optional<Cubic> coudeAmont, coudeAval;
    // At a wall, the half of the next trait that the strand runs on into
    // across that end (DebutAuMur with regles.selonLaMediane, else
    // DebutAuPliDuMur in the curved drawers), with demiAmont and demiAval the
    // trait's own halves; with regles.selonLaMediane, at a shifted crossing
    // "2" too (PliAuMur alone).
    std::optional<Cubic> suiteAuMurAmont, suiteAuMurAval;
    // And the rest of that next trait, from its middle point on (PliAuMur
    // under the interpolation median lines, DebutAuPliDuMur in the curved
    // drawers, past the middle points).
    std::optional<Cubic> resteAuMurAmont, resteAuMurAval;
};

// At a wall end of a median line that crosses its link at an angle of its
// own, where the cut from the crossing point s to the edge start `debut`
// (where the median's tangent line, w / 2 off, meets the cut) reaches
// farther than w / 2 from the strand's median line (the two halves `propre`
// and `suite` that meet at s: it bends away within that reach), the point
// of the cut at w / 2 from it, the nearest to s, and the unit direction of
// the median line where it is nearest to that point (in the direction of
// travel of `propre`); none where `debut` lies within w / 2.
struct DebutDeBordAuMur {
    Point2D debut, direction;
};
std::optional<DebutDeBordAuMur> DebutAuMur(Point2D s, Point2D debut, const Cubic& propre, const Cubic& suite,
                                           double w);

// The steps of a half's parameter at which the searches of where two
// offsets meet sample them.
constexpr int kPasDuCoude = 64;

// The first meeting of the lines of points o1 and o2 (n legs each, sampled
// at 1/kPasDuCoude steps of their parameters, on past 1 along a curve that
// follows):
// the least sum u1 + u2 of the parameters where they cross past `depart`,
// the first leg of o1 then of o2 among equal sums; i1 and i2 are the legs
// there and x the point. False where they do not meet.
bool PremiereRencontre(const Point2D* o1, const Point2D* o2, int n, double depart, double& u1, double& u2, int& i1,
                       int& i2, Point2D& x);

// The four edges of one band of sub-piece (a, b): starts by the link codes on
// the first sub-piece, else the ends of `precedente` (the same band on the
// previous sub-piece, as carried on); then ends, first control points and the
// control adjustment.
BordsBande CalculBordsBande(const EtatTrait& trait, const Cubic& a, const Cubic& b, bool premier, bool dernier,
                            double w, const BordsBande* precedente);

// The curve switch that twists the edges: edge 1 and edge 2 of each piece
// exchange their second control points and their ends.
void EchangeMoitiesBords(BordsBande& bande);

// Where the colour of loop `boucle` of `nombreBoucles` is read on a palette
// strip `largeur` pixels wide: a column of the loop's own stripe (stripes are
// largeur / nombreBoucles wide, fraction dropped, from x = 0). With up to 16
// loops on the 112-pixel strips this is ((boucle - 1) x largeur) /
// nombreBoucles, fraction dropped. -1 when the strip holds no stripe for that
// loop: a loop outside 1..nombreBoucles, or more loops than pixels.
int AbscisseCouleurBoucle(int boucle, int nombreBoucles, int largeur);

// Sees every piece the construction hands to the drawers, after the drawer
// call: the trait row, the sub-piece (from 1) and, for outline pieces, the
// band (from 0).
struct ObservateurContours {
    std::function<void(int trait, int sousMorceau, int bande, const MorceauContour&)> contour;
    std::function<void(int trait, int sousMorceau, const MorceauMedian&)> median;
};

// `B_4_CalculTraitsContoursArray` with an observer of its pieces. What it
// reads and leaves:
//   - renews the ten strand layers and empties `TraitsMedianDessus`,
//     `TraitsMedianDessous`, `TraitsContourFondDessus` and
//     `TraitsContourFondDessous`;
//   - skips a trait whose corner angle (column 16, degrees) exceeds
//     `AngleLimiteCoin` unless the document's show-corners switch (element 2
//     of `ListeParametresCourbeBooleanWindow`) is on;
//   - adds the Bezier-edit offsets (columns 32 to 45) to the seven points;
//   - per sub-piece, one outline piece per band (outline drawer by
//     `TypeEntrelacs`: "zellige", any letter case, the straight one), then one
//     median piece;
//   - reads the document's own switches: elements 3 (twisted edges) and 4
//     (twist) of `ListeParametresCourbeBooleanWindow`, element 1 of
//     `ListeParametresCouleursBooleanWindow` (one colour per loop: the loop of
//     column 21 takes its fill, median and outline colours from the palette
//     strips, and its gradient cells from entry L of
//     `ListeCouleursBouclesDegradesBandes`);
//   - with the twist on, strokes the outlines in the trait's median colour at
//     `LargeurTraitMedian` and draws each median piece from the edges of the
//     narrowest band;
//   - leaves `LargeurBande`, `LargeurContours`, `CouleurFond`,
//     `CouleurTraitMedian` and `CouleurContour` as it found them;
//   - in export mode records the export rows of each piece per trait row.
void CalculContoursClassiques(DocumentModel& doc, const ObservateurContours& observateur);

// The older zellige construction, `B_4_CalculTraitsContoursZelligeArray`
// (nothing in the program runs it; the type "zellige" takes the classic
// construction): the same pieces as the classic construction, from the same
// settings, with two differences:
//   - it renews only the six strand layers (median lines, outlines and fills,
//     over and under); `BandeletteFondGroup2D` and the three ribbon layers
//     keep what they hold;
//   - every piece goes to the straight drawers, whatever `TypeEntrelacs`.
void CalculContoursZellige(DocumentModel& doc, const ObservateurContours& observateur);

}  // namespace contours_classiques

void B_4_CalculTraitsContoursZelligeArray(DocumentModel& doc);

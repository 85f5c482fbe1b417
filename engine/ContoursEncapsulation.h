// The encapsulation outlines ("Encapsulation") and the pen-nib outlines
// ("plume"), declared with the other curve-stage routines in
// engine/CurveRoutines.h as `B_4_CalculTraitsContoursEncapsulationArray` and
// `B_4_CalculTraitsContoursPlumeArray`.
//
// Both passes walk the trait table. Each trait's half A (P0, C1, C2, Pm) and
// half B (P1, C4, C3, Pm) are cut into 2^NbDivisions sub-pieces
// (NbDivisions bounded to 0..8); sub-piece c of half A and of half B are
// piece A and piece B of sub-piece c. Every sub-piece is outlined once per
// gradient band, band 0 of the full width `LargeurBande` first, each further
// band narrower by one N-th (N = `NombreBandesDegrade`), then its median
// piece is drawn. A band has four cubic edges: edge 1 on the left of the
// strand's direction of travel (P0, then Pm, then P1) as seen on the screen,
// edge 2 on its right, for piece A and for piece B; every edge runs from the
// link side of its sub-piece to its middle side.
//
// Encapsulation: on sub-piece 1 the edge starts are shaped by the code of the
// crossed link, on later sub-pieces each edge starts where it ended on the
// previous one; edge ends lie at half the band's width square to the median,
// or, on the last sub-piece of a trait wider than the corner limit, mitred
// onto the line from the corner point through the middle point; then the
// control points are slid onto the median's middle leg moved sideways by half
// the band's width.
//
// Pen-nib: every edge is its median sub-cubic moved by half the band's width
// across the fixed pen direction `AnglePLume`, so the band is widest where the
// median runs along the pen and vanishes where it runs across it. Traits
// wider than `AngleLimiteCoin` are drawn only while the document shows
// corners.
//
// Directions are radians, anticlockwise as seen on the screen (y grows
// downwards): direction a is the screen vector (cos a, -sin a).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ContoursClassiques.h"

class DocumentModel;

namespace contours_encapsulation {

using contours_classiques::Bord;
using contours_classiques::BordsBande;
using ModuleDessin::Point2D;
using ModuleExportIllustrator::Cubic;

// ---- Encapsulation band edges -------------------------------------------------

// How the link ends are shaped: the crossing angle and whether the crossing
// shifts `DeltaCroisement` (codes "1", "R", "S") and `DeltaCroisementP`
// (code "2") are other than 0.
struct ReglesExtremites {
    double angleCroisement = 0;
    bool decalage = false;
    bool decalageP = false;
};

// Piece A starts on the arriving link (direction `angleLien` = j -> i),
// piece B on the leaving link (direction i -> k).
enum class Piece { A, B };

// The start of edge `bord` (1 or 2) of a band of width w whose piece starts
// at the crossing point s, by the link code (letter case ignored):
//   - a crossing without its shift: a square end across the direction in
//     which the trait crosses the link (the link's direction turned by the
//     crossing angle), w/2 on either side of s;
//   - "1" (and "R", "S") with its shift, and the transverse walls "3", "T",
//     "U": on the link's own line, edge 1 towards the link's far end, w/2 from
//     s for a wall, w / (2 sin t) for the crossing (t the crossing angle);
//   - "2" with its shift, and the longitudinal walls "4", "V", "W": on the
//     perpendicular to the link, edge 1 on its left, w/2 from s for a wall,
//     w / (2 cos t) for the crossing.
// A shifted crossing whose edge line would run within one degree of the line
// it must meet (t within one degree of 0 or pi for "1", of pi/2 for "2"), and
// a character that is no link code, get the square end of a crossing.
Point2D DebutDeBord(const ReglesExtremites& regles, char code, Piece piece, int bord, Point2D s, double angleLien,
                    double w);

// What the edges of one trait read besides its sub-pieces.
struct TraitEncapsulation {
    double angleLienArrivee = 0;  // direction j -> i
    double angleLienDepart = 0;   // direction i -> k
    char codeA = '1', codeB = '1';
    double angleCoin = 0;  // degrees
    Point2D pointCoin;
    // The middle of the trait's crossing points (P0 and P1).
    Point2D milieuDesCroisements;
    ReglesExtremites regles;
    // The turns of the crossings at its two ends (trait-table columns 26 and
    // 27): the crossing angle of piece A is regles.angleCroisement plus the
    // first, that of piece B less the second.
    double tourArrivee = 0, tourDepart = 0;
    // The corner limit in whole degrees (nearest), reduced modulo 360 with the
    // sign of the limit.
    int limiteCoinDegres = 181;
    // At a shifted crossing "2", the trait's own half from that end and the
    // other trait's half there (contours_classiques::TournerLeDebut), and
    // the share of a half its first sub-piece takes.
    std::optional<Cubic> autreA, autreB;
    Cubic demiA{}, demiB{};
    double partDuPremier = 1;
    // At a shifted crossing "1", "R", "S", the other half that starts at
    // that end (contours_classiques::CouderLeDebut).
    std::optional<Cubic> coudeA, coudeB;
    // At a wall, the half of the next trait that the strand runs on into
    // across that end, and the rest of that trait from its middle point on
    // (contours_classiques::PlierAuxMurs).
    std::optional<Cubic> suiteAuMurA, suiteAuMurB, resteAuMurA, resteAuMurB;
};

// The corner limit `AngleLimiteCoin` (radians) in whole degrees, as the
// middle ends compare it: the nearest whole number, then its remainder
// modulo 360 with the sign of the limit.
int LimiteCoinDegres(double angleLimiteCoin);

// The ends and second control points of the four edges of sub-piece (a, b)
// (`dernier`: the sub-piece that ends at the trait's middle point): at w/2
// square to the median's end tangent; piece B shares piece A's ends on the
// last sub-piece, which, when the trait's corner angle exceeds the limit, are
// mitred onto the line from the corner point through the middle point
// (from the middle of the crossing points where the middle point lies
// within a quarter band of the corner point; a mitre within one degree of
// that line's direction falls back to the square end; the inner end, where
// piece B leaves more aslant to the line than piece A arrives, lies at a
// mean distance of w/2 from both tangents; where an edge would so end
// farther off its parallel than a sixth of w/2, both ends lie where the two
// tangents' parallels at w/2 meet). Each
// second control point is the sub-piece's moved with the end.
void FinsDeBords(const TraitEncapsulation& trait, const Cubic& a, const Cubic& b, double w, bool dernier,
                 BordsBande& bande);

// Slides each control point of the four edges along its end leg onto the
// median's middle leg (C1 -> C2 of piece A, C2 -> C1 of piece B) moved by
// w/2 to the edge's side. A control stays where it is when its leg and the
// moved middle leg run within one degree of parallel, when the middle leg
// has no length, or when the two lines meet further from its end than twice
// the lengths of its leg and of the middle leg together. A control on its own end (a leg of no length) counts as a
// vertical leg: it moves to the moved middle leg's point with the end's x.
// An end that does not lie half the band beside the median's end leg (piece
// B's at a mitred middle point) keeps its control where a join would put it
// behind the end. Where the two controls of an edge, so joined, run back against the
// median's middle leg (the inner side of a turn on which the moved middle
// leg is too short to hold both joins), both take the point where the
// edge's two end legs meet, when that point lies ahead of both ends.
void Jonctions(const Cubic& a, const Cubic& b, double w, BordsBande& bande);

// Once the inner edges of the middle are cut where they cross: an edge of
// the last sub-piece (a, b) still ending square at the middle point (one the
// cut left as it was) whose controls run back against the median's middle
// leg while its end legs meet ahead of its start but behind its end (its
// end leg has shrunk to nothing too: the end lies on its first moved leg, or
// past it) runs on past its end and back to it in a small hook towards the
// median, which the other half's edge, ending on the same line from the
// other side, meets only where the two end. It runs straight to its end
// instead, leaving along its first leg, its controls a quarter of the way
// from each end.
void RedresserLesCrochets(const Cubic& a, const Cubic& b, double w, BordsBande& bande);

// The four edges of one band of sub-piece (a, b): starts by the link codes on
// the first sub-piece, else the ends of `precedente` (the same band on the
// previous sub-piece); first control points moved with the starts; ends,
// second controls and joins; at the shifted crossings "2" where the trait
// holds the other trait's half, the starts on the inside of the turn
// (contours_classiques::TournerLeDebut) and the edges started behind their
// halves (contours_classiques::SuivreLeDecalageDerriere); at the shifted
// crossings "1" where it holds the other half, the starts on the inside of
// the turn where the two halves' offsets meet, as the classic outlines
// start them (contours_classiques::CouderLeDebut).
BordsBande BordsEncapsulation(const TraitEncapsulation& trait, const Cubic& a, const Cubic& b, bool premier,
                              bool dernier, double w, const BordsBande* precedente);

// ---- Pen-nib band edges -------------------------------------------------------

// The four edges of one band of width w: each the median sub-cubic under it
// moved by w/2 in direction anglePlume + pi/2 (edges 1A and 1B, from the
// sub-cubics a1 of piece A and b1 of piece B) or anglePlume - pi/2 (edges 2A
// and 2B, from a2 and b2). The sub-cubics under both edges of a piece are
// the same but where the pen's edges end apart at the trait's level change.
BordsBande BordsPlume(const Cubic& a1, const Cubic& b1, const Cubic& a2, const Cubic& b2, double w,
                      double anglePlume);
// The same with the sub-cubics a of piece A and b of piece B under both edges.
BordsBande BordsPlume(const Cubic& a, const Cubic& b, double w, double anglePlume);

// The halves that end alone in pairs: where exactly two halves of the rows
// drawn start from one point (a strand's own point, where it turns back at
// a crossing "2" or passes a crossing shifted apart from the other
// strand's), each of the two finds the other. Built once for a run, in time
// linear in the rows.
class DemisSeulsAuPoint {
public:
    struct Demi {
        int ligne = 0;
        bool premiere = true;  // half A, from column 1; else half B, from column 5
    };
    // `dessine(r)`: whether row r is drawn.
    DemisSeulsAuPoint(const DoubleArray2D& table, const std::function<bool(int)>& dessine);
    // The other half starting where half A (`premiere`) or B of row r
    // starts, when no third starts there; none when it is the row's own
    // other half.
    std::optional<Demi> Autre(int r, bool premiere) const;
    // Whether row r's two halves start from one point and no other half
    // drawn starts there.
    bool SeulsAvecSoi(int r) const;

private:
    struct Bout {
        Point2D point;
        Demi demi;
    };
    static uint64_t Case(int64_t x, int64_t y);
    // How many other halves start where half A (`premiere`) or B of row r
    // starts, the last of them in `autre`; -1 where that half is not drawn.
    int Autres(int r, bool premiere, std::optional<Demi>& autre) const;
    std::vector<Bout> bouts_;
    std::vector<int32_t> indices_;  // in bouts_, by 2 r (half A) and 2 r + 1 (half B); -1: not drawn
    // By cell, the last of its halves (its place in bouts_ plus 1, 0 for
    // none); each half's suivants_ names the one before it in its cell.
    fw::TableParCle premiers_;
    std::vector<uint32_t> suivants_;
};

// Whether the pen turns back where two halves a and b leave one point: both
// leave it on one side of the nib's line through it (each half's side read
// where it has come w/20 from the point, so that a half setting off along
// the line shows the side it curves to). The band then ends on the nib's
// segment there, which neither half's edges run along.
bool RevientSurLeNib(const Cubic& a, const Cubic& b, double w, double anglePlume);
// Where the two halves h and b leave one point on either side of the nib's
// line, the strand passing it, but h turns through the nib's direction once
// at `pointe` (h read up to `echelle`, as PliDuDemi reads it) before the two
// branches part by w: the tip, where the strand comes farthest across the
// nib beside the point and turns back, b running on to the other side. The
// band ends on the nib's segment there, which the half's two parts, cut at
// the tip, do not outline. None where h's tip lies on b's side, or where
// its branches part within it (the tip's triangle outlines the segment).
std::optional<Point2D> PointeAuPassage(const Cubic& h, double pointe, double echelle, const Cubic& b, double w,
                                       double anglePlume);
// The pen's end at the point s for a band of width w, as both halves of a
// piece: edge 1 runs from the end of the nib's segment on edge 1's side
// (w/2 towards anglePlume + pi/2) to s, edge 2 from the other end to s, so
// that the two outline the segment and enclose nothing.
BordsBande BoutDePlume(Point2D s, double w, double anglePlume);

// Where a half's median line turns through the nib's direction, the pen
// sweeps its segment back over the band it has just drawn: across the nib
// the line comes to its farthest there and turns back, and the two edges,
// moved copies of the line, cross each other, the band between them folding
// over itself with the median line outside it. Such a half is drawn in
// parts: up to the turn (its tip), a triangle at the tip, and on from it. The
// tip's segment along the nib outlines the band's farthest reach; the edges
// on the inside of the turn, which run inside the other branch's band near
// the tip, start where the two branches part: the point X where the inner
// edge before the tip meets the inner edge after it, the median line at
// `avant` and `apres` lying a band's width apart along the nib. The triangle
// joins X to the tip's segment, and the parts between X and the tip are
// fans from X.
// Where the two branches do not part by the band's width within the half,
// the inner edges run on whole and there is no triangle, the half cut at the
// tip in two parts that each cover their own sweep: the band goes on past
// the half, whose other half or next trait lies over the tip's segment.
// A half whose median line turns through the nib's direction twice (an S
// across it, or a hook whose start leaves nearly along the nib) is cut at
// both turns, with no fold: drawn whole, its one outline would fold over
// itself at each turn and leave out the sweep past it, the median line
// there among it; each of the three parts covers its own sweep.
struct PliDePlume {
    double pointe = 0;       // the tip: where the median line runs along the nib
    bool separes = false;    // the branches part within the half, at X
    double avant = 0;        // the inner edge before the tip ends at X from here
    double apres = 0;        // the inner edge after the tip starts at X from here
    int interieur = 1;       // the inner edge before the tip (1 or 2); after it, the other
};
// The tip of the half h where its median line turns through the nib's
// direction once, in (0, jusqua) (none where it turns through it twice or
// never, or runs along it). (The half ends on h at `jusqua`: a trait whose
// edges end apart at its level change is drawn on its whole cubic.)
std::optional<double> PointeDePlume(const Cubic& h, double anglePlume, double jusqua = 1);
// Every turn of h's median line through the nib's direction in (0, jusqua),
// in order (a cubic's, two at most).
std::vector<double> ToursDePlume(const Cubic& h, double anglePlume, double jusqua = 1);
// The fold at the tip `pointe` of h for a band of width w.
PliDePlume PliDuDemi(const Cubic& h, double pointe, double w, double anglePlume, double jusqua = 1);
// A part of a folded half: the median line from u0 to u1, or the tip's triangle.
struct PartieDePlume {
    double u0 = 0, u1 = 0;
    bool triangle = false;
    bool apres = false;  // past the tip
};
// The `nombre` parts of a half drawn in `sousMorceaux` sub-pieces: its
// sub-pieces, those holding its turns through the nib's direction `tours`
// cut there, with the triangle at a lone turn (its tip) when asked, and the
// longest stretches halved up to `nombre` (at least sousMorceaux plus the
// turns, and 1 more with a triangle). A part is `apres` past the first turn.
std::vector<PartieDePlume> PartiesDePlume(int sousMorceaux, const std::vector<double>& tours, bool triangle,
                                          int nombre);
// Edge 1 and edge 2 of part q of the half h for a band of width w, folded by
// `pli` when there is one. The parts' stretches are taken `echelle` times on
// h, each edge up to its own end `fins` (apart at a trait's level change).
std::pair<Bord, Bord> BordsDePartie(const Cubic& h, const PartieDePlume& q, const std::optional<PliDePlume>& pli,
                                    double w, double anglePlume, double echelle = 1,
                                    std::array<double, 2> fins = {1, 1});

// ---- The two passes -----------------------------------------------------------

// What both passes read and leave:
//   - renew the six strand layers and empty `TraitsMedianDessus`,
//     `TraitsMedianDessous`, `TraitsContourFondDessus` and
//     `TraitsContourFondDessous`;
//   - per sub-piece one outline piece per band (`B_4_CalculTraitsContours1Array`),
//     then one median piece (`B_4_CalculTraitsContours2Array`), each drawer
//     call's export rows recorded per trait row;
//   - read the document's own switches: elements 3 (twisted edges: edge 1
//     and edge 2 exchange their second controls and ends) and 4 (twist) of
//     `ListeParametresCourbeBooleanWindow`, element 1 of
//     `ListeParametresCouleursBooleanWindow` (one colour per loop: the loop of
//     column 21 takes its fill, median and outline colours from its own stripe
//     of the palette strips, and its gradient cells from entry L of
//     `ListeCouleursBouclesDegradesBandes`; otherwise the document's colours
//     and entry 1);
//   - fill each band of two or more from its gradient cell, a single band
//     with the fill colour;
//   - with the twist on, stroke every outline in its trait's median colour at
//     `LargeurTraitMedian`, and draw each median piece from the edges of the
//     narrowest band (from the median itself when there is no band);
//   - leave `LargeurBande`, `LargeurContours`, `CouleurFond`,
//     `CouleurTraitMedian` and `CouleurContour` as they found them.
// The encapsulation pass outlines every trait row whose points are points of
// the graph; the pen-nib pass every row but those wider than `AngleLimiteCoin`
// (radians from column 16) while the document's show-corners switch (element
// 2) is off. Neither reads the Bezier-edit offsets.
void CalculContoursEncapsulation(DocumentModel& doc, const contours_classiques::ObservateurContours& observateur);
void CalculContoursPlume(DocumentModel& doc, const contours_classiques::ObservateurContours& observateur);

}  // namespace contours_encapsulation

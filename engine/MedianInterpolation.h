// The interpolation median method (declared with the other curve-stage
// routines in engine/CurveRoutines.h as
// `B_2_CalculTraitsMediansInterpolationArray`).
//
// Every corner j -> i -> k that no oriented link code closes gets one trait
// from its crossing point P0 on the arriving link j-i to its crossing point P1
// on the leaving link i-k. Along a strand the crossing points (and the tips
// of the pointed corners) form a chain; the trait's direction at each of its
// points is parallel to the line through that point's two neighbours in the
// chain, so consecutive traits of a strand join without a kink. A corner
// wider than `AngleLimiteCoin` is pointed: its trait runs through a tip
// beyond the corner point, on the corner's bisector. Every other trait is one
// cubic P0, C1, C4, P1 (the two controls turned by `AngleOndulation` while the
// document's waving switch is on), halved at its middle point.
//
// Where a crossing is shared with the neighbouring trait of the strand, the
// chain goes on through that trait's own far crossing point, or its tip when
// it is pointed: both traits then steer by the same three points and meet
// without a kink. Where the corner across the crossing gets no trait (an
// oriented code closes it), the strand ends there and the chain point beyond
// comes from the crossing rules alone (PointDeChaineSelonLesRegles).
//
// Where the rule alone draws wrong:
//   - a dead end's loop turns round the end point, passing it on both sides
//     and beyond it at the tip's distance (at least three quarters of the
//     band width), square to the link at the tip;
//   - a trait whose strand turns round its point (a wall or a shifted
//     crossing sends it round, or the point has two links) and whose band
//     would cover the point passes through its tip, turning smoothly there;
//     such strands, and dead-end loops, cross their links there at no less
//     than `AngleCroisement` (such a trait steeper, by eighths of the way to
//     square, where at that angle its line would turn back on its way to the
//     tip); between two transverse walls whose wall points
//     lie within three quarters of a band of the point, the turn is drawn
//     round about the point (its tip towards the circle through the wall
//     points, the strand towards square to the walls);
//   - where the chain turns back at a crossing, the direction there keeps
//     off the backward side of the legs, and a plain trait along whose own
//     chord it turns back keeps its control there a third of its chord long
//     at least; so does a plain trait that would turn tighter than a third
//     of a band, leaving a crossing 60 degrees or more off its chord and
//     three times as far off it as at its other crossing (where that turns
//     it less tight);
//   - a pointed corner whose trait would turn back through its tip takes a
//     tip nearer the middle of the plain corner, but no nearer than keeps
//     the level change of every other trait at its point, as drawn, outside
//     its band (beside a narrow corner of a border point that middle lies
//     at the point or inside it); one a quarter turn or more
//     from flat (where the strands run straight along the links into it, off
//     them by a sideways crossing shift) goes round its point instead,
//     crossing its links at the least angle, with the tip the least way in,
//     that lets it turn one way only (where its band, so drawn, lies on the
//     level change of another trait at its point, at the least steeper one,
//     up to the crossing angle, that keeps off it);
//   - a pointed trait whose strand goes on round its point across a crossing
//     keeps its controls there and at the tip a third of the way from the
//     crossing to the tip at least;
//   - a plain trait hemmed in between flat traits (its strand runs on across
//     both its crossings into a border or the straight run beside a link
//     taken out, at a point of more than two links) crosses its links at no
//     less than `AngleCroisement`, and the flat traits with it;
//   - where both strands of a crossing of plain or pointed traits would cross
//     the link steeper than half a right angle, nearly along each other (the
//     chain bends hard between the short traits of a grid with diagonals),
//     leaning the same way along the link, and one band would still lie on
//     the other at the middle of one of the four traits there, both cross at
//     half a right angle, meeting square whatever `AngleCroisement` is,
//     unless one of those traits would then turn tighter than half a band
//     (strands leaning opposite ways would lie along each other so);
//   - where a link runs into a corner narrower than 20 degrees and the faces
//     are less than two bands wide at its crossing, and the traits round the
//     two wide corners of a face would lie on each other at their middles,
//     both strands leave that crossing along the link, within 22 degrees of
//     it, each trait keeping to its own side of the face.
//   - in a thin triangle of a free-hand graph, where a halved trait still
//     changes level inside the band crossing it (its edge ends there farther
//     in than half an outline width) and one of the four traits at that
//     crossing is a narrow corner whose classic line bends one way then the
//     other (see median_detail::LongueursPetitAngle; as the classic lines
//     bend it at a crossing angle of half a right angle, whatever
//     `AngleCroisement` is: a shape of the corner), both strands cross the
//     link as the classic median lines cross: at `AngleCroisement`, each
//     leaning towards the corner point it turns round, a plain trait taking
//     the classic control there (its length, and kept within its half of a
//     triangular face); the traits through that crossing are drawn and cut
//     again, and looked at again (a trait drawn again can change level
//     inside the band at its other crossing), until no crossing is added;
//   - beside a straight run (a border, the side of a face whose link was
//     taken out, its points up to a few pixels off their line), where the
//     chain runs along the run and both strands cross the link flatter than
//     the classic lines (their angles off the link adding up to less than
//     twice `AngleCroisement`), a crossing where a halved trait still
//     changes level inside the band crossing it (bands wide for the grid
//     step) is drawn the classic way too;
//   - so is any other crossing of plain or pointed traits where a halved
//     trait changes level deep inside the band crossing it (an edge ending
//     a tenth of a band in or more: the plain squares of a grid with
//     diagonals at bands wide for its step), where the classic lines bring
//     the two strands nearer square to each other than the rule does;
//   - a crossing drawn the classic way on a side of a triangle too thin to
//     keep its three bands apart (an inscribed circle narrower than a band
//     width) goes back to the rule where, drawn so, it leaves a trait of a wider
//     triangle on its link with no clear level change where the rule drew
//     one, and gives none of the traits there one;
//   - at a crossing drawn the classic way, a pointed trait a quarter turn
//     or more from flat (a loop round the outside of a point) takes the
//     classic control as well, so that the loop opens as theirs does;
//   - in a thin triangle whose traits still have no clear level change
//     once those crossings are drawn, the crossings are turned as the
//     classic median lines turn theirs (median_detail::TournerLesTriangles:
//     all four traits at each, kept only where every trait round them then
//     has a clear level change): a crossing drawn the classic way turns,
//     and one the rule draws is drawn the classic way once turned by a
//     degree or more (opposite turns asked from either side of a link
//     cancel); the turns go to trait-table columns 26 and 27;
//   - in a thin triangle (an inscribed circle narrower than a band, 0.8 of
//     one at least) the traits leaving the crossing drawn the classic way
//     across from an obtuse corner keep 7/10 of the classic control there,
//     turning into their corners sooner, clear of the obtuse corner's band
//     (median_detail::PointDeControle, as the classic lines in triangles of
//     0.84 of a band and more);
//   - once every trait is halved, a trait that a reshaped trait crosses is
//     cut again against that band as drawn, as in the classic lines
//     (LignesDesTraits::RecouperPresDesReprises);
//   - then a trait that runs into another with no link in common is drawn
//     smaller about its crossing points, as in the classic lines
//     (median_detail::DegagerLesTraits).
//
// The trait rows come in corner-table order (column 22 holds the corner's
// row); the strands are cut when one colour per loop is chosen or an export
// is being made, and the median pieces are drawn when neither outlines nor
// fills are displayed.
//
// Directions are radians, anticlockwise as seen on the screen (y grows
// downwards).
#pragma once

#include "geometry/ModuleDessin.h"

class DocumentModel;

namespace interpolation {

using ModuleDessin::Point2D;

// The crossing point of a link seen from one of the two corners it joins:
// its near end is that corner's point, its far end the link's other point.
// A corner arrives through one link (`Arrivee`: the reference direction runs
// from the far end to the near end, and "R" counts as a crossing) and leaves
// through another (`Depart`: the reference direction runs from the near end
// to the far end, and "S" counts as a crossing).
enum class Forme { Arrivee, Depart };

struct ReglesCroisement {
    double deltaCroisement = 0;   // "1", "R", "S": shift along the link
    double deltaCroisementP = 0;  // "2": shift across the link, in half lengths
    double decalageT = 0;         // "3", "T", "U": LargeurBande / 2 x CoeffLargeurBandeT
    double decalageL = 0;         // "4", "V", "W": LargeurBande / 2 x CoeffLargeurBandeL
};

// The document's crossing rules.
ReglesCroisement Regles(const DocumentModel& doc);

// The crossing point of a link of code `code` (letter case ignored), starting
// from the link's midpoint: a crossing moves it toward the near end by
// `deltaCroisement` times half the link; "2" shifts it a quarter turn
// anticlockwise from the reference direction by `deltaCroisementP` times half
// the link; a transverse wall moves it `decalageT` along the link toward the
// near end; a longitudinal wall shifts it `decalageL` a quarter turn
// anticlockwise from the reference direction (on the arriving and leaving
// links of a corner that is the corner's side of the link). False, with
// `point` untouched, for a code that has no crossing in this form ("S" seen
// arriving, "R" seen leaving, "0", any other character).
bool PointDeCroisement(const ReglesCroisement& regles, char code, Forme forme, Point2D proche, Point2D loin,
                       Point2D& point);

// The interpolation rule at an inner point p of a chain a, p, b: the control
// point on the side of b, p + ((b - a) x 0.35) x |pb| / (|ap| + |pb|) (the
// control on the side of a is Controle(b, p, a)). Where the chain turns back
// so far at p that b - a points backwards along the leg a -> p or p -> b,
// the control lies as far from p in the direction b - a without that
// backward part (between the two legs' directions when it points backwards
// along both). Where a, p and b coincide the control is p itself.
Point2D Controle(Point2D a, Point2D p, Point2D b);

// The same where no trait runs on the side of a (the strand ends at p and a
// stands for the point beyond): only the leg p -> b keeps the direction off
// its backward side.
Point2D ControleEnBoutDeBrin(Point2D a, Point2D p, Point2D b);

// The chain point beyond one crossing of the corner in row `q` of the corner
// table, as the crossing rules alone place it (`avant`: beyond its arriving
// crossing, else beyond its leaving one). By the group of the corner's code
// on that link, fields 2 and 3 of the corner across it (columns 5 and 6 of
// the corner table) name the point before or after; the crossing point of
// the link from there to point j (point i behind a transverse wall) or to
// point k is taken by its own code, the point itself where that code has no
// crossing. When the corner is not pointed itself and the corner across is,
// the chain point is a tip estimated about point j or k instead: at
// ((|ij| / 2 + |Pp j| / 2) / 2) / 2 x `CoeffLongueurPointeCoin` (the same with
// k and Pq after), in the direction from j towards i (from k towards the
// crossing point after) turned clockwise by half the angle of the corner
// across. `connu` is false where the rules name no point: a code of no group,
// no corner across, or a leaving transverse wall (no link after it).
struct PointDeRegle {
    bool connu = false;
    Point2D point;
    bool pointe = false;        // the estimated tip of the corner across
    double longueurPointe = 0;  // its length
};
PointDeRegle PointDeChaineSelonLesRegles(const DocumentModel& doc, int q, bool avant);

}  // namespace interpolation

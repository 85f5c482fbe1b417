// Offset curves and end caps of thick Bezier curves.
//
// A thick curve is drawn as the outline of a band: the offset path on each
// side of the curve at half its width (`CalculCourbeDecalee_Hoffmann_N_Segments`)
// and, for an open curve, the closed contour that joins the two sides with an
// end cap at each end (`CalculExtremitesCourbeOuverte`).
//
// Conventions of the module:
// - a vector given by two points runs from the first to the second;
// - angles are in radians, turning positively from +x towards +y (clockwise
//   on the canvas, whose y axis points down);
// - side 0 of an offset is the side reached by turning the direction of
//   travel by +90 degrees (the right-hand side on the canvas); any other side
//   value the opposite side;
// - curves built here are cleared first, so their points run from index 1
//   (anchors at i mod 3 = 1, two control points between two anchors).
//
// The offset computations hand the current and previous offset segment to
// one another through the module state below; they are not re-entrant and
// run on one thread only.
#pragma once

#include <array>
#include <cstdint>

#include "bezier/BezierCurve.h"
#include "bezier/BezierPoint.h"

namespace BezierMAths {

using Matrice3x3 = std::array<std::array<double, 3>, 3>;

// ---- Module state -----------------------------------------------------------

// Scale factor of the offset and cap computations: coordinates and distances
// are multiplied by it on the way in and divided again at the end.
extern int32_t Multiplicateur;
// The offset segment computed last (start anchor, two control points, end
// anchor). Each call of the one-segment offset replaces all four.
extern BezierPoint Q0, Q1, Q2, Q3;
// The previous offset segment of the segment loop, as computed (untrimmed).
extern BezierPoint Q0Precedent, Q1Precedent, Q2Precedent, Q3Precedent;
// Linear system of the one-segment offset (row = equation, column = unknown).
extern Matrice3x3 MatriceA;
extern std::array<double, 3> MatriceY;

// ---- Vector helpers ----------------------------------------------------------

// Distance between two points over x, y and z.
double NormeVecteur(const BezierPoint& p1, const BezierPoint& p2);
// Determinant by cofactors along row 0.
double CalculDeterminantMatrice3x3(const Matrice3x3& m);
// Crossing of the line p1-p2 with the line p3-p4, in slope-intercept form. A
// line whose two points have equal x is vertical; lines of equal slopes
// (parallel, the same line, or both vertical) give the midpoint of p1 and p3.
// Only x and y of the new point are set.
BezierPoint Intersection(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                         const BezierPoint& p4);
// Cross product (p2 - p1) x (p4 - p3) over x, y, z, as the x, y, z of a new point.
BezierPoint ProduitVectoriel(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                             const BezierPoint& p4);
// Dot product of p1p2 and p3p4 over x, y, z.
double ProduitScalaire(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                       const BezierPoint& p4);
// Angle through which the direction p1p2 turns positively to reach p3p4, in
// [0, 2 pi]. A vector of zero length has no direction: the angle is then 0.
double AngleVecteurs(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                     const BezierPoint& p4);

// ---- Curve pieces ---------------------------------------------------------------

// One cubic segment (4 points, size 2) following the circular arc about p
// from a to b the shorter way (at most a half turn), of radius the mean of
// |pa| and |pb|; a and b stay where they are.
BezierCurve ArcDeCercleJoint(const BezierPoint& p, const BezierPoint& a, const BezierPoint& b);
// Half circle about p1 from p2 to p3 as two cubic quarter arcs (7 points,
// size 2); its apex lies on the side of p1p2 turned by (x, y) -> (y, -x).
BezierCurve DemiCercle(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3);
// Splits the first segment of `curve` (points 1 to 4) by de Casteljau's
// construction; t weighs the start, so the cut lies at the parameter 1 - t.
// Seven points: the two halves. A curve of fewer than four points gives an
// empty curve.
BezierCurve DiviserCourbeBezierDeCasteljau(const BezierCurve& curve, double t);

// ---- Offsets ------------------------------------------------------------------

// Offsets the cubic P0 P1 P2 P3 by the signed distance d on the given side
// into Q0..Q3. Handles of length 1 or less count as none (the chord gives the
// end normal and the offset handle lies on its anchor). A direction of zero
// length gives way to the next one that has a length (chord, middle tangent,
// other handle); with none the ends stay where they are. A system singular
// up to rounding (straight segments) keeps the handles' vectors.
void CalculCourbeDecalee_Hoffmann_1_Segment(const BezierPoint& P0, const BezierPoint& P1,
                                            const BezierPoint& P2, const BezierPoint& P3,
                                            double d, int32_t side);
// A new curve tracing the same path in which every segment is an arch (both
// control points strictly on one side of the chord, handles shorter than half
// the chord) or straight (up to rounding); failing segments are halved until
// their pieces pass, at most 24 times each (a piece around an inflexion never
// passes). Pieces with coordinates that are not numbers are kept whole.
BezierCurve PreparationCourbePourEpaississement(const BezierCurve& curve);
// Offset path of `curve` on side s at half the distance d (d is the full width
// of the band). Vertices of tangent kind 1 are chained, kinds 0 (along the
// chords) and 2 (along the end tangents) joined in the curve's
// `JointureSegment` style (1 miter, 2 round, 3 bevel); a closed curve is also
// joined at its first point. Always a new curve; one of fewer than four
// points gives a result with no point (only element 0).
BezierCurve CalculCourbeDecalee_Hoffmann_N_Segments(const BezierCurve& curve, double d, int32_t s);
// Builds the closed contour of an open thick curve from its two offset sides
// (`pointsDecalesH` forwards, then `pointsDecalesAH` backwards) with an end
// cap of style `ExtremiteSegment` (1 butt, 2 round, 3 square) at each end,
// and stores it in `PointsCoutourCourbeOuverte`. Does nothing for a curve of
// fewer than two points or a side with no point.
void CalculExtremitesCourbeOuverte(BezierCurve& curve);

}  // namespace BezierMAths

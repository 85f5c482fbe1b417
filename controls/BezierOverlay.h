// The Bezier curves that the drawing canvas shows over its picture while the
// strands are edited: each curve as a one-pixel black cubic through its anchor
// points, the tangent lines of its shown tangent points and a mark on every
// shown point.
#pragma once

#include "bezier/BezierCurve.h"
#include "bezier/DrawingSurface.h"

namespace CanvasBezierOverlay {

// Colours of the overlay.
inline const fw::Color kCurve{0, 0, 0};
inline const fw::Color kTangent{100, 100, 200};
inline const fw::Color kIndependentTangent{255, 0, 0};  // outgoing tangent of an anchor with independent tangents
inline const fw::Color kTangentMark{50, 50, 200};
inline const fw::Color kAnchorFrame{20, 20, 200};
inline const fw::Color kAnchorFill{255, 255, 255};

// Draws `curve` onto `g`: for each whole segment (points 3k - 2 .. 3k + 1 of
// the list, from index 1) the cubic as black line pieces; then, per segment,
// the line from its start anchor point to its outgoing tangent point and the
// line from its incoming tangent point to its end anchor point, each only
// where that anchor point has tangents (TypeTangentes not 0) and the tangent
// point is shown (PointVisible 1); the outgoing line of an anchor point with
// independent tangents (2) is red. Then a 5 x 5 mark centred on every shown
// point: a disc on a tangent point, a framed white square on an anchor point.
// Leaves the pen 1 x 1.
void DessinerCourbe(DrawingSurface& g, const BezierCurve& curve);

// The number of line pieces the cubic of one segment is drawn with: about one
// per three pixels of its control polygon, at least 1, at most 512.
int32_t SegmentSteps(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3);

}  // namespace CanvasBezierOverlay

// Vector shapes as data: curve shapes, figure shapes and groups of shapes.
// framework/ui paints them into pictures; the exports walk them.
//
// Coordinates are canvas pixels, y growing downwards. A group's position (X, Y)
// and Scale apply to everything it holds: a point p of a child is drawn at
// (X + Scale * p.x, Y + Scale * p.y), and border widths are scaled too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/Color.h"

namespace fw {

enum class ShapeKind { Curve, Figure, Group };

struct Object2D {
    virtual ~Object2D() = default;
    virtual ShapeKind Kind() const = 0;

    double X = 0, Y = 0;          // position (a curve's start point)
    Color BorderColor{0, 0, 0};
    double BorderWidth = 1;       // pixels
    double Border = 100;          // border opacity, 0..100 (0: no border drawn)
    Color FillColor{0, 0, 0};
    double Fill = 100;            // fill opacity, 0..100 (0: not filled)
};

// A straight segment (Order 0), a quadratic (Order 1, control point 0) or a
// cubic (Order 2, control points 0 and 1) from (X, Y) to (X2, Y2). Control
// points are absolute coordinates. A curve shape on its own is stroked only.
struct CurveShape final : Object2D {
    ShapeKind Kind() const override { return ShapeKind::Curve; }
    int Order = 0;
    double X2 = 0, Y2 = 0;
    double ControlX[2] = {0, 0};
    double ControlY[2] = {0, 0};

    static CurveShape Line(double x1, double y1, double x2, double y2);
    static CurveShape Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                            double y3);
};

// How the next piece of a band lies against an open side of a piece
// (FigureShape::OpenSidesAreJoints).
struct JointSide {
    // Where the band changes level: this piece lies beneath the next (it is
    // painted first and reaches on under it, the next one leaving the lines
    // of this one uncovered) or above it (it does not reach back over the
    // lines of the one beneath).
    enum Level : uint8_t { Same, Beneath, Above };
    Level level = Same;
    // The band turns at the side, cut on the line that halves the turn: the
    // next piece's edges are this one's mirrored in the side.
    bool bend = false;
    bool operator==(const JointSide&) const = default;
};

// A closed figure made of curve shapes joined end to start in order; filled
// with FillColor and bordered with BorderColor/BorderWidth. Where a segment
// does not start at the end of the one before it, a straight side joins them;
// so does the closing side, from the end of the last to the start of the
// first: these are the figure's open sides.
struct FigureShape final : Object2D {
    ShapeKind Kind() const override { return ShapeKind::Figure; }
    std::vector<CurveShape> Segments;
    // The figure is one piece of a larger filled area (a piece of a band):
    // other pieces lie against its open sides. Two smooth edges that meet
    // each let a little of what lies beneath show through, a faint line along
    // the joint; so, painted smooth and without a border, the fill of such a
    // piece reaches half a pixel across its open sides into the next piece
    // (see ReachAcrossJoint), and a pixel further for each piece of another
    // colour that it is laid on (a band's gradient rings); where the band
    // changes level, as JointSide tells (see TraceBandPiece). Its segments
    // hold its outline as it is drawn.
    bool OpenSidesAreJoints = false;
    // What lies against its first two open sides, in order round the outline
    // (the closing side is the last); further sides are plain joints.
    std::array<JointSide, 2> JointSides{};
    void Append(const CurveShape& c) { Segments.push_back(c); }
    int Count() const { return static_cast<int>(Segments.size()); }
};

// A group of shapes, drawn in order. Item indices run from 0 to Count() - 1.
struct Group2D final : Object2D {
    ShapeKind Kind() const override { return ShapeKind::Group; }
    double Scale = 1;
    std::vector<std::shared_ptr<Object2D>> Items;

    void Append(std::shared_ptr<Object2D> item) { Items.push_back(std::move(item)); }
    // A copy of a shape (a shared pointer to any shape goes to the overload above).
    template <class T, std::enable_if_t<std::is_base_of_v<Object2D, T>, int> = 0>
    void Append(const T& shape) { Items.push_back(std::make_shared<T>(shape)); }
    int Count() const { return static_cast<int>(Items.size()); }
    Object2D* Item(int i) const { return i >= 0 && i < Count() ? Items[i].get() : nullptr; }
};

// How the fill of a piece reaches across one of its open sides, the side
// from the end P of segment `arriving` to the start Q of segment `leaving`,
// so that it overlaps the next piece by `depth` (at most half the side's
// length): each of P and Q moves on along its segment's heading far enough
// for the side to move `depth` out of the piece, but at most twice `depth`
// along the heading; an end whose heading runs along the side or a little
// back into the piece stays, one whose heading turns right back (at least 60
// degrees past the side) moves straight out by `depth`. The heading is taken
// from the first of the segment's
// points that lies twice `depth` or more from that end (a shorter control
// leg is a twist too small to show). The outside of the side is
// told by `area`, the signed area of the piece's control polygon
// (ControlPolygonArea): the piece lies to the left of its outline, in the
// sense of the coordinates, when it is positive. No move for a side without
// length or a piece without area.
//
// A negative `depth` draws the side back into the piece: each end moves
// back along its own edge (at most twice `depth`), so the piece stays within
// its outline. At a `bend` (the next piece's edges are this one's mirrored in
// the side) an end whose heading runs on outside the next piece (it turns
// away from the side's other end: the outer corner of the turn) stays, and
// the outline turns there along the next piece's edge, the mirror of its
// heading, to a corner point as far out as the other end moves.
struct JointReach {
    double px = 0, py = 0;  // the move of P
    double qx = 0, qy = 0;  // the move of Q
    // A corner that the outline passes after P (at P + (ax, ay)) and before
    // Q (at Q + (bx, by)), when `afterP` or `beforeQ`.
    bool afterP = false, beforeQ = false;
    double ax = 0, ay = 0, bx = 0, by = 0;
};
JointReach ReachAcrossJoint(const CurveShape& arriving, const CurveShape& leaving, double depth, double area,
                            bool bend = false);
// Whether the open side of one piece of a band, from the end of its edge
// `a1` to the end of its edge `a2`, is the open side of another, from the end
// of `b1` to the end of `b2` (either way round, within `tolerance`); and if
// so, in `bend`, whether the band turns there (its edges' headings at the
// side more than a few degrees out of line).
bool SharedSide(const CurveShape& a1, const CurveShape& a2, const CurveShape& b1, const CurveShape& b2,
                double tolerance, bool& bend);
// Twice the signed area of the polygon of the segments' points (start,
// control points, end, one segment after the other, closed).
double ControlPolygonArea(const std::vector<CurveShape>& segments);

// How the outline of a piece of a band passes one of its open sides, from
// the end P of the segment before it to the start Q of the segment after it:
// - straight across, the side moved by `depth` as ReachAcrossJoint moves it
//   (negative: drawn back into the piece; at a `bend` as it says);
// - or round the near part of another piece of the band, one of whose open
//   sides (`aroundSide`, numbered as TraceBandPiece numbers them) lies on
//   this one (`around`: that piece's segments, as a FigureShape holds
//   them): back along the edge of that piece that ends nearer P to a cut
//   across its two edges, along the cut, and along its other edge to the
//   side. The cut lies at the middle of the edges (a curved edge's point at
//   half its parameter, a straight path's halfway point by length) or,
//   given `aroundDepth`, that far along them from the side (a curved edge's
//   point at that share of its chord's length, never past the middle).
//   `runOn`: the other piece is painted after this one, which runs on under
//   it; this side stays where it is and the outline comes back to Q itself,
//   so that the other piece's smoothed end lies on this one's fill at any
//   scale. Otherwise the other piece is laid on this one (a narrower ring of
//   the band): this side and that piece's side are both moved by `depth`,
//   and the outline runs from P to that piece's moved edge, round its near
//   part and on to Q, leaving that part of this piece to it.
struct SideOutline {
    double depth = 0;
    bool bend = false;
    const std::vector<CurveShape>* around = nullptr;
    int aroundSide = 0;
    double aroundDepth = 0;
    bool runOn = false;
};

// Where an outline is drawn, a piece at a time from where the last ended.
class OutlineSink {
public:
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void QuadTo(double cx, double cy, double x, double y) = 0;
    virtual void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
    // Back to where the outline began, by a straight side where it ends
    // elsewhere: the outline is done.
    virtual void Close() = 0;

protected:
    ~OutlineSink() = default;
};

// The outline of a piece of a band as it is filled: its segments in order,
// with a straight side wherever one does not start at the end of the one
// before it, each such open side (numbered in order round the outline from
// 0, the closing side, from the last segment's end to the first one's start,
// last) passed as sides[s] tells (past `count`, straight across where it
// is). Into `out`: one MoveTo, then the pieces, then Close. The screen and
// the export files draw their band pieces so.
void TraceBandPiece(const std::vector<CurveShape>& segments, const SideOutline* sides, size_t count,
                    OutlineSink& out);

// Which open side of a piece lies on the line through (ax, ay) and (bx, by):
// the one whose two ends lie nearest it (the first of equals), their
// distances from it added in `distance`, and its ends (from the end of the
// segment before it to the start of the one after it) into `ends` when
// given; -1 for a piece without an open side.
struct SideEnds {
    double ax = 0, ay = 0, bx = 0, by = 0;
};
int OpenSideOnLine(const std::vector<CurveShape>& segments, double ax, double ay, double bx, double by,
                   double& distance, SideEnds* ends = nullptr);

// The bounding box of a shape as drawn (transforms of enclosing groups
// applied by the caller), control points included. Empty groups give an
// empty box (valid = false).
struct Box2D {
    bool valid = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    void Add(double x, double y);
    void Add(const Box2D& other);
};
Box2D BoundingBox(const Object2D& shape);

// Asks for the memory of the shapes a walk over `items` (up to `last`) comes
// to after item k: the shape two strides ahead, and the segments of the figure
// one stride ahead (that shape asked for a stride ago). Walks over thousands
// of shapes lying apart in memory go at the speed of memory otherwise.
inline void PrefetchAhead(const std::vector<std::shared_ptr<Object2D>>& items, size_t k, size_t last) {
    constexpr size_t kStride = 8;
    if (k + 2 * kStride < last)
        if (const Object2D* far = items[k + 2 * kStride].get()) {
            __builtin_prefetch(far);
            __builtin_prefetch(reinterpret_cast<const char*>(far) + 64);
        }
    if (k + kStride < last)
        if (const Object2D* near = items[k + kStride].get(); near && near->Kind() == ShapeKind::Figure) {
            const auto& segments = static_cast<const FigureShape*>(near)->Segments;
            if (!segments.empty()) {
                const char* at = reinterpret_cast<const char*>(segments.data());
                __builtin_prefetch(at);
                __builtin_prefetch(at + 64);
                __builtin_prefetch(at + 128);
            }
        }
}

}  // namespace fw

#include "framework/ui/ShapePainter.h"

#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "framework/core/Parallel.h"

namespace fw::detail {

namespace {

constexpr int kMaxGroupDepth = 256;  // guards against a group that holds itself
// Placement is shared out in runs of about this many items of one group.
constexpr size_t kPlacementRun = 2048;

QColor WithOpacity(Color c, double opacity) {
    double o = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 100.0) : 0.0;
    return QColor(c.r, c.g, c.b, static_cast<int>(std::lround(o * 2.55)));
}

bool Finite(double v) { return std::isfinite(v); }

struct Mapper {
    double ox, oy, s;
    QPointF operator()(double x, double y) const { return QPointF(ox + s * x, oy + s * y); }
};

// Appends one curve to the path (its start is the path's current point).
void AppendCurve(QPainterPath& path, const CurveShape& c, const Mapper& m) {
    QPointF end = m(c.X2, c.Y2);
    if (c.Order == 1) {
        path.quadTo(m(c.ControlX[0], c.ControlY[0]), end);
    } else if (c.Order == 2) {
        path.cubicTo(m(c.ControlX[0], c.ControlY[0]), m(c.ControlX[1], c.ControlY[1]), end);
    } else {
        path.lineTo(end);
    }
}

bool CurveFinite(const CurveShape& c) {
    if (!Finite(c.X) || !Finite(c.Y) || !Finite(c.X2) || !Finite(c.Y2)) return false;
    for (int k = 0; k < c.Order && k < 2; ++k)
        if (!Finite(c.ControlX[k]) || !Finite(c.ControlY[k])) return false;
    return true;
}

bool HasBorder(const Object2D& s, double scale) {
    return s.Border > 0 && Finite(s.Border) && s.BorderWidth > 0 && Finite(s.BorderWidth * scale) &&
           s.BorderWidth * scale > 0;
}

void Place(const Object2D& shape, double ox, double oy, double scale, int depth, std::vector<PlacedShape>& out);

void HashCurve(Hash& h, const CurveShape& c) {
    h.Add2(static_cast<uint64_t>(static_cast<uint32_t>(c.Order)), std::bit_cast<uint64_t>(c.X));
    h.Add2(c.Y, c.X2);
    h.Add2(c.Y2, c.ControlX[0]);
    h.Add2(c.ControlY[0], c.ControlX[1]);
    h.Add(c.ControlY[1]);
}

uint64_t HashPlaced(const Object2D& s, double ox, double oy, double scale) {
    Hash h;
    h.Add(static_cast<uint64_t>(s.Kind()));
    h.Add2(ox, oy);
    h.Add2(scale, s.BorderWidth);
    h.Add2(Hash::Bits(s.BorderColor), std::bit_cast<uint64_t>(s.Border));
    if (s.Kind() == ShapeKind::Curve) {
        HashCurve(h, static_cast<const CurveShape&>(s));
    } else {
        const auto& figure = static_cast<const FigureShape&>(s);
        const auto& segments = figure.Segments;
        h.Add2(Hash::Bits(s.FillColor), std::bit_cast<uint64_t>(s.Fill));
        h.Add(static_cast<uint64_t>(figure.OpenSidesAreJoints));
        for (const JointSide& side : figure.JointSides)
            h.Add2(static_cast<uint64_t>(side.level), static_cast<uint64_t>(side.bend));
        h.Add(static_cast<uint64_t>(segments.size()));
        for (const CurveShape& seg : segments) HashCurve(h, seg);
    }
    return h.h;
}

// Items [first, last) of a group whose own transform is already applied.
void PlaceItems(const Group2D& g, size_t first, size_t last, double cx, double cy, double cs, int depth,
                std::vector<PlacedShape>& out) {
    for (size_t k = first; k < last; ++k) {
        PrefetchAhead(g.Items, k, last);
        if (const Object2D* item = g.Items[k].get()) Place(*item, cx, cy, cs, depth + 1, out);
    }
}

void Place(const Object2D& shape, double ox, double oy, double scale, int depth, std::vector<PlacedShape>& out) {
    if (depth > kMaxGroupDepth || !Finite(ox) || !Finite(oy) || !Finite(scale)) return;
    switch (shape.Kind()) {
        case ShapeKind::Group: {
            const auto& g = static_cast<const Group2D&>(shape);
            PlaceItems(g, 0, g.Items.size(), ox + scale * g.X, oy + scale * g.Y, scale * g.Scale, depth, out);
            return;
        }
        case ShapeKind::Curve: {
            const auto& c = static_cast<const CurveShape&>(shape);
            if (!CurveFinite(c) || !HasBorder(c, scale)) return;
            break;
        }
        case ShapeKind::Figure: {
            const auto& f = static_cast<const FigureShape&>(shape);
            if (f.Segments.empty()) return;
            for (const auto& seg : f.Segments)
                if (!CurveFinite(seg)) return;
            bool fill = f.Fill > 0 && Finite(f.Fill);
            if (!fill && !HasBorder(f, scale)) return;
            break;
        }
    }
    Box2D b = BoundingBox(shape);
    if (!b.valid) return;
    double pad = 2;
    if (HasBorder(shape, scale)) pad += std::max(1.0, shape.BorderWidth * std::fabs(scale) / 2);
    double x0 = ox + scale * b.left, x1 = ox + scale * b.right;
    double y0 = oy + scale * b.top, y1 = oy + scale * b.bottom;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    PlacedShape placed;
    placed.shape = &shape;
    placed.ox = ox;
    placed.oy = oy;
    placed.scale = scale;
    placed.box = QRectF(QPointF(x0 - pad, y0 - pad), QPointF(x1 + pad, y1 + pad));
    placed.hash = HashPlaced(shape, ox, oy, scale);
    if (shape.Kind() == ShapeKind::Figure && static_cast<const FigureShape&>(shape).OpenSidesAreJoints) {
        const Color c = shape.FillColor;
        placed.jointFill = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b};
    }
    out.push_back(placed);
}

// A run of consecutive items of one group, placed on its own; the runs in
// order place the shapes in drawing order.
struct PlacementRun {
    const Group2D* group;
    size_t first, last;
    double cx, cy, cs;  // the group's transform, its own position and scale applied
    int depth;
};

// Cuts the tree into runs: a group with many items is split into runs of
// kPlacementRun items, except that an item which is itself a large group is
// cut in turn.
void CutIntoRuns(const Group2D& g, double ox, double oy, double scale, int depth, std::vector<PlacementRun>& runs) {
    if (depth > kMaxGroupDepth || !Finite(ox) || !Finite(oy) || !Finite(scale)) return;
    const double cx = ox + scale * g.X, cy = oy + scale * g.Y, cs = scale * g.Scale;
    size_t start = 0;
    auto close = [&](size_t end) {
        if (end > start) runs.push_back({&g, start, end, cx, cy, cs, depth});
    };
    for (size_t k = 0; k < g.Items.size(); ++k) {
        const Object2D* item = g.Items[k].get();
        if (item && item->Kind() == ShapeKind::Group &&
            static_cast<const Group2D*>(item)->Items.size() > kPlacementRun) {
            close(k);
            CutIntoRuns(*static_cast<const Group2D*>(item), cx, cy, cs, depth + 1, runs);
            start = k + 1;
        } else if (k + 1 - start >= kPlacementRun) {
            close(k + 1);
            start = k + 1;
        }
    }
    close(g.Items.size());
}

// What a painter was last given, so that a shape like the one before it sets
// no pen or brush again: the same state, without building it anew.
struct PainterState {
    QPainterPath path;  // reused from shape to shape
    // The path of the last curve shape painted, and its form: 0 a line
    // (start, line), 2 a cubic (start, cubic), -1 any other.
    QPainterPath curve;
    int curveForm = -1;
    bool antialias = true;
    bool penSet = false, penNone = false;
    QRgb penColour = 0;
    double penWidth = 0;
    bool brushSet = false, brushNone = false;
    QRgb brushColour = 0;
    // The colours and opacities the last pen and brush were made of: a shape
    // of the same ones (most shapes: the pieces of one band, its outline
    // curves) takes the pen or brush without working out its colour again.
    Color penFrom, brushFrom;
    double penOpacity = -1, brushOpacity = -1;

    void NoPen(QPainter& painter) {
        if (penSet && penNone) return;
        painter.setPen(Qt::NoPen);
        penSet = penNone = true;
    }
    // A border thinner than one pixel is drawn one pixel wide, as screens show
    // hairlines: the factory outline width is a quarter of a pixel, meant for print.
    void BorderPen(QPainter& painter, const Object2D& s, double scale) {
        const double width = std::max(1.0, s.BorderWidth * std::fabs(scale));
        if (penSet && !penNone && penWidth == width && penFrom == s.BorderColor && penOpacity == s.Border) return;
        const QColor colour = WithOpacity(s.BorderColor, s.Border);
        const QRgb rgba = colour.rgba();
        penFrom = s.BorderColor;
        penOpacity = s.Border;
        if (penSet && !penNone && penColour == rgba && penWidth == width) return;
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        penSet = true;
        penNone = false;
        penColour = rgba;
        penWidth = width;
    }
    void NoBrush(QPainter& painter) {
        if (brushSet && brushNone) return;
        painter.setBrush(Qt::NoBrush);
        brushSet = brushNone = true;
    }
    void Brush(QPainter& painter, Color c, double opacity) {
        if (brushSet && !brushNone && brushFrom == c && brushOpacity == opacity) return;
        const QColor colour = WithOpacity(c, opacity);
        const QRgb rgba = colour.rgba();
        brushFrom = c;
        brushOpacity = opacity;
        if (brushSet && !brushNone && brushColour == rgba) return;
        painter.setBrush(colour);
        brushSet = true;
        brushNone = false;
        brushColour = rgba;
    }
};

// A band in gradient rings is filled as pieces laid one on the other, each
// narrower than the one beneath, painted one after the other. Where such
// stacks meet, each ring's smooth edge across the joint would let the rings
// beneath it show through: so a piece reaches across its joints a pixel
// further than each piece of another colour it lies on, and its edge there
// falls where the next ring, reaching further still, covers it. The pieces it
// lies on are those painted just before it (at most kRingWindow back) whose
// box holds its own; pieces of the colour of theirs, laid on one another,
// show no line and need no more.
constexpr size_t kRingWindow = 32;
constexpr int kMostRings = 15;

// By shape, how many of the shapes painted just before it are joint pieces of
// its own fill colour, one after the other (at most kRingWindow): the pieces
// of one band, or of one colour, are painted in a row, and RingsBeneath passes
// over them at once.
void SameFillBefore(const PlacedShape* shapes, size_t count, int threads, std::vector<uint8_t>& same) {
    same.resize(count);
    constexpr size_t kChunk = 8192;
    const size_t chunks = (count + kChunk - 1) / kChunk;
    fw::ParallelFor(static_cast<int>(chunks), chunks > 1 ? threads : 1, [&](int c) {
        const size_t first = static_cast<size_t>(c) * kChunk, end = std::min(count, first + kChunk);
        for (size_t i = first; i < end; ++i) {
            const uint32_t fill = shapes[i].jointFill;
            size_t n = 0;
            if (i > first) {
                n = shapes[i - 1].jointFill == fill ? std::min<size_t>(same[i - 1] + 1, kRingWindow) : 0;
            } else {
                while (n < kRingWindow && n < i && shapes[i - 1 - n].jointFill == fill) ++n;
            }
            same[i] = static_cast<uint8_t>(n);
        }
    });
}

int RingsBeneath(const PlacedShape* shapes, const uint8_t* sameBefore, size_t i) {
    const PlacedShape& placed = shapes[i];
    int rings = 0;
    for (size_t k = 1; k <= kRingWindow && k <= i && rings < kMostRings;) {
        const PlacedShape& before = shapes[i - k];
        if (before.jointFill == PlacedShape::kNoJoint) break;
        if (before.jointFill == placed.jointFill) {
            // It and the pieces of its colour just before it lay no ring.
            k += 1 + sameBefore[i - k];
            continue;
        }
        if (before.box.adjusted(-1, -1, 1, 1).contains(placed.box)) ++rings;
        ++k;
    }
    return rings;
}

// The rings laid on a piece: the pieces painted right after it whose box its
// own holds (the next piece that it does not hold begins another stack).
int RingsAbove(const PlacedShape* shapes, size_t count, size_t i) {
    const PlacedShape& placed = shapes[i];
    const QRectF box = placed.box.adjusted(-1, -1, 1, 1);
    int rings = 0;
    for (size_t k = i + 1; k < count && k <= i + kRingWindow && rings < kMostRings; ++k) {
        const PlacedShape& after = shapes[k];
        if (after.jointFill == PlacedShape::kNoJoint || !box.contains(after.box)) break;
        if (after.jointFill != placed.jointFill) ++rings;
    }
    return rings;
}

// The figure painted right after the piece at `index` when it is a ring
// laid on that piece (a piece of a band whose box the piece's holds), with
// its open side that lies on the piece's side from (ax, ay) to (bx, by)
// (within a hundredth of a device pixel, `scale` device pixels to a unit);
// none otherwise.
const FigureShape* RingLaidOn(const PlacedShape* shapes, size_t count, size_t index, double ax, double ay, double bx,
                              double by, double scale, int& side) {
    if (index + 1 >= count) return nullptr;
    const PlacedShape& placed = shapes[index];
    const PlacedShape& next = shapes[index + 1];
    if (next.jointFill == PlacedShape::kNoJoint || next.ox != placed.ox || next.oy != placed.oy ||
        next.scale != placed.scale || !placed.box.adjusted(-1, -1, 1, 1).contains(next.box))
        return nullptr;
    const auto* ring = static_cast<const FigureShape*>(next.shape);
    const double tolerance = 0.01 / scale;
    double distance = 0;
    SideEnds ends;
    side = OpenSideOnLine(ring->Segments, ax, ay, bx, by, distance, &ends);
    if (side < 0 || distance > tolerance) return nullptr;
    // Its ends between the piece's.
    const double l = std::hypot(bx - ax, by - ay);
    auto within = [&](double x, double y) {
        const double along = l > 0 ? ((bx - ax) * (x - ax) + (by - ay) * (y - ay)) / l : 0;
        return along >= -tolerance && along <= l + tolerance;
    };
    return within(ends.ax, ends.ay) && within(ends.bx, ends.by) ? ring : nullptr;
}

// How the fill of a piece meets what lies against each of its open sides
// (RingsBeneath and RingsAbove counted when asked, once), in units of the
// figure, `scale` device pixels to one.
// - Across a plain joint it reaches half a device pixel, and a pixel more
//   for each ring beneath: the screen knows its pixel, and half of one
//   covers the pixel that the two smoothed ends share. It does not run on
//   under the next piece as the export files do (they cannot know the scale
//   they are shown at): the screen paints the rings of a piece one on the
//   other before the next piece, so a ring running on under the next
//   piece's would lie under that piece's wider ring, painted before its
//   own, whose smoothed end would then show across the ring.
// - Where the band changes level, the piece on top is drawn back half a
//   pixel off the side, so that the lines of the one beneath (painted
//   before it) stay whole up to it, and it leaves the ring laid on it
//   (drawn back as far) the part of that ring's piece next to the side, 1.5
//   pixels deep, as the export files do: no ring's end lies under the
//   smoothed end of the ring laid on it, and no ring is drawn back further
//   than the narrowest (a band crossing beneath can lie a pixel from where
//   the band changes level). The files leave the near half of the ring's
//   piece, not knowing the scale they are shown at; on the screen what lies
//   beneath that part is the piece beneath reaching on, a few pixels. That
//   piece reaches a pixel past where the ring of the piece on top begins,
//   and a pixel more for each ring laid on it. Without a ring found laid
//   on it, the piece on top is drawn back a pixel further than the rings
//   laid on it.
struct JointOutlines {
    const PlacedShape* shapes;
    size_t count, index;
    double scale;
    int beneath, above;  // RingsBeneath and RingsAbove of the piece
    SideOutline operator()(const FigureShape& f, const JointSide& kind, size_t k) {
        SideOutline o;
        o.bend = kind.bend;
        if (kind.level == JointSide::Same) {
            o.depth = (0.5 + beneath) / scale;
            return o;
        }
        if (kind.level == JointSide::Beneath) {
            o.depth = (1.5 + above) / scale;
            return o;
        }
        const CurveShape& a = f.Segments[k];
        const CurveShape& b = f.Segments[(k + 1) % f.Segments.size()];
        int side = 0;
        if (const FigureShape* ring = RingLaidOn(shapes, count, index, a.X2, a.Y2, b.X, b.Y, scale, side)) {
            o.depth = -0.5 / scale;
            o.around = &ring->Segments;
            o.aroundSide = side;
            o.aroundDepth = 1.5 / scale;
            return o;
        }
        o.depth = -(0.5 + above) / scale;
        return o;
    }
};

// Appends an outline to a path, its points placed by a mapper.
class PathSink final : public OutlineSink {
public:
    PathSink(QPainterPath& path, const Mapper& m) : path_(path), m_(m) {}
    void MoveTo(double x, double y) override { path_.moveTo(m_(x, y)); }
    void LineTo(double x, double y) override { path_.lineTo(m_(x, y)); }
    void QuadTo(double cx, double cy, double x, double y) override { path_.quadTo(m_(cx, cy), m_(x, y)); }
    void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
        path_.cubicTo(m_(c1x, c1y), m_(c2x, c2y), m_(x, y));
    }
    // The path's own closing side, as a figure's path is closed.
    void Close() override { path_.closeSubpath(); }

private:
    QPainterPath& path_;
    const Mapper& m_;
};

// The outline of a figure whose open sides are joints, each open side met
// as JointOutlines tells.
void AppendJoinedFigure(QPainterPath& path, const FigureShape& f, const Mapper& m, JointOutlines&& outlines) {
    const std::vector<CurveShape>& segments = f.Segments;
    const size_t n = segments.size();
    // The sides' outlines, kept from figure to figure with their room.
    thread_local std::vector<SideOutline> sides;
    sides.clear();
    for (size_t k = 0; k < n; ++k) {
        const CurveShape& a = segments[k];
        const CurveShape& b = segments[(k + 1) % n];
        if (a.X2 == b.X && a.Y2 == b.Y) continue;
        const size_t s = sides.size();
        sides.push_back(outlines(f, s < f.JointSides.size() ? f.JointSides[s] : JointSide(), k));
    }
    PathSink sink(path, m);
    TraceBandPiece(segments, sides.data(), sides.size(), sink);
}

// The path of a curve shape: its start, then the curve, as QPainterPath
// builds it (moveTo, then lineTo, quadTo or cubicTo). A line or a cubic of the
// same form as the curve painted before it has the points of that curve's
// path moved to its own, which costs a fraction of building the path anew:
// the path holds the same elements as one built anew would. Forms that
// QPainterPath shortens (a line to its own start, a cubic all of whose points
// are one) or refuses (coordinates beyond its range) are built anew.
const QPainterPath& CurvePath(PainterState& state, const CurveShape& c, const Mapper& m) {
    constexpr double kLargest = 1e100;  // well within what QPainterPath takes as it is
    auto usable = [&](const QPointF& p) { return std::fabs(p.x()) < kLargest && std::fabs(p.y()) < kLargest; };
    const QPointF p0 = m(c.X, c.Y), p3 = m(c.X2, c.Y2);
    QPainterPath& path = state.curve;
    int form = -1;
    if (usable(p0) && usable(p3)) {
        if (c.Order == 2) {
            const QPointF c1 = m(c.ControlX[0], c.ControlY[0]), c2 = m(c.ControlX[1], c.ControlY[1]);
            if (usable(c1) && usable(c2) && !(p0 == c1 && c1 == c2 && c2 == p3)) {
                form = 2;
                if (state.curveForm == 2) {
                    path.setElementPositionAt(0, p0.x(), p0.y());
                    path.setElementPositionAt(1, c1.x(), c1.y());
                    path.setElementPositionAt(2, c2.x(), c2.y());
                    path.setElementPositionAt(3, p3.x(), p3.y());
                    return path;
                }
            }
        } else if (c.Order == 0 && !(p3 == p0)) {
            form = 0;
            if (state.curveForm == 0) {
                path.setElementPositionAt(0, p0.x(), p0.y());
                path.setElementPositionAt(1, p3.x(), p3.y());
                return path;
            }
        }
    }
    path.clear();
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(p0);
    AppendCurve(path, c, m);
    // Only a path built as expected is taken up by the next curve.
    const bool expected = form == 2 ? path.elementCount() == 4 && path.elementAt(1).isCurveTo()
                                    : form == 0 && path.elementCount() == 2 && path.elementAt(1).isLineTo();
    state.curveForm = expected && path.elementAt(0).isMoveTo() ? form : -1;
    return path;
}

// The two painters of a band (PaintBands), each with its state: lines (the
// curve shapes, the borders) go through the one over the whole picture, the
// smooth fills of figures without a border through the one that ends with
// the band.
struct Painters {
    QPainter& lines;
    QPainter& fills;
    PainterState lineState, fillState;
    size_t count = 0;  // the shapes painted
    // By piece whose open sides are joints, its RingsBeneath and RingsAbove
    // (counted once, as the bands are planned).
    const uint8_t* rings = nullptr;
};

void PaintOne(Painters& painters, const PlacedShape* shapes, size_t index) {
    const PlacedShape& placed = shapes[index];
    const Object2D& s = *placed.shape;
    Mapper m{placed.ox, placed.oy, placed.scale};
    if (s.Kind() == ShapeKind::Curve) {
        const auto& c = static_cast<const CurveShape&>(s);
        PainterState& state = painters.lineState;
        const QPainterPath& path = CurvePath(state, c, m);
        state.BorderPen(painters.lines, c, placed.scale);
        state.NoBrush(painters.lines);
        painters.lines.drawPath(path);
        return;
    }
    const auto& f = static_cast<const FigureShape&>(s);
    const bool fillOnly = painters.lineState.antialias && !HasBorder(f, placed.scale);
    QPainter& painter = fillOnly ? painters.fills : painters.lines;
    PainterState& state = fillOnly ? painters.fillState : painters.lineState;
    QPainterPath& path = state.path;
    path.clear();
    path.setFillRule(Qt::WindingFill);
    // A piece of a larger area painted smooth reaches half a pixel across its
    // open sides, so that no line shows where it meets the next piece (a
    // pixel more for each ring it lies on; where the band changes level, as
    // JointOutlines tells).
    if (f.OpenSidesAreJoints && state.antialias && f.Fill > 0 && !HasBorder(f, placed.scale)) {
        AppendJoinedFigure(path, f, m,
                           JointOutlines{shapes, painters.count, index, std::fabs(placed.scale),
                                         painters.rings[2 * index], painters.rings[2 * index + 1]});
    } else {
        path.moveTo(m(f.Segments.front().X, f.Segments.front().Y));
        for (const CurveShape& seg : f.Segments) {
            QPointF start = m(seg.X, seg.Y);
            if (start != path.currentPosition()) path.lineTo(start);
            AppendCurve(path, seg, m);
        }
        path.closeSubpath();
    }
    if (f.Fill > 0)
        state.Brush(painter, f.FillColor, f.Fill);
    else
        state.NoBrush(painter);
    if (HasBorder(f, placed.scale))
        state.BorderPen(painter, f, placed.scale);
    else
        state.NoPen(painter);
    painter.drawPath(path);
}

}  // namespace

void AppendPlacedShapes(const Object2D* const* shapes, size_t count, double x, double y, int threads,
                        std::vector<PlacedShape>& out, size_t* firsts) {
    threads = fw::ThreadCount(threads);
    if (threads == 1) {
        for (size_t s = 0; s < count; ++s) {
            if (firsts) firsts[s] = out.size();
            if (shapes[s]) Place(*shapes[s], x, y, 1.0, 0, out);
        }
        return;
    }
    // The runs of all the shapes, placed side by side; a shape that is not a
    // group is a run of its own.
    thread_local std::vector<PlacementRun> keptRuns;
    thread_local std::vector<size_t> keptRunOfShape;
    // This thread's, for the helpers too.
    std::vector<PlacementRun>& runs = keptRuns;
    std::vector<size_t>& runOfShape = keptRunOfShape;
    runs.clear();
    runOfShape.assign(count + 1, 0);
    for (size_t s = 0; s < count; ++s) {
        runOfShape[s] = runs.size();
        if (!shapes[s]) continue;
        if (shapes[s]->Kind() == ShapeKind::Group)
            CutIntoRuns(static_cast<const Group2D&>(*shapes[s]), x, y, 1.0, 0, runs);
        else
            runs.push_back({nullptr, s, s, x, y, 1.0, 0});
    }
    runOfShape[count] = runs.size();
    // The runs' lists are kept from call to call, with their room.
    thread_local std::vector<std::vector<PlacedShape>> kept;
    std::vector<std::vector<PlacedShape>>& parts = kept;  // this thread's, for the helpers too
    if (parts.size() < runs.size()) parts.resize(runs.size());
    fw::ParallelFor(static_cast<int>(runs.size()), threads, [&](int k) {
        const PlacementRun& r = runs[static_cast<size_t>(k)];
        std::vector<PlacedShape>& part = parts[static_cast<size_t>(k)];
        part.clear();
        if (!r.group) {
            Place(*shapes[r.first], r.cx, r.cy, r.cs, r.depth, part);
            return;
        }
        part.reserve(r.last - r.first);
        PlaceItems(*r.group, r.first, r.last, r.cx, r.cy, r.cs, r.depth, part);
    });
    // Each run's shapes copied to their place after those of the runs before.
    std::vector<size_t> at(runs.size() + 1, out.size());
    for (size_t k = 0; k < runs.size(); ++k) at[k + 1] = at[k] + parts[k].size();
    if (firsts)
        for (size_t s = 0; s < count; ++s) firsts[s] = at[runOfShape[s]];
    out.resize(at[runs.size()]);
    fw::ParallelFor(static_cast<int>(runs.size()), out.size() - at[0] >= (size_t{1} << 14) ? threads : 1, [&](int k) {
        const std::vector<PlacedShape>& part = parts[static_cast<size_t>(k)];
        std::copy(part.begin(), part.end(), out.begin() + static_cast<ptrdiff_t>(at[static_cast<size_t>(k)]));
    });
}

void AppendPlacedShapes(const Object2D& shape, double x, double y, int threads, std::vector<PlacedShape>& out) {
    const Object2D* one = &shape;
    AppendPlacedShapes(&one, 1, x, y, threads, out, nullptr);
}

void PlaceShapes(const Object2D& shape, double x, double y, int threads, std::vector<PlacedShape>& out) {
    out.clear();
    AppendPlacedShapes(shape, x, y, threads, out);
}

std::vector<PlacedShape> PlaceShapes(const Object2D& shape, double x, double y, int threads) {
    std::vector<PlacedShape> out;
    PlaceShapes(shape, x, y, threads, out);
    return out;
}

// Paints the shapes of a band one by one. (The shapes lie apart in memory,
// each where the curve stage made it: the ones a few places further on in
// the band are fetched while one is painted.)
struct ShapeWorker {
    const PlacedShape* shapes;
    Painters painters;
    void operator()(int i) { PaintOne(painters, shapes, static_cast<size_t>(i)); }
    void Ahead(int i) const {
        const char* s = reinterpret_cast<const char*>(shapes[static_cast<size_t>(i)].shape);
        __builtin_prefetch(s);
        __builtin_prefetch(s + 64);
    }
};

void PaintShapes(QImage& image, const std::vector<PlacedShape>& shapes, bool antialias, int threads,
                 const QRegion* clip) {
    PaintShapes(image, shapes.data(), shapes.size(), antialias, threads, clip);
}

void PaintShapes(QImage& image, const PlacedShape* shapes, size_t count, bool antialias, int threads,
                 const QRegion* clip) {
    // A piece whose fill reaches across its joints paints past its box by up
    // to twice its reach (along its edges): the bands it can touch.
    // (Kept from call to call with its room; this thread's, for the helpers
    // too.)
    thread_local std::vector<uint8_t> keptSameBefore;
    std::vector<uint8_t>& sameBefore = keptSameBefore;
    SameFillBefore(shapes, count, threads, sameBefore);
    // The rings beneath and above each piece, counted as its box is worked
    // out (once for each shape), for its outline in every band it is
    // painted in.
    thread_local std::vector<uint8_t> keptRings;
    std::vector<uint8_t>& rings = keptRings;
    rings.resize(2 * count);
    auto box = [&](size_t i) {
        const PlacedShape& placed = shapes[i];
        if (placed.jointFill == PlacedShape::kNoJoint) return placed.box;
        const int beneath = RingsBeneath(shapes, sameBefore.data(), i), above = RingsAbove(shapes, count, i);
        rings[2 * i] = static_cast<uint8_t>(beneath);
        rings[2 * i + 1] = static_cast<uint8_t>(above);
        const double reach = 1.5 + std::max(beneath, above);
        return placed.box.adjusted(-2 * reach, -2 * reach, 2 * reach, 2 * reach);
    };
    const BandPlan plan = PlanBands(image.width(), image.height(), count, box, threads, clip);
    PaintBands(image, plan, threads, [&](QPainter& lines, QPainter& fills) {
        lines.setRenderHint(QPainter::Antialiasing, antialias);
        fills.setRenderHint(QPainter::Antialiasing, antialias);
        Painters painters{lines, fills, {}, {}, count, rings.data()};
        painters.lineState.antialias = painters.fillState.antialias = antialias;
        return ShapeWorker{shapes, std::move(painters)};
    }, clip);
}

}  // namespace fw::detail

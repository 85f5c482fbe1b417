#include "framework/core/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

CurveShape CurveShape::Line(double x1, double y1, double x2, double y2) {
    CurveShape c;
    c.Order = 0;
    c.X = x1;
    c.Y = y1;
    c.X2 = x2;
    c.Y2 = y2;
    return c;
}

CurveShape CurveShape::Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                             double y3) {
    CurveShape c;
    c.Order = 2;
    c.X = x0;
    c.Y = y0;
    c.ControlX[0] = x1;
    c.ControlY[0] = y1;
    c.ControlX[1] = x2;
    c.ControlY[1] = y2;
    c.X2 = x3;
    c.Y2 = y3;
    return c;
}

namespace {

// The unit heading of a curve at its end (towards its end point) or at its
// start (away from its start point): from the nearest of its other points
// that lies at least `least` from that end (a control leg shorter than that,
// a small twist at the very end, does not give the edge's way), else from the
// nearest that differs from it; none (0, 0) for a curve that is a single point.
void Heading(const CurveShape& c, bool atEnd, double least, double& dx, double& dy) {
    double x[4], y[4];
    int n = 0;
    x[n] = c.X;
    y[n++] = c.Y;
    for (int k = 0; k < c.Order && k < 2; ++k) {
        x[n] = c.ControlX[k];
        y[n++] = c.ControlY[k];
    }
    x[n] = c.X2;
    y[n++] = c.Y2;
    double nearX = 0, nearY = 0, nearLength = 0;
    for (int k = 1; k < n; ++k) {
        dx = atEnd ? x[n - 1] - x[n - 1 - k] : x[k] - x[0];
        dy = atEnd ? y[n - 1] - y[n - 1 - k] : y[k] - y[0];
        const double ll = dx * dx + dy * dy;
        if (!(ll > 0 && ll < std::numeric_limits<double>::infinity())) continue;
        const double l = std::sqrt(ll);
        if (l >= least) {
            dx /= l;
            dy /= l;
            return;
        }
        if (nearLength == 0) {
            nearX = dx / l;
            nearY = dy / l;
            nearLength = l;
        }
    }
    dx = nearX;
    dy = nearY;
}

}  // namespace

JointReach ReachAcrossJoint(const CurveShape& arriving, const CurveShape& leaving, double depth, double area,
                            bool bend) {
    JointReach r;
    const double sx = leaving.X - arriving.X2, sy = leaving.Y - arriving.Y2;
    const double ll = sx * sx + sy * sy;
    if (!(ll > 0) || !(ll < std::numeric_limits<double>::infinity()) || !(depth != 0) || !std::isfinite(depth) ||
        !(area != 0) || !std::isfinite(area))
        return r;
    const double length = std::sqrt(ll);
    // u across the side, out of the piece: the piece lies to the left of
    // P -> Q for a positive area; t along it, from P to Q.
    const double side = area > 0 ? 1.0 : -1.0;
    const double ux = side * sy / length, uy = -side * sx / length;
    const double tx = sx / length, ty = sy / length;
    const bool back = depth < 0;
    const double d = std::min(std::fabs(depth), length / 2);
    // The move of an end whose segment heads (hx, hy) out of the piece there,
    // the side's other end lying `toOther` (+1 or -1 times t) from it:
    // on along that heading, where the next piece's edge carries on, so that
    // the side moves d out (at most 2d along the heading: a side that runs
    // nearly along the edges, as where a thin band is cut along its length,
    // moves less far rather than sideways out of the band); none where the
    // edge runs along the side or a little back into the piece (edges that
    // cross there, as a pen nib's do where the band turns across the nib),
    // since a move of that end would leave the band; straight out by d where
    // the edge turns right back (a hook at an inner corner, where the
    // neighbour's edge hooks the other way). Drawn back, the end moves back
    // along its edge. At a bend, the end of the turn's outer edge (heading
    // away from the other end) stays and gives a corner on the next piece's
    // edge instead.
    auto move = [&](double hx, double hy, double toOther, double& mx, double& my, bool& corner, double& cx,
                    double& cy) {
        const double out = hx * ux + hy * uy;
        const double along = out > 1e-9 ? std::min(d / out, 2 * d) : 0.0;
        if (back) {
            mx = -along * hx;
            my = -along * hy;
            return;
        }
        if (bend && along > 0 && toOther * (hx * tx + hy * ty) < 0) {
            // The mirror of the heading in the side: 2 (h.u) u - h.
            corner = true;
            cx = along * (2 * out * ux - hx);
            cy = along * (2 * out * uy - hy);
            mx = my = 0;
            return;
        }
        const double straight = out <= -0.5 ? d : 0.0;
        mx = along * hx + straight * ux;
        my = along * hy + straight * uy;
    };
    double inX, inY, outX, outY;
    Heading(arriving, true, 2 * d, inX, inY);
    Heading(leaving, false, 2 * d, outX, outY);
    move(inX, inY, 1.0, r.px, r.py, r.afterP, r.ax, r.ay);
    move(-outX, -outY, -1.0, r.qx, r.qy, r.beforeQ, r.bx, r.by);
    return r;
}

bool SharedSide(const CurveShape& a1, const CurveShape& a2, const CurveShape& b1, const CurveShape& b2,
                double tolerance, bool& bend) {
    bend = false;
    auto near = [&](const CurveShape& a, const CurveShape& b) {
        return std::hypot(a.X2 - b.X2, a.Y2 - b.Y2) <= tolerance;
    };
    const bool straight = near(a1, b1) && near(a2, b2);
    if (!straight && !(near(a1, b2) && near(a2, b1))) return false;
    // The band carries on where each edge's heading at the side is the
    // reverse of the heading of the next piece's edge that ends there.
    const double least = std::hypot(a1.X2 - a2.X2, a1.Y2 - a2.Y2) / 4;
    constexpr double kInLine = 0.99619469809174555;  // cos 5 degrees
    auto turns = [&](const CurveShape& a, const CurveShape& b) {
        double ax, ay, bx, by;
        Heading(a, true, least, ax, ay);
        Heading(b, true, least, bx, by);
        return -(ax * bx + ay * by) < kInLine && (ax != 0 || ay != 0) && (bx != 0 || by != 0);
    };
    bend = turns(a1, straight ? b1 : b2) || turns(a2, straight ? b2 : b1);
    return true;
}

double ControlPolygonArea(const std::vector<CurveShape>& segments) {
    double twice = 0;
    bool first = true;
    double x0 = 0, y0 = 0, px = 0, py = 0;
    auto add = [&](double x, double y) {
        if (first) {
            x0 = px = x;
            y0 = py = y;
            first = false;
            return;
        }
        twice += px * y - x * py;
        px = x;
        py = y;
    };
    for (const CurveShape& c : segments) {
        add(c.X, c.Y);
        for (int k = 0; k < c.Order && k < 2; ++k) add(c.ControlX[k], c.ControlY[k]);
        add(c.X2, c.Y2);
    }
    if (!first) twice += px * y0 - x0 * py;
    return twice;
}

namespace {

// The curve with its start part moved by (sx, sy) and its end part by
// (ex, ey): the start and the end, with a cubic's first control point
// following the start and its second the end, so that the curve keeps its
// headings there (a quadratic's control point stays).
CurveShape WithEndsMoved(const CurveShape& c, double sx, double sy, double ex, double ey) {
    CurveShape m = c;
    m.X += sx;
    m.Y += sy;
    m.X2 += ex;
    m.Y2 += ey;
    if (c.Order == 2) {
        m.ControlX[0] += sx;
        m.ControlY[0] += sy;
        m.ControlX[1] += ex;
        m.ControlY[1] += ey;
    }
    return m;
}

CurveShape Reversed(const CurveShape& c) {
    CurveShape r = c;
    r.X = c.X2;
    r.Y = c.Y2;
    r.X2 = c.X;
    r.Y2 = c.Y;
    if (c.Order == 2) {
        std::swap(r.ControlX[0], r.ControlX[1]);
        std::swap(r.ControlY[0], r.ControlY[1]);
    }
    return r;
}

// Whether segment b starts where segment a ends (no open side between them).
bool Meets(const CurveShape& a, const CurveShape& b) { return a.X2 == b.X && a.Y2 == b.Y; }

// The segment after which open side `side` of a piece lies (sides numbered
// in order round the outline, the closing side last), or -1.
int SegmentBeforeSide(const std::vector<CurveShape>& segments, int side) {
    const size_t n = segments.size();
    int seen = 0;
    for (size_t k = 0; k < n; ++k)
        if (!Meets(segments[k], segments[(k + 1) % n]) && seen++ == side) return static_cast<int>(k);
    return -1;
}

// The edges of a piece at its open side after segment k, each as the run of
// segments that ends on the side: the run arriving at it, and the run
// leaving it turned round. Whether the piece's first segment is in the
// arriving run.
bool EdgesAtSide(const std::vector<CurveShape>& segments, size_t k, std::vector<CurveShape>& arriving,
                 std::vector<CurveShape>& leaving) {
    const size_t n = segments.size();
    arriving.clear();
    leaving.clear();
    size_t first = k, taken = 1;
    while (taken < n && Meets(segments[(first + n - 1) % n], segments[first])) {
        first = (first + n - 1) % n;
        ++taken;
    }
    bool holdsFirst = false;
    for (size_t j = 0; j < taken; ++j) {
        arriving.push_back(segments[(first + j) % n]);
        holdsFirst = holdsFirst || (first + j) % n == 0;
    }
    size_t last = (k + 1) % n;
    size_t more = 1;
    while (taken + more < n && Meets(segments[last], segments[(last + 1) % n])) {
        last = (last + 1) % n;
        ++more;
    }
    for (size_t j = 0; j < more; ++j) leaving.push_back(Reversed(segments[(last + n - j) % n]));
    return holdsFirst;
}

// Where the cut across an edge (a run of segments ending on a side) lies:
// in segment `seg`, at share `share` of it from its end (of its parameter
// for a curve alone in its edge, of its length otherwise); `whole`: at the
// start of the edge's first segment (rounding left the halfway point past
// it).
struct Cut {
    size_t seg = 0;
    double share = 0.5;
    bool whole = false;
};

Cut CutAcross(const std::vector<CurveShape>& edge, double depth) {
    Cut c;
    if (edge.size() == 1 && edge[0].Order != 0) {
        const double chord = std::hypot(edge[0].X2 - edge[0].X, edge[0].Y2 - edge[0].Y);
        if (depth > 0 && chord > 0) c.share = std::min(0.5, depth / chord);
        return c;
    }
    double total = 0;
    for (const CurveShape& s : edge) total += std::hypot(s.X2 - s.X, s.Y2 - s.Y);
    double rest = depth > 0 ? std::min(total / 2, depth) : total / 2;
    for (size_t k = edge.size(); k-- > 0;) {
        const double l = std::hypot(edge[k].X2 - edge[k].X, edge[k].Y2 - edge[k].Y);
        if (l >= rest) {
            c.seg = k;
            c.share = l > 0 ? rest / l : 0;
            return c;
        }
        rest -= l;
    }
    c.whole = true;
    return c;
}

// The part of curve c from its end to its point at share s of its
// parameter from there, as a curve of c's order: from c's end, by the
// controls next to the end and next to that point, to the point.
CurveShape EndPart(const CurveShape& c, double s) {
    CurveShape p;
    p.Order = c.Order;
    p.X = c.X2;
    p.Y = c.Y2;
    const double u = 1 - s;
    if (c.Order == 0) {
        p.X2 = c.X2 + s * (c.X - c.X2);
        p.Y2 = c.Y2 + s * (c.Y - c.Y2);
        return p;
    }
    if (c.Order == 1) {
        p.ControlX[0] = u * c.X2 + s * c.ControlX[0];
        p.ControlY[0] = u * c.Y2 + s * c.ControlY[0];
        p.X2 = s * s * c.X + 2 * s * u * c.ControlX[0] + u * u * c.X2;
        p.Y2 = s * s * c.Y + 2 * s * u * c.ControlY[0] + u * u * c.Y2;
        return p;
    }
    // The sums are taken from the start's side: at s = 1/2 they are the
    // midpoints' sums, to the last bit.
    p.ControlX[0] = u * c.X2 + s * c.ControlX[1];
    p.ControlY[0] = u * c.Y2 + s * c.ControlY[1];
    p.ControlX[1] = s * s * c.ControlX[0] + 2 * s * u * c.ControlX[1] + u * u * c.X2;
    p.ControlY[1] = s * s * c.ControlY[0] + 2 * s * u * c.ControlY[1] + u * u * c.Y2;
    p.X2 = s * s * s * c.X + 3 * s * s * u * c.ControlX[0] + 3 * s * u * u * c.ControlX[1] + u * u * u * c.X2;
    p.Y2 = s * s * s * c.Y + 3 * s * s * u * c.ControlY[0] + 3 * s * u * u * c.ControlY[1] + u * u * u * c.Y2;
    return p;
}

// Draws a segment from its start (where the outline is) to (x, y), by its
// controls.
void Forwards(const CurveShape& c, double x, double y, OutlineSink& out) {
    if (c.Order == 2)
        out.CubicTo(c.ControlX[0], c.ControlY[0], c.ControlX[1], c.ControlY[1], x, y);
    else if (c.Order == 1)
        out.QuadTo(c.ControlX[0], c.ControlY[0], x, y);
    else
        out.LineTo(x, y);
}

void Forwards(const CurveShape& c, OutlineSink& out) { Forwards(c, c.X2, c.Y2, out); }

// From the end of `edge` back along it to the cut.
void BackToTheCut(const std::vector<CurveShape>& edge, const Cut& cut, OutlineSink& out) {
    for (size_t k = edge.size(); k-- > 0;) {
        if (cut.whole || k > cut.seg) {
            Forwards(Reversed(edge[k]), out);
            continue;
        }
        Forwards(EndPart(edge[k], cut.share), out);
        return;
    }
}

// Across to the cut on `edge` and along it to its end, or to (x, y) instead
// when `to` (the same point within the side's tolerance).
void FromTheCut(const std::vector<CurveShape>& edge, const Cut& cut, bool to, double x, double y,
                OutlineSink& out) {
    if (edge.empty()) return;
    size_t k = 0;
    if (cut.whole) {
        out.LineTo(edge[0].X, edge[0].Y);
    } else {
        k = cut.seg;
        const CurveShape p = Reversed(EndPart(edge[k], cut.share));
        out.LineTo(p.X, p.Y);
        const bool last = k + 1 == edge.size();
        Forwards(p, last && to ? x : p.X2, last && to ? y : p.Y2, out);
        ++k;
    }
    for (; k < edge.size(); ++k) {
        const bool last = k + 1 == edge.size();
        Forwards(edge[k], last && to ? x : edge[k].X2, last && to ? y : edge[k].Y2, out);
    }
}

}  // namespace

void TraceBandPiece(const std::vector<CurveShape>& segments, const SideOutline* sides, size_t count,
                    OutlineSink& out) {
    const size_t n = segments.size();
    if (n == 0) return;
    const double area = ControlPolygonArea(segments);
    static const SideOutline kStraight;
    auto sideOutline = [&](size_t s) -> const SideOutline& { return s < count ? sides[s] : kStraight; };
    // Whether an open side follows each segment, found once (kept from
    // piece to piece with its room).
    thread_local std::vector<uint8_t> opens;
    opens.resize(n);
    for (size_t k = 0; k + 1 < n; ++k) opens[k] = !Meets(segments[k], segments[k + 1]);
    opens[n - 1] = !Meets(segments[n - 1], segments[0]);
    auto open = [&](size_t k) { return opens[k] != 0; };
    // The moves of the ends of the side after segment k, open side s.
    auto reach = [&](size_t k, size_t s) {
        if (!open(k)) return JointReach();
        const SideOutline& o = sideOutline(s);
        if (o.around && o.runOn) return JointReach();
        return ReachAcrossJoint(segments[k], segments[(k + 1) % n], o.depth, area, o.bend);
    };
    size_t opened = 0;
    for (size_t k = 0; k + 1 < n; ++k) opened += open(k);

    double atX = 0, atY = 0;  // where the outline is
    auto lineTo = [&](double x, double y) {
        out.LineTo(x, y);
        atX = x;
        atY = y;
    };
    // Round the near part of the other piece at open side s, from where the
    // outline is to Q (the next segment's start, moved).
    auto round = [&](size_t s, double qx, double qy) {
        const SideOutline& o = sideOutline(s);
        const std::vector<CurveShape>& other = *o.around;
        const int before = SegmentBeforeSide(other, o.aroundSide);
        // The edges of the piece gone round, kept from call to call with their room.
        thread_local std::vector<CurveShape> arriving, leaving;
        if (before < 0) {
            lineTo(qx, qy);
            return;
        }
        const bool arrivingFirst = EdgesAtSide(other, static_cast<size_t>(before), arriving, leaving);
        if (!o.runOn) {
            // That piece's side moved as far as this one's.
            const size_t b = static_cast<size_t>(before);
            const JointReach m = ReachAcrossJoint(other[b], other[(b + 1) % other.size()], o.depth,
                                                  ControlPolygonArea(other), false);
            arriving.back() = WithEndsMoved(arriving.back(), 0, 0, m.px, m.py);
            leaving.back() = WithEndsMoved(leaving.back(), 0, 0, m.qx, m.qy);
        }
        // The edge that ends nearer P first (of two as near, the one the
        // other piece's outline begins with).
        const std::vector<CurveShape>* a = arrivingFirst ? &arriving : &leaving;
        const std::vector<CurveShape>* b = arrivingFirst ? &leaving : &arriving;
        auto d = [](double x0, double y0, const CurveShape& c) { return std::hypot(c.X2 - x0, c.Y2 - y0); };
        if (!(d(atX, atY, a->back()) + d(qx, qy, b->back()) <= d(atX, atY, b->back()) + d(qx, qy, a->back())))
            std::swap(a, b);
        if (!o.runOn) out.LineTo(a->back().X2, a->back().Y2);
        BackToTheCut(*a, CutAcross(*a, o.aroundDepth), out);
        FromTheCut(*b, CutAcross(*b, o.aroundDepth), o.runOn, qx, qy, out);
        if (!o.runOn) out.LineTo(qx, qy);
        atX = qx;
        atY = qy;
    };

    const JointReach closing = reach(n - 1, opened);
    JointReach before = closing;
    double startX = 0, startY = 0;
    size_t s = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t side = k + 1 < n ? s : opened;
        const JointReach after = k + 1 < n ? reach(k, s) : closing;
        if (k + 1 < n) s += open(k);
        // The segment with its start moved as the side before it moves it
        // and its end as the side after it.
        const CurveShape& c = segments[k];
        const CurveShape moved = WithEndsMoved(c, before.qx, before.qy, after.px, after.py);
        if (k == 0) {
            startX = before.beforeQ ? c.X + before.bx : moved.X;
            startY = before.beforeQ ? c.Y + before.by : moved.Y;
            out.MoveTo(startX, startY);
            atX = startX;
            atY = startY;
            if (before.beforeQ) lineTo(moved.X, moved.Y);
        } else {
            if (before.beforeQ) lineTo(c.X + before.bx, c.Y + before.by);
            if (moved.X != atX || moved.Y != atY) lineTo(moved.X, moved.Y);
        }
        Forwards(moved, out);
        atX = moved.X2;
        atY = moved.Y2;
        if (after.afterP) lineTo(c.X2 + after.ax, c.Y2 + after.ay);
        if (open(k) && sideOutline(side).around) {
            const CurveShape& next = segments[(k + 1) % n];
            round(side, next.X + after.qx, next.Y + after.qy);
        }
        before = after;
    }
    out.Close();
}

int OpenSideOnLine(const std::vector<CurveShape>& segments, double ax, double ay, double bx, double by,
                   double& distance, SideEnds* ends) {
    const double l = std::hypot(bx - ax, by - ay);
    auto off = [&](double x, double y) {
        return l > 0 ? std::fabs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / l : std::hypot(x - ax, y - ay);
    };
    const size_t n = segments.size();
    int best = -1, side = 0;
    distance = 0;
    for (size_t k = 0; k < n; ++k) {
        const CurveShape& a = segments[k];
        const CurveShape& b = segments[(k + 1) % n];
        if (Meets(a, b)) continue;
        const double d = off(a.X2, a.Y2) + off(b.X, b.Y);
        if (best < 0 || d < distance) {
            best = side;
            distance = d;
            if (ends) *ends = {a.X2, a.Y2, b.X, b.Y};
        }
        ++side;
    }
    return best;
}

void Box2D::Add(double x, double y) {
    if (!valid) {
        left = right = x;
        top = bottom = y;
        valid = true;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

void Box2D::Add(const Box2D& o) {
    if (!o.valid) return;
    Add(o.left, o.top);
    Add(o.right, o.bottom);
}

namespace {
void AddCurve(Box2D& box, const CurveShape& c) {
    box.Add(c.X, c.Y);
    box.Add(c.X2, c.Y2);
    for (int k = 0; k < c.Order && k < 2; ++k) box.Add(c.ControlX[k], c.ControlY[k]);
}
}  // namespace

Box2D BoundingBox(const Object2D& shape) {
    Box2D box;
    switch (shape.Kind()) {
        case ShapeKind::Curve:
            AddCurve(box, static_cast<const CurveShape&>(shape));
            break;
        case ShapeKind::Figure:
            for (const auto& s : static_cast<const FigureShape&>(shape).Segments) AddCurve(box, s);
            break;
        case ShapeKind::Group: {
            const auto& g = static_cast<const Group2D&>(shape);
            for (const auto& item : g.Items) {
                if (!item) continue;
                Box2D inner = BoundingBox(*item);
                if (!inner.valid) continue;
                box.Add(g.X + g.Scale * inner.left, g.Y + g.Scale * inner.top);
                box.Add(g.X + g.Scale * inner.right, g.Y + g.Scale * inner.bottom);
            }
            break;
        }
    }
    return box;
}

}  // namespace fw

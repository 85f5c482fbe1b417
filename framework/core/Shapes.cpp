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

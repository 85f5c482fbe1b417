// Small builders and checks shared by the offset and end-cap tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bezier/BezierCurve.h"
#include "bezier/BezierMAths.h"

namespace offsettest {

struct XY {
    double x, y;
};

inline BezierPoint P(double x, double y) {
    BezierPoint p;
    p.set(x, y);
    return p;
}

// A curve of the given points (3k + 1 of them) whose anchors all have the
// tangent kind `kind`; closed when asked.
inline BezierCurve Curve(const std::vector<XY>& pts, int32_t kind, bool closed = false) {
    BezierCurve c;
    c.clear();
    for (const XY& p : pts) c.add1PointOnly(p.x, p.y, 2);
    for (int i = 1; i <= c.UBound(); ++i) {
        c.points[i].TypePoint = i % 3 == 1 ? 0 : 1;
        if (i % 3 == 1) c.points[i].TypeTangentes = kind;
    }
    c.FermetureCourbe = closed ? 1 : 0;
    return c;
}

// A straight piece written as a cubic: controls at a third and two thirds.
inline std::vector<XY> Polyline(const std::vector<XY>& corners) {
    std::vector<XY> out{corners[0]};
    for (size_t i = 1; i < corners.size(); ++i) {
        const XY a = corners[i - 1], b = corners[i];
        out.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
        out.push_back({a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
        out.push_back(b);
    }
    return out;
}

inline XY Bez(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2,
              const BezierPoint& p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

inline bool AllFinite(const std::vector<BezierPoint>& pts) {
    for (size_t i = 1; i < pts.size(); ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
    return true;
}

// The cubic approximation of the circle of radius r about (cx, cy), four
// quarter arcs, closed, all anchors smooth.
inline BezierCurve Circle(double cx, double cy, double r) {
    const double k = 0.5522847498307933 * r;
    return Curve({{cx + r, cy},
                  {cx + r, cy + k},
                  {cx + k, cy + r},
                  {cx, cy + r},
                  {cx - k, cy + r},
                  {cx - r, cy + k},
                  {cx - r, cy},
                  {cx - r, cy - k},
                  {cx - k, cy - r},
                  {cx, cy - r},
                  {cx + k, cy - r},
                  {cx + r, cy - k},
                  {cx + r, cy}},
                 1, true);
}

}  // namespace offsettest

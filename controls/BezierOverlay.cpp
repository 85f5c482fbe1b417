/*
 * Paints one curve in three passes over the same point list: first the cubics, then the tangent
 * lines, then the marks, so a mark covers the lines that meet under it. Points are read from index
 * 1, and neighbouring segments share an anchor point, which is why the segment loops advance by
 * three. Positions stay in double until they are handed to the surface as whole pixels.
 */
#include "controls/BezierOverlay.h"

#include <algorithm>
#include <cmath>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace CanvasBezierOverlay {

namespace {

double Distance(const BezierPoint& a, const BezierPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

int32_t Px(double v) { return fw::ToInt32(v); }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// One coordinate of the cubic at t by repeated interpolation, which keeps a
// coordinate that all four points share exactly (a straight horizontal or
// vertical piece stays on its row or column).
double Casteljau(double a, double b, double c, double d, double t) {
    // Three rounds of interpolation reduce four values to one: 0, 10, 20, 30 at t = 0.5 give 5,
    // 15, 25, then 10, 20, then 15.
    const double ab = Lerp(a, b, t), bc = Lerp(b, c, t), cd = Lerp(c, d, t);
    return Lerp(Lerp(ab, bc, t), Lerp(bc, cd, t), t);
}

void Line(DrawingSurface& g, const BezierPoint& a, const BezierPoint& b) {
    g.DrawLine(Px(a.x), Px(a.y), Px(b.x), Px(b.y));
}

}  // namespace

int32_t SegmentSteps(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3) {
    const double length = Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3);
    // An infinite or NaN coordinate gives a single piece instead of a meaningless count.
    if (!std::isfinite(length)) return 1;
    // A control polygon of 100 pixels gives ceil(33.3) = 34 pieces. Coinciding points give length
    // 0, and the lower bound of 1 keeps the division by n in DessinerCourbe valid.
    return std::clamp<int32_t>(fw::ToInt32(std::ceil(length / 3.0)), 1, 512);
}

void DessinerCourbe(DrawingSurface& g, const BezierCurve& curve) {
    const auto& pts = curve.points;
    const int32_t last = curve.UBound();
    g.PenWidth(1);
    g.PenHeight(1);

    // The cubic of each whole segment.
    g.ForeColor(kCurve);
    // With last = 7 segments start at 1 and 4; with last = 6 only the one at 1 is whole, though
    // points 5 and 6 still get their marks below.
    for (int32_t i = 1; i + 3 <= last; i += 3) {
        const BezierPoint &p0 = pts[i], &p1 = pts[i + 1], &p2 = pts[i + 2], &p3 = pts[i + 3];
        const int32_t n = SegmentSteps(p0, p1, p2, p3);
        int32_t px = Px(p0.x), py = Px(p0.y);
        for (int32_t s = 1; s <= n; ++s) {
            // At s = n this is exactly 1, so the pieces run right up to the end anchor point.
            const double t = static_cast<double>(s) / n;
            const int32_t x = Px(Casteljau(p0.x, p1.x, p2.x, p3.x, t));
            const int32_t y = Px(Casteljau(p0.y, p1.y, p2.y, p3.y, t));
            g.DrawLine(px, py, x, y);
            px = x;
            py = y;
        }
        fw::DoEvents();
    }

    // Tangent lines of the shown tangent points.
    for (int32_t i = 1; i + 3 <= last; i += 3) {
        const BezierPoint &start = pts[i], &out = pts[i + 1], &in = pts[i + 2], &end = pts[i + 3];
        if (start.TypeTangentes != 0 && out.PointVisible == 1) {
            g.ForeColor(start.TypeTangentes == 2 ? kIndependentTangent : kTangent);
            Line(g, start, out);
        }
        if (end.TypeTangentes != 0 && in.PointVisible == 1) {
            g.ForeColor(kTangent);
            Line(g, in, end);
        }
    }

    // Marks of the shown points.
    for (int32_t i = 1; i <= last; ++i) {
        const BezierPoint& p = pts[i];
        if (p.PointVisible != 1) continue;
        // Two pixels back on each axis centre the mark: a point at column 10 is covered by columns
        // 8 to 12.
        const int32_t x = Px(p.x) - 2, y = Px(p.y) - 2;
        if (p.TypePoint != 0) {
            g.ForeColor(kTangentMark);
            g.FillOval(x, y, 5, 5);
        } else {
            g.ForeColor(kAnchorFill);
            g.FillRect(x, y, 5, 5);
            g.ForeColor(kAnchorFrame);
            g.DrawRect(x, y, 5, 5);
        }
    }
    g.PenWidth(1);
    g.PenHeight(1);
}

}  // namespace CanvasBezierOverlay

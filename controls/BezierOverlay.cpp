#include "controls/BezierOverlay.h"

#include <algorithm>
#include <cmath>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace CanvasBezierOverlay {

namespace {

double Distance(const BezierPoint& a, const BezierPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

int32_t Px(double v) { return fw::ToInt32(v); }

void Line(DrawingSurface& g, const BezierPoint& a, const BezierPoint& b) {
    g.DrawLine(Px(a.x), Px(a.y), Px(b.x), Px(b.y));
}

}  // namespace

int32_t SegmentSteps(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3) {
    const double length = Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3);
    if (!std::isfinite(length)) return 1;
    return std::clamp<int32_t>(fw::ToInt32(std::ceil(length / 3.0)), 1, 512);
}

void DessinerCourbe(DrawingSurface& g, const BezierCurve& curve) {
    const auto& pts = curve.points;
    const int32_t last = curve.UBound();
    g.PenWidth(1);
    g.PenHeight(1);

    // The cubic of each whole segment.
    g.ForeColor(kCurve);
    for (int32_t i = 1; i + 3 <= last; i += 3) {
        const BezierPoint &p0 = pts[i], &p1 = pts[i + 1], &p2 = pts[i + 2], &p3 = pts[i + 3];
        const int32_t n = SegmentSteps(p0, p1, p2, p3);
        int32_t px = Px(p0.x), py = Px(p0.y);
        for (int32_t s = 1; s <= n; ++s) {
            const double t = static_cast<double>(s) / n;
            const double u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            const int32_t x = Px(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x);
            const int32_t y = Px(b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y);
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

#include "framework/ui/ShapePainter.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <thread>

namespace fw::detail {

namespace {

constexpr int kMaxGroupDepth = 256;  // guards against a group that holds itself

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

void Place(const Object2D& shape, double ox, double oy, double scale, int depth, std::vector<PlacedShape>& out) {
    if (depth > kMaxGroupDepth || !Finite(ox) || !Finite(oy) || !Finite(scale)) return;
    switch (shape.Kind()) {
        case ShapeKind::Group: {
            const auto& g = static_cast<const Group2D&>(shape);
            double cx = ox + scale * g.X, cy = oy + scale * g.Y, cs = scale * g.Scale;
            for (const auto& item : g.Items)
                if (item) Place(*item, cx, cy, cs, depth + 1, out);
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
    if (HasBorder(shape, scale)) pad += shape.BorderWidth * std::fabs(scale) / 2;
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
    out.push_back(placed);
}

void Stroke(QPainter& painter, const QPainterPath& path, const Object2D& s, double scale) {
    QPainterPathStroker stroker;
    stroker.setWidth(s.BorderWidth * std::fabs(scale));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.fillPath(stroker.createStroke(path), WithOpacity(s.BorderColor, s.Border));
}

}  // namespace

std::vector<PlacedShape> PlaceShapes(const Object2D& shape, double x, double y) {
    std::vector<PlacedShape> out;
    Place(shape, x, y, 1.0, 0, out);
    return out;
}

void PaintShapes(QPainter& painter, const std::vector<PlacedShape>& shapes, bool antialias, const QRectF& area) {
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setPen(Qt::NoPen);
    for (const PlacedShape& placed : shapes) {
        if (!placed.box.intersects(area)) continue;
        const Object2D& s = *placed.shape;
        Mapper m{placed.ox, placed.oy, placed.scale};
        if (s.Kind() == ShapeKind::Curve) {
            const auto& c = static_cast<const CurveShape&>(s);
            QPainterPath path(m(c.X, c.Y));
            AppendCurve(path, c, m);
            Stroke(painter, path, c, placed.scale);
            continue;
        }
        const auto& f = static_cast<const FigureShape&>(s);
        QPainterPath path(m(f.Segments.front().X, f.Segments.front().Y));
        path.setFillRule(Qt::WindingFill);
        for (const CurveShape& seg : f.Segments) {
            QPointF start = m(seg.X, seg.Y);
            if (start != path.currentPosition()) path.lineTo(start);
            AppendCurve(path, seg, m);
        }
        path.closeSubpath();
        if (f.Fill > 0) painter.fillPath(path, WithOpacity(f.FillColor, f.Fill));
        if (HasBorder(f, placed.scale)) Stroke(painter, path, f, placed.scale);
    }
}

void PaintShapesParallel(QImage& image, const std::vector<PlacedShape>& shapes, bool antialias, int threads) {
    const int w = image.width(), h = image.height();
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, std::max(1, h));
    if (threads == 1 || shapes.empty()) {
        QPainter painter(&image);
        PaintShapes(painter, shapes, antialias, QRectF(image.rect()));
        return;
    }
    // Every band paints through its own image header over the whole buffer,
    // clipped to the band: the rasteriser then works in the same coordinates
    // as the serial painting and only the band's rows are written.
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int b = 0; b < threads; ++b) {
        const int y0 = static_cast<int>(int64_t(h) * b / threads);
        const int y1 = static_cast<int>(int64_t(h) * (b + 1) / threads);
        if (y1 <= y0) continue;
        pool.emplace_back([=, &shapes] {
            QImage view(bits, w, h, bytesPerLine, format);
            QPainter painter(&view);
            const QRect band(0, y0, w, y1 - y0);
            painter.setClipRect(band);
            PaintShapes(painter, shapes, antialias, QRectF(band));
        });
    }
    for (auto& t : pool) t.join();
}

}  // namespace fw::detail

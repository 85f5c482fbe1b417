#include "framework/ui/ShapePainter.h"

#include <QPainterPath>
#include <QPen>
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
    out.push_back(placed);
}

// A border thinner than one pixel is drawn one pixel wide, as screens show
// hairlines: the factory outline width is a quarter of a pixel, meant for print.
QPen BorderPen(const Object2D& s, double scale) {
    const double width = std::max(1.0, s.BorderWidth * std::fabs(scale));
    return QPen(WithOpacity(s.BorderColor, s.Border), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PaintOne(QPainter& painter, const PlacedShape& placed) {
    const Object2D& s = *placed.shape;
    Mapper m{placed.ox, placed.oy, placed.scale};
    if (s.Kind() == ShapeKind::Curve) {
        const auto& c = static_cast<const CurveShape&>(s);
        QPainterPath path(m(c.X, c.Y));
        AppendCurve(path, c, m);
        painter.setPen(BorderPen(c, placed.scale));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        return;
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
    if (f.Fill > 0)
        painter.setBrush(WithOpacity(f.FillColor, f.Fill));
    else
        painter.setBrush(Qt::NoBrush);
    if (HasBorder(f, placed.scale))
        painter.setPen(BorderPen(f, placed.scale));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(path);
}

// Paints bands [first, last) of the image; `bands[b]` lists the shapes of band b.
void PaintBands(uchar* bits, int w, int h, qsizetype bytesPerLine, QImage::Format format,
                const std::vector<PlacedShape>& shapes, const std::vector<std::vector<int>>& bands, int first,
                int last, bool antialias) {
    QImage view(bits, w, h, bytesPerLine, format);
    QPainter painter(&view);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    for (int b = first; b < last; ++b) {
        if (bands[static_cast<size_t>(b)].empty()) continue;
        const int y0 = b * kBandRows;
        painter.setClipRect(QRect(0, y0, w, std::min(kBandRows, h - y0)), Qt::ReplaceClip);
        for (int index : bands[static_cast<size_t>(b)]) PaintOne(painter, shapes[static_cast<size_t>(index)]);
    }
}

}  // namespace

std::vector<PlacedShape> PlaceShapes(const Object2D& shape, double x, double y) {
    std::vector<PlacedShape> out;
    Place(shape, x, y, 1.0, 0, out);
    return out;
}

void PaintShapes(QImage& image, const std::vector<PlacedShape>& shapes, bool antialias, int threads) {
    const int w = image.width(), h = image.height();
    if (shapes.empty() || w <= 0 || h <= 0) return;
    const int bandCount = (h + kBandRows - 1) / kBandRows;
    // Each shape goes to the bands its box meets, keeping the drawing order.
    std::vector<std::vector<int>> bands(static_cast<size_t>(bandCount));
    const QRectF area(0, 0, w, h);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const QRectF& box = shapes[i].box;
        if (!box.intersects(area)) continue;
        int b0 = std::clamp(static_cast<int>(std::floor(box.top() / kBandRows)), 0, bandCount - 1);
        int b1 = std::clamp(static_cast<int>(std::floor(box.bottom() / kBandRows)), 0, bandCount - 1);
        for (int b = b0; b <= b1; ++b) bands[static_cast<size_t>(b)].push_back(static_cast<int>(i));
    }
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, bandCount);

    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    if (threads == 1) {
        PaintBands(bits, w, h, bytesPerLine, format, shapes, bands, 0, bandCount, antialias);
        return;
    }
    // Every thread paints through its own image header over the whole
    // buffer; its clip keeps it to its own rows.
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        const int first = bandCount * t / threads, last = bandCount * (t + 1) / threads;
        if (last <= first) continue;
        pool.emplace_back([=, &shapes, &bands] {
            PaintBands(bits, w, h, bytesPerLine, format, shapes, bands, first, last, antialias);
        });
    }
    for (auto& t : pool) t.join();
}

}  // namespace fw::detail

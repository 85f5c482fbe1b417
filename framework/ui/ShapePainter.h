// Painting vector shapes (Group2D and its curve and figure shapes) into a
// QImage, serially or by horizontal bands on several threads. Internal to
// framework/ui; callers use Graphics::DrawObject.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <vector>

#include "framework/core/Shapes.h"

namespace fw::detail {

// One leaf shape with the transform of the groups above it: a point p of the
// shape lands at (ox + scale * p.x, oy + scale * p.y).
struct PlacedShape {
    const Object2D* shape = nullptr;
    double ox = 0, oy = 0, scale = 1;
    QRectF box;  // device pixels the painting can touch
};

// The leaves of `shape` moved by (x, y), in drawing order; shapes that draw
// nothing (no border and no fill, degenerate, non-finite) are left out.
std::vector<PlacedShape> PlaceShapes(const Object2D& shape, double x, double y);

// Paints the shapes in order with an open painter (its clip, if any, holds).
void PaintShapes(QPainter& painter, const std::vector<PlacedShape>& shapes, bool antialias,
                 const QRectF& area);

// Paints the shapes into `image` by horizontal bands, one thread per band.
// Every pixel comes out as PaintShapes would make it.
void PaintShapesParallel(QImage& image, const std::vector<PlacedShape>& shapes, bool antialias, int threads);

}  // namespace fw::detail

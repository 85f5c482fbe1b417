#include "framework/core/Shapes.h"

#include <algorithm>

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

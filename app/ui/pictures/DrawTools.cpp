// Selection transforms, Bezier editing tools, the magnifier, the eye, the
// dialog openers and the OK and Cancel buttons.

#include "Drawings.h"
#include "Style.h"

#include <QPolygonF>
#include <QTransform>

namespace Pictures {

namespace {

// A bold arrow pointing right, centred on (15, 15), turned by `degrees`
// (anticlockwise on the screen).
void BoldArrow(QPainter& p, qreal degrees) {
  // The outline is laid out about the origin, so that the turn below pivots on the arrow itself.
  QPolygonF shape;
  shape << QPointF(-9, -2.6) << QPointF(1.5, -2.6) << QPointF(1.5, -7.5) << QPointF(10, 0) << QPointF(1.5, 7.5)
        << QPointF(1.5, 2.6) << QPointF(-9, 2.6);
  QTransform t;
  // QTransform applies the last call first: the shape is turned, then moved to the middle.
  // Positive angles turn clockwise on the screen, hence the minus sign; 90 degrees takes the tip
  // from (10, 0) to (0, -10) and on to (15, 5), pointing up.
  t.translate(15, 15);
  t.rotate(-degrees);
  p.save();
  p.setPen(QPen(Colour::Ink, 1.0));
  p.setBrush(Colour::Glyph);
  // Mapping the points, not the painter, keeps the transform out of the painter's state.
  p.drawPolygon(t.map(shape));
  p.restore();
}

// Shared by the two mirror pictures, which draw the shape solid and its reflection dashed.
void Triangle(QPainter& p, const QPolygonF& t, bool filled) {
  p.save();
  if (filled) {
    p.setPen(RoundPen(Colour::Glyph, 1.2));
    p.setBrush(Colour::Glyph);
  } else {
    p.setPen(DashedPen(Colour::Glyph, 1.2, 2.0, 1.4));
    p.setBrush(QColor(255, 255, 255, 30));
  }
  p.drawPolygon(t);
  p.restore();
}

void Axis(QPainter& p, QPointF a, QPointF b) {
  p.save();
  p.setPen(DashedPen(Colour::Accent, 1.3, 2.2, 1.6));
  p.drawLine(a, b);
  p.restore();
}

// Marks of the Bezier editing: an anchor point is a white square, a tangent
// point a blue disc at the end of its tangent line.
void Anchor(QPainter& p, QPointF at) {
  p.save();
  p.setPen(QPen(QColor(60, 70, 220), 1.2));
  // The white fill hides whatever lies beneath the square, so callers draw curves and tangent
  // lines first and anchors last.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(at.x() - 2.6, at.y() - 2.6, 5.2, 5.2));
  p.restore();
}

void TangentHandle(QPainter& p, QPointF anchor, QPointF handle, const QColor& c) {
  p.save();
  p.setPen(FlatPen(c, 1.2));
  p.drawLine(anchor, handle);
  // Without this the outline would widen the disc beyond its radius of 2.1.
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(handle, 2.1, 2.1);
  p.restore();
}

void CurveStroke(QPainter& p, const QPainterPath& path) {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(Colour::Glyph, 1.6));
  p.drawPath(path);
  p.restore();
}

// A pen nib, its tip at `tip`, pointing down and to the left.
void Nib(QPainter& p, QPointF tip, qreal scale) {
  // The nib is built upright with its tip at the origin and its body towards negative y. Scaling
  // and turning therefore leave the tip fixed, and it lands exactly on `tip`.
  QPainterPath nib;
  nib.moveTo(0, 0);
  nib.cubicTo(-2.0, -3.5, -5.2, -6.5, -5.0, -10.0);
  nib.lineTo(-3.2, -13.0);
  nib.lineTo(3.2, -13.0);
  nib.lineTo(5.0, -10.0);
  nib.cubicTo(5.2, -6.5, 2.0, -3.5, 0, 0);
  nib.closeSubpath();
  QPainterPath holder;
  holder.addRoundedRect(QRectF(-3.6, -17.5, 7.2, 3.6), 1.0, 1.0);
  QTransform t;
  // Points are scaled, then turned 40 degrees clockwise, then moved. The body leans to the upper
  // right, which makes the tip point to the lower left.
  t.translate(tip.x(), tip.y());
  t.rotate(40);
  t.scale(scale, scale);
  p.save();
  p.setPen(QPen(Colour::Ink, 1.0));
  p.setBrush(Colour::Glyph);
  p.drawPath(t.map(nib));
  p.setBrush(Colour::Dim);
  p.drawPath(t.map(holder));
  p.setPen(FlatPen(Colour::Ink, 1.1));
  // The slit ends at -6.5, just inside the hole, whose lower edge is at -7.6 + 1.25 = -6.35, so
  // the two join without a gap.
  p.drawLine(t.map(QPointF(0, -0.5)), t.map(QPointF(0, -6.5)));
  p.setPen(Qt::NoPen);
  p.setBrush(Colour::Ink);
  // Only the centre passes through the transform, so the radii must be multiplied by the scale by
  // hand. Pen widths are not scaled.
  p.drawEllipse(t.map(QPointF(0, -7.6)), 1.25 * scale, 1.25 * scale);
  p.restore();
}

void Pointer(QPainter& p, QPointF tip) {
  QPolygonF arrow;
  // The first point is the pointing end and lies at the origin, so translating by `tip` puts it
  // where the caller asks.
  arrow << QPointF(0, 0) << QPointF(0, 11.5) << QPointF(2.9, 8.8) << QPointF(4.9, 13.3) << QPointF(7.0, 12.4)
        << QPointF(5.0, 8.0) << QPointF(8.8, 7.8);
  p.save();
  p.setPen(QPen(Colour::Ink, 1.0));
  p.setBrush(Colour::Glyph);
  p.drawPolygon(arrow.translated(tip));
  p.restore();
}

}  // namespace

void MirrorHorizontal(QPainter& p, QSizeF) {
  Triangle(p, QPolygonF() << QPointF(12.5, 7) << QPointF(12.5, 22) << QPointF(4.5, 22), true);
  // Reflection about x = 15 takes 12.5 to 17.5 and 4.5 to 25.5. Moving one triangle means moving
  // the other to match.
  Triangle(p, QPolygonF() << QPointF(17.5, 7) << QPointF(17.5, 22) << QPointF(25.5, 22), false);
  Axis(p, {15, 4}, {15, 26});
}

void MirrorVertical(QPainter& p, QSizeF) {
  Triangle(p, QPolygonF() << QPointF(7, 12.5) << QPointF(22, 12.5) << QPointF(7, 4.5), true);
  Triangle(p, QPolygonF() << QPointF(7, 17.5) << QPointF(22, 17.5) << QPointF(7, 25.5), false);
  Axis(p, {4, 15}, {26, 15});
}

void ArrowLeft(QPainter& p, QSizeF) { BoldArrow(p, 180); }
void ArrowRight(QPainter& p, QSizeF) { BoldArrow(p, 0); }
void ArrowUp(QPainter& p, QSizeF) { BoldArrow(p, 90); }
void ArrowDown(QPainter& p, QSizeF) { BoldArrow(p, 270); }

void RotateClockwise(QPainter& p, QSizeF) {
  // The mirror image of the anticlockwise picture: it starts at 180 - 30 = 150 degrees and its
  // sweep has the opposite sign. Both leave a gap of 80 degrees.
  DrawArcArrow(p, {15, 15}, 8.5, 150, -280, 2.2, 5.0, Colour::Glyph);
  DrawGraphPoint(p, {15, 15}, 2.0, Colour::Accent);
}

void RotateAnticlockwise(QPainter& p, QSizeF) {
  DrawArcArrow(p, {15, 15}, 8.5, 30, 280, 2.2, 5.0, Colour::Glyph);
  DrawGraphPoint(p, {15, 15}, 2.0, Colour::Accent);
}

void BezierMovePoint(QPainter& p, QSizeF) {
  QPainterPath curve;
  curve.moveTo(3.5, 22);
  curve.cubicTo(7, 8, 15, 7, 26.5, 12);
  CurveStroke(p, curve);
  Anchor(p, {11.5, 11.6});
  // The anchor's lower right corner is at (14.1, 14.2), so the pointer just touches it and leaves
  // the square readable.
  Pointer(p, {14.0, 14.0});
}

void PenMinus(QPainter& p, QSizeF) {
  Nib(p, {8.0, 23.5}, 0.95);
  DrawMinus(p, {22.5, 7.5}, 4.0, 2.4, Colour::Remove);
}

void ConvertNoTangents(QPainter& p, QSizeF) {
  CurveStroke(p, Polyline({{4, 23}, {15, 8.5}, {26, 23}}, false));
  Anchor(p, {4.5, 22.5});
  Anchor(p, {25.5, 22.5});
  Anchor(p, {15, 8.5});
}

void ConvertLinkedTangents(QPainter& p, QSizeF) {
  QPainterPath curve;
  curve.moveTo(4, 24);
  curve.cubicTo(4, 12, 8, 9.5, 15, 9.5);
  curve.cubicTo(22, 9.5, 26, 12, 26, 24);
  CurveStroke(p, curve);
  // Both handles lie on one horizontal line, 9 units to either side, matching a curve that runs
  // smoothly through the anchor. They are drawn longer than the curve's own control arms, which
  // measure 7.
  TangentHandle(p, {15, 9.5}, {6, 9.5}, Colour::Tangent);
  TangentHandle(p, {15, 9.5}, {24, 9.5}, Colour::Tangent);
  Anchor(p, {15, 9.5});
}

void ConvertFreeTangents(QPainter& p, QSizeF) {
  QPainterPath curve;
  curve.moveTo(4, 24);
  curve.cubicTo(5, 17, 9, 13, 15, 9.5);
  curve.cubicTo(17, 14, 22, 18, 26, 24);
  CurveStroke(p, curve);
  // The handles point in separate directions, close to those in which the curve arrives and
  // leaves, so the anchor is a corner. The second has its own colour to show that it moves
  // independently.
  TangentHandle(p, {15, 9.5}, {7.5, 14.0}, Colour::Tangent);
  TangentHandle(p, {15, 9.5}, {18.5, 17.5}, Colour::TangentFree);
  Anchor(p, {15, 9.5});
}

void Pen(QPainter& p, QSizeF) {
  QPainterPath trail;
  trail.moveTo(5.5, 24.5);
  trail.cubicTo(3.5, 20, 4.5, 16, 8.0, 17.0);
  p.save();
  p.setPen(RoundPen(Colour::Accent, 1.4));
  // drawPath fills even an open path with the current brush, so the brush is cleared to leave a
  // bare line.
  p.setBrush(Qt::NoBrush);
  p.drawPath(trail);
  p.restore();
  Nib(p, {9.0, 21.5}, 1.05);
}

void ZoomIn(QPainter& p, QSizeF) {
  p.save();
  p.setPen(RoundPen(Colour::Glyph, 3.6));
  // The grip goes under the lens. Its round cap reaches to about 6.7 units from the lens centre,
  // within the rim that covers 6.3 to 8.3, so it does not show through the pale glass.
  p.drawLine(QPointF(18.5, 18.5), QPointF(24.5, 24.5));
  p.setPen(QPen(Colour::Glyph, 2.0));
  p.setBrush(QColor(255, 255, 255, 32));
  p.drawEllipse(QPointF(12.5, 12.5), 7.3, 7.3);
  p.restore();
  DrawPlus(p, {12.5, 12.5}, 3.6, 1.8, Colour::Glyph);
}

void Eye(QPainter& p, QSizeF) {
  QPainterPath lids;
  lids.moveTo(3, 15);
  lids.cubicTo(8, 6.5, 22, 6.5, 27, 15);
  lids.cubicTo(22, 23.5, 8, 23.5, 3, 15);
  lids.closeSubpath();
  p.save();
  p.setPen(RoundPen(Colour::Glyph, 1.6));
  p.setBrush(QColor(250, 250, 250, 40));
  p.drawPath(lids);
  // The clip keeps the iris within the lids. At the middle the opening is about 6.4 units high on
  // each side, so an iris of radius 5.2 fits; a larger or shifted one would be cut.
  p.setClipPath(lids);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 160, 240));
  p.drawEllipse(QPointF(15, 15), 5.2, 5.2);
  p.setBrush(Colour::Ink);
  p.drawEllipse(QPointF(15, 15), 2.4, 2.4);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(16.6, 13.4), 1.1, 1.1);
  // This also drops the clip, which would otherwise cut off later drawing.
  p.restore();
}

void CurveDialog(QPainter& p, QSizeF) {
  QPainterPath curve;
  curve.moveTo(5, 23);
  curve.cubicTo(12, 25, 10, 6, 25, 7);
  // A single strand with no crossings, so the crossing list is empty.
  DrawStrands(p, {curve}, {}, {PlainBand(3.0, 1.0)});
  TangentHandle(p, {5, 23}, {12.5, 25.5}, Colour::Tangent);
  TangentHandle(p, {25, 7}, {16.5, 4.5}, Colour::Tangent);
  Anchor(p, {5, 23});
  Anchor(p, {25, 7});
}

void DisplayDialog(QPainter& p, QSizeF) {
  // Layers of the drawing, stacked; the top one drawn in full.
  const qreal ys[] = {20.5, 15.5, 10.5};
  const QColor fills[] = {QColor(110, 110, 110), Colour::StrandFill, Colour::Glyph};
  p.save();
  // Painted from the bottom layer up. Each layer is 10 units high and sits 5 above the one before,
  // covering part of it, so the order of ys and fills sets the stacking.
  for (int i = 0; i < 3; ++i) {
    const qreal y = ys[i];
    QPolygonF layer;
    layer << QPointF(15, y - 5) << QPointF(26, y) << QPointF(15, y + 5) << QPointF(4, y);
    p.setPen(QPen(Colour::Ink, 1.0));
    p.setBrush(fills[i]);
    p.drawPolygon(layer);
  }
  p.restore();
}

void GridDialog(QPainter& p, QSizeF) {
  p.save();
  p.setPen(FlatPen(Colour::Dim, 1.0));
  for (int i = 0; i < 5; ++i) {
    const qreal v = 5.5 + 4.75 * i;
    p.drawLine(QPointF(v, 5), QPointF(v, 25));
    p.drawLine(QPointF(5, v), QPointF(25, v));
  }
  p.restore();
  // A second pass, so that the dots lie on top of all the lines.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const QPointF at(5.5 + 4.75 * i, 5.5 + 4.75 * j);
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(Colour::Glyph);
      p.drawEllipse(at, 1.3, 1.3);
      p.restore();
    }
  // The arrow spans exactly one cell, 5.5 to 5.5 + 4.75 = 10.25, and must follow the spacing used
  // above.
  DrawDoubleArrow(p, {5.5, 27.3}, {10.25, 27.3}, 1.0, 2.4, Colour::Accent);
}

void Web(QPainter& p, QSizeF) {
  const QPointF c(15, 15);
  const qreal r = 10.5;
  p.save();
  p.setPen(QPen(Colour::Glyph, 1.4));
  p.setBrush(QColor(70, 130, 220, 90));
  p.drawEllipse(c, r, r);
  // The disc is tinted once; with the brush still set, the inner ellipse and the open arcs would
  // be tinted again.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Colour::Glyph, 1.1));
  p.drawEllipse(c, r * 0.45, r);
  p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  QPainterPath parallels;
  // At half the radius above or below the centre, the half chord is sqrt(1 - 0.25), about 0.87 of
  // the radius, so the arcs end on the rim. Both control points lie 0.18 r lower than the ends,
  // which makes both arcs sag by 0.09 r.
  parallels.moveTo(c.x() - r * 0.87, c.y() - r * 0.5);
  parallels.quadTo(c.x(), c.y() - r * 0.32, c.x() + r * 0.87, c.y() - r * 0.5);
  parallels.moveTo(c.x() - r * 0.87, c.y() + r * 0.5);
  parallels.quadTo(c.x(), c.y() + r * 0.68, c.x() + r * 0.87, c.y() + r * 0.5);
  p.drawPath(parallels);
  p.restore();
}

void Ok(QPainter& p, QSizeF) {
  p.save();
  // The wide dark stroke goes first and the narrower coloured one on top, leaving a dark edge of
  // (5.2 - 3.4) / 2 = 0.9 on each side.
  p.setPen(RoundPen(Colour::Ink, 5.2));
  p.setBrush(Qt::NoBrush);
  const QPointF mark[] = {{7, 15.5}, {12.5, 21}, {23.5, 8.5}};
  p.drawPolyline(mark, 3);
  p.setPen(RoundPen(Colour::Add, 3.4));
  p.drawPolyline(mark, 3);
  p.restore();
}

void Cancel(QPainter& p, QSizeF) {
  // Dark first, then colour, with the same two widths as the mark in Ok, so that the buttons
  // match.
  DrawCross(p, {15, 15}, 7.0, 5.2, Colour::Ink);
  DrawCross(p, {15, 15}, 7.0, 3.4, Colour::Remove);
}

}  // namespace Pictures

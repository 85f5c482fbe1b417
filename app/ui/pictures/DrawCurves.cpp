// The curve parameters: widths of the band, its outline and its median line,
// the crossing angle and shifts, the wall factors and tangents, the control
// lengths at corners and the corner diagram.

#include "Drawings.h"
#include "Style.h"

#include <QLineF>

#include <cmath>

namespace Pictures {

namespace {

constexpr qreal kPi = 3.14159265358979323846;

// --- Bands ------------------------------------------------------------------

enum class Part { Width, Outline, Median };

// A straight piece of band from x0 to x1 around height y, `w` wide, with its
// outline and median line; the part that the picture is about in the accent
// colour, and a dimension mark on its right.
void BandPiece(QPainter& p, qreal x0, qreal x1, qreal y, qreal w, Part part) {
  const qreal outline = part == Part::Outline ? 2.2 : 1.0;
  const qreal median = part == Part::Median ? 2.8 : 0.9;
  const QRectF band(x0, y - w / 2, x1 - x0, w);
  p.save();
  p.fillRect(band, part == Part::Width ? Colour::StrandFill : QColor(78, 64, 40));
  p.setPen(FlatPen(part == Part::Outline ? Colour::Accent : Colour::StrandEdge, outline));
  p.drawLine(QPointF(x0, band.top() + outline / 2), QPointF(x1, band.top() + outline / 2));
  p.drawLine(QPointF(x0, band.bottom() - outline / 2), QPointF(x1, band.bottom() - outline / 2));
  p.setPen(FlatPen(part == Part::Median ? Colour::Accent : QColor(200, 210, 255), median));
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  p.restore();

  const qreal xm = x1 + 4.0;
  p.save();
  p.setPen(FlatPen(Colour::Dim, 1.0));
  switch (part) {
    case Part::Width:
      p.drawLine(QPointF(x1, band.top() + 0.5), QPointF(xm + 2, band.top() + 0.5));
      p.drawLine(QPointF(x1, band.bottom() - 0.5), QPointF(xm + 2, band.bottom() - 0.5));
      p.restore();
      DrawDoubleArrow(p, {xm, band.top() + 0.5}, {xm, band.bottom() - 0.5}, 1.2, 3.0, Colour::Accent);
      return;
    case Part::Outline: {
      const qreal yy = band.top() + outline / 2;
      p.restore();
      DrawArrowHead(p, {xm, yy - 5}, {xm, yy - outline / 2}, 3.0, 2.0, Colour::Accent);
      DrawArrowHead(p, {xm, yy + 5}, {xm, yy + outline / 2}, 3.0, 2.0, Colour::Accent);
      return;
    }
    case Part::Median:
      p.restore();
      DrawArrowHead(p, {xm, y - 5}, {xm, y - median / 2}, 3.0, 2.0, Colour::Accent);
      DrawArrowHead(p, {xm, y + 5}, {xm, y + median / 2}, 3.0, 2.0, Colour::Accent);
      return;
  }
  p.restore();
}

// --- Links, crossings and walls ---------------------------------------------

void Link(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal pointRadius = 2.4) {
  DrawLinkLine(p, a, b, c, 1.4);
  if (pointRadius <= 0) return;
  DrawGraphPoint(p, a, pointRadius);
  DrawGraphPoint(p, b, pointRadius);
}

// Two short strands crossing at `at`, at 45 degrees to a horizontal link,
// reaching `arm` along each diagonal.
void ShortCrossing(QPainter& p, QPointF at, qreal arm) {
  const qreal d = arm / std::sqrt(2.0);
  const std::vector<QPainterPath> strands = {
      Polyline({{at.x() - d, at.y() + d}, {at.x() + d, at.y() - d}}, false),
      Polyline({{at.x() - d, at.y() - d}, {at.x() + d, at.y() + d}}, false)};
  DrawStrands(p, strands, {{at, 0, {}}}, {PlainBand(3.0, 1.4)});
}

void WallBar(QPainter& p, QPointF a, QPointF b) {
  p.save();
  p.setPen(RoundPen(Colour::Wall, 2.4));
  p.drawLine(a, b);
  p.restore();
}

void Handle(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal width = 1.3, qreal dot = 1.9) {
  p.save();
  p.setPen(FlatPen(c, width));
  p.drawLine(from, to);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(to, dot, dot);
  p.restore();
}

// The crossing angle: a strand crosses a horizontal link at its middle; an
// arc spans the angle between the link and the strand.
void CrossingAngleAt(QPainter& p, QPointF a, QPointF b, qreal arm, qreal arc) {
  const QPointF m = (a + b) / 2;
  Link(p, a, b, Colour::LinkPositive);
  const qreal d = arm / std::sqrt(2.0);
  const std::vector<QPainterPath> strands = {Polyline({{m.x() - d, m.y() + d}, {m.x() + d, m.y() - d}}, false),
                                             Polyline({{m.x() - d, m.y() - d}, {m.x() + d, m.y() + d}}, false)};
  std::vector<BandStyle> styles = {PlainBand(3.0, 1.4), PlainBand(3.0, 1.4, Colour::Dim)};
  DrawStrands(p, strands, {{m, 0, {}}}, styles);
  p.save();
  p.setPen(FlatPen(Colour::Accent, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(m.x() - arc, m.y() - arc, 2 * arc, 2 * arc), 0, 45 * 16);
  p.restore();
}

// A sharp corner: the strand rounds the corner point between the middles of
// its two links; its control arms, whose length the coefficient sets, in the
// accent colour.
void SharpCornerAt(QPainter& p, QPointF pj, QPointF pi, QPointF pk, qreal sag) {
  Link(p, pj, pi, Colour::Dim, 0);
  Link(p, pi, pk, Colour::Dim, 0);
  DrawGraphPoint(p, pi, 2.4);
  const QPointF p0 = (pj + pi) / 2, p1 = (pi + pk) / 2;
  const QPointF down(0, sag);
  const QPointF c1 = p0 + (pi - p0) * 0.25 + down;
  const QPointF c4 = p1 + (pi - p1) * 0.25 + down;
  QPainterPath curve;
  const QPointF u0 = (p0 - c1) / QLineF(p0, c1).length();
  const QPointF u1 = (p1 - c4) / QLineF(p1, c4).length();
  curve.moveTo(p0 + u0 * 5);
  curve.lineTo(p0);
  curve.cubicTo(c1, c4, p1);
  curve.lineTo(p1 + u1 * 5);
  DrawStrands(p, {curve}, {}, {PlainBand(2.8, 1.0)});
  Handle(p, p0, c1, Colour::Accent);
  Handle(p, p1, c4, Colour::Accent);
}

// --- The corner diagram -------------------------------------------------------

struct CornerColours {
  QColor sides, angle, tipTangent, tipLength;
};

QPointF At(QPointF from, qreal length, qreal radians) {
  return {from.x() + length * std::cos(radians), from.y() - length * std::sin(radians)};
}

qreal Direction(QPointF a, QPointF b) {
  qreal t = std::atan2(-(b.y() - a.y()), b.x() - a.x());
  if (t < 0) t += 2 * kPi;
  return t;
}

// A wide corner with its tip, in the construction of the median line (its
// lengths enlarged to read at this size): the crossing points at the middles
// of the links, the control arms at the crossing angle (sides coefficient),
// the tip on the bisector (tip length) and the two tip tangents at an angle
// on either side of the tip direction (tip tangent length and angle).
void CornerDiagram(QPainter& p, QSizeF s, const CornerColours& c) {
  const qreal k = s.width() / 90.0;
  const QPointF pi(45 * k, 58 * k), pj(5 * k, 80 * k), pk(85 * k, 80 * k);
  const QPointF p0 = (pj + pi) / 2, p1 = (pi + pk) / 2;
  const qreal d1 = QLineF(pj, pi).length() / 2, d2 = QLineF(pi, pk).length() / 2;
  const qreal tipLength = (d1 + d2) / 2 / 2 * 2.0;
  const qreal tipTangent = d1 * 0.3 * 1.6;
  const qreal crossing = kPi / 4, tangentAngle = kPi * 2 / 3;
  const qreal aIn = Direction(pj, pi), aOut = Direction(pi, pk);
  const QPointF c1 = At(p0, d1 * 0.8, aIn + crossing);
  const QPointF c4 = At(p1, d2 * 0.8, aOut + kPi - crossing);
  const qreal e = kPi / 2;  // the bisector of the wide side points straight up
  const QPointF pm = At(pi, tipLength, e);
  const QPointF c2 = At(pm, tipTangent, e + tangentAngle);
  const QPointF c3 = At(pm, tipTangent, e - tangentAngle);

  Link(p, pj, pi, Colour::Dim, 0);
  Link(p, pi, pk, Colour::Dim, 0);
  DrawGraphPoint(p, pi, 3.0 * k);

  QPainterPath median;
  const QPointF before = At(p0, 7 * k, aIn + crossing + kPi);
  const QPointF after = At(p1, 7 * k, aOut - crossing);
  median.moveTo(before);
  median.lineTo(p0);
  median.cubicTo(c1, c2, pm);
  median.cubicTo(c3, c4, p1);
  median.lineTo(after);
  // The band faint, its median line drawn over it with the construction.
  DrawStrands(p, {median}, {}, {PlainBand(10 * k, 1.0, QColor(188, 142, 62, 110))});
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(Colour::Glyph, 1.4 * k));
  p.drawPath(median);
  p.restore();

  // Tip length, from the corner point along the bisector.
  p.save();
  p.setPen(DashedPen(c.tipLength, 1.5 * k, 3 * k, 2 * k));
  p.drawLine(pi, pm);
  p.restore();
  DrawArrowHead(p, pi, pm, 5 * k, 3 * k, c.tipLength);
  // Tip tangent angle, between the tip direction and a tip tangent.
  p.save();
  p.setPen(DashedPen(c.angle, 1.2 * k, 2 * k, 1.6 * k));
  p.drawLine(pm, At(pm, tipTangent * 0.9, e));
  p.setPen(FlatPen(c.angle, 1.6 * k));
  p.setBrush(Qt::NoBrush);
  const qreal r = tipTangent * 0.8;
  p.drawArc(QRectF(pm.x() - r, pm.y() - r, 2 * r, 2 * r), 90 * 16, static_cast<int>(tangentAngle * 180 / kPi * 16));
  p.restore();
  // Tip tangents and the control arms of the sides.
  Handle(p, pm, c2, c.tipTangent, 1.8 * k, 2.6 * k);
  Handle(p, pm, c3, c.tipTangent, 1.8 * k, 2.6 * k);
  Handle(p, p0, c1, c.sides, 1.8 * k, 2.6 * k);
  Handle(p, p1, c4, c.sides, 1.8 * k, 2.6 * k);
  DrawGraphPoint(p, p0, 2.2 * k, Colour::Glyph);
  DrawGraphPoint(p, p1, 2.2 * k, Colour::Glyph);
}

}  // namespace

void BandWidth(QPainter& p, QSizeF) { BandPiece(p, 3, 20, 15, 11, Part::Width); }

void OutlineWidth(QPainter& p, QSizeF) { BandPiece(p, 3, 20, 15, 12, Part::Outline); }

void MedianWidth(QPainter& p, QSizeF) { BandPiece(p, 3, 20, 15, 12, Part::Median); }

void SmallAngleSides(QPainter& p, QSizeF) { SharpCornerAt(p, {4, 4}, {15, 26}, {26, 4}, 3.0); }

void CrossingAngle(QPainter& p, QSizeF) { CrossingAngleAt(p, {4, 19}, {26, 19}, 17, 8); }

void CrossingShiftAlong(QPainter& p, QSizeF) {
  // A crossing of the first kind moves along its link, towards the corner.
  const QPointF a(4, 13), b(26, 13), m(15, 13), c(20, 13);
  Link(p, a, b, Colour::LinkPositive);
  p.save();
  p.setPen(FlatPen(Colour::Dim, 1.0));
  p.drawLine(QPointF(m.x(), 9), QPointF(m.x(), 17));
  p.restore();
  ShortCrossing(p, c, 13);
  DrawArrow(p, {m.x(), 24.5}, {c.x() + 0.5, 24.5}, 1.4, 3.4, Colour::Accent);
  p.save();
  p.setPen(DashedPen(Colour::Dim, 1.0, 1.5, 1.0));
  p.drawLine(QPointF(m.x(), 18), QPointF(m.x(), 26));
  p.restore();
}

void CrossingShiftAcross(QPainter& p, QSizeF) {
  // A crossing of the other kind moves across its link.
  const QPointF a(4, 21), b(26, 21), m(15, 21), c(15, 12);
  Link(p, a, b, Colour::LinkNegative);
  ShortCrossing(p, c, 13);
  DrawArrow(p, m, {c.x(), c.y() + 3.2}, 1.4, 3.4, Colour::Accent);
}

void TransverseWallWidth(QPainter& p, QSizeF) {
  Link(p, {4, 15}, {26, 15}, Colour::LinkPositive);
  const std::vector<QPainterPath> strands = {SmoothOpen({{5.5, 5}, {9.5, 15}, {5.5, 25}}),
                                             SmoothOpen({{24.5, 5}, {20.5, 15}, {24.5, 25}})};
  DrawStrands(p, strands, {}, {PlainBand(3.0, 1.4)});
  WallBar(p, {15, 7}, {15, 23});
  DrawDoubleArrow(p, {15.8, 11}, {20.5, 11}, 1.2, 2.6, Colour::Accent);
}

void LongitudinalWallWidth(QPainter& p, QSizeF) {
  DrawLinkLine(p, {4, 15}, {26, 15}, Colour::LinkPositive, 1.4);
  const std::vector<QPainterPath> strands = {SmoothOpen({{4, 4.5}, {15, 9.0}, {26, 4.5}}),
                                             SmoothOpen({{4, 25.5}, {15, 21.0}, {26, 25.5}})};
  DrawStrands(p, strands, {}, {PlainBand(3.0, 1.4)});
  WallBar(p, {8, 15}, {22, 15});
  DrawGraphPoint(p, {4, 15}, 2.4);
  DrawGraphPoint(p, {26, 15}, 2.4);
  DrawDoubleArrow(p, {11, 14.2}, {11, 9.6}, 1.2, 2.6, Colour::Accent);
}

void TransverseWallTangent(QPainter& p, QSizeF) {
  Link(p, {4, 15}, {26, 15}, Colour::LinkPositive);
  const std::vector<QPainterPath> strands = {SmoothOpen({{5.5, 4.5}, {10.5, 15}, {5.5, 25.5}}),
                                             SmoothOpen({{24.5, 4.5}, {19.5, 15}, {24.5, 25.5}})};
  DrawStrands(p, strands, {}, {PlainBand(3.0, 1.4, Colour::Dim), PlainBand(3.0, 1.4)});
  WallBar(p, {15, 7}, {15, 23});
  Handle(p, {19.4, 15}, {19.4, 6.0}, Colour::Accent);
  Handle(p, {19.4, 15}, {19.4, 24.0}, Colour::Accent);
}

void LongitudinalWallTangent(QPainter& p, QSizeF) {
  DrawLinkLine(p, {4, 15}, {26, 15}, Colour::LinkPositive, 1.4);
  const std::vector<QPainterPath> strands = {SmoothOpen({{4, 3.5}, {15, 9.5}, {26, 3.5}}),
                                             SmoothOpen({{4, 26.5}, {15, 20.5}, {26, 26.5}})};
  DrawStrands(p, strands, {}, {PlainBand(3.0, 1.4), PlainBand(3.0, 1.4, Colour::Dim)});
  WallBar(p, {8, 15}, {22, 15});
  DrawGraphPoint(p, {4, 15}, 2.4);
  DrawGraphPoint(p, {26, 15}, 2.4);
  Handle(p, {15, 9.5}, {6.5, 9.5}, Colour::Accent);
  Handle(p, {15, 9.5}, {23.5, 9.5}, Colour::Accent);
}

void CornerButton(QPainter& p, QSizeF s) {
  CornerDiagram(p, s, {Colour::CornerSides, Colour::CornerAngle, Colour::CornerTipTangent, Colour::CornerTipLength});
}

void CornerDialog(QPainter& p, QSizeF s) {
  // The colours of the dialog's four corner fields.
  CornerDiagram(p, s, {QColor(154, 255, 76), QColor(93, 153, 255), QColor(255, 75, 67), QColor(255, 255, 0)});
}

void Widths(QPainter& p, QSizeF) {
  // One row per field beside the picture: band, outline, median line.
  BandPiece(p, 4, 42, 10, 12, Part::Width);
  BandPiece(p, 4, 42, 35, 12, Part::Outline);
  BandPiece(p, 4, 42, 60.5, 12, Part::Median);
}

void CrossingAngleWide(QPainter& p, QSizeF) { CrossingAngleAt(p, {6, 22}, {54, 22}, 22, 12); }

void SmallAngleSidesWide(QPainter& p, QSizeF) { SharpCornerAt(p, {8, 4}, {30, 37}, {52, 4}, 4.0); }

}  // namespace Pictures

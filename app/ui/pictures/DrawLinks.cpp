// The tool palette: point tools, the link kinds with the strands they make
// around a link, and the hand.

#include "Drawings.h"
#include "Style.h"

namespace Pictures {

namespace {

// Every link picture shows one link of the graph, from P on the left to Q on
// the right, and the two strands of the interlace around its middle M.
const QPointF P(5.5, 15.0);
const QPointF Q(24.5, 15.0);
const QPointF M(15.0, 15.0);

constexpr qreal kBand = 3.0;
constexpr qreal kGap = 2.0;

BandStyle Band(const QColor& c = Colour::Strand) { return PlainBand(kBand, kGap, c); }

void LinkAndPoints(QPainter& p, const QColor& linkColour) {
  DrawLinkLine(p, P, Q, linkColour, 1.4);
  DrawGraphPoint(p, P, 2.4);
  DrawGraphPoint(p, Q, 2.4);
}

// A crossing: the strands cross the link at M, each at 45 degrees to it.
// Strand 0 runs from lower left to upper right, strand 1 from upper left to
// lower right.
void Crossing(QPainter& p, int over, const QColor& linkColour, const QColor& overColour = Colour::Strand) {
  LinkAndPoints(p, linkColour);
  const std::vector<QPainterPath> strands = {SmoothOpen({{7.5, 23.5}, {15, 15}, {22.5, 6.5}}),
                                             SmoothOpen({{7.5, 6.5}, {15, 15}, {22.5, 23.5}})};
  std::vector<BandStyle> styles = {Band(), Band()};
  styles[over].fill = overColour;
  DrawStrands(p, strands, {{M, over, {}}}, styles);
}

// A transverse wall stands across the link at M: each strand comes back on
// its own side, turning round the nearer end of the link.
std::vector<QPainterPath> TransverseStrands() {
  return {SmoothOpen({{7.0, 5.5}, {11.8, 15}, {7.0, 24.5}}), SmoothOpen({{23.0, 5.5}, {18.2, 15}, {23.0, 24.5}})};
}

// A longitudinal wall lies along the link: each strand runs beside it, from
// one end to the other, on its own side.
std::vector<QPainterPath> LongitudinalStrands() {
  return {SmoothOpen({{4.5, 6.5}, {15, 11.0}, {25.5, 6.5}}), SmoothOpen({{4.5, 23.5}, {15, 19.0}, {25.5, 23.5}})};
}

void WallBar(QPainter& p, QPointF a, QPointF b, const QColor& c) {
  p.save();
  p.setPen(RoundPen(c, 2.6));
  p.drawLine(a, b);
  p.restore();
}

void TransverseWall(QPainter& p, const QColor& upper, const QColor& lower) {
  LinkAndPoints(p, Colour::LinkPositive);
  DrawStrands(p, TransverseStrands(), {}, {Band()});
  WallBar(p, {15, 7.5}, M, upper);
  WallBar(p, {15, 22.5}, M, lower);
}

void LongitudinalWall(QPainter& p, const QColor& left, const QColor& right) {
  DrawLinkLine(p, P, Q, Colour::LinkPositive, 1.4);
  DrawStrands(p, LongitudinalStrands(), {}, {Band()});
  WallBar(p, {8.5, 15}, M, left);
  WallBar(p, {21.5, 15}, M, right);
  DrawGraphPoint(p, P, 2.4);
  DrawGraphPoint(p, Q, 2.4);
}

}  // namespace

void CreatePoint(QPainter& p, QSizeF) {
  DrawGraphPoint(p, {12.5, 17.5}, 4.2);
  DrawPlus(p, {21.0, 9.0}, 4.2, 2.2, Colour::Add);
}

void ErasePoint(QPainter& p, QSizeF) {
  DrawGraphPoint(p, {12.5, 17.5}, 4.2, Colour::Dim);
  DrawCross(p, {21.0, 9.0}, 3.4, 2.2, Colour::Remove);
}

void MovePoint(QPainter& p, QSizeF) {
  const QPointF c(15, 15);
  DrawArrow(p, {15, 11}, {15, 4.5}, 1.6, 4.0, Colour::Glyph);
  DrawArrow(p, {15, 19}, {15, 25.5}, 1.6, 4.0, Colour::Glyph);
  DrawArrow(p, {11, 15}, {4.5, 15}, 1.6, 4.0, Colour::Glyph);
  DrawArrow(p, {19, 15}, {25.5, 15}, 1.6, 4.0, Colour::Glyph);
  DrawGraphPoint(p, c, 3.6);
}

void SelectionFrame(QPainter& p, QSizeF) {
  p.save();
  p.setPen(DashedPen(Colour::Glyph, 1.2, 2.4, 1.6));
  p.setBrush(QColor(255, 255, 255, 26));
  p.drawRect(QRectF(4.5, 5.5, 21, 19));
  p.restore();
  // Selected points are green in the graph.
  DrawLinkLine(p, {10, 19}, {15.5, 11}, Colour::Dim, 1.0);
  DrawLinkLine(p, {15.5, 11}, {20.5, 18}, Colour::Dim, 1.0);
  DrawGraphPoint(p, {10, 19}, 2.3, Colour::Wall);
  DrawGraphPoint(p, {15.5, 11}, 2.3, Colour::Wall);
  DrawGraphPoint(p, {20.5, 18}, 2.3, Colour::Wall);
}

void EraseLink(QPainter& p, QSizeF) {
  p.save();
  p.setPen(DashedPen(Colour::Dim, 1.4, 2.0, 1.6));
  p.drawLine(P, Q);
  p.restore();
  DrawGraphPoint(p, P, 2.4);
  DrawGraphPoint(p, Q, 2.4);
  DrawCross(p, M, 4.4, 2.4, Colour::Remove);
}

void LinkPositive(QPainter& p, QSizeF) { Crossing(p, 0, Colour::LinkPositive); }

void LinkNegative(QPainter& p, QSizeF) { Crossing(p, 1, Colour::LinkNegative); }

void LinkTransverseWall(QPainter& p, QSizeF) { TransverseWall(p, Colour::Wall, Colour::Wall); }

void LinkLongitudinalWall(QPainter& p, QSizeF) { LongitudinalWall(p, Colour::Wall, Colour::Wall); }

// Oriented crossings: the strand that passes over runs in the named direction.
void LinkCrossingSwNe(QPainter& p, QSizeF) { Crossing(p, 0, Colour::LinkPositive, Colour::Orientation); }

void LinkCrossingNwSe(QPainter& p, QSizeF) { Crossing(p, 1, Colour::LinkPositive, Colour::Orientation); }

// Oriented walls: the two halves of the wall mark, as the graph shows them.
void LinkTransverseWallNeSe(QPainter& p, QSizeF) { TransverseWall(p, Colour::Wall, Colour::Orientation); }

void LinkTransverseWallNwSw(QPainter& p, QSizeF) { TransverseWall(p, Colour::Orientation, Colour::Wall); }

void LinkLongitudinalWallNwNe(QPainter& p, QSizeF) {
  LongitudinalWall(p, Colour::OrientationLong, Colour::Wall);
}

void LinkLongitudinalWallSwSe(QPainter& p, QSizeF) {
  LongitudinalWall(p, Colour::Wall, Colour::OrientationLong);
}

void Hand(QPainter& p, QSizeF) {
  // An open hand, palm towards the viewer: four fingers and a thumb drawn as
  // capsules, each framed so that neighbours stay apart.
  struct Capsule {
    QPointF a, b;
    qreal w;
  };
  const Capsule parts[] = {
      {{7.0, 13.0}, {10.6, 18.8}, 3.6},   // thumb
      {{11.0, 8.5}, {11.3, 16.0}, 3.4},   // index
      {{14.6, 6.2}, {14.6, 16.0}, 3.4},   // middle
      {{18.2, 7.2}, {18.0, 16.0}, 3.4},   // ring
      {{21.5, 9.8}, {21.2, 17.0}, 3.1},   // little finger
  };
  QPainterPath palm;
  palm.moveTo(9.6, 15.0);
  palm.lineTo(22.9, 15.0);
  palm.cubicTo(23.2, 19.5, 22.5, 23.0, 19.8, 25.0);
  palm.lineTo(12.8, 25.0);
  palm.cubicTo(10.8, 23.5, 9.4, 20.5, 9.6, 15.0);
  p.save();
  p.setPen(QPen(Colour::Ink, 1.2));
  p.setBrush(Colour::Glyph);
  p.drawPath(palm);
  for (const Capsule& c : parts) {
    p.setPen(RoundPen(Colour::Ink, c.w + 1.4));
    p.drawLine(c.a, c.b);
    p.setPen(RoundPen(Colour::Glyph, c.w));
    p.drawLine(c.a, c.b);
  }
  // The palm covers the roots of the fingers.
  p.setPen(Qt::NoPen);
  p.drawPath(palm.translated(0, 0.9));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Colour::Ink, 1.2));
  QPainterPath rim;
  rim.moveTo(22.9, 16.5);
  rim.cubicTo(23.2, 20.0, 22.5, 23.0, 19.8, 25.0);
  rim.lineTo(12.8, 25.0);
  rim.cubicTo(11.2, 23.8, 10.2, 22.0, 9.8, 19.5);
  p.drawPath(rim);
  p.restore();
}

}  // namespace Pictures

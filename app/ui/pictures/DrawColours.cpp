// Colour pictures: the colour wheel and circle, one colour per loop, the
// labels of the three base colours, the pipette and the paint pot.

#include "Drawings.h"
#include "Style.h"

#include <QConicalGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

namespace Pictures {

namespace {

void HueGradient(QConicalGradient& g) {
  for (int i = 0; i <= 12; ++i) g.setColorAt(i / 12.0, QColor::fromHsvF((i % 12) / 12.0, 0.85, 1.0));
}

// Two loops linked through each other, over and under alternating.
void TwoLoops(QPainter& p, const QColor& left, const QColor& right) {
  QPainterPath a, b;
  a.addEllipse(QPointF(11.0, 15.0), 7.0, 8.5);
  b.addEllipse(QPointF(19.0, 15.0), 7.0, 8.5);
  const std::vector<QPainterPath> loops = {a, b};
  DrawStrands(p, loops, AlternatingCrossings(loops, 9.0), {PlainBand(3.0, 1.4, left), PlainBand(3.0, 1.4, right)});
}

// A wavy band across a 60 x 20 label, its outline, fill and median line;
// the part that the label names is drawn in colour, the rest in greys.
enum class BandPart { Outline, Median, Fill };

void LabelBand(QPainter& p, QSizeF s, BandPart part) {
  QPainterPath band;
  const qreal y = s.height() / 2;
  band.moveTo(3, y + 2);
  band.cubicTo(15, y - 8, 27, y + 8, 40, y - 1);
  band.cubicTo(47, y - 6, 53, y - 2, s.width() - 3, y - 2);
  const QColor outline = part == BandPart::Outline ? QColor(255, 120, 60) : QColor(150, 150, 150);
  const QColor fill = part == BandPart::Fill ? QColor(240, 196, 70) : QColor(80, 80, 80);
  const QColor median = part == BandPart::Median ? QColor(110, 150, 255) : QColor(150, 150, 150);
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(outline, 10.0));
  p.drawPath(band);
  p.setPen(RoundPen(fill, part == BandPart::Outline ? 6.0 : 7.2));
  p.drawPath(band);
  p.setPen(RoundPen(median, part == BandPart::Median ? 2.0 : 0.9));
  p.drawPath(band);
  p.restore();
}

}  // namespace

void ColourWheel(QPainter& p, QSizeF) {
  const QPointF c(15, 15);
  QConicalGradient hue(c, 90);
  HueGradient(hue);
  QPainterPath ring;
  ring.addEllipse(c, 11, 11);
  ring.addEllipse(c, 5.0, 5.0);
  p.save();
  p.setPen(QPen(Colour::Ink, 1.0));
  p.setBrush(hue);
  p.drawPath(ring);
  p.restore();
}

void ColourCircle(QPainter& p, QSizeF s) {
  const QPointF c(s.width() / 2, s.height() / 2);
  const qreal r = s.width() / 2 - 6;
  QConicalGradient hue(c, 90);
  HueGradient(hue);
  QRadialGradient white(c, r);
  white.setColorAt(0, QColor(255, 255, 255, 255));
  white.setColorAt(1, QColor(255, 255, 255, 0));
  p.save();
  p.setPen(QPen(Colour::Ink, 1.2));
  p.setBrush(hue);
  p.drawEllipse(c, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(white);
  p.drawEllipse(c, r, r);
  p.restore();
}

void ColourPerLoopOn(QPainter& p, QSizeF) { TwoLoops(p, QColor(240, 90, 80), QColor(90, 160, 255)); }

void ColourPerLoopOff(QPainter& p, QSizeF) { TwoLoops(p, Colour::Strand, Colour::Strand); }

void OutlineColourLabel(QPainter& p, QSizeF s) { LabelBand(p, s, BandPart::Outline); }

void MedianColourLabel(QPainter& p, QSizeF s) { LabelBand(p, s, BandPart::Median); }

void FillColourLabel(QPainter& p, QSizeF s) { LabelBand(p, s, BandPart::Fill); }

void Pipette(QPainter& p, QSizeF s) {
  // Drawn light with a dark outline, so that it reads on a light or a dark
  // bevel button. The dropper lies from the lower left (tip) to the upper right (bulb).
  const qreal k = s.width() / 24.0;
  QTransform t;
  t.scale(k, k);
  t.translate(12, 12);
  t.rotate(45);
  QPainterPath tube;
  tube.moveTo(-1.6, -2);
  tube.lineTo(1.6, -2);
  tube.lineTo(1.4, 8);
  tube.lineTo(0, 11);
  tube.lineTo(-1.4, 8);
  tube.closeSubpath();
  QPainterPath collar;
  collar.addRoundedRect(QRectF(-4, -4.5, 8, 2.6), 1, 1);
  QPainterPath bulb;
  bulb.addRoundedRect(QRectF(-2.8, -11.5, 5.6, 7.6), 2.6, 2.6);
  p.save();
  p.setPen(QPen(Colour::Ink, 1.2));
  p.setBrush(QColor(210, 225, 235));
  p.drawPath(t.map(tube));
  p.setBrush(Colour::Glyph);
  p.drawPath(t.map(collar));
  p.setBrush(QColor(220, 80, 70));
  p.drawPath(t.map(bulb));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 80, 70));
  QPainterPath drop;
  drop.moveTo(-0.9, 5);
  drop.lineTo(0.9, 5);
  drop.lineTo(0.8, 8.2);
  drop.lineTo(0, 10);
  drop.lineTo(-0.8, 8.2);
  drop.closeSubpath();
  p.drawPath(t.map(drop));
  p.restore();
}

void PaintPot(QPainter& p, QSizeF s) {
  const qreal k = s.width() / 24.0;
  p.save();
  p.scale(k, k);
  // A tilted pot pouring paint to the lower right.
  QTransform t;
  t.translate(10, 12);
  t.rotate(-35);
  QPainterPath pot;
  pot.moveTo(-6, -4);
  pot.lineTo(6, -4);
  pot.lineTo(5, 7);
  pot.quadTo(0, 9, -5, 7);
  pot.closeSubpath();
  QPainterPath rim;
  rim.addEllipse(QPointF(0, -4), 6, 1.8);
  QPainterPath handle;
  handle.moveTo(-6, -3);
  handle.cubicTo(-6, -11, 6, -11, 6, -3);
  p.setPen(QPen(Colour::Ink, 1.2));
  p.setBrush(Colour::Glyph);
  p.drawPath(t.map(pot));
  p.setBrush(QColor(60, 140, 230));
  p.drawPath(t.map(rim));
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(Colour::Ink, 2.6));
  p.drawPath(t.map(handle));
  p.setPen(RoundPen(Colour::Glyph, 1.2));
  p.drawPath(t.map(handle));
  QPainterPath paint;
  paint.moveTo(t.map(QPointF(6, -4)));
  paint.cubicTo(QPointF(19.5, 7), QPointF(20.5, 12), QPointF(19.5, 18));
  paint.cubicTo(QPointF(19, 21.5), QPointF(22.5, 21.5), QPointF(22, 18));
  paint.cubicTo(QPointF(21.5, 12), QPointF(21, 6), t.map(QPointF(5.5, -5)));
  p.setPen(QPen(Colour::Ink, 1.0));
  p.setBrush(QColor(60, 140, 230));
  p.drawPath(paint);
  p.restore();
}

}  // namespace Pictures

// Weaving and tiling, the weave editor's warp-and-weft drawing, the
// application icon with its mask and the badge of the About box.

#include "Drawings.h"
#include "Style.h"

#include <QLinearGradient>

#include <cmath>

namespace Pictures {

namespace {

constexpr qreal kPi = 3.14159265358979323846;

const QColor kWarp(150, 190, 240);

// A patch of weaving inside `area`: `cols` vertical threads (warp) and `rows`
// horizontal threads (weft), over and under in turn. The threads named by
// `lit` keep their colour, the others are greyed.
enum class Lit { Both, Weft, Warp };

void WeavePatch(QPainter& p, QRectF area, int cols, int rows, qreal band, Lit lit) {
  std::vector<QPainterPath> threads;
  std::vector<BandStyle> styles;
  const QColor weft = lit == Lit::Warp ? Colour::Dim : Colour::Strand;
  const QColor warp = lit == Lit::Weft ? Colour::Dim : kWarp;
  for (int r = 0; r < rows; ++r) {
    const qreal y = area.top() + area.height() * (r + 0.5) / rows;
    threads.push_back(Polyline({{area.left(), y}, {area.right(), y}}, false));
    styles.push_back(PlainBand(band, 1.2, weft));
  }
  for (int c = 0; c < cols; ++c) {
    const qreal x = area.left() + area.width() * (c + 0.5) / cols;
    threads.push_back(Polyline({{x, area.top()}, {x, area.bottom()}}, false));
    styles.push_back(PlainBand(band, 1.2, warp));
  }
  DrawStrands(p, threads, AlternatingCrossings(threads, band * 3.5), styles);
}

// The trefoil, a closed curve that crosses itself three times, with lobes
// reaching `radius` from `centre`.
QPainterPath Trefoil(QPointF centre, qreal radius) {
  std::vector<QPointF> pts;
  const int n = 36;
  for (int i = 0; i < n; ++i) {
    const qreal t = 2 * kPi * i / n;
    const qreal x = std::sin(t) + 2 * std::sin(2 * t);
    const qreal y = std::cos(t) - 2 * std::cos(2 * t);
    pts.push_back({centre.x() + x * radius / 3.0, centre.y() + y * radius / 3.0});
  }
  return SmoothClosed(pts);
}

QPainterPath Ellipse(QPointF c, qreal rx, qreal ry) {
  QPainterPath path;
  path.addEllipse(c, rx, ry);
  return path;
}

// A rounded tile shaded from `top` at its top edge to `bottom` at its bottom
// edge, outlined in `edge`; the painter's pen and brush are left as they were.
void ShadedTile(QPainter& p, const QRectF& tile, qreal radius, QColor top, QColor bottom, QColor edge) {
  QLinearGradient g(0, tile.top(), 0, tile.bottom());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.save();
  p.setPen(QPen(edge, 1.2));
  p.setBrush(g);
  p.drawRoundedRect(tile, radius, radius);
  p.restore();
}

}  // namespace

void WeavingLoom(QPainter& p, QSizeF) { WeavePatch(p, QRectF(4.5, 4.5, 21, 21), 3, 3, 4.4, Lit::Both); }

void Tiling(QPainter& p, QSizeF) {
  // A plait repeated edge to edge, one repeat framed.
  std::vector<QPainterPath> strands;
  for (int c = -36; c <= 36; c += 12) {
    strands.push_back(Polyline({{-3.0 + c, 33.0}, {33.0 + c, -3.0}}, false));
    strands.push_back(Polyline({{-3.0 + c, -3.0}, {33.0 + c, 33.0}}, false));
  }
  p.save();
  p.setClipRect(QRectF(3, 3, 24, 24));
  DrawStrands(p, strands, AlternatingCrossings(strands, 10.0), {PlainBand(3.0, 1.6)});
  p.restore();
  p.save();
  p.setPen(DashedPen(Colour::Accent, 1.2, 2.0, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(9, 9, 12, 12));
  p.restore();
}

void WarpAndWeft(QPainter& p, QSizeF s) {
  // Above the weft combo (left): the threads across and the count along a
  // row. Above the warp combo (right): the threads down and the count of
  // rows. Between them, the weave.
  WeavePatch(p, QRectF(6, 6, 66, 28), 5, 2, 5.0, Lit::Weft);
  DrawDoubleArrow(p, {76, 20}, {98, 20}, 1.4, 4.0, Colour::Accent);
  WeavePatch(p, QRectF(106, 5, 30, 30), 3, 3, 4.6, Lit::Both);
  WeavePatch(p, QRectF(146, 6, 66, 28), 5, 2, 5.0, Lit::Warp);
  DrawDoubleArrow(p, {s.width() - 20, 5}, {s.width() - 20, 35}, 1.4, 4.0, Colour::Accent);
}

void ApplicationIcon(QPainter& p, QSizeF s) {
  ShadedTile(p, QRectF(2, 2, s.width() - 4, s.height() - 4), 12, QColor(58, 56, 52), QColor(22, 22, 22),
             QColor(110, 104, 92));
  const QPointF c(s.width() / 2, s.height() / 2 + 1.5);
  const std::vector<QPainterPath> strands = {Trefoil(c, 23.0)};
  const BandStyle band = FramedBand(7.4, 1.3, 1.6);
  DrawStrands(p, strands, AlternatingCrossings(strands, 16.0), {band});
}

void ApplicationIconMask(QPainter& p, QSizeF s) {
  // The shape of the icon's tile.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(1.4, 1.4, s.width() - 2.8, s.height() - 2.8), 12.6, 12.6);
}

void AboutBadge(QPainter& p, QSizeF s) {
  ShadedTile(p, QRectF(3, 6, s.width() - 6, s.height() - 12), 16, QColor(48, 46, 42), QColor(28, 28, 28),
             QColor(120, 112, 96));
  // A chain of four rings with one long loop woven through them all.
  std::vector<QPainterPath> strands;
  const qreal cy = s.height() / 2;
  for (int i = 0; i < 4; ++i) strands.push_back(Ellipse({28.0 + i * 26.7, cy}, 16.0, 17.5));
  strands.push_back(Ellipse({s.width() / 2, cy}, 52.0, 9.0));
  DrawStrands(p, strands, AlternatingCrossings(strands, 12.0), {FramedBand(5.0, 1.0, 1.3)});
}

}  // namespace Pictures

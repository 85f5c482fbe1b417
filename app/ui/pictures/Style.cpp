/*
 * Supplies the shared drawing vocabulary of the pictures: pens, points, arrows, signs, smooth
 * paths and woven bands. For a knot, paths from SmoothClosed, SmoothOpen or Polyline go to
 * AlternatingCrossings, which finds where they meet and decides which strand passes over.
 * DrawStrands then takes the same paths with those crossings, strokes the bands and lifts the
 * upper strand at each crossing. The strand numbers in the crossings are positions in the path
 * list, so both calls need the same list in the same order. The line and sign helpers save and
 * restore the painter, so callers keep their own pen and brush.
 */
#include "Style.h"

#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <deque>

namespace Pictures {

namespace {
constexpr qreal kPi = 3.14159265358979323846;
}

QPen RoundPen(const QColor& c, qreal width) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A flat cap ends the stroke exactly at its end point, which the arrow functions rely on when they
// shorten a shaft.
QPen FlatPen(const QColor& c, qreal width) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QPen DashedPen(const QColor& c, qreal width, qreal dash, qreal space) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::FlatCap);
  // Qt counts dash patterns in pen widths, so the pixel lengths are divided by the width: a 3
  // pixel dash with a 1.5 pixel pen becomes 2. The width must therefore not be zero.
  pen.setDashPattern({dash / width, space / width});
  return pen;
}

// Angles run anticlockwise from the right. The sine is subtracted because y grows downwards:
// centre (15, 15), radius 10 and 90 degrees give (15, 5), straight up. Qt's arc functions use the
// same direction, so DrawArcArrow can mix both.
QPointF Polar(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = degrees * kPi / 180.0;
  return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

// The one-pixel outline is centred on the circle, so the disc reaches half a pixel beyond the
// radius.
void DrawGraphPoint(QPainter& p, QPointF at, qreal radius, const QColor& fill) {
  p.save();
  p.setPen(QPen(Colour::Ink, 1.0));
  p.setBrush(fill);
  p.drawEllipse(at, radius, radius);
  p.restore();
}

void DrawLinkLine(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width) {
  p.save();
  p.setPen(FlatPen(c, width));
  p.drawLine(a, b);
  p.restore();
}

// The tip lies at `to`; `from` only gives the direction. From (0, 0) to (10, 0) with length 4 and
// half width 2, the base centre is (6, 0) and the corners are (6, 2) and (6, -2).
void DrawArrowHead(QPainter& p, QPointF from, QPointF to, qreal length, qreal halfWidth, const QColor& c) {
  const QLineF dir(from, to);
  // Coinciding points have no direction, and the division below would be by zero.
  if (dir.length() <= 0.0) return;
  const QPointF u = (to - from) / dir.length();
  const QPointF n(-u.y(), u.x());
  const QPointF base = to - u * length;
  QPolygonF head;
  head << to << base + n * halfWidth << base - n * halfWidth;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(head);
  p.restore();
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, qreal width, qreal head, const QColor& c) {
  const QLineF line(from, to);
  // Too short for a shaft: only a head is drawn, shortened to the distance but with its normal
  // width. A zero distance ends in DrawArrowHead, which then draws nothing.
  if (line.length() <= head) {
    DrawArrowHead(p, from, to, line.length(), head * 0.6, c);
    return;
  }
  const QPointF u = (to - from) / line.length();
  p.save();
  p.setPen(FlatPen(c, width));
  // The shaft runs a fifth of the head's length into the head, so no seam shows between them, yet
  // it stops before its flat end could blunt the tip. With a head of 5 it ends 4 pixels short.
  p.drawLine(from, to - u * (head * 0.8));
  p.restore();
  DrawArrowHead(p, from, to, head, head * 0.6, c);
}

void DrawDoubleArrow(QPainter& p, QPointF a, QPointF b, qreal width, qreal head, const QColor& c) {
  const QLineF line(a, b);
  if (line.length() <= 0.0) return;
  const QPointF u = (b - a) / line.length();
  p.save();
  p.setPen(FlatPen(c, width));
  // Without room for two full heads the shaft is left out. The heads below then take half the
  // distance each: at length 6 and head 5 they are 3 long and meet in the middle.
  if (line.length() > 2 * head) p.drawLine(a + u * (head * 0.8), b - u * (head * 0.8));
  p.restore();
  DrawArrowHead(p, b, a, std::min(head, line.length() / 2), head * 0.6, c);
  DrawArrowHead(p, a, b, std::min(head, line.length() / 2), head * 0.6, c);
}

// A positive sweep turns anticlockwise, a negative one clockwise. The head's length is converted
// to an angle with the sign of the sweep, so it is taken off the end in either direction. The
// radius must not be zero.
void DrawArcArrow(QPainter& p, QPointF centre, qreal radius, qreal startDeg, qreal sweepDeg, qreal width,
                  qreal head, const QColor& c) {
  // The shaft stops short of the end so that the head carries the tip.
  const qreal headDeg = head / radius * 180.0 / kPi * (sweepDeg < 0 ? -1.0 : 1.0);
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  // Without this move, arcTo would first draw a line from the path's origin to the start of the
  // arc.
  arc.arcMoveTo(box, startDeg);
  // With head 5 and radius 10 the head covers about 28.6 degrees, so a sweep of 270 is stroked for
  // about 250, and the shaft ends inside the head.
  arc.arcTo(box, startDeg, sweepDeg - headDeg * 0.7);
  p.save();
  p.setPen(FlatPen(c, width));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  p.restore();
  const QPointF tip = Polar(centre, radius, startDeg + sweepDeg);
  // A point one head length back along the arc; the chord from there to the tip tilts the head to
  // follow the bend.
  const QPointF back = Polar(centre, radius, startDeg + sweepDeg - headDeg);
  DrawArrowHead(p, back, tip, head, head * 0.62, c);
}

void DrawPlus(QPainter& p, QPointF at, qreal r, qreal width, const QColor& c) {
  p.save();
  p.setPen(FlatPen(c, width));
  p.drawLine(QPointF(at.x() - r, at.y()), QPointF(at.x() + r, at.y()));
  p.drawLine(QPointF(at.x(), at.y() - r), QPointF(at.x(), at.y() + r));
  p.restore();
}

void DrawCross(QPainter& p, QPointF at, qreal r, qreal width, const QColor& c) {
  p.save();
  p.setPen(RoundPen(c, width));
  p.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
  p.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
  p.restore();
}

void DrawMinus(QPainter& p, QPointF at, qreal r, qreal width, const QColor& c) {
  p.save();
  p.setPen(FlatPen(c, width));
  p.drawLine(QPointF(at.x() - r, at.y()), QPointF(at.x() + r, at.y()));
  p.restore();
}

// An edge of zero makes StrokeBand use a single stroke, so the edge colour is not needed.
BandStyle PlainBand(qreal width, qreal gap, const QColor& c) {
  BandStyle s;
  s.width = width;
  s.edge = 0.0;
  s.gap = gap;
  s.fill = c;
  return s;
}

// The edge lies inside the width: width 6 with edge 1 leaves 4 for the fill.
BandStyle FramedBand(qreal width, qreal edge, qreal gap) {
  BandStyle s;
  s.width = width;
  s.edge = edge;
  s.gap = gap;
  s.fill = Colour::StrandFill;
  s.edgeColour = Colour::StrandEdge;
  return s;
}

namespace {

// A framed band is two strokes along the same path, the full width in the edge colour and then a
// narrower one in the fill colour. The minimum of 0.5 keeps some fill when the edges would use up
// the width, and keeps the pen away from zero, which Qt draws as a one-pixel line.
void StrokeBand(QPainter& p, const QPainterPath& path, const BandStyle& s) {
  p.setBrush(Qt::NoBrush);
  if (s.edge > 0.0) {
    p.strokePath(path, RoundPen(s.edgeColour, s.width));
    p.strokePath(path, RoundPen(s.fill, std::max<qreal>(0.5, s.width - 2 * s.edge)));
  } else {
    p.strokePath(path, RoundPen(s.fill, s.width));
  }
}

// When there are fewer styles than strands, the last style serves the rest: with two styles,
// strand 3 gets the second. The fallback is static because a reference to it is returned.
const BandStyle& StyleOf(const std::vector<BandStyle>& styles, size_t i) {
  static const BandStyle fallback;
  if (styles.empty()) return fallback;
  return styles[std::min(i, styles.size() - 1)];
}

}  // namespace

void DrawStrands(QPainter& p, const std::vector<QPainterPath>& strands, const std::vector<Over>& crossings,
                 const std::vector<BandStyle>& styles) {
  // The knot is woven on a layer of its own, so that the gaps show whatever
  // lies beneath it (a tile, a gradient, another drawing).
  QPaintDevice* device = p.device();
  // As large as the whole device, in device pixels, so that the painter's transform can be copied
  // as it is and the layer put back at (0, 0).
  QImage layer(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setTransform(p.worldTransform());
    // All strands are laid down first in list order; the crossings are corrected afterwards, since
    // each correction needs the lower strand already in place.
    for (size_t i = 0; i < strands.size(); ++i) StrokeBand(lp, strands[i], StyleOf(styles, i));
    for (const Over& c : crossings) {
      if (c.over < 0 || static_cast<size_t>(c.over) >= strands.size()) continue;
      const BandStyle& s = StyleOf(styles, static_cast<size_t>(c.over));
      // The circle must be wide enough for the cut across the lower strand. Width 4 and gap 1 give
      // 11.4.
      qreal r = 1.9 * (s.width + 2 * s.gap);
      // Keeps the circle clear of the band at the nearest other crossing, where it could undo the
      // weave. With room 10 and width 4 the radius is at most 7.7. Zero room sets no limit.
      if (c.room > 0) r = std::min(r, c.room - s.width / 2 - 0.3);
      lp.save();
      QPainterPath clip;
      clip.addEllipse(c.at, r, r);
      lp.setClipPath(clip);
      // Clear mode erases to transparent whatever the pen's colour, so the gap shows the picture
      // below rather than a painted background.
      lp.setCompositionMode(QPainter::CompositionMode_Clear);
      // The piece holds just the pass that goes over. Where a strand crosses itself, lifting the
      // whole strand would redraw both passes and lose the crossing.
      const QPainterPath& lifted = c.piece.isEmpty() ? strands[c.over] : c.piece;
      lp.strokePath(lifted, RoundPen(Qt::black, s.width + 2 * s.gap));
      lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
      // The erased stroke was wider by the gap on both sides; redrawing the band at its normal
      // width leaves those two gaps in the lower strand.
      StrokeBand(lp, lifted, s);
      lp.restore();
    }
  }
  p.save();
  // The transform was already applied inside the layer and would otherwise act twice.
  p.resetTransform();
  p.drawImage(0, 0, layer);
  p.restore();
}

namespace {

// One straight piece of a flattened strand. Arc lengths run on through all sub-paths of a strand,
// so a position identifies one place on it even where the strand passes the same point twice.
struct Segment {
  QPointF a, b;
  qreal s0 = 0;        // arc length at a, along the strand
  qreal subStart = 0;  // arc length where the segment's sub-path starts
  qreal subLength = 0; // length of that sub-path
  int strand = 0;
  int index = 0;       // position of the segment along its sub-path
  int sub = 0;         // sub-path number
  int subCount = 0;    // segments of that sub-path
  bool closed = false;
};

// One passage of a strand through a crossing: the arc length where it happens and the crossing's
// index.
struct Visit {
  qreal s;
  int crossing;
};

std::vector<Segment> Flatten(const std::vector<QPainterPath>& strands) {
  std::vector<Segment> segs;
  for (size_t i = 0; i < strands.size(); ++i) {
    qreal s = 0;
    const QList<QPolygonF> polys = strands[i].toSubpathPolygons(QTransform());
    int sub = 0;
    for (const QPolygonF& poly : polys) {
      // A sub-path counts as closed when its last point returns to its first, within rounding;
      // Stretch and the neighbour test then treat its ends as joined.
      const bool closed = poly.size() > 2 && QLineF(poly.first(), poly.last()).length() < 1e-6;
      const int count = static_cast<int>(poly.size()) - 1;
      const size_t first = segs.size();
      const qreal subStart = s;
      for (int k = 0; k < count; ++k) {
        Segment g;
        g.a = poly[k];
        g.b = poly[k + 1];
        g.s0 = s;
        g.subStart = subStart;
        g.strand = static_cast<int>(i);
        g.index = k;
        g.sub = sub;
        g.subCount = count;
        g.closed = closed;
        s += QLineF(g.a, g.b).length();
        segs.push_back(g);
      }
      // The length is known only after the last segment, so it is filled in afterwards.
      for (size_t k = first; k < segs.size(); ++k) segs[k].subLength = s - subStart;
      ++sub;
    }
  }
  return segs;
}

// The stretch of strand `strand` whose arc length lies within `reach` of `s`,
// wrapping around closed sub-paths.
QPainterPath Stretch(const std::vector<Segment>& segs, int strand, qreal s, qreal reach) {
  // Whole segments are taken, so the result can run past the reach by up to a segment at either
  // end.
  QPainterPath piece;
  bool open = false;
  QPointF last;
  for (const Segment& g : segs) {
    if (g.strand != strand) continue;
    const qreal len = QLineF(g.a, g.b).length();
    bool near = false;
    // A closed sub-path is also tried one full length earlier and later. On a loop of length 100
    // with s = 2 and reach 5, a segment from 96 to 98 shifts to -4 to -2 and so touches the range
    // -3 to 7.
    for (int wrap = -1; wrap <= 1 && !near; ++wrap) {
      if (wrap != 0 && !g.closed) continue;
      const qreal shift = wrap * g.subLength;
      const qreal lo = g.s0 + shift;
      const qreal hi = lo + len;
      near = hi >= s - reach && lo <= s + reach;
    }
    if (!near) {
      open = false;
      continue;
    }
    // Starts a new sub-path after a gap. A stretch over the start of a loop comes out in two
    // parts, as its segments stand at both ends of the list.
    if (!open || QLineF(last, g.a).length() > 1e-6) piece.moveTo(g.a);
    piece.lineTo(g.b);
    last = g.b;
    open = true;
  }
  return piece;
}

}  // namespace

// Works in four steps: collect the intersections, order them along each strand, spread an
// alternating over and under pattern from strand to strand, and cut out the upper piece for each
// crossing. `reach` is the length kept on either side; if it is shorter than the circle used by
// DrawStrands, the piece's ends can show inside it.
std::vector<Over> AlternatingCrossings(const std::vector<QPainterPath>& strands, qreal reach, bool firstOver) {
  const std::vector<Segment> segs = Flatten(strands);

  struct Hit {
    QPointF at;
    int strandA, strandB;
    qreal sA, sB;
  };
  std::vector<Hit> hits;
  // Consecutive segments share an end point, which would otherwise count as a crossing. In a
  // closed sub-path of 12 segments, numbers 0 and 11 are neighbours too.
  auto neighbours = [](const Segment& x, const Segment& y) {
    if (x.strand != y.strand || x.sub != y.sub) return false;
    const int d = std::abs(x.index - y.index);
    return d <= 1 || (x.closed && d == x.subCount - 1);
  };
  for (size_t i = 0; i < segs.size(); ++i) {
    for (size_t j = i + 1; j < segs.size(); ++j) {
      const Segment& x = segs[i];
      const Segment& y = segs[j];
      if (neighbours(x, y)) continue;
      QPointF at;
      if (QLineF(x.a, x.b).intersects(QLineF(y.a, y.b), &at) != QLineF::BoundedIntersection) continue;
      const qreal sA = x.s0 + QLineF(x.a, at).length();
      const qreal sB = y.s0 + QLineF(y.a, at).length();
      bool duplicate = false;
      for (const Hit& h : hits) {
        // A crossing that falls on a joint between segments is found more than once, and hits
        // closer than 0.75 are merged. Two real crossings that close also become one.
        if (QLineF(h.at, at).length() < 0.75) {
          duplicate = true;
          break;
        }
      }
      if (!duplicate) hits.push_back({at, x.strand, y.strand, sA, sB});
    }
  }

  // Visits of every strand in the order in which the strand meets them. A
  // visit is (strand, position); a crossing has two.
  std::vector<std::vector<Visit>> visits(strands.size());
  // Each crossing is entered twice, and both times in the same list when a strand crosses itself.
  for (size_t c = 0; c < hits.size(); ++c) {
    visits[hits[c].strandA].push_back({hits[c].sA, static_cast<int>(c)});
    visits[hits[c].strandB].push_back({hits[c].sB, static_cast<int>(c)});
  }
  for (auto& v : visits) std::sort(v.begin(), v.end(), [](const Visit& a, const Visit& b) { return a.s < b.s; });

  // Over and under alternate along each strand; the two visits of a crossing
  // lie on opposite sides, which fixes the phase of the strand met there.
  std::vector<int> phase(strands.size(), -1);
  std::vector<int> overStrand(hits.size(), -1);
  std::vector<qreal> overS(hits.size(), 0);
  // Each strand not yet reached starts a new group of connected strands, and `firstOver` decides
  // whether its first crossing is an over.
  for (size_t start = 0; start < strands.size(); ++start) {
    if (phase[start] >= 0) continue;
    phase[start] = firstOver ? 1 : 0;
    std::deque<size_t> queue{start};
    while (!queue.empty()) {
      const size_t k = queue.front();
      queue.pop_front();
      for (size_t n = 0; n < visits[k].size(); ++n) {
        // Phase 1 means over at visits 0, 2, 4 and so on; phase 0 means over at the odd ones.
        const bool over = ((n % 2 == 0) ? phase[k] : 1 - phase[k]) == 1;
        const int c = visits[k][n].crossing;
        // The first passage found to be over keeps the crossing, even if a later one also comes
        // out as over.
        if (over && overStrand[c] < 0) {
          overStrand[c] = static_cast<int>(k);
          overS[c] = visits[k][n].s;
        }
        const Hit& h = hits[c];
        if (h.strandA == h.strandB) continue;
        const int other = h.strandA == static_cast<int>(k) ? h.strandB : h.strandA;
        if (phase[other] >= 0) continue;
        // The strand met here must do the opposite at this crossing, and its position in that
        // strand's own order gives the phase. If it has to go under at position 1, phase 1
        // results: over at 0, under at 1.
        size_t pos = 0;
        while (pos < visits[other].size() && visits[other][pos].crossing != c) ++pos;
        const bool otherOver = !over;
        phase[other] = (otherOver == (pos % 2 == 0)) ? 1 : 0;
        queue.push_back(static_cast<size_t>(other));
      }
    }
  }
  std::vector<Over> result;
  for (size_t c = 0; c < hits.size(); ++c) {
    Over o;
    o.at = hits[c].at;
    // If neither passage came out as over, the first strand of the hit goes on top, so every
    // crossing has an upper strand.
    o.over = overStrand[c] >= 0 ? overStrand[c] : hits[c].strandA;
    const qreal s = overStrand[c] >= 0 ? overS[c] : hits[c].sA;
    o.piece = Stretch(segs, o.over, s, reach);
    // Finds the distance to the nearest other crossing, which DrawStrands uses to limit its
    // circle. A value of zero or less counts as not yet set.
    for (size_t d = 0; d < hits.size(); ++d) {
      if (d == c) continue;
      const qreal gapTo = QLineF(hits[c].at, hits[d].at).length();
      if (o.room <= 0 || gapTo < o.room) o.room = gapTo;
    }
    result.push_back(o);
  }
  return result;
}

// Draws a Catmull-Rom curve through all points as cubic Béziers, with indices wrapping around.
// Each control point lies a sixth of the distance between the neighbours away: for (0, 0), (6, 0),
// (6, 6) the one leaving (6, 0) is (7, 1). Fewer than three points give an empty path.
QPainterPath SmoothClosed(const std::vector<QPointF>& pts) {
  QPainterPath path;
  const size_t n = pts.size();
  if (n < 3) return path;
  path.moveTo(pts[0]);
  for (size_t i = 0; i < n; ++i) {
    // Adding n first keeps the unsigned index from going below zero at i = 0.
    const QPointF& p0 = pts[(i + n - 1) % n];
    const QPointF& p1 = pts[i];
    const QPointF& p2 = pts[(i + 1) % n];
    const QPointF& p3 = pts[(i + 2) % n];
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  // The curve is already back at its start; closing it makes the stroke join there instead of
  // ending in two caps.
  path.closeSubpath();
  return path;
}

// Like SmoothClosed, but the end points stand in for the neighbours they lack. Two points give a
// straight line; fewer give an empty path.
QPainterPath SmoothOpen(const std::vector<QPointF>& pts) {
  QPainterPath path;
  const size_t n = pts.size();
  if (n < 2) return path;
  path.moveTo(pts[0]);
  for (size_t i = 0; i + 1 < n; ++i) {
    const QPointF& p0 = pts[i == 0 ? 0 : i - 1];
    const QPointF& p1 = pts[i];
    const QPointF& p2 = pts[i + 1];
    const QPointF& p3 = pts[i + 2 < n ? i + 2 : n - 1];
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  return path;
}

// `closed` adds the line back to the first point, so the list should not repeat it.
QPainterPath Polyline(const std::vector<QPointF>& pts, bool closed) {
  QPainterPath path;
  if (pts.empty()) return path;
  path.moveTo(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
  if (closed) path.closeSubpath();
  return path;
}

// Corners run anticlockwise on screen from `firstDeg`: four sides from 45 give 45, 135, 225 and
// 315 degrees. The first corner is not repeated at the end, as Polyline and SmoothClosed expect.
std::vector<QPointF> RegularPolygon(QPointF centre, qreal radius, int sides, qreal firstDeg) {
  std::vector<QPointF> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(Polar(centre, radius, firstDeg + 360.0 * i / sides));
  return pts;
}

}  // namespace Pictures

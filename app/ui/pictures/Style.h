// Drawing vocabulary shared by every interface picture: the palette of the
// dark interface, pens, graph points and links, arrows, and interlaced strands
// with their over/under gaps.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace Pictures {

// Colours of the interface. The window background is #191919; the pictures
// draw light strokes on slightly lighter tiles.
namespace Colour {
inline const QColor Window{25, 25, 25};
inline const QColor TileTop{60, 60, 60};
inline const QColor TileBottom{36, 36, 36};
inline const QColor BevelLight{92, 92, 92};
inline const QColor BevelDark{14, 14, 14};
inline const QColor Pressed{236, 178, 70};   // frame shown only while a button is pressed
inline const QColor Panel{34, 34, 34};       // backdrop of the dialog canvases
inline const QColor Glyph{234, 234, 234};    // main light stroke
inline const QColor Dim{128, 128, 128};      // guide lines, hidden edges
inline const QColor Faint{78, 78, 78};
inline const QColor Ink{18, 18, 18};         // outlines around light shapes
inline const QColor Strand{236, 214, 160};   // interlace bands
inline const QColor StrandEdge{250, 246, 232};
inline const QColor StrandFill{188, 142, 62};
inline const QColor Accent{236, 178, 70};
// Link kinds as the graph shows them.
inline const QColor LinkPositive{240, 74, 64};
inline const QColor LinkNegative{86, 140, 255};
inline const QColor Wall{72, 214, 96};
inline const QColor Orientation{250, 222, 62};
inline const QColor OrientationLong{255, 255, 255};
// Corner parameters, as the labels of the curve panel colour them.
inline const QColor CornerSides{90, 230, 80};
inline const QColor CornerAngle{70, 220, 230};
inline const QColor CornerTipTangent{250, 80, 70};
inline const QColor CornerTipLength{250, 230, 60};
// Bezier editing marks.
inline const QColor Tangent{130, 140, 230};
inline const QColor TangentFree{240, 80, 70};
inline const QColor Remove{240, 86, 76};
inline const QColor Add{96, 214, 110};
}  // namespace Colour

// A round-capped, round-joined pen.
QPen RoundPen(const QColor& c, qreal width);
// A flat-capped, mitre-joined pen, for crisp straight strokes.
QPen FlatPen(const QColor& c, qreal width);
QPen DashedPen(const QColor& c, qreal width, qreal dash, qreal space);

QPointF Polar(QPointF centre, qreal radius, qreal degrees);  // degrees anticlockwise on screen

// A graph point: a light disc with a dark rim.
void DrawGraphPoint(QPainter& p, QPointF at, qreal radius, const QColor& fill = Colour::Glyph);
// A graph link between two points, in the colour of its kind, without the points.
void DrawLinkLine(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width = 1.2);

// Arrows: a filled head with its tip at `to`.
void DrawArrowHead(QPainter& p, QPointF from, QPointF to, qreal length, qreal halfWidth, const QColor& c);
void DrawArrow(QPainter& p, QPointF from, QPointF to, qreal width, qreal head, const QColor& c);
void DrawDoubleArrow(QPainter& p, QPointF a, QPointF b, qreal width, qreal head, const QColor& c);
// An arc from `startDeg` sweeping `sweepDeg` (anticlockwise positive) with a head at its end.
void DrawArcArrow(QPainter& p, QPointF centre, qreal radius, qreal startDeg, qreal sweepDeg, qreal width,
                  qreal head, const QColor& c);
// A plus or a cross sign centred on `at`, of half-size `r`.
void DrawPlus(QPainter& p, QPointF at, qreal r, qreal width, const QColor& c);
void DrawCross(QPainter& p, QPointF at, qreal r, qreal width, const QColor& c);
void DrawMinus(QPainter& p, QPointF at, qreal r, qreal width, const QColor& c);

// How the bands of an interlace are drawn. A band with an edge width of 0 is a
// plain stroke; otherwise an edge colour frames a fill colour.
struct BandStyle {
  qreal width = 3.4;
  qreal edge = 0.0;
  qreal gap = 1.5;  // clear space on each side of a band where it passes over another
  QColor fill = Colour::Strand;
  QColor edgeColour = Colour::StrandEdge;
};
BandStyle PlainBand(qreal width, qreal gap, const QColor& c = Colour::Strand);
BandStyle FramedBand(qreal width, qreal edge, qreal gap);

// One crossing: strand `over` passes over whatever else passes through `at`.
// When `piece` is set, only that stretch of the strand is lifted (a strand
// that crosses itself must not be lifted at both of its passes).
// `room`, when set, is the distance to the nearest other crossing: the gap
// is opened no further out, so that neighbouring crossings keep their own.
struct Over {
  QPointF at;
  int over = 0;
  QPainterPath piece;
  qreal room = 0;
};

// Draws the strands (one band style each, or the first for all), then opens
// the gaps of every crossing around the strand that passes over.
void DrawStrands(QPainter& p, const std::vector<QPainterPath>& strands, const std::vector<Over>& crossings,
                 const std::vector<BandStyle>& styles);
// The crossings of the strands (self-crossings included) with over and under
// alternating along every strand, as an interlace is woven.
// `reach` is how far along the strand, on either side of the crossing, the
// lifted stretch runs; it must exceed the gap circle of the band style.
std::vector<Over> AlternatingCrossings(const std::vector<QPainterPath>& strands, qreal reach,
                                       bool firstOver = true);

// A closed smooth curve through the points (Catmull-Rom turned into cubics).
QPainterPath SmoothClosed(const std::vector<QPointF>& pts);
QPainterPath SmoothOpen(const std::vector<QPointF>& pts);
QPainterPath Polyline(const std::vector<QPointF>& pts, bool closed);
// Regular polygon: centre, radius, first vertex direction (degrees anticlockwise).
std::vector<QPointF> RegularPolygon(QPointF centre, qreal radius, int sides, qreal firstDeg);

}  // namespace Pictures

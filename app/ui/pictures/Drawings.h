// The drawing functions of the interface pictures, by family. Each draws the
// content of one picture in its own pixel coordinates (see Pictures.h).
#pragma once

#include <QPainter>
#include <QSizeF>

namespace Pictures {

// Button masks (PictureTable.cpp, beside the button frame they fit).
void MaskOn(QPainter& p, QSizeF s);
// The black area is inset by one pixel on each side and its corner radius is one less than
// MaskOn's, so at 30 pixels it spans 1 to 29 with radius 4 instead of 0 to 30 with radius 5.
void MaskOff(QPainter& p, QSizeF s);

// Point and link tools (DrawLinks.cpp).
void CreatePoint(QPainter& p, QSizeF s);
// The point and link tools are drawn at 30 by 30 over a button face, whose two outer rings take
// two pixels on each side. Content that reaches further out paints over the bevel.
void ErasePoint(QPainter& p, QSizeF s);
void MovePoint(QPainter& p, QSizeF s);
void SelectionFrame(QPainter& p, QSizeF s);
void EraseLink(QPainter& p, QSizeF s);
void LinkPositive(QPainter& p, QSizeF s);
void LinkNegative(QPainter& p, QSizeF s);
void LinkTransverseWall(QPainter& p, QSizeF s);
void LinkLongitudinalWall(QPainter& p, QSizeF s);
void LinkCrossingSwNe(QPainter& p, QSizeF s);
void LinkCrossingNwSe(QPainter& p, QSizeF s);
void LinkTransverseWallNeSe(QPainter& p, QSizeF s);
void LinkTransverseWallNwSw(QPainter& p, QSizeF s);
void LinkLongitudinalWallNwNe(QPainter& p, QSizeF s);
void LinkLongitudinalWallSwSe(QPainter& p, QSizeF s);
void Hand(QPainter& p, QSizeF s);

// Selection transforms and general tools (DrawTools.cpp).
void MirrorHorizontal(QPainter& p, QSizeF s);
void MirrorVertical(QPainter& p, QSizeF s);
void ArrowLeft(QPainter& p, QSizeF s);
void ArrowRight(QPainter& p, QSizeF s);
void ArrowUp(QPainter& p, QSizeF s);
void ArrowDown(QPainter& p, QSizeF s);
void RotateClockwise(QPainter& p, QSizeF s);
void RotateAnticlockwise(QPainter& p, QSizeF s);
void BezierMovePoint(QPainter& p, QSizeF s);
void PenMinus(QPainter& p, QSizeF s);
void ConvertNoTangents(QPainter& p, QSizeF s);
void ConvertLinkedTangents(QPainter& p, QSizeF s);
void ConvertFreeTangents(QPainter& p, QSizeF s);
void Pen(QPainter& p, QSizeF s);
void ZoomIn(QPainter& p, QSizeF s);
void Eye(QPainter& p, QSizeF s);
void CurveDialog(QPainter& p, QSizeF s);
void DisplayDialog(QPainter& p, QSizeF s);
void GridDialog(QPainter& p, QSizeF s);
void Web(QPainter& p, QSizeF s);
void Ok(QPainter& p, QSizeF s);
void Cancel(QPainter& p, QSizeF s);

// Polygons, vertex figures and solids (DrawShapes.cpp).
void PolygonOnEdge(QPainter& p, QSizeF s);
void PolygonFromCentre(QPainter& p, QSizeF s);
void VertexFigure(QPainter& p, QSizeF s);
void Tetrahedron(QPainter& p, QSizeF s);
void Hexahedron(QPainter& p, QSizeF s);
void Octahedron(QPainter& p, QSizeF s);
void Dodecahedron(QPainter& p, QSizeF s);
void Icosahedron(QPainter& p, QSizeF s);
// Drawn at 71 by 71 on a plain panel, unlike the rest of this family, which sits on 30 by 30
// button faces.
void PolygonPreviewBackdrop(QPainter& p, QSizeF s);

// Curve parameters (DrawCurves.cpp).
void BandWidth(QPainter& p, QSizeF s);
void OutlineWidth(QPainter& p, QSizeF s);
void MedianWidth(QPainter& p, QSizeF s);
void SmallAngleSides(QPainter& p, QSizeF s);
void CrossingAngle(QPainter& p, QSizeF s);
// From here to LongitudinalWallTangent, each function serves two table entries, one for the curve
// panel and one for the curve-parameter dialog, so a change shows in both places.
void CrossingShiftAlong(QPainter& p, QSizeF s);
void CrossingShiftAcross(QPainter& p, QSizeF s);
void TransverseWallWidth(QPainter& p, QSizeF s);
void LongitudinalWallWidth(QPainter& p, QSizeF s);
void TransverseWallTangent(QPainter& p, QSizeF s);
void LongitudinalWallTangent(QPainter& p, QSizeF s);
void CornerButton(QPainter& p, QSizeF s);
// Same 90 by 90 size as CornerButton, but over a flat panel, so no bevel takes up the border.
void CornerDialog(QPainter& p, QSizeF s);
// The panel is 60 by 70 here and 60 by 40 for the two wide drawings below, so width and height
// can't be taken as equal.
void Widths(QPainter& p, QSizeF s);
void CrossingAngleWide(QPainter& p, QSizeF s);
void SmallAngleSidesWide(QPainter& p, QSizeF s);

// Colours (DrawColours.cpp).
void ColourWheel(QPainter& p, QSizeF s);
void ColourCircle(QPainter& p, QSizeF s);
void ColourPerLoopOn(QPainter& p, QSizeF s);
void ColourPerLoopOff(QPainter& p, QSizeF s);
void OutlineColourLabel(QPainter& p, QSizeF s);
void MedianColourLabel(QPainter& p, QSizeF s);
void FillColourLabel(QPainter& p, QSizeF s);
// Pipette and PaintPot are drawn at 24 by 24 with no frame, so whatever they leave unpainted stays
// transparent.
void Pipette(QPainter& p, QSizeF s);
void PaintPot(QPainter& p, QSizeF s);

// Weaving, tiling, the application's emblems (DrawEmblems.cpp).
void WeavingLoom(QPainter& p, QSizeF s);
void Tiling(QPainter& p, QSizeF s);
void WarpAndWeft(QPainter& p, QSizeF s);
void ApplicationIcon(QPainter& p, QSizeF s);
// Painted on white and then reduced to grey: black becomes opaque and white transparent. Its size
// matches ApplicationIcon, 64 by 64.
void ApplicationIconMask(QPainter& p, QSizeF s);
void AboutBadge(QPainter& p, QSizeF s);

}  // namespace Pictures

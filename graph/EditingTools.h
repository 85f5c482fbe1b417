// The canvas editing tools: the tool palette and the drawing canvas's mouse
// events, which carry out the active tool on the graph table.
//
// The window forwards its controls' events here. What these handlers need of
// the view goes through the document's hooks (document/DocumentHooks.h): the
// button looks (ButtonLookChanged), the menus (MenusChanged), the canvas's
// repaint and cursor, the floating controls (FloatingControlsChanged, with
// their places in the model), the frame drag's markers and veil, and the
// polygon preview. Redraws go through DocumentModel::RequestRedraw.
//
// The active tool is the pressed tool button `CanvasLiaison[k]`:
//   0 create point, 1 erase point, 2 move point, 3 selection frame,
//   4 erase link, 5 to 14 link with the codes "1", "3", "R", "T", "V", "2",
//   "4", "S", "U", "W", 15 hand (pans the view; the document ignores clicks).
//
// A point is under the mouse when |gx - X| < 10 and |gy + 3 - Y| < 10, (gx, gy)
// being the mouse in graph coordinates: the window X - 10 < gx < X + 10,
// Y - 13 < gy < Y + 7. Of several points the one with the highest number wins.
#pragma once

#include <cstdint>

#include "graph/CanvasCoordinates.h"
#include "graph/ShapeGenerators.h"

class DocumentModel;

// ---- Tool palette ------------------------------------------------------------------

// A press of palette button k (0 to 15): every palette button, both polygon
// buttons (with `DessinerUnPolygone` and the polygon check boxes cleared) and
// the Bezier button drawn released; the canvas's mask and Bezier overlays off;
// button k drawn pressed; the canvas mode empty and its cursor the arrow; then
// the tool's own settings (the selection cleared for tools 3 to 15,
// `AucunLienChoisi`, the vertex-figure button, the first point of tool 2, the
// hand mode "Main" for tool 15).
void CanvasLiaison_MouseDown_Individuel(DocumentModel& doc, int k);

// ---- Canvas events ---------------------------------------------------------------------

// The point under the mouse at graph position p: its row, or -1.
int PointSousLaSouris(const DocumentModel& doc, PositionGraphe p);

// The canvas opens: no grid overlay of its own, zoom 1.
void CanvasImage1_OpenIndividuel(DocumentModel& doc);

// A press at canvas position (x, y): carries out the active tool. In the hand
// mode nothing; in Bezier editing a curve point is picked. Otherwise a press
// on a point marks it, draws its green marker into the canvas picture and runs
// the point-click protocol; a press in empty space snaps a new or moved point
// to the grid, starts the selection frame, pastes a pending copy or moves the
// pending selection there, and puts the canvas in the mode "CadreSelection".
void CanvasImage1_MouseDownIndividuel(DocumentModel& doc, int32_t x, int32_t y,
                                      const ShapeGenerators& generators = ShapeGenerators());

// A drag to canvas position (x, y). In Bezier editing the picked point follows
// the mouse. With the selection-frame tool the frame runs from its starting
// corner to the mouse: exactly the points shown inside it or on its edges are
// selected, the others unselected, every point's marker is drawn into the
// composed view, the selection box is recomputed and the frame is shown.
void CanvasImage1_MouseDragIndividuel(DocumentModel& doc, int32_t x, int32_t y);

// The release of the mouse. With the selection-frame tool a pending selection
// gets its floating copy and the reduced pattern tile; the tool is released,
// the floating controls parked and the frame's veil taken off. With the
// move-point tool the drawing is recomputed. Always ends with a repaint.
void CanvasImage1_MouseUpIndividuel(DocumentModel& doc, int32_t x, int32_t y);

// A move of the mouse over the canvas with no button down, at canvas (x, y)
// and window position `souris` (by default the canvas position in the
// window): the hover marker over the point under the mouse; while a polygon or
// vertex-figure tool holds its first point, the preview beside the edge a
// click would make; while a move or a copy is pending, the floating copy
// under the pointer, framed green for a move and yellow for a copy.
void CanvasImage1_MouseMoveIndividuel(DocumentModel& doc, int32_t x, int32_t y);
void CanvasImage1_MouseMoveIndividuel(DocumentModel& doc, int32_t x, int32_t y, PositionFenetre souris,
                                      PositionFenetre origineCanvas = kOrigineCanvasImage1);

// The mouse leaves the canvas: the floating controls are parked.
void CanvasImage1_MouseExit(DocumentModel& doc);

// The selection of the graph and what acts on it: the selection box, the point
// markers, the floating controls, Select All, paste, move and delete, and the
// Edit menu's commands on the selection.
//
// A selected point is a row of the graph table whose column 3 holds the mark
// "PointSelectionne" (any letter case). `SelectionNonVide` says that the next
// click in empty space moves the selection there, `SelectionCopieNonVide`
// that it pastes copies there. Paste and move put the top-left corner of the
// selection's box at the target less 10 pixels on both axes, where the
// floating copy `CanvasSelection` shows it while the mouse moves.
//
// Clearing the selection is DeselectionnerTousLesPoints (graph/GraphModel.h);
// it draws the markers again, parks the floating controls and drops
// `Globals::PatternReduit` through the functions below.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/Color.h"
#include "graph/CanvasCoordinates.h"

class DocumentModel;
namespace fw {
class Picture;
}

// ---- Point markers ---------------------------------------------------------------

inline constexpr fw::Color kMarqueurSelectionne{0, 255, 0};
inline constexpr fw::Color kMarqueurLie{255, 0, 0};
inline constexpr fw::Color kMarqueurIsole{255, 255, 0};

// True when point `row + 1` has no link: its link string holds one "0" per
// point of the graph and nothing else.
bool PointIsole(const DocumentModel& doc, int row);
// The colour of an unselected point's marker: yellow when isolated, red when
// linked.
fw::Color CouleurMarqueur(const DocumentModel& doc, int row);
// Draws the 7 x 7 marker of the point at (x, y), graph coordinates, into the
// canvas picture: filled with `fill`, outlined in black, pen 1, its top-left
// corner at (x - 3, y - 3) made whole by truncation. Nothing without a picture.
void DessinMarqueurPoint(DocumentModel& doc, double x, double y, fw::Color fill);
// Every point's marker in its unselected colour, in table order.
void DessinMarqueursDeselection(DocumentModel& doc);

// ---- Selection box ---------------------------------------------------------------

// The box of the selected points: `LeftSelection` and `TopSelection` their
// smallest X and Y, `LargeurSelection` and `HauteurSelection` the spans. With
// no selected point the box is the empty one: 10000, 10000, -10000, -10000.
// One pass over the table.
void CalculLargeurHauteurSelection(DocumentModel& doc);

// ---- Floating controls -------------------------------------------------------------

// Parks the floating copy (left and top -100, 10 x 10), the polygon preview
// and the hover marker (left and top -100) out of view.
void MiseHorsChampCadreSelection(DocumentModel& doc);

// A new picture of the selection box's pixels of the canvas picture (the box
// made whole by truncation, copied unscaled to (0, 0)), outlined in green.
// Null when the box has no width or no height, or is too large to hold.
std::shared_ptr<fw::Picture> ImageDeLaSelection(DocumentModel& doc);

// ---- Select All -----------------------------------------------------------------------

// Edit > Select All with the mouse at `souris` (window coordinates): the
// frame tool's state pressed and the other tools released except erase-link
// and the hand (states only, the looks stay); every point marked and drawn
// green into the canvas picture; the box; a pending copy dropped and a move
// pending; the floating copy made and placed 10 pixels above and left of the
// mouse, at the box's size; the menus updated.
void SelectionnerTousLesPoints(DocumentModel& doc, PositionFenetre souris);

// ---- Paste, move, delete -----------------------------------------------------------------

// Pastes copies of the selected points, with the links among them, with the
// box's corner at (x - 10, y - 10), graph coordinates. The copies are placed by
// free placement, so a copy within reach of an existing point merges into it.
// The create-point tool's state is pressed first (the others but the hand
// released). With no selected point nothing else happens; otherwise the
// selection is cleared and the drawing recomputed.
void SelectionCollerM(DocumentModel& doc, int32_t x, int32_t y);
// Moves the selected points so that the box's corner lands at (x - 10, y - 10);
// links follow their points. Then, even with no selected point, clears the
// selection and recomputes the drawing.
void SelectionDeplacerM(DocumentModel& doc, int32_t x, int32_t y);
// Deletes the selected points with every link that touches them: the other
// points keep their links and codes and every remaining link string has one
// character per remaining point. No flag, no redraw. When later points change
// their numbers, the trait rows (built for the old numbering) are dropped.
void SelectionEffacerM(DocumentModel& doc);

// ---- The Edit menu's commands on the selection ---------------------------------------------

// Copy: arms a paste and frames the floating copy in yellow.
void EditCopy_Action(DocumentModel& doc);
// Paste at the mouse position `souris` (window coordinates), turned into graph
// coordinates: the canvas's place in the window and its pan taken off.
void EditPaste_Action(DocumentModel& doc, PositionFenetre souris,
                      PositionFenetre origineCanvas = kOrigineCanvasImage1);
// Clear: deletes the selected points, clears the selection and recomputes.
void EditClear_Action(DocumentModel& doc);
// What Clear does once the points are deleted: clears the selection, parks the
// floating controls and recomputes the drawing.
void ApresEffacementSelection(DocumentModel& doc);
// Select All (see SelectionnerTousLesPoints).
void EditSelectAll_Action(DocumentModel& doc, PositionFenetre souris);
// Deselect All: clears the selection and parks the floating controls; no redraw.
void EditDeselectAll_Action(DocumentModel& doc);

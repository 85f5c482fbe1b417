// What the document's computations ask of the layers above them. The model and
// the engine run without a window; the window, the redraw pipeline and the undo
// history plug their own functions in here. Every hook left empty does nothing,
// which is what the tests run with.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/core/Color.h"

class DocumentModel;

struct DocumentHooks {
    // The recompute-and-redraw driver `DessinDesEntrelacs` (mode "ImageBuffer").
    // Called through DocumentModel::RequestRedraw, which folds the requests made
    // inside a DeferredRedraw scope into one call at its end.
    std::function<void(DocumentModel&, std::string_view mode)> DessinDesEntrelacs;

    // A two-state button was drawn pressed or released (`DessinBoutonOn` /
    // `DessinBoutonOff`): the view repaints it from the model's state. `group`
    // is the control's name ("CanvasLiaison", "CanvasPolygone", ...), `index`
    // its index in the group (0 for a single button). Writing a button's state
    // directly calls nothing, as such writes leave the look as it was.
    std::function<void(std::string_view group, int index)> ButtonLookChanged;

    // A message box for the user.
    std::function<void(std::string_view text)> Message;

    // A progress report of the stage drivers: a step caption (empty for none)
    // and a bar value (-1 for none). `always` is set by the reports that are
    // made whatever the process-wide progress switch says.
    std::function<void(std::string_view caption, int bar, bool always)> Progress;
    // A redraw driver has ended: the progress display that its reports opened
    // closes (nothing when none is open).
    std::function<void()> ProgressEnd;

    // Deletes the undo snapshot of state k (1-based); called for every state
    // cut off the redo branch.
    std::function<void(int state)> DeleteUndoState;

    // The colour panel's common refresh `RafraichirCouleurs` (side panels): the
    // colours exchange, the shift out of negative coordinates, the cut of the
    // redo branch and a redraw. The document readers run it before their own
    // final redraw.
    std::function<void(DocumentModel&)> RafraichirCouleurs;

    // The whole-graph scaling `HomothetieGraphe` (graph model): points and the
    // three stroke widths times the factor. The grid dialog's return scales by it.
    std::function<void(DocumentModel&, double factor)> HomothetieGraphe;

    // The loop-colour computation `B_3_ColorisationDesBouclesArray1` (engine),
    // run by the colours exchange while one colour per loop is on.
    std::function<void(DocumentModel&)> ColorisationDesBoucles;

    // A point was added without a redraw: draw its marker and its number into
    // the canvas picture (graph coordinates of the point, its number).
    std::function<void(double x, double y, int number)> DrawNewPoint;

    // All points were deselected (their markers are already drawn again into
    // the canvas picture and the floating controls parked in the model): the
    // view shows the picture at its next paint and refreshes the menus.
    std::function<void()> SelectionCleared;

    // ---- What the canvas editing tools ask of the window (graph/EditingTools.h)
    // Update the enabled states of the menus and of the modification buttons
    // now (the window's menu-enabling handler runs).
    std::function<void()> MenusChanged;
    // Rebuild the canvas's view from `CanvasImage1.ImageFond` and paint it with
    // the overlays its switches ask for; with `DessinMasque` off the mask
    // pictures of the selection frame are dropped.
    std::function<void()> CanvasRepaint;
    // The drawing canvas's cursor becomes the standard arrow.
    std::function<void()> CanvasArrowCursor;
    // Bezier editing of the strands ends because another tool was chosen: the
    // edits are stored and drawn as the toggle's release does (render/
    // EditionBezier.h). Called only while the toggle is pressed.
    std::function<void(DocumentModel&)> QuitterEditionBezier;
    // The floating controls (`CanvasSelection` and `CanvasSelectionImage`,
    // `CanvasMobile`, `OvalDeuxiemePointSelectionne`) have new places, sizes
    // or pictures: the window shows them as the model holds them.
    std::function<void()> FloatingControlsChanged;
    // The polygon tools' check boxes (`CheckBoxSierpinski`,
    // `CheckBoxRelierAuCentre`) changed.
    std::function<void()> CheckBoxesChanged;
    // A point marker of the selection-frame drag: a 7 x 7 dot with its
    // top-left corner at (left, top), canvas pixels, filled with `fill` and
    // outlined in black, drawn into the canvas's composed view only, so that
    // it lasts until the view is next rebuilt.
    std::function<void(int32_t left, int32_t top, fw::Color fill)> DrawViewMarker;
    // Show the selection frame from its starting corner to (x, y), canvas
    // pixels, over the composed view (the redraw pipeline's
    // DessinCadreSelectionTransparent_Graphics).
    std::function<void(DocumentModel&, int32_t x, int32_t y)> ShowSelectionFrame;
    // Draw the preview of the pending polygon (kind 0: on an edge, 1: from its
    // centre) into `CanvasMobile` and paint it (shape generators).
    std::function<void(DocumentModel&, int kind)> DessinPolygoneDansCanvasMobile;
};

// What the document's computations ask of the layers above them. The model and
// the engine run without a window; the window, the redraw pipeline and the undo
// history plug their own functions in here. Every hook left empty does nothing,
// which is what the tests run with.
#pragma once

#include <functional>
#include <string_view>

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

    // All points were deselected: the view redraws the point markers, parks the
    // floating selection controls and refreshes the menus.
    std::function<void()> SelectionCleared;
};

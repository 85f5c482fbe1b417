/*
 * Carries out the document's few operations that go beyond reading and writing its fields. State
 * changes here first, then an optional hook tells the view, so with no hooks set the model still
 * updates and merely notifies nobody. Redraw requests pass through one gate, which a deferral
 * count closes; the last scope to end reopens it and replays at most one request.
 */
#include "document/DocumentModel.h"

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

DocumentModel::DocumentModel() {
    // Values that hold from the creation of the document, before it opens.
    NbIterationsSierpinski = 1;
    ExportAllLayers = true;
    NombreBandesIndependantes = 1;
}

// The pointers are borrowed: each stays valid only while its layer's shared pointer keeps that
// group.
std::array<fw::Group2D*, 8> DocumentModel::DrawnLayers() const {
    return {BandelettesFondDessousGroup2D.get(),    BandelettesFondDessusGroup2D.get(),
            BandelettesContourDessousGroup2D.get(), BandelettesContourDessusGroup2D.get(),
            BandelettesDessousGroup2D.get(),        BandelettesDessusGroup2D.get(),
            PolygonesEntrelacsGroup2D.get(),        PolygonesGroup2D.get()};
}

void DocumentModel::SetComboBoxNbBandesDegradeText(std::string_view text) {
    ComboBoxNbBandesDegradeText.assign(text);
    double v = fw::Val(text);
    // "6" gives 6; "0" or a negative number gives 1, so the count never falls below one band.
    NombreBandesDegrade = v > 1 ? fw::ToInt32(v) : 1;
}

void DocumentModel::DessinBoutonOn(BoutonState& button, std::string_view group, int index) {
    button.EtatBouton = true;
    if (Hooks.ButtonLookChanged) Hooks.ButtonLookChanged(group, index);
}

void DocumentModel::DessinBoutonOff(BoutonState& button, std::string_view group, int index) {
    button.EtatBouton = false;
    if (Hooks.ButtonLookChanged) Hooks.ButtonLookChanged(group, index);
}

void DocumentModel::FinEditionBezier() {
    // Runs before the release below, so the hook still finds the toggle pressed and the curves
    // switched on.
    if (BoutonBezier.EtatBouton && Hooks.QuitterEditionBezier) Hooks.QuitterEditionBezier(*this);
    DessinBoutonOff(BoutonBezier, "BoutonBezier");
    CanvasImage1.DessinMasque = false;
    CanvasImage1.DessinCourbeDeBezier = false;
}

std::string DocumentModel::PressedLinkCode() const {
    static constexpr struct {
        int button;
        char code;
    } kOrder[] = {{5, '1'}, {10, '2'}, {6, '3'}, {11, '4'}, {7, 'R'}, {12, 'S'},
                  {8, 'T'}, {13, 'U'}, {9, 'V'}, {14, 'W'}, {4, '0'}};
    std::string code;
    for (const auto& e : kOrder)
        if (CanvasLiaison[e.button].EtatBouton) code += e.code;
    // Buttons 5 and 10 together give "12", which is cleared as ambiguous.
    if (code.size() != 1) code.clear();
    return code;
}

void DocumentModel::RequestRedraw() {
    if (redrawDeferral_ > 0) {
        redrawPending_ = true;
        return;
    }
    if (Hooks.DessinDesEntrelacs) Hooks.DessinDesEntrelacs(*this, "ImageBuffer");
}

void DocumentModel::BackgroundTask() { fw::DoEvents(); }

void DocumentModel::Progress(std::string_view caption, int bar, bool always) {
    if (Hooks.Progress) Hooks.Progress(caption, bar, always);
}

void DocumentModel::ProgressEnd() {
    if (Hooks.ProgressEnd) Hooks.ProgressEnd();
}

void DocumentModel::CutRedoBranch() {
    if (PointeurUndoRedo >= CompteurUndoRedo) return;
    // With the pointer at 3 and the count at 5, states 4 and 5 go; the count drops only after the
    // loop.
    for (int32_t k = PointeurUndoRedo + 1; k <= CompteurUndoRedo; ++k) {
        if (Hooks.DeleteUndoState) Hooks.DeleteUndoState(k);
        BackgroundTask();
    }
    CompteurUndoRedo = PointeurUndoRedo;
}

DeferredRedraw::~DeferredRedraw() {
    if (--doc_.redrawDeferral_ > 0 || !doc_.redrawPending_) return;
    // Cleared before the request, or a deferral scope opened during that redraw would find it set
    // and redraw again.
    doc_.redrawPending_ = false;
    doc_.RequestRedraw();
}

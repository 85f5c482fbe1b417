// The document window's part of the canvas editing tools (graph/EditingTools.h):
// the canvas's mouse events, the tool palette, the modification buttons and
// the rotation slider go to the tools; what the tools ask of the view comes
// back through the document's hooks.
#include <QWidget>

#include "document/ui/WDocument.h"
#include "framework/core/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Graphics.h"
#include "graph/EditingTools.h"
#include "graph/Selection.h"
#include "graph/SelectionTransforms.h"
#include "graph/SurfaceDessin.h"
#include "render/SelectionFrame.h"

// Connects the canvas, the tool buttons and the document's hooks to the editing functions. The
// controls must exist before this runs: one that its accessor does not return is passed over and
// is not tried again here. The handlers hold a bare this, so the window has to outlive every call
// made through its controls, Services and Hooks.
void WDocument::BrancherOutilsEdition() {
    if (ClasseCanvasImage* canvas = CanvasImage1()) {
        canvas->MouseDownIndividuel = [this](ClasseCanvasImage&, int32_t x, int32_t y) {
            CanvasImage1_MouseDownIndividuel(mDoc, x, y);
        };
        canvas->MouseDragIndividuel = [this](ClasseCanvasImage&, int32_t x, int32_t y) {
            CanvasImage1_MouseDragIndividuel(mDoc, x, y);
        };
        canvas->MouseUpIndividuel = [this](ClasseCanvasImage&, int32_t x, int32_t y) {
            CanvasImage1_MouseUpIndividuel(mDoc, x, y);
        };
        canvas->MouseMoveIndividuel = [this](ClasseCanvasImage& c, int32_t x, int32_t y) {
            CanvasImage1_MouseMoveIndividuel(mDoc, x, y, {MouseX(), MouseY()}, {c.Left(), c.Top()});
        };
        canvas->MouseExit = [this](fw::Canvas&) { CanvasImage1_MouseExit(mDoc); };
    }
    // The loop runs over the document's array, not the layout's rows. The handler reads the index
    // from the button it is given, so each button's Index must match its place in that array.
    for (int32_t i = 0; i < static_cast<int32_t>(mDoc.CanvasLiaison.size()); ++i)
        if (ClassBouton* b = CanvasLiaison(i))
            b->MouseDown_Individuel = [this](ClassBouton& x) { CanvasLiaison_MouseDown_Individuel(mDoc, x.Index); };
    for (int32_t i = 0; i < static_cast<int32_t>(mDoc.CanvasModification.size()); ++i) {
        if (ClassBouton* b = CanvasModification(i)) {
            b->Bind(mDoc.CanvasModification[static_cast<size_t>(i)]);
            b->MouseDown_Individuel = [this](ClassBouton& x) {
                CanvasModification_MouseDown_Individuel(mDoc, x.Index);
            };
        }
    }
    if (ClassCanvasSliderTroisCurseursH* k = CanvasSliderAngleRotation()) {
        // The tool function returns the text for the label and is called as the argument of
        // SetText, so it runs only when the label is there.
        k->MouseDragInduviduel = [this](ClassCanvasSliderTroisCurseursH&) {
            if (auto* l = StaticTextAngleRotation()) l->SetText(CanvasSliderAngleRotation_MouseDragInduviduel(mDoc));
        };
    }

    // The floating controls lie over the canvas under the pointer (the hover
    // marker on the point, the floating copy around the pointer): clicks go
    // through them to the canvas.
    for (fw::Control* c : {static_cast<fw::Control*>(CanvasSelection()), static_cast<fw::Control*>(CanvasMobile()),
                           static_cast<fw::Control*>(OvalDeuxiemePointSelectionne())})
        if (c && c->Widget()) c->Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The pointer's position is read when the command runs, not when it is connected.
    Services.SelectionnerTousLesPoints = [this](DocumentModel& d) { SelectionnerTousLesPoints(d, {MouseX(), MouseY()}); };
    Services.SelectionEffacerM = [](DocumentModel& d) { SelectionEffacerM(d); };
    Services.SelectionCollerM = [](DocumentModel& d, int32_t x, int32_t y) { SelectionCollerM(d, x, y); };

    DocumentHooks& hooks = mDoc.Hooks;
    hooks.MenusChanged = [] { fw::Application::UpdateMenus(); };
    hooks.CanvasRepaint = [this] {
        ClasseCanvasImage* c = CanvasImage1();
        if (!c) return;
        // Without a mask drawing in the document, both mask pictures are dropped first, so that
        // the paint below cannot use ones left from an earlier drawing.
        if (!mDoc.CanvasImage1.DessinMasque) {
            c->ImageMasque1 = nullptr;
            c->ImageMasque2 = nullptr;
        }
        c->DessinImage_g(c->Graphics());
    };
    hooks.CanvasArrowCursor = [this] {
        if (ClasseCanvasImage* c = CanvasImage1()) c->SetMouseCursor(fw::MouseCursor::Arrow);
    };
    hooks.FloatingControlsChanged = [this] { MontrerControlesFlottants(); };
    hooks.SelectionCleared = [this] {
        MontrerControlesFlottants();
        fw::Application::UpdateMenus();
    };
    hooks.CheckBoxesChanged = [this] {
        if (auto* k = CheckBoxSierpinski()) k->SetValue(mDoc.CheckBoxSierpinski.Value);
        if (auto* k = CheckBoxRelierAuCentre()) k->SetValue(mDoc.CheckBoxRelierAuCentre.Value);
    };
    hooks.DrawViewMarker = [this](int32_t left, int32_t top, fw::Color fill) {
        ClasseCanvasImage* c = CanvasImage1();
        if (!c || !c->ImageDessinee()) return;
        fw::Graphics& g = c->ImageDessinee()->Graphics();
        g.PenWidth = g.PenHeight = 1;
        g.ForeColor = fill;
        // The fill comes first because the black outline lies on the same 7 x 7 bounds and would
        // otherwise be partly painted over.
        g.FillOval(left, top, 7, 7);
        g.ForeColor = fw::Color(0, 0, 0);
        g.DrawOval(left, top, 7, 7);
    };
    // A point placed without a redraw: its dot and its number go into the
    // canvas picture and show at the canvas's next paint.
    hooks.DrawNewPoint = [this](double x, double y, int number) {
        // Without a background picture there is nothing to draw into, so neither the dot nor the
        // number appears.
        if (!mDoc.CanvasImage1.ImageFond) return;
        DessinMarqueurPoint(mDoc, x, y, kMarqueurIsole);
        SurfaceGraphics g(mDoc.CanvasImage1.ImageFond->Graphics(), 1);
        g.SetForeColor(fw::Color(0, 0, 0));
        // The number stands 8 pixels to the right of the point and 8 below it: for a point at 100,
        // 50 it is drawn at 108, 58.
        g.DrawText(fw::Str(number), fw::ToInt32(x + 8), fw::ToInt32(y + 8));
    };
    hooks.ShowSelectionFrame = [this](DocumentModel& d, int32_t x, int32_t y) {
        DessinCadreSelectionTransparent_Graphics(d, x, y, Vue());
    };
}

// Brings the three floating controls to the places held in the document; two of the hooks call it
// when those may have changed. Only CanvasSelection takes its size from there too, the other two
// keep their own.
void WDocument::MontrerControlesFlottants() {
    if (ControlesDocument::Toile* s = CanvasSelection()) {
        const ControleFlottant& f = mDoc.CanvasSelection;
        s->SetBounds(f.Left, f.Top, f.Width, f.Height);
        // The backdrop is replaced only when the document holds a different picture; with none,
        // the old one stays. Refresh follows in either case, so a picture redrawn in place shows
        // as well.
        if (mDoc.CanvasSelectionImage && s->Backdrop() != mDoc.CanvasSelectionImage)
            s->SetBackdrop(mDoc.CanvasSelectionImage);
        s->Refresh();
    }
    if (ClasseCanvasImage* m = CanvasMobile()) m->SetBounds(mDoc.CanvasMobile.Left, mDoc.CanvasMobile.Top, m->Width(), m->Height());
    if (auto* o = OvalDeuxiemePointSelectionne()) {
        const ControleFlottant& f = mDoc.OvalDeuxiemePointSelectionne;
        o->SetBounds(f.Left, f.Top, o->Width(), o->Height());
    }
}

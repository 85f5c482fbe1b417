// The handlers of the document window's controls whose behaviour belongs to a
// subsystem that is not in place yet: the side panels (colours and curve
// parameters), the parameter dialogs, the colours dialog, the shape
// generators, and weaving and tiling.
//
// Each handler is an entry point named after its control and event, as the
// window's handlers are named (`BoutonCourbe_MouseDown_Individuel`); it takes
// the window and the control that raised the event. The window binds every
// such event to its entry point when it is made: a control is enabled while
// one of its entry points is set and disabled while none is, so that it never
// looks active and does nothing. An entry point is set, once its subsystem is
// in place, in `WDocument::EntreesCommunes()` (every window made afterwards
// takes a copy) or in one window's `Entrees` before that window is made.
//
// Which controls wait for what (the list WDocumentLayout::ControlesEnAttente
// names them too; the weaving and tiling buttons have their entry points in
// document/ui/WDocumentTissage.h and document/ui/WDocumentTissus.h):
//   - shape generators: `CanvasPolygone`, `CanvasSommet`, the five
//     `BoutonPlaton` buttons, the side-count, star-step and Sierpinski
//     sliders, `CheckBoxSierpinski`, `PopupMenuTypeSommet`;
//   - the parameter dialogs: `BoutonCourbe`, `BoutonParametresAffichage`,
//     `BoutonGrille`; the colours dialog: `BoutonCouleurs`;
//   - the Bezier editing of the strands: `BoutonBezier` (render/EditionBezier.h).
// The side panels' own entry points (everything else below) are set by
// document/ui/PanneauxLateraux.h. Controls that the window never shows (the
// Bezier editing buttons, the five arrows, the harmony buttons, the outline
// strip, the band-count combo) are bound the same way although no user
// reaches them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/ClassBouton.h"
#include "controls/ClassCanvasSliderTroisCurseursH.h"
#include "controls/ClassCanvasUpDownArrowsV.h"
#include "document/ui/ControlesDocument.h"
#include "framework/ui/StandardControls.h"

class WDocument;

// ---- The entry points, by the kind of control and event ----------------------------

// Picture buttons: MouseDown_Individuel (the button already toggled).
#define VM_ENTREES_BOUTONS(X)                                                                               \
    X(CanvasTissage) X(CanvasTiling) X(CanvasPolygone) X(CanvasSommet) X(BoutonPlaton4) X(BoutonPlaton6)       \
    X(BoutonPlaton8) X(BoutonPlaton12) X(BoutonPlaton20) X(BoutonCourbe) X(BoutonParametresAffichage)         \
    X(BoutonGrille) X(CanvasCadreSelectionWeb) X(CanvasParametre1) X(CanvasParametre2) X(CanvasParametre3)    \
    X(CanvasParametre4) X(CanvasParametre5) X(CanvasDessinCoin) X(CanvasEditionBezier) X(BoutonBezier)        \
    X(Canvas1CouleurParBoucle) X(BoutonCanvasCouleurFond) X(BoutonCanvasCouleurTraitMedian)                   \
    X(BoutonCanvasCouleurContour) X(BoutonCouleurs)

// Sliders: MouseDragInduviduel (after the cursor moved and the values were
// recomputed).
#define VM_ENTREES_CURSEURS_GLISSER(X)                                                                      \
    X(CanvasSliderNbCotesPolygone) X(CanvasSliderSaut) X(CanvasSliderSierpinski) X(CanvasSliderNbBandesDegrade) \
    X(CanvasSliderT) X(CanvasSliderS) X(CanvasSliderL)

// Sliders: MouseUpIndividuel (every release).
#define VM_ENTREES_CURSEURS_RELACHER(X) \
    X(CanvasSliderNbBandesDegrade) X(CanvasSliderT) X(CanvasSliderS) X(CanvasSliderL)

// Steppers: MousedownIndividuel (`Etat` 1 for the upper half, 2 for the lower).
#define VM_ENTREES_FLECHES(X)                                                                                 \
    X(Canvas51) X(Canvas511) X(Canvas5111) X(Canvas5112) X(Canvas5113) X(Canvas5114) X(Canvas5115)             \
    X(Canvas51151) X(Canvas511511) X(Canvas5115111) X(Canvas51151111) X(CanvasParametre6) X(CanvasParametre7) \
    X(CanvasParametre8) X(CanvasParametre9)

// Palette strips: MouseDown (returns whether the press is taken, so that
// MouseUp follows) and MouseUp, in control pixels.
#define VM_ENTREES_PALETTES(X) \
    X(CanvasPaletteFond) X(CanvasPaletteTraitMedian) X(CanvasPaletteDegradesBandes) X(CanvasPaletteContour)

// Colour swatches: MouseDown and MouseUp, as the strips.
#define VM_ENTREES_NUANCIER(X)                                                                            \
    X(RectangleCouleurCanvas1) X(RectangleCouleurPolygonesGrapheStart) X(RectangleCouleurPolygonesGrapheEnd) \
    X(RectangleCouleurPolygonesEntrelacsStart) X(RectangleCouleurPolygonesEntrelacsEnd)

// The framework's up/down arrows (never shown): Up and Down.
#define VM_ENTREES_UPDOWNARROWS(X) X(UpDownArrows3) X(UpDownArrows4) X(UpDownArrows5) X(UpDownArrows6) X(UpDownArrows7)

// The harmony buttons (never shown): Action.
#define VM_ENTREES_BEVELBUTTONS(X) X(BevelButton2) X(BevelButton3) X(BevelButton4)

struct EntreesPanneaux {
    using Bouton = std::function<void(WDocument&, ClassBouton&)>;
    using Curseur = std::function<void(WDocument&, ClassCanvasSliderTroisCurseursH&)>;
    using Fleches = std::function<void(WDocument&, ClassCanvasUpDownArrowsV&)>;
    using ToileEnfoncee = std::function<bool(WDocument&, ControlesDocument::Toile&, int x, int y)>;
    using ToileRelachee = std::function<void(WDocument&, ControlesDocument::Toile&, int x, int y)>;
    using RectangleEnfonce = std::function<bool(WDocument&, ControlesDocument::Rectangle&, int x, int y)>;
    using RectangleRelache = std::function<void(WDocument&, ControlesDocument::Rectangle&, int x, int y)>;
    using Fleche = std::function<void(WDocument&, ControlesDocument::UpDownArrows&)>;
    using Biseau = std::function<void(WDocument&, ControlesDocument::BevelButton&)>;

#define X(c) Bouton c##_MouseDown_Individuel;
    VM_ENTREES_BOUTONS(X)
#undef X
#define X(c) Curseur c##_MouseDragInduviduel;
    VM_ENTREES_CURSEURS_GLISSER(X)
#undef X
#define X(c) Curseur c##_MouseUpIndividuel;
    VM_ENTREES_CURSEURS_RELACHER(X)
#undef X
#define X(c) Fleches c##_MousedownIndividuel;
    VM_ENTREES_FLECHES(X)
#undef X
#define X(c)                    \
    ToileEnfoncee c##_MouseDown; \
    ToileRelachee c##_MouseUp;
    VM_ENTREES_PALETTES(X)
#undef X
#define X(c)                       \
    RectangleEnfonce c##_MouseDown; \
    RectangleRelache c##_MouseUp;
    VM_ENTREES_NUANCIER(X)
#undef X
#define X(c)         \
    Fleche c##_Up;   \
    Fleche c##_Down;
    VM_ENTREES_UPDOWNARROWS(X)
#undef X
#define X(c) Biseau c##_Action;
    VM_ENTREES_BEVELBUTTONS(X)
#undef X
    std::function<void(WDocument&, fw::CheckBox&)> CheckBoxSierpinski_Action;
    std::function<void(WDocument&, ControlesDocument::PopupMenu&)> PopupMenuTypeSommet_Change;
    std::function<void(WDocument&, fw::PushButton&)> PushButtonAppliquer_Action;
    // The key's text; true takes the key.
    std::function<bool(WDocument&, ControlesDocument::ComboBox&, const std::string& key)>
        ComboBoxNbBandesDegrade_KeyDown;

    // One entry point: its name, the control whose event it handles, and
    // whether it is set.
    struct Entree {
        std::string Nom;
        std::string_view Controle;
        bool Definie;
    };
    // Every entry point, in the order above.
    std::vector<Entree> Liste() const;
};

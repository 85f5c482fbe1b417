// The document window's side-panel controls: the events of the controls whose
// subsystem is not in place go to their entry points (document/ui/
// EntreesPanneaux.h); the grid-step slider; the mouse over the rows of the
// curve panel, which tells the teaching overlay what to show.
#include <map>

#include "dialogs/WindowAffichage.h"
#include "dialogs/WindowCouleurs.h"
#include "dialogs/WindowCourbes.h"
#include "dialogs/WindowGrille.h"
#include "document/ParameterExchange.h"
#include "document/ui/PanneauxLateraux.h"
#include "document/ui/WDocument.h"
#include "document/ui/WDocumentGenerateurs.h"
#include "document/ui/WDocumentTissage.h"
#include "document/ui/WDocumentTissus.h"
#include "graph/GraphModel.h"
#include "render/EditionBezier.h"

namespace {

// The three parameter-dialog buttons: each shows released again, hands the
// document's values to its dialog, shows it and takes the values back only
// when the dialog was closed with OK (ParameterExchange::CycleDialogue).
template <class Dialogue>
EntreesPanneaux::Bouton BoutonDialogue(ParameterExchange::Chargement chargement) {
    // The returned handler keeps its own copy of chargement because it is called long after this
    // function has returned. The dialog's instance is asked for when the button is pressed, not
    // when the handler is built.
    return [chargement](WDocument& w, ClassBouton& bouton) {
        // Released before the dialog appears: ShowModal doesn't return until the dialog is closed,
        // and the button would look pressed all that time.
        bouton.DessinBoutonOff();
        ParameterExchange::CycleDialogue(w.Document(), chargement, [] { Dialogue::Instance()->ShowModal(); });
        // The curve panel's value labels show what came back.
        w.InitialisationStaticTextParametresCourbe();
    };
}

// Each entry pairs a dialog class with the loading routine for its values. The compiler doesn't
// check that the two belong together, so a new entry has to name both with care.
void EntreesDialogues(EntreesPanneaux& e) {
    e.BoutonCourbe_MouseDown_Individuel = BoutonDialogue<WindowCourbes>(ParameterExchange::ChargementParametresCourbes);
    e.BoutonParametresAffichage_MouseDown_Individuel =
        BoutonDialogue<WindowAffichage>(ParameterExchange::ChargementParametresAffichage);
    e.BoutonGrille_MouseDown_Individuel = BoutonDialogue<WindowGrille>(ParameterExchange::ChargementParametresGrille);
}

// Every control of the window named `nom` that is a T (all elements of an array).
template <class T, class F>
void PourChaque(const WDocument& w, std::string_view nom, F f) {
    // Goes on after the first match because the elements of a control array share one name. The
    // cast passes over a control that has the name but another class, so a caller may try one name
    // with several classes.
    for (fw::Control* c : w.Controls())
        if (c->Name == nom)
            if (T* t = dynamic_cast<T*>(c)) f(*t);
}

}  // namespace

// The table is built once, at the first call, and the same object is returned to every later
// caller. It belongs to no single window, which is why the handlers written here receive the
// window as an argument and capture none.
EntreesPanneaux& WDocument::EntreesCommunes() {
    static EntreesPanneaux entrees = [] {
        EntreesPanneaux e;
        // The order counts where two of these steps set the same entry: the later assignment wins.
        // The two handlers assigned below therefore replace whatever an installer may have put in
        // their place.
        PanneauxLateraux::Installer(e);
        EntreesGenerateurs(e);
        EntreesDialogues(e);
        EntreesTissage(e);
        EntreesTissus(e);
        // The colours dialog, as the parameter dialogs: shown with the
        // document's colours, taken back only after OK.
        e.BoutonCouleurs_MouseDown_Individuel = [](WDocument& w, ClassBouton& bouton) {
            // The same steps as in BoutonDialogue, except that the curve panel's labels aren't
            // rewritten afterwards.
            bouton.DessinBoutonOff();
            ParameterExchange::CycleDialogue(w.Document(), ParameterExchange::ChargementParametresCouleurs,
                                             [] { WindowCouleurs::Instance()->ShowModal(); });
        };
        // The Bezier editing of the strands (the button is never shown).
        e.BoutonBezier_MouseDown_Individuel = [](WDocument& w, ClassBouton&) {
            // This call goes to the function that takes a document and a view, not to the table
            // entry of the same name, which takes a window and a button. The palettes are shown
            // again afterwards in case the call changed what they display.
            BoutonBezier_MouseDown_Individuel(w.Document(), w.Vue());
            w.MontrerPalettes();
        };
        return e;
    }();
    return entrees;
}

// Lists each entry point with its full name, its control and whether a handler is set at the time
// of the call. BrancherPanneaux uses it to decide which controls are enabled. The result is a
// snapshot: an entry set later doesn't change a list already returned.
std::vector<EntreesPanneaux::Entree> EntreesPanneaux::Liste() const {
    std::vector<Entree> l;
    // Joins control and event with an underscore: CheckBoxSierpinski and Action give
    // CheckBoxSierpinski_Action. The control names passed in are string literals, so views of them
    // remain valid after the return.
    auto ajouter = [&](std::string_view controle, std::string_view evenement, bool definie) {
        l.push_back({std::string(controle) + "_" + std::string(evenement), controle, definie});
    };
// Each VM_ENTREES list calls X once per control. For BoutonCourbe, #c gives the text and
// c##_MouseDown_Individuel the member to test. The event text must be spelt like the member's
// ending, MouseDragInduviduel included. BrancherPanneaux expands the same lists, so a control
// added to one of them is both listed and wired.
#define X(c) ajouter(#c, "MouseDown_Individuel", static_cast<bool>(c##_MouseDown_Individuel));
    VM_ENTREES_BOUTONS(X)
#undef X
#define X(c) ajouter(#c, "MouseDragInduviduel", static_cast<bool>(c##_MouseDragInduviduel));
    VM_ENTREES_CURSEURS_GLISSER(X)
#undef X
#define X(c) ajouter(#c, "MouseUpIndividuel", static_cast<bool>(c##_MouseUpIndividuel));
    VM_ENTREES_CURSEURS_RELACHER(X)
#undef X
#define X(c) ajouter(#c, "MousedownIndividuel", static_cast<bool>(c##_MousedownIndividuel));
    VM_ENTREES_FLECHES(X)
#undef X
#define X(c)                                                 \
    ajouter(#c, "MouseDown", static_cast<bool>(c##_MouseDown)); \
    ajouter(#c, "MouseUp", static_cast<bool>(c##_MouseUp));
    VM_ENTREES_PALETTES(X)
    VM_ENTREES_NUANCIER(X)
#undef X
#define X(c)                                   \
    ajouter(#c, "Up", static_cast<bool>(c##_Up)); \
    ajouter(#c, "Down", static_cast<bool>(c##_Down));
    VM_ENTREES_UPDOWNARROWS(X)
#undef X
#define X(c) ajouter(#c, "Action", static_cast<bool>(c##_Action));
    VM_ENTREES_BEVELBUTTONS(X)
#undef X
    ajouter("CheckBoxSierpinski", "Action", static_cast<bool>(CheckBoxSierpinski_Action));
    // The single controls at the end belong to no list. Another one of this kind has to be added
    // by hand here and wired by hand in BrancherPanneaux; if it is missing here, its entry has no
    // say in whether the control is enabled.
    ajouter("PopupMenuTypeSommet", "Change", static_cast<bool>(PopupMenuTypeSommet_Change));
    ajouter("PushButtonAppliquer", "Action", static_cast<bool>(PushButtonAppliquer_Action));
    ajouter("ComboBoxNbBandesDegrade", "KeyDown", static_cast<bool>(ComboBoxNbBandesDegrade_KeyDown));
    return l;
}

void WDocument::BrancherPanneaux() {
    using ControlesDocument::Rectangle;
    using ControlesDocument::Toile;
    // Comes first, so where the code below assigns the same event of the same control, the later
    // assignment is the one that stays.
    PanneauxLateraux::Brancher(*this);
    // Each handler calls its entry point as it stands at the event.
#define X(c)                                                                  \
    PourChaque<ClassBouton>(*this, #c, [this](ClassBouton& b) {               \
        b.MouseDown_Individuel = [this](ClassBouton& x) {                     \
            if (Entrees.c##_MouseDown_Individuel) Entrees.c##_MouseDown_Individuel(*this, x); \
        };                                                                    \
    });
    // The handlers test the entry when the event arrives, so an entry can be set, replaced or
    // cleared later without wiring the window again, and an empty one does nothing.
    VM_ENTREES_BOUTONS(X)
#undef X
#define X(c)                                                                                    \
    PourChaque<ClassCanvasSliderTroisCurseursH>(*this, #c, [this](ClassCanvasSliderTroisCurseursH& k) { \
        k.MouseDragInduviduel = [this](ClassCanvasSliderTroisCurseursH& x) {                    \
            if (Entrees.c##_MouseDragInduviduel) Entrees.c##_MouseDragInduviduel(*this, x);     \
        };                                                                                      \
    });
    VM_ENTREES_CURSEURS_GLISSER(X)
#undef X
#define X(c)                                                                                    \
    PourChaque<ClassCanvasSliderTroisCurseursH>(*this, #c, [this](ClassCanvasSliderTroisCurseursH& k) { \
        k.MouseUpIndividuel = [this](ClassCanvasSliderTroisCurseursH& x) {                      \
            if (Entrees.c##_MouseUpIndividuel) Entrees.c##_MouseUpIndividuel(*this, x);         \
        };                                                                                      \
    });
    VM_ENTREES_CURSEURS_RELACHER(X)
#undef X
#define X(c)                                                                              \
    PourChaque<ClassCanvasUpDownArrowsV>(*this, #c, [this](ClassCanvasUpDownArrowsV& a) { \
        a.MousedownIndividuel = [this](ClassCanvasUpDownArrowsV& x) {                     \
            if (Entrees.c##_MousedownIndividuel) Entrees.c##_MousedownIndividuel(*this, x); \
        };                                                                                \
    });
    VM_ENTREES_FLECHES(X)
#undef X
#define X(c, Genre)                                                                          \
    PourChaque<Genre>(*this, #c, [this](Genre& t) {                                          \
        t.MouseDown = [this](Genre& x, int px, int py) {                                     \
            return Entrees.c##_MouseDown ? Entrees.c##_MouseDown(*this, x, px, py) : false;  \
        };                                                                                   \
        t.MouseUp = [this](Genre& x, int px, int py) {                                       \
            if (Entrees.c##_MouseUp) Entrees.c##_MouseUp(*this, x, px, py);                  \
        };                                                                                   \
    });
#define PALETTE(c) X(c, Toile)
#define NUANCE(c) X(c, Rectangle)
    VM_ENTREES_PALETTES(PALETTE)
    VM_ENTREES_NUANCIER(NUANCE)
#undef NUANCE
#undef PALETTE
#undef X
#define X(c)                                                                                          \
    PourChaque<ControlesDocument::UpDownArrows>(*this, #c, [this](ControlesDocument::UpDownArrows& a) { \
        a.Up = [this](ControlesDocument::UpDownArrows& x) {                                           \
            if (Entrees.c##_Up) Entrees.c##_Up(*this, x);                                             \
        };                                                                                            \
        a.Down = [this](ControlesDocument::UpDownArrows& x) {                                         \
            if (Entrees.c##_Down) Entrees.c##_Down(*this, x);                                         \
        };                                                                                            \
    });
    VM_ENTREES_UPDOWNARROWS(X)
#undef X
#define X(c)                                                                                        \
    PourChaque<ControlesDocument::BevelButton>(*this, #c, [this](ControlesDocument::BevelButton& b) { \
        b.Action = [this](ControlesDocument::BevelButton& x) {                                      \
            if (Entrees.c##_Action) Entrees.c##_Action(*this, x);                                   \
        };                                                                                          \
    });
    VM_ENTREES_BEVELBUTTONS(X)
#undef X
    if (fw::CheckBox* k = CheckBoxSierpinski()) {
        // After the document's copy of the box's value.
        k->OnAction = [this, k, copie = std::move(k->OnAction)] {
            // copie is the handler that BrancherOuvertures installed, moved out before this one
            // takes its place; it is tested because it may be empty. Running it first lets the
            // entry point read the new value in the document. Calling BrancherPanneaux twice would
            // wrap this handler in itself and run the entry point twice per click.
            if (copie) copie();
            if (Entrees.CheckBoxSierpinski_Action) Entrees.CheckBoxSierpinski_Action(*this, *k);
        };
    }
    if (ControlesDocument::PopupMenu* p = PopupMenuTypeSommet()) {
        // OnChange passes no argument, so the menu is captured to be handed to the entry point.
        // The push button below is treated in the same way.
        p->OnChange = [this, p] {
            if (Entrees.PopupMenuTypeSommet_Change) Entrees.PopupMenuTypeSommet_Change(*this, *p);
        };
    }
    if (fw::PushButton* b = PushButtonAppliquer()) {
        b->OnAction = [this, b] {
            if (Entrees.PushButtonAppliquer_Action) Entrees.PushButtonAppliquer_Action(*this, *b);
        };
    }
    if (ControlesDocument::ComboBox* c = ComboBoxNbBandesDegrade()) {
        c->KeyDown = [this](ControlesDocument::ComboBox& x, const std::string& touche) {
            // With no entry set the answer is false, as for MouseDown on the palettes.
            return Entrees.ComboBoxNbBandesDegrade_KeyDown ? Entrees.ComboBoxNbBandesDegrade_KeyDown(*this, x, touche)
                                                           : false;
        };
    }

    // A control is enabled while one of its entry points is set.
    std::map<std::string, bool, std::less<>> actif;
    // A control with several events has several lines in the list, joined here by "or": a palette
    // with MouseDown set and MouseUp empty gives true. This is worked out once, so an entry set
    // after this method has run is called by its handler but doesn't enable a disabled control.
    for (const EntreesPanneaux::Entree& e : Entrees.Liste()) actif[std::string(e.Controle)] |= e.Definie;
    // Controls that have no entry point aren't in the map and keep the state they had.
    for (fw::Control* c : Controls())
        if (auto it = actif.find(c->Name); it != actif.end()) c->SetEnabled(it->second);

    // The grid-step slider.
    if (ClassCanvasSliderTroisCurseursH* k = CanvasSliderPasDuReseau()) {
        // Assigned after the lists, so these three replace any handler put on the same slider
        // above. They work as a sequence: the press keeps the old step, the drag changes the step,
        // and the release scales the drawing from the old one to the new.
        k->MousedownIndividuel = [this](ClassCanvasSliderTroisCurseursH& x) {
            CanvasSliderPasDuReseau_MousedownIndividuel(x);
        };
        k->MouseDragInduviduel = [this](ClassCanvasSliderTroisCurseursH& x) {
            CanvasSliderPasDuReseau_MouseDragInduviduel(x);
        };
        k->MouseUpIndividuel = [this](ClassCanvasSliderTroisCurseursH& x) { CanvasSliderPasDuReseau_MouseUpIndividuel(x); };
    }

    // The mouse over a row of the curve panel names the parameter that the
    // teaching overlay shows: 1 for the small-angle coefficient and the
    // crossing angle, 6 to 9 for the four corner parameters; 0 when it leaves.
    struct Survol {
        std::string_view Controle;
        int32_t Numero;
    };
    static constexpr Survol kSurvols[] = {{"CanvasParametre4", 1}, {"CanvasParametre5", 1}, {"Canvas5112", 1},
                                          {"Canvas5113", 1},       {"CanvasParametre6", 6}, {"CanvasParametre7", 7},
                                          {"CanvasParametre8", 8}, {"CanvasParametre9", 9}};
    // Each name is tried as a picture button and as a stepper, and PourChaque picks out the
    // controls of the right class, so the table needn't say which kind a name is.
    for (const Survol& s : kSurvols) {
        // n is a copy of the row's number, so the handler doesn't depend on the loop variable. The
        // window is captured by pointer, and the number is written to its document.
        auto entree = [this, n = s.Numero](fw::Canvas&) { mDoc.NumeroBoutonParametreCourbe = n; };
        // Every exit writes 0, whichever row was left. Going from CanvasParametre6 straight to
        // CanvasParametre7 gives 6, 0, 7 as long as the exit event arrives before the next entry;
        // the other way round the number would end at 0.
        auto sortie = [this](fw::Canvas&) { mDoc.NumeroBoutonParametreCourbe = 0; };
        PourChaque<ClassBouton>(*this, s.Controle, [&](ClassBouton& b) {
            // entree and sortie are copied into each control, so the locals of this loop may go
            // out of scope.
            b.MouseEnter = entree;
            b.MouseExit = sortie;
        });
        PourChaque<ClassCanvasUpDownArrowsV>(*this, s.Controle, [&](ClassCanvasUpDownArrowsV& a) {
            a.MouseEnter = entree;
            a.MouseExit = sortie;
        });
    }
}

// ---- The grid-step slider -----------------------------------------------------------------

void WDocument::CanvasSliderPasDuReseau_MousedownIndividuel(ClassCanvasSliderTroisCurseursH&) {
    // Kept because the drag overwrites PasDuReseau, and the release needs the step that the
    // drawing still has.
    mDoc.PasDuReseauOld = mDoc.PasDuReseau;
}

void WDocument::CanvasSliderPasDuReseau_MouseDragInduviduel(ClassCanvasSliderTroisCurseursH& curseur) {
    // While dragging, just the step and its label change; the drawing is scaled once, at the
    // release. A cursor value of 90 shows the ratio 90 / 60, that is 1.5. PasDuReseau is therefore
    // ahead of the drawing until the button is released.
    mDoc.PasDuReseau = curseur.State().ValeurCurseurM;
    if (auto* l = StaticTextPasDuReseau()) l->SetText(WDocumentRegles::Pourcentage(mDoc.PasDuReseau / 60.0));
}

void WDocument::CanvasSliderPasDuReseau_MouseUpIndividuel(ClassCanvasSliderTroisCurseursH&) {
    // Both steps are passed because the step itself has already been changed by the drag: a press
    // at 60 and a release at 90 give 60 and 90. A click without a drag passes the same step twice.
    ZoomingDessin(mDoc, mDoc.PasDuReseauOld, mDoc.PasDuReseau);
    // The three widths were scaled with the drawing: the curve panel shows
    // them as they now are.
    InitialisationStaticTextParametresCourbe();
    // Comes last so that the redraw finds the scaled drawing. The callback is optional; while it
    // is empty, the model and labels are still updated but no redraw is asked for here.
    if (RedessinSansCalcul) RedessinSansCalcul(mDoc);
}

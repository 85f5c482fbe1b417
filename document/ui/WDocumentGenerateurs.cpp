// The document window's part of the shape generators (document/ui/
// WDocumentGenerateurs.h).
#include "document/ui/WDocumentGenerateurs.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/AppFolders.h"
#include "document/ui/WDocument.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Graphics.h"
#include "graph/GenerateursFormes.h"
#include "graph/PatronsSolides.h"

namespace GenerateursFenetre {

namespace {

// The kind of the pressed polygon button; -1 when neither is pressed.
int TypePresse(const DocumentModel& d) {
    // The state comes from the document's copy of the buttons, and button 0 wins if both are on.
    // Callers use the result as a kind and also as a test, since any value of 0 or more means a
    // polygon button is pressed.
    if (d.CanvasPolygone[0].EtatBouton) return 0;
    if (d.CanvasPolygone[1].EtatBouton) return 1;
    return -1;
}

// With no link type chosen since a point tool was pressed, the generated
// links take code "1": the palette shows that button alone pressed.
void LienParDefaut(DocumentModel& d) {
    // Once a link type has been chosen this returns at once, so the user's own choice is never
    // overwritten.
    if (!d.AucunLienChoisi) return;
    for (int i = 0; i < static_cast<int>(d.CanvasLiaison.size()); ++i)
        d.DessinBoutonOff(d.CanvasLiaison[static_cast<size_t>(i)], "CanvasLiaison", i);
    // The default button sits at index 5 of the palette. Every button is released first, so it
    // ends up alone.
    d.DessinBoutonOn(d.CanvasLiaison[5], "CanvasLiaison", 5);
}

// The Sierpinski slider's label: the depth the figure is drawn with on the
// present side count, which the point bound may keep below the slider's.
void MontrerNiveauxSierpinski(WDocument& w) {
    const DocumentModel& d = w.Document();
    if (auto* l = w.StaticTextSierpinski())
        l->SetText(fw::Str(GenerateursFormes::NiveauxSierpinskiDessines(d.NbCotesPolygone, d.NbIterationsSierpinski)));
}

// Takes the drawing canvas out of its current mode. The mode is cleared in the document even if
// the control does not exist; only the cursor needs the control.
void FlecheStandard(WDocument& w) {
    w.Document().CanvasImage1.ModeActif.clear();
    if (ClasseCanvasImage* c = w.CanvasImage1()) c->SetMouseCursor(fw::MouseCursor::Arrow);
}

// Accepts null, so an accessor's result can be passed straight in.
template <class C>
void Activer(C* c, bool oui) {
    if (c) c->SetEnabled(oui);
}
template <class C>
void Montrer(C* c, bool oui) {
    if (c) c->SetVisible(oui);
}

// The largest step value k for which step k + 1 stays below n / 2.
int32_t SautMaximum(int32_t n) { return std::max<int32_t>(0, (n - 1) / 2 - 1); }

// The sample file of each button.
struct Echantillon {
    std::string_view Bouton;
    int Solide;  // index in PatronsSolides::kSolides
};
// Each name must equal the control's name exactly, because the click handler finds its row by
// comparing the two. Each number must follow the order of kSolides.
constexpr std::array<Echantillon, 5> kEchantillons = {{{"BoutonPlaton4", 0},
                                                        {"BoutonPlaton6", 1},
                                                        {"BoutonPlaton8", 2},
                                                        {"BoutonPlaton12", 3},
                                                        {"BoutonPlaton20", 4}}};

}  // namespace

// The kind can be -1, when the side count is dragged with neither polygon button pressed. The
// handlers here ask for no markers; only the document's hook does.
void DessinPolygoneDansCanvasMobile(WDocument& w, int kind, bool marqueurs) {
    ClasseCanvasImage* c = w.CanvasMobile();
    if (!c) return;
    c->SetImageFond(ImageApercuPolygone(w.Document(), kind, marqueurs));
    c->DessinImage_g(c->Graphics());
}

// ---- Polygon panel ------------------------------------------------------------------

void CanvasPolygone_MouseDown_Individuel(WDocument& w, ClassBouton& bouton) {
    DocumentModel& d = w.Document();
    const int index = bouton.Index;
    // The index comes from the control and is used on the document's array below, so it is checked
    // first.
    if (index < 0 || index >= static_cast<int>(d.CanvasPolygone.size())) return;
    // The canvas leaves any other mode.
    FlecheStandard(w);
    d.FinEditionBezier();

    // Read before the loop below releases both polygon buttons, after which a button sharing the
    // document's state could read as off.
    const bool presse = bouton.EtatBouton();
    if (presse) {
        Activer(w.CheckBoxRelierAuCentre(), true);
        DessinPolygoneDansCanvasMobile(w, index, false);
    }
    // Releasing both and then pressing at most one keeps the buttons exclusive. A click that
    // released its button leaves both off.
    for (int i = 0; i < static_cast<int>(d.CanvasPolygone.size()); ++i)
        d.DessinBoutonOff(d.CanvasPolygone[static_cast<size_t>(i)], "CanvasPolygone", i);
    if (presse) {
        d.DessinBoutonOn(d.CanvasPolygone[static_cast<size_t>(index)], "CanvasPolygone", index);
        d.DessinBoutonOff(d.CanvasSommet, "CanvasSommet");
    }
    // The kind is stored even when the click released the button; the flag on the next line tells
    // whether the tool is active. It must follow the loop because TypePresse reads the new states:
    // pressing button 1 gives 1 and true, releasing it gives -1 and false.
    d.TypePolygone = index;
    d.DessinerUnPolygone = TypePresse(d) >= 0;
    LienParDefaut(d);
}

void CanvasSliderNbCotesPolygone_MouseDragInduviduel(WDocument& w, ClassCanvasSliderTroisCurseursH& curseur) {
    DocumentModel& d = w.Document();
    const int32_t n = curseur.State().ValeurCurseurM;
    // Stored before the level label is refreshed, because that label reads the side count from the
    // document.
    d.NbCotesPolygone = n;
    // The step slider offers the steps of this side count; the step chosen
    // stays until the step slider is dragged again.
    if (ClassCanvasSliderTroisCurseursH* saut = w.CanvasSliderSaut()) {
        // For 7 sides the maximum is (7 - 1) / 2 - 1 = 2, a step of 3, below 3.5. For 3 or 4 sides
        // it is 0, leaving only step 1.
        saut->State().Maximum = SautMaximum(n);
        saut->State().NbSubDivisions = SautMaximum(n);
        saut->DrawSlider();
        saut->Refresh();
    }
    if (auto* l = w.StaticTextNbCotesPolygone()) l->SetText(fw::Str(n));
    MontrerNiveauxSierpinski(w);
    DessinPolygoneDansCanvasMobile(w, TypePresse(d), false);

    fw::CheckBox* boite = w.CheckBoxSierpinski();
    if (n == 3) {
        // The tick is held by both the control and the document, so both are cleared; the
        // document's even when the control is missing.
        if (boite) boite->SetValue(false);
        d.CheckBoxSierpinski.Value = false;
        Montrer(boite, false);
        Activer(w.CanvasSliderSierpinski(), false);
        Montrer(w.StaticTextSierpinskiText(), false);
    } else if (n >= 4) {
        // Only visibility and enabling come back. Going from 3 sides to 5 shows the box unticked,
        // since the tick cleared at 3 is not restored.
        Montrer(boite, true);
        Montrer(w.StaticTextSierpinskiText(), true);
        Activer(w.CanvasSliderSierpinski(), true);
        // A box shown is a box that can be ticked, whatever a step drag at
        // three sides disabled.
        Activer(boite, true);
        Activer(w.StaticTextSierpinski(), true);
    }
}

void CanvasSliderSaut_MouseDragInduviduel(WDocument& w, ClassCanvasSliderTroisCurseursH& curseur) {
    DocumentModel& d = w.Document();
    // The stored value is one less than the step, so 0 stands for step 1.
    d.Saut = curseur.State().ValeurCurseurM;
    if (auto* l = w.StaticTextsaut()) l->SetText(fw::Str(d.Saut));
    const bool offert = d.NbCotesPolygone >= 4;
    if (d.NbCotesPolygone == 3) {
        if (fw::CheckBox* boite = w.CheckBoxSierpinski()) boite->SetValue(false);
        d.CheckBoxSierpinski.Value = false;
    }
    // Side counts below 3 leave the three controls as they are.
    if (offert || d.NbCotesPolygone == 3) {
        Activer(w.CheckBoxSierpinski(), offert);
        Activer(w.CanvasSliderSierpinski(), offert);
        Activer(w.StaticTextSierpinski(), offert);
    }
}

void CanvasSliderSierpinski_MouseDragInduviduel(WDocument& w, ClassCanvasSliderTroisCurseursH& curseur) {
    DocumentModel& d = w.Document();
    d.NbIterationsSierpinski = curseur.State().ValeurCurseurM;
    MontrerNiveauxSierpinski(w);
}

// Only visibility follows the tick; enabling is left to the side-count and step handlers.
void CheckBoxSierpinski_Action(WDocument& w, fw::CheckBox& box) {
    Montrer(w.CanvasSliderSierpinski(), box.Value());
    Montrer(w.StaticTextSierpinski(), box.Value());
}

// ---- Vertex figures ---------------------------------------------------------------------

void CanvasSommet_MouseDown_Individuel(WDocument& w, ClassBouton& bouton) {
    DocumentModel& d = w.Document();
    FlecheStandard(w);
    // A click that released the button has already reset the canvas mode and cursor, but changes
    // nothing else.
    if (!bouton.EtatBouton()) return;
    // The vertex and polygon tools exclude each other; pressing a polygon button releases this one
    // in turn.
    for (int i = 0; i < static_cast<int>(d.CanvasPolygone.size()); ++i)
        d.DessinBoutonOff(d.CanvasPolygone[static_cast<size_t>(i)], "CanvasPolygone", i);
    Activer(w.PopupMenuTypeSommet(), true);
    Activer(w.CheckBoxRelierAuCentre(), true);
    d.DessinerUnPolygone = false;
    LienParDefaut(d);
}

void PopupMenuTypeSommet_Change(WDocument& w, ControlesDocument::PopupMenu& popup) {
    w.Document().TypeSommet = fw::ReplaceAll(popup.Text(), ".", ";");
}

// ---- Platonic-solid samples ------------------------------------------------------------

void BoutonPlaton_MouseDown_Individuel(WDocument&, ClassBouton& bouton) {
    for (const Echantillon& e : kEchantillons) {
        if (e.Bouton != bouton.Name) continue;
        const fw::FolderItem fichier = app::SolidsFolder(fw::ApplicationFolder())
                                           .Child(PatronsSolides::kSolides[static_cast<size_t>(e.Solide)].Fichier);
        // A missing file, or a folder of that name, is passed over silently.
        if (fichier && fichier.Exists() && !fichier.IsFolder())
            if (fw::Application* app = fw::Application::Instance()) app->OpenDocument(fichier);
    }
    // Released whether or not a sample was opened, so the button never stays pressed.
    bouton.DessinBoutonOff();
}

}  // namespace GenerateursFenetre

// A window copies the common entries when it is made, so filling the common set reaches only
// windows made afterwards.
void EntreesGenerateurs(EntreesPanneaux& e) {
    using namespace GenerateursFenetre;
    e.CanvasPolygone_MouseDown_Individuel = CanvasPolygone_MouseDown_Individuel;
    e.CanvasSliderNbCotesPolygone_MouseDragInduviduel = CanvasSliderNbCotesPolygone_MouseDragInduviduel;
    e.CanvasSliderSaut_MouseDragInduviduel = CanvasSliderSaut_MouseDragInduviduel;
    e.CanvasSliderSierpinski_MouseDragInduviduel = CanvasSliderSierpinski_MouseDragInduviduel;
    e.CheckBoxSierpinski_Action = CheckBoxSierpinski_Action;
    e.CanvasSommet_MouseDown_Individuel = CanvasSommet_MouseDown_Individuel;
    e.PopupMenuTypeSommet_Change = PopupMenuTypeSommet_Change;
    e.BoutonPlaton4_MouseDown_Individuel = BoutonPlaton_MouseDown_Individuel;
    e.BoutonPlaton6_MouseDown_Individuel = BoutonPlaton_MouseDown_Individuel;
    e.BoutonPlaton8_MouseDown_Individuel = BoutonPlaton_MouseDown_Individuel;
    e.BoutonPlaton12_MouseDown_Individuel = BoutonPlaton_MouseDown_Individuel;
    e.BoutonPlaton20_MouseDown_Individuel = BoutonPlaton_MouseDown_Individuel;
}

void BrancherGenerateurs(WDocument& w) {
    // The lambda keeps a reference to the window and ignores the document it is given, so the hook
    // must not outlive the window.
    w.Document().Hooks.DessinPolygoneDansCanvasMobile = [&w](DocumentModel&, int kind) {
        GenerateursFenetre::DessinPolygoneDansCanvasMobile(w, kind, true);
    };
}

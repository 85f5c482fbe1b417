// The document window's part of the shape generators: the polygon panel (the
// two polygon tools, the side-count, star-step and depth sliders and the
// Sierpinski box), the vertex-figure tool and its popup, the five buttons of
// the Platonic-solid samples, and the polygon preview in the floating canvas
// `CanvasMobile`. The panel only sets the document's properties and control
// states; the second click on a point reads them and runs the generators
// (graph/GenerateursFormes.h).
//
// The handlers are the entry points of their controls (document/ui/
// EntreesPanneaux.h), set for every window by EntreesGenerateurs.
#pragma once

class WDocument;
class ClassBouton;
class ClassCanvasSliderTroisCurseursH;
struct EntreesPanneaux;
namespace fw {
class CheckBox;
}
namespace ControlesDocument {
class PopupMenu;
}

// Sets the entry points of the generators' controls.
void EntreesGenerateurs(EntreesPanneaux& entrees);

// Plugs the window's drawing of the live preview into its document's hooks.
void BrancherGenerateurs(WDocument& w);

namespace GenerateursFenetre {

// The preview drawn into `CanvasMobile` and painted at once: kind 0 on an
// edge, 1 from the centre, any other kind the background alone; `marqueurs`
// puts the dots on the ends of the green segment (the live preview).
void DessinPolygoneDansCanvasMobile(WDocument& w, int kind, bool marqueurs);

// Polygon panel.
void CanvasPolygone_MouseDown_Individuel(WDocument& w, ClassBouton& bouton);
void CanvasSliderNbCotesPolygone_MouseDragInduviduel(WDocument& w, ClassCanvasSliderTroisCurseursH& curseur);
void CanvasSliderSaut_MouseDragInduviduel(WDocument& w, ClassCanvasSliderTroisCurseursH& curseur);
void CanvasSliderSierpinski_MouseDragInduviduel(WDocument& w, ClassCanvasSliderTroisCurseursH& curseur);
void CheckBoxSierpinski_Action(WDocument& w, fw::CheckBox& box);

// Vertex figures.
void CanvasSommet_MouseDown_Individuel(WDocument& w, ClassBouton& bouton);
void PopupMenuTypeSommet_Change(WDocument& w, ControlesDocument::PopupMenu& popup);

// The sample buttons: the sample of the button's solid ("Velmoran
// Preferences/3D" beside the application) opens in a new window through the
// application's document opening, when it is there; the button then springs
// back in every case.
void BoutonPlaton_MouseDown_Individuel(WDocument& w, ClassBouton& bouton);

}  // namespace GenerateursFenetre

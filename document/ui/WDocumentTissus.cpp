/*
 * Connects the tiling button to its modal window, and separately shows that window with the
 * document's whole fabric as its canvas backdrop.
 */
#include "document/ui/WDocumentTissus.h"

#include "controls/ClassBouton.h"
#include "document/ui/EntreesPanneaux.h"
#include "document/ui/WDocument.h"
#include "fabric/ui/WindowTissus.h"
#include "render/Motif.h"

void EntreesTissus(EntreesPanneaux& e) { e.CanvasTiling_MouseDown_Individuel = CanvasTiling_MouseDown_Individuel; }

void CanvasTiling_MouseDown_Individuel(WDocument&, ClassBouton& bouton) {
    WindowTissus::Instance()->ShowModal();
    if (bouton.EtatBouton()) bouton.DessinBoutonOff();
}

void WDocument::DessinerLeTissusEnEntier() {
    const std::shared_ptr<WindowTissus> fenetre = WindowTissus::Instance();
    // Show, not ShowModal: the backdrop is set while the window is open.
    fenetre->Show();
    Tissage::ToileTissu& toile = fenetre->CanvasTissus();
    const ClasseCanvasImage* canvas = CanvasImage1();
    // Without an image canvas, its size is passed as 0 by 0.
    toile.SetBackdrop(DessinDuTissuEnEntier(mDoc, toile.Width(), toile.Height(), canvas ? canvas->Width() : 0,
                                            canvas ? canvas->Height() : 0));
}

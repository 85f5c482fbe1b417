/*
 * Opens the weave editor centred on the document window, waits for it to close, and has the fabric
 * drawn into the document only if the editor was applied.
 */
#include "document/ui/WDocumentTissage.h"

#include "app/ui/Placement.h"
#include "document/ui/EntreesPanneaux.h"
#include "document/ui/WDocument.h"
#include "fabric/Tresse.h"
#include "fabric/ui/WindowWeavingLoom.h"

void CanvasTissage_MouseDown_Individuel(WDocument& w, ClassBouton& bouton) {
    DocumentModel& d = w.Document();
    Tresse::EnregistrerDessinEnCours(d);
    const std::shared_ptr<WindowWeavingLoom> editeur = WindowWeavingLoom::Instance();
    CentreOnScreenOf(*editeur, w);
    editeur->ShowModal();
    if (editeur->Applique()) {
        Tresse::DessinerLeTissu(d);
        // The braid leaves a link tool active: the palette shows it.
        for (int k = 0; k < 15; ++k) {
            // Every button is redrawn, so one that was on before the braid is drawn off.
            BoutonState& b = d.CanvasLiaison[static_cast<size_t>(k)];
            if (b.EtatBouton) d.DessinBoutonOn(b, "CanvasLiaison", k);
            else d.DessinBoutonOff(b, "CanvasLiaison", k);
        }
    }
    // Outside the Apply branch: the button is released after a plain close too.
    if (bouton.EtatBouton()) bouton.DessinBoutonOff();
}

void EntreesTissage(EntreesPanneaux& e) { e.CanvasTissage_MouseDown_Individuel = CanvasTissage_MouseDown_Individuel; }

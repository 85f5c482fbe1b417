// The older zellige construction: the classic construction's trait steps,
// run trait after trait into the six strand layers, every piece drawn
// straight.
#include <optional>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/ContoursClassiques.h"
#include "engine/ContoursClassiquesTraits.h"
#include "engine/CouleursDesBoucles.h"

void contours_classiques::CalculContoursZellige(DocumentModel& doc, const ObservateurContours& observateur) {
    // What the run gives back at its end.
    const couleurs_boucles::EtatDuRun etat(doc);
    // Only the six strand layers are new.
    // (The run fills in the last run's shapes again.)
    const ReprisesDeFormes reprises(couleurs_boucles::NouveauxCalquesDuRun(doc));

    const ParametresTraits p = ParametresDuRun(doc);
    couleurs_boucles::CouleursDesBoucles couleurs(doc, doc.ListeParametresCouleursBooleanWindow[1], etat.base);
    // The straight drawers, whatever the type.
    EmissionTraits emission(doc, p, couleurs, etat.largeurContours, true, observateur);

    // Trait after trait, in row order, the sub-pieces of each handed over in
    // order once its bands are built (the inner edges of its middle are cut
    // with all its sub-pieces at hand).
    // (The halves that run on through each crossing: see DemisAuxCroisements.)
    std::optional<DemisAuxCroisements> croisements;
    if (p.droit) croisements.emplace(doc.ArrayStringBandelettes);
    ConstructionTrait construction(p, nullptr, croisements ? &*croisements : nullptr);
    std::vector<BordsBande> bords;
    std::vector<Cubic> medians;
    const int lignes = doc.ArrayStringBandelettes.Ubound1();
    for (int r = 1; r <= lignes; ++r)
        emission.ConstruireEtEmettre(construction, doc.ArrayStringBandelettes, doc.ListBoxPointsGraphe, r,
                                     p.sousMorceaux, bords, medians);

    etat.Rendre(doc);
}

void B_4_CalculTraitsContoursZelligeArray(DocumentModel& doc) {
    contours_classiques::CalculContoursZellige(doc, contours_classiques::ObservateurContours());
}

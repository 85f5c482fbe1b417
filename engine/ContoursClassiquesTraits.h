// The steps of the classic outline construction that run trait by trait,
// apart from the set-up of its run: what every trait reads of the document,
// the geometry of one trait (its row, the corner filter, the sub-pieces and
// the edges of every band) and the hand-over of its pieces to the drawers.
// The classic construction (`CalculContoursClassiques`) and the older zellige
// construction (`CalculContoursZellige`) are both made of these steps.
#pragma once

#include <vector>

#include "document/DocumentModel.h"
#include "engine/ContoursClassiques.h"
#include "engine/CouleursDesBoucles.h"

namespace contours_classiques {

// Column c of trait row r, or 0 beyond the table's columns.
double Colonne(const DoubleArray2D& t, int r, int c);

// What the construction reads for every trait, taken once per run. (Every
// field is part of a run's key, with which a run takes the shapes of the
// last run's traits: a field added here goes into that key too.)
struct ParametresTraits {
    bool afficherCoins, entortillement, torsion;
    int divisions, sousMorceaux, bandes;
    double largeurTotale, angleLimiteCoin;
    EtatTrait trait;  // the rules and the corner tangent shared by every trait
    bool droit = false;  // drawn by the straight drawers ("zellige"): edges as control polygons
};

// The parameters of a run from the document's own settings and switches
// (show corners, twisted edges and twist: elements 2, 3 and 4 of
// `ListeParametresCourbeBooleanWindow`), `NbDivisions` bounded to 0..8.
ParametresTraits ParametresDuRun(const DocumentModel& doc);

// The geometry of one trait, computed apart from the document so that
// traits can be computed side by side: the edges of each band of each
// sub-piece (twisted edges already exchanged) and the median halves of each
// sub-piece, from the first sub-piece on.
class ConstructionTrait {
public:
    // (With `tournants`, the edges at the shifted crossings "2" start where
    // both traits' offsets meet their cut: see DebutAuTournant.)
    explicit ConstructionTrait(const ParametresTraits& p, const DemisAuxTournants* tournants = nullptr,
                               const DemisAuxCroisements* croisements = nullptr);

    // Reads trait row r; false for a corner wider than the limit, not shown.
    // (What it and the emission read of the row, of its points and of its
    // loop's colours is the trait's key: anything more they come to read
    // goes into that key too.)
    bool Preparer(const DoubleArray2D& table, const GraphTable& graphe, int r);

    double CodeAmont() const { return codeAmont_; }
    double CodeAval() const { return codeAval_; }

    // Sub-pieces s0 to s1 (from 1, in order: each carries the ends of the one
    // before): their bands into `bandes` (bands of a sub-piece side by side),
    // their halves A and B into `medians`. With the twist the halves are the
    // twisted median line across the narrowest band; without a band, the
    // sub-piece itself.
    void Morceaux(int s0, int s1, BordsBande* bandes, Cubic* medians);

private:
    const ParametresTraits& p_;
    const DemisAuxTournants* tournants_;
    const DemisAuxCroisements* croisements_;
    EtatTrait trait_;
    double codeAmont_ = 0, codeAval_ = 0;
    bool impasse_ = false;  // the trait turns round a dead end
    // Its arriving and its leaving crossing lie shifted along their links.
    bool croisementDecaleAmont_ = false, croisementDecaleAval_ = false;
    std::vector<Cubic> demiA_, demiB_;
    // The ends each band reached on the previous sub-piece of the trait.
    std::vector<BordsBande> fins_;
};

// The hand-over of the pieces of a run: the colours of each trait's loop
// (fill, median, outline; with the twist the outlines take the median
// line's colour and width), the gradient fill of each band, the piece
// records, and the drawers, straight (`droit`) or curved.
class EmissionTraits {
public:
    EmissionTraits(DocumentModel& doc, const ParametresTraits& p, couleurs_boucles::CouleursDesBoucles& couleurs,
                   double largeurContours, bool droit, const ObservateurContours& observateur);

    // Hands sub-pieces s0 to s1 of trait r to the document's drawers, in
    // order: each band's outline piece (with `CouleurContour` and
    // `LargeurContours` set for it), then the sub-piece's median piece; in
    // export mode the rows each drawer appends are recorded for row r. The
    // observer sees every piece after its drawer, and the background-task
    // hook runs after every piece.
    void Emettre(int r, double codeAmont, double codeAval, int s0, int s1, const BordsBande* bords,
                 const Cubic* medians);

    // The same shapes drawn apart from the document, into `destination`
    // (no export row, no observer, no hook).
    void DessinerAPart(int r, double codeAmont, double codeAval, int s0, int s1, const BordsBande* bords,
                       const Cubic* medians, DestinationMorceaux& destination);

    // Builds trait r and hands its pieces over, `tranche` sub-pieces at a
    // time (each run of sub-pieces computed into `bords` and `medians`, then
    // handed over), then runs the background-task hook; a trait the corner
    // filter stops gives no piece.
    void ConstruireEtEmettre(ConstructionTrait& construction, const DoubleArray2D& table, const GraphTable& graphe,
                             int r, int tranche, std::vector<BordsBande>& bords, std::vector<Cubic>& medians);

private:
    template <class SurContour, class SurMedian>
    void Morceaux(int r, double codeAmont, double codeAval, int s0, int s1, const BordsBande* bords,
                  const Cubic* medians, SurContour&& surContour, SurMedian&& surMedian);

    DocumentModel& doc_;
    const ParametresTraits& p_;
    couleurs_boucles::CouleursDesBoucles& couleurs_;
    double largeurContours_;
    bool droit_;
    const ObservateurContours& observateur_;
};

}  // namespace contours_classiques

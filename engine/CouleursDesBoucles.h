// The loop colours of an outline run, shared by the outline constructions
// that read them per trait: each loop's fill, median and outline colours read
// once from the palette strips (the pixel in the loop's own stripe), and the
// gradient cells of every loop parsed once.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/ContoursClassiques.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Color.h"
#include "framework/core/Parallel.h"
#include "framework/core/Shapes.h"
#include "framework/core/Text.h"

namespace couleurs_boucles {

inline fw::Color CouleurHSV(std::string_view hsv) {
    return fw::Color::HSV(fw::Val(fw::NthFieldView(hsv, " ", 1)), fw::Val(fw::NthFieldView(hsv, " ", 2)),
                          fw::Val(fw::NthFieldView(hsv, " ", 3)));
}

struct CouleursTrait {
    fw::Color fond, median, contour;
};

// The colours and the outline width an outline run changes while its drawers
// run: taken at its start, the base of its loop colours, and given back at
// its end.
struct EtatDuRun {
    explicit EtatDuRun(const DocumentModel& doc)
        : base{doc.CouleurFond, doc.CouleurTraitMedian, doc.CouleurContour}, largeurContours(doc.LargeurContours) {}
    void Rendre(DocumentModel& doc) const {
        doc.CouleurFond = base.fond;
        doc.CouleurTraitMedian = base.median;
        doc.CouleurContour = base.contour;
        doc.LargeurContours = largeurContours;
    }
    CouleursTrait base;
    double largeurContours;
};

// The layers an outline run draws into made new, and the trait text records
// emptied. Gives the layers of the run before, whose shapes the run's drawers
// take again (ReprisesDeFormes): a large drawing's shapes cost more to let go
// and make anew than to fill in again.
inline std::vector<std::shared_ptr<fw::Group2D>> NouveauxCalquesDuRun(DocumentModel& doc) {
    std::vector<std::shared_ptr<fw::Group2D>> anciens;
    for (std::shared_ptr<fw::Group2D>* calque : CalquesDesBrins(doc)) {
        anciens.push_back(std::move(*calque));
        *calque = std::make_shared<fw::Group2D>();
    }
    doc.TraitsMedianDessus.clear();
    doc.TraitsMedianDessous.clear();
    doc.TraitsContourFondDessus.clear();
    doc.TraitsContourFondDessous.clear();
    return anciens;
}

// One piece an outline pass draws for a trait row, in the order it draws
// them: an outline piece of band `bande` as sub-piece s (a half left out,
// code 0, where only the other is drawn), or the median piece of sub-piece s.
struct PieceDuTrait {
    bool median = false;
    int s = 0, bande = 0;
    bool avecA = true, avecB = true;
    contours_classiques::BordsBande bords;
    ModuleExportIllustrator::Cubic medianeA{}, medianeB{};

    static PieceDuTrait Contour(int s, int bande, const contours_classiques::BordsBande& bords, bool avecA = true,
                                bool avecB = true) {
        return {false, s, bande, avecA, avecB, bords, {}, {}};
    }
    static PieceDuTrait Median(int s, const ModuleExportIllustrator::Cubic& a,
                               const ModuleExportIllustrator::Cubic& b) {
        return {true, s, 0, true, true, {}, a, b};
    }
};

// The frame of an outline pass that computes each trait row's pieces apart
// from drawing them: rows 1 to `lignes` in blocks, each block's rows computed
// side by side (calculer(r, brouillon, pieces) gives whether row r is drawn,
// its pieces in `pieces`; each task has a Brouillon of its own, kept from row
// to row), then drawn. `calculer` must read only what the drawing leaves as
// it is. dessiner(r, pieces, destination) draws the pieces of row r: with
// `aPart` (no export rows, no observer), into the task's own `destination`
// on its thread, as DessinerMorceauContour and DessinerMorceauMedian do, the
// tasks' shapes joining the layers in row order; else on the calling thread
// into the document (destination null), row after row, the user's events
// seen after each. The drawers take their shapes from `reprises`.
template <class Brouillon, class Calculer, class Dessiner>
void CalculerPuisDessiner(DocumentModel& doc, int lignes, bool aPart, ReprisesDeFormes& reprises,
                          Calculer&& calculer, Dessiner&& dessiner) {
    constexpr int kParTache = 16, kParBloc = 64 * kParTache;
    const int tailleBloc = std::clamp(lignes, 0, kParBloc);
    const int taches = fw::TaskCount(tailleBloc, kParTache);
    std::vector<Brouillon> brouillons(static_cast<size_t>(taches));
    std::vector<std::vector<PieceDuTrait>> pieces(static_cast<size_t>(tailleBloc));
    std::vector<char> dessines(static_cast<size_t>(tailleBloc));
    std::vector<FormesLocales> locales(aPart ? static_cast<size_t>(taches) : 0);
    const std::array<std::shared_ptr<fw::Group2D>*, kCalques> calques = CalquesDesBrins(doc);
    for (int debut = 1; debut <= lignes; debut += kParBloc) {
        const int nombre = std::min(kParBloc, lignes - debut + 1);
        fw::ParallelForRanges(nombre, kParTache, 0, [&](int part, int de, int a) {
            const ReprisesDeFormes::SurCeFil surCeFil(&reprises);
            DestinationMorceaux destination;
            if (aPart) destination = locales[static_cast<size_t>(part)].Destination(doc);
            for (int t = de; t < a; ++t) {
                std::vector<PieceDuTrait>& p = pieces[static_cast<size_t>(t)];
                dessines[static_cast<size_t>(t)] = calculer(debut + t, brouillons[static_cast<size_t>(part)], p);
                if (aPart && dessines[static_cast<size_t>(t)]) dessiner(debut + t, p, &destination);
            }
        });
        if (aPart) {
            fw::ParallelFor(static_cast<int>(kCalques), 0, [&](int k) {
                if (!*calques[static_cast<size_t>(k)]) return;
                DestinationMorceaux::Items& calque = (*calques[static_cast<size_t>(k)])->Items;
                for (FormesLocales& l : locales) {
                    DestinationMorceaux::Items& liste = *Liste(l, static_cast<size_t>(k));
                    calque.insert(calque.end(), std::make_move_iterator(liste.begin()),
                                  std::make_move_iterator(liste.end()));
                    liste.clear();
                }
            });
            doc.BackgroundTask();
            continue;
        }
        for (int t = 0; t < nombre; ++t) {
            if (dessines[static_cast<size_t>(t)]) dessiner(debut + t, pieces[static_cast<size_t>(t)], nullptr);
            doc.BackgroundTask();
        }
    }
}

// The loop colours of a run: each loop's fill, median and outline colours read
// once from the palette strips, and the gradient cells parsed once.
class CouleursDesBoucles {
public:
    CouleursDesBoucles(const DocumentModel& doc, bool parBoucle, CouleursTrait base)
        : doc_(doc), parBoucle_(parBoucle), base_(base), nombre_(doc.NombreBandesDifferentes) {
        for (std::string_view e : fw::SplitFields(doc.ListeCouleursBouclesDegradesBandes, "/")) {
            std::vector<fw::Color> cellules;
            for (std::string_view c : fw::SplitFields(e, ";")) cellules.push_back(CouleurHSV(c));
            degrades_.push_back(std::move(cellules));
        }
    }

    // The loop of a trait, or 0 when colours are not per loop or column 21
    // names no loop.
    int Boucle(double colonne21) const {
        if (!parBoucle_) return 0;
        const int l = fw::ToInt32(colonne21);
        return l >= 1 && l <= nombre_ ? l : 0;
    }

    CouleursTrait Couleurs(int boucle) {
        if (boucle < 1) return base_;
        if (static_cast<int>(lues_.size()) <= boucle) {
            lues_.resize(static_cast<size_t>(boucle) + 1, false);
            cache_.resize(static_cast<size_t>(boucle) + 1);
        }
        if (!lues_[static_cast<size_t>(boucle)]) {
            cache_[static_cast<size_t>(boucle)] = Lire(boucle);
            lues_[static_cast<size_t>(boucle)] = true;
        }
        return cache_[static_cast<size_t>(boucle)];
    }

    // Reads every loop's colours now, so that Couleurs only reads from then on
    // and can be called from several threads at once.
    void LireToutes() {
        if (!parBoucle_) return;
        for (int boucle = 1; boucle <= nombre_; ++boucle) Couleurs(boucle);
    }

    // Cell `bande` + 1 of the loop's entry (entry 1 for a trait of no loop);
    // a missing entry or cell is black.
    fw::Color Degrade(int boucle, int bande) const {
        const size_t e = static_cast<size_t>(std::max(boucle, 1)) - 1;
        if (e >= degrades_.size() || bande < 0 || static_cast<size_t>(bande) >= degrades_[e].size())
            return fw::Color::HSV(0, 0, 0);
        return degrades_[e][static_cast<size_t>(bande)];
    }

private:
    CouleursTrait Lire(int boucle) {
        const int x = contours_classiques::AbscisseCouleurBoucle(boucle, nombre_, doc_.CanvasPaletteFond.Width());
        if (x >= 0)
            return {doc_.CanvasPaletteFond.Pixel(x, 0), doc_.CanvasPaletteTraitMedian.Pixel(x, 0),
                    doc_.CanvasPaletteContour.Pixel(x, 0)};
        // More loops than the strips have pixels: the colours the loop's
        // stripe would show, from its entries of the colour lists.
        if (listes_.empty())
            for (const std::string* l : {&doc_.ListeCouleursBoucles, &doc_.ListeCouleursBouclesTM,
                                         &doc_.ListeCouleursBouclesC})
                listes_.push_back(fw::SplitFields(*l, "/"));
        auto entree = [boucle](const std::vector<std::string_view>& liste) {
            const size_t e = static_cast<size_t>(boucle) - 1;
            return CouleurHSV(e < liste.size() ? liste[e] : std::string_view());
        };
        return {entree(listes_[0]), entree(listes_[1]), entree(listes_[2])};
    }

    const DocumentModel& doc_;
    bool parBoucle_;
    CouleursTrait base_;
    int nombre_;
    std::vector<std::vector<fw::Color>> degrades_;
    std::vector<std::vector<std::string_view>> listes_;
    std::vector<bool> lues_;
    std::vector<CouleursTrait> cache_;
};

// Draws the pieces of a trait row, as CalculerPuisDessiner's `dessiner`
// does: in its loop's colours, with the straight drawers where `droit`, the
// outlines in the median line's colour and width with the twist; into a
// task's own destination, or else into the document with the export rows
// and the observer.
struct DessinDesPieces {
    DocumentModel& doc;
    CouleursDesBoucles& couleurs;
    const EtatDuRun& etat;
    const contours_classiques::ObservateurContours& observateur;
    bool droit, torsion;
    int bandes;

    // Whether the pieces can be drawn side by side (no export rows, no
    // observer); the loops' colours are then read at once.
    bool APart() {
        const bool aPart = !doc.ModeExport && !observateur.contour && !observateur.median;
        if (aPart) couleurs.LireToutes();
        return aPart;
    }

    // Row r's pieces, its links' codes `codeAmont` and `codeAval` (a half
    // left out of a piece has code 0 there).
    void operator()(int r, double codeAmont, double codeAval, int boucle, const std::vector<PieceDuTrait>& pieces,
                    DestinationMorceaux* destination) const {
        const char codeA = CodeDuMorceau(codeAmont), codeB = CodeDuMorceau(codeAval);
        const CouleursTrait c = couleurs.Couleurs(boucle);
        const fw::Color trace = torsion ? c.median : c.contour;
        const double largeurTrace = torsion ? doc.LargeurTraitMedian : etat.largeurContours;
        MorceauContour contour{};
        MorceauMedian median{};
        for (const PieceDuTrait& p : pieces) {
            if (p.median) {
                contours_classiques::PoserMorceauMedian(median, p.medianeA, p.medianeB, c.median, codeAmont,
                                                        codeAval);
                if (destination) {
                    DessinerMorceauMedian(median, droit, doc.LargeurTraitMedian, *destination);
                    continue;
                }
                RecordExportRows(doc, r, codeA, codeB, [&] {
                    if (droit) B_4_CalculTraitsContoursHankin2Array(doc, median);
                    else B_4_CalculTraitsContours2Array(doc, median);
                });
                if (observateur.median) observateur.median(r, p.s, median);
            } else {
                const fw::Color fond = bandes < 2 ? c.fond : couleurs.Degrade(boucle, p.bande);
                contours_classiques::PoserMorceauContour(contour, p.bords, fond, p.avecA ? codeAmont : 0.0,
                                                         p.avecB ? codeAval : 0.0);
                if (destination) {
                    DessinerMorceauContour(contour, droit, trace, largeurTrace, *destination);
                    continue;
                }
                doc.CouleurFond = c.fond;
                doc.CouleurTraitMedian = c.median;
                doc.CouleurContour = trace;
                doc.LargeurContours = largeurTrace;
                RecordExportRows(doc, r, p.avecA ? codeA : '\0', p.avecB ? codeB : '\0', [&] {
                    if (droit) B_4_CalculTraitsContoursHankin1Array(doc, contour);
                    else B_4_CalculTraitsContours1Array(doc, contour);
                });
                if (observateur.contour) observateur.contour(r, p.s, p.bande, contour);
            }
            doc.BackgroundTask();
        }
    }
};

}  // namespace couleurs_boucles

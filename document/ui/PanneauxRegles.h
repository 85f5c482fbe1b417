// What the side panels of the document window do to their document, with no
// control in sight: the steps of the fifteen curve-parameter steppers and the
// texts of their value labels; the two common refreshes of the panels; the
// colour drag text; which loop (and band) a point of a palette strip shows
// and how an edit of one cell rewrites its loop-colour list; the hue,
// saturation and lightness arrows and the harmony buttons.
//
// The loop-colour lists: one entry per loop, entry i for loop i, each "h s v"
// ended by "/"; the gradient list holds one cell "h s v" ended by ";" per
// gradient band in each entry (engine/LoopColours.cpp computes them).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/Color.h"

class DocumentModel;

namespace PanneauxRegles {

// ---- The curve-parameter steppers ----------------------------------------------------

struct Stepper {
    std::string_view Fleches;        // the stepper control
    double DocumentModel::*Valeur;   // the parameter it steps
    int Etiquette;                   // its value label, StaticTextParametreCourbe1 to 15
    double Pas;                      // the step; an angle's is one degree in radians
    bool BorneBasse;                 // a down press acts only while the value is above the step
    bool Aimante;                    // a value left strictly between -step and +step becomes 0
    bool Degres;                     // an angle, shown in whole degrees
};

// The fifteen, in the order of their labels.
std::span<const Stepper> Steppers();
// The stepper of that control; null for any other name.
const Stepper* StepperDe(std::string_view fleches);

// A press on the stepper: `etat` 1 the upper half (up), 2 the lower half
// (down). Up adds the step; down subtracts it, where the stepper has a lower
// bound only while the value is above the step, so that the three widths
// never reach 0 or below. A sum of decimal steps is kept on the decimals the
// steps give (no drift such as 0.30000000000000004); then a snapping
// parameter left strictly between -step and +step becomes exactly 0. True
// when the value changed.
bool Appuyer(const Stepper& s, double& valeur, int32_t etat);

// The label's text of a value: the plain number text, or whole degrees of at
// least three digits and "°" for the two angles ("045°").
std::string TexteEtiquette(const Stepper& s, double valeur);

// ---- The common refreshes -----------------------------------------------------------------

// The four loop-colour lists become empty (fill, outline, median line,
// gradient bands), so that the next curve computation makes them afresh.
void ViderListes(DocumentModel& doc);

// Whether the gradient list's first entry holds exactly `bandes` cells.
bool ListesAccordees(std::string_view degrades, int32_t bandes);

// The curve panel's refresh `RafraichirEcran` (also the Apply button): the
// redo branch of the undo history cut, the four lists emptied when the
// gradient list no longer fits the band count, the refresh flags of the same
// graph with new parameters, and a redraw.
void RafraichirEcran(DocumentModel& doc);

// The colour panel's refresh `RafraichirCouleurs`: the colours handed to the
// dialogs' twins (which, with one colour per loop, first completes the loop
// colours), a graph reaching into negative coordinates shifted back, then the
// steps of RafraichirEcran. `redessiner` false leaves out the redraw, for a
// caller whose own redraw follows at once (the document readers).
void RafraichirCouleurs(DocumentModel& doc, bool redessiner = true);

// ---- The colour drag text -------------------------------------------------------------------

// "r;g;b;source": the three components in decimal and the name of the
// control the drag starts from.
std::string TexteGlisserCouleur(fw::Color c, std::string_view source);

struct CouleurGlissee {
    fw::Color Couleur;
    std::string Source;
};
// The colour and source of a colour drag text: four fields, the first three
// whole numbers from 0 to 255 written in digits. Any other text is no colour
// drag text (none).
std::optional<CouleurGlissee> LireTexteGlisserCouleur(std::string_view texte);

// ---- Palette strips -----------------------------------------------------------------------

// The loop that point x of a strip `largeur` pixels wide shows for `boucles`
// loops (taken as 1 below 1), as the strips are painted: cells of the whole
// part of largeur / boucles pixels from the left, the columns past the last
// cell in the last loop's colour, the whole strip in it when the cells are
// narrower than a pixel. None outside the strip.
std::optional<int32_t> BoucleDeLaBande(int32_t largeur, int32_t boucles, int32_t x);

struct CelluleDegrade {
    int32_t Boucle;
    int32_t Bande;  // 2 to the band count: band 1 is not shown
    friend bool operator==(const CelluleDegrade&, const CelluleDegrade&) = default;
};
// The loop and band that point (x, y) of the gradient grid shows, as the
// grid is painted (engine's ColorisationCanvasPalette): a column per loop,
// the last one twice as wide; a row per band from 2 on, the last one twice
// as high. None where only the ground shows (a single band, past the last
// column or row, outside the grid).
std::optional<CelluleDegrade> CelluleDuDegrade(int32_t largeur, int32_t hauteur, int32_t boucles, int32_t bandes,
                                               int32_t x, int32_t y);

// The entry of a colour: "h s v" as the loop-colour lists write it.
std::string EntreeHSV(fw::Color c);
// The number of entries of a list (an unfinished last entry counts).
int32_t NombreEntrees(std::string_view liste);
// The list with entry k (from 1) replaced by `entree`, every entry ended by
// "/". A list with fewer than k entries comes back as it was.
std::string RemplacerEntree(std::string_view liste, int32_t k, std::string_view entree);
// The gradient list with cell `bande` of loop `boucle` replaced by `entree`,
// rewritten as exactly `boucles` entries of exactly `bandes` cells each (the
// entries of loops beyond `boucles` dropped, a missing cell empty).
std::string RemplacerCelluleDegrade(std::string_view liste, int32_t boucles, int32_t bandes, int32_t boucle,
                                    int32_t bande, std::string_view entree);

// ---- Hue, saturation and lightness arrows; harmony buttons ---------------------------

struct FlecheCouleur {
    std::string_view Controle;        // UpDownArrows3 to UpDownArrows7
    double DocumentModel::*Valeur;    // the factor it steps
    double Pas;
    double Borne;                     // Down acts only while the value is at least this
};
std::span<const FlecheCouleur> FlechesCouleur();
const FlecheCouleur* FlecheCouleurDe(std::string_view controle);
// Up (`haut`) adds the step; Down subtracts it while the value is at least
// the bound. Either way the four lists are emptied and the drawing is
// recomputed with the refresh flags of the same graph with new parameters.
void AppuyerFlecheCouleur(const FlecheCouleur& f, DocumentModel& doc, bool haut);

struct BoutonHarmonie {
    std::string_view Controle;  // BevelButton2 to BevelButton4
    int32_t Harmonie;           // HarmonieChoisie
    bool RemetLesFacteurs;      // hue factor 1, saturation and lightness offsets 0
};
std::span<const BoutonHarmonie> BoutonsHarmonie();
const BoutonHarmonie* BoutonHarmonieDe(std::string_view controle);
// The button's scheme, with the factors reset where it says, and the lists
// emptied; nothing is redrawn.
void ChoisirHarmonie(const BoutonHarmonie& b, DocumentModel& doc);

}  // namespace PanneauxRegles

// What the colours dialog does to its texts and pictures, with no control in
// sight: the colour drag text as the dialog reads it, the loop-colour lists
// (entry i of loop i, "h s v" ended by "/"; the gradient list's entries hold
// one "h s v" cell ended by ";" per gradient band) painted into the palette
// strips and rewritten by an edit of one cell, the ramp of the gradient
// previews, the band-count text, and the hue, lightness and saturation
// steppers and harmony buttons.
//
// One conversion turns a real into a whole number throughout the dialog:
// fw::ToInt32 (the integer part).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/Color.h"
#include "framework/ui/Picture.h"

namespace CouleursDialogue {

// ---- Colour drag text ---------------------------------------------------------------

// "r;g;b;source": the components in decimal, then the name of the control the
// drag starts from.
std::string TexteGlisser(fw::Color c, std::string_view source);

struct Glisse {
    fw::Color Couleur;
    std::string Source;
};
// Any text read as a colour drag: fields 1 to 3 as numbers (missing or not a
// number: 0), made whole and kept within 0..255; field 4 the source.
Glisse LireGlisser(std::string_view texte);
// Whether a drop carrying `texte` comes from the control `nom` itself (field
// 4 equal to the name, letter case aside).
bool DeLuiMeme(const Glisse& g, std::string_view nom);

// ---- Loop-colour lists -------------------------------------------------------------

// The colour of "h s v" (missing or non-numeric values: 0).
fw::Color CouleurEntree(std::string_view hsv);
// "h s v" of a colour, each in the shortest decimal text.
std::string EntreeDe(fw::Color c);

// A plain list with entry k (from 1) replaced by `entree`: every entry
// written back ended by "/", the list extended with empty entries up to k
// when it is shorter; k below 1 changes nothing.
std::string RemplacerChamp(std::string_view liste, int32_t k, std::string_view entree);

// The gradient list rebuilt as exactly `boucles` entries of `bandes` cells,
// cell `b` of loop `k` replaced by `entree` (missing cells empty, surplus
// dropped).
std::string RemplacerCelluleDegrade(std::string_view liste, int32_t boucles, int32_t bandes, int32_t k,
                                    int32_t b, std::string_view entree);

// The gradient list with cell 1 of loop k (the loop's fill colour) replaced by
// `entree`: entry k rewritten as `bandes` cells (its own cells 2 on kept,
// missing ones empty), the other entries copied, the list extended with
// empty entries up to k when it is shorter.
std::string RemplacerFondDegrade(std::string_view liste, int32_t bandes, int32_t k, std::string_view entree);

// ---- Painting the strips -------------------------------------------------------------

// The loop count as the strips use it: below 1 taken as 1, so that no cell
// width divides by zero.
int32_t Boucles(int32_t nombreBandesDifferentes);

// A plain strip: the whole picture in entry N's colour, then cell i (width
// w = integer part of W / N) in entry i's colour.
void PeindreBande(fw::Picture& p, std::string_view liste, int32_t boucles);
// The gradient grid: ground `fond`, then for each loop i (columns of width
// w) and band j = 2 to `bandes` (rows of height h = integer part of
// H / max(bandes - 1, 1)) a rectangle 2w x 2h at (w(i-1), h(j-2)) in cell j's
// colour, each later one painted over the earlier.
void PeindreDegrade(fw::Picture& p, std::string_view liste, int32_t boucles, int32_t bandes, fw::Color fond);

// ---- Gradient previews ---------------------------------------------------------------

// The colour of column x of a ramp `largeur` pixels wide: hue, saturation and
// value each moved linearly from the start colour's by x / largeur of the way
// to the end colour's, the hue as a plain number (no wrap).
fw::Color CouleurRampe(fw::Color debut, fw::Color fin, int32_t x, int32_t largeur);
// The whole ramp over the picture, one colour per column.
void PeindreRampe(fw::Picture& p, fw::Color debut, fw::Color fin);

// ---- Band count, steppers, harmonies ---------------------------------------------------

// The band count a text of the combo gives: its leading number made whole
// when above 1, otherwise 1.
int32_t BandesDuTexte(std::string_view texte);

// The loop-colouring settings that the steppers and harmony buttons change.
struct Reglages {
    int32_t HarmonieChoisie = 1;
    int32_t PourcentageTeinte = 0;
    int32_t PourcentageSaturation = 0;
    int32_t PourcentageLuminosite = 0;
};

struct Stepper {
    std::string_view Controle;            // UpDownArrows3 to UpDownArrows7
    int32_t Reglages::*Valeur;
    double Pas;                           // added or taken as a real, then made whole
    double Borne;                         // Down acts only while the value is at least this
};
std::span<const Stepper> Steppers();
const Stepper* StepperDe(std::string_view controle);
// Up (`haut`) adds the step; Down takes it while the value is at least the
// bound; the sum is made whole. True when the value changed.
bool Appuyer(const Stepper& s, Reglages& r, bool haut);

struct Harmonie {
    std::string_view Controle;  // BevelButton2 to BevelButton4
    int32_t Valeur;             // HarmonieChoisie
    bool RemetLesFacteurs;      // hue 1, saturation and lightness 0
};
// Left to right: harmonies 1, 3 and 2.
std::span<const Harmonie> Harmonies();
const Harmonie* HarmonieDe(std::string_view controle);
void Choisir(const Harmonie& h, Reglages& r);

}  // namespace CouleursDialogue

// What the document window decides from its document's state alone, with no
// control in sight: the menu enabling, the enabling of the selection
// transformations, where Edit > Paste puts the copies, the message after a
// picture export, the captions in a language, and the number formats of its
// value labels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/MenuModel.h"
#include "framework/ui/Dialogs.h"

class CanvasImageState;

namespace WDocumentRegles {

// ---- Menu enabling ---------------------------------------------------------------------

// Which of the services that menu commands hand their work to are in place.
// A command whose service is missing has its item disabled (Copy goes with
// Paste: a copy can only ever be pasted).
struct Disponibilites {
    bool SelectionnerTout = false;  // SelectionnerTousLesPoints
    bool Effacer = false;           // SelectionEffacerM
    bool Coller = false;            // SelectionCollerM
    bool ExportSVG = false;         // ExportFormatSVG
    bool ExportAI = false;          // ExportFormatIllustratorAllAI8
    bool Export3D = false;          // ExportFormat_3D
};

// The document window's own settings at a menu update, after those of its
// base classes: Save, Close, Save Preferences and About on; Undo from pointer
// 2 on; Redo while the pointer is below the counter; Select All with a point;
// Copy and Clear with a selection (Deselect All set on only then); Paste with
// a pending copy; the exports and imports on; each as far as its service is
// in place. Export 3D is named only while its export is missing (disabled);
// otherwise it keeps the menu bar's own enabling.
std::vector<app::MenuSetting> ActivationMenus(const app::DocumentMenuState& etat, const Disponibilites& services);

// The eight selection-transformation buttons are enabled while points are
// selected and their click handler is in place.
inline bool TransformationsActives(bool selectionNonVide, bool gestionnaire) { return selectionNonVide && gestionnaire; }

// ---- Edit > Paste ----------------------------------------------------------------------

struct PointGraphe {
    int32_t X = 0, Y = 0;
    friend bool operator==(const PointGraphe&, const PointGraphe&) = default;
};

// The graph coordinates under the mouse, given in window coordinates, for a
// drawing canvas at (canvasLeft, canvasTop) showing the drawing at its zoom
// and pan offset: picture column c is shown at canvas x = zoom * (c + DeltaX).
// Whole numbers, cut toward zero.
PointGraphe PositionDeCollage(int32_t sourisX, int32_t sourisY, int32_t canvasLeft, int32_t canvasTop,
                              const CanvasImageState& canvas);

// ---- Export Picture --------------------------------------------------------------------

// The message after a picture export in the language `langue` (letter case
// ignored): written: "Your picture was saved." in English, "Votre image a été
// sauvée" in French, "OK" in Spanish and Welsh, none in the other languages;
// failed: "Your picture was not saved." in every language, followed by why in
// the language; cancelled: none (nothing happened that needs saying).
std::optional<std::string> MessageExportImage(const fw::ExportResult& resultat, std::string_view langue);

// ---- Number formats of the value labels ------------------------------------------------

// An angle in radians as whole degrees of at least three digits (45 degrees:
// "045"), rounded to the nearest, halves away from zero, then "°"; beyond
// a million billion degrees either way, that bound.
std::string DegresTroisChiffres(double radians);
// A ratio as a whole percentage: 1 gives "100%", 0.5 "50%" (rounded to the
// nearest, halves away from zero).
std::string Pourcentage(double ratio);

// ---- Captions --------------------------------------------------------------------------

enum class Propriete { Texte, AideContextuelle, Titre };

// One caption that LocalisationWDocument sets: the control, what of it, the
// word of the translation table and, for word 7, which half of it (split at
// "&&": 1 the first, 2 the second; 0 the whole word).
struct Legende {
    std::string_view Controle;
    Propriete Quoi;
    int Mot;
    int Moitie = 0;
};

// The twenty-three captions from the word table, in the order they are set,
// then the Apply button's caption.
std::span<const Legende> Legendes();

// The sixteen controls that take the interface font size, in order.
std::span<const std::string_view> ControlesTaillePolice();

// The text that a caption takes from a word table (words 0 to 107); the empty
// text for a word the table lacks.
std::string TexteLegende(const Legende& l, const std::vector<std::string>& mots);

}  // namespace WDocumentRegles

// Globals: the one process-wide store of Velmoran. The interface language and
// text size, the version text, the weave pattern and the pattern-tile pictures
// shared by the document and fabric windows, the staging arrays through which a
// document window hands its parameters to the modal parameter dialogs and gets
// them back, the answers of those dialogs and of the save-changes dialog, three
// fixed slider colours and the switch of the progress display.
//
// Every part of the program reads and writes these properties by name
// (Globals::TaillePolice). Only the user-interface thread touches them.
//
// The staging arrays ("palettes") are used from index 1: element 0 is unused.
// Each one is the twin of the document window's array of the same name with
// "Window" in place of "Palette", with the same element order; the index names
// below fix that order for both sides.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Color.h"

namespace fw {
class Picture;  // a 32-bit picture; framework/ui
}

namespace Globals {

// ---- Element orders of the staging arrays (index 1..N) ---------------------

// ListeParametresCourbeDouble*: the curve parameters (angles in radians).
namespace CourbeDouble {
enum : int {
    LargeurBande = 1,
    LargeurContours,
    LargeurTraitMedian,
    AngleCroisement,
    CoeffCotesPetitAngle,
    AngleLimiteCoin,
    CoeffCotesGrandAngle,
    CoeffPointes,
    CoeffLongueurPointeCoin,
    AngleTangenteCoin,
    DeltaCroisement,
    DeltaCroisementP,
    CoeffLargeurBandeT,
    CoeffTangenteT,
    CoeffLargeurBandeL,
    CoeffTangenteL,
    AngleOndulation,
    AnglePLume,
    AngleLimiteVoronoi,
    NbDivisions,
    Count = NbDivisions
};
}

// ListeParametresCourbeString*: the interlace type.
namespace CourbeString {
enum : int { TypeEntrelacs = 1, Count = TypeEntrelacs };
}

// ListeParametresCourbeBoolean*: the curve switches.
namespace CourbeBoolean {
enum : int { AngleCroisementContraint = 1, AfficherCoins, Entortillement, Torsion, Ondulation, Count = Ondulation };
}

// ListeParametresAffichage* and ListeParametresAffichageEnabled*: the display
// switches and their availability, in the order of the display dialog's boxes.
namespace Affichage {
enum : int {
    Graphe = 1,                   // CheckBoxAfficherGraphe
    GrapheDual,                   // CheckBoxAfficherGrapheDual
    TraitMedian,                  // CheckBoxAfficherTraitMedian
    Contours,                     // CheckBoxAfficherContours
    Fond,                         // CheckBoxAfficherFond
    LaGrille,                     // CheckBoxAfficherLaGrille
    QueLeGraphe,                  // CheckBoxAfficherQueLeGraphe
    PolygonesEntrelacs,           // CheckBoxAfficherPolygonesEntrelacs
    PolygonesGraphe,              // CheckBoxAfficherPolygonesGraphe
    Image,                        // CheckBoxAfficherImage
    Languettes,                   // CheckBoxAfficherLanguettes
    PointsControleTraitMedian,    // CheckBoxAfficherPointsControleTraitMedian
    PointsControleTraitsContour,  // CheckBoxAfficherPointsControleTraitsContour
    Coffrage,                     // CheckBoxAfficherCoffrage
    NumerotationPoints,           // CheckBoxAfficherNumerotationPoints
    AffichageRapide,              // CheckBoxAffichageRapide
    AntiAliasing,                 // CheckBoxAntiAliasing
    Count = AntiAliasing
};
}

// ListeParametresGrilleBoolean*: the grid choice (one of 1..4) and whether
// the grid is shown.
namespace GrilleBoolean {
enum : int {
    GrilleCarree = 1,    // RadioButtonGrilleCarree
    GrilleTriangle1,     // RadioButtonGrilleTriangle1
    GrilleTriangle2,     // RadioButtonGrilleTriangle2
    SansGrille,          // RadioButtonSansGrille
    AfficherGrille,      // CheckBoxAfficherGrille
    Count = AfficherGrille
};
}

// ListeParametresGrilleDouble*: the grid step.
namespace GrilleDouble {
enum : int { PasDuReseau = 1, Count = PasDuReseau };
}

// ListeParametresGrilleString*: the grid type, "carree", "triangulaire1",
// "triangulaire2" or "SansGrille".
namespace GrilleString {
enum : int { TypeGrille = 1, Count = TypeGrille };
}

// ListeParametresCouleursColor*.
namespace CouleursColor {
enum : int {
    CouleurContour = 1,
    CouleurFond,
    CouleurFondCanvas,
    CouleurPolygonesEntrelacsEnd,
    CouleurPolygonesEntrelacsStart,
    CouleurPolygonesGrapheEnd,
    CouleurPolygonesGrapheStart,
    CouleurTraitMedian,
    Count = CouleurTraitMedian
};
}

// ListeParametresCouleursInteger*: the last three are the whole-number values
// of the percentages.
namespace CouleursInteger {
enum : int {
    HarmonieChoisie = 1,
    NombreBandesDegrade,
    NombreBandesDifferentes,
    PourcentageLuminosite,
    PourcentageSaturation,
    PourcentageTeinte,
    Count = PourcentageTeinte
};
}

// ListeParametresCouleursString*: the loop-colour lists.
namespace CouleursString {
enum : int {
    ListeCouleursBoucles = 1,
    ListeCouleursBouclesC,
    ListeCouleursBouclesDegradesBandes,
    ListeCouleursBouclesTM,
    Count = ListeCouleursBouclesTM
};
}

// ListeParametresCouleursBoolean*: one colour per loop.
namespace CouleursBoolean {
enum : int { UneCouleurParBoucle = 1, Count = UneCouleurParBoucle };
}

// An array used from index 1 to N; element 0 is unused.
template <class T, int N>
using Palette = std::array<T, N + 1>;

// ---- Scalar and object properties -----------------------------------------

// Version text of the application; nothing changes it.
inline const std::string VersionLogiciel = "2.1.0";
// Code of the interface language ("french", "english", ...); empty until the
// preferences are read or the first document window opens.
inline std::string LangueCompilation;
// Text size, in points, of the captions that the localisation routines set.
inline int32_t TaillePolice = 9;
// Weave pattern: rows of cells "0;" or "1;", each row ended by "/".
inline std::string ArmureTissus = "0;1;/1;0;/";
// The pattern tile, and the part of it under the selection frame.
inline std::shared_ptr<fw::Picture> Pattern;
inline std::shared_ptr<fw::Picture> PatternReduit;
// Title of the document window being closed; the save-changes question quotes it.
inline std::string NomDocumentActif;
// Answer of the save-changes dialog ("Ne pas enregistrer", "Annuler",
// "Enregister", or the preset "annuler" when it closed without a button).
inline std::string SauverOuiNon;
// True when the parameter dialog that closed last was closed with OK.
inline bool AppliquerParametresPalette = false;
// Switch of the progress display; off for the whole run.
inline bool AfficherBarreDeProgression = false;
// Middle-cursor and label colours of the shape-generator sliders.
inline const fw::Color Orange{243, 152, 0};  // fractal-polygon slider
inline const fw::Color Vert{152, 243, 0};    // polygon-sides slider
inline const fw::Color Cyan{0, 170, 255};    // step slider

// ---- Parameter staging arrays ----------------------------------------------

inline Palette<double, CourbeDouble::Count> ListeParametresCourbeDoublePalette{};
inline Palette<std::string, CourbeString::Count> ListeParametresCourbeStringPalette{};
inline Palette<bool, CourbeBoolean::Count> ListeParametresCourbeBooleanPalette{};
inline Palette<bool, Affichage::Count> ListeParametresAffichagePalette{};
inline Palette<bool, Affichage::Count> ListeParametresAffichageEnabledPalette{};
inline Palette<bool, GrilleBoolean::Count> ListeParametresGrilleBooleanPalette{};
inline Palette<double, GrilleDouble::Count> ListeParametresGrilleDoublePalette{};
inline Palette<std::string, GrilleString::Count> ListeParametresGrilleStringPalette{};
inline Palette<fw::Color, CouleursColor::Count> ListeParametresCouleursColorPalette{};
inline Palette<int32_t, CouleursInteger::Count> ListeParametresCouleursIntegerPalette{};
inline Palette<std::string, CouleursString::Count> ListeParametresCouleursStringPalette{};
inline Palette<bool, CouleursBoolean::Count> ListeParametresCouleursBooleanPalette{};

}  // namespace Globals

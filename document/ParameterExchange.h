// The exchange of a document's parameters with the companion dialogs.
//
// The curve, display, grid and colours dialogs never touch a document: they
// read and write the process-wide twins of the document's parameter arrays
// (the Globals arrays ending in "Palette"). Each routine here moves one
// dialog's values between the two sides: "aller" copies the document's values
// into the twins, "retour" copies the twins back into the document, applies
// the consequences and redraws the same graph with the new parameters. The
// direction is compared ignoring letter case; any other text does nothing.
// Values travel in the document's units (radians, pixels, colours, list texts).
#pragma once

#include <functional>
#include <string_view>

class DocumentModel;

namespace ParameterExchange {

// Curve parameters: the twenty reals (NbDivisions as element 20), the interlace
// type and the five curve switches. The aller first makes the median method
// the outline method `TypeEntrelacs`; the retour empties the trait table and
// sets both methods to the dialog's type.
void ChargementParametresCourbes(DocumentModel& doc, std::string_view direction);
// Display switches 1 to 17 and their availability flags.
void ChargementParametresAffichage(DocumentModel& doc, std::string_view direction);
// Grid switches, step and type. The retour scales the graph and the three
// stroke widths by new step / old step (the document's HomothetieGraphe hook)
// when the old step is at least 1; a new step outside 1..1000 is refused and
// the step and the graph stay as they were.
void ChargementParametresGrille(DocumentModel& doc, std::string_view direction);
// Colours, the colour integers (the three percentages travel as whole
// numbers) and the four loop-colour lists; the colour-per-loop switch goes out
// only. With one colour per loop on, the aller first runs the loop-colour
// computation (the document's ColorisationDesBoucles hook). A percentage whose
// whole number comes back unchanged keeps its exact value.
void ChargementParametresCouleurs(DocumentModel& doc, std::string_view direction);

using Chargement = void (*)(DocumentModel&, std::string_view);

// The dialog cycle of a parameter button: the OK flag
// `Globals::AppliquerParametresPalette` cleared, the routine's "aller", the
// dialog shown (`showModal` returns when it has closed), and the "retour" only
// when the dialog was closed with OK. A dialog closed in any other way changes
// nothing.
void CycleDialogue(DocumentModel& doc, Chargement routine, const std::function<void()>& showModal);

}  // namespace ParameterExchange

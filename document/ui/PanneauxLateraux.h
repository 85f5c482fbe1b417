// The side panels of the document window at work: the handlers of the colour
// panel (swatches, palette strips, colour buttons, the colour-per-loop
// button, the band-count, hue, saturation and lightness controls, the arrows
// and harmony buttons that the window never shows) and of the curve panel
// (the fifteen steppers, the picture buttons, the Apply button, the web
// button). What they do to the document alone is in PanneauxRegles.h.
//
// The handlers are the entry points of their controls
// (document/ui/EntreesPanneaux.h): Installer sets them among the entry points
// that every new window takes. Brancher gives one window what entry points
// do not carry: the swatches' drops and the document readers' colour refresh.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/Color.h"

class WDocument;
struct EntreesPanneaux;

namespace PanneauxLateraux {

// Sets the side panels' entry points.
void Installer(EntreesPanneaux& entrees);

// What one window needs besides: the five swatches take dropped colour
// texts (the four strips take them and change nothing), and its document's
// readers run the colour panel's refresh.
void Brancher(WDocument& w);

// The colour picker the panels open: the colour to start from and the
// prompt; true, with the colour, when the user chose one. The framework's
// picker unless a test puts its own.
std::function<bool(fw::Color& couleur, const std::string& invite)>& SelecteurCouleur();

// Opens a web address in the desktop's browser; tests put their own.
std::function<bool(const std::string& adresse)>& OuvrirAdresse();

// The address of the web button.
inline constexpr std::string_view kAdresseWeb = "https://velmoran.example.org";

}  // namespace PanneauxLateraux

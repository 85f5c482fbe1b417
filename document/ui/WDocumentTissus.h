// The document window's tiling button: it shows the tiling window
// (fabric/ui/WindowTissus.h) modally and springs back when the window closes.
#pragma once

class WDocument;
class ClassBouton;
struct EntreesPanneaux;

// Sets the entry point of the tiling button.
void EntreesTissus(EntreesPanneaux& entrees);

// The tiling window shown modally; then the button, when it shows pressed,
// released. Nothing of the document changes.
void CanvasTiling_MouseDown_Individuel(WDocument& w, ClassBouton& bouton);

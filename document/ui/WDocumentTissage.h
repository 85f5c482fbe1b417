// The document window's weaving button `CanvasTissage`: it shows the weave
// editor (fabric/ui/WindowWeavingLoom.h) and, when the editor was closed with
// Apply, replaces the document's graph by the braid of the new pattern
// (fabric/Tresse.h). Closed with its close box, the editor changes nothing.
#pragma once

class WDocument;
class ClassBouton;
struct EntreesPanneaux;

// Sets the entry point of the weaving button.
void EntreesTissage(EntreesPanneaux& entrees);

// The press on the weaving button (the button already drawn pressed): the
// editor shown modally, the braid built after Apply, the tool palette drawn
// with the tool the braid left active, the button released.
void CanvasTissage_MouseDown_Individuel(WDocument& w, ClassBouton& bouton);

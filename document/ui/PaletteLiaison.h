// The point and link tool palette `CanvasLiaison` as data: for each of its
// sixteen elements the tool it stands for, its picture, the link code that a
// link drawn with it gets, the key by which ActivationBouton presses it, and
// where the window places it.
//
// The palette has no tool variable: the active tool is whichever element is
// pressed (the document's `CanvasLiaison[index]`). A click on an element
// releases the fifteen others and leaves it pressed, even when it already was
// (graph/EditingTools.h, CanvasLiaison_MouseDown_Individuel).
//
// Six link tools (codes "R" to "W") are made hidden, below the window; nothing
// shows them, so no tool of the window draws links of those kinds, but they
// are found by index like the others.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace PaletteLiaison {

enum class Outil : uint8_t {
    CreerPoint,    // create point
    EffacerPoint,  // erase point
    DeplacerPoint, // move point
    Selection,     // selection frame
    EffacerLien,   // erase link
    Lien,          // link of one kind
    Main,          // hand: pans the canvas
};

struct Element {
    int Index;
    Outil Type;
    std::string_view Lien;   // the link kind (`LienPositif`, ...); empty for other tools
    std::string_view Image;  // the face, an interface picture
    char Code;               // the link code written by a link drawn with it; 0: none
    std::string_view Cle;    // the key of ActivationBouton; empty: none
    bool Visible;
    std::string_view Region;  // the framing rectangle; empty: parked below the window
};

// The sixteen elements, by index (element i at position i).
std::span<const Element> Elements();
// The element of that index; null outside 0-15.
const Element* ParIndex(int index);

}  // namespace PaletteLiaison

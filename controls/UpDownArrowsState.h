// The vertical up/down arrows' state and geometry, without a display: which
// half a press lit (`Etat`), the look to show for it, and the rows of the two
// arrows in the three prepared pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Color.h"

// The prepared look shown for a state.
enum class ArrowsLook { Off, UpOn, DownOn, None };

struct ArrowRow {
    int32_t x1, y, x2;  // a horizontal line from (x1, y) to (x2, y)
};

class UpDownArrowsState {
public:
    std::string CurseurActif;
    fw::Color CouleurFond{255, 255, 255};
    int32_t LargeurCurseur = 11;
    bool DessinerCadre = true;
    bool DessinerFond = true;
    fw::Color CouleurCadre{255, 255, 255};
    // Rows between the top edge and the tip of the upper arrow.
    int32_t EspaceSansFleches = 6;
    fw::Color CouleurOn{255, 255, 255};
    fw::Color CouleurOff{170, 170, 170};
    // 0 no half pressed, 1 the upper half, 2 the lower half.
    int32_t Etat = 0;

    // After the window's opening handler, for a control of the given height.
    void Open(int32_t height);

    // A press at row y: the lower half strictly below the middle, else the upper.
    void MouseDown(int32_t y, int32_t height);
    void MouseUp() { Etat = 0; }
    ArrowsLook Look() const;

    // The column of the arrows' common axis.
    static int32_t Axis(int32_t width) { return width / 2; }
    // The six rows of each arrow: the upper one with its tip at (J, E), the
    // lower one with its tip at (J, 3E + 13).
    std::vector<ArrowRow> UpperArrow(int32_t width) const;
    std::vector<ArrowRow> LowerArrow(int32_t width) const;
    // Colours of the upper and the lower arrow in a look.
    fw::Color UpperColour(ArrowsLook look) const { return look == ArrowsLook::UpOn ? CouleurOn : CouleurOff; }
    fw::Color LowerColour(ArrowsLook look) const { return look == ArrowsLook::DownOn ? CouleurOn : CouleurOff; }
};

/*
 * Works out the arrows' geometry and lit half as plain data. The spacing that Open derives from
 * the height places both arrows, so a changed height needs Open again.
 */
#include "controls/UpDownArrowsState.h"

#include "framework/core/Text.h"

void UpDownArrowsState::Open(int32_t height) {
    LargeurCurseur = 11;
    // The two arrows take six rows apiece, hence the 12. A height of 36 gives 6: rows 6 to 11
    // above, 26 to 31 below.
    EspaceSansFleches = fw::ToInt32((height - 12) / 4.0);
}

void UpDownArrowsState::MouseDown(int32_t y, int32_t height) { Etat = (y > height / 2.0) ? 2 : 1; }

ArrowsLook UpDownArrowsState::Look() const {
    switch (Etat) {
        case 0: return ArrowsLook::Off;
        case 1: return ArrowsLook::UpOn;
        case 2: return ArrowsLook::DownOn;
        default: return ArrowsLook::None;
    }
}

std::vector<ArrowRow> UpDownArrowsState::UpperArrow(int32_t width) const {
    const int32_t j = Axis(width), e = EspaceSansFleches;
    std::vector<ArrowRow> rows;
    for (int32_t k = 0; k <= 5; ++k) rows.push_back({j - k, e + k, j + k});
    return rows;
}

std::vector<ArrowRow> UpDownArrowsState::LowerArrow(int32_t width) const {
    const int32_t j = Axis(width), tip = 3 * EspaceSansFleches + 13;
    std::vector<ArrowRow> rows;
    for (int32_t k = 0; k <= 5; ++k) rows.push_back({j - k, tip - k, j + k});
    return rows;
}

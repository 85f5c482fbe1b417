/*
 * Keeps the corners of a graph as typed rows and derives their cell texts on demand. Rows are
 * appended first and linked to their neighbours afterwards, since a link can only name a row that
 * already exists. corners_ and texts_ run in parallel, with an empty row 0 so that 0 can mean no
 * neighbour.
 */
#include "document/CornerTable.h"

#include "framework/core/Text.h"

namespace {
const std::string kEmpty;
}

void CornerTable::Reset(int corners) {
    built_ = true;
    neighbourRules_ = -1;
    corners_.assign(1, Corner{});
    texts_.clear();
    texts_.resize(1);
    if (corners > 0) {
        corners_.reserve(static_cast<size_t>(corners) + 1);
        texts_.reserve(static_cast<size_t>(corners) + 1);
    }
}

int CornerTable::AppendCorner(const Corner& c) {
    if (!built_) Reset();
    neighbourRules_ = -1;
    Corner stored = c;
    stored.acrossArriving = stored.acrossLeaving = 0;
    stored.acrossArrivingNE = stored.acrossLeavingNE = false;
    corners_.push_back(stored);
    texts_.emplace_back();
    return Count();
}

void CornerTable::SetNeighbour(int row, bool arrivingSide, int neighbourRow, bool useColumn1) {
    if (row < 1 || row > Count() || neighbourRow < 0 || neighbourRow > Count()) return;
    neighbourRules_ = -1;
    Corner& c = corners_[row];
    (arrivingSide ? c.acrossArriving : c.acrossLeaving) = neighbourRow;
    (arrivingSide ? c.acrossArrivingNE : c.acrossLeavingNE) = neighbourRow != 0 && useColumn1;
    // A row without texts needs no update, as TextsOf will build them from the new link. Other
    // rows stay valid: cells 5 and 6 quote only columns 1, 3 and 4, which links do not change.
    if (texts_[row]) (*texts_[row])[arrivingSide ? 5 : 6] = Text(row, arrivingSide ? 5 : 6);
}

std::string CornerTable::Text(int row, int column) const {
    const Corner& c = corners_[row];
    switch (column) {
        case 1: return fw::Str(c.arriving) + "*" + fw::Str(c.corner) + "*NE*" + c.code;
        case 2: return std::string(1, c.code);
        case 3: return fw::Str(c.corner) + "*" + fw::Str(c.leaving) + "*NO*" + c.leavingCode;
        case 4: return fw::Str(c.angle);
        case 5:
        case 6: {
            int across = column == 5 ? c.acrossArriving : c.acrossLeaving;
            if (across == 0) return {};
            bool ne = column == 5 ? c.acrossArrivingNE : c.acrossLeavingNE;
            // Recursion stops after one step, because columns 1, 3 and 4 quote no other row. With
            // arriving 2, corner 5 and code 1, column 1 gives 2*5*NE*1.
            return Text(across, 4) + "*" + Text(across, ne ? 1 : 3);
        }
        default: return {};
    }
}

// Each row's array has its own allocation, so a reference from Cell survives AppendCorner but not
// Reset.
CornerTable::Texts& CornerTable::TextsOf(int row) const {
    std::unique_ptr<Texts>& t = texts_[row];
    if (!t) {
        t = std::make_unique<Texts>();
        for (int column = 1; column <= 6; ++column) (*t)[column] = Text(row, column);
    }
    return *t;
}

const std::string& CornerTable::Cell(int row, int column) const {
    if (row < 1 || row > Count() || column < 1 || column > Ubound2()) return kEmpty;
    return TextsOf(row)[column];
}

void CornerTable::SetCell(int row, int column, std::string_view text) {
    if (column < 7 || column > Ubound2() || row < 1 || row > Count()) return;
    TextsOf(row)[column].assign(text);
}

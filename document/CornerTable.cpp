#include "document/CornerTable.h"

#include "framework/core/Text.h"

namespace {
const std::string kEmpty;
}

void CornerTable::Reset() {
    cells_.Redim(0, 9);
    corners_.assign(1, Corner{});
}

int CornerTable::AppendCorner(const Corner& c) {
    if (cells_.Ubound2() < 9) Reset();
    int row = cells_.AppendRow();
    Corner stored = c;
    stored.acrossArriving = stored.acrossLeaving = 0;
    corners_.push_back(stored);
    std::string i = fw::Str(c.corner);
    cells_(row, 1) = fw::Str(c.arriving) + "*" + i + "*NE*" + c.code;
    cells_(row, 2) = std::string(1, c.code);
    cells_(row, 3) = i + "*" + fw::Str(c.leaving) + "*NO*" + c.leavingCode;
    cells_(row, 4) = fw::Str(c.angle);
    return row;
}

void CornerTable::SetNeighbour(int row, bool arrivingSide, int neighbourRow, bool useColumn1) {
    if (row < 1 || row > Count() || neighbourRow < 0 || neighbourRow > Count()) return;
    int column = arrivingSide ? 5 : 6;
    (arrivingSide ? corners_[row].acrossArriving : corners_[row].acrossLeaving) = neighbourRow;
    if (neighbourRow == 0) {
        cells_(row, column).clear();
        return;
    }
    cells_(row, column) = cells_(neighbourRow, 4) + "*" + cells_(neighbourRow, useColumn1 ? 1 : 3);
}

const std::string& CornerTable::Cell(int row, int column) const {
    if (row < 0 || row > cells_.Ubound1() || column < 0 || column > cells_.Ubound2()) return kEmpty;
    return cells_(row, column);
}

void CornerTable::SetCell(int row, int column, std::string_view text) {
    if (column < 7 || row < 0 || row > cells_.Ubound1() || column > cells_.Ubound2()) return;
    cells_(row, column).assign(text);
}

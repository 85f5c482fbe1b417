// The corner table `ArrayStringPointsDessin`: one row per link arriving at a
// point of the graph.
//
// Text cells, rows 0 to Ubound1(), columns 0 to 9 once built (row 0 and column
// 0 stay empty; the table is created with bounds (0, 0)):
//   1 `j*i*NE*c`   arriving point j, corner point i, the arriving link's code
//   2 `c`          the arriving code alone
//   3 `i*k*NO*c2`  corner point i, leaving point k (k = j at a dead end), the
//                  leaving link's code read in point k's link string
//   4 the clockwise turn from the arriving to the leaving link, in degrees
//     (fw::Str of the double), exactly 360 at a dead end
//   5 the corner across the arriving link: its column 4, "*", its column 1 or 3
//   6 the corner across the leaving link, in the same form
//   7, 8 points of the dual frame `x*y`; 9 `x*y*a1-a2-a3-`
// Rows run by corner point ascending, then by arriving point ascending.
//
// Beside the texts every row has its typed twin (Corner), written together with
// columns 1 to 6, so that readers can follow corners without splitting cells:
// the three point numbers, the two codes, the angle and the row numbers of the
// two crossing neighbours of columns 5 and 6 (0 while none is recorded).
// Columns 1 to 6 are written by the graph stage only (AppendCorner and
// SetNeighbour); SetCell writes the dual-frame columns 7 to 9.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/Tables.h"

struct Corner {
    int arriving = 0;  // j, field 1 of column 1
    int corner = 0;    // i, field 2 of column 1
    int leaving = 0;   // k, field 2 of column 3
    char code = '0';         // column 2
    char leavingCode = '0';  // field 4 of column 3
    double angle = 0;        // column 4
    int acrossArriving = 0;  // row named by column 5, 0 for none
    int acrossLeaving = 0;   // row named by column 6, 0 for none
};

class CornerTable {
public:
    CornerTable() : cells_(0, 0), corners_(1) {}

    // Bounds (0, 9): only the empty row 0.
    void Reset();
    // Appends one corner row and writes its columns 1 to 4 from `c` (whose
    // neighbour rows are ignored); returns the new row's number.
    int AppendCorner(const Corner& c);
    // Column 5 (arrivingSide) or 6 of `row`: the text of `neighbourRow`'s
    // column 4, "*", then its column 1 (useColumn1) or column 3. A neighbour
    // row of 0 empties the cell.
    void SetNeighbour(int row, bool arrivingSide, int neighbourRow, bool useColumn1);

    int Ubound1() const { return cells_.Ubound1(); }
    int Ubound2() const { return cells_.Ubound2(); }
    // Number of corners (rows 1 to Count()).
    int Count() const { return cells_.Ubound1(); }

    // Text of a cell; the empty text outside the table.
    const std::string& Cell(int row, int column) const;
    // Writes a cell of the dual-frame columns 7 to 9; other columns and cells
    // outside the table are left as they are.
    void SetCell(int row, int column, std::string_view text);

    // The typed twin of row `row` (1 to Count()); row 0 is an empty corner.
    const Corner& Row(int row) const { return corners_.at(row); }

private:
    StringArray2D cells_;
    std::vector<Corner> corners_;
};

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
// Every row is held as its typed form (Corner), from which columns 1 to 6 are
// the exact texts above: readers can follow corners without splitting cells
// (the three point numbers, the two codes, the angle and the row numbers of the
// two crossing neighbours), and a row's texts are only made when a cell of it
// is read. Columns 1 to 6 are written by the graph stage only (AppendCorner
// and SetNeighbour); SetCell writes the dual-frame columns 7 to 9.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Corner {
    int arriving = 0;  // j, field 1 of column 1
    int corner = 0;    // i, field 2 of column 1
    int leaving = 0;   // k, field 2 of column 3
    char code = '0';         // column 2
    char leavingCode = '0';  // field 4 of column 3
    double angle = 0;        // column 4
    int acrossArriving = 0;  // row named by column 5, 0 for none
    int acrossLeaving = 0;   // row named by column 6, 0 for none
    bool acrossArrivingNE = false;  // column 5 names it by its column 1 (else column 3)
    bool acrossLeavingNE = false;   // column 6 names it by its column 1 (else column 3)
};

class CornerTable {
public:
    CornerTable() : corners_(1) {}

    // Bounds (0, 9): only the empty row 0; room for `corners` rows after it.
    void Reset(int corners = 0);
    // Appends one corner row and writes its columns 1 to 4 from `c` (whose
    // neighbour rows are ignored); returns the new row's number.
    int AppendCorner(const Corner& c);
    // Column 5 (arrivingSide) or 6 of `row`: the text of `neighbourRow`'s
    // column 4, "*", then its column 1 (useColumn1) or column 3. A neighbour
    // row of 0 empties the cell.
    void SetNeighbour(int row, bool arrivingSide, int neighbourRow, bool useColumn1);
    // The rules (a caller's own number, 0 or more) by which columns 5 and 6
    // of every row were last written, so that they are written again only
    // when the rows or the rules change: Reset, AppendCorner and
    // SetNeighbour forget them.
    void SetNeighbourRules(int rules) { neighbourRules_ = rules; }
    bool NeighboursFollow(int rules) const { return neighbourRules_ == rules; }

    int Ubound1() const { return Count(); }
    int Ubound2() const { return built_ ? 9 : 0; }
    // Number of corners (rows 1 to Count()).
    int Count() const { return static_cast<int>(corners_.size()) - 1; }

    // Text of a cell; the empty text outside the table.
    const std::string& Cell(int row, int column) const;
    // Writes a cell of the dual-frame columns 7 to 9; other columns and cells
    // outside the table are left as they are.
    void SetCell(int row, int column, std::string_view text);

    // The typed twin of row `row` (1 to Count()); row 0 is an empty corner.
    const Corner& Row(int row) const { return corners_.at(row); }

private:
    using Texts = std::array<std::string, 10>;
    std::string Text(int row, int column) const;  // columns 1 to 6 from the typed row
    Texts& TextsOf(int row) const;

    bool built_ = false;  // created (0, 0); every build has ten columns
    int neighbourRules_ = -1;  // none
    std::vector<Corner> corners_;                   // row 0 unused
    mutable std::vector<std::unique_ptr<Texts>> texts_;  // made on first read or write
};

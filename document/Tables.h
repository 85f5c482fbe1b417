// Two-dimensional tables of the document: the trait table, the export tables,
// the dual-graph work table. Both indices count from 0 up to an inclusive upper
// bound, as the document's tables are declared: bounds (0, 46) mean one row,
// row 0, with the 47 columns 0 to 46. Row 0 and column 0 hold no data in the
// tables that number their rows and columns from 1.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

template <class T>
class Array2D {
public:
    Array2D() { Redim(0, 0); }
    Array2D(int ubound1, int ubound2) { Redim(ubound1, ubound2); }

    // New bounds; every cell takes its zero value.
    void Redim(int ubound1, int ubound2) {
        rows_ = ubound1 < 0 ? 0 : ubound1 + 1;
        cols_ = ubound2 < 0 ? 0 : ubound2 + 1;
        cells_.assign(static_cast<size_t>(rows_) * cols_, T{});
    }
    // New first bound, keeping the rows that stay (new rows are zero).
    void RedimRows(int ubound1) {
        rows_ = ubound1 < 0 ? 0 : ubound1 + 1;
        cells_.resize(static_cast<size_t>(rows_) * cols_, T{});
    }
    // Room for `rows` rows, so that appending up to them moves no cell.
    void ReserveRows(int rows) { cells_.reserve(static_cast<size_t>(rows) * cols_); }
    // One more row at the end (the first bound grows by one); returns its index.
    int AppendRow() {
        RedimRows(rows_);
        return rows_ - 1;
    }

    int Ubound1() const { return rows_ - 1; }
    int Ubound2() const { return cols_ - 1; }

    // Cell (row, column); outside the bounds is an error of the caller.
    T& operator()(int r, int c) { return cells_[Index(r, c)]; }
    const T& operator()(int r, int c) const { return cells_[Index(r, c)]; }

private:
    size_t Index(int r, int c) const {
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_) throw std::out_of_range("table cell out of bounds");
        return static_cast<size_t>(r) * cols_ + c;
    }
    std::vector<T> cells_;
    int rows_ = 0, cols_ = 0;
};

using StringArray2D = Array2D<std::string>;
using DoubleArray2D = Array2D<double>;

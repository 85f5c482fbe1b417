// The graph table `ListBoxPointsGraphe`: one row per point of the graph.
//
// Row r (from 0) holds point r + 1. Its four cells are texts:
//   0 "X"      x of the point, decimal text (whole numbers from the grids, reals
//              from free placement and from scaling)
//   1 "Y"      y of the point, the same
//   2 "liens"  the link string: character q (from 1) is the link code between
//              this point and point q, "0" for none
//   3 ""       the selection mark "PointSelectionne", or empty
// The texts are kept exactly as written: they are the document file's form.
//
// The list-box operations (ListCount, Cell, SetCell, AddRow, RemoveRow,
// DeleteAllRows) are the only text interface. Beside the texts the table keeps
// what lets the engine run in time linear in the number of links:
//   - the coordinates read back with fw::Val, parsed when a cell is written;
//   - for every row, the ascending positions q of its link string whose code is
//     not "0" (Links) with their codes, kept up to date by every write of that
//     string, so that nobody has to scan link strings of N characters to find
//     the links, and reading a link's code touches only the row's short list;
//   - a bucket index of the coordinates for the position searches of point
//     placement (LastRowWithin, HasPointAt), built on first use and kept up to
//     date by coordinate writes and added rows.
// Bulk edits that every point addition or removal makes (AppendLinkZeros,
// RemoveLinkPosition) cost one pass, not one string rewrite per row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GraphTable {
public:
    static constexpr int kColumnCount = 4;
    static constexpr const char* kColumnWidths = "50,50,100,100";
    static constexpr const char* kHeadings[kColumnCount] = {"X", "Y", "liens", ""};
    static constexpr const char* kSelectionMark = "PointSelectionne";
    // The most points a graph holds, whatever makes them (an edit, a paste, a
    // generator, the braid, a document read): the link strings of n points take
    // n x n characters in memory and in every file.
    static constexpr int kMaxPoints = 10000;

    // ---- List-box operations (rows from 0) ----------------------------------
    int ListCount() const { return static_cast<int>(rows_.size()); }
    // The text of a cell; the empty text outside the table.
    const std::string& Cell(int row, int column) const;
    // Writes a cell; nothing happens outside the table.
    void SetCell(int row, int column, std::string_view text);
    // Appends a row whose first cell is given, the other cells empty.
    void AddRow(std::string_view firstCell);
    // Removes a row; the rows after it move up by one.
    void RemoveRow(int row);
    void DeleteAllRows();

    // ---- Typed reads --------------------------------------------------------
    // Numeric values of cells 0 and 1 (0 outside the table).
    double X(int row) const;
    double Y(int row) const;
    // Character q of point p's link string (points from 1); '0' when either
    // number is outside the table or q is past the end of the string.
    char LinkCode(int p, int q) const;
    // Ascending positions q (from 1) of point p's link string whose character is
    // not '0' (its own position included when it is not '0'). Empty outside.
    const std::vector<int>& Links(int p) const;
    // The characters at those positions, in the same order.
    const std::vector<char>& LinkCodes(int p) const;
    // True when cell 3 holds the selection mark, ignoring letter case.
    bool IsSelected(int row) const;

    // ---- Link-string edits --------------------------------------------------
    // Character q of point p's link string becomes c; nothing happens when q is
    // past the end of the string or either number is outside the table.
    void SetLinkCode(int p, int q, char c);
    // Appends `count` characters '0' to the link string of `row`.
    void AppendLinkZeros(int row, int count);
    // Removes character q from the link string of every row except `exceptRow`
    // (strings shorter than q are left as they are).
    void RemoveLinkPosition(int q, int exceptRow);

    // ---- Edits that can be taken back ------------------------------------------
    // From BeginEdit on, the table remembers the rows it had: their number, the
    // length of their link strings, and each of their cells as it was before
    // its first change. RollBackEdit gives the table back as it was then (the
    // rows added since go, the link strings lose the positions added since, the
    // changed cells take their texts again) and is true; it changes nothing and
    // is false when the edit removed a row or a link position, which cannot be
    // taken back. EndEdit forgets. One edit at a time: BeginEdit during an edit
    // does nothing.
    void BeginEdit();
    bool InEdit() const { return edit_.active; }
    bool RollBackEdit();
    void EndEdit();

    // ---- Position searches --------------------------------------------------
    // The highest row whose point lies strictly within `reach` of (x, y) on
    // both axes (|x - X| < reach and |y - Y| < reach); -1 when none.
    int LastRowWithin(double x, double y, double reach) const;
    // True when some row's X and Y equal (x, y) exactly.
    bool HasPointAt(double x, double y) const;

private:
    struct Row {
        std::string cells[kColumnCount];
        double x = 0, y = 0;
        std::vector<int> links;   // positions of the codes that are not '0'
        std::vector<char> codes;  // those codes, in the same order
    };
    static constexpr double kBucket = 10;
    static uint64_t BucketKey(double x, double y);
    static uint64_t BucketKey(int64_t bx, int64_t by);
    static int64_t BucketOf(double v);
    void RescanLinks(Row& row);
    void IndexInsert(int row) const;
    void IndexErase(int row) const;
    void EnsureIndex() const;

    // What an edit remembers of the rows that were there when it began.
    struct Edit {
        bool active = false;
        bool irreversible = false;
        int rows = 0;
        std::vector<size_t> linkLengths;
        std::unordered_map<int64_t, std::string> oldCells;  // key: row * kColumnCount + column
    };
    void RememberCell(int row, int column);

    std::vector<Row> rows_;
    Edit edit_;
    mutable bool indexValid_ = false;
    mutable std::unordered_map<uint64_t, std::vector<int>> buckets_;
    mutable std::vector<uint64_t> keyOfRow_;
};

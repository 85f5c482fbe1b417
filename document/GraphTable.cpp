/*
 * Keeps a graph's points as rows of text, with parsed coordinates and sorted link lists beside
 * them so that reads need no parsing. Each write updates the text and its derived form together.
 * Coordinate writes also move the row in a bucket index, which EnsureIndex rebuilds on the next
 * search after a removal or rollback has invalidated it. Between BeginEdit and EndEdit, cell
 * writes save the old text first, and RollBackEdit restores from those. Rows count from 0, points
 * and link positions from 1.
 */
#include "document/GraphTable.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Text.h"

namespace {
// Returned by reference for reads outside the table, so they must outlive every caller's
// reference.
const std::string kEmpty;
const std::vector<int> kNoLinks;
const std::vector<char> kNoCodes;
}  // namespace

// ---- List-box operations ----------------------------------------------------

const std::string& GraphTable::Cell(int row, int column) const {
    if (row < 0 || row >= ListCount() || column < 0 || column >= kColumnCount) return kEmpty;
    return rows_[row].cells[column];
}

void GraphTable::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= ListCount() || column < 0 || column >= kColumnCount) return;
    // Must come before the assignment, while the cell still holds its old text.
    RememberCell(row, column);
    Row& r = rows_[row];
    r.cells[column].assign(text);
    if (column == 0 || column == 1) {
        // The row leaves its old bucket before IndexInsert overwrites the key that tells where it
        // was.
        if (indexValid_) IndexErase(row);
        (column == 0 ? r.x : r.y) = fw::Val(text);
        if (indexValid_) IndexInsert(row);
    } else if (column == 2) {
        RescanLinks(r);
    }
}

void GraphTable::AddRow(std::string_view firstCell) {
    rows_.emplace_back();
    Row& r = rows_.back();
    r.cells[0].assign(firstCell);
    r.x = fw::Val(firstCell);
    if (indexValid_) {
        // The key slot must exist before IndexInsert writes to it. The row is filed under y = 0
        // until SetCell writes column 1 and moves it.
        keyOfRow_.push_back(0);
        IndexInsert(ListCount() - 1);
    }
}

void GraphTable::RemoveRow(int row) {
    if (row < 0 || row >= ListCount()) return;
    // Set after the range check, so a refused removal leaves the edit reversible.
    if (edit_.active) edit_.irreversible = true;
    rows_.erase(rows_.begin() + row);
    indexValid_ = false;  // every later row changes its number
}

void GraphTable::DeleteAllRows() {
    if (edit_.active) edit_.irreversible = true;
    rows_.clear();
    indexValid_ = false;
}

// ---- Typed reads ------------------------------------------------------------

double GraphTable::X(int row) const { return row >= 0 && row < ListCount() ? rows_[row].x : 0.0; }
double GraphTable::Y(int row) const { return row >= 0 && row < ListCount() ? rows_[row].y : 0.0; }

char GraphTable::LinkCode(int p, int q) const {
    if (p < 1 || p > ListCount() || q < 1) return '0';
    const Row& r = rows_[p - 1];
    // The links ascend, so a binary search finds q, and its offset also locates the code. For the
    // string "0102" the links are 2 and 4 with codes '1' and '2', so q = 4 gives offset 1 and '2'.
    auto it = std::lower_bound(r.links.begin(), r.links.end(), q);
    return it != r.links.end() && *it == q ? r.codes[it - r.links.begin()] : '0';
}

const std::vector<int>& GraphTable::Links(int p) const {
    if (p < 1 || p > ListCount()) return kNoLinks;
    return rows_[p - 1].links;
}

const std::vector<char>& GraphTable::LinkCodes(int p) const {
    if (p < 1 || p > ListCount()) return kNoCodes;
    return rows_[p - 1].codes;
}

bool GraphTable::IsSelected(int row) const { return fw::SameText(Cell(row, 3), kSelectionMark); }

// ---- Link-string edits ------------------------------------------------------

void GraphTable::RescanLinks(Row& row) {
    row.links.clear();
    row.codes.clear();
    const std::string& s = row.cells[2];
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '0') continue;
        row.links.push_back(static_cast<int>(i) + 1);
        row.codes.push_back(s[i]);
    }
}

void GraphTable::SetLinkCode(int p, int q, char c) {
    if (p < 1 || p > ListCount() || q < 1) return;
    Row& r = rows_[p - 1];
    std::string& s = r.cells[2];
    // The string is not lengthened here; AppendLinkZeros has to add the position first.
    if (q > static_cast<int>(s.size())) return;
    RememberCell(p - 1, 2);
    s[q - 1] = c;
    auto it = std::lower_bound(r.links.begin(), r.links.end(), q);
    const bool present = it != r.links.end() && *it == q;
    // Taken before the links change, because inserting or erasing there invalidates the iterator
    // it is computed from.
    auto code = r.codes.begin() + (it - r.links.begin());
    if (c == '0') {
        if (present) {
            r.links.erase(it);
            r.codes.erase(code);
        }
    } else if (present) {
        *code = c;
    } else {
        r.links.insert(it, q);
        r.codes.insert(code, c);
    }
}

void GraphTable::AppendLinkZeros(int row, int count) {
    if (row < 0 || row >= ListCount() || count <= 0) return;
    // Zeros are not links, so both lists stay valid. Nothing is remembered either: a rollback cuts
    // the string to its recorded length.
    rows_[row].cells[2].append(static_cast<size_t>(count), '0');
}

void GraphTable::RemoveLinkPosition(int q, int exceptRow) {
    if (q < 1) return;
    if (edit_.active) edit_.irreversible = true;
    for (int row = 0; row < ListCount(); ++row) {
        if (row == exceptRow) continue;
        Row& r = rows_[row];
        std::string& s = r.cells[2];
        if (q > static_cast<int>(s.size())) continue;
        // Removing position 2 from "01021" leaves "0021": link 2 goes, and links 4 and 5 become 3
        // and 4 with their codes unchanged.
        s.erase(static_cast<size_t>(q) - 1, 1);
        auto it = std::lower_bound(r.links.begin(), r.links.end(), q);
        if (it != r.links.end() && *it == q) {
            r.codes.erase(r.codes.begin() + (it - r.links.begin()));
            it = r.links.erase(it);
        }
        // The iterator now stands at the first link beyond q, so lowering the rest by one keeps
        // the list ascending without duplicates.
        for (; it != r.links.end(); ++it) --*it;
    }
}

// ---- Edits that can be taken back ---------------------------------------------

void GraphTable::BeginEdit() {
    if (edit_.active) return;
    edit_ = Edit();
    edit_.active = true;
    edit_.rows = ListCount();
    edit_.linkLengths.reserve(rows_.size());
    for (const Row& r : rows_) edit_.linkLengths.push_back(r.cells[2].size());
}

void GraphTable::RememberCell(int row, int column) {
    // Rows added during the edit need no old text, since a rollback drops them whole.
    if (!edit_.active || row >= edit_.rows) return;
    // try_emplace keeps the first text stored, so later writes to the same cell do not replace the
    // original. Row 3, column 2 gets key 14, which divides back into 3 and 2.
    edit_.oldCells.try_emplace(static_cast<int64_t>(row) * kColumnCount + column, rows_[row].cells[column]);
}

bool GraphTable::RollBackEdit() {
    if (!edit_.active || edit_.irreversible) return false;
    Edit edit = std::move(edit_);
    edit_ = Edit();  // the writes below are not remembered
    // This can only shrink the table, because an edit that removed a row was refused above.
    rows_.resize(static_cast<size_t>(edit.rows));
    // Invalidated before the cells are restored, so that SetCell does not update buckets that
    // still list dropped rows.
    indexValid_ = false;
    // The cells first: a link string remembered after positions were added to
    // it is cut below like the others.
    for (auto& [key, text] : edit.oldCells)
        SetCell(static_cast<int>(key / kColumnCount), static_cast<int>(key % kColumnCount), text);
    for (int row = 0; row < edit.rows; ++row) {
        Row& r = rows_[row];
        const size_t length = edit.linkLengths[static_cast<size_t>(row)];
        if (r.cells[2].size() <= length) continue;
        r.cells[2].resize(length);
        // Links past the cut go too: with length 3, links 2 and 5 become just 2.
        while (!r.links.empty() && r.links.back() > static_cast<int>(length)) {
            r.links.pop_back();
            r.codes.pop_back();
        }
    }
    // The row count and link lengths stay in force, so further changes can be rolled back to the
    // same starting point.
    edit_ = std::move(edit);  // still in the edit until EndEdit
    edit_.oldCells.clear();
    return true;
}

void GraphTable::EndEdit() { edit_ = Edit(); }

// ---- Position searches ------------------------------------------------------

int64_t GraphTable::BucketOf(double v) {
    constexpr double kLimit = 1073741824.0;  // 2^30 buckets either way
    // floor keeps buckets equally wide across zero: -3 falls in bucket -1 and 3 in bucket 0. The
    // clamping below keeps the cast defined and the number within 32 bits.
    double b = std::floor(v / kBucket);
    if (!(b > -kLimit)) b = -kLimit;  // NaN too
    if (b > kLimit) b = kLimit;
    return static_cast<int64_t>(b);
}

uint64_t GraphTable::BucketKey(int64_t bx, int64_t by) {
    // Going through uint32_t stops a negative by from spreading its sign bits over the half that
    // holds bx.
    return (static_cast<uint64_t>(static_cast<uint32_t>(bx)) << 32) | static_cast<uint32_t>(by);
}

uint64_t GraphTable::BucketKey(double x, double y) { return BucketKey(BucketOf(x), BucketOf(y)); }

void GraphTable::IndexInsert(int row) const {
    uint64_t key = BucketKey(rows_[row].x, rows_[row].y);
    // Stored because IndexErase must find the bucket even after the coordinates have changed.
    keyOfRow_[row] = key;
    buckets_[key].push_back(row);
}

void GraphTable::IndexErase(int row) const {
    auto it = buckets_.find(keyOfRow_[row]);
    if (it == buckets_.end()) return;
    std::vector<int>& v = it->second;
    auto pos = std::find(v.begin(), v.end(), row);
    // The last entry fills the gap, so rows in a bucket are in no particular order.
    if (pos != v.end()) {
        *pos = v.back();
        v.pop_back();
    }
    if (v.empty()) buckets_.erase(it);
}

void GraphTable::EnsureIndex() const {
    if (indexValid_) return;
    buckets_.clear();
    buckets_.reserve(rows_.size());
    keyOfRow_.assign(rows_.size(), 0);
    for (int row = 0; row < ListCount(); ++row) IndexInsert(row);
    indexValid_ = true;
}

int GraphTable::LastRowWithin(double x, double y, double reach) const {
    int best = -1;
    auto within = [&](int row) {
        return std::fabs(x - rows_[row].x) < reach && std::fabs(y - rows_[row].y) < reach;
    };
    // Written as a negation so that a NaN reach also finds nothing.
    if (!(reach > 0)) return -1;
    if (reach > kBucket) {  // wider than a bucket: plain scan
        for (int row = 0; row < ListCount(); ++row)
            if (within(row)) best = row;
        return best;
    }
    EnsureIndex();
    int64_t bx = BucketOf(x), by = BucketOf(y);
    // With reach at most one bucket width, a match lies in the same or an adjacent bucket on each
    // axis. For x = 19 and reach 10, a point at 9.5 is in bucket 0, next to bucket 1.
    for (int64_t i = bx - 1; i <= bx + 1; ++i) {
        for (int64_t j = by - 1; j <= by + 1; ++j) {
            auto it = buckets_.find(BucketKey(i, j));
            if (it == buckets_.end()) continue;
            // Bucket order means nothing, so the highest row is found by comparing numbers; the
            // exact distance test is run only on rows that could win.
            for (int row : it->second)
                if (row > best && within(row)) best = row;
        }
    }
    return best;
}

bool GraphTable::HasPointAt(double x, double y) const {
    EnsureIndex();
    // Equal coordinates give equal keys, so one bucket is enough; its other points are ruled out
    // by exact comparison.
    auto it = buckets_.find(BucketKey(x, y));
    if (it == buckets_.end()) return false;
    for (int row : it->second)
        if (rows_[row].x == x && rows_[row].y == y) return true;
    return false;
}

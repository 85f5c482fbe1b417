// The user's Bezier edits of the strands (the offsets and orientations of the
// trait rows, columns 32 to 46) are work: they live only in the trait table,
// which every computation of the median lines rebuilds. While the graph keeps
// its shape (no point or link added, moved or erased; the whole graph moved
// as one keeps it), the edits are taken before the rebuild and given back to
// the rows of the same corners after it; once the graph changed, the new rows
// start without edits.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "document/DocumentModel.h"

// The shape of the graph of the table, in the form the document keeps.
DocumentModel::FormeDuGraphe FormeDuGraphe(const GraphTable& graphe);
// The same shape: the same links with the same codes, and every point within
// a millionth of a pixel of the same place relative to point 1.
bool MemeForme(const DocumentModel::FormeDuGraphe& a, const DocumentModel::FormeDuGraphe& b);

struct EditionsBezier {
    struct Coin {
        int j = 0, i = 0, k = 0;
        bool operator==(const Coin&) const = default;
    };
    struct HashCoin {
        size_t operator()(const Coin& c) const {
            return (static_cast<size_t>(c.j) * 73856093u) ^ (static_cast<size_t>(c.i) * 19349663u) ^
                   (static_cast<size_t>(c.k) * 83492791u);
        }
    };
    using Colonnes = std::array<double, 15>;  // columns 32 to 46

    DocumentModel::FormeDuGraphe forme;  // of the graph now
    // The edited rows by their corner (j, i, k), in table order.
    std::unordered_map<Coin, std::vector<Colonnes>, HashCoin> parCoin;
};

// The corner (j, i, k) of trait row r (columns 17 to 19).
EditionsBezier::Coin CoinDuTrait(const DoubleArray2D& t, int r);

// Before the median lines are computed again: the edits of the trait rows
// when the graph has the shape the table was computed from; none otherwise.
EditionsBezier ReleverEditionsBezier(const DocumentModel& doc);
// After: every row of a corner that had edits takes them back (the n-th row
// of a corner the n-th edits of it), and the document records the shape the
// table now comes from.
void RendreEditionsBezier(DocumentModel& doc, EditionsBezier editions);

// Shared helpers of the median-line and strand tests: a document set up for
// the median methods, trait-row lookups and the strands of the trait table.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "PlaneGraphs.h"
#include "engine/MedianLines.h"

namespace median_test {

// Median lines alone (no outlines, no fills), no crossing shifts, fixed
// crossing angle, no waving, one colour for all loops.
inline void MedianOnly(DocumentModel& doc) {
    doc.ListeParametresAffichageWindow.fill(false);
    doc.ListeParametresAffichageWindow[3] = true;
    doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    doc.ListeParametresCourbeBooleanWindow.fill(false);
    doc.ListeParametresCouleursBooleanWindow[1] = false;
    doc.DeltaCroisement = 0;
    doc.DeltaCroisementP = 0;
    doc.ModeExport = false;
}

// The trait table, every cell's bits (its size first).
inline std::vector<uint64_t> BitsDuTableau(const DoubleArray2D& t) {
    std::vector<uint64_t> b = {static_cast<uint64_t>(t.Ubound1()), static_cast<uint64_t>(t.Ubound2())};
    for (int r = 0; r <= t.Ubound1(); ++r)
        for (int c = 0; c <= t.Ubound2(); ++c) b.push_back(std::bit_cast<uint64_t>(t(r, c)));
    return b;
}

// The trait row of corner (j, i, k); 0 when there is none.
inline int RowOf(const DocumentModel& doc, int j, int i, int k) {
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    for (int r = 1; r <= t.Ubound1(); ++r)
        if (t(r, Trait::kPointArrivee) == j && t(r, Trait::kPointCoin) == i && t(r, Trait::kPointDepart) == k) return r;
    return 0;
}

struct Pt {
    double x, y;
};
inline Pt At(const DoubleArray2D& t, int r, int col) { return {t(r, col), t(r, col + 1)}; }
inline double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The nearest a polyline comes to point q.
inline double DistancePolyligne(Pt q, const std::vector<Pt>& p) {
    double d = 1e300;
    for (size_t k = 1; k < p.size(); ++k) {
        const Pt a = p[k - 1], b = p[k];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double u = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        d = std::min(d, std::hypot(a.x + u * dx - q.x, a.y + u * dy - q.y));
    }
    return d;
}

// The strands of the trait table as consecutive row ranges [first, last],
// checking as it goes that each strand's rows carry one number, positions
// 1 to L and the length L.
struct Strand {
    int first = 0, last = 0;
};
inline std::vector<Strand> Strands(const DoubleArray2D& t) {
    std::vector<Strand> out;
    int r = 1;
    while (r <= t.Ubound1()) {
        const int number = static_cast<int>(t(r, Trait::kBande));
        const int length = static_cast<int>(t(r, Trait::kLongueurBande));
        EXPECT_EQ(number, static_cast<int>(out.size()) + 1) << "row " << r;
        EXPECT_GE(length, 1) << "row " << r;
        if (length < 1 || r + length - 1 > t.Ubound1()) {
            ADD_FAILURE() << "strand at row " << r << " of length " << length << " runs past the table";
            break;
        }
        for (int p = 0; p < length; ++p) {
            EXPECT_EQ(t(r + p, Trait::kBande), number) << "row " << r + p;
            EXPECT_EQ(t(r + p, Trait::kRang), p + 1) << "row " << r + p;
            EXPECT_EQ(t(r + p, Trait::kLongueurBande), length) << "row " << r + p;
        }
        out.push_back({r, r + length - 1});
        r += length;
    }
    return out;
}

}  // namespace median_test

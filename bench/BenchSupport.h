// What the benchmarks share: the square grid most of them draw, and the
// counter of time per trait.
#pragma once

#include <benchmark/benchmark.h>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace bench {

// An n x n grid of points 30 pixels apart from (x0, y0), row by row, every
// point linked to the next on its right and below by a crossing of code "1";
// returns the number of links.
inline int GrilleCarree(DocumentModel& doc, int n, int x0 = 0, int y0 = 0) {
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) AddGraphPoint(doc, fw::Str(x0 + c * 30), fw::Str(y0 + r * 30));
    int liens = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int p = r * n + c + 1;
            if (c + 1 < n) WriteLink(doc, p, p + 1, '1'), ++liens;
            if (r + 1 < n) WriteLink(doc, p, p + n, '1'), ++liens;
        }
    return liens;
}

// The counters "traits" and "per_trait", the time of one run divided by the
// number of traits in the document's trait table.
inline void CompteursParTrait(benchmark::State& state, const DocumentModel& doc) {
    const double traits = doc.ArrayStringBandelettes.Ubound1();
    state.counters["traits"] = traits;
    state.counters["per_trait"] =
        benchmark::Counter(traits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench

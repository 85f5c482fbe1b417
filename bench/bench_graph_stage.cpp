// The graph stage on square grids of n x n points, every link of code "1":
// repair check, overlap removal, corner table and crossing neighbours. The
// counter per_link is the time of one stage divided by the number of links;
// it stays flat as the grid grows.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

void GraphStageOnSquareGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresCourbeBooleanWindow[1] = true;  // the crossing-neighbour pass runs too
    const int links = bench::GrilleCarree(doc, n);
    for (auto _ : state) {
        A_0_CalculsNouveauGraphe(doc);
        benchmark::DoNotOptimize(doc.ArrayStringPointsDessin.Count());
    }
    state.counters["links"] = links;
    state.counters["per_link"] =
        benchmark::Counter(static_cast<double>(links), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(GraphStageOnSquareGrid)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

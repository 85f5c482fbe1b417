// The classic median lines and the strands of square grids of n x n points,
// every link of code "1", one colour per loop (so that every run numbers the
// strands), median lines drawn alone. The counter per_trait is the time of
// one run divided by the number of traits; it stays flat as the grid grows
// (60 x 60 within 1.5 times 10 x 10).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

void MedianLinesAndStrandsOnSquareGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresAffichageWindow.fill(false);
    doc.ListeParametresAffichageWindow[3] = true;
    doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    doc.ListeParametresCouleursBooleanWindow[1] = true;
    bench::GrilleCarree(doc, n);
    A_0_CalculsNouveauGraphe(doc);
    for (auto _ : state) {
        B_2_CalculTraitsMediansArray1(doc);
        benchmark::DoNotOptimize(doc.NombreBandesDifferentes);
    }
    bench::CompteursParTrait(state, doc);
    state.counters["strands"] = doc.NombreBandesDifferentes;
}

}  // namespace

BENCHMARK(MedianLinesAndStrandsOnSquareGrid)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

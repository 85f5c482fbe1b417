// The whole curve stage of square grids of n x n points, every link of code
// "1": classic median lines, strands and loop colours (one colour per loop),
// then the classic outlines with NbDivisions 0 or 2 and two gradient bands.
// The counter per_trait is the time of one run divided by the number of
// traits; it stays flat as the grid grows (60 x 60 within 1.5 times 10 x 10).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

void CurveStageWithOutlinesOnSquareGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresAffichageWindow.fill(false);
    for (int s : {3, 4, 5}) doc.ListeParametresAffichageWindow[s] = true;
    doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    doc.TypeEntrelacs = "arrondi";
    doc.ListeParametresCouleursBooleanWindow[1] = true;
    doc.NbDivisions = static_cast<int32_t>(state.range(1));
    doc.SetComboBoxNbBandesDegradeText("2");
    bench::GrilleCarree(doc, n);
    A_0_CalculsNouveauGraphe(doc);
    for (auto _ : state) {
        B_0_CalculsNouvellesCourbes(doc);
        benchmark::DoNotOptimize(doc.BandelettesContourDessusGroup2D->Count());
    }
    bench::CompteursParTrait(state, doc);
    state.counters["strands"] = doc.NombreBandesDifferentes;
}

}  // namespace

BENCHMARK(CurveStageWithOutlinesOnSquareGrid)
    ->ArgNames({"n", "NbDivisions"})
    ->Args({10, 0})
    ->Args({60, 0})
    ->Args({10, 2})
    ->Args({60, 2})
    ->Unit(benchmark::kMillisecond);

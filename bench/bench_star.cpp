// The whole curve stage with the star methods, "Alhambra" and "Voronoï", on
// triangulated grids of n x n points (every link of code "1"): median lines,
// strands and loop colours (one colour per loop), then the star outlines
// with two gradient bands and NbDivisions 0 or 2; and the median lines alone.
// The counter per_trait is the time of one run divided by the number of
// traits; it stays flat as the grid grows from 10 x 10 to 60 x 60.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

const char* Methode(int64_t m) { return m == 0 ? "Alhambra" : "Voronoï"; }

void Triangulation(DocumentModel& doc, int n) {
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) AddGraphPoint(doc, fw::Str(c * 30 + (r % 2) * 15), fw::Str(r * 26));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int p = r * n + c + 1;
            if (c + 1 < n) WriteLink(doc, p, p + 1, '1');
            if (r + 1 < n) {
                WriteLink(doc, p, p + n, '1');
                const int autre = c + (r % 2 ? 1 : -1);
                if (autre >= 0 && autre < n) WriteLink(doc, p, (r + 1) * n + autre + 1, '1');
            }
        }
    A_0_CalculsNouveauGraphe(doc);
}

void StarCurveStageWithOutlines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresAffichageWindow.fill(false);
    for (int s : {3, 4, 5}) doc.ListeParametresAffichageWindow[s] = true;
    doc.ListeParametresCourbeStringWindow[1] = Methode(state.range(1));
    doc.TypeEntrelacs = Methode(state.range(1));
    doc.ListeParametresCouleursBooleanWindow[1] = true;
    doc.NbDivisions = static_cast<int32_t>(state.range(2));
    doc.SetComboBoxNbBandesDegradeText("2");
    Triangulation(doc, n);
    for (auto _ : state) {
        B_0_CalculsNouvellesCourbes(doc);
        benchmark::DoNotOptimize(doc.BandelettesContourDessusGroup2D->Count());
    }
    bench::CompteursParTrait(state, doc);
    state.counters["strands"] = doc.NombreBandesDifferentes;
}

void StarMedianLinesOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresAffichageWindow.fill(false);
    doc.ListeParametresAffichageWindow[3] = true;
    doc.ListeParametresCourbeStringWindow[1] = Methode(state.range(1));
    doc.TypeEntrelacs = Methode(state.range(1));
    doc.ListeParametresCouleursBooleanWindow[1] = false;
    Triangulation(doc, n);
    for (auto _ : state) {
        B_0_CalculsNouvellesCourbes(doc);
        benchmark::DoNotOptimize(doc.BandelettesDessusGroup2D->Count());
    }
    bench::CompteursParTrait(state, doc);
}

}  // namespace

BENCHMARK(StarCurveStageWithOutlines)
    ->ArgNames({"n", "method", "NbDivisions"})
    ->Args({10, 0, 0})
    ->Args({60, 0, 0})
    ->Args({10, 1, 0})
    ->Args({60, 1, 0})
    ->Args({10, 0, 2})
    ->Args({60, 0, 2})
    ->Args({10, 1, 2})
    ->Args({60, 1, 2})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(StarMedianLinesOnly)
    ->ArgNames({"n", "method"})
    ->Args({10, 0})
    ->Args({60, 0})
    ->Args({10, 1})
    ->Args({60, 1})
    ->Unit(benchmark::kMillisecond);

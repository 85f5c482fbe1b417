// The whole curve stage of square grids of n x n points, every link of code
// "1", with the interpolation median lines (their classic outlines), the
// encapsulation median lines and outlines, and the pen-nib outlines over the
// interpolation median lines; one colour per loop, two gradient bands. The
// counter per_trait is the time of one run divided by the number of traits;
// it stays flat as the grid grows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

struct Methode {
    const char* mediane;
    const char* contour;
};
const Methode kMethodes[] = {
    {"Interpolation", "Interpolation"},
    {"Encapsulation", "Encapsulation"},
    {"Interpolation", "plume"},
};

void CurveStageOnSquareGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Methode& m = kMethodes[state.range(1)];
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresAffichageWindow.fill(false);
    for (int s : {3, 4, 5}) doc.ListeParametresAffichageWindow[s] = true;
    doc.ListeParametresCourbeStringWindow[1] = m.mediane;
    doc.TypeEntrelacs = m.contour;
    doc.ListeParametresCouleursBooleanWindow[1] = true;
    doc.NbDivisions = 1;
    doc.SetComboBoxNbBandesDegradeText("2");
    bench::GrilleCarree(doc, n);
    A_0_CalculsNouveauGraphe(doc);
    for (auto _ : state) {
        B_0_CalculsNouvellesCourbes(doc);
        benchmark::DoNotOptimize(doc.BandelettesContourDessusGroup2D->Count());
    }
    state.SetLabel(std::string(m.mediane) + " / " + m.contour);
    bench::CompteursParTrait(state, doc);
}

}  // namespace

BENCHMARK(CurveStageOnSquareGrid)
    ->ArgNames({"n", "method"})
    ->ArgsProduct({{10, 60}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The shape generators as the second click runs them, without the redraw: a
// fractal polygon of n sides at the deepest level it allows (counter
// per_vertex: the time of one figure over the vertices it places; the vertex
// lookups take constant time, what grows with the figure is the link string
// of every point that each new point lengthens), and one dodecagon added
// beside a square grid of g x g points (50 polygons a run, so that the graph
// stays near its size).
#include <benchmark/benchmark.h>

#include <cmath>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "graph/GenerateursFormes.h"
#include "graph/GraphModel.h"

namespace {

void OutilPolygone(DocumentModel& doc) {
    for (auto& b : doc.CanvasLiaison) b.EtatBouton = false;
    doc.CanvasLiaison[5].EtatBouton = true;  // link code "1"
    doc.DessinerUnPolygone = true;
    doc.ListeParametresAffichageWindow[16] = true;  // fast display: no redraw per link
}

void FractalPolygon(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int niveaux = GenerateursFormes::NiveauxSierpinskiPossibles(n);
    double sommets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        OutilPolygone(doc);
        doc.NbIterationsSierpinski = 5;
        doc.CompteurRecursif = 0;
        state.ResumeTiming();
        DessinPolygoneFractalSierpinski(doc, 0, 0, 100000, 0, n);
        sommets = doc.ListBoxPointsGraphe.ListCount();
        benchmark::DoNotOptimize(sommets);
    }
    state.counters["levels"] = niveaux;
    state.counters["points"] = sommets;
    state.counters["per_vertex"] = benchmark::Counter(std::pow(n, niveaux + 1), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
}

void PolygonBesideAGrid(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    OutilPolygone(doc);
    for (int r = 0; r < g; ++r)
        for (int c = 0; c < g; ++c) AddGraphPoint(doc, fw::Str(c * 3000), fw::Str(r * 3000));
    double x = 0;
    for (auto _ : state) {
        x += 10000;
        DessinPolygone(doc, 0, x, -20000, 0, x + 3000, -20000, 12);
    }
    state.counters["graph_points"] = g * g;
}

}  // namespace

BENCHMARK(FractalPolygon)->Arg(4)->Arg(5)->Arg(6)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(PolygonBesideAGrid)->Arg(10)->Arg(30)->Arg(60)->Iterations(50)->Unit(benchmark::kMicrosecond);

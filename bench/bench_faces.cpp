// Faces, dual frame and interlace regions of square grids: the time per face
// must not grow with the grid (a 60 x 60 grid against a 10 x 10 one).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

// An n x n grid at step 30 with every link a crossing, after the graph stage,
// and a trait table of one trait per corner (start and end on the middles of
// the two links, the middle bent towards the corner point).
std::unique_ptr<DocumentModel> Grille(int n) {
    auto doc = std::make_unique<DocumentModel>();
    OpenWithoutPreferences(*doc);
    bench::GrilleCarree(*doc, n, 100, 100);
    A_0_CalculsNouveauGraphe(*doc);

    const CornerTable& coins = doc->ArrayStringPointsDessin;
    const GraphTable& g = doc->ListBoxPointsGraphe;
    DoubleArray2D& t = doc->ArrayStringBandelettes;
    t.Redim(coins.Count(), 46);
    for (int r = 1; r <= coins.Count(); ++r) {
        const Corner& k = coins.Row(r);
        const double xj = g.X(k.arriving - 1), yj = g.Y(k.arriving - 1);
        const double xi = g.X(k.corner - 1), yi = g.Y(k.corner - 1);
        const double xk = g.X(k.leaving - 1), yk = g.Y(k.leaving - 1);
        const double x0 = (xj + xi) / 2, y0 = (yj + yi) / 2, x1 = (xi + xk) / 2, y1 = (yi + yk) / 2;
        const double xm = ((x0 + x1) / 2 + xi) / 2, ym = ((y0 + y1) / 2 + yi) / 2;
        const double cols[][3] = {{1, x0, y0}, {3, (x0 + xi) / 2, (y0 + yi) / 2}, {11, (xm + x0) / 2, (ym + y0) / 2},
                                  {9, xm, ym}, {13, (xm + x1) / 2, (ym + y1) / 2}, {7, (x1 + xi) / 2, (y1 + yi) / 2},
                                  {5, x1, y1}};
        for (const auto& c : cols) {
            t(r, static_cast<int>(c[0])) = c[1];
            t(r, static_cast<int>(c[0]) + 1) = c[2];
        }
        t(r, 17) = k.arriving;
        t(r, 18) = k.corner;
        t(r, 19) = k.leaving;
    }
    return doc;
}

void PerFace(benchmark::State& state, const DocumentModel& doc) {
    const double faces = fw::CountFields(doc.NumerosDesPointsPolygonesGraphe, "/") - 1;
    state.counters["faces"] = faces;
    state.counters["s_per_face"] =
        benchmark::Counter(faces, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FacesEtRegions(benchmark::State& state) {
    const auto doc = Grille(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        B_1_ReconnaissancePolygonesGrapheNewArray(*doc);
        B_1_ReconnaissancePolygonesEntrelacsNewArray(*doc);
        benchmark::DoNotOptimize(doc->ListePolygonesEntrelacs.data());
    }
    PerFace(state, *doc);
}
BENCHMARK(BM_FacesEtRegions)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_GrapheDual(benchmark::State& state) {
    const auto doc = Grille(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        B_1_ReconnaissancePolygonesGrapheNewArray(*doc);
        B_1_CalculDuGrapheDualArray(*doc);
        benchmark::ClobberMemory();
    }
    PerFace(state, *doc);
}
BENCHMARK(BM_GrapheDual)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

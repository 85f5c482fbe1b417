// Offset paths and contours of thick curves of growing length: the time per
// segment stays flat.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bezier/BezierMAths.h"

namespace {

// A wave of n cubic segments whose anchors cycle through the three tangent
// kinds, so every kind of vertex and every join is taken.
BezierCurve Wave(int n, int32_t style) {
    // After clear the list still holds its empty element 0, so the first anchor gets index 1 and a
    // wave of n segments ends at index 3n + 1.
    BezierCurve c;
    c.clear();
    c.add1PointOnly(0, 100, 2);
    for (int i = 0; i < n; ++i) {
        const double x = 40.0 * i;
        const double up = (i % 2 == 0) ? -60 : 60;
        c.add1PointOnly(x + 10, 100 + up, 2);
        c.add1PointOnly(x + 30, 100 + up * 0.8, 2);
        c.add1PointOnly(x + 40, 100 + (i % 3 == 0 ? 15 : 0), 2);
    }
    // Indices 1, 4, 7 and so on become anchors and the rest tangent points. There i / 3 numbers
    // the anchors from 0, so indices 1, 4, 7 and 10 get tangent kinds 0, 1, 2 and 0.
    for (int i = 1; i <= c.UBound(); ++i) {
        c.points[i].TypePoint = i % 3 == 1 ? 0 : 1;
        if (i % 3 == 1) c.points[i].TypeTangentes = (i / 3) % 3;
    }
    c.JointureSegment = style;
    c.EpaisseurTrait = 8;
    return c;
}

void BM_OffsetBothSides(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const BezierCurve c = Wave(n, static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        BezierCurve a = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(c, c.EpaisseurTrait, 1);
        BezierCurve h = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(c, c.EpaisseurTrait, 0);
        benchmark::DoNotOptimize(a.points.data());
        benchmark::DoNotOptimize(h.points.data());
    }
    // One item is one segment with both its sides, so the rates of short and long curves compare
    // directly.
    state.SetItemsProcessed(state.iterations() * n);
}
// Five lengths, from 64 to 16384 by factors of 4, each with three values of JointureSegment, make
// 15 runs.
BENCHMARK(BM_OffsetBothSides)
    ->ArgsProduct({benchmark::CreateRange(64, 16384, 4), {1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

void BM_OpenContour(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BezierCurve c = Wave(n, 2);
    c.ExtremiteSegment = 2;
    // Both offset sides are computed once before the loop, which keeps their cost out of the
    // timing.
    c.pointsDecalesAH = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(c, c.EpaisseurTrait, 1).points;
    c.pointsDecalesH = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(c, c.EpaisseurTrait, 0).points;
    for (auto _ : state) {
        BezierMAths::CalculExtremitesCourbeOuverte(c);
        benchmark::DoNotOptimize(c.PointsCoutourCourbeOuverte.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OpenContour)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMicrosecond);

}  // namespace

// Halving a cubic n times over: the time per returned piece should stay flat
// as n grows, for the text form and for its numeric twin.
#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geometry/ModuleDessin.h"

namespace {

using ModuleExportIllustrator::Cubic;

// Both benchmarks halve this one curve, so their times per piece can be compared at equal n.
const Cubic kCourbe{{12.5, 310.25}, {97.125, -40.0625}, {401.75, 512.875}, {633.3, 208.9}};

void BM_DiviserCourbeBezierN(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::size_t longueur = 0;
    for (auto _ : state) {
        // The string is built and released inside the loop, so its allocation counts in the
        // measured time.
        std::string t = ModuleExportIllustrator::DiviserCourbeBezierN(
            kCourbe.p0.x, kCourbe.p0.y, kCourbe.p1.x, kCourbe.p1.y, kCourbe.p2.x, kCourbe.p2.y, kCourbe.p3.x,
            kCourbe.p3.y, n);
        longueur = t.size();
        benchmark::DoNotOptimize(t.data());
    }
    // Each halving doubles the pieces, so n = 3 gives 1 << 3 = 8.
    const double pieces = static_cast<double>(std::size_t{1} << n);
    state.counters["pieces"] = pieces;
    state.counters["octets"] = static_cast<double>(longueur);
    // The rate divides by the time of all iterations, hence the product; inverted, it reads as
    // seconds per piece. With 8 pieces, 1000 iterations and 0.004 s, 8000 / 0.004 = 2,000,000 per
    // second, shown as 0.5 microseconds.
    state.counters["temps_par_piece"] = benchmark::Counter(
        pieces * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DiviserCourbeBezierN)->DenseRange(1, ModuleExportIllustrator::kMaxDivisions);

void BM_DiviserCourbeBezierNXY(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Declared outside the loop so that its storage can carry over from one iteration to the next,
    // unlike the text form's string.
    std::vector<Cubic> pieces;
    for (auto _ : state) {
        ModuleExportIllustrator::DiviserCourbeBezierNXY(kCourbe, n, pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    const double nb = static_cast<double>(std::size_t{1} << n);
    state.counters["pieces"] = nb;
    state.counters["temps_par_piece"] = benchmark::Counter(
        nb * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Runs every n from 1 up to and including the limit, as for the text form.
BENCHMARK(BM_DiviserCourbeBezierNXY)->DenseRange(1, ModuleExportIllustrator::kMaxDivisions);

}  // namespace

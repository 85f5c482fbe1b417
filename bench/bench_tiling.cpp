// The fabric's costly paths: the seed fill of a large single-colour region,
// the fabric export's picture with a 1 x 1 reduced tile (one draw per pixel
// of the fabric), and a paint-pot click on a large tile (fill, write-back and
// the preview rebuilt).
#include <benchmark/benchmark.h>

#include "app/Globals.h"
#include "bench/BenchQt.h"
#include "fabric/Pavage.h"
#include "framework/ui/FloodFill.h"
#include "framework/ui/Picture.h"

namespace {

void BM_FloodFillSingleColour(benchmark::State& state) {
    bench::EnsureQt();
    const int side = static_cast<int>(state.range(0));
    fw::Picture picture(side, side);
    bool alternate = false;
    for (auto _ : state) {
        alternate = !alternate;
        benchmark::DoNotOptimize(
            fw::FloodFill(picture, side / 2, side / 2, alternate ? fw::Color(1, 2, 3) : fw::Color(255, 255, 255)));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_FloodFillSingleColour)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FabricOfOnePixelTiles(benchmark::State& state) {
    bench::EnsureQt();
    Globals::Pattern = fw::Picture::New(30, 30);
    Globals::PatternReduit = fw::Picture::New(1, 1, 32, fw::Color(9, 90, 9));
    for (auto _ : state) benchmark::DoNotOptimize(Pavage::ImageDuTissu(640, 480));
    Globals::Pattern = nullptr;
    Globals::PatternReduit = nullptr;
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FabricOfOnePixelTiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintPotOnALargeTile(benchmark::State& state) {
    bench::EnsureQt();
    Globals::Pattern = fw::Picture::New(1000, 800);
    bool alternate = false;
    for (auto _ : state) {
        alternate = !alternate;
        Pavage::PotDePeinture(10, 10, alternate ? fw::Color(1, 2, 3) : fw::Color(255, 255, 255));
        benchmark::DoNotOptimize(Pavage::ApercuDuTissu(509, 211));
    }
    Globals::Pattern = nullptr;
}
BENCHMARK(BM_PaintPotOnALargeTile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

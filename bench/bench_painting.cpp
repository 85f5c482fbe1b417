// Painting a large drawing: 28,800 small antialiased cubic figures, each
// filled and bordered, on a 1900 x 1900 picture, drawn serially and by
// horizontal bands on several threads.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchQt.h"
#include "framework/core/Shapes.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

constexpr int kSide = 1900;
constexpr int kColumns = 160, kRows = 180;  // 28,800 shapes

// Border widths of 1 px take the renderer's thin-line path; wider borders its
// general stroker, which costs several times more.
fw::Group2D MakeDrawing(double borderWidth) {
    fw::Group2D g;
    const double cw = double(kSide) / kColumns, ch = double(kSide) / kRows;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            double x = c * cw, y = r * ch;
            auto f = std::make_shared<fw::FigureShape>();
            // A lens of two cubics across the cell.
            f->Append(fw::CurveShape::Cubic(x + 1, y + ch / 2, x + cw / 3, y - 1, x + 2 * cw / 3, y - 1, x + cw - 1,
                                            y + ch / 2));
            f->Append(fw::CurveShape::Cubic(x + cw - 1, y + ch / 2, x + 2 * cw / 3, y + ch + 1, x + cw / 3, y + ch + 1,
                                            x + 1, y + ch / 2));
            f->FillColor = fw::Color::HSV((r * kColumns + c) % 97 / 97.0, 0.7, 0.9);
            f->BorderColor = fw::Color(20, 20, 60);
            f->BorderWidth = borderWidth;
            g.Append(f);
        }
    return g;
}

const fw::Group2D& Drawing(int borderTenths) {
    static const fw::Group2D thin = MakeDrawing(1.0), wide = MakeDrawing(1.5);
    return borderTenths <= 10 ? thin : wide;
}


// Argument: the border width in tenths of a pixel.
void BM_PaintSerial(benchmark::State& state) {
    bench::EnsureQt();
    const fw::Group2D& drawing = Drawing(static_cast<int>(state.range(0)));
    fw::Picture picture(kSide, kSide);
    for (auto _ : state) {
        picture.Graphics().ClearRect(0, 0, kSide, kSide);
        picture.Graphics().DrawObject(drawing);
        benchmark::DoNotOptimize(picture.Pixel(kSide / 2, kSide / 2));
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PaintSerial)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: the number of threads, the border width in tenths of a pixel.
void BM_PaintBands(benchmark::State& state) {
    bench::EnsureQt();
    const fw::Group2D& drawing = Drawing(static_cast<int>(state.range(1)));
    fw::Picture picture(kSide, kSide);
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        picture.Graphics().ClearRect(0, 0, kSide, kSide);
        picture.Graphics().DrawObjectParallel(drawing, 0, 0, threads);
        benchmark::DoNotOptimize(picture.Pixel(kSide / 2, kSide / 2));
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_PaintBands)
    ->ArgsProduct({{2, 4, 8}, {10, 15}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

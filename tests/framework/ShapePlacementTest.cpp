// Placing and painting drawings large enough to be walked on several threads.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <random>

#include "framework/core/Shapes.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "framework/ui/ShapePainter.h"

namespace {

// Overlapping figures and curves in changing colours, so that any change of
// drawing order shows; a group of `count` items.
std::shared_ptr<fw::Group2D> Layer(int count, int width, int height, unsigned seed) {
    // The fixed seed gives the same layer on each call in one build. The draws inside argument
    // lists have no fixed order in C++, so another compiler may lay the shapes out differently;
    // the tests therefore compare drawings made in the same run, not stored pictures.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(0, width), uy(0, height), d(-12, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    auto layer = std::make_shared<fw::Group2D>();
    for (int i = 0; i < count; ++i) {
        const double x = ux(rng), y = uy(rng);
        std::shared_ptr<fw::Object2D> s;
        if (i % 3 == 0) {
            s = std::make_shared<fw::CurveShape>(
                fw::CurveShape::Cubic(x, y, x + d(rng), y + d(rng), x + d(rng), y + d(rng), x + d(rng), y + d(rng)));
        } else {
            auto f = std::make_shared<fw::FigureShape>();
            f->Append(fw::CurveShape::Cubic(x, y, x + d(rng), y - 10, x + d(rng), y + 10, x + 9, y + 3));
            // The segment starts at (x + 9, y + 3), where the cubic ends, so the two curves form
            // one continuous outline.
            f->Append(fw::CurveShape::Line(x + 9, y + 3, x, y + 8));
            f->Border = i % 2 ? 0 : 100;
            s = f;
        }
        s->FillColor = fw::Color(byte(rng), byte(rng), byte(rng));
        s->BorderColor = fw::Color(byte(rng), byte(rng), byte(rng));
        s->BorderWidth = i % 5 == 0 ? 2.5 : 0.25;
        layer->Append(s);
    }
    return layer;
}

// Large groups beside small items, a large group inside a small one, and
// transforms at every level.
fw::Group2D Drawing(int width, int height) {
    // Offsets and scales combine from the inside out, scale first: (100, 100) in the 4500-item
    // layer becomes (105, 109.5), then (97.5, 98.55) in the holder and (98, 97.3) in the root.
    fw::Group2D root;
    root.X = 0.5;
    root.Y = -1.25;
    root.Append(fw::CurveShape::Line(0, 0, width, height));
    root.Append(Layer(5000, width, height, 1));
    auto holder = std::make_shared<fw::Group2D>();
    holder->X = 3;
    holder->Scale = 0.9;
    holder->Append(Layer(10, width, height, 2));
    auto inner = Layer(4500, width, height, 3);
    inner->Y = 4.5;
    inner->Scale = 1.05;
    holder->Append(inner);
    holder->Append(Layer(30, width, height, 4));
    root.Append(holder);
    // Two sizes one apart, at a power of two and just above it, so work split by blocks of such a
    // size meets both a full block and a remainder of one.
    root.Append(Layer(2049, width, height, 5));
    root.Append(Layer(2048, width, height, 6));
    return root;
}

TEST(ShapePlacement, SharedOutPlacementKeepsTheOrderAndBoxes) {
    const fw::Group2D drawing = Drawing(400, 300);
    const auto serial = fw::detail::PlaceShapes(drawing, 1.5, 2, 1);
    // The layers hold 5000 + 10 + 4500 + 30 + 2049 + 2048 = 13637 items beside the line; this
    // bound keeps the comparison from passing on a list that lost a layer.
    ASSERT_GT(serial.size(), 13000u);
    for (int threads : {0, 2, 3, 8}) {
        const auto shared = fw::detail::PlaceShapes(drawing, 1.5, 2, threads);
        // Must hold before the loop, which indexes both lists up to the serial size.
        ASSERT_EQ(shared.size(), serial.size()) << threads;
        for (size_t i = 0; i < serial.size(); ++i) {
            ASSERT_EQ(shared[i].shape, serial[i].shape) << "shape " << i << ", threads " << threads;
            ASSERT_EQ(shared[i].box, serial[i].box) << "shape " << i << ", threads " << threads;
            ASSERT_EQ(shared[i].scale, serial[i].scale) << "shape " << i << ", threads " << threads;
        }
    }
}

TEST(ShapePlacement, LargeDrawingsPaintTheSamePixelsOnAnyNumberOfThreads) {
    const int width = 400, height = 300;
    const fw::Group2D drawing = Drawing(width, height);
    for (bool aa : {true, false}) {
        fw::Picture serial(width, height);
        serial.Graphics().AntiAlias = aa;
        serial.Graphics().DrawObject(drawing, 1.5, 2);
        for (int threads : {2, 5, 8}) {
            // A new picture for each thread count, so that nothing painted by an earlier run can
            // hide a shape left out in this one.
            fw::Picture parallel(width, height);
            parallel.Graphics().AntiAlias = aa;
            parallel.Graphics().DrawObjectParallel(drawing, 1.5, 2, threads);
            const QImage& a = serial.Image();
            const QImage& b = parallel.Image();
            // Counts rows, not pixels: one wrong pixel or a whole wrong row adds 1, so the result
            // is at most 300.
            int differing = 0;
            for (int y = 0; y < height; ++y)
                differing += std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(width) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differ; threads " << threads << (aa ? " smooth" : " exact");
        }
    }
}

// The band plan of many items, made in chunks on several threads or on one:
// each band holds, in increasing order, exactly the items whose box meets the
// picture and reaches the band's rows.
TEST(ShapePlacement, BandPlanOfManyItems) {
    const int width = 500, height = 700;
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> x(-60, width + 60), y(-80, height + 80), size(0, 150);
    std::vector<QRectF> boxes(20000);
    // About 14 boxes in 15 are at most 30 high (150 / 5); the others reach up to 450 and so can
    // span many bands. Positions from 60 or 80 outside the picture also give boxes that miss it.
    for (QRectF& b : boxes) b = QRectF(x(rng), y(rng), size(rng), size(rng) < 140 ? size(rng) / 5 : size(rng) * 3);
    // Rounds up, so a last band with fewer rows still counts; bands of 64 rows, for example, would
    // make 11 for a height of 700.
    const int bands = (height + fw::detail::kBandRows - 1) / fw::detail::kBandRows;
    std::vector<std::vector<int>> expected(static_cast<size_t>(bands));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QRectF& b = boxes[i];
        if (!b.intersects(QRectF(0, 0, width, height))) continue;
        for (int k = 0; k < bands; ++k) {
            const double top = k * fw::detail::kBandRows, bottom = top + fw::detail::kBandRows;
            const bool last = k == bands - 1, firstBand = k == 0;
            // The lower edge counts as inside and the upper limit does not: a box ending exactly
            // at a band's top row is listed in that band too, while one starting exactly at a
            // band's bottom belongs only to later bands. Items are visited by index, which leaves
            // each list in increasing order.
            if ((b.bottom() >= top || firstBand) && (b.top() < bottom || last)) expected[static_cast<size_t>(k)].push_back(static_cast<int>(i));
        }
    }
    for (int threads : {1, 3, 8}) {
        const fw::detail::BandPlan plan = fw::detail::PlanBands(
            width, height, boxes.size(), [&](size_t i) { return boxes[i]; }, threads);
        ASSERT_EQ(plan.bandCount, bands);
        for (int k = 0; k < bands; ++k) {
            // The plan keeps the lists of all bands end to end in `order`; band k runs from
            // start[k] up to, but not including, start[k + 1], so `start` needs one entry more
            // than there are bands.
            const std::vector<int> got(plan.order.begin() + plan.start[static_cast<size_t>(k)],
                                       plan.order.begin() + plan.start[static_cast<size_t>(k) + 1]);
            EXPECT_EQ(got, expected[static_cast<size_t>(k)]) << "band " << k << ", " << threads << " threads";
        }
    }
}

}  // namespace

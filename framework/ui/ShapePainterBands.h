// The band plan and the band painting of ShapePainter.h (templates).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Parallel.h"

namespace fw::detail {

template <class Box>
BandPlan PlanBands(int width, int height, size_t count, Box&& box) {
    BandPlan plan;
    if (count == 0 || width <= 0 || height <= 0) return plan;
    const int bandCount = (height + kBandRows - 1) / kBandRows;
    plan.bandCount = bandCount;
    // Counted first, then laid out band after band, each band's items in order.
    std::vector<int> first(count, -1), last(count, -1);
    plan.start.assign(static_cast<size_t>(bandCount) + 1, 0);
    const QRectF area(0, 0, width, height);
    for (size_t i = 0; i < count; ++i) {
        const QRectF b = box(i);
        if (!b.intersects(area)) continue;
        first[i] = std::clamp(static_cast<int>(std::floor(b.top() / kBandRows)), 0, bandCount - 1);
        last[i] = std::clamp(static_cast<int>(std::floor(b.bottom() / kBandRows)), 0, bandCount - 1);
        for (int k = first[i]; k <= last[i]; ++k) ++plan.start[static_cast<size_t>(k) + 1];
    }
    for (int k = 0; k < bandCount; ++k) plan.start[static_cast<size_t>(k) + 1] += plan.start[static_cast<size_t>(k)];
    plan.order.resize(static_cast<size_t>(plan.start.back()));
    std::vector<int> fill(plan.start.begin(), plan.start.end() - 1);
    for (size_t i = 0; i < count; ++i)
        for (int k = first[i]; k >= 0 && k <= last[i]; ++k)
            plan.order[static_cast<size_t>(fill[static_cast<size_t>(k)]++)] = static_cast<int>(i);
    return plan;
}

template <class MakeWorker>
void PaintBands(QImage& image, const BandPlan& plan, int threads, MakeWorker&& makeWorker) {
    const int w = image.width(), h = image.height();
    if (plan.order.empty() || w <= 0 || h <= 0) return;
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    // The bands go to the threads one at a time, as each becomes free. Every
    // thread paints through its own image header over the whole buffer; its
    // clip keeps it to the band's rows.
    using Worker = decltype(makeWorker(std::declval<QPainter&>()));
    struct Painter {
        QImage view;
        QPainter painter;
        std::optional<Worker> worker;
    };
    threads = std::clamp(fw::ThreadCount(threads), 1, plan.bandCount);
    std::vector<std::unique_ptr<Painter>> painters(static_cast<size_t>(threads));
    fw::ParallelForParticipants(plan.bandCount, threads, [&](int b, int participant) {
        const int from = plan.start[static_cast<size_t>(b)], to = plan.start[static_cast<size_t>(b) + 1];
        if (from == to) return;
        std::unique_ptr<Painter>& p = painters[static_cast<size_t>(participant)];
        if (!p) {
            p = std::make_unique<Painter>();
            p->view = QImage(bits, w, h, bytesPerLine, format);
            p->painter.begin(&p->view);
            p->worker.emplace(makeWorker(p->painter));
        }
        const int y0 = b * kBandRows;
        p->painter.setClipRect(QRect(0, y0, w, std::min(kBandRows, h - y0)), Qt::ReplaceClip);
        for (int k = from; k < to; ++k) (*p->worker)(plan.order[static_cast<size_t>(k)]);
    });
}

}  // namespace fw::detail

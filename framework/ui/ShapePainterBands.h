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
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Parallel.h"

namespace fw::detail {

template <class Box>
BandPlan PlanBands(int width, int height, size_t count, Box&& box, int threads, const QRegion* clip) {
    BandPlan plan;
    if (count == 0 || width <= 0 || height <= 0) return plan;
    const int bandCount = (height + kBandRows - 1) / kBandRows;
    plan.bandCount = bandCount;
    const size_t bands = static_cast<size_t>(bandCount);
    // The items go in chunks, side by side: each chunk finds the bands of its
    // items and counts them per band; a band's items are then laid out chunk
    // after chunk, so that they stay in order.
    constexpr size_t kChunk = 4096;
    const size_t chunks = (count + kChunk - 1) / kChunk;
    std::vector<int> first(count, -1), last(count, -1);
    std::vector<int> counts(chunks * bands, 0);
    const QRectF area(0, 0, width, height);
    threads = chunks > 1 ? threads : 1;
    fw::ParallelFor(static_cast<int>(chunks), threads, [&](int c) {
        int* perBand = counts.data() + static_cast<size_t>(c) * bands;
        const size_t end = std::min(count, (static_cast<size_t>(c) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(c) * kChunk; i < end; ++i) {
            const QRectF b = box(i);
            if (!b.intersects(area)) continue;
            if (clip && !clip->intersects(b.toAlignedRect())) continue;
            first[i] = std::clamp(static_cast<int>(std::floor(b.top() / kBandRows)), 0, bandCount - 1);
            last[i] = std::clamp(static_cast<int>(std::floor(b.bottom() / kBandRows)), 0, bandCount - 1);
            for (int k = first[i]; k <= last[i]; ++k) ++perBand[k];
        }
    });
    // Where each chunk's items of each band go: after the band's items of the
    // chunks before it.
    plan.start.assign(bands + 1, 0);
    std::vector<int> at(chunks * bands);
    int total = 0;
    for (size_t k = 0; k < bands; ++k) {
        plan.start[k] = total;
        for (size_t c = 0; c < chunks; ++c) {
            at[c * bands + k] = total;
            total += counts[c * bands + k];
        }
    }
    plan.start[bands] = total;
    plan.order.resize(static_cast<size_t>(total));
    fw::ParallelFor(static_cast<int>(chunks), threads, [&](int c) {
        int* next = at.data() + static_cast<size_t>(c) * bands;
        const size_t end = std::min(count, (static_cast<size_t>(c) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(c) * kChunk; i < end; ++i)
            for (int k = first[i]; k >= 0 && k <= last[i]; ++k)
                plan.order[static_cast<size_t>(next[k]++)] = static_cast<int>(i);
    });
    return plan;
}

template <class MakeWorker>
void PaintBands(QImage& image, const BandPlan& plan, int threads, MakeWorker&& makeWorker, const QRegion* clip) {
    const int w = image.width(), h = image.height();
    if (plan.order.empty() || w <= 0 || h <= 0) return;
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    // The bands go to the threads one at a time, as each becomes free. Every
    // thread paints through its own image header over the whole buffer; its
    // clip keeps it to the band's rows. A worker made of two painters also
    // has, for each band, a painter through a header over the buffer's rows
    // down to the band's last one, clipped alike: a smooth fill painted
    // through it has the same pixels in the band, and the renderer works out
    // no coverage for the rows below (a figure that reaches into the next
    // band is not rasterised there twice over). Lines are drawn through the
    // first: the renderer cuts them at the edge of the picture, which moves
    // their pixels.
    constexpr bool kTwoPainters = std::is_invocable_v<MakeWorker&, QPainter&, QPainter&>;
    using Worker = typename std::conditional_t<kTwoPainters, std::invoke_result<MakeWorker&, QPainter&, QPainter&>,
                                               std::invoke_result<MakeWorker&, QPainter&>>::type;
    struct Painter {
        QImage view;
        QPainter painter;
        std::optional<Worker> worker;
    };
    // Item k of a band that ends before `to`; a worker with Ahead(item) is
    // told of the item a few places on, to fetch what it will need.
    auto paintItem = [&plan](Worker& worker, int k, int to) {
        if constexpr (requires(const Worker& w) { w.Ahead(0); }) {
            constexpr int kAhead = 6;
            if (k + kAhead < to) worker.Ahead(plan.order[static_cast<size_t>(k + kAhead)]);
        }
        worker(plan.order[static_cast<size_t>(k)]);
    };
    threads = std::clamp(fw::ThreadCount(threads), 1, plan.bandCount);
    std::vector<std::unique_ptr<Painter>> painters(static_cast<size_t>(threads));
    fw::ParallelForParticipants(plan.bandCount, threads, [&](int b, int participant) {
        const int from = plan.start[static_cast<size_t>(b)], to = plan.start[static_cast<size_t>(b) + 1];
        if (from == to) return;
        const int y0 = b * kBandRows;
        const QRect band(0, y0, w, std::min(kBandRows, h - y0));
        std::optional<QRegion> inside;
        if (clip) {
            inside = clip->intersected(band);
            if (inside->isEmpty()) return;
        }
        auto clipToBand = [&](QPainter& painter) {
            if (inside)
                painter.setClipRegion(*inside, Qt::ReplaceClip);
            else
                painter.setClipRect(band, Qt::ReplaceClip);
        };
        std::unique_ptr<Painter>& p = painters[static_cast<size_t>(participant)];
        if (!p) {
            p = std::make_unique<Painter>();
            p->view = QImage(bits, w, h, bytesPerLine, format);
            p->painter.begin(&p->view);
        }
        clipToBand(p->painter);
        if constexpr (kTwoPainters) {
            QImage above(bits, w, band.bottom() + 1, bytesPerLine, format);
            QPainter fills(&above);
            clipToBand(fills);
            Worker worker = makeWorker(p->painter, fills);
            for (int k = from; k < to; ++k) paintItem(worker, k, to);
        } else {
            if (!p->worker) p->worker.emplace(makeWorker(p->painter));
            for (int k = from; k < to; ++k) paintItem(*p->worker, k, to);
        }
    });
}

}  // namespace fw::detail

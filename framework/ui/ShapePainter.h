// Painting vector shapes (Group2D and its curve and figure shapes) into a
// QImage by horizontal bands of kBandRows rows. Each band is painted with
// the shapes whose box meets it, in their order, through a painter clipped
// to the band; a band's pixels therefore depend on nothing but the band, and
// painting the bands on one thread or spread over several gives the same
// picture. Internal to framework/ui; callers use Graphics::DrawObject.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/Hash.h"
#include "framework/core/Shapes.h"

namespace fw::detail {

using Hash = fw::Hash64;

// One leaf shape with the transform of the groups above it: a point p of the
// shape lands at (ox + scale * p.x, oy + scale * p.y).
struct PlacedShape {
    const Object2D* shape = nullptr;
    double ox = 0, oy = 0, scale = 1;
    QRectF box;  // device pixels the painting can touch
    // A hash of everything of the shape and its transform that decides its
    // pixels, taken as it is placed (while the shape is at hand).
    uint64_t hash = 0;
    // For a figure whose open sides are joints (FigureShape::OpenSidesAreJoints),
    // its fill colour as 0xRRGGBB; kNoJoint for any other shape. Taken as it
    // is placed, so that a piece's painting looks at the pieces painted before
    // it without going back to their shapes.
    static constexpr uint32_t kNoJoint = 0xFFFFFFFFu;
    uint32_t jointFill = kNoJoint;
};

// The leaves of `shape` moved by (x, y), in drawing order; shapes that draw
// nothing (no border and no fill, degenerate, non-finite) are left out. Large
// groups are walked on `threads` threads (0: one per processor, at most 16);
// the order is the same.
std::vector<PlacedShape> PlaceShapes(const Object2D& shape, double x, double y, int threads = 1);
// The same into `out` (its room kept for the next call).
void PlaceShapes(const Object2D& shape, double x, double y, int threads, std::vector<PlacedShape>& out);
// The same appended to what `out` holds.
void AppendPlacedShapes(const Object2D& shape, double x, double y, int threads, std::vector<PlacedShape>& out);
// The leaves of `count` shapes (null ones hold none) one after the other,
// appended to `out`, all walked at once; firsts[s] (when given) receives the
// index of shape s's first leaf.
void AppendPlacedShapes(const Object2D* const* shapes, size_t count, double x, double y, int threads,
                        std::vector<PlacedShape>& out, size_t* firsts);

constexpr int kBandRows = 64;

// Paints the shapes into `image`, band by band, on `threads` threads (0: one
// per processor, at most 16; each thread takes the next band to paint as it
// becomes free); 1 paints on the calling thread. With a clip, only inside it
// (the same pixels there), and shapes whose box misses it are not painted.
void PaintShapes(QImage& image, const std::vector<PlacedShape>& shapes, bool antialias, int threads,
                 const QRegion* clip = nullptr);
// The same for `count` shapes from `shapes`.
void PaintShapes(QImage& image, const PlacedShape* shapes, size_t count, bool antialias, int threads,
                 const QRegion* clip = nullptr);

// The items of each band of a picture `height` rows high: those whose box
// meets band b are items order[start[b]] .. order[start[b + 1] - 1], in
// drawing order. `box(i)` is the rectangle that item i can touch; items whose
// box misses the picture (or `clip`, when given) are in no band. Many items are planned in chunks on
// `threads` threads (as PaintShapes); the plan is the same.
struct BandPlan {
    int bandCount = 0;
    std::vector<int> start, order;
};
template <class Box>
BandPlan PlanBands(int width, int height, size_t count, Box&& box, int threads = 1,
                   const QRegion* clip = nullptr);

// Paints a plan's bands into `image` on `threads` threads (as PaintShapes),
// each band through a painter of its own over the buffer's rows down to the
// band's last one, clipped to the band (and to `clip` when given: a band
// outside it is not painted). `makeWorker(painter)` is called once for each
// band with that painter and gives a callable `worker(int item)` that paints
// one item through it.
template <class MakeWorker>
void PaintBands(QImage& image, const BandPlan& plan, int threads, MakeWorker&& makeWorker,
                const QRegion* clip = nullptr);

}  // namespace fw::detail

#include "framework/ui/ShapePainterBands.h"

namespace fw::detail {

}  // namespace fw::detail

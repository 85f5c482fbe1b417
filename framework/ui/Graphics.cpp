/*
 * Draws into the image of a Picture: lines, rectangles, ovals, polygons, text, other pictures and
 * vector shapes. Simple calls share one QPainter, opened on first need and left active between
 * calls. Banded drawing and pixel copies end that painter first, take the image from the owner
 * again and write to it by other means. The change hook runs when the shared painter opens, and
 * once after each banded drawing or pixel copy that goes through. The Paint functions take their
 * settings as arguments, so one piece of code serves both routes. Footprints give a hash and a box
 * for what would be drawn, without painting.
 */
#include "framework/ui/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "framework/core/Parallel.h"

#include "framework/ui/Picture.h"
#include "framework/ui/ShapePainter.h"

namespace fw {

struct Graphics::Impl {
    explicit Impl(Picture& p) : owner(p) {}
    // Held by reference: the picture must outlive this object, whose destructor still ends a
    // painter on its image.
    Picture& owner;
    QImage* image = nullptr;
    // Stays active between drawing calls. Code that writes to the image in another way must call
    // End() first.
    QPainter painter;
    std::function<void()> hook;
    std::optional<QRegion> clip;  // SetClip's rectangles, while set
    std::vector<QLineF> lines;  // DrawLines' runs, kept between calls
    QPainterPath ring;          // DrawOval's outline, kept between calls

    // The font made from the text settings it was made for.
    const QFont& Font(const Graphics& g);
    // The font cache: the fields below hold the settings `font` was built from, and count only
    // once fontValid is true.
    QFont font;
    bool fontValid = false;
    std::string fontName;
    double fontSize = -1;
    bool fontBold = false, fontItalic = false, fontUnderline = false;
};

Graphics::Graphics(Picture& owner) : d(std::make_unique<Impl>(owner)) {}

// The painter must let go of the image before the picture can destroy it.
Graphics::~Graphics() { End(); }

// Does nothing when no painter is active, so callers need not test. The next opening starts from
// default painter state, so each drawing method sets the pen, brush and hints it relies on.
void Graphics::End() {
    if (d->painter.isActive()) d->painter.end();
}

void Graphics::SetChangeHook(std::function<void()> hook) { d->hook = std::move(hook); }

// Opens the shared painter on first need and returns the open one after that. Opening it counts as
// a change of the picture, which is why the drawing methods test for empty input before they come
// here.
QPainter& Graphics::Painter() {
    if (!d->painter.isActive()) {
        // Through the owner, so that its change count moves.
        d->image = &d->owner.Image();
        d->painter.begin(d->image);
        // begin() resets the clip, so the stored one is applied at each opening.
        if (d->clip) d->painter.setClipRegion(*d->clip);
        // Called once per opening, not once per drawing: further calls on the open painter do not
        // reach this line until End() has run.
        if (d->hook) d->hook();
    }
    return d->painter;
}

int Graphics::Width() const { return d->owner.Width(); }
int Graphics::Height() const { return d->owner.Height(); }

namespace {

QColor ToQ(Color c) { return QColor(c.r, c.g, c.b); }

// The pen rectangle for a point: centred, the extra pixel of an even size
// right and below.
QRectF PenRect(int x, int y, int pw, int ph) {
    // With pw = 4 at x = 10, (4 - 1) / 2 is 1, so the pen covers pixels 9 to 12: one to the left,
    // two to the right. With pw = 3 it covers 9 to 11.
    return QRectF(x - (pw - 1) / 2, y - (ph - 1) / 2, pw, ph);
}

// Twice the signed area of the triangle o, a, b: its sign tells which way the path turns at a, and
// zero means the three points are in line.
double Cross(const QPointF& o, const QPointF& a, const QPointF& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Convex hull of a few points (monotone chain).
QPolygonF Hull(std::vector<QPointF> pts) {
    // The chain below needs the points from left to right, with ties broken by y. The same order
    // brings duplicates together for unique().
    std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return QPolygonF(QList<QPointF>(pts.begin(), pts.end()));
    // Room for both passes: at most n points from the first and n - 1 from the second.
    std::vector<QPointF> hull(2 * pts.size());
    size_t k = 0;
    // Builds one side of the hull from left to right. A point is dropped when the turn at it is
    // not strictly positive, so points in the middle of a straight edge go too.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Builds the other side from right to left. Starting t at k + 1 keeps this pass from removing
    // the points that the first one settled.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is a repeat and is cut
    // off.
    hull.resize(k - 1);
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

}  // namespace

namespace {

// The calls' painting, on any painter: the surface's own and those of the
// bands of DrawCalls draw through the same code.

void PaintLine(QPainter& p, int x1, int y1, int x2, int y2, Color colour, int penWidth, int penHeight,
               bool antialias) {
    p.setRenderHint(QPainter::Antialiasing, antialias);
    // A pen size of zero or less counts as 1.
    const int pw = std::max(1, penWidth), ph = std::max(1, penHeight);
    if (pw == 1 && ph == 1) {
        QPen pen(ToQ(colour), 1, Qt::SolidLine, Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A line whose ends coincide is one pixel, filled directly and so the same with or without
        // smoothing.
        if (x1 == x2 && y1 == y2) {
            p.fillRect(QRect(x1, y1, 1, 1), ToQ(colour));
        } else if (antialias) {
            // Whole coordinates are pixel corners for a smoothing painter. Adding 0.5 runs the
            // line through pixel centres, so that a level or upright thin line is not spread over
            // two rows or columns.
            p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
        } else {
            p.drawLine(QPoint(x1, y1), QPoint(x2, y2));
            p.fillRect(QRect(x2, y2, 1, 1), ToQ(colour));  // the end point, whatever the stroker did
        }
        return;
    }
    // A rectangular pen swept along the line: the hull of its two positions.
    QRectF a = PenRect(x1, y1, pw, ph), b = PenRect(x2, y2, pw, ph);
    // A 3 by 3 pen from (10, 10) to (20, 10) gives squares spanning 9 to 12 and 19 to 22 across.
    // Their hull is 13 wide and 3 high: the 11 positions plus one pixel at each end.
    QPolygonF hull = Hull({a.topLeft(), a.topRight(), a.bottomLeft(), a.bottomRight(), b.topLeft(), b.topRight(),
                           b.bottomLeft(), b.bottomRight()});
    // The hull already has the full width of the stroke, and an outline would make it thicker.
    p.setPen(Qt::NoPen);
    p.setBrush(ToQ(colour));
    p.drawPolygon(hull, Qt::WindingFill);
}

void PaintFillRect(QPainter& p, int x, int y, int width, int height, Color colour) {
    if (width <= 0 || height <= 0) return;
    p.fillRect(QRect(x, y, width, height), ToQ(colour));
}

void PaintDrawRect(QPainter& p, int x, int y, int width, int height, Color colour, int penWidth, int penHeight) {
    if (width <= 0 || height <= 0) return;
    const int pw = std::max(1, penWidth), ph = std::max(1, penHeight);
    const QColor c = ToQ(colour);
    // The sides would meet or overlap, so the frame is a solid rectangle. A width of 4 with a pen
    // of 2 is such a case.
    if (width <= 2 * pw || height <= 2 * ph) {
        p.fillRect(QRect(x, y, width, height), c);
        return;
    }
    // The frame stays inside the rectangle, and the left and right sides leave the corners to the
    // top and bottom. For 10 by 8 with a pen of 2, the top and bottom take two rows each and the
    // sides the four rows between.
    p.fillRect(QRect(x, y, width, ph), c);
    p.fillRect(QRect(x, y + height - ph, width, ph), c);
    p.fillRect(QRect(x, y + ph, pw, height - 2 * ph), c);
    p.fillRect(QRect(x + width - pw, y + ph, pw, height - 2 * ph), c);
}

// The pixels of a row whose centres lie inside the oval inscribed in
// (x, y, w, h): [first, last], or first > last when none.
std::pair<int, int> OvalSpan(double x, double y, double w, double h, int row) {
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // {1, 0} is the empty span: first > last, which the callers test.
    if (rx <= 0 || ry <= 0) return {1, 0};
    // The distance of the row's centre line from the oval's centre, as a fraction of the vertical
    // radius. At 1 or beyond, the row misses the oval, and the square root below would have no
    // real value past that.
    const double dy = (row + 0.5 - cy) / ry;
    if (dy <= -1 || dy >= 1) return {1, 0};
    const double half = rx * std::sqrt(1 - dy * dy);
    // Pixel i has its centre at i + 0.5, hence the 0.5 taken off before rounding inwards. For a 4
    // by 4 oval at 0, row 0 has dy = -0.75 and half = 1.32, which gives pixels 1 to 2. Row 1 has
    // half = 1.94 and gives 0 to 3.
    return {static_cast<int>(std::ceil(cx - half - 0.5)), static_cast<int>(std::floor(cx + half - 0.5))};
}

// The exact renderer fills ovals by rows of pixel centres, so that they come
// out symmetric.
void PaintFillOval(QPainter& p, int x, int y, int width, int height, Color colour, bool antialias) {
    if (width <= 0 || height <= 0) return;
    const QColor c = ToQ(colour);
    if (!antialias) {
        for (int row = y; row < y + height; ++row) {
            auto [a, b] = OvalSpan(x, y, width, height, row);
            if (a <= b) p.fillRect(QRect(a, row, b - a + 1, 1), c);
        }
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(x, y, width, height));
}

// `ring` is a path kept between calls.
void PaintDrawOval(QPainter& p, QPainterPath& ring, int x, int y, int width, int height, Color colour, int penWidth,
                   int penHeight, bool antialias) {
    if (width <= 0 || height <= 0) return;
    const int pw = std::max(1, penWidth), ph = std::max(1, penHeight);
    // The inner oval needs a positive size both ways. Otherwise the pen fills the whole oval.
    const bool hollow = width > 2 * pw && height > 2 * ph;
    const QColor c = ToQ(colour);
    if (!antialias) {
        for (int row = y; row < y + height; ++row) {
            auto [a, b] = OvalSpan(x, y, width, height, row);
            if (a > b) continue;
            // The inner span is empty for a solid oval and also for the rows above and below the
            // hole. Such rows are painted from edge to edge.
            auto [ia, ib] = hollow ? OvalSpan(x + pw, y + ph, width - 2 * pw, height - 2 * ph, row) : std::pair(1, 0);
            if (ia > ib) {
                p.fillRect(QRect(a, row, b - a + 1, 1), c);
            } else {
                // The row falls into a left and a right piece around the hole. For a 6 by 6 oval
                // at 0 with a pen of 1, row 2 spans 0 to 5 outside and 1 to 4 inside, so pixels 0
                // and 5 are painted.
                if (ia > a) p.fillRect(QRect(a, row, ia - a, 1), c);
                if (b > ib) p.fillRect(QRect(ib + 1, row, b - ib, 1), c);
            }
        }
        return;
    }
    ring.clear();
    // Under the odd-even rule the inner ellipse, lying within the outer one, becomes a hole.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QRectF(x, y, width, height));
    if (hollow) ring.addEllipse(QRectF(x + pw, y + ph, width - 2 * pw, height - 2 * ph));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(ring, c);
}

// Everything comes from the call, nothing from the fields of a Graphics. For a line x2 and y2 are
// the other end; for the other kinds they are the width and height.
void PaintCall(QPainter& p, QPainterPath& ring, const Graphics::Call& c) {
    switch (c.kind) {
        case Graphics::Call::Kind::Line:
            PaintLine(p, c.x1, c.y1, c.x2, c.y2, c.colour, c.penWidth, c.penHeight, c.antialias);
            break;
        case Graphics::Call::Kind::FillRect:
            PaintFillRect(p, c.x1, c.y1, c.x2, c.y2, c.colour);
            break;
        case Graphics::Call::Kind::DrawRect:
            PaintDrawRect(p, c.x1, c.y1, c.x2, c.y2, c.colour, c.penWidth, c.penHeight);
            break;
        case Graphics::Call::Kind::FillOval:
            PaintFillOval(p, c.x1, c.y1, c.x2, c.y2, c.colour, c.antialias);
            break;
        case Graphics::Call::Kind::DrawOval:
            PaintDrawOval(p, ring, c.x1, c.y1, c.x2, c.y2, c.colour, c.penWidth, c.penHeight, c.antialias);
            break;
    }
}

// The device pixels a call can touch, with a margin for the pen and the
// smoothing around it.
QRectF CallBox(const Graphics::Call& c) {
    // A pen of 1 gives a margin of 3. A line from (10, 10) to (20, 10) then has a box from 7 to 24
    // across and 7 to 14 down.
    const double pad = 2 + std::max({1, c.penWidth, c.penHeight});
    double left, top, right, bottom;
    if (c.kind == Graphics::Call::Kind::Line) {
        left = std::min(c.x1, c.x2);
        // Pixel x reaches to x + 1, so the far edge lies one past the larger coordinate.
        right = std::max(c.x1, c.x2) + 1.0;
        top = std::min(c.y1, c.y2);
        bottom = std::max(c.y1, c.y2) + 1.0;
    } else {
        left = c.x1;
        top = c.y1;
        // A negative size counts as zero, and the sum is made in double so that large coordinates
        // cannot overflow an int.
        right = c.x1 + static_cast<double>(std::max(0, c.x2));
        bottom = c.y1 + static_cast<double>(std::max(0, c.y2));
    }
    return QRectF(QPointF(left - pad, top - pad), QPointF(right + pad, bottom + pad));
}

// Small smooth ovals as pictures painted once and laid down where each call
// asks: an oval at whole-pixel coordinates covers the same parts of its
// pixels wherever it lies, so the picture laid over the drawing leaves the
// pixels that painting the oval there leaves. The graph's points are
// hundreds of copies of two or three such ovals.
class OvalesToutesFaites {
public:
    // Paints one picture for each distinct oval that qualifies. Nothing changes the list
    // afterwards, so the painters of all bands can read it at once.
    explicit OvalesToutesFaites(const Graphics::Call* calls, size_t count) {
        QPainterPath ring;
        for (size_t k = 0; k < count; ++k) {
            const Graphics::Call& c = calls[k];
            if (!Servie(c) || Trouver(c)) continue;
            // Once the list is full, ovals not found in it are simply painted call by call.
            if (ovales_.size() == kMaxOvales) break;
            QImage image(c.x2 + 2 * kMarge, c.y2 + 2 * kMarge, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels. They must be transparent for only the oval to
            // show when the picture is laid down.
            image.fill(Qt::transparent);
            {
                // The inner block ends this painter before the image is moved into the list.
                QPainter p(&image);
                Graphics::Call ici = c;
                // Only the position changes. The size, colour and pen stay those of the call, and
                // the margin keeps smoothed edge pixels inside the picture.
                ici.x1 = kMarge;
                ici.y1 = kMarge;
                PaintCall(p, ring, ici);
            }
            // The call is stored as the model to compare with. Its position comes along but Meme
            // does not look at it.
            ovales_.push_back({c, std::move(image)});
        }
    }

    // Lays the oval of the call down, or returns false for a call drawn otherwise.
    bool Poser(QPainter& p, const Graphics::Call& c) const {
        if (!Servie(c)) return false;
        const QImage* image = Trouver(c);
        if (!image) return false;
        // The oval starts kMarge pixels inside its picture, so for x1 = 100 the picture is laid
        // from 98.
        p.drawImage(QPoint(c.x1 - kMarge, c.y1 - kMarge), *image);
        return true;
    }

private:
    static constexpr int kMarge = 2;
    static constexpr int kCoteMax = 48;
    // Also bounds the search in Trouver, which goes through the list one by one for each call.
    static constexpr size_t kMaxOvales = 32;

    static bool Servie(const Graphics::Call& c) {
        return c.antialias && (c.kind == Graphics::Call::Kind::FillOval || c.kind == Graphics::Call::Kind::DrawOval) &&
               c.x2 > 0 && c.y2 > 0 && c.x2 <= kCoteMax && c.y2 <= kCoteMax;
    }
    // Both calls have passed Servie, so smoothing need not be compared. The pen matters only for
    // an outline, and sizes below 1 are equal to 1, as they are when painted.
    static bool Meme(const Graphics::Call& a, const Graphics::Call& b) {
        return a.kind == b.kind && a.x2 == b.x2 && a.y2 == b.y2 && a.colour == b.colour &&
               (a.kind == Graphics::Call::Kind::FillOval ||
                (std::max(1, a.penWidth) == std::max(1, b.penWidth) &&
                 std::max(1, a.penHeight) == std::max(1, b.penHeight)));
    }
    // The pointer leads into ovales_ and holds only until the list next grows.
    const QImage* Trouver(const Graphics::Call& c) const {
        for (const auto& [modele, image] : ovales_)
            if (Meme(modele, c)) return &image;
        return nullptr;
    }

    std::vector<std::pair<Graphics::Call, QImage>> ovales_;
};

}  // namespace

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    PaintLine(Painter(), x1, y1, x2, y2, ForeColor, PenWidth, PenHeight, AntiAlias);
}

void Graphics::DrawLines(const Line* lines, size_t count) {
    if (count == 0) return;
    const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
    // Only smooth lines one pixel wide can share a single drawLines call. A wider pen needs a hull
    // for each line, and an unsmoothed line needs its end point filled in.
    if (pw != 1 || ph != 1 || !AntiAlias) {
        for (size_t k = 0; k < count; ++k) DrawLine(lines[k].x1, lines[k].y1, lines[k].x2, lines[k].y2);
        return;
    }
    // The smooth thin lines go to the painter in runs, a point between them
    // (a line whose ends coincide) in its place in the order.
    QPainter& p = Painter();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour = ToQ(ForeColor);
    // The same pen and half-pixel shift as in PaintLine, so lines look alike by either route.
    p.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(Qt::NoBrush);
    std::vector<QLineF>& run = d->lines;
    run.clear();
    auto drawRun = [&] {
        if (!run.empty()) p.drawLines(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    for (size_t k = 0; k < count; ++k) {
        const Line& l = lines[k];
        if (l.x1 == l.x2 && l.y1 == l.y2) {
            // The lines gathered so far are painted first, so that the point lies over them as it
            // would one call at a time.
            drawRun();
            p.fillRect(QRect(l.x1, l.y1, 1, 1), colour);
        } else {
            run.emplace_back(QPointF(l.x1 + 0.5, l.y1 + 0.5), QPointF(l.x2 + 0.5, l.y2 + 0.5));
        }
    }
    // Paints what was gathered after the last point.
    drawRun();
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    PaintFillRect(Painter(), x, y, width, height, ForeColor);
}

void Graphics::ClearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    QPainter& p = Painter();
    // The painter stays open between calls, so the composition mode must be put back or later
    // drawings would replace pixels instead of blending.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(x, y, width, height), ToQ(BackColor));
    p.restore();
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    PaintDrawRect(Painter(), x, y, width, height, ForeColor, PenWidth, PenHeight);
}

void Graphics::FillOval(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    PaintFillOval(Painter(), x, y, width, height, ForeColor, AntiAlias);
}

void Graphics::DrawOval(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    PaintDrawOval(Painter(), d->ring, x, y, width, height, ForeColor, PenWidth, PenHeight, AntiAlias);
}

// Paints the calls as if one after the other. A long list is split into bands of the picture,
// painted by several threads.
void Graphics::DrawCalls(const Call* calls, size_t count, int threads) {
    if (count == 0) return;
    // A short run is not worth the threads: it is drawn straight through.
    constexpr size_t kShortRun = 256;
    threads = fw::ThreadCount(threads);
    if (count < kShortRun || threads == 1) {
        QPainter& p = Painter();
        for (size_t k = 0; k < count; ++k) PaintCall(p, d->ring, calls[k]);
        return;
    }
    const QRegion* clip = d->clip ? &*d->clip : nullptr;
    const detail::BandPlan plan = detail::PlanBands(
        Width(), Height(), count, [&](size_t i) { return CallBox(calls[i]); }, threads, clip);
    // The picture's own painter ends; Image() counts the painting as a change.
    End();
    // Built before the band painting starts, so the threads share finished pictures and none has
    // to paint them again.
    const OvalesToutesFaites ovales(calls, count);
    detail::PaintBands(
        d->owner.Image(), plan, threads,
        [&](QPainter& painter) {
            // Each painter gets its own function object with its own path. A shared `ring` would
            // be rewritten by several threads at once.
            return [&painter, &ovales, calls, ring = QPainterPath()](int i) mutable {
                const Call& c = calls[static_cast<size_t>(i)];
                if (!ovales.Poser(painter, c)) PaintCall(painter, ring, c);
            };
        },
        clip);
    // Painter(), which otherwise calls the hook, had no part in this drawing.
    if (d->hook) d->hook();
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
    if (width <= 0 || height <= 0) return;
    QPainter& p = Painter();
    p.setRenderHint(QPainter::Antialiasing, AntiAlias);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQ(ForeColor));
    // The arc sizes are full widths, halved here into radii and held to half of each side. An arc
    // of 20 on a width of 10 gives 10, cut down to 5. The size test above keeps the upper limits
    // positive, as clamp needs.
    double rx = std::clamp(arcWidth / 2.0, 0.0, width / 2.0), ry = std::clamp(arcHeight / 2.0, 0.0, height / 2.0);
    p.drawRoundedRect(QRectF(x, y, width, height), rx, ry);
}

void Graphics::FillPolygon(const std::vector<int32_t>& points) {
    // Entry 0 is skipped and the pairs start at entry 1: seven entries give three points, and an
    // eighth would be ignored. The empty list is handled apart because size() - 1 would wrap round
    // to a huge number.
    const size_t n = points.size() < 1 ? 0 : (points.size() - 1) / 2;
    if (n < 2) return;
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i) poly << QPointF(points[1 + 2 * i], points[2 + 2 * i]);
    QPainter& p = Painter();
    p.setRenderHint(QPainter::Antialiasing, AntiAlias);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQ(ForeColor));
    // With the winding rule, parts that the outline goes round twice in the same direction stay
    // filled.
    p.drawPolygon(poly, Qt::WindingFill);
}

void Graphics::DrawPolygon(const std::vector<int32_t>& points) {
    const size_t n = points.size() < 1 ? 0 : (points.size() - 1) / 2;
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) {
        // Wraps round at the end: with three points the last line runs from point 2 back to point
        // 0.
        size_t j = (i + 1) % n;
        DrawLine(points[1 + 2 * i], points[2 + 2 * i], points[1 + 2 * j], points[2 + 2 * j]);
    }
}

// ---- Text ---------------------------------------------------------------------

namespace {

QFont MakeFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
    // Starting from the application's font leaves its family in place for an empty or system name,
    // and its size when the given one is not a positive finite number.
    QFont font = QGuiApplication::font();
    if (!name.empty() && name != "System" && name != "system") font.setFamily(QString::fromStdString(name));
    // Rounded to whole pixels and at least 1: 12.5 becomes 13, and 0.3 becomes 1 instead of 0.
    if (size > 0 && std::isfinite(size)) font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// The lines of a text: at explicit line endings, then between words.
std::vector<QString> LayOutLines(const QString& text, const QFontMetrics& fm, int wrapWidth) {
    std::vector<QString> lines;
    QString normalised = text;
    // The pairs go first. If single returns were replaced before them, each "\r\n" would end two
    // lines.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        // An empty paragraph has no width and passes here too, so blank lines keep their place in
        // the result.
        if (wrapWidth <= 0 || fm.horizontalAdvance(para) <= wrapWidth) {
            lines.push_back(para);
            continue;
        }
        QString line;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString& word : words) {
            QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word that starts a line is accepted whatever its width, so one that is too wide
            // stands alone and runs past the limit, unbroken. With a limit of 50, two words 30
            // wide each take a line of their own.
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // The loop stores a line only when the next word overflows it, so the last one is still
        // pending here.
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void Graphics::DrawString(std::string_view text, int x, int y, int wrapWidth) {
    if (text.empty()) return;
    QPainter& p = Painter();
    const QFont& font = d->Font(*this);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing, AntiAlias);
    p.setPen(ToQ(ForeColor));
    QFontMetrics fm(font);
    const auto lines = LayOutLines(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), fm, wrapWidth);
    // `y` is the baseline of the first line, not its top.
    int baseline = y;
    for (const QString& line : lines) {
        // An empty line paints nothing but still moves the baseline down.
        if (!line.isEmpty()) p.drawText(QPoint(x, baseline), line);
        baseline += fm.lineSpacing();
    }
}

// Measures the text as a single run, without breaking or wrapping it. No painter is opened, so
// measuring does not count as a change.
int Graphics::StringWidth(std::string_view text) const {
    QFontMetrics fm(d->Font(*this));
    return fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int Graphics::TextAscent() const { return QFontMetrics(d->Font(*this)).ascent(); }

// Rebuilds the font only when a text setting differs from the cached one. The reference is to the
// cached font itself, which a later call may change.
const QFont& Graphics::Impl::Font(const Graphics& g) {
    if (!fontValid || fontName != g.TextFont || fontSize != g.TextSize || fontBold != g.Bold ||
        fontItalic != g.Italic || fontUnderline != g.Underline) {
        font = MakeFont(g.TextFont, g.TextSize, g.Bold, g.Italic, g.Underline);
        fontName = g.TextFont;
        fontSize = g.TextSize;
        fontBold = g.Bold;
        fontItalic = g.Italic;
        fontUnderline = g.Underline;
        fontValid = true;
    }
    // Set on each call and not among the settings compared above, so switching AntiAlias takes
    // effect without building the font again.
    font.setStyleStrategy(g.AntiAlias ? QFont::PreferDefault : QFont::NoAntialias);
    return font;
}

// ---- Pictures -------------------------------------------------------------------

void Graphics::DrawPicture(const Picture& picture, int x, int y) {
    // The image cannot be read while it is painted on, so a picture drawn onto itself goes through
    // a copy. The copy is another object, so the inner call does not come back here.
    if (&picture == &d->owner) {
        PicturePtr copy = picture.Clone();
        DrawPicture(*copy, x, y);
        return;
    }
    const QImage& image = picture.MaskedImage();
    Painter().drawImage(QPoint(x, y), image);
}

void Graphics::DrawPicture(const Picture& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
    if (&picture == &d->owner) {
        PicturePtr copy = picture.Clone();
        DrawPicture(*copy, dx, dy, dw, dh, sx, sy, sw, sh);
        return;
    }
    constexpr int kOwnSize = -10000;
    // The marker is negative, so it must be replaced before the test for empty sizes, which would
    // reject it.
    if (dw == kOwnSize) dw = picture.Width();
    if (dh == kOwnSize) dh = picture.Height();
    if (sw == kOwnSize) sw = picture.Width();
    if (sh == kOwnSize) sh = picture.Height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    const QImage& image = picture.MaskedImage();
    QPainter& p = Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, AntiAlias);
    p.drawImage(QRect(dx, dy, dw, dh), image, QRect(sx, sy, sw, sh));
}

// ---- Vector shapes ----------------------------------------------------------------

void Graphics::DrawObject(const Object2D& shape, double x, double y) { DrawObjectParallel(shape, x, y, 1); }

void Graphics::DrawObject(const std::shared_ptr<Object2D>& shape, double x, double y) {
    // A null pointer draws nothing.
    if (shape) DrawObject(*shape, x, y);
}

void Graphics::DrawObjectParallel(const Object2D& shape, double x, double y, int threads) {
    // The list is kept from call to call with its room (pictures come and go
    // with every redraw).
    thread_local std::vector<detail::PlacedShape> placed;
    detail::PlaceShapes(shape, x, y, threads, placed);
    // With nothing to paint, the method leaves before the image is fetched as changed and before
    // the hook.
    if (placed.empty()) return;
    // The picture's own painter ends; Image() counts the painting as a change.
    End();
    detail::PaintShapes(d->owner.Image(), placed, AntiAlias, threads, d->clip ? &*d->clip : nullptr);
    placed.clear();
    if (d->hook) d->hook();
}

// ---- Clipping, pixel copies and footprints -------------------------------------------

void Graphics::SetClip(const std::vector<Rect>& rects) {
    // The clip is the union of the rectangles that have an area. When there are none it is set but
    // empty, which is not the same as no clip: Clipped() is then true.
    QRegion region;
    for (const Rect& r : rects)
        if (r.w > 0 && r.h > 0) region += QRect(r.x, r.y, r.w, r.h);
    d->clip = std::move(region);
    // An open painter takes the new clip at once; otherwise Painter() applies it at the next
    // opening.
    if (d->painter.isActive()) d->painter.setClipRegion(*d->clip);
}

void Graphics::ClearClip() {
    d->clip.reset();
    if (d->painter.isActive()) d->painter.setClipping(false);
}

bool Graphics::Clipped() const { return d->clip.has_value(); }

// Replaces the pixels of the given areas with those at the same places in `from`. The rectangles
// alone choose the pixels: the clip set by SetClip is not applied.
void Graphics::CopyPixels(const Picture& from, const std::vector<Rect>& rects) {
    if (&from == &d->owner) return;
    const QImage& source = from.Image();
    End();
    QImage& target = d->owner.Image();
    const QRect all = target.rect();
    if (source.size() != target.size()) return;
    // Copying bytes is right only when both images store a pixel alike, and the sizes below count
    // four bytes a pixel.
    const bool sameFormat = source.format() == target.format() && target.depth() == 32;
    QPainter painter;
    // Rows straight from buffer to buffer; a large area by bands of rows on
    // several threads.
    uchar* targetBits = sameFormat ? target.bits() : nullptr;
    // Both pointers are taken once, before any thread starts: bits() can give a shared image a new
    // buffer, which must not happen while rows are being written.
    const uchar* sourceBits = source.constBits();
    const qsizetype targetLine = target.bytesPerLine(), sourceLine = source.bytesPerLine();
    for (const Rect& r : rects) {
        // Cutting the area to the image keeps the row copies below within both buffers, which have
        // the same size.
        const QRect area = QRect(r.x, r.y, r.w, r.h).intersected(all);
        if (area.isEmpty()) continue;
        if (sameFormat) {
            const size_t bytes = static_cast<size_t>(area.width()) * 4;
            constexpr int kRows = 64;
            // Rounded up: 130 rows make three bands of 64, 64 and 2. No two bands share a row, so
            // the threads never write the same bytes.
            const int bands = (area.height() + kRows - 1) / kRows;
            // The limit is 2 MiB. An area 1000 pixels wide has 4000 bytes a row and reaches it at
            // 525 rows.
            const bool large = static_cast<size_t>(area.height()) * bytes >= (size_t{1} << 21);
            fw::ParallelFor(bands, large ? 0 : 1, [&](int b) {
                // QRect::bottom() is the last row inside, hence the + 1 for an end that is not
                // included.
                const int y0 = area.top() + b * kRows, y1 = std::min(area.bottom() + 1, y0 + kRows);
                for (int y = y0; y < y1; ++y)
                    std::memcpy(targetBits + y * targetLine + static_cast<size_t>(area.left()) * 4,
                                sourceBits + y * sourceLine + static_cast<size_t>(area.left()) * 4, bytes);
            });
            continue;
        }
        // Opened at the first area that needs it, then used for the rest. Drawing converts between
        // the formats, and the Source mode copies alpha instead of blending.
        if (!painter.isActive()) {
            painter.begin(&target);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        }
        painter.drawImage(area.topLeft(), source, area);
    }
    if (painter.isActive()) painter.end();
    if (d->hook) d->hook();
}

namespace {

using detail::Hash;

// Rounds away from the box and adds a pixel on each side: 2.3 to 5.1 becomes 1 to 7, a width of 6.
// The size is at least 1 whatever the box.
Graphics::Rect Outward(const QRectF& box) {
    const int left = static_cast<int>(std::floor(box.left())) - 1, top = static_cast<int>(std::floor(box.top())) - 1;
    const int right = static_cast<int>(std::ceil(box.right())) + 1;
    const int bottom = static_cast<int>(std::ceil(box.bottom())) + 1;
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

// The footprints of `count` placed shapes, appended to `out`.
void PlacedFootprints(const detail::PlacedShape* placed, size_t count, bool antialias, int threads,
                      std::vector<Graphics::Footprint>& out) {
    const size_t first = out.size();
    // The slots exist before the threads start and each writes only its own, so the order is that
    // of the shapes whichever thread finishes first.
    out.resize(first + count);
    constexpr size_t kChunk = 1024;
    // Rounded up: 2500 shapes make three chunks, the last with 452. A single chunk is run with one
    // thread.
    const int chunks = static_cast<int>((count + kChunk - 1) / kChunk);
    fw::ParallelFor(chunks, chunks > 1 ? threads : 1, [&](int c) {
        const size_t end = std::min(count, (static_cast<size_t>(c) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(c) * kChunk; i < end; ++i) {
            const detail::PlacedShape& p = placed[i];
            Hash h;
            h.Add(p.hash);
            // The same shape gives other pixels with smoothing than without, so the two must not
            // have the same hash.
            h.Add(uint64_t{antialias ? 0x5EED1u : 0x5EED0u});  // the last values mixed in full
            out[first + i] = {h.h, Outward(p.box)};
        }
    });
}

}  // namespace

// Appends to `out` without painting anything or touching the picture. It works on any shape,
// placed with its origin at (x, y).
void Graphics::ShapeFootprints(const Object2D& shape, double x, double y, bool antialias, int threads,
                               std::vector<Footprint>& out) {
    // Kept from call to call with its room, as DrawObjectParallel's.
    thread_local std::vector<detail::PlacedShape> placed;
    detail::PlaceShapes(shape, x, y, threads, placed);
    PlacedFootprints(placed.data(), placed.size(), antialias, threads, out);
    placed.clear();
}

struct Graphics::Placement::Impl {
    std::vector<detail::PlacedShape> placed;
};

namespace {

// The room of the last placement to go, for the next one (a redraw places
// every shape of the drawing, and fresh memory of that size costs more to
// touch than to fill).
thread_local std::vector<detail::PlacedShape> gPlacementRoom;

}  // namespace

// Takes over the spare room by swapping, which leaves the thread's spare empty. A second placement
// alive at the same time starts without room.
Graphics::Placement::Placement() : d(std::make_unique<Impl>()) { d->placed.swap(gPlacementRoom); }

Graphics::Placement::~Placement() {
    // Only the larger of the two buffers is kept. It is cleared before the swap because the next
    // placement must start with no shapes in it.
    if (d->placed.capacity() > gPlacementRoom.capacity()) {
        d->placed.clear();
        d->placed.swap(gPlacementRoom);
    }
}

// Appends the shape's parts and returns the index of the first. With Size() as the end, this gives
// the range that Footprints and DrawPlaced take.
size_t Graphics::Placement::Add(const Object2D& shape, double x, double y, int threads) {
    const size_t first = d->placed.size();
    detail::AppendPlacedShapes(shape, x, y, threads, d->placed);
    return first;
}

void Graphics::Placement::Add(const std::vector<const Object2D*>& shapes, double x, double y, int threads,
                              std::vector<size_t>& firsts) {
    // One entry more than there are shapes. The extra one holds the end of the list, so the last
    // shape's range ends in an entry like the others.
    firsts.resize(shapes.size() + 1);
    detail::AppendPlacedShapes(shapes.data(), shapes.size(), x, y, threads, d->placed, firsts.data());
    firsts[shapes.size()] = d->placed.size();
}

size_t Graphics::Placement::Size() const { return d->placed.size(); }

void Graphics::Placement::Footprints(size_t first, size_t last, bool antialias, int threads,
                                     std::vector<Footprint>& out) const {
    // The end is cut down before the comparison, so a start past the list is caught as well. With
    // 10 entries, 8 to 20 gives entries 8 and 9, and 12 to 20 gives none.
    last = std::min(last, d->placed.size());
    if (first >= last) return;
    PlacedFootprints(d->placed.data() + first, last - first, antialias, threads, out);
}

// Paints a range of shapes already placed, without working out their places again. Smoothing comes
// from AntiAlias here but from an argument in Footprints: the two must agree for a footprint to
// match what is drawn.
void Graphics::DrawPlaced(const Placement& placement, size_t first, size_t last, int threads) {
    const std::vector<detail::PlacedShape>& placed = placement.d->placed;
    last = std::min(last, placed.size());
    if (first >= last) return;
    // The picture's own painter ends; Image() counts the painting as a change.
    End();
    detail::PaintShapes(d->owner.Image(), placed.data() + first, last - first, AntiAlias, threads,
                        d->clip ? &*d->clip : nullptr);
    if (d->hook) d->hook();
}

// The hash takes in each field that PaintCall reads. A new field that alters the pixels must be
// added here too, or calls that look different would share a hash.
Graphics::Footprint Graphics::CallFootprint(const Call& c) {
    Hash h;
    h.Add(static_cast<int>(c.kind) + 100);
    h.Add(c.x1);
    h.Add(c.y1);
    h.Add(c.x2);
    h.Add(c.y2);
    h.Add(c.colour);
    h.Add(c.penWidth);
    h.Add(c.penHeight);
    h.Add(c.antialias ? 1 : 0);
    return {h.h, Outward(CallBox(c))};
}

}  // namespace fw

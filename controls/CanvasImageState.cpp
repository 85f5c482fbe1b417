/*
 * Turns mouse positions, zoom and pan offsets into the picture's place on the canvas. DeltaX and
 * DeltaY are the shared state: HandPan and ZoomImage write them in picture pixels, and
 * ComputeLayout reads them to derive the rectangles and scroll values. Both axes go through the
 * same helpers, LayoutAxis and PanAxis. MouseDown has to come before a series of HandPan calls,
 * since it sets the point from which the first movement is measured.
 */
#include "controls/CanvasImageState.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Text.h"

namespace {

bool Is(const std::string& mode, const char* name) { return fw::SameText(mode, name); }

struct AxisLayout {
    int32_t troncature = 0;
    double debut = 0;
    double largeur = 0;
};

// One axis of the view layout: the picture's first `troncature` columns lie
// before the view, the drawn part starts at canvas position `debut` and is
// `largeur` picture pixels long.
AxisLayout LayoutAxis(int32_t delta, int32_t extent, int32_t source, double zoom) {
    AxisLayout a;
    // The canvas extent in picture pixels: 200 canvas pixels at zoom 2 show 100 picture pixels.
    const double view = extent / zoom;
    if (delta < 0) {
        // Converting before negating keeps the smallest int32_t from overflowing.
        a.troncature = fw::ToInt32(-static_cast<double>(delta));
        a.debut = 0;
        // With view 100 and delta -30, a source of 120 ends inside the view and leaves 120 - 30 =
        // 90 columns to draw; a source of 500 fills all 100.
        if (source < view - delta) {
            a.largeur = static_cast<double>(source) + delta;
        } else {
            a.largeur = std::ceil(view);
        }
    } else {
        a.troncature = 0;
        // With zoom 2 and delta 10 the picture starts at canvas position 20, and a view of 100 has
        // room for 90 picture columns after that margin.
        a.debut = std::ceil(zoom * delta);
        if (view < static_cast<double>(source) + delta) {
            a.largeur = std::ceil(view - delta);
        } else {
            a.largeur = source;
        }
    }
    // A picture panned wholly out of the view has nothing left to draw.
    if (!(a.largeur > 0)) a.largeur = 0;
    return a;
}

}  // namespace

void CanvasImageState::Open(int32_t width, int32_t height) {
    // Only these fields are reset; the pan offsets, the mode and the curves keep their values.
    CouleurFond = fw::Color(0, 0, 0);
    FacteurZoom = 1.0;
    Marges = false;
    AncienneLargeurFenetre = width;
    AncienneHauteurFenetre = height;
    NouvelleLargeurFenetre = width;
    NouvelleHauteurFenetre = height;
}

double CanvasImageState::EffectiveZoom() const {
    // NaN fails the first comparison, so it also gives 1. The other methods divide by this result
    // and rely on it being positive and finite.
    return (FacteurZoom > 0 && std::isfinite(FacteurZoom)) ? FacteurZoom : 1.0;
}

// ---- Mouse ------------------------------------------------------------------------

CanvasCursor CanvasImageState::MouseDown(int32_t x, int32_t y) {
    XDown = x;
    YDown = y;
    if (Is(ModeActif, "Main")) return CanvasCursor::ClosedHand;
    if (Is(ModeActif, "Aucun")) return CanvasCursor::Arrow;
    return CanvasCursor::Unchanged;
}

CanvasCursor CanvasImageState::CursorAtMoveOrRelease() const {
    return Is(ModeActif, "Main") ? CanvasCursor::OpenHand : CanvasCursor::Arrow;
}

CanvasDragAction CanvasImageState::DragAction() const {
    for (const char* mode :
         {"BezierCurve", "CadreSelection", "CadreSelectionPersVH", "CadreSelectionPersV", "CadreSelectionPersH"}) {
        if (Is(ModeActif, mode)) return CanvasDragAction::Forward;
    }
    if (Is(ModeActif, "Main")) return CanvasDragAction::PanThenForward;
    return CanvasDragAction::Nothing;
}

int32_t CanvasImageState::PanAxis(int32_t delta, int32_t move, int32_t extent, int32_t pictureExtent,
                                  double zoom) const {
    // The movement is in canvas pixels and the offset in picture pixels, so 50 canvas pixels at
    // zoom 2 shift the offset by 25.
    const int32_t n = fw::ToInt32(static_cast<double>(delta) + static_cast<double>(move) / zoom);
    const double view = extent / zoom;

    // The offsets the picture may take: [lo, hi].
    int32_t lo = 0, hi = 0;
    if (Marges) {
        // |offset| below the larger of the picture and the view.
        const double limit = std::max(static_cast<double>(pictureExtent), view);
        // Taking the ceiling before subtracting 1 keeps the bound strictly below the limit for
        // fractions too: 300 gives 299, and 300.5 gives 300.
        hi = fw::ToInt32(std::ceil(limit) - 1);
        lo = -hi;
    } else {
        // No margin at the start, and the view ends at or before the
        // picture's last column: -offset + view <= picture.
        lo = fw::ToInt32(std::ceil(view - pictureExtent));
        hi = 0;
    }
    // Without margins this is a picture smaller than the view: view 400 and picture 300 give lo =
    // 100 above hi = 0. Its offset stays as it was, for example the 50 that ZoomImage gives it
    // when centring.
    if (lo > hi) return delta;  // the picture cannot move on this axis

    // With limits -200 to 0, an offset of -10 moved by 25 would become 15 and stops at 0. An
    // offset of 50 from outside stays at 50 for a step to 20, but accepts a step to -5.
    if (delta >= lo && delta <= hi) return std::clamp(n, lo, hi);
    // An offset set from outside the limits: a step is taken only when it
    // lands inside them.
    return (n >= lo && n <= hi) ? n : delta;
}

bool CanvasImageState::HandPan(int32_t x, int32_t y, int32_t width, int32_t height,
                               std::optional<PictureSize> picture) {
    if (!picture) return false;
    XDrag = x;
    YDrag = y;
    const double zoom = EffectiveZoom();
    // An axis without movement is skipped, so its offset is left exactly as it was.
    if (XDrag != XDown) {
        // The difference of two int32_t values may not fit in 32 bits, so it is formed in 64 bits
        // and clamped before the narrowing.
        const int64_t move = int64_t{XDrag} - XDown;
        DeltaX = PanAxis(DeltaX, static_cast<int32_t>(std::clamp<int64_t>(move, INT32_MIN, INT32_MAX)), width,
                         picture->Width, zoom);
    }
    if (YDrag != YDown) {
        const int64_t move = int64_t{YDrag} - YDown;
        DeltaY = PanAxis(DeltaY, static_cast<int32_t>(std::clamp<int64_t>(move, INT32_MIN, INT32_MAX)), height,
                         picture->Height, zoom);
    }
    // The pointer's progress past a limit is not kept: dragging back moves
    // the picture back at once.
    XDown = XDrag;
    YDown = YDrag;
    return true;
}

bool CanvasImageState::ZoomImage(int32_t width, int32_t height, std::optional<PictureSize> picture) {
    if (!picture) return false;
    const double zoom = EffectiveZoom();
    // The offset is kept only when the zoomed picture is wider than the canvas and already panned
    // left. A picture 300 wide on a canvas of 200 at zoom 1 with offset 0 gets (-300 + 200) / 2 =
    // -50, which a second call then keeps.
    if (!(width < zoom * picture->Width && DeltaX < 0)) {
        DeltaX = fw::ToInt32(((-static_cast<double>(picture->Width)) + width / zoom) / 2);
    }
    if (!(height < zoom * picture->Height && DeltaY < 0)) {
        DeltaY = fw::ToInt32(((-static_cast<double>(picture->Height)) + height / zoom) / 2);
    }
    return true;
}

FittedCanvas CanvasImageState::FitPicture(PictureSize picture, int32_t width, int32_t height, int32_t mode) {
    FittedCanvas fitted{width, height};
    // Returning here protects the divisions below and leaves both FacteurZoom and FacteurZoomOld
    // untouched.
    if (picture.Width <= 0 || picture.Height <= 0 || width <= 0 || height <= 0) return fitted;
    const double rW = static_cast<double>(picture.Width) / width;
    const double rH = static_cast<double>(picture.Height) / height;
    FacteurZoomOld = FacteurZoom;
    // The axis with the larger ratio decides the zoom, so the whole picture fits. A 400 x 200
    // picture on a 300 x 300 canvas has ratios 1.33 and 0.67: the width decides, the zoom is 0.75,
    // and mode 0 reduces the height to 150.
    if (rW < rH) {
        FacteurZoom = static_cast<double>(height) / picture.Height;
        if (mode == 0) fitted.Width = fw::ToInt32((static_cast<double>(picture.Width) / picture.Height) * height);
    } else {
        FacteurZoom = static_cast<double>(width) / picture.Width;
        if (mode == 0) fitted.Height = fw::ToInt32((static_cast<double>(picture.Height) / picture.Width) * width);
    }
    return fitted;
}

// ---- View layout ----------------------------------------------------------------------

ViewRects CanvasImageState::ComputeLayout(int32_t width, int32_t height, PictureSize source) {
    const double zoom = EffectiveZoom();
    const AxisLayout h = LayoutAxis(DeltaX, width, source.Width, zoom);
    const AxisLayout v = LayoutAxis(DeltaY, height, source.Height, zoom);
    TroncatureH = h.troncature;
    DebutDessinH = h.debut;
    LargeurImageSource = h.largeur;
    TroncatureV = v.troncature;
    DebutDessinV = v.debut;
    HauteurImageSource = v.largeur;

    ViewRects r;
    r.SourceX = TroncatureH;
    r.SourceY = TroncatureV;
    r.SourceWidth = fw::ToInt32(LargeurImageSource);
    r.SourceHeight = fw::ToInt32(HauteurImageSource);
    r.DestX = fw::ToInt32(DebutDessinH);
    r.DestY = fw::ToInt32(DebutDessinV);
    // Rounding up keeps a partly covered last pixel: 33 source columns at zoom 1.5 make 49.5,
    // drawn 50 wide.
    r.DestWidth = fw::ToInt32(std::ceil(zoom * LargeurImageSource));
    r.DestHeight = fw::ToInt32(std::ceil(zoom * HauteurImageSource));

    ScrollVMinimum = 0;
    // The rows that do not fit in the view: 500 rows on a canvas 400 high at zoom 2 give 500 - 200
    // = 300.
    ScrollVMaximum = fw::ToInt32(source.Height - height / zoom);
    ScrollVValue = TroncatureV;
    ScrollHMinimum = 0;
    ScrollHMaximum = fw::ToInt32(source.Width - width / zoom);
    ScrollHValue = TroncatureH;
    return r;
}

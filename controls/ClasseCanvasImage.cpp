/*
 * Shows a picture through a zoomed, panned view and lays the mask composite, curves and grid over
 * it. Mouse events ask the state what to do, apply its cursor or pan step, and then reach the
 * window's handlers. The view is kept apart from its overlays, so it can be drawn again with a new
 * mask without being rendered anew. State and picture slot are reached through pointers that Bind
 * changes together.
 */
#include "controls/ClasseCanvasImage.h"

#include "controls/GraphicsDrawingSurface.h"
#include "framework/core/BackgroundTask.h"

namespace {

// A picture without a mask counts as version 0, so gaining a mask whose version is not 0 also
// changes the key.
uint64_t OwnMaskVersion(fw::Picture& p) { return p.HasMask() ? p.Mask().Version() : 0; }

}  // namespace

ClasseCanvasImage::ClasseCanvasImage(fw::Window& window) : DoubleBufferCanvas(window) {}

void ClasseCanvasImage::Bind(CanvasImageState& state, fw::PicturePtr& imageFond) {
    // The address of the slot is kept, not the picture in it, so a picture put there later is used
    // at the next rendering without another Bind.
    mState = &state;
    mImageFond = &imageFond;
}

std::optional<PictureSize> ClasseCanvasImage::FondSize() const {
    const fw::PicturePtr& p = *mImageFond;
    // An empty slot gives no size at all, which the state can tell apart from a picture of some
    // size.
    if (!p) return std::nullopt;
    return PictureSize{p->Width(), p->Height()};
}

void ClasseCanvasImage::ApplyCursor(CanvasCursor cursor) {
    switch (cursor) {
        case CanvasCursor::Unchanged: break;
        case CanvasCursor::Arrow: SetMouseCursor(fw::MouseCursor::Arrow); break;
        case CanvasCursor::OpenHand: SetMouseCursor(fw::MouseCursor::OpenHand); break;
        case CanvasCursor::ClosedHand: SetMouseCursor(fw::MouseCursor::ClosedHand); break;
    }
}

// ---- Opening, painting and the mouse ---------------------------------------------------

void ClasseCanvasImage::Open() {
    EraseBackground = false;
    // The state opens before the handler runs, so the handler's settings come last and are not
    // overwritten by this step.
    mState->Open(Width(), Height());
    if (OpenIndividuel) OpenIndividuel(*this);
}

void ClasseCanvasImage::Paint(fw::Graphics& g) { DessinImage_g(g); }

bool ClasseCanvasImage::Event_MouseDown(int x, int y) {
    ApplyCursor(mState->MouseDown(x, y));
    if (MouseDownIndividuel) MouseDownIndividuel(*this, x, y);
    return true;
}

void ClasseCanvasImage::Event_MouseMove(int x, int y) {
    // This override does not call the base one, so the window hears of moves through
    // MouseMoveIndividuel and not through MouseMove.
    ApplyCursor(mState->CursorAtMoveOrRelease());
    if (MouseMoveIndividuel) MouseMoveIndividuel(*this, x, y);
}

void ClasseCanvasImage::Event_MouseUp(int x, int y) {
    ApplyCursor(mState->CursorAtMoveOrRelease());
    if (MouseUpIndividuel) MouseUpIndividuel(*this, x, y);
}

void ClasseCanvasImage::Event_MouseDrag(int x, int y) {
    switch (mState->DragAction()) {
        case CanvasDragAction::Nothing: return;
        case CanvasDragAction::Forward: break;
        case CanvasDragAction::PanThenForward:
            // A pan step that the state refuses ends here: nothing is redrawn and the window gets
            // no drag event. An accepted step is drawn before the handler runs, so the handler
            // finds the new view on screen.
            if (!mState->HandPan(x, y, Width(), Height(), FondSize())) return;
            DessinImage_g(Graphics());
            break;
    }
    if (MouseDragIndividuel) MouseDragIndividuel(*this, x, y);
}

// ---- Rendering ----------------------------------------------------------------------------

const fw::Picture* ClasseCanvasImage::MaskComposite() {
    if (!mState->DessinMasque || !ImageMasque1 || !ImageMasque2) return nullptr;
    fw::Picture& m1 = *ImageMasque1;
    fw::Picture& m2 = *ImageMasque2;
    CompositeKey& k = mCompositeKey;
    // The composite is reused only if both pictures are the same objects with the same versions,
    // the overlay's own mask included. Drawing into either picture, or replacing it, therefore
    // leads to a rebuild.
    const bool same = mComposite && k.picture == ImageMasque1 && k.mask == ImageMasque2 &&
                      k.pictureVersion == m1.Version() && k.pictureMaskVersion == OwnMaskVersion(m1) &&
                      k.maskVersion == m2.Version() && mComposite->Width() == m1.Width() &&
                      mComposite->Height() == m1.Height();
    if (same) return mComposite.get();

    if (!mComposite || mComposite->Width() != m1.Width() || mComposite->Height() != m1.Height()) {
        mComposite = fw::Picture::New(m1.Width(), m1.Height(), 32);
    } else {
        // A used composite starts again as a new one would: white, its mask black.
        fw::Graphics& c = mComposite->Graphics();
        c.ForeColor = fw::Color(255, 255, 255);
        c.FillRect(0, 0, m1.Width(), m1.Height());
    }
    mComposite->Graphics().DrawPicture(m1, 0, 0);
    fw::Graphics& mask = mComposite->Mask().Graphics();
    // Black shows the overlay, so where ImageMasque2 is smaller than ImageMasque1 the part it does
    // not cover stays visible.
    mask.ForeColor = fw::Color(0, 0, 0);
    mask.FillRect(0, 0, m1.Width(), m1.Height());
    mask.DrawPicture(m2, 0, 0);

    // The versions after the reading above, which ended any drawing in progress.
    k.picture = ImageMasque1;
    k.mask = ImageMasque2;
    k.pictureVersion = m1.Version();
    k.pictureMaskVersion = OwnMaskVersion(m1);
    k.maskVersion = m2.Version();
    return mComposite.get();
}

void ClasseCanvasImage::DessinImage_g(fw::Graphics& g) {
    const int w = Width(), h = Height();
    CanvasImageState& s = *mState;

    // The view: a picture of the canvas's size, kept while nobody else holds it.
    if (!mImageDessinee || mImageDessinee.use_count() > 1 || mImageDessinee->Width() != std::max(1, w) ||
        mImageDessinee->Height() != std::max(1, h)) {
        // When someone else holds the old view, a new picture takes its place and the holder's
        // copy keeps its content.
        mImageDessinee = fw::Picture::New(w, h, 32);
        mImageDessinee->Graphics().AntiAlias = false;  // whole source pixels at any zoom
    }
    fw::Graphics& view = mImageDessinee->Graphics();
    // The fill wipes the previous view from a reused picture and colours whatever the zoomed
    // picture leaves uncovered.
    view.ForeColor = s.CouleurFond;
    view.FillRect(0, 0, w, h);
    if (const fw::PicturePtr& fond = *mImageFond) {
        const ViewRects r = s.ComputeLayout(w, h, PictureSize{fond->Width(), fond->Height()});
        view.DrawPicture(*fond, r.DestX, r.DestY, r.DestWidth, r.DestHeight, r.SourceX, r.SourceY, r.SourceWidth,
                         r.SourceHeight);
    }

    // Overlays go onto g and never into the view, which is what lets DessinImage_g_Masque start
    // again from the bare view.
    g.DrawPicture(*mImageDessinee, 0, 0);
    if (const fw::Picture* composite = MaskComposite()) g.DrawPicture(*composite, 0, 0);

    if (s.DessinCourbeDeBezier) {
        GraphicsDrawingSurface surface(g);
        // Drawing starts at index 1, so an entry at index 0 is not drawn. The size is read again
        // on each turn because DoEvents may run handlers that change the array.
        for (size_t i = 1; i < s.ArrayBezierCurves.size(); ++i) {
            if (const auto& curve = s.ArrayBezierCurves[i]) curve->DessinerCourbe(surface, 0);
            fw::DoEvents();
        }
    }

    if (s.DessinGrille) DessinGrille(g, 100, fw::Color(255, 255, 255));
}

void ClasseCanvasImage::DessinImage_g_Masque(fw::Graphics& g) {
    // Before the first rendering there is no view, and only the grid can be drawn.
    if (mImageDessinee) {
        g.DrawPicture(*mImageDessinee, 0, 0);
        if (const fw::Picture* composite = MaskComposite()) g.DrawPicture(*composite, 0, 0);
    }
    if (mState->DessinGrille) DessinGrille(g, 100, fw::Color(255, 255, 255));
}

fw::Graphics& ClasseCanvasImage::DessinGrille(fw::Graphics& g, int32_t step, fw::Color colour) {
    // A step of 0 would keep the loops below from ever advancing.
    if (step < 1) step = 1;
    const fw::Color inverse(static_cast<uint8_t>(255 - colour.Red()), static_cast<uint8_t>(255 - colour.Green()),
                            static_cast<uint8_t>(255 - colour.Blue()));
    auto columns = [&](int32_t shift) {
        // The 64-bit counter cannot overflow when a very large step is added. With a width of 200
        // and a step of 100 the lines stand at 0, 100 and 200.
        for (int64_t x = 0; x <= g.Width(); x += step) {
            g.DrawLine(static_cast<int>(x + shift), 0, static_cast<int>(x + shift), g.Height());
            fw::DoEvents();
        }
    };
    auto rows = [&](int32_t shift) {
        for (int64_t y = 0; y <= g.Height(); y += step) {
            g.DrawLine(0, static_cast<int>(y + shift), g.Width(), static_cast<int>(y + shift));
            fw::DoEvents();
        }
    };
    // Companions are drawn first so that the main lines stay whole where the two cross.
    g.ForeColor = inverse;
    columns(1);
    rows(1);
    g.ForeColor = colour;
    columns(0);
    rows(0);
    g.DrawRect(0, 0, g.Width(), g.Height());
    return g;
}

void ClasseCanvasImage::DessinImage(const fw::PicturePtr& picture) {
    const int w = Width(), h = Height();
    fw::PicturePtr view = fw::Picture::New(w, h, 32);
    fw::Graphics& pg = view->Graphics();
    pg.AntiAlias = false;
    pg.ForeColor = mState->CouleurFond;
    pg.FillRect(0, 0, w, h);
    // Without a picture the plain background is still drawn on the canvas, but the backdrop stays
    // as it was. The view is a new picture each time, since the backdrop may go on using it;
    // ImageDessinee is not touched.
    if (picture) {
        const ViewRects r = mState->ComputeLayout(w, h, PictureSize{picture->Width(), picture->Height()});
        pg.DrawPicture(*picture, r.DestX, r.DestY, r.DestWidth, r.DestHeight, r.SourceX, r.SourceY, r.SourceWidth,
                       r.SourceHeight);
        SetBackdrop(view);
    }
    Graphics().DrawPicture(*view, 0, 0);
}

void ClasseCanvasImage::ZoomImage() {
    if (mState->ZoomImage(Width(), Height(), FondSize())) DessinImage(*mImageFond);
}

void ClasseCanvasImage::DessinImagePleinEcran(const fw::PicturePtr& picture, int32_t mode) {
    if (!picture) return;
    // The picture passed in gives only its size for the fit; ZoomImage then draws the one in the
    // slot. The bounds must change before that call, because it reads the canvas size again.
    const FittedCanvas fitted =
        mState->FitPicture(PictureSize{picture->Width(), picture->Height()}, Width(), Height(), mode);
    if (fitted.Width != Width() || fitted.Height != Height()) SetBounds(Left(), Top(), fitted.Width, fitted.Height);
    ZoomImage();
}

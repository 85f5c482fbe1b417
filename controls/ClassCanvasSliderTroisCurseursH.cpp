/*
 * Composes the whole slider as one picture with a matching mask, taking positions, colours and
 * ticks from the bound state object. Open prepares the cursor pictures, which Compose then reuses
 * for each drawing. Painting and dragging use the state's own background, whereas DrawSlider and
 * the backdrop use the plain one. Mouse events change the state first and then call the window's
 * handler, so the handler finds the new state in place.
 */
#include "controls/ClassCanvasSliderTroisCurseursH.h"

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace {

const fw::Color kBlack(0, 0, 0), kWhite(255, 255, 255);

// A picture for pixel art: the exact renderer.
fw::PicturePtr NewPicture(int w, int h) {
    fw::PicturePtr p = fw::Picture::New(w, h, 32);
    // Smoothing would blend edge pixels with their surroundings and blur the one-pixel lines that
    // build the triangles.
    p->Graphics().AntiAlias = false;
    return p;
}

fw::Graphics& MaskOf(fw::Picture& p) {
    fw::Graphics& m = p.Mask().Graphics();
    // In a mask, smoothed edges would come out as greys, that is, as partly transparent pixels.
    m.AntiAlias = false;
    return m;
}

}  // namespace

// ---- Opening ----------------------------------------------------------------------------

void ClassCanvasSliderTroisCurseursH::MakeCursorPictures() {
    const int32_t w = SliderTroisCurseursState::kCursorPictureWidth;
    const int32_t m = w / 2;
    const int32_t h = Height();
    const int32_t h2 = fw::ToInt32(h / 2.0);

    TriangleNoirSup = NewPicture(w, h2);
    {
        fw::Graphics& g = TriangleNoirSup->Graphics();
        g.ForeColor = kBlack;
        // Each row is one pixel shorter at both ends. If w were 9, m would be 4: row 0 spans
        // columns 0 to 8 and row 4 is the single pixel at column 4.
        for (int32_t i = 0; i <= m; ++i) g.DrawLine(i, i, w - 1 - i, i);
    }
    TriangleNoirInf = NewPicture(w, h2);
    {
        fw::Graphics& g = TriangleNoirInf->Graphics();
        g.ForeColor = kBlack;
        for (int32_t i = 0; i <= m; ++i) {
            // Rows count upwards from the last row of the half-height picture: with h = 20 the
            // widest line is at y = 9 and the next at y = 8.
            const int32_t y = fw::ToInt32(h / 2.0 - 1 - i);
            g.DrawLine(i, y, w - 1 - i, y);
        }
    }

    // A triangle pointing down from the top edge (apex at row m) or up from
    // the bottom edge, opaque only inside its mask.
    auto cursor = [&](fw::Color colour, bool top) {
        fw::PicturePtr p = NewPicture(w, h);
        // The starting row and direction let the same loops draw both kinds: with h = 20 the rows
        // run 0, 1, 2 from the top or 19, 18, 17 from the bottom.
        const int32_t v = top ? 0 : h - 1;
        const int32_t dir = top ? 1 : -1;
        fw::Graphics& g = p->Graphics();
        g.ForeColor = colour;
        for (int32_t i = 0; i <= m; ++i) g.DrawLine(i, v + dir * i, w - 1 - i, v + dir * i);
        g.DrawLine(0, v, w - 1, v);
        g.DrawLine(0, v, m, v + dir * m);
        g.DrawLine(w - 1, v, m, v + dir * m);
        fw::Graphics& mask = MaskOf(*p);
        mask.ForeColor = kWhite;
        mask.FillRect(0, 0, w, h);
        mask.ForeColor = kBlack;
        for (int32_t i = 0; i <= m; ++i) mask.DrawLine(i, v + dir * i, w - 1 - i, v + dir * i);
        return p;
    };
    const SliderTroisCurseursState& s = *mState;
    // The colours become part of the pictures, so a colour changed later shows on the cursors only
    // after these are made again.
    CurseurGauche = cursor(s.CouleurCurseurGauche, true);
    CurseurMilieu = cursor(s.CouleurCurseurMilieu, false);
    CurseurDroit = cursor(s.CouleurCurseurDroit, true);
}

void ClassCanvasSliderTroisCurseursH::Open() {
    EraseBackground = false;
    if (OpenIndividuel) OpenIndividuel(*this);
    mState->Open();
    // This has to precede the backdrop, because Compose passes over a cursor picture that is still
    // null and the triangles would be absent.
    MakeCursorPictures();
    DrawSliderBackDrop();
}

// ---- Drawing ------------------------------------------------------------------------------

fw::PicturePtr ClassCanvasSliderTroisCurseursH::Compose(bool fullBackground) {
    const SliderTroisCurseursState& s = *mState;
    const int32_t w = Width(), h = Height();
    fw::PicturePtr p = NewPicture(w, h);
    fw::Graphics& g = p->Graphics();

    // Without the full background the state's choice is ignored and CouleurFond fills the picture.
    const SliderBackground background = fullBackground ? s.Background() : SliderBackground::Plain;
    switch (background) {
        case SliderBackground::ProgressBar:
            g.ForeColor = SliderTroisCurseursState::ProgressBarBack();
            g.FillRect(0, 0, w, h);
            g.ForeColor = SliderTroisCurseursState::ProgressBarFront();
            // The filled part ends at the middle cursor's position, so the bar follows that
            // cursor.
            g.FillRect(0, 0, s.xCurseurMilieu, h);
            break;
        case SliderBackground::Gradient:
            for (int32_t x = 0; x <= w; ++x) {
                g.ForeColor = s.GradientColumn(x, w);
                g.DrawLine(x, 0, x, h);
                fw::DoEvents();
            }
            break;
        case SliderBackground::Plain:
            g.ForeColor = s.CouleurFond;
            g.FillRect(0, 0, w, h);
            break;
    }

    fw::Graphics& mask = MaskOf(*p);
    // Black makes a pixel opaque and white transparent. With DessinerFond off everything starts
    // transparent, so each element drawn below must be entered in the mask as well or it would not
    // show.
    mask.ForeColor = s.DessinerFond ? kBlack : kWhite;
    mask.FillRect(0, 0, w, h);

    const std::vector<SliderCursor> cursors = s.DrawnCursors();
    auto pictureOf = [&](SliderCursor c) -> const fw::PicturePtr& {
        switch (c) {
            case SliderCursor::Gauche: return CurseurGauche;
            case SliderCursor::Milieu: return CurseurMilieu;
            case SliderCursor::Droit:
            case SliderCursor::None: break;
        }
        return CurseurDroit;
    };
    // Each cursor picture carries its own mask, so only its triangle lands on the background even
    // though the picture is as high as the control.
    for (SliderCursor c : cursors)
        if (const fw::PicturePtr& cp = pictureOf(c)) g.DrawPicture(*cp, s.PictureX(c), 0);
    // With a drawn background the mask is already black all over, and the triangles need no entry
    // of their own.
    if (!s.DessinerFond) {
        for (SliderCursor c : cursors) {
            if (c == SliderCursor::Milieu) {
                // This triangle picture is about half the control's height, so it needs a row
                // offset, unlike the full-height cursor picture drawn at row 0.
                if (TriangleNoirInf)
                    mask.DrawPicture(*TriangleNoirInf, s.PictureX(c), SliderTroisCurseursState::MiddleTriangleY(h));
            } else if (TriangleNoirSup) {
                mask.DrawPicture(*TriangleNoirSup, s.PictureX(c), 0);
            }
        }
    }

    const SliderTicks ticks = s.Ticks(w, h);
    g.ForeColor = s.CouleursGraduations;
    mask.ForeColor = kBlack;
    // Draws into picture and mask together, which keeps a tick visible on a transparent
    // background.
    auto tick = [&](int32_t x, int32_t top, int32_t bottom) {
        g.DrawLine(x, top, x, bottom);
        mask.DrawLine(x, top, x, bottom);
        fw::DoEvents();
    };
    for (int32_t x : ticks.ShortX) tick(x, ticks.ShortTop, ticks.ShortBottom);
    for (int32_t x : ticks.LongX) tick(x, ticks.LongTop, ticks.LongBottom);

    if (s.DessinerCadre) {
        g.ForeColor = s.CouleurCadre;
        g.DrawRect(0, 0, w, h);
        mask.ForeColor = kBlack;
        mask.DrawRect(0, 0, w, h);
    }

    // The position lines come last and so lie over ticks and triangles. They run from row 1 to row
    // h - 2, leaving the first and last rows to the frame.
    for (SliderCursor c : cursors) {
        const int32_t x = s.Position(c);
        g.ForeColor = s.LineColour(c);
        g.DrawLine(x, 1, x, h - 2);
        mask.ForeColor = kBlack;
        mask.DrawLine(x, 1, x, h - 2);
    }
    return p;
}

void ClassCanvasSliderTroisCurseursH::DrawSlider_g(fw::Graphics& g) {
    fw::PicturePtr p = Compose(true);
    g.DrawPicture(*p, 0, 0);
}

void ClassCanvasSliderTroisCurseursH::DrawSlider() {
    fw::PicturePtr p = Compose(false);
    Graphics().DrawPicture(*p, 0, 0);
}

void ClassCanvasSliderTroisCurseursH::DrawSliderBackDrop() { SetBackdrop(Compose(false)); }

// ---- Painting and the mouse ------------------------------------------------------------

void ClassCanvasSliderTroisCurseursH::Paint(fw::Graphics& g) {
    // Until MakeCursorPictures has run there is no middle cursor picture, and nothing is painted.
    if (CurseurMilieu) DrawSlider_g(g);
}

bool ClassCanvasSliderTroisCurseursH::Event_MouseDown(int x, int /*y*/) {
    mState->MouseDown(x);
    if (MousedownIndividuel) MousedownIndividuel(*this);
    // Claiming the press is what brings the drag and release events to this control.
    return true;
}

void ClassCanvasSliderTroisCurseursH::Event_MouseDrag(int x, int /*y*/) {
    // The cursor must move before the redraw, which reads its position, and the values are updated
    // before the handler runs so that it can read the current ones.
    mState->MoveActiveCursor(x, Width());
    DrawSlider_g(Graphics());
    mState->UpdateValues(Width());
    if (MouseDragInduviduel) MouseDragInduviduel(*this);
}

void ClassCanvasSliderTroisCurseursH::Event_MouseUp(int /*x*/, int /*y*/) {
    if (MouseUpIndividuel) MouseUpIndividuel(*this);
}

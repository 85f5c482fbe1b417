/*
 * Draws the three looks of the up/down arrows once, at opening, and afterwards only copies the one
 * that matches the state. Each mouse event goes the same way: the state changes first if it must,
 * the matching look is drawn on the control's own surface, then the window's handler runs.
 * Painting takes the same look, so a later change of colour or size does not show until the
 * pictures are made again.
 */
#include "controls/ClassCanvasUpDownArrowsV.h"

void ClassCanvasUpDownArrowsV::Open() {
    EraseBackground = false;
    // The handler runs before the state, size and colours are read, so what it sets goes into the
    // pictures.
    if (OpenIndividuel) OpenIndividuel(*this);
    UpDownArrowsState& s = *mState;
    const int32_t w = Width(), h = Height();
    s.Open(h);

    CurseurUPDown_Off = fw::Picture::New(w, h, 32);
    CurseurUp_On = fw::Picture::New(w, h, 32);
    CurseurDown_On = fw::Picture::New(w, h, 32);
    fw::PicturePtr work = fw::Picture::New(w, h, 32);
    fw::Graphics& g = work->Graphics();
    g.AntiAlias = false;

    const std::vector<ArrowRow> upper = s.UpperArrow(w), lower = s.LowerArrow(w);
    const struct {
        fw::PicturePtr& picture;
        ArrowsLook look;
    } looks[] = {{CurseurUPDown_Off, ArrowsLook::Off}, {CurseurUp_On, ArrowsLook::UpOn},
                 {CurseurDown_On, ArrowsLook::DownOn}};
    // One work picture serves all three looks because each pass repaints it entirely. The frame
    // comes last so that no arrow row covers it.
    for (const auto& l : looks) {
        g.ForeColor = s.CouleurFond;
        g.FillRect(0, 0, w, h);
        g.ForeColor = s.UpperColour(l.look);
        for (const ArrowRow& r : upper) g.DrawLine(r.x1, r.y, r.x2, r.y);
        g.ForeColor = s.LowerColour(l.look);
        for (const ArrowRow& r : lower) g.DrawLine(r.x1, r.y, r.x2, r.y);
        g.ForeColor = s.CouleurCadre;
        g.DrawRect(0, 0, w, h);
        l.picture->Graphics().DrawPicture(*work, 0, 0);
    }
    DrawSliderBackDrop();
}

void ClassCanvasUpDownArrowsV::DrawSliderBackDrop() {
    if (CurseurUPDown_Off) SetBackdrop(CurseurUPDown_Off);
}

void ClassCanvasUpDownArrowsV::DrawSlider_g(fw::Graphics& g) {
    const fw::PicturePtr* p = nullptr;
    switch (mState->Look()) {
        case ArrowsLook::Off: p = &CurseurUPDown_Off; break;
        case ArrowsLook::UpOn: p = &CurseurUp_On; break;
        case ArrowsLook::DownOn: p = &CurseurDown_On; break;
        case ArrowsLook::None: return;
    }
    // The mouse events come here without the check that Paint makes, so a picture not yet made is
    // skipped.
    if (*p) g.DrawPicture(**p, 0, 0);
}

void ClassCanvasUpDownArrowsV::Paint(fw::Graphics& g) {
    if (CurseurUPDown_Off) DrawSlider_g(g);
}

bool ClassCanvasUpDownArrowsV::Event_MouseDown(int /*x*/, int y) {
    mState->MouseDown(y, Height());
    DrawSlider_g(Graphics());
    if (MousedownIndividuel) MousedownIndividuel(*this);
    return true;
}

void ClassCanvasUpDownArrowsV::Event_MouseDrag(int /*x*/, int /*y*/) {
    DrawSlider_g(Graphics());
    if (MouseDragInduviduel) MouseDragInduviduel(*this);
}

void ClassCanvasUpDownArrowsV::Event_MouseUp(int /*x*/, int /*y*/) {
    mState->MouseUp();
    DrawSlider_g(Graphics());
    if (MouseUpIndividuel) MouseUpIndividuel(*this);
}

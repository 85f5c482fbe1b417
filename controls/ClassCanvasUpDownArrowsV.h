// The vertical up/down arrows: inside a one-pixel frame, an arrow pointing up
// in the upper part and one pointing down in the lower part. A press lights
// the arrow of the half it hit, records the half in the state's `Etat` and
// raises MousedownIndividuel (once per press: no auto-repeat); a drag keeps
// the lit arrow and raises MouseDragInduviduel; the release turns it off and
// raises MouseUpIndividuel. Each redraw shows at once on the control's own
// surface. Mouse enter, exit and move pass through to the window.
//
// The three looks are drawn once, at opening, from the size and the colours
// of that moment (after the window's OpenIndividuel handler); the released
// look is also the backdrop. The state shown is the control's own or one the
// window binds.
#pragma once

#include <functional>

#include "controls/DoubleBufferCanvas.h"
#include "controls/UpDownArrowsState.h"
#include "framework/ui/Picture.h"

class ClassCanvasUpDownArrowsV : public DoubleBufferCanvas {
public:
    explicit ClassCanvasUpDownArrowsV(fw::Window& window) : DoubleBufferCanvas(window) {}

    void Bind(UpDownArrowsState& state) { mState = &state; }
    UpDownArrowsState& State() { return *mState; }

    // The looks: upper arrow lit, lower arrow lit, none lit (made at opening).
    fw::PicturePtr CurseurUp_On, CurseurDown_On, CurseurUPDown_Off;

    // Installs the released look as the backdrop.
    void DrawSliderBackDrop();
    // Draws the look of the current `Etat` onto g (nothing for another value).
    void DrawSlider_g(fw::Graphics& g);

    // ---- Events for the window -------------------------------------------------------
    std::function<void(ClassCanvasUpDownArrowsV&)> OpenIndividuel;
    std::function<void(ClassCanvasUpDownArrowsV&)> MouseDragInduviduel;
    std::function<void(ClassCanvasUpDownArrowsV&)> MouseUpIndividuel;
    std::function<void(ClassCanvasUpDownArrowsV&)> MousedownIndividuel;

    // ---- Framework and base events ------------------------------------------------------
    void Open() override;
    void Paint(fw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    UpDownArrowsState mOwnState;
    UpDownArrowsState* mState = &mOwnState;
};

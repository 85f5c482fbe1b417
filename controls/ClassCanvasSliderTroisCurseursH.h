// The horizontal slider with up to three cursors (left, middle, right), each
// a small triangle at the top (left and right) or the bottom (middle) of a
// graduated track; the cursors' positions map onto whole values between
// Minimum and Maximum. Data, cursor picking, drag rules and value mapping
// live in the state it shows (its own, or one the window binds: the
// document's SliderTroisCurseursState).
//
// Opening: erasing off, OpenIndividuel (the window sets colours, ranges and
// positions there), the cursor width back to 11, then the five cursor and
// triangle pictures in the colours of that moment, then the backdrop
// (DrawSliderBackDrop). A press takes the cursor the constraint allows and
// raises MousedownIndividuel; each drag step moves it, redraws at once on
// the control's own surface, updates the three values and raises
// MouseDragInduviduel; the release raises MouseUpIndividuel. Mouse enter,
// exit and move pass through to the window.
//
// Drawing composes, in a picture with a mask, the background (plain, or in
// DrawSlider_g the progress bar or the gradient), the cursors the constraint
// draws, the ticks, the frame and the cursor lines. With DessinerFond false
// only the triangles, ticks, frame and lines are opaque.
#pragma once

#include <functional>

#include "controls/DoubleBufferCanvas.h"
#include "controls/SliderState.h"
#include "framework/ui/Picture.h"

class ClassCanvasSliderTroisCurseursH : public DoubleBufferCanvas {
public:
    explicit ClassCanvasSliderTroisCurseursH(fw::Window& window) : DoubleBufferCanvas(window) {}

    void Bind(SliderTroisCurseursState& state) { mState = &state; }
    SliderTroisCurseursState& State() { return *mState; }
    const SliderTroisCurseursState& State() const { return *mState; }

    // Made at opening.
    fw::PicturePtr CurseurGauche, CurseurMilieu, CurseurDroit;
    fw::PicturePtr TriangleNoirSup, TriangleNoirInf;

    // The value <-> position maps at the control's current width.
    double ConversionValuePosition(double v) const { return mState->ConversionValuePosition(v, Width()); }
    double ConversionPositionValue(double x) const { return mState->ConversionPositionValue(x, Width()); }

    // The current look, with the progress bar or gradient when asked for,
    // drawn onto g.
    void DrawSlider_g(fw::Graphics& g);
    // The current look with the plain background, on the control's own surface.
    void DrawSlider();
    // The look with the plain background, installed as the backdrop.
    void DrawSliderBackDrop();

    // ---- Events for the window -------------------------------------------------------
    std::function<void(ClassCanvasSliderTroisCurseursH&)> OpenIndividuel;
    std::function<void(ClassCanvasSliderTroisCurseursH&)> MouseDragInduviduel;
    std::function<void(ClassCanvasSliderTroisCurseursH&)> MouseUpIndividuel;
    std::function<void(ClassCanvasSliderTroisCurseursH&)> MousedownIndividuel;

    // ---- Framework and base events ------------------------------------------------------
    void Open() override;
    void Paint(fw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    // The composed look; `fullBackground` chooses the progress bar or the
    // gradient when the state asks for them, else the plain colour.
    fw::PicturePtr Compose(bool fullBackground);
    void MakeCursorPictures();

    SliderTroisCurseursState mOwnState;
    SliderTroisCurseursState* mState = &mOwnState;
};

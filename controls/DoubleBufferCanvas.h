// The base of the drawing canvas, the three-cursor slider and the up/down
// arrows: a canvas that takes the framework's Open and Paint itself and
// raises its own `Open` and `Paint`, which the subclasses handle.
//
// At Open it decides once whether painting goes through an off-screen back
// buffer: only when the system reports a version code below 0x1000. This
// platform has no such query, so SystemVersionCode() reports none and the
// controls paint straight onto the surface of the paint; a subclass (or a
// test) may report a code to get the buffered path.
//
// Buffered painting fills the back buffer with the window's background
// colour, sets its fore colour to pure red, raises `Paint` with the buffer's
// surface and copies the control-sized part of the buffer, unscaled, onto the
// surface of the paint. The buffer grows with the control and is never shrunk.
//
// The framework's mouse-enter, mouse-exit and mouse-move events that a
// subclass does not handle reach the window through MouseEnter, MouseExit and
// MouseMove unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/ui/Canvas.h"

class DoubleBufferCanvas : public fw::Canvas {
public:
    explicit DoubleBufferCanvas(fw::Window& window) : fw::Canvas(window) {}

    // ---- The class's own events (the subclasses' opening and painting) -------
    virtual void Open() {}
    virtual void Paint(fw::Graphics& /*g*/) {}

    // Repaints the whole control through Paint without erasing it first.
    void Redraw() { fw::Canvas::Refresh(false); }

    bool DoubleBuffered() const { return mDoubleBuffer; }
    // The back buffer; null until the first buffered paint.
    const fw::PicturePtr& BackBuffer() const { return mBackBuffer; }

    // ---- Events passed on to the window unchanged --------------------------------
    std::function<void(fw::Canvas&)> MouseEnter;
    std::function<void(fw::Canvas&)> MouseExit;
    std::function<void(fw::Canvas&, int, int)> MouseMove;

    // ---- Framework events, taken here ------------------------------------------------
    void Event_Open() final;
    void Event_Paint(fw::Graphics& g) final;
    void Event_MouseEnter() override {
        if (MouseEnter) MouseEnter(*this);
    }
    void Event_MouseExit() override {
        if (MouseExit) MouseExit(*this);
    }
    void Event_MouseMove(int x, int y) override {
        if (MouseMove) MouseMove(*this, x, y);
    }

protected:
    // The system version code (0x1000 and above: no buffering); none when the
    // system cannot tell, as here.
    virtual std::optional<int32_t> SystemVersionCode() const { return std::nullopt; }
    // The colour a buffered paint starts from: the window's background colour.
    fw::Color FillColour() const;

private:
    void CheckBackBuffer();

    bool mDoubleBuffer = false;
    fw::PicturePtr mBackBuffer;
};

/*
 * Decides at opening whether painting is buffered, then routes each paint either straight to the
 * subclass or through a picture copied to the screen in one step.
 */
#include "controls/DoubleBufferCanvas.h"

#include <QPalette>
#include <QWidget>

#include "framework/ui/Window.h"

void DoubleBufferCanvas::Event_Open() {
    // With no code the flag keeps its initial false. A code of 0x0FFF buffers, 0x1000 does not.
    if (const std::optional<int32_t> code = SystemVersionCode()) mDoubleBuffer = *code < 0x1000;
    if (mDoubleBuffer) EraseBackground = false;
    Open();
}

fw::Color DoubleBufferCanvas::FillColour() const {
    if (fw::Window* w = ParentWindow()) {
        if (w->HasBackColor()) return w->BackColor();
    }
    if (QWidget* v = Widget()) {
        const QColor c = v->palette().color(QPalette::Window);
        return fw::Color(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
    }
    return fw::Color(236, 236, 236);
}

void DoubleBufferCanvas::CheckBackBuffer() {
    const int w = Width(), h = Height();
    // Being too small in one direction is enough for replacement at the current size: a 200 x 100
    // buffer for a 150 x 120 control becomes 150 x 120.
    if (mBackBuffer && mBackBuffer->Width() >= w && mBackBuffer->Height() >= h) return;
    mBackBuffer = fw::Picture::New(w, h, 32);
}

void DoubleBufferCanvas::Event_Paint(fw::Graphics& g) {
    if (!mDoubleBuffer) {
        Paint(g);
        return;
    }
    CheckBackBuffer();
    const int w = Width(), h = Height();
    fw::Graphics& b = mBackBuffer->Graphics();
    b.ForeColor = FillColour();
    b.FillRect(0, 0, w, h);
    b.ForeColor = fw::Color(255, 0, 0);
    Paint(b);
    // Only the control's part of a buffer that is larger than the control
    // (it has shrunk since) is shown, pixel for pixel.
    g.DrawPicture(*mBackBuffer, 0, 0, w, h, 0, 0, w, h);
}

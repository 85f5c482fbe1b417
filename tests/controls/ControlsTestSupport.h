// Shared pieces of the controls' on-screen tests: a window to hold controls,
// mouse events sent to a control's widget, and pictures whose every pixel
// tells where it came from.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "framework/ui/Control.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "framework/ui/Window.h"

namespace controls_test {

inline const fw::Color kWindowBack(10, 20, 30);

class HostWindow : public fw::Window {
public:
    HostWindow() {
        SetBackColor(kWindowBack);
        SetBounds(40, 40, 1300, 700);
    }
};

// Events as the platform delivers them: a press, moves with the button held
// (drags), a release, and moves with no button (hovering).
inline void Send(fw::Control& c, QEvent::Type type, int x, int y, Qt::MouseButtons held) {
    QWidget* w = c.Widget();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void Press(fw::Control& c, int x, int y) { Send(c, QEvent::MouseButtonPress, x, y, Qt::LeftButton); }
inline void Drag(fw::Control& c, int x, int y) { Send(c, QEvent::MouseMove, x, y, Qt::LeftButton); }
inline void Release(fw::Control& c, int x, int y) { Send(c, QEvent::MouseButtonRelease, x, y, Qt::NoButton); }
inline void Hover(fw::Control& c, int x, int y) { Send(c, QEvent::MouseMove, x, y, Qt::NoButton); }

// Source pixel (x, y) of a coded picture; every pixel differs from its
// neighbours in all three components.
inline fw::Color Code(int x, int y) {
    return fw::Color(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + x / 3),
                     static_cast<uint8_t>(x * 3 + y * 11 + 1));
}

inline fw::PicturePtr CodedPicture(int w, int h) {
    fw::PicturePtr p = fw::Picture::New(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->SetPixel(x, y, Code(x, y));
    return p;
}

inline fw::PicturePtr Filled(int w, int h, fw::Color c) {
    fw::PicturePtr p = fw::Picture::New(w, h, 32);
    p->Graphics().ForeColor = c;
    p->Graphics().FillRect(0, 0, w, h);
    return p;
}

}  // namespace controls_test

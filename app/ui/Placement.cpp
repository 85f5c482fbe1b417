/*
 * Works out a window's position from a screen's available area and moves it there without resizing
 * it.
 */
#include "app/ui/Placement.h"

#include "framework/ui/Screens.h"
#include "framework/ui/Window.h"

namespace {

void CentreOn(fw::Window& window, const fw::ScreenInfo& s) {
    const int left = s.AvailableLeft + (s.AvailableWidth - window.Width()) / 2;
    // A third of the spare height goes above the window: 450 high in an available height of 900
    // gives an offset of 150, not 225.
    const int top = s.AvailableTop + (s.AvailableHeight - window.Height()) / 3;
    window.SetBounds(left, top, window.Width(), window.Height());
}

}  // namespace

void CentreOnMainScreen(fw::Window& window) {
    if (fw::ScreenCount() < 1) return;
    CentreOn(window, fw::Screen(0));
}

void CentreOnScreenOf(fw::Window& window, const fw::Window& parent) {
    const int x = parent.Left() + parent.Width() / 2, y = parent.Top() + parent.Height() / 2;
    for (int i = 0; i < fw::ScreenCount(); ++i) {
        const fw::ScreenInfo s = fw::Screen(i);
        // Right and bottom edges are exclusive, so a point on the border of two adjoining screens
        // belongs to one only.
        if (x >= s.Left && x < s.Left + s.Width && y >= s.Top && y < s.Top + s.Height) return CentreOn(window, s);
    }
    CentreOnMainScreen(window);
}

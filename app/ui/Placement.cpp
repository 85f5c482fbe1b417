#include "app/ui/Placement.h"

#include "framework/ui/Screens.h"
#include "framework/ui/Window.h"

void CentreOnMainScreen(fw::Window& window) {
    if (fw::ScreenCount() < 1) return;
    const fw::ScreenInfo s = fw::Screen(0);
    const int left = s.AvailableLeft + (s.AvailableWidth - window.Width()) / 2;
    const int top = s.AvailableTop + (s.AvailableHeight - window.Height()) / 3;
    window.SetBounds(left, top, window.Width(), window.Height());
}

#include "app/ui/Placement.h"

#include "framework/ui/Screens.h"
#include "framework/ui/Window.h"

void CentreOnMainScreen(fw::Window& window) { CentreOnScreenOf(window, nullptr); }

void CentreOnScreenOf(fw::Window& window, const fw::Window* reference) {
    if (fw::ScreenCount() < 1) return;
    int ecran = 0;
    if (reference) {
        const int cx = reference->Left() + reference->Width() / 2, cy = reference->Top() + reference->Height() / 2;
        for (int i = 0; i < fw::ScreenCount(); ++i) {
            const fw::ScreenInfo e = fw::Screen(i);
            if (cx >= e.Left && cx < e.Left + e.Width && cy >= e.Top && cy < e.Top + e.Height) {
                ecran = i;
                break;
            }
        }
    }
    const fw::ScreenInfo s = fw::Screen(ecran);
    const int left = s.AvailableLeft + (s.AvailableWidth - window.Width()) / 2;
    const int top = s.AvailableTop + (s.AvailableHeight - window.Height()) / 3;
    window.SetBounds(left, top, window.Width(), window.Height());
}

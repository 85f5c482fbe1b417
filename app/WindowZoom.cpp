/*
 * Picks the screen that a window belongs to and computes the bounds for zooming it in or out. Zoom
 * asks FindBestScreen for the screen and keeps the earlier bounds in the caller's ZoomState, so
 * the same state must be passed at each call for a window.
 */
#include "app/WindowZoom.h"

#include <algorithm>

namespace WindowMenuManager {

int32_t FindBestScreen(std::span<const Screen> screens, const Bounds& window) {
    if (screens.size() <= 1) return 0;
    int32_t best = 0;
    int64_t bestOverlap = 0;
    for (int32_t i = static_cast<int32_t>(screens.size()) - 1; i >= 0; --i) {
        const Bounds& s = screens[static_cast<size_t>(i)].Full;
        const int64_t top = s.Top, bottom = int64_t(s.Top) + s.Height;
        if (!(top <= window.Top && window.Top < bottom)) continue;
        const int64_t right = std::min(int64_t(s.Left) + s.Width, int64_t(window.Left) + window.Width);
        // Zero or negative when the two do not meet, which never beats the starting 0. A window
        // spanning 1800 to 2200 overlaps a screen ending at 1920 by 120 and its right-hand
        // neighbour by 280.
        const int64_t overlap = right - std::max<int64_t>(s.Left, window.Left);
        if (overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    return best;
}

Bounds Zoom(ZoomState& state, const Bounds& window, int32_t maxWidth, int32_t maxHeight,
            std::span<const Screen> screens, int32_t topBand) {
    // Returns before IsZoomed is inverted, so the next call still zooms in the intended direction.
    if (screens.empty()) return window;
    const Bounds& area = screens[static_cast<size_t>(FindBestScreen(screens, window))].Available;
    Bounds result;
    if (state.IsZoomed) {
        result = {state.OldLeft, state.OldTop, state.OldWidth, state.OldHeight};
    } else {
        state.OldLeft = window.Left;
        state.OldTop = window.Top;
        state.OldWidth = window.Width;
        state.OldHeight = window.Height;
        result.Left = area.Left;
        result.Top = area.Top + topBand;
        result.Width = std::min(area.Width, maxWidth);
        // The band shifts the top down and comes off the height: an area 1000 high with a band of
        // 22 leaves 978, or maxHeight if smaller.
        result.Height = std::min(area.Height - topBand, maxHeight);
    }
    state.IsZoomed = !state.IsZoomed;
    return result;
}

}  // namespace WindowMenuManager

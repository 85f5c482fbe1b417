// WindowMenuManager's arithmetic: which screen best holds a window, and the
// bounds that Window > Zoom gives it. All coordinates are global pixels, y
// pointing down.
#pragma once

#include <cstdint>
#include <span>

namespace WindowMenuManager {

struct Bounds {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

struct Screen {
    Bounds Full;       // the whole screen
    Bounds Available;  // the part left free by the system's bars
};

// The band kept free above a zoomed window.
inline constexpr int32_t kZoomTopBand = 22;

// The number of the screen that best holds a window: among the screens whose
// rows hold the window's top edge, the one that overlaps the window most
// horizontally (a later-examined, lower-numbered screen must do strictly
// better, so a tie goes to the higher number); screen 0 when none overlaps.
int32_t FindBestScreen(std::span<const Screen> screens, const Bounds& window);

// What a window keeps for zooming.
struct ZoomState {
    bool IsZoomed = false;
    int32_t OldWidth = 0, OldHeight = 0, OldLeft = 0, OldTop = 0;
};

// Zoom in (fill the best screen's usable area below the band, within the
// window's largest size) or out (back to the bounds saved at the zoom-in), as
// `state.IsZoomed` says, and invert it. Returns the window's new bounds; with
// no screen at all the window and its state stay as they are. The band is
// what the window's frame takes above its content (its title bar, and its
// menu bar where the window has one).
Bounds Zoom(ZoomState& state, const Bounds& window, int32_t maxWidth, int32_t maxHeight,
            std::span<const Screen> screens, int32_t topBand = kZoomTopBand);

}  // namespace WindowMenuManager

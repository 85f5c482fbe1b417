// Placing the application's small windows.
#pragma once

namespace fw {
class Window;
}

// Centres the window in the usable area of the main screen, keeping its size.
void CentreOnMainScreen(fw::Window& window);
// The same on the screen that holds the centre of `parent` (the main screen
// when no screen holds it).
void CentreOnScreenOf(fw::Window& window, const fw::Window& parent);

// Placing the application's small windows.
#pragma once

namespace fw {
class Window;
}

// Centres the window in the usable area of the main screen, keeping its size.
void CentreOnMainScreen(fw::Window& window);

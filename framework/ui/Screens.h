// The screens, numbered from 0 (the main screen), in global pixels with y
// down. The available area is what the desktop leaves free of its panels.
#pragma once

namespace fw {

struct ScreenInfo {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int AvailableLeft = 0, AvailableTop = 0, AvailableWidth = 0, AvailableHeight = 0;
};

int ScreenCount();
// Screen i; an empty area outside 0 .. ScreenCount() - 1.
ScreenInfo Screen(int index);

}  // namespace fw

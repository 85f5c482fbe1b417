// The Window menu: one entry per open document window below its fixed items,
// Minimize and Zoom for the frontmost document window, Bring All To Front for
// every window.
//
// WindowMenuWindow is the base of the windows that list themselves there (the
// document windows). When one opens it gets its entry, then raises WindowOpen
// for its subclass; at each menu update while it is in front it enables
// Minimize and Zoom, then raises WindowEnableMenuItems. The subclass acts
// after it, so its settings win.
//
// A WindowMenuItem holds its window weakly: when the window has closed (or
// gone), the entry takes itself out of the menu at the next menu update;
// until then each update copies the window's title into it. Windows that list
// themselves are made with std::make_shared.
#pragma once

#include <cstdint>
#include <memory>

#include "app/WindowZoom.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

class WindowMenuWindow : public fw::Window {
public:
    explicit WindowMenuWindow(fw::WindowFrame frame = fw::WindowFrame::Document) : fw::Window(frame) {}

    // What Zoom keeps: whether the window is zoomed in, and its bounds before.
    WindowMenuManager::ZoomState Zoom;
    bool IsZoomed() const { return Zoom.IsZoomed; }

    // Menu handlers (bound by the subclass to "WindowMinimize" and
    // "WindowZoom"); both return false.
    bool _WindowMinimize_Action();
    bool _WindowZoom_Action();

    void Event_Open() final;
    void Event_EnableMenuItems() final;

protected:
    // Raised after this class's own work.
    virtual void WindowOpen() {}
    virtual void WindowEnableMenuItems() {}
};

class WindowMenuItem : public fw::MenuItem {
public:
    // The entry of `window`, captioned with its title, at the bottom of the
    // Window menu.
    explicit WindowMenuItem(const std::shared_ptr<fw::Window>& window);

    // Gone window: the entry leaves the menu. Otherwise: its caption follows
    // the window's title and it is enabled.
    void Event_EnableMenu() override;
    // Brings the window to the front; false.
    bool Event_Action() override;

    std::shared_ptr<fw::Window> Window() const { return mWindow.lock(); }

private:
    std::weak_ptr<fw::Window> mWindow;
};

namespace WindowMenuManager {

// Makes the window's entry in the Window menu.
void Add(fw::Window& window);
// Zooms the window in (filling the usable area of the screen that best holds
// it, below the band that its title bar and menu bar take) or back out.
void Zoom(WindowMenuWindow& window);
// Collapses the window into the desktop's task bar.
void Minimize(fw::Window& window);
// Brings every window to the front, keeping their front-to-back order.
void BringAllToFront();
// The number of the screen that best holds the window.
int32_t FindBestScreen(const fw::Window& window);

// The screens as the zoom arithmetic takes them.
std::vector<Screen> Screens();

}  // namespace WindowMenuManager

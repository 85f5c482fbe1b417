/*
 * Connects document windows to the Window menu. A window's opening and menu-update events come
 * here first and are then passed on through the two virtual hooks, while the entries refresh or
 * remove themselves at each menu update. The manager functions hold no state of their own: they
 * read the menu, the screens and the application's window list afresh on each call, and a window's
 * zoom state stays in the window.
 */
#include "app/ui/WindowMenu.h"

#include <QWidget>
#include <algorithm>

#include "app/ui/MenuBar1.h"
#include "framework/core/BackgroundTask.h"
#include "framework/ui/Application.h"
#include "framework/ui/Screens.h"

// ---- WindowMenuWindow ---------------------------------------------------------------

bool WindowMenuWindow::_WindowMinimize_Action() {
    WindowMenuManager::Minimize(*this);
    return false;
}

bool WindowMenuWindow::_WindowZoom_Action() {
    WindowMenuManager::Zoom(*this);
    return false;
}

void WindowMenuWindow::Event_Open() {
    // The entry is made before WindowOpen runs, so a title that the subclass sets there reaches
    // the entry only at the next menu update.
    WindowMenuManager::Add(*this);
    WindowOpen();
}

void WindowMenuWindow::Event_EnableMenuItems() {
    MenuItems::Apply(app::WindowMenuWindowEnabling(ZoomIcon));
    WindowEnableMenuItems();
}

// ---- WindowMenuItem -----------------------------------------------------------------

WindowMenuItem::WindowMenuItem(const std::shared_ptr<fw::Window>& window) : mWindow(window) {
    if (window) SetText(window->Title());
}

void WindowMenuItem::Event_EnableMenu() {
    std::shared_ptr<fw::Window> w = mWindow.lock();
    // A closed window may still be held elsewhere, so a successful lock is not enough and IsOpen
    // is tested too.
    if (!w || !w->IsOpen()) {
        mWindow.reset();
        Close();
        return;
    }
    SetText(w->Title());
    SetEnabled(true);
}

bool WindowMenuItem::Event_Action() {
    if (std::shared_ptr<fw::Window> w = mWindow.lock(); w && w->IsOpen()) w->Show();
    return false;
}

// ---- WindowMenuManager ----------------------------------------------------------------

namespace WindowMenuManager {

void Add(fw::Window& window) {
    fw::MenuItem* menu = MenuItems::WindowMenu();
    if (!menu) return;
    // A window not held by a shared pointer could not be followed safely: it
    // gets no entry.
    std::shared_ptr<fw::Window> held = window.weak_from_this().lock();
    if (!held) return;
    menu->Append(std::make_shared<WindowMenuItem>(held));
}

std::vector<Screen> Screens() {
    std::vector<Screen> screens;
    for (int i = 0; i < fw::ScreenCount(); ++i) {
        const fw::ScreenInfo s = fw::Screen(i);
        screens.push_back({{s.Left, s.Top, s.Width, s.Height},
                           {s.AvailableLeft, s.AvailableTop, s.AvailableWidth, s.AvailableHeight}});
    }
    return screens;
}

namespace {

Bounds BoundsOf(const fw::Window& w) { return {w.Left(), w.Top(), w.Width(), w.Height()}; }

// What lies above the window's content: the title bar that the desktop draws
// (known once the window is on screen) and the window's menu bar.
int32_t TopBand(const fw::Window& w) {
    const QWidget* widget = w.Widget();
    if (!widget) return kZoomTopBand;
    // The frame counts only once the window is visible. With the frame's top at 30 and the
    // content's top at 80, the band is 50.
    const int frameTop = widget->isVisible() ? widget->frameGeometry().top() : widget->geometry().top();
    return std::max(0, w.Top() - frameTop);
}

}  // namespace

int32_t FindBestScreen(const fw::Window& window) {
    return WindowMenuManager::FindBestScreen(Screens(), BoundsOf(window));
}

void Zoom(WindowMenuWindow& window) {
    const std::vector<Screen> screens = Screens();
    // This calls the overload that takes the zoom state and works out the bounds; only SetBounds
    // below moves the window.
    const Bounds b = Zoom(window.Zoom, BoundsOf(window), window.MaxWidth, window.MaxHeight, screens,
                          TopBand(window));
    window.SetBounds(b.Left, b.Top, b.Width, b.Height);
}

void Minimize(fw::Window& window) {
    // Every window of this desktop can be collapsed.
    window.Minimize();
}

void BringAllToFront() {
    const int n = fw::Application::WindowCount();
    for (int i = 0; i < n; ++i) {
        // Each pass shows the window at the back. With A, B, C from front to back, the passes give
        // C A B, then B C A, then A B C, the starting order. The count is read again each time
        // because DoEvents may let a window close.
        if (fw::Window* back = fw::Application::WindowAt(fw::Application::WindowCount() - 1)) back->Show();
        fw::DoEvents();
    }
}

}  // namespace WindowMenuManager

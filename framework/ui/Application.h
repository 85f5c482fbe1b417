// The application object: owns the Qt application and its event loop, keeps
// the list of open windows front to back, the application's menu bar and its
// menu handlers, and raises the application events.
//
// One Application exists per process. Run() raises Event_Open, then
// Event_OpenDocument for each document named on the command line or
// Event_NewDocument when there is none, and runs the event loop until Quit().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"
#include "framework/ui/Menu.h"

namespace fw {

class Window;
namespace detail {
class WindowWidget;
}

class Application {
public:
    // Starts Qt (or uses the QApplication that already runs, as in tests).
    Application(int& argc, char** argv);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object; null before one is made.
    static Application* Instance();

    // Raises the start-up events and runs the event loop; the exit code.
    int Run();
    // Quits: asks every window front to back whether it may close
    // (Event_CancelClose(true)); when none refuses, closes them, raises
    // Event_Close and leaves the event loop. False when a window refused.
    bool Quit(int code = 0);
    // Raise Event_NewDocument / Event_OpenDocument.
    void NewDocument();
    void OpenDocument(const FolderItem& file);

    // The application's menu bar: the one the menu update and key equivalents
    // use when the front window shows none of its own (no window shows it by
    // itself; a window that wants it sets it with Window::SetMenuBar).
    MenuItemPtr MenuBar() const { return mMenuBar; }
    void SetMenuBar(MenuItemPtr bar) { mMenuBar = std::move(bar); }

    // Application-level menu handlers, by item name (a later binding of a
    // name replaces the earlier one).
    void AddMenuHandler(std::string_view itemName, std::function<bool()> handler);
    bool HasMenuHandler(std::string_view itemName) const;

    // When the last window closes and no quit is under way, the application
    // quits (there is no menu bar without a window on this platform).
    bool QuitOnLastWindowClosed = true;

    // ---- Events ---------------------------------------------------------------
    virtual void Event_Open() {}
    virtual void Event_NewDocument() {}
    virtual void Event_OpenDocument(const FolderItem& /*file*/) {}
    virtual void Event_Close() {}

    // ---- Windows (these work without an application object too) ---------------
    // The open windows that are shown, front to back.
    static int WindowCount();
    // Window i, 0 the frontmost; null outside 0 .. WindowCount() - 1.
    static Window* WindowAt(int index);
    static Window* FrontWindow() { return WindowAt(0); }

    // ---- Menus ------------------------------------------------------------------
    // The menu update pass (see Menu.h), run before a menu opens or a key
    // equivalent is carried out.
    static void UpdateMenus();
    // Carries out a chosen item: its own action, else the frontmost window's
    // handler of its name, else the application's. True when handled.
    static bool ChooseMenuItem(MenuItem& item);
    // The handler that would serve `itemName` now, or null.
    static const std::function<bool()>* ResolveMenuHandler(std::string_view itemName);
    // Carries out the key equivalent (Qt's portable text, "Ctrl+Shift+Z") of
    // the frontmost window's menu bar (else the application's), after a menu
    // update.
    // True when an item of the bar has this key (carried out when enabled).
    static bool HandleShortcut(std::string_view portableKey);

    // The application's version text ("2.1.0"), as set by the program.
    std::string Version;

private:
    friend class Window;
    friend class detail::WindowWidget;
    static void WindowOpened(Window* w);
    static void WindowClosed(Window* w);
    static void BroughtToFront(Window* w);
    // An open window made with make_shared is held until it closes.
    static void KeepAlive(std::shared_ptr<Window> w);
    // A window has closed: its hold goes at the next turn of the event loop,
    // and the application may quit when it was the last window.
    static void Released(Window* w, bool appQuitting);

    MenuItemPtr mMenuBar;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace fw

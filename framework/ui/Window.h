// Windows. Bounds are those of the window's content, where its controls are
// placed (below its menu bar when it shows one), in global screen pixels with
// y down. A window is made hidden; Show() opens it: its controls' Event_Open
// run first, in the order they were made, then its own Event_Open, then it
// appears in front. Close() (or the close box) asks Event_CancelClose(false),
// then raises Event_Close and destroys the native window; a closed window
// cannot be shown again, but the object stays valid for those who hold it.
//
// Windows made with std::make_shared are kept alive by the application while
// they are open; others belong to whoever made them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"
#include "framework/ui/Menu.h"

class QSize;
class QWidget;

namespace fw {

class Control;
namespace detail {
class WindowWidget;
}

enum class WindowFrame {
    Document,  // title bar, close, minimise and zoom boxes, resizable
    Modal,     // a dialog: title bar and close box, not resizable
    PlainBox,  // no title bar, no frame
};

class Window : public std::enable_shared_from_this<Window> {
public:
    explicit Window(WindowFrame frame = WindowFrame::Document);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowFrame Frame() const { return mFrame; }

    std::string Title() const;
    void SetTitle(const std::string& title);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);

    // Limits of the size (the user's resizing and SetBounds alike).
    int MinWidth = 1, MinHeight = 1;
    int MaxWidth = 32000, MaxHeight = 32000;
    // Document windows only; dialogs and plain boxes keep the size the program sets.
    bool Resizable = true;
    // Whether the window offers zooming (the Window menu enables Zoom by it).
    bool ZoomIcon = true;

    Color BackColor() const;
    void SetBackColor(Color c);
    bool HasBackColor() const { return mHasBackColor; }

    bool Visible() const;
    void SetVisible(bool visible);
    // Opens the window the first time, shows it and brings it to the front.
    void Show();
    // Shows the window application-modal and returns when it has closed or
    // been hidden.
    void ShowModal();
    void Hide() { SetVisible(false); }
    // Closes the window unless Event_CancelClose refuses; true when closed.
    bool Close();
    // True from creation until the window closes (hidden windows are open).
    bool IsOpen() const { return !mClosed; }
    bool HasOpened() const { return mOpened; }
    void Minimize();
    bool IsMinimized() const;

    // The mouse position in content coordinates.
    int MouseX() const;
    int MouseY() const;

    // The menu bar this window shows (none by default).
    MenuItemPtr MenuBar() const { return mMenuBar; }
    void SetMenuBar(MenuItemPtr bar);
    // Window-level menu handlers by item name; a later binding replaces an
    // earlier one of the same name.
    void AddMenuHandler(std::string_view itemName, std::function<bool()> handler);
    const std::function<bool()>* MenuHandler(std::string_view itemName) const;

    // When set, the background-task hook repaints this window during long
    // computations (a progress window).
    bool RepaintDuringTasks = false;

    // ---- Controls ---------------------------------------------------------------
    const std::vector<Control*>& Controls() const { return mControls; }
    // The control of that name (and index, when index >= 0); null if none.
    Control* FindControl(std::string_view name, int index = -1) const;

    // ---- Events -----------------------------------------------------------------
    virtual void Event_Open() {}
    // True refuses the close. appQuitting: the application is quitting.
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Event_Close() {}
    virtual void Event_Resized() {}
    // At every menu update while this window is in front.
    virtual void Event_EnableMenuItems() {}

    // ---- framework/ui side ------------------------------------------------------
    QWidget* Widget() const;         // the top-level widget (null once closed)
    QWidget* ContentWidget() const;  // where controls live (null once closed)

private:
    friend class Control;
    friend class Application;
    friend class detail::WindowWidget;
    struct Impl;
    friend struct Impl;
    void AddControl(Control* c);
    void RemoveControl(Control* c);
    void OpenIfNeeded();
    bool CloseNow(bool appQuitting, bool ask);
    void ApplyLimits(QSize size);  // an invalid size: the present one

    WindowFrame mFrame;
    bool mOpened = false;
    bool mClosed = false;
    bool mHasBackColor = false;
    Color mBackColor{236, 236, 236};
    MenuItemPtr mMenuBar;
    std::vector<Control*> mControls;
    std::unique_ptr<Impl> d;
};

}  // namespace fw

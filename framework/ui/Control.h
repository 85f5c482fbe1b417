// The base of every control: a rectangle in its window's content (left, top,
// width, height in content pixels), visible and enabled switches, a name and
// an index for control arrays, and the Open event that the window raises
// before its own.
//
// A control registers with its window when it is made and leaves it when it
// is destroyed; whoever made it owns it (usually the window subclass, as a
// member). Its widget is a child of the window's content widget, so Qt frees
// it with the window; the control survives that and simply has no widget any
// more. Subclasses make their widget and hand it over with AttachWidget.
#pragma once

#include <string>

class QWidget;

namespace fw {

class Window;

class Control {
public:
    explicit Control(Window& window);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window* ParentWindow() const { return mWindow; }

    std::string Name;
    int Index = -1;  // position in a control array; -1 for a single control

    int Left() const { return mLeft; }
    int Top() const { return mTop; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void SetLeft(int v) { SetBounds(v, mTop, mWidth, mHeight); }
    void SetTop(int v) { SetBounds(mLeft, v, mWidth, mHeight); }
    void SetWidth(int v) { SetBounds(mLeft, mTop, v, mHeight); }
    void SetHeight(int v) { SetBounds(mLeft, mTop, mWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return mVisible; }
    virtual void SetVisible(bool visible);
    // False while a container (a tab panel showing another tab) hides the
    // control; the control shows only when it is visible and not hidden so.
    bool ShownByContainer() const { return !mHiddenByContainer; }
    bool Enabled() const { return mEnabled; }
    virtual void SetEnabled(bool enabled);
    // A help tag shown when the mouse rests over the control.
    std::string HelpTag() const { return mHelpTag; }
    void SetHelpTag(const std::string& text);

    // Repaints the control at the next turn of the event loop.
    virtual void Refresh();
    // Repaints the control before returning.
    void RefreshNow();

    // Raised by the window when it opens, before the window's own Event_Open.
    virtual void Event_Open() {}

    // ---- framework/ui side ------------------------------------------------------
    QWidget* Widget() const;

protected:
    // Takes `widget` as the control's widget: parents it to the window's
    // content and applies the bounds, visibility, enabling and help tag.
    void AttachWidget(QWidget* widget);
    // Called when the control's bounds change (the widget is already moved).
    virtual void Event_Resized() {}

private:
    friend class Window;
    friend class TabPanel;
    void WindowGone();
    void SetHiddenByContainer(bool hidden);

    Window* mWindow = nullptr;
    int mLeft = 0, mTop = 0, mWidth = 100, mHeight = 100;
    bool mVisible = true;
    bool mEnabled = true;
    bool mHiddenByContainer = false;
    std::string mHelpTag;
    struct Impl;
    Impl* d = nullptr;
};

}  // namespace fw

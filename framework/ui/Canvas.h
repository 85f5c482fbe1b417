// The canvas control: a surface that its owner paints, with the mouse.
//
// Painting: on every repaint the canvas erases itself (when EraseBackground
// is on) to its window's background colour, draws its Backdrop picture at
// (0, 0) and raises Event_Paint with its drawing surface. Graphics() is the
// same surface, usable at any time: drawing on it outside a paint shows at
// once and stays until the next repaint. Refresh(false) repaints without
// erasing (what was drawn before stays under the new paint).
//
// Mouse: Event_MouseDown gets the press in control pixels; only a press it
// claims (returns true) is followed by Event_MouseDrag for every move while
// the button is held and Event_MouseUp at the release. Event_MouseMove comes
// for moves outside a claimed press; Event_MouseEnter / Event_MouseExit when
// the pointer crosses the edge.
//
// Drag and drop of text (framework/ui/DragDrop.h): a press handler may start
// a drag; a canvas that accepts dropped text gets it as Event_DropObject.
#pragma once

#include "framework/ui/Control.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace fw {

class DragItem;

enum class MouseCursor { Arrow, OpenHand, ClosedHand, Cross, IBeam, Wait };

class Canvas : public Control {
public:
    explicit Canvas(Window& window);
    ~Canvas() override;

    PicturePtr Backdrop() const { return mBackdrop; }
    void SetBackdrop(PicturePtr picture);
    bool EraseBackground = true;

    // The canvas's own drawing surface, as large as the canvas.
    fw::Graphics& Graphics();

    void Refresh() override { Refresh(true); }
    void Refresh(bool eraseBackground);

    MouseCursor Cursor() const { return mCursor; }
    void SetMouseCursor(MouseCursor cursor);

    // From now on, texts dropped on the canvas come as Event_DropObject.
    void AcceptTextDrop();
    bool AcceptsTextDrop() const { return mAcceptsTextDrop; }

    // ---- Events -----------------------------------------------------------------
    virtual void Event_Paint(fw::Graphics& /*g*/) {}
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }
    virtual void Event_MouseDrag(int /*x*/, int /*y*/) {}
    virtual void Event_MouseUp(int /*x*/, int /*y*/) {}
    virtual void Event_MouseMove(int /*x*/, int /*y*/) {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    // A text dropped on the canvas (once it accepts them); `action` is the
    // platform's drop action (1 copy, 2 move, 0 other).
    virtual void Event_DropObject(DragItem& /*item*/, int /*action*/) {}

    // ---- framework/ui side ------------------------------------------------------
    // The picture behind Graphics(); its size follows the canvas.
    Picture& Surface();
    // Runs a repaint now (as the paint event would) and returns the surface;
    // tests use it to see what the canvas shows.
    Picture& PaintNow();

private:
    class View;
    friend class View;
    View* GetView() const;
    void EnsureSurface();
    void PaintSurface();

    PicturePtr mBackdrop;
    PicturePtr mSurface;
    MouseCursor mCursor = MouseCursor::Arrow;
    bool mNeedsPaint = true;
    bool mErase = true;
    bool mInPaint = false;
    bool mPressClaimed = false;
    bool mAcceptsTextDrop = false;
};

}  // namespace fw

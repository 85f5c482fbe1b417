// Dragging a text from one control to another.
//
// A canvas starts a drag from its press (Event_MouseDown): it makes a
// DragItem with the rectangle that the platform shows while dragging (in its
// window's content coordinates) and the text, and calls Drag(). The drag
// itself begins once the mouse, still held, has moved the platform's drag
// distance away from the press; a release before that is an ordinary click,
// which the canvas receives as its MouseUp (when it claimed the press). The
// platform's drag takes the release that ends it, so no MouseUp follows a
// drag that began.
//
// A canvas that accepts dropped text (Canvas::AcceptTextDrop) receives every
// text dropped on it as Event_DropObject, with a DragItem that holds the text.
#pragma once

#include <functional>
#include <string>

namespace fw {

class Window;

class DragItem {
public:
    DragItem() = default;
    DragItem(Window* window, int left, int top, int width, int height)
        : ParentWindow(window), Left(left), Top(top), Width(width), Height(height) {}

    // The window the drag starts from and the outline shown while dragging.
    Window* ParentWindow = nullptr;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    // What the drag carries: the whole content of the drag.
    std::string Text;

    // Starts the drag (see above). With a handler in place (Handler()), the
    // handler carries the drag out at once instead of the platform.
    void Drag() const;

    // Who carries drags out instead of the platform; empty: the platform.
    // Tests put theirs, which delivers the drop where the test says.
    static std::function<void(const DragItem&)>& Handler();
};

namespace detail {
// The drag that the last Drag() left for the platform, handed to the canvas
// whose press asked for it; empty when there is none.
bool TakePendingDrag(DragItem& item);
void ClearPendingDrag();
}  // namespace detail

}  // namespace fw

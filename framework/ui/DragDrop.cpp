#include "framework/ui/DragDrop.h"

#include <optional>

namespace fw {

namespace {
std::optional<DragItem>& Pending() {
    static std::optional<DragItem> pending;
    return pending;
}
}  // namespace

std::function<void(const DragItem&)>& DragItem::Handler() {
    static std::function<void(const DragItem&)> handler;
    return handler;
}

void DragItem::Drag() const {
    if (const auto& handler = Handler()) {
        handler(*this);
        return;
    }
    // The pressed canvas takes it when its press handler returns and starts
    // the platform's drag once the mouse moves (framework/ui/Canvas.cpp).
    Pending() = *this;
}

namespace detail {

bool TakePendingDrag(DragItem& item) {
    std::optional<DragItem>& p = Pending();
    if (!p) return false;
    item = std::move(*p);
    p.reset();
    return true;
}

void ClearPendingDrag() { Pending().reset(); }

}  // namespace detail

}  // namespace fw

/*
 * Shows a painted picture as a control and turns Qt's mouse and drop events into the canvas's own.
 * When Qt asks for a paint, the widget has its owner repaint the surface if mNeedsPaint is set,
 * then copies the surface to the screen. Refresh and a resize only set mNeedsPaint and mErase; the
 * painting itself waits for the next paint event or PaintNow. A press stores its handler's answer
 * in mPressClaimed, which decides what later moves and the release become.
 */
#include "framework/ui/Canvas.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/ui/DragDrop.h"
#include "framework/ui/Window.h"

namespace fw {

class Canvas::View : public QWidget {
public:
    explicit View(Canvas* owner) : owner_(owner) {
        setMouseTracking(true);
        // Qt then leaves out its own background fill, since the surface image covers the whole
        // widget.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // mNeedsPaint starts true and is cleared only once PaintSurface has made the surface, so
        // mSurface is never null below.
        if (owner_->mNeedsPaint) owner_->PaintSurface();
        QPainter p(this);
        p.drawImage(QPoint(0, 0), owner_->mSurface->Image());
        // A disabled canvas shows dimmed, under a veil of the window's
        // background; its surface keeps what was painted.
        if (!isEnabled()) {
            QColor veil = palette().color(QPalette::Window);
            if (Window* w = owner_->ParentWindow(); w && w->HasBackColor()) {
                const Color c = w->BackColor();
                veil = QColor(c.Red(), c.Green(), c.Blue());
            }
            // 150 of 255 is about 59% veil: black under a background of 236 shows as about 139.
            veil.setAlpha(150);
            p.fillRect(rect(), veil);
        }
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::EnabledChange) update();
        QWidget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent*) override {
        owner_->mNeedsPaint = true;
        owner_->mErase = true;
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        QPoint p = Pos(e);
        // Drops a request left by a Drag() outside a press, which this press would otherwise take
        // for its own.
        detail::ClearPendingDrag();
        drag_.reset();
        owner_->mPressClaimed = owner_->Event_MouseDown(p.x(), p.y());
        // A drag the press asked for waits for the mouse to move.
        DragItem item;
        if (detail::TakePendingDrag(item)) {
            drag_ = std::move(item);
            pressAt_ = p;
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPoint p = Pos(e);
        // The distance is the sum of both axes: from (10, 10) to (16, 14) is 6 + 4 = 10, enough at
        // Qt's default of 10. Until then a claimed press still gets Event_MouseDrag.
        if (drag_ && (e->buttons() & Qt::LeftButton) &&
            (p - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            const DragItem item = std::move(*drag_);
            // Cleared before RunDrag, which returns only when the drag has ended and lets other
            // events arrive meanwhile.
            drag_.reset();
            // The platform's drag takes the release that ends it.
            owner_->mPressClaimed = false;
            RunDrag(item, p);
            return;
        }
        if (owner_->mPressClaimed && (e->buttons() & Qt::LeftButton))
            owner_->Event_MouseDrag(p.x(), p.y());
        else if (!owner_->mPressClaimed)
            owner_->Event_MouseMove(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        QPoint p = Pos(e);
        drag_.reset();
        bool claimed = owner_->mPressClaimed;
        // Cleared before the handler runs, so that moves arriving while it shows a dialog are not
        // taken for part of this press.
        owner_->mPressClaimed = false;
        if (claimed) owner_->Event_MouseUp(p.x(), p.y());
    }
    void enterEvent(QEnterEvent*) override { owner_->Event_MouseEnter(); }
    void leaveEvent(QEvent*) override { owner_->Event_MouseExit(); }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (owner_->mAcceptsTextDrop && e->mimeData()->hasText())
            e->acceptProposedAction();
        else
            e->ignore();
    }
    // Qt asks again as the pointer moves, so the test of dragEnterEvent is repeated here.
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (owner_->mAcceptsTextDrop && e->mimeData()->hasText())
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override {
        if (!owner_->mAcceptsTextDrop || !e->mimeData()->hasText()) {
            e->ignore();
            return;
        }
        // The rectangle is that of the receiving canvas, not the outline that was dragged. The
        // item lives only for this call, so a handler copies what it wants to keep.
        DragItem item(owner_->ParentWindow(), owner_->Left(), owner_->Top(), owner_->Width(), owner_->Height());
        item.Text = e->mimeData()->text().toStdString();
        const Qt::DropAction a = e->dropAction();
        e->acceptProposedAction();
        owner_->Event_DropObject(item, a == Qt::CopyAction ? 1 : a == Qt::MoveAction ? 2 : 0);
    }

private:
    // The platform's drag of the item's text, its outline under the pointer
    // where the pointer stands in it.
    void RunDrag(const DragItem& item, QPoint at) {
        // Qt deletes the QDrag after exec, and the drag owns its mime data, so nothing is freed
        // here.
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(QString::fromStdString(item.Text));
        drag->setMimeData(data);
        const int w = std::max(1, item.Width), h = std::max(1, item.Height);
        QPixmap outline(w, h);
        outline.fill(Qt::transparent);
        {
            QPainter p(&outline);
            p.setPen(QColor(0, 0, 0, 170));
            // A dark frame with a light one inside it stays visible on any background. The pen
            // adds a pixel to each side's length: for a width of 20 the frames span columns 0 to
            // 19 and 1 to 18.
            p.drawRect(0, 0, w - 1, h - 1);
            p.setPen(QColor(255, 255, 255, 170));
            if (w > 2 && h > 2) p.drawRect(1, 1, w - 3, h - 3);
        }
        drag->setPixmap(outline);
        // The pointer is in canvas pixels and the item in window content pixels, so the canvas's
        // position is added first. With the canvas at 200, the pointer at 15 and the item at 210,
        // the hot spot is 5; a pointer outside the outline is moved to its nearest edge.
        drag->setHotSpot(QPoint(std::clamp(owner_->Left() + at.x() - item.Left, 0, w - 1),
                                std::clamp(owner_->Top() + at.y() - item.Top, 0, h - 1)));
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

    static QPoint Pos(QMouseEvent* e) {
        // Rounds down rather than towards zero: a held mouse at -0.4, just past the left edge,
        // gives -1 and not 0, which would lie inside.
        QPointF p = e->position();
        return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    }
    Canvas* owner_;
    std::optional<DragItem> drag_;
    QPoint pressAt_;
};

Canvas::Canvas(Window& window) : Control(window) { AttachWidget(new View(this)); }

Canvas::~Canvas() = default;

// Null once Qt has freed the widget with its window, hence the checks in the callers.
Canvas::View* Canvas::GetView() const { return static_cast<View*>(Widget()); }

// Keeps the surface at the control's size, at least 1 by 1 for an empty control. A new size means
// a new picture without the old drawing, so a full repaint is requested; a Graphics reference
// taken before belongs to the old picture and must not be kept.
void Canvas::EnsureSurface() {
    const int w = std::max(1, Width()), h = std::max(1, Height());
    if (mSurface && mSurface->Width() == w && mSurface->Height() == h) return;
    mSurface = Picture::New(w, h, 32);
    fw::Graphics& g = mSurface->Graphics();
    g.SetChangeHook([this] {
        // Drawing outside a paint shows at once.
        if (!mInPaint)
            if (View* v = GetView()) v->update();
    });
    mNeedsPaint = true;
    mErase = true;
}

Picture& Canvas::Surface() {
    EnsureSurface();
    return *mSurface;
}

// While a repaint is pending, as it is for a new surface, what is drawn here is painted over by an
// erasing repaint.
fw::Graphics& Canvas::Graphics() {
    EnsureSurface();
    return mSurface->Graphics();
}

void Canvas::PaintSurface() {
    EnsureSurface();
    // Keeps the change hook quiet, or the painting would itself ask for another paint event.
    mInPaint = true;
    fw::Graphics& g = mSurface->Graphics();
    if (mErase) {
        // This grey serves only when neither a window nor a widget can give a colour.
        Color back(236, 236, 236);
        if (Window* w = ParentWindow()) {
            if (w->HasBackColor()) {
                back = w->BackColor();
            } else if (View* v = GetView()) {
                QColor c = v->palette().color(QPalette::Window);
                back = Color(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                             static_cast<uint8_t>(c.blue()));
            }
        }
        g.BackColor = back;
        // EraseBackground governs only this fill; the backdrop is drawn on an erasing repaint
        // either way.
        if (EraseBackground) g.ClearRect(0, 0, mSurface->Width(), mSurface->Height());
        if (mBackdrop) g.DrawPicture(*mBackdrop, 0, 0);
    }
    Event_Paint(g);
    mSurface->Image();  // finish the painting before it is shown
    mInPaint = false;
    mNeedsPaint = false;
    mErase = false;
}

// Erases even if Refresh(false) was the last request. The flags are clear afterwards, so the next
// paint event only copies the result.
Picture& Canvas::PaintNow() {
    mNeedsPaint = true;
    mErase = true;
    PaintSurface();
    return *mSurface;
}

// A null picture removes the backdrop; the erasing refresh clears away the old one.
void Canvas::SetBackdrop(PicturePtr picture) {
    mBackdrop = std::move(picture);
    Refresh(true);
}

void Canvas::Refresh(bool eraseBackground) {
    // An erase still pending survives a later Refresh(false): after Refresh(true), Refresh(false)
    // the repaint erases. With nothing pending, Refresh(false) alone leaves the old pixels.
    mErase = eraseBackground || (mNeedsPaint && mErase);
    mNeedsPaint = true;
    if (View* v = GetView()) v->update();
}

void Canvas::AcceptTextDrop() {
    mAcceptsTextDrop = true;
    // Qt sends drag events only to widgets with this switch on; the flag above is what the
    // widget's handlers test.
    if (View* v = GetView()) v->setAcceptDrops(true);
}

void Canvas::SetMouseCursor(MouseCursor cursor) {
    mCursor = cursor;
    View* v = GetView();
    if (!v) return;
    switch (cursor) {
        case MouseCursor::Arrow: v->setCursor(Qt::ArrowCursor); break;
        case MouseCursor::OpenHand: v->setCursor(Qt::OpenHandCursor); break;
        case MouseCursor::ClosedHand: v->setCursor(Qt::ClosedHandCursor); break;
        case MouseCursor::Cross: v->setCursor(Qt::CrossCursor); break;
        case MouseCursor::IBeam: v->setCursor(Qt::IBeamCursor); break;
        case MouseCursor::Wait: v->setCursor(Qt::WaitCursor); break;
    }
}

}  // namespace fw

#include "framework/ui/Canvas.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "framework/ui/Window.h"

namespace fw {

class Canvas::View : public QWidget {
public:
    explicit View(Canvas* owner) : owner_(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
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
        owner_->mPressClaimed = owner_->Event_MouseDown(p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPoint p = Pos(e);
        if (owner_->mPressClaimed && (e->buttons() & Qt::LeftButton))
            owner_->Event_MouseDrag(p.x(), p.y());
        else if (!owner_->mPressClaimed)
            owner_->Event_MouseMove(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        QPoint p = Pos(e);
        bool claimed = owner_->mPressClaimed;
        owner_->mPressClaimed = false;
        if (claimed) owner_->Event_MouseUp(p.x(), p.y());
    }
    void enterEvent(QEnterEvent*) override { owner_->Event_MouseEnter(); }
    void leaveEvent(QEvent*) override { owner_->Event_MouseExit(); }

private:
    static QPoint Pos(QMouseEvent* e) {
        QPointF p = e->position();
        return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    }
    Canvas* owner_;
};

Canvas::Canvas(Window& window) : Control(window) { AttachWidget(new View(this)); }

Canvas::~Canvas() = default;

Canvas::View* Canvas::GetView() const { return static_cast<View*>(Widget()); }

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

fw::Graphics& Canvas::Graphics() {
    EnsureSurface();
    return mSurface->Graphics();
}

void Canvas::PaintSurface() {
    EnsureSurface();
    mInPaint = true;
    fw::Graphics& g = mSurface->Graphics();
    if (mErase) {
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
        if (EraseBackground) g.ClearRect(0, 0, mSurface->Width(), mSurface->Height());
        if (mBackdrop) g.DrawPicture(*mBackdrop, 0, 0);
    }
    Event_Paint(g);
    mSurface->Image();  // finish the painting before it is shown
    mInPaint = false;
    mNeedsPaint = false;
    mErase = false;
}

Picture& Canvas::PaintNow() {
    mNeedsPaint = true;
    mErase = true;
    PaintSurface();
    return *mSurface;
}

void Canvas::SetBackdrop(PicturePtr picture) {
    mBackdrop = std::move(picture);
    Refresh(true);
}

void Canvas::Refresh(bool eraseBackground) {
    mErase = eraseBackground || (mNeedsPaint && mErase);
    mNeedsPaint = true;
    if (View* v = GetView()) v->update();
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

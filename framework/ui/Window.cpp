/*
 * Runs a window's life on top of a QMainWindow: opening, showing, waiting modally, sizing and
 * closing. The native widget passes its close, resize and activation events to the Window through
 * a back pointer, which is cut before the widget is hidden and deleted. Close() and the close box
 * both end in CloseNow, which sets mClosed and empties the widget pointers; later calls test those
 * pointers and do nothing or return zero or an empty text. Bounds are converted between the
 * content and the native widget by the menu bar's height.
 */
#include "framework/ui/Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "framework/ui/Application.h"
#include "framework/ui/Control.h"

namespace fw {

namespace detail {

// The top-level widget of a window; it forwards its events to the window.
class WindowWidget : public QMainWindow {
public:
    WindowWidget(Window* owner, Qt::WindowFlags flags) : QMainWindow(nullptr, flags), owner_(owner) {}
    // After this, closeEvent accepts without asking, and resize and activation events stop at the
    // widget.
    void Detach() { owner_ = nullptr; }
    // Points to a loop on ShowModal's stack while it waits; null otherwise, so hiding then quits
    // nothing.
    QEventLoop* modalLoop = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Window* owner_;
};

}  // namespace detail

using detail::WindowWidget;

namespace {

Qt::WindowFlags FlagsFor(WindowFrame frame) {
    switch (frame) {
        case WindowFrame::Modal:
            return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        case WindowFrame::PlainBox:
            return Qt::Window | Qt::FramelessWindowHint;
        case WindowFrame::Document:
            break;
    }
    return Qt::Window;
}

}  // namespace

struct Window::Impl {
    // Turns null by itself when Qt destroys the widget, so the null tests hold for that case too.
    QPointer<WindowWidget> widget;
    QPointer<QWidget> content;
    std::vector<std::pair<std::string, std::function<bool()>>> handlers;

    int MenuBarHeight() const {
        if (!widget || !widget->menuWidget()) return 0;
        QWidget* bar = widget->menuWidget();
        // isHidden asks about the bar itself; isVisible would also be false for a bar whose window
        // is not shown yet.
        if (bar->isHidden()) return 0;
        return widget->isVisible() && bar->height() > 0 ? bar->height() : bar->sizeHint().height();
    }
};

// CloseNow only schedules the widget's deletion, so the event can still be answered after it
// returns.
void WindowWidget::closeEvent(QCloseEvent* e) {
    if (!owner_) {
        e->accept();
        return;
    }
    // CloseNow may drop the last reference to the window: touch nothing after.
    if (owner_->CloseNow(false, true))
        e->accept();
    else
        e->ignore();
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (owner_ && owner_->HasOpened()) owner_->Event_Resized();
}

void WindowWidget::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    // CloseNow hides the widget too, so this one quit ends ShowModal's wait for both hiding and
    // closing.
    if (modalLoop) modalLoop->quit();
}

void WindowWidget::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // ActivationChange also arrives when the window loses activation, hence the isActiveWindow
    // test.
    if (e->type() == QEvent::ActivationChange && owner_ && isActiveWindow()) Application::BroughtToFront(owner_);
}

Window::Window(WindowFrame frame) : mFrame(frame), d(std::make_unique<Impl>()) {
    auto* w = new WindowWidget(this, FlagsFor(frame));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QWidget(w);
    w->setCentralWidget(content);
    d->widget = w;
    d->content = content;
    w->resize(400, 300);
    ApplyLimits(QSize(400, 300));
}

Window::~Window() {
    for (Control* c : mControls) c->WindowGone();
    mControls.clear();
    Application::WindowClosed(this);
    // After CloseNow the pointer is already null and this is skipped. The widget is touched only
    // while the Qt application object exists.
    if (d->widget && QCoreApplication::instance()) {
        d->widget->Detach();
        d->widget->hide();
        d->widget->deleteLater();
    }
}

QWidget* Window::Widget() const { return d->widget; }
QWidget* Window::ContentWidget() const { return d->content; }

std::string Window::Title() const { return d->widget ? d->widget->windowTitle().toStdString() : std::string(); }

void Window::SetTitle(const std::string& title) {
    if (d->widget) d->widget->setWindowTitle(QString::fromStdString(title));
}

int Window::Left() const { return d->widget ? d->widget->geometry().x() : 0; }
int Window::Top() const { return d->widget ? d->widget->geometry().y() + d->MenuBarHeight() : 0; }
int Window::Width() const { return d->widget ? d->widget->geometry().width() : 0; }
int Window::Height() const { return d->widget ? d->widget->geometry().height() - d->MenuBarHeight() : 0; }

void Window::SetBounds(int left, int top, int width, int height) {
    if (!d->widget) return;
    // The upper bound is raised to the lower one where needed, because std::clamp requires low <=
    // high. With MinWidth 500 and MaxWidth 400, a width of 450 becomes 500: the minimum wins.
    width = std::clamp(width, std::max(1, MinWidth), std::max(std::max(1, MinWidth), MaxWidth));
    height = std::clamp(height, std::max(1, MinHeight), std::max(std::max(1, MinHeight), MaxHeight));
    int mb = d->MenuBarHeight();
    // Must come before setGeometry: a fixed-size window would otherwise be held at its old size.
    // With a 22-pixel bar, content at top 100 and height 300 gives a widget at y 78 and height
    // 322.
    ApplyLimits(QSize(width, height + mb));
    d->widget->setGeometry(left, top - mb, width, height + mb);
}

void Window::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void Window::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void Window::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void Window::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

// The size is the native widget's, menu bar included, and matters only for windows the user cannot
// resize.
void Window::ApplyLimits(QSize size) {
    if (!d->widget) return;
    if (!size.isValid()) size = d->widget->geometry().size();
    int mb = d->MenuBarHeight();
    constexpr int kQtMax = 16777215;
    if (!Resizable || mFrame != WindowFrame::Document) {
        // The program sets the size; the user cannot change it.
        d->widget->setFixedSize(size);
        return;
    }
    d->widget->setMinimumSize(std::max(1, MinWidth), std::max(1, MinHeight) + mb);
    // The bar is taken off kQtMax before being added back, so the height limit cannot exceed
    // kQtMax.
    d->widget->setMaximumSize(std::min(kQtMax, std::max(1, MaxWidth)), std::min(kQtMax - mb, std::max(1, MaxHeight)) + mb);
}

Color Window::BackColor() const { return mBackColor; }

void Window::SetBackColor(Color c) {
    mBackColor = c;
    mHasBackColor = true;
    if (!d->content) return;
    QPalette pal = d->content->palette();
    pal.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
    d->content->setPalette(pal);
    // Without this, Qt does not paint a plain child widget's own background colour.
    d->content->setAutoFillBackground(true);
}

bool Window::Visible() const { return d->widget && d->widget->isVisible(); }

void Window::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else if (d->widget) {
        d->widget->hide();
    }
}

void Window::OpenIfNeeded() {
    if (mOpened || mClosed) return;
    // Set before the events run, so a Show() from an open event does not open the window twice.
    mOpened = true;
    // The lock gives null for a window not owned by a shared_ptr; such a window is not handed to
    // KeepAlive.
    if (auto self = weak_from_this().lock()) Application::KeepAlive(self);
    Application::WindowOpened(this);
    // The controls open first, in the order they were made.
    std::vector<Control*> controls = mControls;
    // Walks a copy, because AddControl during an open event may reallocate mControls.
    for (Control* c : controls) c->Event_Open();
    Event_Open();
}

void Window::Show() {
    if (mClosed || !d->widget) return;
    OpenIfNeeded();
    if (mClosed || !d->widget) return;  // the open event may have closed it
    // Resizable and the Min/Max fields are plain members without setters; changes made since the
    // last call take effect here.
    ApplyLimits(QSize());
    d->widget->show();
    d->widget->raise();
    d->widget->activateWindow();
    Application::BroughtToFront(this);
}

void Window::ShowModal() {
    if (mClosed || !d->widget) return;
    // Keeps a shared window alive through the wait, even if closing it drops the other references.
    auto self = weak_from_this().lock();
    QPointer<WindowWidget> w = d->widget;
    // Set before showing, since Qt does not apply a change of modality to a window already
    // visible.
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    // An open event may have closed or hidden the window; the loop would then wait for a hide that
    // has already happened.
    if (!w || !w->isVisible()) return;
    QEventLoop loop;
    w->modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // Tests the local pointer, not d->widget, which CloseNow empties while the loop runs.
    if (w) {
        w->modalLoop = nullptr;
        w->setWindowModality(Qt::NonModal);
    }
}

bool Window::Close() { return CloseNow(false, true); }

bool Window::CloseNow(bool appQuitting, bool ask) {
    if (mClosed) return true;
    if (ask && Event_CancelClose(appQuitting)) return false;
    auto self = weak_from_this().lock();  // lives until this call returns
    // Set before the events, so a Close() from Event_Close returns true at once.
    mClosed = true;
    const bool wasOpened = mOpened;
    Application::WindowClosed(this);
    if (wasOpened) Event_Close();
    if (d->widget) {
        QPointer<WindowWidget> w = d->widget;
        d->widget = nullptr;
        d->content = nullptr;
        // Detached first, so hiding sends nothing back to the window but still ends a modal loop.
        // Deletion is deferred because this may be running inside the widget's own closeEvent.
        w->Detach();
        w->hide();
        w->deleteLater();
    }
    Application::Released(this, appQuitting);
    return true;
}

void Window::Minimize() {
    if (d->widget) d->widget->showMinimized();
}

bool Window::IsMinimized() const { return d->widget && d->widget->isMinimized(); }

int Window::MouseX() const { return d->content ? d->content->mapFromGlobal(QCursor::pos()).x() : 0; }
int Window::MouseY() const { return d->content ? d->content->mapFromGlobal(QCursor::pos()).y() : 0; }

void Window::SetMenuBar(MenuItemPtr bar) {
    mMenuBar = std::move(bar);
    if (!d->widget) return;
    if (!mMenuBar) {
        // The native bar is kept but hidden, and MenuBarHeight then counts it as 0.
        if (d->widget->menuWidget()) d->widget->menuWidget()->hide();
        return;
    }
    // Keep the content where it was: the bar takes its height above it.
    int left = Left(), top = Top(), width = Width(), height = Height();
    mMenuBar->ShowIn(d->widget->menuBar());
    d->widget->menuBar()->show();
    SetBounds(left, top, width, height);
}

void Window::AddMenuHandler(std::string_view itemName, std::function<bool()> handler) {
    for (auto& h : d->handlers)
        if (h.first == itemName) {
            h.second = std::move(handler);
            return;
        }
    d->handlers.emplace_back(std::string(itemName), std::move(handler));
}

const std::function<bool()>* Window::MenuHandler(std::string_view itemName) const {
    // An empty function counts as no handler. The pointer leads into the list, so a later
    // AddMenuHandler may invalidate it.
    for (auto& h : d->handlers)
        if (h.first == itemName && h.second) return &h.second;
    return nullptr;
}

Control* Window::FindControl(std::string_view name, int index) const {
    // Among controls of the same name, the one added first wins; a negative index matches any.
    for (Control* c : mControls)
        if (c->Name == name && (index < 0 || c->Index == index)) return c;
    return nullptr;
}

void Window::AddControl(Control* c) { mControls.push_back(c); }

void Window::RemoveControl(Control* c) { mControls.erase(std::remove(mControls.begin(), mControls.end(), c), mControls.end()); }

}  // namespace fw

/*
 * Keeps a control's bounds and switches in its own fields and passes each change to the Qt widget
 * if there is one, so setters work before AttachWidget and after the widget is gone.
 */
#include "framework/ui/Control.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/ui/Window.h"

namespace fw {

struct Control::Impl {
    // Turns null by itself when Qt deletes the widget with its window.
    QPointer<QWidget> widget;
};

Control::Control(Window& window) : mWindow(&window), d(new Impl) { window.AddControl(this); }

Control::~Control() {
    if (mWindow) mWindow->RemoveControl(this);
    if (QCoreApplication::instance()) delete d->widget.data();
    delete d;
}

void Control::WindowGone() { mWindow = nullptr; }

QWidget* Control::Widget() const { return d->widget; }

void Control::AttachWidget(QWidget* widget) {
    d->widget = widget;
    if (!widget) return;
    // Must come before setVisible, because setParent hides the widget.
    if (mWindow && mWindow->ContentWidget()) widget->setParent(mWindow->ContentWidget());
    widget->setGeometry(mLeft, mTop, mWidth, mHeight);
    widget->setVisible(mVisible && !mHiddenByContainer);
    widget->setEnabled(mEnabled);
    widget->setToolTip(QString::fromStdString(mHelpTag));
}

void Control::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Compared after clamping: a width of -5 on a control already 0 wide is no resize. A mere move
    // raises no Event_Resized.
    bool resized = width != mWidth || height != mHeight;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    if (d->widget) d->widget->setGeometry(left, top, width, height);
    if (resized) Event_Resized();
}

void Control::SetVisible(bool visible) {
    mVisible = visible;
    if (d->widget) d->widget->setVisible(visible && !mHiddenByContainer);
}

// Leaves mVisible alone, so SetVisible(true) on a hidden tab takes effect when the tab shows.
void Control::SetHiddenByContainer(bool hidden) {
    mHiddenByContainer = hidden;
    if (d->widget) d->widget->setVisible(mVisible && !hidden);
}

void Control::SetEnabled(bool enabled) {
    mEnabled = enabled;
    if (d->widget) d->widget->setEnabled(enabled);
}

void Control::SetHelpTag(const std::string& text) {
    mHelpTag = text;
    if (d->widget) d->widget->setToolTip(QString::fromStdString(text));
}

void Control::Refresh() {
    if (d->widget) d->widget->update();
}

void Control::RefreshNow() {
    // Virtual: a canvas marks its surface here, without which repaint() would only copy the old
    // picture.
    Refresh();
    if (d->widget && d->widget->isVisible()) d->widget->repaint();
}

}  // namespace fw

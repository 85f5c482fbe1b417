/*
 * Reads Qt's list of screens anew on each call, so an index can mean another screen once one is
 * plugged in or removed.
 */
#include "framework/ui/Screens.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>

namespace fw {

namespace {

// The main screen first, then the others in the platform's order.
QList<QScreen*> OrderedScreens() {
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    // Removed before it is prepended, so that it is not listed twice: B, A with A primary becomes
    // A, B.
    if (primary && screens.removeOne(primary)) screens.prepend(primary);
    return screens;
}

}  // namespace

int ScreenCount() { return static_cast<int>(OrderedScreens().size()); }

ScreenInfo Screen(int index) {
    QList<QScreen*> screens = OrderedScreens();
    ScreenInfo info;
    // Also catches an index gone stale since ScreenCount was called; info is still all zeros here.
    if (index < 0 || index >= screens.size()) return info;
    QRect full = screens[index]->geometry(), free = screens[index]->availableGeometry();
    info.Left = full.x();
    info.Top = full.y();
    info.Width = full.width();
    info.Height = full.height();
    info.AvailableLeft = free.x();
    info.AvailableTop = free.y();
    info.AvailableWidth = free.width();
    info.AvailableHeight = free.height();
    return info;
}

}  // namespace fw

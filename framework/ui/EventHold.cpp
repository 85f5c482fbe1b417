#include "framework/ui/EventHold.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/ui/Window.h"

namespace fw {

namespace {

// A call put off by Later, as an event: it can be held and posted again like
// any other.
class AppelDiffere : public QEvent {
public:
    static QEvent::Type Genre() {
        static const auto genre = static_cast<QEvent::Type>(QEvent::registerEventType());
        return genre;
    }
    explicit AppelDiffere(std::function<void()> f) : QEvent(Genre()), mAppel(std::move(f)) {}
    AppelDiffere* clone() const override { return new AppelDiffere(*this); }
    void Lancer() const {
        if (mAppel) mAppel();
    }

protected:
    AppelDiffere(const AppelDiffere& autre) : QEvent(autre), mAppel(autre.mAppel) {}

private:
    std::function<void()> mAppel;
};

class Executant : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != AppelDiffere::Genre()) return QObject::event(e);
        static_cast<AppelDiffere*>(e)->Lancer();
        return true;
    }
};

QObject* LExecutant() {
    static QPointer<Executant> executant;
    if (!executant) executant = new Executant();  // lives until the process ends
    return executant;
}

// The window system's repaints: they pass for every window.
bool Repeint(QEvent::Type t) {
    switch (t) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Expose:
            return true;
        default:
            return false;
    }
}

// What the window being shown needs to appear and lay itself out.
bool Apparition(QEvent::Type t) {
    switch (t) {
        case QEvent::Show:
        case QEvent::ShowToParent:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::LayoutRequest:
        case QEvent::PlatformSurface:
        case QEvent::WinIdChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::ZOrderChange:
        case QEvent::WindowStateChange:
        case QEvent::ParentChange:
        case QEvent::ParentAboutToChange:
            return true;
        default:
            return false;
    }
}

// While it lives, the events that reach the application and may not pass
// are taken aside, to be posted again, in their order, when it ends.
class Retenue : public QObject {
public:
    explicit Retenue(QWidget* montree) : mMontree(montree) { qApp->installEventFilter(this); }
    ~Retenue() override {
        qApp->removeEventFilter(this);
        for (auto& [destinataire, evenement] : mRetenus)
            if (destinataire) QCoreApplication::postEvent(destinataire, evenement.release());
    }
    Retenue(const Retenue&) = delete;
    Retenue& operator=(const Retenue&) = delete;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (Passe(o, e->type())) return false;
        std::unique_ptr<QEvent> copie(e->clone());
        // An event whose copy would lose what it carries (some of the
        // toolkit's own calls) cannot be held without being lost: it passes.
        if (!copie || typeid(*copie) != typeid(*e)) return false;
        mRetenus.emplace_back(QPointer<QObject>(o), std::move(copie));
        return true;
    }

private:
    bool Passe(QObject* o, QEvent::Type t) const {
        if (Repeint(t)) return true;
        if (!Apparition(t) || !mMontree) return false;
        if (auto* w = qobject_cast<QWidget*>(o)) return w == mMontree || mMontree->isAncestorOf(w);
        if (auto* f = qobject_cast<QWindow*>(o)) return f == mMontree->windowHandle();
        return false;
    }

    QPointer<QWidget> mMontree;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> mRetenus;
};

}  // namespace

void WaitUntilExposed(Window& w, int maxMilliseconds) {
    QWidget* widget = w.Widget();
    if (!widget || !QCoreApplication::instance()) return;
    Retenue retenue(widget);
    QElapsedTimer attente;
    attente.start();
    while (widget->windowHandle() && !widget->windowHandle()->isExposed() && attente.elapsed() < maxMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
        QThread::msleep(2);
    }
    widget->repaint();
}

void Later(std::function<void()> f) {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::postEvent(LExecutant(), new AppelDiffere(std::move(f)));
}

}  // namespace fw

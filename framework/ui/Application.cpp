#include "framework/ui/Application.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "framework/core/BackgroundTask.h"
#include "framework/ui/EventHold.h"
#include "framework/ui/Window.h"

namespace fw {

namespace {

Application* gApp = nullptr;

// Every open window, front to back, shown or not.
std::vector<Window*>& Windows() {
    static std::vector<Window*> list;
    return list;
}

std::vector<std::shared_ptr<Window>>& Held() {
    static std::vector<std::shared_ptr<Window>> held;
    return held;
}

// Closed windows whose hold goes at the next turn of the event loop (or when
// the application object goes, whichever comes first).
std::vector<std::shared_ptr<Window>>& Releasing() {
    static std::vector<std::shared_ptr<Window>> releasing;
    return releasing;
}

void ReleaseClosedWindows() {
    std::vector<std::shared_ptr<Window>> last;
    last.swap(Releasing());
    last.clear();
}

bool gQuitting = false;

// Standard editing keys stay with a text field that has the focus.
bool IsTextEditingKey(QKeyEvent* e) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    bool editor = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
                  qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus);
    if (!editor) return false;
    for (auto key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                     QKeySequence::Redo, QKeySequence::SelectAll})
        if (e->matches(key)) return true;
    return false;
}

// Key equivalents: every key press is offered to the menus first.
class KeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = e->key();
        if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Control || key == Qt::Key_Shift ||
            key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
        Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
        if (IsTextEditingKey(e)) return false;
        auto text = [](Qt::KeyboardModifiers m, int k) {
            return QKeySequence(QKeyCombination(m, Qt::Key(k))).toString(QKeySequence::PortableText).toStdString();
        };
        if (Application::HandleShortcut(text(mods, key))) return true;
        // "Cmd+?": the shift that makes the "?" is part of the key, not a modifier.
        bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
        if ((mods & Qt::ShiftModifier) && !letter && key < Qt::Key_Escape)
            return Application::HandleShortcut(text(mods & ~Qt::ShiftModifier, key));
        return false;
    }
};

// The background-task hook: at most twenty times a second, repaint the
// windows that asked for it. No event is delivered, so no user action can
// run inside the computation that called it.
void RepaintDuringTasks() {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    static auto last = std::chrono::steady_clock::time_point{};
    auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::milliseconds(50)) return;
    last = now;
    for (Window* w : Windows())
        if (w->RepaintDuringTasks && w->Visible() && w->Widget()) w->Widget()->repaint();
}

}  // namespace

struct Application::Impl {
    QApplication* ownedApp = nullptr;
    KeyFilter* keys = nullptr;
    std::map<std::string, std::function<bool()>, std::less<>> handlers;
    int exitCode = 0;
    bool running = false;  // inside Run's event loop
};

Application::Application(int& argc, char** argv) : d(std::make_unique<Impl>()) {
    if (!QApplication::instance()) d->ownedApp = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // quitting is ours to decide
    gApp = this;
    d->keys = new KeyFilter(qApp);
    qApp->installEventFilter(d->keys);
    SetBackgroundTaskHook(&RepaintDuringTasks);
}

Application::~Application() {
    SetBackgroundTaskHook(nullptr);
    if (qApp && d->keys) {
        qApp->removeEventFilter(d->keys);
        delete d->keys;
    }
    ReleaseClosedWindows();
    Held().clear();
    if (gApp == this) gApp = nullptr;
    if (d->ownedApp) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete d->ownedApp;
    }
}

Application* Application::Instance() { return gApp; }

int Application::Run() {
    Later([this] {
        Event_Open();
        // Every document named is handed to OpenDocument, which says why one
        // cannot be opened (a folder, a dangling link, a loop of links...).
        std::vector<FolderItem> documents;
        const QStringList args = QCoreApplication::arguments();
        for (qsizetype i = 1; i < args.size(); ++i) {
            FolderItem f = FolderItem::FromPath(args[i].toStdString());
            if (!f.IsNil()) documents.push_back(f);
        }
        if (documents.empty()) {
            NewDocument();
        } else {
            for (const FolderItem& f : documents) OpenDocument(f);
        }
    });
    d->running = true;
    int code = QApplication::exec();
    d->running = false;
    return code != 0 ? code : d->exitCode;
}

bool Application::Quit(int code) {
    if (gQuitting) return false;
    gQuitting = true;
    // Front to back: each window may refuse; the others close one by one.
    std::vector<Window*> windows = Windows();
    for (Window* w : windows) {
        if (std::find(Windows().begin(), Windows().end(), w) == Windows().end()) continue;
        if (w->Event_CancelClose(true)) {
            gQuitting = false;
            return false;
        }
        w->CloseNow(true, false);
    }
    Event_Close();
    d->exitCode = code;
    // Outside the event loop (before Run, in tests) there is no loop to leave;
    // telling Qt to exit then would end every later loop at once.
    if (d->running) QCoreApplication::exit(code);
    gQuitting = false;
    return true;
}

void Application::NewDocument() { Event_NewDocument(); }
void Application::OpenDocument(const FolderItem& file) { Event_OpenDocument(file); }

void Application::AddMenuHandler(std::string_view itemName, std::function<bool()> handler) {
    d->handlers[std::string(itemName)] = std::move(handler);
}

bool Application::HasMenuHandler(std::string_view itemName) const {
    auto it = d->handlers.find(itemName);
    return it != d->handlers.end() && it->second;
}

// ---- Windows ------------------------------------------------------------------------

int Application::WindowCount() {
    int n = 0;
    for (Window* w : Windows())
        if (w->Visible()) ++n;
    return n;
}

Window* Application::WindowAt(int index) {
    if (index < 0) return nullptr;
    for (Window* w : Windows())
        if (w->Visible() && index-- == 0) return w;
    return nullptr;
}

void Application::WindowOpened(Window* w) {
    auto& list = Windows();
    if (std::find(list.begin(), list.end(), w) == list.end()) list.insert(list.begin(), w);
}

void Application::WindowClosed(Window* w) {
    auto& list = Windows();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

void Application::BroughtToFront(Window* w) {
    auto& list = Windows();
    auto it = std::find(list.begin(), list.end(), w);
    if (it == list.end() || it == list.begin()) return;
    list.erase(it);
    list.insert(list.begin(), w);
}

void Application::KeepAlive(std::shared_ptr<Window> w) {
    auto& held = Held();
    if (std::find(held.begin(), held.end(), w) == held.end()) held.push_back(std::move(w));
}

void Application::Released(Window* w, bool appQuitting) {
    auto& held = Held();
    auto it = std::find_if(held.begin(), held.end(), [w](const std::shared_ptr<Window>& p) { return p.get() == w; });
    if (it != held.end()) {
        // Not at once: the caller may still be inside one of the window's methods.
        Releasing().push_back(std::move(*it));
        held.erase(it);
        if (Releasing().size() == 1) Later([] { ReleaseClosedWindows(); });
    }
    if (!appQuitting && !gQuitting && gApp && gApp->QuitOnLastWindowClosed && WindowCount() == 0)
        Later([] {
            if (gApp && !gQuitting && WindowCount() == 0) gApp->Quit();
        });
}

// ---- Menus ----------------------------------------------------------------------------

namespace {

MenuItemPtr CurrentBar() {
    Window* front = Application::FrontWindow();
    if (front && front->MenuBar()) return front->MenuBar();
    return gApp ? gApp->MenuBar() : nullptr;
}

}  // namespace

const std::function<bool()>* Application::ResolveMenuHandler(std::string_view itemName) {
    if (itemName.empty()) return nullptr;
    if (Window* front = FrontWindow())
        if (const auto* h = front->MenuHandler(itemName)) return h;
    if (gApp) {
        auto it = gApp->d->handlers.find(itemName);
        if (it != gApp->d->handlers.end() && it->second) return &it->second;
    }
    return nullptr;
}

void Application::UpdateMenus() {
    MenuItemPtr bar = CurrentBar();
    if (bar) {
        // Automatic enabling first, so that the enable events have the last word.
        bar->ForEach([&](MenuItem& item) {
            if (&item == bar.get() || item.IsSeparator()) return;
            if (item.Count() > 0) {
                item.SetEnabled(true);
            } else if (item.AutoEnable) {
                item.SetEnabled(item.OnAction != nullptr || ResolveMenuHandler(item.Name) != nullptr);
            } else {
                item.SetEnabled(false);
            }
        });
        bar->ForEach([](MenuItem& item) { item.Event_EnableMenu(); });
    }
    if (Window* front = FrontWindow()) front->Event_EnableMenuItems();
}

bool Application::ChooseMenuItem(MenuItem& item) {
    if (item.Event_Action()) return true;
    const std::function<bool()>* handler = ResolveMenuHandler(item.Name);
    if (!handler) return false;
    std::function<bool()> run = *handler;  // the handler may rebind its own name
    return run();
}

bool Application::HandleShortcut(std::string_view portableKey) {
    if (portableKey.empty()) return false;
    MenuItemPtr bar = CurrentBar();
    if (!bar) return false;
    auto matching = [&]() -> MenuItemPtr {
        MenuItemPtr found;
        bar->ForEach([&](MenuItem& item) {
            if (found || &item == bar.get() || item.IsSeparator() || item.KeyboardShortcut().empty()) return;
            if (PortableShortcut(item.KeyboardShortcut()) == portableKey) found = item.shared_from_this();
        });
        return found;
    };
    if (!matching()) return false;
    UpdateMenus();
    MenuItemPtr item = matching();  // the update may have changed the menus
    if (item && item->Enabled()) ChooseMenuItem(*item);
    return true;
}

}  // namespace fw

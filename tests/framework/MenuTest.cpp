/*
 * Checks the menu tree, its mirror in Qt and the way a chosen command finds its handler. A table
 * first fixes how the design's shortcut text becomes Qt's portable form, the form in which key
 * equivalents are handed to the dispatch further down. The Bar fixture then gives each menu test a
 * fresh tree, looked at alone, then shown in a QMenuBar, then attached to an application and a
 * window. In that last test the handlers, the enable events and the item's action write into one
 * log, so the order of calls is compared as a list.
 */
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/ui/Application.h"
#include "framework/ui/Window.h"

namespace {

// Cmd stands for Qt's Ctrl and Option for Alt. Ctrl comes out first however the modifiers are
// ordered, and letter case and outer blanks do not matter. Text with an unknown modifier, an
// unknown key or no key gives an empty string.
TEST(MenuShortcut, DesignTextToQtKeys) {
    struct Case {
        const char* design;
        const char* portable;  // "" for none
    };
    // In "Cmd++" the last plus is the key itself, while "Cmd+" ends before any key and so gives
    // nothing.
    const Case cases[] = {
        {"Cmd+N", "Ctrl+N"},
        {"Cmd+Shift+S", "Ctrl+Shift+S"},
        {"Cmd+Shift+Z", "Ctrl+Shift+Z"},
        {"Cmd+E", "Ctrl+E"},
        {"Cmd+D", "Ctrl+D"},
        {"Cmd+?", "Ctrl+?"},
        {"Cmd+,", "Ctrl+,"},
        {"Cmd+M", "Ctrl+M"},
        {"cmd+shift+z", "Ctrl+Shift+Z"},
        {"Shift+Cmd+Z", "Ctrl+Shift+Z"},
        {"Option+Cmd+W", "Ctrl+Alt+W"},
        {"Command+Q", "Ctrl+Q"},
        {"Cmd++", "Ctrl++"},
        {"Cmd+F1", "Ctrl+F1"},
        {" Cmd+A ", "Ctrl+A"},
        {"", ""},
        {"Cmd+", ""},
        {"Hyper+X", ""},
        {"Cmd+NotAKey", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::PortableShortcut(c.design), c.portable) << c.design;
        // Empty results are skipped, since an empty sequence has a count of 0. A count of 1 shows
        // that Qt read one key press, which matters for "Ctrl+,": a comma also separates
        // successive presses in Qt's text.
        if (*c.portable) {
            QKeySequence seq(QString::fromLatin1(c.portable), QKeySequence::PortableText);
            EXPECT_EQ(seq.count(), 1) << c.design;
        }
    }
    EXPECT_EQ(QKeySequence(QString::fromStdString(fw::PortableShortcut("Cmd+Shift+Z"))),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

// A small bar: File (New, -, Quit) and Edit (Undo, Copy, Open Recent submenu).
struct Bar {
    // The fixture holds a shared pointer of its own to each item, so an item taken out of the tree
    // can still be examined.
    fw::MenuItemPtr bar = std::make_shared<fw::MenuBar>("MenuBar1");
    fw::MenuItemPtr file = fw::MenuItem::New("FileMenu", "File");
    fw::MenuItemPtr fileNew = fw::MenuItem::New("FileNew", "New", "Cmd+N");
    // The text "-" is what makes an item a separator.
    fw::MenuItemPtr sep = fw::MenuItem::New("UntitledSeparator", "-");
    fw::MenuItemPtr quit = fw::MenuItem::New("FileQuit", "Quit", "Cmd+Q");
    fw::MenuItemPtr edit = fw::MenuItem::New("EditMenu", "Edit");
    fw::MenuItemPtr undo = fw::MenuItem::New("EditUndo", "Undo", "Cmd+Z");
    fw::MenuItemPtr copy = fw::MenuItem::New("EditCopy", "Copy", "Cmd+C");
    fw::MenuItemPtr recent = fw::MenuItem::New("FileOpenRecent", "Open Recent");
    Bar() {
        bar->Append(file);
        file->Append(fileNew);
        file->Append(sep);
        file->Append(quit);
        quit->SetRole(fw::MenuRole::Quit);
        bar->Append(edit);
        edit->Append(undo);
        edit->Append(copy);
        copy->AutoEnable = false;
        // Position 1 is just after New, so File ends up as New, Open Recent, separator, Quit: four
        // entries, with the separator at 2.
        file->Insert(1, recent);
    }
};

TEST(Menu, TreeOperationsAndLookUpByName) {
    Bar b;
    ASSERT_EQ(b.file->Count(), 4);
    EXPECT_EQ(b.file->Item(0), b.fileNew.get());
    EXPECT_EQ(b.file->Item(1), b.recent.get());
    // Valid positions run from 0 to Count() - 1; the first one past the end gives null.
    EXPECT_EQ(b.file->Item(4), nullptr);
    EXPECT_EQ(b.bar->Find("EditCopy"), b.copy.get());
    EXPECT_EQ(b.bar->Find("Nothing"), nullptr);
    EXPECT_EQ(b.copy->Parent(), b.edit.get());
    EXPECT_TRUE(b.sep->IsSeparator());

    // Entries go in at the top or the bottom of a submenu.
    auto top = fw::MenuItem::New("", "knot.vmn");
    auto bottom = fw::MenuItem::New("", "old.vmn");
    b.recent->Append(bottom);
    b.recent->Insert(0, top);
    EXPECT_EQ(b.recent->Item(0), top.get());
    EXPECT_EQ(b.recent->Item(1), bottom.get());
    // An item that closes leaves its menu but lives on for its holder.
    top->Close();
    EXPECT_EQ(b.recent->Count(), 1);
    // The link to the parent must be cleared too, or the closed item would still claim a menu that
    // no longer lists it.
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(top->Text(), "knot.vmn");
    // Moving an item takes it out of its old menu.
    b.edit->Append(bottom);
    EXPECT_EQ(b.recent->Count(), 0);
    // Edit already held Undo at 0 and Copy at 1, so the appended item lands at 2.
    EXPECT_EQ(b.edit->Item(2), bottom.get());
    // A menu cannot go inside itself.
    b.copy->Append(b.edit);
    // Copy is inside Edit, so this append would close the tree into a loop. It is ignored, and
    // Edit keeps its place in the bar.
    EXPECT_EQ(b.edit->Parent(), b.bar.get());
    b.bar->Remove(b.edit.get());
    EXPECT_EQ(b.bar->Count(), 1);
    b.bar->Remove(7);  // nothing
    EXPECT_EQ(b.bar->Count(), 1);
}

TEST(Menu, QtSideFollowsTheTree) {
    Bar b;
    QMenuBar qbar;
    b.bar->ShowIn(&qbar);
    // The bar gets one action for each top-level menu; the entries below them belong to the menus'
    // own QMenu objects.
    ASSERT_EQ(qbar.actions().size(), 2);
    EXPECT_EQ(qbar.actions()[0]->text(), "File");
    QMenu* fileMenu = b.file->Menu();
    ASSERT_EQ(fileMenu->actions().size(), 4);
    EXPECT_TRUE(fileMenu->actions()[2]->isSeparator());
    EXPECT_EQ(b.fileNew->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(b.quit->Action()->menuRole(), QAction::QuitRole);
    // Captions show "&" as it stands.
    b.fileNew->SetText("Save & Quit");
    // Qt takes a single "&" as the mark of a mnemonic, so the caption is doubled on its way to the
    // action.
    EXPECT_EQ(b.fileNew->Action()->text(), "Save && Quit");
    b.fileNew->SetEnabled(false);
    EXPECT_FALSE(b.fileNew->Action()->isEnabled());
    // An empty submenu is a plain item; its first entry makes it a submenu.
    EXPECT_EQ(b.recent->Action()->menu(), nullptr);
    auto entry = fw::MenuItem::New("", "knot.vmn");
    b.recent->Append(entry);
    ASSERT_NE(b.recent->Action()->menu(), nullptr);
    EXPECT_EQ(b.recent->Menu()->actions().size(), 1);
    entry->Close();
    EXPECT_EQ(b.recent->Action()->menu(), nullptr);
    // A new menu appears in the bar where it was inserted.
    b.bar->Insert(1, fw::MenuItem::New("ExportMenu", "Export"));
    // The bar was already on show, so the insertion itself must update Qt's side; the new menu
    // stands between File and Edit.
    ASSERT_EQ(qbar.actions().size(), 3);
    EXPECT_EQ(qbar.actions()[1]->text(), "Export");
}

// Turns Copy on in its own enable event, which is how an item without AutoEnable gets enabled. The
// log may stay null, and a window without a menu bar or a Copy item does nothing more.
class TestWindow : public fw::Window {
public:
    std::vector<std::string>* log = nullptr;
    void Event_EnableMenuItems() override {
        if (log) log->push_back("window enables");
        if (MenuBar())
            if (fw::MenuItem* copy = MenuBar()->Find("EditCopy")) copy->SetEnabled(true);
    }
};

// Records its two events in a log that it does not own: the log must live as long as events can
// reach the item.
class LoggingItem : public fw::MenuItem {
public:
    LoggingItem(std::vector<std::string>* log) : fw::MenuItem("", "entry"), log_(log) {}
    void Event_EnableMenu() override {
        log_->push_back("item enables");
        SetEnabled(true);
    }
    // Returning false says that the action was not served, so the choice goes on looking for a
    // handler and may end as false.
    bool Event_Action() override {
        log_->push_back("item action");
        return false;
    }

private:
    std::vector<std::string>* log_;
};

TEST(Menu, UpdatePassAndDispatchOrder) {
    // Qt needs argc and argv to stay valid for the whole life of the application object, so they
    // are declared before it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    fw::Application app(argc, argv);
    app.QuitOnLastWindowClosed = false;
    Bar b;
    std::vector<std::string> log;
    auto entry = std::make_shared<LoggingItem>(&log);
    b.recent->Append(entry);
    app.SetMenuBar(b.bar);
    // Handlers are bound to an item's name, not to the item, and return true when they have served
    // the command.
    app.AddMenuHandler("FileNew", [&] {
        log.push_back("app new");
        return true;
    });
    app.AddMenuHandler("EditUndo", [&] {
        log.push_back("app undo");
        return true;
    });

    // No window: the application's handlers serve and decide the enabling.
    fw::Application::UpdateMenus();
    EXPECT_TRUE(b.fileNew->Enabled());
    EXPECT_FALSE(b.quit->Enabled()) << "no handler reachable";
    EXPECT_FALSE(b.copy->Enabled()) << "AutoEnable off: only the enable events turn it on";
    EXPECT_TRUE(entry->Enabled());
    EXPECT_TRUE(b.recent->Enabled()) << "a submenu with entries";
    EXPECT_TRUE(fw::Application::ChooseMenuItem(*b.fileNew));
    EXPECT_EQ(log.back(), "app new");

    auto w = std::make_shared<TestWindow>();
    w->log = &log;
    // The window shares the application's tree, so both sets of handlers compete for the same
    // items.
    w->SetMenuBar(b.bar);
    w->AddMenuHandler("EditUndo", [&] {
        log.push_back("window undo");
        return true;
    });
    w->AddMenuHandler("EditUndo", [&] {
        log.push_back("window undo 2");
        return true;
    });  // replaces the first binding
    w->Show();
    ASSERT_EQ(fw::Application::FrontWindow(), w.get());
    // Cleared after Show, so that the list below holds the events of this one pass alone.
    log.clear();
    fw::Application::UpdateMenus();
    // The item's event comes before the window's, which leaves the window the last word on
    // enabling.
    EXPECT_EQ(log, (std::vector<std::string>{"item enables", "window enables"}));
    EXPECT_TRUE(b.copy->Enabled()) << "the window's own setting wins";
    log.clear();
    // Undo is bound in both places and the window in front is asked first. New is bound in the
    // application alone, so the choice falls through to it.
    EXPECT_TRUE(fw::Application::ChooseMenuItem(*b.undo));
    EXPECT_TRUE(fw::Application::ChooseMenuItem(*b.fileNew));
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*b.quit)) << "nobody serves it";
    // The entry's action runs and is logged, yet returns false, and no handler takes over.
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*entry));
    EXPECT_EQ(log, (std::vector<std::string>{"window undo 2", "app new", "item action"}));

    // Key equivalents: carried out after the update pass, only when enabled.
    log.clear();
    EXPECT_TRUE(fw::Application::HandleShortcut("Ctrl+Z"));
    EXPECT_EQ(log, (std::vector<std::string>{"item enables", "window enables", "window undo 2"}));
    log.clear();
    // True means here that the key was taken, not that a command ran: the log shows the update
    // pass and nothing after it. Ctrl+K, which no item has, is the case that gives false.
    EXPECT_TRUE(fw::Application::HandleShortcut("Ctrl+Q")) << "the key belongs to Quit, which is disabled";
    EXPECT_EQ(log, (std::vector<std::string>{"item enables", "window enables"}));
    EXPECT_FALSE(fw::Application::HandleShortcut("Ctrl+K"));

    // The same through a real key press on the window.
    log.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    // sendEvent delivers the press before it returns, so the log can be read straight away.
    QApplication::sendEvent(w->ContentWidget(), &press);
    EXPECT_EQ(log.back(), "window undo 2");
    // Choosing from the Qt menu runs the same dispatch.
    log.clear();
    // Qt ignores trigger() on a disabled action, so this relies on New being left enabled by the
    // last update pass. The log shows that no new pass runs first.
    b.fileNew->Action()->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"app new"}));
    w->Close();
}

}  // namespace

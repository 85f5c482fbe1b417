// Menus: a tree of menu items. A menu bar is a menu item whose children are
// the menus; a menu's children are its items; an item with children is a
// submenu. Items are shared objects (MenuItemPtr): a parent holds its
// children, and code may keep an item of its own after it has left its menu.
//
// Items are found by Name; handlers are bound to names, at window level
// (Window::AddMenuHandler) and at application level
// (Application::AddMenuHandler). A chosen item first runs its own
// Event_Action; when that does not handle it, the frontmost window's handler
// of its name runs, else the application's, else nothing.
//
// Before a menu opens and before a key equivalent is carried out, the menus
// are updated (Application::UpdateMenus): every item with AutoEnable is
// enabled when a handler of its name is reachable (or it has an action of its
// own), every item without AutoEnable is disabled, then each item's
// Event_EnableMenu runs, then the frontmost window's Event_EnableMenuItems,
// so that the explicit settings win.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace fw {

class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;

// Where the platform shows an item: the application menu's About,
// Preferences and Quit items take these roles.
enum class MenuRole { None, About, Preferences, Quit };

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    explicit MenuItem(std::string name = {}, std::string text = {}, std::string shortcut = {});
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    static MenuItemPtr New(std::string name = {}, std::string text = {}, std::string shortcut = {}) {
        return std::make_shared<MenuItem>(std::move(name), std::move(text), std::move(shortcut));
    }

    std::string Name;

    // The caption; "-" makes the item a separator. Shown as it stands (an "&"
    // is an "&", not a mnemonic).
    const std::string& Text() const { return mText; }
    void SetText(std::string text);
    bool IsSeparator() const { return mText == "-"; }

    // The key equivalent in the design's form: "Cmd+N", "Cmd+Shift+Z",
    // "Cmd+?". Cmd is the Control key here.
    const std::string& KeyboardShortcut() const { return mShortcut; }
    void SetKeyboardShortcut(std::string shortcut);

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool AutoEnable = true;
    bool Checked() const { return mChecked; }
    void SetChecked(bool checked);

    MenuRole Role() const { return mRole; }
    void SetRole(MenuRole role);

    // ---- The tree ---------------------------------------------------------
    // Children from 0 to Count() - 1.
    int Count() const { return static_cast<int>(mChildren.size()); }
    MenuItem* Item(int index) const;
    MenuItemPtr ItemPtr(int index) const;
    MenuItem* Parent() const { return mParent; }
    // Adds at the end / before position `index` (clamped to 0..Count()). An
    // item that stands in another menu leaves it first.
    void Append(MenuItemPtr child);
    void Insert(int index, MenuItemPtr child);
    // Takes the child out; the item itself lives on while someone holds it.
    void Remove(int index);
    void Remove(MenuItem* child);
    // Takes this item out of its menu.
    void Close();
    // The item of that name in this item's subtree (depth first, this item
    // included); null when there is none.
    MenuItem* Find(std::string_view name);
    // Every item of the subtree, depth first (this item first).
    void ForEach(const std::function<void(MenuItem&)>& visit);

    // ---- Events -------------------------------------------------------------
    // The update pass, before a menu opens or a key is carried out.
    virtual void Event_EnableMenu() {}
    // The item was chosen; true when handled here. The default runs OnAction.
    virtual bool Event_Action() { return OnAction ? OnAction() : false; }
    std::function<bool()> OnAction;

    // ---- framework/ui side --------------------------------------------------
    QAction* Action();
    // The item's submenu, made when it first has children.
    QMenu* Menu();
    // Shows this item's children (the menus) in a window's menu bar.
    void ShowIn(QMenuBar* bar);

private:
    void Sync();
    void SyncChildren();

    std::string mText;
    std::string mShortcut;
    bool mEnabled = true;
    bool mChecked = false;
    MenuRole mRole = MenuRole::None;
    MenuItem* mParent = nullptr;
    std::vector<MenuItemPtr> mChildren;

    struct QtSide;
    std::unique_ptr<QtSide> q;
};

// A menu bar: a menu item whose children are the menus.
class MenuBar : public MenuItem {
public:
    explicit MenuBar(std::string name = {}) : MenuItem(std::move(name)) {}
};

// The key equivalent of the design's text in Qt's portable text: "Cmd",
// "Command", "Ctrl" and "Control" become "Ctrl", "Option", "Opt" and "Alt"
// become "Alt", "Shift" stays; modifiers are put in Qt's order and letters in
// capitals ("Cmd+Shift+z" gives "Ctrl+Shift+Z", "Cmd+?" gives "Ctrl+?").
// An unknown modifier or key, or no key, gives the empty text.
std::string PortableShortcut(std::string_view shortcut);

}  // namespace fw

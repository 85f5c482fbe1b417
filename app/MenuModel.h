// The menu bar as data: its six menus and 46 items (36 named menus and
// commands, 10 separators) with their names, default captions, key
// equivalents, automatic-enabling settings, item classes and the handlers that
// serve them; the live state of the shared bar (captions and enabling); the
// dispatch of a command by item name; and the enabling of one menu update.
//
// The Qt menu bar builds its menus from MenuBarLayout() (key texts through
// fw::PortableShortcut), mirrors the captions and enabling of SharedMenuBar()
// (SetObserver), sends each chosen command to MenuDispatcher::Dispatch and runs
// UpdateMenuEnabling before a menu opens or a key equivalent is handled. The entries of Open Recent and the windows'
// entries of the Window menu are its own; they are not part of this model.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The framework class of an item. The last three are shown by the platform in
// the application menu (Qt menu roles).
enum class MenuItemClass { MenuItem, PrefsMenuItem, QuitMenuItem, AppleMenuItem };

// One menu or item as designed.
struct MenuItemSpec {
    std::string_view Name;          // unique in the bar; lookups and bindings use it
    std::string_view Caption;       // default caption; "-" makes a separator
    std::string_view Shortcut;      // "Cmd+N", "Cmd+Shift+S"; empty for none
    bool AutoEnable;                // automatic enabling applies
    MenuItemClass Class = MenuItemClass::MenuItem;
    bool Submenu = false;           // FileOpenRecent: a submenu, empty when built
    std::string_view AppHandler;    // the application object's handler, if any
    std::string_view WindowHandler; // the document window's handler, if any

    bool IsSeparator() const { return Caption == "-"; }
};

// One menu: its title item, its items in order and the builder that makes it.
struct MenuSpec {
    std::string_view Builder;  // "Untitled0" .. "Untitled3", "Untitled5", "Untitled6"
    MenuItemSpec Title;
    std::span<const MenuItemSpec> Items;
};

// The six menus from left to right: File, Edit, Export, Import, Window, Help.
std::span<const MenuSpec> MenuBarLayout();

// ---- The live bar ----------------------------------------------------------

struct MenuItemModel {
    std::string Name;
    std::string Text;
    std::string KeyboardShortcut;
    bool AutoEnable = true;
    bool Enabled = true;
    MenuItemClass Class = MenuItemClass::MenuItem;
    bool Submenu = false;
    int Menu = -1;  // index (in Items()) of the menu's title; -1 for a title

    bool IsTitle() const { return Menu < 0; }
    bool IsSeparator() const { return Text == "-"; }
};

class MenuBarModel {
public:
    // Builds the six menus in the order of their builders, with the default
    // captions.
    MenuBarModel();

    // Every menu title and item in building order: each title, then its items.
    const std::vector<MenuItemModel>& Items() const { return items_; }

    // The item of that name anywhere in the bar; null when there is none.
    const MenuItemModel* Find(std::string_view name) const;
    // Its index in Items(); -1 when there is none.
    int IndexOf(std::string_view name) const;

    // The items of the menu whose title bears `menuName`, in order.
    std::vector<const MenuItemModel*> MenuItems(std::string_view menuName) const;

    // Set the caption / the enabling of the item of that name. False when the
    // bar has no such item. The observer hears of every actual change.
    bool SetText(std::string_view name, std::string text);
    bool SetEnabled(std::string_view name, bool enabled);

    void SetObserver(std::function<void(const MenuItemModel&)> observer) { observer_ = std::move(observer); }

private:
    MenuItemModel* FindMutable(std::string_view name);
    void Changed(const MenuItemModel& item) const;

    std::vector<MenuItemModel> items_;
    std::map<std::string, int, std::less<>> index_;
    std::function<void(const MenuItemModel&)> observer_;
};

// The one bar of the process, built on first use.
MenuBarModel& SharedMenuBar();

// ---- Handlers and dispatch -------------------------------------------------

// A menu handler: takes no argument, tells whether it handled the command.
using MenuHandler = std::function<bool()>;

// The handlers that one window (or the application) binds, by item name. A
// later binding of a name replaces the earlier one.
class MenuHandlers {
public:
    void Bind(std::string_view name, MenuHandler handler);
    const MenuHandler* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::map<std::string, MenuHandler, std::less<>> handlers_;
};

enum class DispatchLevel { None, Window, Application };

struct DispatchResult {
    DispatchLevel Level = DispatchLevel::None;
    bool Handled = false;  // the handler's answer; false when nobody served it
};

// A command goes to the frontmost window's handler of its name, else to the
// application's, else nowhere.
class MenuDispatcher {
public:
    MenuHandlers& Application() { return application_; }
    const MenuHandlers& Application() const { return application_; }

    // `front`: the handlers of the frontmost window; null when no window is in
    // front.
    const MenuHandler* Resolve(std::string_view name, const MenuHandlers* front, DispatchLevel* level = nullptr) const;
    DispatchResult Dispatch(std::string_view name, const MenuHandlers* front) const;

private:
    MenuHandlers application_;
};

// ---- Enabling --------------------------------------------------------------

struct MenuSetting {
    std::string_view Name;
    bool Enabled;
};

// What the menu enabling of a document window reads.
struct DocumentMenuState {
    bool ZoomIcon = true;          // the window has a zoom box
    bool IsDocumentEdited = false; // the base class's edited flag (never set)
    int32_t PointeurUndoRedo = 0;
    int32_t CompteurUndoRedo = 0;
    bool SelectionNonVide = false;
    bool SelectionCopieNonVide = false;
    int PointCount = 0;            // rows of the graph table
};

// The explicit settings of a frontmost document window, in the order of its
// three levels (Window menu, document base, document window); where two set the
// same item, the later wins. Deselect All is set only while points are selected.
std::vector<MenuSetting> DocumentWindowEnabling(const DocumentMenuState& state);

struct MenuUpdate {
    const MenuHandlers* Front = nullptr;  // handlers of the frontmost window
    std::span<const MenuSetting> Settings; // that window's explicit settings
    int RecentEntries = 0;                 // entries in Open Recent
    int WindowEntries = 0;                 // live entries of the Window menu
};

// One menu update of the bar: every item with AutoEnable on is enabled exactly
// when a handler of its name is reachable (Open Recent: when it holds entries),
// every other item is disabled; then the explicit settings apply in order; last,
// a menu title is enabled when it was set on or any of its items (or entries)
// is enabled, so that a menu opens whenever it has something to offer.
void UpdateMenuEnabling(MenuBarModel& bar, const MenuDispatcher& dispatcher, const MenuUpdate& update);

}  // namespace app

// The menu bar as data: its six menus and 46 items (36 named menus and
// commands, 10 separators) with their names, default captions, key
// equivalents, automatic-enabling settings, item classes and the handlers that
// serve them; and the explicit enabling that a frontmost document window
// applies at each menu update, level by level.
//
// The application's menu bar (app/ui, MenuBar1) is built from MenuBarLayout();
// dispatch and automatic enabling are the framework's (framework/ui/Menu.h).
#pragma once

#include <cstdint>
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

// The explicit settings of a frontmost document window, level by level; each
// level runs after the one before, and where two set the same item the later
// wins.
// The Window-menu level: Minimize on, Zoom when the window has a zoom box.
std::vector<MenuSetting> WindowMenuWindowEnabling(bool zoomIcon);
// The document base: Close from CanClose (always on), Save from the edited
// flag, Save As on.
std::vector<MenuSetting> DocumentWindowBaseEnabling(bool isDocumentEdited);
// The document window itself. Deselect All is set only while points are
// selected.
std::vector<MenuSetting> DocumentEnabling(const DocumentMenuState& state);
// The three levels in order.
std::vector<MenuSetting> DocumentWindowEnabling(const DocumentMenuState& state);

}  // namespace app

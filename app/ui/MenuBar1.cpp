/*
 * Turns the menu layout table into live menu items and gives the rest of the program access to
 * them by name. The constructor runs one builder per top-level menu, and each passes its layout
 * entry to Build, which makes the title and hangs its items below it. Shared holds the single bar;
 * lookups, enabling settings and translated captions all reach it through MenuItems::Find, so an
 * item's name is its key.
 */
#include "app/ui/MenuBar1.h"

#include "app/Translation.h"

namespace {

// Only the three special classes map to a platform role; a plain item breaks out of the switch and
// gets None.
fw::MenuRole RoleOf(app::MenuItemClass c) {
    switch (c) {
        case app::MenuItemClass::AppleMenuItem: return fw::MenuRole::About;
        case app::MenuItemClass::PrefsMenuItem: return fw::MenuRole::Preferences;
        case app::MenuItemClass::QuitMenuItem: return fw::MenuRole::Quit;
        case app::MenuItemClass::MenuItem: break;
    }
    return fw::MenuRole::None;
}

fw::MenuItemPtr Make(const app::MenuItemSpec& spec) {
    auto item = fw::MenuItem::New(std::string(spec.Name), std::string(spec.Caption));
    item->AutoEnable = spec.AutoEnable;
    // Separators and items that carry a submenu are made without a key equivalent, whatever their
    // Shortcut holds.
    if (!spec.IsSeparator() && !spec.Submenu) item->SetKeyboardShortcut(std::string(spec.Shortcut));
    item->SetRole(RoleOf(spec.Class));
    return item;
}

}  // namespace

// Build appends to the end of the bar, so the order of these calls is the order of the menus.
MenuBar1::MenuBar1() : fw::MenuBar("MenuBar1") {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled5();
    Untitled6();
}

// The bar is constructed during the first call. Code run by the constructor must not use
// MenuItems::Find, which would re-enter this initialisation.
std::shared_ptr<MenuBar1> MenuBar1::Shared() {
    static std::shared_ptr<MenuBar1> bar = std::make_shared<MenuBar1>();
    return bar;
}

void MenuBar1::Build(const app::MenuSpec& menu) {
    fw::MenuItemPtr title = Make(menu.Title);
    Append(title);
    for (const app::MenuItemSpec& spec : menu.Items) title->Append(Make(spec));
}

// The layout lists the menus in the order of their builders.
void MenuBar1::Untitled0() { Build(app::MenuBarLayout()[0]); }
void MenuBar1::Untitled1() { Build(app::MenuBarLayout()[1]); }
void MenuBar1::Untitled2() { Build(app::MenuBarLayout()[2]); }
void MenuBar1::Untitled3() { Build(app::MenuBarLayout()[3]); }
// There is no Untitled4, so from here the index is one below the builder's number: Untitled5 takes
// entry 4 and Untitled6 entry 5.
void MenuBar1::Untitled5() { Build(app::MenuBarLayout()[4]); }
void MenuBar1::Untitled6() { Build(app::MenuBarLayout()[5]); }

namespace MenuItems {

fw::MenuItem* Find(std::string_view name) { return MenuBar1::Shared()->Find(name); }

// The macro uses its argument both as the function's name and, through #name, as the text searched
// for, so an accessor must be spelled exactly like its item.
#define VM_MENU_ACCESSOR(name) \
    fw::MenuItem* name() { return Find(#name); }
VM_MENU_ACCESSOR(FileMenu)
VM_MENU_ACCESSOR(FileNew)
VM_MENU_ACCESSOR(FileOpenRecent)
VM_MENU_ACCESSOR(FileOpen)
VM_MENU_ACCESSOR(FileClose)
VM_MENU_ACCESSOR(FileSave)
VM_MENU_ACCESSOR(FileSaveAs)
VM_MENU_ACCESSOR(FileSavePreferences)
VM_MENU_ACCESSOR(FileQuit)
VM_MENU_ACCESSOR(EditMenu)
VM_MENU_ACCESSOR(EditUndo)
VM_MENU_ACCESSOR(EditRedo)
VM_MENU_ACCESSOR(EditCopy)
VM_MENU_ACCESSOR(EditPaste)
VM_MENU_ACCESSOR(EditClear)
VM_MENU_ACCESSOR(EditSelectAll)
VM_MENU_ACCESSOR(EditDeselectAll)
VM_MENU_ACCESSOR(EditPreferences)
VM_MENU_ACCESSOR(ExportMenu)
VM_MENU_ACCESSOR(ExportAI)
VM_MENU_ACCESSOR(ExportSVG)
VM_MENU_ACCESSOR(ExportSVGGimp)
VM_MENU_ACCESSOR(ExportSVGPattern)
VM_MENU_ACCESSOR(ExportSVGPatternGimp)
VM_MENU_ACCESSOR(Export3D)
VM_MENU_ACCESSOR(ExportPicture)
VM_MENU_ACCESSOR(ImportMenu)
VM_MENU_ACCESSOR(ImportStyle)
VM_MENU_ACCESSOR(ImportPicture)
VM_MENU_ACCESSOR(WindowMenu)
VM_MENU_ACCESSOR(WindowMinimize)
VM_MENU_ACCESSOR(WindowZoom)
VM_MENU_ACCESSOR(WindowBringAllToFront)
VM_MENU_ACCESSOR(HelpMenu)
VM_MENU_ACCESSOR(HelpApplicationHelp)
VM_MENU_ACCESSOR(AppleAboutApplication)
#undef VM_MENU_ACCESSOR

void Apply(std::span<const app::MenuSetting> settings) {
    for (const app::MenuSetting& s : settings)
        if (fw::MenuItem* item = Find(s.Name)) item->SetEnabled(s.Enabled);
}

}  // namespace MenuItems

namespace ModuleTraduction {

void TraductionMenu() {
    // Calls the overload that takes a callback, which hands over pairs of item name and caption. A
    // name the bar lacks is passed over.
    TraductionMenu([](std::string_view item, std::string caption) {
        if (fw::MenuItem* found = MenuItems::Find(item)) found->SetText(std::move(caption));
    });
}

}  // namespace ModuleTraduction

// MenuBar1: the one menu bar of the application, shared by the application
// object and every window that shows a menu bar. It is built once, on first
// use, from the menu layout (app/MenuModel.h): six menus, File, Edit, Export,
// Import, Window and Help, each item with its name, default caption, key
// equivalent, automatic-enabling setting and platform role. Its structure
// changes in two places only: the Window menu's window entries and the Open
// Recent submenu.
//
// The item accessors (MenuItems::FileNew() and the 35 others) search the bar
// by name at every call.
#pragma once

#include <memory>
#include <span>

#include "app/MenuModel.h"
#include "framework/ui/Menu.h"

class MenuBar1 : public fw::MenuBar {
public:
    MenuBar1();

    // The shared instance, built on the first call.
    static std::shared_ptr<MenuBar1> Shared();

private:
    // The six builders, in the order of the bar.
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Export
    void Untitled3();  // Import
    void Untitled5();  // Window
    void Untitled6();  // Help
    void Build(const app::MenuSpec& menu);
};

namespace MenuItems {

// The item of that name in the shared bar (menus and their items); null
// when there is none.
fw::MenuItem* Find(std::string_view name);

fw::MenuItem* FileMenu();
fw::MenuItem* FileNew();
fw::MenuItem* FileOpenRecent();
fw::MenuItem* FileOpen();
fw::MenuItem* FileClose();
fw::MenuItem* FileSave();
fw::MenuItem* FileSaveAs();
fw::MenuItem* FileSavePreferences();
fw::MenuItem* FileQuit();
fw::MenuItem* EditMenu();
fw::MenuItem* EditUndo();
fw::MenuItem* EditRedo();
fw::MenuItem* EditCopy();
fw::MenuItem* EditPaste();
fw::MenuItem* EditClear();
fw::MenuItem* EditSelectAll();
fw::MenuItem* EditDeselectAll();
fw::MenuItem* EditPreferences();
fw::MenuItem* ExportMenu();
fw::MenuItem* ExportAI();
fw::MenuItem* ExportSVG();
fw::MenuItem* ExportSVGGimp();
fw::MenuItem* ExportSVGPattern();
fw::MenuItem* ExportSVGPatternGimp();
fw::MenuItem* Export3D();
fw::MenuItem* ExportPicture();
fw::MenuItem* ImportMenu();
fw::MenuItem* ImportStyle();
fw::MenuItem* ImportPicture();
fw::MenuItem* WindowMenu();
fw::MenuItem* WindowMinimize();
fw::MenuItem* WindowZoom();
fw::MenuItem* WindowBringAllToFront();
fw::MenuItem* HelpMenu();
fw::MenuItem* HelpApplicationHelp();
fw::MenuItem* AppleAboutApplication();

// Applies explicit enabling settings to the shared bar, in order (the later
// of two settings of one item wins). Names the bar lacks are passed over.
void Apply(std::span<const app::MenuSetting> settings);

}  // namespace MenuItems

namespace ModuleTraduction {

// Gives the 36 named items of the shared bar their captions in the language
// of Globals::LangueCompilation. Key equivalents, enabling, order, separators,
// the Open Recent entries and the windows' entries stay as they are.
void TraductionMenu();

}  // namespace ModuleTraduction

/*
 * Describes the menu bar as constant tables and works out which entries a document window switches
 * on or off. The item arrays are tied to their titles in kMenus, which MenuBarLayout hands out.
 * The enabling functions touch no menu: they return pairs of an entry's name and a flag, and those
 * names must match the ones in the tables. DocumentWindowEnabling joins the lists of three levels,
 * from the general window to the document, and the same name can occur in more than one of them.
 */
#include "app/MenuModel.h"

#include <array>

namespace app {

namespace {

using C = MenuItemClass;

constexpr std::string_view kSep = "-";

// A separator has the shared "-" caption and neither shortcut nor action, so its name is what
// tells it from the others.
constexpr MenuItemSpec Sep(std::string_view name, bool autoEnable) {
    return {name, kSep, {}, autoEnable, C::MenuItem, false, {}, {}};
}

// Makes the entry for a menu itself as it stands in the bar; like a separator it has no shortcut
// and no action, but it has a caption of its own.
constexpr MenuItemSpec Title(std::string_view name, std::string_view caption, bool autoEnable) {
    return {name, caption, {}, autoEnable, C::MenuItem, false, {}, {}};
}

// File menu.
constexpr std::array<MenuItemSpec, 11> kFileItems = {{
    {"FileNew", "New", "Cmd+N", true, C::MenuItem, false, "App._FileNew_Action", {}},
    {"FileOpenRecent", "Open Recent", {}, true, C::MenuItem, true, {}, {}},
    {"FileOpen", "Open...", "Cmd+O", true, C::MenuItem, false, "App._FileOpen_Action", {}},
    Sep("UntitledSeparator", true),
    {"FileClose", "Close", "Cmd+W", true, C::MenuItem, false, {}, "DocumentWindow._FileClose_Action"},
    {"FileSave", "Save", "Cmd+S", true, C::MenuItem, false, "App._FileSave_Action", "WDocument._FileSave_Action"},
    {"FileSaveAs", "Save As...", "Cmd+Shift+S", true, C::MenuItem, false, {}, "WDocument._FileSaveAs_Action"},
    Sep("UntitledSeparator2", true),
    {"FileSavePreferences", "Save Preferences", {}, true, C::MenuItem, false, {},
     "WDocument._FileSavePreferences_Action"},
    Sep("UntitledSeparator1", true),
    {"FileQuit", "Quit", "Cmd+Q", true, C::QuitMenuItem, false, "App._FileQuit_Action", {}},
}};

// Edit menu.
constexpr std::array<MenuItemSpec, 11> kEditItems = {{
    {"EditUndo", "Undo", "Cmd+Z", true, C::MenuItem, false, {}, "WDocument._EditUndo_Action"},
    {"EditRedo", "Redo", "Cmd+Shift+Z", true, C::MenuItem, false, {}, "WDocument._EditRedo_Action"},
    Sep("UntitledSeparator3", true),
    {"EditCopy", "Copy", "Cmd+C", false, C::MenuItem, false, {}, "WDocument._EditCopy_Action"},
    {"EditPaste", "Paste", "Cmd+V", false, C::MenuItem, false, {}, "WDocument._EditPaste_Action"},
    {"EditClear", "Clear", "Cmd+E", false, C::MenuItem, false, {}, "WDocument._EditClear_Action"},
    Sep("UntitledMenu1", false),
    {"EditSelectAll", "Select All", "Cmd+A", false, C::MenuItem, false, {}, "WDocument._EditSelectAll_Action"},
    {"EditDeselectAll", "Deselect All", "Cmd+D", false, C::MenuItem, false, {}, "WDocument._EditDeselectAll_Action"},
    Sep("UntitledSeparator0", true),
    {"EditPreferences", "Preferences...", "Cmd+,", true, C::PrefsMenuItem, false, "App._EditPreferences_Action", {}},
}};

// Export menu: five default captions are the items' own names.
constexpr std::array<MenuItemSpec, 9> kExportItems = {{
    {"ExportAI", "ExportAI", {}, true, C::MenuItem, false, {}, "WDocument._ExportAI_Action"},
    {"ExportSVG", "ExportSVG", {}, true, C::MenuItem, false, {}, "WDocument._ExportSVG_Action"},
    {"ExportSVGGimp", "ExportSVGGimp", {}, true, C::MenuItem, false, {}, "WDocument._ExportSVGGimp_Action"},
    {"ExportSVGPattern", "ExportSVGPattern", {}, true, C::MenuItem, false, {}, "WDocument._ExportSVGPattern_Action"},
    {"ExportSVGPatternGimp", "ExportSVGPatternGimp", {}, true, C::MenuItem, false, {},
     "WDocument._ExportSVGPatternGimp_Action"},
    Sep("UntitledSeparator5", true),
    {"Export3D", "3D", {}, true, C::MenuItem, false, {}, "WDocument._Export3D_Action"},
    Sep("UntitledSeparator4", true),
    {"ExportPicture", "ExportPicture", {}, true, C::MenuItem, false, {}, "WDocument._ExportPicture_Action"},
}};

// Import menu.
constexpr std::array<MenuItemSpec, 2> kImportItems = {{
    {"ImportStyle", "ImportStyle", {}, true, C::MenuItem, false, {}, "WDocument._ImportStyle_Action"},
    {"ImportPicture", "ImportPicture", {}, true, C::MenuItem, false, {}, "WDocument._ImportPicture_Action"},
}};

// Window menu; the entries of the open document windows follow these.
constexpr std::array<MenuItemSpec, 5> kWindowItems = {{
    {"WindowMinimize", "Minimize", "Cmd+M", true, C::MenuItem, false, {}, "WindowMenuWindow._WindowMinimize_Action"},
    {"WindowZoom", "Zoom", {}, true, C::MenuItem, false, {}, "WindowMenuWindow._WindowZoom_Action"},
    Sep("WindowSeparator", true),
    {"WindowBringAllToFront", "Bring All To Front", {}, true, C::MenuItem, false, "App._WindowBringAllToFront_Action",
     {}},
    Sep("UntitledMenu0", true),
}};

// Help menu.
constexpr std::array<MenuItemSpec, 2> kHelpItems = {{
    {"HelpApplicationHelp", "Application Help", "Cmd+?", true, C::MenuItem, false, "App._HelpApplicationHelp_Action",
     {}},
    {"AppleAboutApplication", "About Application", {}, true, C::AppleMenuItem, false,
     "App._AppleAboutApplication_Action", {}},
}};

// The order here is the order of the bar, from File to Help. The menus' own names skip
// "Untitled4", so a menu's position cannot be read from its name.
constexpr std::array<MenuSpec, 6> kMenus = {{
    {"Untitled0", Title("FileMenu", "File", false), kFileItems},
    {"Untitled1", Title("EditMenu", "Edit", false), kEditItems},
    {"Untitled2", Title("ExportMenu", "Export", true), kExportItems},
    {"Untitled3", Title("ImportMenu", "Import", true), kImportItems},
    {"Untitled5", Title("WindowMenu", "Window", false), kWindowItems},
    {"Untitled6", Title("HelpMenu", "Help", true), kHelpItems},
}};

}  // namespace

// Returns a view of constant data that lasts for the whole run, so the caller may keep it and
// nothing is copied.
std::span<const MenuSpec> MenuBarLayout() { return kMenus; }

// ---- Enabling --------------------------------------------------------------

std::vector<MenuSetting> WindowMenuWindowEnabling(bool zoomIcon) {
    // Only zooming depends on the window; minimizing is on in every case.
    return {{"WindowMinimize", true}, {"WindowZoom", zoomIcon}};
}

// Here FileSave follows the edited flag, whereas DocumentEnabling sets it to true whatever that
// flag says.
std::vector<MenuSetting> DocumentWindowBaseEnabling(bool isDocumentEdited) {
    return {{"FileClose", true}, {"FileSave", isDocumentEdited}, {"FileSaveAs", true}};
}

std::vector<MenuSetting> DocumentEnabling(const DocumentMenuState& s) {
    // Undo needs a pointer of at least 2, and redo a pointer below the counter. With pointer 1 and
    // counter 3 only redo is on, with 3 and 3 only undo, and with 1 and 1 neither.
    std::vector<MenuSetting> out = {
        {"FileSave", true},
        {"FileClose", true},
        {"FileSavePreferences", true},
        {"AppleAboutApplication", true},
        {"EditUndo", s.PointeurUndoRedo >= 2},
        {"EditRedo", s.PointeurUndoRedo < s.CompteurUndoRedo},
        {"EditSelectAll", s.PointCount >= 1},
    };
    if (s.SelectionNonVide) {
        out.insert(out.end(), {{"EditCopy", true}, {"EditClear", true}, {"EditDeselectAll", true}});
    } else {
        // Without a selection EditDeselectAll gets no pair at all, rather than a false one, so
        // this list says nothing about it.
        out.insert(out.end(), {{"EditCopy", false}, {"EditClear", false}});
    }
    // Pasting depends on what was copied earlier and not on the present selection, so it is set
    // outside the branches above.
    out.push_back({"EditPaste", s.SelectionCopieNonVide});
    // These are on in every state. ExportMenu is a menu's title and the others are items; Export3D
    // gets no pair here.
    for (std::string_view name : {"ExportMenu", "ExportAI", "ExportSVG", "ExportSVGPattern", "ExportSVGGimp",
                                  "ExportSVGPatternGimp", "ExportPicture", "ImportPicture", "ImportStyle"})
        out.push_back({name, true});
    return out;
}

std::vector<MenuSetting> DocumentWindowEnabling(const DocumentMenuState& s) {
    std::vector<MenuSetting> out = WindowMenuWindowEnabling(s.ZoomIcon);
    // The order of the levels matters because FileSave and FileClose occur in both lists: for an
    // unedited document the result holds FileSave as false and later as true. With a selection the
    // result has 2 + 3 + 20 = 25 pairs, without one 24.
    for (auto level : {DocumentWindowBaseEnabling(s.IsDocumentEdited), DocumentEnabling(s)})
        out.insert(out.end(), level.begin(), level.end());
    return out;
}

}  // namespace app

#include "app/MenuModel.h"

#include <array>

namespace app {

namespace {

using C = MenuItemClass;

constexpr std::string_view kSep = "-";

constexpr MenuItemSpec Sep(std::string_view name, bool autoEnable) {
    return {name, kSep, {}, autoEnable, C::MenuItem, false, {}, {}};
}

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

constexpr std::array<MenuSpec, 6> kMenus = {{
    {"Untitled0", Title("FileMenu", "File", false), kFileItems},
    {"Untitled1", Title("EditMenu", "Edit", false), kEditItems},
    {"Untitled2", Title("ExportMenu", "Export", true), kExportItems},
    {"Untitled3", Title("ImportMenu", "Import", true), kImportItems},
    {"Untitled5", Title("WindowMenu", "Window", false), kWindowItems},
    {"Untitled6", Title("HelpMenu", "Help", true), kHelpItems},
}};

MenuItemModel FromSpec(const MenuItemSpec& spec, int menu) {
    MenuItemModel item;
    item.Name = spec.Name;
    item.Text = spec.Caption;
    item.KeyboardShortcut = spec.Shortcut;
    item.AutoEnable = spec.AutoEnable;
    item.Class = spec.Class;
    item.Submenu = spec.Submenu;
    item.Menu = menu;
    return item;
}

}  // namespace

std::span<const MenuSpec> MenuBarLayout() { return kMenus; }

// ---- MenuBarModel ----------------------------------------------------------

MenuBarModel::MenuBarModel() {
    for (const MenuSpec& menu : kMenus) {
        const int title = static_cast<int>(items_.size());
        items_.push_back(FromSpec(menu.Title, -1));
        for (const MenuItemSpec& spec : menu.Items) items_.push_back(FromSpec(spec, title));
    }
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) index_.emplace(items_[i].Name, i);
}

int MenuBarModel::IndexOf(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

const MenuItemModel* MenuBarModel::Find(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &items_[static_cast<size_t>(i)];
}

MenuItemModel* MenuBarModel::FindMutable(std::string_view name) {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &items_[static_cast<size_t>(i)];
}

std::vector<const MenuItemModel*> MenuBarModel::MenuItems(std::string_view menuName) const {
    std::vector<const MenuItemModel*> out;
    const int title = IndexOf(menuName);
    if (title < 0 || !items_[static_cast<size_t>(title)].IsTitle()) return out;
    for (const MenuItemModel& item : items_)
        if (item.Menu == title) out.push_back(&item);
    return out;
}

void MenuBarModel::Changed(const MenuItemModel& item) const {
    if (observer_) observer_(item);
}

bool MenuBarModel::SetText(std::string_view name, std::string text) {
    MenuItemModel* item = FindMutable(name);
    if (!item) return false;
    if (item->Text != text) {
        item->Text = std::move(text);
        Changed(*item);
    }
    return true;
}

bool MenuBarModel::SetEnabled(std::string_view name, bool enabled) {
    MenuItemModel* item = FindMutable(name);
    if (!item) return false;
    if (item->Enabled != enabled) {
        item->Enabled = enabled;
        Changed(*item);
    }
    return true;
}

MenuBarModel& SharedMenuBar() {
    static MenuBarModel bar;
    return bar;
}

// ---- Handlers and dispatch -------------------------------------------------

void MenuHandlers::Bind(std::string_view name, MenuHandler handler) {
    handlers_.insert_or_assign(std::string(name), std::move(handler));
}

const MenuHandler* MenuHandlers::Find(std::string_view name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() || !it->second ? nullptr : &it->second;
}

const MenuHandler* MenuDispatcher::Resolve(std::string_view name, const MenuHandlers* front,
                                           DispatchLevel* level) const {
    const MenuHandler* handler = nullptr;
    DispatchLevel found = DispatchLevel::None;
    if (front && (handler = front->Find(name))) {
        found = DispatchLevel::Window;
    } else if ((handler = application_.Find(name))) {
        found = DispatchLevel::Application;
    }
    if (level) *level = found;
    return handler;
}

DispatchResult MenuDispatcher::Dispatch(std::string_view name, const MenuHandlers* front) const {
    DispatchResult result;
    if (const MenuHandler* handler = Resolve(name, front, &result.Level)) result.Handled = (*handler)();
    return result;
}

// ---- Enabling --------------------------------------------------------------

std::vector<MenuSetting> DocumentWindowEnabling(const DocumentMenuState& s) {
    std::vector<MenuSetting> out = {
        // The Window-menu level.
        {"WindowMinimize", true},
        {"WindowZoom", s.ZoomIcon},
        // The document base: Close from CanClose (always), Save from the edited
        // flag, Save As on.
        {"FileClose", true},
        {"FileSave", s.IsDocumentEdited},
        {"FileSaveAs", true},
        // The document window itself.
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
        out.insert(out.end(), {{"EditCopy", false}, {"EditClear", false}});
    }
    out.push_back({"EditPaste", s.SelectionCopieNonVide});
    for (std::string_view name : {"ExportMenu", "ExportAI", "ExportSVG", "ExportSVGPattern", "ExportSVGGimp",
                                  "ExportSVGPatternGimp", "ExportPicture", "ImportPicture", "ImportStyle"})
        out.push_back({name, true});
    return out;
}

void UpdateMenuEnabling(MenuBarModel& bar, const MenuDispatcher& dispatcher, const MenuUpdate& update) {
    const auto& items = bar.Items();
    // Automatic enabling first; items without it wait for an explicit setting.
    std::vector<bool> on(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemModel& item = items[i];
        if (!item.AutoEnable || item.IsSeparator()) continue;
        if (item.Submenu)
            on[i] = update.RecentEntries > 0;
        else if (!item.IsTitle())
            on[i] = dispatcher.Resolve(item.Name, update.Front) != nullptr;
    }
    for (const MenuSetting& setting : update.Settings)
        if (int i = bar.IndexOf(setting.Name); i >= 0) on[static_cast<size_t>(i)] = setting.Enabled;
    // A menu opens whenever one of its items is enabled.
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].IsTitle() && on[i]) on[static_cast<size_t>(items[i].Menu)] = true;
    if (int window = bar.IndexOf("WindowMenu"); window >= 0 && update.WindowEntries > 0)
        on[static_cast<size_t>(window)] = true;
    for (size_t i = 0; i < items.size(); ++i) bar.SetEnabled(items[i].Name, on[i]);
}

}  // namespace app

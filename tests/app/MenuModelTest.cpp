/*
 * Checks the menu bar as plain data, without building a real one: names, order, shortcuts,
 * captions, classes and handlers of the layout, then the enabling settings for a document window.
 * Small helpers flatten the layout or search it by name, and the tests compare the result with
 * tables written out here. Comparing whole sets and totals makes an item that was added fail as
 * surely as one that was lost. Enabling settings are a sequence in which a later entry for the
 * same name overrides an earlier one.
 */
#include "app/MenuModel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>
#include <set>

namespace {

using namespace app;

// Every menu title and item of the layout, in building order.
std::vector<const MenuItemSpec*> AllItems() {
    // The pointers are used after the loop ends, so MenuBarLayout() has to refer to lasting
    // storage and not to a container built for each call.
    std::vector<const MenuItemSpec*> out;
    for (const MenuSpec& menu : MenuBarLayout()) {
        out.push_back(&menu.Title);
        for (const MenuItemSpec& item : menu.Items) out.push_back(&item);
    }
    return out;
}

// Gives the first match, or null when there is none. The tests dereference the result directly, so
// a name in their tables has to exist in the layout.
const MenuItemSpec* Find(std::string_view name) {
    for (const MenuItemSpec* item : AllItems())
        if (item->Name == name) return item;
    return nullptr;
}

// Searches menu titles only, so the name of an item gives an empty list, just as an unknown name
// does. Separators are included with their caption "-".
std::vector<std::string> Captions(std::string_view menu) {
    std::vector<std::string> out;
    for (const MenuSpec& m : MenuBarLayout())
        if (m.Title.Name == menu)
            for (const MenuItemSpec& item : m.Items) out.emplace_back(item.Caption);
    return out;
}

// ---- Structure -----------------------------------------------------------------

TEST(MenuLayout, SixMenusOfFortySixItems) {
    const auto layout = MenuBarLayout();
    const struct {
        const char* builder;
        const char* title;
        size_t items;
    } expected[] = {
        {"Untitled0", "FileMenu", 11},  {"Untitled1", "EditMenu", 11},   {"Untitled2", "ExportMenu", 9},
        {"Untitled3", "ImportMenu", 2}, {"Untitled5", "WindowMenu", 5}, {"Untitled6", "HelpMenu", 2},
    };
    // Stops the test on a mismatch, because the loop below uses the layout's index on the table of
    // six.
    ASSERT_EQ(layout.size(), 6u);
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(layout[i].Builder, expected[i].builder);
        EXPECT_EQ(layout[i].Title.Name, expected[i].title);
        EXPECT_EQ(layout[i].Items.size(), expected[i].items) << expected[i].title;
    }
    int separators = 0;
    std::set<std::string_view> names;
    for (const MenuItemSpec* item : AllItems()) {
        // Names have to be unique because lookup by name stops at the first match.
        EXPECT_TRUE(names.insert(item->Name).second) << "name used twice: " << item->Name;
        if (item->IsSeparator()) ++separators;
    }
    // The items per menu are 11 + 11 + 9 + 2 + 5 + 2 = 40; the 6 titles make 46.
    EXPECT_EQ(AllItems().size(), 46u);  // the six titles included
    EXPECT_EQ(separators, 10);
}

TEST(MenuLayout, ShortcutsAreUniqueAndAsDesigned) {
    std::map<std::string_view, std::string_view> byShortcut;
    for (const MenuItemSpec* item : AllItems()) {
        // Items without a shortcut are skipped, or the second of them would count as a clash over
        // the empty string.
        if (item->Shortcut.empty()) continue;
        // emplace keeps the entry already there, so on a clash the message can name both the first
        // owner and the newcomer.
        auto [it, fresh] = byShortcut.emplace(item->Shortcut, item->Name);
        EXPECT_TRUE(fresh) << item->Shortcut << " serves " << it->second << " and " << item->Name;
    }
    const std::pair<const char*, const char*> keys[] = {
        {"FileNew", "Cmd+N"},          {"FileOpen", "Cmd+O"},         {"FileClose", "Cmd+W"},
        {"FileSave", "Cmd+S"},         {"FileSaveAs", "Cmd+Shift+S"}, {"FileQuit", "Cmd+Q"},
        {"EditUndo", "Cmd+Z"},         {"EditRedo", "Cmd+Shift+Z"},   {"EditCopy", "Cmd+C"},
        {"EditPaste", "Cmd+V"},        {"EditClear", "Cmd+E"},        {"EditSelectAll", "Cmd+A"},
        {"EditDeselectAll", "Cmd+D"},  {"EditPreferences", "Cmd+,"},  {"WindowMinimize", "Cmd+M"},
        {"HelpApplicationHelp", "Cmd+?"},
        {"FileOpenRecent", ""},        {"FileSavePreferences", ""},   {"WindowZoom", ""},
        {"WindowBringAllToFront", ""}, {"ExportAI", ""},              {"Export3D", ""},
        {"ExportPicture", ""},         {"ImportStyle", ""},           {"AppleAboutApplication", ""},
    };
    for (auto [name, key] : keys) EXPECT_EQ(Find(name)->Shortcut, key) << name;
    // The table above has 16 keys that aren't empty. The total catches a shortcut given to an item
    // that the table doesn't list.
    EXPECT_EQ(byShortcut.size(), 16u);
}

TEST(MenuLayout, DefaultCaptionsBeforeAnyTranslation) {
    EXPECT_EQ(Captions("ExportMenu"),
              (std::vector<std::string>{"ExportAI", "ExportSVG", "ExportSVGGimp", "ExportSVGPattern",
                                        "ExportSVGPatternGimp", "-", "3D", "-", "ExportPicture"}));
    EXPECT_EQ(Captions("ImportMenu"), (std::vector<std::string>{"ImportStyle", "ImportPicture"}));
    EXPECT_EQ(Captions("WindowMenu"), (std::vector<std::string>{"Minimize", "Zoom", "-", "Bring All To Front", "-"}));
    EXPECT_EQ(Captions("FileMenu").front(), "New");
    EXPECT_TRUE(Captions("FileNew").empty());  // not a menu
    EXPECT_TRUE(Captions("NoSuchMenu").empty());
}

TEST(MenuLayout, ClassesAndAutomaticEnabling) {
    EXPECT_EQ(Find("EditPreferences")->Class, MenuItemClass::PrefsMenuItem);
    EXPECT_EQ(Find("FileQuit")->Class, MenuItemClass::QuitMenuItem);
    EXPECT_EQ(Find("AppleAboutApplication")->Class, MenuItemClass::AppleMenuItem);
    EXPECT_TRUE(Find("FileOpenRecent")->Submenu);
    // Gathers the items that are not enabled automatically, menu titles included. An item whose
    // flag changes in either direction makes the sets differ.
    std::set<std::string_view> manual;
    for (const MenuItemSpec* item : AllItems())
        if (!item->AutoEnable) manual.insert(item->Name);
    EXPECT_EQ(manual, (std::set<std::string_view>{"FileMenu", "EditMenu", "WindowMenu", "EditCopy", "EditPaste",
                                             "EditClear", "UntitledMenu1", "EditSelectAll", "EditDeselectAll"}));
}

TEST(MenuLayout, HandlersOfTheApplicationAndOfTheDocumentWindow) {
    std::set<std::string_view> appLevel;
    for (const MenuSpec& menu : MenuBarLayout())
        for (const MenuItemSpec& item : menu.Items) {
            if (!item.AppHandler.empty()) appLevel.insert(item.Name);
            if (item.IsSeparator()) {
                EXPECT_TRUE(item.AppHandler.empty() && item.WindowHandler.empty());
            }
            // FileSave is the one item allowed a handler at both levels; elsewhere a second
            // handler would leave two places answering the same command.
            if (!item.AppHandler.empty() && !item.WindowHandler.empty()) {
                EXPECT_EQ(item.Name, "FileSave");
            }
        }
    EXPECT_EQ(appLevel, (std::set<std::string_view>{"AppleAboutApplication", "EditPreferences", "FileNew", "FileOpen",
                                                    "HelpApplicationHelp", "WindowBringAllToFront", "FileSave",
                                                    "FileQuit"}));
}

// Dispatch and the enabling of the real menu bar are tested with the bar
// (tests/app_ui).

TEST(DocumentWindowEnabling, LaterLevelsWin) {
    // The base turns Save off from its edited flag; the document window turns it on again.
    const auto settings = DocumentWindowEnabling({});
    // Stays empty if FileSave is not in the settings, so the comparison with true fails then too.
    std::optional<bool> save;
    int saves = 0;
    // Keeps the last value seen, as applying the settings in order would. The count of 2 shows
    // that one level was really overridden.
    for (const MenuSetting& s : settings)
        if (s.Name == "FileSave") save = s.Enabled, ++saves;
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(save, true);
    EXPECT_EQ(settings.front().Name, "WindowMinimize");
    // The levels in order: the Window menu's, the base's, the window's own.
    const DocumentMenuState state{.ZoomIcon = false, .SelectionNonVide = true};
    // Builds the expected sequence level by level. The arguments given to the single levels have
    // to agree with the state, or the two sequences would differ in their values.
    std::vector<MenuSetting> joined = WindowMenuWindowEnabling(false);
    for (const auto& level : {DocumentWindowBaseEnabling(false), DocumentEnabling(state)})
        joined.insert(joined.end(), level.begin(), level.end());
    const auto all = DocumentWindowEnabling(state);
    // Equal sizes are required before the loop, which indexes both sequences together.
    ASSERT_EQ(all.size(), joined.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Name, joined[i].Name);
        EXPECT_EQ(all[i].Enabled, joined[i].Enabled) << all[i].Name;
    }
}

}  // namespace

#include "app/MenuModel.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace app;

std::vector<std::string> Captions(const MenuBarModel& bar, std::string_view menu) {
    std::vector<std::string> out;
    for (const MenuItemModel* item : bar.MenuItems(menu)) out.push_back(item->Text);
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
    ASSERT_EQ(layout.size(), 6u);
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(layout[i].Builder, expected[i].builder);
        EXPECT_EQ(layout[i].Title.Name, expected[i].title);
        EXPECT_EQ(layout[i].Items.size(), expected[i].items) << expected[i].title;
    }
    MenuBarModel bar;
    int separators = 0;
    std::set<std::string> names;
    for (const MenuItemModel& item : bar.Items()) {
        EXPECT_TRUE(names.insert(item.Name).second) << "name used twice: " << item.Name;
        if (item.IsSeparator()) ++separators;
    }
    EXPECT_EQ(bar.Items().size(), 46u);
    EXPECT_EQ(separators, 10);
}

TEST(MenuLayout, ShortcutsAreUniqueAndAsDesigned) {
    MenuBarModel bar;
    std::map<std::string, std::string> byShortcut;
    for (const MenuItemModel& item : bar.Items()) {
        if (item.KeyboardShortcut.empty()) continue;
        auto [it, fresh] = byShortcut.emplace(item.KeyboardShortcut, item.Name);
        EXPECT_TRUE(fresh) << item.KeyboardShortcut << " serves " << it->second << " and " << item.Name;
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
    for (auto [name, key] : keys) EXPECT_EQ(bar.Find(name)->KeyboardShortcut, key) << name;
    EXPECT_EQ(byShortcut.size(), 16u);
}

TEST(MenuLayout, DefaultCaptionsBeforeAnyTranslation) {
    MenuBarModel bar;
    EXPECT_EQ(Captions(bar, "ExportMenu"),
              (std::vector<std::string>{"ExportAI", "ExportSVG", "ExportSVGGimp", "ExportSVGPattern",
                                        "ExportSVGPatternGimp", "-", "3D", "-", "ExportPicture"}));
    EXPECT_EQ(Captions(bar, "ImportMenu"), (std::vector<std::string>{"ImportStyle", "ImportPicture"}));
    EXPECT_EQ(Captions(bar, "WindowMenu"),
              (std::vector<std::string>{"Minimize", "Zoom", "-", "Bring All To Front", "-"}));
    EXPECT_EQ(Captions(bar, "FileMenu").front(), "New");
    EXPECT_TRUE(bar.MenuItems("FileNew").empty());  // not a menu
    EXPECT_TRUE(bar.MenuItems("NoSuchMenu").empty());
}

TEST(MenuLayout, ClassesAndAutomaticEnabling) {
    MenuBarModel bar;
    EXPECT_EQ(bar.Find("EditPreferences")->Class, MenuItemClass::PrefsMenuItem);
    EXPECT_EQ(bar.Find("FileQuit")->Class, MenuItemClass::QuitMenuItem);
    EXPECT_EQ(bar.Find("AppleAboutApplication")->Class, MenuItemClass::AppleMenuItem);
    EXPECT_TRUE(bar.Find("FileOpenRecent")->Submenu);
    std::set<std::string> manual;
    for (const MenuItemModel& item : bar.Items())
        if (!item.AutoEnable) manual.insert(item.Name);
    EXPECT_EQ(manual, (std::set<std::string>{"FileMenu", "EditMenu", "WindowMenu", "EditCopy", "EditPaste",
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
            if (!item.AppHandler.empty() && !item.WindowHandler.empty()) {
                EXPECT_EQ(item.Name, "FileSave");
            }
        }
    EXPECT_EQ(appLevel, (std::set<std::string_view>{"AppleAboutApplication", "EditPreferences", "FileNew", "FileOpen",
                                                    "HelpApplicationHelp", "WindowBringAllToFront", "FileSave",
                                                    "FileQuit"}));
}

TEST(SharedMenuBar, IsBuiltOnce) {
    MenuBarModel& a = SharedMenuBar();
    MenuBarModel& b = SharedMenuBar();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.Items().size(), 46u);
}

TEST(MenuBarModel, SettersNameTheirItem) {
    MenuBarModel bar;
    std::vector<std::string> heard;
    bar.SetObserver([&](const MenuItemModel& item) { heard.push_back(item.Name); });
    EXPECT_TRUE(bar.SetText("FileNew", "Nouveau"));
    EXPECT_TRUE(bar.SetText("FileNew", "Nouveau"));  // unchanged: not heard again
    EXPECT_TRUE(bar.SetEnabled("EditCopy", false));
    EXPECT_FALSE(bar.SetText("UntitledMenu6", "x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"FileNew", "EditCopy"}));
    EXPECT_EQ(bar.Find("FileNew")->Text, "Nouveau");
}

// ---- Dispatch ------------------------------------------------------------------

TEST(MenuDispatcher, FrontWindowFirstThenApplicationThenNothing) {
    MenuDispatcher dispatcher;
    std::vector<std::string> calls;
    auto handler = [&](std::string who, bool answer) {
        return [&calls, who, answer] {
            calls.push_back(who);
            return answer;
        };
    };
    dispatcher.Application().Bind("FileSave", handler("App._FileSave_Action", false));
    dispatcher.Application().Bind("FileQuit", handler("App._FileQuit_Action", true));
    MenuHandlers document;
    document.Bind("FileSave", handler("WDocument._FileSave_Action", false));
    document.Bind("ExportAI", handler("WDocument._ExportAI_Action", true));
    MenuHandlers tiling;  // binds nothing

    const struct {
        const char* item;
        const MenuHandlers* front;
        DispatchLevel level;
        bool handled;
        const char* call;
    } cases[] = {
        {"FileSave", &document, DispatchLevel::Window, false, "WDocument._FileSave_Action"},
        {"ExportAI", &document, DispatchLevel::Window, true, "WDocument._ExportAI_Action"},
        {"FileQuit", &document, DispatchLevel::Application, true, "App._FileQuit_Action"},
        {"FileSave", &tiling, DispatchLevel::Application, false, "App._FileSave_Action"},
        {"FileSave", nullptr, DispatchLevel::Application, false, "App._FileSave_Action"},
        {"FileSaveAs", &tiling, DispatchLevel::None, false, nullptr},
        {"FileOpenRecent", &document, DispatchLevel::None, false, nullptr},
    };
    for (const auto& c : cases) {
        calls.clear();
        const DispatchResult r = dispatcher.Dispatch(c.item, c.front);
        EXPECT_EQ(r.Level, c.level) << c.item;
        EXPECT_EQ(r.Handled, c.handled) << c.item;
        EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.item;
    }
}

TEST(MenuDispatcher, ALaterBindingReplacesTheEarlier) {
    MenuDispatcher dispatcher;
    int which = 0;
    dispatcher.Application().Bind("FileNew", [&] { return which = 1, false; });
    dispatcher.Application().Bind("FileNew", [&] { return which = 2, false; });
    dispatcher.Dispatch("FileNew", nullptr);
    EXPECT_EQ(which, 2);
    dispatcher.Application().Bind("FileNew", MenuHandler{});  // an empty handler serves nothing
    EXPECT_EQ(dispatcher.Dispatch("FileNew", nullptr).Level, DispatchLevel::None);
}

// ---- Enabling ------------------------------------------------------------------

// The application's eight handlers and a document window's bindings.
struct EnablingFixture : ::testing::Test {
    EnablingFixture() {
        for (const char* name : {"AppleAboutApplication", "EditPreferences", "FileNew", "FileOpen",
                                 "HelpApplicationHelp", "WindowBringAllToFront", "FileSave", "FileQuit"})
            dispatcher.Application().Bind(name, [] { return false; });
        for (const char* name :
             {"FileSave", "FileSaveAs", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "EditDeselectAll",
              "FileSavePreferences", "EditUndo", "EditRedo", "WindowPreview", "ExportAI", "ExportSVG",
              "ExportPicture", "ExportSVGGimp", "ExportSVGPattern", "ExportSVGPatternGimp", "ImportPicture",
              "ImportStyle", "Export3D", "FileRevertToSaved", "FilePageSetup", "FilePrint", "FileSaveTo",
              "FileClose", "WindowMinimize", "WindowZoom"})
            document.Bind(name, [] { return false; });
        about.Bind("FileClose", [] { return false; });
        about.Bind("FileCloseWindow", [] { return false; });
    }

    // One menu update with a document window (state given) or another window in front.
    void Update(std::optional<DocumentMenuState> state, const MenuHandlers* front, int recent = 0) {
        settings = state ? DocumentWindowEnabling(*state) : std::vector<MenuSetting>{};
        UpdateMenuEnabling(bar, dispatcher, {front, settings, recent, 0});
    }

    std::string Off(std::initializer_list<const char*> expectOn, std::initializer_list<const char*> expectOff) {
        std::string wrong;
        for (const char* n : expectOn)
            if (!bar.Find(n)->Enabled) wrong += std::string(" ") + n + " is off;";
        for (const char* n : expectOff)
            if (bar.Find(n)->Enabled) wrong += std::string(" ") + n + " is on;";
        return wrong;
    }

    MenuBarModel bar;
    MenuDispatcher dispatcher;
    MenuHandlers document, about;
    std::vector<MenuSetting> settings;
};

TEST_F(EnablingFixture, FreshDocumentWindow) {
    Update(DocumentMenuState{}, &document);
    EXPECT_EQ(Off({"FileMenu", "FileNew", "FileOpen", "FileClose", "FileSave", "FileSaveAs", "FileSavePreferences",
                   "FileQuit", "EditMenu", "EditPreferences", "ExportMenu", "ExportAI", "ExportSVG", "ExportSVGGimp",
                   "ExportSVGPattern", "ExportSVGPatternGimp", "Export3D", "ExportPicture", "ImportMenu",
                   "ImportStyle", "ImportPicture", "WindowMenu", "WindowMinimize", "WindowZoom",
                   "WindowBringAllToFront", "HelpMenu", "HelpApplicationHelp", "AppleAboutApplication"},
                  {"FileOpenRecent", "EditUndo", "EditRedo", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                   "EditDeselectAll", "UntitledSeparator", "UntitledMenu1"}),
              "");
}

TEST_F(EnablingFixture, DocumentStatesTable) {
    const struct {
        const char* what;
        DocumentMenuState state;
        std::initializer_list<const char*> on, off;
    } cases[] = {
        {"undo and redo", {.PointeurUndoRedo = 2, .CompteurUndoRedo = 3}, {"EditUndo", "EditRedo"}, {}},
        {"newest state", {.PointeurUndoRedo = 3, .CompteurUndoRedo = 3}, {"EditUndo"}, {"EditRedo"}},
        {"first state", {.PointeurUndoRedo = 1, .CompteurUndoRedo = 1}, {}, {"EditUndo", "EditRedo"}},
        {"one point", {.PointCount = 1}, {"EditSelectAll"}, {"EditCopy", "EditClear", "EditDeselectAll"}},
        {"selection", {.SelectionNonVide = true, .PointCount = 4}, {"EditCopy", "EditClear", "EditDeselectAll"},
         {"EditPaste"}},
        {"copied", {.SelectionCopieNonVide = true}, {"EditPaste"}, {"EditCopy"}},
        {"no zoom box", {.ZoomIcon = false}, {"WindowMinimize"}, {"WindowZoom"}},
        {"edited flag", {.IsDocumentEdited = false}, {"FileSave"}, {}},
    };
    for (const auto& c : cases) {
        Update(c.state, &document);
        EXPECT_EQ(Off(c.on, c.off), "") << c.what;
    }
}

TEST_F(EnablingFixture, DeselectAllIsNotKeptFromAnEarlierUpdate) {
    Update(DocumentMenuState{.SelectionNonVide = true}, &document);
    EXPECT_TRUE(bar.Find("EditDeselectAll")->Enabled);
    Update(DocumentMenuState{}, &document);
    EXPECT_FALSE(bar.Find("EditDeselectAll")->Enabled);
}

TEST_F(EnablingFixture, WithoutADocumentWindowInFront) {
    for (const MenuHandlers* front : std::array<const MenuHandlers*, 2>{nullptr, &about}) {
        Update(std::nullopt, front);
        EXPECT_EQ(Off({"FileNew", "FileOpen", "FileSave", "FileQuit", "EditPreferences", "WindowMenu",
                       "WindowBringAllToFront", "HelpApplicationHelp", "AppleAboutApplication"},
                      {"FileSaveAs", "FileSavePreferences", "EditUndo", "EditCopy",
                       "EditPaste", "ExportMenu", "ExportAI", "Export3D", "ImportMenu", "ImportStyle",
                       "WindowMinimize", "WindowZoom"}),
                  "")
            << (front ? "About box" : "no window");
        EXPECT_EQ(bar.Find("FileClose")->Enabled, front == &about);
    }
}

TEST_F(EnablingFixture, OpenRecentOpensWhenItHoldsEntries) {
    Update(DocumentMenuState{}, &document, 0);
    EXPECT_FALSE(bar.Find("FileOpenRecent")->Enabled);
    Update(DocumentMenuState{}, &document, 2);
    EXPECT_TRUE(bar.Find("FileOpenRecent")->Enabled);
}

TEST(DocumentWindowEnabling, LaterLevelsWin) {
    // The base turns Save off from its edited flag; the document window turns it on again.
    const auto settings = DocumentWindowEnabling({});
    std::optional<bool> save;
    int saves = 0;
    for (const MenuSetting& s : settings)
        if (s.Name == "FileSave") save = s.Enabled, ++saves;
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(save, true);
    EXPECT_EQ(settings.front().Name, "WindowMinimize");
}

}  // namespace

// The shared menu bar as built, its accessors and its captions.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <map>
#include <set>

#include "ShellFixture.h"
#include "app/Translation.h"

namespace {

// Lists the captions of the direct entries in menu order: a submenu adds its own caption and not
// its contents. A separator comes out as "-", so the expected lists fix where the separators stand
// as well.
std::vector<std::string> Captions(fw::MenuItem& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu.Count(); ++i) out.push_back(menu.Item(i)->Text());
    return out;
}

TEST(MenuBar1, SixMenusAsDesignedBeforeAnyTranslation) {
    MenuBar1 bar;  // a fresh bar: the shared one may be translated already
    std::vector<std::string> titles;
    for (int i = 0; i < bar.Count(); ++i) titles.push_back(bar.Item(i)->Name);
    EXPECT_EQ(titles, (std::vector<std::string>{"FileMenu", "EditMenu", "ExportMenu", "ImportMenu", "WindowMenu",
                                                "HelpMenu"}));
    int items = 0, separators = 0;
    std::set<std::string> names;
    // The walk goes down into the menus, and the bar itself is left out by its address. The 46 is
    // therefore the six menus with what is below them: 10 separators and the 36 items that have an
    // accessor.
    bar.ForEach([&](fw::MenuItem& item) {
        if (&item == &bar) return;
        ++items;
        if (item.IsSeparator()) ++separators;
        // insert().second is false for a name already met. Names have to be unique because Find
        // picks an item by its name alone.
        EXPECT_TRUE(names.insert(item.Name).second) << item.Name;
    });
    EXPECT_EQ(items, 46);
    EXPECT_EQ(separators, 10);
    EXPECT_EQ(Captions(*bar.Find("ExportMenu")),
              (std::vector<std::string>{"ExportAI", "ExportSVG", "ExportSVGGimp", "ExportSVGPattern",
                                        "ExportSVGPatternGimp", "-", "3D", "-", "ExportPicture"}));
    EXPECT_EQ(Captions(*bar.Find("ImportMenu")), (std::vector<std::string>{"ImportStyle", "ImportPicture"}));
    EXPECT_EQ(Captions(*bar.Find("WindowMenu")),
              (std::vector<std::string>{"Minimize", "Zoom", "-", "Bring All To Front", "-"}));
    EXPECT_EQ(bar.Find("FileOpenRecent")->Count(), 0) << "Open Recent is empty when built";
    EXPECT_FALSE(bar.Find("EditCopy")->AutoEnable);
    EXPECT_TRUE(bar.Find("ExportMenu")->AutoEnable);
    EXPECT_FALSE(bar.Find("WindowMenu")->AutoEnable);
}

TEST(MenuBar1, KeyEquivalentsAndRolesReachQt) {
    MenuBar1 bar;
    // Pairs an item's name with the shortcut its Qt action must carry. An empty QKeySequence means
    // that the action has none. "Cmd" in the menu model corresponds to Qt::CTRL here, which Qt
    // maps to the Command key on macOS.
    const struct {
        const char* item;
        QKeySequence key;
    } keys[] = {
        {"FileNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"FileClose", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"FileSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"EditRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"EditClear", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"EditDeselectAll", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"EditPreferences", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"WindowMinimize", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"HelpApplicationHelp", QKeySequence(Qt::CTRL | Qt::Key_Question)},
        {"FileOpenRecent", QKeySequence()},
        {"FileSavePreferences", QKeySequence()},
        {"WindowZoom", QKeySequence()},
        {"WindowBringAllToFront", QKeySequence()},
        {"Export3D", QKeySequence()},
        {"ImportStyle", QKeySequence()},
        {"AppleAboutApplication", QKeySequence()},
    };
    for (const auto& k : keys) EXPECT_EQ(bar.Find(k.item)->Action()->shortcut(), k.key) << k.item;
    // On macOS, Qt uses these roles to move About, Preferences and Quit into the application menu.
    EXPECT_EQ(bar.Find("AppleAboutApplication")->Action()->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar.Find("EditPreferences")->Action()->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(bar.Find("FileQuit")->Action()->menuRole(), QAction::QuitRole);
    // A QAction starts with TextHeuristicRole, under which Qt on macOS may move an item because of
    // its caption. NoRole keeps it in its own menu whatever the language.
    EXPECT_EQ(bar.Find("FileNew")->Action()->menuRole(), QAction::NoRole);
    // Separators show as lines, without their "-".
    for (const char* sep : {"UntitledSeparator", "UntitledMenu1", "WindowSeparator"}) {
        EXPECT_TRUE(bar.Find(sep)->Action()->isSeparator()) << sep;
        EXPECT_TRUE(bar.Find(sep)->Action()->text().isEmpty()) << sep;
    }
}

TEST(MenuBar1, OneSharedBarAndAccessorsOfEveryNamedItem) {
    EXPECT_EQ(MenuBar1::Shared(), MenuBar1::Shared());
    MenuBar1& bar = *MenuBar1::Shared();
    // Plain function pointers, so that one loop can check them. A new named item needs an entry
    // here, and both the 36 below and the 46 of the first test change with it.
    fw::MenuItem* (*const accessors[])() = {
        MenuItems::FileMenu,         MenuItems::FileNew,          MenuItems::FileOpenRecent,
        MenuItems::FileOpen,         MenuItems::FileClose,        MenuItems::FileSave,
        MenuItems::FileSaveAs,       MenuItems::FileSavePreferences, MenuItems::FileQuit,
        MenuItems::EditMenu,         MenuItems::EditUndo,         MenuItems::EditRedo,
        MenuItems::EditCopy,         MenuItems::EditPaste,        MenuItems::EditClear,
        MenuItems::EditSelectAll,    MenuItems::EditDeselectAll,  MenuItems::EditPreferences,
        MenuItems::ExportMenu,       MenuItems::ExportAI,         MenuItems::ExportSVG,
        MenuItems::ExportSVGGimp,    MenuItems::ExportSVGPattern, MenuItems::ExportSVGPatternGimp,
        MenuItems::Export3D,         MenuItems::ExportPicture,    MenuItems::ImportMenu,
        MenuItems::ImportStyle,      MenuItems::ImportPicture,    MenuItems::WindowMenu,
        MenuItems::WindowMinimize,   MenuItems::WindowZoom,       MenuItems::WindowBringAllToFront,
        MenuItems::HelpMenu,         MenuItems::HelpApplicationHelp, MenuItems::AppleAboutApplication,
    };
    std::set<fw::MenuItem*> found;
    for (auto accessor : accessors) {
        fw::MenuItem* item = accessor();
        // Stops the test on null, since the next lines read through the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsSeparator()) << item->Name;
        // Finding the same address under the item's own name shows that the accessor reaches into
        // the shared bar and not into another one.
        EXPECT_EQ(bar.Find(item->Name), item);
        found.insert(item);
    }
    // The set drops repeats, so two accessors that return the same item would leave fewer than 36.
    EXPECT_EQ(found.size(), 36u);
    EXPECT_EQ(MenuItems::Find("UntitledMenu6"), nullptr);
}

TEST(TraductionMenu, RecaptionsTheNamedItemsOfTheSharedBarOnly) {
    apptest::GlobalsGuard guard;
    MenuBar1& bar = *MenuBar1::Shared();

    // The capital letter is deliberate: the language is recognised here as "English" and further
    // down as "english".
    Globals::LangueCompilation = "English";
    ModuleTraduction::TraductionMenu();
    EXPECT_EQ(MenuItems::FileOpen()->Text(), "Open");
    // This item is built with the caption "3D", so the longer text proves that the translation
    // ran.
    EXPECT_EQ(MenuItems::Export3D()->Text(), "XML Format (full drawing for Blender) beta !");
    // Translating replaces the caption and must leave the shortcut as it was.
    EXPECT_EQ(MenuItems::FileSaveAs()->KeyboardShortcut(), "Cmd+Shift+S");
    EXPECT_EQ(MenuItems::FileOpen()->Action()->text(), "Open") << "the Qt menu follows";
    // Separators are picked by name because the check is about their text, which must still be "-"
    // after a translation.
    bar.ForEach([](fw::MenuItem& item) {
        if (item.Name.starts_with("UntitledSeparator") || item.Name.starts_with("UntitledMenu") ||
            item.Name == "WindowSeparator") {
            EXPECT_EQ(item.Text(), "-") << item.Name;
        }
    });

    Globals::LangueCompilation = "french";
    ModuleTraduction::TraductionMenu();
    EXPECT_EQ(MenuItems::FileMenu()->Text(), "Fichier");
    EXPECT_EQ(MenuItems::FileMenu()->Menu()->title(), "Fichier");
    EXPECT_EQ(MenuItems::Export3D()->Text(), "Format XML pour Blender beta !");
    EXPECT_EQ(MenuItems::FileNew()->KeyboardShortcut(), "Cmd+N");

    // An unknown language gives empty captions and does not fall back to English. The " beta !" of
    // Export3D is not part of the translated text, so it is what remains.
    Globals::LangueCompilation = "klingon";
    ModuleTraduction::TraductionMenu();
    EXPECT_EQ(MenuItems::FileMenu()->Text(), "");
    EXPECT_EQ(MenuItems::Export3D()->Text(), " beta !");

    // The shared bar outlives this test and keeps its captions, so it is put back into English for
    // the tests that follow.
    Globals::LangueCompilation = "english";
    ModuleTraduction::TraductionMenu();
}

}  // namespace

// Menu dispatch and the enabling of the real menu bar, with the application
// object, a document window and the About box in front by turns.
#include <QAction>

#include "ShellFixture.h"
#include "app/ui/RecentItemsMenu.h"
#include "app/ui/WAbout.h"

namespace {

using shelltest::ShellTest;
using shelltest::TestDocument;

// Adds one check to the shell fixture. It gathers every mismatch into a single string, so a
// failing test names all the wrong items at once instead of stopping at the first.
class Enabling : public ShellTest {
protected:
    // The items expected on that are off, and those expected off that are on.
    std::string Wrong(std::initializer_list<const char*> expectOn, std::initializer_list<const char*> expectOff) {
        // The update comes before any reading, so a test can change a document's state and call
        // this straight away.
        fw::Application::UpdateMenus();
        std::string wrong;
        // Find's result is dereferenced directly, so each listed name must belong to an existing
        // item.
        for (const char* n : expectOn)
            if (!MenuItems::Find(n)->Enabled()) wrong += std::string(" ") + n + " is off;";
        for (const char* n : expectOff)
            if (MenuItems::Find(n)->Enabled()) wrong += std::string(" ") + n + " is on;";
        // Empty means everything matched. Otherwise the text reads like " EditUndo is on; EditRedo
        // is on;", which is what the comparison with "" prints on failure.
        return wrong;
    }
};

TEST_F(Enabling, FreshDocumentWindow) {
    auto doc = NewDocument();
    ASSERT_EQ(fw::Application::FrontWindow(), doc.get());
    EXPECT_EQ(Wrong({"FileMenu", "FileNew", "FileOpen", "FileClose", "FileSave", "FileSaveAs", "FileSavePreferences",
                     "FileQuit", "EditMenu", "EditPreferences", "ExportMenu", "ExportAI", "ExportSVG", "ExportSVGGimp",
                     "ExportSVGPattern", "ExportSVGPatternGimp", "Export3D", "ExportPicture", "ImportMenu",
                     "ImportStyle", "ImportPicture", "WindowMenu", "WindowMinimize", "WindowZoom",
                     "WindowBringAllToFront", "HelpMenu", "HelpApplicationHelp", "AppleAboutApplication"},
                    {"FileOpenRecent", "EditUndo", "EditRedo", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                     "EditDeselectAll"}),
              "");
    // The Qt side shows the same.
    EXPECT_TRUE(MenuItems::FileSave()->Action()->isEnabled());
    // Reads the state left by the update inside Wrong; no further update runs in between.
    EXPECT_FALSE(MenuItems::EditUndo()->Action()->isEnabled());
}

TEST_F(Enabling, DocumentStatesTable) {
    auto doc = NewDocument();
    // Fields a row leaves out keep their defaults. The first three rows pin down the undo
    // position: 2 of 3 allows both commands, 3 of 3 only Undo, 1 of 1 neither. A row checks only
    // the items it lists.
    const struct {
        const char* what;
        app::DocumentMenuState state;
        // These lists refer to arrays that live as long as the table, because the table is
        // brace-initialised in place. Copying a row out of this function would leave them
        // dangling.
        std::initializer_list<const char*> on, off;
    } cases[] = {
        {"undo and redo", {.PointeurUndoRedo = 2, .CompteurUndoRedo = 3}, {"EditUndo", "EditRedo"}, {}},
        {"newest state", {.PointeurUndoRedo = 3, .CompteurUndoRedo = 3}, {"EditUndo"}, {"EditRedo"}},
        {"first state", {.PointeurUndoRedo = 1, .CompteurUndoRedo = 1}, {}, {"EditUndo", "EditRedo"}},
        {"one point", {.PointCount = 1}, {"EditSelectAll"}, {"EditCopy", "EditClear", "EditDeselectAll"}},
        {"selection", {.SelectionNonVide = true, .PointCount = 4}, {"EditCopy", "EditClear", "EditDeselectAll"},
         {"EditPaste"}},
        {"copied", {.SelectionCopieNonVide = true}, {"EditPaste"}, {"EditCopy"}},
        {"edited flag", {.IsDocumentEdited = false}, {"FileSave"}, {}},
    };
    for (const auto& c : cases) {
        // The whole state is replaced, so nothing set by one row carries over into the next.
        doc->State = c.state;
        EXPECT_EQ(Wrong(c.on, c.off), "") << c.what;
    }
    // Zoom follows the window's zoom box.
    doc->ZoomIcon = false;
    // Minimize is checked as well, to show that losing the zoom box turns off Zoom alone.
    EXPECT_EQ(Wrong({"WindowMinimize"}, {"WindowZoom"}), "");
}

// Turns the item on with one update and expects the next to turn it off. An enabling pass that
// only ever switched the item on would pass the first half and fail the second.
TEST_F(Enabling, DeselectAllIsNotKeptFromAnEarlierUpdate) {
    auto doc = NewDocument();
    doc->State.SelectionNonVide = true;
    fw::Application::UpdateMenus();
    EXPECT_TRUE(MenuItems::EditDeselectAll()->Enabled());
    doc->State = {};
    fw::Application::UpdateMenus();
    EXPECT_FALSE(MenuItems::EditDeselectAll()->Enabled());
}

TEST_F(Enabling, TheDocumentWindowsLevelsRunInOrderAndItsOwnComesLast) {
    auto doc = NewDocument();
    // Drops whatever opening the window logged, so the log below holds this one update only.
    doc->Log.clear();
    // The base turns Save off (no edits); the document window turns it on again.
    fw::Application::UpdateMenus();
    // Exactly one entry: the window's own enabling ran once, and no command handler ran with it.
    EXPECT_EQ(doc->Log, (std::vector<std::string>{"enable"}));
    EXPECT_TRUE(MenuItems::FileSave()->Enabled());
}

TEST_F(Enabling, WithoutADocumentWindowInFront) {
    // The order matters: the first pass needs no window at all, while the second leaves the About
    // box in front.
    for (bool about : {false, true}) {
        if (about) WAbout::Instance()->Show(true);
        EXPECT_EQ(Wrong({"FileNew", "FileOpen", "FileSave", "FileQuit", "EditPreferences", "WindowMenu",
                         "WindowBringAllToFront", "HelpApplicationHelp", "AppleAboutApplication"},
                        {"FileSaveAs", "FileSavePreferences", "EditUndo", "EditCopy", "EditPaste", "ExportAI",
                         "Export3D", "ImportStyle", "WindowMinimize", "WindowZoom"}),
                  "")
            << (about ? "About box" : "no window");
        // Close is the one item whose state differs between the passes: off with no window, on
        // with the About box. It is read after the update that Wrong has just run.
        EXPECT_EQ(MenuItems::FileClose()->Enabled(), about) << "only the About box serves Close";
    }
}

TEST_F(Enabling, OpenRecentOpensWhenItHoldsEntries) {
    auto doc = NewDocument();
    // Relies on the recent list being empty when the test starts.
    EXPECT_EQ(Wrong({}, {"FileOpenRecent"}), "");
    apptest::WriteFile(Path("knot.vmn"), "x");
    RecentItemsMenu::Add(fw::FolderItem(Path("knot.vmn")));
    // The same window is in front for both checks, so the added entry is what makes the
    // difference.
    EXPECT_EQ(Wrong({"FileOpenRecent"}, {}), "");
}

// ---- Dispatch -----------------------------------------------------------------------

TEST_F(ShellTest, CommandsGoToTheFrontWindowElseToTheApplication) {
    auto doc = NewDocument();
    // Counted after the first window opened, so New below must add exactly one, whatever else is
    // open.
    const int windows = fw::Application::WindowCount();

    // Save: the document window's handler, not the application's.
    doc->Log.clear();
    // The result is false although the handler runs, so the proof of delivery is the log and not
    // the return value.
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*MenuItems::FileSave()));
    EXPECT_EQ(doc->Log, (std::vector<std::string>{"FileSave"}));
    // New: only the application serves it.
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*MenuItems::FileNew()));
    EXPECT_EQ(fw::Application::WindowCount(), windows + 1);
    // The window was created by the application, not by NewDocument, so the test gets hold of it
    // through the fixture's list, where it is the latest.
    auto second = made.back();
    ASSERT_EQ(fw::Application::FrontWindow(), second.get());

    // With the About box in front the document's handlers are out of reach:
    // Save goes to the application (which does nothing), Save As to nobody,
    // Close to the About box.
    WAbout::Instance()->Show(true);
    doc->Log.clear();
    // Both logs are emptied after the About box is shown, so an entry found later can only come
    // from the commands chosen below.
    second->Log.clear();
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*MenuItems::FileSave()));
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*MenuItems::FileSaveAs()));
    EXPECT_TRUE(doc->Log.empty());
    EXPECT_TRUE(second->Log.empty());
    EXPECT_FALSE(fw::Application::ChooseMenuItem(*MenuItems::FileClose()));
    EXPECT_FALSE(WAbout::Instance().get() == nullptr);
    // The window directly beneath comes to the front, and the next check shows that the same Close
    // did not go on to close it too.
    EXPECT_EQ(fw::Application::FrontWindow(), second.get()) << "File > Close closed the About box";
    EXPECT_TRUE(second->IsOpen());

    // Quit is the application's and reports the command handled.
    EXPECT_TRUE(fw::Application::ResolveMenuHandler("FileQuit") != nullptr);
    // Resolving only looks the handler up. Choosing Quit here would run it in the middle of the
    // test.
    EXPECT_EQ(fw::Application::ResolveMenuHandler("FileOpenRecent"), nullptr) << "no handler: choosing it does nothing";
}

TEST_F(ShellTest, KeyEquivalentsRunTheSameDispatch) {
    auto doc = NewDocument();
    doc->Log.clear();
    EXPECT_TRUE(fw::Application::HandleShortcut("Ctrl+S"));
    // Choosing the item directly, as in the test above, logs "FileSave" alone; the shortcut path
    // adds "enable" in front of it.
    EXPECT_EQ(doc->Log, (std::vector<std::string>{"enable", "FileSave"})) << "a menu update comes first";
    doc->Log.clear();
    EXPECT_TRUE(fw::Application::HandleShortcut("Ctrl+Z")) << "Undo's key, though Undo is off";
    // The key counts as handled, yet only the menu update ran: no command entry follows "enable".
    EXPECT_EQ(doc->Log, (std::vector<std::string>{"enable"}));
}

}  // namespace

// Opening files through the application as File > Open, Open Recent and the
// command line do: a document opens in its window and enters Open Recent; a
// damaged one opens as far as it can be read, says so, and has no file of its
// own; a file that cannot be opened is reported, leaves an untitled window
// and stays out of Open Recent.
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentUiFixture.h"
#include "app/MenuModel.h"
#include "app/ui/MenuBar1.h"
#include "document/DocumentFile.h"
#include "framework/core/Text.h"
#include "tests/framework/SpecialFiles.h"

namespace doctest {
namespace {

std::vector<std::string> RecentCaptions() {
    std::vector<std::string> out;
    fw::MenuItem* menu = MenuItems::FileOpenRecent();
    for (int i = 0; i < menu->Count(); ++i) out.push_back(menu->Item(i)->Text());
    return out;
}

TEST_F(DocumentUiTest, FilesThatCannotBeOpenedAreReportedAndLeaveAnUntitledWindow) {
    Globals::LangueCompilation = "english";
    app->Event_Open();
    // A document of two linked points, whole and cut short.
    std::string whole;
    {
        auto source = NewDocument();
        GraphTable& t = source->Document().ListBoxPointsGraphe;
        for (int r = 0; r < 2; ++r) {
            t.AddRow(fw::Str(100 + 50 * r));
            t.SetCell(r, 1, "100");
            t.SetCell(r, 2, r == 0 ? "01" : "10");
        }
        whole = DocumentFile::TexteDocument(source->Document(), "knot.vmn");
        source->Document().ListBoxPointsGraphe.DeleteAllRows();
    }
    apptest::WriteFile(Path("knot.vmn"), whole);
    apptest::WriteFile(Path("cut.vmn"), whole.substr(0, whole.size() - 14));
    apptest::WriteFile(Path("picture.vmn"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    ASSERT_TRUE(fwtest::MakeFifo(Path("x.vmn")));
    std::filesystem::create_directory(Path("folder.vmn"));
    ASSERT_TRUE(fwtest::MakeLink(Path("gone.vmn"), Path("dangling.vmn")));
    ASSERT_TRUE(fwtest::MakeLink(Path("loop.vmn"), Path("loop.vmn")));

    const struct {
        const char* name;
        bool opens;
        bool keepsFile;
        size_t points;
        std::string message;  // the start of the one message, empty for none
    } cases[] = {
        {"knot.vmn", true, true, 2, ""},
        {"cut.vmn", true, false, 1, "The document \"cut.vmn\" is damaged"},
        {"picture.vmn", false, false, 0, "The file \"picture.vmn\" is not a Velmoran document."},
        {"x.vmn", false, false, 0, "\"x.vmn\" is not an ordinary file"},
        {"folder.vmn", false, false, 0, "\"folder.vmn\" is a folder, not a document."},
        {"dangling.vmn", false, false, 0, "The file \"dangling.vmn\" is a symbolic link to a file that does not"},
        {"loop.vmn", false, false, 0, "The file \"loop.vmn\" cannot be opened: its symbolic links lead round"},
        {"absent.vmn", false, false, 0, "The file \"absent.vmn\" does not exist."},
    };
    std::vector<std::string> recent;
    for (const auto& c : cases) {
        messages.clear();
        app->OpenDocument(fw::FolderItem(Path(c.name)));
        std::shared_ptr<WDocument> w = made.back();
        const DocumentModel& d = w->Document();
        EXPECT_TRUE(w->Visible()) << c.name;
        EXPECT_EQ(static_cast<size_t>(d.ListBoxPointsGraphe.ListCount()), c.points) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.name;
            EXPECT_EQ(messages[0].substr(0, c.message.size()), c.message) << c.name;
        }
        EXPECT_EQ(d.FichierOuvert.empty(), !c.keepsFile) << c.name;
        if (c.opens) {
            EXPECT_EQ(w->Title(), c.name) << c.name;
            recent.insert(recent.begin(), c.name);
        } else {
            // Nothing of the file's name stays on the window, nor in its undo
            // snapshots' names; a save asks where.
            const std::string untitled = app::UntitledTitle(w->DocumentNumber());
            EXPECT_EQ(w->Title(), untitled) << c.name;
            EXPECT_EQ(d.Title, untitled) << c.name;
            EXPECT_TRUE(w->DocumentFile().IsNil()) << c.name;
        }
        EXPECT_EQ(RecentCaptions(), recent) << c.name;
    }
}

}  // namespace
}  // namespace doctest

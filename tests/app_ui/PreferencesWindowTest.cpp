// The preferences window: the language takes effect at once, the text size at
// every keystroke, OK rewrites line 5 of the preferences file.
#include <QAction>
#include <QMenu>
#include <filesystem>

#include "ShellFixture.h"
#include "app/Translation.h"
#include "app/WriteMessages.h"
#include "app/ui/WPreferences.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;

// Finds the first row that begins with the given text. rfind with position 0 can match only at the
// start, which makes it a prefix test. The result is -1 when no row matches, the same value the
// popup uses for no choice, so a caller should check it before selecting.
int RowOf(WPreferences& w, const std::string& start) {
    for (int i = 0; i < w.PopupMenu1().ListCount(); ++i)
        if (w.PopupMenu1().List(i).rfind(start, 0) == 0) return i;
    return -1;
}

TEST_F(ShellTest, ChoosingALanguageRecaptionsTheMenuBarAndTheWindowAtOnce) {
    auto doc = NewDocument();
    ModuleTraduction::TraductionFenetre();  // as every document window does when it opens
    auto prefs = WPreferences::Instance();
    prefs->Show();
    EXPECT_EQ(prefs->PopupMenu1().ListCount(), 12);
    EXPECT_EQ(prefs->PopupMenu1().ListIndex(), -1) << "opening chooses nothing";
    EXPECT_EQ(prefs->TabPanelPrefs().Caption(0), "Languages");

    // A null firstTab leaves the tab caption unchecked for that language. The spaces at the end of
    // "Plik " and "Archivio " belong to the expected captions. English comes last because the
    // check after the loop counts on the bar reading "File".
    const struct {
        const char* row;
        const char* code;
        const char* fileMenu;
        const char* firstTab;
    } cases[] = {
        {"fran", "french", "Fichier", "Langues"},
        {"espa", "spanish", "Archivo", nullptr},
        {"polski", "polish", "Plik ", nullptr},
        {"italiano", "italiano", "Archivio ", nullptr},
        {"english", "english", "File", "Languages"},
    };
    for (const auto& c : cases) {
        const int row = RowOf(*prefs, c.row);
        ASSERT_GE(row, 0) << c.row;
        // Choosing the row is enough: the language variable, the menu bar and the window's tabs
        // have changed by the time this call returns, without OK being pushed.
        prefs->PopupMenu1().SetListIndex(row);
        EXPECT_EQ(Globals::LangueCompilation, c.code);
        EXPECT_EQ(MenuItems::FileMenu()->Text(), c.fileMenu) << c.code;
        EXPECT_EQ(MenuItems::FileMenu()->Menu()->title().toStdString(), c.fileMenu) << "the Qt menu at once";
        if (c.firstTab) {
            EXPECT_EQ(prefs->TabPanelPrefs().Caption(0), c.firstTab);
        }
    }
    // The document window re-captions the bar at its every menu update.
    auto empty = std::make_shared<EmptyDocumentWindow>();
    empty->Show();
    // Setting the variable directly bypasses the popup, so the bar still reads "File" from the
    // last case until UpdateMenus runs.
    Globals::LangueCompilation = "deutsch";
    EXPECT_EQ(MenuItems::FileMenu()->Text(), "File");
    fw::Application::UpdateMenus();
    EXPECT_EQ(MenuItems::FileMenu()->Text(), "Datei ");
    empty->Close();
}

TEST_F(ShellTest, TheSizeFieldSetsTheTextSizeAtEveryKeystroke) {
    auto prefs = WPreferences::Instance();
    // Set before Show, because showing the window fills the field from this variable.
    Globals::TaillePolice = 9;
    prefs->Show();
    fw::TextField& field = prefs->EditFieldTaillePolice();
    EXPECT_EQ(field.Text(), "9");
    field.Backspace();
    EXPECT_EQ(Globals::TaillePolice, 0) << "an empty field is 0";
    // Typing appends to the field, and the size is read again after each change: "" is 0, "1" is
    // 1, "12" is 12.
    field.Type("1");
    EXPECT_EQ(Globals::TaillePolice, 1);
    field.Type("2");
    EXPECT_EQ(Globals::TaillePolice, 12);
    // The 3 would be a third digit and the x is no digit, so both are refused and the size stays
    // 12.
    field.Type("3x");
    EXPECT_EQ(field.Text(), "12") << "two digits at most, digits only";
    EXPECT_EQ(Globals::TaillePolice, 12);
}

TEST_F(ShellTest, OkRewritesLineFiveAndKeepsTheFirstFour) {
    app->Event_Open();
    const fs::path file = Path("Velmoran Preferences/Preferences.vmn");
    // Mixes line endings and adds a sixth line, to show what the rewrite does with them.
    apptest::WriteFile(file, "one\r\ntwo\nthree\nfour\nVelmoran 2.1.0*english*9*\nextra\n");
    auto prefs = WPreferences::Instance();
    prefs->Show();
    prefs->PopupMenu1().SetListIndex(RowOf(*prefs, "fran"));
    prefs->EditFieldTaillePolice().SetText("11");
    prefs->PushButton1().Push();
    EXPECT_FALSE(prefs->IsOpen());
    EXPECT_EQ(apptest::ReadFile(file), "one\ntwo\nthree\nfour\nVelmoran 2.1.0*french*11*");
}

// A preferences file that is there but cannot be rewritten (locked, or a
// folder in its place) is reported with the reason, and stays as it was.
TEST_F(ShellTest, OkOverAPreferencesFileThatCannotBeRewrittenSaysWhy) {
    app->Event_Open();
    const fs::path file = Path("Velmoran Preferences/Preferences.vmn");
    const std::string avant = "one\ntwo\nthree\nfour\nVelmoran 2.1.0*english*9*";
    apptest::WriteFile(file, avant);
    // With read permission only, the file can still be read but not opened for writing, which
    // leads to the ReadOnlyFile reason expected below.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto prefs = WPreferences::Instance();
    std::vector<std::string> messages;
    // Collects the messages in a list, so the test can count them and compare their text.
    prefs->Message = [&](const std::string& m) { messages.push_back(m); };
    prefs->Show();
    prefs->PopupMenu1().SetListIndex(RowOf(*prefs, "fran"));
    prefs->PushButton1().Push();
    // The window closes even when the write fails; the message is what tells the user.
    EXPECT_FALSE(prefs->IsOpen());
    EXPECT_EQ(apptest::ReadFile(file), avant);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], WriteMessages::PreferencesNonEnregistrees(fw::WriteFailure::ReadOnlyFile));
    EXPECT_NE(messages[0].find(WriteMessages::Raison(fw::WriteFailure::ReadOnlyFile)), std::string::npos);
    // Gives the write permission back so that the scratch folder can be removed, as some platforms
    // refuse to delete a read-only file.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// OK rewrites a preferences file that exists and does not create one: the window closes as usual
// and the folder stays without the file.
TEST_F(ShellTest, OkWithoutAPreferencesFileWritesNothing) {
    auto prefs = WPreferences::Instance();
    prefs->Show();
    prefs->PushButton1().Push();
    EXPECT_FALSE(prefs->IsOpen());
    EXPECT_FALSE(fs::exists(Path("Velmoran Preferences/Preferences.vmn")));
}

}  // namespace

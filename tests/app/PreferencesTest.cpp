/*
 * Checks the fifth line of the preferences file, which holds version, language and text size, and
 * the dialog fields its values come from. Rewriting reads the old file, keeps four lines and
 * replaces the file; saving the settings builds the new line from Globals and passes it through
 * the same path. Neither creates a file that is missing.
 */
#include "app/PreferencesFile.h"

#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "app/AppFolders.h"
#include "app/Translation.h"

namespace {

namespace fs = std::filesystem;
using namespace app;

TEST(PreferencesLine5, VersionLanguageAndSize) {
    // A star closes each field, the last one too, so an empty language shows as two stars in a row
    // and the fields keep their positions.
    EXPECT_EQ(PreferencesLine5("2.1.0", "english", 9), "Velmoran 2.1.0*english*9*");
    EXPECT_EQ(PreferencesLine5("2.1.0", "", 0), "Velmoran 2.1.0**0*");
}

TEST(PreferencesLine5, RewriteKeepsLinesOneToFour) {
    // The result has four old lines and the new one. Missing lines are filled with empty ones:
    // "a\nb" becomes a, b, two empty lines, then L5. Lines after the fifth are dropped, CR and CR
    // LF are read as line ends, and no line end follows L5.
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"five lines", "h1\nh2\nh3\nh4\nVelmoran 2.1.0*french*12*\n", "h1\nh2\nh3\nh4\nL5"},
        {"more lines", "h1\nh2\nh3\nh4\nold\n6\n7", "h1\nh2\nh3\nh4\nL5"},
        {"no final line end", "h1\nh2\nh3\nh4\nold", "h1\nh2\nh3\nh4\nL5"},
        {"two lines", "a\nb", "a\nb\n\n\nL5"},
        {"empty file", "", "\n\n\n\nL5"},
        {"CR LF line ends", "h1\r\nh2\r\nh3\r\nh4\r\nold\r\n", "h1\nh2\nh3\nh4\nL5"},
        {"CR line ends", "h1\rh2\rh3\rh4\rold", "h1\nh2\nh3\nh4\nL5"},
        {"empty lines kept", "\n\nh3\n\nold", "\n\nh3\n\nL5"},
        {"blanks kept", " h1 *2* \nh2\nh3\nh4\n", " h1 *2* \nh2\nh3\nh4\nL5"},
    };
    apptest::ScratchFolder dir;
    const fs::path file = dir.Path() / "Preferences.vmn";
    for (const auto& c : cases) {
        apptest::WriteFile(file, c.before);
        ASSERT_TRUE(RewriteLine5(fw::FolderItem(file), "L5")) << c.what;
        EXPECT_EQ(apptest::ReadFile(file), c.after) << c.what;
    }
    // The file is replaced whole: nothing else is left beside it.
    for (const auto& e : fs::directory_iterator(dir.Path())) EXPECT_EQ(e.path(), file);
}

TEST(PreferencesLine5, NothingWrittenWithoutAFile) {
    apptest::ScratchFolder dir;
    const fw::FolderItem app(dir.Path());
    EXPECT_FALSE(RewriteLine5(app.Child("Preferences.vmn"), "L5"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Preferences.vmn"));
    EXPECT_FALSE(EnregistrerChangements(app));  // no preferences folder
    EXPECT_FALSE(PreferencesFolder(app).Exists());
    // With the folder in place only the file is missing, which is still enough to write nothing.
    fs::create_directory(dir.Path() / "Velmoran Preferences");
    EXPECT_FALSE(EnregistrerChangements(app));  // a folder but no file
    EXPECT_FALSE(PreferencesFile(app).Exists());
}

TEST(PreferencesLine5, AFileThatCannotBeRewrittenSaysWhy) {
    apptest::ScratchFolder dir;
    const fs::path file = dir.Path() / "Preferences.vmn";
    // Preset to another value, so that None below shows the function stored its result even when
    // there was no file.
    fw::WriteFailure why = fw::WriteFailure::Other;
    EXPECT_FALSE(RewriteLine5(fw::FolderItem(file), "L5", kPreferencesLineEnd, &why));
    EXPECT_EQ(why, fw::WriteFailure::None) << "no file: nothing to rewrite, nothing failed";
    apptest::WriteFile(file, "1\n2\n3\n4\nold");
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_FALSE(RewriteLine5(fw::FolderItem(file), "L5", kPreferencesLineEnd, &why));
    EXPECT_EQ(why, fw::WriteFailure::ReadOnlyFile);
    // Write permission is given back so that the next rewrite can succeed; the content read
    // afterwards shows the refused attempt changed nothing.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(apptest::ReadFile(file), "1\n2\n3\n4\nold");
    ASSERT_TRUE(RewriteLine5(fw::FolderItem(file), "L5", kPreferencesLineEnd, &why));
    EXPECT_EQ(why, fw::WriteFailure::None);
    fs::remove(file);
    // A folder now stands at the file's path, which has to be reported differently from a missing
    // file.
    fs::create_directory(file);
    EXPECT_FALSE(RewriteLine5(fw::FolderItem(file), "L5", kPreferencesLineEnd, &why));
    EXPECT_EQ(why, fw::WriteFailure::InTheWay);
}

TEST(PreferencesLine5, OkWritesTheCurrentSettings) {
    apptest::GlobalsGuard guard;
    apptest::ScratchFolder dir;
    const fw::FolderItem app(dir.Path());
    ASSERT_TRUE(EnsureApplicationFolders(app));
    apptest::WriteFile(PreferencesFile(app).NativePath(), "1\n2\n3\n4\nVelmoran 2.1.0*english*9*\n");
    Globals::LangueCompilation = "polish";
    // An empty field means size 0, which is why the expected line ends in "*0*".
    Globals::TaillePolice = TextSizeFromField("");
    ASSERT_TRUE(EnregistrerChangements(app));
    EXPECT_EQ(apptest::ReadFile(PreferencesFile(app).NativePath()), "1\n2\n3\n4\nVelmoran 2.1.0*polish*0*");
}

TEST(LanguageRows, EachRowStoresACodeOfTheTable) {
    std::set<int> languages;
    for (const LanguageRow& row : LanguageRows()) {
        const auto code = LanguageCodeForRow(row.Text);
        // Stops here if the row has no code, since the optional is dereferenced next.
        ASSERT_TRUE(code) << row.Text;
        EXPECT_EQ(*code, row.Code);
        const int index = ModuleTraduction::LanguageIndex(*code);
        // Index 0 means the language isn't in the table.
        EXPECT_NE(index, 0) << row.Text;
        languages.insert(index);
    }
    EXPECT_EQ(languages.size(), 12u);  // every language can be chosen
}

TEST(LanguageRows, KeyIsTheTextUpToTheFirstBlank) {
    // The key is cut at the first blank and compared without regard to case, also for "Č".
    // "italiano (grazie)" gives "italiano", while " english" has an empty key and finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"français", "french"}, {"español", "spanish"}, {"polski", "polish"}, {"english", "english"},
        {"italiano (grazie)", "italiano"}, {"ENGLISH", "english"}, {"Česky", "česky"}, {"russian  (x)", "russian"},
    };
    for (auto [row, code] : cases) EXPECT_EQ(LanguageCodeForRow(row), std::optional<std::string_view>(code)) << row;
    EXPECT_FALSE(LanguageCodeForRow("klingon (x)"));
    EXPECT_FALSE(LanguageCodeForRow(""));
    EXPECT_FALSE(LanguageCodeForRow(" english"));
}

TEST(FontSizeField, WholeNumberWithinTwoDigits) {
    // Text that is no whole number gives 0, a negative number gives 0, and "123" is held at 99.
    const std::pair<const char*, int32_t> cases[] = {{"", 0}, {"1", 1}, {"12", 12}, {"99", 99}, {"0", 0},
                                                     {"123", 99}, {"ab", 0}, {"-5", 0}};
    for (auto [text, size] : cases) EXPECT_EQ(TextSizeFromField(text), size) << text;
}

}  // namespace

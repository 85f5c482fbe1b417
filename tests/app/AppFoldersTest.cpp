#include "app/AppFolders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace app;

TEST(SnapshotNames, PrefixIgnoringLetterCase) {
    const std::pair<const char*, bool> cases[] = {
        {".Temp_Untitled Document1_3.vmn", true}, {".TEMP_x", true}, {".temp_", true}, {".tEmP_ü", true},
        {".Temp", false}, {"Temp_x", false}, {"x.Temp_", false}, {" .Temp_x", false}, {"", false},
        {".Tempo", false},
    };
    for (auto [name, is] : cases) EXPECT_EQ(IsSnapshotName(name), is) << name;
}

TEST(Nettoyage, DeletesOnlySnapshotsFromLastToFirst) {
    apptest::ScratchFolder dir;
    const std::vector<std::string> names = {".Temp_a_1.vmn", ".TEMP_b_2.vmn", ".temp_c", "keep.vmn",
                                            ".Tem",          "x.Temp_",       "Preferences.vmn"};
    for (const std::string& n : names) apptest::WriteFile(dir.Path() / n, "x");
    fs::create_directory(dir.Path() / ".Temp_folder");
    fs::create_directory(dir.Path() / "kept folder");

    std::vector<fs::path> sorted;
    for (const auto& e : fs::directory_iterator(dir.Path())) sorted.push_back(e.path());
    std::sort(sorted.begin(), sorted.end());
    // After turn t the t last items (in name order) have been looked at, and no other.
    size_t turn = 0;
    bool inOrder = true;
    const int deleted = Nettoyage(dir.Path(), [&] {
        ++turn;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const bool looked = i >= sorted.size() - turn;
            const bool snapshot = IsSnapshotName(sorted[i].filename().string());
            if (snapshot && fs::exists(sorted[i]) == looked) inOrder = false;
        }
    });
    EXPECT_EQ(turn, sorted.size());
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(deleted, 4);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".Tem", "Preferences.vmn", "keep.vmn", "kept folder", "x.Temp_"}));
}

TEST(Nettoyage, AMissingFolderIsNeitherCleanedNorMade) {
    apptest::ScratchFolder dir;
    const fs::path missing = dir.Path() / ".DossierTemp";
    EXPECT_EQ(Nettoyage(missing), 0);
    EXPECT_FALSE(fs::exists(missing));
}

TEST(Nettoyage, AFolderThatCannotBeEmptiedStays) {
    apptest::ScratchFolder dir;
    fs::create_directory(dir.Path() / ".Temp_full");
    apptest::WriteFile(dir.Path() / ".Temp_full" / "inside", "x");
    apptest::WriteFile(dir.Path() / ".Temp_a", "x");
    EXPECT_EQ(Nettoyage(dir.Path()), 1);
    EXPECT_TRUE(fs::exists(dir.Path() / ".Temp_full" / "inside"));
    EXPECT_FALSE(fs::exists(dir.Path() / ".Temp_a"));
}

TEST(ApplicationFolders, MadeWhenMissingAndLeftAloneOtherwise) {
    apptest::ScratchFolder dir;
    ASSERT_TRUE(EnsureApplicationFolders(dir.Path()));
    for (const fs::path& p : {dir.Path() / ".DossierTemp", dir.Path() / "Velmoran Preferences",
                              dir.Path() / "Velmoran Preferences" / "Manual" / "Html",
                              dir.Path() / "Velmoran Preferences" / "3D"})
        EXPECT_TRUE(fs::is_directory(p)) << p;
    apptest::WriteFile(PreferencesFile(dir.Path()), "prefs");
    ASSERT_TRUE(EnsureApplicationFolders(dir.Path()));
    EXPECT_EQ(apptest::ReadFile(PreferencesFile(dir.Path())), "prefs");
    EXPECT_EQ(RecentItemsFile(dir.Path()), dir.Path() / "Velmoran Preferences" / "Velmoran Recent Items");
    EXPECT_EQ(TemporaryFolder(dir.Path()), dir.Path() / ".DossierTemp");

    // A file where a folder belongs cannot be replaced: reported, not hidden.
    apptest::ScratchFolder other;
    apptest::WriteFile(other.Path() / ".DossierTemp", "not a folder");
    EXPECT_FALSE(EnsureApplicationFolders(other.Path()));
}

TEST(Manual, ChosenByLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"french", "F_Velmoran_Manual.html"},  {"FRENCH", "F_Velmoran_Manual.html"},
        {"brezhoneg", "F_Velmoran_Manual.html"}, {"english", "A_Velmoran_Manual.html"},
        {"deutsch", "A_Velmoran_Manual.html"},  {"", "A_Velmoran_Manual.html"},
        {"french ", "A_Velmoran_Manual.html"},
    };
    for (auto [language, file] : cases) EXPECT_EQ(ManualFileName(language), file) << language;
}

TEST(Manual, FoundOnlyWhenInstalled) {
    apptest::ScratchFolder dir;
    EXPECT_FALSE(FindManual(dir.Path(), "french"));  // no folder at all
    ASSERT_TRUE(EnsureApplicationFolders(dir.Path()));
    apptest::WriteFile(ManualFolder(dir.Path()) / "F_Velmoran_Manual.html", "<html></html>");
    EXPECT_EQ(FindManual(dir.Path(), "brezhoneg"), ManualFolder(dir.Path()) / "F_Velmoran_Manual.html");
    EXPECT_FALSE(FindManual(dir.Path(), "deutsch"));
}

TEST(Manual, HelpMessageInFrenchOrEnglish) {
    EXPECT_EQ(HelpMessage("english"),
              "Help\n\nHelp isn't available for Velmoran.\n"
              "Download the tutorial and copy the folder \"A_Tutorial\" into the \"Velmoran X\" folder :\n" +
                  std::string(kTutorialAddressEnglish));
    EXPECT_EQ(HelpMessage("French", "\r\n"),
              "Help\r\n\r\nL'aide n'est pas disponible pour  Velmoran.\r\n"
              "Téléchargez le tutorial et copiez le dossier \"F_Tutorial\" dans le dossier \"Velmoran X\" :\r\n" +
                  std::string(kTutorialAddressFrench));
    EXPECT_EQ(HelpMessage("brezhoneg"), HelpMessage("english"));
    EXPECT_TRUE(std::string_view(kTutorialAddressFrench).ends_with("Download/F_Tutorial.zip"));
    EXPECT_TRUE(std::string_view(kTutorialAddressEnglish).ends_with("Download/A_Tutorial.zip"));
}

}  // namespace

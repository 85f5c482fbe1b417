/*
 * Runs the folder functions on scratch folders on the real disk and compares what is left there
 * with what the functions report. The clean-up test also watches from inside: it lists the folder,
 * installs a background-task hook, and the hook checks the disk at each turn. Test and hook share
 * their state through one global pointer, which has to be set before the hook is installed. The
 * open and close test needs the folders made before the list is saved in them.
 */
#include "app/AppFolders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "app/RecentItems.h"
#include "framework/core/BackgroundTask.h"

namespace {

namespace fs = std::filesystem;
using namespace app;
using fw::FolderItem;

TEST(SnapshotNames, PrefixIgnoringLetterCase) {
    // The underscore belongs to the prefix, so ".Temp" and ".Tempo" fail while ".temp_" with
    // nothing after it passes. The prefix has to start at the first character.
    const std::pair<const char*, bool> cases[] = {
        {".Temp_Untitled Document1_3.vmn", true}, {".TEMP_x", true}, {".temp_", true}, {".tEmP_ü", true},
        {".Temp", false}, {"Temp_x", false}, {"x.Temp_", false}, {" .Temp_x", false}, {"", false},
        {".Tempo", false},
    };
    for (auto [name, is] : cases) EXPECT_EQ(IsSnapshotName(name), is) << name;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    // Directory iteration has no defined order, so the names are sorted. The order is by byte
    // value, which puts "Preferences.vmn" before "keep.vmn".
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the background-task hook sees while the clean-up walks.
struct Walk {
    std::vector<FolderItem> items;  // the folder's items by index, before the walk
    size_t turns = 0;
    bool inOrder = true;
};
// The hook is a plain function with no argument for state, so it reaches the running test's Walk
// through this pointer and dereferences it unchecked.
Walk* gWalk = nullptr;

void WalkHook() {
    Walk& w = *gWalk;
    ++w.turns;
    // After turn t the t last items have been looked at, and no other.
    for (size_t i = 0; i < w.items.size(); ++i) {
        // With 9 items, after turn 1 only index 8 satisfies 8 + 1 >= 9; after turn 2 index 7 does
        // as well. Written as a sum because the unsigned items.size() - turns would wrap if there
        // were more turns than items.
        const bool looked = i + w.turns >= w.items.size();
        // A snapshot must be gone once looked at and still there before, so Exists() equal to
        // looked is wrong either way. Other names are left to the final listing.
        if (IsSnapshotName(w.items[i].Name()) && w.items[i].Exists() == looked) w.inOrder = false;
    }
}

TEST(Nettoyage, DeletesOnlySnapshotsFromLastToFirst) {
    apptest::ScratchFolder dir;
    for (const char* n : {".Temp_a_1.vmn", ".TEMP_b_2.vmn", ".temp_c", "keep.vmn", ".Tem", "x.Temp_", "Preferences.vmn"})
        apptest::WriteFile(dir.Path() / n, "x");
    fs::create_directory(dir.Path() / ".Temp_folder");
    fs::create_directory(dir.Path() / "kept folder");
    const FolderItem folder(dir.Path());

    Walk walk;
    // Item() counts from 1, so items[0] holds Item(1). The list is taken first because deleted
    // entries can't be listed afterwards.
    for (int i = 1; i <= folder.Count(); ++i) walk.items.push_back(folder.Item(i));
    gWalk = &walk;
    fw::SetBackgroundTaskHook(&WalkHook);
    const int deleted = Nettoyage(folder);
    fw::SetBackgroundTaskHook(nullptr);
    gWalk = nullptr;

    // Seven files and two folders give nine turns, kept entries included. The four deletions are
    // three files and the empty .Temp_folder.
    EXPECT_EQ(walk.turns, 9u);
    EXPECT_TRUE(walk.inOrder);
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{".Tem", "Preferences.vmn", "keep.vmn", "kept folder", "x.Temp_"}));
}

TEST(Nettoyage, AMissingFolderIsNeitherCleanedNorMade) {
    apptest::ScratchFolder dir;
    const FolderItem missing(dir.Path() / ".DossierTemp");
    EXPECT_EQ(Nettoyage(missing), 0);
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(Nettoyage(FolderItem()), 0);
}

TEST(Nettoyage, AFolderThatCannotBeEmptiedStays) {
    apptest::ScratchFolder dir;
    // A snapshot name on a folder that is not empty: it stays, is left out of the count, and does
    // not keep .Temp_a from being deleted.
    fs::create_directory(dir.Path() / ".Temp_full");
    apptest::WriteFile(dir.Path() / ".Temp_full" / "inside", "x");
    apptest::WriteFile(dir.Path() / ".Temp_a", "x");
    EXPECT_EQ(Nettoyage(FolderItem(dir.Path())), 1);
    EXPECT_TRUE(fs::exists(dir.Path() / ".Temp_full" / "inside"));
    EXPECT_FALSE(fs::exists(dir.Path() / ".Temp_a"));
}

TEST(ApplicationFolders, MadeWhenMissingAndLeftAloneOtherwise) {
    apptest::ScratchFolder dir;
    const FolderItem app(dir.Path());
    ASSERT_TRUE(EnsureApplicationFolders(app));
    for (const fs::path& p : {dir.Path() / ".DossierTemp", dir.Path() / "Velmoran Preferences",
                              dir.Path() / "Velmoran Preferences" / "Manual" / "Html",
                              dir.Path() / "Velmoran Preferences" / "3D"})
        EXPECT_TRUE(fs::is_directory(p)) << p;
    apptest::WriteFile(PreferencesFile(app).NativePath(), "prefs");
    ASSERT_TRUE(EnsureApplicationFolders(app));
    EXPECT_EQ(apptest::ReadFile(PreferencesFile(app).NativePath()), "prefs");
    EXPECT_EQ(RecentItemsFile(app).NativePath(), dir.Path() / "Velmoran Preferences" / "Velmoran Recent Items");
    EXPECT_EQ(TemporaryFolder(app).NativePath(), dir.Path() / ".DossierTemp");

    // A file where a folder belongs is not replaced: reported, not hidden.
    apptest::ScratchFolder other;
    apptest::WriteFile(other.Path() / ".DossierTemp", "not a folder");
    EXPECT_FALSE(EnsureApplicationFolders(FolderItem(other.Path())));
    EXPECT_EQ(apptest::ReadFile(other.Path() / ".DossierTemp"), "not a folder");
}

TEST(ApplicationEvents, OpenCleansAndReadsCloseWrites) {
    apptest::ScratchFolder dir;
    const FolderItem app(dir.Path());
    const FolderItem doc(dir.Path() / "knot.vmn");
    apptest::WriteFile(doc.NativePath(), "x");
    {
        RecentItems::List list;
        list.Add(doc);
        ASSERT_TRUE(EnsureApplicationFolders(app));
        ASSERT_TRUE(CloseApplication(app, list));
    }
    apptest::WriteFile(dir.Path() / ".DossierTemp" / ".Temp_Untitled Document1_1.vmn", "x");
    RecentItems::List list;
    OpenApplication(app, list);
    EXPECT_EQ(list.Items(), std::vector<FolderItem>{doc});
    EXPECT_TRUE(Names(dir.Path() / ".DossierTemp").empty());

    // A first start in an empty folder makes the folders and reads nothing.
    apptest::ScratchFolder fresh;
    // The list passed in still holds knot.vmn, so a count of 0 shows that opening replaces the
    // contents even with no file to read.
    OpenApplication(FolderItem(fresh.Path()), list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(fs::is_directory(fresh.Path() / "Velmoran Preferences" / "Manual" / "Html"));
}

TEST(Manual, ChosenByLanguage) {
    // Letter case is ignored but blanks are not: "french " falls back to the A_ file, as unknown
    // and empty languages do.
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
    const FolderItem app(dir.Path());
    EXPECT_TRUE(FindManual(app, "french").IsNil());  // no folder at all
    ASSERT_TRUE(EnsureApplicationFolders(app));
    apptest::WriteFile(ManualFolder(app).NativePath() / "F_Velmoran_Manual.html", "<html></html>");
    EXPECT_EQ(FindManual(app, "brezhoneg"), ManualFolder(app).Child("F_Velmoran_Manual.html"));
    EXPECT_TRUE(FindManual(app, "deutsch").IsNil());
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
    // brezhoneg gets the French manual but the English message, so the two choices follow
    // different rules.
    EXPECT_EQ(HelpMessage("brezhoneg"), HelpMessage("english"));
    EXPECT_TRUE(std::string_view(kTutorialAddressFrench).ends_with("Download/F_Tutorial.zip"));
    EXPECT_TRUE(std::string_view(kTutorialAddressEnglish).ends_with("Download/A_Tutorial.zip"));
}

}  // namespace

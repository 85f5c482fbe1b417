/*
 * Checks a file-system handle against real folders: each disk test builds its files through a
 * temporary folder, asks the handle about them, changes the disk and asks again. The tests keep
 * three states apart: nil, a handle that names something absent from the disk, and one that names
 * an existing file or folder. Operations that cannot succeed are expected to answer with false,
 * zero, an empty name or nil. Listings count from 1 and are read again after each change. One test
 * redirects the application folder, which is shared state, and has to restore it before it ends.
 */
#include "framework/core/FolderItem.h"

#include <gtest/gtest.h>

#include "tests/framework/TempFolder.h"

namespace {

TEST(FolderItem, ChildParentExistsAndKinds) {
    fwtest::TempFolder tmp;
    fw::FolderItem dir = tmp.Item();
    fw::FolderItem file = tmp.Write("Preferences.vmn", "abc");
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.IsFolder());
    EXPECT_EQ(file.Name(), "Preferences.vmn");
    EXPECT_EQ(file.DisplayName(), "Preferences.vmn");
    EXPECT_EQ(file.Length(), 3);
    EXPECT_EQ(file.Parent(), dir);
    EXPECT_EQ(file.Path(), (tmp.Path() / "Preferences.vmn").string());
    EXPECT_TRUE(dir.IsFolder());

    // A well-formed name gives a usable handle even when nothing by that name is on disk, which is
    // how new files and folders get started. Nil is kept for names that cannot be children at all.
    fw::FolderItem missing = dir.Child("nothing here");
    EXPECT_FALSE(missing.IsNil());
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Count(), 0);

    fw::FolderItem sub = dir.Child("Velmoran Preferences");
    EXPECT_TRUE(sub.CreateAsFolder());
    EXPECT_TRUE(sub.CreateAsFolder()) << "an existing folder is fine";
    EXPECT_TRUE(sub.IsFolder());
    // Chaining Child through a missing folder still gives a handle; the failure only shows when
    // CreateAsFolder finds no parent directory to work in.
    EXPECT_FALSE(dir.Child("nothing here").Child("x").CreateAsFolder()) << "parents are not made";
}

TEST(FolderItem, NamesThatLeaveTheFolderGiveNil) {
    fwtest::TempFolder tmp;
    // Each of these would name the folder itself, its parent or something deeper, so Child accepts
    // a single path component only. The next check shows that a leading dot alone is no reason to
    // refuse.
    for (const char* bad : {"", ".", "..", "a/b", "../x"}) EXPECT_TRUE(tmp.Item().Child(bad).IsNil()) << bad;
    EXPECT_FALSE(tmp.Item().Child(".DossierTemp").IsNil());
}

TEST(FolderItem, NilAnswersEverythingSafely) {
    fw::FolderItem nil;
    EXPECT_TRUE(nil.IsNil());
    EXPECT_FALSE(nil.Exists());
    EXPECT_FALSE(nil.Delete());
    EXPECT_FALSE(nil.CreateAsFolder());
    EXPECT_EQ(nil.Count(), 0);
    EXPECT_TRUE(nil.Item(1).IsNil());
    EXPECT_TRUE(nil.Child("a").IsNil());
    EXPECT_TRUE(nil.Parent().IsNil());
    EXPECT_EQ(nil.Name(), "");
    // The root has no parent, so a loop that climbs with Parent() ends on nil instead of staying
    // at "/".
    EXPECT_TRUE(fw::FolderItem(std::filesystem::path("/")).Parent().IsNil());
}

TEST(FolderItem, ItemsAreSortedByNameFromOneWithHiddenOnes) {
    fwtest::TempFolder tmp;
    for (const char* name : {"b.vmn", ".Temp_x_1.vmn", "A.vmn", "c", ".hidden"}) tmp.Write(name, "");
    fw::FolderItem dir = tmp.Item();
    ASSERT_EQ(dir.Count(), 5);
    // The order ignores case: comparing plain bytes would put ".Temp_x_1.vmn" before ".hidden",
    // since 'T' (84) is less than 'h' (104).
    const char* expected[] = {".hidden", ".Temp_x_1.vmn", "A.vmn", "b.vmn", "c"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(dir.Item(i).Name(), expected[i - 1]) << i;
    EXPECT_TRUE(dir.Item(0).IsNil());
    EXPECT_TRUE(dir.Item(6).IsNil());
}

TEST(FolderItem, WalkFromLastToFirstDeletingMatches) {
    // The start-up clean-up: only names beginning with ".Temp_" in any case go.
    fwtest::TempFolder tmp;
    for (const char* name : {".Temp_Doc_1.vmn", ".TEMP_Doc_2.vmn", "keep.vmn", ".Tempo"}) tmp.Write(name, "x");
    fw::FolderItem dir = tmp.Item();
    // Deleting an item shifts the later ones down by one. Going from Count() to 1 means that only
    // positions already visited move; an upward walk would skip the item after each deletion.
    for (int i = dir.Count(); i >= 1; --i) {
        fw::FolderItem item = dir.Item(i);
        // substr(0, 6) is harmless on shorter names, as it returns what there is. ".Tempo" is
        // exactly six characters long and differs from the prefix only in the last one, so it has
        // to survive.
        std::string prefix = item.Name().substr(0, 6);
        if (prefix == ".Temp_" || prefix == ".TEMP_") {
            EXPECT_TRUE(item.Delete());
        }
    }
    ASSERT_EQ(dir.Count(), 2);
    EXPECT_EQ(dir.Item(1).Name(), ".Tempo");
    EXPECT_EQ(dir.Item(2).Name(), "keep.vmn");
}

TEST(FolderItem, ListingFollowsChangesMadeThroughTheLayer) {
    fwtest::TempFolder tmp;
    fw::FolderItem dir = tmp.Item();
    EXPECT_EQ(dir.Count(), 0);
    // The same dir handle is asked before and after each change, so a listing remembered from the
    // first Count() would fail here.
    dir.Child("sub").CreateAsFolder();
    EXPECT_EQ(dir.Count(), 1);
    EXPECT_TRUE(dir.Item(1).Delete());
    EXPECT_EQ(dir.Count(), 0);
    // A folder that is not empty is not deleted.
    fw::FolderItem sub = dir.Child("sub2");
    sub.CreateAsFolder();
    tmp.Write("sub2/inside", "1");
    EXPECT_FALSE(sub.Delete());
    EXPECT_TRUE(sub.Exists());
}

TEST(FolderItem, MoveFileReplacesTheDestination) {
    fwtest::TempFolder tmp;
    fw::FolderItem fresh = tmp.Write("doc.vmn.new", "new");
    fw::FolderItem old = tmp.Write("doc.vmn", "old");
    // The destination already exists with other contents, so this passes only if the move
    // overwrites it. The source name must be gone afterwards, which tells a move from a copy.
    EXPECT_TRUE(fresh.MoveFileTo(old));
    EXPECT_FALSE(fresh.Exists());
    EXPECT_EQ(tmp.Read("doc.vmn"), "new");
    EXPECT_FALSE(tmp.Item().Child("gone").MoveFileTo(old));
}

TEST(FolderItem, SaveInfoResolvesRelativeThenAbsolute) {
    fwtest::TempFolder tmp;
    fw::FolderItem app = tmp.Item().Child("app");
    app.CreateAsFolder();
    fw::FolderItem exe = tmp.Write("app/velmoran", "");
    fw::FolderItem docs = tmp.Item().Child("docs");
    docs.CreateAsFolder();
    fw::FolderItem doc = tmp.Write("docs/knot.vmn", "");

    // The saved text is made relative to the executable passed in, and reading it back takes an
    // executable too; the cases below vary that second one.
    std::string info = doc.SaveInfo(exe);
    EXPECT_EQ(fw::FolderItem::FromSaveInfo(info, exe), doc);

    // The whole tree moves: the relative form finds the file again.
    fwtest::TempFolder other;
    std::filesystem::rename(tmp.Path() / "app", other.Path() / "app");
    std::filesystem::rename(tmp.Path() / "docs", other.Path() / "docs");
    // After the renames nothing is left at the old absolute location, so only the path from the
    // executable to the document can lead to the result.
    fw::FolderItem movedExe = other.Item().Child("app").Child("velmoran");
    EXPECT_EQ(fw::FolderItem::FromSaveInfo(info, movedExe), other.Item().Child("docs").Child("knot.vmn"));

    // Only the application moves: the absolute form still finds the file.
    fwtest::TempFolder third;
    fw::FolderItem keptDoc = third.Write("kept.vmn", "");
    std::string info2 = keptDoc.SaveInfo(movedExe);
    std::filesystem::rename(other.Path() / "app", third.Path() / "app");
    fw::FolderItem exe3 = third.Item().Child("app").Child("velmoran");
    EXPECT_EQ(fw::FolderItem::FromSaveInfo(info2, exe3), keptDoc);

    EXPECT_TRUE(fw::FolderItem::FromSaveInfo("", exe).IsNil());
    EXPECT_TRUE(fw::FolderItem::FromSaveInfo("no separator", exe).IsNil());
    // The explicit length 5 keeps the embedded zero bytes; built from the bare literal, the string
    // would stop at the first one and hold just "a".
    EXPECT_TRUE(fw::FolderItem::FromSaveInfo(std::string("a\0b\0c", 5), exe).IsNil());
}

TEST(FolderItem, ApplicationFolderCanBeRedirected) {
    fw::FolderItem real = fw::ApplicationFolder();
    EXPECT_TRUE(real.IsFolder());
    EXPECT_EQ(fw::ExecutableFile().Parent(), real);
    fwtest::TempFolder tmp;
    fw::SetApplicationFolder(tmp.Item());
    EXPECT_EQ(fw::ApplicationFolder(), tmp.Item());
    EXPECT_EQ(fw::ResourcesFolder(), tmp.Item().Child("Resources"));
    // A nil item cancels the redirection. This has to run before the test ends, or later tests
    // would see a temporary folder that is gone. The checks above are EXPECT, not ASSERT, so a
    // failure there does not skip it.
    fw::SetApplicationFolder(fw::FolderItem());
    EXPECT_EQ(fw::ApplicationFolder(), real);
}

TEST(FileType, MatchesExtensionsIgnoringCase) {
    // The extension is in mixed case on purpose: case must be ignored on the type's side as well
    // as in the file name. Nothing here creates the files, so the match rests on names alone. Only
    // the final extension counts, and "vmn" without a dot is a name, not an extension.
    fw::FileType doc{"text", {".vmN"}, "", "VLMN"};
    fw::FolderItem base(std::filesystem::path("/tmp"));
    EXPECT_TRUE(doc.Matches(base.Child("a.vmn")));
    EXPECT_TRUE(doc.Matches(base.Child("a.VMN")));
    EXPECT_FALSE(doc.Matches(base.Child("a.vmn.txt")));
    EXPECT_FALSE(doc.Matches(base.Child("vmn")));
}

}  // namespace

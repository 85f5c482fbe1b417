/*
 * Derives the paths beside the application from its folder and runs the start-up and closing steps
 * that use them. OpenApplication makes the folders, settles unfinished writes, deletes old
 * snapshots and then loads the recent items; CloseApplication writes those items back to the same
 * file. The manual functions stand apart: they choose a file by language and build the message for
 * when it is missing.
 */
#include "app/AppFolders.h"

#include "app/RecentItems.h"
#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace app {

fw::FolderItem TemporaryFolder(const fw::FolderItem& appFolder) { return appFolder.Child(kTemporaryFolderName); }
fw::FolderItem PreferencesFolder(const fw::FolderItem& appFolder) { return appFolder.Child(kPreferencesFolderName); }
fw::FolderItem PreferencesFile(const fw::FolderItem& appFolder) {
    return PreferencesFolder(appFolder).Child(kPreferencesFileName);
}
fw::FolderItem RecentItemsFile(const fw::FolderItem& appFolder) {
    return PreferencesFolder(appFolder).Child(kRecentItemsFileName);
}
fw::FolderItem ManualFolder(const fw::FolderItem& appFolder) {
    return PreferencesFolder(appFolder).Child("Manual").Child("Html");
}
fw::FolderItem SolidsFolder(const fw::FolderItem& appFolder) { return PreferencesFolder(appFolder).Child("3D"); }

bool EnsureApplicationFolders(const fw::FolderItem& appFolder) {
    const fw::FolderItem preferences = PreferencesFolder(appFolder);
    bool ok = TemporaryFolder(appFolder).CreateAsFolder();
    // The call stands left of "&& ok" so that it runs even after an earlier failure; the other way
    // round, one failed folder would skip all those after it.
    ok = preferences.CreateAsFolder() && ok;
    // Parents come before children: the preferences folder, then "Manual", then "Html" inside it.
    ok = preferences.Child("Manual").CreateAsFolder() && ok;
    ok = ManualFolder(appFolder).CreateAsFolder() && ok;
    ok = SolidsFolder(appFolder).CreateAsFolder() && ok;
    return ok;
}

// ".TEMP_12" is a snapshot name, while ".Temp" is one character too short.
bool IsSnapshotName(std::string_view name) {
    // The prefix is ASCII, and no other letter folds onto its letters.
    return name.size() >= kSnapshotPrefix.size() && fw::SameText(name.substr(0, kSnapshotPrefix.size()), kSnapshotPrefix);
}

int Nettoyage(const fw::FolderItem& temporaryFolder) {
    int deleted = 0;
    // From the last index down, so that a deletion never moves an item not yet seen.
    for (int i = temporaryFolder.Count(); i >= 1; --i) {
        const fw::FolderItem item = temporaryFolder.Item(i);
        // Deletion is tried only on snapshot names, and only a successful one is counted.
        if (IsSnapshotName(item.Name()) && item.Delete()) ++deleted;
        fw::DoEvents();
    }
    return deleted;
}

void OpenApplication(const fw::FolderItem& appFolder, RecentItems::List& recent) {
    // The result is dropped, so start-up goes on even when a folder could not be made.
    EnsureApplicationFolders(appFolder);
    // Follows the folder creation because the notes of unfinished writes are kept in the temporary
    // folder.
    ReprendreEcritures(appFolder);
    Nettoyage(TemporaryFolder(appFolder));
    recent.Load(RecentItemsFile(appFolder));
}

bool CloseApplication(const fw::FolderItem& appFolder, const RecentItems::List& recent) {
    return recent.Save(RecentItemsFile(appFolder));
}

int ReprendreEcritures(const fw::FolderItem& appFolder) {
    const fw::FolderItem folder = TemporaryFolder(appFolder);
    fw::SetUnfinishedWritesFolder(folder);
    return fw::CleanUnfinishedWrites(folder);
}

// ---- The manual -----------------------------------------------------------

std::string ManualFileName(std::string_view language) {
    if (fw::SameText(language, "french") || fw::SameText(language, "brezhoneg")) return "F_Velmoran_Manual.html";
    return "A_Velmoran_Manual.html";
}

fw::FolderItem FindManual(const fw::FolderItem& appFolder, std::string_view language) {
    fw::FolderItem file = ManualFolder(appFolder).Child(ManualFileName(language));
    // A folder that bears the manual's name does not count as the manual.
    if (file.Exists() && !file.IsFolder()) return file;
    return {};
}

std::string HelpMessage(std::string_view language, std::string_view lineEnd) {
    // Only "french" gets the French message; "brezhoneg", which shares the French manual in
    // ManualFileName, gets the English one here.
    const bool french = fw::SameText(language, "french");
    std::string m = "Help";
    m += lineEnd;
    m += lineEnd;
    m += french ? "L'aide n'est pas disponible pour  " : "Help isn't available for ";
    m += "Velmoran";
    m += ".";
    m += lineEnd;
    if (french)
        m += "Téléchargez le tutorial et copiez le dossier \"F_Tutorial\" dans le dossier \"Velmoran X\" :";
    else
        m += "Download the tutorial and copy the folder \"A_Tutorial\" into the \"Velmoran X\" folder :";
    m += lineEnd;
    m += french ? kTutorialAddressFrench : kTutorialAddressEnglish;
    return m;
}

}  // namespace app

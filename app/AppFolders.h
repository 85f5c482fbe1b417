// The folders that Velmoran keeps beside the application, the clean-up of the
// undo snapshots at start-up, the manual, and the application's Open and
// Close steps that need no window.
//
//   <application folder>/.DossierTemp                      undo snapshots ".Temp_..."
//   <application folder>/Velmoran Preferences/             "Preferences.vmn", "Velmoran Recent Items"
//   <application folder>/Velmoran Preferences/Manual/Html  the manual's HTML files
//   <application folder>/Velmoran Preferences/3D           the sample solids
//
// The application folder is fw::ApplicationFolder(); every item below is
// looked up by name from it each time it is needed.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"

namespace RecentItems {
class List;
}

namespace app {

inline constexpr std::string_view kTemporaryFolderName = ".DossierTemp";
inline constexpr std::string_view kPreferencesFolderName = "Velmoran Preferences";
inline constexpr std::string_view kPreferencesFileName = "Preferences.vmn";
inline constexpr std::string_view kRecentItemsFileName = "Velmoran Recent Items";
inline constexpr std::string_view kSnapshotPrefix = ".Temp_";

fw::FolderItem TemporaryFolder(const fw::FolderItem& appFolder);
fw::FolderItem PreferencesFolder(const fw::FolderItem& appFolder);
fw::FolderItem PreferencesFile(const fw::FolderItem& appFolder);
fw::FolderItem RecentItemsFile(const fw::FolderItem& appFolder);
fw::FolderItem ManualFolder(const fw::FolderItem& appFolder);  // .../Manual/Html
fw::FolderItem SolidsFolder(const fw::FolderItem& appFolder);  // .../3D

// Creates ".DossierTemp" and "Velmoran Preferences" with "Manual/Html" and "3D"
// where they are missing. False when one of them could not be made.
bool EnsureApplicationFolders(const fw::FolderItem& appFolder);

// Whether a name is an undo snapshot's: its first six characters are ".Temp_",
// letter case ignored.
bool IsSnapshotName(std::string_view name);

// The start-up clean-up of the temporary folder: walks its items by index from
// the last to the first and deletes those whose names are snapshot names,
// giving the background-task hook one turn after each item. A missing folder,
// or an item that cannot be deleted, is passed over. Returns the number deleted.
int Nettoyage(const fw::FolderItem& temporaryFolder);

// The application's Open event, as far as it needs no window: the missing
// folders are made, the temporary folder is cleaned and the recent items are
// read.
void OpenApplication(const fw::FolderItem& appFolder, RecentItems::List& recent);
// The application's Close event: the recent items are written. False when
// they could not be.
bool CloseApplication(const fw::FolderItem& appFolder, const RecentItems::List& recent);

// The writes that an ended process left unfinished: their notes are kept in
// the temporary folder from now on, and the temporary files of earlier
// notes are deleted (fw::CleanUnfinishedWrites). Returns the number deleted.
int ReprendreEcritures(const fw::FolderItem& appFolder);

// ---- The manual -----------------------------------------------------------

// "F_Velmoran_Manual.html" for "french" and "brezhoneg", "A_Velmoran_Manual.html"
// for every other language (letter case ignored).
std::string ManualFileName(std::string_view language);

// The manual of the language when its file is installed; nil otherwise.
fw::FolderItem FindManual(const fw::FolderItem& appFolder, std::string_view language);

// The message shown when the manual is missing: French for "french", English
// for every other language. Lines are ended by `lineEnd`.
std::string HelpMessage(std::string_view language, std::string_view lineEnd = "\n");

// Where the tutorials can be downloaded.
inline constexpr std::string_view kTutorialAddressFrench = "https://velmoran.example.org/Download/F_Tutorial.zip";
inline constexpr std::string_view kTutorialAddressEnglish = "https://velmoran.example.org/Download/A_Tutorial.zip";

}  // namespace app

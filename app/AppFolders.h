// The folders that Velmoran keeps beside the application, the clean-up of the
// undo snapshots at start-up, and the manual.
//
//   <application folder>/.DossierTemp                      undo snapshots ".Temp_..."
//   <application folder>/Velmoran Preferences/             "Preferences.vmn", "Velmoran Recent Items"
//   <application folder>/Velmoran Preferences/Manual/Html  the manual's HTML files
//   <application folder>/Velmoran Preferences/3D           the sample solids
//
// The application folder is the folder of the executable; every path below is
// looked up by name from it each time it is needed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

namespace fs = std::filesystem;

inline constexpr std::string_view kTemporaryFolderName = ".DossierTemp";
inline constexpr std::string_view kPreferencesFolderName = "Velmoran Preferences";
inline constexpr std::string_view kPreferencesFileName = "Preferences.vmn";
inline constexpr std::string_view kRecentItemsFileName = "Velmoran Recent Items";
inline constexpr std::string_view kSnapshotPrefix = ".Temp_";

fs::path TemporaryFolder(const fs::path& appFolder);
fs::path PreferencesFolder(const fs::path& appFolder);
fs::path PreferencesFile(const fs::path& appFolder);
fs::path RecentItemsFile(const fs::path& appFolder);
fs::path ManualFolder(const fs::path& appFolder);   // .../Manual/Html
fs::path SolidsFolder(const fs::path& appFolder);   // .../3D

// Creates ".DossierTemp" and "Velmoran Preferences" with "Manual/Html" and "3D"
// where they are missing. False when one of them could not be made.
bool EnsureApplicationFolders(const fs::path& appFolder);

// Whether a name is an undo snapshot's: its first six characters are ".Temp_",
// letter case ignored.
bool IsSnapshotName(std::string_view name);

// The start-up clean-up of the temporary folder: walks its items from the last
// to the first (in name order) and deletes those whose names are snapshot
// names; `backgroundTask` gets one turn after each item. A missing folder, or an
// item that cannot be deleted, is passed over. Returns the number deleted.
int Nettoyage(const fs::path& temporaryFolder, const std::function<void()>& backgroundTask = {});

// ---- The manual -----------------------------------------------------------

// "F_Velmoran_Manual.html" for "french" and "brezhoneg", "A_Velmoran_Manual.html"
// for every other language (letter case ignored).
std::string ManualFileName(std::string_view language);

// The manual of the language when its file is installed; nothing otherwise.
std::optional<fs::path> FindManual(const fs::path& appFolder, std::string_view language);

// The message shown when the manual is missing: French for "french", English
// for every other language. Lines are ended by `lineEnd`.
std::string HelpMessage(std::string_view language, std::string_view lineEnd = "\n");

// Where the tutorials can be downloaded.
inline constexpr std::string_view kTutorialAddressFrench = "https://velmoran.example.org/Download/F_Tutorial.zip";
inline constexpr std::string_view kTutorialAddressEnglish = "https://velmoran.example.org/Download/A_Tutorial.zip";

}  // namespace app

#include "app/AppFolders.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "framework/core/Text.h"

namespace app {

namespace {

fs::path Child(const fs::path& folder, std::string_view name) {
    return folder / fs::path(std::u8string(name.begin(), name.end()));
}

}  // namespace

fs::path TemporaryFolder(const fs::path& appFolder) { return Child(appFolder, kTemporaryFolderName); }
fs::path PreferencesFolder(const fs::path& appFolder) { return Child(appFolder, kPreferencesFolderName); }
fs::path PreferencesFile(const fs::path& appFolder) { return Child(PreferencesFolder(appFolder), kPreferencesFileName); }
fs::path RecentItemsFile(const fs::path& appFolder) { return Child(PreferencesFolder(appFolder), kRecentItemsFileName); }
fs::path ManualFolder(const fs::path& appFolder) { return PreferencesFolder(appFolder) / "Manual" / "Html"; }
fs::path SolidsFolder(const fs::path& appFolder) { return PreferencesFolder(appFolder) / "3D"; }

bool EnsureApplicationFolders(const fs::path& appFolder) {
    bool ok = true;
    for (const fs::path& folder : {TemporaryFolder(appFolder), ManualFolder(appFolder), SolidsFolder(appFolder)}) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) ok = false;
    }
    return ok;
}

bool IsSnapshotName(std::string_view name) {
    // The prefix is ASCII, and no other letter folds onto its letters.
    return name.size() >= kSnapshotPrefix.size() && fw::SameText(name.substr(0, kSnapshotPrefix.size()), kSnapshotPrefix);
}

int Nettoyage(const fs::path& temporaryFolder, const std::function<void()>& backgroundTask) {
    std::error_code ec;
    std::vector<fs::path> items;
    for (fs::directory_iterator it(temporaryFolder, ec), end; !ec && it != end; it.increment(ec))
        items.push_back(it->path());
    std::sort(items.begin(), items.end());
    int deleted = 0;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const std::u8string name = it->filename().u8string();
        if (IsSnapshotName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()))) {
            std::error_code removeError;
            if (fs::remove(*it, removeError)) ++deleted;
        }
        if (backgroundTask) backgroundTask();
    }
    return deleted;
}

// ---- The manual -----------------------------------------------------------

std::string ManualFileName(std::string_view language) {
    if (fw::SameText(language, "french") || fw::SameText(language, "brezhoneg")) return "F_Velmoran_Manual.html";
    return "A_Velmoran_Manual.html";
}

std::optional<fs::path> FindManual(const fs::path& appFolder, std::string_view language) {
    const fs::path file = ManualFolder(appFolder) / ManualFileName(language);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

std::string HelpMessage(std::string_view language, std::string_view lineEnd) {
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

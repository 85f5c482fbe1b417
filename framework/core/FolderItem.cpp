/*
 * Wraps a path in a value object whose queries turn file system errors into false, 0 or nil. The
 * public constructor normalises the path once; Child, Parent and Item then derive new items
 * straight from mPath. Folder listings are cached per item and checked against a process-wide
 * generation counter, which Delete, CreateAsFolder and MoveFileTo advance through
 * FolderContentsChanged. The application folder is the override set by SetApplicationFolder or,
 * without one, the executable's parent.
 */
#include "framework/core/FolderItem.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>

#include "framework/core/Text.h"

namespace fs = std::filesystem;

namespace fw {

namespace {

// One counter serves all folders, so a change in one makes the cached listings of the others stale
// too, at the cost of an extra read.
std::atomic<uint64_t> gGeneration{1};

// Works on the text of the path only: symbolic links are not resolved. "/a/./b/../c/" becomes
// "/a/c", while "/" has no relative part and stays. If no absolute form can be found, the path is
// normalised as given.
fs::path Normalised(const fs::path& p) {
    if (p.empty()) return {};
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    abs = abs.lexically_normal();
    // "/a/b/" -> "/a/b"
    if (abs.has_relative_path() && abs.filename().empty()) abs = abs.parent_path();
    return abs;
}

std::mutex gAppMutex;
fs::path gAppFolderOverride;
std::vector<FileType> gFileTypes;

}  // namespace

// A snapshot of a folder's names with the generation and folder time it was read under. Copies of
// an item share it, so it is not altered once stored.
struct FolderItem::Listing {
    uint64_t generation = 0;
    fs::file_time_type stamp{};
    std::vector<std::string> names;
};

void FolderContentsChanged() { gGeneration.fetch_add(1, std::memory_order_relaxed); }

FolderItem::FolderItem(const fs::path& path) : mPath(Normalised(path)) {}

FolderItem FolderItem::FromPath(std::string_view utf8Path) {
    if (utf8Path.empty()) return {};
    return FolderItem(fs::path(std::string(utf8Path)));
}

std::string FolderItem::Name() const {
    if (IsNil()) return {};
    return mPath.filename().string();
}

std::string FolderItem::Path() const { return mPath.string(); }

FolderItem FolderItem::Child(std::string_view name) const {
    if (IsNil() || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return {};
    FolderItem child;
    // No normalising is needed: mPath already went through it, and the name is a single component.
    child.mPath = mPath / fs::path(std::string(name));
    return child;
}

FolderItem FolderItem::Parent() const {
    if (IsNil()) return {};
    fs::path parent = mPath.parent_path();
    // The parent path of "/" is "/" itself, so the comparison is what ends a walk upwards.
    if (parent.empty() || parent == mPath) return {};
    FolderItem item;
    item.mPath = parent;
    return item;
}

bool FolderItem::Exists() const {
    if (IsNil()) return false;
    std::error_code ec;
    return fs::exists(mPath, ec);
}

bool FolderItem::IsFolder() const {
    if (IsNil()) return false;
    std::error_code ec;
    return fs::is_directory(mPath, ec);
}

int64_t FolderItem::Length() const {
    if (IsNil()) return 0;
    std::error_code ec;
    if (!fs::is_regular_file(mPath, ec)) return 0;
    auto size = fs::file_size(mPath, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

bool FolderItem::Delete() const {
    if (IsNil()) return false;
    std::error_code ec;
    // Removing something that does not exist is no error but returns false, so the answer is false
    // then too.
    bool removed = fs::remove(mPath, ec);
    if (removed) FolderContentsChanged();
    return removed && !ec;
}

bool FolderItem::CreateAsFolder() const {
    if (IsNil()) return false;
    std::error_code ec;
    // create_directory also returns false for a folder that already exists, so the result comes
    // from the is_directory test instead.
    if (fs::create_directory(mPath, ec)) FolderContentsChanged();
    return fs::is_directory(mPath, ec);
}

bool FolderItem::MoveFileTo(const FolderItem& destination) const {
    if (IsNil() || destination.IsNil()) return false;
    std::error_code ec;
    fs::rename(mPath, destination.mPath, ec);
    // Advanced even when the rename fails, which costs no more than reading listings again.
    FolderContentsChanged();
    return !ec;
}

// The result belongs to mListing and stays valid only until this item's listing is replaced. The
// folder's time reveals changes made by other programs; the generation also catches this layer's
// own changes that fall within one tick of that time.
const FolderItem::Listing* FolderItem::CurrentListing() const {
    if (IsNil()) return nullptr;
    std::error_code ec;
    if (!fs::is_directory(mPath, ec)) {
        mListing.reset();
        return nullptr;
    }
    // Both marks are taken before the folder is walked, so a change made during the walk leaves
    // the listing with an old mark and it is read again next time.
    uint64_t generation = gGeneration.load(std::memory_order_relaxed);
    fs::file_time_type stamp = fs::last_write_time(mPath, ec);
    if (mListing && mListing->generation == generation && mListing->stamp == stamp) return mListing.get();

    auto listing = std::make_shared<Listing>();
    listing->generation = generation;
    listing->stamp = stamp;
    // A read error ends the loop, and the names gathered so far stand as the listing.
    for (fs::directory_iterator it(mPath, ec), end; !ec && it != end; it.increment(ec))
        listing->names.push_back(it->path().filename().string());
    std::sort(listing->names.begin(), listing->names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        // The byte comparison settles ties, so the order does not depend on how the disk lists
        // entries: "A.txt" comes before "a.txt".
        return c != 0 ? c < 0 : a < b;
    });
    mListing = std::move(listing);
    return mListing.get();
}

int FolderItem::Count() const {
    const Listing* listing = CurrentListing();
    return listing ? static_cast<int>(listing->names.size()) : 0;
}

FolderItem FolderItem::Item(int index) const {
    const Listing* listing = CurrentListing();
    if (!listing || index < 1 || index > static_cast<int>(listing->names.size())) return {};
    FolderItem item;
    item.mPath = mPath / listing->names[static_cast<size_t>(index - 1)];
    return item;
}

// Saved references: "<relative path>\0<absolute path>", generic separators.
std::string FolderItem::SaveInfo(const FolderItem& base) const {
    if (IsNil()) return {};
    std::string relative;
    if (!base.IsNil()) {
        // A base that is not an existing folder counts as a file. For /p/img/a.png and the base
        // /p/doc.vmn, the relative part is "img/a.png".
        fs::path baseFolder = base.IsFolder() ? base.mPath : base.mPath.parent_path();
        relative = mPath.lexically_relative(baseFolder).generic_string();
    }
    std::string info = relative;
    info.push_back('\0');
    info += mPath.generic_string();
    return info;
}

FolderItem FolderItem::FromSaveInfo(std::string_view info, const FolderItem& base) {
    size_t zero = info.find('\0');
    if (zero == std::string_view::npos) return {};
    std::string_view relative = info.substr(0, zero);
    std::string_view absolute = info.substr(zero + 1);
    // A path cannot hold a NUL, so a second one means damaged data.
    if (absolute.find('\0') != std::string_view::npos) return {};

    FolderItem fromRelative;
    if (!relative.empty() && !base.IsNil()) {
        fs::path baseFolder = base.IsFolder() ? base.mPath : base.mPath.parent_path();
        // The constructor collapses "..": "../img/a.png" saved against /p/x/doc.vmn gives
        // /p/img/a.png.
        fromRelative = FolderItem(baseFolder / fs::path(std::string(relative)));
        if (fromRelative.Exists()) return fromRelative;
    }
    FolderItem fromAbsolute;
    // Without the leading slash, the constructor would resolve the text against the current
    // folder.
    if (!absolute.empty() && absolute.front() == '/') fromAbsolute = FolderItem(fs::path(std::string(absolute)));
    if (fromAbsolute.Exists()) return fromAbsolute;
    // Neither exists: hand back the best guess; callers test Exists().
    return fromRelative.IsNil() ? fromAbsolute : fromRelative;
}

FolderItem ExecutableFile() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A nil item here passes through Parent and Child, so ApplicationFolder without an override
    // and ResourcesFolder are nil as well.
    if (ec) return {};
    return FolderItem(exe);
}

FolderItem ApplicationFolder() {
    {
        // The lock covers only the override and is released before the executable is looked up.
        std::lock_guard<std::mutex> lock(gAppMutex);
        if (!gAppFolderOverride.empty()) return FolderItem(gAppFolderOverride);
    }
    return ExecutableFile().Parent();
}

void SetApplicationFolder(const FolderItem& folder) {
    std::lock_guard<std::mutex> lock(gAppMutex);
    gAppFolderOverride = folder.NativePath();
}

FolderItem ResourcesFolder() { return ApplicationFolder().Child("Resources"); }

bool FileType::Matches(const FolderItem& file) const {
    std::string name = file.Name();
    for (const std::string& ext : Extensions) {
        // An empty extension would match every name, and one longer than the name would make the
        // subtraction below wrap around.
        if (ext.empty() || ext.size() > name.size()) continue;
        // For "Motif.VM1" and ".vm1", 9 - 4 = 5 leaves ".VM1", which matches without regard to
        // case.
        if (SameText(std::string_view(name).substr(name.size() - ext.size()), ext)) return true;
    }
    return false;
}

void RegisterFileType(const FileType& type) {
    std::lock_guard<std::mutex> lock(gAppMutex);
    gFileTypes.push_back(type);
}

// Returns the live list, so later registrations show through the same reference.
const std::vector<FileType>& RegisteredFileTypes() { return gFileTypes; }

}  // namespace fw

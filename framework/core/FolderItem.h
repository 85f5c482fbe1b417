// Folder items: files and folders on disk, addressed by path.
//
// A FolderItem names a place in the file system; the file or folder may or
// may not exist there. A default-constructed item is "nil" (no place at all):
// every query on it answers false, 0 or the empty text, and nothing on it
// crashes. Names and paths are UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class FolderItem {
public:
    FolderItem() = default;  // nil
    explicit FolderItem(const std::filesystem::path& path);
    // From a UTF-8 path; relative paths are taken from the current folder.
    static FolderItem FromPath(std::string_view utf8Path);

    bool IsNil() const { return mPath.empty(); }
    explicit operator bool() const { return !IsNil(); }

    // Name with its extension ("Preferences.vmn"). DisplayName is the name
    // the user sees; extensions are never hidden, so it is the same text.
    std::string Name() const;
    std::string DisplayName() const { return Name(); }
    // Absolute path, UTF-8.
    std::string Path() const;
    const std::filesystem::path& NativePath() const { return mPath; }

    // The item called `name` inside this folder. A name that would leave the
    // folder (empty, ".", "..", or holding "/" or a NUL) gives nil.
    FolderItem Child(std::string_view name) const;
    // The enclosing folder; nil for the root and for nil.
    FolderItem Parent() const;

    bool Exists() const;
    bool IsFolder() const;
    // Size in bytes of a file; 0 for folders, missing files and nil.
    int64_t Length() const;

    // Deletes the file, or the folder when it is empty. True on success.
    bool Delete() const;
    // Creates this folder (not its parents). True when a folder stands here
    // afterwards, whether it was made now or already existed.
    bool CreateAsFolder() const;
    // Moves this file onto `destination`, replacing what is there (atomic on
    // one file system). True on success.
    bool MoveFileTo(const FolderItem& destination) const;

    // The entries of this folder, sorted by name ignoring letter case (names
    // that differ only in case in byte order), hidden entries included.
    // Count is 0 for anything that is not a folder. Item(i) takes i from 1 to
    // Count(); any other index gives nil. The listing is read once and reused
    // while the folder is unchanged, so a walk over every item is linear.
    int Count() const;
    FolderItem Item(int index) const;

    // A saved reference to this item, relative to `base` (a file: its folder
    // is the base), for storing in files. FromSaveInfo turns it back into an
    // item: the relative form first, the absolute one when the relative form
    // finds nothing. Damaged or empty data gives nil.
    std::string SaveInfo(const FolderItem& base) const;
    static FolderItem FromSaveInfo(std::string_view info, const FolderItem& base);

    friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.mPath == b.mPath; }

private:
    struct Listing;
    const Listing* CurrentListing() const;

    std::filesystem::path mPath;
    mutable std::shared_ptr<const Listing> mListing;
};

// Called after any change to the file system made through this layer, so
// that folder listings read before it are read again.
void FolderContentsChanged();

// The folder of the running executable (from /proc/self/exe), or the folder
// set by SetApplicationFolder (tests point it at a temporary folder; an empty
// item goes back to the executable's folder).
FolderItem ApplicationFolder();
void SetApplicationFolder(const FolderItem& folder);
// The running executable itself.
FolderItem ExecutableFile();
// The application's "Resources" folder (interface pictures), beside it.
FolderItem ResourcesFolder();

// A file type known to the program: a name, its extensions (with the dot,
// ".vmN") and the Mac type and creator codes, kept as data only.
struct FileType {
    std::string Name;
    std::vector<std::string> Extensions;
    std::string MacType;
    std::string MacCreator;
    // True when `file`'s name ends with one of the extensions, ignoring case.
    bool Matches(const FolderItem& file) const;
};
// The process-wide list of registered file types, in registration order.
void RegisterFileType(const FileType& type);
const std::vector<FileType>& RegisteredFileTypes();

}  // namespace fw

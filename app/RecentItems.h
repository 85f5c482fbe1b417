// RecentItems: the documents that the user has opened, newest first (index 0),
// kept from one run to the next in the file "Velmoran Recent Items" of the
// preferences folder. The File menu's Open Recent submenu shows this list, one
// entry per file, captioned with the file's name.
//
// A file stands in the list once: opening it again, from Open Recent or any
// other way, moves its entry to the top. An entry whose file has gone leaves the
// list at the next menu update (Prune).
//
// The file is a plain sequence of records, newest first, with no header:
//   [u8 L] [L bytes: the file's name, UTF-8, at most 255 bytes]
//   [Int32 N, big-endian] [N bytes: the file reference]
// The reference is the document's absolute path in UTF-8; a relative path reads
// back relative to the application's folder. The name is written for the reader's
// benefit only: on reading, an entry takes its caption from the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace RecentItems {

// The whole list, index 0 the newest.
class List {
public:
    const std::vector<std::filesystem::path>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

    // Puts `file` at the top; an earlier entry of the same file leaves its place.
    void Add(const std::filesystem::path& file);
    // Takes the entry of `file` out of the list; nothing when it is not there.
    void Remove(const std::filesystem::path& file);
    // Drops every entry whose file no longer exists (the menu update's check).
    // Returns the number of entries dropped.
    int Prune(const std::function<bool(const std::filesystem::path&)>& exists = {});
    void Clear() { items_.clear(); }

    // The bytes of the recent-items file for this list.
    std::vector<uint8_t> Serialise() const;
    // Replaces the list by what `bytes` hold: every complete record, in file
    // order, a file once. Reading stops at the first record that is cut short or
    // announces more bytes than remain; nothing past the end is ever read.
    // Relative references resolve against `base`.
    void Deserialise(std::span<const uint8_t> bytes, const std::filesystem::path& base = {});

    // Writes the file (replacing it as a whole); false when it cannot be
    // written. Nothing is written when its folder is missing.
    bool Save(const std::filesystem::path& file) const;
    // Reads the file; a missing or unreadable file gives an empty list.
    // Relative references resolve against `base`.
    void Load(const std::filesystem::path& file, const std::filesystem::path& base = {});

private:
    std::vector<std::filesystem::path> items_;
};

// The caption of an entry: the file's name with its extension.
std::string Caption(const std::filesystem::path& file);

// Two paths name the same file (compared as absolute, normalised paths, or
// as the same file on disk when both exist).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The largest recent-items file that is read; the rest of a longer file is ignored.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

}  // namespace RecentItems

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
//   [u8 L] [L bytes: the file's name, UTF-8, cut to 255 bytes at a character]
//   [Int32 N, little-endian as the binary stream writes it] [N bytes: reference]
// The reference is the framework's saved reference to the file
// (fw::FolderItem::SaveInfo), relative to the application's executable file.
// The name is written for a reader's benefit only: on reading, an entry takes
// its caption from the file that its reference finds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/core/FolderItem.h"

namespace RecentItems {

class List {
public:
    const std::vector<fw::FolderItem>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

    // Puts `file` at the top; an earlier entry of the same file leaves its place.
    // A nil item is ignored.
    void Add(const fw::FolderItem& file);
    // Takes the entry of `file` out of the list; nothing when it is not there.
    void Remove(const fw::FolderItem& file);
    // Drops every entry whose file no longer exists (the menu update's check);
    // returns the number dropped.
    int Prune();
    void Clear() { items_.clear(); }

    // The bytes of the recent-items file, references relative to `base`.
    std::vector<uint8_t> Serialise(const fw::FolderItem& base) const;
    // Replaces the list by what `bytes` hold: the entry of every complete
    // record whose reference finds a file, in file order, a file once. Reading
    // stops at the first record that is cut short or announces more bytes than
    // remain: nothing past the end is ever read.
    void Deserialise(std::span<const uint8_t> bytes, const fw::FolderItem& base);

    // Writes the file, replacing it whole, references relative to the
    // executable; false, and nothing written, when it cannot be (its folder is
    // missing, say).
    bool Save(const fw::FolderItem& file) const;
    // Reads the file; a missing or unreadable file gives an empty list. At most
    // kMaxFileBytes are read.
    void Load(const fw::FolderItem& file);

private:
    std::vector<fw::FolderItem> items_;
};

// The list of the running application.
inline List Items;

// The caption of an entry: the file's name with its extension.
std::string Caption(const fw::FolderItem& file);

// Two items name the same file: the same path, or the same file on disk.
bool SameFile(const fw::FolderItem& a, const fw::FolderItem& b);

// The largest part of a recent-items file that is read.
constexpr int64_t kMaxFileBytes = 16 << 20;

}  // namespace RecentItems

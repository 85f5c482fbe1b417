/*
 * Keeps a list of files, newest first, and converts it to and from a compact run of binary
 * records. Save passes the result of Serialise to a whole-file replacement, and Load feeds the
 * bytes it reads to Deserialise. Both use the executable file as the base of the references, and
 * the two must stay in step or saved references would be resolved from the wrong place. Add and
 * Remove recognise an entry through SameFile, while Deserialise drops repeats by comparing native
 * paths.
 */
#include "app/RecentItems.h"

#include <algorithm>
#include <limits>
#include <set>
#include <system_error>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace RecentItems {

namespace {

// The name's length is stored in a single byte, which can count no further than this.
constexpr size_t kMaxNameBytes = 255;

// At most `limit` bytes of `text`, cut before a character, never inside one.
std::string_view CutUtf8(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a byte that starts
    // one. With a limit of 255 and a two-byte character at bytes 254 and 255, the result is 254
    // bytes long.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    // Lowest byte first, whatever the machine's own order: 300 is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t GetInt32(const uint8_t* p) {
    // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more would not
    // fit a signed int.
    const uint32_t u = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return static_cast<int32_t>(u);
}

}  // namespace

std::string Caption(const fw::FolderItem& file) { return file.Name(); }

bool SameFile(const fw::FolderItem& a, const fw::FolderItem& b) {
    if (a == b) return true;
    // A missing file can match by path only, because equivalent needs files on disk to compare.
    if (!a.Exists() || !b.Exists()) return false;
    std::error_code ec;
    // With the error code overload, a failed comparison yields false instead of throwing.
    return std::filesystem::equivalent(a.NativePath(), b.NativePath(), ec);
}

void List::Add(const fw::FolderItem& file) {
    if (file.IsNil()) return;
    // Removing first is what makes a reopened file move: adding C to A, B, C gives C, A, B.
    Remove(file);
    items_.insert(items_.begin(), file);
}

void List::Remove(const fw::FolderItem& file) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const fw::FolderItem& f) { return SameFile(f, file); });
    if (it != items_.end()) items_.erase(it);
}

int List::Prune() {
    const auto before = items_.size();
    std::erase_if(items_, [](const fw::FolderItem& f) { return !f.Exists(); });
    return static_cast<int>(before - items_.size());
}

std::vector<uint8_t> List::Serialise(const fw::FolderItem& base) const {
    std::vector<uint8_t> out;
    for (const fw::FolderItem& item : items_) {
        const std::string name = item.Name();
        const std::string_view cut = CutUtf8(name, kMaxNameBytes);
        const std::string reference = item.SaveInfo(base);
        // Tested before the first byte of the record goes out, because a partly written record
        // would misalign all that follow.
        if (reference.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) continue;
        out.push_back(static_cast<uint8_t>(cut.size()));
        out.insert(out.end(), cut.begin(), cut.end());
        PutInt32(out, static_cast<int32_t>(reference.size()));
        out.insert(out.end(), reference.begin(), reference.end());
    }
    return out;
}

void List::Deserialise(std::span<const uint8_t> bytes, const fw::FolderItem& base) {
    items_.clear();
    std::set<std::filesystem::path> seen;
    size_t pos = 0;
    const size_t size = bytes.size();
    // A record with a 5-byte name and a 10-byte reference advances pos by 1 + 5 + 4 + 10 = 20.
    while (pos < size) {
        const size_t nameLength = bytes[pos];
        // pos is below size here, so the unsigned subtraction cannot wrap.
        if (size - pos - 1 < nameLength) break;  // the name is cut short
        pos += 1 + nameLength;
        if (size - pos < 4) break;               // the length is cut short
        const int32_t n = GetInt32(bytes.data() + pos);
        pos += 4;
        // The length is compared with the bytes remaining rather than added to pos, so a huge
        // value cannot overflow the test.
        if (n < 0 || static_cast<size_t>(n) > size - pos) break;  // more than the file holds
        const std::string_view reference(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<size_t>(n));
        pos += static_cast<size_t>(n);
        fw::FolderItem file = fw::FolderItem::FromSaveInfo(reference, base);
        // The first record of a path wins, which in a newest-first file is the most recent one.
        if (!file.IsNil() && seen.insert(file.NativePath()).second) items_.push_back(std::move(file));
        fw::DoEvents();
    }
}

bool List::Save(const fw::FolderItem& file) const {
    const std::vector<uint8_t> bytes = Serialise(fw::ExecutableFile());
    return fw::ReplaceFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ==
           fw::WriteFailure::None;
}

void List::Load(const fw::FolderItem& file) {
    items_.clear();
    auto stream = fw::BinaryStream::Open(file);
    if (!stream) return;
    // If the size cap cuts a record in two, Deserialise stops there and keeps the entries before
    // it.
    const std::string data = stream->Read(std::min(stream->Length(), kMaxFileBytes));
    stream->Close();
    Deserialise(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), fw::ExecutableFile());
}

}  // namespace RecentItems

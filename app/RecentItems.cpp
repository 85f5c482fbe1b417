#include "app/RecentItems.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>

#include "framework/core/Text.h"

namespace fs = std::filesystem;

namespace RecentItems {

namespace {

constexpr size_t kMaxNameBytes = 255;

// Absolute and lexically normal: the form in which entries are kept and compared.
fs::path Normal(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    return abs.lexically_normal();
}

std::string Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// At most `limit` bytes of `text`, cut before a character, never inside one.
std::string_view CutUtf8(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    out.push_back(static_cast<uint8_t>(u >> 24));
    out.push_back(static_cast<uint8_t>(u >> 16));
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u));
}

int32_t GetInt32(const uint8_t* p) {
    const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return static_cast<int32_t>(u);
}

// The file that a reference names; empty when it names none.
fs::path Resolve(std::string_view reference, const fs::path& base) {
    if (reference.empty() || reference.find('\0') != std::string_view::npos || !fw::IsValidUtf8(reference))
        return {};
    fs::path p(std::u8string(reference.begin(), reference.end()));
    if (p.is_relative() && !base.empty()) p = base / p;
    return Normal(p);
}

}  // namespace

std::string Caption(const fs::path& file) { return Utf8(file.filename()); }

bool SameFile(const fs::path& a, const fs::path& b) {
    if (Normal(a) == Normal(b)) return true;
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

void List::Add(const fs::path& file) {
    Remove(file);
    items_.insert(items_.begin(), Normal(file));
}

void List::Remove(const fs::path& file) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const fs::path& p) { return SameFile(p, file); });
    if (it != items_.end()) items_.erase(it);
}

int List::Prune(const std::function<bool(const fs::path&)>& exists) {
    const auto before = items_.size();
    std::erase_if(items_, [&](const fs::path& p) {
        if (exists) return !exists(p);
        std::error_code ec;
        return !fs::exists(p, ec);
    });
    return static_cast<int>(before - items_.size());
}

std::vector<uint8_t> List::Serialise() const {
    std::vector<uint8_t> out;
    for (const fs::path& item : items_) {
        const std::string name = Caption(item);
        const std::string_view cut = CutUtf8(name, kMaxNameBytes);
        const std::string reference = Utf8(item);
        if (reference.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) continue;
        out.push_back(static_cast<uint8_t>(cut.size()));
        out.insert(out.end(), cut.begin(), cut.end());
        PutInt32(out, static_cast<int32_t>(reference.size()));
        out.insert(out.end(), reference.begin(), reference.end());
    }
    return out;
}

void List::Deserialise(std::span<const uint8_t> bytes, const fs::path& base) {
    items_.clear();
    std::set<fs::path> seen;
    size_t pos = 0;
    const size_t size = bytes.size();
    while (pos < size) {
        const size_t nameLength = bytes[pos];
        if (size - pos - 1 < nameLength) break;  // the name is cut short
        pos += 1 + nameLength;
        if (size - pos < 4) break;               // the length is cut short
        const int32_t n = GetInt32(bytes.data() + pos);
        pos += 4;
        if (n < 0 || static_cast<size_t>(n) > size - pos) break;  // more than the file holds
        const std::string_view reference(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<size_t>(n));
        pos += static_cast<size_t>(n);
        fs::path file = Resolve(reference, base);
        if (file.empty() || !seen.insert(file).second) continue;
        items_.push_back(std::move(file));
    }
}

bool List::Save(const fs::path& file) const {
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) return false;
    // Write beside the file and put the new one in its place, so that a failed
    // write never leaves a half-written list.
    fs::path temporary = file;
    temporary += ".new";
    const std::vector<uint8_t> bytes = Serialise();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void List::Load(const fs::path& file, const fs::path& base) {
    items_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::vector<uint8_t> bytes;
    char buffer[64 * 1024];
    while (bytes.size() < kMaxFileBytes && in) {
        const size_t want = std::min(sizeof buffer, static_cast<size_t>(kMaxFileBytes - bytes.size()));
        in.read(buffer, static_cast<std::streamsize>(want));
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    Deserialise(bytes, base);
}

}  // namespace RecentItems

#include "app/FileTypes.h"

#include "framework/core/Text.h"

namespace FileTypeVelmoran {

const std::array<FileType, 3>& All() {
    static constexpr std::array<FileType, 3> kTypes = {{
        {"text", ".vmN", "", "VLMN"},
        {"ExportAi", ".AI", "", "ARTZ"},
        {"exportSVG", ".svg", "", "ARTZ"},
    }};
    return kTypes;
}

const FileType& Text() { return All()[0]; }

bool Matches(const FileType& type, const std::filesystem::path& file) {
    const std::u8string ext = file.extension().u8string();
    const std::string_view e(reinterpret_cast<const char*>(ext.data()), ext.size());
    if (e.empty()) return false;
    for (std::string_view candidate : fw::SplitFields(type.Extensions, ";"))
        if (fw::SameText(e, candidate)) return true;
    return false;
}

}  // namespace FileTypeVelmoran

// The three file types that Velmoran registers at start-up, in this order:
// the document, the Illustrator export and the SVG export. Only the document
// type is used (the Open dialog's and the style import's filter); the Mac type
// and creator are kept as data and change nothing.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace FileTypeVelmoran {

struct FileType {
    std::string_view Name;
    std::string_view Extensions;
    std::string_view MacType;
    std::string_view MacCreator;
};

const std::array<FileType, 3>& All();

// The document type, "text" with the extension ".vmN".
const FileType& Text();

// Whether a file carries one of the type's extensions (letter case ignored,
// so ".vmn" documents match ".vmN").
bool Matches(const FileType& type, const std::filesystem::path& file);

}  // namespace FileTypeVelmoran

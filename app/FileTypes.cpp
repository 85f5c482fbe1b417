/*
 * Holds the table of file types and registers them in table order.
 */
#include "app/FileTypes.h"

namespace FileTypeVelmoran {

const std::array<fw::FileType, 3>& All() {
    static const std::array<fw::FileType, 3> kTypes = {{
        {"text", {".vmN"}, "", "VLMN"},
        {"ExportAi", {".AI"}, "", "ARTZ"},
        {"exportSVG", {".svg"}, "", "ARTZ"},
    }};
    return kTypes;
}

// Relies on the document type staying first in the table.
const fw::FileType& Text() { return All()[0]; }

void Register() {
    for (const fw::FileType& type : All()) fw::RegisterFileType(type);
}

}  // namespace FileTypeVelmoran

// Internal to the Illustrator prolog writers: the document set-up section,
// from "%%BeginSetup" to "%%EndSetup", one text a line (built once).
#pragma once

#include <string>
#include <vector>

namespace ModuleExportIllustrator {

const std::vector<std::string>& LignesSectionReglagesAI8();

}  // namespace ModuleExportIllustrator

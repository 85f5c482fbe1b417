// The layer labels of the SVG export, chosen by the interface language.
#pragma once

#include <string>
#include <string_view>

namespace CalquesExport {

// The label among the French, English, Spanish and Welsh texts by the
// interface language `Globals::LangueCompilation` (letter case ignored); the
// empty text for every other language.
std::string Libelle(std::string_view francais, std::string_view anglais, std::string_view espagnol,
                    std::string_view gallois = {});

}  // namespace CalquesExport

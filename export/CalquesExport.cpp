/*
 * Picks the label text that matches the interface language by comparing it with four known
 * language names in turn, without regard to letter case; with no match the label is empty.
 */
#include "export/CalquesExport.h"

#include "app/Globals.h"
#include "framework/core/Text.h"

namespace CalquesExport {

std::string Libelle(std::string_view francais, std::string_view anglais, std::string_view espagnol,
                    std::string_view gallois) {
    const std::string& langue = Globals::LangueCompilation;
    if (fw::SameText(langue, "french")) return std::string(francais);
    if (fw::SameText(langue, "english")) return std::string(anglais);
    if (fw::SameText(langue, "spanish")) return std::string(espagnol);
    if (fw::SameText(langue, "cymraeg")) return std::string(gallois);
    return {};
}

}  // namespace CalquesExport

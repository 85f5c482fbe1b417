// What the Illustrator export tests share: a text stream over a temporary file
// read back as lines, and Ghostscript as the outside judge of the files - it
// runs a document as the PostScript program it is (prolog, set-up, layers,
// trailer) and renders its page. Ghostscript runs only here.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ExportTestSupport.h"

namespace ai_test {

// The temporary files and streams are the export tests' own.
using export_test::Dossier;
using export_test::Flux;
using export_test::Lignes;
using export_test::Lire;
using export_test::NouveauFichier;

struct RenduGhostscript {
    bool reussi = false;   // gs ran the whole file and reported no error
    std::string messages;  // what gs wrote
};

// Renders `ai` into the PNG `png` on a page of `largeur` x `hauteur` points at
// 72 dpi: one pixel a point, the PostScript page's origin at its bottom left.
inline RenduGhostscript RenduAI(const std::filesystem::path& ai, const std::filesystem::path& png, int largeur,
                                int hauteur) {
    const std::filesystem::path journal = NouveauFichier(".log");
    const std::string commande = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -dDEVICEWIDTHPOINTS=" +
                                 std::to_string(largeur) + " -dDEVICEHEIGHTPOINTS=" + std::to_string(hauteur) +
                                 " -dFIXEDMEDIA -sOutputFile='" + png.string() + "' '" + ai.string() + "' > '" +
                                 journal.string() + "' 2>&1";
    RenduGhostscript r;
    const int code = std::system(commande.c_str());
    r.messages = Lire(journal);
    r.reussi = code == 0 && r.messages.find("Error") == std::string::npos && std::filesystem::exists(png);
    return r;
}

}  // namespace ai_test

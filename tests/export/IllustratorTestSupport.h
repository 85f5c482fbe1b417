// What the Illustrator export tests share: a text stream over a temporary file
// read back as lines, and Ghostscript as the outside judge of the files - it
// runs a document as the PostScript program it is (prolog, set-up, layers,
// trailer) and renders its page. Ghostscript runs only here.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/FolderItem.h"
#include "framework/core/Streams.h"

namespace ai_test {

inline std::filesystem::path Dossier() {
    static const std::filesystem::path d = [] {
        std::filesystem::path p =
            std::filesystem::path(testing::TempDir()) / ("velmoran_ai_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return d;
}

// A fresh file name in the tests' folder.
inline std::filesystem::path NouveauFichier(const std::string& extension) {
    static int n = 0;
    return Dossier() / ("f" + std::to_string(++n) + extension);
}

inline std::string Lire(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::string l;
    std::istringstream in(texte);
    while (std::getline(in, l)) r.push_back(l);
    return r;
}

// A text output stream whose lines the test reads back.
struct Flux {
    std::filesystem::path chemin = NouveauFichier(".txt");
    std::unique_ptr<fw::TextOutputStream> s = fw::TextOutputStream::Create(fw::FolderItem(chemin));
    fw::TextOutputStream& operator*() { return *s; }
    std::string Texte() {
        if (s) {
            s->Close();
            s.reset();
        }
        return Lire(chemin);
    }
    std::vector<std::string> Lignes() { return ai_test::Lignes(Texte()); }
};

inline bool GhostscriptPresent() { return std::system("command -v gs > /dev/null 2>&1") == 0; }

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

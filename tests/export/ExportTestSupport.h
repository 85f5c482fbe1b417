// What the export tests share: a text stream over a temporary file read back
// as text or lines, and the outside tools that judge the files (an XML
// parser and an SVG renderer), run only here.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "framework/core/Streams.h"
#include "tests/support/OutilsExternes.h"

namespace export_test {

// The tests' own folder, made afresh for each test process: a name taken
// from the process number alone can be a folder left by an earlier process
// that had the same number, with its files still in it. It goes when the
// process ends, unless a test failed (its files are then kept to be looked
// at) or VM_GARDER_FICHIERS is set.
inline std::filesystem::path Dossier() {
    static const std::filesystem::path d = [] {
        std::string modele = (std::filesystem::path(testing::TempDir()) / "velmoran_export_XXXXXX").string();
        if (!::mkdtemp(modele.data()))
            throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        return std::filesystem::path(modele);
    }();
    // Made after gtest's own state, so undone before it.
    static const struct Menage {
        ~Menage() {
            if (testing::UnitTest::GetInstance()->Failed() || std::getenv("VM_GARDER_FICHIERS")) return;
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    } menage;
    return d;
}

// What a folder holds: its entries' names in order, separated by blanks, a
// folder's followed by "/"; when it holds more than one entry, each file's
// size and number of links too, so that a stray file tells something of
// where it comes from (a working file that was never renamed, another link
// to the written file).
inline std::string Inventaire(const std::filesystem::path& dossier) {
    std::vector<std::filesystem::directory_entry> entrees;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) entrees.push_back(e);
    std::sort(entrees.begin(), entrees.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    std::string r;
    for (const auto& e : entrees) {
        if (!r.empty()) r += ' ';
        r += e.path().filename().string();
        std::error_code ec;
        if (!e.is_regular_file(ec)) r += e.is_directory(ec) ? "/" : " (special)";
        else if (entrees.size() > 1)
            r += " (" + std::to_string(e.file_size(ec)) + " bytes, " + std::to_string(e.hard_link_count(ec)) +
                 " links)";
    }
    return r;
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

// A text output stream whose text the test reads back.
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
    std::vector<std::string> Lignes() { return export_test::Lignes(Texte()); }
};


// xmllint's verdict on the file.
inline bool XmlBienForme(const std::filesystem::path& p) {
    return std::system(("xmllint --noout '" + p.string() + "' 2> /dev/null").c_str()) == 0;
}

// The SVG file rendered to a PNG at its own size; false when the renderer fails.
inline bool RenduSVG(const std::filesystem::path& svg, const std::filesystem::path& png) {
    return std::system(("rsvg-convert -b none -o '" + png.string() + "' '" + svg.string() + "' 2> /dev/null").c_str()) == 0;
}

// The number of times `motif` occurs in `texte`.
inline int Compter(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (size_t at = texte.find(motif); at != std::string::npos; at = texte.find(motif, at + motif.size())) ++n;
    return n;
}

// Whether a pixel within one pixel of canvas point (x, y) is one that
// `voulue` accepts, on a picture whose pixel (0, 0) shows canvas point (x0, y0).
template <class Pred>
bool CouleurPres(const fw::Picture& image, double x0, double y0, double x, double y, Pred voulue) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = static_cast<int>(std::floor(x - x0)) + dx, py = static_cast<int>(std::floor(y - y0)) + dy;
            if (px >= 0 && py >= 0 && px < image.Width() && py < image.Height() && voulue(image.Pixel(px, py)))
                return true;
        }
    return false;
}

// The pen nib's ends of a 4 x 4 grid of links "2" from (60, 60), step 60,
// shifted sideways by 0.3, bands 24, the nib at 0 (its line along the upright
// links): each strand turns back 9 to the side of an upright link's middle,
// its band ending on the upright segment 24 long about that point. Calls
// f(x, y) at 4.8 above and below each such point, clear of the edges that
// leave the segment's ends, under a trace naming the point.
template <class F>
void PourLesBoutsDePlumeDeLaGrille(F&& f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            for (double cote : {-9.0, 9.0})
                for (double u : {-4.8, 4.8}) {
                    const double x = 60 + 60 * i + cote, y = 90 + 60 * j + u;
                    SCOPED_TRACE("(" + fw::Str(x) + ", " + fw::Str(y) + ")");
                    f(x, y);
                }
}

}  // namespace export_test

// What the export benchmarks share: a Qt application for the pictures, their
// files in the temporary folder, the square grid drawn once, and the counters
// of a written file.
#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "render/Redraw.h"

namespace bench {

// Starts the offscreen application under the benchmark's name, once.
inline void EnsureQt(const char* nom) {
    static int argc = 1;
    static std::string name = nom;
    static char* argv[] = {name.data(), nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Never destroyed: torn down among the statics at exit, the
        // application crashes the process.
        new QGuiApplication(argc, argv);
    }
}

inline std::filesystem::path Fichier(const char* nom) {
    return std::filesystem::temp_directory_path() / (std::string("velmoran_bench_") + nom);
}

// An n x n grid from (60, 60) drawn once, so that its tables are in their
// steady state; the document is titled after the benchmark.
struct GrilleDessinee {
    DocumentModel doc;
    int liens = 0;
    GrilleDessinee(int n, const char* titre) {
        EnsureQt(titre);
        OpenWithoutPreferences(doc);
        doc.Title = titre;
        doc.ListeParametresAffichageWindow[16] = false;
        liens = GrilleCarree(doc, n, 60, 60);
        VueCanvas vue;
        const int cote = 120 + 30 * n;
        vue.Largeur = [cote] { return cote; };
        vue.Hauteur = [cote] { return cote; };
        doc.ModeRefreshRedessinerLeFond = doc.ModeRefreshNouveauGraphe = true;
        doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        DessinDesEntrelacs(doc, "ImageBuffer", vue);
        UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
    }
};

// The counters "links", "per_link" (the time of one run divided by the
// number of links, seconds) and "file_kB" (the size of `f`).
inline void ParLien(benchmark::State& state, int liens, const std::filesystem::path& f) {
    state.counters["links"] = liens;
    state.counters["per_link"] = benchmark::Counter(static_cast<double>(liens) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::kIs1000);
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(f)) / 1024;
}

}  // namespace bench

// The SVG and 3-D exports of square grids of n x n points 30 pixels apart,
// every link a crossing of code "1", with the factory display.
//
// BM_ExportSVG times the whole SVG command with every layer (export
// recompute, page box, header, every layer, end) into a file. BM_CalquesSVG
// times the layer writers alone over the tables one export left, as the
// export calls them, and BM_Texte3D the 3-D file's text alone; their counter
// per_link is their time divided by the number of links (seconds) and stays
// flat as the grid grows, and file_kB is the size of what they wrote.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "export/ExportCommandes.h"
#include "export/CalquesSVG.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "render/Redraw.h"

namespace {

void EnsureQt() {
    static int argc = 1;
    static char name[] = "bench_export_svg";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Never destroyed: torn down among the statics at exit, the
        // application crashes the process.
        new QGuiApplication(argc, argv);
    }
}

std::filesystem::path Fichier(const char* nom) {
    return std::filesystem::temp_directory_path() / (std::string("velmoran_bench_") + nom);
}

// An n x n grid drawn once, so that its tables are in their steady state.
struct Grille {
    DocumentModel doc;
    int liens = 0;
    explicit Grille(int n) {
        EnsureQt();
        OpenWithoutPreferences(doc);
        doc.Title = "bench_export_svg";
        doc.ListeParametresAffichageWindow[16] = false;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) AddGraphPoint(doc, fw::Str(60 + c * 30), fw::Str(60 + r * 30));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const int p = r * n + c + 1;
                if (c + 1 < n) WriteLink(doc, p, p + 1, '1'), ++liens;
                if (r + 1 < n) WriteLink(doc, p, p + n, '1'), ++liens;
            }
        VueCanvas vue;
        const int cote = 120 + 30 * n;
        vue.Largeur = [cote] { return cote; };
        vue.Hauteur = [cote] { return cote; };
        doc.ModeRefreshRedessinerLeFond = doc.ModeRefreshNouveauGraphe = true;
        doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        DessinDesEntrelacs(doc, "ImageBuffer", vue);
        UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
    }
    void Exporter(const std::filesystem::path& f) {
        doc.TypeExportSVG = "Full";
        doc.ExportAllLayers = true;
        ExportFormatSVG(doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
    }
};

void ParLien(benchmark::State& state, const Grille& g, const std::filesystem::path& f) {
    state.counters["links"] = g.liens;
    state.counters["per_link"] = benchmark::Counter(
        static_cast<double>(g.liens) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(f)) / 1024;
}

void BM_ExportSVG(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = Fichier("export.svg");
    for (auto _ : state) g.Exporter(f);
    state.counters["links"] = g.liens;
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(f)) / 1024;
    std::filesystem::remove(f);
}

void BM_CalquesSVG(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = Fichier("calques.svg");
    g.Exporter(f);  // fills the export tables and sets the page
    DocumentModel& doc = g.doc;
    for (auto _ : state) {
        auto s = fw::TextOutputStream::Create(fw::FolderItem(f));
        ModuleExportSVG::EcritureHeaderFichierSVG(*s, doc.LargeurDocument, doc.HauteurDocument);
        EcritureRectangleFondSVG(doc, *s);
        EcritureLanguettesSVG(doc, *s);
        EcriturePolygonesGrapheSVG(doc, *s);
        EcriturePolygonesEntrelacsSVG(doc, *s);
        EcritureFondBandelettesDessousSVGNew_BandeContinue(doc, *s);
        EcritureContourBandelettesDessousSVGNew_BandeContinue(doc, *s);
        EcritureTraitMedianDessousSVGNew_BandeContinue(doc, *s);
        EcritureOmbresPortees3SVGNew(doc, *s);
        EcritureFondBandelettesDessusSVGNew_BandeContinue(doc, *s);
        EcritureContourBandelettesDessusSVGNew_BandeContinue(doc, *s);
        EcritureTraitMedianDessusSVGNew_BandeContinue(doc, *s);
        EcritureGrapheDualSVG(doc, *s);
        EcritureGraphe2SVG(doc, *s);
        EcritureGraphe1SVG(doc, *s);
        ModuleExportSVG::EcritureFinFichierSVG(*s);
        s->Close();
    }
    ParLien(state, g, f);
    std::filesystem::remove(f);
}

void BM_Texte3D(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = Fichier("texte.xml");
    g.Exporter(Fichier("texte.svg"));  // fills the export tables and sets the page
    std::filesystem::remove(Fichier("texte.svg"));
    for (auto _ : state) {
        auto s = fw::TextOutputStream::Create(fw::FolderItem(f));
        EcritureTraitMedianDessus_3D_BandeContinue(g.doc, *s);
        s->Close();
    }
    ParLien(state, g, f);
    std::filesystem::remove(f);
}

}  // namespace

BENCHMARK(BM_ExportSVG)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalquesSVG)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Texte3D)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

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

#include <filesystem>
#include <string>

#include "bench/BenchExport.h"
#include "document/DocumentModel.h"
#include "export/ExportCommandes.h"
#include "export/CalquesSVG.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"

namespace {

struct Grille : bench::GrilleDessinee {
    explicit Grille(int n) : GrilleDessinee(n, "bench_export_svg") {}
    void Exporter(const std::filesystem::path& f) {
        doc.TypeExportSVG = "Full";
        doc.ExportAllLayers = true;
        ExportFormatSVG(doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
    }
};

void BM_ExportSVG(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = bench::Fichier("export.svg");
    for (auto _ : state) g.Exporter(f);
    state.counters["links"] = g.liens;
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(f)) / 1024;
    std::filesystem::remove(f);
}

void BM_CalquesSVG(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = bench::Fichier("calques.svg");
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
    bench::ParLien(state, g.liens, f);
    std::filesystem::remove(f);
}

void BM_Texte3D(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = bench::Fichier("texte.xml");
    g.Exporter(bench::Fichier("texte.svg"));  // fills the export tables and sets the page
    std::filesystem::remove(bench::Fichier("texte.svg"));
    for (auto _ : state) {
        auto s = fw::TextOutputStream::Create(fw::FolderItem(f));
        EcritureTraitMedianDessus_3D_BandeContinue(g.doc, *s);
        s->Close();
    }
    bench::ParLien(state, g.liens, f);
    std::filesystem::remove(f);
}

}  // namespace

BENCHMARK(BM_ExportSVG)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalquesSVG)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Texte3D)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Illustrator 8 export of square grids of n x n points 30 pixels apart,
// every link a crossing of code "1", with the factory display.
//
// BM_ExportAI times the whole export command (export recompute, page box,
// prolog, every layer, trailer) into a file. BM_CalquesAI times the layer
// writers alone over the tables one export left (strand layers under and
// over, shadows, graph links and points), as the export calls them; its
// counter per_link is their time divided by the number of links (seconds) and stays
// flat as the grid grows, and file_kB is the size of what they wrote.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchExport.h"
#include "document/DocumentModel.h"
#include "export/ExportCommandes.h"
#include "export/IllustratorGraphLayers.h"
#include "export/IllustratorStrandLayers.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"

namespace {

struct Grille : bench::GrilleDessinee {
    explicit Grille(int n) : GrilleDessinee(n, "bench_export_ai") {}
    void Exporter(const std::filesystem::path& f) {
        ExportFormatIllustratorAllAI8(doc, [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
    }
};

void BM_ExportAI(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = bench::Fichier("export.ai");
    for (auto _ : state) g.Exporter(f);
    state.counters["links"] = g.liens;
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(f)) / 1024;
    std::filesystem::remove(f);
}

void BM_CalquesAI(benchmark::State& state) {
    Grille g(static_cast<int>(state.range(0)));
    const auto f = bench::Fichier("calques.ai");
    g.Exporter(f);  // fills the export tables and sets the page
    DocumentModel& doc = g.doc;
    for (auto _ : state) {
        auto s = fw::TextOutputStream::Create(fw::FolderItem(f));
        EcritureRectangleFondAI(doc, *s);
        EcritureFondBandelettesDessousAINew_BandeContinue(doc, *s);
        EcritureContourBandelettesDessousAINew_BandeContinue(doc, *s);
        EcritureTraitMedianDessousAINew_BandeContinue(doc, *s);
        EcritureOmbresPortees3AINew(doc, *s);
        EcritureFondBandelettesDessusAINew_BandeContinue(doc, *s);
        EcritureContourBandelettesDessusAINew_BandeContinue(doc, *s);
        EcritureTraitMedianDessusAINew_BandeContinue(doc, *s);
        EcritureGraphe2AI(doc, *s);
        EcritureGraphe1AI(doc, *s);
        s->Close();
    }
    bench::ParLien(state, g.liens, f);
    std::filesystem::remove(f);
}

}  // namespace

BENCHMARK(BM_ExportAI)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalquesAI)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

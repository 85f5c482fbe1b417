// The whole redraw of square grids of n x n points 30 pixels apart, every
// link a crossing of code "1", with the factory display (graph, median lines,
// outlines, fills, anti-aliasing) on a canvas of 1208 x 585 pixels.
//
// BM_Redraw times one call of the redraw driver after a change of the graph
// (undo snapshot, graph stage, curve stage drawing every trait, painting of
// the whole picture, nothing kept from the redraw before) and reports, per
// iteration, the time of each stage run on its own: the snapshot, the graph
// stage, the curve stage and the painting of the three layers into a new
// picture of the same size, in milliseconds. engine_per_link is the graph and
// curve stages' time divided by the number of links, in microseconds; it
// stays flat as the grid grows (60 x 60 within 1.5 times 10 x 10).
// redraw_cpu_ms is the processor time of the timed redraw summed over all
// the process's threads: on a machine shared with other work, where the
// time a redraw takes depends on the processors it is given, it shows the
// work itself.
//
// BM_RedrawOneEdit times one edit of a drawn grid as the user makes it: a
// diagonal link added across one square by two clicks with the crossing tool
// (or, every other iteration, taken away again with the erase-link tool),
// through the model's click handling, up to the new picture shown, with what
// the redraw before kept (the traits of its outline run, its pictures). The
// same stage counters follow, each stage run on its own after the edit (the
// curve stage drawing every trait), and repainted_share, the share of the
// picture the edit's redraw repainted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bench/BenchQt.h"
#include "bench/BenchSupport.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "engine/MedianCommon.h"
#include "engine/StageDrivers.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "graph/GraphModel.h"
#include "graph/SurfaceDessin.h"
#include "render/Layers.h"
#include "render/Redraw.h"

namespace {


using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ProcessCpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class F>
double Timed(F&& f) {
    const auto t0 = Clock::now();
    f();
    return Ms(Clock::now() - t0);
}

void Flags(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
}

VueCanvas Vue() {
    VueCanvas vue;
    vue.Largeur = [] { return 1208; };
    vue.Hauteur = [] { return 585; };
    return vue;
}

// A grid document, drawn once, so that every iteration redraws a document in
// its steady state.
int Preparer(DocumentModel& doc, int n) {
    OpenWithoutPreferences(doc);
    doc.Title = "bench_redraw";
    doc.ListeParametresAffichageWindow[16] = false;
    const int links = bench::GrilleCarree(doc, n, 60, 60);
    Flags(doc);
    DessinDesEntrelacs(doc, "ImageBuffer", Vue());
    return links;
}

// Each stage of a redraw run on its own, summed into the counters.
struct Etapes {
    double snapshot = 0, graph = 0, curves = 0, painting = 0, redrawCpu = 0;

    void Mesurer(DocumentModel& doc) {
        UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
        snapshot += Timed([&] { UndoHistory::PrendreInstantane(doc); });
        UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
        doc.CompteurUndoRedo = doc.PointeurUndoRedo = 0;
        graph += Timed([&] { A_0_CalculsNouveauGraphe(doc); });
        // The curve stage drawing every trait (it keeps them for the next
        // edit, as the redraw's own run does).
        doc.MemoireDesContours.reset();
        median_detail::OublierLesTraitsGardes();
        curves += Timed([&] { B_0_CalculsNouvellesCourbes(doc); });
        painting += Timed([&] {
            const auto& fond = *doc.CanvasImage1.ImageFond;
            fw::PicturePtr pic = fw::Picture::New(fond.Width(), fond.Height(), 32);
            fw::Graphics& g = pic->Graphics();
            g.ForeColor = doc.CouleurFondCanvas;
            g.FillRect(0, 0, pic->Width(), pic->Height());
            SurfaceGraphics surface(g);
            DessinsDansCanvas1_0(doc, surface, false);
            DessinsDansCanvas1_1(doc, surface, false);
            DessinsDansCanvas1_2(doc, surface);
            benchmark::DoNotOptimize(pic->Pixel(pic->Width() / 2, pic->Height() / 2));
        });
    }

    void Compteurs(benchmark::State& state, int links) const {
        const double it = static_cast<double>(state.iterations());
        state.counters["links"] = links;
        state.counters["snapshot_ms"] = snapshot / it;
        state.counters["graph_stage_ms"] = graph / it;
        state.counters["curve_stage_ms"] = curves / it;
        state.counters["painting_ms"] = painting / it;
        state.counters["redraw_cpu_ms"] = redrawCpu / it;
        state.counters["engine_per_link_us"] = 1000 * (graph + curves) / it / links;
    }
};

void BM_Redraw(benchmark::State& state) {
    bench::EnsureQt();
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    const int links = Preparer(doc, n);
    const VueCanvas vue = Vue();

    Etapes etapes;
    for (auto _ : state) {
        Flags(doc);
        // Nothing kept from the last redraw: every trait is drawn and the
        // whole picture is painted.
        doc.MemoireDuRedessin.reset();
        doc.MemoireDesContours.reset();
        median_detail::OublierLesTraitsGardes();
        const double cpu0 = ProcessCpuMs();
        DessinDesEntrelacs(doc, "ImageBuffer", vue);
        etapes.redrawCpu += ProcessCpuMs() - cpu0;
        benchmark::DoNotOptimize(doc.CanvasImage1.ImageFond.get());

        state.PauseTiming();
        etapes.Mesurer(doc);
        state.ResumeTiming();
    }
    UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
    etapes.Compteurs(state, links);
}

// Two clicks on points a and b (numbers from 1) with tool button `outil`
// pressed alone (4 erases a link, 5 draws a crossing "1"), each point marked
// selected first as the canvas marks it.
void DeuxClics(DocumentModel& doc, int outil, int a, int b) {
    for (auto& bouton : doc.CanvasLiaison) bouton.EtatBouton = false;
    doc.CanvasLiaison[outil].EtatBouton = true;
    for (int p : {a, b}) {
        doc.ListBoxPointsGraphe.SetCell(p - 1, 3, "PointSelectionne");
        ClickOnOvalPointGraphe(doc, p);
    }
}

void BM_RedrawOneEdit(benchmark::State& state) {
    bench::EnsureQt();
    const int n = static_cast<int>(state.range(0));
    DocumentModel doc;
    const int links = Preparer(doc, n);
    BrancherRedessin(doc, Vue());
    // The diagonal of a square in the middle of the grid.
    const int a = (n / 2) * n + n / 2 + 1, b = a + n + 1;

    Etapes etapes;
    bool ajout = true;
    double part = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuMs();
        DeuxClics(doc, ajout ? 5 : 4, a, b);
        etapes.redrawCpu += ProcessCpuMs() - cpu0;
        benchmark::DoNotOptimize(doc.CanvasImage1.ImageFond.get());
        ajout = !ajout;
        part += PartRepeinte(doc);

        state.PauseTiming();
        etapes.Mesurer(doc);
        state.ResumeTiming();
    }
    UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
    etapes.Compteurs(state, links);
    state.counters["repainted_share"] = part / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Redraw)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RedrawOneEdit)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

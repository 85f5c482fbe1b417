// A redraw after edits gives exactly what a first drawing of the edited
// document gives: the trait table bit for bit and the strand layers shape for
// shape, whatever the median and outline stages keep from one run to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ContoursGraphesSupport.h"
#include "engine/MedianCommon.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace {

using contours_test::Calques;

using median_test::BitsDuTableau;

struct Edit {
    int point;         // moved by (dx, dy) (0: none)
    double dx, dy;
    double largeur;    // band width set (0: unchanged)
};

void Appliquer(DocumentModel& d, const Edit& e) {
    GraphTable& t = d.ListBoxPointsGraphe;
    if (e.point) {
        t.SetCell(e.point - 1, 0, fw::Str(t.X(e.point - 1) + e.dx));
        t.SetCell(e.point - 1, 1, fw::Str(t.Y(e.point - 1) + e.dy));
    }
    if (e.largeur > 0) d.LargeurBande = e.largeur;
}

void Preparer(EngineDoc& e, const planes::Graph& g, const char* methode) {
    planes::Load(e, g, '1');
    e.doc.TypeEntrelacs = methode;
    e.doc.ListeParametresCourbeStringWindow[1] = methode;
}

using Edition = std::function<void(DocumentModel&)>;

struct GrapheNomme {
    const planes::Graph* graphe;
    const char* nom;
};

// Each method on each graph: the editions applied one by one to a followed
// document, each redraw compared (table and layers) with the first drawing of
// the edited document made with nothing kept: on a thread that never drew,
// everything kept let go before those drawings and after them (some of
// what is kept serves every thread), before the followed document is drawn.
void ExpectRedrawsGiveFirstDrawings(const std::vector<GrapheNomme>& graphes, const std::vector<const char*>& methodes,
                                    const std::vector<Edition>& editions) {
    for (const GrapheNomme& gn : graphes)
        for (const char* methode : methodes) {
            const planes::Graph* g = gn.graphe;
            median_detail::OublierLesTraitsGardes();
            std::vector<std::vector<uint64_t>> attendus(editions.size());
            std::vector<std::vector<std::string>> calquesAttendus(editions.size());
            for (size_t k = 0; k < editions.size(); ++k)
                std::thread([&] {
                    EngineDoc neuf;
                    Preparer(neuf, *g, methode);
                    neuf.doc.LargeurBande = 30;
                    for (size_t e = 0; e <= k; ++e) editions[e](neuf.doc);
                    A_0_CalculsNouveauGraphe(neuf.doc);
                    B_0_CalculsNouvellesCourbes(neuf.doc);
                    attendus[k] = BitsDuTableau(neuf.doc.ArrayStringBandelettes);
                    calquesAttendus[k] = Calques(neuf.doc);
                }).join();
            median_detail::OublierLesTraitsGardes();
            EngineDoc suivi;
            Preparer(suivi, *g, methode);
            suivi.doc.LargeurBande = 30;
            B_0_CalculsNouvellesCourbes(suivi.doc);
            for (size_t k = 0; k < editions.size(); ++k) {
                editions[k](suivi.doc);
                A_0_CalculsNouveauGraphe(suivi.doc);
                B_0_CalculsNouvellesCourbes(suivi.doc);
                const std::vector<uint64_t>& attendu = attendus[k];
                const std::vector<std::string>& calques = calquesAttendus[k];
                const char* nom = gn.nom;
                ASSERT_GT(attendu.size(), 1000u) << nom << " " << methode;
                ASSERT_EQ(BitsDuTableau(suivi.doc.ArrayStringBandelettes), attendu) << nom << " " << methode << ", edit " << k;
                const std::vector<std::string> obtenu = Calques(suivi.doc);
                for (size_t c = 0; c < calques.size(); ++c)
                    ASSERT_EQ(obtenu[c], calques[c]) << nom << " " << methode << ", edit " << k << ", layer " << c;
            }
        }
}

}  // namespace

// Each redraw of a grid and of a free-hand graph after a point moved, another
// moved back and forth, the band width changed and back, gives the table and
// the layers of the edited document drawn first on a thread that never drew
// (nothing kept from an earlier run there).
TEST(RedrawAfterEdits, GivesTheTablesOfAFirstDrawing) {
    std::mt19937 rng(11);
    const planes::Graph grille = planes::Grid(7, 8, 60, rng);
    const planes::Graph libre = planes::RandomPlane(45, rng);
    const std::vector<Edit> edits = {{10, 7, -4, 0}, {23, -5, 6, 0}, {23, 5, -6, 0}, {0, 0, 0, 34}, {0, 0, 0, 30},
                                     {31, 11, 9, 0}};
    std::vector<Edition> editions;
    for (const Edit& e : edits) editions.push_back([e](DocumentModel& d) { Appliquer(d, e); });
    ExpectRedrawsGiveFirstDrawings({{&grille, "grid"}, {&libre, "free-hand"}},
                                   {"arrondi", "celtique", "zellige", "plume", "Encapsulation", "Interpolation"}, editions);
}

// The same after edits of the links (one added, one's code changed, one taken
// away) and of each setting the traits of the classic methods and their cuts
// are computed from: each redraw gives what a first drawing gives (in
// Encapsulation and Interpolation too, which keep the reshapes of their
// traits from one run to the next).
TEST(RedrawAfterEdits, OfLinksAndSettingsGivesTheTablesOfAFirstDrawing) {
    std::mt19937 rng(5);
    const planes::Graph grille = planes::Grid(6, 7, 60, rng);
    const planes::Graph libre = planes::RandomPlane(40, rng);
    const planes::Graph triangles = planes::Triangulation(7, 60, rng);
    auto lien = [](int a, int b, char code) { return Edition([=](DocumentModel& d) { WriteLink(d, a, b, code); }); };
    const std::vector<Edition> editions = {
        lien(9, 17, '1'),
        lien(2, 3, '2'),
        lien(4, 5, '3'),
        lien(10, 11, '4'),
        lien(9, 17, '0'),
        // (The diagonals of the first row of squares of the triangles,
        // whichever they are: the corners at the other two points of each
        // square no longer close a triangle.)
        [](DocumentModel& d) {
            for (int p = 1; p < 7; ++p) {
                WriteLink(d, p, p + 8, '0');
                WriteLink(d, p + 1, p + 7, '0');
            }
        },
        [](DocumentModel& d) { d.DeltaCroisement = 0.2; },
        [](DocumentModel& d) { d.DeltaCroisementP = 0.3; },
        [](DocumentModel& d) { d.AngleCroisement = 0.9; },
        [](DocumentModel& d) { d.CoeffCotesPetitAngle = 1.3; },
        [](DocumentModel& d) { d.CoeffCotesGrandAngle = 0.7; },
        [](DocumentModel& d) { d.AngleLimiteCoin = 1.2; },
        [](DocumentModel& d) { d.CoeffLargeurBandeT = 1.4; },
        [](DocumentModel& d) { d.CoeffLargeurBandeL = 0.6; },
        [](DocumentModel& d) { d.CoeffTangenteT = 1.5; },
        [](DocumentModel& d) { d.CoeffTangenteL = 0.5; },
        [](DocumentModel& d) { d.AngleTangenteCoin = 0.4; },
        [](DocumentModel& d) { d.CoeffLongueurPointeCoin = 1.6; },
        [](DocumentModel& d) { d.CoeffPointes = 0.8; },
        [](DocumentModel& d) { d.LargeurContours = 3; },
        [](DocumentModel& d) { d.AnglePLume = 0.7; },
        [](DocumentModel& d) { d.ListeParametresCourbeBooleanWindow[5] = true; },
        [](DocumentModel& d) { d.AngleOndulation = 0.3; },
        [](DocumentModel& d) { d.ListeParametresCourbeBooleanWindow[1] = true; },
        [](DocumentModel& d) { d.LargeurBande = 36; },
    };
    ExpectRedrawsGiveFirstDrawings({{&grille, "grid"}, {&libre, "free-hand"}, {&triangles, "triangles"}},
                                   {"arrondi", "celtique", "zellige", "plume", "Encapsulation", "Interpolation"}, editions);
}

// The same after edits that take away or give back many traits at once near
// the start of the table (the links of the first points), so that every
// trait after them is a long way from its row of the last run.
TEST(RedrawAfterEdits, ThatShiftEveryRowFarGivesTheTablesOfAFirstDrawing) {
    std::mt19937 rng(7);
    const planes::Graph grille = planes::Grid(7, 8, 60, rng);
    const planes::Graph libre = planes::RandomPlane(45, rng);
    auto liens = [](const planes::Graph& g, char code) {
        return Edition([&g, code](DocumentModel& d) {
            for (auto [a, b] : g.links)
                if (std::min(a, b) <= 5) WriteLink(d, a, b, code);
        });
    };
    for (const GrapheNomme& gn : {GrapheNomme{&grille, "grid"}, GrapheNomme{&libre, "free-hand"}})
        ExpectRedrawsGiveFirstDrawings({gn}, {"arrondi", "zellige", "Encapsulation"},
                                       {liens(*gn.graphe, '0'), liens(*gn.graphe, '1'), liens(*gn.graphe, '0')});
}

// A change of band width after a run whose traits ran into each other, on
// small graphs where few traits may give way: the traits of the last run no
// longer serve (another width), and neither do the pairs that ran into each
// other then; each redraw gives what a first drawing of it gives. (The last
// run's pairs were read through an empty table of the traits taken over.)
TEST(RedrawAfterEdits, OfTheBandWidthOnSmallGraphsGivesTheTablesOfAFirstDrawing) {
    std::mt19937 rng(3);
    std::vector<planes::Graph> graphes;
    for (int n : {8, 10, 12, 14, 16}) graphes.push_back(planes::RandomPlane(n, rng));
    const double largeurs[] = {36, 18, 30, 12, 36, 24};
    for (size_t g = 0; g < graphes.size(); ++g)
        for (const char* methode : {"arrondi", "Interpolation", "Encapsulation"}) {
            SCOPED_TRACE(std::string(methode) + ", graph " + std::to_string(g));
            std::vector<std::vector<uint64_t>> attendus;
            for (double w : largeurs)
                std::thread([&] {
                    median_detail::OublierLesTraitsGardes();
                    EngineDoc neuf;
                    Preparer(neuf, graphes[g], methode);
                    neuf.doc.LargeurBande = w;
                    A_0_CalculsNouveauGraphe(neuf.doc);
                    B_0_CalculsNouvellesCourbes(neuf.doc);
                    attendus.push_back(BitsDuTableau(neuf.doc.ArrayStringBandelettes));
                }).join();
            median_detail::OublierLesTraitsGardes();
            EngineDoc suivi;
            Preparer(suivi, graphes[g], methode);
            A_0_CalculsNouveauGraphe(suivi.doc);
            for (size_t k = 0; k < std::size(largeurs); ++k) {
                suivi.doc.LargeurBande = largeurs[k];
                B_0_CalculsNouvellesCourbes(suivi.doc);
                ASSERT_EQ(BitsDuTableau(suivi.doc.ArrayStringBandelettes), attendus[k]) << "width " << largeurs[k];
            }
        }
}

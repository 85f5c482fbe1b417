// Strand individualisation against the number of components of the medial
// link, computed independently over GF(2); over/under alternation along the
// strands; the strand order of the export tables.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "EtoilesTestSupport.h"
#include "MedianTestSupport.h"
#include "engine/CurveRoutines.h"
#include "engine/PieceDrawers.h"
#include "geometry/ModuleDessin.h"
#include "tests/support/ExportTables.h"
#include "tests/support/MedialLink.h"

using namespace median_test;
using medial_link::MedialComponents;

namespace {

// ---- Documents ----------------------------------------------------------------

struct MedianRun {
    EngineDoc e;
    explicit MedianRun(const planes::Graph& g, const std::function<char(int, int)>& code) {
        MedianOnly(e.doc);
        e.doc.ListeParametresCouleursBooleanWindow[1] = true;  // strands are numbered
        e.Points(g.points);
        for (auto [i, j] : g.links) WriteLink(e.doc, i, j, code(i, j));
        A_0_CalculsNouveauGraphe(e.doc);
        B_2_CalculTraitsMediansArray1(e.doc);
    }
    const DoubleArray2D& T() const { return e.doc.ArrayStringBandelettes; }
};

planes::Graph Cycle(int n) {
    planes::Graph g;
    for (int k = 0; k < n; ++k)
        g.points.emplace_back(500 + 200 * std::cos(2 * M_PI * k / n), 500 + 200 * std::sin(2 * M_PI * k / n));
    for (int k = 1; k <= n; ++k) g.links.emplace_back(k, k % n + 1);
    return g;
}

planes::Graph Tree(int n, std::mt19937& rng) {
    // Points on a spiral, each linked to an earlier one: no two links cross.
    planes::Graph g;
    for (int k = 0; k < n; ++k) g.points.emplace_back(500 + 10 * k * std::cos(k * 0.7), 500 + 10 * k * std::sin(k * 0.7));
    for (int k = 2; k <= n; ++k) {
        std::uniform_int_distribution<int> parent(std::max(1, k - 3), k - 1);
        const std::pair<int, int> l{parent(rng), k};
        if (planes::Free(g, l)) g.links.push_back(l);
        else g.links.emplace_back(k - 1, k);
    }
    return g;
}

void ExpectStrandCount(const MedianRun& run, int expected) {
    const std::vector<Strand> strands = Strands(run.T());
    EXPECT_EQ(static_cast<int>(strands.size()), expected);
    EXPECT_EQ(run.e.doc.NombreBandesDifferentes, expected);
    EXPECT_EQ(run.e.doc.NombreBandesIndependantes, expected);
    int sum = 0;
    for (const Strand& s : strands) sum += s.last - s.first + 1;
    EXPECT_EQ(sum, run.T().Ubound1());
    EXPECT_EQ(run.T().Ubound1(), run.e.doc.ArrayStringPointsDessin.Count());
}

}  // namespace

TEST(StrandIndividualisation, GridsCyclesAndTreesMatchTheKnownCounts) {
    std::mt19937 rng(7);
    struct Cas {
        const char* name;
        planes::Graph g;
        int strands;
    };
    std::vector<Cas> cas;
    for (auto [m, n] : std::vector<std::pair<int, int>>{{2, 2}, {3, 3}, {4, 6}, {6, 6}, {3, 5}, {2, 7}, {5, 10}})
        cas.push_back({"grid", planes::Grid(m, n, 40, rng), std::gcd(m, n)});
    for (int n : {3, 4, 5, 6, 9}) cas.push_back({"cycle", Cycle(n), std::gcd(n, 2)});
    for (int n : {2, 3, 8, 25}) cas.push_back({"tree", Tree(n, rng), 1});
    for (const Cas& c : cas) {
        for (char code : {'1', '2'}) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.g.points.size()) + " points, code " + code);
            MedianRun run(c.g, [&](int, int) { return code; });
            ExpectStrandCount(run, c.strands);
            EXPECT_EQ(MedialComponents(run.e.doc.ListBoxPointsGraphe), c.strands);
        }
    }
}

TEST(StrandIndividualisation, GeneratedGraphsMatchTheMedialLink) {
    std::mt19937 rng(2024);
    std::bernoulli_distribution coin(0.5);
    std::uniform_int_distribution<int> anyCode(0, 3);
    const char codes[] = {'1', '2', '3', '4'};
    for (int round = 0; round < 40; ++round) {
        const planes::Graph g = (round % 3 == 0) ? planes::Triangulation(4 + round % 4, 50, rng)
                                                 : planes::RandomPlane(12 + round, rng);
        const bool walls = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (walls ? " with walls" : " crossings only"));
        // "4" links form a forest, so that contracting them never turns one
        // of them into a loop (which would cut the plane graph in two).
        std::vector<int> parent(g.points.size() + 1);
        std::iota(parent.begin(), parent.end(), 0);
        auto find = [&](int x) {
            while (parent[x] != x) x = parent[x] = parent[parent[x]];
            return x;
        };
        MedianRun run(g, [&](int i, int j) {
            if (!walls) return coin(rng) ? '1' : '2';
            char c = codes[anyCode(rng)];
            if (c == '4') {
                if (find(i) == find(j)) c = '1';
                else parent[find(i)] = find(j);
            }
            return c;
        });
        ExpectStrandCount(run, MedialComponents(run.e.doc.ListBoxPointsGraphe));
    }
}

TEST(StrandIndividualisation, WallsDeleteOrContractTheirLink) {
    // A square: a "3" link deletes its side (a path of 4 points: 1 strand), a
    // "4" link contracts it (a triangle: 1 strand); two walls on a single link.
    const planes::Graph square = Cycle(4);
    const planes::Graph single{{{100, 100}, {200, 100}}, {{1, 2}}};
    struct Cas {
        const planes::Graph* g;
        char wall;
        int strands;
    } cas[] = {{&square, '3', 1}, {&square, '4', 1}, {&single, '3', 2}, {&single, '4', 1}, {&single, '1', 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("wall ") + c.wall + " on " + std::to_string(c.g->points.size()) + " points");
        MedianRun run(*c.g, [&](int i, int j) { return (std::min(i, j) == 1 && std::max(i, j) == 2) ? c.wall : '1'; });
        ExpectStrandCount(run, c.strands);
        EXPECT_EQ(MedialComponents(run.e.doc.ListBoxPointsGraphe), c.strands);
    }
}

TEST(StrandIndividualisation, StarMethodsNumberTheWallsAsTheyDrawThem) {
    // The star median methods fold every wall into a crossing of code "1"
    // and their outlines carry the strand on across it: the strands they
    // number are those of the graph with its walls made crossings, on a
    // square with one wall (the wall deletes or contracts its side for the
    // curve methods: one strand; drawn as a crossing: two), a grid of 4 x 4
    // and free-hand graphs with walls on some links.
    std::mt19937 rng(31);
    struct Cas {
        const char* name;
        planes::Graph g;
        std::function<char(int, int)> code;
    };
    const auto unMur = [](char mur) {
        return [mur](int i, int j) { return std::min(i, j) == 1 && std::max(i, j) == 2 ? mur : '1'; };
    };
    const auto murs = [](int a, int b) { return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1'; };
    std::vector<Cas> cas = {{"square, wall 3", Cycle(4), unMur('3')},
                            {"square, wall 4", Cycle(4), unMur('4')},
                            {"square, wall T", Cycle(4), unMur('T')},
                            {"grid 4 x 4", planes::Grid(4, 4, 40, rng), murs}};
    for (int n : {14, 22}) cas.push_back({"free-hand", planes::RandomPlane(n, rng), murs});
    for (const Cas& c : cas) {
        for (etoiles_test::Methode m : {etoiles_test::Methode::Hankin, etoiles_test::Methode::Voronoi}) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.g.points.size()) + " points, " +
                         etoiles_test::Nom(m));
            EngineDoc e;
            etoiles_test::Etoiles(e.doc, m);
            e.doc.ListeParametresCouleursBooleanWindow[1] = true;
            e.Points(c.g.points);
            for (auto [i, j] : c.g.links) WriteLink(e.doc, i, j, c.code(i, j));
            A_0_CalculsNouveauGraphe(e.doc);
            etoiles_test::MedianesEtoiles(e.doc, m);
            EngineDoc croisements;
            croisements.Points(c.g.points);
            for (auto [i, j] : c.g.links) WriteLink(croisements.doc, i, j, '1');
            A_0_CalculsNouveauGraphe(croisements.doc);
            const int attendu = MedialComponents(croisements.doc.ListBoxPointsGraphe);
            EXPECT_EQ(static_cast<int>(Strands(e.doc.ArrayStringBandelettes).size()), attendu);
            EXPECT_EQ(e.doc.NombreBandesDifferentes, attendu);
        }
    }
}

TEST(StrandIndividualisation, CrossingShiftsTurnCrossingsIntoWalls) {
    // Triangle of "1" links with DeltaCroisement not 0: three strands of two
    // traits (every "1" acts as a transverse wall); a "2" triangle with
    // DeltaCroisementP not 0 has longitudinal walls: a strand inside and one
    // outside. Each shift leaves the other kind of crossing alone.
    for (auto [code, delta, deltaP, strands] : std::vector<std::tuple<char, double, double, int>>{
             {'1', 0.2, 0, 3}, {'2', 0, 0.3, 2}, {'1', 0, 0.3, 1}, {'2', 0.2, 0, 1}}) {
        SCOPED_TRACE(std::string(1, code) + " " + std::to_string(delta) + " " + std::to_string(deltaP));
        EngineDoc e;
        MedianOnly(e.doc);
        e.doc.ListeParametresCouleursBooleanWindow[1] = true;
        e.doc.DeltaCroisement = delta;
        e.doc.DeltaCroisementP = deltaP;
        planes::Load(e, Cycle(3), code);
        B_2_CalculTraitsMediansArray1(e.doc);
        const std::vector<Strand> s = Strands(e.doc.ArrayStringBandelettes);
        EXPECT_EQ(static_cast<int>(s.size()), strands);
    }
}

TEST(StrandIndividualisation, DeadEndsAndBarredCornersAlwaysEnd) {
    // Oriented codes bar corners and leave dead ends with no neighbour ("T",
    // "U"; "R", "S" under a crossing shift): every walk still ends, every row
    // joins one strand, and each strand's rows carry its own corner.
    std::mt19937 rng(99);
    const char codes[] = {'1', '2', '3', '4', 'R', 'S', 'T', 'U', 'V', 'W'};
    std::uniform_int_distribution<int> anyCode(0, 9);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EngineDoc e;
        MedianOnly(e.doc);
        e.doc.ListeParametresCouleursBooleanWindow[1] = true;
        e.doc.DeltaCroisement = round % 2 ? 0.25 : 0;
        e.doc.DeltaCroisementP = round % 3 ? 0 : 0.25;
        const planes::Graph g = planes::RandomPlane(15, rng, 0.3, 8);
        e.Points(g.points);
        for (auto [i, j] : g.links) WriteLink(e.doc, i, j, codes[anyCode(rng)]);
        A_0_CalculsNouveauGraphe(e.doc);
        B_2_CalculTraitsMediansArray1(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const std::vector<Strand> s = Strands(t);
        ASSERT_FALSE(s.empty() && t.Ubound1() > 0);
        EXPECT_EQ(s.empty() ? 0 : s.back().last, t.Ubound1());
        const CornerTable& corners = e.doc.ArrayStringPointsDessin;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const int q = static_cast<int>(t(r, Trait::kLigneCoin));
            ASSERT_TRUE(q >= 1 && q <= corners.Count()) << "row " << r;
            EXPECT_EQ(corners.Row(q).arriving, t(r, Trait::kPointArrivee));
            EXPECT_EQ(corners.Row(q).corner, t(r, Trait::kPointCoin));
            EXPECT_EQ(corners.Row(q).leaving, t(r, Trait::kPointDepart));
        }
    }
}

TEST(StrandIndividualisation, WorkedSmallGraphs) {
    struct Cas {
        const char* name;
        planes::Graph g;
        char code;
        std::vector<int> lengths;
    } cas[] = {
        {"triangle", Cycle(3), '1', {6}},
        {"square", Cycle(4), '1', {4, 4}},
        {"two points, transverse wall", {{{100, 100}, {200, 100}}, {{1, 2}}}, '3', {1, 1}},
        {"three in a row", {{{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}}}, '1', {4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.name);
        MedianRun run(c.g, [&](int, int) { return c.code; });
        std::vector<int> lengths;
        for (const Strand& s : Strands(run.T())) lengths.push_back(s.last - s.first + 1);
        EXPECT_EQ(lengths, c.lengths);
        // Strand 1 starts with the trait of corner row 1.
        EXPECT_EQ(run.T()(1, Trait::kLigneCoin), 1);
    }
}

TEST(StrandIndividualisation, EmptyTable) {
    EngineDoc e;
    e.doc.ArrayStringBandelettes.Redim(0, 46);
    IndividualisationBandelettes(e.doc);
    EXPECT_EQ(e.doc.ArrayStringBandelettes.Ubound1(), 0);
    EXPECT_EQ(e.doc.ArrayStringBandelettes.Ubound2(), 46);
    EXPECT_EQ(e.doc.NombreBandesDifferentes, 0);
    EXPECT_EQ(e.doc.NombreBandesIndependantes, 0);
}

TEST(StrandIndividualisation, RowsFoundByTheirPointsWhenTheyNameNoCorner) {
    // A median method that does not write column 22: the rows are threaded
    // by their points all the same.
    std::mt19937 rng(3);
    MedianRun run(planes::Grid(4, 6, 40, rng), [](int, int) { return '1'; });
    DoubleArray2D& t = run.e.doc.ArrayStringBandelettes;
    for (int r = 1; r <= t.Ubound1(); ++r) t(r, Trait::kLigneCoin) = (r * 7) % 5;  // wrong or none
    IndividualisationBandelettes(run.e.doc);
    EXPECT_EQ(Strands(t).size(), 2u);
}

// ---- Over and under -------------------------------------------------------------

namespace {

// Along every strand, the two halves that meet at a crossing have the same
// level, and each trait passes one crossing over and the next under. The
// halves of a trait lie on its links {j, i} (half A) and {i, k} (half B).
void ExpectAlternation(const DocumentModel& doc) {
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    auto level = [&](int r, int half) {
        const PlacementsDemiTraits p =
            RegleDessusDessous(CodeDuMorceau(t(r, Trait::kCodeArrivee)), CodeDuMorceau(t(r, Trait::kCodeDepart)));
        return half == 0 ? p.a : p.b;
    };
    auto link = [&](int r, int half) -> std::pair<int, int> {
        const int j = static_cast<int>(t(r, 17)), i = static_cast<int>(t(r, 18)), k = static_cast<int>(t(r, 19));
        const int a = half == 0 ? j : k;
        return std::pair<int, int>(std::min(a, i), std::max(a, i));
    };
    for (const Strand& s : Strands(t)) {
        const int n = s.last - s.first + 1;
        bool ok = false;
        for (int entry0 = 0; entry0 < 2 && !ok; ++entry0) {
            int entry = entry0;
            bool good = true;
            for (int p = 0; p < n && good; ++p) {
                const int r = s.first + p, next = s.first + (p + 1) % n;
                const int exit = 1 - entry;
                good = level(r, entry) != level(r, exit) && level(r, exit) != Placement::Aucun;
                // The next trait's entry: its half on the link just left; of
                // two (a dead end), the one on the same level.
                int nextEntry = -1;
                for (int h = 0; h < 2; ++h)
                    if (link(next, h) == link(r, exit) && (nextEntry < 0 || level(next, h) == level(r, exit)))
                        nextEntry = h;
                good = good && nextEntry >= 0 && level(next, nextEntry) == level(r, exit);
                if (p + 1 == n) good = good && nextEntry == entry0;
                entry = nextEntry;
            }
            ok = good;
        }
        EXPECT_TRUE(ok) << "strand from row " << s.first << " of " << n << " traits";
    }
}

}  // namespace

TEST(OverUnder, EveryStrandAlternates) {
    std::mt19937 rng(11);
    for (int round = 0; round < 24; ++round) {
        const char code = round % 2 ? '2' : '1';
        planes::Graph g = round % 4 < 2 ? planes::RandomPlane(14 + round, rng) : planes::Grid(3 + round % 5, 4, 40, rng);
        SCOPED_TRACE("round " + std::to_string(round) + " code " + code);
        MedianRun run(g, [&](int, int) { return code; });
        ExpectAlternation(run.e.doc);
    }
}

// ---- Strand order of the export tables ------------------------------------------

namespace {

// An export's recompute of the median lines alone, then the ordering.
void ExportMedianLines(DocumentModel& doc) {
    export_tables::Vider(doc);
    doc.ModeExport = true;
    B_2_CalculTraitsMediansArray1(doc);
    RangementOrdonneArrayTraitMedian_Contour(doc);
    doc.ModeExport = false;
}

// Each strand's median rows run as one closed chain.
void ExpectChains(const DocumentModel& doc) {
    const DoubleArray2D& m = doc.ArrayTraitsMedian;
    int row = 1;
    for (const Strand& s : Strands(doc.ArrayStringBandelettes)) {
        const int first = row, last = row + 2 * (s.last - s.first + 1) - 1;
        ASSERT_LE(last, m.Ubound1());
        for (int r = first; r <= last; ++r) {
            const int next = r < last ? r + 1 : first;
            EXPECT_LT(Dist(At(m, r, 7), At(m, next, 1)), 1e-6) << "rows " << r << " and " << next;
        }
        row = last + 1;
    }
    EXPECT_EQ(row - 1, m.Ubound1());
}

}  // namespace

TEST(ExportOrder, MedianRowsOfEveryStrandFormOneChain) {
    std::mt19937 rng(5);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EngineDoc e;
        MedianOnly(e.doc);
        const planes::Graph g = round % 2 ? planes::Grid(3 + round % 4, 5, 40, rng) : planes::Triangulation(4, 50, rng);
        planes::Load(e, g, round % 3 ? '1' : '2');
        ExportMedianLines(e.doc);
        ExpectChains(e.doc);
    }
}

TEST(ExportOrder, MissingOrUnexpectedRowsAreLeftAlone) {
    // Recorded rows: no outline rows at all (the outline and fill layers off),
    // and a strand table whose lengths reach past the trait table.
    std::mt19937 rng(8);
    EngineDoc e;
    MedianOnly(e.doc);
    e.doc.NombreBandesDegrade = 3;
    planes::Load(e, planes::Grid(3, 3, 40, rng), '1');
    ExportMedianLines(e.doc);
    EXPECT_EQ(e.doc.ArrayTraitsContourFond.Ubound1(), 0);
    ExpectChains(e.doc);

    e.doc.NombreBandesIndependantes = 50;
    e.doc.ArrayStringBandelettes(1, Trait::kLongueurBande) = 1000;
    EXPECT_NO_THROW(RangementOrdonneArrayTraitMedian_Contour(e.doc));

    // No record (pieces emitted by a method that records nothing): the plain
    // layout, only as far as the tables reach.
    e.doc.LignesExportParTrait.clear();
    e.doc.ArrayTraitsMedian.RedimRows(5);
    e.doc.ArrayTraitsContourFond.RedimRows(3);
    EXPECT_NO_THROW(RangementOrdonneArrayTraitMedian_Contour(e.doc));
}

TEST(ExportOrder, PlainLayoutExchangesTouchingTraitsAndReversesEvenRows) {
    // Two traits of one strand, outline rows of two bands per half.
    EngineDoc e;
    DocumentModel& d = e.doc;
    d.ArrayStringBandelettes.Redim(2, 46);
    DoubleArray2D& t = d.ArrayStringBandelettes;
    // Trait 1 runs P0 (0, 0) -> P1 (10, 0); trait 2 starts at (10.5, 1) and
    // ends at (0.9, 0): trait 1's P0 touches trait 2's P1, so trait 1 is
    // travelled from P1; trait 2's P0 is 10.5 from trait 1's P0, 0.5 from its P1.
    const double traits[2][4] = {{0, 0, 10, 0}, {10.5, 1, 0.9, 0}};
    for (int r = 1; r <= 2; ++r) {
        t(r, 1) = traits[r - 1][0];
        t(r, 2) = traits[r - 1][1];
        t(r, 5) = traits[r - 1][2];
        t(r, 6) = traits[r - 1][3];
        t(r, Trait::kBande) = 1;
        t(r, Trait::kLongueurBande) = 2;
    }
    d.NombreBandesIndependantes = 1;
    d.NombreBandesDegrade = 2;
    d.ArrayTraitsMedian.Redim(4, 11);
    d.ArrayTraitsContourFond.Redim(8, 22);
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c <= 11; ++c) d.ArrayTraitsMedian(r, c) = 100 * r + c;
    for (int r = 1; r <= 8; ++r) d.ArrayTraitsContourFond(r, 0) = r;
    RangementOrdonneArrayTraitMedian_Contour(d);
    // Trait 1 exchanged (rows 1, 2), trait 2 (P0 (10.5, 1) against trait 1's
    // P1 (10, 0)) exchanged too.
    EXPECT_EQ(d.ArrayTraitsMedian(1, 1), 201);
    EXPECT_EQ(d.ArrayTraitsMedian(2, 0), 100);
    EXPECT_EQ(d.ArrayTraitsMedian(2, 1), 107);  // reversed: end first
    EXPECT_EQ(d.ArrayTraitsMedian(2, 7), 101);
    EXPECT_EQ(d.ArrayTraitsMedian(2, 3), 105);
    EXPECT_EQ(d.ArrayTraitsMedian(3, 1), 401);
    EXPECT_EQ(d.ArrayTraitsMedian(4, 1), 307);
    const double contour[] = {2, 1, 4, 3, 6, 5, 8, 7};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(d.ArrayTraitsContourFond(r, 0), contour[r - 1]) << r;
}

namespace {

// One trait of a hand-written trait table: its two crossings, the first
// control of each half and the middle point.
struct TraitEcrit {
    Pt p0, c1, p1, c4, pm;
};

// The trait table holds these traits as one strand, in this order.
void EcrireBrin(DocumentModel& d, const std::vector<TraitEcrit>& traits) {
    const int n = static_cast<int>(traits.size());
    d.ArrayStringBandelettes.Redim(n, 46);
    DoubleArray2D& t = d.ArrayStringBandelettes;
    for (int r = 1; r <= n; ++r) {
        const TraitEcrit& e = traits[static_cast<size_t>(r) - 1];
        int col = 1;
        for (Pt p : {e.p0, e.c1, e.p1, e.c4, e.pm}) {
            t(r, col) = p.x;
            t(r, col + 1) = p.y;
            col += 2;
        }
        t(r, Trait::kBande) = 1;
        t(r, Trait::kRang) = r;
        t(r, Trait::kLongueurBande) = n;
    }
    d.NombreBandesIndependantes = 1;
}

// Median rows numbered by column 0 and column 1 (100 x row + column).
void NumeroterLignes(DoubleArray2D& m, int lignes) {
    m.Redim(lignes, 11);
    for (int r = 1; r <= lignes; ++r)
        for (int c = 0; c <= 11; ++c) m(r, c) = 100 * r + c;
}

}  // namespace

TEST(ExportOrder, DeadEndsAreEnteredByTheHalfThatCarriesOnTheStrand) {
    // A dead end has both crossings on its one link: the touch test finds
    // P0 touching whatever the strand does, so the halves' starting
    // directions decide. The trait before the dead end (here the straight
    // trait from (0, 0) to (20, 0)) arrives at (20, 0) heading right.
    const TraitEcrit droit{{0, 0}, {5, 0}, {20, 0}, {15, 0}, {10, 0}};
    const TraitEcrit parB{{20, 0}, {20, 5}, {20, 0}, {25, 1}, {25, 8}};    // half B heads on to the right
    const TraitEcrit parA{{20, 0}, {25, 1}, {20, 0}, {20, 5}, {25, 8}};    // half A does
    const TraitEcrit egal{{20, 0}, {20, 5}, {20, 0}, {20, 9}, {25, 8}};    // both halves start alike
    const TraitEcrit boucle{{3, 3}, {8, 3}, {3, 3}, {3, 9}, {6, 6}};       // a strand of one trait
    struct Cas {
        const char* nom;
        std::vector<TraitEcrit> brin;
        std::vector<bool> echange;  // per trait: entered by P1
    } cas[] = {
        {"dead end entered by half B", {droit, parB}, {false, true}},
        {"dead end entered by half A", {droit, parA}, {false, false}},
        {"dead end first in its strand", {parA, droit}, {false, false}},
        {"halves alike: the touch test stands", {droit, egal}, {false, true}},
        {"one trait: always exchanged", {boucle}, {true}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        DocumentModel& d = e.doc;
        EcrireBrin(d, c.brin);
        d.NombreBandesDegrade = 0;
        const int traits = static_cast<int>(c.brin.size());
        NumeroterLignes(d.ArrayTraitsMedian, 2 * traits);
        RangementOrdonneArrayTraitMedian_Contour(d);
        for (int t = 1; t <= traits; ++t) {
            const bool echange = c.echange[static_cast<size_t>(t) - 1];
            EXPECT_EQ(d.ArrayTraitsMedian(2 * t - 1, 0), 100 * (echange ? 2 * t : 2 * t - 1)) << "trait " << t;
        }
    }
}

TEST(ExportOrder, PiecesOfEachHalfRunFromEntryToExitBandByBand) {
    // The strand of the plain-layout test, each half in two pieces with two
    // bands: trait 1 is entered by P1; trait 2 too, but its half B emitted
    // nothing (no side), so its only rows are those of half A, the exit.
    EngineDoc e;
    DocumentModel& d = e.doc;
    EcrireBrin(d, {{{0, 0}, {3, 0}, {10, 0}, {7, 0}, {5, 0}}, {{10.5, 1}, {7, 1}, {0.9, 0}, {3, 0}, {5, 1}}});
    d.NombreBandesDegrade = 2;
    NumeroterLignes(d.ArrayTraitsMedian, 6);
    d.ArrayTraitsContourFond.Redim(12, 22);
    for (int r = 1; r <= 12; ++r)
        for (int c = 0; c <= 22; ++c) d.ArrayTraitsContourFond(r, c) = 100 * r + c;
    // Rows as the outline construction appends them: per piece, the bands'
    // outline rows (half A, half B), then the median rows (A, B).
    d.LignesExportParTrait.resize(3);
    d.LignesExportParTrait[1] = {{1, 3}, {2, 4}, {1, 3, 5, 7}, {2, 4, 6, 8}};
    d.LignesExportParTrait[2] = {{5, 6}, {}, {9, 10, 11, 12}, {}};
    RangementOrdonneArrayTraitMedian_Contour(d);

    // Median rows: the entry half's pieces from the crossing in, then the
    // exit half's from the middle out, each reversed.
    struct Mediane {
        int origine;
        bool renversee;
    } mediane[] = {{2, false}, {4, false}, {3, true}, {1, true}, {6, true}, {5, true}};
    for (int r = 1; r <= 6; ++r) {
        const Mediane& m = mediane[r - 1];
        SCOPED_TRACE("median row " + std::to_string(r));
        EXPECT_EQ(d.ArrayTraitsMedian(r, 0), 100 * m.origine);
        EXPECT_EQ(d.ArrayTraitsMedian(r, 1), 100 * m.origine + (m.renversee ? 7 : 1));
        EXPECT_EQ(d.ArrayTraitsMedian(r, 3), 100 * m.origine + (m.renversee ? 5 : 3));
        EXPECT_EQ(d.ArrayTraitsMedian(r, 7), 100 * m.origine + (m.renversee ? 1 : 7));
        EXPECT_EQ(d.ArrayTraitsMedian(r, 9), 100 * m.origine + 9);
    }
    // Outline rows, whole and never reversed: trait 1 band 0 (B1, B2, A2,
    // A1), band 1 likewise; trait 2 band 0 (A2, A1), band 1.
    const int contour[] = {2, 6, 5, 1, 4, 8, 7, 3, 11, 9, 12, 10};
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(d.ArrayTraitsContourFond(r, 0), 100 * contour[r - 1]) << "outline row " << r;
        EXPECT_EQ(d.ArrayTraitsContourFond(r, 1), 100 * contour[r - 1] + 1) << "outline row " << r;
    }
    // The side tables are never reordered.
    EXPECT_EQ(d.ArrayTraitsMedianDessus.Ubound1(), 0);
}

TEST(ExportOrder, RecordsNamingAbsentOrSharedRowsMoveRowsOnlyOnce) {
    // Records that name rows past the tables, rows of another trait and a
    // trait past the trait table: every row present ends up exactly once.
    EngineDoc e;
    DocumentModel& d = e.doc;
    EcrireBrin(d, {{{0, 0}, {3, 0}, {10, 0}, {7, 0}, {5, 0}}, {{10.5, 1}, {7, 1}, {0.9, 0}, {3, 0}, {5, 1}}});
    d.NombreBandesDegrade = 1;
    NumeroterLignes(d.ArrayTraitsMedian, 4);
    d.ArrayTraitsContourFond.Redim(4, 22);
    for (int r = 1; r <= 4; ++r) d.ArrayTraitsContourFond(r, 0) = r;
    d.LignesExportParTrait.resize(5);
    d.LignesExportParTrait[1] = {{1, 9}, {2, 1}, {1, 0, -3, 2}, {2, 40}};
    d.LignesExportParTrait[2] = {{2, 3}, {4, 1}, {3, 2}, {4}};
    d.LignesExportParTrait[4] = {{1}, {2}, {1}, {2}};
    EXPECT_NO_THROW(RangementOrdonneArrayTraitMedian_Contour(d));
    std::vector<int> mediane, contour;
    for (int r = 1; r <= 4; ++r) {
        mediane.push_back(static_cast<int>(d.ArrayTraitsMedian(r, 0)) / 100);
        contour.push_back(static_cast<int>(d.ArrayTraitsContourFond(r, 0)));
    }
    std::sort(mediane.begin(), mediane.end());
    std::sort(contour.begin(), contour.end());
    EXPECT_EQ(mediane, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(contour, (std::vector<int>{1, 2, 3, 4}));
}

// ---- Older strand walks -----------------------------------------------------------

namespace {

// The trait text of a trait table: cell 15 "code*code", 17 "j*i*k", 18 "0".
std::string TraitText(const DoubleArray2D& t) {
    std::string s;
    for (int r = 1; r <= t.Ubound1(); ++r) {
        for (int c = 1; c <= 18; ++c) {
            if (c == 15)
                s += std::string(1, CodeDuMorceau(t(r, 15))) + "*" + std::string(1, CodeDuMorceau(t(r, 20)));
            else if (c == 17)
                s += fw::Str(t(r, 17)) + "*" + fw::Str(t(r, 18)) + "*" + fw::Str(t(r, 19));
            else if (c == 18)
                s += "0";
            if (c < 18) s += ";";
        }
        s += "/";
    }
    return s;
}

}  // namespace

TEST(StrandWalks, EachWalkFollowsOneStrandAndEnds) {
    // A triangle of "1" links (one strand of six) and a square (two of four).
    for (auto [n, length] : std::vector<std::pair<int, int>>{{3, 6}, {4, 4}}) {
        SCOPED_TRACE(n);
        MedianRun run(Cycle(n), [](int, int) { return '1'; });
        DocumentModel& d = run.e.doc;
        const DoubleArray2D& t = d.ArrayStringBandelettes;
        const int j = static_cast<int>(t(1, 17)), i = static_cast<int>(t(1, 18)), k = static_cast<int>(t(1, 19));
        auto numbered = [&](auto read) {
            int count = 0;
            for (int r = 1; r <= t.Ubound1(); ++r) count += read(r) == 7;
            return count;
        };
        for (int walk = 0; walk < 3; ++walk) {
            SCOPED_TRACE(walk);
            d.IndicesBandeFermee.clear();
            d.NombreBandesDifferentes = 7;
            d.StringBandelettes = TraitText(t);
            for (int r = 1; r <= t.Ubound1(); ++r) d.ArrayStringBandelettes(r, 21) = 0;
            if (walk == 0) DenombrerBandesSensNormal(d, 0, j, i, k, "NE", "NO", "end");
            if (walk == 1) DenombrerBandesRetro(d, 0, j, i, k, "ne", "no", "END");
            if (walk == 2) DenombrerBandesRetroArray(d, 0, j, i, k, "NE", "NO", "end");
            EXPECT_EQ(fw::CountFields(d.IndicesBandeFermee, "*") - 1, length);
            // The last entry is the trait the walk began on.
            EXPECT_EQ(fw::NthField(d.IndicesBandeFermee, "*", length),
                      fw::Str(j) + " " + fw::Str(i) + " " + fw::Str(k));
            if (walk < 2)
                EXPECT_EQ(numbered([&](int r) {
                              return fw::Val(ModuleDessin::MatriceLectureElementIJ(d.StringBandelettes, r, 18, "/", ";"));
                          }),
                          length);
            else
                EXPECT_EQ(numbered([&](int r) { return t(r, 21); }), length);
        }
        // A closure mark of another strand: the walk still ends.
        d.IndicesBandeFermee = "999 998 997*";
        DenombrerBandesRetroArray(d, 0, j, i, k, "NE", "NO", "end");
        EXPECT_LE(fw::CountFields(d.IndicesBandeFermee, "*") - 1, t.Ubound1() + 2);
        // Nothing to walk.
        d.StringBandelettes.clear();
        d.IndicesBandeFermee.clear();
        DenombrerBandesSensNormal(d, 0, j, i, k, "NE", "NO", "end");
        EXPECT_EQ(d.IndicesBandeFermee, "");
    }
}

TEST(ExportOrder, RecordedRowsFollowTheOverUnderRule) {
    // Rows appended around a drawer call go to half A, then half B; a half
    // placed nowhere gets none. Outside export mode nothing is recorded.
    struct Cas {
        char a, b;
        size_t rowsA, rowsB;
    } cas[] = {{'1', '1', 1, 1}, {'S', '1', 0, 1}, {'1', 'R', 1, 0}, {'2', '4', 1, 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.a) + c.b);
        EngineDoc e;
        DocumentModel& d = e.doc;
        d.ModeExport = true;
        MorceauContour piece{};
        piece[36] = c.a;
        piece[37] = c.b;
        RecordExportRows(d, 3, c.a, c.b, [&] { B_4_CalculTraitsContours1Array(d, piece); });
        MorceauMedian median{};
        median[20] = c.a;
        median[21] = c.b;
        RecordExportRows(d, 3, c.a, c.b, [&] { B_4_CalculTraitsContours2Array(d, median); });
        ASSERT_EQ(d.LignesExportParTrait.size(), 4u);
        const auto& l = d.LignesExportParTrait[3];
        EXPECT_EQ(l.contourA.size(), c.rowsA);
        EXPECT_EQ(l.contourB.size(), c.rowsB);
        EXPECT_EQ(l.medianA.size(), c.rowsA);
        EXPECT_EQ(l.medianB.size(), c.rowsB);
        if (c.rowsB) {
            EXPECT_EQ(l.medianB[0], static_cast<int>(c.rowsA + 1));
        }
        d.ModeExport = false;
        d.LignesExportParTrait.clear();
        RecordExportRows(d, 1, c.a, c.b, [&] { B_4_CalculTraitsContours2Array(d, median); });
        EXPECT_TRUE(d.LignesExportParTrait.empty());
    }
}

// Interlace regions: the rings of traits around the points of the graph, from
// trait tables built over the corner table, and from hand-made tables.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PlaneGraphs.h"
#include "engine/Faces.h"

namespace {

using planes::Graph;

struct P {
    double x = 0, y = 0;
};
P Mix(P a, P b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
P Mid(P a, P b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Columns of the seven points of a trait in path order.
constexpr int kCols[7] = {1, 3, 11, 9, 13, 7, 5};

// Writes a trait row: start, controls and middle bent towards the corner
// point, end; the ends lie on the middles of the two links, so consecutive
// traits of a point meet there.
void WriteTrait(DoubleArray2D& t, int row, int j, int i, int k, P pj, P pi, P pk) {
    const P p0 = Mid(pj, pi), p1 = Mid(pi, pk);
    const P pm = Mix(Mix(p0, p1, 0.5), pi, 0.5);
    const P pts[7] = {p0, Mix(p0, pi, 0.4), Mix(pm, p0, 0.3), pm, Mix(pm, p1, 0.3), Mix(p1, pi, 0.4), p1};
    for (int q = 0; q < 7; ++q) {
        t(row, kCols[q]) = pts[q].x;
        t(row, kCols[q] + 1) = pts[q].y;
    }
    t(row, 17) = j;
    t(row, 18) = i;
    t(row, 19) = k;
}

// One trait per corner of the corner table, in its order, except the rows
// listed in `skip`.
void TraitsFromCorners(DocumentModel& doc, const std::vector<int>& skip = {}) {
    const CornerTable& c = doc.ArrayStringPointsDessin;
    const GraphTable& g = doc.ListBoxPointsGraphe;
    std::vector<int> rows;
    for (int r = 1; r <= c.Count(); ++r)
        if (std::find(skip.begin(), skip.end(), r) == skip.end()) rows.push_back(r);
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    t.Redim(static_cast<int>(rows.size()), 46);
    auto pt = [&](int p) { return P{g.X(p - 1), g.Y(p - 1)}; };
    for (size_t n = 0; n < rows.size(); ++n) {
        const Corner& k = c.Row(rows[n]);
        WriteTrait(t, static_cast<int>(n) + 1, k.arriving, k.corner, k.leaving, pt(k.arriving), pt(k.corner), pt(k.leaving));
    }
}

// The records of the region list as numbers, each checked to be 14 per trait.
std::vector<std::vector<double>> Records(const DocumentModel& doc) {
    std::vector<std::vector<double>> out;
    const std::string& list = doc.ListePolygonesEntrelacs;
    EXPECT_TRUE(list.empty() || list.back() == '/');
    for (int i = 1; i < fw::CountFields(list, "/"); ++i) {
        const std::string rec = fw::NthField(list, "/", i);
        const int n = fw::CountFields(rec, ";") - 1;
        EXPECT_EQ(fw::NthField(rec, ";", n + 1), "");
        EXPECT_EQ(n % 14, 0) << rec;
        std::vector<double> v;
        for (int k = 1; k <= n; ++k) v.push_back(fw::Val(fw::NthField(rec, ";", k)));
        out.push_back(v);
    }
    return out;
}

std::vector<double> TraitNumbers(const DoubleArray2D& t, int row) {
    std::vector<double> v;
    for (int c : kCols) {
        v.push_back(t(row, c));
        v.push_back(t(row, c + 1));
    }
    return v;
}

struct Regions : EngineDoc {
    explicit Regions(const Graph& g) { planes::Load(*this, g); }
    std::vector<std::vector<double>> Run() {
        B_1_ReconnaissancePolygonesEntrelacsNewArray(doc);
        const auto recs = Records(doc);
        EXPECT_NE(doc.PolygonesEntrelacsGroup2D, nullptr);
        EXPECT_EQ(doc.PolygonesEntrelacsGroup2D->Count(), static_cast<int>(recs.size()));
        EXPECT_EQ(fw::CountFields(doc.ListeCouleursPolygonesEntrelacs, "/") - 1, static_cast<int>(recs.size()));
        return recs;
    }
};

const Graph kOneLink = {{{100, 100}, {160, 100}}, {{1, 2}}};
const Graph kStar = {{{130, 130}, {190, 130}, {100, 80}, {100, 180}}, {{1, 2}, {1, 3}, {1, 4}}};

TEST(InterlaceRegions, WorkedGraphs) {
    {
        Regions e({{{100, 100}}, {}});
        TraitsFromCorners(e.doc);
        EXPECT_TRUE(e.Run().empty());
        EXPECT_EQ(e.doc.ListeCouleursPolygonesEntrelacs, "");
    }
    {
        // One link: two dead ends, a region of one trait each.
        Regions e(kOneLink);
        TraitsFromCorners(e.doc);
        e.doc.CouleurPolygonesEntrelacsStart = fw::Color(255, 0, 0);  // hue 0
        e.doc.CouleurPolygonesEntrelacsEnd = fw::Color(0, 0, 255);    // hue 2/3, saturation and value 1
        const auto recs = e.Run();
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0], TraitNumbers(e.doc.ArrayStringBandelettes, 1));
        EXPECT_EQ(recs[1], TraitNumbers(e.doc.ArrayStringBandelettes, 2));
        EXPECT_EQ(fw::NthField(e.doc.ListeCouleursPolygonesEntrelacs, "/", 1), "0;1;1");
        EXPECT_NEAR(fw::Val(fw::NthField(e.doc.ListeCouleursPolygonesEntrelacs, "/", 2)), 1.0 / 3, 1e-12);
        EXPECT_EQ(e.doc.PolygonesEntrelacsGroup2D->Item(0)->FillColor, fw::Color(255, 0, 0));
        EXPECT_EQ(e.doc.PolygonesEntrelacsGroup2D->Item(1)->FillColor, fw::Color::HSV(1.0 / 3, 1, 1));
    }
    {
        // A point with three links: one ring of three traits, begun with the
        // trait of its first row, recorded once; then the three ends.
        Regions e(kStar);
        TraitsFromCorners(e.doc);
        const auto recs = e.Run();
        ASSERT_EQ(recs.size(), 4u);
        ASSERT_EQ(recs[0].size(), 42u);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        EXPECT_EQ(std::vector<double>(recs[0].begin(), recs[0].begin() + 14), TraitNumbers(t, 1));
        for (int r = 1; r < 4; ++r) EXPECT_EQ(recs[r].size(), 14u);
        EXPECT_EQ(e.doc.PolygonesEntrelacsGroup2D->Count(), 4);
        const auto* ring = static_cast<const fw::FigureShape*>(e.doc.PolygonesEntrelacsGroup2D->Item(0));
        EXPECT_EQ(ring->Count(), 6);  // two cubics per trait, the ring closed
        EXPECT_EQ(ring->BorderColor, fw::Color(0, 0, 0));
    }
}

TEST(InterlaceRegions, SidesFollowTheMedianMethod) {
    struct Cas {
        const char* method;
        bool straight;
    };
    const Cas cas[] = {{"arrondi", false},  {"celtique", false}, {"plume", false},   {"Encapsulation", false},
                       {"Interpolation", false}, {"zellige", true}, {"ZELLIGE", true}, {"Alhambra", true},
                       {"voronoï", true},   {"VORONOÏ", true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.method);
        Regions e(kStar);
        TraitsFromCorners(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = c.method;
        e.Run();
        const auto* ring = static_cast<const fw::FigureShape*>(e.doc.PolygonesEntrelacsGroup2D->Item(0));
        ASSERT_EQ(ring->Count(), c.straight ? 18 : 6);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        // Trait 1's first half: a cubic start to middle, or three segments
        // through its controls.
        const fw::CurveShape& s = ring->Segments[0];
        EXPECT_EQ(s.Order, c.straight ? 0 : 2);
        EXPECT_EQ(s.X, t(1, 1));
        EXPECT_EQ(s.Y, t(1, 2));
        const fw::CurveShape& h = ring->Segments[c.straight ? 2 : 0];
        EXPECT_EQ(h.X2, t(1, 9));
        EXPECT_EQ(h.Y2, t(1, 10));
        if (!c.straight) {
            EXPECT_EQ(h.ControlX[0], t(1, 3));
            EXPECT_EQ(h.ControlY[1], t(1, 12));
        }
    }
}

TEST(InterlaceRegions, ARingThatDoesNotEndWhereItBeganGetsAClosingSide) {
    struct Cas {
        double dx, dy;  // the last point moved away from the first
        int sides;
    };
    const Cas cas[] = {{0, 0, 4}, {5, 0, 5}, {0, 5, 5}, {5, 5, 5}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy));
        EngineDoc e;
        DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        t.Redim(2, 46);
        WriteTrait(t, 1, 2, 1, 3, {160, 100}, {100, 100}, {100, 160});
        WriteTrait(t, 2, 3, 1, 2, {100, 160}, {100, 100}, {160, 100});
        t(2, 5) += c.dx;
        t(2, 6) += c.dy;
        B_1_ReconnaissancePolygonesEntrelacsNewArray(e.doc);
        ASSERT_EQ(e.doc.PolygonesEntrelacsGroup2D->Count(), 1);
        const auto* ring = static_cast<const fw::FigureShape*>(e.doc.PolygonesEntrelacsGroup2D->Item(0));
        ASSERT_EQ(ring->Count(), c.sides);
        if (c.sides == 5) {
            const fw::CurveShape& side = ring->Segments[4];
            EXPECT_EQ(side.Order, 0);
            EXPECT_EQ(side.X, t(1, 1));
            EXPECT_EQ(side.Y, t(1, 2));
            EXPECT_EQ(side.X2, t(2, 5));
            EXPECT_EQ(side.Y2, t(2, 6));
        }
    }
}

TEST(InterlaceRegions, OpenRingsAndInconsistentTablesEnd) {
    {
        // A missing trait leaves the centre's ring open: no region for it.
        Regions e(kStar);
        TraitsFromCorners(e.doc, {2});
        const auto recs = e.Run();
        ASSERT_EQ(recs.size(), 3u);
        for (const auto& r : recs) EXPECT_EQ(r.size(), 14u);
    }
    {
        // Two corners of point 1 leave towards 3: the walk would come round
        // without returning to its start; it closes with what it gathered.
        EngineDoc e;
        DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        t.Redim(3, 46);
        WriteTrait(t, 1, 2, 1, 3, {160, 100}, {100, 100}, {100, 160});
        WriteTrait(t, 2, 3, 1, 4, {100, 160}, {100, 100}, {40, 100});
        WriteTrait(t, 3, 4, 1, 3, {40, 100}, {100, 100}, {100, 160});
        B_1_ReconnaissancePolygonesEntrelacsNewArray(e.doc);
        const auto recs = Records(e.doc);
        ASSERT_EQ(recs.size(), 1u);
        EXPECT_EQ(recs[0].size(), 42u);
    }
    {
        // Two rings on the same coordinates are one region.
        EngineDoc e;
        DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        t.Redim(4, 46);
        WriteTrait(t, 1, 2, 1, 3, {160, 100}, {100, 100}, {100, 160});
        WriteTrait(t, 2, 3, 1, 2, {100, 160}, {100, 100}, {160, 100});
        WriteTrait(t, 3, 5, 4, 6, {160, 100}, {100, 100}, {100, 160});
        WriteTrait(t, 4, 6, 4, 5, {100, 160}, {100, 100}, {160, 100});
        B_1_ReconnaissancePolygonesEntrelacsNewArray(e.doc);
        EXPECT_EQ(Records(e.doc).size(), 1u);
    }
}

TEST(InterlaceRegions, EveryLinkedPointOfGeneratedGraphsHasItsClosedRing) {
    std::mt19937 rng(5);
    std::vector<Graph> graphs;
    for (int k = 0; k < 4; ++k) graphs.push_back(planes::Grid(6, 6, 30, rng, 0.7));
    graphs.push_back(planes::Triangulation(5, 40, rng));
    for (int n : {10, 50}) graphs.push_back(planes::RandomPlane(n, rng, 0.2, 8));
    int index = 0;
    for (const Graph& g : graphs) {
        SCOPED_TRACE("graph " + std::to_string(index++));
        Regions e(g);
        TraitsFromCorners(e.doc);
        const auto recs = e.Run();
        const GraphTable& table = e.doc.ListBoxPointsGraphe;
        std::vector<int> linked;
        for (int p = 1; p <= table.ListCount(); ++p)
            if (!table.Links(p).empty()) linked.push_back(p);
        ASSERT_EQ(recs.size(), linked.size());
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        int row = 1;
        for (size_t i = 0; i < recs.size(); ++i) {
            // Regions in the order of their points, each beginning with the
            // point's first trait and holding one trait per link.
            const size_t degree = table.Links(linked[i]).size();
            ASSERT_EQ(recs[i].size(), 14 * degree);
            EXPECT_EQ(t(row, 18), linked[i]);
            EXPECT_EQ(std::vector<double>(recs[i].begin(), recs[i].begin() + 14), TraitNumbers(t, row));
            row += static_cast<int>(degree);
            // Each trait ends where the next begins, the last where the first does.
            for (size_t k = 0; k < degree; ++k) {
                const size_t next = (k + 1) % degree;
                EXPECT_EQ(recs[i][14 * k + 12], recs[i][14 * next]);
                EXPECT_EQ(recs[i][14 * k + 13], recs[i][14 * next + 1]);
            }
            const auto* ring = static_cast<const fw::FigureShape*>(e.doc.PolygonesEntrelacsGroup2D->Item(static_cast<int>(i)));
            EXPECT_EQ(ring->Count(), static_cast<int>(2 * degree));
        }
        // A second run gives the same.
        const std::string list = e.doc.ListePolygonesEntrelacs, colours = e.doc.ListeCouleursPolygonesEntrelacs;
        e.Run();
        EXPECT_EQ(e.doc.ListePolygonesEntrelacs, list);
        EXPECT_EQ(e.doc.ListeCouleursPolygonesEntrelacs, colours);
    }
}

}  // namespace

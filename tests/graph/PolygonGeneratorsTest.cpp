// The regular and star polygons of the polygon tools: the points they find or
// add, their links, their face records, and the second click that runs them
// on the table scaled by 100.
#include <numbers>

#include "GeneratorTestSupport.h"
#include "geometry/ModuleDessin.h"

namespace {

using gentest::Distance;
using gentest::GenDoc;
using gentest::P;
using Pairs = std::set<std::pair<int, int>>;

constexpr double kPi = std::numbers::pi;

TEST(PolygonGenerators, SquareOnAnEdgeStandsAboveItAndReusesTheClickedPoints) {
    GenDoc g;
    g.Points({{0, 0}, {100, 0}});
    DessinPolygone(g.doc, 1, 0, 0, 2, 100, 0, 4);
    ASSERT_EQ(g.Count(), 4);
    EXPECT_NEAR(g.Point(3).x, 100, 1e-9);
    EXPECT_NEAR(g.Point(3).y, -100, 1e-9);
    EXPECT_NEAR(g.Point(4).x, 0, 1e-9);
    EXPECT_NEAR(g.Point(4).y, -100, 1e-9);
    EXPECT_EQ(g.Links(), (Pairs{{1, 2}, {1, 4}, {2, 3}, {3, 4}}));
    EXPECT_EQ(g.Codes(), (std::set<char>{'1'}));
    // The record runs P2, the further vertices anticlockwise, P1; no centre.
    const auto records = g.Records();
    ASSERT_EQ(records.size(), 1u);
    const std::vector<P> expected = {{100, 0}, {100, -100}, {0, -100}, {0, 0}};
    ASSERT_EQ(records[0].size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(records[0][k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(records[0][k].y, expected[k].y, 1e-9) << k;
    }
    EXPECT_EQ(g.doc.ListeCouleursPolygonesGraphe, "0;0;" + fw::Str(127 / 255.0) + "/");
    ASSERT_TRUE(g.doc.PolygonesGroup2D);
    ASSERT_EQ(g.doc.PolygonesGroup2D->Count(), 1);
    const auto* figure = dynamic_cast<const fw::FigureShape*>(g.doc.PolygonesGroup2D->Item(0));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->Count(), 3);
    EXPECT_EQ(figure->FillColor, fw::Color(127, 127, 127));
    EXPECT_EQ(figure->BorderColor, fw::Color(0, 0, 0));
}

// Regular polygons on many edges, checked by plane geometry alone.
TEST(PolygonGenerators, EveryPolygonIsRegularOnTheAnticlockwiseSideOfItsEdge) {
    struct Case {
        int n;
        P p1, p2;
    };
    const Case cases[] = {{3, {0, 0}, {100, 0}},       {4, {250, 130}, {170, 260}}, {5, {-40, 7}, {-40, -93}},
                          {6, {1000, 1000}, {900, 1000}}, {7, {3, 4}, {123.5, 77.25}}, {8, {0, 0}, {0, 3000}},
                          {12, {500, -20}, {530, 11}},   {17, {0, 0}, {900, 450}},   {50, {1, 2}, {61, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        GenDoc g;
        g.Points({{c.p1.x, c.p1.y}, {c.p2.x, c.p2.y}});
        DessinPolygone(g.doc, 1, c.p1.x, c.p1.y, 2, c.p2.x, c.p2.y, c.n);
        ASSERT_EQ(g.Count(), c.n);
        const Pairs links = g.Links();
        ASSERT_EQ(static_cast<int>(links.size()), c.n);
        const double d = Distance(c.p1, c.p2);
        for (auto [a, b] : links) EXPECT_NEAR(Distance(g.Point(a), g.Point(b)), d, 1e-9 * d);
        for (int p = 1; p <= c.n; ++p) EXPECT_EQ(g.Degree(p), 2);
        P centre;
        for (int p = 1; p <= c.n; ++p) {
            centre.x += g.Point(p).x / c.n;
            centre.y += g.Point(p).y / c.n;
        }
        const double r = d / (2 * std::sin(kPi / c.n));
        for (int p = 1; p <= c.n; ++p) EXPECT_NEAR(Distance(centre, g.Point(p)), r, 1e-9 * r);
        // Left of P1 -> P2 as seen on the screen: the direction turned by
        // +90 degrees there is (dy, -dx).
        const double dx = c.p2.x - c.p1.x, dy = c.p2.y - c.p1.y;
        EXPECT_GT((centre.x - c.p1.x) * dy - (centre.y - c.p1.y) * dx, 0);
        ASSERT_EQ(g.Records().size(), 1u);
        EXPECT_GT(gentest::AireEcran(g.Records()[0]), 0);
    }
}

TEST(PolygonGenerators, FromTheCentreTheGivenVertexIsTheLastAndSpokesFollowTheBox) {
    for (bool spokes : {false, true}) {
        SCOPED_TRACE(spokes);
        GenDoc g;
        g.Points({{500, 500}, {600, 500}});
        g.doc.CheckBoxRelierAuCentre.Value = spokes;
        DessinPolygoneCentre(g.doc, 1, 500, 500, 2, 600, 500, 6);
        ASSERT_EQ(g.Count(), 7) << "five new vertices; the centre and the given vertex are found again";
        for (int p = 3; p <= 7; ++p) EXPECT_NEAR(Distance(g.Point(p), {500, 500}), 100, 1e-9);
        EXPECT_EQ(g.Degree(1), spokes ? 6 : 0);
        EXPECT_EQ(g.Links().size(), spokes ? 12u : 6u);
        const auto records = g.Records();
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].size(), 6u);
        EXPECT_NEAR(records[0][5].x, 600, 1e-9);
        EXPECT_NEAR(records[0][5].y, 500, 1e-9);
    }
}

TEST(PolygonGenerators, SpokesJoinEveryVertexToANewCentrePoint) {
    GenDoc g;
    g.Points({{0, 0}, {100, 0}});
    g.doc.CheckBoxRelierAuCentre.Value = true;
    DessinPolygone(g.doc, 1, 0, 0, 2, 100, 0, 4);
    ASSERT_EQ(g.Count(), 5);
    EXPECT_NEAR(g.Point(5).x, 50, 1e-9);
    EXPECT_NEAR(g.Point(5).y, -50, 1e-9);
    EXPECT_EQ(g.Degree(5), 4);
    EXPECT_EQ(g.Links().size(), 8u);
}

// Each distinct star polygon once: step s + 1 on n positions gives
// gcd(n, s + 1) polygons of n / gcd(n, s + 1) vertices, whose chords all have
// the length 2 R sin(q pi / n), q the step taken the shorter way round.
TEST(PolygonGenerators, StarStepsBuildEachDistinctStarPolygonOnce) {
    struct Case {
        int n, saut;
        size_t records, verticesEach, links;
        int q;  // the step the shorter way round
    };
    const Case cases[] = {
        {5, 1, 1, 5, 5, 2},   // a pentagram, not twice
        {6, 1, 2, 3, 6, 2},   // two triangles: the six-pointed star
        {7, 1, 1, 7, 7, 2},   {7, 2, 1, 7, 7, 3},   {8, 1, 2, 4, 8, 2}, {8, 2, 1, 8, 8, 3},
        {9, 2, 3, 3, 9, 3},   {10, 3, 2, 5, 10, 4}, {12, 2, 3, 4, 12, 3}, {12, 3, 4, 3, 12, 4},
        {5, 3, 1, 5, 5, 1},   // a step left from a larger side count: the plain pentagon
        {6, 2, 0, 2, 3, 3},   // half the turn: three diameters, no face
        {4, 3, 0, 1, 0, 0},   // a whole turn: the four vertices alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "/" << c.saut);
        GenDoc g;
        g.Points({{0, 0}, {100, 0}});
        g.doc.Saut = c.saut;
        DessinPolygone(g.doc, 1, 0, 0, 2, 100, 0, c.n);
        EXPECT_EQ(g.Count(), c.n) << "the vertex positions of the plain polygon, P1 and P2 among them";
        const auto records = g.Records();
        EXPECT_EQ(records.size(), c.records);
        for (const auto& r : records) EXPECT_EQ(r.size(), c.verticesEach);
        const Pairs links = g.Links();
        EXPECT_EQ(links.size(), c.links);
        const double radius = 100 / (2 * std::sin(kPi / c.n));
        for (auto [a, b] : links)
            EXPECT_NEAR(Distance(g.Point(a), g.Point(b)), 2 * radius * std::sin(c.q * kPi / c.n), 1e-9);
        if (c.q > 0 && 2 * c.q < c.n) {
            for (int p = 1; p <= c.n; ++p) EXPECT_EQ(g.Degree(p), 2) << p;
        }
        if (c.records > 0) {
            ASSERT_TRUE(g.doc.PolygonesGroup2D);
            const auto* f = dynamic_cast<const fw::FigureShape*>(g.doc.PolygonesGroup2D->Item(0));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(static_cast<size_t>(f->Count()), c.verticesEach - 1) << "the last row's figure";
        }
        const std::string& couleurs = g.doc.ListeCouleursPolygonesGraphe;
        EXPECT_EQ(static_cast<size_t>(std::count(couleurs.begin(), couleurs.end(), '/')), c.records);
    }
}

TEST(PolygonGenerators, TheStepStructureFollowsTheCommonDivisor) {
    struct Case {
        int n, saut, builderStep, polygons, vertices;
    };
    const Case cases[] = {{5, 0, 0, 1, 5},  {6, 1, 1, 2, 3},   {9, 5, 5, 3, 3},   {5, 4, 4, 5, 1},
                          {5, 7, 2, 1, 5},  {4, -3, 0, 1, 4},  {50, 23, 23, 2, 25}, {7, 2000000000, 5, 1, 7}};
    for (const Case& c : cases) {
        const GenerateursFormes::Etoile e = GenerateursFormes::EtoilePour(c.n, c.saut);
        EXPECT_EQ(e.Saut, c.builderStep) << c.n << "/" << c.saut;
        EXPECT_EQ(e.Polygones, c.polygons) << c.n << "/" << c.saut;
        EXPECT_EQ(e.Sommets, c.vertices) << c.n << "/" << c.saut;
    }
}

TEST(PolygonGenerators, VerticesMergeOnlyWithPointsWithinTheCaptureDistance) {
    GenDoc g;
    // Point 3 lies 9.5 units from the vertex (100, -100) on both axes, point 4
    // 10.5 units from the vertex (0, -100): only the first is captured.
    g.Points({{0, 0}, {100, 0}, {109.5, -109.5}, {-10.5, -89.5}});
    DessinPolygone(g.doc, 1, 0, 0, 2, 100, 0, 4);
    ASSERT_EQ(g.Count(), 5);
    EXPECT_EQ(g.Links(), (Pairs{{1, 2}, {1, 5}, {2, 3}, {3, 5}}));
    EXPECT_EQ(g.Degree(4), 0);
}

TEST(PolygonGenerators, ThePointNumbersGivenChangeNothing) {
    auto run = [](int i1, int i2) {
        GenDoc g;
        g.Points({{0, 0}, {100, 0}, {300, 300}});
        DessinPolygoneCentre(g.doc, i1, 0, 0, i2, 100, 0, 5);
        DessinPolygone(g.doc, i1, 0, 0, i2, 100, 0, 5);
        return std::make_pair(g.Strings(), g.doc.ListePolygones);
    };
    const auto reference = run(1, 2);
    for (auto [i1, i2] : {std::pair{3, 3}, std::pair{0, -7}, std::pair{2, 1}, std::pair{99, 100}})
        EXPECT_EQ(run(i1, i2), reference) << i1 << " " << i2;
}

TEST(PolygonGenerators, DegenerateCallsAddNoFace) {
    // Side counts outside 3 to 50 add nothing.
    for (int n : {-1, 0, 1, 2, 51, 1000}) {
        GenDoc g;
        g.Points({{0, 0}, {100, 0}});
        DessinPolygone(g.doc, 1, 0, 0, 2, 100, 0, n);
        DessinPolygoneCentre(g.doc, 1, 0, 0, 2, 100, 0, n);
        EXPECT_EQ(g.Count(), 2) << n;
        EXPECT_TRUE(g.Links().empty()) << n;
        EXPECT_TRUE(g.doc.ListePolygones.empty()) << n;
    }
    // Two clicks on one place: every vertex is that point; no link, no face.
    for (bool spokes : {false, true}) {
        GenDoc g;
        g.Points({{40, 40}});
        g.doc.CheckBoxRelierAuCentre.Value = spokes;
        DessinPolygone(g.doc, 1, 40, 40, 1, 40, 40, 6);
        DessinPolygoneCentre(g.doc, 1, 40, 40, 1, 40, 40, 6);
        EXPECT_EQ(g.Count(), 1);
        EXPECT_EQ(g.Strings(), (std::vector<std::string>{"0"}));
        EXPECT_TRUE(g.doc.ListePolygones.empty());
        EXPECT_TRUE(g.doc.ListeCouleursPolygonesGraphe.empty());
        EXPECT_FALSE(g.doc.PolygonesGroup2D);
    }
}

TEST(PolygonGenerators, TheEarlierFormTakesTheGivenPointsAsItsFirstTwoVertices) {
    GenDoc g;
    g.Points({{0, 0}, {100, 0}, {700, 700}});
    // Point 3 stands for the second vertex although it lies elsewhere.
    DessinPolygoneRayon(g.doc, 1, 0, 0, 3, 100, 0, 4);
    ASSERT_EQ(g.Count(), 5);
    EXPECT_NEAR(g.Point(4).x, 100, 1e-9);
    EXPECT_NEAR(g.Point(4).y, -100, 1e-9);
    EXPECT_EQ(g.Links(), (Pairs{{1, 3}, {3, 4}, {4, 5}, {1, 5}}));
    EXPECT_EQ(g.Degree(2), 0);
    g.doc.Saut = 1;  // no star step in this form
    DessinPolygoneRayon(g.doc, 1, 0, 0, 2, 100, 0, 4);
    EXPECT_EQ(g.Records().size(), 2u);
    EXPECT_EQ(g.Records()[1].size(), 4u);
}

// The second click runs the generator on the table scaled by 100; what it
// leaves in the face list and the figure is in canvas pixels, and the drawing
// is redrawn once, from the table as it stands afterwards.
TEST(PolygonGenerators, TheSecondClickLeavesFacesInCanvasPixelsAndRedrawsOnce) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        GenDoc g;
        g.doc.AucunLienChoisi = true;
        g.doc.TypePolygone = type;
        g.doc.NbCotesPolygone = 5;
        g.Points({{381.8873095, 100}, {401.25, 130.5}});
        std::vector<std::string> tableAtRedraw;
        g.doc.Hooks.DessinDesEntrelacs = [&](DocumentModel& d, std::string_view) {
            ++g.redraws;
            tableAtRedraw.push_back(d.ListBoxPointsGraphe.Cell(0, 0));
            EXPECT_EQ(d.EchelleGenerateurs, 1);
        };
        ClickOnOvalPointGraphe(g.doc, 1);
        ClickOnOvalPointGraphe(g.doc, 2);
        EXPECT_EQ(g.redraws, 1);
        EXPECT_EQ(tableAtRedraw, (std::vector<std::string>{"381.8873095"}));
        EXPECT_EQ(g.doc.EchelleGenerateurs, 1);
        ASSERT_EQ(g.Count(), type == 0 ? 5 : 6);
        EXPECT_EQ(g.Texts(0), (std::pair<std::string, std::string>{"381.8873095", "100"}));
        const auto records = g.Records();
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].size(), 5u);
        // Each vertex of the record is a point of the graph.
        for (const P& v : records[0]) {
            double best = 1e300;
            for (int p = 1; p <= g.Count(); ++p) best = std::min(best, Distance(v, g.Point(p)));
            EXPECT_LT(best, 1e-9);
        }
        const fw::Box2D box = fw::BoundingBox(*g.doc.PolygonesGroup2D);
        EXPECT_GT(box.left, 300);
        EXPECT_LT(box.right, 500);
        EXPECT_EQ(g.Codes(), (std::set<char>{'1'}));
    }
}

}  // namespace

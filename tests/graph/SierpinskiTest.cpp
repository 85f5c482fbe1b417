// The fractal polygons: n copies of the polygon in its corners, level after
// level, only the deepest level added to the graph.
#include <cmath>
#include <numbers>

#include "GeneratorTestSupport.h"

namespace {

using gentest::Distance;
using gentest::GenDoc;
using gentest::P;

// The first edge as the generator receives it from the second click on two
// points 100 pixels apart: 10000 units long.
constexpr double kD = 10000;

void Build(GenDoc& g, int n, int levels) {
    g.Points({{0, 0}, {kD, 0}});
    g.doc.NbIterationsSierpinski = levels;
    g.doc.CompteurRecursif = 0;
    DessinPolygoneFractalSierpinski(g.doc, 0, 0, kD, 0, n);
}

TEST(Sierpinski, PointLinkAndLeafCountsPerSideCountAndDepth) {
    struct Case {
        int n, levels, points, links, leaves;
    };
    const Case cases[] = {
        {4, 1, 9, 12, 4},     {4, 2, 25, 40, 16},   {4, 3, 81, 144, 64},  // the 2^k by 2^k squares
        {5, 1, 20, 25, 5},    {5, 2, 95, 125, 25},                        // pentagons touching at corners
        {6, 1, 30, 36, 6},    {8, 1, 48, 56, 8},                          // hexagons at corners, octagons at sides
        {3, 1, 6, 9, 3},      {3, 2, 15, 27, 9},    {3, 3, 42, 81, 27},   // the Sierpinski triangle
        {6, 0, 6, 6, 1},                                                   // no level: the polygon itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " depth " << c.levels);
        GenDoc g;
        Build(g, c.n, c.levels);
        EXPECT_EQ(g.Count(), c.points);
        EXPECT_EQ(static_cast<int>(g.Links().size()), c.links);
        const auto leaves = g.Records();
        ASSERT_EQ(static_cast<int>(leaves.size()), c.leaves);
        EXPECT_EQ(g.doc.CompteurRecursif, 0);
        // Every leaf is regular, of side d r^k, inside the first polygon's
        // circle, and no two leaves overlap.
        const double r = GenerateursFormes::RapportSierpinski(c.n);
        const double side = kD * std::pow(r, c.levels);
        const double radius = kD / (2 * std::sin(std::numbers::pi / c.n));
        const P centre{kD / 2, -kD / (2 * std::tan(std::numbers::pi / c.n))};
        for (const auto& leaf : leaves) {
            ASSERT_EQ(static_cast<int>(leaf.size()), c.n);
            for (size_t k = 0; k < leaf.size(); ++k) {
                EXPECT_NEAR(Distance(leaf[k], leaf[(k + 1) % leaf.size()]), side, 1e-9 * kD);
                EXPECT_LE(Distance(leaf[k], centre), radius + 1e-9 * kD);
            }
        }
        for (size_t a = 0; a < leaves.size(); ++a)
            for (size_t b = a + 1; b < leaves.size(); ++b)
                EXPECT_FALSE(gentest::SeChevauchent(leaves[a], leaves[b], 1e-6 * kD)) << a << " " << b;
    }
}

TEST(Sierpinski, TheRatioKeepsTheChildrenApartButTouching) {
    EXPECT_NEAR(GenerateursFormes::RapportSierpinski(4), 0.5, 1e-15);
    EXPECT_NEAR(GenerateursFormes::RapportSierpinski(5), 0.381966, 1e-6);
    EXPECT_NEAR(GenerateursFormes::RapportSierpinski(6), 1.0 / 3, 1e-15);
    EXPECT_NEAR(GenerateursFormes::RapportSierpinski(8), 0.292893, 1e-6);
    // For more sides too the children in the corners never overlap, and each
    // touches the next one.
    for (int n = 3; n <= 20; ++n) {
        SCOPED_TRACE(n);
        GenDoc g;
        Build(g, n, 1);
        const auto leaves = g.Records();
        ASSERT_EQ(static_cast<int>(leaves.size()), n);
        for (int a = 0; a < n; ++a) {
            const auto& next = leaves[static_cast<size_t>((a + 1) % n)];
            EXPECT_GE(gentest::SommetsCommuns(leaves[static_cast<size_t>(a)], next, 1e-7 * kD), 1);
            for (int b = a + 1; b < n; ++b)
                EXPECT_FALSE(gentest::SeChevauchent(leaves[static_cast<size_t>(a)], leaves[static_cast<size_t>(b)],
                                                    1e-6 * kD));
        }
    }
}

TEST(Sierpinski, TheDepthIsBoundedSoThatTheFigureStaysWithinAFewThousandPoints) {
    struct Case {
        int n, asked, leaves;
    };
    const Case cases[] = {{4, 5, 1024}, {5, 5, 625}, {6, 5, 216}, {8, 5, 512}, {17, 5, 289}, {18, 5, 18}, {50, 5, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        GenDoc g;
        Build(g, c.n, c.asked);
        EXPECT_EQ(static_cast<int>(g.Records().size()), c.leaves);
        EXPECT_LE(g.Count(), GenerateursFormes::kMaxSommetsSierpinski);
        EXPECT_EQ(g.doc.CompteurRecursif, 0);
    }
    // The squares of five levels are the whole grid of 32 x 32.
    GenDoc g;
    Build(g, 4, 5);
    EXPECT_EQ(g.Count(), 33 * 33);
    EXPECT_EQ(g.Links().size(), 2u * 32 * 33);
}

TEST(Sierpinski, TheCounterStartsTheLevels) {
    // Called with the counter at or above the depth, it adds one polygon.
    for (int counter : {1, 2, 7}) {
        GenDoc g;
        g.Points({{0, 0}, {100, 0}});
        g.doc.NbIterationsSierpinski = 1;
        g.doc.CompteurRecursif = counter;
        DessinPolygoneFractalSierpinski(g.doc, 0, 0, 100, 0, 4);
        EXPECT_EQ(g.Records().size(), 1u) << counter;
        EXPECT_EQ(g.doc.CompteurRecursif, counter);
    }
    // A counter below 0 asks for more levels: still bounded.
    GenDoc g;
    g.Points({{0, 0}, {kD, 0}});
    g.doc.NbIterationsSierpinski = 5;
    g.doc.CompteurRecursif = -1000;
    DessinPolygoneFractalSierpinski(g.doc, 0, 0, kD, 0, 6);
    EXPECT_EQ(g.Records().size(), 216u);
}

TEST(Sierpinski, LeavesAreBuiltAsPolygonsAre) {
    // Star step 1 on hexagons: each leaf is two triangles.
    {
        GenDoc g;
        g.doc.Saut = 1;
        Build(g, 6, 1);
        const auto records = g.Records();
        EXPECT_EQ(records.size(), 12u);
        for (const auto& r : records) EXPECT_EQ(r.size(), 3u);
    }
    // The centre box: every leaf its own centre and spokes, none for the
    // polygons of the dividing levels.
    {
        GenDoc g;
        g.doc.CheckBoxRelierAuCentre.Value = true;
        Build(g, 4, 1);
        ASSERT_EQ(g.Count(), 9 + 4);
        EXPECT_EQ(g.Links().size(), 12u + 16u);
        // The four new centres are the quarters' centres, each with its spokes.
        const P centres[] = {{kD / 4, -kD / 4}, {3 * kD / 4, -kD / 4}, {3 * kD / 4, -3 * kD / 4}, {kD / 4, -3 * kD / 4}};
        for (const P& c : centres) {
            int found = 0;
            for (int p = 1; p <= g.Count(); ++p)
                if (Distance(g.Point(p), c) < 1e-6) {
                    found = p;
                    EXPECT_EQ(g.Degree(p), 4);
                }
            EXPECT_GT(found, 0) << c.x << " " << c.y;
        }
    }
}

TEST(Sierpinski, TheSecondClickBuildsItForEitherPolygonTool) {
    for (int type : {0, 1}) {
        GenDoc g;
        g.doc.TypePolygone = type;
        g.doc.NbCotesPolygone = 4;
        g.doc.NbIterationsSierpinski = 2;
        g.doc.CheckBoxSierpinski.Value = true;
        g.doc.CompteurRecursif = 3;
        g.Points({{60, 200}, {120, 200}});
        ClickOnOvalPointGraphe(g.doc, 1);
        ClickOnOvalPointGraphe(g.doc, 2);
        EXPECT_EQ(g.Count(), 25) << type;
        EXPECT_EQ(g.Links().size(), 40u) << type;
        EXPECT_EQ(g.doc.CompteurRecursif, 0);
        EXPECT_EQ(g.redraws, 1);
        // Corners of the whole square, in canvas pixels.
        for (P corner : {P{60, 200}, P{120, 200}, P{120, 140}, P{60, 140}}) {
            double nearest = 1e300;
            for (int p = 1; p <= g.Count(); ++p) nearest = std::min(nearest, Distance(g.Point(p), corner));
            EXPECT_LT(nearest, 1e-9);
        }
        for (const auto& r : g.Records())
            for (const P& v : r) EXPECT_TRUE(v.x >= 60 - 1e-9 && v.x <= 120 + 1e-9 && v.y >= 140 - 1e-9);
    }
}

}  // namespace

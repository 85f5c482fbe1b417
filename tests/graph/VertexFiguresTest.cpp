// The vertex figures: the ring of regular polygons that meet at a vertex of a
// tiling, fanned anticlockwise around the first point from the second.
#include <numbers>

#include "GeneratorTestSupport.h"

namespace {

using gentest::Distance;
using gentest::GenDoc;
using gentest::P;

// Checks the figures of regular polygons around a vertex, from the table of configurations up to
// whole tilings. Each test sets the tool and options on a fresh document, runs DessinSommet, two
// clicks or the square tiling, then compares the returned points, the graph's points and links,
// and the face records with counts worked out by hand. The table separates side counts with dots,
// as read here, while the generator takes semicolons.
std::vector<int> SideCounts(std::string_view item) {
    std::vector<int> out;
    for (std::string_view f : fw::SplitFields(item, ".")) out.push_back(fw::ToInt32(fw::Val(f)));
    return out;
}

std::vector<P> ResultPoints(const std::string& text) {
    std::vector<P> out;
    const std::vector<std::string_view> f = fw::SplitFields(text, ";");
    // Fields go in pairs, x then y; a last field without a partner is dropped.
    for (size_t k = 0; k + 1 < f.size(); k += 2) out.push_back({fw::Val(f[k]), fw::Val(f[k + 1])});
    return out;
}

TEST(VertexFigures, EveryConfigurationFillsTheTurnExactly) {
    EXPECT_EQ(GenerateursFormes::kConfigurationsSommet.size(), 15u);
    for (std::string_view item : GenerateursFormes::kConfigurationsSommet) {
        // 180 (n - 2) / n degrees each: summed over a common denominator.
        int64_t num = 0, den = 1;
        // Whole numbers keep the sum exact. For 3, 12, 12 the fraction goes 180/3, 7560/36,
        // 155520/432, and 360 times 432 is 155520.
        for (int n : SideCounts(item)) {
            num = num * n + den * 180 * (n - 2);
            den *= n;
        }
        EXPECT_EQ(num, 360 * den) << item;
    }
}

TEST(VertexFigures, SquaresAroundAPointFillTheFourQuarters) {
    GenDoc g;
    g.doc.CanvasSommet.EtatBouton = true;
    g.doc.DessinerUnPolygone = false;
    g.Points({{100, 100}, {130, 100}});
    const std::string result = DessinSommet(g.doc, 100, 100, 130, 100, "4;4;4;4");
    // The centre, the second point, then the end of each square's far edge from the centre. With y
    // growing downwards, anticlockwise on screen goes up first, to (100, 70), and the last entry
    // comes back to the second point.
    const std::vector<P> expected = {{100, 100}, {130, 100}, {100, 70}, {70, 100}, {100, 130}, {130, 100}};
    const std::vector<P> got = ResultPoints(result);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_LT(Distance(got[k], expected[k]), 1e-9) << k;
    EXPECT_EQ(g.Count(), 9) << "seven new points";
    // Four links from the centre and eight around the outside; the squares share the inner ones.
    EXPECT_EQ(g.Links().size(), 12u);
    // In placing order: upper right, upper left, lower left, lower right.
    const auto records = g.Records();
    ASSERT_EQ(records.size(), 4u);
    const P quarters[] = {{115, 85}, {85, 85}, {85, 115}, {115, 115}};
    for (size_t i = 0; i < 4; ++i) {
        P c;
        for (P v : records[i]) {
            c.x += v.x / 4;
            c.y += v.y / 4;
        }
        EXPECT_LT(Distance(c, quarters[i]), 1e-9) << i;
    }
}

// Every configuration in an empty neighbourhood: the figure closes on P2,
// adds sum(n - 2) - 1 points and sum(n) - k links, all as long as P1 P2, and
// its polygons overlap nowhere.
TEST(VertexFigures, EveryConfigurationClosesOnTheSecondPoint) {
    for (std::string_view item : GenerateursFormes::kConfigurationsSommet) {
        SCOPED_TRACE(item);
        const std::vector<int> sides = SideCounts(item);
        // Each polygon finds the centre and one neighbour already placed and adds n - 2 points.
        // The last also ends on P2, hence the start at -1: four squares give 4 * 2 - 1 = 7.
        int newPoints = -1, links = 0;
        for (int n : sides) {
            newPoints += n - 2;
            links += n;
        }
        // Each link from the centre belongs to two polygons and was counted twice; there are as
        // many of them as polygons.
        links -= static_cast<int>(sides.size());

        GenDoc g;
        g.doc.DessinerUnPolygone = false;
        g.doc.CanvasSommet.EtatBouton = true;
        const P p1{30000, 20000}, p2{33000, 21000};
        g.Points({{p1.x, p1.y}, {p2.x, p2.y}});
        const std::string result = DessinSommet(g.doc, p1.x, p1.y, p2.x, p2.y, fw::ReplaceAll(item, ".", ";"));
        const std::vector<P> points = ResultPoints(result);
        ASSERT_EQ(points.size(), sides.size() + 2);
        // The edge is about 3162 long, so the tolerances here scale with its length instead of
        // being fixed.
        EXPECT_LT(Distance(points.back(), p2), 1e-9 * Distance(p1, p2));
        EXPECT_EQ(g.Count(), 2 + newPoints);
        EXPECT_EQ(static_cast<int>(g.Links().size()), links);
        const double d = Distance(p1, p2);
        for (auto [a, b] : g.Links()) EXPECT_NEAR(Distance(g.Point(a), g.Point(b)), d, 1e-9 * d);
        const auto records = g.Records();
        ASSERT_EQ(records.size(), sides.size());
        // Neighbours in the ring share an edge, so the overlap check is given a small tolerance.
        for (size_t a = 0; a < records.size(); ++a)
            for (size_t b = a + 1; b < records.size(); ++b)
                EXPECT_FALSE(gentest::SeChevauchent(records[a], records[b], 1e-6 * d)) << a << " " << b;
    }
}

TEST(VertexFigures, TheSecondClickPlacesTheFigureOfTheChosenConfiguration) {
    GenDoc g;
    g.doc.DessinerUnPolygone = false;
    g.doc.CanvasSommet.EtatBouton = true;
    g.doc.AucunLienChoisi = false;
    g.Tool(10);  // link code "2" chosen: the figure takes it
    g.doc.TypeSommet = "3;12;12";
    g.Points({{200, 200}, {230, 200}});
    // The order of the clicks matters: point 1 becomes the centre and point 2 the end of the first
    // edge.
    ClickOnOvalPointGraphe(g.doc, 1);
    ClickOnOvalPointGraphe(g.doc, 2);
    EXPECT_EQ(g.Count(), 22) << "twenty new points";
    EXPECT_EQ(g.Links().size(), 24u);
    EXPECT_EQ(g.Codes(), (std::set<char>{'2'}));
    EXPECT_EQ(g.redraws, 1);
    // A twelve-sided polygon of side 30 is about 116 across, so a vertex 200 or more from the
    // centre would mean another unit or origin.
    for (const auto& r : g.Records())
        for (const P& v : r) EXPECT_LT(Distance(v, {200, 200}), 200) << "face records in canvas pixels";
}

TEST(VertexFigures, FieldsThatAreNoSideCountPlaceNothing) {
    GenDoc g;
    g.doc.CanvasSommet.EtatBouton = true;
    g.Points({{100, 100}, {130, 100}});
    const std::string result = DessinSommet(g.doc, 100, 100, 130, 100, "4;x;2;4.5;;51;4");
    const std::vector<P> points = ResultPoints(result);
    // Every field yields a point, even one that places no polygon: 2 + 7 = 9. Only the first and
    // last fields, both 4, leave a face record.
    ASSERT_EQ(points.size(), 9u);
    EXPECT_EQ(g.Records().size(), 2u);
    // Entry 3 belongs to the refused "x" and repeats the position reached after the first square.
    EXPECT_LT(Distance(points[3], {100, 70}), 1e-9) << "the fan goes on from the same edge";
    EXPECT_LT(Distance(points[8], {70, 100}), 1e-9);
}

TEST(VertexFigures, TheSquareTilingCoversTheFrameInCanvasPixels) {
    GenDoc g;
    g.Tool(0);
    g.doc.AucunLienChoisi = true;
    g.doc.PasDuReseau = 30;
    g.doc.CadreSelection = "0;0;60;60";
    DessinPavage_4_4_4_4(g.doc);
    // The tiling starts with tool 0 pressed and leaves tool 5 pressed in its place.
    EXPECT_TRUE(g.doc.CanvasLiaison[5].EtatBouton);
    EXPECT_FALSE(g.doc.CanvasLiaison[0].EtatBouton);
    // One vertex figure about (0, 0): four squares of the grid step.
    EXPECT_EQ(g.Count(), 9);
    EXPECT_EQ(g.Links().size(), 12u);
    for (int p = 1; p <= g.Count(); ++p) {
        EXPECT_LE(std::abs(g.Point(p).x), 30 + 1e-9);
        EXPECT_LE(std::abs(g.Point(p).y), 30 + 1e-9);
    }
    EXPECT_EQ(g.redraws, 0);
    // A frame of four by four steps: nine figures two steps apart, the 6 x 6
    // squares from (-30, -30) to (150, 150).
    GenDoc h;
    h.doc.PasDuReseau = 30;
    h.doc.CadreSelection = "0;0;120;120";
    DessinPavage_4_4_4_4(h.doc);
    // 7 x 7 points and 2 * 6 * 7 links. Nine separate figures would have 81 points and 108 links,
    // so this also checks that points and links on common borders are merged.
    EXPECT_EQ(h.Count(), 49);
    EXPECT_EQ(h.Links().size(), 84u);
}

TEST(VertexFigures, TheSquareTilingEndsOnAnyFrame) {
    // That the call returns at all is part of the check, above all for the huge frame.
    for (const char* frame : {"0;0;1e12;1e12", "0;0;-500;40", "", "a;b;c;d"}) {
        GenDoc g;
        g.doc.DessinerUnPolygone = false;
        g.Tool(5);  // no point may be added
        g.doc.PasDuReseau = 30;
        g.doc.CadreSelection = frame;
        DessinPavage_4_4_4_4(g.doc);
        EXPECT_EQ(g.Count(), 0) << frame;
    }
    GenDoc g;
    // A step of zero would never advance across a frame, so the tiling has to end without placing
    // a point.
    g.doc.PasDuReseau = 0;
    g.doc.CadreSelection = "0;0;120;120";
    DessinPavage_4_4_4_4(g.doc);
    EXPECT_EQ(g.Count(), 0);
}

}  // namespace

// Drawing the graph's links, marks, points and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "GraphTestSupport.h"
#include "SurfaceEnregistreuse.h"
#include "graph/GraphDisplay.h"

namespace {

// Each test fills a GraphDoc's table with points and link strings, runs DessinDuGraphe or
// NumerotationDesPoints on a recording surface, and compares the recorded calls with expected
// pixels, colours and pen widths. Character q of point p's string holds the code of the link from
// p to q, so the strings alone decide which lines and marks appear. Segments and ExpectSegments
// serve the tests where the exact order and direction of the lines count; the others look at the
// recorded calls directly.
constexpr fw::Color kRouge{255, 0, 0}, kBleu{50, 50, 250}, kVert{0, 200, 0}, kJaune{255, 255, 0},
    kBlanc{255, 255, 255}, kNoir{0, 0, 0}, kVertSel{0, 255, 0};

// The ends stay in drawing order: a bar recorded from (158, 100) to (142, 100) does not equal the
// same bar drawn from the other end.
struct Segment {
    fw::Color couleur;
    int32_t x1, y1, x2, y2;
    int32_t pen;
};

// Keeps the line calls in the order recorded and drops the ovals of the points, so the expected
// lists hold links and marks only.
std::vector<Segment> Segments(const SurfaceEnregistreuse& g) {
    std::vector<Segment> out;
    for (const Appel& a : g.Lignes()) out.push_back({a.couleur, a.a, a.b, a.c, a.d, a.penL});
    return out;
}

// The size check comes first because the loop indexes `got` by the length of `want`. A failed
// ASSERT leaves only this helper, and the calling test goes on with its next case.
void ExpectSegments(const std::vector<Segment>& got, const std::vector<Segment>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].couleur, want[k].couleur) << what << " segment " << k;
        EXPECT_EQ((std::vector<int32_t>{got[k].x1, got[k].y1, got[k].x2, got[k].y2, got[k].pen}),
                  (std::vector<int32_t>{want[k].x1, want[k].y1, want[k].x2, want[k].y2, want[k].pen}))
            << what << " segment " << k;
    }
}

// Point 1 at (100, 100), point 2 at (200, 100), linked by `code` in point 1's
// string only.
void DeuxPoints(GraphDoc& g, const std::string& code) {
    // The points come first, so that rows 0 and 1 exist when their strings are written.
    g.Points({{100, 100}, {200, 100}});
    g.SetStrings({"0" + code, "00"});
}

TEST(DessinDuGraphe, LiensParCode) {
    // The link runs to the right from the lower to the higher point: its middle
    // is (150, 100) and the marks' ends lie 8 pixels from it.
    const struct {
        std::string code;
        // The slanting marks show that coordinates are cut, not rounded: 8 pixels at 45 degrees is
        // about 5.66 each way, so code "R" runs from (155.66, 94.34) to (144.34, 105.66), expected
        // as (155, 94) and (144, 105).
        std::vector<Segment> attendu;
    } cas[] = {
        {"1", {{kRouge, 100, 100, 200, 100, 1}}},
        {"2", {{kBleu, 100, 100, 200, 100, 1}}},
        {"3", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 150, 92, 150, 108, 3}}},
        {"4", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 158, 100, 142, 100, 3}}},
        {"R", {{kRouge, 100, 100, 200, 100, 1}, {kJaune, 155, 94, 144, 105, 3}}},
        {"S", {{kRouge, 100, 100, 200, 100, 1}, {kJaune, 144, 94, 155, 105, 3}}},
        {"T", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 150, 92, 150, 100, 3}, {kJaune, 150, 108, 150, 100, 3}}},
        {"t", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 150, 92, 150, 100, 3}, {kJaune, 150, 108, 150, 100, 3}}},
        {"U", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 150, 108, 150, 100, 3}, {kJaune, 150, 92, 150, 100, 3}}},
        {"V", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 158, 100, 150, 100, 3}, {kBlanc, 142, 100, 150, 100, 3}}},
        {"W", {{kRouge, 100, 100, 200, 100, 1}, {kVert, 142, 100, 150, 100, 3}, {kBlanc, 158, 100, 150, 100, 3}}},
        {"0", {}},
        {"X", {}},
        {"5", {}},
    };
    // A new document and surface for each case keep the calls of one code out of the next one's
    // list.
    for (const auto& c : cas) {
        GraphDoc g;
        DeuxPoints(g, c.code);
        SurfaceEnregistreuse s;
        DessinDuGraphe(g.doc, s);
        ExpectSegments(Segments(s), c.attendu, "code " + c.code);
        // Marks are drawn with pen 3 and in colour, yet the surface must end with a 1 by 1 black
        // pen, even for codes that draw no line.
        EXPECT_EQ(s.penL, 1);
        EXPECT_EQ(s.penH, 1);
        EXPECT_EQ(s.couleur, kNoir);
    }
}

TEST(DessinDuGraphe, SeulLaChaineDuPointLePlusPetitCompte) {
    const struct {
        std::vector<std::string> chaines;
        // "03" gives two lines, the link and its mark. "30" in point 2's string alone gives none,
        // nor does a string too short to reach position 2. A link written in both strings is drawn
        // once.
        size_t lignes;
    } cas[] = {{{"03", "00"}, 2}, {{"00", "30"}, 0}, {{"0", "00"}, 0}, {{"01", "10"}, 1}};
    for (const auto& c : cas) {
        GraphDoc g;
        g.Points({{100, 100}, {200, 100}});
        g.SetStrings(c.chaines);
        SurfaceEnregistreuse s;
        DessinDuGraphe(g.doc, s);
        EXPECT_EQ(s.Lignes().size(), c.lignes) << c.chaines[0] << " " << c.chaines[1];
    }
}

TEST(DessinDuGraphe, EchangerLesNumerosRetourneLesMarquesOrientees) {
    // "T" from the lower number looks like "U" from the other side, "V" like "W";
    // the unoriented marks look the same either way.
    const struct {
        std::string code, miroir;
    } cas[] = {{"T", "U"}, {"V", "W"}, {"3", "3"}, {"4", "4"}, {"R", "R"}, {"S", "S"}};
    // Document b has the same two places with the numbers exchanged, so its link runs from right
    // to left. "T" in a puts green above the middle; "U" in b, turned half round, puts it there
    // too.
    for (const auto& c : cas) {
        GraphDoc a, b;
        a.Points({{100, 100}, {200, 100}});
        a.SetStrings({"0" + c.code, c.code + "0"});
        b.Points({{200, 100}, {100, 100}});
        b.SetStrings({"0" + c.miroir, c.miroir + "0"});
        SurfaceEnregistreuse sa, sb;
        DessinDuGraphe(a.doc, sa);
        DessinDuGraphe(b.doc, sb);
        auto marques = [](const SurfaceEnregistreuse& s) {
            std::vector<std::vector<int32_t>> out;
            // Pen 3 picks out the marks; the link lines, drawn with pen 1, run in opposite
            // directions in the two documents and are left out.
            for (const Appel& l : s.Lignes())
                if (l.penL == 3) {
                    // A bar is the same from either end.
                    std::vector<int32_t> v = {l.a, l.b, l.c, l.d};
                    if (std::make_pair(v[0], v[1]) > std::make_pair(v[2], v[3])) v = {v[2], v[3], v[0], v[1]};
                    // The colour is part of the key: without it "T" and "U" would match even with
                    // their green and yellow halves exchanged.
                    v.push_back(static_cast<int32_t>(l.couleur.ToInt()));
                    out.push_back(v);
                }
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(marques(sa), marques(sb)) << c.code << " / " << c.miroir;
    }
}

TEST(DessinDuGraphe, PointsParEtatApresTousLesLiens) {
    GraphDoc g;
    g.Points({{10, 10}, {50, 10}, {90, 10}, {130, 10}, {170, 10}, {210, 10}});
    // 1-2 linked; 3 selected (mark in another letter case) and linked to 1;
    // 4 isolated; 5 holds only a character that is no code; 6 all "0" but too short.
    g.SetStrings({"011000", "100000", "100000", "000000", "0000X0", "00000"});
    // Row 2 is point 3, as rows count from 0. Point 3 is linked too, so its expected green shows
    // that selection wins over the red of a linked point.
    g.doc.ListBoxPointsGraphe.SetCell(2, 3, "pointselectionne");
    SurfaceEnregistreuse s;
    DessinDuGraphe(g.doc, s);

    const std::vector<fw::Color> attendus = {kRouge, kRouge, kVertSel, kJaune, kRouge, kRouge};
    std::vector<Appel> pleins = s.DuGenre(Appel::OvalePlein);
    std::vector<Appel> contours = s.DuGenre(Appel::Ovale);
    ASSERT_EQ(pleins.size(), 6u);
    ASSERT_EQ(contours.size(), 6u);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(pleins[r].couleur, attendus[r]) << "point " << r + 1;
        // The box is 7 pixels wide and starts 3 before the point: for x = 90 it runs from 87 to
        // 93, with 90 in the middle.
        EXPECT_EQ((std::vector<int32_t>{pleins[r].a, pleins[r].b, pleins[r].c, pleins[r].d}),
                  (std::vector<int32_t>{7 + 40 * r, 7, 7, 7}));
        EXPECT_EQ(contours[r].couleur, kNoir);
        EXPECT_EQ(contours[r].penL, 1);
    }
    // Two links drawn (1-2 and 1-3), both before the first dot.
    size_t dernierLien = 0, premierPoint = s.appels.size();
    // Compares the last line's index with the first filled dot's, so that no link can cover a dot.
    for (size_t k = 0; k < s.appels.size(); ++k) {
        if (s.appels[k].genre == Appel::Ligne) dernierLien = k;
        if (s.appels[k].genre == Appel::OvalePlein) premierPoint = std::min(premierPoint, k);
    }
    EXPECT_EQ(s.Lignes().size(), 2u);
    EXPECT_LT(dernierLien, premierPoint);
}

TEST(DessinDuGraphe, LiensDansLOrdreDesPoints) {
    GraphDoc g;
    g.Points({{0, 0}, {100, 0}, {0, 100}, {100, 100}});
    // 1-4, 1-2, 2-3, 3-4: drawn as 1-2, 1-4, 2-3, 3-4.
    g.SetStrings({"0101", "1010", "0101", "1010"});
    SurfaceEnregistreuse s;
    DessinDuGraphe(g.doc, s);
    // The order follows the lower number, then the higher, and each link starts at its lower
    // point: 2-3 goes from (100, 0) to (0, 100).
    ExpectSegments(Segments(s),
                   {{kRouge, 0, 0, 100, 0, 1}, {kRouge, 0, 0, 100, 100, 1}, {kRouge, 100, 0, 0, 100, 1},
                    {kRouge, 0, 100, 100, 100, 1}},
                   "order");
}

TEST(DessinDuGraphe, LienEntreDeuxPointsConfondus) {
    // Coincident points give the direction of a link pointing down the screen.
    GraphDoc g;
    g.Points({{100, 100}, {100, 100}});
    g.SetStrings({"03", "30"});
    SurfaceEnregistreuse s;
    DessinDuGraphe(g.doc, s);
    // The link is still drawn, without length, and its bar keeps the full 16 pixels, from x = 108
    // to 92.
    ExpectSegments(Segments(s), {{kRouge, 100, 100, 100, 100, 1}, {kVert, 108, 100, 92, 100, 3}}, "coincident");
}

TEST(DessinDuGraphe, GrapheVideOuUnPoint) {
    GraphDoc vide;
    SurfaceEnregistreuse s;
    // Starting from 2 shows that the pen is set to 1 even when there is no point to draw.
    s.penL = 2;
    DessinDuGraphe(vide.doc, s);
    EXPECT_TRUE(s.appels.empty());
    EXPECT_EQ(s.penL, 1);

    GraphDoc un;
    un.Points({{5.5, 7.9}});
    SurfaceEnregistreuse s1;
    DessinDuGraphe(un.doc, s1);
    ASSERT_EQ(s1.appels.size(), 2u);
    EXPECT_EQ(s1.appels[0].couleur, kJaune);
    // 5.5 - 3 = 2.5 becomes 2 and 7.9 - 3 = 4.9 becomes 4: the corner is cut to whole pixels.
    EXPECT_EQ((std::vector<int32_t>{s1.appels[0].a, s1.appels[0].b}), (std::vector<int32_t>{2, 4}));
}

TEST(NumerotationDesPoints, NumerosEnBasADroite) {
    GraphDoc g;
    g.Points({{10, 20}, {30.5, 40.9}, {100, 0}});
    // Point 2 is selected to check that its number stays black like the others.
    g.doc.ListBoxPointsGraphe.SetCell(1, 3, "PointSelectionne");
    SurfaceEnregistreuse s;
    NumerotationDesPoints(g.doc, s);
    const std::vector<Appel> textes = s.DuGenre(Appel::Texte);
    ASSERT_EQ(textes.size(), 3u);
    // Each number stands 8 pixels right of and below its point, with fractions cut: (30.5, 40.9)
    // gives (38.5, 48.9), expected as (38, 48).
    const std::vector<std::tuple<std::string, int32_t, int32_t>> attendus = {
        {"1", 18, 28}, {"2", 38, 48}, {"3", 108, 8}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(std::make_tuple(textes[k].texte, textes[k].a, textes[k].b), attendus[k]);
        EXPECT_EQ(textes[k].couleur, kNoir);
    }
}

}  // namespace

// The Illustrator primitives on worked calls: the lines each call writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IllustratorTestSupport.h"
#include "export/IllustratorPrimitives.h"
#include "framework/core/Text.h"

using namespace ModuleExportIllustrator;
using Lignes = std::vector<std::string>;

namespace {

constexpr fw::Color kNoir{0, 0, 0};
constexpr fw::Color kRouge{255, 0, 0};
constexpr fw::Color kGris{51, 102, 255};

// The three reals of a colour line, as the primitives write them.
std::string C(fw::Color c) { return fw::Str(c.r / 255.0) + " " + fw::Str(c.g / 255.0) + " " + fw::Str(c.b / 255.0); }

// The six numbers of a curve line read back.
std::vector<double> Nombres(const std::string& ligne) {
    std::vector<double> r;
    for (std::string_view champ : fw::SplitFields(ligne, " "))
        if (!champ.empty() && champ != "c" && champ != "m" && champ != "l") r.push_back(fw::Val(champ));
    return r;
}

}  // namespace

TEST(PrimitivesAI, ColourLinesAreChannelsOver255) {
    EXPECT_EQ(TexteCouleurAI(fw::Color(0, 255, 51)), "0 1 0.2");
    EXPECT_EQ(TexteCouleurAI(fw::Color(128, 0, 0)), fw::Str(128 / 255.0) + " 0 0");
}

// One table for the path protocol: which lines each combination of the flags
// writes, straight and cubic.
TEST(PrimitivesAI, PathPiecesByFlags) {
    const std::string debut[] = {C(kGris) + "  Xa", C(kRouge) + "  XA", "2 J 1 j 1.5 w", "0 0 m"};
    struct Cas {
        bool cubique, rempli, premier, dernier, ferme;
        Lignes attendu;
    };
    const std::string l = "5 6 l", c = "1 2 3 4 5 6 c";
    const Cas cas[] = {
        // A whole path: two colours, style, start, the piece, the paint line.
        {false, false, true, true, false, {debut[0], debut[1], debut[2], debut[3], l, "S"}},
        {false, true, true, true, false, {debut[0], debut[1], debut[2], debut[3], l, "B"}},
        {false, true, true, true, true, {debut[0], debut[1], debut[2], debut[3], l, "b"}},
        {false, false, true, true, true, {debut[0], debut[1], debut[2], debut[3], l, "s"}},
        // A first piece leaves the path open; a middle piece is one line and
        // ignores its style; a last piece paints.
        {false, true, true, false, true, {debut[0], debut[1], debut[2], debut[3], l}},
        {false, true, false, false, true, {l}},
        {false, true, false, true, true, {l, "b"}},
        {false, false, false, true, false, {l, "S"}},
        // The cubic: controls first, end point last, whatever the argument order.
        {true, false, true, true, false, {debut[0], debut[1], debut[2], debut[3], c, "S"}},
        {true, true, false, false, false, {c}},
        {true, true, false, true, true, {c, "b"}},
    };
    for (const Cas& k : cas) {
        ai_test::Flux f;
        if (k.cubique)
            EcritureCourbeBezier2PointsControleAI(*f, 0, 0, 1, 2, 5, 6, 3, 4, 1.5, kRouge, kGris, k.rempli, k.premier,
                                                  k.dernier, k.ferme, 2, 1);
        else
            EcritureSegmentAI(*f, 0, 0, 5, 6, 1.5, kRouge, kGris, k.rempli, k.premier, k.dernier, k.ferme, 2, 1);
        EXPECT_EQ(f.Lignes(), k.attendu) << k.cubique << k.rempli << k.premier << k.dernier << k.ferme;
    }
}

TEST(PrimitivesAI, CodesAndNumbersAreWrittenUnchanged) {
    ai_test::Flux f;
    EcritureSegmentAI(*f, -0.25, 1e20, 7, -8, 0, kNoir, kNoir, false, true, true, false, 5, -1);
    EXPECT_EQ(f.Lignes(), (Lignes{"0 0 0  Xa", "0 0 0  XA", "5 J -1 j 0 w", "-0.25 1e+20 m", "7 -8 l", "S"}));
}

// A degenerate geometry's NaN or infinite coordinates would be tokens that
// PostScript cannot read; they are written as 0 so the file still runs.
TEST(PrimitivesAI, NonFiniteNumbersAreWrittenAsZero) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    ai_test::Flux f;
    EcritureCourbeBezier2PointsControleAI(*f, nan, 1, inf, -inf, 3, nan, 5, 6, nan, kNoir, kNoir, false, true, true,
                                          false, 2, 2);
    EXPECT_EQ(f.Lignes(), (Lignes{"0 0 0  Xa", "0 0 0  XA", "2 J 2 j 0 w", "0 1 m", "0 0 5 6 3 0 c", "S"}));
}

TEST(PrimitivesAI, CircleOfRadiusRPassesItsFourQuarters) {
    ai_test::Flux f;
    EcritureCercleAI(*f, 0, 0, 10, 0.25, kNoir, kRouge, true);
    const Lignes l = f.Lignes();
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[0], C(kRouge) + "  Xa");
    EXPECT_EQ(l[1], C(kNoir) + "  XA");
    EXPECT_EQ(l[2], "1 J 1 j 0.25 w");
    EXPECT_EQ(l[3], "10 0 m");
    EXPECT_EQ(l[8], "B");
    const double q = 10 * 4.0 / 3.0 * std::tan(M_PI / 8);
    const double quarts[4][6] = {{10, q, q, 10, 0, 10},
                                 {-q, 10, -10, q, -10, 0},
                                 {-10, -q, -q, -10, 0, -10},
                                 {q, -10, 10, -q, 10, 0}};
    for (int k = 0; k < 4; ++k) {
        const std::vector<double> n = Nombres(l[4 + k]);
        ASSERT_EQ(n.size(), 6u) << l[4 + k];
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(n[i], quarts[k][i], 1e-12) << k << " " << i;
        EXPECT_EQ(l[4 + k].substr(l[4 + k].size() - 2), " c");
    }
    // Each quarter keeps its control points on the circle's tangents: the
    // cubic's middle lies on the circle within the usual 0.03 %.
    const double milieu = 0.125 * 10 + 0.375 * 10 + 0.375 * q + 0.125 * 0;
    const double y = 0.125 * 0 + 0.375 * q + 0.375 * 10 + 0.125 * 10;
    EXPECT_NEAR(std::hypot(milieu, y), 10, 10 * 3e-4);
}

TEST(PrimitivesAI, CircleOfRadiusZeroIsItsCentre) {
    ai_test::Flux f;
    EcritureCercleAI(*f, 3, 4, 0, 1, kNoir, kNoir, false);
    const Lignes l = f.Lignes();
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[3], "3 4 m");
    for (int k = 4; k < 8; ++k) EXPECT_EQ(l[k], "3 4 3 4 3 4 c");
    EXPECT_EQ(l[8], "S");
}

TEST(PrimitivesAI, RectangleCornersByTurn) {
    struct Cas {
        double angle;
        double coins[5][2];
    };
    const Cas cas[] = {
        {0, {{14, 23}, {6, 23}, {6, 17}, {14, 17}, {14, 23}}},
        // A quarter turn: the first corner is (cx + h/2, cy - w/2).
        {M_PI / 2, {{13, 16}, {13, 24}, {7, 24}, {7, 16}, {13, 16}}},
    };
    for (const Cas& k : cas) {
        ai_test::Flux f;
        EcritureRectangleAI(*f, 10, 20, 8, 6, k.angle, 0.5, kNoir, kGris, k.angle == 0);
        const Lignes l = f.Lignes();
        ASSERT_EQ(l.size(), 9u);
        EXPECT_EQ(l[0], C(kGris) + "  Xa");
        EXPECT_EQ(l[2], "1 J 1 j 0.5 w");
        for (int n = 0; n < 5; ++n) {
            const std::vector<double> p = Nombres(l[3 + n]);
            ASSERT_EQ(p.size(), 2u);
            EXPECT_NEAR(p[0], k.coins[n][0], 1e-12) << k.angle << " " << n;
            EXPECT_NEAR(p[1], k.coins[n][1], 1e-12) << k.angle << " " << n;
            EXPECT_EQ(l[3 + n].back(), n == 0 ? 'm' : 'l');
        }
        EXPECT_EQ(l[8], k.angle == 0 ? "B" : "S");
    }
}

TEST(PrimitivesAI, LayersOpenAndClose) {
    ai_test::Flux f;
    EcritureDebutCalqueAI(*f, "Graph", 1);
    EcritureDebutCalqueAI(*f, "", 0);
    EcritureDebutCalqueAI(*f, "a (b) \\c", 1);
    EcritureFinCalqueAI(*f);
    EXPECT_EQ(f.Lignes(), (Lignes{"%AI5_BeginLayer", "1 1 1 1 0 0 1 127 127 127 Lb", "(Graph) Ln",
                                  "%AI5_BeginLayer", "0 1 1 1 0 0 1 127 127 127 Lb", "() Ln",
                                  "%AI5_BeginLayer", "1 1 1 1 0 0 1 127 127 127 Lb", "(a \\(b\\) \\\\c) Ln",
                                  "LB", "%AI5_EndLayer--"}));
}

TEST(PrimitivesAI, TrailerEndsTheSevenSupplyedSets) {
    ai_test::Flux f;
    EcritureFinFichierAI8(*f);
    EXPECT_EQ(f.Lignes(), (Lignes{"%%PageTrailer", "gsave annotatepage grestore showpage", "%%Trailer",
                                  "Adobe_Illustrator_AI5 /terminate get exec", "Adobe_shading_AI8 /terminate get exec",
                                  "Adobe_ColorImage_AI6 /terminate get exec", "Adobe_pattern_AI5 /terminate get exec",
                                  "AGM_Gradient /terminate get exec", "Adobe_cshow /terminate get exec",
                                  "Adobe_level2_AI5 /terminate get exec", "%%EOF"}));
}

// The fixed beginning of the Illustrator documents: header comments, the
// procedure sets, the set-up section; and what Ghostscript makes of them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "IllustratorTestSupport.h"
#include "export/IllustratorPrimitives.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"

using namespace ModuleExportIllustrator;
using Lignes = std::vector<std::string>;

namespace {

// The four header writers run in this order into one stream, so an index into the result is a line
// position in the document. The tests lean on that: index 0 is the "%!PS-Adobe-3.0 " line and the
// last element is "%%EndSetup".
Lignes Prologue() {
    ai_test::Flux f;
    EcritureHeaderFichierAI8_1(*f);
    EcritureHeaderFichierAI8_2(*f);
    EcritureHeaderFichierAI8_3(*f);
    EcritureHeaderFichierAI8_4(*f);
    return f.Lignes();
}

// The lines from "%%BeginSetup" to "%%EndSetup".
Lignes Reglages(const Lignes& p) {
    size_t debut = 0;
    while (debut < p.size() && p[debut] != "%%BeginSetup") ++debut;
    // The copy runs to the end of the lines, which is also the end of the section because
    // ProcedureSetsAreWholeAndInOrder requires "%%EndSetup" to come last. Index 0 of the result is
    // "%%BeginSetup" itself. Without that marker the result is empty, so callers assert a size
    // before they index.
    return Lignes(p.begin() + static_cast<long>(std::min(debut, p.size())), p.end());
}

// Compares whole lines, trailing blanks included, and starts at depuis itself. A missing text
// gives l.size(), which is not a valid index, so callers that go on to index compare the result
// with the size first.
size_t Position(const Lignes& l, const std::string& texte, size_t depuis = 0) {
    for (size_t n = depuis; n < l.size(); ++n)
        if (l[n] == texte) return n;
    return l.size();
}

}  // namespace

// Two runs within one process must agree line for line, so nothing in these lines may depend on
// the clock or on what an earlier export left behind. The creation date in the header is a fixed
// text for the same reason.
TEST(PrologueAI, EveryExportWritesTheSameLines) {
    const Lignes a = Prologue();
    const Lignes b = Prologue();
    EXPECT_EQ(a, b);
    ASSERT_GT(a.size(), 800u);
    // Whole lines only: nothing empty, nothing beyond 7-bit ASCII but tabs.
    for (size_t n = 0; n < a.size(); ++n) {
        EXPECT_FALSE(a[n].empty()) << n + 1;
        // Accented letters have to reach the file as a backslash and octal digits, as in
        // Rep\216rage. A raw byte such as 0xE9 reads as 233 through the unsigned char and fails
        // the upper bound. The message gives the line number counted from 1.
        for (unsigned char ch : a[n]) EXPECT_TRUE(ch == '\t' || (ch >= 0x20 && ch < 0x7F)) << n + 1 << ": " << a[n];
    }
}

// The 37 header comments of the blank template, character for character
// (trailing blanks included), then the prolog's opening.
TEST(PrologueAI, HeaderCommentsOfTheBlankTemplate) {
    // A doubled backslash in these literals is a single one in the file. The list holds 38
    // entries, the 37 comments and then "%%BeginProlog", and the Options line is the one at index
    // 19.
    const Lignes attendues = {
        "%!PS-Adobe-3.0 ",
        "%%Creator: Velmoran by Talvern Pelloran",
        "%%Title: (Doc_AI3->AI8_vierge.ai)",
        "%%CreationDate: 26/07/06 12:15",
        "%%BoundingBox: 0 0 0 0",
        "%%HiResBoundingBox: 0 0 0 0",
        "%%DocumentProcessColors:",
        "%%DocumentSuppliedResources: procset Adobe_level2_AI5 1.2 0",
        "%%+ procset AGM_Gradient 1.0 0",
        "%%+ procset Adobe_ColorImage_AI6 1.3 0",
        "%%+ procset Adobe_Illustrator_AI5 1.3 0",
        "%%+ procset Adobe_pattern_AI5 1.0 0",
        "%%+ procset Adobe_cshow 2.0 8",
        "%%+ procset Adobe_shading_AI8 1.0 0",
        "%AI5_FileFormat 4.0",
        "%AI3_ColorUsage: Color",
        "%AI7_ImageSettings: 0",
        "%%CMYKProcessColor: 1 1 1 1 ([Rep\\216rage])",
        "%%AI6_ColorSeparationSet: 1 1 (AI6 Default Color Separation Set) ",
        "%%+ Options: 1 16 0 1 0 1 0 0 0 0 1 1 1 8.504 0 0 0 0 0 0 0 0 -1 -1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0 1 2 3 4",
        "%%+ PPD: 1 21 0 0 60 45 2 2 1 0 0 1 0 0 0 0 0 0 0 0 -1 -1 () ",
        "%AI3_TemplateBox: 298.5 420.3887 298.5 420.3887",
        "%AI3_TileBox: 11.0005 13.8906 583.0005 829.8906",
        "%AI3_DocumentPreview: None",
        "%AI5_ArtSize: 592 840",
        "%AI5_RulerUnits: 1",
        "%AI5_ArtFlags: 1 0 0 1 0 0 1 0 0",
        "%AI5_TargetResolution: 800",
        "%AI5_NumLayers: 1",
        "%AI8_OpenToView: -205.5 772.3887 1 1012 716 26 0 1 6 42 0 0",
        "%AI5_OpenViewLayers: 7",
        "%%PageOrigin:11.0005 13.8906",
        "%%AI3_PaperRect:-11 832 584 -10",
        "%%AI3_Margin:11 -14 -12 10",
        "%AI7_GridSettings: 72 8 72 8 1 0 0.8 0.8 0.8 0.9 0.9 0.9",
        "%AI9_Flatten: 1",
        "%%EndComments",
        "%%BeginProlog",
    };
    const Lignes l = Prologue();
    ASSERT_GE(l.size(), attendues.size());
    for (size_t n = 0; n < attendues.size(); ++n) EXPECT_EQ(l[n], attendues[n]) << "line " << n + 1;
    // The label "%%+ Options: " takes 13 characters, so the cut removes it and leaves the values
    // to be counted, 43 fields separated by single blanks.
    EXPECT_EQ(fw::CountFields(fw::Mid(l[19], 14), " "), 43);
}

// The procedure sets, in order, each framed by its structuring comments, each
// balanced in its braces, each defining its dictionary; every set the header
// says it supplies is among them.
TEST(PrologueAI, ProcedureSetsAreWholeAndInOrder) {
    const Lignes l = Prologue();
    struct Set {
        std::string debut, titre, version, date, fin;
    };
    // Order matters here, since each set is searched for from the end of the one before. An empty
    // titre marks the set that has no title, version or date lines and ends with "%%EndProcSet".
    // AGM_Gradient_Sep is in the table although the header comments do not list it.
    const Set attendus[] = {
        {"%%BeginResource: procset Adobe_level2_AI5 1.2 0",
         "%%Title: (Adobe Illustrator (R) Version 5.0 Level 2 Emulation)", "%%Version: 1.2 0",
         "%%CreationDate: (04/10/93) ()", "%%EndResource"},
        {"%%BeginResource: procset AGM_Gradient_Sep 1.0 0", "%%Title: (AGM Gradient Procset)", "%%Version: 1.0 0",
         "%%CreationDate: (4/26/96) ()", "%%EndResource"},
        {"%%BeginResource: procset AGM_Gradient 1.0 0", "%%Title: (AGM Gradient Procset)", "%%Version: 1.0 0",
         "%%CreationDate: (4/26/96) ()", "%%EndResource"},
        {"%%BeginProcSet: Adobe_ColorImage_AI6 1.3 0", "", "", "", "%%EndProcSet"},
        {"%%BeginResource: procset Adobe_Illustrator_AI5 1.3 0",
         "%%Title: (Adobe Illustrator (R) Version 8.0 Full Prolog)", "%%Version: 1.3 0",
         "%%CreationDate: (3/7/1994) ()", "%%EndResource"},
        {"%%BeginResource: procset Adobe_pattern_AI5 1.1 0",
         "%%Title: (Adobe Illustrator (R) Version 5.0 Pattern Operators)", "%%Version: 1.1 0",
         "%%CreationDate: (03/26/93) ()", "%%EndResource"},
        {"%%BeginResource: procset Adobe_cshow 2.0 8", "%%Title: (Writing System Operators)", "%%Version: 2.0 8",
         "%%CreationDate: (1/23/89) ()", "%%EndResource"},
        {"%%BeginResource: procset Adobe_shading_AI8 1.0 0", "%%Title: (Adobe Illustrator 8 Shading Procset)",
         "%%Version: 1.0 0", "%%CreationDate: (12/17/97) ()", "%%EndResource"},
    };
    // n is the last line already accounted for: first "%%BeginProlog", then the closing line of
    // each set in turn. The next set therefore has to open at n + 1, and a line in between is
    // reported.
    size_t n = Position(l, "%%BeginProlog");
    ASSERT_LT(n, l.size());
    for (const Set& s : attendus) {
        const size_t debut = Position(l, s.debut, n);
        ASSERT_LT(debut, l.size()) << s.debut;
        // Nothing but the previous set stands between two sets.
        for (size_t k = n + 1; k < debut; ++k) ADD_FAILURE() << "between sets: " << l[k];
        if (!s.titre.empty()) {
            EXPECT_EQ(l[debut + 1], s.titre);
            EXPECT_EQ(l[debut + 2], s.version);
            EXPECT_EQ(l[debut + 3], s.date);
            EXPECT_EQ(l[debut + 4].rfind("%%Copyright:", 0), 0u);
        } else {
            // The colour-image set has no framing comments but its first line.
            EXPECT_EQ(l[debut + 1].rfind("%%", 0), std::string::npos) << l[debut + 1];
        }
        // The search starts at this set's own first line, because the same closing text ends
        // several sets and an earlier one must not be taken.
        const size_t fin = Position(l, s.fin, debut);
        ASSERT_LT(fin, l.size());
        // Depth carries over from line to line, as a procedure may span many. Checking it after
        // each character catches a brace that closes before it opens: "} {" would end at 0 but
        // passes through -1. Counting stops at the first % of a line, where a PostScript comment
        // begins.
        int profondeur = 0;
        for (size_t k = debut + 1; k < fin; ++k) {
            for (char ch : l[k]) {
                if (ch == '%') break;
                profondeur += ch == '{' ? 1 : ch == '}' ? -1 : 0;
                EXPECT_GE(profondeur, 0) << l[k];
            }
        }
        EXPECT_EQ(profondeur, 0) << s.debut;
        n = fin;
    }
    // n now stands on the closing line of the last set, so these two lines must follow it
    // directly.
    EXPECT_EQ(l[n + 1], "%%EndProlog");
    EXPECT_EQ(l[n + 2], "%%BeginSetup");
    EXPECT_EQ(l.back(), "%%EndSetup");
}

// ---- Set-up section ------------------------------------------------------------------

TEST(ReglagesAI, BlocksInTheirOrderAndSizes) {
    const Lignes r = Reglages(Prologue());
    // Many checks below use fixed indices, so the exact size is asserted first. It agrees with the
    // blocks: the last one starts at 753 and has 21 lines, which leaves index 774 for
    // "%%EndSetup".
    ASSERT_EQ(r.size(), 775u);
    EXPECT_EQ(r[1], "userdict /_useSmoothShade true put");
    EXPECT_EQ(r[4], "Adobe_level2_AI5 /initialize get exec");
    EXPECT_EQ(r[6], "Adobe_Illustrator_AI5_vars Adobe_Illustrator_AI5 AGM_Gradient /initializeAI get exec");
    EXPECT_EQ(r[10], "Adobe_Illustrator_AI5 /initialize get exec");
    // The non-printing blocks: gradient (24 lines), patterns (697), an empty
    // one (3), plug-in groups (21); the palette (18) between the last two.
    std::vector<std::pair<size_t, size_t>> blocs;
    for (size_t n = 0; n < r.size(); ++n) {
        if (r[n] != "%AI5_Begin_NonPrinting") continue;
        EXPECT_EQ(r[n + 1], "Np");
        const size_t fin = Position(r, "%AI5_End_NonPrinting--", n);
        ASSERT_LT(fin, r.size());
        // Each pair is the start index and the number of lines, both markers included. The blocks
        // adjoin: 11 + 24 = 35, 35 + 697 = 732, 732 + 3 = 735, where the palette begins; its 18
        // lines lead to 753.
        blocs.emplace_back(n, fin - n + 1);
        n = fin;
    }
    ASSERT_EQ(blocs.size(), 4u);
    EXPECT_EQ(blocs[0], (std::pair<size_t, size_t>{11, 24}));
    EXPECT_EQ(blocs[1], (std::pair<size_t, size_t>{35, 697}));
    EXPECT_EQ(blocs[2], (std::pair<size_t, size_t>{732, 3}));
    EXPECT_EQ(r[735], "%AI5_BeginPalette");
    EXPECT_EQ(r[752], "%AI5_EndPalette");
    EXPECT_EQ(blocs[3], (std::pair<size_t, size_t>{753, 21}));
    // The end markers the prolog skips to occur nowhere else.
    for (size_t n = 0; n < r.size(); ++n) {
        if (r[n].find("%AI5_EndPalette") != std::string::npos) {
            EXPECT_EQ(n, 752u);
        }
    }
    // Single blanks, none at a line's end; only the stroke lines of the
    // pattern layers begin with one.
    for (const std::string& l : r) {
        EXPECT_EQ(l.find("  "), std::string::npos) << l;
        EXPECT_NE(l.back(), ' ') << l;
        // A leading blank is tied to the stroke colour operator: a line that starts with one must
        // end in " K".
        if (l[0] == ' ') {
            EXPECT_EQ(l.substr(l.size() - 2), " K") << l;
        }
    }
}

TEST(ReglagesAI, GradientRampRunsFromFFDownTo00) {
    const Lignes r = Reglages(Prologue());
    ASSERT_GT(r.size(), 40u);
    EXPECT_EQ(r[15], "(Unnamed gradient 1) 0 2 Bd");
    EXPECT_EQ(r[17], "<");
    std::string rampe;
    // 256 values of two hex digits make 512 characters: six lines of 80 give 480 and the seventh
    // holds the other 32. Joining them first lets the next loop ignore the line breaks.
    for (int n = 18; n < 25; ++n) {
        EXPECT_EQ(r[n].size(), n < 24 ? 80u : 32u) << n;
        rampe += r[n];
    }
    // Value v stands at character (255 - v) * 2, so FF is at 0, FE at 2 and 00 at 510.
    for (int v = 255; v >= 0; --v) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", v);
        EXPECT_EQ(rampe.substr(static_cast<size_t>(255 - v) * 2, 2), hex);
    }
    EXPECT_EQ(r[25], ">");
    EXPECT_EQ(r[28], "0 0 50 100 %_BS");
    EXPECT_EQ(r[31], "%_1 0 50 0 Bs");
}

// The six patterns: their line counts, the form of their layers and numbers,
// the shapes their tiles show.
TEST(ReglagesAI, PatternDefinitions) {
    const Lignes r = Reglages(Prologue());
    struct Attendu {
        std::string nom, boite;
        size_t lignes, couches;
    };
    const Attendu attendus[] = {{"Anneaux azur", "22.5 22.5 58.5 58.5", 68, 1},
                                {"Camouflage", "1 1 73 73", 101, 4},
                                {"Carrelage m\\216diterran\\216en", "4.9482 11.5332 39.291 45.8818", 192, 9},
                                {"Nid d\\325abeille", "12.9819 14.6548 65.8066 60.6758", 243, 14},
                                {"Pyramides", "1 1 19.5 19.5", 61, 4},
                                {"Rayures de la jungle", "37 19 73 55", 29, 2}};
    // Accepts an unsigned number with no superfluous leading zero and at most four decimals, the
    // last of them not 0. "0", "22.5" and "4.9482" match; "-1", "07" and "0.50" do not.
    const std::regex nombre("^(0|[1-9][0-9]*)(\\.[0-9]{0,3}[1-9])?$");
    // The gradient block opens at index 11, so a search from 12 finds the pattern block at 35.
    // Adding 2 steps over its marker and "Np" to the first pattern at 37.
    size_t n = Position(r, "%AI5_Begin_NonPrinting", 12) + 2;
    for (const Attendu& a : attendus) {
        ASSERT_LT(n, r.size());
        EXPECT_EQ(r[n], "%AI3_BeginPattern: (" + a.nom + ")");
        EXPECT_EQ(r[n + 1], "(" + a.nom + ") " + a.boite + " [");
        const size_t fin = Position(r, "%AI3_EndPattern", n);
        ASSERT_LT(fin, r.size());
        EXPECT_EQ(fin - n + 1, a.lignes) << a.nom;
        EXPECT_EQ(r[fin - 1], "] E");
        size_t couches = 0;
        for (size_t k = n; k < fin; ++k) {
            if (r[k].rfind("(0 O 0 R ", 0) == 0) {
                ++couches;
                // The stroke colour repeats the fill colour.
                const std::string cmyk = r[k].substr(9, r[k].size() - 11);
                EXPECT_EQ(r[k + 1], " " + cmyk + " K");
                EXPECT_EQ(r[k + 2], ") @");
            }
            // Path lines: shortest decimals, never signed.
            const std::string& l = r[k];
            const char op = l.back();
            // A path line is recognised by its final operator with a blank before it. Lines
            // opening with a parenthesis or % are kept out, since a name or comment could end in
            // the same letters. The size test comes first so that the index l.size() - 2 is valid.
            if (l.size() > 2 && std::string("mLlcC").find(op) != std::string::npos && l[l.size() - 2] == ' ' &&
                l[0] != '(' && l[0] != '%') {
                const std::string nombres = fw::Left(l, fw::Len(l) - 2);
                for (std::string_view champ : fw::SplitFields(nombres, " "))
                    EXPECT_TRUE(std::regex_match(std::string(champ), nombre)) << a.nom << ": " << l;
            }
        }
        EXPECT_EQ(couches, a.couches) << a.nom;
        // The patterns follow one another without a gap, so the next must begin on the line after
        // this end marker. The six counts add up to 694, which takes n from 37 to 731, the closing
        // marker of the block.
        n = fin + 1;
    }
    EXPECT_EQ(r[n], "%AI5_End_NonPrinting--");
}

namespace {

// The closed paths of one pattern, as point lists (start to the point before
// the return to the start), with their paint line.
struct Chemin {
    std::vector<std::pair<double, double>> points;
    std::string peinture;
    // True when the last point written fell back on the start; that repeated point has then been
    // removed from points.
    bool fermeSurDepart = false;
};

// Reads the lines between the pattern's markers by their last field, the operator. A path is
// collected from its "m" line and stored when a paint line f, s or S is met. An unknown name puts
// both n and fin at the end of r, so the result is empty.
std::vector<Chemin> Chemins(const Lignes& r, const std::string& nom) {
    std::vector<Chemin> out;
    size_t n = Position(r, "%AI3_BeginPattern: (" + nom + ")");
    const size_t fin = Position(r, "%AI3_EndPattern", n);
    Chemin c;
    for (; n < fin; ++n) {
        const std::vector<std::string_view> champs = fw::SplitFields(r[n], " ");
        const std::string_view op = champs.back();
        if (op == "m") {
            c = Chemin{};
            c.points.push_back({fw::Val(champs[0]), fw::Val(champs[1])});
        } else if (op == "L" || op == "l" || op == "c" || op == "C") {
            // The two fields before the operator are the end point. "5 6 l" has three fields and
            // gives k = 0; "1 2 3 4 5 6 c" has seven and gives k = 4, the point (5, 6). Control
            // points are not kept.
            const size_t k = champs.size() - 3;
            c.points.push_back({fw::Val(champs[k]), fw::Val(champs[k + 1])});
        } else if (op == "f" || op == "s" || op == "S") {
            c.peinture = std::string(op);
            // The return to the start is compared with a tolerance instead of exactly, because the
            // coordinates are rounded decimals. Dropping the duplicate makes the number of points
            // equal the number of corners, and it keeps Cote from measuring a side of almost no
            // length.
            if (c.points.size() > 1 && std::hypot(c.points.back().first - c.points.front().first,
                                                  c.points.back().second - c.points.front().second) < 1e-3) {
                c.fermeSurDepart = true;
                c.points.pop_back();
            }
            out.push_back(c);
        }
    }
    return out;
}

// Length of the side from point k to the next one. The modulo closes the figure: in an octagon,
// side 7 joins point 7 to point 0. The path must have at least one point.
double Cote(const Chemin& c, size_t k) {
    const auto& a = c.points[k];
    const auto& b = c.points[(k + 1) % c.points.size()];
    return std::hypot(b.first - a.first, b.second - a.second);
}

}  // namespace

TEST(ReglagesAI, PatternTilesShowTheirShapes) {
    const Lignes r = Reglages(Prologue());
    // Nine rings of radius 18 about the given centres.
    const std::vector<Chemin> anneaux = Chemins(r, "Anneaux azur");
    ASSERT_EQ(anneaux.size(), 9u);
    for (const Chemin& c : anneaux) {
        ASSERT_EQ(c.points.size(), 4u);
        EXPECT_TRUE(c.fermeSurDepart);
        EXPECT_EQ(c.peinture, "s");
        // The ring starts at its greatest x, so point 0 has the centre's y, and point 1, the
        // lowest, has the centre's x. With radius 18 they are (cx + 18, cy) and (cx, cy - 18).
        const double cx = c.points[1].first, cy = c.points[0].second;
        for (const auto& p : c.points) EXPECT_NEAR(std::hypot(p.first - cx, p.second - cy), 18, 1e-9);
        EXPECT_NEAR(c.points[1].second, cy - 18, 1e-9);  // least y after greatest x
    }
    // Regular octagons and squares of one side.
    const std::vector<Chemin> carrelage = Chemins(r, "Carrelage m\\216diterran\\216en");
    ASSERT_EQ(carrelage.size(), 13u);
    // One side of the first octagon is the reference for the other octagons and for the squares.
    // The tolerance of 2e-4 makes room for coordinates that carry at most four decimals.
    const double s = Cote(carrelage[2], 0);
    for (size_t i = 2; i < 8; ++i) {
        ASSERT_EQ(carrelage[i].points.size(), 8u);
        for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(Cote(carrelage[i], k), s, 2e-4) << i << " " << k;
        // Octagons come in fill and stroke order: indices 2, 4 and 6 are filled, 3, 5 and 7 are
        // stroked.
        EXPECT_EQ(carrelage[i].peinture, i % 2 ? "s" : "f");
    }
    EXPECT_EQ(carrelage[0].points.size(), 6u);
    for (size_t i = 8; i < 13; ++i)
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(Cote(carrelage[i], k), s, 2e-4);
    // Hexagons with two vertical sides, each pair about one centre.
    const std::vector<Chemin> nid = Chemins(r, "Nid d\\325abeille");
    ASSERT_EQ(nid.size(), 14u);
    for (const Chemin& c : nid) {
        ASSERT_EQ(c.points.size(), 6u);
        int verticaux = 0;
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(Cote(c, k), Cote(c, 0), 2e-4);
            // A side counts as vertical when its two ends share their x within 1e-3; the
            // comparison adds 1 or 0. Equal sides alone would also admit a hexagon turned onto a
            // horizontal side, so the count of two fixes the orientation.
            verticaux += std::abs(c.points[k].first - c.points[(k + 1) % 6].first) < 1e-3;
        }
        EXPECT_EQ(verticaux, 2);
    }
    // Every tile's paths lie in its box.
    const std::map<std::string, std::array<double, 4>> boites = {
        {"Carrelage m\\216diterran\\216en", {4.9482, 11.5332, 39.291, 45.8818}},
        {"Nid d\\325abeille", {12.9819, 14.6548, 65.8066, 60.6758}},
        {"Camouflage", {1, 1, 73, 73}}};
    // These are the boxes stated in PatternDefinitions. The comparison covers the start and end
    // points that Chemins returns, with 1e-4 of slack for the rounded figures on both sides.
    for (const auto& [nom, b] : boites)
        for (const Chemin& c : Chemins(r, nom))
            for (const auto& p : c.points) {
                EXPECT_GE(p.first, b[0] - 1e-4) << nom;
                EXPECT_GE(p.second, b[1] - 1e-4) << nom;
                EXPECT_LE(p.first, b[2] + 1e-4) << nom;
                EXPECT_LE(p.second, b[3] + 1e-4) << nom;
            }
}

// The palette names the registration colour and the six patterns by the very
// strings of their definitions.
TEST(ReglagesAI, PaletteNamesItsPatterns) {
    const Lignes r = Reglages(Prologue());
    // The prefix "%AI3_BeginPattern: (" is 20 characters long and the closing parenthesis is one
    // more, hence the 20 and 21 in the cut. Being a set, it reaches size 6 only if the six names
    // differ.
    std::set<std::string> motifs;
    for (const std::string& l : r)
        if (l.rfind("%AI3_BeginPattern: (", 0) == 0) motifs.insert(l.substr(20, l.size() - 21));
    ASSERT_EQ(motifs.size(), 6u);
    const size_t debut = Position(r, "%AI5_BeginPalette");
    ASSERT_LT(debut + 17, r.size());
    EXPECT_EQ(r[debut + 1], "0 0 Pb");
    EXPECT_EQ(r[debut + 2], "1 1 1 1 ([Rep\\216rage]) 0 Xs");
    EXPECT_EQ(r[debut + 3], "([Rep\\216rage]) Pc");
    std::set<std::string> cellules;
    // Each pattern takes two lines, its definition and then the line that ends in Pc, so the six
    // fill debut + 4 to debut + 15. "PB" follows at debut + 16 and the end marker at debut + 17,
    // the highest index the assertion above has to cover.
    for (size_t n = debut + 4; n < debut + 16; n += 2) {
        // The name lies between the opening parenthesis and the text ") 0 0 1 1". Searching for
        // that longer text, and not for the parenthesis alone, lets a name contain parentheses of
        // its own. The full line is then rebuilt from the name and compared.
        const std::string nom = r[n].substr(1, r[n].find(") 0 0 1 1") - 1);
        EXPECT_EQ(r[n], "(" + nom + ") 0 0 1 1 0 0 0 0 0 [1 0 0 1 0 0] p");
        EXPECT_EQ(r[n + 1], "(" + nom + ") Pc");
        cellules.insert(nom);
    }
    // Comparing sets leaves the order of the palette cells free but fails on a name that is
    // missing, extra or spelt differently.
    EXPECT_EQ(cellules, motifs);
    EXPECT_EQ(r[debut + 16], "PB");
}

// ---- Ghostscript ---------------------------------------------------------------------

// A document of the prolog, two layers and the trailer: Ghostscript runs it
// through, paints the visible layer and skips the hidden one.
TEST(PrologueAI, GhostscriptPaintsVisibleLayersOnly) {
    VM_OUTILS_REQUIS("gs");
    const std::filesystem::path ai = ai_test::NouveauFichier(".ai");
    {
        // The inner block ends the stream's life before Ghostscript opens the file, and Close is
        // asserted so that a failed write shows up here and not as a rendering error.
        std::unique_ptr<fw::TextOutputStream> s = fw::TextOutputStream::Create(fw::FolderItem(ai));
        ASSERT_TRUE(s);
        EcritureHeaderFichierAI8_1(*s);
        EcritureHeaderFichierAI8_2(*s);
        EcritureHeaderFichierAI8_3(*s);
        EcritureHeaderFichierAI8_4(*s);
        EcritureDebutCalqueAI(*s, "shown", 1);
        // Centre (25, 50) and sides of 30 make the square span x 10 to 40 and y 35 to 65. The blue
        // stroke stays near the edge, so the pixel read at the centre shows the red fill.
        EcritureRectangleAI(*s, 25, 50, 30, 30, 0, 1, fw::Color(0, 0, 255), fw::Color(255, 0, 0), true);
        // First and last piece at once, so this single call writes a whole path. With a width of 4
        // the line covers y 8 to 12 between x 60 and 90. It is not filled, so the white passed as
        // fill colour is not painted.
        EcritureSegmentAI(*s, 60, 10, 90, 10, 4, fw::Color(0, 160, 0), fw::Color(255, 255, 255), false, true, true,
                          false, 0, 0);
        EcritureFinCalqueAI(*s);
        EcritureDebutCalqueAI(*s, "hidden", 0);
        // Black, and placed over x 60 to 90 and y 35 to 65, so that painting the hidden layer by
        // mistake would turn the pixel at (75, 50) from white to black.
        EcritureRectangleAI(*s, 75, 50, 30, 30, 0, 1, fw::Color(0, 0, 0), fw::Color(0, 0, 0), true);
        EcritureFinCalqueAI(*s);
        EcritureFinFichierAI8(*s);
        ASSERT_TRUE(s->Close());
    }
    const std::filesystem::path png = ai_test::NouveauFichier(".png");
    const ai_test::RenduGhostscript rendu = ai_test::RenduAI(ai, png, 100, 100);
    ASSERT_TRUE(rendu.reussi) << rendu.messages;
    const fw::PicturePtr image = fw::Picture::Open(fw::FolderItem(png));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 100);
    // PostScript's y runs upwards: page y 50 is picture row 50.
    EXPECT_EQ(image->Pixel(25, 50), fw::Color(255, 0, 0));          // the filled square
    EXPECT_EQ(image->Pixel(75, 50), fw::Color(255, 255, 255));      // the hidden one
    // Row 89 from the top covers page y 10 to 11, inside the stroke's 8 to 12.
    EXPECT_EQ(image->Pixel(75, 89), fw::Color(0, 160, 0));          // the stroke at y 10
    // Row 20 is near page y 80, above the red square's top edge at 65, so the bare page must show
    // there.
    EXPECT_EQ(image->Pixel(25, 20), fw::Color(255, 255, 255));
}

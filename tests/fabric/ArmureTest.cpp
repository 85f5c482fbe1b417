// The weave pattern without a window: its text read into a grid and written
// back, the checkerboard of new counts, the toggling of one cell, the colours
// the grid shows, and the braid's stricter reading of a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fabric/Armure.h"
#include "tests/fabric/ArmuresDeTest.h"

using namespace Armure;
using namespace armures_test;

namespace {

// The cells of a pattern as rows of '1' and '0'.
Rangs Cellules(const Motif& m) {
    Rangs out;
    for (int r = 1; r <= m.Rangs(); ++r) {
        std::string l;
        for (int c = 1; c <= m.Cases(); ++c) l += m.Pleine(r, c) ? '1' : '0';
        out.push_back(l);
    }
    return out;
}

Rangs Grand() {
    Rangs g;
    for (int r = 0; r < kCasesGrille; ++r) {
        std::string l;
        for (int c = 0; c < kCasesGrille; ++c) l += (r * 7 + c * 3) % 5 < 2 ? '1' : '0';
        g.push_back(l);
    }
    return g;
}

}  // namespace

TEST(WeavePattern, TextAndGridTranslateBothWays) {
    struct Cas {
        const char* nom;
        std::vector<std::string> rangs;
    };
    for (const Cas& c : {Cas{"plain", kToile}, Cas{"2/2 twill", kSerge}, Cas{"5-shaft satin", kSatin},
                         Cas{"24 x 24", Grand()}, Cas{"one cell", {"1"}}, Cas{"three rows of one", {"0", "1", "1"}}}) {
        SCOPED_TRACE(c.nom);
        const std::string texte = TexteDe(c.rangs);
        EXPECT_EQ(NombreRangs(texte), static_cast<int>(c.rangs.size()));
        EXPECT_EQ(NombreCases(texte), static_cast<int>(c.rangs[0].size()));
        const Motif m = Motif::Lecture(texte);
        EXPECT_EQ(Cellules(m), c.rangs);
        EXPECT_EQ(m.Texte(), texte);
        EXPECT_EQ(EditeurArmure(texte).Texte(), texte);
    }
}

TEST(WeavePattern, AnyTextIsReadAsTheEditorShowsIt) {
    struct Cas {
        const char* texte;
        int rangs, cases;
        const char* ecrit;  // what the grid writes back
    };
    const Cas cas[] = {
        // A missing cell and any value but "0" are set.
        {"1;0;/0;/", 2, 2, "1;0;/0;1;/"},
        {"2;0;/0;x;/", 2, 2, "1;0;/0;1;/"},
        {"0;;/0;0;/", 2, 2, "0;1;/0;0;/"},
        // Only the first row counts the cells; a longer row is cut.
        {"0;0;/0;0;0;0;/", 2, 2, "0;0;/0;0;/"},
        // A last row without its "/" is no row.
        {"0;1;/1;0;/1;1;", 2, 2, "0;1;/1;0;/"},
        // A first row whose last cell lacks its ";" has one cell fewer.
        {"0;1/1;0;/", 2, 1, "0;/1;/"},
        // A later row's last cell without its ";" is still that cell.
        {"0;0;/0;0/", 2, 2, "0;0;/0;0;/"},
        {"", 0, 0, ""},
        {"0;1;0;", 0, 3, ""},
        {"///", 3, 0, "///"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const EditeurArmure e(c.texte);
        EXPECT_EQ(e.NombreCasesV, c.rangs);
        EXPECT_EQ(e.NombreCasesH, c.cases);
        EXPECT_EQ(e.Texte(), c.ecrit);
    }
}

TEST(WeavePattern, NothingBeyondTheGridIsRead) {
    // 30 rows of 30 cells, as a file may hold: the grid's 24 x 24 are kept.
    std::vector<std::string> grand(30, std::string(30, '0'));
    grand[0][0] = '1';
    grand[23][23] = '1';
    grand[29][29] = '1';
    const std::string texte = TexteDe(grand);
    EXPECT_EQ(NombreRangs(texte), 30);
    const EditeurArmure e(texte);
    EXPECT_EQ(e.NombreCasesV, 24);
    EXPECT_EQ(e.NombreCasesH, 24);
    std::vector<std::string> attendu(24, std::string(24, '0'));
    attendu[0][0] = '1';
    attendu[23][23] = '1';
    EXPECT_EQ(e.Texte(), TexteDe(attendu));
    const LectureTresse t(texte);
    EXPECT_EQ(t.Rangs(), 24);
    EXPECT_EQ(t.Cases(), 24);
    EXPECT_FALSE(t.Pleine(30, 30));
}

TEST(WeavePattern, CheckerboardOfAnyCounts) {
    struct Cas {
        int rangs, cases;
        const char* texte;
    };
    const Cas cas[] = {
        {2, 2, "0;1;/1;0;/"}, {3, 2, "0;1;/1;0;/0;1;/"}, {1, 3, "0;1;0;/"}, {2, 0, "//"},
        {0, 5, ""},           {-1, 3, ""},              {2, -4, "//"},
    };
    for (const Cas& c : cas) EXPECT_EQ(CreationArmureDamier(c.rangs, c.cases), c.texte) << c.rangs << " x " << c.cases;
    // Row i, cell j set when i + j is odd, at the largest size too.
    const Motif m = Motif::Lecture(CreationArmureDamier(24, 24));
    for (int i = 1; i <= 24; ++i)
        for (int j = 1; j <= 24; ++j) EXPECT_EQ(m.Pleine(i, j), (i + j) % 2 == 1) << i << "," << j;
}

TEST(WeavePattern, ANewCountResetsThePatternToTheCheckerboard) {
    struct Cas {
        const char* chaine;  // typed in the warp combo, or nullptr
        const char* trame;   // typed in the weft combo, or nullptr
        int rangs, cases;
        const char* texte;
    };
    const Cas cas[] = {
        {"3", nullptr, 3, 2, "0;1;/1;0;/0;1;/"},
        {nullptr, "3", 2, 3, "0;1;0;/1;0;1;/"},
        {"12", nullptr, 12, 2, nullptr},
        {"2.9", nullptr, 2, 2, "0;1;/1;0;/"},
        {"30", "25", 24, 24, nullptr},  // the grid holds 24 each way
        {nullptr, "0", 2, 0, "//"},
        {nullptr, "x", 2, 0, "//"},
        // No row: the empty pattern; the cell count waits for rows.
        {"abc", nullptr, 0, 2, ""},
        {"-3", nullptr, 0, 2, ""},
        {"0", "7", 0, 7, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.chaine ? c.chaine : "-") + " / " + (c.trame ? c.trame : "-"));
        EditeurArmure e("1;1;/1;1;/");
        if (c.chaine) e.ChangementChaine(c.chaine);
        if (c.trame) e.ChangementTrame(c.trame);
        EXPECT_EQ(e.NombreCasesV, c.rangs);
        EXPECT_EQ(e.NombreCasesH, c.cases);
        EXPECT_EQ(e.Texte(), c.texte ? std::string(c.texte) : CreationArmureDamier(c.rangs, c.cases));
    }
    // Typing "12" passes through "1": only the last count counts.
    EditeurArmure e("0;1;/1;0;/");
    e.ChangementChaine("1");
    e.ChangementChaine("12");
    EXPECT_EQ(e.Texte(), CreationArmureDamier(12, 2));
    // Retyping the row count passes through the empty text: the cell count
    // that the weft combo shows stays.
    e.ChangementTrame("4");
    e.ChangementChaine("");
    EXPECT_EQ(e.Texte(), "");
    e.ChangementChaine("3");
    EXPECT_EQ(e.NombreCasesH, 4);
    EXPECT_EQ(e.Texte(), CreationArmureDamier(3, 4));
}

TEST(WeavePattern, AClickTogglesExactlyItsCellOfTheText) {
    for (const std::vector<std::string>& rangs : {kToile, kSerge, kSatin, Grand()}) {
        const std::string avant = TexteDe(rangs);
        SCOPED_TRACE(avant.substr(0, 40));
        const int v = static_cast<int>(rangs.size()), h = static_cast<int>(rangs[0].size());
        for (int cy = 0; cy < v; ++cy)
            for (int cx = 0; cx < h; ++cx) {
                // Inside the cell, and on its top and left grid lines.
                for (auto [x, y] : {std::pair{cx * 10 + 5, cy * 10 + 5}, std::pair{cx * 10, cy * 10 + 9},
                                    std::pair{cx * 10 + 9, cy * 10}}) {
                    EditeurArmure e(avant);
                    const auto c = e.Clic(x, y);
                    ASSERT_TRUE(c.has_value()) << x << "," << y;
                    EXPECT_EQ(c->cx, cx);
                    EXPECT_EQ(c->cy, cy);
                    const std::string apres = e.Texte();
                    ASSERT_EQ(apres.size(), avant.size());
                    const size_t place = static_cast<size_t>(cy * (2 * h + 1) + 2 * cx);
                    for (size_t k = 0; k < avant.size(); ++k)
                        EXPECT_EQ(apres[k] != avant[k], k == place) << "cell " << cx << "," << cy << " char " << k;
                    e.Clic(x, y);
                    EXPECT_EQ(e.Texte(), avant);
                }
            }
    }
    // The default pattern's top-left cell.
    EditeurArmure e("0;1;/1;0;/");
    e.Clic(3, 7);
    EXPECT_EQ(e.Texte(), "1;1;/1;0;/");
}

TEST(WeavePattern, AClickOutsideTheBlockChangesNothing) {
    struct Cas {
        const char* texte;
        int x, y;
    };
    const Cas cas[] = {
        {"0;1;/1;0;/", 20, 5},     // a repeat on the right
        {"0;1;/1;0;/", 5, 20},     // a repeat below
        {"0;1;/1;0;/", 235, 235},  // the far corner
        {"0;1;/1;0;/", -1, 5},
        {"0;1;/1;0;/", 5, -3},
        {"", 5, 5},    // no row: every press misses
        {"//", 5, 5},  // rows without cells
    };
    // The largest block ends at the closing grid line.
    const std::string grand = CreationArmureDamier(24, 24);
    for (const Cas& c : cas) {
        EditeurArmure e(c.texte);
        EXPECT_FALSE(e.Clic(c.x, c.y).has_value()) << c.texte << " at " << c.x << "," << c.y;
        EXPECT_EQ(e.Texte(), c.texte);
    }
    EditeurArmure e(grand);
    EXPECT_FALSE(e.Clic(240, 5).has_value());
    EXPECT_FALSE(e.Clic(5, 240).has_value());
    EXPECT_TRUE(e.Clic(239, 239).has_value());
}

TEST(WeavePattern, TheGridShowsTheBlockAndItsRepeats) {
    const fw::Color W = kBlocVide, B = kBlocPlein, S = kRepetitionVide, G = kRepetitionPleine;
    // The default pattern: white, black over black, white; then its repeats.
    const EditeurArmure d("0;1;/1;0;/");
    EXPECT_EQ(d.CouleurCase(1, 1), W);
    EXPECT_EQ(d.CouleurCase(2, 1), B);
    EXPECT_EQ(d.CouleurCase(1, 2), B);
    EXPECT_EQ(d.CouleurCase(2, 2), W);
    EXPECT_EQ(d.CouleurCase(3, 1), S);
    EXPECT_EQ(d.CouleurCase(4, 1), G);
    EXPECT_EQ(d.CouleurCase(1, 3), S);
    EXPECT_EQ(d.CouleurCase(24, 24), S);
    EXPECT_EQ(d.CouleurCase(23, 24), G);

    // Five cells a row: the block, three whole repeats and four cells of a
    // fourth on every row of the field.
    const EditeurArmure cinq("1;0;0;0;0;/");
    for (int j = 1; j <= 24; ++j)
        for (int i = 1; i <= 24; ++i) {
            const bool pleine = (i - 1) % 5 == 0;
            const bool bloc = i <= 5 && j == 1;
            EXPECT_EQ(cinq.CouleurCase(i, j), bloc ? (pleine ? B : W) : (pleine ? G : S)) << i << "," << j;
        }

    // 24 rows: no repeat downwards.
    const EditeurArmure haut(CreationArmureDamier(24, 2));
    for (int j = 1; j <= 24; ++j) {
        EXPECT_EQ(haut.CouleurCase(1, j), j % 2 ? W : B) << j;
        EXPECT_EQ(haut.CouleurCase(3, j), j % 2 ? S : G) << j;
    }

    // Without cells every cell is a set repeat.
    for (const char* vide : {"", "//"}) {
        const EditeurArmure e(vide);
        for (auto [i, j] : {std::pair{1, 1}, std::pair{12, 3}, std::pair{24, 24}}) EXPECT_EQ(e.CouleurCase(i, j), G) << vide;
    }
}

TEST(WeavePattern, TheBraidSetsOnlyTheCellsThatHoldOne) {
    // The editor shows every cell but "0" set; the braid takes only "1".
    const char* texte = "1;2;/0;;/x;1;/";
    const LectureTresse t(texte);
    EXPECT_EQ(t.Rangs(), 3);
    EXPECT_EQ(t.Cases(), 2);
    const bool attendu[3][2] = {{true, false}, {false, false}, {false, true}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(t.Pleine(r, c), attendu[r - 1][c - 1]) << r << "," << c;
    EXPECT_EQ(Motif::Lecture(texte).Texte(), "1;1;/0;1;/1;1;/");
    // A short row's missing cells are clear.
    const LectureTresse court("1;1;1;/1;/");
    EXPECT_TRUE(court.Pleine(2, 1));
    EXPECT_FALSE(court.Pleine(2, 2));
    EXPECT_FALSE(court.Pleine(2, 3));
}

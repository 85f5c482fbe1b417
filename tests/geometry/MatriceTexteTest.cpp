/*
 * Checks a table kept in one string, with one separator between rows and another between cells,
 * and rows and columns counted from 1. Reading a missing cell gives an empty text, and writing to
 * one changes nothing. Writing and appending return the new table, so the caller has to keep the
 * result, as the last test does when it appends, fills and then reads 40 rows.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"

namespace {

using namespace ModuleDessin;

struct CasLecture {
    const char* matrice;
    int i, j;
    const char* attendu;
};

TEST(MatriceTexte, LectureDesCellules) {
    // An empty answer does not tell an empty cell from a missing one: in "1;2;/3;4;/" cell (1,3)
    // exists after the last ";", while in "a;b/c;d" it does not.
    const CasLecture cas[] = {
        {"a;b/c;d", 1, 2, "b"},
        {"a;b/c;d", 2, 1, "c"},
        {"a;b/c;d", 2, 2, "d"},
        {"a;b/c;d", 3, 1, ""},
        {"a;b/c;d", 1, 3, ""},
        {"a;b/c;d", 0, 1, ""},
        {"a;b/c;d", 1, 0, ""},
        {"a;b/c;d", -1, 1, ""},
        {"a;b/c;d", INT_MAX, 1, ""},
        {"a;b/c;d", 1, INT_MIN, ""},
        {"a;b", 1, 1, "a"},
        {"a;b", 2, 1, ""},
        {"", 1, 1, ""},
        {"", 2, 3, ""},
        // A hand-built list ends every item with its separator.
        {"1;2;/3;4;/", 1, 2, "2"},
        {"1;2;/3;4;/", 1, 3, ""},
        {"1;2;/3;4;/", 2, 1, "3"},
        {"1;2;/3;4;/", 3, 1, ""},
        // Fields stand as they are: blanks kept, empty cells counted.
        {" a ; b /c", 1, 2, " b "},
        {"a;;b", 1, 3, "b"},
        {"a//b", 3, 1, "b"},
        {"Interieur;12*3;4.5*6;0;0", 1, 3, "4.5*6"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(MatriceLectureElementIJ(c.matrice, c.i, c.j, "/", ";"), c.attendu)
            << "⟨" << c.matrice << "⟩ (" << c.i << ", " << c.j << ")";
    }
}

TEST(MatriceTexte, LectureAvecAutresSeparateurs) {
    EXPECT_EQ(MatriceLectureElementIJ("a|b*c|d", 2, 2, "*", "|"), "d");
    // A separator of two characters is consumed whole, so cell 2 is "b" and not an empty cell
    // between two ";".
    EXPECT_EQ(MatriceLectureElementIJ("a;;b;;c", 1, 2, "/", ";;"), "b");
}

struct CasEcriture {
    const char* matrice;
    int i, j;
    const char* valeur;
    const char* attendu;
};

TEST(MatriceTexte, EcritureDesCellules) {
    // Whether a write succeeds depends on the cells already there: "a;b;" has an empty third cell
    // and becomes "a;b;v", while "a;b" has only two and stays the same. The value goes in as it
    // is, so separators inside it create new cells or rows.
    const CasEcriture cas[] = {
        {"0;0/0;0", 2, 2, "v", "0;0/0;v"},
        {"0;0/0;0", 1, 1, "v", "v;0/0;0"},
        {"a;b", 1, 3, "v", "a;b"},          // no cell added
        {"a;b/c;d", 3, 1, "v", "a;b/c;d"},  // no row added
        {"a;b/c;d", 0, 1, "v", "a;b/c;d"},
        {"a;b/c;d", 1, 0, "v", "a;b/c;d"},
        {"a;b/c;d", -2, -2, "v", "a;b/c;d"},
        {"a;b", 2, 1, "v", "a;b"},  // a one-row matrix is row 1 only
        {"a;b", 1, 2, "v", "a;v"},
        {"a;b;", 1, 2, "v", "a;v;"},  // trailing separator kept
        {"a;b;", 1, 3, "v", "a;b;v"},
        {"a;b", 1, 1, "x;y", "x;y;b"},  // a separator in the value adds a cell
        {"a;b/c", 1, 2, "x/y", "a;x/y/c"},
        {"a;;b//c", 1, 2, "v", "a;v;b//c"},
        {"a;b//", 2, 1, "v", "a;b/v/"},  // an empty row is one empty cell
        {"a;b/c;d", 2, 1, "", "a;b/;d"},
        {"", 1, 1, "v", "v"},  // the empty text is one empty cell
        {"", 2, 1, "v", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(MatriceEcritureElementIJ(c.matrice, c.i, c.j, "/", ";", c.valeur), c.attendu)
            << "⟨" << c.matrice << "⟩ (" << c.i << ", " << c.j << ") ← ⟨" << c.valeur << "⟩";
    }
}

TEST(MatriceTexte, EcritureRelueDonneLaValeur) {
    // Rows of 3, 2 and 1 cells: of the nine positions tried, six exist and three lie outside.
    const std::string m = "1;2;3/4;5/6";
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const std::string avant = MatriceLectureElementIJ(m, i, j, "/", ";");
            const std::string apres = MatriceEcritureElementIJ(m, i, j, "/", ";", "v");
            // Empty means missing here only because the table has no empty cell; adding one would
            // make this test expect the wrong outcome.
            if (avant.empty()) {
                EXPECT_EQ(apres, m) << i << "," << j;
            } else {
                EXPECT_EQ(MatriceLectureElementIJ(apres, i, j, "/", ";"), "v") << i << "," << j;
                // Each cell and the new value are one character long, so an equal length shows
                // that nothing else was added or lost.
                EXPECT_EQ(apres.size(), m.size()) << i << "," << j;
            }
        }
    }
}

struct CasAjout {
    const char* matrice;
    // Number of "0" cells in the new row; values below 1 give one cell.
    int n;
    const char* attendu;
};

TEST(MatriceTexte, AjoutDeLignes) {
    // An empty text takes the row without a separator before it. "a/" already ends in an empty
    // second row, so the new row becomes the third: "a//0".
    const CasAjout cas[] = {
        {"", 3, "0;0;0"},         {"0;0;0", 2, "0;0;0/0;0"}, {"", 1, "0"},         {"", 0, "0"},
        {"", -7, "0"},            {"a/", 1, "a//0"},         {"a;b", INT_MIN, "a;b/0"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(MatriceAjouterLigne(c.matrice, c.n, "/", ";"), c.attendu) << "⟨" << c.matrice << "⟩ n=" << c.n;
    }
}

// Rows appended one by one and filled cell by cell, as the dual-graph display
// builds its table.
TEST(MatriceTexte, ConstructionLigneParLigne) {
    std::string m;
    const int lignes = 40;
    for (int r = 1; r <= lignes; ++r) {
        // The first append fills the empty text, so row r exists as soon as it is written to.
        // Without this step the writes below would change nothing.
        m = MatriceAjouterLigne(m, 5, "/", ";");
        m = MatriceEcritureElementIJ(m, r, 1, "/", ";", r % 2 ? "Interieur" : "Exterieur");
        for (int j = 2; j <= 4; ++j) {
            // The value contains neither "/" nor ";", which would shift the cells after it.
            m = MatriceEcritureElementIJ(m, r, j, "/", ";", std::to_string(r) + "*" + std::to_string(j));
        }
    }
    EXPECT_EQ(fw::CountFields(m, "/"), lignes);
    for (int r = 1; r <= lignes; ++r) {
        EXPECT_EQ(MatriceLectureElementIJ(m, r, 1, "/", ";"), r % 2 ? "Interieur" : "Exterieur");
        EXPECT_EQ(MatriceLectureElementIJ(m, r, 3, "/", ";"), std::to_string(r) + "*3");
        // Column 5 was not written and keeps its initial "0"; column 6 does not exist and reads as
        // empty.
        EXPECT_EQ(MatriceLectureElementIJ(m, r, 5, "/", ";"), "0");
        EXPECT_EQ(MatriceLectureElementIJ(m, r, 6, "/", ";"), "");
    }
}

}  // namespace

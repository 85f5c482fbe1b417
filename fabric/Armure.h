// The weave pattern and its editor, without a window.
//
// The pattern (`Globals::ArmureTissus`) is a text of rows, top row first: each
// cell's value followed by ";", each row followed by "/", nothing else
// ("0;1;/1;0;/" is the 2 x 2 checkerboard). Row r, cell c (from 1) is the c-th
// ";"-field of the r-th "/"-field. The row count V is the number of "/"; the
// cell count H the number of ";" before the first "/" (the first row alone
// sets it). Text after the last "/" belongs to no row.
//
// Two readings of a cell:
//   - the editor's: a cell is clear only when its text is exactly "0"; any
//     other text, an empty or a missing cell (a row shorter than the first)
//     included, is set;
//   - the braid's: a cell is set only when its text is exactly "1"; anything
//     else, missing cells included, is clear.
//
// The editor's grid shows a field of 24 x 24 cells of 10 pixels: the pattern's
// own cells (the block) in its top-left corner, in white (clear) and black
// (set), and its repeats over the rest of the field in salmon and grey. A
// pattern has at most 24 rows of 24 cells, so that every cell is one the user
// sees and can toggle: rows and cells beyond the 24th, which a typed count or
// a text from a file could ask for, are not read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"

namespace Armure {

// Cells of the grid each way, and their size in pixels.
constexpr int kCasesGrille = 24;
constexpr int kPasGrille = 10;
// The grid's picture: the cells and the line that closes them on the right
// and at the bottom.
constexpr int kTailleImageGrille = kCasesGrille * kPasGrille + 1;

// The grid's colours.
inline constexpr fw::Color kBlocVide{255, 255, 255};
inline constexpr fw::Color kBlocPlein{0, 0, 0};
inline constexpr fw::Color kRepetitionVide{230, 130, 130};
inline constexpr fw::Color kRepetitionPleine{150, 150, 150};
inline constexpr fw::Color kLignes{127, 127, 127};
inline constexpr fw::Color kFondGrille{230, 130, 130};

// The counts of a pattern text, as the text holds them (not bounded).
int NombreRangs(std::string_view texte);
int NombreCases(std::string_view texte);

// The checkerboard of `rangs` rows of `cases` cells: row i, cell j (from 1)
// is "1" when i + j is odd. No row for a row count of 0 or less; rows without
// cells for a cell count of 0 or less.
std::string CreationArmureDamier(int rangs, int cases);

// A pattern of V rows of H cells, each set or clear, as the editor reads it.
class Motif {
public:
    Motif() = default;
    // The pattern of a text by the editor's reading, bounded to the grid.
    static Motif Lecture(std::string_view texte);

    int Rangs() const { return mRangs; }
    int Cases() const { return mCases; }
    // Cell c of row r (from 1); a cell outside the pattern counts as set, as
    // a missing cell does.
    bool Pleine(int r, int c) const;
    // Toggles cell c of row r (from 1); nothing outside the pattern.
    void Basculer(int r, int c);
    // The text: V rows of H cells, "1" or "0".
    std::string Texte() const;

private:
    int mRangs = 0, mCases = 0;
    std::vector<uint8_t> mPleines;  // row by row
};

// Whether cell c of row r (from 1) of a pattern text is set for the braid:
// its text is exactly "1".
class LectureTresse {
public:
    explicit LectureTresse(std::string_view texte);
    // V and H, bounded to the grid.
    int Rangs() const { return mRangs; }
    int Cases() const { return mCases; }
    bool Pleine(int r, int c) const;

private:
    int mRangs = 0, mCases = 0;
    std::vector<uint8_t> mPleines;
};

// ---- The editor -------------------------------------------------------------

// A cell of the block, from 0: column cx, row cy.
struct CaseBloc {
    int cx = 0, cy = 0;
};

// What the weave editor holds while it is open: the pattern being edited and
// its two counts (`NombreCasesV` rows, `NombreCasesH` cells per row), the
// counts the two combos show. They are those of the pattern, except that a
// pattern without rows keeps the cell count chosen for its rows to come.
class EditeurArmure {
public:
    // Opens on a stored pattern.
    explicit EditeurArmure(std::string_view texte);

    int32_t NombreCasesH = 0;
    int32_t NombreCasesV = 0;

    const Motif& Armure() const { return mMotif; }
    // The pattern's text (the re-encoding of the block).
    std::string Texte() const { return mMotif.Texte(); }

    // A count typed or chosen in the warp combo (rows) or the weft combo
    // (cells per row): its leading number made whole, from 0 to 24; the
    // pattern becomes the checkerboard of the two counts.
    void ChangementChaine(std::string_view texteCombo);
    void ChangementTrame(std::string_view texteCombo);

    // A press at (x, y) in the grid's pixels: a press on a cell of the block,
    // its top and left grid lines included, toggles it and gives it; a press
    // on a repeat or outside the block changes nothing.
    std::optional<CaseBloc> Clic(int x, int y);

    // What grid cell (i, j) (column and row from 1, up to 24) shows.
    fw::Color CouleurCase(int i, int j) const;

private:
    static int32_t Compte(std::string_view texteCombo);
    void Damier();

    Motif mMotif;
};

}  // namespace Armure

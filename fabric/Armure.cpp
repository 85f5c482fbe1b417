/*
 * Reads and writes weave patterns as text, in which "/" ends a row and ";" ends a cell, and edits
 * one on a grid. Decoupage cuts the text into cells for both readers, Motif and LectureTresse,
 * which differ in what a missing or unknown cell means. EditeurArmure holds a Motif and two
 * counts: changing a count rebuilds the checkerboard, a click flips one cell, and CouleurCase
 * repeats the pattern beyond the counts. Rows and cells are numbered from 1, row first, in the
 * Motif calls.
 */
#include "fabric/Armure.h"

#include <algorithm>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace Armure {

namespace {

// The cell texts of the rows and cells a pattern text holds within the grid:
// row r (from 0) has the texts of its first `cases` cells, fewer when the row
// is shorter.
struct Cellules {
    int rangs = 0, cases = 0;
    // Views into the text given to Decoupage, so that text must outlive this struct.
    std::vector<std::vector<std::string_view>> lignes;
};

Cellules Decoupage(std::string_view texte) {
    Cellules c;
    c.rangs = std::min(NombreRangs(texte), kCasesGrille);
    c.cases = std::min(NombreCases(texte), kCasesGrille);
    c.lignes.resize(static_cast<size_t>(c.rangs));
    size_t debut = 0;
    for (int r = 0; r < c.rangs; ++r) {
        const size_t fin = texte.find('/', debut);  // there are at least rangs "/"
        const std::string_view ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        size_t d = 0;
        auto& cellules = c.lignes[static_cast<size_t>(r)];
        // Cells beyond the first row's count are dropped, which keeps the readers' index r * cases
        // + k inside its own row.
        while (static_cast<int>(cellules.size()) < c.cases) {
            const size_t f = ligne.find(';', d);
            if (f == std::string_view::npos) {
                // The last field of a row: a cell without its ";" when it is
                // not empty; a row cut short ends here either way.
                if (d < ligne.size()) cellules.push_back(ligne.substr(d));
                break;
            }
            cellules.push_back(ligne.substr(d, f - d));
            d = f + 1;
        }
    }
    return c;
}

}  // namespace

int NombreRangs(std::string_view texte) { return static_cast<int>(std::count(texte.begin(), texte.end(), '/')); }

// The first row alone sets the width, and only ended cells count: "1;0/" gives 1, so its last cell
// is lost.
int NombreCases(std::string_view texte) {
    const std::string_view premier = texte.substr(0, texte.find('/'));
    return static_cast<int>(std::count(premier.begin(), premier.end(), ';'));
}

// The top left cell is empty: 2 rows of 3 give "0;1;0;/1;0;1;/". With no rows the text is empty
// and the cell count is lost with it.
std::string CreationArmureDamier(int rangs, int cases) {
    std::string t;
    for (int i = 1; i <= rangs; ++i) {
        for (int j = 1; j <= cases; ++j) t += (i + j) % 2 ? "1;" : "0;";
        t += '/';
    }
    return t;
}

// ---- Motif ---------------------------------------------------------------------

Motif Motif::Lecture(std::string_view texte) {
    const Cellules c = Decoupage(texte);
    Motif m;
    m.mRangs = c.rangs;
    m.mCases = c.cases;
    // Cells start full and only an exact "0" empties one, so short rows and unknown texts read as
    // full.
    m.mPleines.assign(static_cast<size_t>(c.rangs) * static_cast<size_t>(c.cases), 1);
    for (int r = 0; r < c.rangs; ++r) {
        const auto& cellules = c.lignes[static_cast<size_t>(r)];
        for (size_t k = 0; k < cellules.size(); ++k)
            if (cellules[k] == "0") m.mPleines[static_cast<size_t>(r * c.cases) + k] = 0;
    }
    return m;
}

bool Motif::Pleine(int r, int c) const {
    if (r < 1 || r > mRangs || c < 1 || c > mCases) return true;
    return mPleines[static_cast<size_t>((r - 1) * mCases + (c - 1))] != 0;
}

void Motif::Basculer(int r, int c) {
    if (r < 1 || r > mRangs || c < 1 || c > mCases) return;
    uint8_t& v = mPleines[static_cast<size_t>((r - 1) * mCases + (c - 1))];
    v = v ? 0 : 1;
}

std::string Motif::Texte() const {
    std::string t;
    // Two characters for each cell and one "/" for each row.
    t.reserve(static_cast<size_t>(mRangs) * static_cast<size_t>(2 * mCases + 1));
    for (int r = 1; r <= mRangs; ++r) {
        for (int c = 1; c <= mCases; ++c) {
            t += Pleine(r, c) ? "1;" : "0;";
            fw::DoEvents();
        }
        t += '/';
        fw::DoEvents();
    }
    return t;
}

// ---- LectureTresse -------------------------------------------------------------

LectureTresse::LectureTresse(std::string_view texte) {
    const Cellules c = Decoupage(texte);
    mRangs = c.rangs;
    mCases = c.cases;
    // The reverse of Motif: only an exact "1" is full, and missing cells, like those outside the
    // pattern, are empty.
    mPleines.assign(static_cast<size_t>(c.rangs) * static_cast<size_t>(c.cases), 0);
    for (int r = 0; r < c.rangs; ++r) {
        const auto& cellules = c.lignes[static_cast<size_t>(r)];
        for (size_t k = 0; k < cellules.size(); ++k)
            if (cellules[k] == "1") mPleines[static_cast<size_t>(r * c.cases) + k] = 1;
    }
}

bool LectureTresse::Pleine(int r, int c) const {
    if (r < 1 || r > mRangs || c < 1 || c > mCases) return false;
    return mPleines[static_cast<size_t>((r - 1) * mCases + (c - 1))] != 0;
}

// ---- EditeurArmure -------------------------------------------------------------

EditeurArmure::EditeurArmure(std::string_view texte) : mMotif(Motif::Lecture(texte)) {
    // Taken from the motif read, not the raw text, so the counts carry the same grid limit.
    NombreCasesV = mMotif.Rangs();
    NombreCasesH = mMotif.Cases();
}

int32_t EditeurArmure::Compte(std::string_view texteCombo) {
    return std::clamp(fw::ToInt32(fw::Val(texteCombo)), int32_t{0}, static_cast<int32_t>(kCasesGrille));
}

// Replaces the whole motif, so cells flipped by clicks are lost.
void EditeurArmure::Damier() { mMotif = Motif::Lecture(CreationArmureDamier(NombreCasesV, NombreCasesH)); }

void EditeurArmure::ChangementChaine(std::string_view texteCombo) {
    NombreCasesV = Compte(texteCombo);
    Damier();
}

void EditeurArmure::ChangementTrame(std::string_view texteCombo) {
    NombreCasesH = Compte(texteCombo);
    Damier();
}

std::optional<CaseBloc> EditeurArmure::Clic(int x, int y) {
    // Tested before dividing, since integer division rounds towards zero and would put a slightly
    // negative position in block 0.
    if (x < 0 || y < 0) return std::nullopt;
    const CaseBloc c{x / kPasGrille, y / kPasGrille};
    if (c.cx > NombreCasesH - 1 || c.cy > NombreCasesV - 1) return std::nullopt;
    mMotif.Basculer(c.cy + 1, c.cx + 1);
    return c;
}

fw::Color EditeurArmure::CouleurCase(int i, int j) const {
    const int h = NombreCasesH, v = NombreCasesV;
    // Wraps column i into the pattern: with h = 3, column 5 gives (5 - 1) % 3 + 1 = 2. A count of
    // 0 skips the modulo, and Pleine then answers full for a cell outside the motif.
    const int c = h > 0 ? (i - 1) % h + 1 : i;
    const int r = v > 0 ? (j - 1) % v + 1 : j;
    const bool pleine = mMotif.Pleine(r, c);
    if (i <= h && j <= v) return pleine ? kBlocPlein : kBlocVide;
    return pleine ? kRepetitionPleine : kRepetitionVide;
}

}  // namespace Armure

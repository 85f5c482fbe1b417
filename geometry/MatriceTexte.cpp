// The text matrix: rows cut at a row separator, cells cut at a cell separator,
// both counted from 1. Reads and writes locate the one field they need and
// leave every other character of the text as it stands.
#include <cstddef>
#include <string>
#include <string_view>

#include "geometry/ModuleDessin.h"

namespace ModuleDessin {
namespace {

struct Plage {
    std::size_t debut = 0, fin = 0;  // [debut, fin) within the text
};

// Byte range of field n (from 1) of `texte` cut at `sep`. False when the text
// has fewer than n fields or n < 1. A text holding the separator k times has
// k + 1 fields; an empty separator leaves the whole text as its one field.
bool Champ(std::string_view texte, std::string_view sep, int n, Plage& plage) {
    if (n < 1) return false;
    if (sep.empty()) {
        if (n != 1) return false;
        plage = {0, texte.size()};
        return true;
    }
    std::size_t debut = 0;
    for (int k = 1; k < n; ++k) {
        const std::size_t p = texte.find(sep, debut);
        if (p == std::string_view::npos) return false;
        debut = p + sep.size();
    }
    const std::size_t p = texte.find(sep, debut);
    plage = {debut, p == std::string_view::npos ? texte.size() : p};
    return true;
}

// Byte range of cell (i, j) within the whole matrix.
bool Cellule(std::string_view matrice, int i, int j, std::string_view sepLigne, std::string_view sepCellule,
             Plage& cellule) {
    Plage ligne;
    if (!Champ(matrice, sepLigne, i, ligne)) return false;
    Plage dansLigne;
    if (!Champ(matrice.substr(ligne.debut, ligne.fin - ligne.debut), sepCellule, j, dansLigne)) return false;
    cellule = {ligne.debut + dansLigne.debut, ligne.debut + dansLigne.fin};
    return true;
}

}  // namespace

std::string MatriceLectureElementIJ(std::string_view matrice, int i, int j, std::string_view sepLigne,
                                    std::string_view sepCellule) {
    Plage c;
    if (!Cellule(matrice, i, j, sepLigne, sepCellule, c)) return {};
    return std::string(matrice.substr(c.debut, c.fin - c.debut));
}

// A matrix without row separator is one row, rewritten only for i = 1. The
// empty text counts as one row of one empty cell: writing (1, 1) into it gives
// the value alone.
std::string MatriceEcritureElementIJ(std::string_view matrice, int i, int j, std::string_view sepLigne,
                                     std::string_view sepCellule, std::string_view valeur) {
    Plage c;
    if (!Cellule(matrice, i, j, sepLigne, sepCellule, c)) return std::string(matrice);
    std::string resultat;
    resultat.reserve(matrice.size() - (c.fin - c.debut) + valeur.size());
    resultat.append(matrice.substr(0, c.debut));
    resultat.append(valeur);
    resultat.append(matrice.substr(c.fin));
    return resultat;
}

std::string MatriceAjouterLigne(std::string_view matrice, int n, std::string_view sepLigne,
                                std::string_view sepCellule) {
    const std::size_t cellules = n > 1 ? static_cast<std::size_t>(n) : 1;
    std::string resultat;
    resultat.reserve(matrice.size() + sepLigne.size() + cellules * (1 + sepCellule.size()));
    if (!matrice.empty()) {
        resultat.append(matrice);
        resultat.append(sepLigne);
    }
    for (std::size_t k = 1; k < cellules; ++k) {
        resultat += '0';
        resultat.append(sepCellule);
    }
    resultat += '0';
    return resultat;
}

}  // namespace ModuleDessin

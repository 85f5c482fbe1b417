// Strand individualisation and the strand order of the export tables.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/GraphStage.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Text.h"

namespace {

uint64_t Cle(int a, int b) { return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b); }

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The code character of a trait-table cell.
char CodeDe(double v) { return Majuscule(CodeDuMorceau(v)); }

struct TraitLu {
    int j = 0, i = 0, k = 0;
    char code = '\0';  // first-end code
};

}  // namespace

void IndividualisationBandelettes(DocumentModel& doc) {
    A_3_AnglesAdjacentsArray_testDelta(doc);
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const int n = std::max(table.Ubound1(), 0);
    const int colonnes = std::min(table.Ubound2(), Trait::kDerniereColonne);
    const int nc = coins.Count();
    const bool croisementEnMur = doc.DeltaCroisement != 0.0;
    const bool negatifEnLongitudinal = doc.DeltaCroisementP != 0.0;

    std::vector<TraitLu> traits(static_cast<size_t>(n) + 1);
    std::vector<int> numero(static_cast<size_t>(n) + 1, 0);
    for (int r = 1; r <= n; ++r) {
        traits[r] = {fw::ToInt32(table(r, Trait::kPointArrivee)), fw::ToInt32(table(r, Trait::kPointCoin)),
                     fw::ToInt32(table(r, Trait::kPointDepart)), colonnes >= Trait::kCodeArrivee
                                                                      ? CodeDe(table(r, Trait::kCodeArrivee))
                                                                      : '\0'};
    }

    // Every trait row knows its corner row: the one its column 22 names when
    // that corner has the row's points, else the corner with its points j, i.
    // The trait of a corner is the first row that names it.
    std::unordered_map<uint64_t, int> coinParPoints;
    coinParPoints.reserve(static_cast<size_t>(nc) * 2);
    for (int q = nc; q >= 1; --q) coinParPoints[Cle(coins.Row(q).arriving, coins.Row(q).corner)] = q;
    std::vector<int> coinDe(static_cast<size_t>(n) + 1, 0), traitDe(static_cast<size_t>(nc) + 1, 0);
    for (int r = 1; r <= n; ++r) {
        const TraitLu& t = traits[r];
        int q = colonnes >= Trait::kLigneCoin ? fw::ToInt32(table(r, Trait::kLigneCoin)) : 0;
        const bool nommeSonCoin = q >= 1 && q <= nc && coins.Row(q).arriving == t.j && coins.Row(q).corner == t.i &&
                                  coins.Row(q).leaving == t.k;
        if (!nommeSonCoin) {
            const auto it = coinParPoints.find(Cle(t.j, t.i));
            q = (it != coinParPoints.end() && coins.Row(it->second).leaving == t.k) ? it->second : 0;
        }
        coinDe[r] = q;
        if (q != 0 && traitDe[q] == 0) traitDe[q] = r;
    }
    auto voisin = [&](int r, bool suivante) {
        const int q = coinDe[r];
        if (q == 0) return 0;
        const int v = suivante ? coins.Row(q).acrossLeaving : coins.Row(q).acrossArriving;
        return v >= 1 && v <= nc ? traitDe[v] : 0;
    };

    DoubleArray2D ordonnee(n, Trait::kDerniereColonne);
    int sortie = 0, compteur = 0;
    std::vector<int> longueurs(1, 0);
    auto copier = [&](int r, int rang) {
        ++sortie;
        for (int col = 1; col <= colonnes; ++col) ordonnee(sortie, col) = table(r, col);
        ordonnee(sortie, Trait::kBande) = compteur;
        ordonnee(sortie, Trait::kRang) = rang;
    };

    for (int r = 1; r <= n; ++r) {
        if (numero[r] != 0) continue;
        ++compteur;
        numero[r] = compteur;
        int rang = 1;
        copier(r, rang);
        int precedent = r;
        bool suivante = true;
        const TraitLu& premier = traits[r];
        const bool impasse = premier.j == premier.k;
        if (impasse && (premier.code == '3' || (premier.code == '1' && croisementEnMur))) {
            longueurs.push_back(1);
            doc.BackgroundTask();
            continue;
        }
        // Each step numbers a new row, so the walk takes at most n steps. It
        // ends at the strand's first row, or where nothing unnumbered goes on
        // (a barred corner, a dead end with no neighbour, a row of another
        // strand): the strand is closed with the rows gathered.
        for (;;) {
            const int s = voisin(precedent, suivante);
            if (s == 0 || numero[s] != 0) break;
            numero[s] = compteur;
            ++rang;
            copier(s, rang);
            const TraitLu& t = traits[s];
            const TraitLu& p = traits[precedent];
            const bool f1 = t.i == p.i;
            const bool f2 = t.j == p.i && t.i == p.k;
            const bool f3 = t.i == p.j && t.k == p.i;
            const auto croisement = [](char c) { return c == '1' || c == '2'; };
            bool f4 = (t.j == t.k && croisement(t.code)) || (p.j == p.k && croisement(p.code));
            if ((t.code == '2' || p.code == '2') && negatifEnLongitudinal) f4 = false;
            if (!((f1 || f2 || f3) && !f4)) suivante = !suivante;
            precedent = s;
            doc.BackgroundTask();
        }
        longueurs.push_back(rang);
    }

    doc.ArrayStringBandelettes = std::move(ordonnee);
    DoubleArray2D& nouvelle = doc.ArrayStringBandelettes;
    if (compteur >= 1)
        for (int r = 1; r <= n; ++r) nouvelle(r, Trait::kLongueurBande) = longueurs[fw::ToInt32(nouvelle(r, Trait::kBande))];
    doc.NombreBandesDifferentes = compteur;
    doc.NombreBandesIndependantes = compteur;
    // The rows are renumbered: export rows recorded before belong to no row.
    doc.LignesExportParTrait.clear();
}

// ---- Strand order of the export tables ----------------------------------------

namespace {

void Echanger(DoubleArray2D& t, int a, int b) {
    if (a < 1 || b < 1 || a > t.Ubound1() || b > t.Ubound1() || a == b) return;
    for (int col = 0; col <= t.Ubound2(); ++col) std::swap(t(a, col), t(b, col));
}

void Renverser(DoubleArray2D& t, int r) {
    if (r < 1 || r > t.Ubound1() || t.Ubound2() < 8) return;
    const double x0 = t(r, 1), y0 = t(r, 2), x1 = t(r, 3), y1 = t(r, 4);
    t(r, 1) = t(r, 7);
    t(r, 2) = t(r, 8);
    t(r, 3) = t(r, 5);
    t(r, 4) = t(r, 6);
    t(r, 5) = x1;
    t(r, 6) = y1;
    t(r, 7) = x0;
    t(r, 8) = y0;
}

bool Touche(const DoubleArray2D& t, int a, int b) {
    auto pres = [&](int col) {
        return std::abs(t(a, 1) - t(b, col)) <= 1 && std::abs(t(a, 2) - t(b, col + 1)) <= 1;
    };
    return pres(1) || pres(5);
}

}  // namespace

void RangementOrdonneArrayTraitMedian_Contour(DocumentModel& doc) {
    const DoubleArray2D& traits = doc.ArrayStringBandelettes;
    DoubleArray2D& median = doc.ArrayTraitsMedian;
    DoubleArray2D& contour = doc.ArrayTraitsContourFond;
    const int n = traits.Ubound1();
    const int bandes = std::max(doc.NombreBandesDegrade, 0);
    const auto& lignes = doc.LignesExportParTrait;
    const bool enregistre = !lignes.empty();
    auto enregistrement = [&](int t) -> const DocumentModel::LignesExportTrait* {
        return t >= 1 && t < static_cast<int>(lignes.size()) ? &lignes[static_cast<size_t>(t)] : nullptr;
    };

    std::vector<char> echange(static_cast<size_t>(std::max(n, 0)) + 1, 0);
    if (traits.Ubound2() >= Trait::kLongueurBande) {
        int premier = 1, longueur = 0;
        for (int s = 1; s <= doc.NombreBandesIndependantes; ++s) {
            premier += longueur;
            if (premier > n) break;
            longueur = fw::ToInt32(traits(premier, Trait::kLongueurBande));
            // A strand never reaches past the trait table.
            longueur = std::clamp(longueur, 1, n - premier + 1);
            const int dernier = premier + longueur - 1;
            for (int t = premier; t <= dernier; ++t) {
                const int suivant = t < dernier ? t + 1 : premier;
                echange[t] = Touche(traits, t, suivant);
            }
            doc.BackgroundTask();
        }
    }

    // Exchanging and reversing, by the rows each trait was seen to emit; a
    // trait without a record by the plain layout, as far as the tables reach.
    std::vector<char> aRenverser(static_cast<size_t>(std::max(median.Ubound1(), 0)) + 1, 0);
    for (int t = 1; t <= n; ++t) {
        const DocumentModel::LignesExportTrait* l = enregistre ? enregistrement(t) : nullptr;
        if (enregistre && !l) continue;
        if (l) {
            const size_t paires = std::min(l->medianA.size(), l->medianB.size());
            if (echange[t]) {
                for (size_t p = 0; p < paires; ++p) Echanger(median, l->medianA[p], l->medianB[p]);
                const size_t pc = std::min(l->contourA.size(), l->contourB.size());
                for (size_t p = 0; p < pc; ++p) Echanger(contour, l->contourA[p], l->contourB[p]);
            }
            for (size_t p = 0; p < paires; ++p) {
                const int second = std::max(l->medianA[p], l->medianB[p]);
                if (second >= 1 && second < static_cast<int>(aRenverser.size())) aRenverser[second] = 1;
            }
        } else {
            if (echange[t]) {
                Echanger(median, 2 * t - 1, 2 * t);
                for (int c = 0; c < bandes; ++c)
                    Echanger(contour, 2 * bandes * (t - 1) + 2 * c + 1, 2 * bandes * (t - 1) + 2 * c + 2);
            }
        }
        doc.BackgroundTask();
    }
    if (!enregistre)
        for (int r = 2; r <= median.Ubound1(); r += 2) aRenverser[r] = 1;
    for (int r = 1; r < static_cast<int>(aRenverser.size()); ++r)
        if (aRenverser[r]) Renverser(median, r);
}

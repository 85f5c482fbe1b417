// Strand individualisation and the strand order of the export tables.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/GraphStage.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"

namespace {

uint64_t Cle(int a, int b) { return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b); }

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The code character of a trait-table cell.
char CodeDe(double v) { return Majuscule(CodeDuMorceau(v)); }

struct TraitLu {
    int j = 0, i = 0, k = 0;
    char code = '\0';        // first-end code
    char codeDepart = '\0';  // second-end code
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
                                                                      : '\0',
                     colonnes >= Trait::kCodeDepart ? CodeDe(table(r, Trait::kCodeDepart)) : '\0'};
    }

    // Every trait row knows its corner row: the one its column 22 names when
    // that corner has the row's points, else the corner with its points j, i
    // (the first of them; the table of those is made only when a row needs
    // it: the rows the median lines write name their corners).
    // The trait of a corner is the first row that names it.
    std::unordered_map<uint64_t, int> coinParPoints;
    auto parPoints = [&]() -> const std::unordered_map<uint64_t, int>& {
        if (coinParPoints.empty() && nc >= 1) {
            coinParPoints.reserve(static_cast<size_t>(nc) * 2);
            for (int q = nc; q >= 1; --q) coinParPoints[Cle(coins.Row(q).arriving, coins.Row(q).corner)] = q;
        }
        return coinParPoints;
    };
    std::vector<int> coinDe(static_cast<size_t>(n) + 1, 0), traitDe(static_cast<size_t>(nc) + 1, 0);
    for (int r = 1; r <= n; ++r) {
        const TraitLu& t = traits[r];
        int q = colonnes >= Trait::kLigneCoin ? fw::ToInt32(table(r, Trait::kLigneCoin)) : 0;
        const bool nommeSonCoin = q >= 1 && q <= nc && coins.Row(q).arriving == t.j && coins.Row(q).corner == t.i &&
                                  coins.Row(q).leaving == t.k;
        if (!nommeSonCoin) {
            const std::unordered_map<uint64_t, int>& index = parPoints();
            const auto it = index.find(Cle(t.j, t.i));
            q = (it != index.end() && coins.Row(it->second).leaving == t.k) ? it->second : 0;
        }
        coinDe[r] = q;
        if (q != 0 && traitDe[q] == 0) traitDe[q] = r;
    }
    // The strand goes on across a link as the trait row's code there says,
    // the code its outline is drawn by. That is the corner's own code but for
    // the star median methods, which fold the walls into crossings of code
    // "1": there the corner across the link is found by the crossing's rule
    // (the corner table keeps the wall's), so that the strand drawn straight
    // on through the wall keeps one number there, where the other methods
    // draw two strands that turn back at the wall.
    std::optional<VoisinsAuxLiens> parLesCodes;
    auto voisin = [&](int r, bool suivante) {
        const int q = coinDe[r];
        if (q == 0) return 0;
        const Corner& c = coins.Row(q);
        int v = suivante ? c.acrossLeaving : c.acrossArriving;
        const SuiteDuBrin parLeTrait =
            SuiteAuLien(suivante ? traits[r].codeDepart : traits[r].code, croisementEnMur, negatifEnLongitudinal);
        if (parLeTrait != SuiteDuBrin::Aucune &&
            parLeTrait != SuiteAuLien(suivante ? c.leavingCode : c.code, croisementEnMur, negatifEnLongitudinal)) {
            if (!parLesCodes) parLesCodes.emplace(coins);
            v = parLesCodes->Vers(q, !suivante, parLeTrait).row;
        }
        return v >= 1 && v <= nc ? traitDe[v] : 0;
    };

    // The rows in strand order, each with its strand and its rank in it:
    // walked first, copied afterwards side by side (the walk reads the
    // rows in no order, one after the other).
    struct Place {
        int r, bande, rang;
    };
    std::vector<Place> ordre;
    ordre.reserve(static_cast<size_t>(n));
    int compteur = 0;
    std::vector<int> longueurs(1, 0);
    auto copier = [&](int r, int rang) { ordre.push_back({r, compteur, rang}); };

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

    DoubleArray2D ordonnee(n, Trait::kDerniereColonne);
    const int parTache = fw::ItemsPerTask(static_cast<int>(ordre.size()), 256, 4096);
    const int parts = (static_cast<int>(ordre.size()) + parTache - 1) / parTache;
    fw::ParallelFor(parts, 0, [&](int part) {
        const size_t a = static_cast<size_t>(part) * static_cast<size_t>(parTache);
        const size_t b = std::min(ordre.size(), a + static_cast<size_t>(parTache));
        for (size_t k = a; k < b; ++k) {
            const Place& p = ordre[k];
            const int sortie = static_cast<int>(k) + 1;
            if (colonnes >= 1) std::copy_n(&table(p.r, 1), colonnes, &ordonnee(sortie, 1));
            ordonnee(sortie, Trait::kBande) = p.bande;
            ordonnee(sortie, Trait::kRang) = p.rang;
        }
    });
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

// Within 1 on both axes.
bool Pres(const DoubleArray2D& t, int a, int colA, int b, int colB) {
    return std::abs(t(a, colA) - t(b, colB)) <= 1 && std::abs(t(a, colA + 1) - t(b, colB + 1)) <= 1;
}

// Whether P0 of trait a touches either end of trait b.
bool Touche(const DoubleArray2D& t, int a, int b) { return Pres(t, a, 1, b, 1) || Pres(t, a, 1, b, 5); }

struct Direction {
    double x = 0, y = 0;
};

// The unit direction from the point of columns `de` to that of `vers`; when
// they coincide, towards the middle point instead; (0, 0) when that too
// coincides.
Direction Vers(const DoubleArray2D& t, int r, int de, int vers) {
    for (int cible : {vers, 9}) {
        const double dx = t(r, cible) - t(r, de), dy = t(r, cible + 1) - t(r, de + 1);
        const double l = std::hypot(dx, dy);
        if (l > 0 && std::isfinite(l)) return {dx / l, dy / l};
    }
    return {};
}

// The direction in which the strand leaves trait r, at its exit crossing.
Direction Sortie(const DoubleArray2D& t, int r, bool parB) {
    // Leaving by P0 (entered by P1) the strand runs from C1 to P0; else from C4 to P1.
    const Direction d = parB ? Vers(t, r, 1, 3) : Vers(t, r, 5, 7);
    return {-d.x, -d.y};
}

// Whether the strand, arriving in direction `arrivee`, enters trait r by P1:
// the half whose start runs on most nearly in that direction. Undecided (the
// value of `sinon`) when both halves start alike.
bool EntreeParB(const DoubleArray2D& t, int r, Direction arrivee, bool sinon) {
    const Direction a = Vers(t, r, 1, 3), b = Vers(t, r, 5, 7);
    const double pa = a.x * arrivee.x + a.y * arrivee.y, pb = b.x * arrivee.x + b.y * arrivee.y;
    if (std::abs(pa - pb) < 1e-9) return sinon;
    return pb > pa;
}

// The rows a trait received in one table, gathered for the ordering: the rows
// of the half the strand enters by come first, from the crossing to the
// middle point, then those of the half it leaves by, from the middle point
// back to the crossing. Only rows inside the table that no trait before has
// taken are used.
class RangsDuTrait {
public:
    explicit RangsDuTrait(int lignes) : pris_(static_cast<size_t>(std::max(lignes, 0)) + 1, 0) {}

    // `entree` and `sortie` in emission order (crossing to middle point);
    // with `groupes` above 1 and both counts multiples of it, row n of a half
    // belongs to group n mod `groupes` (its gradient band), and the rows are
    // put group by group.
    void Ordonner(const std::vector<int>& entree, const std::vector<int>& sortie, int groupes) {
        ordre_.clear();
        places_.clear();
        nombreEntree_ = 0;
        const bool parGroupe = groupes > 1 && entree.size() % static_cast<size_t>(groupes) == 0 &&
                               sortie.size() % static_cast<size_t>(groupes) == 0;
        const size_t g = parGroupe ? static_cast<size_t>(groupes) : 1;
        for (size_t groupe = 0; groupe < g; ++groupe) {
            for (size_t n = groupe; n < entree.size(); n += g)
                if (Prendre(entree[n])) ++nombreEntree_;
            for (size_t k = sortie.size() / g; k-- > 0;) Prendre(sortie[k * g + groupe]);
        }
        places_ = ordre_;
        std::sort(places_.begin(), places_.end());
    }

    // The rows in their new order, and the rows they occupy, in table order.
    const std::vector<int>& Ordre() const { return ordre_; }
    const std::vector<int>& Places() const { return places_; }
    // Whether the row now at place n came from the half the strand leaves by
    // (only meaningful without groups).
    bool DeSortie(size_t n) const { return n >= nombreEntree_; }

private:
    bool Prendre(int r) {
        if (r < 1 || r >= static_cast<int>(pris_.size()) || pris_[static_cast<size_t>(r)]) return false;
        pris_[static_cast<size_t>(r)] = 1;
        ordre_.push_back(r);
        return true;
    }

    std::vector<char> pris_;
    std::vector<int> ordre_, places_;
    size_t nombreEntree_ = 0;
};

// Writes the rows `ordre` of `t` into the rows `places`, whole.
void Placer(DoubleArray2D& t, const std::vector<int>& ordre, const std::vector<int>& places,
            std::vector<double>& tampon) {
    const int colonnes = t.Ubound2() + 1;
    tampon.resize(ordre.size() * static_cast<size_t>(colonnes));
    for (size_t n = 0; n < ordre.size(); ++n)
        for (int col = 0; col < colonnes; ++col) tampon[n * colonnes + col] = t(ordre[n], col);
    for (size_t n = 0; n < places.size(); ++n)
        for (int col = 0; col < colonnes; ++col) t(places[n], col) = tampon[n * colonnes + col];
}

}  // namespace

void RangementOrdonneArrayTraitMedian_Contour(DocumentModel& doc) {
    const DoubleArray2D& traits = doc.ArrayStringBandelettes;
    DoubleArray2D& median = doc.ArrayTraitsMedian;
    DoubleArray2D& contour = doc.ArrayTraitsContourFond;
    const int n = traits.Ubound1();
    const int bandes = std::max(doc.NombreBandesDegrade, 0);
    const auto& lignes = doc.LignesExportParTrait;

    // Whether the strand runs through each trait from P1 to P0.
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
            // A trait whose two crossings coincide (a dead end: both ends on
            // the one link) touches its successor by either end, so the test
            // cannot tell how the strand runs through it: the strand enters
            // it by the half that carries on smoothly from the trait before
            // (the strand's last one for its first, when that one is told
            // apart; else the test's answer stands).
            for (int t = premier; t <= dernier; ++t) {
                if (!Pres(traits, t, 1, t, 5)) continue;
                const int precedent = t > premier ? t - 1 : dernier;
                if (t == premier && (precedent == t || Pres(traits, precedent, 1, precedent, 5))) continue;
                echange[t] = EntreeParB(traits, t, Sortie(traits, precedent, echange[precedent]), echange[t]);
            }
            doc.BackgroundTask();
        }
    }

    if (lignes.empty()) {
        // No record (pieces emitted by a method that records none): the plain
        // layout, two median rows and 2 x bands outline rows per trait, as far
        // as the tables reach.
        for (int t = 1; t <= n; ++t) {
            if (echange[t]) {
                Echanger(median, 2 * t - 1, 2 * t);
                for (int c = 0; c < bandes; ++c)
                    Echanger(contour, 2 * bandes * (t - 1) + 2 * c + 1, 2 * bandes * (t - 1) + 2 * c + 2);
            }
            doc.BackgroundTask();
        }
        for (int r = 2; r <= median.Ubound1(); r += 2) Renverser(median, r);
        return;
    }

    // By the rows each trait was seen to emit: a half may come in several
    // pieces (sub-pieces of the outline construction), each with one median
    // row and one outline row per band. Within the trait's own rows, the
    // median rows run from the entry crossing to the exit crossing, those of
    // the exit half reversed; the outline rows go band by band, each band's
    // pieces in the same order, moved whole. A trait without a record keeps
    // its rows as they are.
    RangsDuTrait rangsMedian(median.Ubound1()), rangsContour(contour.Ubound1());
    std::vector<double> tampon;
    const int fin = std::min(n, static_cast<int>(lignes.size()) - 1);
    for (int t = 1; t <= fin; ++t) {
        const DocumentModel::LignesExportTrait& l = lignes[static_cast<size_t>(t)];
        const bool parB = echange[t];
        rangsMedian.Ordonner(parB ? l.medianB : l.medianA, parB ? l.medianA : l.medianB, 1);
        Placer(median, rangsMedian.Ordre(), rangsMedian.Places(), tampon);
        for (size_t p = 0; p < rangsMedian.Places().size(); ++p)
            if (rangsMedian.DeSortie(p)) Renverser(median, rangsMedian.Places()[p]);
        rangsContour.Ordonner(parB ? l.contourB : l.contourA, parB ? l.contourA : l.contourB, bandes);
        Placer(contour, rangsContour.Ordre(), rangsContour.Places(), tampon);
        doc.BackgroundTask();
    }
}

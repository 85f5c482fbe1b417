/*
 * Carries the edit columns of the trait table across a rebuild of that table.
 * ReleverEditionsBezier must run on the old table: it takes the shape of the present graph and, if
 * that matches the shape the document recorded, gathers the edited rows by corner.
 * RendreEditionsBezier then runs on the new table, writes them back and records the new shape.
 * That shape travels with the edits, even when there are none.
 */
#include "engine/EditionsBezier.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/MedianLines.h"
#include "framework/core/Text.h"

namespace {

constexpr double kTolerance = 1e-6;

bool AColonnesEdition(const DoubleArray2D& t) { return t.Ubound2() >= Trait::kOrientation; }

}  // namespace

EditionsBezier::Coin CoinDuTrait(const DoubleArray2D& t, int r) {
    return {fw::ToInt32(t(r, Trait::kPointArrivee)), fw::ToInt32(t(r, Trait::kPointCoin)),
            fw::ToInt32(t(r, Trait::kPointDepart))};
}

// Positions are offsets from the first point, so moving the whole graph changes nothing: (10, 10)
// and (13, 14) give 3, 4 wherever they are moved together. Each link adds three numbers: its
// point, its target and its code. An empty graph gives an empty shape.
DocumentModel::FormeDuGraphe FormeDuGraphe(const GraphTable& graphe) {
    DocumentModel::FormeDuGraphe f;
    const int n = graphe.ListCount();
    if (n == 0) return f;
    const double x0 = graphe.X(0), y0 = graphe.Y(0);
    f.positions.reserve(2 * static_cast<size_t>(n - 1));
    for (int r = 1; r < n; ++r) {
        f.positions.push_back(graphe.X(r) - x0);
        f.positions.push_back(graphe.Y(r) - y0);
    }
    size_t liens = 0;
    for (int p = 1; p <= n; ++p) liens += graphe.Links(p).size();
    f.liens.reserve(3 * liens);
    for (int p = 1; p <= n; ++p) {
        const std::vector<int>& vers = graphe.Links(p);
        const std::vector<char>& codes = graphe.LinkCodes(p);
        for (size_t k = 0; k < vers.size(); ++k) {
            f.liens.push_back(p);
            f.liens.push_back(vers[k]);
            f.liens.push_back(static_cast<unsigned char>(codes[k]));
        }
    }
    return f;
}

bool MemeForme(const DocumentModel::FormeDuGraphe& a, const DocumentModel::FormeDuGraphe& b) {
    // The sizes must agree before the loop below indexes both lists. Links are compared in stored
    // order, so the same links listed otherwise count as another shape.
    if (a.liens != b.liens || a.positions.size() != b.positions.size()) return false;
    // Written as a negated <= so that a NaN offset counts as a difference.
    for (size_t k = 0; k < a.positions.size(); ++k)
        if (!(std::abs(a.positions[k] - b.positions[k]) <= kTolerance)) return false;
    return true;
}

EditionsBezier ReleverEditionsBezier(const DocumentModel& doc) {
    EditionsBezier e;
    e.forme = FormeDuGraphe(doc.ListBoxPointsGraphe);
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    // The early return still carries the new shape, which the give-back records.
    if (!AColonnesEdition(t) || !MemeForme(e.forme, doc.FormeGrapheDesTraits)) return e;
    EditionsBezier::Colonnes c{};
    for (int r = 1; r <= t.Ubound1(); ++r) {
        // (The row's edit columns side by side: taken only when one is not
        // 0, their bits but the sign's read at once.)
        const double* colonnes = &t(r, Trait::kPremiereColonneEdition);
        uint64_t bits = 0;
        // The shift drops the sign bit, so a column holding -0.0 counts as unedited, like 0.0.
        for (size_t k = 0; k < c.size(); ++k) bits |= std::bit_cast<uint64_t>(colonnes[k]) << 1;
        if (bits == 0) continue;
        std::copy(colonnes, colonnes + c.size(), c.begin());
        e.parCoin[CoinDuTrait(t, r)].push_back(c);
    }
    return e;
}

void RendreEditionsBezier(DocumentModel& doc, EditionsBezier editions) {
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    if (!editions.parCoin.empty() && AColonnesEdition(t)) {
        std::unordered_map<EditionsBezier::Coin, size_t, EditionsBezier::HashCoin> rendues;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const EditionsBezier::Coin coin = CoinDuTrait(t, r);
            const auto it = editions.parCoin.find(coin);
            if (it == editions.parCoin.end()) continue;
            // Counts the edits already given to this corner, from 0. With two saved and three
            // rows, the third row stays as rebuilt.
            size_t& n = rendues[coin];
            if (n >= it->second.size()) continue;
            const EditionsBezier::Colonnes& c = it->second[n++];
            for (int k = 0; k < 15; ++k) t(r, Trait::kPremiereColonneEdition + k) = c[static_cast<size_t>(k)];
        }
    }
    // Done even when no edit was given back, or the next comparison would use an outdated shape.
    doc.FormeGrapheDesTraits = std::move(editions.forme);
}

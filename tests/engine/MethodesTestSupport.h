// Helpers of the interpolation, encapsulation and pen-nib tests: graphs run
// through the graph stage and a median method, the families of graphs the
// whole-graph tests walk, the over/under alternation along the strands, and
// the finiteness of the trait table.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "MedianTestSupport.h"
#include "PlaneGraphs.h"
#include "engine/PieceDrawers.h"

namespace methodes_test {

// A graph of the whole-graph tests, with the code of each of its links.
struct Cas {
    std::string nom;
    planes::Graph g;
    std::function<char(int, int)> code;  // code of the link (a, b)
};

// Grids, sparse grids with dead ends, triangulations and random plane graphs;
// links "1", "2" or a mixture of every code but the oriented ones.
inline std::vector<Cas> Graphes() {
    std::mt19937 rng(2024);
    auto tous = [](char c) { return [c](int, int) { return c; }; };
    auto melange = [](int a, int b) {
        static const char codes[] = {'1', '1', '2', '3', '4', '1'};
        return codes[(a * 7 + b * 13) % 6];
    };
    std::vector<Cas> cas;
    cas.push_back({"grid, code 1", planes::Grid(5, 5, 30, rng), tous('1')});
    cas.push_back({"grid, code 2", planes::Grid(4, 6, 30, rng), tous('2')});
    cas.push_back({"sparse grid with dead ends", planes::Grid(6, 6, 30, rng, 0.75), tous('1')});
    cas.push_back({"grid, mixed codes", planes::Grid(6, 5, 40, rng), melange});
    cas.push_back({"triangulation, code 1", planes::Triangulation(5, 60, rng), tous('1')});
    cas.push_back({"triangulation, mixed codes", planes::Triangulation(5, 60, rng), melange});
    cas.push_back({"random plane graph, code 1", planes::RandomPlane(30, rng), tous('1')});
    cas.push_back({"random plane graph, mixed codes", planes::RandomPlane(30, rng), melange});
    return cas;
}

// Loads the graph with its codes and runs the graph stage.
inline void Charger(EngineDoc& e, const Cas& c) {
    e.Points(c.g.points);
    for (auto [a, b] : c.g.links) WriteLink(e.doc, a, b, c.code(a, b));
    A_0_CalculsNouveauGraphe(e.doc);
}

// Every point of the trait table's rows is finite.
inline void ExpectTraitsFinis(const DoubleArray2D& t) {
    for (int r = 1; r <= t.Ubound1(); ++r)
        for (int c = 1; c <= 14; ++c) ASSERT_TRUE(std::isfinite(t(r, c))) << "row " << r << " column " << c;
}

// Along every strand of the numbered trait table, the two halves that meet at
// a crossing lie on the same level, and each trait passes one crossing over
// and the next under. The halves of a trait lie on its links {j, i} (half A)
// and {i, k} (half B). Strands whose traits carry an oriented code or a wall
// on their own links are left out (walls keep a strand on one side).
// Returns the number of strands checked.
inline int ExpectAlternance(const DocumentModel& doc) {
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    auto level = [&](int r, int half) {
        const PlacementsDemiTraits p =
            RegleDessusDessous(CodeDuMorceau(t(r, Trait::kCodeArrivee)), CodeDuMorceau(t(r, Trait::kCodeDepart)));
        return half == 0 ? p.a : p.b;
    };
    auto link = [&](int r, int half) -> std::pair<int, int> {
        const int j = static_cast<int>(t(r, 17)), i = static_cast<int>(t(r, 18)), k = static_cast<int>(t(r, 19));
        const int a = half == 0 ? j : k;
        return std::pair<int, int>(std::min(a, i), std::max(a, i));
    };
    auto croisement = [&](int r) {
        for (int col : {Trait::kCodeArrivee, Trait::kCodeDepart}) {
            const char c = CodeDuMorceau(t(r, col));
            if (c != '1' && c != '2') return false;
        }
        return true;
    };
    int verifiees = 0;
    for (const median_test::Strand& s : median_test::Strands(t)) {
        const int n = s.last - s.first + 1;
        bool croisements = true;
        for (int r = s.first; r <= s.last; ++r) croisements = croisements && croisement(r);
        if (!croisements) continue;
        bool ok = false;
        for (int entry0 = 0; entry0 < 2 && !ok; ++entry0) {
            int entry = entry0;
            bool good = true;
            for (int p = 0; p < n && good; ++p) {
                const int r = s.first + p, next = s.first + (p + 1) % n;
                const int exit = 1 - entry;
                good = level(r, entry) != level(r, exit) && level(r, exit) != Placement::Aucun;
                int nextEntry = -1;
                for (int h = 0; h < 2; ++h)
                    if (link(next, h) == link(r, exit) && (nextEntry < 0 || level(next, h) == level(r, exit)))
                        nextEntry = h;
                good = good && nextEntry >= 0 && level(next, nextEntry) == level(r, exit);
                if (p + 1 == n) good = good && nextEntry == entry0;
                entry = nextEntry;
            }
            ok = good;
        }
        EXPECT_TRUE(ok) << "strand from row " << s.first << " of " << n << " traits";
        ++verifiees;
    }
    return verifiees;
}

}  // namespace methodes_test

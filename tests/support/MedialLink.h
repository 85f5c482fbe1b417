// The number of components of the medial link of a graph table, computed
// independently of the engine over GF(2): the number of strands an interlace
// of the graph must have.
#pragma once

#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "document/GraphTable.h"

namespace medial_link {

// Vectors over GF(2) as bit sets, and the rank of a set of them.
using Bits = std::vector<uint64_t>;

inline int Rank(std::vector<Bits> rows) {
    int rank = 0;
    const size_t words = rows.empty() ? 0 : rows[0].size();
    for (size_t bit = 0; bit < words * 64 && rank < static_cast<int>(rows.size()); ++bit) {
        const size_t w = bit / 64;
        const uint64_t m = uint64_t{1} << (bit % 64);
        size_t pivot = static_cast<size_t>(rank);
        while (pivot < rows.size() && !(rows[pivot][w] & m)) ++pivot;
        if (pivot == rows.size()) continue;
        std::swap(rows[pivot], rows[static_cast<size_t>(rank)]);
        for (size_t r = 0; r < rows.size(); ++r)
            if (r != static_cast<size_t>(rank) && (rows[r][w] & m))
                for (size_t k = 0; k < words; ++k) rows[r][k] ^= rows[static_cast<size_t>(rank)][k];
        ++rank;
    }
    return rank;
}

// The graph after the walls: a "3" link is deleted and a "4" link contracted.
// Strands = connected pieces (of the points that had a link) + dim over GF(2)
// of (cycle space ∩ cut space).
inline int MedialComponents(const GraphTable& t) {
    const int n = t.ListCount();
    std::vector<int> parent(n + 1);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    std::vector<char> linked(n + 1, 0);
    std::vector<std::pair<int, int>> crossings;
    for (int p = 1; p <= n; ++p)
        for (int q : t.Links(p)) {
            if (q <= p || q > n) continue;
            linked[p] = linked[q] = 1;
            const char c = t.LinkCode(p, q);
            if (c == '4') parent[find(p)] = find(q);
            else if (c == '1' || c == '2') crossings.emplace_back(p, q);
        }
    const int e = static_cast<int>(crossings.size());
    const size_t words = static_cast<size_t>(e) / 64 + 1;
    // Spanning forest of the contracted graph; every other link closes a cycle.
    std::vector<int> comp(n + 1);
    std::iota(comp.begin(), comp.end(), 0);
    auto findc = [&](int x) {
        while (comp[x] != x) x = comp[x] = comp[comp[x]];
        return x;
    };
    std::vector<std::vector<std::pair<int, int>>> tree(n + 1);  // (neighbour, link index)
    std::vector<int> nonTree;
    for (int k = 0; k < e; ++k) {
        const int a = find(crossings[k].first), b = find(crossings[k].second);
        if (findc(a) != findc(b)) {
            comp[findc(a)] = findc(b);
            tree[a].push_back({b, k});
            tree[b].push_back({a, k});
        } else {
            nonTree.push_back(k);
        }
    }
    // Path in the forest between two vertices, as a bit set of links.
    auto path = [&](int from, int to) {
        std::vector<int> prev(n + 1, -2), via(n + 1, -1);
        std::vector<int> stack{from};
        prev[from] = -1;
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (auto [w, k] : tree[v])
                if (prev[w] == -2) {
                    prev[w] = v;
                    via[w] = k;
                    stack.push_back(w);
                }
        }
        Bits b(words, 0);
        for (int v = to; v != from; v = prev[v]) b[static_cast<size_t>(via[v]) / 64] ^= uint64_t{1} << (via[v] % 64);
        return b;
    };
    std::vector<Bits> cycles, cuts;
    for (int k : nonTree) {
        Bits b = path(find(crossings[k].first), find(crossings[k].second));
        b[static_cast<size_t>(k) / 64] ^= uint64_t{1} << (k % 64);
        cycles.push_back(b);
    }
    for (int v = 1; v <= n; ++v) {
        if (!linked[v] || find(v) != v) continue;
        Bits b(words, 0);
        for (int k = 0; k < e; ++k) {
            const int a = find(crossings[k].first), c = find(crossings[k].second);
            if ((a == v) != (c == v)) b[static_cast<size_t>(k) / 64] ^= uint64_t{1} << (k % 64);
        }
        cuts.push_back(b);
    }
    std::vector<Bits> both = cycles;
    both.insert(both.end(), cuts.begin(), cuts.end());
    const int bicycles = Rank(cycles) + Rank(cuts) - Rank(both);
    int pieces = 0;
    for (int v = 1; v <= n; ++v)
        if (linked[v] && find(v) == v && findc(v) == v) ++pieces;
    return pieces + bicycles;
}

}  // namespace medial_link

// Plane graphs for the face, dual-frame and region tests: generators, loading
// into a document through the graph stage, and an independent face traversal
// built from the coordinates alone.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/GraphStage.h"
#include "engine/StageDrivers.h"

namespace planes {

struct Graph {
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<int, int>> links;  // point numbers from 1
};

// n x m points at `step`, from (x0, y0); each link kept with probability `keep`.
inline Graph Grid(int n, int m, double step, std::mt19937& rng, double keep = 1.0, double x0 = 100,
                  double y0 = 100) {
    Graph g;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c) g.points.emplace_back(x0 + c * step, y0 + r * step);
    std::bernoulli_distribution keepLink(keep);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c) {
            const int p = r * m + c + 1;
            if (c + 1 < m && keepLink(rng)) g.links.emplace_back(p, p + 1);
            if (r + 1 < n && keepLink(rng)) g.links.emplace_back(p, p + m);
        }
    return g;
}

// A jittered grid with one diagonal per cell.
inline Graph Triangulation(int n, double step, std::mt19937& rng) {
    Graph g;
    std::uniform_real_distribution<double> jitter(-step / 5, step / 5);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) g.points.emplace_back(100 + c * step + jitter(rng), 100 + r * step + jitter(rng));
    std::bernoulli_distribution flip(0.5);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int p = r * n + c + 1;
            if (c + 1 < n) g.links.emplace_back(p, p + 1);
            if (r + 1 < n) g.links.emplace_back(p, p + n);
            if (c + 1 < n && r + 1 < n) {
                if (flip(rng)) g.links.emplace_back(p, p + n + 1);
                else g.links.emplace_back(p + 1, p + n);
            }
        }
    return g;
}

inline double Cross(std::pair<double, double> o, std::pair<double, double> a, std::pair<double, double> b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

// True when the segments s and t meet anywhere but at a shared end.
inline bool Meet(const Graph& g, std::pair<int, int> s, std::pair<int, int> t) {
    if (s.first == t.first || s.first == t.second || s.second == t.first || s.second == t.second) return false;
    auto a = g.points[s.first - 1], b = g.points[s.second - 1], c = g.points[t.first - 1], d = g.points[t.second - 1];
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

inline bool Free(const Graph& g, std::pair<int, int> s) {
    for (auto l : g.links)
        if (Meet(g, s, l)) return false;
    return true;
}

// Random points joined by the shortest links that cross no other, then a few
// links dropped (dead ends, trees and separate pieces appear) and dead-end
// points hung on.
inline Graph RandomPlane(int n, std::mt19937& rng, double drop = 0.15, int deadEnds = 5) {
    Graph g;
    std::uniform_real_distribution<double> coord(100, 1100);
    for (int i = 0; i < n; ++i) g.points.emplace_back(coord(rng), coord(rng));
    std::vector<std::tuple<double, int, int>> candidates;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double len = std::hypot(g.points[i - 1].first - g.points[j - 1].first,
                                          g.points[i - 1].second - g.points[j - 1].second);
            if (len < 350) candidates.emplace_back(len, i, j);
        }
    std::sort(candidates.begin(), candidates.end());
    for (auto [len, i, j] : candidates)
        if (Free(g, {i, j})) g.links.emplace_back(i, j);
    std::bernoulli_distribution dropLink(drop);
    std::erase_if(g.links, [&](auto) { return dropLink(rng); });
    std::uniform_int_distribution<int> anyPoint(1, n);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI), length(8, 40);
    for (int k = 0; k < deadEnds; ++k) {
        const int p = anyPoint(rng);
        const double a = angle(rng), l = length(rng);
        g.points.emplace_back(g.points[p - 1].first + l * std::cos(a), g.points[p - 1].second + l * std::sin(a));
        const std::pair<int, int> link{p, static_cast<int>(g.points.size())};
        if (Free(g, link)) g.links.push_back(link);
    }
    return g;
}

// Loads the graph and runs the graph stage (repair, removal of overlapping
// links, corner table).
inline void Load(EngineDoc& e, const Graph& g, char code = '1') {
    e.Points(g.points);
    for (auto [i, j] : g.links) WriteLink(e.doc, i, j, code);
    A_0_CalculsNouveauGraphe(e.doc);
}

// ---- Independent face traversal -------------------------------------------------

// The links as the graph table holds them after the graph stage.
inline std::vector<std::pair<int, int>> TableLinks(const GraphTable& t) {
    std::vector<std::pair<int, int>> out;
    for (int p = 1; p <= t.ListCount(); ++p)
        for (int q : t.Links(p))
            if (q > p && q <= t.ListCount()) out.emplace_back(p, q);
    return out;
}

// Faces with the face on the left of the walk: at every point the walk turns
// on to the neighbour met first clockwise on the screen from the one it came
// from. Neighbours are ordered by atan2 of their direction with y pointing up.
inline std::vector<std::vector<int>> OracleFaces(const GraphTable& t) {
    const int n = t.ListCount();
    std::vector<std::vector<int>> around(n + 1);
    for (auto [p, q] : TableLinks(t)) {
        around[p].push_back(q);
        around[q].push_back(p);
    }
    auto angle = [&](int from, int to) {
        return std::atan2(-(t.Y(to - 1) - t.Y(from - 1)), t.X(to - 1) - t.X(from - 1));
    };
    for (int p = 1; p <= n; ++p)
        std::sort(around[p].begin(), around[p].end(), [&](int a, int b) { return angle(p, a) < angle(p, b); });
    auto next = [&](int u, int v) {  // the link after u -> v
        const auto& a = around[v];
        const size_t k = std::find(a.begin(), a.end(), u) - a.begin();
        return a[(k + a.size() - 1) % a.size()];
    };
    std::set<std::pair<int, int>> done;
    std::vector<std::vector<int>> faces;
    for (int p = 1; p <= n; ++p)
        for (int q : around[p]) {
            if (done.count({p, q})) continue;
            std::vector<int> face;
            int u = p, v = q;
            while (!done.count({u, v})) {
                done.insert({u, v});
                face.push_back(u);
                const int w = next(u, v);
                u = v;
                v = w;
            }
            faces.push_back(face);
        }
    return faces;
}

// The least rotation of a cyclic sequence.
inline std::vector<int> Canonical(std::vector<int> s) {
    std::vector<int> best = s;
    for (size_t k = 1; k < s.size(); ++k) {
        std::rotate(s.begin(), s.begin() + 1, s.end());
        best = std::min(best, s);
    }
    return best;
}

// Points with links, links, and connected pieces that hold a link.
struct Counts {
    int V = 0, E = 0, C = 0;
};
inline Counts Count(const GraphTable& t) {
    const int n = t.ListCount();
    std::vector<int> parent(n + 1);
    std::iota(parent.begin(), parent.end(), 0);
    std::function<int(int)> find = [&](int x) { return parent[x] == x ? x : parent[x] = find(parent[x]); };
    std::set<int> linked;
    Counts c;
    for (auto [p, q] : TableLinks(t)) {
        ++c.E;
        linked.insert(p);
        linked.insert(q);
        parent[find(p)] = find(q);
    }
    c.V = static_cast<int>(linked.size());
    std::set<int> roots;
    for (int p : linked) roots.insert(find(p));
    c.C = static_cast<int>(roots.size());
    return c;
}

// Twice the signed area of the polygon through the points, in canvas
// coordinates: above zero for a walk clockwise on the screen.
inline double SignedArea(const GraphTable& t, const std::vector<int>& face) {
    double s = 0;
    for (size_t k = 0; k < face.size(); ++k) {
        const int a = face[k], b = face[(k + 1) % face.size()];
        s += t.X(a - 1) * t.Y(b - 1) - t.X(b - 1) * t.Y(a - 1);
    }
    return s;
}

}  // namespace planes

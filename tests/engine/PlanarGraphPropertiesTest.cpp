// Properties of the graph stage on many generated plane graphs: square grids
// with links removed, triangulated grids, and random points joined by links
// that do not cross.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "EngineTestSupport.h"
#include "engine/GraphStage.h"
#include "engine/StageDrivers.h"
#include "geometry/ModuleDessin.h"

namespace {

// Both graph tests index this with a draw from 0 to 9, so its ten codes and that range must change
// together. '0' is absent because the tests read it as no link.
constexpr char kCodes[] = "1234RSTUVW";

struct Graph {
    std::vector<std::pair<double, double>> points;
    std::vector<std::pair<int, int>> links;  // point numbers from 1
};

// Points are numbered row by row from 1. Each point offers a link to its right and lower
// neighbour, so no link is listed twice: with n = 3, point 5 offers 5-6 and 5-8.
Graph SquareGrid(int n, double step, std::mt19937& rng, double keep) {
    Graph g;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) g.points.emplace_back(c * step, r * step);
    std::bernoulli_distribution keepLink(keep);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int p = r * n + c + 1;
            if (c + 1 < n && keepLink(rng)) g.links.emplace_back(p, p + 1);
            if (r + 1 < n && keepLink(rng)) g.links.emplace_back(p, p + n);
        }
    }
    return g;
}

Graph TriangulatedGrid(int n, double step, std::mt19937& rng) {
    Graph g;
    // A shift of at most a fifth of a step keeps each cell convex, so either diagonal stays inside
    // it. At worst a corner moves to (0.2, 0.2) steps, while the line between its neighbours at
    // (0.8, -0.2) and (-0.2, 0.8) still passes beyond it: 0.4 against 0.6 for x + y.
    std::uniform_real_distribution<double> jitter(-step / 5, step / 5);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) g.points.emplace_back(c * step + jitter(rng), r * step + jitter(rng));
    std::bernoulli_distribution flip(0.5);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int p = r * n + c + 1;
            if (c + 1 < n) g.links.emplace_back(p, p + 1);
            if (r + 1 < n) g.links.emplace_back(p, p + n);
            // Each cell gets exactly one diagonal, since the two together would cross.
            if (c + 1 < n && r + 1 < n) {
                if (flip(rng)) g.links.emplace_back(p, p + n + 1);
                else g.links.emplace_back(p + 1, p + n);
            }
        }
    }
    return g;
}

// The sign tells on which side of the line from o to a the point b lies, and zero means the three
// are in line. For o = (0,0), a = (1,0), b = (0,1) the result is 1.
double Cross(std::pair<double, double> o, std::pair<double, double> a, std::pair<double, double> b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

// True when the open segments ab and cd cross or touch away from shared ends.
bool SegmentsMeet(const Graph& g, std::pair<int, int> s, std::pair<int, int> t) {
    // Links with a common point may meet there. They leave before the side tests, where the common
    // point would give a zero and count as touching.
    if (s.first == t.first || s.first == t.second || s.second == t.first || s.second == t.second) return false;
    auto a = g.points[s.first - 1], b = g.points[s.second - 1], c = g.points[t.first - 1], d = g.points[t.second - 1];
    double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    // Each segment's ends must lie on different sides of the other's line. Zeros count as meeting,
    // so two separate segments on one line are also reported; for the generator this merely costs
    // a candidate.
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

// Builds the plane graph greedily: near pairs are tried from shortest to longest, and a pair is
// kept if it meets no link accepted before it. Accepted links stay, so no two links in the result
// cross.
Graph RandomPlane(int n, std::mt19937& rng) {
    Graph g;
    std::uniform_real_distribution<double> coord(0, 1000);
    for (int i = 0; i < n; ++i) g.points.emplace_back(coord(rng), coord(rng));
    std::vector<std::tuple<double, int, int>> candidates;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            double dx = g.points[i - 1].first - g.points[j - 1].first, dy = g.points[i - 1].second - g.points[j - 1].second;
            double len = std::hypot(dx, dy);
            // The length limit can leave isolated points and separate components, which the face
            // count has to cope with.
            if (len < 300) candidates.emplace_back(len, i, j);
        }
    std::sort(candidates.begin(), candidates.end());
    for (auto [len, i, j] : candidates) {
        bool free = true;
        for (auto l : g.links)
            if (SegmentsMeet(g, {i, j}, l)) {
                free = false;
                break;
            }
        if (free) g.links.emplace_back(i, j);
    }
    return g;
}

// The points go in before the links, which refer to them by number. Codes come from the caller's
// generator, so the shape of the graph does not depend on them.
void Load(EngineDoc& e, const Graph& g, std::mt19937& rng) {
    e.Points(g.points);
    std::uniform_int_distribution<int> code(0, 9);
    for (auto [i, j] : g.links) WriteLink(e.doc, i, j, kCodes[code(rng)]);
}

// The fixed seed gives both tests the same 19 graphs, so the index in a failure message identifies
// one: 1 to 4 are full grids, 5 to 10 thinned grids, 11 to 14 triangulated, 15 to 19 random. The
// generator is shared, so inserting a graph changes the random ones after it.
std::vector<Graph> Graphs() {
    std::mt19937 rng(2024);
    std::vector<Graph> out;
    for (int n : {2, 3, 5, 8}) out.push_back(SquareGrid(n, 30, rng, 1.0));
    for (int k = 0; k < 6; ++k) out.push_back(SquareGrid(7, 25, rng, 0.6));
    for (int n : {2, 4, 6, 9}) out.push_back(TriangulatedGrid(n, 40, rng));
    for (int n : {5, 12, 30, 60, 80}) out.push_back(RandomPlane(n, rng));
    return out;
}

// Number of components that hold at least one link, over the table's links.
int LinkedComponents(const GraphTable& t) {
    const int n = t.ListCount();
    std::vector<int> parent(n + 1);
    std::iota(parent.begin(), parent.end(), 0);
    // Finds the representative of a group and shortens the path on the way back. It is a
    // std::function because the lambda calls itself by name.
    std::function<int(int)> find = [&](int x) { return parent[x] == x ? x : parent[x] = find(parent[x]); };
    std::set<int> linked;
    for (int p = 1; p <= n; ++p)
        for (int q : t.Links(p)) {
            // Isolated points never enter this set, so they do not count as components.
            linked.insert(p);
            parent[find(p)] = find(q);
        }
    // Roots are gathered after the last merge, because a root found earlier may since have been
    // attached to another.
    std::set<int> roots;
    for (int p : linked) roots.insert(find(p));
    return static_cast<int>(roots.size());
}

TEST(PlanarGraphs, CornerTableInvariants) {
    std::mt19937 rng(99);
    int graphIndex = 0;
    for (const Graph& graph : Graphs()) {
        ++graphIndex;
        EngineDoc e;
        Load(e, graph, rng);
        e.doc.ListeParametresCourbeBooleanWindow[1] = true;  // run the crossing-neighbour pass too
        A_0_CalculsNouveauGraphe(e.doc);
        const GraphTable& t = e.doc.ListBoxPointsGraphe;
        const CornerTable& corners = e.Corners();

        // Every directed link has exactly one corner row, in order of corner
        // point, then arriving point.
        std::map<std::pair<int, int>, int> rowOf;  // (arriving, corner) -> row
        // Counts directed links: a link listed at both of its ends adds two, hence the halving in
        // the face formula below.
        int links = 0;
        for (int p = 1; p <= t.ListCount(); ++p) links += static_cast<int>(t.Links(p).size());
        ASSERT_EQ(corners.Count(), links) << "graph " << graphIndex;
        for (int r = 1; r <= corners.Count(); ++r) {
            const Corner& c = corners.Row(r);
            ASSERT_NE(t.LinkCode(c.corner, c.arriving), '0');
            ASSERT_TRUE(rowOf.emplace(std::make_pair(c.arriving, c.corner), r).second) << "graph " << graphIndex;
            if (r > 1) {
                const Corner& b = corners.Row(r - 1);
                ASSERT_TRUE(std::make_pair(b.corner, b.arriving) < std::make_pair(c.corner, c.arriving));
            }
            ASSERT_EQ(corners.Cell(r, 2), std::string(1, fw::NthField(corners.Cell(r, 1), "*", 4)[0]));
        }

        // Angles around each point with two or more links add up to 360, and
        // the leaving links of a point's corners are its links, once each.
        std::map<int, double> sum;
        // A multiset, so that a link left by two corners of the same point shows up as a
        // difference.
        std::map<int, std::multiset<int>> leavers;
        for (int r = 1; r <= corners.Count(); ++r) {
            const Corner& c = corners.Row(r);
            sum[c.corner] += fw::Val(corners.Cell(r, 4));
            leavers[c.corner].insert(c.leaving);
        }
        for (auto [p, total] : sum) {
            const std::vector<int>& nb = t.Links(p);
            // Several angles need a tolerance for rounding in their sum. A point with one link has
            // a single corner that turns the full circle, so that value is compared exactly.
            if (nb.size() >= 2) {
                EXPECT_NEAR(total, 360, 1e-9) << "graph " << graphIndex << " point " << p;
                EXPECT_EQ(leavers[p], std::multiset<int>(nb.begin(), nb.end())) << "graph " << graphIndex;
            } else {
                EXPECT_EQ(total, 360) << "dead end, graph " << graphIndex;
            }
        }

        // Column 3 read with NE for NO is column 1 of exactly the corner at k
        // arriving from i; following that pairing runs around the faces, whose
        // number is E - V + 2C for a plane graph.
        std::vector<int> next(corners.Count() + 1, 0);
        for (int r = 1; r <= corners.Count(); ++r) {
            const Corner& c = corners.Row(r);
            // A corner leaves towards c.leaving, so the next one on the face is the row that
            // arrives there from c.corner.
            auto it = rowOf.find({c.corner, c.leaving});
            ASSERT_NE(it, rowOf.end());
            next[r] = it->second;
            std::string asArriving = fw::ReplaceAll(corners.Cell(r, 3), "*NO*", "*NE*");
            // The text key must match one row, and the next check requires that row to be the one
            // found by point numbers.
            int matches = 0;
            for (int s = 1; s <= corners.Count(); ++s) matches += corners.Cell(s, 1) == asArriving;
            ASSERT_EQ(matches, 1);
            ASSERT_EQ(corners.Cell(it->second, 1), asArriving);
        }
        std::vector<bool> seen(corners.Count() + 1, false);
        int faces = 0;
        for (int r = 1; r <= corners.Count(); ++r) {
            if (seen[r]) continue;
            ++faces;
            // The walk stops at the first row already seen, so it ends even if the pairing is
            // broken and does not lead back to r.
            for (int s = r; !seen[s]; s = next[s]) seen[s] = true;
        }
        // Points without links have no corner rows and so trace no face; they must stay out of V.
        int linkedPoints = 0;
        for (int p = 1; p <= t.ListCount(); ++p) linkedPoints += !t.Links(p).empty();
        // Each component traces its own outer face, hence 2C. A full 2 by 2 grid has 8 directed
        // links, 4 points and 1 component: 4 - 4 + 2 = 2 faces, the inside and the outside.
        EXPECT_EQ(faces, links / 2 - linkedPoints + 2 * LinkedComponents(t)) << "graph " << graphIndex;

        // The crossing neighbours pair up: a crossing with the neighbour's same
        // column, a wall with its other column.
        for (int r = 1; r <= corners.Count(); ++r) {
            const Corner& c = corners.Row(r);
            for (bool arrivingSide : {true, false}) {
                char code = arrivingSide ? c.code : c.leavingCode;
                int s = arrivingSide ? c.acrossArriving : c.acrossLeaving;
                bool crossing = CodeInGroup(code, kGroupeCroisements);
                bool deadEnd = c.leaving == c.arriving;
                // Zero stands for no neighbour and is accepted just at a dead end whose code is in
                // the transverse wall group. It must be skipped here, as rows are numbered from 1.
                if (s == 0) {
                    EXPECT_TRUE(deadEnd && CodeInGroup(code, kGroupeMursTransverses))
                        << "graph " << graphIndex << " row " << r;
                    continue;
                }
                const Corner& n = corners.Row(s);
                // Going to the neighbour and back must return to the starting row.
                int back;
                if (crossing) back = arrivingSide ? n.acrossArriving : n.acrossLeaving;
                else back = arrivingSide ? n.acrossLeaving : n.acrossArriving;
                EXPECT_EQ(back, r) << "graph " << graphIndex << " row " << r;
            }
        }
    }
}

TEST(PlanarGraphs, RepairKeepsTheLinksWhoseEndsAgree) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> code(0, 9);
    int graphIndex = 0;
    for (const Graph& graph : Graphs()) {
        ++graphIndex;
        EngineDoc e;
        Load(e, graph, rng);
        GraphTable& t = e.doc.ListBoxPointsGraphe;
        const int n = t.ListCount();
        // Damage: cut some strings, lengthen others, change codes at one end.
        for (int p = 1; p <= n; ++p) {
            // The cell holds one character per point, with the link to point q at index q - 1.
            // Table rows count from 0 here, point numbers from 1.
            std::string s = t.Cell(p - 1, 2);
            int roll = percent(rng);
            if (roll < 15) s.resize(std::uniform_int_distribution<int>(0, n)(rng));
            else if (roll < 30) s += std::string(std::uniform_int_distribution<int>(1, 5)(rng), kCodes[code(rng)]);
            for (char& ch : s)
                if (percent(rng) < 3) ch = percent(rng) < 50 ? '0' : kCodes[code(rng)];
            t.SetCell(p - 1, 2, s);
        }
        // Taken after the damage and before the repair, so the expected result follows from the
        // damaged strings, not from the generated graph.
        std::vector<std::string> before;
        for (int p = 1; p <= n; ++p) before.push_back(t.Cell(p - 1, 2));
        // A position beyond the end of a cut string reads as '0', that is, no link.
        auto at = [&](int p, int q) { return q <= static_cast<int>(before[p - 1].size()) ? before[p - 1][q - 1] : '0'; };

        VerificationGraphe(e.doc);
        for (int p = 1; p <= n; ++p) {
            ASSERT_EQ(static_cast<int>(t.Cell(p - 1, 2).size()), n) << "graph " << graphIndex;
            ASSERT_EQ(t.LinkCode(p, p), at(p, p)) << "own position untouched";
            for (int q = p + 1; q <= n; ++q) {
                // Symmetric, and the lower-numbered end's code decides.
                ASSERT_EQ(std::toupper(t.LinkCode(p, q)), std::toupper(t.LinkCode(q, p))) << "graph " << graphIndex;
                // If point 2 has '0' for point 5 while point 5 still has '3' for point 2, both
                // must end as '0'; the reverse case restores the link at point 5.
                ASSERT_EQ(t.LinkCode(p, q), at(p, q)) << "graph " << graphIndex;
                // The symmetry check ignores case; where the ends agreed, the higher end must keep
                // its exact character.
                if (at(p, q) == at(q, p)) {
                    ASSERT_EQ(t.LinkCode(q, p), at(q, p)) << "agreeing ends are kept";
                }
            }
        }
    }
}

TEST(PlanarGraphs, OverlapRemovalLeavesNoTwoLinksWithinADegree) {
    std::mt19937 rng(17);
    for (int k = 0; k < 30; ++k) {
        // A fan of links from one centre, some of them nearly coincident.
        EngineDoc e;
        e.Points({{200, 200}});
        std::uniform_real_distribution<double> angle(0, 2 * ModuleDessin::Pi);
        std::uniform_real_distribution<double> length(20, 150);
        // Forty random directions give 780 pairs, each with a chance of about 1 in 180 of lying
        // within a degree, so roughly four close pairs per fan are expected.
        for (int i = 0; i < 40; ++i) {
            double a = angle(rng), l = length(rng);
            e.Points({{200 + l * std::cos(a), 200 - l * std::sin(a)}});
            // The centre is point 1, so the end added in round i has number i + 2.
            WriteLink(e.doc, 1, i + 2, '1');
        }
        // A copy, because the cleaning call changes the table's links and the old list is needed
        // afterwards.
        const std::vector<int> original = e.doc.ListBoxPointsGraphe.Links(1);
        A_1_NettoyageLiaisonsImpossibles(e.doc);
        const GraphTable& t = e.doc.ListBoxPointsGraphe;
        const std::vector<int>& kept = t.Links(1);
        auto dir = [&](int q) { return ModuleDessin::AngleTrigonometrique(t.X(q - 1), t.Y(q - 1), 200, 200); };
        for (size_t a = 0; a < kept.size(); ++a)
            for (size_t b = a + 1; b < kept.size(); ++b) {
                double d = std::fabs(dir(kept[a]) - dir(kept[b]));
                // Takes the shorter way round the circle: directions of 0.2 and 359.9 degrees
                // differ by 359.7 one way but by 0.3 the other, and must count as close.
                EXPECT_GT(std::min(d, 2 * ModuleDessin::Pi - d), ModuleDessin::UnDegre);
            }
        for (int q : original)
            if (std::find(kept.begin(), kept.end(), q) == kept.end()) {
                // A removed link must also be gone from the outer point's string, not just from
                // the centre's list.
                EXPECT_EQ(t.LinkCode(q, 1), '0');
            }
    }
}

}  // namespace

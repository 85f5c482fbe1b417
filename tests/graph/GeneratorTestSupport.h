// What the shape generators' tests share: a document with a polygon tool on
// and link code "1" pressed, and readers of the links, the points and the face
// records it ends with; plane checks made without the generators' code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "GraphTestSupport.h"
#include "graph/GenerateursFormes.h"

namespace gentest {

struct P {
    double x = 0, y = 0;
};

inline double Distance(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct GenDoc : GraphDoc {
    GenDoc() {
        Tool(5);
        doc.DessinerUnPolygone = true;
    }
    int Count() const { return doc.ListBoxPointsGraphe.ListCount(); }
    P Point(int n) const { return {doc.ListBoxPointsGraphe.X(n - 1), doc.ListBoxPointsGraphe.Y(n - 1)}; }
    // The linked pairs (i < j), read from the link strings.
    std::set<std::pair<int, int>> Links() const {
        std::set<std::pair<int, int>> out;
        const GraphTable& t = doc.ListBoxPointsGraphe;
        for (int p = 1; p <= t.ListCount(); ++p)
            for (int q : t.Links(p))
                if (q > p) out.insert({p, q});
        return out;
    }
    // Every link code in use.
    std::set<char> Codes() const {
        std::set<char> out;
        for (auto [p, q] : Links()) out.insert(doc.ListBoxPointsGraphe.LinkCode(p, q));
        return out;
    }
    int Degree(int p) const {
        int d = 0;
        for (auto [a, b] : Links()) d += (a == p) + (b == p);
        return d;
    }
    // The records of the face list, as vertex lists.
    std::vector<std::vector<P>> Records() const {
        std::vector<std::vector<P>> out;
        for (std::string_view r : fw::SplitFields(doc.ListePolygones, "/")) {
            if (r.empty()) continue;
            const std::vector<std::string_view> f = fw::SplitFields(r, ";");
            std::vector<P> v;
            for (size_t k = 0; k + 1 < f.size(); k += 2) v.push_back({fw::Val(f[k]), fw::Val(f[k + 1])});
            out.push_back(v);
        }
        return out;
    }
};

// Signed area, positive for a polygon turning anticlockwise on the screen
// (y down).
inline double AireEcran(const std::vector<P>& v) {
    double s = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const P a = v[i], b = v[(i + 1) % v.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return -s / 2;
}

// Whether the interiors of two convex polygons overlap by more than `eps`:
// no edge direction of either separates them.
inline bool SeChevauchent(const std::vector<P>& a, const std::vector<P>& b, double eps = 1e-6) {
    for (const std::vector<P>* poly : {&a, &b}) {
        const std::vector<P>& v = *poly;
        for (size_t i = 0; i < v.size(); ++i) {
            const P p = v[i], q = v[(i + 1) % v.size()];
            const double nx = q.y - p.y, ny = p.x - q.x, l = std::hypot(nx, ny);
            if (l == 0) continue;
            auto projeter = [&](const std::vector<P>& w, double& lo, double& hi) {
                lo = 1e300;
                hi = -1e300;
                for (P r : w) {
                    const double t = (r.x * nx + r.y * ny) / l;
                    lo = std::min(lo, t);
                    hi = std::max(hi, t);
                }
            };
            double alo, ahi, blo, bhi;
            projeter(a, alo, ahi);
            projeter(b, blo, bhi);
            if (ahi <= blo + eps || bhi <= alo + eps) return false;
        }
    }
    return true;
}

// How many vertices of `a` lie on a vertex of `b`.
inline int SommetsCommuns(const std::vector<P>& a, const std::vector<P>& b, double eps = 1e-6) {
    int n = 0;
    for (P p : a)
        for (P q : b)
            if (Distance(p, q) < eps) ++n;
    return n;
}

}  // namespace gentest

#include "engine/GraphStage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/DocumentModel.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphModel.h"

namespace {

bool SameCode(char a, char b) {
    return a == b || std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The links of point i towards other points of the table, ascending.
std::vector<int> NeighboursOf(const GraphTable& t, int i) {
    const int n = t.ListCount();
    std::vector<int> out;
    for (int q : t.Links(i))
        if (q != i && q <= n) out.push_back(q);
    return out;
}

// Direction from point q towards point i, for every neighbour q of i.
std::vector<double> DirectionsTowards(const GraphTable& t, int i, const std::vector<int>& neighbours) {
    std::vector<double> out;
    out.reserve(neighbours.size());
    const double xi = t.X(i - 1), yi = t.Y(i - 1);
    for (int q : neighbours) out.push_back(ModuleDessin::AngleTrigonometrique(t.X(q - 1), t.Y(q - 1), xi, yi));
    return out;
}

}  // namespace

// ---- Repair -----------------------------------------------------------------

void VerificationGraphe(DocumentModel& doc) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int n = t.ListCount();
    for (int row = 0; row < n; ++row) {
        const std::string& s = t.Cell(row, 2);
        if (static_cast<int>(s.size()) != n) {
            std::string fixed = s.substr(0, static_cast<size_t>(n));
            fixed.resize(static_cast<size_t>(n), '0');
            t.SetCell(row, 2, fixed);
        }
        doc.BackgroundTask();
    }
    // The lower-numbered end of every link holds its code: a link recorded at
    // the lower end is completed at the higher one, a code differing at the
    // higher end takes the lower end's, and a link recorded only at the higher
    // end is removed.
    for (int p = 1; p <= n; ++p) {
        for (int q : t.Links(p)) {
            if (q <= p || q > n) continue;
            char c = t.LinkCode(p, q);
            if (!SameCode(t.LinkCode(q, p), c)) t.SetLinkCode(q, p, c);
        }
        doc.BackgroundTask();
    }
    for (int p = 1; p <= n; ++p) {
        std::vector<int> lower;
        for (int q : t.Links(p))
            if (q < p && t.LinkCode(q, p) == '0') lower.push_back(q);
        for (int q : lower) t.SetLinkCode(p, q, '0');
    }
}

// ---- Removal of impossible links --------------------------------------------

void A_1_NettoyageLiaisonsImpossibles(DocumentModel& doc) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int m = t.ListCount();
    DeferredRedraw oneRedraw(doc);
    auto erase = [&](int i, int j) {
        WriteLink(doc, i, j, '0');
        doc.ModeRefreshRedessinerLeFond = true;
        doc.ModeRefreshNouveauGraphe = true;
        doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        if (!doc.ListeParametresAffichageWindow[16]) doc.RequestRedraw();
    };
    for (int i = 1; i <= m; ++i) {
        const std::vector<int> nb = NeighboursOf(t, i);
        if (nb.size() >= 2) {
            const std::vector<double> dir = DirectionsTowards(t, i, nb);
            const double xi = t.X(i - 1), yi = t.Y(i - 1);
            for (size_t a = 0; a < nb.size(); ++a) {
                const int j = nb[a];
                if (t.LinkCode(i, j) == '0') continue;
                for (size_t b = 0; b < nb.size(); ++b) {
                    const int k = nb[b];
                    if (k == j || t.LinkCode(i, k) == '0') continue;
                    double d = std::fabs(dir[a] - dir[b]);
                    d = std::min(d, ModuleDessin::DeuxPi - d);  // across the direction 0 too
                    if (d > ModuleDessin::UnDegre) continue;
                    const double dij = std::sqrt(std::pow(t.X(j - 1) - xi, 2) + std::pow(t.Y(j - 1) - yi, 2));
                    const double dik = std::sqrt(std::pow(t.X(k - 1) - xi, 2) + std::pow(t.Y(k - 1) - yi, 2));
                    if (dik < dij) {
                        erase(i, j);
                        break;  // the link i-j is gone: it takes part in no further comparison
                    }
                    erase(i, k);
                }
            }
        }
        doc.BackgroundTask();
    }
}

// ---- Corner table -----------------------------------------------------------

void A_2_AnglesMinMaxArray(DocumentModel& doc) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    CornerTable& corners = doc.ArrayStringPointsDessin;
    corners.Reset();
    const int n = t.ListCount();
    for (int i = 1; i <= n; ++i) {
        const std::vector<int> nb = NeighboursOf(t, i);
        const std::vector<double> dir = DirectionsTowards(t, i, nb);
        for (size_t a = 0; a < nb.size(); ++a) {
            const int j = nb[a];
            double best = ModuleDessin::DeuxPi;
            int k = 0;
            for (size_t b = 0; b < nb.size(); ++b) {
                if (b == a) continue;
                const double turn = dir[b] < dir[a] ? dir[a] - dir[b] : dir[a] - dir[b] + ModuleDessin::DeuxPi;
                if (turn < best) {
                    best = turn;
                    k = nb[b];
                }
            }
            Corner c;
            c.arriving = j;
            c.corner = i;
            c.leaving = k != 0 ? k : j;
            c.code = t.LinkCode(i, j);
            c.leavingCode = t.LinkCode(c.leaving, i);
            c.angle = (best * 180) / ModuleDessin::Pi;
            corners.AppendCorner(c);
            doc.BackgroundTask();
        }
    }
}

// ---- Crossing neighbours ----------------------------------------------------

namespace {

// The two latest rows recorded under a key, so that the latest row other than
// a given one can be found.
struct LatestRows {
    int last = 0, previous = 0;
    void Add(int row) {
        previous = last;
        last = row;
    }
    int Excluding(int row) const { return last != row ? last : previous; }
};

uint64_t PairKey(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

void A_3_AnglesAdjacentsArray_testDelta(DocumentModel& doc) {
    CornerTable& corners = doc.ArrayStringPointsDessin;
    const int n = corners.Count();
    // "The corner at P arriving from Q" and "the corner at P leaving towards K".
    std::unordered_map<uint64_t, LatestRows> arriving, leaving;
    arriving.reserve(static_cast<size_t>(n) * 2);
    leaving.reserve(static_cast<size_t>(n) * 2);
    for (int row = 1; row <= n; ++row) {
        const Corner& c = corners.Row(row);
        arriving[PairKey(c.corner, c.arriving)].Add(row);
        leaving[PairKey(c.corner, c.leaving)].Add(row);
    }
    auto find = [](const std::unordered_map<uint64_t, LatestRows>& map, int p, int other, int self) {
        auto it = map.find(PairKey(p, other));
        return it == map.end() ? 0 : it->second.Excluding(self);
    };
    const bool crossingAsWall = doc.DeltaCroisement != 0.0;
    const bool negativeAsLongitudinal = doc.DeltaCroisementP != 0.0;

    struct Across {
        int row = 0;
        bool column1 = true;  // name the neighbour by its column 1, else by its column 3
    };
    for (int row = 1; row <= n; ++row) {
        const Corner& c = corners.Row(row);
        const int q = c.arriving, p = c.corner, k = c.leaving;
        // Crossing: other end, other side. Transverse wall: same point, other
        // side. Longitudinal wall: other end, same side.
        Across in, out;
        if (CodeInGroup(c.code, kGroupeCroisementsPositifs) ? !crossingAsWall
            : c.code == '2'                                  ? !negativeAsLongitudinal
                                                             : false) {
            in = {find(arriving, q, p, row), false};
        } else if (CodeInGroup(c.code, kGroupeCroisementsPositifs) || CodeInGroup(c.code, kGroupeMursTransverses)) {
            in = {find(leaving, p, q, row), true};
        } else if (c.code == '2' || CodeInGroup(c.code, kGroupeMursLongitudinaux)) {
            in = {find(leaving, q, p, row), true};
        }
        const char c2 = c.leavingCode;
        if (CodeInGroup(c2, kGroupeCroisementsPositifs) ? !crossingAsWall
            : c2 == '2'                                  ? !negativeAsLongitudinal
                                                         : false) {
            out = {find(leaving, k, p, row), true};
        } else if (CodeInGroup(c2, kGroupeCroisementsPositifs) || CodeInGroup(c2, kGroupeMursTransverses)) {
            out = {find(arriving, p, k, row), true};
        } else if (c2 == '2' || CodeInGroup(c2, kGroupeMursLongitudinaux)) {
            out = {find(arriving, k, p, row), false};
        }
        corners.SetNeighbour(row, true, in.row, in.column1);
        corners.SetNeighbour(row, false, out.row, out.column1);
        doc.BackgroundTask();
    }
}

/*
 * Works on the two tables held by the document: it makes both ends of each link agree, drops links
 * that nearly overlap at a point, derives a corner for each link end that remains, and ties
 * corners together where a strand meets a link. The passes hand their results on through these
 * tables, so order matters: corners copy link codes and angles, and repair and removal therefore
 * have to come before the corner table is built. The neighbour lookup in turn relies on the rows
 * of one point being consecutive, which holds because corners are appended point by point.
 */
#include "engine/GraphStage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphModel.h"

namespace {

bool SameCode(char a, char b) {
    // The casts matter: std::tolower is undefined for a negative value other than EOF, and a plain
    // char may be negative.
    return a == b || std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The links of point i towards other points of the table, ascending.
std::vector<int> NeighboursOf(const GraphTable& t, int i) {
    const int n = t.ListCount();
    std::vector<int> out;
    // A link of the point to itself has no direction, and a number above n has no row to read
    // coordinates from, so both are left out.
    for (int q : t.Links(i))
        if (q != i && q <= n) out.push_back(q);
    return out;
}

// Direction from point q towards point i, for every neighbour q of i.
std::vector<double> DirectionsTowards(const GraphTable& t, int i, const std::vector<int>& neighbours) {
    std::vector<double> out;
    out.reserve(neighbours.size());
    const double xi = t.X(i - 1), yi = t.Y(i - 1);
    // Entry a belongs to neighbours[a], a pairing the callers index by. Points count from 1 but
    // coordinate rows from 0, hence the - 1.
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
            // With n = 5, "010" becomes "01000" and "0100011" becomes "01000".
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
            // Codes differing only in case are left alone. If row 2 holds "1" for point 5 and row
            // 5 holds "0" for point 2, row 5 receives the "1".
            if (!SameCode(t.LinkCode(q, p), c)) t.SetLinkCode(q, p, c);
        }
        doc.BackgroundTask();
    }
    for (int p = 1; p <= n; ++p) {
        // The links to clear are gathered first, so that row p is not written while its own links
        // are being walked.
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
        // This list is taken before point i loses any link, so the loops below ask for the link
        // code again to pass over links erased meanwhile. Erasures made at earlier points are
        // already reflected in it.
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
                    // Directions 0.005 and 6.280 differ by 6.275 radians, but by only about 0.008
                    // the short way round, which is under one degree (about 0.0175).
                    d = std::min(d, ModuleDessin::DeuxPi - d);  // across the direction 0 too
                    if (d > ModuleDessin::UnDegre) continue;
                    const double dij = std::sqrt(std::pow(t.X(j - 1) - xi, 2) + std::pow(t.Y(j - 1) - yi, 2));
                    const double dik = std::sqrt(std::pow(t.X(k - 1) - xi, 2) + std::pow(t.Y(k - 1) - yi, 2));
                    if (dik < dij) {
                        erase(i, j);
                        break;  // the link i-j is gone: it takes part in no further comparison
                    }
                    // Equal lengths also end here. A lower-numbered k still linked would have been
                    // compared with j on its own turn, so on a tie k is the higher number.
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
    const int n = t.ListCount();
    int count = 0;
    // Counts every listed link, including those NeighboursOf leaves out, so it is an upper bound
    // on the corners appended below.
    for (int i = 1; i <= n; ++i) count += static_cast<int>(t.Links(i).size());
    corners.Reset(count);
    for (int i = 1; i <= n; ++i) {
        const std::vector<int> nb = NeighboursOf(t, i);
        const std::vector<double> dir = DirectionsTowards(t, i, nb);
        for (size_t a = 0; a < nb.size(); ++a) {
            const int j = nb[a];
            double best = ModuleDessin::DeuxPi;
            int k = 0;
            for (size_t b = 0; b < nb.size(); ++b) {
                if (b == a) continue;
                // The turn lies above 0 and up to a full circle. From direction 1.0, a neighbour
                // at 0.5 gives 0.5 and one at 2.0 gives about 5.28, so the first is chosen. An
                // equal direction gives a full circle, which the strict comparison below rejects;
                // among equal turns the lowest-numbered neighbour stays.
                const double turn = dir[b] < dir[a] ? dir[a] - dir[b] : dir[a] - dir[b] + ModuleDessin::DeuxPi;
                if (turn < best) {
                    best = turn;
                    k = nb[b];
                }
            }
            Corner c;
            c.arriving = j;
            c.corner = i;
            // With no other neighbour to turn to, the corner leaves by the link it arrived on, and
            // its angle is 360 degrees.
            c.leaving = k != 0 ? k : j;
            c.code = t.LinkCode(i, j);
            // Read from the far end of the leaving link; after VerificationGraphe both ends hold
            // the same code, letter case aside.
            c.leavingCode = t.LinkCode(c.leaving, i);
            c.angle = (best * 180) / ModuleDessin::Pi;
            corners.AppendCorner(c);
            doc.BackgroundTask();
        }
    }
}

// ---- Crossing neighbours ----------------------------------------------------

SuiteDuBrin SuiteAuLien(char code, bool croisementEnMur, bool negatifEnLongitudinal) {
    const bool positif = CodeInGroup(code, kGroupeCroisementsPositifs);
    const bool negatif = CodeInGroup(code, "2");
    // Crossings are tested first, so a crossing whose setting is on falls through to the wall
    // cases: "1" then gives MemeBoutAutreCote, and "2" gives AutreBoutMemeCote.
    if ((positif && !croisementEnMur) || (negatif && !negatifEnLongitudinal)) return SuiteDuBrin::AutreBoutAutreCote;
    if (positif || CodeInGroup(code, kGroupeMursTransverses)) return SuiteDuBrin::MemeBoutAutreCote;
    if (negatif || CodeInGroup(code, kGroupeMursLongitudinaux)) return SuiteDuBrin::AutreBoutMemeCote;
    return SuiteDuBrin::Aucune;
}

VoisinsAuxLiens::VoisinsAuxLiens(const CornerTable& corners) : corners_(corners) {
    const int n = corners.Count();
    // The corners of one point are consecutive rows, by arriving point.
    int maxPoint = 0;
    for (int row = 1; row <= n; ++row) maxPoint = std::max(maxPoint, corners.Row(row).corner);
    // A point without corners keeps first 0 and last -1, an empty range for Trouver. The
    // descending pass then leaves each point's lowest row in first_, and the ascending pass its
    // highest in last_.
    first_.assign(static_cast<size_t>(maxPoint) + 2, 0);
    last_.assign(static_cast<size_t>(maxPoint) + 2, -1);
    for (int row = n; row >= 1; --row) first_[corners.Row(row).corner] = row;
    for (int row = 1; row <= n; ++row) last_[corners.Row(row).corner] = row;
}

int VoisinsAuxLiens::Trouver(bool byArriving, int p, int other, int self) const {
    if (p < 1 || p >= static_cast<int>(first_.size()) - 1) return 0;
    // Scanning downwards makes the latest match win. Excluding self matters at a dead end, where a
    // corner arrives and leaves by the same link and would otherwise find itself.
    for (int row = last_[p]; row >= first_[p] && row >= 1; --row) {
        const Corner& c = corners_.Row(row);
        if (row != self && c.corner == p && (byArriving ? c.arriving : c.leaving) == other) return row;
    }
    return 0;
}

VoisinsAuxLiens::Voisin VoisinsAuxLiens::Vers(int row, bool arrivingSide, SuiteDuBrin suite) const {
    const Corner& c = corners_.Row(row);
    const int q = c.arriving, p = c.corner, k = c.leaving;
    if (arrivingSide) {
        switch (suite) {
            // For a corner at 7 arriving from 4, a crossing looks among the rows of point 4 for
            // the one arriving from 7.
            case SuiteDuBrin::AutreBoutAutreCote: return {Trouver(true, q, p, row), false};
            case SuiteDuBrin::MemeBoutAutreCote: return {Trouver(false, p, q, row), true};
            case SuiteDuBrin::AutreBoutMemeCote: return {Trouver(false, q, p, row), true};
            case SuiteDuBrin::Aucune: break;
        }
    } else {
        switch (suite) {
            case SuiteDuBrin::AutreBoutAutreCote: return {Trouver(false, k, p, row), true};
            case SuiteDuBrin::MemeBoutAutreCote: return {Trouver(true, p, k, row), true};
            case SuiteDuBrin::AutreBoutMemeCote: return {Trouver(true, k, p, row), false};
            case SuiteDuBrin::Aucune: break;
        }
    }
    return {};
}

void A_3_AnglesAdjacentsArray_testDelta(DocumentModel& doc) {
    CornerTable& corners = doc.ArrayStringPointsDessin;
    const bool crossingAsWall = doc.DeltaCroisement != 0.0;
    const bool negativeAsLongitudinal = doc.DeltaCroisementP != 0.0;
    // (The strands' walk asks again at each run: the neighbours the graph
    // stage wrote serve while the rows and both settings stay.)
    const int rules = (crossingAsWall ? 1 : 0) | (negativeAsLongitudinal ? 2 : 0);
    // The two settings pack into a number from 0 to 3, so a change in either gives a different
    // value and forces the neighbours to be written again.
    if (corners.NeighboursFollow(rules)) return;
    const int n = corners.Count();
    const VoisinsAuxLiens voisins(corners);
    for (int row = 1; row <= n; ++row) {
        const Corner& c = corners.Row(row);
        const VoisinsAuxLiens::Voisin in =
            voisins.Vers(row, true, SuiteAuLien(c.code, crossingAsWall, negativeAsLongitudinal));
        const VoisinsAuxLiens::Voisin out =
            voisins.Vers(row, false, SuiteAuLien(c.leavingCode, crossingAsWall, negativeAsLongitudinal));
        // Written even when no row was found, so that a neighbour from earlier settings does not
        // linger. The lookups read only the corner's three points, so writing neighbours during
        // the pass does not disturb later rows.
        corners.SetNeighbour(row, true, in.row, in.column1);
        corners.SetNeighbour(row, false, out.row, out.column1);
        doc.BackgroundTask();
    }
    // Recorded after the last row, so that the early return above does not take a half-written
    // table for a finished one.
    corners.SetNeighbourRules(rules);
}

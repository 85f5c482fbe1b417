// Where the strand layer writers find each strand's rows in the combined
// export tables, once the export recompute has filled them and
// RangementOrdonneArrayTraitMedian_Contour has put them in strand order.
//
// The strands are those of the trait table: strand 1 starts at trait row 1
// and each strand's length is column 29 of its first row, bounded to the rows
// that are left (at least one trait while rows remain), exactly as the strand
// ordering walks them; a strand past the end of the trait table has no trait.
//
// A trait's rows are the rows it was seen to emit (DocumentModel::
// LignesExportParTrait), in table order: after the ordering its median rows
// run along the strand and its outline rows go band by band (widest first),
// each band's pieces in the same order. When the recompute recorded nothing,
// every trait owns two median rows and 2 x `NombreBandesDegrade` outline rows
// in trait order (band c the pair 2B(t - 1) + 2c + 1, + 2). Either way no row
// outside the tables is ever named.
#pragma once

#include <functional>
#include <vector>

#include "document/Tables.h"

class DocumentModel;

struct LignesExportTraitBande {
    std::vector<int> median;               // rows of ArrayTraitsMedian
    std::vector<std::vector<int>> bandes;  // per gradient band: rows of ArrayTraitsContourFond
};

struct LignesExportBande {
    std::vector<LignesExportTraitBande> traits;  // in the order the strand passes them
};

// One entry per strand, `NombreBandesIndependantes` of them (none when it is 0
// or below; never more than the trait table has rows, or one when it has none);
// every trait has `NombreBandesDegrade` band lists (none when it is 0 or below).
std::vector<LignesExportBande> LignesExportDesBandes(const DocumentModel& doc);

// How the median rows of one strand, in strand order, make paths. A row that
// does not start where the previous one ended (a half that no side takes,
// on a link coded "S" or "R", has no row between them) begins a new
// sub-path. The strand is closed only when it has no such gap and its last
// row ends where its first began. Points one pixel apart or less meet.
struct MorceauDeChemin {
    int ligne = 0;         // row of ArrayTraitsMedian
    bool nouveau = false;  // begins a sub-path (the first row does)
    bool dernier = false;  // ends its sub-path
    bool ferme = false;    // ends the strand's path, which comes back to its start
};
std::vector<MorceauDeChemin> CheminsDuBrin(const DoubleArray2D& median, const std::vector<int>& lignes);

// A point of an outline row on an export page.
struct PointDeBord {
    double x = 0, y = 0;
};

// The fill rows of gradient ring `bande` of a strand, trait after trait, in
// the order the strand layers paint them (none for a ring the traits lack).
std::vector<int> LignesDuFond(const LignesExportBande& brin, int bande);

// How far a fill piece of gradient ring `bande` (0 the widest) reaches across
// an end that no piece of its layer is found against, in page units: half a
// pixel, as on the screen, and a pixel more for each ring beneath.
double PorteeDesJoints(int bande);

// The row of a piece against an open side of another, and which of its own
// sides lies there: its end side (p4, p8) or its start side (p1, p5).
struct MorceauVoisin {
    int ligne = 0;  // 0: none
    bool parSaFin = false;
};

// How a fill row meets the pieces against its two open sides, the side
// p4 -> p8 (`fin`) and the side p5 -> p1 (`debut`).
// - Where the piece painted after it in its layer lies against a side, the
//   row runs on under that piece's near half (`sousFin`, `sousDebut`): its
//   outline follows the other piece's two edges from the side to their
//   middles and crosses there. The other piece's smoothed edge along the
//   side then lies on the band's own colour at whatever scale the file is
//   shown, and the part run under is covered by it; that piece's side stays
//   where it is (a reach of 0).
// - Otherwise the side moves across by `fin` or `debut`, in page units
//   (negative: drawn back off it). Drawn back where the band changes level
//   under a ring laid on this one (`anneauFin`, `anneauDebut`: that ring's
//   piece of the same half), the outline leaves that ring the near half of
//   its piece: it turns in along the ring's two edges, drawn back as far,
//   to their middles, and crosses there.
struct JointsDuMorceau {
    double fin = 0, debut = 0;
    MorceauVoisin sousFin, sousDebut;
    MorceauVoisin anneauFin, anneauDebut;
};

// For each of a strand's fill rows of gradient ring `bande` of `bandes`
// (`lignes`, as LignesDuFond lists them), how it meets its neighbours in a
// layer of the fills of both levels (`dessusSeulement` false: every piece of
// the band is there) or of the over ones only (true). The pieces found
// against a side are those of the rows just before and after it in the list
// (the first and the last meet where a strand closes). Two pieces of one
// layer that meet: the first painted runs on under the other. A side against
// nothing reaches PorteeDesJoints(bande).
//
// In a layer of over fills, where the band changes level a piece is drawn
// back off the side, so that the lines beneath (the under half's outlines
// and median line, which end there) stay whole up to it: the layers of both
// levels, painted before, show the band there. It is drawn back half a unit
// and, when `anneauDessus` lists the strand's rows of the ring laid on this
// one (one for each of `lignes`, the same half), it leaves the near half of
// that ring's piece to it: the end of no ring then lies under the smoothed
// end of the ring laid on it, at any scale, and no ring is drawn back further
// than the narrowest (a crossing band can lie that close to where the band
// changes level). Without such a list, each ring is drawn back a unit further
// than the ring laid on it, the narrowest half a unit.
std::vector<JointsDuMorceau> JointsDesMorceaux(const DoubleArray2D& t, const std::vector<int>& lignes, int bande,
                                               int bandes, bool dessusSeulement,
                                               const std::vector<int>& anneauDessus = {});

// The fill rows of gradient ring `bande` of `bandes` of a strand
// (LignesDuFond) and how each meets its neighbours (JointsDesMorceaux, the
// rings laid on them those of ring bande + 1), as a strand layer exports them.
struct LignesEtJoints {
    std::vector<int> lignes;
    std::vector<JointsDuMorceau> joints;
};
LignesEtJoints LignesEtJointsDuFond(const DoubleArray2D& t, const LignesExportBande& brin, int bande, int bandes,
                                    bool dessusSeulement);

// One piece of a fill row's outline on the page, from where the one before
// ends: a straight piece, or a cubic with the controls c1 and c2, to `fin`.
struct TronconDeFond {
    bool cubique = false;
    PointDeBord c1, c2, fin;
};

// The outline of a fill row on the page: from `depart`, edge 1 (p1..p4), the
// side p4 -> p8, edge 2 backwards (p8..p5) and the side p5 -> p1 back to the
// start, each edge a cubic or, on a piece with straight sides (`droit`),
// three straight pieces, each side met as `joints` tells: run on under the
// next piece, or moved across (an end point with the control point beside
// it on a curved piece, the end point alone on a straight one), round the
// ring laid on it where drawn back. The halves followed are those of the
// other piece's cubics (their points at half their parameter), or of its
// straight paths (halfway along each, by length). The construction is the
// one the screen draws its band pieces by (fw::TraceBandPiece). `page` gives
// the page point of a point of the tables (either sense of the page's y
// axis).
struct ContourDeFond {
    PointDeBord depart;
    std::vector<TronconDeFond> troncons;
};
ContourDeFond ContourDuFond(const DoubleArray2D& t, int row, bool droit, const JointsDuMorceau& joints,
                            const std::function<PointDeBord(double, double)>& page);

// Writes a fill row's outline as one filled path through a writer's two
// path primitives, `segment(from, to, first, last)` and `courbe(from,
// troncon, first, last)`; the last piece closes the path.
template <class Segment, class Courbe>
void EcrireContourDeFond(const ContourDeFond& c, Segment&& segment, Courbe&& courbe) {
    PointDeBord depuis = c.depart;
    for (size_t k = 0; k < c.troncons.size(); ++k) {
        const TronconDeFond& m = c.troncons[k];
        const bool premier = k == 0, dernier = k + 1 == c.troncons.size();
        if (m.cubique)
            courbe(depuis, m, premier, dernier);
        else
            segment(depuis, m.fin, premier, dernier);
        depuis = m.fin;
    }
}

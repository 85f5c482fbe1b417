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

// How far a fill piece of gradient ring `bande` (0 the widest) reaches across
// its two ends, where the band's next pieces lie against it, in page units:
// half a pixel, as on the screen, so that a renderer that smooths each piece
// on its own shows no line along the joints; a pixel more for each ring
// beneath, so that the edge of a ring across a joint falls where the next
// ring covers it.
double PorteeDesJoints(int bande);

// How a fill row meets the pieces against its two open sides: how far it
// reaches across each (negative: drawn back off it), in page units, and
// whether the band turns there (fw::JointSide::bend).
struct JointsDuMorceau {
    double fin = 0, debut = 0;  // the side p4 -> p8, the side p5 -> p1
    bool coudeFin = false, coudeDebut = false;
};

// For each of a trait's fill rows of gradient ring `bande` of `bandes`
// (`lignes`, as the strand layers list them), how it meets its neighbours in
// a layer of the fills of both levels (`dessusSeulement` false: every piece
// of the band is there, each reaching PorteeDesJoints(bande) across its
// joints) or of the over ones only (true). The pieces found against a side
// are those of the rows just before and after it in the list (the two halves
// of a trait meet there). In a layer of over fills, where the band changes
// level a piece is drawn back off the side so that the lines beneath stay
// whole up to it, each ring a unit further back than the ring laid on it,
// the narrowest half a unit: the layers of both levels, painted before,
// show the band there.
std::vector<JointsDuMorceau> JointsDesMorceaux(const DoubleArray2D& t, const std::vector<int>& lignes, int bande,
                                               int bandes, bool dessusSeulement);

// The corners that a fill row's outline passes on its two sides once it
// reaches across them (fw::JointReach: the outer corner of a bend): between
// p4 and p8, then between p5 and p1, in order.
struct CoinsDesJoints {
    PointDeBord cote48[2], cote51[2];
    int n48 = 0, n51 = 0;
};

// The points p[1..8] of an outline row (edge 1 p1..p4, edge 2 p5..p8) with
// the piece's two ends (edge 1's end to edge 2's end, edge 2's start to edge
// 1's start) moved across its joints as `joints` tells, as the screen moves
// them (fw::ReachAcrossJoint): an end point with the control point beside it
// on a curved piece, the end point alone on a straight one (`droit`); the
// corners the outline then passes in `coins`. Either sense of the page's y
// axis.
void EtendreAuxJoints(PointDeBord (&p)[9], bool droit, const JointsDuMorceau& joints, CoinsDesJoints& coins);

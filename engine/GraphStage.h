// The graph stage: repair of the graph table, removal of the links that cannot
// be drawn, the corner table and the crossing neighbours of its corners. Every
// pass reads the link lists of the graph table (GraphTable::Links), so the
// stage grows with the number of links, not with the square of the points.
#pragma once

#include <vector>

class CornerTable;
class DocumentModel;

// Repairs the link strings. When a string's length differs from the number of
// points, every string is padded with "0" or cut to that number. Then, when the
// two ends of a link disagree (ignoring letter case), the code held by the
// lower-numbered point is written at the other end. A table whose strings all
// have the right length and agree is left unchanged.
void VerificationGraphe(DocumentModel& doc);

// Of two links that leave a point in directions at most one degree apart
// (measured across the direction 0 too), erases the longer one (on equal
// lengths the link to the higher-numbered neighbour). Each erase writes "0" at
// both ends and sets the three refresh flags; the tool buttons are left as they
// are. When a link was erased and fast display is off, one redraw is asked for
// after the pass.
void A_1_NettoyageLiaisonsImpossibles(DocumentModel& doc);

// Rebuilds the corner table `ArrayStringPointsDessin` (columns 1 to 4) from the
// graph table: one corner per link arriving at a point, with the next link
// turning clockwise on the canvas and the turn in degrees.
void A_2_AnglesMinMaxArray(DocumentModel& doc);

// Where a strand that reaches a link of code `code` goes on (codes compared
// ignoring letter case): across it to the corner at the link's other end
// (a crossing: "1", "R", "S" while `DeltaCroisement` is 0, "2" while
// `DeltaCroisementP` is 0), to the other side at the same end (a transverse
// wall, or a crossing shifted along the link), or along the link to the
// corner at its other end on the same side (a longitudinal wall, or a "2"
// shifted across it). No code of these groups: nowhere.
enum class SuiteDuBrin { Aucune, AutreBoutAutreCote, MemeBoutAutreCote, AutreBoutMemeCote };
SuiteDuBrin SuiteAuLien(char code, bool croisementEnMur, bool negatifEnLongitudinal);

// The corner that continues the strand from a corner across its arriving (or
// leaving) link, by the way the strand goes on there: the corners of each
// point found among that point's rows. `column1`: the neighbour is named by
// its column 1 (else by its column 3); row 0 for none.
class VoisinsAuxLiens {
public:
    explicit VoisinsAuxLiens(const CornerTable& corners);
    struct Voisin {
        int row = 0;
        bool column1 = true;
    };
    Voisin Vers(int row, bool arrivingSide, SuiteDuBrin suite) const;

private:
    // The latest row other than `self` of the corners at p whose arriving
    // (or leaving) point is `other`; 0 for none.
    int Trouver(bool byArriving, int p, int other, int self) const;
    const CornerTable& corners_;
    std::vector<int> first_, last_;
};

// Writes columns 5 and 6 of every corner: the corner that continues the strand
// across its arriving link and across its leaving link, by the link code and
// the two settings `DeltaCroisement` and `DeltaCroisementP`. A side with no such
// corner is emptied.
void A_3_AnglesAdjacentsArray_testDelta(DocumentModel& doc);

// Median lines and strands: the trait table and its reset, the classic and the
// encapsulation median methods (declared with the other curve-stage routines
// in engine/CurveRoutines.h), the tangent-angle law, the strand
// individualisation, the strand order of the export tables and the older
// recursive strand walks.
//
// The trait table `ArrayStringBandelettes` has one row per corner that carries
// a median trait, columns 0 to 46 (column 0 unused):
//   1, 2 P0   crossing point on the arriving link j-i (start of half A)
//   3, 4 C1   first control of half A
//   5, 6 P1   crossing point on the leaving link i-k (start of half B)
//   7, 8 C4   first control of half B
//   9, 10 Pm  middle point, where both halves end
//   11, 12 C2 second control of half A; 13, 14 C3 second control of half B
//   15        character code of the arriving link code
//   16        corner angle in degrees
//   17, 18, 19 j, i, k (k = j at a dead end)
//   20        character code of the leaving link code
//   21, 28, 29 strand number, position in the strand, strand length
//   22        the corner-table row of the trait's corner (written by the classic
//             and encapsulation methods; a row whose column 22 does not name its
//             own corner is found by its points instead)
//   23, 24, 25 for the pen nib, when its two edges change level at different
//             points of the trait (0 otherwise): the parameters of the
//             cubic P0, C1, C4, P1 where edge 1 and edge 2 end, and the one
//             the trait was halved at
//   26, 27    the turns of the crossings at P0 and at P1 (radians, counted
//             as AngleTrigonometrique counts; 0 for a crossing not turned):
//             the median leaves P0 that much further round than the
//             crossing angle sets it, and P1 likewise (classic and
//             encapsulation methods, see median_detail::TournerLesTriangles;
//             in Interpolation at the crossings it draws the classic way; in
//             the star methods the lowering of a thin triangle's crossings:
//             the rays leave P0 and P1 that much less steeply)
//   32 to 45  Bezier-edit offsets of columns 1 to 14; 46 orientation
#pragma once

#include <string_view>

class DocumentModel;

namespace Trait {
constexpr int kDerniereColonne = 46;
constexpr int kCodeArrivee = 15;
constexpr int kAngle = 16;
constexpr int kPointArrivee = 17;
constexpr int kPointCoin = 18;
constexpr int kPointDepart = 19;
constexpr int kCodeDepart = 20;
constexpr int kBande = 21;
constexpr int kLigneCoin = 22;
constexpr int kCoupeBord1 = 23;
constexpr int kCoupeBord2 = 24;
constexpr int kCoupeMilieu = 25;
constexpr int kTourArrivee = 26;
constexpr int kTourDepart = 27;
constexpr int kRang = 28;
constexpr int kLongueurBande = 29;
// The Bezier edits: the offset of base column c (1 to 14) is column
// c + kDecalageEdition, so the offsets fill columns 32 to 45; column 46 tells
// how the trait runs along its strand's curve (1 forwards, -1 backwards).
constexpr int kDecalageEdition = 31;
constexpr int kPremiereColonneEdition = 32;
constexpr int kDerniereColonneEdition = 45;
constexpr int kOrientation = 46;
}  // namespace Trait

// ---- Angle helpers ------------------------------------------------------------

// The angle between a link and the median curve leaving it, for a corner of
// angle x (radians): pi/2 - x/2 up to pi/2, a cubic up to pi, pi/4 beyond.
double TestAngle(double x);
// One coordinate of the image of (x, y) in the circle of centre (cx, cy) and
// squared radius 100: x for n = 1, y otherwise (r is not read). The centre
// itself has no image: it gives the centre.
double Inversion(double x, double y, double cx, double cy, double r, int n);

// ---- Trait table ----------------------------------------------------------------

// Writes columns 15, 17 to 20 of trait row r from corner row q, and column 22 = q.
void RemplissageLigneArrayStringBandelette(DocumentModel& doc, int r, int q);
// The same with the codes of the arriving and leaving links as the method
// reads them.
void RemplissageLigneArrayStringBandelette(DocumentModel& doc, int r, int q, char codeA, char codeB);
// Leaves the trait table without rows (bounds (0, 46)) and forgets the export
// rows recorded per trait.
void NettoyageBandelettes(DocumentModel& doc);

// ---- Strands ------------------------------------------------------------------

// Renumbers and reorders the trait rows strand by strand (columns 21, 28, 29),
// following each strand across its links by the crossing neighbours of the
// corner table (recomputed first); sets `NombreBandesDifferentes` and
// `NombreBandesIndependantes` to the number of strands. Every walk ends: a
// strand with no way on is closed with the traits it has gathered.
void IndividualisationBandelettes(DocumentModel& doc);

// ---- Export tables ------------------------------------------------------------

// While an export recomputes, the emitters of median and outline pieces record
// which rows of `ArrayTraitsMedian` and `ArrayTraitsContourFond` each trait row
// received (RecordExportRows below). The strand ordering uses that record; a
// trait without one is handled by the plain layout (two median rows and
// 2 x `NombreBandesDegrade` outline rows per trait, in trait order) as far as
// the tables hold those rows.
//
// Calls `fn` (a drawer call); the rows it appends to the two combined tables
// are recorded, while `ModeExport` is set, as rows of half A then of half B of
// trait row `trait`, by the over/under rule on the two codes (a drawer appends
// half A's row before half B's, and none for a half placed nowhere).
template <class Fn>
void RecordExportRows(DocumentModel& doc, int trait, char codeA, char codeB, Fn&& fn);

// Puts the combined export tables in strand order. The strand runs through a
// trait from P1 to P0 when the trait's P0 touches its successor in the strand
// (within 1 pixel on both axes); through a dead end, whose two crossings
// coincide so that the test cannot tell, by the half that carries on smoothly
// from the trait before. Rows stay within the rows their trait received:
//   - median rows: the pieces of the entry half from the crossing to the
//     middle point, then those of the exit half from the middle point to the
//     crossing, each of these reversed; so each strand's median rows form one
//     chain in the direction of travel;
//   - outline rows, moved whole and never reversed: band after band (widest
//     first), each band's pieces in that same order.
// With every half emitted in P pieces (P = 2^NbDivisions from the classic
// outline construction, 1 from a median method alone) and B bands, the trait
// in row t owns median rows 2P(t - 1) + 1 to 2Pt and outline rows 2PB(t - 1) + 1
// to 2PBt, its band c the 2P of these from 2PB(t - 1) + 2Pc + 1 on. Without a
// record of the rows emitted, the tables are taken as two median rows and 2B
// outline rows per trait, as far as they reach.
void RangementOrdonneArrayTraitMedian_Contour(DocumentModel& doc);

// ---- Older strand walks (no part of the program calls them) -------------------

// One walk from the trait of index `IndiceBandelette` (its row minus 1) with
// the points P1, P2, P3, the key marks and the exit end ("end" or anything
// else for the start link), over the trait text `StringBandelettes` (cells 15,
// 17, 18), recording the traits entered in `IndicesBandeFermee` and writing
// `NombreBandesDifferentes` as the strand number. SensNormal numbers the trait
// it leaves (only while its cell 18 is "0"); Retro and Sauvegarde number the
// trait they enter; RetroArray does the same over the trait table (column 21).
// Each walk takes at most one step more than its table has rows.
void DenombrerBandesSensNormal(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                               int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                               std::string_view ExtremiteSortie);
void DenombrerBandesRetro(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                          int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                          std::string_view ExtremiteSortie);
void DenombrerBandesSauvegarde(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                               int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                               std::string_view ExtremiteSortie);
void DenombrerBandesRetroArray(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                               int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                               std::string_view ExtremiteSortie);

// ---- Implementation of the template -----------------------------------------

namespace median_detail {
struct MarqueExport {
    int median = 0, contour = 0;
};
MarqueExport Marque(const DocumentModel& doc);
void Enregistrer(DocumentModel& doc, int trait, char codeA, char codeB, MarqueExport avant);
}  // namespace median_detail

template <class Fn>
void RecordExportRows(DocumentModel& doc, int trait, char codeA, char codeB, Fn&& fn) {
    const median_detail::MarqueExport avant = median_detail::Marque(doc);
    fn();
    median_detail::Enregistrer(doc, trait, codeA, codeB, avant);
}

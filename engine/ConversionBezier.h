// The strands as editable Bezier curves on the drawing canvas, and the edits
// back into the trait table as offsets.
//
// A trait is two cubic halves that meet at its middle point Pm: half A runs
// P0, C1, C2, Pm and half B Pm, C3, C4, P1. The trait table keeps the seven
// points in its own order of columns (P0 1-2, C1 3-4, P1 5-6, C4 7-8, Pm 9-10,
// C2 11-12, C3 13-14); the user's edit of base column c is column
// c + Trait::kDecalageEdition (32 to 45), and a point's edited position is the
// sum of the two.
//
// The strand curve. Strand i (its rows consecutive in strand order, its trait
// count in column 29 of every row) is curve i of the canvas's
// `ArrayBezierCurves` (element 0 stays empty). Its trait at position k (from
// 0) holds curve points 6k + 1 to 6k + 7, in path order when the trait runs
// forwards along the strand (column 46 = 1), reversed when it runs backwards
// (any other value); point 6k + 7 of one trait is point 6k + 1 of the next,
// so a strand of n traits has 6n + 1 points. Anchors (points 6k + 1, 6k + 4,
// 6k + 7) are shown, picked and carry their tangents (linked); the tangent
// points start hidden. The curve is marked closed.
//
// Frames. The table holds the picture's pixels; the curves hold canvas
// positions, the picture point p standing at FacteurZoom x (p + pan). The
// offsets are always stored in the picture's pixels: the same move of a
// point over the drawing gives the same offset whatever the pan and zoom.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EditionsBezier.h"

class BezierCurve;
class DocumentModel;

namespace CourbeDeBrin {

// The x base column of each of the seven points of a trait, in path order
// P0, C1, C2, Pm, C3, C4, P1 (its y column follows it).
inline constexpr std::array<int, 7> kColonnesX = {1, 3, 11, 9, 13, 7, 5};

// The x base column of the trait point at curve point 6k + m (m = 1 to 7) of
// a trait that runs forwards (`enAvant`) or backwards.
constexpr int ColonneX(int m, bool enAvant) { return kColonnesX[static_cast<size_t>(enAvant ? m - 1 : 7 - m)]; }

// Points 6k + 1, 6k + 4 and 6k + 7 are the anchors of a trait.
constexpr bool EstAncre(int m) { return m == 1 || m == 4 || m == 7; }

}  // namespace CourbeDeBrin

// What the building placed, for the storing: each strand curve (element 0
// unused) with its traits in curve order, each trait by its corner and its
// rank among the rows of that corner, and where every curve point was put.
// The storing finds each trait's row by its corner, so the table may be
// recomputed and reordered between the two (a redraw during the editing).
struct PlacementDesBrins {
    struct TraitPlace {
        EditionsBezier::Coin coin;
        int rang = 0;  // among the rows of the same corner, in table order
        bool enAvant = true;
    };
    struct Courbe {
        std::weak_ptr<BezierCurve> courbe;
        std::vector<TraitPlace> traits;
        std::vector<double> x, y;  // the curve's points as placed, from index 1
    };
    double zoom = 1;
    std::vector<Courbe> courbes;
};

// The conversion between the trait table and the strand curves. "aller"
// (any letter case) builds: one curve per strand, through the edited
// positions of its traits, over the drawing as the canvas shows it; the
// orientation of every trait placed goes to column 46 (1 for the strand's
// first trait; a later trait runs forwards when its edited P0 lies less than
// 2 pixels from the curve's last point on both axes, otherwise backwards).
// A strand of one trait gets its seven points (anchors 1, 4 and 7). With one
// colour per loop off the rows are not in strand order after a computation,
// so the building numbers the strands first. What was placed is kept in the
// document (`BrinsDesCourbesBezier`). Then the canvas is repainted (its
// `CanvasRepaint` hook).
//
// Any other direction stores: every point of every strand curve gives the
// offsets of the trait point it stands for, each being the offset its row
// holds plus the point's move since it was placed (or last stored). A point
// where two traits meet moves both. A point left where it was placed leaves
// its offsets as they were. The rows are found by their corners, whatever
// was recomputed since the building; a trait whose corner is gone, and a
// curve that is no longer the one built or has fewer points, store nothing.
void InitialisationArrayBezierCurves1(DocumentModel& doc, std::string_view direction);

// The over/under pair of a trait from the link codes at its two ends: "1"
// (over) or "0" (under) for half A from `codeA`, then for half B from
// `codeB`; a half that its code does not decide adds nothing. The codes
// "1", "3", "4", "T", "U", "V" and "W" put half A over and half B under, "2"
// the reverse; "R" decides half A and "S" half B only while an export
// recomputes (`ModeExport`): under (half A) or over (half B) when the other
// code is one of "1", "3" and "4". Letter case is ignored.
std::string Dessus_Dessous(const DocumentModel& doc, std::string_view codeA, std::string_view codeB);

// The earlier conversion, with two open four-point curves per trait row i:
// half A (P0, C1, C2, Pm) at 2i - 1 and half B (Pm, C3, C4, P1) at 2i. "aller"
// (any letter case) numbers the strands, then builds every row in table
// order: anchors shown with free tangents, the trait's point numbers, strand
// number, position and length on both curves, and their over/under marks
// (1 over, -1 under) from Dessus_Dessous when it decides both halves; then
// the canvas is repainted. Any other direction stores the moves of seven of
// the eight points (Pm from half A) into the row's offsets; a row whose
// curves are missing or too short is not stored.
void InitialisationArrayBezierCurves(DocumentModel& doc, std::string_view direction);

// The trait piece drawers: one piece of each half of a trait becomes vector
// shapes on the over or under layers and, while the document is exported, rows
// of the export trait tables.
//
// Every trait is cut at its middle point into half A (from the link where it
// starts to the middle) and half B (from the link where it ends to the middle).
// A piece record carries one piece of each half, a colour and the character
// codes of the link codes at the two halves' outer ends; `RegleDessusDessous`
// places each half over, under or nowhere from those two codes.
//
// The drawers only append: the callers re-create the layers before the first
// record of a run, and the export drivers reset the export tables before the
// recompute. A layer that does not exist receives nothing (the rest of the
// record is still drawn and exported).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"

class DocumentModel;

namespace fw {
struct Object2D;
struct CurveShape;
struct FigureShape;
struct Group2D;
}  // namespace fw

// ---- Over/under rule --------------------------------------------------------

enum class Placement { Aucun, Dessus, Dessous };

struct PlacementsDemiTraits {
    Placement a = Placement::Aucun;  // half A
    Placement b = Placement::Aucun;  // half B
};

// Half A by code A: "1", "3", "4", "T", "U", "V", "W" over; "2" under; "R"
// under when code B is "1", "3" or "4", else over; any other code none.
// Half B by code B: "1", "3", "4", "T", "U", "V", "W" under; "2" over; "S" over
// when code A is "1", "3" or "4", else under; any other code none.
// Letter case is ignored. A text that is not exactly one character is "any
// other code" (and is never one of "1", "3", "4").
PlacementsDemiTraits RegleDessusDessous(char codeA, char codeB);
PlacementsDemiTraits RegleDessusDessous(std::string_view codeA, std::string_view codeB);

// The code character of a record value: the value made whole and taken as a
// character code; values that are no ASCII character give '\0', which the
// rule places nowhere.
char CodeDuMorceau(double valeur);

// ---- Piece records (element 0 unused) ---------------------------------------

// Outline piece, elements 1 to 37:
//   1-8   piece A, edge 1: start, first control, second control, end (x, y each)
//   9-16  piece A, edge 2: the same four points (same direction as edge 1)
//   17-24 piece B, edge 1 (start on the link where the trait ends)
//   25-32 piece B, edge 2
//   33-35 fill colour red, green, blue (0 to 255)
//   36    character code of code A, 37 of code B
using MorceauContour = std::array<double, 38>;

// Median piece, elements 1 to 21:
//   1-8   half A: start (on the link where the trait starts), first control,
//         second control, end (towards the middle)
//   9-16  half B: start (on the link where the trait ends), ..., end
//   17-19 colour of the median line red, green, blue (0 to 255)
//   20    character code of code A, 21 of code B
using MorceauMedian = std::array<double, 22>;

// ---- Outline piece drawers --------------------------------------------------

// Each placed half adds its edge curve 1, its edge curve 2 (drawn from its end
// back to its start) to the outline layer of its side
// (`BandelettesContourDessusGroup2D` / `...DessousGroup2D`, border colour
// `CouleurContour`, width `LargeurContours`) and a figure of edge 1 then edge 2
// (border RGB(255, 128, 0), fill the record's colour) to the fill layer of its
// side (`BandelettesFondDessusGroup2D` / `...DessousGroup2D`). In export mode
// its row goes first to `B_4_1_AjouterLigne_ArrayTraitsContourFond`: both
// edges in the direction of the trait (half B's cubics reversed), the fill
// colour and `CouleurContour`. Half A is handled completely before half B.
void B_4_CalculTraitsContours1Array(DocumentModel& doc, const MorceauContour& morceau);
// The same with every edge drawn as the three straight segments of its
// control polygon; the figures and export rows are the curved drawer's.
void B_4_CalculTraitsContoursHankin1Array(DocumentModel& doc, const MorceauContour& morceau);

// ---- Median piece drawers ---------------------------------------------------

// Sets `CouleurTraitMedian` from elements 17 to 19 (on every call), then each
// placed half adds one cubic (colour `CouleurTraitMedian`, width
// `LargeurTraitMedian`) to `BandelettesDessusGroup2D` or
// `BandelettesDessousGroup2D`, after its export row (the half's four points in
// stored order and the colour) in export mode.
void B_4_CalculTraitsContours2Array(DocumentModel& doc, const MorceauMedian& morceau);
// The same with each half drawn as three straight segments; in export mode,
// when code B is "S", half B's median text record
// "x0;y0;x1;y1;x2;y2;x3;y3;R#G#B/" is also appended to `TraitsMedianDessus`
// (half B over) or `TraitsMedianDessous` (half B under).
void B_4_CalculTraitsContoursHankin2Array(DocumentModel& doc, const MorceauMedian& morceau);

// ---- Drawing apart from the document ------------------------------------------

// Where the drawers below put their shapes: the items of each layer, or none
// for a layer that does not exist.
struct DestinationMorceaux {
    using Items = std::vector<std::shared_ptr<fw::Object2D>>;
    Items* contourDessus = nullptr;
    Items* contourDessous = nullptr;
    Items* fondDessus = nullptr;
    Items* fondDessous = nullptr;
    Items* dessus = nullptr;
    Items* dessous = nullptr;
};

// The shapes a task draws apart, layer by layer, until they join the
// document's layers (in the order of CalquesDesBrins).
struct FormesLocales {
    DestinationMorceaux::Items contourDessus, contourDessous, fondDessus, fondDessous, dessus, dessous;

    // Lists for the layers the document has.
    DestinationMorceaux Destination(const DocumentModel& doc);
};

// The six strand layers of a document.
constexpr size_t kCalques = 6;
std::array<std::shared_ptr<fw::Group2D>*, kCalques> CalquesDesBrins(DocumentModel& doc);
// The list of a task's shapes for strand layer `calque` (of CalquesDesBrins).
DestinationMorceaux::Items* Liste(FormesLocales& l, size_t calque);

// The shapes the outline and median drawers above add for a piece, with the
// outline colour and width (and the median width) given instead of read from
// the document, into `destination`; no export row. Pieces of several traits
// can be drawn so side by side, each run into its own destination, and the
// runs joined in trait order give the layers the drawers give.
void DessinerMorceauContour(const MorceauContour& morceau, bool droit, fw::Color contour, double largeur,
                            DestinationMorceaux& destination);
void DessinerMorceauMedian(const MorceauMedian& morceau, bool droit, double largeur,
                           DestinationMorceaux& destination);

// ---- Shapes of the last run, made new again -----------------------------------

// While one lives, the drawers called on its thread take the shapes they add
// from the given layers of the last run instead of allocating them: a shape
// no one else holds (neither its layer nor itself shared) is given the values
// a new shape would have and goes to its new layer. The layers come out the
// same as with new shapes, without one allocation and one release per shape.
// The shapes are taken in the order they had, a run at a time on each
// thread, so that a redraw of the same drawing lays its shapes out in memory
// much as the last one did. The old layers
// keep what is not taken; they may be let go once this object is built.
class ReprisesDeFormes {
public:
    explicit ReprisesDeFormes(const std::vector<std::shared_ptr<fw::Group2D>>& anciens);
    ~ReprisesDeFormes();
    ReprisesDeFormes(const ReprisesDeFormes&) = delete;
    ReprisesDeFormes& operator=(const ReprisesDeFormes&) = delete;

    // A shape to fill in, or none when every free one is taken. The drawers
    // call these, from any number of threads at once; others need not.
    std::shared_ptr<fw::CurveShape> Courbe();
    std::shared_ptr<fw::FigureShape> Figure();

    // While one lives, the drawers called on its thread take their shapes
    // from `reprises` too (the thread that built `reprises` needs none).
    class SurCeFil {
    public:
        explicit SurCeFil(ReprisesDeFormes* reprises);
        ~SurCeFil();
        SurCeFil(const SurCeFil&) = delete;
        SurCeFil& operator=(const SurCeFil&) = delete;

    private:
        ReprisesDeFormes* precedente_;
    };

private:
    std::vector<std::shared_ptr<fw::CurveShape>> courbes_;
    std::vector<std::shared_ptr<fw::FigureShape>> figures_;
    std::atomic<size_t> prochaineCourbe_{0}, prochaineFigure_{0};
    // Told apart from an earlier one at the same place by the runs of shapes
    // each thread takes.
    uint64_t generation_;
    ReprisesDeFormes* precedente_;
};

// ---- Export trait tables ----------------------------------------------------

// Appends valeurs[k - 1] in column k (k = 1 to 22) to `ArrayTraitsContourFondDessus`
// when the side is "Dessus", to `ArrayTraitsContourFondDessous` when it is
// "Dessous" (letter case ignored; any other side adds no side row), and always
// to `ArrayTraitsContourFond` with column 0 +1 for "Dessus", -1 otherwise. Each
// table's new row is its last row + 1.
void B_4_1_AjouterLigne_ArrayTraitsContourFond(DocumentModel& doc, std::string_view cote,
                                               const std::array<double, 22>& valeurs);
// The same with 11 values and `ArrayTraitsMedianDessus`, `ArrayTraitsMedianDessous`,
// `ArrayTraitsMedian`.
void B_4_1_AjouterLigne_ArrayTraitsMedian(DocumentModel& doc, std::string_view cote,
                                          const std::array<double, 11>& valeurs);

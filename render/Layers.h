// The drawing layers of the canvas picture and the overlays they call.
//
// A redraw paints, from bottom to top: the grid layer, the strand layer (glue
// tabs, graph faces, interlace regions, the under halves of the strands -
// fill, outline, median line -, the over halves likewise, the Kolam dots,
// the control points and the formwork), then, after the pattern tile is cut,
// the graph layer (dual graph, graph, point numbers). Each step is gated by
// its display switch (element n of `ListeParametresAffichageWindow`) and draws
// the document as the last computation left it; the layers compute nothing,
// except that the graph layer recognises the faces again before it draws the
// dual graph.
//
// With a progress request a step writes its label before it and its bar value
// after it through DocumentModel::Progress (made whatever the process-wide
// switch says: the request is the caller's decision).
#pragma once

#include <string>
#include <string_view>

class DocumentModel;
class SurfaceDessin;

namespace fw {
struct Group2D;
}

// ---- The three layers -----------------------------------------------------------------

// The grid of `TypeGrille` ("carree", "triangulaire1", "triangulaire2", letter
// case ignored; anything else draws none) while grid switch 5 is on.
void DessinsDansCanvas1_0(DocumentModel& doc, SurfaceDessin& g, bool progression);

// The strand layer, in this order: tabs (switch 11), faces (9), regions (8),
// under fill (5), under outline (4), under median line (3), over fill (5),
// over outline (4), over median line (3), Kolam dots (style "Kolam 1"), the
// control points of the median lines (12) and of the outlines (13), the
// formwork of the median lines (14); then the pen 1 by 1. The control points
// and the formwork are those of the shapes of the current median-line and
// outline layers, under halves first, at every redraw. A layer not built yet
// draws nothing.
void DessinsDansCanvas1_1(DocumentModel& doc, SurfaceDessin& g, bool progression);

// The graph layer: with switch 2 the faces recognised again, their dual frame
// and the dual graph (which rebuilds `StringPointsGrapheDual`); with switch 1
// or 7 the graph at pen 1 by 1, and with switch 15 the point numbers over it.
void DessinsDansCanvas1_2(DocumentModel& doc, SurfaceDessin& g);

// Recognises the faces again and rebuilds the dual frame and the dual-graph
// matrix of the current graph, drawing nothing: the export recompute runs it,
// so that an export always writes the dual graph of the graph it exports.
void MiseAJourGrapheDual(DocumentModel& doc);

// ---- Overlays ----------------------------------------------------------------------------

// Dots on the linked points for the style "Kolam 1": a point whose link
// string's first character other than "0" is a digit gets a filled circle of
// diameter `LargeurTraitMedian` in `CouleurTraitMedian`.
void DessinDesPointsDuGraphe(DocumentModel& doc, SurfaceDessin& g);

// Glue tabs: for every corner row j -> i -> k whose j and k are not linked or
// whose angle exceeds `AngleLimiteCoin`, a black open trapezoid on the left of
// j -> i (legs 0.2 of the link's length at 45 degrees), with the current pen.
void DessinDesLanguettesArray(DocumentModel& doc, SurfaceDessin& g);

// Piece records: "x;y;" for the start, first control, second control and end
// point of a cubic, a ninth field that these drawers do not read (a median
// piece's colour "r#g#b"), or eight more coordinates for a second cubic; each
// record ended by "/". The text after the last "/" is no record; a missing or
// non-numeric field reads 0.
//
// Control points: handles and start and end squares in RGB(121, 121, 255),
// white squares on the ends, dots on the controls. Formwork: the control
// polygon in RGB(200, 50, 50). Both at pen 1 by 1.
void DessinDesPointsDeControleNew(DocumentModel& doc, std::string_view records, SurfaceDessin& g);
void DessinDesCoffragesNew(DocumentModel& doc, std::string_view records, SurfaceDessin& g);

// The records of the curve shapes of a layer (its position and scale applied),
// in drawing order: a cubic as itself, a quadratic as its cubic, a straight
// piece with its controls on its ends. Nothing for a missing layer.
std::string TracesDuCalque(const fw::Group2D* calque);

// The teaching overlay for the curve parameter `NumeroBoutonParametreCourbe`
// (1, 6, 7, 8 or 9) at every row of the trait table: tangents at the ends
// (green), at the middle point (red) or the line from the corner's point to
// the middle point (yellow), with black outlines, using the pen that the
// layers left.
void Dessin_Pedagogique_Courbes(DocumentModel& doc, SurfaceDessin& g);

// Drawing the graph: its links by link code and its points by state, the point
// numbers, the three construction grids and the dual graph of its faces.
//
// Every drawer reads the document as it stands and draws in the coordinates
// of the graph table (pixels of the drawing picture, y down), with no scaling
// or offset. Reals become whole pixels by truncation toward zero (fw::ToInt32)
// only where they are handed to the surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DocumentModel;
class SurfaceDessin;

// ---- Links, points and numbers ------------------------------------------------------

// The links, each pair of points once in the order of the lower and then the
// higher point number, read from the lower-numbered point's link string: a
// line in the code's colour (blue RGB(50, 50, 250) for "2", red for every
// other code) with the current pen, and for walls and oriented codes a mark
// 16 pixels long across or along the middle of the link, drawn with a 3 by 3
// pen. Then every point as a 7 by 7 dot, green when selected, red when linked,
// yellow when isolated, outlined in black. Expects the pen at 1 by 1 and
// leaves it so; the foreground colour is black after a graph with a point.
// Only the links of the table are visited, so the cost follows the number of
// links, not the square of the points.
void DessinDuGraphe(DocumentModel& doc, SurfaceDessin& g);

// Every point's number (row + 1) in black, the text's top-left corner at
// (X + 8, Y + 8), below and to the right of its dot.
void NumerotationDesPoints(DocumentModel& doc, SurfaceDessin& g);

// ---- Grids --------------------------------------------------------------------------

// The grids over the whole surface, in `CouleurGrille` with the current pen.
// Their lines pass through every node to which the point tools snap new
// points (graph/GraphModel.h): the square grid's lines x = a s and y = d s
// (turned clockwise by `AngleOrientationGrille` degrees, which only ever is
// 0); the first triangular grid's rows y = int(r s sin 60) and its two
// families of slanting lines; the second triangular grid, the first with x
// and y exchanged. A triangular grid draws the passes 0 to int((W / s) /
// cos 60) (H for the second) and, where the surface is longer across than
// that reaches, further passes of the same lattice up to the far edge. A grid
// step below 1 draws nothing.
void DessinGrilleCarree(DocumentModel& doc, SurfaceDessin& g);
void DessinGrilleTriangulaire1(DocumentModel& doc, SurfaceDessin& g);
void DessinGrilleTriangulaire2(DocumentModel& doc, SurfaceDessin& g);

// ---- Dual graph ---------------------------------------------------------------------

// One row of the dual-graph matrix: an "Interieur" row is one segment from
// P3 to P4, an "Exterieur" row a corner of the outer ring, P3 to P4 to P5.
struct LigneGrapheDual {
    bool exterieur = false;
    int a = 0, b = 0, c = 0;  // the points of cell 2 (c for "Exterieur" rows only)
    double x3 = 0, y3 = 0, x4 = 0, y4 = 0, x5 = 0, y5 = 0;
};

// The rows of the dual graph of the face list `NumerosDesPointsPolygonesGraphe`
// (outer face first) over the graph table, at the ring distance
// `PasDuReseau` x `CoeffLongueurPointeCoin` + `LargeurBande` / 2: the edges
// between interior faces, then for each corner of the outer walk its ring
// corner and the segment out of the face inside. Faces along an edge are found
// by an index of directed edges, so the cost follows the size of the list.
std::vector<LigneGrapheDual> LignesGrapheDual(DocumentModel& doc);

// The text of the dual-graph matrix: rows joined by "/", five cells joined by
// ";" ("Interieur" or "Exterieur"; the points of cell 2 joined by "*"; three
// points "x*y", or two and "0").
std::string TexteGrapheDual(const std::vector<LigneGrapheDual>& lignes);

// Rebuilds `StringPointsGrapheDual` from the current face list and graph
// table and draws it with a 2 by 2 pen: black on a pure white background
// RGB(255, 255, 255), white on any other. The caller rebuilds the face list
// just before.
void DessinDuGrapheDual2(DocumentModel& doc, SurfaceDessin& g);

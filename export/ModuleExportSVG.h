// ModuleExportSVG: the frame and the primitive writers of the SVG export, and
// the piece writer of the 3-D export.
//
// Every function writes whole lines, or the pieces of one open path line, to
// the text output stream of the export file that it is handed, and leaves the
// stream open. Coordinates, sizes and widths are written unchanged, in canvas
// pixels with y pointing down (the layer writers move the drawing onto the
// page); numbers are written with fw::Str (shortest round-trip text, a point
// as decimal separator).
//
// The file, in the order the export command writes it: the header (49 lines,
// the page size on lines 11 and 12), the blur definitions (a drawing export
// only), the layers (each opened by EcritureDebutCalqueSVG and closed by
// EcritureFinCalqueSVG, never nested), and EcritureFinFichierSVG.
//
// Paths. A path element is written by a run of piece calls with nothing else
// written to the stream in between: a call with `premier` (opens the element,
// writes the style of that first piece and the start point), middle calls, and
// a call with `dernier` (closes the element; `ferme` adds " z "). A call with
// both flags writes a whole path of one piece. The style, colours, width,
// caps and joins of later pieces are not read. Cap and join codes:
// 1 butt / miter, 2 round / round, 3 square / bevel, any other value nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/Color.h"

namespace fw {
class TextOutputStream;
}

namespace ModuleExportSVG {

// ---- Frame ------------------------------------------------------------------------

// The 49 header lines, the root element left open. Starts a new document for
// the layer ids (see EcritureDebutCalqueSVG).
void EcritureHeaderFichierSVG(fw::TextOutputStream& s, double largeur, double hauteur);
// The 11 lines of the definitions of one Gaussian blur filter, whose id is
// "filter" and the number (its primitive "feGaussianBlur" and the number).
void EcritureFlouGaussien(fw::TextOutputStream& s, double deviation, int32_t numero);
// Opens an Inkscape layer: 4 lines when `visible` is 1, 5 (with the hidden
// style) for any other value. The label is written with the five XML
// characters escaped. The id is "layer" and the number; when a layer of the
// same number was opened before in the same document, "-2", "-3", ... is
// added so that ids stay unique.
void EcritureDebutCalqueSVG(fw::TextOutputStream& s, std::string_view label, int32_t numero, int32_t visible);
// Closes the layer: "  </g>".
void EcritureFinCalqueSVG(fw::TextOutputStream& s);
// Closes the document: "</svg>".
void EcritureFinFichierSVG(fw::TextOutputStream& s);

// ---- Primitives -----------------------------------------------------------------

// One straight piece of a path, from (x1, y1) to (x2, y2).
void EcritureSegmentSVG(fw::TextOutputStream& s, double x1, double y1, double x2, double y2, double largeur,
                        fw::Color trait, fw::Color fond, bool rempli, bool premier, bool dernier, bool ferme,
                        int32_t cap, int32_t join);
// One cubic piece of a path from (x0, y0) to (x3, y3) with the control points
// (c1x, c1y) at the start and (c2x, c2y) at the end: the end point comes
// before the second control point in the arguments, after it in the file.
void EcritureCourbeBezier2PointsControleSVG(fw::TextOutputStream& s, double x0, double y0, double c1x, double c1y,
                                            double x3, double y3, double c2x, double c2y, double largeur,
                                            fw::Color trait, fw::Color fond, bool rempli, bool premier,
                                            bool dernier, bool ferme, int32_t cap, int32_t join);
// Inside an open path (between a first and a last piece): a new sub-path
// starting at (x, y), so that the next piece does not join the previous one.
void EcritureDeplacementSVG(fw::TextOutputStream& s, double x, double y);
// A rectangle of centre (cx, cy) turned by `angle` (radians, anticlockwise as
// the page is seen) about its centre. An opacity of exactly 100 writes no
// opacity, a filter of exactly 0 no filter.
void EcritureRectangleSVG(fw::TextOutputStream& s, double cx, double cy, double largeur, double hauteur,
                          double angle, double epaisseur, fw::Color trait, fw::Color fond, bool rempli,
                          double opacite, double filtre);
// A circle as a closed path of four cubic arcs, from its rightmost point
// through the bottom, left and top points.
void EcritureCercleSVG(fw::TextOutputStream& s, double cx, double cy, double rayon, double epaisseur,
                       fw::Color trait, fw::Color fond, bool rempli);

// ---- 3-D export ------------------------------------------------------------------

// The number of the strand being written: the body writer of the 3-D export
// sets it before a strand's first piece; the piece writer names the curve by it.
inline int32_t Numero_Courbe_Fermee = 0;

// The lines that one cubic piece of a strand adds to its curve. `premier`:
// the curve and spline openings and the first point (left handle = the
// control point at the end, position = the end point); a middle piece: the
// right handle (control point at the start), the end of the point, a new
// point; `dernier` (with `premier` false): the last right handle and the
// closings. The start point is never written.
void EcritureCourbeBezier2PointsControle_3D(fw::TextOutputStream& s, double x0, double y0, double z0, double c1x,
                                            double c1y, double c1z, double x3, double y3, double z3, double c2x,
                                            double c2y, double c2z, bool premier, bool dernier);

// ---- Text helpers -----------------------------------------------------------------

// Six hexadecimal digits, red, green, blue, two each.
std::string CouleurHex(fw::Color c);
// The text with &, <, >, " and ' replaced by their XML entities.
std::string EchappementXML(std::string_view texte);

}  // namespace ModuleExportSVG

// The text of an Illustrator 8 document: the primitive writers (layers, path
// pieces, circles, rectangles, the trailer) and the fixed prolog with the
// document set-up section.
//
// Every writer appends whole lines to the stream it is given (WriteLine) and
// keeps no state between calls. Numbers are written with fw::Str (shortest
// round trip, C locale), whole numbers in plain decimal; coordinates are
// written exactly as passed: the layer writers decide the page frame.
//
// A path is one call with `first` set (it writes the fill colour, the stroke
// colour, the style and the start point), any number of further pieces, and a
// call with `last` set (it writes the paint operator chosen by `closed` and
// `filled`); one call may be both. Only the first piece reads the colours,
// width, cap and join; only the last reads `filled` and `closed`. Straight and
// cubic pieces may be mixed in one path.
//
// Cap and join codes are Illustrator's own, written unchanged: cap 0 butt,
// 1 round, 2 projecting; join 0 miter, 1 round, 2 bevel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/Color.h"

namespace fw {
class TextOutputStream;
}

namespace ModuleExportIllustrator {

// ---- Layers -----------------------------------------------------------------

// "%AI5_BeginLayer", "<visible> 1 1 1 0 0 1 127 127 127 Lb" and "(<name>) Ln".
// visible: 1 shown, 0 hidden. Parentheses and backslashes of the name are
// escaped so that the name stays one PostScript string.
void EcritureDebutCalqueAI(fw::TextOutputStream& s, std::string_view name, int32_t visible);
// "LB" and "%AI5_EndLayer--".
void EcritureFinCalqueAI(fw::TextOutputStream& s);

// ---- Path pieces ------------------------------------------------------------

// A straight piece to (x2, y2); (x1, y1) is the path's start when `first` is set.
void EcritureSegmentAI(fw::TextOutputStream& s, double x1, double y1, double x2, double y2, double width,
                       fw::Color stroke, fw::Color fill, bool filled, bool first, bool last, bool closed,
                       int32_t cap, int32_t join);
// A cubic piece from (x1, y1) to (x2, y2) with the control (cx1, cy1) of the
// start and (cx2, cy2) of the end: the end point comes before its control in
// the arguments, and the file line reads "cx1 cy1 cx2 cy2 x2 y2 c".
void EcritureCourbeBezier2PointsControleAI(fw::TextOutputStream& s, double x1, double y1, double cx1,
                                           double cy1, double x2, double y2, double cx2, double cy2,
                                           double width, fw::Color stroke, fw::Color fill, bool filled,
                                           bool first, bool last, bool closed, int32_t cap, int32_t join);

// ---- Whole shapes (round caps and joins) ------------------------------------

// A circle as four cubic quarters from (cx + r, cy), back to it; painted "B"
// when filled, else "S".
void EcritureCercleAI(fw::TextOutputStream& s, double cx, double cy, double radius, double width,
                      fw::Color stroke, fw::Color fill, bool filled);
// A w x h rectangle centred on (cx, cy), turned by `angle` (radians): the
// corner of local offset (u, v) is (cx + u cos a + v sin a, cy - u sin a +
// v cos a), from (w/2, h/2) through (-w/2, h/2), (-w/2, -h/2), (w/2, -h/2)
// back to the first; painted "B" when filled, else "S".
void EcritureRectangleAI(fw::TextOutputStream& s, double cx, double cy, double w, double h, double angle,
                         double width, fw::Color stroke, fw::Color fill, bool filled);

// ---- Trailer ----------------------------------------------------------------

// The page trailer, the terminations of the seven procedure sets that the
// prolog supplies, and "%%EOF".
void EcritureFinFichierAI8(fw::TextOutputStream& s);

// ---- Prolog and set-up --------------------------------------------------------

// Called back to back, in this order, before any layer, they write the fixed
// beginning of every document: the header comments, the prolog with its
// procedure sets, and the document set-up section up to "%%EndSetup". No
// part is valid by itself; the four together always write the same lines.
void EcritureHeaderFichierAI8_1(fw::TextOutputStream& s);
void EcritureHeaderFichierAI8_2(fw::TextOutputStream& s);
void EcritureHeaderFichierAI8_3(fw::TextOutputStream& s);
void EcritureHeaderFichierAI8_4(fw::TextOutputStream& s);

// ---- Helpers shared by the writers ------------------------------------------

// A colour as the three operands of "Xa" / "XA": each channel / 255.
std::string TexteCouleurAI(fw::Color c);

}  // namespace ModuleExportIllustrator

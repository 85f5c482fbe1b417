/*
 * Formats shapes as lines of Illustrator operators. Small helpers build the number lists, the
 * colour lines and the path start; the public writers combine them. Segments and curves share the
 * same opening and paint helpers, which is what lets them alternate within one path, while circles
 * and rectangles write a complete path in one call. The stream must receive the lines in the order
 * colours, style, start point, pieces, paint operator.
 */
#include "export/IllustratorPrimitives.h"

#include <cmath>

#include "framework/core/Streams.h"
#include "framework/core/Text.h"

namespace ModuleExportIllustrator {

namespace {

// Appends " " then the number (no blank before the first one of a line).
void Nombre(std::string& line, double v) {
    if (!line.empty()) line += ' ';
    line += fw::Str(v);
}

// Point(s, 10, 20, "m") writes "10 20 m"; "m" starts a path and "l" draws a line to the point.
void Point(fw::TextOutputStream& s, double x, double y, const char* op) {
    std::string line = fw::Str(x);
    Nombre(line, y);
    line += ' ';
    line += op;
    s.WriteLine(line);
}

// The fill line is written first although stroke comes first in the parameters; swapping the
// arguments would exchange the two colours without any error.
void Couleurs(fw::TextOutputStream& s, fw::Color stroke, fw::Color fill) {
    s.WriteLine(TexteCouleurAI(fill) + "  Xa");
    s.WriteLine(TexteCouleurAI(stroke) + "  XA");
}

void DebutDeChemin(fw::TextOutputStream& s, double x, double y, double width, fw::Color stroke, fw::Color fill,
                   int32_t cap, int32_t join) {
    Couleurs(s, stroke, fill);
    // Round cap, round join and width 0.5 give "1 J 1 j 0.5 w".
    s.WriteLine(std::to_string(cap) + " J " + std::to_string(join) + " j " + fw::Str(width) + " w");
    Point(s, x, y, "m");
}

// Lower-case operators close the path before painting, upper-case ones leave it open; "b" and "B"
// fill and stroke, "s" and "S" only stroke.
const char* Peinture(bool closed, bool filled) {
    if (closed) return filled ? "b" : "s";
    return filled ? "B" : "S";
}

// Circles and rectangles: round caps and joins.
void DebutDeForme(fw::TextOutputStream& s, double width, fw::Color stroke, fw::Color fill) {
    Couleurs(s, stroke, fill);
    s.WriteLine("1 J 1 j " + fw::Str(width) + " w");
}

void Courbe(fw::TextOutputStream& s, double a, double b, double c, double d, double e, double f) {
    std::string line;
    // Nombre puts a blank before a number only when the line already has text, so the line has to
    // start empty.
    for (double v : {a, b, c, d, e, f}) Nombre(line, v);
    line += " c";
    s.WriteLine(line);
}

}  // namespace

std::string TexteCouleurAI(fw::Color c) {
    // Dividing by 255.0 keeps the fraction: (255, 51, 0) becomes "1 0.2 0".
    return fw::Str(c.Red() / 255.0) + " " + fw::Str(c.Green() / 255.0) + " " + fw::Str(c.Blue() / 255.0);
}

void EcritureDebutCalqueAI(fw::TextOutputStream& s, std::string_view name, int32_t visible) {
    s.WriteLine("%AI5_BeginLayer");
    s.WriteLine(std::to_string(visible) + " 1 1 1 0 0 1 127 127 127 Lb");
    std::string line = "(";
    for (char ch : name) {
        // An unescaped parenthesis or backslash would change where the string ends or what it
        // holds: the name a(b) is written as (a\(b\)). An empty name gives "()".
        if (ch == '(' || ch == ')' || ch == '\\') line += '\\';
        line += ch;
    }
    line += ") Ln";
    s.WriteLine(line);
}

void EcritureFinCalqueAI(fw::TextOutputStream& s) {
    s.WriteLine("LB");
    s.WriteLine("%AI5_EndLayer--");
}

void EcritureSegmentAI(fw::TextOutputStream& s, double x1, double y1, double x2, double y2, double width,
                       fw::Color stroke, fw::Color fill, bool filled, bool first, bool last, bool closed,
                       int32_t cap, int32_t join) {
    // The start point is used here only. On later pieces x1 and y1 are ignored and the line runs
    // from the path's current point.
    if (first) DebutDeChemin(s, x1, y1, width, stroke, fill, cap, join);
    Point(s, x2, y2, "l");
    if (last) s.WriteLine(Peinture(closed, filled));
}

void EcritureCourbeBezier2PointsControleAI(fw::TextOutputStream& s, double x1, double y1, double cx1,
                                           double cy1, double x2, double y2, double cx2, double cy2,
                                           double width, fw::Color stroke, fw::Color fill, bool filled,
                                           bool first, bool last, bool closed, int32_t cap, int32_t join) {
    if (first) DebutDeChemin(s, x1, y1, width, stroke, fill, cap, join);
    // The arguments are put into file order here: both controls, then the end point.
    Courbe(s, cx1, cy1, cx2, cy2, x2, y2);
    if (last) s.WriteLine(Peinture(closed, filled));
}

void EcritureCercleAI(fw::TextOutputStream& s, double cx, double cy, double radius, double width,
                      fw::Color stroke, fw::Color fill, bool filled) {
    // The control distance that makes a cubic follow a quarter circle, about 0.5523 of the radius;
    // for radius 2, q is about 1.105.
    const double k = 4.0 / 3.0 * std::tan(3.141592653589793 / 8.0);
    const double r = radius, q = radius * k;
    DebutDeForme(s, width, stroke, fill);
    // Starts at the rightmost point and, with y upwards, goes anticlockwise through top, left and
    // bottom. Each quarter begins where the previous one ended, so their order matters.
    Point(s, cx + r, cy, "m");
    Courbe(s, cx + r, cy + q, cx + q, cy + r, cx, cy + r);
    Courbe(s, cx - q, cy + r, cx - r, cy + q, cx - r, cy);
    Courbe(s, cx - r, cy - q, cx - q, cy - r, cx, cy - r);
    Courbe(s, cx + q, cy - r, cx + r, cy - q, cx + r, cy);
    s.WriteLine(filled ? "B" : "S");
}

void EcritureRectangleAI(fw::TextOutputStream& s, double cx, double cy, double w, double h, double angle,
                         double width, fw::Color stroke, fw::Color fill, bool filled) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    DebutDeForme(s, width, stroke, fill);
    // The first corner is repeated at the end because the operators used below do not close the
    // path; without it the fourth side would not be stroked.
    static constexpr double kCoins[5][2] = {{0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}};
    for (int n = 0; n < 5; ++n) {
        const double u = kCoins[n][0] * w, v = kCoins[n][1] * h;
        // With w = 4, h = 2 and no turn the first corner is (cx + 2, cy + 1); a quarter turn moves
        // it to (cx + 1, cy - 2), clockwise when y is upwards.
        Point(s, cx + u * ca + v * sa, cy - u * sa + v * ca, n == 0 ? "m" : "l");
    }
    s.WriteLine(filled ? "B" : "S");
}

void EcritureFinFichierAI8(fw::TextOutputStream& s) {
    // The procedure sets are terminated in the reverse of the order in which the set-up section
    // initialises them, so a set added there needs its line at the mirrored place here.
    static constexpr const char* kLignes[] = {
        "%%PageTrailer",
        "gsave annotatepage grestore showpage",
        "%%Trailer",
        "Adobe_Illustrator_AI5 /terminate get exec",
        "Adobe_shading_AI8 /terminate get exec",
        "Adobe_ColorImage_AI6 /terminate get exec",
        "Adobe_pattern_AI5 /terminate get exec",
        "AGM_Gradient /terminate get exec",
        "Adobe_cshow /terminate get exec",
        "Adobe_level2_AI5 /terminate get exec",
        "%%EOF",
    };
    for (const char* l : kLignes) s.WriteLine(l);
}

}  // namespace ModuleExportIllustrator

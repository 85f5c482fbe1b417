// Plane geometry and text matrices shared by the engine, the drawing, the
// editing tools, the shape generators and the exports.
//
// Angles are radians, anticlockwise as seen on the screen (y grows downwards).
// The text forms below are the system's own; the numeric twins (…XY) give
// exactly the numbers a caller would read back from the text, because the
// number-text form (fw::Str) is lossless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ModuleDessin {

constexpr double Pi = 3.141592653589793;
constexpr double DemiPi = 1.5707963267948966;
constexpr double TroisDemiPi = 4.71238898038469;
constexpr double DeuxPi = 6.283185307179586;
constexpr double UnDegre = 0.017453292519943295;
constexpr double PenteVerticale = 1.7976931348623157e308;

struct Point2D {
    double x = 0, y = 0;
};

// ---- Text matrix ("/" rows, ";" cells, counted from 1) ----------------------
std::string MatriceLectureElementIJ(std::string_view matrice, int i, int j, std::string_view sepLigne,
                                    std::string_view sepCellule);
std::string MatriceEcritureElementIJ(std::string_view matrice, int i, int j, std::string_view sepLigne,
                                     std::string_view sepCellule, std::string_view valeur);
std::string MatriceAjouterLigne(std::string_view matrice, int n, std::string_view sepLigne,
                                std::string_view sepCellule);

// ---- Plane geometry ---------------------------------------------------------
// "x y": (x, y) turned about (cx, cy) by a.
std::string Rotation(double cx, double cy, double x, double y, double a);
Point2D RotationXY(double cx, double cy, double x, double y, double a);

// Direction of the vector (x1, y1) -> (x2, y2), in [0, 2pi) (see the scaling
// and branch rules in the implementation; equal points give 3pi/2; a vector a
// hair below the positive x axis gives the largest double below 2pi).
double AngleTrigonometrique(double x1, double y1, double x2, double y2);

// "X*Y*oui" or "X*Y*non" ("non": the lines cross at X, Y). The point is always
// finite; lines with no finite crossing (two vertical lines, equal slopes) give
// the midpoint of (x1, y1) and (x3, y3) with "oui".
std::string Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4);
struct IntersectionResult {
    double x = 0, y = 0;
    bool paralleles = false;  // the flag "oui"
};
IntersectionResult IntersectionXY(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4);

double ProduitScalaire(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4);

// ---- Regular and star polygons (texts of "x;y;" pairs, centre last) --------
// n below 2 (on a side) or below 1 (from a centre), or a star step below 0,
// gives the empty text.
std::string CalculPolygoneRegulier2(int n, double x1, double y1, double x2, double y2, int saut);
std::string CalculPolygoneRegulier_Centre_Sommet(int n, double cx, double cy, double x, double y, int saut);
std::string CalculPolygoneRegulier2_old(int n, double x1, double y1, double x2, double y2);
std::string CalculPolygoneRegulier_Centre_Sommet_CanvasMobile(int n, double cx, double cy, double x, double y,
                                                              double a);
std::string CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(int n, double cx, double cy, double x,
                                                               double y, double a);

}  // namespace ModuleDessin

namespace ModuleExportIllustrator {

// Halving of cubic Bezier curves; results are "x*y*" points.
std::string DiviserCourbeBezier2(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                                 double y3);
// 2^n cubics (n bounded to kMaxDivisions; n <= 0 gives the four given points).
constexpr int kMaxDivisions = 8;
std::string DiviserCourbeBezierN(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                                 double y3, int n);

// Numeric twins: the points the text forms hold, in order (8 for one halving,
// 4 * 2^n for n passes).
struct Cubic {
    ModuleDessin::Point2D p0, p1, p2, p3;
};
void DiviserCourbeBezier2XY(const Cubic& c, Cubic& premiere, Cubic& seconde);
// Appends the 2^n cubics along the curve to `out` (cleared first).
void DiviserCourbeBezierNXY(const Cubic& c, int n, std::vector<Cubic>& out);

}  // namespace ModuleExportIllustrator

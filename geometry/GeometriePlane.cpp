// Plane geometry: rotation, direction angle, intersection of two lines, dot
// product. Coordinates are canvas pixels (y grows downwards); angles are
// radians, anticlockwise as seen on the screen.
#include <cmath>
#include <string>

#include "geometry/ModuleDessin.h"
#include "geometry/NombreTexte.h"

namespace ModuleDessin {

using detail::AjouterNombre;
using detail::Canonique;

namespace {
// The largest double below 2pi: the top of the range of AngleTrigonometrique.
constexpr double JusteSousDeuxPi = 0x1.921fb54442d17p+2;
static_assert(JusteSousDeuxPi < DeuxPi);
}  // namespace

Point2D RotationXY(double cx, double cy, double x, double y, double a) {
    const double dx = x - cx;
    const double dy = y - cy;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double xr = cx + dx * c + dy * s;
    const double yr = cy - dx * s + dy * c;
    return {Canonique(xr), Canonique(yr)};
}

std::string Rotation(double cx, double cy, double x, double y, double a) {
    const Point2D p = RotationXY(cx, cy, x, y, a);
    std::string texte = fw::Str(p.x);
    texte += ' ';
    texte += fw::Str(p.y);
    return texte;
}

// The coordinates are scaled by 1000 before the exact comparisons, so that
// vectors whose components differ below that scale fall into the horizontal or
// vertical branch; the engine's choices of corners rest on these branches.
//
// The result lies in [0, 2pi). A vector a hair below the positive x axis would
// round to exactly 2pi in the last branch; it gets the largest double below
// 2pi instead, which keeps the order of directions. Non-finite input gives 0.
double AngleTrigonometrique(double x1, double y1, double x2, double y2) {
    const double X1 = x1 * 1000;
    const double Y1 = y1 * 1000;
    const double X2 = x2 * 1000;
    const double Y2 = y2 * 1000;

    if (X1 == X2 || Y1 == Y2) {
        if (X1 != X2) return X1 < X2 ? 0.0 : Pi;
        return Y2 < Y1 ? DemiPi : TroisDemiPi;
    }
    const double D = (Y2 - Y1) / (X2 - X1);
    double angle = 0.0;
    if (X1 < X2 && Y2 < Y1) {
        angle = std::atan(std::fabs(Y2 - Y1) / (X2 - X1));
    } else if (X2 < X1 && Y2 < Y1) {
        angle = Pi - std::fabs(std::atan(D));
    } else if (X2 < X1 && Y1 < Y2) {
        angle = Pi + std::fabs(std::atan(D));
    } else if (X1 < X2 && Y1 < Y2) {
        angle = DeuxPi - std::atan(D);
        if (angle >= DeuxPi) angle = JusteSousDeuxPi;
    }
    return std::isnan(angle) ? 0.0 : angle;
}

// The flag follows the slopes: two vertical lines, equal slopes, or arctangents
// of the slopes less than one degree apart (a vertical line counts as pi/2; the
// measure does not wrap around the vertical) make the lines parallel.
//
// The crossing point is computed from the given points rather than from slopes
// and intercepts, so that steep lines keep their precision. When the lines have
// no finite crossing (two vertical lines, equal slopes, or a crossing beyond
// the range of doubles) the point is the midpoint of the first point of each
// line and the lines count as parallel.
IntersectionResult IntersectionXY(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4) {
    const bool vertical1 = x1 == x2;
    const bool vertical2 = x3 == x4;
    const double m1 = vertical1 ? PenteVerticale : (y1 - y2) / (x1 - x2);
    const double m2 = vertical2 ? PenteVerticale : (y3 - y4) / (x3 - x4);

    const double milieuX = (x1 + x3) / 2;
    const double milieuY = (y1 + y3) / 2;
    double X = milieuX;
    double Y = milieuY;
    bool paralleles = false;

    if (vertical1 && vertical2) {
        paralleles = true;
    } else if (vertical1) {
        X = x1;
        Y = y3 + m2 * (x1 - x3);
    } else if (vertical2) {
        X = x3;
        Y = y1 + m1 * (x3 - x1);
    } else if (m1 == m2) {
        paralleles = true;
    } else {
        const double dx1 = x2 - x1, dy1 = y2 - y1;
        const double dx2 = x4 - x3, dy2 = y4 - y3;
        const double t = ((x3 - x1) * dy2 - (y3 - y1) * dx2) / (dx1 * dy2 - dy1 * dx2);
        X = x1 + t * dx1;
        Y = y1 + t * dy1;
    }

    if (std::fabs(std::atan(m1) - std::atan(m2)) < UnDegre) paralleles = true;
    if (!std::isfinite(X) || !std::isfinite(Y)) {
        X = milieuX;
        Y = milieuY;
        paralleles = true;
    }
    return {Canonique(X), Canonique(Y), paralleles};
}

std::string Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4) {
    const IntersectionResult r = IntersectionXY(x1, y1, x2, y2, x3, y3, x4, y4);
    std::string texte;
    AjouterNombre(texte, r.x, '*');
    AjouterNombre(texte, r.y, '*');
    texte += r.paralleles ? "oui" : "non";
    return texte;
}

double ProduitScalaire(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    return (x2 - x1) * (x4 - x3) + (y2 - y1) * (y4 - y3);
}

}  // namespace ModuleDessin

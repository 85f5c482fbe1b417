// Regular and star polygons for the shape generators and their preview.
//
// A polygon is written as its vertices, each as x ";" y ";", then its centre
// the same way; the builders with a star step end every polygon with "/".
// Vertex m of a polygon with centre C and first vertex V(0) is V(0) turned
// about C by m times 2pi/n, anticlockwise on the screen.
//
// Fewer than two sides on a side, or fewer than one from a centre, give the
// empty text: no polygon has such a shape and its circumradius has no value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "geometry/ModuleDessin.h"
#include "geometry/NombreTexte.h"

namespace ModuleDessin {

using detail::AjouterNombre;

namespace {

void EcrirePoint(std::string& out, double x, double y) {
    AjouterNombre(out, x, ';');
    AjouterNombre(out, y, ';');
}

void EcrirePoint(std::string& out, Point2D p) { EcrirePoint(out, p.x, p.y); }

// Room for `points` points, without trusting a caller's count beyond reason.
void Reserver(std::string& out, std::int64_t points) {
    constexpr std::int64_t kParPoint = 2 * 24;
    constexpr std::int64_t kPlafond = std::int64_t{1} << 20;
    out.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(points * kParPoint, 0, kPlafond)));
}

// The centre of the polygon of n sides that stands on the left of the side
// P1 -> P2 as seen on the screen: at the circumradius from P1, in the direction
// of the side turned by half the interior angle.
Point2D CentreSurCote(int n, double x1, double y1, double x2, double y2) {
    const double theta = AngleTrigonometrique(x1, y1, x2, y2);
    const double u = (static_cast<double>(n - 2) * Pi) / (2.0 * n);
    const double l = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    const double r = l / (2.0 * std::cos(u));
    return RotationXY(x1, y1, x1 + r, y1, theta + u);
}

// Polygons k = 1 .. saut + 1: polygon k starts at V(k) and visits every
// (saut + 1)-th vertex, n vertices in all, then the centre as given and "/".
std::string PolygonesEtoiles(int n, Point2D centre, Point2D sommet, Point2D centreEcrit, int saut) {
    std::string out;
    if (saut < 0) return out;
    const std::int64_t pasEtoile = std::int64_t{saut} + 1;
    Reserver(out, pasEtoile * (std::int64_t{n} + 1));
    const double pas = DeuxPi / n;
    Point2D s = sommet;
    for (std::int64_t k = 1; k <= pasEtoile; ++k) {
        s = RotationXY(centre.x, centre.y, s.x, s.y, pas);
        for (int j = 0; j < n; ++j) {
            const double angle = static_cast<double>(pasEtoile * j) * pas;
            EcrirePoint(out, RotationXY(centre.x, centre.y, s.x, s.y, angle));
        }
        EcrirePoint(out, centreEcrit);
        out += '/';
    }
    return out;
}

// The preview polygon: V(0) first, then V(1) .. V(n - 1), then the centre.
std::string PolygoneApercu(int n, double cx, double cy, double x, double y, double angleDepart) {
    std::string out;
    if (n < 1) return out;
    Reserver(out, std::int64_t{n} + 1);
    const Point2D v0 = RotationXY(cx, cy, x, y, angleDepart);
    EcrirePoint(out, v0);
    for (int i = 1; i < n; ++i) {
        EcrirePoint(out, RotationXY(cx, cy, v0.x, v0.y, (2.0 * i * Pi) / n));
    }
    EcrirePoint(out, cx, cy);
    return out;
}

}  // namespace

std::string CalculPolygoneRegulier2(int n, double x1, double y1, double x2, double y2, int saut) {
    if (n < 2) return {};
    const Point2D centre = CentreSurCote(n, x1, y1, x2, y2);
    return PolygonesEtoiles(n, centre, {x1, y1}, centre, saut);
}

std::string CalculPolygoneRegulier_Centre_Sommet(int n, double cx, double cy, double x, double y, int saut) {
    if (n < 1) return {};
    return PolygonesEtoiles(n, {cx, cy}, {x, y}, {cx, cy}, saut);
}

std::string CalculPolygoneRegulier2_old(int n, double x1, double y1, double x2, double y2) {
    std::string out;
    if (n < 2) return out;
    Reserver(out, std::int64_t{n} + 1);
    EcrirePoint(out, x1, y1);
    EcrirePoint(out, x2, y2);
    const Point2D centre = CentreSurCote(n, x1, y1, x2, y2);
    for (int i = 2; i < n; ++i) {
        EcrirePoint(out, RotationXY(centre.x, centre.y, x1, y1, (2.0 * i * Pi) / n));
    }
    EcrirePoint(out, centre);
    return out;
}

// The side V(n - 1) -> V(0) runs in the direction a, with the polygon on its
// left: for a = 0 and (x, y) right of the centre the polygon stands on a
// horizontal side at the bottom.
std::string CalculPolygoneRegulier_Centre_Sommet_CanvasMobile(int n, double cx, double cy, double x, double y,
                                                              double a) {
    if (n < 1) return {};
    return PolygoneApercu(n, cx, cy, x, y, a + (Pi / n - DemiPi));
}

// V(0) lies in the direction a from the centre (for (x, y) right of it).
std::string CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(int n, double cx, double cy, double x,
                                                               double y, double a) {
    return PolygoneApercu(n, cx, cy, x, y, a);
}

}  // namespace ModuleDessin

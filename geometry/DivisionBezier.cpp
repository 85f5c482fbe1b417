// Halving of cubic Bezier curves at their parameter midpoint (de Casteljau at
// t = 1/2), once or n times over.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "geometry/ModuleDessin.h"
#include "geometry/NombreTexte.h"

namespace ModuleExportIllustrator {

using ModuleDessin::Point2D;
using ModuleDessin::detail::AjouterNombre;
using ModuleDessin::detail::Canonique;

namespace {

Point2D Milieu(Point2D a, Point2D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Point2D PointCanonique(Point2D p) { return {Canonique(p.x), Canonique(p.y)}; }

Cubic CubiqueCanonique(const Cubic& c) {
    return {PointCanonique(c.p0), PointCanonique(c.p1), PointCanonique(c.p2), PointCanonique(c.p3)};
}

void EcrirePoint(std::string& out, Point2D p) {
    AjouterNombre(out, p.x, '*');
    AjouterNombre(out, p.y, '*');
}

// Writes eight coordinates, from p0 to p3, x before y.
void EcrireCubique(std::string& out, const Cubic& c) {
    EcrirePoint(out, c.p0);
    EcrirePoint(out, c.p1);
    EcrirePoint(out, c.p2);
    EcrirePoint(out, c.p3);
}

// Depth-first halving: the leaves come out in the order along the curve, the
// same pieces as halving every cubic of a list pass after pass.
void Diviser(const Cubic& c, int passes, std::vector<Cubic>& out) {
    // Appends to out without clearing it. passes must not be negative, or the recursion would not
    // meet this end; PassesBornees sees to that.
    if (passes == 0) {
        out.push_back(c);
        return;
    }
    Cubic premiere, seconde;
    DiviserCourbeBezier2XY(c, premiere, seconde);
    Diviser(premiere, passes - 1, out);
    Diviser(seconde, passes - 1, out);
}

// Bounds both the recursion depth and the 2^n pieces: a negative n becomes 0, a large one
// kMaxDivisions.
int PassesBornees(int n) { return std::clamp(n, 0, kMaxDivisions); }

}  // namespace

// Averages neighbouring points three times over. For x values 0, 4, 8, 8 the averages are 2, 6, 8,
// then 4, 7, then 5.5, giving halves 0, 2, 4, 5.5 and 5.5, 7, 8, 8. premiere must not be the same
// object as c, whose p3 is read after premiere is written.
void DiviserCourbeBezier2XY(const Cubic& c, Cubic& premiere, Cubic& seconde) {
    const Point2D m01 = Milieu(c.p0, c.p1);
    const Point2D m12 = Milieu(c.p1, c.p2);
    const Point2D m23 = Milieu(c.p2, c.p3);
    const Point2D a = Milieu(m01, m12);
    const Point2D b = Milieu(m12, m23);
    const Point2D r = Milieu(a, b);
    // Both halves take r through the same Canonique call, so they share the joining point.
    premiere = CubiqueCanonique(Cubic{c.p0, m01, a, r});
    seconde = CubiqueCanonique(Cubic{r, b, m23, c.p3});
}

void DiviserCourbeBezierNXY(const Cubic& c, int n, std::vector<Cubic>& out) {
    // c must not be an element of out, as this would destroy it before use.
    out.clear();
    const int passes = PassesBornees(n);
    // Each pass doubles the count, so 3 passes give exactly 8 pieces.
    out.reserve(std::size_t{1} << passes);
    // Diviser would copy c unchanged at zero passes; this branch puts its coordinates through
    // Canonique, as halving does.
    if (passes == 0) {
        out.push_back(CubiqueCanonique(c));
        return;
    }
    Diviser(c, passes, out);
}

std::string DiviserCourbeBezier2(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                                 double y3) {
    Cubic premiere, seconde;
    DiviserCourbeBezier2XY(Cubic{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}, premiere, seconde);
    std::string out;
    // Room for two cubics of eight coordinates, at 24 characters each.
    out.reserve(16 * 24);
    EcrireCubique(out, premiere);
    EcrireCubique(out, seconde);
    return out;
}

std::string DiviserCourbeBezierN(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                                 double y3, int n) {
    std::vector<Cubic> pieces;
    DiviserCourbeBezierNXY(Cubic{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}, n, pieces);
    std::string out;
    out.reserve(pieces.size() * 8 * 24);
    for (const Cubic& c : pieces) EcrireCubique(out, c);
    return out;
}

}  // namespace ModuleExportIllustrator

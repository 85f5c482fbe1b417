// Small plane helpers shared by the outline constructions.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "geometry/ModuleDessin.h"

namespace outils_contours {

using ModuleDessin::Point2D;
using ModuleExportIllustrator::Cubic;

// A link code in upper case (the codes are ASCII).
inline char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The point at distance d from p in direction a: (p.x + d, p.y) turned about p.
inline Point2D PointADistance(Point2D p, double d, double a) {
    return ModuleDessin::RotationXY(p.x, p.y, p.x + d, p.y, a);
}

// The point a quarter of the way from a to b (a straight edge's control).
inline Point2D Quart(Point2D a, Point2D b) { return {(3 * a.x + b.x) / 4, (3 * a.y + b.y) / 4}; }

// q moved by the vector from `avant` to `apres`, coordinate by coordinate.
inline Point2D Deplacer(Point2D q, Point2D avant, Point2D apres) {
    return {q.x + (apres.x - avant.x), q.y + (apres.y - avant.y)};
}

// The band ends carried to the next sub-piece pass through the number-text
// form, which writes -0 and non-finite values as 0.
inline double Canonique(double v) { return (std::isfinite(v) && v != 0.0) ? v : 0.0; }
inline Point2D Canonique(Point2D p) { return {Canonique(p.x), Canonique(p.y)}; }

// Two directions whose sine is this small lie within one degree of parallel.
inline bool PresqueParallele(double sinus) { return std::fabs(sinus) < std::sin(ModuleDessin::UnDegre); }

// The point of the cubic at parameter u, and its derivative there (the
// direction of travel, as long as the curve moves).
inline Point2D PointSurCubique(const Cubic& c, double u) {
    const double v = 1 - u;
    const double b0 = v * v * v, b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
    return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x,
            b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}
inline Point2D TangenteSurCubique(const Cubic& c, double u) {
    const double v = 1 - u;
    const double d0 = -3 * v * v, d1 = 3 * v * v - 6 * v * u, d2 = 6 * v * u - 3 * u * u, d3 = 3 * u * u;
    return {d0 * c.p0.x + d1 * c.p1.x + d2 * c.p2.x + d3 * c.p3.x,
            d0 * c.p0.y + d1 * c.p1.y + d2 * c.p2.y + d3 * c.p3.y};
}

// The first and second derivatives of the cubic at parameter t.
inline void DeriveesSurCubique(const Cubic& c, double t, Point2D& d1, Point2D& d2) {
    const double u = 1 - t;
    d1 = {3 * (u * u * (c.p1.x - c.p0.x) + 2 * u * t * (c.p2.x - c.p1.x) + t * t * (c.p3.x - c.p2.x)),
          3 * (u * u * (c.p1.y - c.p0.y) + 2 * u * t * (c.p2.y - c.p1.y) + t * t * (c.p3.y - c.p2.y))};
    d2 = {6 * (u * (c.p2.x - 2 * c.p1.x + c.p0.x) + t * (c.p3.x - 2 * c.p2.x + c.p1.x)),
          6 * (u * (c.p2.y - 2 * c.p1.y + c.p0.y) + t * (c.p3.y - 2 * c.p2.y + c.p1.y))};
}

// The least radius of curvature of the cubic, sampled at 17 parameters
// (from u0 to u1 of its parameter).
inline double RayonMinimalSurCubique(const Cubic& c, double u0 = 0, double u1 = 1) {
    double r = 1e300;
    constexpr int kPas = 16;
    for (int i = 0; i <= kPas; ++i) {
        Point2D d1, d2;
        DeriveesSurCubique(c, u0 + (u1 - u0) * (static_cast<double>(i) / kPas), d1, d2);
        const double croix = std::fabs(d1.x * d2.y - d1.y * d2.x), v = std::hypot(d1.x, d1.y);
        if (croix > 0) r = std::min(r, v * v * v / croix);
    }
    return r;
}

// Whether the cubic surely turns no tighter than the radius r anywhere, by
// bounds on the whole: d1 is 3 times a convex mix of the legs a, b, c (so
// along the chord it runs at least 3 times the least of theirs, when that
// is above 0), and d1 x d2 is 18 times a mix of a x b, (a x c) / 2 and
// b x c (so at most 18 times the largest of those, in size); with a margin
// for rounding. A curve turning much (whose bounds are loose) is halved and
// its halves looked at so, twice at most.
inline bool SansTournantPlusSerreQue(const Cubic& c, double r, int halvings = 2) {
    const Point2D a{c.p1.x - c.p0.x, c.p1.y - c.p0.y}, b{c.p2.x - c.p1.x, c.p2.y - c.p1.y},
        d{c.p3.x - c.p2.x, c.p3.y - c.p2.y};
    const double ux = c.p3.x - c.p0.x, uy = c.p3.y - c.p0.y, l2 = ux * ux + uy * uy;
    // (The least leg along the chord times the chord's length.)
    const double vl = std::min({a.x * ux + a.y * uy, b.x * ux + b.y * uy, d.x * ux + d.y * uy});
    if (vl > 0) {
        auto croix = [](Point2D p, Point2D q) { return p.x * q.y - p.y * q.x; };
        const double m = std::max({std::fabs(croix(a, b)), std::fabs(croix(a, d)) / 2, std::fabs(croix(b, d))});
        // |d1|^6 >= 729 v^6 and (d1 x d2)^2 <= 324 m^2, with v = vl / l.
        const double v2 = vl * vl / l2;
        if (729 * v2 * v2 * v2 > 1.01 * r * r * 324 * m * m) return true;
    }
    if (halvings == 0) return false;
    // (de Casteljau at the middle, unrounded.)
    auto milieu = [](Point2D u, Point2D v) { return Point2D{(u.x + v.x) / 2, (u.y + v.y) / 2}; };
    const Point2D m01 = milieu(c.p0, c.p1), m12 = milieu(c.p1, c.p2), m23 = milieu(c.p2, c.p3);
    const Point2D g = milieu(m01, m12), h = milieu(m12, m23), m = milieu(g, h);
    return SansTournantPlusSerreQue({c.p0, m01, g, m}, r, halvings - 1) &&
           SansTournantPlusSerreQue({m, h, m23, c.p3}, r, halvings - 1);
}

// Whether the cubic turns tighter than the radius r at one of the 17
// parameters of its whole that RayonMinimalSurCubique samples (a radius
// v^3 / |d1 x d2| under r, compared squared). Most curves are let go at
// once by the bounds above: a curve that passes them passes every sample.
inline bool PlusSerreQue(const Cubic& c, double r) {
    if (SansTournantPlusSerreQue(c, r)) return false;
    constexpr int kPas = 16;
    for (int i = 0; i <= kPas; ++i) {
        Point2D d1, d2;
        DeriveesSurCubique(c, static_cast<double>(i) / kPas, d1, d2);
        const double croix = d1.x * d2.y - d1.y * d2.x, v2 = d1.x * d1.x + d1.y * d1.y;
        if (v2 * v2 * v2 < r * r * croix * croix) return true;
    }
    return false;
}

// The point at u of the way from a to b.
inline Point2D Entre(Point2D a, Point2D b, double u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; }

// The cubic cut at parameter u (de Casteljau; at 0.5 the halving of the
// median lines): `premiere` from its start to the cut, `seconde` from the cut
// to its end.
inline void CouperCubique(const Cubic& c, double u, Cubic& premiere, Cubic& seconde) {
    if (u == 0.5) {
        ModuleExportIllustrator::DiviserCourbeBezier2XY(c, premiere, seconde);
        return;
    }
    const Point2D a = Entre(c.p0, c.p1, u), b = Entre(c.p1, c.p2, u), d = Entre(c.p2, c.p3, u);
    const Point2D e = Entre(a, b, u), f = Entre(b, d, u), m = Entre(e, f, u);
    premiere = Cubic{c.p0, a, e, m};
    seconde = Cubic{m, f, d, c.p3};
}

// Where the segments ab and cd cross, strictly inside both: the parameters
// along each (false when they do not, or run parallel up to rounding).
inline bool CroisementDeSegments(Point2D a, Point2D b, Point2D c, Point2D d, double& s, double& t) {
    const double rx = b.x - a.x, ry = b.y - a.y, qx = d.x - c.x, qy = d.y - c.y;
    const double det = rx * qy - ry * qx;
    if (!(det * det > 1e-18 * (rx * rx + ry * ry) * (qx * qx + qy * qy))) return false;
    s = ((c.x - a.x) * qy - (c.y - a.y) * qx) / det;
    t = ((c.x - a.x) * ry - (c.y - a.y) * rx) / det;
    return s > 0 && s < 1 && t > 0 && t < 1;
}

// Where the outer edges of a band of width w meet at the turn a -> v -> b
// (y growing downwards, as on the screen), into `onglet`; a turn of about a
// degree or less, or a full turn back, has none (false).
inline bool PointDOnglet(Point2D a, Point2D v, Point2D b, double w, Point2D& onglet) {
    const double ax = v.x - a.x, ay = v.y - a.y, bx = b.x - v.x, by = b.y - v.y;
    const double l1 = std::sqrt(ax * ax + ay * ay), l2 = std::sqrt(bx * bx + by * by);
    const Point2D d1{ax / l1, ay / l1}, d2{bx / l2, by / l2};
    const double croix = d1.x * d2.y - d1.y * d2.x, cosinus = d1.x * d2.x + d1.y * d2.y;
    if (!(std::fabs(croix) >= 0.02 || cosinus <= 0) || !(1 + cosinus >= 1e-6)) return false;
    // On the outer side of the turn.
    const double f = (croix > 0 ? 1 : -1) * w / 2 / (1 + cosinus);
    onglet = Point2D{v.x + f * (d1.y + d2.y), v.y - f * (d1.x + d2.x)};
    return true;
}

// A trait's path P0, C1, C2, Pm, C3, C4, P1 drawn smaller at scale e about
// its ends: Pm drawn in towards the middle of P0 and P1, the controls
// shortened along their own directions (C1 and C4 towards P0 and P1, C2 and
// C3 towards Pm), so that it leaves its ends and its middle point in the
// same directions.
inline std::array<Point2D, 7> CheminReduit(const std::array<Point2D, 7>& d, double e) {
    const Point2D p0 = d[0], p1 = d[6];
    auto vers = [e](Point2D de, Point2D a) { return Point2D{de.x + e * (a.x - de.x), de.y + e * (a.y - de.y)}; };
    const Point2D pm = vers({(p0.x + p1.x) / 2, (p0.y + p1.y) / 2}, d[3]);
    return {p0,
            vers(p0, d[1]),
            {pm.x + e * (d[2].x - d[3].x), pm.y + e * (d[2].y - d[3].y)},
            pm,
            {pm.x + e * (d[4].x - d[3].x), pm.y + e * (d[4].y - d[3].y)},
            vers(p1, d[5]),
            p1};
}

// Whether the boxes of the segments ab and cd lie more than d apart along
// one of the axes (then so do the segments).
inline bool BoitesEloignees(Point2D a, Point2D b, Point2D c, Point2D e, double d) {
    return std::max(a.x, b.x) + d < std::min(c.x, e.x) || std::max(c.x, e.x) + d < std::min(a.x, b.x) ||
           std::max(a.y, b.y) + d < std::min(c.y, e.y) || std::max(c.y, e.y) + d < std::min(a.y, b.y);
}

// How far q lies on the right of the polyline p as seen on the screen (below
// 0 on its left), from its nearest leg; where the nearest point is a joint
// between two legs, the side is taken from the line that halves the joint
// (legs of no length skipped).
inline double CoteDeLaLigne(Point2D q, std::span<const Point2D> p) {
    constexpr double kConfondus = 1e-7;
    auto confondus = [](Point2D a, Point2D b) {
        const double dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < kConfondus * kConfondus;
    };
    double meilleure = 1e300, cote = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        const Point2D a = p[k - 1], b = p[k];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        if (!(l2 > 1e-18)) continue;
        const double u = ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, uc = std::clamp(u, 0.0, 1.0);
        const double dist = std::hypot(q.x - (a.x + uc * dx), q.y - (a.y + uc * dy));
        if (!(dist < meilleure)) continue;
        meilleure = dist;
        Point2D de = a, vers = b;
        // The joint's neighbours along the line, past legs of no length.
        std::optional<Point2D> avant, apres;
        if (u >= 1) {
            avant = a;
            for (size_t l = k + 1; l < p.size() && !apres; ++l)
                if (!confondus(p[l], b)) apres = p[l];
        } else if (u <= 0) {
            apres = b;
            for (size_t l = k - 1; l-- > 0 && !avant;)
                if (!confondus(p[l], a)) avant = p[l];
        }
        if (avant && apres) {
            const Point2D v = u >= 1 ? b : a;
            const double l0 = std::hypot(v.x - avant->x, v.y - avant->y), l1 = std::hypot(apres->x - v.x, apres->y - v.y);
            de = v;
            vers = {v.x + (v.x - avant->x) / l0 + (apres->x - v.x) / l1,
                    v.y + (v.y - avant->y) / l0 + (apres->y - v.y) / l1};
        }
        const double croix = (vers.x - de.x) * (q.y - de.y) - (vers.y - de.y) * (q.x - de.x);
        cote = croix > 0 ? dist : -dist;
    }
    return cote;
}

}  // namespace outils_contours

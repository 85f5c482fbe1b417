// Small plane helpers shared by the outline constructions.
#pragma once

#include <cmath>

#include "geometry/ModuleDessin.h"

namespace outils_contours {

using ModuleDessin::Point2D;

// A link code in upper case (the codes are ASCII).
inline char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The point at distance d from p in direction a: (p.x + d, p.y) turned about p.
inline Point2D PointADistance(Point2D p, double d, double a) {
    return ModuleDessin::RotationXY(p.x, p.y, p.x + d, p.y, a);
}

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

}  // namespace outils_contours

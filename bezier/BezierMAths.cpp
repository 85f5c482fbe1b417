#include "bezier/BezierMAths.h"

#include <cfloat>
#include <cmath>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace BezierMAths {

int32_t Multiplicateur = 1000;
BezierPoint Q0, Q1, Q2, Q3;
BezierPoint Q0Precedent, Q1Precedent, Q2Precedent, Q3Precedent;
Matrice3x3 MatriceA{};
std::array<double, 3> MatriceY{};

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeuxPi = 6.283185307179586;
constexpr double kQuatreTiers = 1.3333333333333333;
constexpr double kHuitTiers = 2.6666666666666665;
// Halvings of one piece before offsetting. Real curves settle in a few; a
// piece that keeps failing (a zero-length handle, an inflexion point) only
// gains one short segment per halving, so the bound keeps the work linear
// and the pieces well above rounding size.
constexpr int kPassesMax = 24;
// Relative size below which a turn or a distance from a line is rounding.
constexpr double kRelatifDroit = 1e-9;

struct V2 {
    double x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(double k, V2 a) { return {k * a.x, k * a.y}; }
double Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
double Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
V2 Of(const BezierPoint& p) { return {p.x, p.y}; }

BezierPoint Pt(V2 v) {
    BezierPoint p;
    p.set(v.x, v.y);
    return p;
}

bool SameXY(const BezierPoint& a, const BezierPoint& b) { return a.x == b.x && a.y == b.y; }

// Unit normal of the first non-zero vector among the candidates, on the given
// side; the zero vector when all are zero (no offset can be defined there).
V2 Normale(int32_t side, std::initializer_list<V2> candidates) {
    for (V2 v : candidates) {
        const double n = Len(v);
        if (n > 0 && std::isfinite(n)) {
            return side != 0 ? V2{v.y / n, -v.x / n} : V2{-v.y / n, v.x / n};
        }
    }
    return {};
}

void Append(BezierCurve& c, const BezierPoint& p, int32_t size) { c.add1PointOnly(p.x, p.y, size); }
void Append(BezierCurve& c, V2 p, int32_t size) { c.add1PointOnly(p.x, p.y, size); }

// Slope-intercept crossing; `parallele` tells when the lines have equal
// slopes (both vertical included) and the midpoint of p1 and p3 was taken.
BezierPoint Croisement(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                       const BezierPoint& p4, bool& parallele) {
    const bool vert1 = p1.x == p2.x;
    const bool vert2 = p3.x == p4.x;
    double a1 = DBL_MAX, b1 = 0, a2 = DBL_MAX, b2 = 0;
    if (!vert1) {
        a1 = (p1.y - p2.y) / (p1.x - p2.x);
        b1 = p1.y - a1 * p1.x;
    }
    if (!vert2) {
        a2 = (p3.y - p4.y) / (p3.x - p4.x);
        b2 = p3.y - a2 * p3.x;
    }
    parallele = false;
    BezierPoint r;
    if (vert1 && !vert2) {
        r.set(p1.x, a2 * p1.x + b2);
    } else if (vert2 && !vert1) {
        r.set(p3.x, a1 * p3.x + b1);
    } else if (a1 != a2) {
        const double x = (b2 - b1) / (a1 - a2);
        r.set(x, a1 * x + b1);
    } else {
        parallele = true;
        r.set((p1.x + p3.x) / 2, (p1.y + p3.y) / 2);
    }
    return r;
}

}  // namespace

// ---- Vector helpers ----------------------------------------------------------

double NormeVecteur(const BezierPoint& p1, const BezierPoint& p2) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y, dz = p2.z - p1.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CalculDeterminantMatrice3x3(const Matrice3x3& m) {
    double det = 0;
    for (int j = 0; j < 3; ++j) {
        const int a = j == 0 ? 1 : 0;
        const int b = j == 2 ? 1 : 2;
        const double minor = m[1][a] * m[2][b] - m[1][b] * m[2][a];
        const double cof = (j == 1) ? -minor : minor;
        det = det + cof * m[0][j];
    }
    return det;
}

BezierPoint Intersection(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                         const BezierPoint& p4) {
    bool parallele = false;
    return Croisement(p1, p2, p3, p4, parallele);
}

BezierPoint ProduitVectoriel(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                             const BezierPoint& p4) {
    const double ux = p2.x - p1.x, uy = p2.y - p1.y, uz = p2.z - p1.z;
    const double vx = p4.x - p3.x, vy = p4.y - p3.y, vz = p4.z - p3.z;
    BezierPoint r;
    r.x = uy * vz - uz * vy;
    r.y = -ux * vz + uz * vx;
    r.z = ux * vy - uy * vx;
    return r;
}

double ProduitScalaire(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                       const BezierPoint& p4) {
    return (p2.x - p1.x) * (p4.x - p3.x) + (p2.y - p1.y) * (p4.y - p3.y) +
           (p2.z - p1.z) * (p4.z - p3.z);
}

double AngleVecteurs(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                     const BezierPoint& p4) {
    const double s = ProduitScalaire(p1, p2, p3, p4);
    const double d = NormeVecteur(p1, p2) * NormeVecteur(p3, p4);
    if (!(d > 0)) return 0;  // a vector with no direction: no turn
    const double w = ProduitVectoriel(p1, p2, p3, p4).z;
    // Rounding may put the cosine a hair outside [-1, 1] for (nearly) equal
    // or opposite directions; those are angles 0 and pi, not failures.
    double c = s / d;
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    const double q = w / d;
    return q < 0 ? kDeuxPi - std::acos(c) : std::acos(c);
}

// ---- Curve pieces ---------------------------------------------------------------

BezierCurve ArcDeCercleJoint(const BezierPoint& p, const BezierPoint& a, const BezierPoint& b) {
    BezierCurve arc;
    arc.clear();
    const double rA = NormeVecteur(a, p);
    const double rB = NormeVecteur(b, p);
    const double R = (rA + rB) / 2;
    const double theta = AngleVecteurs(p, a, p, b);
    // Unit radii; an end on the centre has none (an arc of radius 0).
    const V2 uA = rA > 0 ? (1 / rA) * (Of(a) - Of(p)) : V2{};
    const V2 uB = rB > 0 ? (1 / rB) * (Of(b) - Of(p)) : V2{};
    double phi;
    V2 tA, tB;
    if (theta < kPi) {
        phi = theta;
        tA = {-uA.y, uA.x};
        tB = {uB.y, -uB.x};
    } else {
        phi = AngleVecteurs(p, b, p, a);
        tA = {uA.y, -uA.x};
        tB = {-uB.y, uB.x};
    }
    const double k = std::fabs(std::tan(phi / 4) * kQuatreTiers * R);
    Append(arc, a, 2);
    Append(arc, Of(a) + k * tA, 2);
    Append(arc, Of(b) + k * tB, 2);
    Append(arc, b, 2);
    return arc;
}

BezierCurve DemiCercle(const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3) {
    const double r2 = NormeVecteur(p1, p2);
    const double r3 = NormeVecteur(p1, p3);
    const double R = (r2 + r3) / 2;
    const double k = -std::fabs(kQuatreTiers * std::tan(1.5707963267948966 / 4) * R);
    // A start or end on the centre (a band of width 0) has no direction: the
    // pieces that would divide by its length shrink to the point.
    const V2 U = r2 > 0 ? V2{-(p2.y - p1.y) / r2, (p2.x - p1.x) / r2} : V2{};
    const V2 V = R > 0 ? V2{-(p2.x - p1.x) / R, -(p2.y - p1.y) / R} : V2{};
    const V2 W = r3 > 0 ? V2{(p3.y - p1.y) / r3, -(p3.x - p1.x) / r3} : V2{};
    const V2 D = Of(p1) - R * U;
    BezierCurve j;
    j.clear();
    Append(j, p2, 2);
    Append(j, Of(p2) + k * U, 2);
    Append(j, D + k * V, 2);
    Append(j, D, 2);
    Append(j, D - k * V, 2);
    Append(j, Of(p3) + k * W, 2);
    Append(j, p3, 2);
    return j;
}

BezierCurve DiviserCourbeBezierDeCasteljau(const BezierCurve& curve, double t) {
    BezierCurve r;
    r.clear();
    if (curve.UBound() < 4) return r;
    const double u = 1 - t;
    const V2 P0 = Of(curve.points[1]), P1 = Of(curve.points[2]);
    const V2 P2 = Of(curve.points[3]), P3 = Of(curve.points[4]);
    auto mix = [t, u](V2 a, V2 b) { return V2{t * a.x + u * b.x, t * a.y + u * b.y}; };
    const V2 m01 = mix(P0, P1), m12 = mix(P1, P2), m23 = mix(P2, P3);
    const V2 m012 = mix(m01, m12), m123 = mix(m12, m23);
    const V2 m0123 = mix(m012, m123);
    r.ClonePoint(curve.points[1]);
    Append(r, m01, 1);
    Append(r, m012, 1);
    Append(r, m0123, 1);
    r.points[4].TypeTangentes = 1;
    Append(r, m123, 1);
    Append(r, m23, 1);
    r.ClonePoint(curve.points[4]);
    for (int i = 1; i <= r.UBound(); i += 3) r.points[i].PointVisible = 1;
    return r;
}

// ---- One segment ----------------------------------------------------------------

void CalculCourbeDecalee_Hoffmann_1_Segment(const BezierPoint& P0, const BezierPoint& P1,
                                            const BezierPoint& P2, const BezierPoint& P3,
                                            double d, int32_t side) {
    Q0 = BezierPoint{};
    Q1 = BezierPoint{};
    Q2 = BezierPoint{};
    Q3 = BezierPoint{};
    Q0.TypePoint = 0;
    Q0.PointVisible = 1;
    Q0.TypeTangentes = P0.TypeTangentes;
    Q1.TypePoint = 1;
    Q2.TypePoint = 1;
    Q3.TypePoint = 0;
    Q3.PointVisible = 1;
    Q3.TypeTangentes = P3.TypeTangentes;

    const V2 p0 = Of(P0), p3 = Of(P3);
    const V2 q = Of(P1) - p0;
    const V2 r = p3 - Of(P2);
    const V2 D = p3 - p0;
    const V2 a = 3 * q + 3 * r - 2 * D;
    const V2 b = -6 * q - 3 * r + 3 * D;
    const V2 c = 3 * q;

    const bool poignee0 = Len(q) > 1;
    const bool poignee3 = Len(r) > 1;
    const V2 s = 0.75 * a + b + c;
    // Where the chosen direction has no length, the next one that has stands
    // in: the chord, the middle tangent, the other handle.
    const V2 N0 = poignee0 ? Normale(side, {q}) : Normale(side, {D, s, r});
    const V2 N3 = poignee3 ? Normale(side, {r}) : Normale(side, {D, s, q});
    const V2 M = 0.125 * a + 0.25 * b + 0.5 * c + p0;
    const V2 Mt = M + d * Normale(side, {s, D, q, r});

    const V2 q0 = p0 + d * N0;
    const V2 q3 = p3 + d * N3;
    Q0.set(q0.x, q0.y);
    Q3.set(q3.x, q3.y);

    const V2 E = q3 - q0;
    const V2 g = 3 * q + 3 * r - 2 * E;
    const V2 h = -6 * q - 3 * r + 3 * E;
    const V2 l = 3 * q;
    const V2 Mc = 0.125 * g + 0.25 * h + 0.5 * l + q0;
    const V2 Dm = 0.75 * g + h + l;

    MatriceA[0] = {q.x, -r.x, kHuitTiers * s.x};
    MatriceA[1] = {q.y, -r.y, kHuitTiers * s.y};
    MatriceA[2] = {Cross(s, q), Cross(s, r), 4 * (s.x * (q.y - r.y) + s.y * (r.y - q.x))};
    MatriceY = {kHuitTiers * (Mt.x - Mc.x), kHuitTiers * (Mt.y - Mc.y), kQuatreTiers * Cross(s, Dm)};

    const double det = CalculDeterminantMatrice3x3(MatriceA);
    // A system that is singular in exact arithmetic (a straight segment, a
    // symmetric arch) leaves a determinant of rounding size, whose quotients
    // are noise: handles of any length, even reversed. It is singular when
    // its determinant is that small against the largest one its rows allow
    // (the product of their lengths, which scales with it).
    double borne = 1;
    for (const auto& ligne : MatriceA) {
        borne *= std::sqrt(ligne[0] * ligne[0] + ligne[1] * ligne[1] + ligne[2] * ligne[2]);
    }
    double k1 = 0, k2 = 0;
    if (std::fabs(det) > kRelatifDroit * borne) {
        std::array<double, 3> dets{};
        for (int col = 0; col < 3; ++col) {
            Matrice3x3 w = MatriceA;
            for (int row = 0; row < 3; ++row) w[row][col] = MatriceY[row];
            dets[col] = CalculDeterminantMatrice3x3(w);
        }
        k1 = dets[0] / det;
        k2 = dets[1] / det;
        // A determinant of rounding size may overflow the quotient: the
        // handles then keep their vectors, as for a singular system.
        if (!std::isfinite(k1) || !std::isfinite(k2)) k1 = k2 = 0;
    }
    const V2 q1 = poignee0 ? q0 + (1 + k1) * q : q0;
    const V2 q2 = poignee3 ? q3 - (1 + k2) * r : q3;
    Q1.set(q1.x, q1.y);
    Q2.set(q2.x, q2.y);
}

// ---- Preparation ------------------------------------------------------------------

namespace {

bool Fini(const BezierPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A point made by the halving: size 1, hidden, with the given marks.
BezierPoint PointDivise(V2 v, int32_t typeTangentes, int32_t typePoint) {
    BezierPoint p = Pt(v);
    p.TypeTangentes = typeTangentes;
    p.TypePoint = typePoint;
    return p;
}

// Appends the segment P0 P1 P2 P3 without its end anchor: whole when it
// passes the arch test, else as its two halves, each treated the same way.
// A segment that passes keeps passing, so halving each failing segment until
// its pieces pass gives what halving the whole curve pass after pass gives,
// in time proportional to the result. `profondeur` counts the halvings that
// made this piece; no piece is halved more than the pass bound allows, nor
// once its chord is no longer than `longueurMin`.
void Subdiviser(BezierCurve& r, const BezierPoint& P0, const BezierPoint& P1, const BezierPoint& P2,
                const BezierPoint& P3, int profondeur, double longueurMin) {
    const double L = NormeVecteur(P0, P3);
    const double h0 = NormeVecteur(P0, P1);
    const double h3 = NormeVecteur(P2, P3);
    const double dA = ProduitVectoriel(P0, P3, P0, P1).z;
    const double dB = ProduitVectoriel(P3, P0, P3, P2).z;
    const bool arche = dA * dB < 0 && h0 < L / 2 && h3 < L / 2;
    // Straight: both control points on the chord's line. Points that lie
    // on it only up to rounding count too; halving them would only split
    // the same straight line again and again.
    const double tolerance = kRelatifDroit * L * L;
    const bool droit = std::fabs(dA) <= tolerance && std::fabs(dB) <= tolerance;
    // A segment with coordinates that are not numbers cannot be made better
    // by halving; it is kept as it is.
    const bool fini = Fini(P0) && Fini(P1) && Fini(P2) && Fini(P3);
    if (arche || droit || !fini || profondeur >= kPassesMax || (longueurMin > 0 && L <= longueurMin)) {
        r.ClonePoint(P0);
        r.ClonePoint(P1);
        r.ClonePoint(P2);
        return;
    }
    // De Casteljau at the middle, as `DiviserCourbeBezierDeCasteljau`.
    auto mi = [](V2 a, V2 b) { return V2{0.5 * a.x + 0.5 * b.x, 0.5 * a.y + 0.5 * b.y}; };
    const V2 l1 = mi(Of(P0), Of(P1)), h = mi(Of(P1), Of(P2)), r2 = mi(Of(P2), Of(P3));
    const V2 l2 = mi(l1, h), r1 = mi(h, r2);
    const V2 m = mi(l2, r1);
    const BezierPoint a0 = PointDivise(Of(P0), P0.TypeTangentes, P0.TypePoint);
    const BezierPoint pl1 = PointDivise(l1, P1.TypeTangentes, P1.TypePoint);
    const BezierPoint pl2 = PointDivise(l2, P1.TypeTangentes, P1.TypePoint);
    const BezierPoint pm = PointDivise(m, 1, 0);
    const BezierPoint pr1 = PointDivise(r1, P2.TypeTangentes, P2.TypePoint);
    const BezierPoint pr2 = PointDivise(r2, P2.TypeTangentes, P2.TypePoint);
    Subdiviser(r, a0, pl1, pl2, pm, profondeur + 1, longueurMin);
    Subdiviser(r, pm, pr1, pr2, P3, profondeur + 1, longueurMin);
}

BezierCurve Preparer(const BezierCurve& c, double longueurMin) {
    BezierCurve r;
    r.clear();
    const int32_t k = (c.UBound() - 1) / 3;
    for (int32_t s = 1; s <= k; ++s) {
        Subdiviser(r, c.points[3 * s - 2], c.points[3 * s - 1], c.points[3 * s], c.points[3 * s + 1], 0,
                   longueurMin);
    }
    if (k >= 1) {
        const BezierPoint& P3 = c.points[3 * k + 1];
        r.add1PointOnly(P3.x, P3.y, 1);
        r.points[r.UBound()].TypeTangentes = P3.TypeTangentes;
        r.points[r.UBound()].TypePoint = P3.TypePoint;
    }
    for (int32_t i = 1; i <= r.UBound(); ++i) r.points[i].PointVisible = 0;
    return r;
}

}  // namespace

BezierCurve PreparationCourbePourEpaississement(const BezierCurve& curve) {
    return Preparer(curve, 0);
}

// ---- Offset path ------------------------------------------------------------------

namespace {

// The two direction lines at a vertex: the current one through a1, a2 and
// the previous one through b1, b2 (the chords at a vertex of kind 0, the end
// tangents otherwise). An end tangent whose handle lies on its anchor has no
// direction of its own; the next control point, then the far anchor, gives it.
struct Lignes {
    BezierPoint a1, a2, b1, b2;
};

Lignes LignesDuSommet(int32_t kind) {
    if (kind == 0) return {Q3, Q0, Q3Precedent, Q0Precedent};
    const BezierPoint& a1 = !SameXY(Q1, Q0) ? Q1 : (!SameXY(Q2, Q0) ? Q2 : Q3);
    const BezierPoint& b2 = !SameXY(Q2Precedent, Q3Precedent)
                                ? Q2Precedent
                                : (!SameXY(Q1Precedent, Q3Precedent) ? Q1Precedent : Q0Precedent);
    return {a1, Q0, Q3Precedent, b2};
}

// Meeting point of the two lines. Parallel lines meet nowhere, and lines
// that are parallel up to rounding meet wherever the rounding puts them: the
// junction then is the middle of the two offset ends at the vertex, which
// coincide where the path goes straight on.
BezierPoint PointDeRencontre(const Lignes& l) {
    bool parallele = false;
    BezierPoint i = Croisement(l.a1, l.a2, l.b1, l.b2, parallele);
    const V2 u = Of(l.a2) - Of(l.a1), v = Of(l.b2) - Of(l.b1);
    const double lu = Len(u), lv = Len(v);
    const bool presque = !(lu > 0 && lv > 0) || std::fabs(Cross(u, v)) <= kRelatifDroit * lu * lv;
    if (parallele || presque) i.set((Q3Precedent.x + Q0.x) / 2, (Q3Precedent.y + Q0.y) / 2);
    return i;
}

// True when side s lies on the inner side of the turn at the vertex.
bool CoinInterieur(const Lignes& l, int32_t s) {
    if (AngleVecteurs(l.a1, l.a2, l.b1, l.b2) > kPi && s == 0) return true;
    return AngleVecteurs(l.b1, l.b2, l.a1, l.a2) > kPi && s == 1;
}

// The closing vertex asks its second question with the same operands.
bool CoinInterieurFermeture(const Lignes& l, int32_t s) {
    const double a = AngleVecteurs(l.a1, l.a2, l.b1, l.b2);
    if (a > kPi && s == 0) return true;
    return a < kPi && s == 1;
}

// Moves the end anchor `a` of a path to (x, y). At a vertex of independent
// handles its control point `c` goes along, so the handle keeps its length
// and the offset keeps its curve; at a vertex of retracted handles the
// control point lies on the anchor and goes there too.
void DeplacerExtremite(BezierPoint& a, BezierPoint& c, const BezierPoint& i, bool garderPoignee) {
    if (garderPoignee) {
        c.set(c.x + (i.x - a.x), c.y + (i.y - a.y));
    } else {
        c.set(i.x, i.y);
    }
    a.set(i.x, i.y);
}

// Trims the previous and the current offset segment back (or out) to the
// meeting point of their direction lines.
void Rogner(BezierCurve& res, const Lignes& l, int32_t kind) {
    const BezierPoint i = PointDeRencontre(l);
    const int32_t n = res.UBound();
    const bool garder = kind == 2;
    if (n >= 2) DeplacerExtremite(res.points[n], res.points[n - 1], i, garder);
    // The current segment starts on the moved end anchor; its first control
    // point follows.
    if (garder) {
        res.add1PointOnly(Q1.x + (i.x - Q0.x), Q1.y + (i.y - Q0.y), 2);
    } else {
        Append(res, i, 2);
    }
    Append(res, Q2, 2);
    Append(res, Q3, 2);
}

void AjouterSegmentCourant(BezierCurve& res) {
    Append(res, Q0, 2);
    Append(res, Q1, 2);
    Append(res, Q2, 2);
    Append(res, Q3, 2);
}

void Joindre(BezierCurve& res, const BezierPoint& sommet, int32_t kind, int32_t style, int32_t s) {
    const Lignes l = LignesDuSommet(kind);
    switch (style) {
        case 1:
            Rogner(res, l, kind);
            break;
        case 2:
            if (CoinInterieur(l, s)) {
                Rogner(res, l, kind);
            } else {
                const BezierCurve arc = ArcDeCercleJoint(sommet, Q3Precedent, Q0);
                Append(res, arc.points[2], 2);
                Append(res, arc.points[3], 2);
                AjouterSegmentCourant(res);
            }
            break;
        case 3:
            if (CoinInterieur(l, s)) {
                Rogner(res, l, kind);
            } else {
                Append(res, Q3Precedent, 2);
                Append(res, Q0, 2);
                AjouterSegmentCourant(res);
            }
            break;
        default:
            break;
    }
}

void FermerEnPointe(BezierCurve& res, const Lignes& l, int32_t kind) {
    const BezierPoint i = PointDeRencontre(l);
    const int32_t n = res.UBound();
    if (n < 4) return;
    const bool garder = kind == 2;
    // A path of one segment is its own neighbour: its end and its start
    // move to the same point, each with its own control point.
    DeplacerExtremite(res.points[n], res.points[n - 1], i, garder);
    DeplacerExtremite(res.points[1], res.points[2], i, garder);
}

void JoindreFermeture(BezierCurve& res, const BezierPoint& sommet, int32_t kind, int32_t style,
                      int32_t s) {
    const Lignes l = LignesDuSommet(kind);
    switch (style) {
        case 1:
            FermerEnPointe(res, l, kind);
            break;
        case 2:
            if (CoinInterieurFermeture(l, s)) {
                FermerEnPointe(res, l, kind);
            } else {
                const BezierCurve arc = ArcDeCercleJoint(sommet, Q3Precedent, Q0);
                Append(res, arc.points[2], 2);
                Append(res, arc.points[3], 2);
                Append(res, Q0, 2);
            }
            break;
        case 3:
            if (CoinInterieurFermeture(l, s)) {
                FermerEnPointe(res, l, kind);
            } else {
                Append(res, Q3Precedent, 2);
                Append(res, Q0, 2);
                Append(res, Q0, 2);
            }
            break;
        default:
            break;
    }
}

void GarderPrecedent() {
    Q0Precedent = Pt(Of(Q0));
    Q1Precedent = Pt(Of(Q1));
    Q2Precedent = Pt(Of(Q2));
    Q3Precedent = Pt(Of(Q3));
}

}  // namespace

BezierCurve CalculCourbeDecalee_Hoffmann_N_Segments(const BezierCurve& curve, double d, int32_t s) {
    BezierCurve res;
    res.clear();
    if (curve.UBound() <= 1) return res;
    const double M = static_cast<double>(Multiplicateur);
    const int32_t n = fw::ToInt32((curve.UBound() - 1) / 3.0);
    if (n < 1) return res;  // no whole segment to offset

    BezierCurve copie;
    copie.clear();
    for (int32_t i = 1; i <= 3 * n + 1; ++i) {
        const BezierPoint& p = curve.points[i];
        copie.add1PointOnly(p.x * M, p.y * M, 1);
        copie.points[i].TypeTangentes = p.TypeTangentes;
        copie.points[i].TypePoint = p.TypePoint;
        fw::DoEvents();
    }
    // Pieces around an inflexion never become arches; halving them below a
    // quarter of a unit of the input (a quarter pixel) changes nothing that
    // shows, and only multiplies segments.
    const BezierCurve prep = Preparer(copie, M / 4);
    const int32_t m = (prep.UBound() - 1) / 3;
    const double dist = d / 2 * M;
    const int32_t style = curve.JointureSegment;

    for (int32_t k = 1; k <= m; ++k) {
        const BezierPoint& P0 = prep.points[3 * k - 2];
        CalculCourbeDecalee_Hoffmann_1_Segment(P0, prep.points[3 * k - 1], prep.points[3 * k],
                                               prep.points[3 * k + 1], dist, s);
        if (k == 1) {
            AjouterSegmentCourant(res);
        } else if (P0.TypeTangentes == 1) {
            Append(res, Q1, 2);
            Append(res, Q2, 2);
            Append(res, Q3, 2);
        } else if (P0.TypeTangentes == 0 || P0.TypeTangentes == 2) {
            Joindre(res, P0, P0.TypeTangentes, style, s);
        }
        GarderPrecedent();
        fw::DoEvents();
    }

    if (curve.FermetureCourbe == 1 && m >= 1) {
        const BezierPoint& P0 = prep.points[1];
        CalculCourbeDecalee_Hoffmann_1_Segment(P0, prep.points[2], prep.points[3], prep.points[4],
                                               dist, s);
        // Independent handles at the first point are joined along the end
        // tangents, as at any other vertex of that kind.
        if (P0.TypeTangentes == 0 || P0.TypeTangentes == 2) {
            JoindreFermeture(res, P0, P0.TypeTangentes, style, s);
        }
    }

    for (int32_t i = 1; i <= res.UBound(); ++i) {
        BezierPoint& p = res.points[i];
        p.x = p.x / M;
        p.y = p.y / M;
        p.PointVisible = 1;
        p.TypeTangentes = 1;
        p.TypePoint = (i % 3 == 1) ? 0 : 1;
        fw::DoEvents();
    }
    return res;
}

// ---- Contour of an open curve ------------------------------------------------------

namespace {

void Ajouter(BezierCurve& w, V2 p) {
    const double M = static_cast<double>(Multiplicateur);
    w.add1PointOnly(p.x * M, p.y * M, 1);
}

void Extremite(BezierCurve& w, int32_t style, const BezierPoint& C, const BezierPoint& A,
               const BezierPoint& B, bool fermer) {
    switch (style) {
        case 1:
            Ajouter(w, Of(A));
            Ajouter(w, Of(B));
            if (fermer) Ajouter(w, Of(B));
            break;
        case 2: {
            const BezierCurve j = DemiCercle(C, A, B);
            for (int i = 2; i <= (fermer ? 7 : 6); ++i) Ajouter(w, Of(j.points[i]));
            break;
        }
        case 3: {
            const V2 SA{A.x + (A.y - C.y), A.y - (A.x - C.x)};
            const V2 SB{B.x - (B.y - C.y), B.y + (B.x - C.x)};
            for (V2 p : {Of(A), SA, SA, SA, SB, SB, SB, Of(B)}) Ajouter(w, p);
            if (fermer) Ajouter(w, Of(B));
            break;
        }
        default:
            break;
    }
}

}  // namespace

void CalculExtremitesCourbeOuverte(BezierCurve& curve) {
    if (curve.UBound() <= 1) return;
    const int32_t ubH = static_cast<int32_t>(curve.pointsDecalesH.size()) - 1;
    const int32_t ubA = static_cast<int32_t>(curve.pointsDecalesAH.size()) - 1;
    if (ubH < 1 || ubA < 1) return;  // a side with no point: nothing to join
    const int32_t nH = (ubH - 1) / 3;
    const int32_t nA = (ubA - 1) / 3;
    const double M = static_cast<double>(Multiplicateur);
    const int32_t style = curve.ExtremiteSegment;

    BezierCurve w;
    w.clear();
    for (int32_t i = 1; i <= 3 * nH + 1; ++i) {
        Ajouter(w, Of(curve.pointsDecalesH[i]));
        fw::DoEvents();
    }
    Extremite(w, style, curve.points[curve.UBound()], curve.pointsDecalesH[ubH],
              curve.pointsDecalesAH[ubA], false);
    for (int32_t j = 3 * nA + 1; j >= 1; --j) {
        Ajouter(w, Of(curve.pointsDecalesAH[j]));
        fw::DoEvents();
    }
    Extremite(w, style, curve.points[1], curve.pointsDecalesAH[1], curve.pointsDecalesH[1], true);

    for (int32_t i = 1; i <= w.UBound(); ++i) {
        BezierPoint& p = w.points[i];
        p.x = p.x / M;
        p.y = p.y / M;
        p.PointVisible = 1;
        p.TypeTangentes = 1;
        p.TypePoint = (i % 3 == 1) ? 0 : 1;
        fw::DoEvents();
    }
    curve.PointsCoutourCourbeOuverte = std::move(w.points);
}

}  // namespace BezierMAths

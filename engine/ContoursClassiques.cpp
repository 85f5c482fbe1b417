// The classic outline construction: sub-pieces, gradient bands, band edges
// shaped at the links and tilted at the corners, loop colours, and the pieces
// handed to the trait piece drawers.
#include "engine/ContoursClassiques.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/ContoursClassiquesTraits.h"
#include "engine/CouleursDesBoucles.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "framework/core/Hash.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"

namespace contours_classiques {

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::Pi;
using ModuleDessin::TroisDemiPi;
using outils_contours::Deplacer;
using outils_contours::Majuscule;
using outils_contours::PointADistance;
using outils_contours::PresqueParallele;

enum class Famille { Croisement, CroisementP, MurT, MurL, Aucune };

Famille FamilleDuCode(char code, Extremite e) {
    switch (Majuscule(code)) {
        case '1': return Famille::Croisement;
        case 'R': return e == Extremite::Premiere ? Famille::Croisement : Famille::Aucune;
        case 'S': return e == Extremite::Seconde ? Famille::Croisement : Famille::Aucune;
        case '2': return Famille::CroisementP;
        case '3': case 'T': case 'U': return Famille::MurT;
        case '4': case 'V': case 'W': return Famille::MurL;
        default: return Famille::Aucune;
    }
}

bool EstUnMur(char code, Extremite e) {
    const Famille f = FamilleDuCode(code, e);
    return f == Famille::MurT || f == Famille::MurL;
}

// The square end of a crossing: w/2 along the normal of the crossing
// direction, on the edge's side.
double DirectionBoutCarre(Extremite e, int bord, double phi, double alpha) {
    if (e == Extremite::Premiere) return bord == 1 ? (phi + alpha) + DemiPi : (phi + alpha) - DemiPi;
    return bord == 1 ? phi + (DemiPi - alpha) : phi + (TroisDemiPi - alpha);
}

// The straight drawers draw an edge as its control polygon: where a short
// edge's controls run past each other (a wall end next to a tight turn, the
// inner side of a tip whose halves are short) the polygon's first leg and its
// last cross, drawing a small loop, or its middle leg runs back against the
// last, drawing a spike. It runs instead from its first leg to its last where
// their lines meet (for a spike, when they meet within a quarter band w of one
// of its corners: only the stray leg goes). (Where the leg that runs back is
// an end leg shorter than the middle one, as on the inner side of a bend just
// before the crossing point, that end leg is the stray: the middle leg, the
// half's own line moved out, stays and the end steps across to it, when that
// step is shorter than the way the middle leg would stray.) A leg runs
// back where it points against the leg of its half's median polygon
// `mediane` that it is moved out from: where every leg runs the median's
// way, a turn of more than a right angle is the median's own (a corner's
// half turning a right angle and a few tenths of a degree at its first
// control, at a crossing angle of 60 degrees), and its edge, the median's
// polygon moved out, keeps all three legs.
void DenouerPolygone(Bord& b, const Cubic& mediane, double w, bool auMur) {
    const Point2D p0 = b.debut, p1 = b.controle1, p2 = b.controle2, p3 = b.fin;
    double s = 0, t = 0;
    if (!outils_contours::CroisementDeSegments(p0, p1, p2, p3, s, t)) {
        auto produit = [](Point2D a, Point2D b, Point2D c, Point2D d) {
            return (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y);
        };
        auto distance = [](Point2D a, Point2D b) { return std::hypot(b.x - a.x, b.y - a.y); };
        const bool contre[3] = {produit(p0, p1, mediane.p0, mediane.p1) < 0, produit(p1, p2, mediane.p1, mediane.p2) < 0,
                                produit(p2, p3, mediane.p2, mediane.p3) < 0};
        // A leg turning back on the next one: more than a right angle, one
        // of the two running back.
        const bool auDebut = produit(p0, p1, p1, p2) < 0 && (contre[0] || contre[1]);
        const bool aLaFin = produit(p1, p2, p2, p3) < 0 && (contre[1] || contre[2]);
        if (!(auDebut || aLaFin)) return;
        // (In the first sub-piece from a wall, an edge whose start lay
        // behind its first control and moved onto it (DebutEntreLesControles,
        // on the inner side of a half that turns back tighter than half the
        // band just past a longitudinal wall) has a first leg of no length:
        // its middle leg ran back against its half's and its last leg turned
        // back past the start to the end, a spike whose tip came as near as
        // 0.005 w to the median line, with no first leg's line to cut it on.
        // It runs straight from its start to its end. (Where the end lies
        // ahead of the start, the edge folds along one line: left as it is
        // for the middle's cut, see RedresserLePliAuMur.))
        const bool auDela = (p3.x - p0.x) * (p2.x - p0.x) + (p3.y - p0.y) * (p2.y - p0.y) < 0;
        if (auMur && aLaFin && !auDebut && p0.x == p1.x && p0.y == p1.y && contre[1] && auDela) {
            b.controle1 = outils_contours::Quart(p0, p3);
            b.controle2 = outils_contours::Quart(p3, p0);
            return;
        }
        const double rx = p1.x - p0.x, ry = p1.y - p0.y, qx = p3.x - p2.x, qy = p3.y - p2.y;
        const double det = rx * qy - ry * qx;
        if (!(det * det > 1e-6 * (rx * rx + ry * ry) * (qx * qx + qy * qy))) return;
        s = ((p2.x - p0.x) * qy - (p2.y - p0.y) * qx) / det;
        const Point2D x{p0.x + rx * s, p0.y + ry * s};
        const bool coupe = s > 0 && std::min(distance(x, p1), distance(x, p2)) < w / 4;
        // (Turning back at both controls, the end legs' lines meeting behind
        // the start, in the first sub-piece from a wall, `auMur`: on the
        // inner side of a half that turns tighter than half the band just
        // past a wall, whose edges start where the two halves' edges meet,
        // the start lies past the offset's fold and the polygon ran out
        // into the band and back, a spike up to 0.3 w off its half. The
        // edge runs straight from its start to its end. Elsewhere such a
        // fold lies where the inner edges cross, and the cut there takes it
        // away.)
        if (auMur && auDebut && aLaFin && !(s > 0)) {
            b.controle1 = outils_contours::Quart(p0, p3);
            b.controle2 = outils_contours::Quart(p3, p0);
            return;
        }
        // The middle leg kept: the end's foot on its line, within it. (Also
        // where the end legs' lines meet behind the edge, and no cut there
        // can mend it: on the inner side of a bend whose half starts with a
        // short leg, that leg moved out runs back a fraction of a pixel
        // from the middle point, a whisker where the two halves meet.)
        const double mx = p2.x - p1.x, my = p2.y - p1.y, m = std::hypot(mx, my);
        if (auDebut != aLaFin && m > 1e-9) {
            const Point2D bout = auDebut ? p0 : p3;
            const Point2D coin = auDebut ? p1 : p2;
            const double le_long = ((bout.x - p1.x) * mx + (bout.y - p1.y) * my) / m;
            auto ecart = [&](Point2D q) { return std::fabs((q.x - p1.x) * my - (q.y - p1.y) * mx) / m; };
            if (distance(bout, coin) < m && le_long > 0 && le_long < m && (!coupe || ecart(bout) < ecart(x))) {
                const Point2D pied{p1.x + mx * le_long / m, p1.y + my * le_long / m};
                (auDebut ? b.controle1 : b.controle2) = pied;
                return;
            }
        }
        if (!coupe) return;
    }
    const Point2D x{p0.x + (p1.x - p0.x) * s, p0.y + (p1.y - p0.y) * s};
    b.controle1 = x;
    b.controle2 = x;
}

// An edge of the first sub-piece from a wall that DenouerPolygone left
// folded along one line (its start moved onto its first control, its middle
// leg running back against its half's, its last leg turning back along the
// middle one to an end that lies ahead of the start: on the inner side of a
// half that turns back tighter than half the band just past the wall) runs
// out past its end to the fold's tip and back. Where the inner edges of the
// trait's two halves cross on that fold, their cuts take it away (the
// outline of the band at the wall, kept); where it is left after the cuts,
// its tip lay inside the bands, down to 0.003 w from the median line, a
// spike. Such an edge runs straight from its start to its end. (Straightened
// before the cuts, the edges no longer crossed, and the outline at the wall
// ran on into the band.) So too where its first leg has a length, under two
// pixels (0.004 to 0.08 w), but the lines of its first and last legs meet
// behind its start: the start lies past the fold as well, and the middle leg
// ran back to a tip 0.12 to 0.26 w from the median line. (Where those lines
// meet ahead of the start, the edge is left as it is.)
void RedresserLePliAuMur(Bord& b, const Cubic& mediane) {
    const Point2D p0 = b.debut, p1 = b.controle1, p2 = b.controle2, p3 = b.fin;
    auto produit = [](Point2D a, Point2D b, Point2D c, Point2D d) {
        return (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y);
    };
    if (!(produit(p1, p2, p2, p3) < 0 && produit(p1, p2, mediane.p1, mediane.p2) < 0)) return;
    if (!(p0.x == p1.x && p0.y == p1.y)) {
        const double rx = p1.x - p0.x, ry = p1.y - p0.y, qx = p3.x - p2.x, qy = p3.y - p2.y;
        const double det = rx * qy - ry * qx;
        if (!(det * det > 1e-6 * (rx * rx + ry * ry) * (qx * qx + qy * qy))) return;
        if (((p2.x - p0.x) * qy - (p2.y - p0.y) * qx) / det > 0) return;
    }
    b.controle1 = outils_contours::Quart(p0, p3);
    b.controle2 = outils_contours::Quart(p3, p0);
}

// The straight drawers' two edges on one side of the middle point end at one
// point there, on the line through it along the halves' common tangent, each
// coming onto that line at its second control (its polygon's last leg runs
// along it). On the inner side of a tight turn one half's leg into its middle
// point, moved out, ends before it starts: its control lies past the end
// point and its last leg runs back along the line, into the band (3.3 px at
// the loop round a dead end whose half turns 85 degrees at a control 7.7 px
// from its middle point; where the edge meets the other half's there, the
// edge touched itself). The polygons' edge runs along that line between the
// two controls: where the end point lies outside that stretch, both edges end
// at the control nearer to it. (Halves meeting at a tip, whose last legs
// lie on two lines, and legs that cross before they reach the line are left
// as they are.)
void FinirEntreLesControles(Bord& a, Bord& b, const Cubic& ma, const Cubic& mb) {
    const Point2D fin = a.fin;
    if (b.fin.x != fin.x || b.fin.y != fin.y) return;
    const double ux = ma.p3.x - ma.p2.x, uy = ma.p3.y - ma.p2.y, lu = std::hypot(ux, uy);
    const double vx = mb.p3.x - mb.p2.x, vy = mb.p3.y - mb.p2.y, lv = std::hypot(vx, vy);
    if (!(lu > 1e-9 && lv > 1e-9) || !((ux * vx + uy * vy) < -0.99999 * lu * lv)) return;
    // (Each control's place along the line, and how far off it it lies.)
    auto le_long = [&](Point2D q) { return ((q.x - fin.x) * ux + (q.y - fin.y) * uy) / lu; };
    auto ecart = [&](Point2D q) { return std::fabs((q.x - fin.x) * uy - (q.y - fin.y) * ux) / lu; };
    const double sa = le_long(a.controle2), sb = le_long(b.controle2);
    const double marge = 1e-6 * (1 + std::fabs(fin.x) + std::fabs(fin.y));
    if (!(sa <= sb) || ecart(a.controle2) > marge || ecart(b.controle2) > marge) return;
    if (sa > 0) a.fin = b.fin = a.controle2;
    else if (sb < 0) a.fin = b.fin = b.controle2;
}

// The straight drawers' edges of the two halves that run through a crossing
// start at one point there, `debut`, on the line along the halves' common
// tangent, each leaving that line at its first control, where the line
// meets its middle leg moved out. On the inner side of a turn at a half's
// first control, just after the crossing (its first leg under a pixel or so
// long), that control lies behind the crossing: the edge's first leg ran
// back along the other half's edge, its start 0.36 w from its own half's
// middle leg. The two edges run along that line between the two controls:
// where the start lies outside that stretch, both start at the control
// nearer to it. (`propre` and `suivant`: the first sub-pieces of the two
// halves; the edge of `propre` moved so, the other half's edge the same way
// when it is drawn.)
std::optional<Point2D> DebutEntreLesControles(Point2D debut, const Cubic& propre, const Cubic& suivant, double w) {
    const double ux = propre.p1.x - propre.p0.x, uy = propre.p1.y - propre.p0.y, lu = std::hypot(ux, uy);
    const double vx = suivant.p1.x - suivant.p0.x, vy = suivant.p1.y - suivant.p0.y, lv = std::hypot(vx, vy);
    if (!(lu > 1e-9 && lv > 1e-9) || !((ux * vx + uy * vy) < -0.99999 * lu * lv)) return std::nullopt;
    // Where the line from debut along a half's first leg meets its middle
    // leg moved out by w/2 to debut's side (as AjustementControlesBords
    // slides the first control).
    auto controle = [&](const Cubic& m) -> std::optional<Point2D> {
        const double dx = m.p1.x - m.p0.x, dy = m.p1.y - m.p0.y;
        const double mx = m.p2.x - m.p1.x, my = m.p2.y - m.p1.y, lm = std::hypot(mx, my);
        if (!(lm > 1e-9)) return std::nullopt;
        const double cote = (dx * (debut.y - m.p0.y) - dy * (debut.x - m.p0.x)) < 0 ? -1.0 : 1.0;
        const Point2D g{m.p1.x - my / lm * cote * w / 2, m.p1.y + mx / lm * cote * w / 2};
        const double det = dx * my - dy * mx;
        if (!(det * det > 1e-6 * (dx * dx + dy * dy) * lm * lm)) return std::nullopt;
        const double t = ((g.x - debut.x) * my - (g.y - debut.y) * mx) / det;
        return Point2D{debut.x + dx * t, debut.y + dy * t};
    };
    const std::optional<Point2D> ca = controle(propre), cb = controle(suivant);
    if (!ca || !cb) return std::nullopt;
    auto le_long = [&](Point2D q) { return ((q.x - debut.x) * ux + (q.y - debut.y) * uy) / lu; };
    const double sa = le_long(*ca), sb = le_long(*cb);
    if (!(sb < sa)) return std::nullopt;
    if (sa < 0) return ca;
    if (sb > 0) return cb;
    return std::nullopt;
}

// Whether `propre` comes first of the two halves that start at one crossing
// point, in an order that does not depend on which of the two asks: the
// searches for where their edges meet take them in that order, so that both
// halves find the same point.
bool PropreDAbord(const Cubic& propre, const Cubic& autre) {
    return !(std::tie(autre.p1.x, autre.p1.y, autre.p2.x, autre.p2.y, autre.p3.x, autre.p3.y) <
             std::tie(propre.p1.x, propre.p1.y, propre.p2.x, propre.p2.y, propre.p3.x, propre.p3.y));
}

// The straight drawers' inner edges of the two halves that start at a
// shifted crossing "1" start where the edge lines along their first legs meet
// on the link (w / (2 sin) from the crossing point), each then running to its
// first control on its middle leg moved out. Where a first leg is short
// against that reach (a half that turns at a control near the crossing
// point, a narrow corner's half), that control lies behind the start: the
// edge's first leg ran back along the line, the edge starting up to half a
// band and more off its half, into the other half's band. The two edges are
// their halves' control polygons moved out leg by leg, w/2 off them on the
// inside of the turn: they start instead where those two polygons meet first
// (`propre` and `autre`: the first sub-pieces of the two halves that start
// at s), with the leg of `propre` that point lies on; none where the meeting
// lies on both first legs (the start as it is), for an edge behind a half,
// polygons that do not meet within the first sub-pieces, or a point that
// leaves both halves on one side of the line to it from the outer edges'
// start (halves that come back side by side nearer than the band). Both
// halves find the same point.
struct DebutDuCoudeDroit {
    Point2D debut;
    int jambe = 0;
};
std::optional<DebutDuCoudeDroit> DebutAuCoudeDroit(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre,
                                                   double w) {
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9) || !(w > 0)) return std::nullopt;
    const Point2D e{(debut.x - s.x) / l, (debut.y - s.y) / l};
    // Ahead of both halves' first legs: the inside of the turn.
    for (const Cubic* m : {&propre, &autre})
        if (!((m->p1.x - m->p0.x) * e.x + (m->p1.y - m->p0.y) * e.y > 1e-9)) return std::nullopt;
    const bool propreDAbord = PropreDAbord(propre, autre);
    const Cubic& m1 = propreDAbord ? propre : autre;
    const Cubic& m2 = propreDAbord ? autre : propre;
    // A half's polygon moved out by w/2 to debut's side, leg by leg, its
    // corners where the moved legs' lines meet (legs of no length left out):
    // its points, and for each the leg of the half (0 to 2) the polygon runs
    // along from it.
    struct Decale {
        std::array<Point2D, 4> p;
        std::array<int, 4> jambe;
        int n = 0;
    };
    auto decaler = [&](const Cubic& m, Decale& o) {
        const std::array<Point2D, 4> q{m.p0, m.p1, m.p2, m.p3};
        const double dx = m.p1.x - m.p0.x, dy = m.p1.y - m.p0.y;
        const double cote = (dx * e.y - dy * e.x) >= 0 ? w / 2 : -w / 2;
        std::array<Point2D, 3> a, b;
        std::array<int, 3> k;
        int n = 0;
        for (int j = 0; j < 3; ++j) {
            const Point2D u = q[static_cast<size_t>(j)], v = q[static_cast<size_t>(j) + 1];
            const double lx = v.x - u.x, ly = v.y - u.y, ll = std::hypot(lx, ly);
            if (!(ll > 1e-9 * w)) continue;
            const Point2D nn{-ly / ll * cote, lx / ll * cote};
            a[static_cast<size_t>(n)] = {u.x + nn.x, u.y + nn.y};
            b[static_cast<size_t>(n)] = {v.x + nn.x, v.y + nn.y};
            k[static_cast<size_t>(n)] = j;
            ++n;
        }
        if (n == 0) return false;
        o.n = 0;
        o.p[0] = a[0];
        o.jambe[0] = k[0];
        for (int j = 1; j < n; ++j) {
            const size_t i = static_cast<size_t>(j);
            const double rx = b[i - 1].x - a[i - 1].x, ry = b[i - 1].y - a[i - 1].y;
            const double sx = b[i].x - a[i].x, sy = b[i].y - a[i].y;
            const double det = rx * sy - ry * sx;
            // (Legs in line: the corner at their common point.)
            Point2D c = b[i - 1];
            if (det * det > 1e-12 * (rx * rx + ry * ry) * (sx * sx + sy * sy)) {
                const double t = ((a[i].x - a[i - 1].x) * sy - (a[i].y - a[i - 1].y) * sx) / det;
                c = {a[i - 1].x + rx * t, a[i - 1].y + ry * t};
            }
            o.p[static_cast<size_t>(++o.n)] = c;
            o.jambe[static_cast<size_t>(o.n)] = k[i];
        }
        o.p[static_cast<size_t>(++o.n)] = b[static_cast<size_t>(n) - 1];
        return true;
    };
    Decale o1, o2;
    if (!decaler(m1, o1) || !decaler(m2, o2)) return std::nullopt;
    // The first meeting: the least sum of the lengths along the two polygons
    // (at a corner of a polygon, on the leg before it: the polygons of halves
    // whose legs run in line can meet where their first legs end).
    double meilleure = 1e300;
    int j1 = 0, j2 = 0;
    Point2D x{};
    double avant1 = 0;
    auto distance = [](Point2D p, Point2D q) { return std::hypot(q.x - p.x, q.y - p.y); };
    for (int i = 0; i < o1.n; ++i) {
        const Point2D a = o1.p[static_cast<size_t>(i)], b = o1.p[static_cast<size_t>(i) + 1];
        const double la = std::hypot(b.x - a.x, b.y - a.y);
        double avant2 = 0;
        for (int j = 0; j < o2.n; ++j) {
            const Point2D c = o2.p[static_cast<size_t>(j)], d = o2.p[static_cast<size_t>(j) + 1];
            const double lc = std::hypot(d.x - c.x, d.y - c.y);
            const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
            const double det = rx * sy - ry * sx;
            if (det != 0) {
                const double ta = ((c.x - a.x) * sy - (c.y - a.y) * sx) / det;
                const double tb = ((c.x - a.x) * ry - (c.y - a.y) * rx) / det;
                if (ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1 && avant1 + ta * la + avant2 + tb * lc < meilleure - 1e-9 * w) {
                    meilleure = avant1 + ta * la + avant2 + tb * lc;
                    x = {a.x + rx * ta, a.y + ry * ta};
                    j1 = o1.jambe[static_cast<size_t>(i > 0 && distance(x, a) < 1e-6 * w ? i - 1 : i)];
                    j2 = o2.jambe[static_cast<size_t>(j > 0 && distance(x, c) < 1e-6 * w ? j - 1 : j)];
                }
            }
            avant2 += lc;
        }
        avant1 += la;
    }
    if (!(meilleure < 1e300) || (j1 == 0 && j2 == 0)) return std::nullopt;
    // (Only past the start: nearer s the halves curve away from each other.)
    if (!((x.x - s.x) * e.x + (x.y - s.y) * e.y > l + 1e-9 * w)) return std::nullopt;
    // (As DebutAuCoude: halves that come back side by side keep the start.)
    const Point2D o{2 * s.x - debut.x, 2 * s.y - debut.y};
    // (The halves as drawn: their control polygons, each leg in 16 steps.)
    auto cote = [&](const Cubic& m) {
        const std::array<Point2D, 4> c{m.p0, m.p1, m.p2, m.p3};
        Point2D q = m.p3;
        bool trouve = false;
        for (size_t j = 0; j < 3 && !trouve; ++j)
            for (int k = 1; k <= 16 && !trouve; ++k) {
                q = {c[j].x + (c[j + 1].x - c[j].x) * k / 16, c[j].y + (c[j + 1].y - c[j].y) * k / 16};
                trouve = std::hypot(q.x - s.x, q.y - s.y) > 0.05 * w;
            }
        return (x.x - o.x) * (q.y - o.y) - (x.y - o.y) * (q.x - o.x);
    };
    if (!(cote(m1) * cote(m2) < 0)) return std::nullopt;
    return DebutDuCoudeDroit{x, propreDAbord ? j1 : j2};
}

// An edge is its half's control polygon moved out by w/2 leg by leg: where
// the half turns hard (the loop round a grid corner whose crossings are
// shifted out, a tight turn of a free-hand graph) that curve strays from the
// parallel in its middle, outwards on the outer side of the turn and inwards
// on the inner side. Where its middle point lies more than a twelfth of the
// band off the point at w/2 from the median's middle point, its two control
// legs are lengthened or shortened, each along its own direction (its ends
// and end directions stay), until it lies there; the fit is kept only where
// it brings the edge's inner part (a third to two thirds of the way) nearer
// to w/2 from the median. (Where that cannot be done, see RamenerLeMilieu;
// then Resserrer below, for an edge whose middle lies right but which strays
// either side of it.)
double DistanceAuxLignes(Point2D q, const std::vector<Point2D>& a, const std::vector<Point2D>& b);
Point2D EcartAuSegment(Point2D q, Point2D a, Point2D b);
void SuivreLeDecalage(Bord& e, const Cubic& m, double w, int cote, bool finFixe = false);

class Parallele {
public:
    Parallele(const Cubic& m, double w) : m_(m), w_(w) {
        q_ = outils_contours::PointSurCubique(m, 0.5);
        const Point2D t = outils_contours::TangenteSurCubique(m, 0.5);
        const double lt = std::hypot(t.x, t.y);
        valide_ = lt > 1e-9;
        if (valide_) n_ = {-t.y / lt, t.x / lt};
    }

    // (The Interpolation outlines take Resserrer only, `milieu` false;
    // `finFixe` at the last sub-piece, see RamenerLeMilieu. `surLaCoupe`:
    // the edge starts on the cut of a dead end's own shifted crossing, see
    // Resserrer.)
    void Ramener(Bord& e, bool milieu = true, bool finFixe = false, bool surLaCoupe = false) {
        if (!valide_) return;
        if (milieu) RamenerLeMilieu(e, finFixe);
        Resserrer(e, surLaCoupe);
    }

private:
    void RamenerLeMilieu(Bord& e, bool finFixe) {
        const double w = w_;
        const Point2D q = q_, n = n_;
        const Point2D em = outils_contours::PointSurCubique(Cubic{e.debut, e.controle1, e.controle2, e.fin}, 0.5);
        const double cote = (em.x - q.x) * n.x + (em.y - q.y) * n.y >= 0 ? w / 2 : -w / 2;
        const Point2D cible{q.x + n.x * cote, q.y + n.y * cote};
        if (!PlusLoinQue(em.x - cible.x, em.y - cible.y, w / 12)) return;
        const double avant = Ecart(e);
        if (!(avant > w / 12)) return;
        if (AuMilieu(e, cible, avant)) return;
        // Where no such lengths bring the middle there or the edge strays no
        // less so, and it runs out more than a tenth of the band beyond w/2
        // from its half (at sixteenths), it takes the fit along its legs of
        // the edges of the Encapsulation outlines: round a half that leaves
        // a wall along it and turns straight back to its middle point, the
        // outer edge's end leg would have to turn back to bring its middle
        // to w/2, and the edge ran out 0.2 w beyond w/2. (At the last
        // sub-piece its end leg stays: the edges of both halves meet at its
        // end, and a longer end leg there drew a loop round that point.)
        std::vector<Point2D> fine;
        for (int k = 0; k <= kPasFin; ++k)
            fine.push_back(outils_contours::PointSurCubique(m_, static_cast<double>(k) / kPasFin));
        const std::vector<Point2D> aucune;
        const Cubic c{e.debut, e.controle1, e.controle2, e.fin};
        double dehors = 0;
        for (int k = 1; k < 16; ++k)
            dehors = std::max(dehors, DistanceAuxLignes(outils_contours::PointSurCubique(c, k / 16.0), fine, aucune));
        if (dehors - w / 2 > w / 10) SuivreLeDecalage(e, m_, w, cote > 0 ? 1 : -1, finFixe);
    }

    // The middle of e brought to `cible` (`avant`: how far it strays now),
    // where that can be done and brings it nearer.
    bool AuMilieu(Bord& e, Point2D cible, double avant) {
        const double w = w_;
        Point2D u{e.controle1.x - e.debut.x, e.controle1.y - e.debut.y};
        Point2D v{e.controle2.x - e.fin.x, e.controle2.y - e.fin.y};
        const double la = std::hypot(u.x, u.y), lb = std::hypot(v.x, v.y);
        if (!(la > 1e-9 && lb > 1e-9)) return false;
        u = {u.x / la, u.y / la};
        v = {v.x / lb, v.y / lb};
        const double det = u.x * v.y - u.y * v.x;
        if (!(std::fabs(det) > 0.1)) return false;
        // B(1/2) = (4 debut + 4 fin + 3 a u + 3 b v) / 8.
        const Point2D r{(8 * cible.x - 4 * e.debut.x - 4 * e.fin.x) / 3, (8 * cible.y - 4 * e.debut.y - 4 * e.fin.y) / 3};
        const double a = (r.x * v.y - r.y * v.x) / det;
        const double b = (u.x * r.y - u.y * r.x) / det;
        if (!(a > 0 && b > 0 && a < 3 * la && b < 3 * lb)) return false;
        Bord essai = e;
        essai.controle1 = {e.debut.x + a * u.x, e.debut.y + a * u.y};
        essai.controle2 = {e.fin.x + b * v.x, e.fin.y + b * v.y};
        if (!(Ecart(essai) < avant - w / 50)) return false;
        e = essai;
        return true;
    }

    // Where the half's curvature changes fast along it (the loop round a
    // dead end, whose tip turns ten times tighter than its start), the
    // edge, its control polygon moved out and its middle point brought to
    // w/2, still cuts in before that middle and runs out after it: 0.045 of
    // the band beyond w/2 three quarters of the way to the tip, where a
    // neighbouring band passing the tip at 0.9 w met it. An edge whose two
    // ends lie at w/2 from the half's ends (not a shifted crossing's or a
    // wall's start, nor the tilted end of a corner's tip), whose half turns
    // no tighter than w/2 (there the fold of the inner offset is cut
    // out after) and which runs out more than a twenty-fifth of the band
    // beyond w/2 between its ends, has its two control legs lengthened or
    // shortened, each along its own direction, to the lengths that keep it
    // nearest to w/2 all along (the farthest of its points at sixteenths);
    // kept where that brings it nearer.
    // So does the first edge of a dead end's loop from its crossing shifted
    // along the link, `surLaCoupe`: both halves cross there, and each edge
    // starts on the cut along the link, w / (2 sin a) from the crossing,
    // which is the line of its own first leg w/2 off the half's. Left out
    // of the fit, the loop's outer edge ran out 0.107 w beyond w/2 before
    // the tip (39 loops of the free-hand knots shifted 0.3: the crossing 1.4
    // times the loop's radius from the end point instead of twice, and the
    // halves turning round the side of the loop on a radius of 0.58 w, 0.96
    // w unshifted). The fit keeps the start and the directions of both
    // legs.
    void Resserrer(Bord& e, bool surLaCoupe) {
        const double w = w_, h = w / 2;
        auto aLaDemiBande = [h](Point2D p, Point2D q) {
            return std::fabs(std::hypot(p.x - q.x, p.y - q.y) - h) < 1e-6 * h;
        };
        if (!(surLaCoupe || aLaDemiBande(e.debut, m_.p0)) || !aLaDemiBande(e.fin, m_.p3)) return;
        // (Most edges keep w/2 along their half: each point of the edge at
        // eighths is first measured to the legs of the fine line from the
        // one at the same eighth on, leg by leg while they come nearer;
        // within w/25 beyond w/2 of one of them, with room for the
        // rounding, it is no farther from the whole line. Only the others
        // are measured to the whole line. The fine line's points are taken
        // as they are needed.)
        auto pointFin = [this](int k) {
            if (!pris_[static_cast<size_t>(k)]) {
                points_[static_cast<size_t>(k)] =
                    outils_contours::PointSurCubique(m_, static_cast<double>(k) / kPasFin);
                pris_[static_cast<size_t>(k)] = true;
            }
            return points_[static_cast<size_t>(k)];
        };
        const double assez = h + w / 25 - 2e-9 * w, assez2 = assez * assez;
        std::array<Point2D, 8> aMesurer{};
        size_t nAMesurer = 0;
        // (The edge's point at an eighth lies no farther from the fine line
        // than from the half's point at that eighth: the difference of the
        // two cubics, weighed there, tells it first.)
        const Point2D d0{e.debut.x - m_.p0.x, e.debut.y - m_.p0.y}, d1{e.controle1.x - m_.p1.x, e.controle1.y - m_.p1.y},
            d2{e.controle2.x - m_.p2.x, e.controle2.y - m_.p2.y}, d3{e.fin.x - m_.p3.x, e.fin.y - m_.p3.y};
        const double marge2 = (assez - 1e-9 * w) * (assez - 1e-9 * w);
        for (int k = 1; k < 8; ++k) {
            const double u = k / 8.0, v = 1 - u;
            const double b0 = v * v * v, b1 = 3 * u * v * v, b2 = 3 * u * u * v, b3 = u * u * u;
            const double dx = b0 * d0.x + b1 * d1.x + b2 * d2.x + b3 * d3.x;
            const double dy = b0 * d0.y + b1 * d1.y + b2 * d2.y + b3 * d3.y;
            if (dx * dx + dy * dy <= marge2) continue;
            const Point2D p = outils_contours::PointSurCubique(Cubic{e.debut, e.controle1, e.controle2, e.fin}, k / 8.0);
            auto auPas = [&](int i) {  // the square of the distance to the leg from fine point i - 1 to i
                const Point2D d = EcartAuSegment(p, pointFin(i - 1), pointFin(i));
                return d.x * d.x + d.y * d.y;
            };
            int i = k * kPasFin / 8;
            double pres = auPas(i);
            for (int sens : {-1, 1})
                for (int n = i + sens; pres > assez2 && n >= 1 && n <= kPasFin; n += sens) {
                    const double dn = auPas(n);
                    if (!(dn < pres)) break;
                    pres = dn;
                    i = n;
                }
            if (!(pres <= assez2)) aMesurer[nAMesurer++] = p;
        }
        if (nAMesurer == 0) return;
        if (!fine_) {
            fine_.emplace();
            for (int k = 0; k <= kPasFin; ++k) fine_->push_back(pointFin(k));
            serre_ = outils_contours::PlusSerreQue(m_, h);
        }
        if (serre_) return;
        const std::vector<Point2D> aucune;
        auto distance = [&](const Bord& b, double u) {
            const Point2D p = outils_contours::PointSurCubique(Cubic{b.debut, b.controle1, b.controle2, b.fin}, u);
            return DistanceAuxLignes(p, *fine_, aucune);
        };
        double dehors = -1e300;
        for (size_t k = 0; k < nAMesurer; ++k) dehors = std::max(dehors, DistanceAuxLignes(aMesurer[k], *fine_, aucune) - h);
        if (!(dehors > w / 25)) return;
        const Point2D u{e.controle1.x - e.debut.x, e.controle1.y - e.debut.y};
        const Point2D v{e.controle2.x - e.fin.x, e.controle2.y - e.fin.y};
        if (!(std::hypot(u.x, u.y) > 1e-9 && std::hypot(v.x, v.y) > 1e-9)) return;
        auto essai = [&](double fa, double fb) {
            Bord b = e;
            b.controle1 = {e.debut.x + fa * u.x, e.debut.y + fa * u.y};
            b.controle2 = {e.fin.x + fb * v.x, e.fin.y + fb * v.y};
            return b;
        };
        auto ecart = [&](const Bord& b) {
            double pire = 0;
            for (int k = 1; k < 16; ++k) pire = std::max(pire, std::fabs(distance(b, k / 16.0) - h));
            return pire;
        };
        // (A search by halved steps on the logarithms of the two factors,
        // from a quarter of a doubling down to a 256th, within a quarter to
        // four times the legs.)
        // (The eight steps round the point: the farthest point moves along
        // a valley that runs aslant the two factors.)
        constexpr int kDa[8] = {1, -1, 0, 0, 1, -1, 1, -1}, kDb[8] = {0, 0, 1, -1, 1, -1, -1, 1};
        double la = 0, lb = 0, pas = 0.25;
        const double avant = ecart(e);
        double meilleur = avant;
        while (pas >= 1.0 / 256) {
            bool mieux = false;
            for (int k = 0; k < 8; ++k) {
                const double na = la + kDa[k] * pas, nb = lb + kDb[k] * pas;
                if (std::fabs(na) > 2 || std::fabs(nb) > 2) continue;
                const double d = ecart(essai(std::exp2(na), std::exp2(nb)));
                if (d < meilleur) {
                    meilleur = d;
                    la = na;
                    lb = nb;
                    mieux = true;
                }
            }
            if (!mieux) pas /= 2;
        }
        if (meilleur < avant - w / 100) e = essai(std::exp2(la), std::exp2(lb));
    }

    static constexpr int kPasFin = 64;
    std::array<Point2D, kPasFin + 1> points_{};
    std::array<bool, kPasFin + 1> pris_{};
    std::optional<std::vector<Point2D>> fine_;
    bool serre_ = false;

    static constexpr int kPas = 24;

    // Whether hypot(x, y) > l, hypot taken only where the squares leave it
    // in doubt.
    static bool PlusLoinQue(double x, double y, double l) {
        const double d2 = x * x + y * y, l2 = l * l;
        if (d2 < l2 * (1 - 1e-9)) return false;
        if (d2 > l2 * (1 + 1e-9)) return true;
        return std::hypot(x, y) > l;
    }

    // How far the inner part of b strays from w/2 off the median line.
    double Ecart(const Bord& b) {
        using outils_contours::PointSurCubique;
        if (!echantillonnee_)
            for (int k = 0; k <= kPas; ++k) ligne_[static_cast<size_t>(k)] = PointSurCubique(m_, double(k) / kPas);
        echantillonnee_ = true;
        double pire = 0;
        for (double u : {1.0 / 3, 0.5, 2.0 / 3}) {
            const Point2D q = PointSurCubique(Cubic{b.debut, b.controle1, b.controle2, b.fin}, u);
            double d = 1e300;
            for (int k = 0; k < kPas; ++k) {
                const Point2D p0 = ligne_[static_cast<size_t>(k)], p1 = ligne_[static_cast<size_t>(k) + 1];
                const double dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
                const double s = l2 > 0 ? std::clamp(((q.x - p0.x) * dx + (q.y - p0.y) * dy) / l2, 0.0, 1.0) : 0;
                const double ex = q.x - p0.x - s * dx, ey = q.y - p0.y - s * dy;
                // (A segment surely no nearer than the nearest yet leaves
                // the least as it is.)
                if (ex * ex + ey * ey > d * d * (1 + 1e-9)) continue;
                d = std::min(d, std::hypot(ex, ey));
            }
            pire = std::max(pire, std::fabs(d - w_ / 2));
        }
        return pire;
    }

    Cubic m_;
    double w_;
    Point2D q_{}, n_{};
    bool valide_ = false;
    std::array<Point2D, kPas + 1> ligne_;
    bool echantillonnee_ = false;
};

// Values kept in the band-end cells pass through the number-text form, which
// writes -0 and non-finite values as 0.
using outils_contours::Canonique;

}  // namespace

bool DebutDeBordParCode(const ReglesExtremites& regles, char code, Extremite extremite, int bord, Point2D s,
                        double phi, double w, Point2D& debut) {
    const double alpha = regles.angleCroisement;
    const bool premiere = extremite == Extremite::Premiere;
    // A cut along the link or across it, where the edge lines meet its line:
    // at w / (2 sinus) from s. Under a median line of its own crossing angle
    // the cut is square once it would reach further than w from s (the
    // median runs within 30 degrees of the cut's line); otherwise when the
    // edge lines run within one degree of parallel to it.
    auto rasant = [&](double sinus) {
        return regles.selonLaMediane ? std::fabs(sinus) < 0.5 : PresqueParallele(sinus);
    };
    auto leLong = [&] { return (bord == 1) == premiere ? phi + Pi : phi; };
    auto enTravers = [&] { return bord == 1 ? phi + DemiPi : (premiere ? phi - DemiPi : phi + TroisDemiPi); };
    double d = w / 2;
    double theta = 0;
    auto couper = [&](double sinus, auto direction) {
        if (rasant(sinus)) {
            theta = DirectionBoutCarre(extremite, bord, phi, alpha);
        } else {
            d = w / (2 * sinus);
            theta = direction();
        }
    };
    switch (FamilleDuCode(code, extremite)) {
        case Famille::Croisement:
            if (regles.decalage) couper(std::sin(alpha), leLong);
            else theta = DirectionBoutCarre(extremite, bord, phi, alpha);
            break;
        case Famille::CroisementP:
            if (regles.decalageP) couper(std::sin(DemiPi - alpha), enTravers);
            else theta = DirectionBoutCarre(extremite, bord, phi, alpha);
            break;
        case Famille::MurT:
            if (regles.selonLaMediane) couper(std::sin(alpha), leLong);
            else theta = leLong();
            break;
        case Famille::MurL:
            if (regles.selonLaMediane) couper(std::sin(DemiPi - alpha), enTravers);
            else theta = enTravers();
            break;
        case Famille::Aucune:
            debut = s;
            return false;
    }
    debut = PointADistance(s, d, theta);
    return true;
}

void FinsDeBord(const Cubic& a, const Cubic& b, double w, bool dernier, const ConstructionCoin& coin, int bord,
                BordsBande& bande) {
    Bord& bordA = bord == 1 ? bande.bord1A : bande.bord2A;
    Bord& bordB = bord == 1 ? bande.bord1B : bande.bord2B;
    const double cote = bord == 1 ? DemiPi : -DemiPi;

    const double t = AngleTrigonometrique(a.p2.x, a.p2.y, a.p3.x, a.p3.y);
    const double inclinaison = coin.angleTangente - DemiPi;
    const double cosinus = std::cos(inclinaison);
    if (dernier && coin.actif && !PresqueParallele(cosinus)) {
        const double r = t - inclinaison;
        const double d = w / (2 * cosinus);
        bordA.fin = PointADistance(a.p3, d, r + cote);
    } else {
        bordA.fin = PointADistance(a.p3, w / 2, t + cote);
    }
    bordA.controle2 = Deplacer(a.p2, a.p3, bordA.fin);

    if (dernier) {
        bordB.fin = bordA.fin;
    } else {
        const double tb = AngleTrigonometrique(b.p3.x, b.p3.y, b.p2.x, b.p2.y);
        bordB.fin = PointADistance(b.p3, w / 2, tb + cote);
    }
    bordB.controle2 = Deplacer(b.p2, b.p3, bordB.fin);
}

void RedresserBordAligne(Bord& b) {
    const double dx = b.fin.x - b.debut.x, dy = b.fin.y - b.debut.y, l = std::hypot(dx, dy);
    if (!(l > 1e-9)) return;
    const double ux = dx / l, uy = dy / l;
    const double marge = 1e-9 * std::max({1.0, l, std::fabs(b.debut.x), std::fabs(b.debut.y)});
    bool dehors = false;
    for (Point2D c : {b.controle1, b.controle2}) {
        const double rx = c.x - b.debut.x, ry = c.y - b.debut.y;
        if (std::fabs(ux * ry - uy * rx) > marge) return;  // off the line: a curved or bent edge
        dehors = dehors || ux * rx + uy * ry < -marge;
    }
    if (!dehors) return;
    b.controle1 = outils_contours::Quart(b.debut, b.fin);
    b.controle2 = outils_contours::Quart(b.fin, b.debut);
}

void AjustementControlesBords(const Cubic& a, const Cubic& b, double w, BordsBande& bande) {
    // (Each middle leg's direction is taken once for both of its edges, and
    // the cosine and sine of each guide line's angle once for both of its
    // points: RotationXY as it stands, with them.)
    auto tourner = [](double cx, double cy, double x, double y, double c, double s) {
        const double dx = x - cx;
        const double dy = y - cy;
        const double xr = cx + dx * c + dy * s;
        const double yr = cy - dx * s + dy * c;
        return Point2D{outils_contours::Canonique(xr), outils_contours::Canonique(yr)};
    };
    // A control slides onto the guide line where its end leg's line meets it.
    // Where the half's polygon turns back at the control's corner, its middle
    // leg running back along the end leg (a half shorter than its legs, from
    // a crossing shifted sideways to a middle point just beside it), those
    // lines meet far off: at 178 degrees, 42 w, a spike across the picture
    // in all three classic methods. A control there that would slide more
    // than 4 w stays where it is, as for a leg parallel to the guide. (The
    // limit is measured, not derived: such slides in the drawing check reach
    // 2.3 w; with 2.5 w the edges of seven knots shifted sideways 0.3 came
    // to cross.)
    auto ajuster = [w, &tourner](const Cubic& m, Point2D m1, Point2D m2, double direction, double cote, Bord& bord) {
        const double t = direction + cote;
        const double cosinus = std::cos(t), sinus = std::sin(t);
        const Point2D g1 = tourner(m1.x, m1.y, m1.x + w / 2, m1.y, cosinus, sinus);
        const Point2D g2 = tourner(m2.x, m2.y, m2.x + w / 2, m2.y, cosinus, sinus);
        // (`enArriere`: the half's polygon turns back at the corner.)
        auto glisser = [&](Point2D fixe, Point2D& controle, bool enArriere) {
            const ModuleDessin::IntersectionResult r =
                ModuleDessin::IntersectionXY(fixe.x, fixe.y, controle.x, controle.y, g1.x, g1.y, g2.x, g2.y);
            if (r.paralleles) return;
            if (enArriere && std::hypot(r.x - controle.x, r.y - controle.y) > 4 * w) return;
            controle = {r.x, r.y};
        };
        auto produit = [](Point2D p, Point2D q, Point2D r) {
            return (q.x - p.x) * (r.x - q.x) + (q.y - p.y) * (r.y - q.y);
        };
        glisser(bord.debut, bord.controle1, produit(m.p0, m.p1, m.p2) < 0);
        glisser(bord.fin, bord.controle2, produit(m.p3, m.p2, m.p1) < 0);
    };
    // Both middle legs run in the strand's direction of travel.
    const double da = AngleTrigonometrique(a.p1.x, a.p1.y, a.p2.x, a.p2.y);
    const double db = AngleTrigonometrique(b.p2.x, b.p2.y, b.p1.x, b.p1.y);
    ajuster(a, a.p1, a.p2, da, DemiPi, bande.bord1A);
    ajuster(b, b.p2, b.p1, db, DemiPi, bande.bord1B);
    ajuster(a, a.p1, a.p2, da, -DemiPi, bande.bord2A);
    ajuster(b, b.p2, b.p1, db, -DemiPi, bande.bord2B);
}

namespace {

// Whether the edges bordsA[premier .. n - 1] and bordsB[premier .. n - 1],
// which end at one point, can cross only there: the control points of each
// side lie in a cone from that point (half-angle under 87 degrees) on
// either side of one line through it, the line between the directions in
// which the two last edges leave it. Each cubic lies in the hull of its
// control points, and the points taken along it within rounding of it, so
// that their lines can then meet only within far less than 1e-6 of the end
// point (coordinates up to 2e5), where no cut is made.
bool Separes(Bord* const* bordsA, Bord* const* bordsB, int premier, int n) {
    const Point2D fin = bordsA[n - 1]->fin;
    constexpr double kBorne = 1e5;
    if (bordsB[n - 1]->fin.x != fin.x || bordsB[n - 1]->fin.y != fin.y ||
        !(std::fabs(fin.x) < kBorne && std::fabs(fin.y) < kBorne))
        return false;
    auto direction = [&](const Bord& b, Point2D& u) {
        for (Point2D q : {b.controle2, b.controle1, b.debut}) {
            const double dx = q.x - fin.x, dy = q.y - fin.y, l = std::sqrt(dx * dx + dy * dy);
            if (l > 1e-6) {
                u = {dx / l, dy / l};
                return true;
            }
        }
        return false;
    };
    Point2D ua{}, ub{};
    if (!direction(*bordsA[n - 1], ua) || !direction(*bordsB[n - 1], ub)) return false;
    const Point2D normale{ua.x - ub.x, ua.y - ub.y};
    const double n2 = normale.x * normale.x + normale.y * normale.y;
    if (!(n2 > 1e-6)) return false;
    // cos 87 degrees, squared.
    constexpr double kCos2 = 0.0523359562429438 * 0.0523359562429438;
    const double seuil = kCos2 * n2;
    // (A point within kBorne of the end lies within twice kBorne of the
    // origin; the last edge's end is the end itself.)
    auto dansLeCone = [&](Bord* const* bords, double signe) {
        auto dedans = [&](Point2D q) {
            const double dx = q.x - fin.x, dy = q.y - fin.y, d2 = dx * dx + dy * dy;
            if (d2 == 0) return true;
            const double p = signe * (dx * normale.x + dy * normale.y);
            return d2 < kBorne * kBorne && p > 0 && p * p > seuil * d2;
        };
        for (int e = premier; e < n; ++e) {
            const Bord& b = *bords[e];
            if (!(dedans(b.debut) && dedans(b.controle1) && dedans(b.controle2) && (e == n - 1 || dedans(b.fin))))
                return false;
        }
        return true;
    };
    return dansLeCone(bordsA, 1) && dansLeCone(bordsB, -1);
}

}  // namespace

void CoupeInterieureAuMilieu(Bord* const* bordsA, Bord* const* bordsB, int n, double w, double portee) {
    if (n < 1) return;
    const double r = portee > 0 ? portee : w / 2;
    // (Edges that cannot cross short of the end are left at once.)
    if (Separes(bordsA, bordsB, 0, n)) return;
    constexpr int kPas = 4;
    // The two edges as lines of points, each point with its edge and
    // parameter.
    struct Echantillon {
        Point2D p;
        int bord;
        double u;
        Point2D d;  // the edge's derivative there
    };
    const Point2D fin = bordsA[n - 1]->fin;
    // Only the edges that come within reach of the end can cross within w/2
    // of it: an edge whose control polygon stays farther off is left out,
    // with the ones before it.
    auto distance = [](Point2D p, Point2D q) {
        return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
    };
    auto proche = [&](const Bord& b) {
        double d = 1e300;
        for (Point2D q : {b.debut, b.controle1, b.controle2, b.fin}) d = std::min(d, distance(q, fin));
        const double l =
            distance(b.controle1, b.debut) + distance(b.controle2, b.controle1) + distance(b.fin, b.controle2);
        return d <= r + l;
    };
    int premier = n;
    while (premier > 0 && proche(*bordsA[premier - 1]) && proche(*bordsB[premier - 1])) --premier;
    if (premier == n || (premier > 0 && Separes(bordsA, bordsB, premier, n))) return;
    thread_local std::vector<Echantillon> la, lb;
    auto ligne = [&](Bord* const* bords, std::vector<Echantillon>& l) {
        l.clear();
        for (int e = premier; e < n; ++e) {
            const Bord& b = *bords[e];
            const Cubic c{b.debut, b.controle1, b.controle2, b.fin};
            for (int k = e == premier ? 0 : 1; k <= kPas; ++k) {
                const double u = static_cast<double>(k) / kPas;
                l.push_back({outils_contours::PointSurCubique(c, u), e, u, outils_contours::TangenteSurCubique(c, u)});
            }
        }
    };
    ligne(bordsA, la);
    ligne(bordsB, lb);
    // The box of each segment of the lines of points (segment k from point
    // k - 1 to point k): the box of the control points of the edge's piece
    // between them, which holds that piece (a chord alone can pass on the
    // far side of a crossing that lies nearer to the end than the piece's
    // bulge, where an edge hooks back just before the end). And the segments
    // that come within half the band of the end: a crossing on any other
    // lies farther off (with a margin well above rounding), so that only
    // pairs of those are tried.
    struct Boite {
        double x0, x1, y0, y1;
    };
    thread_local std::vector<Boite> ba, bb;
    thread_local std::vector<size_t> pa, pb;
    const double marge = r + 1e-6 * (1 + std::fabs(fin.x) + std::fabs(fin.y) + w);
    auto segments = [&](Bord* const* bords, const std::vector<Echantillon>& l, std::vector<Boite>& boites,
                        std::vector<size_t>& pres) {
        boites.resize(l.size());
        pres.clear();
        for (size_t k = l.size() - 1; k >= 1; --k) {
            const Point2D p0 = l[k - 1].p, p1 = l[k].p;
            // (The piece's start is its own edge's start where the segment
            // runs from the end of the edge before.)
            const bool suite = l[k - 1].bord == l[k].bord;
            const Bord& e = *bords[l[k].bord];
            const Point2D d0 = suite ? l[k - 1].d
                                     : Point2D{3 * (e.controle1.x - e.debut.x), 3 * (e.controle1.y - e.debut.y)};
            const double du = (l[k].u - (suite ? l[k - 1].u : 0.0)) / 3;
            const Point2D q0{p0.x + d0.x * du, p0.y + d0.y * du};
            const Point2D q1{p1.x - l[k].d.x * du, p1.y - l[k].d.y * du};
            const Boite b{std::min({p0.x, p1.x, q0.x, q1.x}), std::max({p0.x, p1.x, q0.x, q1.x}),
                          std::min({p0.y, p1.y, q0.y, q1.y}), std::max({p0.y, p1.y, q0.y, q1.y})};
            boites[k] = b;
            const double dx = std::max({0.0, b.x0 - fin.x, fin.x - b.x1});
            const double dy = std::max({0.0, b.y0 - fin.y, fin.y - b.y1});
            if (!(dx * dx + dy * dy > marge * marge)) pres.push_back(k);
        }
    };
    segments(bordsA, la, ba, pa);
    segments(bordsB, lb, bb, pb);
    // The crossing within half the band of the end nearest the link ends
    // (the least sum of the two edges' positions, sub-pieces and parameter;
    // farther off, as at the crossing of a dead end's loop with itself, the
    // edges cross for good reason): first where the chords of two pieces
    // cross, refined on the cubics themselves (Newton's method); where no
    // chords cross so, on the cubics of the pieces whose boxes meet, from the
    // pieces' middles. Round a point whose crossings lie so near it that the
    // inner edges start past the middle of the trait (a crossing angle of 30
    // degrees with a shift towards the point), the two edges hook back and
    // cross more than once: cut at the crossing nearest the link ends, no
    // crossing is left on the edges kept (any other lies further along one
    // of them), and the loops between the crossings go.
    auto parametre = [](const Echantillon& avant, const Echantillon& apres, double f) {
        const double u0 = avant.bord == apres.bord ? avant.u : 0.0;
        return u0 + (apres.u - u0) * f;
    };
    bool trouve = false;
    int ea = 0, eb = 0;
    double ua = 0, ub = 0;
    Point2D croisement{};
    for (const bool parLesCordes : {true, false}) {
        for (size_t i : pa) {
            for (size_t j : pb) {
                const Boite& xa = ba[i];
                const Boite& xb = bb[j];
                if (xa.x1 < xb.x0 || xb.x1 < xa.x0 || xa.y1 < xb.y0 || xb.y1 < xa.y0) continue;
                const int ei = la[i].bord, ej = lb[j].bord;
                // (Only a crossing nearer the link ends than the one found.)
                if (trouve && ei + parametre(la[i - 1], la[i], 0) + ej + parametre(lb[j - 1], lb[j], 0) >=
                                  ea + ua + eb + ub)
                    continue;
                const Point2D a0 = la[i - 1].p, a1 = la[i].p, b0 = lb[j - 1].p, b1 = lb[j].p;
                double s = 0, t = 0;
                const bool cordes = outils_contours::CroisementDeSegments(a0, a1, b0, b1, s, t);
                if (cordes != parLesCordes) continue;
                if (cordes) {
                    const Point2D x{a0.x + (a1.x - a0.x) * s, a0.y + (a1.y - a0.y) * s};
                    const double loin = distance(x, fin);
                    if (loin < 1e-6 || loin > r) continue;
                } else {
                    s = t = 0.5;
                }
                const Cubic ca{bordsA[ei]->debut, bordsA[ei]->controle1, bordsA[ei]->controle2, bordsA[ei]->fin};
                const Cubic cb{bordsB[ej]->debut, bordsB[ej]->controle1, bordsB[ej]->controle2, bordsB[ej]->fin};
                double va = parametre(la[i - 1], la[i], s), vb = parametre(lb[j - 1], lb[j], t);
                for (int k = 0; k < (cordes ? 4 : 8); ++k) {
                    const Point2D qa = outils_contours::PointSurCubique(ca, va);
                    const Point2D qb = outils_contours::PointSurCubique(cb, vb);
                    const Point2D da = outils_contours::TangenteSurCubique(ca, va);
                    const Point2D db = outils_contours::TangenteSurCubique(cb, vb);
                    const double det = -da.x * db.y + db.x * da.y;
                    if (det == 0) break;
                    const double rx = qb.x - qa.x, ry = qb.y - qa.y;
                    const double nva = va + (-rx * db.y + db.x * ry) / det, nvb = vb + (da.x * ry - da.y * rx) / det;
                    if (!(nva >= 0 && nva <= 1 && nvb >= 0 && nvb <= 1)) break;
                    va = nva;
                    vb = nvb;
                }
                const Point2D x = outils_contours::PointSurCubique(ca, va);
                if (!cordes) {
                    // A crossing the chords did not show: the cubics must cross
                    // there (not run along each other, as where an edge folds
                    // back on its own line), clear of the end and within half
                    // the band of it, further along edge A than any found.
                    const Point2D y = outils_contours::PointSurCubique(cb, vb);
                    const double loin = distance(x, fin);
                    if (!(distance(x, y) < 1e-6 && loin > 1e-6 && loin <= r)) continue;
                    const Point2D da = outils_contours::TangenteSurCubique(ca, va);
                    const Point2D db = outils_contours::TangenteSurCubique(cb, vb);
                    const double la2 = std::hypot(da.x, da.y), lb2 = std::hypot(db.x, db.y);
                    if (!(la2 > 1e-9 && lb2 > 1e-9) || PresqueParallele((da.x * db.y - da.y * db.x) / (la2 * lb2)))
                        continue;
                }
                if (trouve && ei + va + ej + vb >= ea + ua + eb + ub) continue;
                trouve = true;
                ea = ei;
                eb = ej;
                ua = va;
                ub = vb;
                croisement = x;
            }
        }
        if (trouve) break;
    }
    if (!trouve) return;
    // Each edge is cut there, and the edges after it shrink to the
    // crossing point.
    // (A crossing at the very start of an edge ends the edge before.)
    auto couper = [&](Bord* const* bords, int e, double u) {
        Bord& b = *bords[e];
        int apres = e + 1;
        if (e > 0 && std::hypot(b.debut.x - croisement.x, b.debut.y - croisement.y) < 1e-6) {
            bords[e - 1]->fin = croisement;
            apres = e;
        } else {
            Cubic premiere, seconde;
            outils_contours::CouperCubique(Cubic{b.debut, b.controle1, b.controle2, b.fin}, u, premiere, seconde);
            b = {premiere.p0, premiere.p1, premiere.p2, croisement};
        }
        for (int k = apres; k < n; ++k) *bords[k] = {croisement, croisement, croisement, croisement};
    };
    couper(bordsA, ea, ua);
    couper(bordsB, eb, ub);
}

namespace {

// A half's median line and its offset by d to one side, sampled sub-piece by
// sub-piece (each point with its sub-piece and parameter).
struct PointDecale {
    Point2D p;
    int morceau;
    double u;
};

Point2D DirectionUnitaire(Point2D t) {
    const double l = std::hypot(t.x, t.y);
    return l > 0 ? Point2D{t.x / l, t.y / l} : Point2D{0, 0};
}

// The direction of travel of c at u, taken a little further on where the
// curve stands still (a control point on its end).
Point2D DirectionSurCubique(const Cubic& c, double u) {
    const Point2D t = outils_contours::TangenteSurCubique(c, u);
    // (Its length taken once where it serves as is.)
    const double l = std::hypot(t.x, t.y);
    if (l < 1e-9) return DirectionUnitaire(outils_contours::TangenteSurCubique(c, u < 0.5 ? u + 1e-3 : u - 1e-3));
    return l > 0 ? Point2D{t.x / l, t.y / l} : Point2D{0, 0};
}

// The offset from the point of segment a b nearest q to q.
Point2D EcartAuSegment(Point2D q, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, ll = dx * dx + dy * dy;
    const double u = ll > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / ll, 0.0, 1.0) : 0.0;
    return {q.x - (a.x + u * dx), q.y - (a.y + u * dy)};
}

// (The nearest leg found by the square of the distance; the distance itself
// taken once, from it.)
double DistanceAuxLignes(Point2D q, const std::vector<Point2D>& a, const std::vector<Point2D>& b) {
    double d2 = std::numeric_limits<double>::infinity(), ex = 0, ey = 0;
    for (const std::vector<Point2D>* l : {&a, &b})
        for (size_t i = 1; i < l->size(); ++i) {
            const Point2D e = EcartAuSegment(q, (*l)[i - 1], (*l)[i]);
            const double e2 = e.x * e.x + e.y * e.y;
            if (e2 < d2) d2 = e2, ex = e.x, ey = e.y;
        }
    return d2 < std::numeric_limits<double>::infinity() ? std::hypot(ex, ey) : 1e300;
}

// A polyline whose legs are looked at by runs of a few, each run bounded by
// a circle: a point farther than limite from a run's circle comes nearer
// than limite to none of its legs.
class LigneParSuites {
public:
    explicit LigneParSuites(std::vector<Point2D> points) : l_(std::move(points)) {
        const std::vector<Point2D>& l = l_;
        constexpr size_t kParSuite = 4;
        suites_.reserve(l.size() / kParSuite + 1);
        for (size_t de = 1; de < l.size(); de += kParSuite) {
            const size_t a = std::min(l.size(), de + kParSuite);
            double x0 = l[de - 1].x, x1 = x0, y0 = l[de - 1].y, y1 = y0;
            for (size_t i = de; i < a; ++i)
                x0 = std::min(x0, l[i].x), x1 = std::max(x1, l[i].x), y0 = std::min(y0, l[i].y),
                y1 = std::max(y1, l[i].y);
            const Point2D c{(x0 + x1) / 2, (y0 + y1) / 2};
            double r2 = 0;
            for (size_t i = de - 1; i < a; ++i)
                r2 = std::max(r2, (l[i].x - c.x) * (l[i].x - c.x) + (l[i].y - c.y) * (l[i].y - c.y));
            suites_.push_back({de, a, c, std::sqrt(r2)});
        }
    }

    const std::vector<Point2D>& Points() const { return l_; }

    // Whether one of the points q comes nearer than `limite` to the
    // polyline, as DistanceAuxLignes(q, l, {}) measures it (by the same
    // nearest leg, to the same distance): a leg of a run passed over is not
    // the nearest where the nearest comes nearer than that.
    bool UnPointPlusPres(const std::vector<Point2D>& q, double limite) const {
        const std::vector<double> portees = Portees(limite);
        for (Point2D p : q)
            if (PlusPres(p, limite, portees)) return true;
        return false;
    }

    bool PlusPres(Point2D p, double limite) const { return PlusPres(p, limite, Portees(limite)); }

    // DistanceAuxLignes(p, l, {}), by the same nearest leg, where it lies
    // beyond `auDela`; else some distance no greater than auDela. Every leg
    // of a run lies within its circle: the nearest leg comes no farther from
    // p than the farthest side of the nearest circle, and a run whose circle
    // lies beyond that holds no leg as near (with room for the rounding of
    // the distances, so that the legs left out are not the nearest as their
    // squares are compared).
    double Distance(Point2D p, double auDela = -1) const {
        if (suites_.empty()) return 1e300;
        double borne = std::numeric_limits<double>::infinity();
        for (const Suite& s : suites_)
            borne = std::min(borne, std::sqrt((p.x - s.centre.x) * (p.x - s.centre.x) +
                                              (p.y - s.centre.y) * (p.y - s.centre.y)) +
                                        s.rayon);
        const double marge = borne * (1 + 1e-9) + 1e-9;
        if (marge < auDela) return auDela;
        // (Past a leg nearer than auDela, whatever the nearest.)
        const double assez = auDela > 0 ? auDela * auDela * (1 - 1e-9) : -1;
        double d2 = std::numeric_limits<double>::infinity(), ex = 0, ey = 0;
        for (const Suite& s : suites_) {
            const double cx = p.x - s.centre.x, cy = p.y - s.centre.y, portee = marge + s.rayon;
            if (cx * cx + cy * cy > portee * portee) continue;
            for (size_t i = s.de; i < s.a; ++i) {
                const Point2D e = EcartAuSegment(p, l_[i - 1], l_[i]);
                const double e2 = e.x * e.x + e.y * e.y;
                if (e2 < d2) d2 = e2, ex = e.x, ey = e.y;
            }
            if (d2 < assez) break;
        }
        return std::hypot(ex, ey);
    }

private:
    // How far from each run's centre a point can come nearer than limite to
    // one of its legs (squared, with room for the rounding of the
    // distances).
    std::vector<double> Portees(double limite) const {
        std::vector<double> r(suites_.size());
        for (size_t k = 0; k < suites_.size(); ++k) {
            const double seuil = (limite + suites_[k].rayon) * (1 + 1e-9) + 1e-9;
            r[k] = seuil * seuil;
        }
        return r;
    }

    bool PlusPres(Point2D p, double limite, const std::vector<double>& portees) const {
        double d2 = std::numeric_limits<double>::infinity(), ex = 0, ey = 0;
        for (size_t k = 0; k < suites_.size(); ++k) {
            const Suite& s = suites_[k];
            const double cx = p.x - s.centre.x, cy = p.y - s.centre.y;
            if (cx * cx + cy * cy > portees[k]) continue;
            for (size_t i = s.de; i < s.a; ++i) {
                const Point2D e = EcartAuSegment(p, l_[i - 1], l_[i]);
                const double e2 = e.x * e.x + e.y * e.y;
                if (e2 < d2) d2 = e2, ex = e.x, ey = e.y;
            }
        }
        return d2 < std::numeric_limits<double>::infinity() && std::hypot(ex, ey) < limite;
    }

    struct Suite {
        size_t de, a;  // legs de to a - 1 (leg i from l[i - 1] to l[i])
        Point2D centre;
        double rayon;
    };
    std::vector<Point2D> l_;
    std::vector<Suite> suites_;
};

// The cubic from s to e leaving s in direction ds and reaching e in
// direction de that lies nearest (least squares) to the points q, taken at
// chord-length parameters, or at evenly spaced ones with `parPas`.
Bord CubiqueParLesPoints(Point2D s, Point2D ds, Point2D e, Point2D de, const std::vector<Point2D>& q,
                         bool parPas = false) {
    const double corde = std::hypot(e.x - s.x, e.y - s.y);
    double la = corde / 3, lb = corde / 3;
    double total = 0;
    for (size_t i = 1; i < q.size(); ++i) total += std::hypot(q[i].x - q[i - 1].x, q[i].y - q[i - 1].y);
    if (total > 0 && q.size() > 2) {
        double cumul = 0;
        double a11 = 0, a12 = 0, a22 = 0, r1 = 0, r2 = 0;
        const double dsde = ds.x * de.x + ds.y * de.y;
        for (size_t i = 1; i + 1 < q.size(); ++i) {
            cumul += std::hypot(q[i].x - q[i - 1].x, q[i].y - q[i - 1].y);
            const double u = parPas ? static_cast<double>(i) / static_cast<double>(q.size() - 1) : cumul / total;
            const double v = 1 - u;
            const double b0 = v * v * v, b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
            const Point2D r0{q[i].x - (b0 + b1) * s.x - (b2 + b3) * e.x, q[i].y - (b0 + b1) * s.y - (b2 + b3) * e.y};
            a11 += b1 * b1;
            a12 -= b1 * b2 * dsde;
            a22 += b2 * b2;
            r1 += b1 * (r0.x * ds.x + r0.y * ds.y);
            r2 -= b2 * (r0.x * de.x + r0.y * de.y);
        }
        const double det = a11 * a22 - a12 * a12;
        if (std::fabs(det) > 1e-12) {
            const double x = (r1 * a22 - r2 * a12) / det, y = (a11 * r2 - a12 * r1) / det;
            if (x > 0 && y > 0 && x < 2 * corde && y < 2 * corde) {
                la = x;
                lb = y;
            }
        }
    }
    return {s, {s.x + la * ds.x, s.y + la * ds.y}, {e.x - lb * de.x, e.y - lb * de.y}, e};
}

// How far edge b strays from the polyline q (an offset as sampled): the
// farthest of its points at sixteenths.
double EcartAuDecalage(const Bord& b, const std::vector<Point2D>& q) {
    double pire = 0;
    for (int k = 1; k < 16; ++k) {
        const Point2D p = outils_contours::PointSurCubique({b.debut, b.controle1, b.controle2, b.fin}, k / 16.0);
        double d2 = std::numeric_limits<double>::infinity();
        for (size_t i = 1; i < q.size(); ++i) {
            const Point2D e = EcartAuSegment(p, q[i - 1], q[i]);
            d2 = std::min(d2, e.x * e.x + e.y * e.y);
        }
        pire = std::max(pire, d2);
    }
    return std::sqrt(pire);
}

// Whether a median half turns tighter than w/2 somewhere.
bool PlusSerreQueLaBande(const Cubic* medA, const Cubic* medB, int n, double w) {
    for (int e = 0; e < n; ++e)
        if (outils_contours::PlusSerreQue(medA[e], w / 2) || outils_contours::PlusSerreQue(medB[e], w / 2)) return true;
    return false;
}

// The points taken along the median halves, `pas` per sub-piece.
int PasDesDecalages(int n) { return std::max(4, 64 / n); }

// The two median halves of a run of sub-pieces (half A's first), as the
// edges are measured against them. (Taken once per trait, for every band
// and every step that looks at them.)
struct LignesDesMoities {
    LignesDesMoities(const Cubic* medA, const Cubic* medB, int n)
        : moitie{LigneParSuites(Echantillons(medA, n)), LigneParSuites(Echantillons(medB, n))} {}

    const std::vector<Point2D>& operator[](int c) const { return moitie[c].Points(); }

    LigneParSuites moitie[2];

private:
    static std::vector<Point2D> Echantillons(const Cubic* med, int n) {
        const int pas = PasDesDecalages(n);
        std::vector<Point2D> l;
        l.reserve(static_cast<size_t>(n * pas + 1));
        for (int e = 0; e < n; ++e)
            for (int k = e == 0 ? 0 : 1; k <= pas; ++k)
                l.push_back(outils_contours::PointSurCubique(med[e], static_cast<double>(k) / pas));
        return l;
    }
};

// The edges of one side follow the true offsets of their halves up to where
// those first meet half a band from both halves (`lignes` the halves as
// LignesDesMoities takes them), as SuivreLeDecalageAuMilieu tells.
void SuivreLesDecalages(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                        double w, const LignesDesMoities& lignes) {
    const double h = w / 2;
    const int pas = PasDesDecalages(n);
    // The side of the edges: that of their start at the link end.
    auto signe = [](const Cubic& m, Point2D debut) {
        const Point2D t = DirectionSurCubique(m, 0);
        return t.x * (debut.y - m.p0.y) - t.y * (debut.x - m.p0.x) >= 0 ? 1.0 : -1.0;
    };
    const double sa = signe(medA[0], bordsA[0]->debut), sb = signe(medB[0], bordsB[0]->debut);
    auto decale = [h](const Cubic& m, double u, double sg) {
        const Point2D p = outils_contours::PointSurCubique(m, u), t = DirectionSurCubique(m, u);
        return Point2D{p.x - sg * h * t.y, p.y + sg * h * t.x};
    };
    std::vector<PointDecale> oa, ob;
    for (int e = 0; e < n; ++e)
        for (int k = e == 0 ? 0 : 1; k <= pas; ++k) {
            const double u = static_cast<double>(k) / pas;
            oa.push_back({decale(medA[e], u, sa), e, u});
            ob.push_back({decale(medB[e], u, sb), e, u});
        }
    auto parametre = [](const PointDecale& avant, const PointDecale& apres, double f) {
        const double u0 = avant.morceau == apres.morceau ? avant.u : 0.0;
        return u0 + (apres.u - u0) * f;
    };
    // Each half's edges follow its offset up to the meeting point x.
    auto suivre = [&](Bord* const* bords, const Cubic* med, double sg, int fin, double ufin, Point2D x) {
        for (int e = 0; e < n; ++e) {
            if (e > fin) {
                *bords[e] = {x, x, x, x};
                continue;
            }
            const double u1 = e == fin ? ufin : 1.0;
            const Point2D debut = e == 0 ? bords[0]->debut : bords[e - 1]->fin;
            const Point2D bout = e == fin ? x : decale(med[e], 1.0, sg);
            std::vector<Point2D> q;
            constexpr int kPoints = 12;
            for (int k = 0; k <= kPoints; ++k) q.push_back(decale(med[e], u1 * k / kPoints, sg));
            q.front() = debut;
            q.back() = bout;
            const Point2D d0 = DirectionSurCubique(med[e], 0), d1 = DirectionSurCubique(med[e], u1);
            *bords[e] = CubiqueParLesPoints(debut, d0, bout, d1, q);
            // Taken at chord-length parameters, the points crowd
            // where the offset runs slower than its half (the inner
            // side of a turn), and where the half's own parameter
            // runs unevenly (a long leg at its crossing, a short one
            // at its tip) the fitted edge strayed a tenth of a band
            // from the offset through its middle, on a trait round a
            // border point (free-hand 17 at its point 22, a corner of
            // 282 degrees). Where that fit strays more than a
            // twentieth of a band, the points are taken at the
            // half's own parameters, as they were found, if that
            // strays less.
            const double ecart = EcartAuDecalage(*bords[e], q);
            if (ecart > w / 20) {
                const Bord parPas = CubiqueParLesPoints(debut, d0, bout, d1, q, true);
                if (EcartAuDecalage(parPas, q) < ecart) *bords[e] = parPas;
            }
        }
    };
    // (The two offsets meet only at their common end, the middle point's
    // mitre, where a half bends tighter than w/2 just before it: its own
    // offset folds back across itself there, within a twenty-fourth of the
    // band of that end, and its edge, drawn with the half's controls, hooked
    // into the band. That half's edges follow its offset up to where it
    // crosses itself, and end at the common end.)
    const Point2D commune = oa.back().p;
    auto pliSurSoi = [&] {
        if (!(std::hypot(ob.back().p.x - commune.x, ob.back().p.y - commune.y) < 1e-6 * w)) return false;
        const double pres = w / 24;
        for (int c = 0; c < 2; ++c) {
            const std::vector<PointDecale>& o = c == 0 ? oa : ob;
            for (size_t i = 1; i + 2 < o.size(); ++i)
                for (size_t j = i + 2; j < o.size(); ++j) {
                    double s = 0, t = 0;
                    if (!outils_contours::CroisementDeSegments(o[i - 1].p, o[i].p, o[j - 1].p, o[j].p, s, t)) continue;
                    const Point2D x{o[i - 1].p.x + (o[i].p.x - o[i - 1].p.x) * s,
                                    o[i - 1].p.y + (o[i].p.y - o[i - 1].p.y) * s};
                    if (!(std::hypot(x.x - commune.x, x.y - commune.y) < pres)) continue;
                    if (DistanceAuxLignes(x, lignes[0], lignes[1]) < 0.98 * h) continue;
                    suivre(c == 0 ? bordsA : bordsB, c == 0 ? medA : medB, c == 0 ? sa : sb, o[i].morceau,
                           parametre(o[i - 1], o[i], s), commune);
                    return true;
                }
        }
        return false;
    };
    // The first meeting of the two offsets along half A from its link end
    // that lies half the band from both median halves.
    for (size_t i = 1; i < oa.size(); ++i)
        for (size_t j = 1; j < ob.size(); ++j) {
            double s = 0, t = 0;
            if (!outils_contours::CroisementDeSegments(oa[i - 1].p, oa[i].p, ob[j - 1].p, ob[j].p, s, t)) continue;
            const Point2D x{oa[i - 1].p.x + (oa[i].p.x - oa[i - 1].p.x) * s,
                            oa[i - 1].p.y + (oa[i].p.y - oa[i - 1].p.y) * s};
            if (DistanceAuxLignes(x, lignes[0], lignes[1]) < 0.98 * h) continue;
            if (std::hypot(x.x - commune.x, x.y - commune.y) < 1e-6 * w && pliSurSoi()) return;
            suivre(bordsA, medA, sa, oa[i].morceau, parametre(oa[i - 1], oa[i], s), x);
            suivre(bordsB, medB, sb, ob[j].morceau, parametre(ob[j - 1], ob[j], t), x);
            return;
        }
    pliSurSoi();
}

}  // namespace

void CouperLesBordsAReculons(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                             double w) {
    if (n < 1 || !(w > 0)) return;
    Bord &a = *bordsA[0], &b = *bordsB[0];
    const Point2D pm = medA[n - 1].p3;
    auto dansLaBande = [&](Point2D q) { return std::hypot(q.x - pm.x, q.y - pm.y) < w / 2; };
    // (The starts first: on most traits they lie well off the middle point,
    // and the directions need not be found.)
    if (!dansLaBande(a.debut) || !dansLaBande(b.debut)) return;
    const Point2D da = DirectionSurCubique(medA[0], 0), db = DirectionSurCubique(medB[0], 0);
    auto aReculons = [](const Bord& e, Point2D d) {
        return (e.controle1.x - e.debut.x) * d.x + (e.controle1.y - e.debut.y) * d.y < 0;
    };
    if (!aReculons(a, da) || !aReculons(b, db)) return;
    // a.debut + s da = b.debut + t db, ahead of both starts.
    const double det = da.x * (-db.y) - da.y * (-db.x);
    if (PresqueParallele(det)) return;
    const double rx = b.debut.x - a.debut.x, ry = b.debut.y - a.debut.y;
    const double s = (rx * (-db.y) - ry * (-db.x)) / det, t = (da.x * ry - da.y * rx) / det;
    if (!(s > 0 && t > 0)) return;
    const Point2D x{a.debut.x + s * da.x, a.debut.y + s * da.y};
    if (!dansLaBande(x)) return;
    for (Bord* const* bords : {bordsA, bordsB}) {
        Bord& e = *bords[0];
        e = {e.debut, outils_contours::Quart(e.debut, x), outils_contours::Quart(x, e.debut), x};
        for (int k = 1; k < n; ++k) *bords[k] = {x, x, x, x};
    }
}

namespace {

// (The steps below, on the halves as LignesDesMoities takes them.)

void SuivreLeDecalageAuMilieu(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                              double w, const LignesDesMoities& lignes) {
    const Point2D fin = bordsA[n - 1]->fin;
    const double limite = 0.9 * (w / 2);
    // (An end that comes that near to neither half is seen on the runs of
    // legs that can come near.)
    if (!lignes.moitie[0].PlusPres(fin, limite) && !lignes.moitie[1].PlusPres(fin, limite)) return;
    if (DistanceAuxLignes(fin, lignes[0], lignes[1]) >= limite) return;
    SuivreLesDecalages(bordsA, bordsB, medA, medB, n, w, lignes);
}

// An edge as drawn, at 16 steps, into `points`.
const std::vector<Point2D>& TracerLeBord(const Bord& b, std::vector<Point2D>& points) {
    points.clear();
    for (int k = 0; k <= 16; ++k)
        points.push_back(outils_contours::PointSurCubique({b.debut, b.controle1, b.controle2, b.fin}, k / 16.0));
    return points;
}

// The edges of one side follow the true offsets of their halves as
// SuivreLesDecalages has them, kept only where they then stray less from
// half a band off the median line: nearer to their own half, or farther
// from the median line drawn on past its link ends.
void SuivreLesDecalagesSiMieux(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                               double w, const LignesDesMoities& lignes, double loinAuMoins = -1) {
    const double h = w / 2;
    std::vector<Point2D> points;
    // How far the edges as drawn stray from half a band: nearer than that
    // to their own half, or farther from the median line.
    const std::vector<Point2D> aucune;
    // (Farther from the median line drawn on past its link ends along its
    // tangents, by a band: the outer corner of a band's square end, where
    // the strand turns back round its own point of a shifted crossing, lies
    // w/2 off that line but 0.7 w from the half's start. Read against the
    // halves alone, that corner strayed most before the fit and after it
    // alike, and the fit was never kept: on the inside of a half that bends
    // tighter than w/2 past such a crossing, the edge kept its controls
    // and hooked into the band at the middle point, 0.37 w from the median
    // line.)
    std::vector<Point2D> prolongements[2];
    for (int c = 0; c < 2; ++c) {
        const Cubic& m = (c == 0 ? medA : medB)[0];
        const Point2D t = DirectionSurCubique(m, 0);
        prolongements[c] = {{m.p0.x - t.x * w, m.p0.y - t.y * w}, m.p0};
    }
    double loin = 0;  // (how far past half a band from the median line)
    auto ecart = [&] {
        double pire = 0;
        loin = 0;
        for (int c = 0; c < 2; ++c)
            for (int e = 0; e < n; ++e)
                for (Point2D q : TracerLeBord(*(c == 0 ? bordsA : bordsB)[e], points)) {
                    const double propre = DistanceAuxLignes(q, lignes[c], aucune);
                    const double tout = std::min({propre, DistanceAuxLignes(q, lignes[1 - c], aucune),
                                                  DistanceAuxLignes(q, prolongements[0], prolongements[1])});
                    pire = std::max({pire, h - propre, tout - h});
                    loin = std::max(loin, tout - h);
                }
        return pire;
    };
    const double avant = ecart();
    if (!(loin > loinAuMoins)) return;
    std::vector<Bord> gardes;
    for (Bord* const* bords : {bordsA, bordsB})
        for (int e = 0; e < n; ++e) gardes.push_back(*bords[e]);
    SuivreLesDecalages(bordsA, bordsB, medA, medB, n, w, lignes);
    // (Kept only where the edges keep half a band better so.)
    if (ecart() < avant) return;
    for (int c = 0; c < 2; ++c)
        for (int e = 0; e < n; ++e) *(c == 0 ? bordsA : bordsB)[e] = gardes[static_cast<size_t>(c * n + e)];
}

void SuivreLeDecalageDansLePli(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                               double w, const LignesDesMoities& lignes) {
    const double h = w / 2;
    // (Only a half that turns tighter than w/2 somewhere folds its offset
    // on one side.)
    if (!PlusSerreQueLaBande(medA, medB, n, w)) return;
    std::vector<Point2D> points;
    bool replie = false;
    for (int c = 0; c < 2 && !replie; ++c)
        for (int e = 0; e < n && !replie; ++e)
            replie = lignes.moitie[c].UnPointPlusPres(TracerLeBord(*(c == 0 ? bordsA : bordsB)[e], points), 0.8 * h);
    if (!replie) return;
    SuivreLesDecalagesSiMieux(bordsA, bordsB, medA, medB, n, w, lignes);
}

// (ligneP and ligneA: the halves propre and autre as LignesDesMoities
// takes them.)
void ContournerLaPointe(Bord& bord, const Cubic& med, const Cubic* propre, const Cubic* autre, int n, double w,
                        const LigneParSuites& ligneP, const LigneParSuites& ligneA) {
    const double h = w / 2;
    // How near the edge comes to its own half, and how far it strays from
    // the whole median line.
    struct Ecarts {
        double pres = 1e300, loin = 0;
    };
    // (Where `battre` is given, the sampling stops as soon as the edge can
    // no longer do better than it: nearer its own half than battre.pres, or
    // straying further than battre.loin.)
    constexpr int kEchantillons = 24;
    auto echantillon = [](const Bord& b, int k) {
        return outils_contours::PointSurCubique({b.debut, b.controle1, b.controle2, b.fin},
                                                static_cast<double>(k) / kEchantillons);
    };
    // (The distances to the halves as DistanceAuxLignes measures them; that
    // to the other half only where it may raise `loin`; an edge that comes
    // too near its own half left at once, its `loin` then not taken.)
    auto ecarts = [&](const Bord& b, const Ecarts* battre = nullptr) {
        Ecarts r;
        for (int k = 0; k <= kEchantillons; ++k) {
            const Point2D q = echantillon(b, k);
            const double propre = ligneP.Distance(q);
            r.pres = std::min(r.pres, propre);
            if (battre && r.pres <= battre->pres) break;
            if (propre > r.loin) r.loin = std::max(r.loin, std::min(propre, ligneA.Distance(q, r.loin)));
            if (battre && r.loin > battre->loin) break;
        }
        return r;
    };
    // (Most edges keep their distance all along: that is seen first, on the
    // legs of their own half that can come near.)
    {
        std::vector<Point2D> points;
        for (int k = 0; k <= kEchantillons; ++k) points.push_back(echantillon(bord, k));
        if (!ligneP.UnPointPlusPres(points, 0.9 * h)) return;
    }
    const Ecarts avant = ecarts(bord);
    if (avant.pres >= 0.9 * h) return;
    const Point2D pm = med.p3, fin = bord.fin;
    if (std::hypot(fin.x - pm.x, fin.y - pm.y) < 0.98 * h) return;
    // (The edges found are kept for the next runs: an edge that comes back
    // as it was, round the same median line, takes the edge found for it
    // then instead of trying its hundreds of edges again.)
    std::vector<uint64_t> lu;
    lu.reserve(static_cast<size_t>(33 + 16 * n));
    auto bits = [&lu](std::initializer_list<Point2D> l) {
        for (Point2D p : l) lu.push_back(std::bit_cast<uint64_t>(p.x)), lu.push_back(std::bit_cast<uint64_t>(p.y));
    };
    bits({bord.debut, bord.controle1, bord.controle2, bord.fin, med.p0, med.p1, med.p2, med.p3});
    for (const Cubic* moitie : {propre, autre})
        for (int e = 0; e < n; ++e) bits({moitie[e].p0, moitie[e].p1, moitie[e].p2, moitie[e].p3});
    lu.push_back(std::bit_cast<uint64_t>(w));
    static fw::MemoireDesCalculs<Bord> gardes(4096);
    bord = gardes.Calculer(median_detail::GenerationGardee(), std::move(lu), [&] {
        // The edge reaches its end across the line from the middle point (round
        // the middle point); the length of its last leg is the one that keeps it
        // farthest from its own half without straying past the band.
        Point2D de = DirectionUnitaire({-(fin.y - pm.y), fin.x - pm.x});
        const Point2D vers{fin.x - bord.controle2.x, fin.y - bord.controle2.y};
        if (de.x * vers.x + de.y * vers.y < 0) de = {-de.x, -de.y};
        const double corde = std::hypot(fin.x - bord.debut.x, fin.y - bord.debut.y);
        Bord meilleur = bord;
        double pres = avant.pres;
        const double limite = std::max(avant.loin, 1.15 * h);
        auto essayer = [&](double premier, double dernier) {
            Bord essai = bord;
            essai.controle1 = {bord.debut.x + (bord.controle1.x - bord.debut.x) * premier,
                               bord.debut.y + (bord.controle1.y - bord.debut.y) * premier};
            essai.controle2 = {fin.x - dernier * de.x, fin.y - dernier * de.y};
            double s = 0, t = 0;
            if (outils_contours::CroisementDeSegments(essai.debut, essai.controle1, essai.controle2, essai.fin, s, t))
                return;
            const Ecarts battre{pres, limite};
            const Ecarts e = ecarts(essai, &battre);
            if (e.loin <= limite && e.pres > pres) {
                pres = e.pres;
                meilleur = essai;
            }
        };
        // (Lengths from the chord down to a thousandth of it: a long edge turns
        // round a small nose on a short last leg.)
        constexpr int kEssais = 40;
        for (int k = 0; k < kEssais; ++k) essayer(1, corde * std::pow(2.0, -k / 4.0));
        // Where that is not enough, its first leg too is lengthened or shortened
        // (by a factor of 2 at most).
        if (pres < 0.75 * h)
            for (int m = -4; m <= 4; ++m)
                for (int k = 0; k < kEssais; ++k) essayer(std::pow(2.0, m / 4.0), corde * std::pow(2.0, -k / 4.0));
        return meilleur;
    });
}

}  // namespace

void SuivreLeDecalageAuMilieu(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                              double w) {
    if (n < 1 || !(w > 0)) return;
    SuivreLeDecalageAuMilieu(bordsA, bordsB, medA, medB, n, w, LignesDesMoities(medA, medB, n));
}

void SuivreLeDecalageDansLePli(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                               double w) {
    if (n < 1 || !(w > 0)) return;
    SuivreLeDecalageDansLePli(bordsA, bordsB, medA, medB, n, w, LignesDesMoities(medA, medB, n));
}

void SuivreLeDecalageDansLOnglet(Bord* const* bordsA, Bord* const* bordsB, const Cubic* medA, const Cubic* medB, int n,
                                 double w) {
    if (n < 1 || !(w > 0)) return;
    std::vector<Bord> gardes;
    for (Bord* const* bords : {bordsA, bordsB})
        for (int e = 0; e < n; ++e) gardes.push_back(*bords[e]);
    const Point2D fin = bordsA[n - 1]->fin;
    SuivreLesDecalagesSiMieux(bordsA, bordsB, medA, medB, n, w, LignesDesMoities(medA, medB, n), w / 12);
    // (Not where the offsets meet farther than a quarter of the band from
    // the mitre's inner end: elsewhere along the halves, where they cross
    // before the mitre, the edges ended up to 3.5 w short of it.)
    const Point2D x = bordsA[n - 1]->fin;
    if (!(std::hypot(x.x - fin.x, x.y - fin.y) > w / 4)) return;
    for (int c = 0; c < 2; ++c)
        for (int e = 0; e < n; ++e) *(c == 0 ? bordsA : bordsB)[e] = gardes[static_cast<size_t>(c * n + e)];
}

void ContournerLaPointe(Bord& bord, const Cubic& med, const Cubic* propre, const Cubic* autre, int n, double w) {
    if (n < 1 || !(w > 0)) return;
    const LignesDesMoities lignes(propre, autre, n);
    ContournerLaPointe(bord, med, propre, autre, n, w, lignes.moitie[0], lignes.moitie[1]);
}

namespace {

// Where the offset of half m (from s), w/2 off it on the side of the unit
// direction e, first meets the line through s along e: how far from s, and
// at which parameter of m.
struct SurLaCoupe {
    double d = 0, u = 0;
};
std::optional<SurLaCoupe> DecalageSurLaCoupe(const Cubic& m, Point2D s, Point2D e, double w) {
    const Point2D t0 = DirectionSurCubique(m, 0);
    const double cote = -t0.y * e.x + t0.x * e.y >= 0 ? w / 2 : -w / 2;
    auto decale = [&](double u, Point2D& o) {
        const Point2D p = outils_contours::PointSurCubique(m, u), t = DirectionSurCubique(m, u);
        if (t.x == 0 && t.y == 0) return false;
        o = {p.x - t.y * cote, p.y + t.x * cote};
        return true;
    };
    auto travers = [&](Point2D o) { return e.x * (o.y - s.y) - e.y * (o.x - s.x); };
    constexpr int kPas = 64;
    Point2D avant;
    if (!decale(0, avant)) return std::nullopt;
    for (int k = 1; k <= kPas; ++k) {
        Point2D o;
        if (!decale(double(k) / kPas, o)) return std::nullopt;
        const double f0 = travers(avant), f1 = travers(o);
        if ((f0 <= 0 && f1 >= 0) || (f0 >= 0 && f1 <= 0)) {
            if (f0 == f1) return std::nullopt;
            const double v = f0 / (f0 - f1);
            const Point2D x{avant.x + (o.x - avant.x) * v, avant.y + (o.y - avant.y) * v};
            const double d = (x.x - s.x) * e.x + (x.y - s.y) * e.y;
            if (!(d > 0)) return std::nullopt;
            return SurLaCoupe{d, (k - 1 + v) / kPas};
        }
        avant = o;
    }
    return std::nullopt;
}

Point2D PointDuTrait(const DoubleArray2D& t, int r, int cx) {
    constexpr int d = Trait::kDecalageEdition;
    return {Colonne(t, r, cx) + Colonne(t, r, cx + d), Colonne(t, r, cx + 1) + Colonne(t, r, cx + 1 + d)};
}

char CodeDuLien(const DoubleArray2D& t, int r, int c) { return Majuscule(CodeDuMorceau(fw::ToInt32(Colonne(t, r, c)))); }

}  // namespace

bool AvecDesMurs(const DoubleArray2D& t) {
    for (int r = 1; r <= t.Ubound1(); ++r)
        if (EstUnMur(CodeDuLien(t, r, Trait::kCodeArrivee), Extremite::Premiere) ||
            EstUnMur(CodeDuLien(t, r, Trait::kCodeDepart), Extremite::Seconde))
            return true;
    return false;
}

namespace {

uint64_t CleDuLien(int a, int b) { return static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b); }

}  // namespace

std::optional<DebutTournant> DebutAuTournant(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre,
                                             double w, double uMax) {
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9) || !(w > 0)) return std::nullopt;
    const Point2D e{(debut.x - s.x) / l, (debut.y - s.y) / l};
    // Ahead of both halves: the inside of the turn.
    for (const Cubic* m : {&propre, &autre}) {
        const Point2D t = DirectionSurCubique(*m, 0);
        if (!(t.x * e.x + t.y * e.y > 1e-9)) return std::nullopt;
    }
    const std::optional<SurLaCoupe> a = DecalageSurLaCoupe(propre, s, e, w), b = DecalageSurLaCoupe(autre, s, e, w);
    if (!a || !b || a->u > uMax || b->u > uMax) return std::nullopt;
    const double d = (a->d + b->d) / 2;
    if (!(d < l - 1e-6 * w)) return std::nullopt;
    return DebutTournant{{s.x + e.x * d, s.y + e.y * d}, a->u};
}

namespace {

// Edge e of the first sub-piece m (the share `partDuPremier` of its half)
// started at t: its controls those of the rest of m from there, moved with
// the start and with the end.
void DebuterAuReste(Bord& e, const Cubic& m, const DebutTournant& t, double partDuPremier) {
    Cubic avant, reste;
    outils_contours::CouperCubique(m, t.u / partDuPremier, avant, reste);
    e.debut = t.debut;
    e.controle1 = Deplacer(reste.p1, reste.p0, t.debut);
    e.controle2 = Deplacer(reste.p2, reste.p3, e.fin);
}

// The line from e's start along m's offset by `decalage` (w/2 to one side)
// to e's end, on 16 steps of m.
std::vector<Point2D> LigneDuDecalage(const Bord& e, const Cubic& m, double decalage) {
    std::vector<Point2D> ligne{e.debut};
    constexpr int kPoints = 16;
    for (int k = 0; k <= kPoints; ++k) {
        const double u = double(k) / kPoints;
        const Point2D p = outils_contours::PointSurCubique(m, u), t = DirectionSurCubique(m, u);
        ligne.push_back({p.x - t.y * decalage, p.y + t.x * decalage});
    }
    ligne.push_back(e.fin);
    return ligne;
}

// How far edge b strays from that line at most, read on 24 steps of it.
double EcartALaLigne(const Bord& b, const std::vector<Point2D>& ligne) {
    double pire = 0;
    for (int k = 1; k < 24; ++k)
        pire = std::max(pire, DistanceAuxLignes(outils_contours::PointSurCubique(
                                                    Cubic{b.debut, b.controle1, b.controle2, b.fin}, k / 24.0),
                                                ligne, {}));
    return pire;
}

// DebuterAuReste at a shifted crossing "1", its controls then, as
// AjustementControlesBords sets them, slid along their legs onto the rest's
// middle leg moved w/2 to the edge's side, where that brings the edge nearer
// the rest's offset by the margin of SuivreLeDecalage: on the outside of a
// tight bend (past a strand that turns back round its crossing point) the
// median's own legs are too short for its offset, and drew the edge 0.35 w
// from the median line. (Only out along the legs, to at most twice their
// length, and only for an edge that strays less than a quarter of the band
// from that offset: past a bend that turns a half round, the middle leg's
// line meets them anywhere, and the edges slid so crossed each other.)
void DebuterAuResteDecale(Bord& e, const Cubic& m, const DebutTournant& t, double partDuPremier, double w) {
    DebuterAuReste(e, m, t, partDuPremier);
    Cubic avant, reste;
    outils_contours::CouperCubique(m, t.u / partDuPremier, avant, reste);
    const double mx = reste.p2.x - reste.p1.x, my = reste.p2.y - reste.p1.y, l = std::hypot(mx, my);
    const double cote = mx * (e.fin.y - reste.p3.y) - my * (e.fin.x - reste.p3.x);
    if (!(l > 1e-9 * w) || cote == 0) return;
    const double k = (cote > 0 ? w / 2 : -w / 2) / l;
    const Point2D g1{reste.p1.x - my * k, reste.p1.y + mx * k}, g2{reste.p2.x - my * k, reste.p2.y + mx * k};
    Bord glisse = e;
    auto glisser = [&](Point2D fixe, Point2D& controle) {
        const ModuleDessin::IntersectionResult r =
            ModuleDessin::IntersectionXY(fixe.x, fixe.y, controle.x, controle.y, g1.x, g1.y, g2.x, g2.y);
        const double ux = controle.x - fixe.x, uy = controle.y - fixe.y, u2 = ux * ux + uy * uy;
        if (r.paralleles || !(u2 > 0)) return;
        const double f = ((r.x - fixe.x) * ux + (r.y - fixe.y) * uy) / u2;
        if (f >= 1 && f <= 2) controle = {r.x, r.y};
    };
    glisser(glisse.debut, glisse.controle1);
    glisser(glisse.fin, glisse.controle2);
    // The rest's offset on the edge's side, from the edge's start to its end.
    const std::vector<Point2D> ligne = LigneDuDecalage(e, reste, cote > 0 ? w / 2 : -w / 2);
    const double ecartDuReste = EcartALaLigne(e, ligne);
    if (ecartDuReste < w / 4 && EcartALaLigne(glisse, ligne) < ecartDuReste - w / 50) e = glisse;
}

}  // namespace

namespace {

// Whether the two halves that leave s on the same side of the link curve in
// towards each other (`debut` the start of an edge ahead of both, or behind
// both: then its mirror through s is the inner edges'): the offsets on the
// inside of the turn meet the cut past the edge lines' point, or one does
// not meet it in its half. Offsets that meet it past the first sub-piece
// (the parameter uMax) do not count.
bool CourbentVersLeDedans(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre, double w, double uMax) {
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9) || !(w > 0)) return false;
    Point2D e{(debut.x - s.x) / l, (debut.y - s.y) / l};
    int devant = 0, derriere = 0;
    for (const Cubic* m : {&propre, &autre}) {
        const Point2D t = DirectionSurCubique(*m, 0);
        const double avance = t.x * e.x + t.y * e.y;
        devant += avance > 1e-9;
        derriere += avance < -1e-9;
    }
    if (derriere == 2) e = {-e.x, -e.y};
    else if (devant != 2) return false;
    const std::optional<SurLaCoupe> a = DecalageSurLaCoupe(propre, s, e, w), b = DecalageSurLaCoupe(autre, s, e, w);
    // (Offsets that meet the cut less than a two-hundredth of the band past
    // the edge lines' point leave the start there: the loops of a grid's
    // faces at a crossing angle of 30 degrees, 0.0016 w short.)
    if (a && b && !(a->u <= uMax && b->u <= uMax && (a->d + b->d) / 2 > l + 0.005 * w)) return false;
    // (And where the offsets cross lies outside both bands: past a tight
    // bend of a half it would come nearer than w/2 to it, and the edge from
    // there looped round.)
    const std::optional<DebutTournant> x = DebutAuCoude(s, {s.x + e.x * l, s.y + e.y * l}, propre, autre, w, uMax);
    if (!x) return false;
    constexpr int kPas = 64;
    for (const Cubic* m : {&propre, &autre}) {
        Point2D p = m->p0;
        for (int k = 1; k <= kPas; ++k) {
            const Point2D q = outils_contours::PointSurCubique(*m, double(k) / kPas);
            const double dx = q.x - p.x, dy = q.y - p.y, l2 = dx * dx + dy * dy;
            const double u =
                l2 > 0 ? std::clamp(((x->rencontre.x - p.x) * dx + (x->rencontre.y - p.y) * dy) / l2, 0.0, 1.0) : 0.0;
            if (std::hypot(p.x + dx * u - x->rencontre.x, p.y + dy * u - x->rencontre.y) < (0.5 - 1e-3) * w) return false;
            p = q;
        }
    }
    return true;
}

}  // namespace

void RentrerLesControles(Bord& e) {
    for (int pas = 0; pas < 8; ++pas) {
        double a = 0, b = 0;
        if (!outils_contours::CroisementDeSegments(e.debut, e.controle1, e.controle2, e.fin, a, b)) return;
        const double f = pas == 7 ? 0 : 0.5;
        e.controle1 = {e.debut.x + (e.controle1.x - e.debut.x) * f, e.debut.y + (e.controle1.y - e.debut.y) * f};
        e.controle2 = {e.fin.x + (e.controle2.x - e.fin.x) * f, e.fin.y + (e.controle2.y - e.fin.y) * f};
    }
}

bool TournerLeDebut(Bord& e, const Cubic& m, const Cubic& demi, const Cubic& autre, double w, double partDuPremier) {
    const std::optional<DebutTournant> t = DebutAuTournant(m.p0, e.debut, demi, autre, w, partDuPremier);
    if (t) {
        DebuterAuReste(e, m, *t, partDuPremier);
        return true;
    }
    // Halves that curve in towards each other (the loops of free-hand
    // graphs, their corners anything but square to the links): the inner
    // offsets cross off the cut, and one may turn along it without reaching
    // it; the edges start as at a shifted crossing "1", where the two
    // offsets first cross, the outer edges' start turned about s where the
    // end from it to that point would leave both halves on one side.
    if (!CourbentVersLeDedans(m.p0, e.debut, demi, autre, w, partDuPremier)) return false;
    CouderLeDebut(e, m, demi, autre, w, partDuPremier);
    RentrerLesControles(e);
    return true;
}

// The first meeting of the lines of points o1 and o2 (offsets sampled at
// 1/kPasDuCoude steps of their parameters, n legs each): the least sum of
// the two parameters past `depart`, the first leg of o1 then of o2 among
// equal sums, at legs i1 and i2. (The pairs of legs taken leg by leg of o1,
// each with the legs of o2 in order: the sum of their ranks bounds theirs
// from below, and a pair whose ranks sum past the least found is left with
// the legs of o2 after it. The least sum, then the first leg of o1, then of
// o2, win in any order the pairs are taken.)
bool PremiereRencontre(const Point2D* o1, const Point2D* o2, int n, double depart, double& u1, double& u2, int& i1,
                       int& i2, Point2D& x) {
    constexpr int kPas = kPasDuCoude;
    // (A leg whose box misses the other line's box, by more than rounding
    // can bridge, meets none of its legs: it is left at once. Without a
    // leg of each near the other line, there is no meeting.)
    constexpr int kJambes = 2 * kPas;
    bool pres1[kJambes], pres2[kJambes];
    const bool filtre = n <= kJambes;
    auto boite = [n](const Point2D* o, double b[4]) {
        b[0] = b[2] = o[0].x, b[1] = b[3] = o[0].y;
        for (int k = 1; k <= n; ++k)
            b[0] = std::min(b[0], o[k].x), b[1] = std::min(b[1], o[k].y), b[2] = std::max(b[2], o[k].x),
            b[3] = std::max(b[3], o[k].y);
        const double marge =
            1e-6 * (1 + std::max({std::fabs(b[0]), std::fabs(b[1]), std::fabs(b[2]), std::fabs(b[3])}));
        b[0] -= marge, b[1] -= marge, b[2] += marge, b[3] += marge;
    };
    auto pres = [n](const Point2D* o, const double b[4], bool* p) {
        bool un = false;
        for (int k = 0; k < n; ++k) {
            const Point2D a = o[k], c = o[k + 1];
            p[k] = std::max(a.x, c.x) >= b[0] && std::min(a.x, c.x) <= b[2] && std::max(a.y, c.y) >= b[1] &&
                   std::min(a.y, c.y) <= b[3];
            un = un || p[k];
        }
        return un;
    };
    if (filtre) {
        double boite1[4], boite2[4];
        boite(o1, boite1);
        boite(o2, boite2);
        if (!pres(o1, boite2, pres1) || !pres(o2, boite1, pres2)) return false;
    }
    // (The legs near the other line, each line's in order.)
    static thread_local std::vector<int> jambes1, jambes2;
    jambes1.clear();
    jambes2.clear();
    for (int k = 0; k < n; ++k) {
        if (!filtre || pres1[k]) jambes1.push_back(k);
        if (!filtre || pres2[k]) jambes2.push_back(k);
    }
    double meilleure = 1e300;
    for (const int i : jambes1) {
        if (i > meilleure * kPas) break;
        for (const int j : jambes2) {
            if (i + j > meilleure * kPas) break;
            const Point2D a = o1[i], b = o1[i + 1];
            const Point2D c = o2[j], d = o2[j + 1];
            const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
            const double det = rx * sy - ry * sx;
            if (det == 0) continue;
            const double na = (c.x - a.x) * sy - (c.y - a.y) * sx, nb = (c.x - a.x) * ry - (c.y - a.y) * rx;
            // (Legs whose quotients lie surely outside [0, 1], below -1 or
            // above 2, left without dividing.)
            const double dd = std::fabs(det), sa = det > 0 ? na : -na, sb = det > 0 ? nb : -nb;
            if (sa < -dd || sa > 2 * dd || sb < -dd || sb > 2 * dd) continue;
            const double ta = na / det, tb = nb / det;
            if (!(ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1)) continue;
            const double va = (i + ta) / kPas, vb = (j + tb) / kPas;
            if (!(va + vb > depart)) continue;
            if (va + vb < meilleure || (va + vb == meilleure && i < i1)) {
                meilleure = va + vb;
                u1 = va;
                u2 = vb;
                i1 = i;
                i2 = j;
                x = {a.x + rx * ta, a.y + ry * ta};
            }
        }
    }
    return meilleure < 1e300;
}

namespace {

// Where two halves' offsets meet: the point x, at parameters u1 and u2.
struct RencontreDesDecalages {
    bool valable = false;
    double u1 = 0, u2 = 0;
    Point2D x{};
};


// A median line's points and directions at 1/kPasDuCoude steps of its
// parameter, from the start up to `faits`, kept for the last few sub-pieces
// sampled on this thread: at a wall end, both edges ask for the meeting of
// the same two halves, near and then along the rests of their traits, and
// at a V both edges follow the same two strands past the middle points.
struct EchantillonsDuCoude {
    bool pris = false;
    std::array<uint64_t, 8> cle{};
    int faits = 0;
    std::array<Point2D, kPasDuCoude + 1> p, t;
};

// The samples of c up to step n (at most kPasDuCoude). (Valid until the
// next call: the kept ones are reused in turn.)
const EchantillonsDuCoude& EchantillonsDe(const Cubic& c, int n) {
    constexpr size_t kRetenus = 8;
    static thread_local std::array<EchantillonsDuCoude, kRetenus> retenus;
    static thread_local size_t suivant = 0;
    std::array<uint64_t, 8> cle{};
    size_t k = 0;
    for (const Point2D* q : {&c.p0, &c.p1, &c.p2, &c.p3}) {
        cle[k++] = std::bit_cast<uint64_t>(q->x);
        cle[k++] = std::bit_cast<uint64_t>(q->y);
    }
    EchantillonsDuCoude* e = nullptr;
    for (EchantillonsDuCoude& r : retenus)
        if (r.pris && r.cle == cle) e = &r;
    if (!e) {
        e = &retenus[suivant];
        suivant = (suivant + 1) % kRetenus;
        e->pris = true;
        e->cle = cle;
        e->faits = -1;
    }
    for (int j = e->faits + 1; j <= n; ++j) {
        const double u = double(j) / kPasDuCoude;
        e->p[static_cast<size_t>(j)] = outils_contours::PointSurCubique(c, u);
        e->t[static_cast<size_t>(j)] = DirectionSurCubique(c, u);
    }
    e->faits = std::max(e->faits, n);
    return *e;
}

// Where the offsets at w/2 of m1 and m2, on sides cote1 and cote2 (w/2 or
// -w/2), first meet, both sampled at 1/kPas steps over their first n steps:
// the least sum of the two parameters past `depart`. Not `valable` where
// they do not meet there or, for halves that both leave square (`carres`),
// where that meeting is not the one sought. With `reste1` and `reste2` (the
// rest of each half's trait, from its middle point on), each strand runs on
// along it past the parameter 1, up to 2 kPas steps.
RencontreDesDecalages RencontrerLesDecalages(const Cubic& m1, const Cubic& m2, double cote1, double cote2, int n,
                                             double w, bool carres, const Cubic* reste1 = nullptr,
                                             const Cubic* reste2 = nullptr) {
    constexpr int kPas = kPasDuCoude, kPoints = 2 * kPas;
    if (n > kPas && (!reste1 || !reste2)) n = kPas;
    // (Halves that both leave square start their offsets at one point, the
    // edges' common start: their meeting there is not the one sought.)
    const double depart = carres ? 1.0 / kPas : -1;
    // (With the legs where the offset runs back against its half: where the
    // half turns tighter than w/2.)
    std::array<Point2D, kPoints + 1> l1, l2;
    auto decalage = [&](const Cubic& m, const Cubic* reste, double cote, std::array<Point2D, kPoints + 1>& o,
                        std::array<bool, kPoints>& arriere, std::array<Point2D, kPoints + 1>& ligne) {
        Point2D avant{};
        const EchantillonsDuCoude* e = &EchantillonsDe(m, std::min(n, kPas));
        for (int k = 0; k <= n; ++k) {
            if (k == kPas + 1) e = &EchantillonsDe(*reste, n - kPas);
            const size_t j = static_cast<size_t>(k <= kPas ? k : k - kPas);
            const Point2D p = e->p[j], t = e->t[j];
            if (t.x == 0 && t.y == 0) return false;
            ligne[static_cast<size_t>(k)] = p;
            o[static_cast<size_t>(k)] = {p.x - t.y * cote, p.y + t.x * cote};
            const Point2D& q = o[static_cast<size_t>(k)];
            if (k > 0)
                arriere[static_cast<size_t>(k) - 1] = (q.x - o[static_cast<size_t>(k) - 1].x) * (t.x + avant.x) +
                                                          (q.y - o[static_cast<size_t>(k) - 1].y) * (t.y + avant.y) <
                                                      0;
            avant = t;
        }
        return true;
    };
    std::array<Point2D, kPoints + 1> o1, o2;
    std::array<bool, kPoints> arriere1{}, arriere2{};
    if (!decalage(m1, reste1, cote1, o1, arriere1, l1) || !decalage(m2, reste2, cote2, o2, arriere2, l2)) return {};
    // (Halves that leave square and neither of whose offsets runs back
    // anywhere have no meeting to give: the search is left.)
    if (carres && std::none_of(arriere1.begin(), arriere1.begin() + n, [](bool b) { return b; }) &&
        std::none_of(arriere2.begin(), arriere2.begin() + n, [](bool b) { return b; }))
        return {};
    double u1 = 0, u2 = 0;
    int i1 = 0, i2 = 0;
    Point2D x{};
    if (!PremiereRencontre(o1.data(), o2.data(), n, depart, u1, u2, i1, i2, x)) return {};
    // Halves that leave square meet so only where one folds back before it
    // and both run on forward there, past the inner offset's fold across s;
    // offsets that meet further round (a loop round a dead end, both sides
    // wider than w/2), or one still folded back (its edge from there ran
    // back into the band), keep the start.
    if (carres) {
        const bool plie = std::any_of(arriere1.begin(), arriere1.begin() + i1, [](bool b) { return b; }) ||
                          std::any_of(arriere2.begin(), arriere2.begin() + i2, [](bool b) { return b; });
        if (!plie || arriere1[static_cast<size_t>(i1)] || arriere2[static_cast<size_t>(i2)]) return {};
        // (And the start lies outside both bands: a half whose own offset
        // is still folded there would come nearer than w/2 to it.)
        for (const std::array<Point2D, kPoints + 1>* ligne : {&l1, &l2})
            for (int k = 0; k < n; ++k) {
                const Point2D a = (*ligne)[static_cast<size_t>(k)], b = (*ligne)[static_cast<size_t>(k) + 1];
                const double dx = b.x - a.x, dy = b.y - a.y, l2ab = dx * dx + dy * dy;
                const double u = l2ab > 0 ? std::clamp(((x.x - a.x) * dx + (x.y - a.y) * dy) / l2ab, 0.0, 1.0) : 0.0;
                if (std::hypot(a.x + dx * u - x.x, a.y + dy * u - x.y) < (0.5 - 1e-3) * w) return {};
            }
    }
    return {true, u1, u2, x};
}

// RencontrerLesDecalages, kept for the last few pairs of halves met on this
// thread: each meeting is asked for by the edges on both sides of each of
// its two halves.
RencontreDesDecalages RencontreRetenue(const Cubic& m1, const Cubic& m2, double cote1, double cote2, int n, double w,
                                       bool carres, const Cubic* reste1 = nullptr, const Cubic* reste2 = nullptr) {
    using Cle = std::array<uint64_t, 37>;
    struct Retenue {
        bool prise = false;
        Cle cle{};
        RencontreDesDecalages rencontre;
    };
    constexpr size_t kRetenues = 4;
    static thread_local std::array<Retenue, kRetenues> retenues;
    static thread_local size_t suivante = 0;
    Cle cle{};
    size_t k = 0;
    const bool restes = reste1 && reste2;
    for (const Cubic* m : {&m1, &m2, restes ? reste1 : &m1, restes ? reste2 : &m2})
        for (const Point2D* p : {&m->p0, &m->p1, &m->p2, &m->p3}) {
            cle[k++] = std::bit_cast<uint64_t>(p->x);
            cle[k++] = std::bit_cast<uint64_t>(p->y);
        }
    cle[k++] = std::bit_cast<uint64_t>(cote1);
    cle[k++] = std::bit_cast<uint64_t>(cote2);
    cle[k++] = std::bit_cast<uint64_t>(w);
    cle[k++] = static_cast<uint64_t>(n);
    cle[k] = (carres ? 1 : 0) + (restes ? 2 : 0);
    for (const Retenue& r : retenues)
        if (r.prise && r.cle == cle) return r.rencontre;
    Retenue& r = retenues[suivante];
    suivante = (suivante + 1) % kRetenues;
    r = {true, cle,
         RencontrerLesDecalages(m1, m2, cote1, cote2, n, w, carres, restes ? reste1 : nullptr, restes ? reste2 : nullptr)};
    return r.rencontre;
}

// The end from the outer edges' start (the mirror of `debut` through s) to
// the point x where the inner offsets of halves m1 and m2 meet, their
// directions t1 and t2 there, as CoudeDuDedans sets it: x and `dehors` moved
// where that end would leave both halves on one side; false where the start
// stays.
bool PasserParS(Point2D s, Point2D debut, const Cubic& m1, const Cubic& m2, Point2D t1, Point2D t2, double w,
                bool selonLaMediane, Point2D& x, std::optional<Point2D>& dehors) {
    constexpr int kPas = kPasDuCoude;
    // The two bands still run on from each other across their common end,
    // from the outer edges' start (the mirror of `debut` through s) to that
    // point. Off the link's line, that end may pass s nearer than the halves
    // part there, their ends both on one side of it: the end then moves
    // square to itself onto s, its two ends each by the share that leaves
    // them straying alike from the halves' lines there (the outer start from
    // the lines of both halves at s, the point from their lines where their
    // offsets meet), so that it crosses both halves at s. (Turned about s
    // instead, the outer start alone strayed by all of it: more than a tenth
    // of the band from the halves' lines where the point lies 20 degrees off
    // the link's line.) Where the halves come back side by side nearer than
    // the band (a strand that turns back at the crossing), the offsets meet
    // far along them, both on one side of that line too: the start stays.
    const Point2D o{2 * s.x - debut.x, 2 * s.y - debut.y};
    auto cote = [&](const Cubic& m) {
        Point2D q = m.p3;
        for (int k = 1; k <= kPas; ++k) {
            q = outils_contours::PointSurCubique(m, double(k) / kPas);
            if (std::hypot(q.x - s.x, q.y - s.y) > 0.05 * w) break;
        }
        return (x.x - o.x) * (q.y - o.y) - (x.y - o.y) * (q.x - o.x);
    };
    if (!(cote(m1) * cote(m2) < 0)) {
        auto travers = [&](const Cubic& m) {
            const Point2D t = DirectionSurCubique(m, 0);
            return (x.x - s.x) * t.y - (x.y - s.y) * t.x;
        };
        // (Not under a median line that crosses the link square: there the
        // outer edges keep their start, and so does the inner one.)
        if (selonLaMediane || !(travers(m1) * travers(m2) < 0)) return false;
        // The end's line, and how far s lies off it (from its foot there).
        const double cx = x.x - o.x, cy = x.y - o.y, c = std::hypot(cx, cy);
        if (!(c > 1e-9 * w)) return false;
        const Point2D ligne{cx / c, cy / c};
        const double part = ((s.x - o.x) * ligne.x + (s.y - o.y) * ligne.y) / c;
        const Point2D vers{s.x - o.x - cx * part, s.y - o.y - cy * part};
        // A point moved square to the end strays from a half's line by the
        // cosine of their angle: the shares a (outer start) and b (the point)
        // with a * (1 - part) + b * part = 1, a * kDehors = b * kDedans.
        auto ecart = [&](Point2D t) { return std::fabs(t.x * ligne.x + t.y * ligne.y); };
        const double kDehors = std::max(ecart(DirectionSurCubique(m1, 0)), ecart(DirectionSurCubique(m2, 0)));
        const double kDedans = std::max(ecart(t1), ecart(t2));
        const double somme = kDedans * (1 - part) + kDehors * part;
        const bool partage = part > 0 && part < 1 && somme > 1e-9;
        const double a = partage ? kDedans / somme : 1, b = partage ? kDehors / somme : 1;
        if (std::hypot(vers.x, vers.y) > w / 8) {
            // (Where the end passes s more than an eighth of the band off,
            // the point so moved leaves the offsets' meeting far enough for
            // the inner edges to cross there, 0.4 w from the other half: it
            // stays, and the outer start turns about s onto the line from it
            // through s, at its distance from s.)
            const double lx = std::hypot(x.x - s.x, x.y - s.y);
            if (!(lx > 1e-9 * w)) return false;
            const double k = std::hypot(o.x - s.x, o.y - s.y) / lx;
            dehors = Point2D{s.x - (x.x - s.x) * k, s.y - (x.y - s.y) * k};
        } else {
            dehors = Point2D{o.x + vers.x * a, o.y + vers.y * a};
            x = {x.x + vers.x * b, x.y + vers.y * b};
        }
    }
    return true;
}

// DebutAuCoude for the edge on the inside of the turn, `debut` its start as
// DebutDeBordParCode sets it; `dehors` set to the outer edges' start where it
// must move with the point found, so that the end from one to the other runs
// through s.
std::optional<DebutTournant> CoudeDuDedans(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre, double w,
                                           double uMax, bool selonLaMediane, std::optional<Point2D>& dehors) {
    dehors.reset();
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9) || !(w > 0)) return std::nullopt;
    const Point2D e{(debut.x - s.x) / l, (debut.y - s.y) / l};
    // Ahead of both halves: the inside of the turn. (Under a median line
    // that crosses the link square, on the side the halves bend to.)
    int carres = 0;
    for (const Cubic* m : {&propre, &autre}) {
        const Point2D t = DirectionSurCubique(*m, 0);
        const double avance = t.x * e.x + t.y * e.y;
        if (avance > 1e-9) continue;
        if (!selonLaMediane || !(avance >= -1e-9)) return std::nullopt;
        const Point2D q = outils_contours::PointSurCubique(*m, uMax);
        if (!((q.x - s.x) * e.x + (q.y - s.y) * e.y > 0)) return std::nullopt;
        ++carres;
    }
    if (selonLaMediane && carres != 2) return std::nullopt;
    const bool propreDAbord = PropreDAbord(propre, autre);
    const Cubic& m1 = propreDAbord ? propre : autre;
    const Cubic& m2 = propreDAbord ? autre : propre;
    constexpr int kPas = kPasDuCoude;
    const int n = std::min(kPas, static_cast<int>(std::ceil(uMax * kPas)));
    if (n < 1) return std::nullopt;
    // Each offset on the side of its half that e lies on.
    auto coteDuDecalage = [&](const Cubic& m) {
        const Point2D t0 = DirectionSurCubique(m, 0);
        return -t0.y * e.x + t0.x * e.y >= 0 ? w / 2 : -w / 2;
    };
    const RencontreDesDecalages r = RencontreRetenue(m1, m2, coteDuDecalage(m1), coteDuDecalage(m2), n, w, carres == 2);
    if (!r.valable || r.u1 > uMax || r.u2 > uMax) return std::nullopt;
    const double u1 = r.u1, u2 = r.u2;
    Point2D x = r.x;
    if (!PasserParS(s, debut, m1, m2, DirectionSurCubique(m1, u1), DirectionSurCubique(m2, u2), w, selonLaMediane, x,
                    dehors))
        return std::nullopt;
    return DebutTournant{x, propreDAbord ? u1 : u2, r.x};
}

}  // namespace

std::optional<DebutTournant> DebutAuPliDuMur(Point2D s, Point2D debut, const Cubic& propre, const Cubic& suite,
                                             double w, double uMax, const Cubic* reste, const Cubic* resteSuite) {
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9) || !(w > 0)) return std::nullopt;
    const Point2D e{(debut.x - s.x) / l, (debut.y - s.y) / l};
    for (const Cubic* m : {&propre, &suite}) {
        const Point2D t = DirectionSurCubique(*m, 0);
        if (!(std::fabs(t.x * e.x + t.y * e.y) < 1e-9)) return std::nullopt;
    }
    const bool propreDAbord = PropreDAbord(propre, suite);
    const Cubic& m1 = propreDAbord ? propre : suite;
    const Cubic& m2 = propreDAbord ? suite : propre;
    const int n = std::min(kPasDuCoude, static_cast<int>(std::ceil(uMax * kPasDuCoude)));
    if (n < 1) return std::nullopt;
    auto cote = [&](const Cubic& m) {
        const Point2D t0 = DirectionSurCubique(m, 0);
        return -t0.y * e.x + t0.x * e.y >= 0 ? w / 2 : -w / 2;
    };
    const RencontreDesDecalages r = RencontreRetenue(m1, m2, cote(m1), cote(m2), n, w, true);
    if (r.valable && r.u1 <= uMax && r.u2 <= uMax) return DebutTournant{r.x, propreDAbord ? r.u1 : r.u2, r.x};
    // (Halves of one sub-piece each, shorter than the band is wide: the
    // offsets may meet only past a middle point, each strand carried on
    // along the rest of its trait, as at a V (DebutAuDelaDuMilieu); not past
    // the middle of a trait's other half.)
    if (!reste || !resteSuite || uMax < 1) return std::nullopt;
    const Cubic& r1 = propreDAbord ? *reste : *resteSuite;
    const Cubic& r2 = propreDAbord ? *resteSuite : *reste;
    const RencontreDesDecalages loin = RencontreRetenue(m1, m2, cote(m1), cote(m2), 2 * kPasDuCoude, w, true, &r1, &r2);
    if (!loin.valable || !(loin.u1 > 1 || loin.u2 > 1) || loin.u1 > 1.5 || loin.u2 > 1.5) return std::nullopt;
    // The end from the outer edges' start to that point, as CoudeDuDedans
    // sets it: the point lies off the cut, and that end would leave both
    // halves on one side (the two bands lay on each other across it).
    auto direction = [](const Cubic& m, const Cubic& r, double u) {
        return u <= 1 ? DirectionSurCubique(m, u) : DirectionSurCubique(r, u - 1);
    };
    Point2D x = loin.x;
    std::optional<Point2D> dehors;
    if (!PasserParS(s, debut, m1, m2, direction(m1, r1, loin.u1), direction(m2, r2, loin.u2), w, false, x, dehors))
        return std::nullopt;
    return DebutTournant{x, propreDAbord ? loin.u1 : loin.u2, loin.x, dehors, true};
}

std::optional<DebutTournant> DebutAuCoude(Point2D s, Point2D debut, const Cubic& propre, const Cubic& autre,
                                          double w, double uMax, bool selonLaMediane) {
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9)) return std::nullopt;
    bool derriere = true;
    for (const Cubic* m : {&propre, &autre}) {
        const Point2D t = DirectionSurCubique(*m, 0);
        derriere = derriere && (t.x * (debut.x - s.x) + t.y * (debut.y - s.y)) / l < -1e-9;
    }
    std::optional<Point2D> dehors;
    if (!derriere) return CoudeDuDedans(s, debut, propre, autre, w, uMax, selonLaMediane, dehors);
    // The outer edges' start: the mirror of the inner edges' through s.
    const std::optional<DebutTournant> d =
        CoudeDuDedans(s, {2 * s.x - debut.x, 2 * s.y - debut.y}, propre, autre, w, uMax, selonLaMediane, dehors);
    if (!d || !dehors) return std::nullopt;
    return DebutTournant{*dehors, -1};
}

void CouderLeDebut(Bord& e, const Cubic& m, const Cubic& demi, const Cubic& autre, double w, double partDuPremier,
                   bool selonLaMediane) {
    const std::optional<DebutTournant> t = DebutAuCoude(m.p0, e.debut, demi, autre, w, partDuPremier, selonLaMediane);
    if (!t) return;
    if (t->u < 0) {
        // (An outer edge: its start alone moves, its first control with it.)
        e.controle1 = {e.controle1.x + t->debut.x - e.debut.x, e.controle1.y + t->debut.y - e.debut.y};
        e.debut = t->debut;
        return;
    }
    DebuterAuResteDecale(e, m, *t, partDuPremier, w);
}

std::optional<DebutTournant> DebutAuDelaDuMilieu(Point2D s, Point2D debut, const Cubic& propre, const Cubic& suite,
                                                 const Cubic& autre, const Cubic& suiteAutre, double w) {
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9) || !(w > 0)) return std::nullopt;
    // Ahead of both halves (the inside of the turn), or behind both: then
    // the mirror of `debut` through s is the inner edges' start.
    int devant = 0, derriere = 0;
    for (const Cubic* m : {&propre, &autre}) {
        const Point2D t = DirectionSurCubique(*m, 0);
        const double avance = t.x * (debut.x - s.x) + t.y * (debut.y - s.y);
        devant += avance > 1e-9 * l;
        derriere += avance < -1e-9 * l;
    }
    if (devant != 2 && derriere != 2) return std::nullopt;
    const Point2D dedans = devant == 2 ? debut : Point2D{2 * s.x - debut.x, 2 * s.y - debut.y};
    const Point2D e{(dedans.x - s.x) / l, (dedans.y - s.y) / l};
    // Each strand from s, its half then the rest of its trait, and its
    // offset on the side of its half that e lies on, at 1/kPasDuCoude steps
    // of each.
    constexpr int kPas = kPasDuCoude, kPoints = 2 * kPas;
    struct Brin {
        std::array<Point2D, kPoints + 1> ligne, decalage;
    };
    auto brin = [&](const Cubic& m, const Cubic& reste, Brin& b) {
        const Point2D t0 = DirectionSurCubique(m, 0);
        const double cote = -t0.y * e.x + t0.x * e.y >= 0 ? w / 2 : -w / 2;
        const EchantillonsDuCoude* ech = &EchantillonsDe(m, kPas);
        for (int k = 0; k <= kPoints; ++k) {
            if (k == kPas + 1) ech = &EchantillonsDe(reste, kPas);
            const size_t j = static_cast<size_t>(k <= kPas ? k : k - kPas);
            const Point2D p = ech->p[j], t = ech->t[j];
            if (t.x == 0 && t.y == 0) return false;
            b.ligne[static_cast<size_t>(k)] = p;
            b.decalage[static_cast<size_t>(k)] = {p.x - t.y * cote, p.y + t.x * cote};
        }
        return true;
    };
    const bool propreDAbord = PropreDAbord(propre, autre);
    const Cubic& m1 = propreDAbord ? propre : autre;
    const Cubic& m2 = propreDAbord ? autre : propre;
    const Cubic& s1 = propreDAbord ? suite : suiteAutre;
    const Cubic& s2 = propreDAbord ? suiteAutre : suite;
    Brin b1, b2;
    if (!brin(m1, s1, b1) || !brin(m2, s2, b2)) return std::nullopt;
    double u1 = 0, u2 = 0;
    int i1 = 0, i2 = 0;
    Point2D x{};
    if (!PremiereRencontre(b1.decalage.data(), b2.decalage.data(), kPoints, -1, u1, u2, i1, i2, x)) return std::nullopt;
    // Past the middle point of one trait at least: the offsets that meet
    // within both halves are DebutAuCoude's to take or to leave.
    if (!(u1 > 1) && !(u2 > 1)) return std::nullopt;
    // (Not past the middle of a trait's other half: there the strand's turn
    // at that trait's far end may ask for the same edge, which it then keeps
    // while the other trait's edge starts at the point, and the edge cut
    // there could come short of its own start.)
    if (u1 > 1.5 || u2 > 1.5) return std::nullopt;
    // Outside both bands, along both traits.
    for (const Brin* b : {&b1, &b2})
        for (int k = 0; k < kPoints; ++k) {
            const Point2D p = b->ligne[static_cast<size_t>(k)], q = b->ligne[static_cast<size_t>(k) + 1];
            const double dx = q.x - p.x, dy = q.y - p.y, l2 = dx * dx + dy * dy;
            const double u = l2 > 0 ? std::clamp(((x.x - p.x) * dx + (x.y - p.y) * dy) / l2, 0.0, 1.0) : 0.0;
            if (std::hypot(p.x + dx * u - x.x, p.y + dy * u - x.y) < (0.5 - 1e-3) * w) return std::nullopt;
        }
    // The end from the outer edges' start to that point, as CoudeDuDedans
    // sets it.
    auto direction = [](const Cubic& m, const Cubic& reste, double u) {
        return u <= 1 ? DirectionSurCubique(m, u) : DirectionSurCubique(reste, u - 1);
    };
    std::optional<Point2D> dehors;
    const Point2D rencontre = x;
    if (!PasserParS(s, dedans, m1, m2, direction(m1, s1, u1), direction(m2, s2, u2), w, false, x, dehors))
        return std::nullopt;
    // (Not where that end passes s more than an eighth of the band off: the
    // halves come back side by side nearer than the band, and their offsets
    // meet far along them. That is how far s lies off the end from the outer
    // edges' start to where the offsets meet, as PasserParS reads it, not
    // how far the outer start moves: it moves by that times its share of the
    // move, 1.04 to 1.09 at free-hand V's, and V's whose end passed s 0.115
    // to 0.125 w off kept the stub, 0.27 to 0.36 w from the median line.)
    const Point2D o{2 * s.x - dedans.x, 2 * s.y - dedans.y};
    if (dehors) {
        const double cx = rencontre.x - o.x, cy = rencontre.y - o.y, c = std::hypot(cx, cy);
        if (!(c > 1e-9 * w) || !(std::fabs((s.x - o.x) * cy - (s.y - o.y) * cx) / c <= w / 8)) return std::nullopt;
    }
    if (derriere == 2) {
        if (!dehors) return std::nullopt;
        return DebutTournant{*dehors, -1, x};
    }
    return DebutTournant{x, propreDAbord ? u1 : u2, x};
}

namespace {

// The fit of SuivreLeDecalageDerriere and SuivreLesDecalages: edge e of m on
// side `cote` of it, fitted where it strays more than a twelfth of the band
// from the line from its start along m's offset at w/2 to its end. (With
// `finFixe`, its first leg alone: the last stays as it is.)
void SuivreLeDecalage(Bord& e, const Cubic& m, double w, int cote, bool finFixe) {
    // The line the edge should follow.
    const std::vector<Point2D> ligne = LigneDuDecalage(e, m, cote * w / 2);
    auto ecart = [&](const Bord& b) { return EcartALaLigne(b, ligne); };
    const double avant = ecart(e);
    if (!(avant > w / 12)) return;
    const Point2D u{e.controle1.x - e.debut.x, e.controle1.y - e.debut.y};
    const Point2D v{e.controle2.x - e.fin.x, e.controle2.y - e.fin.y};
    auto essai = [&](double fa, double fb) {
        Bord b = e;
        b.controle1 = {e.debut.x + u.x * fa, e.debut.y + u.y * fa};
        b.controle2 = {e.fin.x + v.x * fb, e.fin.y + v.y * fb};
        return b;
    };
    // Lengths from a quarter to four times theirs by halves of an octave,
    // then by eighths about the best.
    double moindre = avant, ia = 0, ib = 0;
    auto chercher = [&](double ca, double cb, double pas, int n) {
        const double a0 = ca, b0 = cb;
        for (int i = -n; i <= n; ++i)
            for (int j = finFixe ? 0 : -n; j <= (finFixe ? 0 : n); ++j) {
                const double la = a0 + i * pas, lb = b0 + j * pas;
                const double d = ecart(essai(std::pow(2.0, la), std::pow(2.0, lb)));
                if (d < moindre) moindre = d, ia = la, ib = lb;
            }
    };
    chercher(0, 0, 0.5, 4);
    chercher(ia, ib, 0.125, 2);
    if (moindre < avant - w / 50) e = essai(std::pow(2.0, ia), std::pow(2.0, ib));
}

}  // namespace

void SuivreLeDecalageDerriere(Bord& e, const Cubic& m, double w) {
    const Point2D t0 = DirectionSurCubique(m, 0);
    const Point2D vers{e.debut.x - m.p0.x, e.debut.y - m.p0.y};
    if (!(vers.x * t0.x + vers.y * t0.y < -1e-6 * w)) return;
    SuivreLeDecalage(e, m, w, -t0.y * vers.x + t0.x * vers.y >= 0 ? 1 : -1);
}

void SuivreLeDecalageDuDehors(Bord& e, const Cubic& m, double w) {
    const Point2D p = outils_contours::PointSurCubique(m, 0.5), d = outils_contours::TangenteSurCubique(m, 0.5);
    const Point2D q = outils_contours::PointSurCubique(Cubic{e.debut, e.controle1, e.controle2, e.fin}, 0.5);
    SuivreLeDecalage(e, m, w, d.x * (q.y - p.y) - d.y * (q.x - p.x) >= 0 ? 1 : -1);
}

void SuivreLesDecalages(Bord& e1, Bord& e2, const Cubic& m, double w) {
    // First, half way, each edge's distance to the point of the offset on
    // its side at the same parameter (the nearer of the two), which is no
    // less than its distance to the offset: an edge within half the fit's
    // margin there keeps as it is. (Of the check's drawings, every edge the
    // fit reshapes strays that far there too.)
    const Point2D p = outils_contours::PointSurCubique(m, 0.5), d = outils_contours::TangenteSurCubique(m, 0.5);
    const double l = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(l > 0)) return;
    const double h = w / 2;
    const Point2D n{-d.y / l * h, d.x / l * h};
    for (Bord* e : {&e1, &e2}) {
        const Point2D q = outils_contours::PointSurCubique(Cubic{e->debut, e->controle1, e->controle2, e->fin}, 0.5);
        const double gx = q.x - p.x - n.x, gy = q.y - p.y - n.y, dx = q.x - p.x + n.x, dy = q.y - p.y + n.y;
        const double gauche = gx * gx + gy * gy, droite = dx * dx + dy * dy;
        if (std::min(gauche, droite) > w * w / (24.0 * 24.0)) SuivreLeDecalage(*e, m, w, gauche <= droite ? 1 : -1);
    }
}

DemisAuxTournants::DemisAuxTournants(const DoubleArray2D& table) {
    const int lignes = std::max(table.Ubound1(), 0);
    parDepart_.Vider(static_cast<size_t>(lignes), 0);
    parArrivee_.Vider(static_cast<size_t>(lignes), 0);
    for (int r = 1; r <= lignes; ++r) {
        const int j = fw::ToInt32(Colonne(table, r, Trait::kPointArrivee));
        const int i = fw::ToInt32(Colonne(table, r, Trait::kPointCoin));
        const int k = fw::ToInt32(Colonne(table, r, Trait::kPointDepart));
        if (CodeDuLien(table, r, Trait::kCodeDepart) == '2')
            parDepart_.Poser(CleDuLien(i, k)).valeur = static_cast<uint32_t>(r);
        if (CodeDuLien(table, r, Trait::kCodeArrivee) == '2')
            parArrivee_.Poser(CleDuLien(j, i)).valeur = static_cast<uint32_t>(r);
    }
}

std::optional<Cubic> DemisAuxTournants::Autre(const DoubleArray2D& table, int r, Extremite extremite, bool editions,
                                              Cubic* suite) const {
    const bool premiere = extremite == Extremite::Premiere;
    if (CodeDuLien(table, r, premiere ? Trait::kCodeArrivee : Trait::kCodeDepart) != '2')
        return std::nullopt;
    const int j = fw::ToInt32(Colonne(table, r, Trait::kPointArrivee));
    const int i = fw::ToInt32(Colonne(table, r, Trait::kPointCoin));
    const int k = fw::ToInt32(Colonne(table, r, Trait::kPointDepart));
    // Half A on j-i meets the half B of the corner at j that leaves towards
    // i; half B on i-k the half A of the corner at k that arrives from i.
    const fw::TableParCle::Case* c = premiere ? parDepart_.Trouver(CleDuLien(j, i)) : parArrivee_.Trouver(CleDuLien(i, k));
    if (!c || c->valeur == 0 || static_cast<int>(c->valeur) == r) return std::nullopt;
    const int q = static_cast<int>(c->valeur);
    auto point = [&](int ligne, int cx) {
        return editions ? PointDuTrait(table, ligne, cx) : Point2D{Colonne(table, ligne, cx), Colonne(table, ligne, cx + 1)};
    };
    const Cubic autre = premiere ? Cubic{point(q, 5), point(q, 7), point(q, 13), point(q, 9)}
                                 : Cubic{point(q, 1), point(q, 3), point(q, 11), point(q, 9)};
    const Point2D s = premiere ? point(r, 1) : point(r, 5);
    if (!(std::hypot(autre.p0.x - s.x, autre.p0.y - s.y) < 1e-9 * std::max(1.0, std::fabs(s.x) + std::fabs(s.y))))
        return std::nullopt;
    if (suite)
        *suite = premiere ? Cubic{point(q, 9), point(q, 11), point(q, 3), point(q, 1)}
                          : Cubic{point(q, 9), point(q, 13), point(q, 7), point(q, 5)};
    return autre;
}

namespace {

// A crossing point's key: its coordinates' bits.
uint64_t CleDuPoint(Point2D q) {
    fw::Hash64 m;
    m.Add2(std::bit_cast<uint64_t>(q.x), std::bit_cast<uint64_t>(q.y));
    return m.h;
}

Cubic DemiDuTrait(const DoubleArray2D& table, int r, bool premiere, bool editions) {
    auto point = [&](int cx) {
        return editions ? PointDuTrait(table, r, cx) : Point2D{Colonne(table, r, cx), Colonne(table, r, cx + 1)};
    };
    return premiere ? Cubic{point(1), point(3), point(11), point(9)} : Cubic{point(5), point(7), point(13), point(9)};
}

}  // namespace

DemisAuxCroisements::DemisAuxCroisements(const DoubleArray2D& table, bool editions) : editions_(editions) {
    const int lignes = std::max(table.Ubound1(), 0);
    premiers_.Vider(2 * static_cast<size_t>(lignes), 0);
    suivants_.assign(2 * static_cast<size_t>(lignes) + 2, 0);
    for (int r = 1; r <= lignes; ++r)
        for (int c : {1, 5}) {
            const uint32_t demi = static_cast<uint32_t>(2 * r + (c == 5 ? 1 : 0));
            fw::TableParCle::Case& k = premiers_.Poser(CleDuPoint(DemiDuTrait(table, r, c == 1, editions_).p0));
            suivants_[demi] = k.valeur;
            k.valeur = demi;
        }
}

template <class F>
void DemisAuxCroisements::AuPoint(const DoubleArray2D& table, int r, Extremite extremite, F f) const {
    const bool premiere = extremite == Extremite::Premiere;
    const Cubic propre = DemiDuTrait(table, r, premiere, editions_);
    const fw::TableParCle::Case* k = premiers_.Trouver(CleDuPoint(propre.p0));
    const uint32_t soi = static_cast<uint32_t>(2 * r + (premiere ? 0 : 1));
    for (uint32_t demi = k ? k->valeur : 0; demi != 0; demi = suivants_[demi]) {
        if (demi == soi) continue;
        const Cubic autre = DemiDuTrait(table, static_cast<int>(demi / 2), demi % 2 == 0, editions_);
        if (autre.p0.x != propre.p0.x || autre.p0.y != propre.p0.y) continue;
        if (f(propre, autre, demi)) return;
    }
}

std::optional<Cubic> DemisAuxCroisements::Suivant(const DoubleArray2D& table, int r, Extremite extremite,
                                                  std::optional<Cubic>* reste) const {
    auto direction = [](const Cubic& m) { return Point2D{m.p1.x - m.p0.x, m.p1.y - m.p0.y}; };
    std::optional<Cubic> suivant;
    uint32_t sien = 0;
    AuPoint(table, r, extremite, [&](const Cubic& propre, const Cubic& autre, uint32_t demi) {
        const Point2D u = direction(propre), v = direction(autre);
        const double lu = std::hypot(u.x, u.y);
        if (!(lu > 1e-9)) return true;
        if (u.x * v.x + u.y * v.y < -0.99999 * lu * std::hypot(v.x, v.y)) suivant = autre, sien = demi;
        return suivant.has_value();
    });
    if (reste && suivant) {
        // (The other half of that trait, from its middle point on.)
        const Cubic c = DemiDuTrait(table, static_cast<int>(sien / 2), sien % 2 != 0, editions_);
        *reste = Cubic{c.p3, c.p2, c.p1, c.p0};
    }
    return suivant;
}

std::optional<Cubic> DemisAuxCroisements::Autre(const DoubleArray2D& table, int r, Extremite extremite) const {
    std::optional<Cubic> seule;
    bool plusieurs = false;
    AuPoint(table, r, extremite, [&](const Cubic&, const Cubic& autre, uint32_t) {
        plusieurs = seule.has_value();
        seule = autre;
        return plusieurs;
    });
    return plusieurs ? std::nullopt : seule;
}

std::optional<DebutDeBordAuMur> DebutAuMur(Point2D s, Point2D debut, const Cubic& propre, const Cubic& suite,
                                           double w) {
    using outils_contours::PointSurCubique;
    constexpr int kPas = 32;
    std::array<Point2D, kPas + 1> lignes[2];
    for (int k = 0; k <= kPas; ++k) {
        lignes[0][static_cast<size_t>(k)] = PointSurCubique(propre, double(k) / kPas);
        lignes[1][static_cast<size_t>(k)] = PointSurCubique(suite, double(k) / kPas);
    }
    // The square of the distance from q to the median line, and the leg
    // where it is reached, in the direction of travel of `propre`.
    auto mesure = [&](Point2D q, Point2D* direction) {
        double d2 = 1e300;
        for (size_t l = 0; l < 2; ++l)
            for (int k = 0; k < kPas; ++k) {
                const Point2D p0 = lignes[l][static_cast<size_t>(k)], p1 = lignes[l][static_cast<size_t>(k) + 1];
                const double dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
                const double u = l2 > 0 ? std::clamp(((q.x - p0.x) * dx + (q.y - p0.y) * dy) / l2, 0.0, 1.0) : 0;
                const double ex = q.x - p0.x - u * dx, ey = q.y - p0.y - u * dy, e2 = ex * ex + ey * ey;
                if (e2 < d2 && l2 > 0) {
                    d2 = e2;
                    if (direction) *direction = l == 0 ? Point2D{dx, dy} : Point2D{-dx, -dy};
                }
            }
        return d2;
    };
    const double r2 = w * w / 4;
    if (!(mesure(debut, nullptr) > r2)) return std::nullopt;
    auto sur = [&](double u) { return Point2D{s.x + u * (debut.x - s.x), s.y + u * (debut.y - s.y)}; };
    double dedans = 0, dehors = 1;
    for (int n = 0; n < 48; ++n) {
        const double u = (dedans + dehors) / 2;
        (mesure(sur(u), nullptr) > r2 ? dehors : dedans) = u;
    }
    DebutDeBordAuMur r;
    r.debut = sur(dehors);
    Point2D d{};
    mesure(r.debut, &d);
    const double l = std::hypot(d.x, d.y);
    if (!(l > 0)) return std::nullopt;
    r.direction = {d.x / l, d.y / l};
    return r;
}

namespace {

// At a wall end of a median line that crosses its link at an angle of its
// own, where that line (the half `propre` and the half `suite` that runs on
// across the wall from s) bends tighter than w/2 right at the wall, the edge
// on the inside of the bend started on the cut (at `debut`, as
// DebutDeBordParCode and DebutAuMur set it) inside the band and hooked back
// from there, 0.26 to 0.43 w from the median line (free-hand knots with
// walls at bands of 24). It starts instead where the two halves' offsets on
// that side cross past the fold, outside both bands, with the parameter of
// `propre` there; none where the start lies within the band by less than a
// fiftieth of it, or the offsets do not cross so over the first sub-pieces
// (the parameter uMax: the bend runs on past them). The end from the outer
// edge's start `dehors` to that point must leave the two halves on either
// side of it; where it does not, the outer start is turned about s onto the
// line from that point through s (`dehors` set, with the direction the
// outer edge leaves it in), or, where it would then stray from w/2, nothing
// moves. Both halves find the same points. Where each half is a single
// sub-piece and `restePropre` and `resteSuite` are given (the rest of each
// trait, from its middle point to its far end), offsets that do not cross
// within the two halves (a half shorter than the fold needs: free-hand knots
// with walls at bands of 24, the inner edge hooked 0.17 to 0.30 w from the
// median line) are followed on along the rest of both traits, the point
// outside those bands too: its parameter of `propre` is then past 1. With
// `aLaLargeur` (a shifted crossing "2", where the strand changes level at s
// and the edges of the half underneath start under the band on top), the
// outer start so turned moves along that line to w/2 from the median line:
// kept at its distance from s, it lay up to 0.55 w from it there.
struct PliDeBordAuMur {
    DebutTournant dedans;
    std::optional<Point2D> dehors;
    Point2D directionDehors{};
};
std::optional<PliDeBordAuMur> PliAuMur(Point2D s, Point2D debut, Point2D dehors, const Cubic& propre,
                                      const Cubic& suite, double w, double uMax, const Cubic* restePropre = nullptr,
                                      const Cubic* resteSuite = nullptr, bool aLaLargeur = false) {
    using outils_contours::PointSurCubique;
    const double l = std::hypot(debut.x - s.x, debut.y - s.y);
    if (!(l > 1e-9 * w) || !(w > 0)) return std::nullopt;
    const Point2D e{(debut.x - s.x) / l, (debut.y - s.y) / l};
    const bool propreDAbord = PropreDAbord(propre, suite);
    const Cubic& m1 = propreDAbord ? propre : suite;
    const Cubic& m2 = propreDAbord ? suite : propre;
    constexpr int kPas = kPasDuCoude;
    const int n = std::min(kPas, static_cast<int>(std::ceil(uMax * kPas)));
    if (n < 1) return std::nullopt;
    // (With the rest of both traits, from their middle points on, where
    // each half is a single sub-piece: the strands carried on past them.)
    const bool plusLoin = restePropre && resteSuite && n == kPas;
    const Cubic* r1 = propreDAbord ? restePropre : resteSuite;
    const Cubic* r2 = propreDAbord ? resteSuite : restePropre;
    // The median line (both halves) and, over their first sub-pieces, on
    // the edge's side of the strand, the two offsets at w/2 (the halves
    // leave s in opposite directions), with the legs where an offset runs
    // back against its half; and each strand on along the rest of its
    // trait, its line and its offset on the same side.
    struct Echantillons {
        std::vector<Point2D> ligne, decalage, loin;
        std::vector<bool> arriere;
    } ech[2];
    // (Only an edge that starts inside the band, by a fiftieth of it: the
    // median line bends tighter than w/2 within that reach. A start that
    // DebutAuMur placed w/2 from the median line, read on fewer steps of it,
    // lies nearer by a few thousandths of the band, and stays. That is read
    // on the median line alone, before the offsets are sampled: most edges
    // at walls start outside the band.)
    for (size_t c = 0; c < 2; ++c) {
        const Cubic& m = c == 0 ? m1 : m2;
        ech[c].ligne.reserve(kPas + 1);
        for (int k = 0; k <= kPas; ++k) ech[c].ligne.push_back(PointSurCubique(m, double(k) / kPas));
    }
    if (DistanceAuxLignes(debut, ech[0].ligne, ech[1].ligne) >= (0.5 - 0.02) * w) return std::nullopt;
    for (size_t c = 0; c < 2; ++c) {
        const Cubic& m = c == 0 ? m1 : m2;
        const Cubic* reste = c == 0 ? r1 : r2;
        const Point2D t0 = DirectionSurCubique(m, 0);
        const double cote = -t0.y * e.x + t0.x * e.y >= 0 ? w / 2 : -w / 2;
        const size_t points = static_cast<size_t>(plusLoin ? 2 * kPas : kPas) + 1;
        ech[c].loin.reserve(points);
        ech[c].decalage.reserve(points);
        ech[c].arriere.reserve(points);
        Point2D avant{};
        for (int k = 0; k <= (plusLoin ? 2 * kPas : kPas); ++k) {
            const Cubic& b = k <= kPas ? m : *reste;
            const double u = double(k <= kPas ? k : k - kPas) / kPas;
            const Point2D p = k <= kPas ? ech[c].ligne[static_cast<size_t>(k)] : PointSurCubique(b, u);
            ech[c].loin.push_back(p);
            if (k > n && k <= kPas) continue;
            const Point2D t = DirectionSurCubique(b, u);
            if (t.x == 0 && t.y == 0) return std::nullopt;
            ech[c].decalage.push_back({p.x - t.y * cote, p.y + t.x * cote});
            if (k > 0) {
                const size_t d = ech[c].decalage.size() - 1;
                const Point2D a = ech[c].decalage[d - 1], q = ech[c].decalage[d];
                ech[c].arriere.push_back((q.x - a.x) * (t.x + avant.x) + (q.y - a.y) * (t.y + avant.y) < 0);
            }
            avant = t;
        }
    }
    // (Offsets neither of which runs back have no fold to pass.)
    auto replie = [](bool f) { return f; };
    if (std::none_of(ech[0].arriere.begin(), ech[0].arriere.end(), replie) &&
        std::none_of(ech[1].arriere.begin(), ech[1].arriere.end(), replie))
        return std::nullopt;
    bool loin = false;
    auto dehorsDesBandes = [&](Point2D q, double marge) {
        return DistanceAuxLignes(q, loin ? ech[0].loin : ech[0].ligne, loin ? ech[1].loin : ech[1].ligne) >=
               (0.5 - marge) * w;
    };
    // Where the two offsets meet first (the least sum of the two
    // parameters) on legs that both run forward, past a leg of one of them
    // that runs back, outside both bands: within both halves, else (a half
    // shorter than the fold needs) on along the rest of the traits, outside
    // their bands too.
    double meilleure = 1e300, u1 = 0, u2 = 0;
    Point2D x{};
    for (const int fin : {n, plusLoin ? 2 * kPas : 0}) {
        if (fin == 0 || meilleure < 1e300) break;
        loin = fin > kPas;
        for (int i = 0; i < fin; ++i)
            for (int j = 0; j < fin; ++j) {
                if (ech[0].arriere[static_cast<size_t>(i)] || ech[1].arriere[static_cast<size_t>(j)]) continue;
                if (double(i + j) / kPas > meilleure) continue;
                const Point2D a = ech[0].decalage[static_cast<size_t>(i)];
                const Point2D b = ech[0].decalage[static_cast<size_t>(i) + 1];
                const Point2D c = ech[1].decalage[static_cast<size_t>(j)];
                const Point2D d = ech[1].decalage[static_cast<size_t>(j) + 1];
                const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
                const double det = rx * sy - ry * sx;
                if (det == 0) continue;
                const double ta = ((c.x - a.x) * sy - (c.y - a.y) * sx) / det;
                const double tb = ((c.x - a.x) * ry - (c.y - a.y) * rx) / det;
                if (!(ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1)) continue;
                const double va = (i + ta) / kPas, vb = (j + tb) / kPas;
                if (!(va + vb > 1.0 / kPas) || !(va + vb < meilleure)) continue;
                const bool plie = std::any_of(ech[0].arriere.begin(), ech[0].arriere.begin() + i, replie) ||
                                  std::any_of(ech[1].arriere.begin(), ech[1].arriere.begin() + j, replie);
                const Point2D q{a.x + rx * ta, a.y + ry * ta};
                if (!plie || !dehorsDesBandes(q, 1e-3)) continue;
                meilleure = va + vb;
                u1 = va;
                u2 = vb;
                x = q;
            }
    }
    if (!(meilleure < 1e300)) return std::nullopt;
    // (Past the middle points of both traits: the strand comes back beside
    // itself across a hole, round a loop, and the offsets meet across it.
    // Only one of the two halves is too short.)
    if (u1 > 1 && u2 > 1) return std::nullopt;
    // The two bands still run on from each other across their common end,
    // from the outer edge's start to that point: it leaves the two halves
    // on either side of it. Where the cut crosses the median line aslant,
    // that end passes s nearer than the halves part there, both on one side
    // of it: the outer start then turns about s onto the line from that
    // point through s, at its distance from s, where it stays w/2 from the
    // median line within a twentieth of the band.
    auto cote = [&](const Cubic& m, Point2D o) {
        Point2D q = m.p3;
        for (int k = 1; k <= kPas; ++k) {
            q = PointSurCubique(m, double(k) / kPas);
            if (std::hypot(q.x - s.x, q.y - s.y) > 0.05 * w) break;
        }
        return (x.x - o.x) * (q.y - o.y) - (x.y - o.y) * (q.x - o.x);
    };
    PliDeBordAuMur r{DebutTournant{x, propreDAbord ? u1 : u2, x}, std::nullopt};
    if (cote(propre, dehors) * cote(suite, dehors) < 0) return r;
    const double lx = std::hypot(x.x - s.x, x.y - s.y);
    if (!(lx > 1e-9 * w)) return std::nullopt;
    const double k = std::hypot(dehors.x - s.x, dehors.y - s.y) / lx;
    Point2D o{s.x - (x.x - s.x) * k, s.y - (x.y - s.y) * k};
    if (!(cote(propre, o) * cote(suite, o) < 0)) return std::nullopt;
    if (!(std::fabs(DistanceAuxLignes(o, ech[0].ligne, ech[1].ligne) - w / 2) <= w / 20)) return std::nullopt;
    if (aLaLargeur) {
        auto sur = [&](double t) { return Point2D{s.x - (x.x - s.x) * t, s.y - (x.y - s.y) * t}; };
        auto ecart = [&](double t) { return DistanceAuxLignes(sur(t), ech[0].ligne, ech[1].ligne) - w / 2; };
        double dedans = 0, dehorsT = 1.5 * k;
        if (ecart(dehorsT) > 0) {
            for (int i = 0; i < 48; ++i) {
                const double t = (dedans + dehorsT) / 2;
                (ecart(t) > 0 ? dehorsT : dedans) = t;
            }
            const Point2D q = sur(dehorsT);
            if (cote(propre, q) * cote(suite, q) < 0) o = q;
        }
    }
    // (The outer edge leaves it along the median line where that is
    // nearest, in the direction of travel of `propre`: both halves' edges
    // so leave it along one line, and the bend's own, not the line of the
    // half at s, on which the edge turned in and out again past the start.)
    double d2 = 1e300;
    for (size_t c = 0; c < 2; ++c)
        for (size_t k = 0; k + 1 < ech[c].ligne.size(); ++k) {
            const Point2D p0 = ech[c].ligne[k], p1 = ech[c].ligne[k + 1];
            const double dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
            if (!(l2 > 0)) continue;
            const double u = std::clamp(((o.x - p0.x) * dx + (o.y - p0.y) * dy) / l2, 0.0, 1.0);
            const double ex = o.x - p0.x - u * dx, ey = o.y - p0.y - u * dy, e2 = ex * ex + ey * ey;
            if (e2 < d2) {
                d2 = e2;
                const double ld = std::sqrt(l2);
                const bool dePropre = (c == 0) == propreDAbord;
                r.directionDehors = dePropre ? Point2D{dx / ld, dy / ld} : Point2D{-dx / ld, -dy / ld};
            }
        }
    r.dehors = o;
    return r;
}

// A straight drawer's edge, drawn as its control polygon, started at x: on
// the leg of its polygon nearest to it, the controls behind it moved to it.
void DebuterSurLePolygone(Bord& e, Point2D x) {
    const Point2D q[4] = {e.debut, e.controle1, e.controle2, e.fin};
    int jambe = 0;
    double meilleur = 1e300;
    for (int k = 0; k < 3; ++k) {
        const Point2D u = q[k], v = q[k + 1];
        const double l2 = (v.x - u.x) * (v.x - u.x) + (v.y - u.y) * (v.y - u.y);
        const double f =
            l2 > 0 ? std::clamp(((x.x - u.x) * (v.x - u.x) + (x.y - u.y) * (v.y - u.y)) / l2, 0.0, 1.0) : 0;
        const double d = std::hypot(u.x + f * (v.x - u.x) - x.x, u.y + f * (v.y - u.y) - x.y);
        if (d < meilleur) meilleur = d, jambe = k;
    }
    e.debut = x;
    if (jambe >= 1) e.controle1 = x;
    if (jambe >= 2) e.controle2 = x;
}

// At a wall end of an interpolation median line that crosses its link
// aslant, where the strand (the half `demi` from s and the half `suite` that
// runs on across the wall) bends towards the cut on one side, that side's
// edge started on the cut (DebutDeBordParCode, then DebutAuMur) inside the
// band, 0.12 to 0.36 w from the median line, and the edges of the two traits
// met there in a notch (free-hand knots with walls at bands of 24): the whole
// cut on that side lies within the band. Both edges of that end then start
// square to the median line at s, w/2 off either side of it, their first
// controls along its tangent there: the end between them runs through s, and
// the trait across the wall, whose half runs on in line, starts its edges at
// the same two points. (Only where a start lies within the band by more than
// a fiftieth of it, with no fold there that PliAuMur passes, and where both
// square starts lie within a fiftieth of the band of w/2 from the whole
// median line; not where either half turns tighter than w/2: at the tip of
// a V just past the wall, the inner edges so started crossed in a loop.)
void DebutsEnEquerreAuMur(const Cubic& m, const Cubic& demi, const Cubic& suite, double w, Bord& e1, Bord& e2) {
    using outils_contours::PointSurCubique;
    if (outils_contours::PlusSerreQue(demi, w / 2) || outils_contours::PlusSerreQue(suite, w / 2)) return;
    constexpr int kPas = 32;
    std::vector<Point2D> lignes[2];
    for (int k = 0; k <= kPas; ++k) {
        lignes[0].push_back(PointSurCubique(demi, double(k) / kPas));
        lignes[1].push_back(PointSurCubique(suite, double(k) / kPas));
    }
    const double marge = 0.48 * w;
    if (!(std::min(DistanceAuxLignes(e1.debut, lignes[0], lignes[1]), DistanceAuxLignes(e2.debut, lignes[0], lignes[1])) <
          marge))
        return;
    const Point2D s = demi.p0, t = DirectionSurCubique(demi, 0);
    if (t.x == 0 && t.y == 0) return;
    Point2D q[2];
    double cotes[2];
    for (int k = 0; k < 2; ++k) {
        const Bord& e = k == 0 ? e1 : e2;
        cotes[k] = t.x * (e.debut.y - s.y) - t.y * (e.debut.x - s.x) >= 0 ? w / 2 : -w / 2;
        q[k] = {s.x - t.y * cotes[k], s.y + t.x * cotes[k]};
        if (!(DistanceAuxLignes(q[k], lignes[0], lignes[1]) >= marge)) return;
    }
    if (cotes[0] == cotes[1]) return;
    const double l = std::hypot(m.p1.x - m.p0.x, m.p1.y - m.p0.y);
    for (int k = 0; k < 2; ++k) {
        Bord& e = k == 0 ? e1 : e2;
        e.debut = q[k];
        e.controle1 = {q[k].x + t.x * l, q[k].y + t.y * l};
    }
}

// Where the offsets cross past the middle point, on the other half's
// edge: the edge of this half is that point alone, and the other half's
// edge ends there, cut where it comes nearest to it. (The other trait's
// inner edge starts at that point: this one must too, or the two bands
// do not join. Where the other half's edge comes nearest to it at its
// own start, it is cut to nothing there and runs straight to the point;
// where both halves' edges so start past each other's middle point,
// each runs straight from its point to the middle of the two.) A straight
// drawer's edge (`droit`) is cut on its polygon, as DebuterSurLePolygone
// from its end: cut as a cubic, its controls moved in off the polygon's
// corners, and the leg between them ran in across the corner, 0.34 to
// 0.37 w from the median line where the half turns sharply at its control.
void JoindreAuDelaDuMilieu(std::optional<Point2D> (&auDela)[2][2], BordsBande& bande, bool droit = false) {
    for (int bord = 0; bord < 2; ++bord) {
        if (!auDela[bord][0] && !auDela[bord][1]) continue;
        if (auDela[bord][0] && auDela[bord][1]) {
            const Point2D xa = *auDela[bord][0], xb = *auDela[bord][1];
            const Point2D milieu{(xa.x + xb.x) / 2, (xa.y + xb.y) / 2};
            (bord == 0 ? bande.bord1A : bande.bord2A) = {xa, xa, milieu, milieu};
            (bord == 0 ? bande.bord1B : bande.bord2B) = {xb, xb, milieu, milieu};
            continue;
        }
        const bool deA = auDela[bord][0].has_value();
        const Point2D x = *(deA ? auDela[bord][0] : auDela[bord][1]);
        Bord& ici = bord == 0 ? (deA ? bande.bord1A : bande.bord1B) : (deA ? bande.bord2A : bande.bord2B);
        Bord& la = bord == 0 ? (deA ? bande.bord1B : bande.bord1A) : (deA ? bande.bord2B : bande.bord2A);
        if (droit) {
            Bord inverse{la.fin, la.controle2, la.controle1, la.debut};
            DebuterSurLePolygone(inverse, x);
            la = {inverse.fin, inverse.controle2, inverse.controle1, inverse.debut};
            ici = {x, x, x, x};
            continue;
        }
        const Cubic c{la.debut, la.controle1, la.controle2, la.fin};
        constexpr int kPas = 64;
        double meilleur = 1e300, v = 1;
        for (int k = 0; k <= kPas; ++k) {
            const Point2D q = outils_contours::PointSurCubique(c, double(k) / kPas);
            const double d = std::hypot(q.x - x.x, q.y - x.y);
            if (d < meilleur) meilleur = d, v = double(k) / kPas;
        }
        Cubic avant, apres;
        outils_contours::CouperCubique(c, v, avant, apres);
        la = {avant.p0, avant.p1, Deplacer(avant.p2, avant.p3, x), x};
        ici = {x, x, x, x};
    }
}

}  // namespace

void PlierAuxMurs(const Cubic& a, const Cubic& b, const Cubic& demiAmont, const Cubic& demiAval,
                  const std::optional<Cubic>& suiteAmont, const std::optional<Cubic>& resteAmont,
                  const std::optional<Cubic>& suiteAval, const std::optional<Cubic>& resteAval, double w,
                  double partDuPremier, bool dernier, BordsBande& bande) {
    std::optional<Point2D> auDelaDuMur[2][2];
    auto plier = [&](const Cubic& m, const Cubic& demi, const Cubic& reste, const Cubic& suite,
                     const std::optional<Cubic>& resteSuite, Bord& e, Bord& dehors,
                     std::optional<Point2D>& loin) {
        const Cubic suiteDuTrait{reste.p3, reste.p2, reste.p1, reste.p0};
        const bool seul = dernier && resteSuite;
        if (const std::optional<DebutTournant> t =
                DebutAuPliDuMur(m.p0, e.debut, demi, suite, w, partDuPremier,
                                seul ? &suiteDuTrait : nullptr, seul ? &*resteSuite : nullptr)) {
            if (t->dehors) {
                dehors.controle1 = {dehors.controle1.x + t->dehors->x - dehors.debut.x,
                                    dehors.controle1.y + t->dehors->y - dehors.debut.y};
                dehors.debut = *t->dehors;
            }
            if (t->u > 1)
                loin = t->debut;
            else
                DebuterAuReste(e, m, *t, partDuPremier);
        }
    };
    if (suiteAmont)
        for (int bord = 0; bord < 2; ++bord)
            plier(a, demiAmont, demiAval, *suiteAmont, resteAmont,
                  bord == 0 ? bande.bord1A : bande.bord2A, bord == 0 ? bande.bord2A : bande.bord1A,
                  auDelaDuMur[bord][0]);
    if (suiteAval)
        for (int bord = 0; bord < 2; ++bord)
            plier(b, demiAval, demiAmont, *suiteAval, resteAval,
                  bord == 0 ? bande.bord1B : bande.bord2B, bord == 0 ? bande.bord2B : bande.bord1B,
                  auDelaDuMur[bord][1]);
    JoindreAuDelaDuMilieu(auDelaDuMur, bande);
}

BordsBande CalculBordsBande(const EtatTrait& trait, const Cubic& a, const Cubic& b, bool premier, bool dernier,
                            double w, const BordsBande* precedente) {
    BordsBande bande;
    ReglesExtremites reglesAmont = trait.regles, reglesAval = trait.regles;
    if (trait.regles.selonLaMediane) {
        reglesAmont.angleCroisement = trait.croisementAmont;
        reglesAval.angleCroisement = trait.croisementAval;
    } else {
        reglesAmont.angleCroisement += trait.tourAmont;
        reglesAval.angleCroisement -= trait.tourAval;
    }
    // (Where an inner edge's offset first meets the other trait's past the
    // middle point of its own trait, DebutAuDelaDuMilieu: that point, by edge
    // 1 or 2 and by half A or B, kept until the four edges are started.)
    std::optional<Point2D> auDela[2][2];
    auto tourner = [&](const Cubic& m, const Cubic& demi, const Cubic& reste, const std::optional<Cubic>& autre,
                       const std::optional<Cubic>& suiteAutre, Bord& e, std::optional<Point2D>& loin) {
        if (!premier || !autre || TournerLeDebut(e, m, demi, *autre, w, trait.partDuPremier)) return;
        // (A half of one sub-piece only: the rest of its trait is the other
        // half's sub-piece.)
        if (!dernier || !suiteAutre) return;
        const Cubic suite{reste.p3, reste.p2, reste.p1, reste.p0};
        const std::optional<DebutTournant> t = DebutAuDelaDuMilieu(m.p0, e.debut, demi, suite, *autre, *suiteAutre, w);
        if (!t) return;
        if (t->u < 0) {
            // (An outer edge: its start alone moves, its first control with it.)
            e.controle1 = {e.controle1.x + t->debut.x - e.debut.x, e.controle1.y + t->debut.y - e.debut.y};
            e.debut = t->debut;
            return;
        }
        if (t->u > 1) {
            loin = t->debut;
            return;
        }
        DebuterAuResteDecale(e, m, *t, trait.partDuPremier, w);
        RentrerLesControles(e);
    };
    // (An edge started again at a wall leaves its start along the median
    // line where it is nearest, its first leg as long as the half's.)
    auto AuMur = [w](const Cubic& m, const Cubic& demi, const Cubic& suite, Bord& e) {
        if (const std::optional<DebutDeBordAuMur> d = DebutAuMur(m.p0, e.debut, demi, suite, w)) {
            const double l = std::hypot(m.p1.x - m.p0.x, m.p1.y - m.p0.y);
            e.debut = d->debut;
            e.controle1 = {d->debut.x + d->direction.x * l, d->debut.y + d->direction.y * l};
        }
    };
    auto debuts = [&](int bord) {
        Bord& bordA = bord == 1 ? bande.bord1A : bande.bord2A;
        Bord& bordB = bord == 1 ? bande.bord1B : bande.bord2B;
        if (premier || !precedente) {
            DebutDeBordParCode(reglesAmont, trait.codeLienAmont, Extremite::Premiere, bord, a.p0,
                               trait.angleLienAmont, w, bordA.debut);
        } else {
            bordA.debut = (bord == 1 ? precedente->bord1A : precedente->bord2A).fin;
        }
        bordA.controle1 = Deplacer(a.p1, a.p0, bordA.debut);
        if (premier && trait.regles.selonLaMediane && trait.suiteAuMurAmont &&
            EstUnMur(trait.codeLienAmont, Extremite::Premiere))
            AuMur(a, trait.demiAmont, *trait.suiteAuMurAmont, bordA);
        if (premier || !precedente) {
            DebutDeBordParCode(reglesAval, trait.codeLienAval, Extremite::Seconde, bord, b.p0, trait.angleLienAval, w,
                               bordB.debut);
        } else {
            bordB.debut = (bord == 1 ? precedente->bord1B : precedente->bord2B).fin;
        }
        bordB.controle1 = Deplacer(b.p1, b.p0, bordB.debut);
        if (premier && trait.regles.selonLaMediane && trait.suiteAuMurAval &&
            EstUnMur(trait.codeLienAval, Extremite::Seconde))
            AuMur(b, trait.demiAval, *trait.suiteAuMurAval, bordB);
    };
    debuts(1);
    FinsDeBord(a, b, w, dernier, trait.coin, 1, bande);
    debuts(2);
    FinsDeBord(a, b, w, dernier, trait.coin, 2, bande);
    AjustementControlesBords(a, b, w, bande);
    tourner(a, trait.demiAmont, trait.demiAval, trait.autreAmont, trait.suiteAutreAmont, bande.bord1A, auDela[0][0]);
    tourner(a, trait.demiAmont, trait.demiAval, trait.autreAmont, trait.suiteAutreAmont, bande.bord2A, auDela[1][0]);
    tourner(b, trait.demiAval, trait.demiAmont, trait.autreAval, trait.suiteAutreAval, bande.bord1B, auDela[0][1]);
    tourner(b, trait.demiAval, trait.demiAmont, trait.autreAval, trait.suiteAutreAval, bande.bord2B, auDela[1][1]);
    // At a wall (and, under the interpolation median lines, a shifted
    // crossing "2"), PliAuMur: where the half is a single sub-piece, the
    // search goes on along the rest of both traits, and where the point lies
    // past this trait's middle point it is this half's edge's alone, as
    // below.
    if (premier) {
        auto plier = [&](const Cubic& m, const Cubic& demi, const Cubic& reste, const std::optional<Cubic>& suite,
                         const std::optional<Cubic>& resteSuite, Bord& e1, Bord& e2, int cote) {
            if (!suite) return;
            const Cubic restePropre{reste.p3, reste.p2, reste.p1, reste.p0};
            // (The curved drawers carry their search on past the middle
            // points in DebutAuPliDuMur, below.)
            const bool loin = dernier && resteSuite && trait.regles.selonLaMediane;
            const bool mur = EstUnMur(cote == 0 ? trait.codeLienAmont : trait.codeLienAval,
                                      cote == 0 ? Extremite::Premiere : Extremite::Seconde);
            for (auto [dedans, dehors] : {std::pair{&e1, &e2}, std::pair{&e2, &e1}})
                if (const std::optional<PliDeBordAuMur> t =
                        PliAuMur(m.p0, dedans->debut, dehors->debut, demi, *suite, w, trait.partDuPremier,
                                 loin ? &restePropre : nullptr, loin ? &*resteSuite : nullptr, !mur)) {
                    if (t->dedans.u > 1)
                        auDela[dedans == &bande.bord1A || dedans == &bande.bord1B ? 0 : 1][cote] = t->dedans.debut;
                    else
                        DebuterAuReste(*dedans, m, t->dedans, trait.partDuPremier);
                    if (t->dehors) {
                        const double l = std::hypot(dehors->controle1.x - dehors->debut.x,
                                                    dehors->controle1.y - dehors->debut.y);
                        dehors->debut = *t->dehors;
                        dehors->controle1 = {t->dehors->x + t->directionDehors.x * l,
                                             t->dehors->y + t->directionDehors.y * l};
                    }
                    return;
                }
            // (No fold to pass: at a wall, the cut may lie within the band.)
            if (mur && trait.regles.selonLaMediane) DebutsEnEquerreAuMur(m, demi, *suite, w, e1, e2);
        };
        plier(a, trait.demiAmont, trait.demiAval, trait.suiteAuMurAmont, trait.resteAuMurAmont, bande.bord1A,
              bande.bord2A, 0);
        plier(b, trait.demiAval, trait.demiAmont, trait.suiteAuMurAval, trait.resteAuMurAval, bande.bord1B,
              bande.bord2B, 1);
    }
    // (The points past the middle point, joined.)
    JoindreAuDelaDuMilieu(auDela, bande);
    if (premier) {
        if (trait.coudeAmont)
            for (Bord* e : {&bande.bord1A, &bande.bord2A})
                CouderLeDebut(*e, a, trait.demiAmont, *trait.coudeAmont, w, trait.partDuPremier,
                              trait.regles.selonLaMediane);
        if (trait.coudeAval)
            for (Bord* e : {&bande.bord1B, &bande.bord2B})
                CouderLeDebut(*e, b, trait.demiAval, *trait.coudeAval, w, trait.partDuPremier,
                              trait.regles.selonLaMediane);
        // (At a wall of the curved drawers: the inner edges where a half
        // folds the offset there. Where the offsets meet only past the
        // middle point of this trait, that point is kept and joined as past
        // a V's middle point, above; the outer edge's start moves where the
        // end from it to that point must pass through s.)
        if (!trait.regles.selonLaMediane)
            PlierAuxMurs(a, b, trait.demiAmont, trait.demiAval, trait.suiteAuMurAmont, trait.resteAuMurAmont,
                         trait.suiteAuMurAval, trait.resteAuMurAval, w, trait.partDuPremier, dernier, bande);
    }
    return bande;
}

void EchangeMoitiesBords(BordsBande& bande) {
    std::swap(bande.bord1A.controle2, bande.bord2A.controle2);
    std::swap(bande.bord1A.fin, bande.bord2A.fin);
    std::swap(bande.bord1B.controle2, bande.bord2B.controle2);
    std::swap(bande.bord1B.fin, bande.bord2B.fin);
}

int AbscisseCouleurBoucle(int boucle, int nombreBoucles, int largeur) {
    if (nombreBoucles < 1 || boucle < 1 || boucle > nombreBoucles || largeur < 1) return -1;
    const int bande = largeur / nombreBoucles;
    if (bande < 1) return -1;
    const long long x = (static_cast<long long>(boucle - 1) * largeur) / nombreBoucles;
    const long long debut = static_cast<long long>(bande) * (boucle - 1);
    return static_cast<int>(std::clamp(x, debut, debut + bande - 1));
}

// ---- Steps of every trait ----------------------------------------------------------

using couleurs_boucles::CouleursDesBoucles;
using couleurs_boucles::CouleursTrait;

double Colonne(const DoubleArray2D& t, int r, int c) { return c <= t.Ubound2() ? t(r, c) : 0.0; }

ParametresTraits ParametresDuRun(const DocumentModel& doc) {
    ParametresTraits p;
    p.afficherCoins = doc.ListeParametresCourbeBooleanWindow[2];
    p.entortillement = doc.ListeParametresCourbeBooleanWindow[3];
    p.torsion = doc.ListeParametresCourbeBooleanWindow[4];
    p.divisions = std::clamp<int>(doc.NbDivisions, 0, ModuleExportIllustrator::kMaxDivisions);
    p.sousMorceaux = 1 << p.divisions;
    p.bandes = doc.NombreBandesDegrade;
    p.largeurTotale = doc.LargeurBande;
    p.angleLimiteCoin = doc.AngleLimiteCoin;
    p.trait.regles = {doc.AngleCroisement, doc.DeltaCroisement != 0.0, doc.DeltaCroisementP != 0.0,
                      fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Interpolation")};
    p.trait.coin.angleTangente = doc.AngleTangenteCoin;
    p.droit = fw::SameText(doc.TypeEntrelacs, "zellige");
    return p;
}

ConstructionTrait::ConstructionTrait(const ParametresTraits& p, const DemisAuxTournants* tournants,
                                     const DemisAuxCroisements* croisements)
    : p_(p), tournants_(tournants), croisements_(croisements), fins_(static_cast<size_t>(std::max(p.bandes, 0))) {}

bool ConstructionTrait::Preparer(const DoubleArray2D& table, const GraphTable& graphe, int r) {
    trait_ = p_.trait;
    const int j = fw::ToInt32(Colonne(table, r, Trait::kPointArrivee));
    const int i = fw::ToInt32(Colonne(table, r, Trait::kPointCoin));
    const int k = fw::ToInt32(Colonne(table, r, Trait::kPointDepart));
    const Point2D amont{graphe.X(j - 1), graphe.Y(j - 1)};
    const Point2D coin{graphe.X(i - 1), graphe.Y(i - 1)};
    const Point2D aval{graphe.X(k - 1), graphe.Y(k - 1)};
    trait_.angleLienAmont = AngleTrigonometrique(amont.x, amont.y, coin.x, coin.y);
    trait_.angleLienAval = AngleTrigonometrique(coin.x, coin.y, aval.x, aval.y);
    codeAmont_ = fw::ToInt32(Colonne(table, r, Trait::kCodeArrivee));
    codeAval_ = fw::ToInt32(Colonne(table, r, Trait::kCodeDepart));
    trait_.codeLienAmont = CodeDuMorceau(codeAmont_);
    trait_.codeLienAval = CodeDuMorceau(codeAval_);
    const double angleCoin = Colonne(table, r, Trait::kAngle) * ModuleDessin::Pi / 180;
    if (angleCoin > p_.angleLimiteCoin && !p_.afficherCoins) return false;
    trait_.coin.actif = p_.angleLimiteCoin < angleCoin;
    // A nearly flat corner past the limit takes a tip only in part (the rest
    // of its median line the halved cubic): its tilt at the middle point
    // takes the same share.
    if (trait_.coin.actif) {
        const double part = median_detail::PartDeLaPointe(angleCoin);
        if (part < 1) trait_.coin.angleTangente = DemiPi + (p_.trait.coin.angleTangente - DemiPi) * part;
    }
    impasse_ = Colonne(table, r, Trait::kAngle) >= 360;
    croisementDecaleAmont_ =
        trait_.regles.decalage && FamilleDuCode(trait_.codeLienAmont, Extremite::Premiere) == Famille::Croisement;
    croisementDecaleAval_ =
        trait_.regles.decalage && FamilleDuCode(trait_.codeLienAval, Extremite::Seconde) == Famille::Croisement;

    const Point2D p0 = PointDuTrait(table, r, 1), c1 = PointDuTrait(table, r, 3);
    const Point2D c2 = PointDuTrait(table, r, 11), pm = PointDuTrait(table, r, 9);
    const Point2D c3 = PointDuTrait(table, r, 13), c4 = PointDuTrait(table, r, 7);
    const Point2D p1 = PointDuTrait(table, r, 5);
    if (trait_.regles.selonLaMediane) {
        // The directions in which the median line leaves its two crossing
        // points (towards the first of its points that is not the crossing
        // point itself).
        auto direction = [](Point2D depuis, std::initializer_list<Point2D> vers) {
            for (const Point2D& q : vers)
                if (q.x != depuis.x || q.y != depuis.y) return AngleTrigonometrique(depuis.x, depuis.y, q.x, q.y);
            return AngleTrigonometrique(depuis.x, depuis.y, depuis.x, depuis.y);
        };
        trait_.croisementAmont = direction(p0, {c1, c2, pm}) - trait_.angleLienAmont;
        trait_.croisementAval = trait_.angleLienAval + Pi - direction(p1, {c4, c3, pm});
        if (croisements_) {
            trait_.demiAmont = Cubic{p0, c1, c2, pm};
            trait_.demiAval = Cubic{p1, c4, c3, pm};
            trait_.partDuPremier = 1.0 / p_.sousMorceaux;
            // (A shifted crossing "2" as well: there the strand runs on
            // through s into the half of the trait at the link's other
            // point, in line with its own, as across a longitudinal wall,
            // and PliAuMur finds the inner edge's start past the fold where
            // that line bends tighter than w/2 at s. The start on the cut
            // stays as DebutDeBordParCode sets it, and the search stays
            // within the two halves: the strand changes level at s, and the
            // edges of the half underneath start under the band of the half
            // on top.)
            auto auMur = [&](char code, Extremite x) {
                return EstUnMur(code, x) ||
                       (trait_.regles.decalageP && FamilleDuCode(code, x) == Famille::CroisementP);
            };
            for (auto [x, code, suite, reste] :
                 {std::tuple{Extremite::Premiere, trait_.codeLienAmont, &trait_.suiteAuMurAmont,
                             &trait_.resteAuMurAmont},
                  std::tuple{Extremite::Seconde, trait_.codeLienAval, &trait_.suiteAuMurAval, &trait_.resteAuMurAval}})
                if (auMur(code, x)) *suite = croisements_->Suivant(table, r, x, EstUnMur(code, x) ? reste : nullptr);
        }
    } else {
        trait_.tourAmont = Colonne(table, r, Trait::kTourArrivee);
        trait_.tourAval = Colonne(table, r, Trait::kTourDepart);
    }
    if (croisements_ && trait_.regles.decalage && !p_.droit) {
        trait_.demiAmont = Cubic{p0, c1, c2, pm};
        trait_.demiAval = Cubic{p1, c4, c3, pm};
        trait_.partDuPremier = 1.0 / p_.sousMorceaux;
        if (FamilleDuCode(trait_.codeLienAmont, Extremite::Premiere) == Famille::Croisement)
            trait_.coudeAmont = croisements_->Autre(table, r, Extremite::Premiere);
        if (FamilleDuCode(trait_.codeLienAval, Extremite::Seconde) == Famille::Croisement)
            trait_.coudeAval = croisements_->Autre(table, r, Extremite::Seconde);
    }
    // (The curved drawers' walls: DebutAuPliDuMur.)
    if (croisements_ && !p_.droit && !trait_.regles.selonLaMediane) {
        const bool murAmont = EstUnMur(trait_.codeLienAmont, Extremite::Premiere);
        const bool murAval = EstUnMur(trait_.codeLienAval, Extremite::Seconde);
        if (murAmont || murAval) {
            trait_.demiAmont = Cubic{p0, c1, c2, pm};
            trait_.demiAval = Cubic{p1, c4, c3, pm};
            trait_.partDuPremier = 1.0 / p_.sousMorceaux;
            if (murAmont)
                trait_.suiteAuMurAmont = croisements_->Suivant(table, r, Extremite::Premiere, &trait_.resteAuMurAmont);
            if (murAval)
                trait_.suiteAuMurAval = croisements_->Suivant(table, r, Extremite::Seconde, &trait_.resteAuMurAval);
        }
    }
    if (tournants_ && trait_.regles.decalageP && !p_.droit && !trait_.regles.selonLaMediane) {
        trait_.demiAmont = Cubic{p0, c1, c2, pm};
        trait_.demiAval = Cubic{p1, c4, c3, pm};
        trait_.partDuPremier = 1.0 / p_.sousMorceaux;
        Cubic suite{};
        trait_.autreAmont = tournants_->Autre(table, r, Extremite::Premiere, true, &suite);
        if (trait_.autreAmont) trait_.suiteAutreAmont = suite;
        trait_.autreAval = tournants_->Autre(table, r, Extremite::Seconde, true, &suite);
        if (trait_.autreAval) trait_.suiteAutreAval = suite;
    }
    ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p0, c1, c2, pm}, p_.divisions, demiA_);
    ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p1, c4, c3, pm}, p_.divisions, demiB_);
    if (croisements_ && p_.droit) {
        std::vector<Cubic> morceaux;
        for (auto [e, suivant] : {std::pair{Extremite::Premiere, &trait_.suivantAmont},
                                  std::pair{Extremite::Seconde, &trait_.suivantAval}})
            if (const std::optional<Cubic> demi = croisements_->Suivant(table, r, e)) {
                ModuleExportIllustrator::DiviserCourbeBezierNXY(*demi, p_.divisions, morceaux);
                if (!morceaux.empty()) *suivant = morceaux.front();
            }
        if (p_.sousMorceaux == 1 && !trait_.regles.selonLaMediane)
            for (auto [e, code, suite, reste] :
                 {std::tuple{Extremite::Premiere, trait_.codeLienAmont, &trait_.murDroitAmont, &trait_.resteMurDroitAmont},
                  std::tuple{Extremite::Seconde, trait_.codeLienAval, &trait_.murDroitAval, &trait_.resteMurDroitAval}})
                if (EstUnMur(code, e)) *suite = croisements_->Suivant(table, r, e, reste);
        // (At a shifted crossing "1": the first sub-piece of the other half
        // that starts there, see DebutAuCoudeDroit.)
        if (trait_.regles.decalage && !trait_.regles.selonLaMediane)
            for (auto [e, code, coude] : {std::tuple{Extremite::Premiere, trait_.codeLienAmont, &trait_.coudeDroitAmont},
                                          std::tuple{Extremite::Seconde, trait_.codeLienAval, &trait_.coudeDroitAval}})
                if (FamilleDuCode(code, e) == Famille::Croisement)
                    if (const std::optional<Cubic> demi = croisements_->Autre(table, r, e)) {
                        ModuleExportIllustrator::DiviserCourbeBezierNXY(*demi, p_.divisions, morceaux);
                        if (!morceaux.empty()) *coude = morceaux.front();
                    }
    }
    return true;
}

void ConstructionTrait::Morceaux(int s0, int s1, BordsBande* bandes, Cubic* medians) {
    const size_t parMorceau = fins_.size();
    for (int s = s0; s <= s1; ++s) {
        Cubic a = demiA_[static_cast<size_t>(s) - 1];
        Cubic b = demiB_[static_cast<size_t>(s) - 1];
        const bool premier = s == 1, dernier = s == p_.sousMorceaux;
        BordsBande* ligne = bandes + static_cast<size_t>(s - s0) * parMorceau;
        for (int bande = 0; bande < p_.bandes; ++bande) {
            const double w = (p_.largeurTotale / p_.bandes) * (p_.bandes - bande);
            BordsBande& fins = fins_[static_cast<size_t>(bande)];
            BordsBande bords = CalculBordsBande(trait_, a, b, premier, dernier, w, premier ? nullptr : &fins);
            const BordsBande brut = bords;
            // (The Interpolation outlines' edges are their halves' control
            // polygons moved out as well: on a dead end's loop, whose tip
            // turns far tighter than its start, the outer edge ran out 0.08
            // w beyond w/2 between its two ends at w/2, into the band of a
            // trait passing the tip; they take the fit of such edges.)
            if (!p_.droit && !p_.entortillement) {
                const bool milieu = !trait_.regles.selonLaMediane;
                Parallele parA(a, w), parB(b, w);
                const bool coupeA = premier && impasse_ && croisementDecaleAmont_;
                const bool coupeB = premier && impasse_ && croisementDecaleAval_;
                for (Bord* e : {&bords.bord1A, &bords.bord2A}) parA.Ramener(*e, milieu, dernier, coupeA);
                for (Bord* e : {&bords.bord1B, &bords.bord2B}) parB.Ramener(*e, milieu, dernier, coupeB);
            }
            if (p_.entortillement) EchangeMoitiesBords(bords);
            else if (p_.droit) {
                if (premier)
                    for (auto [e, m, suivant] :
                         {std::tuple{&bords.bord1A, &a, &trait_.suivantAmont}, std::tuple{&bords.bord2A, &a, &trait_.suivantAmont},
                          std::tuple{&bords.bord1B, &b, &trait_.suivantAval}, std::tuple{&bords.bord2B, &b, &trait_.suivantAval}})
                        if (*suivant)
                            if (const std::optional<Point2D> d = DebutEntreLesControles(e->debut, *m, **suivant, w)) {
                                // (Behind the crossing: the edge's first
                                // control itself; ahead of it, on its first leg.)
                                const bool derriere = ((d->x - e->debut.x) * (m->p1.x - m->p0.x) +
                                                       (d->y - e->debut.y) * (m->p1.y - m->p0.y)) < 0;
                                e->debut = *d;
                                if (derriere) e->controle1 = *d;
                            }
                if (premier)
                    for (auto [e, m, coude] :
                         {std::tuple{&bords.bord1A, &a, &trait_.coudeDroitAmont}, std::tuple{&bords.bord2A, &a, &trait_.coudeDroitAmont},
                          std::tuple{&bords.bord1B, &b, &trait_.coudeDroitAval}, std::tuple{&bords.bord2B, &b, &trait_.coudeDroitAval}})
                        if (*coude)
                            if (const std::optional<DebutDuCoudeDroit> d = DebutAuCoudeDroit(m->p0, e->debut, *m, **coude, w)) {
                                // (A control left behind the new start, along
                                // the leg it lies on, moves to it.)
                                auto derriere = [&](Point2D c, Point2D u, Point2D v) {
                                    return (c.x - d->debut.x) * (v.x - u.x) + (c.y - d->debut.y) * (v.y - u.y) < 0;
                                };
                                e->debut = d->debut;
                                if (d->jambe == 1 && derriere(e->controle1, m->p1, m->p2)) e->controle1 = d->debut;
                                if (d->jambe == 2) {
                                    e->controle1 = d->debut;
                                    if (derriere(e->controle2, m->p2, m->p3)) e->controle2 = d->debut;
                                }
                            }
                if (dernier) {
                    FinirEntreLesControles(bords.bord1A, bords.bord1B, a, b);
                    FinirEntreLesControles(bords.bord2A, bords.bord2B, a, b);
                }
                // (The sub-pieces that start at a wall.)
                auto auMur = [&](char code, Extremite x) {
                    const Famille f = FamilleDuCode(code, x);
                    return premier && (f == Famille::MurT || f == Famille::MurL);
                };
                const bool murA = auMur(trait_.codeLienAmont, Extremite::Premiere);
                const bool murB = auMur(trait_.codeLienAval, Extremite::Seconde);
                for (auto [e, m, mur] : {std::tuple{&bords.bord1A, &a, murA}, std::tuple{&bords.bord1B, &b, murB},
                                         std::tuple{&bords.bord2A, &a, murA}, std::tuple{&bords.bord2B, &b, murB}}) {
                    RedresserBordAligne(*e);
                    DenouerPolygone(*e, *m, w, mur);
                }
                // (Once more with the polygons untied: where an inner edge's
                // middle leg runs back on a half that turns tight into its
                // middle point, the lines of its first and last legs can meet
                // past the end it shares with the other half's edge, and its
                // last leg, cut there, ran back from there to that end over
                // the other edge, a spike; both edges end there instead.)
                if (dernier) {
                    FinirEntreLesControles(bords.bord1A, bords.bord1B, a, b);
                    FinirEntreLesControles(bords.bord2A, bords.bord2B, a, b);
                }
                // (At a wall, where a half is about as long as the band is
                // wide and the inner offsets meet only past its middle point,
                // as in the curved drawers: the short half's edge is that
                // point alone, the other half's edge is cut there, and the
                // outer start moves where the end to it passes through s.)
                if (premier && dernier && (trait_.murDroitAmont || trait_.murDroitAval)) {
                    std::optional<Point2D> auDelaDuMur[2][2];
                    auto plier = [&](const Cubic& m, const Cubic& reste, const std::optional<Cubic>& suite,
                                     const std::optional<Cubic>& resteSuite, int bord, int col, Bord& dehors) {
                        if (!suite || !resteSuite) return;
                        const Bord& e = bord == 0 ? (col == 0 ? brut.bord1A : brut.bord1B)
                                                  : (col == 0 ? brut.bord2A : brut.bord2B);
                        const Cubic suiteDuTrait{reste.p3, reste.p2, reste.p1, reste.p0};
                        const std::optional<DebutTournant> t =
                            DebutAuPliDuMur(m.p0, e.debut, m, *suite, w, 1, &suiteDuTrait, &*resteSuite);
                        // (Only the meeting past a middle point: the nearer
                        // fold is this drawer's own, RedresserLePliAuMur.
                        // Also where the outer start stays, the end from it
                        // to that point already passing s between the two
                        // halves: dropped there, the inner edges across the
                        // wall met on the cut in a stub inside the bands,
                        // 0.40 w from the median line of the band across the
                        // wall.)
                        if (!t || !t->auDelaDuMilieu) return;
                        // (The outer edge's start alone moves: its first
                        // leg runs from there straight on to its control.)
                        if (t->dehors) dehors.debut = *t->dehors;
                        if (t->u > 1) {
                            auDelaDuMur[bord][col] = t->debut;
                            return;
                        }
                        // The other half's edge, across the wall, starts at
                        // that point, on the leg of its polygon nearest to it;
                        // the controls behind it move to it.
                        DebuterSurLePolygone(bord == 0 ? (col == 0 ? bords.bord1A : bords.bord1B)
                                                       : (col == 0 ? bords.bord2A : bords.bord2B),
                                             t->debut);
                    };
                    for (int bord = 0; bord < 2; ++bord) {
                        plier(a, b, trait_.murDroitAmont, trait_.resteMurDroitAmont, bord, 0,
                              bord == 0 ? bords.bord2A : bords.bord1A);
                        plier(b, a, trait_.murDroitAval, trait_.resteMurDroitAval, bord, 1,
                              bord == 0 ? bords.bord2B : bords.bord1B);
                    }
                    JoindreAuDelaDuMilieu(auDelaDuMur, bords, true);
                }
            }
            ligne[bande] = bords;
            fins.bord1A.fin = Canonique(bords.bord1A.fin);
            fins.bord1B.fin = Canonique(bords.bord1B.fin);
            fins.bord2A.fin = Canonique(bords.bord2A.fin);
            fins.bord2B.fin = Canonique(bords.bord2B.fin);
        }
        // The inner edges of the middle of the trait, cut where they cross
        // (sub-pieces s0 to s: the run that holds the last sub-piece). The
        // loop round a dead end keeps its two edge points at its middle
        // point (its edges cross where the loop crosses itself); twisted
        // edges cross by design.
        if (dernier && !impasse_ && !p_.entortillement) {
            const size_t n = static_cast<size_t>(s - s0 + 1);
            // (At most 2^kMaxDivisions sub-pieces: room for them on the stack.)
            constexpr size_t kMorceaux = size_t{1} << ModuleExportIllustrator::kMaxDivisions;
            std::array<Bord*, kMorceaux> a1, b1, a2, b2;
            const Cubic* ma = demiA_.data() + (s0 - 1);
            const Cubic* mb = demiB_.data() + (s0 - 1);
            // (Halves that turn no tighter than half the widest band fold
            // no band's offset: most traits are seen so at once.)
            const double plusLarge = (p_.largeurTotale / p_.bandes) * p_.bandes;
            const bool plis = !p_.droit && !trait_.regles.selonLaMediane && p_.bandes > 0 &&
                              PlusSerreQueLaBande(ma, mb, static_cast<int>(n), plusLarge);
            std::optional<LignesDesMoities> lignes;
            if (plis || trait_.regles.selonLaMediane) lignes.emplace(ma, mb, static_cast<int>(n));
            for (int bande = 0; bande < p_.bandes; ++bande) {
                for (size_t k = 0; k < n; ++k) {
                    BordsBande& q = bandes[k * parMorceau + static_cast<size_t>(bande)];
                    a1[k] = &q.bord1A;
                    b1[k] = &q.bord1B;
                    a2[k] = &q.bord2A;
                    b2[k] = &q.bord2B;
                }
                const double w = (p_.largeurTotale / p_.bandes) * (p_.bandes - bande);
                if (!trait_.regles.selonLaMediane && s0 == 1) {
                    CouperLesBordsAReculons(a1.data(), b1.data(), ma, mb, static_cast<int>(n), w);
                    CouperLesBordsAReculons(a2.data(), b2.data(), ma, mb, static_cast<int>(n), w);
                }
                CoupeInterieureAuMilieu(a1.data(), b1.data(), static_cast<int>(n), w);
                CoupeInterieureAuMilieu(a2.data(), b2.data(), static_cast<int>(n), w);
                if (p_.droit && s0 == 1) {
                    if (EstUnMur(trait_.codeLienAmont, Extremite::Premiere))
                        for (Bord* e : {a1[0], a2[0]}) RedresserLePliAuMur(*e, ma[0]);
                    if (EstUnMur(trait_.codeLienAval, Extremite::Seconde))
                        for (Bord* e : {b1[0], b2[0]}) RedresserLePliAuMur(*e, mb[0]);
                }
                // (The straight drawers draw an edge as its control polygon,
                // which for a cubic fitted to the offset strays from it.)
                if (plis) {
                    SuivreLeDecalageDansLePli(a1.data(), b1.data(), ma, mb, static_cast<int>(n), w, *lignes);
                    SuivreLeDecalageDansLePli(a2.data(), b2.data(), ma, mb, static_cast<int>(n), w, *lignes);
                }
                if (trait_.regles.selonLaMediane) {
                    SuivreLeDecalageAuMilieu(a1.data(), b1.data(), ma, mb, static_cast<int>(n), w, *lignes);
                    SuivreLeDecalageAuMilieu(a2.data(), b2.data(), ma, mb, static_cast<int>(n), w, *lignes);
                    // A shared end nearer than w/2 to the middle point (the
                    // nose of a tip that turns tighter than half the band)
                    // goes out to w/2 from it.
                    const Point2D pm = demiA_[static_cast<size_t>(s) - 1].p3;
                    for (auto [ea, eb] : {std::pair{a1[n - 1], b1[n - 1]}, std::pair{a2[n - 1], b2[n - 1]}}) {
                        const double l = std::hypot(ea->fin.x - pm.x, ea->fin.y - pm.y);
                        if (!(l > 1e-9 && l < w / 2) || ea->fin.x != eb->fin.x || ea->fin.y != eb->fin.y) continue;
                        const Point2D nez{pm.x + (ea->fin.x - pm.x) * w / 2 / l, pm.y + (ea->fin.y - pm.y) * w / 2 / l};
                        for (Bord* e : {ea, eb}) {
                            e->controle2 = {e->controle2.x + nez.x - e->fin.x, e->controle2.y + nez.y - e->fin.y};
                            e->fin = nez;
                        }
                    }
                    for (Bord* e : {a1[n - 1], a2[n - 1]})
                        ContournerLaPointe(*e, demiA_[static_cast<size_t>(s) - 1], ma, mb, static_cast<int>(n), w,
                                           lignes->moitie[0], lignes->moitie[1]);
                    for (Bord* e : {b1[n - 1], b2[n - 1]})
                        ContournerLaPointe(*e, demiB_[static_cast<size_t>(s) - 1], mb, ma, static_cast<int>(n), w,
                                           lignes->moitie[1], lignes->moitie[0]);
                }
            }
        }
        // The twisted median line runs from one edge of the narrowest band
        // at the link side to the other edge at the middle side.
        if (p_.torsion && p_.bandes > 0) {
            const BordsBande& t = ligne[p_.bandes - 1];
            a = Cubic{t.bord2A.debut, t.bord2A.controle1, t.bord1A.controle2, t.bord1A.fin};
            b = Cubic{t.bord1B.debut, t.bord1B.controle1, t.bord2B.controle2, t.bord2B.fin};
        }
        medians[2 * (s - s0)] = a;
        medians[2 * (s - s0) + 1] = b;
    }
}

EmissionTraits::EmissionTraits(DocumentModel& doc, const ParametresTraits& p, CouleursDesBoucles& couleurs,
                               double largeurContours, bool droit, const ObservateurContours& observateur)
    : doc_(doc), p_(p), couleurs_(couleurs), largeurContours_(largeurContours), droit_(droit),
      observateur_(observateur) {}

// The piece records of sub-pieces s0 to s1 of trait r, in order: each band's
// outline record to `surContour` (with the outline colour and width), then
// the sub-piece's median record to `surMedian`.
template <class SurContour, class SurMedian>
void EmissionTraits::Morceaux(int r, double codeAmont, double codeAval, int s0, int s1, const BordsBande* bords,
                              const Cubic* medians, SurContour&& surContour, SurMedian&& surMedian) {
    const int bandes = p_.bandes;
    const size_t parMorceau = static_cast<size_t>(std::max(bandes, 0));
    const int boucle = couleurs_.Boucle(Colonne(doc_.ArrayStringBandelettes, r, Trait::kBande));
    const CouleursTrait c = couleurs_.Couleurs(boucle);
    // With the twist, the outlines take the median line's colour and width.
    const fw::Color trace = p_.torsion ? c.median : c.contour;
    const double largeurTrace = p_.torsion ? doc_.LargeurTraitMedian : largeurContours_;
    MorceauContour contour{};
    MorceauMedian median{};
    for (int s = s0; s <= s1; ++s) {
        const size_t morceau = static_cast<size_t>(s - s0);
        for (int bande = 0; bande < bandes; ++bande) {
            const BordsBande& b = bords[morceau * parMorceau + static_cast<size_t>(bande)];
            PoserMorceauContour(contour, b, bandes < 2 ? c.fond : couleurs_.Degrade(boucle, bande), codeAmont,
                                codeAval);
            surContour(contour, s, bande, trace, largeurTrace);
        }
        PoserMorceauMedian(median, medians[2 * morceau], medians[2 * morceau + 1], c.median, codeAmont, codeAval);
        surMedian(median, s);
    }
}

void EmissionTraits::Emettre(int r, double codeAmont, double codeAval, int s0, int s1, const BordsBande* bords,
                             const Cubic* medians) {
    DocumentModel& doc = doc_;
    const char codeA = CodeDuMorceau(codeAmont), codeB = CodeDuMorceau(codeAval);
    Morceaux(
        r, codeAmont, codeAval, s0, s1, bords, medians,
        [&](const MorceauContour& contour, int s, int bande, fw::Color trace, double largeurTrace) {
            doc.CouleurContour = trace;
            doc.LargeurContours = largeurTrace;
            RecordExportRows(doc, r, codeA, codeB, [&] {
                if (droit_) B_4_CalculTraitsContoursHankin1Array(doc, contour);
                else B_4_CalculTraitsContours1Array(doc, contour);
            });
            if (observateur_.contour) observateur_.contour(r, s, bande, contour);
            doc.BackgroundTask();
        },
        [&](const MorceauMedian& median, int s) {
            RecordExportRows(doc, r, codeA, codeB, [&] {
                if (droit_) B_4_CalculTraitsContoursHankin2Array(doc, median);
                else B_4_CalculTraitsContours2Array(doc, median);
            });
            if (observateur_.median) observateur_.median(r, s, median);
            doc.BackgroundTask();
        });
}

void EmissionTraits::DessinerAPart(int r, double codeAmont, double codeAval, int s0, int s1, const BordsBande* bords,
                                   const Cubic* medians, DestinationMorceaux& destination) {
    Morceaux(
        r, codeAmont, codeAval, s0, s1, bords, medians,
        [&](const MorceauContour& contour, int, int, fw::Color trace, double largeurTrace) {
            DessinerMorceauContour(contour, droit_, trace, largeurTrace, destination);
        },
        [&](const MorceauMedian& median, int) {
            DessinerMorceauMedian(median, droit_, doc_.LargeurTraitMedian, destination);
        });
}

void EmissionTraits::ConstruireEtEmettre(ConstructionTrait& construction, const DoubleArray2D& table,
                                         const GraphTable& graphe, int r, int tranche, std::vector<BordsBande>& bords,
                                         std::vector<Cubic>& medians) {
    tranche = std::clamp(tranche, 1, p_.sousMorceaux);
    bords.resize(static_cast<size_t>(tranche) * static_cast<size_t>(std::max(p_.bandes, 0)));
    medians.resize(static_cast<size_t>(tranche) * 2);
    if (construction.Preparer(table, graphe, r)) {
        for (int s0 = 1; s0 <= p_.sousMorceaux; s0 += tranche) {
            const int s1 = std::min(p_.sousMorceaux, s0 + tranche - 1);
            construction.Morceaux(s0, s1, bords.data(), medians.data());
            Emettre(r, construction.CodeAmont(), construction.CodeAval(), s0, s1, bords.data(), medians.data());
        }
    }
    doc_.BackgroundTask();
}

}  // namespace contours_classiques

namespace {

using namespace contours_classiques;

using couleurs_boucles::EtatDuRun;

// A trait's place in a block of computed traits.
struct TraitCalcule {
    bool montre = false;
    double codeAmont = 0, codeAval = 0;
};

// ---- Traits kept from the last run --------------------------------------------------------

constexpr uint32_t kAucun = 0xFFFFFFFFu;

// Where each strand layer (CalquesDesBrins) is among the layers a run lets
// go (`anciens` below).
constexpr std::array<size_t, kCalques> kParmiLesAnciens = {2, 3, 4, 5, 0, 1};

// Everything of a run that every trait's shapes depend on.
uint64_t CleDuRun(const DocumentModel& doc, const ParametresTraits& p, double largeurContours, bool droit) {
    fw::Hash64 m;
    m.Add(uint64_t{p.afficherCoins} | uint64_t{p.entortillement} << 1 | uint64_t{p.torsion} << 2 |
          uint64_t{droit} << 3 | uint64_t{p.trait.regles.decalage} << 4 | uint64_t{p.trait.regles.decalageP} << 5 |
          uint64_t{p.trait.coin.actif} << 6 | uint64_t{p.trait.regles.selonLaMediane} << 7);
    m.Add(static_cast<uint64_t>(static_cast<int64_t>(p.divisions)));
    m.Add(static_cast<uint64_t>(static_cast<int64_t>(p.sousMorceaux)));
    m.Add(static_cast<uint64_t>(static_cast<int64_t>(p.bandes)));
    m.Add(p.largeurTotale);
    m.Add(p.angleLimiteCoin);
    m.Add(p.trait.regles.angleCroisement);
    m.Add(p.trait.coin.angleTangente);
    m.Add(p.trait.angleLienAmont);
    m.Add(p.trait.angleLienAval);
    m.Add(static_cast<uint64_t>(static_cast<unsigned char>(p.trait.codeLienAmont)) << 8 |
          static_cast<unsigned char>(p.trait.codeLienAval));
    m.Add(largeurContours);
    m.Add(doc.LargeurTraitMedian);
    m.Add(static_cast<uint64_t>(static_cast<int64_t>(doc.ArrayStringBandelettes.Ubound2())));
    return m.h;
}

// Everything of trait row r that its shapes depend on besides the run's
// settings, as ConstructionTrait::Preparer and the emission read it: the
// points of the median line and their edits, the link codes, the corner
// angle, the turns of its crossings, where the three points of the corner
// are (not their numbers) and
// the colours of the trait's loop (not its number). The row's other columns
// (its corner row, its place in its strand) may change with edits elsewhere
// and change nothing of its shapes.
uint64_t CleDuTrait(const DoubleArray2D& table, const GraphTable& graphe, int r, CouleursDesBoucles& couleurs,
                    int bandes, const DemisAuxTournants* tournants, const DemisAuxCroisements* croisements) {
    fw::Hash64 m;
    // (The row's cells read in place, two values at a time.)
    const int derniere = table.Ubound2();
    const double* ligne = &table(r, 0);
    auto cellule = [&](int c) { return c <= derniere ? ligne[c] : 0.0; };
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (int c = 1; c <= 14; ++c) m.Add2(bits(cellule(c)), bits(cellule(c + Trait::kDecalageEdition)));
    m.Add2(bits(cellule(Trait::kCodeArrivee)), bits(cellule(Trait::kAngle)));
    m.Add(cellule(Trait::kCodeDepart));
    m.Add2(bits(cellule(Trait::kTourArrivee)), bits(cellule(Trait::kTourDepart)));
    for (int c : {Trait::kPointArrivee, Trait::kPointCoin, Trait::kPointDepart}) {
        const int point = fw::ToInt32(cellule(c));
        m.Add2(bits(graphe.X(point - 1)), bits(graphe.Y(point - 1)));
    }
    const int boucle = couleurs.Boucle(Colonne(table, r, Trait::kBande));
    const CouleursTrait c = couleurs.Couleurs(boucle);
    m.Add(c.fond);
    m.Add(c.median);
    m.Add(c.contour);
    for (int bande = 0; bande < bandes; ++bande) m.Add(couleurs.Degrade(boucle, bande));
    // The other traits' halves at its shifted crossings "2".
    if (tournants)
        for (Extremite e : {Extremite::Premiere, Extremite::Seconde})
            if (const std::optional<Cubic> autre = tournants->Autre(table, r, e))
                for (Point2D q : {autre->p0, autre->p1, autre->p2, autre->p3}) m.Add2(bits(q.x), bits(q.y));
    // The halves that run on through its crossings, in the straight drawers,
    // and the other halves at its crossings.
    if (croisements)
        for (Extremite e : {Extremite::Premiere, Extremite::Seconde})
            for (const std::optional<Cubic>& suivant :
                 {croisements->Suivant(table, r, e), croisements->Autre(table, r, e)})
                if (suivant)
                    for (Point2D q : {suivant->p0, suivant->p1, suivant->p2, suivant->p3}) m.Add2(bits(q.x), bits(q.y));
    return m.h == 0 ? 1 : m.h;
}

}  // namespace

// The keys of a run's traits and where each trait's shapes lie in the six
// strand layers that run left; the layers themselves are known by weak
// pointers (they are let go as any layer).
struct MemoireContoursClassiques {
    uint64_t cleDuRun = 0;
    std::array<std::weak_ptr<fw::Group2D>, kCalques> calques;
    std::array<size_t, kCalques> tailles{};
    // Per trait row r (from 1; element 0 unused): its key and, layer by
    // layer, its first shape there; row r's shapes end where row r + 1's
    // begin (element rows + 1: the layers' sizes).
    std::vector<uint64_t> cles;
    std::array<std::vector<uint32_t>, kCalques> debuts;
    // The row of each key; a key of several rows names none of them.
    fw::TableParCle index;

    void Indexer() {
        index.Vider(cles.size(), kAucun);
        for (size_t r = 1; r < cles.size(); ++r) {
            if (fw::TableParCle::Case* e = index.Trouver(cles[r]))
                e->valeur = kAucun;
            else
                index.Poser(cles[r]).valeur = static_cast<uint32_t>(r);
        }
    }
    uint32_t Ligne(uint64_t cle) const {
        const fw::TableParCle::Case* e = index.Trouver(cle);
        return e ? e->valeur : kAucun;
    }
};

void contours_classiques::CalculContoursClassiques(DocumentModel& doc, const ObservateurContours& observateur) {
    // What the run gives back at its end.
    const EtatDuRun etat(doc);

    // Without an export or an observer to serve in trait order, the pieces of
    // the traits are drawn side by side, each task into lists of its own that
    // are joined in trait order afterwards.
    const bool aPart = !doc.ModeExport && !observateur.contour && !observateur.median;

    // Each document computes with its own switches.
    const ParametresTraits p = ParametresDuRun(doc);
    const int bandes = p.bandes;
    const size_t parMorceau = static_cast<size_t>(std::max(bandes, 0));
    const bool droit = fw::SameText(doc.TypeEntrelacs, "zellige");
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int lignes = table.Ubound1();
    CouleursDesBoucles couleurs(doc, doc.ListeParametresCouleursBooleanWindow[1], etat.base);
    if (aPart) couleurs.LireToutes();
    // The traits that meet at the shifted crossings "2" of the curved drawers.
    std::optional<DemisAuxTournants> indexDesTournants;
    if (p.trait.regles.decalageP && !droit && !p.trait.regles.selonLaMediane) indexDesTournants.emplace(table);
    const DemisAuxTournants* tournants = indexDesTournants ? &*indexDesTournants : nullptr;
    // The halves that run on through each crossing, in the straight drawers;
    // the halves that meet at each shifted crossing "1", in the curved ones.
    std::optional<DemisAuxCroisements> indexDesCroisements;
    // (And the halves that run on across the walls, under median lines of
    // their own crossing angles and in the curved drawers.)
    if (droit || p.trait.regles.decalage || p.trait.regles.selonLaMediane || AvecDesMurs(table))
        indexDesCroisements.emplace(table);
    const DemisAuxCroisements* croisements = indexDesCroisements ? &*indexDesCroisements : nullptr;

    // A trait whose inputs are those of a trait of the last run takes that
    // trait's shapes as they are, while the layers the last run left are
    // still the document's as it left them; the others are drawn. (Only runs
    // that draw apart keep their traits: the others leave no record, and the
    // next run draws everything.)
    std::shared_ptr<MemoireContoursClassiques> memoire = std::move(doc.MemoireDesContours);
    const uint64_t cleDuRun = CleDuRun(doc, p, etat.largeurContours, droit);
    const auto calquesDesBrins = CalquesDesBrins(doc);
    bool valable = aPart && memoire && memoire->cleDuRun == cleDuRun;
    for (size_t k = 0; k < kCalques && valable; ++k) {
        const std::shared_ptr<fw::Group2D>& calque = *calquesDesBrins[k];
        valable = calque && memoire->calques[k].lock() == calque && calque->Items.size() == memoire->tailles[k];
    }
    std::vector<uint64_t> cles(aPart ? static_cast<size_t>(std::max(lignes, 0)) + 1 : 0, 0);
    std::vector<uint32_t> ancienne(cles.size(), kAucun);  // the last run's row each row takes
    if (aPart) {
        constexpr int kParTache = 512;
        fw::ParallelFor((lignes + kParTache - 1) / kParTache, 0, [&](int tache) {
            const int r0 = 1 + tache * kParTache, r1 = std::min(lignes, r0 + kParTache - 1);
            for (int r = r0; r <= r1; ++r)
                cles[static_cast<size_t>(r)] = CleDuTrait(table, graphe, r, couleurs, bandes, tournants, croisements);
        });
    }
    if (valable) {
        // The rows of the keys found side by side; each row of the last run
        // goes to the first row that finds it.
        constexpr int kParTache = 1024;
        fw::ParallelFor((lignes + kParTache - 1) / kParTache, 0, [&](int tache) {
            const size_t r0 = 1 + static_cast<size_t>(tache) * kParTache;
            const size_t r1 = std::min(cles.size(), r0 + kParTache);
            for (size_t r = r0; r < r1; ++r) ancienne[r] = memoire->Ligne(cles[r]);
        });
        std::vector<uint8_t> prise(memoire->cles.size(), 0);
        for (size_t r = 1; r < cles.size(); ++r) {
            const uint32_t a = ancienne[r];
            ancienne[r] = kAucun;
            if (a == kAucun || prise[a]) continue;
            prise[a] = 1;
            ancienne[r] = a;
        }
    }

    // The shapes of the last run's layers that no one else holds are filled
    // in again by the drawers; the rest of those layers is let go on another
    // thread while the first traits are computed.
    std::vector<std::shared_ptr<fw::Group2D>> anciens;
    for (auto* calque : {&doc.BandelettesDessusGroup2D, &doc.BandelettesDessousGroup2D,
                         &doc.BandelettesContourDessusGroup2D, &doc.BandelettesContourDessousGroup2D,
                         &doc.BandelettesFondDessusGroup2D, &doc.BandelettesFondDessousGroup2D,
                         &doc.BandeletteFondGroup2D, &doc.BandelettesRuban1DessousGroup2D,
                         &doc.BandelettesRuban1DessusGroup2D, &doc.BandelettesRuban2DessusGroup2D}) {
        anciens.push_back(std::move(*calque));
        *calque = std::make_shared<fw::Group2D>();
    }
    // The shapes the rows take from the last run. When nearly every row
    // takes its shapes, they go straight from the old layers to the new ones
    // and the few rows drawn take new shapes. Otherwise they are first set
    // aside, layer by layer in row order, before the drawers take what is
    // free in the old layers. Shapes of a layer someone else holds are
    // copied, not moved.
    size_t prises = 0;
    for (size_t r = 1; r < ancienne.size(); ++r) prises += ancienne[r] != kAucun;
    const bool directe = valable && 8 * (ancienne.size() - 1 - prises) <= ancienne.size() - 1;
    std::array<bool, kCalques> seuls{};
    for (size_t k = 0; k < kCalques; ++k) seuls[k] = anciens[kParmiLesAnciens[k]].use_count() == 1;
    std::array<DestinationMorceaux::Items, kCalques> gardees;
    // (One list per layer: the layers are gone through side by side.)
    std::array<std::vector<uint32_t>, kCalques> debutGarde;
    if (valable && !directe) {
        fw::ParallelFor(static_cast<int>(kCalques), 0, [&](int k) {
            const size_t calque = static_cast<size_t>(k);
            std::shared_ptr<fw::Group2D>& ancien = anciens[kParmiLesAnciens[calque]];
            const bool seul = ancien.use_count() == 1;
            DestinationMorceaux::Items& g = gardees[calque];
            debutGarde[calque].assign(cles.size(), 0);
            size_t total = 0;
            for (size_t r = 1; r < cles.size(); ++r)
                if (const uint32_t a = ancienne[r]; a != kAucun)
                    total += memoire->debuts[calque][a + 1] - memoire->debuts[calque][a];
            g.reserve(total);
            for (size_t r = 1; r < cles.size(); ++r) {
                debutGarde[calque][r] = static_cast<uint32_t>(g.size());
                const uint32_t a = ancienne[r];
                if (a == kAucun) continue;
                const uint32_t de = memoire->debuts[calque][a], a1 = memoire->debuts[calque][a + 1];
                for (uint32_t i = de; i < a1; ++i)
                    g.push_back(seul ? std::move(ancien->Items[i]) : ancien->Items[i]);
            }
        });
    }
    const std::vector<std::shared_ptr<fw::Group2D>> aucun;
    ReprisesDeFormes reprises(directe ? aucun : anciens);  // (a reference either way: no copy holds the layers)
    doc.TraitsMedianDessus.clear();
    doc.TraitsMedianDessous.clear();
    doc.TraitsContourFondDessus.clear();
    doc.TraitsContourFondDessous.clear();

    EmissionTraits emission(doc, p, couleurs, etat.largeurContours, droit, observateur);
    // Where each row's shapes begin in the new layers, for the next run; in
    // a block, where a drawn row's shapes lie in its task's lists.
    bool enregistrer = aPart;
    // (One list per layer, as above.)
    std::array<std::vector<uint32_t>, kCalques> debuts, finsLocales;
    if (aPart)
        for (size_t k = 0; k < kCalques; ++k) {
            debuts[k].assign(cles.size() + 1, 0);
            finsLocales[k].assign(cles.size(), 0);
        }

    // The traits go by blocks: the geometry of a block's traits is computed
    // on several threads, then its pieces go to the drawers in trait order.
    // A block holds at most about kBordsParBloc bands; a trait with more
    // sub-piece bands than that is computed alone, a run of its sub-pieces at
    // a time.
    constexpr size_t kBordsParBloc = 32768;
    constexpr size_t kBordsParTache = 2048;
    const size_t bordsParTrait = static_cast<size_t>(p.sousMorceaux) * std::max<size_t>(parMorceau, 1);
    const int traitsParBloc = static_cast<int>(std::max<size_t>(kBordsParBloc / bordsParTrait, 1));
    const int traitsParTache = static_cast<int>(std::clamp<size_t>(kBordsParTache / bordsParTrait, 1, 32));
    const int morceauxParTranche =
        static_cast<int>(std::clamp<size_t>(kBordsParBloc / std::max<size_t>(parMorceau, 1), 1,
                                            static_cast<size_t>(p.sousMorceaux)));
    std::vector<TraitCalcule> calculs;
    std::vector<BordsBande> bords;
    std::vector<Cubic> medians;
    std::vector<FormesLocales> locales;

    // A block drawn apart whose rows join the layers in row order, each with
    // the shapes it drew or took, the layers side by side: while the next
    // block's traits are computed (the rows of each block go after those of
    // the block before, and a block's tasks write only their own lists and
    // the places of their own rows).
    struct BlocAJoindre {
        int debut = 0, nombre = 0, taches = 0;
        std::vector<FormesLocales> locales;
    } aJoindre;
    auto joindre = [&](size_t k) {
        const int debut = aJoindre.debut, nombre = aJoindre.nombre, taches = aJoindre.taches;
        std::vector<FormesLocales>& locales = aJoindre.locales;
        DestinationMorceaux::Items& calque = (*calquesDesBrins[k])->Items;
        size_t total = calque.size();
        for (int tache = 0; tache < taches; ++tache)
            total += Liste(locales[static_cast<size_t>(tache)], k)->size();
        for (int t = 0; t < nombre; ++t)
            if (const uint32_t a = valable ? ancienne[static_cast<size_t>(debut + t)] : kAucun; a != kAucun)
                total += memoire->debuts[k][a + 1] - memoire->debuts[k][a];
        // (Room grows by half at least, so that joining block after block
        // copies the layer a few times only.)
        if (total > calque.capacity()) calque.reserve(std::max(total, calque.capacity() + calque.capacity() / 2));
        for (int tache = 0; tache < taches; ++tache) {
            DestinationMorceaux::Items& liste = *Liste(locales[static_cast<size_t>(tache)], k);
            const int t0 = tache * traitsParTache, t1 = std::min(nombre, t0 + traitsParTache);
            for (int t = t0; t < t1; ++t) {
                const size_t ligne = static_cast<size_t>(debut + t);
                const uint32_t a = valable ? ancienne[ligne] : kAucun;
                const uint32_t nouveau = static_cast<uint32_t>(calque.size());
                if (a != kAucun && directe) {
                    auto& items = anciens[kParmiLesAnciens[k]]->Items;
                    auto de = items.begin() + memoire->debuts[k][a], a1 = items.begin() + memoire->debuts[k][a + 1];
                    if (seuls[k])
                        calque.insert(calque.end(), std::make_move_iterator(de), std::make_move_iterator(a1));
                    else
                        calque.insert(calque.end(), de, a1);
                } else {
                    auto de = a != kAucun ? gardees[k].begin() + debutGarde[k][ligne] : liste.begin() + debuts[k][ligne];
                    auto a1 = a != kAucun ? de + (memoire->debuts[k][a + 1] - memoire->debuts[k][a])
                                          : liste.begin() + finsLocales[k][ligne];
                    calque.insert(calque.end(), std::make_move_iterator(de), std::make_move_iterator(a1));
                }
                debuts[k][ligne] = nouveau;
            }
        }
    };

    // (The block left to join, joined on its own.)
    auto joindreLeBloc = [&] {
        if (aJoindre.nombre == 0) return;
        fw::ParallelFor(static_cast<int>(kCalques), 0, [&](int k) { joindre(static_cast<size_t>(k)); });
        aJoindre.locales.clear();
        aJoindre.nombre = 0;
    };

    for (int debut = 1; debut <= lignes; debut += traitsParBloc) {
        const int fin = std::min(lignes, debut + traitsParBloc - 1);
        const int nombre = fin - debut + 1;
        if (nombre == 1 && morceauxParTranche < p.sousMorceaux) {
            // One trait too large for a block: its sub-pieces by runs. (The
            // old layers stay while rows still take their shapes from them.)
            enregistrer = false;
            joindreLeBloc();
            if (!directe) anciens.clear();
            ConstructionTrait construction(p, tournants, croisements);
            emission.ConstruireEtEmettre(construction, table, graphe, debut, morceauxParTranche, bords, medians);
            continue;
        }
        calculs.assign(static_cast<size_t>(nombre), TraitCalcule());
        // Drawn apart, a trait's bands and halves are drawn as soon as they
        // are computed: each task needs room for one trait only.
        if (!aPart) {
            bords.resize(static_cast<size_t>(nombre) * static_cast<size_t>(p.sousMorceaux) * parMorceau);
            medians.resize(static_cast<size_t>(nombre) * static_cast<size_t>(p.sousMorceaux) * 2);
        }

        const int taches = (nombre + traitsParTache - 1) / traitsParTache;
        // The last task lets the old layers go; the first ones join the block
        // before to the layers.
        const int liberation = anciens.empty() || directe ? 0 : 1;
        const int jointes = aPart && aJoindre.nombre > 0 ? static_cast<int>(kCalques) : 0;
        if (aPart) locales.assign(static_cast<size_t>(taches), FormesLocales());
        fw::ParallelFor(jointes + taches + liberation, 0, [&](int numero) {
            if (numero < jointes) {
                joindre(static_cast<size_t>(numero));
                return;
            }
            const int tache = numero - jointes;
            if (tache == taches) {
                anciens.clear();
                return;
            }
            ConstructionTrait construction(p, tournants, croisements);
            const ReprisesDeFormes::SurCeFil surCeFil(aPart ? &reprises : nullptr);
            DestinationMorceaux destination;
            if (aPart) destination = locales[static_cast<size_t>(tache)].Destination(doc);
            const int t0 = tache * traitsParTache, t1 = std::min(nombre, t0 + traitsParTache);
            for (int t = t0; t < t1; ++t) {
                const size_t n = static_cast<size_t>(t);
                const size_t ligne = static_cast<size_t>(debut + t);
                // A row that takes the last run's shapes draws nothing: they
                // join the layers in its place.
                if (aPart && valable && ancienne[ligne] != kAucun) continue;
                FormesLocales* l = aPart ? &locales[static_cast<size_t>(tache)] : nullptr;
                if (l)
                    for (size_t k = 0; k < kCalques; ++k) debuts[k][ligne] = static_cast<uint32_t>(Liste(*l, k)->size());
                // Where the row's shapes end in the lists, however it ends.
                struct Fin {
                    FormesLocales* l;
                    std::array<std::vector<uint32_t>, kCalques>& fins;
                    size_t ligne;
                    ~Fin() {
                        if (l)
                            for (size_t k = 0; k < kCalques; ++k)
                                fins[k][ligne] = static_cast<uint32_t>(Liste(*l, k)->size());
                    }
                } fin{l, finsLocales, ligne};
                TraitCalcule& calcul = calculs[n];
                calcul.montre = construction.Preparer(table, graphe, debut + t);
                calcul.codeAmont = construction.CodeAmont();
                calcul.codeAval = construction.CodeAval();
                if (!calcul.montre) continue;
                thread_local std::vector<BordsBande> bordsDuTrait;
                thread_local std::vector<Cubic> mediansDuTrait;
                if (aPart) {
                    bordsDuTrait.resize(static_cast<size_t>(p.sousMorceaux) * parMorceau);
                    mediansDuTrait.resize(static_cast<size_t>(p.sousMorceaux) * 2);
                }
                BordsBande* b = aPart ? bordsDuTrait.data()
                                      : bords.data() + n * static_cast<size_t>(p.sousMorceaux) * parMorceau;
                Cubic* m = aPart ? mediansDuTrait.data() : medians.data() + n * static_cast<size_t>(p.sousMorceaux) * 2;
                construction.Morceaux(1, p.sousMorceaux, b, m);
                if (aPart)
                    emission.DessinerAPart(debut + t, calcul.codeAmont, calcul.codeAval, 1, p.sousMorceaux, b, m,
                                           destination);
            }
        });
        if (aPart) {
            aJoindre.debut = debut;
            aJoindre.nombre = nombre;
            aJoindre.taches = taches;
            std::swap(aJoindre.locales, locales);
            locales.clear();
            doc.BackgroundTask();
            continue;
        }

        for (int t = 0; t < nombre; ++t) {
            const size_t n = static_cast<size_t>(t);
            const TraitCalcule& calcul = calculs[n];
            if (calcul.montre)
                emission.Emettre(debut + t, calcul.codeAmont, calcul.codeAval, 1, p.sousMorceaux,
                                 bords.data() + n * static_cast<size_t>(p.sousMorceaux) * parMorceau,
                                 medians.data() + n * static_cast<size_t>(p.sousMorceaux) * 2);
            doc.BackgroundTask();
        }
    }
    joindreLeBloc();
    anciens.clear();

    if (enregistrer) {
        auto m = std::make_shared<MemoireContoursClassiques>();
        m->cleDuRun = cleDuRun;
        for (size_t k = 0; k < kCalques; ++k) {
            const std::shared_ptr<fw::Group2D>& calque = *calquesDesBrins[k];
            m->calques[k] = calque;
            m->tailles[k] = calque->Items.size();
            debuts[k][cles.size()] = static_cast<uint32_t>(m->tailles[k]);
        }
        m->cles = std::move(cles);
        m->debuts = std::move(debuts);
        m->Indexer();
        doc.MemoireDesContours = std::move(m);
    }
    etat.Rendre(doc);
}

void B_4_CalculTraitsContoursArray(DocumentModel& doc) { CalculContoursClassiques(doc, ObservateurContours()); }

// The classic median method: one trait per corner that no oriented link code
// bars, crossing the links at their crossing points and turning round the
// corner point, by a halved cubic or, at a wide corner, through a tip.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/GrilleDeBoites.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "framework/core/Hash.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"

using namespace median_detail;

namespace {

// True when the oriented codes bar half A (arriving code `a` on the link
// j-i) or half B (leaving code `b` on the link i-k) of the corner (j, i, k).
bool Barre(char a, char b, int j, int i, int k) {
    bool barreA = false, barreB = false;
    switch (a) {
        case 'S': barreA = true; break;
        case 'T': case 'V': barreA = i < j; break;
        case 'U': case 'W': barreA = j < i; break;
        default: break;
    }
    switch (b) {
        case 'R': barreB = true; break;
        case 'T': case 'W': barreB = i < k; break;
        case 'U': case 'V': barreB = k < i; break;
        default: break;
    }
    return barreA || barreB;
}

// Kind of a link end for its crossing point: the arriving end knows "R", the
// leaving end "S" (the other one is barred there).
Genre GenrePoint(char c, bool arrivee) {
    switch (c) {
        case '1': return Genre::Croisement1;
        case 'R': return arrivee ? Genre::Croisement1 : Genre::Inconnu;
        case 'S': return arrivee ? Genre::Inconnu : Genre::Croisement1;
        case '2': return Genre::Croisement2;
        case '3': case 'T': case 'U': return Genre::MurT;
        case '4': case 'V': case 'W': return Genre::MurL;
        default: return Genre::Inconnu;
    }
}

// Kind of a link end for its control point: the families "12RS", "3TU", "4VW".
Genre GenreControle(char c) {
    switch (c) {
        case '1': case '2': case 'R': case 'S': return Genre::Croisement1;
        case '3': case 'T': case 'U': return Genre::MurT;
        case '4': case 'V': case 'W': return Genre::MurL;
        default: return Genre::Inconnu;
    }
}

// The control polygon of a half (its end, two controls, its middle point)
// with its controls drawn in towards their ends to the share f of their
// lengths: the half leaves both in the same directions. The control next to
// the middle point keeps what the band's inner edge needs to turn there:
// the edges of a band of width w whose polygon turns by t meet on the inner
// side w/2 tan(t/2) back along each leg, and the edge at the middle point
// runs on square to the line into the other half; a last leg shorter than
// that folds the inner edge back across its band (the loop round a dead
// end, with links taken out of a free-hand graph: its half drawn in to a
// tenth turned back by 90 degrees 1.6 px from its middle point, its inner
// edge 2 px from its line). That control keeps that length, or its whole
// leg when shorter. (The turn is read on the polygon drawn in, twice over:
// the control's own share moves it. Where that still leaves the leg short
// of what its turn then needs, the share is found between it and the whole
// leg by halves, the longer end kept: a leg 2.6635 px long where its turn
// of 25 degrees needed 2.6647 folded the inner edge of a 177 degree
// corner's band at its middle point.)
std::array<Point2D, 4> Rapproche(const std::array<Point2D, 4>& p, double f, double w) {
    double f4 = f;
    const double l = std::hypot(p[2].x - p[3].x, p[2].y - p[3].y);
    // What the last leg of the polygon drawn in to the share g needs (the
    // whole leg where the polygon turns right back), its length in `jambe`.
    auto besoin = [&](double g, double& jambe) {
        const ModuleExportIllustrator::Cubic c = Allongee({p[0], p[1], p[2], p[3]}, f, g);
        const double ax = c.p1.x - c.p2.x, ay = c.p1.y - c.p2.y, bx = c.p2.x - c.p3.x, by = c.p2.y - c.p3.y;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        jambe = lb;
        if (!(la > 0) || !(lb > 0)) return std::numeric_limits<double>::quiet_NaN();
        const double croix = std::fabs(ax * by - ay * bx) / (la * lb), cosinus = (ax * bx + ay * by) / (la * lb);
        return 1 + cosinus > 1e-9 ? w / 2 * croix / (1 + cosinus) : l;
    };
    for (int tour = 0; tour < 2 && l > 0; ++tour) {
        double jambe = 0;
        const double b = besoin(f4, jambe);
        if (std::isnan(b)) break;
        f4 = std::max(f4, std::min(1.0, b / l));
    }
    double jambe = 0;
    if (l > 0 && f4 < 1 && besoin(f4, jambe) > jambe) {
        double court = f4, suffit = 1;
        for (int pas = 0; pas < 40; ++pas) {
            const double milieu = (court + suffit) / 2;
            (besoin(milieu, jambe) > jambe ? court : suffit) = milieu;
        }
        f4 = suffit;
    }
    const ModuleExportIllustrator::Cubic c = Allongee({p[0], p[1], p[2], p[3]}, f, f4);
    return {c.p0, c.p1, c.p2, c.p3};
}

// Whether the first leg of half q, from its crossing, is as long as its
// band's inner edge needs to turn at its first control (see Rapproche):
// shorter, the inner edge folds there.
bool PremiereJambeSuffit(const std::array<Point2D, 4>& q, double w) {
    const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, bx = q[2].x - q[1].x, by = q[2].y - q[1].y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0)) return true;
    const double croix = std::fabs(ax * by - ay * bx) / (la * lb), cosinus = (ax * bx + ay * by) / (la * lb);
    return 1 + cosinus > 1e-9 && la >= w / 2 * croix / (1 + cosinus);
}

// How deep, in band widths, the inner edge of half q's band folds back at its
// middle point: the edges of its band meet on the inner side of the turn at
// its second control w/2 tan(t/2) back along its last leg (see Rapproche),
// and where that leg is shorter by d, the inner edge runs d past the middle
// point's cross-section and back, its fold reaching d / cos(t/2) in towards
// the line. 0 where the leg is long enough.
double PliAuMilieu(const std::array<Point2D, 4>& q, double w) {
    const double ax = q[2].x - q[1].x, ay = q[2].y - q[1].y, bx = q[3].x - q[2].x, by = q[3].y - q[2].y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0) || !(w > 0)) return 0;
    const double croix = std::fabs(ax * by - ay * bx) / (la * lb), cosinus = (ax * bx + ay * by) / (la * lb);
    const double demiCosinus = std::sqrt(std::max(0.0, (1 + cosinus) / 2));
    if (!(demiCosinus > 1e-9)) return std::numeric_limits<double>::infinity();
    const double court = w / 2 * croix / (1 + cosinus) - lb;
    return court > 0 ? court / demiCosinus / w : 0;
}

// The straight drawers draw each half as its control polygon, which strays
// from the curve towards its controls: where two halves leave one crossing
// into the same face turning towards each other (a rosette's crowded ring),
// their polygons cross a second time, with no level change there, and the
// band underneath comes out on the far side of the one on top. Such a pair
// has its inner controls drawn in towards their ends (the tangents at the
// crossing and at the middle point kept) in tenths, down to half, until the
// polygons keep apart.
//
// Of two traits that cross at a link, the halves that start elsewhere run
// on through the same face, and no crossing lets their bands meet. In a thin
// triangle of a free-hand graph the half of a narrow corner's trait that
// starts on the long side leaves it at the crossing angle, towards the
// obtuse corner's trait, and turns back along the long side at its first
// control: the mitre of its band there reaches into the band of the obtuse
// corner's trait (the curve turns round well before its control and keeps
// clear). Each such half has its inner controls drawn in towards their ends
// in tenths, down to a tenth, until its band keeps clear of the other
// trait's halves (but one that starts where it starts); where that cannot
// clear it, it keeps its polygon. The halves are gathered by their crossing
// point.
// The columns of a half's control polygon in the trait table (its end, two
// controls, the middle point): half A from P0, else half B from P1.
std::array<int, 4> ColonnesDeLaMoitie(bool a) {
    return a ? std::array<int, 4>{1, 3, 11, 9} : std::array<int, 4>{5, 7, 13, 9};
}

std::array<Point2D, 4> PolygoneDeLaMoitie(const DoubleArray2D& table, int r, bool a) {
    const std::array<int, 4> c = ColonnesDeLaMoitie(a);
    std::array<Point2D, 4> p;
    for (size_t k = 0; k < 4; ++k) p[k] = Point2D{table(r, c[k]), table(r, c[k] + 1)};
    return p;
}

// Writes the two controls of the polygon q as row r's half.
void EcrireLesControles(DoubleArray2D& table, int r, bool a, const std::array<Point2D, 4>& q) {
    const std::array<int, 4> c = ColonnesDeLaMoitie(a);
    for (size_t k : {size_t{1}, size_t{2}}) {
        table(r, c[k]) = q[k].x;
        table(r, c[k] + 1) = q[k].y;
    }
}

// Whether the traits of rows r and t have a link in common.
bool LienEnCommun(const DoubleArray2D& table, int r, int t) {
    auto liens = [&](int x) {
        const int j = static_cast<int>(table(x, Trait::kPointArrivee)), i = static_cast<int>(table(x, Trait::kPointCoin));
        const int k = static_cast<int>(table(x, Trait::kPointDepart));
        auto lien = [](int y, int z) { return std::pair{std::min(y, z), std::max(y, z)}; };
        return std::array{lien(j, i), lien(i, k)};
    };
    for (const auto& l : liens(r))
        for (const auto& m : liens(t))
            if (l == m) return true;
    return false;
}

// The box of the polygons of some halves, their bands' mitres in it (for a
// grid of boxes: empty while no half is in it).
struct BoiteDesPolygones {
    double x0 = std::numeric_limits<double>::quiet_NaN(), y0 = x0, x1 = x0, y1 = x0;
    // Takes in the half polygon p, whose band is w wide.
    void Etendre(const std::array<Point2D, 4>& p, double w) {
        auto ajouter = [this](Point2D a) {
            x0 = std::isnan(x0) ? a.x : std::min(x0, a.x), y0 = std::isnan(y0) ? a.y : std::min(y0, a.y);
            x1 = std::isnan(x1) ? a.x : std::max(x1, a.x), y1 = std::isnan(y1) ? a.y : std::max(y1, a.y);
        };
        for (size_t k = 0; k < p.size(); ++k) {
            ajouter(p[k]);
            Point2D o;
            if (k > 0 && k + 1 < p.size() && outils_contours::PointDOnglet(p[k - 1], p[k], p[k + 1], w, o)) ajouter(o);
        }
    }
};

void EcarterLesPolygones(DocumentModel& doc) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const double w = doc.LargeurBande;
    struct Moitie {
        int r;
        bool a;  // half A (from P0), else half B (from P1)
    };
    auto polygone = [&](const Moitie& m) { return PolygoneDeLaMoitie(table, m.r, m.a); };
    auto ecrire = [&](const Moitie& m, const std::array<Point2D, 4>& q) { EcrireLesControles(table, m.r, m.a, q); };
    auto seCroisent = [](const std::array<Point2D, 4>& u, const std::array<Point2D, 4>& v) {
        double s = 0, t = 0;
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j)
                if ((i > 0 || j > 0) && outils_contours::CroisementDeSegments(u[i], u[i + 1], v[j], v[j + 1], s, t))
                    return true;
        return false;
    };
    std::vector<std::pair<std::pair<double, double>, Moitie>> bouts;
    bouts.reserve(2 * static_cast<size_t>(std::max(table.Ubound1(), 0)));
    for (int r = 1; r <= table.Ubound1(); ++r)
        for (bool a : {true, false}) {
            const int c = a ? 1 : 5;
            bouts.push_back({{table(r, c), table(r, c + 1)}, {r, a}});
        }
    std::sort(bouts.begin(), bouts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Calls f(u, v) for every two halves of different traits that start at the
    // same point.
    auto pourChaquePaire = [&](auto&& f) {
        for (size_t i = 0; i < bouts.size();) {
            size_t j = i + 1;
            while (j < bouts.size() && bouts[j].first == bouts[i].first) ++j;
            for (size_t x = i; x < j; ++x)
                for (size_t y = x + 1; y < j; ++y)
                    if (bouts[x].second.r != bouts[y].second.r) f(bouts[x].second, bouts[y].second);
            i = j;
        }
    };
    pourChaquePaire([&](const Moitie& u, const Moitie& v) {
        const std::array<Point2D, 4> pu = polygone(u), pv = polygone(v);
        if (!seCroisent(pu, pv)) return;
        for (int dixiemes = 9; dixiemes >= 5; --dixiemes) {
            const std::array<Point2D, 4> qu = Rapproche(pu, dixiemes / 10.0, w), qv = Rapproche(pv, dixiemes / 10.0, w);
            if (seCroisent(qu, qv) && dixiemes > 5) continue;
            for (const auto& [m, q] : {std::pair{u, qu}, std::pair{v, qv}}) ecrire(m, q);
            break;
        }
    });
    if (!(w > 0)) return;
    // Whether the band of half h runs into that of trait t's halves but one
    // that starts where h starts.
    auto genee = [&](const std::array<Point2D, 4>& h, int t) {
        for (bool a : {true, false}) {
            const std::array<Point2D, 4> pt = polygone({t, a});
            if (pt[0].x == h[0].x && pt[0].y == h[0].y) continue;
            if (LesBandesSeGenent(h.data(), h.size(), pt.data(), pt.size(), w)) return true;
        }
        return false;
    };
    pourChaquePaire([&](const Moitie& u, const Moitie& v) {
        for (const auto& [h, t] : {std::pair{Moitie{u.r, !u.a}, v.r}, std::pair{Moitie{v.r, !v.a}, u.r}}) {
            const std::array<Point2D, 4> ph = polygone(h);
            if (!genee(ph, t)) continue;
            for (int dixiemes = 9; dixiemes >= 1; --dixiemes) {
                const std::array<Point2D, 4> q = Rapproche(ph, dixiemes / 10.0, w);
                if (!genee(q, t)) {
                    ecrire(h, q);
                    break;
                }
            }
        }
    });
    // Round a narrow corner of a face (the notch of 36 degrees where two
    // pentagons of a solid's net meet on its border), the traits of the
    // corners before and after it leave the narrow corner's two crossings at
    // the crossing angle, into the notch and towards each other. Their
    // curves turn away in time; their polygons run on along the tangents and
    // cross, or the first control of one reaches into the other trait's band
    // by its middle. Drawing both traits smaller (DegagerLesTraits) does not
    // part them: it draws their middles in towards the chords, which still
    // meet, or squashes a loop round a point of degree two onto its point.
    // Each such pair, the half of the corner before that ends where the
    // narrow corner's trait starts and the half of the corner after that
    // starts where it ends, has the inner controls of both drawn in towards
    // their ends together, in tenths, down to a tenth, until the band of
    // each keeps clear of the other trait. Where no tenth clears them and
    // the two traits have no link in common, the middle of one lies on the
    // other's band whatever its controls (at a crossing angle of 60 the
    // dodecahedron's net's 144 degree corner beside the notch bulges onto
    // the loop round the 252 degree point across it, 0.8 px from its line):
    // the pair keeps the first tenth at which the band of the first leg of
    // each (from the narrow corner's crossing to its first control) keeps
    // clear of the other half, and DegagerLesTraits, which draws such
    // traits smaller, parts their middles. Else (traits that cross, in a
    // triangle) they keep their polygons.
    const int colArrivee = Trait::kPointArrivee, colCoin = Trait::kPointCoin, colDepart = Trait::kPointDepart;
    auto moitieEn = [&](Point2D p, int coin, int autre, bool a) -> int {
        auto [debut, fin] = std::equal_range(bouts.begin(), bouts.end(), std::pair{std::pair{p.x, p.y}, Moitie{}},
                                             [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = debut; it != fin; ++it) {
            const Moitie& m = it->second;
            if (m.a != a || static_cast<int>(table(m.r, colCoin)) != coin) continue;
            if (static_cast<int>(table(m.r, a ? colArrivee : colDepart)) == autre) return m.r;
        }
        return 0;
    };
    auto lienCommun = [&](int r, int t) { return LienEnCommun(table, r, t); };
    for (int n = 1; n <= table.Ubound1(); ++n) {
        const int j = static_cast<int>(table(n, colArrivee)), i = static_cast<int>(table(n, colCoin));
        const int k = static_cast<int>(table(n, colDepart));
        // The corner before, (x, j, i), and the one after, (i, k, y).
        const int avant = moitieEn({table(n, 1), table(n, 2)}, j, i, false);
        const int apres = moitieEn({table(n, 5), table(n, 6)}, k, i, true);
        if (!avant || !apres || avant == apres || avant == n || apres == n) continue;
        const Moitie h{avant, false}, g{apres, true};
        const std::array<Point2D, 4> ph = polygone(h), pg = polygone(g);
        if (!genee(ph, g.r) && !genee(pg, h.r)) continue;
        // (The tenth whose first legs keep clear, for traits with no link in
        // common: 0 while none is found.)
        const bool cedent = !lienCommun(avant, apres);
        int premiers = 0;
        bool degage = false;
        for (int dixiemes = 9; dixiemes >= 1 && !degage; --dixiemes) {
            const std::array<Point2D, 4> qh = Rapproche(ph, dixiemes / 10.0, w), qg = Rapproche(pg, dixiemes / 10.0, w);
            ecrire(h, qh);
            ecrire(g, qg);
            degage = !genee(qh, g.r) && !genee(qg, h.r);
            if (cedent && !premiers && !LesBandesSeGenent(qh.data(), 2, qg.data(), qg.size(), w) &&
                !LesBandesSeGenent(qg.data(), 2, qh.data(), qh.size(), w))
                premiers = dixiemes;
        }
        if (!degage) {
            ecrire(h, premiers ? Rapproche(ph, premiers / 10.0, w) : ph);
            ecrire(g, premiers ? Rapproche(pg, premiers / 10.0, w) : pg);
        }
    }
    // A trait that changes level at its middle point must have left, by
    // then, the bands of the strand it crosses at either end. Where a narrow
    // corner's half leaves its crossing into the face that a half of the
    // crossing strand enters too, the polygon of that crossing half runs on
    // along its tangent as far as its first control, where its curve has
    // long bent away from the trait: the cross-section of the trait's band
    // at its middle point then lies on the polygon's band (a corner of 27
    // degrees of a free-hand knot: its band changed level 1.4 px inside the
    // other's, whose first leg ran 31 px along its tangent). The trait's own
    // controls cannot part them: its middle point and its tangent there
    // stay. Where the cross-section lies deeper in the crossing half's band
    // than a cut may reach (AssezPourLaCoupe) and clear of the band of its
    // curve, the crossing half has its inner controls drawn in towards their
    // ends in tenths, down to a tenth (its tangents kept, its polygon nearer
    // its curve), until its band keeps clear of the cross-section; where
    // the first tenth that clears it runs into the band of a trait it kept
    // clear of, or none does, it keeps its polygon. (Where the band of the
    // curve reaches the cross-section too, the face leaves no room there and
    // the polygon is not at fault.) The band's mitres count too: where the
    // polygon turns hard at a control near its crossing, the mitre on the
    // outer side of the turn may reach past the cross-section, within half a
    // band of it, while the cross-section's ends lie clear of its lines (a
    // dead end's loop at a crossing angle of 60 degrees, crossing the trait of
    // a 43 degree corner at its link: its half drawn in to half turned by 63
    // degrees 16 px from the crossing, and the mitre there lay 1 px past the
    // trait's cross-section, on its far half's band; the vertex figure 3.12.12
    // at 60 degrees, the mitres of its 210 degree corners' traits 0.22 px past
    // the middle of the 60 degree corner's chord). Past the cross-section the
    // trait's band is its far half's, which the crossing half does not meet at
    // its crossing: where the band of the tenth kept reaches past the
    // cross-section onto that half's band (the edges of its band within 5/12
    // of a band of the far half's line, there), the share is found between
    // that tenth and the next by halves, the longer end kept, when the next
    // keeps off it (and clear of the cross-section and of the traits it kept
    // clear of); else that tenth is kept. (At the factory settings, with links
    // taken out, the loop round a dead end whose link's far point has a corner
    // of 39 degrees: its half beside that corner's trait, drawn in to a fifth,
    // turned away at its first control 5.2 px from the crossing by 44 degrees,
    // and the mitre of its band there lay 0.02 px past the trait's
    // cross-section, 0.38 w from its far half's line.)
    auto changeDeNiveau = [&](int r) {
        const PlacementsDemiTraits p =
            RegleDessusDessous(CodeDuMorceau(table(r, Trait::kCodeArrivee)), CodeDuMorceau(table(r, Trait::kCodeDepart)));
        return p.a != Placement::Aucun && p.b != Placement::Aucun && p.a != p.b;
    };
    // The two ends of the cross-section of trait r's band at its middle point.
    auto travers = [&](int r, std::array<Point2D, 2>& bouts) {
        const Point2D m{table(r, 9), table(r, 10)}, c2{table(r, 11), table(r, 12)}, c3{table(r, 13), table(r, 14)};
        const double dx = c3.x - c2.x, dy = c3.y - c2.y, l = std::hypot(dx, dy);
        if (!(l > 0)) return false;
        bouts = {Point2D{m.x - dy / l * w / 2, m.y + dx / l * w / 2}, Point2D{m.x + dy / l * w / 2, m.y - dx / l * w / 2}};
        return true;
    };
    // (Within half a band and an outline width of a line, less what a cut
    // may reach into the bands crossing its trait: AssezPourLaCoupe.)
    const double loin = w / 2 + doc.LargeurContours - AssezPourLaCoupe(doc);
    auto surLesLignes = [&](const std::array<Point2D, 2>& bouts, const std::array<Point2D, 4>& p) {
        for (Point2D b : bouts)
            for (size_t k = 1; k < p.size(); ++k)
                if (Distance2PointSegment(b, p[k - 1], p[k]) < loin * loin) return true;
        return false;
    };
    // (Or a mitre of its band past the cross-section, within half a band of
    // it, on the side away from the crossing where the half starts.)
    auto parLOnglet = [&](const std::array<Point2D, 2>& bouts, const std::array<Point2D, 4>& p) {
        const double ex = bouts[1].x - bouts[0].x, ey = bouts[1].y - bouts[0].y, l = std::hypot(ex, ey);
        if (!(l > 0)) return false;
        auto cote = [&](Point2D q) { return ((q.x - bouts[0].x) * ey - (q.y - bouts[0].y) * ex) / l; };
        const double depart = cote(p[0]);
        for (size_t k = 1; k + 1 < p.size(); ++k) {
            Point2D o;
            if (!outils_contours::PointDOnglet(p[k - 1], p[k], p[k + 1], w, o)) continue;
            const double u = ((o.x - bouts[0].x) * ex + (o.y - bouts[0].y) * ey) / (l * l), c = cote(o);
            if (u >= 0 && u <= 1 && c * depart < 0 && std::fabs(c) < w / 2) return true;
        }
        return false;
    };
    auto surLaBande = [&](const std::array<Point2D, 2>& bouts, const std::array<Point2D, 4>& p) {
        return surLesLignes(bouts, p) || parLOnglet(bouts, p);
    };
    // (The curve taken on 16 chords.)
    auto surLaCourbe = [&](const std::array<Point2D, 2>& bouts, const std::array<Point2D, 4>& p) {
        constexpr int kPas = 16;
        const ModuleExportIllustrator::Cubic c{p[0], p[1], p[2], p[3]};
        Point2D avant = p[0];
        for (int k = 1; k <= kPas; ++k) {
            const Point2D ici = outils_contours::PointSurCubique(c, static_cast<double>(k) / kPas);
            for (Point2D b : bouts)
                if (Distance2PointSegment(b, avant, ici) < loin * loin) return true;
            avant = ici;
        }
        return false;
    };
    // The traits whose bands may meet that of a half polygon q: those whose
    // polygons' box (their mitres in it) comes within a band of q's. The
    // boxes go into a grid the first time they are needed, so that each look
    // costs what lies near q; a trait whose polygon is written after that is
    // looked at whatever its box.
    const int n = table.Ubound1();
    using Boite = BoiteDesPolygones;
    std::vector<Boite> boites;
    outils_contours::GrilleDeBoites grille;
    outils_contours::GrilleDeBoites::Visite visite;
    std::vector<int> reecrits;
    auto etendre = [&](Boite& b, const std::array<Point2D, 4>& p) { b.Etendre(p, w); };
    auto pres = [&](const std::array<Point2D, 4>& q, auto&& f) {
        const size_t ici = static_cast<size_t>(n) + 1;
        if (boites.empty()) {
            boites.resize(ici + 1);
            std::vector<size_t> inscrits;
            for (int r = 1; r <= n; ++r) {
                etendre(boites[static_cast<size_t>(r)], polygone({r, true}));
                etendre(boites[static_cast<size_t>(r)], polygone({r, false}));
                inscrits.push_back(static_cast<size_t>(r));
            }
            grille.Ranger(boites, inscrits, w);
            outils_contours::GrilleDeBoites::Commencer(visite, boites.size());
        }
        boites[ici] = Boite{};
        etendre(boites[ici], q);
        grille.VoisinsDe(boites, ici, visite, [&](size_t r) { f(static_cast<int>(r)); });
        // (Each look a walk of its own.)
        for (size_t r : visite.vus) visite.vu[r] = boites.size();
        for (int r : reecrits) f(r);
    };
    // Whether the band of half q runs onto that of trait t's far half (the
    // one that does not start where q starts) past t's cross-section at its
    // middle point (square to its line there).
    auto auDelaDuTravers = [&](const std::array<Point2D, 4>& q, int t) {
        const double marge = w * 5 / 12;
        auto normale = [&](Point2D a, Point2D b) {
            const double l = std::hypot(b.x - a.x, b.y - a.y);
            return l > 0 ? Point2D{-(b.y - a.y) / l * w / 2, (b.x - a.x) / l * w / 2} : Point2D{0, 0};
        };
        // The two edges of q's band, with their mitres at its controls.
        std::array<std::array<Point2D, 4>, 2> bords;
        const Point2D n0 = normale(q[0], q[1]), n3 = normale(q[2], q[3]);
        bords[0][0] = {q[0].x + n0.x, q[0].y + n0.y}, bords[1][0] = {q[0].x - n0.x, q[0].y - n0.y};
        bords[0][3] = {q[3].x + n3.x, q[3].y + n3.y}, bords[1][3] = {q[3].x - n3.x, q[3].y - n3.y};
        for (size_t v = 1; v <= 2; ++v) {
            const Point2D n = normale(q[v - 1], q[v]);
            Point2D o;
            if (!outils_contours::PointDOnglet(q[v - 1], q[v], q[v + 1], w, o)) o = {q[v].x + n.x, q[v].y + n.y};
            // (The inner one lies across the control.)
            const Point2D m{2 * q[v].x - o.x, 2 * q[v].y - o.y};
            const bool gauche = (o.x - q[v].x) * n.x + (o.y - q[v].y) * n.y > 0;
            bords[0][v] = gauche ? o : m, bords[1][v] = gauche ? m : o;
        }
        for (bool a : {true, false}) {
            const std::array<Point2D, 4> pt = polygone({t, a});
            if (pt[0].x == q[0].x && pt[0].y == q[0].y) continue;
            const double dx = pt[3].x - pt[2].x, dy = pt[3].y - pt[2].y;
            auto cote = [&](Point2D p) { return (p.x - pt[3].x) * dx + (p.y - pt[3].y) * dy; };
            for (const auto& bord : bords)
                for (size_t k = 1; k < bord.size(); ++k) {
                    // The part of the edge's leg on the far half's side.
                    Point2D a0 = bord[k - 1], a1 = bord[k];
                    const double c0 = cote(a0), c1 = cote(a1);
                    if (!(c0 < 0) && !(c1 < 0)) continue;
                    if (!(c0 < 0)) a0 = {a0.x + (a1.x - a0.x) * c0 / (c0 - c1), a0.y + (a1.y - a0.y) * c0 / (c0 - c1)};
                    if (!(c1 < 0)) a1 = {a1.x + (a0.x - a1.x) * c1 / (c1 - c0), a1.y + (a0.y - a1.y) * c1 / (c1 - c0)};
                    for (size_t l = 1; l < pt.size(); ++l) {
                        double s = 0, u = 0;
                        const double d2 = std::min({Distance2PointSegment(a0, pt[l - 1], pt[l]),
                                                    Distance2PointSegment(a1, pt[l - 1], pt[l]),
                                                    Distance2PointSegment(pt[l - 1], a0, a1),
                                                    Distance2PointSegment(pt[l], a0, a1)});
                        if (d2 < marge * marge ||
                            outils_contours::CroisementDeSegments(a0, a1, pt[l - 1], pt[l], s, u))
                            return true;
                    }
                }
        }
        return false;
    };
    pourChaquePaire([&](const Moitie& u, const Moitie& v) {
        for (const auto& [t, o] : {std::pair{u.r, v}, std::pair{v.r, u}}) {
            std::array<Point2D, 2> bouts;
            if (!changeDeNiveau(t) || !travers(t, bouts)) continue;
            const std::array<Point2D, 4> po = polygone(o);
            if (!surLaBande(bouts, po) || surLaCourbe(bouts, po)) continue;
            // (The first tenth whose lines keep clear of the cross-section is
            // drawn in further while only a mitre reaches it, down to the
            // first tenth clear of both: not with its first leg too short
            // for its band's inner edge to turn at its first control, nor
            // with the fold of its inner edge at its middle point deeper
            // than an eighth of a band and than it was. Where that finds
            // none, the first tenth is kept, if the lines reached the
            // cross-section.)
            std::optional<std::array<Point2D, 4>> premiere, degagee;
            int premiereEn = 0, degageeEn = 0;
            for (int dixiemes = 9; dixiemes >= 1 && !degagee; --dixiemes) {
                const std::array<Point2D, 4> q = Rapproche(po, dixiemes / 10.0, w);
                if (!premiere) {
                    if (surLesLignes(bouts, q)) continue;
                    premiere = q;
                    premiereEn = dixiemes;
                    if (!parLOnglet(bouts, q)) degagee = q, degageeEn = dixiemes;
                    continue;
                }
                if (PremiereJambeSuffit(po, w) && !PremiereJambeSuffit(q, w)) break;
                if (PliAuMilieu(q, w) > std::max(PliAuMilieu(po, w), 0.125)) break;
                if (surLaBande(bouts, q)) continue;
                degagee = q;
                degageeEn = dixiemes;
            }
            if (!degagee && premiere && surLesLignes(bouts, po)) degagee = premiere, degageeEn = premiereEn;
            if (!degagee) continue;
            const std::array<Point2D, 4> q = *degagee;
            // (Not if it runs into the band of a trait it kept clear of.)
            auto gene = [&](const std::array<Point2D, 4>& r) {
                bool g = false;
                pres(r, [&](int x) { g = g || (x != o.r && genee(r, x) && !genee(po, x)); });
                return g;
            };
            if (gene(q)) continue;
            // (Onto the far half's band: the share between that tenth and the
            // next, by halves.)
            std::array<Point2D, 4> pris = q;
            if (degageeEn > 1 && auDelaDuTravers(q, t) && !auDelaDuTravers(Rapproche(po, (degageeEn - 1) / 10.0, w), t)) {
                double audela = degageeEn / 10.0, clair = (degageeEn - 1) / 10.0;
                for (int pas = 0; pas < 40; ++pas) {
                    const double milieu = (audela + clair) / 2;
                    (auDelaDuTravers(Rapproche(po, milieu, w), t) ? audela : clair) = milieu;
                }
                const std::array<Point2D, 4> r = Rapproche(po, clair, w);
                if (!gene(r) && !surLaBande(bouts, r)) pris = r;
            }
            ecrire(o, pris);
            reecrits.push_back(o.r);
        }
    });
}

// Round a point of degree two or a dead end, where links were taken out of a
// free-hand graph, the loop of the wide corner turns round its point and its
// polygon runs out to its controls, where its curve has long turned: two
// such loops facing each other across the gap, or a loop and the trait of a
// corner across from it, have polygons whose bands meet (a dead end's loop
// and a 247 degree corner's loop across their face: the corners of their
// polygons 10 px apart, their curves clear of each other). DegagerLesTraits,
// which draws traits smaller about their crossings, does not part them:
// drawn smaller, a loop keeps its shape, its corners as far out from its
// chords, and where no scale clears them the pair goes back to its first
// drawing. After it, each pair of halves of traits with no link in common
// whose bands still meet has the first controls of both (the corners that
// stray out from the crossings) drawn in towards their crossings together,
// their tangents kept and their middles where they are, in tenths, down to
// a tenth, until their bands keep clear: each keeping clear of the traits
// near it that it kept clear of, its first leg as long as its band's inner
// edge needs to turn at that control, and the loop of a corner wider than
// flat keeping its point as far inside it as it did, half a band at most.
// (The controls next to the middles stay: drawn in too, at a crossing angle
// of 60 a 260 degree corner's loop turned by 105 degrees within 12 px round
// its middle, and its inner edge looped there.) Where no tenth does, the
// bands meet by the controls next to the middles, which that leaves where
// they are (a 260 degree loop round a point of degree two facing a 148
// degree corner's trait across their merged face: the control next to the
// corner trait's middle lay 0.7 px from the loop's polygon, beside the
// control next to the loop's middle): both controls of both are then drawn
// in towards their ends together, in tenths, down to a tenth, with the same
// guards, the control next to each middle keeping what its band's inner
// edge needs to turn there (Rapproche). Where no tenth does that either,
// they keep their polygons.
void EcarterLesPolygonesEgares(DocumentModel& doc) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const double w = doc.LargeurBande;
    const int n = table.Ubound1();
    if (!(w > 0) || n < 2) return;
    auto polygone = [&](int r, bool a) { return PolygoneDeLaMoitie(table, r, a); };
    auto ecrire = [&](int r, bool a, const std::array<Point2D, 4>& q) { EcrireLesControles(table, r, a, q); };
    auto seGenent = [w](const auto& a, const auto& b) { return LesBandesSeGenent(a.data(), a.size(), b.data(), b.size(), w); };
    auto lienCommun = [&](int r, int t) { return LienEnCommun(table, r, t); };
    // The trait's line from P0 through Pm to P1 with half a (or b) drawn as q.
    auto ligne = [&](int r, bool a, const std::array<Point2D, 4>& q) {
        const std::array<Point2D, 4> pa = a ? q : polygone(r, true), pb = a ? polygone(r, false) : q;
        return std::array<Point2D, 7>{pa[0], pa[1], pa[2], pa[3], pb[2], pb[1], pb[0]};
    };
    // How far inside its loop the point of a corner wider than flat is kept
    // (none for another trait, or a loop already on the wrong side of it).
    auto pointDuCoin = [&](int r, Point2D& pi) {
        const int i = static_cast<int>(table(r, Trait::kPointCoin));
        if (!(table(r, Trait::kAngle) > 180) || i < 1 || i > graphe.ListCount()) return false;
        pi = Point2D{graphe.X(i - 1), graphe.Y(i - 1)};
        return true;
    };
    std::vector<double> gardes(static_cast<size_t>(n) + 1, 0);
    for (int r = 1; r <= n; ++r) {
        Point2D pi;
        if (!pointDuCoin(r, pi)) continue;
        const std::array<Point2D, 7> l = ligne(r, true, polygone(r, true));
        gardes[static_cast<size_t>(r)] = std::min(w / 2, outils_contours::CoteDeLaLigne(pi, l));
    }
    auto garde = [&](int r, bool a, const std::array<Point2D, 4>& q) {
        const double g = gardes[static_cast<size_t>(r)];
        Point2D pi;
        if (!(g > 0) || !pointDuCoin(r, pi)) return true;
        return outils_contours::CoteDeLaLigne(pi, ligne(r, a, q)) >= g * (1 - 1e-9);
    };
    // The traits by the box of their polygons (their mitres in it).
    std::vector<BoiteDesPolygones> boites(static_cast<size_t>(n) + 1);
    std::vector<size_t> inscrits;
    for (int r = 1; r <= n; ++r) {
        BoiteDesPolygones& b = boites[static_cast<size_t>(r)];
        for (bool a : {true, false}) b.Etendre(polygone(r, a), w);
        if (std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))
            inscrits.push_back(static_cast<size_t>(r));
    }
    outils_contours::GrilleDeBoites grille;
    grille.Ranger(boites, inscrits, w);
    struct Paire {
        int r, u;
        bool a, b;
    };
    std::vector<Paire> paires;
    std::vector<std::vector<int>> voisins(static_cast<size_t>(n) + 1);
    grille.Paires(boites, [&](size_t x, size_t y) {
        const int r = static_cast<int>(std::min(x, y)), u = static_cast<int>(std::max(x, y));
        if (r < 1 || r == u) return;
        voisins[static_cast<size_t>(r)].push_back(u);
        voisins[static_cast<size_t>(u)].push_back(r);
        if (lienCommun(r, u)) return;
        for (bool a : {true, false})
            for (bool b : {true, false})
                if (seGenent(polygone(r, a), polygone(u, b))) paires.push_back({r, u, a, b});
    });
    std::sort(paires.begin(), paires.end(), [](const Paire& x, const Paire& y) {
        return std::tie(x.r, x.u, x.a, x.b) < std::tie(y.r, y.u, y.a, y.b);
    });
    // Whether half q of trait r runs into a trait near it (but t) that its
    // polygon p kept clear of.
    auto gene = [&](int r, const std::array<Point2D, 4>& p, const std::array<Point2D, 4>& q, int t) {
        for (int x : voisins[static_cast<size_t>(r)]) {
            if (x == t) continue;
            for (bool c : {true, false}) {
                const std::array<Point2D, 4> px = polygone(x, c);
                if (seGenent(q, px) && !seGenent(p, px)) return true;
            }
        }
        return false;
    };
    // Whether the first leg of half q, from its crossing, is as long as its
    // band's inner edge needs to turn at its first control (see Rapproche):
    // drawn in further, the inner edge folds there.
    auto premiereJambe = [w](const std::array<Point2D, 4>& q) { return PremiereJambeSuffit(q, w); };
    // Half p with its first control drawn in towards its crossing to the
    // share f of its length.
    auto rapprochee = [](const std::array<Point2D, 4>& p, double f) {
        const ModuleExportIllustrator::Cubic c = Allongee({p[0], p[1], p[2], p[3]}, f, 1);
        return std::array<Point2D, 4>{c.p0, c.p1, c.p2, c.p3};
    };
    // Half p with both its controls drawn in towards their ends to the share
    // f, the one next to the middle keeping what its band's inner edge needs
    // to turn there (Rapproche).
    auto rapprocheeToute = [w](const std::array<Point2D, 4>& p, double f) { return Rapproche(p, f, w); };
    // Draws the pair's halves in by `rapprocher`, in tenths: whether a tenth
    // parted them.
    auto ecarter = [&](const Paire& p, auto&& rapprocher) {
        const std::array<Point2D, 4> ph = polygone(p.r, p.a), pg = polygone(p.u, p.b);
        for (int dixiemes = 9; dixiemes >= 1; --dixiemes) {
            const std::array<Point2D, 4> qh = rapprocher(ph, dixiemes / 10.0), qg = rapprocher(pg, dixiemes / 10.0);
            if (!garde(p.r, p.a, qh) || !garde(p.u, p.b, qg)) break;
            if ((premiereJambe(ph) && !premiereJambe(qh)) || (premiereJambe(pg) && !premiereJambe(qg))) break;
            if (seGenent(qh, qg)) continue;
            if (gene(p.r, ph, qh, p.u) || gene(p.u, pg, qg, p.r)) break;
            ecrire(p.r, p.a, qh);
            ecrire(p.u, p.b, qg);
            return true;
        }
        return false;
    };
    for (const Paire& p : paires) {
        if (!seGenent(polygone(p.r, p.a), polygone(p.u, p.b))) continue;
        if (!ecarter(p, rapprochee)) ecarter(p, rapprocheeToute);
    }
}

// Everything of the document's settings that a trait of this method and its
// cut are computed from.
struct ReglagesDesTraits {
    std::array<double, 21> valeurs{};
    bool operator==(const ReglagesDesTraits& o) const {
        return std::memcmp(valeurs.data(), o.valeurs.data(), sizeof(valeurs)) == 0;
    }
};

ReglagesDesTraits LesReglages(const DocumentModel& doc) {
    const auto& courbe = doc.ListeParametresCourbeBooleanWindow;
    return {{doc.DeltaCroisement, doc.DeltaCroisementP, doc.LargeurBande, doc.CoeffLargeurBandeT,
             doc.CoeffLargeurBandeL, doc.AngleCroisement, doc.CoeffCotesPetitAngle, doc.AngleLimiteCoin,
             doc.CoeffCotesGrandAngle, doc.CoeffTangenteT, doc.CoeffTangenteL, doc.AngleOndulation,
             doc.AngleTangenteCoin, doc.CoeffLongueurPointeCoin, doc.CoeffPointes, doc.LargeurContours, doc.AnglePLume,
             courbe[1] ? 1.0 : 0.0, courbe[5] ? 1.0 : 0.0, fw::SameText(doc.TypeEntrelacs, "plume") ? 1.0 : 0.0,
             DessinDroit(doc) ? 1.0 : 0.0}};
}

// The columns of a trait row that its computation and its cut write (the
// others come from its corner row).
constexpr std::array<int, 20> kColonnesCalculees = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                     11, 12, 13, 14, 16, 23, 24, 25, 26, 27};
constexpr uint32_t kAucune = RangsParCle::kAucun;

// A trait of a run: what it was computed from besides the settings (its
// three points, its corner's angle, the tangent angles, its link codes,
// whether its corner closes a triangle and whether its point has two links
// only, the turns of its two crossings), the key of that, and what it came
// to: the tip lengths, its computed columns after the cut and the rows of
// the traits whose lines its cut read.
struct TraitGarde {
    std::array<uint64_t, 19> de{};
    double longueurPointe = 0, longueurTangente = 0;
    std::array<double, kColonnesCalculees.size()> colonnes{};
    std::array<int, 4> voisins{};
};

// What a run keeps for the next one on its thread: its traits by row (their
// lines stay in the thread's LignesDesTraits, see below). A trait whose
// inputs are bit for bit those of a trait of the last run, with the same
// settings, takes that trait's results; its cut too when the traits its cut
// reads took theirs from the traits the other's cut read.
struct MemoireDesTraits {
    uint64_t generation = 0;
    ReglagesDesTraits reglages;
    std::vector<TraitGarde> traits, anciens;
    // By row, the key of each trait's inputs `de`.
    std::vector<uint64_t> cles, anciennesCles;
    std::vector<uint32_t> repris;  // by row, the last run's row it took its results from (kAucune: none)
    RangsParCle parCle;  // the last run's rows by their keys
};

}  // namespace

void B_2_CalculTraitsMediansArray1(DocumentModel& doc) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    // The table is made over: the last run's rows are room, each cleared
    // where its trait is computed (side by side, not one pass over all the
    // cells first), row 0 at once.
    const bool nettoyer = table.Ubound1() > 0 || table.Ubound2() != Trait::kDerniereColonne;
    if (table.Ubound2() != Trait::kDerniereColonne) NettoyageBandelettes(doc);
    if (nettoyer && table.Ubound1() >= 0)
        for (int c = 0; c <= Trait::kDerniereColonne; ++c) table(0, c) = 0;
    doc.LignesExportParTrait.clear();
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int n = coins.Count();
    table.ReserveRows(n + 1);
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };
    // Drawn by the straight drawers: the control polygons of the halves.
    const bool droit = DessinDroit(doc);

    // The corners that get a trait, each with its row, in corner order.
    struct Tache {
        int q, r;
        char codeA, codeB;
    };
    std::vector<Tache> taches;
    taches.reserve(static_cast<size_t>(n));
    // (The rows follow row 0, made all at once; the corners are looked at
    // side by side, then numbered in corner order.)
    const int premiere = nettoyer ? 1 : table.Ubound1() + 1;
    {
        const int parCoins = fw::ItemsPerTask(n, 1024, 8192);
        const int parts = (n + parCoins - 1) / parCoins;
        std::vector<std::vector<Tache>> parPart(static_cast<size_t>(std::max(parts, 0)));
        fw::ParallelFor(parts, 0, [&](int part) {
            // (Listed apart and put in its place at the end: the parts'
            // lists lie side by side, and threads that write next to each
            // other in memory slow each other down.)
            std::vector<Tache> ici;
            ici.reserve(static_cast<size_t>(parCoins));
            for (int q = part * parCoins + 1, fin = std::min(n, q + parCoins - 1); q <= fin; ++q) {
                const Corner& coin = coins.Row(q);
                const int j = coin.arriving, i = coin.corner, k = coin.leaving;
                const char codeA = Majuscule(graphe.LinkCode(j, i));
                const char codeB = Majuscule(graphe.LinkCode(i, k));
                if (!Barre(codeA, codeB, j, i, k)) ici.push_back({q, 0, codeA, codeB});
            }
            parPart[static_cast<size_t>(part)].swap(ici);
        });
        for (const std::vector<Tache>& ici : parPart)
            for (Tache t : ici) {
                t.r = premiere + static_cast<int>(taches.size());
                taches.push_back(t);
            }
    }
    table.RedimRows(premiere + static_cast<int>(taches.size()) - 1);

    // The line of each trait row before its halving, and the row of each
    // corner's trait. (Kept from run to run on the calling thread, which the
    // passes below share: the first pass writes or takes over every row's
    // line, a trait that takes the results of one of the last run taking
    // its line as that run left it.)
    static thread_local LignesDesTraits lignesDuFil;
    LignesDesTraits& lignes = lignesDuFil;
    lignes.Preparer(doc, table.Ubound1(), true);
    for (const Tache& t : taches) lignes.Associer(t.q, t.r);

    // The last run's traits, while they serve.
    static thread_local MemoireDesTraits memoireDuFil;
    MemoireDesTraits& memoire = memoireDuFil;
    const ReglagesDesTraits reglages = LesReglages(doc);
    const uint64_t generation = GenerationGardee();
    const bool reprendre = memoire.generation == generation && memoire.reglages == reglages && !memoire.traits.empty();
    std::swap(memoire.traits, memoire.anciens);
    std::swap(memoire.cles, memoire.anciennesCles);
    std::vector<TraitGarde>& gardes = memoire.traits;
    const std::vector<TraitGarde>& anciens = memoire.anciens;
    gardes.resize(static_cast<size_t>(table.Ubound1()) + 1);
    memoire.cles.resize(gardes.size());
    std::vector<uint32_t>& repris = memoire.repris;
    repris.assign(gardes.size(), kAucune);
    if (!reprendre) memoire.anciennesCles.clear();
    memoire.parCle.Commencer(memoire.anciennesCles);
    memoire.cles[0] = 0;

    // The crossings of thin triangles turned (none at first).
    ToursDesCroisements tours;

    // Each trait is computed from its corner and the document's settings
    // into its own row, so that the traits are computed side by side; the
    // tip and tangent lengths of the last one are the document's afterwards.
    // (`suite`: where the trait before on the thread found its trait of the
    // last run, see RangsParCle.)
    auto trait = [&](const Tache& tache, double& longueurPointe, double& longueurTangente, uint32_t& suite) {
        const int q = tache.q, r = tache.r;
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        RemplissageLigneArrayStringBandelette(doc, r, q);
        const Point2D pj = point(j), pi = point(i), pk = point(k);
        const bool triangle = j != k && graphe.LinkCode(j, k) != '0';
        const bool degreDeux = j != k && graphe.Links(i).size() == 2;
        double t4 = 0, t5 = 0, t6 = 0;
        if (doc.ListeParametresCourbeBooleanWindow[1]) AnglesTangents(doc, q, t4, t5, t6);
        const double tourA = tours.AlArrivee(j, i), tourB = tours.AuDepart(i, k);
        const CoinsEnFace enFace = LesCoinsEnFace(doc, q);
        TraitGarde& garde = gardes[static_cast<size_t>(r)];
        {
            auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
            garde.de = {bits(pj.x), bits(pj.y), bits(pi.x), bits(pi.y), bits(pk.x), bits(pk.y), bits(coin.angle),
                        bits(t4), bits(t5), bits(t6),
                        static_cast<uint64_t>(static_cast<unsigned char>(tache.codeA)) |
                            static_cast<uint64_t>(static_cast<unsigned char>(tache.codeB)) << 8 |
                            static_cast<uint64_t>(triangle) << 16 | static_cast<uint64_t>(degreDeux) << 17,
                        bits(tourA), bits(tourB), bits(enFace.a.x), bits(enFace.a.y), bits(enFace.angleA),
                        bits(enFace.b.x), bits(enFace.b.y), bits(enFace.angleB)};
            fw::Hash64 h;
            for (size_t c = 0; c < garde.de.size(); c += 2)
                h.Add2(garde.de[c], c + 1 < garde.de.size() ? garde.de[c + 1] : 0);
            memoire.cles[static_cast<size_t>(r)] = h.h;
        }
        if (reprendre) {
            const uint32_t ancien = memoire.parCle.Trouver(memoire.cles[static_cast<size_t>(r)], suite,
                                                           static_cast<uint32_t>(r));
            if (ancien != kAucune && ancien != 0 && anciens[ancien].de == garde.de) {
                const TraitGarde& a = anciens[ancien];
                double* ligne = &table(r, 0);
                for (size_t c = 0; c < kColonnesCalculees.size(); ++c) ligne[kColonnesCalculees[c]] = a.colonnes[c];
                lignes.ReprendreLaLigne(r, ancien, droit);
                longueurPointe = garde.longueurPointe = a.longueurPointe;
                longueurTangente = garde.longueurTangente = a.longueurTangente;
                repris[static_cast<size_t>(r)] = ancien;
                return;
            }
        }
        const Point2D p0 = PointDeCroisement(doc, GenrePoint(tache.codeA, true), true, pj, pi);
        const Point2D p1 = PointDeCroisement(doc, GenrePoint(tache.codeB, false), false, pk, pi);
        table(r, 1) = p0.x;
        table(r, 2) = p0.y;
        table(r, 5) = p1.x;
        table(r, 6) = p1.y;
        table(r, Trait::kTourArrivee) = tourA;
        table(r, Trait::kTourDepart) = tourB;

        Coin c = PreparerCoin(doc, r, coin.angle, pj, pi, pk, triangle, enFace, tourA, tourB);
        c.degreDeux = degreDeux;
        longueurPointe = garde.longueurPointe = (((c.d1 + c.d2) / 2) / 2) * doc.CoeffLongueurPointeCoin;
        longueurTangente = garde.longueurTangente = (c.d1 * 0.3) * doc.CoeffPointes;
        const Genre genreA = GenreDeControle(doc, tache.codeA, GenreControle(tache.codeA));
        const Genre genreB = GenreDeControle(doc, tache.codeB, GenreControle(tache.codeB));
        Point2D c1 = PointDeControle(doc, c, genreA, true, p0, t4, t5, kTriangleMinceClassique);
        Point2D c4 = PointDeControle(doc, c, genreB, false, p1, t4, t6, kTriangleMinceClassique);
        BornerLesControlesDeMur(doc, c, genreA, genreB, p0, c1, c4, p1);
        const bool pointe = c.angle > doc.AngleLimiteCoin;
        if (!pointe) EcarterDuPointDeDegreDeux(doc, c, genreA, genreB, p0, c1, c4, p1);
        if (!pointe)
            BornerLesControlesDecalesDeCote(doc, GenrePoint(tache.codeA, true) == Genre::Croisement2,
                                            GenrePoint(tache.codeB, false) == Genre::Croisement2, p0, c1, c4, p1);
        if (!droit)
            RapprocherLesControlesDecales(doc, c, GenrePoint(tache.codeA, true) == Genre::Croisement1,
                                          GenrePoint(tache.codeB, false) == Genre::Croisement1, genreA, genreB, p0, c1,
                                          c4, p1);
        table(r, 3) = c1.x;
        table(r, 4) = c1.y;
        table(r, 7) = c4.x;
        table(r, 8) = c4.y;
        if (pointe) {
            PointeClassique(doc, r, c, longueurPointe, longueurTangente);
            PointeEntreDeuxMurs(doc, r, c, genreA, genreB);
            FondreLaPointe(doc, r, c, genreA, genreB, p0, p1, t4, t5, t6);
        }
        // Where the pen nib's strand turns back at a crossing "2" shifted sideways.
        const bool tourneA = GenrePoint(tache.codeA, true) == Genre::Croisement2;
        const bool tourneB = GenrePoint(tache.codeB, false) == Genre::Croisement2;
        if (tourneA || tourneB) {
            Point2D a{table(r, 3), table(r, 4)}, b{table(r, 7), table(r, 8)};
            if (tourneA) ControleSurLeNib(doc, p0, c.aIn, a);
            if (tourneB) ControleSurLeNib(doc, p1, c.aOut, b);
            table(r, 3) = a.x;
            table(r, 4) = a.y;
            table(r, 7) = b.x;
            table(r, 8) = b.y;
        }
        lignes.Enregistrer(doc, r, pointe);
    };
    // Then each halved trait is cut, its cut placed clear of the traits
    // that cross it (the neighbours round its face, their lines as the first
    // pass left them).
    // (A trait that took the results of one of the last run takes its cut
    // too when the traits its cut reads took theirs from those the other's
    // cut read.)
    // (A trait to reshape is left for later, see below.)
    auto garder = [&](int r) {
        TraitGarde& garde = gardes[static_cast<size_t>(r)];
        const double* ligne = &table(r, 0);
        for (size_t c = 0; c < kColonnesCalculees.size(); ++c) garde.colonnes[c] = ligne[kColonnesCalculees[c]];
    };
    auto couper = [&](const Tache& tache) {
        const int r = tache.r;
        TraitGarde& garde = gardes[static_cast<size_t>(r)];
        garde.voisins = lignes.Voisins(doc, tache.q);
        const uint32_t a = repris[static_cast<size_t>(r)];
        bool coupe = a != kAucune;
        for (size_t v = 0; v < garde.voisins.size() && coupe; ++v) {
            const int voisin = garde.voisins[v];
            const uint32_t ancien = voisin ? repris[static_cast<size_t>(voisin)] : 0;
            coupe = ancien != kAucune && static_cast<int>(ancien) == anciens[a].voisins[v];
        }
        if (!coupe) {
            // (The cut of the last run's trait taken back first.)
            if (a != kAucune)
                for (int col : {Trait::kCoupeBord1, Trait::kCoupeBord2, Trait::kCoupeMilieu}) table(r, col) = 0;
            if (!lignes.Halver(doc, tache.q, r, tache.codeA, tache.codeB, garde.voisins, true)) return false;
        }
        garder(r);
        return true;
    };
    // (The traits of a block in parts of a few, so that every thread takes
    // some and the last parts end together.)
    constexpr size_t kParBloc = 16 * 256;
    const size_t parTache =
        static_cast<size_t>(fw::ItemsPerTask(static_cast<int>(std::min(taches.size(), kParBloc)), 16, 256));
    double derniereLongueurPointe = doc.LongueurPointe, derniereLongueurTangente = doc.LongueurTangenteCoin;
    for (size_t debut = 0; debut < taches.size(); debut += kParBloc) {
        const size_t fin = std::min(taches.size(), debut + kParBloc);
        const int parts = static_cast<int>((fin - debut + parTache - 1) / parTache);
        fw::ParallelFor(parts, 0, [&](int part) {
            double longueurPointe = 0, longueurTangente = 0;
            uint32_t suite = RangsParCle::kAucun;
            const size_t a = debut + static_cast<size_t>(part) * parTache, b = std::min(fin, a + parTache);
            for (size_t t = a; t < b; ++t) {
                double* ligne = &table(taches[t].r, 0);
                std::fill(ligne, ligne + Trait::kDerniereColonne + 1, 0.0);
                trait(taches[t], longueurPointe, longueurTangente, suite);
            }
            // Only the part that ends with the last trait writes these.
            if (b == taches.size()) {
                derniereLongueurPointe = longueurPointe;
                derniereLongueurTangente = longueurTangente;
            }
        });
        doc.BackgroundTask();
    }
    // The crossings of the thin triangles whose traits have no clear cut are
    // turned, their traits computed again one by one.
    // (And, at a crossing angle steeper than 45 degrees, lowered where no
    // turn gives them room.)
    auto recalculer = [&](int q) {
        const int r = lignes.LigneDuCoin(q);
        if (r < premiere) return;
        double longueurPointe = 0, longueurTangente = 0;
        uint32_t suite = RangsParCle::kAucun;
        repris[static_cast<size_t>(r)] = kAucune;
        lignes.LigneAPart(r);
        trait(taches[static_cast<size_t>(r - premiere)], longueurPointe, longueurTangente, suite);
    };
    TournerLesTriangles(doc, lignes, tours, recalculer, true);
    // The traits to reshape, each part's in order of its traits, are
    // halved after the others, one by one, their shapes tried side by side.
    std::vector<std::vector<size_t>> aReprendre;
    for (size_t debut = 0; debut < taches.size(); debut += kParBloc) {
        const size_t fin = std::min(taches.size(), debut + kParBloc);
        const int parts = static_cast<int>((fin - debut + parTache - 1) / parTache);
        aReprendre.assign(static_cast<size_t>(parts), {});
        fw::ParallelFor(parts, 0, [&](int part) {
            const size_t a = debut + static_cast<size_t>(part) * parTache, b = std::min(fin, a + parTache);
            for (size_t t = a; t < b; ++t)
                if (!couper(taches[t])) aReprendre[static_cast<size_t>(part)].push_back(t);
        });
        for (const auto& part : aReprendre)
            for (size_t t : part) {
                const Tache& tache = taches[t];
                lignes.Halver(doc, tache.q, tache.r, tache.codeA, tache.codeB, gardes[static_cast<size_t>(tache.r)].voisins);
                garder(tache.r);
            }
        doc.BackgroundTask();
    }
    lignes.RecouperPresDesReprises(doc);
    doc.LongueurPointe = derniereLongueurPointe;
    doc.LongueurTangenteCoin = derniereLongueurTangente;
    // This run's traits for the next run (their lines stay in `lignes`).
    memoire.generation = generation;
    memoire.reglages = reglages;
    if (droit) EcarterLesPolygones(doc);
    // Traits that run into another of their face are drawn smaller.
    DegagerLesTraits(doc, fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Zellige"));
    if (droit) EcarterLesPolygonesEgares(doc);
    NumeroterEtEmettre(doc, true);
}

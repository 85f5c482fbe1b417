#include "engine/MedianCommon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/GrilleDeBoites.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Hash.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"

namespace median_detail {

using ModuleExportIllustrator::Cubic;

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kDemiPi = 1.5707963267948966;
constexpr double kDeuxPi = 6.283185307179586;

double Distance(Point2D a, Point2D b) { return std::sqrt(std::pow(b.x - a.x, 2.0) + std::pow(b.y - a.y, 2.0)); }

void Ecrire(DoubleArray2D& t, int row, int col, Point2D p) {
    t(row, col) = p.x;
    t(row, col + 1) = p.y;
}
Point2D Lire(const DoubleArray2D& t, int row, int col) { return {t(row, col), t(row, col + 1)}; }
}  // namespace

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Point2D PointADistance(Point2D q, double l, double a) { return ModuleDessin::RotationXY(q.x, q.y, q.x + l, q.y, a); }

Point2D PointDeCroisement(const DocumentModel& doc, Genre genre, bool arrivee, Point2D loin, Point2D coin) {
    using ModuleDessin::AngleTrigonometrique;
    const Point2D m{(loin.x + coin.x) / 2, (loin.y + coin.y) / 2};
    const double a = arrivee ? AngleTrigonometrique(loin.x, loin.y, coin.x, coin.y)
                             : AngleTrigonometrique(coin.x, coin.y, loin.x, loin.y);
    switch (genre) {
        case Genre::Croisement1: {
            const double d = doc.DeltaCroisement;
            return {((1 - d) * loin.x + (1 + d) * coin.x) / 2, ((1 - d) * loin.y + (1 + d) * coin.y) / 2};
        }
        case Genre::Croisement2:
            return PointADistance(m, doc.DeltaCroisementP * Distance(loin, coin) / 2, a + kDemiPi);
        case Genre::MurT:
            return PointADistance(m, doc.LargeurBande / 2 * doc.CoeffLargeurBandeT, arrivee ? a : a + kPi);
        case Genre::MurL:
            return PointADistance(m, doc.LargeurBande / 2 * doc.CoeffLargeurBandeL, a + kDemiPi);
        case Genre::Inconnu:
            break;
    }
    // A code the link buttons never write: the link's middle.
    return m;
}

namespace {

// The angle, signed, between the chord from crossing point `de` to crossing
// point `vers` and the direction a crossing's control leaves `de` in: the
// triangle's angle at `de` (between the chord and the link to the corner
// point) less the crossing angle. Positive: the line leaves on the corner's
// side of the chord.
double EcartALaCorde(double angleCroisement, Point2D de, Point2D vers, Point2D coin) {
    double t = std::fabs(std::atan2(coin.y - de.y, coin.x - de.x) - std::atan2(vers.y - de.y, vers.x - de.x));
    if (t > kPi) t = kDeuxPi - t;
    return t - angleCroisement;
}

// The radius of the circle inside the triangle a, b, c: twice its area over
// its perimeter.
double RayonInscrit(Point2D a, Point2D b, Point2D c) {
    const double aire2 = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    const double perimetre = Distance(a, b) + Distance(b, c) + Distance(c, a);
    return perimetre > 0 ? aire2 / perimetre : 0;
}

bool TriangleSerre(Point2D a, Point2D b, Point2D c, double largeur) {
    return RayonInscrit(a, b, c) / 2 < kCercleDesCroisementsSerre * largeur;
}

// Whether both EcartALaCorde(angleCroisement, m1, m2, coin) and
// EcartALaCorde(angleCroisement, m2, m1, coin) surely lie less than 40
// degrees off 0 (the two ends of a corner's line within that of their chord,
// where LongueursPetitAngle keeps the links' share): measured by the cosine
// of each end's departure, without the arc tangents, and false wherever that
// is not sure (the margins stand well above rounding).
bool DeuxBoutsPresDeLaCorde(double angleCroisement, Point2D m1, Point2D m2, Point2D coin) {
    if (!(angleCroisement >= 0 && angleCroisement <= kPi / 2)) return false;
    // (The cosine and sine of the crossing angle, and the cosine of the
    // bound, taken once for each angle on a thread.)
    struct Angle {
        uint64_t bits = ~uint64_t{0};
        double cosinus = 0, sinus = 0;
    };
    static thread_local Angle dernier;
    static const double kCosinusBorne = std::cos(40 * kPi / 180 - 1e-6) + 1e-9;
    if (dernier.bits != std::bit_cast<uint64_t>(angleCroisement))
        dernier = {std::bit_cast<uint64_t>(angleCroisement), std::cos(angleCroisement), std::sin(angleCroisement)};
    // The cosine of the angle at `de` between the directions to `coin` and
    // to `vers`, less the crossing angle (that angle lies within [0, pi]).
    auto pres = [&](Point2D de, Point2D vers) {
        const double ux = coin.x - de.x, uy = coin.y - de.y, vx = vers.x - de.x, vy = vers.y - de.y;
        const double lu = ux * ux + uy * uy, lv = vx * vx + vy * vy;
        if (!(lu > 1e-200 && lu < 1e200 && lv > 1e-200 && lv < 1e200)) return false;
        const double l = std::sqrt(lu * lv);
        const double cosinus = (ux * vx + uy * vy) / l, sinus = std::fabs(ux * vy - uy * vx) / l;
        return cosinus * dernier.cosinus + sinus * dernier.sinus > kCosinusBorne;
    };
    return pres(m1, m2) && pres(m2, m1);
}

// The share, up to s, of the lengthening LongueursPetitAngle gives a line that
// bends both ways (the steep end's control, `raideA` telling which, lengthened
// by that share, the other end's by a fifth of it), for a corner c whose
// crossings m1 and m2 lie dd apart, their controls at `angleCroisement` off the
// links with the shares part1 and part2 of dd. Lengthened, the steep end's
// control carries the middle of the line into the corner, towards the link it
// heads at. In a face of four sides or more such a corner lies between a short
// link and a long one (free-hand graphs): the steep end leaves the short link
// heading at the long one, and at the whole doubling the middle can come out
// across the long link. What lies there is the trait of the corner across that
// link at the same point (c.enFace), leaving the link's crossing on the other
// side: where that corner is narrow its trait runs close along the link, and
// the two bands lay on each other (free-hand 13, at its point 22: a corner of
// 51 degrees between links of 110 and 283, its middle 2 px across the long
// link, where the trait across it, in a corner of 37 degrees, runs 14 to 24 px
// from the link; the level change of the first lay inside the second's band).
// Where that corner is wide its trait turns off the link at once and leaves
// room: the middle a pixel or two across harms nothing, and held back inside
// the link it would be pressed onto the band across the other link (a random
// knot of corners down to 35 degrees, its corner of 49 degrees between links
// of 121 and 265 px beside one of 72 degrees across the long link: bounded,
// its band ran 40 px along the edge of the band across its short link). So
// the lengthening stops where the middle of the halved cubic comes within a
// band and an outline of that trait's line, as its own corner's control
// lengths draw it at the crossing angle (none where it lies that near
// already); with the straight drawers, of the control polygon of its halves,
// which they draw (free-hand 13 in zellige, measured on the curve, still had
// an edge end inside the band across). With no corner across, it stays whole. In a triangle it stays whole too: there it keeps the
// narrow corner's line off the band of the obtuse corner's trait, and the
// triangle has no room beside the links at the line's middle (bounded there,
// the thin triangles of the free-hand graphs, rand's of points 12, 17 and 24
// among them, ran into the bands beside them again and changed level inside
// them). Not at a corner of a flat angle or wider, whose face does not lie on
// the inner side of both links.
double AllongementDansLaFace(const DocumentModel& doc, const Coin& c, double angleCroisement, Point2D m1, Point2D m2,
                             double dd, double part1, double part2, bool raideA, double s) {
    if (c.triangle || !(c.angle > 0 && c.angle < kPi)) return s;
    const double ecart = doc.LargeurBande + doc.LargeurContours;
    const double l1 = dd * part1 * 0.9 * doc.CoeffCotesPetitAngle, l2 = dd * part2 * 0.9 * doc.CoeffCotesPetitAngle;
    const Point2D u1 = PointADistance({0, 0}, 1, c.aIn + angleCroisement + c.tourA);
    const Point2D u2 = PointADistance({0, 0}, 1, (c.aOut + kPi) - angleCroisement + c.tourB);
    // The middle at the share x of the doubling: m + x d.
    const double fa = raideA ? 1 : 0.2, fb = raideA ? 0.2 : 1;
    const Point2D m{(m1.x + m2.x) / 2 + 3.0 / 8 * (l1 * u1.x + l2 * u2.x),
                    (m1.y + m2.y) / 2 + 3.0 / 8 * (l1 * u1.y + l2 * u2.y)};
    const Point2D d{3.0 / 8 * (fa * l1 * u1.x + fb * l2 * u2.x), 3.0 / 8 * (fa * l1 * u1.y + fb * l2 * u2.y)};
    double x = s;
    struct Lien {
        Point2D q, autre;  // the link's far point; the other link's
        Point2D de, vers;  // the corner across: from `de` round pi to `vers`
        double angle;
    };
    const Lien liens[] = {{c.pj, c.pk, c.enFace.a, c.pj, c.enFace.angleA},
                          {c.pk, c.pj, c.pk, c.enFace.b, c.enFace.angleB}};
    for (const Lien& lien : liens) {
        if (!(lien.angle > 0)) continue;
        // The link from the corner point to q, its normal on the face's side:
        // only the link the middle heads at.
        const double ex = lien.q.x - c.pi.x, ey = lien.q.y - c.pi.y, l = std::hypot(ex, ey);
        if (!(l > 0)) continue;
        double nx = -ey / l, ny = ex / l;
        if (nx * (lien.autre.x - c.pi.x) + ny * (lien.autre.y - c.pi.y) < 0) {
            nx = -nx;
            ny = -ny;
        }
        if (!(nx * d.x + ny * d.y < 0)) continue;
        // The trait across, from the crossing of its arriving link to that of
        // its leaving one, at the crossing angle off the links.
        Coin v = CoinDesPoints(lien.de, c.pi, lien.vers, lien.angle);
        LongueursDuCoin(doc, v, angleCroisement);
        const Point2D p0{(v.pj.x + v.pi.x) / 2, (v.pj.y + v.pi.y) / 2};
        const Point2D p1{(v.pk.x + v.pi.x) / 2, (v.pk.y + v.pi.y) / 2};
        const Cubic trait{p0, PointADistance(p0, v.l1, v.aIn + angleCroisement),
                          PointADistance(p1, v.l2, (v.aOut + kPi) - angleCroisement), p1};
        // (The straight drawers draw the control polygon of its halves.)
        constexpr int kPas = 32;
        std::array<Point2D, kPas + 1> ligne;
        int pas = kPas;
        if (DessinDroit(doc)) {
            Cubic a, b;
            ModuleExportIllustrator::DiviserCourbeBezier2XY(trait, a, b);
            ligne[0] = a.p0, ligne[1] = a.p1, ligne[2] = a.p2, ligne[3] = a.p3, ligne[4] = b.p1, ligne[5] = b.p2,
            ligne[6] = b.p3;
            pas = 6;
        } else {
            for (int n = 0; n <= kPas; ++n) ligne[n] = outils_contours::PointSurCubique(trait, double(n) / kPas);
        }
        // The middle's distance to that line at the share y.
        auto loin = [&](double y) {
            const Point2D p{m.x + y * d.x, m.y + y * d.y};
            double best = std::numeric_limits<double>::infinity();
            for (int n = 0; n < pas; ++n) best = std::min(best, Distance2PointSegment(p, ligne[n], ligne[n + 1]));
            return std::sqrt(best);
        };
        if (loin(x) >= ecart) continue;
        if (!(loin(0) >= ecart)) return 0;
        double bas = 0, haut = x;
        for (int n = 0; n < 30; ++n) {
            const double y = (bas + haut) / 2;
            (loin(y) >= ecart ? bas : haut) = y;
        }
        x = bas;
    }
    return x;
}

}  // namespace

void LongueursPetitAngle(const DocumentModel& doc, Coin& c) { LongueursPetitAngle(doc, c, doc.AngleCroisement); }

void LongueursPetitAngle(const DocumentModel& doc, Coin& c, double angleCroisement) {
    const Point2D m1{(c.pi.x + c.pj.x) / 2, (c.pi.y + c.pj.y) / 2};
    const Point2D m2{(c.pk.x + c.pi.x) / 2, (c.pk.y + c.pi.y) / 2};
    const double dd = Distance(m1, m2);
    const double somme = c.d1 + c.d2;
    c.l1 = 0;
    c.l2 = 0;
    c.enS = 0;
    // Two links of no length: no control length either (a straight piece).
    if (!(somme > 0)) return;
    double part1 = c.d1 / somme, part2 = c.d2 / somme;
    // (Where both ends surely leave their chord by less than 40 degrees, on
    // either side, no share below changes: no S-bend, no arc, enS 0.)
    if (dd > 0 && !DeuxBoutsPresDeLaCorde(angleCroisement, m1, m2, c.pi)) {
        // In a corner whose links differ much in length, the crossing angle
        // sends the line off the chord on the corner's side at one end (the
        // short link's) and on the far side at the other: the trait bends one
        // way then the other. Shared by the links' lengths, the end that
        // turns most gets the shorter control and the line turns round
        // within a few pixels of its crossing point, tighter than half a
        // band, and the band folds there. Where one end leaves the chord by
        // more than 40 degrees on one side and the other end by some degrees
        // on the other, the length is shared instead as for arcs, by how far
        // each end leaves the chord (1 / (1 + cos)), fully from 60 and 10
        // degrees on. At a shallower crossing angle the same corner's line
        // bends one way only, its short link's end all but across the chord
        // on the corner's side and the other end close to it: shared by the
        // links, it turned round within less than half a band there too (its
        // inner edge nearer its line than half a band). Where one end leaves
        // the chord on the corner's side by more than 70 degrees, 40 more
        // than the other end, it is shared as for arcs as well, fully from 80
        // and 60 degrees on (so that the share does not jump where the other
        // end passes the chord). Other corners keep the links' share.
        //
        // A crossing angle steeper than 45 degrees turns the end on the
        // corner's side nearer its chord and the other end further off it by
        // as much: the line bends both ways as far as at 45 degrees (the two
        // ends' departures add up to the same), yet measured by its steeper
        // end alone it lost the share above. In a thin triangle, where the
        // three bands crowd each other beside the crossings, the narrow
        // corner's line then ran across the third side beside its crossing,
        // into the band leaving it, and turned back in a hook (rand at 60
        // degrees: the 34 degree corners of its triangle of points 4, 12 and
        // 17, links of 195 and 115, the circle inside its crossing points
        // 0.61 bands round, took 0.63 of the share). There the share is the
        // one the 45 degree crossing gives, a shape of the triangle, and it
        // is full where the steeper end leaves its chord by what is 60
        // degrees at 45; it still starts only where that end leaves its
        // chord by 40 degrees at the angle set (less steep, the links' share
        // draws it clean: corners of free-hand graphs whose steeper end left
        // by 30 to 37 degrees at 60, given the share they take at 45, bent
        // into a sharper V in the straight drawers and crowded the next
        // traits). In wider faces the share follows the crossing angle alone
        // (given the share of 45 degrees there, traits of the free-hand
        // graphs bulged into the bands beside them, and a level change
        // ended inside a band).
        constexpr double kDegre = kPi / 180;
        const double t1 = EcartALaCorde(angleCroisement, m1, m2, c.pi);
        const double t2 = EcartALaCorde(angleCroisement, m2, m1, c.pi);
        // The share of the S-bend, ends a1 and a2 off the chord, full where
        // the steeper end leaves it by `etendue` more than 40 degrees.
        auto enS = [](double a1, double a2, double etendue) {
            if (!(a1 * a2 < 0)) return 0.0;
            return std::clamp(std::min(std::fabs(a1), std::fabs(a2)) / (10 * kDegre), 0.0, 1.0) *
                   std::clamp((std::max(std::fabs(a1), std::fabs(a2)) - 40 * kDegre) / std::max(etendue, 1e-9),
                              0.0, 1.0);
        };
        double s = enS(t1, t2, 20 * kDegre);
        const double plusRaide = angleCroisement - kPi / 4;
        if (plusRaide > 0 && c.triangle && TriangleSerre(c.pj, c.pi, c.pk, doc.LargeurBande))
            s = std::min(enS(t1 + plusRaide, t2 + plusRaide, 20 * kDegre), enS(t1, t2, 20 * kDegre - plusRaide));
        const double raide = std::max(t1, t2), plat = std::min(t1, t2);
        const double arc = std::max(s, std::clamp((raide - 70 * kDegre) / (10 * kDegre), 0.0, 1.0) *
                                           std::clamp((raide - plat - 40 * kDegre) / (20 * kDegre), 0.0, 1.0));
        c.enS = s;
        if (arc > 0) {
            const double e1 = 1 / (1 + std::cos(t1)), e2 = 1 / (1 + std::cos(t2));
            part1 += arc * (e1 / (e1 + e2) - part1);
            part2 += arc * (e2 / (e1 + e2) - part2);
        }
        // A corner that bends both ways is the narrow one of a thin
        // triangle, whose obtuse corner's trait leaves the same crossing
        // point close to its own chord, and the two chords there meet at the
        // opposite corner's small angle: a line that turns onto its chord
        // within a band's width of its steep end lies on that band for the
        // whole trait, and no level change along it is clear. The steep
        // end's control is lengthened (doubled from the same angles on, the
        // other end's by a fifth so that it does not turn tighter), and the
        // line keeps off the chord into its corner (but, outside a
        // triangle, off the trait across the link it heads at too:
        // AllongementDansLaFace).
        const bool raideA = std::fabs(t1) > std::fabs(t2);
        const double allonge = s > 0 ? AllongementDansLaFace(doc, c, angleCroisement, m1, m2, dd, part1, part2,
                                                              raideA, s)
                                     : 0.0;
        if (raideA) {
            part1 *= 1 + allonge;
            part2 *= 1 + allonge / 5;
        } else {
            part2 *= 1 + allonge;
            part1 *= 1 + allonge / 5;
        }
    }
    c.l1 = ((dd * part1) * 0.9) * doc.CoeffCotesPetitAngle;
    c.l2 = ((dd * part2) * 0.9) * doc.CoeffCotesPetitAngle;
}

CoinsEnFace LesCoinsEnFace(const DocumentModel& doc, int q) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    CoinsEnFace r;
    if (q < 1 || q > coins.Count()) return r;
    const Corner& coin = coins.Row(q);
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };
    // (The corners of one point are consecutive rows.)
    auto voir = [&](int row) {
        const Corner& o = coins.Row(row);
        if (o.leaving == coin.arriving) {
            r.a = point(o.arriving);
            r.angleA = o.angle * kPi / 180;
        }
        if (o.arriving == coin.leaving) {
            r.b = point(o.leaving);
            r.angleB = o.angle * kPi / 180;
        }
    };
    for (int row = q - 1; row >= 1 && coins.Row(row).corner == coin.corner; --row) voir(row);
    for (int row = q + 1; row <= coins.Count() && coins.Row(row).corner == coin.corner; ++row) voir(row);
    return r;
}

Coin CoinDesPoints(Point2D pj, Point2D pi, Point2D pk, double angle) {
    using ModuleDessin::AngleTrigonometrique;
    Coin c;
    c.pj = pj;
    c.pi = pi;
    c.pk = pk;
    c.d1 = Distance(pj, pi) / 2.0;
    c.d2 = Distance(pi, pk) / 2.0;
    c.angle = angle;
    c.aIn = AngleTrigonometrique(pj.x, pj.y, pi.x, pi.y);
    c.aOut = AngleTrigonometrique(pi.x, pi.y, pk.x, pk.y);
    return c;
}

Coin PreparerCoin(DocumentModel& doc, int t, double angleDegres, Point2D pj, Point2D pi, Point2D pk, bool triangle,
                  const CoinsEnFace& enFace, double tourA, double tourB) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    table(t, Trait::kAngle) = angleDegres;
    Coin c = CoinDesPoints(pj, pi, pk, table(t, Trait::kAngle) * kPi / 180);
    c.triangle = triangle;
    c.enFace = enFace;
    c.tourA = tourA;
    c.tourB = tourB;
    LongueursDuCoin(doc, c);
    return c;
}

bool DessinDroit(const DocumentModel& doc) {
    return fw::SameText(doc.TypeEntrelacs, "zellige") || fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Zellige");
}

void LongueursDuCoin(const DocumentModel& doc, Coin& c) { LongueursDuCoin(doc, c, doc.AngleCroisement); }

void LongueursDuCoin(const DocumentModel& doc, Coin& c, double angleCroisement) {
    if (c.angle > 0 && c.angle <= doc.AngleLimiteCoin) {
        LongueursPetitAngle(doc, c, angleCroisement);
    } else {
        c.l1 = c.d1 * doc.CoeffCotesGrandAngle;
        c.l2 = c.d2 * doc.CoeffCotesGrandAngle;
    }
}

void AnglesTangents(const DocumentModel& doc, int q, double& t4, double& t5, double& t6) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const Corner& c = coins.Row(q);
    auto angleDe = [&](int row) { return row >= 1 && row <= coins.Count() ? coins.Row(row).angle : 0.0; };
    t4 = TestAngle(c.angle * kPi / 180);
    t5 = TestAngle(angleDe(c.acrossArriving) * kPi / 180);
    t6 = TestAngle(angleDe(c.acrossLeaving) * kPi / 180);
}

Genre GenreDeControle(const DocumentModel& doc, char code, Genre genre) {
    switch (code) {
        case '1': case 'R': case 'S':
            return doc.DeltaCroisement != 0 && fw::SameText(doc.TypeEntrelacs, "plume") ? Genre::MurT : genre;
        default: return genre;
    }
}

namespace {

// How much of its control a trait keeps where it leaves a thin triangle's
// crossing across from the obtuse corner (see PointDeControle).
constexpr double kRaccourciEnFace = 0.7;

// Whether crossing point `depart` of corner c lies on a side of a thin
// triangle (an inscribed circle narrower than a band `largeur` wide, and
// `mince` of one at least) across from an obtuse corner.
bool EnFaceDUnCoinObtus(const Coin& c, Point2D depart, double largeur, double mince) {
    if (!(mince > 0) || !c.triangle || !(largeur > 0)) return false;
    const double vx = depart.x - c.pi.x, vy = depart.y - c.pi.y;
    for (int k = 0; k < 2; ++k) {
        // The link the crossing lies on runs to q; the third corner is `autre`.
        const Point2D q = k == 0 ? c.pj : c.pk, autre = k == 0 ? c.pk : c.pj;
        const double qx = q.x - c.pi.x, qy = q.y - c.pi.y;
        if (std::fabs(vx * qy - vy * qx) > 1e-6 * std::hypot(vx, vy) * std::hypot(qx, qy)) continue;
        if (!((c.pi.x - autre.x) * (q.x - autre.x) + (c.pi.y - autre.y) * (q.y - autre.y) < 0)) return false;
        const double rayon = RayonInscrit(c.pj, c.pi, c.pk);
        return rayon < largeur && rayon >= mince * largeur;
    }
    return false;
}

}  // namespace

Point2D PointDeControle(const DocumentModel& doc, const Coin& c, Genre genre, bool arrivee, Point2D depart,
                        double t4, double tVoisin, double mince) {
    const double l = arrivee ? c.l1 : c.l2;
    switch (genre) {
        case Genre::MurT:
            return PointADistance(depart, l * doc.CoeffTangenteT, arrivee ? c.aIn + kDemiPi : c.aOut + kDemiPi);
        case Genre::MurL:
            return PointADistance(depart, l * doc.CoeffTangenteL, arrivee ? c.aIn : c.aOut + kPi);
        default:
            break;
    }
    // Crossings (and codes of no family, which leave like a crossing).
    const double ecart = doc.ListeParametresCourbeBooleanWindow[1] ? (t4 + tVoisin) / 2 : doc.AngleCroisement;
    const double direction = arrivee ? c.aIn + ecart + c.tourA : (c.aOut + kPi) - ecart + c.tourB;
    // (Whether the straight drawers draw it matters only at an obtuse corner of a triangle.)
    const bool droit = c.triangle && c.angle > kDemiPi && DessinDroit(doc);
    const Point2D controle = ControleDansSaMoitie(c, depart, PointADistance(depart, l, direction), doc.LargeurBande,
                                                  doc.AngleCroisement, droit);
    if (!EnFaceDUnCoinObtus(c, depart, doc.LargeurBande, mince) || DessinDroit(doc) ||
        fw::SameText(doc.TypeEntrelacs, "plume"))
        return controle;
    return {depart.x + (controle.x - depart.x) * kRaccourciEnFace, depart.y + (controle.y - depart.y) * kRaccourciEnFace};
}

void ControleSurLeNib(const DocumentModel& doc, Point2D depart, double angleLien, Point2D& controle) {
    // The most a trait is turned onto the line, a sixteenth of a turn:
    // turned further, a short trait between two such crossings of a
    // free-hand graph ran along the nib at both ends, a hairline where its
    // band had run across the nib.
    constexpr double kTourSurLeNib = kPi / 8;
    if (doc.DeltaCroisementP == 0 || !fw::SameText(doc.TypeEntrelacs, "plume")) return;
    const double l = Distance(depart, controle);
    if (!(l > 0)) return;
    const double direction = ModuleDessin::AngleTrigonometrique(depart.x, depart.y, controle.x, controle.y);
    const double miroir = 2 * angleLien + kPi - direction;
    const double nib = doc.AnglePLume + kDemiPi;
    const double cote = std::sin(direction - nib), coteMiroir = std::sin(miroir - nib);
    constexpr double kEgal = 1e-9;
    if (std::fabs(cote) < kEgal || !(cote * coteMiroir > 0) || !(std::fabs(cote) < std::fabs(coteMiroir) - kEgal) ||
        !(std::fabs(cote) <= std::sin(kTourSurLeNib)))
        return;
    controle = PointADistance(depart, l, std::cos(direction - nib) >= 0 ? nib : nib + kPi);
}

void BornerLesControlesDeMur(const DocumentModel& doc, const Coin& c, Genre genreA, Genre genreB, Point2D p0,
                             Point2D& c1, Point2D& c4, Point2D p1) {
    const double w = doc.LargeurBande;
    if ((genreA != Genre::MurT && genreB != Genre::MurT) || !(w > 0)) return;
    const double l1 = Distance(p0, c1), l4 = Distance(p1, c4);
    if (!(l1 > 0) || !(l4 > 0)) return;
    const Point2D u{(c1.x - p0.x) / l1, (c1.y - p0.y) / l1}, v{(c4.x - p1.x) / l4, (c4.y - p1.y) / l4};
    // Where the tangents at the two ends meet, ahead of both: s along u
    // from p0, t along v from p1.
    const double det = v.x * u.y - u.x * v.y;
    if (!(std::fabs(det) > 1e-9)) return;
    const double rx = p1.x - p0.x, ry = p1.y - p0.y;
    const double s = (v.x * ry - v.y * rx) / det, t = (u.x * ry - u.y * rx) / det;
    if (!(s > 0) || !(t > 0)) return;
    // The circle's control share for the turn between the two tangents.
    const double tour = std::acos(std::clamp(-(u.x * v.x + u.y * v.y), -1.0, 1.0));
    if (!(tour > 1e-6) || !(tour < kPi - 1e-6)) return;
    const double cercle = 4.0 / 3 * std::tan(tour / 4) / std::tan(tour / 2);
    auto borner = [&](Point2D bout, Point2D direction, double portee, double l, Point2D& controle) {
        const double place = std::clamp((Distance(bout, c.pi) - w / 2) / (w / 4), 0.0, 1.0);
        const double trop = l - portee * cercle;
        if (!(trop > 0) || place >= 1) return;
        const double m = l - (1 - place) * trop;
        controle = {bout.x + direction.x * m, bout.y + direction.y * m};
    };
    if (genreA == Genre::MurT) borner(p0, u, s, l1, c1);
    if (genreB == Genre::MurT) borner(p1, v, t, l4, c4);
}

namespace {

// Whether the cubic p0, c1, c4, p1 crosses itself between its ends (a loop):
// the end p1 read in the frame where p0, c1 and c4 are (0, 0), (0, 1) and
// (1, 1) lies in the region between the cusp curve and the curves of loops
// that close at either end.
bool ABoucle(Point2D p0, Point2D c1, Point2D c4, Point2D p1) {
    const double ax = c1.x - p0.x, ay = c1.y - p0.y, bx = c4.x - p0.x, by = c4.y - p0.y;
    const double px = p1.x - p0.x, py = p1.y - p0.y;
    const double det = ax * by - ay * bx;
    if (!(std::fabs(det) > 1e-12 * (ax * ax + ay * ay + bx * bx + by * by))) return false;
    const double x = (ax * py - ay * px) / det, y = (px * by - py * bx) / det + x;
    if (!(x <= 1) || !(y <= (-x * x + 2 * x + 3) / 4)) return false;
    return x <= 0 ? y >= (-x * x + 3 * x) / 3 : y >= (std::sqrt(3 * (4 * x - x * x)) - x) / 2;
}

// Whether the cubic p0, c1, c4, p1 changes the way it turns twice between
// its ends (a bend between two bends the other way): the cross product of
// its first two derivatives, a quadratic in the parameter, has two roots
// inside.
bool DeuxInflexions(Point2D p0, Point2D c1, Point2D c4, Point2D p1) {
    // (Its legs l0, l1, l2: the first derivative is 3 (a + 2 b t + c t^2).)
    const Point2D l0{c1.x - p0.x, c1.y - p0.y}, l1{c4.x - c1.x, c4.y - c1.y}, l2{p1.x - c4.x, p1.y - c4.y};
    const Point2D a = l0, b{l1.x - l0.x, l1.y - l0.y}, c{l0.x - 2 * l1.x + l2.x, l0.y - 2 * l1.y + l2.y};
    auto vect = [](Point2D u, Point2D v) { return u.x * v.y - u.y * v.x; };
    const double qa = vect(b, c), qb = vect(a, c), qc = vect(a, b);
    if (!(std::fabs(qa) > 0)) return false;
    const double disc = qb * qb - 4 * qa * qc;
    if (!(disc > 0)) return false;
    const double r = std::sqrt(disc);
    const double ra = (-qb - r) / (2 * qa), rb = (-qb + r) / (2 * qa);
    const double t0 = std::min(ra, rb), t1 = std::max(ra, rb);
    if (!(t0 > 0) || !(t1 < 1)) return false;
    // (Each end's bend the other way turns by a degree at least: less is a
    // straight start, not a bend.)
    auto derivee = [&](double t) { return Point2D{a.x + 2 * b.x * t + c.x * t * t, a.y + 2 * b.y * t + c.y * t * t}; };
    auto tour = [&](double debut, double fin) {
        const Point2D u = derivee(debut), v = derivee(fin);
        return std::fabs(std::atan2(vect(u, v), u.x * v.x + u.y * v.y));
    };
    constexpr double kUnDegre = kPi / 180;
    return tour(0, t0) > kUnDegre && tour(t1, 1) > kUnDegre;
}

}  // namespace

void BornerLesControlesDecalesDeCote(const DocumentModel& doc, bool decaleA, bool decaleB, Point2D p0, Point2D& c1,
                                     Point2D& c4, Point2D p1) {
    if (doc.DeltaCroisementP == 0 || (!decaleA && !decaleB)) return;
    const double l1 = Distance(p0, c1), l4 = Distance(p1, c4);
    if (!(l1 > 0) || !(l4 > 0) || (!ABoucle(p0, c1, c4, p1) && !DeuxInflexions(p0, c1, c4, p1))) return;
    const Point2D u{(c1.x - p0.x) / l1, (c1.y - p0.y) / l1}, v{(c4.x - p1.x) / l4, (c4.y - p1.y) / l4};
    // Where the tangents at the two ends meet, ahead of both: s along u
    // from p0, t along v from p1.
    const double det = v.x * u.y - u.x * v.y;
    if (!(std::fabs(det) > 1e-9)) return;
    const double rx = p1.x - p0.x, ry = p1.y - p0.y;
    const double s = (v.x * ry - v.y * rx) / det, t = (u.x * ry - u.y * rx) / det;
    if (!(s > 0) || !(t > 0)) {
        // An S: its middle leg, from C1 to C4, runs on along the chord by a
        // third of it at least.
        const double avance = (l1 * u.x - l4 * v.x) * rx + (l1 * u.y - l4 * v.y) * ry, corde = rx * rx + ry * ry;
        if (!(corde - avance < 0)) return;
        const double f = 2.0 / 3 * corde / avance;
        c1 = {p0.x + u.x * l1 * f, p0.y + u.y * l1 * f};
        c4 = {p1.x + v.x * l4 * f, p1.y + v.y * l4 * f};
        return;
    }
    if (!(l1 > s) || !(l4 > t)) return;
    const double tour = std::acos(std::clamp(-(u.x * v.x + u.y * v.y), -1.0, 1.0));
    if (!(tour > 1e-6) || !(tour < kPi - 1e-6)) return;
    const double cercle = 4.0 / 3 * std::tan(tour / 4) / std::tan(tour / 2);
    const double f = std::min(1.0, std::max(s / l1, t / l4) * cercle);
    c1 = {p0.x + u.x * l1 * f, p0.y + u.y * l1 * f};
    c4 = {p1.x + v.x * l4 * f, p1.y + v.y * l4 * f};
}

void RapprocherLesControlesDecales(const DocumentModel& doc, const Coin& c, bool decaleA, bool decaleB, Genre genreA,
                                   Genre genreB, Point2D p0, Point2D& c1, Point2D& c4, Point2D p1) {
    const double part = 1 - doc.DeltaCroisement;
    if (doc.DeltaCroisement == 0 || !(part > 0) || !(c.angle > doc.AngleLimiteCoin)) return;
    auto rapprocher = [part](Point2D bout, Point2D& controle) {
        controle = {bout.x + (controle.x - bout.x) * part, bout.y + (controle.y - bout.y) * part};
    };
    if (decaleA && genreA == Genre::Croisement1) rapprocher(p0, c1);
    if (decaleB && genreB == Genre::Croisement1) rapprocher(p1, c4);
}

void EcarterDuPointDeDegreDeux(const DocumentModel& doc, const Coin& c, Genre genreA, Genre genreB, Point2D p0,
                               Point2D& c1, Point2D& c4, Point2D p1) {
    if (!c.degreDeux || genreA != Genre::Croisement1 || genreB != Genre::Croisement1) return;
    const double rayon = (doc.LargeurBande + doc.LargeurContours) / 2;
    if (!(rayon > 0)) return;
    // The middle of the halved cubic, as the controls are lengthened by f:
    // the chord's middle plus f times 3/8 of the two control vectors.
    const Point2D e{(p0.x + p1.x) / 2 - c.pi.x, (p0.y + p1.y) / 2 - c.pi.y};
    const Point2D d{3.0 / 8 * (c1.x - p0.x + c4.x - p1.x), 3.0 / 8 * (c1.y - p0.y + c4.y - p1.y)};
    const double dd = d.x * d.x + d.y * d.y, ed = e.x * d.x + e.y * d.y, ee = e.x * e.x + e.y * e.y;
    if (!(dd > 0)) return;
    const double r2 = rayon * rayon;
    if ((e.x + d.x) * (e.x + d.x) + (e.y + d.y) * (e.y + d.y) >= r2) return;
    const double f = (-ed + std::sqrt(std::max(ed * ed - dd * (ee - r2), 0.0))) / dd;
    if (!(f > 1)) return;
    // Where the two tangents meet, ahead of both: s along C1 - P0 from P0, t
    // along C4 - P1 from P1 (as shares of the controls' lengths).
    const Point2D u{c1.x - p0.x, c1.y - p0.y}, v{c4.x - p1.x, c4.y - p1.y};
    const double det = v.x * u.y - u.x * v.y;
    if (!(std::fabs(det) > 1e-12 * (u.x * u.x + u.y * u.y + v.x * v.x + v.y * v.y))) return;
    const double rx = p1.x - p0.x, ry = p1.y - p0.y;
    const double s = (v.x * ry - v.y * rx) / det, t = (u.x * ry - u.y * rx) / det;
    if (!(s > 1) || !(t > 1)) return;
    const double part = std::min({f, s, t});
    c1 = {p0.x + u.x * part, p0.y + u.y * part};
    c4 = {p1.x + v.x * part, p1.y + v.y * part};
}

Point2D ControleDansSaMoitie(const Coin& c, Point2D depart, Point2D controle, double largeur, double angleCroisement,
                             bool droit) {
    if (!c.triangle || !(c.angle > 0 && c.angle < kPi)) return controle;
    const double ux = c.pk.x - c.pj.x, uy = c.pk.y - c.pj.y;
    const double longueur = std::hypot(ux, uy);
    if (!(longueur > 0)) return controle;
    // Heights above the line pj-pk, on the corner point's side.
    const double sens = ((c.pi.x - c.pj.x) * uy - (c.pi.y - c.pj.y) * ux) > 0 ? 1.0 : -1.0;
    auto hauteur = [&](Point2D q) { return sens * ((q.x - c.pj.x) * uy - (q.y - c.pj.y) * ux) / longueur; };
    const double h0 = hauteur(depart), h = hauteur(controle);
    if (!(h0 > 0)) return controle;
    // Where the third side lies nearer than two bands' widths, the trait that
    // leaves its far crossing runs along it within one width: there is no
    // room for both bands side by side until the face widens, and this trait
    // keeps nearer its own side (up to 9/10 of its height, from 3/2 widths).
    // Only along a link that makes a narrow corner with the third side: under
    // 20 degrees, or under the crossing angle less 25 degrees. The control
    // leaves at the crossing angle off its link, which makes the corner's
    // angle with the third side: it heads at the third side at their
    // difference, 25 degrees or more at the crossing angle of 45 degrees
    // from a corner under 20. At steeper crossing angles it heads at it that
    // steeply from wider corners too, and the traits leaving the far
    // crossing leave it as steeply (the 30-degree faces of a rosette of 12
    // at 60 degrees, their inscribed circles 1.15 bands in radius: the three
    // bands lay on each other beside the spokes' crossings, and no level
    // change there was clear of them). Heading at it less steeply (at
    // shallower crossing angles), it reaches the far crossing's traits only
    // further on and keeps less of its height, all of that share from 25
    // degrees on, none from 10 degrees down (the 15-degree faces of a
    // rosette of 24 at 30 degrees: kept at 9/10, the trait turned round
    // within a few pixels of the spoke's crossing and the strand it passes
    // under there came out beside the strand on top, a sliver of its band
    // along that band's far edge).
    const double coinEtroit = std::max(20 * kPi / 180, angleCroisement - 25 * kPi / 180);
    const double vx = depart.x - c.pi.x, vy = depart.y - c.pi.y;
    bool etroit = false;
    double pente = 1;
    for (Point2D q : {c.pj, c.pk}) {
        const double qx = q.x - c.pi.x, qy = q.y - c.pi.y;
        if (std::fabs(vx * qy - vy * qx) > 1e-6 * std::hypot(vx, vy) * std::hypot(qx, qy)) continue;
        const double d = Distance(depart, q);
        etroit = h0 < d * std::sin(coinEtroit);
        const double versLeCote = angleCroisement - std::asin(std::clamp(h0 / d, 0.0, 1.0));
        pente = std::clamp((versLeCote - 10 * kPi / 180) / (15 * kPi / 180), 0.0, 1.0);
    }
    const double manque =
        etroit && largeur > 0 ? pente * std::clamp((2 * largeur - h0) / (largeur / 2), 0.0, 1.0) : 0.0;
    double garde = 0.5 + 0.4 * manque;
    // The obtuse corner's trait runs along the third side, the triangle's
    // longest, across from its crossing, where the traits of the two other
    // corners cross at the crossing angle: their bands reach w / (2 cos a)
    // up from it where their upper edges meet, and this trait's own band
    // half a width down. Its middle lies three quarters of the way from its
    // ends' height to its controls' (both ends alike): the control keeps what
    // lets the middle clear both bands, up to 19/20 of the crossing's height
    // (where the crossing points leave a circle about a band wide, free-hand
    // graphs at bands 24, controls a tenth of that height below it still let
    // the three bands' edges lie on each other's bands). The straight
    // drawers keep up to 9/10: with the obtuse corner's polygon that much
    // nearer its chord, a narrow corner's half that ran into it cleared it
    // drawn in to a tenth (see EcarterLesPolygones), and its band then left
    // the crossing on the long side along the link, notched there.
    if (c.angle > kDemiPi && largeur > 0 && std::cos(angleCroisement) > 0) {
        const double libre = largeur / 2 + largeur / (2 * std::cos(angleCroisement));
        garde = std::max(garde, std::clamp(1 - (h0 - libre) / (0.75 * h0), 0.5, droit ? 0.9 : 0.95));
    }
    if (h >= h0 * garde) return controle;
    const double f = (h0 * (1 - garde)) / (h0 - h);
    return {depart.x + (controle.x - depart.x) * f, depart.y + (controle.y - depart.y) * f};
}

void PointeClassique(DocumentModel& doc, int t, const Coin& c, double longueurPointe, double longueurTangente) {
    using ModuleDessin::AngleTrigonometrique;
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const double aRetour = AngleTrigonometrique(c.pi.x, c.pi.y, c.pj.x, c.pj.y);
    double b = aRetour - c.angle / 2;
    if (b < 0) b = b + kDeuxPi;
    const Point2D pm = PointADistance(c.pi, longueurPointe, b);
    const double e = AngleTrigonometrique(c.pi.x, c.pi.y, pm.x, pm.y);
    Ecrire(table, t, 9, pm);
    Ecrire(table, t, 11, PointADistance(pm, longueurTangente, e + doc.AngleTangenteCoin));
    Ecrire(table, t, 13, PointADistance(pm, longueurTangente, e - doc.AngleTangenteCoin));
}

void PointeEntreDeuxMurs(DocumentModel& doc, int t, const Coin& c, Genre genreA, Genre genreB) {
    // (Round a dead end both halves run along the one link, their lines
    // parallel on either side of it: a tip beyond the end lies between them.)
    const bool impasse = c.pj.x == c.pk.x && c.pj.y == c.pk.y;
    if (genreA != Genre::MurL || genreB != Genre::MurL || impasse) return;
    const double decalage = doc.LargeurBande / 2 * doc.CoeffLargeurBandeL;
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const Point2D pm = Lire(table, t, 9);
    const double l = Distance(c.pi, pm);
    if (!(decalage > 0) || !(l > decalage)) return;
    const Point2D m{c.pi.x + (pm.x - c.pi.x) * decalage / l, c.pi.y + (pm.y - c.pi.y) * decalage / l};
    Ecrire(table, t, 9, m);
    // Each tangent from the new Pm, as long as it was, up to where it meets
    // the line its half leaves its wall along (P0 to C1, P1 to C4).
    for (auto [bout, controle, tangente] : {std::tuple{1, 3, 11}, std::tuple{5, 7, 13}}) {
        const Point2D p = Lire(table, t, bout), q = Lire(table, t, controle), k = Lire(table, t, tangente);
        const Point2D v{k.x - pm.x, k.y - pm.y}, u{q.x - p.x, q.y - p.y};
        const double lv = std::hypot(v.x, v.y);
        // Pm + s v = p + r u, s along the tangent as a share of its length.
        const double det = u.x * v.y - u.y * v.x;
        if (!(lv > 0) || !(std::fabs(det) > 1e-12 * lv * std::hypot(u.x, u.y))) {
            Ecrire(table, t, tangente, {m.x + v.x, m.y + v.y});
            continue;
        }
        const double rx = p.x - m.x, ry = p.y - m.y;
        const double s = (u.x * ry - u.y * rx) / det;
        const double f = s > 0 ? std::min(1.0, s) : 1.0;
        Ecrire(table, t, tangente, {m.x + v.x * f, m.y + v.y * f});
    }
}

namespace {

// Waving follows this document's own switch.
void Onduler(const DocumentModel& doc, Point2D p0, Point2D& c1, Point2D& c4, Point2D p1) {
    if (doc.ListeParametresCourbeBooleanWindow[5]) {
        c1 = ModuleDessin::RotationXY(p0.x, p0.y, c1.x, c1.y, doc.AngleOndulation);
        c4 = ModuleDessin::RotationXY(p1.x, p1.y, c4.x, c4.y, doc.AngleOndulation);
    }
}

}  // namespace

void Moities(const DocumentModel& doc, Point2D p0, Point2D c1, Point2D c4, Point2D p1, Cubic& premiere,
             Cubic& seconde) {
    Onduler(doc, p0, c1, c4, p1);
    ModuleExportIllustrator::DiviserCourbeBezier2XY(Cubic{p0, c1, c4, p1}, premiere, seconde);
}

double PartDeLaPointe(double angle) { return std::clamp(std::fabs(angle - kPi) / kDemiPi, 0.0, 1.0); }

void FondreLaPointe(DocumentModel& doc, int r, const Coin& c, Genre genreA, Genre genreB, Point2D p0, Point2D p1,
                    double t4, double t5, double t6) {
    const double part = PartDeLaPointe(c.angle);
    if (part >= 1) return;
    Coin court = c;
    LongueursPetitAngle(doc, court);
    Point2D c1 = PointDeControle(doc, court, genreA, true, p0, t4, t5);
    Point2D c4 = PointDeControle(doc, court, genreB, false, p1, t4, t6);
    EcarterDuPointDeDegreDeux(doc, court, genreA, genreB, p0, c1, c4, p1);
    Cubic a, b;
    Moities(doc, p0, c1, c4, p1, a, b);
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    auto fondre = [&](int colonne, Point2D demi) {
        table(r, colonne) = demi.x + (table(r, colonne) - demi.x) * part;
        table(r, colonne + 1) = demi.y + (table(r, colonne + 1) - demi.y) * part;
    };
    fondre(3, a.p1);
    fondre(11, a.p2);
    fondre(9, a.p3);
    fondre(13, b.p1);
    fondre(7, b.p2);
}

Cubic CubiqueOndulee(const DocumentModel& doc, int t) {
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const Point2D p0 = Lire(table, t, 1), p1 = Lire(table, t, 5);
    Point2D c1 = Lire(table, t, 3), c4 = Lire(table, t, 7);
    Onduler(doc, p0, c1, c4, p1);
    return Cubic{p0, c1, c4, p1};
}

namespace {

// Writes the halves A (from P0) and B (from P1) of trait row t's cubic.
void EcrireMoities(DocumentModel& doc, int t, const Cubic& premiere, const Cubic& seconde) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    Ecrire(table, t, 1, premiere.p0);
    Ecrire(table, t, 3, premiere.p1);
    Ecrire(table, t, 11, premiere.p2);
    Ecrire(table, t, 9, premiere.p3);
    Ecrire(table, t, 13, seconde.p1);
    Ecrire(table, t, 7, seconde.p2);
    Ecrire(table, t, 5, seconde.p3);
}

}  // namespace

void Halver(DocumentModel& doc, int t, double coupe) {
    Cubic premiere, seconde;
    outils_contours::CouperCubique(CubiqueOndulee(doc, t), coupe, premiere, seconde);
    EcrireMoities(doc, t, premiere, seconde);
}

namespace {

// The line of a trait from a crossing point: the cubic `premiere` from that
// point to the middle, then `seconde` from the middle to the other end,
// drawn back past the crossing point by `recul` along its tangent there.
// (The Bernstein weights of the points, PointSurCubique's at p / n for n
// points a half, taken once.)
struct Poids {
    double b0, b1, b2, b3;
};
// (The weights at p / n for p from 0 to n.)
template <int n>
constexpr std::array<Poids, n + 1> PoidsDesPas() {
    std::array<Poids, n + 1> poids{};
    for (int p = 0; p <= n; ++p) {
        const double u = static_cast<double>(p) / n, v = 1 - u;
        poids[static_cast<size_t>(p)] = {v * v * v, 3 * v * v * u, 3 * v * u * u, u * u * u};
    }
    return poids;
}
template <int n>
constexpr std::array<Poids, n + 1> kPoids = PoidsDesPas<n>();
// The point of c of those weights, as PointSurCubique sums it. (Always
// inlined: called, its point came back through memory, a stall a point.)
[[gnu::always_inline]] inline Point2D Pese(const Cubic& c, const Poids& w) {
    return Point2D{w.b0 * c.p0.x + w.b1 * c.p1.x + w.b2 * c.p2.x + w.b3 * c.p3.x,
                   w.b0 * c.p0.y + w.b1 * c.p1.y + w.b2 * c.p2.y + w.b3 * c.p3.y};
}
template <size_t taille>
void LigneDepuis(std::array<Point2D, taille>& ligne, const Cubic& premiere, const Cubic& seconde, double recul) {
    constexpr int n = static_cast<int>(taille - 2) / 2;
    for (size_t p = 0; p <= n; ++p) ligne[p + 1] = Pese(premiere, kPoids<n>[p]);
    for (size_t p = 1; p <= n; ++p) ligne[n + p + 1] = Pese(seconde, kPoids<n>[p]);
    // The tangent at the crossing point (where C1 lies on P0, along the
    // next control).
    const Cubic& c = premiere;
    Point2D d{0, 0};
    for (Point2D k : {c.p1, c.p2, c.p3}) {
        d = {k.x - c.p0.x, k.y - c.p0.y};
        if (d.x * d.x + d.y * d.y > 1e-18) break;
    }
    const double l = std::sqrt(d.x * d.x + d.y * d.y);
    ligne[0] = l > 0 ? Point2D{c.p0.x - d.x / l * recul, c.p0.y - d.y / l * recul} : c.p0;
}

// The same line as the straight drawers draw it: the control polygons of
// `premiere` and `seconde` (the middle leg of each split at its middle, as
// many points as LigneDepuis takes), drawn back likewise.
void PolygoneDepuis(LigneDepuisUnBout& ligne, const Cubic& premiere, const Cubic& seconde, double recul) {
    static_assert(kPointsDeMoitie == 4);
    LigneDepuis(ligne, premiere, seconde, recul);  // (the point drawn back along the first leg)
    auto milieu = [](Point2D a, Point2D b) { return Point2D{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const std::array<Point2D, 2 * kPointsDeMoitie + 1> polygone = {
        premiere.p0, premiere.p1, milieu(premiere.p1, premiere.p2), premiere.p2, premiere.p3,
        seconde.p1,  milieu(seconde.p1, seconde.p2), seconde.p2, seconde.p3};
    std::copy(polygone.begin(), polygone.end(), ligne.begin() + 1);
}

Cubic Renversee(const Cubic& c) { return Cubic{c.p3, c.p2, c.p1, c.p0}; }

// The polygon lines of a trait halved into `a` (from P0 to the cut) and `b`
// (from P1 to the cut).
void PoserLesPolygones(LigneDuTrait& ligne, const Cubic& a, const Cubic& b, double recul) {
    PolygoneDepuis(ligne.polygoneP0, a, Renversee(b), recul);
    PolygoneDepuis(ligne.polygoneP1, b, Renversee(a), recul);
}

}  // namespace

double SeuilDesCarres(double loin) {
    if (!(loin > 0)) return std::isnan(loin) ? loin : -HUGE_VAL;
    // (loin squared lies within a rounding or two of it; the doubles of 0
    // and more follow one another as their bits do.)
    auto avant = [](double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) - 1); };
    auto apres = [](double x) { return std::bit_cast<double>(std::bit_cast<uint64_t>(x) + 1); };
    double t = loin * loin;
    while (t > 0 && std::sqrt(t) >= loin) t = avant(t);
    while (std::sqrt(t) < loin) t = apres(t);
    return t;
}

Cubic Allongee(const Cubic& c, double f1, double f4) {
    return {c.p0,
            {c.p0.x + f1 * (c.p1.x - c.p0.x), c.p0.y + f1 * (c.p1.y - c.p0.y)},
            {c.p3.x + f4 * (c.p2.x - c.p3.x), c.p3.y + f4 * (c.p2.y - c.p3.y)},
            c.p3};
}

Cubic CubiquesAllongees::Coin(int k) const { return Allongee(c, k & 1 ? f1b : f1a, k & 2 ? f4b : f4a); }

CubiquesAllongees::Morceau CubiquesAllongees::Prendre(double u0, double u1) const {
    Morceau m;
    m.u0 = u0, m.u1 = u1;
    const Cubic milieu = Allongee(c, (f1a + f1b) / 2, (f4a + f4b) / 2);
    const double um = (u0 + u1) / 2;
    m.point = outils_contours::PointSurCubique(milieu, um);
    m.tangente = outils_contours::TangenteSurCubique(milieu, um);
    m.longueur = std::sqrt(m.tangente.x * m.tangente.x + m.tangente.y * m.tangente.y);
    using outils_contours::Entre;
    for (int k = 0; k < 4; ++k) {
        const Cubic q = Coin(k);
        // The controls of the piece from u0 to u1 (blossoms).
        auto floraison = [&](double x, double y, double z) {
            Point2D e = Entre(q.p0, q.p1, x), f = Entre(q.p1, q.p2, x), g = Entre(q.p2, q.p3, x);
            e = Entre(e, f, y), f = Entre(f, g, y);
            return Entre(e, f, z);
        };
        for (Point2D p : {floraison(u0, u0, u0), floraison(u0, u0, u1), floraison(u0, u1, u1), floraison(u1, u1, u1)})
            m.loinDuPoint = std::max(m.loinDuPoint, Distance(p, m.point));
    }
    return m;
}

bool CubiquesAllongees::Disque(Morceau& m, double demiLargeur, double lambda, Point2D& centre, double& rayon) const {
    if (!(m.longueur > 0)) return false;
    const Point2D t = m.tangente;
    if (lambda != 0 && !(m.cosinus <= 1)) {
        using outils_contours::Entre;
        // The cone of the derivative (once for the piece).
        m.cosinus = 1;
        for (int k = 0; k < 4; ++k) {
            const Cubic q = Coin(k);
            const Point2D d0{3 * (q.p1.x - q.p0.x), 3 * (q.p1.y - q.p0.y)};
            const Point2D d1{3 * (q.p2.x - q.p1.x), 3 * (q.p2.y - q.p1.y)};
            const Point2D d2{3 * (q.p3.x - q.p2.x), 3 * (q.p3.y - q.p2.y)};
            for (auto [x, y] : {std::array{m.u0, m.u0}, std::array{m.u0, m.u1}, std::array{m.u1, m.u1}}) {
                const Point2D d = Entre(Entre(d0, d1, x), Entre(d1, d2, x), y);
                const double ld = std::sqrt(d.x * d.x + d.y * d.y);
                m.cosinus = std::min(m.cosinus, ld > 0 ? (d.x * t.x + d.y * t.y) / (ld * m.longueur) : -1.0);
            }
        }
    }
    if (lambda != 0 && !(m.cosinus > 0)) return false;
    const double longueur = lambda * demiLargeur / m.longueur;
    centre = {m.point.x - t.y * longueur, m.point.y + t.x * longueur};
    // (Two directions within the cone lie at most its chord apart.)
    rayon = m.loinDuPoint +
            (lambda == 0 ? 0.0 : std::fabs(lambda) * demiLargeur * std::sqrt(std::max(0.0, 2 - 2 * m.cosinus)));
    return true;
}

bool CroiseAuPoint(const DocumentModel& doc, char code) {
    switch (code) {
        case '1': case 'R': case 'S': return doc.DeltaCroisement == 0;
        case '2': return doc.DeltaCroisementP == 0;
        default: return false;
    }
}

namespace {

// The squared distance between two segments.
double Distance2Segments(Point2D a, Point2D b, Point2D c, Point2D d) {
    auto orient = [](Point2D o, Point2D p, Point2D q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
    return std::min(std::min(Distance2PointSegment(a, c, d), Distance2PointSegment(b, c, d)),
                    std::min(Distance2PointSegment(c, a, b), Distance2PointSegment(d, a, b)));
}

// Whether the segment cd surely lies farther than r from the segment ab, so
// that Distance2Segments, rounding and all, gives more than r squared: the
// distance from the middle of cd to ab less half its length is never more
// than theirs, and `marge` (on r) stands well above rounding.
bool SurementPlusLoin(Point2D a, Point2D b, Point2D c, Point2D d, double r, double marge) {
    const Point2D m{(c.x + d.x) / 2, (c.y + d.y) / 2};
    const double demiLongueur = std::sqrt((d.x - c.x) * (d.x - c.x) + (d.y - c.y) * (d.y - c.y)) / 2;
    const double l = r * (1 + 1e-9) + marge + demiLongueur;
    return Distance2PointSegment(m, a, b) > l * l * (1 + 1e-9);
}

// The control polygon of a cubic cut in two at parameter u: P0, the two
// controls of the first half, the cut, the two controls of the second half,
// P3.
using Polygone = std::array<Point2D, 7>;
Polygone PolygoneCoupe(const Cubic& c, double u) {
    Cubic a, b;
    outils_contours::CouperCubique(c, u, a, b);
    return {a.p0, a.p1, a.p2, a.p3, b.p1, b.p2, b.p3};
}
// How far apart two polygons lie: the farthest a corner of either lies from
// the other.
double EcartDesPolygones(const Polygone& x, const Polygone& y) {
    auto dePlusLoin = [](const Polygone& de, const Polygone& a) {
        double m = 0;
        for (Point2D q : de) {
            double d = 1e300;
            for (size_t k = 1; k < a.size(); ++k) d = std::min(d, Distance2PointSegment(q, a[k - 1], a[k]));
            m = std::max(m, d);
        }
        return m;
    };
    return std::sqrt(std::max(dePlusLoin(x, y), dePlusLoin(y, x)));
}

// The line of a trait from each of its crossing points, as LigneDepuisUnBout
// but on finer steps: kPointsFins points a half. (Four points a half follow a
// curve that turns hard, the loop round a border point, by chords that lie
// a pixel or two inside it.) Taken where a cut is measured against the bands
// as they are drawn (LignesDesTraits::Couper).
constexpr int kPointsFins = 16;
struct LigneFine {
    std::array<Point2D, 2 * kPointsFins + 2> depuisP0, depuisP1;
};

// The lines `autours` as their bands are drawn: their curves on finer
// steps, into `fines` (null where there is none).
std::array<const LigneFine*, 4> LignesFines(const DocumentModel& doc,
                                            const std::array<const LigneDuTrait*, 4>& autours,
                                            std::array<LigneFine, 4>& fines) {
    std::array<const LigneFine*, 4> lignes{};
    for (size_t k = 0; k < autours.size(); ++k) {
        if (!autours[k]) continue;
        const LigneDuTrait& l = *autours[k];
        LigneDepuis(fines[k].depuisP0, l.premiere, l.seconde, doc.LargeurBande);
        LigneDepuis(fines[k].depuisP1, Renversee(l.seconde), Renversee(l.premiere), doc.LargeurBande);
        lignes[k] = &fines[k];
    }
    return lignes;
}

// The lines of a trait's neighbours that start at its crossing point s
// (those that cross it there), the first round the same face when there.
// (Lines of LignesDesTraits, or finer ones, see LigneFine.)
template <class Ligne>
struct BandesDe {
    std::array<const Ligne*, 2> lignes{};
    int nombre = 0;
    int memeFace = 0;  // 1 when the first is the half of the trait round the same face
    // At the strand's own point of a crossing shifted apart: the lines there
    // are the strand's own other half and the other strand's half round the
    // same face (which leaves the link at that strand's own point), not
    // drawn back past their points (where the first would run back along
    // this trait), and looked at up to their middles.
    // (Beyond its middle each such trait runs on, on the other level, to
    // another crossing: round a corner point of two links the strand's ring
    // has two traits, and from either end of the short one the long one's
    // line runs on round the point to the other end. Read whole, that line
    // made the short trait seem to come back into the band it had left at
    // each end, where it only neared the band at its other end; it changed
    // level at its middle, inside that band, with the nib nearly along a
    // link.)
    bool aSonPoint = false;
    // Where the crossing is shifted along its link, the other strand's line
    // round the same face is looked at whole: its band reaches as far as its
    // line, whichever level each part of it takes. The two strands leave the
    // link side by side, square to it, their points less than a band apart
    // on a short link, and the other strand's band may lie beside this trait
    // past the middle of that strand's trait, where its own cut may have
    // moved on to (free-hand 165 to 169, shifted 0.15: on a link of 110 px
    // the two points lie 16 px apart, on bands of 24; one trait was cut at
    // its middle, clear of the other up to that one's middle, the other past
    // its middle to clear the first, and the first changed level inside the
    // other's band, both on one level there). (Not at a crossing "2"
    // shifted sideways, whose strands do not leave it square and side by
    // side: looked at whole there, the line moved some cuts into other bands
    // they had been clear of.)
    bool autreEntier = false;
};
using Bandes = BandesDe<LigneDepuisUnBout>;
// The type of the lines of a neighbour of type L (LigneDuTrait or LigneFine).
template <class L>
using LigneDe = std::remove_cvref_t<decltype(std::declval<L>().depuisP0)>;
// (With `polygones`, their control polygons: the straight drawers' bands.)
// With room `auBrin` for two lines, where both halves of the crossing strand
// are there, each line is drawn back past s only as far as its band reaches
// beyond the other's, as the outlines are drawn (the lines so drawn back
// kept there): not at all where the strand runs on in line (the other
// half's own line is the band there, and where that half curves away the
// line drawn on along the tangent stands for a band that is not drawn);
// where it bends at s, by the reach of the outer edge of a band cut on the
// line that halves the bend, w/2 tan(bend/2), up to w.
// With `memeFaceAilleurs`, at a crossing shifted apart, the line round the
// same face is taken wherever it starts on the link: the other strand's half
// there, which leaves the link at that strand's own point.
template <class L, class Ligne = LigneDe<L>>
BandesDe<Ligne> BandesAuPoint(const std::array<const L*, 2>& voisins, bool saFin, Point2D s, bool polygones,
                              Ligne* auBrin, double w, bool memeFaceAilleurs = false) {
    BandesDe<Ligne> b;
    for (size_t v = 0; v < voisins.size(); ++v) {
        if (!voisins[v]) continue;
        const L& l = *voisins[v];
        const Ligne* choisie = saFin ? &l.depuisP1 : &l.depuisP0;
        if constexpr (std::is_same_v<L, LigneDuTrait>)
            if (polygones) choisie = saFin ? &l.polygoneP1 : &l.polygoneP0;
        const Ligne& ligne = *choisie;
        const double dx = ligne[1].x - s.x, dy = ligne[1].y - s.y;
        if (!(dx * dx + dy * dy < 1e-12) && !(v == 0 && memeFaceAilleurs)) continue;
        if (v == 0) b.memeFace = 1;
        b.lignes[static_cast<size_t>(b.nombre++)] = &ligne;
    }
    if (!auBrin || b.nombre != 2) return b;
    // The unit directions in which the two lines are drawn back.
    std::array<Point2D, 2> arriere{};
    for (size_t k = 0; k < 2; ++k) {
        const Ligne& ligne = *b.lignes[k];
        const double ax = ligne[0].x - ligne[1].x, ay = ligne[0].y - ligne[1].y, l = std::sqrt(ax * ax + ay * ay);
        if (!(l > 0)) return b;
        arriere[k] = {ax / l, ay / l};
    }
    const double coude = std::acos(std::clamp(-(arriere[0].x * arriere[1].x + arriere[0].y * arriere[1].y), -1.0, 1.0));
    const double recul = coude < 2 * kPi / 180 ? 0.0 : std::min(w, w / 2 * std::tan(coude / 2));
    for (size_t k = 0; k < 2; ++k) {
        Ligne& ligne = auBrin[k];
        ligne = *b.lignes[k];
        ligne[0] = {ligne[1].x + arriere[k].x * recul, ligne[1].y + arriere[k].y * recul};
        b.lignes[k] = &ligne;
    }
    return b;
}
// The bands crossing a trait from p0 to p3 at its start and at its end, with
// the lines of its neighbours before (`avant`) and after (`apres`), the first
// of each round the same face (none at an end whose link is not crossed at
// the crossing point).
template <class L, class Ligne = LigneDe<L>>
std::pair<BandesDe<Ligne>, BandesDe<Ligne>> BandesDesBouts(const DocumentModel& doc, Point2D p0, Point2D p3, char codeA,
                                                           char codeB, const std::array<const L*, 2>& avant,
                                                           const std::array<const L*, 2>& apres, bool polygones,
                                                           std::array<Ligne, 4>* auBrin = nullptr, bool plume = false) {
    const double w = doc.LargeurBande;
    // At a crossing shifted apart the strand has a point of its own, which
    // only its other half starts from: the pen sweeps both along the nib,
    // and where they leave on one side of its line they lie on each other
    // beyond the point, the other half's band reaching into this trait's.
    // (Elsewhere that band lies beyond the nib's line through the point.)
    // The other strand leaves the link at its own point, into this face
    // too: on a long link of a free-hand graph the two points lie a band
    // apart, and the two strands run on side by side into the face, the
    // other one's band beside this trait's level change.
    auto aSonPoint = [&](char code) {
        const char c = Majuscule(code);
        return plume && !CroiseAuPoint(doc, code) && (c == '1' || c == '2' || c == 'R' || c == 'S');
    };
    auto bout = [&](char code, const std::array<const L*, 2>& voisins, bool saFin, Point2D s, Ligne* reculees) {
        if (aSonPoint(code)) {
            BandesDe<Ligne> b = BandesAuPoint(voisins, saFin, s, polygones, static_cast<Ligne*>(nullptr), w, true);
            b.aSonPoint = true;
            b.autreEntier = Majuscule(code) != '2';
            return b;
        }
        return CroiseAuPoint(doc, code) ? BandesAuPoint(voisins, saFin, s, polygones, reculees, w) : BandesDe<Ligne>();
    };
    return {bout(codeA, avant, true, p0, auBrin ? auBrin->data() : nullptr),
            bout(codeB, apres, false, p3, auBrin ? auBrin->data() + 2 : nullptr)};
}

// The lines of `bandes` across the links (not round the same face).
template <class Ligne>
BandesDe<Ligne> Traversees(const BandesDe<Ligne>& bandes) {
    BandesDe<Ligne> t;
    for (int k = bandes.memeFace; k < bandes.nombre; ++k)
        t.lignes[static_cast<size_t>(t.nombre++)] = bandes.lignes[static_cast<size_t>(k)];
    return t;
}

// The legs of a line of LignesDesTraits to look at: all of them (from the
// leg drawn back past the crossing point to the trait's other end), or its
// half from the crossing point (not drawn back) to the trait's middle.
struct Jambes {
    size_t de = 1, jusqua = std::tuple_size_v<LigneDepuisUnBout>;
};
template <class Ligne>
constexpr Jambes kToutesLesJambesDe{1, std::tuple_size_v<Ligne>};
template <class Ligne>
constexpr Jambes kSaMoitieDe{2, (std::tuple_size_v<Ligne> - 2) / 2 + 2};
constexpr Jambes kToutesLesJambes{};
constexpr Jambes kSaMoitie = kSaMoitieDe<LigneDepuisUnBout>;

// Whether q lies within `loin` of the first `nombre` lines of `bandes`
// (their legs `jambes`).
template <class Ligne>
bool PresDesLignes(Point2D q, const BandesDe<Ligne>& bandes, int nombre, double loin,
                   Jambes jambes = kToutesLesJambesDe<Ligne>) {
    const double seuil = SeuilDesCarres(loin);
    for (int k = 0; k < nombre; ++k) {
        const Ligne& ligne = *bandes.lignes[static_cast<size_t>(k)];
        for (size_t p = jambes.de; p < jambes.jusqua; ++p)
            if (Distance2PointSegment(q, ligne[p - 1], ligne[p]) < seuil) return true;
    }
    return false;
}

// Whether no cubic of the family has a cut whose cross-section reaches
// `assez` or less into the crossing bands, as CoupeHorsDesCroisements
// measures it: where, for u up to some parameter, a point of every
// cross-section lies within reach of the bands at the start, and from there
// on within reach of those at the end, a cross-section clear of the first
// comes after every one clear of the second; and the cut at the middle,
// taken at once when clear of the traits at both ends as
// CoupeHorsDesCroisements looks at them there, is out of reach too. (False
// where that is not sure.)
bool AucuneCoupeClaire(const DocumentModel& doc, const ReglagesDeCoupe& reglages, const CubiquesAllongees& famille,
                       char codeA, char codeB,
                       const std::array<const LigneDuTrait*, 2>& avant, const std::array<const LigneDuTrait*, 2>& apres,
                       double assez, bool polygones) {
    const PlacementsDemiTraits places = RegleDessusDessous(codeA, codeB);
    if (places.a == places.b) return false;
    const Cubic& c = famille.c;
    const std::pair<Bandes, Bandes> bouts = BandesDesBouts(doc, c.p0, c.p3, codeA, codeB, avant, apres, polygones);
    const Bandes &debut = bouts.first, &fin = bouts.second;
    if (!debut.nombre && !fin.nombre) return false;
    const double demi = doc.LargeurBande / 2, portee = demi + doc.LargeurContours;
    // (Well above the rounding of the points and distances measured.)
    double etendue = portee;
    for (int k = 0; k < 4; ++k)
        for (Point2D q : {famille.Coin(k).p1, famille.Coin(k).p2, c.p0, c.p3})
            etendue = std::max({etendue, std::fabs(q.x), std::fabs(q.y)});
    const double jeu = 1e-6 * (1 + etendue);
    // Whether a point of every cross-section from u0 to u1 lies nearer than
    // `loin` to the first `nombre` lines of the bands (the point that did
    // for the last piece tried first). (With `auxBouts`, an end of every
    // cross-section, against the legs `jambes` of each line.)
    static constexpr std::array<double, 5> kSurLeTravers = {0.0, 1.0, -1.0, 0.5, -0.5};
    size_t dernier = 0;
    auto atteinte = [&](double u0, double u1, const Bandes& bandes, int nombre, double loin, bool auxBouts = false,
                        Jambes jambes = kToutesLesJambes) {
        if (!nombre) return false;
        CubiquesAllongees::Morceau morceau = famille.Prendre(u0, u1);
        for (size_t k = 0; k < kSurLeTravers.size(); ++k) {
            const size_t essai = (dernier + k) % kSurLeTravers.size();
            if (auxBouts && std::fabs(kSurLeTravers[essai]) != 1) continue;
            Point2D centre;
            double rayon = 0;
            if (famille.Disque(morceau, demi, kSurLeTravers[essai], centre, rayon) &&
                PresDesLignes(centre, bandes, nombre, loin - rayon, jambes)) {
                dernier = essai;
                return true;
            }
        }
        return false;
    };
    // (The cut at the middle is taken at once when clear of the lines round
    // the same face and its ends lie no deeper than `assez` in the bands of
    // the halves across the links, as CoupeHorsDesCroisements looks at them
    // there.)
    Bandes memeFace, traversees;
    for (const Bandes* b : {&debut, &fin}) {
        if (b->memeFace) memeFace.lignes[static_cast<size_t>(memeFace.nombre++)] = b->lignes[0];
        const Bandes t = Traversees(*b);
        for (int k = 0; k < t.nombre; ++k) traversees.lignes[static_cast<size_t>(traversees.nombre++)] = t.lignes[static_cast<size_t>(k)];
    }
    if (!atteinte(0.5, 0.5, memeFace, memeFace.nombre, portee - jeu) &&
        !(reglages.traverseesAuMilieu &&
          atteinte(0.5, 0.5, traversees, traversees.nombre, portee - assez - jeu, true, kSaMoitie)))
        return false;
    // From each end, pieces of the parameter as long as can be, halved where
    // not sure, down to a small length.
    const double loin = portee - assez - jeu;
    constexpr double kPlusLong = 1.0 / 16, kPlusCourt = 1.0 / 256;
    double d = 0, f = 1;
    for (double pas = kPlusLong; d < f && pas >= kPlusCourt;) {
        if (atteinte(d, std::min(1.0, d + pas), debut, debut.nombre, loin)) {
            d = std::min(1.0, d + pas);
            pas = std::min(kPlusLong, 2 * pas);
        } else {
            pas /= 2;
        }
    }
    for (double pas = kPlusLong; d < f && pas >= kPlusCourt;) {
        if (atteinte(std::max(0.0, f - pas), f, fin, fin.nombre, loin)) {
            f = std::max(0.0, f - pas);
            pas = std::min(kPlusLong, 2 * pas);
        } else {
            pas /= 2;
        }
    }
    return f <= d;
}

// How deep the point `decalage` along the pen nib's unit `axe` from m lies
// in the pen nib's bands of the first `nombre` halves of an end, swept along
// the nib: `jusqua` less how far along the nib from it their median lines
// cross the nib's line through m (-demi where none does within `jusqua`).
template <class Ligne>
double ProfondeurLeLongDuNib(const BandesDe<Ligne>& bandes, int nombre, Point2D m, Point2D axe, double decalage,
                             double jusqua, double demi) {
    constexpr Jambes kSaMoitie = kSaMoitieDe<Ligne>;
    double plusPres = jusqua;
    const size_t premier = nombre == 2 || bandes.aSonPoint ? 2 : 1;  // (ligne[0]: the point drawn back)
    for (int k = 0; k < nombre; ++k) {
        const bool entiere = !bandes.aSonPoint || (bandes.autreEntier && k < bandes.memeFace);  // (see Bandes)
        const size_t dernier = entiere ? std::tuple_size_v<Ligne> : kSaMoitie.jusqua;
        const Ligne& ligne = *bandes.lignes[static_cast<size_t>(k)];
        for (size_t p = premier; p < dernier; ++p) {
            // Across the nib (s) and along it (l), from m.
            auto travers = [&](Point2D q) { return (q.x - m.x) * axe.y - (q.y - m.y) * axe.x; };
            auto le_long = [&](Point2D q) { return (q.x - m.x) * axe.x + (q.y - m.y) * axe.y; };
            // (A line along the nib's, to rounding, lies on it.)
            double s0 = travers(ligne[p - 1]), s1 = travers(ligne[p]);
            if (std::fabs(s0) < 1e-6) s0 = 0;
            if (std::fabs(s1) < 1e-6) s1 = 0;
            if ((s0 > 0 && s1 > 0) || (s0 < 0 && s1 < 0)) continue;
            const double l0 = le_long(ligne[p - 1]), l1 = le_long(ligne[p]);
            const double l = s0 == s1 ? (std::fabs(l0) < std::fabs(l1) ? l0 : l1) : l0 + (l1 - l0) * s0 / (s0 - s1);
            plusPres = std::min(plusPres, std::fabs(l - decalage));
        }
    }
    return plusPres < jusqua ? jusqua - plusPres : -demi;
}

// Where a halved trait's cubic `c` is cut (see LignesDesTraits), with the
// lines of its neighbours before (`avant`) and after (`apres`), the first
// of each round the same face. Where `seuil` is more than 0, only a cut
// reaching that deep or less counts: a deeper one may be given as
// infinitely deep. With `polygones`, the bands crossing it are measured as
// the straight drawers draw them (LigneDuTrait::polygoneP0 and polygoneP1);
// with `auBrin`, as far as they reach past the crossing point (see
// BandesAuPoint).
template <class L>
CoupeDuTrait CoupeHorsDesCroisements(const DocumentModel& doc, const ReglagesDeCoupe& reglages, const Cubic& c,
                                     char codeA, char codeB, const std::array<const L*, 2>& avant,
                                     const std::array<const L*, 2>& apres, double seuil, bool polygones,
                                     bool auBrin = false) {
    using Ligne = LigneDe<L>;
    using Bandes = BandesDe<Ligne>;
    constexpr Jambes kSaMoitie = kSaMoitieDe<Ligne>;
    const PlacementsDemiTraits places = RegleDessusDessous(codeA, codeB);
    if (places.a == places.b) return {};
    const double demi = doc.LargeurBande / 2, marge = doc.LargeurContours;
    // (Room for the lines drawn back past the crossing points only where
    // they are read: most cuts never look there.)
    std::optional<std::array<Ligne, 4>> reculees;
    if (auBrin) reculees.emplace();
    const std::pair<Bandes, Bandes> bouts =
        BandesDesBouts(doc, c.p0, c.p3, codeA, codeB, avant, apres, polygones, reculees ? &*reculees : nullptr,
                       reglages.plume);
    const Bandes &debut = bouts.first, &fin = bouts.second;
    if (!debut.nombre && !fin.nombre) return {};
    // The band's cross-section at u (full width): square to the median line,
    // or along the nib for the pen nib, whose edges are the median line
    // moved across the nib.
    struct Travers {
        Point2D a, b;
    };
    const bool plume = reglages.plume;
    const Point2D nib = reglages.nib;
    auto travers = [&](double u) {
        const Point2D m = outils_contours::PointSurCubique(c, u);
        Point2D n = nib;
        if (!plume) {
            const Point2D d = outils_contours::TangenteSurCubique(c, u);
            const double l = std::sqrt(d.x * d.x + d.y * d.y);
            n = l > 0 ? Point2D{-d.y / l * demi, d.x / l * demi} : Point2D{0, 0};
        }
        return Travers{{m.x - n.x, m.y - n.y}, {m.x + n.x, m.y + n.y}};
    };
    // How deep a cross-section reaches into the bands of the first
    // `nombre` halves of an end. (Pieces of a half whose box lies farther off
    // than the reach are passed over.)
    const double portee = demi + marge;
    // The pen nib's band is its median line swept along the nib: the
    // cross-section meets it where the median line crosses the nib's line
    // through the middle of the cross-section less than two half-widths off.
    // Where both halves of the crossing strand are there, their lines are
    // the band, with no drawing back past the crossing point: the pen's two
    // pieces meet on the nib's segment through that point and the band
    // beyond it is the other half's own, which curves on (a straight line
    // drawn back along the tangent stood for a band that is not drawn).
    const double porteeNib = 2 * demi + marge;
    const Point2D axe{nib.x / demi, nib.y / demi};
    // (With `decalage` the end of one edge, that far along the nib from the
    // middle of the cross-section: a band reaches it less than a half-width
    // off.)
    auto profondeurNib = [&](const Bandes& bandes, int nombre, const Travers& t, double decalage = 0) {
        const Point2D m{(t.a.x + t.b.x) / 2, (t.a.y + t.b.y) / 2};
        return ProfondeurLeLongDuNib(bandes, nombre, m, axe, decalage, decalage == 0 ? porteeNib : demi + marge, demi);
    };
    // The straight drawers draw the half past a cut close to a crossing as a
    // short polygon that turns hard at its controls: its section there may
    // lie nearly along the edge of the band crossing that end, which then
    // crosses it far from its end. However shallow the section's end lies
    // in that band, the half on the other level lies on the band all along
    // that stretch, both outlines showing across it (free-hand 24 at a
    // crossing angle of 60 degrees: its corner of 31 degrees at point 12, in
    // a triangle with corners of 36 and 113 degrees, was reshaped to a cut
    // 12 px from its crossing on link 9-12, the section's end 0.6 px inside
    // the band crossing there, whose edge met the section at 5 degrees and
    // crossed it 7 px from its end). Interpolation's curves can bring a
    // section along such an edge too: its rule lets two strands leave a
    // crossing far from square, and the band of one then lies along a short
    // trait of the other for most of its length, so that its clear cut lies
    // against the band crossing its other end, which a trait of its own point
    // crosses nearly square there (knots at the factory settings, bands 10:
    // the trait of the corner of 47 degrees at a point, 20 px long, meeting
    // the other strand at 56 degrees at one end, was cut 5.4 px from its
    // other crossing, the section's end 0.2 px inside the band crossing
    // there, whose edge crossed the section 3.2 px from the median line).
    // So for them a section whose end lies inside a band reaches as deep as
    // three fifths of the stretch of it inside the bands from that end,
    // where that is deeper: no deeper where the band's edge crosses it
    // square, deeper only where it meets it at a slant (of less than 37
    // degrees, less with the outline). (The stretch is found by halving, from
    // each end inside a band up to the section's middle.) (Not in the classic
    // curve drawers, whose strands cross every link at the crossing angle:
    // measured so on free-hand 3 at bands 36, a trait of arrondi was reshaped
    // to run under the band crossing it, its outline off its median line.)
    // f(q0, q1) for each leg of the first `nombre` lines of the bands whose
    // box meets the section's grown by r, until f returns true (true then).
    auto jambesPres = [](const Bandes& bandes, int nombre, const Travers& t, double r, auto&& f) {
        const double x0 = std::min(t.a.x, t.b.x) - r, x1 = std::max(t.a.x, t.b.x) + r;
        const double y0 = std::min(t.a.y, t.b.y) - r, y1 = std::max(t.a.y, t.b.y) + r;
        for (int k = 0; k < nombre; ++k) {
            const Ligne& ligne = *bandes.lignes[static_cast<size_t>(k)];
            for (size_t p = 1; p < ligne.size(); ++p) {
                const Point2D q0 = ligne[p - 1], q1 = ligne[p];
                if (std::max(q0.x, q1.x) < x0 || std::min(q0.x, q1.x) > x1 || std::max(q0.y, q1.y) < y0 ||
                    std::min(q0.y, q1.y) > y1)
                    continue;
                if (f(q0, q1)) return true;
            }
        }
        return false;
    };
    auto longDedans = [&](const Bandes& bandes, int nombre, const Travers& t) {
        // (Only the legs within a half-width of the section's box are looked
        // at; past a few dozen of them, all.)
        constexpr size_t kJambes = 32;
        std::array<std::pair<Point2D, Point2D>, kJambes> jambes;
        size_t n = 0;
        const bool toutes = jambesPres(bandes, nombre, t, demi, [&](Point2D q0, Point2D q1) {
            if (n == kJambes) return true;
            jambes[n++] = {q0, q1};
            return false;
        });
        auto dedans = [&](Point2D q) {
            if (!toutes) {
                for (size_t j = 0; j < n; ++j)
                    if (Distance2PointSegment(q, jambes[j].first, jambes[j].second) < demi * demi) return true;
                return false;
            }
            for (int k = 0; k < nombre; ++k) {
                const Ligne& ligne = *bandes.lignes[static_cast<size_t>(k)];
                for (size_t p = 1; p < ligne.size(); ++p)
                    if (Distance2PointSegment(q, ligne[p - 1], ligne[p]) < demi * demi) return true;
            }
            return false;
        };
        double le_long = 0;
        for (const auto& [de, vers] : {std::pair{t.a, t.b}, std::pair{t.b, t.a}}) {
            if (!dedans(de)) continue;
            auto en = [&](double f) { return Point2D{de.x + (vers.x - de.x) * f, de.y + (vers.y - de.y) * f}; };
            double dans = 0, hors = 0.5;
            if (dedans(en(hors))) return demi;
            for (int k = 0; k < 12; ++k) {
                const double f = (dans + hors) / 2;
                (dedans(en(f)) ? dans : hors) = f;
            }
            le_long = std::max(le_long, dans * 2 * demi);
        }
        return le_long;
    };
    constexpr double kPartDuLong = 0.6;
    auto profondeur = [&](const Bandes& bandes, int nombre, const Travers& t) {
        if (!nombre) return -demi;
        if (plume) return profondeurNib(bandes, nombre, t);
        const Point2D a = t.a, b = t.b;
        double plusPres = portee * portee, rayon = portee;
        // (Every segment tried lies within the box, a few band widths
        // across.)
        const double marge = 1e-9 * (1 + std::fabs(a.x) + std::fabs(a.y) + 4 * portee);
        const bool touche = jambesPres(bandes, nombre, t, portee, [&](Point2D q0, Point2D q1) {
            if (SurementPlusLoin(a, b, q0, q1, rayon, marge)) return false;
            const double d2 = Distance2Segments(a, b, q0, q1);
            if (d2 < plusPres) {
                plusPres = d2;
                rayon = std::sqrt(d2);
            }
            return d2 == 0;
        });
        // (Nothing lies nearer than a band the cross-section meets.)
        if (touche) return portee;
        const double creux = portee - std::sqrt(plusPres);
        if (!reglages.leLongDesBandes || !(plusPres < demi * demi)) return creux;
        return std::max(creux, kPartDuLong * longDedans(bandes, nombre, t));
    };
    // The middle is taken at once where it is clear of the traits round the
    // same face at both ends (the first of each, when there) and the ends of
    // its cross-section lie no deeper than a cut may before the trait is
    // reshaped in the bands of the halves across the links that cross this
    // trait (from the crossing point to their middle: drawn back past the
    // crossing, such a line stands for the band of the half round the same
    // face, looked at itself, and its other half crosses another link).
    // Those reach into this face mostly near the crossing points, but where
    // the link across runs on nearly straight from a wide corner at the same
    // point, the half there runs beside this trait into a thin face, up to
    // its middle. (Its ends only: at a border point's loop of bands 36 the
    // loop's band reaches the middle of the corner's trait ahead of its
    // cross-section, 22 px off its ends.) (Not so the
    // pen nib's band, swept along the nib whatever way the trait runs: where
    // the trait runs across the nib, its band reaches across its own link,
    // into the band of the trait across it, and the middle is looked at
    // against all of them.)
    const Travers milieu = travers(0.5);
    const double assez = AssezPourLaCoupe(doc);
    auto milieuPris = [&](const Bandes& b) {
        if (plume) return profondeur(b, b.nombre, milieu) <= 0;
        if (profondeur(b, b.memeFace, milieu) > 0) return false;
        if (!reglages.traverseesAuMilieu) return true;
        const Bandes traversees = Traversees(b);
        for (Point2D bout : {milieu.a, milieu.b})
            if (PresDesLignes(bout, traversees, traversees.nombre, portee - assez, kSaMoitie)) return false;
        return true;
    };
    if (milieuPris(debut) && milieuPris(fin)) return {};
    constexpr int kPas = 64;
    std::array<Travers, kPas + 1> pas;
    for (size_t p = 0; p <= kPas; ++p) pas[p] = travers(static_cast<double>(p) / kPas);
    // Where the pen nib's trait runs on beside the strand it crossed, it may
    // leave that strand's band and come back into it further on, before it
    // turns away (the rosette of 24 at a crossing of 30 degrees: the two
    // strands leaving a crossing run on along its link, 15 px apart on
    // bands of 30, their bands parted by a sliver from a quarter to two
    // fifths of the trait, and lie on each other again up to three quarters
    // of it). A cut before such a return leaves the half on the other level
    // inside the band it crossed, both outlines showing across both bands:
    // the depth of a cut in the bands of an end is also the deepest the
    // trait comes back into them beyond the cut, away from that end
    // (`retourDebut`, `retourFin`), where it comes back deeper than a cut
    // may reach before a trait is reshaped in the other methods. (Not where
    // it stays inside up to its other end: there the band of an end runs on
    // round the point into the band at the other end, the trait's own
    // strand or the strand that crosses it there. Nor where the middle is
    // taken at once, clear of both ends' bands: on rand at bands 30 a trait
    // whose middle is clear comes back beside the strand that crosses it,
    // and cut beyond that it changed level against the band's outline.)
    std::array<double, kPas + 1> retourDebut, retourFin;
    retourDebut.fill(-demi);
    retourFin.fill(-demi);
    // (The steps taken from the trait's end `de`, by `sens`: 1 from its
    // start, -1 from its end. Past the steps inside the band at that end,
    // each run of steps inside it again.)
    auto retours = [&](const Bandes& bandes, int de, int sens, std::array<double, kPas + 1>& retour) {
        if (!plume || !bandes.nombre) return;
        std::array<double, kPas + 1> brute{};
        for (size_t q = 0; q <= kPas; ++q) brute[q] = profondeur(bandes, bandes.nombre, pas[q]);
        auto dedans = [&](int q) { return q >= 0 && q <= kPas; };
        int p = de;
        while (dedans(p) && brute[static_cast<size_t>(p)] > -demi) p += sens;
        while (dedans(p)) {
            for (; dedans(p) && brute[static_cast<size_t>(p)] <= 0; p += sens) {}
            const int entree = p;
            double creux = 0;
            for (; dedans(p) && brute[static_cast<size_t>(p)] > 0; p += sens)
                creux = std::max(creux, brute[static_cast<size_t>(p)]);
            if (creux > assez && dedans(p))
                for (int q = entree; q != p; q += sens) retour[static_cast<size_t>(q)] = brute[static_cast<size_t>(q)];
        }
        // (Then the deepest return beyond each step.)
        for (int q = kPas - de; q != de; q -= sens) {
            double& avant = retour[static_cast<size_t>(q - sens)];
            avant = std::max(avant, retour[static_cast<size_t>(q)]);
        }
    };
    retours(debut, 0, 1, retourDebut);
    retours(fin, kPas, -1, retourFin);
    // Once clear of the bands of an end, the trait counts as clear of them
    // further on. (The least a reach can be: nothing within reach, or no
    // bands; once there, an end's reach is not looked at further on.)
    const double plancherDebut = plume || !debut.nombre ? -demi : 0.0;
    const double plancherFin = plume || !fin.nombre ? -demi : 0.0;
    std::array<double, kPas + 1> depuisDebut{}, depuisFin{};
    auto pasDebut = [&](int p) {
        const size_t q = static_cast<size_t>(p);
        depuisDebut[q] = q > 0 && depuisDebut[q - 1] <= plancherDebut
                             ? depuisDebut[q - 1]
                             : std::min(profondeur(debut, debut.nombre, pas[q]), q > 0 ? depuisDebut[q - 1] : 1e300);
        return depuisDebut[q];
    };
    auto pasFin = [&](int p) {
        const size_t q = static_cast<size_t>(p);
        depuisFin[q] = q < kPas && depuisFin[q + 1] <= plancherFin
                           ? depuisFin[q + 1]
                           : std::min(profondeur(fin, fin.nombre, pas[q]), q < kPas ? depuisFin[q + 1] : 1e300);
        return depuisFin[q];
    };
    // The straight drawers draw each half's control polygon, which follows
    // the cut: there the cut moves only as far as the polygon of the trait
    // stays within half a band of the polygon of the middle cut.
    const bool droit = reglages.droit;
    const Polygone milieuDuTrait = droit ? PolygoneCoupe(c, 0.5) : Polygone{};
    auto permis = [&](int p) {
        return !droit || p == kPas / 2 ||
               EcartDesPolygones(milieuDuTrait, PolygoneCoupe(c, static_cast<double>(p) / kPas)) <= demi;
    };
    // The least deep of the cuts that leave each half a tenth of the
    // parameter at least (the outline of a half follows its median line
    // less closely the more of the trait's turn it takes), the nearest to
    // the middle of equals, by the depth `de` of each step. (The pen nib's
    // edges are its median line moved, however much of the turn a half
    // takes: there each half keeps a step.)
    const int kMarge = plume ? 1 : (kPas + 9) / 10;
    auto leMeilleur = [&](auto&& de, int& meilleur, double& moindre) {
        meilleur = kPas / 2;
        moindre = de(meilleur);
        for (int e = 1; e <= kPas / 2 - kMarge && moindre > 0; ++e)
            for (int p : {kPas / 2 - e, kPas / 2 + e})
                if (de(p) < moindre && permis(p)) {
                    moindre = de(p);
                    meilleur = p;
                }
    };
    // With no clear cut, the least deep lies between steps, where the reach
    // into the bands of one end falls to that into the bands of the other:
    // it is looked for on finer steps either side of the best step, each
    // seen with the step before it and its parameter.
    constexpr int kFins = 16;
    auto lesFins = [&](int meilleur, auto&& voir) {
        const int bas = std::max(meilleur - 1, kMarge), haut = std::min(meilleur + 1, kPas - kMarge);
        for (int p = bas; p < haut; ++p) {
            if (!permis(p) || !permis(p + 1)) continue;
            for (int f = 1; f < kFins; ++f) voir(p, (p + static_cast<double>(f) / kFins) / kPas);
        }
    };
    // Where only a cut within `seuil` counts, each end's reach is first
    // followed only up to its first step within it: from the start, step
    // pD; from the end, step pF. Where pD comes after pF, no step is within
    // it at both ends, and the depth of each step is known all the same
    // (up to pF that from the start, the deeper one; from pD on that from
    // the end), so that the finer steps about the best one are those the
    // whole search sees: only one of them within it at both ends counts.
    int pD = kPas + 1, pF = -1;
    int mesuresDebut = 0, mesuresFin = kPas + 1;  // depuisDebut is measured below the first, depuisFin from the second
    if (seuil > 0 && !plume) {
        for (; mesuresDebut <= kPas && pD > kPas; ++mesuresDebut)
            if (pasDebut(mesuresDebut) <= seuil) pD = mesuresDebut;
        while (mesuresFin > 0 && pF < 0)
            if (pasFin(--mesuresFin) <= seuil) pF = mesuresFin;
        if (pD > pF) {
            auto connue = [&](int p) {
                const size_t q = static_cast<size_t>(p);
                return p <= pF ? depuisDebut[q] : p >= pD ? depuisFin[q] : std::max(depuisDebut[q], depuisFin[q]);
            };
            int meilleur = 0;
            double moindre = 0;
            leMeilleur(connue, meilleur, moindre);
            bool issue = false;
            lesFins(meilleur, [&](int p, double u) {
                if (issue) return;
                const Travers t = travers(u);
                issue = (p >= pD || profondeur(debut, debut.nombre, t) <= seuil) &&
                        (p + 1 <= pF || profondeur(fin, fin.nombre, t) <= seuil);
            });
            if (!issue) {
                CoupeDuTrait sansIssue;
                sansIssue.profondeur = std::numeric_limits<double>::infinity();
                return sansIssue;
            }
        }
    }
    // (The steps not yet measured.)
    for (int p = mesuresDebut; p <= kPas; ++p) pasDebut(p);
    for (int p = mesuresFin - 1; p >= 0; --p) pasFin(p);
    auto profondeurDe = [&](int p) {
        const size_t q = static_cast<size_t>(p);
        return std::max({depuisDebut[q], depuisFin[q], retourDebut[q], retourFin[q]});
    };
    int meilleur = 0;
    double moindre = 0;
    leMeilleur(profondeurDe, meilleur, moindre);
    double entrePas = static_cast<double>(meilleur) / kPas;
    if (moindre > 0)
        lesFins(meilleur, [&](int p, double u) {
            const Travers t = travers(u);
            const double dejaDebut = depuisDebut[static_cast<size_t>(p)];
            const double dejaFin = depuisFin[static_cast<size_t>(p) + 1];
            const double a =
                dejaDebut <= plancherDebut ? dejaDebut : std::min(profondeur(debut, debut.nombre, t), dejaDebut);
            const double b = dejaFin <= plancherFin ? dejaFin : std::min(profondeur(fin, fin.nombre, t), dejaFin);
            const double m =
                std::max({a, b, retourDebut[static_cast<size_t>(p) + 1], retourFin[static_cast<size_t>(p)]});
            if (m < moindre) {
                moindre = m;
                entrePas = u;
            }
        });
    CoupeDuTrait coupe;
    coupe.milieu = coupe.bord1 = coupe.bord2 = entrePas;
    coupe.profondeur = moindre;
    if (moindre <= 0 || !plume) return coupe;
    // No cross-section of the pen nib is clear: its band crosses the trait
    // along the nib, which runs towards the band that crosses it at one end
    // or both. Each edge then ends where it is clear of both ends' bands, the
    // nearest to the best step within a quarter of the parameter, if both
    // can, and the two halves meet on the segment between those two ends.
    // Where the best cut ends an edge deeper inside a crossing band than a
    // trait is reshaped for in the other methods (its end within the band's
    // outlined edge by more than a twenty-fifth of a band: its outline shows
    // across that band), the edges may end anywhere along the trait (on a
    // short trait between two crowded crossings one edge may clear the band
    // at its start only a few steps from it, the other the band at its end
    // only past the middle).
    const int plusLoin = moindre > assez ? kPas : kPas / 4;
    // (Step p of an edge is clear where its depth in the bands of the start,
    // `d`, and in those of the end, `f`, is no more than `jusqua`. First with
    // nothing inside, and once clear of the bands of an end, the edge counts
    // as clear of them further on; but not the bands at the strand's own
    // point of a crossing shifted apart, which it counts clear of only where
    // its end itself is: there the other strand leaves the link beside this
    // one, and the two may part and come together again further into the
    // face, where an edge ending inside the other's band changes level in it
    // (free-hand 230 to 234, shifted 0.15: the two strands leave a link 17
    // to 23 px apart on bands of 24 and their bands graze further on, a
    // quarter of a band deep; no cut of the trait was clear of that band and
    // of its own strand's turn at its other end, and the edge nearer the
    // other strand ended at the trait's middle, 2.4 px inside the band it
    // had left by its crossing). (Elsewhere a band crossing the trait at its
    // end is left for good, or comes back round the point into the band at
    // the other end; counted only where its end is, the two edges of a
    // trait of a random plane graph ended on either side of its turn through
    // the nib's direction, where the pen's band folds.) Where an edge finds
    // no such end and the best cut lies
    // deeper than `assez`, it may end as deep as `assez`, which is what the
    // other methods let a cut reach without a reshape; but then by the
    // depths along the whole edge: from its end on, the piece of the edge
    // that the other half draws lies no deeper than that in the bands of the
    // start, and the piece before it in the bands of the end.
    // Measured at its end alone, an edge ending a step from its crossing,
    // where every edge lies on the crossing band's edge, would count as
    // clear, and the half drawn on the wrong level would run on inside that
    // band: on free-hand 2 at bands 36 the inner edges of traits 23 and 88
    // lie inside the band of trait 105 from their crossing with it to
    // within a pixel of their other end.)
    auto bordLibre = [&](double decalage, double jusqua) {
        std::array<double, kPas + 1> d{}, f{};
        for (size_t p = 0; p <= kPas; ++p) {
            const Travers t = travers(static_cast<double>(p) / kPas);
            d[p] = debut.nombre ? profondeurNib(debut, debut.nombre, t, decalage) : -demi;
            f[p] = fin.nombre ? profondeurNib(fin, fin.nombre, t, decalage) : -demi;
        }
        if (jusqua <= 0) {
            if (!debut.aSonPoint)
                for (size_t p = 1; p <= kPas; ++p) d[p] = std::min(d[p], d[p - 1]);
            if (!fin.aSonPoint)
                for (size_t p = kPas; p-- > 0;) f[p] = std::min(f[p], f[p + 1]);
        } else {
            for (size_t p = kPas; p-- > 0;) d[p] = std::max(d[p], d[p + 1]);
            for (size_t p = 1; p <= kPas; ++p) f[p] = std::max(f[p], f[p - 1]);
        }
        for (int e = 0; e <= plusLoin; ++e)
            for (int p : {meilleur - e, meilleur + e})
                if (p >= kMarge && p <= kPas - kMarge &&
                    std::max(d[static_cast<size_t>(p)], f[static_cast<size_t>(p)]) <= jusqua)
                    return p;
        return -1;
    };
    int bord1 = bordLibre(demi, 0), bord2 = bordLibre(-demi, 0);
    if (moindre > assez) {
        if (bord1 < 0) bord1 = bordLibre(demi, assez);
        if (bord2 < 0) bord2 = bordLibre(-demi, assez);
    }
    if (bord1 < 0 || bord2 < 0) return coupe;
    coupe.bord1 = static_cast<double>(bord1) / kPas;
    coupe.bord2 = static_cast<double>(bord2) / kPas;
    coupe.milieu = (coupe.bord1 + coupe.bord2) / 2;
    return coupe;
}

// How deep the ends of the pen nib's edges at cut `coupe` of the halved
// trait's cubic `c` reach into the bands crossing it (the outlines' width
// counted), with the lines of its neighbours before (`avant`) and after
// (`apres`): edge 1 ends at its own parameter half a band along the nib from
// the median line, edge 2 as far the other way.
template <class L>
double ProfondeurDesBoutsDuNib(const DocumentModel& doc, const ReglagesDeCoupe& reglages, const Cubic& c, char codeA,
                               char codeB, const std::array<const L*, 2>& avant, const std::array<const L*, 2>& apres,
                               const CoupeDuTrait& coupe) {
    using Ligne = LigneDe<L>;
    const auto [debut, fin] = BandesDesBouts(doc, c.p0, c.p3, codeA, codeB, avant, apres, false,
                                             static_cast<std::array<Ligne, 4>*>(nullptr), true);
    const double demi = doc.LargeurBande / 2, marge = doc.LargeurContours;
    const Point2D axe{reglages.nib.x / demi, reglages.nib.y / demi};
    double creux = -demi;
    for (const auto& [u, decalage] : {std::pair{coupe.bord1, demi}, std::pair{coupe.bord2, -demi}}) {
        const Point2D m = outils_contours::PointSurCubique(c, u);
        for (const BandesDe<Ligne>* b : {&debut, &fin})
            creux = std::max(creux, ProfondeurLeLongDuNib(*b, b->nombre, m, axe, decalage, demi + marge, demi));
    }
    return creux;
}

// Whether an end of the cross-section at parameter u of the halved trait's
// cubic `c` lies deeper than `assez` inside the bands crossing it: within
// half a band and an outline width, less `assez`, of the lines of those
// halves from their crossing point on (with `polygones`, their control
// polygons: the bands as the straight drawers draw them).
// (Lines of LignesDesTraits, or finer ones, see LigneFine.)
template <class L, class Ligne = LigneDe<L>>
bool BoutDansLesBandes(const DocumentModel& doc, const Cubic& c, double u, char codeA, char codeB,
                       const std::array<const L*, 2>& avant, const std::array<const L*, 2>& apres, double assez,
                       bool polygones) {
    const std::pair<BandesDe<Ligne>, BandesDe<Ligne>> bouts =
        BandesDesBouts(doc, c.p0, c.p3, codeA, codeB, avant, apres, polygones);
    const double demi = doc.LargeurBande / 2, loin = demi + doc.LargeurContours - assez;
    const Point2D m = outils_contours::PointSurCubique(c, u), d = outils_contours::TangenteSurCubique(c, u);
    const double l = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(l > 0)) return false;
    constexpr Jambes kDepuisLeCroisement{2, std::tuple_size_v<Ligne>};
    for (double cote : {-1.0, 1.0}) {
        const Point2D bout{m.x - d.y / l * demi * cote, m.y + d.x / l * demi * cote};
        for (const BandesDe<Ligne>* b : {&bouts.first, &bouts.second})
            if (PresDesLignes(bout, *b, b->nombre, loin, kDepuisLeCroisement)) return true;
    }
    return false;
}

}  // namespace

namespace {
// Bumped to let go of what every thread keeps.
std::atomic<uint64_t> generationGardee{0};
}  // namespace

void OublierLesTraitsGardes() { generationGardee.fetch_add(1, std::memory_order_relaxed); }
uint64_t GenerationGardee() { return generationGardee.load(std::memory_order_relaxed); }

void LignesDesTraits::Preparer(const DocumentModel& doc, int lignes, bool garder) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const int n = coins.Count(), points = doc.ListBoxPointsGraphe.ListCount();
    lignes_.Commencer(static_cast<size_t>(std::max(lignes, 0)) + 1, garder);
    coupesFaites_.resize(lignes_.size());
    ecrites_.assign(lignes_.size(), 0);
    ligneDuCoin_.assign(static_cast<size_t>(n) + 1, 0);
    // The corners of a point are consecutive rows (by corner point).
    premierCoin_.assign(static_cast<size_t>(points) + 2, 0);
    reglages_.plume = fw::SameText(doc.TypeEntrelacs, "plume");
    reglages_.droit = DessinDroit(doc);
    reglages_.nib = PointADistance({0, 0}, doc.LargeurBande / 2, doc.AnglePLume + kDemiPi);
    reglages_.traverseesAuMilieu = !fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Interpolation");
    reglages_.leLongDesBandes =
        reglages_.droit || fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Interpolation");
    // (The pen nib ends each edge at its own clear point instead; Interpolation
    // first draws the crossings of its thin faces by its own rules, then
    // reshapes what is left through Reprendre.)
    reprendre_ = !reglages_.plume && !fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Interpolation");
    // (Encapsulation draws the corners wider than flat out to tips: see
    // Couper.)
    surLesCourbesDesBoucles_ = reprendre_ && !reglages_.droit &&
                               !fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Encapsulation");
    sommets_.resize(static_cast<size_t>(n) + 1);
    for (int q = n; q >= 1; --q) {
        const Corner& c = coins.Row(q);
        sommets_[static_cast<size_t>(q)] = {c.corner, c.arriving, c.leaving};
        const int p = c.corner;
        if (p >= 1 && p <= points) premierCoin_[static_cast<size_t>(p)] = q;
    }
}

namespace {

// The lines of `ligne` from its halves `a` (from P0 to the middle) and `b`
// (from P1 to the middle).
void PoserLesLignes(LigneDuTrait& ligne, const Cubic& a, const Cubic& b, double recul, bool droit) {
    LigneDepuis(ligne.depuisP0, a, Renversee(b), recul);
    LigneDepuis(ligne.depuisP1, b, Renversee(a), recul);
    if (droit) PoserLesPolygones(ligne, a, b, recul);
}

// A halved trait's line recorded from its cubic `entiere`.
void PoserLaCubique(LigneDuTrait& ligne, const Cubic& entiere, double recul, bool droit) {
    ligne.entiere = entiere;
    outils_contours::CouperCubique(entiere, 0.5, ligne.premiere, ligne.seconde);
    PoserLesLignes(ligne, ligne.premiere, Renversee(ligne.seconde), recul, droit);
}

}  // namespace

void LignesDesTraits::Enregistrer(const DocumentModel& doc, int r, bool pointe) {
    LigneDuTrait& ligne = lignes_[static_cast<size_t>(r)];
    ligne.pointe = pointe;
    ligne.faite = {};
    ecrites_[static_cast<size_t>(r)] = 0;
    const double recul = doc.LargeurBande;
    if (pointe) {
        const DoubleArray2D& table = doc.ArrayStringBandelettes;
        auto lire = [&](int col) { return Lire(table, r, col); };
        const Cubic a{lire(1), lire(3), lire(11), lire(9)}, b{lire(5), lire(7), lire(13), lire(9)};
        ligne.premiere = a;
        ligne.seconde = Renversee(b);
        PoserLesLignes(ligne, a, b, recul, reglages_.droit);
    } else {
        PoserLaCubique(ligne, CubiqueOndulee(doc, r), recul, reglages_.droit);
    }
}

int LignesDesTraits::CoinDe(const DocumentModel& doc, int p, int depuis, int vers) const {
    const int n = doc.ArrayStringPointsDessin.Count();
    if (p < 1 || static_cast<size_t>(p) >= premierCoin_.size()) return 0;
    for (int q = premierCoin_[static_cast<size_t>(p)]; q >= 1 && q <= n && sommets_[static_cast<size_t>(q)].coin == p;
         ++q) {
        const Sommets& c = sommets_[static_cast<size_t>(q)];
        if (depuis ? c.arrivee == depuis : c.depart == vers) return q;
    }
    return 0;
}

int LignesDesTraits::RangDuCoin(const DocumentModel& doc, int p, int depuis, int vers) const {
    const int q = CoinDe(doc, p, depuis, vers);
    return q ? ligneDuCoin_[static_cast<size_t>(q)] : 0;
}

bool LignesDesTraits::LignesDessinees(const DocumentModel& doc, int q, std::array<LigneDuTrait, 4>& coupees,
                                      Autour& autour) const {
    const Corner& coin = doc.ArrayStringPointsDessin.Row(q);
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const std::array<std::array<int, 3>, 4> ou = {{{coin.arriving, 0, coin.corner},
                                                    {coin.corner, 0, coin.arriving},
                                                    {coin.leaving, coin.corner, 0},
                                                    {coin.corner, coin.leaving, 0}}};
    std::array<const LigneDuTrait*, 4> lignes{};
    const double assez = AssezPourLaCoupe(doc);
    for (size_t k = 0; k < ou.size(); ++k) {
        const auto& [p, depuis, vers] = ou[k];
        const int qv = CoinDe(doc, p, depuis, vers);
        const int rv = qv ? ligneDuCoin_[static_cast<size_t>(qv)] : 0;
        if (!rv) continue;
        const LigneDuTrait& l = lignes_[static_cast<size_t>(rv)];
        lignes[k] = &l;
        const Sommets& sv = sommets_[static_cast<size_t>(qv)];
        const CoupeDuTrait cv = Coupe(doc, qv, rv, Majuscule(g.LinkCode(sv.arrivee, sv.coin)),
                                      Majuscule(g.LinkCode(sv.coin, sv.depart)));
        // (A cut within the depth a trait is reshaped for is clear and stays
        // the trait's own, unless its own polygons reshape it, after which
        // RecouperPresDesReprises cuts again the traits that read its line.
        // Free-hand 59 at a crossing angle of 60 degrees: the cut of trait
        // 27, 0.44 px short of that depth, kept trait 99 from being measured
        // against the polygons, and its edge ended inside trait 57's.)
        if (cv.profondeur > assez) return false;
        if (cv.milieu == 0.5) continue;
        Cubic a, b;
        outils_contours::CouperCubique(l.entiere, cv.milieu, a, b);
        coupees[k] = l;
        PoserLesPolygones(coupees[k], a, Renversee(b), doc.LargeurBande);
        lignes[k] = &coupees[k];
    }
    autour = {{lignes[0], lignes[1]}, {lignes[2], lignes[3]}};
    return true;
}

std::array<int, 4> LignesDesTraits::Voisins(const DocumentModel& doc, int q) const {
    const Corner& coin = doc.ArrayStringPointsDessin.Row(q);
    return {RangDuCoin(doc, coin.arriving, 0, coin.corner), RangDuCoin(doc, coin.corner, 0, coin.arriving),
            RangDuCoin(doc, coin.leaving, coin.corner, 0), RangDuCoin(doc, coin.corner, coin.leaving, 0)};
}

CoupeDuTrait LignesDesTraits::Coupe(const DocumentModel& doc, int q, int r, char codeA, char codeB) const {
    if (lignes_[static_cast<size_t>(r)].pointe) return {};
    return Coupe(doc, r, codeA, codeB, Voisins(doc, q));
}

CoupeDuTrait LignesDesTraits::Coupe(const DocumentModel& doc, int r, char codeA, char codeB,
                                    const std::array<int, 4>& voisins) const {
    const LigneDuTrait& ligne = lignes_[static_cast<size_t>(r)];
    if (ligne.pointe) return {};
    return CoupeDe(doc, ligne.entiere, codeA, codeB, voisins);
}

LignesDesTraits::Autour LignesDesTraits::LignesAutour(const std::array<int, 4>& voisins) const {
    auto de = [&](int v) { return v ? &lignes_[static_cast<size_t>(v)] : nullptr; };
    // Before: at j leaving to i (this face), at i leaving to j (across the
    // link); after: at k arriving from i, at i arriving from k.
    return {{de(voisins[0]), de(voisins[1])}, {de(voisins[2]), de(voisins[3])}};
}

CoupeDuTrait LignesDesTraits::CoupeDe(const DocumentModel& doc, const Cubic& c, char codeA, char codeB,
                                      const std::array<int, 4>& voisins, double seuil, bool polygones) const {
    return CoupeDe(doc, c, codeA, codeB, LignesAutour(voisins), seuil, polygones);
}

CoupeDuTrait LignesDesTraits::CoupeDe(const DocumentModel& doc, const Cubic& c, char codeA, char codeB,
                                      const Autour& autour, double seuil, bool polygones, bool auBrin) const {
    const bool plume = reglages_.plume && !polygones;
    CoupeDuTrait coupe;
    if (!auBrin || polygones) {
        coupe = CoupeHorsDesCroisements(doc, reglages_, c, codeA, codeB, autour.avant, autour.apres, seuil, polygones,
                                        auBrin);
        if (!plume) return coupe;
    }
    // The bands as they are drawn: their curves, on finer steps than the
    // lines recorded (the straight drawers' polygons are drawn as their
    // lines run).
    std::array<LigneFine, 4> fines;
    const std::array<const LigneFine*, 4> lignes =
        LignesFines(doc, {autour.avant[0], autour.avant[1], autour.apres[0], autour.apres[1]}, fines);
    const std::array<const LigneFine*, 2> avant{lignes[0], lignes[1]}, apres{lignes[2], lignes[3]};
    // The pen nib's edges end where the nib's line through their ends meets
    // the median lines of the bands crossing them, and a long line's chords
    // meet it farther off than its curve by more than a cut may reach: where
    // the cut found against the lines recorded ends an edge deeper than that
    // inside a band as it is drawn, it is looked for against the curves
    // (free-hand 53: the loop round dead end 21 crosses the trait of the
    // corner of 35 degrees at point 13 on link 13-21; its line's first chord
    // from that crossing, 48 px long, met the nib's line through the trait's
    // middle 25.8 px from it, its curve 22.8 px: that middle was taken as
    // clear, and the trait's edge ended 10.8 px along the nib from the
    // loop's median line, 1.2 px inside its band).
    if (!auBrin &&
        ProfondeurDesBoutsDuNib(doc, reglages_, c, codeA, codeB, avant, apres, coupe) <= AssezPourLaCoupe(doc))
        return coupe;
    return CoupeHorsDesCroisements(doc, reglages_, c, codeA, codeB, avant, apres, seuil, polygones, auBrin);
}

bool LignesDesTraits::ReprendrePourLaCoupe(const DocumentModel& doc, const Autour& autour, char codeA, char codeB,
                                           double assez, bool polygones, bool serrer, Cubic& c, CoupeDuTrait& coupe,
                                           bool fines) const {
    // The reshapes found are kept for the next runs, by what the search
    // reads: the trait's cubic, its codes, the settings the cut reads and
    // the lines round it. Encapsulation and Interpolation keep no traits
    // from one redraw to the next; a trait that comes back as it was, among
    // the same lines, takes the shape found for it then instead of trying
    // its hundreds of shapes again.
    std::vector<uint64_t> de;
    de.reserve(320);
    auto bits = [&de](double v) { de.push_back(std::bit_cast<uint64_t>(v)); };
    auto cubique = [&](const Cubic& x) {
        for (Point2D p : {x.p0, x.p1, x.p2, x.p3}) bits(p.x), bits(p.y);
    };
    cubique(c);
    de.push_back(static_cast<uint64_t>(static_cast<unsigned char>(codeA)) |
                 static_cast<uint64_t>(static_cast<unsigned char>(codeB)) << 8 |
                 static_cast<uint64_t>(CroiseAuPoint(doc, '1')) << 16 |
                 static_cast<uint64_t>(CroiseAuPoint(doc, '2')) << 17 | static_cast<uint64_t>(reglages_.plume) << 18 |
                 static_cast<uint64_t>(reglages_.droit) << 19 |
                 static_cast<uint64_t>(reglages_.traverseesAuMilieu) << 20 | static_cast<uint64_t>(polygones) << 21 |
                 static_cast<uint64_t>(serrer) << 22 | static_cast<uint64_t>(fines) << 23 |
                 static_cast<uint64_t>(reglages_.leLongDesBandes) << 24);
    for (double v : {assez, doc.LargeurBande, doc.LargeurContours, reglages_.nib.x, reglages_.nib.y}) bits(v);
    for (const LigneDuTrait* v : {autour.avant[0], autour.avant[1], autour.apres[0], autour.apres[1]}) {
        de.push_back(v ? 1 + static_cast<uint64_t>(v->pointe) : 0);
        if (!v) continue;
        const LigneDuTrait& l = *v;
        for (const Cubic* x : {&l.entiere, &l.premiere, &l.seconde}) cubique(*x);
        for (const LigneDepuisUnBout* bout : {&l.depuisP0, &l.depuisP1, &l.polygoneP0, &l.polygoneP1})
            if (polygones || (bout != &l.polygoneP0 && bout != &l.polygoneP1))
                for (Point2D p : *bout) bits(p.x), bits(p.y);
    }
    struct Reprise {
        bool trouve = false;
        Cubic c;
        CoupeDuTrait coupe;
    };
    static fw::MemoireDesCalculs<Reprise> gardees(2048);
    const Reprise r = gardees.Calculer(GenerationGardee(), std::move(de), [&] {
        Reprise trouvee{false, c, coupe};
        trouvee.trouve =
            ChercherLaReprise(doc, autour, codeA, codeB, assez, polygones, serrer, trouvee.c, trouvee.coupe, fines);
        return trouvee;
    });
    if (r.trouve) c = r.c, coupe = r.coupe;
    return r.trouve;
}

bool LignesDesTraits::ChercherLaReprise(const DocumentModel& doc, const Autour& autour, char codeA, char codeB,
                                        double assez, bool polygones, bool serrer, Cubic& c, CoupeDuTrait& coupe,
                                        bool fines) const {
    const Cubic depart = c;
    constexpr int kPlage = 10, kCote = 2 * kPlage + 1, kPaires = kCote * kCote;
    auto facteur = [](int n) { return std::pow(2.0, (n - kPlage) / 10.0); };
    // (No pair is tried that surely cannot do: looked at by blocks of pairs,
    // a block not sure halved in both a and b, down to blocks of 2 x 2,
    // whose pairs are tried: bounding a single pair costs more than trying
    // it.)
    std::array<char, kPaires> sansIssue{};
    {
        auto prouver = [&](auto&& soi, int a0, int a1, int b0, int b1) -> void {
            const CubiquesAllongees famille{depart, facteur(a0), facteur(a1 - 1), facteur(b0), facteur(b1 - 1)};
            if (AucuneCoupeClaire(doc, reglages_, famille, codeA, codeB, autour.avant, autour.apres, assez,
                                  polygones)) {
                for (int a = a0; a < a1; ++a)
                    for (int b = b0; b < b1; ++b) sansIssue[static_cast<size_t>(a * kCote + b)] = 1;
                return;
            }
            if (a1 - a0 <= 2 && b1 - b0 <= 2) return;
            const int am = a1 - a0 > 1 ? (a0 + a1) / 2 : a1, bm = b1 - b0 > 1 ? (b0 + b1) / 2 : b1;
            for (auto [x0, x1] : {std::array{a0, am}, std::array{am, a1}})
                for (auto [y0, y1] : {std::array{b0, bm}, std::array{bm, b1}})
                    if (x0 < x1 && y0 < y1) soi(soi, x0, x1, y0, y1);
        };
        constexpr int kBloc = 4, kBlocs = (kCote + kBloc - 1) / kBloc;
        fw::ParallelFor(kBlocs * kBlocs, 0, [&](int bloc) {
            const int a = bloc / kBlocs * kBloc, b = bloc % kBlocs * kBloc;
            prouver(prouver, a, std::min(a + kBloc, kCote), b, std::min(b + kBloc, kCote));
        });
    }
    if (std::all_of(sansIssue.begin(), sansIssue.end(), [](char x) { return x != 0; })) return false;
    // A shape may bend no tighter than the trait did, nor than half a band
    // (its inner edge would loop). Where no shape does so, with `serrer`,
    // one bending no tighter than 0.45 band is taken before none: in a thin face between
    // two crossings close together a free-hand trait may bend at about half
    // a band already, and the shapes leaving room for its level change bend
    // a few hundredths of a band tighter, where its inner edge still runs
    // clear of its median line (shapes let down to 7/8 of the trait's own
    // bend loop their inner edges on random graphs at bands 30).
    const double rayon = std::min(outils_contours::RayonMinimalSurCubique(depart), doc.LargeurBande / 2);
    const double plusSerre = 0.45 * doc.LargeurBande;
    // The pairs are tried side by side, the nearer ones first: a few values
    // of |a| + |b| at a time, until one of them has a pair that does.
    struct Essai {
        Cubic c;
        CoupeDuTrait coupe;
        bool essaye = false;
    };
    // (Pair n is a = n / kCote - kPlage, b = n % kCote - kPlage.)
    auto ecartDe = [](int n) { return std::abs(n / kCote - kPlage) + std::abs(n % kCote - kPlage); };
    std::vector<Essai> essais(kPaires);
    std::vector<int> vague;
    constexpr int kEcartsParVague = 4, kParTache = 8;
    bool trouve = false;
    // (With the looser bound, only the pairs the first one passed over: the
    // others have no cut.)
    auto essayer = [&](double borne) {
        for (int e0 = 1; e0 <= 2 * kPlage && !trouve; e0 += kEcartsParVague) {
            vague.clear();
            for (int n = 0; n < kPaires; ++n)
                if (ecartDe(n) >= e0 && ecartDe(n) < e0 + kEcartsParVague && !sansIssue[static_cast<size_t>(n)] &&
                    !essais[static_cast<size_t>(n)].essaye)
                    vague.push_back(n);
            if (vague.empty()) continue;
            const int taches = static_cast<int>((vague.size() + kParTache - 1) / kParTache);
            fw::ParallelFor(taches, 0, [&](int tache) {
                const size_t de = static_cast<size_t>(tache) * kParTache;
                for (size_t t = de; t < std::min(vague.size(), de + kParTache); ++t) {
                    const int n = vague[t];
                    Essai& essai = essais[static_cast<size_t>(n)];
                    essai.c = Allongee(depart, facteur(n / kCote), facteur(n % kCote));
                    if (outils_contours::RayonMinimalSurCubique(essai.c) < borne) continue;
                    essai.coupe = CoupeDe(doc, essai.c, codeA, codeB, autour, assez, polygones, fines);
                    essai.essaye = true;
                }
            });
            for (int n : vague) trouve = trouve || (essais[static_cast<size_t>(n)].essaye &&
                                                    essais[static_cast<size_t>(n)].coupe.profondeur <= assez);
        }
    };
    essayer(rayon);
    if (!trouve && serrer && plusSerre < rayon) essayer(plusSerre);
    // Of those tried, the least |a| + |b|, then the least deep, then the
    // first by a and b.
    trouve = false;
    int ecart = 0;
    for (int n = 0; n < kPaires; ++n) {
        const Essai& essai = essais[static_cast<size_t>(n)];
        const int e = ecartDe(n);
        if (!essai.essaye || (trouve && e > ecart) || essai.coupe.profondeur > assez) continue;
        if (!trouve || e < ecart || essai.coupe.profondeur < coupe.profondeur) {
            coupe = essai.coupe;
            c = essai.c;
            ecart = e;
            trouve = true;
        }
    }
    return trouve;
}

bool LignesDesTraits::CoupeClaireAuPartage(const DocumentModel& doc, int q, int r, char codeA, char codeB) const {
    const LigneDuTrait& ligne = lignes_[static_cast<size_t>(r)];
    if (ligne.pointe) return true;
    const std::array<int, 4> voisins = Voisins(doc, q);
    CoupeDuTrait coupe = Coupe(doc, r, codeA, codeB, voisins);
    const double assez = AssezPourLaCoupe(doc);
    if (coupe.profondeur <= assez) return true;
    if (reglages_.plume || !AReprendreDansSaFace(doc, q)) return false;
    Cubic c = ligne.entiere;
    return ReprendrePourLaCoupe(doc, LignesAutour(voisins), codeA, codeB, assez, false, false, c, coupe);
}

bool LignesDesTraits::Halver(DocumentModel& doc, int q, int r, char codeA, char codeB) {
    bool sansCoupeClaire = false;
    Halver(doc, q, r, codeA, codeB, Voisins(doc, q), false, &sansCoupeClaire);
    return sansCoupeClaire;
}

// A trait is reshaped (ReprendrePourLaCoupe) only where the edges of its
// level change end further than AssezPourLaCoupe inside the crossing band's
// outlined edge: a twenty-fifth of a band. In a triangular face the bands
// crossing it at its two ends are those of the face's other two traits,
// which the cut measures. In a wider face (a link left out, a dead end's
// loop) they are still the bands of the traits round the face and across
// the links at its two ends, the ones the cut measures, and the curve
// drawers reshape it there too (knots with links taken out: a short trait
// at a corner of 32 degrees, crossing a long strand at a shallow angle at
// one end and a dead end's loop at the other, cut 4.5 px inside that
// strand's band; another at a corner of 32 degrees whose two other points
// are not linked, 2.7 px inside; the pentagons of the dodecahedron's net at
// a crossing angle of 60 degrees, their ten traits in Encapsulation 1.01 px
// inside, now clear). The straight drawers reshape there too a trait whose
// cut ends inside the curves' bands (factory settings, a quarter of the
// links taken out: the traits of two corners of 37 degrees whose other two
// points are not linked, cut with an edge 1.05 px inside the band crossing
// one end where 0.65 px is allowed, and 1.84 px inside, the trait of the
// corner of 181 degrees beside the second running into its band there), but
// measure a cut clear of the curves against the polygons as they draw them
// (LignesDessinees) only in a triangle: in a wider face the shape found
// against those polygons runs far across the face (free-hand 39 at a
// crossing angle of 60 degrees: trait 58, cut clear of the curves at 0.66 of
// its parameter, was reshaped up to the loop beside it and ran into its
// band).
bool DansUnTriangle(const DocumentModel& doc, int q) {
    const Corner& coin = doc.ArrayStringPointsDessin.Row(q);
    return coin.arriving != coin.leaving && doc.ListBoxPointsGraphe.LinkCode(coin.arriving, coin.leaving) != '0';
}

double AssezPourLaCoupe(const DocumentModel& doc) { return doc.LargeurContours + doc.LargeurBande / 25; }

bool LignesDesTraits::ContourneSonPointAuBout(const DocumentModel& doc, int q) const {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const Corner& coin = coins.Row(q);
    for (const int qv : {CoinDe(doc, coin.arriving, 0, coin.corner), CoinDe(doc, coin.leaving, coin.corner, 0)})
        if (qv && coins.Row(qv).angle > 180) return true;
    return false;
}

bool LignesDesTraits::AReprendreDansSaFace(const DocumentModel& doc, int q) const {
    return DansUnTriangle(doc, q) || reprendre_;
}

// The radius of the circle inside the triangle of corner row q's three
// points: twice its area over its perimeter.
double RayonDuTriangle(const DocumentModel& doc, int q) {
    const Corner& coin = doc.ArrayStringPointsDessin.Row(q);
    const GraphTable& g = doc.ListBoxPointsGraphe;
    return RayonInscrit({g.X(coin.arriving - 1), g.Y(coin.arriving - 1)}, {g.X(coin.corner - 1), g.Y(coin.corner - 1)},
                        {g.X(coin.leaving - 1), g.Y(coin.leaving - 1)});
}

namespace {

// Whether the triangular face of corner row q leaves its three bands room
// beside the crossings: the circle inside its points has a radius of a band
// and a tenth at least.
bool TriangleAuLarge(const DocumentModel& doc, int q) {
    return DansUnTriangle(doc, q) && RayonDuTriangle(doc, q) >= 1.1 * doc.LargeurBande;
}

}  // namespace

void LignesDesTraits::EcrireLaCoupe(DocumentModel& doc, int r, const CoupeDuTrait& coupe, const Cubic* reprise) const {
    const LigneDuTrait& ligne = lignes_[static_cast<size_t>(r)];
    if (!reprise && coupe.milieu == 0.5) {
        EcrireMoities(doc, r, ligne.premiere, ligne.seconde);
    } else {
        Cubic premiere, seconde;
        outils_contours::CouperCubique(reprise ? *reprise : ligne.entiere, coupe.milieu, premiere, seconde);
        EcrireMoities(doc, r, premiere, seconde);
    }
    if (coupe.bord1 != coupe.milieu || coupe.bord2 != coupe.milieu) {
        DoubleArray2D& table = doc.ArrayStringBandelettes;
        table(r, Trait::kCoupeBord1) = coupe.bord1;
        table(r, Trait::kCoupeBord2) = coupe.bord2;
        table(r, Trait::kCoupeMilieu) = coupe.milieu;
    }
}

bool LignesDesTraits::Halver(DocumentModel& doc, int q, int r, char codeA, char codeB,
                             const std::array<int, 4>& voisins, bool sansReprise, bool* sansCoupeClaire) {
    return Couper(doc, q, r, codeA, codeB, voisins, reprendre_, sansReprise, sansCoupeClaire);
}

bool LignesDesTraits::Couper(DocumentModel& doc, int q, int r, char codeA, char codeB,
                             const std::array<int, 4>& voisins, bool reprendre, bool sansReprise,
                             bool* sansCoupeClaire) {
    LigneDuTrait& ligne = lignes_[static_cast<size_t>(r)];
    if (sansCoupeClaire) *sansCoupeClaire = false;
    if (ligne.pointe) return true;
    CoupeDuTrait coupe = Coupe(doc, r, codeA, codeB, voisins);
    const double assez = AssezPourLaCoupe(doc);
    // The bands crossing the trait are measured drawn on a band width past
    // their crossing point along their tangent there, which stands for the
    // band as it reaches the crossing. Where both halves of the crossing
    // strand are there, the other half's own line is the band past it, and
    // where that half curves away from the trait the line drawn on stands
    // for a band that is not drawn (rand at bands 36: the strands crossing
    // traits 40 and 69 at one end curve away from them, and measured so no
    // cut of theirs was clear; trait 40 found no shape that was, its edge
    // ending a tenth of a band inside the other band, and trait 69 was
    // reshaped to a cut on the edge of the band crossing its other end). In
    // a triangle with room for its bands, before a trait is reshaped or left
    // with no clear cut, its cut is looked for against the bands as they are
    // drawn (drawn on past the crossing only as far as the strand's outline
    // reaches past its other half, and along their curves on finer steps
    // than the lines recorded, see LigneFine), and taken where it ends the
    // edges no deeper than a trait is reshaped for. (Free-hand 16: at its
    // border point 24 the loop round the point turns hard past its crossing
    // with trait 106, and the chords of its line lay 2 px inside it; the cut
    // went that much towards the band crossing 106's other end and ended an
    // edge 0.97 px inside it, past the twenty-fifth of a band a cut may
    // reach. Measured on the curves, the cut lies nearer the loop and ends
    // both edges 0.45 px inside the bands.) Not in a thinner triangle, where
    // the bands lie on each other beside the crossings and a cut clear of
    // the band crossing one end may leave the half past it on that band, as
    // its reshape does not (free-hand 2 at bands 36: trait 118, in a triangle
    // 0.89 band wide; the large free-hand graph at bands 30: traits 64 and
    // 1035, 1.04 and 1.06 wide). The straight drawers' bands are measured
    // as they draw them, the polygons of each trait's halves at its own cut
    // (as LignesDessinees gives them; measured on the curves, which their
    // polygons lie outside of, traits 62, 166 and 410 of the large free-hand
    // graph ended inside the bands crossing them). Not for the pen nib,
    // whose band is measured so already, nor for the traits Interpolation
    // halves again as the classic methods do once its own rules left them
    // with no clear cut (measured so, traits 62 and 166 of the large
    // free-hand graph end inside the bands crossing them).
    bool auBrin = false;
    if (reprendre_ && !reglages_.plume && coupe.profondeur > assez && TriangleAuLarge(doc, q)) {
        std::array<LigneDuTrait, 4> coupeesAuBrin;
        Autour autourAuBrin = LignesAutour(voisins);
        if (!reglages_.droit || LignesDessinees(doc, q, coupeesAuBrin, autourAuBrin)) {
            const CoupeDuTrait mesuree =
                CoupeDe(doc, ligne.entiere, codeA, codeB, autourAuBrin, 0, reglages_.droit, true);
            if (mesuree.profondeur <= assez) coupe = mesuree, auBrin = true;
        }
    }
    // A trait that goes round its point on the outside (its corner wider
    // than a flat angle: a dead end's loop, the outer trait of a point of
    // two links) turns hard, and the chords of its line lie a pixel or two
    // inside its curve: a cross-section's end beside it, outside the turn,
    // seemed farther from its band than it is. Where such a trait runs round
    // the same face at an end, and the cut the lines recorded give is deep,
    // or ends an edge deeper than a trait is reshaped for inside the bands
    // as they are drawn (their curves on finer steps, see LigneFine), the
    // curve drawers take the cut measured against those, and reshape the
    // trait against them where it is deep there (knots with links taken
    // out, at the factory settings: traits of corners of 35 to 45 degrees
    // whose far link leads to a dead end, cut at their middles clear of the
    // loop's chords, an edge ending 0.2 px deeper inside the loop's band
    // than a cut may reach; at a crossing angle of 60 degrees, traits
    // crossing the outer loops of points of two links, of 302 and 312
    // degrees, likewise). Not in Encapsulation, which draws such corners
    // out to a tip: its line turns at the tip, whose point its chords keep
    // (measured on its curves, a trait crossing the tip of a corner of 224
    // degrees on a knot at the factory settings was reshaped less, and
    // changed level with an edge 0.459 w from that tip's median line).
    bool fines = false;
    const CoupeDuTrait enregistree = coupe;
    if (surLesCourbesDesBoucles_ && !auBrin && ContourneSonPointAuBout(doc, q)) {
        std::array<LigneFine, 4> lesFines;
        const Autour a = LignesAutour(voisins);
        const std::array<const LigneFine*, 4> f =
            LignesFines(doc, {a.avant[0], a.avant[1], a.apres[0], a.apres[1]}, lesFines);
        fines = coupe.profondeur > assez || BoutDansLesBandes(doc, ligne.entiere, coupe.milieu, codeA, codeB,
                                                              std::array{f[0], f[1]}, std::array{f[2], f[3]}, assez,
                                                              false);
        if (fines) coupe = CoupeDe(doc, ligne.entiere, codeA, codeB, a, 0, false, true);
    }
    // Interpolation halves without reshaping and reshapes, once its own
    // rules are done with, the traits left with no clear cut (Reprendre): in
    // any face, as the curve drawers reshape theirs, not only in a triangle
    // (knots at the factory settings, a quarter of the links taken out: the
    // trait of a corner of 37 degrees, 20 px long, turning tightly beside a
    // flat corner of 187 degrees in a face of more than three points, was
    // cut with an edge 1.29 px inside the band crossing one end, where
    // 0.65 px is allowed; reshaped, 0.38 px).
    const bool reprisApres = !reprendre_ && !reglages_.plume;
    const bool profonde = coupe.profondeur > assez && (AReprendreDansSaFace(doc, q) || reprisApres);
    // The straight drawers draw the bands crossing the trait as their
    // control polygons, which lie outside their curves where these bend
    // (free-hand 2 at bands 30: a cut 0.8 px inside the curve's band ends
    // its edge 1.4 px inside the polygon's). Where the edges of the cut
    // taken end deeper than the trait is reshaped for inside the bands of
    // those polygons, it is reshaped against the polygons, each that of the
    // halves at the cut of its trait (free-hand 3: trait 994, cut at 0.28 of
    // its parameter, kept the reshape of trait 996 from measuring the
    // polygon of trait 1414, halved at its middle, whose band the edge ended
    // inside); only where none of the traits crossing it is reshaped, as
    // their cuts are then known (see LignesDessinees). A cut clear of the
    // curves' bands is measured so too: a polygon's leg runs on along its
    // curve's tangent where the curve bends away (free-hand 13 at a crossing
    // angle of 30 degrees: the cut of trait 91 at its middle, clear of the
    // curve of trait 92's half crossing its end by a hundredth of a pixel,
    // ended an edge 0.7 px past the depth a trait is reshaped for inside
    // that half's polygon, whose leg from its middle point ran on towards
    // the cut).
    // (The lines cut elsewhere, some kilobytes, are made only where they
    // are read.)
    std::unique_ptr<std::array<LigneDuTrait, 4>> coupees;
    Autour dessinees{};
    const bool profondeDessinee =
        reprendre && !profonde && reglages_.droit && DansUnTriangle(doc, q) &&
        LignesDessinees(doc, q, *(coupees = std::make_unique<std::array<LigneDuTrait, 4>>()), dessinees) &&
        BoutDansLesBandes(doc, ligne.entiere, coupe.milieu, codeA, codeB, dessinees.avant, dessinees.apres, assez, true);
    const Autour autour = profondeDessinee ? dessinees : LignesAutour(voisins);
    // A cut that ends its edges all but as deep as a trait is reshaped for
    // (within a hundredth of a band) may end them past that depth inside the
    // crossing band as it is drawn, whose curve the lines measured follow by
    // chords (free-hand 3: 0.1 px past it): there a shape whose cut ends them
    // that much nearer, bending no tighter than the trait, is taken where
    // there is one, the cut kept where not. In any face where a deep cut's
    // trait is reshaped (AReprendreDansSaFace), as that one is: the bands
    // round a wider face are drawn by chords all the same (knots with links
    // taken out: in Encapsulation, the trait of a corner of 32 degrees whose
    // two other points are not linked, cut 2.12 px inside the band crossing
    // it where 2.16 px is allowed, ended its band as drawn just past that
    // band's edge).
    // (Not for the straight drawers: there the reshaped trait's polygon
    // turns sharper, its corner's mitre cutting into its band on free-hand 1
    // at bands 30.)
    const double aLaLimite = assez - doc.LargeurBande / 100;
    const bool limite = reprendre && !reglages_.droit && !auBrin && !profonde && !profondeDessinee &&
                        coupe.profondeur > aLaLimite && AReprendreDansSaFace(doc, q);
    const bool aReprendre = reprendre && (profonde || profondeDessinee || limite);
    if (aReprendre && sansReprise) return false;
    Cubic reprise = ligne.entiere;
    auto reprendreLeTrait = [&](bool surLesCourbes) {
        if (!ReprendrePourLaCoupe(doc, autour, codeA, codeB, limite ? aLaLimite : assez, profondeDessinee, !limite,
                                  reprise, coupe, surLesCourbes))
            return false;
        // The reshape's own cut keeps that margin: a shape found whose cut
        // ends the edges within a hundredth of a band of the depth searched
        // for may end them past it on the drawn curves all the same
        // (free-hand 3: traits at 2.147 and 2.155 px of 2.160 in
        // Interpolation, one at 2.107 in zellige, whose crossing band is
        // drawn as a polygon outside its curve). There a shape whose cut ends
        // them that much nearer, bending no tighter than the trait, is taken
        // where there is one, the first shape kept where not. (The straight
        // drawers too: unlike a cut at the limit, the trait is reshaped in
        // any case, and only its shape changes.)
        if (!limite && coupe.profondeur > aLaLimite) {
            Cubic serree = ligne.entiere;
            CoupeDuTrait coupeSerree = coupe;
            if (ReprendrePourLaCoupe(doc, autour, codeA, codeB, aLaLimite, profondeDessinee, false, serree,
                                     coupeSerree, surLesCourbes))
                reprise = serree, coupe = coupeSerree;
        }
        return true;
    };
    bool repris = aReprendre && reprendreLeTrait(fines);
    // In a triangle with room for its bands, where the cut is deep against
    // the bands as they are drawn too (see above) and no shape clears the
    // lines recorded, a shape is looked for against the bands as drawn, as
    // its cut was: their chords, four points a half, lie inside a band that
    // turns hard beside the crossing and leave less room than there is, the
    // cut kept where none clears them either. (Full free-hand knots with
    // corners down to 20 degrees: in Encapsulation, the trait of the corner
    // of 22 degrees at point 7 changes level between the loop round that
    // point, drawn out to its tip, and the trait of the corner of 117
    // degrees at point 20; its cut ended an edge 4.08 px inside the loop's
    // band as its chords run, 2.51 px as it is drawn, where 2.16 px is
    // allowed, and every shape clear of the chords bent tighter than the
    // trait. Against the curves a shape bending no tighter clears them,
    // 0.87 px inside.)
    if (!repris && profonde && !fines && reprendre && reprendre_ && !reglages_.plume && !reglages_.droit &&
        TriangleAuLarge(doc, q))
        repris = reprendreLeTrait(true);
    // Where the curves leave the trait no clear cut and no shape clears
    // them, the cut the lines recorded give is kept, and the trait reshaped
    // against those lines where that cut is deep.
    if (fines && !repris && coupe.profondeur > assez) {
        coupe = enregistree;
        repris = reprendre && enregistree.profondeur > assez && AReprendreDansSaFace(doc, q) && reprendreLeTrait(false);
    }
    EcrireLaCoupe(doc, r, coupe, repris ? &reprise : nullptr);
    LigneDuTrait::Faite& faite = coupesFaites_[static_cast<size_t>(r)];
    faite.milieu = coupe.milieu;
    faite.repris = repris;
    if (repris) faite.reprise = reprise;
    ecrites_[static_cast<size_t>(r)] = 1;
    if (sansCoupeClaire) *sansCoupeClaire = profonde && !repris;
    return true;
}

void LignesDesTraits::RecouperPresDesReprises(DocumentModel& doc) {
    // (The cuts put into the lines, and the reshaped traits looked for, side
    // by side: on a large drawing each trait's line is a read from memory.)
    const int n = static_cast<int>(ligneDuCoin_.size()) - 1;
    const int rangs = static_cast<int>(coupesFaites_.size());
    const int parTache = fw::ItemsPerTask(std::max(rangs, n), 512, 4096);
    fw::ParallelFor((rangs + parTache - 1) / parTache, 0, [&](int part) {
        const size_t a = static_cast<size_t>(part) * static_cast<size_t>(parTache);
        const size_t b = std::min(coupesFaites_.size(), a + static_cast<size_t>(parTache));
        for (size_t r = a; r < b; ++r)
            if (ecrites_[r]) {
                lignes_[r].faite = coupesFaites_[r];
                ecrites_[r] = 0;
            }
    });
    const int parts = (n + parTache - 1) / parTache;
    std::vector<char> reprises(static_cast<size_t>(std::max(parts, 0)), 0);
    fw::ParallelFor(parts, 0, [&](int part) {
        const int a = part * parTache + 1, b = std::min(n, a + parTache - 1);
        for (int q = a; q <= b && !reprises[static_cast<size_t>(part)]; ++q) {
            const int r = ligneDuCoin_[static_cast<size_t>(q)];
            if (r && lignes_[static_cast<size_t>(r)].faite.repris) reprises[static_cast<size_t>(part)] = 1;
        }
    });
    if (std::find(reprises.begin(), reprises.end(), 1) == reprises.end()) return;
    // The reshaped traits' lines as drawn, by trait row.
    std::unordered_map<int, LigneDuTrait> dessinees;
    for (int q = 1; q <= n; ++q) {
        const int r = ligneDuCoin_[static_cast<size_t>(q)];
        if (!r || !lignes_[static_cast<size_t>(r)].faite.repris) continue;
        LigneDuTrait& l = dessinees[r] = lignes_[static_cast<size_t>(r)];
        PoserLaCubique(l, l.faite.reprise, doc.LargeurBande, reglages_.droit);
    }
    if (dessinees.empty()) return;
    // The corner row of each trait row.
    std::vector<int> coinDeLaLigne(lignes_.size(), 0);
    for (int q = 1; q <= n; ++q) {
        const int r = ligneDuCoin_[static_cast<size_t>(q)];
        if (r) coinDeLaLigne[static_cast<size_t>(r)] = q;
    }
    // The traits they cross (the crossing is mutual: the traits whose cuts
    // read a trait's line are those its own cut reads), in row order.
    std::vector<int> aRecouper;
    for (const auto& [r, l] : dessinees)
        for (int v : Voisins(doc, coinDeLaLigne[static_cast<size_t>(r)]))
            if (v) aRecouper.push_back(v);
    std::sort(aRecouper.begin(), aRecouper.end());
    aRecouper.erase(std::unique(aRecouper.begin(), aRecouper.end()), aRecouper.end());
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const double limite = AssezPourLaCoupe(doc) - doc.LargeurBande / 100;
    for (int r : aRecouper) {
        const LigneDuTrait& ligne = lignes_[static_cast<size_t>(r)];
        const int q = coinDeLaLigne[static_cast<size_t>(r)];
        if (ligne.pointe || !q) continue;
        const std::array<int, 4> voisins = Voisins(doc, q);
        auto de = [&](int v) -> const LigneDuTrait* {
            if (!v) return nullptr;
            const auto it = dessinees.find(v);
            return it != dessinees.end() ? &it->second : &lignes_[static_cast<size_t>(v)];
        };
        const Autour autour{{de(voisins[0]), de(voisins[1])}, {de(voisins[2]), de(voisins[3])}};
        const Autour enregistrees = LignesAutour(voisins);
        const Sommets& s = sommets_[static_cast<size_t>(q)];
        const char codeA = Majuscule(g.LinkCode(s.arrivee, s.coin)), codeB = Majuscule(g.LinkCode(s.coin, s.depart));
        const Cubic& c = ligne.faite.repris ? ligne.faite.reprise : ligne.entiere;
        const bool droit = reglages_.droit;
        if (!BoutDansLesBandes(doc, c, ligne.faite.milieu, codeA, codeB, autour.avant, autour.apres, limite, droit) ||
            BoutDansLesBandes(doc, c, ligne.faite.milieu, codeA, codeB, enregistrees.avant, enregistrees.apres, limite,
                              droit))
            continue;
        // (Its ends measured as the bands are drawn: the straight drawers'
        // polygons too.)
        const CoupeDuTrait coupe = CoupeDe(doc, c, codeA, codeB, autour);
        if (coupe.profondeur <= limite &&
            !BoutDansLesBandes(doc, c, coupe.milieu, codeA, codeB, autour.avant, autour.apres, limite, droit))
            EcrireLaCoupe(doc, r, coupe, ligne.faite.repris ? &ligne.faite.reprise : nullptr);
    }
}

void LignesDesTraits::HalverTous(DocumentModel& doc, const std::vector<AHalver>& traits,
                                 std::vector<char>* sansCoupeClaire) {
    const size_t n = traits.size();
    if (n == 0) return;
    auto dire = [&](int r, bool sans) {
        if (sansCoupeClaire) (*sansCoupeClaire)[static_cast<size_t>(r)] = sans ? 1 : 0;
    };
    // (In parts of a few, so that every thread takes some and the last
    // parts end together; each part's traits to reshape in its order.)
    const size_t parTache = static_cast<size_t>(fw::ItemsPerTask(static_cast<int>(n), 16, 256));
    const int parts = static_cast<int>((n + parTache - 1) / parTache);
    std::vector<std::vector<size_t>> aReprendre(static_cast<size_t>(parts));
    fw::ParallelFor(parts, 0, [&](int part) {
        const size_t a = static_cast<size_t>(part) * parTache, b = std::min(n, a + parTache);
        for (size_t i = a; i < b; ++i) {
            const AHalver& t = traits[i];
            bool sans = false;
            if (Halver(doc, t.q, t.r, t.codeA, t.codeB, Voisins(doc, t.q), true, &sans))
                dire(t.r, sans);
            else
                aReprendre[static_cast<size_t>(part)].push_back(i);
        }
    });
    for (const std::vector<size_t>& part : aReprendre)
        for (size_t i : part) {
            const AHalver& t = traits[i];
            dire(t.r, Halver(doc, t.q, t.r, t.codeA, t.codeB));
        }
}

uint64_t ToursDesCroisements::Cle(int x, int y) {
    if (y < x) std::swap(x, y);
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
}

namespace {

// The angle of link x-y in a table of angles by link (0 when it has none),
// and the same set (an angle of 0 takes it out).
double AngleDuLien(const std::unordered_map<uint64_t, double>& angles, int x, int y) {
    if (angles.empty()) return 0;
    const auto it = angles.find(ToursDesCroisements::Cle(x, y));
    return it == angles.end() ? 0.0 : it->second;
}
void PoserLAngle(std::unordered_map<uint64_t, double>& angles, int x, int y, double angle) {
    if (angle == 0)
        angles.erase(ToursDesCroisements::Cle(x, y));
    else
        angles[ToursDesCroisements::Cle(x, y)] = angle;
}

}  // namespace

double ToursDesCroisements::De(int x, int y) const { return AngleDuLien(tours_, x, y); }

void ToursDesCroisements::Poser(int x, int y, double tour) { PoserLAngle(tours_, x, y, tour); }

double ToursDesCroisements::Rabattement(int x, int y) const { return AngleDuLien(rabattements_, x, y); }

void ToursDesCroisements::Rabattre(int x, int y, double angle) { PoserLAngle(rabattements_, x, y, angle); }

void TournerLesTriangles(const DocumentModel& doc, const LignesDesTraits& lignes, ToursDesCroisements& tours,
                         const std::function<void(int q)>& recalculer, bool rabattre) {
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const double w = doc.LargeurBande;
    if (!(w > 0) || doc.ListeParametresCourbeBooleanWindow[1] || fw::SameText(doc.TypeEntrelacs, "plume")) return;
    const double assez = AssezPourLaCoupe(doc);
    auto point = [&](int p) { return Point2D{g.X(p - 1), g.Y(p - 1)}; };
    auto code = [&](int a, int b) { return Majuscule(g.LinkCode(a, b)); };
    // The depth of the cut of corner row q's trait (0 without one).
    auto profondeur = [&](int q) {
        const int r = lignes.LigneDuCoin(q);
        if (!r) return 0.0;
        const Corner& c = coins.Row(q);
        return lignes.Coupe(doc, q, r, code(c.arriving, c.corner), code(c.corner, c.leaving)).profondeur;
    };
    // The turn of the crossing on side xy of the triangle xyz that sets its
    // two traits equally far out of their chords (along y-z and x-z from
    // the crossing): from the link's normal towards z to their bisector.
    constexpr double kTourMaximal = 20 * kPi / 180;
    auto equilibre = [&](int x, int y, int z) {
        const Point2D px = point(x), py = point(y), pz = point(z);
        const double xz = Distance(px, pz), yz = Distance(py, pz);
        if (!(xz > 0) || !(yz > 0)) return 0.0;
        Point2D n{py.y - px.y, px.x - py.x};
        if (n.x * (pz.x - px.x) + n.y * (pz.y - px.y) < 0) n = {-n.x, -n.y};
        const Point2D b{(pz.x - py.x) / yz + (pz.x - px.x) / xz, (pz.y - py.y) / yz + (pz.y - px.y) / xz};
        double tour =
            ModuleDessin::AngleTrigonometrique(0, 0, b.x, b.y) - ModuleDessin::AngleTrigonometrique(0, 0, n.x, n.y);
        if (tour > kPi) tour -= kDeuxPi;
        if (tour < -kPi) tour += kDeuxPi;
        return std::clamp(tour, -kTourMaximal, kTourMaximal);
    };
    auto ajouter = [](std::vector<int>& v, int c) {
        if (c && std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    };
    // How tight the trait of corner row q bends about its middle: the least
    // radius over the middle half of its cubic's parameter (none for a tip,
    // whose line is not turned there).
    auto rayonAuMilieu = [&](int q) {
        const int r = lignes.LigneDuCoin(q);
        if (!r || lignes.Ligne(r).pointe) return std::numeric_limits<double>::infinity();
        return outils_contours::RayonMinimalSurCubique(lignes.Ligne(r).entiere, 0.25, 0.75);
    };
    // Whether one of the traits `v` now bends tighter than half a band
    // about its middle, and tighter than it did before the turn (`avant`,
    // its radius then).
    auto serres = [&](const std::vector<int>& v, const std::vector<double>& avant) {
        for (size_t k = 0; k < v.size(); ++k) {
            const double rayon = rayonAuMilieu(v[k]);
            if (rayon < w / 2 && rayon < avant[k]) return true;
        }
        return false;
    };
    // The triangles whose traits have no clear cut, each once (at the
    // corner of its smallest point): its three sides (j-i, i-k, k-j), the
    // corner rows of its traits (at j from k to i, at i, at k from i to j)
    // and of the traits at its crossings (those of the faces across with
    // them).
    struct Triangle {
        std::array<std::array<int, 2>, 3> cotes;
        std::array<int, 3> siens;
        std::vector<int> tournes;
    };
    const int n = coins.Count();
    // (`avecLesBoucles`: also where a loop round a point turns at them.)
    auto lesTriangles = [&](bool avecLesBoucles) {
        std::vector<Triangle> triangles;
        for (int q = 1; q <= n; ++q) {
            const Corner& coin = coins.Row(q);
            const int i = coin.corner, j = coin.arriving, k = coin.leaving;
            if (j == k || i > j || i > k || !(coin.angle < 180) || g.LinkCode(j, k) == '0') continue;
            Triangle t{{{{j, i}, {i, k}, {k, j}}}, {lignes.CoinDe(doc, j, k, 0), q, lignes.CoinDe(doc, k, i, 0)}, {}};
            bool auPoint = true;
            for (const auto& [a, b] : t.cotes) auPoint = auPoint && CroiseAuPoint(doc, code(a, b));
            if (!auPoint) continue;
            // (The circle inside the crossing points is half the triangle's.)
            const double rayon = RayonDuTriangle(doc, q) / 2;
            if (!(rayon < kCercleDesCroisementsSerre * w)) continue;
            bool profond = false;
            for (int c : t.siens) profond = profond || (c && profondeur(c) > assez);
            if (!profond) continue;
            for (const auto& [a, b] : t.cotes)
                for (int c : {lignes.CoinDe(doc, a, b, 0), lignes.CoinDe(doc, a, 0, b), lignes.CoinDe(doc, b, a, 0),
                              lignes.CoinDe(doc, b, 0, a)})
                    ajouter(t.tournes, c);
            // (Not where a loop round a point turns there.)
            bool boucle = false;
            for (int c : t.tournes) boucle = boucle || coins.Row(c).angle >= 270;
            if (!boucle || avecLesBoucles) triangles.push_back(std::move(t));
        }
        return triangles;
    };
    // The triangles that share sides, gathered (each gathering by its first
    // triangle), each gathering with its sides, the traits turned with them
    // and those whose cuts read them, each once; and into `demandes`, the
    // turn of each side: the mean of those its triangles ask.
    struct Groupe {
        std::vector<std::array<int, 2>> cotes;
        std::vector<int> tournes, lus;
    };
    std::unordered_map<uint64_t, std::pair<double, int>> voulus;
    auto lesGroupes = [&](const std::vector<Triangle>& triangles,
                          std::unordered_map<uint64_t, std::pair<double, int>>* demandes) {
        std::unordered_map<uint64_t, size_t> premierDuCote;
        std::vector<size_t> groupe(triangles.size());
        auto racine = [&](size_t x) {
            while (groupe[x] != x) x = groupe[x] = groupe[groupe[x]];
            return x;
        };
        for (size_t t = 0; t < triangles.size(); ++t) {
            groupe[t] = t;
            for (size_t c = 0; c < 3; ++c) {
                const auto& [a, b] = triangles[t].cotes[c];
                const uint64_t cle = ToursDesCroisements::Cle(a, b);
                if (demandes) {
                    auto& v = (*demandes)[cle];
                    v.first += equilibre(a, b, triangles[t].cotes[(c + 1) % 3][1]);
                    v.second += 1;
                }
                const auto [it, neuf] = premierDuCote.emplace(cle, t);
                if (!neuf) {
                    const size_t x = racine(it->second), y = racine(t);
                    groupe[std::max(x, y)] = std::min(x, y);
                }
            }
        }
        std::vector<std::vector<size_t>> membresDe(triangles.size());
        for (size_t t = 0; t < triangles.size(); ++t) membresDe[racine(t)].push_back(t);
        std::vector<Groupe> groupes;
        std::unordered_set<uint64_t> cotesVus;
        std::unordered_set<int> tournesVus, lusVus;
        for (const std::vector<size_t>& membres : membresDe) {
            if (membres.empty()) continue;
            Groupe gr;
            cotesVus.clear(), tournesVus.clear(), lusVus.clear();
            for (size_t t : membres) {
                for (const auto& cote : triangles[t].cotes)
                    if (cotesVus.insert(ToursDesCroisements::Cle(cote[0], cote[1])).second) gr.cotes.push_back(cote);
                for (int c : triangles[t].tournes)
                    if (tournesVus.insert(c).second) gr.tournes.push_back(c);
            }
            auto lire = [&](int c) {
                if (c && lusVus.insert(c).second) gr.lus.push_back(c);
            };
            for (int c : gr.tournes) {
                lire(c);
                const Corner& v = coins.Row(c);
                for (int u : {lignes.CoinDe(doc, v.arriving, 0, v.corner), lignes.CoinDe(doc, v.corner, 0, v.arriving),
                              lignes.CoinDe(doc, v.leaving, v.corner, 0), lignes.CoinDe(doc, v.corner, v.leaving, 0)})
                    lire(u);
            }
            groupes.push_back(std::move(gr));
        }
        return groupes;
    };
    // Whether every trait of a gathering is left a clear cut, none bending
    // tighter than before (`avant`) about its middle.
    auto clair = [&](const Groupe& gr, const std::vector<double>& avant, const std::unordered_set<int>* ailleurs) {
        if (serres(gr.tournes, avant)) return false;
        for (int c : gr.lus)
            if (profondeur(c) > assez && !(ailleurs && ailleurs->count(c))) return false;
        return true;
    };
    auto clairAuPartage = [&](const Groupe& gr, const std::unordered_set<int>* ailleurs) {
        for (int c : gr.lus) {
            if (ailleurs && ailleurs->count(c)) continue;
            const int r = lignes.LigneDuCoin(c);
            if (!r) continue;
            const Corner& v = coins.Row(c);
            if (!lignes.CoupeClaireAuPartage(doc, c, r, code(v.arriving, v.corner), code(v.corner, v.leaving)))
                return false;
        }
        return true;
    };
    auto rayons = [&](const Groupe& gr) {
        std::vector<double> avant(gr.tournes.size());
        for (size_t k = 0; k < gr.tournes.size(); ++k) avant[k] = rayonAuMilieu(gr.tournes[k]);
        return avant;
    };
    for (const Groupe& gr : lesGroupes(lesTriangles(false), &voulus)) {
        auto poser = [&](double part) {
            for (const auto& [a, b] : gr.cotes) {
                const auto& v = voulus[ToursDesCroisements::Cle(a, b)];
                tours.Poser(a, b, part * (v.first / v.second));
            }
            for (int c : gr.tournes) recalculer(c);
        };
        const std::vector<double> avant = rayons(gr);
        // The least turn that leaves every one of those traits a clear cut.
        bool tourne = false;
        for (double part : {0.5, 1.0}) {
            poser(part);
            tourne = clair(gr, avant, nullptr);
            if (tourne) break;
        }
        if (!tourne) poser(0);
    }
    // Where no turn leaves them a clear cut, at a crossing angle steeper than
    // 45 degrees: the two traits that leave a crossing into the triangle
    // leave it less than square to each other (at 60 degrees, 60 apart),
    // and in a triangle whose crossing points leave a circle about half a
    // band round (a grid square's diagonal at bands 30) the three bands lie
    // on each other beside all three crossings, the traits bending hard
    // away from each other just past them. Such triangles, loops round
    // their points or not, gathered by the sides they share, have both
    // strands at their crossings cross their links less steeply than the
    // crossing angle, by quarters of the way down to 45 degrees (the traits
    // square to each other), the least that leaves every trait at their
    // crossings and every trait whose cut reads one a clear cut (but the
    // traits of another such gathering, lowered in turn), no trait bending
    // tighter than before about its middle; else they keep the crossing
    // angle.
    const double rabattable = doc.AngleCroisement - kPi / 4;
    if (!rabattre || !(rabattable > 0)) return;
    const std::vector<Groupe> aRabattre = lesGroupes(lesTriangles(true), nullptr);
    std::unordered_map<int, size_t> groupeDuTrait;
    for (size_t x = 0; x < aRabattre.size(); ++x)
        for (int c : aRabattre[x].tournes) groupeDuTrait.emplace(c, x);
    std::unordered_set<int> ailleurs;
    for (size_t x = 0; x < aRabattre.size(); ++x) {
        const Groupe& gr = aRabattre[x];
        ailleurs.clear();
        for (int c : gr.lus) {
            const auto it = groupeDuTrait.find(c);
            if (it != groupeDuTrait.end() && it->second != x) ailleurs.insert(c);
        }
        auto rabattreDe = [&](double part) {
            for (const auto& [a, b] : gr.cotes) tours.Rabattre(a, b, part * rabattable);
            for (int c : gr.tournes) recalculer(c);
        };
        const std::vector<double> avant = rayons(gr);
        bool rabattu = false;
        for (double part : {0.25, 0.5, 0.75, 1.0}) {
            rabattreDe(part);
            rabattu = clair(gr, avant, &ailleurs);
            if (rabattu) break;
        }
        // The cuts measured so are those of the traits as they are before
        // Halver reshapes the ones left with no clear cut in a triangle. Where
        // no quarter passes, the least that leaves every one of those traits
        // a clear cut as it is halved (its own cut or its reshape's) is
        // taken, though its narrow corners' traits bend tighter: kept at the
        // crossing angle they find no clear shape, and the three bands lie on
        // each other's edges (rand at crossing 60: in the triangle of its
        // points 12, 17 and 24, 1.06 bands round, traits 79 and 112 ran into
        // trait 58 and ended inside the bands at its crossings; lowered by
        // half the way, three quarters in zellige, and reshaped, they bend up
        // to a fifth tighter, at 9 to 9.5 px for 11.2, and lie beside it).
        if (!rabattu)
            for (double part : {0.25, 0.5, 0.75, 1.0}) {
                rabattreDe(part);
                rabattu = clairAuPartage(gr, &ailleurs);
                if (rabattu) break;
            }
        if (!rabattu) rabattreDe(0);
    }
}

void LignesDesTraits::Reprendre(DocumentModel& doc, int q, int r, char codeA, char codeB) {
    if (!reglages_.plume) Couper(doc, q, r, codeA, codeB, Voisins(doc, q), true, false, nullptr);
}

void LignesDesTraits::RecouperLesMilieux(DocumentModel& doc, const std::vector<AHalver>& traits) {
    if (reglages_.plume || traits.empty()) return;
    const bool traversees = reglages_.traverseesAuMilieu;
    reglages_.traverseesAuMilieu = true;
    const int n = static_cast<int>(traits.size());
    fw::ParallelForRanges(n, fw::ItemsPerTask(n, 16, 256), 0, [&](int, int de, int a) {
        for (int i = de; i < a; ++i) {
            const AHalver& t = traits[static_cast<size_t>(i)];
            const size_t r = static_cast<size_t>(t.r);
            LigneDuTrait::Faite& faite = coupesFaites_[r];
            if (lignes_[r].pointe || !ecrites_[r] || faite.repris || faite.milieu != 0.5) continue;
            const CoupeDuTrait coupe = Coupe(doc, t.r, t.codeA, t.codeB, Voisins(doc, t.q));
            if (coupe.milieu == 0.5) continue;
            EcrireLaCoupe(doc, t.r, coupe, nullptr);
            faite.milieu = coupe.milieu;
        }
    });
    reglages_.traverseesAuMilieu = traversees;
}

void NumeroterEtEmettre(DocumentModel& doc, bool droitPermis) {
    const bool droit = droitPermis && fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Zellige");
    NumeroterEtEmettreAvec(doc, droit ? B_4_CalculTraitsContoursHankin2Array : B_4_CalculTraitsContours2Array);
}

void NumeroterEtEmettreAvec(DocumentModel& doc, void (*dessiner)(DocumentModel&, const MorceauMedian&)) {
    if (doc.ListeParametresCouleursBooleanWindow[1] || doc.ModeExport) IndividualisationBandelettes(doc);
    const auto& affichage = doc.ListeParametresAffichageWindow;
    if (affichage[4] || affichage[5]) return;
    doc.BandelettesDessusGroup2D = std::make_shared<fw::Group2D>();
    doc.BandelettesDessousGroup2D = std::make_shared<fw::Group2D>();
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    MorceauMedian m{};
    for (int r = 1; r <= table.Ubound1(); ++r) {
        static constexpr int kColonnes[17] = {0, 1, 2, 3, 4, 11, 12, 9, 10, 5, 6, 7, 8, 13, 14, 9, 10};
        for (int e = 1; e <= 16; ++e) m[e] = table(r, kColonnes[e]);
        m[17] = doc.CouleurTraitMedian.Red();
        m[18] = doc.CouleurTraitMedian.Green();
        m[19] = doc.CouleurTraitMedian.Blue();
        m[20] = table(r, Trait::kCodeArrivee);
        m[21] = table(r, Trait::kCodeDepart);
        RecordExportRows(doc, r, CodeDuMorceau(m[20]), CodeDuMorceau(m[21]), [&] { dessiner(doc, m); });
        doc.BackgroundTask();
    }
}

// ---- Traits that keep clear of each other

namespace {

// A trait's path through P0, C1, C2, Pm, C3, C4, P1 (columns 1, 3, 11, 9, 13,
// 7, 5 of its row).
using Chemin = std::array<Point2D, 7>;
constexpr int kColonnesDuChemin[7] = {1, 3, 11, 9, 13, 7, 5};
// Each half of a cubic trait as drawn, at this many steps. At 6, on a dead
// end's leaf (each half turning by 180 degrees, some 35 px round) each chord
// lay 1.2 px inside the curve, and the leaf and a loop facing it across a
// face merged over a gap, whose bands ran into each other by a tenth of
// their width, were taken as clear; at 12 the chords lie 0.3 px inside. The
// mitre points are taken, as before, at the turns of every other step: the
// pointed ends of some bands (Encapsulation's tips) reach out beyond the
// median line by what those wider turns give.
constexpr int kPasParMoitie = 12, kPasDesOnglets = 2;

// A trait's path, its line as drawn (at most this many points), its mitre
// points and the box of both.
constexpr size_t kPoints = 2 * kPasParMoitie + 1;
struct Voisin {
    Chemin depart, chemin;
    double echelle = 1;
    // The least scale it may be drawn at (see Degagement::Plancher), and,
    // for a dead end's loop held at its point, the one it may come to after
    // (see Degagement::Degager; 0: none).
    double plancher = 0.5, plancherEnSuite = 0;
    // A loop whose middle point is held when it is drawn smaller (see
    // TenirLaPointe): its corner's point, how far inside its polygon the
    // straight drawer keeps that point (0: held whatever the polygon does)
    // and the scale below which its middle point stays where it stands at
    // that scale (0: never held).
    Point2D coin{};
    double garde = 0, pointeTenue = 0;
    // Whether its least scale is that at which its tip is held (see
    // TenirLaPointe), which the steps of a tenth may not fall on.
    bool jusquALaPointe = false;
    uint64_t liens[2] = {0, 0};
    std::array<Point2D, kPoints> trace{};
    int nombrePoints = 0;
    std::array<Point2D, kPoints> onglets{};
    std::array<int, kPoints> sommetDeLOnglet{};  // the point of the line where each lies
    int nombreOnglets = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // How far each half's line strays from its chord (P0 Pm, Pm P1) at
    // most, and the mitre points from the line.
    double ecartA = 0, ecartB = 0, portee = 0;
};
// What the search through the grid and the first test of a pair read of
// each trait, kept together: the box of its line and mitre points, its
// links, and its halves' chords (P0 Pm, Pm P1) with how far the line strays
// from them and its mitre points from it (as in its Voisin).
struct BoiteDuTrait {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint64_t liens[2] = {0, 0};
    std::array<Point2D, 3> bouts{};
    double ecartA = 0, ecartB = 0, portee = 0;
};

// The key of a path, for finding the trait of the last run traced from it.
uint64_t CleDuChemin(const Chemin& c) {
    fw::Hash64 h;
    for (const Point2D& p : c) h.Add2(p.x, p.y);
    return h.h;
}

// What the clearance keeps from one run to the next on a thread: the traits
// of the last run, and room for the next one (every table of a run, so that
// a run takes no new memory).
struct MemoireDuDegagement {
    // By trait, kept from one run to the next (see RangsGardes).
    RangsGardes<Voisin> traits;
    // By trait, the key of its path `chemin` (CleDuChemin), and what every
    // trait of the last run was traced with.
    std::vector<uint64_t> cles, anciennesCles;
    double largeurDesTraces = 0;
    int droitDesTraces = -1;
    uint64_t generation = 0;
    std::vector<BoiteDuTrait> boites;
    std::vector<outils_contours::GrilleDeBoites::Visite> visites;
    std::vector<size_t> cedants;
    outils_contours::GrilleDeBoites grille;
    outils_contours::Groupes groupes;
    // The pairs of traits the first pass of the last run found running into
    // each other (by trait of that run), while they serve; and by trait of
    // this run, the trait of the last run it took its first trace from.
    std::vector<std::pair<uint32_t, uint32_t>> paires, nouvellesPaires;
    bool pairesValables = false;
    double degagementDesPaires = 0;  // the clearance those pairs were found at
    std::vector<uint32_t> repris, reprisPar;
    RangsParCle parCle;  // the last run's traits by the keys of their paths
    std::vector<std::vector<size_t>> dessinesParPart;
};

class Degagement {
    static constexpr uint32_t kAucunTrace = 0xFFFFFFFFu;

public:
    // The traits of the last run are in m.traits (when `gardes`, else what
    // they hold is room only), and a trait whose path is bit for bit the one
    // a trait of the last run was traced from (same band width and drawer)
    // takes that trace. (Every field of a trait is written before it is
    // read: the room is taken as it is, not cleared.)
    Degagement(DoubleArray2D& table, const GraphTable& graphe, double w, bool droit, bool pointesTenues,
               double degagement, MemoireDuDegagement& m, bool gardes)
        : table_(table),
          w_(w),
          droit_(droit),
          pointesTenues_(pointesTenues),
          degagement_(degagement),
          traits_(m.traits),
          cles_(m.cles),
          boites_(m.boites),
          visites_(m.visites),
          cedants_(m.cedants),
          grille_(m.grille),
          groupes_(m.groupes),
          memoire_(m) {
        const int n = table.Ubound1();
        std::swap(cles_, m.anciennesCles);
        cedants_.clear();
        // (Every trait of a run is traced with the run's band width and
        // drawer.)
        const bool memesTraces = gardes && m.droitDesTraces == (droit_ ? 1 : 0) &&
                                 std::bit_cast<uint64_t>(m.largeurDesTraces) == std::bit_cast<uint64_t>(w_);
        if (!memesTraces) m.anciennesCles.clear();
        RangsParCle& parCle = m.parCle;
        parCle.Commencer(m.anciennesCles);
        m.largeurDesTraces = w_;
        m.droitDesTraces = droit_ ? 1 : 0;
        const size_t lignes = static_cast<size_t>(std::max(n, 0));
        traits_.Commencer(lignes);
        cles_.resize(lignes);
        boites_.resize(lignes);
        std::vector<uint32_t>& repris = m.repris;
        repris.assign(lignes, kAucunTrace);
        // The paths and their lines, side by side. (A trace of the last run
        // serves again when made from the same path, bit for bit, and the
        // same settings: the trait takes that trait over, nothing copied. A
        // trait whose path is that of a trait another has taken over first
        // is traced anew.)
        // (Each part lists its traits drawn, which may give way, in order.)
        const int parTache = fw::ItemsPerTask(n, 16, 512);
        const int parts = (n + parTache - 1) / parTache;
        std::vector<std::vector<size_t>>& dessines = m.dessinesParPart;
        if (dessines.size() < static_cast<size_t>(parts)) dessines.resize(static_cast<size_t>(parts));
        fw::ParallelFor(parts, 0, [&](int part) {
            const int a = part * parTache + 1, b = std::min(n, a + parTache - 1);
            // (Listed apart and put in its place at the end: the parts'
            // lists lie side by side, and threads that write next to each
            // other in memory slow each other down.)
            std::vector<size_t> ici;
            ici.swap(dessines[static_cast<size_t>(part)]);
            ici.clear();
            uint32_t suite = RangsParCle::kAucun;
            for (int r = a; r <= b; ++r) {
                const size_t u = static_cast<size_t>(r - 1);
                Chemin depart;
                for (size_t k = 0; k < 7; ++k) depart[k] = Lire(table, r, kColonnesDuChemin[k]);
                const uint64_t cle = cles_[u] = CleDuChemin(depart);
                const int j = static_cast<int>(table(r, Trait::kPointArrivee));
                const int i = static_cast<int>(table(r, Trait::kPointCoin));
                const int k = static_cast<int>(table(r, Trait::kPointDepart));
                const uint64_t liens[2] = {Lien(j, i), Lien(i, k)};
                bool memeTrace = false;
                const uint32_t ancien = parCle.Trouver(cle, suite, static_cast<uint32_t>(u));
                if (ancien != RangsParCle::kAucun && traits_.Reprendre(u, ancien)) {
                    const Voisin& v = traits_[u];
                    memeTrace = std::memcmp(v.chemin.data(), depart.data(), sizeof(Chemin)) == 0;
                    // (Its pairs of the last run's first pass serve when
                    // that trait was traced from this path first, with
                    // these links.)
                    if (memeTrace && std::memcmp(v.depart.data(), depart.data(), sizeof(Chemin)) == 0 &&
                        v.liens[0] == liens[0] && v.liens[1] == liens[1])
                        repris[u] = ancien;
                    if (!memeTrace) traits_.APart(u);
                }
                Voisin& t = traits_[u];
                t.depart = depart;
                t.chemin = t.depart;
                t.plancher = Plancher(depart, table(r, Trait::kAngle), graphe, i);
                t.plancherEnSuite = j == k && t.plancher > kPlusPetit ? kPlusPetit : 0;
                TenirLaPointe(t, table(r, Trait::kAngle), graphe, i, j == k);
                t.echelle = 1;
                t.liens[0] = liens[0];
                t.liens[1] = liens[1];
                if (memeTrace)
                    Boite(u);
                else
                    Tracer(u);
                if (Fini(boites_[u])) ici.push_back(u);
            }
            dessines[static_cast<size_t>(part)].swap(ici);
        });
        for (int part = 0; part < parts; ++part) {
            const std::vector<size_t>& ici = dessines[static_cast<size_t>(part)];
            cedants_.insert(cedants_.end(), ici.begin(), ici.end());
        }
        // The last run's pairs serve for the traits that took their traces
        // when each of those traits took that of one trait of the last run,
        // all in the same order (the test of a pair reads its two traits in
        // the order of their rows); not when its traces do not serve (another
        // band width or drawer), whose traits none took over.
        pairesReprises_ = gardes && memesTraces && m.pairesValables &&
                          std::bit_cast<uint64_t>(m.degagementDesPaires) == std::bit_cast<uint64_t>(degagement_);
        if (pairesReprises_) {
            std::vector<uint32_t>& par = m.reprisPar;
            par.assign(m.anciennesCles.size(), kAucunTrace);
            uint32_t dernier = 0;
            bool premier = true;
            for (size_t r = 0; r < repris.size() && pairesReprises_; ++r) {
                const uint32_t a = repris[r];
                if (a == kAucunTrace) continue;
                pairesReprises_ = (premier || a > dernier) && par[a] == kAucunTrace;
                par[a] = static_cast<uint32_t>(r);
                dernier = a;
                premier = false;
            }
        }
        m.pairesValables = false;
    }

    bool Degager() {
        if (!(w_ > 0) || cedants_.empty()) return false;
        const size_t n = traits_.size();
        groupes_.Preparer(n);
        std::vector<char> retrecir(n);
        // The first pass looks at every trait; the next ones at those drawn
        // smaller (the others have not changed). (With `pointesTenues`,
        // two passes more for the loops round their points that may come in
        // below half size, see TenirLaPointe.)
        bool change = false;
        auto parPasses = [&](std::vector<size_t> actifs, bool premiere) {
            for (int passe = 0; passe < (pointesTenues_ ? 8 : 6) && !actifs.empty(); ++passe) {
                std::fill(retrecir.begin(), retrecir.end(), 0);
                bool marque = false;
                const bool auxPointes = passe >= 6;
                for (auto [r, u] : passe == 0 && premiere ? PremieresCollisions() : Collisions(actifs)) {
                    const bool cedeR = Cede(traits_[r], traits_[u]), cedeU = Cede(traits_[u], traits_[r]);
                    if (cedeR && cedeU) groupes_.Unir(r, u);
                    if (PeutRetrecir(r, auxPointes) && cedeR) retrecir[r] = 1, marque = true;
                    if (PeutRetrecir(u, auxPointes) && cedeU) retrecir[u] = 1, marque = true;
                }
                if (!marque) break;
                for (size_t r = 0; r < n; ++r)
                    if (retrecir[r]) Retrecir(r, std::max(traits_[r].plancher, traits_[r].echelle - 0.1));
                change = true;
                actifs = Reduits();
            }
        };
        parPasses(cedants_, true);
        if (!change) return false;
        // A dead end's loop held at its point (see Plancher) that still runs
        // into another there, once the others have given way, may come in
        // past its point, down to half size, as any trait: two dead ends
        // side by side, whose loops round their points find no room beside
        // each other, are drawn smaller until their lines keep clear.
        {
            bool suite = false;
            for (size_t r : cedants_) {
                const Voisin& t = traits_[r];
                suite = suite || (t.plancherEnSuite > 0 && t.echelle < t.plancher + 1e-9);
            }
            bool relache = false;
            if (suite)
                for (auto [r, u] : Collisions(Reduits()))
                    for (size_t x : {r, u}) {
                        Voisin& t = traits_[x];
                        if (!(t.plancherEnSuite > 0 && t.echelle < t.plancher + 1e-9)) continue;
                        t.plancher = t.plancherEnSuite;
                        t.plancherEnSuite = 0;
                        relache = true;
                    }
            if (relache) parPasses(Reduits(), false);
        }
        if (pointesTenues_) GarderLesPassages();
        // Traits drawn smaller that still run into another where drawing
        // them smaller draws them away from it (Cede), and those drawn
        // smaller with them (each giving way to the other), go back to their
        // first drawing. One that runs into another by its crossing points
        // only, which keep their place, keeps its smaller drawing: at a
        // crossing angle of 60, on a knot with links taken out, the traits
        // of the corners of 170 and 99 degrees at points 5 and 24, facing
        // each other across their merged face, drawn in to 0.9, kept clear of
        // each other; the loop round the dead end at point 13 ran into the
        // second by that trait's crossing, and, drawn in to half size, still
        // into the loop of the corner of 313 degrees at point 22: it went
        // back, the two traits with it, and they ran into each other again.
        for (int tour = 0; tour < 8; ++tour) {
            const std::vector<size_t> actifs = Reduits();
            const std::vector<std::pair<size_t, size_t>> genes = Collisions(actifs);
            if (genes.empty()) break;
            std::vector<char> echec(n, 0);
            for (auto [r, u] : genes)
                if (Cede(traits_[r], traits_[u]) && Cede(traits_[u], traits_[r])) groupes_.Unir(r, u);
            for (auto [r, u] : genes) {
                if (Cede(traits_[r], traits_[u])) echec[groupes_.Groupe(r)] = 1;
                if (traits_[u].echelle < 1 && Cede(traits_[u], traits_[r])) echec[groupes_.Groupe(u)] = 1;
            }
            bool rendu = false;
            for (size_t r : actifs)
                if (echec[groupes_.Groupe(r)]) Retrecir(r, 1), rendu = true;
            if (!rendu) break;
        }
        bool ecrit = false;
        for (size_t r : cedants_)
            if (traits_[r].echelle < 1) {
                ecrit = true;
                for (size_t k = 0; k < 7; ++k)
                    Ecrire(table_, static_cast<int>(r) + 1, kColonnesDuChemin[k], traits_[r].chemin[k]);
            }
        return ecrit;
    }

private:
    static constexpr double kPlusPetit = 0.5;

    // The two ends of the cross-section at the middle point of path c,
    // half a band either side of it, square to its tangent there.
    std::array<Point2D, 2> BoutsDuMilieu(const Chemin& c) const {
        double tx = c[4].x - c[2].x, ty = c[4].y - c[2].y, l = std::hypot(tx, ty);
        if (!(l > 1e-9)) tx = c[6].x - c[0].x, ty = c[6].y - c[0].y, l = std::hypot(tx, ty);
        if (!(l > 1e-9)) return {c[3], c[3]};
        const double h = w_ / 2;
        return {Point2D{c[3].x - ty / l * h, c[3].y + tx / l * h}, Point2D{c[3].x + ty / l * h, c[3].y - tx / l * h}};
    }
    // The distance from q to the cubics of path c (on steps).
    static double DistanceAuChemin(Point2D q, const Chemin& c) {
        const Cubic a{c[0], c[1], c[2], c[3]}, b{c[3], c[4], c[5], c[6]};
        double m = 1e300;
        Point2D avant = c[0];
        for (const Cubic* h : {&a, &b})
            for (int k = 1; k <= kPasParMoitie; ++k) {
                const Point2D p = outils_contours::PointSurCubique(*h, static_cast<double>(k) / kPasParMoitie);
                m = std::min(m, Distance2PointSegment(q, avant, p));
                avant = p;
            }
        return std::sqrt(m);
    }

    // Whether paths a and b, ending at one crossing point, are the two
    // halves of one strand there: they leave it the two ways along one
    // line (within 25 degrees), while the other strand crosses them at the
    // crossing angle.
    static bool MemeBrin(const Chemin& a, const Chemin& b) {
        double plusPres = 1e300;
        Point2D da{}, db{};
        for (auto [pa, ka] : {std::pair{a[0], a[1]}, std::pair{a[6], a[5]}})
            for (auto [pb, kb] : {std::pair{b[0], b[1]}, std::pair{b[6], b[5]}}) {
                const double d = Distance(pa, pb);
                if (d < plusPres) plusPres = d, da = {ka.x - pa.x, ka.y - pa.y}, db = {kb.x - pb.x, kb.y - pb.y};
            }
        const double la = std::hypot(da.x, da.y), lb = std::hypot(db.x, db.y);
        return la > 0 && lb > 0 && (da.x * db.x + da.y * db.y) < -0.9 * la * lb;
    }

    // A trait drawn smaller about its crossing points turns tighter beside
    // them, and its band may come over the level change of a trait of the
    // other strand there, or its own level change over that trait's band:
    // the ends of the cross-section at the middle point of either, which
    // the cut kept out of the other's band, would lie inside it. Such a
    // trait is drawn larger again, a tenth at a time, until each of those
    // ends lies as far out of the other's band as a cut may reach inside
    // (half a band less a twenty-fifth from its line), or no nearer than
    // at its first drawing. (With `pointesTenues`, Encapsulation: on a knot
    // at the factory settings with links taken out, the trait of a corner
    // of 130 degrees, drawn in to half size away from the loop round a
    // point of degree two, came over the level change of the trait of a
    // corner of 35 degrees crossing it, whose edge ended 0.42 w from its
    // line.)
    void GarderLesPassages() {
        // (The traits on the links of the traits drawn smaller, by link.)
        const std::vector<size_t> reduits = Reduits();
        std::vector<uint64_t> liens;
        for (size_t r : reduits) liens.insert(liens.end(), std::begin(traits_[r].liens), std::end(traits_[r].liens));
        std::sort(liens.begin(), liens.end());
        std::vector<std::pair<uint64_t, size_t>> parLien;
        for (size_t r : cedants_)
            for (uint64_t l : traits_[r].liens)
                if (std::binary_search(liens.begin(), liens.end(), l)) parLien.push_back({l, r});
        std::sort(parLien.begin(), parLien.end());
        const double limite = w_ / 2 - w_ / 25;
        // (Only the level changes: a trait on one level at both ends has none.)
        auto change = [&](size_t r) {
            const int ligne = static_cast<int>(r) + 1;
            const PlacementsDemiTraits p = RegleDessusDessous(CodeDuMorceau(fw::ToInt32(table_(ligne, Trait::kCodeArrivee))),
                                                              CodeDuMorceau(fw::ToInt32(table_(ligne, Trait::kCodeDepart))));
            return p.a != p.b;
        };
        auto entre = [&](const Chemin& ligne, const Chemin& section, const Chemin& ligneAvant, const Chemin& sectionAvant) {
            const std::array<Point2D, 2> bouts = BoutsDuMilieu(section), avant = BoutsDuMilieu(sectionAvant);
            for (size_t k = 0; k < 2; ++k) {
                const double d = DistanceAuChemin(bouts[k], ligne);
                if (d < limite && d < DistanceAuChemin(avant[k], ligneAvant) - 1e-9) return true;
            }
            return false;
        };
        auto gene = [&](size_t r) {
            const Voisin& t = traits_[r];
            for (uint64_t l : t.liens) {
                auto it = std::lower_bound(parLien.begin(), parLien.end(), std::pair<uint64_t, size_t>{l, 0});
                for (; it != parLien.end() && it->first == l; ++it) {
                    const size_t u = it->second;
                    if (u == r) continue;
                    const Voisin& v = traits_[u];
                    if (MemeBrin(t.chemin, v.chemin)) continue;
                    if ((change(u) && entre(t.chemin, v.chemin, t.depart, v.chemin)) ||
                        (change(r) && entre(v.chemin, t.chemin, v.chemin, t.depart)))
                        return true;
                }
            }
            return false;
        };
        for (size_t r : reduits)
            while (traits_[r].echelle < 1 && gene(r)) {
                const double e = traits_[r].echelle + 0.1;
                Retrecir(r, e > 1 - 1e-9 ? 1.0 : e);
            }
    }
    // A mitre point nearer than this many band widths to a line: their bands
    // run into each other (the edges' own construction takes a little of
    // the width). Two lines do nearer than degagement_.
    static constexpr double kOnglets = 5.0 / 12;
    static constexpr double kCosinusSansOnglet = 0.9396926207859084;  // cos 20 degrees

    // Whether two legs, of scalar product `scalaire` and product of squared
    // lengths `carres`, turn by less than 20 degrees: scalaire >
    // kCosinusSansOnglet * sqrt(carres). (Compared as squares where they lie
    // well apart, the root taken only near the limit.)
    static bool PasDOnglet(double scalaire, double carres) {
        if (!(scalaire > 0)) return false;
        const double gauche = scalaire * scalaire, droite = kCosinusSansOnglet * kCosinusSansOnglet * carres;
        if (gauche > droite * (1 + 1e-9)) return true;
        if (gauche < droite * (1 - 1e-9)) return false;
        return scalaire > kCosinusSansOnglet * std::sqrt(carres);
    }

    static uint64_t Lien(int a, int b) {
        const auto p = static_cast<uint32_t>(std::min(a, b)), q = static_cast<uint32_t>(std::max(a, b));
        return (static_cast<uint64_t>(p) << 32) | q;
    }
    static bool Fini(const BoiteDuTrait& t) {
        return std::isfinite(t.x0) && std::isfinite(t.y0) && std::isfinite(t.x1) && std::isfinite(t.y1);
    }
    // (Only the loops held at their tips, when `auxPointes`.) A trait steps
    // down by tenths; in the curve drawers one whose least scale lies
    // between two tenths (a loop round its point, see Plancher) takes that
    // scale as its last step: at a crossing angle of 60, the loop of a
    // corner of 318 degrees round a point of degree two and the trait of the
    // corner across its merged face, drawn in to 0.7 (its least scale 0.67)
    // and to half size, still ran into each other and both went back to
    // their first drawing; at its least scale they keep clear.
    bool PeutRetrecir(size_t r, bool auxPointes) const {
        const Voisin& t = traits_[r];
        if (auxPointes && !t.jusquALaPointe) return false;
        const bool jusquAuPlancher = t.jusquALaPointe || Courbes();
        return (t.echelle - 0.1 > t.plancher - 1e-9 || (jusquAuPlancher && t.echelle > t.plancher + 1e-9)) &&
               AutourDuCoin(t, t.echelle - 0.1);
    }

    // The least scale a trait of path d may be drawn at: half its size, or,
    // for the loop of a corner wider than flat that turns round its point
    // (the point between the middle of its crossing points and its middle
    // point), the scale that brings its middle point in to that point.
    // Drawn smaller than that, the loop crossed its own point: at a
    // crossing angle of 60 the loops round the dodecahedron's net's outer
    // points of 252 degrees, drawn in away from the neighbouring pentagon's
    // traits, passed over those points. In the curve drawers, which may
    // take that scale as a step (see PeutRetrecir), it keeps the middle
    // point an eighth of a band beyond the point (a line onto its point
    // runs over it), and it holds the loop round a dead end too (a corner
    // of 360 degrees, its two crossing points one), whose middle point
    // nothing else holds there (TenirLaPointe holds the straight drawer's
    // and Encapsulation's): at a crossing angle of 60, the loop round a
    // dead end of a knot with links taken out, drawn in to 0.6 away from
    // the strands on either side of it in its merged face, ended its middle
    // point 8.6 px short of its point.
    double Plancher(const Chemin& d, double angle, const GraphTable& graphe, int point) const {
        if (!(angle > 180 && (angle < 360 || Courbes())) || point < 1 || point > graphe.ListCount()) return kPlusPetit;
        const Point2D m{(d[0].x + d[6].x) / 2, (d[0].y + d[6].y) / 2}, pi{graphe.X(point - 1), graphe.Y(point - 1)};
        const double l = Distance(m, d[3]);
        if (!(l > 0)) return kPlusPetit;
        const double s = ((pi.x - m.x) * (d[3].x - m.x) + (pi.y - m.y) * (d[3].y - m.y)) / l;
        if (!(s > 0) || !(s < l)) return kPlusPetit;
        return std::max(kPlusPetit, Courbes() ? std::min(1.0, (s + w_ / 8) / l) : s / l);
    }
    bool Courbes() const { return !droit_ && !pointesTenues_; }

    // Where a loop drawn in about its crossings would leave its point, its
    // middle point is held at a margin beyond the point.
    // - The straight drawer's loop of a corner wider than flat (a dead
    //   end's too) is drawn as its polygon, whose controls stand out past
    //   the curve of its turn: drawn in away from the polygons of its face,
    //   the polygon passed over its point. Its point is kept an eighth of a
    //   band inside (or as far as the first drawing keeps it, when nearer;
    //   none for a loop drawn on the wrong side of it), held only where the
    //   polygon would not keep it so.
    // - With `pointesTenues` (Encapsulation), a dead end's pointed tip,
    //   at the frame point beyond its end point on its link's line, is held
    //   half a band beyond its end point: drawn in further, where two dead
    //   ends' links meet at 35 degrees, the loops drawn in away from each
    //   other passed 0.29 band inside their points. Past that scale the
    //   loop is drawn thinner, and leaves its crossing as before (a tip
    //   already nearer is held where it is).
    // - With `pointesTenues`, the loop round the point of any other
    //   corner wider than flat whose tip, at its least scale, still lies
    //   more than half a band beyond its point may be drawn as small as the
    //   scale that brings its tip there, and is held there below it (a loop
    //   whose least scale brings it nearer is drawn as before): at the
    //   factory settings (frame distance 30 px, links of some 40 px) the
    //   frame tip of a corner of 299 degrees at a point of degree two lay
    //   59 px beyond its point, across a face merged over links taken out,
    //   over the bands of the corners at its far side; at half size it
    //   still lay 19 px beyond its point, on those bands, and went back to
    //   its first drawing. Held half a band beyond its point, it goes round
    //   its point as a small leaf, clear of them.
    void TenirLaPointe(Voisin& t, double angle, const GraphTable& graphe, int point, bool impasse) const {
        t.garde = t.pointeTenue = 0;
        t.jusquALaPointe = false;
        if (point < 1 || point > graphe.ListCount()) return;
        t.coin = {graphe.X(point - 1), graphe.Y(point - 1)};
        double marge = 0;
        if (droit_ && angle > 180) {
            const double cote = outils_contours::CoteDeLaLigne(t.coin, t.depart);
            if (!(cote > 0)) return;
            marge = t.garde = std::min(w_ / 8, cote);
        } else if (pointesTenues_ && (impasse || angle > 180)) {
            marge = w_ / 2;
        } else {
            return;
        }
        const Chemin& d = t.depart;
        const Point2D m{(d[0].x + d[6].x) / 2, (d[0].y + d[6].y) / 2};
        const double vx = d[3].x - m.x, vy = d[3].y - m.y, l = std::hypot(vx, vy);
        if (!(l > 1e-9)) return;
        const double avant = ((t.coin.x - m.x) * vx + (t.coin.y - m.y) * vy) / l;
        t.pointeTenue = std::clamp((avant + marge) / l, 0.0, 1.0);
        if (pointesTenues_ && !impasse && !droit_) {
            if (t.pointeTenue > 0 && t.pointeTenue < t.plancher)
                t.plancher = t.pointeTenue, t.jusquALaPointe = true;
            else
                t.pointeTenue = 0;
        }
    }

    // Trait t's path at scale e about its crossing points, its middle point
    // (its tangent there drawn in with the rest) held where TenirLaPointe
    // says: at a dead end of a face merged across links taken out, the
    // straight loop drawn in to half size, away from the loop across the
    // face that its polygon's corner ran into, ended 25 px short of its
    // point, while its sides had room to come in.
    static Chemin CheminA(const Voisin& t, double e) {
        Chemin c = outils_contours::CheminReduit(t.depart, e);
        if (!(e < t.pointeTenue) ||
            (t.garde > 0 && outils_contours::CoteDeLaLigne(t.coin, c) >= t.garde * (1 - 1e-9)))
            return c;
        const Chemin tenu = outils_contours::CheminReduit(t.depart, t.pointeTenue);
        const Point2D d{tenu[3].x - c[3].x, tenu[3].y - c[3].y};
        for (size_t k : {2, 3, 4}) c[k] = {c[k].x + d.x, c[k].y + d.y};
        return c;
    }

    // Whether trait t drawn at scale e keeps its corner's point inside its
    // loop as far as the straight drawer must.
    static bool AutourDuCoin(const Voisin& t, double e) {
        return !(t.garde > 0) || outils_contours::CoteDeLaLigne(t.coin, CheminA(t, e)) >= t.garde * (1 - 1e-9);
    }

    // The traits drawn smaller.
    std::vector<size_t> Reduits() const {
        std::vector<size_t> r;
        for (size_t t : cedants_)
            if (traits_[t].echelle < 1) r.push_back(t);
        return r;
    }

    // The pairs (r, u) of a trait r of `actifs` and another trait u that run
    // into each other, in the order of u, side by side.
    std::vector<std::pair<size_t, size_t>> Collisions(const std::vector<size_t>& actifs) {
        std::vector<std::pair<size_t, size_t>> paires;
        if (actifs.empty()) return paires;
        grille_.Ranger(boites_, actifs, w_);
        const int n = static_cast<int>(traits_.size());
        const int parTache = fw::ItemsPerTask(n, 16, 256);
        const int parts = (n + parTache - 1) / parTache;
        std::vector<std::vector<std::pair<size_t, size_t>>> parPart(static_cast<size_t>(parts));
        const int fils = fw::ThreadCount(0);
        if (visites_.size() < static_cast<size_t>(fils)) visites_.resize(static_cast<size_t>(fils));
        // (Each thread starts its walk when it takes its first part.)
        std::vector<char> commencees(static_cast<size_t>(fils), 0);
        fw::ParallelForParticipants(parts, fils, [&](int part, int qui) {
            outils_contours::GrilleDeBoites::Visite& v = visites_[static_cast<size_t>(qui)];
            if (!commencees[static_cast<size_t>(qui)]) {
                outils_contours::GrilleDeBoites::Commencer(v, boites_.size());
                commencees[static_cast<size_t>(qui)] = 1;
            }
            const size_t a = static_cast<size_t>(part) * parTache, b = std::min(traits_.size(), a + parTache);
            for (size_t u = a; u < b; ++u)
                grille_.VoisinsDe(boites_, u, v, [&](size_t r) {
                    if (SeGenent(r, u))
                        parPart[static_cast<size_t>(part)].push_back({r, u});
                });
        });
        for (const auto& p : parPart) paires.insert(paires.end(), p.begin(), p.end());
        return paires;
    }

    // The first pass's pairs, every trait taken: those of the last run
    // between traits that took their traces, and those of the others found
    // anew, when few traits are new; else all found anew. Kept for the next
    // run.
    std::vector<std::pair<size_t, size_t>> PremieresCollisions() {
        std::vector<std::pair<size_t, size_t>> paires;
        std::vector<size_t> nouveaux;
        bool reprises = pairesReprises_;
        if (reprises) {
            for (size_t r : cedants_)
                if (memoire_.repris[r] == kAucunTrace) nouveaux.push_back(r);
            reprises = nouveaux.size() <= 32;
        }
        if (!reprises) {
            paires = Collisions(cedants_);
        } else {
            const std::vector<uint32_t>& par = memoire_.reprisPar;
            for (auto [a, b] : memoire_.paires) {
                const uint32_t r = par[a], u = par[b];
                if (r != kAucunTrace && u != kAucunTrace) paires.push_back({r, u});
            }
            // The traits near the box of the new ones, each tried with each
            // new one, as the walk of the grid tries them: the trait of the
            // lower row first, set in the grid a width larger, the other as it
            // is, neither spread over too many widths for the grid (a pair of
            // new ones once).
            using outils_contours::GrilleDeBoites;
            auto tente = [&](size_t x, size_t y) {
                return !GrilleDeBoites::TropEtendue(boites_[x], w_, w_) &&
                       !GrilleDeBoites::TropEtendue(boites_[y], 0.0, w_) && SeGenent(x, y);
            };
            const double loin = degagement_ * w_;
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (size_t u : nouveaux) {
                const BoiteDuTrait& b = boites_[u];
                x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
            }
            for (size_t r : cedants_) {
                const BoiteDuTrait& b = boites_[r];
                if (b.x1 + loin < x0 || x1 + loin < b.x0 || b.y1 + loin < y0 || y1 + loin < b.y0) continue;
                const bool neuf = memoire_.repris[r] == kAucunTrace;
                for (size_t u : nouveaux) {
                    if (r == u || (neuf && r > u)) continue;
                    const size_t x = std::min(r, u), y = std::max(r, u);
                    if (tente(x, y)) paires.push_back({x, y});
                }
            }
        }
        std::vector<std::pair<uint32_t, uint32_t>>& gardees = memoire_.nouvellesPaires;
        gardees.clear();
        for (auto [r, u] : paires) gardees.push_back({static_cast<uint32_t>(r), static_cast<uint32_t>(u)});
        std::swap(memoire_.paires, gardees);
        memoire_.pairesValables = true;
        memoire_.degagementDesPaires = degagement_;
        return paires;
    }

    // Two traits with no link in common whose boxes lie within the distance
    // of two lines whose bands run into each other.
    bool Proches(const BoiteDuTrait& a, const BoiteDuTrait& b) const {
        const double loin = degagement_ * w_;
        if (a.x1 + loin < b.x0 || b.x1 + loin < a.x0 || a.y1 + loin < b.y0 || b.y1 + loin < a.y0) return false;
        for (uint64_t la : a.liens)
            for (uint64_t lb : b.liens)
                if (la == lb) return false;
        return true;
    }

    // The line as drawn (points closer than rounding taken once), its mitre
    // points and its box.
    void Tracer(size_t r) {
        Voisin& t = traits_[r];
        const Chemin& c = t.chemin;
        t.nombrePoints = 0;
        auto ajouter = [&t](Point2D p) {
            if (t.nombrePoints > 0) {
                const Point2D q = t.trace[static_cast<size_t>(t.nombrePoints - 1)];
                if (std::fabs(p.x - q.x) + std::fabs(p.y - q.y) < 1e-7) return;
            }
            t.trace[static_cast<size_t>(t.nombrePoints++)] = p;
        };
        // (The points the mitres are taken at, as points of the line.)
        std::array<int, kPoints> sommets{};
        int nombreSommets = 0;
        auto sommet = [&] {
            if (nombreSommets == 0 || sommets[static_cast<size_t>(nombreSommets - 1)] != t.nombrePoints - 1)
                sommets[static_cast<size_t>(nombreSommets++)] = t.nombrePoints - 1;
        };
        if (droit_) {
            for (Point2D p : c) ajouter(p), sommet();
        } else {
            // (PointSurCubique at k / kPasParMoitie, its weights taken once.)
            static constexpr std::array<Poids, kPasParMoitie + 1> kPoidsDuTrace = PoidsDesPas<kPasParMoitie>();
            const Cubic a{c[0], c[1], c[2], c[3]}, b{c[3], c[4], c[5], c[6]};
            for (size_t k = 0; k <= kPasParMoitie; ++k) {
                ajouter(Pese(a, kPoidsDuTrace[k]));
                if (k % kPasDesOnglets == 0) sommet();
            }
            for (size_t k = 1; k <= kPasParMoitie; ++k) {
                ajouter(Pese(b, kPoidsDuTrace[k]));
                if (k % kPasDesOnglets == 0) sommet();
            }
        }
        // The mitre points of the turns of 20 degrees and more (below, the
        // mitre lies within a sixtieth of a band of the edges of either leg,
        // which the distance between the lines already measures).
        t.nombreOnglets = 0;
        for (int s = 1; s + 1 < nombreSommets; ++s) {
            const int k = sommets[static_cast<size_t>(s)];
            const Point2D a = t.trace[static_cast<size_t>(sommets[static_cast<size_t>(s - 1)])];
            const Point2D v = t.trace[static_cast<size_t>(k)];
            const Point2D b = t.trace[static_cast<size_t>(sommets[static_cast<size_t>(s + 1)])];
            const double ux = v.x - a.x, uy = v.y - a.y, vx = b.x - v.x, vy = b.y - v.y;
            if (PasDOnglet(ux * vx + uy * vy, (ux * ux + uy * uy) * (vx * vx + vy * vy))) continue;
            Point2D o;
            if (outils_contours::PointDOnglet(a, v, b, w_, o)) {
                t.sommetDeLOnglet[static_cast<size_t>(t.nombreOnglets)] = k;
                t.onglets[static_cast<size_t>(t.nombreOnglets++)] = o;
            }
        }
        // A half lies within the hull of its controls.
        auto ecart = [](Point2D a, Point2D b, Point2D k1, Point2D k2) {
            return std::sqrt(std::max(Distance2PointSegment(k1, a, b), Distance2PointSegment(k2, a, b)));
        };
        t.ecartA = ecart(c[0], c[3], c[1], c[2]);
        t.ecartB = ecart(c[3], c[6], c[4], c[5]);
        t.portee = 0;
        for (int k = 0; k < t.nombreOnglets; ++k)
            t.portee = std::max(t.portee, Distance(t.onglets[static_cast<size_t>(k)],
                                                   t.trace[static_cast<size_t>(t.sommetDeLOnglet[static_cast<size_t>(k)])]));
        t.x0 = t.y0 = 1e300, t.x1 = t.y1 = -1e300;
        auto etendre = [&t](Point2D p) {
            t.x0 = std::min(t.x0, p.x), t.y0 = std::min(t.y0, p.y), t.x1 = std::max(t.x1, p.x), t.y1 = std::max(t.y1, p.y);
        };
        for (int k = 0; k < t.nombrePoints; ++k) etendre(t.trace[static_cast<size_t>(k)]);
        for (int k = 0; k < t.nombreOnglets; ++k) etendre(t.onglets[static_cast<size_t>(k)]);
        if (t.nombrePoints == 0) t.x0 = std::nan("");
        Boite(r);
    }
    void Boite(size_t r) {
        const Voisin& t = traits_[r];
        boites_[r] = {t.x0, t.y0, t.x1, t.y1, {t.liens[0], t.liens[1]}, {t.chemin[0], t.chemin[3], t.chemin[6]},
                      t.ecartA, t.ecartB, t.portee};
    }

    // Trait r at scale e about its crossing points.
    void Retrecir(size_t r, double e) {
        traits_[r].echelle = e;
        traits_[r].chemin = CheminA(traits_[r], e);
        cles_[r] = CleDuChemin(traits_[r].chemin);
        Tracer(r);
    }

    static double DistanceALaLigne(Point2D q, const Voisin& t) {
        double m = 1e300;
        for (int k = 1; k < t.nombrePoints; ++k)
            m = std::min(m, Distance2PointSegment(q, t.trace[static_cast<size_t>(k - 1)], t.trace[static_cast<size_t>(k)]));
        if (t.nombrePoints == 1) m = std::pow(Distance(q, t.trace[0]), 2.0);
        return std::sqrt(m);
    }

    // Traits x and y, with no link in common, whose bands run into each
    // other. (Their boxes and chords are looked at first, then their lines.)
    bool SeGenent(size_t x, size_t y) const {
        return Proches(boites_[x], boites_[y]) && !CordesDegagees(boites_[x], boites_[y]) &&
               LignesSeGenent(traits_[x], traits_[y]);
    }

    // Whether the lines of two traits keep clear of each other, as the
    // chords of their halves show.
    bool CordesDegagees(const BoiteDuTrait& a, const BoiteDuTrait& b) const {
        const double loin = degagement_ * w_;
        // The least the two lines can lie apart, from their halves' chords:
        // at that distance or more they are clear of each other.
        auto degages = [&](double m) {
            return m >= loin && m - a.portee >= kOnglets * w_ && m - b.portee >= kOnglets * w_;
        };
        // The boxes of two chords lie no farther apart than the chords (less
        // a margin for rounding): a pair whose boxes are clear is clear, and
        // one pair that is not makes the whole not.
        bool clairs = true;
        for (int h = 0; h < 2 && clairs; ++h)
            for (int g = 0; g < 2 && clairs; ++g) {
                const Point2D a0 = a.bouts[static_cast<size_t>(h)], a1 = a.bouts[static_cast<size_t>(h + 1)];
                const Point2D b0 = b.bouts[static_cast<size_t>(g)], b1 = b.bouts[static_cast<size_t>(g + 1)];
                const double ea = h == 0 ? a.ecartA : a.ecartB, eb = g == 0 ? b.ecartA : b.ecartB;
                const double gx = std::max({0.0, std::min(b0.x, b1.x) - std::max(a0.x, a1.x),
                                            std::min(a0.x, a1.x) - std::max(b0.x, b1.x)});
                const double gy = std::max({0.0, std::min(b0.y, b1.y) - std::max(a0.y, a1.y),
                                            std::min(a0.y, a1.y) - std::max(b0.y, b1.y)});
                const double echelle = std::max({w_, std::fabs(a0.x), std::fabs(a0.y), std::fabs(a1.x), std::fabs(a1.y),
                                                 std::fabs(b0.x), std::fabs(b0.y), std::fabs(b1.x), std::fabs(b1.y)});
                if (degages(std::sqrt(gx * gx + gy * gy) - 1e-7 * echelle - ea - eb)) continue;
                const double m = std::sqrt(Distance2Segments(a0, a1, b0, b1)) - ea - eb;
                if (!std::isnan(m)) clairs = degages(m);  // (a distance not a number says nothing)
            }
        return clairs;
    }

    // Whether the lines of two traits near each other, with no link in
    // common, run into each other.
    bool LignesSeGenent(const Voisin& a, const Voisin& b) const {
        const double loin = degagement_ * w_;
        // The legs of each that come within that distance of the other's box
        // (the box holds the mitre points too).
        auto pres = [loin](const Voisin& t, const Voisin& de, std::array<int, kPoints>& jambes) {
            int n = 0;
            for (int k = 1; k < t.nombrePoints; ++k) {
                const Point2D p = t.trace[static_cast<size_t>(k - 1)], q = t.trace[static_cast<size_t>(k)];
                if (std::max(p.x, q.x) + loin < de.x0 || de.x1 + loin < std::min(p.x, q.x) ||
                    std::max(p.y, q.y) + loin < de.y0 || de.y1 + loin < std::min(p.y, q.y))
                    continue;
                jambes[static_cast<size_t>(n++)] = k;
            }
            return n;
        };
        std::array<int, kPoints> ja{}, jb{};
        // (One whose legs all lie farther off may still reach the other with
        // a mitre point, which its box holds: its mitres are looked at
        // against the other's legs near that box. The Encapsulation tip of
        // a corner of 303 degrees, at a point of degree two in a face merged
        // across a link taken out, ends in a mitre 25 px past its middle
        // point, which came to a third of a band from the line of the loop
        // across the face, while its legs lay more than a band from that
        // loop's box.)
        const int na = pres(a, b, ja), nb = pres(b, a, jb);
        if (na == 0 && nb == 0) return false;
        for (int x = 0; x < na; ++x) {
            const size_t k = static_cast<size_t>(ja[static_cast<size_t>(x)]);
            const Point2D a0 = a.trace[k - 1], a1 = a.trace[k];
            for (int y = 0; y < nb; ++y) {
                const size_t l = static_cast<size_t>(jb[static_cast<size_t>(y)]);
                const Point2D b0 = b.trace[l - 1], b1 = b.trace[l];
                if (outils_contours::BoitesEloignees(a0, a1, b0, b1, loin)) continue;
                if (Distance2Segments(a0, a1, b0, b1) < loin * loin) return true;
            }
        }
        // A mitre point near one of the other's legs near it.
        const double marge = kOnglets * w_;
        auto onglet = [marge](const Voisin& t, const Voisin& de, const std::array<int, kPoints>& jambes, int n) {
            for (int k = 0; k < t.nombreOnglets; ++k) {
                const Point2D o = t.onglets[static_cast<size_t>(k)];
                for (int y = 0; y < n; ++y) {
                    const size_t l = static_cast<size_t>(jambes[static_cast<size_t>(y)]);
                    if (Distance2PointSegment(o, de.trace[l - 1], de.trace[l]) < marge * marge) return true;
                }
            }
            return false;
        };
        return onglet(a, b, jb, nb) || onglet(b, a, ja, na);
    }

    // Whether drawing a smaller draws it away from b: a runs into b with a
    // part of its line more than a quarter band from its crossing points
    // (where it runs into b at a crossing point, which keeps its place, it
    // cannot give way).
    bool Cede(const Voisin& a, const Voisin& b) const {
        const Point2D p0 = a.chemin[0], p1 = a.chemin[6];
        auto libre = [&](Point2D q) { return Distance(q, p0) > w_ / 4 && Distance(q, p1) > w_ / 4; };
        for (int k = 0; k < a.nombrePoints; ++k) {
            const Point2D q = a.trace[static_cast<size_t>(k)];
            if (libre(q) && DistanceALaLigne(q, b) < degagement_ * w_) return true;
        }
        // A point of b near a leg of a, away from a's crossing points.
        for (int l = 0; l < b.nombrePoints; ++l) {
            const Point2D q = b.trace[static_cast<size_t>(l)];
            for (int k = 1; k < a.nombrePoints; ++k) {
                const Point2D a0 = a.trace[static_cast<size_t>(k - 1)], a1 = a.trace[static_cast<size_t>(k)];
                const double dx = a1.x - a0.x, dy = a1.y - a0.y, l2 = dx * dx + dy * dy;
                const double u = l2 > 0 ? std::clamp(((q.x - a0.x) * dx + (q.y - a0.y) * dy) / l2, 0.0, 1.0) : 0.0;
                const Point2D pied{a0.x + u * dx, a0.y + u * dy};
                if (Distance(q, pied) < degagement_ * w_ && libre(pied)) return true;
            }
        }
        for (int k = 0; k < a.nombreOnglets; ++k)
            if (libre(a.trace[static_cast<size_t>(a.sommetDeLOnglet[static_cast<size_t>(k)])]) &&
                DistanceALaLigne(a.onglets[static_cast<size_t>(k)], b) < kOnglets * w_)
                return true;
        return false;
    }

    DoubleArray2D& table_;
    double w_;
    bool droit_;
    bool pointesTenues_;
    double degagement_;  // two lines nearer than this many band widths run into each other
    RangsGardes<Voisin>& traits_;
    std::vector<uint64_t>& cles_;  // by trait, the key of its path
    std::vector<BoiteDuTrait>& boites_;  // by trait
    std::vector<outils_contours::GrilleDeBoites::Visite>& visites_;  // by thread
    std::vector<size_t>& cedants_;  // the rows (less one) of the traits drawn, which may give way
    outils_contours::GrilleDeBoites& grille_;
    outils_contours::Groupes& groupes_;  // the traits found running into each other together
    MemoireDuDegagement& memoire_;
    bool pairesReprises_ = false;  // the last run's first pairs serve
};

}  // namespace

bool DegagerLesTraits(DocumentModel& doc, bool droit, bool pointesTenues, double degagement) {
    static thread_local MemoireDuDegagement memoire;
    // (Let go, the traces stay as room for the next run.)
    const uint64_t g = generationGardee.load(std::memory_order_relaxed);
    const bool gardes = g == memoire.generation;
    memoire.generation = g;
    return Degagement(doc.ArrayStringBandelettes, doc.ListBoxPointsGraphe, doc.LargeurBande, droit, pointesTenues,
                      degagement, memoire, gardes)
        .Degager();
}

bool LesBandesSeGenent(const Point2D* a, size_t na, const Point2D* b, size_t nb, double w) {
    const double lignes = w * 11 / 12, onglets = w * 5 / 12;
    for (size_t k = 1; k < na; ++k)
        for (size_t l = 1; l < nb; ++l)
            if (Distance2Segments(a[k - 1], a[k], b[l - 1], b[l]) < lignes * lignes) return true;
    auto onglet = [&](const Point2D* p, size_t np, const Point2D* de, size_t nde) {
        for (size_t v = 1; v + 1 < np; ++v) {
            Point2D o;
            if (!outils_contours::PointDOnglet(p[v - 1], p[v], p[v + 1], w, o)) continue;
            for (size_t l = 1; l < nde; ++l)
                if (Distance2PointSegment(o, de[l - 1], de[l]) < onglets * onglets) return true;
        }
        return false;
    };
    return onglet(a, na, b, nb) || onglet(b, nb, a, na);
}

}  // namespace median_detail

// The star median methods, "Alhambra" (Hankin's rays) and "Voronoï" (rays, or
// the chord between the two crossing points at narrow corners).
//
// Every corner (j, i, k) gets one straight trait. Its two crossing points lie
// on the links j-i and i-k; from each a ray leaves at the crossing angle
// `AngleCroisement` into the corner, and the two rays are cut where they meet:
// the trait runs P0 -> tip -> P1, and P0, tip, P1, i is one cell of the star
// around i. A corner wider than `AngleLimiteCoin` gets a tip on its bisector
// instead, reached through the two ray ends. The star methods know two
// crossings only: the walls and the oriented codes are drawn as code "1".
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "engine/ContoursEtoiles.h"
#include "framework/core/Text.h"

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::DeuxPi;
using ModuleDessin::Pi;
using ModuleDessin::Point2D;
using contours_etoiles::Croisement;
using contours_etoiles::PointADistance;

enum class Methode { Hankin, Voronoi };

double Distance(Point2D a, Point2D b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point2D Milieu(Point2D a, Point2D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Upper case, then the walls and oriented codes folded into "1".
char CodePlie(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    switch (c) {
        case '3': case '4': case 'R': case 'S': case 'T': case 'U': case 'V': case 'W':
            return '1';
        default:
            return c;
    }
}

// The crossing point of the link between the far point and the corner point.
// Code "1": the midpoint moved towards the corner point by `DeltaCroisement`
// half-lengths; code "2": the midpoint moved by `DeltaCroisementP`
// half-lengths to the left of the direction of travel (far point to corner on
// the arriving link, corner to far point on the leaving one). A code that no
// link tool writes keeps the midpoint.
Point2D PointDeCroisement(const DocumentModel& doc, char code, Point2D loin, Point2D coin, bool arrivee) {
    if (code == '1') {
        const double d = doc.DeltaCroisement;
        return {((1 - d) * loin.x + (1 + d) * coin.x) / 2, ((1 - d) * loin.y + (1 + d) * coin.y) / 2};
    }
    const Point2D m = Milieu(loin, coin);
    if (code != '2') return m;
    const double theta =
        arrivee ? AngleTrigonometrique(loin.x, loin.y, coin.x, coin.y) : AngleTrigonometrique(coin.x, coin.y, loin.x, loin.y);
    return PointADistance(m, doc.DeltaCroisementP * (Distance(loin, coin) / 2), theta + DemiPi);
}

// Where the ray from p0 through c1 meets the ray from p1 through c4; nothing
// when the two run within one degree of parallel. Rays that meet at (within
// rounding of) a crossing point, or whose lines cross behind one (the rays
// part there, and their lines meet on the far side of the link, away from the
// corner), give the middle of the two crossing points: the trait runs
// straight from one to the other and passes from over to under halfway, not
// at the crossing.
std::optional<Point2D> PointeDesRayons(Point2D p0, Point2D c1, Point2D p1, Point2D c4) {
    const ModuleDessin::IntersectionResult x = Croisement(p0, c1, c4, p1);
    if (x.paralleles) return std::nullopt;
    const Point2D pm{x.x, x.y};
    auto devant = [&pm](Point2D s, Point2D vers) {
        return !contours_etoiles::Confondus(pm, s) &&
               (pm.x - s.x) * (vers.x - s.x) + (pm.y - s.y) * (vers.y - s.y) > 0;
    };
    if (!devant(p0, c1) || !devant(p1, c4)) return Milieu(p0, p1);
    return pm;
}

// A ray from the crossing point p that ends at c beyond the tip's tangent
// (the line from the tip pm through its control q) is cut where it meets the
// tangent, so that the half runs on towards the tip instead of turning back;
// a cut nearer the tip than q takes q's place.
void ArreterSurLaTangente(Point2D p, Point2D& c, Point2D pm, Point2D q) {
    const double tx = q.x - pm.x, ty = q.y - pm.y;
    auto cote = [&](Point2D z) { return tx * (z.y - pm.y) - ty * (z.x - pm.x); };
    const double cp = cote(p), cc = cote(c);
    if (!(cp * cc < 0)) return;
    const Point2D x{p.x + (c.x - p.x) * cp / (cp - cc), p.y + (c.y - p.y) * cp / (cp - cc)};
    const double avant = (x.x - pm.x) * tx + (x.y - pm.y) * ty;
    c = avant > tx * tx + ty * ty ? x : q;
}

void Ecrire(DoubleArray2D& t, int r, int c, Point2D p) {
    t(r, c) = p.x;
    t(r, c + 1) = p.y;
}

void AjouterCellule(std::string& liste, Point2D p0, Point2D pm, Point2D p1, Point2D pi) {
    for (Point2D p : {p0, pm, p1, pi}) {
        liste += fw::Str(p.x);
        liste += ';';
        liste += fw::Str(p.y);
        liste += ';';
    }
    liste += '/';
}

void CalculTraitsEtoiles(DocumentModel& doc, Methode methode) {
    // No row of an earlier run is kept: every corner is computed anew.
    NettoyageBandelettes(doc);
    doc.ListePolygonesEntrelacs.clear();
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int n = coins.Count();
    table.ReserveRows(n + 1);
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };
    const bool hankin = methode == Methode::Hankin;
    // Each document waves with its own switch.
    const bool ondulation = hankin && doc.ListeParametresCourbeBooleanWindow[5];
    const double limiteVoronoi = std::fabs(doc.AngleLimiteVoronoi);

    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const char codeA = CodePlie(graphe.LinkCode(j, i));
        const char codeB = CodePlie(graphe.LinkCode(i, k));
        const int r = table.AppendRow();
        table(r, Trait::kCodeArrivee) = static_cast<unsigned char>(codeA);
        table(r, Trait::kCodeDepart) = static_cast<unsigned char>(codeB);
        table(r, Trait::kPointArrivee) = j;
        table(r, Trait::kPointCoin) = i;
        table(r, Trait::kPointDepart) = k;
        table(r, Trait::kLigneCoin) = q;
        const Point2D pj = point(j), pi = point(i), pk = point(k);

        const Point2D p0 = PointDeCroisement(doc, codeA, pj, pi, true);
        const Point2D p1 = PointDeCroisement(doc, codeB, pk, pi, false);
        Ecrire(table, r, 1, p0);
        Ecrire(table, r, 5, p1);

        const double hA = Distance(pj, pi) / 2, hB = Distance(pi, pk) / 2;
        doc.LongueurPointe = (hA + hB) / 4 * doc.CoeffLongueurPointeCoin;
        table(r, Trait::kAngle) = coin.angle;
        const double a = table(r, Trait::kAngle) * Pi / 180;
        double bissectrice = AngleTrigonometrique(pi.x, pi.y, pj.x, pj.y) - a / 2;
        if (bissectrice < 0) bissectrice = bissectrice + DeuxPi;
        doc.LongueurTangenteCoin = hA * 0.3 * doc.CoeffPointes;

        const bool petitAngle = (hankin ? a > 0 : true) && a <= doc.AngleLimiteCoin;
        double rA = 0, rB = 0;
        if (petitAngle) {
            // Two links of no length leave no room for the rays.
            const double somme = hA + hB;
            if (somme > 0) {
                const double d = Distance(Milieu(pj, pi), Milieu(pi, pk));
                rA = d * hA / somme * 0.9 * doc.CoeffCotesPetitAngle;
                rB = d * hB / somme * 0.9 * doc.CoeffCotesPetitAngle;
            }
        } else {
            rA = hA * doc.CoeffCotesGrandAngle;
            rB = hB * doc.CoeffCotesGrandAngle;
        }

        // Narrow corners of the Voronoi method follow the chord j -> k.
        const bool corde = !hankin && std::fabs(a) <= limiteVoronoi;
        Point2D c1, c4;
        if (corde) {
            const double c = AngleTrigonometrique(pj.x, pj.y, pk.x, pk.y);
            c1 = PointADistance(p0, Distance(p0, p1) / 4, c);
            c4 = PointADistance(p1, Distance(c1, p1) / 4, c + Pi);
        } else {
            c1 = PointADistance(p0, rA, AngleTrigonometrique(pj.x, pj.y, pi.x, pi.y) + doc.AngleCroisement);
            c4 = PointADistance(p1, rB, AngleTrigonometrique(pi.x, pi.y, pk.x, pk.y) + Pi - doc.AngleCroisement);
        }
        Ecrire(table, r, 3, c1);
        Ecrire(table, r, 7, c4);

        if (!petitAngle) {
            const Point2D pm = PointADistance(pi, doc.LongueurPointe, bissectrice);
            const double g = AngleTrigonometrique(pi.x, pi.y, pm.x, pm.y);
            Point2D c2 = PointADistance(pm, doc.LongueurTangenteCoin, g + doc.AngleTangenteCoin);
            Point2D c3 = PointADistance(pm, doc.LongueurTangenteCoin, g - doc.AngleTangenteCoin);
            // In a corner only a little wider than the limit the rays reach
            // past the tip's tangent: each stops on it.
            ArreterSurLaTangente(p0, c1, pm, c2);
            ArreterSurLaTangente(p1, c4, pm, c3);
            Ecrire(table, r, 3, c1);
            Ecrire(table, r, 7, c4);
            Ecrire(table, r, 9, pm);
            Ecrire(table, r, 11, c2);
            Ecrire(table, r, 13, c3);
        } else {
            if (ondulation) {
                c1 = ModuleDessin::RotationXY(p0.x, p0.y, c1.x, c1.y, doc.AngleOndulation);
                c4 = ModuleDessin::RotationXY(p1.x, p1.y, c4.x, c4.y, doc.AngleOndulation);
            }
            Point2D pm;
            bool cellule = true;
            if (corde) {
                pm = Milieu(p0, p1);
            } else {
                const std::optional<Point2D> x = PointeDesRayons(p0, c1, p1, c4);
                if (x) {
                    pm = *x;
                } else {
                    // Rays within one degree of parallel: the tip is the
                    // arriving ray's end.
                    pm = c1;
                    cellule = !hankin;
                }
            }
            if (cellule) AjouterCellule(doc.ListePolygonesEntrelacs, p0, pm, p1, pi);
            Ecrire(table, r, 1, p0);
            Ecrire(table, r, 3, {(3 * p0.x + pm.x) / 4, (3 * p0.y + pm.y) / 4});
            Ecrire(table, r, 9, pm);
            Ecrire(table, r, 11, {(p0.x + 3 * pm.x) / 4, (p0.y + 3 * pm.y) / 4});
            Ecrire(table, r, 13, {(p1.x + 3 * pm.x) / 4, (p1.y + 3 * pm.y) / 4});
            Ecrire(table, r, 7, {(3 * p1.x + pm.x) / 4, (3 * p1.y + pm.y) / 4});
            Ecrire(table, r, 5, p1);
        }
        doc.BackgroundTask();
    }

    // When only the median lines are shown, the median method draws them,
    // with the straight drawer.
    median_detail::NumeroterEtEmettreAvec(doc, B_4_CalculTraitsContoursHankin2Array);
}

}  // namespace

void B_2_CalculTraitsMediansHankinArray(DocumentModel& doc) { CalculTraitsEtoiles(doc, Methode::Hankin); }

void B_2_CalculTraitsMedianVoronoiArray(DocumentModel& doc) { CalculTraitsEtoiles(doc, Methode::Voronoi); }

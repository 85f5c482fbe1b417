// The star methods over whole graphs (grids with links missing, jittered
// triangulations, random plane graphs with dead ends and separate pieces):
// every coordinate is finite, the rays leave the links at the crossing angle
// and meet at the tips, the band edges of the straight traits run at half the
// band width beside the median line, the outlines close at the tips, between
// sub-pieces and from one trait of a strand to the next, and the strands pass
// over and under in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EtoilesTestSupport.h"
#include "engine/PieceDrawers.h"

namespace {

using contours_test::Bord;
using contours_test::Fini;
using contours_test::PieceContour;
using etoiles_test::Cote;
using etoiles_test::Distance;
using etoiles_test::kPi;
using etoiles_test::Methode;
using etoiles_test::Pt;
using etoiles_test::Reglages;
using ModuleDessin::Point2D;

struct Graphe {
    std::string nom;
    planes::Graph g;
};

std::vector<Graphe> Graphes() {
    std::vector<Graphe> out;
    std::mt19937 rng(2024);
    out.push_back({"grid", planes::Grid(6, 7, 40, rng)});
    out.push_back({"grid with gaps", planes::Grid(8, 8, 35, rng, 0.8)});
    out.push_back({"triangulation", planes::Triangulation(7, 45, rng)});
    for (int n : {25, 60}) out.push_back({"random " + std::to_string(n), planes::RandomPlane(n, rng)});
    return out;
}

const Methode kMethodes[] = {Methode::Hankin, Methode::Voronoi};

// The settings tried on every graph.
std::vector<Reglages> Essais() {
    std::vector<Reglages> out;
    Reglages r;
    out.push_back(r);  // the factory settings
    r.divisions = 2;
    r.bandes = 3;
    r.largeur = 12;
    r.angleCroisement = kPi / 8;
    out.push_back(r);
    r.divisions = 1;
    r.bandes = 2;
    r.largeur = 8;
    r.delta = 0.2;
    r.deltaP = 0.15;
    r.angleCroisement = kPi / 3;
    out.push_back(r);
    return out;
}

// Settings where the constructions divide by zero if left alone: rays along
// the links, corner cuts along the tip's line.
std::vector<Reglages> Degeneres() {
    std::vector<Reglages> out;
    Reglages r;
    r.angleCroisement = 0;
    r.delta = 0.3;
    r.deltaP = 0.3;
    r.divisions = 1;
    out.push_back(r);
    r.angleCroisement = kPi / 2;
    r.angleTangente = kPi;
    r.bandes = 2;
    out.push_back(r);
    return out;
}

std::string Trace(const Graphe& g, Methode m, const Reglages& r) {
    return g.nom + " " + etoiles_test::Nom(m) + " divisions " + std::to_string(r.divisions) + " bands " +
           std::to_string(r.bandes) + " delta " + std::to_string(r.delta);
}

// A run with its trait table and its pieces, for one graph, method, code and
// settings.
struct Execution {
    EngineDoc e;
    contours_test::Releve releve;
    Execution(const planes::Graph& g, char code, Methode m, const Reglages& r) {
        releve = etoiles_test::EtageDesCourbes(e, g, code, m, r);
    }
    const DoubleArray2D& Table() const { return e.doc.ArrayStringBandelettes; }
    Point2D Sommet(double p) const {
        const int n = static_cast<int>(p);
        return {e.doc.ListBoxPointsGraphe.X(n - 1), e.doc.ListBoxPointsGraphe.Y(n - 1)};
    }
    // Straight trait: both halves are segments (the corner is no wider than
    // the limit).
    bool Droit(int r) const { return Table()(r, Trait::kAngle) * kPi / 180 <= e.doc.AngleLimiteCoin; }
    double Largeur(int bande, const Reglages& r) const { return r.largeur / r.bandes * (r.bandes - bande); }
    // The direction of the first leg of a half (0 for A, 1 for B), from its
    // crossing point into the trait; along the other half when the half has
    // no length (a tip on the crossing point).
    double Jambe(int row, int moitie) const {
        const Point2D de = Pt(Table(), row, moitie == 0 ? 1 : 5);
        for (int c : moitie == 0 ? std::vector<int>{3, 11, 9, 13, 7, 5} : std::vector<int>{7, 13, 9, 11, 3, 1})
            if (Distance(de, Pt(Table(), row, c)) > 1e-9) return etoiles_test::Cap(de, Pt(Table(), row, c));
        return 0;
    }
    bool Oblique(int row, int moitie) const {
        const DoubleArray2D& t = Table();
        const Point2D a = Sommet(t(row, moitie == 0 ? Trait::kPointArrivee : Trait::kPointDepart));
        const Point2D i = Sommet(t(row, Trait::kPointCoin));
        return std::fabs(std::sin(2 * (Jambe(row, moitie) - etoiles_test::Cap(a, i)))) > std::sin(10 * kPi / 180);
    }
    bool Etroit(int row) const {
        return std::fabs(Table()(row, Trait::kAngle) * kPi / 180) <= std::fabs(e.doc.AngleLimiteVoronoi);
    }
    // A straight Hankin trait whose rays run within a degree of parallel: its
    // tip is the arriving ray's end, and half B leaves its ray.
    bool RayonsParalleles(int row, const Reglages& r) const {
        if (!Droit(row)) return false;
        const DoubleArray2D& t = Table();
        const Point2D pj = Sommet(t(row, Trait::kPointArrivee)), pi = Sommet(t(row, Trait::kPointCoin)),
                      pk = Sommet(t(row, Trait::kPointDepart));
        const double a = etoiles_test::Cap(pj, pi) + r.angleCroisement,
                     b = etoiles_test::Cap(pk, pi) - r.angleCroisement;
        return std::fabs(std::sin(a - b)) < std::sin(kPi / 180) + 1e-12;
    }
};

TEST(EtoilesGraphes, CoordonneesFinies) {
    std::vector<Reglages> essais = Essais();
    for (const Reglages& r : Degeneres()) essais.push_back(r);
    for (const Graphe& g : Graphes())
        for (Methode m : kMethodes)
            for (const Reglages& r : essais)
                for (char code : {'1', '2'}) {
                    SCOPED_TRACE(Trace(g, m, r) + " code " + code);
                    Execution x(g.g, code, m, r);
                    const DoubleArray2D& t = x.Table();
                    ASSERT_GT(t.Ubound1(), 0);
                    for (int row = 1; row <= t.Ubound1(); ++row)
                        for (int c = 1; c <= 14; ++c) ASSERT_TRUE(std::isfinite(t(row, c))) << row << " " << c;
                    ASSERT_FALSE(x.releve.contours.empty());
                    for (const PieceContour& p : x.releve.contours)
                        for (int k = 1; k <= 32; ++k) ASSERT_TRUE(std::isfinite(p.m[static_cast<size_t>(k)])) << k;
                    for (const auto& p : x.releve.medianes)
                        for (int k = 1; k <= 16; ++k) ASSERT_TRUE(std::isfinite(p.m[static_cast<size_t>(k)])) << k;
                    for (std::string_view f : fw::SplitFields(x.e.doc.ListePolygonesEntrelacs, ";"))
                        if (!f.empty() && f != "/") {
                            ASSERT_TRUE(std::isfinite(fw::Val(f)));
                        }
                }
}

// The rays leave the crossing points at the crossing angle and the tip lies
// where they meet; under the chord rule the tip halves the chord. Rays that
// meet at a crossing point, or whose lines cross behind one (they part from
// there, and their lines meet on the far side of the link), give the middle
// of the two crossing points as the tip: the trait runs straight between
// them, and so do rays that meet less than a quarter of the band width short
// of a crossing point, where that half cannot hold the inner corner of the
// band turning at the tip, or whose tip lies within the band of the strand
// crossing there (such a straight tip may slide along the chord, to where
// its band changes level clear of the strands crossing it). A star tip
// that would run into another (on either side of a link taken out, where the
// rays reach across) is drawn smaller: its tip lies
// between the middle of the crossing points and where the rays meet, at
// least a fifth of the way out; or, where the rays meet beyond the chord
// (on the far side of it from the corner point) and the tip drawn in to a
// fifth still runs into the chords on both its links, on through the
// chord into its corner, no further than a fifth of that way on that side.
// A tip whose level change would leave the outer corner of a strand that
// bends at one of its crossings in the band of its far half runs straight
// between its crossings as well, and so may one with an end of its mitre in
// the band of a strand it crosses (weighed where the rays put the tips: the
// test asks only that such a strand stand there).
TEST(EtoilesGraphes, LesRayonsSeCoupentALaPointe) {
    int derriereEnTout = 0, plusPetitesEnTout = 0, presDUnCroisementEnTout = 0, glisseesEnTout = 0,
        horsDeLaCordeEnTout = 0, auDelaDeLaCordeEnTout = 0, auxCoinsEnTout = 0, auxFinsEnTout = 0;
    // A straight trait's tip: the middle of its crossing points, or slid
    // along the chord (within its middle three quarters) to where its band
    // changes level clear of the strands crossing it, or, where no place on
    // the chord is clear, moved off it into the corner (within the triangle
    // of the crossing points and the corner point pi, above the chord's
    // middle three quarters).
    auto surLaCorde = [&](Point2D pm, Point2D p0, Point2D p1, Point2D pi, double pres) {
        const Point2D mi = etoiles_test::Milieu(p0, p1);
        if (Distance(pm, mi) < pres) return true;
        const double l = Distance(p0, p1);
        const double t = ((pm.x - p0.x) * (p1.x - p0.x) + (pm.y - p0.y) * (p1.y - p0.y)) / (l * l);
        const bool auMilieu = t > 0.125 - 1e-9 && t < 0.875 + 1e-9;
        if (std::fabs(Cote(pm, p0, p1)) / std::max(l, 1.0) < 1e-9) {
            ++glisseesEnTout;
            return auMilieu;
        }
        ++horsDeLaCordeEnTout;
        return auMilieu && Cote(pm, p0, pi) * Cote(p1, p0, pi) > 0 && Cote(pm, p1, pi) * Cote(p0, p1, pi) > 0 &&
               Cote(pm, p0, p1) * Cote(pi, p0, p1) > 0;
    };
    for (const Graphe& g : Graphes())
        for (Methode m : kMethodes)
            for (double ac : {kPi / 8, kPi / 5, kPi / 3}) {
                SCOPED_TRACE(g.nom + " " + etoiles_test::Nom(m) + " " + std::to_string(ac));
                EngineDoc e;
                etoiles_test::Etoiles(e.doc, m);
                e.doc.AngleCroisement = ac;
                planes::Load(e, g.g);
                etoiles_test::MedianesEtoiles(e.doc, m);
                const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
                const GraphTable& gt = e.doc.ListBoxPointsGraphe;
                auto sommet = [&](int c, int r) {
                    const int p = static_cast<int>(t(r, c));
                    return Point2D{gt.X(p - 1), gt.Y(p - 1)};
                };
                // The level of each half (0 for A, 1 for B) at its crossing.
                auto place = [&](int r, int moitie) {
                    const PlacementsDemiTraits p = RegleDessusDessous(static_cast<char>(t(r, Trait::kCodeArrivee)),
                                                                      static_cast<char>(t(r, Trait::kCodeDepart)));
                    return moitie == 0 ? p.a : p.b;
                };
                // Whether, with its tip at x, trait r leaves in the band of
                // its far half the outer corner of the strand it crosses at
                // its half `moitie`'s crossing s, where that strand bends:
                // the mitre point of its halves' edges, (w/2) / sin of half
                // the angle between them from s, outside the bend (a bend of
                // 2 to 127 degrees, as the outline draws it), on the far
                // half's side of the mitre at x and within half a band of it.
                const double w = e.doc.LargeurBande;
                auto coinAuDela = [&](int r, int moitie, Point2D x) {
                    const Point2D s = Pt(t, r, moitie == 0 ? 1 : 5), loin = Pt(t, r, moitie == 0 ? 5 : 1);
                    std::vector<Point2D> departs;
                    for (int q = 1; q <= t.Ubound1(); ++q)
                        for (int mq : {0, 1}) {
                            if ((q == r && mq == moitie) || Distance(Pt(t, q, mq == 0 ? 1 : 5), s) > 1e-6) continue;
                            if (place(q, mq) == place(r, moitie) || place(q, mq) == Placement::Aucun) continue;
                            // Its first leg: to its first point off s.
                            const Point2D de = Pt(t, q, mq == 0 ? 1 : 5);
                            for (int c : mq == 0 ? std::array<int, 3>{3, 11, 9} : std::array<int, 3>{7, 13, 9})
                                if (const double l = Distance(de, Pt(t, q, c)); l > 1e-9) {
                                    departs.push_back({(Pt(t, q, c).x - de.x) / l, (Pt(t, q, c).y - de.y) / l});
                                    break;
                                }
                        }
                    if (departs.size() != 2) return false;
                    const Point2D u = departs[0], v = departs[1];
                    const double coude = std::acos(std::clamp(-(u.x * v.x + u.y * v.y), -1.0, 1.0));
                    if (coude < 2 * kPi / 180 || std::tan(coude / 2) >= 2) return false;
                    const Point2D dedans{u.x + v.x, u.y + v.y};
                    const double ld = std::hypot(dedans.x, dedans.y), loinDuCoin = w / std::hypot(u.x - v.x, u.y - v.y);
                    const Point2D o{s.x - dedans.x / ld * loinDuCoin, s.y - dedans.y / ld * loinDuCoin};
                    const double ll = Distance(loin, x), lp = Distance(s, x);
                    const Point2D n{(x.x - loin.x) / ll - (x.x - s.x) / lp, (x.y - loin.y) / ll - (x.y - s.y) / lp};
                    return (o.x - x.x) * n.x + (o.y - x.y) * n.y <= 0 && contours_etoiles::DistanceAuSegment(o, loin, x) < w / 2;
                };
                // Where the rays of row q meet, in front of both crossing
                // points (nothing for rays within a degree of parallel, or
                // that part).
                auto rencontre = [&](int q) -> std::optional<Point2D> {
                    const Point2D pj = sommet(Trait::kPointArrivee, q), pi = sommet(Trait::kPointCoin, q),
                                  pk = sommet(Trait::kPointDepart, q);
                    const Point2D p0 = Pt(t, q, 1), p1 = Pt(t, q, 5);
                    const double aA = ac + t(q, Trait::kTourArrivee), aB = ac - t(q, Trait::kTourDepart);
                    const Point2D u = contours_etoiles::PointADistance({0, 0}, 1, etoiles_test::Cap(pj, pi) + aA);
                    const Point2D v = contours_etoiles::PointADistance({0, 0}, 1, etoiles_test::Cap(pk, pi) - aB);
                    const double det = u.x * v.y - u.y * v.x;
                    if (std::fabs(det) < std::sin(kPi / 180)) return std::nullopt;
                    const Point2D d{p1.x - p0.x, p1.y - p0.y};
                    const double ta = (d.x * v.y - d.y * v.x) / det, tb = (d.x * u.y - d.y * u.x) / det;
                    if (ta <= 0 || tb <= 0) return std::nullopt;
                    return Point2D{p0.x + ta * u.x, p0.y + ta * u.y};
                };
                // Whether trait r, with its tip where its rays meet at x,
                // had a crossed strand about the mitre there: an end of its
                // mitre within half a band of a strand it crosses at its half
                // `moitie`'s crossing s (that crossing within w (1 + sqrt 5) /
                // 2 of the far half), that strand's halves taken from a band
                // behind s on to their tips as they stand, or where their rays
                // meet, or at their chords' middles (the tips were weighed
                // against each other where the rays put them; some move on
                // after, the chords' along them); not a strand that leaves
                // within 30 degrees of the half's line either way.
                auto finPres = [&](int r, int moitie, Point2D x) {
                    const Point2D s = Pt(t, r, moitie == 0 ? 1 : 5), loin = Pt(t, r, moitie == 0 ? 5 : 1);
                    if (contours_etoiles::DistanceAuSegment(s, x, loin) >= w * (1 + std::sqrt(5.0)) / 2) return false;
                    const std::array<Point2D, 2> fins = contours_etoiles::FinsALaPointe(Pt(t, r, 1), x, Pt(t, r, 5), w);
                    const double ls = Distance(s, x);
                    for (int q = 1; q <= t.Ubound1(); ++q)
                        for (int mq : {0, 1}) {
                            if ((q == r && mq == moitie) || Distance(Pt(t, q, mq == 0 ? 1 : 5), s) > 1e-6) continue;
                            if (place(q, mq) == place(r, moitie) || place(q, mq) == Placement::Aucun) continue;
                            std::vector<Point2D> pointes{Pt(t, q, 9), etoiles_test::Milieu(Pt(t, q, 1), Pt(t, q, 5))};
                            if (const std::optional<Point2D> xq = rencontre(q)) pointes.push_back(*xq);
                            for (Point2D pq : pointes) {
                                const double lq = Distance(s, pq);
                                if (!(lq > 1e-9)) continue;
                                const Point2D dq{(pq.x - s.x) / lq, (pq.y - s.y) / lq};
                                if (std::fabs(((x.x - s.x) * dq.y - (x.y - s.y) * dq.x) / ls) < 0.5) continue;
                                const Point2D derriere{s.x - w * dq.x, s.y - w * dq.y};
                                for (Point2D f : fins)
                                    if (contours_etoiles::DistanceAuSegment(f, derriere, pq) < w / 2) return true;
                            }
                        }
                    return false;
                };
                int rayons = 0, derriere = 0;
                for (int r = 1; r <= t.Ubound1(); ++r) {
                    const double a = t(r, Trait::kAngle) * kPi / 180;
                    if (a > e.doc.AngleLimiteCoin) continue;
                    const Point2D pj = sommet(Trait::kPointArrivee, r), pi = sommet(Trait::kPointCoin, r),
                                  pk = sommet(Trait::kPointDepart, r);
                    const Point2D p0 = Pt(t, r, 1), p1 = Pt(t, r, 5), pm = Pt(t, r, 9);
                    if (m == Methode::Voronoi && std::fabs(a) <= std::fabs(e.doc.AngleLimiteVoronoi)) {
                        EXPECT_TRUE(surLaCorde(pm, p0, p1, pi, 1e-9)) << "row " << r;
                        continue;
                    }
                    // The arriving ray: along the link j -> i turned by the
                    // crossing angle; the leaving one along k -> i turned back
                    // (both less where the crossings of a thin triangle at a
                    // steep crossing angle are lowered: the turn columns).
                    const double aA = ac + t(r, Trait::kTourArrivee), aB = ac - t(r, Trait::kTourDepart);
                    const Point2D versA = contours_etoiles::PointADistance(p0, 1, etoiles_test::Cap(pj, pi) + aA);
                    const Point2D versB = contours_etoiles::PointADistance(p1, 1, etoiles_test::Cap(pk, pi) - aB);
                    const double echelle = std::max(1.0, Distance(p0, pm) + Distance(p1, pm));
                    const double sinus = std::fabs(
                        std::sin(etoiles_test::Ecart(etoiles_test::Cap(p0, versA), etoiles_test::Cap(p1, versB))));
                    if (sinus < std::sin(kPi / 180)) continue;  // parallel rays have no crossing
                    // How far along each ray its line meets the other's.
                    const Point2D u{versA.x - p0.x, versA.y - p0.y}, v{versB.x - p1.x, versB.y - p1.y};
                    const Point2D d{p1.x - p0.x, p1.y - p0.y};
                    const double det = u.x * v.y - u.y * v.x;
                    const double ta = (d.x * v.y - d.y * v.x) / det, tb = (d.x * u.y - d.y * u.x) / det;
                    const double pres = 1e-6;
                    if (ta < pres || tb < pres) {
                        // On a crossing point within rounding either answer
                        // draws the same straight trait.
                        const bool auBord = ta > -pres && tb > -pres;
                        derriere += !auBord;
                        if (!auBord || (Distance(pm, p0) > pres && Distance(pm, p1) > pres)) {
                            EXPECT_TRUE(surLaCorde(pm, p0, p1, pi, 1e-9 * echelle)) << "row " << r;
                        }
                        continue;
                    }
                    ++rayons;
                    const Point2D x{p0.x + ta * u.x, p0.y + ta * u.y}, mi = etoiles_test::Milieu(p0, p1);
                    {
                        // Rays that meet a few pixels short of a crossing
                        // point, too near it for the band's inner corner, or
                        // within the band of the strand crossing there (along
                        // the link's other ray, which parts from this one at
                        // the supplement of twice the crossing angle): the
                        // trait runs straight between its crossings.
                        const double w = e.doc.LargeurBande, l0 = Distance(x, p0), l1 = Distance(x, p1);
                        const double court = std::min(l0, l1);
                        const double c = ((p0.x - x.x) * (p1.x - x.x) + (p0.y - x.y) * (p1.y - x.y)) / (l0 * l1);
                        if ((court < w / 4 && court * std::tan(std::acos(std::clamp(c, -1.0, 1.0)) / 2) < w / 2) ||
                            court * std::fabs(std::sin(aA + aB)) < w / 2) {
                            ++presDUnCroisementEnTout;
                            EXPECT_TRUE(surLaCorde(pm, p0, p1, pi, 1e-9 * echelle)) << "row " << r;
                            continue;
                        }
                    }
                    if (coinAuDela(r, 0, x) || coinAuDela(r, 1, x)) {
                        ++auxCoinsEnTout;
                        EXPECT_TRUE(surLaCorde(pm, p0, p1, pi, 1e-9 * echelle)) << "row " << r;
                        continue;
                    }
                    if (Distance(pm, x) > 1e-9 * echelle && surLaCorde(pm, p0, p1, pi, 1e-9 * echelle) &&
                        (finPres(r, 0, x) || finPres(r, 1, x))) {
                        ++auxFinsEnTout;
                        continue;
                    }
                    if (Distance(pm, x) > 1e-9 * echelle) {
                        // Drawn smaller: on the way from the middle out to x.
                        ++plusPetitesEnTout;
                        const double lx = Distance(mi, x);
                        ASSERT_GT(lx, 0) << "row " << r;
                        const double e = ((pm.x - mi.x) * (x.x - mi.x) + (pm.y - mi.y) * (x.y - mi.y)) / (lx * lx);
                        EXPECT_LT(std::fabs(Cote(pm, mi, x)) / echelle, 1e-9) << "row " << r;
                        const bool auDela = Cote(x, p0, p1) * Cote(pi, p0, p1) < 0;
                        if (e < 0.2 - 1e-9) {
                            ++auDelaDeLaCordeEnTout;
                            EXPECT_TRUE(auDela) << "row " << r;
                            EXPECT_GE(e, -0.2 - 1e-9) << "row " << r;
                        }
                        EXPECT_LT(e, 1) << "row " << r;
                        continue;
                    }
                    EXPECT_LT(std::fabs(Cote(pm, p0, versA)) / echelle, 1e-9) << "row " << r;
                    EXPECT_LT(std::fabs(Cote(pm, p1, versB)) / echelle, 1e-9) << "row " << r;
                }
                EXPECT_GT(rayons, 0);
                derriereEnTout += derriere;
            }
    EXPECT_GT(derriereEnTout, 0);
    EXPECT_GT(plusPetitesEnTout, 0);
    EXPECT_GT(presDUnCroisementEnTout, 0);
    EXPECT_GT(glisseesEnTout, 0);
    EXPECT_GT(horsDeLaCordeEnTout, 0);
    EXPECT_GT(auDelaDeLaCordeEnTout, 0);
    EXPECT_GT(auxCoinsEnTout, 0);
    EXPECT_GT(auxFinsEnTout, 0);
}

// On the straight traits every band edge, at its start, its end and its
// controls, lies at half its band's width beside the median line: edge 1 on
// the left of the strand's travel, edge 2 on its right. (Where a trait passes
// from over to under away from its middle point, the half that runs past the
// middle point lies there beside the other half's line.) The start of an
// edge of a half underneath may be drawn back towards its crossing, along
// the line on which the half is cut, to within the band on top: it lies on
// that line between w/2 from the crossing and where the line meets the
// edge's own, and the edge turns onto its own line at its first control.
TEST(EtoilesGraphes, BordsADemiLargeur) {
    int rentres = 0;
    for (const Graphe& g : Graphes())
        for (Methode m : kMethodes)
            for (const Reglages& r : Essais())
                for (char code : {'1', '2'}) {
                    SCOPED_TRACE(Trace(g, m, r) + " code " + code);
                    Execution x(g.g, code, m, r);
                    const DoubleArray2D& t = x.Table();
                    int vus = 0;
                    for (const PieceContour& p : x.releve.contours) {
                        // (A fold's end, sub-piece 0, runs across the band:
                        // LesContoursSeFerment.)
                        if (!x.Droit(p.trait) || p.sousMorceau == 0) continue;
                        const Point2D p0 = Pt(t, p.trait, 1), pm = Pt(t, p.trait, 9), p1 = Pt(t, p.trait, 5);
                        if (Distance(p0, pm) < 1e-3 || Distance(p1, pm) < 1e-3) continue;
                        const double w = x.Largeur(p.bande, r);
                        // Where the two halves of a star tip run within a degree
                        // of parallel, the tip is square to half A: half B's
                        // edges then lie up to w / 2 (1 - cos 1 degree) nearer.
                        const double presqueParallele = w / 2 * (1 - std::cos(kPi / 180));
                        const PlacementsDemiTraits niveaux =
                            RegleDessusDessous(CodeDuMorceau(p.m[36]), CodeDuMorceau(p.m[37]));
                        auto verifier = [&](const Bord& b, Point2D de, Point2D vers, double signe, const char* nom) {
                            const bool demiB = std::string_view(nom).back() == 'B';
                            const double tol = demiB ? presqueParallele : 1e-7;
                            // Or beside the other half's line.
                            const Point2D loin = demiB ? p0 : p1;
                            const Point2D s = demiB ? p1 : p0;
                            const bool dessous = (demiB ? niveaux.b : niveaux.a) == Placement::Dessous;
                            const bool rentre = p.sousMorceau == 1 && dessous &&
                                                std::fabs(std::fabs(Cote(b.debut, de, vers)) - w / 2) > tol + 1e-7;
                            if (rentre) {
                                // Drawn back along its cut line: at least w/2
                                // from the crossing, inside the edge's line.
                                EXPECT_GT(Distance(s, b.debut), w / 2 - 1e-7) << nom << " of trait " << p.trait;
                                EXPECT_LT(std::fabs(Cote(b.debut, de, vers)), w / 2) << nom << " of trait " << p.trait;
                                ++rentres;
                            }
                            const Point2D points[4] = {b.debut, b.controle1, b.controle2, b.fin};
                            for (int k = rentre ? 1 : 0; k < 4; ++k) {
                                const Point2D q = points[k];
                                const double c = Cote(q, de, vers);
                                const double autre = demiB ? Cote(q, loin, pm) : Cote(q, pm, loin);
                                const double ecart = std::fabs(autre - signe * w / 2) < std::fabs(c - signe * w / 2) ? autre : c;
                                EXPECT_NEAR(ecart, signe * w / 2, tol + 1e-7)
                                    << nom << " of trait " << p.trait << " sub-piece " << p.sousMorceau << " band "
                                    << p.bande;
                            }
                        };
                        verifier(p.bord1A(), p0, pm, 1, "edge 1A");
                        verifier(p.bord2A(), p0, pm, -1, "edge 2A");
                        verifier(p.bord1B(), pm, p1, 1, "edge 1B");
                        verifier(p.bord2B(), pm, p1, -1, "edge 2B");
                        ++vus;
                    }
                    EXPECT_GT(vus, 0);
                }
    EXPECT_GT(rentres, 0);
}

bool Egaux(Point2D a, Point2D b) { return Distance(a, b) < 1e-7 * std::max(1.0, std::hypot(a.x, a.y)); }

// One trait as a strand passes through it: entered by one half (0 for A, on
// the link j-i; 1 for B, on the link i-k), left by the other.
struct Passage {
    int row, entree;
    int sortie() const { return 1 - entree; }
};

Placement Niveau(const DoubleArray2D& t, int r, int moitie) {
    const PlacementsDemiTraits p =
        RegleDessusDessous(CodeDuMorceau(t(r, Trait::kCodeArrivee)), CodeDuMorceau(t(r, Trait::kCodeDepart)));
    return moitie == 0 ? p.a : p.b;
}
std::pair<int, int> Lien(const DoubleArray2D& t, int r, int moitie) {
    const int a = static_cast<int>(t(r, moitie == 0 ? Trait::kPointArrivee : Trait::kPointDepart));
    const int i = static_cast<int>(t(r, Trait::kPointCoin));
    return {std::min(a, i), std::max(a, i)};
}
// The crossing point at the outer end of a half.
Point2D Croisement(const DoubleArray2D& t, int r, int moitie) { return Pt(t, r, moitie == 0 ? 1 : 5); }

// Each strand of the trait table in the order of its rows: a strand may run
// through a trait from A to B or from B to A; it leaves each trait by a
// crossing by which it enters the next, and comes back to where it started.
// The half by which the next trait is entered lies on the link just left, at
// the same crossing point; of two such halves (a dead end), the one on the
// same level. A trait whose two crossing points coincide (a dead end with its
// crossings moved towards the end point) may follow itself.
std::vector<std::vector<Passage>> Parcours(const DoubleArray2D& t) {
    std::vector<std::vector<Passage>> out;
    for (const median_test::Strand& s : median_test::Strands(t)) {
        const int n = s.last - s.first + 1;
        std::vector<Passage> chemin;
        for (int entree0 = 0; entree0 < 2 && chemin.empty(); ++entree0) {
            std::vector<Passage> c{{s.first, entree0}};
            for (int p = 0; p < n; ++p) {
                const Passage ici = c.back();
                const int suivant = s.first + (p + 1) % n;
                int entree = -1;
                for (int h = 0; h < 2; ++h)
                    if (!(suivant == ici.row && h == ici.sortie()) &&
                        Lien(t, suivant, h) == Lien(t, ici.row, ici.sortie()) &&
                        Egaux(Croisement(t, suivant, h), Croisement(t, ici.row, ici.sortie())) &&
                        (entree < 0 || Niveau(t, suivant, h) == Niveau(t, ici.row, ici.sortie())))
                        entree = h;
                if (entree < 0) break;
                if (p + 1 == n) {
                    if (entree == entree0) chemin = c;
                } else {
                    c.push_back({suivant, entree});
                }
            }
        }
        EXPECT_FALSE(chemin.empty()) << "the strand from row " << s.first << " of " << n << " traits does not chain";
        out.push_back(chemin);
    }
    return out;
}

// The outlines close: both halves end on the same points at the middle of the
// trait, each sub-piece starts where the one before ended, and across each
// crossing of a strand the two traits are cut on one line, starting at the
// same two points where the strand runs straight on. Where the strand folds
// back there, both bands on the one side of their cut, the fold's end has an
// outline of its own (sub-piece 0, one half only), in one of the two traits:
// along the cut, from each edge's start to the middle of the two.
TEST(EtoilesGraphes, LesContoursSeFerment) {
    int raccords = 0, toutDroit = 0, replis = 0;
    for (const Graphe& g : Graphes())
        for (Methode m : kMethodes)
            for (const Reglages& r : Essais())
                for (char code : {'1', '2'}) {
                    SCOPED_TRACE(Trace(g, m, r) + " code " + code);
                    Execution x(g.g, code, m, r);
                    const DoubleArray2D& t = x.Table();
                    const int dernier = 1 << r.divisions;
                    std::map<std::tuple<int, int, int>, const PieceContour*> pieces;
                    // The folds' ends by trait, half and band.
                    std::map<std::tuple<int, int, int>, const PieceContour*> bouts;
                    for (const PieceContour& p : x.releve.contours) {
                        if (p.sousMorceau != 0) pieces[{p.trait, p.sousMorceau, p.bande}] = &p;
                        else bouts[{p.trait, p.m[36] != 0 ? 0 : 1, p.bande}] = &p;
                    }
                    for (const PieceContour& p : x.releve.contours) {
                        if (p.sousMorceau == 0) continue;
                        if (p.sousMorceau == dernier) {
                            EXPECT_TRUE(Egaux(p.bord1A().fin, p.bord1B().fin)) << "trait " << p.trait;
                            EXPECT_TRUE(Egaux(p.bord2A().fin, p.bord2B().fin)) << "trait " << p.trait;
                        } else {
                            const PieceContour* n = pieces[{p.trait, p.sousMorceau + 1, p.bande}];
                            ASSERT_NE(n, nullptr);
                            EXPECT_TRUE(Egaux(n->bord1A().debut, p.bord1A().fin));
                            EXPECT_TRUE(Egaux(n->bord2A().debut, p.bord2A().fin));
                            EXPECT_TRUE(Egaux(n->bord1B().debut, p.bord1B().fin));
                            EXPECT_TRUE(Egaux(n->bord2B().debut, p.bord2B().fin));
                        }
                    }
                    // From one trait of a strand to the next, across the crossing
                    // they share: both pieces are cut on one line through the
                    // crossing point, and where the strand runs straight on
                    // they start at the same two points.
                    for (const auto& chemin : Parcours(t))
                        for (size_t n = 0; n < chemin.size(); ++n) {
                            const Passage ici = chemin[n], apres = chemin[(n + 1) % chemin.size()];
                            if (m == Methode::Hankin &&
                                (x.RayonsParalleles(ici.row, r) || x.RayonsParalleles(apres.row, r)))
                                continue;
                            // A "2" is cut across the link at a narrow Voronoi
                            // corner and along it at a wide one.
                            if (m == Methode::Voronoi && code == '2' && x.Etroit(ici.row) != x.Etroit(apres.row))
                                continue;
                            // A strand that meets its link within a few degrees
                            // of along or across it is cut square instead.
                            if (!x.Oblique(ici.row, ici.sortie()) || !x.Oblique(apres.row, apres.entree)) continue;
                            const Point2D s0 = Croisement(t, ici.row, ici.sortie());
                            const double d1 = x.Jambe(ici.row, ici.sortie()), d2 = x.Jambe(apres.row, apres.entree);
                            const bool droit = std::fabs(std::sin(d1 - d2)) < 1e-9;
                            // The first point of a half apart from its crossing.
                            auto dedans = [&](int row, int moitie) {
                                for (int c : moitie == 0 ? std::vector<int>{3, 11, 9, 13, 7, 5}
                                                         : std::vector<int>{7, 13, 9, 11, 3, 1})
                                    if (Distance(s0, Pt(t, row, c)) > 1e-9) return Pt(t, row, c);
                                return s0;
                            };
                            for (int bande = 0; bande < r.bandes; ++bande) {
                                const PieceContour* a = pieces[{ici.row, 1, bande}];
                                const PieceContour* b = pieces[{apres.row, 1, bande}];
                                if (!a || !b) continue;  // a corner left out
                                ++raccords;
                                const Point2D a1 = ici.sortie() == 0 ? a->bord1A().debut : a->bord1B().debut;
                                const Point2D a2 = ici.sortie() == 0 ? a->bord2A().debut : a->bord2B().debut;
                                const Point2D b1 = apres.entree == 0 ? b->bord1A().debut : b->bord1B().debut;
                                const Point2D b2 = apres.entree == 0 ? b->bord2A().debut : b->bord2B().debut;
                                const double l = Distance(a1, a2);
                                ASSERT_GT(l, 0);
                                EXPECT_LT(std::fabs(Cote(b1, a1, a2)), 1e-7 * l)
                                    << "rows " << ici.row << " and " << apres.row;
                                EXPECT_LT(std::fabs(Cote(b2, a1, a2)), 1e-7 * l)
                                    << "rows " << ici.row << " and " << apres.row;
                                EXPECT_LT(std::fabs(Cote(s0, a1, a2)), 1e-7 * l)
                                    << "rows " << ici.row << " and " << apres.row;
                                // Both bands on the one side of the cut: a fold.
                                const double ca = Cote(dedans(ici.row, ici.sortie()), a1, a2);
                                const double cb = Cote(dedans(apres.row, apres.entree), a1, a2);
                                const bool repli = std::fabs(ca) > 1e-7 * l && std::fabs(cb) > 1e-7 * l && (ca > 0) == (cb > 0);
                                const auto boutA = bouts.find({ici.row, ici.sortie(), bande});
                                const auto boutB = bouts.find({apres.row, apres.entree, bande});
                                const int nombre = (boutA != bouts.end()) + (boutB != bouts.end());
                                EXPECT_EQ(nombre, repli ? 1 : 0) << "rows " << ici.row << " and " << apres.row << " band " << bande;
                                if (repli && nombre == 1) {
                                    ++replis;
                                    const bool chezA = boutA != bouts.end();
                                    const PieceContour& e = *(chezA ? boutA : boutB)->second;
                                    const int moitie = chezA ? ici.sortie() : apres.entree;
                                    const Point2D e1 = chezA ? a1 : b1, e2 = chezA ? a2 : b2;
                                    const Point2D milieu{(e1.x + e2.x) / 2, (e1.y + e2.y) / 2};
                                    const Bord f1 = moitie == 0 ? e.bord1A() : e.bord1B();
                                    const Bord f2 = moitie == 0 ? e.bord2A() : e.bord2B();
                                    EXPECT_TRUE(Egaux(f1.debut, e1) && Egaux(f2.debut, e2) && Egaux(f1.fin, milieu) &&
                                                Egaux(f2.fin, milieu))
                                        << "rows " << ici.row << " and " << apres.row << " band " << bande;
                                    // With the half that lies over, where one does.
                                    const bool dessusA = Niveau(t, ici.row, ici.sortie()) == Placement::Dessus;
                                    const bool dessusB = Niveau(t, apres.row, apres.entree) == Placement::Dessus;
                                    if (dessusA != dessusB) {
                                        EXPECT_EQ(chezA, dessusA) << "rows " << ici.row << " and " << apres.row;
                                    }
                                }
                                if (!droit) continue;
                                ++toutDroit;
                                EXPECT_TRUE((Egaux(a1, b1) && Egaux(a2, b2)) || (Egaux(a1, b2) && Egaux(a2, b1)))
                                    << "rows " << ici.row << " and " << apres.row << " band " << bande;
                            }
                        }
                }
    EXPECT_GT(raccords, 1000);
    EXPECT_GT(toutDroit, 100);
    EXPECT_GT(replis, 0);
}

// Along every strand, trait after trait, the strand leaves each trait by the
// link by which it enters the next, at the same crossing point, and it passes
// over and under in turn.
TEST(EtoilesGraphes, LesBrinsPassentDessusEtDessousTourATour) {
    for (const Graphe& g : Graphes())
        for (Methode m : kMethodes)
            for (char code : {'1', '2'}) {
                SCOPED_TRACE(g.nom + " " + etoiles_test::Nom(m) + " code " + code);
                Execution x(g.g, code, m, Reglages{});
                const DoubleArray2D& t = x.Table();
                int brins = 0;
                for (const auto& chemin : Parcours(t)) {
                    ++brins;
                    for (size_t n = 0; n < chemin.size(); ++n) {
                        const Passage ici = chemin[n], apres = chemin[(n + 1) % chemin.size()];
                        // Over at one crossing of the trait, under at the other,
                        // and at one level on both sides of a crossing.
                        ASSERT_NE(Niveau(t, ici.row, ici.entree), Placement::Aucun);
                        EXPECT_NE(Niveau(t, ici.row, ici.entree), Niveau(t, ici.row, ici.sortie())) << ici.row;
                        EXPECT_EQ(Niveau(t, ici.row, ici.sortie()), Niveau(t, apres.row, apres.entree)) << ici.row;
                    }
                }
                EXPECT_GT(brins, 0);
                // What the drawers placed: half the median halves over, half
                // under.
                EXPECT_EQ(x.e.doc.BandelettesDessusGroup2D->Count(), x.e.doc.BandelettesDessousGroup2D->Count());
                EXPECT_GT(x.e.doc.BandelettesDessusGroup2D->Count(), 0);
            }
}

}  // namespace

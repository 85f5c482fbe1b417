// The outlines of the interpolation median lines: the classic outline
// construction run on traits whose median lines cross the links at angles of
// their own. At every crossing the band's edges start half the band's width
// either side of the median line, on the cut the link code asks for; and no
// edge runs away from its median line anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "ContoursTestSupport.h"
#include "engine/MedianCommon.h"
#include "MethodesTestSupport.h"
#include "engine/OutilsContours.h"

namespace {

using contours_test::Releve;
using ModuleDessin::Point2D;
using ModuleExportIllustrator::Cubic;

struct Reglage {
    const char* nom;
    double delta, deltaP;
    int divisions, bandes;
};
const Reglage kReglages[] = {
    {"no shift", 0, 0, 0, 1},
    {"crossing shift", 0.4, 0, 1, 1},
    {"sideways shift, two bands", 0, 0.3, 0, 2},
    {"both shifts, two divisions", -0.3, 0.3, 2, 1},
};

// The interpolation median lines of the graph and their outlines (corners
// shown), with the pieces recorded.
struct Dessin {
    EngineDoc e;
    Releve releve;
    Dessin(const methodes_test::Cas& c, const Reglage& r) {
        DocumentModel& doc = e.doc;
        median_test::MedianOnly(doc);
        doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        doc.TypeEntrelacs = "Interpolation";
        doc.ListeParametresAffichageWindow[4] = true;
        doc.ListeParametresAffichageWindow[5] = true;
        doc.ListeParametresCourbeBooleanWindow[2] = true;
        doc.LargeurBande = 16;
        doc.NbDivisions = r.divisions;
        doc.NombreBandesDegrade = r.bandes;
        doc.NombreBandesDifferentes = 1;
        doc.DeltaCroisement = r.delta;
        doc.DeltaCroisementP = r.deltaP;
        methodes_test::Charger(e, c);
        B_2_CalculTraitsMediansInterpolationArray(doc);
        releve = contours_test::Executer(doc);
    }
    double Largeur(int bande) const {
        const int n = e.doc.NombreBandesDegrade;
        return (e.doc.LargeurBande / n) * (n - bande);
    }
};

Point2D Unitaire(Point2D a, Point2D b) {
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    return {(b.x - a.x) / l, (b.y - a.y) / l};
}
double Scalaire(Point2D a, Point2D b) { return a.x * b.x + a.y * b.y; }
// The side of q as seen from s travelling along t: positive on the left as
// seen on the screen (y grows downwards).
double AGauche(Point2D s, Point2D t, Point2D q) { return (q.x - s.x) * t.y - (q.y - s.y) * t.x; }

// How the band is cut at a crossing, by the link code and the shifts.
enum class Coupe { Carree, LeLongDuLien, EnTraversDuLien, Aucune };
Coupe CoupeDuCode(const DocumentModel& doc, char code, bool premiere) {
    switch (code) {
        case '1': return doc.DeltaCroisement != 0 ? Coupe::LeLongDuLien : Coupe::Carree;
        case 'R': return premiere ? (doc.DeltaCroisement != 0 ? Coupe::LeLongDuLien : Coupe::Carree) : Coupe::Aucune;
        case 'S': return premiere ? Coupe::Aucune : (doc.DeltaCroisement != 0 ? Coupe::LeLongDuLien : Coupe::Carree);
        case '2': return doc.DeltaCroisementP != 0 ? Coupe::EnTraversDuLien : Coupe::Carree;
        case '3': case 'T': case 'U': return Coupe::LeLongDuLien;
        case '4': case 'V': case 'W': return Coupe::EnTraversDuLien;
        default: return Coupe::Aucune;
    }
}

TEST(ContoursInterpolation, AtEveryCrossingTheEdgesStartHalfABandFromTheMedianLine) {
    int verifies = 0, auxPlis = 0, auxMurs = 0, auxPlisDesMurs = 0, enEquerre = 0;
    for (const methodes_test::Cas& c : methodes_test::Graphes())
        for (const Reglage& r : kReglages) {
            SCOPED_TRACE(c.nom + ", " + r.nom);
            Dessin d(c, r);
            const DocumentModel& doc = d.e.doc;
            const DoubleArray2D& t = doc.ArrayStringBandelettes;
            const GraphTable& g = doc.ListBoxPointsGraphe;
            ASSERT_GT(d.releve.contours.size(), 0u);
            for (const contours_test::PieceContour& p : d.releve.contours) {
                if (p.sousMorceau != 1) continue;
                const contours_test::PieceMediane* m = nullptr;
                for (const auto& q : d.releve.medianes)
                    if (q.trait == p.trait && q.sousMorceau == 1) m = &q;
                ASSERT_NE(m, nullptr);
                const double w = d.Largeur(p.bande);
                const int j = static_cast<int>(t(p.trait, Trait::kPointArrivee));
                const int i = static_cast<int>(t(p.trait, Trait::kPointCoin));
                const int k = static_cast<int>(t(p.trait, Trait::kPointDepart));
                auto point = [&](int n) { return Point2D{g.X(n - 1), g.Y(n - 1)}; };
                for (bool premiere : {true, false}) {
                    const Cubic demi = premiere ? m->A() : m->B();
                    const char code = CodeDuMorceau(premiere ? t(p.trait, Trait::kCodeArrivee)
                                                             : t(p.trait, Trait::kCodeDepart));
                    const Coupe coupe = CoupeDuCode(doc, code, premiere);
                    if (coupe == Coupe::Aucune) continue;
                    // The direction of travel at the crossing: into the trait at
                    // its first end, out of it at its second.
                    const Point2D s = demi.p0;
                    const Point2D tangente = premiere ? Unitaire(demi.p0, demi.p1) : Unitaire(demi.p1, demi.p0);
                    const Point2D lien = premiere ? Unitaire(point(j), point(i)) : Unitaire(point(i), point(k));
                    const Point2D b1 = premiere ? p.bord1A().debut : p.bord1B().debut;
                    const Point2D b2 = premiere ? p.bord2A().debut : p.bord2B().debut;
                    SCOPED_TRACE("trait " + std::to_string(p.trait) + (premiere ? ", first end" : ", second end") +
                                 ", code " + code);
                    // Half the width on either side of the median line. (At a
                    // shifted crossing "1" the median line crosses the link
                    // square; where the strand turns tighter than w/2 there,
                    // the offsets on the inside of the turn fold back across
                    // the crossing, and the inner edge starts past the fold,
                    // where its half's offset crosses the other half's: w/2
                    // from its half, on the inside, further than w/2 from
                    // s.)
                    auto auPli = [&](Point2D b, double cote) {
                        if (coupe != Coupe::LeLongDuLien || !(AGauche(s, tangente, b) * cote > 0)) return false;
                        if (std::fabs(AGauche(s, tangente, b) * cote - w / 2) < 1e-6 * w &&
                            std::fabs(std::fabs(Scalaire(Unitaire(s, b), lien)) - 1) < 1e-9)
                            return false;
                        if (!(std::hypot(b.x - s.x, b.y - s.y) > (0.5 + 1e-9) * w)) return false;
                        double pres = 1e300;
                        for (int n = 0; n <= 4096; ++n) {
                            const Point2D q = outils_contours::PointSurCubique(demi, n / 4096.0);
                            pres = std::min(pres, std::hypot(q.x - b.x, q.y - b.y));
                        }
                        return std::fabs(pres - w / 2) < 2e-3 * w;
                    };
                    const bool pli1 = auPli(b1, 1), pli2 = auPli(b2, -1);
                    if (pli1 || pli2) ++auxPlis;
                    // (At a wall the median line, crossing the link at its
                    // own angle, can bend away right after: there the edge
                    // starts nearer s on the cut, where it comes w/2 from the
                    // strand's median line, its own half and the half that
                    // runs on across the wall from s.)
                    const bool mur = std::string_view("34TUVW").find(static_cast<char>(std::toupper(code))) !=
                                     std::string_view::npos;
                    std::optional<std::pair<int, bool>> suite;  // its trait, and whether half A
                    for (const auto& q : d.releve.medianes)
                        if (q.sousMorceau == 1)
                            for (bool a : {true, false}) {
                                const Cubic c = a ? q.A() : q.B();
                                if ((q.trait != p.trait || a != premiere) && c.p0.x == s.x && c.p0.y == s.y)
                                    suite = std::pair{q.trait, a};
                            }
                    // How far b lies from the strand's median line there.
                    auto pres = [&](Point2D b) {
                        double pres = 1e300;
                        for (const auto& q : d.releve.medianes)
                            for (auto [trait, a] : {std::pair{p.trait, premiere}, *suite}) {
                                if (q.trait != trait) continue;
                                const Cubic c = a ? q.A() : q.B();
                                for (int n = 0; n <= 1024; ++n) {
                                    const Point2D r = outils_contours::PointSurCubique(c, n / 1024.0);
                                    pres = std::min(pres, std::hypot(r.x - b.x, r.y - b.y));
                                }
                            }
                        return pres;
                    };
                    auto auMur = [&](Point2D b, double cote) {
                        const double g = AGauche(s, tangente, b) * cote;
                        if (!mur || !suite || !(g > 0 && g < w / 2 - 1e-6 * w)) return false;
                        return std::fabs(pres(b) - w / 2) < 2e-3 * w;
                    };
                    const bool mur1 = !pli1 && auMur(b1, 1), mur2 = !pli2 && auMur(b2, -1);
                    if (mur1 || mur2) ++auxMurs;
                    // (And where the median line bends tighter than w/2 at
                    // the wall, the inner edge starts past the fold, where the
                    // offsets of the half and of the half across the wall
                    // cross: w/2 from that median line, off the cut. The
                    // outer edge's start is on the line from there through
                    // s, and stays w/2 from the median line within a
                    // twentieth of the band. The same at a crossing "2"
                    // shifted sideways, where the strand runs on through s in
                    // line into the half of the trait at the link's other
                    // point, as across a longitudinal wall: there the outer
                    // start so moved is w/2 from the median line, the strand
                    // changing level at s.)
                    const bool tournant = code == '2' && doc.DeltaCroisementP != 0;
                    auto auPliDuMur = [&](Point2D dedans, Point2D dehors, double cote) {
                        if (!(mur || tournant) || !suite || !(AGauche(s, tangente, dedans) * cote > 0)) return false;
                        if (std::fabs(AGauche(s, tangente, dedans) * cote - w / 2) < 1e-6 * w) return false;
                        if (!(std::fabs(pres(dedans) - w / 2) < 2e-3 * w)) return false;
                        if (std::fabs(AGauche(s, tangente, dehors) + cote * w / 2) < 1e-6 * w || auMur(dehors, -cote))
                            return true;
                        const Point2D u = Unitaire(s, dedans), v = Unitaire(s, dehors);
                        return std::fabs(u.x * v.y - u.y * v.x) < 1e-6 && Scalaire(u, v) < 0 &&
                               std::fabs(pres(dehors) - w / 2) <= (tournant ? 0 : w / 20) + 2e-3 * w;
                    };
                    const bool murPli1 = !mur1 && auPliDuMur(b1, b2, 1);
                    const bool murPli2 = !mur2 && !murPli1 && auPliDuMur(b2, b1, -1);
                    if (murPli1 || murPli2) ++auxPlisDesMurs;
                    if (!pli1 && !mur1 && !murPli1 && !murPli2) {
                        EXPECT_NEAR(AGauche(s, tangente, b1), w / 2, 1e-6 * w);
                    }
                    if (!pli2 && !mur2 && !murPli1 && !murPli2) {
                        EXPECT_NEAR(AGauche(s, tangente, b2), -w / 2, 1e-6 * w);
                    }
                    if (pli1 || pli2 || murPli1 || murPli2) continue;
                    // On the cut: square to the median line, along the link, or
                    // across it (square where the median runs within 30 degrees
                    // of the cut's line: the cut would reach beyond w).
                    // (At a wall where the strand bends towards the cut on
                    // one side, the whole cut there can lie within the band:
                    // the end is then square to the median line at s, both
                    // starts within a fiftieth of the band of w/2 from the
                    // strand's median line, or farther.)
                    const Point2D coupeVue = Unitaire(b2, b1);
                    Point2D attendue{tangente.y, -tangente.x};
                    const Point2D le_long = lien, en_travers{lien.y, -lien.x};
                    if (coupe != Coupe::Carree) {
                        const Point2D l = coupe == Coupe::LeLongDuLien ? le_long : en_travers;
                        const double sinus = l.x * tangente.y - l.y * tangente.x;
                        auto selon = [&](Point2D v) { return std::fabs(std::fabs(Scalaire(coupeVue, v)) - 1) < 1e-9; };
                        if (mur && suite && std::fabs(sinus) >= 0.5 && selon(attendue) && !selon(l)) {
                            EXPECT_GE(pres(b1), 0.48 * w - 2e-3 * w);
                            EXPECT_GE(pres(b2), 0.48 * w - 2e-3 * w);
                            ++enEquerre;
                        } else if (std::fabs(sinus) >= 0.5) {
                            attendue = l;
                        }
                    }
                    EXPECT_NEAR(std::fabs(Scalaire(coupeVue, attendue)), 1, 1e-9);
                    ++verifies;
                }
            }
        }
    EXPECT_GT(verifies, 1000);
    // (The folds are met: on these graphs at bands of 16, several hundred.)
    EXPECT_GT(auxPlis, 100);
    // (And so are the walls' cuts that reach past the bend: on these
    // graphs, several hundred.)
    EXPECT_GT(auxMurs, 100);
    // (And the folds at walls: on these graphs, a few hundred.)
    EXPECT_GT(auxPlisDesMurs, 100);
    // (And the square ends at walls whose cut lies within the band.)
    EXPECT_GT(enEquerre, 0);
}


// A free-hand plane graph as a designer draws one: random points linked to
// near neighbours without crossings, no corner under 20 degrees (of two links
// of a point that close in less, the longer one is left out).
planes::Graph GrapheLibre(std::mt19937& rng) {
    planes::Graph g = planes::RandomPlane(24, rng, 0.1, 0);
    for (bool retire = true; retire;) {
        retire = false;
        for (size_t p = 1; p <= g.points.size() && !retire; ++p) {
            std::vector<std::pair<double, size_t>> liens;  // direction, link
            for (size_t l = 0; l < g.links.size(); ++l) {
                const auto [a, b] = g.links[l];
                if (a != static_cast<int>(p) && b != static_cast<int>(p)) continue;
                const auto q = g.points[static_cast<size_t>(a == static_cast<int>(p) ? b : a) - 1];
                liens.push_back({std::atan2(q.second - g.points[p - 1].second, q.first - g.points[p - 1].first), l});
            }
            std::sort(liens.begin(), liens.end());
            for (size_t k = 0; k < liens.size() && liens.size() > 1 && !retire; ++k) {
                const auto& u = liens[k];
                const auto& v = liens[(k + 1) % liens.size()];
                double ecart = v.first - u.first;
                if (ecart <= 0) ecart += 2 * M_PI;
                if (ecart >= 20 * M_PI / 180) continue;
                auto longueur = [&](size_t l) {
                    const auto a = g.points[static_cast<size_t>(g.links[l].first) - 1];
                    const auto b = g.points[static_cast<size_t>(g.links[l].second) - 1];
                    return std::hypot(a.first - b.first, a.second - b.second);
                };
                g.links.erase(g.links.begin() +
                              static_cast<std::ptrdiff_t>(longueur(u.second) > longueur(v.second) ? u.second : v.second));
                retire = true;
            }
        }
    }
    return g;
}

// No edge of a band runs further than the band's width from the median line
// of its trait (twice as far as it should: tight turns of narrow corners
// with a crossing shift come to nine tenths): no needle, no spike. On
// grids (with dead ends), triangulations and free-hand graphs, crossings of
// both kinds.
TEST(ContoursInterpolation, NoEdgeRunsAwayFromItsMedianLine) {
    std::mt19937 rng(31);
    auto tous = [](char code) { return [code](int, int) { return code; }; };
    std::vector<methodes_test::Cas> graphes;
    graphes.push_back({"grid, code 1", planes::Grid(5, 5, 40, rng), tous('1')});
    graphes.push_back({"grid, code 2", planes::Grid(4, 6, 40, rng), tous('2')});
    graphes.push_back({"sparse grid with dead ends", planes::Grid(6, 6, 40, rng, 0.75), tous('1')});
    graphes.push_back({"triangulation", planes::Triangulation(5, 60, rng), tous('1')});
    for (int k = 0; k < 3; ++k) graphes.push_back({"free-hand graph " + std::to_string(k), GrapheLibre(rng), tous('1')});
    graphes.push_back({"free-hand graph, code 2", GrapheLibre(rng), tous('2')});
    for (const methodes_test::Cas& c : graphes)
        for (const Reglage& r : kReglages) {
            SCOPED_TRACE(c.nom + ", " + r.nom);
            Dessin d(c, r);
            const int traits = d.e.doc.ArrayStringBandelettes.Ubound1();
            // Every median piece of a trait as a polyline of its own; those of
            // the first sub-piece drawn on back past their crossing point along
            // their tangent by the band width (a cut along a link or across it
            // starts the edges up to that far from the crossing point).
            std::vector<std::vector<std::vector<median_test::Pt>>> medianes(static_cast<size_t>(traits) + 1);
            for (const auto& m : d.releve.medianes)
                for (const Cubic& demi : {m.A(), m.B()}) {
                    std::vector<median_test::Pt> l;
                    if (m.sousMorceau == 1) {
                        const Point2D t = Unitaire(demi.p1, demi.p0);
                        const double w = d.e.doc.LargeurBande;
                        l.push_back({demi.p0.x + w * t.x, demi.p0.y + w * t.y});
                    }
                    for (int s = 0; s <= 16; ++s) {
                        const Point2D q = contours_test::PointCubique(demi.p0, demi.p1, demi.p2, demi.p3, s / 16.0);
                        l.push_back({q.x, q.y});
                    }
                    medianes[static_cast<size_t>(m.trait)].push_back(l);
                }
            double pire = 0;
            int ou = 0;
            for (const contours_test::PieceContour& p : d.releve.contours) {
                const double w = d.Largeur(p.bande);
                for (const contours_classiques::Bord& b : {p.bord1A(), p.bord2A(), p.bord1B(), p.bord2B()})
                    for (int s = 0; s <= 16; ++s) {
                        double e = 1e300;
                        const Point2D q = contours_test::PointBord(b, s / 16.0);
                        for (const auto& l : medianes[static_cast<size_t>(p.trait)])
                            e = std::min(e, median_test::DistancePolyligne({q.x, q.y}, l) / w - 0.5);
                        if (e > pire) pire = e, ou = p.trait;
                    }
            }
            EXPECT_LT(pire, 0.5) << "trait " << ou << ": an edge " << pire + 0.5 << " band widths from its median";
        }
}

}  // namespace

namespace {

using contours_classiques::Bord;
using contours_classiques::ContournerLaPointe;
using contours_classiques::CoupeInterieureAuMilieu;
using contours_classiques::SuivreLeDecalageAuMilieu;

// The distance from q to the cubic, sampled finely.
double DistanceACubique(Point2D q, const Cubic& c) {
    double d = 1e300;
    constexpr int kPas = 400;
    for (int k = 0; k <= kPas; ++k) {
        const Point2D p = outils_contours::PointSurCubique(c, static_cast<double>(k) / kPas);
        d = std::min(d, std::hypot(q.x - p.x, q.y - p.y));
    }
    return d;
}

// The nearest that an edge comes to the cubic.
double PlusPres(const Bord& b, const Cubic& c) {
    double d = 1e300;
    constexpr int kPas = 60;
    for (int k = 0; k <= kPas; ++k)
        d = std::min(d, DistanceACubique(outils_contours::PointSurCubique(
                                             Cubic{b.debut, b.controle1, b.controle2, b.fin},
                                             static_cast<double>(k) / kPas),
                                         c));
    return d;
}

}  // namespace

// A tip whose two halves close in at a narrow angle (a V of about 30 degrees
// at the middle point (0, 0)), band 30 wide: the edges made as the band
// construction makes them (the halves' controls moved with the ends) come
// within a few pixels of the median line on both sides of the tip; the
// inner ones then follow the true offsets to where those meet, and the outer
// ones keep half a band round the nose.
TEST(ContoursInterpolation, RoundATightTipTheEdgesKeepHalfABandFromTheMedianLine) {
    const double w = 30, h = w / 2;
    const Cubic a{{300, 90}, {200, 60}, {40, 14}, {0, 0}};
    const Cubic b{{300, -90}, {200, -60}, {40, -14}, {0, 0}};
    auto normale = [](const Cubic& c, double u, double sg) {
        const Point2D t = outils_contours::TangenteSurCubique(c, u);
        const double l = std::hypot(t.x, t.y);
        return Point2D{-sg * t.y / l, sg * t.x / l};
    };
    auto deplace = [](Point2D p, Point2D n, double d) { return Point2D{p.x + n.x * d, p.y + n.y * d}; };
    // Side +1 of half A (travelling to the tip) and side -1 of half B face
    // the axis: the inner edges; the others are the outer ones.
    auto bords = [&](double sa, double sb, bool interieur) {
        Bord ea, eb;
        ea.debut = deplace(a.p0, normale(a, 0, sa), h);
        ea.controle1 = deplace(a.p1, normale(a, 0, sa), h);
        eb.debut = deplace(b.p0, normale(b, 0, sb), h);
        eb.controle1 = deplace(b.p1, normale(b, 0, sb), h);
        const Point2D fin = interieur ? Point2D{h, 0} : Point2D{-h, 0};
        ea.fin = eb.fin = fin;
        ea.controle2 = {a.p2.x + fin.x, a.p2.y + fin.y};
        eb.controle2 = {b.p2.x + fin.x, b.p2.y + fin.y};
        return std::pair{ea, eb};
    };
    {
        auto [ea, eb] = bords(1, -1, true);
        if (ea.debut.y > a.p0.y) std::tie(ea, eb) = bords(-1, 1, true);
        ASSERT_LT(ea.debut.y, a.p0.y) << "the inner side of half A lies towards the axis";
        Bord* pa[] = {&ea};
        Bord* pb[] = {&eb};
        CoupeInterieureAuMilieu(pa, pb, 1, w);
        EXPECT_LT(std::min(PlusPres(ea, a), PlusPres(eb, b)), 0.8 * h) << "the fixture shows the pinch";
        const Point2D debutA = ea.debut, debutB = eb.debut;
        SuivreLeDecalageAuMilieu(pa, pb, &a, &b, 1, w);
        for (const Bord* e : {&ea, &eb}) {
            SCOPED_TRACE(e == &ea ? "inner edge of half A" : "inner edge of half B");
            EXPECT_GE(PlusPres(*e, a), 0.95 * h);
            EXPECT_GE(PlusPres(*e, b), 0.95 * h);
        }
        EXPECT_NEAR(ea.fin.x, eb.fin.x, 1e-9);
        EXPECT_NEAR(ea.fin.y, eb.fin.y, 1e-9);
        EXPECT_NEAR(ea.fin.y, 0, 0.5) << "they meet on the axis";
        EXPECT_EQ(ea.debut.x, debutA.x);
        EXPECT_EQ(eb.debut.y, debutB.y);
    }
    {
        auto [ea, eb] = bords(-1, 1, false);
        if (ea.debut.y < a.p0.y) std::tie(ea, eb) = bords(1, -1, false);
        EXPECT_LT(PlusPres(ea, a), 0.75 * h) << "the fixture shows the outer edge cutting in";
        const Point2D fin = ea.fin;
        ContournerLaPointe(ea, a, &a, &b, 1, w);
        ContournerLaPointe(eb, b, &b, &a, 1, w);
        for (const Bord* e : {&ea, &eb}) {
            SCOPED_TRACE(e == &ea ? "outer edge of half A" : "outer edge of half B");
            EXPECT_GE(PlusPres(*e, e == &ea ? a : b), 0.75 * h);
            EXPECT_EQ(e->fin.x, fin.x);
            EXPECT_EQ(e->fin.y, fin.y);
        }
    }
}

// An outer edge round a tip is found once and taken again for the same
// edge round the same median line only: round another V (the same edge,
// the halves closing in tighter, or the band narrower) it is searched again,
// as with nothing kept.
TEST(ContoursInterpolation, AnEdgeRoundATipIsTakenAgainRoundTheSameMedianLineOnly) {
    const double w = 30, h = w / 2;
    const Cubic a{{300, 90}, {200, 60}, {40, 14}, {0, 0}};
    const Cubic b{{300, -90}, {200, -60}, {40, -14}, {0, 0}};
    const Cubic a2{{300, 80}, {200, 50}, {40, 8}, {0, 0}};
    const Cubic b2{{300, -80}, {200, -50}, {40, -8}, {0, 0}};
    // The outer edge of half A as the band construction makes it (on the
    // side away from the axis).
    const Point2D n0 = [&] {
        const Point2D t = outils_contours::TangenteSurCubique(a, 0);
        const double l = std::hypot(t.x, t.y);
        return t.x / l > 0 ? Point2D{-t.y / l, t.x / l} : Point2D{t.y / l, -t.x / l};
    }();
    Bord e;
    e.debut = {a.p0.x + n0.x * h, a.p0.y + n0.y * h};
    e.controle1 = {a.p1.x + n0.x * h, a.p1.y + n0.y * h};
    e.fin = {-h, 0};
    e.controle2 = {a.p2.x - h, a.p2.y};
    auto bits = [](const Bord& x) {
        return std::vector<double>{x.debut.x,     x.debut.y,     x.controle1.x, x.controle1.y,
                                   x.controle2.x, x.controle2.y, x.fin.x,       x.fin.y};
    };
    auto contourner = [&](const Cubic& m, const Cubic& autre, double largeur, bool neuf) {
        if (neuf) median_detail::OublierLesTraitsGardes();
        Bord x = e;
        ContournerLaPointe(x, m, &m, &autre, 1, largeur);
        return bits(x);
    };
    const std::vector<double> premier = contourner(a, b, w, true);
    ASSERT_NE(premier, bits(e)) << "the fixture's edge is drawn round the tip";
    EXPECT_EQ(contourner(a, b, w, false), premier);
    const struct {
        const char* quoi;
        const Cubic &m, &autre;
        double largeur;
    } autres[] = {{"halves closing in tighter", a2, b2, w}, {"a narrower band", a, b, 28}};
    for (const auto& c : autres) {
        SCOPED_TRACE(c.quoi);
        contourner(a, b, w, true);
        const std::vector<double> repris = contourner(c.m, c.autre, c.largeur, false);
        const std::vector<double> neuf = contourner(c.m, c.autre, c.largeur, true);
        EXPECT_NE(neuf, premier) << "the fixture's edge goes another way round";
        EXPECT_EQ(repris, neuf);
    }
}

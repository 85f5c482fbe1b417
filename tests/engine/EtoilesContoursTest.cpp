// The star outlines piece by piece, on figures worked out by hand: where a band edge
// starts at a link for every code and crossing shift, where it ends at a star
// tip, a corner cut or a joint between sub-pieces, how controls slide onto the
// edge lines, and what a whole run reads, draws and gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EtoilesTestSupport.h"

namespace {

using contours_etoiles::CalculBordsBande;
using contours_etoiles::DebutDeBord;
using contours_etoiles::Extremite;
using contours_etoiles::FormeBout;
using contours_etoiles::FormeBoutHankin;
using contours_etoiles::FormeBoutVoronoi;
using contours_etoiles::PointeDeBord;
using contours_etoiles::TraitEtoile;
using contours_test::Bord;
using contours_test::BordsBande;
using contours_test::Cubic;
using contours_test::Distance;
using etoiles_test::kPi;
using etoiles_test::Methode;
using ModuleDessin::Point2D;

constexpr double kTol = 5e-5;  // the figures below are worked out to four decimals

#define EXPECT_POINT(p, ex, ey)         \
    do {                                \
        EXPECT_NEAR((p).x, (ex), kTol); \
        EXPECT_NEAR((p).y, (ey), kTol); \
    } while (false)

// A straight cubic from a to b, controls at the thirds.
Cubic Droite(Point2D a, Point2D b) {
    return {
        a, {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}, b};
}

// Band ends of the "Alhambra" outline at a link, w = 10: half A at
// (100, 100) on a link pointing right, half B at (200, 100) on a link
// pointing up, the strand meeting the link at phi.
TEST(EtoilesContours, BoutsHankinAuxLiens) {
    struct Cas {
        const char* nom;
        char code;
        Extremite e;
        double d, dp, phi;
        Point2D bord1, bord2;
    };
    const double q = kPi / 4, s = kPi / 6;
    const Cas cas[] = {
        {"A 1 square", '1', Extremite::Premiere, 0, 0.1, q, {96.4645, 96.4645}, {103.5355, 103.5355}},
        {"A 1 shifted", '1', Extremite::Premiere, 0.1, 0, q, {92.9289, 100}, {107.0711, 100}},
        {"A R shifted", 'R', Extremite::Premiere, 0.1, 0, q, {92.9289, 100}, {107.0711, 100}},
        {"A r shifted", 'r', Extremite::Premiere, 0.1, 0, q, {92.9289, 100}, {107.0711, 100}},
        {"A R ignores DP", 'R', Extremite::Premiere, 0, 0.1, q, {96.4645, 96.4645}, {103.5355, 103.5355}},
        {"A 1 shift 1e-12", '1', Extremite::Premiere, 1e-12, 0, q, {92.9289, 100}, {107.0711, 100}},
        {"A 2 unshifted", '2', Extremite::Premiere, 0.1, 0, q, {96.4645, 96.4645}, {103.5355, 103.5355}},
        {"A 2 shifted", '2', Extremite::Premiere, 0, 0.1, q, {100, 92.9289}, {100, 107.0711}},
        {"A 3", '3', Extremite::Premiere, 0.1, 0.1, q, {95, 100}, {105, 100}},
        {"A T", 'T', Extremite::Premiere, 0, 0, q, {95, 100}, {105, 100}},
        {"A u", 'u', Extremite::Premiere, 0, 0, q, {95, 100}, {105, 100}},
        {"A 4", '4', Extremite::Premiere, 0.1, 0.1, q, {100, 95}, {100, 105}},
        {"A V", 'V', Extremite::Premiere, 0, 0, q, {100, 95}, {100, 105}},
        {"A W", 'W', Extremite::Premiere, 0, 0, q, {100, 95}, {100, 105}},
        {"A 1 shifted 30", '1', Extremite::Premiere, 0.2, 0, s, {90, 100}, {110, 100}},
        {"A 2 shifted 30", '2', Extremite::Premiere, 0, 0.2, s, {100, 94.2265}, {100, 105.7735}},
        {"A 1 square 30", '1', Extremite::Premiere, 0, 0, s, {97.5, 95.6699}, {102.5, 104.3301}},
        {"B 1 square", '1', Extremite::Seconde, 0, 0.1, q, {196.4645, 96.4645}, {203.5355, 103.5355}},
        {"B 1 shifted", '1', Extremite::Seconde, 0.3, 0, q, {200, 92.9289}, {200, 107.0711}},
        {"B 2 shifted", '2', Extremite::Seconde, 0, 0.3, q, {192.9289, 100}, {207.0711, 100}},
        {"B S shifted", 'S', Extremite::Seconde, 0, 0.3, q, {192.9289, 100}, {207.0711, 100}},
        {"B S ignores D", 'S', Extremite::Seconde, 0.3, 0, q, {196.4645, 96.4645}, {203.5355, 103.5355}},
        {"B 3", '3', Extremite::Seconde, 0, 0, q, {200, 95}, {200, 105}},
        {"B U", 'U', Extremite::Seconde, 0, 0, q, {200, 95}, {200, 105}},
        {"B 4", '4', Extremite::Seconde, 0, 0, q, {195, 100}, {205, 100}},
        {"B v", 'v', Extremite::Seconde, 0, 0, q, {195, 100}, {205, 100}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const bool premiere = c.e == Extremite::Premiere;
        const Point2D s0 = premiere ? Point2D{100, 100} : Point2D{200, 100};
        const double lien = premiere ? 0 : kPi / 2;
        // The strand runs into the corner at phi from the link at the first
        // end, and out of it at phi short of the link at the second.
        const double marche = premiere ? lien + c.phi : lien - c.phi;
        const FormeBout f = FormeBoutHankin(c.code, c.e, c.d != 0, c.dp != 0);
        const Point2D b1 = DebutDeBord(f, c.e, 1, s0, lien, marche, 10);
        const Point2D b2 = DebutDeBord(f, c.e, 2, s0, lien, marche, 10);
        EXPECT_POINT(b1, c.bord1.x, c.bord1.y);
        EXPECT_POINT(b2, c.bord2.x, c.bord2.y);
    }
}

// Band ends of the "Voronoï" outline in the corner I = (0, 0), J = (100, 0),
// K = (0, 100): narrow at 91 degrees, so the strand follows the chord J -> K;
// W = 10, crossings A0 = (50, 0) and B0 = (0, 50).
TEST(EtoilesContours, BoutsVoronoiAuxLiens) {
    struct Cas {
        char code;
        Point2D a1, b1;  // starts of edge 1 of halves A and B
    };
    const double r = 5 * std::sqrt(2.0);
    const Cas cas[] = {{'1', {50 + r, 0}, {0, 50 + r}}, {'2', {50, r}, {r, 50}},
                       {'3', {55, 0}, {0, 55}},         {'4', {50, 5}, {5, 50}},
                       {'R', {50 + r, 0}, {0, 50 + r}}, {'s', {50 + r, 0}, {0, 50 + r}},
                       {'T', {55, 0}, {0, 55}},         {'w', {50, 5}, {5, 50}}};
    const double lienA = kPi, lienB = 3 * kPi / 2, corde = 5 * kPi / 4;
    const Point2D a0{50, 0}, b0{0, 50};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.code));
        const FormeBout f = FormeBoutVoronoi(c.code, false);
        const Point2D a1 = DebutDeBord(f, Extremite::Premiere, 1, a0, lienA, corde, 10);
        const Point2D a2 = DebutDeBord(f, Extremite::Premiere, 2, a0, lienA, corde, 10);
        const Point2D b1 = DebutDeBord(f, Extremite::Seconde, 1, b0, lienB, corde, 10);
        const Point2D b2 = DebutDeBord(f, Extremite::Seconde, 2, b0, lienB, corde, 10);
        EXPECT_POINT(a1, c.a1.x, c.a1.y);
        EXPECT_POINT(b1, c.b1.x, c.b1.y);
        // Edge 2 is edge 1's mirror image through the crossing.
        EXPECT_POINT(a2, 2 * a0.x - a1.x, 2 * a0.y - a1.y);
        EXPECT_POINT(b2, 2 * b0.x - b1.x, 2 * b0.y - b1.y);
    }
    // A "2" at a wide corner is cut along the link like a "1".
    EXPECT_EQ(FormeBoutVoronoi('2', true), FormeBout::LeLongDuLien);
    EXPECT_EQ(FormeBoutVoronoi('1', true), FormeBout::LeLongDuLien);

    // The same corner's band as a whole: the edges run beside the chord at
    // W / 2, on the side away from I for edge 1, the controls at the quarter
    // points, and half B ends where half A does.
    TraitEtoile t;
    t.methode = Methode::Voronoi;
    t.lienA = lienA;
    t.lienB = lienB;
    t.marcheA = t.marcheB = corde;
    t.formeA = t.formeB = FormeBout::LeLongDuLien;
    t.largeAuCoin = false;
    t.corde = corde;
    const BordsBande b = CalculBordsBande(t, Droite(a0, {25, 25}), Droite(b0, {25, 25}), true, true, 10, nullptr);
    const double e = 2.5 * std::sqrt(2.0);
    EXPECT_POINT(b.bord1A.fin, 25 + e, 25 + e);
    EXPECT_POINT(b.bord2A.fin, 25 - e, 25 - e);
    EXPECT_POINT(b.bord1B.fin, 25 + e, 25 + e);
    EXPECT_POINT(b.bord1A.debut, 50 + r, 0);
    EXPECT_POINT(b.bord1A.controle1, (3 * (50 + r) + 25 + e) / 4, (25 + e) / 4);
    EXPECT_POINT(b.bord1A.controle2, ((50 + r) + 3 * (25 + e)) / 4, 3 * (25 + e) / 4);
}

// Edge starts for every code and end: the two edges lie symmetric about the
// crossing point, at least W / 2 from it, and edge 1 on the left of the
// strand's travel.
TEST(EtoilesContours, BordsSymetriquesAuxLiens) {
    const std::string codes = "1234RSTUVW";
    for (double phi : {0.3, kPi / 4, 1.2, 2.0})
        for (Extremite e : {Extremite::Premiere, Extremite::Seconde})
            for (char code : codes)
                for (int v = 0; v < 4; ++v) {
                    const FormeBout formes[] = {FormeBoutHankin(code, e, v & 1, v & 2), FormeBoutVoronoi(code, v & 1)};
                    for (FormeBout f : formes) {
                        SCOPED_TRACE(std::string(1, code) + " phi " + std::to_string(phi) + " v " + std::to_string(v));
                        const Point2D s{300, 200};
                        const double lien = 0.7, marche = e == Extremite::Premiere ? lien + phi : lien - phi;
                        const Point2D b1 = DebutDeBord(f, e, 1, s, lien, marche, 8);
                        const Point2D b2 = DebutDeBord(f, e, 2, s, lien, marche, 8);
                        EXPECT_NEAR(b1.x + b2.x, 2 * s.x, 1e-9);
                        EXPECT_NEAR(b1.y + b2.y, 2 * s.y, 1e-9);
                        EXPECT_GE(Distance(b1, s), 4 - 1e-9);
                        const Point2D devant = contours_etoiles::PointADistance(s, 1, marche);
                        // The walls keep their sides of the link whatever
                        // the strand does.
                        if (f != FormeBout::MurTransverse && f != FormeBout::MurLongitudinal) {
                            EXPECT_GT(etoiles_test::Cote(b1, s, devant), 0);
                        }
                    }
                }
}

// The tip of a star: edges of the two straight halves at w / 2 meet where
// their lines cross; rays that run along one line give the point square to
// half A.
TEST(EtoilesContours, PointesDEtoile) {
    struct Cas {
        const char* nom;
        Point2D p0, tip, p1;
        double w;
        Point2D bord1, bord2;
    };
    const Cas cas[] = {
        {"symmetric corner",
         {150, 100},
         {118.3013, 118.3013},
         {100, 150},
         10,
         {121.9615, 121.9615},
         {114.6410, 114.6410}},
        {"120 degrees", {120, 100}, {110, 117.3205}, {90, 117.3205}, 10, {112.8868, 122.3205}, {107.1132, 112.3205}},
        {"one line",
         {128.2843, 100},
         {114.1421, 114.1421},
         {100, 128.2843},
         10,
         {117.6777, 117.6777},
         {110.6066, 110.6066}},
        {"half the band", {150, 100}, {118.3013, 118.3013}, {100, 150}, 5, {120.1314, 120.1314}, {116.4711, 116.4711}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The figure's points are rounded to four decimals, and so are its
        // answers.
        const Cubic a = Droite(c.p0, c.tip), b = Droite(c.p1, c.tip);
        const Point2D b1 = PointeDeBord(a, b, c.w, 1), b2 = PointeDeBord(a, b, c.w, 2);
        EXPECT_LT(Distance(b1, c.bord1), 2e-4);
        EXPECT_LT(Distance(b2, c.bord2), 2e-4);
    }
}

// The ends of the bands of one sub-piece, on the last sub-piece (star tip or
// corner cut) and before it (square joints), with the controls following.
TEST(EtoilesContours, FinsDesBandes) {
    const Cubic a = Droite({40, 100}, {100, 100}), bVertical = Droite({100, 40}, {100, 100});
    struct Cas {
        const char* nom;
        bool coupe, dernier;
        double tangente;
        Point2D fin1A, fin2A, controle1A;
    };
    const Cas cas[] = {
        {"corner cut at 90", true, true, kPi / 2, {100, 95}, {100, 105}, {80, 95}},
        {"corner cut at 135", true, true, 3 * kPi / 4, {105, 95}, {95, 105}, {85, 95}},
        {"square joint", false, false, kPi / 2, {100, 95}, {100, 105}, {80, 95}},
        {"square joint, wide corner", true, false, 3 * kPi / 4, {100, 95}, {100, 105}, {80, 95}},
    };
    for (Methode m : {Methode::Hankin, Methode::Voronoi})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " " + c.nom);
            TraitEtoile t;
            t.methode = m;
            t.lienA = kPi;
            t.lienB = kPi / 2;
            t.marcheA = 0;
            t.marcheB = kPi / 2;
            t.coupeCoin = c.coupe;
            t.angleTangente = c.tangente;
            const BordsBande b = CalculBordsBande(t, a, bVertical, true, c.dernier, 10, nullptr);
            EXPECT_POINT(b.bord1A.fin, c.fin1A.x, c.fin1A.y);
            EXPECT_POINT(b.bord2A.fin, c.fin2A.x, c.fin2A.y);
            EXPECT_POINT(b.bord1A.controle2, c.controle1A.x, c.controle1A.y);
            if (c.dernier) {
                // The two halves close on the same points.
                EXPECT_EQ(b.bord1B.fin.x, b.bord1A.fin.x);
                EXPECT_EQ(b.bord1B.fin.y, b.bord1A.fin.y);
                EXPECT_EQ(b.bord2B.fin.x, b.bord2A.fin.x);
                EXPECT_EQ(b.bord2B.fin.y, b.bord2A.fin.y);
            } else {
                EXPECT_POINT(b.bord1B.fin, 95, 100);
                EXPECT_POINT(b.bord2B.fin, 105, 100);
            }
        }
}

// A later sub-piece starts where the same band of the one before ended, not
// at the link.
TEST(EtoilesContours, LesSousMorceauxSeSuivent) {
    TraitEtoile t;
    t.lienA = 0;
    t.lienB = kPi / 2;
    t.marcheA = kPi / 4;
    t.marcheB = kPi / 4;
    BordsBande avant;
    avant.bord1A.fin = {11, 12};
    avant.bord2A.fin = {13, 14};
    avant.bord1B.fin = {15, 16};
    avant.bord2B.fin = {17, 18};
    const BordsBande b =
        CalculBordsBande(t, Droite({10, 10}, {20, 0}), Droite({10, 30}, {20, 20}), false, false, 6, &avant);
    EXPECT_EQ(b.bord1A.debut.x, 11);
    EXPECT_EQ(b.bord2A.debut.y, 14);
    EXPECT_EQ(b.bord1B.debut.x, 15);
    EXPECT_EQ(b.bord2B.debut.y, 18);
}

// Controls of a curved sub-piece slide onto the edge line, the middle leg of
// the control polygon moved by w / 2; straight ones stay.
TEST(EtoilesContours, ControlesSurLaLigneDuBord) {
    const Cubic a{{0, 0}, {30, -30}, {70, -30}, {100, 0}};
    const Cubic b = Droite({200, 0}, {100, 0});
    BordsBande bande;
    const double h = 5 / std::sqrt(2.0);
    bande.bord1A = {{-h, -h}, {30 - h, -30 - h}, {70 + h, -30 - h}, {100 + h, -h}};
    bande.bord1B = {{200, -5}, {170, -5}, {130, -5}, {100, -5}};
    const Bord b1B = bande.bord1B;
    contours_etoiles::AjustementControles(a, b, 10, bande);
    EXPECT_POINT(bande.bord1A.controle1, 27.9289, -35);
    EXPECT_POINT(bande.bord1A.controle2, 72.0711, -35);
    EXPECT_POINT(bande.bord1A.debut, -3.5355, -3.5355);
    EXPECT_EQ(bande.bord1B.controle1.x, b1B.controle1.x);
    EXPECT_EQ(bande.bord1B.controle2.y, b1B.controle2.y);
}

// ---- One hand-written trait through the whole pass ------------------------------

// The corner 1 -> 2 -> 3 at I = (60, 0), from J = (0, 0) on its left to
// K = (60, -60) above it: 90 degrees. `droite`: both halves straight, half A
// leaving P0 at 45 degrees as the star medians run, with the middle point on
// the corner's bisector; otherwise a curved median whose first legs run along
// the links.
struct TraitALaMain : EngineDoc {
    contours_test::Releve releve;
    contours_test::TraitManuel trait;
    explicit TraitALaMain(Methode m, bool droite) {
        Points({{0, 0}, {60, 0}, {60, -60}});
        Links({{1, 2, '1'}, {2, 3, '1'}});
        etoiles_test::Etoiles(doc, m);
        doc.LargeurBande = 12;
        doc.NombreBandesDegrade = 1;
        doc.NbDivisions = 0;
        doc.AngleCroisement = kPi / 4;
        doc.AngleLimiteVoronoi = kPi / 4;
        doc.ListeParametresCourbeBooleanWindow[2] = true;  // corners shown
        // P0, C1, C2, Pm, C3, C4, P1.
        trait = droite ? contours_test::TraitDroit({30, 0}, {45, -15}, {60, -30})
                       : contours_test::TraitManuel{{30, 0}, {40, 0}, {48, -4}, {52, -8}, {56, -12}, {60, -20}, {60, -30}};
        trait.angle = 90;
        trait.j = 1;
        trait.i = 2;
        trait.k = 3;
    }
    void Executer(Methode m) {
        contours_test::EcrireTraits(doc, {trait});
        releve = {};
        contours_etoiles::CalculContoursEtoiles(doc, m, releve.Observateur());
    }
};

// The band starts at the links are shaped by the direction in which the
// median line of the trait table leaves them, which the star medians give
// as the link's direction turned by `AngleCroisement` (or the chord J -> K at
// a narrow Voronoi corner). Another median method's lines need not follow
// those directions; here the first legs run along the links. Shaped by the
// star directions instead, the starts would leave the band's edges: inside
// the band, or on the median line itself for a cut along the link, where
// both edges would start at one point.
TEST(EtoilesContours, LesDebutsSuiventLaPremiereJambeDeLaMediane) {
    const double l = 6 / std::sin(kPi / 4);
    struct Cas {
        const char* nom;
        Methode m;
        char code;
        double delta, deltaP, limiteVoronoi;
        double ecartEtoile;  // distance from the leg of edge 1's start by the star direction
    };
    const Cas cas[] = {
        {"Alhambra 1", Methode::Hankin, '1', 0, 0, kPi / 4, 6 * std::sqrt(0.5)},
        {"Alhambra 1 shifted", Methode::Hankin, '1', 0.1, 0, kPi / 4, 0},
        {"Alhambra 2 shifted", Methode::Hankin, '2', 0, 0.1, kPi / 4, l},
        {"Voronoi wide 1", Methode::Voronoi, '1', 0, 0, kPi / 4, 0},
        {"Voronoi narrow 2", Methode::Voronoi, '2', 0, 0, kPi / 2, l},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TraitALaMain x(k.m, false);
        x.doc.DeltaCroisement = k.delta;
        x.doc.DeltaCroisementP = k.deltaP;
        x.doc.AngleLimiteVoronoi = k.limiteVoronoi;
        x.trait.codeA = x.trait.codeB = k.code;
        x.Executer(k.m);
        const contours_test::PieceContour* p = x.releve.Contour(1, 1, 0);
        ASSERT_NE(p, nullptr);
        // Square across the legs at w / 2: the leg of half A runs right from
        // P0 = (30, 0), that of half B up into P1 = (60, -30).
        EXPECT_POINT(p->bord1A().debut, 30, -6);
        EXPECT_POINT(p->bord2A().debut, 30, 6);
        EXPECT_POINT(p->bord1B().debut, 54, -30);
        EXPECT_POINT(p->bord2B().debut, 66, -30);
        // By the star direction of half A (45 degrees from the link j -> i,
        // which is also the chord's direction).
        const bool voronoi = k.m == Methode::Voronoi;
        const FormeBout f = voronoi ? FormeBoutVoronoi(k.code, k.limiteVoronoi < kPi / 2)
                                    : FormeBoutHankin(k.code, Extremite::Premiere, k.delta != 0, k.deltaP != 0);
        const Point2D etoile = DebutDeBord(f, Extremite::Premiere, 1, {30, 0}, 0, kPi / 4, 12);
        EXPECT_NEAR(-etoile.y, k.ecartEtoile, kTol);
        EXPECT_GT(std::fabs(-etoile.y - 6), 1);
    }
}

// At a wide Voronoi corner, before the last sub-piece, the edges of half A
// end square to the sub-piece at W / 2, as those of half B do, and the last
// sub-piece goes on from there. The point on the ray from the corner point
// through the sub-piece's end, W / (2 sin(corner / 2 + AngleCroisement))
// from that end, lies at W / 2 from the median only where the ray meets it at
// that angle, at the tip: at the joints the band would narrow (90 and 120
// degrees), open wider than itself (200 degrees) or have its two edges
// cross over (300 degrees, the sine below 0).
TEST(EtoilesContours, JointsVoronoiCarres) {
    struct Cas {
        double angleDegres;
        double ecartRayon;  // distance of the ray's point from the median, on edge 1's side
    };
    const Cas cas[] = {{90, 5.3666}, {120, 5.5559}, {200, 9.3563}, {300, -20.7348}};
    const Point2D sommet{60, 0}, a3{37.5, -7.5}, b3{52.5, -22.5};
    const double h = 6 * std::sqrt(0.5);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.angleDegres);
        TraitALaMain x(Methode::Voronoi, true);
        x.doc.NbDivisions = 1;
        x.trait.angle = c.angleDegres;
        x.Executer(Methode::Voronoi);
        const contours_test::PieceContour* p = x.releve.Contour(1, 1, 0);
        const contours_test::PieceContour* n = x.releve.Contour(1, 2, 0);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(n, nullptr);
        EXPECT_POINT(p->bord1A().fin, a3.x - h, a3.y - h);
        EXPECT_POINT(p->bord2A().fin, a3.x + h, a3.y + h);
        EXPECT_POINT(p->bord1B().fin, b3.x - h, b3.y - h);
        EXPECT_POINT(p->bord2B().fin, b3.x + h, b3.y + h);
        EXPECT_POINT(n->bord1A().debut, a3.x - h, a3.y - h);
        EXPECT_POINT(n->bord2A().debut, a3.x + h, a3.y + h);
        // The ray's point, edge 1.
        const double d = 6 / std::sin(c.angleDegres / 2 * kPi / 180 + kPi / 4);
        const Point2D u{(a3.x - sommet.x) / Distance(a3, sommet), (a3.y - sommet.y) / Distance(a3, sommet)};
        const Point2D rayon{a3.x + d * u.x, a3.y + d * u.y};
        EXPECT_NEAR(etoiles_test::Cote(rayon, {30, 0}, {45, -15}), c.ecartRayon, 1e-4);
    }
}

// ---- Whole runs --------------------------------------------------------------

// One right-angled corner between two links of 100 pixels, as the curve stage
// computes it, with its outline pieces recorded.
struct Coin : EngineDoc {
    contours_test::Releve releve;
    void Executer(Methode m, const etoiles_test::Reglages& r) {
        planes::Graph g;
        g.points = {{300, 200}, {200, 200}, {200, 300}};
        g.links = {{1, 2}, {2, 3}};
        releve = etoiles_test::EtageDesCourbes(*this, g, '1', m, r);
    }
};

// Bands narrow in equal steps; the band width and the outline width are
// given back; torsion strokes with the median line's width without keeping
// it.
TEST(EtoilesContours, BandesEtLargeursRendues) {
    struct Cas {
        int bandes;
        double largeur;
        std::vector<double> attendues;
    };
    const Cas cas[] = {{1, 10, {10}}, {3, 12, {12, 8, 4}}, {4, 10, {10, 7.5, 5, 2.5}}};
    for (Methode m : {Methode::Hankin, Methode::Voronoi})
        for (const Cas& c : cas)
            for (bool torsion : {false, true}) {
                SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + " bands " + std::to_string(c.bandes));
                Coin e;
                e.doc.LargeurContours = 1.5;
                e.doc.LargeurTraitMedian = 3;
                etoiles_test::Reglages reglages{0, c.bandes, c.largeur};
                reglages.torsion = torsion;
                reglages.delta = 0.1;  // cut along the link
                reglages.angleCroisement = kPi / 6;
                e.Executer(m, reglages);
                EXPECT_EQ(e.doc.LargeurBande, c.largeur);
                EXPECT_EQ(e.doc.LargeurContours, 1.5);
                const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
                const int r = median_test::RowOf(e.doc, 1, 2, 3) ? median_test::RowOf(e.doc, 1, 2, 3)
                                                                 : median_test::RowOf(e.doc, 3, 2, 1);
                ASSERT_GT(r, 0);
                const Point2D p0 = etoiles_test::Pt(t, r, 1), pm = etoiles_test::Pt(t, r, 9);
                for (int bande = 0; bande < c.bandes; ++bande) {
                    const contours_test::PieceContour* p = e.releve.Contour(r, 1, bande);
                    ASSERT_NE(p, nullptr);
                    const double w = c.attendues[static_cast<size_t>(bande)];
                    EXPECT_NEAR(etoiles_test::Cote(p->bord1A().fin, p0, pm), w / 2, 1e-9);
                    EXPECT_NEAR(etoiles_test::Cote(p->bord2A().fin, p0, pm), -w / 2, 1e-9);
                }
                EXPECT_EQ(e.releve.Contour(r, 1, c.bandes), nullptr);
            }
}

// The show-corners switch: a corner wider than the limit is left out unless
// the corners are shown; a corner exactly at the limit is always drawn.
TEST(EtoilesContours, CoinsAuDelaDeLaLimite) {
    for (Methode m : {Methode::Hankin, Methode::Voronoi})
        for (bool montrer : {false, true}) {
            SCOPED_TRACE(std::string(etoiles_test::Nom(m)) + (montrer ? " shown" : " hidden"));
            EngineDoc e;
            etoiles_test::Etoiles(e.doc, m);
            e.doc.ListeParametresAffichageWindow[4] = true;
            e.doc.AngleLimiteCoin = 3.159045946109736;  // 181 degrees
            e.Points({{300, 200}, {200, 200}, {200, 300}});
            WriteLink(e.doc, 1, 2, '1');
            WriteLink(e.doc, 2, 3, '1');
            A_0_CalculsNouveauGraphe(e.doc);
            etoiles_test::MedianesEtoiles(e.doc, m);
            DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            ASSERT_EQ(t.Ubound1(), 4);  // two dead ends, both sides of the corner
            t(1, Trait::kAngle) = 181;
            e.doc.ListeParametresCourbeBooleanWindow[2] = montrer;
            e.doc.TraitsContourFondDessus = "1;2/";
            e.doc.TraitsContourFondDessous = "1;2/";
            contours_test::Releve releve;
            contours_etoiles::CalculContoursEtoiles(e.doc, m, releve.Observateur());
            std::vector<int> dessines;
            for (const auto& p : releve.medianes) dessines.push_back(p.trait);
            std::vector<int> attendus{1};
            for (int r = 2; r <= 4; ++r)
                if (montrer || t(r, Trait::kAngle) == 90) attendus.push_back(r);
            EXPECT_EQ(dessines, attendus);
            EXPECT_EQ(e.doc.TraitsContourFondDessus, "");
            EXPECT_EQ(e.doc.TraitsContourFondDessous, "");
        }
}

// The number of divisions a document brings is bounded to 0..8.
TEST(EtoilesContours, DivisionsBornees) {
    struct Cas {
        int divisions, sousMorceaux;
    };
    const Cas cas[] = {{-3, 1}, {0, 1}, {3, 8}, {8, 256}, {30, 256}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.divisions);
        Coin e;
        e.Executer(Methode::Hankin, {c.divisions, 1, 10});
        int plus = 0;
        for (const auto& p : e.releve.medianes) plus = std::max(plus, p.sousMorceau);
        EXPECT_EQ(plus, c.sousMorceaux);
        EXPECT_EQ(e.releve.contours.size(), e.releve.medianes.size());
    }
}

// With torsion the median piece crosses the narrowest band: from edge 2 to
// edge 1 on half A, from edge 1 to edge 2 on half B.
TEST(EtoilesContours, TorsionTraverseLaBandeEtroite) {
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        Coin e;
        etoiles_test::Reglages r{1, 3, 12};
        r.torsion = true;
        e.Executer(m, r);
        ASSERT_FALSE(e.releve.medianes.empty());
        for (const auto& med : e.releve.medianes) {
            const contours_test::PieceContour* p = e.releve.Contour(med.trait, med.sousMorceau, 2);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(med.A().p0.x, p->bord2A().debut.x);
            EXPECT_EQ(med.A().p3.y, p->bord1A().fin.y);
            EXPECT_EQ(med.B().p0.x, p->bord1B().debut.x);
            EXPECT_EQ(med.B().p3.y, p->bord2B().fin.y);
        }
    }
}

// Tangling exchanges the ends of the two edges, and the next sub-piece goes
// on from the exchanged ends.
TEST(EtoilesContours, EntortillementEchangeLesFins) {
    for (Methode m : {Methode::Hankin, Methode::Voronoi}) {
        SCOPED_TRACE(etoiles_test::Nom(m));
        Coin droit, tordu;
        etoiles_test::Reglages r{1, 1, 10};
        droit.Executer(m, r);
        r.entortillement = true;
        tordu.Executer(m, r);
        ASSERT_EQ(droit.releve.contours.size(), tordu.releve.contours.size());
        for (size_t n = 0; n < droit.releve.contours.size(); ++n) {
            const auto &d = droit.releve.contours[n], &x = tordu.releve.contours[n];
            if (d.sousMorceau != 1) continue;
            EXPECT_EQ(x.bord1A().fin.x, d.bord2A().fin.x);
            EXPECT_EQ(x.bord2A().fin.y, d.bord1A().fin.y);
            EXPECT_EQ(x.bord1A().debut.x, d.bord1A().debut.x);
            const contours_test::PieceContour* suivant = tordu.releve.Contour(x.trait, 2, x.bande);
            ASSERT_NE(suivant, nullptr);
            EXPECT_EQ(suivant->bord1A().debut.x, x.bord1A().fin.x);
            EXPECT_EQ(suivant->bord1A().debut.y, x.bord1A().fin.y);
        }
    }
}

}  // namespace

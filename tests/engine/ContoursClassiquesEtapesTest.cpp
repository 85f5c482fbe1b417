// The steps of the classic outline construction on worked figures: edge starts
// by link code, edge ends and the corner tilt, the control adjustment, the
// carry from one sub-piece to the next, the twisted edges and the position of
// a loop's colour on the palette strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ContoursTestSupport.h"
#include "engine/OutilsContours.h"

namespace {

using namespace contours_test;
using contours_classiques::AbscisseCouleurBoucle;
using contours_classiques::AjustementControlesBords;
using contours_classiques::CalculBordsBande;
using contours_classiques::ConstructionCoin;
using contours_classiques::CoupeInterieureAuMilieu;
using contours_classiques::CouperLesBordsAReculons;
using contours_classiques::DebutDeBordParCode;
using contours_classiques::EchangeMoitiesBords;
using contours_classiques::EtatTrait;
using contours_classiques::Extremite;
using contours_classiques::FinsDeBord;
using contours_classiques::ReglesExtremites;
using contours_classiques::SuivreLeDecalageDansLePli;

constexpr double kPi = 3.141592653589793;
constexpr double kTol = 5e-5;  // the figures are given to four decimals

#define EXPECT_POINT(p, ex, ey, tol)  \
    do {                              \
        EXPECT_NEAR((p).x, (ex), tol); \
        EXPECT_NEAR((p).y, (ey), tol); \
    } while (0)

// ---- Edge starts at the crossings ------------------------------------------------

struct CasDebut {
    const char* nom;
    char code;
    Extremite extremite;
    int bord;
    double alpha, phi;
    bool decalage, decalageP;
    double x, y;  // expected start, S = (100, 50), w = 10
};

TEST(DebutDeBordParCode, WorkedStartsByCodeEndAndEdge) {
    const Extremite P = Extremite::Premiere, S = Extremite::Seconde;
    const double q = kPi / 4, six = kPi / 6;
    const CasDebut cas[] = {
        {"T wall, first end, edge 1: back along the link", '3', P, 1, q, 0, false, false, 95, 50},
        {"T wall, first end, edge 2: towards the corner", '3', P, 2, q, 0, false, false, 105, 50},
        {"L wall, first end, edge 1: above S", '4', P, 1, q, 0, false, false, 100, 45},
        {"L wall, first end, edge 2: below S", '4', P, 2, q, 0, false, false, 100, 55},
        {"T wall, second end, edge 1", '3', S, 1, q, 0, false, false, 105, 50},
        {"T wall, second end, edge 2", '3', S, 2, q, 0, false, false, 95, 50},
        {"L wall, second end, edge 1", '4', S, 1, q, 0, false, false, 100, 45},
        {"L wall, second end, edge 2", '4', S, 2, q, 0, false, false, 100, 55},
        {"crossing, first end, edge 1: square end at 3pi/4", '1', P, 1, q, 0, false, false, 96.4645, 46.4645},
        {"crossing, first end, edge 2: square end at -pi/4", '1', P, 2, q, 0, false, false, 103.5355, 53.5355},
        {"shifted crossing, first end, edge 1: towards j", '1', P, 1, q, 0, true, false, 92.9289, 50},
        {"shifted crossing, first end, edge 2: towards i", '1', P, 2, q, 0, true, false, 107.0711, 50},
        {"crossing, second end, edge 1: pi/4", '1', S, 1, q, 0, false, false, 103.5355, 46.4645},
        {"crossing, second end, edge 2: 5pi/4", '1', S, 2, q, 0, false, false, 96.4645, 53.5355},
        {"shifted crossing, second end, edge 1: towards k", '1', S, 1, q, 0, true, false, 107.0711, 50},
        {"shifted crossing, second end, edge 2: towards i", '1', S, 2, q, 0, true, false, 92.9289, 50},
        {"shifted code 2, edge 1: a quarter turn anticlockwise", '2', P, 1, six, 0, false, true, 100, 44.2265},
        {"shifted code 2, edge 2: a quarter turn clockwise", '2', P, 2, six, 0, false, true, 100, 55.7735},
        {"shifted code 2, second end, edge 1", '2', S, 1, six, 0, false, true, 100, 44.2265},
        {"shifted code 2, second end, edge 2", '2', S, 2, six, 0, false, true, 100, 55.7735},
        {"code 2 without its shift: square end", '2', P, 1, six, 0, false, false, 97.5, 45.6699},
        {"code 2 ignores the crossing shift", '2', P, 1, six, 0, true, false, 97.5, 45.6699},
        {"code 1 ignores the shift of code 2", '1', P, 1, q, 0, false, true, 96.4645, 46.4645},
        {"link pointing up, T wall, first end", '3', P, 1, q, kPi / 2, false, false, 100, 55},
        {"link pointing left, L wall, second end, edge 2", '4', S, 2, q, kPi, false, false, 100, 45},
        // A shifted crossing whose edge line cannot meet its line gets the square end.
        {"crossing angle 0, shifted crossing", '1', P, 1, 0, 0, true, false, 100, 45},
        {"crossing angle pi, shifted crossing", '1', P, 1, kPi, 0, true, false, 100, 55},
        {"crossing angle pi/2, shifted code 2", '2', P, 1, kPi / 2, 0, false, true, 95, 50},
        {"crossing angle pi/2, shifted code 2, second end edge 2", '2', S, 2, kPi / 2, 0, false, true, 95, 50},
    };
    for (const CasDebut& c : cas) {
        SCOPED_TRACE(c.nom);
        Point2D p;
        ASSERT_TRUE(DebutDeBordParCode({c.alpha, c.decalage, c.decalageP}, c.code, c.extremite, c.bord, {100, 50}, c.phi,
                                       10, p));
        EXPECT_POINT(p, c.x, c.y, kTol);
    }
}

TEST(DebutDeBordParCode, AliasesAndLetterCaseGiveTheSamePoints) {
    struct Alias {
        char code, comme;
        Extremite e;
    };
    const Alias alias[] = {
        {'R', '1', Extremite::Premiere}, {'S', '1', Extremite::Seconde}, {'T', '3', Extremite::Premiere},
        {'U', '3', Extremite::Seconde},  {'V', '4', Extremite::Premiere}, {'W', '4', Extremite::Seconde},
        {'r', '1', Extremite::Premiere}, {'t', '3', Extremite::Seconde},  {'w', '4', Extremite::Premiere},
    };
    for (const Alias& a : alias)
        for (bool decalage : {false, true})
            for (int bord : {1, 2}) {
                SCOPED_TRACE(std::string("code ") + a.code + " edge " + std::to_string(bord));
                const ReglesExtremites regles{0.6, decalage, false};
                Point2D p, attendu;
                ASSERT_TRUE(DebutDeBordParCode(regles, a.code, a.e, bord, {10, 20}, 1.2, 8, p));
                ASSERT_TRUE(DebutDeBordParCode(regles, a.comme, a.e, bord, {10, 20}, 1.2, 8, attendu));
                EXPECT_EQ(p.x, attendu.x);
                EXPECT_EQ(p.y, attendu.y);
            }
}

TEST(DebutDeBordParCode, CodesWithoutARowAtTheirEndGiveNoPoint) {
    const struct {
        char code;
        Extremite e;
    } cas[] = {{'S', Extremite::Premiere}, {'R', Extremite::Seconde}, {'0', Extremite::Premiere},
               {'X', Extremite::Seconde},  {'\0', Extremite::Premiere}};
    for (const auto& c : cas) {
        Point2D p{-1, -1};
        EXPECT_FALSE(DebutDeBordParCode({0.7, false, false}, c.code, c.e, 1, {3, 4}, 0.5, 10, p)) << c.code;
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
    }
}

// Every shaped end is a segment centred on S, and the band ends of narrower
// bands lie on the same rays: for any code, settings and width.
TEST(DebutDeBordParCode, EdgesMirrorThroughSAndBandsShareOneRay) {
    const char codes[] = "1234RSTUVW";
    const double alphas[] = {0.3, kPi / 4, 1.2, 2.0};
    const double deltas[] = {0, 0.1, -0.2};
    for (char code : std::string(codes))
        for (Extremite e : {Extremite::Premiere, Extremite::Seconde})
            for (double alpha : alphas)
                for (double delta : deltas) {
                    const ReglesExtremites regles{alpha, delta != 0, delta != 0};
                    const Point2D s{37.5, -12.25};
                    const double phi = 2.5;
                    Point2D b1, b2, demi;
                    if (!DebutDeBordParCode(regles, code, e, 1, s, phi, 12, b1)) continue;
                    ASSERT_TRUE(DebutDeBordParCode(regles, code, e, 2, s, phi, 12, b2));
                    ASSERT_TRUE(DebutDeBordParCode(regles, code, e, 1, s, phi, 6, demi));
                    SCOPED_TRACE(std::string("code ") + code + " alpha " + std::to_string(alpha) + " delta " +
                                 std::to_string(delta));
                    EXPECT_NEAR((b1.x + b2.x) / 2, s.x, 1e-12);
                    EXPECT_NEAR((b1.y + b2.y) / 2, s.y, 1e-12);
                    EXPECT_NEAR(demi.x - s.x, (b1.x - s.x) / 2, 1e-12);
                    EXPECT_NEAR(demi.y - s.y, (b1.y - s.y) / 2, 1e-12);
                }
}

// ---- Edge ends ---------------------------------------------------------------------

// A sub-piece reaching (100, 100) travelling left to right, and a piece B
// reaching (200, 100) travelling towards +x as well.
const Cubic kVersLaDroite{{60, 100}, {70, 100}, {90, 100}, {100, 100}};
const Cubic kPieceB{{260, 100}, {240, 100}, {210, 100}, {200, 100}};

struct CasFin {
    const char* nom;
    bool dernier, actif;
    double angleTangente;
    double x1, y1, x2, y2;  // ends of edge 1 and edge 2 of piece A
};

TEST(FinsDeBord, WorkedEndsAndCornerTilts) {
    const CasFin cas[] = {
        {"ordinary end", false, false, kPi / 2, 100, 95, 100, 105},
        {"last sub-piece, no corner", true, false, 3 * kPi / 4, 100, 95, 100, 105},
        {"corner trait, not the last sub-piece", false, true, 3 * kPi / 4, 100, 95, 100, 105},
        {"corner at 135 degrees: edge 1 ahead, edge 2 behind", true, true, 3 * kPi / 4, 105, 95, 95, 105},
        {"corner at 90 degrees: the ordinary points", true, true, kPi / 2, 100, 95, 100, 105},
        {"corner at 45 degrees: edge 1 behind, edge 2 ahead", true, true, kPi / 4, 95, 95, 105, 105},
        // A tilt along the tangent has no point at w/2 from it: ordinary points.
        {"corner at 0 degrees", true, true, 0, 100, 95, 100, 105},
        {"corner at 180 degrees", true, true, kPi, 100, 95, 100, 105},
    };
    for (const CasFin& c : cas) {
        SCOPED_TRACE(c.nom);
        BordsBande b;
        const ConstructionCoin coin{c.actif, c.angleTangente};
        FinsDeBord(kVersLaDroite, kPieceB, 10, c.dernier, coin, 1, b);
        FinsDeBord(kVersLaDroite, kPieceB, 10, c.dernier, coin, 2, b);
        EXPECT_POINT(b.bord1A.fin, c.x1, c.y1, 1e-9);
        EXPECT_POINT(b.bord2A.fin, c.x2, c.y2, 1e-9);
        // The second control points move with the ends.
        EXPECT_POINT(b.bord1A.controle2, 90 + (c.x1 - 100), 100 + (c.y1 - 100), 1e-9);
        EXPECT_POINT(b.bord2A.controle2, 90 + (c.x2 - 100), 100 + (c.y2 - 100), 1e-9);
        if (c.dernier) {
            // Piece B shares piece A's points at the middle, whatever its own direction.
            EXPECT_EQ(b.bord1B.fin.x, b.bord1A.fin.x);
            EXPECT_EQ(b.bord1B.fin.y, b.bord1A.fin.y);
            EXPECT_EQ(b.bord2B.fin.x, b.bord2A.fin.x);
            EXPECT_EQ(b.bord2B.fin.y, b.bord2A.fin.y);
        } else {
            // Piece B travels from its end back towards its control: +x here,
            // so edge 1 is above, edge 2 below.
            EXPECT_POINT(b.bord1B.fin, 200, 95, 1e-9);
            EXPECT_POINT(b.bord2B.fin, 200, 105, 1e-9);
        }
        EXPECT_POINT(b.bord1B.controle2, 210 + (b.bord1B.fin.x - 200), 100 + (b.bord1B.fin.y - 100), 1e-12);
    }
}

// The tilted points keep w/2 from the tangent, lie on one line through the
// middle point in direction T - tilt, and move along the tangent by
// -/+ (w/2) cot(tilt); T is the direction of travel.
TEST(FinsDeBord, CornerPointsKeepHalfTheWidthFromTheTangent) {
    const double w = 7;
    for (double degres : {30.0, 60.0, 100.0, 120.0, 150.0, 170.0}) {
        for (double t : {0.0, 0.9, 2.8, 4.4}) {
            SCOPED_TRACE("tilt " + std::to_string(degres) + " travel " + std::to_string(t));
            const double tilt = degres * kPi / 180;
            const Point2D fin{50, 40};
            const Point2D c2{fin.x - 10 * std::cos(t), fin.y + 10 * std::sin(t)};
            const Cubic a{{0, 0}, {0, 0}, c2, fin};
            BordsBande b;
            FinsDeBord(a, a, w, true, {true, tilt}, 1, b);
            FinsDeBord(a, a, w, true, {true, tilt}, 2, b);
            const Point2D u{std::cos(t), -std::sin(t)}, n{-std::sin(t), -std::cos(t)};  // travel, left normal
            auto le_long = [&](Point2D p) { return (p.x - fin.x) * u.x + (p.y - fin.y) * u.y; };
            auto en_travers = [&](Point2D p) { return (p.x - fin.x) * n.x + (p.y - fin.y) * n.y; };
            EXPECT_NEAR(en_travers(b.bord1A.fin), w / 2, 1e-9);
            EXPECT_NEAR(en_travers(b.bord2A.fin), -w / 2, 1e-9);
            EXPECT_NEAR(le_long(b.bord1A.fin), -(w / 2) / std::tan(tilt), 1e-9);
            EXPECT_NEAR(le_long(b.bord2A.fin), (w / 2) / std::tan(tilt), 1e-9);
            // Both points and the middle point on one line.
            EXPECT_NEAR(DistanceALaDroite(fin, b.bord1A.fin, b.bord2A.fin), 0, 1e-9);
        }
    }
}

TEST(FinsDeBord, ACoincidentControlGivesTheDirectionOfEqualPoints) {
    // Equal points give the direction 3pi/2: edge 1 at 2pi (to the right), edge 2 at pi.
    const Cubic a{{0, 0}, {0, 0}, {100, 100}, {100, 100}};
    BordsBande b;
    FinsDeBord(a, a, 10, false, {}, 1, b);
    FinsDeBord(a, a, 10, false, {}, 2, b);
    EXPECT_POINT(b.bord1A.fin, 105, 100, 1e-9);
    EXPECT_POINT(b.bord2A.fin, 95, 100, 1e-9);
}

// ---- Control adjustment ----------------------------------------------------------------

TEST(AjustementControlesBords, WorkedGuideLines) {
    // Piece A's middle leg runs along y = -10 towards +x: the guide of edge 1
    // is y = -15, that of edge 2 y = -5. Piece B's middle leg (from its second
    // control to its first) runs along y = -10 towards +x too.
    const Cubic a{{0, 0}, {10, -10}, {30, -10}, {40, 0}};
    const Cubic b{{80, 0}, {70, -10}, {50, -10}, {40, 0}};
    struct Cas {
        const char* nom;
        Bord avant;
        double w;
        Point2D c1, c2;  // expected controls of edge 1 of piece A
    } cas[] = {
        {"legs at 45 degrees meet the guide", {{0, 0}, {5, -5}, {35, -5}, {40, 0}}, 10, {15, -15}, {25, -15}},
        {"width 0: the guide is the middle leg", {{0, 5}, {10, -5}, {30, -5}, {40, 5}}, 0, {15, -10}, {25, -10}},
        {"a vertical leg meets the guide at its x", {{0, 0}, {0, -5}, {40, -20}, {40, 0}}, 10, {0, -15}, {40, -15}},
        {"a leg within one degree of the guide stays", {{0, 0}, {10, -0.1}, {35, -5}, {40, 0}}, 10, {10, -0.1},
         {25, -15}},
        {"a leg two degrees off meets it far away", {{0, 0}, {10, -0.3492076949174773}, {35, -5}, {40, 0}}, 10,
         {429.5438, -15}, {25, -15}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BordsBande bande;
        bande.bord1A = c.avant;
        bande.bord2A = c.avant;
        bande.bord1B = c.avant;
        bande.bord2B = c.avant;
        AjustementControlesBords(a, b, c.w, bande);
        EXPECT_POINT(bande.bord1A.controle1, c.c1.x, c.c1.y, 1e-3);
        EXPECT_POINT(bande.bord1A.controle2, c.c2.x, c.c2.y, 1e-3);
        // Piece B's edge 1 has the same guide; the ends stay where they are.
        EXPECT_POINT(bande.bord1B.controle1, c.c1.x, c.c1.y, 1e-3);
        EXPECT_EQ(bande.bord1A.debut.x, c.avant.debut.x);
        EXPECT_EQ(bande.bord1A.fin.y, c.avant.fin.y);
    }
}

TEST(AjustementControlesBords, AtATurnBackAControlSlidesNoFartherThan4Bands) {
    // A half that runs 20 along +x, then turns back to (0, y) (w 10): the
    // first leg's edge on y = -5 (piece A) or y = 5 (piece B, whose middle
    // leg is taken the other way) meets its guide line the farther off the
    // nearer the turn is to 180 degrees, 10 w off at y = -2 (174 degrees).
    struct Cas {
        const char* nom;
        bool pieceB;
        double y;
        Point2D c1;  // expected first control of edge 1
    } cas[] = {
        {"A, 174 degrees: 10 w off, stays", false, -2, {20, -5}},
        {"A, 166 degrees: 4.06 w off, stays", false, -5, {20, -5}},
        {"A, 163 degrees: 3.41 w off, slides", false, -6, {-14.0672, -5}},
        {"A, 153 degrees: 2.12 w off, slides", false, -10, {-1.1803, -5}},
        {"B, 174 degrees: 10 w off, stays", true, -2, {20, 5}},
        {"B, 153 degrees: 2.12 w off, slides", true, -10, {41.1803, 5}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Cubic demi{{0, 0}, {20, 0}, {0, c.y}, {-20, c.y}};
        const Cubic droit{{0, 0}, {10, -10}, {30, -10}, {40, 0}};
        BordsBande bande;
        const Bord e{{0, c.pieceB ? 5.0 : -5.0}, {20, c.pieceB ? 5.0 : -5.0}, {-20, c.y}, {-20, c.y}};
        (c.pieceB ? bande.bord1B : bande.bord1A) = e;
        AjustementControlesBords(c.pieceB ? droit : demi, c.pieceB ? demi : droit, 10, bande);
        EXPECT_POINT((c.pieceB ? bande.bord1B : bande.bord1A).controle1, c.c1.x, c.c1.y, 1e-3);
    }
}

TEST(AjustementControlesBords, EdgeTwoUsesTheOtherSide) {
    const Cubic a{{0, 0}, {10, -10}, {30, -10}, {40, 0}};
    BordsBande bande;
    bande.bord2A = {{0, 0}, {5, -5}, {35, -5}, {40, 0}};
    AjustementControlesBords(a, a, 10, bande);
    EXPECT_POINT(bande.bord2A.controle1, 5, -5, 1e-9);  // already on y = -5
    EXPECT_POINT(bande.bord2A.controle2, 35, -5, 1e-9);
}

TEST(AjustementControlesBords, AMiddleLegOfNoLengthGivesAVerticalGuide) {
    // Both controls at (20, -10): the guide of edge 1 is x = 25, of edge 2 x = 15.
    const Cubic a{{0, 0}, {20, -10}, {20, -10}, {40, 0}};
    BordsBande bande;
    bande.bord1A = {{0, 0}, {5, -5}, {35, -5}, {40, 0}};
    bande.bord2A = bande.bord1A;
    bande.bord1B = {{0, 0}, {-0.01, -5}, {35, -5}, {40, 0}};  // within a degree of vertical: stays
    AjustementControlesBords(a, a, 10, bande);
    EXPECT_POINT(bande.bord1A.controle1, 25, -25, 1e-9);
    EXPECT_POINT(bande.bord1A.controle2, 25, -15, 1e-9);
    EXPECT_POINT(bande.bord2A.controle1, 15, -15, 1e-9);
    EXPECT_POINT(bande.bord1B.controle1, -0.01, -5, 1e-12);
}

// ---- One band of one sub-piece ------------------------------------------------------------

EtatTrait TraitHorizontal(char codeA, char codeB) {
    EtatTrait t;
    t.angleLienAmont = 0;
    t.angleLienAval = kPi;
    t.codeLienAmont = codeA;
    t.codeLienAval = codeB;
    t.regles = {kPi / 4, false, false};
    return t;
}

TEST(CalculBordsBande, StraightSubPieceKeepsItsTranslatedControls) {
    // A straight piece A along y = 0 towards +x, piece B back from x = 200.
    const Cubic a{{0, 0}, {30, 0}, {60, 0}, {90, 0}};
    const Cubic b{{200, 0}, {170, 0}, {140, 0}, {110, 0}};
    const EtatTrait t = TraitHorizontal('3', '3');
    const BordsBande bd = CalculBordsBande(t, a, b, true, false, 10, nullptr);
    // T walls: edge 1 starts back along the link, edge 2 towards the corner.
    EXPECT_POINT(bd.bord1A.debut, -5, 0, 1e-9);
    EXPECT_POINT(bd.bord2A.debut, 5, 0, 1e-9);
    // Every control point is the sub-piece's own moved by its edge point.
    auto translate = [](const Bord& e, const Cubic& c) {
        EXPECT_NEAR(e.controle1.x - c.p1.x, e.debut.x - c.p0.x, 1e-9);
        EXPECT_NEAR(e.controle1.y - c.p1.y, e.debut.y - c.p0.y, 1e-9);
        EXPECT_NEAR(e.controle2.x - c.p2.x, e.fin.x - c.p3.x, 1e-9);
        EXPECT_NEAR(e.controle2.y - c.p2.y, e.fin.y - c.p3.y, 1e-9);
    };
    translate(bd.bord1A, a);
    translate(bd.bord2A, a);
    translate(bd.bord1B, b);
    translate(bd.bord2B, b);
    // Edge ends at w/2 left and right of the travel: edge 1 above on piece A,
    // and on piece B, travelled from x = 110 towards x = 200, also above.
    EXPECT_POINT(bd.bord1A.fin, 90, -5, 1e-9);
    EXPECT_POINT(bd.bord2A.fin, 90, 5, 1e-9);
    EXPECT_POINT(bd.bord1B.fin, 110, -5, 1e-9);
    EXPECT_POINT(bd.bord2B.fin, 110, 5, 1e-9);
}

TEST(CalculBordsBande, LaterSubPiecesStartWhereTheEdgesEnded) {
    const Cubic a{{0, 0}, {10, -4}, {20, -6}, {30, -5}};
    const Cubic b{{90, 0}, {80, -4}, {70, -6}, {60, -5}};
    BordsBande precedente;
    precedente.bord1A.fin = {1.25, -7.5};
    precedente.bord2A.fin = {-2, 3};
    precedente.bord1B.fin = {91, -6};
    precedente.bord2B.fin = {89.5, 4.75};
    const BordsBande bd = CalculBordsBande(TraitHorizontal('1', '1'), a, b, false, false, 10, &precedente);
    EXPECT_EQ(bd.bord1A.debut.x, 1.25);
    EXPECT_EQ(bd.bord1A.debut.y, -7.5);
    EXPECT_EQ(bd.bord2A.debut.x, -2);
    EXPECT_EQ(bd.bord1B.debut.y, -6);
    EXPECT_EQ(bd.bord2B.debut.x, 89.5);
    // On the first sub-piece the carried ends are not read.
    const BordsBande premier = CalculBordsBande(TraitHorizontal('1', '1'), a, b, true, false, 10, &precedente);
    EXPECT_NE(premier.bord1A.debut.x, 1.25);
}

// ---- Inner edges cut at the middle ------------------------------------------------

// Edges of halves A and B ending at the middle point (0, 0), band 20 wide:
// each runs from one side, A's mirrored to B's across the axis x = 0. A
// cubic whose controls lie beyond the axis at height h crosses it and turns
// back before it ends, crossing its mirror image: at h = 6 within half a
// band of the end, at h = 30 only farther off.
Bord Miroir(const Bord& b) {
    auto m = [](Point2D p) { return Point2D{-p.x, p.y}; };
    return {m(b.debut), m(b.controle1), m(b.controle2), m(b.fin)};
}

// Pointers to the edges, one by one.
std::vector<Bord*> Pointeurs(std::vector<Bord>& bords) {
    std::vector<Bord*> p;
    for (Bord& e : bords) p.push_back(&e);
    return p;
}

// The edges are bit for bit what they were.
void ExpectMemesBords(const std::vector<Bord>& bords, const std::vector<Bord>& avant) {
    ASSERT_EQ(bords.size(), avant.size());
    for (size_t k = 0; k < bords.size(); ++k) {
        const Bord &e = bords[k], &e0 = avant[k];
        for (auto [p, p0] : {std::pair{e.debut, e0.debut}, std::pair{e.controle1, e0.controle1},
                             std::pair{e.controle2, e0.controle2}, std::pair{e.fin, e0.fin}}) {
            EXPECT_EQ(p.x, p0.x);
            EXPECT_EQ(p.y, p0.y);
        }
    }
}

TEST(CoupeInterieureAuMilieu, EdgesCrossingNearTheEndEndThereOthersStay) {
    constexpr double w = 20;
    struct Cas {
        const char* nom;
        Bord a;
        bool coupe;  // the edges end where they cross
    };
    const Cas cas[] = {
        {"turning back across the axis within half a band", {{-20, -4}, {5, 6}, {5, 6}, {0, 0}}, true},
        {"turning back across the axis farther off", {{-20, -4}, {5, 30}, {5, 30}, {0, 0}}, false},
        {"reaching the end from either side", {{-20, -4}, {-10, 2}, {-4, 2}, {0, 0}}, false},
        {"running straight into the end", {{-20, -4}, {-40.0 / 3, -8.0 / 3}, {-20.0 / 3, -4.0 / 3}, {0, 0}}, false},
        {"touching the axis only at the end", {{-20, -4}, {0, 6}, {0, 6}, {0, 0}}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The edges whole, then each cut in two sub-pieces at 0.6 (the
        // crossing, at 0.431 along each, in the first ones).
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            std::vector<Bord> a, b;
            if (n == 1) {
                a = {c.a};
            } else {
                Cubic p, q;
                outils_contours::CouperCubique(Cubic{c.a.debut, c.a.controle1, c.a.controle2, c.a.fin}, 0.6, p, q);
                a = {Bord{p.p0, p.p1, p.p2, p.p3}, Bord{q.p0, q.p1, q.p2, q.p3}};
            }
            for (const Bord& e : a) b.push_back(Miroir(e));
            const std::vector<Bord> a0 = a, b0 = b;
            std::vector<Bord*> pa = Pointeurs(a), pb = Pointeurs(b);
            CoupeInterieureAuMilieu(pa.data(), pb.data(), n, w);
            if (!c.coupe) {
                ExpectMemesBords(a, a0);
                ExpectMemesBords(b, b0);
                continue;
            }
            // Both now end at one crossing of the two edges, within half a
            // band of the middle point; their starts stay.
            const Point2D x = a.back().fin;
            EXPECT_EQ(x.x, b.back().fin.x);
            EXPECT_EQ(x.y, b.back().fin.y);
            EXPECT_GT(std::hypot(x.x, x.y), 1e-3);
            EXPECT_LE(std::hypot(x.x, x.y), w / 2);
            auto surLaCourbe = [](const Bord& e, Point2D q) {
                double d = 1e300;
                for (int k = 0; k <= 20000; ++k) {
                    const Point2D p = outils_contours::PointSurCubique(Cubic{e.debut, e.controle1, e.controle2, e.fin},
                                                                       k / 20000.0);
                    d = std::min(d, std::hypot(p.x - q.x, p.y - q.y));
                }
                return d;
            };
            EXPECT_LT(surLaCourbe(c.a, x), 2e-3);
            EXPECT_LT(surLaCourbe(Miroir(c.a), x), 2e-3);
            EXPECT_EQ(a[0].debut.x, a0[0].debut.x);
            EXPECT_EQ(b[0].debut.x, b0[0].debut.x);
        }
    }
}

// The inner edges a and b of one trait, cut at its middle (one piece each),
// end at one point.
void CouperEnUnPoint(Bord& a, Bord& b, double w) {
    Bord* pa[] = {&a};
    Bord* pb[] = {&b};
    CoupeInterieureAuMilieu(pa, pb, 1, w);
    EXPECT_EQ(a.fin.x, b.fin.x);
    EXPECT_EQ(a.fin.y, b.fin.y);
}

// The inner edges of a narrow corner (26 degrees) round a turn tighter than
// half a band 36 wide, as drawn on the document "rand": edge B hooks back
// just before the end and crosses edge A a third of a pixel from it, nearer
// than the bulge of its pieces between the points taken along it (their
// chords pass on the far side of the crossing). Both edges end there; the
// hook beyond it goes.
TEST(CoupeInterieureAuMilieu, AnEdgeHookingBackJustBeforeTheEndIsCutWhereItCrosses) {
    constexpr double w = 36;
    Bord a{{397.906777, 208.790958}, {385.980055, 224.714068}, {361.763209, 222.199698}, {351.993051, 223.820571}};
    Bord b{{356.564229, 228.379621}, {351.989240, 219.329099}, {344.061387, 225.136436}, {351.993051, 223.820571}};
    const Bord a0 = a, b0 = b;
    CouperEnUnPoint(a, b, w);
    EXPECT_POINT(a.fin, 352.31433, 223.76952, 1e-4);
    for (auto [e, e0] : {std::pair{a, a0}, std::pair{b, b0}}) {
        EXPECT_EQ(e.debut.x, e0.debut.x);
        EXPECT_EQ(e.debut.y, e0.debut.y);
    }
    // What is left of edge B no longer runs left of the crossing.
    for (int k = 0; k <= 50; ++k)
        EXPECT_GT(outils_contours::PointSurCubique(Cubic{b.debut, b.controle1, b.controle2, b.fin}, k / 50.0).x,
                  352.3);
}

// The inner edges of a trait round a point of a grid drawn at a crossing
// angle of 30 degrees, its crossings shifted 0.3 towards the point (bands 30
// on a 90 step, as "shift1"): they start on the links 1.5 px from the point,
// past the middle of the trait, and hook back: they cross a third of a pixel
// from their starts, again on the way back and once more each on the other's
// hook. Cut at the first of those, they end there and cross nowhere else
// (cut at a later one, a loop of outline is left round the point).
TEST(CoupeInterieureAuMilieu, EdgesCrossingMoreThanOnceAreCutAtTheCrossingNearestTheirStarts) {
    constexpr double w = 30;
    Bord a{{171.5, 80}, {161.5796, 85.7276}, {177.3408, 76.6567}, {171.9987, 81.9987}};
    Bord b{{170, 81.5}, {175.7276, 71.5796}, {166.6567, 87.3408}, {171.9987, 81.9987}};
    CouperEnUnPoint(a, b, w);
    EXPECT_POINT(a.fin, 170.5492, 80.5492, 1e-3);
    EXPECT_EQ(a.debut.x, 171.5);
    EXPECT_EQ(b.debut.y, 81.5);
    // What is left of each runs within a pixel of its start, and the two
    // meet only at their end.
    constexpr int kPas = 64;
    std::vector<Point2D> la, lb;
    for (int k = 0; k <= kPas; ++k) {
        la.push_back(outils_contours::PointSurCubique(Cubic{a.debut, a.controle1, a.controle2, a.fin}, k / double(kPas)));
        lb.push_back(outils_contours::PointSurCubique(Cubic{b.debut, b.controle1, b.controle2, b.fin}, k / double(kPas)));
        EXPECT_LT(std::hypot(la.back().x - a.debut.x, la.back().y - a.debut.y), 1.2);
        EXPECT_LT(std::hypot(lb.back().x - b.debut.x, lb.back().y - b.debut.y), 1.2);
    }
    for (int i = 1; i < kPas; ++i)
        for (int j = 1; j < kPas; ++j) {
            double s = 0, t = 0;
            EXPECT_FALSE(outils_contours::CroisementDeSegments(la[i - 1], la[i], lb[j - 1], lb[j], s, t)) << i << " " << j;
        }
}

// The inner edges of encapsulation's trait round a corner of that grid (the
// outer face's, mitred): their ends lie on the diagonal 15 px from the
// corner point, and they cross on it 2.8 px from the point, 18.4 px from
// their ends, then hook on past it and back (a loop). Cut within half a
// band of the end they stay; with a reach of a band they end at that
// crossing.
TEST(CoupeInterieureAuMilieu, WithALongerReachEdgesCrossingFartherOffAreCutThere) {
    constexpr double w = 30;
    const Bord a0{{81.5, 80}, {69.8122, 73.2521}, {52.8955, 65}, {65, 65}};
    const Bord b0{{80, 81.5}, {73.2521, 69.8122}, {65, 52.8955}, {65, 65}};
    for (double portee : {0.0, w}) {
        SCOPED_TRACE(portee);
        Bord a = a0, b = b0;
        Bord* pa[] = {&a};
        Bord* pb[] = {&b};
        CoupeInterieureAuMilieu(pa, pb, 1, w, portee);
        if (portee == 0) {
            ExpectMemesBords({a, b}, {a0, b0});
            continue;
        }
        EXPECT_EQ(a.fin.x, b.fin.x);
        EXPECT_EQ(a.fin.y, b.fin.y);
        EXPECT_NEAR(a.fin.x, a.fin.y, 1e-6);
        EXPECT_NEAR(std::hypot(a.fin.x - 80, a.fin.y - 80), 2.79, 0.01);
    }
}

// The inner edges of the trait that passes round a border point of a grid
// drawn at a crossing angle of 30 degrees, its crossings shifted 0.3 towards
// the point (bands 30 on a 90 step, as "shift1"): its middle point lies 12.15
// px from the point, and its inner edges start on the links 1.5 px either
// side of the point, 12.2 px from the middle point, inside the band. As
// built, each leaves its start backwards and hooks out 7 px beyond the point
// into the bands below. They run instead straight from their starts in the
// median's directions to where those lines meet, 0.87 px above the point.
// Edges whose starts lie outside the band (the middle point farther off, as
// at 45 degrees) or that leave their starts forwards stay.
TEST(CouperLesBordsAReculons, InnerEdgesStartingInsideTheBandRunStraightToWhereTheirLinesMeet) {
    constexpr double w = 30;
    const Bord a0{{258.5, 80}, {249.4482, 85.2261}, {254.5730, 82.85}, {260, 82.85}};
    const Bord b0{{261.5, 80}, {270.5518, 85.2261}, {265.4270, 82.85}, {260, 82.85}};
    // The median halves from the crossings 30 px either side of the edges'
    // starts, leaving them at 30 degrees, to the middle point at height y.
    auto moities = [](double y) {
        const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
        return std::pair{Cubic{{228.5, 80}, {228.5 + 12 * c, 80 - 12 * s}, {250, y}, {260, y}},
                         Cubic{{291.5, 80}, {291.5 - 12 * c, 80 - 12 * s}, {270, y}, {260, y}}};
    };
    struct Cas {
        const char* nom;
        double yMilieu;
        bool enAvant;  // the edges leave their starts forwards
        bool coupe;
    };
    const Cas cas[] = {
        {"starts inside the band, leaving backwards", 67.85, false, true},
        {"starts outside the band", 60, false, false},
        {"leaving forwards", 67.85, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bord a = a0, b = b0;
        if (c.enAvant) {
            a.controle1 = {a.debut.x + (a.debut.x - a0.controle1.x), a.debut.y + (a.debut.y - a0.controle1.y)};
            b.controle1 = {b.debut.x + (b.debut.x - b0.controle1.x), b.debut.y + (b.debut.y - b0.controle1.y)};
        }
        const Bord a1 = a, b1 = b;
        const auto [ma, mb] = moities(c.yMilieu);
        Bord* pa[] = {&a};
        Bord* pb[] = {&b};
        CouperLesBordsAReculons(pa, pb, &ma, &mb, 1, w);
        if (!c.coupe) {
            ExpectMemesBords({a}, {a1});
            ExpectMemesBords({b}, {b1});
            continue;
        }
        const double y = 80 - 1.5 * std::tan(M_PI / 6);
        for (const Bord& e : {a, b}) {
            EXPECT_POINT(e.fin, 260, y, 1e-9);
            // Straight, its controls at the quarter points.
            EXPECT_POINT(e.controle1, e.debut.x + (260 - e.debut.x) / 4, e.debut.y + (y - e.debut.y) / 4, 1e-9);
            EXPECT_POINT(e.controle2, 260 + (e.debut.x - 260) / 4, y + (e.debut.y - y) / 4, 1e-9);
        }
        EXPECT_EQ(a.debut.x, 258.5);
        EXPECT_EQ(b.debut.x, 261.5);
    }
}

// Two traits of a large free-hand graph, bands 30 wide, round corners of
// 26 degrees: one half hooks round tighter than half a band (a least radius
// of curvature of 8.3 to 8.5) just before the middle point. The offset of
// its inner side folds back there, and the edges as the band construction
// made them fold in to 0.36 w of the median line (on the second trait,
// crossing themselves in a small loop). They follow the true offsets to where those
// meet instead, which cuts the fold out; the outer edges of the same hook
// keep half a band as they are and stay.
TEST(SuivreLeDecalageDansLePli, TheInnerEdgesOfAHookTighterThanHalfABandLeaveOutItsFold) {
    constexpr double w = 30, h = w / 2;
    struct Cas {
        const char* nom;
        Cubic a, b;      // the median halves, each from its link end to the middle point
        Bord bordA, bordB;
        bool replie;     // the edges fold in
    };
    const Cubic a570{{2116.405, 1768.826}, {2118.641, 1760.615}, {2132.178, 1756.571}, {2141.063, 1750.931}};
    const Cubic b570{{2137.808, 1723.456}, {2154.181, 1738.053}, {2149.948, 1745.290}, {2141.063, 1750.931}};
    const Cubic a1317{{333.374, 2264.934}, {327.571, 2286.425}, {335.325, 2289.956}, {346.122, 2289.515}};
    const Cubic b1317{{377.126, 2290.269}, {370.758, 2284.663}, {356.918, 2289.075}, {346.122, 2289.515}};
    const Cas cas[] = {
        {"hook in half B, inner edges", a570, b570,
         {{2101.932, 1764.885}, {2106.359, 1748.629}, {2125.894, 1742.793}, {2133.024, 1738.267}},
         {{2127.826, 1734.652}, {2135.034, 1741.079}, {2138.837, 1734.576}, {2133.024, 1738.267}}, true},
        {"hook in half A, inner edges", a1317, b1317,
         {{347.855, 2268.844}, {345.370, 2278.048}, {338.287, 2274.823}, {345.510, 2274.528}},
         {{387.038, 2279.011}, {374.294, 2267.792}, {354.288, 2274.170}, {345.510, 2274.528}}, true},
        {"hook in half B, outer edges", a570, b570,
         {{2130.878, 1772.767}, {2130.924, 1772.601}, {2138.463, 1770.349}, {2149.103, 1763.594}},
         {{2147.790, 1712.260}, {2173.328, 1735.028}, {2161.059, 1756.004}, {2149.103, 1763.594}}, false},
    };
    auto courbe = [](const Bord& e) { return Cubic{e.debut, e.controle1, e.controle2, e.fin}; };
    // The nearest that the edges come to a median half.
    auto plusPres = [&](const std::vector<Bord>& bords, const Cubic& m) {
        double d = 1e300;
        for (const Bord& e : bords)
            for (int k = 0; k <= 60; ++k) {
                const Point2D q = outils_contours::PointSurCubique(courbe(e), k / 60.0);
                for (int j = 0; j <= 400; ++j) {
                    const Point2D p = outils_contours::PointSurCubique(m, j / 400.0);
                    d = std::min(d, std::hypot(q.x - p.x, q.y - p.y));
                }
            }
        return d;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The halves and edges whole, then each cut in two sub-pieces at
        // their middle.
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            std::vector<Cubic> ma, mb;
            std::vector<Bord> a, b;
            for (auto [m, e, ms, es] : {std::tuple{c.a, c.bordA, &ma, &a}, std::tuple{c.b, c.bordB, &mb, &b}}) {
                if (n == 1) {
                    ms->push_back(m);
                    es->push_back(e);
                    continue;
                }
                Cubic p, q;
                outils_contours::CouperCubique(m, 0.5, p, q);
                *ms = {p, q};
                outils_contours::CouperCubique(courbe(e), 0.5, p, q);
                *es = {Bord{p.p0, p.p1, p.p2, p.p3}, Bord{q.p0, q.p1, q.p2, q.p3}};
            }
            const std::vector<Bord> a0 = a, b0 = b;
            if (c.replie) {
                EXPECT_LT(std::min(plusPres(a, c.a), plusPres(b, c.b)), 0.75 * h) << "the fixture shows the fold";
            }
            std::vector<Bord*> pa = Pointeurs(a), pb = Pointeurs(b);
            SuivreLeDecalageDansLePli(pa.data(), pb.data(), ma.data(), mb.data(), n, w);
            if (!c.replie) {
                ExpectMemesBords(a, a0);
                ExpectMemesBords(b, b0);
                continue;
            }
            for (const Cubic& m : {c.a, c.b}) {
                EXPECT_GE(plusPres(a, m), 0.9 * h);
                EXPECT_GE(plusPres(b, m), 0.9 * h);
            }
            // They still start where they did and end at one point, at
            // half a band from the median line.
            EXPECT_EQ(a.back().fin.x, b.back().fin.x);
            EXPECT_EQ(a.back().fin.y, b.back().fin.y);
            EXPECT_EQ(a[0].debut.x, a0[0].debut.x);
            EXPECT_EQ(b[0].debut.y, b0[0].debut.y);
            for (size_t k = 1; k < a.size(); ++k) {
                EXPECT_EQ(a[k].debut.x, a[k - 1].fin.x);
                EXPECT_EQ(b[k].debut.y, b[k - 1].fin.y);
            }
        }
    }
}

TEST(EchangeMoitiesBords, EdgesExchangeTheirMiddleSideHalves) {
    BordsBande b;
    b.bord1A = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    b.bord2A = {{5, 5}, {6, 6}, {7, 7}, {8, 8}};
    b.bord1B = {{9, 9}, {10, 10}, {11, 11}, {12, 12}};
    b.bord2B = {{13, 13}, {14, 14}, {15, 15}, {16, 16}};
    EchangeMoitiesBords(b);
    const double attendu[4][4] = {{1, 2, 7, 8}, {5, 6, 3, 4}, {9, 10, 15, 16}, {13, 14, 11, 12}};
    const Bord* bords[4] = {&b.bord1A, &b.bord2A, &b.bord1B, &b.bord2B};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(bords[e]->debut.x, attendu[e][0]);
        EXPECT_EQ(bords[e]->controle1.x, attendu[e][1]);
        EXPECT_EQ(bords[e]->controle2.x, attendu[e][2]);
        EXPECT_EQ(bords[e]->fin.x, attendu[e][3]);
    }
}

// ---- Where a loop's colour is read ------------------------------------------------------------

TEST(AbscisseCouleurBoucle, WorkedPositions) {
    struct Cas {
        int boucle, boucles, largeur, x;
    } cas[] = {
        {3, 4, 112, 56}, {1, 4, 112, 0},  {3, 3, 112, 74}, {1, 1, 112, 0},  {16, 16, 112, 105},
        // 17 loops: stripes of 6 pixels; loops 12 to 16 read inside their own stripe.
        {11, 17, 112, 65}, {12, 17, 112, 71}, {16, 17, 112, 95}, {17, 17, 112, 101},
        // No stripe: a loop outside the count, no loops, more loops than pixels.
        {0, 4, 112, -1},   {5, 4, 112, -1},   {1, 0, 112, -1}, {50, 113, 112, -1}, {1, 1, 0, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(AbscisseCouleurBoucle(c.boucle, c.boucles, c.largeur), c.x)
            << "loop " << c.boucle << " of " << c.boucles << " on " << c.largeur;
}

// The distance from q to c, read on 2,000 steps of it.
double distance(Point2D q, const Cubic& c) {
    double d = 1e300;
    for (int k = 0; k <= 2000; ++k) {
        const Point2D p = outils_contours::PointSurCubique(c, k / 2000.0);
        d = std::min(d, std::hypot(q.x - p.x, q.y - p.y));
    }
    return d;
}

// Two traits that meet at a shifted crossing "2" and leave it at 60 degrees
// to the link on the same side, as round the points of a grid's border
// (s = (125, 66.5) on the link y = 80, band 30): the edge lines on the inside
// of the turn meet the link's perpendicular 30 from s, where the halves'
// offsets have already left it when the halves curve away from each other.
TEST(DebutAuTournant, TheInnerEdgesStartWhereTheOffsetsOfCurvingHalvesMeetTheCut) {
    using contours_classiques::DebutAuTournant;
    using contours_classiques::DebutTournant;
    const Point2D s{125, 66.5};
    const double w = 30;
    const Point2D debut{125, 36.5};  // w / (2 cos 60) up the perpendicular
    auto miroir = [&](const Cubic& c) {
        auto m = [&](Point2D p) { return Point2D{2 * s.x - p.x, p.y}; };
        return Cubic{m(c.p0), m(c.p1), m(c.p2), m(c.p3)};
    };
    // The loop over the border point (170, 80), and the tighter one of a
    // grid's corner.
    const Cubic droite{s, {133.1, 52.47}, {151.55, 45.456}, {170, 45.456}};
    const Cubic coin{s, {118.649, 55.5}, {87.5, 50}, {50, 50}};
    {
        SCOPED_TRACE("mirror halves");
        const std::optional<DebutTournant> t = DebutAuTournant(s, debut, droite, miroir(droite), w, 1);
        ASSERT_TRUE(t.has_value());
        EXPECT_NEAR(t->debut.x, s.x, 1e-9);
        EXPECT_GT(t->debut.y, debut.y + 0.15 * w);  // over a sixth of the band nearer s
        EXPECT_NEAR(distance(t->debut, droite), w / 2, 0.01 * w);
        EXPECT_GT(t->u, 0);
        EXPECT_LT(t->u, 0.5);
    }
    {
        SCOPED_TRACE("halves of two kinds");
        const std::optional<DebutTournant> t = DebutAuTournant(s, debut, droite, coin, w, 1);
        const std::optional<DebutTournant> u = DebutAuTournant(s, debut, coin, droite, w, 1);
        ASSERT_TRUE(t.has_value() && u.has_value());
        // Both traits find the same start, w/2 from both halves to a few
        // hundredths of the band.
        EXPECT_NEAR(t->debut.x, u->debut.x, 1e-9);
        EXPECT_NEAR(t->debut.y, u->debut.y, 1e-9);
        for (const Cubic* c : {&droite, &coin}) EXPECT_NEAR(distance(t->debut, *c), w / 2, 0.05 * w);
    }
    // Where the lines meet nothing changes: straight halves, an edge behind
    // the halves (the outside of the turn), offsets that meet the cut past
    // the first sub-piece.
    const Cubic ligne{s, {s.x + 10, s.y - 17.320508}, {s.x + 20, s.y - 34.641016}, {s.x + 30, s.y - 51.961524}};
    EXPECT_FALSE(DebutAuTournant(s, debut, ligne, miroir(ligne), w, 1).has_value());
    EXPECT_FALSE(DebutAuTournant(s, {125, 96.5}, droite, miroir(droite), w, 1).has_value());
    EXPECT_FALSE(DebutAuTournant(s, debut, droite, miroir(droite), w, 1.0 / 64).has_value());
}

// Two traits that meet at a shifted crossing "2" and leave it at 45 degrees
// to the link, on its side, where the halves curve in towards each other (a
// free-hand loop): the edge lines on the inside of the turn meet the cut
// (the link's perpendicular through s, here x = 0) w / (2 cos 45) from s,
// nearer than w/2 to a half that turns along the cut, whose offset never
// reaches it. The inner edges start where the two offsets cross, w/2 from
// both halves, and both traits find that point; straight halves keep the
// edge lines' point.
TEST(TournerLeDebut, TheInnerEdgesOfHalvesThatCurveInStartWhereTheirOffsetsCross) {
    using contours_classiques::Bord;
    using contours_classiques::TournerLeDebut;
    const Point2D s{0, 0};
    const double w = 20;
    const Point2D mitre{0, -w / (2 * std::cos(M_PI / 4))};
    auto miroir = [](const Cubic& c) {
        auto m = [](Point2D p) { return Point2D{-p.x, p.y}; };
        return Cubic{m(c.p0), m(c.p1), m(c.p2), m(c.p3)};
    };
    // The inner edge of half m (one sub-piece) as the band loop starts it:
    // at the edge lines' point, its controls moved with its ends, its end
    // w/2 off m's end on the side of the cut.
    auto bordDedans = [&](const Cubic& m) {
        const Point2D t{m.p3.x - m.p2.x, m.p3.y - m.p2.y};
        const double l = std::hypot(t.x, t.y), cote = m.p3.x > 0 ? 1 : -1;
        const Point2D fin{m.p3.x + cote * t.y / l * w / 2, m.p3.y - cote * t.x / l * w / 2};
        return Bord{mitre, {m.p1.x + mitre.x - s.x, m.p1.y + mitre.y - s.y},
                    {m.p2.x + fin.x - m.p3.x, m.p2.y + fin.y - m.p3.y}, fin};
    };
    const Cubic droite{s, {7, -7}, {14, -14}, {21, -21}};
    const Cubic enDedans{s, {6, -6}, {10, -16}, {10, -34}};
    // (Where the halves are not mirrors, the start moves on from where the
    // offsets cross, square to the band's end, until that end passes s: it
    // then strays alike from both halves' offsets, by up to `ecart`.)
    struct Cas {
        const char* nom;
        Cubic propre, autre;
        bool bouge;
        double ecart;
    };
    const Cas cas[] = {
        {"mirror halves that curve in", enDedans, miroir(enDedans), true, 0.02},
        {"one half curving in, the other straight", enDedans, miroir(droite), true, 0.05},
        {"straight halves", droite, miroir(droite), false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bord e = bordDedans(c.propre), f = bordDedans(c.autre);
        const Bord e0 = e, f0 = f;
        TournerLeDebut(e, c.propre, c.propre, c.autre, w, 1);
        TournerLeDebut(f, c.autre, c.autre, c.propre, w, 1);
        if (!c.bouge) {
            EXPECT_EQ(e.debut.x, e0.debut.x);
            EXPECT_EQ(e.debut.y, e0.debut.y);
            EXPECT_EQ(f.debut.x, f0.debut.x);
            EXPECT_EQ(f.debut.y, f0.debut.y);
            continue;
        }
        // (The edge lines' point lies well inside the band of the half that
        // curves in.)
        EXPECT_LT(distance(mitre, c.propre), 0.45 * w);
        EXPECT_NEAR(e.debut.x, f.debut.x, 1e-9);
        EXPECT_NEAR(e.debut.y, f.debut.y, 1e-9);
        for (const Cubic* m : {&c.propre, &c.autre}) EXPECT_NEAR(distance(e.debut, *m), w / 2, c.ecart * w);
        // Further from s than the edge lines' point, ahead of both halves.
        EXPECT_LT(e.debut.y, mitre.y);
    }
}

// A wall of the curved drawers: the strand's two halves leave s = (0, 0) in
// line along the x axis, square to the cut along the y axis, and the edges
// start on it w/2 either side of s. One half turns down round within half a
// band (as trait 92 of free-hand 304): on the inner side the cut's point lies
// well inside its band, the offsets fold back across the cut, and the inner
// edge starts where the two offsets meet past the fold, w/2 from both
// halves, the same point for both traits. Nothing moves on the outer side,
// where no offset folds, where the halves bend gently, where they do not
// leave s square (a crossing), or where the meeting lies past the first
// sub-piece.
TEST(DebutAuPliDuMur, TheInnerEdgesStartWhereTheOffsetsMeetPastTheFold) {
    using contours_classiques::DebutAuPliDuMur;
    using contours_classiques::DebutTournant;
    const Point2D s{0, 0};
    const double w = 24;
    const Point2D dedans{0, 12}, dehors{0, -12};
    const Cubic serre{s, {-9, 0}, {-9, 8}, {-9, 20}};
    const Cubic droite{s, {12, 0}, {22, 0}, {31, 0}};
    const Cubic douce{s, {-20, 0}, {-40, 5}, {-55, 15}};
    const Cubic enBiais{s, {-9, 3}, {-9, 8}, {-9, 20}};
    ASSERT_LT(distance(dedans, serre), 0.45 * w);
    {
        SCOPED_TRACE("a half turning tighter than half a band, the inner edge");
        const std::optional<DebutTournant> t = DebutAuPliDuMur(s, dedans, serre, droite, w, 1);
        const std::optional<DebutTournant> u = DebutAuPliDuMur(s, dedans, droite, serre, w, 1);
        ASSERT_TRUE(t.has_value() && u.has_value());
        EXPECT_EQ(t->debut.x, u->debut.x);
        EXPECT_EQ(t->debut.y, u->debut.y);
        for (const Cubic* m : {&serre, &droite}) EXPECT_NEAR(distance(t->debut, *m), w / 2, 0.01 * w);
        // (On the inner side, past the fold of the half that turns: near
        // the end of its offset, near the start of the other's.)
        EXPECT_GT(t->debut.y, 0);
        EXPECT_GT(t->u, 0.5);
        EXPECT_LT(u->u, 0.25);
    }
    struct Cas {
        const char* nom;
        Point2D debut;
        Cubic propre;
        double uMax;
    };
    const Cas cas[] = {
        {"the outer edge", dehors, serre, 1},
        {"a half bending gently", dedans, douce, 1},
        {"a half that does not leave square", dedans, enBiais, 1},
        {"the meeting past the first sub-piece", dedans, serre, 0.25},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(DebutAuPliDuMur(s, c.debut, c.propre, droite, w, c.uMax).has_value());
        EXPECT_FALSE(DebutAuPliDuMur(s, c.debut, droite, c.propre, w, c.uMax).has_value());
    }
}

// The same wall, the half on the inner side (towards +y) half a band long
// and turning up along x = -7 into its trait's other half: its inner offset
// folds back and reaches y = 12 only on that other half, where it meets the
// straight half's. Given the rest of each trait, both halves find the one
// point, past the short half's middle point (a parameter between 1 and 1.5),
// outside both bands; the end from the outer edges' start to it, which left
// both halves on one side, runs through s. None without the rests, nor for
// halves of several sub-pieces.
TEST(DebutAuPliDuMur, PastTheMiddlePointOfAHalfShorterThanTheBand) {
    using contours_classiques::DebutAuPliDuMur;
    using contours_classiques::DebutTournant;
    const Point2D s{0, 0};
    const double w = 24;
    const Point2D dedans{0, 12};
    const Cubic court{s, {-5, 0}, {-7, 3}, {-7, 8}}, resteCourt{{-7, 8}, {-7, 14}, {-7, 20}, {-7, 26}};
    const Cubic droite{s, {12, 0}, {22, 0}, {31, 0}}, resteDroite{{31, 0}, {40, 0}, {50, 0}, {60, 0}};
    const std::optional<DebutTournant> t = DebutAuPliDuMur(s, dedans, court, droite, w, 1, &resteCourt, &resteDroite);
    const std::optional<DebutTournant> u = DebutAuPliDuMur(s, dedans, droite, court, w, 1, &resteDroite, &resteCourt);
    ASSERT_TRUE(t.has_value() && u.has_value());
    EXPECT_EQ(t->debut.x, u->debut.x);
    EXPECT_EQ(t->debut.y, u->debut.y);
    EXPECT_GT(t->u, 1);
    EXPECT_LE(t->u, 1.5);
    EXPECT_LT(u->u, 0.5);
    // (The offsets' meeting, w/2 from both strands.)
    EXPECT_NEAR(t->rencontre.x, w / 2 - 7, 0.02 * w);
    EXPECT_NEAR(t->rencontre.y, w / 2, 0.02 * w);
    for (const Cubic* m : {&court, &resteCourt, &droite, &resteDroite}) EXPECT_GT(distance(t->debut, *m), 0.45 * w);
    // (The end from the outer start through s.)
    ASSERT_TRUE(t->dehors.has_value() && u->dehors.has_value());
    EXPECT_EQ(t->dehors->x, u->dehors->x);
    const Point2D o = *t->dehors, x = t->debut;
    EXPECT_NEAR(((x.x - o.x) * (s.y - o.y) - (x.y - o.y) * (s.x - o.x)) / std::hypot(x.x - o.x, x.y - o.y), 0,
                1e-9 * w);
    EXPECT_LT(o.y, 0);
    for (const Cubic* m : {&court, &droite}) EXPECT_GT(distance(o, *m), 0.45 * w);
    EXPECT_FALSE(DebutAuPliDuMur(s, dedans, court, droite, w, 1).has_value());
    EXPECT_FALSE(DebutAuPliDuMur(s, dedans, court, droite, w, 0.5, &resteCourt, &resteDroite).has_value());
}

// The searches at walls keep the samples of the last few halves they read
// on each thread. What they find does not depend on what was asked before:
// after the same halves were searched over fewer steps, or without the rests
// of their traits, the answer is the one a fresh thread finds.
TEST(DebutAuPliDuMur, TheAnswerDoesNotDependOnTheSearchesBefore) {
    using contours_classiques::DebutAuPliDuMur;
    using contours_classiques::DebutTournant;
    const Point2D s{0, 0};
    const double w = 24;
    const Point2D dedans{0, 12};
    const Cubic serre{s, {-9, 0}, {-9, 8}, {-9, 20}};
    const Cubic court{s, {-5, 0}, {-7, 3}, {-7, 8}}, resteCourt{{-7, 8}, {-7, 14}, {-7, 20}, {-7, 26}};
    const Cubic droite{s, {12, 0}, {22, 0}, {31, 0}}, resteDroite{{31, 0}, {40, 0}, {50, 0}, {60, 0}};
    struct Demande {
        const Cubic* propre;
        double uMax;
        bool restes;
    };
    auto demander = [&](const Demande& d) {
        const bool restes = d.restes && d.propre == &court;
        return DebutAuPliDuMur(s, dedans, *d.propre, droite, w, d.uMax, restes ? &resteCourt : nullptr,
                               restes ? &resteDroite : nullptr);
    };
    auto dansUnFil = [&](const std::vector<Demande>& avant, const Demande& d) {
        std::optional<DebutTournant> r;
        std::thread([&] {
            for (const Demande& a : avant) demander(a);
            r = demander(d);
        }).join();
        return r;
    };
    struct Cas {
        const char* nom;
        Demande avant, demande;
    };
    const Cas cas[] = {
        {"a fold within the halves, after a search over a quarter of them", {&serre, 0.25, false}, {&serre, 1, false}},
        {"past the middle point, after a search within the halves", {&court, 1, false}, {&court, 1, true}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::optional<DebutTournant> seul = dansUnFil({}, c.demande), apres = dansUnFil({c.avant}, c.demande);
        ASSERT_TRUE(seul.has_value() && apres.has_value());
        EXPECT_EQ(seul->debut.x, apres->debut.x);
        EXPECT_EQ(seul->debut.y, apres->debut.y);
        EXPECT_EQ(seul->u, apres->u);
        EXPECT_EQ(seul->dehors.has_value(), apres->dehors.has_value());
        if (seul->dehors && apres->dehors) {
            EXPECT_EQ(seul->dehors->x, apres->dehors->x);
            EXPECT_EQ(seul->dehors->y, apres->dehors->y);
        }
    }
}

// Two traits that turn back at a shifted crossing "2" (s = (0, 0), the
// link's perpendicular x = 0, the inside of the turn towards -y), their
// halves 0.73 w long from s to their middle points, leaving s at 45 degrees
// and turning along the cut nearer than w/2 to it: their inner offsets cross
// the cut, and each other, only on the traits' other halves. Where that lies
// within the first half of the other half, both traits find the point, on the
// cut and w/2 from both strands, with its parameter along half then rest of
// the trait; nowhere else.
TEST(DebutAuDelaDuMilieu, TheInnerOffsetsOfShortHalvesMeetOnTheirTraitsOtherHalves) {
    using contours_classiques::DebutAuDelaDuMilieu;
    using contours_classiques::DebutTournant;
    const Point2D s{0, 0};
    const double w = 20;
    const Point2D mitre{0, -w / (2 * std::cos(M_PI / 4))}, derriere{0, -mitre.y};
    auto miroir = [](const Cubic& c) {
        auto m = [](Point2D p) { return Point2D{-p.x, p.y}; };
        return Cubic{m(c.p0), m(c.p1), m(c.p2), m(c.p3)};
    };
    const Cubic court{s, {4, -4}, {7, -8}, {8, -12}};
    const Cubic suite{court.p3, {9, -16}, {12, -20}, {16, -28}};
    {
        SCOPED_TRACE("mirror traits");
        const std::optional<DebutTournant> t =
            DebutAuDelaDuMilieu(s, mitre, court, suite, miroir(court), miroir(suite), w);
        const std::optional<DebutTournant> u =
            DebutAuDelaDuMilieu(s, mitre, miroir(court), miroir(suite), court, suite, w);
        ASSERT_TRUE(t.has_value() && u.has_value());
        EXPECT_EQ(t->debut.x, u->debut.x);
        EXPECT_EQ(t->debut.y, u->debut.y);
        EXPECT_NEAR(t->debut.x, 0, 1e-9);
        EXPECT_LT(t->debut.y, mitre.y - 0.2 * w);  // well past the edge lines' point
        EXPECT_NEAR(std::min(distance(t->debut, court), distance(t->debut, suite)), w / 2, 0.02 * w);
        EXPECT_GT(t->u, 1);
        EXPECT_LE(t->u, 1.5);
        EXPECT_NEAR(u->u, t->u, 1e-12);
        // (The edge lines' point lies inside both bands.)
        EXPECT_LT(distance(mitre, court), 0.45 * w);
    }
    {
        SCOPED_TRACE("traits of two kinds");
        const Cubic autreSuite{court.p3, {9, -16}, {11, -20}, {14, -30}};
        const std::optional<DebutTournant> t =
            DebutAuDelaDuMilieu(s, mitre, court, suite, miroir(court), miroir(autreSuite), w);
        const std::optional<DebutTournant> u =
            DebutAuDelaDuMilieu(s, mitre, miroir(court), miroir(autreSuite), court, suite, w);
        ASSERT_TRUE(t.has_value() && u.has_value());
        EXPECT_EQ(t->debut.x, u->debut.x);
        EXPECT_EQ(t->debut.y, u->debut.y);
    }
    // None: offsets that cross within both halves (straight traits: the edge
    // lines' point itself), past the middle of the other half (a rest that
    // turns along the cut for another band), and for the outer edges of
    // mirror traits, whose end from their start to that point runs through s.
    const Cubic ligne{s, {5, -5}, {10, -10}, {15, -15}}, ligneSuite{{15, -15}, {20, -20}, {25, -25}, {30, -30}};
    const Cubic loin{court.p3, {9, -16}, {8, -30}, {10, -50}};
    struct Cas {
        const char* nom;
        Point2D debut;
        Cubic propre, reste;
    };
    const Cas aucun[] = {
        {"straight traits", mitre, ligne, ligneSuite},
        {"a rest that runs along the cut", mitre, court, loin},
        {"the outer edge", derriere, court, suite},
    };
    for (const Cas& c : aucun) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(
            DebutAuDelaDuMilieu(s, c.debut, c.propre, c.reste, miroir(c.propre), miroir(c.reste), w).has_value());
    }
}

TEST(AbscisseCouleurBoucle, EveryLoopReadsInItsOwnStripe) {
    for (int largeur : {12, 112, 113}) {
        for (int n = 1; n <= largeur; ++n) {
            const int w = largeur / n;
            for (int l = 1; l <= n; ++l) {
                const int x = AbscisseCouleurBoucle(l, n, largeur);
                ASSERT_GE(x, w * (l - 1)) << l << " of " << n;
                ASSERT_LE(x, w * l - 1) << l << " of " << n;
                // Up to 16 loops on the strips, the position is the plain proportion.
                if (largeur == 112 && n <= 16) {
                    ASSERT_EQ(x, ((l - 1) * largeur) / n);
                }
            }
        }
    }
}

}  // namespace

namespace {

// The sampled radius test that PlusSerreQue answers, without its bounds.
bool PlusSerreAuxEchantillons(const ModuleExportIllustrator::Cubic& c, double r) {
    for (int i = 0; i <= 16; ++i) {
        ModuleDessin::Point2D d1, d2;
        outils_contours::DeriveesSurCubique(c, i / 16.0, d1, d2);
        const double croix = d1.x * d2.y - d1.y * d2.x, v2 = d1.x * d1.x + d1.y * d1.y;
        if (v2 * v2 * v2 < r * r * croix * croix) return true;
    }
    return false;
}

// An arc of radius R turning by th, as a cubic.
ModuleExportIllustrator::Cubic Arc(double R, double th) {
    const double k = 4.0 / 3 * std::tan(th / 4);
    return {{R, 0}, {R, k * R}, {R * (std::cos(th) + k * std::sin(th)), R * (std::sin(th) - k * std::cos(th))},
            {R * std::cos(th), R * std::sin(th)}};
}

}  // namespace

// The bounds that let most curves go without sampling must never let go a
// curve the samples find tighter, nor hold one they find not: straight
// lines (legs along one line, the grid's), arcs, a crook and an S just
// wider and just tighter than the radius, and a loop.
TEST(PlusSerreQue, TheBoundsAnswerAsTheSamplesDo) {
    using ModuleExportIllustrator::Cubic;
    const struct {
        const char* nom;
        Cubic c;
        double r;
        bool serre;
    } cas[] = {
        {"straight, legs along the line", {{75, 60}, {72.3, 62.7}, {69.9, 65.1}, {67.5, 67.5}}, 5, false},
        {"straight, a leg of nothing", {{0, 0}, {0, 0}, {10, 0}, {30, 0}}, 5, false},
        {"quarter arc, radius just wider", Arc(10, 1.5707963), 9.5, false},
        {"quarter arc, radius just tighter", Arc(10, 1.5707963), 10.5, true},
        {"half turn arc, just wider", Arc(10, 3.1), 8.8, false},
        {"half turn arc, just tighter", Arc(10, 3.1), 9.1, true},
        {"slight arc, far wider", Arc(100, 0.3), 20, false},
        {"slight arc, just tighter", Arc(100, 0.3), 100.1, true},
        {"crook, just wider", {{0, 0}, {10, 10}, {0, 10}, {10, 0}}, 1.8, false},
        {"crook, just tighter", {{0, 0}, {10, 10}, {0, 10}, {10, 0}}, 2.0, true},
        {"S, just wider", {{0, 0}, {30, 10}, {60, -10}, {90, 0}}, 50, false},
        {"S, just tighter", {{0, 0}, {30, 10}, {60, -10}, {90, 0}}, 55, true},
        {"loop", {{0, 0}, {40, 20}, {-10, 20}, {30, 0}}, 2, true},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(PlusSerreAuxEchantillons(k.c, k.r), k.serre);
        EXPECT_EQ(outils_contours::PlusSerreQue(k.c, k.r), k.serre);
    }
}

// The V of free-hand 323 (trait 56 at a crossing "2" shifted sideways 0.15,
// bands 20), moved to s = (0, 0): the halves' inner offsets meet past the
// middle point of one trait, and the end from the outer edges' start to that
// point passes s 0.117 w off, within the eighth of the band by which it is
// moved onto s. Its outer start moves by more than that (its share of the
// move), and the V was refused for it: the inner edge kept its stub, 0.27 w
// from the median line. Both edges find their start, on one line through s.
TEST(DebutAuDelaDuMilieu, AnEndThatPassesSWithinAnEighthOfTheBandIsMovedOntoIt) {
    using contours_classiques::DebutAuDelaDuMilieu;
    using contours_classiques::DebutTournant;
    const Point2D s{0, 0};
    const double w = 20;
    const Cubic propre{{0.00, 0.00}, {-14.59, -3.70}, {-24.29, -6.85}, {-33.78, -9.96}};
    const Cubic suite{{-33.78, -9.96}, {-43.26, -13.07}, {-52.55, -16.14}, {-66.31, -19.68}};
    const Cubic autre{{0.00, 0.00}, {-2.07, 8.18}, {-7.08, 11.31}, {-14.11, 13.81}};
    const Cubic suiteAutre{{-14.11, 13.81}, {-21.15, 16.32}, {-30.20, 18.18}, {-40.36, 23.83}};
    const Point2D dedans{-12.15, 7.24}, dehors{12.15, -7.24};
    const std::optional<DebutTournant> t = DebutAuDelaDuMilieu(s, dedans, propre, suite, autre, suiteAutre, w);
    const std::optional<DebutTournant> o = DebutAuDelaDuMilieu(s, dehors, propre, suite, autre, suiteAutre, w);
    ASSERT_TRUE(t.has_value() && o.has_value());
    EXPECT_GE(t->u, 0);
    EXPECT_LT(o->u, 0);
    EXPECT_GT(std::hypot(o->debut.x - dehors.x, o->debut.y - dehors.y), w / 8);
    const double cx = t->debut.x - o->debut.x, cy = t->debut.y - o->debut.y;
    EXPECT_NEAR((o->debut.x * cy - o->debut.y * cx) / std::hypot(cx, cy), 0, 1e-9 * w);
    // (The point, moved square to the end with it, strays from the halves'
    // lines by as much as the outer start does: about a tenth of the band.)
    EXPECT_NEAR(std::min(distance(t->debut, propre), distance(t->debut, suite)), w / 2, 0.11 * w);
    EXPECT_NEAR(std::min(distance(t->debut, autre), distance(t->debut, suiteAutre)), w / 2, 0.11 * w);
}

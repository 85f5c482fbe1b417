// The encapsulation and pen-nib outlines: band starts by link code, square
// and mitred middle ends, the corner limit in whole degrees, pen-nib offsets;
// the passes on hand-written trait rows (sub-pieces, gradient bands and their
// continuity, fills, the twist switches, the trait filter of the pen-nib
// pass, what the passes leave as they found it); and on whole graphs: finite
// coordinates, bands closed at the middle point and continuous from one
// sub-piece to the next, edges half the band's width from straight medians.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ContoursTestSupport.h"
#include "MethodesTestSupport.h"
#include "app/Globals.h"
#include "engine/ContoursEncapsulation.h"
#include "engine/ContoursEtoiles.h"
#include "engine/OutilsContours.h"
#include "engine/StageDrivers.h"

namespace {

using namespace contours_test;
using contours_encapsulation::DebutDeBord;
using contours_encapsulation::Piece;
using contours_encapsulation::ReglesExtremites;
using contours_encapsulation::TraitEncapsulation;

constexpr double kPi = 3.141592653589793;

bool Proche(Point2D a, Point2D b, double tol = 1e-4) { return Distance(a, b) < tol; }

Cubic Droite(Point2D a, Point2D b) {
    return {a, {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3}, {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3},
            b};
}

// ---- Band starts by link code --------------------------------------------------

TEST(EncapsulationDebuts, WorkedStartsByLinkCode) {
    // Band width 10, crossing angle pi/4, piece A from (100, 100), piece B
    // from (200, 100), both links pointing right on the screen.
    struct Cas {
        const char* nom;
        char code;
        bool decalage, decalageP;
        Point2D a1, a2, b1, b2;
    };
    const double q = 5 * std::sqrt(0.5), r = 5 / std::sin(kPi / 4);
    const Cas cas[] = {
        {"3", '3', false, false, {95, 100}, {105, 100}, {205, 100}, {195, 100}},
        {"3, shifts change nothing", '3', true, true, {95, 100}, {105, 100}, {205, 100}, {195, 100}},
        {"T as 3", 'T', false, false, {95, 100}, {105, 100}, {205, 100}, {195, 100}},
        {"u as 3", 'u', false, false, {95, 100}, {105, 100}, {205, 100}, {195, 100}},
        {"4", '4', false, false, {100, 95}, {100, 105}, {200, 95}, {200, 105}},
        {"V as 4", 'V', false, false, {100, 95}, {100, 105}, {200, 95}, {200, 105}},
        {"W as 4", 'W', false, false, {100, 95}, {100, 105}, {200, 95}, {200, 105}},
        {"1 unshifted", '1', false, false, {100 - q, 100 - q}, {100 + q, 100 + q}, {200 + q, 100 - q}, {200 - q, 100 + q}},
        {"1 with only the sideways shift", '1', false, true, {100 - q, 100 - q}, {100 + q, 100 + q}, {200 + q, 100 - q},
         {200 - q, 100 + q}},
        {"2 unshifted", '2', false, false, {100 - q, 100 - q}, {100 + q, 100 + q}, {200 + q, 100 - q}, {200 - q, 100 + q}},
        {"2 with only the crossing shift", '2', true, false, {100 - q, 100 - q}, {100 + q, 100 + q}, {200 + q, 100 - q},
         {200 - q, 100 + q}},
        {"1 shifted", '1', true, false, {100 - r, 100}, {100 + r, 100}, {200 + r, 100}, {200 - r, 100}},
        {"R as 1", 'R', true, false, {100 - r, 100}, {100 + r, 100}, {200 + r, 100}, {200 - r, 100}},
        {"s as 1", 's', false, false, {100 - q, 100 - q}, {100 + q, 100 + q}, {200 + q, 100 - q}, {200 - q, 100 + q}},
        {"2 shifted", '2', false, true, {100, 100 - r}, {100, 100 + r}, {200, 100 - r}, {200, 100 + r}},
        // A character that is no link code: the square end of a crossing.
        {"no link code", 'Z', true, true, {100 - q, 100 - q}, {100 + q, 100 + q}, {200 + q, 100 - q}, {200 - q, 100 + q}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ReglesExtremites regles{kPi / 4, c.decalage, c.decalageP};
        EXPECT_TRUE(Proche(DebutDeBord(regles, c.code, Piece::A, 1, {100, 100}, 0, 10), c.a1));
        EXPECT_TRUE(Proche(DebutDeBord(regles, c.code, Piece::A, 2, {100, 100}, 0, 10), c.a2));
        EXPECT_TRUE(Proche(DebutDeBord(regles, c.code, Piece::B, 1, {200, 100}, 0, 10), c.b1));
        EXPECT_TRUE(Proche(DebutDeBord(regles, c.code, Piece::B, 2, {200, 100}, 0, 10), c.b2));
    }
    // Each band its own width: code 3, width 5.
    EXPECT_TRUE(Proche(DebutDeBord({kPi / 4, false, false}, '3', Piece::A, 1, {100, 100}, 0, 5), {97.5, 100}));
}

TEST(EncapsulationDebuts, ShiftedCrossingsAlongTheLinkFallBackToSquareEnds) {
    // A shifted "1" at a crossing angle of 0 or pi, a shifted "2" at pi/2:
    // the edge line never meets the link; the end is the square one, finite.
    struct Cas {
        char code;
        double angle;
        bool decalage, decalageP;
    } cas[] = {{'1', 0, true, false}, {'1', kPi, true, false}, {'2', kPi / 2, false, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.code) + " at " + std::to_string(c.angle));
        const ReglesExtremites avec{c.angle, c.decalage, c.decalageP}, sans{c.angle, false, false};
        for (int bord : {1, 2})
            for (Piece piece : {Piece::A, Piece::B}) {
                const Point2D p = DebutDeBord(avec, c.code, piece, bord, {50, 50}, 0.3, 10);
                ASSERT_TRUE(Fini(p));
                EXPECT_TRUE(Proche(p, DebutDeBord(sans, c.code, piece, bord, {50, 50}, 0.3, 10)));
                EXPECT_NEAR(Distance(p, {50, 50}), 5, 1e-9);
            }
    }
}

// ---- Middle ends ---------------------------------------------------------------

TEST(EncapsulationFins, TheCornerLimitInWholeDegrees) {
    struct Cas {
        double radians;
        int degres;
    } cas[] = {{3.159045946109736, 181}, {2 * kPi, 0}, {370 * kPi / 180, 10}, {kPi / 2, 90},
               {-0.5, -29},            {0, 0},       {1.5 * kPi / 180, 2}};
    for (const Cas& c : cas) EXPECT_EQ(contours_encapsulation::LimiteCoinDegres(c.radians), c.degres) << c.radians;
}

TEST(EncapsulationFins, SquareOrMitredByTheCornerAngle) {
    // Half A straight from (0, 0) to the middle point (50, 0), half B
    // straight from (100, 0); the corner point at (20, 30), so the line from
    // the corner point through the middle point runs at pi/4.
    const Cubic a = Droite({0, 0}, {50, 0}), b = Droite({100, 0}, {50, 0});
    TraitEncapsulation trait;
    trait.pointCoin = {20, 30};
    trait.limiteCoinDegres = 181;
    struct Cas {
        const char* nom;
        double angle;
        bool dernier, mitre;
    } cas[] = {{"below the limit", 90, true, false},
               {"at the limit", 181, true, false},
               {"beyond the limit", 182, true, true},
               {"dead end", 360, true, true},
               {"beyond the limit, not the last sub-piece", 360, false, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        trait.angleCoin = c.angle;
        BordsBande bande;
        contours_encapsulation::FinsDeBords(trait, a, b, 10, c.dernier, bande);
        if (c.mitre) {
            EXPECT_TRUE(Proche(bande.bord1A.fin, {55, -5}, 1e-9));
            EXPECT_TRUE(Proche(bande.bord2A.fin, {45, 5}, 1e-9));
        } else {
            EXPECT_TRUE(Proche(bande.bord1A.fin, {50, -5}, 1e-9));
            EXPECT_TRUE(Proche(bande.bord2A.fin, {50, 5}, 1e-9));
        }
        if (c.dernier) {
            // The band closes at the middle point.
            EXPECT_EQ(bande.bord1B.fin.x, bande.bord1A.fin.x);
            EXPECT_EQ(bande.bord1B.fin.y, bande.bord1A.fin.y);
            EXPECT_EQ(bande.bord2B.fin.x, bande.bord2A.fin.x);
            EXPECT_EQ(bande.bord2B.fin.y, bande.bord2A.fin.y);
        } else {
            // Piece B's own square ends: its edge 1 on the left of the travel
            // from the middle point towards P1, above the median.
            EXPECT_TRUE(Proche(bande.bord1B.fin, {50, -5}, 1e-9));
            EXPECT_TRUE(Proche(bande.bord2B.fin, {50, 5}, 1e-9));
        }
        // Second controls move with the ends.
        EXPECT_NEAR(bande.bord1A.controle2.x - a.p2.x, bande.bord1A.fin.x - a.p3.x, 1e-12);
        EXPECT_NEAR(bande.bord1A.controle2.y - a.p2.y, bande.bord1A.fin.y - a.p3.y, 1e-12);
    }
}

TEST(EncapsulationFins, MitreAlongTheMedianFallsBackToSquareEnds) {
    // The median reaches its middle point along the line from the corner
    // point: no finite mitre.
    const Cubic a = Droite({0, 0}, {50, 0}), b = Droite({100, 0}, {50, 0});
    TraitEncapsulation trait;
    trait.angleCoin = 360;
    trait.limiteCoinDegres = 181;
    for (Point2D coin : {Point2D{20, 0}, Point2D{80, 0}, Point2D{50, 0}}) {
        trait.pointCoin = coin;
        BordsBande bande;
        contours_encapsulation::FinsDeBords(trait, a, b, 10, true, bande);
        ASSERT_TRUE(Fini(bande.bord1A.fin) && Fini(bande.bord2A.fin));
        if (coin.x == 50) {
            // Middle point on the corner point: the mitre on the vertical
            // through the middle point, which here is the square end.
            EXPECT_TRUE(Proche(bande.bord1A.fin, {50, -5}, 1e-9));
            continue;
        }
        EXPECT_TRUE(Proche(bande.bord1A.fin, {50, -5}, 1e-9)) << coin.x;
        EXPECT_TRUE(Proche(bande.bord2A.fin, {50, 5}, 1e-9)) << coin.x;
    }
}

TEST(EncapsulationFins, MitreOfALoopDrawnInToItsPointFollowsTheLoop) {
    // A loop with straight halves from (30, 0) and (70, 0) to its middle
    // point (50, -40), its axis the vertical x = 50 from the middle of its
    // crossings. A corner point on the axis, or one off it but far from the
    // middle point, gives the mitre's line; one within a quarter band of the
    // middle point (a loop drawn in to its point) says nothing of the
    // loop's direction, and the mitre follows the axis.
    const Cubic a = Droite({30, 0}, {50, -40}), b = Droite({70, 0}, {50, -40});
    TraitEncapsulation trait;
    trait.angleCoin = 300;
    trait.limiteCoinDegres = 181;
    trait.milieuDesCroisements = {50, 0};
    struct Cas {
        Point2D coin;
        bool surLAxe;
    } cas[] = {{{50, -20}, true}, {{52, -39}, true}, {{48.5, -41}, true}, {{60, -20}, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.coin.x << ", " << c.coin.y);
        trait.pointCoin = c.coin;
        BordsBande bande;
        contours_encapsulation::FinsDeBords(trait, a, b, 10, true, bande);
        ASSERT_TRUE(Fini(bande.bord1A.fin) && Fini(bande.bord2A.fin));
        const bool surLAxe = std::fabs(bande.bord1A.fin.x - 50) < 1e-9 && std::fabs(bande.bord2A.fin.x - 50) < 1e-9;
        EXPECT_EQ(surLAxe, c.surLAxe);
        if (c.surLAxe) {  // (symmetric halves: the two ends as far from the middle point)
            EXPECT_NEAR(Distance(bande.bord1A.fin, {50, -40}), Distance(bande.bord2A.fin, {50, -40}), 1e-9);
        }
    }
}

TEST(EncapsulationFins, MitredEndsOfTangentsUnlikeToTheCornersLine) {
    // The middle point (0, 0), the corner point (0, 30) below it: the
    // corner's line is the vertical, the outer end (edge 1's) above the
    // middle point, the inner one below. Half A arrives heading `a` degrees,
    // half B leaves towards `b` degrees (its median runs from P1 back to the
    // middle point); r is the ratio of the sines of their angles to the line.
    // The ends stay on the line (the outer half the band beside A's tangent
    // where B is the more aslant, else both at a mean half band from the two
    // tangents, the inner end always) while no edge comes off its parallel
    // by more than a sixth of half the band: where B is the more aslant its
    // outer edge lies 1 - 1 / r off, at the mean both (r - 1) / (r + 1).
    // Beyond, both ends take the mitre of the two tangents.
    const double w = 10, h = w / 2;
    auto vers = [](double degres) { return Point2D{std::cos(degres * kPi / 180), -std::sin(degres * kPi / 180)}; };
    struct Cas {
        const char* nom;
        double a, b;
        bool surLaLigne;
    } cas[] = {{"alike", 0, 0, true},
               {"B more aslant, r of 1.1", 0, -std::acos(1 / 1.1) * 180 / kPi, true},
               {"B more aslant, r of 1.3", 0, -std::acos(1 / 1.3) * 180 / kPi, false},
               {"B more aslant, r of 1.5", 0, -std::acos(1 / 1.5) * 180 / kPi, false},
               {"B more square, r of 1.3", std::acos(1 / 1.3) * 180 / kPi, 0, true},
               {"B more square, r of 1.5", std::acos(1 / 1.5) * 180 / kPi, 0, false}};
    TraitEncapsulation trait;
    trait.angleCoin = 300;
    trait.limiteCoinDegres = 181;
    trait.pointCoin = {0, 30};
    const Point2D m{0, 0};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Point2D da = vers(c.a), db = vers(c.b);
        const Cubic a = Droite({m.x - 50 * da.x, m.y - 50 * da.y}, m), b = Droite({m.x + 50 * db.x, m.y + 50 * db.y}, m);
        trait.milieuDesCroisements = {(a.p0.x + b.p0.x) / 2, (a.p0.y + b.p0.y) / 2};
        BordsBande bande;
        contours_encapsulation::FinsDeBords(trait, a, b, w, true, bande);
        const Point2D dehors = bande.bord1A.fin, dedans = bande.bord2A.fin;
        ASSERT_TRUE(Fini(dehors) && Fini(dedans));
        EXPECT_LT(dehors.y, 0);
        EXPECT_GT(dedans.y, 0);
        auto versA = [&](Point2D f) { return DistanceALaDroite(f, a.p2, a.p3); };
        auto versB = [&](Point2D f) { return DistanceALaDroite(f, b.p2, b.p3); };
        if (!c.surLaLigne) {
            for (Point2D f : {dehors, dedans}) {
                EXPECT_NEAR(versA(f), h, 1e-9);
                EXPECT_NEAR(versB(f), h, 1e-9);
            }
            continue;
        }
        EXPECT_NEAR(dehors.x, 0, 1e-9);
        EXPECT_NEAR(dedans.x, 0, 1e-9);
        EXPECT_NEAR(versA(dedans) + versB(dedans), 2 * h, 1e-9);
        if (std::fabs(db.x) < std::fabs(da.x)) {  // (B the more aslant to the vertical)
            EXPECT_NEAR(versA(dehors), h, 1e-9);
        } else {
            EXPECT_NEAR(versA(dehors) + versB(dehors), 2 * h, 1e-9);
        }
        // No edge further off its parallel than a sixth of half the band.
        for (Point2D f : {dehors, dedans})
            for (double d : {versA(f), versB(f)}) EXPECT_LE(std::fabs(d - h), h / 6 + 1e-9);
    }
}

TEST(EncapsulationJonctions, ControlsSlideOntoTheMovedMiddleLeg) {
    // A median bent at its middle leg: controls of the band edges end on the
    // middle leg moved by half the width, on their own side.
    const Cubic a{{0, 0}, {20, 0}, {40, -20}, {60, -20}};
    const Cubic b{{120, -20}, {100, -20}, {80, -20}, {60, -20}};
    TraitEncapsulation trait;
    trait.angleCoin = 90;
    // Links pointing right, crossed along their direction: square starts
    // straight above and below the crossing points.
    trait.regles = {0, false, false};
    const BordsBande bande = contours_encapsulation::BordsEncapsulation(trait, a, b, true, true, 8, nullptr);
    // Piece A's middle leg (20, 0) -> (40, -20), moved 4 to the left of the
    // travel (up and left on the screen) for edge 1.
    const Point2D n{-std::sqrt(0.5), -std::sqrt(0.5)};
    const Point2D q1{20 + 4 * n.x, 0 + 4 * n.y}, q2{40 + 4 * n.x, -20 + 4 * n.y};
    for (Point2D c : {bande.bord1A.controle1, bande.bord1A.controle2})
        EXPECT_NEAR(DistanceALaDroite(c, q1, q2), 0, 1e-9);
    // Edge 1 starts and ends 4 above the median's horizontal end legs, so its
    // controls lie on y = -4 and y = -24.
    EXPECT_NEAR(bande.bord1A.controle1.y, -4, 1e-9);
    EXPECT_NEAR(bande.bord1A.controle2.y, -24, 1e-9);
    // Piece B's middle leg is parallel to its end legs: its controls stay
    // where the ends moved them.
    EXPECT_TRUE(Proche(bande.bord1B.controle1, {100, -24}, 1e-9));
    EXPECT_TRUE(Proche(bande.bord2B.controle1, {100, -16}, 1e-9));
}

TEST(EncapsulationJonctions, AControlOnItsEndSlidesAlongTheVerticalThroughTheEnd) {
    // The median's first control sits on its start, so each edge's first
    // control sits on the edge's start: that leg has no direction and counts
    // as the vertical line through the start.
    struct Cas {
        const char* nom;
        Cubic a;
        bool glisse;  // false: the moved middle leg runs within a degree of vertical
    };
    const Cas cas[] = {
        {"slanted middle leg", {{0, 0}, {0, 0}, {40, -20}, {60, -20}}, true},
        {"steep middle leg", {{0, 0}, {0, 0}, {10, -60}, {20, -80}}, true},
        {"vertical middle leg", {{0, 0}, {0, 0}, {0, -40}, {0, -60}}, false},
    };
    TraitEncapsulation trait;
    trait.angleCoin = 90;
    trait.regles = {0, false, false};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Cubic b{{120, -20}, {100, -20}, {80, -20}, {60, -20}};
        const BordsBande bande = contours_encapsulation::BordsEncapsulation(trait, c.a, b, true, true, 8, nullptr);
        for (int bord : {1, 2}) {
            const Bord& e = bord == 1 ? bande.bord1A : bande.bord2A;
            // Square starts 4 above and below the crossing point (0, 0).
            ASSERT_TRUE(Proche(e.debut, {0, bord == 1 ? -4.0 : 4.0}, 1e-9));
            if (!c.glisse) {
                EXPECT_TRUE(Proche(e.controle1, e.debut, 1e-9));
                continue;
            }
            const double dx = c.a.p2.x - c.a.p1.x, dy = c.a.p2.y - c.a.p1.y, l = std::hypot(dx, dy);
            const double s = bord == 1 ? 1 : -1;
            const Point2D n{s * dy / l, -s * dx / l};  // left of the travel on the screen for edge 1
            const Point2D q1{c.a.p1.x + 4 * n.x, c.a.p1.y + 4 * n.y}, q2{c.a.p2.x + 4 * n.x, c.a.p2.y + 4 * n.y};
            EXPECT_NEAR(e.controle1.x, e.debut.x, 1e-9);
            EXPECT_NEAR(DistanceALaDroite(e.controle1, q1, q2), 0, 1e-9);
            EXPECT_FALSE(Proche(e.controle1, e.debut, 1e-3));
        }
    }
}

TEST(EncapsulationJonctions, AnInnerEdgeWhoseJoinsRunBackTakesTheCornerOfItsEndLegs) {
    // Half A runs right, turns up by a short middle leg and runs up to its
    // middle point; the band is 16 wide. On the inner side (edge 1) the
    // middle leg moved in by 8, the line x + y = 40 - 8 sqrt 2, meets the
    // end legs moved in (y = -8 and x = 36) in the wrong order: the joins
    // would put the first control at x = 36.69, past the second at
    // y = -7.31, and the edge would kink in. Both controls take the corner
    // (36, -8) of its end legs. On the outer side the joins keep their order.
    const Cubic a{{0, 0}, {40, 0}, {44, -4}, {44, -40}};
    const Cubic b{{120, -40}, {100, -40}, {80, -40}, {44, -40}};
    TraitEncapsulation trait;
    trait.angleCoin = 90;
    trait.regles = {0, false, false};
    const BordsBande bande = contours_encapsulation::BordsEncapsulation(trait, a, b, true, true, 16, nullptr);
    const double moved = 8 * std::sqrt(2.0);
    struct Cas {
        const char* nom;
        const Bord& bord;
        Point2D debut, controle1, controle2, fin;
    };
    const Cas cas[] = {
        {"inner edge", bande.bord1A, {0, -8}, {36, -8}, {36, -8}, {36, -40}},
        {"outer edge", bande.bord2A, {0, 8}, {40 + moved - 8, 8}, {52, 40 + moved - 52}, {52, -40}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(Proche(c.bord.debut, c.debut, 1e-9));
        EXPECT_TRUE(Proche(c.bord.controle1, c.controle1, 1e-9));
        EXPECT_TRUE(Proche(c.bord.controle2, c.controle2, 1e-9));
        EXPECT_TRUE(Proche(c.bord.fin, c.fin, 1e-9));
    }
}

TEST(EncapsulationJonctions, AnInnerEndDrawnPastTheMovedMiddleLegKeepsItsEndLeg) {
    // A corner of 217 degrees of a free-hand graph in bands 36, its point at
    // the origin and its middle point 21.9 off: the inner mitred end of its
    // band, 3 from the corner point, lies past piece B's middle leg moved in
    // by 18. A join there would put edge 2B's second control behind its end,
    // and the edge would come back to its end in a small loop; it leaves its
    // end along the median's end leg, as every other edge does.
    const Point2D pm{5.033, 21.32};
    const Cubic a{{98.763, -6.29}, {79.641, 15.43}, {44.25, 24.32}, pm};
    const Cubic b{{-42.225, -27.59}, {-35.891, 2.62}, {-22.297, 10.15}, pm};
    TraitEncapsulation trait;
    trait.angleCoin = 216.8;
    trait.pointCoin = {0, 0};
    trait.regles = {kPi / 4, false, false};
    const BordsBande bande = contours_encapsulation::BordsEncapsulation(trait, a, b, true, true, 36, nullptr);
    const Bord& e = bande.bord2B;
    // The inner end, on the line from the corner point through the middle point.
    ASSERT_LT(Distance(e.fin, {0, 0}), 4);
    const Point2D jambe{b.p2.x - b.p3.x, b.p2.y - b.p3.y}, fin{e.controle2.x - e.fin.x, e.controle2.y - e.fin.y};
    EXPECT_NEAR((jambe.x * fin.y - jambe.y * fin.x) / (Distance(b.p2, b.p3) * Distance(e.controle2, e.fin)), 0, 1e-9);
    EXPECT_GT(jambe.x * fin.x + jambe.y * fin.y, 0);
}

TEST(EncapsulationJonctions, AnInnerEdgeHookedPastItsSquareMiddleEndThatTheCutMissesRunsStraight) {
    // Two tight turns of a large free-hand graph in bands 30 (traits 940 and
    // 1125, moved near the origin). On the inner side (edge 1) each half's
    // controls run back and its end legs meet past its square middle end,
    // onto the other half's end leg. Trait 940's meeting point lies 0.27
    // past the end: edge 1A, so joined, passes its end, curls back into it
    // and comes within 0.37 w of its median line, and edge 1B, ending on the
    // same line from the other side, meets it only there: the cut leaves
    // both, and edge 1A runs straight to its end along its first leg.
    // Trait 1125's lies 4.3 past the end: its hook reaches across edge 1B
    // and the cut ends both where they cross, as it did.
    struct Cas {
        const char* nom;
        Cubic a, b;
        bool redresse;  // edge 1A straightened
    };
    const Cas cas[] = {
        {"hook the cut misses",
         {{2.657, 24.637}, {25.140, 19.505}, {24.142, 10.636}, {18.137, 0.956}},
         {{3.577, -27.596}, {1.121, -19.217}, {12.132, -8.725}, {18.137, 0.956}},
         true},
        {"hook cut where it crosses",
         {{0.615, 47.883}, {17.633, 55.632}, {23.780, 52.218}, {25.737, 44.542}},
         {{29.666, 3.700}, {21.644, 10.221}, {28.789, 32.568}, {25.737, 44.542}},
         false},
    };
    const double w = 30;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TraitEncapsulation trait;
        trait.angleCoin = 28;
        trait.regles = {0, false, false};
        // Square starts: the links run along the median's end tangents.
        trait.angleLienArrivee = ModuleDessin::AngleTrigonometrique(c.a.p0.x, c.a.p0.y, c.a.p1.x, c.a.p1.y);
        trait.angleLienDepart = ModuleDessin::AngleTrigonometrique(c.b.p1.x, c.b.p1.y, c.b.p0.x, c.b.p0.y);
        BordsBande bande = contours_encapsulation::BordsEncapsulation(trait, c.a, c.b, true, true, w, nullptr);
        ASSERT_NEAR(Distance(bande.bord1A.debut, c.a.p0), w / 2, 1e-9);
        ASSERT_NEAR(Distance(bande.bord1B.debut, c.b.p0), w / 2, 1e-9);
        const BordsBande avant = bande;
        Bord* a1 = &bande.bord1A;
        Bord* b1 = &bande.bord1B;
        Bord* a2 = &bande.bord2A;
        Bord* b2 = &bande.bord2B;
        contours_classiques::CoupeInterieureAuMilieu(&a1, &b1, 1, w);
        contours_classiques::CoupeInterieureAuMilieu(&a2, &b2, 1, w);
        const BordsBande coupee = bande;
        contours_encapsulation::RedresserLesCrochets(c.a, c.b, w, bande);
        // How near edge 1A comes to the median half A.
        auto auPlusPres = [&](const Bord& e) {
            using outils_contours::PointSurCubique;
            double d = 1e300;
            for (int i = 0; i <= 200; ++i) {
                const Point2D q = PointSurCubique({e.debut, e.controle1, e.controle2, e.fin}, i / 200.0);
                for (int k = 0; k <= 400; ++k) d = std::min(d, Distance(q, PointSurCubique(c.a, k / 400.0)));
            }
            return d / w;
        };
        const Bord& e = bande.bord1A;
        if (c.redresse) {
            EXPECT_LT(auPlusPres(coupee.bord1A), 0.37);
            EXPECT_GT(auPlusPres(e), 0.47);
            // Its ends kept, it leaves its start along its first leg.
            EXPECT_TRUE(Proche(e.debut, avant.bord1A.debut, 1e-12));
            EXPECT_TRUE(Proche(e.fin, avant.bord1A.fin, 1e-12));
            const Point2D u{avant.bord1A.controle1.x - e.debut.x, avant.bord1A.controle1.y - e.debut.y};
            const Point2D v{e.controle1.x - e.debut.x, e.controle1.y - e.debut.y};
            EXPECT_NEAR((u.x * v.y - u.y * v.x) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y)), 0, 1e-9);
            EXPECT_GT(u.x * v.x + u.y * v.y, 0);
        } else {
            ASSERT_FALSE(Proche(coupee.bord1A.fin, avant.bord1A.fin, 1e-3));
            EXPECT_GT(auPlusPres(e), 0.43);
        }
        // Every other edge as the cut left it.
        auto pareil = [](const Bord& x, const Bord& y) {
            return Proche(x.debut, y.debut, 1e-12) && Proche(x.controle1, y.controle1, 1e-12) &&
                   Proche(x.controle2, y.controle2, 1e-12) && Proche(x.fin, y.fin, 1e-12);
        };
        EXPECT_TRUE(pareil(bande.bord1B, coupee.bord1B));
        EXPECT_TRUE(pareil(bande.bord2A, coupee.bord2A));
        EXPECT_TRUE(pareil(bande.bord2B, coupee.bord2B));
        if (!c.redresse) {
            EXPECT_TRUE(pareil(bande.bord1A, coupee.bord1A));
        }
    }
}

// At a wall the inner edge of a half about as short as the band is wide can
// start where the offsets meet past the fold 2.3 px from its end, w/2 beside
// the middle point (trait 30 of a knot of free-hand walls, bands 24), with
// the controls of the rest of its half moved to both ends: its control
// polygon crosses itself and the edge loops, 0.1 w. Its controls are drawn
// in until the edge no longer crosses itself; an edge whose polygon does not
// cross (the same stub, its first control taken the other way) keeps them.
TEST(EncapsulationAuMur, AStubStartedNextToItsEndDoesNotLoop) {
    auto boucle = [](const Bord& e) {
        const Cubic c{e.debut, e.controle1, e.controle2, e.fin};
        constexpr int kPas = 96;
        std::vector<Point2D> q;
        for (int k = 0; k <= kPas; ++k) q.push_back(outils_contours::PointSurCubique(c, double(k) / kPas));
        for (size_t i = 0; i + 1 < q.size(); ++i)
            for (size_t j = i + 2; j + 1 < q.size(); ++j)
                if (SegmentsSeCroisent(q[i], q[i + 1], q[j], q[j + 1])) return true;
        return false;
    };
    const struct {
        Bord e;
        bool boucle;
    } cas[] = {
        {{{666.693, 159.401}, {668.88, 165.962}, {663.496, 160.48}, {667.908, 161.338}}, true},
        {{{666.693, 159.401}, {664.506, 152.84}, {663.496, 160.48}, {667.908, 161.338}}, false},
    };
    for (const auto& c : cas) {
        ASSERT_EQ(boucle(c.e), c.boucle);
        Bord e = c.e;
        contours_classiques::RentrerLesControles(e);
        EXPECT_FALSE(boucle(e));
        EXPECT_EQ(e.debut.x, c.e.debut.x);
        EXPECT_EQ(e.fin.y, c.e.fin.y);
        if (!c.boucle) {
            EXPECT_EQ(e.controle1.x, c.e.controle1.x);
            EXPECT_EQ(e.controle2.y, c.e.controle2.y);
        }
    }
}

// ---- Pen-nib edges -----------------------------------------------------------------

TEST(PlumeBords, EdgesAreTheMedianMovedAcrossThePen) {
    struct Cas {
        const char* nom;
        double plume;
        Point2D debut, fin;  // of a straight median
        double largeurAttendue;
        Point2D decalage1;  // edge 1 minus the median
    };
    const Cas cas[] = {
        {"pen 0, horizontal median", 0, {0, 0}, {60, 0}, 10, {0, -5}},
        {"pen 0, vertical median", 0, {0, 0}, {0, 60}, 0, {0, -5}},
        {"pen pi/2, vertical median", kPi / 2, {0, 0}, {0, 60}, 10, {-5, 0}},
        {"pen pi/2, horizontal median", kPi / 2, {0, 0}, {60, 0}, 0, {-5, 0}},
        {"pen pi/4, median across it", kPi / 4, {0, 0}, {30, 30}, 0, {-5 * std::sqrt(0.5), -5 * std::sqrt(0.5)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Cubic m = Droite(c.debut, c.fin);
        const BordsBande bande = contours_encapsulation::BordsPlume(m, m, 10, c.plume);
        for (const Bord& b : {bande.bord1A, bande.bord1B}) {
            EXPECT_TRUE(Proche({b.debut.x - m.p0.x, b.debut.y - m.p0.y}, c.decalage1, 1e-9));
            EXPECT_TRUE(Proche({b.controle2.x - m.p2.x, b.controle2.y - m.p2.y}, c.decalage1, 1e-9));
        }
        EXPECT_TRUE(Proche({bande.bord2A.fin.x - m.p3.x, bande.bord2A.fin.y - m.p3.y}, {-c.decalage1.x, -c.decalage1.y},
                           1e-9));
        // The band's width across the median.
        EXPECT_NEAR(DistanceALaDroite(bande.bord1A.debut, m.p0, m.p3) + DistanceALaDroite(bande.bord2A.debut, m.p0, m.p3),
                    c.largeurAttendue, 1e-9);
    }
}

// ---- The passes on hand-written rows ----------------------------------------------

// A document with three graph points and one trait per row, the given
// settings, its pass run with its pieces recorded.
struct Passe {
    EngineDoc e;
    DocumentModel& doc = e.doc;
    Releve releve;
    explicit Passe(const std::vector<TraitManuel>& traits) {
        e.Points({{0, 0}, {60, 0}, {60, 60}, {120, 60}});
        e.Links({{1, 2, '1'}, {2, 3, '1'}, {3, 4, '1'}});
        doc.ListeParametresCourbeBooleanWindow.fill(false);
        doc.ListeParametresCouleursBooleanWindow[1] = false;
        doc.ModeExport = false;
        doc.LargeurBande = 12;
        doc.NombreBandesDegrade = 1;
        doc.NbDivisions = 0;
        doc.AngleCroisement = kPi / 4;
        doc.DeltaCroisement = 0;
        doc.DeltaCroisementP = 0;
        EcrireTraits(doc, traits);
    }
    void Encapsulation() { contours_encapsulation::CalculContoursEncapsulation(doc, releve.Observateur()); }
    void Plume() { contours_encapsulation::CalculContoursPlume(doc, releve.Observateur()); }
};

// A trait bent at its corner point 2 = (60, 0), from the link 1-2 to 2-3.
TraitManuel TraitCoude() {
    TraitManuel t;
    t.p0 = {30, 0};
    t.c1 = {40, 0};
    t.c2 = {48, 4};
    t.pm = {52, 8};
    t.c3 = {56, 12};
    t.c4 = {60, 20};
    t.p1 = {60, 30};
    t.angle = 90;
    return t;
}

TEST(EncapsulationPasse, SubPiecesAndBands) {
    struct Cas {
        int divisions, bandes;
        double largeur;
        std::vector<double> largeurs;
    } cas[] = {{0, 1, 12, {12}}, {2, 1, 12, {12}}, {0, 3, 12, {12, 8, 4}}, {1, 3, 9, {9, 6, 3}}, {0, 0, 12, {}},
               {12, 1, 12, {12}}, {-3, 1, 12, {12}}};
    for (bool plume : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(plume ? "pen-nib" : "encapsulation") + ", NbDivisions " +
                         std::to_string(c.divisions) + ", bands " + std::to_string(c.bandes));
            Passe p({TraitCoude(), TraitCoude()});
            p.doc.NbDivisions = c.divisions;
            p.doc.NombreBandesDegrade = c.bandes;
            p.doc.LargeurBande = c.largeur;
            plume ? p.Plume() : p.Encapsulation();
            // NbDivisions bounded to 0..8.
            const int sous = 1 << std::clamp(c.divisions, 0, 8);
            ASSERT_EQ(p.releve.medianes.size(), static_cast<size_t>(2 * sous));
            ASSERT_EQ(p.releve.contours.size(), static_cast<size_t>(2 * sous) * c.largeurs.size());
            EXPECT_EQ(p.doc.LargeurBande, c.largeur);
            size_t n = 0;
            for (int trait = 1; trait <= 2; ++trait)
                for (int s = 1; s <= sous; ++s) {
                    for (size_t bande = 0; bande < c.largeurs.size(); ++bande, ++n) {
                        const PieceContour& pc = p.releve.contours[n];
                        EXPECT_EQ(pc.trait, trait);
                        EXPECT_EQ(pc.sousMorceau, s);
                        EXPECT_EQ(pc.bande, static_cast<int>(bande));
                        // The two starts of each band its width apart (code 1
                        // unshifted: a square end; pen-nib: the two offsets).
                        if (s == 1) {
                            EXPECT_NEAR(Distance(pc.bord1A().debut, pc.bord2A().debut), c.largeurs[bande], 1e-9);
                        }
                    }
                }
            // The sub-pieces' medians cover the halves, end to start.
            for (size_t m = 0; m < p.releve.medianes.size(); ++m) {
                const PieceMediane& pm = p.releve.medianes[m];
                const bool premier = pm.sousMorceau == 1, dernier = pm.sousMorceau == sous;
                if (premier) {
                    EXPECT_TRUE(Proche(pm.A().p0, {30, 0}, 1e-9));
                    EXPECT_TRUE(Proche(pm.B().p0, {60, 30}, 1e-9));
                } else {
                    const PieceMediane& avant = p.releve.medianes[m - 1];
                    EXPECT_TRUE(Proche(pm.A().p0, avant.A().p3, 1e-9));
                    EXPECT_TRUE(Proche(pm.B().p0, avant.B().p3, 1e-9));
                }
                if (dernier) {
                    EXPECT_TRUE(Proche(pm.A().p3, {52, 8}, 1e-9));
                    EXPECT_TRUE(Proche(pm.B().p3, {52, 8}, 1e-9));
                }
            }
        }
}

TEST(EncapsulationPasse, BandsContinueFromSubPieceToSubPieceAndCloseAtTheMiddle) {
    for (bool entortillement : {false, true}) {
        SCOPED_TRACE(entortillement ? "twisted edges" : "plain edges");
        Passe p({TraitCoude()});
        p.doc.NbDivisions = 2;
        p.doc.NombreBandesDegrade = 3;
        p.doc.ListeParametresCourbeBooleanWindow[3] = entortillement;
        p.Encapsulation();
        for (int bande = 0; bande < 3; ++bande) {
            for (int s = 2; s <= 4; ++s) {
                const PieceContour* avant = p.releve.Contour(1, s - 1, bande);
                const PieceContour* ici = p.releve.Contour(1, s, bande);
                ASSERT_TRUE(avant && ici);
                // Each edge starts where the same edge ended (exchanged ends
                // with the twist: the edge starts on the side it ended on).
                EXPECT_TRUE(Proche(ici->bord1A().debut, avant->bord1A().fin, 1e-9));
                EXPECT_TRUE(Proche(ici->bord2A().debut, avant->bord2A().fin, 1e-9));
                EXPECT_TRUE(Proche(ici->bord1B().debut, avant->bord1B().fin, 1e-9));
                EXPECT_TRUE(Proche(ici->bord2B().debut, avant->bord2B().fin, 1e-9));
            }
            const PieceContour* fin = p.releve.Contour(1, 4, bande);
            EXPECT_TRUE(Proche(fin->bord1A().fin, fin->bord1B().fin, 1e-12) ||
                        Proche(fin->bord1A().fin, fin->bord2B().fin, 1e-12));
            const double w = 12.0 / 3 * (3 - bande);
            EXPECT_NEAR(Distance(fin->bord1A().fin, fin->bord2A().fin), w, 1e-9);
        }
    }
}

TEST(EncapsulationPasse, FillsColoursAndWhatThePassGivesBack) {
    for (bool plume : {false, true})
        for (bool torsion : {false, true}) {
            SCOPED_TRACE(std::string(plume ? "pen-nib" : "encapsulation") + (torsion ? ", twist" : ""));
            Passe p({TraitCoude()});
            DocumentModel& d = p.doc;
            d.NombreBandesDegrade = 3;
            d.ListeCouleursBouclesDegradesBandes = "0 1 1;0 0 1;0 1 0.2;/0.5 1 1;/";
            d.ListeParametresCourbeBooleanWindow[4] = torsion;
            d.CouleurFond = fw::Color{10, 20, 30};
            d.CouleurTraitMedian = fw::Color{40, 50, 60};
            d.CouleurContour = fw::Color{70, 80, 90};
            d.LargeurContours = 1.5;
            d.LargeurTraitMedian = 4;
            auto ancien = std::make_shared<fw::Group2D>();
            d.BandelettesDessusGroup2D = ancien;
            d.TraitsMedianDessus = "old";
            plume ? p.Plume() : p.Encapsulation();
            ASSERT_EQ(p.releve.contours.size(), 3u);
            const fw::Color attendues[] = {{255, 0, 0}, {255, 255, 255}, {51, 0, 0}};
            for (int b = 0; b < 3; ++b) {
                const MorceauContour& m = p.releve.contours[static_cast<size_t>(b)].m;
                EXPECT_EQ(m[33], attendues[b].Red());
                EXPECT_EQ(m[34], attendues[b].Green());
                EXPECT_EQ(m[35], attendues[b].Blue());
                EXPECT_EQ(m[36], '1');
                EXPECT_EQ(m[37], '1');
                EXPECT_EQ(m[0], 0);
            }
            // The twist never leaves the outline width changed.
            EXPECT_EQ(d.LargeurContours, 1.5);
            EXPECT_EQ(d.CouleurFond, (fw::Color{10, 20, 30}));
            EXPECT_EQ(d.CouleurTraitMedian, (fw::Color{40, 50, 60}));
            EXPECT_EQ(d.CouleurContour, (fw::Color{70, 80, 90}));
            EXPECT_NE(d.BandelettesDessusGroup2D, ancien);
            EXPECT_TRUE(d.TraitsMedianDessus.empty());
            ASSERT_EQ(p.releve.medianes.size(), 1u);
            const PieceMediane& m = p.releve.medianes[0];
            if (!torsion) {
                EXPECT_TRUE(Proche(m.A().p0, {30, 0}, 1e-9));
                EXPECT_TRUE(Proche(m.A().p3, {52, 8}, 1e-9));
            } else {
                // The diagonals of the narrowest band.
                const PieceContour& n = p.releve.contours[2];
                EXPECT_TRUE(Proche(m.A().p0, n.bord2A().debut, 1e-12));
                EXPECT_TRUE(Proche(m.A().p3, n.bord1A().fin, 1e-12));
                EXPECT_TRUE(Proche(m.B().p0, n.bord1B().debut, 1e-12));
                EXPECT_TRUE(Proche(m.B().p3, n.bord2B().fin, 1e-12));
            }
            EXPECT_EQ(m.m[17], 40);
            EXPECT_EQ(m.m[18], 50);
            EXPECT_EQ(m.m[19], 60);
        }
}

TEST(EncapsulationPasse, TwistWithoutBandsDrawsTheMedianItself) {
    // No gradient band (a value only a file brings): no outline, and the
    // twisted median has no band to run across, so the median line stays.
    for (bool plume : {false, true}) {
        SCOPED_TRACE(plume ? "pen-nib" : "encapsulation");
        Passe p({TraitCoude()});
        p.doc.NombreBandesDegrade = 0;
        p.doc.ListeParametresCourbeBooleanWindow[4] = true;
        plume ? p.Plume() : p.Encapsulation();
        EXPECT_TRUE(p.releve.contours.empty());
        ASSERT_EQ(p.releve.medianes.size(), 1u);
        const PieceMediane& m = p.releve.medianes[0];
        EXPECT_TRUE(Proche(m.A().p0, {30, 0}, 1e-12));
        EXPECT_TRUE(Proche(m.A().p1, {40, 0}, 1e-12));
        EXPECT_TRUE(Proche(m.A().p3, {52, 8}, 1e-12));
        EXPECT_TRUE(Proche(m.B().p0, {60, 30}, 1e-12));
        EXPECT_TRUE(Proche(m.B().p3, {52, 8}, 1e-12));
    }
}

TEST(EncapsulationPasse, OneBandFilledWithTheFillColourOrItsLoopsStripe) {
    for (bool parBoucle : {false, true}) {
        SCOPED_TRACE(parBoucle ? "colour per loop" : "one colour");
        TraitManuel t = TraitCoude();
        t.boucle = 3;
        Passe p({t});
        DocumentModel& d = p.doc;
        d.ListeParametresCouleursBooleanWindow[1] = parBoucle;
        d.NombreBandesDifferentes = 4;
        d.CouleurFond = fw::Color{10, 20, 30};
        // Loop 3 of 4 on the 112-pixel strip: the stripe from x = 56.
        d.CanvasPaletteFond.Fill(fw::Color{1, 2, 3});
        d.CanvasPaletteFond.FillRect(56, 0, 28, 1, fw::Color{200, 100, 50});
        p.Encapsulation();
        ASSERT_EQ(p.releve.contours.size(), 1u);
        const MorceauContour& m = p.releve.contours[0].m;
        const fw::Color attendu = parBoucle ? fw::Color{200, 100, 50} : fw::Color{10, 20, 30};
        EXPECT_EQ(m[33], attendu.Red());
        EXPECT_EQ(m[34], attendu.Green());
        EXPECT_EQ(m[35], attendu.Blue());
        EXPECT_EQ(d.CouleurFond, (fw::Color{10, 20, 30}));
    }
}

TEST(EncapsulationPasse, RowsNamingPointsOutsideTheGraphAreLeftOut) {
    TraitManuel dehors = TraitCoude();
    dehors.k = 9;
    TraitManuel zero = TraitCoude();
    zero.j = 0;
    Passe p({TraitCoude(), dehors, zero, TraitCoude()});
    p.Encapsulation();
    ASSERT_EQ(p.releve.medianes.size(), 2u);
    EXPECT_EQ(p.releve.medianes[0].trait, 1);
    EXPECT_EQ(p.releve.medianes[1].trait, 4);
}

// With torsion and one colour per loop, every outline of a trait is stroked
// in its loop's median colour and at the median width, on every sub-piece of
// the trait and not only on the first; without torsion, in the loop's outline
// colour at the outline width. The same for the star outlines.
TEST(PassesDesContours, TorsionStrokesEverySubPieceInTheLoopsMedianColour) {
    using Passage = std::function<void(DocumentModel&, const contours_classiques::ObservateurContours&)>;
    const std::pair<const char*, Passage> passes[] = {
        {"encapsulation", [](DocumentModel& d, const contours_classiques::ObservateurContours& o) {
             contours_encapsulation::CalculContoursEncapsulation(d, o);
         }},
        {"pen-nib", [](DocumentModel& d, const contours_classiques::ObservateurContours& o) {
             contours_encapsulation::CalculContoursPlume(d, o);
         }},
        {"Alhambra", [](DocumentModel& d, const contours_classiques::ObservateurContours& o) {
             contours_etoiles::CalculContoursEtoiles(d, contours_etoiles::Methode::Hankin, o);
         }},
        {"Voronoi", [](DocumentModel& d, const contours_classiques::ObservateurContours& o) {
             contours_etoiles::CalculContoursEtoiles(d, contours_etoiles::Methode::Voronoi, o);
         }},
    };
    const fw::Color median{9, 99, 199}, contour{200, 10, 10};
    for (const auto& [nom, passe] : passes)
        for (bool torsion : {false, true}) {
            SCOPED_TRACE(std::string(nom) + (torsion ? ", twist" : ""));
            Passe p({TraitCoude()});
            DocumentModel& d = p.doc;
            d.NbDivisions = 2;
            d.NombreBandesDegrade = 2;
            d.ListeCouleursBouclesDegradesBandes = "0 1 1;0 0 1;/";
            d.ListeParametresCouleursBooleanWindow[1] = true;
            d.ListeParametresCourbeBooleanWindow[4] = torsion;
            d.NombreBandesDifferentes = 1;
            d.CanvasPaletteFond.Fill(fw::Color{1, 2, 3});
            d.CanvasPaletteTraitMedian.Fill(median);
            d.CanvasPaletteContour.Fill(contour);
            d.LargeurContours = 1.5;
            d.LargeurTraitMedian = 4;
            struct Trace {
                int sousMorceau;
                fw::Color couleur;
                double largeur;
            };
            std::vector<Trace> traces;
            contours_classiques::ObservateurContours o;
            o.contour = [&](int, int s, int, const MorceauContour&) {
                traces.push_back({s, d.CouleurContour, d.LargeurContours});
            };
            passe(d, o);
            ASSERT_EQ(traces.size(), 8u);  // 4 sub-pieces of 2 bands
            for (const Trace& t : traces) {
                EXPECT_EQ(t.couleur, torsion ? median : contour) << "sub-piece " << t.sousMorceau;
                EXPECT_EQ(t.largeur, torsion ? 4 : 1.5) << "sub-piece " << t.sousMorceau;
            }
            EXPECT_EQ(d.LargeurContours, 1.5);
        }
}

// Each document computes with its own switches, whatever the process-wide
// copies handed to the dialogs say.
TEST(EncapsulationPasse, TheDocumentsOwnSwitchesHold) {
    const auto courbe = Globals::ListeParametresCourbeBooleanPalette;
    const auto couleurs = Globals::ListeParametresCouleursBooleanPalette;
    for (bool plume : {false, true})
        for (bool propres : {false, true}) {
            SCOPED_TRACE(std::string(plume ? "pen-nib" : "encapsulation") + (propres ? ", document's on" : ", globals on"));
            Globals::ListeParametresCourbeBooleanPalette[3] = !propres;
            Globals::ListeParametresCourbeBooleanPalette[4] = !propres;
            Globals::ListeParametresCouleursBooleanPalette[1] = !propres;
            TraitManuel t = TraitCoude();
            t.boucle = 1;
            Passe p({t});
            p.doc.NbDivisions = 1;
            p.doc.NombreBandesDifferentes = 1;
            p.doc.CanvasPaletteTraitMedian.Fill(fw::Color{9, 99, 199});
            p.doc.ListeParametresCourbeBooleanWindow[3] = propres;
            p.doc.ListeParametresCourbeBooleanWindow[4] = propres;
            p.doc.ListeParametresCouleursBooleanWindow[1] = propres;
            plume ? p.Plume() : p.Encapsulation();

            Globals::ListeParametresCourbeBooleanPalette = courbe;
            Globals::ListeParametresCouleursBooleanPalette = couleurs;
            Passe simple({TraitCoude()});
            simple.doc.NbDivisions = 1;
            plume ? simple.Plume() : simple.Encapsulation();
            ASSERT_EQ(p.releve.contours.size(), 2u);
            // Twisted edges (second control of edge 1), twist (median start)
            // and loop colour all follow the document.
            EXPECT_EQ(p.releve.contours[0].m[5] != simple.releve.contours[0].m[5], propres);
            EXPECT_EQ(p.releve.medianes[0].m[1] != simple.releve.medianes[0].m[1], propres);
            EXPECT_EQ(p.releve.medianes[0].m[18] == 99, propres);
        }
    Globals::ListeParametresCourbeBooleanPalette = courbe;
    Globals::ListeParametresCouleursBooleanPalette = couleurs;
}

TEST(PlumePasse, WideCornersOnlyWhileCornersAreShown) {
    struct Cas {
        double angle, limite;
        bool coins, construit;
    } cas[] = {
        {90, 3.159045946109736, false, true},   {181, 3.159045946109736, false, true},
        {360, 3.159045946109736, false, false}, {200, 3.159045946109736, false, false},
        {360, 3.159045946109736, true, true},   {360, 7, false, true},
        {10, 0, false, false},                  {10, 0, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.angle) + " degrees, limit " + std::to_string(c.limite));
        TraitManuel t = TraitCoude();
        t.angle = c.angle;
        Passe p({t});
        p.doc.AngleLimiteCoin = c.limite;
        p.doc.ListeParametresCourbeBooleanWindow[2] = c.coins;
        p.Plume();
        EXPECT_EQ(p.releve.medianes.size(), c.construit ? 1u : 0u);
        EXPECT_EQ(p.releve.contours.size(), c.construit ? 1u : 0u);
    }
}

// A pen angle whose nib's line lies across every direction TraitCoude's
// line takes (from east round to south on the screen): its band never
// folds over itself there.
constexpr double kNibDroit = 2.5;

TEST(PlumePasse, EveryLinkCodeGivesTheSameEdges) {
    std::vector<MorceauContour> pieces;
    for (char code : {'1', '2', '3', '4', 'R', 'S', 'T', 'U', 'V', 'W'}) {
        TraitManuel t = TraitCoude();
        t.codeA = code;
        t.codeB = code;
        Passe p({t});
        p.doc.AnglePLume = kNibDroit;
        p.doc.NbDivisions = 1;
        p.Plume();
        ASSERT_EQ(p.releve.contours.size(), 2u) << code;
        pieces.push_back(p.releve.contours[1].m);
    }
    for (const MorceauContour& m : pieces)
        for (int e = 1; e <= 32; ++e) EXPECT_EQ(m[e], pieces[0][e]) << e;
}

// Where the level change of a pen nib trait sets its edges' ends apart
// (columns 23 to 25: edge 1 ends at parameter u1 and edge 2 at u2 of the
// trait's cubic, halved at u), each edge is the cubic up to its own end moved
// across the nib, and the two halves meet on the segment between those ends;
// without them both edges end at the middle point.
TEST(PlumePasse, EdgesEndingApartFollowTheTraitsCubicToTheirOwnEnds) {
    const Cubic f{{30, 0}, {50, 0}, {60, 10}, {60, 30}};
    struct Cas {
        double u, u1, u2;  // u1 = 0: no columns
        int divisions;
    } cas[] = {{0.5, 0.6, 0.4, 0}, {0.5, 0.6, 0.4, 2}, {0.4, 0.3, 0.5, 1}, {0.45, 0, 0, 0}, {0.45, 0, 0, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.u) + " " + std::to_string(c.u1) + " " + std::to_string(c.u2) + ", divisions " +
                     std::to_string(c.divisions));
        Cubic a, b;
        outils_contours::CouperCubique(f, c.u, a, b);
        TraitManuel t = TraitCoude();
        t.p0 = a.p0, t.c1 = a.p1, t.c2 = a.p2, t.pm = a.p3, t.c3 = b.p1, t.c4 = b.p2, t.p1 = b.p3;
        Passe p({t});
        p.doc.AnglePLume = kNibDroit;
        p.doc.NbDivisions = c.divisions;
        p.doc.ArrayStringBandelettes(1, Trait::kCoupeBord1) = c.u1;
        p.doc.ArrayStringBandelettes(1, Trait::kCoupeBord2) = c.u2;
        p.doc.ArrayStringBandelettes(1, Trait::kCoupeMilieu) = c.u1 > 0 ? c.u : 0;
        p.Plume();
        const int pieces = 1 << c.divisions;
        ASSERT_EQ(p.releve.contours.size(), static_cast<size_t>(pieces));
        // Edge 1 lies 6 (half the band) across the nib from the median line, edge 2 as far the other way.
        const Point2D d{6 * std::cos(kNibDroit + kPi / 2), -6 * std::sin(kNibDroit + kPi / 2)};
        auto bouge = [](Point2D q, Point2D v, double k) { return Point2D{q.x + k * v.x, q.y + k * v.y}; };
        const double u1 = c.u1 > 0 ? c.u1 : c.u, u2 = c.u1 > 0 ? c.u2 : c.u;
        const PieceContour& premier = *p.releve.Contour(1, 1, 0);
        const PieceContour& dernier = *p.releve.Contour(1, pieces, 0);
        EXPECT_TRUE(Proche(premier.bord1A().debut, bouge(f.p0, d, 1)));
        EXPECT_TRUE(Proche(premier.bord2B().debut, bouge(f.p3, d, -1)));
        EXPECT_TRUE(Proche(dernier.bord1A().fin, bouge(outils_contours::PointSurCubique(f, u1), d, 1)));
        EXPECT_TRUE(Proche(dernier.bord1B().fin, dernier.bord1A().fin));
        EXPECT_TRUE(Proche(dernier.bord2A().fin, bouge(outils_contours::PointSurCubique(f, u2), d, -1)));
        EXPECT_TRUE(Proche(dernier.bord2B().fin, dernier.bord2A().fin));
        // Halfway along its first sub-piece, each edge lies over its own stretch of the cubic.
        auto milieuDe = [](const Bord& e) { return outils_contours::PointSurCubique({e.debut, e.controle1, e.controle2, e.fin}, 0.5); };
        const double pas = 0.5 / pieces;
        EXPECT_TRUE(Proche(milieuDe(premier.bord1A()), bouge(outils_contours::PointSurCubique(f, u1 * pas), d, 1)));
        EXPECT_TRUE(Proche(milieuDe(premier.bord2A()), bouge(outils_contours::PointSurCubique(f, u2 * pas), d, -1)));
        EXPECT_TRUE(Proche(milieuDe(premier.bord1B()), bouge(outils_contours::PointSurCubique(f, 1 - (1 - u1) * pas), d, 1)));
        EXPECT_TRUE(Proche(milieuDe(premier.bord2B()), bouge(outils_contours::PointSurCubique(f, 1 - (1 - u2) * pas), d, -1)));
    }
}

// Two halves starting from one point find each other, whatever cells of the
// search their points fall in (a side of a cell runs between two points
// computed a rounding apart); a third half there, or its own other half, is
// no partner; a half a hundredth of a pixel off starts from another point;
// a row not drawn is not there.
TEST(PlumePasse, HalvesAloneAtAPointFindEachOther) {
    struct Cas {
        const char* quoi;
        Point2D a, b;           // where half A of row 1 and half B of row 2 start
        Point2D c;              // where half A of row 3 starts
        bool dessine3;          // row 3 drawn
        bool trouves;
    } cas[] = {
        {"one point", {10, 20}, {10, 20}, {500, 500}, true, true},
        {"a rounding apart across a cell's side", {0.001 - 1e-12, 20}, {0.001 + 1e-12, 20}, {500, 500}, true, true},
        {"across a corner of four cells", {-1e-12, -1e-12}, {1e-12, 1e-12}, {500, 500}, true, true},
        {"a hundredth of a pixel apart", {10, 20}, {10.01, 20}, {500, 500}, true, false},
        {"beside a third half", {10, 20}, {10, 20}, {10, 20}, true, false},
        {"beside a third half not drawn", {10, 20}, {10, 20}, {10, 20}, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        DoubleArray2D t;
        t.Redim(3, Trait::kDerniereColonne);
        const Point2D loin[] = {{300, 300}, {310, 300}, {320, 300}, {330, 300}, {340, 300}, {350, 300}};
        auto poser = [&](int r, int colonne, Point2D p) { t(r, colonne) = p.x, t(r, colonne + 1) = p.y; };
        poser(1, 1, c.a), poser(1, 5, loin[0]);
        poser(2, 1, loin[1]), poser(2, 5, c.b);
        poser(3, 1, c.c), poser(3, 5, loin[2]);
        const contours_encapsulation::DemisSeulsAuPoint seuls(t, [&](int r) { return r != 3 || c.dessine3; });
        const auto deA = seuls.Autre(1, true), deB = seuls.Autre(2, false);
        ASSERT_EQ(deA.has_value(), c.trouves);
        ASSERT_EQ(deB.has_value(), c.trouves);
        if (c.trouves) {
            EXPECT_EQ(deA->ligne, 2);
            EXPECT_FALSE(deA->premiere);
            EXPECT_EQ(deB->ligne, 1);
            EXPECT_TRUE(deB->premiere);
        }
        EXPECT_FALSE(seuls.Autre(1, false));  // alone at its point
    }
    // A trait whose two halves start from one point (a dead end's) is no pair.
    DoubleArray2D t;
    t.Redim(1, Trait::kDerniereColonne);
    t(1, 1) = t(1, 5) = 7, t(1, 2) = t(1, 6) = 8;
    const contours_encapsulation::DemisSeulsAuPoint seuls(t, [](int) { return true; });
    EXPECT_FALSE(seuls.Autre(1, true));
    EXPECT_FALSE(seuls.Autre(1, false));
}

// Where a strand turns back at a point of its own (only its two halves start
// there) and both leave it on one side of the nib's line, the band ends on
// the nib's segment: one piece of sub-piece 0 per band, drawn with the half
// of the two that lies over, its two edges running from the segment's ends
// to the point. Not where the halves leave on either side, nor where a third
// half starts, nor at a row left out.
TEST(PlumePasse, AStrandTurningBackOnOneSideOfTheNibEndsOnTheNibsSegment) {
    // A straight trait from a to b (half A from a, half B from b).
    auto droit = [](Point2D a, Point2D b, char codeA, char codeB) {
        auto en = [&](double u) { return Point2D{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; };
        TraitManuel t;
        t.p0 = a, t.c1 = en(1.0 / 6), t.c2 = en(1.0 / 3), t.pm = en(0.5), t.c3 = en(2.0 / 3), t.c4 = en(5.0 / 6), t.p1 = b;
        t.codeA = codeA, t.codeB = codeB;
        return t;
    };
    const Point2D s{0, 0};  // the turn; with the nib at 0 its segment is upright
    struct Cas {
        const char* quoi;
        char code;       // of both halves at the turn
        Point2D suite;   // where the second trait runs to from the turn
        bool troisieme;  // a third half starts at the turn
        bool cache;      // the second trait is a corner wider than the limit, not shown
        int bandes;
        int trait;       // the row whose half draws the end (0: no end)
        bool enA;        // its half A, else half B
        double decalage = 0;  // DeltaCroisement
    } cas[] = {
        {"turning back at a crossing 2", '2', {-40, 40}, false, false, 1, 1, false},
        {"in gradient bands", '2', {-40, 40}, false, false, 3, 1, false},
        {"at a crossing 1 shifted apart", '1', {-40, 40}, false, false, 1, 2, true, 0.3},
        {"at a crossing 1 not shifted, where two strands cross", '1', {-40, 40}, false, false, 1, 0, false},
        {"running on across the nib", '2', {40, 40}, false, false, 1, 0, false},
        {"beside a third half", '2', {-40, 40}, true, false, 1, 0, false},
        {"beside a row left out", '2', {-40, 40}, false, true, 1, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::vector<TraitManuel> traits = {droit({-40, -40}, s, '1', c.code), droit(s, c.suite, c.code, '1')};
        if (c.cache) traits[1].angle = 300;
        if (c.troisieme) traits.push_back(droit(s, {40, -10}, '1', '1'));
        Passe p(traits);
        p.doc.AnglePLume = 0;
        p.doc.NombreBandesDegrade = c.bandes;
        p.doc.DeltaCroisement = c.decalage;
        p.Plume();
        std::vector<const PieceContour*> bouts;
        for (const PieceContour& q : p.releve.contours)
            if (q.sousMorceau == 0) bouts.push_back(&q);
        if (c.trait == 0) {
            EXPECT_TRUE(bouts.empty());
            continue;
        }
        ASSERT_EQ(bouts.size(), static_cast<size_t>(c.bandes));
        for (int bande = 0; bande < c.bandes; ++bande) {
            const PieceContour* b = bouts[static_cast<size_t>(bande)];
            EXPECT_EQ(b->trait, c.trait);
            EXPECT_EQ(b->bande, bande);
            const PlacementsDemiTraits place = RegleDessusDessous(CodeDuMorceau(b->m[36]), CodeDuMorceau(b->m[37]));
            EXPECT_EQ(place.a, c.enA ? Placement::Dessus : Placement::Aucun);
            EXPECT_EQ(place.b, c.enA ? Placement::Aucun : Placement::Dessus);
            const double h = 6.0 * (c.bandes - bande) / c.bandes;  // half the band's width
            for (const Bord& e : {c.enA ? b->bord1A() : b->bord1B(), c.enA ? b->bord2A() : b->bord2B()}) {
                EXPECT_TRUE(Proche(e.fin, s));
                EXPECT_NEAR(e.debut.x, 0, 1e-9);
                EXPECT_NEAR(std::fabs(e.debut.y), h, 1e-9);
                EXPECT_NEAR(e.controle1.x, 0, 1e-9);
                EXPECT_NEAR(e.controle2.x, 0, 1e-9);
            }
            EXPECT_NEAR((c.enA ? b->bord1A() : b->bord1B()).debut.y, -h, 1e-9);
        }
    }
}

// Where a strand runs round a point with one link and turns back at its own
// shifted point on that link, one trait leaves that point and comes back to
// it, its two halves the only ones there: the band ends on the nib's segment
// once, with half A where both lie on one level. Not where the crossing is
// not shifted, nor beside a third half.
TEST(PlumePasse, ATraitLeavingItsOwnPointAndComingBackToItEndsThereOnce) {
    const Point2D s{0, 0};  // with the nib at 0 its segment is upright
    TraitManuel boucle;     // both halves leave s on the left of the segment
    boucle.p0 = boucle.p1 = s;
    boucle.c1 = {-10, -10}, boucle.c2 = {-30, -20}, boucle.pm = {-40, 0};
    boucle.c3 = {-30, 20}, boucle.c4 = {-10, 10};
    struct Cas {
        const char* quoi;
        double decalage;  // DeltaCroisement
        bool troisieme;   // a third half starts at s
        bool bout;
    } cas[] = {
        {"shifted", 0.3, false, true},
        {"not shifted", 0, false, false},
        {"beside a third half", 0.3, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::vector<TraitManuel> traits = {boucle};
        if (c.troisieme) {
            TraitManuel t;
            t.p0 = s, t.c1 = {10, -2}, t.c2 = {20, -4}, t.pm = {30, -6}, t.c3 = {40, -8}, t.c4 = {50, -10};
            t.p1 = {60, -12};
            traits.push_back(t);
        }
        Passe p(traits);
        p.doc.AnglePLume = 0;
        p.doc.NombreBandesDegrade = 2;
        p.doc.DeltaCroisement = c.decalage;
        p.Plume();
        std::vector<const PieceContour*> bouts;
        for (const PieceContour& q : p.releve.contours)
            if (q.sousMorceau == 0) bouts.push_back(&q);
        if (!c.bout) {
            EXPECT_TRUE(bouts.empty());
            continue;
        }
        ASSERT_EQ(bouts.size(), 2u);
        for (int bande = 0; bande < 2; ++bande) {
            const PieceContour* b = bouts[static_cast<size_t>(bande)];
            EXPECT_EQ(b->trait, 1);
            EXPECT_EQ(b->bande, bande);
            const PlacementsDemiTraits place = RegleDessusDessous(CodeDuMorceau(b->m[36]), CodeDuMorceau(b->m[37]));
            EXPECT_EQ(place.a, Placement::Dessus);
            EXPECT_EQ(place.b, Placement::Aucun);
            const double h = 6.0 * (2 - bande) / 2;  // half the band's width
            for (const Bord& e : {b->bord1A(), b->bord2A()}) {
                EXPECT_TRUE(Proche(e.fin, s));
                EXPECT_NEAR(e.debut.x, 0, 1e-9);
                EXPECT_NEAR(std::fabs(e.debut.y), h, 1e-9);
            }
        }
    }
}

// Where the strand passes its point nearly along the nib but one half turns
// through the nib's direction just beside it, the strand comes farthest
// across the nib at that tip and the pen turns back there: the band ends on
// the nib's segment at the tip. Not where the other half leaves on the
// tip's side, nor where the half's two branches part within it (the tip's
// triangle outlines the segment then).
TEST(PlumePasse, AStrandPassingItsPointWithATipBesideItEndsAtTheTip) {
    // With the nib at 0 its segment is upright: across it is x. The half
    // leaves (0, 0) a little to the right and turns back left at once.
    const Cubic h{{0, 0}, {0.3, -10}, {-5, -30}, {-20, -40}};
    const std::optional<double> pointe = contours_encapsulation::PointeDePlume(h, 0);
    ASSERT_TRUE(pointe);
    const Cubic gauche{{0, 0}, {-0.5, 10}, {-3, 30}, {-10, 40}}, droite{{0, 0}, {0.5, 10}, {3, 30}, {10, 40}};
    struct Cas {
        const char* quoi;
        Cubic b;   // the other half
        double w;  // the band
        bool bout;
    } cas[] = {
        {"the other half running on to the other side", gauche, 12, true},
        {"the other half leaving on the tip's side", droite, 12, false},
        {"a pen narrow enough for the branches to part within the half", gauche, 0.01, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::optional<Point2D> bout = contours_encapsulation::PointeAuPassage(h, *pointe, 1, c.b, c.w, 0);
        ASSERT_EQ(bout.has_value(), c.bout);
        if (bout) {
            EXPECT_TRUE(Proche(*bout, outils_contours::PointSurCubique(h, *pointe), 1e-12));
        }
    }
}

// Where a half's median line turns through the nib's direction, the pen
// sweeps its segment back over the band it has just drawn. The pieces cover
// that sweep, median line and all (the two edges, moved copies of the line,
// crossed each other there, and the band between them folded over itself
// with the line outside it). Where the two branches part within the half,
// the tip's segment along the nib is outlined and the inner edges of both
// end at the one point X where they meet, a triangle joining it to the
// tip's segment; where they do not, the half is cut at the tip in two. A
// trait that never turns through the nib's direction keeps its sub-pieces.
// A trait whose half A runs across the nib of angle 0 (along x) one way,
// back and on again: an S turning through the nib's direction twice, 3.8 px
// back across it between its turns; half B runs on across it.
TraitManuel TraitEnS() {
    TraitManuel t;
    t.p0 = {0, 0};
    t.c1 = {30, 10};
    t.c2 = {-10, 20};
    t.pm = {20, 30};
    t.c3 = {35, 35};
    t.c4 = {50, 40};
    t.p1 = {60, 40};
    return t;
}

TEST(PlumeTours, TheTurnsOfAHalfThroughTheNibsDirection) {
    const TraitManuel coude = TraitCoude(), s = TraitEnS();
    struct Cas {
        const char* quoi;
        Cubic demi;
        double nib;
        size_t tours;
    } cas[] = {
        {"a bent half, once", {coude.p1, coude.c4, coude.c3, coude.pm}, 0.6, 1},
        {"never", {coude.p1, coude.c4, coude.c3, coude.pm}, kNibDroit, 0},
        {"an S across the nib, twice", {s.p0, s.c1, s.c2, s.pm}, 0, 2},
        // (A trait of the free-hand graph 3 at bands of 36.)
        {"a hook leaving nearly along the nib, twice",
         {{2232.6247826342083, 213.40977967221008},
          {2220.9286455931506, 204.17629671754045},
          {2234.6683608070471, 173.63972274106214},
          {2215.006377186689, 172.52322206486198}},
         kPi / 4,
         2},
        // (A grid's link at 45 degrees: its two turns, a rounding across
        // the nib apart, are none.)
        {"a straight half along the nib's line",
         {{440, 125}, {431.9, 116.9}, {424.7, 109.7}, {417.5, 102.5}},
         kPi / 4,
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::vector<double> tours = contours_encapsulation::ToursDePlume(c.demi, c.nib);
        EXPECT_EQ(tours.size(), c.tours);
        EXPECT_TRUE(std::is_sorted(tours.begin(), tours.end()));
        EXPECT_EQ(contours_encapsulation::PointeDePlume(c.demi, c.nib).has_value(), c.tours == 1);
    }
}

TEST(PlumePasse, AHalfTurningThroughTheNibsDirectionCoversItsSweep) {
    struct Cas {
        const char* quoi;
        TraitManuel (*trait)();
        double nib, largeur;
        int divisions, bandes;
        int pieces;     // per band, not counting pen's ends
        int bouts;      // pen's ends, all bands
        bool triangle;  // the tip's segment outlined
    } cas[] = {
        {"a fine pen: the branches part", TraitCoude, 0.6, 2, 0, 1, 3, 0, true},
        {"over sub-pieces and in gradient bands", TraitCoude, 0.6, 2, 2, 2, 6, 0, true},
        {"a broad pen: they do not part within the half", TraitCoude, 0.6, 12, 0, 1, 2, 0, false},
        {"never along the nib", TraitCoude, kNibDroit, 12, 0, 1, 1, 0, false},
        {"twice along the nib: cut at both turns", TraitEnS, 0, 12, 0, 1, 3, 0, false},
        {"twice, over sub-pieces and in gradient bands", TraitEnS, 0, 12, 2, 2, 6, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const TraitManuel t = c.trait();
        Passe p({t});
        p.doc.AnglePLume = c.nib;
        p.doc.LargeurBande = c.largeur;
        p.doc.NbDivisions = c.divisions;
        p.doc.NombreBandesDegrade = c.bandes;
        p.Plume();
        int bouts = 0;
        std::map<int, int> pieces;
        for (const PieceContour& q : p.releve.contours)
            q.sousMorceau == 0 ? ++bouts : (pieces[q.bande] = std::max(pieces[q.bande], q.sousMorceau));
        EXPECT_EQ(bouts, c.bouts);
        for (int b = 0; b < c.bandes; ++b) EXPECT_EQ(pieces[b], c.pieces) << "band " << b;
        // The tip's segment: an edge from one end of the nib's segment to the
        // other, a band's width along the nib, in each band.
        const Point2D n = outils_contours::PointADistance({0, 0}, 1, c.nib + kPi / 2);
        std::map<int, int> segments;
        for (const PieceContour& q : p.releve.contours)
            for (const Bord& e : {q.bord1A(), q.bord2A(), q.bord1B(), q.bord2B()}) {
                const double w = c.largeur * (c.bandes - q.bande) / c.bandes;
                const Point2D d{e.fin.x - e.debut.x, e.fin.y - e.debut.y};
                if (std::fabs(std::fabs(d.x * n.x + d.y * n.y) - w) < 1e-9 && std::fabs(d.x * n.y - d.y * n.x) < 1e-9)
                    ++segments[q.bande];
            }
        for (int b = 0; b < c.bandes; ++b)
            EXPECT_EQ(segments[b] > 0, c.triangle) << "band " << b;
        // Every point of the sweep of the widest band lies inside a piece of
        // that band (or on its outline), the median line's own points
        // among them.
        std::vector<std::vector<Point2D>> polygones;
        for (const PieceContour& q : p.releve.contours) {
            if (q.bande != 0) continue;
            for (bool a : {true, false}) {
                std::vector<Point2D> poly;
                for (int k = 0; k <= 32; ++k) poly.push_back(PointBord(a ? q.bord1A() : q.bord1B(), k / 32.0));
                for (int k = 32; k >= 0; --k) poly.push_back(PointBord(a ? q.bord2A() : q.bord2B(), k / 32.0));
                polygones.push_back(poly);
            }
        }
        auto couvert = [&](Point2D q) {
            for (const auto& poly : polygones) {
                if (Dedans(q, poly)) return true;
                for (size_t k = 0; k < poly.size(); ++k) {
                    const Point2D a = poly[k], b = poly[(k + 1) % poly.size()];
                    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
                    const double u = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
                    if (std::hypot(q.x - a.x - u * dx, q.y - a.y - u * dy) < 1e-3 * c.largeur) return true;
                }
            }
            return false;
        };
        for (const Cubic& demi : {Cubic{t.p0, t.c1, t.c2, t.pm}, Cubic{t.p1, t.c4, t.c3, t.pm}})
            for (int k = 0; k <= 64; ++k)
                for (double l : {0.0, -0.45, 0.45, -0.3, 0.3}) {
                    const Point2D m = outils_contours::PointSurCubique(demi, k / 64.0);
                    const Point2D q{m.x + l * c.largeur * n.x, m.y + l * c.largeur * n.y};
                    EXPECT_TRUE(couvert(q)) << "(" << q.x << ", " << q.y << ") of the sweep is not drawn";
                }
    }
}

// A trait of a free-hand knot, bands 24, links "2" shifted sideways 0.3,
// mitred round a border point (a corner of 294 degrees): its half B runs in
// to the mitre through an S (a first leg of 102 px, a turn of 133 degrees
// one way, then 88 back), and its edges, that half's control polygon moved
// out by w/2, bulged out of the band through the last bend, the inner one
// 0.63 w from the median line, the outer one 0.61 w. The inner edges follow
// the halves' offsets to where those meet; the outer edge takes the fit
// along its legs. Edges of halves that bend little (a mitre of 270 degrees
// between straight halves) keep as they are.
TEST(EncapsulationOnglet, TheEdgesOfAHalfThatRunsInThroughAnSFollowItsOffsets) {
    constexpr double w = 24;
    const Cubic sa{{753.2441, 735.1662}, {779.7231, 745.1092}, {803.1005, 772.4105}, {825.6404, 822.0567}};
    const Cubic sb{{676.6268, 822.6093}, {748.9470, 895.0891}, {751.1340, 821.9746}, {825.6404, 822.0567}};
    const Cubic da = Droite({0, 0}, {100, 0}), db = Droite({100, 100}, {100, 0});
    struct Cas {
        const char* nom;
        Cubic a, b;     // the median halves, each from its link end to the middle point
        Bord bordA, bordB;
        bool dedans;    // the inner edges (else the outer edge of half B)
        bool bombe;     // they bulge out
    };
    const Cas cas[] = {
        {"S, inner edges", sa, sb,
         {{749.0256, 746.4002}, {772.6154, 755.2583}, {792.8779, 778.9219}, {807.0041, 810.0362}},
         {{676.6455, 805.6387}, {755.9329, 885.1011}, {750.2300, 809.9736}, {807.0041, 810.0362}}, true, true},
        {"S, outer edge", sa, sb, {},
         {{676.6088, 838.9325}, {741.1059, 898.0705}, {759.1073, 833.9834}, {844.2767, 834.0773}}, false, true},
        {"straight halves, inner edges", da, db, {{0, 12}, {29.3333, 12}, {58.6667, 12}, {88, 12}},
         {{88, 100}, {88, 70.6667}, {88, 41.3333}, {88, 12}}, true, false},
    };
    using outils_contours::PointSurCubique;
    auto courbe = [](const Bord& e) { return Cubic{e.debut, e.controle1, e.controle2, e.fin}; };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The median line, drawn on past its link ends by a band (where
        // the edges start beside a shifted crossing).
        std::vector<Point2D> ligne, ligneB;
        for (int k = 0; k <= 400; ++k) ligneB.push_back(PointSurCubique(c.b, k / 400.0));
        for (const Cubic& m : {c.a, c.b}) {
            const Point2D t{m.p0.x - m.p1.x, m.p0.y - m.p1.y};
            const double l = std::hypot(t.x, t.y);
            for (int k = 0; k <= 40; ++k)
                ligne.push_back({m.p0.x + t.x / l * w * k / 40, m.p0.y + t.y / l * w * k / 40});
            for (int k = 0; k <= 400; ++k) ligne.push_back(PointSurCubique(m, k / 400.0));
        }
        auto pres = [](Point2D q, const std::vector<Point2D>& l) {
            double d = 1e300;
            for (Point2D p : l) d = std::min(d, Distance(q, p));
            return d;
        };
        // How far the edges come from the median line at most, short of
        // an outer end (the mitre's tip), and how near to their own halves.
        auto loin = [&](const std::vector<Bord>& bords) {
            double d = 0;
            for (const Bord& e : bords)
                for (int k = 0; k <= (c.dedans ? 60 : 56); ++k)
                    d = std::max(d, pres(PointSurCubique(courbe(e), k / 60.0), ligne));
            return d / w;
        };
        std::vector<Bord> bords = c.dedans ? std::vector<Bord>{c.bordA, c.bordB} : std::vector<Bord>{c.bordB};
        if (c.bombe) {
            EXPECT_GT(loin(bords), 0.6) << "the fixture shows the bulge";
        }
        const std::vector<Bord> avant = bords;
        if (c.dedans) {
            Bord* a = &bords[0];
            Bord* b = &bords[1];
            contours_classiques::SuivreLeDecalageDansLOnglet(&a, &b, &c.a, &c.b, 1, w);
        } else {
            contours_classiques::SuivreLeDecalageDuDehors(bords[0], c.b, w);
        }
        if (!c.bombe) {
            for (size_t i = 0; i < bords.size(); ++i)
                for (auto [p, q] : {std::pair{bords[i].debut, avant[i].debut},
                                    std::pair{bords[i].controle1, avant[i].controle1},
                                    std::pair{bords[i].controle2, avant[i].controle2},
                                    std::pair{bords[i].fin, avant[i].fin}})
                    EXPECT_TRUE(p.x == q.x && p.y == q.y);
            continue;
        }
        EXPECT_LT(loin(bords), c.dedans ? 0.55 : 0.6);
        // Not into the band either: no nearer than the check lets an edge
        // come to its own half (half B's edges; half A bends little).
        const Bord& eb = bords.back();
        for (int k = 1; k <= 60; ++k) EXPECT_GT(pres(PointSurCubique(courbe(eb), k / 60.0), ligneB) / w, 0.37) << k;
        // They start where they did; the inner edges end at one point,
        // near the mitre's inner end, the outer edge at the mitre's tip.
        for (size_t i = 0; i < bords.size(); ++i) EXPECT_TRUE(Proche(bords[i].debut, avant[i].debut, 1e-9));
        if (c.dedans) {
            EXPECT_TRUE(Proche(bords[0].fin, bords[1].fin, 1e-9));
            EXPECT_LT(Distance(bords[0].fin, avant[0].fin), 0.15 * w);
        } else {
            EXPECT_TRUE(Proche(bords[0].fin, avant[0].fin, 1e-9));
        }
    }
}

// ---- Whole graphs -------------------------------------------------------------------

struct Reglages {
    int divisions, bandes;
    double largeur;
};
const Reglages kReglages[] = {{0, 1, 10}, {2, 1, 10}, {1, 3, 12}};

// The curve stage of the graph with the given median and outline methods,
// the outline pieces recorded.
Releve EtageDesCourbes(EngineDoc& e, const methodes_test::Cas& c, const char* mediane, bool plume,
                       const Reglages& r) {
    DocumentModel& doc = e.doc;
    median_test::MedianOnly(doc);
    doc.ListeParametresAffichageWindow[4] = true;
    doc.ListeParametresAffichageWindow[5] = true;
    doc.ListeParametresCourbeStringWindow[1] = mediane;
    doc.TypeEntrelacs = plume ? "plume" : "Encapsulation";
    doc.ListeParametresCourbeBooleanWindow[2] = true;
    doc.ListeParametresCouleursBooleanWindow[1] = true;
    doc.AngleCroisement = kPi / 4;
    doc.AnglePLume = 0.5;
    doc.NbDivisions = r.divisions;
    doc.NombreBandesDegrade = r.bandes;
    doc.LargeurBande = r.largeur;
    methodes_test::Charger(e, c);
    Releve releve;
    CurveStageRoutines routines;
    auto enregistrer = [&](DocumentModel& d) {
        if (plume) contours_encapsulation::CalculContoursPlume(d, releve.Observateur());
        else contours_encapsulation::CalculContoursEncapsulation(d, releve.Observateur());
    };
    routines.B_4_CalculTraitsContoursEncapsulationArray = enregistrer;
    routines.B_4_CalculTraitsContoursPlumeArray = enregistrer;
    B_0_CalculsNouvellesCourbes(doc, routines);
    return releve;
}

TEST(EncapsulationGraphes, FiniteClosedContinuousBands) {
    struct Methode {
        const char* mediane;
        bool plume;
    } methodes[] = {{"Encapsulation", false}, {"Interpolation", false}, {"arrondi", true}, {"Interpolation", true}};
    for (const Methode& m : methodes)
        for (const methodes_test::Cas& c : methodes_test::Graphes())
            for (const Reglages& r : kReglages) {
                SCOPED_TRACE(std::string(m.plume ? "pen-nib" : "encapsulation") + " over " + m.mediane + ", " + c.nom +
                             ", NbDivisions " + std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes));
                EngineDoc e;
                const Releve releve = EtageDesCourbes(e, c, m.mediane, m.plume, r);
                const int traits = e.doc.ArrayStringBandelettes.Ubound1();
                ASSERT_GT(traits, 0);
                const int sous = 1 << r.divisions;
                // (Beside the pen's ends, sub-piece 0, where a strand turns
                // back or a half's tip is outlined.)
                const auto bouts = std::count_if(releve.contours.begin(), releve.contours.end(),
                                                 [](const PieceContour& p) { return p.sousMorceau == 0; });
                if (!m.plume) {
                    EXPECT_EQ(bouts, 0);
                }
                // Each trait's pieces of a band, numbered from 1: `sous` of
                // them, or, where the pen nib's half folds as its line turns
                // through the nib's direction, one or two more (cut at the
                // tip, with the tip's triangle).
                std::map<std::pair<int, int>, int> nombres;
                for (const PieceContour& p : releve.contours)
                    if (p.sousMorceau > 0) nombres[{p.trait, p.bande}] = std::max(nombres[{p.trait, p.bande}], p.sousMorceau);
                ASSERT_EQ(nombres.size(), static_cast<size_t>(traits * r.bandes));
                size_t pieces = 0;
                for (const auto& [cle, n] : nombres) {
                    EXPECT_TRUE(n == sous || (m.plume && (n == sous + 1 || n == sous + 2))) << "trait " << cle.first;
                    pieces += static_cast<size_t>(n);
                }
                ASSERT_EQ(releve.contours.size() - static_cast<size_t>(bouts), pieces);
                ASSERT_EQ(releve.medianes.size(), static_cast<size_t>(traits * sous));
                for (const PieceContour& p : releve.contours) {
                    for (int k = 1; k <= 37; ++k) ASSERT_TRUE(std::isfinite(p.m[k])) << "trait " << p.trait;
                    if (p.sousMorceau == 0) {
                        // Closed at the turn's point, on both halves.
                        EXPECT_TRUE(Proche(p.bord1A().fin, p.bord2A().fin, 1e-9)) << "trait " << p.trait;
                        EXPECT_TRUE(Proche(p.bord1B().fin, p.bord2B().fin, 1e-9)) << "trait " << p.trait;
                    } else if (p.sousMorceau == nombres[{p.trait, p.bande}]) {
                        // Closed at the middle point, on both sides.
                        EXPECT_TRUE(Proche(p.bord1A().fin, p.bord1B().fin, 1e-9)) << "trait " << p.trait;
                        EXPECT_TRUE(Proche(p.bord2A().fin, p.bord2B().fin, 1e-9)) << "trait " << p.trait;
                    } else {
                        // The next piece starts where this one ends. (Past a
                        // fold's tip the inner edge of one side goes on as
                        // the outer edge of the other: the two ends, taken
                        // together.)
                        const PieceContour* n = releve.Contour(p.trait, p.sousMorceau + 1, p.bande);
                        ASSERT_TRUE(n);
                        auto suivent = [](Point2D a1, Point2D a2, Point2D b1, Point2D b2) {
                            return (Proche(a1, b1, 1e-9) && Proche(a2, b2, 1e-9)) ||
                                   (Proche(a1, b2, 1e-9) && Proche(a2, b1, 1e-9));
                        };
                        EXPECT_TRUE(suivent(n->bord1A().debut, n->bord2A().debut, p.bord1A().fin, p.bord2A().fin))
                            << "trait " << p.trait;
                        EXPECT_TRUE(suivent(n->bord1B().debut, n->bord2B().debut, p.bord1B().fin, p.bord2B().fin))
                            << "trait " << p.trait;
                    }
                }
                for (const PieceMediane& p : releve.medianes)
                    for (int k = 1; k <= 21; ++k) ASSERT_TRUE(std::isfinite(p.m[k])) << "trait " << p.trait;
            }
}

TEST(EncapsulationGraphes, EdgesOfStraightPiecesLieHalfTheBandWidthFromTheMedian) {
    // Encapsulation over its own median lines on grids: wherever a sub-piece
    // of the median is straight and its middle end square, the edges lie at
    // half the band's width from it, edge 1 on the left of the travel.
    std::mt19937 rng(3);
    const methodes_test::Cas grille{"grid", planes::Grid(5, 6, 30, rng), [](int, int) { return '1'; }};
    for (const Reglages& r : kReglages) {
        SCOPED_TRACE("NbDivisions " + std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes));
        EngineDoc e;
        const Releve releve = EtageDesCourbes(e, grille, "Encapsulation", false, r);
        const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
        const int sous = 1 << r.divisions;
        int droits = 0;
        for (const PieceContour& p : releve.contours) {
            if (p.sousMorceau == sous && table(p.trait, Trait::kAngle) > 181) continue;  // mitred
            if (p.sousMorceau == 1) continue;  // shaped by the link
            const PieceMediane* m = nullptr;
            for (const auto& q : releve.medianes)
                if (q.trait == p.trait && q.sousMorceau == p.sousMorceau) m = &q;
            ASSERT_TRUE(m);
            const double demi = (r.largeur / r.bandes) * (r.bandes - p.bande) / 2;
            for (auto [piece, bords, sens] : {std::tuple{m->A(), std::pair{p.bord1A(), p.bord2A()}, -1.0},
                                              std::tuple{m->B(), std::pair{p.bord1B(), p.bord2B()}, 1.0}}) {
                const double l = Distance(piece.p0, piece.p3);
                if (l < 1e-6 || DistanceALaDroite(piece.p1, piece.p0, piece.p3) > 1e-9 ||
                    DistanceALaDroite(piece.p2, piece.p0, piece.p3) > 1e-9)
                    continue;
                ++droits;
                const Point2D u{piece.p3.x - piece.p0.x, piece.p3.y - piece.p0.y};
                auto cote = [&](Point2D q) { return u.x * (q.y - piece.p0.y) - u.y * (q.x - piece.p0.x); };
                for (Point2D q : {bords.first.debut, bords.first.controle1, bords.first.controle2, bords.first.fin,
                                  bords.second.debut, bords.second.fin})
                    EXPECT_NEAR(DistanceALaDroite(q, piece.p0, piece.p3), demi, 1e-9) << "trait " << p.trait;
                EXPECT_GT(cote(bords.first.fin) * sens, 0);
                EXPECT_LT(cote(bords.second.fin) * sens, 0);
            }
        }
        if (r.divisions > 0) {
            EXPECT_GT(droits, 20);
        }
    }
}

TEST(EncapsulationGraphes, MitredMiddleEndsInsideThePass) {
    // At the middle point of a trait wider than the corner limit (in whole
    // degrees) both band ends lie on the line from the trait's own corner
    // point (from the middle of its crossing points, where the middle point
    // lies within a quarter band of the corner point) through the middle
    // point, where it crosses the two parallels to
    // the end tangent at half the band's width (the inner end, where half B
    // leaves more aslant to that line than half A arrives, and both ends,
    // where half B leaves more square to it: where the end's mean distance
    // from both end tangents is half the band); at any other trait they are
    // square to the median. A limit of a full turn counts as 0 degrees, so
    // every trait is mitred. (Where the sines of the two end tangents' angles
    // to that line differ by a ratio over 1.4, or over 1.2 where half B
    // leaves the more aslant, the ends leave it for the tangents' own mitre,
    // half the band from both.) Two exceptions
    // beside: where the two inner edges of
    // a square-ended middle cross before they get there (a turn tighter than the band),
    // they end where they cross, within half the band of that place, on the
    // inner side of the turn, instead of running on past each other into a spur.
    // And round a dead end whose halves come in to the tip nearer than the
    // band (its inner end nearer than 0.9 of half the band to a median line),
    // the inner edges end where the two offsets meet, half the band from both.
    struct Limite {
        double radians;
        int degres;
    };
    const Limite limites[] = {{3.159045946109736, 181}, {2 * kPi, 0}};
    const Reglages reglages[] = {{0, 1, 10}, {2, 3, 12}};
    int mitres = 0, carres = 0, coupes = 0, fins = 0, dedans = 0, suivis = 0;
    for (const char* mediane : {"Encapsulation", "Interpolation"})
        for (const methodes_test::Cas& c : methodes_test::Graphes())
            for (const Limite& l : limites)
                for (const Reglages& r : reglages) {
                    SCOPED_TRACE(std::string(mediane) + ", " + c.nom + ", limit " + std::to_string(l.degres) +
                                 ", NbDivisions " + std::to_string(r.divisions) + ", bands " +
                                 std::to_string(r.bandes));
                    EngineDoc e;
                    e.doc.AngleLimiteCoin = l.radians;
                    const Releve releve = EtageDesCourbes(e, c, mediane, false, r);
                    const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
                    const GraphTable& g = e.doc.ListBoxPointsGraphe;
                    const int dernier = 1 << r.divisions;
                    for (const PieceContour& p : releve.contours) {
                        if (p.sousMorceau != dernier) continue;
                        const PieceMediane* m = nullptr;
                        for (const auto& q : releve.medianes)
                            if (q.trait == p.trait && q.sousMorceau == dernier) m = &q;
                        ASSERT_TRUE(m);
                        const Cubic a = m->A();
                        if (Distance(a.p2, a.p3) < 1e-9) continue;  // no end tangent
                        const int i = static_cast<int>(table(p.trait, Trait::kPointCoin));
                        const Point2D coin{g.X(i - 1), g.Y(i - 1)};
                        const double h = (r.largeur / r.bandes) * (r.bandes - p.bande) / 2;
                        const Point2D bouts[] = {p.bord1A().fin, p.bord2A().fin};
                        // An end on the same side of both tangents: the
                        // inner one (on the corner point's side of the middle
                        // point) where half B leaves the middle point more
                        // aslant to the line than half A arrives, either
                        // where it leaves more square to it.
                        const Cubic mb = m->B();
                        auto aLaMoyenne = [&](Point2D f) {
                            const double d = Distance(f, a.p3);
                            if (!(d > 1e-9) || Distance(mb.p2, mb.p3) < 1e-9) return false;
                            const bool interieur = Distance(f, coin) < Distance(a.p3, coin);
                            const double cA = (a.p3.x - a.p2.x) * (f.y - a.p3.y) - (a.p3.y - a.p2.y) * (f.x - a.p3.x);
                            const double cB =
                                (mb.p2.x - mb.p3.x) * (f.y - mb.p3.y) - (mb.p2.y - mb.p3.y) * (f.x - mb.p3.x);
                            const double versA = DistanceALaDroite(f, a.p2, a.p3);
                            const double versB = DistanceALaDroite(f, mb.p2, mb.p3);
                            return cA * cB > 0 && (versB > versA || interieur) && versB / d > std::sin(kPi / 180);
                        };
                        auto cote = [&](Point2D q) {
                            return (a.p3.x - a.p2.x) * (q.y - a.p2.y) - (a.p3.y - a.p2.y) * (q.x - a.p2.x);
                        };
                        const bool mitre = l.degres < table(p.trait, Trait::kAngle);
                        // The line runs from the middle of the crossing
                        // points where the middle point lies within a quarter
                        // band of the corner point.
                        const Point2D de = Distance(coin, a.p3) < h / 2
                                               ? Point2D{(table(p.trait, 1) + table(p.trait, 5)) / 2,
                                                         (table(p.trait, 2) + table(p.trait, 6)) / 2}
                                               : coin;
                        // The mitre is along the median (no crossing with the
                        // parallels) when the median runs along that line.
                        const double t = std::atan2(a.p3.y - a.p2.y, a.p3.x - a.p2.x);
                        const double b = std::atan2(a.p3.y - de.y, a.p3.x - de.x);
                        const bool mesurable =
                            Distance(de, a.p3) > 1e-9 && std::fabs(std::sin(b - t)) > std::sin(2 * kPi / 180);
                        // The square ends, one on each parallel.
                        const Point2D carresIci[] = {{a.p3.x - h * std::sin(t), a.p3.y + h * std::cos(t)},
                                                     {a.p3.x + h * std::sin(t), a.p3.y - h * std::cos(t)}};
                        // The sines of the two end tangents' angles to that
                        // line (half B's as it leaves the middle point): the
                        // halves on either side of it, their ratio past 1.4
                        // (past 1.2 where half B's is the smaller), the ends
                        // lie at the tangents' own mitre.
                        bool onglet = false;
                        if (mitre && mesurable && Distance(mb.p2, mb.p3) > 1e-9) {
                            const double ux = a.p3.x - de.x, uy = a.p3.y - de.y, lu = std::hypot(ux, uy);
                            auto sinus = [&](Point2D depuis, Point2D vers) {
                                const double dx = vers.x - depuis.x, dy = vers.y - depuis.y;
                                return (ux * dy - uy * dx) / (lu * std::hypot(dx, dy));
                            };
                            const double sA = sinus(a.p2, a.p3), sB = sinus(mb.p3, mb.p2);
                            if (sA * sB > 0 && std::fabs(sB) > std::sin(2 * kPi / 180)) {
                                const double petit = std::min(std::fabs(sA), std::fabs(sB));
                                const double rapport = std::max(std::fabs(sA), std::fabs(sB)) / petit;
                                onglet = rapport > (std::fabs(sB) < std::fabs(sA) ? 1.2 : 1.4);
                            }
                        }
                        int coupesIci = 0;
                        for (Point2D f : bouts) {
                            ++fins;
                            if (onglet) {
                                EXPECT_NEAR(DistanceALaDroite(f, a.p2, a.p3), h, 1e-6) << p.trait;
                                EXPECT_NEAR(DistanceALaDroite(f, mb.p2, mb.p3), h, 1e-6) << p.trait;
                                continue;
                            }
                            // Round a dead end whose inner end came nearer
                            // than 0.9 of half the band to a median line, the
                            // inner edges end where the two halves' offsets
                            // meet: half the band from both median lines.
                            // So too at a mitre wider than a half turn
                            // whose inner edges bulged out and follow their
                            // offsets: that end leaves the corner's line.
                            const bool suivi = mitre && table(p.trait, Trait::kAngle) > 180 && mesurable &&
                                               DistanceALaDroite(f, de, a.p3) > 1e-6;
                            if (mitre && ((table(p.trait, Trait::kAngle) >= 360 &&
                                           std::fabs(DistanceALaDroite(f, a.p2, a.p3) - h) > 1e-6) ||
                                          suivi)) {
                                double pres = 1e300;
                                for (const auto& q : releve.medianes)
                                    if (q.trait == p.trait)
                                        for (const Cubic& c : {q.A(), q.B()})
                                            for (int k = 0; k <= 2000; ++k)
                                                pres = std::min(
                                                    pres, Distance(f, outils_contours::PointSurCubique(c, k / 2000.0)));
                                EXPECT_NEAR(pres, h, 1e-3 * h) << p.trait;
                                ++suivis;
                                continue;
                            }
                            if (mitre) {
                                const double versA = DistanceALaDroite(f, a.p2, a.p3);
                                if (aLaMoyenne(f)) {
                                    EXPECT_NEAR(versA + DistanceALaDroite(f, mb.p2, mb.p3), 2 * h, 1e-6) << p.trait;
                                    ++dedans;
                                } else {
                                    EXPECT_NEAR(versA, h, 1e-6) << p.trait;
                                }
                                if (mesurable) {
                                    EXPECT_NEAR(DistanceALaDroite(f, de, a.p3), 0, 1e-6) << p.trait;
                                }
                                continue;
                            }
                            if (std::fabs(DistanceALaDroite(f, a.p2, a.p3) - h) < 1e-6 &&
                                std::fabs(Distance(f, a.p3) - h) < 1e-6)
                                continue;
                            // An inner edge cut where it crosses the other
                            // (square ends only).
                            ++coupesIci;
                            double loin = 1e300;
                            for (Point2D q : carresIci) loin = std::min(loin, Distance(f, q));
                            EXPECT_LE(loin, h + 1e-6) << p.trait;
                            EXPECT_GT(cote(f) * cote(a.p0), 0) << p.trait;  // inside the turn
                        }
                        EXPECT_LE(coupesIci, 1) << p.trait << ": only the inner edges cross";
                        coupes += coupesIci;
                        EXPECT_LT(cote(bouts[0]) * cote(bouts[1]), 0) << p.trait;
                        if (coupesIci) continue;
                        if (mitre && mesurable) {
                            if (std::fabs(Distance(bouts[0], a.p3) - h) > 0.05) ++mitres;
                        } else if (!mitre) {
                            if (std::fabs(std::sin(b - t)) < 0.99) ++carres;  // a mitre would differ here
                        }
                    }
                }
    EXPECT_GT(mitres, 100);
    EXPECT_GT(dedans, 100);
    EXPECT_GT(carres, 100);
    EXPECT_GT(suivis, 5);
    EXPECT_LT(coupes, fins / 20);  // the Part's ends everywhere else
}

TEST(EncapsulationGraphes, OutlinedStrandsAlternateOverAndUnder) {
    int brins = 0;
    for (const methodes_test::Cas& c : methodes_test::Graphes()) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        EtageDesCourbes(e, c, "Encapsulation", false, kReglages[0]);
        brins += methodes_test::ExpectAlternance(e.doc);
    }
    EXPECT_GT(brins, 10);
}

}  // namespace

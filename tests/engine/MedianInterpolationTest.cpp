// The interpolation median lines: the crossing points by link kind and the
// interpolation rule on their worked figures, the corners the oriented codes
// close, tips, straight chains, waving and the pieces drawn; on whole graphs,
// finite traits through their crossing points, no kink where consecutive
// traits of a strand meet, and strands that alternate over and under; in the
// thin faces of free-hand graphs, no trait changing level inside the band
// crossing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DessinsPropresSupport.h"
#include "MethodesTestSupport.h"
#include "engine/MedianInterpolation.h"

namespace {

using interpolation::Controle;
using interpolation::Forme;
using interpolation::PointDeCroisement;
using interpolation::ReglesCroisement;
using median_test::At;
using median_test::Pt;
using median_test::RowOf;
using ModuleDessin::Point2D;

constexpr double kPi = 3.141592653589793;

// The point n of g.
Pt Sommet(const planes::Graph& g, int n) {
    return Pt{g.points[static_cast<size_t>(n - 1)].first, g.points[static_cast<size_t>(n - 1)].second};
}

// e opened on the document `gabarit`.vmn for the interpolation method:
// whether it could be opened.
bool OuvrirGabarit(EngineDoc& e, const char* gabarit) {
    return dessins_propres::Ouvrir(e, std::string(VM_DONNEES_ENGINE) + "/" + gabarit + ".vmn", "Interpolation");
}

// ---- Crossing point of one link ------------------------------------------------

TEST(InterpolationCroisement, WorkedPointsByLinkKind) {
    struct Cas {
        const char* nom;
        char code;
        Forme forme;
        Point2D proche, loin;
        ReglesCroisement regles;  // D, DP, rT, rL
        bool connu;
        double x, y;
    };
    const ReglesCroisement zero{};
    const Cas cas[] = {
        {"crossing, no shift: the midpoint", '1', Forme::Arrivee, {100, 0}, {0, 0}, zero, true, 50, 0},
        {"D 0.5, arriving at (100, 0)", '1', Forme::Arrivee, {100, 0}, {0, 0}, {0.5, 0, 0, 0}, true, 75, 0},
        {"D 0.5, leaving (0, 0)", '1', Forme::Depart, {0, 0}, {100, 0}, {0.5, 0, 0, 0}, true, 25, 0},
        {"D -0.5 moves away from the corner", '1', Forme::Arrivee, {100, 0}, {0, 0}, {-0.5, 0, 0, 0}, true, 25, 0},
        {"R arriving is a crossing", 'R', Forme::Arrivee, {100, 0}, {0, 0}, {0.5, 0, 0, 0}, true, 75, 0},
        {"r arriving, any letter case", 'r', Forme::Arrivee, {100, 0}, {0, 0}, {0.5, 0, 0, 0}, true, 75, 0},
        {"S leaving is a crossing", 'S', Forme::Depart, {0, 0}, {100, 0}, {0.5, 0, 0, 0}, true, 25, 0},
        {"S arriving has no crossing", 'S', Forme::Arrivee, {100, 0}, {0, 0}, zero, false, 0, 0},
        {"R leaving has no crossing", 'R', Forme::Depart, {0, 0}, {100, 0}, zero, false, 0, 0},
        {"no link", '0', Forme::Arrivee, {100, 0}, {0, 0}, zero, false, 0, 0},
        {"no link code", 'Z', Forme::Depart, {100, 0}, {0, 0}, zero, false, 0, 0},
        {"2 with DP 0.2, arriving: above the link", '2', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0.2, 0, 0}, true, 50, -10},
        {"4 with rL 7.5, arriving (0,0) -> (100,0)", '4', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0, 0, 7.5}, true, 50, -7.5},
        {"4 with rL 7.5, leaving (100,0) -> (100,100)", '4', Forme::Depart, {100, 0}, {100, 100}, {0, 0, 0, 7.5}, true,
         107.5, 50},
        {"3 with rT 7.5, arriving at (100, 0)", '3', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0, 7.5, 0}, true, 57.5, 0},
        {"3 with rT 7.5, leaving (100,0) -> (100,100)", '3', Forme::Depart, {100, 0}, {100, 100}, {0, 0, 7.5, 0}, true,
         100, 42.5},
        {"T as 3", 'T', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0, 7.5, 0}, true, 57.5, 0},
        {"U as 3", 'U', Forme::Depart, {100, 0}, {100, 100}, {0, 0, 7.5, 0}, true, 100, 42.5},
        {"V as 4", 'V', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0, 0, 7.5}, true, 50, -7.5},
        {"W as 4", 'W', Forme::Depart, {100, 0}, {100, 100}, {0, 0, 0, 7.5}, true, 107.5, 50},
        // The link after seen from its near end N = (100, 0), far end (0, 0),
        // band width 20 and coefficients 1.5.
        {"link after, 3", '3', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0, 15, 0}, true, 65, 0},
        {"link after, 4", '4', Forme::Arrivee, {100, 0}, {0, 0}, {0, 0, 0, 15}, true, 50, -15},
        // Coincident ends: the reference direction is 3pi/2 (down the screen).
        {"coincident ends, 2", '2', Forme::Arrivee, {40, 40}, {40, 40}, {0, 0.2, 0, 0}, true, 40, 40},
        {"coincident ends, 3: rT below", '3', Forme::Arrivee, {40, 40}, {40, 40}, {0, 0, 5, 0}, true, 40, 45},
        {"coincident ends, 4: rL to the right", '4', Forme::Arrivee, {40, 40}, {40, 40}, {0, 0, 0, 5}, true, 45, 40},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Point2D p{-1, -1};
        EXPECT_EQ(PointDeCroisement(c.regles, c.code, c.forme, c.proche, c.loin, p), c.connu);
        if (!c.connu) {
            EXPECT_EQ(p.x, -1);
            continue;
        }
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
    }
}

TEST(InterpolationCroisement, TheRuleOfTheDocument) {
    EngineDoc e;
    e.doc.LargeurBande = 10;
    e.doc.CoeffLargeurBandeT = 1.5;
    e.doc.CoeffLargeurBandeL = 2;
    e.doc.DeltaCroisement = 0.25;
    e.doc.DeltaCroisementP = -0.5;
    const ReglesCroisement r = interpolation::Regles(e.doc);
    EXPECT_EQ(r.decalageT, 7.5);
    EXPECT_EQ(r.decalageL, 10);
    EXPECT_EQ(r.deltaCroisement, 0.25);
    EXPECT_EQ(r.deltaCroisementP, -0.5);
}

TEST(InterpolationRegle, ControlsOnTheChain) {
    // A = (0, 0), P = (10, 0), B = (30, 0).
    const Point2D b = Controle({0, 0}, {10, 0}, {30, 0});
    const Point2D a = Controle({30, 0}, {10, 0}, {0, 0});
    EXPECT_DOUBLE_EQ(b.x, 17);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(a.x, 6.5);
    // The direction at P is parallel to B - A, off the line too.
    const Point2D c = Controle({0, 0}, {10, 10}, {30, 0});
    EXPECT_NEAR((c.y - 10) * 30 - (c.x - 10) * 0, 0, 1e-12);
    // Three coincident points: the control stays on the point.
    const Point2D d = Controle({5, 5}, {5, 5}, {5, 5});
    EXPECT_EQ(d.x, 5);
    EXPECT_EQ(d.y, 5);
}

// Where the chain turns back at P (a hairpin: the nearer neighbour lies on
// the far side of the farther one), B - A points backwards along a leg and
// the curve would leave P backwards and hook round. The control keeps the
// rule's distance from P but leaves forwards along both legs, or along the
// leg to B alone where no trait runs on the side of A (the end of a strand);
// the rule stays symmetric, so the traits on both sides of P keep one
// tangent there.
TEST(InterpolationRegle, WhereTheChainTurnsBackTheControlsLeaveForwards) {
    struct Cas {
        const char* nom;
        Point2D a, p, b;
    } cas[] = {
        {"far neighbour beyond the near one", {0, -200}, {0, 0}, {20, -30}},
        {"near neighbour beyond the far one", {20, -30}, {0, 0}, {0, -200}},
        {"turning back sideways", {-100, -10}, {0, 0}, {-20, -20}},
        {"nearly straight back", {3, -120}, {0, 0}, {-2, -15}},
    };
    auto scalaire = [](Point2D u, Point2D v) { return u.x * v.x + u.y * v.y; };
    auto moins = [](Point2D u, Point2D v) { return Point2D{u.x - v.x, u.y - v.y}; };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const double ap = std::hypot(c.p.x - c.a.x, c.p.y - c.a.y), pb = std::hypot(c.b.x - c.p.x, c.b.y - c.p.y);
        const double longueur = 0.35 * std::hypot(c.b.x - c.a.x, c.b.y - c.a.y) * pb / (ap + pb);
        const Point2D jambe1 = moins(c.p, c.a), jambe2 = moins(c.b, c.p);
        // The rule's direction points backwards along a leg.
        ASSERT_TRUE(scalaire(moins(c.b, c.a), jambe1) < 0 || scalaire(moins(c.b, c.a), jambe2) < 0);
        const Point2D v = moins(Controle(c.a, c.p, c.b), c.p);
        EXPECT_NEAR(std::hypot(v.x, v.y), longueur, 1e-9);
        EXPECT_GE(scalaire(v, jambe1), -1e-9);
        EXPECT_GE(scalaire(v, jambe2), -1e-9);
        // The other side: the opposite direction.
        const Point2D u = moins(Controle(c.b, c.p, c.a), c.p);
        EXPECT_NEAR(u.x * v.y - u.y * v.x, 0, 1e-9 * std::hypot(u.x, u.y) * std::hypot(v.x, v.y));
        EXPECT_LT(scalaire(u, v), 0);
        // At the end of a strand only the leg to B counts.
        const Point2D w = moins(interpolation::ControleEnBoutDeBrin(c.a, c.p, c.b), c.p);
        EXPECT_NEAR(std::hypot(w.x, w.y), longueur, 1e-9);
        EXPECT_GE(scalaire(w, jambe2), -1e-9);
        if (scalaire(moins(c.b, c.a), jambe2) >= 0) {
            EXPECT_NEAR(w.x, (c.b.x - c.a.x) * 0.35 * pb / (ap + pb), 1e-9);
            EXPECT_NEAR(w.y, (c.b.y - c.a.y) * 0.35 * pb / (ap + pb), 1e-9);
        }
    }
}

// ---- The pass on small graphs ------------------------------------------------------

struct Lien {
    int a, b;
    char code;
};

// A document with the interpolation median method, the given graph through
// the graph stage and the pass run once; `reglages` before the graph stage.
struct Interpolation {
    EngineDoc e;
    DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    Interpolation(const std::vector<std::pair<double, double>>& points, const std::vector<Lien>& liens,
                  const std::function<void(DocumentModel&)>& reglages = {}) {
        median_test::MedianOnly(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        if (reglages) reglages(e.doc);
        e.Points(points);
        for (const Lien& l : liens) WriteLink(e.doc, l.a, l.b, l.code);
        A_0_CalculsNouveauGraphe(e.doc);
        B_2_CalculTraitsMediansInterpolationArray(e.doc);
    }
};

// A 3 x 3 grid 90 apart (points row by row from (0, 0)), the link from point
// p to the next point right or down of code `code(p, right)`.
struct Grille3x3 {
    std::vector<std::pair<double, double>> points;
    std::vector<Lien> liens;
    explicit Grille3x3(const std::function<char(int, bool)>& code) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) points.emplace_back(c * 90.0, r * 90.0);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int p = r * 3 + c + 1;
                if (c < 2) liens.push_back({p, p + 1, code(p, true)});
                if (r < 2) liens.push_back({p, p + 3, code(p, false)});
            }
    }
};

TEST(InterpolationPasse, AGraphWithoutLinksLeavesNoTrait) {
    Interpolation s({{0, 0}, {50, 0}}, {});
    EXPECT_EQ(s.t.Ubound1(), 0);
    // A table left by an earlier run is emptied.
    s.t.Redim(3, Trait::kDerniereColonne);
    B_2_CalculTraitsMediansInterpolationArray(s.e.doc);
    EXPECT_EQ(s.t.Ubound1(), 0);
}

TEST(InterpolationPasse, EachRunRebuildsTheSameTable) {
    std::mt19937 rng(4);
    EngineDoc e;
    median_test::MedianOnly(e.doc);
    e.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
    planes::Load(e, planes::Grid(4, 4, 30, rng), '1');
    B_2_CalculTraitsMediansInterpolationArray(e.doc);
    const DoubleArray2D premier = e.doc.ArrayStringBandelettes;
    for (int r = 1; r <= e.doc.ArrayStringBandelettes.Ubound1(); ++r) e.doc.ArrayStringBandelettes(r, 3) = 1e6;
    B_2_CalculTraitsMediansInterpolationArray(e.doc);
    const DoubleArray2D& second = e.doc.ArrayStringBandelettes;
    ASSERT_EQ(second.Ubound1(), premier.Ubound1());
    ASSERT_EQ(second.Ubound2(), Trait::kDerniereColonne);
    for (int r = 1; r <= second.Ubound1(); ++r)
        for (int c = 0; c <= Trait::kDerniereColonne; ++c) EXPECT_EQ(second(r, c), premier(r, c)) << r << "," << c;
}

// Point 3 is linked to point 7 by the code under test, and each of them to one
// more point by a crossing: the four corners through the link 3-7.
TEST(InterpolationPasse, OrientedCodesCloseCorners) {
    const std::vector<std::pair<double, double>> points = {{0, 100}, {300, 120}, {100, 0},  {400, 400},
                                                           {450, 400}, {500, 400}, {200, 40}};
    struct Cas {
        char code;
        bool arrive73, arrive37, part37, part73;  // 7->3->1, 3->7->2, 1->3->7, 2->7->3
    } cas[] = {
        {'1', true, true, true, true},   {'3', true, true, true, true},   {'S', false, false, true, true},
        {'R', true, true, false, false}, {'T', false, true, false, true}, {'U', true, false, true, false},
        {'V', false, true, true, false}, {'W', true, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("code ") + c.code);
        Interpolation s(points, {{3, 7, c.code}, {3, 1, '1'}, {7, 2, '1'}});
        EXPECT_EQ(RowOf(s.e.doc, 7, 3, 1) > 0, c.arrive73);
        EXPECT_EQ(RowOf(s.e.doc, 3, 7, 2) > 0, c.arrive37);
        EXPECT_EQ(RowOf(s.e.doc, 1, 3, 7) > 0, c.part37);
        EXPECT_EQ(RowOf(s.e.doc, 2, 7, 3) > 0, c.part73);
        // The corners of the two dead ends are never closed.
        EXPECT_GT(RowOf(s.e.doc, 3, 1, 3), 0);
        EXPECT_GT(RowOf(s.e.doc, 7, 2, 7), 0);
        // Each row names its own corner, and rows after a closed corner sit
        // lower than their corners.
        const CornerTable& coins = s.e.doc.ArrayStringPointsDessin;
        for (int r = 1; r <= s.t.Ubound1(); ++r) {
            const int q = static_cast<int>(s.t(r, Trait::kLigneCoin));
            ASSERT_GE(q, r);
            EXPECT_EQ(coins.Row(q).arriving, s.t(r, Trait::kPointArrivee));
            EXPECT_EQ(coins.Row(q).corner, s.t(r, Trait::kPointCoin));
            EXPECT_EQ(coins.Row(q).leaving, s.t(r, Trait::kPointDepart));
            if (r > 1) {
                EXPECT_GT(q, s.t(r - 1, Trait::kLigneCoin));
            }
        }
    }
}

TEST(InterpolationPasse, RowsCarryTheirCornersCodesAndAngle) {
    // Rightwards then up the screen: a corner of 90 degrees.
    Interpolation s({{0, 100}, {100, 100}, {100, 0}}, {{1, 2, 'r'}, {2, 3, '1'}});
    const int r = RowOf(s.e.doc, 1, 2, 3);
    ASSERT_GT(r, 0);
    EXPECT_EQ(s.t(r, Trait::kCodeArrivee), 'r');
    EXPECT_EQ(s.t(r, Trait::kCodeDepart), 49);
    EXPECT_EQ(s.t(r, Trait::kAngle), s.e.doc.ArrayStringPointsDessin.Row(static_cast<int>(s.t(r, 22))).angle);
    EXPECT_DOUBLE_EQ(s.t(r, Trait::kAngle), 90);
}

TEST(InterpolationPasse, DeadEndTipLiesBeyondThePoint) {
    // A lone link: both corners are dead ends of 360 degrees, pointed with
    // the default limit of 181 degrees.
    Interpolation s({{100, 100}, {100, 140}}, {{1, 2, '1'}});
    const int r = RowOf(s.e.doc, 2, 1, 2);
    ASSERT_GT(r, 0);
    EXPECT_DOUBLE_EQ(s.t(r, Trait::kAngle), 360);
    // Tip length (20 + 20) / 4 = 10, straight up from point 1, beyond it.
    const Pt pm = At(s.t, r, 9);
    EXPECT_NEAR(pm.x, 100, 1e-9);
    EXPECT_NEAR(pm.y, 90, 1e-9);
    EXPECT_DOUBLE_EQ(s.e.doc.LongueurPointe, 10);
    // The crossing points stay where the crossing rule put them.
    EXPECT_EQ(s.t(r, 1), 100);
    EXPECT_EQ(s.t(r, 2), 120);
    EXPECT_EQ(s.t(r, 5), 100);
    EXPECT_EQ(s.t(r, 6), 120);
}

TEST(InterpolationPasse, PointedCornersAtTheLimitAndBeyond) {
    // Corner 1 -> 2 -> 3 of 90 degrees: point 1 straight right of point 2,
    // point 3 straight below it.
    const std::vector<std::pair<double, double>> points = {{140, 100}, {100, 100}, {100, 140}};
    struct Cas {
        double limiteDegres;
        bool pointu;
    } cas[] = {{90, false}, {89, true}, {181, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.limiteDegres);
        Interpolation s(points, {{1, 2, '1'}, {2, 3, '1'}},
                        [&](DocumentModel& d) { d.AngleLimiteCoin = c.limiteDegres * kPi / 180; });
        const int r = RowOf(s.e.doc, 1, 2, 3);
        ASSERT_GT(r, 0);
        ASSERT_DOUBLE_EQ(s.t(r, Trait::kAngle), 90);
        const Pt pm = At(s.t, r, 9);
        if (c.pointu) {
            // Tip direction 7 pi / 4: down and to the right of point 2, at
            // (20 + 20) / 4 = 10.
            EXPECT_NEAR(pm.x, 100 + 10 * std::sqrt(0.5), 1e-9);
            EXPECT_NEAR(pm.y, 100 + 10 * std::sqrt(0.5), 1e-9);
        } else {
            // The middle of the halved cubic, within the corner's sector.
            EXPECT_NE(pm.x, 100 + 10 * std::sqrt(0.5));
            EXPECT_GT(pm.x, 100);
            EXPECT_GT(pm.y, 100);
            EXPECT_LT(median_test::Dist(pm, {100, 100}), 20);
        }
    }
}

TEST(InterpolationPasse, StraightChainGivesControlsOnTheLine) {
    // Five points on a line, the three inner ones with one more link each,
    // off the line on alternate sides (down, up, down): below point 3 the
    // corner 4 -> 3 -> 2 continues straight on, and so do the corners above
    // points 2 and 4 whose crossing points lie before and after it.
    Interpolation s({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {100, 100}, {200, -100}, {300, 100}},
                    {{1, 2, '1'}, {2, 3, '1'}, {3, 4, '1'}, {4, 5, '1'}, {2, 6, '1'}, {3, 7, '1'}, {4, 8, '1'}});
    const int r = RowOf(s.e.doc, 4, 3, 2);
    ASSERT_GT(r, 0);
    EXPECT_DOUBLE_EQ(s.t(r, Trait::kAngle), 180);
    // C1 = P0 + 0.35 |P0 P1|; halved: (P0 + C1) / 2 at 0.175 |P0 P1| from P0.
    EXPECT_DOUBLE_EQ(s.t(r, 1), 250);
    EXPECT_DOUBLE_EQ(s.t(r, 3), 232.5);
    EXPECT_DOUBLE_EQ(s.t(r, 7), 167.5);
    EXPECT_DOUBLE_EQ(s.t(r, 5), 150);
    EXPECT_DOUBLE_EQ(s.t(r, 9), 200);
    for (int c = 2; c <= 14; c += 2) EXPECT_EQ(s.t(r, c), 0) << c;
}

TEST(InterpolationPasse, WavingTurnsTheControlsOfTraitsThatAreNotPointed) {
    std::mt19937 rng(8);
    const planes::Graph g = planes::Grid(4, 4, 40, rng, 0.8);
    auto run = [&](bool ondulation) {
        auto s = std::make_unique<EngineDoc>();
        median_test::MedianOnly(s->doc);
        s->doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        s->doc.ListeParametresCourbeBooleanWindow[5] = ondulation;
        planes::Load(*s, g, '1');
        B_2_CalculTraitsMediansInterpolationArray(s->doc);
        return s;
    };
    const auto droit = run(false), ondule = run(true);
    const DoubleArray2D& a = droit->doc.ArrayStringBandelettes;
    const DoubleArray2D& b = ondule->doc.ArrayStringBandelettes;
    ASSERT_EQ(a.Ubound1(), b.Ubound1());
    const double angle = droit->doc.AngleOndulation;
    int pointus = 0, ondules = 0;
    for (int r = 1; r <= a.Ubound1(); ++r) {
        if (a(r, Trait::kAngle) * kPi / 180 > droit->doc.AngleLimiteCoin) {
            ++pointus;
            for (int c = 1; c <= 14; ++c) EXPECT_EQ(a(r, c), b(r, c)) << "pointed row " << r;
            continue;
        }
        ++ondules;
        // The unhalved controls, wherever the cubic was cut: at the cut u,
        // C2 -> Pm -> C3 run in the ratio u : 1 - u, and the first controls
        // of the halves lie u of the way from P0 to C1 and 1 - u of the way
        // from P1 to C4.
        auto coupe = [](const DoubleArray2D& t, int r) {
            const Pt c2 = At(t, r, 11), pm = At(t, r, 9), c3 = At(t, r, 13);
            return median_test::Dist(c2, pm) / median_test::Dist(c2, c3);
        };
        for (auto [debut, controle] : {std::pair{1, 3}, std::pair{5, 7}}) {
            const double ua = debut == 1 ? coupe(a, r) : 1 - coupe(a, r);
            const double ub = debut == 1 ? coupe(b, r) : 1 - coupe(b, r);
            const Pt p{a(r, debut), a(r, debut + 1)};
            const Pt c{p.x + (a(r, controle) - p.x) / ua, p.y + (a(r, controle + 1) - p.y) / ua};
            const Pt w{p.x + (b(r, controle) - p.x) / ub, p.y + (b(r, controle + 1) - p.y) / ub};
            // Turned anticlockwise on the screen about the crossing point.
            const Pt attendu{p.x + (c.x - p.x) * std::cos(angle) + (c.y - p.y) * std::sin(angle),
                             p.y - (c.x - p.x) * std::sin(angle) + (c.y - p.y) * std::cos(angle)};
            EXPECT_NEAR(w.x, attendu.x, 1e-9) << "row " << r;
            EXPECT_NEAR(w.y, attendu.y, 1e-9) << "row " << r;
        }
    }
    EXPECT_GT(pointus, 0);
    EXPECT_GT(ondules, 0);
}

TEST(InterpolationPasse, MedianPiecesDrawnOnlyWithoutOutlinesAndFills) {
    std::mt19937 rng(2);
    for (bool contours : {false, true}) {
        SCOPED_TRACE(contours ? "outlines shown" : "median lines alone");
        EngineDoc e;
        median_test::MedianOnly(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        e.doc.ListeParametresAffichageWindow[4] = contours;
        planes::Load(e, planes::Grid(3, 3, 40, rng), '2');
        auto ancien = std::make_shared<fw::Group2D>();
        e.doc.BandelettesDessusGroup2D = ancien;
        e.doc.BandelettesDessousGroup2D = ancien;
        B_2_CalculTraitsMediansInterpolationArray(e.doc);
        const int traits = e.doc.ArrayStringBandelettes.Ubound1();
        ASSERT_GT(traits, 0);
        if (contours) {
            EXPECT_EQ(e.doc.BandelettesDessusGroup2D, ancien);
            EXPECT_EQ(ancien->Count(), 0);
        } else {
            // Code "2": half A under, half B over; one curve each per trait.
            EXPECT_NE(e.doc.BandelettesDessusGroup2D, ancien);
            EXPECT_EQ(e.doc.BandelettesDessusGroup2D->Count(), traits);
            EXPECT_EQ(e.doc.BandelettesDessousGroup2D->Count(), traits);
        }
    }
}

TEST(InterpolationPasse, UnknownCodesAndMissingNeighboursStayFinite) {
    // A link string with a character that is no link code, walls at dead ends
    // (no corner continues the strand there) and coincident points.
    EngineDoc e;
    median_test::MedianOnly(e.doc);
    e.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
    e.Points({{0, 0}, {60, 0}, {60, 60}, {120, 60}, {120, 60}, {200, 10}});
    e.Links({{1, 2, '3'}, {2, 3, '1'}, {3, 4, '4'}, {4, 5, '2'}, {4, 6, '3'}});
    e.doc.ListBoxPointsGraphe.SetLinkCode(2, 3, 'Z');
    e.doc.ListBoxPointsGraphe.SetLinkCode(3, 2, 'Z');
    A_0_CalculsNouveauGraphe(e.doc);
    B_2_CalculTraitsMediansInterpolationArray(e.doc);
    ASSERT_GT(e.doc.ArrayStringBandelettes.Ubound1(), 0);
    methodes_test::ExpectTraitsFinis(e.doc.ArrayStringBandelettes);
    // A code of no kind crosses its link at the middle.
    const int r = RowOf(e.doc, 2, 3, 4);
    ASSERT_GT(r, 0);
    EXPECT_EQ(e.doc.ArrayStringBandelettes(r, 1), 60);
    EXPECT_EQ(e.doc.ArrayStringBandelettes(r, 2), 30);
}

// ---- The chain beyond the crossings ------------------------------------------------

// The direction in which a trait leaves its end P0 (`auP0`) or P1, as drawn:
// towards its first control after the halving.
Pt SortieTracee(const DoubleArray2D& t, int r, bool auP0) {
    const int c = auP0 ? 1 : 5;
    return {t(r, c + 2) - t(r, c), t(r, c + 3) - t(r, c + 1)};
}

// The direction in which a trait would leave the same end with the chain
// point beyond it taken from the crossing rules: parallel to the line from
// that point to the next point of the chain (the tip of a pointed trait, else
// its other crossing point).
Pt SortieDesRegles(const DocumentModel& doc, int r, bool auP0) {
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    const int q = static_cast<int>(t(r, Trait::kLigneCoin));
    const interpolation::PointDeRegle regle = interpolation::PointDeChaineSelonLesRegles(doc, q, auP0);
    // Behind a leaving transverse wall the rules name no point: the chain
    // goes on as drawn.
    if (!regle.connu) return SortieTracee(t, r, auP0);
    const bool pointu = t(r, Trait::kAngle) * kPi / 180 > doc.AngleLimiteCoin;
    const Pt suivant = pointu ? At(t, r, 9) : At(t, r, auP0 ? 5 : 1);
    return {suivant.x - regle.point.x, suivant.y - regle.point.y};
}

// The angle, in degrees, by which a strand turns where two traits that leave
// one crossing in the directions u and v meet (0: one smooth tangent).
double Coude(Pt u, Pt v) {
    const double cosinus = -(u.x * v.x + u.y * v.y) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y));
    return std::acos(std::clamp(cosinus, -1.0, 1.0)) * 180 / kPi;
}

// A point (100, 0) with links to (0, 0), up right and down right: the corner
// 1 -> 2 -> 3 turns 120 degrees.
const std::vector<std::pair<double, double>> kEtoile = {{0, 0}, {100, 0}, {150, -87}, {150, 87}};

// A small graph with its settings, and one end of one of its corners: P0
// (`auP0`) or P1 of the corner j -> i -> k.
struct BoutDeCoin {
    const char* nom;
    std::vector<std::pair<double, double>> points;
    std::vector<Lien> liens;
    std::function<void(DocumentModel&)> reglages;
    int j, i, k;
    bool auP0;
};

// Where the strand ends at a crossing (the corner across gets no trait: an
// oriented code closes it), the point beyond the crossing comes from the
// crossing rules.
TEST(InterpolationChaine, AtTheEndOfAStrandTheCrossingRulesGiveThePointBeyond) {
    const std::vector<std::pair<double, double>>& etoile = kEtoile;
    auto decalage = [](DocumentModel& d) { d.DeltaCroisement = 0.5; };
    struct Cas {
        BoutDeCoin bout;
        Pt au_dela;     // the point beyond that end
        double pointe;  // length of the estimated tip, 0: none
    };
    const Cas cas[] = {
        // "R" arriving with a crossing shift: the corner at 2 leaving through
        // the link is closed; the point before is point 2 itself and the
        // code before "R" crosses nowhere, so it stays at (100, 0).
        {"R arriving, DeltaCroisement 0.5", etoile, {{1, 2, 'R'}, {2, 3, '1'}, {2, 4, '1'}}, decalage, 1, 2, 3, true,
         {100, 0}, 0},
        // "S" leaving with a crossing shift: the corner entering through it
        // is closed; the point after is point 3 and its code "0".
        {"S leaving, DeltaCroisement 0.5", etoile, {{1, 2, '1'}, {2, 3, 'S'}, {2, 4, '1'}}, decalage, 1, 2, 3, false,
         {150, -87}, 0},
        // A longitudinal wall arriving: the corner at 2 that leaves through
        // it arrives through an "S" link and is closed; "S" on the link
        // before crosses at its middle.
        {"4 arriving, S before", {{0, -100}, {0, 0}, {100, 0}, {100, -100}, {200, -100}},
         {{1, 2, 'S'}, {2, 3, '4'}, {3, 4, '1'}, {4, 5, '1'}}, {}, 2, 3, 4, true, {0, -50}, 0},
        // The same with the corner before pointed (270 degrees): a tip about
        // point 2 of ((50 + 25) / 2) / 2 = 18.75, in the direction 2 -> 3
        // turned clockwise by 135 degrees.
        {"pointed corner before, closed", {{0, 100}, {0, 0}, {100, 0}, {100, -100}, {200, -100}},
         {{1, 2, 'S'}, {2, 3, '4'}, {3, 4, '1'}, {4, 5, '1'}}, {}, 2, 3, 4, true,
         {-18.75 * std::sqrt(0.5), 18.75 * std::sqrt(0.5)}, 18.75},
        // A pointed corner after (270 degrees) closed by the "R" of its
        // leaving link: "R" crosses at the middle (50, 100) of the link
        // after; the tip about point 3 is ((50 + 25) / 2) / 2 = 18.75 long,
        // in the direction 3 -> (50, 100) turned clockwise by 135 degrees.
        {"pointed corner after, closed", {{200, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{1, 2, '1'}, {2, 3, '4'}, {3, 4, 'R'}}, {}, 1, 2, 3, false,
         {100 + 18.75 * std::sqrt(0.5), 100 - 18.75 * std::sqrt(0.5)}, 18.75},
    };
    for (const Cas& k : cas) {
        const BoutDeCoin& c = k.bout;
        SCOPED_TRACE(c.nom);
        Interpolation s(c.points, c.liens, c.reglages);
        const int r = RowOf(s.e.doc, c.j, c.i, c.k);
        ASSERT_GT(r, 0);
        ASSERT_FALSE(s.t(r, Trait::kAngle) * kPi / 180 > s.e.doc.AngleLimiteCoin);
        const int q = static_cast<int>(s.t(r, Trait::kLigneCoin));
        const interpolation::PointDeRegle regle = interpolation::PointDeChaineSelonLesRegles(s.e.doc, q, c.auP0);
        ASSERT_TRUE(regle.connu);
        EXPECT_NEAR(regle.point.x, k.au_dela.x, 1e-9);
        EXPECT_NEAR(regle.point.y, k.au_dela.y, 1e-9);
        // The trait leaves that end towards its other crossing point as seen
        // from the point beyond (the interpolation rule; the halving keeps
        // the direction).
        const Pt sortie = SortieTracee(s.t, r, c.auP0);
        const Pt bout = At(s.t, r, c.auP0 ? 1 : 5), autre = At(s.t, r, c.auP0 ? 5 : 1);
        const Pt attendue{autre.x - k.au_dela.x, autre.y - k.au_dela.y};
        EXPECT_NEAR(sortie.x * attendue.y - sortie.y * attendue.x, 0, 1e-9 * std::hypot(attendue.x, attendue.y));
        EXPECT_GT(sortie.x * attendue.x + sortie.y * attendue.y, 0);
        EXPECT_GT(median_test::Dist(bout, autre), 1);
        EXPECT_EQ(regle.pointe, k.pointe > 0);
        if (k.pointe > 0) {
            EXPECT_NEAR(regle.longueurPointe, k.pointe, 1e-9);
        }
    }
}

// Where the corner across a crossing has a trait, the strand goes on through
// it: the chain point beyond the crossing is that trait's own far crossing
// point or tip, and both traits leave the crossing along one line. The
// points the crossing rules name there instead would break the strand at
// the crossing; each case gives the smallest such kink, in degrees.
TEST(InterpolationChaine, AtASharedCrossingTheStrandGoesOnThroughTheNeighboursTrait) {
    const std::vector<std::pair<double, double>>& etoile = kEtoile;
    struct Cas {
        BoutDeCoin bout;
        double coudeMin;
    };
    const Cas cas[] = {
        // The neighbour across the arriving link is the corner 4 -> 2 -> 1 on
        // its other side; the rules take the arriving link's own crossing seen
        // from point 2, (25, 0), behind P0 = (75, 0): the strand would turn back.
        {"DeltaCroisement 0.5, code 1", etoile, {{1, 2, '1'}, {2, 3, '1'}, {2, 4, '1'}},
         [](DocumentModel& d) { d.DeltaCroisement = 0.5; }, 1, 2, 3, true, 90},
        // The neighbour is the corner at point 1 leaving through the link;
        // the rules take point 1 itself.
        {"DeltaCroisementP 0.2, code 2", {{0, 0}, {100, 0}, {150, -87}, {-50, -87}},
         {{1, 2, '2'}, {2, 3, '2'}, {1, 4, '2'}}, [](DocumentModel& d) { d.DeltaCroisementP = 0.2; }, 1, 2, 3, true,
         10},
        // Behind a transverse wall the neighbour is the corner 4 -> 2 -> 1 at
        // the same point; the rules shift the "2" crossing of its link 4-2
        // to the other side of that link.
        {"3 arriving, 2 before", etoile, {{1, 2, '3'}, {2, 3, '1'}, {2, 4, '2'}},
         [](DocumentModel& d) { d.DeltaCroisementP = 0.3; }, 1, 2, 3, true, 3},
        // Across a longitudinal wall the neighbour is the corner 4 -> 1 -> 2;
        // the rules move the "4" crossing of its link 4-1 to the other side.
        {"4 arriving, 4 before", {{0, 0}, {100, 0}, {150, -87}, {-50, -87}},
         {{1, 2, '4'}, {2, 3, '1'}, {1, 4, '4'}},
         [](DocumentModel& d) {
             d.LargeurBande = 20;
             d.CoeffLargeurBandeL = 1.5;
         },
         1, 2, 3, true, 3},
        // The corner 2 -> 1 -> 4 before is pointed (200 degrees) and has a
        // trait: its tip lies 30 from point 1; the rules estimate it from a
        // quarter of the link 1-4 and put it at 17.5.
        {"pointed corner before", {{0, 0}, {40, 0}, {40, -80}, {-187.93852415718, -68.404028665134}},
         {{1, 2, '1'}, {2, 3, '1'}, {1, 4, '1'}}, {}, 1, 2, 3, true, 3},
    };
    for (const Cas& k : cas) {
        const BoutDeCoin& c = k.bout;
        SCOPED_TRACE(c.nom);
        Interpolation s(c.points, c.liens, c.reglages);
        const DocumentModel& doc = s.e.doc;
        const int r = RowOf(doc, c.j, c.i, c.k);
        ASSERT_GT(r, 0);
        const Corner& coin = doc.ArrayStringPointsDessin.Row(static_cast<int>(s.t(r, Trait::kLigneCoin)));
        const int voisin = c.auP0 ? coin.acrossArriving : coin.acrossLeaving;
        const Corner& v = doc.ArrayStringPointsDessin.Row(voisin);
        const int u = RowOf(doc, v.arriving, v.corner, v.leaving);
        ASSERT_GT(u, 0) << "the corner across has a trait";
        // The end of the neighbour's trait at the same crossing.
        const Pt bout = At(s.t, r, c.auP0 ? 1 : 5);
        const bool voisinAuP0 = median_test::Dist(At(s.t, u, 1), bout) < 1e-9;
        ASSERT_TRUE(voisinAuP0 || median_test::Dist(At(s.t, u, 5), bout) < 1e-9) << "one crossing point";
        // As drawn: one tangent.
        EXPECT_NEAR(Coude(SortieTracee(s.t, r, c.auP0), SortieTracee(s.t, u, voisinAuP0)), 0, 1e-6);
        // By the crossing rules on both sides: a kink.
        const double coude = Coude(SortieDesRegles(doc, r, c.auP0), SortieDesRegles(doc, u, voisinAuP0));
        EXPECT_GT(coude, k.coudeMin);
        RecordProperty(c.nom, std::to_string(coude));
    }
    // The figure of the first case: the rules' point before is (25, 0).
    Interpolation s(etoile, {{1, 2, '1'}, {2, 3, '1'}, {2, 4, '1'}},
                    [](DocumentModel& d) { d.DeltaCroisement = 0.5; });
    const int r = RowOf(s.e.doc, 1, 2, 3);
    ASSERT_GT(r, 0);
    EXPECT_EQ(At(s.t, r, 1).x, 75);
    const interpolation::PointDeRegle avant =
        interpolation::PointDeChaineSelonLesRegles(s.e.doc, static_cast<int>(s.t(r, Trait::kLigneCoin)), true);
    EXPECT_NEAR(avant.point.x, 25, 1e-12);
    EXPECT_NEAR(avant.point.y, 0, 1e-12);
}

// ---- Dead ends, straight points and rings ----------------------------------------------

// The median line of trait r as drawn: half A from P0 to Pm, then half B back
// from Pm to P1, each cubic at 32 steps.
std::vector<Pt> MedianeDuTrait(const DoubleArray2D& t, int r) {
    auto cubique = [](Pt a, Pt b, Pt c, Pt d, double u) {
        const double v = 1 - u;
        const double k0 = v * v * v, k1 = 3 * v * v * u, k2 = 3 * v * u * u, k3 = u * u * u;
        return Pt{k0 * a.x + k1 * b.x + k2 * c.x + k3 * d.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * d.y};
    };
    std::vector<Pt> p;
    for (int s = 0; s <= 32; ++s) p.push_back(cubique(At(t, r, 1), At(t, r, 3), At(t, r, 11), At(t, r, 9), s / 32.0));
    for (int s = 31; s >= 0; --s) p.push_back(cubique(At(t, r, 5), At(t, r, 7), At(t, r, 13), At(t, r, 9), s / 32.0));
    return p;
}

// The nearest a median line comes to point q.
double PlusPres(const std::vector<Pt>& mediane, Pt q) { return median_test::DistancePolyligne(q, mediane); }

double Largeur30(DocumentModel& d) { return d.LargeurBande = 30; }

// A dead end (point 5) on a tail of 90 from a corner of a ring of four
// points, with the link code and settings of each case: the strand goes round
// the end point and back. Its loop turns at the tip square to the link, with
// a round tip (both controls beside the tip, on one line across the link),
// and keeps half a band width from the end point, so that the band shows a
// hole there; nor does it run away.
TEST(InterpolationImpasses, TheLoopTurnsRoundTheEndPointWithARoundTip) {
    struct Cas {
        const char* nom;
        char code;
        double delta, deltaP;
        double queueX, queueY;  // the dead end, from point 2 at (90, 0)
    } cas[] = {
        {"crossing", '1', 0, 0, 180, 0},
        {"crossing, slanting tail", '1', 0, 0, 90 + 90 * std::sqrt(0.5), -90 * std::sqrt(0.5)},
        {"crossing shifted", '1', 0.3, 0, 180, 0},
        {"crossing shifted, slanting tail", '1', 0.3, 0, 90 + 90 * std::sqrt(0.5), 90 * std::sqrt(0.5)},
        {"crossing shifted sideways", '2', 0, 0.3, 180, 0},
        {"transverse wall", '3', 0, 0, 180, 0},
        {"longitudinal wall", '4', 0, 0, 180, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Interpolation s({{0, 0}, {90, 0}, {90, 90}, {0, 90}, {c.queueX, c.queueY}},
                        {{1, 2, '1'}, {2, 3, '1'}, {3, 4, '1'}, {4, 1, '1'}, {2, 5, c.code}},
                        [&](DocumentModel& d) {
                            Largeur30(d);
                            d.DeltaCroisement = c.delta;
                            d.DeltaCroisementP = c.deltaP;
                        });
        const int r = RowOf(s.e.doc, 2, 5, 2);
        ASSERT_GT(r, 0);
        methodes_test::ExpectTraitsFinis(s.t);
        const Pt bout{c.queueX, c.queueY};
        const Pt lien{(c.queueX - 90) / 90, c.queueY / 90};
        const Pt pm = At(s.t, r, 9), c2 = At(s.t, r, 11), c3 = At(s.t, r, 13);
        const Pt u{c2.x - pm.x, c2.y - pm.y}, v{c3.x - pm.x, c3.y - pm.y};
        const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
        ASSERT_GT(lu, 1) << "no tangent at the tip";
        ASSERT_GT(lv, 1) << "no tangent at the tip";
        EXPECT_NEAR((u.x * v.y - u.y * v.x) / (lu * lv), 0, 1e-9) << "a corner at the tip";
        EXPECT_LT(u.x * v.x + u.y * v.y, 0);
        EXPECT_NEAR((u.x * lien.x + u.y * lien.y) / lu, 0, 1e-9) << "the tip does not turn square to the link";
        const std::vector<Pt> mediane = MedianeDuTrait(s.t, r);
        EXPECT_GE(PlusPres(mediane, bout), 15) << "the loop closes on the end point";
        for (const Pt& p : mediane) EXPECT_LT(median_test::Dist(p, bout), 90);
    }
}

// A ring of six points with a straight point of degree 2 in the middle of
// each long side: the two strands that pass such a point, one on each side,
// each keep half a band width from it, so that the two bands stay apart
// there instead of running one over the other. So do those of a point bent
// a little (corners of 179.4 and 180.6 degrees, neither pointed), with and
// without a crossing shift, and those of a cord of points in a row.
TEST(InterpolationPointsDroits, TheTwoStrandsPassingAStraightPointKeepApart) {
    struct Cas {
        const char* nom;
        double delta;
        double y2;  // point 2 at (90, y2)
    } cas[] = {{"straight", 0, 0}, {"bent a little", 0, 0.5}, {"straight, crossing shifted", 0.3, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Interpolation s({{0, 0}, {90, c.y2}, {180, 0}, {180, 90}, {90, 90}, {0, 90}},
                        {{1, 2, '1'}, {2, 3, '1'}, {3, 4, '1'}, {4, 5, '1'}, {5, 6, '1'}, {6, 1, '1'}},
                        [&](DocumentModel& d) {
                            Largeur30(d);
                            d.DeltaCroisement = c.delta;
                        });
        for (auto [a, i, b] : {std::tuple{1, 2, 3}, std::tuple{4, 5, 6}}) {
            const Pt point = i == 2 ? Pt{90, c.y2} : Pt{90, 90};
            const int dessus = RowOf(s.e.doc, a, i, b), dessous = RowOf(s.e.doc, b, i, a);
            ASSERT_GT(dessus, 0);
            ASSERT_GT(dessous, 0);
            ASSERT_FALSE(s.t(dessus, Trait::kAngle) * kPi / 180 > s.e.doc.AngleLimiteCoin);
            ASSERT_FALSE(s.t(dessous, Trait::kAngle) * kPi / 180 > s.e.doc.AngleLimiteCoin);
            for (int r : {dessus, dessous})
                EXPECT_GE(PlusPres(MedianeDuTrait(s.t, r), point), 15) << "point " << i << ", row " << r;
            // On opposite sides of the point.
            const Pt m1 = At(s.t, dessus, 9), m2 = At(s.t, dessous, 9);
            EXPECT_LT((m1.y - point.y) * (m2.y - point.y), 0) << "point " << i;
        }
    }
    // Five points in a row: the two strands of the cord twist round each
    // other past the three inner points instead of running as one band.
    Interpolation s({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}},
                    {{1, 2, '1'}, {2, 3, '1'}, {3, 4, '1'}, {4, 5, '1'}}, Largeur30);
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const Pt point{(i - 1) * 100.0, 0};
        for (int r : {RowOf(s.e.doc, i - 1, i, i + 1), RowOf(s.e.doc, i + 1, i, i - 1)}) {
            ASSERT_GT(r, 0);
            EXPECT_GE(PlusPres(MedianeDuTrait(s.t, r), point), 15) << "row " << r;
        }
    }
}

// With a crossing shift the strands close round the points (rings). Every
// ring of a grid keeps a hole: no trait of a point comes nearer to it than
// half a band width, the border points' flat traits included.
TEST(InterpolationAnneaux, EveryRingOfAShiftedGridKeepsItsHole) {
    for (double delta : {0.3, -0.2}) {
        SCOPED_TRACE(delta);
        std::mt19937 rng(5);
        EngineDoc e;
        median_test::MedianOnly(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        e.doc.LargeurBande = 30;
        e.doc.DeltaCroisement = delta;
        planes::Load(e, planes::Grid(4, 5, 90, rng), '1');
        B_2_CalculTraitsMediansInterpolationArray(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        ASSERT_GT(t.Ubound1(), 0);
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const int i = static_cast<int>(t(r, Trait::kPointCoin));
            const Pt point{e.doc.ListBoxPointsGraphe.X(i - 1), e.doc.ListBoxPointsGraphe.Y(i - 1)};
            EXPECT_GE(PlusPres(MedianeDuTrait(t, r), point), 15) << "row " << r << ", point " << i;
        }
    }
}

// Round a corner point of a grid the strand of a ring (a crossing shift), or
// the strand sent round the point by a wall on one of its links, runs through
// the corner's tip. Its band keeps its width there: no edge comes nearer its
// median line than the drawing check lets pass (the rule's controls at the
// crossing and at the tip, short where the chain folds round the point,
// turned the line tighter than the band right after the crossing, and its
// inner edges ran over it).
TEST(InterpolationAnneaux, RoundACornerPointTheBandKeepsItsWidth) {
    struct Cas {
        const char* nom;
        double delta;
        char mur;  // the code of the link from the top right corner point down
    } cas[] = {{"crossing shift 0.15", 0.15, '1'},
               {"crossing shift 0.3", 0.3, '1'},
               {"crossing shift 0.45", 0.45, '1'},
               {"transverse wall", 0, '3'}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::mt19937 rng(1);
        const planes::Graph g = planes::Grid(4, 4, 90, rng, 1.0, 80, 80);
        EngineDoc e;
        ASSERT_TRUE(OuvrirGabarit(e, "dent176"));
        DocumentFile::RemplacerPoints(e.doc, {});
        e.Points(g.points);
        for (auto [a, b] : g.links) WriteLink(e.doc, a, b, std::min(a, b) == 4 && std::max(a, b) == 8 ? c.mur : '1');
        e.doc.DeltaCroisement = c.delta;
        const dessins_propres::Dessin d =
            dessins_propres::Construire(e.doc, dessins_propres::MethodeNommee("Interpolation"));
        ASSERT_FALSE(d.releve.contours.empty());
        for (const dessins_propres::Defaut& f : dessins_propres::VerifierLargeur(d)) ADD_FAILURE() << f.texte;
    }
}

// A transverse wall sends the strand round the point at its near end: the
// strand that comes along the border past a border point turns round it
// through the wall. It keeps half a band width from the point (the band
// does not cover it) and crosses the wall at no less than the crossing angle
// from the link, as the strand round a point of a ring does; "T" (open from
// point 4's side) as "3".
TEST(InterpolationMurs, AStrandTurningRoundAPointThroughAWallKeepsOffIt) {
    for (char code : {'3', 'T'}) {
        SCOPED_TRACE(std::string("code ") + code);
        // A 3 x 3 grid, 90 apart; the upper half of the left border (points 1
        // and 4) is the wall; point 4 at (0, 90) is the border point.
        const Grille3x3 g([&](int p, bool droite) { return !droite && p == 1 ? code : '1'; });
        Interpolation s(g.points, g.liens, Largeur30);
        // The outer corner 7 -> 4 -> 1 (180 degrees, left of the border).
        const int r = RowOf(s.e.doc, 7, 4, 1);
        ASSERT_GT(r, 0);
        EXPECT_GE(PlusPres(MedianeDuTrait(s.t, r), {0, 90}), 15);
        // Its crossing on the wall, and the direction it leaves it in
        // (towards its first control after the halving, or its own control).
        const Pt p1 = At(s.t, r, 5), c4 = At(s.t, r, 7);
        const double dx = c4.x - p1.x, dy = c4.y - p1.y;
        EXPECT_NEAR(p1.x, 0, 1e-9);
        EXPECT_GE(std::fabs(dx) / std::hypot(dx, dy), std::sin(s.e.doc.AngleCroisement) - 1e-9);
    }
}

// On the walls document (walls "3" 1.5 half bands from the links' middles,
// a 90 step) with bands 36, the wall points of a turn between two walls lie
// half a band from its point: the rule's tip, 22.5 px out, lay beyond the
// circle through them, and the strand left the walls tilted off square; the
// line turned round the tip tighter than half a band and the band's inner
// side folded into a small loop by the point, running into the next band.
// The turn is round about the point now: no band folds, at 36 nor at 40
// (where the wall points lie within half a band of the point, and the bands
// round it must lie on each other there), and at 36 none lies on another.
TEST(InterpolationMurs, ATurnBetweenTwoWallsNearItsPointStaysRound) {
    using dessins_propres::Verification;
    const struct {
        double largeur;
        std::vector<Verification> verifications;
    } cas[] = {{36, {Verification::Largeur, Verification::Chevauchement}}, {40, {Verification::Largeur}}};
    for (const auto& c : cas) {
        EngineDoc e;
        ASSERT_TRUE(OuvrirGabarit(e, "walls"));
        e.doc.LargeurBande = c.largeur;
        const dessins_propres::Dessin d =
            dessins_propres::Construire(e.doc, dessins_propres::MethodeNommee("Interpolation"));
        for (Verification v : c.verifications) {
            SCOPED_TRACE("bands " + fw::Str(c.largeur) + ", " + dessins_propres::NomVerification(v));
            for (const dessins_propres::Defaut& f : dessins_propres::Verifier(d, v)) ADD_FAILURE() << f.texte;
        }
    }
}

// The most a median line turns back, in degrees, as the drawing check
// measures it.
double RetourDeLaMediane(const std::vector<Pt>& p) {
    std::vector<Point2D> l;
    for (const Pt& q : p) l.push_back({q.x, q.y});
    return dessins_propres::RetourDUneLigne(l);
}

// A border point of a grid moved out a little makes its outer corner just
// wider than flat, and pointed: the strand there runs on nearly straight,
// and the trait must not turn back through a tip a whole tip length out (a
// dent in the border). Its median line turns back by no more than a few
// degrees; a corner a quarter turn from flat keeps the rule's tip.
TEST(InterpolationPasse, ACornerJustPastFlatDoesNotTurnBack) {
    for (double dehors : {3.0, 10.0, 20.0}) {
        SCOPED_TRACE(dehors);
        std::vector<std::pair<double, double>> points;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) points.emplace_back(c * 90.0, r * 90.0 - (r == 0 && c == 1 ? dehors : 0));
        std::vector<Lien> liens;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int p = r * 3 + c + 1;
                if (c < 2) liens.push_back({p, p + 1, '1'});
                if (r < 2) liens.push_back({p, p + 3, '1'});
            }
        Interpolation s(points, liens, Largeur30);
        const int r = RowOf(s.e.doc, 1, 2, 3);
        ASSERT_GT(r, 0);
        ASSERT_GT(s.t(r, Trait::kAngle) * kPi / 180, s.e.doc.AngleLimiteCoin);
        EXPECT_LT(RetourDeLaMediane(MedianeDuTrait(s.t, r)), 8);
        // The grid's corner at point 7 (270 degrees): its tip beyond the
        // point on the bisector at (45 + 45) / 4.
        const int coin = RowOf(s.e.doc, 8, 7, 4);
        ASSERT_GT(coin, 0);
        ASSERT_DOUBLE_EQ(s.t(coin, Trait::kAngle), 270);
        EXPECT_NEAR(s.t(coin, 9), -22.5 * std::sqrt(0.5), 1e-9);
        EXPECT_NEAR(s.t(coin, 10), 180 + 22.5 * std::sqrt(0.5), 1e-9);
    }
}

// On a grid of links "2" shifted sideways the strands run along the border
// off its links, straight into the tip of each of the grid's corners (270
// degrees), which lies just beyond their lines: there the trait turned back
// twice, an S on either side of its tip. It turns one way only now (its
// median line turns back by no more than a few degrees), and goes on round
// the corner beyond its point; the plain grid's corners keep the rule's tip
// (ACornerJustPastFlatDoesNotTurnBack).
TEST(InterpolationPasse, AGridCornerOfShiftedCrossingsDoesNotTurnBack) {
    for (double deltaP : {0.15, 0.3, 0.45}) {
        SCOPED_TRACE(deltaP);
        const Grille3x3 g([](int, bool) { return '2'; });
        const auto& points = g.points;
        Interpolation s(g.points, g.liens, [&](DocumentModel& d) {
            Largeur30(d);
            d.DeltaCroisementP = deltaP;
        });
        methodes_test::ExpectTraitsFinis(s.t);
        for (auto [j, i, k] : {std::tuple{4, 1, 2}, std::tuple{2, 3, 6}, std::tuple{6, 9, 8}, std::tuple{8, 7, 4}}) {
            const int r = RowOf(s.e.doc, j, i, k);
            ASSERT_GT(r, 0);
            ASSERT_DOUBLE_EQ(s.t(r, Trait::kAngle), 270);
            EXPECT_LT(RetourDeLaMediane(MedianeDuTrait(s.t, r)), 3) << "corner at point " << i;
            // Its middle lies beyond the corner point, on the bisector.
            const Pt point{points[static_cast<size_t>(i - 1)].first, points[static_cast<size_t>(i - 1)].second};
            const Pt pm = At(s.t, r, 9), centre{90, 90};
            const double dehors = (pm.x - point.x) * (point.x - centre.x) + (pm.y - point.y) * (point.y - centre.y);
            EXPECT_GT(dehors, 0) << "corner at point " << i;
            EXPECT_NEAR(std::fabs(pm.x - point.x), std::fabs(pm.y - point.y), 1e-9) << "corner at point " << i;
        }
    }
}

// On a full grid without shifts the border points keep the flat outer trait
// of the interpolation rule: its crossing points are the link midpoints, its
// controls follow the crossing points beyond (the midpoints of the links
// down from the neighbouring points), and its middle lies 6.9 above the
// border point (the strands on the inner side pass round the point there).
TEST(InterpolationPasse, TheFlatTraitOfAGridsBorderPointFollowsTheRule) {
    std::mt19937 rng(1);
    EngineDoc e;
    median_test::MedianOnly(e.doc);
    e.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
    e.doc.LargeurBande = 30;
    planes::Load(e, planes::Grid(3, 3, 90, rng), '1');
    B_2_CalculTraitsMediansInterpolationArray(e.doc);
    const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    // Points 1, 2, 3 along the top at y = 100; the corner 1 -> 2 -> 3 lies above.
    const int r = RowOf(e.doc, 1, 2, 3);
    ASSERT_GT(r, 0);
    // C1 = P0 + ((P1 - Pp) x 0.35) x 90 / (90 + |Pp P0|), Pp = (100, 145),
    // halved: (P0 + C1) / 2.
    const double f = 0.35 * 90 / (90 + 45 * std::sqrt(2.0));
    EXPECT_NEAR(t(r, 1), 145, 1e-9);
    EXPECT_NEAR(t(r, 3), 145 + 135 * f / 2, 1e-9);
    EXPECT_NEAR(t(r, 4), 100 - 45 * f / 2, 1e-9);
    EXPECT_NEAR(t(r, 9), 190, 1e-9);
    EXPECT_NEAR(t(r, 10), 100 - 3 * 45 * f / 4, 1e-9);
}

// The interpolation median lines of graph g (links "1", bands 30) with the
// crossing angle given in degrees.
std::unique_ptr<EngineDoc> SurLeGraphe(const planes::Graph& g, double angleCroisement) {
    auto e = std::make_unique<EngineDoc>();
    median_test::MedianOnly(e->doc);
    e->doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
    e->doc.LargeurBande = 30;
    e->doc.AngleCroisement = angleCroisement * kPi / 180;
    planes::Load(*e, g, '1');
    B_2_CalculTraitsMediansInterpolationArray(e->doc);
    return e;
}

// A plain trait whose strand runs on across both its crossings into flat
// traits (here at the left border point (100, 280) of a grid of 5 rows and 3
// columns: the border below it and, with the link (190, 190)-(190, 280)
// taken out, the straight run along its east link) crossed both links
// nearly along their lines, at the 18.4 degrees of the rule; its band stayed
// inside both crossing bands up to its middle, where it changes level. It
// crosses them at no less than the crossing angle now, and the flat trait
// beyond turns with it (no kink). Where the rule crosses steeper, or at a
// point of two links (the grid's corner, where the strand round the outside
// of the point crosses), or with the link kept, the rule stays.
TEST(InterpolationPasse, ATraitHemmedInByFlatTraitsCrossesAtTheCrossingAngle) {
    const double regle = std::atan(1.0 / 3) * 180 / kPi;
    struct Cas {
        const char* nom;
        bool sansLeLien;
        double angleCroisement;  // degrees
        int j, i, k;
        double angleP0, angleP1;  // degrees from the link at P0 and at P1
    };
    const Cas cas[] = {
        {"hemmed in, crossing angle 45", true, 45, 8, 7, 10, 45, 45},
        {"hemmed in, crossing angle 30", true, 30, 8, 7, 10, 30, 30},
        {"hemmed in, the rule steeper than 10", true, 10, 8, 7, 10, regle, regle},
        {"the link kept: the rule", false, 45, 8, 7, 10, 45, regle},
        {"the grid's corner: the rule", true, 45, 10, 13, 14, regle, regle},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::mt19937 rng(1);
        planes::Graph g = planes::Grid(5, 3, 90, rng);
        if (c.sansLeLien) g.links.erase(std::find(g.links.begin(), g.links.end(), std::pair{5, 8}));
        const auto moteur = SurLeGraphe(g, c.angleCroisement);
        EngineDoc& e = *moteur;
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        methodes_test::ExpectTraitsFinis(t);
        const int r = RowOf(e.doc, c.j, c.i, c.k);
        ASSERT_GT(r, 0);
        // The angle between the leg from a crossing point to its control and
        // the link's line.
        auto angle = [](Pt p, Pt ctl, Pt a, Pt b) {
            const double u = std::atan2(ctl.y - p.y, ctl.x - p.x), v = std::atan2(b.y - a.y, b.x - a.x);
            return std::fabs(std::remainder(u - v, kPi)) * 180 / kPi;
        };
        EXPECT_NEAR(angle(At(t, r, 1), At(t, r, 3), Sommet(g, c.j), Sommet(g, c.i)), c.angleP0, 1e-6);
        EXPECT_NEAR(angle(At(t, r, 5), At(t, r, 7), Sommet(g, c.i), Sommet(g, c.k)), c.angleP1, 1e-6);
        // The flat border trait below, 13 -> 10 -> 7, leaves the same crossing
        // point (100, 325) the opposite way.
        if (c.i == 7) {
            const int b = RowOf(e.doc, 13, 10, 7);
            ASSERT_GT(b, 0);
            const Pt p1 = At(t, b, 5), ici = At(t, r, 5);
            ASSERT_NEAR(Dist(p1, ici), 0, 1e-9);
            const Pt u = At(t, b, 7), v = At(t, r, 7);
            const double cosinus = ((u.x - p1.x) * (v.x - ici.x) + (u.y - p1.y) * (v.y - ici.y)) /
                                   (Dist(u, p1) * Dist(v, ici));
            EXPECT_NEAR(cosinus, -1, 1e-9);
        }
    }
}

// The unit directions in which the traits ending at `croisement` leave it
// (towards their first control point).
std::vector<Pt> DirectionsAuCroisement(const DoubleArray2D& t, Pt croisement) {
    std::vector<Pt> directions;
    for (int r = 1; r <= t.Ubound1(); ++r)
        for (int bout : {1, 5})
            if (Dist(At(t, r, bout), croisement) < 1e-9) {
                const Pt p = At(t, r, bout), ctl = At(t, r, bout + 2);
                const double l = Dist(p, ctl);
                EXPECT_GT(l, 0);
                if (l > 0) directions.push_back({(ctl.x - p.x) / l, (ctl.y - p.y) / l});
            }
    return directions;
}

// Whether the direction opposite to d is among `directions`: the strand
// through the crossing goes on without a kink.
bool AUneOpposee(const std::vector<Pt>& directions, Pt d) {
    return std::any_of(directions.begin(), directions.end(),
                       [&](const Pt& o) { return std::hypot(o.x + d.x, o.y + d.y) < 1e-9; });
}

// In a row of two squares with diagonals to the middle of the bottom (1-5 and
// 3-5), the chain bends hard at the crossing point of the middle link 2-5:
// from the middle of the link 1-2 it runs to the middle of the diagonal 3-5,
// so the rule crossed the link at 63.4 degrees, and the other strand the same
// the other way: the two met at 53 degrees, and with squares of 110 and bands
// of 30 each band still lay on the other at the middles of the 55 long
// traits of the triangles, where they change level. Both cross no steeper
// than half a right angle now, meeting square whatever the crossing angle
// set (bound to the crossing angle or its complement, the steeper, they met
// at 60 degrees at settings of 30 and 60, and the traits of the triangles
// still changed level inside the bands crossing them), and the four traits
// that meet there keep one tangent. With squares of 330 the bands clear each
// other well before the middles, and without the diagonals the grid's 45
// degrees stay for any setting: the rule stays.
TEST(InterpolationPasse, StrandsCrossALinkNoSteeperThanHalfARightAngle) {
    const double regle = std::atan(2.0) * 180 / kPi;
    struct Cas {
        const char* nom;
        bool diagonales;
        double pas;
        double angleCroisement, attendu;  // degrees
    };
    const Cas cas[] = {
        {"diagonals, crossing angle 45", true, 110, 45, 45},
        {"diagonals, crossing angle 30", true, 110, 30, 45},
        {"diagonals, crossing angle 60", true, 110, 60, 45},
        {"diagonals, crossing angle 70", true, 110, 70, 45},
        {"diagonals, squares of 330: the rule", true, 330, 45, regle},
        {"no diagonals, crossing angle 30: the rule", false, 110, 30, 45},
        {"no diagonals, crossing angle 60: the rule", false, 110, 60, 45},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::mt19937 rng(1);
        planes::Graph g = planes::Grid(2, 3, c.pas, rng);
        if (c.diagonales) {
            g.links.emplace_back(1, 5);
            g.links.emplace_back(3, 5);
        }
        const auto moteur = SurLeGraphe(g, c.angleCroisement);
        EngineDoc& e = *moteur;
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        methodes_test::ExpectTraitsFinis(t);
        const Pt croisement{100 + c.pas, 100 + c.pas / 2};
        const std::vector<Pt> directions = DirectionsAuCroisement(t, croisement);
        ASSERT_EQ(directions.size(), 4u);
        for (const Pt& d : directions) {
            // From the vertical link.
            EXPECT_NEAR(std::acos(std::fabs(d.y)) * 180 / kPi, c.attendu, 1e-6);
            // Each direction has the opposite one among the others: two
            // strands, each without a kink.
            EXPECT_TRUE(AUneOpposee(directions, d));
        }
    }
}

// A polygon of n sides of 90 joined to its centre: the spokes' middles are
// crossings on links running into the centre's narrow corners. With 24 sides
// and bands of 30 the faces there are 45 wide, too narrow for two bands: by
// the rule alone the traits round the two wide corners of each face left
// their spoke's middle across the face (27 degrees from the spoke) and lay on
// each other down the face's middle up to where they change level. Both
// strands there leave the middle along the spoke now, within 22 degrees of
// it, without a kink. Where the faces are two bands wide (bands of 10) or the
// centre's corners wider (12 sides), the rule stays.
TEST(InterpolationPasse, StrandsLeaveACrossingAlongALinkIntoANarrowCorner) {
    struct Cas {
        const char* nom;
        int cotes;
        double largeur;
        bool leLong;
    };
    const Cas cas[] = {
        {"24 sides, bands of 30", 24, 30, true},
        {"24 sides, bands of 10: the rule", 24, 10, false},
        {"12 sides, bands of 30: the rule", 12, 30, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const double rayon = 45 / std::sin(kPi / c.cotes);
        planes::Graph g;
        g.points.push_back({400, 400});
        for (int k = 0; k < c.cotes; ++k) {
            const double a = 2 * kPi * k / c.cotes;
            g.points.push_back({400 + rayon * std::cos(a), 400 + rayon * std::sin(a)});
            g.links.emplace_back(1, k + 2);
            g.links.emplace_back(k + 2, (k + 1) % c.cotes + 2);
        }
        auto e = std::make_unique<EngineDoc>();
        median_test::MedianOnly(e->doc);
        e->doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        e->doc.LargeurBande = c.largeur;
        e->doc.AngleCroisement = 45 * kPi / 180;
        planes::Load(*e, g, '1');
        B_2_CalculTraitsMediansInterpolationArray(e->doc);
        const DoubleArray2D& t = e->doc.ArrayStringBandelettes;
        methodes_test::ExpectTraitsFinis(t);
        // The middle of the spoke along the x axis.
        const Pt croisement{400 + rayon / 2, 400};
        const std::vector<Pt> directions = DirectionsAuCroisement(t, croisement);
        ASSERT_EQ(directions.size(), 4u);
        for (const Pt& d : directions) {
            const double angle = std::asin(std::min(1.0, std::fabs(d.y))) * 180 / kPi;
            if (c.leLong) EXPECT_LE(angle, 22 + 1e-6);
            else EXPECT_GT(angle, 22 + 1e-3);
            EXPECT_TRUE(AUneOpposee(directions, d));
        }
    }
}

// ---- Thin faces of free-hand graphs ----------------------------------------------------

// The graph g in place of that of the open document e, drawn by the
// interpolation method with `largeur` wide bands, its pieces and outlines
// recorded for the drawing check.
dessins_propres::Dessin DessinDuGraphe(EngineDoc& e, const planes::Graph& g, double largeur) {
    dessins_propres::RemplacerGraphe(e, g, '1');
    e.doc.LargeurBande = largeur;
    return dessins_propres::Construire(e.doc, dessins_propres::MethodeNommee("Interpolation"));
}

// The graph g in a document set as rand.vmn (bands 24 wide, crossings at 45
// degrees), drawn by the interpolation method with `largeur` wide bands.
dessins_propres::Dessin MainLevee(EngineDoc& e, const planes::Graph& g, double largeur = 24) {
    EXPECT_TRUE(OuvrirGabarit(e, "rand"));
    return DessinDuGraphe(e, g, largeur);
}

// Whether an under fault is one of the crossing c (its text names the crossing).
bool AuCroisement(const dessins_propres::Defaut& f, Pt c) {
    const size_t ou = f.texte.find("at the crossing (");
    double x = 0, y = 0;
    return ou != std::string::npos && std::sscanf(f.texte.c_str() + ou, "at the crossing (%lf, %lf)", &x, &y) == 2 &&
           median_test::Dist({x, y}, c) < 1e-6;
}

// At the crossing in the middle of the link lienA-lienB of graph g, drawing d
// (trait table t): no trait changes level there inside the other band, and,
// where it is drawn as the classic lines draw it (`classique`), the four
// traits leave it at the documents' crossing angle, 45 degrees from the link,
// each leaning towards the corner point it turns round; elsewhere not at 45
// degrees. Either way each has the opposite direction among the others: the
// two strands go on without a kink.
void ExpectCroisement(const dessins_propres::Dessin& d, const DoubleArray2D& t, const planes::Graph& g, int lienA,
                      int lienB, bool classique) {
    const Pt a = Sommet(g, lienA), b = Sommet(g, lienB);
    const Pt croisement{(a.x + b.x) / 2, (a.y + b.y) / 2};
    for (const dessins_propres::Defaut& f : dessins_propres::VerifierDessous(d))
        if (AuCroisement(f, croisement)) ADD_FAILURE() << f.texte;
    const double l = median_test::Dist(a, b);
    const Pt lien{(b.x - a.x) / l, (b.y - a.y) / l};
    const std::vector<Pt> directions = DirectionsAuCroisement(t, croisement);
    ASSERT_EQ(directions.size(), 4u);
    for (const Pt& dir : directions) {
        const double angle = std::asin(std::min(1.0, std::fabs(dir.x * lien.y - dir.y * lien.x))) * 180 / kPi;
        if (classique) EXPECT_NEAR(angle, 45, 1e-6);
        else EXPECT_GT(std::fabs(angle - 45), 1);
        EXPECT_TRUE(AUneOpposee(directions, dir));
    }
    if (!classique) return;
    for (int r = 1; r <= t.Ubound1(); ++r)
        for (int bout : {1, 5}) {
            const Pt p = At(t, r, bout);
            if (median_test::Dist(p, croisement) > 1e-9) continue;
            const Pt ctl = At(t, r, bout + 2), coin = Sommet(g, static_cast<int>(t(r, Trait::kPointCoin)));
            EXPECT_GT((ctl.x - p.x) * (coin.x - p.x) + (ctl.y - p.y) * (coin.y - p.y), 0) << "row " << r;
        }
}

// Beside a straight run (a grid's border) the rule's chain runs along the
// run: on a grid of 90 the strands cross the border links at 18.4 and 30
// degrees, a band covers the border point and the two round it on the inner
// side bend towards it. With bands of 36 the bands of the two strands still
// lay on each other where they change level, at every border crossing (the
// under check found the inner trait's edge ending inside the band of the
// border's strand), and the border strand ran into the traits round the
// point. Such a crossing is drawn as the classic median lines draw it now:
// both strands at the crossing angle, without a kink; also where the border
// point is 3 px off its line (corners of 178 and 184 degrees), as on
// dent176.vmn. With bands of 30 the grid keeps the rule.
TEST(InterpolationPasse, BesideAStraightRunWideBandsCrossAsTheClassicLinesDo) {
    struct Cas {
        const char* nom;
        int colonnes;
        double decalage;  // the top point 3 moved up by this
        double largeur;
        int a, b;  // the link of the crossing looked at, at its middle
        bool classique;
    };
    const Cas cas[] = {
        {"grid 3x3, bands 36, the crossing between a corner and a border point", 3, 0, 36, 1, 2, true},
        {"grid 3x5, bands 36, the crossing between two border points", 5, 0, 36, 2, 3, true},
        {"grid 3x5, its top point 3 out, bands 36", 5, 3, 36, 2, 3, true},
        {"grid 3x3, bands 30: the rule", 3, 0, 30, 1, 2, false},
        {"grid 3x5, bands 30: the rule", 5, 0, 30, 2, 3, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::mt19937 rng(1);
        planes::Graph g = planes::Grid(3, c.colonnes, 90, rng, 1.0, 80, 80);
        g.points[2].second -= c.decalage;
        EngineDoc e;
        ASSERT_TRUE(OuvrirGabarit(e, "dent176"));
        const dessins_propres::Dessin d = DessinDuGraphe(e, g, c.largeur);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        methodes_test::ExpectTraitsFinis(t);
        ExpectCroisement(d, t, g, c.a, c.b, c.classique);
    }
}

// In a thin triangle of a free-hand graph (faces of rand.vmn and of the
// drawing check's first free-hand graph, a little over two bands tall at
// their narrow corners) the rule drew the traits of the narrow corners onto
// their chords within a band's width of their crossings, and the traits
// leaving one crossing lay on each other up to their middles: a trait
// changed level inside the band crossing it (its edge ended in there). Such
// a crossing is drawn as the classic median lines draw it now: both strands
// cross the link at the crossing angle, each leaning towards the corner
// point it turns round, without a kink, and no trait changes level there
// inside the other band. Drawn alone, such a triangle has its strands loop
// round the outside of its points: at a crossing of the long side the loop
// round a narrow corner's point, a pointed trait, left at the crossing
// angle with the rule's length, stayed narrow and ran back along the link
// on the narrow corner's trait inside, which changed level under it
// (triangle 4-17-22, under its long side's crossing); it takes the classic
// control there as well now. With bands of 16 the same triangle is wide
// enough: the rule stays. With
// bands of 18, narrower than rand's own, the rule's traits cleared each other
// at the crossing on the side 12-24 and only the one on the long side 17-24
// was drawn the classic way; the narrow corner's trait, keeping into its
// corner from there, then changed level inside the band crossing it at the
// side 12-24: that crossing is drawn the classic way too.
TEST(InterpolationMainLevee, InAThinTriangleNoTraitChangesLevelInsideTheBandCrossingIt) {
    struct Cas {
        const char* nom;
        planes::Graph g;
        int a, b;  // the link of the crossing looked at, at its middle
        double largeur;
        bool classique;
    };
    const planes::Graph triangle{{{448, 371}, {409, 259}, {380, 466}}, {{1, 2}, {1, 3}, {2, 3}}};
    const Cas cas[] = {
        {"rand's triangle 12-17-24 alone", triangle, 1, 2, 24, true},
        {"rand's points 1, 15, 18, 22, 23, 24",
         {{{188, 454}, {150, 326}, {64, 96}, {272, 214}, {61, 396}, {380, 466}},
          {{1, 2}, {1, 4}, {1, 5}, {1, 6}, {2, 4}, {2, 5}, {3, 4}, {4, 6}}},
         1, 2, 24, true},
        {"a thin face of the first free-hand graph",
         {{{644.7, 117.6}, {454.5, 425.4}, {433.5, 125.9}, {781.7, 162.7}, {618.3, 323.4}, {553.7, 211.1}},
          {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 5}, {2, 6}, {3, 6}, {4, 5}, {5, 6}}},
         1, 6, 24, true},
        {"rand's triangle 4-17-22 alone, its long side", {{{495, 182}, {409, 259}, {272, 214}}, {{1, 2}, {1, 3}, {2, 3}}},
         1, 3, 24, true},
        {"rand's triangle with bands of 16: the rule", triangle, 1, 2, 16, false},
        {"rand's points 12, 14, 17, 22, 24 with bands of 18",
         {{{448, 371}, {409, 259}, {380, 466}, {563, 478}, {272, 214}}, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 5}, {3, 4}, {3, 5}}},
         1, 3, 18, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        const dessins_propres::Dessin d = MainLevee(e, c.g, c.largeur);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        methodes_test::ExpectTraitsFinis(t);
        ExpectCroisement(d, t, c.g, c.a, c.b, c.classique);
    }
}

// Round a border point of a free-hand graph beside a narrow corner (26 to
// 33 degrees), the middle that the outer corner (183 to 253 degrees) would
// take as a plain corner lies at the point or inside it. Its tip, brought in
// towards that middle until its trait turned one way only, drew the strand
// along the link onto the narrow corner's trait, which changed level under
// it, and the two strands crossing there ran on along the link lying on
// each other (pieces of the drawing check's large free-hand graph, bands of
// 18). The tip goes back out towards the rule's until the narrow corner's
// level change lies outside its band: the piece is drawn clean.
TEST(InterpolationMainLevee, ATipBroughtInKeepsOffTheNarrowCornerBesideIt) {
    const struct {
        const char* nom;
        planes::Graph g;
    } cas[] = {
        {"a corner of 253 degrees beside one of 33",
         {{{2074.86, 252.004}, {2242.47, 297.086}, {2222.78, 129.733}, {2102.62, 107.268}, {2177.77, 220.771}},
          {{2, 5}, {3, 5}, {1, 5}, {3, 4}, {4, 5}, {1, 4}, {2, 3}}}},
        {"a corner of 184 degrees beside one of 32",
         {{{2125.14, 850.545}, {2254.49, 646.371}, {2299.52, 948.222}, {2275.23, 755.316}, {2154.27, 684.162},
           {2231.48, 848.272}},
          {{4, 6}, {1, 6}, {2, 5}, {2, 4}, {3, 6}, {4, 5}, {1, 5}, {1, 4}, {3, 4}}}},
        {"a corner of 191 degrees beside one of 26",
         {{{2241.37, 1269.11}, {2299.52, 948.222}, {2279.81, 1139.18}, {2149.62, 1218.53}, {2083.13, 1142.24},
           {2241.42, 1036.59}},
          {{4, 5}, {1, 4}, {2, 6}, {3, 6}, {1, 3}, {3, 4}, {5, 6}, {2, 3}, {3, 5}}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        const dessins_propres::Dessin d = MainLevee(e, c.g, 18);
        methodes_test::ExpectTraitsFinis(e.doc.ArrayStringBandelettes);
        for (dessins_propres::Verification v : dessins_propres::kVerifications) {
            const std::vector<dessins_propres::Defaut> defauts = dessins_propres::Verifier(d, v);
            EXPECT_TRUE(defauts.empty()) << dessins_propres::NomVerification(v) << ": "
                                         << (defauts.empty() ? std::string() : defauts.front().texte);
        }
    }
}

// A border point of two links on the drawing check's 30-point free-hand
// graph makes a lopsided corner of 266 degrees (links of 120 and 211 px) on
// its outer side, pointed, whose trait through the rule's tip turns back;
// the middle it would take as a plain corner lies 40 px behind the point.
// Brought in towards that middle, by tenths, until its control polygon
// turned one way only, the tip stopped where the trait's line ran 0.84 px
// from the point at every band width, and the band ran over it: no hole
// round the point. The tip keeps its line on the corner's side of the point
// now, the loop turning round it (the strand beyond, up to the dead ends of
// this piece of the graph, as there).
TEST(InterpolationMainLevee, ATipBroughtInKeepsItsPointInsideTheLoop) {
    const planes::Graph g{{{128.50718052491914, 332.62391247848916},
                           {204.47882679141804, 238.67803825443772},
                           {366.63530328361674, 364.76797229466899},
                           {219.81515281101173, 120.08131803123558},
                           {430.66190732730558, 132.96272146900031},
                           {472.4164746854093, 239.84618925505029}},
                          {{2, 4}, {4, 5}, {5, 6}, {1, 2}, {2, 3}}};
    for (double largeur : {18.0, 24.0, 36.0}) {
        SCOPED_TRACE(largeur);
        EngineDoc e;
        const dessins_propres::Dessin d = MainLevee(e, g, largeur);
        methodes_test::ExpectTraitsFinis(e.doc.ArrayStringBandelettes);
        ASSERT_GT(RowOf(e.doc, 2, 4, 5), 0);
        for (dessins_propres::Verification v : dessins_propres::kVerifications) {
            const std::vector<dessins_propres::Defaut> defauts = dessins_propres::Verifier(d, v);
            EXPECT_TRUE(defauts.empty()) << dessins_propres::NomVerification(v) << ": "
                                         << (defauts.empty() ? std::string() : defauts.front().texte);
        }
    }
}

// On the left border of the drawing check's large free-hand graph, the
// strand coming up along the border crosses its link into a 30 degree
// corner whose other crossing lies back down the way it came: the rule's
// direction there points backwards along the trait's chord (the chain turns
// back by 119 degrees), and the rule's control, short where the leg beyond
// is long, turned the line round within a few pixels of the crossing, the
// band's inner side folding (its edge 0.22 w from the line, bands 18). The
// control there reaches a third of the way to the other crossing now.
TEST(InterpolationMainLevee, ATraitTurningBackAtItsCrossingKeepsItsWidth) {
    const planes::Graph g{{{179.607, 891.967}, {177.769, 996.433}, {167.18, 1124.36}, {267.546, 1052.84}},
                          {{1, 2}, {2, 4}, {3, 4}, {2, 3}, {1, 4}}};
    EngineDoc e;
    const dessins_propres::Dessin d = MainLevee(e, g, 18);
    methodes_test::ExpectTraitsFinis(e.doc.ArrayStringBandelettes);
    for (const dessins_propres::Defaut& f : dessins_propres::VerifierLargeur(d)) ADD_FAILURE() << f.texte;
}

// ---- Whole graphs ----------------------------------------------------------------------

struct Reglage {
    const char* nom;
    double delta, deltaP;
};
const Reglage kReglages[] = {{"no shift", 0, 0}, {"crossing shift", 0.4, 0}, {"sideways shift", 0, 0.3},
                             {"both shifts", -0.3, 0.3}};

// The graph through the graph stage and the interpolation median lines.
std::unique_ptr<EngineDoc> Traits(const methodes_test::Cas& c, const Reglage& r, bool numeroter = false) {
    auto e = std::make_unique<EngineDoc>();
    median_test::MedianOnly(e->doc);
    e->doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
    e->doc.ListeParametresCouleursBooleanWindow[1] = numeroter;
    e->doc.DeltaCroisement = r.delta;
    e->doc.DeltaCroisementP = r.deltaP;
    methodes_test::Charger(*e, c);
    B_2_CalculTraitsMediansInterpolationArray(e->doc);
    return e;
}

TEST(InterpolationGraphes, TraitsRunFromCrossingToCrossingWithoutAKink) {
    std::vector<methodes_test::Cas> graphes = methodes_test::Graphes();
    // With the oriented codes too: strands that end where a corner is closed.
    std::mt19937 rng(77);
    graphes.push_back({"grid, oriented codes", planes::Grid(6, 6, 40, rng, 0.85), [](int a, int b) {
                           static const char codes[] = {'1', 'R', 'S', '2', 'T', 'U', 'V', 'W', '3', '4', '1'};
                           return codes[(a * 5 + b * 11) % 11];
                       }});
    for (const methodes_test::Cas& c : graphes)
        for (const Reglage& reglage : kReglages) {
            SCOPED_TRACE(c.nom + ", " + reglage.nom);
            const auto e = Traits(c, reglage);
            const DocumentModel& doc = e->doc;
            const DoubleArray2D& t = doc.ArrayStringBandelettes;
            const CornerTable& coins = doc.ArrayStringPointsDessin;
            ASSERT_GT(t.Ubound1(), 0);
            methodes_test::ExpectTraitsFinis(t);
            std::map<int, int> ligneDuCoin;
            for (int r = 1; r <= t.Ubound1(); ++r) ligneDuCoin[static_cast<int>(t(r, Trait::kLigneCoin))] = r;

            // The ends of a trait and the direction in which it leaves them.
            struct Bout {
                Pt p, direction;
            };
            auto bouts = [&](int r) {
                return std::pair<Bout, Bout>{{At(t, r, 1), {t(r, 3) - t(r, 1), t(r, 4) - t(r, 2)}},
                                             {At(t, r, 5), {t(r, 7) - t(r, 5), t(r, 8) - t(r, 6)}}};
            };
            int jonctions = 0;
            for (int r = 1; r <= t.Ubound1(); ++r) {
                const Corner& coin = coins.Row(static_cast<int>(t(r, Trait::kLigneCoin)));
                const auto [b0, b1] = bouts(r);
                for (auto [bout, voisin] : {std::pair{b0, coin.acrossArriving}, std::pair{b1, coin.acrossLeaving}}) {
                    if (voisin == 0 || !ligneDuCoin.count(voisin)) continue;
                    const int u = ligneDuCoin[voisin];
                    const auto [v0, v1] = bouts(u);
                    // The neighbour's end at the same crossing point (at a
                    // dead end both ends of its trait lie there).
                    const double l1 = std::hypot(bout.direction.x, bout.direction.y);
                    bool commun = false, lisse = false;
                    double sinusMin = 2;
                    for (const Bout* v : {&v0, &v1}) {
                        if (median_test::Dist(v->p, bout.p) > 1e-9) continue;
                        commun = true;
                        const double l2 = std::hypot(v->direction.x, v->direction.y);
                        if (l1 < 1e-9 || l2 < 1e-9) {
                            lisse = true;
                            continue;
                        }
                        // Both traits leave the crossing in opposite directions.
                        const double sinus =
                            (bout.direction.x * v->direction.y - bout.direction.y * v->direction.x) / (l1 * l2);
                        const double cosinus =
                            (bout.direction.x * v->direction.x + bout.direction.y * v->direction.y) / (l1 * l2);
                        sinusMin = std::min(sinusMin, std::fabs(sinus));
                        lisse = lisse || (std::fabs(sinus) < 1e-9 && cosinus < 0);
                    }
                    ASSERT_TRUE(commun) << "traits " << r << " and " << u << " share no crossing";
                    EXPECT_TRUE(lisse) << "kink between traits " << r << " and " << u << ", sine " << sinusMin;
                    ++jonctions;
                }
            }
            EXPECT_GT(jonctions, t.Ubound1());
        }
}

TEST(InterpolationGraphes, StrandsAlternateOverAndUnder) {
    int brins = 0;
    for (const methodes_test::Cas& c : methodes_test::Graphes()) {
        SCOPED_TRACE(c.nom);
        const auto e = Traits(c, kReglages[0], true);
        brins += methodes_test::ExpectAlternance(e->doc);
    }
    EXPECT_GT(brins, 10);
}

}  // namespace

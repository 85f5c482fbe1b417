// The older zellige construction on trait rows written by hand, where its
// worked figures are its own: the link ends of both halves by code, the
// corner ends and the edge controls, the bounded subdivision, the twist
// without a band, loop colours on narrower strips, the outline stroke of the
// twist, and what a run leaves in the document, where it differs from the
// classic construction. What the two constructions do alike is tested on
// both with the classic construction's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContoursGraphesSupport.h"
#include "document/PaletteStrip.h"
#include "framework/core/BackgroundTask.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;
constexpr double kTol = 5e-5;  // the worked figures are given to four decimals

#define EXPECT_POINT(p, ex, ey, tol)   \
    do {                               \
        EXPECT_NEAR((p).x, (ex), tol); \
        EXPECT_NEAR((p).y, (ey), tol); \
    } while (0)

// A document with the three points j, i, k of one corner and the zellige
// settings: whole halves, one band 10 wide, crossings at 45 degrees without
// shifts, corners shown, no switch on.
struct Fixture {
    EngineDoc e;
    DocumentModel& doc = e.doc;
    explicit Fixture(Point2D j = {0, 0}, Point2D i = {100, 0}, Point2D k = {100, -100}) {
        CoinEtReglages(e, j, i, k, "zellige");
        doc.AngleCroisement = kPi / 4;
        doc.DeltaCroisement = 0;
        doc.DeltaCroisementP = 0;
    }
};

Releve Zellige(DocumentModel& doc) {
    Releve r;
    contours_classiques::CalculContoursZellige(doc, r.Observateur());
    return r;
}

Point2D Valeur(const MorceauContour& m, int premier) { return {m[premier], m[premier + 1]}; }


// A straight trait along x through `debut` = (100, 100): on half A when
// `demiA` (half A from (100, 100) to (160, 100), half B from (220, 100)),
// else on half B.
TraitManuel DroitDepuisCent(bool demiA) {
    return demiA ? TraitDroit({100, 100}, {160, 100}, {220, 100}) : TraitDroit({220, 100}, {160, 100}, {100, 100});
}

// ---- Link ends -------------------------------------------------------------------

struct CasBout {
    const char* nom;
    bool demiA;        // half A (code L1, arrival angle) or half B (code L2, departure angle)
    const char* codes;  // each gives the same points
    double angle;       // arrival angle (half A) or departure angle (half B)
    double alpha, delta, deltaP;
    Point2D s1, s2;     // edge starts of edges 1 and 2, S = (100, 100), w = 10
};

TEST(ZelligeBoutsDeLien, WorkedLinkEndsOfBothHalves) {
    const double q = kPi / 4, h = kPi / 2;
    const CasBout cas[] = {
        {"A, T walls", true, "3TUtu", 0, q, 0, 0, {95, 100}, {105, 100}},
        {"A, L walls: edge 1 above S", true, "4VWvw", 0, q, 0, 0, {100, 95}, {100, 105}},
        {"A, T wall, i above j", true, "3", h, q, 0, 0, {100, 105}, {100, 95}},
        {"A, L wall, i above j", true, "4", h, q, 0, 0, {95, 100}, {105, 100}},
        {"A, crossings without a shift", true, "1Rr", 0, q, 0, 0, {96.4645, 96.4645}, {103.5355, 103.5355}},
        {"A, crossing 1 ignores the shift of 2", true, "1R", 0, q, 0, 0.5, {96.4645, 96.4645}, {103.5355, 103.5355}},
        {"A, crossing 2 ignores the shift of 1", true, "2", 0, q, 0.5, 0, {96.4645, 96.4645}, {103.5355, 103.5355}},
        {"A, shifted crossings", true, "1Rr", 0, kPi / 6, 0.1, 0, {90, 100}, {110, 100}},
        {"A, a negative shift is a shift", true, "1", 0, kPi / 6, -0.1, 0, {90, 100}, {110, 100}},
        {"A, shifted crossing 2", true, "2", 0, kPi / 3, 0, 0.1, {100, 90}, {100, 110}},
        {"B, T walls", false, "3TUt", 0, q, 0, 0, {105, 100}, {95, 100}},
        {"B, L walls", false, "4VWv", 0, q, 0, 0, {100, 95}, {100, 105}},
        {"B, T wall, k above i", false, "3", h, q, 0, 0, {100, 95}, {100, 105}},
        {"B, L wall, k above i", false, "4", h, q, 0, 0, {95, 100}, {105, 100}},
        {"B, crossings without a shift", false, "1Ss2", 0, q, 0, 0, {103.5355, 96.4645}, {96.4645, 103.5355}},
        {"B, shifted crossings", false, "1Ss", 0, kPi / 6, 0.1, 0, {110, 100}, {90, 100}},
        {"B, shifted crossing 2", false, "2", 0, kPi / 3, 0, 0.1, {100, 90}, {100, 110}},
    };
    for (const CasBout& c : cas)
        for (const char* code = c.codes; *code; ++code) {
            SCOPED_TRACE(std::string(c.nom) + ", code " + *code);
            // The link of the half in direction `angle` (j -> i or i -> k).
            const Point2D u{100 * std::cos(c.angle), -100 * std::sin(c.angle)};
            Fixture f = c.demiA ? Fixture({500 - u.x, 500 - u.y}, {500, 500}, {600, 500})
                                : Fixture({400, 500}, {500, 500}, {500 + u.x, 500 + u.y});
            f.doc.AngleCroisement = c.alpha;
            f.doc.DeltaCroisement = c.delta;
            f.doc.DeltaCroisementP = c.deltaP;
            TraitManuel t = DroitDepuisCent(c.demiA);
            (c.demiA ? t.codeA : t.codeB) = *code;
            EcrireTraits(f.doc, {t});
            const Releve r = Zellige(f.doc);
            ASSERT_EQ(r.contours.size(), 1u);
            const MorceauContour& m = r.contours[0].m;
            const int bord1 = c.demiA ? 1 : 17, bord2 = c.demiA ? 9 : 25;
            EXPECT_POINT(Valeur(m, bord1), c.s1.x, c.s1.y, kTol);
            EXPECT_POINT(Valeur(m, bord2), c.s2.x, c.s2.y, kTol);
        }
}

// The edge first control is the sub-piece's first control moved with the
// edge start (on a straight half, where no guide line moves it).
TEST(ZelligeBoutsDeLien, FirstControlsMoveWithTheStart) {
    struct Cas {
        const char* nom;
        TraitManuel t;
        int bord1, bord2;
        Point2D p1, p2;
    } cas[] = {
        {"half A, C1' = (110, 104)", TraitDroit({100, 100}, {130, 112}, {160, 124}), 1, 9, {105, 104}, {115, 104}},
        {"half B, C1' = (120, 100)", TraitDroit({220, 100}, {160, 100}, {100, 100}), 17, 25, {125, 100}, {115, 100}},
    };
    cas[0].t.c1 = {110, 104};
    cas[0].t.c2 = {120, 108};
    cas[1].t.c4 = {120, 100};
    for (Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f({400, 500}, {500, 500}, {600, 500});
        c.t.codeA = '3';
        c.t.codeB = '3';
        EcrireTraits(f.doc, {c.t});
        const Releve r = Zellige(f.doc);
        const MorceauContour& m = r.contours.at(0).m;
        EXPECT_POINT(Valeur(m, c.bord1 + 2), c.p1.x, c.p1.y, 1e-9);
        EXPECT_POINT(Valeur(m, c.bord2 + 2), c.p2.x, c.p2.y, 1e-9);
    }
}

// A code with no row at its end shapes nothing: the half is not drawn, and
// its edges start at the crossing point itself, never at (0, 0).
TEST(ZelligeBoutsDeLien, ACodeWithoutARowDrawsNothingOfItsHalf) {
    struct Cas {
        char codeA, codeB;
        bool demiA, demiB;  // drawn
    } cas[] = {{'S', '1', false, true}, {'0', '1', false, true}, {'\0', '1', false, true},
               {'1', 'R', true, false}, {'1', '0', true, false}, {'3', '4', true, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("codes ") + c.codeA + " " + c.codeB);
        Fixture f;
        TraitManuel t = Courbe();
        t.codeA = c.codeA;
        t.codeB = c.codeB;
        EcrireTraits(f.doc, {t});
        const Releve r = Zellige(f.doc);
        ASSERT_EQ(r.contours.size(), 1u);
        const MorceauContour& m = r.contours[0].m;
        EXPECT_EQ(m[36], static_cast<unsigned char>(c.codeA));
        if (!c.demiA) EXPECT_POINT(Valeur(m, 1), t.p0.x, t.p0.y, 0);
        if (!c.demiB) EXPECT_POINT(Valeur(m, 17), t.p1.x, t.p1.y, 0);
        const int figures = f.doc.BandelettesFondDessusGroup2D->Count() + f.doc.BandelettesFondDessousGroup2D->Count();
        const int medianes = f.doc.BandelettesDessusGroup2D->Count() + f.doc.BandelettesDessousGroup2D->Count();
        EXPECT_EQ(figures, int(c.demiA) + int(c.demiB));
        EXPECT_EQ(medianes, 3 * (int(c.demiA) + int(c.demiB)));  // three straight segments a half
    }
}

// ---- Sub-pieces, bands and the carry -------------------------------------------------

TEST(ZelligeSousMorceaux, SubPiecesFollowTheBoundedDivisions) {
    struct Cas {
        int divisions, sousMorceaux;
    } cas[] = {{0, 1}, {2, 4}, {8, 256}, {12, 256}, {-1, 1}, {-5, 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE("NbDivisions " + std::to_string(c.divisions));
        Fixture f;
        f.doc.NbDivisions = c.divisions;
        f.doc.NombreBandesDegrade = 2;
        const TraitManuel t = Courbe();
        EcrireTraits(f.doc, {t});
        const Releve r = Zellige(f.doc);
        ASSERT_EQ(r.medianes.size(), size_t(c.sousMorceaux));
        EXPECT_EQ(r.contours.size(), 2u * c.sousMorceaux);
        // Sub-piece 1 starts at the crossings, the last one ends at Pm on both
        // halves, and sub-piece c + 1 starts where sub-piece c ends.
        const Cubic a1 = r.medianes.front().A(), b1 = r.medianes.front().B();
        EXPECT_POINT(a1.p0, t.p0.x, t.p0.y, 0);
        EXPECT_POINT(b1.p0, t.p1.x, t.p1.y, 0);
        EXPECT_POINT(r.medianes.back().A().p3, t.pm.x, t.pm.y, 0);
        EXPECT_POINT(r.medianes.back().B().p3, t.pm.x, t.pm.y, 0);
        for (size_t s = 1; s < r.medianes.size(); ++s) {
            EXPECT_EQ(r.medianes[s].m[1], r.medianes[s - 1].m[7]);
            EXPECT_EQ(r.medianes[s].m[10], r.medianes[s - 1].m[16]);
        }
        // Whole halves are the trait's own cubics.
        if (c.sousMorceaux == 1) {
            EXPECT_POINT(a1.p1, t.c1.x, t.c1.y, 0);
            EXPECT_POINT(a1.p2, t.c2.x, t.c2.y, 0);
            EXPECT_POINT(b1.p1, t.c4.x, t.c4.y, 0);
            EXPECT_POINT(b1.p2, t.c3.x, t.c3.y, 0);
        }
        EXPECT_EQ(f.doc.NbDivisions, c.divisions);
    }
}

TEST(ZelligeSousMorceaux, WithoutABandOnlyTheMedianPiecesCome) {
    for (bool torsion : {false, true})
        for (int bandes : {0, -2}) {
            SCOPED_TRACE(std::to_string(bandes) + " bands, twist " + std::to_string(torsion));
            Fixture f;
            f.doc.NbDivisions = 1;
            f.doc.NombreBandesDegrade = bandes;
            f.doc.ListeParametresCourbeBooleanWindow[4] = torsion;
            const TraitManuel t = Courbe();
            EcrireTraits(f.doc, {t});
            const Releve r = Zellige(f.doc);
            EXPECT_TRUE(r.contours.empty());
            ASSERT_EQ(r.medianes.size(), 2u);
            // With the twist and no band to cross, the median line is the
            // sub-piece itself, not a line from (0, 0).
            EXPECT_POINT(r.medianes[0].A().p0, t.p0.x, t.p0.y, 0);
            EXPECT_POINT(r.medianes[1].B().p3, t.pm.x, t.pm.y, 0);
            const MorceauMedian& m = r.medianes[0].m;
            EXPECT_EQ(fw::Color(m[17], m[18], m[19]), f.doc.CouleurTraitMedian);
            EXPECT_EQ(f.doc.LargeurBande, 10);
        }
}

// On sub-pieces after the first, every edge of band k starts where the same
// edge of band k ended on the sub-piece before, whatever the codes; the first
// sub-piece of a trait ignores what the trait before left.
TEST(ZelligeSousMorceaux, InnerBandsStartNearerTheCrossing) {
    Fixture f({400, 500}, {500, 500}, {600, 500});
    f.doc.NombreBandesDegrade = 2;
    TraitManuel t = DroitDepuisCent(true);
    t.codeA = '3';
    EcrireTraits(f.doc, {t});
    const Releve r = Zellige(f.doc);
    EXPECT_POINT(r.Contour(1, 1, 0)->bord1A().debut, 95, 100, 1e-9);
    EXPECT_POINT(r.Contour(1, 1, 1)->bord1A().debut, 97.5, 100, 1e-9);
    EXPECT_POINT(r.Contour(1, 1, 1)->bord2A().debut, 102.5, 100, 1e-9);
}

// ---- Corner ends and edge controls ------------------------------------------------

// Half A arrives at Pm = (0, 0) along +x; half B leaves it downwards.
TEST(ZelligeCoins, WorkedCornerEnds) {
    struct Cas {
        const char* nom;
        double angle;  // column 16, degrees
        double tangente;
        Point2D e1, e2;
    } cas[] = {
        {"ordinary corner", 90, 3 * kPi / 4, {0, -5}, {0, 5}},
        {"wide corner, tangent cut at 135 degrees", 360, 3 * kPi / 4, {5, -5}, {-5, 5}},
        {"wide corner, cut at 90 degrees: the plain ends", 360, kPi / 2, {0, -5}, {0, 5}},
        {"at the limit exactly: no cut", 150, 3 * kPi / 4, {0, -5}, {0, 5}},
        {"cut along the tangent (0): the plain ends", 360, 0, {0, -5}, {0, 5}},
        {"cut along the tangent (180 degrees): the plain ends", 360, kPi, {0, -5}, {0, 5}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f;
        f.doc.AngleLimiteCoin = 150.0 * kPi / 180;
        f.doc.AngleTangenteCoin = c.tangente;
        TraitManuel t = TraitDroit({-30, 0}, {0, 0}, {0, 30});
        t.angle = c.angle;
        EcrireTraits(f.doc, {t});
        const Releve r = Zellige(f.doc);
        const PieceContour& p = r.contours.at(0);
        EXPECT_POINT(p.bord1A().fin, c.e1.x, c.e1.y, 1e-9);
        EXPECT_POINT(p.bord2A().fin, c.e2.x, c.e2.y, 1e-9);
        // Half B takes half A's corner ends.
        EXPECT_EQ(p.bord1B().fin.x, p.bord1A().fin.x);
        EXPECT_EQ(p.bord1B().fin.y, p.bord1A().fin.y);
        EXPECT_EQ(p.bord2B().fin.x, p.bord2A().fin.x);
        EXPECT_EQ(p.bord2B().fin.y, p.bord2A().fin.y);
    }
}

TEST(ZelligeCoins, EndsBeforeTheLastSubPieceLieBesideTheTravel) {
    // Half B from (30, 0) to Pm = (-30, 0): its first sub-piece ends at
    // (0, 0), reached from (10, 0); the travel there runs towards +x.
    Fixture f;
    f.doc.NbDivisions = 1;
    EcrireTraits(f.doc, {TraitDroit({-90, 40}, {-30, 0}, {30, 0})});
    const Releve r = Zellige(f.doc);
    const PieceContour* p = r.Contour(1, 1, 0);
    ASSERT_TRUE(p);
    EXPECT_POINT(p->bord1B().fin, 0, -5, 1e-9);
    EXPECT_POINT(p->bord2B().fin, 0, 5, 1e-9);
}

TEST(ZelligeCoins, ASecondControlOnTheEndGivesTheDirectionOfEqualPoints) {
    Fixture f;
    TraitManuel t = Courbe();
    t.p0 = {0, 0};
    t.c1 = {20, 10};
    t.c2 = {50, 50};
    t.pm = {50, 50};
    EcrireTraits(f.doc, {t});
    const Releve r = Zellige(f.doc);
    const PieceContour& p = r.contours.at(0);
    EXPECT_POINT(p.bord1A().fin, 55, 50, 1e-9);
    EXPECT_POINT(p.bord2A().fin, 45, 50, 1e-9);
}

// A straight trait whose links run along it, with L walls at both ends: every
// edge lies at half the band's width from the line.
TEST(ZelligeCoins, StraightSubPiecesGiveStraightEdgesAtHalfTheWidth) {
    Fixture f({10, 20}, {70, 44}, {130, 68});
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 2;
    TraitManuel t = TraitDroit({10, 20}, {70, 44}, {130, 68});
    t.codeA = '4';
    t.codeB = 'V';
    EcrireTraits(f.doc, {t});
    const Releve r = Zellige(f.doc);
    ASSERT_EQ(r.contours.size(), 4u);
    for (const PieceContour& p : r.contours) {
        const double demi = p.bande == 0 ? 5 : 2.5;
        const PieceMediane& m = r.medianes[size_t(p.sousMorceau) - 1];
        for (auto [bord, piece] : {std::pair{p.bord1A(), m.A()}, std::pair{p.bord2A(), m.A()},
                                   std::pair{p.bord1B(), m.B()}, std::pair{p.bord2B(), m.B()}}) {
            for (Point2D q : {bord.debut, bord.controle1, bord.controle2, bord.fin})
                EXPECT_NEAR(DistanceALaDroite(q, piece.p0, piece.p3), demi, 1e-9);
            // The controls stay where the sub-piece's controls moved with the ends.
            EXPECT_POINT(bord.controle1, piece.p1.x + (bord.debut.x - piece.p0.x),
                         piece.p1.y + (bord.debut.y - piece.p0.y), 1e-9);
            EXPECT_POINT(bord.controle2, piece.p2.x + (bord.fin.x - piece.p3.x),
                         piece.p2.y + (bord.fin.y - piece.p3.y), 1e-9);
        }
    }
}

// On a bent sub-piece each control lies where the end leg moved to the edge
// meets the middle leg moved by w/2 to the edge's side.
TEST(ZelligeCoins, ControlsMeetTheMovedMiddleLeg) {
    Fixture f;
    EcrireTraits(f.doc, {Courbe()});
    const Releve r = Zellige(f.doc);
    const PieceContour& p = r.contours.at(0);
    const Cubic a = r.medianes[0].A(), b = r.medianes[0].B();
    for (auto [bord, piece] : {std::pair{p.bord1A(), a}, std::pair{p.bord2A(), a}, std::pair{p.bord1B(), b},
                               std::pair{p.bord2B(), b}}) {
        EXPECT_NEAR(DistanceALaDroite(bord.controle1, piece.p1, piece.p2), 5, 1e-9);
        EXPECT_NEAR(DistanceALaDroite(bord.controle2, piece.p1, piece.p2), 5, 1e-9);
        const Point2D premier{bord.debut.x + (piece.p1.x - piece.p0.x), bord.debut.y + (piece.p1.y - piece.p0.y)};
        const Point2D dernier{bord.fin.x + (piece.p2.x - piece.p3.x), bord.fin.y + (piece.p2.y - piece.p3.y)};
        EXPECT_NEAR(DistanceALaDroite(bord.controle1, bord.debut, premier), 0, 1e-9);
        EXPECT_NEAR(DistanceALaDroite(bord.controle2, bord.fin, dernier), 0, 1e-9);
    }
}

// ---- Colours and curve switches ---------------------------------------------------

// Three loops on strips 90 pixels wide, each strip of its own colours: loop
// L reads column 30 (L - 1) of each strip.
void TroisBandes(DocumentModel& doc) {
    doc.NombreBandesDifferentes = 3;
    for (auto* bande : {&doc.CanvasPaletteFond, &doc.CanvasPaletteTraitMedian, &doc.CanvasPaletteContour}) {
        *bande = PaletteStrip(90, 12);
        const int palette = bande == &doc.CanvasPaletteFond ? 0 : bande == &doc.CanvasPaletteTraitMedian ? 1 : 2;
        for (int x = 0; x < 90; ++x)
            bande->FillRect(x, 0, 1, 12, fw::Color(static_cast<uint8_t>(x), static_cast<uint8_t>(100 * palette),
                                                   static_cast<uint8_t>(x % 30 == 0 ? 255 : 0)));
    }
}
fw::Color Colonne(int palette, int x) {
    return fw::Color(static_cast<uint8_t>(x), static_cast<uint8_t>(100 * palette), 255);
}

TEST(ZelligeCouleurs, EachLoopReadsItsColumnOfTheThreeStrips) {
    Fixture f;
    f.doc.ListeParametresCouleursBooleanWindow[1] = true;
    TroisBandes(f.doc);
    const fw::Color fond = f.doc.CouleurFond, median = f.doc.CouleurTraitMedian, contour = f.doc.CouleurContour;
    EcrireTraits(f.doc, CourbesDesBoucles({2, 1, 3}));
    const Releve r = Zellige(f.doc);
    const int colonnes[] = {0, 30, 0, 60};  // of traits 1, 2, 3
    for (const auto& p : r.contours)
        EXPECT_EQ(fw::Color(p.m[33], p.m[34], p.m[35]), Colonne(0, colonnes[p.trait])) << p.trait;
    for (const auto& p : r.medianes)
        EXPECT_EQ(fw::Color(p.m[17], p.m[18], p.m[19]), Colonne(1, colonnes[p.trait])) << p.trait;
    // Half A of every trait is over: one edge pair per trait, in order.
    const fw::Group2D& dessus = *f.doc.BandelettesContourDessusGroup2D;
    ASSERT_EQ(dessus.Count(), 3 * 6);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(dessus.Items[size_t(6 * (t - 1))]->BorderColor, Colonne(2, colonnes[t]));
    EXPECT_EQ(f.doc.CouleurFond, fond);
    EXPECT_EQ(f.doc.CouleurTraitMedian, median);
    EXPECT_EQ(f.doc.CouleurContour, contour);
}

// With the twist every outline of the run is stroked in its trait's median
// colour at the median width, on every sub-piece; the run gives the
// document its outline colour and width back.
TEST(ZelligeCouleurs, TwistStrokesTheOutlinesLikeTheMedianLine) {
    for (bool parBoucle : {false, true}) {
        SCOPED_TRACE(parBoucle ? "colour per loop" : "one colour");
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.ListeParametresCourbeBooleanWindow[4] = true;
        f.doc.ListeParametresCouleursBooleanWindow[1] = parBoucle;
        TroisBandes(f.doc);
        f.doc.CouleurContour = fw::Color(1, 2, 3);
        f.doc.CouleurTraitMedian = fw::Color(4, 5, 6);
        f.doc.LargeurContours = 0.25;
        f.doc.LargeurTraitMedian = 1.5;
        TraitManuel t = Courbe();
        t.boucle = 2;
        EcrireTraits(f.doc, {t, t});
        Zellige(f.doc);
        const fw::Color attendu = parBoucle ? Colonne(1, 30) : fw::Color(4, 5, 6);
        int traits = 0;
        for (const auto* calque : {&f.doc.BandelettesContourDessusGroup2D, &f.doc.BandelettesContourDessousGroup2D})
            for (const auto& s : (*calque)->Items) {
                EXPECT_EQ(s->BorderColor, attendu);
                EXPECT_EQ(s->BorderWidth, 1.5);
                ++traits;
            }
        EXPECT_EQ(traits, 2 * 2 * 2 * 6);
        EXPECT_EQ(f.doc.CouleurContour, fw::Color(1, 2, 3));
        EXPECT_EQ(f.doc.CouleurTraitMedian, fw::Color(4, 5, 6));
        EXPECT_EQ(f.doc.LargeurContours, 0.25);
    }
}

// ---- What a run leaves ------------------------------------------------------------------

// What the observer and the background-task hook see, in order.
std::vector<std::string> evenements;
void Crochet() { evenements.push_back("hook"); }

TEST(ZelligeRun, AnEmptyTableRenewsTheSixStrandLayersOnly) {
    Fixture f;
    f.doc.ArrayStringBandelettes.Redim(0, Trait::kDerniereColonne);
    auto ancien = std::make_shared<fw::Group2D>();
    ancien->Append(fw::CurveShape::Line(0, 0, 1, 1));
    std::vector<std::shared_ptr<fw::Group2D>*> six = {
        &f.doc.BandelettesDessusGroup2D,        &f.doc.BandelettesDessousGroup2D,
        &f.doc.BandelettesContourDessusGroup2D, &f.doc.BandelettesContourDessousGroup2D,
        &f.doc.BandelettesFondDessusGroup2D,    &f.doc.BandelettesFondDessousGroup2D};
    std::vector<std::shared_ptr<fw::Group2D>*> autres = {
        &f.doc.BandeletteFondGroup2D, &f.doc.BandelettesRuban1DessousGroup2D, &f.doc.BandelettesRuban1DessusGroup2D,
        &f.doc.BandelettesRuban2DessusGroup2D};
    for (auto* calque : six) *calque = ancien;
    for (auto* calque : autres) *calque = ancien;
    f.doc.TraitsMedianDessus = "x;";
    f.doc.TraitsMedianDessous = "x;";
    f.doc.TraitsContourFondDessus = "y;";
    f.doc.TraitsContourFondDessous = "y;";
    f.doc.LargeurContours = 0.5;
    const fw::Color fond = f.doc.CouleurFond, median = f.doc.CouleurTraitMedian, contour = f.doc.CouleurContour;
    const Releve r = Zellige(f.doc);
    EXPECT_TRUE(r.contours.empty());
    EXPECT_TRUE(r.medianes.empty());
    for (auto* calque : six) {
        ASSERT_TRUE(*calque);
        EXPECT_NE(*calque, ancien);
        EXPECT_EQ((*calque)->Count(), 0);
    }
    for (auto* calque : autres) EXPECT_EQ(*calque, ancien);
    EXPECT_EQ(ancien->Count(), 1);
    for (const std::string* t : {&f.doc.TraitsMedianDessus, &f.doc.TraitsMedianDessous, &f.doc.TraitsContourFondDessus,
                                 &f.doc.TraitsContourFondDessous})
        EXPECT_TRUE(t->empty());
    EXPECT_EQ(f.doc.CouleurFond, fond);
    EXPECT_EQ(f.doc.CouleurTraitMedian, median);
    EXPECT_EQ(f.doc.CouleurContour, contour);
    EXPECT_EQ(f.doc.LargeurBande, 10);
    EXPECT_EQ(f.doc.LargeurContours, 0.5);
}

// The background-task hook runs once after every band, every sub-piece and
// every trait, a stopped trait included.
// Sub-piece by sub-piece, each band's outline piece (widest first) then the
// median piece, traits in row order; the background-task hook after every
// band, every sub-piece and every trait, a stopped trait included, which
// changes nothing for the traits after it.
TEST(ZelligeRun, PiecesComeInOrderWithTheHookBetween) {
    Fixture f;
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 2;
    f.doc.ListeParametresCourbeBooleanWindow[2] = false;
    TraitManuel arret = Courbe();
    arret.angle = 360;
    EcrireTraits(f.doc, {Courbe(), arret, Courbe()});
    Releve r;
    contours_classiques::ObservateurContours o;
    o.contour = [&](int t, int s, int b, const MorceauContour& m) {
        evenements.push_back("outline " + std::to_string(t) + "." + std::to_string(s) + "." + std::to_string(b));
        r.contours.push_back({t, s, b, m});
    };
    o.median = [&](int t, int s, const MorceauMedian&) {
        evenements.push_back("median " + std::to_string(t) + "." + std::to_string(s));
    };
    evenements.clear();
    fw::SetBackgroundTaskHook(&Crochet);
    contours_classiques::CalculContoursZellige(f.doc, o);
    fw::SetBackgroundTaskHook(nullptr);
    std::vector<std::string> attendu;
    for (int t : {1, 2, 3}) {
        for (int s = 1; s <= 2 && t != 2; ++s) {
            for (int b = 0; b < 2; ++b)
                attendu.insert(attendu.end(), {"outline " + std::to_string(t) + "." + std::to_string(s) + "." +
                                                   std::to_string(b),
                                               "hook"});
            attendu.insert(attendu.end(), {"median " + std::to_string(t) + "." + std::to_string(s), "hook"});
        }
        attendu.push_back("hook");
    }
    EXPECT_EQ(evenements, attendu);
    for (int s = 1; s <= 2; ++s)
        for (int b = 0; b < 2; ++b) EXPECT_EQ(r.Contour(3, s, b)->m, r.Contour(1, s, b)->m);
}

// A second run replaces what the first one drew and recorded.
TEST(ZelligeRun, TwoRunsLeaveWhatOneLeaves) {
    Fixture f;
    f.doc.ModeExport = true;
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 2;
    TraitManuel t = Courbe();
    t.codeB = 'S';  // half B's median records go to the text lists
    EcrireTraits(f.doc, {t, Courbe()});
    Zellige(f.doc);
    const std::vector<std::string> une = Calques(f.doc);
    const std::string dessus = f.doc.TraitsMedianDessus, dessous = f.doc.TraitsMedianDessous;
    EXPECT_FALSE(dessus.empty() && dessous.empty());
    Zellige(f.doc);
    EXPECT_EQ(Calques(f.doc), une);
    EXPECT_EQ(f.doc.TraitsMedianDessus, dessus);
    EXPECT_EQ(f.doc.TraitsMedianDessous, dessous);
    EXPECT_GT(f.doc.BandelettesFondDessusGroup2D->Count(), 0);
}

// The classic construction renews ten layers and draws curves for the types
// other than "zellige"; the older one renews six and draws straight for
// every type; the pieces are the same.
TEST(ZelligeRun, WhereTheClassicConstructionDiffers) {
    for (const char* type : {"zellige", "arrondi", "celtique", "Interpolation"}) {
        SCOPED_TRACE(type);
        Fixture classique, zellige;
        auto ancien = std::make_shared<fw::Group2D>();
        ancien->Append(fw::CurveShape::Line(0, 0, 1, 1));
        for (Fixture* f : {&classique, &zellige}) {
            f->doc.TypeEntrelacs = type;
            f->doc.NbDivisions = 1;
            f->doc.BandelettesRuban1DessusGroup2D = ancien;
            EcrireTraits(f->doc, {Courbe()});
        }
        const Releve c = Executer(classique.doc);
        const Releve z = Zellige(zellige.doc);
        ASSERT_EQ(c.contours.size(), z.contours.size());
        for (size_t n = 0; n < c.contours.size(); ++n) EXPECT_EQ(c.contours[n].m, z.contours[n].m);
        EXPECT_EQ(classique.doc.BandelettesRuban1DessusGroup2D->Count(), 0);
        EXPECT_EQ(zellige.doc.BandelettesRuban1DessusGroup2D, ancien);
        const bool droit = std::string(type) == "zellige";
        EXPECT_EQ(Calques(classique.doc) == Calques(zellige.doc), droit);
        for (const auto& s : zellige.doc.BandelettesContourDessusGroup2D->Items)
            EXPECT_EQ(static_cast<const fw::CurveShape&>(*s).Order, 0);
    }
}

}  // namespace

// The older zellige construction on trait rows written by hand: the link ends
// of both halves by code, the corner ends and the edge controls, sub-pieces,
// bands and the carry of the band ends, the corner gate and the offsets, loop
// and gradient colours, the twist switches, and what a run leaves in the
// document.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContoursGraphesSupport.h"
#include "app/Globals.h"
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
        e.Points({{j.x, j.y}, {i.x, i.y}, {k.x, k.y}});
        doc.ListeParametresCourbeBooleanWindow.fill(false);
        doc.ListeParametresCourbeBooleanWindow[2] = true;
        doc.ListeParametresCouleursBooleanWindow[1] = false;
        doc.TypeEntrelacs = "zellige";
        doc.NbDivisions = 0;
        doc.NombreBandesDegrade = 1;
        doc.LargeurBande = 10;
        doc.NombreBandesDifferentes = 1;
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

// A trait of two bent halves.
TraitManuel Courbe() {
    TraitManuel t;
    t.p0 = {50, 0};
    t.c1 = {65, -12};
    t.c2 = {80, -22};
    t.pm = {88, -30};
    t.c3 = {92, -36};
    t.c4 = {98, -42};
    t.p1 = {100, -50};
    return t;
}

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
        const MorceauContour& m = Zellige(f.doc).contours.at(0).m;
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

TEST(ZelligeSousMorceaux, SubPieceCIsTheCthHalvedCubic) {
    Fixture f;
    f.doc.NbDivisions = 2;
    const TraitManuel t = Courbe();
    EcrireTraits(f.doc, {t});
    const Releve r = Zellige(f.doc);
    ASSERT_EQ(r.medianes.size(), 4u);
    const std::string texteA = ModuleExportIllustrator::DiviserCourbeBezierN(t.p0.x, t.p0.y, t.c1.x, t.c1.y, t.c2.x,
                                                                            t.c2.y, t.pm.x, t.pm.y, 2);
    const std::string texteB = ModuleExportIllustrator::DiviserCourbeBezierN(t.p1.x, t.p1.y, t.c4.x, t.c4.y, t.c3.x,
                                                                            t.c3.y, t.pm.x, t.pm.y, 2);
    for (int c = 1; c <= 4; ++c)
        for (int e = 1; e <= 8; ++e) {
            EXPECT_EQ(r.medianes[size_t(c) - 1].m[e], fw::Val(fw::NthField(texteA, "*", 8 * (c - 1) + e)));
            EXPECT_EQ(r.medianes[size_t(c) - 1].m[8 + e], fw::Val(fw::NthField(texteB, "*", 8 * (c - 1) + e)));
        }
}

TEST(ZelligeSousMorceaux, BandsNarrowByOneNthAndTheWidthComesBack) {
    struct Cas {
        int bandes;
        double largeur;
        std::vector<double> largeurs;
    } cas[] = {{1, 10, {10}}, {3, 12, {12, 8, 4}}, {4, 20, {20, 15, 10, 5}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.bandes) + " bands");
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.NombreBandesDegrade = c.bandes;
        f.doc.LargeurBande = c.largeur;
        EcrireTraits(f.doc, {TraitDroit({50, 0}, {75, -25}, {100, -50})});
        const Releve r = Zellige(f.doc);
        ASSERT_EQ(r.contours.size(), 2u * c.bandes);
        for (int s = 1; s <= 2; ++s)
            for (int b = 0; b < c.bandes; ++b) {
                const PieceContour* p = r.Contour(1, s, b);
                ASSERT_TRUE(p);
                EXPECT_NEAR(Distance(p->bord1A().fin, p->bord2A().fin), c.largeurs[size_t(b)], 1e-9);
                EXPECT_NEAR(Distance(p->bord1B().debut, p->bord2B().debut), c.largeurs[size_t(b)], 1e-9);
                // Widest first, then the sub-piece's median piece.
                EXPECT_EQ(&r.contours[size_t((s - 1) * c.bandes + b)], p);
            }
        EXPECT_EQ(f.doc.LargeurBande, c.largeur);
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
TEST(ZelligeSousMorceaux, EachBandCarriesItsEndsToTheNextSubPiece) {
    for (bool entortillement : {false, true}) {
        SCOPED_TRACE(entortillement ? "edges twisted" : "plain edges");
        Fixture f;
        f.doc.NbDivisions = 2;
        f.doc.NombreBandesDegrade = 2;
        f.doc.ListeParametresCourbeBooleanWindow[3] = entortillement;
        TraitManuel sansBout = Courbe();
        sansBout.codeA = 'S';
        sansBout.codeB = 'R';
        EcrireTraits(f.doc, {Courbe(), sansBout, Courbe()});
        const Releve r = Zellige(f.doc);
        for (int trait = 1; trait <= 3; ++trait)
            for (int s = 2; s <= 4; ++s)
                for (int b = 0; b < 2; ++b) {
                    const PieceContour* avant = r.Contour(trait, s - 1, b);
                    const PieceContour* apres = r.Contour(trait, s, b);
                    ASSERT_TRUE(avant && apres);
                    for (auto [debut, fin] : {std::pair{1, 7}, std::pair{9, 15}, std::pair{17, 23}, std::pair{25, 31}}) {
                        EXPECT_EQ(apres->m[debut], avant->m[fin]);
                        EXPECT_EQ(apres->m[debut + 1], avant->m[fin + 1]);
                    }
                }
        Fixture seul;
        seul.doc.NbDivisions = 2;
        seul.doc.NombreBandesDegrade = 2;
        seul.doc.ListeParametresCourbeBooleanWindow[3] = entortillement;
        EcrireTraits(seul.doc, {Courbe()});
        const Releve r1 = Zellige(seul.doc);
        for (int s = 1; s <= 4; ++s)
            for (int b = 0; b < 2; ++b) EXPECT_EQ(r.Contour(3, s, b)->m, r1.Contour(1, s, b)->m);
    }
}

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

// ---- Corner gate and offsets ----------------------------------------------------------

TEST(ZelligeTraits, TheCornerGate) {
    struct Cas {
        double angle;  // column 16, degrees
        bool afficherCoins, construit;
    } cas[] = {{181, false, true}, {182, false, false}, {360, false, false}, {90, false, true},
               {182, true, true},  {360, true, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.angle) + " degrees, corners shown " + std::to_string(c.afficherCoins));
        Fixture f;
        f.doc.AngleLimiteCoin = 3.159045946109736;  // 181 degrees
        f.doc.ListeParametresCourbeBooleanWindow[2] = c.afficherCoins;
        f.doc.NbDivisions = 1;
        TraitManuel t = Courbe();
        t.angle = c.angle;
        EcrireTraits(f.doc, {Courbe(), t, Courbe()});
        const Releve r = Zellige(f.doc);
        EXPECT_EQ(r.medianes.size(), c.construit ? 6u : 4u);
        EXPECT_EQ(r.contours.size(), c.construit ? 6u : 4u);
        // The traits around a stopped one are built as if it were not there.
        EXPECT_EQ(r.Contour(3, 1, 0)->m, r.Contour(1, 1, 0)->m);
        EXPECT_EQ(r.Contour(3, 2, 0)->m, r.Contour(1, 2, 0)->m);
        EXPECT_EQ(r.Contour(2, 1, 0) != nullptr, c.construit);
    }
}

TEST(ZelligeTraits, OffsetsMoveThePointsAndPmOfBothHalves) {
    Fixture f;
    const TraitManuel t = Courbe();
    EcrireTraits(f.doc, {t, t});
    DoubleArray2D& table = f.doc.ArrayStringBandelettes;
    for (int c = 1; c <= 14; ++c) table(0, c) = 1000 + c;  // row 0 holds no trait
    table(2, 40) = 5;  // Pm: 5 right and 2 up
    table(2, 41) = -2;
    table(2, 32) = 1.5;  // P0's x
    table(2, 45) = 3;    // C3's y
    const Releve r = Zellige(f.doc);
    ASSERT_EQ(r.medianes.size(), 2u);
    const Cubic a1 = r.medianes[0].A(), b1 = r.medianes[0].B();
    EXPECT_POINT(a1.p0, t.p0.x, t.p0.y, 0);
    EXPECT_POINT(a1.p3, t.pm.x, t.pm.y, 0);
    EXPECT_POINT(b1.p2, t.c3.x, t.c3.y, 0);
    const Cubic a2 = r.medianes[1].A(), b2 = r.medianes[1].B();
    EXPECT_POINT(a2.p0, t.p0.x + 1.5, t.p0.y, 0);
    EXPECT_POINT(a2.p3, t.pm.x + 5, t.pm.y - 2, 0);
    EXPECT_POINT(b2.p3, t.pm.x + 5, t.pm.y - 2, 0);
    EXPECT_POINT(b2.p2, t.c3.x, t.c3.y + 3, 0);
    EXPECT_EQ(table(2, 9), t.pm.x);  // the table itself is left as it was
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
        const PieceContour& p = Zellige(f.doc).contours.at(0);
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
    const PieceContour* p = Zellige(f.doc).Contour(1, 1, 0);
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
    const PieceContour& p = Zellige(f.doc).contours.at(0);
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

TEST(ZelligeCouleurs, OneColourForAllLoopsAndEveryPieceInOrder) {
    Fixture f;
    f.doc.NbDivisions = 1;
    f.doc.CouleurFond = fw::Color(10, 20, 30);
    f.doc.CouleurTraitMedian = fw::Color(40, 50, 60);
    f.doc.CouleurContour = fw::Color(70, 80, 90);
    f.doc.LargeurContours = 0.75;
    TraitManuel t = Courbe();
    t.boucle = 3;
    EcrireTraits(f.doc, {t});
    std::vector<std::string> ordre;
    contours_classiques::ObservateurContours o;
    o.contour = [&](int r, int s, int b, const MorceauContour& m) {
        ordre.push_back("C" + std::to_string(r) + std::to_string(s) + std::to_string(b));
        EXPECT_EQ(fw::Color(m[33], m[34], m[35]), fw::Color(10, 20, 30));
    };
    o.median = [&](int r, int s, const MorceauMedian& m) {
        ordre.push_back("M" + std::to_string(r) + std::to_string(s));
        EXPECT_EQ(fw::Color(m[17], m[18], m[19]), fw::Color(40, 50, 60));
    };
    contours_classiques::CalculContoursZellige(f.doc, o);
    EXPECT_EQ(ordre, (std::vector<std::string>{"C110", "M11", "C120", "M12"}));
    for (const auto& s : f.doc.BandelettesContourDessusGroup2D->Items) {
        EXPECT_EQ(s->BorderColor, fw::Color(70, 80, 90));
        EXPECT_EQ(s->BorderWidth, 0.75);
    }
    EXPECT_EQ(f.doc.CouleurFond, fw::Color(10, 20, 30));
    EXPECT_EQ(f.doc.CouleurTraitMedian, fw::Color(40, 50, 60));
    EXPECT_EQ(f.doc.CouleurContour, fw::Color(70, 80, 90));
}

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
    std::vector<TraitManuel> traits;
    for (int l : {2, 1, 3}) {
        TraitManuel t = Courbe();
        t.boucle = l;
        traits.push_back(t);
    }
    EcrireTraits(f.doc, traits);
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

TEST(ZelligeCouleurs, GradientBandsTakeTheCellsOfTheirLoop) {
    const char* liste = "0 0 0.1;0 0 0.2;0 0 0.3;/0 0 0.4;0 0 0.5;/";
    auto gris = [](double v) { return v < 0 ? fw::Color(0, 0, 0) : fw::Color::HSV(0, 0, v); };
    struct Cas {
        const char* nom;
        bool parBoucle;
        int boucle;
        std::vector<double> valeurs;  // grey value of bands 0, 1, 2; -1 black
    } cas[] = {
        {"one colour for all loops: entry 1 whatever the loop", false, 2, {0.1, 0.2, 0.3}},
        {"loop 2: entry 2, whose third cell is missing", true, 2, {0.4, 0.5, -1}},
        {"loop 3 without an entry: black", true, 3, {-1, -1, -1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f;
        f.doc.ListeParametresCouleursBooleanWindow[1] = c.parBoucle;
        TroisBandes(f.doc);
        f.doc.NombreBandesDegrade = 3;
        f.doc.ListeCouleursBouclesDegradesBandes = liste;
        TraitManuel t = Courbe();
        t.boucle = c.boucle;
        EcrireTraits(f.doc, {t});
        const Releve r = Zellige(f.doc);
        ASSERT_EQ(r.contours.size(), 3u);
        for (int b = 0; b < 3; ++b) {
            const MorceauContour& m = r.Contour(1, 1, b)->m;
            EXPECT_EQ(fw::Color(m[33], m[34], m[35]), gris(c.valeurs[size_t(b)])) << "band " << b;
        }
    }
}

TEST(ZelligeCouleurs, TwistedEdgesExchangeTheirMiddleSidesAndCarryThem) {
    auto executer = [](bool entortillement) {
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.ListeParametresCourbeBooleanWindow[3] = entortillement;
        EcrireTraits(f.doc, {Courbe()});
        return Zellige(f.doc);
    };
    const Releve sans = executer(false), avec = executer(true);
    const MorceauContour& s = sans.Contour(1, 1, 0)->m;
    const MorceauContour& a = avec.Contour(1, 1, 0)->m;
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(a[1 + e], s[1 + e]);
        EXPECT_EQ(a[9 + e], s[9 + e]);
        EXPECT_EQ(a[5 + e], s[13 + e]);
        EXPECT_EQ(a[13 + e], s[5 + e]);
        EXPECT_EQ(a[21 + e], s[29 + e]);
        EXPECT_EQ(a[29 + e], s[21 + e]);
    }
    // Edge 1 of the next sub-piece starts at the end computed for edge 2.
    const MorceauContour& a2 = avec.Contour(1, 2, 0)->m;
    EXPECT_EQ(a2[1], s[15]);
    EXPECT_EQ(a2[2], s[16]);
    EXPECT_EQ(a2[17], s[31]);
    EXPECT_EQ(a2[18], s[32]);
}

TEST(ZelligeCouleurs, TwistDrawsTheMedianAcrossTheNarrowestBand) {
    auto executer = [](bool torsion) {
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.NombreBandesDegrade = 2;
        f.doc.ListeParametresCourbeBooleanWindow[4] = torsion;
        EcrireTraits(f.doc, {Courbe()});
        return Zellige(f.doc);
    };
    const Releve sans = executer(false), avec = executer(true);
    ASSERT_EQ(avec.medianes.size(), 2u);
    const int depuis[16] = {9, 10, 11, 12, 5, 6, 7, 8, 17, 18, 19, 20, 29, 30, 31, 32};
    for (int s = 1; s <= 2; ++s) {
        const MorceauContour& c = avec.Contour(1, s, 1)->m;
        const MorceauMedian& m = avec.medianes[size_t(s) - 1].m;
        for (int e = 0; e < 16; ++e) EXPECT_EQ(m[1 + e], c[depuis[e]]) << "sub-piece " << s << " value " << e + 1;
        for (int e = 17; e <= 21; ++e) EXPECT_EQ(m[e], sans.medianes[size_t(s) - 1].m[e]);
    }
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

// Each document computes with its own switches, whatever the process-wide
// copies handed to the dialogs say.
TEST(ZelligeCouleurs, TheDocumentsOwnSwitchesHold) {
    const auto courbe = Globals::ListeParametresCourbeBooleanPalette;
    const auto couleurs = Globals::ListeParametresCouleursBooleanPalette;
    Fixture simple;
    simple.doc.NbDivisions = 1;
    EcrireTraits(simple.doc, {Courbe()});
    const Releve reference = Zellige(simple.doc);
    for (bool propres : {false, true}) {
        Globals::ListeParametresCourbeBooleanPalette[3] = !propres;
        Globals::ListeParametresCourbeBooleanPalette[4] = !propres;
        Globals::ListeParametresCouleursBooleanPalette[1] = !propres;
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.ListeParametresCourbeBooleanWindow[3] = propres;
        f.doc.ListeParametresCourbeBooleanWindow[4] = propres;
        f.doc.ListeParametresCouleursBooleanWindow[1] = propres;
        TroisBandes(f.doc);
        TraitManuel t = Courbe();
        t.boucle = 2;
        EcrireTraits(f.doc, {t});
        const Releve r = Zellige(f.doc);
        EXPECT_EQ(r.Contour(1, 1, 0)->m[5] != reference.Contour(1, 1, 0)->m[5], propres);
        EXPECT_EQ(r.medianes[0].m[1] != reference.medianes[0].m[1], propres);
        EXPECT_EQ(fw::Color(r.medianes[0].m[17], r.medianes[0].m[18], r.medianes[0].m[19]) == Colonne(1, 30),
                  propres);
    }
    Globals::ListeParametresCourbeBooleanPalette = courbe;
    Globals::ListeParametresCouleursBooleanPalette = couleurs;
}

// ---- What a run leaves ------------------------------------------------------------------

int appels = 0;
void Compter() { ++appels; }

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
TEST(ZelligeRun, TheHookRunsAfterEveryBandSubPieceAndTrait) {
    Fixture f;
    f.doc.NbDivisions = 2;
    f.doc.NombreBandesDegrade = 3;
    f.doc.ListeParametresCourbeBooleanWindow[2] = false;
    TraitManuel arret = Courbe();
    arret.angle = 360;
    EcrireTraits(f.doc, {Courbe(), arret, Courbe()});
    appels = 0;
    fw::SetBackgroundTaskHook(&Compter);
    Zellige(f.doc);
    fw::SetBackgroundTaskHook(nullptr);
    EXPECT_EQ(appels, 2 * (4 * (3 + 1) + 1) + 1);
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

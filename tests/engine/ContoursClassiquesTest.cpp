// The classic outline construction on trait rows written by hand: the rows it
// reads, the corner filter, sub-pieces and bands, the carry of the band ends,
// the offsets, the drawers by type, link codes, loop and gradient colours, the
// twist switches, export rows, what the run leaves in the document, and
// degenerate input. What the older zellige construction shares with it (all
// but the layers it renews and the drawers it picks) is tested on both.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ContoursTestSupport.h"
#include "app/Globals.h"
#include "document/PaletteStrip.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

// Points j = 1, i = 2, k = 3: the link j-i points along +x, the link i-k up
// the screen.
struct Fixture {
    EngineDoc e;
    // This reference binds to the document inside e, so e must stay declared before it. A copied
    // Fixture would still refer to the first one's document, hence each test builds its own.
    DocumentModel& doc = e.doc;
    Fixture() { CoinEtReglages(e, {0, 0}, {100, 0}, {100, -100}, "arrondi"); }
};

// The tests of what both constructions do alike.
class DeuxConstructions : public ::testing::TestWithParam<Construction> {};
// The empty prefix leaves test names such as
// DeuxConstructions.NoBandsStillGivesTheMedianPieces/Classique. The suffix comes from the position
// in Values, so a change in the order of the two functions must be matched in the name function
// below.
INSTANTIATE_TEST_SUITE_P(, DeuxConstructions,
                         ::testing::Values(contours_classiques::CalculContoursClassiques,
                                           contours_classiques::CalculContoursZellige),
                         [](const ::testing::TestParamInfo<Construction>& i) {
                             return std::string(i.index == 0 ? "Classique" : "Zellige");
                         });


// ---- Rows, filter, sub-pieces and bands -------------------------------------------------

TEST_P(DeuxConstructions, ReadsRowsOneToTheLastAndNeverRowZero) {
    const Construction construction = GetParam();
    Fixture f;
    EcrireTraits(f.doc, {Courbe(), Courbe(), Courbe()});
    // The values 1001 to 1014 mark row 0: a piece built from it would start far beyond the limit
    // of 500 checked at the end, while the rows of Courbe stay below it.
    for (int c = 1; c <= 14; ++c) f.doc.ArrayStringBandelettes(0, c) = 1000 + c;  // row 0 holds no trait
    const Releve r = Executer(f.doc, construction);
    std::set<int> traits;
    for (const auto& p : r.contours) traits.insert(p.trait);
    // Comparing the whole set catches a skipped last row as well as an extra trait 0. The median
    // count then shows that no row was taken twice, since undivided halves give one median piece
    // per trait.
    EXPECT_EQ(traits, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(r.medianes.size(), 3u);
    for (const auto& p : r.contours) EXPECT_LT(p.m[1], 500);
}

TEST(ContoursClassiques, AnEmptyTableOnlyRenewsTheLayersAndTexts) {
    Fixture f;
    // With an upper bound of 0 only row 0 is left, and that row holds no trait, so the run has
    // nothing to outline.
    f.doc.ArrayStringBandelettes.Redim(0, Trait::kDerniereColonne);
    // One group with a line in it stands in two layers at once. If the run kept either of them,
    // its count would be 1 instead of 0 in the loop below.
    auto ancien = std::make_shared<fw::Group2D>();
    ancien->Append(fw::CurveShape::Line(0, 0, 1, 1));
    f.doc.BandelettesContourDessusGroup2D = ancien;
    f.doc.BandelettesRuban2DessusGroup2D = ancien;
    f.doc.TraitsMedianDessus = "x;";
    f.doc.TraitsContourFondDessous = "y;";
    const Releve r = Executer(f.doc);
    EXPECT_TRUE(r.contours.empty());
    EXPECT_TRUE(r.medianes.empty());
    // Each layer must exist as well as be empty, since drawing code may go through it after a run
    // without traits. The ASSERT stops the test before a null layer is dereferenced.
    for (const auto* layer :
         {&f.doc.BandelettesDessusGroup2D, &f.doc.BandelettesDessousGroup2D, &f.doc.BandelettesContourDessusGroup2D,
          &f.doc.BandelettesContourDessousGroup2D, &f.doc.BandelettesFondDessusGroup2D,
          &f.doc.BandelettesFondDessousGroup2D, &f.doc.BandeletteFondGroup2D, &f.doc.BandelettesRuban1DessousGroup2D,
          &f.doc.BandelettesRuban1DessusGroup2D, &f.doc.BandelettesRuban2DessusGroup2D}) {
        ASSERT_TRUE(*layer);
        EXPECT_EQ((*layer)->Count(), 0);
    }
    // Both texts were filled before the run, so finding them empty proves they were reset and not
    // merely never written.
    EXPECT_TRUE(f.doc.TraitsMedianDessus.empty());
    EXPECT_TRUE(f.doc.TraitsContourFondDessous.empty());
}

// The filter compares the trait's angle with AngleLimiteCoin. Traits strictly above the limit are
// dropped when corners are hidden, so 181 against 181 passes and 182 does not. With corners shown,
// the dead end at 360 is kept and its last sub-piece gets the tilted end.
TEST_P(DeuxConstructions, CornerFilterAndCornerConstruction) {
    const Construction construction = GetParam();
    struct Cas {
        const char* nom;
        double angle;  // column 16, degrees
        bool afficherCoins;
        bool contoure, coin;
    } cas[] = {
        {"dead end, corners hidden", 360, false, false, false},
        {"dead end, corners shown", 360, true, true, true},
        {"at the limit exactly, corners hidden", 181, false, true, false},
        {"a degree above the limit, corners hidden", 182, false, false, false},
        {"ordinary corner", 90, false, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f;
        f.doc.AngleLimiteCoin = 181.0 * kPi / 180;
        // The tilt divides the half width by the sine of this angle. With 3 pi / 4 the sine is
        // about 0.7071, so a band 10 wide measures 2 * 5 / 0.7071, about 14.14, across its tilted
        // end, which is easy to tell from the plain 10.
        f.doc.AngleTangenteCoin = 3 * kPi / 4;
        f.doc.ListeParametresCourbeBooleanWindow[2] = c.afficherCoins;
        // One division gives two sub-pieces per half, the least that lets an ordinary end be
        // compared with the last end of the same trait.
        f.doc.NbDivisions = 1;
        TraitManuel t = Courbe();
        t.angle = c.angle;
        EcrireTraits(f.doc, {t});
        const Releve r = Executer(f.doc, construction);
        ASSERT_EQ(r.medianes.size(), c.contoure ? 2u : 0u);
        ASSERT_EQ(r.contours.size(), c.contoure ? 2u : 0u);
        // A filtered trait has left no pieces, as the two counts have just shown, so there is
        // nothing for the lookups below to find.
        if (!c.contoure) continue;
        // Sub-piece 1 ends ordinarily; the last one is tilted only at a corner.
        const PieceContour* s1 = r.Contour(1, 1, 0);
        const PieceContour* s2 = r.Contour(1, 2, 0);
        EXPECT_NEAR(Distance(s1->bord1A().fin, s1->bord2A().fin), 10, 1e-9);
        const double attendu = c.coin ? 2 * 5 / std::sin(3 * kPi / 4) : 10;
        EXPECT_NEAR(Distance(s2->bord1A().fin, s2->bord2A().fin), attendu, 1e-9);
    }
}

// The number of sub-pieces is 2 to the power of NbDivisions, with the exponent held between 0 and
// 8. So 3 gives 8, 50 gives 256 like 8 does, and -2 gives 1 like 0 does.
TEST_P(DeuxConstructions, SubPiecesPerHalfFollowTheBoundedDivisions) {
    const Construction construction = GetParam();
    struct Cas {
        int divisions, sousMorceaux;
    } cas[] = {{0, 1}, {1, 2}, {2, 4}, {3, 8}, {8, 256}, {50, 256}, {-2, 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE("NbDivisions " + std::to_string(c.divisions));
        Fixture f;
        f.doc.NbDivisions = c.divisions;
        f.doc.NombreBandesDegrade = 2;
        EcrireTraits(f.doc, {Courbe(), Courbe()});
        const Releve r = Executer(f.doc, construction);
        EXPECT_EQ(r.medianes.size(), 2u * c.sousMorceaux);
        // Two traits with two bands each make four outline pieces per sub-piece; for NbDivisions 3
        // that is 4 * 8 = 32, against 16 median pieces, which do not depend on the bands.
        EXPECT_EQ(r.contours.size(), 2u * 2 * c.sousMorceaux);
        // The bound applies to the run only: a document that holds 50 or -2 still holds it
        // afterwards.
        EXPECT_EQ(f.doc.NbDivisions, c.divisions);
    }
}

TEST_P(DeuxConstructions, SubPieceThreeOfFourIsTheThirdHalvedCubic) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.NbDivisions = 2;
    const TraitManuel t = Courbe();
    EcrireTraits(f.doc, {t});
    const Releve r = Executer(f.doc, construction);
    ASSERT_EQ(r.medianes.size(), 4u);
    // The division returns its cubics as one text with eight numbers per cubic, separated by
    // asterisks. Half A runs from P0 to the middle point, and half B below runs from P1 to the
    // same middle, which is why its controls are passed as c4 then c3.
    const std::string texteA = ModuleExportIllustrator::DiviserCourbeBezierN(t.p0.x, t.p0.y, t.c1.x, t.c1.y, t.c2.x,
                                                                            t.c2.y, t.pm.x, t.pm.y, 2);
    const std::string texteB = ModuleExportIllustrator::DiviserCourbeBezierN(t.p1.x, t.p1.y, t.c4.x, t.c4.y, t.c3.x,
                                                                            t.c3.y, t.pm.x, t.pm.y, 2);
    const PieceMediane& trois = r.medianes[2];
    EXPECT_EQ(trois.sousMorceau, 3);
    // Two cubics come before the third, so its numbers are fields 17 to 24, hence the 16 + e. A
    // median piece keeps half A in elements 1 to 8 and half B in 9 to 16.
    for (int e = 1; e <= 8; ++e) {
        EXPECT_EQ(trois.m[e], fw::Val(fw::NthField(texteA, "*", 16 + e))) << e;
        EXPECT_EQ(trois.m[8 + e], fw::Val(fw::NthField(texteB, "*", 16 + e))) << e;
    }
    // Sub-piece 4 ends at the middle point on both halves.
    const PieceMediane& quatre = r.medianes[3];
    EXPECT_EQ(quatre.m[7], t.pm.x);
    EXPECT_EQ(quatre.m[8], t.pm.y);
    EXPECT_EQ(quatre.m[15], t.pm.x);
    EXPECT_EQ(quatre.m[16], t.pm.y);
}

// Band b of n has the width largeur * (n - b) / n. For a width of 12 and three bands this gives
// 12, 8 and 4, so the narrowest band is one nth of the full width and never zero.
TEST_P(DeuxConstructions, BandWidthsNarrowByOneNthAndTheWidthComesBack) {
    const Construction construction = GetParam();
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
        // The straight trait joins the middles of the two links, (50, 0) and (100, -50), through
        // its own middle (75, -25), so the distances measured across the band are the plain
        // widths.
        EcrireTraits(f.doc, {TraitDroit({50, 0}, {75, -25}, {100, -50})});
        const Releve r = Executer(f.doc, construction);
        ASSERT_EQ(r.contours.size(), 2u * c.bandes);
        for (int s = 1; s <= 2; ++s)
            for (int b = 0; b < c.bandes; ++b) {
                const PieceContour* p = r.Contour(1, s, b);
                ASSERT_TRUE(p);
                const double w = c.largeurs[static_cast<size_t>(b)];
                EXPECT_NEAR(Distance(p->bord1A().fin, p->bord2A().fin), w, 1e-9);
                EXPECT_NEAR(Distance(p->bord1B().debut, p->bord2B().debut), w, 1e-9);
                // Bands come widest first, sub-piece after sub-piece.
                EXPECT_EQ(&r.contours[static_cast<size_t>((s - 1) * c.bandes + b)], p);
            }
        // The bands are narrowed step by step during the run, but the document must end with the
        // full width, or a second run would start from a thinner band.
        EXPECT_EQ(f.doc.LargeurBande, c.largeur);
    }
}

TEST_P(DeuxConstructions, EachBandCarriesItsEndsToTheNextSubPiece) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.NbDivisions = 2;
    f.doc.NombreBandesDegrade = 2;
    // The middle trait's codes have no row at their ends: its later
    // sub-pieces carry on all the same.
    TraitManuel sansBout = Courbe();
    // These two codes differ from the default ones of the neighbouring traits, so the trait in the
    // middle also shows that the carry between sub-pieces does not hang on the code.
    sansBout.codeA = 'S';
    sansBout.codeB = 'R';
    EcrireTraits(f.doc, {Courbe(), sansBout, Courbe()});
    const Releve r = Executer(f.doc, construction);
    // Sub-pieces start at 2 here because the first one has no predecessor within its trait. The
    // carry is kept per band: band 0 continues band 0 and band 1 continues band 1.
    for (int trait = 1; trait <= 3; ++trait)
        for (int s = 2; s <= 4; ++s)
            for (int b = 0; b < 2; ++b) {
                const PieceContour* avant = r.Contour(trait, s - 1, b);
                const PieceContour* apres = r.Contour(trait, s, b);
                ASSERT_TRUE(avant && apres);
                // An outline piece holds four edges of eight numbers: edges 1 and 2 of half A from
                // 1 and 9, edges 1 and 2 of half B from 17 and 25. In each, the start is the first
                // pair and the end the last, so an edge that ends in 7 and 8 resumes in 1 and 2 of
                // the next piece. The match is exact, which leaves no gap between the pieces.
                for (auto [debut, fin] : {std::pair{1, 7}, std::pair{9, 15}, std::pair{17, 23}, std::pair{25, 31}}) {
                    EXPECT_EQ(apres->m[debut], avant->m[fin]);
                    EXPECT_EQ(apres->m[debut + 1], avant->m[fin + 1]);
                }
            }
    // A trait's first sub-piece ignores what the trait before left: the
    // third trait is exactly the trait computed alone.
    Fixture seul;
    seul.doc.NbDivisions = 2;
    seul.doc.NombreBandesDegrade = 2;
    EcrireTraits(seul.doc, {Courbe()});
    const Releve r1 = Executer(seul.doc, construction);
    // The whole pieces are compared, with their colours and codes. If the ends left by trait 2
    // leaked into trait 3, the first sub-piece would already differ from the lone run.
    for (int sm = 1; sm <= 4; ++sm)
        for (int b = 0; b < 2; ++b) EXPECT_EQ(r.Contour(3, sm, b)->m, r1.Contour(1, sm, b)->m);
}

TEST_P(DeuxConstructions, LastSubPieceClosesTheBandAtTheMiddle) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 2;
    EcrireTraits(f.doc, {Courbe()});
    const Releve r = Executer(f.doc, construction);
    for (int b = 0; b < 2; ++b) {
        const PieceContour* p = r.Contour(1, 2, b);
        // Both halves run toward the middle point, so in the last sub-piece edge 1 of half A (7,
        // 8) must end where edge 1 of half B (23, 24) ends, and likewise edge 2 in 15, 16 and 31,
        // 32. Exact equality is required, as a rounding difference would leave a seam.
        EXPECT_EQ(p->m[7], p->m[23]);
        EXPECT_EQ(p->m[8], p->m[24]);
        EXPECT_EQ(p->m[15], p->m[31]);
        EXPECT_EQ(p->m[16], p->m[32]);
    }
}

TEST_P(DeuxConstructions, BezierEditOffsetsMoveEveryPoint) {
    const Construction construction = GetParam();
    Fixture f;
    const TraitManuel t = Courbe();
    EcrireTraits(f.doc, {t});
    // This refers to the live table, so the shifts below go into the trait's own row before the
    // run. They stand in columns apart from the coordinates: column 40 shifts the middle's x,
    // which is itself in column 9.
    DoubleArray2D& table = f.doc.ArrayStringBandelettes;
    table(1, 40) = 5;   // Pm: 5 right
    table(1, 41) = -2;  // and 2 up
    table(1, 32) = 1.5;
    table(1, 37) = -4;  // P1's y
    const Releve r = Executer(f.doc, construction);
    ASSERT_EQ(r.medianes.size(), 1u);
    const MorceauMedian& m = r.medianes[0].m;
    EXPECT_EQ(m[1], t.p0.x + 1.5);
    // The middle point ends both halves, so its shift has to show in element 7 and again in
    // element 15; moving only one of them would tear the ribbon apart at its middle.
    EXPECT_EQ(m[7], t.pm.x + 5);
    EXPECT_EQ(m[8], t.pm.y - 2);
    EXPECT_EQ(m[15], t.pm.x + 5);
    EXPECT_EQ(m[10], t.p1.y - 4);
    // The table itself is left as it was.
    EXPECT_EQ(table(1, 9), t.pm.x);
}

TEST_P(DeuxConstructions, NoBandsStillGivesTheMedianPieces) {
    const Construction construction = GetParam();
    for (int bandes : {0, -3}) {
        Fixture f;
        f.doc.NombreBandesDegrade = bandes;
        f.doc.NbDivisions = 1;
        // The twist takes the median from the narrowest band. Without bands it has no source, and
        // the median must fall back on the trait's own points, which is why element 1 is compared
        // with P0 below.
        f.doc.ListeParametresCourbeBooleanWindow[4] = true;  // twist: no band to take it from
        const TraitManuel t = Courbe();
        EcrireTraits(f.doc, {t});
        const Releve r = Executer(f.doc, construction);
        EXPECT_TRUE(r.contours.empty());
        ASSERT_EQ(r.medianes.size(), 2u);
        EXPECT_EQ(r.medianes[0].m[1], t.p0.x);
        // The width must hold its value here too, with a band count of zero or below that gives no
        // narrowing steps.
        EXPECT_EQ(f.doc.LargeurBande, 10);
    }
}

// ---- Drawers, codes and export rows --------------------------------------------------------

int Ordre(const fw::Group2D& g) {
    if (g.Count() == 0) return -1;
    return static_cast<const fw::CurveShape*>(g.Item(0))->Order;
}

TEST(ContoursClassiques, TheTypeChoosesTheDrawerButNotTheGeometry) {
    struct Cas {
        const char* type;
        bool droit;
    } cas[] = {{"zellige", true}, {"Zellige", true}, {"arrondi", false}, {"celtique", false}, {"Interpolation", false}};
    std::vector<MorceauContour> reference;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        Fixture f;
        f.doc.TypeEntrelacs = c.type;
        EcrireTraits(f.doc, {Courbe()});
        const Releve r = Executer(f.doc);
        // Codes "1": half A over, half B under.
        const fw::Group2D& dessus = *f.doc.BandelettesContourDessusGroup2D;
        const fw::Group2D& median = *f.doc.BandelettesDessusGroup2D;
        // The straight drawer lays each edge as three segments, so the two edges of half A give 6
        // shapes against 2 curves, and the single median line gives 3 against 1. The ground is one
        // figure with either drawer.
        EXPECT_EQ(dessus.Count(), c.droit ? 6 : 2);
        EXPECT_EQ(Ordre(dessus), c.droit ? 0 : 2);
        EXPECT_EQ(median.Count(), c.droit ? 3 : 1);
        EXPECT_EQ(Ordre(median), c.droit ? 0 : 2);
        EXPECT_EQ(f.doc.BandelettesFondDessusGroup2D->Count(), 1);
        EXPECT_EQ(f.doc.BandelettesFondDessousGroup2D->Count(), 1);
        // The first type sets the reference piece and the later ones must equal it in every
        // element, which shows that the drawer works on finished geometry and does not feed back
        // into it.
        if (reference.empty()) reference.push_back(r.contours[0].m);
        EXPECT_EQ(r.contours[0].m, reference[0]);
    }
}

TEST_P(DeuxConstructions, LinkCodesTravelInEveryPiece) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 2;
    TraitManuel t = Courbe();
    // The two codes differ, so an exchange of the halves would be seen.
    t.codeA = '1';
    t.codeB = 'T';
    EcrireTraits(f.doc, {t});
    const Releve r = Executer(f.doc, construction);
    ASSERT_EQ(r.contours.size(), 4u);
    for (const auto& p : r.contours) {
        // Codes are kept as character numbers: '1' is 49 and 'T' is 84. Outline pieces carry them
        // in elements 36 and 37, median pieces in 20 and 21, after the coordinates and the three
        // colour numbers.
        EXPECT_EQ(p.m[36], 49);
        EXPECT_EQ(p.m[37], 84);
    }
    for (const auto& p : r.medianes) {
        EXPECT_EQ(p.m[20], 49);
        EXPECT_EQ(p.m[21], 84);
    }
}

TEST_P(DeuxConstructions, ExportRowsAreRecordedPerTraitAndHalf) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.ModeExport = true;
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 3;
    TraitManuel a = Courbe(), b = Courbe();
    b.codeA = '2';
    b.codeB = '2';
    EcrireTraits(f.doc, {a, b});
    Executer(f.doc, construction);
    // The factors are traits, halves, sub-pieces and bands, 2 * 2 * 2 * 3 = 24 outline rows. The
    // median has no bands, so its count stops at 2 * 2 * 2 = 8.
    EXPECT_EQ(f.doc.ArrayTraitsContourFond.Ubound1(), 2 * 2 * 2 * 3);
    EXPECT_EQ(f.doc.ArrayTraitsMedian.Ubound1(), 2 * 2 * 2);
    // The list is indexed by trait number, which starts at 1, so two traits need at least three
    // entries.
    ASSERT_GE(f.doc.LignesExportParTrait.size(), 3u);
    for (int t = 1; t <= 2; ++t) {
        const auto& l = f.doc.LignesExportParTrait[static_cast<size_t>(t)];
        // Two sub-pieces with three bands give each half six outline rows; its two median rows are
        // one per sub-piece.
        EXPECT_EQ(l.contourA.size(), 6u);
        EXPECT_EQ(l.contourB.size(), 6u);
        EXPECT_EQ(l.medianA.size(), 2u);
        EXPECT_EQ(l.medianB.size(), 2u);
        // Half A of code "1" is over, of code "2" under.
        const double signe = t == 1 ? 1 : -1;
        // Column 0 of an export row tells the side: 1 for a piece that passes over, -1 for one
        // that passes under. The row numbers kept per trait lead back into the common table.
        for (int row : l.contourA) EXPECT_EQ(f.doc.ArrayTraitsContourFond(row, 0), signe);
    }
}

// ---- Colours --------------------------------------------------------------------------------

TEST_P(DeuxConstructions, OneColourForAllLoopsAndColoursComeBack) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.CouleurFond = fw::Color(10, 20, 30);
    f.doc.CouleurTraitMedian = fw::Color(40, 50, 60);
    f.doc.CouleurContour = fw::Color(70, 80, 90);
    f.doc.LargeurContours = 0.75;
    TraitManuel t = Courbe();
    // The loop number is set although colour per loop is not switched on, so it must have no
    // effect and the document's three colours apply.
    t.boucle = 3;
    EcrireTraits(f.doc, {t});
    const Releve r = Executer(f.doc, construction);
    const MorceauContour& c = r.contours[0].m;
    // Pieces store a colour as three numbers, in 33 to 35 for outlines and 17 to 19 for medians,
    // so they are put back into a Color before comparing. The edge colour is not in the piece and
    // is read from the drawn shape.
    EXPECT_EQ(fw::Color(c[33], c[34], c[35]), fw::Color(10, 20, 30));
    const MorceauMedian& m = r.medianes[0].m;
    EXPECT_EQ(fw::Color(m[17], m[18], m[19]), fw::Color(40, 50, 60));
    const auto* bord = static_cast<const fw::CurveShape*>(f.doc.BandelettesContourDessusGroup2D->Item(0));
    EXPECT_EQ(bord->BorderColor, fw::Color(70, 80, 90));
    EXPECT_EQ(bord->BorderWidth, 0.75);
    EXPECT_EQ(f.doc.CouleurFond, fw::Color(10, 20, 30));
    EXPECT_EQ(f.doc.CouleurTraitMedian, fw::Color(40, 50, 60));
    EXPECT_EQ(f.doc.CouleurContour, fw::Color(70, 80, 90));
}

// Three loops painted on the strips; each trait takes its loop's colours.
void TroisBoucles(DocumentModel& doc) {
    doc.NombreBandesDifferentes = 3;
    doc.ListeCouleursBoucles = "0 1 1/0.3333333333333333 1 1/0.6666666666666666 1 1/";
    doc.ListeCouleursBouclesTM = "0 1 0.5/0.3333333333333333 1 0.5/0.6666666666666666 1 0.5/";
    doc.ListeCouleursBouclesC = "0 0.5 1/0.3333333333333333 0.5 1/0.6666666666666666 0.5 1/";
    ColorisationCanvasPalette(doc, doc.CanvasPaletteFond, doc.ListeCouleursBoucles);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteTraitMedian, doc.ListeCouleursBouclesTM);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteContour, doc.ListeCouleursBouclesC);
}

// Reads the l-th entry of a loop colour list, counting from 1, as a colour. For l = 2 in the
// ground list above, the entry "0.3333333333333333 1 1" gives a full green.
fw::Color Entree(std::string_view liste, int l) {
    const std::string e = fw::NthField(liste, "/", l);
    return fw::Color::HSV(fw::Val(fw::NthField(e, " ", 1)), fw::Val(fw::NthField(e, " ", 2)),
                          fw::Val(fw::NthField(e, " ", 3)));
}

TEST(ContoursClassiques, ColourPerLoopTakesEachLoopsColours) {
    Fixture f;
    f.doc.ListeParametresCouleursBooleanWindow[1] = true;
    TroisBoucles(f.doc);
    const fw::Color avant = f.doc.CouleurTraitMedian;
    // The loops are given out of order so that a colour picked by trait number would be wrong for
    // traits 1 and 2.
    EcrireTraits(f.doc, CourbesDesBoucles({2, 1, 3}));
    const Releve r = Executer(f.doc);
    // The leading 0 is filler: traits count from 1, so boucles[1] is 2, the loop of the first
    // trait.
    const int boucles[] = {0, 2, 1, 3};
    for (const auto& p : r.contours) {
        const int l = boucles[p.trait];
        EXPECT_EQ(fw::Color(p.m[33], p.m[34], p.m[35]), Entree(f.doc.ListeCouleursBoucles, l)) << p.trait;
    }
    for (const auto& p : r.medianes)
        EXPECT_EQ(fw::Color(p.m[17], p.m[18], p.m[19]), Entree(f.doc.ListeCouleursBouclesTM, boucles[p.trait]));
    // Half A of every trait is over: one outline edge pair per trait, in order.
    const fw::Group2D& dessus = *f.doc.BandelettesContourDessusGroup2D;
    ASSERT_EQ(dessus.Count(), 6);
    // Each trait adds two edges to the layer, so trait t starts at item 2 * (t - 1); trait 3 is at
    // items 4 and 5 of the 6.
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(static_cast<const fw::CurveShape*>(dessus.Item(2 * (t - 1)))->BorderColor,
                  Entree(f.doc.ListeCouleursBouclesC, boucles[t]));
    EXPECT_EQ(f.doc.CouleurTraitMedian, avant);
}

TEST_P(DeuxConstructions, ATraitOfNoLoopKeepsTheDocumentsColours) {
    const Construction construction = GetParam();
    // With three loops the valid numbers are 1 to 3. These values lie just below, just above and
    // on the negative side, and none may reach into the strips.
    for (int boucle : {0, 4, -1}) {
        Fixture f;
        f.doc.ListeParametresCouleursBooleanWindow[1] = true;
        TroisBoucles(f.doc);
        TraitManuel t = Courbe();
        t.boucle = boucle;
        EcrireTraits(f.doc, {t});
        const Releve r = Executer(f.doc, construction);
        const MorceauContour& c = r.contours[0].m;
        EXPECT_EQ(fw::Color(c[33], c[34], c[35]), f.doc.CouleurFond) << boucle;
        EXPECT_EQ(fw::Color(r.medianes[0].m[17], r.medianes[0].m[18], r.medianes[0].m[19]), f.doc.CouleurTraitMedian);
    }
}

TEST_P(DeuxConstructions, GradientBandsTakeTheCellsOfTheirLoop) {
    const Construction construction = GetParam();
    // A slash ends a loop's entry and a semicolon ends a band's cell. Entry 1 has three cells,
    // entry 2 only two, and there is no entry 3 although three loops are declared, which gives the
    // two kinds of missing cell tested below.
    const char* liste = "0 0 0.1;0 0 0.2;0 0 0.3;/0 0 0.4;0 0 0.5;/";
    auto gris = [](double v) { return fw::Color::HSV(0, 0, v); };
    struct Cas {
        const char* nom;
        bool parBoucle;
        int boucle;
        std::vector<double> valeurs;  // value of the grey of bands 0, 1, 2; -1 black
    } cas[] = {
        {"one colour for all loops: entry 1 whatever the loop", false, 2, {0.1, 0.2, 0.3}},
        {"loop 2: entry 2, whose third cell is missing: black", true, 2, {0.4, 0.5, -1}},
        {"loop 3 without an entry: black", true, 3, {-1, -1, -1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f;
        f.doc.ListeParametresCouleursBooleanWindow[1] = c.parBoucle;
        TroisBoucles(f.doc);
        f.doc.NombreBandesDegrade = 3;
        f.doc.ListeCouleursBouclesDegradesBandes = liste;
        TraitManuel t = Courbe();
        t.boucle = c.boucle;
        EcrireTraits(f.doc, {t});
        const Releve r = Executer(f.doc, construction);
        ASSERT_EQ(r.contours.size(), 3u);
        for (int b = 0; b < 3; ++b) {
            // Band b takes cell b + 1 of the entry, so the widest band has the first colour. For
            // loop 2, band 1 reads 0.5 and band 2 finds no cell.
            const MorceauContour& m = r.Contour(1, 1, b)->m;
            const fw::Color attendu = c.valeurs[b] < 0 ? fw::Color(0, 0, 0) : gris(c.valeurs[b]);
            EXPECT_EQ(fw::Color(m[33], m[34], m[35]), attendu) << "band " << b;
        }
    }
}

// The loop colours are the colours of the painted strips: for up to 16 loops
// exactly the pixel that a picture of the strip gives at the proportional
// position; beyond, the pixel of the loop's own stripe (with 17 loops the
// proportional position of loops 12 to 16 falls in the next stripe); with more
// loops than pixels, the loop's own colour.
TEST_P(DeuxConstructions, LoopColoursMatchAPaintedStrip) {
    const Construction construction = GetParam();
    for (int n : {1, 2, 3, 4, 7, 16, 17, 40, 150}) {
        SCOPED_TRACE(std::to_string(n) + " loops");
        Fixture f;
        f.doc.ListeParametresCouleursBooleanWindow[1] = true;
        f.doc.NombreBandesDifferentes = n;
        std::string liste;
        for (int l = 1; l <= n; ++l) liste += fw::Str((l - 1) / static_cast<double>(n)) + " 0.8 0.9/";
        f.doc.ListeCouleursBouclesTM = liste;
        ColorisationCanvasPalette(f.doc, f.doc.CanvasPaletteTraitMedian, liste);

        // The strip painted as a picture: the ground, the last loop's colour,
        // then one stripe per loop.
        const int largeur = f.doc.CanvasPaletteTraitMedian.Width(), hauteur = f.doc.CanvasPaletteTraitMedian.Height();
        fw::PicturePtr bande = fw::Picture::New(largeur, hauteur, 32);
        fw::Graphics& g = bande->Graphics();
        g.ForeColor = fw::Color(25, 25, 25);
        g.FillRect(0, 0, largeur, hauteur);
        g.ForeColor = Entree(liste, n);
        g.FillRect(0, 0, largeur, hauteur);
        // Whole-pixel stripes drop the remainder of largeur / n, so they fall more and more behind
        // the proportional position as the loop number grows. With more loops than pixels w is 0
        // and no stripe can be read, hence the test on w below.
        const int w = largeur / n;
        for (int l = 1; l <= n; ++l) {
            g.ForeColor = Entree(liste, l);
            g.FillRect(w * (l - 1), 0, w, hauteur);
        }
        fw::PicturePtr lecture = fw::Picture::New(largeur, hauteur, 32);
        lecture->Graphics().DrawPicture(*bande, 0, 0);

        std::vector<TraitManuel> traits;
        // One trait is made per loop in rising order, which allows the trait number to stand for
        // the loop number when the pieces are read back.
        for (int l = 1; l <= n; ++l) {
            TraitManuel t = Courbe();
            t.boucle = l;
            traits.push_back(t);
        }
        EcrireTraits(f.doc, traits);
        const Releve r = Executer(f.doc, construction);
        ASSERT_EQ(static_cast<int>(r.medianes.size()), n);
        int ailleurs = 0;
        for (const auto& p : r.medianes) {
            const int l = p.trait;
            const fw::Color lue(p.m[17], p.m[18], p.m[19]);
            const fw::Color proportionnelle = lecture->Pixel(((l - 1) * largeur) / n, 0);
            if (n <= 16) {
                EXPECT_EQ(lue, proportionnelle) << "loop " << l;
            }
            if (w >= 1) {
                EXPECT_EQ(lue, lecture->Pixel(w * (l - 1), 0)) << "loop " << l;
            }
            // This holds for every loop count, also where no stripe was painted. The two pixel
            // checks above only add that the strip shows the same colour wherever it can.
            EXPECT_EQ(lue, Entree(liste, l)) << "loop " << l;
            ailleurs += lue != proportionnelle;
        }
        if (n == 17) {
            // The five are loops 12 to 16. Loop 17 is not among them: right of the last stripe the
            // strip still shows the last loop's colour, laid over the full width first, so its
            // proportional pixel agrees.
            EXPECT_EQ(ailleurs, 5);
        }
    }
}

// ---- Curve switches --------------------------------------------------------------------------

TEST_P(DeuxConstructions, TwistedEdgesExchangeTheirMiddleSides) {
    const Construction construction = GetParam();
    auto executer = [construction](bool entortillement) {
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.ListeParametresCourbeBooleanWindow[3] = entortillement;
        EcrireTraits(f.doc, {Courbe()});
        return Executer(f.doc, construction);
    };
    const Releve sans = executer(false), avec = executer(true);
    const PieceContour& s = *sans.Contour(1, 1, 0);
    const PieceContour& a = *avec.Contour(1, 1, 0);
    // Elements 5 to 8 and 13 to 16 hold the second control and the end of edges 1 and 2 on half A;
    // 21 to 24 and 29 to 32 do so on half B. For e = 2 the twisted edge 1 ends at the x that edge
    // 2 had, element 15 of the plain run.
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(a.m[1 + e], s.m[1 + e]);    // starts and first controls stay
        EXPECT_EQ(a.m[5 + e], s.m[13 + e]);   // edge 1 of A takes edge 2's middle side
        EXPECT_EQ(a.m[13 + e], s.m[5 + e]);
        EXPECT_EQ(a.m[21 + e], s.m[29 + e]);  // and on piece B
        EXPECT_EQ(a.m[29 + e], s.m[21 + e]);
    }
    // The next sub-piece's edge 1 starts where this one's edge 2 ended.
    const PieceContour& a2 = *avec.Contour(1, 2, 0);
    // The carry copies the ends after the exchange: the twisted m[7] is the plain m[15], and it
    // becomes m[1] of sub-piece 2. Carrying the ends from before the exchange would break the line
    // between the two pieces.
    EXPECT_EQ(a2.m[1], s.m[15]);
    EXPECT_EQ(a2.m[2], s.m[16]);
    EXPECT_EQ(a2.m[17], s.m[31]);
}

TEST_P(DeuxConstructions, TwistDrawsTheMedianFromTheNarrowestBand) {
    const Construction construction = GetParam();
    Fixture f;
    f.doc.NbDivisions = 1;
    f.doc.NombreBandesDegrade = 4;
    f.doc.ListeParametresCourbeBooleanWindow[4] = true;
    f.doc.ListeParametresCouleursBooleanWindow[1] = true;
    TroisBoucles(f.doc);
    f.doc.LargeurContours = 0.25;
    f.doc.LargeurTraitMedian = 1.5;
    TraitManuel t = Courbe();
    t.boucle = 2;
    EcrireTraits(f.doc, {t});
    const Releve r = Executer(f.doc, construction);
    ASSERT_EQ(r.medianes.size(), 2u);
    for (int s = 1; s <= 2; ++s) {
        // Band 3 is the last of four and so the narrowest, a quarter of the full width.
        const MorceauContour& c = r.Contour(1, s, 3)->m;
        const MorceauMedian& m = r.medianes[static_cast<size_t>(s) - 1].m;
        // The median crosses the band from one edge to the other. Half A takes the start and first
        // control of edge 2 (9 to 12) and the second control and end of edge 1 (5 to 8); half B
        // starts on edge 1 (17 to 20) and ends on edge 2 (29 to 32).
        const int depuis[16] = {9, 10, 11, 12, 5, 6, 7, 8, 17, 18, 19, 20, 29, 30, 31, 32};
        for (int e = 0; e < 16; ++e) EXPECT_EQ(m[1 + e], c[depuis[e]]) << "sub-piece " << s << " element " << e + 1;
    }
    // Every outline of the run is stroked in the loop's median colour at the
    // median width; the document keeps its own outline width.
    const fw::Color median = Entree(f.doc.ListeCouleursBouclesTM, 2);
    for (const auto* layer : {&f.doc.BandelettesContourDessusGroup2D, &f.doc.BandelettesContourDessousGroup2D}) {
        // An empty layer would pass the loop below without a single check, so both sides must have
        // shapes first.
        ASSERT_GT((*layer)->Count(), 0);
        for (const auto& s : (*layer)->Items) {
            EXPECT_EQ(s->BorderColor, median);
            EXPECT_EQ(s->BorderWidth, 1.5);
        }
    }
    // The outlines were stroked at 1.5, so finding 0.25 here shows that the median width was
    // borrowed for the run only.
    EXPECT_EQ(f.doc.LargeurContours, 0.25);
}

// Each document computes with its own switches, whatever the process-wide
// copies handed to the dialogs say.
TEST_P(DeuxConstructions, TheDocumentsOwnSwitchesHold) {
    const Construction construction = GetParam();
    // The process-wide switches are copied here and put back at the end, since later tests share
    // them. The checks in between are EXPECT, which carry on after a failure; an ASSERT would
    // return before the switches are restored.
    const auto courbe = Globals::ListeParametresCourbeBooleanPalette;
    const auto couleurs = Globals::ListeParametresCouleursBooleanPalette;
    for (bool propres : {false, true}) {
        // The shared copies are set to the opposite of the document's switches in both passes, so
        // reading the wrong set fails whether the document has them on or off.
        Globals::ListeParametresCourbeBooleanPalette[3] = !propres;
        Globals::ListeParametresCourbeBooleanPalette[4] = !propres;
        Globals::ListeParametresCouleursBooleanPalette[1] = !propres;
        Fixture f;
        f.doc.NbDivisions = 1;
        f.doc.ListeParametresCourbeBooleanWindow[3] = propres;
        f.doc.ListeParametresCourbeBooleanWindow[4] = propres;
        f.doc.ListeParametresCouleursBooleanWindow[1] = propres;
        TroisBoucles(f.doc);
        TraitManuel t = Courbe();
        t.boucle = 2;
        EcrireTraits(f.doc, {t});
        const Releve r = Executer(f.doc, construction);

        // A plain run with no switch turned on serves as the reference. It uses the same curve and
        // divisions, so a difference in the coordinates can only come from the switches.
        Fixture g;
        g.doc.NbDivisions = 1;
        EcrireTraits(g.doc, {Courbe()});
        const Releve simple = Executer(g.doc, construction);
        // Twisted edges, twist and loop colour all follow the document.
        EXPECT_EQ(r.Contour(1, 1, 0)->m[5] != simple.Contour(1, 1, 0)->m[5], propres);
        EXPECT_EQ(r.medianes[0].m[1] != simple.medianes[0].m[1], propres);
        EXPECT_EQ(fw::Color(r.medianes[0].m[17], r.medianes[0].m[18], r.medianes[0].m[19]) ==
                      Entree(f.doc.ListeCouleursBouclesTM, 2),
                  propres);
    }
    Globals::ListeParametresCourbeBooleanPalette = courbe;
    Globals::ListeParametresCouleursBooleanPalette = couleurs;
}

// ---- Degenerate input ---------------------------------------------------------------------------

TEST_P(DeuxConstructions, DegenerateInputGivesFiniteCoordinates) {
    const Construction construction = GetParam();
    struct Cas {
        const char* nom;
        double angleTangente, angleCroisement, delta, deltaP, largeur;
        bool pointsEgaux, liensNuls;
    } cas[] = {
        {"corner tangent angle 0", 0, kPi / 4, 0, 0, 10, false, false},
        {"corner tangent angle 180 degrees", kPi, kPi / 4, 0, 0, 10, false, false},
        {"crossing angle 0 with shifts", kPi / 2, 0, 0.1, 0.1, 10, false, false},
        {"crossing angle 90 degrees with shifts", kPi / 2, kPi / 2, 0.1, -0.1, 10, false, false},
        {"crossing angle 180 degrees with shifts", kPi / 2, kPi, 0.1, 0.1, 10, false, false},
        {"width 0", kPi / 2, kPi / 4, 0.1, 0.1, 0, false, false},
        {"a trait of one point", 3 * kPi / 4, kPi / 4, 0.1, 0.1, 10, true, false},
        {"links of no length", 3 * kPi / 4, kPi / 4, 0, 0, 10, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f;
        // All three points of the graph are put at (7, 7), the place of the one-point traits
        // below, so neither the links nor the traits have a direction to build on.
        if (c.liensNuls) {
            for (int row = 0; row < 3; ++row) {
                f.doc.ListBoxPointsGraphe.SetCell(row, 0, "7");
                f.doc.ListBoxPointsGraphe.SetCell(row, 1, "7");
            }
        }
        f.doc.AngleTangenteCoin = c.angleTangente;
        f.doc.AngleCroisement = c.angleCroisement;
        f.doc.DeltaCroisement = c.delta;
        f.doc.DeltaCroisementP = c.deltaP;
        f.doc.LargeurBande = c.largeur;
        f.doc.NbDivisions = 2;
        f.doc.NombreBandesDegrade = 2;
        std::vector<TraitManuel> traits;
        // Each code gets a trait of its own, with both ends alike, so every case runs through ten
        // different link codes.
        for (char code : std::string("1234RSTUVW")) {
            TraitManuel t = c.pointsEgaux ? TraitDroit({7, 7}, {7, 7}, {7, 7}) : Courbe();
            t.codeA = code;
            t.codeB = code;
            t.angle = 360;  // a corner trait: the tilt applies
            traits.push_back(t);
        }
        EcrireTraits(f.doc, traits);
        const Releve r = Executer(f.doc, construction);
        // Ten traits, four sub-pieces and two bands make 80 pieces. The count comes first because
        // a construction that dropped the difficult traits would otherwise pass the finiteness
        // checks.
        ASSERT_EQ(r.contours.size(), 10u * 4 * 2);
        // Elements 1 to 37 are the whole outline piece: 32 coordinates, three colour numbers and
        // two codes. The median piece ends at 21.
        for (const auto& p : r.contours)
            for (int e = 1; e <= 37; ++e) ASSERT_TRUE(std::isfinite(p.m[e])) << "trait " << p.trait << " element " << e;
        for (const auto& p : r.medianes)
            for (int e = 1; e <= 21; ++e) ASSERT_TRUE(std::isfinite(p.m[e]));
    }
}

}  // namespace

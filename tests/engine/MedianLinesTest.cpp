// The classic and encapsulation median methods, the trait table and the
// tangent-angle law.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MedianTestSupport.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/OutilsContours.h"
#include "geometry/ModuleDessin.h"

using namespace median_test;

namespace {

constexpr double kPi = 3.141592653589793;

// Three points: 1 (0, 0), 2 (100, 0), 3 (100, 100); links 1-2 and 2-3. At
// point 2 the corner (1, 2, 3) turns 270 degrees and (3, 2, 1) 90 degrees.
void WorkedCorner(EngineDoc& e, char code12 = '1', char code23 = '1') {
    MedianOnly(e.doc);
    e.Points({{0, 0}, {100, 0}, {100, 100}});
    e.Links({{1, 2, code12}, {2, 3, code23}});
    A_0_CalculsNouveauGraphe(e.doc);
}

// Direction of b seen from a, as the geometry module measures it.
double Dir(Pt a, Pt b) { return ModuleDessin::AngleTrigonometrique(a.x, a.y, b.x, b.y); }

double AngleGap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * kPi);
    return std::min(d, 2 * kPi - d);
}

// The first control point of half A before the halving: the halving keeps
// C1' = (P0 + C1) / 2.
Pt UnhalvedC1(const DoubleArray2D& t, int r) { return {2 * t(r, 3) - t(r, 1), 2 * t(r, 4) - t(r, 2)}; }

bool Finite(const DoubleArray2D& t) {
    for (int r = 1; r <= t.Ubound1(); ++r)
        for (int c = 1; c <= 14; ++c)
            if (!std::isfinite(t(r, c))) return false;
    return true;
}

}  // namespace

TEST(AngleHelpers, TestAngleLaw) {
    const double justAbove = std::nextafter(1.5707963267948966, 4.0);
    struct Cas {
        double x, expected, tolerance;
    } cas[] = {
        {0, 1.5707963267948966, 0},
        {kPi / 3, 1.0471976, 1e-7},
        {1.5707963267948966, 0.7853981633974483, 0},
        {justAbove, 0.785274, 1e-6},
        {2.0, 0.6042, 1e-12},
        {2.5, 0.518675, 1e-12},
        {2.46294, 0.51802, 1e-5},
        {kPi, 0.784517, 1e-6},
        {std::nextafter(kPi, 4.0), 0.7853981633974483, 0},
        {2 * kPi, 0.7853981633974483, 0},
        {-1, 1.5707963267948966 + 0.5, 0},
    };
    for (const Cas& c : cas) {
        if (c.tolerance == 0) EXPECT_EQ(TestAngle(c.x), c.expected) << c.x;
        else EXPECT_NEAR(TestAngle(c.x), c.expected, c.tolerance) << c.x;
    }
}

TEST(AngleHelpers, Inversion) {
    struct Cas {
        double x, y, cx, cy;
        int n;
        double expected;
    } cas[] = {{11, 0, 1, 0, 1, 11}, {11, 0, 1, 0, 2, 0}, {3, 0, 1, 0, 1, 51}, {1, 5, 1, 0, 2, 20},
               {1, 0, 1, 0, 1, 1},  {1, 0, 1, 0, 2, 0}};  // the centre stays where it is
    for (const Cas& c : cas) EXPECT_EQ(Inversion(c.x, c.y, c.cx, c.cy, 123, c.n), c.expected);
}

// The searches compare squared distances with SeuilDesCarres(loin) in place
// of their roots with loin: the same answer for every distance, at the
// threshold and a rounding either side of it, of loin squared too, for
// lengths whose squares round up or down, underflow or overflow.
TEST(AngleHelpers, SquareThresholdAnswersAsTheRootDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double loins[] = {1e-300, 1e-160, 1e-5, 0.1, 1.0 / 3, 1, 2, 5.0 / 12 * 10, 11.0 / 12 * 10, 7.5,
                            15.000000000000002, 1234.5678, 1e100, 1e154, 1.4e154, 1e300,
                            std::numeric_limits<double>::max(), inf, 0, -0.0, -1, std::nan("")};
    for (double loin : loins) {
        const double seuil = median_detail::SeuilDesCarres(loin);
        std::vector<double> essais = {0, -0.0, 1e-320, 1, inf, std::nan("")};
        for (double d : {seuil, loin * loin}) {
            if (std::isnan(d)) continue;
            double x = d;
            for (int k = 0; k < 3; ++k) x = std::nextafter(x, -inf);
            for (int k = 0; k < 7; ++k, x = std::nextafter(x, inf)) essais.push_back(x);
        }
        for (double d : essais) {
            if (d < 0) continue;  // (no squared distance is below 0)
            EXPECT_EQ(std::sqrt(d) < loin, d < seuil) << "loin " << loin << ", d " << d;
        }
    }
}

// Rows kept from one run to the next: a row that takes over a row of the
// last run finds it as that run left it; no two rows of a run ever share a
// place, whichever rows take over which (a row of the last run taken over by
// two, a row going back to its own place); and a row of the last run is as
// it was until the row that took it over changes it.
TEST(RowsKeptFromRunToRun, TakenOverAsTheyWereAndNeverShared) {
    median_detail::RangsGardes<int> rangs;
    rangs.Commencer(4);
    for (size_t r = 0; r < 4; ++r) rangs[r] = 10 + static_cast<int>(r);
    // Each step: rows of the new run and the row of the last run each takes
    // over (-1: none, -2: back to its own place after taking over row 0).
    const std::vector<std::vector<int>> runs = {{0, 1, 2, 3}, {3, -1, 1, 1, 0, -1}, {5, 4, 3, 2, 1, 0}, {-2, 2, 2}, {}};
    std::vector<int> last = {10, 11, 12, 13};
    for (size_t k = 0; k < runs.size(); ++k) {
        const std::vector<int>& run = runs[k];
        rangs.Commencer(run.size());
        for (size_t r = 0; r < run.size(); ++r) {
            const int a = run[r] == -2 ? 0 : run[r];
            if (a < 0) continue;
            ASSERT_LT(static_cast<size_t>(a), last.size());
            EXPECT_EQ(rangs.Ancienne(static_cast<size_t>(a)), last[static_cast<size_t>(a)]) << "run " << k;
            const auto avant = run.begin() + static_cast<long>(r);
            const bool premiere = std::find(run.begin(), avant, a) == avant;  // (none took it over before)
            EXPECT_EQ(rangs.Reprendre(r, static_cast<size_t>(a)), premiere) << "run " << k << ", row " << r;
            if (premiere) {
                EXPECT_EQ(rangs[r], last[static_cast<size_t>(a)]) << "run " << k << ", row " << r;
            }
            if (run[r] == -2) rangs.APart(r);
        }
        // Every row written: no two share a place, and no row writes into
        // the place of a row of the last run that none took over.
        std::vector<int> ecrits(run.size());
        for (size_t r = 0; r < run.size(); ++r) rangs[r] = ecrits[r] = 1000 * static_cast<int>(k + 1) + static_cast<int>(r);
        for (size_t r = 0; r < run.size(); ++r) EXPECT_EQ(rangs[r], ecrits[r]) << "run " << k << ", row " << r;
        for (size_t a = 0; a < last.size(); ++a) {
            const bool prise = std::find(run.begin(), run.end(), static_cast<int>(a)) != run.end();
            if (!prise) {
                EXPECT_EQ(rangs.Ancienne(a), last[a]) << "run " << k << ", last run's row " << a;
            }
        }
        last = ecrits;
    }
}

// The last run's rows by key: found near the row expected (shifted by an
// edit), far from it (through the index), not found, for rows taken in order.
TEST(RowsKeptFromRunToRun, FoundByTheirKeys) {
    std::vector<uint64_t> anciennes;
    for (uint64_t k = 0; k < 100; ++k) anciennes.push_back(1000 + k);
    anciennes[60] = anciennes[10];  // (one key twice)
    median_detail::RangsParCle parCle;
    parCle.Commencer(anciennes);
    constexpr uint32_t kAucun = median_detail::RangsParCle::kAucun;
    struct Cas {
        uint64_t cle;
        uint32_t essai;
        std::vector<uint32_t> attendus;  // any of these
    } cas[] = {
        {1005, 5, {5}}, {1005, 9, {5}}, {1005, 70, {5}}, {1099, 0, {99}}, {1000, 99, {0}}, {5, 3, {kAucun}},
        {1010, 12, {10}}, {1010, 58, {60}}, {1010, 35, {10, 60}},
    };
    for (const Cas& c : cas) {
        uint32_t suite = kAucun;
        const uint32_t trouve = parCle.Trouver(c.cle, suite, c.essai);
        EXPECT_NE(std::find(c.attendus.begin(), c.attendus.end(), trouve), c.attendus.end()) << c.cle << " from " << c.essai;
        if (trouve != kAucun) EXPECT_EQ(suite, trouve + 1);
        else EXPECT_EQ(suite, kAucun);
    }
    // Rows in order after an edit that took 20 rows away at row 30: each row
    // finds its own, the row before's one on tried first.
    uint32_t suite = kAucun;
    for (uint32_t r = 0; r < 80; ++r) {
        const uint32_t a = r < 30 ? r : r + 20;
        if (a == 60) continue;
        EXPECT_EQ(parCle.Trouver(anciennes[a], suite, r), a) << "row " << r;
    }
    // No keys: nothing found.
    const std::vector<uint64_t> aucune;
    parCle.Commencer(aucune);
    uint32_t s = kAucun;
    EXPECT_EQ(parCle.Trouver(1005, s, 5), kAucun);
}

TEST(ClassicMedian, CrossingPointsOfTheWorkedCorner) {
    struct Cas {
        char code;
        double delta, deltaP;
        Pt p0, p1;
    } cas[] = {
        {'1', 0.2, 0, {60, 0}, {100, 40}},     {'1', 0, 0, {50, 0}, {100, 50}},   {'1', 1, 0, {100, 0}, {100, 0}},
        {'2', 0, 0.2, {50, -10}, {110, 50}},   {'3', 0, 0, {57.5, 0}, {100, 42.5}},
        {'4', 0, 0, {50, -7.5}, {107.5, 50}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.code) + " " + std::to_string(c.delta) + " " + std::to_string(c.deltaP));
        EngineDoc e;
        WorkedCorner(e, c.code, c.code);
        e.doc.DeltaCroisement = c.delta;
        e.doc.DeltaCroisementP = c.deltaP;
        e.doc.LargeurBande = 10;
        e.doc.CoeffLargeurBandeT = 1.5;
        e.doc.CoeffLargeurBandeL = 1.5;
        e.doc.AngleLimiteCoin = 2 * kPi;  // no tip: P0 and P1 stay the ends of the halves
        B_2_CalculTraitsMediansArray1(e.doc);
        const int r = RowOf(e.doc, 1, 2, 3);
        ASSERT_NE(r, 0);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        EXPECT_NEAR(t(r, 1), c.p0.x, 1e-9);
        EXPECT_NEAR(t(r, 2), c.p0.y, 1e-9);
        EXPECT_NEAR(t(r, 5), c.p1.x, 1e-9);
        EXPECT_NEAR(t(r, 6), c.p1.y, 1e-9);
        EXPECT_EQ(t(r, Trait::kCodeArrivee), c.code);
        EXPECT_EQ(t(r, Trait::kCodeDepart), c.code);
    }
}

TEST(ClassicMedian, OrientedCodesBarCorners) {
    // Path 1-2-3: link 1-2 carries the code, 2-3 a "1". Which of the corners
    // (2, 1, 2), (1, 2, 3), (3, 2, 1) get a trait; (2, 3, 2) always does.
    struct Cas {
        char code;
        bool deadEnd, in, out;
    } cas[] = {
        {'1', true, true, true},   {'R', false, true, false}, {'S', false, false, true}, {'T', false, true, true},
        {'U', true, false, false}, {'V', false, true, false}, {'W', false, false, true}, {'t', false, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.code));
        EngineDoc e;
        MedianOnly(e.doc);
        e.Points({{0, 0}, {100, 0}, {200, 30}});
        e.Links({{1, 2, c.code}, {2, 3, '1'}});
        A_0_CalculsNouveauGraphe(e.doc);
        B_2_CalculTraitsMediansArray1(e.doc);
        EXPECT_EQ(RowOf(e.doc, 2, 1, 2) != 0, c.deadEnd);
        EXPECT_EQ(RowOf(e.doc, 1, 2, 3) != 0, c.in);
        EXPECT_EQ(RowOf(e.doc, 3, 2, 1) != 0, c.out);
        EXPECT_NE(RowOf(e.doc, 2, 3, 2), 0);
        EXPECT_EQ(e.doc.ArrayStringBandelettes.Ubound1(), 1 + c.deadEnd + c.in + c.out);
    }
}

TEST(ClassicMedian, SharpCornerIsAHalvedCubic) {
    // The 90-degree corner (3, 2, 1), links of equal length: L1 = L2 =
    // 0.45 x D x CoeffCotesPetitAngle with D half the distance of points 3
    // and 1; C1 leaves P0 at AngleCroisement from the arriving direction, and
    // the halves meet at the cubic's middle.
    EngineDoc e;
    WorkedCorner(e);
    e.doc.CoeffCotesPetitAngle = 0.8;
    e.doc.AngleCroisement = 0.3;
    B_2_CalculTraitsMediansArray1(e.doc);
    const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    const int r = RowOf(e.doc, 3, 2, 1);
    ASSERT_NE(r, 0);
    EXPECT_EQ(t(r, Trait::kAngle), 90);
    const double l = 0.45 * (std::hypot(100, 100) / 2) * 0.8;
    const Pt p0 = At(t, r, 1), p1 = At(t, r, 5), c1 = UnhalvedC1(t, r);
    EXPECT_NEAR(Dist(p0, c1), l, 1e-9);
    EXPECT_NEAR(AngleGap(Dir(p0, c1), kPi / 2 + 0.3), 0, 1e-9);
    // C4 before halving: 2 x C3' - ... is not kept; the middle point is the
    // cubic's, and C2, Pm, C3 are in line with Pm in the middle.
    const Pt pm = At(t, r, 9), c2 = At(t, r, 11), c3 = At(t, r, 13);
    EXPECT_NEAR((c2.x + c3.x) / 2, pm.x, 1e-9);
    EXPECT_NEAR((c2.y + c3.y) / 2, pm.y, 1e-9);
    const Pt c4 = {2 * t(r, 7) - p1.x, 2 * t(r, 8) - p1.y};
    EXPECT_NEAR(Dist(p1, c4), l, 1e-9);
    EXPECT_NEAR((p0.x + 3 * c1.x + 3 * c4.x + p1.x) / 8, pm.x, 1e-9);
    EXPECT_NEAR((p0.y + 3 * c1.y + 3 * c4.y + p1.y) / 8, pm.y, 1e-9);
    EXPECT_TRUE(Finite(t));
}

// The control lengths of corners not wider than AngleLimiteCoin. Corners
// whose line bends one way keep the share of their links' lengths. In the
// thin triangle of the free-hand document rand (bands 24 wide) the crossing
// angle sends the line of each narrow corner off the chord on the corner's
// side at its short link and on the far side at its long one: with the
// links' share the end that turns most got the shorter control and the line
// turned round far tighter than half a band next to its crossing point. At
// the crossing angle of 30 degrees the narrow corner of another triangle of
// rand bends one way only, its short link's end all but across its chord:
// shared by the links it turned round at a quarter of a band, its inner edge
// nearer its line than half a band. At 60 degrees the narrow corners of
// rand's thin triangle of points 4, 12 and 17 bend both ways as far as at 45:
// shared as the steeper end alone measured it, their lines kept 0.4 bands
// off their chords, and hooked back beside the crossing on the long link.
TEST(ClassicMedian, NarrowCornerControlsShareTheTurnBetweenTheEnds) {
    using median_detail::Coin;
    using median_detail::Point2D;
    struct Cas {
        const char* name;
        Point2D pj, pi, pk;
        double degres;
        enum { PartDesLiens, EnS, EnArc } partage;  // l1 : l2 = d1 : d2; bending both ways; one way, steep at P1
        double croisement = 45;  // the crossing angle, degrees
        bool triangle = false;   // pj and pk are linked
        // Bending both ways, how far the line keeps off its chord into its
        // corner at least (bands).
        double horsDeLaCorde = 0.75;
    } cas[] = {
        {"square corner", {0, 0}, {100, 0}, {100, 100}, 90, Cas::PartDesLiens},
        {"corner of a diagonal", {90, 90}, {0, 0}, {90, 0}, 45, Cas::PartDesLiens},
        {"wide corner, links 60 and 100", {0, 0}, {60, 0}, {110, 86.6}, 120, Cas::PartDesLiens},
        {"square corner at 30 degrees", {0, 0}, {100, 0}, {100, 100}, 90, Cas::PartDesLiens, 30},
        {"thin triangle, short link arriving", {448, 371}, {409, 259}, {380, 466}, 27.2, Cas::EnS, 45, true},
        {"thin triangle, short link leaving", {409, 259}, {380, 466}, {448, 371}, 27.6, Cas::EnS, 45, true},
        {"narrow corner at 30 degrees, short link leaving", {448, 371}, {495, 182}, {409, 259}, 34.2, Cas::EnArc, 30},
        // At 60 degrees the end on the corner's side leaves nearer the chord
        // and the other end further off it: the line keeps less far off the
        // chord than at 45, but still more than half a band.
        {"thin triangle at 60 degrees, short link leaving", {448, 371}, {495, 182}, {409, 259}, 34.2, Cas::EnS, 60,
         true, 0.5},
        {"thin triangle at 60 degrees, short link arriving", {409, 259}, {448, 371}, {495, 182}, 33.2, Cas::EnS, 60,
         true, 0.5},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.name);
        EngineDoc e;
        e.doc.LargeurBande = 24;
        e.doc.CoeffCotesPetitAngle = 0.8;
        e.doc.AngleCroisement = k.croisement * kPi / 180;
        Coin c;
        c.pj = k.pj, c.pi = k.pi, c.pk = k.pk;
        c.triangle = k.triangle;
        c.d1 = std::hypot(k.pi.x - k.pj.x, k.pi.y - k.pj.y) / 2;
        c.d2 = std::hypot(k.pk.x - k.pi.x, k.pk.y - k.pi.y) / 2;
        c.angle = k.degres * kPi / 180;
        c.aIn = ModuleDessin::AngleTrigonometrique(k.pj.x, k.pj.y, k.pi.x, k.pi.y);
        c.aOut = ModuleDessin::AngleTrigonometrique(k.pi.x, k.pi.y, k.pk.x, k.pk.y);
        median_detail::LongueursPetitAngle(e.doc, c);
        const Point2D p0{(k.pj.x + k.pi.x) / 2, (k.pj.y + k.pi.y) / 2};
        const Point2D p1{(k.pk.x + k.pi.x) / 2, (k.pk.y + k.pi.y) / 2};
        // The whole length is the chord's where the line bends one way (longer
        // where it bends both ways).
        const double corde = 0.9 * 0.8 * std::hypot(p1.x - p0.x, p1.y - p0.y);
        if (k.partage == Cas::PartDesLiens) {
            EXPECT_NEAR(c.l1 + c.l2, corde, 1e-9);
            EXPECT_NEAR(c.l1 * c.d2, c.l2 * c.d1, 1e-9);
            continue;
        }
        if (k.partage == Cas::EnS)
            EXPECT_GT(c.l1 + c.l2, corde);
        else
            EXPECT_NEAR(c.l1 + c.l2, corde, 1e-9);
        const Point2D c1 = median_detail::PointDeControle(e.doc, c, median_detail::Genre::Croisement1, true, p0, 0, 0);
        const Point2D c4 = median_detail::PointDeControle(e.doc, c, median_detail::Genre::Croisement1, false, p1, 0, 0);
        const ModuleExportIllustrator::Cubic q{p0, c1, c4, p1};
        double rayon = std::numeric_limits<double>::infinity();
        for (int n = 0; n <= 60; ++n) {
            const double u = n / 60.0, v = 1 - u;
            const Point2D d = outils_contours::TangenteSurCubique(q, u);
            const Point2D dd{6 * v * (c4.x - 2 * c1.x + p0.x) + 6 * u * (p1.x - 2 * c4.x + c1.x),
                             6 * v * (c4.y - 2 * c1.y + p0.y) + 6 * u * (p1.y - 2 * c4.y + c1.y)};
            const double croix = std::fabs(d.x * dd.y - d.y * dd.x), l = std::hypot(d.x, d.y);
            if (croix > 0) rayon = std::min(rayon, l * l * l / croix);
        }
        if (k.partage == Cas::EnArc) {
            // The steep end, the short link's, gets the longer control, and
            // the line turns no tighter than 0.4 band (a quarter of a band
            // with the links' share).
            EXPECT_GT(c.l2, 1.5 * c.l1);
            EXPECT_GE(rayon, 0.4 * e.doc.LargeurBande);
            continue;
        }
        // Its steep end's control lengthened, the line keeps off its chord
        // into its corner (with the chord's length shared, half a band at
        // most: it lay on the band of the triangle's obtuse corner).
        const double cx = p1.x - p0.x, cy = p1.y - p0.y, cl = std::hypot(cx, cy);
        const double sens = ((k.pi.x - p0.x) * cy - (k.pi.y - p0.y) * cx) > 0 ? 1.0 : -1.0;
        double horsDeLaCorde = 0;
        for (int n = 0; n <= 60; ++n) {
            const Point2D b = outils_contours::PointSurCubique(q, n / 60.0);
            horsDeLaCorde = std::max(horsDeLaCorde, sens * ((b.x - p0.x) * cy - (b.y - p0.y) * cx) / cl);
        }
        EXPECT_GE(horsDeLaCorde, k.horsDeLaCorde * e.doc.LargeurBande);
        // Shared by how far each end turns, no end turns tighter than a
        // third of the band (the links' share: a fifth of it at the short link).
        EXPECT_GE(rayon, e.doc.LargeurBande / 3);
    }
}

// Outside a triangle, the steep end's control of a line bending both ways is
// lengthened only as far as keeps the line's middle a band and an outline off
// the line of the corner across the link it heads at, at the same point. The
// corner of 51 degrees at point 22 of the free-hand graph 13, between links of
// 110 and 283 px (bands 24), beside a corner of 37 degrees across the long
// link: doubled, its middle came out 2 px across the long link, onto the band
// of that corner's trait. Beside a corner of 72 degrees there, whose trait
// turns off the link at once, or with no corner across, it stays doubled.
TEST(ClassicMedian, SBendMiddleKeepsOffTheTraitAcrossTheLinkItHeadsAt) {
    using median_detail::Coin;
    using median_detail::Point2D;
    const Point2D p9{554.72, 634.43}, p22{591.77, 530.41}, p4{324.57, 624.90};
    // The far point of the corner across link 22-4, `degres` round point 22
    // from point 4 (point 3 of the graph at 36.77), 179 px off.
    auto enFace = [&](double degres) {
        const double a = std::atan2(p4.y - p22.y, p4.x - p22.x) + degres * kPi / 180;
        return Point2D{p22.x + 178.99 * std::cos(a), p22.y + 178.99 * std::sin(a)};
    };
    // (Mirrored, the corner runs the other way round its face, and the long
    // link is its arriving one.)
    auto miroir = [](Point2D p) { return Point2D{-p.x, p.y}; };
    struct Cas {
        const char* name;
        double degresEnFace;  // 0: no corner across
        bool borne;
    } cas[] = {
        {"beside a corner of 37 degrees", 36.77, true},
        {"beside a corner of 72 degrees", 72, false},
        {"with no corner across", 0, false},
    };
    for (const Cas& k : cas) {
        for (const bool miroite : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (miroite ? ", mirrored" : ""));
            EngineDoc e;
            e.doc.LargeurBande = 24;
            e.doc.LargeurContours = 1.2;
            e.doc.CoeffCotesPetitAngle = 0.8;
            e.doc.AngleCroisement = kPi / 4;
            auto preparer = [&](Point2D pj, Point2D pi, Point2D pk, double degres) {
                Coin c;
                c.pj = pj, c.pi = pi, c.pk = pk;
                c.d1 = std::hypot(c.pi.x - c.pj.x, c.pi.y - c.pj.y) / 2;
                c.d2 = std::hypot(c.pk.x - c.pi.x, c.pk.y - c.pi.y) / 2;
                c.angle = degres * kPi / 180;
                c.aIn = ModuleDessin::AngleTrigonometrique(c.pj.x, c.pj.y, c.pi.x, c.pi.y);
                c.aOut = ModuleDessin::AngleTrigonometrique(c.pi.x, c.pi.y, c.pk.x, c.pk.y);
                return c;
            };
            const Point2D p3 = enFace(k.degresEnFace);
            Coin c = miroite ? preparer(miroir(p4), miroir(p22), miroir(p9), 50.92) : preparer(p9, p22, p4, 50.92);
            Coin libre = c;
            if (k.degresEnFace > 0) {
                if (miroite)
                    c.enFace.a = miroir(p3), c.enFace.angleA = k.degresEnFace * kPi / 180;
                else
                    c.enFace.b = p3, c.enFace.angleB = k.degresEnFace * kPi / 180;
            }
            median_detail::LongueursPetitAngle(e.doc, c);
            median_detail::LongueursPetitAngle(e.doc, libre);
            EXPECT_GT(c.enS, 0.99);
            // The steep end, the short link's, keeps the longer control.
            const double raide = miroite ? c.l2 : c.l1, autre = miroite ? c.l1 : c.l2;
            EXPECT_GT(raide, autre);
            if (!k.borne) {
                EXPECT_EQ(c.l1, libre.l1);
                EXPECT_EQ(c.l2, libre.l2);
                continue;
            }
            EXPECT_LT(raide, (miroite ? libre.l2 : libre.l1) - 1);
            // The middle of the halved cubic, and the trait across as its
            // own corner's controls draw it.
            auto milieu = [&](const Coin& x) {
                const Point2D p0{(x.pj.x + x.pi.x) / 2, (x.pj.y + x.pi.y) / 2};
                const Point2D p1{(x.pk.x + x.pi.x) / 2, (x.pk.y + x.pi.y) / 2};
                const Point2D c1 = median_detail::PointDeControle(e.doc, x, median_detail::Genre::Croisement1, true, p0, 0, 0);
                const Point2D c4 = median_detail::PointDeControle(e.doc, x, median_detail::Genre::Croisement1, false, p1, 0, 0);
                return ModuleExportIllustrator::Cubic{p0, c1, c4, p1};
            };
            const Point2D pm = outils_contours::PointSurCubique(milieu(c), 0.5);
            Coin v = miroite ? preparer(miroir(p3), miroir(p22), miroir(p4), k.degresEnFace)
                             : preparer(p4, p22, p3, k.degresEnFace);
            median_detail::LongueursPetitAngle(e.doc, v);
            const ModuleExportIllustrator::Cubic trait = milieu(v);
            double loin = 1e300;
            for (int n = 0; n <= 400; ++n) {
                const Point2D q = outils_contours::PointSurCubique(trait, n / 400.0);
                loin = std::min(loin, std::hypot(q.x - pm.x, q.y - pm.y));
            }
            EXPECT_GE(loin, 25.2 - 0.05);
            EXPECT_LT(loin, 25.2 + 0.5);
        }
    }
}

// A corner's line bends both ways only where its steeper end leaves the
// chord by more than 40 degrees (and the other end on the far side): just
// inside that, on either side, the links share the length and enS is 0; just
// beyond it, the share starts. The corner's two ends are set by the angles
// of the triangle of the links' middles and the corner point, at the
// crossing angle of 45 degrees.
TEST(ClassicMedian, SBendShareStartsWhereTheSteepEndLeavesTheChordBy40Degrees) {
    using median_detail::Coin;
    using median_detail::Point2D;
    struct Cas {
        const char* name;
        double aM1, aM2;  // the triangle's angles at the middles of the arriving and leaving links, degrees
        bool enS;         // the line bends both ways
    } cas[] = {
        {"steep end 40 degrees less a thousandth off the chord", 85 - 1e-3, 30, false},
        {"steep end 40 degrees and a thousandth off the chord", 85 + 1e-3, 30, true},
        {"steep end leaving, 40 degrees less a thousandth", 30, 85 - 1e-3, false},
        {"steep end leaving, 40 degrees and a thousandth", 30, 85 + 1e-3, true},
        {"flat end 40 degrees less a thousandth off the chord", 5 + 1e-3, 60, false},
        {"both ends near the chord", 50, 40, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.name);
        EngineDoc e;
        e.doc.LargeurBande = 24;
        e.doc.CoeffCotesPetitAngle = 0.8;
        e.doc.AngleCroisement = 45 * kPi / 180;
        // The corner point where the directions from m1 and m2 meet.
        const Point2D m1{100, 200}, m2{230, 200};
        const double a1 = k.aM1 * kPi / 180, a2 = k.aM2 * kPi / 180;
        const double l1 = (m2.x - m1.x) * std::sin(a2) / std::sin(a1 + a2);
        const Point2D pi{m1.x + l1 * std::cos(a1), m1.y - l1 * std::sin(a1)};
        Coin c;
        c.pj = {2 * m1.x - pi.x, 2 * m1.y - pi.y}, c.pi = pi, c.pk = {2 * m2.x - pi.x, 2 * m2.y - pi.y};
        c.d1 = std::hypot(pi.x - c.pj.x, pi.y - c.pj.y) / 2;
        c.d2 = std::hypot(c.pk.x - pi.x, c.pk.y - pi.y) / 2;
        c.angle = kPi - a1 - a2;
        median_detail::LongueursPetitAngle(e.doc, c);
        const double corde = 0.9 * 0.8 * std::hypot(m2.x - m1.x, m2.y - m1.y);
        if (k.enS) {
            EXPECT_GT(c.enS, 0);
            EXPECT_GT(c.l1 + c.l2, corde);
        } else {
            EXPECT_EQ(c.enS, 0);
            EXPECT_NEAR(c.l1 + c.l2, corde, 1e-9);
            EXPECT_NEAR(c.l1 * c.d2, c.l2 * c.d1, 1e-9);
        }
    }
}

// A crossing's control in a long thin triangular face (a 15-degree face of a
// rosette of 24, corner at the rim point P, third side the next spoke): drawn
// back to half its crossing point's height above the third side, and kept
// nearer its own side still where that height leaves no room for two bands
// side by side along a link that runs into a narrow corner.
TEST(ClassicMedian, CrossingControlKeepsToItsSideOfANarrowFace) {
    using median_detail::Coin;
    using median_detail::Point2D;
    const double r = 45 / std::sin(kPi / 24);
    const Point2D centre{0, 0}, p{r, 0}, suivant{r * std::cos(kPi / 12), r * std::sin(kPi / 12)};
    Coin c;
    c.pj = centre, c.pi = p, c.pk = suivant;
    c.angle = (kPi - kPi / 12) / 2;
    c.triangle = true;
    auto hauteur = [&](Point2D q) {  // above the spoke centre-suivant, on P's side
        const double ux = suivant.x, uy = suivant.y, l = std::hypot(ux, uy);
        return (ux * q.y - uy * q.x) / l * -1;
    };
    const Point2D surLeRayon{r / 2, 0};                                  // the spoke's middle
    const Point2D surLeBord{(p.x + suivant.x) / 2, (p.y + suivant.y) / 2};  // the rim link's middle
    struct Cas {
        const char* name;
        Point2D depart;
        double largeur;
        bool triangle;
        double gardeMin, gardeMax;  // share of the starting height kept
    } cas[] = {
        {"spoke's middle, no room for two bands", surLeRayon, 30, true, 0.9 - 1e-9, 0.9 + 1e-9},
        {"spoke's middle, room for two thin bands", surLeRayon, 18, true, 0.5 - 1e-9, 0.5 + 1e-9},
        {"spoke's middle, a little short of room", surLeRayon, 25, true, 0.5 + 1e-3, 0.9 - 1e-3},
        {"rim link's middle: its far corner is wide", surLeBord, 30, true, 0.5 - 1e-9, 0.5 + 1e-9},
        {"not a triangle", surLeRayon, 30, false, -1e9, 1e9},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.name);
        c.triangle = k.triangle;
        // A control reaching right across the face, past the next spoke.
        const double h0 = hauteur(k.depart);
        ASSERT_GT(h0, 40);
        const Point2D loin{k.depart.x + 2 * h0 * std::cos(kPi / 12 + kPi / 2 + 0.3),
                           k.depart.y + 2 * h0 * std::sin(kPi / 12 + kPi / 2 + 0.3)};
        ASSERT_LT(hauteur(loin), 0);
        const Point2D q = median_detail::ControleDansSaMoitie(c, k.depart, loin, k.largeur, kPi / 4, false);
        if (!k.triangle) {
            EXPECT_EQ(q.x, loin.x);
            EXPECT_EQ(q.y, loin.y);
            continue;
        }
        EXPECT_GE(hauteur(q), k.gardeMin * h0);
        EXPECT_LE(hauteur(q), k.gardeMax * h0);
        // Drawn back along its own direction.
        EXPECT_NEAR((q.x - k.depart.x) * (loin.y - k.depart.y) - (q.y - k.depart.y) * (loin.x - k.depart.x), 0, 1e-6);
    }
}

// The same at other crossing angles, in the faces of rosettes of 12, 8 and
// 24 (corners of 30, 45 and 15 degrees at the centre) at bands 30: the
// control leaving the spoke's middle heads at the next spoke at the crossing
// angle less the centre's corner. Steeper than 25 degrees, the corner counts
// as narrow and the control keeps 9/10 of its height; else half of it, but
// for a corner under 20 degrees, where it keeps a share between, down to
// half where it heads at the spoke at 10 degrees.
TEST(ClassicMedian, CrossingControlHeadingSteeplyAtTheNextSpokeKeepsToItsSide) {
    using median_detail::Coin;
    using median_detail::Point2D;
    struct Cas {
        const char* name;
        int cotes;
        double angleCroisement;  // degrees
        double garde;            // share of the starting height kept
    } cas[] = {
        {"rosette of 12 at 45 degrees: heads at the spoke at 15", 12, 45, 0.5},
        {"rosette of 12 at 60 degrees: heads at the spoke at 30", 12, 60, 0.9},
        {"rosette of 8 at 60 degrees: heads at the spoke at 15", 8, 60, 0.5},
        {"rosette of 24 at 30 degrees: heads at the spoke at 15", 24, 30, 0.5 + 0.4 / 3},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.name);
        const double r = 45 / std::sin(kPi / k.cotes), centreAngle = 2 * kPi / k.cotes;
        const Point2D centre{0, 0}, p{r, 0}, suivant{r * std::cos(centreAngle), r * std::sin(centreAngle)};
        Coin c;
        c.pj = centre, c.pi = p, c.pk = suivant;
        c.angle = (kPi - centreAngle) / 2;
        c.triangle = true;
        auto hauteur = [&](Point2D q) {  // above the spoke centre-suivant, on P's side
            return (suivant.y * q.x - suivant.x * q.y) / r;
        };
        const Point2D depart{r / 2, 0};  // the spoke's middle
        const double h0 = hauteur(depart);
        ASSERT_LT(h0, 1.5 * 30);
        // The crossing's control, leaving at the crossing angle off the
        // spoke into the face, as long as it takes to reach the next spoke.
        const double a = k.angleCroisement * kPi / 180;
        const double l = h0 / std::sin(a - centreAngle);
        const Point2D loin{depart.x + l * std::cos(a), depart.y + l * std::sin(a)};
        ASSERT_NEAR(hauteur(loin), 0, 1e-9);
        const Point2D q = median_detail::ControleDansSaMoitie(c, depart, loin, 30, a, false);
        EXPECT_NEAR(hauteur(q), k.garde * h0, 1e-9);
        EXPECT_NEAR((q.x - depart.x) * (loin.y - depart.y) - (q.y - depart.y) * (loin.x - depart.x), 0, 1e-6);
    }
}

TEST(ClassicMedian, WideCornerGetsATip) {
    EngineDoc e;
    WorkedCorner(e);
    e.doc.CoeffCotesGrandAngle = 1.2;
    e.doc.CoeffLongueurPointeCoin = 0.8;
    e.doc.CoeffPointes = 2;
    e.doc.AngleTangenteCoin = 1.2;
    B_2_CalculTraitsMediansArray1(e.doc);
    const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    const int r = RowOf(e.doc, 1, 2, 3);
    ASSERT_NE(r, 0);
    EXPECT_EQ(t(r, Trait::kAngle), 270);
    const Pt pi{100, 0}, p0 = At(t, r, 1), pm = At(t, r, 9);
    EXPECT_NEAR(Dist(p0, At(t, r, 3)), 50 * 1.2, 1e-9);  // unhalved: d1 x CoeffCotesGrandAngle
    // Pm at ((d1 + d2) / 2) / 2 x CoeffLongueurPointeCoin on the bisector,
    // outside the corner; C2 and C3 at d1 x 0.3 x CoeffPointes from it.
    EXPECT_NEAR(Dist(pi, pm), 25 * 0.8, 1e-9);
    EXPECT_NEAR(AngleGap(Dir(pi, pm), kPi / 4), 0, 1e-9);
    EXPECT_NEAR(Dist(pm, At(t, r, 11)), 50 * 0.3 * 2, 1e-9);
    EXPECT_NEAR(AngleGap(Dir(pm, At(t, r, 11)), kPi / 4 + 1.2), 0, 1e-9);
    EXPECT_NEAR(AngleGap(Dir(pm, At(t, r, 13)), kPi / 4 - 1.2), 0, 1e-9);
    EXPECT_EQ(e.doc.LongueurPointe, 25 * 0.8);  // the last computed corner's: (2, 3, 2)
}

// Between two longitudinal walls the halves reach the wide corner along the
// lines the walls' offset off the links: the tip comes in to that offset
// from the point, each tangent up to its half's line, and the median line
// turns round the point one way only (out at the tip's own length, 25, it
// bent away from the point off each wall first). With a crossing at either
// end, walls set farther out than the tip, or round a dead end, the tip
// stays as it was.
TEST(ClassicMedian, WideCornerBetweenLongitudinalWallsTurnsRoundItsPointAlongTheirLines) {
    struct Cas {
        const char* nom;
        char code12, code23;
        double coeffL;
        bool tenue;
    } cas[] = {
        {"both walls", '4', '4', 1.5, true},
        {"a wall, then a crossing", '4', '1', 1.5, false},
        {"a crossing, then a wall", '1', '4', 1.5, false},
        {"walls farther out than the tip", '4', '4', 3, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EngineDoc e;
        WorkedCorner(e, k.code12, k.code23);
        e.doc.LargeurBande = 24;
        e.doc.CoeffLargeurBandeL = k.coeffL;
        e.doc.CoeffCotesGrandAngle = 1;
        e.doc.CoeffLongueurPointeCoin = 1;
        e.doc.CoeffPointes = 1;
        e.doc.AngleTangenteCoin = kPi / 2;
        B_2_CalculTraitsMediansArray1(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const int r = RowOf(e.doc, 1, 2, 3);
        ASSERT_NE(r, 0);
        ASSERT_EQ(t(r, Trait::kAngle), 270);
        const Pt pi{100, 0}, pm = At(t, r, 9);
        const double decalage = 24 / 2 * k.coeffL;
        EXPECT_NEAR(Dist(pi, pm), k.tenue ? decalage : 25, 1e-9);
        EXPECT_NEAR(AngleGap(Dir(pi, pm), kPi / 4), 0, 1e-9);
        // Half A from P0 (columns 1, 3, 11), half B from P1 (5, 7, 13).
        for (auto [bout, controle, tangente, sens] : {std::tuple{1, 3, 11, 1.0}, std::tuple{5, 7, 13, -1.0}}) {
            const Pt p = At(t, r, bout), q = At(t, r, controle), c = At(t, r, tangente);
            EXPECT_NEAR(AngleGap(Dir(pm, c), kPi / 4 + sens * kPi / 2), 0, 1e-9);
            auto vect = [](Pt a, Pt b, Pt c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); };
            if (k.tenue) {
                EXPECT_LT(Dist(pm, c), 15);
                // On its half's line: the wall's offset off the link.
                EXPECT_NEAR((c.x - p.x) * (q.y - p.y) - (c.y - p.y) * (q.x - p.x), 0, 1e-6);
                EXPECT_NEAR(std::fabs(bout == 1 ? p.y : p.x - 100), decalage, 1e-9);
                // One way round: the polygon from P0 turns the same way at
                // both controls.
                EXPECT_GE(vect(p, q, c) * vect(q, c, pm), -1e-9);
            } else {
                EXPECT_NEAR(Dist(pm, c), 15, 1e-9);
            }
        }
    }
    // Round a dead end at a wall both halves run along its one link, their
    // lines parallel: the tip stays beyond the end at its own length.
    EngineDoc e;
    MedianOnly(e.doc);
    e.Points({{100, 100}, {160, 180}});
    e.Links({{1, 2, '4'}});
    A_0_CalculsNouveauGraphe(e.doc);
    e.doc.LargeurBande = 24;
    e.doc.CoeffLargeurBandeL = 1.5;
    e.doc.CoeffLongueurPointeCoin = 1;
    B_2_CalculTraitsMediansArray1(e.doc);
    const int r = RowOf(e.doc, 1, 2, 1);
    ASSERT_NE(r, 0);
    EXPECT_NEAR(Dist(Pt{160, 180}, At(e.doc.ArrayStringBandelettes, r, 9)), 25, 1e-9);
}

TEST(ClassicMedian, DeadEndTipLiesBeyondThePoint) {
    EngineDoc e;
    MedianOnly(e.doc);
    e.Points({{100, 100}, {160, 180}});
    e.Links({{1, 2, '1'}});
    A_0_CalculsNouveauGraphe(e.doc);
    e.doc.CoeffLongueurPointeCoin = 1;
    B_2_CalculTraitsMediansArray1(e.doc);
    const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    const int r = RowOf(e.doc, 1, 2, 1);
    ASSERT_NE(r, 0);
    EXPECT_EQ(t(r, Trait::kAngle), 360);
    EXPECT_EQ(At(t, r, 1).x, At(t, r, 5).x);  // both ends at the link's middle
    const Pt pm = At(t, r, 9);
    EXPECT_NEAR(pm.x, 160 + 0.6 * 25, 1e-9);  // d1 / 2 = 25 along 1 -> 2
    EXPECT_NEAR(pm.y, 180 + 0.8 * 25, 1e-9);
}

TEST(ClassicMedian, CornerAtTheLimitIsSharp) {
    // The 90-degree corner with AngleLimiteCoin exactly 90 degrees is halved
    // (control lengths of the sharp rule); just below, it gets a tip.
    for (auto [limit, sharp] : std::vector<std::pair<double, bool>>{{90 * kPi / 180, true},
                                                                    {std::nextafter(90 * kPi / 180, 0.0), false}}) {
        EngineDoc e;
        WorkedCorner(e);
        e.doc.AngleLimiteCoin = limit;
        e.doc.CoeffCotesPetitAngle = 0.8;
        e.doc.CoeffCotesGrandAngle = 1;
        B_2_CalculTraitsMediansArray1(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const int r = RowOf(e.doc, 3, 2, 1);
        const double c1 = Dist(At(t, r, 1), At(t, r, 3));
        EXPECT_NEAR(c1, sharp ? 0.45 * (std::hypot(100, 100) / 2) * 0.8 / 2 : 50, 1e-9) << sharp;
    }
}

TEST(ClassicMedian, ControlDirections) {
    // Automatic angle: at the 90-degree corner both tangent angles are pi/4
    // (the corner's own and the dead end across the arriving link), whatever
    // AngleCroisement says. Waving follows this document's own switch. Walls
    // leave their link square ("3") or along it ("4").
    struct Cas {
        const char* name;
        char code;
        bool automatic, waving;
        double offset;  // of C1 from the arriving direction
    } cas[] = {
        {"fixed", '1', false, false, 0.3},    {"automatic", '1', true, false, kPi / 4},
        {"waving", '1', false, true, 0.3 + 0.2}, {"transverse", '3', false, false, kPi / 2},
        {"longitudinal", '4', true, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.name);
        EngineDoc e;
        WorkedCorner(e, c.code, c.code);
        e.doc.AngleCroisement = 0.3;
        e.doc.AngleOndulation = 0.2;
        e.doc.ListeParametresCourbeBooleanWindow[1] = c.automatic;
        e.doc.ListeParametresCourbeBooleanWindow[5] = c.waving;
        A_3_AnglesAdjacentsArray_testDelta(e.doc);
        B_2_CalculTraitsMediansArray1(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const int r = RowOf(e.doc, 3, 2, 1);
        EXPECT_NEAR(AngleGap(Dir(At(t, r, 1), UnhalvedC1(t, r)), kPi / 2 + c.offset), 0, 1e-9);
    }
}

// A 3 x 3 grid 90 apart whose crossings are shifted by 0.3, median lines
// only, drawn in method `type`: of links "2" shifted sideways (each strand
// turns back at a point of its own on every link), or with `code` "1" of
// links shifted along (each strand crosses a link at a point of its own).
namespace {
void GrilleDecalee(EngineDoc& e, const char* type, char code = '2') {
    MedianOnly(e.doc);
    e.doc.TypeEntrelacs = type;
    std::vector<std::pair<double, double>> points;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) points.push_back({100.0 + 90 * k, 100.0 + 90 * r});
    e.Points(points);
    std::vector<std::tuple<int, int, char>> liens;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            if (k < 2) liens.push_back({3 * r + k + 1, 3 * r + k + 2, code});
            if (r < 2) liens.push_back({3 * r + k + 1, 3 * r + k + 4, code});
        }
    e.Links(liens);
    A_0_CalculsNouveauGraphe(e.doc);
    (code == '2' ? e.doc.DeltaCroisementP : e.doc.DeltaCroisement) = 0.3;
}
}  // namespace

TEST(ClassicMedian, APenNibStrandTurnsBackAtAShiftedCrossingAcrossOrAlongTheNib) {
    // On a grid of links "2" shifted sideways the strand turns back at every
    // crossing: the two traits there leave the point on one side of its
    // link. With the nib at 45 degrees, at a crossing angle of 60 degrees
    // both leave on one side of the nib's line too, 15 and 75 degrees off
    // it, and the pen's bands would end there on the nib's segment with no
    // outline between them: the pen nib's trait nearer the line leaves along
    // it, and the other keeps the crossing angle. At 30 degrees they leave
    // on either side, at 45 one already runs along the line; a trait 35
    // degrees off the line is not turned that far; the other methods keep
    // the crossing angle.
    struct Cas {
        const char* type;
        double degres, nib;  // crossing angle, pen angle
        bool unCote;         // some crossing's classic traits leave on one side of the nib's line
        bool tourne;         // where they do, one leaves along the line instead
    } cas[] = {
        {"plume", 60, 45, true, true},     {"plume", 45, 30, true, true},    {"plume", 45, 10, true, false},
        {"plume", 30, 45, false, false},   {"plume", 45, 45, false, false},  {"arrondi", 60, 45, true, false},
        {"celtique", 60, 45, true, false},
    };
    struct Depart {
        Pt point;
        double direction;
    };
    auto departs = [](const char* type, double degres, double nib) {
        EngineDoc e;
        GrilleDecalee(e, type);
        e.doc.AngleCroisement = degres * kPi / 180;
        e.doc.AnglePLume = nib * kPi / 180;
        e.doc.LargeurBande = 24;
        B_2_CalculTraitsMediansArray1(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        std::vector<std::pair<Depart, Depart>> paires;  // the two traits leaving each crossing
        std::vector<Depart> seuls;
        for (int r = 1; r <= t.Ubound1(); ++r)
            for (int col : {1, 5}) {
                const Depart d{At(t, r, col), Dir(At(t, r, col), At(t, r, col + 2))};
                auto autre = std::find_if(seuls.begin(), seuls.end(),
                                          [&](const Depart& o) { return Dist(o.point, d.point) < 1e-6; });
                if (autre == seuls.end()) {
                    seuls.push_back(d);
                    continue;
                }
                paires.push_back({*autre, d});
                seuls.erase(autre);
            }
        EXPECT_TRUE(seuls.empty());
        return paires;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.degres) + ", nib " + std::to_string(c.nib));
        // The line the band's edges are moved along, and how far off it a
        // trait leaves (its sine, signed by the side).
        const double ligne = c.nib * kPi / 180 + kPi / 2;
        auto cote = [&](const Depart& d) { return std::sin(d.direction - ligne); };
        const auto reference = departs("arrondi", c.degres, c.nib);
        const auto paires = departs(c.type, c.degres, c.nib);
        ASSERT_EQ(paires.size(), 24u);  // two crossings on each of the 12 links
        ASSERT_EQ(reference.size(), paires.size());
        int unCote = 0;
        for (size_t k = 0; k < paires.size(); ++k) {
            const auto [a, b] = paires[k];
            const auto [ra, rb] = reference[k];
            ASSERT_LT(Dist(ra.point, a.point), 1e-9);
            const bool surLaLigne = std::fabs(cote(ra)) < 1e-9 || std::fabs(cote(rb)) < 1e-9;
            const bool memeCote = cote(ra) * cote(rb) > 0 && !surLaLigne;
            unCote += memeCote;
            const bool aTourne = AngleGap(a.direction, ra.direction) > 1e-9;
            const bool bTourne = AngleGap(b.direction, rb.direction) > 1e-9;
            const int tournes = aTourne + bTourne;
            EXPECT_EQ(tournes, c.tourne && memeCote ? 1 : 0) << "at (" << a.point.x << ", " << a.point.y << ")";
            if (tournes != 1) continue;
            // The one turned onto the line was the nearer to it; the other
            // leaves as the classic method's does.
            const Depart &tourne = aTourne ? a : b, &avant = aTourne ? ra : rb, &autreAvant = aTourne ? rb : ra;
            EXPECT_NEAR(cote(tourne), 0, 1e-9);
            EXPECT_LT(std::fabs(cote(avant)), std::fabs(cote(autreAvant)));
        }
        EXPECT_EQ(unCote > 0, c.unCote);
    }
}

TEST(ClassicMedian, APenNibStrandChangesLevelClearOfItsOtherHalfAtAShiftedCrossing) {
    // Where crossings are shifted apart, the strand has a point of its own
    // on each link, where one of its traits runs on into the next and
    // changes level. Each trait's level change (its middle, the edges' ends
    // where they end apart) lies beyond the nib's segment of the bands of
    // the traits it runs on into at its points:
    //   - on a grid of links "2" shifted sideways the strand turns back at
    //     its point. With the nib at 30 degrees, at some turns both traits
    //     leave the point on one side of the nib's line: the pen sweeps the
    //     second back over the first, and where the second changed level at
    //     its middle, 22 px from the turn, that lay inside the first's band
    //     of 30, the edges of the half on top showing across it;
    //   - on a grid of links "1" shifted along them, a corner point of two
    //     links has a ring of two traits, of 90 and 270 degrees, about it.
    //     With the nib at 15 or 75 degrees, nearly along a link, the nib's
    //     segment at the middle of the short trait reached the band of the
    //     long one where that leaves the short one's end: the middle was
    //     taken for the level change all the same, since from either end's
    //     point the long trait's line runs on round the ring to the other
    //     end, and the short trait looked to come back into the band it had
    //     left at each end there.
    using P = ModuleDessin::Point2D;
    auto dist = [](P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); };
    struct Cas {
        char code;
        double nib;
    } cas[] = {{'2', 30}, {'2', 45}, {'2', 0}, {'1', 15}, {'1', 75}, {'1', 45}};
    for (const Cas& c : cas) {
        const double nib = c.nib;
        SCOPED_TRACE(std::string("links ") + c.code + ", nib " + std::to_string(nib));
        EngineDoc e;
        GrilleDecalee(e, "plume", c.code);
        e.doc.AnglePLume = nib * kPi / 180;
        e.doc.LargeurBande = 30;
        B_2_CalculTraitsMediansArray1(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        auto at = [&](int r, int col) { return P{t(r, col), t(r, col + 1)}; };
        const P n = outils_contours::PointADistance({0, 0}, 1, e.doc.AnglePLume + kPi / 2);
        // The trait's median line, sampled from its half A's start to its half B's.
        auto ligne = [&](int r) {
            std::vector<P> l;
            const ModuleExportIllustrator::Cubic a{at(r, 1), at(r, 3), at(r, 11), at(r, 9)};
            const ModuleExportIllustrator::Cubic b{at(r, 5), at(r, 7), at(r, 13), at(r, 9)};
            for (int k = 0; k <= 64; ++k) l.push_back(outils_contours::PointSurCubique(a, k / 64.0));
            for (int k = 63; k >= 0; --k) l.push_back(outils_contours::PointSurCubique(b, k / 64.0));
            return l;
        };
        // How far along the nib q lies from a line (infinite where the nib's
        // line through q misses it).
        auto leLong = [&](P q, const std::vector<P>& l) {
            double plusPres = std::numeric_limits<double>::infinity();
            for (size_t k = 1; k < l.size(); ++k) {
                auto travers = [&](P p) { return (p.x - q.x) * n.y - (p.y - q.y) * n.x; };
                const double s0 = travers(l[k - 1]), s1 = travers(l[k]);
                if ((s0 > 0 && s1 > 0) || (s0 < 0 && s1 < 0) || s0 == s1) continue;
                const P p{l[k - 1].x + (l[k].x - l[k - 1].x) * s0 / (s0 - s1),
                           l[k - 1].y + (l[k].y - l[k - 1].y) * s0 / (s0 - s1)};
                plusPres = std::min(plusPres, std::fabs((p.x - q.x) * n.x + (p.y - q.y) * n.y));
            }
            return plusPres;
        };
        auto cote = [&](P de, P q) { return n.x * (q.y - de.y) - n.y * (q.x - de.x); };
        int turns = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const PlacementsDemiTraits places = RegleDessusDessous(CodeDuMorceau(t(r, Trait::kCodeArrivee)),
                                                                   CodeDuMorceau(t(r, Trait::kCodeDepart)));
            if (places.a == places.b) continue;
            const std::vector<P> soi = ligne(r);
            // The level change: the middle, or the two edges' ends apart.
            std::vector<P> changements;
            if (t(r, Trait::kCoupeBord1) > 0) {
                // (The trait's cubic, halved at its middle's parameter u.)
                const double u = t(r, Trait::kCoupeMilieu);
                const P p0 = at(r, 1), c1 = at(r, 3), c4 = at(r, 7), p1 = at(r, 5);
                const ModuleExportIllustrator::Cubic entiere{
                    p0, {p0.x + (c1.x - p0.x) / u, p0.y + (c1.y - p0.y) / u},
                    {p1.x + (c4.x - p1.x) / (1 - u), p1.y + (c4.y - p1.y) / (1 - u)}, p1};
                for (int col : {Trait::kCoupeBord1, Trait::kCoupeBord2}) {
                    const P m = outils_contours::PointSurCubique(entiere, t(r, col));
                    const double cote = col == Trait::kCoupeBord1 ? 1 : -1;
                    changements.push_back({m.x + cote * n.x * 15, m.y + cote * n.y * 15});
                }
            } else {
                const P m = at(r, 9);
                changements = {{m.x + n.x * 15, m.y + n.y * 15}, {m.x - n.x * 15, m.y - n.y * 15}};
            }
            for (int col : {1, 5}) {
                const P s = at(r, col);
                for (int q = 1; q <= t.Ubound1(); ++q)
                    for (int autre : {1, 5}) {
                        if (q == r || dist(at(q, autre), s) > 1e-6) continue;
                        // (The turns where both leave the point on one side of the nib's line.)
                        const P loin = at(q, autre + 2), ici = at(r, col + 2);
                        turns += cote(s, loin) * cote(s, ici) > 0;
                        for (P bout : changements)
                            EXPECT_GE(leLong(bout, ligne(q)), 15 - 1e-6)
                                << "row " << r << " changes level inside row " << q << "'s band at (" << bout.x
                                << ", " << bout.y << ")";
                    }
            }
        }
        if (c.code == '2' && nib == 30) {
            EXPECT_GT(turns, 0);
        }
    }
}

// At a crossing "2" shifted sideways, a trait's cubic that crosses itself or
// bends one way between two bends the other has its controls drawn in along
// their directions until it bends one way, or makes one S; any other cubic
// keeps its controls. (The cubics of traits of free-hand knots at a shift of
// 0.3: the curl round a 43 degree corner whose crossing points lie 13 px
// apart; the others drawn on a chord of 10.)
TEST(ClassicMedian, AShiftedCrossingsTraitThatLoopsOrDentsHasItsControlsDrawnIn) {
    using median_detail::Point2D;
    auto point = [](const std::array<Point2D, 4>& q, double t) {
        const double a = (1 - t) * (1 - t) * (1 - t), b = 3 * (1 - t) * (1 - t) * t, c = 3 * (1 - t) * t * t,
                     d = t * t * t;
        return Point2D{a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x,
                       a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y};
    };
    // The runs of turns one way of the cubic taken on 400 chords (turns under
    // a hundredth of a degree left out), and whether two of its chords cross.
    auto mesurer = [&](const std::array<Point2D, 4>& q, int& changements, bool& recoupe) {
        std::vector<Point2D> p;
        for (int k = 0; k <= 400; ++k) p.push_back(point(q, k / 400.0));
        changements = 0;
        int signe = 0;
        for (size_t k = 1; k + 1 < p.size(); ++k) {
            const double ax = p[k].x - p[k - 1].x, ay = p[k].y - p[k - 1].y;
            const double bx = p[k + 1].x - p[k].x, by = p[k + 1].y - p[k].y;
            const double v = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
            if (std::fabs(v) < kPi / 18000) continue;
            const int s = v > 0 ? 1 : -1;
            if (signe != 0 && s != signe) ++changements;
            signe = s;
        }
        auto cote = [](Point2D a, Point2D b, Point2D c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        recoupe = false;
        for (size_t i = 1; i < p.size() && !recoupe; ++i)
            for (size_t j = i + 2; j < p.size() && !recoupe; ++j)
                recoupe = cote(p[i - 1], p[i], p[j - 1]) * cote(p[i - 1], p[i], p[j]) < 0 &&
                          cote(p[j - 1], p[j], p[i - 1]) * cote(p[j - 1], p[j], p[i]) < 0;
    };
    const std::array<Point2D, 4> boucle{
        {{503.324, 570.377}, {522.916, 573.915}, {499.35, 577.406}, {515.742, 565.128}}};
    struct Cas {
        const char* nom;
        std::array<Point2D, 4> q;
        double decalage;
        bool decaleA, decaleB, retouche;
    } cas[] = {
        {"a curl between crossing points 13 px apart", boucle, 0.3, true, true, true},
        {"the same with one end shifted", boucle, 0.3, false, true, true},
        {"the same at no shift", boucle, 0, true, true, false},
        {"the same at ends not shifted", boucle, 0.3, false, false, false},
        {"a dent between two bends the other way", {{{0, 0}, {12.431, 0.228}, {6.236, -13.022}, {10, 0}}}, 0.3, true,
         false, true},
        {"a line bending one way", {{{0, 0}, {0, 5}, {10, 5}, {10, 0}}}, 0.3, true, true, false},
        {"an S", {{{0, 0}, {4, 3}, {6, -3}, {10, 0}}}, 0.3, true, true, false},
        {"a hump bending back a fraction of a degree at its ends", {{{0, 0}, {6, -1.2}, {4, -1.2}, {10, 0}}}, 0.3,
         true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        e.doc.DeltaCroisementP = c.decalage;
        Point2D c1 = c.q[1], c4 = c.q[2];
        median_detail::BornerLesControlesDecalesDeCote(e.doc, c.decaleA, c.decaleB, c.q[0], c1, c4, c.q[3]);
        const bool retouche = c1.x != c.q[1].x || c1.y != c.q[1].y || c4.x != c.q[2].x || c4.y != c.q[2].y;
        EXPECT_EQ(retouche, c.retouche);
        if (!c.retouche) continue;
        int avant = 0, apres = 0;
        bool recoupeAvant = false, recoupeApres = false;
        mesurer(c.q, avant, recoupeAvant);
        mesurer({c.q[0], c1, c4, c.q[3]}, apres, recoupeApres);
        EXPECT_TRUE(recoupeAvant || avant >= 2) << avant;
        EXPECT_FALSE(recoupeApres);
        EXPECT_LE(apres, 1);
        // Drawn in along their own directions, never lengthened.
        for (auto [bout, avantC, apresC] : {std::tuple{c.q[0], c.q[1], c1}, std::tuple{c.q[3], c.q[2], c4}}) {
            const double lx = avantC.x - bout.x, ly = avantC.y - bout.y, mx = apresC.x - bout.x, my = apresC.y - bout.y;
            EXPECT_NEAR(lx * my - ly * mx, 0, 1e-9 * (lx * lx + ly * ly));
            EXPECT_GT(lx * mx + ly * my, 0);
            EXPECT_LE(std::hypot(mx, my), std::hypot(lx, ly) + 1e-12);
        }
    }
}

TEST(ClassicMedian, EachRunRebuildsTheTable) {
    EngineDoc e;
    WorkedCorner(e, '1', '4');
    DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    t.Redim(9, 46);
    for (int r = 1; r <= 9; ++r)
        for (int c = 0; c <= 46; ++c) t(r, c) = 7;
    B_2_CalculTraitsMediansArray1(e.doc);
    const CornerTable& corners = e.doc.ArrayStringPointsDessin;
    ASSERT_EQ(t.Ubound1(), corners.Count());
    ASSERT_EQ(t.Ubound2(), 46);
    for (int r = 1; r <= t.Ubound1(); ++r) {
        EXPECT_EQ(t(r, Trait::kLigneCoin), r);
        EXPECT_EQ(t(r, 17), corners.Row(r).arriving);
        EXPECT_EQ(t(r, 19), corners.Row(r).leaving);
        for (int c : {0, 21, 23, 28, 29, 32, 40, 45, 46}) EXPECT_EQ(t(r, c), 0) << r << " " << c;
    }
    // A graph without links: no rows.
    e.doc.ListBoxPointsGraphe.DeleteAllRows();
    A_0_CalculsNouveauGraphe(e.doc);
    B_2_CalculTraitsMediansArray1(e.doc);
    EXPECT_EQ(t.Ubound1(), 0);
}

TEST(ClassicMedian, DegenerateLinksAndUnknownCodesStayFinite) {
    // Points on one place and a code no button writes ("X", from a file).
    EngineDoc e;
    MedianOnly(e.doc);
    e.Points({{100, 100}, {100, 100}, {300, 100}, {300, 200}});
    e.Links({{1, 2, '1'}, {3, 4, 'X'}, {2, 3, '2'}});
    A_0_CalculsNouveauGraphe(e.doc);
    e.doc.AngleLimiteCoin = 2 * kPi;  // every corner sharp, dead ends included
    B_2_CalculTraitsMediansArray1(e.doc);
    const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    EXPECT_GT(t.Ubound1(), 0);
    EXPECT_TRUE(Finite(t));
    const int r = RowOf(e.doc, 3, 4, 3);
    ASSERT_NE(r, 0);
    EXPECT_EQ(At(t, r, 1).x, 300);  // the unknown code's point: the link's middle
    EXPECT_EQ(At(t, r, 1).y, 150);
}

TEST(ClassicMedian, EmissionOfMedianPieces) {
    std::mt19937 rng(4);
    struct Cas {
        const char* method;
        bool outlines;
        size_t perHalf;  // shapes per half
    } cas[] = {{"arrondi", false, 1}, {"zellige", false, 3}, {"Zellige", false, 3}, {"celtique", true, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.method);
        EngineDoc e;
        MedianOnly(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = c.method;
        e.doc.ListeParametresAffichageWindow[4] = c.outlines;
        planes::Load(e, planes::Grid(3, 4, 40, rng), '1');
        auto before = std::make_shared<fw::Group2D>();
        e.doc.BandelettesDessusGroup2D = before;
        B_2_CalculTraitsMediansArray1(e.doc);
        const int traits = e.doc.ArrayStringBandelettes.Ubound1();
        if (c.outlines) {
            EXPECT_EQ(e.doc.BandelettesDessusGroup2D, before);
            continue;
        }
        ASSERT_NE(e.doc.BandelettesDessusGroup2D, before);
        EXPECT_EQ(static_cast<size_t>(e.doc.BandelettesDessusGroup2D->Count()), traits * c.perHalf);
        EXPECT_EQ(static_cast<size_t>(e.doc.BandelettesDessousGroup2D->Count()), traits * c.perHalf);
    }
}

// ---- Encapsulation ----------------------------------------------------------------

namespace {

void Encapsulation(EngineDoc& e, const planes::Graph& g, char code = '1') {
    MedianOnly(e.doc);
    e.doc.ListeParametresCourbeStringWindow[1] = "Encapsulation";
    e.doc.TypeEntrelacs = "Encapsulation";
    planes::Load(e, g, code);
    B_1_ReconnaissancePolygonesGrapheNewArray(e.doc);
    B_1_CalculDuGrapheDualArray(e.doc);
}

bool FramePoint(const std::string& cell, Pt& p) {
    if (fw::CountFields(cell, "*") < 2) return false;
    p = {fw::Val(fw::NthField(cell, "*", 1)), fw::Val(fw::NthField(cell, "*", 2))};
    return true;
}

}  // namespace

TEST(EncapsulationMedian, WideCornersPassThroughTheirFramePoint) {
    std::mt19937 rng(12);
    for (double w : {1.0, 0.0, -1.0}) {
        SCOPED_TRACE(w);
        EngineDoc e;
        Encapsulation(e, planes::Grid(3, 4, 40, rng));
        e.doc.CoeffPointes = w;
        B_2_CalculTraitsMedianEncapsulationArray(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const CornerTable& corners = e.doc.ArrayStringPointsDessin;
        ASSERT_EQ(t.Ubound1(), corners.Count());
        int wide = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            EXPECT_EQ(t(r, Trait::kLigneCoin), r);
            EXPECT_EQ(t(r, 18), corners.Row(r).corner);
            if (!(t(r, Trait::kAngle) * kPi / 180 > e.doc.AngleLimiteCoin)) continue;
            ++wide;
            Pt pm, q7, q9;
            ASSERT_TRUE(FramePoint(corners.Cell(r, 8), pm) && FramePoint(corners.Cell(r, 7), q7) &&
                        FramePoint(corners.Cell(r, 9), q9));
            EXPECT_EQ(At(t, r, 9).x, pm.x);
            EXPECT_EQ(At(t, r, 9).y, pm.y);
            // C2 on the way from Pm to Q7: midway (1), a quarter (0), on Pm (-1).
            const double f = (1 + w) / 4;
            EXPECT_NEAR(t(r, 11), pm.x + f * (q7.x - pm.x), 1e-9);
            EXPECT_NEAR(t(r, 12), pm.y + f * (q7.y - pm.y), 1e-9);
            EXPECT_NEAR(t(r, 13), pm.x + f * (q9.x - pm.x), 1e-9);
            EXPECT_NEAR(t(r, 14), pm.y + f * (q9.y - pm.y), 1e-9);
        }
        EXPECT_GT(wide, 0);
    }
}

TEST(EncapsulationMedian, CornerWithoutFrameGetsATipNotTheOrigin) {
    std::mt19937 rng(13);
    EngineDoc e;
    Encapsulation(e, planes::Grid(2, 3, 40, rng));
    CornerTable& corners = e.doc.ArrayStringPointsDessin;
    int wide = 0;
    for (int r = 1; r <= corners.Count(); ++r)
        if (corners.Row(r).angle > 181) {
            wide = r;
            break;
        }
    ASSERT_NE(wide, 0);
    for (int c : {7, 8, 9}) corners.SetCell(wide, c, "0");
    B_2_CalculTraitsMedianEncapsulationArray(e.doc);
    const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
    const Pt pi{e.doc.ListBoxPointsGraphe.X(corners.Row(wide).corner - 1),
                e.doc.ListBoxPointsGraphe.Y(corners.Row(wide).corner - 1)};
    const double d1 = 20, d2 = 20;  // half links of the grid step 40
    EXPECT_NEAR(Dist(At(t, wide, 9), pi), (((d1 + d2) / 2) / 2) * e.doc.CoeffLongueurPointeCoin, 1e-9);
}

TEST(EncapsulationMedian, EveryCornerGetsARowWhateverItsCodes) {
    std::mt19937 rng(14);
    const char codes[] = {'1', '2', '3', '4', 'R', 'S', 'T', 'U', 'V', 'W'};
    for (char code : codes) {
        SCOPED_TRACE(std::string(1, code));
        EngineDoc e;
        Encapsulation(e, planes::Grid(3, 3, 40, rng), code);
        B_2_CalculTraitsMedianEncapsulationArray(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        ASSERT_EQ(t.Ubound1(), e.doc.ArrayStringPointsDessin.Count());
        EXPECT_TRUE(Finite(t));
        // The crossing points lie near their links' middles.
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const GraphTable& g = e.doc.ListBoxPointsGraphe;
            const int j = static_cast<int>(t(r, 17)), i = static_cast<int>(t(r, 18));
            const Pt m{(g.X(j - 1) + g.X(i - 1)) / 2, (g.Y(j - 1) + g.Y(i - 1)) / 2};
            EXPECT_LE(Dist(At(t, r, 1), m), 20.0) << r;
        }
    }
}

TEST(EncapsulationMedian, CrossingPointsOfTheWorkedCorner) {
    // The worked corner's four corners: (1, 2, 3) turns 270 degrees and
    // passes through its frame point, (3, 2, 1) turns 90 degrees and is cut
    // in half (its ends written again from the halves), (2, 1, 2) and
    // (2, 3, 2) are dead ends. Band width 10; each case also sets the values
    // that its code must not read.
    struct Coin {
        int j, i, k;
        Pt p0, p1;
    };
    struct Cas {
        const char* nom;
        char code;
        double delta, deltaP, coeffT, coeffL;
        std::vector<Coin> coins;
    };
    const Cas cas[] = {
        {"1 at its midpoint", '1', 0, 0.4, 1.5, 0.5,
         {{1, 2, 3, {50, 0}, {100, 50}}, {3, 2, 1, {100, 50}, {50, 0}}, {2, 1, 2, {50, 0}, {50, 0}},
          {2, 3, 2, {100, 50}, {100, 50}}}},
        {"1 moved towards the corner point", '1', 0.2, 0.4, 1.5, 0.5,
         {{1, 2, 3, {60, 0}, {100, 40}}, {3, 2, 1, {100, 40}, {60, 0}}, {2, 1, 2, {40, 0}, {40, 0}},
          {2, 3, 2, {100, 60}, {100, 60}}}},
        {"2 moved to the left of the travel", '2', 0.3, 0.2, 1.5, 0.5,
         {{1, 2, 3, {50, -10}, {110, 50}}, {3, 2, 1, {90, 50}, {50, 10}}, {2, 1, 2, {50, 10}, {50, -10}},
          {2, 3, 2, {110, 50}, {90, 50}}}},
        {"3 moved towards the corner point by the band", '3', 0.2, 0.2, 1.5, 0.5,
         {{1, 2, 3, {57.5, 0}, {100, 42.5}}, {3, 2, 1, {100, 42.5}, {57.5, 0}}, {2, 1, 2, {42.5, 0}, {42.5, 0}},
          {2, 3, 2, {100, 57.5}, {100, 57.5}}}},
        {"4 moved to the left of the travel by the band", '4', 0.2, 0.2, 1.5, 0.5,
         {{1, 2, 3, {50, -2.5}, {102.5, 50}}, {3, 2, 1, {97.5, 50}, {50, 2.5}}, {2, 1, 2, {50, 2.5}, {50, -2.5}},
          {2, 3, 2, {102.5, 50}, {97.5, 50}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        MedianOnly(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = "Encapsulation";
        e.doc.TypeEntrelacs = "Encapsulation";
        e.Points({{0, 0}, {100, 0}, {100, 100}});
        e.Links({{1, 2, c.code}, {2, 3, c.code}});
        A_0_CalculsNouveauGraphe(e.doc);
        B_1_ReconnaissancePolygonesGrapheNewArray(e.doc);
        B_1_CalculDuGrapheDualArray(e.doc);
        e.doc.DeltaCroisement = c.delta;
        e.doc.DeltaCroisementP = c.deltaP;
        e.doc.LargeurBande = 10;
        e.doc.CoeffLargeurBandeT = c.coeffT;
        e.doc.CoeffLargeurBandeL = c.coeffL;
        B_2_CalculTraitsMedianEncapsulationArray(e.doc);
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        ASSERT_EQ(t.Ubound1(), 4);
        for (const Coin& k : c.coins) {
            SCOPED_TRACE("corner " + std::to_string(k.j) + ", " + std::to_string(k.i) + ", " + std::to_string(k.k));
            const int r = RowOf(e.doc, k.j, k.i, k.k);
            ASSERT_NE(r, 0);
            EXPECT_NEAR(t(r, 1), k.p0.x, 1e-9);
            EXPECT_NEAR(t(r, 2), k.p0.y, 1e-9);
            EXPECT_NEAR(t(r, 5), k.p1.x, 1e-9);
            EXPECT_NEAR(t(r, 6), k.p1.y, 1e-9);
            EXPECT_EQ(t(r, Trait::kCodeArrivee), c.code);
            EXPECT_EQ(t(r, Trait::kCodeDepart), c.code);
        }
    }
}

TEST(EncapsulationMedian, StrandsMatchTheClassicMethod) {
    std::mt19937 rng(15);
    for (auto [m, n] : std::vector<std::pair<int, int>>{{3, 3}, {4, 6}, {3, 5}}) {
        EngineDoc e;
        Encapsulation(e, planes::Grid(m, n, 40, rng));
        e.doc.ListeParametresCouleursBooleanWindow[1] = true;
        B_2_CalculTraitsMedianEncapsulationArray(e.doc);
        EXPECT_EQ(static_cast<int>(Strands(e.doc.ArrayStringBandelettes).size()), std::gcd(m, n));
        EXPECT_EQ(e.doc.BandelettesDessusGroup2D->Count(), e.doc.ArrayStringBandelettes.Ubound1());
    }
}

// ---- Tips that keep clear of the other traits --------------------------------------------

namespace {

// The line of trait row r as drawn: P0, C1, C2, Pm and Pm, C3, C4, P1, as
// control polygons for the straight drawers, else as cubics at 16 steps.
std::vector<Pt> LigneDessinee(const DoubleArray2D& t, int r, bool droit) {
    const int colonnes[7] = {1, 3, 11, 9, 13, 7, 5};
    Pt c[7];
    for (int k = 0; k < 7; ++k) c[k] = At(t, r, colonnes[k]);
    if (droit) return {c, c + 7};
    std::vector<Pt> p;
    for (int h = 0; h < 2; ++h)
        for (int s = h; s <= 16; ++s) {
            const Pt* q = c + 3 * h;
            const double u = s / 16.0, v = 1 - u;
            const double b0 = v * v * v, b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
            p.push_back({b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x,
                         b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y});
        }
    return p;
}

double EcartDesLignes(const std::vector<Pt>& a, const std::vector<Pt>& b) {
    double d = 1e300;
    for (Pt q : a) d = std::min(d, DistancePolyligne(q, b));
    for (Pt q : b) d = std::min(d, DistancePolyligne(q, a));
    return d;
}

// Whether the segments ab and cd cross.
bool Croisent(Pt a, Pt b, Pt c, Pt d) {
    auto cote = [](Pt p, Pt q, Pt r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    return cote(a, b, c) * cote(a, b, d) < 0 && cote(c, d, a) * cote(c, d, b) < 0;
}

// The trait row of the corner at point i inside the triangle (its angle below 180).
int CoinInterieur(const DocumentModel& doc, int i) {
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    for (int r = 1; r <= t.Ubound1(); ++r)
        if (t(r, Trait::kPointCoin) == i && t(r, Trait::kAngle) < 180) return r;
    return 0;
}

}  // namespace

// Two dead ends side by side: points 3 and 4 hang `ecart` apart below the
// link 1-2, each on a link 100 long. Their loops face each other across the
// gap; where their bands (30 wide) would run into each other, both tips are
// drawn smaller about their crossing point (the middle of their link), their
// lines leaving it as before, until their lines lie a band width apart
// (less a twelfth); far apart, they are drawn as a lone dead end's.
TEST(ClassicMedian, DeadEndsSideBySideKeepClearOfEachOther) {
    struct Cas {
        const char* methode;
        double ecart;
        bool plusPetites;
    } const cas[] = {{"arrondi", 55, true},       {"arrondi", 300, false},       {"Zellige", 70, true},
                     {"Zellige", 300, false},     {"Encapsulation", 60, true},  {"Encapsulation", 300, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.methode) + ", " + std::to_string(c.ecart));
        const bool encapsulation = std::string(c.methode) == "Encapsulation";
        const bool droit = std::string(c.methode) == "Zellige";
        auto dessiner = [&](EngineDoc& e, double ecart) {
            planes::Graph g;
            g.points = {{100, 100}, {100 + ecart, 100}, {100, 200}, {100 + ecart, 200}};
            g.links = {{1, 2}, {1, 3}, {2, 4}};
            if (encapsulation) {
                Encapsulation(e, g);
            } else {
                MedianOnly(e.doc);
                e.doc.ListeParametresCourbeStringWindow[1] = c.methode;
                planes::Load(e, g);
            }
            e.doc.LargeurBande = 30;
            if (encapsulation)
                B_2_CalculTraitsMedianEncapsulationArray(e.doc);
            else
                B_2_CalculTraitsMediansArray1(e.doc);
        };
        EngineDoc e, seul;
        dessiner(e, c.ecart);
        dessiner(seul, 1000);
        const DoubleArray2D &t = e.doc.ArrayStringBandelettes, &s = seul.doc.ArrayStringBandelettes;
        const int r3 = RowOf(e.doc, 1, 3, 1), r4 = RowOf(e.doc, 2, 4, 2);
        ASSERT_NE(r3, 0);
        ASSERT_NE(r4, 0);
        ASSERT_EQ(RowOf(seul.doc, 1, 3, 1), r3);
        // The lone dead end's loop, moved with its point.
        for (int r : {r3, r4}) {
            const double dx = r == r4 ? c.ecart - 1000 : 0;
            const Pt p0 = At(t, r, 1), pm = At(t, r, 9), p0s = {s(r, 1) + dx, s(r, 2)}, pms = {s(r, 9) + dx, s(r, 10)};
            EXPECT_NEAR(Dist(p0, p0s), 0, 1e-9);
            EXPECT_NEAR(Dist(At(t, r, 5), p0), 0, 1e-9);
            // The tip on the way from the crossing point to the lone tip.
            const double loin = Dist(p0s, pms), e_ = Dist(p0, pm) / loin;
            EXPECT_NEAR(Dist(pm, p0) + Dist(pm, pms), loin, 1e-6);
            if (c.plusPetites) {
                EXPECT_LT(e_, 1 - 1e-9);
                EXPECT_GE(e_, 0.5 - 1e-9);
            } else {
                EXPECT_NEAR(e_, 1, 1e-12);
            }
            // Both halves leave the crossing point along the lone loop's directions.
            for (int col : {3, 7}) {
                const Pt k = At(t, r, col), ks = {s(r, col) + dx, s(r, col + 1)};
                EXPECT_NEAR(Dir(p0, k), Dir(p0s, ks), 1e-9) << "column " << col;
            }
        }
        const double ecart = EcartDesLignes(LigneDessinee(t, r3, droit), LigneDessinee(t, r4, droit));
        EXPECT_GE(ecart, 30 * 11.0 / 12 - 1e-6);
    }
}

// A thin triangle 24-12-17 of a free-hand graph (points 1, 2, 3 here), its
// wide corner at 2 (125 degrees); across its long side 1-3 the strand of
// the corner (1, 3, 4) crosses it. The trait of the wide corner bulged
// across to that crossing, its band running into that strand's, and was
// drawn smaller about its crossing points; its crossing controls now keep
// it off the crossings across its face (ControleDansSaMoitie), and it is
// drawn as without the strand beside (the link 3-4 taken out), leaving its
// crossing points along the same directions, bulging no more, its line a
// band width (less a twelfth) from the other's; the other trait, which runs
// into it at its own crossing point, keeps its place.
TEST(ClassicMedian, TheWideCornerOfAThinFaceGivesWayToTheStrandAcrossIt) {
    for (const char* methode : {"arrondi", "Zellige"}) {
        SCOPED_TRACE(methode);
        const bool droit = std::string(methode) == "Zellige";
        auto dessiner = [&](EngineDoc& e, bool avecLeBrin) {
            MedianOnly(e.doc);
            e.doc.ListeParametresCourbeStringWindow[1] = methode;
            planes::Graph g;
            g.points = {{380, 466}, {448, 371}, {409, 259}, {272, 214}};
            g.links = {{1, 2}, {2, 3}, {3, 1}};
            if (avecLeBrin) g.links.push_back({3, 4});
            planes::Load(e, g);
            e.doc.LargeurBande = 24;
            B_2_CalculTraitsMediansArray1(e.doc);
        };
        EngineDoc e, seul;
        dessiner(e, true);
        dessiner(seul, false);
        const DoubleArray2D &t = e.doc.ArrayStringBandelettes, &s = seul.doc.ArrayStringBandelettes;
        const int r = RowOf(e.doc, 1, 2, 3), rs = RowOf(seul.doc, 1, 2, 3), autre = RowOf(e.doc, 1, 3, 4);
        ASSERT_NE(r, 0);
        ASSERT_NE(rs, 0);
        ASSERT_NE(autre, 0);
        ASSERT_NEAR(t(r, Trait::kAngle), 125.2, 0.1);
        const Pt p0 = At(t, r, 1), p1 = At(t, r, 5);
        EXPECT_NEAR(Dist(p0, At(s, rs, 1)), 0, 1e-9);
        EXPECT_NEAR(Dist(p1, At(s, rs, 5)), 0, 1e-9);
        EXPECT_NEAR(Dir(p0, At(t, r, 3)), Dir(p0, At(s, rs, 3)), 1e-9);
        EXPECT_NEAR(Dir(p1, At(t, r, 7)), Dir(p1, At(s, rs, 7)), 1e-9);
        // How far the line strays from the chord P0 P1.
        auto bombe = [&](const DoubleArray2D& u, int q) {
            double m = 0;
            for (Pt p : LigneDessinee(u, q, droit)) {
                const double cx = p1.x - p0.x, cy = p1.y - p0.y;
                m = std::max(m, std::fabs(cx * (p.y - p0.y) - cy * (p.x - p0.x)) / std::hypot(cx, cy));
            }
            return m;
        };
        EXPECT_LE(bombe(t, r), bombe(s, rs) + 1e-9);
        EXPECT_GE(EcartDesLignes(LigneDessinee(t, r, droit), LigneDessinee(t, autre, droit)), 24 * 11.0 / 12 - 1e-6);
        // The other trait is the classic cubic of its corner, as drawn alone.
        EngineDoc lui;
        MedianOnly(lui.doc);
        lui.doc.ListeParametresCourbeStringWindow[1] = methode;
        lui.Points({{380, 466}, {448, 371}, {409, 259}, {272, 214}});
        lui.Links({{1, 3, '1'}, {3, 4, '1'}});
        A_0_CalculsNouveauGraphe(lui.doc);
        lui.doc.LargeurBande = 24;
        B_2_CalculTraitsMediansArray1(lui.doc);
        const int rl = RowOf(lui.doc, 1, 3, 4);
        ASSERT_NE(rl, 0);
        for (int c : {1, 3, 5, 7}) EXPECT_NEAR(Dist(At(t, autre, c), At(lui.doc.ArrayStringBandelettes, rl, c)), 0, 1e-9);
    }
}

TEST(ClassicMedian, TraitsOfANarrowTriangleDoNotCrossAgain) {
    // A triangle with a narrow corner at point 1, its two long sides 345
    // (a rosette's face): the traits round its two wide corners leave the
    // crossing of the short side together; they part there and must not meet
    // again on their way to the long sides' crossings (where their controls,
    // long as the long sides and tilted by the crossing angle, reached across
    // the face, they crossed each other twice more).
    struct Cas {
        double angle;  // degrees at point 1
        const char* methode;
    } cas[] = {{10, "arrondi"}, {15, "arrondi"}, {24, "arrondi"}, {60, "arrondi"},
               {10, "Encapsulation"}, {15, "Encapsulation"}, {24, "Encapsulation"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.methode) + " " + std::to_string(c.angle));
        EngineDoc e;
        MedianOnly(e.doc);
        e.doc.ListeParametresCourbeStringWindow[1] = c.methode;
        e.doc.TypeEntrelacs = c.methode;
        e.doc.AngleCroisement = kPi / 4;
        const double a = c.angle * kPi / 180;
        e.Points({{0, 0}, {345, 0}, {345 * std::cos(a), -345 * std::sin(a)}});
        e.Links({{1, 2, '1'}, {2, 3, '1'}, {3, 1, '1'}});
        A_0_CalculsNouveauGraphe(e.doc);
        if (std::string(c.methode) == "Encapsulation") {
            B_1_ReconnaissancePolygonesGrapheNewArray(e.doc);
            B_1_CalculDuGrapheDualArray(e.doc);
            B_2_CalculTraitsMedianEncapsulationArray(e.doc);
        } else {
            B_2_CalculTraitsMediansArray1(e.doc);
        }
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        const int r2 = CoinInterieur(e.doc, 2), r3 = CoinInterieur(e.doc, 3);
        ASSERT_NE(r2, 0);
        ASSERT_NE(r3, 0);
        const std::vector<Pt> l2 = LigneDessinee(t, r2, false), l3 = LigneDessinee(t, r3, false);
        const Pt milieu{(345 + 345 * std::cos(a)) / 2, -345 * std::sin(a) / 2};
        int croisements = 0;
        for (size_t i = 1; i < l2.size(); ++i)
            for (size_t k = 1; k < l3.size(); ++k)
                if (Dist(l2[i], milieu) > 1 && Dist(l3[k], milieu) > 1 && Croisent(l2[i - 1], l2[i], l3[k - 1], l3[k]))
                    ++croisements;
        EXPECT_EQ(croisements, 0);
    }
}

// The disc the search for a reshaped trait bounds its cross-sections by
// holds the point at lambda along the half cross-section of every cubic of
// the family, at every parameter of the piece; and it is a tight bound on a
// short piece of one cubic (a loose one would pass every shape over).
TEST(ReshapedTraits, TheDiscOfAFamilyHoldsTheCrossSectionsOfItsCubics) {
    using median_detail::Point2D;
    using Cubic = ModuleExportIllustrator::Cubic;
    const double demi = 12;
    struct Cas {
        const char* nom;
        Cubic c;
    };
    const Cas cubiques[] = {
        {"gentle", {{0, 0}, {10, 4}, {30, 4}, {40, 0}}},
        {"S bend", {{0, 0}, {20, 15}, {10, -15}, {30, 0}}},
        {"tight turn", {{0, 0}, {12, 0}, {15, 3}, {15, 15}}},
        {"thin triangle's trait", {{300, 200}, {306.5, 203.2}, {309.1, 207.7}, {311, 214}}},
    };
    struct Plage {
        double f1a, f1b, f4a, f4b;
    };
    const Plage plages[] = {{0.5, 2, 0.5, 2}, {0.5, 0.76, 1.32, 2}, {1, 1, 1, 1}, {0.81, 0.87, 1.15, 1.23}};
    const std::array<double, 2> pieces[] = {{0, 1.0 / 16}, {0.3, 0.55}, {0.5, 0.5}, {15.0 / 16, 1}, {0, 1}};
    int vus = 0;
    for (const Cas& cas : cubiques)
        for (const Plage& p : plages)
            for (const auto& [u0, u1] : pieces)
                for (double lambda : {0.0, 1.0, -1.0, 0.5}) {
                    const median_detail::CubiquesAllongees famille{cas.c, p.f1a, p.f1b, p.f4a, p.f4b};
                    Point2D centre;
                    double rayon = 0;
                    median_detail::CubiquesAllongees::Morceau morceau = famille.Prendre(u0, u1);
                    if (!famille.Disque(morceau, demi, lambda, centre, rayon)) continue;
                    ++vus;
                    for (int i = 0; i <= 4; ++i)
                        for (int j = 0; j <= 4; ++j)
                            for (int k = 0; k <= 8; ++k) {
                                const double f1 = p.f1a + (p.f1b - p.f1a) * i / 4, f4 = p.f4a + (p.f4b - p.f4a) * j / 4;
                                const double u = u0 + (u1 - u0) * k / 8;
                                const Cubic q = median_detail::Allongee(cas.c, f1, f4);
                                const Point2D m = outils_contours::PointSurCubique(q, u);
                                const Point2D d = outils_contours::TangenteSurCubique(q, u);
                                const double l = std::hypot(d.x, d.y);
                                const Point2D x{m.x - d.y / l * demi * lambda, m.y + d.x / l * demi * lambda};
                                EXPECT_LE(std::hypot(x.x - centre.x, x.y - centre.y), rayon * (1 + 1e-12) + 1e-9)
                                    << cas.nom << " f1 " << f1 << " f4 " << f4 << " u " << u << " lambda " << lambda;
                            }
                }
    EXPECT_GT(vus, 100);
    // One cubic, a short piece: the disc is about the piece's own size.
    const median_detail::CubiquesAllongees une{cubiques[1].c, 1, 1, 1, 1};
    Point2D centre;
    double rayon = 0;
    median_detail::CubiquesAllongees::Morceau courte = une.Prendre(0.5, 0.5 + 1.0 / 256);
    ASSERT_TRUE(une.Disque(courte, demi, 1, centre, rayon));
    EXPECT_LT(rayon, 0.5);
    // A piece over which the line turns back has none.
    median_detail::CubiquesAllongees::Morceau entiere = une.Prendre(0, 1);
    EXPECT_FALSE(une.Disque(entiere, demi, 1, centre, rayon));
}

// The strands as Bezier curves and back, on trait tables written by hand: the
// point layout of a strand curve, the orientation of its traits, the canvas
// frame, the offsets stored from the curves' moves, and the earlier per-half
// conversion with its over/under marks.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/ConversionBezier.h"
#include "engine/MedianLines.h"

namespace {

struct P {
    double x, y;
};

// One trait row: its seven points in path order P0, C1, C2, Pm, C3, C4, P1.
using Trait7 = std::array<P, 7>;
// Their x columns in the trait table: P0 1, C1 3, C2 11, Pm 9, C3 13, C4 7, P1 5.
constexpr int kColonnes[7] = {1, 3, 11, 9, 13, 7, 5};

// A straight trait from a to b, its points spread along it.
Trait7 Droit(P a, P b) {
    Trait7 t;
    for (int m = 0; m < 7; ++m) t[m] = {a.x + (b.x - a.x) * m / 6.0, a.y + (b.y - a.y) * m / 6.0};
    return t;
}
Trait7 Inverse(Trait7 t) { return {t[6], t[5], t[4], t[3], t[2], t[1], t[0]}; }

struct DocBezier {
    DocumentModel doc;
    int repeints = 0;
    DocBezier() {
        OpenWithoutPreferences(doc);
        // The rows stand in strand order, as the computation leaves them with
        // one colour per loop.
        doc.ListeParametresCouleursBooleanWindow[1] = true;
        doc.Hooks.CanvasRepaint = [this] { ++repeints; };
    }
    // The strands, each a list of traits; rows in strand order.
    void Brins(const std::vector<std::vector<Trait7>>& brins) {
        int n = 0;
        for (const auto& b : brins) n += static_cast<int>(b.size());
        DoubleArray2D& t = doc.ArrayStringBandelettes;
        t.Redim(n, Trait::kDerniereColonne);
        int r = 0;
        for (size_t s = 0; s < brins.size(); ++s) {
            for (size_t k = 0; k < brins[s].size(); ++k) {
                ++r;
                for (int m = 0; m < 7; ++m) {
                    const int cx = kColonnes[m];
                    t(r, cx) = brins[s][k][static_cast<size_t>(m)].x;
                    t(r, cx + 1) = brins[s][k][static_cast<size_t>(m)].y;
                }
                t(r, Trait::kBande) = static_cast<double>(s + 1);
                t(r, Trait::kRang) = static_cast<double>(k + 1);
                t(r, Trait::kLongueurBande) = static_cast<double>(brins[s].size());
            }
        }
        doc.NombreBandesDifferentes = static_cast<int32_t>(brins.size());
    }
    DoubleArray2D& T() { return doc.ArrayStringBandelettes; }
    std::vector<std::shared_ptr<BezierCurve>>& Courbes() { return doc.CanvasImage1.ArrayBezierCurves; }
    BezierPoint& Pt(int courbe, int point) { return Courbes()[courbe]->points[point]; }
    // Columns 32 to 46 of every row.
    std::vector<double> Editions() {
        std::vector<double> v;
        for (int r = 1; r <= T().Ubound1(); ++r)
            for (int c = Trait::kPremiereColonneEdition; c <= Trait::kOrientation; ++c) v.push_back(T()(r, c));
        return v;
    }
};

void ExpectPoint(const BezierPoint& p, P attendu, const std::string& quoi) {
    EXPECT_DOUBLE_EQ(p.x, attendu.x) << quoi;
    EXPECT_DOUBLE_EQ(p.y, attendu.y) << quoi;
}

// A closed strand of three traits: the second stands against the strand's
// direction, the third with it.
const Trait7 kT0 = Droit({0, 0}, {60, 0});
const Trait7 kT1 = Inverse(Droit({60, 0}, {60, 60}));
const Trait7 kT2 = Droit({60, 60}, {0, 0});

TEST(StrandCurve, EachTraitTakesSixPointsInItsOwnDirectionAlongTheStrand) {
    DocBezier d;
    d.doc.LargeurBande = 14;
    d.doc.CouleurFond = fw::Color(10, 20, 30);
    d.Brins({{kT0, kT1, kT2}});
    InitialisationArrayBezierCurves1(d.doc, "aller");
    ASSERT_EQ(d.Courbes().size(), 2u);
    EXPECT_EQ(d.Courbes()[0], nullptr) << "element 0 stays empty";
    const BezierCurve& c = *d.Courbes()[1];
    ASSERT_EQ(c.UBound(), 19) << "6n + 1 points";
    EXPECT_EQ(d.T()(1, Trait::kOrientation), 1);
    EXPECT_EQ(d.T()(2, Trait::kOrientation), -1);
    EXPECT_EQ(d.T()(3, Trait::kOrientation), 1);
    const Trait7 le[3] = {kT0, kT1, kT2};
    for (int k = 0; k < 3; ++k) {
        const bool avant = k != 1;
        for (int m = k == 0 ? 1 : 2; m <= 7; ++m) {
            const P attendu = le[k][static_cast<size_t>(avant ? m - 1 : 7 - m)];
            const BezierPoint& p = c.points[static_cast<size_t>(6 * k + m)];
            const std::string quoi = "trait " + std::to_string(k) + " point " + std::to_string(m);
            ExpectPoint(p, attendu, quoi);
            const bool ancre = m == 1 || m == 4 || m == 7;
            EXPECT_EQ(p.TypePoint, ancre ? 0 : 1) << quoi;
            EXPECT_EQ(p.PointVisible, ancre ? 1 : 0) << quoi;
            EXPECT_EQ(p.TypeTangentes, ancre ? 1 : 0) << quoi;
            EXPECT_DOUBLE_EQ(p.getSize(), 2) << quoi;
        }
    }
    EXPECT_EQ(c.FermetureCourbe, 1);
    EXPECT_EQ(c.ContoursVectorises, 1);
    EXPECT_DOUBLE_EQ(c.EpaisseurTrait, 14);
    EXPECT_EQ(c.CouleurTrait, fw::Color(10, 20, 30));
    EXPECT_EQ(c.CouleurFond, fw::Color(10, 20, 30));
    EXPECT_GE(d.repeints, 1) << "the canvas shows the curves";
}

TEST(StrandCurve, ATraitRunsForwardsWhenItsEditedStartLiesWithinTwoPixelsOfTheCurvesEnd) {
    // The second trait's edited start, relative to the first trait's end
    // (60, 0): its base start and its offset.
    struct Cas {
        P base, decalage;
        int orientation;
    } cas[] = {
        {{61.9, 1.9}, {0, 0}, 1},   {{62, 0}, {0, 0}, -1},    {{60, -2}, {0, 0}, -1},
        {{65, 0}, {-4, 0}, 1},      {{60, 0}, {0, 3}, -1},    {{58.1, -1.9}, {0, 0}, 1},
    };
    for (const Cas& k : cas) {
        DocBezier d;
        Trait7 second = Droit({k.base.x, k.base.y}, {60, 60});
        d.Brins({{kT0, second}});
        d.T()(2, 1 + Trait::kDecalageEdition) = k.decalage.x;
        d.T()(2, 2 + Trait::kDecalageEdition) = k.decalage.y;
        InitialisationArrayBezierCurves1(d.doc, "aller");
        const std::string quoi = std::to_string(k.base.x) + "," + std::to_string(k.base.y);
        EXPECT_EQ(d.T()(2, Trait::kOrientation), k.orientation) << quoi;
        // Backwards, the trait's start closes the curve; forwards its end.
        const P bout = k.orientation == 1 ? P{60, 60} : P{k.base.x + k.decalage.x, k.base.y + k.decalage.y};
        ExpectPoint(d.Pt(1, 13), bout, quoi);
        ExpectPoint(d.Pt(1, 7), {60, 0}, quoi + ": the shared point keeps the first trait's end");
    }
}

TEST(StrandCurve, TheCurvesStandOverTheDrawingAsTheCanvasShowsIt) {
    struct Cas {
        int32_t dx, dy;
        double zoom;
    } cas[] = {{0, 0, 1}, {10, -5, 1}, {10, -5, 2}, {-30, 7, 0.5}};
    for (const Cas& k : cas) {
        DocBezier d;
        d.Brins({{kT0, kT1, kT2}});
        d.T()(1, 9 + Trait::kDecalageEdition) = 3;  // Pm of the first trait, edited
        d.doc.CanvasImage1.DeltaX = k.dx;
        d.doc.CanvasImage1.DeltaY = k.dy;
        d.doc.CanvasImage1.FacteurZoom = k.zoom;
        InitialisationArrayBezierCurves1(d.doc, "Aller");
        const std::string quoi = std::to_string(k.dx) + "," + std::to_string(k.dy) + " x" + std::to_string(k.zoom);
        ExpectPoint(d.Pt(1, 4), {k.zoom * (kT0[3].x + 3 + k.dx), k.zoom * (kT0[3].y + k.dy)}, quoi);
        ExpectPoint(d.Pt(1, 19), {k.zoom * (0 + k.dx), k.zoom * (0 + k.dy)}, quoi);
    }
}

TEST(StrandCurve, OneCurvePerStrandASingleTraitOneOfSevenPointsAndNothingPastTheTable) {
    {
        DocBezier d;  // the table a new document has: no row
        InitialisationArrayBezierCurves1(d.doc, "aller");
        EXPECT_EQ(d.Courbes().size(), 1u);
        EXPECT_EQ(d.repeints, 1) << "the canvas is still repainted";
        InitialisationArrayBezierCurves1(d.doc, "retour");
    }
    {
        DocBezier d;
        const Trait7 seul = Droit({0, 100}, {50, 100});
        d.Brins({{kT0, kT1, kT2}, {seul}, {kT0, kT2}});
        d.T()(4, 32) = 5;
        InitialisationArrayBezierCurves1(d.doc, "aller");
        ASSERT_EQ(d.Courbes().size(), 4u);
        EXPECT_EQ(d.Courbes()[1]->UBound(), 19);
        EXPECT_EQ(d.Courbes()[3]->UBound(), 13);
        // The single trait: its seven points forwards at their edited places,
        // anchors 1, 4 and 7, the curve closed like the others.
        const BezierCurve& c = *d.Courbes()[2];
        ASSERT_EQ(c.UBound(), 7);
        EXPECT_EQ(d.T()(4, Trait::kOrientation), 1);
        EXPECT_EQ(c.FermetureCourbe, 1);
        for (int m = 1; m <= 7; ++m) {
            const std::string quoi = "point " + std::to_string(m);
            const P attendu = seul[static_cast<size_t>(m - 1)];
            ExpectPoint(c.points[static_cast<size_t>(m)], {attendu.x + (m == 1 ? 5 : 0), attendu.y}, quoi);
            const bool ancre = m == 1 || m == 4 || m == 7;
            EXPECT_EQ(c.points[static_cast<size_t>(m)].PointVisible, ancre ? 1 : 0) << quoi;
            EXPECT_EQ(c.points[static_cast<size_t>(m)].TypePoint, ancre ? 0 : 1) << quoi;
        }
        // Building twice gives the same curves, not more.
        InitialisationArrayBezierCurves1(d.doc, "ALLER");
        EXPECT_EQ(d.Courbes().size(), 4u);
        const std::vector<double> avant = d.Editions();
        InitialisationArrayBezierCurves1(d.doc, "retour");
        EXPECT_EQ(d.Editions(), avant) << "nothing moved, nothing changes; the single trait keeps its offset";
    }
    {
        // Counts that ask for more than the table holds stop the building.
        DocBezier d;
        d.Brins({{kT0, kT1, kT2}});
        d.doc.NombreBandesDifferentes = 5;
        InitialisationArrayBezierCurves1(d.doc, "aller");
        EXPECT_EQ(d.Courbes().size(), 2u);
        d.T()(1, Trait::kLongueurBande) = 4;
        InitialisationArrayBezierCurves1(d.doc, "aller");
        EXPECT_EQ(d.Courbes().size(), 1u);
        d.T()(1, Trait::kLongueurBande) = 0;
        InitialisationArrayBezierCurves1(d.doc, "aller");
        EXPECT_EQ(d.Courbes().size(), 1u);
    }
}

TEST(StrandCurve, EachPointOfASingleTraitStoresIntoItsOwnRow) {
    // Curve point -> the x offset column it moves (P0, C1, C2, Pm, C3, C4, P1).
    const int colonnes[8] = {0, 32, 34, 42, 40, 44, 38, 36};
    for (int m = 1; m <= 7; ++m) {
        DocBezier d;
        d.Brins({{kT0, kT1, kT2}, {Droit({0, 100}, {50, 100})}});
        InitialisationArrayBezierCurves1(d.doc, "aller");
        BezierPoint& p = d.Pt(2, m);
        p.set(p.x - 2, p.y + 6);
        InitialisationArrayBezierCurves1(d.doc, "retour");
        for (int r = 1; r <= 4; ++r)
            for (int c = 32; c <= 45; c += 2) {
                const bool prend = r == 4 && c == colonnes[m];
                EXPECT_DOUBLE_EQ(d.T()(r, c), prend ? -2 : 0) << "point " << m << " row " << r << " col " << c;
                EXPECT_DOUBLE_EQ(d.T()(r, c + 1), prend ? 6 : 0) << "point " << m << " row " << r << " col " << c + 1;
            }
    }
}

TEST(StrandCurve, StoringGivesEachMovedPointItsMoveInTheOffsetsOfTheTraitsItBelongsTo) {
    DocBezier d;
    d.Brins({{kT0, kT1, kT2}});
    InitialisationArrayBezierCurves1(d.doc, "aller");
    InitialisationArrayBezierCurves1(d.doc, "");
    for (int r = 1; r <= 3; ++r)
        for (int c = Trait::kPremiereColonneEdition; c <= Trait::kDerniereColonneEdition; ++c)
            EXPECT_EQ(d.T()(r, c), 0) << "row " << r << " column " << c << ": no move, no offset";

    // (curve point, move) -> the (row, x offset column) pairs that take it.
    struct Cas {
        int point;
        std::vector<std::pair<int, int>> colonnes;
    } cas[] = {
        {4, {{1, 40}}},                    // Pm of a forwards trait
        {10, {{2, 40}}},                   // Pm of the backwards trait
        {7, {{1, 36}, {2, 36}}},           // shared: P1 of trait 0, P1 of the backwards trait 1
        {13, {{2, 32}, {3, 32}}},          // shared: P0 of trait 1, P0 of trait 2
        {8, {{2, 38}}},                    // C4 of the backwards trait
        {12, {{2, 34}}},                   // C1 of the backwards trait
        {18, {{3, 38}}},                   // C4 of a forwards trait
        {19, {{3, 36}}},                   // the strand's last point: P1 of trait 2 alone
    };
    for (const Cas& k : cas) {
        DocBezier e;
        e.Brins({{kT0, kT1, kT2}});
        InitialisationArrayBezierCurves1(e.doc, "aller");
        BezierPoint& p = e.Pt(1, k.point);
        p.set(p.x + 3, p.y - 4);
        const P deplace{p.x, p.y};
        InitialisationArrayBezierCurves1(e.doc, "retour");
        for (int r = 1; r <= 3; ++r) {
            for (int c = 32; c <= 45; c += 2) {
                bool prend = false;
                for (auto [rr, cc] : k.colonnes) prend = prend || (rr == r && cc == c);
                EXPECT_DOUBLE_EQ(e.T()(r, c), prend ? 3 : 0) << "point " << k.point << " row " << r << " col " << c;
                EXPECT_DOUBLE_EQ(e.T()(r, c + 1), prend ? -4 : 0) << "point " << k.point << " row " << r << " col " << c + 1;
            }
        }
        // Building again puts the point where it was left, the rest where it was.
        InitialisationArrayBezierCurves1(e.doc, "aller");
        ExpectPoint(e.Pt(1, k.point), deplace, "point " + std::to_string(k.point) + " again");
    }
}

TEST(StrandCurve, TheSameMoveOverTheDrawingGivesTheSameOffsetWhateverThePanAndZoom) {
    struct Cas {
        int32_t dx, dy;
        double zoom;
    } cas[] = {{0, 0, 1}, {25, -40, 1}, {25, -40, 2}, {-7, 3, 0.5}};
    for (const Cas& k : cas) {
        DocBezier d;
        d.Brins({{kT0, kT1, kT2}});
        d.T()(2, 40) = 1.5;  // an earlier edit of the backwards trait's Pm
        d.doc.CanvasImage1.DeltaX = k.dx;
        d.doc.CanvasImage1.DeltaY = k.dy;
        d.doc.CanvasImage1.FacteurZoom = k.zoom;
        InitialisationArrayBezierCurves1(d.doc, "aller");
        // The point goes 6 pixels right and 2 up over the drawing.
        BezierPoint& p = d.Pt(1, 10);
        p.set(p.x + 6 * k.zoom, p.y - 2 * k.zoom);
        InitialisationArrayBezierCurves1(d.doc, "retour");
        const std::string quoi = std::to_string(k.dx) + "," + std::to_string(k.dy) + " x" + std::to_string(k.zoom);
        EXPECT_NEAR(d.T()(2, 40), 7.5, 1e-9) << quoi;
        EXPECT_NEAR(d.T()(2, 41), -2, 1e-9) << quoi;
        EXPECT_NEAR(d.T()(1, 32), 0, 1e-9) << quoi << ": the points that stayed keep no offset";
        EXPECT_NEAR(d.T()(3, 36), 0, 1e-9) << quoi;
    }
}

// The table computed again while the curves are being edited: the rows come
// back in another order (corner order, strands not numbered: column 29 at 0
// and one strand counted), each keeping its offsets, its computed points
// moved by (dx, 0); an old row missing from `ordre` is a corner gone.
void Recalculer(DocBezier& d, const std::vector<int>& ordre, double dx) {
    const DoubleArray2D avant = d.T();
    d.T().Redim(static_cast<int>(ordre.size()), Trait::kDerniereColonne);
    for (size_t n = 0; n < ordre.size(); ++n) {
        const int r = static_cast<int>(n) + 1;
        for (int c = 1; c <= Trait::kDerniereColonne; ++c) d.T()(r, c) = avant(ordre[n], c);
        for (int c = 1; c <= 13; c += 2) d.T()(r, c) += dx;
        d.T()(r, Trait::kLongueurBande) = 0;
    }
    d.doc.NombreBandesDifferentes = 1;
}

TEST(StrandCurve, TheMovesReachTheRowsOfTheirCornersWhateverWasComputedSinceTheBuilding) {
    struct Cas {
        const char* quoi;
        std::vector<int> ordre;  // old row of each new row
        double dx;
    } cas[] = {
        {"nothing computed", {1, 2, 3, 4, 5}, 0},
        {"rows in corner order", {5, 3, 1, 4, 2}, 0},
        {"computed points moved", {4, 5, 2, 1, 3}, 7},
        {"the second strand's first corner gone", {3, 1, 2, 5}, 0},
    };
    for (const Cas& k : cas) {
        DocBezier d;
        d.Brins({{kT0, kT1, kT2}, {kT0, kT2}});
        // The corners (j, i, k) of the five traits.
        const int coins[5][3] = {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {6, 4, 5}, {4, 5, 6}};
        for (int r = 1; r <= 5; ++r)
            for (int c = 0; c < 3; ++c) d.T()(r, Trait::kPointArrivee + c) = coins[r - 1][c];
        d.T()(2, 40) = 1.5;  // an earlier edit of the backwards trait's Pm
        InitialisationArrayBezierCurves1(d.doc, "aller");
        Recalculer(d, k.ordre, k.dx);
        // Pm of the backwards trait, the point shared by traits 1 and 2, and
        // the second strand's Pm of its second trait.
        for (auto [courbe, point] : {std::pair{1, 10}, {1, 13}, {2, 10}}) {
            BezierPoint& p = d.Pt(courbe, point);
            p.set(p.x + 3, p.y - 4);
        }
        InitialisationArrayBezierCurves1(d.doc, "retour");
        // The new row of each old one.
        auto ligne = [&](int ancienne) {
            for (size_t n = 0; n < k.ordre.size(); ++n)
                if (k.ordre[n] == ancienne) return static_cast<int>(n) + 1;
            return 0;
        };
        // (old row, x offset column) -> the x offset expected; y takes -4 wherever x moved.
        std::map<std::pair<int, int>, double> attendus = {
            {{2, 40}, 4.5}, {{2, 32}, 3}, {{3, 32}, 3}, {{5, 40}, 3}};
        for (int ancienne = 1; ancienne <= 5; ++ancienne) {
            const int r = ligne(ancienne);
            if (r == 0) continue;
            for (int c = 32; c <= 45; c += 2) {
                const auto it = attendus.find({ancienne, c});
                const double x = it == attendus.end() ? (ancienne == 2 && c == 40 ? 1.5 : 0) : it->second;
                const std::string quoi = std::string(k.quoi) + ": old row " + std::to_string(ancienne) + " col ";
                EXPECT_DOUBLE_EQ(d.T()(r, c), x) << quoi << c;
                EXPECT_DOUBLE_EQ(d.T()(r, c + 1), it == attendus.end() ? 0 : -4) << quoi << c + 1;
            }
        }
        // Storing again without a move changes nothing.
        const std::vector<double> stocke = d.Editions();
        InitialisationArrayBezierCurves1(d.doc, "retour");
        EXPECT_EQ(d.Editions(), stocke) << k.quoi;
    }
}

TEST(StrandCurve, StoringSkipsTheStrandsWhoseCurveFallsShort) {
    DocBezier d;
    d.Brins({{kT0, kT1, kT2}, {kT0, kT2}, {kT0, kT1}});
    d.doc.NombreBandesDifferentes = 2;
    InitialisationArrayBezierCurves1(d.doc, "aller");
    for (int i = 1; i <= 2; ++i)
        for (auto& p : d.Courbes()[i]->points) p.set(p.x + 1, p.y);
    // The second curve lost points, and the third strand has no curve at all.
    d.Courbes()[2]->points.resize(8);
    d.doc.NombreBandesDifferentes = 3;
    InitialisationArrayBezierCurves1(d.doc, "retour");
    EXPECT_DOUBLE_EQ(d.T()(1, 32), 1) << "strand 1 stored";
    for (int r = 4; r <= 7; ++r)
        for (int c = 32; c <= 45; ++c) EXPECT_EQ(d.T()(r, c), 0) << "row " << r << " col " << c;
    // No curve at all.
    d.Courbes().clear();
    InitialisationArrayBezierCurves1(d.doc, "retour");
    EXPECT_DOUBLE_EQ(d.T()(1, 32), 1);
}

// ---- The over/under pair ----------------------------------------------------------------

TEST(DessusDessous, EachEndDecidesItsHalfAndRAndSOnlyWhileExporting) {
    struct Cas {
        const char *a, *b, *horsExport, *export_;
    } cas[] = {
        {"1", "1", "10", "10"}, {"2", "2", "01", "01"}, {"1", "2", "11", "11"}, {"2", "1", "00", "00"},
        {"T", "W", "10", "10"}, {"t", "2", "11", "11"}, {"0", "0", "", ""},     {"0", "1", "0", "0"},
        {"1", "0", "1", "1"},   {"S", "2", "1", "1"},   {"2", "R", "0", "0"},   {"R", "1", "0", "00"},
        {"R", "3", "0", "00"},  {"R", "2", "1", "11"},  {"R", "T", "0", "10"},  {"1", "S", "1", "11"},
        {"4", "S", "1", "11"},  {"2", "S", "0", "00"},  {"R", "S", "", "10"},   {"S", "R", "", ""},
        {"R", "R", "", "1"},    {"r", "s", "", "10"},   {"", "", "", ""},       {"12", "U", "0", "0"},
    };
    for (const Cas& k : cas) {
        DocumentModel doc;
        doc.ModeExport = false;
        EXPECT_EQ(Dessus_Dessous(doc, k.a, k.b), k.horsExport) << k.a << " " << k.b;
        doc.ModeExport = true;
        EXPECT_EQ(Dessus_Dessous(doc, k.a, k.b), k.export_) << k.a << " " << k.b << " exporting";
    }
}

// ---- The earlier per-half conversion -------------------------------------------------------

TEST(HalfTraitCurves, TwoFourPointCurvesPerRowMarkedOverOrUnderByTheLinkCodes) {
    struct Cas {
        char a, b;
        int demiA, demiB;
    } cas[] = {{'1', '1', 1, -1}, {'2', '2', -1, 1}, {'2', '1', -1, -1}, {'1', '2', 1, 1},
               {'R', '1', 0, 0},  {'0', '0', 0, 0},  {'3', 'U', 1, -1},  {'S', '2', 0, 0}};
    DocBezier d;
    std::vector<std::vector<Trait7>> brins;
    for (size_t i = 0; i < std::size(cas); ++i) brins.push_back({Droit({0, 10.0 * i}, {50, 10.0 * i + 3})});
    d.Brins(brins);
    for (int r = 1; r <= static_cast<int>(std::size(cas)); ++r) {
        d.T()(r, Trait::kCodeArrivee) = static_cast<unsigned char>(cas[r - 1].a);
        d.T()(r, Trait::kCodeDepart) = static_cast<unsigned char>(cas[r - 1].b);
        d.T()(r, Trait::kPointArrivee) = r;
        d.T()(r, Trait::kPointCoin) = r + 100;
        d.T()(r, Trait::kPointDepart) = r + 200;
        d.T()(r, 9 + Trait::kDecalageEdition) = 0.5;  // Pm edited
    }
    d.doc.CanvasImage1.DeltaX = 4;
    d.doc.CanvasImage1.DeltaY = -2;
    InitialisationArrayBezierCurves(d.doc, "aLLer");
    ASSERT_EQ(d.Courbes().size(), 2 * std::size(cas) + 1);
    for (int r = 1; r <= static_cast<int>(std::size(cas)); ++r) {
        const std::string quoi = std::string(1, cas[r - 1].a) + cas[r - 1].b;
        const BezierCurve& a = *d.Courbes()[2 * r - 1];
        const BezierCurve& b = *d.Courbes()[2 * r];
        EXPECT_EQ(a.PositionDessusDessous, cas[r - 1].demiA) << quoi;
        EXPECT_EQ(b.PositionDessusDessous, cas[r - 1].demiB) << quoi;
        ASSERT_EQ(a.UBound(), 4);
        ASSERT_EQ(b.UBound(), 4);
        const Trait7& t = brins[static_cast<size_t>(r - 1)][0];
        for (int m = 1; m <= 4; ++m) {
            const P pa = t[static_cast<size_t>(m - 1)], pb = t[static_cast<size_t>(m + 2)];
            ExpectPoint(a.points[m], {pa.x + 4 + (m == 4 ? 0.5 : 0), pa.y - 2}, quoi + " A" + std::to_string(m));
            ExpectPoint(b.points[m], {pb.x + 4 + (m == 1 ? 0.5 : 0), pb.y - 2}, quoi + " B" + std::to_string(m));
            const bool ancre = m == 1 || m == 4;
            EXPECT_EQ(a.points[m].TypeTangentes, ancre ? 2 : 0);
            EXPECT_EQ(a.points[m].PointVisible, ancre ? 1 : 0);
            EXPECT_EQ(b.points[m].TypePoint, ancre ? 0 : 1);
        }
        EXPECT_EQ(a.NumeroPoint1, r);
        EXPECT_EQ(b.NumeroPoint2, r + 100);
        EXPECT_EQ(a.NumeroPoint3, r + 200);
        // The strand numbering ran first: without corners, every row is a strand.
        EXPECT_EQ(b.NumeroBande, r);
        EXPECT_EQ(a.NumeroBandelette, 1);
        EXPECT_EQ(b.NombreBandelettes, 1);
        EXPECT_DOUBLE_EQ(a.EpaisseurTrait, 1.0);
        EXPECT_EQ(a.FermetureCourbe, 0);
    }
}

TEST(HalfTraitCurves, StoringTakesPmFromHalfAAndSkipsRowsWithoutTheirCurves) {
    DocBezier d;
    d.Brins({{kT0}, {kT1}, {kT2}});
    InitialisationArrayBezierCurves(d.doc, "aller");
    const DoubleArray2D avant = d.T();
    InitialisationArrayBezierCurves(d.doc, "retour");
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= Trait::kOrientation; ++c) EXPECT_EQ(d.T()(r, c), avant(r, c)) << r << "," << c;

    // (curve, point) moved by (2, 5) -> the x offset column of row 2 that takes it (0: none).
    struct Cas {
        int courbe, point, colonne;
    } cas[] = {{3, 1, 32}, {3, 2, 34}, {3, 3, 42}, {3, 4, 40}, {4, 1, 0}, {4, 2, 44}, {4, 3, 38}, {4, 4, 36}};
    for (const Cas& k : cas) {
        DocBezier e;
        e.Brins({{kT0}, {kT1}, {kT2}});
        e.doc.CanvasImage1.FacteurZoom = 2;
        InitialisationArrayBezierCurves(e.doc, "aller");
        BezierPoint& p = e.Pt(k.courbe, k.point);
        p.set(p.x + 4, p.y + 10);
        InitialisationArrayBezierCurves(e.doc, "x");
        for (int r = 1; r <= 3; ++r)
            for (int c = 32; c <= 45; c += 2) {
                const bool prend = r == 2 && c == k.colonne;
                EXPECT_DOUBLE_EQ(e.T()(r, c), prend ? 2 : 0) << k.courbe << "/" << k.point << " row " << r << " col " << c;
                EXPECT_DOUBLE_EQ(e.T()(r, c + 1), prend ? 5 : 0) << k.courbe << "/" << k.point;
            }
    }

    // Rows added since the building have no curves: they keep their offsets.
    DocBezier f;
    f.Brins({{kT0}, {kT1}});
    InitialisationArrayBezierCurves(f.doc, "aller");
    f.Courbes()[2]->points.resize(3);
    f.Brins({{kT0}, {kT1}, {kT2}});
    f.T()(1, 32) = 7;
    f.T()(3, 32) = 9;
    InitialisationArrayBezierCurves(f.doc, "retour");
    EXPECT_EQ(f.T()(1, 32), 7) << "half B of row 1 lost points";
    EXPECT_EQ(f.T()(3, 32), 9);
    EXPECT_DOUBLE_EQ(f.T()(2, 32), 0);
}

}  // namespace

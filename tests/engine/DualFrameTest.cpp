// The dual frame in columns 7 to 9 of the corner table: worked corners and
// the frame of generated plane graphs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PlaneGraphs.h"
#include "engine/Faces.h"
#include "geometry/ModuleDessin.h"

namespace {

using planes::Graph;

struct Pt {
    double x = 0, y = 0;
};

Pt Read(const std::string& cell) { return {fw::Val(fw::NthField(cell, "*", 1)), fw::Val(fw::NthField(cell, "*", 2))}; }

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from p to the line through a and b.
double DistLine(Pt p, Pt a, Pt b) {
    return std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / Dist(a, b);
}

struct Dual : EngineDoc {
    explicit Dual(const Graph& g, double coeff = 1, double limite = 3.159045946109736) {
        planes::Load(*this, g);
        doc.CoeffLongueurPointeCoin = coeff;
        doc.AngleLimiteCoin = limite;
        B_1_ReconnaissancePolygonesGrapheNewArray(doc);
        B_1_CalculDuGrapheDualArray(doc);
    }
    // The row of the corner at i reached from j.
    int Row(int j, int i) const {
        const CornerTable& t = doc.ArrayStringPointsDessin;
        for (int r = 1; r <= t.Count(); ++r)
            if (t.Row(r).arriving == j && t.Row(r).corner == i) return r;
        ADD_FAILURE() << "no corner " << j << " " << i;
        return 0;
    }
    std::string Cell(int j, int i, int column) const { return doc.ArrayStringPointsDessin.Cell(Row(j, i), column); }
    Pt P(int p) const { return {doc.ListBoxPointsGraphe.X(p - 1), doc.ListBoxPointsGraphe.Y(p - 1)}; }
};

const Graph kSquare = {{{100, 100}, {160, 100}, {160, 160}, {100, 160}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}};

TEST(DualFrame, OuterCornersOfASquareLieOnTheSquareGrownByTheFrameDistance) {
    struct Cas {
        double coeff;
        const char *col7, *col8, *col9;  // of the outer corner 1 -> 2 -> 3
    };
    const Cas cas[] = {
        {1, "130*70", "190*70", "190*130*1-2-3-"},
        {0.5, "130*85", "175*85", "175*130*1-2-3-"},
        {0, "130*100", "160*100", "160*130*1-2-3-"},  // on the links; Q is the corner point
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.coeff);
        Dual d(kSquare, c.coeff);
        EXPECT_EQ(d.Cell(1, 2, 7), c.col7);
        EXPECT_EQ(d.Cell(1, 2, 8), c.col8);
        EXPECT_EQ(d.Cell(1, 2, 9), c.col9);
    }
    Dual d(kSquare);
    EXPECT_EQ(d.Cell(3, 4, 8), "70*190");
    EXPECT_EQ(d.Cell(3, 4, 9), "70*130*3-4-1-");
}

TEST(DualFrame, InnerCornersOnTheOutlineReachAcrossToTheOuterSide) {
    // Every link of a single square lies on the outer face: its inner
    // corners run from the centre to the outer frame point of their
    // arriving link (the outer corner's P1), never to (0, 0).
    Dual d(kSquare);
    EXPECT_EQ(d.Cell(2, 1, 7), "130*130");
    EXPECT_EQ(d.Cell(2, 1, 8), d.Cell(1, 2, 7));
    EXPECT_EQ(d.Cell(2, 1, 9), "0");
    EXPECT_EQ(d.Cell(3, 2, 8), d.Cell(2, 3, 7));
    EXPECT_EQ(d.Cell(3, 2, 8), "190*130");

    // A wide inner corner on the outline gets its own frame corner inside.
    const Graph notch = {{{100, 100}, {160, 100}, {160, 130}, {130, 130}, {130, 160}, {100, 160}},
                         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}};
    Dual l(notch, 0.5);
    // Inner walk 1, 6, 5, 4, 3, 2: at 4, from 5 towards 3, 270 degrees inside.
    EXPECT_NEAR(fw::Val(l.Cell(5, 4, 4)), 270, 1e-9);
    EXPECT_EQ(l.Cell(5, 4, 7), "115*145");
    EXPECT_EQ(l.Cell(5, 4, 8), "115*115");
    EXPECT_EQ(l.Cell(5, 4, 9), "145*115*5-4-3-");
}

TEST(DualFrame, InteriorLinksJoinTheCentresOfTheirTwoFaces) {
    std::mt19937 rng(1);
    Dual d(planes::Grid(2, 3, 30, rng));  // two squares sharing the link 2-5
    EXPECT_EQ(d.Cell(5, 2, 7), "115*115");
    EXPECT_EQ(d.Cell(5, 2, 8), "145*115");
    EXPECT_EQ(d.Cell(5, 2, 9), "0");
    EXPECT_EQ(d.Cell(2, 5, 7), "145*115");
    EXPECT_EQ(d.Cell(2, 5, 8), "115*115");
}

TEST(DualFrame, WideAndStraightCornersInsideTheDrawing) {
    // An L-shaped face whose notch holds a square: its corner at 5 is 270
    // degrees; Q lies on the bisector at d from both links.
    const Graph l = {{{100, 100}, {130, 100}, {160, 100}, {100, 130}, {130, 130}, {160, 130}, {100, 160}, {130, 160}, {160, 160}},
                     {{1, 2}, {2, 3}, {3, 6}, {6, 9}, {9, 8}, {8, 7}, {7, 4}, {4, 1}, {5, 6}, {5, 8}}};
    Dual dl(l, 0.5);
    EXPECT_EQ(dl.Cell(8, 5, 7), "115*145");
    EXPECT_EQ(dl.Cell(8, 5, 8), "115*115");
    EXPECT_EQ(dl.Cell(8, 5, 9), "145*115*8-5-6-");

    // A dead end into a face: the two frame lines are parallel and Q lies d
    // beyond the free end along the link.
    Graph spike = kSquare;
    spike.points.push_back({130, 130});
    spike.links.push_back({1, 5});
    Dual ds(spike);
    const Pt q = Read(ds.Cell(1, 5, 8));
    EXPECT_NEAR(q.x, 130 + 30 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(q.y, 130 + 30 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(fw::NthField(ds.Cell(1, 5, 9), "*", 3), "1-5-1-");
    EXPECT_NEAR(Dist(Read(ds.Cell(1, 5, 7)), Pt{115, 115}), 30, 1e-9);
    EXPECT_NEAR(Dist(Read(ds.Cell(1, 5, 7)), Read(ds.Cell(1, 5, 9))), 60, 1e-9);  // P1 and P3 either side

    // Three collinear points with a limit of 180 degrees: Q is the midpoint
    // of P1 and P3.
    const Graph bar = {{{100, 100}, {160, 100}, {160, 160}, {100, 160}, {100, 130}, {160, 130}, {130, 130}},
                       {{1, 2}, {2, 6}, {6, 3}, {3, 4}, {4, 5}, {5, 1}, {5, 7}, {7, 6}}};
    Dual db(bar, 0.5, ModuleDessin::Pi);
    EXPECT_EQ(db.Cell(5, 7, 7), "115*115");
    EXPECT_EQ(db.Cell(5, 7, 8), "130*115");
    EXPECT_EQ(db.Cell(5, 7, 9), "145*115*5-7-6-");
    Dual db181(bar, 0.5);  // the default limit: a straight corner is "Interieur"
    EXPECT_EQ(db181.Cell(5, 7, 9), "0");

    // A limit above 2 pi: every inner corner, dead ends included, is "Interieur".
    Dual dall(spike, 1, 7);
    EXPECT_EQ(dall.Cell(1, 5, 9), "0");
    EXPECT_EQ(dall.Cell(1, 5, 7), dall.Cell(1, 5, 8));  // the face across the spike is its own
}

TEST(DualFrame, OuterWalkOfAPathAndOfASecondPiece) {
    // A path has one face, the walk around it, treated as the outer face.
    Dual p({{{100, 100}, {130, 100}, {160, 100}}, {{1, 2}, {2, 3}}});
    for (auto [j, i] : {std::pair{2, 1}, {1, 2}, {2, 3}, {3, 2}}) EXPECT_NE(p.Cell(j, i, 9), "0");
    EXPECT_EQ(fw::NthField(p.Cell(2, 1, 9), "*", 3), "2-1-2-");
    EXPECT_EQ(p.Cell(2, 1, 8), "70*100");

    // Two separate squares: the outer walk listed last comes first; the other
    // piece's outer walk stays an inner record, whose wide corners get their
    // frame outside that piece and whose links the piece's inner face reaches
    // across to that record's centre.
    Graph two = kSquare;
    for (auto [x, y] : kSquare.points) two.points.push_back({x + 200, y});
    for (auto [a, b] : kSquare.links) two.links.push_back({a + 4, b + 4});
    Dual d(two);
    EXPECT_EQ(fw::NthField(d.doc.NumerosDesPointsPolygonesGraphe, ";", 1), "8*5*6*7*8*5*");
    EXPECT_EQ(d.Cell(1, 2, 8), "190*70");
    EXPECT_EQ(d.Cell(5, 6, 8), "390*70");
    EXPECT_EQ(d.Cell(2, 1, 8), "130*130");
    EXPECT_EQ(d.Cell(6, 5, 8), d.Cell(5, 6, 7));
}

TEST(DualFrame, RunsAfreshOnEveryCall) {
    Dual d(kSquare);
    CornerTable& t = d.doc.ArrayStringPointsDessin;
    t.SetCell(1, 7, "garbage");
    d.doc.NumerosDesPointsPolygonesGraphe.clear();
    B_1_CalculDuGrapheDualArray(d.doc);
    for (int r = 1; r <= t.Count(); ++r)
        for (int c = 7; c <= 9; ++c) EXPECT_EQ(t.Cell(r, c), "0");
}

// ---- Generated plane graphs -----------------------------------------------------------

TEST(DualFrame, EveryCornerOfGeneratedGraphsHasItsFramePoints) {
    std::mt19937 rng(77);
    std::vector<Graph> graphs;
    for (int k = 0; k < 5; ++k) graphs.push_back(planes::Grid(6, 6, 30, rng, 0.7));
    for (int n : {3, 6}) graphs.push_back(planes::Triangulation(n, 40, rng));
    for (int n : {10, 40, 70}) graphs.push_back(planes::RandomPlane(n, rng, 0.2, 8));
    const double d = 30, limite = 3.159045946109736 * 180 / 3.141592653589793;
    int index = 0;
    for (const Graph& g : graphs) {
        SCOPED_TRACE("graph " + std::to_string(index++));
        Dual e(g);
        const CornerTable& t = e.doc.ArrayStringPointsDessin;
        // The face of every directed link, from the face list.
        std::map<std::pair<int, int>, int> faceOf;
        std::vector<Pt> centres = {{}};
        const std::string& numeros = e.doc.NumerosDesPointsPolygonesGraphe;
        for (int i = 1; i < fw::CountFields(numeros, "/"); ++i) {
            const std::string rec = fw::NthField(numeros, "/", i);
            const std::string list = fw::NthField(rec, ";", 1);
            const int m = fw::CountFields(list, "*");
            for (int k = 1; k <= m - 3; ++k)
                faceOf[{fw::ToInt32(fw::Val(fw::NthField(list, "*", k))), fw::ToInt32(fw::Val(fw::NthField(list, "*", k + 1)))}] = i;
            centres.push_back(Read(fw::NthField(rec, ";", 2)));
        }
        for (int r = 1; r <= t.Count(); ++r) {
            const Corner& c = t.Row(r);
            SCOPED_TRACE("corner " + std::to_string(c.arriving) + " " + std::to_string(c.corner) + " " +
                         std::to_string(c.leaving));
            const int face = faceOf.at({c.arriving, c.corner});
            const Pt a = e.P(c.arriving), b = e.P(c.corner), cc = e.P(c.leaving);
            const std::string col7 = t.Cell(r, 7), col8 = t.Cell(r, 8), col9 = t.Cell(r, 9);
            ASSERT_NE(col7, "0");
            ASSERT_NE(col8, "0");
            const bool frame = face == 1 || !(c.angle < limite);
            if (frame) {
                ASSERT_NE(col9, "0");
                EXPECT_EQ(fw::NthField(col9, "*", 3), fw::Str(c.arriving) + "-" + fw::Str(c.corner) + "-" +
                                                          fw::Str(c.leaving) + "-");
                const Pt p1 = Read(col7), q = Read(col8), p3 = Read(col9);
                EXPECT_NEAR(Dist(p1, {(a.x + b.x) / 2, (a.y + b.y) / 2}), d, 1e-9);
                EXPECT_NEAR(Dist(p3, {(b.x + cc.x) / 2, (b.y + cc.y) / 2}), d, 1e-9);
                const double turn = std::fabs(c.angle - 180);
                if (turn > 2 && c.angle > 2 && c.angle < 358) {
                    EXPECT_NEAR(DistLine(q, a, b), d, 1e-6);
                    EXPECT_NEAR(DistLine(q, b, cc), d, 1e-6);
                }
            } else {
                EXPECT_EQ(col9, "0");
                const Pt own = Read(col7), across = Read(col8);
                EXPECT_NEAR(Dist(own, centres[face]), 0, 1e-9);
                const int other = faceOf.at({c.corner, c.arriving});
                if (other != 1) {
                    EXPECT_NEAR(Dist(across, centres[other]), 0, 1e-9);
                } else {
                    // Across the outline: d beyond the link's midpoint.
                    EXPECT_NEAR(Dist(across, {(a.x + b.x) / 2, (a.y + b.y) / 2}), d, 1e-9);
                    EXPECT_EQ(col8, t.Cell(e.Row(c.corner, c.arriving), 7));
                }
            }
        }
    }
}

}  // namespace

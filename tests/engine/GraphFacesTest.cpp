// Faces of the graph: worked graphs, the outer face, colours and shapes, and
// generated plane graphs checked against an independent face traversal.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PlaneGraphs.h"
#include "engine/Faces.h"

namespace {

using planes::Graph;

struct Face {
    std::vector<int> points;  // walk order, without the repeat
    double cx = 0, cy = 0;
};

// The number list, checked for its form: n numbers, the first two again, ";",
// the centre, "/".
std::vector<Face> ReadFaces(const std::string& numeros) {
    std::vector<Face> out;
    const int records = fw::CountFields(numeros, "/") - 1;
    EXPECT_TRUE(numeros.empty() || numeros.back() == '/');
    for (int i = 1; i <= records; ++i) {
        const std::string rec = fw::NthField(numeros, "/", i);
        EXPECT_EQ(fw::CountFields(rec, ";"), 2) << rec;
        const std::string list = fw::NthField(rec, ";", 1);
        const int m = fw::CountFields(list, "*");
        EXPECT_EQ(fw::NthField(list, "*", m), "") << rec;
        Face f;
        for (int k = 1; k <= m - 3; ++k) f.points.push_back(fw::ToInt32(fw::Val(fw::NthField(list, "*", k))));
        EXPECT_GE(f.points.size(), 1u) << rec;
        if (!f.points.empty()) {
            EXPECT_EQ(fw::Val(fw::NthField(list, "*", m - 2)), f.points[0]) << rec;
            EXPECT_EQ(fw::Val(fw::NthField(list, "*", m - 1)), f.points[1 % f.points.size()]) << rec;
        }
        const std::string centre = fw::NthField(rec, ";", 2);
        f.cx = fw::Val(fw::NthField(centre, "*", 1));
        f.cy = fw::Val(fw::NthField(centre, "*", 2));
        out.push_back(f);
    }
    return out;
}

// Checks that the coordinate list, the colours and the figures match the
// number list face by face.
void CheckInStep(const DocumentModel& doc, const std::vector<Face>& faces) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    ASSERT_EQ(fw::CountFields(doc.ListePolygones, "/") - 1, static_cast<int>(faces.size()));
    ASSERT_EQ(fw::CountFields(doc.ListeCouleursPolygonesGraphe, "/") - 1, static_cast<int>(faces.size()));
    ASSERT_NE(doc.PolygonesGroup2D, nullptr);
    ASSERT_EQ(doc.PolygonesGroup2D->Count(), static_cast<int>(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i) {
        const Face& f = faces[i];
        std::string coords;
        double sx = 0, sy = 0;
        for (int p : f.points) {
            coords += fw::Str(t.X(p - 1)) + ";" + fw::Str(t.Y(p - 1)) + ";";
            sx += t.X(p - 1);
            sy += t.Y(p - 1);
        }
        EXPECT_EQ(fw::NthField(doc.ListePolygones, "/", static_cast<int>(i) + 1), coords);
        EXPECT_NEAR(f.cx, sx / f.points.size(), 1e-9);
        EXPECT_NEAR(f.cy, sy / f.points.size(), 1e-9);
        const auto* fig = static_cast<const fw::FigureShape*>(doc.PolygonesGroup2D->Item(static_cast<int>(i)));
        ASSERT_EQ(fig->Kind(), fw::ShapeKind::Figure);
        ASSERT_EQ(fig->Count(), static_cast<int>(f.points.size()));
        EXPECT_EQ(fig->BorderColor, fw::Color(0, 0, 0));
        for (size_t k = 0; k < f.points.size(); ++k) {
            const int a = f.points[k], b = f.points[(k + 1) % f.points.size()];
            const fw::CurveShape& s = fig->Segments[k];
            EXPECT_EQ(s.Order, 0);
            EXPECT_EQ(s.X, t.X(a - 1));
            EXPECT_EQ(s.Y, t.Y(a - 1));
            EXPECT_EQ(s.X2, t.X(b - 1));
            EXPECT_EQ(s.Y2, t.Y(b - 1));
        }
    }
}

std::vector<Face> Faces(EngineDoc& e) {
    B_1_ReconnaissancePolygonesGrapheNewArray(e.doc);
    std::vector<Face> faces = ReadFaces(e.doc.NumerosDesPointsPolygonesGraphe);
    CheckInStep(e.doc, faces);
    return faces;
}

std::vector<std::vector<int>> PointLists(const std::vector<Face>& faces) {
    std::vector<std::vector<int>> out;
    for (const Face& f : faces) out.push_back(f.points);
    return out;
}

// ---- Worked graphs --------------------------------------------------------------

TEST(GraphFaces, WorkedGraphs) {
    struct Cas {
        const char* name;
        Graph graph;
        std::vector<std::vector<int>> faces;  // in list order, as walked
    };
    const Cas cas[] = {
        {"no link", {{{0, 0}, {30, 0}}, {}}, {}},
        // A lone link: the walk out and back, from its first row (the corner at 1).
        {"one link", {{{0, 0}, {30, 0}}, {{1, 2}}}, {{2, 1}}},
        {"path", {{{0, 0}, {30, 0}, {60, 0}}, {{1, 2}, {2, 3}}}, {{1, 2, 3, 2}}},
        // Outer face (clockwise on the screen) first, then the inside.
        {"triangle", {{{0, 0}, {60, 0}, {30, 50}}, {{1, 2}, {2, 3}, {1, 3}}}, {{3, 1, 2}, {2, 1, 3}}},
        // Dead ends out of every corner: the inside is found as well.
        {"triangle with outer dead ends",
         {{{100, 100}, {160, 100}, {130, 150}, {80, 80}, {180, 80}, {130, 180}},
          {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 5}, {3, 6}}},
         {{3, 1, 4, 1, 2, 5, 2, 3, 6}, {2, 1, 3}}},
        // Dead ends into the inside: the outer face is found as well.
        {"triangle with inner dead ends",
         {{{100, 100}, {160, 100}, {130, 150}, {115, 110}, {145, 110}, {130, 135}},
          {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 5}, {3, 6}}},
         {{3, 1, 2}, {2, 1, 4, 1, 3, 6, 3, 2, 5}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.name);
        EngineDoc e;
        planes::Load(e, c.graph);
        EXPECT_EQ(PointLists(Faces(e)), c.faces);
    }
}

TEST(GraphFaces, ListFormsOfATriangle) {
    EngineDoc e;
    planes::Load(e, {{{0, 0}, {60, 0}, {30, 50}}, {{1, 2}, {2, 3}, {1, 3}}});
    Faces(e);
    EXPECT_EQ(e.doc.NumerosDesPointsPolygonesGraphe, "3*1*2*3*1*;30*16.666666666666668/2*1*3*2*1*;30*16.666666666666668/");
    EXPECT_EQ(e.doc.ListePolygones, "30;50;0;0;60;0;/60;0;0;0;30;50;/");
}

TEST(GraphFaces, FacesAreListedOnceAlsoWherePointsCoincide) {
    // Two unlinked triangles on the same coordinates walk the same texts.
    EngineDoc e;
    planes::Load(e, {{{0, 0}, {60, 0}, {30, 50}, {0, 0}, {60, 0}, {30, 50}},
                     {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}}});
    EXPECT_EQ(PointLists(Faces(e)), (std::vector<std::vector<int>>{{3, 1, 2}, {2, 1, 3}}));
}

TEST(GraphFaces, ColoursRampFromStartTowardsEnd) {
    // Three squares in a row: three inner faces and the outer face.
    std::mt19937 rng(1);
    EngineDoc e;
    planes::Load(e, planes::Grid(2, 4, 30, rng));
    e.doc.CouleurPolygonesGrapheStart = fw::Color(255, 0, 255);  // hue 5/6
    e.doc.CouleurPolygonesGrapheEnd = fw::Color(255, 255, 0);    // hue 1/6
    const std::vector<Face> faces = Faces(e);
    ASSERT_EQ(faces.size(), 4u);
    const double hues[] = {5.0 / 6, 4.0 / 6, 3.0 / 6, 2.0 / 6};
    for (int i = 1; i <= 4; ++i) {
        const std::string entry = fw::NthField(e.doc.ListeCouleursPolygonesGraphe, "/", i);
        EXPECT_NEAR(fw::Val(fw::NthField(entry, ";", 1)), hues[i - 1], 1e-12);
        EXPECT_EQ(fw::Val(fw::NthField(entry, ";", 2)), 1);
        EXPECT_EQ(fw::Val(fw::NthField(entry, ";", 3)), 1);
        const fw::Color expected = fw::Color::HSV(hues[i - 1], 1, 1);
        EXPECT_EQ(e.doc.PolygonesGroup2D->Item(i - 1)->FillColor, expected);
    }
}

TEST(GraphFaces, ARunReplacesEverythingOfTheLastOne) {
    std::mt19937 rng(3);
    EngineDoc e;
    planes::Load(e, planes::Grid(3, 3, 30, rng));
    e.doc.ListePolygones = "1;2;3;4;5;6;/";  // what a shape generator left
    e.doc.PolygonesGroup2D = std::make_shared<fw::Group2D>();
    e.doc.PolygonesGroup2D->Append(fw::FigureShape());
    Faces(e);
    const std::string numeros = e.doc.NumerosDesPointsPolygonesGraphe, coords = e.doc.ListePolygones,
                      couleurs = e.doc.ListeCouleursPolygonesGraphe;
    EXPECT_EQ(e.doc.PolygonesGroup2D->Count(), 5);
    Faces(e);
    EXPECT_EQ(e.doc.NumerosDesPointsPolygonesGraphe, numeros);
    EXPECT_EQ(e.doc.ListePolygones, coords);
    EXPECT_EQ(e.doc.ListeCouleursPolygonesGraphe, couleurs);
    EXPECT_EQ(e.doc.PolygonesGroup2D->Count(), 5);

    // A graph without links empties all four.
    EngineDoc empty;
    empty.doc.ListePolygones = coords;
    empty.doc.ListeCouleursPolygonesGraphe = couleurs;
    Faces(empty);
    EXPECT_EQ(empty.doc.ListePolygones, "");
    EXPECT_EQ(empty.doc.NumerosDesPointsPolygonesGraphe, "");
    EXPECT_EQ(empty.doc.ListeCouleursPolygonesGraphe, "");
    EXPECT_EQ(empty.doc.PolygonesGroup2D->Count(), 0);
}

TEST(GraphFaces, WalksOfAnInconsistentTableEnd) {
    // A corner table that no graph stage builds: two corners lead on to the
    // link 2 -> 3, and one leads to a link that has no row.
    EngineDoc e;
    e.Points({{0, 0}, {60, 0}, {30, 50}, {90, 90}, {120, 120}, {150, 150}});
    CornerTable& t = e.doc.ArrayStringPointsDessin;
    t.Reset();
    auto add = [&](int j, int i, int k) {
        Corner c;
        c.arriving = j;
        c.corner = i;
        c.leaving = k;
        c.code = c.leavingCode = '1';
        c.angle = 60;
        t.AppendCorner(c);
    };
    add(3, 1, 2);  // 3 -> 1, then 1 -> 2
    add(1, 2, 3);
    add(2, 3, 1);
    add(4, 2, 3);  // also leads on to 2 -> 3
    add(5, 6, 4);  // leads to 6 -> 4, which has no row
    const std::vector<Face> faces = Faces(e);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].points, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(faces[1].points, (std::vector<int>{4}));  // closed with what it had gathered
}

// ---- Outer face ---------------------------------------------------------------------

TEST(OuterFace, LastFaceWithPositiveSumMovesToTheFront) {
    // A square, numbered clockwise on the screen: 1 2 3 4 has a positive sum,
    // 1 4 3 2 a negative one, 1 2 1 2 none.
    const std::string cw = "1*2*3*4*1*2*;5*5", ccw = "1*4*3*2*1*4*;5*5", flat = "1*2*1*2*;5*0";
    struct Cas {
        std::vector<std::string> faces;
        std::vector<int> order;  // expected, by old place (from 1)
    };
    const Cas cas[] = {
        {{ccw, ccw, cw, ccw, ccw}, {3, 1, 2, 4, 5}},
        {{cw, ccw}, {1, 2}},
        {{ccw, cw, ccw, cw, ccw}, {4, 1, 2, 3, 5}},
        {{ccw, flat, ccw}, {1, 2, 3}},
        {{flat}, {1}},
        {{}, {}},
    };
    for (const Cas& c : cas) {
        EngineDoc e;
        e.Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        std::string numeros, coords, expectedNumeros, expectedCoords;
        for (size_t k = 0; k < c.faces.size(); ++k) {
            numeros += c.faces[k] + "/";
            coords += "F" + std::to_string(k + 1) + "/";
        }
        for (int k : c.order) {
            expectedNumeros += c.faces[k - 1] + "/";
            expectedCoords += "F" + std::to_string(k) + "/";
        }
        e.doc.NumerosDesPointsPolygonesGraphe = numeros;
        e.doc.ListePolygones = coords;
        CalculPolygoneFrontiere(e.doc);
        EXPECT_EQ(e.doc.NumerosDesPointsPolygonesGraphe, expectedNumeros);
        EXPECT_EQ(e.doc.ListePolygones, expectedCoords);
    }
}

// ---- Generated plane graphs against an independent traversal -----------------------------

std::vector<Graph> Generated() {
    std::mt19937 rng(20240611);
    std::vector<Graph> out;
    for (int n : {2, 3, 6}) out.push_back(planes::Grid(n, n, 30, rng));
    out.push_back(planes::Grid(4, 7, 25, rng));
    for (int k = 0; k < 6; ++k) out.push_back(planes::Grid(7, 7, 25, rng, 0.6));  // dead ends, trees, pieces
    for (int n : {2, 4, 7}) out.push_back(planes::Triangulation(n, 40, rng));
    for (int n : {6, 15, 40, 80}) out.push_back(planes::RandomPlane(n, rng));
    for (int k = 0; k < 4; ++k) out.push_back(planes::RandomPlane(30, rng, 0.4, 12));
    return out;
}

TEST(GraphFaces, GeneratedPlaneGraphsMatchAnIndependentTraversal) {
    int index = 0;
    for (const Graph& g : Generated()) {
        SCOPED_TRACE("graph " + std::to_string(index++));
        EngineDoc e;
        planes::Load(e, g);
        const GraphTable& t = e.doc.ListBoxPointsGraphe;
        const std::vector<Face> faces = Faces(e);

        // The same faces, each once, up to rotation.
        std::multiset<std::vector<int>> got, expected;
        for (const Face& f : faces) got.insert(planes::Canonical(f.points));
        for (const auto& f : planes::OracleFaces(t)) expected.insert(planes::Canonical(f));
        EXPECT_EQ(got, expected);

        // Euler: the outer walks of the C pieces bound one unbounded face.
        const planes::Counts c = planes::Count(t);
        const int walks = static_cast<int>(faces.size());
        if (c.E > 0) {
            EXPECT_EQ(c.V - c.E + (walks - (c.C - 1)), 1 + c.C);
        }
        size_t total = 0;
        for (const Face& f : faces) total += f.points.size();
        EXPECT_EQ(static_cast<int>(total), 2 * c.E);
        EXPECT_EQ(static_cast<int>(total), e.doc.ArrayStringPointsDessin.Count());

        // Connected with a cycle: the outer walk first, clockwise on the
        // screen, its area that of all the others; every other walk
        // anticlockwise or flat.
        if (c.C == 1 && c.E >= c.V) {
            const double outer = planes::SignedArea(t, faces[0].points);
            EXPECT_GT(outer, 0);
            double inner = 0;
            for (size_t k = 1; k < faces.size(); ++k) {
                const double s = planes::SignedArea(t, faces[k].points);
                EXPECT_LT(s, 0) << k;
                inner += s;
            }
            EXPECT_NEAR(outer, -inner, 1e-6 * outer);
        }
        if (c.C >= 1) {
            EXPECT_GE(planes::SignedArea(t, faces[0].points), -1e-6);
        }
    }
}

}  // namespace

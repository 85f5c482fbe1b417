// The three grids: their worked lines, and lines through every node to which
// the point tools snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "GraphTestSupport.h"
#include "SurfaceEnregistreuse.h"
#include "graph/GraphDisplay.h"

namespace {

constexpr fw::Color kGris{200, 200, 200};

SurfaceEnregistreuse Grille(void (*dessin)(DocumentModel&, SurfaceDessin&), int32_t w, int32_t h, int32_t pas) {
    GraphDoc g;
    g.doc.PasDuReseau = pas;
    SurfaceEnregistreuse s(w, h);
    s.penL = 2;  // the grids set no pen
    dessin(g.doc, s);
    return s;
}

// Rows (horizontal segments) and the two slanting families of the first
// triangular grid; for the second grid, the same with x and y exchanged.
struct Familles {
    std::vector<Appel> rangs, descendantes, montantes;
};
Familles Trier(const SurfaceEnregistreuse& s, bool echange) {
    Familles f;
    for (Appel l : s.Lignes()) {
        if (echange) {
            std::swap(l.a, l.b);
            std::swap(l.c, l.d);
        }
        if (l.a == l.c && l.b == l.d) {
            // The first pass's slanting lines: the corner (0, 0) of the one
            // family, the anchor of the other, without length.
            f.descendantes.push_back(l);
            f.montantes.push_back(l);
            continue;
        }
        if (l.b == l.d)
            f.rangs.push_back(l);
        else if ((l.c - l.a) * (l.d - l.b) < 0)
            f.descendantes.push_back(l);
        else if (l.a != l.c)
            f.montantes.push_back(l);
    }
    return f;
}

TEST(Grilles, CarreeAuPasParDefaut) {
    const SurfaceEnregistreuse s = Grille(DessinGrilleCarree, 1238, 615, 30);
    std::vector<int32_t> xs, ys;
    for (const Appel& l : s.Lignes()) {
        EXPECT_EQ(l.couleur, kGris);
        EXPECT_EQ(l.penL, 2);
        if (l.a == l.c) {
            EXPECT_EQ((std::vector<int32_t>{l.b, l.d}), (std::vector<int32_t>{0, 614}));
            xs.push_back(l.a);
        } else {
            EXPECT_EQ(l.b, l.d);
            EXPECT_EQ((std::vector<int32_t>{l.a, l.c}), (std::vector<int32_t>{0, 1237}));
            ys.push_back(l.b);
        }
    }
    ASSERT_EQ(xs.size(), 42u);
    ASSERT_EQ(ys.size(), 21u);
    for (int k = 0; k < 42; ++k) EXPECT_EQ(xs[k], 30 * k);
    for (int k = 0; k < 21; ++k) EXPECT_EQ(ys[k], 30 * k);
    // A side that is a whole number of steps: the last line lies on the edge.
    const SurfaceEnregistreuse t = Grille(DessinGrilleCarree, 600, 300, 30);
    EXPECT_EQ(t.Lignes().size(), 21u + 11u);
}

TEST(Grilles, PremiereTriangulaireAuPasParDefaut) {
    const SurfaceEnregistreuse s = Grille(DessinGrilleTriangulaire1, 1238, 615, 30);
    const Familles f = Trier(s, false);
    ASSERT_EQ(f.rangs.size(), 83u);
    const int32_t premiers[] = {0, 25, 51, 77, 103, 129};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.rangs[k].b, premiers[k]);
    for (const Appel& r : f.rangs) EXPECT_EQ((std::vector<int32_t>{r.a, r.c}), (std::vector<int32_t>{0, 1260}));
    // Pass 1: from (30, 0) to (0, 51) and from (1230, 0) to (1260, 51).
    EXPECT_TRUE(s.Lignes()[3].EstLigne(kGris, 30, 0, 0, 51));
    EXPECT_TRUE(s.Lignes()[4].EstLigne(kGris, 1230, 0, 1260, 51));
    // One pass fewer than 2 W / s + 1 when 2 W / s is whole.
    EXPECT_EQ(Trier(Grille(DessinGrilleTriangulaire1, 600, 300, 20), false).rangs.size(), 60u);
}

TEST(Grilles, SecondeTriangulaireAuPasParDefaut) {
    const SurfaceEnregistreuse s = Grille(DessinGrilleTriangulaire2, 1238, 615, 30);
    const Familles f = Trier(s, true);
    const int32_t premieres[] = {0, 25, 51, 77, 103, 129};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.rangs[k].b, premieres[k]);
    for (const Appel& c : f.rangs) EXPECT_EQ((std::vector<int32_t>{c.a, c.c}), (std::vector<int32_t>{0, 615}));
    // Passes 0 to 40 end at x = 1039; the passes after them reach the far edge.
    EXPECT_EQ(f.rangs[40].b, 1039);
    EXPECT_GE(f.rangs.back().b, 1238);
    EXPECT_LT(f.rangs[f.rangs.size() - 2].b, 1238);
    EXPECT_TRUE(s.Lignes()[4].EstLigne(kGris, 0, 600, 51, 630));
    EXPECT_EQ(Trier(Grille(DessinGrilleTriangulaire2, 300, 600, 20), true).rangs.size(), 60u);
}

TEST(Grilles, PasTropPetitRienDessine) {
    for (auto dessin : {DessinGrilleCarree, DessinGrilleTriangulaire1, DessinGrilleTriangulaire2}) {
        EXPECT_TRUE(Grille(dessin, 300, 200, 0).appels.empty());
        EXPECT_TRUE(Grille(dessin, 300, 200, -5).appels.empty());
    }
}

// Every node that a click inside the surface snaps to lies on drawn lines.
TEST(Grilles, LesLignesPassentParTousLesNoeuds) {
    const struct {
        int32_t w, h, pas;
    } surfaces[] = {{1238, 615, 30}, {600, 300, 20}, {300, 900, 7}, {900, 200, 13}, {200, 200, 6}, {500, 400, 61}};
    for (const auto& c : surfaces) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " step " << c.pas);
        // Square grid: lines x = n.x and y = n.y across the node.
        {
            const SurfaceEnregistreuse s = Grille(DessinGrilleCarree, c.w, c.h, c.pas);
            std::set<int64_t> xs, ys;
            for (const Appel& l : s.Lignes()) {
                if (l.a == l.c && l.b == 0 && l.d == c.h - 1) xs.insert(l.a);
                if (l.b == l.d && l.a == 0 && l.c == c.w - 1) ys.insert(l.b);
            }
            std::set<std::pair<int64_t, int64_t>> noeuds;
            for (int32_t y = 0; y < c.h; ++y)
                for (int32_t x = 0; x < c.w; ++x)
                    if (auto n = SquareGridNode(c.pas, x, y); n && n->x < c.w && n->y < c.h)
                        noeuds.insert({n->x, n->y});
            ASSERT_FALSE(noeuds.empty());
            for (auto [x, y] : noeuds) {
                EXPECT_TRUE(xs.count(x)) << "square node " << x << "," << y;
                EXPECT_TRUE(ys.count(y)) << "square node " << x << "," << y;
            }
        }
        // Triangular grids: the row through the node exactly, and a line of
        // each slanting family within the rounding of its whole-pixel ends.
        for (bool second : {false, true}) {
            const SurfaceEnregistreuse s =
                Grille(second ? DessinGrilleTriangulaire2 : DessinGrilleTriangulaire1, c.w, c.h, c.pas);
            const Familles f = Trier(s, second);
            std::set<std::pair<int64_t, int64_t>> noeuds;
            for (int32_t y = 0; y < c.h; ++y)
                for (int32_t x = 0; x < c.w; ++x)
                    if (auto n = TriangularGridNode(c.pas, x, y, second); n && n->x < c.w && n->y < c.h)
                        noeuds.insert(second ? std::pair{n->y, n->x} : std::pair{n->x, n->y});
            ASSERT_FALSE(noeuds.empty());
            for (auto [x, y] : noeuds) {
                const bool surUnRang = std::any_of(f.rangs.begin(), f.rangs.end(), [&](const Appel& r) {
                    return r.b == y && std::min(r.a, r.c) <= x && x <= std::max(r.a, r.c);
                });
                auto proche = [&](const std::vector<Appel>& famille) {
                    return std::any_of(famille.begin(), famille.end(),
                                       [&](const Appel& l) { return DistanceAuSegment(l, x, y) <= 1.5; });
                };
                EXPECT_TRUE(surUnRang) << (second ? "second" : "first") << " grid node " << x << "," << y;
                EXPECT_TRUE(proche(f.descendantes)) << (second ? "second" : "first") << " grid node " << x << "," << y;
                EXPECT_TRUE(proche(f.montantes)) << (second ? "second" : "first") << " grid node " << x << "," << y;
            }
        }
    }
}

}  // namespace

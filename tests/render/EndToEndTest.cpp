// The whole slice, headless: a knot built as the user builds it - points
// clicked onto the square grid, neighbours linked with the crossing tool -,
// recomputed and drawn by the redraw the clicks ask for, and read back from
// the canvas picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "framework/core/FolderItem.h"

namespace {

constexpr fw::Color kFond{189, 227, 140};        // strand fill (CouleurFond)
constexpr fw::Color kArrierePlan{64, 76, 127};   // CouleurFondCanvas
constexpr fw::Color kContour{0, 0, 0};           // CouleurContour
constexpr fw::Color kMediane{28, 28, 101};       // CouleurTraitMedian
// The border colour of the fill figures. The outline construction leaves
// their border at the shape's default (shown, 1 pixel wide), so it shows on
// the seams between the pieces of a band; the checks below pass it over.
constexpr fw::Color kBordDesFonds{255, 128, 0};

// A 5 x 5 knot from (60, 60), step 30, drawn without the graph and without
// anti-aliasing (so that colours are exact), outlines 1.25 pixels wide.
struct Noeud : DocRendu {
    explicit Noeud(int32_t x0 = 60) {
        largeur = 300;
        hauteur = 260;
        Grille(5, x0, 60, 30);
        doc.ListeParametresAffichageWindow[1] = false;
        doc.ListeParametresAffichageWindow[17] = false;
        doc.LargeurContours = 1.25;
        Redessiner();
    }
    fw::Color Px(double x, double y) const { return Image().Pixel(fw::ToInt32(std::floor(x)), fw::ToInt32(std::floor(y))); }
};

// Along the band of direction (dx, dy) (a unit diagonal) through the crossing
// (mx, my), 2.5 pixels to one side of its median line, from -8 to 8 pixels:
// whether an outline or the background shows (the band is cut there).
bool Coupee(const Noeud& n, double mx, double my, double dx, double dy) {
    for (double t = -8; t <= 8; t += 0.5) {
        const fw::Color c = n.Px(mx + 0.5 + t * dx - 2.5 * dy, my + 0.5 + t * dy + 2.5 * dx);
        if (c == kContour || c == kArrierePlan) return true;
    }
    return false;
}

TEST(BoutEnBout, LeNoeudEstUnEntrelacs) {
    Noeud n;
    ASSERT_EQ(n.doc.ListBoxPointsGraphe.ListCount(), 25);
    ASSERT_TRUE(n.doc.CanvasImage1.ImageFond);
    EXPECT_EQ(n.Image().Width(), 330);  // the canvas, plus one grid step
    const double r = std::sqrt(0.5);
    // The holes between the bands, at every inner point and every face
    // centre (the outer points lie on the inner edge of the outer loops).
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && j > 0) {
                EXPECT_EQ(n.Px(60 + 30 * i, 60 + 30 * j), kArrierePlan) << i << "," << j;
            }
            EXPECT_EQ(n.Px(75 + 30 * i, 75 + 30 * j), kArrierePlan) << i << "," << j;
        }
    // Outside the knot.
    EXPECT_EQ(n.Px(20, 20), kArrierePlan);
    EXPECT_EQ(n.Px(280, 240), kArrierePlan);

    // Across a band half-way between two crossings: background, outline,
    // fill, median line, fill, outline, background.
    {
        // 8 pixels from the crossing (75, 90) towards the corner of point
        // (90, 90), clear of the band that crosses there.
        const double cx = 75 + 8 * r, cy = 90 + 8 * r;
        std::string seen;
        for (double t = -9; t <= 9; t += 0.25) {
            const fw::Color c = n.Px(cx + 0.5 + t * r, cy + 0.5 - t * r);
            if (c == kBordDesFonds) continue;
            const char k = c == kArrierePlan ? 'a' : c == kContour ? 'c' : c == kFond ? 'f' : c == kMediane ? 'm' : '?';
            if (seen.empty() || seen.back() != k) seen += k;
        }
        EXPECT_EQ(seen, "acfmfca");
    }

    // Every inner crossing: exactly one of the two bands is cut, and along a
    // strand the crossings alternate over and under.
    int croisements = 0;
    for (int j = 1; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // The horizontal link from point (i, j) to (i + 1, j).
            const double mx = 75 + 30 * i, my = 60 + 30 * j;
            const bool descendanteCoupee = Coupee(n, mx, my, r, r);
            const bool montanteCoupee = Coupee(n, mx, my, r, -r);
            EXPECT_NE(descendanteCoupee, montanteCoupee) << "crossing at " << mx << "," << my;
            // Following the falling band to the next crossing, on the vertical link below.
            const bool suivanteCoupee = Coupee(n, mx + 15, my + 15, r, r);
            EXPECT_NE(descendanteCoupee, suivanteCoupee) << "no alternation after " << mx << "," << my;
            ++croisements;
        }
    EXPECT_EQ(croisements, 12);
}

// A knot that reaches into negative coordinates is shifted into view by whole
// grid steps after its strands are computed, every layer with it (the fills
// too): the picture is the one of the same knot computed one step further
// right.
TEST(BoutEnBout, UnNoeudDecaleSeDessineCommeSonDouble) {
    Noeud droit(30);
    Noeud decale(30);
    DecalagePointsGraphe(decale.doc, -30, 0);
    decale.Redessiner();
    EXPECT_EQ(decale.doc.DecalageX, 30);
    EXPECT_EQ(decale.doc.DecalageY, 0);
    EXPECT_EQ(decale.doc.ListBoxPointsGraphe.Cell(0, 0), "30");
    ASSERT_EQ(decale.Image().Width(), droit.Image().Width());
    ASSERT_EQ(decale.Image().Height(), droit.Image().Height());
    int differents = 0;
    for (int y = 0; y < droit.Image().Height(); ++y)
        for (int x = 0; x < droit.Image().Width(); ++x)
            if (!(decale.Image().Pixel(x, y) == droit.Image().Pixel(x, y))) ++differents;
    EXPECT_EQ(differents, 0);
}

// The knot with the factory settings, saved for looking at.
TEST(BoutEnBout, ImageAvecLesReglagesDUsine) {
    DocRendu r;
    r.largeur = 300;
    r.hauteur = 260;
    r.Grille(5, 60, 60, 30);
    ASSERT_TRUE(r.doc.CanvasImage1.ImageFond);
    EXPECT_TRUE(r.Image().Save(fw::FolderItem::FromPath("/tmp/velmoran_knot.png")));
    // The graph is drawn over the strands: a red link over the middle of a band.
    EXPECT_EQ(r.Image().Pixel(75, 120), fw::Color(255, 0, 0));
}

}  // namespace

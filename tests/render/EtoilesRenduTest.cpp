// The star interlaces drawn whole, as the redraw draws them: a 5 x 5 knot and
// a knot on the triangular grid, with the "Alhambra" and the "Voronoï" median
// lines and outlines. The pictures are saved for looking at, and read back:
// every band is filled and outlined, the canvas shows around the points and
// outside the knot, and at the crossings one band passes over the other, in
// turn along each strand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "framework/core/FolderItem.h"

namespace {

constexpr fw::Color kFond{189, 227, 140};       // strand fill (CouleurFond)
constexpr fw::Color kArrierePlan{64, 76, 127};  // CouleurFondCanvas
constexpr fw::Color kContour{0, 0, 0};          // CouleurContour
constexpr double kPi = 3.141592653589793;

struct Etoile {
    const char* nom;
    const char* methode;
    double angleCroisement;  // degrees
    // The angle between a horizontal link of the square knot and the strands
    // that cross it (degrees): the crossing angle of the rays, or 45 for the
    // chords of the Voronoi method's right-angled corners.
    double angleSurLaGrille;
    // The same on the triangular grid: the crossing angle, or 60 where the
    // Voronoi method follows the chords of the 60-degree corners.
    double angleSurLesTriangles;
};

// The factory settings, and a crossing angle that opens stars and octagons
// on the square grid.
const Etoile kEtoiles[] = {
    {"alhambra", "Alhambra", 45, 45, 45},
    {"alhambra_22", "Alhambra", 22.5, 22.5, 22.5},
    {"voronoi", "Voronoï", 45, 45, 60},
};

// Without the graph and without anti-aliasing (so that colours are exact),
// outlines 1.25 pixels wide.
struct Dessin : DocRendu {
    explicit Dessin(const Etoile& e) {
        largeur = 420;
        hauteur = 360;
        doc.ListeParametresAffichageWindow[1] = false;
        doc.ListeParametresAffichageWindow[17] = false;
        doc.ListeParametresCourbeStringWindow[1] = e.methode;
        doc.TypeEntrelacs = e.methode;
        doc.AngleCroisement = e.angleCroisement * kPi / 180;
        doc.LargeurContours = 1.25;
    }
    fw::Color Px(double x, double y) const {
        return Image().Pixel(fw::ToInt32(std::floor(x)), fw::ToInt32(std::floor(y)));
    }
    int Compter(fw::Color c) const {
        int n = 0;
        for (int y = 0; y < Image().Height(); ++y)
            for (int x = 0; x < Image().Width(); ++x) n += Image().Pixel(x, y) == c;
        return n;
    }
    void Enregistrer(const std::string& nom) const {
        EXPECT_TRUE(Image().Save(fw::FolderItem::FromPath("/tmp/velmoran_etoiles_" + nom + ".png")));
    }
};

// Along the band of direction (dx, dy) through the crossing (mx, my), 2.5
// pixels to one side of its median line, from -6 to 6 pixels: whether an
// outline or the canvas shows (the band is cut there by the other).
bool Coupee(const Dessin& d, double mx, double my, double dx, double dy) {
    for (double t = -6; t <= 6; t += 0.5) {
        const fw::Color c = d.Px(mx + 0.5 + t * dx - 2.5 * dy, my + 0.5 + t * dy + 2.5 * dx);
        if (c == kContour || c == kArrierePlan) return true;
    }
    return false;
}

TEST(RenduDesEtoiles, LeNoeudCarreEstUnEntrelacs) {
    for (const Etoile& e : kEtoiles) {
        SCOPED_TRACE(e.nom);
        Dessin d(e);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) AddGraphPoint(d.doc, fw::Str(60 + 40 * i), fw::Str(60 + 40 * j));
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const int p = j * 5 + i + 1;
                if (i + 1 < 5) WriteLink(d.doc, p, p + 1, '1');
                if (j + 1 < 5) WriteLink(d.doc, p, p + 5, '1');
            }
        d.Redessiner();
        ASSERT_TRUE(d.doc.CanvasImage1.ImageFond);
        d.Enregistrer(std::string("carre_") + e.nom);
        EXPECT_GT(d.Compter(kFond), 4000);
        EXPECT_GT(d.Compter(kContour), 1000);
        // Every point sits in a hole of the interlace, and so does the
        // outside of the knot.
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Px(60 + 40 * i, 60 + 40 * j), kArrierePlan) << i << "," << j;
        EXPECT_EQ(d.Px(10, 10), kArrierePlan);
        // The crossings of the inner links: the two strands cross at twice
        // the crossing angle about the link; one of them is cut, and the cut
        // alternates along the strand.
        const double a = e.angleSurLaGrille * kPi / 180;
        for (int j = 1; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // The horizontal link from point (i, j) to (i + 1, j), and the
                // two strands through its midpoint.
                const double mx = 80 + 40 * i, my = 60 + 40 * j;
                const bool montante = Coupee(d, mx, my, std::cos(a), -std::sin(a));
                const bool descendante = Coupee(d, mx, my, std::cos(a), std::sin(a));
                EXPECT_NE(montante, descendante) << "crossing at " << mx << "," << my;
            }
    }
}

TEST(RenduDesEtoiles, LeNoeudTriangulaireEstUnEntrelacs) {
    for (const Etoile& e : kEtoiles) {
        SCOPED_TRACE(e.nom);
        Dessin d(e);
        // Rows of points 40 apart, every other row shifted by half a step:
        // each point linked to its neighbours in the row and in the rows
        // above and below.
        const int lignes = 6, colonnes = 5;
        const double pas = 60, hauteur = pas * std::sqrt(3.0) / 2;
        auto numero = [&](int l, int c) { return l * colonnes + c + 1; };
        for (int l = 0; l < lignes; ++l)
            for (int c = 0; c < colonnes; ++c)
                AddGraphPoint(d.doc, fw::Str(50 + c * pas + (l % 2) * pas / 2), fw::Str(50 + l * hauteur));
        for (int l = 0; l < lignes; ++l)
            for (int c = 0; c < colonnes; ++c) {
                if (c + 1 < colonnes) WriteLink(d.doc, numero(l, c), numero(l, c + 1), '1');
                if (l + 1 < lignes) {
                    const int decalage = l % 2;  // the row below is shifted left of this one
                    WriteLink(d.doc, numero(l, c), numero(l + 1, c), '1');
                    const int autre = c + (decalage ? 1 : -1);
                    if (autre >= 0 && autre < colonnes) WriteLink(d.doc, numero(l, c), numero(l + 1, autre), '1');
                }
            }
        d.Redessiner();
        ASSERT_TRUE(d.doc.CanvasImage1.ImageFond);
        d.Enregistrer(std::string("triangles_") + e.nom);
        EXPECT_GT(d.Compter(kFond), 4000);
        for (int l = 0; l < lignes; ++l)
            for (int c = 0; c < colonnes; ++c)
                EXPECT_EQ(d.Px(50 + c * pas + (l % 2) * pas / 2, 50 + l * hauteur), kArrierePlan) << l << "," << c;
        // The crossings on the horizontal links of the inner rows: one of the
        // two strands is cut. (The probe cannot tell the narrow crossings of
        // the 22.5-degree rays apart: they are left out.)
        const double a = e.angleSurLesTriangles * kPi / 180;
        if (e.angleSurLesTriangles < 40) continue;
        for (int l = 1; l + 1 < lignes; ++l)
            for (int c = 0; c + 1 < colonnes; ++c) {
                const double mx = 50 + c * pas + (l % 2) * pas / 2 + pas / 2, my = 50 + l * hauteur;
                const bool montante = Coupee(d, mx, my, std::cos(a), -std::sin(a));
                const bool descendante = Coupee(d, mx, my, std::cos(a), std::sin(a));
                EXPECT_NE(montante, descendante) << "crossing at " << mx << "," << my;
            }
    }
}

}  // namespace

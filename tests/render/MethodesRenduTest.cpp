// A 5 x 5 knot drawn with the interpolation median lines, the encapsulation
// outlines and the pen-nib outlines, as the user draws it: points clicked on
// the square grid, neighbours linked with the crossing tool, the method
// chosen, recomputed and drawn by the redraw. The pictures are saved for
// looking at, and read back: holes and surroundings show the canvas, every
// band is filled and outlined, and at the inner crossings one band passes over
// the other (interpolation and encapsulation).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "RenderTestSupport.h"
#include "framework/core/FolderItem.h"

namespace {

constexpr fw::Color kFond{189, 227, 140};       // strand fill (CouleurFond)
constexpr fw::Color kArrierePlan{64, 76, 127};  // CouleurFondCanvas
constexpr fw::Color kContour{0, 0, 0};          // CouleurContour
constexpr fw::Color kMediane{28, 28, 101};      // CouleurTraitMedian

struct Methode {
    const char* nom;
    const char* mediane;  // median method
    const char* contour;  // outline method
};

const Methode kMethodes[] = {
    {"interpolation", "Interpolation", "Interpolation"},
    {"encapsulation", "Encapsulation", "Encapsulation"},
    {"plume", "plume", "plume"},
};

// A 5 x 5 knot from (60, 60), step 30, without the graph and without
// anti-aliasing (so that colours are exact), outlines 1.25 pixels wide.
struct Noeud : DocRendu {
    explicit Noeud(const Methode& m) {
        largeur = 300;
        hauteur = 260;
        doc.ListeParametresAffichageWindow[1] = false;
        doc.ListeParametresAffichageWindow[17] = false;
        doc.ListeParametresCourbeStringWindow[1] = m.mediane;
        doc.TypeEntrelacs = m.contour;
        doc.LargeurContours = 1.25;
        Grille(5, 60, 60, 30);
        Redessiner();
    }
    fw::Color Px(double x, double y) const {
        return Image().Pixel(fw::ToInt32(std::floor(x)), fw::ToInt32(std::floor(y)));
    }
};

TEST(RenduDesMethodes, LeNoeudDeChaqueMethodeEstUnEntrelacs) {
    for (const Methode& m : kMethodes) {
        SCOPED_TRACE(m.nom);
        Noeud n(m);
        ASSERT_TRUE(n.doc.CanvasImage1.ImageFond);
        EXPECT_TRUE(n.Image().Save(fw::FolderItem::FromPath(std::string("/tmp/velmoran_knot_") + m.nom + ".png")));
        EXPECT_GT(n.doc.ArrayStringBandelettes.Ubound1(), 0);

        // Outside the knot, and the holes at the face centres.
        EXPECT_EQ(n.Px(20, 20), kArrierePlan);
        EXPECT_EQ(n.Px(280, 240), kArrierePlan);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) EXPECT_EQ(n.Px(75 + 30 * i, 75 + 30 * j), kArrierePlan) << i << "," << j;

        // Every colour of the drawing is the canvas, a fill, an outline or a
        // median line, and each shows.
        int fond = 0, contour = 0, mediane = 0, autres = 0;
        for (int y = 0; y < n.Image().Height(); ++y)
            for (int x = 0; x < n.Image().Width(); ++x) {
                const fw::Color c = n.Image().Pixel(x, y);
                if (c == kFond) ++fond;
                else if (c == kContour) ++contour;
                else if (c == kMediane) ++mediane;
                else if (!(c == kArrierePlan)) ++autres;
            }
        EXPECT_GT(fond, 2000);
        EXPECT_GT(contour, 1000);
        EXPECT_GT(mediane, 300);
        EXPECT_EQ(autres, 0);

        // At every crossing of the inner links the bands cross on the
        // diagonals; the band on top keeps its outline across the other one,
        // the band beneath loses it there: of the two diagonals exactly one
        // shows outline pixels where its edges run inside the other band.
        // (Pen-nib bands vanish along one diagonal: nothing to see there.)
        if (std::string(m.nom) == "plume") continue;
        auto bordVisible = [&](double cx, double cy, double dx, double dy) {
            int noirs = 0;
            for (double t : {2.0, 2.5, 3.0})
                for (double s : {-1.0, 1.0})
                    for (double r : {4.5, 5.0, 5.5})
                        if (n.Px(cx + t * dx + s * r * -dy, cy + t * dy + s * r * dx) == kContour) ++noirs;
            return noirs;
        };
        const double u = std::sqrt(0.5);
        int croisements = 0;
        std::map<std::pair<int, int>, bool> dessus;  // crossing -> the (1, 1) diagonal on top
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                for (bool horizontal : {true, false}) {
                    // Links between inner points only.
                    const int i2 = horizontal ? i + 1 : i, j2 = horizontal ? j : j + 1;
                    if (i2 > 4 || j2 > 4 || i == 0 || j == 0 || i2 == 4 || j2 == 4) continue;
                    const double cx = 60 + 30 * (i + i2) / 2.0, cy = 60 + 30 * (j + j2) / 2.0;
                    const int a = bordVisible(cx, cy, u, u) + bordVisible(cx, cy, -u, -u);
                    const int b = bordVisible(cx, cy, u, -u) + bordVisible(cx, cy, -u, u);
                    EXPECT_TRUE((a > 0) != (b > 0)) << "crossing at " << cx << ", " << cy << ": " << a << " / " << b;
                    dessus[{fw::ToInt32(cx), fw::ToInt32(cy)}] = a > 0;
                    ++croisements;
                }
        EXPECT_EQ(croisements, 12);
        // Along each diagonal strand the band passes over, then under.
        int suivants = 0;
        for (const auto& [c, montante] : dessus)
            for (int dy : {15, -15}) {
                const auto s = dessus.find({c.first + 15, c.second + dy});
                if (s == dessus.end()) continue;
                EXPECT_NE(s->second, montante) << c.first << ", " << c.second;
                ++suivants;
            }
        EXPECT_GT(suivants, 6);
    }
}

}  // namespace

namespace {

// The same grid with walls: the middle row's horizontal links transverse
// walls ("3"), the middle column's vertical links longitudinal walls ("4"),
// one link left out so that two points end a strand.
struct NoeudAvecMurs : DocRendu {
    explicit NoeudAvecMurs(const Methode& m) {
        largeur = 300;
        hauteur = 260;
        doc.ListeParametresAffichageWindow[1] = false;
        doc.ListeParametresAffichageWindow[17] = false;
        doc.ListeParametresCourbeStringWindow[1] = m.mediane;
        doc.TypeEntrelacs = m.contour;
        doc.LargeurContours = 1.25;
        const int n = 5;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) Point(60 + i * 30, 60 + j * 30);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int p = j * n + i + 1;
                if (i + 1 < n && !(j == 0 && i == 1)) Lien(p, p + 1, j == 2 ? 6 : 5);
                if (j + 1 < n) Lien(p, p + n, i == 2 ? 11 : 5);
            }
        Redessiner();
    }
};

TEST(RenduDesMethodes, MursEtImpasses) {
    for (const Methode& m : kMethodes) {
        SCOPED_TRACE(m.nom);
        NoeudAvecMurs n(m);
        ASSERT_TRUE(n.doc.CanvasImage1.ImageFond);
        EXPECT_TRUE(n.Image().Save(fw::FolderItem::FromPath(std::string("/tmp/velmoran_walls_") + m.nom + ".png")));
    }
}

}  // namespace

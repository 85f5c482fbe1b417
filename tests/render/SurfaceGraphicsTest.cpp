// The drawing surface of a picture: what it hands to the graphics together
// (line runs, shape layers) shows the same pixels as each call on its own.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "framework/core/Shapes.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "graph/SurfaceDessin.h"

namespace {

// Compares drawing that is grouped with the same drawing made call by call, and expects identical
// pixels. Seeded random lines are drawn both ways on two pictures of the same size, first as one
// run handed to the graphics, then through the surface object with changes of pen and colour,
// shape layers and ovals in between. The result is counted in differing rows, so zero means equal.
int RowsThatDiffer(const fw::Picture& a, const fw::Picture& b) {
    const QImage& x = a.Image();
    const QImage& y = b.Image();
    int n = 0;
    // Compares width * 4 bytes per row, so both pictures need the same size and four bytes per
    // pixel. Bytes that pad a row are left out.
    for (int r = 0; r < x.height(); ++r)
        n += std::memcmp(x.constScanLine(r), y.constScanLine(r), size_t(x.width()) * 4) != 0;
    return n;
}

std::vector<fw::Graphics::Line> Lines(unsigned seed, int count) {
    std::mt19937 rng(seed);
    // The ranges go 5 beyond a 120 x 90 picture on each side, so some lines are clipped.
    std::uniform_int_distribution<int> x(-5, 125), y(-5, 95);
    std::vector<fw::Graphics::Line> lines;
    for (int i = 0; i < count; ++i) {
        // Values in braces are evaluated from left to right, so the generator is read in a fixed
        // order and a seed gives the same lines on each call.
        fw::Graphics::Line l{x(rng), y(rng), x(rng), y(rng)};
        if (i % 9 == 0) l.x2 = l.x1, l.y2 = l.y1;  // a point
        if (i % 7 == 0) l.y2 = l.y1;               // horizontal
        lines.push_back(l);
    }
    return lines;
}

TEST(LignesGroupees, ARunOfLinesShowsWhatEachLineShows) {
    struct Cas {
        const char* nom;
        bool lissage;
        int plume;
    };
    const Cas cas[] = {{"smooth thin", true, 1}, {"exact thin", false, 1}, {"smooth thick", true, 3},
                       {"exact thick", false, 2}};
    for (const Cas& c : cas) {
        const auto lines = Lines(7, 400);
        fw::Picture une(120, 90), toutes(120, 90);
        // Both pictures get the same pen before anything is drawn, which leaves the grouping as
        // the one difference between them.
        for (fw::Picture* p : {&une, &toutes}) {
            fw::Graphics& g = p->Graphics();
            g.AntiAlias = c.lissage;
            g.PenWidth = g.PenHeight = c.plume;
            g.ForeColor = fw::Color(200, 30, 60);
        }
        for (const auto& l : lines) une.Graphics().DrawLine(l.x1, l.y1, l.x2, l.y2);
        toutes.Graphics().DrawLines(lines.data(), lines.size());
        EXPECT_EQ(RowsThatDiffer(une, toutes), 0) << c.nom;
    }
}

// The same drawing through the surface and straight on the graphics, with
// lines in several colours and pens, between shape layers and other calls.
template <class Peintre>
void Dessin(Peintre&& peindre) {
    const auto lines = Lines(3, 300);
    auto calque = std::make_shared<fw::Group2D>();
    for (int i = 0; i < 40; ++i) {
        // Neighbouring curves overlap each other and the lines, so a layer painted too early or
        // too late changes pixels.
        fw::CurveShape c = fw::CurveShape::Cubic(i * 3, 10, i * 3 + 20, 80, i * 3 + 40, 0, i * 3 + 5, 85);
        c.BorderColor = fw::Color(0, 100 + i, 200);
        calque->Append(c);
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        const int style = static_cast<int>(k / 25) % 4;
        peindre(k, lines[k], style, calque);
    }
}

TEST(LignesGroupees, TheSurfaceDrawsInTheOrderItIsAsked) {
    fw::Picture directe(120, 90), surface(120, 90);
    // Styles 1 and 3 are both black with a thin pen and differ in smoothing alone, so a run must
    // also end when just that changes.
    const fw::Color couleurs[] = {fw::Color(250, 0, 0), fw::Color(0, 0, 0), fw::Color(20, 200, 20),
                                  fw::Color(0, 0, 0)};
    {
        fw::Graphics& g = directe.Graphics();
        Dessin([&](size_t k, const fw::Graphics::Line& l, int style, const std::shared_ptr<fw::Group2D>& calque) {
            g.ForeColor = couleurs[style];
            g.PenWidth = g.PenHeight = style == 2 ? 3 : 1;
            g.AntiAlias = style != 3;
            g.DrawLine(l.x1, l.y1, l.x2, l.y2);
            if (k % 50 == 49) g.DrawObjectParallel(*calque, 0, 0, 1);
            if (k % 60 == 30) g.FillOval(l.x1, l.y1, 7, 7);
        });
    }
    {
        // The surface's life ends with this block, before the pictures are compared, so a line it
        // failed to hand on would show as a difference.
        SurfaceGraphics s(surface.Graphics(), 1);
        Dessin([&](size_t k, const fw::Graphics::Line& l, int style, const std::shared_ptr<fw::Group2D>& calque) {
            s.SetForeColor(couleurs[style]);
            s.SetPenWidth(style == 2 ? 3 : 1);
            s.SetPenHeight(style == 2 ? 3 : 1);
            s.SetAntiAlias(style != 3);
            s.DrawLine(l.x1, l.y1, l.x2, l.y2);
            if (k % 50 == 49) s.DrawObject(calque);
            if (k % 60 == 30) s.FillOval(l.x1, l.y1, 7, 7);
        });
        // The state read back is the last one set, lines waiting or not.
        EXPECT_EQ(s.ForeColor(), couleurs[3]);
        // The last line is number 299, and 299 / 25 = 11 gives style 3, whose pen is 1 wide.
        EXPECT_EQ(s.PenWidth(), 1);
    }
    EXPECT_EQ(RowsThatDiffer(directe, surface), 0);
}

}  // namespace

#include "framework/ui/FloodFill.h"

#include <gtest/gtest.h>

#include <QImage>

#include <deque>
#include <random>
#include <vector>

#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

using fw::Color;

// The pixels as colours, row by row.
std::vector<Color> Pixels(const fw::Picture& p) {
    std::vector<Color> v;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) v.push_back(p.Pixel(x, y));
    return v;
}

// The plain breadth-first fill over a copy of the pixels: what the fill must give.
std::vector<Color> Reference(const fw::Picture& p, int sx, int sy, Color c, int64_t& changed) {
    std::vector<Color> v = Pixels(p);
    const int w = p.Width(), h = p.Height();
    changed = 0;
    const Color seed = v[static_cast<size_t>(sy * w + sx)];
    if (seed == c) return v;
    std::deque<std::pair<int, int>> file{{sx, sy}};
    v[static_cast<size_t>(sy * w + sx)] = c;
    while (!file.empty()) {
        auto [x, y] = file.front();
        file.pop_front();
        ++changed;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            Color& n = v[static_cast<size_t>(ny * w + nx)];
            if (n != seed) continue;
            n = c;
            file.push_back({nx, ny});
        }
    }
    return v;
}

TEST(FloodFill, MatchesABreadthFirstFillOnRandomPictures) {
    std::mt19937 rng(1234);
    const Color palette[] = {{0, 0, 0}, {255, 255, 255}, {10, 200, 30}};
    for (int essai = 0; essai < 60; ++essai) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
        // Two or three colours, so that regions wind through the picture and
        // touch only at corners too (which a four-neighbour fill must not cross).
        const int couleurs = 2 + static_cast<int>(rng() % 2);
        fw::Picture p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.SetPixel(x, y, palette[rng() % static_cast<unsigned>(couleurs)]);
        const int sx = static_cast<int>(rng() % static_cast<unsigned>(w));
        const int sy = static_cast<int>(rng() % static_cast<unsigned>(h));
        const Color fill = essai % 7 == 0 ? p.Pixel(sx, sy) : Color(200, 20, 90);
        int64_t attendu = 0;
        const std::vector<Color> reference = Reference(p, sx, sy, fill, attendu);
        EXPECT_EQ(fw::FloodFill(p, sx, sy, fill), attendu) << "case " << essai;
        EXPECT_EQ(Pixels(p), reference) << "case " << essai << ": " << w << " x " << h << " from " << sx << ","
                                        << sy;
    }
}

TEST(FloodFill, StopsAtOtherColoursAndAtDiagonalContacts) {
    // A white picture cut in two by a black diagonal staircase: the fill from
    // the top left never passes the diagonal, whose cells touch at corners only.
    fw::Picture p(6, 6);
    for (int i = 0; i < 6; ++i) p.SetPixel(5 - i, i, Color(0, 0, 0));
    EXPECT_EQ(fw::FloodFill(p, 0, 0, Color(0, 0, 255)), 15);
    EXPECT_EQ(p.Pixel(4, 0), Color(0, 0, 255));
    EXPECT_EQ(p.Pixel(5, 1), Color(255, 255, 255));
    EXPECT_EQ(p.Pixel(5, 5), Color(255, 255, 255));
    EXPECT_EQ(p.Pixel(5, 0), Color(0, 0, 0));
}

TEST(FloodFill, AlmostEqualColoursAndAlphaAreOtherColours) {
    fw::Picture p(4, 1);
    p.SetPixel(1, 0, Color(255, 255, 254));
    // White at half opacity: the same colour, another value.
    p.Image().setPixel(3, 0, qRgba(255, 255, 255, 128));
    ASSERT_EQ(p.Pixel(3, 0), Color(255, 255, 255));
    EXPECT_EQ(fw::FloodFill(p, 0, 0, Color(1, 2, 3)), 1);
    EXPECT_EQ(p.Pixel(1, 0), Color(255, 255, 254));
    EXPECT_EQ(p.Pixel(2, 0), Color(255, 255, 255));
    EXPECT_EQ(fw::FloodFill(p, 2, 0, Color(1, 2, 3)), 1);
    EXPECT_EQ(p.Alpha(3, 0), 128);
    // The filled pixels are opaque.
    EXPECT_EQ(fw::FloodFill(p, 3, 0, Color(1, 2, 3)), 1);
    EXPECT_EQ(p.Alpha(3, 0), 255);
    EXPECT_EQ(p.Pixel(3, 0), Color(1, 2, 3));
}

TEST(FloodFill, ASeedOutsideThePictureOrOnTheFillColourChangesNothing) {
    fw::Picture p(4, 4);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) EXPECT_EQ(fw::FloodFill(p, x, y, Color(1, 1, 1)), 0);
    EXPECT_EQ(fw::FloodFill(p, 2, 2, Color(255, 255, 255)), 0);
    EXPECT_EQ(Pixels(p), std::vector<Color>(16, Color(255, 255, 255)));
}

TEST(FloodFill, ALargeSingleColourRegionFillsWithoutRecursion) {
    fw::Picture p(4000, 4000);
    EXPECT_EQ(fw::FloodFill(p, 1234, 3999, Color(30, 60, 90)), int64_t{4000} * 4000);
    EXPECT_EQ(p.Pixel(0, 0), Color(30, 60, 90));
    EXPECT_EQ(p.Pixel(3999, 3999), Color(30, 60, 90));
    // A serpentine corridor one pixel wide: the longest path a fill can take.
    fw::Picture s(1001, 1001, 32, Color(0, 0, 0));
    fw::Graphics& g = s.Graphics();
    g.AntiAlias = false;
    g.ForeColor = Color(255, 255, 255);
    for (int y = 0; y < 1001; y += 2) g.FillRect(0, y, 1001, 1);
    for (int y = 1; y < 1001; y += 2) g.FillRect((y / 2) % 2 ? 0 : 1000, y, 1, 1);
    EXPECT_EQ(fw::FloodFill(s, 0, 0, Color(9, 9, 9)), int64_t{501} * 1001 + 500);
    EXPECT_EQ(s.Pixel(1000, 1000), Color(9, 9, 9));
}

}  // namespace

/*
 * Checks how copies of a tile are laid over an area: where they fall, how many there are and when
 * the background hook runs between them. The tiles are coloured so that a pixel shows which part
 * of the tile it came from, and the hook is replaced by a counter for the length of a scope.
 */
#include "framework/ui/PictureTiling.h"

#include <gtest/gtest.h>

#include "framework/core/BackgroundTask.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

using fw::Color;

// A tile whose every pixel has its own colour.
fw::PicturePtr Tuile(int w, int h) {
    // The colour holds the position itself, so it is unique as long as neither side is over 256.
    auto t = fw::Picture::New(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7));
    return t;
}

int gAppels = 0;
void Compter() { ++gAppels; }

// Restarts the count and installs the counter; the destructor takes the hook away, so that later
// tests do not run it.
struct Crochet {
    Crochet() {
        gAppels = 0;
        fw::SetBackgroundTaskHook(Compter);
    }
    ~Crochet() { fw::SetBackgroundTaskHook(nullptr); }
};

TEST(PictureTiling, CopiesAbutFromTheTopLeftAndAreClippedAtTheEdges) {
    struct Cas {
        int W, H, w, h;
        int64_t copies;
    };
    // Clipped last column and row; an exact fit; an area smaller than the tile.
    for (const Cas& c : {Cas{509, 211, 100, 80, 18}, Cas{500, 240, 100, 80, 15}, Cas{50, 40, 100, 80, 1},
                         Cas{7, 5, 1, 1, 35}}) {
        const auto tuile = Tuile(c.w, c.h);
        fw::Picture cible(c.W, c.H);
        // Clipped copies count as well: 509 over 100 needs 6 columns and 211 over 80 needs 3 rows,
        // hence 18.
        EXPECT_EQ(fw::TilePicture(cible.Graphics(), *tuile, c.W, c.H, fw::TileOrder::RowsFirst), c.copies);
        int faux = 0;
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x)
                if (cible.Pixel(x, y) != tuile->Pixel(x % c.w, y % c.h)) ++faux;
        EXPECT_EQ(faux, 0) << c.W << " x " << c.H << " with " << c.w << " x " << c.h;
    }
}

TEST(PictureTiling, TheOrderDecidesWhereTheHookRunsBetweenLines) {
    const auto tuile = Tuile(100, 80);
    fw::Picture cible(509, 211);
    {
        Crochet c;
        fw::TilePicture(cible.Graphics(), *tuile, 509, 211, fw::TileOrder::RowsFirst);
        EXPECT_EQ(gAppels, 18 + 3) << "after each copy and each of the 3 rows";
    }
    {
        // A new scope starts again from 0. The copies are the same 18, and only the number of
        // finished lines differs.
        Crochet c;
        fw::TilePicture(cible.Graphics(), *tuile, 509, 211, fw::TileOrder::ColumnsFirst);
        EXPECT_EQ(gAppels, 18 + 6) << "after each copy and each of the 6 columns";
    }
}

TEST(PictureTiling, RealStepsPlaceCopiesAtTheirWholePixelPositions) {
    // Steps of 2.5 with a 2-pixel tile: copies at 0, 2, 5, 7 (truncated), so
    // the columns 4 and 9 keep what was under them.
    const auto tuile = fw::Picture::New(2, 2, 32, Color(0, 0, 255));
    fw::Picture cible(10, 2, 32, Color(255, 255, 0));
    // One row of four: the next position, 10, is already past the right edge.
    EXPECT_EQ(fw::TilePicture(cible.Graphics(), *tuile, 10, 2, 2.5, 2, fw::TileOrder::RowsFirst), 4);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(cible.Pixel(x, 1), x == 4 || x == 9 ? Color(255, 255, 0) : Color(0, 0, 255)) << x;
}

TEST(PictureTiling, NoAreaOrAStepBelowOnePixelLaysNothing) {
    const auto tuile = Tuile(3, 3);
    fw::Picture cible(20, 20);
    fw::Graphics& g = cible.Graphics();
    struct Cas {
        int W, H;
        double sx, sy;
    };
    // The steps include zero, a fraction, a negative, NaN and infinity. NaN makes every ordered
    // comparison false, so a plain test for "below 1" would let it through.
    for (const Cas& c : {Cas{0, 20, 3, 3}, Cas{20, -1, 3, 3}, Cas{20, 20, 0, 3}, Cas{20, 20, 3, 0.5},
                         Cas{20, 20, -3, 3}, Cas{20, 20, 0.0 / 0.0, 3}, Cas{20, 20, 3, 1.0 / 0.0}})
        EXPECT_EQ(fw::TilePicture(g, *tuile, c.W, c.H, c.sx, c.sy, fw::TileOrder::RowsFirst), 0)
            << c.W << " " << c.H << " " << c.sx << " " << c.sy;
    // The target is still white at the corner where a first copy would have gone.
    EXPECT_EQ(cible.Pixel(0, 0), Color(255, 255, 255));
}

}  // namespace

/*
 * Draws into small in-memory pictures and reads the pixels back to pin down which ones each
 * operation touches. Two kinds of check share the work: a map of the pixels that have exactly one
 * colour, and the bounding box of everything that is not white. Both rely on a new picture
 * starting out white. A picture hands out the same drawing state each time, so colours, pen sizes
 * and smoothing set through one call hold for the following ones. Tests that compare exact shapes
 * of slanted or curved edges turn smoothing off, while smoothed output is checked by bounds and
 * chosen pixels.
 */
#include "framework/ui/Graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/ui/Picture.h"

namespace {

// kWhite doubles as the background of an untouched picture, so drawing in white cannot be seen by
// Inked or InkOf.
const fw::Color kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// Turns the picture into text, one string per row, so that a failed comparison prints both shapes.
// The match is exact: a pixel blended by smoothing shows as '.', just like the background.
std::vector<std::string> Rows(const fw::Picture& p, fw::Color ink) {
    std::vector<std::string> rows;
    for (int y = 0; y < p.Height(); ++y) {
        std::string row;
        for (int x = 0; x < p.Width(); ++x) row += p.Pixel(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// True where the pixel is not white (any ink, antialiased or not).
bool Inked(const fw::Picture& p, int x, int y) { return p.Pixel(x, y) != kWhite; }

// The starting bounds are inverted, so the first inked pixel replaces all four through min and
// max. Without any ink, count stays 0 and left stays greater than right; check count before
// trusting the bounds.
struct Ink {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
// The bounds are inclusive pixel positions, so the inked width is right - left + 1.
Ink InkOf(const fw::Picture& p) {
    Ink ink;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (Inked(p, x, y)) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(Graphics, RectanglesCoverExactlyTheirPixels) {
    fw::Picture p(8, 6);
    fw::Graphics& g = p.Graphics();
    g.ForeColor = kBlack;
    // The far edges are excluded: x 1 with width 3 covers columns 1 to 3, and y 1 with height 2
    // covers rows 1 and 2.
    g.FillRect(1, 1, 3, 2);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = kRed;
    // The outline stays within the given size: x 5 with width 3 inks columns 5 and 7, leaving
    // column 6 open between the first and last rows. The two empty fills that follow use the same
    // red, so any pixel they left would show in the red map.
    g.DrawRect(5, 0, 3, 6);
    g.FillRect(0, 5, 0, 1);   // empty
    g.FillRect(0, 5, -2, 1);  // negative: nothing
    EXPECT_EQ(Rows(p, kBlack), (std::vector<std::string>{"........", ".###....", ".###....", "........",
                                                            "........", "........"}));
    EXPECT_EQ(Rows(p, kRed), (std::vector<std::string>{".....###", ".....#.#", ".....#.#", ".....#.#",
                                                          ".....#.#", ".....###"}));
}

TEST(Graphics, ThickRectangleOutlineStaysInside) {
    fw::Picture p(7, 7);
    fw::Graphics& g = p.Graphics();
    g.ForeColor = kBlue;
    g.PenWidth = 2;
    g.PenHeight = 1;
    // PenWidth sets the thickness of the upright sides and PenHeight that of the top and bottom.
    // With 2 and 1, a 7 by 5 outline leaves an opening of 7 - 2 * 2 = 3 columns by 5 - 2 * 1 = 3
    // rows.
    g.DrawRect(0, 0, 7, 5);
    EXPECT_EQ(Rows(p, kBlue), (std::vector<std::string>{"#######", "##...##", "##...##", "##...##", "#######",
                                                           ".......", "......."}));
}

TEST(Graphics, ClearRectPaintsTheBackColour) {
    fw::Picture p(4, 1);
    fw::Graphics& g = p.Graphics();
    g.ForeColor = kBlack;
    g.FillRect(0, 0, 4, 1);
    g.BackColor = kGreen;
    // ForeColor is still black here, so green pixels prove that BackColor was used.
    g.ClearRect(1, 0, 2, 1);
    EXPECT_EQ(Rows(p, kGreen), (std::vector<std::string>{".##."}));
    EXPECT_EQ(p.Alpha(1, 0), 255);
}

TEST(Graphics, LinesDrawBothEndPoints) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The cases cover both directions of a level line, an upright one, diagonals falling and
    // rising, a slope off 45 degrees and a single point. The last must still leave a pixel, since
    // the end points are inclusive.
    const Case cases[] = {{1, 1, 8, 1}, {8, 1, 1, 1}, {2, 0, 2, 9}, {1, 1, 8, 8}, {8, 2, 1, 6}, {4, 4, 4, 4},
                          {0, 9, 9, 0}};
    for (bool aa : {false, true}) {
        for (const Case& c : cases) {
            fw::Picture p(10, 10);
            fw::Graphics& g = p.Graphics();
            g.AntiAlias = aa;
            g.ForeColor = kBlack;
            g.DrawLine(c.x1, c.y1, c.x2, c.y2);
            std::string where = std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) +
                                "," + std::to_string(c.y2) + (aa ? " smooth" : " exact");
            EXPECT_TRUE(Inked(p, c.x1, c.y1)) << where;
            EXPECT_TRUE(Inked(p, c.x2, c.y2)) << where;
            Ink ink = InkOf(p);
            // One pixel of slack on each side leaves room for smoothing to spill over; the exact
            // lines are held to a stricter count below.
            EXPECT_GE(ink.left, std::min(c.x1, c.x2) - 1) << where;
            EXPECT_LE(ink.right, std::max(c.x1, c.x2) + 1) << where;
            EXPECT_GE(ink.top, std::min(c.y1, c.y2) - 1) << where;
            EXPECT_LE(ink.bottom, std::max(c.y1, c.y2) + 1) << where;
            if (!aa) {
                // One pixel per step along the longer axis, in pure ink.
                int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
                // From (8,2) to (1,6) the longer axis spans 7, so 8 pixels are expected; the
                // single point at (4,4) gives 0 + 1 = 1.
                EXPECT_EQ(ink.count, steps) << where;
                int black = 0;
                // InkOf counts anything not white, Rows only pure black. Equal totals mean that no
                // grey pixel slipped in with smoothing off.
                for (const auto& row : Rows(p, kBlack))
                    for (char ch : row) black += ch == '#';
                EXPECT_EQ(black, ink.count) << where;
            }
        }
    }
    // Straight smooth lines stay crisp on their pixels.
    fw::Picture p(10, 3);
    // AntiAlias is left at its default here. Setting ForeColor and drawing through separate
    // Graphics() calls works because both reach the same state.
    p.Graphics().ForeColor = kBlack;
    p.Graphics().DrawLine(2, 1, 7, 1);
    EXPECT_EQ(Rows(p, kBlack), (std::vector<std::string>{"..........", "..######..", ".........."}));
}

TEST(Graphics, ThickPenIsCentredOnTheLine) {
    fw::Picture p(9, 7);
    fw::Graphics& g = p.Graphics();
    g.AntiAlias = false;
    g.ForeColor = kBlack;
    g.PenWidth = 3;
    g.PenHeight = 3;
    // A pen of 3 reaches one pixel to each side: rows 2 to 4 around y 3, and columns 1 to 7 for a
    // line from 2 to 6, so the pen also extends past both end points.
    g.DrawLine(2, 3, 6, 3);
    EXPECT_EQ(Rows(p, kBlack), (std::vector<std::string>{".........", ".........", ".#######.", ".#######.",
                                                            ".#######.", ".........", "........."}));
}

TEST(Graphics, OvalsFillTheirRectangle) {
    for (bool aa : {false, true}) {
        fw::Picture p(21, 21);
        fw::Graphics& g = p.Graphics();
        g.AntiAlias = aa;
        g.ForeColor = kRed;
        // Position 3 with size 15 covers 3 to 3 + 15 - 1 = 17, which puts the centre at 10.
        // Columns 2 and 18 are the nearest ones outside and must stay white, with smoothing as
        // well.
        g.FillOval(3, 3, 15, 15);
        EXPECT_EQ(p.Pixel(10, 10), kRed) << aa;
        EXPECT_EQ(p.Pixel(10, 4), kRed) << aa;
        EXPECT_EQ(p.Pixel(3, 3), kWhite) << "the corner of the rectangle is outside the oval";
        EXPECT_EQ(p.Pixel(2, 10), kWhite);
        EXPECT_EQ(p.Pixel(18, 10), kWhite);
        Ink ink = InkOf(p);
        EXPECT_EQ(ink.left, 3);
        EXPECT_EQ(ink.right, 17);
        EXPECT_EQ(ink.top, 3);
        EXPECT_EQ(ink.bottom, 17);

        fw::Picture ring(21, 21);
        ring.Graphics().AntiAlias = aa;
        ring.Graphics().ForeColor = kBlack;
        ring.Graphics().DrawOval(3, 3, 15, 15);
        EXPECT_EQ(ring.Pixel(10, 10), kWhite) << "the outline leaves the middle";
        EXPECT_TRUE(Inked(ring, 10, 3));
        EXPECT_TRUE(Inked(ring, 3, 10));
        EXPECT_TRUE(Inked(ring, 17, 10));
        EXPECT_EQ(InkOf(ring).right, 17);
    }
}

TEST(Graphics, PolygonsFromElementOne) {
    fw::Picture p(10, 10);
    fw::Graphics& g = p.Graphics();
    g.AntiAlias = false;
    g.ForeColor = kBlue;
    // Element 0 unused; a square of pixel corners (2,2)-(6,6).
    g.FillPolygon({999, 2, 2, 6, 2, 6, 6, 2, 6});
    Ink ink = InkOf(p);
    // Polygon points lie on pixel corners, not pixel centres, so the square from 2 to 6 fills
    // columns and rows 2 to 5: 4 * 4 = 16 pixels.
    EXPECT_EQ(ink.count, 16);
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.right, 5);
    // Too few points, or a lone trailing x, draw nothing more.
    g.FillPolygon({0, 1, 1});
    // An empty list lacks even the unused element 0, so the point count must not be worked out as
    // if it were there.
    g.FillPolygon({});
    EXPECT_EQ(InkOf(p).count, 16);

    fw::Picture q(10, 10);
    q.Graphics().AntiAlias = false;
    q.Graphics().ForeColor = kBlack;
    // The points are (1,1), (8,1) and (8,8), a triangle whose third side is never given. That side
    // runs along the diagonal through (5,5), while (1,8) lies on the far side of it.
    q.Graphics().DrawPolygon({0, 1, 1, 8, 1, 8, 8, 7});  // the lone 7 is ignored
    EXPECT_TRUE(Inked(q, 1, 1));
    EXPECT_TRUE(Inked(q, 8, 8));
    EXPECT_TRUE(Inked(q, 5, 5)) << "the closing line from the last point to the first";
    EXPECT_FALSE(Inked(q, 1, 8));
}

TEST(Graphics, RoundRectangleKeepsItsCornersClear) {
    fw::Picture p(20, 12);
    fw::Graphics& g = p.Graphics();
    g.AntiAlias = false;
    g.ForeColor = kBlack;
    g.FillRoundRect(0, 0, 20, 12, 8, 8);
    // Two opposite corners must stay clear, while the probes on the top and left edges, away from
    // the corners, must reach the very border of the rectangle.
    EXPECT_EQ(p.Pixel(0, 0), kWhite);
    EXPECT_EQ(p.Pixel(19, 11), kWhite);
    EXPECT_EQ(p.Pixel(10, 0), kBlack);
    EXPECT_EQ(p.Pixel(0, 6), kBlack);
    EXPECT_EQ(p.Pixel(10, 6), kBlack);
}

TEST(Graphics, MaskedPictureBlendsByGreyLevel) {
    // Source: solid red with a mask of four columns: black, white, grey 100, grey 200.
    fw::Picture src(4, 1);
    src.Graphics().ForeColor = kRed;
    src.Graphics().FillRect(0, 0, 4, 1);
    // Mask() gives a reference to the picture's own mask, so the pixels set through it here take
    // effect when src is drawn.
    fw::Picture& mask = src.Mask();
    mask.SetPixel(0, 0, kBlack);
    mask.SetPixel(1, 0, kWhite);
    mask.SetPixel(2, 0, fw::Color(100, 100, 100));
    mask.SetPixel(3, 0, fw::Color(200, 200, 200));

    fw::Picture dst(6, 3);
    dst.Graphics().ForeColor = kBlue;
    dst.Graphics().FillRect(0, 0, 6, 3);
    // Drawn at (1,1), source column n lands in column n + 1, so grey 100 is read back at x 3 and
    // grey 200 at x 4.
    dst.Graphics().DrawPicture(src, 1, 1);

    EXPECT_EQ(dst.Pixel(1, 1), kRed) << "black: the picture covers";
    EXPECT_EQ(dst.Pixel(2, 1), kBlue) << "white: what lies below shows";
    // Grey v covers with (255 - v) / 255.
    auto expectBlend = [&](int x, int grey) {
        fw::Color c = dst.Pixel(x, 1);
        // For grey 100 this gives 155 / 255, so about 155 red over 100 blue; for grey 200, 55 red
        // over 200 blue. The tolerance of 2 allows for rounding in the blend.
        double a = (255 - grey) / 255.0;
        EXPECT_NEAR(c.Red(), 255 * a, 2) << x;
        EXPECT_NEAR(c.Blue(), 255 * (1 - a), 2) << x;
        EXPECT_EQ(c.Green(), 0) << x;
    };
    expectBlend(3, 100);
    expectBlend(4, 200);
    EXPECT_EQ(dst.Pixel(0, 1), kBlue);
    EXPECT_EQ(dst.Pixel(1, 0), kBlue);

    // Changing the mask afterwards changes the next drawing.
    mask.Graphics().ForeColor = kWhite;
    mask.Graphics().FillRect(0, 0, 4, 1);
    dst.Graphics().ForeColor = kGreen;
    dst.Graphics().FillRect(0, 0, 6, 3);
    // The mask is now white throughout, so the red picture must leave no trace. A blend kept from
    // the first drawing would bring red back at (1,1).
    dst.Graphics().DrawPicture(src, 1, 1);
    EXPECT_EQ(dst.Pixel(1, 1), kGreen);
}

TEST(Graphics, MaskCompositeAsTheSelectionVeilMakesIt) {
    // A black veil whose mask is grey 100 with a white window: outside the
    // window the view darkens to 100/255 of itself, inside it stays.
    fw::Picture view(10, 10);
    view.Graphics().ForeColor = fw::Color(200, 200, 200);
    view.Graphics().FillRect(0, 0, 10, 10);
    fw::Picture veil(10, 10), veilMask(10, 10);
    veil.Graphics().ForeColor = kBlack;
    veil.Graphics().FillRect(0, 0, 10, 10);
    veilMask.Graphics().ForeColor = fw::Color(100, 100, 100);
    veilMask.Graphics().FillRect(0, 0, 10, 10);
    veilMask.Graphics().ForeColor = kWhite;
    veilMask.Graphics().FillRect(2, 3, 4, 2);
    fw::Picture composite(10, 10);
    composite.Graphics().DrawPicture(veil, 0, 0);
    // The grey picture is painted into the composite's mask as ordinary colour; it acts as
    // coverage only when the composite itself is drawn.
    composite.Mask().Graphics().DrawPicture(veilMask, 0, 0);
    view.Graphics().DrawPicture(composite, 0, 0);
    // The window covers columns 2 to 5 and rows 3 to 4, so (5,4) is its last pixel and (6,4) the
    // first one darkened, to about 200 * 100 / 255 = 78.
    EXPECT_EQ(view.Pixel(3, 3), fw::Color(200, 200, 200));
    EXPECT_EQ(view.Pixel(5, 4), fw::Color(200, 200, 200));
    EXPECT_NEAR(view.Pixel(6, 4).Red(), 200 * 100 / 255.0, 2);
    EXPECT_NEAR(view.Pixel(0, 0).Red(), 200 * 100 / 255.0, 2);
}

TEST(Graphics, ScaledPictureWithOwnSizes) {
    fw::Picture src(2, 2);
    src.SetPixel(0, 0, kRed);
    src.SetPixel(1, 0, kGreen);
    src.SetPixel(0, 1, kBlue);
    src.SetPixel(1, 1, kBlack);
    fw::Picture dst(8, 8);
    fw::Graphics& g = dst.Graphics();
    g.AntiAlias = false;  // nearest pixel
    // -10000 stands for the picture's own size, here as the source width and height. Stretching 2
    // by 2 to 8 by 8 turns each source pixel into a 4 by 4 block, and the probes sit inside the
    // blocks.
    g.DrawPicture(src, 0, 0, 8, 8, 0, 0, -10000, -10000);
    EXPECT_EQ(dst.Pixel(1, 1), kRed);
    EXPECT_EQ(dst.Pixel(6, 1), kGreen);
    EXPECT_EQ(dst.Pixel(1, 6), kBlue);
    EXPECT_EQ(dst.Pixel(6, 6), kBlack);
    // Part of the source at its own size.
    fw::Picture dst2(4, 4);
    // The source is the single black pixel at (1,1). The destination width falls back to the whole
    // picture's 2, not to the source part's 1, so that pixel is stretched over columns 1 and 2.
    dst2.Graphics().DrawPicture(src, 1, 1, -10000, 1, 1, 1, 1, 1);
    EXPECT_EQ(dst2.Pixel(1, 1), kBlack);
    EXPECT_EQ(dst2.Pixel(2, 1), kBlack) << "destination width: the picture's own (2)";
    EXPECT_EQ(dst2.Pixel(3, 1), kWhite);
    // Empty rectangles draw nothing.
    dst2.Graphics().DrawPicture(src, 0, 0, 0, 4, 0, 0, 2, 2);
    EXPECT_EQ(dst2.Pixel(0, 0), kWhite);
}

TEST(Graphics, DrawingAPictureIntoItself) {
    fw::Picture p(4, 1);
    p.SetPixel(0, 0, kRed);
    // Source and target share their pixels, so the drawing must behave as if it read an unchanged
    // copy. Four columns placed at x 2 run past the right edge, and only the first two fit.
    p.Graphics().DrawPicture(p, 2, 0);
    EXPECT_EQ(p.Pixel(2, 0), kRed);
    EXPECT_EQ(p.Pixel(0, 0), kRed);
}

TEST(Graphics, TextSitsOnItsBaseLineAndWraps) {
    fw::Picture p(200, 80);
    fw::Graphics& g = p.Graphics();
    g.ForeColor = kBlack;
    g.TextSize = 14;
    int width = g.StringWidth("Velmoran");
    int ascent = g.TextAscent();
    // Font metrics differ between machines, so the text checks use loose ranges and comparisons
    // with measured widths instead of exact pixels.
    EXPECT_GT(width, 20);
    EXPECT_GT(ascent, 5);
    EXPECT_LT(ascent, 20);
    EXPECT_GT(g.StringWidth("Velmoran Velmoran"), width);
    g.Bold = true;
    // Bold may be as wide as the plain face in some fonts, so equality is accepted. It is switched
    // off again because the drawing below is compared with the plain width.
    EXPECT_GE(g.StringWidth("Velmoran"), width);
    g.Bold = false;
    EXPECT_EQ(g.StringWidth(""), 0);

    g.DrawString("Velmoran", 10, 30);
    Ink ink = InkOf(p);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, 9);
    // The extra pixel on each side is for smoothing at the edges of the glyphs.
    EXPECT_LE(ink.right, 10 + width + 1);
    EXPECT_LE(ink.bottom, 30) << "no descender in this word: nothing below the base line";
    EXPECT_GE(ink.top, 30 - ascent - 1);

    // Wrapped into a narrow column the words stack downwards.
    fw::Picture q(200, 120);
    q.Graphics().ForeColor = kBlack;
    q.Graphics().TextSize = 14;
    // The last argument is the wrapping width, and y 20 is the base line of the first line only.
    // Ink below 50 therefore means that the text went on at least 30 pixels further down.
    q.Graphics().DrawString("one two three four", 5, 20, 40);
    Ink wrapped = InkOf(q);
    EXPECT_GT(wrapped.bottom, 50) << "several lines";
    EXPECT_LE(wrapped.right, 5 + 2 * q.Graphics().StringWidth("three"));
    // Explicit line endings break lines too.
    fw::Picture r(200, 120);
    r.Graphics().ForeColor = kBlack;
    r.Graphics().TextSize = 14;
    r.Graphics().DrawString("one\rtwo\r\nthree", 5, 20);
    // No wrapping width was given, so only the "\r" and "\r\n" in the text can have pushed ink
    // this far below the first base line at 20.
    EXPECT_GT(InkOf(r).bottom, 50);
}

}  // namespace

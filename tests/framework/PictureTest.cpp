/*
 * Checks pictures held in memory: their pixels, the one Graphics that draws on them, their mask,
 * their copies and their way to a file and back. Pixel() is the common measure: drawing, cloning
 * and reopening are judged by the colours read back afterwards. The last test compares whole
 * images instead, taking a drawing onto a new picture as the model for Part().
 */
#include "framework/ui/Picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "framework/ui/Graphics.h"
#include "tests/framework/SpecialFiles.h"
#include "tests/framework/TempFolder.h"

namespace {

const fw::Color kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kBlue(0, 0, 255);

// Pixels of one colour in a rectangle of the picture.
int CountColour(const fw::Picture& p, fw::Color c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    // The right and bottom limits are exclusive, and a negative one means the picture's own edge,
    // so a call without limits counts the whole picture.
    if (x1 < 0) x1 = p.Width();
    if (y1 < 0) y1 = p.Height();
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.Pixel(x, y) == c) ++n;
    return n;
}

TEST(Picture, NewPicturesAreWhiteAndPixelsAreBounded) {
    fw::Picture p(5, 4);
    EXPECT_EQ(p.Width(), 5);
    EXPECT_EQ(p.Height(), 4);
    EXPECT_EQ(p.Depth(), 32);
    EXPECT_EQ(CountColour(p, kWhite), 20);
    EXPECT_EQ(p.Alpha(0, 0), 255);
    p.SetPixel(4, 3, kRed);
    EXPECT_EQ(p.Pixel(4, 3), kRed);
    p.SetPixel(5, 0, kRed);  // outside: nothing
    p.SetPixel(-1, 0, kRed);
    // Reading outside gives black with alpha 0, so the alpha tells it apart from a black pixel of
    // the picture, which is opaque.
    EXPECT_EQ(p.Pixel(5, 0), kBlack);
    EXPECT_EQ(p.Alpha(-1, 0), 0);
    // Only the write at (4, 3) counts. Had x = 5 not been refused, in a picture 5 wide it could
    // have landed at the start of the next row.
    EXPECT_EQ(CountColour(p, kRed), 1);
    // Sides below 1 are raised to 1, so no picture is without a pixel.
    fw::Picture tiny(0, -3);
    EXPECT_EQ(tiny.Width(), 1);
    EXPECT_EQ(tiny.Height(), 1);
}

TEST(Picture, OneGraphicsWhoseStateLasts) {
    fw::Picture p(10, 10);
    fw::Graphics& g = p.Graphics();
    // Callers may keep the reference: each call gives the same object, and the pen and colours set
    // through one are seen through the other.
    EXPECT_EQ(&g, &p.Graphics());
    g.ForeColor = kBlue;
    g.PenWidth = 3;
    fw::Graphics& again = p.Graphics();
    EXPECT_EQ(again.ForeColor, kBlue);
    EXPECT_EQ(again.PenWidth, 3);
    again.FillRect(0, 0, 2, 2);
    EXPECT_EQ(p.Pixel(1, 1), kBlue);
    // Reading a pixel between two drawings sees the first and keeps the state.
    again.FillRect(2, 2, 2, 2);
    EXPECT_EQ(p.Pixel(3, 3), kBlue);
    EXPECT_EQ(g.Width(), 10);
}

TEST(Picture, SavesAndOpensPng) {
    fwtest::TempFolder tmp;
    fw::Picture p(7, 3);
    p.Graphics().ForeColor = fw::Color(12, 34, 56);
    // Covers x from 2 to 4 on row 1 alone, so (3, 1) below is inside the bar and (1, 1) just left
    // of it.
    p.Graphics().FillRect(2, 1, 3, 1);
    fw::FolderItem f = tmp.Item().Child("Bouton.png");
    ASSERT_TRUE(p.Save(f));
    fw::PicturePtr back = fw::Picture::Open(f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 7);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(back->Pixel(3, 1), fw::Color(12, 34, 56));
    EXPECT_EQ(back->Pixel(1, 1), kWhite);
    // A missing file, one that holds no picture and a folder all give null, and saving into a
    // missing folder gives false.
    EXPECT_EQ(fw::Picture::Open(tmp.Item().Child("absent.png")), nullptr);
    EXPECT_EQ(fw::Picture::Open(tmp.Write("not.png", "not a picture")), nullptr);
    EXPECT_EQ(fw::Picture::Open(tmp.Item()), nullptr);
    EXPECT_FALSE(p.Save(tmp.Item().Child("no folder").Child("x.png")));
}

TEST(Picture, OpensRegularFilesOnlyWhateverTheirNamesSay) {
    fwtest::TempFolder tmp;
    fw::Picture p(5, 4);
    ASSERT_TRUE(p.Save(tmp.Item().Child("real.png")));
    const std::string png = tmp.Read("real.png");
    // A picture under a wrong extension or none is known by its content.
    for (const char* name : {"real.png", "named.jpg", "no extension"}) {
        // The same PNG bytes are written under each name, so the name is the only thing that
        // differs.
        fw::PicturePtr back = fw::Picture::Open(tmp.Write(name, png));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->Width(), 5) << name;
    }
    // A FIFO, a device: refused at once, never read.
    ASSERT_TRUE(fwtest::MakeFifo(tmp.Path() / "pipe.png"));
    ASSERT_TRUE(fwtest::MakeLink("/dev/zero", tmp.Path() / "zero.png"));
    for (const char* name : {"pipe.png", "zero.png"}) {
        const fw::FolderItem f(tmp.Path() / name);
        // Opening a FIFO that has no writer can block, and /dev/zero has no end, so the attempt is
        // run under limits instead of directly. The function returns 0 when Open refuses the file,
        // which becomes the exit code checked below.
        const fwtest::BoundedRun run =
            fwtest::RunBounded([&](std::string&) { return fw::Picture::Open(f) == nullptr ? 0 : 1; }, 5, size_t{1} << 30);
        EXPECT_FALSE(run.timedOut) << name;
        EXPECT_EQ(run.exitCode, 0) << name;
    }
}

TEST(Picture, MaskIsMadeOnDemandBlackAndSameSize) {
    fw::Picture p(6, 4);
    // Must be asked before Mask(), since that call makes the mask.
    EXPECT_FALSE(p.HasMask());
    fw::Picture& m = p.Mask();
    EXPECT_TRUE(p.HasMask());
    EXPECT_EQ(&m, &p.Mask());
    EXPECT_EQ(m.Width(), 6);
    EXPECT_EQ(m.Height(), 4);
    EXPECT_EQ(CountColour(m, kBlack), 24);
    p.RemoveMask();
    EXPECT_FALSE(p.HasMask());
}

TEST(Picture, CloneCopiesPixelsAndMask) {
    fw::Picture p(3, 3);
    p.SetPixel(1, 1, kRed);
    p.Mask().SetPixel(0, 0, kWhite);
    fw::PicturePtr c = p.Clone();
    EXPECT_EQ(c->Pixel(1, 1), kRed);
    // Checked before Mask() is called on the clone, which would make a new mask if none had been
    // copied.
    ASSERT_TRUE(c->HasMask());
    EXPECT_EQ(c->Mask().Pixel(0, 0), kWhite);
    // Changing the clone after the copy shows that the two do not share their pixels.
    c->SetPixel(1, 1, kBlue);
    EXPECT_EQ(p.Pixel(1, 1), kRed) << "the clone is a copy";
}

}  // namespace

// A part of a picture is what drawing that region onto a new white picture
// leaves, pixel for pixel: for opaque and translucent pixels, for regions that
// reach past the picture's sides, and for a picture with a mask; a small
// picture and one large enough to be copied by bands on several threads.
TEST(Picture, PartIsTheRegionDrawnOntoWhite) {
    struct Taille {
        int w, h;
    };
    for (const Taille t : {Taille{9, 7}, Taille{1300, 900}}) {
        for (int depth : {32, 24}) {
            for (bool masked : {false, true}) {
                const int W = t.w, H = t.h;
                fw::PicturePtr source = fw::Picture::New(W, H, depth);
                QImage& image = source->Image();
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        // Only 32-bit pictures get varied alpha: at (3, 2) it is 111 + 22 = 133,
                        // and at (7, 0) 259 wraps to 3. With 24 bits each pixel is opaque.
                        const int a = depth == 32 ? (x * 37 + y * 11) % 256 : 255;
                        // The colours are scaled by their alpha before they are stored; at alpha
                        // 255 they stay as they are.
                        image.setPixel(x, y,
                                       qPremultiply(qRgba((x * 29) % 256, (y * 41) % 256, (x * y * 7) % 256, a)));
                    }
                if (masked) source->Mask().SetPixel(2, 2, kWhite);
                struct Region {
                    int x, y, w, h;
                };
                // A quarter of each side, at least 1: the 9 x 7 picture gives 2 and 1.
                const int qw = std::max(1, W / 4), qh = std::max(1, H / 4);
                // In turn: the whole picture, a region inside it, one past the top left, one past
                // the bottom right and one wholly outside. For 9 x 7 the fourth starts at (6, 4)
                // and is 5 x 5, of which 3 x 3 lie on the picture.
                for (const Region r : {Region{0, 0, W, H}, Region{2, 1, W - 5, H - 2}, Region{-2, -3, W - qw, H - qh},
                                       Region{W - 3, H - 3, qw + 3, qh + 4}, Region{W, H, 2, 2}}) {
                    fw::PicturePtr expected = fw::Picture::New(r.w, r.h, 32);
                    // The region is drawn at its own size, so no scaling blurs the comparison.
                    expected->Graphics().DrawPicture(*source, 0, 0, r.w, r.h, r.x, r.y, r.w, r.h);
                    const fw::PicturePtr part = source->Part(r.x, r.y, r.w, r.h);
                    ASSERT_EQ(part->Width(), r.w);
                    ASSERT_EQ(part->Height(), r.h);
                    // Both sides are brought to one format first, so that the comparison is about
                    // pixels and not about how each image stores them.
                    EXPECT_EQ(part->Image().convertToFormat(QImage::Format_ARGB32),
                              expected->Image().convertToFormat(QImage::Format_ARGB32))
                        << "depth " << depth << " masked " << masked << " region " << r.x << "," << r.y << " "
                        << r.w << "x" << r.h << " of " << W << "x" << H;
                }
            }
        }
    }
}

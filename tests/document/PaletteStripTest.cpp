/*
 * Checks how ColorisationCanvasPalette turns a colour list in text form into the pixels of a
 * document's palette strips. A plain strip gets one vertical stripe per loop; the gradient strip
 * gets a column per loop and a row per band after the first. The band counts must be set on the
 * document before the call, since they fix the stripe and row sizes.
 */
#include "document/PaletteStrip.h"

#include <gtest/gtest.h>

#include "document/DocumentModel.h"

namespace {

const fw::Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kGround(25, 25, 25);

TEST(PaletteStrip, OneStripePerLoopAndTheLastColourBeyond) {
    DocumentModel doc;
    doc.NombreBandesDifferentes = 3;  // stripes of 112 / 3 = 37 pixels
    // A colour is hue, saturation and value from 0 to 1, ended by a slash; hues 0, 1/3 and 2/3
    // give red, green and blue.
    ColorisationCanvasPalette(doc, doc.CanvasPaletteFond, "0 1 1/0.3333333333333333 1 1/0.6666666666666666 1 1/");
    const struct {
        int x;
        fw::Color c;
    } cases[] = {{0, kRed}, {36, kRed}, {37, kGreen}, {73, kGreen}, {74, kBlue}, {110, kBlue}, {111, kBlue}};
    for (const auto& c : cases)
        for (int y : {0, 11}) EXPECT_TRUE(doc.CanvasPaletteFond.Pixel(c.x, y) == c.c) << c.x << "," << y;
}

TEST(PaletteStrip, ALoopCountBelowOneIsTakenAsOne) {
    DocumentModel doc;
    // Used as it is, zero would be the divisor of the strip's width.
    doc.NombreBandesDifferentes = 0;
    ColorisationCanvasPalette(doc, doc.CanvasPaletteContour, "0.3333333333333333 1 1/");
    EXPECT_TRUE(doc.CanvasPaletteContour.Pixel(0, 0) == kGreen);
    EXPECT_TRUE(doc.CanvasPaletteContour.Pixel(111, 11) == kGreen);
}

TEST(PaletteStrip, GradientGridShowsTheCellsAfterTheFirst) {
    DocumentModel doc;
    doc.NombreBandesDifferentes = 2;  // columns of 56 pixels
    doc.NombreBandesDegrade = 3;      // rows of 48 / 2 = 24 pixels, cells 2 and 3
    // Semicolons end cells and slashes end loops. The first cells, white and black, must not
    // appear.
    ColorisationCanvasPalette(doc, doc.CanvasPaletteDegradesBandes,
                              "0 0 1;0 1 1;0.3333333333333333 1 1;/0 0 0;0.6666666666666666 1 1;0 0 1;/");
    PaletteStrip& p = doc.CanvasPaletteDegradesBandes;
    EXPECT_TRUE(p.Pixel(0, 0) == kRed);                      // loop 1, cell 2
    EXPECT_TRUE(p.Pixel(55, 24) == kGreen);                  // loop 1, cell 3
    EXPECT_TRUE(p.Pixel(56, 0) == kBlue);                    // loop 2, cell 2
    EXPECT_TRUE(p.Pixel(111, 47) == fw::Color(255, 255, 255));  // loop 2, cell 3
    EXPECT_TRUE(p.Pixel(200, 0) == fw::Color());             // outside the strip
    // With a single gradient band there is no cell to show.
    doc.NombreBandesDegrade = 1;
    // The strip still holds the grid painted above, so the call has to cover it with the ground
    // colour.
    ColorisationCanvasPalette(doc, p, "0 0 1;/0 0 1;/");
    EXPECT_TRUE(p.Pixel(0, 0) == kGround);
    EXPECT_TRUE(p.Pixel(111, 47) == kGround);
}

}  // namespace

// The picture of the polygon preview: the pending polygon sketched at a fixed
// size, turned the way the generator will build it.
#include <numbers>

#include "GeneratorTestSupport.h"
#include "framework/ui/Picture.h"

namespace {

const fw::Color kFond(20, 30, 40), kRouge(255, 0, 0), kVert(0, 255, 0), kNoir(0, 0, 0);

// Whether a pixel of colour c lies within one pixel of (x, y).
bool Near(const fw::Picture& image, int x, int y, fw::Color c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.Pixel(x + dx, y + dy) == c) return true;
    return false;
}

struct Preview : gentest::GenDoc {
    fw::PicturePtr Draw(int n, double angle, int kind, bool markers) {
        doc.CouleurFondCanvas = kFond;
        doc.NbCotesPolygone = n;
        doc.AnglePoint1Point2 = angle;
        return ImageApercuPolygone(doc, kind, markers);
    }
};

TEST(PolygonPreview, ATriangleOnAnEdgeStandsOnItsGreenBase) {
    Preview p;
    for (bool markers : {false, true}) {
        SCOPED_TRACE(markers);
        const fw::PicturePtr image = p.Draw(3, 0, 0, markers);
        ASSERT_EQ(image->Width(), 71);
        ASSERT_EQ(image->Height(), 71);
        // Vertices about (61, 50), (35, 5) and (9, 50): the base at the bottom
        // in green, the two other sides red, the apex up.
        EXPECT_EQ(image->Pixel(35, 50), kVert);
        EXPECT_EQ(image->Pixel(20, 50), kVert);
        EXPECT_EQ(image->Pixel(35, 5), kRouge);
        EXPECT_TRUE(Near(*image, 48, 27, kRouge));
        EXPECT_TRUE(Near(*image, 22, 27, kRouge));
        EXPECT_EQ(image->Pixel(35, 35), kFond);
        EXPECT_EQ(image->Pixel(0, 0), kFond);
        EXPECT_EQ(image->Pixel(35, 60), kFond);
        // The markers: a green dot outlined in black on both ends of the base.
        EXPECT_EQ(image->Pixel(9, 47), markers ? kNoir : kFond);
        EXPECT_EQ(image->Pixel(61, 53), markers ? kNoir : kFond);
        EXPECT_EQ(image->Pixel(7, 51), markers ? kVert : kFond);
    }
}

TEST(PolygonPreview, FromTheCentreTheGreenRadiusPointsAlongTheAngle) {
    Preview p;
    // n = 4, angle 0: vertices (65, 35), (35, 5), (5, 35), (35, 65), all red.
    fw::PicturePtr image = p.Draw(4, 0, 1, true);
    EXPECT_EQ(image->Pixel(50, 35), kVert);
    EXPECT_EQ(image->Pixel(50, 20), kRouge);
    EXPECT_EQ(image->Pixel(20, 20), kRouge);
    EXPECT_EQ(image->Pixel(20, 50), kRouge);
    EXPECT_EQ(image->Pixel(50, 50), kRouge);
    EXPECT_EQ(image->Pixel(35, 32), kNoir) << "the marker on the centre";
    EXPECT_EQ(image->Pixel(65, 38), kNoir) << "the marker on the vertex";
    // A quarter turn: the radius points up the screen.
    image = p.Draw(4, std::numbers::pi / 2, 1, false);
    EXPECT_EQ(image->Pixel(35, 20), kVert);
    EXPECT_EQ(image->Pixel(50, 35), kFond);
}

TEST(PolygonPreview, OnAnEdgeThePolygonLiesLeftOfTheGreenEdge) {
    Preview p;
    // Angle pi/2: the edge runs up the screen, the square on its left.
    const fw::PicturePtr image = p.Draw(4, std::numbers::pi / 2, 0, false);
    int greenRight = 0, greenLeft = 0, red = 0;
    for (int y = 0; y < 71; ++y)
        for (int x = 0; x < 71; ++x) {
            const fw::Color c = image->Pixel(x, y);
            if (c == kVert) (x > 35 ? greenRight : greenLeft)++;
            if (c == kRouge) ++red;
        }
    EXPECT_GT(greenRight, 30) << "one vertical side, right of the centre";
    EXPECT_EQ(greenLeft, 0);
    EXPECT_GT(red, 90);
    EXPECT_EQ(image->Pixel(56, 35), kVert);
    EXPECT_EQ(image->Pixel(14, 35), kRouge);
}

TEST(PolygonPreview, WithoutAKindOrASideCountTheBackgroundIsAllThereIs) {
    Preview p;
    for (auto [n, kind] : {std::pair{6, -1}, std::pair{6, 2}, std::pair{2, 0}, std::pair{51, 1}}) {
        const fw::PicturePtr image = p.Draw(n, 0, kind, true);
        bool plain = true;
        for (int y = 0; y < 71; ++y)
            for (int x = 0; x < 71; ++x) plain = plain && image->Pixel(x, y) == kFond;
        EXPECT_TRUE(plain) << n << " " << kind;
    }
    // Fifty sides: a ring of red with one green edge.
    const fw::PicturePtr image = p.Draw(50, 0, 0, false);
    EXPECT_EQ(image->Pixel(35, 5), kRouge);
    EXPECT_EQ(image->Pixel(35, 65), kVert);
}

}  // namespace

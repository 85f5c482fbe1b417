// The picture button's two looks and the up/down arrows' press halves.
#include <gtest/gtest.h>

#include "controls/BoutonState.h"
#include "controls/UpDownArrowsState.h"

namespace {

// Both looks come from the size alone, without a button object. The released size loses two pixels
// each way but stops at zero, so a 1 x 1 control gives 0 x 0 rather than -1 x -1.
TEST(BoutonGeometry, ReleasedIsTwoPixelsSmallerAndShowsTheFaceShifted) {
    struct Case {
        int w, h;
        int offW, offH;
    };
    const Case cases[] = {{30, 30, 28, 28}, {50, 50, 48, 48}, {90, 40, 88, 38}, {1, 1, 0, 0}};
    for (const Case& k : cases) {
        const BoutonAspect on = BoutonState::AspectOn(k.w, k.h);
        const BoutonAspect off = BoutonState::AspectOff(k.w, k.h);
        EXPECT_EQ(on.Width, k.w);
        EXPECT_EQ(on.Height, k.h);
        EXPECT_EQ(on.FaceX, 0);
        EXPECT_EQ(on.FaceY, 0);
        EXPECT_EQ(off.Width, k.offW) << k.w;
        EXPECT_EQ(off.Height, k.offH) << k.h;
        // Face pixel (i, j) shows at control pixel (i - 1, j - 1).
        EXPECT_EQ(off.FaceX, -1);
        EXPECT_EQ(off.FaceY, -1);
        // The backdrop picture keeps the face's full size in both looks.
        EXPECT_EQ(off.PictureWidth, k.w);
        EXPECT_EQ(off.PictureHeight, k.h);
        EXPECT_EQ(on.PictureWidth, k.w);
    }
}

// Press flips the state first and returns the look of the new state: from released, 30 x 30 comes
// back 30 wide, and the next press gives 28.
TEST(BoutonGeometry, APressTogglesTheState) {
    BoutonState b;
    EXPECT_FALSE(b.EtatBouton);
    BoutonAspect a = b.Press(30, 30);
    EXPECT_TRUE(b.EtatBouton);
    EXPECT_EQ(a.Width, 30);
    a = b.Press(30, 30);
    EXPECT_FALSE(b.EtatBouton);
    EXPECT_EQ(a.Width, 28);
    b.DessinBoutonOn(30, 30);
    b.DessinBoutonOff(30, 30);
    // A repeated release leaves the state false, where a second Press would have flipped it back.
    a = b.DessinBoutonOff(30, 30);
    EXPECT_FALSE(b.EtatBouton);
    EXPECT_EQ(a.Width, 28);
}

TEST(UpDownArrows, StateByPressHalf) {
    struct Case {
        int height, y;
        int etat;
    };
    // Rows beyond the control still pick a half: -5 counts as upper and 100 as lower.
    const Case cases[] = {
        {24, 0, 1},  {24, 11, 1}, {24, 12, 1},  // the middle row of an even height is the upper half
        {24, 13, 2}, {24, 23, 2}, {25, 12, 1}, {25, 13, 2}, {24, -5, 1}, {24, 100, 2},
    };
    for (const Case& k : cases) {
        UpDownArrowsState a;
        a.MouseDown(k.y, k.height);
        EXPECT_EQ(a.Etat, k.etat) << k.height << " " << k.y;
        EXPECT_EQ(a.Look(), k.etat == 1 ? ArrowsLook::UpOn : ArrowsLook::DownOn);
        a.MouseUp();
        EXPECT_EQ(a.Etat, 0);
        EXPECT_EQ(a.Look(), ArrowsLook::Off);
    }
    UpDownArrowsState a;
    // Values other than 0, 1 and 2 get a look of their own, distinct from the Off of state 0.
    for (int etat : {3, -1}) {
        a.Etat = etat;
        EXPECT_EQ(a.Look(), ArrowsLook::None) << etat;
    }
}

TEST(UpDownArrows, OpeningSpaceAndArrowRows) {
    struct Case {
        int height, space;
    };
    // The spaces fit (height - 12) / 4 cut toward zero: 9 gives -3 / 4 = 0, while 8 gives -1, so
    // small heights go negative and are not clamped.
    const Case cases[] = {{24, 3}, {9, 0}, {15, 0}, {16, 1}, {8, -1}, {4, -2}, {30, 4}};
    for (const Case& k : cases) {
        UpDownArrowsState a;
        // Stale values set beforehand show that Open overwrites both fields.
        a.LargeurCurseur = 3;
        a.EspaceSansFleches = 99;
        a.Open(k.height);
        EXPECT_EQ(a.EspaceSansFleches, k.space) << k.height;
        EXPECT_EQ(a.LargeurCurseur, 11);
    }

    UpDownArrowsState a;
    a.Open(24);  // 15 x 24: E = 3, axis 7
    const auto up = a.UpperArrow(15);
    const auto down = a.LowerArrow(15);
    // The loop below indexes six rows, so a wrong count must stop the test here.
    ASSERT_EQ(up.size(), 6u);
    ASSERT_EQ(down.size(), 6u);
    // Each row grows one pixel per side from a one-pixel tip. The upper arrow runs down from row 3
    // to 8, the lower one up from 22 to 17.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(up[k].y, 3 + k);
        EXPECT_EQ(up[k].x1, 7 - k);
        EXPECT_EQ(up[k].x2, 7 + k);
        EXPECT_EQ(down[k].y, 22 - k);
        EXPECT_EQ(down[k].x1, 7 - k);
        EXPECT_EQ(down[k].x2, 7 + k);
    }
    EXPECT_EQ(up[5].x1, 2);
    EXPECT_EQ(up[5].x2, 12);

    a.CouleurOn = fw::Color(1, 1, 1);
    a.CouleurOff = fw::Color(2, 2, 2);
    EXPECT_EQ(a.UpperColour(ArrowsLook::UpOn), fw::Color(1, 1, 1));
    EXPECT_EQ(a.LowerColour(ArrowsLook::UpOn), fw::Color(2, 2, 2));
    EXPECT_EQ(a.LowerColour(ArrowsLook::DownOn), fw::Color(1, 1, 1));
    EXPECT_EQ(a.UpperColour(ArrowsLook::Off), fw::Color(2, 2, 2));
}

}  // namespace

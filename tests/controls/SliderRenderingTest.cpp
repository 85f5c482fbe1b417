// The three-cursor slider's pictures: backdrop, graduations, cursors, the
// progress bar and the gradient, on off-screen pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ControlsTestSupport.h"
#include "controls/ClassCanvasSliderTroisCurseursH.h"

namespace {

using namespace controls_test;

const fw::Color kFond(230, 230, 210), kTicks(0, 0, 90), kCadre(120, 60, 0), kGauche(200, 0, 0),
    kMilieu(0, 150, 0), kDroit(0, 0, 220), kGreen(0, 255, 0);

struct SliderPictures : ::testing::Test {
    HostWindow window;
    ClassCanvasSliderTroisCurseursH slider{window};
    SliderTroisCurseursState& s = slider.State();

    SliderPictures() {
        s.CouleurFond = kFond;
        s.CouleursGraduations = kTicks;
        s.CouleurCadre = kCadre;
        s.CouleurCurseurGauche = kGauche;
        s.CouleurCurseurMilieu = kMilieu;
        s.CouleurCurseurDroit = kDroit;
    }
    void OpenAt(int w, int h) {
        slider.SetBounds(0, 0, w, h);
        slider.Event_Open();
    }
    // DrawSlider_g onto a picture that starts green.
    fw::PicturePtr Drawn() {
        fw::PicturePtr p = Filled(slider.Width(), slider.Height(), kGreen);
        slider.DrawSlider_g(p->Graphics());
        return p;
    }
};

bool Near(fw::Color a, fw::Color b) {
    return std::abs(a.Red() - b.Red()) <= 1 && std::abs(a.Green() - b.Green()) <= 1 && std::abs(a.Blue() - b.Blue()) <= 1;
}

TEST_F(SliderPictures, TheSideCountLookAsTheBackdrop) {
    // 146 x 14, one division of 17 subdivisions, the middle cursor only.
    s.NbDivisions = 1;
    s.NbSubDivisions = 17;
    s.Contrainte = 4;
    s.xCurseurMilieu = 73;
    OpenAt(146, 14);
    ASSERT_TRUE(slider.Backdrop());
    const fw::Picture& b = *slider.Backdrop();
    ASSERT_EQ(b.Width(), 146);
    for (int i = 0; i <= 17; ++i) {
        const int x = 5 + 8 * i;
        if (x == 5 || x == 141) continue;  // under the long ticks
        EXPECT_EQ(b.Pixel(x, 5), kTicks) << x;
        EXPECT_EQ(b.Pixel(x, 8), kTicks) << x;
        EXPECT_EQ(b.Pixel(x, 4), kFond) << x;
        EXPECT_EQ(b.Pixel(x, 9), kFond) << x;
        EXPECT_EQ(b.Pixel(x + 1, 6), kFond) << x;
    }
    for (int x : {5, 141}) {
        EXPECT_EQ(b.Pixel(x, 3), kTicks);
        EXPECT_EQ(b.Pixel(x, 10), kTicks);
        EXPECT_EQ(b.Pixel(x, 2), kFond);
        EXPECT_EQ(b.Pixel(x, 11), kFond);
    }
    // The frame, then the middle cursor's line from row 1 to row 12.
    EXPECT_EQ(b.Pixel(0, 7), kCadre);
    EXPECT_EQ(b.Pixel(145, 7), kCadre);
    EXPECT_EQ(b.Pixel(60, 0), kCadre);
    EXPECT_EQ(b.Pixel(60, 13), kCadre);
    EXPECT_EQ(b.Pixel(73, 1), kMilieu);
    EXPECT_EQ(b.Pixel(73, 12), kMilieu);
    // Its triangle points up from the bottom: 11 wide on row 13 (under the
    // frame), 3 wide on row 9, its apex on row 8.
    EXPECT_EQ(b.Pixel(69, 12), kMilieu);
    EXPECT_EQ(b.Pixel(68, 12), kFond);
    EXPECT_EQ(b.Pixel(72, 9), kMilieu);
    EXPECT_EQ(b.Pixel(71, 9), kFond);
    EXPECT_EQ(b.Pixel(74, 8), kFond);
    EXPECT_EQ(slider.Backdrop()->Mask().Pixel(30, 2), fw::Color(0, 0, 0));  // opaque background
}

TEST_F(SliderPictures, CursorsDrawnByConstraint) {
    s.NbDivisions = -1;  // no ticks, so that only cursors colour the track
    s.xCurseurGauche = 30;
    s.xCurseurMilieu = 100;
    s.xCurseurDroit = 170;
    OpenAt(200, 20);
    struct Case {
        int contrainte;
        bool gauche, milieu, droit;
    };
    const Case cases[] = {{0, true, true, true},  {1, true, true, true},   {2, true, false, true},
                          {3, true, true, false}, {4, false, true, false}, {5, true, false, false},
                          {6, false, false, false}, {-1, false, false, false}};
    for (const Case& k : cases) {
        s.Contrainte = k.contrainte;
        const fw::PicturePtr p = Drawn();
        // Each cursor: its triangle's widest row and its line.
        EXPECT_EQ(p->Pixel(26, 1) == kGauche && p->Pixel(30, 10) == kGauche, k.gauche) << k.contrainte;
        EXPECT_EQ(p->Pixel(96, 18) == kMilieu && p->Pixel(100, 10) == kMilieu, k.milieu) << k.contrainte;
        EXPECT_EQ(p->Pixel(166, 1) == kDroit && p->Pixel(170, 10) == kDroit, k.droit) << k.contrainte;
        EXPECT_EQ(p->Pixel(60, 10), kFond);
        EXPECT_EQ(p->Pixel(0, 10), kCadre);
    }
}

TEST_F(SliderPictures, GradientColumnsCarryTheStatesColours) {
    s.CanvasDegrade = true;
    s.Contrainte = 99;
    s.NbDivisions = -1;
    s.DessinerCadre = false;
    s.CouleurFinDegrade = fw::Color(250, 10, 120);
    s.CouleurDebutDegrade = fw::Color(5, 240, 30);
    OpenAt(137, 14);
    const fw::PicturePtr p = Drawn();
    for (int x = 0; x < 137; ++x) {
        ASSERT_EQ(p->Pixel(x, 0), s.GradientColumn(x, 137)) << x;
        ASSERT_EQ(p->Pixel(x, 13), s.GradientColumn(x, 137)) << x;
    }
    EXPECT_EQ(p->Pixel(0, 7), fw::Color(250, 10, 120));  // the left column is the end colour

    // The worked case of four columns with the default colours.
    ClassCanvasSliderTroisCurseursH narrow(window);
    narrow.State().CanvasDegrade = true;
    narrow.State().Contrainte = 99;
    narrow.State().NbDivisions = -1;
    narrow.State().DessinerCadre = false;
    narrow.SetBounds(0, 0, 4, 14);
    narrow.Event_Open();
    fw::PicturePtr q = Filled(4, 14, kGreen);
    narrow.DrawSlider_g(q->Graphics());
    EXPECT_EQ(q->Pixel(0, 5), fw::Color(255, 255, 0));
    EXPECT_EQ(q->Pixel(1, 5), fw::Color(191, 191, 63));
    EXPECT_EQ(q->Pixel(2, 5), fw::Color(127, 127, 127));
    EXPECT_EQ(q->Pixel(3, 5), fw::Color(63, 63, 191));

    // The backdrop and DrawSlider keep the plain background.
    EXPECT_EQ(slider.Backdrop()->Pixel(60, 7), kFond);
    slider.DrawSlider();
    EXPECT_EQ(slider.Surface().Pixel(60, 7), kFond);
}

TEST_F(SliderPictures, TheProgressBarEndsAtTheMiddleCursor) {
    const fw::Color red(204, 20, 20), yellowGreen(143, 204, 20);
    s.BarreDeProgression = true;
    s.CanvasDegrade = true;  // the bar wins
    s.Contrainte = 2;        // and ends at the middle cursor all the same
    s.NbDivisions = -1;
    s.DessinerCadre = false;
    s.xCurseurGauche = s.xCurseurDroit = -100;
    OpenAt(120, 14);
    for (int middle : {-5, 0, 1, 64, 119, 120, 300}) {
        s.xCurseurMilieu = middle;
        const fw::PicturePtr p = Drawn();
        int wrong = 0;
        for (int x = 0; x < 120; ++x) wrong += !Near(p->Pixel(x, 7), x < middle ? yellowGreen : red);
        EXPECT_EQ(wrong, 0) << middle;
    }
}

TEST_F(SliderPictures, WithoutItsBackgroundOnlyTheMarksCoverWhatWasThere) {
    s.DessinerFond = false;
    s.Contrainte = 4;
    s.xCurseurMilieu = 73;
    s.NbDivisions = 1;
    s.NbSubDivisions = 17;
    OpenAt(146, 14);
    const fw::PicturePtr p = Drawn();
    EXPECT_EQ(p->Pixel(30, 2), kGreen);   // background: what was there before
    EXPECT_EQ(p->Pixel(70, 8), kGreen);   // inside the triangle's rectangle, outside the triangle
    EXPECT_EQ(p->Pixel(72, 9), kMilieu);  // the triangle
    EXPECT_EQ(p->Pixel(13, 6), kTicks);   // a tick
    EXPECT_EQ(p->Pixel(0, 6), kCadre);    // the frame
    EXPECT_EQ(p->Pixel(73, 3), kMilieu);  // the line
    // The backdrop's mask hides the same places.
    ASSERT_TRUE(slider.Backdrop()->HasMask());
    EXPECT_EQ(slider.Backdrop()->Mask().Pixel(30, 2), fw::Color(255, 255, 255));
    EXPECT_EQ(slider.Backdrop()->Mask().Pixel(72, 9), fw::Color(0, 0, 0));
}

}  // namespace

/*
 * Checks the choice of a screen for a window and the zoom that switches between filling that
 * screen and the former bounds. FindBestScreen picks the screen, Zoom fits the window into its
 * usable area, and ZoomState carries the saved bounds from one call to the next. Bounds are
 * written as left, top, width, height.
 */
#include "app/WindowZoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace WindowMenuManager;

// The menu bar shortens the usable area from above: a height of 900 with a bar of 22 leaves top 22
// and height 878.
Screen MakeScreen(int32_t left, int32_t top, int32_t width, int32_t height, int32_t menuBar = 0) {
    return {{left, top, width, height}, {left, top + menuBar, width, height - menuBar}};
}

TEST(FindBestScreen, TopEdgeRowsAndWidestOverlap) {
    const std::vector<Screen> sideBySide = {MakeScreen(0, 0, 1440, 900), MakeScreen(1440, 0, 1280, 1024)};
    const std::vector<Screen> twins = {MakeScreen(0, 0, 1000, 800), MakeScreen(1000, 0, 1000, 800)};
    // In the first row the window spans 1300 to 2100, with 140 on the first screen and 660 on the
    // second, so 1 wins. Screens whose rows miss the window's top edge do not compete, and without
    // a candidate the answer is 0.
    const struct {
        const char* what;
        const std::vector<Screen>* screens;
        Bounds window;
        int32_t best;
    } cases[] = {
        {"mostly on the second", &sideBySide, {1300, 100, 800, 600}, 1},
        {"mostly on the first", &sideBySide, {1000, 100, 800, 600}, 0},
        {"top edge below the first screen's rows", &sideBySide, {1500, 950, 300, 50}, 1},
        {"top edge above every screen", &sideBySide, {1500, -40, 800, 600}, 0},
        {"top edge below every screen", &sideBySide, {1500, 2000, 800, 600}, 0},
        {"meets no screen", &sideBySide, {5000, 100, 100, 100}, 0},
        {"equal overlap: the higher number", &twins, {900, 10, 200, 100}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindBestScreen(*c.screens, c.window), c.best) << c.what;
    const std::vector<Screen> one = {MakeScreen(0, 0, 1440, 900)};
    EXPECT_EQ(FindBestScreen(one, {5000, 5000, 10, 10}), 0);
    EXPECT_EQ(FindBestScreen({}, {0, 0, 10, 10}), 0);
}

TEST(Zoom, FillsTheUsableAreaBelowTheBandAndComesBack) {
    const std::vector<Screen> one = {MakeScreen(0, 0, 1440, 900, 22)};
    ZoomState state;
    const Bounds before{-200, 300, 640, 480};  // partly off the screen
    const Bounds zoomed = Zoom(state, before, 32000, 32000, one);
    // Top 44 is the menu bar's 22 and another 22 for the band; 900 less 44 leaves 856.
    EXPECT_EQ(zoomed, (Bounds{0, 44, 1440, 856}));
    EXPECT_TRUE(state.IsZoomed);
    // Moved after zooming in: zooming out still restores the saved bounds.
    EXPECT_EQ(Zoom(state, {10, 50, 1000, 700}, 32000, 32000, one), before);
    EXPECT_FALSE(state.IsZoomed);
    EXPECT_EQ(Zoom(state, before, 32000, 32000, one), zoomed);
}

TEST(Zoom, LargestSizeLimitsTheZoomedWindow) {
    const std::vector<Screen> one = {MakeScreen(0, 0, 1440, 900)};
    ZoomState state;
    EXPECT_EQ(Zoom(state, {5, 5, 100, 100}, 800, 500, one), (Bounds{0, 22, 800, 500}));
}

TEST(Zoom, OntoTheScreenThatHoldsTheWindow) {
    const std::vector<Screen> screens = {MakeScreen(0, 0, 1440, 900), MakeScreen(1440, 0, 1280, 1024)};
    ZoomState state;
    // The second screen has no menu bar, so only the band is taken off: 1024 less 22 is 1002.
    EXPECT_EQ(Zoom(state, {1300, 100, 800, 600}, 32000, 32000, screens), (Bounds{1440, 22, 1280, 1002}));
}

TEST(Zoom, WithoutScreensNothingChanges) {
    ZoomState state;
    const Bounds w{1, 2, 3, 4};
    EXPECT_EQ(Zoom(state, w, 32000, 32000, {}), w);
    EXPECT_FALSE(state.IsZoomed);
}

}  // namespace

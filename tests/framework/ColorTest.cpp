/*
 * Checks the conversions between HSV and RGB colours and the limits of their inputs. Known ramp
 * colours pin the rounding, and a second formula, ReferenceHSV, gives an answer that shares no
 * code with Color::HSV. A sweep over RGB values then goes to HSV and back, and a last table covers
 * hues, saturations and values outside 0 to 1.
 */
#include "framework/core/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// An HSV -> RGB formula written independently of the sector switch of
// Color::HSV: each channel is v - v*s*clamp(min(k, 4 - k), 0, 1) with
// k = (n + 6h) mod 6 and n = 5, 3, 1 for red, green and blue.
fw::Color ReferenceHSV(double h, double s, double v) {
    auto channel = [&](double n) {
        // For h = 0.1 and green (n = 3), k is 3.6 and amount is min(3.6, 0.4) = 0.4. With s = v =
        // 0.7 this gives (0.7 - 0.196) * 255 = 128.52, rounded to 129.
        double k = std::fmod(n + h * 6.0, 6.0);
        double amount = std::clamp(std::min(k, 4.0 - k), 0.0, 1.0);
        double c = (v - v * s * amount) * 255.0;
        return static_cast<uint8_t>(std::floor(c + 0.5));
    };
    return fw::Color(channel(5), channel(3), channel(1));
}

TEST(Color, FactoryRampColoursRoundHalvesUp) {
    // The document's four ramp colours; 0.7 * 255 = 178.5 becomes 179.
    struct Case {
        double h;
        fw::Color rgb;
    };
    const Case cases[] = {
        {0.1, {179, 129, 54}},
        {0.3, {79, 179, 54}},
        {0.2, {154, 179, 54}},
        {0.8, {154, 54, 179}},
    };
    for (const auto& c : cases) {
        fw::Color got = fw::Color::HSV(c.h, 0.7, 0.7);
        EXPECT_EQ(got, c.rgb) << "h=" << c.h << " got " << got.Red() << "," << got.Green() << "," << got.Blue();
        EXPECT_EQ(got, ReferenceHSV(c.h, 0.7, 0.7)) << "h=" << c.h;
    }
}

TEST(Color, HsvAgreesWithIndependentFormula) {
    // The fixed seed repeats the same sequence on each run, so a failing triple can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        double h = unit(rng), s = unit(rng), v = unit(rng);
        fw::Color a = fw::Color::HSV(h, s, v), b = ReferenceHSV(h, s, v);
        // Exact .5 products are where two formulas may round apart by one.
        EXPECT_LE(std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue()), 1)
            << h << " " << s << " " << v;
    }
}

TEST(Color, HsvRoundTripsThroughRgb) {
    // Every 8-bit colour survives RGB -> HSV -> RGB.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 7) {
                // The steps sample 52 * 86 * 37 colours, with 0 and 255 both reached for red and
                // green.
                fw::Color c = fw::Color::RGB(r, g, b);
                fw::Color back = fw::Color::HSV(c.Hue(), c.Saturation(), c.Value());
                ASSERT_EQ(back, c) << r << "," << g << "," << b;
            }
}

TEST(Color, EdgesOfTheRanges) {
    struct Case {
        double h, s, v;
        fw::Color rgb;
    };
    // Hue wraps around, so 1.5 and -0.5 both mean 0.5, cyan. Saturation 2 counts as 1 and value -1
    // as 0, and a NaN hue gives the red of hue 0.
    const Case cases[] = {
        {0, 1, 1, {255, 0, 0}},        {1.0 / 3, 1, 1, {0, 255, 0}}, {2.0 / 3, 1, 1, {0, 0, 255}},
        {1.0, 1, 1, {255, 0, 0}},      {1.5, 1, 1, {0, 255, 255}},   {-0.5, 1, 1, {0, 255, 255}},
        {0.4, 0, 0.5, {128, 128, 128}}, {0.4, 2, 1, {0, 255, 102}},  {0.4, 1, -1, {0, 0, 0}},
        {std::nan(""), 1, 1, {255, 0, 0}},
    };
    for (const auto& c : cases) {
        fw::Color got = fw::Color::HSV(c.h, c.s, c.v);
        EXPECT_EQ(got, c.rgb) << c.h << " " << c.s << " " << c.v << " -> " << got.Red() << "," << got.Green() << ","
                              << got.Blue();
    }
    EXPECT_EQ(fw::Color::RGB(-5, 300, 128), fw::Color(0, 255, 128));
    EXPECT_EQ(fw::Color::FromInt(0x123456).ToInt(), 0x123456u);
    // Grey has no hue and black no saturation; both are reported as 0.
    EXPECT_EQ(fw::Color(10, 10, 10).Hue(), 0.0);
    EXPECT_EQ(fw::Color(0, 0, 0).Saturation(), 0.0);
}

}  // namespace

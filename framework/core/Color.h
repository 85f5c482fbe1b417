// Colours: 24-bit RGB values, with conversions to and from hue, saturation and
// value (HSV, each from 0 to 1).
#pragma once

#include <cstdint>
#include <string>

namespace fw {

struct Color {
    uint8_t r = 0, g = 0, b = 0;

    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}

    // Components 0..255; values outside are clamped.
    static Color RGB(int red, int green, int blue);
    // Hue, saturation, value 0..1 (hue wraps; the others are clamped).
    // Each component is v*255 scaled by the sector formula, rounded to the
    // nearest whole number, halves upward (178.5 gives 179).
    static Color HSV(double hue, double saturation, double value);
    // 0xRRGGBB.
    static constexpr Color FromInt(uint32_t rgb) {
        return Color(static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                     static_cast<uint8_t>(rgb & 0xFF));
    }
    constexpr uint32_t ToInt() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

    int Red() const { return r; }
    int Green() const { return g; }
    int Blue() const { return b; }
    // Hue, saturation and value of this colour, 0..1 (hue 0 for greys).
    double Hue() const;
    double Saturation() const;
    double Value() const;

    friend constexpr bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

}  // namespace fw

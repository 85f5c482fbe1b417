/*
 * Converts colours to and from hue, saturation and value, bringing odd input into range instead of
 * rejecting it. HSV picks one of six hue sectors and rounds through Byte; the getters work back
 * from the largest and smallest components.
 */
#include "framework/core/Color.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {
uint8_t Byte(double v) {
    if (!(v > 0.0)) return 0;  // NaN and negatives
    if (v >= 255.0) return 255;
    return static_cast<uint8_t>(std::floor(v + 0.5));
}
double Clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

Color Color::RGB(int red, int green, int blue) {
    return Color(static_cast<uint8_t>(std::clamp(red, 0, 255)), static_cast<uint8_t>(std::clamp(green, 0, 255)),
                 static_cast<uint8_t>(std::clamp(blue, 0, 255)));
}

Color Color::HSV(double hue, double saturation, double value) {
    double h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0;  // wrap into [0, 1)
    double s = Clamp01(saturation), v = Clamp01(value);
    double h6 = h * 6.0;
    int sector = static_cast<int>(h6);
    // A tiny negative hue such as -1e-20 wraps to exactly 1.0 after rounding, which gives sector
    // 6. Capped at 5, f becomes 1 and q equals p, the same red as hue 0.
    if (sector > 5) sector = 5;
    double f = h6 - sector;
    double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
    }
    return Color(Byte(r * 255.0), Byte(g * 255.0), Byte(b * 255.0));
}

double Color::Value() const { return std::max({r, g, b}) / 255.0; }

double Color::Saturation() const {
    int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // Black has no largest component to divide by, so its saturation is 0.
    return mx == 0 ? 0.0 : double(mx - mn) / mx;
}

double Color::Hue() const {
    int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx == mn) return 0.0;
    double d = mx - mn, h;
    if (mx == r) h = (g - b) / d;
    else if (mx == g) h = 2.0 + (b - r) / d;
    else h = 4.0 + (r - g) / d;
    h /= 6.0;
    // Negative when red is largest and blue exceeds green: (255, 0, 128) gives -0.502 / 6 =
    // -0.084, which wraps to 0.916.
    if (h < 0) h += 1.0;
    return h;
}

}  // namespace fw

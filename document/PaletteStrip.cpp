/*
 * Paints colour lists into pixel strips. ColorisationCanvasPalette splits the list into entries,
 * turns each into a colour and draws it through FillRect, which does all the clipping, so callers
 * may pass rectangles that overrun the strip.
 */
#include "document/PaletteStrip.h"

#include <algorithm>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"

fw::Color PaletteStrip::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return fw::Color();
    return pixels_[size_t(y) * width_ + x];
}

void PaletteStrip::FillRect(int x, int y, int w, int h, fw::Color c) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The sum is made in 64 bits so that a large x + w cannot overflow before it is limited to the
    // width.
    int x1 = std::min<long long>(static_cast<long long>(x) + w, width_);
    int y1 = std::min<long long>(static_cast<long long>(y) + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) pixels_[size_t(yy) * width_ + xx] = c;
}

namespace {
// "h s v" -> colour.
fw::Color ColourOf(std::string_view hsv) {
    return fw::Color::HSV(fw::Val(fw::NthFieldView(hsv, " ", 1)), fw::Val(fw::NthFieldView(hsv, " ", 2)),
                          fw::Val(fw::NthFieldView(hsv, " ", 3)));
}
}  // namespace

void ColorisationCanvasPalette(DocumentModel& doc, PaletteStrip& canvas, std::string_view list) {
    const int n = std::max(doc.NombreBandesDifferentes, 1);
    const int w = canvas.Width() / n;
    canvas.Fill(fw::Color(25, 25, 25));
    if (&canvas == &doc.CanvasPaletteDegradesBandes) {
        const int bands = doc.NombreBandesDegrade;
        const int g = canvas.Height() / std::max(bands - 1, 1);
        for (int i = 1; i <= n; ++i) {
            std::string_view entry = fw::NthFieldView(list, "/", i);
            // Cells are drawn at double size and the next ones paint over the excess, so the last
            // row and column reach into pixels left by the integer divisions.
            for (int j = 2; j <= bands; ++j)
                canvas.FillRect(w * (i - 1), g * (j - 2), 2 * w, 2 * g, ColourOf(fw::NthFieldView(entry, ";", j)));
        }
        return;
    }
    // Covers the remainder on the right: width 100 with three stripes of 33 leaves column 99 in
    // the last entry's colour.
    canvas.Fill(ColourOf(fw::NthFieldView(list, "/", n)));
    for (int i = 1; i <= n; ++i)
        canvas.FillRect(w * (i - 1), 0, w, canvas.Height(), ColourOf(fw::NthFieldView(list, "/", i)));
}

// The palette strips of the colour panel as pixel data. The strips are data
// carriers: the loop colouring paints one stripe per loop into them and the
// outline construction reads the loop colours back pixel by pixel. The window
// shows them; the model owns their pixels.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/Color.h"

class DocumentModel;

class PaletteStrip {
public:
    PaletteStrip(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixel (x, y); black outside the strip.
    fw::Color Pixel(int x, int y) const;
    // Fills the rectangle clipped to the strip.
    void FillRect(int x, int y, int w, int h, fw::Color c);
    void Fill(fw::Color c) { FillRect(0, 0, width_, height_, c); }

private:
    int width_, height_;
    std::vector<fw::Color> pixels_;
};

// Paints a palette strip from a colour list `ColorisationCanvasPalette`: with N
// = `NombreBandesDifferentes` (taken as 1 when below 1) entries "h s v" ended by
// "/". The gradient grid `CanvasPaletteDegradesBandes` shows cells 2 onward of
// each loop's entry (cells ended by ";") in N columns by `NombreBandesDegrade`
// - 1 rows; every other strip shows one stripe per loop, of width width / N
// (fraction dropped), on a ground of entry N's colour.
void ColorisationCanvasPalette(DocumentModel& doc, PaletteStrip& canvas, std::string_view list);

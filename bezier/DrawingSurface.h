// The drawing surface that the curve drawers paint on. The curve classes stay
// plain C++: the Qt-backed graphics of framework/ui (pictures, canvases)
// are handed to them through this interface, and tests can record the calls.
//
// Coordinates are whole pixels of the surface, y downwards. The foreground
// colour and the pen size stay in force for the following calls until they
// are set again.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/Color.h"
#include "framework/core/Shapes.h"

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    virtual void ForeColor(fw::Color c) = 0;
    virtual void PenWidth(int32_t w) = 0;
    virtual void PenHeight(int32_t h) = 0;

    // A line between two points, both end points drawn.
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Rectangles and the oval inscribed in one, given by top-left corner,
    // width and height.
    virtual void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    // A filled polygon given as x, y pairs from element 1 (element 0 is not
    // part of the polygon): {unused, x1, y1, x2, y2, ...}.
    virtual void FillPolygon(const std::vector<int32_t>& xy) = 0;
    // A vector shape, shifted by (x, y).
    virtual void DrawObject(const fw::Object2D& shape, int32_t x, int32_t y) = 0;
};

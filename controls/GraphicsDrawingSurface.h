// The curve drawers' drawing surface over a framework graphics: a picture's
// or a canvas's. Every call goes straight to the graphics, whose colour and
// pen settings are the ones the drawers set through this surface.
#pragma once

#include "bezier/DrawingSurface.h"
#include "framework/ui/Graphics.h"

class GraphicsDrawingSurface : public DrawingSurface {
public:
    explicit GraphicsDrawingSurface(fw::Graphics& g) : g_(g) {}

    int32_t Width() const override { return g_.Width(); }
    int32_t Height() const override { return g_.Height(); }

    void ForeColor(fw::Color c) override { g_.ForeColor = c; }
    void PenWidth(int32_t w) override { g_.PenWidth = w; }
    void PenHeight(int32_t h) override { g_.PenHeight = h; }

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { g_.DrawLine(x1, y1, x2, y2); }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) override { g_.FillRect(x, y, w, h); }
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) override { g_.DrawRect(x, y, w, h); }
    void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) override { g_.FillOval(x, y, w, h); }
    void FillPolygon(const std::vector<int32_t>& xy) override { g_.FillPolygon(xy); }
    void DrawObject(const fw::Object2D& shape, int32_t x, int32_t y) override { g_.DrawObject(shape, x, y); }

    fw::Graphics& Graphics() { return g_; }

private:
    fw::Graphics& g_;
};

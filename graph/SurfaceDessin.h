// The drawing surface that the graph display and the drawing layers paint on.
//
// The layers draw the document's state with a handful of calls of the
// framework's graphics; going through this interface keeps them plain C++
// (the Qt-backed fw::Graphics comes in through SurfaceGraphics below) and
// lets tests record every call in order.
//
// Coordinates are whole pixels, x to the right and y down. The foreground
// colour and the pen size are state: once set they hold for every later call
// until set again, so a drawer that sets no pen draws with the pen that the
// drawer before it left.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"
#include "framework/core/Shapes.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

class SurfaceDessin {
public:
    virtual ~SurfaceDessin() = default;

    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    // ---- State ------------------------------------------------------------------
    virtual void SetForeColor(fw::Color c) = 0;
    virtual fw::Color ForeColor() const = 0;
    virtual void SetPenWidth(int32_t w) = 0;
    virtual void SetPenHeight(int32_t h) = 0;
    virtual int32_t PenWidth() const = 0;
    virtual int32_t PenHeight() const = 0;
    // The smooth renderer (true) or the older pixel-exact one.
    virtual void SetAntiAlias(bool on) = 0;

    // ---- Drawing, in the foreground colour ------------------------------------------
    // A line between two points, both end points drawn, with the current pen.
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Rectangles and the oval inscribed in one: left, top, width, height.
    virtual void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void DrawOval(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    // A text whose top-left corner is at (x, y), in the surface's own font.
    virtual void DrawText(std::string_view text, int32_t x, int32_t y) = 0;

    // ---- Pictures and vector shapes ----------------------------------------------------
    // A picture at its own size with its top-left corner at (x, y).
    virtual void DrawPicture(const fw::Picture& picture, int32_t x, int32_t y) = 0;
    // A whole vector-shape layer at (0, 0), with its own position, scale,
    // colours and widths. The layer must stay as it is until the surface is
    // flushed: a surface may paint it later, in order with the other calls.
    virtual void DrawObject(const std::shared_ptr<fw::Object2D>& shape) = 0;

    // Completes every drawing asked for so far, so that the pixels can be read.
    virtual void Flush() {}
};

// The surface of a framework graphics (a picture's). Vector-shape layers are
// painted by horizontal bands on several threads, which gives the same pixels
// as painting them on one; consecutive layers are painted together, in one
// pass over the bands, when the next call of another kind comes, at Flush or
// when the surface ends. Consecutive lines, rectangles and ovals are likewise
// handed to the graphics together, each with the colour and pen it was asked
// with, and drawn with the same pixels (by bands on several threads when
// there are many).
class SurfaceGraphics final : public SurfaceDessin {
public:
    // threads: 0 for one per processor (at most 16), 1 for the calling thread only.
    explicit SurfaceGraphics(fw::Graphics& g, int threads = 0) : g_(g), threads_(threads) {}
    ~SurfaceGraphics() override { Flush(); }
    SurfaceGraphics(const SurfaceGraphics&) = delete;
    SurfaceGraphics& operator=(const SurfaceGraphics&) = delete;

    int32_t Width() const override { return g_.Width(); }
    int32_t Height() const override { return g_.Height(); }

    void SetForeColor(fw::Color c) override { g_.ForeColor = c; }
    fw::Color ForeColor() const override { return g_.ForeColor; }
    void SetPenWidth(int32_t w) override { g_.PenWidth = w; }
    void SetPenHeight(int32_t h) override { g_.PenHeight = h; }
    int32_t PenWidth() const override { return g_.PenWidth; }
    int32_t PenHeight() const override { return g_.PenHeight; }
    void SetAntiAlias(bool on) override {
        Flush();
        g_.AntiAlias = on;
    }

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        Appel(fw::Graphics::Call::Kind::Line, x1, y1, x2, y2);
    }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Appel(fw::Graphics::Call::Kind::FillRect, x, y, w, h);
    }
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Appel(fw::Graphics::Call::Kind::DrawRect, x, y, w, h);
    }
    void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Appel(fw::Graphics::Call::Kind::FillOval, x, y, w, h);
    }
    void DrawOval(int32_t x, int32_t y, int32_t w, int32_t h) override {
        Appel(fw::Graphics::Call::Kind::DrawOval, x, y, w, h);
    }
    void DrawText(std::string_view text, int32_t x, int32_t y) override {
        Flush();
        g_.DrawString(text, x, y + g_.TextAscent());
    }
    void DrawPicture(const fw::Picture& picture, int32_t x, int32_t y) override {
        Flush();
        g_.DrawPicture(picture, x, y);
    }
    void DrawObject(const std::shared_ptr<fw::Object2D>& shape) override {
        FlushAppels();
        if (shape) calques_.Append(shape);
    }
    void Flush() override {
        FlushAppels();
        FlushCalques();
    }
    // Shapes [first, last) of a placement, in order with the other calls.
    void DrawPlaced(const fw::Graphics::Placement& placement, size_t first, size_t last) {
        Flush();
        g_.DrawPlaced(placement, first, last, threads_);
    }

    fw::Graphics& Graphics() {
        Flush();
        return g_;
    }

private:
    void Appel(fw::Graphics::Call::Kind kind, int32_t a, int32_t b, int32_t c, int32_t d) {
        FlushCalques();
        fw::Graphics::Call appel;
        appel.kind = kind;
        appel.x1 = a;
        appel.y1 = b;
        appel.x2 = c;
        appel.y2 = d;
        appel.colour = g_.ForeColor;
        appel.penWidth = g_.PenWidth;
        appel.penHeight = g_.PenHeight;
        appel.antialias = g_.AntiAlias;
        appels_.push_back(appel);
    }
    void FlushCalques() {
        if (calques_.Items.empty()) return;
        g_.DrawObjectParallel(calques_, 0, 0, threads_);
        calques_.Items.clear();
    }
    void FlushAppels() {
        if (appels_.empty()) return;
        g_.DrawCalls(appels_.data(), appels_.size(), threads_);
        appels_.clear();
    }

    fw::Graphics& g_;
    int threads_;
    fw::Group2D calques_;                      // the layers waiting to be painted, in order
    std::vector<fw::Graphics::Call> appels_;  // the calls waiting to be drawn, in order
};

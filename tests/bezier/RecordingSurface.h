// A drawing surface that writes down every call as a short text, so that a
// test can compare what a drawer did, in order, with what it expects:
//   "color r,g,b"  "penw n"  "penh n"  "line x1,y1,x2,y2"
//   "fillrect x,y,w,h"  "rect x,y,w,h"  "oval x,y,w,h"  "poly x1,y1,x2,y2,..."
//   "object" (the shape itself is kept in `objects`).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bezier/DrawingSurface.h"

namespace drawtest {

class RecordingSurface : public DrawingSurface {
public:
    std::vector<std::string> calls;
    std::vector<fw::FigureShape> objects;  // figures handed to DrawObject, as they were then
    fw::Color color{0, 0, 0};
    int32_t penWidth = 1, penHeight = 1;

    int32_t Width() const override { return 1000; }
    int32_t Height() const override { return 1000; }

    void ForeColor(fw::Color c) override {
        color = c;
        calls.push_back("color " + Join({c.Red(), c.Green(), c.Blue()}));
    }
    void PenWidth(int32_t w) override {
        penWidth = w;
        calls.push_back("penw " + std::to_string(w));
    }
    void PenHeight(int32_t h) override {
        penHeight = h;
        calls.push_back("penh " + std::to_string(h));
    }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        calls.push_back("line " + Join({x1, y1, x2, y2}));
    }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        calls.push_back("fillrect " + Join({x, y, w, h}));
    }
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
        calls.push_back("rect " + Join({x, y, w, h}));
    }
    void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) override {
        calls.push_back("oval " + Join({x, y, w, h}));
    }
    void FillPolygon(const std::vector<int32_t>& xy) override {
        calls.push_back("poly " + Join(std::vector<int32_t>(xy.begin() + 1, xy.end())));
    }
    void DrawObject(const fw::Object2D& shape, int32_t x, int32_t y) override {
        calls.push_back("object " + Join({x, y}));
        if (shape.Kind() == fw::ShapeKind::Figure) objects.push_back(static_cast<const fw::FigureShape&>(shape));
    }

    // The calls that start with `kind` ("line", "poly", ...), in order.
    std::vector<std::string> Only(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, kind.size() + 1, kind + " ") == 0) out.push_back(c);
        return out;
    }
    // The calls without the colour and pen settings.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("color ", 0) != 0 && c.rfind("pen", 0) != 0) out.push_back(c);
        return out;
    }
    void Clear() { calls.clear(); objects.clear(); }

    static std::string Join(const std::vector<int32_t>& v) {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return s;
    }
};

}  // namespace drawtest

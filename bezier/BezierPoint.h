// One point of an editable Bezier curve: an anchor point the curve passes
// through, or one of the two tangent points (handles) of a cubic segment.
#pragma once

#include <cstdint>

#include "framework/core/Color.h"

class BezierPoint {
public:
    // Position in pixels of the drawing canvas, y downwards.
    double x = 0;
    double y = 0;
    // Tangent mode of an anchor point: 0 no tangents, 1 linked, 2 independent.
    int32_t TypeTangentes = 0;
    // 0 anchor point, 1 tangent point.
    int32_t TypePoint = 0;
    // 1: shown (its mark is drawn) and pickable; any other value: hidden.
    int32_t PointVisible = 0;
    // Third coordinate, for the vector helpers of the offset and end-cap
    // constructions; the editing operations never touch it.
    double z = 0;

    void set(double nx, double ny) {
        x = nx;
        y = ny;
    }
    // Takes the point off the field (both coordinates -1).
    void MisHorsChamp() {
        x = -1;
        y = -1;
    }
    // On the field: neither coordinate below 0.
    bool EstVisible() const { return !(x < 0 || y < 0); }

    fw::Color getColor() const { return col; }
    double getSize() const { return size; }
    void setColor(fw::Color c) { col = c; }
    void setSize(double s) { size = s; }

    // Copies colour, size and position of `source`; the codes and z stay.
    void clone(const BezierPoint& source) {
        col = source.col;
        size = source.size;
        x = source.x;
        y = source.y;
    }

private:
    fw::Color col{0, 0, 0};
    double size = 1.0;
};

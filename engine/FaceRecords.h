// What the graph faces and the interlace regions share: the numbers their
// texts hold, the test that a closed walk is a rotation of one already listed,
// and the colour ramp.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/Color.h"

namespace faces {

// The value a reader gets back from fw::Str of `v` (fw::Val of the text): -0
// and non-finite values are written "0".
inline double Canonique(double v) { return (std::isfinite(v) && v != 0.0) ? v : 0.0; }

struct PointTexte {
    double x = 0, y = 0;  // canonical values
    friend bool operator==(const PointTexte& a, const PointTexte& b) { return a.x == b.x && a.y == b.y; }
};

// The closed walks listed so far, as cyclic sequences of points. Two walks
// whose coordinate texts are equal after moving whole points from the front to
// the back are the same walk; since the text of a canonical number is unique,
// that is equality of the point sequences up to rotation. Each walk is brought
// to its least rotation (linear time) and hashed.
class MarchesConnues {
public:
    // True when no rotation of `points` was listed before; the walk is then listed.
    bool Ajouter(const std::vector<PointTexte>& points);

private:
    std::unordered_multimap<uint64_t, std::vector<PointTexte>> marches_;
};

// Start of the least rotation of a cyclic sequence (lexicographic on x, then y).
size_t DebutRotationMinimale(const std::vector<PointTexte>& s);

// Item i of `count` (i from 1) on the ramp from `start` to `end`, in hue,
// saturation and value: start + (end - start) / count * (i - 1), no rounding,
// no wrap of the hue.
struct Teinte {
    double h = 0, s = 0, v = 0;
};
class Rampe {
public:
    Rampe(fw::Color start, fw::Color end, int count);
    Teinte Item(int i) const;

private:
    Teinte start_, pas_;
};

// "h;s;v/" in the default number form.
std::string TexteTeinte(const Teinte& t);
fw::Color CouleurTeinte(const Teinte& t);

}  // namespace faces

// The seed fill of a picture's pixels (the paint pot's fill).
//
// From the seed pixel (x, y), every pixel that is connected to it through its
// four neighbours (left, right, above, below) and has exactly the seed's
// 32-bit value (colour and alpha) takes `colour`, opaque. The fill stays
// inside the picture and keeps the runs still to fill in a list of its own,
// not on the call stack: a region of any size fills without recursion.
#pragma once

#include <cstdint>

#include "framework/core/Color.h"

namespace fw {

class Picture;

// The number of pixels changed: 0 for a seed outside the picture and when
// the seed already has the fill value (nothing would change).
int64_t FloodFill(Picture& picture, int x, int y, Color colour);

}  // namespace fw

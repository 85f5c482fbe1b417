// Laying copies of a picture edge to edge over a drawing surface, as a
// fabric repeats its tile.
#pragma once

#include <cstdint>

namespace fw {

class Graphics;
class Picture;

// Rows first: row after row from the top, each from left to right. Columns
// first: column after column from the left, each from top to bottom.
enum class TileOrder { RowsFirst, ColumnsFirst };

// Copies of `tile`, whole and at its own size, over the area of `width` by
// `height` pixels at the top left of `g`: ceil(width / stepX) columns and
// ceil(height / stepY) rows (real divisions; a whole quotient is not raised),
// copy (c, r), counted from 0, with its top-left corner at
// (ToInt32(c * stepX), ToInt32(r * stepY)). The last column and row reach past
// the area and are clipped by the surface. The background-task hook runs
// after each copy and after each completed row (or column). A step below 1
// pixel, or not a number, and an area without width or height lay nothing.
// Returns the number of copies laid.
int64_t TilePicture(Graphics& g, const Picture& tile, int width, int height, double stepX, double stepY,
                    TileOrder order);

// The same with the tile's own width and height as the steps.
int64_t TilePicture(Graphics& g, const Picture& tile, int width, int height, TileOrder order);

}  // namespace fw

// The three coordinate systems of the editing tools, kept apart by type.
//
//   - Canvas: the mouse positions the drawing canvas reports, whole pixels from
//     its top-left corner, y down. The selection frame `CadreSelection` and the
//     Bezier curves under editing live here.
//   - Graph: the X and Y of the graph table, which are also the pixels of the
//     canvas picture `ImageFond`. The canvas shows picture pixel (px, py) at
//     canvas (px + DeltaX, py + DeltaY) (the hand tool's pan; the zoom stays 1),
//     so a mouse position in graph coordinates is the canvas position less the
//     pan, on whole numbers.
//   - Window: positions inside the document window, where the floating
//     controls are placed and where the framework reports the mouse to menu
//     commands. The canvas's top-left corner stands at (0, 84) in the window.
//
// The redraw's own shift of a drawing out of negative coordinates rewrites the
// graph table itself; it is none of these.
#pragma once

#include <cstdint>

#include "controls/CanvasImageState.h"

struct PositionCanvas {
    int32_t x = 0, y = 0;
};
struct PositionGraphe {
    int32_t x = 0, y = 0;
};
struct PositionFenetre {
    int32_t x = 0, y = 0;
};

// Where the drawing canvas `CanvasImage1` stands in the document window.
inline constexpr PositionFenetre kOrigineCanvasImage1{0, 84};

namespace coordonnees {

// a - b on whole numbers, held within the 32-bit range.
inline int32_t Difference(int64_t a, int64_t b) {
    const int64_t d = a - b;
    if (d > INT32_MAX) return INT32_MAX;
    if (d < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(d);
}

}  // namespace coordonnees

inline PositionGraphe VersGraphe(const CanvasImageState& canvas, PositionCanvas p) {
    return {coordonnees::Difference(p.x, canvas.DeltaX), coordonnees::Difference(p.y, canvas.DeltaY)};
}

inline PositionCanvas VersCanvas(PositionFenetre p, PositionFenetre origine = kOrigineCanvasImage1) {
    return {coordonnees::Difference(p.x, origine.x), coordonnees::Difference(p.y, origine.y)};
}

inline PositionFenetre VersFenetre(PositionCanvas p, PositionFenetre origine = kOrigineCanvasImage1) {
    return {coordonnees::Difference(p.x, -static_cast<int64_t>(origine.x)),
            coordonnees::Difference(p.y, -static_cast<int64_t>(origine.y))};
}

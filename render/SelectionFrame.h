// The selection frame shown while it is dragged: a clear rectangle in a
// darkened canvas.
#pragma once

#include <cstdint>

class DocumentModel;
struct VueCanvas;

// One drag event of the frame tool at (x, y), canvas pixels: writes the
// pointer into cells 3 and 4 of `CadreSelection` (cells 1 and 2 keep the
// starting point; a frame not started yet starts at the pointer), makes the
// veil - black, the canvas's size - and its mask - grey 100 with the frame's
// rectangle white, so that the view outside the frame is darkened to 100/255
// and inside it is untouched -, switches `CanvasImage1.DessinMasque` on and
// has the canvas lay them over its last rendered view.
void DessinCadreSelectionTransparent_Graphics(DocumentModel& doc, int32_t x, int32_t y, const VueCanvas& vue);

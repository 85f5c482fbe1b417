// The interface pictures of the application: one table of file names, sizes
// and drawing functions, and the renderer that turns an entry into an image.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <vector>

namespace Pictures {

// What lies under a drawing.
enum class Frame {
  ButtonFace,  // a two-state button's face: bevelled tile, outer ring shown only when pressed
  Panel,       // backdrop of a canvas: plain dark panel
  None,        // transparent (bevel-button icons, application icon)
  Mask,        // greyscale mask: black opaque, white transparent, greys blend
};

// A drawing function paints the picture's content in the picture's own
// pixels, (0, 0) at the top left, over the frame already drawn.
using DrawFunction = void (*)(QPainter&, QSizeF);

struct PictureEntry {
  const char* fileName;
  int width;
  int height;
  Frame frame;
  DrawFunction draw;
};

// Every interface picture, once.
const std::vector<PictureEntry>& PictureTable();

// The finished picture: ARGB32 for pictures, Grayscale8 for masks.
QImage RenderPicture(const PictureEntry& entry);

}  // namespace Pictures

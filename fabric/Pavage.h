// The fabric made of the pattern tile: which tile is in use, the preview
// picture, the paint pot that repaints the tile, the fabric picture of the
// export and the messages that follow an export. Everything here works on the
// process-wide tile pictures (`Globals::Pattern`, `Globals::PatternReduit`);
// the tiling window (fabric/ui/WindowTissus.h) shows and drives it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Color.h"

namespace fw {
class Picture;
}

namespace Pavage {

// The tile in use: the reduced tile when there is one, else the pattern
// tile; null when there is neither.
std::shared_ptr<fw::Picture> TuileEnUsage();

// The size guard of the preview and of the fabric export: the pattern tile
// exists and is at least 3 pixels wide and 3 pixels high (whichever tile is
// in use).
bool MotifSuffisant();

// The preview of `largeur` x `hauteur` pixels: a new picture, and, when the
// guard passes, the tile in use laid edge to edge over it from (0, 0), row
// after row, with a one-pixel red outline (255, 0, 0) around the first copy,
// drawn over the copies. Blank (as a new picture is) otherwise.
std::shared_ptr<fw::Picture> ApercuDuTissu(int32_t largeur, int32_t hauteur);

// The paint pot clicked at (x, y) of the preview: the tile pixel under the
// click, (x mod w, y mod h) of the w x h tile in use, is the seed of a
// four-neighbour fill of `couleur` over a copy of the tile, and the copy is
// written back into the tile: the tile stays the same picture, so every
// holder of it sees the change. False, and nothing done, when there is no
// tile.
bool PotDePeinture(int32_t x, int32_t y, fw::Color couleur);

// A size typed in the export boxes: its leading number taken as whole pixels.
// Sizes that give no picture - not above 0, or beyond kCoteMaximal pixels -
// give 0.
constexpr int32_t kCoteMaximal = 32000;
int32_t TailleDemandee(std::string_view texte);
// The largest fabric picture, in pixels (a picture of 4 bytes a pixel).
constexpr int64_t kPixelsMaximum = int64_t{8000} * 8000;

// The fabric picture of the export, `largeur` x `hauteur` pixels: the tile in
// use laid edge to edge from (0, 0), column after column, nothing else drawn.
// Null when the guard fails, when either size is 0 or the picture would be
// larger than kPixelsMaximum.
std::shared_ptr<fw::Picture> ImageDuTissu(int32_t largeur, int32_t hauteur);

// The message after an export (the fabric or the tile alone) that was saved
// or not, in the interface language `langue` (letter case ignored); none for
// the languages that have no text for it.
enum class Export { Tissu, Motif };
std::optional<std::string> MessageExport(Export quoi, bool sauve, std::string_view langue);

}  // namespace Pavage

/*
 * Repeats a picture over a grid, turning area and steps into column and row counts, then drawing
 * copy by copy with a background-task call between them.
 */
#include "framework/ui/PictureTiling.h"

#include <cmath>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace fw {

int64_t TilePicture(Graphics& g, const Picture& tile, int width, int height, double stepX, double stepY,
                    TileOrder order) {
    // NaN fails every comparison, so the negated test rejects it where a plain "below 1" test
    // would let it through.
    if (!(stepX >= 1) || !(stepY >= 1) || !std::isfinite(stepX) || !std::isfinite(stepY)) return 0;
    if (width <= 0 || height <= 0) return 0;
    // With steps of at least one pixel the counts stay within the area's size.
    const int64_t colonnes = static_cast<int64_t>(std::ceil(width / stepX));
    // A height of 100 with a step of 40 gives 2.5, so 3 rows, starting at 0, 40 and 80.
    const int64_t rangees = static_cast<int64_t>(std::ceil(height / stepY));
    const bool rangeesDabord = order == TileOrder::RowsFirst;
    const int64_t externes = rangeesDabord ? rangees : colonnes;
    const int64_t internes = rangeesDabord ? colonnes : rangees;
    int64_t copies = 0;
    for (int64_t i = 0; i < externes; ++i) {
        for (int64_t j = 0; j < internes; ++j) {
            const int64_t c = rangeesDabord ? j : i, r = rangeesDabord ? i : j;
            // Multiplying from the index keeps fractional steps from drifting: with a step of
            // 10.25, copy 4 starts at 41, not 40.
            g.DrawPicture(tile, ToInt32(static_cast<double>(c) * stepX), ToInt32(static_cast<double>(r) * stepY));
            ++copies;
            DoEvents();
        }
        DoEvents();
    }
    return copies;
}

int64_t TilePicture(Graphics& g, const Picture& tile, int width, int height, TileOrder order) {
    return TilePicture(g, tile, width, height, tile.Width(), tile.Height(), order);
}

}  // namespace fw

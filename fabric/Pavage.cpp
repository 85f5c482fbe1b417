/*
 * Lays one tile picture over previews and export pictures, and lets a flood fill repaint that
 * tile. The tile is looked up again on each call from the two shared pictures in Globals, so
 * nothing is kept here between calls. A fill changes the shared tile itself, and a preview made
 * earlier shows it only once ApercuDuTissu builds a new one. The size guard reads the full pattern
 * even when the reduced tile is the one laid.
 */
#include "fabric/Pavage.h"

#include "app/Globals.h"
#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"
#include "framework/ui/FloodFill.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "framework/ui/PictureTiling.h"

namespace Pavage {

std::shared_ptr<fw::Picture> TuileEnUsage() {
    return Globals::PatternReduit ? Globals::PatternReduit : Globals::Pattern;
}

bool MotifSuffisant() {
    const std::shared_ptr<fw::Picture>& motif = Globals::Pattern;
    return motif && motif->Width() > 2 && motif->Height() > 2;
}

std::shared_ptr<fw::Picture> ApercuDuTissu(int32_t largeur, int32_t hauteur) {
    std::shared_ptr<fw::Picture> apercu = fw::Picture::New(largeur, hauteur, 32);
    const std::shared_ptr<fw::Picture> tuile = TuileEnUsage();
    if (!MotifSuffisant() || !tuile) return apercu;
    fw::Graphics& g = apercu->Graphics();
    fw::TilePicture(g, *tuile, largeur, hauteur, fw::TileOrder::RowsFirst);
    g.ForeColor = fw::Color(255, 0, 0);
    g.DrawRect(0, 0, tuile->Width(), tuile->Height());
    return apercu;
}

bool PotDePeinture(int32_t x, int32_t y, fw::Color couleur) {
    const std::shared_ptr<fw::Picture> tuile = TuileEnUsage();
    if (!tuile) return false;
    const int32_t w = tuile->Width(), h = tuile->Height();
    if (w < 1 || h < 1) return false;
    std::shared_ptr<fw::Picture> copie = fw::Picture::New(w, h, 32);
    copie->Graphics().DrawPicture(*tuile, 0, 0);
    // The copies lie edge to edge from the preview's top left, so the
    // remainders give the tile pixel under the click in any copy.
    const int32_t gx = ((x % w) + w) % w, gy = ((y % h) + h) % h;
    // With a 50 x 40 tile, a click at (120, 95) seeds the fill at (20, 15). Adding w before the
    // second remainder keeps a negative x in range: -1 gives 49.
    fw::FloodFill(*copie, gx, gy, couleur);
    // Back into the tile in one copy: the working copy is opaque, so drawing
    // it replaces every pixel of the tile.
    tuile->Graphics().DrawPicture(*copie, 0, 0);
    fw::DoEvents();
    // True means that a tile was there and was written back, even if the fill left its colours as
    // they were.
    return true;
}

int32_t TailleDemandee(std::string_view texte) {
    const int32_t n = fw::ToInt32(fw::Val(texte));
    // "640" gives 640, while 32001 and -5 both give 0, which ImageDuTissu refuses.
    return n > 0 && n <= kCoteMaximal ? n : 0;
}

std::shared_ptr<fw::Picture> ImageDuTissu(int32_t largeur, int32_t hauteur) {
    const std::shared_ptr<fw::Picture> tuile = TuileEnUsage();
    if (!MotifSuffisant() || !tuile) return nullptr;
    // The product is taken in 64 bits because two int32_t sizes can overflow 32. The limit is
    // 64,000,000 pixels: 32000 x 2000 just passes, 32000 x 2001 does not.
    if (largeur <= 0 || hauteur <= 0 || int64_t{largeur} * hauteur > kPixelsMaximum) return nullptr;
    std::shared_ptr<fw::Picture> tissu = fw::Picture::New(largeur, hauteur, 32);
    fw::TilePicture(tissu->Graphics(), *tuile, largeur, hauteur, fw::TileOrder::ColumnsFirst);
    return tissu;
}

std::optional<std::string> MessageExport(Export quoi, bool sauve, std::string_view langue) {
    struct Ligne {
        std::string_view langue;
        std::string_view tissuSauve, tissuNonSauve, motifSauve, motifNonSauve;
    };
    static constexpr Ligne kMessages[] = {
        {"english", "Your picture was saved.", "Your picture was not saved.", "Your pattern was saved.",
         "Your pattern was not saved."},
        {"french", "Votre image a été sauvée", "Votre image n'a pas été sauvée", "Votre motif a été sauvée",
         "Votre motif n'a pas été sauvée"},
        {"spanish", "Your picture was saved.", "Your picture was not saved.", "OK", "Your pattern was not saved."},
        {"cymraeg", "Cedwyd eich llun.", "Diddymu Allforio.", "OK", "Your pattern was not saved."},
    };
    for (const Ligne& l : kMessages) {
        if (!fw::SameText(langue, l.langue)) continue;
        if (quoi == Export::Tissu) return std::string(sauve ? l.tissuSauve : l.tissuNonSauve);
        return std::string(sauve ? l.motifSauve : l.motifNonSauve);
    }
    // No row matched: the window then stays silent after a success or a cancel, and gives the bare
    // reason after a failure.
    return std::nullopt;
}

}  // namespace Pavage

#include "framework/ui/FloodFill.h"

#include <QImage>
#include <vector>

#include "framework/ui/Picture.h"

namespace fw {

int64_t FloodFill(Picture& picture, int x, int y, Color colour) {
    if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return 0;
    QImage& image = picture.Image();
    // Both formats of a picture hold one 32-bit value a pixel; an opaque
    // colour has the same value in either.
    if (image.depth() != 32) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    auto ligne = [&image](int row) { return reinterpret_cast<QRgb*>(image.scanLine(row)); };
    const QRgb cible = ligne(y)[x];
    const QRgb remplissage = qRgb(colour.r, colour.g, colour.b);
    if (cible == remplissage) return 0;

    // Scan-line fill: each entry is a run still to be filled, found on row
    // `row` from column `x` on. A run is widened left and right along its
    // row, then the rows above and below are searched for runs that touch it.
    struct Graine {
        int x, row;
    };
    std::vector<Graine> pile{{x, y}};
    int64_t total = 0;
    while (!pile.empty()) {
        const Graine g = pile.back();
        pile.pop_back();
        QRgb* l = ligne(g.row);
        if (l[g.x] != cible) continue;
        int gauche = g.x, droite = g.x;
        while (gauche > 0 && l[gauche - 1] == cible) --gauche;
        while (droite + 1 < w && l[droite + 1] == cible) ++droite;
        for (int i = gauche; i <= droite; ++i) l[i] = remplissage;
        total += droite - gauche + 1;
        for (int voisine : {g.row - 1, g.row + 1}) {
            if (voisine < 0 || voisine >= h) continue;
            const QRgb* v = ligne(voisine);
            // One seed per run of target pixels touching [gauche, droite].
            for (int i = gauche; i <= droite; ++i) {
                if (v[i] != cible) continue;
                pile.push_back({i, voisine});
                while (i + 1 <= droite && v[i + 1] == cible) ++i;
            }
        }
    }
    return total;
}

}  // namespace fw

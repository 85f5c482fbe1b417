// The picture of the polygon preview (graph/GenerateursFormes.h).
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "geometry/ModuleDessin.h"
#include "graph/GenerateursFormes.h"

namespace {

constexpr int kCote = 71;
// The reference point lies 30 pixels right of the centre, so every vertex falls within 5..65 and a
// marker reaching 3 pixels further still fits the 71-pixel square.
constexpr double kCentre = 35, kReference = 65;

struct Pixel {
    int x = 0, y = 0;
};

int EnPixel(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// An unknown kind or a side count out of range gives the plain background square, not a null
// picture.
std::shared_ptr<fw::Picture> ImageApercuPolygone(DocumentModel& doc, int kind, bool marqueurs) {
    fw::PicturePtr image = fw::Picture::New(kCote, kCote, 32);
    fw::Graphics& g = image->Graphics();
    g.ForeColor = doc.CouleurFondCanvas;
    g.FillRect(0, 0, kCote, kCote);
    const int n = doc.NbCotesPolygone;
    if ((kind != 0 && kind != 1) || n < GenerateursFormes::kMinCotes || n > GenerateursFormes::kMaxCotes)
        return image;

    // A non-finite angle would turn every vertex into (0, 0), since the rotation replaces
    // non-finite results by 0.
    const double a = std::isfinite(doc.AnglePoint1Point2) ? doc.AnglePoint1Point2 : 0;
    // The angle directs the side from the last vertex to the first for kind 0, and the radius to
    // the first vertex for kind 1. With n = 4, kind 0 and a = 0, the first vertex is (56, 56) and
    // the last (14, 56).
    const std::string texte =
        kind == 0 ? ModuleDessin::CalculPolygoneRegulier_Centre_Sommet_CanvasMobile(n, kCentre, kCentre, kReference,
                                                                                     kCentre, a)
                  : ModuleDessin::CalculPolygoneRegulier_Centre_Sommet_CanvasMobile1(n, kCentre, kCentre, kReference,
                                                                                      kCentre, a);
    // The fields are views into texte, which must outlive them.
    const std::vector<std::string_view> champs = fw::SplitFields(texte, ";");
    if (static_cast<int>(champs.size()) < 2 * n + 2) return image;
    std::vector<Pixel> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[i] = {EnPixel(fw::Val(champs[2 * i])), EnPixel(fw::Val(champs[2 * i + 1]))};
    const Pixel centre{EnPixel(fw::Val(champs[2 * n])), EnPixel(fw::Val(champs[2 * n + 1]))};

    const fw::Color rouge(255, 0, 0), vert(0, 255, 0), noir(0, 0, 0);
    // A sketch of a few pixels' edges: drawn pixel-exact, every line in its
    // own colour.
    g.AntiAlias = false;
    g.PenWidth = g.PenHeight = 1;
    g.ForeColor = rouge;
    // The closing side is left out here because its colour depends on the kind.
    for (int i = 0; i + 1 < n; ++i) {
        g.DrawLine(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
        doc.BackgroundTask();
    }
    const Pixel premier = v.front(), dernier = v.back();
    Pixel bout = dernier;
    if (kind == 0) {
        g.ForeColor = vert;
        g.DrawLine(premier.x, premier.y, dernier.x, dernier.y);
    } else {
        g.DrawLine(premier.x, premier.y, dernier.x, dernier.y);
        g.ForeColor = vert;
        g.DrawLine(premier.x, premier.y, centre.x, centre.y);
        bout = centre;
    }
    // Both branches leave green as the current colour, so the discs are filled green before their
    // black outline.
    if (marqueurs) {
        for (const Pixel& p : {premier, bout}) g.FillOval(p.x - 3, p.y - 3, 7, 7);
        g.ForeColor = noir;
        for (const Pixel& p : {premier, bout}) g.DrawOval(p.x - 3, p.y - 3, 7, 7);
    }
    return image;
}

// The display list of a redraw: a drawing surface that keeps what the layers
// draw, in order, to paint it afterwards onto a picture's surface, and the
// comparison of two redraws' lists that tells where their pictures can
// differ.
//
// A redraw records its layers into a list, compares the list's footprints
// with those the previous redraw left, and repaints only the rectangles
// where a footprint left or arrived (or where two unchanged items now come
// in another order), each layer clipped to them, in layer order, over the
// picture it kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Graphics.h"
#include "graph/SurfaceDessin.h"

class ListeAffichage final : public SurfaceDessin {
public:
    // A list for a picture whose drawing surface is `mesure`: its size, the
    // colour, pen and renderer it starts with, and the font its texts take.
    explicit ListeAffichage(const fw::Graphics& mesure);

    int32_t Width() const override;
    int32_t Height() const override;
    void SetForeColor(fw::Color c) override { couleur_ = c; }
    fw::Color ForeColor() const override { return couleur_; }
    void SetPenWidth(int32_t w) override { plumeL_ = w; }
    void SetPenHeight(int32_t h) override { plumeH_ = h; }
    int32_t PenWidth() const override { return plumeL_; }
    int32_t PenHeight() const override { return plumeH_; }
    void SetAntiAlias(bool on) override { lisse_ = on; }

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void DrawOval(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void DrawText(std::string_view text, int32_t x, int32_t y) override;
    // The picture is copied: the list may outlive it.
    void DrawPicture(const fw::Picture& picture, int32_t x, int32_t y) override;
    void DrawObject(const std::shared_ptr<fw::Object2D>& shape) override;

    // The number of entries recorded so far.
    size_t Taille() const { return entrees_.size(); }
    // Paints entries [debut, fin) onto `cible`, in order, each with the
    // colour, pen and renderer it was asked with.
    void Rejouer(SurfaceDessin& cible, size_t debut, size_t fin) const;
    // The same onto a picture's surface: the shape layers are painted from
    // the placement the footprints were taken from (placed at the first need).
    void Rejouer(SurfaceGraphics& cible, size_t debut, size_t fin);
    // The footprints of entries [debut, fin) in the order they paint,
    // appended to `out` (a shape layer gives one for each of its shapes).
    // The shape layers are placed once, at the first need, for the
    // footprints and the painting alike.
    void Empreintes(std::vector<fw::Graphics::Footprint>& out, size_t debut, size_t fin, int threads = 0);

private:
    enum class Sorte : uint8_t { Appel, Objet, Texte, Image };
    struct Entree {
        Sorte sorte = Sorte::Appel;
        fw::Graphics::Call appel;  // a call; for the others its colour, pen, renderer and x1, y1
        std::shared_ptr<fw::Object2D> objet;
        size_t place = 0, finPlace = 0;  // a shape layer's shapes in the placement
        std::string texte;
        fw::PicturePtr image;
    };
    void Appel(fw::Graphics::Call::Kind kind, int32_t a, int32_t b, int32_t c, int32_t d);
    Entree& Nouvelle(Sorte sorte, int32_t x, int32_t y);
    void Placer(int threads);
    // Where a replay stands: the renderer it set last.
    struct EtatRejeu {
        bool premier = true, lisse = false;
        void Poser(SurfaceDessin& cible, const fw::Graphics::Call& a);
    };
    void Rejouer(SurfaceDessin& cible, size_t debut, size_t fin, EtatRejeu& etat) const;

    const fw::Graphics& mesure_;
    fw::Color couleur_;
    int32_t plumeL_, plumeH_;
    bool lisse_;
    std::vector<Entree> entrees_;
    fw::Graphics::Placement placement_;
    size_t places_ = 0;  // the entries placed so far
};

// Where two redraws' pictures can differ, given the footprints of their
// items in painting order (`avant` the previous redraw's, `apres` the new
// one's) over a picture w x h: the footprints of the items that left, of
// those that arrived and of unchanged items that come in another order
// relative to the others, snapped outward to cells of 16 pixels, as
// rectangles (none when the pictures are the same). Linear in the number of
// items. `part` receives the share of the picture's area they cover (0 to 1).
std::vector<fw::Graphics::Rect> ZonesChangees(const std::vector<fw::Graphics::Footprint>& avant,
                                              const std::vector<fw::Graphics::Footprint>& apres, int32_t w,
                                              int32_t h, double& part);

// A drawing surface that records every drawing call with the colour and pen
// in force, for the tests of the graph display and of the drawing layers.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/SurfaceDessin.h"

// Stands in for a real surface: nothing is painted, and each drawing call becomes one record that
// a test can read back. The setters only change the current colour, pen and smoothing, and Noter
// copies that state into the record at the moment of the call, so a later change leaves earlier
// records as they were. The records stay in drawing order, which lets a test check what lies over
// what. DistanceAuSegment then measures how far a point lies from a recorded line.
struct Appel {
    enum Genre { Ligne, RectPlein, Rect, OvalePlein, Ovale, Texte, Image, Objet };
    Genre genre;
    fw::Color couleur;
    int32_t penL = 1, penH = 1;
    int32_t a = 0, b = 0, c = 0, d = 0;  // x1, y1, x2, y2 of a line; x, y, w, h of the others
    std::string texte;
    // Only an address, to compare for identity: the record does not keep the object alive.
    const void* quoi = nullptr;  // the picture or shape drawn
    bool lisse = true;

    // The direction counts: a line recorded from (0, 0) to (10, 0) does not match its reverse. Pen
    // size and smoothing are not compared.
    bool EstLigne(fw::Color col, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
        return genre == Ligne && couleur == col && a == x1 && b == y1 && c == x2 && d == y2;
    }
};

class SurfaceEnregistreuse final : public SurfaceDessin {
public:
    SurfaceEnregistreuse(int32_t w = 1000, int32_t h = 800) : w_(w), h_(h) {}

    std::vector<Appel> appels;
    fw::Color couleur{0, 0, 0};
    int32_t penL = 1, penH = 1;
    bool lisse = true;

    int32_t Width() const override { return w_; }
    int32_t Height() const override { return h_; }
    void SetForeColor(fw::Color c) override { couleur = c; }
    fw::Color ForeColor() const override { return couleur; }
    void SetPenWidth(int32_t w) override { penL = w; }
    void SetPenHeight(int32_t h) override { penH = h; }
    int32_t PenWidth() const override { return penL; }
    int32_t PenHeight() const override { return penH; }
    void SetAntiAlias(bool on) override { lisse = on; }

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { Noter(Appel::Ligne, x1, y1, x2, y2); }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) override { Noter(Appel::RectPlein, x, y, w, h); }
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) override { Noter(Appel::Rect, x, y, w, h); }
    void FillOval(int32_t x, int32_t y, int32_t w, int32_t h) override { Noter(Appel::OvalePlein, x, y, w, h); }
    void DrawOval(int32_t x, int32_t y, int32_t w, int32_t h) override { Noter(Appel::Ovale, x, y, w, h); }
    void DrawText(std::string_view text, int32_t x, int32_t y) override {
        Noter(Appel::Texte, x, y, 0, 0).texte = std::string(text);
    }
    void DrawPicture(const fw::Picture& picture, int32_t x, int32_t y) override {
        Noter(Appel::Image, x, y, 0, 0).quoi = &picture;
    }
    void DrawObject(const std::shared_ptr<fw::Object2D>& shape) override {
        Noter(Appel::Objet, 0, 0, 0, 0).quoi = shape.get();
    }

    std::vector<Appel> DuGenre(Appel::Genre g) const {
        std::vector<Appel> out;
        for (const Appel& a : appels)
            if (a.genre == g) out.push_back(a);
        return out;
    }
    std::vector<Appel> Lignes() const { return DuGenre(Appel::Ligne); }

private:
    Appel& Noter(Appel::Genre g, int32_t a, int32_t b, int32_t c, int32_t d) {
        // The values follow the declaration order of Appel's fields. Many are plain integers, so
        // swapping two fields there would still compile and mix up the records.
        Appel x{g, couleur, penL, penH, a, b, c, d, {}, nullptr, lisse};
        appels.push_back(x);
        // The reference lets the caller add the text or address, and holds only until the next
        // record, when the vector may move.
        return appels.back();
    }
    int32_t w_, h_;
};

// The distance from (px, py) to the segment of a recorded line.
inline double DistanceAuSegment(const Appel& l, double px, double py) {
    const double x1 = l.a, y1 = l.b, x2 = l.c, y2 = l.d;
    const double dx = x2 - x1, dy = y2 - y1, n = dx * dx + dy * dy;
    // A line of no length gives t = 0, hence the distance to its single point. From (0, 0) to (10,
    // 0) with the point (13, 4), t is 1.3, cut to 1, and the distance is 5.
    double t = n > 0 ? ((px - x1) * dx + (py - y1) * dy) / n : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

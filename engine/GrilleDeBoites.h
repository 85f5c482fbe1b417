// A grid of square cells over the boxes of the traits of a drawing, to find
// the traits near some of them (those that may be drawn again) without
// trying every pair: the work grows with the number of traits.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "framework/core/Parallel.h"

namespace outils_contours {

// Each box type gives its corners x0, y0 (the least) and x1, y1.
class GrilleDeBoites {
public:
    // The grid over the boxes of `inscrits` (indices into `boites`), each a
    // width `w` larger: cells as large as such a box on average, or twice,
    // four times... as large on a sparse drawing, no more than a few per box. By cell, the
    // inscribed boxes that touch it. (Boxes that are not finite are left
    // out.)
    template <typename Boite>
    void Ranger(const std::vector<Boite>& boites, const std::vector<size_t>& inscrits, double w) {
        w_ = w;
        nx_ = ny_ = 0;
        double gx0 = 1e300, gy0 = 1e300, gx1 = -1e300, gy1 = -1e300;
        for (size_t r : inscrits) {
            const Boite& b = boites[r];
            if (!Finie(b)) continue;
            gx0 = std::min(gx0, b.x0 - w), gy0 = std::min(gy0, b.y0 - w);
            gx1 = std::max(gx1, b.x1 + w), gy1 = std::max(gy1, b.y1 + w);
        }
        if (!(gx0 <= gx1 && gy0 <= gy1) || !(w > 0)) return;
        // Cells about as large as the boxes (a width larger), so that each
        // box touches a few.
        double somme = 0;
        size_t nombre = 0;
        for (size_t r : inscrits)
            if (Finie(boites[r])) somme += std::max(boites[r].x1 - boites[r].x0, boites[r].y1 - boites[r].y0), ++nombre;
        taille_ = std::max(w, nombre > 0 ? somme / static_cast<double>(nombre) + 2 * w : w);
        const double plafond = 4.0 * static_cast<double>(boites.size()) + 4096;
        while ((std::floor((gx1 - gx0) / taille_) + 1) * (std::floor((gy1 - gy0) / taille_) + 1) > plafond) taille_ *= 2;
        gx0_ = gx0, gy0_ = gy0;
        nx_ = static_cast<size_t>(std::floor((gx1 - gx0) / taille_)) + 1;
        ny_ = static_cast<size_t>(std::floor((gy1 - gy0) / taille_)) + 1;
        // Each cell's boxes, one after the other in one array.
        // (The cells of each box found once for both passes, side by side.)
        debut_.assign(nx_ * ny_ + 1, 0);
        plages_.resize(inscrits.size());
        const int nombreInscrits = static_cast<int>(inscrits.size());
        const int parTache = fw::ItemsPerTask(nombreInscrits, 1024, 4096);
        fw::ParallelFor((nombreInscrits + parTache - 1) / parTache, 0, [&](int part) {
            const size_t a = static_cast<size_t>(part) * static_cast<size_t>(parTache);
            const size_t b = std::min(inscrits.size(), a + static_cast<size_t>(parTache));
            for (size_t i = a; i < b; ++i) plages_[i].vide = !Cellules(boites[inscrits[i]], w, plages_[i]);
        });
        for (const Plage& p : plages_)
            if (!p.vide) PourLaPlage(p, [&](size_t c) { ++debut_[c + 1]; });
        for (size_t c = 1; c < debut_.size(); ++c) debut_[c] += debut_[c - 1];
        inscrits_.resize(debut_.back());
        place_.assign(debut_.begin(), debut_.end() - 1);
        for (size_t i = 0; i < inscrits.size(); ++i)
            if (!plages_[i].vide) PourLaPlage(plages_[i], [&](size_t c) { inscrits_[place_[c]++] = inscrits[i]; });
        inscrit_.assign(boites.size(), 0);
        for (size_t r : inscrits) inscrit_[r] = 1;
        croissants_ = std::is_sorted(inscrits.begin(), inscrits.end());
    }

    // What one walk over the boxes keeps: by box, the last u it was met
    // for, and the boxes met for the present one.
    struct Visite {
        std::vector<size_t> vu, vus;
    };

    // Starts a walk over the n boxes.
    static void Commencer(Visite& v, size_t n) {
        v.vu.assign(n, n);
        v.vus.clear();
    }

    // f(r) for each inscribed box r other than u that shares a cell with box
    // u (two inscribed boxes: only for the higher index as u), once in a
    // walk.
    template <typename Boite, typename F>
    void VoisinsDe(const std::vector<Boite>& boites, size_t u, Visite& v, F&& f) const {
        if (nx_ == 0) return;
        v.vus.clear();
        // Inscribed in rising order, each cell's boxes rise: for an inscribed
        // u the walk ends at u.
        const bool jusquA = inscrit_[u] && croissants_;
        PourLesCellules(boites[u], 0, [&](size_t c) {
            for (size_t k = debut_[c]; k < debut_[c + 1]; ++k) {
                const size_t r = inscrits_[k];
                if (jusquA && r >= u) break;
                if (r != u && v.vu[r] != u && !(inscrit_[u] && r > u)) v.vu[r] = u, v.vus.push_back(r);
            }
        });
        for (size_t r : v.vus) f(r);
    }

    // f(r, u) for each box u and each inscribed box r other than u that
    // shares a cell with it, once per pair (two inscribed boxes: once, the
    // higher index as u).
    template <typename Boite, typename F>
    void Paires(const std::vector<Boite>& boites, F&& f) {
        if (nx_ == 0) return;
        Commencer(visite_, boites.size());
        for (size_t u = 0; u < boites.size(); ++u) VoisinsDe(boites, u, visite_, [&](size_t r) { f(r, u); });
    }

    // Whether box b, `marge` larger, is spread over so many widths w that a
    // grid of width w leaves it as it is (no cell holds it; it meets no
    // other box).
    template <typename Boite>
    static bool TropEtendue(const Boite& b, double marge, double w) {
        return (std::floor((b.x1 - b.x0 + 2 * marge) / w) + 1) * (std::floor((b.y1 - b.y0 + 2 * marge) / w) + 1) > 4096;
    }

private:
    template <typename Boite>
    static bool Finie(const Boite& b) {
        return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
    }

    // The columns x0..x1 and rows y0..y1 of cells a box touches.
    struct Plage {
        size_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool vide = true;
    };

    // The cells of the grid that box b, `marge` larger, touches, in p:
    // false where it touches none.
    template <typename Boite>
    bool Cellules(const Boite& b, double marge, Plage& p) const {
        if (nx_ == 0 || !Finie(b) || TropEtendue(b, marge, w_)) return false;
        const double cx0 = std::floor((b.x0 - marge - gx0_) / taille_), cx1 = std::floor((b.x1 + marge - gx0_) / taille_);
        const double cy0 = std::floor((b.y0 - marge - gy0_) / taille_), cy1 = std::floor((b.y1 + marge - gy0_) / taille_);
        const double mx = static_cast<double>(nx_ - 1), my = static_cast<double>(ny_ - 1);
        if (cx1 < 0 || cy1 < 0 || cx0 > mx || cy0 > my) return false;
        p.x0 = static_cast<size_t>(std::max(cx0, 0.0)), p.x1 = static_cast<size_t>(std::min(cx1, mx));
        p.y0 = static_cast<size_t>(std::max(cy0, 0.0)), p.y1 = static_cast<size_t>(std::min(cy1, my));
        return true;
    }

    template <typename F>
    void PourLaPlage(const Plage& p, F&& f) const {
        for (size_t y = p.y0; y <= p.y1; ++y)
            for (size_t x = p.x0; x <= p.x1; ++x) f(y * nx_ + x);
    }

    // The cells of the grid that box b, `marge` larger, touches.
    template <typename Boite, typename F>
    void PourLesCellules(const Boite& b, double marge, F&& f) const {
        Plage p;
        if (Cellules(b, marge, p)) PourLaPlage(p, f);
    }

    double w_ = 1, gx0_ = 0, gy0_ = 0, taille_ = 1;
    size_t nx_ = 0, ny_ = 0;
    // By cell c, from debut_[c] to debut_[c + 1] in inscrits_, its boxes.
    std::vector<size_t> debut_, inscrits_, place_;
    std::vector<Plage> plages_;  // by inscribed box, while ranging
    std::vector<char> inscrit_;  // by box, inscribed
    bool croissants_ = false;    // inscribed in rising order
    Visite visite_;
};

// Boxes found together, in sets that merge (union by path halving).
class Groupes {
public:
    // n boxes, each alone.
    void Preparer(size_t n) {
        groupe_.resize(n);
        for (size_t r = 0; r < n; ++r) groupe_[r] = r;
    }
    // The set of box r, by one of its boxes.
    size_t Groupe(size_t r) {
        while (groupe_[r] != r) r = groupe_[r] = groupe_[groupe_[r]];
        return r;
    }
    void Unir(size_t a, size_t b) { groupe_[Groupe(a)] = Groupe(b); }

private:
    std::vector<size_t> groupe_;
};

}  // namespace outils_contours

/*
 * Recognises closed walks that differ only in their starting point, and computes evenly stepped
 * colours with their text form. A walk is turned to its smallest rotation, hashed, then compared
 * in full with those of the same hash.
 */
#include "engine/FaceRecords.h"

#include <algorithm>
#include <cstring>

#include "framework/core/Text.h"

namespace faces {

namespace {

bool Avant(const PointTexte& a, const PointTexte& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

uint64_t Melange(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

size_t DebutRotationMinimale(const std::vector<PointTexte>& s) {
    const size_t n = s.size();
    if (n < 2) return 0;
    // Two candidates i and j compared over k elements; the loser jumps past
    // the compared stretch, so the whole search is linear.
    size_t i = 0, j = 1, k = 0;
    while (i < n && j < n && k < n) {
        const PointTexte& a = s[(i + k) % n];
        const PointTexte& b = s[(j + k) % n];
        if (a == b) {
            ++k;
            continue;
        }
        // Every start from i to i + k loses to the matching one from j, so all are skipped. With x
        // values 2, 1, 3, i moves to 1, j to 2 then 3, and the result is 1.
        if (Avant(b, a)) i += k + 1;
        else j += k + 1;
        // Equal candidates would match themselves all the way round and end the search too early.
        if (i == j) ++j;
        k = 0;
    }
    return std::min(i, j);
}

bool MarchesConnues::Ajouter(const std::vector<PointTexte>& points) {
    const size_t n = points.size();
    const size_t debut = DebutRotationMinimale(points);
    std::vector<PointTexte> tournee;
    tournee.reserve(n);
    uint64_t cle = n;
    for (size_t k = 0; k < n; ++k) {
        const PointTexte& p = points[(debut + k) % n];
        tournee.push_back(p);
        cle = Melange(Melange(cle, Bits(p.x)), Bits(p.y));
    }
    // Different walks may share a hash, so only full equality rejects one.
    auto [premier, dernier] = marches_.equal_range(cle);
    for (auto it = premier; it != dernier; ++it)
        if (it->second == tournee) return false;
    marches_.emplace(cle, std::move(tournee));
    return true;
}

// The step divides by count, so Item(1) is the start and Item(count) stops one step short of the
// end: hues 0 to 0.6 over 3 give 0, 0.2, 0.4.
Rampe::Rampe(fw::Color start, fw::Color end, int count) {
    start_ = {start.Hue(), start.Saturation(), start.Value()};
    const double n = count;
    pas_ = {(end.Hue() - start_.h) / n, (end.Saturation() - start_.s) / n, (end.Value() - start_.v) / n};
}

Teinte Rampe::Item(int i) const {
    const double k = i - 1;
    return {start_.h + pas_.h * k, start_.s + pas_.s * k, start_.v + pas_.v * k};
}

std::string TexteTeinte(const Teinte& t) {
    std::string s = fw::Str(t.h);
    s += ';';
    s += fw::Str(t.s);
    s += ';';
    s += fw::Str(t.v);
    s += '/';
    return s;
}

fw::Color CouleurTeinte(const Teinte& t) { return fw::Color::HSV(t.h, t.s, t.v); }

}  // namespace faces

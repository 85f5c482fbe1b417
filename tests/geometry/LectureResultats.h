// Readers of the geometry module's result texts, as its callers read them:
// fields cut at the separator and converted with fw::Val.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"

namespace geomtest {

using ModuleDessin::Point2D;

inline bool MemesBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The numbers of a text whose every number is followed by `sep`.
inline std::vector<double> Nombres(std::string_view texte, std::string_view sep) {
    std::vector<double> out;
    auto champs = fw::SplitFields(texte, sep);
    if (!champs.empty() && champs.back().empty()) champs.pop_back();
    for (auto c : champs) out.push_back(fw::Val(c));
    return out;
}

inline std::vector<Point2D> Points(std::string_view texte, std::string_view sep) {
    const auto n = Nombres(texte, sep);
    std::vector<Point2D> out;
    for (std::size_t k = 0; k + 1 < n.size(); k += 2) out.push_back({n[k], n[k + 1]});
    return out;
}

// A polygon row: its vertices and the centre written after them.
struct Polygone {
    std::vector<Point2D> sommets;
    Point2D centre;
};

inline Polygone LirePolygone(std::string_view ligne) {
    Polygone p;
    p.sommets = Points(ligne, ";");
    if (!p.sommets.empty()) {
        p.centre = p.sommets.back();
        p.sommets.pop_back();
    }
    return p;
}

// The rows of a star builder's result, each ended by "/".
inline std::vector<Polygone> LirePolygones(std::string_view texte) {
    std::vector<Polygone> out;
    auto lignes = fw::SplitFields(texte, "/");
    if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
    for (auto l : lignes) out.push_back(LirePolygone(l));
    return out;
}

}  // namespace geomtest

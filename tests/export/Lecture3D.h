// The curves of a 3-D export file read back: each curve's name and its
// points with their left handle, position and right handle.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "framework/core/Text.h"

namespace export_test {

// Reads curves back out of a 3-D export's text so that a test can compare numbers instead of
// lines. Courbes3D walks the lines once, in order, and fills the last point of the last curve,
// handing attribute lines to LirePoint3D. A line's meaning therefore depends on the curve and
// point opened before it.
struct Point3D {
    double x = 0, y = 0, z = 0;
    bool operator==(const Point3D&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Point3D& p) {
    return o << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

struct PointCourbe3D {
    Point3D gauche, position, droite;
};

struct Courbe3D {
    std::string nom;
    std::vector<PointCourbe3D> points;
};

// The point value of an attribute line: `attribut="(x y z )"`.
inline Point3D LirePoint3D(const std::string& ligne, const std::string& attribut) {
    // The search includes ="( so that handleLeft does not stop at handleLeftType on the same line.
    // A missing attribute gives (0, 0, 0), which looks the same as a point really at the origin.
    const size_t at = ligne.find(attribut + "=\"(");
    Point3D p;
    if (at == std::string::npos) return p;
    const std::string v = ligne.substr(at + attribut.size() + 3);
    p.x = fw::Val(fw::NthFieldView(v, " ", 1));
    p.y = fw::Val(fw::NthFieldView(v, " ", 2));
    p.z = fw::Val(fw::NthFieldView(v, " ", 3));
    return p;
}

inline std::vector<Courbe3D> Courbes3D(const std::vector<std::string>& lignes) {
    std::vector<Courbe3D> r;
    for (const std::string& l : lignes) {
        if (l.rfind("<curve name=\"", 0) == 0) {
            // 13 characters precede the name and 2 follow it: a 21-character line naming CURVE7
            // leaves 21 - 15 = 6.
            r.push_back({l.substr(13, l.size() - 15), {}});
        } else if (r.empty()) {
            continue;
        } else if (l == "<bezpoint") {
            r.back().points.emplace_back();
        } else if (l.rfind("handleLeftType=", 0) == 0 && !r.back().points.empty()) {
            r.back().points.back().gauche = LirePoint3D(l, "handleLeft");
        } else if (l.rfind("position=", 0) == 0 && !r.back().points.empty()) {
            r.back().points.back().position = LirePoint3D(l, "position");
        } else if (l.rfind("handleRightType=", 0) == 0 && !r.back().points.empty()) {
            r.back().points.back().droite = LirePoint3D(l, "handleRight");
        }
    }
    return r;
}

}  // namespace export_test

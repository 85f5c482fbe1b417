// The nets of the five Platonic solids (graph/PatronsSolides.h).
#include "graph/PatronsSolides.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentDefaults.h"
#include "document/DocumentFile.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphModel.h"
#include "graph/ShapeGenerators.h"

namespace PatronsSolides {

namespace {

using ModuleDessin::Point2D;

// A face placed on edge `arete` of face `parent`: edge k of a face runs from
// its vertex k to vertex k + 1, the vertices counted anticlockwise on the
// screen from the two ends of the edge it was placed on. Face 0 stands on the
// base edge.
struct Pose {
    int parent;
    int arete;
};

// Tetrahedron: three triangles around a fourth.
const std::vector<Pose> kTetraedre = {{0, 0}, {0, 1}, {0, 2}};
// Cube: the cross, four squares around a fifth and one beyond the first arm.
const std::vector<Pose> kHexaedre = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 2}};
// Octahedron: four triangles around one vertex, a fifth beyond each of them.
const std::vector<Pose> kOctaedre = {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
// Dodecahedron: two flowers of a pentagon and its five petals, joined by a
// far edge of petal 1 to a petal of the second flower.
const std::vector<Pose> kDodecaedre = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                       {6, 3}, {7, 1}, {7, 2}, {7, 3}, {7, 4}};
// Icosahedron: a strip of ten triangles, five above it and five below.
const std::vector<Pose> kIcosaedre = {
    // the strip, alternately pointing up and down
    {0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 2}, {7, 1}, {8, 2},
    // the caps above, on the top edges of the triangles pointing down
    {1, 2}, {3, 2}, {5, 2}, {7, 2}, {9, 2},
    // the caps below, on the bottom edges of the triangles pointing up
    {0, 0}, {2, 1}, {4, 1}, {6, 1}, {8, 1}};

const std::vector<Pose>& Poses(int indice) {
    static const std::vector<Pose>* const kPoses[] = {&kTetraedre, &kHexaedre, &kOctaedre, &kDodecaedre, &kIcosaedre};
    return *kPoses[indice];
}

// The vertices of the plain polygon of p sides on the edge a -> b, a and b first.
std::vector<Point2D> Face(int p, Point2D a, Point2D b) {
    const std::string texte = ModuleDessin::CalculPolygoneRegulier2_old(p, a.x, a.y, b.x, b.y);
    const std::vector<std::string_view> champs = fw::SplitFields(texte, ";");
    std::vector<Point2D> v;
    for (int k = 0; k < p && 2 * k + 1 < static_cast<int>(champs.size()); ++k)
        v.push_back({fw::Val(champs[2 * k]), fw::Val(champs[2 * k + 1])});
    return v;
}

}  // namespace

void ConstruirePatron(DocumentModel& doc, int indice) {
    if (indice < 0 || indice >= static_cast<int>(kSolides.size())) return;
    const int p = kSolides[indice].Cotes;

    // The polygon tool on, links of code "1", plain polygons without spokes.
    const bool dessiner = doc.DessinerUnPolygone, centre = doc.CheckBoxRelierAuCentre.Value;
    const int32_t saut = doc.Saut;
    const auto liaisons = doc.CanvasLiaison;
    doc.DessinerUnPolygone = true;
    doc.CheckBoxRelierAuCentre.Value = false;
    doc.Saut = 0;
    for (size_t i = 0; i < doc.CanvasLiaison.size(); ++i) doc.CanvasLiaison[i].EtatBouton = i == 5;

    // Laid out at the origin, each face across an edge of its parent: on the
    // edge reversed, so that it stands on the far side.
    const int premier = doc.ListBoxPointsGraphe.ListCount();
    std::vector<std::vector<Point2D>> faces;
    auto poser = [&](Point2D a, Point2D b) {
        DessinPolygone(doc, 0, a.x, a.y, 0, b.x, b.y, p);
        faces.push_back(Face(p, a, b));
    };
    poser({0, 0}, {kCote, 0});
    for (const Pose& pose : Poses(indice)) {
        const std::vector<Point2D>& f = faces[static_cast<size_t>(pose.parent)];
        const Point2D a = f[static_cast<size_t>(pose.arete)], b = f[static_cast<size_t>(pose.arete + 1) % f.size()];
        poser(b, a);
    }

    // Moved to the margin, by whole pixels.
    GraphTable& t = doc.ListBoxPointsGraphe;
    double minX = 0, minY = 0;
    for (int row = premier; row < t.ListCount(); ++row) {
        minX = row == premier ? t.X(row) : std::min(minX, t.X(row));
        minY = row == premier ? t.Y(row) : std::min(minY, t.Y(row));
    }
    // The builders' rounding residues (150.00000000000003) are dropped: a
    // millionth of a pixel is far below anything drawn.
    auto net = [](double v) { return std::round(v * 1e6) / 1e6; };
    const double dx = std::round(kMarge - minX), dy = std::round(kMarge - minY);
    for (int row = premier; row < t.ListCount(); ++row) {
        t.SetCell(row, 0, fw::Str(net(t.X(row) + dx)));
        t.SetCell(row, 1, fw::Str(net(t.Y(row) + dy)));
    }

    doc.DessinerUnPolygone = dessiner;
    doc.CheckBoxRelierAuCentre.Value = centre;
    doc.Saut = saut;
    doc.CanvasLiaison = liaisons;
}

std::string TexteEchantillon(int indice) {
    if (indice < 0 || indice >= static_cast<int>(kSolides.size())) return {};
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    doc.ListeParametresAffichageWindow[11] = true;
    ConstruirePatron(doc, indice);
    return DocumentFile::TexteDocument(doc, kSolides[indice].Fichier);
}

}  // namespace PatronsSolides

// The shape generators' own rules and the routines beside the four entry
// points of graph/ShapeGenerators.h: the side counts they take, the star rows
// they build, the depth of the fractal polygons, the vertex configurations,
// the earlier single-polygon form, the square tiling of the selection frame
// and the picture of the polygon preview.
//
// What a generated polygon leaves behind (DessinPolygone, DessinPolygoneCentre
// and every polygon of the fractal polygons and the vertex figures):
//   - its vertices as graph points, each found among the points within the
//     capture distance of free placement (TestSansGrille) or added there, and
//     with the centre box ticked its centre too;
//   - its ring linked with the pressed link code, and the spokes to the centre;
//   - for a polygon whose ring holds at least three distinct points, one
//     record of the face list `ListePolygones` ("x;y;" per vertex, then "/"),
//     one grey colour record of `ListeCouleursPolygonesGraphe` beside it, and
//     `PolygonesGroup2D` replaced by a group that holds its grey figure. These
//     are in canvas pixels: the coordinates the generator works in divided by
//     `EchelleGenerateurs`.
// A star step builds each distinct star polygon once, with each of its
// vertices once: the step s + 1 on n positions gives gcd(n, s + 1) polygons of
// n / gcd(n, s + 1) vertices (n = 6, step 1: two triangles; n = 5, step 1: one
// pentagram).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graph/ShapeGenerators.h"

class DocumentModel;
namespace fw {
class Picture;
}

namespace GenerateursFormes {

// The side counts the generators build; any other count adds nothing.
inline constexpr int kMinCotes = 3;
inline constexpr int kMaxCotes = 50;

// The fractal polygons stop dividing before their leaves would hold more
// vertices than this, whatever depth is asked for: a graph of n points keeps
// n x n link codes, so that the figure must stay within a few thousand points.
inline constexpr int kMaxSommetsSierpinski = 5000;

// The star polygons that a step gives: the step handed to the polygon
// builders (the step's remainder on n positions, less one), the number of
// distinct polygons and the number of distinct vertices of each.
struct Etoile {
    int Saut = 0;
    int Polygones = 1;
    int Sommets = 0;
};
// For n at least 1; a negative step counts as 0.
Etoile EtoilePour(int n, int saut);

// The ratio of a child polygon's side to its parent's: the largest for which
// the n children in the corners do not overlap, 1 / (2 (1 + sum of
// cos(2 pi j / n) for j = 1 to floor(n / 4))): 1/2 for n = 3 and 4,
// 0.381966 for 5, 1/3 for 6, 0.292893 for 8.
double RapportSierpinski(int n);
// The most division levels whose leaves stay within kMaxSommetsSierpinski
// vertices (n^(levels + 1) of them); 0 for n outside kMinCotes..kMaxCotes.
int NiveauxSierpinskiPossibles(int n);
// The division levels actually drawn when `demandes` are asked for on n
// sides: the request, within 0 and NiveauxSierpinskiPossibles(n).
int NiveauxSierpinskiDessines(int n, int64_t demandes);

// The vertex configurations of the vertex-figure popup, as it shows them
// ("." between side counts), in its order.
inline constexpr std::array<std::string_view, 15> kConfigurationsSommet = {
    "4.4.4.4",  "3.3.3.3.3.3", "6.6.6",   "3.12.12", "4.6.12",    "4.8.8",     "3.4.3.12", "3.3.4.12",
    "3.4.6.4",  "3.4.4.6",     "3.6.3.6", "3.3.6.6", "3.3.3.4.4", "3.3.4.3.4", "3.3.3.3.6"};

// The grey of the generated polygons' figures and of their colour records.
inline constexpr int kGrisFace = 127;

}  // namespace GenerateursFormes

// The earlier single-polygon form of DessinPolygone, which no command runs:
// the polygon of n sides whose first two vertices are (x1, y1) and (x2, y2),
// given as points i1 and i2 (not looked up), without star step.
void DessinPolygoneRayon(DocumentModel& doc, int i1, double x1, double y1, int i2, double x2, double y2, int n);

// The square tiling of the selection frame `CadreSelection` with vertex
// figures "4;4;4;4" of the grid step, which no command runs. It works on the
// graph scaled by 100 like the second click, requests no redraw, stops adding
// figures once the graph holds the most points a document may hold, and does
// nothing for a grid step that is not positive.
void DessinPavage_4_4_4_4(DocumentModel& doc);

// The picture of the polygon preview: 71 x 71 pixels in `CouleurFondCanvas`,
// the polygon of `NbCotesPolygone` sides inscribed in the circle of radius 30
// about (35, 35), turned by `AnglePoint1Point2`, its edges red and the segment
// standing for the two clicked points green: for kind 0 (on an edge) the edge
// from vertex n to vertex 1, for kind 1 (from the centre) the radius to vertex
// 1; with `marqueurs` a green dot outlined in black on each end of that
// segment. Any other kind, or a side count outside the generators' range,
// gives the background alone.
std::shared_ptr<fw::Picture> ImageApercuPolygone(DocumentModel& doc, int kind, bool marqueurs);

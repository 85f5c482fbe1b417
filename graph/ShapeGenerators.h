// The shape generators that a second click on a point runs: regular and star
// polygons, fractal polygons and vertex figures. They place their vertices
// through free placement (TestSansGrille) and link them through
// LiaisonEntreDeuxPoints, in the coordinates they are given.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class DocumentModel;

// The regular polygon of n sides on the edge (x1, y1)-(x2, y2) (or, with the
// star step `Saut`, its star polygons); i1 and i2 are not used.
void DessinPolygone(DocumentModel& doc, int i1, double x1, double y1, int i2, double x2, double y2, int n);
// The same with (x1, y1) the polygon's centre and (x2, y2) one of its vertices.
void DessinPolygoneCentre(DocumentModel& doc, int i1, double x1, double y1, int i2, double x2, double y2, int n);
// The fractal polygon, `NbIterationsSierpinski` levels deep (the caller sets
// `CompteurRecursif` to 0 first).
void DessinPolygoneFractalSierpinski(DocumentModel& doc, double x1, double y1, double x2, double y2, int n);
// The vertex figure of `type` (side counts separated by ";") around the first
// point; returns the figure's coordinates as text.
std::string DessinSommet(DocumentModel& doc, double x1, double y1, double x2, double y2, std::string_view type);

// The generators the point-click protocol calls, each member named after the
// generator it holds by default; tests put their own in.
struct ShapeGenerators {
    std::function<void(DocumentModel&, int, double, double, int, double, double, int)> DessinPolygone = ::DessinPolygone;
    std::function<void(DocumentModel&, int, double, double, int, double, double, int)> DessinPolygoneCentre =
        ::DessinPolygoneCentre;
    std::function<void(DocumentModel&, double, double, double, double, int)> DessinPolygoneFractalSierpinski =
        ::DessinPolygoneFractalSierpinski;
    std::function<std::string(DocumentModel&, double, double, double, double, std::string_view)> DessinSommet =
        ::DessinSommet;
};

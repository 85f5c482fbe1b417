// The shape generators are built in their own module. Until it lands in this
// library these entry points add nothing to the graph; the module replaces the
// definitions below with its own.
#include "graph/ShapeGenerators.h"

void DessinPolygone(DocumentModel&, int, double, double, int, double, double, int) {}
void DessinPolygoneCentre(DocumentModel&, int, double, double, int, double, double, int) {}
void DessinPolygoneFractalSierpinski(DocumentModel&, double, double, double, double, int) {}
std::string DessinSommet(DocumentModel&, double, double, double, double, std::string_view) { return {}; }

// The sample documents of the five Platonic solids: each holds a net of its
// solid, the faces laid out flat along a tree of shared edges, as a graph
// whose every link is a crossing of code "1", so that the document opens as a
// knot that can be cut out with its glue tabs and folded up.
//
// The nets are built with the polygon generator (DessinPolygone), each face
// on an edge of one placed before it, and written with the document writer in
// the factory settings with the glue tabs shown. The build writes the five
// files into "Velmoran Preferences/3D" beside the application (graph/solides).
#pragma once

#include <array>
#include <string>
#include <string_view>

class DocumentModel;

namespace PatronsSolides {

struct Solide {
    std::string_view Nom;      // the solid, as the code names it
    std::string_view Fichier;  // the sample file's name
    int Faces;
    int Cotes;  // sides of every face
};

inline constexpr std::array<Solide, 5> kSolides = {{
    {"Tetraedre", "Tetraedron.vmn", 4, 3},
    {"Hexaedre", "Hexaedron.vmn", 6, 4},
    {"Octaedre", "Octaedron.vmn", 8, 3},
    {"Dodecaedre", "Dodecaedron.vmn", 12, 5},
    {"Icosaedre", "Icosaedron.vmn", 20, 3},
}};

// The side of every face, canvas pixels.
inline constexpr double kCote = 60;
// The net's distance from the top and left edges of the drawing.
inline constexpr double kMarge = 90;

// Adds the net of solid `indice` (0 to 4, the order of kSolides) to the graph
// of `doc`, its nearest points kMarge from the top and left edges; every link
// takes code "1". The tool states the generator needs are set for the time of
// the building and released afterwards. Nothing for another index.
void ConstruirePatron(DocumentModel& doc, int indice);

// The sample document of solid `indice`: a document in the factory settings
// with the glue tabs shown and the net as its graph, as the document file
// holds it. Empty for another index.
std::string TexteEchantillon(int indice);

}  // namespace PatronsSolides

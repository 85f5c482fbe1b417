// What the layer writers of the exports share: the layer labels by language,
// the side kind of the median-line method, and the walk over the strands of
// the export tables.
//
// Every layer writer takes the document and the open text output stream of
// the export file, writes whole layers and changes nothing in the document:
//     void EcritureXxxSVG(DocumentModel& doc, fw::TextOutputStream& s);
// (the Illustrator twins take the same arguments). Every coordinate taken
// from the drawing is written less `OrigineXDocument`, `OrigineYDocument`;
// y is never flipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"

class DocumentModel;

namespace CalquesExport {

// The label among the French, English, Spanish and Welsh texts by the
// interface language `Globals::LangueCompilation` (letter case ignored); the
// empty text for every other language.
std::string Libelle(std::string_view francais, std::string_view anglais, std::string_view espagnol,
                    std::string_view gallois = {});

// True when the median-line method (element 1 of
// `ListeParametresCourbeStringWindow`) draws straight pieces: "Alhambra",
// "Zellige" or "Voronoï", letter case ignored.
bool CotesDroits(const DocumentModel& doc);

// One strand of the export: its number (from 1), its first row in the trait
// table and its number of traits.
struct Brin {
    int numero = 0;
    int premierTrait = 0;
    int nombreTraits = 0;
};

// The strands and the rows of the combined export tables `ArrayTraitsMedian`
// and `ArrayTraitsContourFond` that belong to each trait, as the strand
// ordering (RangementOrdonneArrayTraitMedian_Contour) left them.
//
// The strands follow the trait table: strand 1 starts at row 1 and each next
// one after the previous strand's traits (column 29 gives a strand's length);
// the walk stops at the end of the trait table, whatever
// `NombreBandesIndependantes` says, and no strand reaches past it.
//
// The rows of a trait are those it received during the export recompute
// (`LignesExportParTrait`): its median rows in the direction of travel, and
// its outline rows band after band, each band's pieces in the same order. A
// half that no side takes has no row, and a half cut into several pieces has
// several. When the recompute recorded nothing (a method that records no
// rows), the plain layout holds: two median rows and 2 x `NombreBandesDegrade`
// outline rows per trait, in trait order. Rows outside the tables are never
// given.
// ---- Geometry shared by the SVG and Illustrator twins --------------------------------
// Every point below is already on the page (less the export origin).

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double largeur = 0;
    fw::Color couleur;
};

// The link from P (the point of the lower row) to Q and the mark of its code,
// in writing order: the link (width 0.5, red; blue (50, 50, 250) for "2"),
// then the mark segments (width 1). Codes "1" and "2" have no mark; "3" and
// "4" a green bar across / along the link, "R" and "S" a yellow bar at 45 /
// 135 degrees, "T" and "U" (across) and "V" and "W" (along) a green
// (0, 200, 0) and a yellow half, each from its outer end to the middle.
// Lower-case letters act as their capitals; any other code appends nothing.
void SegmentsDuLien(char code, double px, double py, double qx, double qy, std::vector<Segment>& out);

// A shadow square: its centre and its turn (radians, anticlockwise on the page).
struct CarreOmbre {
    double cx = 0, cy = 0, angle = 0;
};
// The squares of the drop-shadow layer, two per link of code "1" or "2", in
// the order of the corner table's rows. A corner row naming a point the graph
// table does not hold gives none.
std::vector<CarreOmbre> CarresDesOmbres(const DocumentModel& doc);

// The segments of the dual-graph layer (their width and colour left unset), in
// the order of the rows of `StringPointsGrapheDual`: one per interior row;
// four per exterior row (the frame through its outer points, then the spokes
// from the midpoints of its two graph links, which are left out when a point
// they name is not in the graph table).
std::vector<Segment> SegmentsDuGrapheDual(const DocumentModel& doc);

// The ";"-fields of one record of a "x;y;...;" record list read as numbers
// (so the empty field after the last ";" counts, as 0).
std::vector<double> CellulesDuRecord(std::string_view record);

class ParcoursBrins {
public:
    explicit ParcoursBrins(const DocumentModel& doc);

    const std::vector<Brin>& Brins() const { return brins_; }
    int NombreBandes() const { return bandes_; }

    // The median rows of trait row `t`, in travel order.
    std::vector<int> LignesMedian(int t) const;
    // The outline rows of band `bande` (0 the widest) of trait row `t`.
    std::vector<int> LignesContour(int t, int bande) const;
    // The median rows of a whole strand, trait after trait.
    std::vector<int> LignesMedianDuBrin(const Brin& b) const;

private:
    std::vector<int> Reunion(const std::vector<int>& a, const std::vector<int>& b, int derniere) const;

    const DocumentModel& doc_;
    std::vector<Brin> brins_;
    int bandes_ = 0;
};

}  // namespace CalquesExport

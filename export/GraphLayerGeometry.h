// What the graph layers of the exports draw, whatever the file format: the
// faces of the graph, the regions of the interlace, the dual graph, the drop
// shadows, the graph's links with their link-code marks, the Kolam dots and
// the frame of the pattern tile. The SVG and the Illustrator writers put the
// same shapes into their files with their own primitives.
//
// Every point is in export page coordinates as the drawing has them: the
// canvas point less the export origin (`OrigineXDocument`,
// `OrigineYDocument`), y downwards. Angles are radians, anticlockwise as seen
// on the screen. A writer whose page has y upwards mirrors the points (and
// negates the turns) itself.
//
// Text lists are split once; missing or non-numeric cells read as 0. Nothing
// here names a point the graph table does not hold.
#pragma once

#include <vector>

#include "framework/core/Color.h"
#include "geometry/ModuleDessin.h"

class DocumentModel;

namespace GeometrieCalques {

using ModuleDessin::Point2D;

// ---- Faces of the graph (`ListePolygones`, `ListeCouleursPolygonesGraphe`) --

// Face i of the list with its colour record i (hue, saturation, value; a
// missing record gives black), its vertices in the list's order. A record
// holding fewer than two vertices (the empty front record the face
// recognition leaves when no face qualifies) is no face and is left out.
struct Face {
    fw::Color couleur;
    std::vector<Point2D> sommets;
};
std::vector<Face> FacesDuGraphe(const DocumentModel& doc);

// ---- Regions of the interlace (`ListePolygonesEntrelacs`) --------------------

// One piece of a region's closed path: straight from `debut` to `fin`, or a
// cubic with the controls `c1` (of the start) and `c2` (of the end).
struct Piece {
    bool courbe = false;
    Point2D debut, c1, c2, fin;
};
// A region's colour and its pieces, the closing straight piece last. Each
// group of seven points (start, two controls, middle, two controls, end) gives
// the trait's two halves, as cubics or, with straight sides, as the polylines
// of their four points; consecutive traits that do not meet are joined by a
// straight piece. Points that make no whole trait (the four-point cells of the
// star methods) are joined by straight pieces; a record of fewer than two
// points is left out.
struct Region {
    fw::Color couleur;
    std::vector<Piece> pieces;
};
std::vector<Region> RegionsDeLEntrelacs(const DocumentModel& doc);
// Straight sides: the median-line method is "alhambra", "zellige" or "Voronoï"
// (any letter case).
bool CotesDroits(const DocumentModel& doc);

// ---- Dual graph (`StringPointsGrapheDual`) -------------------------------------

// Each interior row gives its dual edge; each exterior row the two frame
// segments P3-P4 and P4-P5, then the spokes from the midpoint of its links
// a-b and b-c (of the graph as it now stands) to P3 and to P5 (a spoke whose
// points the graph no longer holds is left out).
struct Segment {
    Point2D a, b;
};
std::vector<Segment> SegmentsDuGrapheDual(const DocumentModel& doc);
// Black on a white canvas background, white on any other.
fw::Color CouleurDuGrapheDual(const DocumentModel& doc);

// ---- Drop shadows --------------------------------------------------------------

// Two squares of side `LargeurBande` per link of code "1" or "2", one for
// each of its corner rows, in the corner table's order: centre and turn.
struct Carre {
    Point2D centre;
    double angle = 0;
};
std::vector<Carre> CarresDesOmbres(const DocumentModel& doc);

// ---- Links of the graph and their marks ------------------------------------------

// Every linked pair of points p < q once, in the order of p then q: the link
// segment (width 0.5, red; blue (50, 50, 250) for code "2"), then the mark
// segments of its code (width 1, green, dark green or yellow), 16 units long
// about the link's middle. Codes are taken in any letter case.
struct Trait {
    Point2D a, b;
    fw::Color couleur;
    double largeur = 0;
};
std::vector<Trait> TraitsDuGraphe(const DocumentModel& doc);

// ---- Points ------------------------------------------------------------------

// Whether the screen shows the graph's links and points: display switch 1
// (graph) or 7 (graph only). Their export layers are shown exactly then.
bool GrapheAffiche(const DocumentModel& doc);
// Every point of the graph, in table order.
std::vector<Point2D> PointsDuGraphe(const DocumentModel& doc);
// The points whose link string's first code other than "0" is a digit code
// (the dots of the style "Kolam 1", as the canvas draws them).
std::vector<Point2D> PointsKolam(const DocumentModel& doc);

// ---- Pattern tile -------------------------------------------------------------

// The frame of the pattern tile: the reduced tile at the selection's corner
// when there is one, else the whole tile at `MotifTissusCoinHautGauche`.
// False when there is no tile picture.
struct Cadre {
    Point2D centre;
    double largeur = 0, hauteur = 0;
};
bool CadreDuMotif(const DocumentModel& doc, Cadre& cadre);

}  // namespace GeometrieCalques

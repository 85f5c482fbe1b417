// The graph layers of the SVG export.
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "export/CalquesExport.h"
#include "export/GraphLayerGeometry.h"
#include "export/CalquesSVG.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"

using namespace ModuleExportSVG;
using CalquesExport::Libelle;
using ModuleDessin::Point2D;

namespace {

constexpr fw::Color kNoir{0, 0, 0};
constexpr fw::Color kBlanc{255, 255, 255};
constexpr fw::Color kRouge{255, 0, 0};
constexpr double kPi = ModuleDessin::Pi;

int32_t Visible(bool montre) { return montre ? 1 : 0; }

// These serve the functions that read the graph's point table directly: with an origin of 100, x
// 150 becomes 50. Points delivered by GeometrieCalques are written without this shift.
double PageX(const DocumentModel& doc, double x) { return x - doc.OrigineXDocument; }
double PageY(const DocumentModel& doc, double y) { return y - doc.OrigineYDocument; }

}  // namespace

// ---- Background, links, points -----------------------------------------------------------

void EcritureRectangleFondSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    // Each writer here opens its layer once and closes it once, with no return in between; loops
    // use `continue` for skipped rows. An early return would leave the layer open in the stream.
    EcritureDebutCalqueSVG(s, Libelle("Fond", "Background", "Background"), 1, 1);
    // The drawing's page, wherever the page of this file starts.
    const double cx = doc.XDocument - doc.OrigineXDocument + doc.LargeurDocument / 2;
    // The rectangle writer takes a centre, so half the page is added to its top-left corner: a
    // corner at 20 on the page with a height of 400 gives 220.
    const double cy = doc.YDocument - doc.OrigineYDocument + doc.HauteurDocument / 2;
    EcritureRectangleSVG(s, cx, cy, doc.LargeurDocument, doc.HauteurDocument, 0, 0.5, kNoir, doc.CouleurFondCanvas,
                         true, 100, 0);
    EcritureFinCalqueSVG(s);
}

void EcritureGraphe2SVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Graphe", "Graph", "Graph", "Graph"), 1,
                           Visible(GeometrieCalques::GrapheAffiche(doc)));
    for (const GeometrieCalques::Trait& g : GeometrieCalques::TraitsDuGraphe(doc))
        EcritureSegmentSVG(s, g.a.x, g.a.y, g.b.x, g.b.y, g.largeur, g.couleur, doc.CouleurFond, false, true, true, false,
                           1, 1);
    EcritureFinCalqueSVG(s);
}

void EcritureGraphe1SVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Points du graphe", "Graph points", "Graph points", "Graph points"), 1,
                           Visible(GeometrieCalques::GrapheAffiche(doc)));
    for (const Point2D& p : GeometrieCalques::PointsDuGraphe(doc)) {
        EcritureCercleSVG(s, p.x, p.y, 2, 0.25, kNoir, kRouge, true);
        doc.BackgroundTask();
    }
    EcritureFinCalqueSVG(s);
}

// ---- Faces and regions ---------------------------------------------------------------------

void EcriturePolygonesGrapheSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Polygones graphe", "Graph polygons", "Graph polygons"), 1,
                           Visible(doc.ListeParametresAffichageWindow[9]));
    for (const GeometrieCalques::Face& f : GeometrieCalques::FacesDuGraphe(doc)) {
        const std::vector<Point2D>& v = f.sommets;
        // Every side to the next vertex, the last back to the first.
        for (size_t p = 0; p < v.size(); ++p) {
            // The modulo brings the last side back to the start: with four vertices, p = 3 joins
            // v[3] to v[0]. A face without vertices never enters the loop, so there is no division
            // by zero.
            const Point2D a = v[p], b = v[(p + 1) % v.size()];
            const bool dernier = p + 1 == v.size();
            EcritureSegmentSVG(s, a.x, a.y, b.x, b.y, 0.5, f.couleur, f.couleur, true, p == 0, dernier, dernier, 1, 1);
        }
    }
    EcritureFinCalqueSVG(s);
}

void EcriturePolygonesEntrelacsSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Polygones entrelacs", "Knots polygons", "Knots polygons"), 1,
                           Visible(doc.ListeParametresAffichageWindow[8]));
    for (const GeometrieCalques::Region& r : GeometrieCalques::RegionsDeLEntrelacs(doc)) {
        const fw::Color c = r.couleur;
        for (size_t n = 0; n < r.pieces.size(); ++n) {
            const GeometrieCalques::Piece& p = r.pieces[n];
            // A region may mix curved and straight pieces in one path, so start and end are taken
            // from the position in the list and not from the kind of piece. The last piece both
            // ends and closes the path.
            const bool premier = n == 0, dernier = n + 1 == r.pieces.size();
            if (p.courbe)
                EcritureCourbeBezier2PointsControleSVG(s, p.debut.x, p.debut.y, p.c1.x, p.c1.y, p.fin.x, p.fin.y, p.c2.x,
                                                       p.c2.y, 0.5, c, c, true, premier, dernier, dernier, 1, 1);
            else
                EcritureSegmentSVG(s, p.debut.x, p.debut.y, p.fin.x, p.fin.y, 0.5, c, c, true, premier, dernier, dernier,
                                   1, 1);
        }
    }
    EcritureFinCalqueSVG(s);
}

// ---- Dual graph ---------------------------------------------------------------------------

void EcritureGrapheDualSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Graphe dual", "Dual graph", "Dual graph"), 0,
                           Visible(doc.ListeParametresAffichageWindow[2]));
    const fw::Color trait = GeometrieCalques::CouleurDuGrapheDual(doc);
    for (const GeometrieCalques::Segment& g : GeometrieCalques::SegmentsDuGrapheDual(doc)) {
        EcritureSegmentSVG(s, g.a.x, g.a.y, g.b.x, g.b.y, 0.5, trait, kBlanc, false, true, true, false, 1, 1);
        doc.BackgroundTask();
    }
    EcritureFinCalqueSVG(s);
}

// ---- Shadows ---------------------------------------------------------------------------------

void EcritureOmbresPortees3SVGNew(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Ombres", "Shadows", "Sombras"), 1, 0);
    for (const GeometrieCalques::Carre& c : GeometrieCalques::CarresDesOmbres(doc))
        EcritureRectangleSVG(s, c.centre.x, c.centre.y, doc.LargeurBande, doc.LargeurBande, c.angle, 0, kNoir, kNoir,
                             true, 0.5, 1);
    EcritureFinCalqueSVG(s);
}

void EcritureOmbresPortees3SVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Ombres", "Shadows", "Sombras"), 1, 0);
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const std::string& coins = doc.StringPointsDessin;
    const std::vector<std::string_view> lignes =
        coins.empty() ? std::vector<std::string_view>{} : fw::SplitFields(coins, "/");
    for (std::string_view ligne : lignes) {
        const std::vector<std::string_view> cellules = fw::SplitFields(ligne, ";");
        // Cells are counted from 1. A cell beyond the end of a short row reads as empty text
        // instead of running past the vector.
        auto cellule = [&](size_t n) { return n <= cellules.size() ? cellules[n - 1] : std::string_view(); };
        // A point number is what stands before the first "*" in its cell, so "7*x" gives 7. Cell 1
        // names the link's first point, cell 3 its second.
        const int j = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(1), "*", 1)));
        const int i = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(3), "*", 1)));
        // Rows that name no point of the graph are left out.
        if (j < 1 || j > t.ListCount() || i < 1 || i > t.ListCount()) continue;
        const char c = t.LinkCode(j, i);
        if (c != '1' && c != '2') continue;
        const double ax = PageX(doc, t.X(j - 1)), ay = PageY(doc, t.Y(j - 1));
        const double bx = PageX(doc, t.X(i - 1)), by = PageY(doc, t.Y(i - 1));
        const double mx = (ax + bx) / 2, my = (ay + by) / 2;
        const double alpha = ModuleDessin::AngleTrigonometrique(ax, ay, bx, by);
        const double t4 = TestAngle(fw::Val(cellule(4)) * kPi / 180), t5 = TestAngle(fw::Val(cellule(5)) * kPi / 180);
        const double d = c == '1' ? doc.DeltaCroisement : doc.DeltaCroisementP;
        // Shifts the midpoint along the link by d times half its length. With a at 0, b at 100 and
        // d = 0.2, the point is (0.8 * 0 + 1.2 * 100) / 2 = 60.
        const double cx = ((1 - d) * ax + (1 + d) * bx) / 2, cy = ((1 - d) * ay + (1 + d) * by) / 2;
        // Distance from the midpoint to that shifted point, 10 in the same example. It has no
        // sign, so a negative d gives the same D.
        const double D = std::sqrt((mx - cx) * (mx - cx) + (my - cy) * (my - cy));
        ModuleDessin::Point2D centre;
        double angle;
        if (c == '1') {
            const double phi = doc.ListeParametresCourbeBooleanWindow[1] ? (t4 + t5) / 2 : t4;
            // The centre is first placed D * tan(phi) to the right of the midpoint, then turned
            // about it by the link's direction plus a quarter turn, which puts it across the link.
            // With D = 10 and phi at 45 degrees it lies 10 away.
            centre = ModuleDessin::RotationXY(mx, my, mx + D * std::tan(phi), my, alpha + kPi / 2);
            angle = alpha + doc.AngleCroisement;
        } else {
            // For code 2 the same turn without the quarter leaves the centre on the link's own
            // line, D from the midpoint.
            centre = ModuleDessin::RotationXY(mx, my, mx + D, my, alpha);
            angle = alpha + kPi - doc.AngleCroisement;
        }
        EcritureRectangleSVG(s, centre.x, centre.y, doc.LargeurBande, doc.LargeurBande, angle, 0, kNoir, kNoir, true,
                             0.5, 1);
    }
    EcritureFinCalqueSVG(s);
}

// ---- Glue tabs ----------------------------------------------------------------------------

void EcritureLanguettesSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Languettes", "Languettes", "Languettes", "Languettes"), 1,
                           Visible(doc.ListeParametresAffichageWindow[11]));
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 1; r <= coins.Count(); ++r) {
        const Corner& coin = coins.Row(r);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        // The point table is read below at j - 1 and i - 1, so a corner with a number outside 1 to
        // ListCount is skipped before its coordinates are read.
        if (j < 1 || j > t.ListCount() || i < 1 || i > t.ListCount()) continue;
        const char c = t.LinkCode(j, k);
        // The corner's angle is in degrees and the limit in radians, so 90 becomes about 1.571
        // before the test. An angle equal to the limit gets no tab unless the neighbours are
        // unlinked.
        if (!(c == '0' || doc.AngleLimiteCoin < coin.angle * kPi / 180)) continue;
        const double jx = PageX(doc, t.X(j - 1)), jy = PageY(doc, t.Y(j - 1));
        const double ix = PageX(doc, t.X(i - 1)), iy = PageY(doc, t.Y(i - 1));
        // The slanted sides are a fifth of the link's length: 20 for a link of 100.
        const double cote = 0.2 * std::sqrt((ix - jx) * (ix - jx) + (iy - jy) * (iy - jy));
        const double alpha = ModuleDessin::AngleTrigonometrique(jx, jy, ix, iy);
        // From j the side leaves at 45 degrees to the link, and from i at 135, leaning back
        // towards j. For a link of 100 the outer side is then 100 - 2 * 14.14, about 71.7.
        const auto p1 = ModuleDessin::RotationXY(jx, jy, jx + cote, jy, alpha + 0.7853981633974483);
        const auto p2 = ModuleDessin::RotationXY(ix, iy, ix + cote, iy, alpha + 2.356194490192345);
        // Three sides from i round to j, each a path of its own. The fourth, along the link, is
        // not drawn.
        EcritureSegmentSVG(s, ix, iy, p2.x, p2.y, 0.5, kNoir, kBlanc, false, true, true, true, 1, 1);
        EcritureSegmentSVG(s, p2.x, p2.y, p1.x, p1.y, 0.5, kNoir, kBlanc, false, true, true, true, 1, 1);
        EcritureSegmentSVG(s, p1.x, p1.y, jx, jy, 0.5, kNoir, kBlanc, false, true, true, true, 1, 1);
    }
    EcritureFinCalqueSVG(s);
}

// ---- Kolam dots and the pattern tile -----------------------------------------------------

void EcriturePointsDuGrapheSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Points du graphe", "Points of graph", "Points of graph"), 1, 1);
    // The radius is half the median line's width, so a dot is as wide as the line: width 6 gives
    // radius 3.
    for (const Point2D& p : GeometrieCalques::PointsKolam(doc))
        EcritureCercleSVG(s, p.x, p.y, doc.LargeurTraitMedian / 2, 0, doc.CouleurTraitMedian, doc.CouleurTraitMedian,
                          true);
    EcritureFinCalqueSVG(s);
}

void EcritureRectangleMotifSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Rectangle motif", "Pattern rectangle", "Pattern rectangle"), 1, 0);
    GeometrieCalques::Cadre cadre;
    // `cadre` is read only after CadreDuMotif returns true; otherwise the layer is written without
    // a rectangle.
    if (GeometrieCalques::CadreDuMotif(doc, cadre))
        EcritureRectangleSVG(s, cadre.centre.x, cadre.centre.y, cadre.largeur, cadre.hauteur, 0, 0.25, kNoir, kBlanc,
                             false, 100, 0);
    EcritureFinCalqueSVG(s);
}

/*
 * Turns the shapes computed by GeometrieCalques into layers of Illustrator text. Each writer opens
 * a layer, walks the list of shapes for it, passes each y through Page::Y because the shapes have
 * y downwards, hands the result to the primitive writers and closes the layer. The closing call
 * stands outside every loop and condition, so an empty list still gives a complete layer. Layers
 * must follow one another in the stream: a writer started before another has closed its layer
 * would nest them.
 */
#include "export/IllustratorGraphLayers.h"

#include "export/GraphLayerGeometry.h"
#include "export/IllustratorLayerSupport.h"
#include "export/IllustratorPrimitives.h"

using namespace ModuleExportIllustrator;
using calques_ai::Libelle;
using calques_ai::Page;
using GeometrieCalques::Point2D;

namespace {

constexpr fw::Color kNoir{0, 0, 0};
// Serves only as the fill of shapes that are stroked but not filled: the colour line is written,
// the paint operator does not use it.
constexpr fw::Color kBlanc{255, 255, 255};
constexpr fw::Color kRouge{255, 0, 0};

// A whole stroked segment of the graph layers: one open, unfilled path with
// round cap and join (codes 1).
void Segment(fw::TextOutputStream& s, const Page& page, Point2D a, Point2D b, double largeur, fw::Color trait,
             fw::Color fond) {
    // The flags read unfilled, first, last, not closed: one call writes the start, the line and
    // the operator "S". The colour fond still goes into the file but is not painted.
    EcritureSegmentAI(s, a.x, page.Y(a.y), b.x, page.Y(b.y), largeur, trait, fond, false, true, true, false, 1,
                      1);
}

}  // namespace

void EcritureRectangleFondAI(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueAI(s, Libelle("Fond", "Background", "Background"), 1);
    const double w = doc.LargeurDocument, h = doc.HauteurDocument;
    // The rectangle is centred on the page, so mirroring y would leave it where it is and no Page
    // is needed.
    EcritureRectangleAI(s, w / 2, h / 2, w, h, 0, 0.5, kNoir, doc.CouleurFondCanvas, true);
    EcritureFinCalqueAI(s);
}

void EcriturePolygonesGrapheAI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Polygones graphe", "Graph polygons", "Graph polygons"),
                          doc.ListeParametresAffichageWindow[9] ? 1 : 0);
    for (const GeometrieCalques::Face& f : GeometrieCalques::FacesDuGraphe(doc)) {
        const size_t v = f.sommets.size();
        for (size_t n = 0; n < v; ++n) {
            // The index wraps so that the last piece returns to the first vertex: with three
            // vertices the pieces run 0-1, 1-2, 2-0.
            const Point2D a = f.sommets[n], b = f.sommets[(n + 1) % v];
            const bool dernier = n + 1 == v;
            // Only n == 0 writes the colours and the start point. dernier is passed both as last
            // and as closed, so the final piece ends the path with the closing operator "b".
            EcritureSegmentAI(s, a.x, page.Y(a.y), b.x, page.Y(b.y), 0.5, f.couleur, f.couleur, true, n == 0,
                              dernier, dernier, 1, 1);
        }
        // Called between shapes, after the path has been painted, never between the pieces of an
        // open path.
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

void EcriturePolygonesEntrelacsAI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Polygones entrelacs", "Knots polygons", "Knots polygons"),
                          doc.ListeParametresAffichageWindow[8] ? 1 : 0);
    for (const GeometrieCalques::Region& r : GeometrieCalques::RegionsDeLEntrelacs(doc)) {
        for (size_t n = 0; n < r.pieces.size(); ++n) {
            const GeometrieCalques::Piece& p = r.pieces[n];
            // Position in the list, not the kind of piece, decides who opens and who paints the
            // path, so a region may begin with a curve and end with a straight piece. Later pieces
            // do not write their debut; they continue from the previous fin, which must therefore
            // coincide with it.
            const bool premier = n == 0, dernier = n + 1 == r.pieces.size();
            // The curve writer takes the end point before the second control, hence fin ahead of
            // c2.
            if (p.courbe)
                EcritureCourbeBezier2PointsControleAI(s, p.debut.x, page.Y(p.debut.y), p.c1.x, page.Y(p.c1.y),
                                                      p.fin.x, page.Y(p.fin.y), p.c2.x, page.Y(p.c2.y), 0.5,
                                                      r.couleur, r.couleur, true, premier, dernier, dernier, 1, 1);
            else
                EcritureSegmentAI(s, p.debut.x, page.Y(p.debut.y), p.fin.x, page.Y(p.fin.y), 0.5, r.couleur,
                                  r.couleur, true, premier, dernier, dernier, 1, 1);
        }
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

void EcritureOmbresPortees3AINew(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Ombres", "Shadows", "Sombras"), 0);
    const double cote = doc.LargeurBande;
    // The mirrored page turns every square the other way.
    for (const GeometrieCalques::Carre& c : GeometrieCalques::CarresDesOmbres(doc)) {
        // EcritureRectangleAI turns clockwise for a positive angle when y is upwards, so the
        // negated angle gives the anticlockwise turn seen on the screen. Stroke and fill are both
        // black.
        EcritureRectangleAI(s, c.centre.x, page.Y(c.centre.y), cote, cote, -c.angle, 0, kNoir, kNoir, true);
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

void EcriturePointsDuGrapheAI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Points du graphe", "Points of graph", "Points of graph"), 1);
    for (const Point2D& p : GeometrieCalques::PointsKolam(doc)) {
        // The radius is half the median line's width, so the dot is as wide as that line.
        EcritureCercleAI(s, p.x, page.Y(p.y), doc.LargeurTraitMedian / 2, 0, doc.CouleurTraitMedian,
                         doc.CouleurTraitMedian, true);
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

void EcritureRectangleMotifAI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Rectangle motif", "Pattern rectangle", "Pattern rectangle"), 0);
    GeometrieCalques::Cadre c;
    // Without a tile the frame c is not read and the layer stays empty. With one, the frame is
    // only an outline, as filled is false.
    if (GeometrieCalques::CadreDuMotif(doc, c))
        EcritureRectangleAI(s, c.centre.x, page.Y(c.centre.y), c.largeur, c.hauteur, 0, 0.25, kNoir, kBlanc, false);
    EcritureFinCalqueAI(s);
}

void EcritureGrapheDualAI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Graphe dual", "Dual graph", "Dual graph"), 1);
    // One colour holds for the whole layer, so it is fetched once before the loop.
    const fw::Color trait = GeometrieCalques::CouleurDuGrapheDual(doc);
    for (const GeometrieCalques::Segment& seg : GeometrieCalques::SegmentsDuGrapheDual(doc)) {
        Segment(s, page, seg.a, seg.b, 0.5, trait, kBlanc);
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

void EcritureGraphe2AI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Graphe", "Graph", "Graph", "Graph"),
                          GeometrieCalques::GrapheAffiche(doc) ? 1 : 0);
    const fw::Color fond = doc.CouleurFond;
    // Every trait is a path of its own because colour and width change from one to the next. The
    // list order is kept, so the marks of a link are painted after it and lie over it.
    for (const GeometrieCalques::Trait& t : GeometrieCalques::TraitsDuGraphe(doc)) {
        Segment(s, page, t.a, t.b, t.largeur, t.couleur, fond);
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

void EcritureGraphe1AI(DocumentModel& doc, fw::TextOutputStream& s) {
    const Page page(doc);
    EcritureDebutCalqueAI(s, Libelle("Points du graphe", "Graph points", "Graph points", "Graph points"),
                          GeometrieCalques::GrapheAffiche(doc) ? 1 : 0);
    for (const Point2D& p : GeometrieCalques::PointsDuGraphe(doc)) {
        // Radius 2 with a 0.25 black outline around the red fill.
        EcritureCercleAI(s, p.x, page.Y(p.y), 2, 0.25, kNoir, kRouge, true);
        doc.BackgroundTask();
    }
    EcritureFinCalqueAI(s);
}

// The layer writers of the SVG export: the graph layers and the strand layers.
//
// Each writes complete layers into the open SVG stream (see
// export/CalquesExport.h for what they share) and decides itself whether a
// layer it writes is shown or hidden. A layer is shown exactly when the
// document shows it on screen:
//   - background, Kolam dots: always shown; shadows and the pattern-tile
//     frame: always hidden (the screen draws neither);
//   - glue tabs by display switch 11, graph faces by 9, interlace regions by
//     8, dual graph by 2, graph links and points by 1 or 7 (graph only);
//   - strand fills by 5, strand outlines by 4, median lines by 3.
// So an export of every layer shows the same picture as an export of the
// displayed layers only; the first also holds the others, hidden.
#pragma once

namespace fw {
class TextOutputStream;
}
class DocumentModel;

// ---- Graph layers --------------------------------------------------------------------

// The page background: one rectangle of the size of the drawing's page (`LargeurDocument`,
// `HauteurDocument`, its top-left corner at `XDocument`, `YDocument`) filled
// with `CouleurFondCanvas`, stroked black at 0.5. In a pattern export, whose
// page is smaller, it keeps the drawing page's size and place.
void EcritureRectangleFondSVG(DocumentModel& doc, fw::TextOutputStream& s);
// Every pair of linked points as a segment (width 0.5; red, blue for code
// "2") with the mark of its link code at its middle (width 1; the codes "3",
// "4", "R", "S" a bar, "T" to "W" two coloured halves).
void EcritureGraphe2SVG(DocumentModel& doc, fw::TextOutputStream& s);
// Every point as a red dot of radius 2 with a black outline of 0.25.
void EcritureGraphe1SVG(DocumentModel& doc, fw::TextOutputStream& s);
// The faces of `ListePolygones`, each a closed straight path filled and
// stroked in its colour of `ListeCouleursPolygonesGraphe`.
void EcriturePolygonesGrapheSVG(DocumentModel& doc, fw::TextOutputStream& s);
// The regions of `ListePolygonesEntrelacs` (seven points per median trait),
// each a closed path of cubic sides, or straight ones for the straight
// methods, in its colour of `ListeCouleursPolygonesEntrelacs`.
void EcriturePolygonesEntrelacsSVG(DocumentModel& doc, fw::TextOutputStream& s);
// The dual graph of `StringPointsGrapheDual` (layer number 0): one segment
// per interior row, four per exterior row; black on a white background,
// white on any other.
void EcritureGrapheDualSVG(DocumentModel& doc, fw::TextOutputStream& s);
// Two half-transparent blurred black squares of the band width per link of
// code "1" or "2", one per corner row, placed by the crossing parameters.
void EcritureOmbresPortees3SVGNew(DocumentModel& doc, fw::TextOutputStream& s);
// The older shadow layer, over the text corner table `StringPointsDessin`
// (which nothing fills): always hidden.
void EcritureOmbresPortees3SVG(DocumentModel& doc, fw::TextOutputStream& s);
// Glue tabs: for every corner whose neighbours are not linked or whose angle
// exceeds `AngleLimiteCoin`, three black sides on the left of the arriving
// link.
void EcritureLanguettesSVG(DocumentModel& doc, fw::TextOutputStream& s);
// The dots of the style "Kolam 1" on the linked points.
void EcriturePointsDuGrapheSVG(DocumentModel& doc, fw::TextOutputStream& s);
// The frame of the pattern tile (`Globals::PatternReduit` at the selection,
// else `Globals::Pattern` at `MotifTissusCoinHautGauche`). Nothing but the
// layer when neither tile exists.
void EcritureRectangleMotifSVG(DocumentModel& doc, fw::TextOutputStream& s);

// ---- Strand layers ---------------------------------------------------------------------

// One layer per strand and gradient band ("<label> <strand>_<band>") holding
// one closed filled path per outline piece of the band: every piece in the
// under layers, only those that pass over in the over layers.
void EcritureFondBandelettesDessousSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
void EcritureFondBandelettesDessusSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
// The same layers with the two edges of each piece as open paths in the
// outline colour and width.
void EcritureContourBandelettesDessousSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
void EcritureContourBandelettesDessusSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
// One layer per strand ("<label> <strand>"): under, the strand's whole median
// line as one path (closed when the strand closes, with a new sub-path
// wherever a half that no side takes leaves a gap); over, each piece that
// passes over as an open path of its own.
void EcritureTraitMedianDessousSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
void EcritureTraitMedianDessusSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);

// The graph layers of the Illustrator 8 export: page background, faces of the
// graph, regions of the interlace, drop shadows, Kolam dots, pattern-tile
// frame, dual graph, graph links and graph points.
//
// Each writer writes one whole layer (opened and closed, also when it holds
// nothing) into the open stream of the export file and changes nothing in the
// document; which layers are written, and in which order, is the export
// command's choice. The shapes are those of export/GraphLayerGeometry.h.
//
// The Illustrator page has y upwards: a point of the export page (canvas point
// less the export origin, y downwards) is written at (x, HauteurDocument - y),
// so the drawing reads as on the screen; turns are mirrored with it. The
// background rectangle covers the page (0, 0)-(LargeurDocument,
// HauteurDocument).
//
// Layer labels follow Globals::LangueCompilation (letter case ignored); a
// language without a label gives the empty name.
#pragma once

class DocumentModel;

namespace fw {
class TextOutputStream;
}

// Visible; "Fond" / "Background".
void EcritureRectangleFondAI(DocumentModel& doc, fw::TextOutputStream& s);
// Visible with display switch 9; every face one closed path filled and
// stroked in its colour.
void EcriturePolygonesGrapheAI(DocumentModel& doc, fw::TextOutputStream& s);
// Visible with display switch 8; every region one closed path, cubic or
// straight sides by the median-line method.
void EcriturePolygonesEntrelacsAI(DocumentModel& doc, fw::TextOutputStream& s);
// Hidden; opaque black squares of the strand width on the crossing links.
void EcritureOmbresPortees3AINew(DocumentModel& doc, fw::TextOutputStream& s);
// Visible; the dots of the style "Kolam 1".
void EcriturePointsDuGrapheAI(DocumentModel& doc, fw::TextOutputStream& s);
// Hidden; the frame of the pattern tile (empty layer without a tile).
void EcritureRectangleMotifAI(DocumentModel& doc, fw::TextOutputStream& s);
// Visible; the dual graph as it was last drawn.
void EcritureGrapheDualAI(DocumentModel& doc, fw::TextOutputStream& s);
// Visible when the screen shows the graph (display switch 1 or 7); links with
// their code marks.
void EcritureGraphe2AI(DocumentModel& doc, fw::TextOutputStream& s);
// Visible as the links; every point a small red dot.
void EcritureGraphe1AI(DocumentModel& doc, fw::TextOutputStream& s);

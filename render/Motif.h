// Tiling the document's drawing: the picture of the floating selection
// canvas laid over the page, and the whole fabric drawn from the document's
// layers. Nothing in the program calls either.
#pragma once

#include <cstdint>
#include <memory>

class DocumentModel;

namespace fw {
class Picture;
}

// The box of the graph's points in canvas pixels: the smallest X and Y,
// starting from the drawing canvas's width and height, and the largest,
// starting from 0 (strict comparisons, every row of the table, no margin; the
// background-task hook after each row).
struct BoiteDuMotif {
    double Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
};
BoiteDuMotif BoiteDesPoints(DocumentModel& doc, int32_t largeurCanvas, int32_t hauteurCanvas);
// The selection box (left, top, then its width and height added).
BoiteDuMotif BoiteDeLaSelection(const DocumentModel& doc);
// Writes the box's corners into `MotifTissusCoinHautGauche` and
// `MotifTissusCoinBasDroit`, each "x;y" in the default number text.
void EcrireLesCoinsDuMotif(DocumentModel& doc, const BoiteDuMotif& b);

// Copies of the selection canvas's picture (`CanvasSelectionImage`), whole
// and at their own size, edge to edge from (0, 0) over the canvas's page
// (`CanvasImage1.ImageFond`): ceil(largeurCanvas / width) columns of
// ceil(hauteurCanvas / height) copies each, column after column, each from
// top to bottom, the background-task hook after each copy and each column.
// The canvas is not asked to repaint. Without a selection picture or a page
// it does nothing.
void DessinMotif(DocumentModel& doc, int32_t largeurCanvas, int32_t hauteurCanvas);

// The whole fabric, `largeur` x `hauteur` pixels: the background colour
// `CouleurFondCanvas`, then the vector-shape layers whole at (0, 0), each
// while its display switch is on - faces (9), interlace regions (8), the
// under halves' fills (5), outlines (4) and median lines (3), the over
// halves' three likewise - and the Kolam dots for the style "Kolam 1"
// (letter case ignored). Then the tile rectangle: the selection box while
// points are selected or a copy waits to be pasted, else the box of the
// graph's points, whose minimum starts from the drawing canvas's size
// (`largeurCanvas`, `hauteurCanvas`) and whose maximum starts from 0. Its
// corners are written to `MotifTissusCoinHautGauche` and
// `MotifTissusCoinBasDroit` ("x;y"). When it has an area of at least one
// whole pixel each way, the part of the picture inside it is laid edge to
// edge over the whole picture, row after row, the copies stepping by the
// rectangle's real width and height. The shared tile pictures are not read.
std::shared_ptr<fw::Picture> DessinDuTissuEnEntier(DocumentModel& doc, int32_t largeur, int32_t hauteur,
                                                    int32_t largeurCanvas, int32_t hauteurCanvas);

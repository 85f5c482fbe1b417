// The redraw pipeline: the recompute-and-redraw driver `DessinDesEntrelacs`,
// its two variants, the drawing extents, the pattern tile and the canvas's
// first picture.
//
// A full redraw, in order: the undo snapshot; the graph stage when the graph
// changed; the curve stage; the extents of the drawing; the shift of a drawing
// that reaches negative coordinates back into view by whole grid steps; a new
// off-screen picture at least as large as the canvas plus one grid step,
// filled with `CouleurFondCanvas`, with the imported picture; the grid layer,
// the strand layer, the pattern tile, the graph layer and the teaching
// overlay (render/Layers.h); the picture becomes `CanvasImage1.ImageFond`
// and the canvas is asked to show it. Graph-only display (switch 7) draws the
// grid and the graph layers only. An export recompute (`ModeExport`) runs the
// curve stage, brings the dual-graph matrix up to date and draws nothing.
//
// The window plugs the driver into its document with BrancherRedessin, which
// makes every DocumentModel::RequestRedraw of that document a call of
// DessinDesEntrelacs with the window's canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/Graphics.h"

class DocumentModel;

namespace fw {
class Picture;
}

// What the redraws need of the document window's drawing canvas. Every member
// may be left empty: the canvas then counts as 0 by 0 pixels and nothing is
// shown (the picture is still made and handed over in the document).
struct VueCanvas {
    // The canvas's current width and height in pixels.
    std::function<int32_t()> Largeur;
    std::function<int32_t()> Hauteur;
    // Repaint the canvas at once from `CanvasImage1.ImageFond` (its
    // DessinImage_g with its own drawing surface).
    std::function<void()> Afficher;
    // Lay the selection veil: `voile` seen through the grey-level `masque`
    // (white transparent, black opaque) over the canvas's last rendered view,
    // then the canvas's grid, straight onto the canvas's own surface.
    std::function<void(std::shared_ptr<fw::Picture> voile, std::shared_ptr<fw::Picture> masque)> AfficherVoile;
    // Bezier editing of the strands: give the canvas its overlay picture and
    // its mask (`ImageMasque1`, `ImageMasque2`), shown while `DessinMasque`
    // is on, without painting; and show or hide the window's five Bezier-edit
    // tool buttons `CanvasEditionBezier`.
    std::function<void(std::shared_ptr<fw::Picture> image, std::shared_ptr<fw::Picture> masque)> MasquesBezier;
    std::function<void(bool visibles)> OutilsBezier;

    int32_t L() const { return Largeur ? Largeur() : 0; }
    int32_t H() const { return Hauteur ? Hauteur() : 0; }
};

// ---- The drivers --------------------------------------------------------------------

// The recompute-and-redraw driver. `mode` names the drawing target; the one
// target is "ImageBuffer" (a new off-screen picture that becomes the canvas's
// picture); with any other mode the pattern tile is cut from the canvas's
// current picture instead of the new one.
//
// What it recomputes follows the refresh flags (see the header comment):
//   - the export path (`ModeRefreshRedessinerLeFond` off, or `ModeExport`
//     on): the curve stage and the dual-graph matrix; `ModeExport` becomes
//     False; no snapshot, no picture;
//   - a full redraw: the snapshot (UndoHistory::PrendreInstantane) when the
//     graph has a point and switch 7 is off; the graph stage when the graph
//     changed since the last graph stage (`ModeRefreshNouveauGraphe`, now or
//     at an earlier graph-only redraw that skipped it) and its results are
//     drawn (switch 7 off, or the dual graph shown), and at every full redraw
//     for the median method "Interpolation"; the curve stage outside
//     graph-only display. No flag is reset.
// A redraw asked for while this document is being redrawn (a computation
// that asks for one) is part of the running one and is not started again.
// However it returns, the driver ends with the document's ProgressEnd, which
// closes the progress display its reports opened.
void DessinDesEntrelacs(DocumentModel& doc, std::string_view mode, const VueCanvas& vue);

// The redraw without recomputation (window enlarged, grid step changed): the
// driver without the stages, the graph-only branch and the teaching overlay;
// the snapshot whenever the undo pointer stands at the newest state. With
// the gate closed it does nothing.
void DessinDesEntrelacsSansCalcul(DocumentModel& doc, const VueCanvas& vue);

// The redraw after Bezier editing: the driver with no graph stage and the
// curve stage that keeps the edited median lines; the progress reports are
// made whatever the process-wide switch says; no teaching overlay. In
// graph-only display nothing is computed or drawn and the canvas gets a plain
// picture of its background colour. It ends with ProgressEnd as the driver.
void DessinDesEntrelacsBezier(DocumentModel& doc, std::string_view mode, const VueCanvas& vue);

// Makes every redraw request of `doc` a call of DessinDesEntrelacs with `vue`.
void BrancherRedessin(DocumentModel& doc, VueCanvas vue);

// The canvas's picture before the first redraw: when `CanvasImage1.ImageFond`
// is missing, a picture of the canvas's size plus one grid step in each
// direction, filled with `CouleurFondCanvas`. The window makes it when it
// opens, so that no drawing ever meets a canvas without a picture.
void ImageFondInitiale(DocumentModel& doc, const VueCanvas& vue);

// The share of the picture's area that the last full redraw of `doc`
// repainted: 1 when it painted everything anew, 0 when nothing changed or
// before any such redraw. A redraw paints only where its display list
// differs from the last one's (render/ListeAffichage.h), over the pictures
// it kept, with the pixels of painting everything anew.
double PartRepeinte(const DocumentModel& doc);

// ---- Extents and shift ----------------------------------------------------------------

// The box of everything the next picture draws, as the text of minX, minY,
// maxX and maxY, each followed by ";": the shown shape layers (their
// position, scale and border widths applied), and, where they are drawn, the
// graph's points with their dots and numbers, the glue tabs, the Kolam dots,
// the control-point marks, the teaching overlay and the ring of the dual
// graph (from the face list as it stands: the drivers recognise the faces
// first). `couchesDesBrins` false leaves out what only the strand layer and
// the teaching overlay draw (graph-only display). A dot or a number never
// counts towards the minimum, so a point on the edge is not moved. Nothing to
// measure leaves the defaults 10000, 10000, 0, 0.
std::string RechercheExtrema(DocumentModel& doc, bool couchesDesBrins = true);

// The older measures over the record lists `TraitsContourFondDessous` and
// `TraitsContourFondDessus` (eight points a record): RechercheExtrema1 gives
// the same text as RechercheExtrema from them (measured only when the under
// list holds a record); CalculLargeurHauteurDocument sets the export page
// (`LargeurDocument`, `HauteurDocument`, the origin and its copy) to their
// box with a tenth more.
std::string RechercheExtrema1(DocumentModel& doc);
void CalculLargeurHauteurDocument(DocumentModel& doc);

// ---- Pattern tile ------------------------------------------------------------------------

// Records the box of the graph's points (`MotifTissusCoinHautGauche`,
// `MotifTissusCoinBasDroit`; the minimum starts from the canvas's size, the
// maximum from 0) and, when the box - or the selection box while a selection
// or a copy exists - has an area, makes the part of `image` inside it the
// process-wide tile `Globals::Pattern`. An image without area does nothing.
void DessinerLeMotif(DocumentModel& doc, const std::shared_ptr<fw::Picture>& image, int32_t largeurCanvas,
                     int32_t hauteurCanvas);

// The part of the picture a tile holds: left, top, width and height.
struct CoinMotif {
    int32_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const CoinMotif&, const CoinMotif&) = default;
};
// The same for a redraw that repainted only `zones` of `image` (nullptr: all
// of it): when the tile is the one this made last (`fait`, of part `dernier`
// and version `version`), held by no one else and untouched since, and cut
// from the same part, only the zones are brought up to date in it, with the
// pixels of a new tile. The three are updated.
void DessinerLeMotif(DocumentModel& doc, const std::shared_ptr<fw::Picture>& image, int32_t largeurCanvas,
                     int32_t hauteurCanvas, const std::vector<fw::Graphics::Rect>* zones, CoinMotif& dernier,
                     std::weak_ptr<fw::Picture>& fait, uint64_t& version);

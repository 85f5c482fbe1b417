// The export commands of the document window - SVG, Illustrator 8 and the 3-D
// description of the strands - and the page box they share.
//
// A drawing export: the save dialog; the export recompute (the curve stage
// rerun in export mode through the redraw driver's export path, so that the
// export tables hold the current strands, then put in strand order); the page
// box; the file's opening; the layers in their fixed order, each under its
// condition; the file's end. The file is written beside its place and moved
// there once complete, so a failed export never leaves a half-written file
// (a message says so, and the former file stays as it was).
//
// The road is chosen by the document's own display switch 7 (graph only):
// on the graph road only the dual graph and the graph's links and points are
// written, over the page box of the graph's points.
//
// The export recompute computes every strand layer and the faces and regions
// whatever the display switches say (they are restored afterwards), so that
// an export of every layer holds them all and the page box always measures
// the strands.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"

class DocumentModel;

namespace fw {
class TextOutputStream;
}

// The save dialog of an export: the proposed file name and the file's type;
// nil when the user cancels.
using DialogueExport = std::function<fw::FolderItem(std::string_view nomPropose, const fw::FileType& type)>;
// The framework's save dialog.
fw::FolderItem DialogueExportStandard(std::string_view nomPropose, const fw::FileType& type);

// The file types of the three exports.
const fw::FileType& TypeFichierSVG();
const fw::FileType& TypeFichierAI();
const fw::FileType& TypeFichier3D();

// The proposed name: the window title up to its first "." (the whole title
// when it has none), then `extension`.
std::string NomExportPropose(std::string_view titre, std::string_view extension);

// ---- Commands ----------------------------------------------------------------------------

// The SVG export. Mode "Sauvegarde" asks for the file; "Preview" writes
// "Preview.svg" in the application's folder without asking; any other mode
// does nothing (letter case ignored). `TypeExportSVG` "Full" makes the page
// the drawing's page box, any other value ("Pattern") the selection box
// (or, with no selection, the box of the graph's points); `ExportAllLayers`
// writes every layer (those not displayed hidden) or the displayed ones only.
void ExportFormatSVG(DocumentModel& doc, std::string_view mode, const DialogueExport& dialogue = DialogueExportStandard);

// The Illustrator 8 export: the prolog, then on the drawing road the
// background and each layer whose display switch is on (the graph's links
// and points always), then the trailer. Every page point is written with y
// upwards (see export/IllustratorGraphLayers.h).
void ExportFormatIllustratorAllAI8(DocumentModel& doc, const DialogueExport& dialogue = DialogueExportStandard);

// The 3-D export: one closed Bezier curve per strand along its median line,
// at height +1 where it passes over and -1 where it passes under, centred on
// the page box. A document that shows only its graph gives a file without
// curves.
void ExportFormat_3D(DocumentModel& doc, const DialogueExport& dialogue = DialogueExportStandard);

// ---- Steps of the commands ---------------------------------------------------------------

// The export recompute: the combined export tables reset, `ModeExport` on, the
// curve stage rerun (the strand layers, the faces and the regions computed
// whatever the display switches say), the tables put in strand order,
// `ModeExport` off. The four side tables are reset by the commands before.
void RecalculExport(DocumentModel& doc);

// The page box of the strands: the box of the eight points of every row of
// the two outline side tables (or, when they hold none, of the median rows,
// or of the graph's points), grown by 5 percent of its width on the left and
// right and of its height at the top and bottom; a side of no length is
// grown like the other one, and a single point by 10 pixels each way. Sets
// `LargeurDocument`, `HauteurDocument`, `OrigineXDocument`,
// `OrigineYDocument` and their copies `XDocument`, `YDocument`. Nothing to
// measure gives a page of 0 by 0 at (0, 0).
void CalculLargeurHauteurDocumentNew(DocumentModel& doc);
// The same over the graph's points alone.
void CalculLargeurHauteurDocument_GRAPHE(DocumentModel& doc);

// The whole text of the 3-D file, "<Knots>" to "</Knots>", from the ordered
// median table and the page box.
void EcritureTraitMedianDessus_3D_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);

// The strand layers of the Illustrator 8 export: fills, outlines and median
// lines, each in an under form (every half of every strand, the strand drawn
// whole) and an over form (only the halves that pass over, written again
// later in the document, after the drop shadows).
//
// The writers read the combined export tables `ArrayTraitsContourFond` and
// `ArrayTraitsMedian` as the export recompute filled them and the strand
// ordering arranged them, each strand's rows found as export/StrandExportRows.h
// says; they write one layer per strand and gradient band (fills, outlines)
// or per strand (median lines), named by the label of the interface language,
// a blank, the strand number (from 1) and, with bands, "_" and the band number
// (from 0). Every layer is opened and closed, also when it holds nothing.
// Each kind's layers are visible by its own display switch (5 fills,
// 4 outlines, 3 median lines). Points are placed as in
// export/IllustratorGraphLayers.h (y upwards). Straight pieces or cubics by
// the median-line method ("alhambra", "zellige", "Voronoï": straight).
#pragma once

class DocumentModel;

namespace fw {
class TextOutputStream;
}

// One closed filled path per row (width 0.2, round cap, miter join).
void EcritureFondBandelettesDessousAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
void EcritureFondBandelettesDessusAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
// Two open stroked paths per row, one per band edge (width LargeurContours).
void EcritureContourBandelettesDessousAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
void EcritureContourBandelettesDessusAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
// Under: one closed path through the whole median line of each strand. Over:
// one open path per over half (per segment with straight pieces).
void EcritureTraitMedianDessousAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);
void EcritureTraitMedianDessusAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s);

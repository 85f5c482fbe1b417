/*
 * Runs the computation stages of a document in a fixed order and picks, from its settings, which
 * routine does each step. One entry point prepares the graph and its angles; two others run the
 * curve stage, with or without rebuilding the median lines. The curve routines come from the
 * caller in a `CurveStageRoutines`, and all results pass from step to step through the
 * `DocumentModel`. Within the curve stage the order is median lines, loop colours, outlines, then
 * polygon recognition, each subject to the display flags.
 */
#include "engine/StageDrivers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "document/DocumentModel.h"
#include "engine/EditionsBezier.h"
#include "engine/GraphStage.h"
#include "framework/core/Text.h"

namespace {

bool Is(std::string_view method, std::string_view name) { return fw::SameText(method, name); }

// A loop-colour entry: hue, saturation and value, then "/".
std::string Entry(fw::Color c) {
    return fw::Str(c.Hue()) + " " + fw::Str(c.Saturation()) + " " + fw::Str(c.Value()) + "/";
}

// A routine that is not set is skipped and the stage goes on with the next step; its progress
// message has already been given by then.
void Run(const CurveStageRoutines::Routine& routine, DocumentModel& doc) {
    if (routine) routine(doc);
}

// The method is the text parameter 1, not `TypeEntrelacs`, which chooses the outlines. A text that
// matches no named method gets the general routine, so some median step is selected in every case.
void MedianLinesOfMethod(DocumentModel& doc, const CurveStageRoutines& r, bool always) {
    const std::string& method = doc.ListeParametresCourbeStringWindow[1];
    if (Is(method, "Alhambra")) {
        doc.Progress("B_2_CalculTraitsMediansHankin", -1, always);
        Run(r.B_2_CalculTraitsMediansHankinArray, doc);
    } else if (Is(method, "Voronoï")) {
        doc.Progress("B_2_CalculTraitsMedianVoronoi", -1, always);
        Run(r.B_2_CalculTraitsMedianVoronoiArray, doc);
    } else if (Is(method, "Encapsulation")) {
        doc.Progress("B_1_ReconnaissancePolygonesGrapheNew", -1, always);
        Run(r.B_1_ReconnaissancePolygonesGrapheNewArray, doc);
        doc.Progress("B_1_CalculDuGrapheDual", -1, always);
        Run(r.B_1_CalculDuGrapheDualArray, doc);
        doc.Progress("B_2_CalculTraitsMedianEncapsulation", -1, always);
        Run(r.B_2_CalculTraitsMedianEncapsulationArray, doc);
    } else if (Is(method, "Interpolation")) {
        doc.Progress("B_2_CalculTraitsMediansInterpolation", -1, always);
        Run(r.B_2_CalculTraitsMediansInterpolationArray, doc);
    } else {
        doc.Progress("B_2_CalculTraitsMedians", -1, always);
        Run(r.B_2_CalculTraitsMediansArray1, doc);
    }
}

// The median lines rebuild the trait table; the user's Bezier edits of an
// unchanged graph go back into it.
void MedianLines(DocumentModel& doc, const CurveStageRoutines& r, bool always) {
    // The edits must be taken before the routines below replace the table they are read from; they
    // are then moved into the call that puts them back.
    EditionsBezier editions = ReleverEditionsBezier(doc);
    MedianLinesOfMethod(doc, r, always);
    RendreEditionsBezier(doc, std::move(editions));
}

// With the colour-per-loop switch on, the colouring routine does all the work. With it off, the
// whole drawing counts as one band and each of the three lists set here holds a single entry.
void LoopColours(DocumentModel& doc, const CurveStageRoutines& r, bool always) {
    // The document's own colour-per-loop switch: each document computes with
    // its own settings.
    if (doc.ListeParametresCouleursBooleanWindow[1]) {
        doc.Progress("B_3_ColorisationDesBoucles", -1, always);
        Run(r.B_3_ColorisationDesBouclesArray1, doc);
        return;
    }
    doc.NombreBandesDifferentes = 1;
    doc.ListeCouleursBoucles = Entry(doc.CouleurFond);
    doc.ListeCouleursBouclesTM = Entry(doc.CouleurTraitMedian);
    doc.ListeCouleursBouclesC = Entry(doc.CouleurContour);
    // Must precede the palette calls: the last one reads `ListeCouleursBouclesDegradesBandes`,
    // which is not assigned in this function.
    Run(r.CalculListeCouleursBouclesDegradesBandes, doc);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteFond, doc.ListeCouleursBoucles);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteTraitMedian, doc.ListeCouleursBouclesTM);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteContour, doc.ListeCouleursBouclesC);
    ColorisationCanvasPalette(doc, doc.CanvasPaletteDegradesBandes, doc.ListeCouleursBouclesDegradesBandes);
}

// Celtique, arrondi, zellige and Interpolation share one routine and differ here only in the
// progress text. Unlike the median step there is no fallback: an unknown type adds no outlines.
void Outlines(DocumentModel& doc, const CurveStageRoutines& r, bool always) {
    const std::string& method = doc.TypeEntrelacs;
    if (Is(method, "celtique") || Is(method, "arrondi")) {
        doc.Progress("B_4_CalculTraitsContours", -1, always);
        Run(r.B_4_CalculTraitsContoursArray, doc);
    } else if (Is(method, "zellige")) {
        doc.Progress("B_4_CalculTraitsContoursZelligeArray", -1, always);
        Run(r.B_4_CalculTraitsContoursArray, doc);
    } else if (Is(method, "Interpolation")) {
        doc.Progress("B_4_CalculTraitsContoursInterpolation", -1, always);
        Run(r.B_4_CalculTraitsContoursArray, doc);
    } else if (Is(method, "plume")) {
        doc.Progress("B_4_CalculTraitsContoursPlume", -1, always);
        Run(r.B_4_CalculTraitsContoursPlumeArray, doc);
    } else if (Is(method, "Encapsulation")) {
        doc.Progress("B_4_CalculTraitsContoursEncapsulation", -1, always);
        Run(r.B_4_CalculTraitsContoursEncapsulationArray, doc);
    } else if (Is(method, "Alhambra")) {
        doc.Progress("B_4_CalculTraitsContoursHankin", -1, always);
        Run(r.B_4_CalculTraitsContoursHankinArray, doc);
    } else if (Is(method, "Voronoï")) {
        doc.Progress("B_4_CalculTraitsContoursVoronoi", -1, always);
        Run(r.B_4_CalculTraitsContoursVoronoiArray, doc);
    }
}

// Both curve stages; `withMedianLines` is false after Bezier editing.
void CurveStage(DocumentModel& doc, const CurveStageRoutines& r, bool withMedianLines) {
    const bool always = !withMedianLines;
    const auto& display = doc.ListeParametresAffichageWindow;
    // Any of these four flags needs the median lines and colours, but only 4 and 5 need outlines.
    // With flag 8 alone, for example, lines and colours are computed, outlines are skipped, and
    // the interlace polygons are recognised at the end.
    if (display[3] || display[4] || display[5] || display[8]) {
        if (withMedianLines) {
            MedianLines(doc, r, always);
        } else if (doc.ListeParametresCouleursBooleanWindow[1]) {
            // No strand individualisation runs here: the loops are those the
            // last one found, at least one.
            doc.NombreBandesDifferentes = std::max<int32_t>(doc.NombreBandesIndependantes, 1);
        }
        LoopColours(doc, r, always);
        if (display[4] || display[5]) Outlines(doc, r, always);
        doc.Progress("", 15, always);
    }
    // Flag 9 works without the block above, so it can be the only step that runs. The test goes by
    // `TypeEntrelacs`; the Encapsulation median method runs this same recognition itself.
    if (!Is(doc.TypeEntrelacs, "Encapsulation") && display[9]) {
        doc.Progress("B_1_ReconnaissancePolygonesGrapheNew", -1, always);
        Run(r.B_1_ReconnaissancePolygonesGrapheNewArray, doc);
    }
    if (display[8]) {
        doc.Progress("B_1_ReconnaissancePolygonesEntrelacsNew", -1, always);
        Run(r.B_1_ReconnaissancePolygonesEntrelacsNewArray, doc);
    }
}

}  // namespace

void A_0_CalculsNouveauGraphe(DocumentModel& doc) {
    doc.Progress("A_1_NettoyageLiaisonsImpossibles");
    // The check and the cleaning come before the angles, so that these are computed on the graph
    // as those two steps leave it.
    VerificationGraphe(doc);
    A_1_NettoyageLiaisonsImpossibles(doc);
    doc.Progress("A_2_AnglesMinMax", 3);
    A_2_AnglesMinMaxArray(doc);
    // Adjacent angles are computed only on request (boolean parameter 1) or for the Interpolation
    // method; otherwise this step is passed over.
    if (doc.ListeParametresCourbeBooleanWindow[1] || Is(doc.ListeParametresCourbeStringWindow[1], "Interpolation")) {
        doc.Progress("A_3_AnglesAdjacents", 5);
        A_3_AnglesAdjacentsArray_testDelta(doc);
    }
}

void B_0_CalculsNouvellesCourbes(DocumentModel& doc, const CurveStageRoutines& routines) {
    CurveStage(doc, routines, true);
}

// Leaves the trait table as the editing made it: no median routine runs, while colours, outlines
// and polygons are redone according to the display flags.
void B_0_CalculsNouvellesCourbesBezier(DocumentModel& doc, const CurveStageRoutines& routines) {
    CurveStage(doc, routines, false);
}

// The two stages of the interlace computation. The redraw driver runs the graph
// stage when the graph changed, then the curve stage; both leave every result
// in the document.
#pragma once

#include <functional>

#include "engine/CurveRoutines.h"

class DocumentModel;

// The routines the curve stages dispatch to; tests put recorders in.
struct CurveStageRoutines {
    using Routine = std::function<void(DocumentModel&)>;
    // Each member carries the name of the routine it holds by default.
    Routine B_1_ReconnaissancePolygonesGrapheNewArray = ::B_1_ReconnaissancePolygonesGrapheNewArray;
    Routine B_1_CalculDuGrapheDualArray = ::B_1_CalculDuGrapheDualArray;
    Routine B_1_ReconnaissancePolygonesEntrelacsNewArray = ::B_1_ReconnaissancePolygonesEntrelacsNewArray;
    Routine B_2_CalculTraitsMediansArray1 = ::B_2_CalculTraitsMediansArray1;
    Routine B_2_CalculTraitsMedianEncapsulationArray = ::B_2_CalculTraitsMedianEncapsulationArray;
    Routine B_2_CalculTraitsMediansHankinArray = ::B_2_CalculTraitsMediansHankinArray;
    Routine B_2_CalculTraitsMedianVoronoiArray = ::B_2_CalculTraitsMedianVoronoiArray;
    Routine B_2_CalculTraitsMediansInterpolationArray = ::B_2_CalculTraitsMediansInterpolationArray;
    Routine B_3_ColorisationDesBouclesArray1 = ::B_3_ColorisationDesBouclesArray1;
    Routine CalculListeCouleursBouclesDegradesBandes = ::CalculListeCouleursBouclesDegradesBandes;
    Routine B_4_CalculTraitsContoursArray = ::B_4_CalculTraitsContoursArray;
    Routine B_4_CalculTraitsContoursPlumeArray = ::B_4_CalculTraitsContoursPlumeArray;
    Routine B_4_CalculTraitsContoursEncapsulationArray = ::B_4_CalculTraitsContoursEncapsulationArray;
    Routine B_4_CalculTraitsContoursHankinArray = ::B_4_CalculTraitsContoursHankinArray;
    Routine B_4_CalculTraitsContoursVoronoiArray = ::B_4_CalculTraitsContoursVoronoiArray;
};

// The graph stage: VerificationGraphe, A_1_NettoyageLiaisonsImpossibles,
// A_2_AnglesMinMaxArray and, when the automatic crossing angle (curve switch 1)
// is on or the median method is "Interpolation",
// A_3_AnglesAdjacentsArray_testDelta.
void A_0_CalculsNouveauGraphe(DocumentModel& doc);

// The curve stage. While display switch 3, 4, 5 or 8 is on: the median lines
// by the median method (element 1 of `ListeParametresCourbeStringWindow`), the
// loop colours by the document's colour-per-loop switch, and, with switch 4 or
// 5, the outlines by the outline method `TypeEntrelacs`. Then, whatever the
// switches 3 to 8 say, the graph faces (switch 9, unless the outline method is
// "Encapsulation") and the interlace regions (switch 8). Method names match
// whatever their letter case.
void B_0_CalculsNouvellesCourbes(DocumentModel& doc, const CurveStageRoutines& routines = CurveStageRoutines());

// The curve stage after Bezier editing: the same without the median lines, so
// that the user's edits of the trait table stay; its progress reports are
// always made.
void B_0_CalculsNouvellesCourbesBezier(DocumentModel& doc,
                                       const CurveStageRoutines& routines = CurveStageRoutines());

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
    Routine ReconnaissancePolygonesGraphe = B_1_ReconnaissancePolygonesGrapheNewArray;
    Routine CalculDuGrapheDual = B_1_CalculDuGrapheDualArray;
    Routine ReconnaissancePolygonesEntrelacs = B_1_ReconnaissancePolygonesEntrelacsNewArray;
    Routine TraitsMediansClassiques = B_2_CalculTraitsMediansArray1;
    Routine TraitsMedianEncapsulation = B_2_CalculTraitsMedianEncapsulationArray;
    Routine TraitsMediansHankin = B_2_CalculTraitsMediansHankinArray;
    Routine TraitsMedianVoronoi = B_2_CalculTraitsMedianVoronoiArray;
    Routine TraitsMediansInterpolation = B_2_CalculTraitsMediansInterpolationArray;
    Routine ColorisationDesBoucles = B_3_ColorisationDesBouclesArray1;
    Routine CouleursBouclesDegradesBandes = CalculListeCouleursBouclesDegradesBandes;
    Routine TraitsContours = B_4_CalculTraitsContoursArray;
    Routine TraitsContoursPlume = B_4_CalculTraitsContoursPlumeArray;
    Routine TraitsContoursEncapsulation = B_4_CalculTraitsContoursEncapsulationArray;
    Routine TraitsContoursHankin = B_4_CalculTraitsContoursHankinArray;
    Routine TraitsContoursVoronoi = B_4_CalculTraitsContoursVoronoiArray;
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

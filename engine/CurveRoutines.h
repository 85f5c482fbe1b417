// The routines that the curve stage runs, each built in its own module: graph
// faces and the dual frame, the median-line methods, loop colours and the
// outline methods. They read and write the document only.
#pragma once

class DocumentModel;

// Graph faces, interlace regions and the dual frame.
void B_1_ReconnaissancePolygonesGrapheNewArray(DocumentModel& doc);
void B_1_CalculDuGrapheDualArray(DocumentModel& doc);
void B_1_ReconnaissancePolygonesEntrelacsNewArray(DocumentModel& doc);

// Median-line methods: classic, encapsulation, Hankin ("Alhambra"), Voronoi,
// interpolation.
void B_2_CalculTraitsMediansArray1(DocumentModel& doc);
void B_2_CalculTraitsMedianEncapsulationArray(DocumentModel& doc);
void B_2_CalculTraitsMediansHankinArray(DocumentModel& doc);
void B_2_CalculTraitsMedianVoronoiArray(DocumentModel& doc);
void B_2_CalculTraitsMediansInterpolationArray(DocumentModel& doc);

// Loop colours (one colour per loop) and the gradient-band list.
void B_3_ColorisationDesBouclesArray1(DocumentModel& doc);
void CalculListeCouleursBouclesDegradesBandes(DocumentModel& doc);

// Outline methods: classic ("celtique", "arrondi", "zellige", "Interpolation"),
// pen-nib, encapsulation, Hankin, Voronoi.
void B_4_CalculTraitsContoursArray(DocumentModel& doc);
void B_4_CalculTraitsContoursPlumeArray(DocumentModel& doc);
void B_4_CalculTraitsContoursEncapsulationArray(DocumentModel& doc);
void B_4_CalculTraitsContoursHankinArray(DocumentModel& doc);
void B_4_CalculTraitsContoursVoronoiArray(DocumentModel& doc);

// Graph faces, the dual frame of the faces and the interlace regions.
//
// B_1_ReconnaissancePolygonesGrapheNewArray (declared with the other curve-
// stage routines) walks the corner table: every directed link belongs to
// exactly one face, the face on its left (bounded faces anticlockwise on the
// screen, the outer boundary of each connected piece clockwise). Each face is
// listed once, from the first row of the table in its walk that is not a dead
// end (the walk out and back along a lone link is listed from its first row),
// and faces whose coordinate texts are rotations of a listed face are dropped.
// It writes, rebuilt whole at every run:
//   ListePolygones                  per face "x;y;" per corner point, then "/"
//   NumerosDesPointsPolygonesGraphe per face "p1*...*pn*p1*p2*;cx*cy/"
//   ListeCouleursPolygonesGraphe    per face "h;s;v/" on the ramp from
//                                   CouleurPolygonesGrapheStart to ...End
//   PolygonesGroup2D                one filled figure per face
// with the outer face first (CalculPolygoneFrontiere).
//
// B_1_CalculDuGrapheDualArray writes columns 7 to 9 of every corner row from
// the face list: "Interieur" corners (angle below AngleLimiteCoin) get the
// centre of their face and the centre of the face across their arriving link
// ("x*y" each); "Exterieur" corners, and every corner of the outer face, the
// frame corner at PasDuReseau x CoeffLongueurPointeCoin from both links: P1,
// Q and "P3*a-b-c-". An inner corner whose arriving link lies on the outer
// face gets, as "Interieur", the point across that link on the outer side in
// column 8 (the outer corner's P1) and, as "Exterieur", its frame corner.
//
// B_1_ReconnaissancePolygonesEntrelacsNewArray closes the ring of traits
// around every point in the trait table: ListePolygonesEntrelacs (14 numbers
// per trait, each followed by ";", then "/" per region),
// ListeCouleursPolygonesEntrelacs and PolygonesEntrelacsGroup2D.
//
// Every walk is bounded by its table: a walk that would come round without
// returning to its start closes what it has gathered; a walk that finds no row
// to go on with records nothing. The walks, the rotation tests and the lookups
// of rows and faces take time linear in the size of the tables.
#pragma once

#include "engine/CurveRoutines.h"

// Moves the last face whose signed area sum is above zero (the outer boundary,
// walked clockwise on the screen) to the front of both face lists; leaves the
// lists as they are when no face has one.
void CalculPolygoneFrontiere(DocumentModel& doc);

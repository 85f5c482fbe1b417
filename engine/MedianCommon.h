// What the median methods share: the crossing points, the control lengths and
// the halving of a trait (classic and encapsulation), and the emission of the
// median pieces (all of them).
#pragma once

#include "engine/PieceDrawers.h"
#include "geometry/ModuleDessin.h"

class DocumentModel;

namespace median_detail {

using ModuleDessin::Point2D;

// Upper-case form of a link code (codes are compared ignoring letter case).
char Majuscule(char c);

// The point at distance l from q in direction a.
Point2D PointADistance(Point2D q, double l, double a);

// The kinds of link end, as the crossing points and control points see them.
enum class Genre { Croisement1, Croisement2, MurT, MurL, Inconnu };

// The crossing point of the arriving end (link from -> corner) or of the
// leaving end (link corner -> to) of a trait, for a link of the given kind.
Point2D PointDeCroisement(const DocumentModel& doc, Genre genre, bool arrivee, Point2D pj, Point2D pi);

// One corner's working values.
struct Coin {
    Point2D pj, pi, pk;
    double d1 = 0, d2 = 0;  // half lengths of the arriving and leaving links
    double angle = 0;       // radians
    double aIn = 0, aOut = 0;
    double l1 = 0, l2 = 0;  // control lengths at P0 and at P1
};

// The control lengths of a corner not wider than AngleLimiteCoin, into l1
// and l2: the distance between the middles of its two links, shared in
// proportion to the links' lengths, times 0.9 and CoeffCotesPetitAngle.
void LongueursPetitAngle(const DocumentModel& doc, Coin& c);

// d1, d2, directions and control lengths; writes column 16 of trait row t.
Coin PreparerCoin(DocumentModel& doc, int t, double angleDegres, Point2D pj, Point2D pi, Point2D pk);

// The control point C1 (arrivee) or C4 of one end: kind, automatic angle and
// the three tangent angles of the corner and its two crossing neighbours.
Point2D PointDeControle(const DocumentModel& doc, const Coin& c, Genre genre, bool arrivee, Point2D depart,
                        double t4, double tVoisin);

// The tangent angles T4, T5, T6 of corner row q (0 for a missing neighbour).
void AnglesTangents(const DocumentModel& doc, int q, double& t4, double& t5, double& t6);

// The tip of a corner wider than AngleLimiteCoin: Pm at `longueurPointe` from
// the corner point along the bisector, C2 and C3 at `longueurTangente` from Pm
// on either side of its direction (columns 9 to 14 of trait row t).
void PointeClassique(DocumentModel& doc, int t, const Coin& c, double longueurPointe, double longueurTangente);
// The two halves of the cubic P0, C1, C4, P1 cut at its parameter's middle
// (C1 and C4 turned by the waving angle first when the document's waving
// switch is on): `premiere` from P0, `seconde` from the middle to P1.
void Moities(const DocumentModel& doc, Point2D p0, Point2D c1, Point2D c4, Point2D p1,
             ModuleExportIllustrator::Cubic& premiere, ModuleExportIllustrator::Cubic& seconde);
// The share of the tip in the median line of a corner of `angle` radians
// wider than AngleLimiteCoin. A tip (the classic method's, or the point of
// the dual frame the encapsulation method passes through) is made for
// corners a quarter turn and more away from flat, which the strand swings
// round (three quarters of a turn and more) or runs into (a quarter turn and
// less); at a nearly flat corner its controls reach beyond its middle point
// and the median line folds back on itself there (a notch in the band, or a
// lens-shaped loop). So the share is 1 from a quarter turn away from flat on
// and falls to 0 at a flat corner, the rest of the line being the halved
// cubic the corner would take if it were not wider than the limit.
double PartDeLaPointe(double angle);
// Trait row r holds the tip of corner c from its crossing points p0 and p1:
// its middle point, C2, C3 and the first controls C1 and C4 (of the kinds
// genreA and genreB, with the tangent angles t4, t5, t6) are moved towards
// those of the halved cubic the corner would take if it were not wider than
// the limit, by the share of the halved cubic.
void FondreLaPointe(DocumentModel& doc, int r, const Coin& c, Genre genreA, Genre genreB, Point2D p0, Point2D p1,
                    double t4, double t5, double t6);
// The cubic P0, C1, C4, P1 of trait row t, C1 and C4 turned by the waving
// angle when the document's waving switch is on.
ModuleExportIllustrator::Cubic CubiqueOndulee(const DocumentModel& doc, int t);
// Cuts that cubic of trait row t into half A (from P0) and half B (from P1),
// at its parameter's middle or at the parameter `coupe`.
void Halver(DocumentModel& doc, int t, double coupe = 0.5);

// Strand numbering when needed, then the median pieces of every trait row
// when neither outlines nor fills are displayed; with `droitPermis` the median
// method "Zellige" picks the straight drawer.
void NumeroterEtEmettre(DocumentModel& doc, bool droitPermis);

// The same with the drawer `dessiner` for every piece.
void NumeroterEtEmettreAvec(DocumentModel& doc, void (*dessiner)(DocumentModel&, const MorceauMedian&));

}  // namespace median_detail

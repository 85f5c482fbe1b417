// Helpers of the star-method tests: a document set up for the "Alhambra" or
// the "Voronoï" method, the curve stage of a whole graph with the pieces of the
// outline construction recorded, and small geometry measured on its own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContoursTestSupport.h"
#include "MedianTestSupport.h"
#include "PlaneGraphs.h"
#include "engine/ContoursEtoiles.h"

namespace etoiles_test {

using contours_etoiles::Methode;
using contours_test::Releve;
using ModuleDessin::Point2D;

constexpr double kPi = 3.141592653589793;

inline const char* Nom(Methode m) { return m == Methode::Hankin ? "Alhambra" : "Voronoï"; }

// Median lines alone, no crossing shifts, no waving, one colour for all
// loops, the star method `m` for the median lines and the outlines.
inline void Etoiles(DocumentModel& doc, Methode m) {
    median_test::MedianOnly(doc);
    doc.ListeParametresCourbeStringWindow[1] = Nom(m);
    doc.TypeEntrelacs = Nom(m);
}

inline void MedianesEtoiles(DocumentModel& doc, Methode m) {
    if (m == Methode::Hankin)
        B_2_CalculTraitsMediansHankinArray(doc);
    else
        B_2_CalculTraitsMedianVoronoiArray(doc);
}

// The outline settings of a whole-graph run.
struct Reglages {
    int divisions = 0;
    int bandes = 1;
    double largeur = 10;
    bool torsion = false;
    bool entortillement = false;
    double delta = 0;   // DeltaCroisement
    double deltaP = 0;  // DeltaCroisementP
    double angleCroisement = kPi / 4;
    double angleTangente = kPi / 2;  // AngleTangenteCoin
};

// The full curve stage of graph g (links of code `code`) with outlines and
// fills shown, the corners shown and the strands numbered; the pieces that the
// star outline construction hands to the drawers are recorded.
inline Releve EtageDesCourbes(EngineDoc& e, const planes::Graph& g, char code, Methode m, const Reglages& r) {
    DocumentModel& doc = e.doc;
    Etoiles(doc, m);
    planes::Load(e, g, code);
    doc.ListeParametresAffichageWindow[4] = true;
    doc.ListeParametresAffichageWindow[5] = true;
    doc.ListeParametresCourbeBooleanWindow[2] = true;    // corners shown
    doc.ListeParametresCouleursBooleanWindow[1] = true;  // strands numbered
    doc.NbDivisions = r.divisions;
    doc.NombreBandesDegrade = r.bandes;
    doc.LargeurBande = r.largeur;
    doc.ListeParametresCourbeBooleanWindow[3] = r.entortillement;
    doc.ListeParametresCourbeBooleanWindow[4] = r.torsion;
    doc.DeltaCroisement = r.delta;
    doc.DeltaCroisementP = r.deltaP;
    doc.AngleCroisement = r.angleCroisement;
    doc.AngleTangenteCoin = r.angleTangente;
    Releve releve;
    auto contours = [&releve, m](DocumentModel& d) {
        contours_etoiles::CalculContoursEtoiles(d, m, releve.Observateur());
    };
    CurveStageRoutines routines;
    routines.B_4_CalculTraitsContoursHankinArray = contours;
    routines.B_4_CalculTraitsContoursVoronoiArray = contours;
    B_0_CalculsNouvellesCourbes(doc, routines);
    return releve;
}

inline Point2D Pt(const DoubleArray2D& t, int r, int col) { return {t(r, col), t(r, col + 1)}; }
inline Point2D Milieu(Point2D a, Point2D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
inline double Distance(Point2D a, Point2D b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The angle from direction a to direction b, brought into (-pi, pi].
inline double Ecart(double a, double b) {
    double d = std::fmod(b - a, 2 * kPi);
    if (d <= -kPi) d += 2 * kPi;
    if (d > kPi) d -= 2 * kPi;
    return d;
}

// The screen direction of the vector from p to q (anticlockwise as seen, y
// down), measured with atan2.
inline double Cap(Point2D p, Point2D q) { return std::atan2(-(q.y - p.y), q.x - p.x); }

// Signed distance of q from the line through a and b: above 0 on the left of
// a -> b as seen on the screen.
inline double Cote(Point2D q, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return (dy * (q.x - a.x) - dx * (q.y - a.y)) / std::hypot(dx, dy);
}

}  // namespace etoiles_test

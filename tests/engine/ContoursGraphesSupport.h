// Helpers of the whole-graph outline tests: the curve stage of a graph with
// the pieces of an outline construction recorded, the two borders of a
// trait's band, the checks that the two edges of a band never cross and that
// every outline joins the next one of its strand, and the six strand layers
// as text.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ContoursTestSupport.h"
#include "MedianTestSupport.h"
#include "PlaneGraphs.h"
#include "engine/StageDrivers.h"

namespace contours_test {

struct Reglages {
    int divisions = 0;
    int bandes = 1;
    double largeur = 10;
    bool entortillement = false;
    bool torsion = false;
    const char* type = "arrondi";  // the median method and the interlace type
};

inline double LargeurDeBande(const Reglages& r, int bande) { return (r.largeur / r.bandes) * (r.bandes - bande); }

// The full curve stage of the graph (corners shown, strands numbered, colour
// per loop), with the pieces of `construction` recorded; `code` gives the
// code of each link (a, b).
inline Releve EtageDesCourbes(EngineDoc& e, const planes::Graph& g, const std::function<char(int, int)>& code,
                              const Reglages& r,
                              Construction construction = contours_classiques::CalculContoursClassiques) {
    e.Points(g.points);
    for (auto [a, b] : g.links) WriteLink(e.doc, a, b, code(a, b));
    A_0_CalculsNouveauGraphe(e.doc);
    DocumentModel& doc = e.doc;
    doc.ListeParametresCourbeStringWindow[1] = r.type;
    doc.TypeEntrelacs = r.type;
    doc.ListeParametresCourbeBooleanWindow.fill(false);
    doc.ListeParametresCourbeBooleanWindow[2] = true;  // corners shown
    doc.ListeParametresCourbeBooleanWindow[3] = r.entortillement;
    doc.ListeParametresCourbeBooleanWindow[4] = r.torsion;
    doc.ListeParametresCouleursBooleanWindow[1] = true;  // strands numbered
    doc.AngleCroisement = 3.141592653589793 / 4;
    doc.DeltaCroisement = 0;
    doc.DeltaCroisementP = 0;
    doc.NbDivisions = r.divisions;
    doc.NombreBandesDegrade = r.bandes;
    doc.LargeurBande = r.largeur;
    Releve releve;
    CurveStageRoutines routines;
    routines.B_4_CalculTraitsContoursArray = [&](DocumentModel& d) { construction(d, releve.Observateur()); };
    B_0_CalculsNouvellesCourbes(doc, routines);
    return releve;
}

// The same with one code for every link.
inline Releve EtageDesCourbes(EngineDoc& e, const planes::Graph& g, char code, const Reglages& r,
                              Construction construction = contours_classiques::CalculContoursClassiques) {
    return EtageDesCourbes(e, g, [code](int, int) { return code; }, r, construction);
}

// Graphs of the whole-graph tests with the code of all their links: grids,
// a sparse grid with dead ends, a triangulation and a random plane graph.
struct CasGraphe {
    const char* nom;
    planes::Graph g;
    char code;
};
inline std::vector<CasGraphe> GraphesDesBrins(std::mt19937& rng) {
    std::vector<CasGraphe> cas;
    cas.push_back({"grid, code 1", planes::Grid(5, 5, 30, rng), '1'});
    cas.push_back({"grid, code 2", planes::Grid(4, 6, 30, rng), '2'});
    cas.push_back({"sparse grid with dead ends, code 1", planes::Grid(6, 6, 30, rng, 0.75), '1'});
    cas.push_back({"triangulation, code 1", planes::Triangulation(5, 60, rng), '1'});
    cas.push_back({"random plane graph, code 2", planes::RandomPlane(30, rng), '2'});
    return cas;
}

// Left and right borders of a whole trait band: edge 1 (or 2) of every
// sub-piece of half A, then of half B back from the middle to P1.
inline std::vector<Point2D> Bordure(const Releve& r, int trait, int bande, int sousMorceaux, bool gauche) {
    std::vector<Point2D> pts;
    auto echantillonner = [&](const Bord& b, bool inverse) {
        for (int s = 0; s <= 12; ++s) pts.push_back(PointBord(b, inverse ? 1 - s / 12.0 : s / 12.0));
    };
    for (int s = 1; s <= sousMorceaux; ++s) {
        const PieceContour* p = r.Contour(trait, s, bande);
        echantillonner(gauche ? p->bord1A() : p->bord2A(), false);
    }
    for (int s = sousMorceaux; s >= 1; --s) {
        const PieceContour* p = r.Contour(trait, s, bande);
        echantillonner(gauche ? p->bord1B() : p->bord2B(), true);
    }
    return pts;
}

// No segment of the left border of a band of a trait crosses one of its
// right border, in every band of every trait.
inline void ExpectBordsSepares(const Releve& releve, int traits, const Reglages& r) {
    for (int t = 1; t <= traits; ++t)
        for (int b = 0; b < r.bandes; ++b) {
            const std::vector<Point2D> gauche = Bordure(releve, t, b, 1 << r.divisions, true);
            const std::vector<Point2D> droite = Bordure(releve, t, b, 1 << r.divisions, false);
            for (size_t i = 1; i < gauche.size(); ++i)
                for (size_t j = 1; j < droite.size(); ++j)
                    ASSERT_FALSE(SegmentsSeCroisent(gauche[i - 1], gauche[i], droite[j - 1], droite[j]))
                        << "trait " << t << " band " << b;
        }
}

// Consecutive traits of a strand meet at one crossing (at a dead end both
// ends of the turning trait lie there); at the crossing where they join, the
// two band edges of both traits end at the same two points, for every band.
// Returns the number of joins found.
inline int ExpectContoursJoints(const Releve& releve, const DoubleArray2D& table, const Reglages& r) {
    auto pt = [&](int t, int col) { return Point2D{table(t, col), table(t, col + 1)}; };
    // The ends of the edges of band b of trait t at its end P0 (1) or P1 (5).
    auto bouts = [&](int t, int fin, int b) {
        const PieceContour* p = releve.Contour(t, 1, b);
        EXPECT_TRUE(p);
        if (!p) return std::pair<Point2D, Point2D>{};
        return fin == 1 ? std::pair{p->bord1A().debut, p->bord2A().debut}
                        : std::pair{p->bord1B().debut, p->bord2B().debut};
    };
    int jonctions = 0;
    for (const median_test::Strand& s : median_test::Strands(table)) {
        for (int t = s.first; t <= s.last; ++t) {
            const int u = t < s.last ? t + 1 : s.first;
            if (u == t) continue;
            bool partage = false, ferme = false;
            for (int ft : {1, 5})
                for (int fu : {1, 5}) {
                    if (Distance(pt(t, ft), pt(u, fu)) > 1e-9) continue;
                    partage = true;
                    bool toutes = true;
                    for (int b = 0; b < r.bandes; ++b) {
                        const auto [e1, e2] = bouts(t, ft, b);
                        const auto [f1, f2] = bouts(u, fu, b);
                        const bool memes = Distance(e1, f1) < 1e-9 && Distance(e2, f2) < 1e-9;
                        const bool croises = Distance(e1, f2) < 1e-9 && Distance(e2, f1) < 1e-9;
                        toutes = toutes && (memes || croises);
                    }
                    ferme = ferme || toutes;
                }
            EXPECT_TRUE(partage) << "traits " << t << " and " << u << " share no crossing";
            EXPECT_TRUE(ferme) << "the outlines of traits " << t << " and " << u << " do not join";
            jonctions += ferme;
        }
    }
    return jonctions;
}

// Every value of a layer's shapes, in order, as text.
inline std::string Calque(const std::shared_ptr<fw::Group2D>& calque) {
    if (!calque) return "none";
    std::string t;
    auto courbe = [&](const fw::CurveShape& c) {
        for (double v : {c.X, c.Y, c.X2, c.Y2, c.ControlX[0], c.ControlY[0], c.ControlX[1], c.ControlY[1]})
            t += fw::Str(v) + ",";
        t += std::to_string(c.Order) + ";";
    };
    auto commun = [&](const fw::Object2D& s) {
        t += std::to_string(s.BorderColor.r) + "," + std::to_string(s.BorderColor.g) + "," +
             std::to_string(s.BorderColor.b) + " " + fw::Str(s.BorderWidth) + " " + fw::Str(s.Border) + " " +
             std::to_string(s.FillColor.r) + "," + std::to_string(s.FillColor.g) + "," +
             std::to_string(s.FillColor.b) + " " + fw::Str(s.Fill) + " ";
    };
    for (const auto& item : calque->Items) {
        commun(*item);
        if (item->Kind() == fw::ShapeKind::Curve) {
            t += "C ";
            courbe(static_cast<const fw::CurveShape&>(*item));
        } else if (item->Kind() == fw::ShapeKind::Figure) {
            t += "F ";
            for (const fw::CurveShape& s : static_cast<const fw::FigureShape&>(*item).Segments) courbe(s);
        }
        t += "\n";
    }
    return t;
}

// The six strand layers: outlines, fills and median lines, over and under.
inline std::vector<std::string> Calques(const DocumentModel& doc) {
    return {Calque(doc.BandelettesContourDessusGroup2D), Calque(doc.BandelettesContourDessousGroup2D),
            Calque(doc.BandelettesFondDessusGroup2D),    Calque(doc.BandelettesFondDessousGroup2D),
            Calque(doc.BandelettesDessusGroup2D),        Calque(doc.BandelettesDessousGroup2D)};
}

}  // namespace contours_test

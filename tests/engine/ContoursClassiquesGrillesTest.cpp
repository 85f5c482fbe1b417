// The classic outlines of whole graphs, after the graph stage, the classic
// median lines and the strands: band edges at half the band's width from
// straight median pieces, the two edges of a band apart, and every outline
// closing where its strand closes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ContoursTestSupport.h"
#include "MedianTestSupport.h"
#include "PlaneGraphs.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

struct Reglages {
    int divisions = 0;
    int bandes = 1;
    double largeur = 10;
    bool entortillement = false;
};

// The full curve stage of the graph, with the pieces of the outline
// construction recorded.
Releve EtageDesCourbes(EngineDoc& e, const planes::Graph& g, char code, const Reglages& r) {
    planes::Load(e, g, code);
    DocumentModel& doc = e.doc;
    doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    doc.TypeEntrelacs = "arrondi";
    doc.ListeParametresCourbeBooleanWindow.fill(false);
    doc.ListeParametresCourbeBooleanWindow[2] = true;  // corners shown
    doc.ListeParametresCourbeBooleanWindow[3] = r.entortillement;
    doc.ListeParametresCouleursBooleanWindow[1] = true;  // strands numbered
    doc.AngleCroisement = kPi / 4;
    doc.DeltaCroisement = 0;
    doc.DeltaCroisementP = 0;
    doc.NbDivisions = r.divisions;
    doc.NombreBandesDegrade = r.bandes;
    doc.LargeurBande = r.largeur;
    Releve releve;
    CurveStageRoutines routines;
    routines.B_4_CalculTraitsContoursArray = [&](DocumentModel& d) {
        contours_classiques::CalculContoursClassiques(d, releve.Observateur());
    };
    B_0_CalculsNouvellesCourbes(doc, routines);
    return releve;
}

double LargeurDeBande(const Reglages& r, int bande) { return (r.largeur / r.bandes) * (r.bandes - bande); }

bool Alignes(const Cubic& c) {
    const double l = Distance(c.p0, c.p3);
    return l > 1e-6 && DistanceALaDroite(c.p1, c.p0, c.p3) < 1e-9 && DistanceALaDroite(c.p2, c.p0, c.p3) < 1e-9;
}

const Reglages kReglages[] = {{0, 1, 10}, {2, 1, 10}, {0, 3, 12}, {2, 3, 9}, {1, 2, 20}};

TEST(ContoursDesGraphes, EdgesOfStraightPiecesLieHalfTheBandWidthFromTheMedian) {
    std::mt19937 rng(7);
    const planes::Graph grille = planes::Grid(5, 6, 30, rng);
    for (const Reglages& r : kReglages) {
        SCOPED_TRACE("NbDivisions " + std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes));
        EngineDoc e;
        const Releve releve = EtageDesCourbes(e, grille, '1', r);
        const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
        int droits = 0;
        for (const PieceContour& p : releve.contours) {
            if (table(p.trait, Trait::kAngle) * kPi / 180 > e.doc.AngleLimiteCoin) continue;  // tilted at Pm
            const PieceMediane* m = nullptr;
            for (const auto& q : releve.medianes)
                if (q.trait == p.trait && q.sousMorceau == p.sousMorceau) m = &q;
            ASSERT_TRUE(m);
            const double demi = LargeurDeBande(r, p.bande) / 2;
            for (auto [piece, bords] : {std::pair{m->A(), std::pair{p.bord1A(), p.bord2A()}},
                                        std::pair{m->B(), std::pair{p.bord1B(), p.bord2B()}}}) {
                if (!Alignes(piece)) continue;
                ++droits;
                for (const Bord& b : {bords.first, bords.second})
                    for (Point2D q : {b.debut, b.controle1, b.controle2, b.fin})
                        EXPECT_NEAR(DistanceALaDroite(q, piece.p0, piece.p3), demi, 1e-9)
                            << "trait " << p.trait << " sub-piece " << p.sousMorceau << " band " << p.bande;
                // Edge 1 on the left of the travel, edge 2 on the right.
                const Point2D u{piece.p3.x - piece.p0.x, piece.p3.y - piece.p0.y};
                auto cote = [&](Point2D q) { return u.x * (q.y - piece.p0.y) - u.y * (q.x - piece.p0.x); };
                const bool pieceB = piece.p0.x == m->B().p0.x && piece.p0.y == m->B().p0.y;
                // Travel runs along A towards Pm and along B away from it.
                const double gauche = pieceB ? 1 : -1;
                EXPECT_GT(cote(bords.first.fin) * gauche, 0);
                EXPECT_LT(cote(bords.second.fin) * gauche, 0);
            }
        }
        // The 90-degree corners of the grid give straight traits.
        EXPECT_GT(droits, 40);
    }
}

// Left and right borders of a whole trait band: edge 1 (or 2) of every
// sub-piece of half A, then of half B back from the middle to P1.
std::vector<Point2D> Bordure(const Releve& r, int trait, int bande, int sousMorceaux, bool gauche) {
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

TEST(ContoursDesGraphes, TheTwoEdgesOfABandNeverCross) {
    std::mt19937 rng(11);
    const planes::Graph graphes[] = {planes::Grid(6, 6, 30, rng), planes::Grid(5, 7, 40, rng, 0.8),
                                     planes::Triangulation(5, 60, rng)};
    for (const planes::Graph& g : graphes)
        for (char code : {'1', '2'})
            for (const Reglages& r : kReglages) {
                SCOPED_TRACE(std::string("code ") + code + ", NbDivisions " + std::to_string(r.divisions) +
                             ", bands " + std::to_string(r.bandes));
                EngineDoc e;
                const Releve releve = EtageDesCourbes(e, g, code, r);
                const int traits = e.doc.ArrayStringBandelettes.Ubound1();
                ASSERT_GT(traits, 0);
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
}

// Consecutive traits of a strand meet at one crossing (at a dead end both
// ends of the turning trait lie there); at the crossing where they join, the
// two band edges of both traits end at the same two points, for every band.
TEST(ContoursDesGraphes, EveryOutlineClosesWhereItsStrandCloses) {
    std::mt19937 rng(5);
    struct Cas {
        const char* nom;
        planes::Graph g;
        char code;
    } cas[] = {
        {"grid, code 1", planes::Grid(5, 5, 30, rng), '1'},
        {"grid, code 2", planes::Grid(4, 6, 30, rng), '2'},
        {"sparse grid with dead ends, code 1", planes::Grid(6, 6, 30, rng, 0.75), '1'},
        {"triangulation, code 1", planes::Triangulation(5, 60, rng), '1'},
    };
    for (const Cas& c : cas)
        for (const Reglages& r : kReglages) {
            SCOPED_TRACE(std::string(c.nom) + ", NbDivisions " + std::to_string(r.divisions) + ", bands " +
                         std::to_string(r.bandes));
            EngineDoc e;
            const Releve releve = EtageDesCourbes(e, c.g, c.code, r);
            const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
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
            EXPECT_GT(jonctions, 10);
        }
}

TEST(ContoursDesGraphes, GeneratedGraphsGiveFiniteOutlines) {
    std::mt19937 rng(3);
    for (int n = 0; n < 4; ++n) {
        const planes::Graph g = planes::RandomPlane(40, rng);
        for (char code : {'1', '2', '3', '4'}) {
            EngineDoc e;
            e.doc.AngleTangenteCoin = 3 * kPi / 4;
            const Releve releve = EtageDesCourbes(e, g, code, {2, 2, 14, true});
            ASSERT_FALSE(releve.contours.empty());
            for (const PieceContour& p : releve.contours)
                for (int k = 1; k <= 37; ++k) ASSERT_TRUE(std::isfinite(p.m[k])) << "code " << code;
        }
    }
}

// An export's recompute with the outlines shown (whole halves), then the
// strand ordering: every strand's median rows run as one closed chain, and
// every outline piece gave its two rows.
TEST(ContoursDesGraphes, ExportRowsOfOutlinedStrandsFormChains) {
    std::mt19937 rng(9);
    EngineDoc e;
    const planes::Graph g = planes::Grid(4, 5, 40, rng);
    e.doc.ModeExport = true;
    const Releve releve = EtageDesCourbes(e, g, '1', {0, 2, 10});
    RangementOrdonneArrayTraitMedian_Contour(e.doc);
    e.doc.ModeExport = false;
    const DoubleArray2D& m = e.doc.ArrayTraitsMedian;
    int row = 1, ruptures = 0;
    for (const median_test::Strand& s : median_test::Strands(e.doc.ArrayStringBandelettes)) {
        const int first = row, last = row + 2 * (s.last - s.first + 1) - 1;
        ASSERT_LE(last, m.Ubound1());
        for (int r = first; r <= last; ++r) {
            const int next = r < last ? r + 1 : first;
            ruptures += median_test::Dist(median_test::At(m, r, 7), median_test::At(m, next, 1)) > 1e-6;
        }
        row = last + 1;
    }
    EXPECT_EQ(row - 1, m.Ubound1());
    EXPECT_EQ(ruptures, 0);
    EXPECT_EQ(e.doc.ArrayTraitsContourFond.Ubound1(), static_cast<int>(releve.contours.size()) * 2);
}

}  // namespace

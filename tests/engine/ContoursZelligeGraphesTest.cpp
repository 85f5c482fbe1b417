// The older zellige construction on whole graphs, after the graph stage, the
// classic median lines and the strands: the very pieces, layers and export
// tables of the classic construction for the type "zellige", finite
// outlines, the two edges of a band apart, and every outline joining the
// next one of its strand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ContoursGraphesSupport.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

const Construction kZellige = contours_classiques::CalculContoursZellige;

const Reglages kReglages[] = {{0, 1, 10}, {2, 1, 10}, {0, 3, 12}, {2, 3, 9}, {1, 2, 20}};

std::string Nom(const Reglages& r) {
    return "NbDivisions " + std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes) +
           (r.entortillement ? ", twisted edges" : "") + (r.torsion ? ", twist" : "") + ", type " + r.type;
}

// The number of cells of two tables that differ, or -1 when their bounds do.
int Differences(const DoubleArray2D& a, const DoubleArray2D& b) {
    if (a.Ubound1() != b.Ubound1() || a.Ubound2() != b.Ubound2()) return -1;
    int n = 0;
    for (int r = 0; r <= a.Ubound1(); ++r)
        for (int c = 0; c <= a.Ubound2(); ++c) n += !(a(r, c) == b(r, c));
    return n;
}

// For the type "zellige" both constructions hand the same pieces to the
// same drawers: the same records in the same order, the same six layers,
// the same export tables, and the same document afterwards.
TEST(ZelligeGraphes, TheClassicZelligeOutlinesExactly) {
    std::mt19937 rng(17);
    struct Cas {
        const char* nom;
        planes::Graph g;
        char code;
    } cas[] = {
        {"grid, code 1", planes::Grid(5, 5, 30, rng), '1'},
        {"grid, code 2", planes::Grid(4, 6, 30, rng), '2'},
        {"sparse grid with dead ends, code 3", planes::Grid(6, 6, 30, rng, 0.75), '3'},
        {"triangulation, code 4", planes::Triangulation(5, 60, rng), '4'},
        {"random plane graph, code 1", planes::RandomPlane(30, rng), '1'},
    };
    const Reglages reglages[] = {{0, 1, 10, false, false, "zellige"},
                                 {2, 3, 12, true, false, "zellige"},
                                 {1, 2, 14, false, true, "zellige"},
                                 {3, 1, 8, true, true, "zellige"}};
    for (const Cas& c : cas)
        for (const Reglages& r : reglages)
            for (bool exporter : {false, true}) {
                SCOPED_TRACE(std::string(c.nom) + ", " + Nom(r) + (exporter ? ", export" : ""));
                EngineDoc classique, zellige;
                for (EngineDoc* e : {&classique, &zellige}) {
                    e->doc.AngleTangenteCoin = 3 * kPi / 4;
                    e->doc.ModeExport = exporter;
                }
                const Releve rc = EtageDesCourbes(classique, c.g, c.code, r);
                const Releve rz = EtageDesCourbes(zellige, c.g, c.code, r, kZellige);
                ASSERT_FALSE(rz.contours.empty());
                ASSERT_EQ(rz.contours.size(), rc.contours.size());
                ASSERT_EQ(rz.medianes.size(), rc.medianes.size());
                for (size_t n = 0; n < rc.contours.size(); ++n) {
                    const PieceContour &a = rc.contours[n], &b = rz.contours[n];
                    ASSERT_EQ(std::tuple(b.trait, b.sousMorceau, b.bande), std::tuple(a.trait, a.sousMorceau, a.bande));
                    ASSERT_EQ(b.m, a.m) << "outline piece " << n;
                }
                for (size_t n = 0; n < rc.medianes.size(); ++n) ASSERT_EQ(rz.medianes[n].m, rc.medianes[n].m);
                EXPECT_TRUE(Calques(zellige.doc) == Calques(classique.doc));
                const DocumentModel &dc = classique.doc, &dz = zellige.doc;
                EXPECT_EQ(Differences(dz.ArrayTraitsMedian, dc.ArrayTraitsMedian), 0);
                EXPECT_EQ(Differences(dz.ArrayTraitsContourFond, dc.ArrayTraitsContourFond), 0);
                EXPECT_EQ(dz.ArrayTraitsContourFond.Ubound1() > 0, exporter);
                EXPECT_EQ(dz.TraitsMedianDessus, dc.TraitsMedianDessus);
                EXPECT_EQ(dz.TraitsMedianDessous, dc.TraitsMedianDessous);
                EXPECT_EQ(dz.CouleurContour, dc.CouleurContour);
                EXPECT_EQ(dz.CouleurFond, dc.CouleurFond);
                EXPECT_EQ(dz.CouleurTraitMedian, dc.CouleurTraitMedian);
                EXPECT_EQ(dz.LargeurContours, dc.LargeurContours);
                EXPECT_EQ(dz.LargeurBande, dc.LargeurBande);
            }
}

TEST(ZelligeGraphes, GeneratedGraphsGiveFiniteOutlines) {
    std::mt19937 rng(3);
    for (int n = 0; n < 3; ++n) {
        const planes::Graph g = planes::RandomPlane(40, rng);
        for (char code : {'1', '2', '3', '4'}) {
            SCOPED_TRACE(std::string("code ") + code);
            EngineDoc e;
            e.doc.AngleTangenteCoin = 3 * kPi / 4;
            const Releve releve = EtageDesCourbes(e, g, code, {2, 2, 14, true, true, "zellige"}, kZellige);
            ASSERT_FALSE(releve.contours.empty());
            for (const PieceContour& p : releve.contours)
                for (int k = 1; k <= 37; ++k) ASSERT_TRUE(std::isfinite(p.m[k]));
            for (const PieceMediane& p : releve.medianes)
                for (int k = 1; k <= 21; ++k) ASSERT_TRUE(std::isfinite(p.m[k]));
        }
    }
}

TEST(ZelligeGraphes, TheTwoEdgesOfABandNeverCross) {
    std::mt19937 rng(11);
    const planes::Graph graphes[] = {planes::Grid(6, 6, 30, rng), planes::Grid(5, 7, 40, rng, 0.8),
                                     planes::Triangulation(5, 60, rng)};
    for (const planes::Graph& g : graphes)
        for (char code : {'1', '2'})
            for (const Reglages& r : kReglages) {
                SCOPED_TRACE(std::string("code ") + code + ", " + Nom(r));
                EngineDoc e;
                const Releve releve = EtageDesCourbes(e, g, code, r, kZellige);
                const int traits = e.doc.ArrayStringBandelettes.Ubound1();
                ASSERT_GT(traits, 0);
                ExpectBordsSepares(releve, traits, r);
            }
}

TEST(ZelligeGraphes, EveryOutlineJoinsTheNextOneOfItsStrand) {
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
        {"random plane graph, code 2", planes::RandomPlane(30, rng), '2'},
    };
    for (const Cas& c : cas)
        for (const Reglages& r : kReglages) {
            SCOPED_TRACE(std::string(c.nom) + ", " + Nom(r));
            EngineDoc e;
            const Releve releve = EtageDesCourbes(e, c.g, c.code, r, kZellige);
            EXPECT_GT(ExpectContoursJoints(releve, e.doc.ArrayStringBandelettes, r), 10);
        }
}

}  // namespace

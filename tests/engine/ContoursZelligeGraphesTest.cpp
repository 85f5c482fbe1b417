// The older zellige construction on whole graphs, after the graph stage, the
// classic median lines and the strands: the very pieces, layers and export
// tables of the classic construction for the type "zellige" (finite
// outlines, band edges apart and outlines joining along the strands are
// tested on both constructions with the classic construction's whole-graph
// tests).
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
    const std::vector<CasGraphe> cas = GraphesDesBrins(rng);
    const Reglages reglages[] = {{0, 1, 10, false, false, "zellige"},
                                 {2, 3, 12, true, false, "zellige"},
                                 {1, 2, 14, false, true, "zellige"},
                                 {3, 1, 8, true, true, "zellige"}};
    for (const CasGraphe& c : cas)
        for (const Reglages& r : reglages)
            for (bool exporter : {false, true}) {
                SCOPED_TRACE(std::string(c.nom) + ", " + Nom(r) + (exporter ? ", export" : ""));
                // The walls besides the crossings.
                const char code = exporter ? (c.code == '1' ? '3' : '4') : c.code;
                EngineDoc classique, zellige;
                for (EngineDoc* e : {&classique, &zellige}) {
                    e->doc.AngleTangenteCoin = 3 * kPi / 4;
                    e->doc.ModeExport = exporter;
                }
                const Releve rc = EtageDesCourbes(classique, c.g, code, r);
                const Releve rz = EtageDesCourbes(zellige, c.g, code, r, kZellige);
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

}  // namespace

// The dual graph of the faces: its matrix on worked face lists, and its drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "SurfaceEnregistreuse.h"
#include "framework/core/Text.h"
#include "graph/GraphDisplay.h"

namespace {

// Ring distance 30 x 1 + 10 / 2 = 35.
struct Dual : GraphDoc {
    Dual(const std::vector<std::pair<double, double>>& points, const std::string& faces) {
        Points(points);
        doc.PasDuReseau = 30;
        doc.CoeffLongueurPointeCoin = 1;
        doc.LargeurBande = 10;
        doc.NumerosDesPointsPolygonesGraphe = faces;
    }
    std::vector<std::string> Lignes() {
        SurfaceEnregistreuse s;
        DessinDuGrapheDual2(doc, s);
        std::vector<std::string> out;
        if (!doc.StringPointsGrapheDual.empty())
            for (std::string_view l : fw::SplitFields(doc.StringPointsGrapheDual, "/")) out.emplace_back(l);
        return out;
    }
};

TEST(GrapheDual, CarreSeul) {
    // The outer walk 1 -> 2 -> 3 -> 4 runs clockwise; the inner face the other way.
    Dual d({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "1*2*3*4*1*2*;150*150/1*4*3*2*1*4*;150*150/");
    const std::vector<std::string> lignes = d.Lignes();
    // No interior row; two rows per corner of the outer walk, from the corner at 2.
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[0], "Exterieur;1*2*3;150*65;235*65;235*150");
    EXPECT_EQ(lignes[1], "Interieur;2*1;150*150;150*65;0");
    EXPECT_EQ(lignes[2], "Exterieur;2*3*4;235*150;235*235;150*235");
    EXPECT_EQ(lignes[3], "Interieur;3*2;150*150;235*150;0");
    EXPECT_EQ(lignes[6], "Exterieur;4*1*2;65*150;65*65;150*65");
    EXPECT_EQ(lignes[7], "Interieur;1*4;150*150;65*150;0");
}

TEST(GrapheDual, DeuxFacesVoisines) {
    // Two squares side by side; the edge 2-5 between them.
    Dual d({{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}},
           "1*2*3*6*5*4*1*2*;100*50/1*4*5*2*1*4*;50*50/2*5*6*3*2*5*;150*50/");
    const std::vector<std::string> lignes = d.Lignes();
    ASSERT_EQ(lignes.size(), 1u + 12u);
    // The one interior row comes from the face that runs 2 -> 5.
    EXPECT_EQ(lignes[0], "Interieur;2*5;150*50;50*50;0");
    // Cell 5 of every ring corner is cell 3 of the next: one closed polyline.
    std::vector<std::string> exterieurs;
    for (const std::string& l : lignes)
        if (l.rfind("Exterieur", 0) == 0) exterieurs.push_back(l);
    ASSERT_EQ(exterieurs.size(), 6u);
    for (size_t k = 0; k < exterieurs.size(); ++k)
        EXPECT_EQ(fw::NthField(exterieurs[k], ";", 5), fw::NthField(exterieurs[(k + 1) % 6], ";", 3)) << k;
    // The boundary edge 1-2 leads from the left face's centre out to the ring.
    EXPECT_EQ(lignes[2], "Interieur;2*1;50*50;50*-35;0");
}

TEST(GrapheDual, TronconDroitEtCulDeSac) {
    // A path 1 - 2 - 3 along y = 100: its outer walk goes out and back.
    Dual d({{100, 100}, {150, 100}, {200, 100}}, "1*2*3*2*1*2*;150*100/");
    const std::vector<std::string> lignes = d.Lignes();
    ASSERT_EQ(lignes.size(), 8u);
    // Straight on at 2: the midpoint of the two edge ring points.
    EXPECT_EQ(lignes[0], "Exterieur;1*2*3;125*65;150*65;175*65");
    // The dead end at 3: straight on beyond it.
    EXPECT_EQ(lignes[2], "Exterieur;2*3*2;175*65;235*100;175*135");
    // No interior face: the segments start at the edges' midpoints.
    EXPECT_EQ(lignes[1], "Interieur;2*1;125*100;125*65;0");
    EXPECT_EQ(lignes[3], "Interieur;3*2;175*100;175*65;0");

    // A lone link 2 - 5 and back.
    Dual e({{0, 0}, {200, 100}, {0, 0}, {0, 0}, {300, 100}}, "2*5*2*5*;250*100/");
    const std::vector<std::string> l2 = e.Lignes();
    ASSERT_EQ(l2.size(), 4u);
    EXPECT_EQ(l2[0], "Exterieur;2*5*2;250*65;335*100;250*135");
    EXPECT_EQ(l2[1], "Interieur;5*2;250*100;250*65;0");
    EXPECT_EQ(l2[3], "Interieur;2*5;250*100;250*135;0");
}

TEST(GrapheDual, ListesVidesOuSansFaceExterieure) {
    Dual vide({{0, 0}}, "");
    SurfaceEnregistreuse s;
    vide.doc.StringPointsGrapheDual = "ancien";
    DessinDuGrapheDual2(vide.doc, s);
    EXPECT_EQ(vide.doc.StringPointsGrapheDual, "");
    EXPECT_TRUE(s.Lignes().empty());

    // An empty first entry: no ring, every other entry an interior face.
    Dual sansExterieur({{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}},
                       "/1*4*5*2*1*4*;50*50/2*5*6*3*2*5*;150*50/");
    const std::vector<std::string> lignes = sansExterieur.Lignes();
    for (const std::string& l : lignes) EXPECT_EQ(l.rfind("Exterieur", 0), std::string::npos) << l;
    // Without the outer face, every edge shared by the two faces is an edge between
    // interior faces; the unshared ones find no face across and give no row.
    EXPECT_EQ(lignes, (std::vector<std::string>{"Interieur;2*5;150*50;50*50;0"}));
}

TEST(GrapheDual, DessinEtCouleur) {
    const struct {
        fw::Color fond, trait;
    } cas[] = {{{255, 255, 255}, {0, 0, 0}}, {{254, 255, 255}, {255, 255, 255}}, {{64, 76, 127}, {255, 255, 255}}};
    for (const auto& c : cas) {
        Dual d({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, "1*2*3*4*1*2*;150*150/1*4*3*2*1*4*;150*150/");
        d.doc.CouleurFondCanvas = c.fond;
        SurfaceEnregistreuse s;
        DessinDuGrapheDual2(d.doc, s);
        const std::vector<Appel> lignes = s.Lignes();
        // Two segments per ring corner, one per other row.
        ASSERT_EQ(lignes.size(), 4u * 2 + 4u);
        for (const Appel& l : lignes) {
            EXPECT_EQ(l.couleur, c.trait);
            EXPECT_EQ(l.penL, 2);
            EXPECT_EQ(l.penH, 2);
        }
        EXPECT_TRUE(lignes[0].EstLigne(c.trait, 150, 65, 235, 65));
        EXPECT_TRUE(lignes[1].EstLigne(c.trait, 235, 65, 235, 150));
        EXPECT_TRUE(lignes[2].EstLigne(c.trait, 150, 150, 150, 65));
    }
}

}  // namespace

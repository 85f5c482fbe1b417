// The strand layers of the SVG export over small export tables laid out as
// the export recompute leaves them: layers per strand and band, the pieces
// each holds, over and under, straight and curved, the median line's one
// path per strand, and how the fill pieces of a band meet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "TablesDeBrins.h"
#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "export/CalquesSVG.h"
#include "export/ModuleExportSVG.h"
#include "export/StrandExportRows.h"
#include "framework/core/Text.h"

namespace {

using Ecrivain = void (*)(DocumentModel&, fw::TextOutputStream&);

struct Couche {
    std::string nom;
    bool cache = false;
    std::vector<std::string> styles, donnees;
};

// The layers a writer writes, with the style and data lines of their paths.
std::vector<Couche> Couches(Ecrivain ecrire, DocumentModel& doc) {
    export_test::Flux f;
    ModuleExportSVG::EcritureHeaderFichierSVG(*f, 100, 100);
    ecrire(doc, *f);
    auto l = f.Lignes();
    std::vector<Couche> r;
    for (size_t i = 49; i < l.size(); ++i) {
        if (l[i] == "  <g") {
            Couche c;
            const std::string& lib = l[i + 1];
            c.nom = lib.substr(lib.find('"') + 1, lib.rfind('"') - lib.find('"') - 1);
            c.cache = l[i + 4] == "     style=\"display:none\">";
            r.push_back(c);
        } else if (l[i] == "<path") {
            r.back().styles.push_back(l[i + 1]);
            r.back().donnees.push_back(l[i + 2].substr(3, l[i + 2].size() - 4));
        }
    }
    return r;
}

// A document whose trait table holds strands of the given lengths, one
// median row pair and `bandes` outline row pairs per trait in the plain
// layout (no rows recorded per trait). Trait t's median rows run along a
// chain of points x = 10 (t - 1) ... so each row ends where the next starts;
// the strand closes when `fermer` brings its last end back to its start.
struct Tables : export_test::TablesDeBrins {
    Tables(const std::vector<int>& longueurs, int bandes) : TablesDeBrins(longueurs, bandes) {
        int premier = 1;
        for (int n : longueurs) {
            // The strand's 2n median rows: a closed chain of points around a circle.
            const int m = 2 * n;
            for (int k = 0; k < m; ++k) {
                const int row = 2 * (premier - 1) + k + 1;
                const double a0 = 6.283185307179586 * k / m, a1 = 6.283185307179586 * (k + 1) / m;
                Ecrire(doc.ArrayTraitsMedian, row, {std::cos(a0) * 50, std::sin(a0) * 50, 1, 1, 2, 2,
                                                    std::cos(a1) * 50, std::sin(a1) * 50});
                doc.ArrayTraitsMedian(row, 0) = k % 2 == 0 ? 1 : -1;
                doc.ArrayTraitsMedian(row, 9) = 10;
            }
            premier += n;
        }
        RemplirContours(7);
    }
};

TEST(CalquesDeFond, UnCalqueParBrinEtParBande) {
    Tables t({2, 1}, 2);
    const auto dessous = Couches(EcritureFondBandelettesDessousSVGNew_BandeContinue, t.doc);
    std::vector<std::string> noms;
    for (const auto& c : dessous) noms.push_back(c.nom);
    EXPECT_EQ(noms, (std::vector<std::string>{"Strip below 1_0", "Strip below 1_1", "Strip below 2_0", "Strip below 2_1"}));
    // Under: both rows of every trait of the band; over: the rows passing over.
    const std::vector<size_t> attenduDessous = {4, 4, 2, 2}, attenduDessus = {2, 2, 1, 1};
    const auto dessus = Couches(EcritureFondBandelettesDessusSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(dessus.size(), 4u);
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(dessous[n].donnees.size(), attenduDessous[n]) << dessous[n].nom;
        EXPECT_EQ(dessus[n].donnees.size(), attenduDessus[n]) << dessus[n].nom;
    }
    // Band 1 of trait 2 is rows 2B(t - 1) + 2c + 1, + 2 = 7 and 8.
    EXPECT_EQ(dessous[1].donnees[2].rfind("M 700,701 C", 0), 0u);
    EXPECT_EQ(dessus[1].donnees[1].rfind("M 800,801 C", 0), 0u);
    EXPECT_EQ(dessus[0].nom, "Strip above 1_0");
}

TEST(CalquesDeFond, MorceauxCourbesOuDroits) {
    Tables t({1}, 1);
    t.doc.OrigineXDocument = 100;
    t.doc.ListeParametresAffichageWindow[5] = true;
    auto c = Couches(EcritureFondBandelettesDessousSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_FALSE(c[0].cache);
    EXPECT_EQ(c[0].donnees[0], "M 0,101 C 2,103 4,105 6,107 L 14,115 C 12,113 10,111 8,109 L 0,101 z ");
    EXPECT_EQ(c[0].styles[0],
              "style=\"fill:#FF0000;fill-opacity:1;fill-rule:evenodd;stroke:#FF0000;stroke-width:0.2;stroke-linecap:butt;"
              "stroke-opacity:1.0000000;stroke-miterlimit:4.0000000;stroke-dasharray:none;\"");
    t.doc.ListeParametresCourbeStringWindow[1] = "Alhambra";
    t.doc.ListeParametresAffichageWindow[5] = false;
    c = Couches(EcritureFondBandelettesDessousSVGNew_BandeContinue, t.doc);
    EXPECT_TRUE(c[0].cache);
    EXPECT_EQ(c[0].donnees[0], "M 0,101 L 2,103 L 4,105 L 6,107 L 14,115 L 12,113 L 10,111 L 8,109 L 0,101 z ");
}

TEST(CalquesDeContour, DeuxBordsOuvertsParMorceau) {
    Tables t({1}, 1);
    t.doc.LargeurContours = 1.5;
    t.doc.ListeParametresAffichageWindow[4] = true;
    auto c = Couches(EcritureContourBandelettesDessousSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].nom, "Outline below 1_0");
    // Shown by the outline switch.
    EXPECT_FALSE(c[0].cache);
    ASSERT_EQ(c[0].donnees.size(), 4u);
    EXPECT_EQ(c[0].donnees[0], "M 100,101 C 102,103 104,105 106,107");
    EXPECT_EQ(c[0].donnees[1], "M 108,109 C 110,111 112,113 114,115");
    EXPECT_EQ(c[0].styles[0],
              "style=\"fill:none;fill-opacity:1;fill-rule:evenodd;stroke:#000007;stroke-width:1.5;stroke-linecap:round;"
              "stroke-linejoin:round;stroke-opacity:1.0000000;stroke-miterlimit:4.0000000;stroke-dasharray:none;\"");
    t.doc.ListeParametresCourbeStringWindow[1] = "zellige";
    t.doc.ListeParametresAffichageWindow[4] = false;
    t.doc.ListeParametresAffichageWindow[5] = true;
    c = Couches(EcritureContourBandelettesDessusSVGNew_BandeContinue, t.doc);
    EXPECT_TRUE(c[0].cache);
    ASSERT_EQ(c[0].donnees.size(), 2u);  // the one row passing over
    EXPECT_EQ(c[0].donnees[0], "M 200,201 L 202,203 L 204,205 L 206,207");
    EXPECT_EQ(c[0].donnees[1], "M 214,215 L 212,213 L 210,211 L 208,209");
    EXPECT_NE(c[0].styles[0].find("stroke-linejoin:miter;stroke-opacity:1.0000000;\""), std::string::npos);
}

TEST(CalquesDeFond, SansBrinOuSansBandeRienNEstEcrit) {
    Tables sansBande({2}, 0);
    EXPECT_TRUE(Couches(EcritureFondBandelettesDessousSVGNew_BandeContinue, sansBande.doc).empty());
    EXPECT_TRUE(Couches(EcritureContourBandelettesDessusSVGNew_BandeContinue, sansBande.doc).empty());
    EXPECT_EQ(Couches(EcritureTraitMedianDessousSVGNew_BandeContinue, sansBande.doc).size(), 1u);
    Tables sansBrin({2}, 1);
    sansBrin.doc.NombreBandesIndependantes = 0;
    for (Ecrivain e : {EcritureFondBandelettesDessousSVGNew_BandeContinue, EcritureContourBandelettesDessousSVGNew_BandeContinue,
                       EcritureTraitMedianDessousSVGNew_BandeContinue, EcritureTraitMedianDessusSVGNew_BandeContinue})
        EXPECT_TRUE(Couches(e, sansBrin.doc).empty());
}

TEST(CalquesMedians, DessousUnCheminFermeParBrinDessusUnParMorceau) {
    Tables t({3, 2}, 1);
    t.doc.LargeurTraitMedian = 2;
    t.doc.ListeParametresAffichageWindow[3] = true;
    const auto dessous = Couches(EcritureTraitMedianDessousSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(dessous.size(), 2u);
    EXPECT_EQ(dessous[0].nom, "Middle line below 1");
    EXPECT_FALSE(dessous[0].cache);
    for (size_t b = 0; b < 2; ++b) {
        ASSERT_EQ(dessous[b].donnees.size(), 1u);
        const std::string& d = dessous[b].donnees[0];
        EXPECT_EQ(export_test::Compter(d, " C "), b == 0 ? 6 : 4);
        EXPECT_EQ(d.substr(d.size() - 3), " z ");
        EXPECT_EQ(d.rfind("M 50,0 C", 0), 0u);
    }
    const auto dessus = Couches(EcritureTraitMedianDessusSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(dessus.size(), 2u);
    EXPECT_EQ(dessus[1].nom, "Middle line above 2");
    EXPECT_EQ(dessus[0].donnees.size(), 3u);
    for (const std::string& d : dessus[0].donnees) {
        EXPECT_EQ(export_test::Compter(d, " C "), 1);
        EXPECT_EQ(d.find(" z "), std::string::npos);
    }
    // Straight pieces: three segments a row, mitre joins unless torsion is on.
    t.doc.ListeParametresCourbeStringWindow[1] = "VORONOÏ";
    auto droit = Couches(EcritureTraitMedianDessousSVGNew_BandeContinue, t.doc);
    EXPECT_EQ(export_test::Compter(droit[0].donnees[0], " L "), 18);
    EXPECT_NE(droit[0].styles[0].find("stroke-linejoin:miter;"), std::string::npos);
    t.doc.ListeParametresCourbeBooleanWindow[4] = true;
    droit = Couches(EcritureTraitMedianDessusSVGNew_BandeContinue, t.doc);
    EXPECT_EQ(droit[0].donnees.size(), 9u);
    EXPECT_NE(droit[0].styles[0].find("stroke-linejoin:round;"), std::string::npos);
    // Without the diaeresis the method is another one: curved.
    t.doc.ListeParametresCourbeStringWindow[1] = "Voronoi";
    EXPECT_EQ(export_test::Compter(Couches(EcritureTraitMedianDessousSVGNew_BandeContinue, t.doc)[0].donnees[0], " C "), 6);
}

// The rows each trait received in the recompute: two median rows per half
// here, the second strand's second trait with no row for its half B (a half
// that no side takes), which leaves a gap in the strand's line.
TEST(CalquesMedians, LesLignesEnregistreesParTraitEtLesTrous) {
    Tables t({1, 2}, 1);
    t.doc.ArrayTraitsMedian.Redim(10, 11);
    t.doc.ArrayTraitsContourFond.Redim(10, 22);
    // Strand 1: one trait, four rows along the x axis, back to its start.
    const double xs[] = {0, 10, 20, 10, 0};
    for (int k = 0; k < 4; ++k) Tables::Ecrire(t.doc.ArrayTraitsMedian, k + 1, {xs[k], 0, 1, 1, 2, 2, xs[k + 1], 0});
    // Strand 2: trait 2 with four rows from (100, 0) to (140, 0), trait 3
    // with two rows from (150, 0) to (170, 0).
    for (int k = 0; k < 6; ++k) {
        const double x0 = k < 4 ? 100 + 10 * k : 150 + 10 * (k - 4);
        Tables::Ecrire(t.doc.ArrayTraitsMedian, k + 5, {x0, 0, 1, 1, 2, 2, x0 + 10, 0});
    }
    auto& lignes = t.doc.LignesExportParTrait;
    lignes.resize(4);
    lignes[1] = {{1, 2}, {3, 4}, {1, 2}, {3, 4}};
    lignes[2] = {{5, 6}, {7, 8}, {5, 6}, {7, 8}};
    lignes[3] = {{9, 10}, {}, {9, 10}, {}};
    const auto c = Couches(EcritureTraitMedianDessousSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].donnees[0], "M 0,0 C 1,1 2,2 10,0 C 1,1 2,2 20,0 C 1,1 2,2 10,0 C 1,1 2,2 0,0 z ");
    EXPECT_EQ(c[1].donnees[0],
              "M 100,0 C 1,1 2,2 110,0 C 1,1 2,2 120,0 C 1,1 2,2 130,0 C 1,1 2,2 140,0 M 150,0 C 1,1 2,2 160,0 C 1,1 2,2 170,0");
    // The outline rows of a band: the trait's rows in table order.
    const auto fonds = Couches(EcritureFondBandelettesDessousSVGNew_BandeContinue, t.doc);
    ASSERT_EQ(fonds.size(), 2u);
    EXPECT_EQ(fonds[0].donnees.size(), 4u);
    EXPECT_EQ(fonds[1].donnees.size(), 6u);
}

// The paths of a strand's median rows, shared by the SVG and Illustrator
// writers: rows given by their start and end x (y = 0, or the y given).
TEST(CheminsDuBrin, ANewSubPathAtEachGapAndClosedOnlyWithoutOne) {
    struct Ligne {
        double x0, x1, y1 = 0;
    };
    struct Cas {
        const char* nom;
        std::vector<Ligne> lignes;
        std::vector<int> nouveaux, derniers;  // indices (from 0)
        bool ferme;
    };
    const Cas cas[] = {
        {"closed chain", {{0, 10}, {10, 20}, {20, 10}, {10, 0}}, {0}, {3}, true},
        {"open chain", {{0, 10}, {10, 20}, {20, 30}}, {0}, {2}, false},
        {"gap in the middle, back to the start", {{0, 10}, {10, 20}, {30, 10}, {10, 0}}, {0, 2}, {1, 3}, false},
        {"two gaps", {{0, 10}, {20, 30}, {40, 50}}, {0, 1, 2}, {0, 1, 2}, false},
        {"within a pixel meets", {{0, 10}, {11, 20, 1}, {20, 0.5}}, {0}, {2}, true},
        {"a pixel and a half does not", {{0, 10}, {11.5, 20}}, {0, 1}, {0, 1}, false},
        {"one row back on itself", {{0, 0.5}}, {0}, {0}, true},
        {"nothing", {}, {}, {}, false},
    };
    for (const Cas& c : cas) {
        DoubleArray2D t;
        t.Redim(static_cast<int>(c.lignes.size()), 11);
        std::vector<int> rangs;
        for (size_t k = 0; k < c.lignes.size(); ++k) {
            const int r = static_cast<int>(k) + 1;
            t(r, 1) = c.lignes[k].x0;
            t(r, 7) = c.lignes[k].x1;
            t(r, 8) = c.lignes[k].y1;
            rangs.push_back(r);
        }
        const std::vector<MorceauDeChemin> m = CheminsDuBrin(t, rangs);
        ASSERT_EQ(m.size(), c.lignes.size()) << c.nom;
        std::vector<int> nouveaux, derniers;
        for (size_t k = 0; k < m.size(); ++k) {
            EXPECT_EQ(m[k].ligne, static_cast<int>(k) + 1) << c.nom;
            if (m[k].nouveau) nouveaux.push_back(static_cast<int>(k));
            if (m[k].dernier) derniers.push_back(static_cast<int>(k));
            EXPECT_EQ(m[k].ferme, c.ferme && k + 1 == m.size()) << c.nom << " row " << k;
        }
        EXPECT_EQ(nouveaux, c.nouveaux) << c.nom;
        EXPECT_EQ(derniers, c.derniers) << c.nom;
    }
}

// ---- How the fill pieces of a band meet ---------------------------------------------------

// Straight pieces of a band along the x axis: row r spans x0..x1 between
// y0 (edge 1) and y1 (edge 2), its corners a third of the way in, over
// (column 0 at 1) or under.
struct Pieces {
    DoubleArray2D t;
    explicit Pieces(int rangs) { t.Redim(rangs, 22); }
    void Piece(int r, double x0, double x1, double y0, double y1, bool dessus) {
        const double a = x0 + 0.3 * (x1 - x0), b = x0 + 0.7 * (x1 - x0);
        export_test::TablesDeBrins::Ecrire(t, r, {x0, y0, a, y0, b, y0, x1, y0, x0, y1, a, y1, b, y1, x1, y1});
        t(r, 0) = dessus ? 1 : -1;
    }
};

// The points an outline of straight pieces passes, its start first.
std::vector<PointDeBord> Passe(const ContourDeFond& c) {
    std::vector<PointDeBord> r = {c.depart};
    for (const TronconDeFond& m : c.troncons) {
        EXPECT_FALSE(m.cubique);
        r.push_back(m.fin);
    }
    return r;
}

void Attendu(const std::vector<PointDeBord>& vu, const std::vector<PointDeBord>& attendu, const char* quoi) {
    ASSERT_EQ(vu.size(), attendu.size()) << quoi;
    for (size_t k = 0; k < vu.size(); ++k) {
        EXPECT_NEAR(vu[k].x, attendu[k].x, 1e-9) << quoi << " point " << k;
        EXPECT_NEAR(vu[k].y, attendu[k].y, 1e-9) << quoi << " point " << k;
    }
}

const auto kPage = [](double x, double y) { return PointDeBord{x, y}; };

// Two pieces of one layer that meet: the first painted runs on under the
// second up to the middle of its edges, so that the second's smoothed end
// lies on the band's colour whatever the scale; the second keeps its side
// where it is. A side against nothing reaches half a unit across.
TEST(JointsDesMorceaux, LePremierPeintPasseSousLaMoitieDuSuivant) {
    Pieces p(2);
    p.Piece(1, 0, 10, 0, 4, false);
    p.Piece(2, 10, 20, 0, 4, true);
    const std::vector<JointsDuMorceau> j = JointsDesMorceaux(p.t, {1, 2}, 0, 1, false);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].sousFin.ligne, 2);
    EXPECT_FALSE(j[0].sousFin.parSaFin);
    EXPECT_EQ(j[0].sousDebut.ligne, 0);
    EXPECT_EQ(j[0].debut, 0.5);
    EXPECT_EQ(j[1].sousFin.ligne + j[1].sousDebut.ligne, 0);
    EXPECT_EQ(j[1].debut, 0);
    EXPECT_EQ(j[1].fin, 0.5);
    Attendu(Passe(ContourDuFond(p.t, 1, true, j[0], kPage)),
            {{-0.5, 0}, {3, 0}, {7, 0}, {10, 0}, {13, 0}, {15, 0}, {15, 4}, {13, 4}, {10, 4}, {7, 4}, {3, 4},
             {-0.5, 4}, {-0.5, 0}},
            "the first piece");
    Attendu(Passe(ContourDuFond(p.t, 2, true, j[1], kPage)),
            {{10, 0}, {13, 0}, {17, 0}, {20.5, 0}, {20.5, 4}, {17, 4}, {13, 4}, {10, 4}, {10, 0}}, "the second piece");
    // A layer of the over fills alone: the under piece is not there.
    const std::vector<JointsDuMorceau> dessus = JointsDesMorceaux(p.t, {1, 2}, 0, 1, true);
    EXPECT_EQ(dessus[1].sousDebut.ligne + dessus[1].sousFin.ligne, 0);
}

// Where a strand closes, its first piece and its last meet too; two pieces
// only meet once.
TEST(JointsDesMorceaux, LePremierEtLeDernierSeRejoignent) {
    Pieces p(3);
    p.Piece(1, 0, 10, 0, 4, false);
    p.Piece(2, 10, 20, 0, 4, false);
    p.Piece(3, -10, 0, 0, 4, false);
    const std::vector<JointsDuMorceau> j = JointsDesMorceaux(p.t, {1, 2, 3}, 0, 1, false);
    EXPECT_EQ(j[0].sousFin.ligne, 2);
    EXPECT_EQ(j[0].sousDebut.ligne, 3);
    EXPECT_TRUE(j[0].sousDebut.parSaFin);
    EXPECT_EQ(j[2].fin, 0);
    EXPECT_EQ(j[2].debut, 0.5);
    EXPECT_EQ(j[1].sousFin.ligne + j[1].sousDebut.ligne + j[2].sousFin.ligne + j[2].sousDebut.ligne, 0);
}

// In a layer of over fills, where the band changes level the over piece is
// drawn back half a unit and leaves the near half of the ring laid on it to
// that ring (drawn back as far): no ring's end lies under the smoothed end
// of the ring on it. Without the ring above, each ring is drawn back a unit
// further than the one laid on it.
TEST(JointsDesMorceaux, AuChangementDeNiveauLAnneauDessousLaisseLaMoitieDeCeluiDuDessus) {
    Pieces p(4);
    p.Piece(1, 0, 10, 0, 4, false);
    p.Piece(2, 10, 20, 0, 4, true);
    p.Piece(3, 0, 10, 1, 3, false);
    p.Piece(4, 10, 20, 1, 3, true);
    const std::vector<JointsDuMorceau> j = JointsDesMorceaux(p.t, {1, 2}, 0, 2, true, {3, 4});
    EXPECT_EQ(j[1].debut, -0.5);
    EXPECT_EQ(j[1].anneauDebut.ligne, 4);
    EXPECT_FALSE(j[1].anneauDebut.parSaFin);
    EXPECT_EQ(j[1].fin, 0.5);
    Attendu(Passe(ContourDuFond(p.t, 2, true, j[1], kPage)),
            {{10.5, 0}, {13, 0}, {17, 0}, {20.5, 0}, {20.5, 4}, {17, 4}, {13, 4}, {10.5, 4}, {10.5, 3}, {13, 3},
             {15.25, 3}, {15.25, 1}, {13, 1}, {10.5, 1}, {10.5, 0}},
            "the over piece of the widest ring");
    // The ring on top is drawn back as far, and no further.
    const std::vector<JointsDuMorceau> haut = JointsDesMorceaux(p.t, {3, 4}, 1, 2, true);
    EXPECT_EQ(haut[1].debut, -0.5);
    EXPECT_EQ(haut[1].anneauDebut.ligne, 0);
    const std::vector<JointsDuMorceau> marches = JointsDesMorceaux(p.t, {1, 2}, 0, 2, true);
    EXPECT_EQ(marches[1].debut, -1.5);
    EXPECT_EQ(marches[1].anneauDebut.ligne, 0);
}

}  // namespace

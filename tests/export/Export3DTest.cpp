// The 3-D export over small export tables laid out as the export recompute
// leaves them, and its command: the file of no strand, the curves and their
// points, handles and heights, the numbering of the curves, the centring on
// the page box, traits cut into several pieces, the proposed name, a
// cancelled dialog and a document that shows only its graph.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "Lecture3D.h"
#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "export/ExportCommandes.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Text.h"

namespace {

using export_test::Point3D;

// A document whose trait table holds strands of the given lengths and whose
// median table holds two rows per trait in strand order (no rows recorded per
// trait). Row r runs from P(r) to P(r + 1) of its strand's closed chain, with
// its control points a third and two thirds of the way; its sign is
// `signe(r)`. The page box is 200 x 100 at (-50, -20).
struct Tables {
    DocumentModel doc;
    std::vector<int> premieres;  // each strand's first median row

    template <class Signe>
    Tables(const std::vector<int>& longueurs, Signe signe) {
        Globals::LangueCompilation = "english";
        int traits = 0;
        for (int n : longueurs) traits += n;
        doc.NombreBandesIndependantes = static_cast<int>(longueurs.size());
        doc.ArrayStringBandelettes.Redim(traits, 46);
        doc.ArrayTraitsMedian.Redim(2 * traits, 11);
        int t = 1, row = 1, brin = 0;
        for (int n : longueurs) {
            premieres.push_back(row);
            for (int k = 0; k < n; ++k) doc.ArrayStringBandelettes(t++, Trait::kLongueurBande) = n;
            const int m = 2 * n;
            ++brin;
            for (int k = 0; k < m; ++k, ++row) {
                const Point3D a = P(k, m, brin), b = P(k + 1, m, brin);
                const double v[] = {a.x, a.y, a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3, a.x + 2 * (b.x - a.x) / 3,
                                    a.y + 2 * (b.y - a.y) / 3, b.x, b.y};
                for (int c = 0; c < 8; ++c) doc.ArrayTraitsMedian(row, c + 1) = v[c];
                doc.ArrayTraitsMedian(row, 0) = signe(row);
                doc.ArrayTraitsMedian(row, 9) = 10;
            }
        }
        doc.OrigineXDocument = -50;
        doc.OrigineYDocument = -20;
        doc.LargeurDocument = 200;
        doc.HauteurDocument = 100;
    }
    // Point k of a closed chain of m points on a circle whose radius grows
    // with the strand (so two strands never share a point).
    static Point3D P(int k, int m, int brin) {
        const double a = 6.283185307179586 * (k % m) / m, r = 10.0 + 10 * brin;
        return {std::round(r * std::cos(a) * 1000) / 1000, std::round(r * std::sin(a) * 1000) / 1000, 0};
    }
    // Row r's column pair (x, y) as the file writes it, at height z.
    Point3D Ecrit(int row, int col, double z) const {
        return {(doc.ArrayTraitsMedian(row, col) + 50) - 100, (doc.ArrayTraitsMedian(row, col + 1) + 20) - 50, z};
    }
    std::vector<std::string> Texte() {
        export_test::Flux f;
        EcritureTraitMedianDessus_3D_BandeContinue(doc, *f);
        return f.Lignes();
    }
};

double Alterne(int row) { return row % 2 == 0 ? -1 : 1; }

TEST(Export3D, SansBrinLeFichierNaQueSesDeuxBalises) {
    Tables t({}, Alterne);
    EXPECT_EQ(t.Texte(), (std::vector<std::string>{"<Knots>", "</Knots>"}));
}

// The worked strand of one trait, line by line: the first point at the
// trait's middle, the strand's start written only where the chain closes,
// the last right handle the first row's control point at its start.
TEST(Export3D, UnBrinDUnTraitLigneParLigne) {
    Tables t({1}, [](int row) { return row == 1 ? 1.0 : -1.0; });
    // Row 1 runs (20, 0) -> (-20, 0) above the axis, row 2 back below it;
    // written less (-50, -20), less (100, 50). Row 1 passes over, but only
    // its first control point would carry that, and the chain closes there
    // at the strand's last height.
    const double lignes[2][8] = {{20, 0, 10, 5, -10, 5, -20, 0}, {-20, 0, -10, -5, 10, -5, 20, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c) t.doc.ArrayTraitsMedian(r + 1, c + 1) = lignes[r][c];
    const std::vector<std::string> attendu = {
        "<Knots>",
        "<curve name=\"CURVE1\">",
        "<spline type=\"BEZIER\">",
        "<bezpoint",
        "handleLeftType=\"FREE\" handleLeft=\"(-60 -25 -1 )\"",
        "position=\"(-70 -30 -1 )\"",
        "handleRightType=\"FREE\" handleRight=\"(-60 -35 -1 )\"",
        "/>",
        "<bezpoint",
        "handleLeftType=\"FREE\" handleLeft=\"(-40 -35 -1 )\"",
        "position=\"(-30 -30 -1 )\"",
        "handleRightType=\"FREE\" handleRight=\"(-40 -25 -1 )\"",
        "/>",
        "</spline>",
        "</curve>",
        "</Knots>",
    };
    const auto l = t.Texte();
    ASSERT_EQ(l.size(), 16u);  // 10 Q + 4 lines for the strand
    EXPECT_EQ(l, attendu);
}

// Strands of several lengths and sign patterns: every curve is named by its
// strand's number and has one point per median row, each as the table of
// points and handles says (heights of the trait's second row after the
// first control point; the closing handle at the strand's last height).
TEST(Export3D, ChaqueBrinDonneUneCourbeDeDeuxPointsParTrait) {
    struct Cas {
        std::vector<int> longueurs;
        double (*signe)(int);
    };
    const Cas cas[] = {
        {{1}, Alterne},
        {{3}, Alterne},
        {{2, 1, 4}, Alterne},
        {{2, 2}, [](int) { return 1.0; }},
        {{3}, [](int row) { return row % 2 == 0 ? 1.0 : 0.0; }},  // anything but 1 is under
        {{1, 3}, [](int row) { return row % 3 == 0 ? 1.0 : -1.0; }},
    };
    for (const Cas& c : cas) {
        Tables t(c.longueurs, c.signe);
        const auto l = t.Texte();
        size_t lignes = 2;
        for (int q : c.longueurs) lignes += 10 * static_cast<size_t>(q) + 4;
        EXPECT_EQ(l.size(), lignes);
        const auto courbes = export_test::Courbes3D(l);
        ASSERT_EQ(courbes.size(), c.longueurs.size());
        auto s = [&](int row) { return t.doc.ArrayTraitsMedian(row, 0) == 1 ? 1.0 : -1.0; };
        for (size_t k = 0; k < courbes.size(); ++k) {
            EXPECT_EQ(courbes[k].nom, "CURVE" + std::to_string(k + 1));
            const int q = c.longueurs[k], r1 = t.premieres[k];
            ASSERT_EQ(courbes[k].points.size(), static_cast<size_t>(2 * q));
            for (int i = 1; i <= q; ++i) {
                const int a = r1 + 2 * i - 2, b = a + 1;  // R(2i-1), R(2i)
                const auto& milieu = courbes[k].points[static_cast<size_t>(2 * i - 2)];
                const auto& fin = courbes[k].points[static_cast<size_t>(2 * i - 1)];
                EXPECT_EQ(milieu.gauche, t.Ecrit(a, 5, s(b)));
                EXPECT_EQ(milieu.position, t.Ecrit(a, 7, s(b)));
                EXPECT_EQ(milieu.droite, t.Ecrit(b, 3, s(b)));
                EXPECT_EQ(fin.gauche, t.Ecrit(b, 5, s(b)));
                EXPECT_EQ(fin.position, t.Ecrit(b, 7, s(b)));
                if (i < q)
                    EXPECT_EQ(fin.droite, t.Ecrit(b + 1, 3, s(b + 1)));
                else
                    EXPECT_EQ(fin.droite, t.Ecrit(r1, 3, s(b)));
            }
        }
    }
}

// A trait passing over at its first half and under at its second (the
// strand's second trait, rows 3 and 4): the right handle written just before
// its middle is at +1; the middle (both handles and position) and the left
// handle and position of the trait's end at -1.
TEST(Export3D, LaHauteurChangeApresLaPremierePoignee) {
    Tables t({2}, [](int row) { return row == 3 ? 1.0 : -1.0; });
    const auto c = export_test::Courbes3D(t.Texte());
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(c[0].points.size(), 4u);
    EXPECT_EQ(c[0].points[1].droite.z, 1);
    const auto& milieu = c[0].points[2];
    const auto& fin = c[0].points[3];
    for (double z : {milieu.gauche.z, milieu.position.z, milieu.droite.z, fin.gauche.z, fin.position.z}) EXPECT_EQ(z, -1);
    // Everything of the first trait (rows 1 and 2 under) is at -1 but the
    // handle that leaves it into the second trait.
    for (double z : {c[0].points[0].gauche.z, c[0].points[0].position.z, c[0].points[0].droite.z,
                     c[0].points[1].gauche.z, c[0].points[1].position.z})
        EXPECT_EQ(z, -1);
}

// Every export numbers its curves from 1, whatever the last one wrote.
TEST(Export3D, LesCourbesSontNumeroteesDeUnAChaqueFichier) {
    Tables t({1, 2}, Alterne);
    ModuleExportSVG::Numero_Courbe_Fermee = 41;
    for (int fois = 0; fois < 2; ++fois) {
        const auto c = export_test::Courbes3D(t.Texte());
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0].nom, "CURVE1");
        EXPECT_EQ(c[1].nom, "CURVE2");
        EXPECT_EQ(ModuleExportSVG::Numero_Courbe_Fermee, 2);
    }
}

// A trait cut into several pieces per half (the rows the recompute recorded
// for it): one point per row; the height runs smoothly from the first row's
// to the last row's over the entry half, handles in line with their point,
// and stays at the last row's over the exit half.
TEST(Export3D, UnTraitEnPlusieursMorceauxMonteSansRessaut) {
    for (int parMoitie : {1, 2, 3}) {
        const int m = 2 * parMoitie;
        Tables t({1}, [](int) { return 0.0; });
        // Rebuild the median table: m rows for the strand's one trait.
        t.doc.ArrayTraitsMedian.Redim(m, 11);
        for (int k = 0; k < m; ++k) {
            const int row = k + 1;
            const double x0 = 10.0 * k, x1 = 10.0 * (k + 1);
            const double v[] = {x0, 0, x0 + 3, 1, x1 - 3, 1, k + 1 == m ? 0.0 : x1, 0};
            for (int c = 0; c < 8; ++c) t.doc.ArrayTraitsMedian(row, c + 1) = v[c];
            t.doc.ArrayTraitsMedian(row, 0) = k == 0 ? 1 : -1;
        }
        t.doc.LignesExportParTrait.assign(2, {});
        for (int k = 0; k < parMoitie; ++k) {
            t.doc.LignesExportParTrait[1].medianA.push_back(k + 1);
            t.doc.LignesExportParTrait[1].medianB.push_back(parMoitie + k + 1);
        }
        const auto c = export_test::Courbes3D(t.Texte());
        ASSERT_EQ(c.size(), 1u) << parMoitie;
        ASSERT_EQ(c[0].points.size(), static_cast<size_t>(m)) << parMoitie;
        const auto& p = c[0].points;
        double avant = 1;
        for (int k = 0; k < m; ++k) {
            const auto& e = p[static_cast<size_t>(k)];
            EXPECT_EQ(e.position.x, t.Ecrit(k + 1, 7, 0).x) << parMoitie << " " << k;
            EXPECT_LE(e.position.z, avant) << parMoitie << " " << k;
            EXPECT_GE(e.position.z, -1) << parMoitie << " " << k;
            // The two handles of a point and the point itself lie on one line
            // in height as in plan (equal steps of the same cubic).
            EXPECT_NEAR(e.position.z - e.gauche.z, e.droite.z - e.position.z, 1e-12) << parMoitie << " " << k;
            avant = e.position.z;
        }
        // The entry half ends at the exit half's height, which it keeps.
        for (int k = parMoitie - 1; k < m; ++k) EXPECT_EQ(p[static_cast<size_t>(k)].position.z, -1) << parMoitie;
        // Only the first control point is at the first row's height.
        EXPECT_EQ(p[static_cast<size_t>(m - 1)].droite.z, -1);
        if (parMoitie > 1) {
            EXPECT_GT(p[0].position.z, -1);
            EXPECT_LT(p[0].position.z, 1);
        }
    }
}

// ---- The command ---------------------------------------------------------------------------

TEST(Export3D, NomPropose) {
    const std::pair<const char*, const char*> cas[] = {
        {"Noeud", "Noeud.xml"}, {"a.b.vmn", "a.xml"}, {"Sans titre.vmn", "Sans titre.xml"}, {".vmn", ".xml"}, {"", ".xml"}};
    for (const auto& [titre, nom] : cas) {
        DocumentModel doc;
        doc.Title = titre;
        std::string propose;
        ExportFormat_3D(doc, [&](std::string_view n, const fw::FileType& type) {
            propose = std::string(n);
            EXPECT_EQ(type.Extensions.front(), ".xml");
            return fw::FolderItem();
        });
        EXPECT_EQ(propose, nom) << titre;
    }
}

// A cancelled dialog writes nothing and recomputes nothing.
TEST(Export3D, UnDialogueAnnuleNeChangeRien) {
    Tables t({2}, Alterne);
    const int lignes = t.doc.ArrayTraitsMedian.Ubound1();
    t.doc.ModeRefreshNouveauGraphe = true;
    ExportFormat_3D(t.doc, [](std::string_view, const fw::FileType&) { return fw::FolderItem(); });
    EXPECT_EQ(t.doc.ArrayTraitsMedian.Ubound1(), lignes);
    EXPECT_EQ(t.doc.OrigineXDocument, -50);
    EXPECT_FALSE(t.doc.ModeExport);
    EXPECT_TRUE(t.doc.ModeRefreshNouveauGraphe);
}

// A document that shows only its graph has no strand: its file is a
// well-formed file without curves (not an empty file), whatever another
// document's display says, and its tables are left as they were.
TEST(Export3D, LeGrapheSeulDonneUnFichierSansCourbe) {
    Tables t({2}, Alterne);
    t.doc.ListeParametresAffichageWindow[7] = true;
    Globals::ListeParametresAffichagePalette[7] = false;
    const auto f = export_test::NouveauFichier(".xml");
    ExportFormat_3D(t.doc, [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
    EXPECT_EQ(export_test::Lignes(export_test::Lire(f)), (std::vector<std::string>{"<Knots>", "</Knots>"}));
    if (outils_test::Disponibles({"xmllint"})) {
        EXPECT_TRUE(export_test::XmlBienForme(f));
    }
    EXPECT_EQ(t.doc.ArrayTraitsMedian.Ubound1(), 4);
    EXPECT_FALSE(t.doc.ModeExport);
}

}  // namespace

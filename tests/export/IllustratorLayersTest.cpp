// The layer writers of the Illustrator export over small tables laid out as
// the export recompute leaves them: one layer per strand (and band), its name
// by the interface language, its visibility by the kind's own display switch,
// the paths each holds (styles, pieces, paint), the median line's one closed
// path per strand, and the page with y upwards; the graph layers' shapes,
// and visibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "IllustratorTestSupport.h"
#include "TablesDeBrins.h"
#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "export/IllustratorGraphLayers.h"
#include "export/IllustratorPrimitives.h"
#include "export/IllustratorStrandLayers.h"
#include "framework/core/Text.h"

namespace {

using Ecrivain = void (*)(DocumentModel&, fw::TextOutputStream&);

// A path as written: its style line, its move line, its pieces and its paint.
struct Chemin {
    std::string style, depart;
    std::vector<std::string> morceaux;
    std::string peinture;
};

struct Calque {
    std::string nom;
    int visible = -1;
    std::vector<Chemin> chemins;
};

bool Finit(const std::string& l, const char* fin) {
    const std::string f(fin);
    return l.size() >= f.size() && l.compare(l.size() - f.size(), f.size(), f) == 0;
}

// The layers a writer writes, each path read back by its lines.
std::vector<Calque> Calques(Ecrivain ecrire, DocumentModel& doc) {
    ai_test::Flux f;
    ecrire(doc, *f);
    const std::vector<std::string> l = f.Lignes();
    std::vector<Calque> r;
    for (size_t i = 0; i < l.size(); ++i) {
        if (l[i] == "%AI5_BeginLayer") {
            Calque c;
            c.visible = fw::ToInt32(fw::Val(l[i + 1]));
            c.nom = l[i + 2].substr(1, l[i + 2].size() - 5);
            r.push_back(c);
            i += 2;
        } else if (Finit(l[i], "  Xa")) {
            Chemin c;
            c.style = l[i + 2];
            c.depart = l[i + 3];
            i += 4;
            for (; i < l.size() && (Finit(l[i], " l") || Finit(l[i], " c")); ++i) c.morceaux.push_back(l[i]);
            c.peinture = l[i];
            r.back().chemins.push_back(c);
        }
    }
    return r;
}

// The numbers of a line, its operator left out.
std::vector<double> Nombres(const std::string& ligne) {
    std::vector<double> r;
    for (std::string_view champ : fw::SplitFields(ligne, " "))
        if (!champ.empty() && (std::isdigit(static_cast<unsigned char>(champ.back())) != 0)) r.push_back(fw::Val(champ));
    return r;
}

// A document whose trait table holds strands of the given lengths, one
// median row pair and `bandes` outline row pairs per trait in the plain
// layout. Median rows run round a circle of radius 50 about (100, 200) on the
// canvas, each from where the one before ends, over and under in turn; the
// page is 300 high with its origin at (20, 30).
struct Tables : export_test::TablesDeBrins {
    Tables(const std::vector<int>& longueurs, int bandes) : TablesDeBrins(longueurs, bandes) {
        doc.OrigineXDocument = 20;
        doc.OrigineYDocument = 30;
        doc.HauteurDocument = 300;
        doc.LargeurDocument = 200;
        doc.LargeurContours = 1.5;
        doc.LargeurTraitMedian = 2;
        for (int k : {3, 4, 5}) doc.ListeParametresAffichageWindow[k] = true;
        int premier = 1;
        for (int n : longueurs) {
            const int m = 2 * n;
            for (int k = 0; k < m; ++k) {
                const int row = 2 * (premier - 1) + k + 1;
                const double a0 = 6.283185307179586 * k / m, a1 = 6.283185307179586 * (k + 1) / m;
                Ecrire(doc.ArrayTraitsMedian, row,
                       {100 + std::cos(a0) * 50, 200 + std::sin(a0) * 50, 21, 31, 22, 32, 100 + std::cos(a1) * 50,
                        200 + std::sin(a1) * 50});
                doc.ArrayTraitsMedian(row, 0) = k % 2 == 0 ? 1 : -1;
                doc.ArrayTraitsMedian(row, 11) = 255;
            }
            premier += n;
        }
        RemplirContours(255);
    }
};

struct SorteDeCalque {
    Ecrivain ecrire;
    const char* nom;  // of strand 1, band 0
    int interrupteur;  // the display switch that shows it
    bool dessus;
};

const SorteDeCalque kSortes[] = {
    {EcritureFondBandelettesDessousAINew_BandeContinue, "Strip below 1_0", 5, false},
    {EcritureFondBandelettesDessusAINew_BandeContinue, "Strip above 1_0", 5, true},
    {EcritureContourBandelettesDessousAINew_BandeContinue, "Outline below 1_0", 4, false},
    {EcritureContourBandelettesDessusAINew_BandeContinue, "Outline above 1_0", 4, true},
    {EcritureTraitMedianDessousAINew_BandeContinue, "Middle line below 1", 3, false},
    {EcritureTraitMedianDessusAINew_BandeContinue, "Middle line above 1", 3, true},
};

}  // namespace

// Every kind: a layer per strand (and band), shown by its own switch alone -
// outlines and median lines stay visible with the fills hidden - and, with
// no strand, no layer at all.
TEST(CalquesBrinsAI, LayersPerStrandShownByTheirOwnSwitch) {
    for (const SorteDeCalque& k : kSortes) {
        const bool bandes = std::string(k.nom).find('_') != std::string::npos;
        Tables t({2, 1}, 2);
        auto c = Calques(k.ecrire, t.doc);
        ASSERT_EQ(c.size(), bandes ? 4u : 2u) << k.nom;
        EXPECT_EQ(c[0].nom, k.nom);
        EXPECT_EQ(c.back().nom, bandes ? std::string(k.nom).substr(0, std::string(k.nom).size() - 3) + "2_1"
                                       : std::string(k.nom).substr(0, std::string(k.nom).size() - 1) + "2");
        for (const Calque& l : c) EXPECT_EQ(l.visible, 1) << l.nom;
        for (int s : {3, 4, 5}) {
            Tables u({2, 1}, 2);
            u.doc.ListeParametresAffichageWindow[s] = false;
            for (const Calque& l : Calques(k.ecrire, u.doc)) EXPECT_EQ(l.visible, s == k.interrupteur ? 0 : 1) << l.nom << " " << s;
        }
        Tables vide({}, 2);
        EXPECT_TRUE(Calques(k.ecrire, vide.doc).empty()) << k.nom;
    }
}

// Labels by the interface language, letter case ignored; a language without
// labels gives a blank and the number.
TEST(CalquesBrinsAI, LabelsByLanguage) {
    struct Cas {
        const char* langue;
        const char* fond;
        const char* median;
    };
    const Cas cas[] = {
        {"french", "Fonds dessous 1_0", "Trait median dessus 1"},
        {"English", "Strip below 1_0", "Middle line above 1"},
        {"spanish", "Strip below 1_0", "Middle line above 1"},
        {"deutsch", " 1_0", " 1"},
    };
    for (const Cas& k : cas) {
        Tables t({1}, 1);
        Globals::LangueCompilation = k.langue;
        EXPECT_EQ(Calques(EcritureFondBandelettesDessousAINew_BandeContinue, t.doc)[0].nom, k.fond) << k.langue;
        EXPECT_EQ(Calques(EcritureTraitMedianDessusAINew_BandeContinue, t.doc)[0].nom, k.median) << k.langue;
    }
    Globals::LangueCompilation = "english";
}

// What each band layer holds: under, every half; over, the halves whose side
// is +1. Fills are one closed filled path per half, outlines two open stroked
// edges; curved sides as cubics, straight ones as polylines.
TEST(CalquesBrinsAI, BandPathsByKindAndSides) {
    struct Cas {
        Ecrivain ecrire;
        const char* methode;
        size_t chemins;    // in the layer of strand 1, band 0 (two traits: two rows under, one over)
        const char* style;
        size_t courbes, droits;
        const char* peinture;
    };
    const Cas cas[] = {
        {EcritureFondBandelettesDessousAINew_BandeContinue, "Interpolation", 4, "1 J 0 j 0.2 w", 2, 2, "b"},
        {EcritureFondBandelettesDessusAINew_BandeContinue, "Interpolation", 2, "1 J 0 j 0.2 w", 2, 2, "b"},
        {EcritureFondBandelettesDessousAINew_BandeContinue, "Zellige", 4, "1 J 0 j 0.2 w", 0, 8, "b"},
        {EcritureContourBandelettesDessousAINew_BandeContinue, "Interpolation", 8, "2 J 2 j 1.5 w", 1, 0, "S"},
        {EcritureContourBandelettesDessusAINew_BandeContinue, "Interpolation", 4, "2 J 2 j 1.5 w", 1, 0, "S"},
        {EcritureContourBandelettesDessousAINew_BandeContinue, "ALHAMBRA", 8, "2 J 1 j 1.5 w", 0, 3, "S"},
    };
    for (const Cas& k : cas) {
        Tables t({2, 1}, 2);
        t.doc.ListeParametresCourbeStringWindow[1] = k.methode;
        const auto c = Calques(k.ecrire, t.doc);
        ASSERT_EQ(c.size(), 4u);
        ASSERT_EQ(c[0].chemins.size(), k.chemins) << k.methode << " " << k.style;
        for (const Chemin& p : c[0].chemins) {
            EXPECT_EQ(p.style, k.style);
            EXPECT_EQ(p.peinture, k.peinture);
            size_t courbes = 0, droits = 0;
            for (const std::string& m : p.morceaux) (Finit(m, " c") ? courbes : droits)++;
            EXPECT_EQ(courbes, k.courbes) << k.methode << " " << k.style;
            EXPECT_EQ(droits, k.droits) << k.methode << " " << k.style;
        }
    }
}

// The median line: under, one closed path through the whole strand (two
// cubics a trait, moved to only at the strand's start); over, one open path
// per over half. Straight: three segments a half, bevel joins with torsion,
// round joins without; curved always bevel. Caps projecting.
TEST(CalquesBrinsAI, MedianLinePaths) {
    struct Cas {
        const char* methode;
        bool torsion;
        Ecrivain ecrire;
        size_t chemins, morceaux;  // in strand 1's layer (three traits)
        const char* style;
        const char* peinture;
    };
    const Cas cas[] = {
        {"Interpolation", false, EcritureTraitMedianDessousAINew_BandeContinue, 1, 6, "2 J 2 j 2 w", "s"},
        {"Interpolation", true, EcritureTraitMedianDessusAINew_BandeContinue, 3, 1, "2 J 2 j 2 w", "S"},
        {"Voronoï", false, EcritureTraitMedianDessousAINew_BandeContinue, 1, 18, "2 J 1 j 2 w", "s"},
        {"VORONOÏ", true, EcritureTraitMedianDessousAINew_BandeContinue, 1, 18, "2 J 2 j 2 w", "s"},
        {"zellige", false, EcritureTraitMedianDessusAINew_BandeContinue, 9, 1, "2 J 1 j 2 w", "S"},
        // Without the diaeresis the method is another one: curved.
        {"Voronoi", false, EcritureTraitMedianDessousAINew_BandeContinue, 1, 6, "2 J 2 j 2 w", "s"},
    };
    for (const Cas& k : cas) {
        Tables t({3, 2}, 1);
        t.doc.ListeParametresCourbeStringWindow[1] = k.methode;
        t.doc.ListeParametresCourbeBooleanWindow[4] = k.torsion;
        const auto c = Calques(k.ecrire, t.doc);
        ASSERT_EQ(c.size(), 2u);
        ASSERT_EQ(c[0].chemins.size(), k.chemins) << k.methode;
        for (const Chemin& p : c[0].chemins) {
            EXPECT_EQ(p.style, k.style) << k.methode << " " << k.torsion;
            EXPECT_EQ(p.peinture, k.peinture) << k.methode;
            EXPECT_EQ(p.morceaux.size(), k.morceaux) << k.methode;
        }
    }
}

// The page has y upwards: canvas point (x, y) is written at
// (x - OrigineXDocument, HauteurDocument - (y - OrigineYDocument)). The
// under median of strand 1 starts at canvas (150, 200), its first cubic's
// controls are (21, 31) and (22, 32), and the closed path ends back at its
// start.
TEST(CalquesBrinsAI, CanvasPointsOnThePageWithYUpwards) {
    Tables t({2}, 1);
    const auto c = Calques(EcritureTraitMedianDessousAINew_BandeContinue, t.doc);
    ASSERT_EQ(c.size(), 1u);
    const Chemin& p = c[0].chemins.at(0);
    EXPECT_EQ(p.depart, "130 130 m");
    const std::vector<double> premier = Nombres(p.morceaux.at(0));
    ASSERT_EQ(premier.size(), 6u);
    EXPECT_EQ(premier[0], 1);
    EXPECT_EQ(premier[1], 300 - 1);
    EXPECT_EQ(premier[2], 2);
    EXPECT_EQ(premier[3], 300 - 2);
    EXPECT_NEAR(premier[4], 100 + 50 * std::cos(6.283185307179586 / 4) - 20, 1e-9);
    EXPECT_NEAR(premier[5], 300 - (200 + 50 * std::sin(6.283185307179586 / 4) - 30), 1e-9);
    const std::vector<double> dernier = Nombres(p.morceaux.back());
    EXPECT_NEAR(dernier[4], 130, 1e-9);
    EXPECT_NEAR(dernier[5], 130, 1e-9);
    // The colour of the row (0, 0, 255) strokes it.
    ai_test::Flux f;
    EcritureTraitMedianDessousAINew_BandeContinue(t.doc, *f);
    EXPECT_NE(f.Texte().find("0 0 1  XA\n2 J 2 j 2 w\n130 130 m\n"), std::string::npos);
}

// ---- Graph layers -----------------------------------------------------------

namespace {

// Three points on the canvas, 1-2 linked with code "1", 2-3 with code "2";
// the page's origin at (10, 20), 200 x 100.
struct Graphe {
    DocumentModel doc;
    Graphe() {
        Globals::LangueCompilation = "english";
        doc.OrigineXDocument = 10;
        doc.OrigineYDocument = 20;
        doc.LargeurDocument = 200;
        doc.HauteurDocument = 100;
        doc.CouleurFondCanvas = fw::Color(64, 76, 127);
        GraphTable& g = doc.ListBoxPointsGraphe;
        const double pts[3][2] = {{30, 40}, {90, 40}, {90, 100}};
        for (const auto& p : pts) {
            g.AddRow(fw::Str(p[0]));
            const int r = g.ListCount() - 1;
            g.SetCell(r, 1, fw::Str(p[1]));
            g.SetCell(r, 2, "000");
        }
        auto lier = [&](int a, int b, char code) {
            g.SetLinkCode(a, b, code);
            g.SetLinkCode(b, a, code);
        };
        lier(1, 2, '1');
        lier(2, 3, '2');
    }
};

}  // namespace

// The background covers the page from (0, 0) to its far corner in the canvas
// colour; it is always shown.
TEST(CalquesGrapheAI, BackgroundCoversThePage) {
    Graphe g;
    ai_test::Flux f;
    EcritureRectangleFondAI(g.doc, *f);
    const auto l = f.Lignes();
    ASSERT_GE(l.size(), 13u);
    EXPECT_EQ(l[1], "1 1 1 1 0 0 1 127 127 127 Lb");
    EXPECT_EQ(l[2], "(Background) Ln");
    EXPECT_EQ(l[3], ModuleExportIllustrator::TexteCouleurAI(g.doc.CouleurFondCanvas) + "  Xa");
    double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
    for (const std::string& s : l)
        if (Finit(s, " m") || Finit(s, " l")) {
            const auto p = Nombres(s);
            xmin = std::min(xmin, p[0]);
            xmax = std::max(xmax, p[0]);
            ymin = std::min(ymin, p[1]);
            ymax = std::max(ymax, p[1]);
        }
    EXPECT_EQ(xmin, 0);
    EXPECT_EQ(ymin, 0);
    EXPECT_EQ(xmax, 200);
    EXPECT_EQ(ymax, 100);
}

// Graph points and links: a dot of radius 2 at every point and a segment per
// link (code "2" in blue), on the page with y upwards; shown only with the
// graph-only switch.
TEST(CalquesGrapheAI, PointsAndLinksOnThePage) {
    for (bool graphe : {false, true}) {
        Graphe g;
        g.doc.ListeParametresAffichageWindow[7] = graphe;
        const auto points = Calques(EcritureGraphe1AI, g.doc);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].nom, "Graph points");
        EXPECT_EQ(points[0].visible, graphe ? 1 : 0);
        ASSERT_EQ(points[0].chemins.size(), 3u);
        // A circle starts at its rightmost point: centre (x - 10, 100 - (y - 20)) plus (2, 0).
        EXPECT_EQ(points[0].chemins[0].depart, "22 80 m");
        EXPECT_EQ(points[0].chemins[2].depart, "82 20 m");
        EXPECT_EQ(points[0].chemins[0].peinture, "B");

        const auto liens = Calques(EcritureGraphe2AI, g.doc);
        ASSERT_EQ(liens.size(), 1u);
        EXPECT_EQ(liens[0].nom, "Graph");
        EXPECT_EQ(liens[0].visible, graphe ? 1 : 0);
        std::vector<std::string> segments;
        for (const Chemin& c : liens[0].chemins)
            if (c.style == "1 J 1 j 0.5 w") segments.push_back(c.depart + " " + c.morceaux.at(0));
        EXPECT_EQ(segments, (std::vector<std::string>{"20 80 m 80 80 l", "80 80 m 80 20 l"}));
    }
}

// The graph's links and points are shown in the file exactly when the screen
// shows them: by the graph switch (1) or the graph-only switch (7), either of
// them alone.
TEST(CalquesGrapheAI, GraphLayersShownWhenTheScreenShowsTheGraph) {
    for (Ecrivain ecrire : {EcritureGraphe2AI, EcritureGraphe1AI}) {
        for (int allume = 0; allume <= 17; ++allume) {
            Graphe g;
            if (allume > 0) g.doc.ListeParametresAffichageWindow[static_cast<size_t>(allume)] = true;
            const auto c = Calques(ecrire, g.doc);
            ASSERT_EQ(c.size(), 1u);
            EXPECT_EQ(c[0].visible, allume == 1 || allume == 7 ? 1 : 0) << c[0].nom << " with switch " << allume;
        }
    }
}

// The export commands' shared steps and the SVG command's choices: the page
// boxes of the strands and of the graph (degenerate boxes included), the
// layers a drawing export writes and their order, the graph road taken by the
// document's own display, the modes, and a file that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "export/ExportCommandes.h"
#include "framework/core/Text.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// ---- Page boxes ------------------------------------------------------------------------------

struct Boite {
    double largeur, hauteur, x, y;
};

void VerifierPage(const DocumentModel& doc, const Boite& b, const std::string& quoi) {
    EXPECT_NEAR(doc.LargeurDocument, b.largeur, 1e-9) << quoi;
    EXPECT_NEAR(doc.HauteurDocument, b.hauteur, 1e-9) << quoi;
    EXPECT_NEAR(doc.OrigineXDocument, b.x, 1e-9) << quoi;
    EXPECT_NEAR(doc.OrigineYDocument, b.y, 1e-9) << quoi;
    EXPECT_EQ(doc.XDocument, doc.OrigineXDocument) << quoi;
    EXPECT_EQ(doc.YDocument, doc.OrigineYDocument) << quoi;
}

// Appends an outline row whose eight points are `points` (x, y pairs).
void LigneContour(DoubleArray2D& t, const std::vector<double>& points) {
    if (t.Ubound2() != 22) t.Redim(0, 22);
    const int r = t.AppendRow();
    for (size_t k = 0; k < points.size(); ++k) t(r, static_cast<int>(k) + 1) = points[k];
}

std::vector<double> Huit(double x0, double y0, double x1, double y1) {
    // Start, two control points, end of each of the two curves; the box
    // corners at a control point each.
    return {x0 + 1, y0 + 1, x0, y0, x0 + 2, y1, x1 - 1, y1 - 1, x1 - 1, y1 - 1, x1, y0 + 3, x0 + 1, y0 + 1, x0 + 1, y0 + 1};
}

TEST(PageDesBrins, LaBoiteDesHuitPointsEtCinqPourCentDeChaqueCote) {
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> dessous, dessus, medianes;
        std::vector<std::pair<double, double>> graphe;
        Boite attendu;
    };
    const Cas cas[] = {
        {"one under row", {Huit(10, 20, 110, 70)}, {}, {}, {}, {110, 55, 5, 17.5}},
        {"under and over rows", {Huit(10, 20, 110, 70)}, {Huit(-90, 40, 0, 220)}, {}, {}, {220, 220, -100, 10}},
        {"far and negative", {Huit(-20000, -30000, -19000, -29900)}, {Huit(-20000, 15000, -19000, 15100)}, {}, {},
         {1100, 45100 * 1.1, -20050, -30000 - 45100 * 0.05}},
        {"no outline row: the median rows' four points", {}, {}, {{0, 0, 50, 10, 60, 20, 100, 40}}, {}, {110, 44, -5, -2}},
        {"nothing drawn: the graph's points", {}, {}, {}, {{30, 40}, {130, 90}}, {110, 55, 25, 37.5}},
        {"a flat drawing: its height grown like its width",
         {{10, 20, 30, 20, 50, 20, 70, 20, 110, 20, 90, 20, 60, 20, 10, 20}}, {}, {}, {}, {110, 10, 5, 15}},
        {"a single point: 10 each way", {}, {}, {}, {{30, 40}}, {20, 20, 20, 30}},
        {"nothing at all", {}, {}, {}, {}, {0, 0, 0, 0}},
    };
    for (const Cas& c : cas) {
        DocumentModel doc;
        doc.ArrayTraitsContourFondDessous.Redim(0, 22);
        doc.ArrayTraitsContourFondDessus.Redim(0, 22);
        doc.ArrayTraitsMedian.Redim(0, 11);
        for (const auto& p : c.dessous) LigneContour(doc.ArrayTraitsContourFondDessous, p);
        for (const auto& p : c.dessus) LigneContour(doc.ArrayTraitsContourFondDessus, p);
        for (const auto& p : c.medianes) {
            const int r = doc.ArrayTraitsMedian.AppendRow();
            for (size_t k = 0; k < p.size(); ++k) doc.ArrayTraitsMedian(r, static_cast<int>(k) + 1) = p[k];
        }
        for (const auto& [x, y] : c.graphe) {
            doc.ListBoxPointsGraphe.AddRow(fw::Str(x));
            doc.ListBoxPointsGraphe.SetCell(doc.ListBoxPointsGraphe.ListCount() - 1, 1, fw::Str(y));
        }
        CalculLargeurHauteurDocumentNew(doc);
        VerifierPage(doc, c.attendu, c.nom);
        EXPECT_GE(doc.LargeurDocument, 0) << c.nom;
        EXPECT_GE(doc.HauteurDocument, 0) << c.nom;
    }
}

// Every point of the graph counts, selected or not; the strands' tables do not.
TEST(PageDuGraphe, TousLesPointsSelectionnesOuNon) {
    DocumentModel doc;
    LigneContour(doc.ArrayTraitsContourFondDessous, Huit(-500, -500, 900, 900));
    const std::pair<const char*, const char*> points[] = {{"100", "200"}, {"300", "250"}, {"150", "400"}};
    for (const auto& [x, y] : points) {
        doc.ListBoxPointsGraphe.AddRow(x);
        doc.ListBoxPointsGraphe.SetCell(doc.ListBoxPointsGraphe.ListCount() - 1, 1, y);
    }
    doc.ListBoxPointsGraphe.SetCell(1, 3, GraphTable::kSelectionMark);
    CalculLargeurHauteurDocument_GRAPHE(doc);
    VerifierPage(doc, {220, 220, 90, 190}, "graph");
}

// ---- The SVG command -------------------------------------------------------------------------

struct Calque {
    std::string nom;
    bool cache = false;
    bool operator==(const Calque&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Calque& c) { return o << c.nom << (c.cache ? " (hidden)" : ""); }

std::vector<Calque> Calques(const std::filesystem::path& f) {
    const auto l = export_test::Lignes(export_test::Lire(f));
    std::vector<Calque> r;
    for (size_t i = 0; i + 4 < l.size(); ++i) {
        if (l[i] != "  <g") continue;
        const std::string& lib = l[i + 1];
        r.push_back({lib.substr(lib.find('"') + 1, lib.rfind('"') - lib.find('"') - 1),
                     l[i + 4] == "     style=\"display:none\">"});
    }
    return r;
}

// A 3 x 3 knot (one strand), drawn with the factory settings.
struct Petit : DocRendu {
    Petit() {
        Globals::LangueCompilation = "english";
        largeur = 200;
        hauteur = 200;
        Grille(3, 60, 60, 30);
        Redessiner();
    }
    std::filesystem::path SVG(bool tout, const std::string& type = "Full") {
        const auto f = export_test::NouveauFichier(".svg");
        doc.TypeExportSVG = type;
        doc.ExportAllLayers = tout;
        ExportFormatSVG(doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
        return f;
    }
};

std::vector<Calque> Brins(const char* sorte, bool cache, int nombre, bool bande) {
    std::vector<Calque> r;
    for (int b = 1; b <= nombre; ++b) r.push_back({std::string(sorte) + " " + std::to_string(b) + (bande ? "_0" : ""), cache});
    return r;
}

TEST(CommandeSVG, LesCouchesDansLeurOrdreCacheesQuandLEcranNeLesMontrePas) {
    Petit p;
    auto& aff = p.doc.ListeParametresAffichageWindow;
    const auto ecrits = Calques(p.SVG(true));
    // A 3 x 3 knot is three strands.
    const int n = p.doc.NombreBandesIndependantes;
    ASSERT_EQ(n, 3);
    const bool graphe = aff[1], dual = aff[2], faces = aff[9], regions = aff[8], pattes = aff[11];
    ASSERT_TRUE(aff[3] && aff[4] && aff[5]);

    std::vector<Calque> tout = {{"Background", false}, {"Languettes", !pattes}, {"Graph polygons", !faces},
                                {"Knots polygons", !regions}};
    auto ajouter = [](std::vector<Calque>& v, const std::vector<Calque>& w) { v.insert(v.end(), w.begin(), w.end()); };
    ajouter(tout, Brins("Strip below", false, n, true));
    ajouter(tout, Brins("Outline below", false, n, true));
    ajouter(tout, Brins("Middle line below", false, n, false));
    tout.push_back({"Shadows", true});
    ajouter(tout, Brins("Strip above", false, n, true));
    ajouter(tout, Brins("Outline above", false, n, true));
    ajouter(tout, Brins("Middle line above", false, n, false));
    if (Globals::Pattern) tout.push_back({"Pattern rectangle", true});
    tout.push_back({"Dual graph", !dual});
    tout.push_back({"Graph", !graphe});
    tout.push_back({"Graph points", !graphe});
    EXPECT_EQ(ecrits, tout);

    // The displayed layers only: the same without the hidden ones but the
    // shadows (written with the fills, hidden as on screen).
    std::vector<Calque> affiches;
    for (const Calque& c : tout)
        if (!c.cache || c.nom == "Shadows") affiches.push_back(c);
    EXPECT_EQ(Calques(p.SVG(false)), affiches);

    // With the "Kolam 1" style both carry the dots, after the strands.
    p.doc.PopupMenuTypeEntrelacsText = "kolam 1";
    for (bool t : {true, false}) {
        const auto c = Calques(p.SVG(t));
        const auto kolam = std::find(c.begin(), c.end(), Calque{"Points of graph", false});
        ASSERT_NE(kolam, c.end()) << t;
        EXPECT_EQ((kolam - 1)->nom, "Middle line above 3") << t;
    }
}

// The graph road follows the document's own "graph only" display, not the
// last display dialog's: only the graph's layers, shown, over the page box
// of its points.
TEST(CommandeSVG, LeGrapheSeulSuitLAffichageDuDocument) {
    Petit p;
    Globals::ListeParametresAffichagePalette[7] = true;
    auto& aff = p.doc.ListeParametresAffichageWindow;
    aff[7] = false;
    const auto dessin = Calques(p.SVG(false));
    ASSERT_FALSE(dessin.empty());
    EXPECT_EQ(dessin.front().nom, "Background");

    Globals::ListeParametresAffichagePalette[7] = false;
    aff[7] = true;
    aff[1] = false;
    aff[2] = false;
    for (bool tout : {false, true}) {
        const auto f = p.SVG(tout);
        std::vector<Calque> attendu;
        if (tout) attendu.push_back({"Dual graph", true});
        attendu.push_back({"Graph", false});
        attendu.push_back({"Graph points", false});
        EXPECT_EQ(Calques(f), attendu) << tout;
        if (outils_test::Disponibles({"xmllint"})) {
            EXPECT_TRUE(export_test::XmlBienForme(f));
        }
    }
    // The page: the graph's points (60 to 120) and 5 percent each side.
    EXPECT_NEAR(p.doc.LargeurDocument, 66, 1e-9);
    EXPECT_NEAR(p.doc.OrigineXDocument, 57, 1e-9);
    Globals::ListeParametresAffichagePalette[7] = false;
}

TEST(CommandeSVG, LesModesEtLeNomPropose) {
    struct Cas {
        const char* mode;
        bool dialogue;
    };
    const Cas cas[] = {{"Sauvegarde", true}, {"sauvegarde", true}, {"SAUVEGARDE", true}, {"Autre", false}, {"", false}};
    for (const Cas& c : cas) {
        DocumentModel doc;
        doc.Title = "Mon.noeud.vmn";
        int appels = 0;
        ExportFormatSVG(doc, c.mode, [&](std::string_view nom, const fw::FileType& type) {
            ++appels;
            EXPECT_EQ(nom, "Mon.svg");
            EXPECT_EQ(type.Extensions.front(), ".svg");
            return fw::FolderItem();
        });
        EXPECT_EQ(appels, c.dialogue ? 1 : 0) << c.mode;
    }
}

// A file that cannot be written: the user is told, no file appears, and a
// file already at the chosen place keeps its content; a written file
// replaces the former one and leaves no working file behind.
TEST(CommandeSVG, UnFichierImpossibleAEcrireEstSignale) {
    Petit p;
    std::vector<std::string> messages;
    p.doc.Hooks.Message = [&](std::string_view m) { messages.emplace_back(m); };
    const auto absent = export_test::Dossier() / "absent" / "noeud.svg";
    ExportFormatSVG(p.doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(absent); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The file \"noeud.svg\" could not be written. The folder does not exist.");
    EXPECT_FALSE(std::filesystem::exists(absent));
    EXPECT_FALSE(p.doc.ModeExport);

    const auto dossier = export_test::Dossier() / "fichier";
    std::filesystem::create_directories(dossier);
    ExportFormat_3D(p.doc, [&](std::string_view, const fw::FileType&) { return fw::FolderItem(dossier); });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "The file \"fichier\" could not be written. A folder or a special file already has this name.");
    EXPECT_TRUE(std::filesystem::is_directory(dossier));

    // The former file alone in a folder of its own: after the write the
    // folder holds that file and nothing else.
    const auto ici = export_test::Dossier() / "remplacement";
    std::filesystem::create_directories(ici);
    const auto ancien = ici / "noeud.svg";
    {
        std::ofstream(ancien) << "ancien";
    }
    messages.clear();
    ExportFormatSVG(p.doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(ancien); });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(export_test::Lire(ancien).rfind("<?xml", 0), 0u);
    EXPECT_EQ(export_test::Inventaire(ici), "noeud.svg");
}

}  // namespace

// The graph layers of the SVG export on small documents: what each layer
// draws, where, in which colour, its label and whether it is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "app/Globals.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "engine/StageDrivers.h"
#include "export/CalquesSVG.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"

namespace {

using Ecrivain = void (*)(DocumentModel&, fw::TextOutputStream&);

// A layer written into a fresh document: its lines after the header.
std::vector<std::string> Calque(Ecrivain ecrire, DocumentModel& doc) {
    export_test::Flux f;
    ModuleExportSVG::EcritureHeaderFichierSVG(*f, 100, 100);
    ecrire(doc, *f);
    auto l = f.Lignes();
    // The header written above takes 49 lines. Dropping them makes index 0 the first line of the
    // layer, and the helpers and tests below rely on fixed indices from there: 1 for the label, 4
    // for visibility. If the header gains or loses a line, this number has to follow. The erase
    // also needs at least 49 lines to be present.
    l.erase(l.begin(), l.begin() + 49);
    return l;
}

// The path data and stroke colour of every path of a layer, in order.
struct Chemin {
    // The path data without its d="" wrapper, and six hexadecimal digits without the '#'. The
    // colour is empty when the style names no stroke colour.
    std::string d, trait;
};
// Relies on the writer's line layout: "<path" alone on a line, the style on the next and the path
// data on the one after. A path laid out differently is skipped or misread, so a change of layout
// shows up here first. The loop bound keeps both look-ahead reads inside the vector.
std::vector<Chemin> Chemins(const std::vector<std::string>& lignes) {
    std::vector<Chemin> r;
    for (size_t i = 0; i + 2 < lignes.size(); ++i) {
        if (lignes[i] != "<path") continue;
        const std::string& style = lignes[i + 1];
        const size_t at = style.find("stroke:#");
        const std::string& d = lignes[i + 2];
        // The data line is d="...": three characters go at the front and one at the back, hence
        // size minus 4. The 8 is the length of "stroke:#".
        r.push_back({d.substr(3, d.size() - 4), at == std::string::npos ? "" : style.substr(at + 8, 6)});
    }
    return r;
}

// The match is on the whole line, spaces included. A layer whose fifth line differs in any way, or
// which has fewer than five lines, counts as shown.
bool Cache(const std::vector<std::string>& lignes) {
    return lignes.size() > 4 && lignes[4] == "     style=\"display:none\">";
}

// Takes the text between the first and last quotes of the layer's second line, so a label written
// as "" comes back empty. at() throws if the layer has no second line.
std::string Libelle(const std::vector<std::string>& lignes) {
    const std::string& l = lignes.at(1);
    const size_t debut = l.find('"') + 1;
    return l.substr(debut, l.rfind('"') - debut);
}

// Column 0 holds x, column 1 y and column 2 the link string, whose character k is the code of the
// link to point k. "0100" in the first row thus links point 1 to point 2. Coordinates are document
// ones; the layers subtract the origin.
void AjouterPoint(DocumentModel& doc, double x, double y, const std::string& liens) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    t.AddRow(fw::Str(x));
    const int r = t.ListCount() - 1;
    t.SetCell(r, 1, fw::Str(y));
    t.SetCell(r, 2, liens);
}

// Sets the global language for one scope. The member initialiser saves the old value before the
// constructor body overwrites it, and the destructor restores it even when a failed ASSERT leaves
// the test early.
struct Langue {
    std::string avant = Globals::LangueCompilation;
    explicit Langue(const std::string& l) { Globals::LangueCompilation = l; }
    ~Langue() { Globals::LangueCompilation = avant; }
};

// ---- Links and points -----------------------------------------------------------------

TEST(CalqueLiens, ChaqueCodeDonneSonLienEtSaMarque) {
    Langue langue("english");
    // The expected marks sit on the middle of the link, x = 50, and reach 8 to either side. The
    // link itself comes first in its own colour, then the mark, either as one stroke or as two
    // halves meeting at the middle.
    const struct {
        char code;
        std::vector<Chemin> attendu;
    } cas[] = {
        {'1', {{"M 0,0 L 100,0", "FF0000"}}},
        {'2', {{"M 0,0 L 100,0", "3232FA"}}},
        {'4', {{"M 0,0 L 100,0", "FF0000"}, {"M 58,0 L 42,0", "00FF00"}}},
        {'T', {{"M 0,0 L 100,0", "FF0000"}, {"M 50,-8 L 50,0", "00C800"}, {"M 50,8 L 50,0", "FFFF00"}}},
        {'t', {{"M 0,0 L 100,0", "FF0000"}, {"M 50,-8 L 50,0", "00C800"}, {"M 50,8 L 50,0", "FFFF00"}}},
        {'U', {{"M 0,0 L 100,0", "FF0000"}, {"M 50,8 L 50,0", "00C800"}, {"M 50,-8 L 50,0", "FFFF00"}}},
        {'V', {{"M 0,0 L 100,0", "FF0000"}, {"M 58,0 L 50,0", "00C800"}, {"M 42,0 L 50,0", "FFFF00"}}},
        {'W', {{"M 0,0 L 100,0", "FF0000"}, {"M 42,0 L 50,0", "00C800"}, {"M 58,0 L 50,0", "FFFF00"}}},
        {'0', {}},
        {'x', {}},
    };
    for (const auto& c : cas) {
        DocumentModel doc;
        // With this origin the points (-10, 20) and (90, 20) are drawn at (0, 0) and (100, 0), so
        // a layer that forgot to subtract it would fail on each code that draws.
        doc.OrigineXDocument = -10;
        doc.OrigineYDocument = 20;
        // Both rows carry the same code, each at the other point's position, and '0' at their own.
        AjouterPoint(doc, -10, 20, std::string("0") + c.code);
        AjouterPoint(doc, 90, 20, std::string(1, c.code) + "0");
        const auto chemins = Chemins(Calque(EcritureGraphe2SVG, doc));
        // The sizes must agree before the loop indexes both lists, so this is an ASSERT and not an
        // EXPECT.
        ASSERT_EQ(chemins.size(), c.attendu.size()) << c.code;
        for (size_t n = 0; n < chemins.size(); ++n) {
            EXPECT_EQ(chemins[n].d, c.attendu[n].d) << c.code << " path " << n;
            EXPECT_EQ(chemins[n].trait, c.attendu[n].trait) << c.code << " path " << n;
        }
    }
    // The bars of "3", "R" and "S" are 16 long through the middle, at their angles.
    for (const auto& [code, angle] : std::vector<std::pair<char, double>>{{'3', 1.570795}, {'R', 0.7853981633974483},
                                                                          {'S', 2.356194490192345}}) {
        DocumentModel doc;
        AjouterPoint(doc, 0, 0, std::string("0") + code);
        AjouterPoint(doc, 100, 0, std::string(1, code) + "0");
        const auto chemins = Chemins(Calque(EcritureGraphe2SVG, doc));
        ASSERT_EQ(chemins.size(), 2u) << code;
        double x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(chemins[1].d.c_str(), "M %lf,%lf L %lf,%lf", &x1, &y1, &x2, &y2), 4);
        // The y signs are reversed because SVG's y axis points down: at 45 degrees the bar runs
        // from about (55.66, -5.66) to (44.34, 5.66). The angle for '3' is 1.570795, just short of
        // a quarter turn, which moves x by about 0.00001. The tolerance is fine enough to tell it
        // from an exact right angle.
        EXPECT_NEAR(x1, 50 + 8 * std::cos(angle), 1e-9) << code;
        EXPECT_NEAR(y1, -8 * std::sin(angle), 1e-9) << code;
        EXPECT_NEAR(x2, 50 - 8 * std::cos(angle), 1e-9) << code;
        EXPECT_NEAR(y2, 8 * std::sin(angle), 1e-9) << code;
    }
}

TEST(CalqueLiens, ChaquePaireUneFoisDepuisSaLigneBasse) {
    DocumentModel doc;
    // Points 2 and 3 are linked "2" in row 2's string and "1" in row 3's:
    // row 2's code is the one drawn, once.
    AjouterPoint(doc, 0, 0, "0100");
    // The leading '1' repeats the link already given by row 1. The four strings hold four non-zero
    // codes for two links, so drawing each code would give four paths.
    AjouterPoint(doc, 10, 0, "1020");
    AjouterPoint(doc, 20, 0, "0100");
    AjouterPoint(doc, 30, 0, "0000");
    const auto chemins = Chemins(Calque(EcritureGraphe2SVG, doc));
    ASSERT_EQ(chemins.size(), 2u);
    EXPECT_EQ(chemins[0].d, "M 0,0 L 10,0");
    EXPECT_EQ(chemins[1].d, "M 10,0 L 20,0");
    EXPECT_EQ(chemins[1].trait, "3232FA");
}

TEST(CalquePoints, ChaquePointUnPointRougeMemeADixMille) {
    DocumentModel doc;
    doc.OrigineXDocument = 50;
    // 10050 - 50 = 10000, and the outline starts 2 further right, at 10002. The expected text also
    // requires the number in plain digits, with no grouping or exponent.
    AjouterPoint(doc, 10050, 0, "00");
    AjouterPoint(doc, 60, 7, "00");
    const auto chemins = Chemins(Calque(EcritureGraphe1SVG, doc));
    ASSERT_EQ(chemins.size(), 2u);
    // rfind with position 0 tests for a prefix: only the start of the outline is fixed here, and
    // the curve coordinates after it are left free.
    EXPECT_EQ(chemins[0].d.rfind("M 10002,0 C ", 0), 0u);
    EXPECT_EQ(chemins[1].d.rfind("M 12,7 C ", 0), 0u);
    EXPECT_EQ(chemins[1].trait, "000000");
}

// ---- Visibility and labels ------------------------------------------------------------------

TEST(CalquesGraphe, UnCalqueSeMontreQuandLEcranLeMontre) {
    const struct {
        const char* quoi;
        Ecrivain ecrire;
        std::vector<int> interrupteurs;  // any of them on shows the layer; none: fixed
        bool fixe;                       // the visibility when no switch decides
    } cas[] = {
        {"background", EcritureRectangleFondSVG, {}, true},
        {"links", EcritureGraphe2SVG, {1, 7}, false},
        {"points", EcritureGraphe1SVG, {1, 7}, false},
        {"faces", EcriturePolygonesGrapheSVG, {9}, false},
        {"regions", EcriturePolygonesEntrelacsSVG, {8}, false},
        {"dual graph", EcritureGrapheDualSVG, {2}, false},
        {"tabs", EcritureLanguettesSVG, {11}, false},
        {"shadows", EcritureOmbresPortees3SVGNew, {}, false},
        {"older shadows", EcritureOmbresPortees3SVG, {}, false},
        {"Kolam dots", EcriturePointsDuGrapheSVG, {}, true},
        {"tile frame", EcritureRectangleMotifSVG, {}, false},
    };
    for (const auto& c : cas) {
        // 0 stands for no switch turned on. Each other value turns on exactly one switch in a
        // fresh document, which also proves that unrelated switches leave a layer alone.
        for (int allume = 0; allume <= 17; ++allume) {
            DocumentModel doc;
            if (allume > 0) doc.ListeParametresAffichageWindow[static_cast<size_t>(allume)] = true;
            bool attendu = c.fixe;
            // A layer with switches is expected to show only when the one turned on is in its
            // list; with an empty list the fixed value stands for all 18 passes.
            if (!c.interrupteurs.empty())
                attendu = std::find(c.interrupteurs.begin(), c.interrupteurs.end(), allume) != c.interrupteurs.end();
            EXPECT_EQ(!Cache(Calque(c.ecrire, doc)), attendu) << c.quoi << " with switch " << allume;
        }
    }
}

TEST(CalquesGraphe, LesLibellesSuiventLaLangue) {
    const struct {
        Ecrivain ecrire;
        const char *fr, *en, *es, *cy;
    } cas[] = {
        {EcritureRectangleFondSVG, "Fond", "Background", "Background", ""},
        {EcritureGraphe2SVG, "Graphe", "Graph", "Graph", "Graph"},
        {EcritureGraphe1SVG, "Points du graphe", "Graph points", "Graph points", "Graph points"},
        {EcriturePolygonesGrapheSVG, "Polygones graphe", "Graph polygons", "Graph polygons", ""},
        {EcriturePolygonesEntrelacsSVG, "Polygones entrelacs", "Knots polygons", "Knots polygons", ""},
        {EcritureGrapheDualSVG, "Graphe dual", "Dual graph", "Dual graph", ""},
        {EcritureOmbresPortees3SVGNew, "Ombres", "Shadows", "Sombras", ""},
        {EcritureLanguettesSVG, "Languettes", "Languettes", "Languettes", "Languettes"},
        {EcriturePointsDuGrapheSVG, "Points du graphe", "Points of graph", "Points of graph", ""},
        {EcritureRectangleMotifSVG, "Rectangle motif", "Pattern rectangle", "Pattern rectangle", ""},
    };
    for (const auto& c : cas) {
        for (const auto& [langue, attendu] : std::vector<std::pair<std::string, std::string>>{
                 {"FRENCH", c.fr}, {"english", c.en}, {"Spanish", c.es}, {"cymraeg", c.cy}, {"deutsch", ""}}) {
            // The guard needs a name: an unnamed temporary would restore the old language before
            // the layer is written. The language names come in mixed case on purpose of the
            // comparison, and "deutsch" expects an empty label from each layer.
            Langue l(langue);
            DocumentModel doc;
            EXPECT_EQ(Libelle(Calque(c.ecrire, doc)), attendu) << c.en << " in " << langue;
        }
    }
}

// ---- Faces and regions ------------------------------------------------------------------------

TEST(CalqueFaces, ChaqueFaceUnCheminFermeDansSaCouleur) {
    // Faces are x;y; pairs ended by '/', and colours are hue;saturation;value records from 0 to 1,
    // so "0;1;1" is red and "0;0;1" white. The path returns to its first vertex before the z, even
    // with only two vertices.
    const struct {
        const char* quoi;
        std::string faces, couleurs;
        std::vector<Chemin> attendu;
    } cas[] = {
        {"empty list", "", "", {}},
        {"a triangle in red", "5;0;15;0;15;10;/", "0;1;1/", {{"M 0,0 L 10,0 L 10,10 L 0,0 z ", "FF0000"}}},
        {"two vertices", "5;0;15;0;/", "0;1;1/", {{"M 0,0 L 10,0 L 0,0 z ", "FF0000"}}},
        {"no colour record: black", "5;0;15;0;15;10;/", "", {{"M 0,0 L 10,0 L 10,10 L 0,0 z ", "000000"}}},
        {"the record without its '/' is lost", "5;0;15;0;15;10;/5;5;6;6;7;7;", "0;0;1/0;0;1/",
         {{"M 0,0 L 10,0 L 10,10 L 0,0 z ", "FFFFFF"}}},
        {"the empty front record encloses nothing", "/5;0;15;0;15;10;/", "0;0;0/0;1;1/",
         {{"M 0,0 L 10,0 L 10,10 L 0,0 z ", "FF0000"}}},
    };
    for (const auto& c : cas) {
        DocumentModel doc;
        doc.OrigineXDocument = 5;
        doc.ListePolygones = c.faces;
        // Colours pair with faces by position, empty records included. In the last case the empty
        // front record uses up "0;0;0", so the triangle takes the second colour and comes out red,
        // not black.
        doc.ListeCouleursPolygonesGraphe = c.couleurs;
        const auto chemins = Chemins(Calque(EcriturePolygonesGrapheSVG, doc));
        ASSERT_EQ(chemins.size(), c.attendu.size()) << c.quoi;
        for (size_t n = 0; n < chemins.size(); ++n) {
            EXPECT_EQ(chemins[n].d, c.attendu[n].d) << c.quoi;
            EXPECT_EQ(chemins[n].trait, c.attendu[n].trait) << c.quoi;
        }
    }
}

TEST(CalqueRegions, CotesCourbesOuDroitsParLaMethode) {
    // Two traits of seven points; the second starts where the first ends,
    // unless `ecart` moves it.
    auto region = [](double ecart) {
        std::string r;
        for (int p = 1; p <= 14; ++p) {
            // Point 8 reuses the number of point 7, so the second trait starts at (7, 70), where
            // the first one ended. With a shift of 0.5 it starts at (7.5, 70) instead, and the
            // path needs a joining L.
            const int q = p >= 8 ? p - 1 : p;
            r += fw::Str(p >= 8 ? q + ecart : q) + ";" + fw::Str(q * 10) + ";";
        }
        return r + "/";
    };
    const struct {
        const char* methode;
        double ecart;
        std::string d;
    } cas[] = {
        {"arrondi", 0, "M 1,10 C 2,20 3,30 4,40 C 5,50 6,60 7,70 C 8,80 9,90 10,100 C 11,110 12,120 13,130 L 1,10 z "},
        {"ZELLIGE", 0,
         "M 1,10 L 2,20 L 3,30 L 4,40 L 5,50 L 6,60 L 7,70 L 8,80 L 9,90 L 10,100 L 11,110 L 12,120 L 13,130 L 1,10 z "},
        {"arrondi", 0.5,
         "M 1,10 C 2,20 3,30 4,40 C 5,50 6,60 7,70 L 7.5,70 C 8.5,80 9.5,90 10.5,100 C 11.5,110 12.5,120 13.5,130 L 1,10 z "},
    };
    for (const auto& c : cas) {
        DocumentModel doc;
        // Entry 1 selects the method. "arrondi" reads a trait as a start point and two cubic
        // curves of three points each, 1 + 3 + 3 = 7. "ZELLIGE" joins the same points with
        // straight lines, so the control points become vertices.
        doc.ListeParametresCourbeStringWindow[1] = c.methode;
        doc.ListePolygonesEntrelacs = region(c.ecart);
        doc.ListeCouleursPolygonesEntrelacs = "0.5;1;1/";
        const auto lignes = Calque(EcriturePolygonesEntrelacsSVG, doc);
        const auto chemins = Chemins(lignes);
        ASSERT_EQ(chemins.size(), 1u) << c.methode;
        EXPECT_EQ(chemins[0].d, c.d) << c.methode << " " << c.ecart;
        // Hue 0.5 at full saturation and value is cyan.
        EXPECT_EQ(chemins[0].trait, "00FFFF");
    }
}

// ---- Dual graph ---------------------------------------------------------------------------------

TEST(CalqueDual, LesLignesInterieuresEtExterieures) {
    DocumentModel doc;
    doc.OrigineXDocument = 100;
    doc.OrigineYDocument = 50;
    doc.CouleurFondCanvas = {255, 255, 255};
    AjouterPoint(doc, 110, 80, "000");
    AjouterPoint(doc, 140, 70, "000");
    AjouterPoint(doc, 170, 80, "000");
    // Rows are split by '/', fields by ';' and values by '*'. The interior row gives one line:
    // (150.5, 120) less the origin (100, 50) is (50.5, 70). An exterior row gives two lines
    // through its three dual points, then two spokes from the middles of the graph links. Points 1
    // and 2 are drawn at (10, 30) and (40, 20), so the first spoke starts at (25, 25). The
    // lower-case "exterieur" is accepted too.
    doc.StringPointsGrapheDual = "Interieur;1*2;150.5*120;190.5*130;0/Exterieur;1*2*3;120*40;140*30;160*40/exterieur;1*2*9;0*0;0*0;0*0";
    const auto chemins = Chemins(Calque(EcritureGrapheDualSVG, doc));
    const std::vector<std::string> attendu = {
        "M 50.5,70 L 90.5,80", "M 20,-10 L 40,-20", "M 40,-20 L 60,-10", "M 25,25 L 20,-10", "M 55,25 L 60,-10",
        // The last exterior row names a point the graph does not hold: its
        // second spoke is left out.
        "M -100,-50 L -100,-50", "M -100,-50 L -100,-50", "M 25,25 L -100,-50"};
    ASSERT_EQ(chemins.size(), attendu.size());
    for (size_t n = 0; n < attendu.size(); ++n) {
        EXPECT_EQ(chemins[n].d, attendu[n]) << n;
        EXPECT_EQ(chemins[n].trait, "000000");
    }
    // Lines are black on the pure white canvas above. Taking one unit off blue is enough to turn
    // them white.
    doc.CouleurFondCanvas = {255, 255, 254};
    EXPECT_EQ(Chemins(Calque(EcritureGrapheDualSVG, doc)).at(0).trait, "FFFFFF");
    // Layer number 0.
    EXPECT_EQ(Calque(EcritureGrapheDualSVG, doc).at(3).rfind("     id=\"layer0\"", 0), 0u);
}

// ---- Shadows and tabs (over the corner table of a real graph stage) ----------------------------

struct Centre {
    // Centre and rotation of a square, as read from its transform.
    double x, y, degres;
};
// Collects the transform of each square in writing order. The check inside is an EXPECT because an
// ASSERT can only be used in a function returning void. The centre is zeroed first, so a line that
// fails to parse still adds defined values.
std::vector<Centre> Carres(const std::vector<std::string>& lignes) {
    std::vector<Centre> r;
    for (const std::string& l : lignes) {
        const size_t at = l.find("transform=\" translate(");
        if (at == std::string::npos) continue;
        Centre c{};
        EXPECT_EQ(std::sscanf(l.c_str() + at, "transform=\" translate(%lf,%lf) rotate(%lf)", &c.x, &c.y, &c.degres), 3);
        r.push_back(c);
    }
    return r;
}

TEST(CalqueOmbres, DeuxCarresParLienCroiseSelonLeDecalage) {
    // A shift of 0.2 on a link of 100 moves the squares 10 either way from the middle (50, 0):
    // across the link for '1', along it for '2'. Reversing the sign gives the same two centres in
    // the same order for '1'.
    const struct {
        char code;
        double delta;
        std::vector<std::pair<double, double>> centres;  // the row ending at (100, 0) first
    } cas[] = {
        {'1', 0, {{50, 0}, {50, 0}}},
        {'1', 0.2, {{50, -10}, {50, 10}}},
        {'1', -0.2, {{50, -10}, {50, 10}}},
        {'2', 0.2, {{60, 0}, {40, 0}}},
        {'3', 0.2, {}},
        {'R', 0, {}},
    };
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        doc.DeltaCroisement = doc.DeltaCroisementP = c.delta;
        doc.OrigineXDocument = 10;
        AjouterPoint(doc, 10, 0, std::string("0") + c.code);
        AjouterPoint(doc, 110, 0, std::string(1, c.code) + "0");
        // Builds the corner table from the points, so it has to come after they are added and
        // before the layer is written.
        A_0_CalculsNouveauGraphe(doc);
        // One link gives two rows, one per end. This holds for '3' and 'R' as well, so their empty
        // result comes from the layer and not from an empty table.
        ASSERT_EQ(doc.ArrayStringPointsDessin.Count(), 2);
        const auto lignes = Calque(EcritureOmbresPortees3SVGNew, doc);
        const auto carres = Carres(lignes);
        ASSERT_EQ(carres.size(), c.centres.size()) << c.code << " " << c.delta;
        // Rows by corner point: the row arriving at point 1 (0, 0) first.
        for (size_t n = 0; n < carres.size(); ++n) {
            // The table lists the centres in the opposite order to the rows, so it is read from
            // the back: with '1' and 0.2 the first square drawn is at (50, 10).
            const auto& attendu = c.centres[carres.size() - 1 - n];
            EXPECT_NEAR(carres[n].x, attendu.first, 1e-9) << c.code << " " << c.delta << " row " << n;
            EXPECT_NEAR(carres[n].y, attendu.second, 1e-9) << c.code << " " << c.delta << " row " << n;
        }
        if (!carres.empty()) {
            EXPECT_NE(lignes.at(6).find("opacity:0.5;filter:url(#filter1);\""), std::string::npos);
            EXPECT_EQ(lignes.at(7), "       width=\"" + fw::Str(doc.LargeurBande) + "\"");
        }
    }
}

TEST(CalqueOmbres, LAncienneCoucheLitLaTableTexteDesCoins) {
    DocumentModel doc;
    doc.LargeurBande = 10;
    doc.AngleCroisement = 0.5;
    AjouterPoint(doc, 0, 0, "01");
    AjouterPoint(doc, 100, 0, "10");
    // The graph has a link, but this layer reads its corners from StringPointsDessin, which is
    // still empty, so nothing is drawn.
    EXPECT_TRUE(Carres(Calque(EcritureOmbresPortees3SVG, doc)).empty());
    // One row j = 1, i = 2 with no shift: the square on the midpoint; a row
    // naming point 9 is left out.
    doc.StringPointsDessin = "1*2*NE*1;1;2*1*NO*1;360;360/9*2*NE*1;1;2*9*NO*1;360;360";
    const auto carres = Carres(Calque(EcritureOmbresPortees3SVG, doc));
    ASSERT_EQ(carres.size(), 1u);
    EXPECT_NEAR(carres[0].x, 50, 1e-12);
    EXPECT_NEAR(carres[0].y, 0, 1e-12);
    // The link is horizontal, so only the crossing angle remains: 0.5 radian is about 28.65
    // degrees, negated.
    EXPECT_NEAR(carres[0].degres, -0.5 / 3.141592653589793 * 180, 1e-9);
}

TEST(CalqueLanguettes, UnePatteParCoinSansVoisinsLiesOuTropOuvert) {
    // A lone link, a path of two links, a triangle with a threshold of a half
    // turn (the three outer corners get tabs) and of a whole turn (none).
    const struct {
        const char* quoi;
        std::vector<std::pair<std::pair<double, double>, std::string>> points;
        double limite;
        size_t pattes;
    } cas[] = {
        {"lone link", {{{0, 0}, "01"}, {{100, 0}, "10"}}, 3.159045946109736, 2},
        {"path", {{{0, 0}, "010"}, {{100, 0}, "101"}, {{100, 100}, "010"}}, 3.159045946109736, 4},
        {"triangle, half turn", {{{0, 0}, "011"}, {{100, 0}, "101"}, {{100, 100}, "110"}}, 3.141592653589793, 3},
        {"triangle, whole turn", {{{0, 0}, "011"}, {{100, 0}, "101"}, {{100, 100}, "110"}}, 6.283185307179586, 0},
    };
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        for (const auto& [p, liens] : c.points) AjouterPoint(doc, p.first, p.second, liens);
        A_0_CalculsNouveauGraphe(doc);
        // Set after the stage has run, so the two triangle cases differ only through what the
        // layer itself reads. The outer corners measure 315, 270 and 315 degrees: above a half
        // turn, below a whole one.
        doc.AngleLimiteCoin = c.limite;
        const auto chemins = Chemins(Calque(EcritureLanguettesSVG, doc));
        // A tab is drawn as three separate closed paths, one per side, so the lone link's two tabs
        // make six.
        EXPECT_EQ(chemins.size(), 3 * c.pattes) << c.quoi;
        for (const Chemin& ch : chemins) {
            EXPECT_EQ(ch.trait, "000000");
            EXPECT_EQ(ch.d.substr(ch.d.size() - 3), " z ");
        }
    }
    // The tab of the link from (0, 0) to (100, 0): legs of 20 at 45 degrees,
    // on the side above the link (anticlockwise from its direction).
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    AjouterPoint(doc, 0, 0, "01");
    AjouterPoint(doc, 100, 0, "10");
    A_0_CalculsNouveauGraphe(doc);
    const auto chemins = Chemins(Calque(EcritureLanguettesSVG, doc));
    ASSERT_GE(chemins.size(), 3u);
    // A leg is 20 long, 0.2 of the link's 100. At 45 degrees it covers about 14.14 in both x and
    // y.
    const double h = 20 * std::sqrt(0.5);
    std::vector<std::array<double, 4>> cotes;
    for (size_t n = 0; n < 3; ++n) {
        std::array<double, 4> v{};
        ASSERT_EQ(std::sscanf(chemins[n].d.c_str(), "M %lf,%lf L %lf,%lf", &v[0], &v[1], &v[2], &v[3]), 4);
        cotes.push_back(v);
    }
    // Rows arrive at point 1 first: J = (100, 0), I = (0, 0), the tab below.
    // Whichever row it is, the three sides run I, P2, P1, J at 0.2 L.
    const double sens = cotes[0][0] == 0 ? 1 : -1;  // +1 when I is (0, 0)
    const double ix = sens > 0 ? 0 : 100, jx = 100 - ix;
    EXPECT_NEAR(cotes[0][0], ix, 1e-9);
    EXPECT_NEAR(cotes[0][2], ix + sens * h, 1e-9);
    EXPECT_NEAR(cotes[0][3], sens * h, 1e-9);
    EXPECT_NEAR(cotes[1][2], jx - sens * h, 1e-9);
    EXPECT_NEAR(cotes[1][3], sens * h, 1e-9);
    EXPECT_NEAR(cotes[2][2], jx, 1e-9);
    EXPECT_NEAR(cotes[2][3], 0, 1e-9);
}

// ---- Kolam dots and the pattern tile -----------------------------------------------------------------

TEST(CalqueKolam, UnPointQuandLePremierCodeEstUnChiffre) {
    // '0' means no link and is passed over; the first other code decides. "0R1" meets the letter R
    // first and gets no dot, while "01R" meets 1 first and gets one.
    const struct {
        std::string liens;
        bool point;
    } cas[] = {{"000", false}, {"0R1", false}, {"01R", true}, {"004", true}, {"", false}};
    for (const auto& c : cas) {
        DocumentModel doc;
        doc.LargeurTraitMedian = 3;
        doc.CouleurTraitMedian = {1, 2, 3};
        AjouterPoint(doc, 8, 9, c.liens);
        const auto lignes = Calque(EcriturePointsDuGrapheSVG, doc);
        const auto chemins = Chemins(lignes);
        ASSERT_EQ(chemins.size(), c.point ? 1u : 0u) << c.liens;
        if (c.point) {
            // The dot's diameter is the median line width: 3 gives a radius of 1.5, so the outline
            // starts at 8 + 1.5 = 9.5. It is filled with the median colour and has no visible
            // outline.
            EXPECT_EQ(chemins[0].d.rfind("M 9.5,9 C", 0), 0u);
            EXPECT_NE(lignes.at(5).find("fill:#010203;"), std::string::npos);
            EXPECT_NE(lignes.at(5).find("stroke-width:0;"), std::string::npos);
        }
    }
}

TEST(CalqueMotif, LeCadreDeLaTuileReduiteOuEntiere) {
    // Saves both global pictures and puts them back when the test ends, so later tests see the
    // values they had before.
    struct Tuiles {
        std::shared_ptr<fw::Picture> p = Globals::Pattern, r = Globals::PatternReduit;
        ~Tuiles() {
            Globals::Pattern = p;
            Globals::PatternReduit = r;
        }
    } garde;
    DocumentModel doc;
    doc.OrigineXDocument = 10;
    doc.OrigineYDocument = 20;
    doc.MotifTissusCoinHautGauche = "30;40";
    doc.LeftSelection = 50;
    doc.TopSelection = 60;
    // Keeps only the lines indented by at least seven spaces, which hold the rectangle's
    // attributes, and strips that indent. An empty result means that no rectangle was written.
    auto rect = [&](const std::vector<std::string>& l) {
        std::vector<std::string> r;
        for (const std::string& x : l)
            if (x.rfind("       ", 0) == 0) r.push_back(x.substr(7));
        return r;
    };
    Globals::Pattern = nullptr;
    Globals::PatternReduit = nullptr;
    EXPECT_TRUE(rect(Calque(EcritureRectangleMotifSVG, doc)).empty());
    // With only the full tile, the corner comes from MotifTissusCoinHautGauche less the origin:
    // (30 - 10, 40 - 20) = (20, 20). The rotation centre is the middle of the tile, (20 + 60, 20 +
    // 40) = (80, 60).
    Globals::Pattern = fw::Picture::New(120, 80);
    EXPECT_EQ(rect(Calque(EcritureRectangleMotifSVG, doc)),
              (std::vector<std::string>{"width=\"120\"", "height=\"80\"", "x=\"20\"", "y=\"20\"",
                                        "transform=\" translate(80,60) rotate(0) translate(-80,-60)\" />"}));
    // The reduced tile wins although the full one is still set, and the corner now comes from the
    // selection: (50 - 10, 60 - 20) = (40, 40), with its centre at (55, 45).
    Globals::PatternReduit = fw::Picture::New(30, 10);
    EXPECT_EQ(rect(Calque(EcritureRectangleMotifSVG, doc)),
              (std::vector<std::string>{"width=\"30\"", "height=\"10\"", "x=\"40\"", "y=\"40\"",
                                        "transform=\" translate(55,45) rotate(0) translate(-55,-45)\" />"}));
}

TEST(CalqueFond, LeFondGardeLaPageDuDessinDansUnMotif) {
    DocumentModel doc;
    doc.LargeurDocument = 220;
    doc.HauteurDocument = 110;
    // Page and drawing origins are equal here, so the rectangle is not shifted and its centre is
    // half of 220 by 110, (110, 55).
    doc.XDocument = doc.OrigineXDocument = 90;
    doc.YDocument = doc.OrigineYDocument = 95;
    doc.CouleurFondCanvas = {64, 76, 127};
    // Writes the layer anew on each call, so the second check sees the changed origin.
    auto transform = [&] { return Calque(EcritureRectangleFondSVG, doc).at(10); };
    EXPECT_EQ(transform(), "       transform=\" translate(110,55) rotate(0) translate(-110,-55)\" />");
    EXPECT_NE(Calque(EcritureRectangleFondSVG, doc).at(5).find("fill:#404C7F;"), std::string::npos);
    // A pattern page starting at (120, 100): the rectangle moves by (90 - 120, 95 - 100).
    doc.OrigineXDocument = 120;
    // Only the drawing origin moves; XDocument and YDocument keep 90 and 95. The shift of (-30,
    // -5) takes the centre from (110, 55) to (80, 50).
    doc.OrigineYDocument = 100;
    EXPECT_EQ(transform(), "       transform=\" translate(80,50) rotate(0) translate(-80,-50)\" />");
}

}  // namespace

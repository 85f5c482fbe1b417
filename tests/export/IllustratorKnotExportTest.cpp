// A 5 x 5 knot exported as an Illustrator 8 document by the export command:
// the file's structure (header, prolog, set-up, the layers in their order,
// trailer), and Ghostscript's rendering of it against the canvas picture of
// the same drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "IllustratorTestSupport.h"
#include "app/Globals.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "export/ExportCommandes.h"
#include "export/IllustratorPrimitives.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "render/Redraw.h"

namespace {

constexpr fw::Color kFond{189, 227, 140};       // strand fill
constexpr fw::Color kArrierePlan{64, 76, 127};  // canvas background
constexpr fw::Color kContour{0, 0, 0};
constexpr fw::Color kMediane{28, 28, 101};

// An n x n grid of points `pas` apart from (x0, y0), each linked to its right
// and lower neighbours with code `code`, computed and drawn once on a canvas
// of 300 x 260 pixels, without the graph and the grid, without anti-aliasing.
struct Noeud {
    DocumentModel doc;
    std::filesystem::path fichier = ai_test::NouveauFichier(".ai");

    explicit Noeud(const std::string& methode = "", int n = 5, int x0 = 60, int y0 = 60, int pas = 30,
                   char code = '1') {
        Globals::LangueCompilation = "english";
        Globals::Pattern.reset();
        Globals::PatternReduit.reset();
        OpenWithoutPreferences(doc);
        doc.Title = "Noeud.vmn";
        doc.CouleurFond = kFond;
        doc.CouleurFondCanvas = kArrierePlan;
        doc.CouleurContour = kContour;
        doc.CouleurTraitMedian = kMediane;
        doc.LargeurContours = 1.25;
        if (!methode.empty()) doc.ListeParametresCourbeStringWindow[1] = doc.TypeEntrelacs = methode;
        auto& aff = doc.ListeParametresAffichageWindow;
        aff[1] = aff[6] = aff[17] = false;
        aff[16] = false;
        GraphTable& g = doc.ListBoxPointsGraphe;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                g.AddRow(std::to_string(x0 + i * pas));
                const int r = g.ListCount() - 1;
                g.SetCell(r, 1, std::to_string(y0 + j * pas));
                g.SetCell(r, 2, std::string(static_cast<size_t>(n * n), '0'));
            }
        auto lier = [&](int a, int b) {
            g.SetLinkCode(a, b, code);
            g.SetLinkCode(b, a, code);
        };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int p = j * n + i + 1;
                if (i + 1 < n) lier(p, p + 1);
                if (j + 1 < n) lier(p, p + n);
            }
        VueCanvas vue;
        vue.Largeur = [] { return 300; };
        vue.Hauteur = [] { return 260; };
        vue.Afficher = [] {};
        BrancherRedessin(doc, vue);
        doc.ModeRefreshRedessinerLeFond = doc.ModeRefreshNouveauGraphe = true;
        doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        doc.RequestRedraw();
    }

    std::vector<std::string> Exporter() {
        ExportFormatIllustratorAllAI8(doc, [&](std::string_view nom, const fw::FileType&) {
            EXPECT_EQ(nom, "Noeud.AI");
            return fw::FolderItem(fichier);
        });
        return ai_test::Lignes(ai_test::Lire(fichier));
    }
};

// The knot exported to Illustrator and rendered by Ghostscript on a page of
// the document's size.
struct PageAI {
    ai_test::RenduGhostscript gs;
    fw::PicturePtr page;  // none when gs failed
    int largeur = 0, hauteur = 0;
};
PageAI Rendre(Noeud& n) {
    n.Exporter();
    PageAI p;
    p.largeur = static_cast<int>(std::ceil(n.doc.LargeurDocument));
    p.hauteur = static_cast<int>(std::ceil(n.doc.HauteurDocument));
    const std::filesystem::path png = ai_test::NouveauFichier(".png");
    p.gs = ai_test::RenduAI(n.fichier, png, p.largeur, p.hauteur);
    if (p.gs.reussi) p.page = fw::Picture::Open(fw::FolderItem(png));
    return p;
}

// The layers of a document: name, visible flag and the paint lines of its paths.
struct Calque {
    std::string nom;
    int visible = -1;
    std::vector<std::string> peintures;
};

std::vector<Calque> Calques(const std::vector<std::string>& l, size_t depuis) {
    std::vector<Calque> r;
    for (size_t n = depuis; n < l.size(); ++n) {
        if (l[n] == "%AI5_BeginLayer") {
            Calque c;
            c.visible = fw::ToInt32(fw::Val(l[n + 1]));
            c.nom = l[n + 2].substr(1, l[n + 2].size() - 5);
            r.push_back(c);
            n += 2;
        } else if (!r.empty() && (l[n] == "b" || l[n] == "s" || l[n] == "B" || l[n] == "S")) {
            r.back().peintures.push_back(l[n]);
        }
    }
    return r;
}

std::vector<std::string> Prologue() {
    ai_test::Flux f;
    ModuleExportIllustrator::EcritureHeaderFichierAI8_1(*f);
    ModuleExportIllustrator::EcritureHeaderFichierAI8_2(*f);
    ModuleExportIllustrator::EcritureHeaderFichierAI8_3(*f);
    ModuleExportIllustrator::EcritureHeaderFichierAI8_4(*f);
    return f.Lignes();
}

}  // namespace

TEST(ExportNoeudAI, FileStructure) {
    Noeud n;
    const std::vector<std::string> l = n.Exporter();
    const std::vector<std::string> prologue = Prologue();
    ASSERT_GT(l.size(), prologue.size() + 11);
    // The prolog and set-up first, exactly; the trailer last.
    EXPECT_TRUE(std::equal(prologue.begin(), prologue.end(), l.begin()));
    EXPECT_EQ(l.front(), "%!PS-Adobe-3.0 ");
    EXPECT_EQ(l[prologue.size() - 1], "%%EndSetup");
    EXPECT_EQ(l[l.size() - 11], "%%PageTrailer");
    EXPECT_EQ(l.back(), "%%EOF");

    // Layers, each opened and closed once, in the export's order: 5 strands.
    const std::vector<Calque> c = Calques(l, prologue.size());
    ASSERT_EQ(n.doc.NombreBandesIndependantes, 5);
    std::vector<std::string> noms;
    for (const Calque& k : c) noms.push_back(k.nom);
    std::vector<std::string> attendus = {"Background"};
    for (const char* sorte : {"Strip below ", "Outline below "})
        for (int b = 1; b <= 5; ++b) attendus.push_back(sorte + std::to_string(b) + "_0");
    for (int b = 1; b <= 5; ++b) attendus.push_back("Middle line below " + std::to_string(b));
    attendus.push_back("Shadows");
    for (const char* sorte : {"Strip above ", "Outline above "})
        for (int b = 1; b <= 5; ++b) attendus.push_back(sorte + std::to_string(b) + "_0");
    for (int b = 1; b <= 5; ++b) attendus.push_back("Middle line above " + std::to_string(b));
    attendus.push_back("Pattern rectangle");  // every redraw cuts a tile
    attendus.push_back("Graph");
    attendus.push_back("Graph points");
    EXPECT_EQ(noms, attendus);
    size_t ouverts = 0, fermes = 0;
    for (size_t k = prologue.size(); k < l.size(); ++k) {
        ouverts += l[k] == "%AI5_BeginLayer";
        fermes += l[k] == "%AI5_EndLayer--";
        if (l[k] == "LB") {
            EXPECT_EQ(l[k + 1], "%AI5_EndLayer--");
        }
    }
    EXPECT_EQ(ouverts, c.size());
    EXPECT_EQ(fermes, c.size());

    // What the layers hold: 80 traits (every link two corners), two halves
    // each, half of the halves over; one closed median path per strand.
    std::map<std::string, std::map<std::string, int>> parSorte;
    for (const Calque& k : c) {
        const std::string sorte = k.nom.substr(0, k.nom.find_first_of("0123456789") - 1);
        for (const std::string& p : k.peintures) ++parSorte[sorte][p];
        const bool graphe =
            sorte == "Graph" || sorte == "Graph points" || sorte == "Shadows" || sorte == "Pattern rectangle";
        EXPECT_EQ(k.visible, graphe ? 0 : 1) << k.nom;
    }
    EXPECT_EQ(parSorte["Strip below"]["b"], 160);
    EXPECT_EQ(parSorte["Strip above"]["b"], 80);
    EXPECT_EQ(parSorte["Outline below"]["S"], 320);
    EXPECT_EQ(parSorte["Outline above"]["S"], 160);
    EXPECT_EQ(parSorte["Middle line below"]["s"], 5);
    EXPECT_EQ(parSorte["Middle line above"]["S"], 80);
    EXPECT_EQ(parSorte["Shadows"]["B"], 80);
    EXPECT_EQ(parSorte["Graph"]["S"], 40);
    EXPECT_EQ(parSorte["Graph points"]["B"], 25);
}

// Ghostscript runs the whole document, and its page shows the knot as the
// canvas shows it, the right way up: the PostScript page's y runs upwards,
// its picture's rows downwards, so picture pixel (x, y) shows the canvas
// point (x + OrigineXDocument, y + OrigineYDocument). Ghostscript paints every
// pixel that a line touches, so its lines come out about a pixel wider than
// the canvas's: the comparisons allow a pixel of play. Curved pieces (the
// factory method) and straight ones.
class ExportNoeudAIRendu : public testing::TestWithParam<const char*> {};

TEST_P(ExportNoeudAIRendu, GhostscriptRendersTheKnot) {
    VM_OUTILS_REQUIS("gs");
    Noeud n(GetParam());
    const PageAI rendu = Rendre(n);
    ASSERT_TRUE(rendu.gs.reussi) << rendu.gs.messages;
    const fw::PicturePtr& page = rendu.page;
    ASSERT_TRUE(page);
    const double ox = n.doc.OrigineXDocument, oy = n.doc.OrigineYDocument;
    const int w = rendu.largeur, h = rendu.hauteur;
    ASSERT_EQ(page->Width(), w);
    ASSERT_EQ(page->Height(), h);
    const fw::Picture& canevas = *n.doc.CanvasImage1.ImageFond;

    // The page's pixel showing canvas point (x, y), and the canvas's own.
    auto surPage = [&](double x, double y) {
        return page->Pixel(fw::ToInt32(std::floor(x - ox)), fw::ToInt32(std::floor(y - oy)));
    };
    auto surCanevas = [&](double x, double y) {
        return canevas.Pixel(fw::ToInt32(std::floor(x)), fw::ToInt32(std::floor(y)));
    };
    // Whether a pixel of colour c lies within one pixel of canvas point (x, y).
    using Lecteur = std::function<fw::Color(double, double)>;
    auto pres = [](const Lecteur& lire, double x, double y, fw::Color c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (lire(x + dx, y + dy) == c) return true;
        return false;
    };

    // The holes between the bands (inner points and face centres).
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && j > 0) {
                EXPECT_EQ(surPage(60.5 + 30 * i, 60.5 + 30 * j), kArrierePlan) << i << "," << j;
            }
            EXPECT_EQ(surPage(75.5 + 30 * i, 75.5 + 30 * j), kArrierePlan) << i << "," << j;
        }

    // The knot's silhouette: inside the page's frame line, a pixel of the
    // background on one picture has one within a pixel on the other, and
    // only the four colours of the drawing appear, each on a fair part of it.
    std::map<std::string, int> couleurs;
    int pareils = 0, total = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const double cx = x + ox + 0.5, cy = y + oy + 0.5;
            ++total;
            const fw::Color p = surPage(cx, cy);
            couleurs[p == kArrierePlan ? "background" : p == kFond ? "fill" : p == kContour ? "outline"
                     : p == kMediane ? "median" : "other"]++;
            const bool fondP = p == kArrierePlan;
            bool voisin = false;  // the canvas agrees within a pixel
            for (int dy = -1; dy <= 1 && !voisin; ++dy)
                for (int dx = -1; dx <= 1 && !voisin; ++dx)
                    voisin = (surCanevas(cx + dx, cy + dy) == kArrierePlan) == fondP;
            pareils += voisin;
        }
    ASSERT_GT(total, 20000);
    EXPECT_GT(pareils, total * 0.99) << pareils << " / " << total;
    EXPECT_EQ(couleurs["other"], 0);
    for (const char* c : {"fill", "outline", "median"}) EXPECT_GT(couleurs[c], total / 50) << c;

    // Over and under: at each of the 40 crossings (the links' middles) the
    // median line of the strand that passes over runs on through it, the
    // other is hidden under that strand's band. The page and the canvas put
    // the same strand over at every crossing, and a mirrored page would not.
    std::vector<std::pair<double, double>> croisements;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 4; ++i) {
            croisements.emplace_back(75 + 30 * i, 60 + 30 * j);
            croisements.emplace_back(60 + 30 * j, 75 + 30 * i);
        }
    const double d = 3 * std::sqrt(0.5);
    auto dessus = [&](const Lecteur& lire, double x, double y) {
        // +1: the strand along (1, 1) passes over; -1: the one along (1, -1); 0: unclear.
        const bool a = pres(lire, x + d, y + d, kMediane) && pres(lire, x - d, y - d, kMediane);
        const bool b = pres(lire, x + d, y - d, kMediane) && pres(lire, x - d, y + d, kMediane);
        return a == b ? 0 : a ? 1 : -1;
    };
    for (const auto& [x, y] : croisements) {
        const int p = dessus(surPage, x + 0.5, y + 0.5);
        EXPECT_NE(p, 0) << x << "," << y;
        EXPECT_EQ(p, dessus(surCanevas, x + 0.5, y + 0.5)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Methodes, ExportNoeudAIRendu, testing::Values("arrondi", "Alhambra"));

// In the pen nib, on a grid of links "2" shifted sideways with the nib's line
// along the upright links, the strand turns back at every crossing of those
// and its band ends on the nib's segment there: Ghostscript's page, as the
// canvas, shows the outline colour along that end.
TEST(ExportNoeudAI, GhostscriptShowsThePenNibsEndWhereAStrandTurnsBack) {
    VM_OUTILS_REQUIS("gs");
    Noeud n("plume", 4, 60, 60, 60, '2');
    n.doc.DeltaCroisementP = 0.3;
    n.doc.AnglePLume = 0;
    n.doc.LargeurBande = 24;
    n.doc.ModeRefreshRedessinerLeFond = n.doc.ModeRefreshNouveauGraphe = true;
    n.doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    n.doc.RequestRedraw();
    const PageAI rendu = Rendre(n);
    ASSERT_TRUE(rendu.gs.reussi) << rendu.gs.messages;
    const fw::PicturePtr& page = rendu.page;
    ASSERT_TRUE(page);
    const double ox = n.doc.OrigineXDocument, oy = n.doc.OrigineYDocument;
    const fw::Picture& canevas = *n.doc.CanvasImage1.ImageFond;
    auto trace = [](fw::Color c) { return c == kContour; };
    export_test::PourLesBoutsDePlumeDeLaGrille([&](double x, double y) {
        EXPECT_TRUE(export_test::CouleurPres(canevas, 0, 0, x, y, trace));
        EXPECT_TRUE(export_test::CouleurPres(*page, ox, oy, x, y, trace));
    });
}

// Knots with links coded "S" or "R" (a half there takes no side, so its
// strand's median rows have a gap): in the median layers every piece of a
// path starts where its own row starts and joins that row's points (no line
// bridges a gap), and a closed path ends where it began. Curved and straight
// pieces, one and several such links.
TEST(ExportNoeudAI, MedianPathsFollowTheirRowsAcrossTheGapsOfHalvesWithoutASide) {
    struct Cas {
        const char* methode;
        std::vector<std::pair<int, int>> liens;  // points (from 1) of the links recoded
        char code;
    };
    const Cas cas[] = {
        {"arrondi", {{7, 8}}, 'S'},
        {"arrondi", {{7, 8}, {13, 18}}, 'R'},
        {"zellige", {{12, 13}, {8, 13}}, 'S'},
        {"celtique", {{1, 2}, {24, 25}, {12, 17}}, 'S'},
    };
    for (const Cas& c : cas) {
        Noeud n(c.methode);
        GraphTable& g = n.doc.ListBoxPointsGraphe;
        for (auto [a, b] : c.liens) {
            g.SetLinkCode(a, b, c.code);
            g.SetLinkCode(b, a, c.code);
        }
        n.doc.ModeRefreshNouveauGraphe = n.doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        n.doc.RequestRedraw();
        const std::vector<std::string> l = n.Exporter();
        const double ox = n.doc.OrigineXDocument, oy = n.doc.OrigineYDocument, h = n.doc.HauteurDocument;
        const DoubleArray2D& t = n.doc.ArrayTraitsMedian;
        struct XY {
            double x, y;
        };
        auto pres = [](XY a, XY b) { return std::abs(a.x - b.x) <= 0.01 && std::abs(a.y - b.y) <= 0.01; };
        auto pointDeLigne = [&](int r, int m) { return XY{t(r, 2 * m - 1) - ox, h - (t(r, 2 * m) - oy)}; };
        // Does some median row run from `a` through the piece's points?
        auto uneLigne = [&](XY a, const std::vector<XY>& suite, bool courbe) {
            for (int r = 1; r <= t.Ubound1(); ++r) {
                if (courbe) {
                    if (pres(pointDeLigne(r, 1), a) && pres(pointDeLigne(r, 2), suite[0]) &&
                        pres(pointDeLigne(r, 3), suite[1]) && pres(pointDeLigne(r, 4), suite[2]))
                        return true;
                } else {
                    for (int k = 1; k <= 3; ++k)
                        if (pres(pointDeLigne(r, k), a) && pres(pointDeLigne(r, k + 1), suite[0])) return true;
                }
            }
            return false;
        };
        int pieces = 0, fermes = 0, chemins = 0;
        bool dansMediane = false;
        XY courant{0, 0}, debut{0, 0};
        for (size_t k = 0; k < l.size(); ++k) {
            if (l[k] == "%AI5_BeginLayer" && k + 2 < l.size())
                dansMediane = l[k + 2].find("Middle line") != std::string::npos;
            if (!dansMediane) continue;
            const std::vector<std::string> mots = [&] {
                std::vector<std::string> m;
                for (int f = 1; f <= fw::CountFields(l[k], " "); ++f) m.push_back(fw::NthField(l[k], " ", f));
                return m;
            }();
            auto nombre = [&](size_t i) { return fw::Val(mots[i]); };
            const std::string op = mots.empty() ? "" : mots.back();
            if (op == "m" && mots.size() == 3) {
                courant = debut = {nombre(0), nombre(1)};
                ++chemins;
            } else if (op == "c" && mots.size() == 7) {
                const std::vector<XY> suite{{nombre(0), nombre(1)}, {nombre(2), nombre(3)}, {nombre(4), nombre(5)}};
                EXPECT_TRUE(uneLigne(courant, suite, true))
                    << c.methode << ": a curve from " << courant.x << "," << courant.y << " that no row draws";
                courant = suite[2];
                ++pieces;
            } else if (op == "l" && mots.size() == 3) {
                const XY fin{nombre(0), nombre(1)};
                EXPECT_TRUE(uneLigne(courant, {fin}, false))
                    << c.methode << ": a line from " << courant.x << "," << courant.y << " to " << fin.x << ","
                    << fin.y << " that no row draws";
                courant = fin;
                ++pieces;
            } else if (l[k] == "s") {
                EXPECT_TRUE(std::abs(courant.x - debut.x) <= 1 && std::abs(courant.y - debut.y) <= 1)
                    << c.methode << ": a closed path ends at " << courant.x << "," << courant.y << ", away from its start "
                    << debut.x << "," << debut.y;
                ++fermes;
            }
        }
        EXPECT_GT(pieces, 40) << c.methode;
        EXPECT_GT(chemins, 1) << c.methode;
    }
}

// The exports of a knot built as the user builds it (points clicked onto the
// grid, neighbours linked with the crossing tool): every SVG variant is
// well-formed XML that renders, the variants with every layer and with the
// displayed layers only render alike, the rendered strands match the
// screen's picture, the pattern page is the selection, and the 3-D file
// holds one curve per strand whose heights alternate at the crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "Lecture3D.h"
#include "app/Globals.h"
#include "export/ExportCommandes.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "graph/Selection.h"
#include "engine/MedianLines.h"
#include "tests/render/RenderTestSupport.h"

namespace {

constexpr fw::Color kFond{189, 227, 140};       // strand fill (CouleurFond)
constexpr fw::Color kArrierePlan{64, 76, 127};  // CouleurFondCanvas

// A 5 x 5 knot from (60, 60), step 30, with the factory settings, drawn
// without the graph and without anti-aliasing.
struct Noeud : DocRendu {
    Noeud() : Noeud([](Noeud& n) { n.Grille(5, 60, 60, 30); }) {}
    // The same with the graph and settings `graphe` makes.
    explicit Noeud(const std::function<void(Noeud&)>& graphe) {
        Globals::LangueCompilation = "english";
        largeur = 300;
        hauteur = 260;
        graphe(*this);
        doc.ListeParametresAffichageWindow[1] = false;
        doc.ListeParametresAffichageWindow[17] = false;
        Redessiner();
    }
    // Writes the SVG export into a new file; its path.
    std::filesystem::path SVG(const std::string& type, bool tout) {
        const auto f = export_test::NouveauFichier(".svg");
        doc.TypeExportSVG = type;
        doc.ExportAllLayers = tout;
        ExportFormatSVG(doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
        return f;
    }
    std::filesystem::path Fichier3D() {
        const auto f = export_test::NouveauFichier(".xml");
        ExportFormat_3D(doc, [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
        return f;
    }
};

std::shared_ptr<fw::Picture> Rendu(const std::filesystem::path& svg) {
    const auto png = svg.string() + ".png";
    if (!export_test::RenduSVG(svg, png)) return nullptr;
    return fw::Picture::Open(fw::FolderItem(png));
}

TEST(ExportNoeud, ChaqueVarianteSeLitEtSeRend) {
    VM_OUTILS_REQUIS("xmllint", "rsvg-convert");
    Noeud n;
    SelectionnerTousLesPoints(n.doc, {0, 0});
    for (const char* type : {"Full", "Pattern"})
        for (bool tout : {true, false}) {
            const auto f = n.SVG(type, tout);
            EXPECT_TRUE(export_test::XmlBienForme(f)) << type << " " << tout;
            EXPECT_TRUE(Rendu(f)) << type << " " << tout;
            EXPECT_FALSE(n.doc.ModeExport);
        }
}

// The value of attribute `nom` on the header's lines.
double AttributEnTete(const std::string& texte, const std::string& nom) {
    for (const std::string& l : export_test::Lignes(texte)) {
        const std::string debut = "   " + nom + "=\"";
        if (l.rfind(debut, 0) == 0) return fw::Val(l.substr(debut.size()));
    }
    return -1;
}

TEST(ExportNoeud, ToutesLesCouchesEtLesCouchesAfficheesSeRendentPareil) {
    VM_OUTILS_REQUIS("xmllint", "rsvg-convert");
    Noeud n;
    SelectionnerTousLesPoints(n.doc, {0, 0});
    for (const char* type : {"Full", "Pattern"}) {
        const auto tout = Rendu(n.SVG(type, true)), affiche = Rendu(n.SVG(type, false));
        ASSERT_TRUE(tout && affiche) << type;
        ASSERT_EQ(tout->Width(), affiche->Width()) << type;
        ASSERT_EQ(tout->Height(), affiche->Height()) << type;
        int differents = 0;
        for (int y = 0; y < tout->Height(); ++y)
            for (int x = 0; x < tout->Width(); ++x) differents += tout->Pixel(x, y) != affiche->Pixel(x, y);
        EXPECT_EQ(differents, 0) << type;
    }
}

// The screen's picture and the rendered file agree inside the bands (beside
// the crossings at the link midpoints, off the median lines) and in the
// holes (the inner points and the faces' centres), the page's pixel (x, y)
// showing the canvas point (x, y) + the page origin. Wherever the screen's
// picture is one colour over a pixel and its eight neighbours, the rendering
// shows that colour (the renderer smooths the edges, the screen does not),
// but on the page's edge, where the background's frame is drawn.
void ComparerAuCanevas(const fw::Picture& rendu, const fw::Picture& canevas, double ox, double oy, const char* quoi) {
    auto page = [&](double cx, double cy) {
        return rendu.Pixel(fw::ToInt32(std::floor(cx + 0.5 - ox)), fw::ToInt32(std::floor(cy + 0.5 - oy)));
    };
    auto ecran = [&](double cx, double cy) { return canevas.Pixel(fw::ToInt32(cx), fw::ToInt32(cy)); };
    auto verifier = [&](double x, double y, fw::Color attendu) {
        if (x < ox + 1 || y < oy + 1 || x > ox + rendu.Width() - 2 || y > oy + rendu.Height() - 2) return;
        EXPECT_EQ(ecran(x, y), attendu) << quoi << " at " << x << "," << y;
        EXPECT_EQ(page(x, y), attendu) << quoi << " at " << x << "," << y;
    };
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const double x = 60 + 30 * i, y = 60 + 30 * j;
            if (i < 4) verifier(x + 15 + 3, y, kFond);
            if (j < 4) verifier(x, y + 15 + 3, kFond);
            if (i < 4 && j < 4) verifier(x + 15, y + 15, kArrierePlan);
            if (i > 0 && j > 0 && i < 4 && j < 4) verifier(x, y, kArrierePlan);
        }
    auto proche = [](fw::Color a, fw::Color b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    };
    int pareils = 0, total = 0;
    for (int y = 1; y + 1 < rendu.Height(); ++y)
        for (int x = 1; x + 1 < rendu.Width(); ++x) {
            const int cx = fw::ToInt32(std::floor(x + 0.5 + ox)), cy = fw::ToInt32(std::floor(y + 0.5 + oy));
            if (cx < 1 || cy < 1 || cx + 1 >= canevas.Width() || cy + 1 >= canevas.Height()) continue;
            const fw::Color c = canevas.Pixel(cx, cy);
            bool uni = true;
            for (int dy = -1; dy <= 1 && uni; ++dy)
                for (int dx = -1; dx <= 1 && uni; ++dx) uni = canevas.Pixel(cx + dx, cy + dy) == c;
            if (!uni) continue;
            ++total;
            pareils += proche(rendu.Pixel(x, y), c);
        }
    EXPECT_GT(total, rendu.Width() * rendu.Height() / 4) << quoi;
    EXPECT_GT(pareils, total * 0.97) << quoi << ": " << pareils << " of " << total;
}

TEST(ExportNoeud, LeRenduMontreLesBrinsDeLEcran) {
    VM_OUTILS_REQUIS("xmllint", "rsvg-convert");
    Noeud n;
    const auto f = n.SVG("Full", false);
    const auto rendu = Rendu(f);
    ASSERT_TRUE(rendu);
    // The page is the strands' box and 5 percent more on each side.
    EXPECT_NEAR(rendu->Width(), n.doc.LargeurDocument, 1);
    EXPECT_NEAR(rendu->Height(), n.doc.HauteurDocument, 1);
    EXPECT_LT(n.doc.OrigineXDocument, 60);
    EXPECT_GT(n.doc.OrigineXDocument + n.doc.LargeurDocument, 180);
    ComparerAuCanevas(*rendu, n.Image(), n.doc.OrigineXDocument, n.doc.OrigineYDocument, "Full");
}

// In the pen nib, on a grid of links "2" shifted sideways with the nib's line
// along the upright links, the strand turns back at every crossing of
// those, both halves on one side of that line, and its band ends on the
// nib's segment there: the screen and the SVG export both draw that end in
// the outline colour.
TEST(ExportNoeud, LeBoutDuneBandeQuiRevientALaPlumeSeVoitALEcranEtDansLExport) {
    VM_OUTILS_REQUIS("xmllint", "rsvg-convert");
    Noeud n([](Noeud& m) {
        m.Grille(4, 60, 60, 60, 10);  // links "2"
        m.doc.TypeEntrelacs = "plume";
        m.doc.DeltaCroisementP = 0.3;
        m.doc.AnglePLume = 0;
        m.doc.LargeurBande = 24;
        m.doc.LargeurContours = 2;
    });
    const auto rendu = Rendu(n.SVG("Full", false));
    ASSERT_TRUE(rendu);
    auto sombre = [](fw::Color c) { return c.r < 40 && c.g < 40 && c.b < 40; };
    export_test::PourLesBoutsDePlumeDeLaGrille([&](double x, double y) {
        EXPECT_TRUE(export_test::CouleurPres(n.Image(), 0, 0, x, y, sombre));
        EXPECT_TRUE(export_test::CouleurPres(*rendu, n.doc.OrigineXDocument, n.doc.OrigineYDocument, x, y, sombre));
    });
}

// A pattern export's page is the selection frame: its size in the header and
// in the rendering, its top-left corner at the frame's.
TEST(ExportNoeud, LaPageDuMotifEstLeCadreDeLaSelection) {
    VM_OUTILS_REQUIS("xmllint", "rsvg-convert");
    Noeud n;
    SelectionnerTousLesPoints(n.doc, {0, 0});
    ASSERT_GT(n.doc.LargeurSelection, 100);
    const auto f = n.SVG("Pattern", true);
    const std::string texte = export_test::Lire(f);
    EXPECT_EQ(AttributEnTete(texte, "width"), n.doc.LargeurSelection);
    EXPECT_EQ(AttributEnTete(texte, "height"), n.doc.HauteurSelection);
    EXPECT_EQ(n.doc.OrigineXDocument, n.doc.LeftSelection);
    EXPECT_EQ(n.doc.OrigineYDocument, n.doc.TopSelection);
    // The page box of the strands stays in the document's page size and copies.
    EXPECT_NE(n.doc.LargeurDocument, n.doc.LargeurSelection);
    EXPECT_NEAR(n.doc.XDocument + n.doc.LargeurDocument / 2, 120, 1e-6);
    const auto rendu = Rendu(f);
    ASSERT_TRUE(rendu);
    EXPECT_NEAR(rendu->Width(), n.doc.LargeurSelection, 1);
    EXPECT_NEAR(rendu->Height(), n.doc.HauteurSelection, 1);
    // The same drawing on a screen without the selection's markers.
    Noeud ecran;
    ComparerAuCanevas(*rendu, ecran.Image(), n.doc.LeftSelection, n.doc.TopSelection, "Pattern");
}

// The knot's 3-D file: well-formed, one closed curve per strand with one
// point per median row, every height +1 or -1; where two passes of the
// strands meet (a crossing), one is at +1 and the other at -1, and along
// every strand the heights at its crossings alternate.
TEST(ExportNoeud, LeFichier3DTientUneCourbeParBrinQuiPasseDessusPuisDessous) {
    Noeud n;
    const auto f = n.Fichier3D();
    if (outils_test::Disponibles({"xmllint"})) {
        EXPECT_TRUE(export_test::XmlBienForme(f));
    }
    const auto courbes = export_test::Courbes3D(export_test::Lignes(export_test::Lire(f)));
    ASSERT_EQ(static_cast<int>(courbes.size()), n.doc.NombreBandesIndependantes);
    ASSERT_GE(courbes.size(), 1u);
    const DoubleArray2D& traits = n.doc.ArrayStringBandelettes;
    int premier = 1;
    size_t points = 0;
    for (const auto& c : courbes) {
        const int q = fw::ToInt32(traits(premier, Trait::kLongueurBande));
        EXPECT_EQ(c.points.size(), static_cast<size_t>(2 * q)) << c.nom;
        premier += q;
        points += c.points.size();
        for (const auto& p : c.points)
            for (double z : {p.gauche.z, p.position.z, p.droite.z}) EXPECT_TRUE(z == 1 || z == -1) << c.nom << " " << z;
    }
    EXPECT_EQ(static_cast<int>(points), 2 * traits.Ubound1());
    // The 40 link midpoints are the crossings, each passed twice.
    std::map<std::pair<long, long>, std::vector<double>> passages;
    auto cle = [](const export_test::Point3D& p) {
        return std::make_pair(std::lround(p.x * 100), std::lround(p.y * 100));
    };
    for (const auto& c : courbes)
        for (const auto& p : c.points) passages[cle(p.position)].push_back(p.position.z);
    int croisements = 0;
    for (const auto& [pt, z] : passages) {
        if (z.size() < 2) continue;
        ++croisements;
        ASSERT_EQ(z.size(), 2u);
        EXPECT_NE(z[0], z[1]) << pt.first << "," << pt.second;
    }
    EXPECT_EQ(croisements, 40);
    for (const auto& c : courbes) {
        std::vector<double> z;
        for (const auto& p : c.points)
            if (passages[cle(p.position)].size() == 2) z.push_back(p.position.z);
        ASSERT_FALSE(z.empty()) << c.nom;
        for (size_t k = 0; k < z.size(); ++k) EXPECT_NE(z[k], z[(k + 1) % z.size()]) << c.nom << " " << k;
    }
    EXPECT_FALSE(n.doc.ModeExport);
}

}  // namespace

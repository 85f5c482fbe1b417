// The bands of every construction method exported to SVG show no line where
// two of their fill pieces meet, once the file is rendered by a renderer we
// did not write, at the page's own size and four times larger, with their
// outlines drawn or hidden, and in gradient rings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ExportTestSupport.h"
#include "app/Globals.h"
#include "export/ExportCommandes.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/Picture.h"
#include "tests/render/JointsDesMorceaux.h"

namespace {

// As on the canvas: a seam where half of a pixel shows the background
// through each of two pieces strays by about 50.
constexpr double kEcartAdmis = 6;

// The file rendered `zoom` times larger than its page.
fw::PicturePtr Rendu(const std::filesystem::path& svg, int zoom) {
    const std::string png = svg.string() + "." + std::to_string(zoom) + ".png";
    const std::string commande = "rsvg-convert -z " + std::to_string(zoom) + " -o '" + png + "' '" + svg.string() +
                                 "' 2> /dev/null";
    if (std::system(commande.c_str()) != 0) return nullptr;
    return fw::Picture::Open(fw::FolderItem(png));
}

void Verifier(const joints::Cas& c) {
    SCOPED_TRACE(c.nom);
    joints::Noeud n(c);
    const auto f = export_test::NouveauFichier(".svg");
    n.doc.TypeExportSVG = "Full";
    n.doc.ExportAllLayers = false;
    ExportFormatSVG(n.doc, "Sauvegarde", [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); });
    // The layers as the export's recompute left them, where the file's
    // page shows the canvas point (x, y) at (x, y) - the page's origin.
    const joints::Morceaux morceaux(n.doc);
    const std::vector<joints::Joint> joints = joints::JointsDesFonds(morceaux);
    ASSERT_GT(joints.size(), 40u);
    for (int zoom : {1, 4}) {
        const fw::PicturePtr rendu = Rendu(f, zoom);
        ASSERT_TRUE(rendu) << zoom;
        const joints::Pire pire = joints::PireEcart(
            morceaux, joints, {*rendu, n.doc.OrigineXDocument, n.doc.OrigineYDocument, double(zoom)}, 3);
        EXPECT_GT(pire.mesures, 1000 * zoom) << zoom;
        EXPECT_LE(pire.ecart, kEcartAdmis) << zoom * 100 << " %: " << pire.Texte();
        // VM_JOINTS_IMAGES=<folder> keeps the renderings, for looking at them.
        if (const char* dossier = std::getenv("VM_JOINTS_IMAGES"))
            rendu->Save(fw::FolderItem::FromPath(std::string(dossier) + "/" + c.nom + " svg " +
                                                 std::to_string(zoom * 100) + ".png"));
    }
}

TEST(JointsDesFondsSVG, AucunFiletDansLeFichierRendu) {
    VM_OUTILS_REQUIS("rsvg-convert");
    Globals::LangueCompilation = "english";
    for (const joints::Cas& c : joints::LesCas()) Verifier(c);
}

TEST(JointsDesFondsSVG, AucunFiletDansLesBandesDegradees) {
    VM_OUTILS_REQUIS("rsvg-convert");
    Globals::LangueCompilation = "english";
    for (const joints::Cas& c : joints::LesCasDegrades()) Verifier(c);
}

}  // namespace

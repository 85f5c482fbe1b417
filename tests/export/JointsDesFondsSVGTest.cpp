// The bands of every construction method exported to SVG, and to an
// Illustrator file, show no line where two of their fill pieces meet, once
// the file is rendered by a renderer we did not write (rsvg-convert,
// Ghostscript), at the page's own size and four times larger, with their
// outlines drawn or hidden, and in gradient rings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ExportTestSupport.h"
#include "IllustratorTestSupport.h"
#include "app/Globals.h"
#include "export/ExportCommandes.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/Picture.h"
#include "tests/render/JointsDesMorceaux.h"

namespace {

// As on the canvas: a seam where half of a pixel shows the background
// through each of two pieces strays by about 50.
constexpr double kEcartAdmis = 6;

// The SVG file rendered by rsvg-convert `zoom` times larger than its page.
fw::PicturePtr RenduSVG(const DocumentModel&, const std::filesystem::path& svg, int zoom) {
    const std::string png = svg.string() + "." + std::to_string(zoom) + ".png";
    const std::string commande = "rsvg-convert -z " + std::to_string(zoom) + " -o '" + png + "' '" + svg.string() +
                                 "' 2> /dev/null";
    if (std::system(commande.c_str()) != 0) return nullptr;
    return fw::Picture::Open(fw::FolderItem(png));
}

// The Illustrator file painted by Ghostscript with smoothed edges, `zoom`
// times 72 dpi, on a page of the document's size.
fw::PicturePtr RenduAI(const DocumentModel& doc, const std::filesystem::path& ai, int zoom) {
    const std::filesystem::path png = ai.string() + "." + std::to_string(zoom) + ".png";
    const std::string commande =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dGraphicsAlphaBits=4 -r" + std::to_string(72 * zoom) +
        " -dDEVICEWIDTHPOINTS=" + std::to_string(static_cast<int>(std::ceil(doc.LargeurDocument))) +
        " -dDEVICEHEIGHTPOINTS=" + std::to_string(static_cast<int>(std::ceil(doc.HauteurDocument))) +
        " -dFIXEDMEDIA -sOutputFile='" + png.string() + "' '" + ai.string() + "' > /dev/null 2>&1";
    if (std::system(commande.c_str()) != 0) return nullptr;
    return fw::Picture::Open(fw::FolderItem(png));
}

enum class Format { SVG, AI };

void Verifier(const joints::Cas& c, Format format = Format::SVG) {
    SCOPED_TRACE(c.nom);
    joints::Noeud n(c);
    const bool svg = format == Format::SVG;
    const auto f = export_test::NouveauFichier(svg ? ".svg" : ".ai");
    const auto dialogue = [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); };
    if (svg) {
        n.doc.TypeExportSVG = "Full";
        n.doc.ExportAllLayers = false;
        ExportFormatSVG(n.doc, "Sauvegarde", dialogue);
    } else {
        // The median lines are left hidden: the file writes an over half's
        // median line as one path per segment, whose square ends leave a
        // notch at each kink, which is no joint of the fills.
        n.doc.ListeParametresAffichageWindow[3] = false;
        ExportFormatIllustratorAllAI8(n.doc, dialogue);
    }
    // The layers as the export's recompute left them, where the file's page
    // shows the canvas point (x, y) at (x, y) - the page's origin; the
    // Illustrator page's top lies above the document's by what its height
    // was rounded up.
    const joints::Morceaux morceaux(n.doc);
    const std::vector<joints::Joint> joints = joints::JointsDesFonds(morceaux);
    ASSERT_GT(joints.size(), 40u);
    const double haut =
        n.doc.OrigineYDocument + (svg ? 0 : n.doc.HauteurDocument - std::ceil(n.doc.HauteurDocument));
    for (int zoom : {1, 4}) {
        const fw::PicturePtr rendu = (svg ? RenduSVG : RenduAI)(n.doc, f, zoom);
        ASSERT_TRUE(rendu) << zoom;
        const joints::Pire pire =
            joints::PireEcart(morceaux, joints, {*rendu, n.doc.OrigineXDocument, haut, double(zoom)}, 3);
        EXPECT_GT(pire.mesures, 1000 * zoom) << zoom;
        EXPECT_LE(pire.ecart, kEcartAdmis) << zoom * 100 << " %: " << pire.Texte();
        if (c.degrade && svg) {
            // In the SVG, the lines where the band changes level stay whole
            // up to the joint, and no ring shows outside its pieces (star
            // tips).
            const joints::Vue vue{*rendu, n.doc.OrigineXDocument, haut, double(zoom)};
            // (At the page's own size a line a pixel wide does not show
            // its middle steadily enough for the measure.)
            if (zoom > 1) {
                const joints::LigneCachee lignes = joints::LignesCacheesAuxJoints(morceaux, joints, vue, true);
                EXPECT_GT(lignes.mesures, 100) << zoom;
                EXPECT_LE(lignes.ecart, 40) << zoom * 100 << " %, where the band changes level: " << lignes.Texte();
            }
            const joints::FondDehors dehors = joints::FondHorsDesMorceaux(morceaux, joints, vue, n.doc.CouleurFondCanvas);
            EXPECT_GT(dehors.mesures, 100) << zoom;
            EXPECT_LE(dehors.ecart, 8) << zoom * 100 << " %, a ring outside its pieces: " << dehors.Texte();
        }
        // VM_JOINTS_IMAGES=<folder> keeps the renderings, for looking at them.
        if (const char* dossier = std::getenv("VM_JOINTS_IMAGES"))
            rendu->Save(fw::FolderItem::FromPath(std::string(dossier) + "/" + c.nom + (svg ? " svg " : " ai ") +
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

TEST(JointsDesFondsAI, AucunFiletDansLeFichierRendu) {
    VM_OUTILS_REQUIS("gs");
    Globals::LangueCompilation = "english";
    for (const joints::Cas& c : joints::LesCas()) Verifier(c, Format::AI);
}

TEST(JointsDesFondsAI, AucunFiletDansLesBandesDegradees) {
    VM_OUTILS_REQUIS("gs");
    Globals::LangueCompilation = "english";
    // Alhambra's rings are left out: at 288 dpi Ghostscript's smoothing of
    // the outlines where they turn at the star tips strays beyond what the
    // measure allows for a line (the rendering shows no fill outside them).
    for (const joints::Cas& c : joints::LesCasDegrades())
        if (std::string(c.methode) != "Alhambra") Verifier(c, Format::AI);
}

}  // namespace

// The bands of every construction method exported to SVG, and to an
// Illustrator file, show no line where two of their fill pieces meet, once
// the file is rendered by a renderer we did not write (rsvg-convert,
// Ghostscript) at a table of scales from a quarter (SVG) or a half
// (Illustrator) of the page's size to four times it, with their outlines
// drawn or hidden, and in gradient rings; in those rings the lines where a
// band changes level stay whole and no ring shows outside its pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "IllustratorTestSupport.h"
#include "app/Globals.h"
#include "export/ExportCommandes.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "tests/render/JointsDesMorceaux.h"

namespace {

// As on the canvas: a seam where half of a pixel shows the background
// through each of two pieces strays by about 50.
constexpr double kEcartAdmis = 6;

// How far the files paint a fill beyond its outline: the stroke of 0.2 in
// its own colour round each piece, whose mitred corners reach up to four
// times its half width (the miter limit both files set).
constexpr double kTraitDesFonds = 0.4;

// The SVG file rendered by rsvg-convert `zoom` times larger than its page.
fw::PicturePtr RenduSVG(const DocumentModel&, const std::filesystem::path& svg, double zoom) {
    const std::string png = svg.string() + "." + fw::Str(zoom) + ".png";
    const std::string commande =
        "rsvg-convert -z " + fw::Str(zoom) + " -o '" + png + "' '" + svg.string() + "' 2> /dev/null";
    if (std::system(commande.c_str()) != 0) return nullptr;
    return fw::Picture::Open(fw::FolderItem(png));
}

// The Illustrator file painted by Ghostscript with smoothed edges, `zoom`
// times 72 dpi, on a page of the document's size.
fw::PicturePtr RenduAI(const DocumentModel& doc, const std::filesystem::path& ai, double zoom) {
    const std::filesystem::path png = ai.string() + "." + fw::Str(zoom) + ".png";
    const std::string commande =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dGraphicsAlphaBits=4 -r" + fw::Str(72 * zoom) +
        " -dDEVICEWIDTHPOINTS=" + std::to_string(static_cast<int>(std::ceil(doc.LargeurDocument))) +
        " -dDEVICEHEIGHTPOINTS=" + std::to_string(static_cast<int>(std::ceil(doc.HauteurDocument))) +
        " -dFIXEDMEDIA -sOutputFile='" + png.string() + "' '" + ai.string() + "' > /dev/null 2>&1";
    if (std::system(commande.c_str()) != 0) return nullptr;
    return fw::Picture::Open(fw::FolderItem(png));
}

enum class Format { SVG, AI };

// One rendering of the exported file: its zoom, whether the file shows the
// outlines and median lines as the case has them or its fills alone, and
// the fewest joint points it must let the check of the joints measure. Below
// 100 % a line a pixel or less wide along a band of a few pixels leaves no
// room to measure beside it, so only the fills are looked at there; the
// fills are the same in both files. The Illustrator file is always exported
// without its median lines: it writes an over half's median line as one
// path per segment, whose square ends leave a notch at each kink, which is no
// joint of the fills.
struct Rendu {
    double zoom;
    bool lignes;
    int mesures;
};

const std::vector<Rendu>& LesRendus(Format format) {
    static const std::vector<Rendu> svg = {{0.25, false, 50}, {0.5, false, 400}, {1, false, 1000},
                                           {4, false, 4000},  {1, true, 1000},   {4, true, 4000}};
    static const std::vector<Rendu> ai = {
        {0.5, false, 400}, {1, false, 1000}, {4, false, 4000}, {1, true, 1000}, {4, true, 4000}};
    return format == Format::SVG ? svg : ai;
}

// The star methods change level right beside the band they cross, about a
// pixel of the page from it: below 100 % that band's smoothed edge and the end
// of the half on top share a picture pixel, and where the bands differ in
// colour the crossing band's shows faintly there (the bands' outlines, drawn
// at every scale a designer looks at, lie on it). In knots coloured by loop
// those renderings are looked at along the joints of one level.
bool CroiseAColeDuChangementDeNiveau(const joints::Cas& c) {
    return c.degrade && (std::string(c.methode) == "Alhambra" || std::string(c.methode) == "Voronoï");
}

void Verifier(const joints::Cas& c, Format format = Format::SVG) {
    SCOPED_TRACE(c.nom);
    joints::Noeud n(c);
    const bool svg = format == Format::SVG;
    std::filesystem::path f;
    std::optional<joints::Morceaux> morceaux;
    std::vector<joints::Joint> joints, dUnNiveau;
    std::optional<bool> lignes;
    for (const Rendu& r : LesRendus(format)) {
        SCOPED_TRACE(r.zoom * 100);
        if (lignes != r.lignes) {
            lignes = r.lignes;
            f = export_test::NouveauFichier(svg ? ".svg" : ".ai");
            const auto dialogue = [&](std::string_view, const fw::FileType&) { return fw::FolderItem(f); };
            n.doc.ListeParametresAffichageWindow[3] = r.lignes && svg;
            n.doc.ListeParametresAffichageWindow[4] = r.lignes && c.contours;
            if (svg) {
                n.doc.TypeExportSVG = "Full";
                n.doc.ExportAllLayers = false;
                ExportFormatSVG(n.doc, "Sauvegarde", dialogue);
            } else {
                ExportFormatIllustratorAllAI8(n.doc, dialogue);
            }
            // The layers as the export's recompute left them.
            morceaux.emplace(n.doc);
            joints = joints::JointsDesFonds(*morceaux);
            ASSERT_GT(joints.size(), 40u);
            dUnNiveau.clear();
            for (const joints::Joint& j : joints)
                if (morceaux->figures[static_cast<size_t>(j.figure1)].dessus ==
                    morceaux->figures[static_cast<size_t>(j.figure2)].dessus)
                    dUnNiveau.push_back(j);
        }
        // The file's page shows the canvas point (x, y) at (x, y) - the
        // page's origin; the Illustrator page's top lies above the
        // document's by what its height was rounded up.
        const double haut =
            n.doc.OrigineYDocument + (svg ? 0 : n.doc.HauteurDocument - std::ceil(n.doc.HauteurDocument));
        const fw::PicturePtr rendu = (svg ? RenduSVG : RenduAI)(n.doc, f, r.zoom);
        ASSERT_TRUE(rendu);
        const joints::Vue vue{*rendu, n.doc.OrigineXDocument, haut, r.zoom};
        const bool unNiveau = r.zoom < 1 && CroiseAColeDuChangementDeNiveau(c);
        const joints::Pire pire = joints::PireEcart(*morceaux, unNiveau ? dUnNiveau : joints, vue, 3);
        EXPECT_GT(pire.mesures, r.mesures);
        EXPECT_LE(pire.ecart, kEcartAdmis) << pire.Texte();
        if (c.degrade && r.zoom > 1 && r.lignes) {
            // The lines where the band changes level stay whole up to the
            // joint. (At the page's own size a line a pixel wide does not
            // show its middle steadily enough for the measure.)
            const joints::LigneCachee l = joints::LignesCacheesAuxJoints(*morceaux, joints, vue, true);
            EXPECT_GT(l.mesures, 100);
            EXPECT_LE(l.ecart, 40) << "where the band changes level: " << l.Texte();
        }
        // No ring shows outside its pieces near the joints (star tips): in
        // the SVG as the designer sees it, and in both files with their
        // fills alone (Ghostscript's smoothing of the outlines where they
        // turn at the star tips strays further than the measure allows for
        // a line). Below 100 % a picture pixel is wider than the margins of
        // the measure.
        if (c.degrade && r.zoom >= 1 && (svg || !r.lignes)) {
            const joints::FondDehors dehors =
                joints::FondHorsDesMorceaux(*morceaux, joints, vue, n.doc.CouleurFondCanvas, false,
                                            r.lignes ? 0 : kTraitDesFonds);
            EXPECT_GT(dehors.mesures, 100);
            EXPECT_LE(dehors.ecart, 8) << "a ring outside its pieces: " << dehors.Texte();
        }
        // VM_JOINTS_IMAGES=<folder> keeps the renderings, for looking at them.
        if (const char* dossier = std::getenv("VM_JOINTS_IMAGES"))
            rendu->Save(fw::FolderItem::FromPath(std::string(dossier) + "/" + c.nom + (svg ? " svg " : " ai ") +
                                                 fw::Str(r.zoom * 100) + (r.lignes ? "" : " fills") + ".png"));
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
    for (const joints::Cas& c : joints::LesCasDegrades()) Verifier(c, Format::AI);
}

}  // namespace

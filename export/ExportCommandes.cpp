/*
 * Turns the open document into an SVG or an Illustrator 8 file. Each command gets a target file,
 * empties the stroke tables, takes the graph road or the drawing road by display switch 7, and
 * passes one text stream from layer writer to layer writer. The steps share their results through
 * the document: on the drawing road RecalculExport fills the tables, the page box is then measured
 * from them, and only after that are the header and the layers written. A box is gathered point by
 * point in a Boite and becomes the page in FixerPage.
 */
#include "export/ExportCommandes.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "export/CalquesSVG.h"
#include "export/FichierExport.h"
#include "export/IllustratorGraphLayers.h"
#include "export/IllustratorPrimitives.h"
#include "export/IllustratorStrandLayers.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"
#include "framework/ui/Dialogs.h"
#include "render/Layers.h"
#include "render/Redraw.h"

using namespace ModuleExportSVG;

// ---- Dialog, types and names -------------------------------------------------------------

const fw::FileType& TypeFichierSVG() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every caller.
    static const fw::FileType kType{"SVG", {".svg"}, "", "ARTZ"};
    return kType;
}

const fw::FileType& TypeFichierAI() {
    static const fw::FileType kType{"Adobe Illustrator 8", {".AI"}, "", "ARTZ"};
    return kType;
}

const fw::FileType& TypeFichier3D() {
    static const fw::FileType kType{"XML", {".xml"}, "", ""};
    return kType;
}

fw::FolderItem DialogueExportStandard(std::string_view nomPropose, const fw::FileType& type) {
    fw::SaveAsDialog d;
    d.SuggestedFileName = std::string(nomPropose);
    d.Filter = {type};
    return d.ShowModal();
}

std::string NomExportPropose(std::string_view titre, std::string_view extension) {
    // Cuts at the first dot, not the last: "rosace.v2.txt" with ".svg" gives "rosace.svg". A title
    // that begins with a dot leaves the extension alone as the name.
    const size_t point = titre.find('.');
    std::string nom(point == std::string_view::npos ? titre : titre.substr(0, point));
    nom += extension;
    return nom;
}

// ---- Page box ----------------------------------------------------------------------------

namespace {

struct Boite {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Tells an empty box from one that holds the point (0, 0). The zeros above mean nothing while
    // this is true.
    bool vide = true;
    void Ajouter(double x, double y) {
        // The first point replaces the zeros instead of being compared with them; otherwise every
        // box would stretch to include (0, 0).
        if (vide) {
            minX = maxX = x;
            minY = maxY = y;
            vide = false;
            return;
        }
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

// The page of a box: 5 percent more on each side, taken from the other side
// when one has no length, 10 pixels when neither has.
void FixerPage(DocumentModel& doc, const Boite& b) {
    if (b.vide) {
        doc.LargeurDocument = doc.HauteurDocument = 0;
        doc.OrigineXDocument = doc.OrigineYDocument = 0;
    } else {
        const double w = b.maxX - b.minX, h = b.maxY - b.minY;
        // Sets one axis of the page from its extent and that of the other axis. An extent of 200
        // starting at 50 gives a length of 220 from 40. An extent of 0 beside one of 100 gets a
        // margin of 5, so a length of 10 starting 5 before the point. With both at 0 the length is
        // 20, starting 10 before.
        auto cote = [](double etendue, double autre, double debut, double& longueur, double& origine) {
            if (etendue > 0) {
                longueur = etendue * 1.1;
                origine = debut - etendue * 0.1 / 2;
                return;
            }
            const double marge = autre > 0 ? autre * 0.1 / 2 : 10;
            longueur = 2 * marge;
            origine = debut - marge;
        };
        // The two calls swap the roles of width and height, so that a flat axis can borrow its
        // margin from the other one.
        cote(w, h, b.minX, doc.LargeurDocument, doc.OrigineXDocument);
        cote(h, w, b.minY, doc.HauteurDocument, doc.OrigineYDocument);
    }
    doc.XDocument = doc.OrigineXDocument;
    doc.YDocument = doc.OrigineYDocument;
}

void AjouterPointsDuGraphe(const DocumentModel& doc, Boite& b) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 0; r < t.ListCount(); ++r) b.Ajouter(t.X(r), t.Y(r));
}

void AjouterLignes(const DoubleArray2D& table, int points, Boite& b) {
    // Rows count from 1 and each holds its points as x, y pairs from column 1: point k is in
    // columns 2k - 1 and 2k, so 8 points use columns 1 to 16 and 4 points columns 1 to 8.
    for (int r = 1; r <= table.Ubound1(); ++r)
        for (int k = 1; k <= points; ++k) b.Ajouter(table(r, 2 * k - 1), table(r, 2 * k));
}

// RecalculExport does not empty these four tables, so each command must do it first. Rows left in
// the two outline tables would be measured by CalculLargeurHauteurDocumentNew as part of the new
// page.
void ReinitialiserTablesLaterales(DocumentModel& doc) {
    doc.ArrayTraitsContourFondDessous.Redim(0, 22);
    doc.ArrayTraitsContourFondDessus.Redim(0, 22);
    doc.ArrayTraitsMedianDessous.Redim(0, 11);
    doc.ArrayTraitsMedianDessus.Redim(0, 11);
}

}  // namespace

void CalculLargeurHauteurDocumentNew(DocumentModel& doc) {
    Boite b;
    AjouterLignes(doc.ArrayTraitsContourFondDessous, 8, b);
    AjouterLignes(doc.ArrayTraitsContourFondDessus, 8, b);
    // Each fallback is tried only while the box is still empty, so the sources don't mix: a single
    // outline row keeps the graph's points out of the measure, even those that lie beyond the
    // strands.
    if (b.vide) AjouterLignes(doc.ArrayTraitsMedian, 4, b);
    if (b.vide) AjouterPointsDuGraphe(doc, b);
    FixerPage(doc, b);
}

void CalculLargeurHauteurDocument_GRAPHE(DocumentModel& doc) {
    Boite b;
    AjouterPointsDuGraphe(doc, b);
    FixerPage(doc, b);
}

// ---- Export recompute -----------------------------------------------------------------------

void RecalculExport(DocumentModel& doc) {
    doc.ArrayTraitsContourFond.Redim(0, 22);
    doc.ArrayTraitsMedian.Redim(0, 11);
    // Must be on before DessinDesEntrelacs is called and goes off again only once the tables are
    // in order.
    doc.ModeExport = true;
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = false;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    // Median lines, outlines, fills, regions and faces, whatever is shown.
    auto& aff = doc.ListeParametresAffichageWindow;
    // The same indexes that the layer tests read: 3 for median lines, 4 for outlines, 5 for fills,
    // 8 for regions and 9 for faces. A layer that needs computing in spite of its switch has to be
    // listed here.
    static constexpr std::array<int, 5> kCalculees = {3, 4, 5, 8, 9};
    std::array<bool, 5> avant{};
    for (size_t n = 0; n < kCalculees.size(); ++n) {
        avant[n] = aff[static_cast<size_t>(kCalculees[n])];
        aff[static_cast<size_t>(kCalculees[n])] = true;
    }
    DessinDesEntrelacs(doc, "ImageBuffer", VueCanvas{});
    // Must come before the caller chooses its layers from these switches; otherwise an export of
    // the displayed layers only would write all five.
    for (size_t n = 0; n < kCalculees.size(); ++n) aff[static_cast<size_t>(kCalculees[n])] = avant[n];
    // Ordering works on the rows that the redraw has just produced, so it can't be moved above it.
    RangementOrdonneArrayTraitMedian_Contour(doc);
    doc.ModeExport = false;
}

// ---- SVG ----------------------------------------------------------------------------------

namespace {

void CoucheSVGGraphe(DocumentModel& doc, fw::TextOutputStream& s) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    const bool tout = doc.ExportAllLayers;
    // Comes first because the header needs the page size, and because GeometrieCalques gives its
    // points relative to the page origin set here.
    CalculLargeurHauteurDocument_GRAPHE(doc);
    EcritureHeaderFichierSVG(s, doc.LargeurDocument, doc.HauteurDocument);
    if (tout || aff[2]) {
        // The dual graph of the graph as it stands, not of the last drawing
        // that showed it.
        MiseAJourGrapheDual(doc);
        EcritureGrapheDualSVG(doc, s);
    }
    // The graph is what this display shows.
    EcritureGraphe2SVG(doc, s);
    EcritureGraphe1SVG(doc, s);
}

// The page of a pattern export: the selection box while a selection (or a
// copy) exists and has an area, else the box of the graph's points; the
// drawing's page when neither has an area.
void PageMotif(DocumentModel& doc, double& largeur, double& hauteur) {
    // The size goes back through the two references while the origin is changed in the document
    // itself. LargeurDocument and HauteurDocument keep the measure of the whole drawing.
    largeur = doc.LargeurDocument;
    hauteur = doc.HauteurDocument;
    if ((doc.SelectionNonVide || doc.SelectionCopieNonVide) && doc.LargeurSelection > 0 && doc.HauteurSelection > 0) {
        doc.OrigineXDocument = doc.LeftSelection;
        doc.OrigineYDocument = doc.TopSelection;
        largeur = doc.LargeurSelection;
        hauteur = doc.HauteurSelection;
        return;
    }
    Boite b;
    AjouterPointsDuGraphe(doc, b);
    // Leaving here keeps both the size preset above and the origin set by the drawing's page box,
    // so the two still belong together.
    if (b.vide || !(b.maxX > b.minX) || !(b.maxY > b.minY)) return;
    // No margin is added, unlike in FixerPage: points from (10, 20) to (110, 70) give a page of
    // 100 by 50 with its origin at (10, 20).
    doc.OrigineXDocument = b.minX;
    doc.OrigineYDocument = b.minY;
    largeur = b.maxX - b.minX;
    hauteur = b.maxY - b.minY;
}

void CouchesSVGDessin(DocumentModel& doc, fw::TextOutputStream& s) {
    // The page is measured from the tables, so the recompute has to come before it.
    RecalculExport(doc);
    CalculLargeurHauteurDocumentNew(doc);
    double largeur = doc.LargeurDocument, hauteur = doc.HauteurDocument;
    // Must follow CalculLargeurHauteurDocumentNew, whose origin and size are the fallback of
    // PageMotif, and precede the header, which takes the final size.
    if (!fw::SameText(doc.TypeExportSVG, "Full")) PageMotif(doc, largeur, hauteur);
    EcritureHeaderFichierSVG(s, largeur, hauteur);
    // The blur grows with the strands: a band width of 50 gives 50 / 10 * 1.2 = 6.
    EcritureFlouGaussien(s, doc.LargeurBande / 10 * 1.2, 1);

    const auto& aff = doc.ListeParametresAffichageWindow;
    const bool tout = doc.ExportAllLayers;
    // SVG paints in document order, so each layer covers the ones written before it and the order
    // of these calls is the stacking of the drawing.
    EcritureRectangleFondSVG(doc, s);
    if (tout || aff[11]) EcritureLanguettesSVG(doc, s);
    if (tout || aff[9]) EcriturePolygonesGrapheSVG(doc, s);
    if (tout || aff[8]) EcriturePolygonesEntrelacsSVG(doc, s);
    if (tout || aff[5]) EcritureFondBandelettesDessousSVGNew_BandeContinue(doc, s);
    if (tout || aff[4]) EcritureContourBandelettesDessousSVGNew_BandeContinue(doc, s);
    if (tout || aff[3]) EcritureTraitMedianDessousSVGNew_BandeContinue(doc, s);
    // Placed between the two passes so that the shadows fall on the strands passing under, while
    // the strands passing over are painted on top of them.
    if (tout || aff[5]) EcritureOmbresPortees3SVGNew(doc, s);
    if (tout || aff[5]) EcritureFondBandelettesDessusSVGNew_BandeContinue(doc, s);
    if (tout || aff[4]) EcritureContourBandelettesDessusSVGNew_BandeContinue(doc, s);
    if (tout || aff[3]) EcritureTraitMedianDessusSVGNew_BandeContinue(doc, s);
    // The dots of "Kolam 1" are drawn on screen with that style: both
    // variants carry them.
    if (fw::SameText(doc.PopupMenuTypeEntrelacsText, "Kolam 1")) EcriturePointsDuGrapheSVG(doc, s);
    if (tout && Globals::Pattern) EcritureRectangleMotifSVG(doc, s);
    if (tout || aff[2]) EcritureGrapheDualSVG(doc, s);
    if (tout || aff[1]) {
        EcritureGraphe2SVG(doc, s);
        EcritureGraphe1SVG(doc, s);
    }
}

}  // namespace

void ExportFormatSVG(DocumentModel& doc, std::string_view mode, const DialogueExport& dialogue) {
    fw::FolderItem fichier;
    if (fw::SameText(mode, "Sauvegarde")) {
        if (dialogue) fichier = dialogue(NomExportPropose(doc.Title, ".svg"), TypeFichierSVG());
    } else if (fw::SameText(mode, "Preview")) {
        fichier = fw::ApplicationFolder().Child("Preview.svg");
    }
    // Reached with a nil file when the user cancels, when no dialog was given or when the mode is
    // unknown. Nothing in the document has been changed yet.
    if (fichier.IsNil()) return;

    FichierExport f(doc, fichier);
    ReinitialiserTablesLaterales(doc);
    if (f.Ouvert()) {
        if (doc.ListeParametresAffichageWindow[7])
            CoucheSVGGraphe(doc, f.Flux());
        else
            CouchesSVGDessin(doc, f.Flux());
        EcritureFinFichierSVG(f.Flux());
    }
    // Called even when the file could not be started, because this is the step that reports a
    // failure to the user.
    f.Terminer();
    doc.ModeExport = false;
}

// ---- Illustrator ------------------------------------------------------------------------

void ExportFormatIllustratorAllAI8(DocumentModel& doc, const DialogueExport& dialogue) {
    namespace ai = ModuleExportIllustrator;
    const fw::FolderItem fichier = dialogue ? dialogue(NomExportPropose(doc.Title, ".AI"), TypeFichierAI()) : fw::FolderItem();
    if (fichier.IsNil()) return;
    FichierExport f(doc, fichier);
    ReinitialiserTablesLaterales(doc);
    // The graph road does not go through RecalculExport, so without these two lines the combined
    // tables would keep their former rows there.
    doc.ArrayTraitsContourFond.Redim(0, 22);
    doc.ArrayTraitsMedian.Redim(0, 11);
    if (f.Ouvert()) {
        fw::TextOutputStream& s = f.Flux();
        const auto& aff = doc.ListeParametresAffichageWindow;
        // Shared by both roads and called by each once its page box is set. The four parts go out
        // in this order.
        auto prologue = [&] {
            ai::EcritureHeaderFichierAI8_1(s);
            ai::EcritureHeaderFichierAI8_2(s);
            ai::EcritureHeaderFichierAI8_3(s);
            ai::EcritureHeaderFichierAI8_4(s);
        };
        // Only the display switches decide here; ExportAllLayers is not consulted on either road.
        if (aff[7]) {
            CalculLargeurHauteurDocument_GRAPHE(doc);
            prologue();
            if (aff[2]) {
                MiseAJourGrapheDual(doc);
                EcritureGrapheDualAI(doc, s);
            }
        } else {
            RecalculExport(doc);
            CalculLargeurHauteurDocumentNew(doc);
            prologue();
            EcritureRectangleFondAI(doc, s);
            if (aff[9]) EcriturePolygonesGrapheAI(doc, s);
            if (aff[8]) EcriturePolygonesEntrelacsAI(doc, s);
            if (aff[5]) EcritureFondBandelettesDessousAINew_BandeContinue(doc, s);
            if (aff[4]) EcritureContourBandelettesDessousAINew_BandeContinue(doc, s);
            if (aff[3]) EcritureTraitMedianDessousAINew_BandeContinue(doc, s);
            // Same stacking as in CouchesSVGDessin: under strands, shadows, then over strands.
            if (aff[5]) EcritureOmbresPortees3AINew(doc, s);
            if (aff[5]) EcritureFondBandelettesDessusAINew_BandeContinue(doc, s);
            if (aff[4]) EcritureContourBandelettesDessusAINew_BandeContinue(doc, s);
            if (aff[3]) EcritureTraitMedianDessusAINew_BandeContinue(doc, s);
            if (fw::SameText(doc.PopupMenuTypeEntrelacsText, "Kolam 1")) EcriturePointsDuGrapheAI(doc, s);
            if (Globals::Pattern) EcritureRectangleMotifAI(doc, s);
            if (aff[2]) EcritureGrapheDualAI(doc, s);
        }
        EcritureGraphe2AI(doc, s);
        EcritureGraphe1AI(doc, s);
        ai::EcritureFinFichierAI8(s);
    }
    f.Terminer();
    doc.ModeExport = false;
}

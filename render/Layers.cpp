/*
 * Turns the document's display switches into an ordered series of draw calls on one surface, where
 * later calls cover earlier ones. The grid and strand passes take a progress request, which two
 * small helpers translate into labels and bar values; the graph pass reports nothing. Most strand
 * steps hand a ready-made group to the surface, while the overlays derive their input from those
 * same groups at draw time. Pen size is state shared through the surface, so the passes set it
 * explicitly where later drawing relies on it.
 */
#include "render/Layers.h"

#include <memory>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "framework/core/Text.h"
#include "graph/GraphDisplay.h"
#include "graph/SurfaceDessin.h"

namespace {

// Sends the text with -1 in place of a bar value; Barre does the reverse, sending a value with
// empty text.
void Etiquette(DocumentModel& doc, bool progression, std::string_view texte) {
    if (progression) doc.Progress(texte, -1, true);
}
// A step's bar value, once what the step drew is painted.
void Barre(DocumentModel& doc, SurfaceDessin& g, bool progression, int valeur) {
    // Leaving before the flush matters: without a progress request the surface is not forced to
    // paint after each step.
    if (!progression) return;
    g.Flush();
    doc.Progress("", valeur, true);
}

// The group pointer may be null, in which case the step draws nothing though its label and bar
// value still go out.
void Calque(SurfaceDessin& g, const std::shared_ptr<fw::Group2D>& calque) {
    if (calque) g.DrawObject(calque);
}

}  // namespace

void DessinsDansCanvas1_0(DocumentModel& doc, SurfaceDessin& g, bool progression) {
    // Written before the switch is tested, so the label appears even when the grid is off; in the
    // strand pass labels sit inside their switch.
    Etiquette(doc, progression, "DessinGrille");
    if (!doc.ListeParametresGrilleBooleanWindow[5]) return;
    if (fw::SameText(doc.TypeGrille, "carree"))
        DessinGrilleCarree(doc, g);
    else if (fw::SameText(doc.TypeGrille, "triangulaire1"))
        DessinGrilleTriangulaire1(doc, g);
    else if (fw::SameText(doc.TypeGrille, "triangulaire2"))
        DessinGrilleTriangulaire2(doc, g);
}

void DessinsDansCanvas1_1(DocumentModel& doc, SurfaceDessin& g, bool progression) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    if (aff[11]) DessinDesLanguettesArray(doc, g);
    if (aff[9]) {
        Etiquette(doc, progression, "CoucheG.DrawObject PolygonesGroup2D");
        Calque(g, doc.PolygonesGroup2D);
    }
    if (aff[8]) {
        Etiquette(doc, progression, "CoucheG.DrawObject PolygonesEntrelacsGroup2D");
        Calque(g, doc.PolygonesEntrelacsGroup2D);
    }
    // Switches 5, 4 and 3 are each tested twice, since one switch governs both halves. All under
    // groups must come before the over groups, or the crossings would be covered the wrong way.
    if (aff[5]) {
        Etiquette(doc, progression, "CoucheG.DrawObject BandelettesFondDessousGroup2D");
        Calque(g, doc.BandelettesFondDessousGroup2D);
    }
    if (aff[4]) {
        Etiquette(doc, progression, "CoucheG.DrawObject BandelettesContourDessousGroup2D");
        Calque(g, doc.BandelettesContourDessousGroup2D);
        // Bar values are fixed per step, 29 to 73 by fours, and a disabled step skips its own:
        // with switch 4 off and 3 on, the first value sent is 33.
        Barre(doc, g, progression, 29);
    }
    if (aff[3]) {
        Etiquette(doc, progression, "CoucheG.DrawObject BandelettesDessousGroup2D");
        Calque(g, doc.BandelettesDessousGroup2D);
        Barre(doc, g, progression, 33);
    }
    if (aff[5]) {
        Etiquette(doc, progression, "CoucheG.DrawObject BandelettesFondDessusGroup2D");
        Calque(g, doc.BandelettesFondDessusGroup2D);
        Barre(doc, g, progression, 37);
    }
    if (aff[4]) {
        Etiquette(doc, progression, "CoucheG.DrawObject BandelettesContourDessusGroup2D");
        Calque(g, doc.BandelettesContourDessusGroup2D);
        Barre(doc, g, progression, 41);
    }
    if (aff[3]) {
        Etiquette(doc, progression, "CoucheG.drawObject BandelettesDessusGroup2D");
        Calque(g, doc.BandelettesDessusGroup2D);
        Barre(doc, g, progression, 45);
    }
    if (fw::SameText(doc.PopupMenuTypeEntrelacsText, "Kolam 1")) {
        Etiquette(doc, progression, "DessinDesPointsDuGraphe(CoucheG)");
        DessinDesPointsDuGraphe(doc, g);
        Barre(doc, g, progression, 49);
    }
    // The control points and the formwork of the shapes the layers hold now.
    if (aff[12]) {
        Etiquette(doc, progression, "DessinDesPointsDeControleNew(TraitsMedianDessous,CoucheG)");
        // The records are a temporary string passed as a view, valid only until this call returns.
        // They come from the group itself, so the points show even when switch 3 hides the median
        // lines.
        DessinDesPointsDeControleNew(doc, TracesDuCalque(doc.BandelettesDessousGroup2D.get()), g);
        Barre(doc, g, progression, 53);
        Etiquette(doc, progression, "DessinDesPointsDeControleNew(TraitsMedianDessus,CoucheG)");
        DessinDesPointsDeControleNew(doc, TracesDuCalque(doc.BandelettesDessusGroup2D.get()), g);
        Barre(doc, g, progression, 57);
    }
    if (aff[13]) {
        Etiquette(doc, progression, "DessinDesPointsDeControleNew(TraitsContourFondDessous,CoucheG)");
        DessinDesPointsDeControleNew(doc, TracesDuCalque(doc.BandelettesContourDessousGroup2D.get()), g);
        Barre(doc, g, progression, 61);
        Etiquette(doc, progression, "DessinDesPointsDeControleNew(TraitsContourFondDessus,CoucheG)");
        DessinDesPointsDeControleNew(doc, TracesDuCalque(doc.BandelettesContourDessusGroup2D.get()), g);
        Barre(doc, g, progression, 65);
    }
    if (aff[14]) {
        Etiquette(doc, progression, "DessinDesCoffragesNew(TraitsMedianDessous,CoucheG)");
        DessinDesCoffragesNew(doc, TracesDuCalque(doc.BandelettesDessousGroup2D.get()), g);
        Barre(doc, g, progression, 69);
        Etiquette(doc, progression, "DessinDesCoffragesNew(TraitsMedianDessus,CoucheG)");
        DessinDesCoffragesNew(doc, TracesDuCalque(doc.BandelettesDessusGroup2D.get()), g);
        Barre(doc, g, progression, 73);
    }
    // Outside every switch, so the pen ends at 1 by 1 whichever steps ran.
    g.SetPenWidth(1);
    g.SetPenHeight(1);
}

// The order is required: the matrix text is built last, from the document as the two computations
// leave it.
void MiseAJourGrapheDual(DocumentModel& doc) {
    B_1_ReconnaissancePolygonesGrapheNewArray(doc);
    B_1_CalculDuGrapheDualArray(doc);
    doc.StringPointsGrapheDual = TexteGrapheDual(LignesGrapheDual(doc));
}

void DessinsDansCanvas1_2(DocumentModel& doc, SurfaceDessin& g) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    // Drawing here modifies the document; with switch 2 off, the stored faces and dual graph stay
    // as they were.
    if (aff[2]) {
        B_1_ReconnaissancePolygonesGrapheNewArray(doc);
        B_1_CalculDuGrapheDualArray(doc);
        DessinDuGrapheDual2(doc, g);
    }
    if (aff[1] || aff[7]) {
        g.SetPenWidth(1);
        g.SetPenHeight(1);
        DessinDuGraphe(doc, g);
        // Nested under the graph's condition, so switch 15 alone draws no numbers.
        if (aff[15]) NumerotationDesPoints(doc, g);
    }
}

/*
 * Switches the canvas into and out of Bezier editing, whether by the toggle itself or by another
 * tool. Entering turns the strands into editable curves and leaving stores them back, each paired
 * with a redraw whose order matters. The view's callbacks are optional and tested before each
 * call.
 */
#include "render/EditionBezier.h"

#include <algorithm>
#include <utility>

#include "document/DocumentModel.h"
#include "engine/ConversionBezier.h"
#include "framework/ui/Picture.h"

namespace {

void Entrer(DocumentModel& doc, const VueCanvas& vue) {
    CanvasImageModel& canvas = doc.CanvasImage1;
    canvas.ModeActif = "BezierCurve";
    if (vue.OutilsBezier) vue.OutilsBezier(true);
    // The veil: a picture as a new one comes, seen through a mid-grey mask.
    const int32_t w = std::max(1, vue.L()), h = std::max(1, vue.H());
    // Both sides are at least 1, so a canvas without size still gets valid pictures.
    fw::PicturePtr image = fw::Picture::New(w, h, 32);
    fw::PicturePtr masque = fw::Picture::New(w, h, 32);
    fw::Graphics& g = masque->Graphics();
    g.ForeColor = fw::Color(127, 127, 127);
    g.FillRect(0, 0, w, h);
    canvas.DessinMasque = true;
    if (vue.MasquesBezier) vue.MasquesBezier(std::move(image), std::move(masque));
    canvas.DessinCourbeDeBezier = true;
    DessinDesEntrelacs(doc, "ImageBuffer", vue);
    // Follows the redraw, so the curves start from the strands just recomputed.
    InitialisationArrayBezierCurves1(doc, "aller");
    if (vue.Afficher) vue.Afficher();
}

void Quitter(DocumentModel& doc, const VueCanvas& vue) {
    // The edits must reach the trait table before the redraw below, which computes the outlines
    // from it.
    InitialisationArrayBezierCurves1(doc, "retour");
    if (vue.OutilsBezier) vue.OutilsBezier(false);
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = false;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    DessinDesEntrelacsBezier(doc, "ImageBuffer", vue);
    CanvasImageModel& canvas = doc.CanvasImage1;
    canvas.ModeActif.clear();
    canvas.DessinMasque = false;
    canvas.DessinCourbeDeBezier = false;
    if (vue.Afficher) vue.Afficher();
}

}  // namespace

void BoutonBezier_MouseDown_Individuel(DocumentModel& doc, const VueCanvas& vue) {
    if (doc.BoutonBezier.EtatBouton) Entrer(doc, vue);
    else Quitter(doc, vue);
}

void QuitterEditionBezier(DocumentModel& doc, const VueCanvas& vue) {
    if (!doc.BoutonBezier.EtatBouton) return;
    doc.DessinBoutonOff(doc.BoutonBezier, "BoutonBezier");
    Quitter(doc, vue);
}

void BrancherEditionBezier(DocumentModel& doc, VueCanvas vue) {
    // The lambda owns its copy of the view, which therefore lives as long as the hook.
    doc.Hooks.QuitterEditionBezier = [vue = std::move(vue)](DocumentModel& d) { QuitterEditionBezier(d, vue); };
}

#include "render/EditionBezier.h"

#include "document/DocumentModel.h"
#include "engine/ConversionBezier.h"

void BoutonBezier_MouseDown_Individuel(DocumentModel& doc, const VueCanvas& vue) {
    CanvasImageModel& canvas = doc.CanvasImage1;
    if (doc.BoutonBezier.EtatBouton) {
        canvas.ModeActif = "BezierCurve";
        canvas.DessinCourbeDeBezier = true;
        DessinDesEntrelacs(doc, "ImageBuffer", vue);
        InitialisationArrayBezierCurves1(doc, "aller");
        if (vue.Afficher) vue.Afficher();
        return;
    }
    InitialisationArrayBezierCurves1(doc, "retour");
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = false;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    DessinDesEntrelacsBezier(doc, "ImageBuffer", vue);
    canvas.ModeActif.clear();
    canvas.DessinMasque = false;
    canvas.DessinCourbeDeBezier = false;
    if (vue.Afficher) vue.Afficher();
}

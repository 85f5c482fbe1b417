/*
 * Fills a document with its start values in three steps whose order matters. The first sets
 * working state, the second stands in for missing preferences, and the third runs last because it
 * overrides or derives from what the second step or the preferences left. The steps share nothing
 * but the document they write to.
 */
#include "document/DocumentDefaults.h"

#include "document/DocumentModel.h"
#include "framework/core/Text.h"

void SetOpenValues(DocumentModel& doc) {
    doc.CompteurUndoRedo = 0;
    doc.SelectionNonVide = false;
    doc.SelectionCopieNonVide = false;
    doc.AucunLienChoisi = true;
    doc.PremierPointChoisi = false;
    doc.DessinerUnPolygone = false;
    doc.TypePolygone = 0;
    doc.AngleOrientationGrille = 0;
    doc.CouleurGrille = fw::Color(200, 200, 200);
    doc.NbCotesPolygone = 3;
    doc.TypeSommet = "4;4;4;4";
    doc.HarmonieChoisie = 1;
    // A fraction, unlike the next two: AppliquerLigne3 sets the hue slider to 1.0 * 100 = 100 and
    // takes the others unscaled.
    doc.PourcentageTeinte = 1.0;
    doc.PourcentageSaturation = 0;
    doc.PourcentageLuminosite = 0;
}

void SetFactoryValues(DocumentModel& doc) {
    // Grid.
    doc.PasDuReseau = 30;
    // The grid step is held twice, and the header reader also writes both, so change them
    // together.
    doc.ListeParametresGrilleDoubleWindow[1] = 30.0;
    doc.TypeGrille = "carree";

    // Curve parameters.
    doc.NbDivisions = 0;
    doc.LargeurBande = 10;
    doc.LargeurContours = 0.25;
    doc.LargeurTraitMedian = 1;
    doc.CoeffCotesGrandAngle = 1;
    doc.CoeffCotesPetitAngle = 0.8;
    doc.CoeffPointes = 1;
    doc.CoeffLongueurPointeCoin = 1;
    doc.AngleLimiteCoin = 3.159045946109736;  // 181 degrees
    doc.CoeffTangenteT = 1;
    doc.CoeffTangenteL = 1;
    doc.CoeffLargeurBandeL = 1.5;
    doc.CoeffLargeurBandeT = 1.5;
    doc.ListeParametresAffichageWindow[12] = false;
    // In radians here, but saved in whole degrees: AnglePlumeEnDegres gives 45, and reading
    // multiplies by pi / 180.
    doc.AnglePLume = 0.7853981633974483;          // 45 degrees
    doc.AngleLimiteVoronoi = 1.5882496193148399;  // 91 degrees
    doc.AngleOndulation = 0.3490658503988659;     // 20 degrees
    doc.ListeParametresCourbeBooleanWindow[2] = true;
    doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    doc.TypeEntrelacs = doc.ListeParametresCourbeStringWindow[1];
    doc.AngleTangenteCoin = 1.5707963267948966;  // 90 degrees
    doc.LongueurTangenteCoin = 17;
    doc.AngleCroisement = 0.7853981633974483;  // 45 degrees
    doc.DeltaCroisement = 0;
    doc.DeltaCroisementP = 0;
    doc.DessinPointsDeControle = false;
    doc.DessinCoffrages = false;

    // Colours.
    doc.CouleurFondCanvas = fw::Color(64, 76, 127);
    doc.CouleurContour = fw::Color(0, 0, 0);
    doc.CouleurFond = fw::Color(189, 227, 140);
    doc.CouleurTraitMedian = fw::Color(28, 28, 101);
    doc.NombreBandesDegrade = 1;
    doc.ComboBoxNbBandesDegradeText = fw::Str(doc.NombreBandesDegrade);
    doc.CouleurPolygonesGrapheStart = fw::Color::HSV(0.1, 0.7, 0.7);
    doc.CouleurPolygonesGrapheEnd = fw::Color::HSV(0.3, 0.7, 0.7);
    doc.CouleurPolygonesEntrelacsStart = fw::Color::HSV(0.2, 0.7, 0.7);
    doc.CouleurPolygonesEntrelacsEnd = fw::Color::HSV(0.8, 0.7, 0.7);

    // Flags.
    doc.ModeExport = false;
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;

    // Display switches: graph, median lines, outlines, fill, grid, anti-aliasing.
    for (int i = 1; i <= 17; ++i) doc.ListeParametresAffichageWindow[i] = false;
    // Must follow the clearing loop, which would switch these off again. Switch 16 stays off until
    // SetValuesOfEveryOpen.
    for (int i : {1, 3, 4, 5, 6, 17}) doc.ListeParametresAffichageWindow[i] = true;
}

void SetValuesOfEveryOpen(DocumentModel& doc) {
    // Neither this switch nor the next is a field of the saved header, so reading one cannot set
    // them.
    doc.ListeParametresAffichageWindow[16] = true;
    doc.ListeParametresCourbeBooleanWindow[2] = true;
    // Made again here because a header read as preferences changes the number but not this text.
    doc.ComboBoxNbBandesDegradeText = fw::Str(doc.NombreBandesDegrade);
    // EntetePreferences writes these lists too, so they are emptied after that read, or old loop
    // colours could reach the new document.
    doc.ListeCouleursBoucles.clear();
    doc.ListeCouleursBouclesC.clear();
    doc.ListeCouleursBouclesTM.clear();
    doc.ListeCouleursBouclesDegradesBandes.clear();
    doc.DessinBoutonOn(doc.CanvasLiaison[0], "CanvasLiaison", 0);
}

void OpenWithoutPreferences(DocumentModel& doc) {
    SetOpenValues(doc);
    SetFactoryValues(doc);
    SetValuesOfEveryOpen(doc);
}

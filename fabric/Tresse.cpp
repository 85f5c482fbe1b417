#include "fabric/Tresse.h"

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "fabric/Armure.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "graph/Selection.h"

namespace Tresse {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kPas = 60;

// The braid's settings: a straight-line interlace of narrow bands with thin
// strokes, crossing at right angles, corners shown.
void ReglagesDeLaTresse(DocumentModel& doc) {
    doc.PasDuReseau = kPas;
    doc.LargeurBande = 25;
    doc.LargeurContours = 0.5;
    doc.LargeurTraitMedian = 0.5;
    doc.AngleCroisement = kPi / 4;
    doc.CoeffCotesPetitAngle = 0.8;
    doc.CoeffCotesGrandAngle = 1.6;
    doc.CoeffPointes = 1;
    doc.CoeffLongueurPointeCoin = 2;
    doc.AngleTangenteCoin = kPi / 2;
    doc.DeltaCroisement = 0;
    doc.DeltaCroisementP = 0;
    doc.ListeParametresCourbeBooleanWindow[Globals::CourbeBoolean::AfficherCoins] = true;
    doc.ListeParametresCourbeStringWindow[1] = "zellige";
    doc.TypeEntrelacs = "zellige";
}

void Redessiner(DocumentModel& doc) {
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    doc.RequestRedraw();
}

// One diagonal: the cell that it takes decides its code.
void Lier(DocumentModel& doc, int p, int q, bool pleine, bool versLaGauche) {
    ActivationBouton(doc, pleine == versLaGauche ? "BevelButtonLienNegatif" : "BevelButtonLienPositif");
    LiaisonEntreDeuxPoints(doc, p, q);
}

}  // namespace

void EnregistrerDessinEnCours(DocumentModel& doc) {
    // The redraw driver's rule: a graph with a point, outside graph-only display.
    if (doc.ListBoxPointsGraphe.ListCount() > 0 && !doc.ListeParametresAffichageWindow[Globals::Affichage::QueLeGraphe])
        UndoHistory::PrendreInstantane(doc);
}

void DessinerLeTissu(DocumentModel& doc) {
    // One edit of the history: nothing lies ahead of the drawing shown, and
    // the braid is recorded by the one redraw at the end.
    doc.CutRedoBranch();
    DeferredRedraw uneFois(doc);

    for (int r = doc.ListBoxPointsGraphe.ListCount() - 1; r >= 0; --r) {
        doc.ListBoxPointsGraphe.RemoveRow(r);
        doc.BackgroundTask();
    }
    ReglagesDeLaTresse(doc);
    MiseHorsChampCadreSelection(doc);
    Redessiner(doc);
    ActivationBouton(doc, "BevelButtonCreerPoint");

    const Armure::LectureTresse armure(Globals::ArmureTissus);
    const int v = armure.Rangs(), h = armure.Cases();
    const int n = h / 2 + 1;
    const bool impair = h % 2 == 1;
    const double s = kPas;
    doc.MotifTissusCoinHautGauche = fw::Str(s) + ";" + fw::Str(s);
    doc.MotifTissusCoinBasDroit = fw::Str(n * s) + ";" + fw::Str(s / 2 * v + s);

    // Points on lattice row k (from 1): n on odd rows, n - 1 on even rows when
    // H is even.
    auto pointsDuRang = [&](int k) { return k % 2 == 1 || impair ? n : n - 1; };
    for (int k = 1; k <= v + 1; ++k) {
        const double y = s / 2 * (k - 1) + s;
        for (int j = 1; j <= pointsDuRang(k); ++j) {
            const double x = k % 2 == 1 ? s * j : s * (j - 0.5) + s;
            TestSansGrille(doc, x, y);
            doc.BackgroundTask();
        }
        doc.BackgroundTask();
    }

    int premier = 1;  // number of the first point of lattice row i
    for (int i = 1; i <= v; ++i) {
        const bool rangPair = i % 2 == 0;
        const int points = pointsDuRang(i), dessous = pointsDuRang(i + 1);
        int cellule = 1;
        for (int j = 1; j <= points; ++j) {
            const int p = premier + j - 1;
            // The neighbours 30 pixels to the left and to the right in the
            // next lattice row, by their place j' in it: odd rows lie at
            // 60 j, even rows at 60 j + 30.
            const int gauche = rangPair ? j : j - 1, droite = rangPair ? j + 1 : j;
            const int suivant = premier + points;  // first point of row i + 1
            if (gauche >= 1 && gauche <= dessous) Lier(doc, p, suivant + gauche - 1, armure.Pleine(i, cellule++), true);
            if (droite >= 1 && droite <= dessous) Lier(doc, p, suivant + droite - 1, armure.Pleine(i, cellule++), false);
            doc.BackgroundTask();
        }
        premier += points;
        doc.BackgroundTask();
    }

    DecalagePoints(doc);
    doc.PremierPointChoisi = false;
    Redessiner(doc);
}

}  // namespace Tresse

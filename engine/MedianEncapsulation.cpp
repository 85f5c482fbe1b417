// The encapsulation median method: one trait per corner, whatever its codes;
// a corner wider than AngleLimiteCoin passes through its point of the dual
// frame (corner-table columns 7 to 9), the others are halved cubics.
#include <string>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "framework/core/Text.h"

using namespace median_detail;

namespace {

// Crossing points: "1" to "4"; the oriented codes, which only a file can
// bring here, are placed as the classic method places them ("R" and "S" as
// "1", "T" and "U" as "3", "V" and "W" as "4").
Genre GenrePoint(char c) {
    switch (c) {
        case '1': case 'R': case 'S': return Genre::Croisement1;
        case '2': return Genre::Croisement2;
        case '3': case 'T': case 'U': return Genre::MurT;
        case '4': case 'V': case 'W': return Genre::MurL;
        default: return Genre::Inconnu;
    }
}

// Control points: the crossing family "125678ABCDRS", "3" and "4" (with "T",
// "U" and "V", "W" as the walls they are placed as).
Genre GenreControle(char c) {
    switch (c) {
        case '3': case 'T': case 'U': return Genre::MurT;
        case '4': case 'V': case 'W': return Genre::MurL;
        default: return Genre::Croisement1;
    }
}

// A frame cell "x*y..." as a point; false for a cell the dual frame left
// without a point ("0" or empty).
bool PointDuCadre(const std::string& cellule, Point2D& p) {
    if (fw::CountFields(cellule, "*") < 2) return false;
    p = {fw::Val(fw::NthFieldView(cellule, "*", 1)), fw::Val(fw::NthFieldView(cellule, "*", 2))};
    return true;
}

}  // namespace

void B_2_CalculTraitsMedianEncapsulationArray(DocumentModel& doc) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    if (table.Ubound1() > 0 || table.Ubound2() != Trait::kDerniereColonne) NettoyageBandelettes(doc);
    doc.LignesExportParTrait.clear();
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int n = coins.Count();
    table.ReserveRows(n + 1);
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };

    for (int r = 1; r <= n; ++r) {
        const Corner& coin = coins.Row(r);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const char c1 = graphe.LinkCode(j, i), c2 = graphe.LinkCode(i, k);
        const int t = table.AppendRow();
        table(t, Trait::kCodeArrivee) = static_cast<unsigned char>(c1);
        table(t, Trait::kCodeDepart) = static_cast<unsigned char>(c2);
        table(t, Trait::kPointArrivee) = j;
        table(t, Trait::kPointCoin) = i;
        table(t, Trait::kPointDepart) = k;
        table(t, Trait::kLigneCoin) = r;
        const char a = Majuscule(c1), b = Majuscule(c2);
        const Point2D pj = point(j), pi = point(i), pk = point(k);
        const Point2D p0 = PointDeCroisement(doc, GenrePoint(a), true, pj, pi);
        const Point2D p1 = PointDeCroisement(doc, GenrePoint(b), false, pk, pi);
        table(t, 1) = p0.x;
        table(t, 2) = p0.y;
        table(t, 5) = p1.x;
        table(t, 6) = p1.y;

        const Coin c = PreparerCoin(doc, t, coin.angle, pj, pi, pk);
        double t4 = 0, t5 = 0, t6 = 0;
        if (doc.ListeParametresCourbeBooleanWindow[1]) AnglesTangents(doc, r, t4, t5, t6);
        const Point2D k1 = PointDeControle(doc, c, GenreControle(a), true, p0, t4, t5);
        const Point2D k4 = PointDeControle(doc, c, GenreControle(b), false, p1, t4, t6);
        table(t, 3) = k1.x;
        table(t, 4) = k1.y;
        table(t, 7) = k4.x;
        table(t, 8) = k4.y;

        if (c.angle > doc.AngleLimiteCoin) {
            Point2D pm, q7, q9;
            if (PointDuCadre(coins.Cell(r, 8), pm) && PointDuCadre(coins.Cell(r, 7), q7) &&
                PointDuCadre(coins.Cell(r, 9), q9)) {
                const double w = doc.CoeffPointes;
                table(t, 9) = pm.x;
                table(t, 10) = pm.y;
                table(t, 11) = ((1 - w) * pm.x + (1 + w) * (pm.x + q7.x) / 2) / 2;
                table(t, 12) = ((1 - w) * pm.y + (1 + w) * (pm.y + q7.y) / 2) / 2;
                table(t, 13) = ((1 - w) * pm.x + (1 + w) * (pm.x + q9.x) / 2) / 2;
                table(t, 14) = ((1 - w) * pm.y + (1 + w) * (pm.y + q9.y) / 2) / 2;
            } else {
                // A wide corner the dual frame gave no frame point: the tip
                // of the classic method, so that no curve runs to (0, 0).
                PointeClassique(doc, t, c, (((c.d1 + c.d2) / 2) / 2) * doc.CoeffLongueurPointeCoin,
                                (c.d1 * 0.3) * doc.CoeffPointes);
            }
        } else {
            Halver(doc, t);
        }
        doc.BackgroundTask();
    }
    NumeroterEtEmettre(doc, false);
}

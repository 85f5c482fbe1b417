// The classic median method: one trait per corner that no oriented link code
// bars, crossing the links at their crossing points and turning round the
// corner point, by a halved cubic or, at a wide corner, through a tip.
#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"

using namespace median_detail;

namespace {

// True when the oriented codes bar half A (arriving code `a` on the link
// j-i) or half B (leaving code `b` on the link i-k) of the corner (j, i, k).
bool Barre(char a, char b, int j, int i, int k) {
    bool barreA = false, barreB = false;
    switch (a) {
        case 'S': barreA = true; break;
        case 'T': case 'V': barreA = i < j; break;
        case 'U': case 'W': barreA = j < i; break;
        default: break;
    }
    switch (b) {
        case 'R': barreB = true; break;
        case 'T': case 'W': barreB = i < k; break;
        case 'U': case 'V': barreB = k < i; break;
        default: break;
    }
    return barreA || barreB;
}

// Kind of a link end for its crossing point: the arriving end knows "R", the
// leaving end "S" (the other one is barred there).
Genre GenrePoint(char c, bool arrivee) {
    switch (c) {
        case '1': return Genre::Croisement1;
        case 'R': return arrivee ? Genre::Croisement1 : Genre::Inconnu;
        case 'S': return arrivee ? Genre::Inconnu : Genre::Croisement1;
        case '2': return Genre::Croisement2;
        case '3': case 'T': case 'U': return Genre::MurT;
        case '4': case 'V': case 'W': return Genre::MurL;
        default: return Genre::Inconnu;
    }
}

// Kind of a link end for its control point: the families "12RS", "3TU", "4VW".
Genre GenreControle(char c) {
    switch (c) {
        case '1': case '2': case 'R': case 'S': return Genre::Croisement1;
        case '3': case 'T': case 'U': return Genre::MurT;
        case '4': case 'V': case 'W': return Genre::MurL;
        default: return Genre::Inconnu;
    }
}

}  // namespace

void B_2_CalculTraitsMediansArray1(DocumentModel& doc) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    if (table.Ubound1() > 0 || table.Ubound2() != Trait::kDerniereColonne) NettoyageBandelettes(doc);
    doc.LignesExportParTrait.clear();
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int n = coins.Count();
    table.ReserveRows(n + 1);
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };

    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const char codeA = Majuscule(graphe.LinkCode(j, i));
        const char codeB = Majuscule(graphe.LinkCode(i, k));
        if (Barre(codeA, codeB, j, i, k)) {
            doc.BackgroundTask();
            continue;
        }
        const int r = table.AppendRow();
        RemplissageLigneArrayStringBandelette(doc, r, q);
        const Point2D pj = point(j), pi = point(i), pk = point(k);
        const Point2D p0 = PointDeCroisement(doc, GenrePoint(codeA, true), true, pj, pi);
        const Point2D p1 = PointDeCroisement(doc, GenrePoint(codeB, false), false, pk, pi);
        table(r, 1) = p0.x;
        table(r, 2) = p0.y;
        table(r, 5) = p1.x;
        table(r, 6) = p1.y;

        const Coin c = PreparerCoin(doc, r, coin.angle, pj, pi, pk);
        doc.LongueurPointe = (((c.d1 + c.d2) / 2) / 2) * doc.CoeffLongueurPointeCoin;
        doc.LongueurTangenteCoin = (c.d1 * 0.3) * doc.CoeffPointes;
        double t4 = 0, t5 = 0, t6 = 0;
        if (doc.ListeParametresCourbeBooleanWindow[1]) AnglesTangents(doc, q, t4, t5, t6);
        const Point2D c1 = PointDeControle(doc, c, GenreControle(codeA), true, p0, t4, t5);
        const Point2D c4 = PointDeControle(doc, c, GenreControle(codeB), false, p1, t4, t6);
        table(r, 3) = c1.x;
        table(r, 4) = c1.y;
        table(r, 7) = c4.x;
        table(r, 8) = c4.y;
        if (c.angle > doc.AngleLimiteCoin) PointeClassique(doc, r, c, doc.LongueurPointe, doc.LongueurTangenteCoin);
        else Halver(doc, r);
        doc.BackgroundTask();
    }
    NumeroterEtEmettre(doc, true);
}

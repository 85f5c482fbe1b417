// The interpolation median method: the crossing points of every corner, the
// chain of crossing points and tips along each strand, the interpolated
// controls, the halving into the trait rows, then the strands and the median
// pieces.
#include "engine/MedianInterpolation.h"

#include <cmath>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "graph/GraphModel.h"

namespace interpolation {

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::DeuxPi;
using ModuleDessin::Pi;

constexpr double kFacteurInterpolation = 0.35;

double Distance(Point2D a, Point2D b) { return std::sqrt(std::pow(b.x - a.x, 2.0) + std::pow(b.y - a.y, 2.0)); }

// The point at distance d from p in direction a: (p.x + d, p.y) turned about p.
Point2D PointADistance(Point2D p, double d, double a) { return ModuleDessin::RotationXY(p.x, p.y, p.x + d, p.y, a); }

}  // namespace

ReglesCroisement Regles(const DocumentModel& doc) {
    ReglesCroisement r;
    r.deltaCroisement = doc.DeltaCroisement;
    r.deltaCroisementP = doc.DeltaCroisementP;
    r.decalageT = doc.LargeurBande / 2 * doc.CoeffLargeurBandeT;
    r.decalageL = doc.LargeurBande / 2 * doc.CoeffLargeurBandeL;
    return r;
}

bool PointDeCroisement(const ReglesCroisement& regles, char code, Forme forme, Point2D proche, Point2D loin,
                       Point2D& point) {
    const bool arrivee = forme == Forme::Arrivee;
    const Point2D milieu{(proche.x + loin.x) / 2, (proche.y + loin.y) / 2};
    auto theta = [&] {
        return arrivee ? AngleTrigonometrique(loin.x, loin.y, proche.x, proche.y)
                       : AngleTrigonometrique(proche.x, proche.y, loin.x, loin.y);
    };
    const char c = median_detail::Majuscule(code);
    if (c == '1' || (c == 'R' && arrivee) || (c == 'S' && !arrivee)) {
        const double d = regles.deltaCroisement;
        point = {((1 - d) * loin.x + (1 + d) * proche.x) / 2, ((1 - d) * loin.y + (1 + d) * proche.y) / 2};
        return true;
    }
    switch (c) {
        case '2': {
            const double h = std::sqrt(std::pow(loin.x - proche.x, 2.0) + std::pow(loin.y - proche.y, 2.0)) / 2;
            point = PointADistance(milieu, regles.deltaCroisementP * h, theta() + DemiPi);
            return true;
        }
        case '3': case 'T': case 'U':
            point = PointADistance(milieu, regles.decalageT, arrivee ? theta() : theta() + Pi);
            return true;
        case '4': case 'V': case 'W':
            point = PointADistance(milieu, regles.decalageL, theta() + DemiPi);
            return true;
        default:
            return false;
    }
}

Point2D Controle(Point2D a, Point2D p, Point2D b) {
    const double ap = Distance(a, p), pb = Distance(p, b);
    const double somme = ap + pb;
    // Three coincident points: no direction to follow, the control stays on p.
    const double rapport = somme > 0 ? pb / somme : 0.0;
    return {p.x + ((b.x - a.x) * kFacteurInterpolation) * rapport, p.y + ((b.y - a.y) * kFacteurInterpolation) * rapport};
}

PointDeRegle PointDeChaineSelonLesRegles(const DocumentModel& doc, int q, bool avant) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    PointDeRegle r;
    if (q < 1 || q > coins.Count()) return r;
    const Corner& c = coins.Row(q);
    const int voisin = avant ? c.acrossArriving : c.acrossLeaving;
    if (voisin < 1 || voisin > coins.Count()) return r;
    const Corner& m = coins.Row(voisin);
    const int j = c.arriving, i = c.corner, k = c.leaving;
    const char code = median_detail::Majuscule(avant ? graphe.LinkCode(j, i) : graphe.LinkCode(i, k));
    const bool croisement = CodeInGroup(code, kGroupeCroisements);
    const bool transverse = CodeInGroup(code, kGroupeMursTransverses);
    if (!croisement && !transverse && !CodeInGroup(code, kGroupeMursLongitudinaux)) return r;
    // Behind a leaving transverse wall the corner across is at i itself: no
    // link after the leaving link can be read from it.
    if (!avant && transverse) return r;
    // Fields 2 and 3 of the corner across: its column 1 (j*i) or 3 (i*k).
    const bool colonne1 = avant ? c.acrossArrivingNE : c.acrossLeavingNE;
    const int champ2 = colonne1 ? m.arriving : m.corner;
    const int champ3 = colonne1 ? m.corner : m.leaving;
    const int p = avant == croisement ? champ3 : champ2;

    auto point = [&](int n) { return Point2D{graphe.X(n - 1), graphe.Y(n - 1)}; };
    const Point2D pj = point(j), pi = point(i), pk = point(k);
    const ReglesCroisement regles = Regles(doc);
    Point2D chaine = point(p);
    Point2D x;
    if (avant) {
        // The link before, from its near end j (i behind a transverse wall).
        const char codeAvant = median_detail::Majuscule(graphe.LinkCode(p, transverse ? i : j));
        if (PointDeCroisement(regles, codeAvant, Forme::Depart, transverse ? pi : pj, chaine, x)) chaine = x;
    } else {
        // The link after, placed as an arriving link with its near end k.
        const char codeApres = median_detail::Majuscule(graphe.LinkCode(k, p));
        if (PointDeCroisement(regles, codeApres, Forme::Arrivee, pk, chaine, x)) chaine = x;
    }
    r.connu = true;
    r.point = chaine;

    const double angleVoisin = m.angle * Pi / 180;
    if (c.angle * Pi / 180 > doc.AngleLimiteCoin || !(angleVoisin > doc.AngleLimiteCoin)) return r;
    const Point2D centre = avant ? pj : pk;
    const double m1 = Distance(pi, centre) / 2, m2 = Distance(chaine, centre) / 2;
    r.longueurPointe = ((m1 + m2) / 2) / 2 * doc.CoeffLongueurPointeCoin;
    double direction = (avant ? AngleTrigonometrique(pj.x, pj.y, pi.x, pi.y)
                              : AngleTrigonometrique(pk.x, pk.y, chaine.x, chaine.y)) -
                       angleVoisin / 2;
    if (direction < 0) direction = direction + DeuxPi;
    r.point = PointADistance(centre, r.longueurPointe, direction);
    r.pointe = true;
    return r;
}

}  // namespace interpolation

namespace {

using namespace interpolation;
using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DeuxPi;
using ModuleDessin::Pi;

// What every corner of the corner table gives its own trait: its points, its
// two crossing points and, for a pointed corner, its tip. The neighbouring
// traits of a strand take their chain points from here, so that both traits
// that meet at a crossing see the same chain.
struct CoinCalcule {
    Point2D pj, pi, pk;
    char codeA = '0', codeB = '0';  // upper case
    bool p0Connu = false, p1Connu = false;
    Point2D p0, p1;
    double angle = 0;  // radians
    bool pointu = false;
    double longueurPointe = 0;
    Point2D pointe;
    bool trace = false;  // no oriented code closes the corner: it gets a trait
};

bool Ferme(char a, char b, int j, int i, int k);

CoinCalcule Calculer(const DocumentModel& doc, const ReglesCroisement& regles, const Corner& c) {
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    auto point = [&](int p) { return Point2D{graphe.X(p - 1), graphe.Y(p - 1)}; };
    CoinCalcule r;
    r.pj = point(c.arriving);
    r.pi = point(c.corner);
    r.pk = point(c.leaving);
    r.codeA = median_detail::Majuscule(graphe.LinkCode(c.arriving, c.corner));
    r.codeB = median_detail::Majuscule(graphe.LinkCode(c.corner, c.leaving));
    r.p0Connu = PointDeCroisement(regles, r.codeA, Forme::Arrivee, r.pi, r.pj, r.p0);
    r.p1Connu = PointDeCroisement(regles, r.codeB, Forme::Depart, r.pi, r.pk, r.p1);
    r.angle = c.angle * Pi / 180;
    r.pointu = r.angle > doc.AngleLimiteCoin;
    const double hA = Distance(r.pj, r.pi) / 2, hB = Distance(r.pi, r.pk) / 2;
    r.longueurPointe = ((hA + hB) / 2) / 2 * doc.CoeffLongueurPointeCoin;
    double direction = AngleTrigonometrique(r.pi.x, r.pi.y, r.pj.x, r.pj.y) - r.angle / 2;
    if (direction < 0) direction = direction + DeuxPi;
    r.pointe = ModuleDessin::RotationXY(r.pi.x, r.pi.y, r.pi.x + r.longueurPointe, r.pi.y, direction);
    r.trace = !Ferme(r.codeA, r.codeB, c.arriving, c.corner, c.leaving);
    return r;
}

// True when the oriented codes close the corner (j, i, k): its arriving side
// by the arriving code `a`, its leaving side by the leaving code `b`.
bool Ferme(char a, char b, int j, int i, int k) {
    bool arrivee = false, depart = false;
    switch (a) {
        case 'S': arrivee = true; break;
        case 'T': case 'V': arrivee = i < j; break;
        case 'U': case 'W': arrivee = j < i; break;
        default: break;
    }
    switch (b) {
        case 'R': depart = true; break;
        case 'T': case 'W': depart = i < k; break;
        case 'U': case 'V': depart = k < i; break;
        default: break;
    }
    return arrivee || depart;
}

// A crossing whose neighbouring corner lies across the link at its other end
// (no shift of the crossing point): the strand goes on into a corner that
// enters through the arriving link, or leaves through the leaving link.
bool CroisementSansDecalage(const DocumentModel& doc, char code) {
    if (CodeInGroup(code, kGroupeCroisementsPositifs)) return doc.DeltaCroisement == 0.0;
    if (code == '2') return doc.DeltaCroisementP == 0.0;
    return false;
}

// The point of the chain beyond a crossing that the trait shares with the
// neighbouring corner m: m's tip when m is pointed, else m's crossing point
// at its other end (`autreP0`: its arriving end), or that link's far point
// when its code has no crossing there.
Point2D PointDeChaine(const CoinCalcule& m, bool autreP0) {
    if (m.pointu) return m.pointe;
    if (autreP0) return m.p0Connu ? m.p0 : m.pj;
    return m.p1Connu ? m.p1 : m.pk;
}

void Ecrire(DoubleArray2D& t, int r, int c, Point2D p) {
    t(r, c) = p.x;
    t(r, c + 1) = p.y;
}

}  // namespace

void B_2_CalculTraitsMediansInterpolationArray(DocumentModel& doc) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    if (table.Ubound1() > 0 || table.Ubound2() != Trait::kDerniereColonne) NettoyageBandelettes(doc);
    doc.LignesExportParTrait.clear();
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const int n = coins.Count();
    const ReglesCroisement regles = Regles(doc);

    std::vector<CoinCalcule> calcules(static_cast<size_t>(n) + 1);
    for (int q = 1; q <= n; ++q) calcules[static_cast<size_t>(q)] = Calculer(doc, regles, coins.Row(q));
    auto calcule = [&](int q) -> const CoinCalcule* {
        return q >= 1 && q <= n ? &calcules[static_cast<size_t>(q)] : nullptr;
    };

    table.ReserveRows(n + 1);
    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        if (!c.trace) {
            doc.BackgroundTask();
            continue;
        }
        const int r = table.AppendRow();
        table(r, Trait::kCodeArrivee) = static_cast<unsigned char>(doc.ListBoxPointsGraphe.LinkCode(j, i));
        table(r, Trait::kCodeDepart) = static_cast<unsigned char>(doc.ListBoxPointsGraphe.LinkCode(i, k));
        table(r, Trait::kPointArrivee) = j;
        table(r, Trait::kPointCoin) = i;
        table(r, Trait::kPointDepart) = k;
        table(r, Trait::kLigneCoin) = q;

        // A code of no link kind (only a file can bring one) crosses at the
        // link's middle.
        const Point2D p0 = c.p0Connu ? c.p0 : Point2D{(c.pi.x + c.pj.x) / 2, (c.pi.y + c.pj.y) / 2};
        const Point2D p1 = c.p1Connu ? c.p1 : Point2D{(c.pi.x + c.pk.x) / 2, (c.pi.y + c.pk.y) / 2};
        Ecrire(table, r, 1, p0);
        Ecrire(table, r, 5, p1);

        // The chain beyond the two crossings. Across the arriving link the
        // neighbour enters through it (its leaving end lies beyond) or leaves
        // through it (its arriving end lies beyond); across the leaving link
        // the other way round. A neighbour with a trait lends its own point,
        // so that both traits meet at the crossing with one tangent; at the
        // end of a strand the crossing rules give the point. Where neither
        // names one, the chain ends at the crossing itself.
        const CoinCalcule* avant = calcule(coin.acrossArriving);
        const CoinCalcule* apres = calcule(coin.acrossLeaving);
        // The tip length of the corner, or of the last pointed neighbour of
        // a corner that is not pointed itself.
        doc.LongueurPointe = c.longueurPointe;
        auto auDela = [&](const CoinCalcule* voisin, bool versP0, bool cote, Point2D bout) {
            if (voisin && voisin->trace) {
                if (!c.pointu && voisin->pointu) doc.LongueurPointe = voisin->longueurPointe;
                return PointDeChaine(*voisin, versP0);
            }
            const PointDeRegle regle = PointDeChaineSelonLesRegles(doc, q, cote);
            if (regle.pointe) doc.LongueurPointe = regle.longueurPointe;
            if (regle.connu) return regle.point;
            return voisin ? PointDeChaine(*voisin, versP0) : bout;
        };
        const Point2D pp = auDela(avant, coin.acrossArrivingNE, true, p0);
        const Point2D pq = auDela(apres, CroisementSansDecalage(doc, c.codeB), false, p1);

        table(r, Trait::kAngle) = coin.angle;
        if (c.pointu) {
            const Point2D pm = c.pointe;
            Ecrire(table, r, 9, pm);
            Ecrire(table, r, 3, Controle(pp, p0, pm));
            Ecrire(table, r, 7, Controle(pq, p1, pm));
            Ecrire(table, r, 11, Controle(p1, pm, p0));
            Ecrire(table, r, 13, Controle(p0, pm, p1));
        } else {
            Ecrire(table, r, 3, Controle(pp, p0, p1));
            Ecrire(table, r, 7, Controle(pq, p1, p0));
            median_detail::Halver(doc, r);
        }
        doc.BackgroundTask();
    }
    median_detail::NumeroterEtEmettre(doc, false);
}

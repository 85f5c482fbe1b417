// The interpolation median method: the crossing points of every corner, the
// chain of crossing points and tips along each strand, the interpolated
// controls, the halving into the trait rows, then the strands and the median
// pieces.
#include "engine/MedianInterpolation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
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

namespace {

// The interpolation rule, with the direction b - a kept off the backward
// side of the leg p -> b, and of the leg a -> p when `lesDeuxJambes`.
Point2D ControleSurLaChaine(Point2D a, Point2D p, Point2D b, bool lesDeuxJambes) {
    const double ap = Distance(a, p), pb = Distance(p, b);
    const double somme = ap + pb;
    // Three coincident points: no direction to follow, the control stays on p.
    const double rapport = somme > 0 ? pb / somme : 0.0;
    const Point2D corde{b.x - a.x, b.y - a.y};
    auto unitaire = [](Point2D u, double l) { return l > 0 ? Point2D{u.x / l, u.y / l} : Point2D{0, 0}; };
    const Point2D u1 = unitaire({p.x - a.x, p.y - a.y}, ap), u2 = unitaire({b.x - p.x, b.y - p.y}, pb);
    const double s1 = lesDeuxJambes ? corde.x * u1.x + corde.y * u1.y : 0.0;
    const double s2 = corde.x * u2.x + corde.y * u2.y;
    if (s1 >= 0 && s2 >= 0) {
        return {p.x + (corde.x * kFacteurInterpolation) * rapport, p.y + (corde.y * kFacteurInterpolation) * rapport};
    }
    Point2D direction{u1.x + u2.x, u1.y + u2.y};
    if (s1 >= 0) direction = {corde.x - s2 * u2.x, corde.y - s2 * u2.y};
    else if (s2 >= 0) direction = {corde.x - s1 * u1.x, corde.y - s1 * u1.y};
    const double l = std::hypot(direction.x, direction.y);
    const double longueur = std::hypot(corde.x, corde.y) * kFacteurInterpolation * rapport;
    if (l <= 0) return p;
    return {p.x + direction.x / l * longueur, p.y + direction.y / l * longueur};
}

}  // namespace

// Where the chain turns back at p, b - a can point backwards along one of the
// legs a -> p and p -> b (the nearer neighbour on the far side of the farther
// one): the curve would leave p backwards and hook round. The direction then
// loses its backward part along that leg (along both: it runs between them),
// and keeps its length. The rule stays symmetric: Controle(b, p, a) lies
// opposite.
Point2D Controle(Point2D a, Point2D p, Point2D b) { return ControleSurLaChaine(a, p, b, true); }

Point2D ControleEnBoutDeBrin(Point2D a, Point2D p, Point2D b) { return ControleSurLaChaine(a, p, b, false); }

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
using ModuleDessin::DemiPi;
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
    // A dead end: the strand turns round the end point, passing it on the
    // corner's side of each half's link (coteA beside half A, coteB beside
    // half B) and beyond it at the tip's distance, or three quarters of the
    // band width when that is more.
    bool impasse = false;
    Point2D coteA, coteB;
    // A trait whose strand turns round its point (through a wall or a
    // shifted crossing, or on either side of a point of degree 2) and whose
    // band would cover that point: it passes through the tip, turning
    // smoothly there. (Also a pointed corner a quarter turn or more from
    // flat whose line would turn back through the rule's tip.)
    bool detour = false;
    // The trait runs through its tip.
    bool ParLaPointe() const { return pointu || impasse || detour; }
    // For a dead end or a trait round its point: the chain points it lends
    // its neighbours across its arriving and its leaving crossing, which
    // also steer its own directions there.
    bool tourne() const { return impasse || detour; }
    Point2D pretA, pretB;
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
    r.impasse = c.arriving == c.leaving;
    if (r.impasse) {
        // The loop keeps a hole half a band wide round the end point.
        const double rayon = std::max(r.longueurPointe, doc.LargeurBande * 3 / 4);
        r.pointe = PointADistance(r.pi, rayon, direction);
        r.coteA = PointADistance(r.pi, rayon, AngleTrigonometrique(r.pj.x, r.pj.y, r.pi.x, r.pi.y) + DemiPi);
        r.coteB = PointADistance(r.pi, rayon, AngleTrigonometrique(r.pi.x, r.pi.y, r.pk.x, r.pk.y) + DemiPi);
        r.pretA = r.coteA;
        r.pretB = r.coteB;
    }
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
// neighbouring corner m: for a dead end or a trait round its point, the point
// it lends there (`autreP0`: the crossing is m's leaving one, the strand runs
// on along its half B); m's tip when m's trait runs through it; else m's
// crossing point at its other end (`autreP0`: its arriving end), or that
// link's far point when its code has no crossing there.
Point2D PointDeChaine(const CoinCalcule& m, bool autreP0) {
    if (m.tourne()) return autreP0 ? m.pretB : m.pretA;
    if (m.ParLaPointe()) return m.pointe;
    if (autreP0) return m.p0Connu ? m.p0 : m.pj;
    return m.p1Connu ? m.p1 : m.pk;
}

Point2D Unitaire(Point2D a, Point2D b) {
    const double l = Distance(a, b);
    return l > 0 ? Point2D{(b.x - a.x) / l, (b.y - a.y) / l} : Point2D{0, 0};
}

// The control c of the point p moved along its direction to l from p where
// it lies nearer (where it lies on p, it stays).
Point2D AuMoins(Point2D p, Point2D c, double l) {
    const double d = Distance(p, c);
    if (!(d > 0) || d >= l) return c;
    return {p.x + (c.x - p.x) * l / d, p.y + (c.y - p.y) * l / d};
}

// One half of a dead end's loop, from the crossing point x to the tip pm: the
// cubic that leaves x along the chain (the interpolation rule's direction on
// the chain of the point before it, `avant`, x and the point the loop lends
// there, `pret`; `traitAvant`: a trait runs beyond x), turns round the tip square to the
// link (from `cote` towards the other side `autreCote`) and passes through
// `cote` at its middle; where that would take a control shorter than the
// interpolation rule gives at x or at the tip, the control keeps the rule's
// length and the other comes as near to `cote` as it can, and no control is
// longer than the way from x to `cote`, or at the tip than the loop is wide.
// Gives the control beside x and the one beside pm.
void DemiBoucle(Point2D x, Point2D avant, bool traitAvant, Point2D pret, Point2D cote, Point2D pm,
                Point2D autreCote, Point2D& pres, Point2D& pointe) {
    // The direction of the interpolation rule at x, which the trait before
    // shares.
    const Point2D c1 = traitAvant ? Controle(avant, x, pret) : ControleEnBoutDeBrin(avant, x, pret);
    Point2D d0 = Unitaire(x, c1);
    if (Distance(x, c1) < 1e-9 * (1 + Distance(x, pm))) d0 = Unitaire(x, cote);
    const Point2D d3 = Unitaire(cote, autreCote);
    const double minA = Distance(x, c1), minB = kFacteurInterpolation * Distance(cote, autreCote) / 2;
    // B(1/2) = (x + pm) / 2 + 3/8 (a d0 - b d3) = cote.
    const Point2D v{(cote.x - (x.x + pm.x) / 2) * 8 / 3, (cote.y - (x.y + pm.y) / 2) * 8 / 3};
    auto scalaire = [](Point2D p, Point2D q) { return p.x * q.x + p.y * q.y; };
    const double det = d3.x * d0.y - d0.x * d3.y;
    double a = 0, b = 0;
    if (std::fabs(det) > 0.17) {  // more than ten degrees apart
        a = (-v.x * d3.y + d3.x * v.y) / det;
        b = (d0.x * v.y - d0.y * v.x) / det;
    } else {
        // Nearly parallel (the loop closes on its own crossing): equal lengths.
        const Point2D e{d0.x - d3.x, d0.y - d3.y};
        const double e2 = scalaire(e, e);
        a = b = e2 > 0 ? scalaire(v, e) / e2 : 0;
    }
    if (a < minA) {
        a = minA;
        b = std::max(minB, scalaire({a * d0.x - v.x, a * d0.y - v.y}, d3));
    }
    if (b < minB) {
        b = minB;
        a = std::max(minA, scalaire({v.x + b * d3.x, v.y + b * d3.y}, d0));
    }
    // No longer than the way to the side of the loop, nor at the tip than
    // the loop is wide.
    a = std::max(minA, std::min(a, Distance(x, cote)));
    b = std::max(minB, std::min(b, Distance(cote, autreCote)));
    // The half turns one way only (its control polygon convex, turning as
    // it does round the side of the loop): where the direction at x leans
    // away from that side, the controls are shortened until it does.
    auto croix = [](Point2D u, Point2D v) { return u.x * v.y - u.y * v.x; };
    const Point2D xm{pm.x - x.x, pm.y - x.y};
    const double sens = croix({cote.x - x.x, cote.y - x.y}, {pm.x - cote.x, pm.y - cote.y});
    const double d0d3 = croix(d0, d3);
    if (d0d3 != 0 && sens != 0) {
        // cross(C1 - x, C2 - C1) and cross(C2 - C1, pm - C2) keep the sign of
        // `sens` while b < b* and a < a*.
        const double bMax = croix(d0, xm) / d0d3, aMax = croix(xm, d3) / d0d3;
        if ((croix(d0, xm) - b * d0d3) * sens < 0 && bMax > 0) b = bMax * 0.999;
        if (croix({xm.x - a * d0.x, xm.y - a * d0.y}, d3) * sens < 0 && aMax > 0) a = aMax * 0.999;
    }
    pres = {x.x + a * d0.x, x.y + a * d0.y};
    pointe = {pm.x - b * d3.x, pm.y - b * d3.y};
}

void Ecrire(DoubleArray2D& t, int r, int c, Point2D p) {
    t(r, c) = p.x;
    t(r, c + 1) = p.y;
}

// The chain point beyond one crossing of corner q (`avant`: its arriving
// one), with the tip length it brings when it is the tip of a pointed corner.
struct AuDela {
    Point2D point;
    bool trait = false;  // a trait runs on beyond the crossing (else the strand ends there)
    bool pointe = false;
    double longueurPointe = 0;
    // The trait beyond belongs to the same point (a wall or a shifted
    // crossing sends the strand round it): the strand must cross the link
    // there at no less than `angle` from its line (`lien`, the link's
    // direction, the trait's side on its left as seen on the screen).
    bool autour = false;
    Point2D lien;
    double angle = 0;
};

// The interpolation rule at the crossing point p of a trait running on to b,
// with the chain point beyond it. Where the strand turns round the trait's
// point there and would cross the link flatter than the crossing angle, the
// direction turns to that angle (the way it ran along the link), keeping
// the rule's length: the trait beyond, seeing the same three points, turns
// its own the same way.
Point2D ControleAuDela(const AuDela& a, Point2D p, Point2D b) {
    const Point2D c = a.trait ? Controle(a.point, p, b) : ControleEnBoutDeBrin(a.point, p, b);
    if (!a.autour) return c;
    const double l = Distance(p, c);
    if (l <= 0) return c;
    const Point2D d{(c.x - p.x) / l, (c.y - p.y) / l};
    const Point2D normale{a.lien.y, -a.lien.x};
    const double angle = std::clamp(a.angle, 0.0, DemiPi);
    if (d.x * normale.x + d.y * normale.y >= std::sin(angle)) return c;
    const double sens = d.x * a.lien.x + d.y * a.lien.y < 0 ? -1.0 : 1.0;
    return {p.x + l * (sens * std::cos(angle) * a.lien.x + std::sin(angle) * normale.x),
            p.y + l * (sens * std::cos(angle) * a.lien.y + std::sin(angle) * normale.y)};
}

class Chaines {
public:
    Chaines(const DocumentModel& doc, const std::vector<CoinCalcule>& calcules)
        : doc_(doc), coins_(doc.ArrayStringPointsDessin), calcules_(calcules) {}

    const CoinCalcule* Calcule(int q) const {
        return q >= 1 && q <= coins_.Count() ? &calcules_[static_cast<size_t>(q)] : nullptr;
    }

    // Across the arriving link the neighbour enters through it (its leaving
    // end lies beyond) or leaves through it (its arriving end lies beyond);
    // across the leaving link the other way round. A neighbour with a trait
    // lends its own point, so that both traits meet at the crossing with one
    // tangent; at the end of a strand the crossing rules give the point.
    // Where neither names one, the chain ends at the crossing itself.
    AuDela Point(int q, bool avant, Point2D bout) const {
        const Corner& coin = coins_.Row(q);
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        const CoinCalcule* voisin = Calcule(avant ? coin.acrossArriving : coin.acrossLeaving);
        const bool versP0 = avant ? coin.acrossArrivingNE : CroisementSansDecalage(doc_, c.codeB);
        AuDela r;
        if (voisin && voisin->trace) {
            r.trait = true;
            r.point = PointDeChaine(*voisin, versP0);
            r.pointe = voisin->pointu;
            r.longueurPointe = voisin->longueurPointe;
            const int v = avant ? coin.acrossArriving : coin.acrossLeaving;
            if (coins_.Row(v).corner == coin.corner) {
                r.autour = true;
                r.lien = avant ? Unitaire(c.pj, c.pi) : Unitaire(c.pi, c.pk);
                r.angle = doc_.AngleCroisement;
            }
            return r;
        }
        const PointDeRegle regle = PointDeChaineSelonLesRegles(doc_, q, avant);
        r.pointe = regle.pointe;
        r.longueurPointe = regle.longueurPointe;
        if (regle.connu) r.point = regle.point;
        else r.point = voisin ? PointDeChaine(*voisin, versP0) : bout;
        return r;
    }

private:
    const DocumentModel& doc_;
    const CornerTable& coins_;
    const std::vector<CoinCalcule>& calcules_;
};

// A crossing point of the corner, the link's middle for a code of no link
// kind (only a file can bring one).
Point2D P0(const CoinCalcule& c) { return c.p0Connu ? c.p0 : Point2D{(c.pi.x + c.pj.x) / 2, (c.pi.y + c.pj.y) / 2}; }
Point2D P1(const CoinCalcule& c) { return c.p1Connu ? c.p1 : Point2D{(c.pi.x + c.pk.x) / 2, (c.pi.y + c.pk.y) / 2}; }

// True when the strand of corner q's trait turns round the corner's point:
// the corner across one of its crossings lies at that point too (a wall or a
// shifted crossing sends the strand on round it; across both, a ring), or
// the point has two links (the two traits on either side of it join the
// same two crossings).
bool FermeSurSonPoint(const DocumentModel& doc, int q) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const Corner& coin = coins.Row(q);
    auto auPoint = [&](int v) { return v >= 1 && v <= coins.Count() && coins.Row(v).corner == coin.corner; };
    if (auPoint(coin.acrossArriving) || auPoint(coin.acrossLeaving)) return true;
    int liens = 0;
    for (int p : doc.ListBoxPointsGraphe.Links(coin.corner))
        if (p != coin.corner) ++liens;
    return liens == 2;
}

// Whether the trait of corner q, as the interpolation rule draws it, covers
// its own point with its band where its tip would not: its middle, measured
// along the corner's bisector from the point, lies nearer than half the band
// width, and nearer than the tip.
bool CouvreSonPoint(const Chaines& chaines, int q, const CoinCalcule& c, double demiLargeur) {
    const Point2D p0 = P0(c), p1 = P1(c);
    const Point2D c1 = ControleAuDela(chaines.Point(q, true, p0), p0, p1);
    const Point2D c4 = ControleAuDela(chaines.Point(q, false, p1), p1, p0);
    const Point2D milieu{(p0.x + 3 * c1.x + 3 * c4.x + p1.x) / 8, (p0.y + 3 * c1.y + 3 * c4.y + p1.y) / 8};
    const Point2D bissectrice = Unitaire(c.pi, c.pointe);
    const double ecart = (milieu.x - c.pi.x) * bissectrice.x + (milieu.y - c.pi.y) * bissectrice.y;
    return ecart < demiLargeur && ecart < c.longueurPointe;
}

// Whether the control polygon of a trait (P0, C1, C2, Pm, C3, C4, P1: half A
// then half B back from Pm) turns one way only, so that the trait does not
// turn back anywhere.
bool UnSeulSens(const std::vector<Point2D>& p) {
    int sens = 0;
    for (size_t k = 1; k + 1 < p.size(); ++k) {
        const double c = (p[k].x - p[k - 1].x) * (p[k + 1].y - p[k].y) - (p[k].y - p[k - 1].y) * (p[k + 1].x - p[k].x);
        const double l = Distance(p[k - 1], p[k]) * Distance(p[k], p[k + 1]);
        if (std::fabs(c) <= 1e-9 * l) continue;
        const int s = c > 0 ? 1 : -1;
        if (sens != 0 && s != sens) return false;
        sens = s;
    }
    return true;
}

// Whether the line of a trait itself, drawn from those points, turns one way
// only (it can where its control polygon does not).
bool LigneDUnSeulSens(Point2D p0, Point2D c1, Point2D c2, Point2D pm, Point2D c3, Point2D c4, Point2D p1) {
    constexpr int kPas = 16;
    std::vector<Point2D> l;
    l.reserve(2 * kPas + 1);
    for (const ModuleExportIllustrator::Cubic& h : {ModuleExportIllustrator::Cubic{p0, c1, c2, pm},
                                                    ModuleExportIllustrator::Cubic{pm, c3, c4, p1}})
        for (int k = l.empty() ? 0 : 1; k <= kPas; ++k)
            l.push_back(outils_contours::PointSurCubique(h, static_cast<double>(k) / kPas));
    return UnSeulSens(l);
}

// The point that a trait turning round its point lends across the crossing
// of its link from `de` to `vers` (`pret`, as it stands), where the
// neighbour's chain point beyond is `avant`: the chain then crosses the
// link along pret - avant, which must lean at least `angle` (bounded to a
// quarter turn) from the link's line towards the trait's side, the left of
// de -> vers as seen on the screen. Where it leans less, the lent point turns
// about `avant` at its distance until it leans that much, along the link
// the way it pointed.
Point2D PretSelonLAngle(const AuDela& avant, Point2D pret, Point2D de, Point2D vers, double angle) {
    const Point2D e = Unitaire(de, vers);
    const Point2D normale{e.y, -e.x};  // the left of de -> vers on the screen (y grows downwards)
    const double l = Distance(avant.point, pret);
    if (l <= 0 || (e.x == 0 && e.y == 0)) return pret;
    const Point2D d{(pret.x - avant.point.x) / l, (pret.y - avant.point.y) / l};
    const double a = std::clamp(angle, 0.0, DemiPi);
    const double le_long = d.x * e.x + d.y * e.y, travers = d.x * normale.x + d.y * normale.y;
    if (travers >= std::sin(a)) return pret;
    const double sens = le_long < 0 ? -1.0 : 1.0;
    const Point2D dd{sens * std::cos(a) * e.x + std::sin(a) * normale.x, sens * std::cos(a) * e.y + std::sin(a) * normale.y};
    return {avant.point.x + l * dd.x, avant.point.y + l * dd.y};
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
    const Chaines chaines(doc, calcules);
    // The traits that turn round their point and would cover it, decided
    // on the chains as the rule gives them.
    std::vector<int> detours;
    for (int q = 1; q <= n; ++q) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (c.trace && !c.ParLaPointe() && FermeSurSonPoint(doc, q) && CouvreSonPoint(chaines, q, c, doc.LargeurBande / 2))
            detours.push_back(q);
    }
    // A pointed corner just past flat can turn back through a tip a whole tip
    // length out while the strands round it run on nearly straight (a dent
    // in a border). Where the rule's tip makes the trait turn back, the tip
    // comes in towards the middle the trait would take as a plain corner, by
    // tenths, until it turns one way only; a corner a quarter turn or more
    // from flat, or one that does not turn back, keeps the rule's tip.
    std::vector<std::pair<int, Point2D>> pointes;
    for (int q = 1; q <= n; ++q) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.pointu || c.impasse) continue;
        if (std::fabs(c.angle - Pi) >= DemiPi) continue;
        const Point2D p0 = P0(c), p1 = P1(c);
        const AuDela avant = chaines.Point(q, true, p0), apres = chaines.Point(q, false, p1);
        auto tourneDUnSeulSens = [&](Point2D pm) {
            return UnSeulSens({p0, ControleAuDela(avant, p0, pm), Controle(p1, pm, p0), pm, Controle(p0, pm, p1),
                               ControleAuDela(apres, p1, pm), p1});
        };
        if (tourneDUnSeulSens(c.pointe)) continue;
        const Point2D c1 = ControleAuDela(avant, p0, p1), c4 = ControleAuDela(apres, p1, p0);
        const Point2D milieu{(p0.x + 3 * c1.x + 3 * c4.x + p1.x) / 8, (p0.y + 3 * c1.y + 3 * c4.y + p1.y) / 8};
        Point2D pointe = milieu;
        for (int dixiemes = 9; dixiemes >= 1; --dixiemes) {
            const double part = dixiemes / 10.0;
            const Point2D p{milieu.x + (c.pointe.x - milieu.x) * part, milieu.y + (c.pointe.y - milieu.y) * part};
            if (tourneDUnSeulSens(p)) {
                pointe = p;
                break;
            }
        }
        pointes.push_back({q, pointe});
    }
    for (auto [q, pointe] : pointes) calcules[static_cast<size_t>(q)].pointe = pointe;
    for (int q : detours) {
        CoinCalcule& c = calcules[static_cast<size_t>(q)];
        c.detour = true;
        c.pretA = c.pretB = c.pointe;
    }
    // A strand that turns round a point (a dead end's loop, a trait round its
    // point) crosses the links there at no less than the crossing angle from
    // the link, on the trait's side, as the classic median lines do: where
    // the chain would cross flatter, the point lent to the neighbour across
    // turns about the neighbour's own chain point until it does.
    std::vector<std::pair<Point2D, Point2D>> prets(static_cast<size_t>(n) + 1);
    for (int q = 1; q <= n; ++q) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.tourne()) continue;
        prets[static_cast<size_t>(q)] = {
            PretSelonLAngle(chaines.Point(q, true, P0(c)), c.pretA, c.pj, c.pi, doc.AngleCroisement),
            PretSelonLAngle(chaines.Point(q, false, P1(c)), c.pretB, c.pi, c.pk, doc.AngleCroisement)};
    }
    for (int q = 1; q <= n; ++q) {
        CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.tourne()) continue;
        c.pretA = prets[static_cast<size_t>(q)].first;
        c.pretB = prets[static_cast<size_t>(q)].second;
    }
    // A corner a quarter turn or more from flat keeps the rule's tip: its
    // strand swings round the point. Where its line turns back there all the
    // same (the chain runs straight along a link into a tip that lies a
    // little beyond that line: crossings shifted sideways off a border's
    // links), it goes round its point as a trait round its point does,
    // crossing its links at no less than an angle from them, and its tip
    // comes in along the bisector: the least of the eighths of the crossing
    // angle, and with it the fewest tenths of the tip's length (leaving three
    // at least), with which its line turns one way only. Where none does, it
    // keeps the rule.
    struct Detour {
        int q;
        Point2D pointe, pretA, pretB;
    };
    std::vector<Detour> larges;
    for (int q = 1; q <= n; ++q) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.pointu || c.impasse || c.detour || std::fabs(c.angle - Pi) < DemiPi) continue;
        const Point2D p0 = P0(c), p1 = P1(c);
        const AuDela avant = chaines.Point(q, true, p0), apres = chaines.Point(q, false, p1);
        auto dUnSeulSens = [&](Point2D pm, Point2D pa, Point2D pb) {
            return LigneDUnSeulSens(p0, ControleAuDela(avant, p0, pa), Controle(p1, pm, p0), pm, Controle(p0, pm, p1),
                                    ControleAuDela(apres, p1, pb), p1);
        };
        if (dUnSeulSens(c.pointe, c.pointe, c.pointe)) continue;
        bool trouve = false;
        for (int huitiemes = 1; huitiemes <= 8 && !trouve; ++huitiemes)
            for (int dixiemes = 10; dixiemes >= 3 && !trouve; --dixiemes) {
                const double angle = doc.AngleCroisement * huitiemes / 8, part = dixiemes / 10.0;
                const Point2D pm{c.pi.x + (c.pointe.x - c.pi.x) * part, c.pi.y + (c.pointe.y - c.pi.y) * part};
                const Point2D pa = PretSelonLAngle(avant, pm, c.pj, c.pi, angle);
                const Point2D pb = PretSelonLAngle(apres, pm, c.pi, c.pk, angle);
                if (dUnSeulSens(pm, pa, pb)) {
                    larges.push_back({q, pm, pa, pb});
                    trouve = true;
                }
            }
    }
    for (const Detour& d : larges) {
        CoinCalcule& c = calcules[static_cast<size_t>(d.q)];
        c.detour = true;
        c.pointe = d.pointe;
        c.pretA = d.pretA;
        c.pretB = d.pretB;
    }

    table.ReserveRows(n + 1);
    // The line of each trait before its halving; the halved traits are cut
    // once every line is known, clear of the traits that cross them.
    static thread_local median_detail::LignesDesTraits lignesDuFil;
    median_detail::LignesDesTraits& lignes = lignesDuFil;
    lignes.Preparer(doc, n);
    std::vector<std::pair<int, int>> enDeux;  // corner row, trait row
    enDeux.reserve(static_cast<size_t>(n));
    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        if (!c.trace) {
            doc.BackgroundTask();
            continue;
        }
        const int r = table.AppendRow();
        lignes.Associer(q, r);
        table(r, Trait::kCodeArrivee) = static_cast<unsigned char>(doc.ListBoxPointsGraphe.LinkCode(j, i));
        table(r, Trait::kCodeDepart) = static_cast<unsigned char>(doc.ListBoxPointsGraphe.LinkCode(i, k));
        table(r, Trait::kPointArrivee) = j;
        table(r, Trait::kPointCoin) = i;
        table(r, Trait::kPointDepart) = k;
        table(r, Trait::kLigneCoin) = q;

        const Point2D p0 = P0(c), p1 = P1(c);
        Ecrire(table, r, 1, p0);
        Ecrire(table, r, 5, p1);

        // The tip length of the corner, or of the last pointed neighbour of
        // a corner that is not pointed itself.
        doc.LongueurPointe = c.longueurPointe;
        const AuDela avant = chaines.Point(q, true, p0), apres = chaines.Point(q, false, p1);
        for (const AuDela* a : {&avant, &apres})
            if (!c.pointu && a->pointe) doc.LongueurPointe = a->longueurPointe;

        table(r, Trait::kAngle) = coin.angle;
        if (c.impasse) {
            // Round the end point: each half through the side of the loop
            // beside it, turning square to the link at the tip.
            const Point2D pm = c.pointe;
            Point2D c1, c2, c3, c4;
            DemiBoucle(p0, avant.point, avant.trait, c.pretA, c.coteA, pm, c.coteB, c1, c2);
            DemiBoucle(p1, apres.point, apres.trait, c.pretB, c.coteB, pm, c.coteA, c4, c3);
            Ecrire(table, r, 9, pm);
            Ecrire(table, r, 3, c1);
            Ecrire(table, r, 7, c4);
            Ecrire(table, r, 11, c2);
            Ecrire(table, r, 13, c3);
        } else if (c.ParLaPointe()) {
            const Point2D pm = c.pointe;
            Point2D c1 = ControleAuDela(avant, p0, c.detour ? c.pretA : pm);
            Point2D c4 = ControleAuDela(apres, p1, c.detour ? c.pretB : pm);
            // A trait round its point in place of a cubic across the corner
            // waves as that cubic would, so that it keeps the tangents of
            // its waving neighbours.
            if (c.detour && !c.pointu && doc.ListeParametresCourbeBooleanWindow[5]) {
                c1 = ModuleDessin::RotationXY(p0.x, p0.y, c1.x, c1.y, doc.AngleOndulation);
                c4 = ModuleDessin::RotationXY(p1.x, p1.y, c4.x, c4.y, doc.AngleOndulation);
            }
            Point2D c2 = Controle(p1, pm, p0), c3 = Controle(p0, pm, p1);
            // A pointed trait whose strand goes on round its point across a
            // crossing: there the chain folds round the point and the rule
            // leaves the controls of that half short, the line turning
            // tighter than the band right after the crossing and again at
            // the tip. They reach a third of the way from the crossing to
            // the tip at least.
            if (c.pointu && !c.detour) {
                if (avant.autour) {
                    const double l = Distance(p0, pm) / 3;
                    c1 = AuMoins(p0, c1, l);
                    c2 = AuMoins(pm, c2, l);
                }
                if (apres.autour) {
                    const double l = Distance(p1, pm) / 3;
                    c4 = AuMoins(p1, c4, l);
                    c3 = AuMoins(pm, c3, l);
                }
            }
            Ecrire(table, r, 9, pm);
            Ecrire(table, r, 3, c1);
            Ecrire(table, r, 7, c4);
            Ecrire(table, r, 11, c2);
            Ecrire(table, r, 13, c3);
        } else {
            Ecrire(table, r, 3, ControleAuDela(avant, p0, p1));
            Ecrire(table, r, 7, ControleAuDela(apres, p1, p0));
            enDeux.push_back({q, r});
        }
        lignes.Enregistrer(doc, r, c.ParLaPointe());
        doc.BackgroundTask();
    }
    for (auto [q, r] : enDeux) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        lignes.Halver(doc, q, r, c.codeA, c.codeB);
    }
    median_detail::NumeroterEtEmettre(doc, false);
}

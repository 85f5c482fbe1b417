// The interpolation median method: the crossing points of every corner, the
// chain of crossing points and tips along each strand, the interpolated
// controls, the halving into the trait rows, then the strands and the median
// pieces.
#include "engine/MedianInterpolation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "framework/core/Hash.h"
#include "framework/core/Parallel.h"
#include "graph/GraphModel.h"

namespace interpolation {

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::DeuxPi;
using ModuleDessin::Pi;

constexpr double kFacteurInterpolation = 0.35;

// The corners or traits of one task where they are shared out over threads.
constexpr int kParTache = 256;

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
    // For a trait round its point between two transverse walls near it, how
    // far it is drawn round about the point (TourEntreDeuxMurs): 0 not at
    // all, 1 fully.
    double entreDeuxMurs = 0;
    // The corners across its links (median_detail::LesCoinsEnFace).
    median_detail::CoinsEnFace enFace;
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

struct AuDela;
Point2D ControleAuDela(const AuDela& a, Point2D p, Point2D b);

// One half of a dead end's loop, from the crossing point x to the tip pm: the
// cubic that leaves x along the chain (the interpolation rule's direction on
// the chain of the point beyond x, `avant`, x and the point the loop lends
// there, `pret`, within the bound `avant` brings), turns round the tip
// square to the link (from `cote` towards the other side `autreCote`) and
// passes through `cote` at its middle; where that would take a control
// shorter than the interpolation rule gives at x or at the tip, the control
// keeps the rule's length and the other comes as near to `cote` as it can,
// and no control is longer than the way from x to `cote`, or at the tip than
// the loop is wide. Gives the control beside x and the one beside pm.
void DemiBoucle(Point2D x, const AuDela& avant, Point2D pret, Point2D cote, Point2D pm, Point2D autreCote,
                Point2D& pres, Point2D& pointe) {
    // The direction of the interpolation rule at x, which the trait before
    // shares.
    const Point2D c1 = ControleAuDela(avant, x, pret);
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
    // crossing sends the strand round it).
    bool autour = false;
    // How the angle at which the strand crosses the link there is bounded:
    // no less than `angle` from the link's line where the trait beyond
    // belongs to the same point, or where the strand runs on from a trait
    // hemmed in between flat traits into one of them (Chaines::Serre); no
    // more than `angle` at any other crossing of two plain or pointed traits
    // (Chaines::Point). `lien` is the link's direction, the trait's side on
    // its left as seen on the screen.
    // (`LeLong`: no more than `angle` from the link's line on either side;
    // `Classique`: at `angle` exactly, leaning along `lien` the way `sens`
    // gives, +1 or -1: towards the corner point the trait turns round, as
    // the classic median lines cross.)
    enum class Borne { Aucune, AuMoins, AuPlus, LeLong, Classique };
    Borne borne = Borne::Aucune;
    Point2D lien;
    double angle = 0;
    double sens = 0;
    // The turn of the crossing (median_detail::TournerLesTriangles): the
    // direction there leaves that much further round.
    double tour = 0;
    // Where a trait round its point crosses square a link whose crossing is
    // shifted along it (see Chaines::Point): its corner's point, about which
    // the control comes out no shorter than an arc's (see ControleAuDela).
    bool enArc = false;
    Point2D centre;
};

Point2D ControleSansArc(const AuDela& a, Point2D p, Point2D b);

// The control of ControleSansArc, no shorter than the control of the arc
// about a.centre from p to b where a.enArc: (4/3) tan(theta / 4) r for an arc
// of theta at the radius r of p. The rule's length is a share of the chain's
// chord, which runs along the link at a corner near flat: turned square to
// the link, it left the trait round the point running close along its links
// and turning round into the crossing tighter than half a band, its inner
// edge folding there (on the free-hand knots shifted 0.3, corners of 164
// to 181 degrees, the inner edge 0.26 to 0.35 w from the median line).
Point2D ControleAuDela(const AuDela& a, Point2D p, Point2D b) {
    const Point2D c = ControleSansArc(a, p, b);
    if (!a.enArc) return c;
    const double l = Distance(p, c), r = Distance(a.centre, p), rb = Distance(a.centre, b);
    if (!(l > 0) || !(r > 0) || !(rb > 0)) return c;
    const double cosinus =
        ((p.x - a.centre.x) * (b.x - a.centre.x) + (p.y - a.centre.y) * (b.y - a.centre.y)) / (r * rb);
    const double arc = 4.0 / 3 * std::tan(std::acos(std::clamp(cosinus, -1.0, 1.0)) / 4) * r;
    return AuMoins(p, c, arc);
}

// The interpolation rule at the crossing point p of a trait running on to b,
// with the chain point beyond it. Where the strand would cross the link
// flatter than its bound allows (or steeper, for a bound at most), the
// direction turns to the bound's angle (the way it ran along the link),
// keeping the rule's length: the trait beyond, seeing the same three points
// and the same link from its side, turns its own the same way.
Point2D ControleSansArc(const AuDela& a, Point2D p, Point2D b) {
    const Point2D c = a.trait ? Controle(a.point, p, b) : ControleEnBoutDeBrin(a.point, p, b);
    if (a.borne == AuDela::Borne::Aucune) return c;
    const double l = Distance(p, c);
    if (l <= 0) return c;
    const Point2D d{(c.x - p.x) / l, (c.y - p.y) / l};
    const Point2D normale{a.lien.y, -a.lien.x};
    const double angle = std::clamp(a.angle, 0.0, DemiPi);
    const double travers = d.x * normale.x + d.y * normale.y;
    const double s = std::sin(angle);
    if (a.borne == AuDela::Borne::Classique) {
        const Point2D v{p.x + l * (a.sens * std::cos(angle) * a.lien.x + s * normale.x),
                        p.y + l * (a.sens * std::cos(angle) * a.lien.y + s * normale.y)};
        return a.tour != 0 ? ModuleDessin::RotationXY(p.x, p.y, v.x, v.y, a.tour) : v;
    }
    if (a.borne == AuDela::Borne::AuMoins ? travers >= s
        : a.borne == AuDela::Borne::AuPlus ? travers <= s
                                           : std::fabs(travers) <= s)
        return c;
    const double sens = d.x * a.lien.x + d.y * a.lien.y < 0 ? -1.0 : 1.0;
    // Along the link: on the side it leaned to.
    const double cote = a.borne == AuDela::Borne::LeLong && travers < 0 ? -1.0 : 1.0;
    return {p.x + l * (sens * std::cos(angle) * a.lien.x + cote * s * normale.x),
            p.y + l * (sens * std::cos(angle) * a.lien.y + cote * s * normale.y)};
}

// A crossing point of the corner, the link's middle for a code of no link
// kind (only a file can bring one).
Point2D P0(const CoinCalcule& c) { return c.p0Connu ? c.p0 : Point2D{(c.pi.x + c.pj.x) / 2, (c.pi.y + c.pj.y) / 2}; }
Point2D P1(const CoinCalcule& c) { return c.p1Connu ? c.p1 : Point2D{(c.pi.x + c.pk.x) / 2, (c.pi.y + c.pk.y) / 2}; }

bool FermeSurSonPoint(const DocumentModel& doc, int q);

class Chaines {
public:
    // (`tours`: the turns of the thin triangles' crossings, see Point.)
    Chaines(const DocumentModel& doc, const std::vector<CoinCalcule>& calcules,
            const median_detail::ToursDesCroisements& tours)
        : doc_(doc), coins_(doc.ArrayStringPointsDessin), calcules_(calcules),
          serre_(static_cast<size_t>(coins_.Count()) + 1, 0), tours_(tours) {
        fw::ParallelForRanges(coins_.Count(), kParTache, 0, [&](int, int de, int a) {
            for (int q = de + 1; q <= a; ++q) serre_[static_cast<size_t>(q)] = Serre(q);
        });
        parDepart_.Vider(static_cast<size_t>(std::max(coins_.Count(), 0)), 0);
        parArrivee_.Vider(static_cast<size_t>(std::max(coins_.Count(), 0)), 0);
        for (int q = 1; q <= coins_.Count(); ++q) {
            const Corner& c = coins_.Row(q);
            parDepart_.Poser(static_cast<uint64_t>(Cle(c.corner, c.leaving))).valeur = static_cast<uint32_t>(q);
            parArrivee_.Poser(static_cast<uint64_t>(Cle(c.arriving, c.corner))).valeur = static_cast<uint32_t>(q);
        }
    }

    const CoinCalcule* Calcule(int q) const {
        return q >= 1 && q <= coins_.Count() ? &calcules_[static_cast<size_t>(q)] : nullptr;
    }

    // The crossings on these links (see CleDuLien) are drawn as the classic
    // median lines draw them (see Point).
    void CroiserCommeLesClassiques(const std::vector<long long>& liens) { classiques_.insert(liens.begin(), liens.end()); }
    // The crossing on that link is drawn by the rule again.
    void RendreALaRegle(long long lien) { classiques_.erase(lien); }
    static long long CleDuLien(int a, int b) { return Cle(std::min(a, b), std::max(a, b)); }
    // The corners whose traits start on the link of key `lien` (CleDuLien):
    // those arriving and those leaving through it either way (0 where none).
    std::array<int, 4> SurLeLien(long long lien) const {
        const int a = static_cast<int>(lien >> 32), b = static_cast<int>(lien & 0xffffffff);
        return {Trouve(parArrivee_, Cle(a, b)), Trouve(parArrivee_, Cle(b, a)), Trouve(parDepart_, Cle(a, b)),
                Trouve(parDepart_, Cle(b, a))};
    }

    // The traits of the other strand at corner q's crossing on its arriving
    // link (`avant`) or its leaving link: the one round q's face, and the one
    // across the link (the corner at q's point on the other side of the
    // link); (0, 0) unless both strands there are plain or pointed traits
    // crossing at one point (CroisementSimple).
    std::pair<int, int> AutreBrin(int q, bool avant) const {
        const int autre = AutreCote(q, avant);
        if (!CroisementSimple(q, avant) || autre == q || !CroisementSimple(autre, !avant)) return {0, 0};
        const Corner& coinAutre = coins_.Row(autre);
        return {avant ? coinAutre.acrossLeaving : coinAutre.acrossArriving, autre};
    }
    // Where corner q's strand crosses that link as plain or pointed traits
    // (CroisementSimple) and the other strand there turns on one side (a
    // dead end's loop, a trait round its point): that strand's trait across
    // the link, at q's point; 0 elsewhere.
    int AutreBrinQuiTourne(int q, bool avant) const {
        const int autre = AutreCote(q, avant);
        if (autre < 1 || autre == q || !CroisementSimple(q, avant)) return 0;
        const Corner& coinAutre = coins_.Row(autre);
        const CoinCalcule* a = Calcule(autre);
        const CoinCalcule* b = Calcule(avant ? coinAutre.acrossLeaving : coinAutre.acrossArriving);
        return a && b && (a->tourne() || b->tourne()) ? autre : 0;
    }
    // The same corners, whatever the crossing (0 where there is none): those
    // whose lines decide where corner q's trait changes level, and whose own
    // level change its line decides.
    std::pair<int, int> Croisants(int q, bool avant) const {
        const Corner& c = coins_.Row(q);
        if (avant) return {Trouve(parDepart_, Cle(c.arriving, c.corner)), Trouve(parDepart_, Cle(c.corner, c.arriving))};
        return {Trouve(parArrivee_, Cle(c.corner, c.leaving)), Trouve(parArrivee_, Cle(c.leaving, c.corner))};
    }

    // Across the arriving link the neighbour enters through it (its leaving
    // end lies beyond) or leaves through it (its arriving end lies beyond);
    // across the leaving link the other way round. A neighbour with a trait
    // lends its own point, so that both traits meet at the crossing with one
    // tangent; at the end of a strand the crossing rules give the point.
    // Where neither names one, the chain ends at the crossing itself.
    AuDela Point(int q, bool avant, Point2D bout) const {
        AuDela r = SelonLaRegle(q, avant, bout);
        if (!r.trait) return r;
        const Corner& coin = coins_.Row(q);
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        const int v = avant ? coin.acrossArriving : coin.acrossLeaving;
        r.lien = avant ? Unitaire(c.pj, c.pi) : Unitaire(c.pi, c.pk);
        // At a dead end's crossing where both strands would cross steep
        // (ImpasseRaide), both cross no steeper than kPlafondImpasse, the
        // loop as the trait it runs on into.
        if (ImpasseRaide(c.impasse ? q : v)) {
            r.borne = AuDela::Borne::AuPlus;
            r.angle = kPlafondImpasse;
            return r;
        }
        if (r.autour || serre_[static_cast<size_t>(q)] || serre_[static_cast<size_t>(v)]) {
            r.borne = AuDela::Borne::AuMoins;
            r.angle = doc_.AngleCroisement;
            // At the wall of a turn between two walls drawn round about its
            // point, towards square to the link (the circle's tangent).
            if (r.autour) {
                const double rond = std::max(c.entreDeuxMurs, calcules_[static_cast<size_t>(v)].entreDeuxMurs);
                r.angle += (DemiPi - r.angle) * rond;
            }
            // At a crossing shifted along its link the two strands pass it
            // side by side, each round its own point, the shift apart, and
            // change level on the link's line, where their bands are cut:
            // both cross it square, as a ring round a point crosses the
            // links from it, the whole shift between them and the cut w/2
            // from the crossing. Leaning along the link at the crossing
            // angle (the rule's direction running flatter, the chain's
            // crossing points lying at their links' own shares of length
            // from the point), a band was cut w/2 over the sine along it
            // where its line curved away right after the crossing: on
            // free-hand 160 the trait of the corner of 35 degrees at point 5
            // left link 5-8 (180 px, its two crossing points 27 px apart) at
            // 45 degrees, its outer edge starting 17 px along the link and
            // running 0.62 w off its line. (Round the inside of a grid the
            // rings cross square already.)
            if (r.autour && CodeInGroup(avant ? c.codeA : c.codeB, kGroupeCroisementsPositifs)) {
                r.angle = DemiPi;
                // At a corner near flat its control, turned square from
                // along the link, keeps no shorter than the arc's about the
                // point (see ControleAuDela), where the two strands pass the
                // link a band apart or more. Where they pass it nearer, their
                // bands lie on each other beside it all the same, and a trait
                // drawn rounder runs on square to the link, along the other
                // strand's band, further: on the free-hand knots shifted 0.15
                // with a quarter of the links taken out, the trait of a
                // corner of 42 degrees across link 7-10 of the second changed
                // level inside it. (At the narrower corners the rule's
                // direction runs across the link already; rounded, the trait
                // of a corner of 153 degrees round point 16 of the 99th knot
                // shifted 0.3 ran into the band of the trait of the corner of
                // 36 degrees round point 23 beside it.)
                r.enArc = std::fabs(c.angle - Pi) < kPresDuPlat &&
                          std::fabs(doc_.DeltaCroisement) * Distance(c.pi, avant ? c.pj : c.pk) >= doc_.LargeurBande;
                r.centre = c.pi;
            }
            return r;
        }
        // A crossing drawn as the classic median lines draw it: both strands
        // cross at the crossing angle from the link, each leaning towards
        // the corner point it turns round; at the crossings of a thin
        // triangle, further round by the turn of their crossing, as theirs
        // (median_detail::TournerLesTriangles). A crossing the interpolation
        // rule draws is drawn so too once turned, by kTourNegligeable at
        // least: the triangles on either side of a link can ask opposite
        // turns, which cancel (round a rosette's centre, where the rounding
        // alone left some of its spokes a turn and its symmetry was lost).
        // Where the other strand turns there (AutreBrinQuiTourne), a crossing
        // taken by CroisementsClassiques is drawn so for this strand only:
        // the turning strand keeps the directions its loop gives.
        const long long lien = avant ? CleDuLien(coin.arriving, coin.corner) : CleDuLien(coin.corner, coin.leaving);
        // (A lowered crossing, see TournerLesTriangles, is drawn so too,
        // its traits leaving it by the turn less or plus the lowering, as
        // the classic median lines read it.)
        const int x = avant ? coin.arriving : coin.corner, y = avant ? coin.corner : coin.leaving;
        const double tour = avant ? tours_.AlArrivee(x, y) : tours_.AuDepart(x, y);
        const bool tourne = std::fabs(tours_.De(x, y)) >= kTourNegligeable || tours_.Rabattement(x, y) != 0;
        const bool classique = !classiques_.empty() && classiques_.count(lien);
        if ((tourne && AutreBrin(q, avant).second) || (classique && CroisementSimple(q, avant))) {
            AuDela borne = r;
            borne.borne = AuDela::Borne::Classique;
            borne.angle = doc_.AngleCroisement;
            borne.sens = avant ? 1.0 : -1.0;
            borne.tour = tour;
            return borne;
        }
        const AuDela raide = Raide(q, avant, r);
        if (raide.borne != AuDela::Borne::Aucune) return raide;
        // Where the link runs into a corner narrower than kCoinEtroit and
        // the faces beside it are less than two bands wide at the crossing,
        // the two traits round the wide corners of each face would leave
        // the crossing across the face and meet down its middle, lying on
        // each other up to their middles. Both strands there leave the
        // crossing along the link, no steeper than kAngleCoinEtroit, each
        // trait keeping to its own side of the face until the face is wide
        // enough for both.
        if (CroisementSimple(q, avant) && DansUnCoinEtroit(q, v)) {
            AuDela borne = r;
            borne.borne = AuDela::Borne::LeLong;
            borne.angle = kAngleCoinEtroit;
            return borne;
        }
        return r;
    }

    // Whether corner l is a dead end both of whose strands, as the rule
    // draws them, cross its link steeper than kPlafondImpasse. The rule sends
    // each strand from the side of the loop beside the end point to the far
    // crossing of the trait it runs on into, at the link's other point:
    // where those traits' corners are narrow, both strands cross the link
    // nearly square and, leaning opposite ways along it, meet at a fraction
    // of a right angle, a trait's band lying on the loop's up to its middle,
    // where it changes level. (On free-hand 32 the corner of 35 degrees at
    // point 6, between the dead ends of points 1 and 15, and the corner of
    // 63 degrees beside it left link 1-6 68 and 66 degrees off it: the two
    // strands met at 46 degrees, and the narrow corner's trait changed level
    // inside the band of the loop round point 1.) Bound to half a right
    // angle they meet square, whatever the crossing angle set, as steep
    // crossings of plain traits do (Raide); the loop's halves take the
    // bound with the traits they run on into. Where one strand alone
    // crosses steep they meet nearer square as drawn, and stay so.
    bool ImpasseRaide(int l) const {
        const CoinCalcule* boucle = Calcule(l);
        if (!boucle || !boucle->impasse || !boucle->trace) return false;
        const Corner& coin = coins_.Row(l);
        for (int t : {coin.acrossArriving, coin.acrossLeaving}) {
            const auto [u, uAvant] = Cote(t, l);
            if (!u) return false;
            const CoinCalcule& cu = calcules_[static_cast<size_t>(u)];
            if (!cu.trace || cu.tourne()) return false;
            if (!PlusRaide(u, uAvant, SelonLaRegle(u, uAvant, {}), kPlafondImpasse)) return false;
        }
        return true;
    }

    // The steep-crossing bound of Point, where it holds; else r as it is.
    AuDela Raide(int q, bool avant, const AuDela& r) const {
        const Corner& coin = coins_.Row(q);
        const int v = avant ? coin.acrossArriving : coin.acrossLeaving;
        // Where the chain bends hard at a crossing (two short traits of a
        // crowded face, as in the triangles of a grid with diagonals), both
        // strands there can cross nearly square to the link: the two ran on
        // nearly along each other, their bands overlapping past where they
        // change level. Where both would cross steeper than half a right
        // angle, both cross at it, meeting square, where their bands lie on
        // each other least, whatever the crossing angle set (the rule draws
        // its other crossings without it: the diagonals of a grid are crossed
        // at half a right angle at any setting). Bound to the crossing angle
        // or its complement, the steeper, two strands met at 60 degrees at a
        // setting of 30 or 60, lying on each other for 0.87 of a band along
        // each, and the short traits of a grid with diagonals changed level
        // inside the bands crossing them. A strand crossing steeply where the
        // other does not is left as it is, and so are a dead end's loop and a
        // trait round its point (their own bounds); a square grid's crossings
        // are never steeper.
        constexpr double plafond = Pi / 4;
        const auto [va, autre] = AutreBrin(q, avant);
        if (!autre) return r;
        const AuDela ra = SelonLaRegle(autre, !avant, {});
        if (!PlusRaide(q, avant, r, plafond) || !PlusRaide(autre, !avant, ra, plafond)) return r;
        // Only where the band of one strand would still lie on the other at
        // the middle of one of the four traits there, where it changes level:
        // two strands meeting at phi, each a band w wide, lie on each other
        // for w / 2 cot(phi / 2) along each from the crossing.
        const Point2D d1 = DirectionSelonLaRegle(q, avant, r), d2 = DirectionSelonLaRegle(autre, !avant, ra);
        // Each strand keeps the way it leans along the link: bound so, the
        // two meet square only where, leaving the point into their two
        // faces, they lean the same way along it. Where they lean opposite
        // ways both lines lie on one side of square to the link, and bound
        // to half a right angle they would lie along each other: on
        // free-hand 18, across link 21-23, a strand leaving at 88 degrees
        // beside one at 45 leaning the other way was sent along the other,
        // turning hard into it, where a trait drawn again at its other
        // crossing took the bound and the trait across did not, so that
        // their outlines no longer joined. The bound is for strands nearly
        // along each other that it turns apart, not for those it would
        // lay together.
        const double penche1 = d1.x * r.lien.x + d1.y * r.lien.y, penche2 = d2.x * r.lien.x + d2.y * r.lien.y;
        if (!(penche1 * penche2 > 0)) return r;
        const double phi = std::acos(std::min(1.0, std::fabs(d1.x * d2.x + d1.y * d2.y)));
        const double recouvrement = phi > 0 ? doc_.LargeurBande / 2 / std::tan(phi / 2) : 1e300;
        const std::pair<int, bool> quatre[] = {{q, avant}, {autre, !avant}, Cote(v, q), Cote(va, autre)};
        bool couvert = false;
        for (auto [t, tAvant] : quatre) {
            if (t < 1) return r;
            couvert = couvert || recouvrement > JusquAuMilieu(t, tAvant);
        }
        if (!couvert) return r;
        // Nor where one of the four traits would then turn tighter than half
        // a band (or than the rule turns it, when that is tighter): a narrow
        // corner's trait has no room to turn the rest of its way.
        for (auto [t, tAvant] : quatre)
            if (TourneTropSerre(t, tAvant, plafond)) return r;
        AuDela borne = r;
        borne.borne = AuDela::Borne::AuPlus;
        borne.angle = plafond;
        return borne;
    }

    // The chain point beyond, by the rule alone (see Point).
    AuDela SelonLaRegle(int q, bool avant, Point2D bout) const {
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
            r.autour = coins_.Row(v).corner == coin.corner;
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
    // A corner of a straight run: a plain trait whose corner is flat, at a
    // point with more than two links, its strand going on to other points.
    bool Plat(int q) const {
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        return c.trace && !c.ParLaPointe() && std::fabs(c.angle - Pi) <= kPlat && !FermeSurSonPoint(doc_, q);
    }
    // A plain trait hemmed in between flat traits: across both its crossings
    // its strand runs on into a trait of a straight run (a border, the side
    // of a face whose link was taken out), at a point of more than two links.
    // The chain there runs nearly along the links, so the trait would cross
    // both of them almost along their lines, its band lying inside both
    // crossing bands up to its middle, where it changes level. (At a point of
    // two links, a grid's corner, the strand round the outside of the point
    // crosses there instead, turning away.)
    bool Serre(int q) const {
        const Corner& coin = coins_.Row(q);
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        if (!c.trace || c.ParLaPointe() || std::fabs(c.angle - Pi) <= kPlat || FermeSurSonPoint(doc_, q)) return false;
        if (!CroisementSansDecalage(doc_, c.codeA) || !CroisementSansDecalage(doc_, c.codeB)) return false;
        for (int v : {coin.acrossArriving, coin.acrossLeaving})
            if (v < 1 || v > coins_.Count() || coins_.Row(v).corner == coin.corner || !Plat(v)) return false;
        return true;
    }
    static long long Cle(int a, int b) { return (static_cast<long long>(a) << 32) | static_cast<unsigned>(b); }
    // The corner of key `cle` in a table of corners by two points; 0 when none.
    static int Trouve(const fw::TableParCle& t, long long cle) {
        const fw::TableParCle::Case* c = t.Trouver(static_cast<uint64_t>(cle));
        return c ? static_cast<int>(c->valeur) : 0;
    }
    // The corner at the same point on the other side of corner q's arriving
    // link (`avant`) or leaving link; 0 when none.
    int AutreCote(int q, bool avant) const {
        const Corner& c = coins_.Row(q);
        return avant ? Trouve(parDepart_, Cle(c.corner, c.arriving)) : Trouve(parArrivee_, Cle(c.leaving, c.corner));
    }
    // A crossing of two plain or pointed traits at two points, with no
    // shift, neither hemmed in between flat traits.
    bool CroisementSimple(int q, bool avant) const {
        if (q < 1 || q > coins_.Count()) return false;
        const Corner& coin = coins_.Row(q);
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        const int v = avant ? coin.acrossArriving : coin.acrossLeaving;
        const CoinCalcule* voisin = Calcule(v);
        return c.trace && voisin && voisin->trace && !c.tourne() && !voisin->tourne() &&
               coins_.Row(v).corner != coin.corner && !serre_[static_cast<size_t>(q)] &&
               !serre_[static_cast<size_t>(v)] && CroisementSansDecalage(doc_, avant ? c.codeA : c.codeB);
    }
    // Which crossing of corner v (its arriving one, or its leaving one) it
    // shares with corner q across the link; (0, false) when neither.
    std::pair<int, bool> Cote(int v, int q) const {
        if (v < 1 || v > coins_.Count()) return {0, false};
        const Corner& c = coins_.Row(v);
        if (c.acrossArriving == q) return {v, true};
        if (c.acrossLeaving == q) return {v, false};
        return {0, false};
    }
    // Whether corner q's trait, crossing that link at `angle` from its line
    // (the rule's control turned to it, its other end as the rule leaves it),
    // would turn tighter than half a band where the rule does not, or
    // tighter than the rule where it does.
    bool TourneTropSerre(int q, bool avant, double angle) const {
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        const AuDela a = SelonLaRegle(q, avant, {});
        const Point2D p = avant ? P0(c) : P1(c), loin = avant ? P1(c) : P0(c);
        const Point2D b = c.pointu ? c.pointe : loin;
        const Point2D regle = Controle(a.point, p, b);
        AuDela borne = a;
        borne.borne = AuDela::Borne::AuPlus;
        borne.angle = angle;
        borne.lien = avant ? Unitaire(c.pj, c.pi) : Unitaire(c.pi, c.pk);
        const Point2D tourne = ControleAuDela(borne, p, b);
        // The far control: the tip's, or the rule's at the other crossing.
        const Point2D autre = c.pointu ? Controle(loin, c.pointe, p) : Controle(SelonLaRegle(q, !avant, {}).point, loin, p);
        const double avantBorne = RayonMinimal(p, regle, autre, b), apres = RayonMinimal(p, tourne, autre, b);
        return apres < std::min(avantBorne, doc_.LargeurBande / 2);
    }
    // How far corner q's trait runs from that crossing to its middle: to its
    // tip when it is pointed, else half its chord.
    double JusquAuMilieu(int q, bool avant) const {
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        if (c.pointu) return Distance(avant ? P0(c) : P1(c), c.pointe);
        return Distance(P0(c), P1(c)) / 2;
    }
    // The least radius of curvature of the cubic a, b, c, d, sampled.
    static double RayonMinimal(Point2D a, Point2D b, Point2D c, Point2D d) {
        return outils_contours::RayonMinimalSurCubique({a, b, c, d});
    }
    // Whether the rule makes corner q's trait cross that link steeper than
    // `angle` from its line.
    bool PlusRaide(int q, bool avant, const AuDela& a, double angle) const {
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        const Point2D d = DirectionSelonLaRegle(q, avant, a);
        const Point2D lien = avant ? Unitaire(c.pj, c.pi) : Unitaire(c.pi, c.pk);
        return std::fabs(d.x * lien.y - d.y * lien.x) > std::sin(std::clamp(angle, 0.0, DemiPi));
    }
    // The direction in which the rule makes corner q's trait leave that
    // crossing (`a`: the chain point beyond it).
    Point2D DirectionSelonLaRegle(int q, bool avant, const AuDela& a) const {
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        // Toward the other end, or the tip of a pointed trait.
        const Point2D p = avant ? P0(c) : P1(c), b = c.pointu ? c.pointe : avant ? P1(c) : P0(c);
        return Unitaire(p, Controle(a.point, p, b));
    }
    // Whether the crossing that corner q shares with corner v lies on a link
    // running into a corner of theirs narrower than kCoinEtroit, where the
    // faces are less than two bands wide, and the other of the two traits
    // (round a wide corner), as the rule draws it with the steep-crossing
    // bound, would lie on the trait round the other wide corner of its face
    // (the one it meets at its far crossing) at their middles.
    bool DansUnCoinEtroit(int q, int v) const {
        for (int t : {q, v}) {
            const CoinCalcule* c = Calcule(t);
            if (!c || !(c->angle < kCoinEtroit)) continue;
            const int large = t == q ? v : q;
            const Corner& coin = coins_.Row(t);
            const Point2D x = coin.acrossArriving == large ? P0(*c) : P1(*c);
            if (!(2 * Distance(x, c->pi) * std::sin(c->angle / 2) < 2 * doc_.LargeurBande)) continue;
            const Corner& cl = coins_.Row(large);
            const bool parP0 = cl.acrossArriving == t;
            const int autre = Trouve(parP0 ? parArrivee_ : parDepart_,
                                     parP0 ? Cle(cl.corner, cl.leaving) : Cle(cl.arriving, cl.corner));
            if (autre == 0 || autre == large) continue;
            const CoinCalcule* l = Calcule(large);
            const CoinCalcule* o = Calcule(autre);
            if (!l || !o || !l->trace || !o->trace || l->ParLaPointe() || o->ParLaPointe()) continue;
            if (Distance(MilieuSelonLaRegle(large), MilieuSelonLaRegle(autre)) < doc_.LargeurBande) return true;
        }
        return false;
    }
    // The middle of corner q's plain trait as the rule draws it, with the
    // steep-crossing bound where it holds.
    Point2D MilieuSelonLaRegle(int q) const {
        const CoinCalcule& c = calcules_[static_cast<size_t>(q)];
        const Point2D p0 = P0(c), p1 = P1(c);
        auto auDela = [&](bool avant, Point2D bout) {
            AuDela a = SelonLaRegle(q, avant, bout);
            if (!a.trait) return a;
            a.lien = avant ? Unitaire(c.pj, c.pi) : Unitaire(c.pi, c.pk);
            return Raide(q, avant, a);
        };
        const Point2D c1 = ControleAuDela(auDela(true, p0), p0, p1);
        const Point2D c4 = ControleAuDela(auDela(false, p1), p1, p0);
        return {(p0.x + 3 * c1.x + 3 * c4.x + p1.x) / 8, (p0.y + 3 * c1.y + 3 * c4.y + p1.y) / 8};
    }
    // The steepest off its link a dead end's crossing is drawn where both
    // its strands would cross it steeper (ImpasseRaide).
    static constexpr double kPlafondImpasse = Pi / 4;
    static constexpr double kCoinEtroit = 20 * Pi / 180;
    static constexpr double kTourNegligeable = Pi / 180;
    // Shallow enough for the traits round the wide corners of a 15 degree
    // face to keep to their own sides until it is two bands of 30 wide.
    static constexpr double kAngleCoinEtroit = 22 * Pi / 180;
    // How far from flat a corner of a straight run may be.
    static constexpr double kPlat = Pi / 180;
    // How far from flat a corner whose trait round its point crosses a
    // shifted link on an arc may be (see Point).
    static constexpr double kPresDuPlat = Pi / 9;

    const DocumentModel& doc_;
    const CornerTable& coins_;
    const std::vector<CoinCalcule>& calcules_;
    std::vector<char> serre_;
    // The corners by their point and leaving point, by their arriving point
    // and point.
    fw::TableParCle parDepart_, parArrivee_;
    std::unordered_set<long long> classiques_;
    const median_detail::ToursDesCroisements& tours_;
};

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

// A trait round its point (corner q) where the strand turns round the point
// between two transverse walls (across both its crossings it goes on round
// the same point): the rule's tip, a tip length out on the bisector, can lie
// beyond the circle through the wall points about the point, and the strand
// leaves the walls tilted off square by its chain; the line then turns
// round the tip tighter than half a band, its band's inner side folding
// into a small loop by the point (walls at bands 36: the wall points half a
// band from the point, the tip 22.5 px out). Where the wall points lie
// within three quarters of a band of the point, the turn is drawn round
// about the point, fully when they lie half a band from it, as the classic
// median lines draw their wall controls in (BornerLesControlesDeMur): the
// tip comes in towards that circle, and at both walls the strand crosses
// towards square to the link (Chaines::Point), the traits beyond with it.
void TourEntreDeuxMurs(const DocumentModel& doc, int q, CoinCalcule& c) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const Corner& coin = coins.Row(q);
    const double w = doc.LargeurBande;
    if (!c.p0Connu || !c.p1Connu || !(w > 0)) return;
    if (!CodeInGroup(c.codeA, kGroupeMursTransverses) || !CodeInGroup(c.codeB, kGroupeMursTransverses)) return;
    for (int v : {coin.acrossArriving, coin.acrossLeaving})
        if (v < 1 || v > coins.Count() || coins.Row(v).corner != coin.corner) return;
    const double rayon = (Distance(c.p0, c.pi) + Distance(c.p1, c.pi)) / 2, regle = Distance(c.pi, c.pointe);
    if (!(regle > rayon)) return;
    c.entreDeuxMurs = 1 - std::clamp((rayon - w / 2) / (w / 4), 0.0, 1.0);
    const double l = regle - c.entreDeuxMurs * (regle - rayon);
    const Point2D b = Unitaire(c.pi, c.pointe);
    c.pointe = {c.pi.x + b.x * l, c.pi.y + b.y * l};
}

// Whether the control polygon of a trait (P0, C1, C2, Pm, C3, C4, P1: half A
// then half B back from Pm) turns one way only, so that the trait does not
// turn back anywhere.
bool UnSeulSens(std::span<const Point2D> p) {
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

// The line of a trait drawn from its points, half A (P0, C1, C2, Pm) then
// half B (Pm, C3, C4, P1), at kPas steps a half; and its box, and the box of
// each run of kParSuite of its legs.
struct LigneEnDeux {
    struct Boite {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Loin(Point2D q, double d) const { return q.x < x0 - d || q.x > x1 + d || q.y < y0 - d || q.y > y1 + d; }
    };
    static constexpr size_t kPas = 16, kParSuite = 8;
    std::array<Point2D, 2 * kPas + 1> points;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // legs kParSuite k + 1 to kParSuite (k + 1) (leg i from point i - 1 to i)
    std::array<Boite, (2 * kPas + kParSuite - 1) / kParSuite> suites;
};
LigneEnDeux LigneDesDemis(Point2D p0, Point2D c1, Point2D c2, Point2D pm, Point2D c3, Point2D c4, Point2D p1) {
    using ModuleExportIllustrator::Cubic;
    constexpr size_t kPas = LigneEnDeux::kPas;
    LigneEnDeux l;
    size_t n = 0;
    for (const Cubic& h : {Cubic{p0, c1, c2, pm}, Cubic{pm, c3, c4, p1}})
        for (size_t k = n ? 1 : 0; k <= kPas; ++k)
            l.points[n++] = outils_contours::PointSurCubique(h, static_cast<double>(k) / kPas);
    l.x0 = l.x1 = l.points[0].x;
    l.y0 = l.y1 = l.points[0].y;
    for (Point2D p : l.points) {
        l.x0 = std::min(l.x0, p.x), l.x1 = std::max(l.x1, p.x);
        l.y0 = std::min(l.y0, p.y), l.y1 = std::max(l.y1, p.y);
    }
    for (size_t de = 0, s = 0; de + 1 < l.points.size(); de += LigneEnDeux::kParSuite, ++s) {
        const size_t a = std::min(l.points.size() - 1, de + LigneEnDeux::kParSuite);
        LigneEnDeux::Boite b{l.points[de].x, l.points[de].y, l.points[de].x, l.points[de].y};
        for (size_t i = de + 1; i <= a; ++i) {
            b.x0 = std::min(b.x0, l.points[i].x), b.x1 = std::max(b.x1, l.points[i].x);
            b.y0 = std::min(b.y0, l.points[i].y), b.y1 = std::max(b.y1, l.points[i].y);
        }
        l.suites[s] = b;
    }
    return l;
}

// Whether the line of a trait itself, drawn from those points, turns one way
// only (it can where its control polygon does not).
bool LigneDUnSeulSens(Point2D p0, Point2D c1, Point2D c2, Point2D pm, Point2D c3, Point2D c4, Point2D p1) {
    return UnSeulSens(LigneDesDemis(p0, c1, c2, pm, c3, c4, p1).points);
}

// The line of corner q's pointed trait through the tip pm, as the rule draws
// it on the chain as it stands.
LigneEnDeux LigneParLaPointe(const Chaines& chaines, int q, const CoinCalcule& c, Point2D pm) {
    const Point2D p0 = P0(c), p1 = P1(c);
    return LigneDesDemis(p0, ControleAuDela(chaines.Point(q, true, p0), p0, pm), Controle(p1, pm, p0), pm,
                         Controle(p0, pm, p1), ControleAuDela(chaines.Point(q, false, p1), p1, pm), p1);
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

// Corner `coin` of trait c as the classic median lines see it at the
// crossing angle `angleCroisement`: its link directions, control lengths
// (LongueursDuCoin) and whether its face is a triangle.
median_detail::Coin CoinClassique(const DocumentModel& doc, const Corner& coin, const CoinCalcule& c, double tourA,
                                  double tourB, double angleCroisement) {
    median_detail::Coin r = median_detail::CoinDesPoints(c.pj, c.pi, c.pk, c.angle);
    r.tourA = tourA;
    r.tourB = tourB;
    r.triangle = coin.arriving != coin.leaving && doc.ListBoxPointsGraphe.LinkCode(coin.arriving, coin.leaving) != '0';
    r.enFace = c.enFace;
    median_detail::LongueursDuCoin(doc, r, angleCroisement);
    return r;
}

// Where the trait of corner `coin` leaves a crossing drawn as the classic
// median lines draw it (`avant`: its arriving one, `apres`: its leaving one),
// the classic control there, at the crossing angle, in place of c1 (at p0)
// or c4 (at p1).
void ControlesClassiques(const DocumentModel& doc, const Corner& coin, const CoinCalcule& c, const AuDela& avant,
                         const AuDela& apres, Point2D p0, Point2D p1, Point2D& c1, Point2D& c4, double mince = 0) {
    const bool classiqueA = avant.borne == AuDela::Borne::Classique;
    const bool classiqueB = apres.borne == AuDela::Borne::Classique;
    if (!classiqueA && !classiqueB) return;
    const median_detail::Coin classique = CoinClassique(doc, coin, c, avant.tour, apres.tour, doc.AngleCroisement);
    const double a = doc.AngleCroisement;
    using median_detail::Genre;
    if (classiqueA) c1 = median_detail::PointDeControle(doc, classique, Genre::Croisement1, true, p0, a, a, mince);
    if (classiqueB) c4 = median_detail::PointDeControle(doc, classique, Genre::Croisement1, false, p1, a, a, mince);
}

// The line of a trait as the table holds it once halved.
LigneEnDeux LigneDuTrait(const DoubleArray2D& t, int r) {
    auto lire = [&](int col) { return Point2D{t(r, col), t(r, col + 1)}; };
    return LigneDesDemis(lire(1), lire(3), lire(11), lire(9), lire(13), lire(7), lire(5));
}

// Whether q lies nearer than d to the line l. (The runs of legs whose box
// lies farther off, by more than the rounding of the distances, are passed
// over.)
bool PlusPresQue(Point2D q, const LigneEnDeux& l, double d) {
    if (q.x < l.x0 - d || q.x > l.x1 + d || q.y < l.y0 - d || q.y > l.y1 + d) return false;
    const double marge = d * (1 + 1e-9) + 1e-9 * (1 + std::fabs(q.x) + std::fabs(q.y));
    for (size_t s = 0; s < l.suites.size(); ++s) {
        if (l.suites[s].Loin(q, marge)) continue;
        const size_t a = std::min(l.points.size() - 1, (s + 1) * LigneEnDeux::kParSuite);
        for (size_t k = s * LigneEnDeux::kParSuite + 1; k <= a; ++k)
            if (median_detail::Distance2PointSegment(q, l.points[k - 1], l.points[k]) < d * d) return true;
    }
    return false;
}

// The ends of the edges of trait row r's band (`demi` half its width) at
// its middle point, where it changes level, square to its line there;
// false where the line has no direction there.
bool BoutsAuMilieu(const DoubleArray2D& table, int r, double demi, std::array<Point2D, 2>& bouts) {
    const Point2D pm{table(r, 9), table(r, 10)};
    Point2D d{pm.x - table(r, 11), pm.y - table(r, 12)};
    if (!(std::hypot(d.x, d.y) > 0)) d = {table(r, 13) - pm.x, table(r, 14) - pm.y};
    const double l = std::hypot(d.x, d.y);
    if (!(l > 0)) return false;
    const Point2D n{-d.y / l * demi, d.x / l * demi};
    bouts = {Point2D{pm.x + n.x, pm.y + n.y}, Point2D{pm.x - n.x, pm.y - n.y}};
    return true;
}

// Whether the band along a trait's line keeps off the traits of the other
// corners at its point (`autres`, their trait rows), as the table holds them
// once halved: each changes level at its middle point, and there its
// cross-section (its edges' ends, square to its line) lies outside that band
// by half an outline width at least.
bool AuLargeDesTraitsDuPoint(const DocumentModel& doc, const LigneEnDeux& ligne, const std::vector<int>& autres) {
    const double demi = doc.LargeurBande / 2, dedans = demi - doc.LargeurContours / 2;
    for (int rv : autres) {
        std::array<Point2D, 2> bouts;
        if (!BoutsAuMilieu(doc.ArrayStringBandelettes, rv, demi, bouts)) continue;
        for (Point2D b : bouts)
            if (PlusPresQue(b, ligne, dedans)) return false;
    }
    return true;
}

// How far from flat a corner of a straight run may be, where the crossings
// beside it are drawn the classic way (CroisementsClassiques): a border
// point a few pixels off its line (3 px on a 90 px step turns the border by
// 4 degrees).
constexpr double kPresquePlat = 10 * Pi / 180;

// How deep inside the other band, in band widths, an edge of a level change
// ends at a crossing drawn the classic way for that alone (CroisementsClassiques).
constexpr double kProfondeurAilleurs = 0.1;

// By corner row, whether the corner is a narrow corner whose classic line
// bends one way then the other (median_detail::LongueursPetitAngle: links of
// very different lengths about a narrow angle, the narrow corner of a thin
// triangle), as the classic lines bend it at the documents' crossing angle of
// half a right angle: a shape of the corner, which CroisementsClassiques looks
// for whatever the crossing angle set. (Their bend at the angle set comes and
// goes with it: at 30 degrees it took the corners of 79 and 82 degrees of the
// rosettes of 16 and 24, between a side and a spoke two and a half to four
// times as long, whose crossings on the spoke, drawn the classic way, ran
// along it on each other, and it left out narrow corners of free-hand graphs.)
std::vector<char> CoinsEnS(const DocumentModel& doc, const std::vector<CoinCalcule>& calcules) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    std::vector<char> enS(calcules.size(), 0);
    fw::ParallelForRanges(static_cast<int>(calcules.size()) - 1, kParTache, 0, [&](int, int de, int a) {
        for (int q = de + 1; q <= a; ++q) {
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            enS[static_cast<size_t>(q)] = !c.ParLaPointe() && CoinClassique(doc, coins.Row(q), c, 0, 0, Pi / 4).enS > 0;
        }
    });
    return enS;
}

// The links of the crossings to draw as the classic median lines draw them.
// In a thin triangle of a free-hand graph the interpolation rule draws the
// traits of its narrow corners onto their chords within a band's width of
// their crossings (the chain bends hard there and the rule's controls are
// short), and the chords of two traits leaving one crossing meet at the
// opposite corner's small angle: the two lie on each other up to their
// middles, and the trait then changes level inside the band crossing it.
// The classic median lines keep such traits apart: both strands cross at
// the crossing angle, each leaning towards the corner point it turns round,
// and the narrow corner's line, bent one way then the other, keeps into its
// corner on a long control (LongueursPetitAngle). Beside a straight run (a
// border, the side of a face whose link was taken out, its points up to a
// few pixels off their line) the rule's chain runs along the run, and both
// strands cross the link there far flatter than the classic lines, which
// cross every link at the crossing angle and bulge a flat corner's trait
// off the run: the traits round the run's point bend towards it, the run's
// own trait covers it, and with bands wide for the grid step (36 on 90) the
// bands of the two strands still lie on each other where they change
// level. So a crossing is taken where a halved trait, as drawn, ends one of
// its edges at its middle point inside the band of the other strand there
// (farther in than half an outline width), and one of the four traits round
// the crossing is such a narrow corner (the classic lengths bend its line
// one way then the other), or one of them is a corner of such a straight
// run (within kPresquePlat of flat) and the two strands cross the link
// flatter than the classic lines (their angles off the link, as drawn, add
// up to less than twice the crossing angle). At any other crossing of two
// plain or pointed traits, one is taken where such an edge ends deeper, by
// kProfondeurAilleurs of a band at least, and the classic lines would bring
// the two strands nearer square to each other than they are drawn (meeting
// at 180 degrees less twice the crossing angle, against 180 less their
// angles off the link as drawn): in the plain squares of a grid with
// diagonals at bands 36 on a 110 step the rule's chain sends the four
// traits askew across the square, ending the edges of their level changes
// well inside the bands crossing them, where the classic lines cross each
// link alike and keep the square symmetric. (A crossing that the band only
// grazes keeps the rule's drawing: taken at the shallower depth, the
// crossings round the ring of a rosette of 24 were drawn the classic way and
// their bands came to lie on each other. With a crossing angle of 70 the
// classic strands would meet at 40 degrees, lying on each other longer than
// the rule's.) Where the other strand at a crossing turns there (a border
// point's loop, a dead end's), the rule's directions at the crossing come
// from the loop's chain points, and the two strands can meet at a fraction
// of the classic angle: on a free-hand graph, beside a border corner of
// 171.6 degrees between links of 199 and 248 px, they met at 31 degrees,
// and the flat corner's trait and the narrow corner's across the link ran
// along it on either side, their bands on each other for 50 px; on another,
// a corner of 40 degrees left the crossing 18 degrees off the link, along
// the loop round its point. Such a crossing is taken for the other strand
// alone (see Chaines::Point) where the two meet at less than the crossing
// angle, as drawn; the loop keeps its own directions. It is taken so too
// where that strand crosses the link flatter than the crossing angle and an
// edge of its level change ends kProfondeurAilleurs of a band or deeper
// inside the band of the turning strand: beside a loop that leaves the
// crossing nearly along the link they can meet past the crossing angle and
// still lie on each other up to the level change (free-hand 25 at a crossing
// angle of 30, the trait of a triangle's corner of 30.7 degrees leaving link
// 23-24 29 degrees off it, beside the loop round the same point's outer
// corner of 276 degrees, 14 degrees off it: meeting at 43 degrees, the two
// bands lay on each other for 0.35 of a band beside the trait's level change,
// 27 px from the crossing; drawn the classic way there, the trait changes
// level 42 px out, clear of the loop).
std::vector<long long> CroisementsClassiques(const DocumentModel& doc, const Chaines& chaines,
                                             const std::vector<CoinCalcule>& calcules,
                                             const std::vector<std::pair<int, int>>& enDeux,
                                             const std::vector<int>& ligneDe, const std::vector<char>& enSs) {
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const double demi = doc.LargeurBande / 2, dedans = demi - doc.LargeurContours / 2;
    // Whether corner q is a narrow corner whose classic line bends one way
    // then the other (CoinsEnS).
    auto enS = [&](int q) { return q > 0 && enSs[static_cast<size_t>(q)]; };
    // Whether corner q's trait is a corner of a straight run.
    auto presquePlat = [&](int q) {
        if (q <= 0) return false;
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        return c.trace && std::fabs(c.angle - Pi) <= kPresquePlat;
    };
    // The angle off the link `lien` (CleDuLien) at which corner q's trait,
    // as drawn, leaves its crossing on that link (a quarter turn where it
    // has no row, so that no crossing is taken for it).
    // The direction in which corner q's trait (row r), as drawn, leaves its
    // crossing on the link `lien` (CleDuLien).
    auto directionAuLien = [&](int q, int r, long long lien) {
        const Corner& coin = coins.Row(q);
        const bool avant = Chaines::CleDuLien(coin.arriving, coin.corner) == lien;
        const Point2D p{table(r, avant ? 1 : 5), table(r, avant ? 2 : 6)};
        return Unitaire(p, {table(r, avant ? 3 : 7), table(r, avant ? 4 : 8)});
    };
    auto ecartAuLien = [&](int q, long long lien) {
        const int r = q > 0 ? ligneDe[static_cast<size_t>(q)] : 0;
        if (!r) return DemiPi;
        const Corner& coin = coins.Row(q);
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        const bool avant = Chaines::CleDuLien(coin.arriving, coin.corner) == lien;
        const Point2D d = directionAuLien(q, r, lien);
        const Point2D l = avant ? Unitaire(c.pj, c.pi) : Unitaire(c.pi, c.pk);
        return std::asin(std::min(1.0, std::fabs(d.x * l.y - d.y * l.x)));
    };
    // The angle between the traits of corners q and t where they leave
    // their crossing on the link `lien`, as drawn before waving (a half turn
    // where either has no row): waving turns the controls of the traits that
    // are neither pointed nor a dead end's, once the crossings are chosen.
    const bool ondule = doc.ListeParametresCourbeBooleanWindow[5];
    auto avantOndulation = [&](int q, int r, long long lien) {
        const Point2D d = directionAuLien(q, r, lien);
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!ondule || c.pointu || c.impasse) return d;
        return ModuleDessin::RotationXY(0, 0, d.x, d.y, -doc.AngleOndulation);
    };
    auto entreAuLien = [&](int q, int t, long long lien) {
        const int r = q > 0 ? ligneDe[static_cast<size_t>(q)] : 0, u = t > 0 ? ligneDe[static_cast<size_t>(t)] : 0;
        if (!r || !u) return Pi;
        const Point2D a = avantOndulation(q, r, lien), b = avantOndulation(t, u, lien);
        return std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
    };
    std::vector<long long> liens;
    if (!(dedans > 0)) return liens;
    // What to measure at a crossing: whether one end of the cut lies nearer
    // than `seuil` to the line of trait row ligne[0] or ligne[1].
    struct Mesure {
        long long lien;
        std::array<Point2D, 2> bouts;
        std::array<int, 2> ligne;
        double seuil;
    };
    // Side by side, in parts of the halved traits, each part's in order:
    // the crossings to measure, then the lines they need (once each), then
    // the measures.
    const int traits = static_cast<int>(enDeux.size());
    std::vector<std::vector<Mesure>> mesures(static_cast<size_t>(fw::TaskCount(traits, kParTache)));
    // (By part, the crossings taken.)
    std::vector<std::vector<long long>> pris(mesures.size());
    std::vector<uint8_t> voulue(static_cast<size_t>(table.Ubound1()) + 1, 0);
    fw::ParallelForRanges(traits, kParTache, 0, [&](int part, int de, int a) {
        for (int k = de; k < a; ++k) {
            const auto [q, r] = enDeux[static_cast<size_t>(k)];
            std::array<Point2D, 2> bouts;
            if (!BoutsAuMilieu(table, r, demi, bouts)) continue;
            const Corner& coin = coins.Row(q);
            for (bool avant : {true, false}) {
                const auto [memeFace, enFace] = chaines.AutreBrin(q, avant);
                const int v = avant ? coin.acrossArriving : coin.acrossLeaving;
                const long long lien = avant ? Chaines::CleDuLien(coin.arriving, coin.corner)
                                             : Chaines::CleDuLien(coin.corner, coin.leaving);
                // (Measured against the lines of the traits t0 and t1 of the
                // other strand there.)
                auto mesurer = [&](int t0, int t1, double seuil) {
                    Mesure m{lien, bouts, {0, 0}, seuil};
                    for (size_t u = 0; u < 2; ++u) {
                        const int t = u == 0 ? t0 : t1;
                        m.ligne[u] = t > 0 ? ligneDe[static_cast<size_t>(t)] : 0;
                        if (m.ligne[u])
                            std::atomic_ref<uint8_t>(voulue[static_cast<size_t>(m.ligne[u])])
                                .store(1, std::memory_order_relaxed);
                    }
                    mesures[static_cast<size_t>(part)].push_back(m);
                };
                if (!enFace) {
                    // Beside a strand that turns there, a strand that meets
                    // it at under the crossing angle; or one that crosses the
                    // link flatter than the crossing angle, where an edge of
                    // its level change ends a tenth of a band or deeper
                    // inside the band of the turning strand (either of its two
                    // traits there, on either side of the link).
                    const int tourne = chaines.AutreBrinQuiTourne(q, avant);
                    if (!tourne) continue;
                    if (entreAuLien(q, tourne, lien) < doc.AngleCroisement)
                        pris[static_cast<size_t>(part)].push_back(lien);
                    else if (ecartAuLien(q, lien) < doc.AngleCroisement) {
                        const Corner& ct = coins.Row(tourne);
                        mesurer(tourne, avant ? ct.acrossLeaving : ct.acrossArriving,
                                demi - kProfondeurAilleurs * doc.LargeurBande);
                    }
                    continue;
                }
                // Elsewhere only an edge ending a tenth of a band inside or
                // deeper counts, and only where the classic lines bring the two
                // strands nearer square to each other than they are drawn.
                const double ecarts = ecartAuLien(q, lien) + ecartAuLien(memeFace, lien);
                const bool plat = presquePlat(q) || presquePlat(v) || presquePlat(memeFace) || presquePlat(enFace);
                const bool mince = enS(q) || enS(v) || enS(memeFace) || enS(enFace) ||
                                   (plat && ecarts < 2 * doc.AngleCroisement);
                if (!mince && !(std::fabs(2 * doc.AngleCroisement - DemiPi) < std::fabs(ecarts - DemiPi))) continue;
                mesurer(memeFace, enFace, mince ? dedans : demi - kProfondeurAilleurs * doc.LargeurBande);
            }
        }
    });
    // (By trait row, the place of its line among those made; each part of
    // them made, and kept, by one thread.)
    std::vector<int> place(voulue.size(), -1), voulues;
    for (size_t r = 0; r < voulue.size(); ++r)
        if (voulue[r]) {
            place[r] = static_cast<int>(voulues.size());
            voulues.push_back(static_cast<int>(r));
        }
    const int nombre = static_cast<int>(voulues.size());
    std::vector<std::vector<LigneEnDeux>> lignes(static_cast<size_t>(fw::TaskCount(nombre, kParTache)));
    fw::ParallelForRanges(nombre, kParTache, 0, [&](int part, int de, int a) {
        std::vector<LigneEnDeux>& l = lignes[static_cast<size_t>(part)];
        l.reserve(static_cast<size_t>(a - de));
        for (int k = de; k < a; ++k) l.push_back(LigneDuTrait(table, voulues[static_cast<size_t>(k)]));
    });
    auto ligne = [&](int r) -> const LigneEnDeux& {
        const size_t k = static_cast<size_t>(place[static_cast<size_t>(r)]), pas = static_cast<size_t>(kParTache);
        return lignes[k / pas][k % pas];
    };
    fw::ParallelFor(static_cast<int>(mesures.size()), 0, [&](int part) {
        for (const Mesure& m : mesures[static_cast<size_t>(part)]) {
            bool dansLaBande = false;
            for (int rt : m.ligne)
                if (rt)
                    for (Point2D b : m.bouts)
                        dansLaBande = dansLaBande || PlusPresQue(b, ligne(rt), m.seuil);
            if (dansLaBande) pris[static_cast<size_t>(part)].push_back(m.lien);
        }
    });
    for (const auto& p : pris) liens.insert(liens.end(), p.begin(), p.end());
    return liens;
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
    fw::ParallelForRanges(n, kParTache, 0, [&](int, int de, int a) {
        for (int q = de + 1; q <= a; ++q) {
            calcules[static_cast<size_t>(q)] = Calculer(doc, regles, coins.Row(q));
            calcules[static_cast<size_t>(q)].enFace = median_detail::LesCoinsEnFace(doc, q);
        }
    });
    // The turns of the crossings of thin triangles (none until the traits are
    // drawn: see below).
    median_detail::ToursDesCroisements tours;
    Chaines chaines(doc, calcules, tours);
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
    // from flat, or one that does not turn back, keeps the rule's tip. (Once
    // the traits are drawn, a tip brought in goes back out where its band
    // lies on the level change of another trait at its point: see below.)
    struct Rentree {
        int q;
        Point2D milieu, regle;  // the plain corner's middle, the rule's tip
        int dixiemes;           // the tenths of the way from the one to the other
        Point2D Pointe() const {
            if (dixiemes >= 10) return regle;
            const double part = dixiemes / 10.0;
            return {milieu.x + (regle.x - milieu.x) * part, milieu.y + (regle.y - milieu.y) * part};
        }
    };
    std::vector<Rentree> rentrees;
    for (int q = 1; q <= n; ++q) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.pointu || c.impasse) continue;
        if (std::fabs(c.angle - Pi) >= DemiPi) continue;
        const Point2D p0 = P0(c), p1 = P1(c);
        const AuDela avant = chaines.Point(q, true, p0), apres = chaines.Point(q, false, p1);
        auto tourneDUnSeulSens = [&](Point2D pm) {
            const Point2D polygone[] = {p0, ControleAuDela(avant, p0, pm), Controle(p1, pm, p0), pm,
                                        Controle(p0, pm, p1), ControleAuDela(apres, p1, pm), p1};
            return UnSeulSens(polygone);
        };
        if (tourneDUnSeulSens(c.pointe)) continue;
        const Point2D c1 = ControleAuDela(avant, p0, p1), c4 = ControleAuDela(apres, p1, p0);
        const Point2D milieu{(p0.x + 3 * c1.x + 3 * c4.x + p1.x) / 8, (p0.y + 3 * c1.y + 3 * c4.y + p1.y) / 8};
        Rentree r{q, milieu, c.pointe, 0};
        for (int dixiemes = 9; dixiemes >= 1 && !r.dixiemes; --dixiemes) {
            r.dixiemes = dixiemes;
            if (!tourneDUnSeulSens(r.Pointe())) r.dixiemes = 0;
        }
        // The middle that the way in runs to lies behind the point, the
        // farther the wider the corner, so that the way passes over the
        // point: a wide corner's trait can turn one way only just where its
        // line comes onto its point, and its band then runs over it, leaving
        // no hole round the point (on the second free-hand graph, a lopsided
        // border corner of 266 degrees between links of 120 and 211 px, its
        // line 0.84 px from the point). A tip brought in keeps its line a
        // tenth of the tip length at least on the corner's side of the point:
        // where it comes nearer, or passes it, the tip goes back out by tenths
        // to the first at which its line keeps that off and turns one way
        // only (its line: its control polygon turns back there), or else to
        // the rule's tip.
        const double marge = c.longueurPointe / 10;
        auto aDroite = [&](const LigneEnDeux& ligne) {
            return outils_contours::CoteDeLaLigne(c.pi, ligne.points) >= marge;
        };
        if (!aDroite(LigneParLaPointe(chaines, q, c, r.Pointe()))) {
            for (++r.dixiemes; r.dixiemes < 10; ++r.dixiemes) {
                const LigneEnDeux ligne = LigneParLaPointe(chaines, q, c, r.Pointe());
                if (aDroite(ligne) && UnSeulSens(ligne.points)) break;
            }
        }
        rentrees.push_back(r);
    }
    for (const Rentree& r : rentrees) calcules[static_cast<size_t>(r.q)].pointe = r.Pointe();
    for (int q : detours) {
        CoinCalcule& c = calcules[static_cast<size_t>(q)];
        c.detour = true;
        TourEntreDeuxMurs(doc, q, c);
        c.pretA = c.pretB = c.pointe;
    }
    // A strand that turns round a point (a dead end's loop, a trait round its
    // point) crosses the links there at no less than the crossing angle from
    // the link, on the trait's side, as the classic median lines do: where
    // the chain would cross flatter, the point lent to the neighbour across
    // turns about the neighbour's own chain point until it does. A trait
    // round its point whose line, leaving its crossings at that angle, would
    // turn back on its way to the tip (at a crossing angle of 30 the trait
    // round a border point of two links left the border at 30 degrees and
    // came into its tip, half a band below, along the border, bending one way
    // then the other on each half) crosses them steeper: at the least of the
    // eighths of the way from the crossing angle to square at which its line
    // turns one way only (where none does, at the crossing angle).
    //
    // Where no such angle makes it turn one way only, a trait round its point
    // that runs inside a corner narrower than flat (the inner side of a point
    // of two links) keeps the crossing angle and its tip goes out along the
    // bisector, by tenths of its length up to twice as far, until its line
    // turns one way only: at a crossing angle of 60 the inner traits of the
    // dodecagons of a vertex figure (corners of 150 degrees, sides of 30)
    // left their crossings steeply past their tip and came back into it,
    // bending one way then the other beside each point.
    std::vector<std::pair<Point2D, Point2D>> prets(static_cast<size_t>(n) + 1);
    std::vector<Point2D> pointes(static_cast<size_t>(n) + 1);
    for (int q = 1; q <= n; ++q) {
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.tourne()) continue;
        pointes[static_cast<size_t>(q)] = c.pointe;
        const Point2D p0 = P0(c), p1 = P1(c);
        const AuDela avant = chaines.Point(q, true, p0), apres = chaines.Point(q, false, p1);
        auto pretsDe = [&](Point2D pretA, Point2D pretB, double angle) {
            return std::pair<Point2D, Point2D>{PretSelonLAngle(avant, pretA, c.pj, c.pi, angle),
                                               PretSelonLAngle(apres, pretB, c.pi, c.pk, angle)};
        };
        auto pretsA = [&](double angle) { return pretsDe(c.pretA, c.pretB, angle); };
        prets[static_cast<size_t>(q)] = pretsA(doc.AngleCroisement);
        if (c.impasse) continue;
        // (Its line as drawn unwaved: the waving turns its controls after.)
        auto dUnSeulSens = [&](const std::pair<Point2D, Point2D>& pr, Point2D pm) {
            return LigneDUnSeulSens(p0, ControleAuDela(avant, p0, pr.first), Controle(p1, pm, p0), pm,
                                    Controle(p0, pm, p1), ControleAuDela(apres, p1, pr.second), p1);
        };
        if (dUnSeulSens(prets[static_cast<size_t>(q)], c.pointe)) continue;
        bool trouve = false;
        for (int huitiemes = 1; huitiemes <= 8 && !trouve; ++huitiemes) {
            const auto pr = pretsA(doc.AngleCroisement + (DemiPi - doc.AngleCroisement) * huitiemes / 8);
            if (dUnSeulSens(pr, c.pointe)) {
                prets[static_cast<size_t>(q)] = pr;
                trouve = true;
            }
        }
        if (trouve || !c.detour || !(c.angle < Pi) || c.entreDeuxMurs > 0) continue;
        for (int dixiemes = 11; dixiemes <= 20; ++dixiemes) {
            const double part = dixiemes / 10.0;
            const Point2D pm{c.pi.x + (c.pointe.x - c.pi.x) * part, c.pi.y + (c.pointe.y - c.pi.y) * part};
            const auto pr = pretsDe(pm, pm, doc.AngleCroisement);
            if (dUnSeulSens(pr, pm)) {
                prets[static_cast<size_t>(q)] = pr;
                pointes[static_cast<size_t>(q)] = pm;
                break;
            }
        }
    }
    for (int q = 1; q <= n; ++q) {
        CoinCalcule& c = calcules[static_cast<size_t>(q)];
        if (!c.trace || !c.tourne()) continue;
        c.pointe = pointes[static_cast<size_t>(q)];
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
    // keeps the rule. (Once the traits are drawn, one whose band lies on the
    // level change of another trait at its point crosses steeper: see below.)
    struct Detour {
        int q;
        Point2D regle;                    // the rule's tip
        int huitiemes = 0, dixiemes = 0;  // the angle and the tip taken
        Point2D pointe{}, pretA{}, pretB{};
    };
    // Whether corner d.q's way round its point at `huitiemes` eighths of the
    // crossing angle, its tip `dixiemes` tenths of the way out to the rule's,
    // on the chain as it stands, turns one way only (and, where `autres` is
    // given, keeps its band off the level changes of those trait rows, see
    // AuLargeDesTraitsDuPoint); where it does, its points go to d.
    auto autourDuPoint = [&](Detour& d, int huitiemes, int dixiemes, const std::vector<int>* autres) {
        const CoinCalcule& c = calcules[static_cast<size_t>(d.q)];
        const Point2D p0 = P0(c), p1 = P1(c);
        const AuDela avant = chaines.Point(d.q, true, p0), apres = chaines.Point(d.q, false, p1);
        const double angle = doc.AngleCroisement * huitiemes / 8, part = dixiemes / 10.0;
        const Point2D pm{c.pi.x + (d.regle.x - c.pi.x) * part, c.pi.y + (d.regle.y - c.pi.y) * part};
        const Point2D pa = PretSelonLAngle(avant, pm, c.pj, c.pi, angle);
        const Point2D pb = PretSelonLAngle(apres, pm, c.pi, c.pk, angle);
        const LigneEnDeux ligne = LigneDesDemis(p0, ControleAuDela(avant, p0, pa), Controle(p1, pm, p0), pm,
                                                Controle(p0, pm, p1), ControleAuDela(apres, p1, pb), p1);
        if (!UnSeulSens(ligne.points)) return false;
        if (autres && !AuLargeDesTraitsDuPoint(doc, ligne, *autres)) return false;
        d.huitiemes = huitiemes;
        d.dixiemes = dixiemes;
        d.pointe = pm;
        d.pretA = pa;
        d.pretB = pb;
        return true;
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
        Detour d{q, c.pointe};
        bool trouve = false;
        for (int huitiemes = 1; huitiemes <= 8 && !trouve; ++huitiemes)
            for (int dixiemes = 10; dixiemes >= 3 && !trouve; --dixiemes)
                trouve = autourDuPoint(d, huitiemes, dixiemes, nullptr);
        if (trouve) larges.push_back(d);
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
    std::vector<int> ligneDe(static_cast<size_t>(n) + 1, 0);  // the trait row of each corner row (0: none)
    // Trait row r of corner row q: its crossing points, controls and tip,
    // and its line before the halving. Reads only the corners' computations
    // and the chains, and writes only row r and its line, so that traits are
    // drawn side by side; gives the tip length of the corner, or of the last
    // pointed neighbour of a corner that is not pointed itself.
    auto tracer = [&](int q, int r) {
        const Corner& coin = coins.Row(q);
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        const Point2D p0 = P0(c), p1 = P1(c);
        Ecrire(table, r, 1, p0);
        Ecrire(table, r, 5, p1);

        double longueurPointe = c.longueurPointe;
        const AuDela avant = chaines.Point(q, true, p0), apres = chaines.Point(q, false, p1);
        for (const AuDela* a : {&avant, &apres})
            if (!c.pointu && a->pointe) longueurPointe = a->longueurPointe;

        table(r, Trait::kAngle) = coin.angle;
        // The turns of its crossings drawn the classic way.
        table(r, Trait::kTourArrivee) = avant.borne == AuDela::Borne::Classique ? avant.tour : 0.0;
        table(r, Trait::kTourDepart) = apres.borne == AuDela::Borne::Classique ? apres.tour : 0.0;
        if (c.impasse) {
            // Round the end point: each half through the side of the loop
            // beside it, turning square to the link at the tip.
            const Point2D pm = c.pointe;
            Point2D c1, c2, c3, c4;
            DemiBoucle(p0, avant, c.pretA, c.coteA, pm, c.coteB, c1, c2);
            DemiBoucle(p1, apres, c.pretB, c.coteB, pm, c.coteA, c4, c3);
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
            // A pointed corner a quarter turn or more from flat (a loop round
            // the outside of a grid's corner or of a thin piece's narrow
            // corner) leaving a crossing drawn the classic way takes their
            // control there too (its tip is theirs: the same point on its
            // bisector): with the rule's length at the crossing angle the
            // loop stayed narrow, and its strand, running back along the
            // link, lay on the band of the narrow corner's trait inside,
            // which changed level under it.
            if (c.pointu && !c.detour && median_detail::PartDeLaPointe(c.angle) >= 1)
                ControlesClassiques(doc, coin, c, avant, apres, p0, p1, c1, c4);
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
            Point2D c1 = ControleAuDela(avant, p0, p1), c4 = ControleAuDela(apres, p1, p0);
            // Where the chain turns back at a crossing so far that the rule's
            // direction there points backwards along the trait's own chord
            // (the strand comes up along a link and turns into a narrow
            // corner whose other crossing lies back the way it came), the
            // line turns round right after the crossing; with the rule's
            // length, short where the leg beyond is long, it turned tighter
            // than half a band there and the band's inner side folded (a
            // 30 degree corner on the left border of free-hand 3 at bands
            // 18). Its control there reaches a third of the way to its other
            // crossing at least.
            auto revient = [](const AuDela& a, Point2D p, Point2D b) {
                return (b.x - a.point.x) * (b.x - p.x) + (b.y - a.point.y) * (b.y - p.y) < 0;
            };
            if (revient(avant, p0, p1)) c1 = AuMoins(p0, c1, Distance(p0, p1) / 3);
            if (revient(apres, p1, p0)) c4 = AuMoins(p1, c4, Distance(p0, p1) / 3);
            // Where the rule's direction leaves a crossing far off the
            // trait's own chord without turning back along it, while at its
            // other crossing it runs near its chord, the trait's whole turn
            // comes right after the first; with the rule's short control
            // there the line turned round within a few pixels and the band's
            // inner side folded into a notch (an obtuse corner of a thin
            // triangle of free-hand 2 at bands 36, leaving its crossing 72
            // degrees off its chord with a control of a fifth of it, 9
            // degrees at the other end, its line turning on a radius of a
            // quarter band). Where it leaves 55 degrees off its chord or
            // more, three times as far as at the other end at least, and
            // turns tighter than four tenths of a band, its control there
            // reaches a third of the way to its other crossing, if that
            // turns it less tight. (At 60 degrees and a third of a band, the
            // 32 degree corner of point 3 of free-hand 71, a knot with links
            // taken out, leaving its crossing 59 degrees off its chord and 9
            // at the other end on a radius of 0.39 band, came with its
            // band's edge ending inside the band crossing it there.) (A turn
            // shared by both ends, as round a grid's or a rosette's corner,
            // stays as the rule draws it; so do one shared less unevenly,
            // and one a little less tight: in the triangle 1-15-22 of rand
            // (65 and 22 degrees) and in rand's triangle 12-17-24 alone at
            // bands 16 (a radius under half a band) the traits lengthened
            // sent the whole thin triangle's drawing another way.)
            {
                const double l = Distance(p0, p1) / 3, w = doc.LargeurBande;
                auto rayon = [&](Point2D a, Point2D b) {
                    return outils_contours::RayonMinimalSurCubique({p0, a, b, p1});
                };
                auto horsCorde = [](Point2D p, Point2D c, Point2D b) {
                    return std::fabs(std::remainder(
                        AngleTrigonometrique(p.x, p.y, c.x, c.y) - AngleTrigonometrique(p.x, p.y, b.x, b.y), 2 * Pi));
                };
                const double tel = rayon(c1, c4);
                if (tel < 0.4 * w && Distance(p0, c1) > 0 && Distance(p1, c4) > 0) {
                    constexpr double kHorsCorde = 55 * Pi / 180;
                    const double a1 = horsCorde(p0, c1, p1), a4 = horsCorde(p1, c4, p0);
                    // (Where the rule turns it tighter than three tenths of
                    // a band, two and a half times as far is uneven enough:
                    // free-hand 12 at its 31 degree corner of point 22, 76
                    // and 26 degrees off its chord, a radius of a fifth of a
                    // band; free-hand 50 at the factory bands of 10, at its
                    // 43 degree corner of point 9, 70 and 24 degrees off its
                    // chord, a radius of 0.26 band, whose band's inner edge
                    // came within 0.37 w of its line right before the
                    // crossing on link 9-12.)
                    const double rapport = tel < 0.3 * w ? 2.5 : 3.0;
                    const bool en1 = a1 >= kHorsCorde && a1 >= rapport * a4;
                    const bool en4 = a4 >= kHorsCorde && a4 >= rapport * a1;
                    Point2D l1 = en1 ? AuMoins(p0, c1, l) : c1, l4 = en4 ? AuMoins(p1, c4, l) : c4;
                    double meilleur = rayon(l1, l4);
                    // Where a third of the way still turns it tighter than a
                    // third of a band, the control reaches on up to half the
                    // way, as far as turns it least tight (free-hand 11 at
                    // its 31 degree corner of point 22, leaving its crossing
                    // 89 degrees off its chord and 21 at the other end: a
                    // third of the way left it a radius of a quarter band
                    // right after the crossing, and the band's inner edge
                    // there came within a third of a band of its median
                    // line).
                    if (meilleur < w / 3)
                        for (double f : {1.25, 1.5}) {
                            const Point2D m1 = en1 ? AuMoins(p0, c1, f * l) : c1;
                            const Point2D m4 = en4 ? AuMoins(p1, c4, f * l) : c4;
                            const double rf = rayon(m1, m4);
                            if (rf > meilleur) {
                                meilleur = rf;
                                l1 = m1;
                                l4 = m4;
                            }
                        }
                    if (meilleur > tel) {
                        c1 = l1;
                        c4 = l4;
                    }
                }
            }
            // Leaving a crossing drawn as the classic median lines draw it,
            // the trait takes their control there, at the crossing angle:
            // their length (the rule's, made for its own direction, is short
            // for one so far off the chord: the line turned round within a
            // few pixels of the crossing and then lay on the trait beside
            // it; the classic one keeps a narrow corner's line into its
            // corner), kept within its half of a triangular face (an obtuse
            // corner's middle then clears the two bands crossing on the
            // triangle's long side; in a thin triangle, shortened where it
            // leaves the crossing across from the obtuse corner, see
            // median_detail::PointDeControle).
            ControlesClassiques(doc, coin, c, avant, apres, p0, p1, c1, c4, median_detail::kTriangleMinceInterpolation);
            Ecrire(table, r, 3, c1);
            Ecrire(table, r, 7, c4);
        }
        lignes.Enregistrer(doc, r, c.ParLaPointe());
        return longueurPointe;
    };
    // The tip length of the last trait drawn (the document keeps the one
    // the first drawing leaves, see below).
    double derniereLongueurPointe = doc.LongueurPointe;
    // The rows, in the order of the corners, then the traits side by side.
    std::vector<int> aTracer;  // the corner rows with a trait
    aTracer.reserve(static_cast<size_t>(n));
    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const CoinCalcule& c = calcules[static_cast<size_t>(q)];
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        if (!c.trace) continue;
        const int r = table.AppendRow();
        lignes.Associer(q, r);
        RemplissageLigneArrayStringBandelette(doc, r, q, doc.ListBoxPointsGraphe.LinkCode(j, i),
                                              doc.ListBoxPointsGraphe.LinkCode(i, k));
        ligneDe[static_cast<size_t>(q)] = r;
        aTracer.push_back(q);
        if (!c.ParLaPointe()) enDeux.push_back({q, r});
    }
    // (In blocks, the user's events seen between them.)
    constexpr int kParBloc = 16 * kParTache;
    for (int debut = 0; debut < static_cast<int>(aTracer.size()); debut += kParBloc) {
        const int fin = std::min(static_cast<int>(aTracer.size()), debut + kParBloc);
        fw::ParallelForRanges(fin - debut, kParTache, 0, [&](int, int de, int a) {
            double longueurPointe = 0;
            for (int t = debut + de; t < debut + a; ++t) {
                const int q = aTracer[static_cast<size_t>(t)];
                longueurPointe = tracer(q, ligneDe[static_cast<size_t>(q)]);
            }
            // Only the part that ends with the last trait writes it.
            if (debut + a == static_cast<int>(aTracer.size())) derniereLongueurPointe = longueurPointe;
        });
        doc.BackgroundTask();
    }

    // By trait row, whether its cut is not clear of the crossing bands (as
    // the last halving found): those Reprendre reshapes, in any face.
    std::vector<char> sansCoupeClaire(static_cast<size_t>(table.Ubound1()) + 1, 0);
    {
        std::vector<median_detail::LignesDesTraits::AHalver> aHalver;
        aHalver.reserve(enDeux.size());
        for (auto [q, r] : enDeux) {
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            aHalver.push_back({q, r, c.codeA, c.codeB});
        }
        lignes.HalverTous(doc, aHalver, &sansCoupeClaire);
    }
    // Draws the traits of those corner rows again, and cuts again every
    // halved trait whose level change their lines decide; gives those cut
    // again.
    auto retracer = [&](const std::vector<int>& aRetracer) {
        std::vector<int> aCouper;
        std::unordered_set<int> vus, retraces;
        auto couper = [&](int q) {
            if (q > 0 && ligneDe[static_cast<size_t>(q)] && vus.insert(q).second) aCouper.push_back(q);
        };
        for (int q : aRetracer) {
            const int r = q > 0 && q <= n ? ligneDe[static_cast<size_t>(q)] : 0;
            if (!r || !retraces.insert(q).second) continue;
            derniereLongueurPointe = tracer(q, r);
            couper(q);
            for (bool avant : {true, false}) {
                const auto [memeFace, enFace] = chaines.Croisants(q, avant);
                couper(memeFace);
                couper(enFace);
            }
        }
        std::sort(aCouper.begin(), aCouper.end());
        std::vector<std::pair<int, int>> recoupes;
        for (int q : aCouper) {
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            if (c.ParLaPointe()) continue;
            const int r = ligneDe[static_cast<size_t>(q)];
            sansCoupeClaire[static_cast<size_t>(r)] = lignes.Halver(doc, q, r, c.codeA, c.codeB);
            recoupes.push_back({q, r});
        }
        return recoupes;
    };
    // A tip brought in keeps the band of its trait off the level changes of
    // the other traits at its point. Beside a narrow corner of a border point
    // the plain corner's middle lies at the point or inside it, and the trait
    // through a tip brought in towards it runs along the link, onto the
    // narrow corner's trait, which changes level under it (and the strands
    // crossing there, both along the link, lie on each other). Where the
    // middle of one of those traits, as drawn, ends an edge inside the band
    // of the trait brought in (as CroisementsClassiques measures it), its tip
    // goes back out by a tenth of the way to the rule's, and the traits its
    // chain steers are drawn and cut again; the tips at the points of the
    // traits drawn or cut again are looked at again, until each keeps off (or
    // is back at the rule's tip).
    struct AuPoint {
        std::vector<int> coins;    // the corner rows with a trait
        std::vector<size_t> tips;  // the tips brought in (in `rentrees`)
    };
    std::unordered_map<int, AuPoint> auPoint;
    for (size_t k = 0; k < rentrees.size(); ++k) auPoint[coins.Row(rentrees[k].q).corner].tips.push_back(k);
    for (int q = 1; q <= n; ++q) {
        const auto it = auPoint.find(coins.Row(q).corner);
        if (it != auPoint.end() && ligneDe[static_cast<size_t>(q)]) it->second.coins.push_back(q);
    }
    // The tips brought in at the points of those corner rows.
    auto tipsAuxPoints = [&](const std::vector<int>& coinsVus) {
        std::vector<size_t> tips;
        std::unordered_set<size_t> dejaVus;
        for (int q : coinsVus) {
            if (q < 1 || q > n) continue;
            const auto it = auPoint.find(coins.Row(q).corner);
            if (it == auPoint.end()) continue;
            for (size_t k : it->second.tips)
                if (dejaVus.insert(k).second) tips.push_back(k);
        }
        std::sort(tips.begin(), tips.end());
        return tips;
    };
    // Looks at those tips until each keeps off; gives whether one went out,
    // and adds the traits cut again to `recoupes`.
    auto degager = [&](std::vector<size_t> aRevoir, std::vector<std::pair<int, int>>& recoupes) {
        bool sorti = false;
        while (!aRevoir.empty()) {
            std::vector<int> aRetracer;
            for (size_t k : aRevoir) {
                Rentree& rt = rentrees[k];
                if (rt.dixiemes >= 10) continue;
                const Corner& coin = coins.Row(rt.q);
                std::vector<int> autres;
                for (int v : auPoint[coin.corner].coins)
                    if (v != rt.q) autres.push_back(ligneDe[static_cast<size_t>(v)]);
                const int r = ligneDe[static_cast<size_t>(rt.q)];
                if (AuLargeDesTraitsDuPoint(doc, LigneDuTrait(table, r), autres)) continue;
                // The first tenth out at which the rule's line through it keeps
                // off the traits as they stand (the trait drawn through it
                // is looked at again once drawn).
                const CoinCalcule& c = calcules[static_cast<size_t>(rt.q)];
                for (++rt.dixiemes; rt.dixiemes < 10; ++rt.dixiemes)
                    if (AuLargeDesTraitsDuPoint(doc, LigneParLaPointe(chaines, rt.q, c, rt.Pointe()), autres)) break;
                calcules[static_cast<size_t>(rt.q)].pointe = rt.Pointe();
                aRetracer.insert(aRetracer.end(), {rt.q, coin.acrossArriving, coin.acrossLeaving});
            }
            if (aRetracer.empty()) break;
            sorti = true;
            std::vector<int> revus = aRetracer;
            for (auto [q, r] : retracer(aRetracer)) {
                revus.push_back(q);
                recoupes.push_back({q, r});
            }
            aRevoir = tipsAuxPoints(revus);
        }
        return sorti;
    };
    std::vector<size_t> tousLesTips(rentrees.size());
    for (size_t k = 0; k < tousLesTips.size(); ++k) tousLesTips[k] = k;
    // Where a trait of a thin triangle still changes level inside the band
    // crossing it, that crossing is drawn as the classic median lines draw
    // it: the traits through it are drawn again, and every halved trait
    // whose level change their lines decide is cut again. A trait drawn
    // again can then change level inside the band at its other crossing
    // (its line now keeps into its corner from the first one): the traits
    // cut again are looked at again, until no crossing is added. (Each
    // crossing is added once, and each round looks only at the traits the
    // round before cut again.) Then a trait of a thin triangle that still has
    // no level change clear of the bands crossing it is reshaped, as the
    // classic lines are; and a trait drawn the classic way at both its
    // crossings is halved again as the classic methods halve it, which also
    // reshape a trait whose cut ends its edges all but as deep as that
    // (measured on the chords of the lines round it, such a cut ended them
    // past that depth inside the crossing band as drawn, notching its
    // outline: free-hand 3 at traits 715 and 996), and take its middle at
    // once only where the ends of its cross-section there also keep out of
    // the bands of the halves across its links (where the link across runs
    // on nearly straight from a wide corner, the half there runs beside the
    // trait into the thin face up to its middle: taken as the cut, the
    // middle left the level change inside that band, free-hand 3 at traits
    // 1400 and 1408, bands 24; looked at so in every cut from the first,
    // whole strands of square grids with dead ends or walls took other
    // routes). A trait the rule draws at one of its crossings keeps its cut
    // there: reshaped so, its line came onto the strand crossing it beside
    // its level change (free-hand 3 at bands 30, traits 190 and 1656, where
    // that strand's outline showed across its band). The tips brought in
    // keep off before the first round and once the traits are reshaped;
    // where one goes out, the traits drawn and cut again are looked at
    // again.
    std::vector<std::pair<int, int>> aVoir = enDeux;
    {
        std::vector<std::pair<int, int>> recoupes;  // (all of them in enDeux)
        degager(tousLesTips, recoupes);
    }
    // The corners with a trait at each of the points given, by point.
    auto traitsAuxPoints = [&](const std::vector<int>& points) {
        std::unordered_map<int, std::vector<int>> parPoint;
        for (int p : points) parPoint[p];
        if (!parPoint.empty())
            for (int q = 1; q <= n; ++q) {
                const auto it = parPoint.find(coins.Row(q).corner);
                if (it != parPoint.end() && ligneDe[static_cast<size_t>(q)]) it->second.push_back(q);
            }
        return parPoint;
    };
    // A corner a quarter turn or more from flat that goes round its point
    // at a fraction of the crossing angle (see above) sends its strand on
    // nearly along the link, into the face beside it, where the trait of a
    // narrow corner at the same point comes to that link: on a free-hand
    // graph with links taken out, the loop round the outer corner of 281
    // degrees of a point of three links, crossing its link at 3/8 of 45
    // degrees, ran 5 px off the link's line, and the trait of the corner of
    // 37 degrees beside it changed level with an edge 1.5 px inside that
    // loop's band (bands 24). Where, once the traits are drawn, the band of
    // such a loop lies on the level change of another trait at its point (as
    // a tip brought in is looked at, AuLargeDesTraitsDuPoint), it crosses its
    // links at the least steeper eighth, up to the crossing angle, with the
    // tip the least way in, at which its line turns one way only and keeps
    // off them; the traits its chain steers are drawn and cut again. Where
    // none keeps off, it stays as it was.
    {
        std::vector<int> points;  // the loops' points
        for (const Detour& d : larges) points.push_back(coins.Row(d.q).corner);
        std::unordered_map<int, std::vector<int>> parPoint = traitsAuxPoints(points);
        std::vector<int> aRetracer;
        for (Detour& d : larges) {
            const int r = ligneDe[static_cast<size_t>(d.q)];
            if (!r || d.huitiemes >= 8) continue;
            const Corner& coin = coins.Row(d.q);
            std::vector<int> autres;
            for (int v : parPoint[coin.corner])
                if (v != d.q) autres.push_back(ligneDe[static_cast<size_t>(v)]);
            if (AuLargeDesTraitsDuPoint(doc, LigneDuTrait(table, r), autres)) continue;
            Detour e = d;
            bool trouve = false;
            for (int huitiemes = d.huitiemes + 1; huitiemes <= 8 && !trouve; ++huitiemes)
                for (int dixiemes = 10; dixiemes >= 3 && !trouve; --dixiemes)
                    trouve = autourDuPoint(e, huitiemes, dixiemes, &autres);
            if (!trouve) continue;
            d = e;
            CoinCalcule& c = calcules[static_cast<size_t>(d.q)];
            c.pointe = d.pointe;
            c.pretA = d.pretA;
            c.pretB = d.pretB;
            aRetracer.insert(aRetracer.end(), {d.q, coin.acrossArriving, coin.acrossLeaving});
        }
        if (!aRetracer.empty()) retracer(aRetracer);
    }
    // A dead end's loop crosses its link at no less than the crossing angle
    // (PretSelonLAngle), leaning towards the end point, into the face on its
    // side: beside a narrow corner at the link's other point the loop's
    // first stretch runs nearly along that corner's other link, and the
    // corner's trait, coming from that link, lies between the two (on a knot
    // with four tenths of its links taken out, the corner of 35 degrees at
    // point 6 between the dead ends of points 12 and 13: held at 45 degrees,
    // the loop round point 12 ran 7 degrees off link 6-13, 33 px from it,
    // and the corner's trait changed level 16.7 px from the loop's line,
    // bands 24). Where, once the traits are drawn, the band of a loop held
    // so lies on the level change of a trait at the link's other point
    // (AuLargeDesTraitsDuPoint), it crosses flatter: at the greatest of the
    // eighths of the crossing angle below it, down to half of it, at which
    // it keeps off them, the traits its chain steers drawn and cut again.
    // Where none keeps off, it stays as it was.
    {
        std::vector<int> impasses, points;  // (the loops' other points)
        for (int q = 1; q <= n; ++q) {
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            if (!c.trace || !c.impasse || !ligneDe[static_cast<size_t>(q)]) continue;
            const bool tenue = Distance(c.pretA, c.coteA) > 1e-9 * (1 + Distance(c.pi, c.pj)) ||
                               Distance(c.pretB, c.coteB) > 1e-9 * (1 + Distance(c.pi, c.pj));
            if (!tenue) continue;
            impasses.push_back(q);
            points.push_back(coins.Row(q).arriving);
        }
        std::unordered_map<int, std::vector<int>> parPoint = traitsAuxPoints(points);
        for (int q : impasses) {
            const int r = ligneDe[static_cast<size_t>(q)];
            const Corner& coin = coins.Row(q);
            std::vector<int> autres;
            for (int v : parPoint[coin.arriving]) autres.push_back(ligneDe[static_cast<size_t>(v)]);
            if (AuLargeDesTraitsDuPoint(doc, LigneDuTrait(table, r), autres)) continue;
            CoinCalcule& c = calcules[static_cast<size_t>(q)];
            const Point2D pretA = c.pretA, pretB = c.pretB;
            const std::vector<int> aRetracer{q, coin.acrossArriving, coin.acrossLeaving};
            bool trouve = false;
            for (int huitiemes = 7; huitiemes >= 4 && !trouve; --huitiemes) {
                const double angle = doc.AngleCroisement * huitiemes / 8;
                const Point2D p0 = P0(c), p1 = P1(c);
                const Point2D pa = PretSelonLAngle(chaines.Point(q, true, p0), c.coteA, c.pj, c.pi, angle);
                const Point2D pb = PretSelonLAngle(chaines.Point(q, false, p1), c.coteB, c.pi, c.pk, angle);
                c.pretA = pa;
                c.pretB = pb;
                retracer(aRetracer);
                trouve = AuLargeDesTraitsDuPoint(doc, LigneDuTrait(table, r), autres);
            }
            if (trouve) continue;
            c.pretA = pretA;
            c.pretB = pretB;
            retracer(aRetracer);
        }
    }
    std::vector<char> aReprendre(static_cast<size_t>(n) + 1, 0);
    std::vector<std::pair<int, int>> reprises;  // the traits cut since the last reshaping
    auto aReshaper = [&](const std::vector<std::pair<int, int>>& coupes) {
        for (auto qr : coupes)
            if (!aReprendre[static_cast<size_t>(qr.first)]) {
                aReprendre[static_cast<size_t>(qr.first)] = 1;
                reprises.push_back(qr);
            }
    };
    aReshaper(enDeux);
    std::unordered_set<long long> dejaClassiques;
    // A crossing drawn the classic way on a side of a triangle too thin to
    // keep its three bands apart (an inscribed circle narrower than a band
    // width: its traits lie on each other whatever way they cross) can take a
    // clear level change from a trait of the wider triangle across its link
    // and give none of the four traits there one: on free-hand 2 at bands
    // 36, the 33 degree corner of a triangle 1.1 bands round, whose trait
    // the rule drew clear of both bands crossing it, was sent across its
    // chord into the band at its other crossing, beside a triangle 0.87
    // round whose traits' level changes stayed as deep inside the bands.
    // There the crossing goes back to the rule. So it does where it gives no
    // trait there a clear level change and sends one whose corner is no
    // triangle's deeper into the bands than the rule drew it: outside a
    // triangle no third link bounds the face, and the classic line of a
    // narrow corner between links of unlike lengths, its long control at the
    // short link's crossing, runs across the face onto the far link and
    // along it to its other crossing (free-hand 38, a link taken out beside
    // the dead end of point 9: the 32 degree corner of point 13, between
    // links of 117 and 190 px, whose cut the rule left 2.9 px inside the
    // bands, took it 5.6 px in, its trait lying on the dead end's loop
    // beyond link 9-13 and changing level inside it). In a triangle the
    // classic lines keep its three bands apart even where a cut goes
    // deeper (given back there too, the thin triangles of free-hand graphs
    // with all their links left level changes inside the bands crossing
    // them). (A clear level change: its cut reaching no deeper than
    // AssezPourLaCoupe into the crossing bands, measured on the lines as
    // they stand, by the ends of its cross-section alone: a section lying
    // along a band's edge is not taken as deep as its stretch inside it,
    // which the cuts themselves are, see ReglagesDeCoupe::leLongDesBandes.
    // Judged so, the crossing on link 5-23 of free-hand 2 at bands 36 was
    // drawn otherwise and trait 90 changed level on the edge of the band of
    // trait 89.)
    const double assez = median_detail::AssezPourLaCoupe(doc);
    auto profondeursSurLeLien = [&](long long lien) {
        std::array<double, 4> p{-1, -1, -1, -1};  // (-1: no halved trait)
        const bool leLong = lignes.MesureLeLongDesBandes();
        lignes.MesurerLeLongDesBandes(false);
        const std::array<int, 4> sur = chaines.SurLeLien(lien);
        for (size_t k = 0; k < sur.size(); ++k) {
            const int q = sur[k], r = q > 0 ? ligneDe[static_cast<size_t>(q)] : 0;
            if (!r) continue;
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            if (!c.ParLaPointe()) p[k] = lignes.Coupe(doc, q, r, c.codeA, c.codeB).profondeur;
        }
        lignes.MesurerLeLongDesBandes(leLong);
        return p;
    };
    auto pourRien = [&](long long lien, const std::array<double, 4>& avant) {
        const std::array<double, 4> apres = profondeursSurLeLien(lien);
        const std::array<int, 4> sur = chaines.SurLeLien(lien);
        bool mince = false, perdue = false, plusProfonde = false;
        for (size_t k = 0; k < sur.size(); ++k) {
            if (avant[k] < 0) continue;
            if (avant[k] > assez && apres[k] <= assez) return false;
            if (!median_detail::DansUnTriangle(doc, sur[k])) {
                plusProfonde = plusProfonde || (avant[k] > assez && apres[k] > avant[k]);
                continue;
            }
            const bool large = median_detail::RayonDuTriangle(doc, sur[k]) >= doc.LargeurBande;
            mince = mince || !large;
            perdue = perdue || (large && avant[k] <= assez && apres[k] > assez);
        }
        return (mince && perdue) || plusProfonde;
    };
    // (The tip length stays the last one the first drawing left.)
    const double longueurPointe = derniereLongueurPointe;
    const std::vector<char> enS = CoinsEnS(doc, calcules);
    for (bool premier = true;; premier = false) {
        std::vector<int> revus;  // the corners whose traits were drawn or cut again
        while (!aVoir.empty()) {
            std::vector<long long> nouveaux;
            for (long long l : CroisementsClassiques(doc, chaines, calcules, aVoir, ligneDe, enS))
                if (dejaClassiques.insert(l).second) nouveaux.push_back(l);
            aVoir.clear();
            if (nouveaux.empty()) break;
            std::vector<std::array<double, 4>> avant;
            for (long long l : nouveaux) avant.push_back(profondeursSurLeLien(l));
            chaines.CroiserCommeLesClassiques(nouveaux);
            std::vector<int> aRetracer;
            for (long long l : nouveaux)
                for (int q : chaines.SurLeLien(l)) aRetracer.push_back(q);
            aVoir = retracer(aRetracer);
            std::vector<int> aRendre;
            for (size_t k = 0; k < nouveaux.size(); ++k)
                if (pourRien(nouveaux[k], avant[k])) {
                    chaines.RendreALaRegle(nouveaux[k]);
                    for (int q : chaines.SurLeLien(nouveaux[k])) aRendre.push_back(q);
                }
            if (!aRendre.empty()) {
                const std::vector<std::pair<int, int>> rendus = retracer(aRendre);
                aVoir.insert(aVoir.end(), rendus.begin(), rendus.end());
                aRetracer.insert(aRetracer.end(), aRendre.begin(), aRendre.end());
            }
            aReshaper(aVoir);
            revus.insert(revus.end(), aRetracer.begin(), aRetracer.end());
            for (auto [q, r] : aVoir) revus.push_back(q);
        }
        // Then, once, the crossings of the thin triangles whose traits still
        // have no clear cut are turned as the classic median lines turn
        // theirs (those drawn the classic way, and those the rule draws,
        // drawn so once turned): the traits turned are drawn again, and
        // those whose level change they decide cut again, before the
        // reshaping. (Without the turn, such a triangle's crossings drawn
        // the classic way left its three bands on each other beside them,
        // as in the classic methods: the grid square's diagonal at bands 10.)
        // At a crossing angle steeper than 45 degrees, those still left with
        // no clear cut are lowered as theirs are (drawn the classic way, and
        // judged by the cut Reprendre's reshape gives them): kept at 60
        // degrees, rand's triangle of points 12, 17 and 24 left traits 79
        // and 112 lying on trait 58 and ending inside the bands crossing
        // them; lowered by half the way they lie beside it.
        if (premier) {
            std::vector<int> recalcules;
            median_detail::TournerLesTriangles(doc, lignes, tours, [&](int q) {
                const int r = q > 0 && q <= n ? ligneDe[static_cast<size_t>(q)] : 0;
                if (!r) return;
                tracer(q, r);
                recalcules.push_back(q);
            }, true);
            if (!recalcules.empty()) {
                const std::vector<std::pair<int, int>> recoupes = retracer(recalcules);
                aReshaper(recoupes);
                revus.insert(revus.end(), recalcules.begin(), recalcules.end());
                for (auto [q, r] : recoupes) revus.push_back(q);
            }
        }
        // Which of them are drawn the classic way at both their crossings
        // (side by side: the reshaping changes no chain).
        std::vector<char> classiques(reprises.size(), 0);
        fw::ParallelForRanges(static_cast<int>(reprises.size()), kParTache, 0, [&](int, int de, int a) {
            for (int k = de; k < a; ++k) {
                const int q = reprises[static_cast<size_t>(k)].first;
                const CoinCalcule& c = calcules[static_cast<size_t>(q)];
                classiques[static_cast<size_t>(k)] = chaines.Point(q, true, P0(c)).borne == AuDela::Borne::Classique &&
                                                     chaines.Point(q, false, P1(c)).borne == AuDela::Borne::Classique;
            }
        });
        for (size_t k = 0; k < reprises.size(); ++k) {
            const auto [q, r] = reprises[k];
            aReprendre[static_cast<size_t>(q)] = 0;
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            const bool classique = classiques[k];
            if (!sansCoupeClaire[static_cast<size_t>(r)] && !classique) continue;
            lignes.MesurerLesTraverseesAuMilieu(classique);
            lignes.Reprendre(doc, q, r, c.codeA, c.codeB);
            lignes.MesurerLesTraverseesAuMilieu(false);  // (as Preparer sets it here)
            revus.push_back(q);
        }
        reprises.clear();
        std::vector<std::pair<int, int>> recoupes;
        if (!degager(premier ? tousLesTips : tipsAuxPoints(revus), recoupes)) break;
        aVoir = recoupes;
        aReshaper(recoupes);
    }
    // Its rules done with, every halved trait whose middle was taken though
    // the ends of its cross-section there lie deeper inside the band of a
    // half across its links than a cut may reach is cut again as the
    // classic methods cut it (not reshaped): a narrow corner's trait that
    // leaves a crossing nearly along its link runs beside the half across
    // the link, which runs on nearly straight from a wide corner there
    // (free-hand 16 at its corner 14 of 39.6 degrees, beside the corner of
    // 197 degrees across link 14-24: an edge ended 2 px inside that band at
    // the middle; cut again, both end 2.1 px clear of the bands crossing
    // the trait).
    {
        std::vector<median_detail::LignesDesTraits::AHalver> aRecouper;
        aRecouper.reserve(enDeux.size());
        for (auto [q, r] : enDeux) {
            const CoinCalcule& c = calcules[static_cast<size_t>(q)];
            if (!c.ParLaPointe()) aRecouper.push_back({q, r, c.codeA, c.codeB});
        }
        lignes.RecouperLesMilieux(doc, aRecouper);
    }
    lignes.RecouperPresDesReprises(doc);
    doc.LongueurPointe = longueurPointe;
    // Then, as in the classic methods, a trait that runs into another with
    // no link in common (a tip facing another across a face merged from
    // several, the wide corner's trait bulging across a thin face) is drawn
    // smaller about its crossing points, leaving them as before, away from
    // the other; it keeps its cut (on free-hand 3 at bands 36 the level
    // changes of traits 420 and 1272, crossed by traits so drawn, then end
    // clear of the bands crossing them, and no other cut of the drawing
    // check comes inside one).
    median_detail::DegagerLesTraits(doc, false);
    median_detail::NumeroterEtEmettre(doc, false);
}


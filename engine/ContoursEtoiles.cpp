// The star outlines: band ends at the crossings and at the star tips, the
// per-trait frame of sub-pieces and gradient bands, loop colours, tangling
// and torsion, and the pieces handed to the straight drawers.
#include "engine/ContoursEtoiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/ContoursClassiques.h"
#include "engine/CouleursDesBoucles.h"
#include "engine/CurveRoutines.h"
#include "engine/GraphStage.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"

namespace contours_etoiles {

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::Pi;
using ModuleDessin::TroisDemiPi;
using outils_contours::Deplacer;
using outils_contours::Majuscule;
using outils_contours::PresqueParallele;
using outils_contours::Quart;

double Direction(Point2D de, Point2D vers) { return AngleTrigonometrique(de.x, de.y, vers.x, vers.y); }

double Distance(Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace



double PorteeEnArriere(Point2D u, Point2D v, double w) {
    if ((u.x == 0 && u.y == 0) || (v.x == 0 && v.y == 0)) return w;
    const double coude = std::acos(std::clamp(-(u.x * v.x + u.y * v.y), -1.0, 1.0));
    return coude >= 2 * Pi / 180 ? std::min(w, w / 2 * std::tan(coude / 2)) : w;
}

Point2D PointADistance(Point2D p, double d, double a) { return outils_contours::PointADistance(p, d, a); }

ModuleDessin::IntersectionResult Croisement(Point2D a, Point2D b, Point2D c, Point2D d) {
    ModuleDessin::IntersectionResult r = ModuleDessin::IntersectionXY(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
    if (!r.paralleles) {
        // The slopes of two near-vertical lines can have opposite signs: their
        // directions still lie within a degree of each other.
        const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
        const double l = std::hypot(ux, uy) * std::hypot(vx, vy);
        if (!(l > 0) || PresqueParallele((ux * vy - uy * vx) / l)) {
            r.paralleles = true;
            r.x = (a.x + c.x) / 2;
            r.y = (a.y + c.y) / 2;
        }
    }
    return r;
}

FormeBout FormeBoutHankin(char code, Extremite extremite, bool decalage, bool decalageP) {
    const bool premiere = extremite == Extremite::Premiere;
    switch (Majuscule(code)) {
        case 'R':
            if (!premiere) return FormeBout::Carre;
            [[fallthrough]];
        case '1':
            return decalage ? FormeBout::LeLongDuLien : FormeBout::Carre;
        case 'S':
            if (premiere) return FormeBout::Carre;
            [[fallthrough]];
        case '2':
            return decalageP ? FormeBout::EnTraversDuLien : FormeBout::Carre;
        case '3': case 'T': case 'U':
            return FormeBout::MurTransverse;
        case '4': case 'V': case 'W':
            return FormeBout::MurLongitudinal;
        default:
            return FormeBout::Carre;
    }
}

FormeBout FormeBoutVoronoi(char code, bool large, bool decalageP) {
    switch (Majuscule(code)) {
        case '1': case 'R': case 'S':
            return FormeBout::LeLongDuLien;
        case '2':
            return large && !decalageP ? FormeBout::LeLongDuLien : FormeBout::EnTraversDuLien;
        case '3': case 'T': case 'U':
            return FormeBout::MurTransverse;
        case '4': case 'V': case 'W':
            return FormeBout::MurLongitudinal;
        default:
            return FormeBout::Carre;
    }
}

Point2D DebutDeBord(FormeBout forme, Extremite extremite, int bord, Point2D s, double lien, double marche,
                    double w, double droite) {
    const bool premiere = extremite == Extremite::Premiere;
    // The angle at which the strand meets the link, counted into the corner.
    const double psi = premiere ? marche - lien : lien - marche;
    // Towards the link's far end (j at the first end, k at the second), or
    // the other way along the link; across it on the edge's side.
    const double leLong = (bord == 1) == premiere ? lien + Pi : lien;
    const double enTravers = bord == 1 ? lien + DemiPi : (premiere ? lien - DemiPi : lien + TroisDemiPi);
    const double carre = bord == 1 ? marche + DemiPi : marche - DemiPi;
    switch (forme) {
        case FormeBout::LeLongDuLien: {
            const double sinus = std::sin(psi);
            if (PresqueParallele(sinus)) break;
            return PointADistance(s, w / (2 * sinus), leLong);
        }
        case FormeBout::EnTraversDuLien: {
            const double sinus = std::sin(DemiPi - psi);
            if (PresqueParallele(sinus)) break;
            return PointADistance(s, w / (2 * sinus), enTravers);
        }
        case FormeBout::MurTransverse:
            return PointADistance(s, w / 2, leLong);
        case FormeBout::MurLongitudinal:
            return PointADistance(s, w / 2, enTravers);
        case FormeBout::SelonUneDroite: {
            // The edge's line, w/2 beside the strand, against the given line.
            const Point2D n = PointADistance({0, 0}, 1, carre), t = PointADistance({0, 0}, 1, marche);
            const Point2D d = PointADistance({0, 0}, 1, droite);
            const double sinus = d.x * t.y - d.y * t.x;
            if (PresqueParallele(sinus)) break;
            const double l = w / 2 * (n.x * t.y - n.y * t.x) / sinus;
            return {s.x + l * d.x, s.y + l * d.y};
        }
        case FormeBout::Carre:
            break;
    }
    return PointADistance(s, w / 2, carre);
}

std::optional<double> DirectionDepuis(Point2D de, std::initializer_list<Point2D> vers) {
    for (Point2D p : vers)
        if (!Confondus(de, p)) return Direction(de, p);
    return std::nullopt;
}

Point2D PointeDeBord(const Cubic& a, const Cubic& b, double w, int bord) {
    const double cote = bord == 1 ? DemiPi : -DemiPi;
    // Both lines in the strand's direction of travel: along A towards the
    // middle point, along B away from it. A half without length goes on in
    // the other's direction.
    const std::optional<double> versA = DirectionDepuis(a.p3, {a.p2, a.p1, a.p0});
    const std::optional<double> versB = DirectionDepuis(b.p3, {b.p2, b.p1, b.p0});
    if (!versA && !versB) return a.p3;
    const double tB = versB ? *versB : *versA + Pi;
    const double tA = versA ? *versA + Pi : tB;
    const Point2D pA = PointADistance(a.p3, w / 2, tA + cote);
    const Point2D pB = PointADistance(b.p3, w / 2, tB + cote);
    const ModuleDessin::IntersectionResult x =
        Croisement(pA, PointADistance(pA, 1, tA), pB, PointADistance(pB, 1, tB));
    return x.paralleles ? pA : Point2D{x.x, x.y};
}

void AjustementControles(const Cubic& a, const Cubic& b, double w, BordsBande& bande) {
    // An edge that turns at the one point x: both its controls there; where
    // x is one of its ends the edge is straight, its controls at the quarter
    // points (no leg of no length).
    auto tourner = [](Bord& bord, Point2D x) {
        if (Confondus(x, bord.debut) || Confondus(x, bord.fin)) {
            bord.controle1 = Quart(bord.debut, bord.fin);
            bord.controle2 = Quart(bord.fin, bord.debut);
        } else {
            bord.controle1 = bord.controle2 = x;
        }
    };
    auto ajuster = [w, &tourner](Point2D m1, Point2D m2, double cote, const Cubic& c, Bord& bord) {
        // A middle leg without length gives no line to slide onto: the half
        // turns at that one point, and each edge turns with it where its
        // first and last legs meet (its mitre), not through two points
        // beside it that would cross over on the inner side.
        if (Confondus(m1, m2)) {
            if (Confondus(bord.debut, bord.controle1) || Confondus(bord.fin, bord.controle2)) return;
            const ModuleDessin::IntersectionResult r = Croisement(bord.debut, bord.controle1, bord.fin, bord.controle2);
            if (!r.paralleles && Distance({r.x, r.y}, m1) <= w) tourner(bord, {r.x, r.y});
            return;
        }
        const double t = Direction(m1, m2) + cote;
        const Point2D g1 = PointADistance(m1, w / 2, t), g2 = PointADistance(m2, w / 2, t);
        const Bord avant = bord;
        auto glisser = [&](Point2D fixe, Point2D& controle) {
            const ModuleDessin::IntersectionResult r = Croisement(fixe, controle, g1, g2);
            if (!r.paralleles) controle = {r.x, r.y};
        };
        glisser(bord.debut, bord.controle1);
        glisser(bord.fin, bord.controle2);
        // On the inner side of a middle leg shorter than its band's turns
        // the edge's own middle leg would run backwards, looping: the edge
        // goes from its first leg straight into its last; where the two lie
        // on one line (within a degree), from its start to its end, its
        // controls at the quarter points on their legs' lines.
        // (A straight trait whose level change lies just past its tip has
        // its half run on through the tip, its first control, onto the other
        // half in line: an edge whose start is cut ahead of the crossing has
        // that control moved as far past the tip, beyond the edge's end, and
        // drawn as its control polygon would run on into the next band and
        // come back.) (An edge that crosses the band, tangled, is left as it
        // is.)
        const double mx = c.p2.x - c.p1.x, my = c.p2.y - c.p1.y;
        auto cote_ = [&](Point2D q) { return mx * (q.y - c.p1.y) - my * (q.x - c.p1.x); };
        const bool deSonCote = (cote_(bord.debut) > 0) == (cote_(bord.fin) > 0);
        const double recul = (bord.controle2.x - bord.controle1.x) * mx + (bord.controle2.y - bord.controle1.y) * my;
        if (deSonCote && recul < 0) {
            const ModuleDessin::IntersectionResult r =
                Croisement(avant.debut, avant.controle1, avant.fin, avant.controle2);
            if (!r.paralleles) {
                tourner(bord, {r.x, r.y});
            } else {
                // Its quarter points, each on the line of its own leg.
                auto surLaLigne = [](Point2D q, Point2D de, Point2D vers) {
                    const double l = Distance(de, vers);
                    if (!(l > kConfondus)) return q;
                    const Point2D u{(vers.x - de.x) / l, (vers.y - de.y) / l};
                    const double t = (q.x - de.x) * u.x + (q.y - de.y) * u.y;
                    return Point2D{de.x + t * u.x, de.y + t * u.y};
                };
                bord.controle1 = surLaLigne(Quart(bord.debut, bord.fin), avant.debut, avant.controle1);
                bord.controle2 = surLaLigne(Quart(bord.fin, bord.debut), avant.fin, avant.controle2);
            }
        }
    };
    ajuster(a.p1, a.p2, DemiPi, a, bande.bord1A);
    ajuster(b.p2, b.p1, DemiPi, b, bande.bord1B);
    ajuster(a.p1, a.p2, -DemiPi, a, bande.bord2A);
    ajuster(b.p2, b.p1, -DemiPi, b, bande.bord2B);
}

namespace {

// The end at the tip of edge `bord` of the last sub-piece (a, b), whose edges
// start at `debutA` and `debutB`: where the edge lines of the two halves
// cross. A sub-piece without length ends where it starts: the other half's
// edge runs on to that start.
Point2D FinALaPointe(const Cubic& a, const Cubic& b, double w, int bord, Point2D debutA, Point2D debutB) {
    const bool videA = Confondus(a.p0, a.p3) && Confondus(a.p1, a.p3) && Confondus(a.p2, a.p3);
    const bool videB = Confondus(b.p0, b.p3) && Confondus(b.p1, b.p3) && Confondus(b.p2, b.p3);
    if (videA && !videB) return debutA;
    if (videB && !videA) return debutB;
    return PointeDeBord(a, b, w, bord);
}

// The ends of edge `bord` of both pieces, and their end controls.
void Fins(const TraitEtoile& t, const Cubic& a, const Cubic& b, double w, bool dernier, int bord, BordsBande& bande) {
    Bord& bordA = bord == 1 ? bande.bord1A : bande.bord2A;
    Bord& bordB = bord == 1 ? bande.bord1B : bande.bord2B;
    const bool voronoi = t.methode == Methode::Voronoi;
    if (dernier && t.coupeCoin) {
        contours_classiques::FinsDeBord(a, b, w, true, {true, t.angleTangente}, bord, bande);
    } else if (voronoi && !t.largeAuCoin) {
        const double cote = bord == 1 ? DemiPi : -DemiPi;
        bordA.fin = PointADistance(a.p3, w / 2, t.corde + cote);
        bordB.fin = dernier ? bordA.fin : PointADistance(b.p3, w / 2, t.corde + cote);
    } else if (dernier) {
        bordA.fin = FinALaPointe(a, b, w, bord, bordA.debut, bordB.debut);
        bordB.fin = bordA.fin;
    } else {
        contours_classiques::FinsDeBord(a, b, w, false, {}, bord, bande);
    }
    auto droit = [](Bord& e) {
        e.controle1 = Quart(e.debut, e.fin);
        e.controle2 = Quart(e.fin, e.debut);
    };
    if (voronoi && !t.largeAuCoin) {
        // Straight edges with their controls at the quarter points.
        bordA.controle1 = Quart(bordA.debut, bordA.fin);
        bordA.controle2 = Quart(bordA.fin, bordA.debut);
        bordB.controle1 = Quart(bordB.debut, bordB.fin);
        bordB.controle2 = Quart(bordB.fin, bordB.debut);
    } else {
        bordA.controle2 = Deplacer(a.p2, a.p3, bordA.fin);
        bordB.controle2 = Deplacer(b.p2, b.p3, bordB.fin);
        // At the tip of a half without length the other half's edge runs
        // straight to that half's start.
        if (dernier && !t.coupeCoin) {
            if (Confondus(bordA.fin, bordA.debut)) droit(bordB);
            if (Confondus(bordB.fin, bordB.debut)) droit(bordA);
        }
    }
}

// Where the line o + t u runs within half d of a band w wide on top: the
// stretch of t from `first` to `second`, empty when first > second.
std::pair<double, double> DansLaDemiBande(const DemiBandeDessus& d, double w, Point2D o, Point2D u) {
    auto croix = [](Point2D a, Point2D b) { return a.x * b.y - a.y * b.x; };
    double bas = -1e300, haut = 1e300;
    // a + t b <= 0
    auto borner = [&](double a, double b) {
        if (std::fabs(b) < 1e-15) {
            if (a > 1e-12) bas = 1, haut = 0;
            return;
        }
        const double t = -a / b;
        if (b > 0)
            haut = std::min(haut, t);
        else
            bas = std::max(bas, t);
    };
    const Point2D r{o.x - d.s.x, o.y - d.s.y};
    const double travers = croix(d.v, r), dTravers = croix(d.v, u);
    borner(travers - w / 2, dTravers);
    borner(-travers - w / 2, -dTravers);
    const double sens = croix(d.c, d.v) >= 0 ? 1 : -1;
    borner(-sens * croix(d.c, r), -sens * croix(d.c, u));
    borner(d.v.x * r.x + d.v.y * r.y - d.longueur, d.v.x * u.x + d.v.y * u.y);
    return {bas, haut};
}

}  // namespace

void RentrerSousLeDessus(Bord& bord, Point2D s, const BandeDessus& dessus, double w) {
    const Point2D m = bord.debut;
    const double l = Distance(s, m);
    if (!(l > kConfondus) || !(dessus.w > 0)) return;
    const double prec = 1e-9 * std::max(1.0, dessus.w);
    // Inside the band on top already.
    for (const DemiBandeDessus& d : dessus.demis) {
        const auto [bas, haut] = DansLaDemiBande(d, dessus.w, m, {1, 0});
        if (bas <= prec && haut >= -prec) return;
    }
    // How far the cut line runs from s within the band on top, towards m;
    // at least w/2.
    const Point2D d{(m.x - s.x) / l, (m.y - s.y) / l};
    double sortie = w / 2;
    for (const DemiBandeDessus& demi : dessus.demis) {
        const auto [bas, haut] = DansLaDemiBande(demi, dessus.w, s, d);
        if (bas <= prec && haut >= 0) sortie = std::max(sortie, haut);
    }
    if (sortie >= l) return;
    bord.debut = {s.x + sortie * d.x, s.y + sortie * d.y};
    // A straight edge turns onto its own line where that line enters the
    // band on top, or, where it does not before its first control, square
    // to the crossing; any other keeps its first control.
    const double lf = Distance(m, bord.fin);
    if (!(lf > kConfondus)) return;
    const Point2D u{(bord.fin.x - m.x) / lf, (bord.fin.y - m.y) / lf};
    for (Point2D c : {bord.controle1, bord.controle2})
        if (std::fabs(u.x * (c.y - m.y) - u.y * (c.x - m.x)) > 1e-9 * std::max(1.0, lf)) return;
    const double jusqua = (bord.controle1.x - m.x) * u.x + (bord.controle1.y - m.y) * u.y;
    std::optional<double> entree;
    for (const DemiBandeDessus& demi : dessus.demis) {
        const auto [bas, haut] = DansLaDemiBande(demi, dessus.w, m, u);
        const double de = std::max(bas, 0.0);
        if (de <= haut && de <= jusqua && (!entree || de < *entree)) entree = de;
    }
    if (!entree) {
        const double pied = (s.x - m.x) * u.x + (s.y - m.y) * u.y;
        if (pied > 0 && pied <= jusqua) entree = pied;
    }
    if (entree) bord.controle1 = {m.x + *entree * u.x, m.y + *entree * u.y};
}

BordsBande CalculBordsBande(const TraitEtoile& t, const Cubic& a, const Cubic& b, bool premier, bool dernier,
                            double w, const BordsBande* precedente) {
    BordsBande bande;
    const bool depuisLesLiens = premier || !precedente;
    for (int bord : {1, 2}) {
        Bord& bordA = bord == 1 ? bande.bord1A : bande.bord2A;
        Bord& bordB = bord == 1 ? bande.bord1B : bande.bord2B;
        if (depuisLesLiens) {
            bordA.debut = DebutDeBord(t.formeA, Extremite::Premiere, bord, a.p0, t.lienA, t.marcheA, w, t.droiteA);
            bordB.debut = DebutDeBord(t.formeB, Extremite::Seconde, bord, b.p0, t.lienB, t.marcheB, w, t.droiteB);
        } else {
            bordA.debut = (bord == 1 ? precedente->bord1A : precedente->bord2A).fin;
            bordB.debut = (bord == 1 ? precedente->bord1B : precedente->bord2B).fin;
        }
        bordA.controle1 = Deplacer(a.p1, a.p0, bordA.debut);
        bordB.controle1 = Deplacer(b.p1, b.p0, bordB.debut);
        Fins(t, a, b, w, dernier, bord, bande);
    }
    AjustementControles(a, b, w, bande);
    if (depuisLesLiens) {
        if (t.dessusA && t.formeA == FormeBout::SelonUneDroite)
            for (Bord* e : {&bande.bord1A, &bande.bord2A}) RentrerSousLeDessus(*e, a.p0, *t.dessusA, w);
        if (t.dessusB && t.formeB == FormeBout::SelonUneDroite)
            for (Bord* e : {&bande.bord1B, &bande.bord2B}) RentrerSousLeDessus(*e, b.p0, *t.dessusB, w);
    }
    for (Bord* e : {&bande.bord1A, &bande.bord2A, &bande.bord1B, &bande.bord2B}) contours_classiques::RedresserBordAligne(*e);
    return bande;
}


bool TraitDroit(const CheminDuTrait& c) {
    auto surLeSegment = [](Point2D a, Point2D z, Point2D q) {
        const double l = Distance(a, z);
        if (l < kConfondus) return Confondus(a, q);
        const double u = ((q.x - a.x) * (z.x - a.x) + (q.y - a.y) * (z.y - a.y)) / (l * l);
        const double ecart = std::fabs((z.x - a.x) * (q.y - a.y) - (z.y - a.y) * (q.x - a.x)) / l;
        return u > -1e-9 && u < 1 + 1e-9 && ecart < kConfondus;
    };
    const Point2D pm = c[3];
    return surLeSegment(c[0], pm, c[1]) && surLeSegment(c[0], pm, c[2]) && surLeSegment(c[6], pm, c[5]) &&
           surLeSegment(c[6], pm, c[4]);
}

LigneDeBande JusquAuChangementDeNiveau(const CheminDuTrait& c, int moitie, std::optional<double> partage,
                                       Point2D depart, double portee) {
    LigneDeBande ligne;
    auto ajouter = [&ligne](Point2D p) { ligne.points[ligne.n++] = p; };
    const Point2D s = moitie == 0 ? c[0] : c[6], pm = c[3];
    ajouter({s.x - portee * depart.x, s.y - portee * depart.y});
    if (!TraitDroit(c)) {
        // Its control polygon, as drawn, to the tip.
        ajouter(s);
        ajouter(moitie == 0 ? c[1] : c[5]);
        ajouter(moitie == 0 ? c[2] : c[4]);
        ajouter(pm);
        return ligne;
    }
    // Along the straight trait: to the tip, or short of it, or on past it
    // when the level changes on the other half.
    ajouter(s);
    const Point2D p0 = c[0], p1 = c[6];
    const double la = Distance(p0, pm), l = la + Distance(pm, p1);
    const double x = partage ? *partage : la;
    const double jusqua = moitie == 0 ? x : l - x, avant = moitie == 0 ? la : l - la;
    if (jusqua <= avant) {
        ligne.droite = true;
        ajouter(avant < kConfondus ? pm : Point2D{s.x + (pm.x - s.x) * jusqua / avant, s.y + (pm.y - s.y) * jusqua / avant});
        return ligne;
    }
    const Point2D autreBout = moitie == 0 ? p1 : p0;
    const double apres = l - avant, f = apres < kConfondus ? 0 : (jusqua - avant) / apres;
    ajouter(pm);
    ajouter({pm.x + (autreBout.x - pm.x) * f, pm.y + (autreBout.y - pm.y) * f});
    return ligne;
}

namespace {

using couleurs_boucles::CouleursDesBoucles;
using couleurs_boucles::EtatDuRun;
using couleurs_boucles::NouveauxCalquesDuRun;
using couleurs_boucles::PieceDuTrait;

double Colonne(const DoubleArray2D& t, int r, int c) { return c <= t.Ubound2() ? t(r, c) : 0.0; }

// One half's end at its crossing, as a run takes it before drawing any.
struct Bout {
    Point2D s;              // the crossing point
    double lien = 0;        // the link's direction: j -> i for half A, i -> k for half B
    double vers = 0;        // the direction from s into the trait
    Point2D unitaire;       // and its unit vector
    double longueur = 0;    // how far the trait runs on from s: to the far crossing, along it
    FormeBout forme = FormeBout::Carre;
    char code = '0';        // the link's code as the trait row carries it
    double droite = 0;      // the line of a SelonUneDroite end
    // Passing under at a crossing of two strands: the band on top.
    std::optional<BandeDessus> dessus;
    Placement niveau = Placement::Aucun;
    // The strand folds back at s (Bissectrice) and this half draws the fold's
    // end: both bands end on the square cut, on the one side of it, and that
    // end has an outline of its own, drawn once, with the half of the two
    // that lies over (the earlier row's, or half A, when both or neither do).
    bool boutDuPli = false;
    // At a fold where the strand turns back alone (no other strand crosses
    // it there), the trait row and half it folds back into (row 0 elsewhere).
    int pliR = 0, pliM = 0;
    // The strand's travel at s, as DebutDeBord takes it: into the trait at
    // the first end, out of it at the second.
    double Marche(int moitie) const { return moitie == 0 ? vers : vers + Pi; }
};

// What a run takes of one trait row before drawing any.
struct BoutsDuTrait {
    int j = 0, i = 0, k = 0;
    double angle = 0;  // radians
    bool dessine = false;
    std::array<double, 15> points{};  // columns 1 to 14
    double cordeJK = 0;
    std::array<Bout, 2> bouts;  // half A, half B
    // Where a straight trait passes from over to under, as a distance from P0
    // along it when it is not at its middle point Pm (PartageDuTrait).
    std::optional<double> partage;
    Point2D P(int c) const { return {points[static_cast<size_t>(c)], points[static_cast<size_t>(c) + 1]}; }
    CheminDuTrait Chemin() const { return {P(1), P(3), P(11), P(9), P(13), P(7), P(5)}; }
};

// The tip pm lies on the chord p0 -> p1 (within rounding of its length).
bool SurLaCorde(Point2D p0, Point2D pm, Point2D p1) {
    const double l = Distance(p0, p1);
    if (l < kConfondus) return true;
    return std::fabs((p1.x - p0.x) * (pm.y - p0.y) - (p1.y - p0.y) * (pm.x - p0.x)) / l <= 1e-9 * std::max(l, 1.0);
}

// The half of a straight trait that runs from `debut` (its crossing point)
// along the trait through `sommet` towards `autre` for the distance d: a
// straight cubic, or with a vertex where it passes `sommet`.

Cubic MoitieJusqua(Point2D debut, Point2D sommet, Point2D autre, double d) {
    auto vers = [](Point2D a, Point2D z, double l) {
        const double t = Distance(a, z);
        return t < kConfondus ? a : Point2D{a.x + (z.x - a.x) * l / t, a.y + (z.y - a.y) * l / t};
    };
    const double avant = Distance(debut, sommet);
    if (d <= avant) {
        const Point2D x = vers(debut, sommet, d);
        return {debut, Quart(debut, x), Quart(x, debut), x};
    }
    const Point2D x = vers(sommet, autre, d - avant);
    return {debut, sommet, {(sommet.x + x.x) / 2, (sommet.y + x.y) / 2}, x};
}

// The line through a crossing on which a strand that bends there is cut,
// from the two directions leaving the crossing (one into each trait): the line
// that halves the bend, where the edges of both traits meet; where the strand
// folds back sharper than 60 degrees (the edges would meet over a band's width
// away) the line square to it, across which both traits end. None when the
// strand runs on straight (within rounding). (A fold of 60 degrees to
// rounding, as at a shifted crossing "2" under a crossing angle of 60, keeps
// the line that halves it: decided by rounding, the traits round a grid's
// border ended now on one line, now on the other.) `pli`, where given,
// tells whether the strand folds back there (both bands then end on the one
// side of the line).
std::optional<double> Bissectrice(double d1, double d2, bool* pli = nullptr) {
    const double x = std::cos(d1) + std::cos(d2), y = std::sin(d1) + std::sin(d2);
    const double demi = std::hypot(x, y) / 2;  // the cosine of half the angle between them
    if (demi < 1e-9) return std::nullopt;
    const double bissectrice = std::atan2(y, x);
    const bool replie = demi > std::cos(Pi / 6) + 1e-9;
    if (pli) *pli = replie;
    return replie ? bissectrice + DemiPi : bissectrice;
}

// The ends of every trait at its crossings, for one run: the shape of each by
// its link's code, then where a strand goes on from one trait into the next
// through a crossing point they share,
//   - a strand that bends there is cut on one line for both (Bissectrice);
//   - at a crossing of two strands, a strand that passes under straight is
//     cut, for both its traits, along the strand on top when its band would
//     end outside the band on top (the link at a slant to both strands leaves
//     pieces of the band underneath showing beyond the band on top);
//   - a straight trait changes level, from over to under, where its band is
//     clear of the bands it crosses at its ends (PartageDuTrait).
// Every lookup is by the trait's points, so the whole stays linear in the
// number of traits.
class BoutsDuRun {
public:
    // With `niveauxSeuls`, only where the straight traits change level;
    // `passerLesCoins` as in ChangementsDeNiveau.
    BoutsDuRun(const DocumentModel& doc, Methode methode, bool afficherCoins, bool niveauxSeuls = false,
               bool passerLesCoins = true)
        : doc_(doc), passerLesCoins_(passerLesCoins) {
        const DoubleArray2D& table = doc.ArrayStringBandelettes;
        const GraphTable& graphe = doc.ListBoxPointsGraphe;
        const int lignes = std::max(table.Ubound1(), 0);
        n_ = graphe.ListCount() + 1;
        traits_.resize(static_cast<size_t>(lignes) + 1);
        parArrivee_.reserve(static_cast<size_t>(lignes) * 2);
        parDepart_.reserve(static_cast<size_t>(lignes) * 2);
        const bool voronoi = methode == Methode::Voronoi;
        // (Side by side, each task writing its own rows.)
        auto parLignes = [lignes](auto&& travail) {
            fw::ParallelForRanges(lignes, kLignesParTache, 0, [&](int part, int de, int a) {
                for (int r = de + 1; r <= a; ++r) travail(part, r);
            });
        };
        parLignes([&](int, int r) {
            BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
            b.j = fw::ToInt32(Colonne(table, r, Trait::kPointArrivee));
            b.i = fw::ToInt32(Colonne(table, r, Trait::kPointCoin));
            b.k = fw::ToInt32(Colonne(table, r, Trait::kPointDepart));
            b.angle = Colonne(table, r, Trait::kAngle) * Pi / 180;
            b.dessine = !(b.angle > doc.AngleLimiteCoin && !afficherCoins);
            for (int c = 1; c <= 14; ++c) b.points[static_cast<size_t>(c)] = Colonne(table, r, c);
            const Point2D pj{graphe.X(b.j - 1), graphe.Y(b.j - 1)};
            const Point2D pi{graphe.X(b.i - 1), graphe.Y(b.i - 1)};
            const Point2D pk{graphe.X(b.k - 1), graphe.Y(b.k - 1)};
            b.cordeJK = Direction(pj, pk);
            const char codeA = CodeDuMorceau(Colonne(table, r, Trait::kCodeArrivee));
            const char codeB = CodeDuMorceau(Colonne(table, r, Trait::kCodeDepart));
            const PlacementsDemiTraits niveaux = RegleDessusDessous(codeA, codeB);
            const bool largeAuxLiens = std::fabs(doc.AngleLimiteVoronoi) < std::fabs(b.angle);
            const Point2D p0 = b.P(1), c1 = b.P(3), c2 = b.P(11), pm = b.P(9), c3 = b.P(13), c4 = b.P(7), p1 = b.P(5);
            // The strand's travel as the trait's first legs run (the median
            // methods' own directions where a leg has no length; along the
            // other half where a half has none).
            Bout& a = b.bouts[0];
            a.s = p0;
            a.lien = Direction(pj, pi);
            const double repliA = voronoi && !largeAuxLiens ? b.cordeJK : a.lien + doc.AngleCroisement;
            a.vers = DirectionDepuis(p0, {c1, c2, pm, c3, c4, p1}).value_or(repliA);
            a.unitaire = PointADistance({0, 0}, 1, a.vers);
            a.longueur = Distance(p0, pm) + Distance(pm, p1);
            a.niveau = niveaux.a;
            a.code = codeA;
            Bout& bb = b.bouts[1];
            bb.s = p1;
            bb.lien = Direction(pi, pk);
            const double repliB = voronoi && !largeAuxLiens ? b.cordeJK : bb.lien - doc.AngleCroisement;
            bb.vers = DirectionDepuis(p1, {c4, c3, pm, c2, c1, p0}).value_or(repliB + Pi);
            bb.unitaire = PointADistance({0, 0}, 1, bb.vers);
            bb.longueur = a.longueur;
            bb.niveau = niveaux.b;
            bb.code = codeB;
            if (voronoi) {
                a.forme = FormeBoutVoronoi(codeA, largeAuxLiens, doc.DeltaCroisementP != 0.0);
                bb.forme = FormeBoutVoronoi(codeB, largeAuxLiens, doc.DeltaCroisementP != 0.0);
            } else {
                a.forme = FormeBoutHankin(codeA, Extremite::Premiere, doc.DeltaCroisement != 0.0,
                                          doc.DeltaCroisementP != 0.0);
                bb.forme = FormeBoutHankin(codeB, Extremite::Seconde, doc.DeltaCroisement != 0.0,
                                           doc.DeltaCroisementP != 0.0);
            }
        });
        for (int r = 1; r <= lignes; ++r) {
            const BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
            parArrivee_[b.j * n_ + b.i] = r;
            parDepart_[b.i * n_ + b.k] = r;
        }
        // Where each strand goes on, and which strand crosses it, once.
        suites_.resize(traits_.size());
        croisees_.resize(traits_.size());
        parLignes([&](int, int r) {
            for (int m = 0; m < 2; ++m) {
                auto& suite = suites_[static_cast<size_t>(r)][static_cast<size_t>(m)];
                suite.q = CalculerSuite(r, m, suite.genre);
                croisees_[static_cast<size_t>(r)][static_cast<size_t>(m)] = CalculerCroisees(r, m);
            }
        });
        // Over again until nothing moves (at most ten times): where a crossed
        // strand changes level moves too (again only for the traits that cross
        // one that moved).
        std::vector<char> aRevoir(traits_.size(), 1), bouge(traits_.size(), 0);
        for (int passe = 0; passe < 10 && std::find(aRevoir.begin(), aRevoir.end(), 1) != aRevoir.end(); ++passe) {
            std::vector<std::optional<double>> partages(traits_.size());
            parLignes([&](int, int r) {
                partages[static_cast<size_t>(r)] = aRevoir[static_cast<size_t>(r)]
                                                       ? PartageDuTrait(r)
                                                       : traits_[static_cast<size_t>(r)].partage;
            });
            std::fill(bouge.begin(), bouge.end(), 0);
            for (int r = 1; r <= lignes; ++r) {
                BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
                if (partages[static_cast<size_t>(r)] != b.partage) bouge[static_cast<size_t>(r)] = 1;
                b.partage = partages[static_cast<size_t>(r)];
            }
            std::fill(aRevoir.begin(), aRevoir.end(), 0);
            parLignes([&](int, int r) {
                for (int m = 0; m < 2; ++m)
                    for (const std::optional<Suite> o : Croisees(r, m))
                        if (o && bouge[static_cast<size_t>(o->r)]) aRevoir[static_cast<size_t>(r)] = 1;
            });
        }
        if (niveauxSeuls) return;
        // Bends first, for every end; the strands underneath then see the
        // ends as they stand.
        // (The cuts of each task in order, then all of them in order.)
        std::vector<std::vector<Coupe>> coupes(static_cast<size_t>(fw::TaskCount(lignes, kLignesParTache)));
        parLignes([&](int part, int r) {
            for (int m = 0; m < 2; ++m)
                if (const std::optional<Suite> q = SuiteDe(r, m)) {
                    bool pli = false;
                    if (const std::optional<double> d = Bissectrice(Du(r, m).vers, Du(q->r, q->m).vers, &pli)) {
                        const bool ici = Du(r, m).niveau == Placement::Dessus;
                        const bool la = Du(q->r, q->m).niveau == Placement::Dessus;
                        const bool premier = r != q->r ? r < q->r : m < q->m;
                        // (A fold where no other strand crosses at the point:
                        // the strand turns back alone there, as at a crossing
                        // shifted apart.)
                        bool seul = pli;
                        for (const std::optional<Suite>& o : Croisees(r, m))
                            if (o && !(o->r == q->r && o->m == q->m) && Confondus(Du(o->r, o->m).s, Du(r, m).s))
                                seul = false;
                        coupes[static_cast<size_t>(part)].push_back(
                            {r, m, *d, pli && (ici != la ? ici : premier), seul ? q->r : 0, q->m});
                    }
                }
        });
        Appliquer(coupes);
        parLignes([&](int part, int r) {
            for (int m = 0; m < 2; ++m)
                if (const std::optional<double> d = Dessous(r, m))
                    coupes[static_cast<size_t>(part)].push_back({r, m, *d});
        });
        Appliquer(coupes);
        parLignes([&](int, int r) {
            for (int m = 0; m < 2; ++m) traits_[static_cast<size_t>(r)].bouts[static_cast<size_t>(m)].dessus = Dessus(r, m);
        });
    }

    const BoutsDuTrait& operator[](int r) const { return traits_[static_cast<size_t>(r)]; }
    size_t Lignes() const { return traits_.size(); }

private:
    static constexpr int kLignesParTache = 256;
    struct Suite {
        int r, m;  // the trait row and its half
    };
    struct Coupe {
        int r, m;
        double droite;
        bool boutDuPli = false;
        int pliR = 0, pliM = 0;
    };

    const Bout& Du(int r, int m) const { return traits_[static_cast<size_t>(r)].bouts[static_cast<size_t>(m)]; }

    // Cuts the ends along the given lines (and forgets them).
    void Appliquer(std::vector<std::vector<Coupe>>& coupes) {
        for (std::vector<Coupe>& part : coupes) {
            for (const Coupe& c : part) {
                Bout& b = traits_[static_cast<size_t>(c.r)].bouts[static_cast<size_t>(c.m)];
                b.forme = FormeBout::SelonUneDroite;
                b.droite = c.droite;
                b.boutDuPli = b.boutDuPli || c.boutDuPli;
                if (c.pliR) b.pliR = c.pliR, b.pliM = c.pliM;
            }
            part.clear();
        }
    }

    // The half of row `r` whose end is on the given link (points, in the
    // order of the row: arriving and corner for half A, corner and leaving
    // for half B).
    std::optional<Suite> Moitie(int m, int p, int q) const {
        const auto& index = m == 0 ? parArrivee_ : parDepart_;
        const auto it = index.find(p * n_ + q);
        if (it == index.end()) return std::nullopt;
        return Suite{it->second, m};
    }

    // The half into which the strand goes on from half m of row r, through
    // a crossing point both share: by the code of the link as the trait row
    // carries it, the code its end is shaped by. The star median methods
    // fold the walls into code "1" and draw them as crossings, so there the
    // strand goes on across the link as at any crossing (read from the
    // graph, the wall left the two halves that meet there unjoined: a strand
    // that bends there ended square to each half, the two ends apart, and the
    // half underneath was not cut along the band on top). None at a wall the
    // trait row keeps (a row of another median method: its ends lie on the
    // link), and for a trait left out.
    std::optional<Suite> SuiteDe(int r, int m, SuiteDuBrin* genre = nullptr) const {
        const auto& suite = suites_[static_cast<size_t>(r)][static_cast<size_t>(m)];
        if (genre) *genre = suite.genre;
        return suite.q;
    }
    std::optional<Suite> CalculerSuite(int r, int m, SuiteDuBrin& genre) const {
        genre = SuiteDuBrin::Aucune;
        const BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
        if (!b.dessine) return std::nullopt;
        const char code = b.bouts[static_cast<size_t>(m)].code;
        if (CodeInGroup(code, kGroupeMursTransverses) || CodeInGroup(code, kGroupeMursLongitudinaux))
            return std::nullopt;
        const SuiteDuBrin suite =
            SuiteAuLien(code, doc_.DeltaCroisement != 0.0, doc_.DeltaCroisementP != 0.0);
        genre = suite;
        std::optional<Suite> q;
        switch (suite) {
            case SuiteDuBrin::AutreBoutAutreCote:
                q = m == 0 ? Moitie(0, b.i, b.j) : Moitie(1, b.k, b.i);
                break;
            case SuiteDuBrin::MemeBoutAutreCote:
                q = m == 0 ? Moitie(1, b.i, b.j) : Moitie(0, b.k, b.i);
                break;
            case SuiteDuBrin::AutreBoutMemeCote:
                q = m == 0 ? Moitie(1, b.j, b.i) : Moitie(0, b.i, b.k);
                break;
            case SuiteDuBrin::Aucune:
                break;
        }
        if (!q || !traits_[static_cast<size_t>(q->r)].dessine || !Confondus(Du(r, m).s, Du(q->r, q->m).s))
            return std::nullopt;
        return q;
    }

    // For half m of row r, at a crossing of two strands where it passes
    // under: the line along the strand on top when the band's end, as it
    // stands, would leave the band on top (at the full width, the widest
    // band's ends lying farthest out).
    std::optional<double> Dessous(int r, int m) const {
        SuiteDuBrin genre = SuiteDuBrin::Aucune;
        const std::optional<Suite> suite = SuiteDe(r, m, &genre);
        if (!suite || genre != SuiteDuBrin::AutreBoutAutreCote) return std::nullopt;
        const Bout& ici = Du(r, m);
        if (ici.niveau != Placement::Dessous || Du(suite->r, suite->m).niveau != Placement::Dessous)
            return std::nullopt;
        // A strand that bends here keeps the cut where its two traits' edges
        // meet: one line through the crossing serves both only there.
        if (Bissectrice(ici.vers, Du(suite->r, suite->m).vers)) return std::nullopt;
        // The strand that crosses at the same point: the other halves on
        // this link.
        const auto& [d1, d2] = Croisees(r, m);
        if (!d1 || !d2) return std::nullopt;
        const Bout& o1 = Du(d1->r, d1->m);
        const Bout& o2 = Du(d2->r, d2->m);
        if (!traits_[static_cast<size_t>(d1->r)].dessine || !traits_[static_cast<size_t>(d2->r)].dessine ||
            o1.niveau != Placement::Dessus || o2.niveau != Placement::Dessus || !Confondus(o1.s, ici.s) ||
            !Confondus(o2.s, ici.s))
            return std::nullopt;
        const double w = doc_.LargeurBande;
        auto couvert = [&](Point2D x) {
            for (const Suite o : {*d1, *d2}) {
                const Bout& bout = Du(o.r, o.m);
                const Point2D fin = PointADistance(bout.s, std::max(JusquAuPartage(o.r, o.m), w), bout.vers);
                if (DistanceAuSegment(x, bout.s, fin) <= w / 2 * (1 + 1e-9) + 1e-9) return true;
            }
            return false;
        };
        bool dehors = false;
        for (const Suite h : {Suite{r, m}, *suite}) {
            const Bout& u = Du(h.r, h.m);
            const Extremite e = h.m == 0 ? Extremite::Premiere : Extremite::Seconde;
            for (int bord : {1, 2})
                dehors = dehors || !couvert(DebutDeBord(u.forme, e, bord, u.s, u.lien, u.Marche(h.m), w, u.droite));
        }
        if (!dehors) return std::nullopt;
        // A strand running within a few degrees of the one on top cannot be
        // cut along it: both its traits keep their ends.
        const double axe = AxeDuDessus(o1.vers, o2.vers);
        for (const Suite h : {Suite{r, m}, *suite})
            if (std::fabs(std::sin(Du(h.r, h.m).vers - axe)) < std::sin(2 * ModuleDessin::UnDegre)) return std::nullopt;
        return axe;
    }

    // For half m of row r, passing under at a crossing of two strands with
    // its end cut on a line through the crossing: the band on top there, its
    // two halves each from its own end on to where it changes level.
    std::optional<BandeDessus> Dessus(int r, int m) const {
        const Bout& ici = Du(r, m);
        if (ici.forme != FormeBout::SelonUneDroite || ici.niveau != Placement::Dessous) return std::nullopt;
        SuiteDuBrin genre = SuiteDuBrin::Aucune;
        if (!SuiteDe(r, m, &genre) || genre != SuiteDuBrin::AutreBoutAutreCote) return std::nullopt;
        const auto& [d1, d2] = Croisees(r, m);
        if (!d1 || !d2) return std::nullopt;
        const double w = doc_.LargeurBande;
        BandeDessus dessus;
        dessus.w = w;
        size_t n = 0;
        for (const Suite o : {*d1, *d2}) {
            const Bout& b = Du(o.r, o.m);
            if (!traits_[static_cast<size_t>(o.r)].dessine || b.niveau != Placement::Dessus || !Confondus(b.s, ici.s))
                return std::nullopt;
            // Its band's end: the line through s and its edges' starts.
            const Extremite e = o.m == 0 ? Extremite::Premiere : Extremite::Seconde;
            const Point2D debut = DebutDeBord(b.forme, e, 1, b.s, b.lien, b.Marche(o.m), w, b.droite);
            const Point2D c = Confondus(debut, b.s) ? Point2D{-b.unitaire.y, b.unitaire.x}
                                                    : Point2D{debut.x - b.s.x, debut.y - b.s.y};
            dessus.demis[n++] = {b.s, b.unitaire, c, std::max(JusquAuPartage(o.r, o.m), w)};
        }
        return dessus;
    }

    // The length of half m of row r, from its crossing to where the trait
    // passes from over to under.
    double JusquAuPartage(int r, int m) const {
        const BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
        const double la = Distance(b.P(1), b.P(9));
        const double x = b.partage ? *b.partage : la;
        return m == 0 ? x : b.bouts[0].longueur - x;
    }

    // The halves of the strand that crosses half m of row r at its crossing
    // (those that end on the same link by the other letter).
    const std::array<std::optional<Suite>, 2>& Croisees(int r, int m) const {
        return croisees_[static_cast<size_t>(r)][static_cast<size_t>(m)];
    }
    std::array<std::optional<Suite>, 2> CalculerCroisees(int r, int m) const {
        const BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
        const int loin = m == 0 ? b.j : b.k;
        return {Moitie(1 - m, b.i, loin), Moitie(1 - m, loin, b.i)};
    }

    struct Bandes {
        std::array<std::pair<Point2D, Point2D>, 8> segments;
        int n = 0;
        // Where the strand bends at the crossing: the outer corner of its
        // band, the mitre point of its two halves' edges.
        std::optional<Point2D> onglet;
        void Ajouter(Point2D a, Point2D b) { segments[static_cast<size_t>(n++)] = {a, b}; }
        bool Vide() const { return n == 0; }
    };
    // The bands of the strand that crosses half m of row r at its crossing:
    // about its two halves' median lines, each drawn on back past the
    // crossing as far as the band reaches there around its cut (a band's
    // width where the strand runs on in line, less where it bends:
    // PorteeEnArriere), to where that strand changes level. None but at a
    // crossing of two strands.
    Bandes BandesCroisees(int r, int m) const {
        Bandes bandes;
        SuiteDuBrin genre = SuiteDuBrin::Aucune;
        if (!SuiteDe(r, m, &genre) || genre != SuiteDuBrin::AutreBoutAutreCote) return bandes;
        const Bout& ici = Du(r, m);
        const double w = doc_.LargeurBande;
        // The crossing strand's halves that start here, and how far back
        // past the crossing their band reaches.
        std::array<std::optional<Suite>, 2> croisees = Croisees(r, m);
        for (std::optional<Suite>& o : croisees)
            if (o && (!traits_[static_cast<size_t>(o->r)].dessine || !Confondus(ici.s, Du(o->r, o->m).s))) o.reset();
        const double portee = croisees[0] && croisees[1] ? PorteeEnArriere(Du(croisees[0]->r, croisees[0]->m).unitaire,
                                                                           Du(croisees[1]->r, croisees[1]->m).unitaire, w)
                                                         : w;
        for (const std::optional<Suite> o : croisees) {
            if (!o) continue;
            const Bout& autre = Du(o->r, o->m);
            const BoutsDuTrait& t = traits_[static_cast<size_t>(o->r)];
            const LigneDeBande ligne = JusquAuChangementDeNiveau(t.Chemin(), o->m, t.partage, autre.unitaire, portee);
            for (size_t k = 1; k < ligne.n; ++k) bandes.Ajouter(ligne.points[k - 1], ligne.points[k]);
        }
        if (croisees[0] && croisees[1] && portee < w) {
            // A bend (portee is w/2 tan(bend/2)): the edges on its outer side
            // meet (w/2) / cos(bend/2) from s, on the line that halves it.
            const Point2D u = Du(croisees[0]->r, croisees[0]->m).unitaire;
            const Point2D v = Du(croisees[1]->r, croisees[1]->m).unitaire;
            const Point2D dedans{u.x + v.x, u.y + v.y};
            const double ld = std::hypot(dedans.x, dedans.y), ecart = std::hypot(u.x - v.x, u.y - v.y);
            if (ld > 1e-9 && ecart > 1e-9)
                bandes.onglet = Point2D{ici.s.x - dedans.x / ld * (w / ecart), ici.s.y - dedans.y / ld * (w / ecart)};
        }
        return bandes;
    }

    // Where a straight trait passes from over to under: at its middle point
    // as the median method put it, unless the band's end there lies inside
    // the band of a strand that the trait crosses at one of its ends (it
    // would change level under or over that strand, its outline ending
    // inside the other band). Then at the nearest place along the trait
    // whose ends are clear of both, or, where none is, at the one that keeps
    // them furthest out; past the outer corner of a strand that bends at
    // either crossing, where there is such a place. Traits of a corner cut
    // are left as they are, and so are halves cut into sub-pieces.
    std::optional<double> PartageDuTrait(int r) const {
        const BoutsDuTrait& b = traits_[static_cast<size_t>(r)];
        if (doc_.NbDivisions > 0 || !b.dessine || b.angle > doc_.AngleLimiteCoin || !TraitDroit(b.Chemin())) return std::nullopt;
        const Point2D p0 = b.P(1), pm = b.P(9), p1 = b.P(5);
        const double la = Distance(p0, pm), l = la + Distance(pm, p1);
        if (l < kConfondus) return std::nullopt;
        const Bandes croiseesA = BandesCroisees(r, 0), croiseesB = BandesCroisees(r, 1);
        if (croiseesA.Vide() && croiseesB.Vide()) return std::nullopt;
        const double w = doc_.LargeurBande;
        // How far the ends of the band's edges keep clear of the crossed
        // bands at both ends of the trait (below 0: inside one).
        auto marge = [&](std::array<Point2D, 2> fins) {
            double m = 1e300;
            for (const Bandes* croisees : {&croiseesA, &croiseesB})
                for (int k = 0; k < croisees->n; ++k)
                    for (Point2D f : fins)
                        m = std::min(m, DistanceAuSegment(f, croisees->segments[static_cast<size_t>(k)].first,
                                                          croisees->segments[static_cast<size_t>(k)].second) -
                                            w / 2);
            return m;
        };
        const double propre = -kEntreeDansLesBandesCroisees / 2 * w;
        // At the middle point the ends are those of its tip, where the edge
        // lines of the two straight halves cross (square to half A where they
        // run within a degree of parallel).
        if (marge(FinsALaPointe(p0, pm, p1, w)) >= propre) return std::nullopt;
        // Elsewhere the band is cut square where it changes level. The
        // places x (the distance from P0 along the trait) where an end of
        // that cut lies inside a crossed band: on each straight part of the
        // trait and for each edge, where the edge's line runs within that
        // band (the segment's strip and the discs at its ends).
        // At most two parts, two edges and the crossed bands' segments at
        // both ends, the three places of the trait itself and the two
        // corners.
        std::array<std::pair<double, double>, 2 * 2 * 2 * 8 + 5> interdits;
        bool coins = false;  // a corner of a crossed strand weighed
        auto placeLibre = [&](double rayon, bool auxCoins) -> std::optional<double> {
            size_t nombre = 0;
            auto interdire = [&](double de, double a) { interdits[nombre++] = {de, a}; };
            for (int partie = 0; partie < 2; ++partie) {
                const Point2D de = partie == 0 ? p0 : pm, vers = partie == 0 ? pm : p1;
                const double d = Distance(de, vers), x0 = partie == 0 ? 0 : la;
                if (d < kConfondus) continue;
                const Point2D u{(vers.x - de.x) / d, (vers.y - de.y) / d};
                for (double cote : {w / 2, -w / 2}) {
                    const Point2D o{de.x - u.y * cote, de.y + u.x * cote};  // the edge's line: o + t u
                    for (const Bandes* croisees : {&croiseesA, &croiseesB})
                        for (int k = 0; k < croisees->n; ++k) {
                            const auto [s0, s1] = croisees->segments[static_cast<size_t>(k)];
                            auto [bas, haut] = PresDuSegment(o, u, s0, s1, rayon);
                            bas = std::max(bas, 0.0), haut = std::min(haut, d);
                            if (bas <= haut) interdire(x0 + bas, x0 + haut);
                        }
                }
            }
            // Nor within half a band of a crossing (the half there would have
            // next to no length), nor, past the middle point, on the inner side
            // of the trait's turn: a half that runs round the turn has its inner
            // edge meet the other half's (w/2) / tan(turn/2) on, and a change of
            // level nearer the turn would fold that edge back.
            const double ux = p0.x - pm.x, uy = p0.y - pm.y, vx = p1.x - pm.x, vy = p1.y - pm.y;
            const double tour = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
            const double pli = tour < Pi - 1e-9 ? w / 2 / std::tan(tour / 2) : 0;
            interdire(-1e300, w / 2);
            interdire(l - w / 2, 1e300);
            if (pli > 0) interdire(la - pli, la + pli);
            // Nor short of the outer corner of a strand that bends at one of
            // the trait's crossings, where that corner lies across the trait
            // within half a band: it stands out along the trait further than
            // the ends of the cut, and a cut short of it would leave it in
            // the band of the half that has changed level, on the level of
            // that strand. (On free-hand 10, Voronoï trait 10, a chord
            // crossed at its end A by the strand of traits 52 and 7,
            // which bends there by 52 degrees, had its tip 1.7 px past that
            // strand's corner; drawn back from it, out of the band of trait
            // 105 crossed at its end B, whose level change lies past its
            // tip, it changed level 0.12 px short of the corner.)
            for (int bout = 0; bout < 2 && auxCoins && passerLesCoins_; ++bout) {
                const std::optional<Point2D>& o = (bout == 0 ? croiseesA : croiseesB).onglet;
                if (!o) continue;
                const Point2D de = bout == 0 ? p0 : p1;
                const double d = Distance(de, pm);
                if (d < kConfondus) continue;
                const Point2D u{(pm.x - de.x) / d, (pm.y - de.y) / d};
                const double x = (o->x - de.x) * u.x + (o->y - de.y) * u.y;
                if (!(x > 0) || std::fabs((o->x - de.x) * u.y - (o->y - de.y) * u.x) >= w / 2) continue;
                coins = true;
                if (bout == 0) interdire(-1e300, x + kPasseLeCoin * w);
                else interdire(l - x - kPasseLeCoin * w, 1e300);
            }
            // The place clear of all of them nearest the middle point.
            std::sort(interdits.begin(), interdits.begin() + static_cast<std::ptrdiff_t>(nombre));
            std::optional<double> meilleur;
            double fin = -1e300;
            for (size_t k = 0; k <= nombre; ++k) {
                const double debutLibre = fin, finLibre = k < nombre ? interdits[k].first : 1e300;
                if (debutLibre < finLibre) {
                    const double x = std::clamp(la, debutLibre, finLibre);
                    if (!meilleur || std::fabs(x - la) < std::fabs(*meilleur - la)) meilleur = x;
                }
                if (k < nombre) fin = std::max(fin, interdits[k].second);
            }
            if (!meilleur || std::fabs(*meilleur - la) < kConfondus) return std::nullopt;
            return meilleur;
        };
        // Where no place is clear, one that at least keeps the ends out of
        // the crossed bands' middle. Where no place is past the corners
        // either, the one the bands alone leave (the star median, which
        // weighs the corners itself, moves a tip whose place lies short of
        // one off its chord: NiveauxDesCordes).
        for (const bool auxCoins : {true, false}) {
            if (const std::optional<double> x = placeLibre(w / 2 + propre, auxCoins)) return x;
            if (const std::optional<double> x = placeLibre(w / 2 + 2 * propre, auxCoins)) return x;
            if (!coins) break;
        }
        return std::nullopt;
    }

    // How far past the outer corner of a strand that bends at a crossing
    // a straight trait changes level at the least, in band widths (beyond
    // rounding).
    static constexpr double kPasseLeCoin = 1e-6;

    // The line of the strand on top through the crossing: from its two
    // directions leaving the crossing, the one halfway between the first and
    // the other turned back.
    static double AxeDuDessus(double d1, double d2) {
        return std::atan2(std::sin(d1) - std::sin(d2), std::cos(d1) - std::cos(d2));
    }

    const DocumentModel& doc_;
    bool passerLesCoins_ = true;
    long long n_ = 1;
    std::vector<BoutsDuTrait> traits_;
    std::unordered_map<long long, int> parArrivee_, parDepart_;
    struct SuiteConnue {
        std::optional<Suite> q;
        SuiteDuBrin genre = SuiteDuBrin::Aucune;
    };
    std::vector<std::array<SuiteConnue, 2>> suites_;
    std::vector<std::array<std::array<std::optional<Suite>, 2>, 2>> croisees_;
};

// The steps of a half's parameter at which a fold's inner edge lines are
// sampled (those at which PremiereRencontre reads them).
constexpr int kPasDuPli = contours_classiques::kPasDuCoude;

// The edge line w/2 beside a whole trait, on side `cote` (1 to the left of
// the travel away from the fold, -1 to the right): along its half at the
// fold, from the fold's point to the middle point, then along its other half
// on to its far crossing; 2 kPasDuPli legs.
using LigneDuPli = std::array<Point2D, 2 * kPasDuPli + 1>;
bool LigneAuPli(const Cubic& demi, const Cubic& reste, double cote, double w, LigneDuPli& o) {
    for (int k = 0; k <= 2 * kPasDuPli; ++k) {
        const Cubic& c = k <= kPasDuPli ? demi : reste;
        const double u = double(k <= kPasDuPli ? k : k - kPasDuPli) / kPasDuPli;
        const Point2D p = outils_contours::PointSurCubique(c, u);
        // (The tangent as the curve runs there, by a small step either side.)
        const double de = std::max(0.0, u - 1e-4), a = std::min(1.0, u + 1e-4);
        const Point2D p0 = outils_contours::PointSurCubique(c, de), p1 = outils_contours::PointSurCubique(c, a);
        const double l = Distance(p0, p1);
        if (!(l > 1e-12)) return false;
        const Point2D t{(p1.x - p0.x) / l, (p1.y - p0.y) / l};
        o[static_cast<size_t>(k)] = {p.x - t.y * cote * w / 2, p.y + t.x * cote * w / 2};
    }
    return true;
}

// Where two such lines first meet: the least sum of the two parameters (0 at
// the fold, 1 at the middle point, 2 at the far crossing), and that point.
struct RencontreAuPli {
    Point2D x{};
    double u1 = 0, u2 = 0;
};
std::optional<RencontreAuPli> RencontrerAuPli(const LigneDuPli& o1, const LigneDuPli& o2) {
    RencontreAuPli r;
    int i1 = 0, i2 = 0;
    if (!contours_classiques::PremiereRencontre(o1.data(), o2.data(), 2 * kPasDuPli, -1, r.u1, r.u2, i1, i2, r.x))
        return std::nullopt;
    return r;
}

// Edge e from the point x on (or up to x, with `jusqua`): cut where it runs
// nearest x (sampled at 1/kPasDuPli steps, then halved down), its end there
// put at x.
Bord CoupeAuPoint(const Bord& e, Point2D x, bool jusqua) {
    const Cubic c{e.debut, e.controle1, e.controle2, e.fin};
    auto ecart = [&](double u) { return Distance(outils_contours::PointSurCubique(c, u), x); };
    double t = 0;
    for (int k = 1; k <= kPasDuPli; ++k)
        if (ecart(double(k) / kPasDuPli) < ecart(t)) t = double(k) / kPasDuPli;
    for (double pas = 0.5 / kPasDuPli; pas > 1e-9; pas /= 2) {
        if (t - pas >= 0 && ecart(t - pas) < ecart(t)) t -= pas;
        else if (t + pas <= 1 && ecart(t + pas) < ecart(t)) t += pas;
    }
    auto entre = [](Point2D a, Point2D b, double u) { return Point2D{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; };
    const Point2D p01 = entre(c.p0, c.p1, t), p12 = entre(c.p1, c.p2, t), p23 = entre(c.p2, c.p3, t);
    const Point2D p012 = entre(p01, p12, t), p123 = entre(p12, p23, t);
    return jusqua ? Bord{c.p0, p01, p012, x} : Bord{x, p123, p23, c.p3};
}

}  // namespace

std::vector<std::optional<double>> ChangementsDeNiveau(const DocumentModel& doc, Methode methode, bool passerLesCoins) {
    const BoutsDuRun bouts(doc, methode, doc.ListeParametresCourbeBooleanWindow[2], true, passerLesCoins);
    std::vector<std::optional<double>> partages(bouts.Lignes());
    for (size_t r = 1; r < partages.size(); ++r) partages[r] = bouts[static_cast<int>(r)].partage;
    return partages;
}

void CalculContoursEtoiles(DocumentModel& doc, Methode methode, const ObservateurContours& observateur) {
    // What the run gives back at its end.
    const EtatDuRun etat(doc);

    // (This run fills in the last run's shapes again.)
    ReprisesDeFormes reprises(NouveauxCalquesDuRun(doc));

    // Each document computes with its own switches.
    const bool afficherCoins = doc.ListeParametresCourbeBooleanWindow[2];
    const bool entortillement = doc.ListeParametresCourbeBooleanWindow[3];
    const bool torsion = doc.ListeParametresCourbeBooleanWindow[4];
    const bool parBoucle = doc.ListeParametresCouleursBooleanWindow[1];
    const int divisions = std::clamp<int>(doc.NbDivisions, 0, ModuleExportIllustrator::kMaxDivisions);
    const int sousMorceaux = 1 << divisions;
    const int bandes = std::max<int>(doc.NombreBandesDegrade, 0);
    const double largeurTotale = doc.LargeurBande;
    const bool voronoi = methode == Methode::Voronoi;

    CouleursDesBoucles couleurs(doc, parBoucle, etat.base);
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const int lignes = table.Ubound1();

    const BoutsDuRun bouts(doc, methode, afficherCoins);

    // The room one task computes its traits in, kept from trait to trait.
    struct Brouillon {
        std::vector<Cubic> demiA, demiB;
        // The ends each band reached on the sub-piece before, in the same
        // trait.
        std::vector<BordsBande> fins;
        // The ends of the folds this trait draws, by band, before its pieces.
        std::vector<PieceDuTrait> bouts;
    };
    // Computes the pieces of trait row r (see CalculerPuisDessiner).
    auto calculer = [&](int r, Brouillon& br, std::vector<PieceDuTrait>& pieces) {
        pieces.clear();
        const BoutsDuTrait& bt = bouts[r];
        const double angleCoin = bt.angle;
        if (!bt.dessine) return false;

        std::vector<Cubic>& demiA = br.demiA;
        std::vector<Cubic>& demiB = br.demiB;
        const Point2D p0 = bt.P(1), c1 = bt.P(3), c2 = bt.P(11), pm = bt.P(9);
        const Point2D c3 = bt.P(13), c4 = bt.P(7), p1 = bt.P(5);
        ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p0, c1, c2, pm}, divisions, demiA);
        ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p1, c4, c3, pm}, divisions, demiB);
        // A trait whose change of level moves: the halves meet there (whole
        // halves only; a half cut into sub-pieces keeps its middle point).
        if (bt.partage) {
            demiA[0] = MoitieJusqua(p0, pm, p1, *bt.partage);
            demiB[0] = MoitieJusqua(p1, pm, p0, Distance(p0, pm) + Distance(pm, p1) - *bt.partage);
        }

        TraitEtoile t;
        t.methode = methode;
        t.lienA = bt.bouts[0].lien;
        t.lienB = bt.bouts[1].lien;
        t.coupeCoin = doc.AngleLimiteCoin < angleCoin;
        t.angleTangente = doc.AngleTangenteCoin;
        // A narrow corner's chord whose tip the median moved off it (where
        // it crosses a strand too flat) is drawn as a star tip.
        t.largeAuCoin = !voronoi || doc.AngleLimiteVoronoi < angleCoin || !SurLaCorde(p0, pm, p1);
        t.corde = Confondus(p0, p1) ? bt.cordeJK : Direction(p0, p1);
        t.marcheA = bt.bouts[0].Marche(0);
        t.marcheB = bt.bouts[1].Marche(1);
        t.formeA = bt.bouts[0].forme;
        t.formeB = bt.bouts[1].forme;
        t.droiteA = bt.bouts[0].droite;
        t.droiteB = bt.bouts[1].droite;
        t.dessusA = bt.bouts[0].dessus;
        t.dessusB = bt.bouts[1].dessus;

        br.fins.resize(static_cast<size_t>(bandes));
        br.bouts.clear();
        for (int s = 1; s <= sousMorceaux; ++s) {
            Cubic a = demiA[static_cast<size_t>(s) - 1];
            Cubic b = demiB[static_cast<size_t>(s) - 1];
            const bool premier = s == 1, dernier = s == sousMorceaux;
            for (int bande = 0; bande < bandes; ++bande) {
                const double w = (largeurTotale / bandes) * (bandes - bande);
                BordsBande& f = br.fins[static_cast<size_t>(bande)];
                BordsBande bords = CalculBordsBande(t, a, b, premier, dernier, w, premier ? nullptr : &f);
                // At a fold whose short half's inner edge meets the other
                // trait's only past its middle point (on its next half), the
                // two bands, laid on each other, would overlap round that
                // middle point: both inner edges end where they meet, as at
                // a V. The long half's inner edge starts there; the short
                // one's at the fold has no length, and its tip is moved
                // there. The fold's end then runs along the square cut from
                // one outer edge to the other and closes on that meeting.
                std::array<std::optional<Point2D>, 2> rencontre, autreDehors;
                for (int moitie = 0; moitie < 2 && sousMorceaux == 1 && !bt.partage; ++moitie) {
                    const Bout& ici = bt.bouts[static_cast<size_t>(moitie)];
                    if (!ici.pliR || ici.pliR == r) continue;
                    const BoutsDuTrait& lautre = bouts[ici.pliR];
                    if (lautre.partage) continue;
                    const Bout& la = lautre.bouts[static_cast<size_t>(ici.pliM)];
                    const double x = ici.unitaire.x * la.unitaire.y - ici.unitaire.y * la.unitaire.x;
                    if (x == 0) continue;
                    auto moities = [](const CheminDuTrait& c, int m) {
                        return m == 0 ? std::pair{Cubic{c[0], c[1], c[2], c[3]}, Cubic{c[3], c[4], c[5], c[6]}}
                                      : std::pair{Cubic{c[6], c[5], c[4], c[3]}, Cubic{c[3], c[2], c[1], c[0]}};
                    };
                    const auto [demiIci, resteIci] = moities(bt.Chemin(), moitie);
                    const auto [demiLa, resteLa] = moities(lautre.Chemin(), ici.pliM);
                    const double cote = x > 0 ? 1 : -1;
                    LigneDuPli oIci, oLa;
                    if (!LigneAuPli(demiIci, resteIci, cote, w, oIci) || !LigneAuPli(demiLa, resteLa, -cote, w, oLa))
                        continue;
                    // (The same point from both rows: the earlier one's line first.)
                    const bool avant = r < ici.pliR;
                    std::optional<RencontreAuPli> m = avant ? RencontrerAuPli(oIci, oLa) : RencontrerAuPli(oLa, oIci);
                    if (!m) continue;
                    if (!avant) std::swap(m->u1, m->u2);
                    const bool court = m->u1 >= 1 && m->u1 < 2 && m->u2 < 1;
                    const bool long_ = m->u1 < 1 && m->u2 >= 1 && m->u2 < 2;
                    if (!court && !long_) continue;
                    // (The short trait must run on straight through its middle
                    // point or turn there away from the other trait: on the
                    // inner side of its turn the edge lines of its halves
                    // meet short of the tip, and the edge would run on past
                    // that meeting and back.)
                    // (Weighed alike from both rows.)
                    {
                        const CheminDuTrait c = court ? bt.Chemin() : lautre.Chemin();
                        const int mc = court ? moitie : ici.pliM;
                        const Point2D avantPm = mc == 0 ? c[2] : c[4], apresPm = mc == 0 ? c[4] : c[2];
                        const double tour = (c[3].x - avantPm.x) * (apresPm.y - c[3].y) -
                                            (c[3].y - avantPm.y) * (apresPm.x - c[3].x);
                        const double ordre = Distance(avantPm, c[3]) * Distance(c[3], apresPm);
                        const bool aGaucheDuCourt = court ? x > 0 : x < 0;
                        if (std::fabs(tour) > 1e-9 * ordre && (tour > 0) == aGaucheDuCourt) continue;
                    }
                    Bord* ceux[2] = {moitie == 0 ? &bords.bord1A : &bords.bord1B,
                                     moitie == 0 ? &bords.bord2A : &bords.bord2B};
                    auto aGauche = [&](Point2D e) {
                        return ici.unitaire.x * (e.y - ici.s.y) - ici.unitaire.y * (e.x - ici.s.x) > 0;
                    };
                    const int dedans = aGauche(ceux[0]->debut) == (x > 0) ? 0 : 1;
                    Bord& e = *ceux[dedans];
                    if (long_) {
                        e = CoupeAuPoint(e, m->x, false);
                    } else {
                        e = Bord{m->x, m->x, m->x, m->x};
                        Bord& suite = dedans == 0 ? (moitie == 0 ? bords.bord1B : bords.bord1A)
                                                  : (moitie == 0 ? bords.bord2B : bords.bord2A);
                        suite = CoupeAuPoint(suite, m->x, true);
                    }
                    rencontre[static_cast<size_t>(moitie)] = m->x;
                    for (int b = 1; b <= 2; ++b) {
                        const Point2D o = DebutDeBord(la.forme, ici.pliM == 0 ? Extremite::Premiere : Extremite::Seconde,
                                                      b, la.s, la.lien, la.Marche(ici.pliM), w, la.droite);
                        const double c = la.unitaire.x * (o.y - la.s.y) - la.unitaire.y * (o.x - la.s.x);
                        if ((c > 0) == (x > 0)) autreDehors[static_cast<size_t>(moitie)] = o;
                    }
                }
                // The fold's end: along the square cut, from each edge's start
                // to the middle of the two (sub-piece 0, that half only).
                for (int moitie = 0; moitie < 2 && premier; ++moitie) {
                    if (!bt.bouts[static_cast<size_t>(moitie)].boutDuPli) continue;
                    const Point2D e1 = moitie == 0 ? bords.bord1A.debut : bords.bord1B.debut;
                    const Point2D e2 = moitie == 0 ? bords.bord2A.debut : bords.bord2B.debut;
                    if (rencontre[static_cast<size_t>(moitie)] && autreDehors[static_cast<size_t>(moitie)]) {
                        const Point2D x = *rencontre[static_cast<size_t>(moitie)];
                        const Point2D o1 = Confondus(e1, x) ? e2 : e1, o2 = *autreDehors[static_cast<size_t>(moitie)];
                        const Point2D m{(o1.x + o2.x) / 2, (o1.y + o2.y) / 2};
                        BordsBande bout;
                        bout.bord1A = Bord{o1, Quart(o1, m), Quart(m, o1), m};
                        bout.bord1B = Bord{o2, Quart(o2, m), Quart(m, o2), m};
                        bout.bord2A = bout.bord2B = Bord{x, x, x, x};
                        br.bouts.push_back(PieceDuTrait::Contour(0, bande, bout, moitie == 0, moitie == 1));
                        continue;
                    }
                    const Point2D m{(e1.x + e2.x) / 2, (e1.y + e2.y) / 2};
                    BordsBande bout;
                    bout.bord1A = bout.bord1B = Bord{e1, Quart(e1, m), Quart(m, e1), m};
                    bout.bord2A = bout.bord2B = Bord{e2, Quart(e2, m), Quart(m, e2), m};
                    br.bouts.push_back(PieceDuTrait::Contour(0, bande, bout, moitie == 0, moitie == 1));
                }
                if (entortillement) contours_classiques::EchangeMoitiesBords(bords);
                f = bords;
                pieces.push_back(PieceDuTrait::Contour(s, bande, bords));
            }

            // The twisted median line crosses the narrowest band.
            if (torsion && bandes > 0) {
                const BordsBande& n = br.fins[static_cast<size_t>(bandes) - 1];
                a = Cubic{n.bord2A.debut, n.bord2A.controle1, n.bord1A.controle2, n.bord1A.fin};
                b = Cubic{n.bord1B.debut, n.bord1B.controle1, n.bord2B.controle2, n.bord2B.fin};
            }
            pieces.push_back(PieceDuTrait::Median(s, a, b));
        }
        pieces.insert(pieces.begin(), br.bouts.begin(), br.bouts.end());
        return true;
    };

    // Draws the pieces of trait row r in order (see CalculerPuisDessiner).
    couleurs_boucles::DessinDesPieces dessin{doc, couleurs, etat, observateur, true, torsion, bandes};
    const bool aPart = dessin.APart();
    auto dessiner = [&](int r, const std::vector<PieceDuTrait>& pieces, DestinationMorceaux* destination) {
        dessin(r, Colonne(table, r, Trait::kCodeArrivee), Colonne(table, r, Trait::kCodeDepart),
               couleurs.Boucle(Colonne(table, r, Trait::kBande)), pieces, destination);
    };
    couleurs_boucles::CalculerPuisDessiner<Brouillon>(doc, lignes, aPart, reprises, calculer, dessiner);

    etat.Rendre(doc);
}

}  // namespace contours_etoiles

void B_4_CalculTraitsContoursHankinArray(DocumentModel& doc) {
    contours_etoiles::CalculContoursEtoiles(doc, contours_etoiles::Methode::Hankin, {});
}

void B_4_CalculTraitsContoursVoronoiArray(DocumentModel& doc) {
    contours_etoiles::CalculContoursEtoiles(doc, contours_etoiles::Methode::Voronoi, {});
}

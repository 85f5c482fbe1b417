// The encapsulation outlines: band ends shaped at the links by their codes,
// square or mitred at the middle point, controls joined to the median's
// middle leg; and the frame that the encapsulation and the pen-nib passes
// share: trait rows, sub-pieces, gradient bands, loop colours, the twist
// switches and the pieces handed to the trait piece drawers.
#include "engine/ContoursEncapsulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CouleursDesBoucles.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "framework/core/Text.h"

namespace contours_encapsulation {

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::Pi;
using ModuleDessin::TroisDemiPi;
using outils_contours::Deplacer;
using outils_contours::Majuscule;
using outils_contours::PointADistance;
using outils_contours::PresqueParallele;

enum class Famille { Croisement, CroisementP, MurT, MurL };

// The oriented codes shape their ends as the codes they are variants of; a
// character that is no link code ends like a crossing without shift.
Famille FamilleDuCode(char code, const ReglesExtremites& regles, bool& decale) {
    switch (Majuscule(code)) {
        case '1': case 'R': case 'S':
            decale = regles.decalage;
            return Famille::Croisement;
        case '2':
            decale = regles.decalageP;
            return Famille::CroisementP;
        case '3': case 'T': case 'U':
            decale = false;
            return Famille::MurT;
        case '4': case 'V': case 'W':
            decale = false;
            return Famille::MurL;
        default:
            decale = false;
            return Famille::Croisement;
    }
}

// Whether the edge's end lies half the band (h) beside the median's end leg
// (to rounding), as every square end does.
bool FinACote(const Bord& bord, const Cubic& mediane, double h) {
    const double jx = mediane.p3.x - mediane.p2.x, jy = mediane.p3.y - mediane.p2.y, j = std::hypot(jx, jy);
    const double ecart = std::fabs((bord.fin.x - mediane.p3.x) * jy - (bord.fin.y - mediane.p3.y) * jx);
    return !(j > 0) || std::fabs(ecart / j - h) <= 1e-6 * h;
}

// Where the two end legs of an edge meet, when its controls run back
// against the median's middle leg m1 -> m2 (taken in the strand's direction
// of travel; `sens` +1 for an edge that runs that way, piece A, -1 for one
// that runs against it, piece B), and whether that point lies ahead of each
// end (along its leg, away from the end).
struct JambesQuiRebroussent {
    bool trouvees = false;
    Point2D point;
    bool devantDebut = false, devantFin = false;
};

JambesQuiRebroussent JambesDuBord(const Bord& bord, Point2D m1, Point2D m2, double sens) {
    JambesQuiRebroussent j;
    const Point2D c1 = bord.controle1, c2 = bord.controle2, e1 = bord.debut, e2 = bord.fin;
    const double dx = m2.x - m1.x, dy = m2.y - m1.y;
    if (!(sens * ((c2.x - c1.x) * dx + (c2.y - c1.y) * dy) < 0)) return j;
    const ModuleDessin::IntersectionResult x =
        ModuleDessin::IntersectionXY(e1.x, e1.y, c1.x, c1.y, e2.x, e2.y, c2.x, c2.y);
    if (x.paralleles) return j;
    auto devant = [&](Point2D e, Point2D c) { return (x.x - e.x) * (c.x - e.x) + (x.y - e.y) * (c.y - e.y) > 0; };
    j.trouvees = true;
    j.point = {x.x, x.y};
    j.devantDebut = devant(e1, c1);
    j.devantFin = devant(e2, c2);
    return j;
}

}  // namespace

Point2D DebutDeBord(const ReglesExtremites& regles, char code, Piece piece, int bord, Point2D s, double angleLien,
                    double w) {
    const double t = regles.angleCroisement;
    const double a = angleLien;
    const bool pieceA = piece == Piece::A;
    bool decale = false;
    Famille famille = FamilleDuCode(code, regles, decale);
    double d = w / 2;
    // A shifted crossing whose edge line would not meet the line it must.
    if (decale && famille == Famille::Croisement && PresqueParallele(std::sin(t))) decale = false;
    if (decale && famille == Famille::CroisementP && PresqueParallele(std::sin(DemiPi - t))) decale = false;

    double angle = 0;
    if (famille == Famille::Croisement && decale) {
        d = w / (2 * std::sin(t));
        famille = Famille::MurT;
    } else if (famille == Famille::CroisementP && decale) {
        d = w / (2 * std::sin(DemiPi - t));
        famille = Famille::MurL;
    }
    switch (famille) {
        case Famille::Croisement:
        case Famille::CroisementP:
            // Square to the direction in which the trait crosses the link.
            if (pieceA) angle = bord == 1 ? (a + t) + DemiPi : (a + t) - DemiPi;
            else angle = bord == 1 ? a + (DemiPi - t) : a + (TroisDemiPi - t);
            break;
        case Famille::MurT:
            if (pieceA) angle = bord == 1 ? a + Pi : a;
            else angle = bord == 1 ? a : a + Pi;
            break;
        case Famille::MurL:
            if (pieceA) angle = bord == 1 ? a + DemiPi : a - DemiPi;
            else angle = bord == 1 ? a + DemiPi : a + TroisDemiPi;
            break;
    }
    return PointADistance(s, d, angle);
}

int LimiteCoinDegres(double angleLimiteCoin) {
    const double degres = (angleLimiteCoin * 180.0) / Pi;
    return static_cast<int>(fw::ToInt32(std::round(degres)) % 360);
}

void FinsDeBords(const TraitEncapsulation& trait, const Cubic& a, const Cubic& b, double w, bool dernier,
                 BordsBande& bande) {
    const double h = w / 2;
    const bool coin = dernier && static_cast<double>(trait.limiteCoinDegres) < trait.angleCoin;
    const double t = AngleTrigonometrique(a.p2.x, a.p2.y, a.p3.x, a.p3.y);
    bool mitre = false;
    if (coin) {
        // The corner's line runs from the corner point through the middle
        // point; but where the middle point lies within a quarter band of
        // the corner point (a loop drawn smaller about its crossings until
        // its middle point comes in to its point: at a point of degree two
        // of a free-hand knot with a link taken out, the loop of 296 degrees,
        // drawn in away from the band across the gap, kept its middle point
        // 3.5 px from its point), that line's direction hangs on how far the
        // point lies aside of the loop's axis: it lay along piece A's last
        // leg, and the mitre's inner end fell 0.62 of the band from piece
        // B's median. It runs from the
        // middle of the trait's crossing points through the middle point,
        // the line along which the loop is drawn in.
        const bool rentre = std::hypot(a.p3.x - trait.pointCoin.x, a.p3.y - trait.pointCoin.y) < h / 2;
        const Point2D de = rentre ? trait.milieuDesCroisements : trait.pointCoin;
        const double direction = AngleTrigonometrique(de.x, de.y, a.p3.x, a.p3.y);
        const double cosinus = std::cos(DemiPi - direction + t);
        if (!PresqueParallele(cosinus)) {
            mitre = true;
            const double d = w / (2 * cosinus);
            // Piece B ends at the same two points. Where its tangent leaves
            // the middle point more aslant to the corner's line than piece
            // A's arrives (a frame point off the corner's bisector), the
            // inner end, placed half the band beside piece A's tangent, lies
            // nearer than that beside piece B's, whose last leg runs on past
            // it, and B's inner edge runs in along its median at that
            // distance. The inner end moves on along the line, towards the
            // corner point, to where its mean distance from the two tangents
            // is half the band (at half the band from piece B's, piece A's
            // inner edge would run as far out from its own median). The
            // outer end lies beyond the middle point from piece B's last
            // leg: the middle point is its nearest point of that half.
            double dedans = d, dehors = d;
            std::optional<Point2D> fin1, fin2;
            const double v = AngleTrigonometrique(b.p3.x, b.p3.y, b.p2.x, b.p2.y);
            const double sinusB = std::cos(DemiPi - direction + v);
            const bool jambeB = b.p2.x != b.p3.x || b.p2.y != b.p3.y;
            if (jambeB && !PresqueParallele(sinusB) && (sinusB > 0) == (cosinus > 0)) {
                // Where piece B's tangent leaves more square to the corner's
                // line than piece A's arrives (a tip between links of unlike
                // lengths, round a border point of a free-hand graph), both
                // ends, half the band beside piece A's tangent, lie farther
                // than that beside piece B's: the band's outer corner stood
                // out in a spur, up to 0.68 of the band from piece B's
                // median, and its inner side swelled. Both move in along the
                // line to where their mean distance from the two tangents is
                // half the band.
                const bool biaisB = std::fabs(sinusB) < std::fabs(cosinus);
                if (biaisB)
                    dedans = w / (cosinus + sinusB);
                else
                    dedans = dehors = w / (cosinus + sinusB);
                // No point of the line lies half the band from both tangents
                // when they make unlike angles with it: at the mean, each end
                // lies off the two parallels by (r - 1) / (r + 1) of half the
                // band, r the ratio of the two sines. Where r passes 1.4 (a
                // sixth of half the band; a loop round a point of degree two
                // of a free-hand knot with links taken out, whose links make
                // unlike angles with the corner's line: sines of 0.57 and
                // 0.87 at bands 10, of 0.82 and 0.29 at bands 24), the edge
                // that runs on beside the farther tangent came up to 0.67 of
                // the band from its median, or the nearer 0.30: both ends
                // leave the line for the mitre of the two tangents, where
                // their parallels at half the band meet.
                // Where piece B's tangent is the more aslant, the outer end
                // stays half the band beside piece A's tangent, and so 1 / r
                // of half the band beside piece B's: B's outer edge, which
                // runs in to it along B's last leg, lies 1 - 1 / r of half
                // the band too near its median, past a sixth where r passes
                // 1.2 (loops round the points of free-hand knots at a
                // crossing angle of 60 degrees, r of 1.35 to 1.38 at bands
                // 24: that edge came to 0.36 w from its median): there both
                // ends take the mitre of the two tangents too.
                const double rapport = std::max(std::fabs(sinusB), std::fabs(cosinus)) /
                                       std::min(std::fabs(sinusB), std::fabs(cosinus));
                auto onglet = [&](double cote) -> std::optional<Point2D> {
                    const Point2D pa = PointADistance(a.p3, h, t + cote), pb = PointADistance(b.p3, h, v + cote);
                    const Point2D qa = PointADistance(pa, 1, t), qb = PointADistance(pb, 1, v);
                    const ModuleDessin::IntersectionResult x =
                        ModuleDessin::IntersectionXY(pa.x, pa.y, qa.x, qa.y, pb.x, pb.y, qb.x, qb.y);
                    if (x.paralleles) return std::nullopt;
                    return Point2D{x.x, x.y};
                };
                if (rapport > (biaisB ? 1.2 : 1.4)) {
                    fin1 = onglet(DemiPi);
                    fin2 = onglet(-DemiPi);
                }
            }
            // (The inner end lies towards the corner point: edge 2's for a
            // positive distance, edge 1's for a negative one.)
            bande.bord1A.fin = PointADistance(a.p3, d > 0 ? dehors : dedans, direction);
            bande.bord2A.fin = PointADistance(a.p3, d > 0 ? dedans : dehors, direction - Pi);
            if (fin1 && fin2) bande.bord1A.fin = *fin1, bande.bord2A.fin = *fin2;
        }
    }
    if (!mitre) {
        bande.bord1A.fin = PointADistance(a.p3, h, t + DemiPi);
        bande.bord2A.fin = PointADistance(a.p3, h, t - DemiPi);
    }
    if (dernier) {
        bande.bord1B.fin = bande.bord1A.fin;
        bande.bord2B.fin = bande.bord2A.fin;
    } else {
        const double u = AngleTrigonometrique(b.p3.x, b.p3.y, b.p2.x, b.p2.y);
        bande.bord1B.fin = PointADistance(b.p3, h, u + DemiPi);
        bande.bord2B.fin = PointADistance(b.p3, h, u - DemiPi);
    }
    bande.bord1A.controle2 = Deplacer(a.p2, a.p3, bande.bord1A.fin);
    bande.bord2A.controle2 = Deplacer(a.p2, a.p3, bande.bord2A.fin);
    bande.bord1B.controle2 = Deplacer(b.p2, b.p3, bande.bord1B.fin);
    bande.bord2B.controle2 = Deplacer(b.p2, b.p3, bande.bord2B.fin);
}

void Jonctions(const Cubic& a, const Cubic& b, double w, BordsBande& bande) {
    const double h = w / 2;
    // (`sens`: +1 where the edge runs in the direction of travel, piece A;
    // -1 where it runs against it, piece B.)
    // (`mediane`: the median sub-cubic the edge goes with.)
    auto joindre = [h](Point2D m1, Point2D m2, double cote, double sens, const Cubic& mediane, Bord& bord) {
        const double dx = m2.x - m1.x, dy = m2.y - m1.y;
        const double longueur = std::hypot(dx, dy);
        if (!(longueur > 0)) return;
        const double m = AngleTrigonometrique(m1.x, m1.y, m2.x, m2.y) + cote;
        const Point2D q1 = PointADistance(m1, h, m), q2 = PointADistance(m2, h, m);
        const bool aCote = FinACote(bord, mediane, h);
        auto glisser = [&](Point2D e, Point2D& c, bool fin) {
            const double ex = c.x - e.x, ey = c.y - e.y;
            const double l = std::hypot(ex, ey);
            // Two lines within one degree of parallel meet far away or not at
            // all. A leg of no length (the control on its end) is the vertical
            // line through the end: the control moves to the point of the
            // moved middle leg straight above or below the end, unless that
            // leg runs within a degree of vertical.
            if (l > 0 && PresqueParallele((ex * dy - ey * dx) / (l * longueur))) return;
            const ModuleDessin::IntersectionResult r =
                ModuleDessin::IntersectionXY(e.x, e.y, c.x, c.y, q1.x, q1.y, q2.x, q2.y);
            // An end that does not lie half the band's width beside the
            // median's end leg (at the middle point piece B ends where piece
            // A's tangent puts the mitre) meets a nearly parallel moved middle
            // leg far away: a join that would carry the control further from
            // its end than twice its leg and the middle leg together leaves
            // it where it was. Such an end can also lie past the moved middle
            // leg (the inner end of a wide corner, drawn in along the mitre
            // towards the corner point): a join there would put the control
            // behind its end, and the edge would come back to its end on
            // itself in a small loop; the control stays where it was.
            if (r.paralleles || std::hypot(r.x - e.x, r.y - e.y) > 2 * (l + longueur)) return;
            if (fin && !aCote && l > 0 && (r.x - e.x) * ex + (r.y - e.y) * ey < 0) return;
            c = {r.x, r.y};
        };
        glisser(bord.debut, bord.controle1, false);
        glisser(bord.fin, bord.controle2, true);
        // On the inner side of a turn the middle leg, moved in by half the
        // band, can be too short to hold the two joins: the second comes
        // before the first, and the edge, whose controls then run back
        // against the median's, kinks in towards it. Both controls take
        // the point where the two end legs meet, the corner the moved legs
        // make once the middle one has shrunk to nothing, when it lies
        // ahead of both ends.
        const JambesQuiRebroussent j = JambesDuBord(bord, m1, m2, sens);
        if (j.trouvees && j.devantDebut && j.devantFin) bord.controle1 = bord.controle2 = j.point;
    };
    // Both middle legs taken in the strand's direction of travel.
    joindre(a.p1, a.p2, DemiPi, 1, a, bande.bord1A);
    joindre(b.p2, b.p1, DemiPi, -1, b, bande.bord1B);
    joindre(a.p1, a.p2, -DemiPi, 1, a, bande.bord2A);
    joindre(b.p2, b.p1, -DemiPi, -1, b, bande.bord2B);
}

void RedresserLesCrochets(const Cubic& a, const Cubic& b, double w, BordsBande& bande) {
    auto redresser = [w](Point2D m1, Point2D m2, double sens, const Cubic& mediane, Bord& bord) {
        if (!FinACote(bord, mediane, w / 2)) return;
        const JambesQuiRebroussent j = JambesDuBord(bord, m1, m2, sens);
        if (!j.trouvees || !j.devantDebut || j.devantFin) return;
        const Point2D e1 = bord.debut, e2 = bord.fin;
        const double l = std::hypot(bord.controle1.x - e1.x, bord.controle1.y - e1.y);
        const double quart = std::hypot(e2.x - e1.x, e2.y - e1.y) / 4;
        bord.controle1 = {e1.x + (bord.controle1.x - e1.x) / l * quart, e1.y + (bord.controle1.y - e1.y) / l * quart};
        bord.controle2 = outils_contours::Quart(e2, e1);
    };
    redresser(a.p1, a.p2, 1, a, bande.bord1A);
    redresser(b.p2, b.p1, -1, b, bande.bord1B);
    redresser(a.p1, a.p2, 1, a, bande.bord2A);
    redresser(b.p2, b.p1, -1, b, bande.bord2B);
}

BordsBande BordsEncapsulation(const TraitEncapsulation& trait, const Cubic& a, const Cubic& b, bool premier,
                              bool dernier, double w, const BordsBande* precedente) {
    BordsBande bande;
    auto debuts = [&](int bord) {
        Bord& bordA = bord == 1 ? bande.bord1A : bande.bord2A;
        Bord& bordB = bord == 1 ? bande.bord1B : bande.bord2B;
        if (premier || !precedente) {
            ReglesExtremites reglesA = trait.regles, reglesB = trait.regles;
            reglesA.angleCroisement += trait.tourArrivee;
            reglesB.angleCroisement -= trait.tourDepart;
            bordA.debut = DebutDeBord(reglesA, trait.codeA, Piece::A, bord, a.p0, trait.angleLienArrivee, w);
            bordB.debut = DebutDeBord(reglesB, trait.codeB, Piece::B, bord, b.p0, trait.angleLienDepart, w);
        } else {
            bordA.debut = (bord == 1 ? precedente->bord1A : precedente->bord2A).fin;
            bordB.debut = (bord == 1 ? precedente->bord1B : precedente->bord2B).fin;
        }
        bordA.controle1 = Deplacer(a.p1, a.p0, bordA.debut);
        bordB.controle1 = Deplacer(b.p1, b.p0, bordB.debut);
    };
    debuts(1);
    debuts(2);
    FinsDeBords(trait, a, b, w, dernier, bande);
    Jonctions(a, b, w, bande);
    if (premier)
        for (Bord* e : {&bande.bord1A, &bande.bord2A, &bande.bord1B, &bande.bord2B}) {
            const bool pieceA = e == &bande.bord1A || e == &bande.bord2A;
            const std::optional<Cubic>& autre = pieceA ? trait.autreA : trait.autreB;
            if (autre) {
                contours_classiques::TournerLeDebut(*e, pieceA ? a : b, pieceA ? trait.demiA : trait.demiB, *autre, w,
                                                    trait.partDuPremier);
                contours_classiques::SuivreLeDecalageDerriere(*e, pieceA ? a : b, w);
            }
            if (const std::optional<Cubic>& coude = pieceA ? trait.coudeA : trait.coudeB)
                contours_classiques::CouderLeDebut(*e, pieceA ? a : b, pieceA ? trait.demiA : trait.demiB, *coude, w,
                                                   trait.partDuPremier);
        }
    // At a wall the inner edges start where the halves fold the offsets, as
    // the classic curved outlines start them. An edge started so next to
    // the end of a half about as short as the band is wide took the
    // controls of the rest of its half, which, moved to its two ends 2 px
    // apart, looped it (0.1 w, a knot of free-hand walls): drawn in, as at
    // a V's stub.
    if (premier && (trait.suiteAuMurA || trait.suiteAuMurB)) {
        const BordsBande avant = bande;
        contours_classiques::PlierAuxMurs(a, b, trait.demiA, trait.demiB, trait.suiteAuMurA, trait.resteAuMurA,
                                          trait.suiteAuMurB, trait.resteAuMurB, w, trait.partDuPremier, dernier,
                                          bande);
        for (auto [e, e0] : {std::pair{&bande.bord1A, &avant.bord1A}, std::pair{&bande.bord2A, &avant.bord2A},
                             std::pair{&bande.bord1B, &avant.bord1B}, std::pair{&bande.bord2B, &avant.bord2B}})
            if (e->debut.x != e0->debut.x || e->debut.y != e0->debut.y) contours_classiques::RentrerLesControles(*e);
    }
    return bande;
}

// ---- The frame of both passes ---------------------------------------------------

namespace {

using contours_classiques::ObservateurContours;

using couleurs_boucles::CouleursDesBoucles;
using couleurs_boucles::EtatDuRun;
using couleurs_boucles::NouveauxCalquesDuRun;
using couleurs_boucles::PieceDuTrait;

Point2D PointDuTrait(const DoubleArray2D& t, int r, int cx) { return {t(r, cx), t(r, cx + 1)}; }

using outils_contours::Canonique;

enum class Methode { Encapsulation, Plume };

// The room one thread computes its traits in, kept from trait to trait.
struct Brouillon {
    std::vector<Cubic> demiA, demiB;
    std::vector<Cubic> bord1A, bord1B, bord2A, bord2B;  // the median under each edge, ending apart
    std::vector<BordsBande> fins;
    std::vector<BordsBande> lignesBords;  // by sub-piece, then band
    std::vector<contours_classiques::Bord*> a1, b1, a2, b2;
};

void Parcours(DocumentModel& doc, Methode methode, const ObservateurContours& observateur) {
    const bool plume = methode == Methode::Plume;
    // What the pass gives back at its end.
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
    const double anglePlume = doc.AnglePLume;

    // What every trait of the run starts from.
    TraitEncapsulation traitDuRun;
    traitDuRun.regles = {doc.AngleCroisement, doc.DeltaCroisement != 0.0, doc.DeltaCroisementP != 0.0};
    traitDuRun.limiteCoinDegres = LimiteCoinDegres(doc.AngleLimiteCoin);

    CouleursDesBoucles couleurs(doc, parBoucle, etat.base);
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int lignes = table.Ubound1();
    const bool colonnesCompletes = table.Ubound2() >= Trait::kBande;

    // The traits that meet at the shifted crossings "2".
    std::optional<contours_classiques::DemisAuxTournants> tournants;
    if (!plume && traitDuRun.regles.decalageP) tournants.emplace(table);
    // The halves that meet at the shifted crossings "1", where the strand
    // turns on the link, and that run on across the walls.
    std::optional<contours_classiques::DemisAuxCroisements> croisements;
    if (!plume && (traitDuRun.regles.decalage || contours_classiques::AvecDesMurs(table)))
        croisements.emplace(table, false);

    // The pen nib leaves out the corners wider than the limit but while the
    // document shows them.
    auto montreEnPlume = [&](int r) {
        return !((table(r, Trait::kAngle) * Pi) / 180.0 > doc.AngleLimiteCoin) || afficherCoins;
    };
    // Where the pen may turn back: the strands' own points.
    std::optional<DemisSeulsAuPoint> seuls;
    if (plume && colonnesCompletes) seuls.emplace(table, montreEnPlume);

    // Computes the pieces of trait row r in `pieces`; false where the row is
    // not drawn. Reads the table and the run's settings only, so that traits
    // are computed side by side.
    auto calculer = [&](int r, Brouillon& br, std::vector<PieceDuTrait>& pieces) {
        pieces.clear();
        const double codeAmont = fw::ToInt32(table(r, Trait::kCodeArrivee));
        const double codeAval = fw::ToInt32(table(r, Trait::kCodeDepart));
        const char codeA = CodeDuMorceau(codeAmont), codeB = CodeDuMorceau(codeAval);
        TraitEncapsulation trait = traitDuRun;
        trait.codeA = codeA;
        trait.codeB = codeB;
        trait.angleCoin = table(r, Trait::kAngle);
        trait.tourArrivee = table.Ubound2() >= Trait::kTourDepart ? table(r, Trait::kTourArrivee) : 0.0;
        trait.tourDepart = table.Ubound2() >= Trait::kTourDepart ? table(r, Trait::kTourDepart) : 0.0;

        bool montre = true;
        if (plume) {
            montre = montreEnPlume(r);
        } else {
            // The link ends follow the trait's own points of the graph; a row
            // naming a point the graph does not hold is left out.
            const int j = fw::ToInt32(table(r, Trait::kPointArrivee));
            const int i = fw::ToInt32(table(r, Trait::kPointCoin));
            const int k = fw::ToInt32(table(r, Trait::kPointDepart));
            const int n = graphe.ListCount();
            montre = j >= 1 && j <= n && i >= 1 && i <= n && k >= 1 && k <= n;
            if (montre) {
                const Point2D amont{graphe.X(j - 1), graphe.Y(j - 1)};
                const Point2D coin{graphe.X(i - 1), graphe.Y(i - 1)};
                const Point2D aval{graphe.X(k - 1), graphe.Y(k - 1)};
                trait.pointCoin = coin;
                trait.angleLienArrivee = AngleTrigonometrique(amont.x, amont.y, coin.x, coin.y);
                trait.angleLienDepart = AngleTrigonometrique(coin.x, coin.y, aval.x, aval.y);
            }
        }
        if (!montre) return false;

        std::vector<Cubic>& demiA = br.demiA;
        std::vector<Cubic>& demiB = br.demiB;
        const Point2D p0 = PointDuTrait(table, r, 1), c1 = PointDuTrait(table, r, 3);
        const Point2D c2 = PointDuTrait(table, r, 11), pm = PointDuTrait(table, r, 9);
        const Point2D c3 = PointDuTrait(table, r, 13), c4 = PointDuTrait(table, r, 7);
        const Point2D p1 = PointDuTrait(table, r, 5);
        trait.milieuDesCroisements = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
        ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p0, c1, c2, pm}, divisions, demiA);
        ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p1, c4, c3, pm}, divisions, demiB);
        if (tournants || croisements) {
            trait.demiA = Cubic{p0, c1, c2, pm};
            trait.demiB = Cubic{p1, c4, c3, pm};
            trait.partDuPremier = 1.0 / sousMorceaux;
        }
        if (tournants) {
            trait.autreA = tournants->Autre(table, r, contours_classiques::Extremite::Premiere, false);
            trait.autreB = tournants->Autre(table, r, contours_classiques::Extremite::Seconde, false);
        }
        if (croisements) {
            // (Where DebutDeBord starts the edges w / (2 sin) out on the link.)
            auto coude = [&](char code) {
                bool decale = false;
                return FamilleDuCode(code, trait.regles, decale) == Famille::Croisement && decale;
            };
            if (coude(codeA)) trait.coudeA = croisements->Autre(table, r, contours_classiques::Extremite::Premiere);
            if (coude(codeB)) trait.coudeB = croisements->Autre(table, r, contours_classiques::Extremite::Seconde);
            // (And the strand's next half across a wall, with the rest of
            // its trait.)
            auto mur = [&](char code) {
                bool decale = false;
                const Famille f = FamilleDuCode(code, trait.regles, decale);
                return f == Famille::MurT || f == Famille::MurL;
            };
            if (mur(codeA))
                trait.suiteAuMurA =
                    croisements->Suivant(table, r, contours_classiques::Extremite::Premiere, &trait.resteAuMurA);
            if (mur(codeB))
                trait.suiteAuMurB =
                    croisements->Suivant(table, r, contours_classiques::Extremite::Seconde, &trait.resteAuMurB);
        }
        // A pen nib trait whose edges end apart (columns 23 to 25): each edge
        // follows the trait's cubic, halved at `milieu`, up to its own end.
        const bool aPart = plume && table.Ubound2() >= Trait::kCoupeMilieu && table(r, Trait::kCoupeBord1) > 0;
        // (The trait's cubic, halved at `milieu` into the two halves.)
        Cubic entiere{};
        if (aPart) {
            const double u = table(r, Trait::kCoupeMilieu);
            entiere = Cubic{p0, {p0.x + (c1.x - p0.x) / u, p0.y + (c1.y - p0.y) / u},
                            {p1.x + (c4.x - p1.x) / (1 - u), p1.y + (c4.y - p1.y) / (1 - u)}, p1};
            auto jusqua = [&](int colonne, std::vector<Cubic>& a, std::vector<Cubic>& b) {
                Cubic x, y;
                outils_contours::CouperCubique(entiere, table(r, colonne), x, y);
                ModuleExportIllustrator::DiviserCourbeBezierNXY(x, divisions, a);
                ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{y.p3, y.p2, y.p1, y.p0}, divisions, b);
            };
            jusqua(Trait::kCoupeBord1, br.bord1A, br.bord1B);
            jusqua(Trait::kCoupeBord2, br.bord2A, br.bord2B);
        }

        // One outline piece of band `bande` as sub-piece s, a half left out
        // where only the other is drawn.
        auto ajouter = [&](const BordsBande& bords, int bande, bool avecA, bool avecB, int s) {
            pieces.push_back(PieceDuTrait::Contour(s, bande, bords, avecA, avecB));
        };

        // The bands of every sub-piece first: the inner edges of the middle
        // are cut where they cross before they are drawn.
        br.fins.resize(static_cast<size_t>(bandes));
        br.lignesBords.resize(static_cast<size_t>(sousMorceaux) * static_cast<size_t>(bandes));
        auto bordsDe = [&](int s, int bande) -> BordsBande& {
            return br.lignesBords[static_cast<size_t>(s - 1) * static_cast<size_t>(bandes) + static_cast<size_t>(bande)];
        };
        for (int s = 1; s <= sousMorceaux; ++s) {
            const Cubic& a = demiA[static_cast<size_t>(s) - 1];
            const Cubic& b = demiB[static_cast<size_t>(s) - 1];
            const bool premier = s == 1, dernier = s == sousMorceaux;
            for (int bande = 0; bande < bandes; ++bande) {
                const double w = (largeurTotale / bandes) * (bandes - bande);
                BordsBande& carry = br.fins[static_cast<size_t>(bande)];
                BordsBande& bords = bordsDe(s, bande);
                const size_t k = static_cast<size_t>(s) - 1;
                bords = !plume ? BordsEncapsulation(trait, a, b, premier, dernier, w, premier ? nullptr : &carry)
                        : aPart ? BordsPlume(br.bord1A[k], br.bord1B[k], br.bord2A[k], br.bord2B[k], w, anglePlume)
                                : BordsPlume(a, b, w, anglePlume);
                // (The edges' construction strays from the halves' offsets
                // where a half turns hard or unevenly: see
                // SuivreLesDecalages.)
                if (!plume && !entortillement) {
                    contours_classiques::SuivreLesDecalages(bords.bord1A, bords.bord2A, a, w);
                    contours_classiques::SuivreLesDecalages(bords.bord1B, bords.bord2B, b, w);
                }
                if (entortillement) contours_classiques::EchangeMoitiesBords(bords);
                carry.bord1A.fin = Canonique(bords.bord1A.fin);
                carry.bord1B.fin = Canonique(bords.bord1B.fin);
                carry.bord2A.fin = Canonique(bords.bord2A.fin);
                carry.bord2B.fin = Canonique(bords.bord2B.fin);
            }
        }
        // Round a turn tighter than half the band (a short half from a wall
        // into the turn) the edges of its inner side cross before the square
        // ends of the middle point and would run on past each other into a
        // spur: they end where they cross (as the classic outlines do). At a
        // mitred middle the ends lie on the line from the corner point; when
        // the corner's crossings lie so near the point (a crossing angle of
        // 30 degrees with a shift towards it) that the edges of the inner
        // side start within half a band of it while their ends lie farther
        // out, they cross on that line near the point, up to a band short of
        // their ends, and loop on out to them and back: they end at that
        // crossing too (not round a dead end, whose loop's edges cross where
        // the loop crosses itself; see below for its tip). Not the pen
        // nib's edges, moved copies of the median line; not twisted edges,
        // which cross by design.
        const bool mitre = static_cast<double>(trait.limiteCoinDegres) < trait.angleCoin;
        if (!plume && !entortillement) {
            auto& a1 = br.a1;
            auto& b1 = br.b1;
            auto& a2 = br.a2;
            auto& b2 = br.b2;
            for (auto* v : {&a1, &b1, &a2, &b2}) v->resize(static_cast<size_t>(sousMorceaux));
            for (int bande = 0; bande < bandes; ++bande) {
                for (int s = 1; s <= sousMorceaux; ++s) {
                    BordsBande& q = bordsDe(s, bande);
                    const size_t k = static_cast<size_t>(s) - 1;
                    a1[k] = &q.bord1A;
                    b1[k] = &q.bord1B;
                    a2[k] = &q.bord2A;
                    b2[k] = &q.bord2B;
                }
                const double w = (largeurTotale / bandes) * (bandes - bande);
                if (mitre && trait.angleCoin >= 360) {
                    // Round a dead end the two halves come in to the tip
                    // side by side nearer than the band (at the end of a
                    // longitudinal wall, where they run along both sides of
                    // the link), curving in to it: their inner offsets meet
                    // well short of the tip, and the inner end, placed half
                    // the band beside the two end tangents, lay 0.35 to 0.37
                    // w from both median lines (bands 20 and 24), the edges
                    // running in to it nearer than half the band. The inner
                    // edges then follow their halves' offsets to where those
                    // meet, as the interpolation edges do round a tip
                    // (contours_classiques::SuivreLeDecalageAuMilieu): only
                    // where that end comes nearer than 0.9 w/2 to a median
                    // line, so that the outer ones, and every tip whose
                    // inner end keeps its distance, stay as they are.
                    contours_classiques::SuivreLeDecalageAuMilieu(a1.data(), b1.data(), demiA.data(), demiB.data(),
                                                                  sousMorceaux, w);
                    contours_classiques::SuivreLeDecalageAuMilieu(a2.data(), b2.data(), demiA.data(), demiB.data(),
                                                                  sousMorceaux, w);
                    continue;
                }
                if (mitre) {
                    // (Only between two crossings, where both edges start
                    // within half a band of the corner point and end farther
                    // off: elsewhere the mitred ends keep their place on the
                    // corner's line.)
                    auto pres = [&](Point2D q) {
                        return std::hypot(q.x - trait.pointCoin.x, q.y - trait.pointCoin.y) < w / 2;
                    };
                    auto croisement = [](char code) {
                        const char c = outils_contours::Majuscule(code);
                        return c == '1' || c == '2' || c == 'R' || c == 'S';
                    };
                    const bool croisements = croisement(trait.codeA) && croisement(trait.codeB);
                    for (auto [ea, eb] : {std::pair{&a1, &b1}, std::pair{&a2, &b2}})
                        if (croisements && pres(ea->front()->debut) && pres(eb->front()->debut) &&
                            !pres(ea->back()->fin))
                            contours_classiques::CoupeInterieureAuMilieu(ea->data(), eb->data(), sousMorceaux, w, w);
                    // Round a border point, where a half runs in to the
                    // mitre through an S (from a crossing "2" shifted
                    // sideways 0.3: a first leg of 100 to 130 px, a turn of
                    // 130 to 140 degrees one way, then 80 to 90 back), the
                    // edges, its control polygon moved out, bulged out of
                    // its band through the last bend: the inner one up to
                    // 0.67 w from the median line, the outer one up to 0.65
                    // w. The inner edges, whose ends lie towards the point
                    // the corner's line comes from (see FinsDeBords),
                    // follow their halves' offsets; the outer edges of the
                    // last sub-piece take the fit of SuivreLesDecalages
                    // wherever they stray from their halves' offsets. (Only
                    // at the mitres wider than a half turn, where this was
                    // measured.)
                    if (!(trait.angleCoin > 180)) continue;
                    const Point2D pm = demiA.back().p3;
                    const Point2D de = std::hypot(pm.x - trait.pointCoin.x, pm.y - trait.pointCoin.y) < w / 4
                                           ? trait.milieuDesCroisements
                                           : trait.pointCoin;
                    const Point2D fin = a1.back()->fin;
                    const bool dedans1 = (fin.x - pm.x) * (de.x - pm.x) + (fin.y - pm.y) * (de.y - pm.y) > 0;
                    contours_classiques::SuivreLeDecalageDansLOnglet(dedans1 ? a1.data() : a2.data(),
                                                                     dedans1 ? b1.data() : b2.data(), demiA.data(),
                                                                     demiB.data(), sousMorceaux, w);
                    contours_classiques::SuivreLeDecalageDuDehors(*(dedans1 ? a2 : a1).back(), demiA.back(), w);
                    contours_classiques::SuivreLeDecalageDuDehors(*(dedans1 ? b2 : b1).back(), demiB.back(), w);
                    continue;
                }
                contours_classiques::CouperLesBordsAReculons(a1.data(), b1.data(), demiA.data(), demiB.data(),
                                                             sousMorceaux, w);
                contours_classiques::CouperLesBordsAReculons(a2.data(), b2.data(), demiA.data(), demiB.data(),
                                                             sousMorceaux, w);
                contours_classiques::CoupeInterieureAuMilieu(a1.data(), b1.data(), sousMorceaux, w);
                contours_classiques::CoupeInterieureAuMilieu(a2.data(), b2.data(), sousMorceaux, w);
                RedresserLesCrochets(demiA.back(), demiB.back(), w, bordsDe(sousMorceaux, bande));
            }
        }

        // A pen nib half whose median line turns through the nib's direction
        // folds there (or, turning twice, is cut at both turns): both halves
        // are drawn in parts (see PliDePlume), the median pieces after them.
        // Each half is read on its own cubic, or, where the trait's edges end
        // apart at its level change, on the trait's whole cubic (half B's the
        // other way round) up to its edges' ends.
        struct DemiDePlume {
            Cubic h;
            double echelle = 1;
            std::array<double, 2> fins{1, 1};
            std::vector<double> tours;     // its turns through the nib's direction
            std::optional<double> pointe;  // its tip, where it turns there once
        };
        std::array<DemiDePlume, 2> demis;
        if (plume && bandes > 0) {
            if (aPart) {
                const double u1 = table(r, Trait::kCoupeBord1), u2 = table(r, Trait::kCoupeBord2);
                demis[0] = {entiere, std::max(u1, u2), {u1, u2}, {}, std::nullopt};
                demis[1] = {Cubic{entiere.p3, entiere.p2, entiere.p1, entiere.p0}, std::max(1 - u1, 1 - u2),
                            {1 - u1, 1 - u2}, {}, std::nullopt};
            } else {
                demis[0].h = Cubic{p0, c1, c2, pm};
                demis[1].h = Cubic{p1, c4, c3, pm};
            }
            for (DemiDePlume& d : demis) {
                d.tours = ToursDePlume(d.h, anglePlume, d.echelle);
                if (d.tours.size() == 1) d.pointe = d.tours.front();
            }
        }
        // Where the strand turns back at its own point at a link end of the
        // trait, both halves leaving it on one side of the nib's line, the
        // pen sweeps back over its own track and the band ends on the nib's
        // segment there, which the edges, moved along the nib, do not run
        // along: that end is a piece of its own (sub-piece 0), drawn once,
        // with the half of the two that lies over (the earlier row's when
        // both or neither do), before the half's own pieces (its rows come
        // first among the half's, at the link end). Where the strand runs
        // round a point with one link and turns back at its own shifted
        // point on that link, one trait leaves that point and comes back to
        // it: its two halves, the only ones there, are the two (half A's
        // end when both lie on one level).
        for (bool premiere : {true, false}) {
            // (Two strands cross at a crossing that is not shifted: no
            // strand has a point of its own there.)
            const char code = Majuscule(premiere ? codeA : codeB);
            if (!seuls || ((code == '1' || code == 'R' || code == 'S') && doc.DeltaCroisement == 0)) continue;
            std::optional<DemisSeulsAuPoint::Demi> autre = seuls->Autre(r, premiere);
            if (!autre && seuls->SeulsAvecSoi(r)) autre = DemisSeulsAuPoint::Demi{r, !premiere};
            if (!autre) continue;
            const int q = autre->ligne;
            auto dessus = [](char a, char b, bool enA) {
                const PlacementsDemiTraits p = RegleDessusDessous(enA ? a : '\0', enA ? '\0' : b);
                return (enA ? p.a : p.b) == Placement::Dessus;
            };
            const bool ici = dessus(codeA, codeB, premiere);
            const bool la = dessus(CodeDuMorceau(fw::ToInt32(table(q, Trait::kCodeArrivee))),
                                   CodeDuMorceau(fw::ToInt32(table(q, Trait::kCodeDepart))), autre->premiere);
            const Cubic demi = premiere ? Cubic{p0, c1, c2, pm} : Cubic{p1, c4, c3, pm};
            const Cubic autreDemi = autre->premiere ? Cubic{PointDuTrait(table, q, 1), PointDuTrait(table, q, 3),
                                                            PointDuTrait(table, q, 11), PointDuTrait(table, q, 9)}
                                                    : Cubic{PointDuTrait(table, q, 5), PointDuTrait(table, q, 7),
                                                            PointDuTrait(table, q, 13), PointDuTrait(table, q, 9)};
            std::optional<Point2D> bout;
            if (RevientSurLeNib(demi, autreDemi, largeurTotale, anglePlume)) {
                if (ici != la ? !ici : q == r ? !premiere : !(r < q)) continue;
                bout = demi.p0;
            } else if (const DemiDePlume& propre = demis[premiere ? 0 : 1]; propre.pointe) {
                // Where the strand passes the point but this half turns
                // through the nib's direction beside it, its branches not
                // parting within it, the pen turns back at the half's tip:
                // the end is the half's own.
                bout = PointeAuPassage(propre.h, *propre.pointe, propre.echelle, autreDemi, largeurTotale, anglePlume);
            }
            if (!bout) continue;
            for (int bande = 0; bande < bandes; ++bande) {
                const double w = (largeurTotale / bandes) * (bandes - bande);
                ajouter(BoutDePlume(*bout, w, anglePlume), bande, premiere, !premiere, 0);
            }
        }

        const bool plie = !demis[0].tours.empty() || !demis[1].tours.empty();
        if (plie) {
            // By band, each half's fold; its triangle where the widest band's
            // branches part within the half (and so the narrower bands').
            std::array<std::vector<std::optional<PliDePlume>>, 2> plis;
            std::array<bool, 2> triangle{false, false};
            for (size_t d = 0; d < 2; ++d) {
                const DemiDePlume& demi = demis[d];
                plis[d].resize(static_cast<size_t>(bandes));
                for (int bande = 0; bande < bandes && demi.pointe; ++bande)
                    plis[d][static_cast<size_t>(bande)] = PliDuDemi(
                        demi.h, *demi.pointe, (largeurTotale / bandes) * (bandes - bande), anglePlume, demi.echelle);
                triangle[d] = demi.pointe && plis[d][0]->separes;
                if (demi.pointe && !triangle[d])
                    for (auto& pli : plis[d]) pli->separes = false, pli->avant = pli->apres = pli->pointe;
            }
            int nombre = sousMorceaux;
            for (size_t d = 0; d < 2; ++d)
                nombre = std::max(nombre, sousMorceaux + static_cast<int>(demis[d].tours.size()) + triangle[d]);
            std::array<std::vector<PartieDePlume>, 2> parties;
            for (size_t d = 0; d < 2; ++d) {
                std::vector<double> tours = demis[d].tours;
                for (double& t : tours) t /= demis[d].echelle;
                parties[d] = PartiesDePlume(sousMorceaux, tours, triangle[d], nombre);
            }
            for (int k = 1; k <= nombre; ++k) {
                const size_t q = static_cast<size_t>(k) - 1;
                for (int bande = 0; bande < bandes; ++bande) {
                    const double w = (largeurTotale / bandes) * (bandes - bande);
                    const size_t b = static_cast<size_t>(bande);
                    auto partie = [&](size_t d) {
                        return BordsDePartie(demis[d].h, parties[d][q], plis[d][b], w, anglePlume, demis[d].echelle,
                                             demis[d].fins);
                    };
                    BordsBande bords;
                    std::tie(bords.bord1A, bords.bord2A) = partie(0);
                    std::tie(bords.bord1B, bords.bord2B) = partie(1);
                    if (entortillement) contours_classiques::EchangeMoitiesBords(bords);
                    ajouter(bords, bande, true, true, k);
                }
            }
        }

        for (int s = 1; s <= sousMorceaux; ++s) {
            Cubic medianeA = demiA[static_cast<size_t>(s) - 1], medianeB = demiB[static_cast<size_t>(s) - 1];
            for (int bande = 0; bande < bandes; ++bande) {
                const BordsBande& bords = bordsDe(s, bande);
                // The twisted median line runs from one edge of the narrowest
                // band at the link side to the other edge at the middle side.
                if (torsion && bande == bandes - 1) {
                    medianeA = Cubic{bords.bord2A.debut, bords.bord2A.controle1, bords.bord1A.controle2, bords.bord1A.fin};
                    medianeB = Cubic{bords.bord1B.debut, bords.bord1B.controle1, bords.bord2B.controle2, bords.bord2B.fin};
                }
                if (plie) continue;
                ajouter(bords, bande, true, true, s);
            }
            pieces.push_back(PieceDuTrait::Median(s, medianeA, medianeB));
        }
        return true;
    };

    // Draws the pieces of trait row r in order (see CalculerPuisDessiner).
    couleurs_boucles::DessinDesPieces dessin{doc, couleurs, etat, observateur, false, torsion, bandes};
    const bool aPart = dessin.APart();
    auto dessiner = [&](int r, const std::vector<PieceDuTrait>& pieces, DestinationMorceaux* destination) {
        dessin(r, fw::ToInt32(table(r, Trait::kCodeArrivee)), fw::ToInt32(table(r, Trait::kCodeDepart)),
               couleurs.Boucle(table(r, Trait::kBande)), pieces, destination);
    };
    if (colonnesCompletes)
        couleurs_boucles::CalculerPuisDessiner<Brouillon>(doc, lignes, aPart, reprises, calculer, dessiner);

    etat.Rendre(doc);
}

}  // namespace

void CalculContoursEncapsulation(DocumentModel& doc, const ObservateurContours& observateur) {
    Parcours(doc, Methode::Encapsulation, observateur);
}

void CalculContoursPlume(DocumentModel& doc, const ObservateurContours& observateur) {
    Parcours(doc, Methode::Plume, observateur);
}

}  // namespace contours_encapsulation

void B_4_CalculTraitsContoursEncapsulationArray(DocumentModel& doc) {
    contours_encapsulation::CalculContoursEncapsulation(doc, contours_classiques::ObservateurContours());
}

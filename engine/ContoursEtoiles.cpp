// The star outlines: band ends at the crossings and at the star tips, the
// per-trait frame of sub-pieces and gradient bands, loop colours, tangling
// and torsion, and the pieces handed to the straight drawers.
#include "engine/ContoursEtoiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CouleursDesBoucles.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Text.h"

namespace contours_etoiles {

namespace {

using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::DemiPi;
using ModuleDessin::Pi;
using ModuleDessin::TroisDemiPi;
using outils_contours::Deplacer;
using outils_contours::Majuscule;
using outils_contours::PresqueParallele;

double Direction(Point2D de, Point2D vers) { return AngleTrigonometrique(de.x, de.y, vers.x, vers.y); }

bool Confondus(Point2D a, Point2D b) { return a.x == b.x && a.y == b.y; }

Point2D Quart(Point2D a, Point2D b) { return {(3 * a.x + b.x) / 4, (3 * a.y + b.y) / 4}; }

}  // namespace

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

FormeBout FormeBoutVoronoi(char code, bool large) {
    switch (Majuscule(code)) {
        case '1': case 'R': case 'S':
            return FormeBout::LeLongDuLien;
        case '2':
            return large ? FormeBout::LeLongDuLien : FormeBout::EnTraversDuLien;
        case '3': case 'T': case 'U':
            return FormeBout::MurTransverse;
        case '4': case 'V': case 'W':
            return FormeBout::MurLongitudinal;
        default:
            return FormeBout::Carre;
    }
}

Point2D DebutDeBord(FormeBout forme, Extremite extremite, int bord, Point2D s, double lien, double marche,
                    double w) {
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
        case FormeBout::Carre:
            break;
    }
    return PointADistance(s, w / 2, carre);
}

Point2D PointeDeBord(const Cubic& a, const Cubic& b, double w, int bord) {
    const double cote = bord == 1 ? DemiPi : -DemiPi;
    // Both lines in the strand's direction of travel: along A towards the
    // middle point, along B away from it.
    const double tA = Direction(a.p2, a.p3), tB = Direction(b.p3, b.p2);
    const Point2D pA = PointADistance(a.p3, w / 2, tA + cote);
    const Point2D pB = PointADistance(b.p3, w / 2, tB + cote);
    const ModuleDessin::IntersectionResult x =
        Croisement(pA, PointADistance(pA, 1, tA), pB, PointADistance(pB, 1, tB));
    return x.paralleles ? pA : Point2D{x.x, x.y};
}

void AjustementControles(const Cubic& a, const Cubic& b, double w, BordsBande& bande) {
    auto ajuster = [w](Point2D m1, Point2D m2, double cote, Bord& bord) {
        const double t = Direction(m1, m2) + cote;
        const Point2D g1 = PointADistance(m1, w / 2, t), g2 = PointADistance(m2, w / 2, t);
        auto glisser = [&](Point2D fixe, Point2D& controle) {
            const ModuleDessin::IntersectionResult r = Croisement(fixe, controle, g1, g2);
            if (!r.paralleles) controle = {r.x, r.y};
        };
        glisser(bord.debut, bord.controle1);
        glisser(bord.fin, bord.controle2);
    };
    ajuster(a.p1, a.p2, DemiPi, bande.bord1A);
    ajuster(b.p2, b.p1, DemiPi, bande.bord1B);
    ajuster(a.p1, a.p2, -DemiPi, bande.bord2A);
    ajuster(b.p2, b.p1, -DemiPi, bande.bord2B);
}

namespace {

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
        bordA.fin = PointeDeBord(a, b, w, bord);
        bordB.fin = bordA.fin;
    } else {
        contours_classiques::FinsDeBord(a, b, w, false, {}, bord, bande);
    }
    if (voronoi && !t.largeAuCoin) {
        // Straight edges with their controls at the quarter points.
        bordA.controle1 = Quart(bordA.debut, bordA.fin);
        bordA.controle2 = Quart(bordA.fin, bordA.debut);
        bordB.controle1 = Quart(bordB.debut, bordB.fin);
        bordB.controle2 = Quart(bordB.fin, bordB.debut);
    } else {
        bordA.controle2 = Deplacer(a.p2, a.p3, bordA.fin);
        bordB.controle2 = Deplacer(b.p2, b.p3, bordB.fin);
    }
}

}  // namespace

BordsBande CalculBordsBande(const TraitEtoile& t, const Cubic& a, const Cubic& b, bool premier, bool dernier,
                            double w, const BordsBande* precedente) {
    BordsBande bande;
    const bool depuisLesLiens = premier || !precedente;
    for (int bord : {1, 2}) {
        Bord& bordA = bord == 1 ? bande.bord1A : bande.bord2A;
        Bord& bordB = bord == 1 ? bande.bord1B : bande.bord2B;
        if (depuisLesLiens) {
            bordA.debut = DebutDeBord(t.formeA, Extremite::Premiere, bord, a.p0, t.lienA, t.marcheA, w);
            bordB.debut = DebutDeBord(t.formeB, Extremite::Seconde, bord, b.p0, t.lienB, t.marcheB, w);
        } else {
            bordA.debut = (bord == 1 ? precedente->bord1A : precedente->bord2A).fin;
            bordB.debut = (bord == 1 ? precedente->bord1B : precedente->bord2B).fin;
        }
        bordA.controle1 = Deplacer(a.p1, a.p0, bordA.debut);
        bordB.controle1 = Deplacer(b.p1, b.p0, bordB.debut);
        Fins(t, a, b, w, dernier, bord, bande);
    }
    AjustementControles(a, b, w, bande);
    return bande;
}

namespace {

using couleurs_boucles::CouleursDesBoucles;
using couleurs_boucles::CouleursTrait;
using couleurs_boucles::EtatDuRun;
using couleurs_boucles::NouveauxCalquesDuRun;
using contours_classiques::PoserMorceauContour;
using contours_classiques::PoserMorceauMedian;

double Colonne(const DoubleArray2D& t, int r, int c) { return c <= t.Ubound2() ? t(r, c) : 0.0; }
Point2D PointDuTrait(const DoubleArray2D& t, int r, int c) { return {Colonne(t, r, c), Colonne(t, r, c + 1)}; }

// The direction of the first leg from `de` towards `vers` (then towards
// `sinon`), or `repli` when both coincide with `de`.
double PremiereJambe(Point2D de, Point2D vers, Point2D sinon, double repli) {
    if (!Confondus(de, vers)) return Direction(de, vers);
    if (!Confondus(de, sinon)) return Direction(de, sinon);
    return repli;
}

}  // namespace

void CalculContoursEtoiles(DocumentModel& doc, Methode methode, const ObservateurContours& observateur) {
    // What the run gives back at its end.
    const EtatDuRun etat(doc);

    NouveauxCalquesDuRun(doc);

    // Each document computes with its own switches.
    const bool afficherCoins = doc.ListeParametresCourbeBooleanWindow[2];
    const bool entortillement = doc.ListeParametresCourbeBooleanWindow[3];
    const bool torsion = doc.ListeParametresCourbeBooleanWindow[4];
    const bool parBoucle = doc.ListeParametresCouleursBooleanWindow[1];
    const int divisions = std::clamp<int>(doc.NbDivisions, 0, ModuleExportIllustrator::kMaxDivisions);
    const int sousMorceaux = 1 << divisions;
    const int bandes = std::max<int>(doc.NombreBandesDegrade, 0);
    const double largeurTotale = doc.LargeurBande;
    const double angleCroisement = doc.AngleCroisement;
    const bool voronoi = methode == Methode::Voronoi;

    CouleursDesBoucles couleurs(doc, parBoucle, etat.base);
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    const int lignes = table.Ubound1();

    std::vector<Cubic> demiA, demiB;
    // The ends each band reached on the sub-piece before, in the same trait.
    std::vector<BordsBande> fins(static_cast<size_t>(bandes));
    MorceauContour contour{};
    MorceauMedian median{};

    for (int r = 1; r <= lignes; ++r) {
        const int j = fw::ToInt32(Colonne(table, r, Trait::kPointArrivee));
        const int i = fw::ToInt32(Colonne(table, r, Trait::kPointCoin));
        const int k = fw::ToInt32(Colonne(table, r, Trait::kPointDepart));
        const Point2D pj{graphe.X(j - 1), graphe.Y(j - 1)};
        const Point2D pi{graphe.X(i - 1), graphe.Y(i - 1)};
        const Point2D pk{graphe.X(k - 1), graphe.Y(k - 1)};
        const double codeAmont = Colonne(table, r, Trait::kCodeArrivee);
        const double codeAval = Colonne(table, r, Trait::kCodeDepart);
        const char codeA = CodeDuMorceau(codeAmont), codeB = CodeDuMorceau(codeAval);
        const double angleCoin = Colonne(table, r, Trait::kAngle) * Pi / 180;
        if (angleCoin > doc.AngleLimiteCoin && !afficherCoins) {
            doc.BackgroundTask();
            continue;
        }

        const Point2D p0 = PointDuTrait(table, r, 1), c1 = PointDuTrait(table, r, 3);
        const Point2D c2 = PointDuTrait(table, r, 11), pm = PointDuTrait(table, r, 9);
        const Point2D c3 = PointDuTrait(table, r, 13), c4 = PointDuTrait(table, r, 7);
        const Point2D p1 = PointDuTrait(table, r, 5);
        ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p0, c1, c2, pm}, divisions, demiA);
        ModuleExportIllustrator::DiviserCourbeBezierNXY(Cubic{p1, c4, c3, pm}, divisions, demiB);

        TraitEtoile t;
        t.methode = methode;
        t.lienA = Direction(pj, pi);
        t.lienB = Direction(pi, pk);
        t.coupeCoin = doc.AngleLimiteCoin < angleCoin;
        t.angleTangente = doc.AngleTangenteCoin;
        t.largeAuCoin = !voronoi || doc.AngleLimiteVoronoi < angleCoin;
        const bool largeAuxLiens = std::fabs(doc.AngleLimiteVoronoi) < std::fabs(angleCoin);
        const double cordeJK = Direction(pj, pk);
        t.corde = Confondus(p0, p1) ? cordeJK : Direction(p0, p1);
        // The strand's travel at the two crossings, as the trait's first legs
        // run; the median methods' own directions where a leg has no length.
        const double repliA = voronoi && !largeAuxLiens ? cordeJK : t.lienA + angleCroisement;
        const double repliB = voronoi && !largeAuxLiens ? cordeJK : t.lienB - angleCroisement;
        const Cubic& premierA = demiA.front();
        const Cubic& premierB = demiB.front();
        t.marcheA = PremiereJambe(premierA.p0, premierA.p1, premierA.p3, repliA);
        const double versB = PremiereJambe(premierB.p0, premierB.p1, premierB.p3, repliB + Pi);
        t.marcheB = versB + Pi;
        if (voronoi) {
            t.formeA = FormeBoutVoronoi(codeA, largeAuxLiens);
            t.formeB = FormeBoutVoronoi(codeB, largeAuxLiens);
        } else {
            t.formeA = FormeBoutHankin(codeA, Extremite::Premiere, doc.DeltaCroisement != 0.0,
                                       doc.DeltaCroisementP != 0.0);
            t.formeB = FormeBoutHankin(codeB, Extremite::Seconde, doc.DeltaCroisement != 0.0,
                                       doc.DeltaCroisementP != 0.0);
        }

        const int boucle = couleurs.Boucle(Colonne(table, r, Trait::kBande));
        const CouleursTrait c = couleurs.Couleurs(boucle);
        // With torsion the outlines take the median line's colour and width.
        const fw::Color trace = torsion ? c.median : c.contour;
        const double largeurTrace = torsion ? doc.LargeurTraitMedian : etat.largeurContours;

        for (int s = 1; s <= sousMorceaux; ++s) {
            Cubic a = demiA[static_cast<size_t>(s) - 1];
            Cubic b = demiB[static_cast<size_t>(s) - 1];
            const bool premier = s == 1, dernier = s == sousMorceaux;
            for (int bande = 0; bande < bandes; ++bande) {
                const double w = (largeurTotale / bandes) * (bandes - bande);
                BordsBande& f = fins[static_cast<size_t>(bande)];
                BordsBande bords = CalculBordsBande(t, a, b, premier, dernier, w, premier ? nullptr : &f);
                if (entortillement) contours_classiques::EchangeMoitiesBords(bords);
                f = bords;

                PoserMorceauContour(contour, bords, bandes < 2 ? c.fond : couleurs.Degrade(boucle, bande), codeAmont,
                                    codeAval);
                doc.CouleurContour = trace;
                doc.LargeurContours = largeurTrace;
                RecordExportRows(doc, r, codeA, codeB, [&] { B_4_CalculTraitsContoursHankin1Array(doc, contour); });
                if (observateur.contour) observateur.contour(r, s, bande, contour);
                doc.BackgroundTask();
            }

            // The twisted median line crosses the narrowest band.
            if (torsion && bandes > 0) {
                const BordsBande& n = fins[static_cast<size_t>(bandes) - 1];
                a = Cubic{n.bord2A.debut, n.bord2A.controle1, n.bord1A.controle2, n.bord1A.fin};
                b = Cubic{n.bord1B.debut, n.bord1B.controle1, n.bord2B.controle2, n.bord2B.fin};
            }
            PoserMorceauMedian(median, a, b, c.median, codeAmont, codeAval);
            RecordExportRows(doc, r, codeA, codeB, [&] { B_4_CalculTraitsContoursHankin2Array(doc, median); });
            if (observateur.median) observateur.median(r, s, median);
            doc.BackgroundTask();
        }
        doc.BackgroundTask();
    }

    etat.Rendre(doc);
}

}  // namespace contours_etoiles

void B_4_CalculTraitsContoursHankinArray(DocumentModel& doc) {
    contours_etoiles::CalculContoursEtoiles(doc, contours_etoiles::Methode::Hankin, {});
}

void B_4_CalculTraitsContoursVoronoiArray(DocumentModel& doc) {
    contours_etoiles::CalculContoursEtoiles(doc, contours_etoiles::Methode::Voronoi, {});
}

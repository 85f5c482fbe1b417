#include "engine/MedianCommon.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Text.h"

namespace median_detail {

using ModuleExportIllustrator::Cubic;

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kDemiPi = 1.5707963267948966;
constexpr double kDeuxPi = 6.283185307179586;

double Distance(Point2D a, Point2D b) { return std::sqrt(std::pow(b.x - a.x, 2.0) + std::pow(b.y - a.y, 2.0)); }

void Ecrire(DoubleArray2D& t, int row, int col, Point2D p) {
    t(row, col) = p.x;
    t(row, col + 1) = p.y;
}
Point2D Lire(const DoubleArray2D& t, int row, int col) { return {t(row, col), t(row, col + 1)}; }
}  // namespace

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Point2D PointADistance(Point2D q, double l, double a) { return ModuleDessin::RotationXY(q.x, q.y, q.x + l, q.y, a); }

Point2D PointDeCroisement(const DocumentModel& doc, Genre genre, bool arrivee, Point2D loin, Point2D coin) {
    using ModuleDessin::AngleTrigonometrique;
    const Point2D m{(loin.x + coin.x) / 2, (loin.y + coin.y) / 2};
    const double a = arrivee ? AngleTrigonometrique(loin.x, loin.y, coin.x, coin.y)
                             : AngleTrigonometrique(coin.x, coin.y, loin.x, loin.y);
    switch (genre) {
        case Genre::Croisement1: {
            const double d = doc.DeltaCroisement;
            return {((1 - d) * loin.x + (1 + d) * coin.x) / 2, ((1 - d) * loin.y + (1 + d) * coin.y) / 2};
        }
        case Genre::Croisement2:
            return PointADistance(m, doc.DeltaCroisementP * Distance(loin, coin) / 2, a + kDemiPi);
        case Genre::MurT:
            return PointADistance(m, doc.LargeurBande / 2 * doc.CoeffLargeurBandeT, arrivee ? a : a + kPi);
        case Genre::MurL:
            return PointADistance(m, doc.LargeurBande / 2 * doc.CoeffLargeurBandeL, a + kDemiPi);
        case Genre::Inconnu:
            break;
    }
    // A code the link buttons never write: the link's middle.
    return m;
}

void LongueursPetitAngle(const DocumentModel& doc, Coin& c) {
    const Point2D m1{(c.pi.x + c.pj.x) / 2, (c.pi.y + c.pj.y) / 2};
    const Point2D m2{(c.pk.x + c.pi.x) / 2, (c.pk.y + c.pi.y) / 2};
    const double dd = Distance(m1, m2);
    const double somme = c.d1 + c.d2;
    c.l1 = 0;
    c.l2 = 0;
    // Two links of no length: no control length either (a straight piece).
    if (somme > 0) {
        c.l1 = ((dd * (c.d1 / somme)) * 0.9) * doc.CoeffCotesPetitAngle;
        c.l2 = ((dd * (c.d2 / somme)) * 0.9) * doc.CoeffCotesPetitAngle;
    }
}

Coin PreparerCoin(DocumentModel& doc, int t, double angleDegres, Point2D pj, Point2D pi, Point2D pk) {
    using ModuleDessin::AngleTrigonometrique;
    Coin c;
    c.pj = pj;
    c.pi = pi;
    c.pk = pk;
    c.d1 = Distance(pj, pi) / 2.0;
    c.d2 = Distance(pi, pk) / 2.0;
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    table(t, Trait::kAngle) = angleDegres;
    c.angle = table(t, Trait::kAngle) * kPi / 180;
    c.aIn = AngleTrigonometrique(pj.x, pj.y, pi.x, pi.y);
    c.aOut = AngleTrigonometrique(pi.x, pi.y, pk.x, pk.y);
    if (c.angle > 0 && c.angle <= doc.AngleLimiteCoin) {
        LongueursPetitAngle(doc, c);
    } else {
        c.l1 = c.d1 * doc.CoeffCotesGrandAngle;
        c.l2 = c.d2 * doc.CoeffCotesGrandAngle;
    }
    return c;
}

void AnglesTangents(const DocumentModel& doc, int q, double& t4, double& t5, double& t6) {
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const Corner& c = coins.Row(q);
    auto angleDe = [&](int row) { return row >= 1 && row <= coins.Count() ? coins.Row(row).angle : 0.0; };
    t4 = TestAngle(c.angle * kPi / 180);
    t5 = TestAngle(angleDe(c.acrossArriving) * kPi / 180);
    t6 = TestAngle(angleDe(c.acrossLeaving) * kPi / 180);
}

Point2D PointDeControle(const DocumentModel& doc, const Coin& c, Genre genre, bool arrivee, Point2D depart,
                        double t4, double tVoisin) {
    const double l = arrivee ? c.l1 : c.l2;
    switch (genre) {
        case Genre::MurT:
            return PointADistance(depart, l * doc.CoeffTangenteT, arrivee ? c.aIn + kDemiPi : c.aOut + kDemiPi);
        case Genre::MurL:
            return PointADistance(depart, l * doc.CoeffTangenteL, arrivee ? c.aIn : c.aOut + kPi);
        default:
            break;
    }
    // Crossings (and codes of no family, which leave like a crossing).
    const double ecart = doc.ListeParametresCourbeBooleanWindow[1] ? (t4 + tVoisin) / 2 : doc.AngleCroisement;
    return PointADistance(depart, l, arrivee ? c.aIn + ecart : (c.aOut + kPi) - ecart);
}

void PointeClassique(DocumentModel& doc, int t, const Coin& c, double longueurPointe, double longueurTangente) {
    using ModuleDessin::AngleTrigonometrique;
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    const double aRetour = AngleTrigonometrique(c.pi.x, c.pi.y, c.pj.x, c.pj.y);
    double b = aRetour - c.angle / 2;
    if (b < 0) b = b + kDeuxPi;
    const Point2D pm = PointADistance(c.pi, longueurPointe, b);
    const double e = AngleTrigonometrique(c.pi.x, c.pi.y, pm.x, pm.y);
    Ecrire(table, t, 9, pm);
    Ecrire(table, t, 11, PointADistance(pm, longueurTangente, e + doc.AngleTangenteCoin));
    Ecrire(table, t, 13, PointADistance(pm, longueurTangente, e - doc.AngleTangenteCoin));
}

namespace {

// Waving follows this document's own switch.
void Onduler(const DocumentModel& doc, Point2D p0, Point2D& c1, Point2D& c4, Point2D p1) {
    if (doc.ListeParametresCourbeBooleanWindow[5]) {
        c1 = ModuleDessin::RotationXY(p0.x, p0.y, c1.x, c1.y, doc.AngleOndulation);
        c4 = ModuleDessin::RotationXY(p1.x, p1.y, c4.x, c4.y, doc.AngleOndulation);
    }
}

}  // namespace

void Moities(const DocumentModel& doc, Point2D p0, Point2D c1, Point2D c4, Point2D p1, Cubic& premiere,
             Cubic& seconde) {
    Onduler(doc, p0, c1, c4, p1);
    ModuleExportIllustrator::DiviserCourbeBezier2XY(Cubic{p0, c1, c4, p1}, premiere, seconde);
}

double PartDeLaPointe(double angle) { return std::clamp(std::fabs(angle - kPi) / kDemiPi, 0.0, 1.0); }

void FondreLaPointe(DocumentModel& doc, int r, const Coin& c, Genre genreA, Genre genreB, Point2D p0, Point2D p1,
                    double t4, double t5, double t6) {
    const double part = PartDeLaPointe(c.angle);
    if (part >= 1) return;
    Coin court = c;
    LongueursPetitAngle(doc, court);
    const Point2D c1 = PointDeControle(doc, court, genreA, true, p0, t4, t5);
    const Point2D c4 = PointDeControle(doc, court, genreB, false, p1, t4, t6);
    Cubic a, b;
    Moities(doc, p0, c1, c4, p1, a, b);
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    auto fondre = [&](int colonne, Point2D demi) {
        table(r, colonne) = demi.x + (table(r, colonne) - demi.x) * part;
        table(r, colonne + 1) = demi.y + (table(r, colonne + 1) - demi.y) * part;
    };
    fondre(3, a.p1);
    fondre(11, a.p2);
    fondre(9, a.p3);
    fondre(13, b.p1);
    fondre(7, b.p2);
}

Cubic CubiqueOndulee(const DocumentModel& doc, int t) {
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const Point2D p0 = Lire(table, t, 1), p1 = Lire(table, t, 5);
    Point2D c1 = Lire(table, t, 3), c4 = Lire(table, t, 7);
    Onduler(doc, p0, c1, c4, p1);
    return Cubic{p0, c1, c4, p1};
}

void Halver(DocumentModel& doc, int t, double coupe) {
    DoubleArray2D& table = doc.ArrayStringBandelettes;
    Cubic premiere, seconde;
    outils_contours::CouperCubique(CubiqueOndulee(doc, t), coupe, premiere, seconde);
    Ecrire(table, t, 1, premiere.p0);
    Ecrire(table, t, 3, premiere.p1);
    Ecrire(table, t, 11, premiere.p2);
    Ecrire(table, t, 9, premiere.p3);
    Ecrire(table, t, 13, seconde.p1);
    Ecrire(table, t, 7, seconde.p2);
    Ecrire(table, t, 5, seconde.p3);
}

void NumeroterEtEmettre(DocumentModel& doc, bool droitPermis) {
    const bool droit = droitPermis && fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Zellige");
    NumeroterEtEmettreAvec(doc, droit ? B_4_CalculTraitsContoursHankin2Array : B_4_CalculTraitsContours2Array);
}

void NumeroterEtEmettreAvec(DocumentModel& doc, void (*dessiner)(DocumentModel&, const MorceauMedian&)) {
    if (doc.ListeParametresCouleursBooleanWindow[1] || doc.ModeExport) IndividualisationBandelettes(doc);
    const auto& affichage = doc.ListeParametresAffichageWindow;
    if (affichage[4] || affichage[5]) return;
    doc.BandelettesDessusGroup2D = std::make_shared<fw::Group2D>();
    doc.BandelettesDessousGroup2D = std::make_shared<fw::Group2D>();
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    MorceauMedian m{};
    for (int r = 1; r <= table.Ubound1(); ++r) {
        static constexpr int kColonnes[17] = {0, 1, 2, 3, 4, 11, 12, 9, 10, 5, 6, 7, 8, 13, 14, 9, 10};
        for (int e = 1; e <= 16; ++e) m[e] = table(r, kColonnes[e]);
        m[17] = doc.CouleurTraitMedian.Red();
        m[18] = doc.CouleurTraitMedian.Green();
        m[19] = doc.CouleurTraitMedian.Blue();
        m[20] = table(r, Trait::kCodeArrivee);
        m[21] = table(r, Trait::kCodeDepart);
        RecordExportRows(doc, r, CodeDuMorceau(m[20]), CodeDuMorceau(m[21]), [&] { dessiner(doc, m); });
        doc.BackgroundTask();
    }
}

}  // namespace median_detail

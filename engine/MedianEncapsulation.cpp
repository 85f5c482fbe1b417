// The encapsulation median method: one trait per corner, whatever its codes;
// a corner wider than AngleLimiteCoin passes through its point of the dual
// frame (corner-table columns 7 to 9), the others are halved cubics.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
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

Point2D Lire(const DoubleArray2D& t, int r, int col) { return {t(r, col), t(r, col + 1)}; }
void Ecrire(DoubleArray2D& t, int r, int col, Point2D p) {
    t(r, col) = p.x;
    t(r, col + 1) = p.y;
}

// The frame tip of a corner a little less than a full turn lies where the
// frame lines beside its two links meet, ever further out as the links close
// up (at 345 degrees some eight frame distances from the corner point, while
// a dead end has its tip at one). It is kept within two frame distances of the
// corner point, as far as the tip of a corner of 300 degrees, along the same
// direction; C2 and C3 follow it.
// Returns whether it held the tip.
bool BornerLaPointe(DoubleArray2D& table, int t, Point2D coin, Point2D q7, Point2D q9, double distanceCadre,
                    double coeffPointes) {
    const Point2D pm = Lire(table, t, 9);
    const double loin = std::hypot(pm.x - coin.x, pm.y - coin.y), borne = 2 * distanceCadre;
    if (!(loin > borne) || !(borne > 0)) return false;
    const Point2D p{coin.x + (pm.x - coin.x) * (borne / loin), coin.y + (pm.y - coin.y) * (borne / loin)};
    const double f = (1 + coeffPointes) / 4;
    Ecrire(table, t, 9, p);
    Ecrire(table, t, 11, {p.x + f * (q7.x - p.x), p.y + f * (q7.y - p.y)});
    Ecrire(table, t, 13, {p.x + f * (q9.x - p.x), p.y + f * (q9.y - p.y)});
    return true;
}

// A dead end's frame tip lies the frame distance beyond its end point, on
// the link's line; the controls C2 and C3 there, taken towards the frame
// points beside the middle of the link, meet at an angle of some 45 degrees,
// whose mitre throws the band's outline out twice as far again, across the
// strands of the neighbouring links. They are turned to leave the tip at
// half a right angle on either side of the link, the tip of the outer
// corners of a square grid, at the same distance from it.
void EquerrerLImpasse(DoubleArray2D& table, int t, Point2D coin, Point2D q7, Point2D q9) {
    const Point2D pm = Lire(table, t, 9);
    const double l = std::hypot(pm.x - coin.x, pm.y - coin.y);
    if (!(l > 0)) return;
    const Point2D a{(pm.x - coin.x) / l, (pm.y - coin.y) / l};
    for (const auto& [colonne, q] : {std::pair{11, q7}, std::pair{13, q9}}) {
        const Point2D k = Lire(table, t, colonne);
        const double longueur = std::hypot(k.x - pm.x, k.y - pm.y);
        const double cote = a.x * (q.y - pm.y) - a.y * (q.x - pm.x) >= 0 ? 1 : -1;
        const Point2D n{-a.y * cote, a.x * cote};
        const Point2D u{(n.x - a.x) / std::sqrt(2.0), (n.y - a.y) / std::sqrt(2.0)};
        Ecrire(table, t, colonne, {pm.x + longueur * u.x, pm.y + longueur * u.y});
    }
}

// A half of a trait through its tip, from its crossing point through its
// first and second controls to the middle point (columns of trait row t).
// The tip is made for a crossing point in the middle of a link about three
// frame distances long. Where the crossing point lies closer to the frame
// point (a longer link, a dead end, a crossing shifted towards the corner
// point or sideways), the first control reaches out beyond the point where
// the two tangents of the half meet: the half bulges out past the frame
// line and turns back (its band swells), or its controls reach beyond one
// another and it folds back on itself (its band twists into a propeller).
// A first control reaching more than a tenth beyond that point comes back
// to two thirds of the way to it; a folded half has both controls laid
// there, each at most two thirds of the way (and no further out than they
// were), so that the half turns one way only. A folded half whose tangents
// do not meet ahead of both its ends keeps controls a third of its chord
// long.
void DeplierLaMoitie(DoubleArray2D& table, int t, int colDebut, int colControle1, int colControle2) {
    const Point2D p = Lire(table, t, colDebut), k1 = Lire(table, t, colControle1);
    const Point2D k2 = Lire(table, t, colControle2), m = Lire(table, t, 9);
    const double cx = m.x - p.x, cy = m.y - p.y, c = cx * cx + cy * cy;
    const double l1 = std::hypot(k1.x - p.x, k1.y - p.y), l2 = std::hypot(k2.x - m.x, k2.y - m.y);
    if (!(l1 > 0) || !(l2 > 0) || !(c > 0)) return;
    const Point2D u1{(k1.x - p.x) / l1, (k1.y - p.y) / l1}, u2{(k2.x - m.x) / l2, (k2.y - m.y) / l2};
    // p + s u1 = m + r u2: where the two tangents meet.
    const double det = u1.x * -u2.y + u1.y * u2.x;
    double s = 0, r = 0;
    if (std::fabs(det) > 1e-12) {
        s = (cx * -u2.y + cy * u2.x) / det;
        r = (u1.x * cy - u1.y * cx) / det;
    }
    const bool devant = s > 0 && r > 0;
    auto le_long = [&](Point2D q) { return (q.x - p.x) * cx + (q.y - p.y) * cy; };
    const double a1 = le_long(k1), a2 = le_long(k2);
    double n1 = l1, n2 = l2;
    if (!(0 <= a1 && a1 <= a2 && a2 <= c)) {
        n1 = n2 = std::sqrt(c) / 3;
        if (devant) {
            n1 = std::min(l1, s * 2 / 3);
            n2 = std::min(l2, r * 2 / 3);
        }
    } else if (devant && l1 > 1.1 * s) {
        n1 = s * 2 / 3;
    } else {
        return;
    }
    Ecrire(table, t, colControle1, {p.x + n1 * u1.x, p.y + n1 * u1.y});
    Ecrire(table, t, colControle2, {m.x + n2 * u2.x, m.y + n2 * u2.y});
}

// The loop round the outside of a point of a corner more than 300 degrees
// wide, its frame tip held in (BornerLaPointe), lies within a band's width
// of its links: its sides leave the crossings on the links at the crossing
// angle and turn along the links at once, to the tip, which lies only
// 2 sin(half the corner's outside angle) frame distances off them. At a
// point of two links (a triangle drawn alone, a spike of the border) the
// trait of the narrow corner on the other side of the same point, which
// crosses the loop at both links, keeps into its corner up to the links
// themselves: beyond the crossings the two bands lie on each other. Whether
// they do: each half of the loop (row `boucle`, through its tip) and the
// half of the corner's trait (row `coin`, its cubic halved) that starts on
// the other link, the two that do not cross, run into each other as
// DegagerLesTraits sees it.
bool LaBouclePasseSurLeCoin(const DocumentModel& doc, int boucle, int coin) {
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const double w = doc.LargeurBande;
    if (!(w > 0)) return false;
    auto lire = [&](int col) { return Lire(table, boucle, col); };
    constexpr int kPas = 24;
    auto tracer = [](const ModuleExportIllustrator::Cubic& c) {
        std::array<Point2D, kPas + 1> p;
        for (int k = 0; k <= kPas; ++k)
            p[static_cast<size_t>(k)] = outils_contours::PointSurCubique(c, static_cast<double>(k) / kPas);
        return p;
    };
    // The corner's halves either side of its middle: from its P0 (on the
    // loop's leaving link) and on to its P1 (on the loop's arriving link).
    ModuleExportIllustrator::Cubic depuisP0, versP1;
    outils_contours::CouperCubique(CubiqueOndulee(doc, coin), 0.5, depuisP0, versP1);
    const auto a = tracer({lire(1), lire(3), lire(11), lire(9)}), b = tracer({lire(5), lire(7), lire(13), lire(9)});
    const auto c0 = tracer(depuisP0), c1 = tracer(versP1);
    return LesBandesSeGenent(a.data(), a.size(), c0.data(), c0.size(), w) ||
           LesBandesSeGenent(b.data(), b.size(), c1.data(), c1.size(), w);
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
    // The line of each trait before its halving; the halved traits are cut
    // once every line is known, clear of the traits that cross them.
    static thread_local LignesDesTraits lignesDuFil;
    LignesDesTraits& lignes = lignesDuFil;
    lignes.Preparer(doc, n);
    std::vector<LignesDesTraits::AHalver> enDeux;
    enDeux.reserve(static_cast<size_t>(n));
    // The wide corners whose frame tip was held in, with their corner's
    // values.
    struct Tenue {
        int t;
        Coin c;
        Genre genreA, genreB;
        Point2D p0, k1, k4, p1;
        double t4, t5, t6;
    };
    std::vector<Tenue> tenues;
    // The classic method's tip of corner c's trait t; and the end of a
    // tip's trait: blended into the halved cubic, its halves unfolded, its
    // line recorded through its tip.
    auto pointeClassique = [&](int t, const Coin& c, Genre genreA, Genre genreB) {
        PointeClassique(doc, t, c, (((c.d1 + c.d2) / 2) / 2) * doc.CoeffLongueurPointeCoin,
                        (c.d1 * 0.3) * doc.CoeffPointes);
        PointeEntreDeuxMurs(doc, t, c, genreA, genreB);
    };
    auto finirLaPointe = [&](int t, const Coin& c, Genre genreA, Genre genreB, Point2D p0, Point2D p1, double t4,
                             double t5, double t6) {
        FondreLaPointe(doc, t, c, genreA, genreB, p0, p1, t4, t5, t6);
        DeplierLaMoitie(table, t, 1, 3, 11);
        DeplierLaMoitie(table, t, 5, 7, 13);
        lignes.Enregistrer(doc, t, true);
    };

    // The crossings of thin triangles turned (none at first), and the row in
    // `tenues` of each trait row's held loop (-1: none).
    ToursDesCroisements tours;
    std::vector<int> tenueDuTrait(static_cast<size_t>(n) + 1, -1);
    // Corner r's trait into trait row t; whether it passes through a tip.
    auto calculer = [&](int r, int t) {
        const Corner& coin = coins.Row(r);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const char a = Majuscule(graphe.LinkCode(j, i)), b = Majuscule(graphe.LinkCode(i, k));
        const Point2D pj = point(j), pi = point(i), pk = point(k);
        const Point2D p0 = PointDeCroisement(doc, GenrePoint(a), true, pj, pi);
        const Point2D p1 = PointDeCroisement(doc, GenrePoint(b), false, pk, pi);
        table(t, 1) = p0.x;
        table(t, 2) = p0.y;
        table(t, 5) = p1.x;
        table(t, 6) = p1.y;
        table(t, Trait::kTourArrivee) = tours.AlArrivee(j, i);
        table(t, Trait::kTourDepart) = tours.AuDepart(i, k);
        Coin c = PreparerCoin(doc, t, coin.angle, pj, pi, pk, j != k && graphe.LinkCode(j, k) != '0',
                              LesCoinsEnFace(doc, r), table(t, Trait::kTourArrivee), table(t, Trait::kTourDepart));
        c.degreDeux = j != k && graphe.Links(i).size() == 2;
        double t4 = 0, t5 = 0, t6 = 0;
        if (doc.ListeParametresCourbeBooleanWindow[1]) AnglesTangents(doc, r, t4, t5, t6);
        const Genre genreA = GenreDeControle(doc, a, GenreControle(a));
        const Genre genreB = GenreDeControle(doc, b, GenreControle(b));
        Point2D k1 = PointDeControle(doc, c, genreA, true, p0, t4, t5, kTriangleMinceClassique);
        Point2D k4 = PointDeControle(doc, c, genreB, false, p1, t4, t6, kTriangleMinceClassique);
        BornerLesControlesDeMur(doc, c, genreA, genreB, p0, k1, k4, p1);
        if (!(c.angle > doc.AngleLimiteCoin)) {
            EcarterDuPointDeDegreDeux(doc, c, genreA, genreB, p0, k1, k4, p1);
            BornerLesControlesDecalesDeCote(doc, GenrePoint(a) == Genre::Croisement2, GenrePoint(b) == Genre::Croisement2,
                                            p0, k1, k4, p1);
        }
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
                if (j == k) EquerrerLImpasse(table, t, pi, q7, q9);
                if (BornerLaPointe(table, t, pi, q7, q9, doc.PasDuReseau * doc.CoeffLongueurPointeCoin, w) && j != k) {
                    const Tenue tenue{t, c, genreA, genreB, p0, k1, k4, p1, t4, t5, t6};
                    int& h = tenueDuTrait[static_cast<size_t>(t)];
                    if (h < 0) {
                        h = static_cast<int>(tenues.size());
                        tenues.push_back(tenue);
                    } else {
                        tenues[static_cast<size_t>(h)] = tenue;
                    }
                }
            } else {
                // A wide corner the dual frame gave no frame point: the tip
                // of the classic method, so that no curve runs to (0, 0).
                pointeClassique(t, c, genreA, genreB);
            }
            finirLaPointe(t, c, genreA, genreB, p0, p1, t4, t5, t6);
            return true;
        }
        lignes.Enregistrer(doc, t, false);
        return false;
    };
    for (int r = 1; r <= n; ++r) {
        const Corner& coin = coins.Row(r);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const char c1 = graphe.LinkCode(j, i), c2 = graphe.LinkCode(i, k);
        const int t = table.AppendRow();
        lignes.Associer(r, t);
        RemplissageLigneArrayStringBandelette(doc, t, r, c1, c2);
        if (!calculer(r, t)) enDeux.push_back({r, t, Majuscule(c1), Majuscule(c2)});
        doc.BackgroundTask();
    }
    // The crossings of the thin triangles whose traits have no clear cut are
    // turned, their traits computed again.
    TournerLesTriangles(doc, lignes, tours, [&](int r) { calculer(r, lignes.LigneDuCoin(r)); }, true);
    // A held loop whose band lies on that of the corner on the other side of
    // its point takes the classic tip, which goes round the point clear of
    // it, as arrondi draws it.
    // (The halved traits by their three points, when some loop is held.)
    std::unordered_map<uint64_t, int> traitDuCoin;
    auto cle = [&](int t, bool renverse) {
        const auto point = [&](int col) { return static_cast<uint64_t>(static_cast<uint32_t>(table(t, col))); };
        const uint64_t j = point(Trait::kPointArrivee), k = point(Trait::kPointDepart);
        return (point(Trait::kPointCoin) << 42) ^ ((renverse ? k : j) << 21) ^ (renverse ? j : k);
    };
    if (!tenues.empty())
        for (const LignesDesTraits::AHalver& m : enDeux) traitDuCoin[cle(m.r, false)] = m.r;
    for (const Tenue& h : tenues) {
        const auto it = traitDuCoin.find(cle(h.t, true));
        if (it == traitDuCoin.end() || !LaBouclePasseSurLeCoin(doc, h.t, it->second)) continue;
        Ecrire(table, h.t, 3, h.k1);
        Ecrire(table, h.t, 7, h.k4);
        pointeClassique(h.t, h.c, h.genreA, h.genreB);
        finirLaPointe(h.t, h.c, h.genreA, h.genreB, h.p0, h.p1, h.t4, h.t5, h.t6);
    }
    lignes.HalverTous(doc, enDeux);
    lignes.RecouperPresDesReprises(doc);
    // Traits that run into another of their face are drawn smaller, a loop
    // round its point about its tip held half a band beyond that point.
    // They keep a whole band apart: the edges, each half's control polygon
    // moved out by half a band leg by leg, are fitted to the half's offset
    // only where they stray more than a twelfth of the band from it, and
    // the outer edge of a dead end's leaf, fitted or not, runs some 0.04 of
    // a band outside it. (At a crossing angle of 60 degrees, on knots with
    // a quarter of the links taken out, the loops round two dead ends
    // facing each other across their merged face, or a dead end's loop and
    // the loop round the corner of 265 degrees across the face from it,
    // kept their lines 0.91 of a band apart, clear by a band less a
    // twelfth, and the leaf's outer edge ran into the other band by more
    // than a tenth of it.)
    DegagerLesTraits(doc, false, true, 1.0);
    NumeroterEtEmettre(doc, false);
}

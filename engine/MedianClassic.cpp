// The classic median method: one trait per corner that no oriented link code
// bars, crossing the links at their crossing points and turning round the
// corner point, by a halved cubic or, at a wide corner, through a tip.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/CurveRoutines.h"
#include "engine/MedianCommon.h"
#include "engine/MedianLines.h"
#include "engine/OutilsContours.h"
#include "framework/core/Parallel.h"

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

// The points of a half of a trait's median line from its crossing point
// towards its middle, taken once for the traits that cross it.
constexpr int kPointsDeMoitie = 4;
using LigneDeMoitie = std::array<Point2D, kPointsDeMoitie + 1>;

// A trait's median line before its halving: for a corner not wider than
// the limit the cubic P0, C1, C4, P1 as waving leaves it; and the line of
// each of its halves (to the middle point of the tip, or to the middle of
// the parameter of the cubic), from P0 and from P1.
struct LigneDuTrait {
    bool pointe = false;
    ModuleExportIllustrator::Cubic entiere;
    LigneDeMoitie depuisP0, depuisP1;

    // The lines of the halves of a tip (two cubics towards Pm) or of a cubic.
    void Moities(const ModuleExportIllustrator::Cubic& a, const ModuleExportIllustrator::Cubic& b) {
        for (int p = 0; p <= kPointsDeMoitie; ++p) {
            const double u = static_cast<double>(p) / kPointsDeMoitie;
            depuisP0[static_cast<size_t>(p)] = outils_contours::PointSurCubique(a, u);
            depuisP1[static_cast<size_t>(p)] = outils_contours::PointSurCubique(b, u);
        }
    }
    void Moities(const ModuleExportIllustrator::Cubic& c) {
        for (int p = 0; p <= kPointsDeMoitie; ++p) {
            const double u = static_cast<double>(p) / kPointsDeMoitie / 2;
            depuisP0[static_cast<size_t>(p)] = outils_contours::PointSurCubique(c, u);
            depuisP1[static_cast<size_t>(p)] = outils_contours::PointSurCubique(c, 1 - u);
        }
    }
};

// Squared distances: from a point to a segment, between two segments.
double Distance2PointSegment(Point2D p, Point2D a, Point2D b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    const double u = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
    const double ex = p.x - (a.x + u * dx), ey = p.y - (a.y + u * dy);
    return ex * ex + ey * ey;
}
double Distance2Segments(Point2D a, Point2D b, Point2D c, Point2D d) {
    auto orient = [](Point2D o, Point2D p, Point2D q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
    return std::min(std::min(Distance2PointSegment(a, c, d), Distance2PointSegment(b, c, d)),
                    std::min(Distance2PointSegment(c, a, b), Distance2PointSegment(d, a, b)));
}

// Whether a link of this code is crossed at the crossing point, the two
// strands passing there over and under each other (no crossing shift).
bool CroiseAuPoint(const DocumentModel& doc, char code) {
    switch (code) {
        case '1': case 'R': case 'S': return doc.DeltaCroisement == 0;
        case '2': return doc.DeltaCroisementP == 0;
        default: return false;
    }
}

// Where a halved trait's cubic `c` is cut into its two halves, as a
// parameter. At each crossing point the other strand crosses it, made there
// of two traits: at P0 the second halves of the trait before round the same
// face and of the trait of the corner point across the link (`avant`), at
// P1 the first halves of the trait after round the face and of the trait
// across that link (`apres`). When the trait passes over at one end and
// under at the other, its cut between over and under must lie clear of
// those bands, or a piece of it drawn over lies on a band it passes under
// (or the reverse), the outlines of both showing across it. The cut is the
// parameter's middle unless the band's cross-section there (full width)
// comes within half the band and an outline width of one of those halves;
// then it goes, on steps of 1/64, where the deeper of the two ends reaches
// least, the nearest to the middle of equals (once clear of the bands of an
// end, the trait counts as clear of them further on).
double CoupeHorsDesCroisements(const DocumentModel& doc, const ModuleExportIllustrator::Cubic& c, char codeA,
                               char codeB, const std::array<const LigneDuTrait*, 2>& avant,
                               const std::array<const LigneDuTrait*, 2>& apres) {
    const PlacementsDemiTraits places = RegleDessusDessous(codeA, codeB);
    if (places.a == places.b) return 0.5;
    const double demi = doc.LargeurBande / 2, marge = doc.LargeurContours;
    // The halves of the neighbours that start at the crossing point s.
    struct Bandes {
        std::array<const LigneDeMoitie*, 2> lignes{};
        int nombre = 0;
        int memeFace = 0;  // 1 when the first is the half of the trait round the same face
    };
    auto bandes = [&](const std::array<const LigneDuTrait*, 2>& voisins, bool saFin, Point2D s) {
        Bandes b;
        for (size_t v = 0; v < voisins.size(); ++v) {
            if (!voisins[v]) continue;
            const LigneDeMoitie& ligne = saFin ? voisins[v]->depuisP1 : voisins[v]->depuisP0;
            const double dx = ligne[0].x - s.x, dy = ligne[0].y - s.y;
            if (!(dx * dx + dy * dy < 1e-12)) continue;
            if (v == 0) b.memeFace = 1;
            b.lignes[static_cast<size_t>(b.nombre++)] = &ligne;
        }
        return b;
    };
    const Bandes debut = CroiseAuPoint(doc, codeA) ? bandes(avant, true, c.p0) : Bandes();
    const Bandes fin = CroiseAuPoint(doc, codeB) ? bandes(apres, false, c.p3) : Bandes();
    if (!debut.nombre && !fin.nombre) return 0.5;
    // The band's cross-section at u (full width).
    struct Travers {
        Point2D a, b;
    };
    auto travers = [&](double u) {
        const Point2D m = outils_contours::PointSurCubique(c, u), d = outils_contours::TangenteSurCubique(c, u);
        const double l = std::sqrt(d.x * d.x + d.y * d.y);
        const Point2D n = l > 0 ? Point2D{-d.y / l * demi, d.x / l * demi} : Point2D{0, 0};
        return Travers{{m.x - n.x, m.y - n.y}, {m.x + n.x, m.y + n.y}};
    };
    // How deep a cross-section reaches into the bands of the first
    // `nombre` halves of an end. (Pieces of a half whose box lies farther off
    // than the reach are passed over.)
    const double portee = demi + marge;
    auto profondeur = [&](const Bandes& bandes, int nombre, const Travers& t) {
        if (!nombre) return -demi;
        const Point2D a = t.a, b = t.b;
        const double x0 = std::min(a.x, b.x) - portee, x1 = std::max(a.x, b.x) + portee;
        const double y0 = std::min(a.y, b.y) - portee, y1 = std::max(a.y, b.y) + portee;
        double plusPres = portee * portee;
        for (int k = 0; k < nombre; ++k) {
            const LigneDeMoitie& ligne = *bandes.lignes[static_cast<size_t>(k)];
            for (size_t p = 1; p < ligne.size(); ++p) {
                const Point2D q0 = ligne[p - 1], q1 = ligne[p];
                if (std::max(q0.x, q1.x) < x0 || std::min(q0.x, q1.x) > x1 || std::max(q0.y, q1.y) < y0 ||
                    std::min(q0.y, q1.y) > y1)
                    continue;
                plusPres = std::min(plusPres, Distance2Segments(a, b, q0, q1));
            }
        }
        return portee - std::sqrt(plusPres);
    };
    // At the middle the halves of the traits round the same face (the first
    // of each end, when there) are looked at first: those across the links
    // reach into this face only near the crossing points.
    const Travers milieu = travers(0.5);
    if (profondeur(debut, debut.memeFace, milieu) <= 0 && profondeur(fin, fin.memeFace, milieu) <= 0) return 0.5;
    constexpr int kPas = 64;
    std::array<double, kPas + 1> depuisDebut{}, depuisFin{};
    for (size_t p = 0; p <= kPas; ++p) {
        const Travers t = travers(static_cast<double>(p) / kPas);
        depuisDebut[p] = profondeur(debut, debut.nombre, t);
        depuisFin[p] = profondeur(fin, fin.nombre, t);
    }
    // Once clear of the bands of an end, the trait counts as clear of them
    // further on.
    for (size_t p = 1; p <= kPas; ++p) depuisDebut[p] = std::min(depuisDebut[p], depuisDebut[p - 1]);
    for (size_t p = kPas; p-- > 0;) depuisFin[p] = std::min(depuisFin[p], depuisFin[p + 1]);
    int meilleur = kPas / 2;
    double moindre = std::max(depuisDebut[kPas / 2], depuisFin[kPas / 2]);
    for (int p = 0; p <= kPas; ++p) {
        const double f = std::max(depuisDebut[static_cast<size_t>(p)], depuisFin[static_cast<size_t>(p)]);
        if (f < moindre || (f == moindre && std::abs(p - kPas / 2) < std::abs(meilleur - kPas / 2))) {
            moindre = f;
            meilleur = p;
        }
    }
    return static_cast<double>(meilleur) / kPas;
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

    // The corners that get a trait, each with its row, in corner order.
    struct Tache {
        int q, r;
        char codeA, codeB;
    };
    std::vector<Tache> taches;
    taches.reserve(static_cast<size_t>(n));
    for (int q = 1; q <= n; ++q) {
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        const char codeA = Majuscule(graphe.LinkCode(j, i));
        const char codeB = Majuscule(graphe.LinkCode(i, k));
        if (Barre(codeA, codeB, j, i, k)) continue;
        taches.push_back({q, table.AppendRow(), codeA, codeB});
    }

    // The line of each trait row before its halving, and the row of each
    // corner's trait (0 for none).
    // (The room is kept from run to run on the calling thread, which the
    // passes below share: the first pass writes every row's line.)
    static thread_local std::vector<LigneDuTrait> lignesDuFil;
    static thread_local std::vector<int> ligneDuCoinDuFil, premierCoinDuFil;
    std::vector<LigneDuTrait>& lignes = lignesDuFil;
    std::vector<int>& ligneDuCoin = ligneDuCoinDuFil;
    std::vector<int>& premierCoin = premierCoinDuFil;
    lignes.resize(static_cast<size_t>(table.Ubound1()) + 1);
    ligneDuCoin.assign(static_cast<size_t>(n) + 1, 0);
    for (const Tache& t : taches) ligneDuCoin[static_cast<size_t>(t.q)] = t.r;
    // The corners of a point are consecutive rows (by corner point).
    premierCoin.assign(static_cast<size_t>(graphe.ListCount()) + 2, 0);
    for (int q = n; q >= 1; --q) {
        const int p = coins.Row(q).corner;
        if (p >= 1 && p <= graphe.ListCount()) premierCoin[static_cast<size_t>(p)] = q;
    }
    // The line of the trait of the corner at point p arriving from `depuis`
    // (or, with depuis 0, leaving to `vers`); none without a trait.
    auto LigneDuCoin = [&](int p, int depuis, int vers) -> const LigneDuTrait* {
        if (p < 1 || p > graphe.ListCount()) return nullptr;
        for (int q = premierCoin[static_cast<size_t>(p)]; q >= 1 && q <= n && coins.Row(q).corner == p; ++q) {
            const Corner& c = coins.Row(q);
            if (depuis ? c.arriving == depuis : c.leaving == vers) {
                const int ligne = ligneDuCoin[static_cast<size_t>(q)];
                return ligne ? &lignes[static_cast<size_t>(ligne)] : nullptr;
            }
        }
        return nullptr;
    };

    // Each trait is computed from its corner and the document's settings
    // into its own row, so that the traits are computed side by side; the
    // tip and tangent lengths of the last one are the document's afterwards.
    auto trait = [&](const Tache& tache, double& longueurPointe, double& longueurTangente) {
        const int q = tache.q, r = tache.r;
        const Corner& coin = coins.Row(q);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        RemplissageLigneArrayStringBandelette(doc, r, q);
        const Point2D pj = point(j), pi = point(i), pk = point(k);
        const Point2D p0 = PointDeCroisement(doc, GenrePoint(tache.codeA, true), true, pj, pi);
        const Point2D p1 = PointDeCroisement(doc, GenrePoint(tache.codeB, false), false, pk, pi);
        table(r, 1) = p0.x;
        table(r, 2) = p0.y;
        table(r, 5) = p1.x;
        table(r, 6) = p1.y;

        const Coin c = PreparerCoin(doc, r, coin.angle, pj, pi, pk);
        longueurPointe = (((c.d1 + c.d2) / 2) / 2) * doc.CoeffLongueurPointeCoin;
        longueurTangente = (c.d1 * 0.3) * doc.CoeffPointes;
        double t4 = 0, t5 = 0, t6 = 0;
        if (doc.ListeParametresCourbeBooleanWindow[1]) AnglesTangents(doc, q, t4, t5, t6);
        const Point2D c1 = PointDeControle(doc, c, GenreControle(tache.codeA), true, p0, t4, t5);
        const Point2D c4 = PointDeControle(doc, c, GenreControle(tache.codeB), false, p1, t4, t6);
        table(r, 3) = c1.x;
        table(r, 4) = c1.y;
        table(r, 7) = c4.x;
        table(r, 8) = c4.y;
        LigneDuTrait& ligne = lignes[static_cast<size_t>(tache.r)];
        ligne.pointe = c.angle > doc.AngleLimiteCoin;
        if (ligne.pointe) {
            PointeClassique(doc, r, c, longueurPointe, longueurTangente);
            FondreLaPointe(doc, r, c, GenreControle(tache.codeA), GenreControle(tache.codeB), p0, p1, t4, t5, t6);
            auto lire = [&](int col) { return Point2D{table(r, col), table(r, col + 1)}; };
            ligne.Moities({lire(1), lire(3), lire(11), lire(9)}, {lire(5), lire(7), lire(13), lire(9)});
        } else {
            ligne.entiere = CubiqueOndulee(doc, r);
            ligne.Moities(ligne.entiere);
        }
    };
    // Then each halved trait is cut, its cut placed clear of the traits
    // that cross it (the neighbours round its face, their lines as the first
    // pass left them).
    auto couper = [&](const Tache& tache) {
        const LigneDuTrait& ligne = lignes[static_cast<size_t>(tache.r)];
        if (ligne.pointe) return;
        const Corner& coin = coins.Row(tache.q);
        // Before: at j leaving to i (this face), at i leaving to j (across
        // the link); after: at k arriving from i, at i arriving from k.
        const std::array<const LigneDuTrait*, 2> avant = {LigneDuCoin(coin.arriving, 0, coin.corner),
                                                          LigneDuCoin(coin.corner, 0, coin.arriving)};
        const std::array<const LigneDuTrait*, 2> apres = {LigneDuCoin(coin.leaving, coin.corner, 0),
                                                          LigneDuCoin(coin.corner, coin.leaving, 0)};
        Halver(doc, tache.r, CoupeHorsDesCroisements(doc, ligne.entiere, tache.codeA, tache.codeB, avant, apres));
    };
    constexpr size_t kParTache = 256;
    constexpr size_t kParBloc = 16 * kParTache;
    double derniereLongueurPointe = doc.LongueurPointe, derniereLongueurTangente = doc.LongueurTangenteCoin;
    for (size_t debut = 0; debut < taches.size(); debut += kParBloc) {
        const size_t fin = std::min(taches.size(), debut + kParBloc);
        const int parts = static_cast<int>((fin - debut + kParTache - 1) / kParTache);
        fw::ParallelFor(parts, 0, [&](int part) {
            double longueurPointe = 0, longueurTangente = 0;
            const size_t a = debut + static_cast<size_t>(part) * kParTache, b = std::min(fin, a + kParTache);
            for (size_t t = a; t < b; ++t) trait(taches[t], longueurPointe, longueurTangente);
            // Only the part that ends with the last trait writes these.
            if (b == taches.size()) {
                derniereLongueurPointe = longueurPointe;
                derniereLongueurTangente = longueurTangente;
            }
        });
        doc.BackgroundTask();
    }
    for (size_t debut = 0; debut < taches.size(); debut += kParBloc) {
        const size_t fin = std::min(taches.size(), debut + kParBloc);
        const int parts = static_cast<int>((fin - debut + kParTache - 1) / kParTache);
        fw::ParallelFor(parts, 0, [&](int part) {
            const size_t a = debut + static_cast<size_t>(part) * kParTache, b = std::min(fin, a + kParTache);
            for (size_t t = a; t < b; ++t) couper(taches[t]);
        });
        doc.BackgroundTask();
    }
    doc.LongueurPointe = derniereLongueurPointe;
    doc.LongueurTangenteCoin = derniereLongueurTangente;
    NumeroterEtEmettre(doc, true);
}

#include "export/StrandExportRows.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "framework/core/Shapes.h"
#include "framework/core/Text.h"

namespace {

// The rows of `a` and `b` that lie in 1..derniere, in table order, once each.
std::vector<int> Reunir(const std::vector<int>& a, const std::vector<int>& b, int derniere) {
    std::vector<int> r;
    r.reserve(a.size() + b.size());
    for (const std::vector<int>* v : {&a, &b})
        for (int row : *v)
            if (row >= 1 && row <= derniere) r.push_back(row);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

}  // namespace

std::vector<LignesExportBande> LignesExportDesBandes(const DocumentModel& doc) {
    const DoubleArray2D& traits = doc.ArrayStringBandelettes;
    const int n = std::max(traits.Ubound1(), 0);
    const int bandes = std::max(doc.NombreBandesDegrade, 0);
    const int dernierMedian = doc.ArrayTraitsMedian.Ubound1();
    const int dernierContour = doc.ArrayTraitsContourFond.Ubound1();
    const auto& enregistrees = doc.LignesExportParTrait;
    const bool avecEnregistrement = !enregistrees.empty();
    const bool aLongueurs = traits.Ubound2() >= Trait::kLongueurBande;

    const int nombre = std::clamp(doc.NombreBandesIndependantes, 0, std::max(n, 1));
    std::vector<LignesExportBande> resultat(static_cast<size_t>(nombre));

    int premier = 1, longueur = 0;
    for (int s = 0; s < nombre; ++s) {
        premier += longueur;
        longueur = 0;
        if (premier > n || !aLongueurs) continue;
        longueur = std::clamp(fw::ToInt32(traits(premier, Trait::kLongueurBande)), 1, n - premier + 1);
        std::vector<LignesExportTraitBande>& liste = resultat[static_cast<size_t>(s)].traits;
        liste.resize(static_cast<size_t>(longueur));
        for (int k = 0; k < longueur; ++k) {
            const int t = premier + k;
            LignesExportTraitBande& l = liste[static_cast<size_t>(k)];
            l.bandes.assign(static_cast<size_t>(bandes), {});
            if (!avecEnregistrement) {
                for (int row : {2 * t - 1, 2 * t})
                    if (row <= dernierMedian) l.median.push_back(row);
                for (int c = 0; c < bandes; ++c)
                    for (int row : {2 * bandes * (t - 1) + 2 * c + 1, 2 * bandes * (t - 1) + 2 * c + 2})
                        if (row <= dernierContour) l.bandes[static_cast<size_t>(c)].push_back(row);
                continue;
            }
            if (t >= static_cast<int>(enregistrees.size())) continue;
            const DocumentModel::LignesExportTrait& e = enregistrees[static_cast<size_t>(t)];
            l.median = Reunir(e.medianA, e.medianB, dernierMedian);
            const std::vector<int> contour = Reunir(e.contourA, e.contourB, dernierContour);
            if (bandes == 0) continue;
            // The ordering puts the rows band by band when every band has
            // the same number of them; otherwise they stay together.
            if (contour.size() % static_cast<size_t>(bandes) == 0) {
                const size_t parBande = contour.size() / static_cast<size_t>(bandes);
                for (int c = 0; c < bandes; ++c)
                    l.bandes[static_cast<size_t>(c)].assign(contour.begin() + static_cast<long>(c * parBande),
                                                            contour.begin() + static_cast<long>((c + 1) * parBande));
            } else {
                l.bandes[0] = contour;
            }
        }
    }
    return resultat;
}

std::vector<MorceauDeChemin> CheminsDuBrin(const DoubleArray2D& t, const std::vector<int>& lignes) {
    // Point 1 of a median row is in columns 1 and 2, point 4 in columns 7 and 8.
    auto seRejoignent = [&](int finDe, int debutDe) {
        return std::abs(t(finDe, 7) - t(debutDe, 1)) <= 1 && std::abs(t(finDe, 8) - t(debutDe, 2)) <= 1;
    };
    std::vector<MorceauDeChemin> r(lignes.size());
    bool coupe = false;
    for (size_t n = 0; n < lignes.size(); ++n) {
        r[n].ligne = lignes[n];
        r[n].nouveau = n == 0 || !seRejoignent(lignes[n - 1], lignes[n]);
        if (n > 0 && r[n].nouveau) {
            r[n - 1].dernier = true;
            coupe = true;
        }
    }
    if (!r.empty()) {
        r.back().dernier = true;
        r.back().ferme = !coupe && seRejoignent(lignes.back(), lignes.front());
    }
    return r;
}

double PorteeDesJoints(int bande) { return 0.5 + std::max(bande, 0); }

namespace {

// Edge 1 (p1..p4) and edge 2 (p5..p8) of an outline row, towards its end
// side (p4, p8) or its start side (p1, p5).
void BordsVersLeCote(const DoubleArray2D& t, int row, bool fin, fw::CurveShape& a, fw::CurveShape& b) {
    auto x = [&](int k) { return t(row, 2 * k - 1); };
    auto y = [&](int k) { return t(row, 2 * k); };
    auto cubique = [&](int k0, int k1, int k2, int k3) {
        return fw::CurveShape::Cubic(x(k0), y(k0), x(k1), y(k1), x(k2), y(k2), x(k3), y(k3));
    };
    a = fin ? cubique(1, 2, 3, 4) : cubique(4, 3, 2, 1);
    b = fin ? cubique(5, 6, 7, 8) : cubique(8, 7, 6, 5);
}

}  // namespace

std::vector<JointsDuMorceau> JointsDesMorceaux(const DoubleArray2D& t, const std::vector<int>& lignes, int bande,
                                               int bandes, bool dessusSeulement) {
    const double portee = PorteeDesJoints(bande);
    std::vector<JointsDuMorceau> r(lignes.size(), JointsDuMorceau{portee, portee, false, false});
    if (t.Ubound2() < 16) return r;
    constexpr double kMemePoint = 0.01;
    for (size_t i = 0; i + 1 < lignes.size(); ++i) {
        const int a = lignes[i], b = lignes[i + 1];
        for (const bool finA : {true, false})
            for (const bool finB : {true, false}) {
                fw::CurveShape a1, a2, b1, b2;
                BordsVersLeCote(t, a, finA, a1, a2);
                BordsVersLeCote(t, b, finB, b1, b2);
                bool coude = false;
                if (!fw::SharedSide(a1, a2, b1, b2, kMemePoint, coude)) continue;
                const bool changeDeNiveau = (t(a, 0) == 1) != (t(b, 0) == 1);
                auto marquer = [&](JointsDuMorceau& j, bool fin, int row) {
                    (fin ? j.coudeFin : j.coudeDebut) = coude;
                    if (dessusSeulement && changeDeNiveau && t(row, 0) == 1)
                        (fin ? j.fin : j.debut) = portee - std::max(bandes, 1);
                };
                marquer(r[i], finA, a);
                marquer(r[i + 1], finB, b);
            }
    }
    return r;
}

void EtendreAuxJoints(PointDeBord (&p)[9], bool droit, const JointsDuMorceau& joints, CoinsDesJoints& coins) {
    auto segment = [&](int a, int b, int c, int d) {
        return droit ? fw::CurveShape::Line(p[c].x, p[c].y, p[d].x, p[d].y)
                     : fw::CurveShape::Cubic(p[a].x, p[a].y, p[b].x, p[b].y, p[c].x, p[c].y, p[d].x, p[d].y);
    };
    const fw::CurveShape bord1 = segment(1, 2, 3, 4), bord2 = segment(8, 7, 6, 5);
    const fw::CurveShape debut1 = droit ? fw::CurveShape::Line(p[1].x, p[1].y, p[2].x, p[2].y) : bord1;
    const fw::CurveShape debut2 = droit ? fw::CurveShape::Line(p[8].x, p[8].y, p[7].x, p[7].y) : bord2;
    // The piece's outline: edge 1, then edge 2 backwards.
    const std::vector<fw::CurveShape> contour = {
        fw::CurveShape::Cubic(p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, p[4].x, p[4].y),
        fw::CurveShape::Cubic(p[8].x, p[8].y, p[7].x, p[7].y, p[6].x, p[6].y, p[5].x, p[5].y)};
    const double aire = fw::ControlPolygonArea(contour);
    const fw::JointReach fin = fw::ReachAcrossJoint(bord1, debut2, joints.fin, aire, joints.coudeFin);
    const fw::JointReach debut = fw::ReachAcrossJoint(bord2, debut1, joints.debut, aire, joints.coudeDebut);
    coins = CoinsDesJoints();
    auto coin = [](PointDeBord (&liste)[2], int& n, const PointDeBord& q, double dx, double dy) {
        liste[n++] = {q.x + dx, q.y + dy};
    };
    if (fin.afterP) coin(coins.cote48, coins.n48, p[4], fin.ax, fin.ay);
    if (fin.beforeQ) coin(coins.cote48, coins.n48, p[8], fin.bx, fin.by);
    if (debut.afterP) coin(coins.cote51, coins.n51, p[5], debut.ax, debut.ay);
    if (debut.beforeQ) coin(coins.cote51, coins.n51, p[1], debut.bx, debut.by);
    auto deplacer = [&](int k, double dx, double dy) {
        p[k].x += dx;
        p[k].y += dy;
    };
    deplacer(4, fin.px, fin.py);
    deplacer(8, fin.qx, fin.qy);
    deplacer(5, debut.px, debut.py);
    deplacer(1, debut.qx, debut.qy);
    if (droit) return;
    deplacer(3, fin.px, fin.py);
    deplacer(7, fin.qx, fin.qy);
    deplacer(6, debut.px, debut.py);
    deplacer(2, debut.qx, debut.qy);
}

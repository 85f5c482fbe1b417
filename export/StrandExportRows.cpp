#include "export/StrandExportRows.h"

#include <algorithm>
#include <array>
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

std::vector<int> LignesDuFond(const LignesExportBande& brin, int bande) {
    std::vector<int> r;
    for (const LignesExportTraitBande& trait : brin.traits)
        if (bande >= 0 && static_cast<size_t>(bande) < trait.bandes.size())
            r.insert(r.end(), trait.bandes[static_cast<size_t>(bande)].begin(),
                     trait.bandes[static_cast<size_t>(bande)].end());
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
                                               int bandes, bool dessusSeulement,
                                               const std::vector<int>& anneauDessus) {
    const double portee = PorteeDesJoints(bande);
    std::vector<JointsDuMorceau> r(lignes.size(), JointsDuMorceau{portee, portee, {}, {}, {}, {}});
    if (t.Ubound2() < 16) return r;
    constexpr double kMemePoint = 0.01;
    auto dessus = [&](int row) { return t(row, 0) == 1; };
    auto dessine = [&](int row) { return !dessusSeulement || dessus(row); };
    const bool anneaux = anneauDessus.size() == lignes.size();
    // The side of the ring laid on row i's piece that lies on the piece's
    // side `fin`: its end side or its start side, the one nearer the line.
    auto anneauSur = [&](size_t i, bool fin) {
        const int row = lignes[i], q = anneauDessus[i];
        const double ax = t(row, fin ? 7 : 1), ay = t(row, fin ? 8 : 2), bx = t(row, fin ? 15 : 9),
                     by = t(row, fin ? 16 : 10);
        const double l = std::hypot(bx - ax, by - ay);
        auto ecart = [&](int k) {
            const double x = t(q, 2 * k - 1), y = t(q, 2 * k);
            return l > 0 ? std::fabs((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / l : std::hypot(x - ax, y - ay);
        };
        return MorceauVoisin{q, ecart(4) + ecart(8) <= ecart(1) + ecart(5)};
    };
    // The pieces of rows i and j, i painted first.
    auto joindre = [&](size_t i, size_t j) {
        const int a = lignes[i], b = lignes[j];
        for (const bool finA : {true, false})
            for (const bool finB : {true, false}) {
                fw::CurveShape a1, a2, b1, b2;
                BordsVersLeCote(t, a, finA, a1, a2);
                BordsVersLeCote(t, b, finB, b1, b2);
                bool coude = false;
                if (!fw::SharedSide(a1, a2, b1, b2, kMemePoint, coude)) continue;
                if (dessine(a) && dessine(b)) {
                    (finA ? r[i].sousFin : r[i].sousDebut) = {b, finB};
                    (finB ? r[j].fin : r[j].debut) = 0;
                    continue;
                }
                if (!dessusSeulement || dessus(a) == dessus(b)) continue;
                const size_t k = dessus(a) ? i : j;
                const bool fin = dessus(a) ? finA : finB;
                if (anneaux) {
                    (fin ? r[k].fin : r[k].debut) = -PorteeDesJoints(0);
                    (fin ? r[k].anneauFin : r[k].anneauDebut) = anneauSur(k, fin);
                } else {
                    (fin ? r[k].fin : r[k].debut) = portee - std::max(bandes, 1);
                }
            }
    };
    for (size_t i = 0; i + 1 < lignes.size(); ++i) joindre(i, i + 1);
    if (lignes.size() > 2) joindre(0, lignes.size() - 1);
    return r;
}

namespace {

using P = PointDeBord;

P Milieu(const P& a, const P& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// An edge of a piece towards one of its sides: its four points, the last on
// the side.
using Bord = std::array<P, 4>;

// The middle of a curved edge: its cubic's point at half its parameter.
P MilieuDeLaCubique(const Bord& e) {
    return {(e[0].x + 3 * e[1].x + 3 * e[2].x + e[3].x) / 8, (e[0].y + 3 * e[1].y + 3 * e[2].y + e[3].y) / 8};
}

void Ligne(std::vector<TronconDeFond>& r, const P& a) { r.push_back({false, {}, {}, a}); }
void Cubique(std::vector<TronconDeFond>& r, const P& c1, const P& c2, const P& a) { r.push_back({true, c1, c2, a}); }

// The half of a straight edge next to its end e[3], from e[3]: the corners
// it passes and, last, the point halfway along the edge.
std::vector<P> MoitieDroite(const Bord& e) {
    double longueurs[3], total = 0;
    for (int k = 0; k < 3; ++k) total += longueurs[k] = std::hypot(e[k + 1].x - e[k].x, e[k + 1].y - e[k].y);
    std::vector<P> r;
    double reste = total / 2;
    for (int k = 2; k >= 0; --k) {
        if (longueurs[k] >= reste) {
            const double f = longueurs[k] > 0 ? reste / longueurs[k] : 0;
            r.push_back({e[k + 1].x + f * (e[k].x - e[k + 1].x), e[k + 1].y + f * (e[k].y - e[k + 1].y)});
            return r;
        }
        reste -= longueurs[k];
        r.push_back(e[k]);
    }
    return r;
}

// From the end of edge `a` to the end of edge `b` of a piece round its half
// next to the side where they end: back along `a` to its middle, across to
// the middle of `b` and along `b` to its end (the halves of the two cubics,
// or of the two straight paths by their length).
void RoundLaMoitie(std::vector<TronconDeFond>& r, const Bord& a, const Bord& b, bool droit) {
    if (droit) {
        for (const P& q : MoitieDroite(a)) Ligne(r, q);
        const std::vector<P> retour = MoitieDroite(b);
        for (size_t k = retour.size(); k-- > 0;) Ligne(r, retour[k]);
        Ligne(r, b[3]);
        return;
    }
    auto quart = [](const P& u, const P& v, const P& w) {
        return P{(u.x + 2 * v.x + w.x) / 4, (u.y + 2 * v.y + w.y) / 4};
    };
    Cubique(r, Milieu(a[2], a[3]), quart(a[1], a[2], a[3]), MilieuDeLaCubique(a));
    Ligne(r, MilieuDeLaCubique(b));
    Cubique(r, quart(b[1], b[2], b[3]), Milieu(b[2], b[3]), b[3]);
}

// The edges of the piece of points `q` that end on its side `parSaFin`, the
// one whose end lies nearer `depart` first.
std::pair<Bord, Bord> BordsVers(const P (&q)[9], bool parSaFin, const P& depart, const P& arrivee) {
    const Bord e1 = parSaFin ? Bord{q[1], q[2], q[3], q[4]} : Bord{q[4], q[3], q[2], q[1]};
    const Bord e2 = parSaFin ? Bord{q[5], q[6], q[7], q[8]} : Bord{q[8], q[7], q[6], q[5]};
    auto d = [](const P& u, const P& v) { return std::hypot(u.x - v.x, u.y - v.y); };
    if (d(e1[3], depart) + d(e2[3], arrivee) <= d(e2[3], depart) + d(e1[3], arrivee)) return {e1, e2};
    return {e2, e1};
}

// Moves the side p4 -> p8 of a row's points across by `fin` and the side
// p5 -> p1 by `debut` (page units; negative: back into the piece), as the
// screen moves a piece's sides: each end point, with the control point
// beside it on a curved piece.
void DeplacerLesCotes(P (&p)[9], bool droit, double fin, double debut) {
    if (fin == 0 && debut == 0) return;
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
    const fw::JointReach f = fw::ReachAcrossJoint(bord1, debut2, fin, aire);
    const fw::JointReach d = fw::ReachAcrossJoint(bord2, debut1, debut, aire);
    auto deplacer = [&](int k, double dx, double dy) {
        p[k].x += dx;
        p[k].y += dy;
    };
    deplacer(4, f.px, f.py);
    deplacer(8, f.qx, f.qy);
    deplacer(5, d.px, d.py);
    deplacer(1, d.qx, d.qy);
    if (droit) return;
    deplacer(3, f.px, f.py);
    deplacer(7, f.qx, f.qy);
    deplacer(6, d.px, d.py);
    deplacer(2, d.qx, d.qy);
}

}  // namespace

ContourDeFond ContourDuFond(const DoubleArray2D& t, int row, bool droit, const JointsDuMorceau& joints,
                            const std::function<PointDeBord(double, double)>& page) {
    auto points = [&](int r, P (&p)[9]) {
        if (r < 1 || r > t.Ubound1() || t.Ubound2() < 16) return;
        for (int k = 1; k <= 8; ++k) p[k] = page(t(r, 2 * k - 1), t(r, 2 * k));
    };
    P p[9];
    points(row, p);
    DeplacerLesCotes(p, droit, joints.sousFin.ligne ? 0 : joints.fin, joints.sousDebut.ligne ? 0 : joints.debut);

    ContourDeFond c;
    c.depart = p[1];
    std::vector<TronconDeFond>& r = c.troncons;
    auto bord = [&](int b, int c2, int d) {
        if (droit) {
            Ligne(r, p[b]);
            Ligne(r, p[c2]);
            Ligne(r, p[d]);
        } else {
            Cubique(r, p[b], p[c2], p[d]);
        }
    };
    // A side from `depart` to `arrivee`: round the near half of the piece
    // painted after this one against it; round the near half of the ring
    // laid on this one, its side moved as far as this one's (`recul`); or
    // straight across.
    auto cote = [&](const P& depart, const P& arrivee, const MorceauVoisin& sous, const MorceauVoisin& anneau,
                    double recul) {
        P q[9];
        if (sous.ligne) {
            points(sous.ligne, q);
            const auto [a, b] = BordsVers(q, sous.parSaFin, depart, arrivee);
            RoundLaMoitie(r, a, b, droit);
            r.back().fin = arrivee;
            return;
        }
        if (anneau.ligne) {
            points(anneau.ligne, q);
            DeplacerLesCotes(q, droit, anneau.parSaFin ? recul : 0, anneau.parSaFin ? 0 : recul);
            const auto [a, b] = BordsVers(q, anneau.parSaFin, depart, arrivee);
            Ligne(r, a[3]);
            RoundLaMoitie(r, a, b, droit);
        }
        Ligne(r, arrivee);
    };
    bord(2, 3, 4);
    cote(p[4], p[8], joints.sousFin, joints.anneauFin, joints.fin);
    bord(7, 6, 5);
    cote(p[5], p[1], joints.sousDebut, joints.anneauDebut, joints.debut);
    return c;
}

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

// The outline of a fill row as the segments of a piece of a band, on the
// page (`page` gives the page point of a point of the tables): edge 1
// (p1..p4), then edge 2 backwards (p8..p5), each a cubic or, with straight
// sides (`droit`), the three segments of its control polygon; its open sides
// are p4 -> p8 (its end side) and p5 -> p1 (its start side). A row outside
// the table gives a piece of points at the page's origin.
template <class Page>
void SegmentsDuMorceau(const DoubleArray2D& t, int row, bool droit, const Page& page, std::vector<fw::CurveShape>& s) {
    PointDeBord p[9];
    if (row >= 1 && row <= t.Ubound1() && t.Ubound2() >= 16)
        for (int k = 1; k <= 8; ++k) p[k] = page(t(row, 2 * k - 1), t(row, 2 * k));
    s.clear();
    auto bord = [&](int a, int b, int c, int d) {
        if (!droit) {
            s.push_back(fw::CurveShape::Cubic(p[a].x, p[a].y, p[b].x, p[b].y, p[c].x, p[c].y, p[d].x, p[d].y));
            return;
        }
        s.push_back(fw::CurveShape::Line(p[a].x, p[a].y, p[b].x, p[b].y));
        s.push_back(fw::CurveShape::Line(p[b].x, p[b].y, p[c].x, p[c].y));
        s.push_back(fw::CurveShape::Line(p[c].x, p[c].y, p[d].x, p[d].y));
    };
    bord(1, 2, 3, 4);
    bord(8, 7, 6, 5);
}

// The number fw::TraceBandPiece gives the end side (`fin`) or the start side
// of a piece made by SegmentsDuMorceau; -1 when the side has no length (its
// two ends are one point, and it is no open side).
int NumeroDuCote(const std::vector<fw::CurveShape>& s, bool fin) {
    const fw::CurveShape &premier = s.front(), &fin1 = s[s.size() / 2 - 1], &debut2 = s[s.size() / 2],
                         &dernier = s.back();
    const bool ouvertFin = !(fin1.X2 == debut2.X && fin1.Y2 == debut2.Y);
    const bool ouvertDebut = !(dernier.X2 == premier.X && dernier.Y2 == premier.Y);
    if (fin) return ouvertFin ? 0 : -1;
    return ouvertDebut ? (ouvertFin ? 1 : 0) : -1;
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
    std::vector<fw::CurveShape> anneau;
    auto anneauSur = [&](size_t i, bool fin) {
        const int row = lignes[i], q = anneauDessus[i];
        SegmentsDuMorceau(t, q, false, [](double x, double y) { return PointDeBord{x, y}; }, anneau);
        double ecart = 0;  // not looked at here
        const int cote = fw::OpenSideOnLine(anneau, t(row, fin ? 7 : 1), t(row, fin ? 8 : 2), t(row, fin ? 15 : 9),
                                            t(row, fin ? 16 : 10), ecart);
        return MorceauVoisin{q, cote == NumeroDuCote(anneau, true)};
    };
    // The pieces of rows i and j, i painted first.
    auto joindre = [&](size_t i, size_t j) {
        const int a = lignes[i], b = lignes[j];
        for (const bool finA : {true, false})
            for (const bool finB : {true, false}) {
                fw::CurveShape a1, a2, b1, b2;
                BordsVersLeCote(t, a, finA, a1, a2);
                BordsVersLeCote(t, b, finB, b1, b2);
                bool coude = false;  // not looked at here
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

LignesEtJoints LignesEtJointsDuFond(const DoubleArray2D& t, const LignesExportBande& brin, int bande, int bandes,
                                    bool dessusSeulement) {
    LignesEtJoints r;
    r.lignes = LignesDuFond(brin, bande);
    r.joints = JointsDesMorceaux(t, r.lignes, bande, bandes, dessusSeulement, LignesDuFond(brin, bande + 1));
    return r;
}

ContourDeFond ContourDuFond(const DoubleArray2D& t, int row, bool droit, const JointsDuMorceau& joints,
                            const std::function<PointDeBord(double, double)>& page) {
    std::vector<fw::CurveShape> morceau, autres[2];
    SegmentsDuMorceau(t, row, droit, page, morceau);
    // A side: round the near half of the piece painted after this one
    // against it; round the near half of the ring laid on this one, both
    // sides moved by `portee`; or moved across by `portee`.
    auto cote = [&](double portee, const MorceauVoisin& sous, const MorceauVoisin& anneau,
                    std::vector<fw::CurveShape>& autre) {
        fw::SideOutline o;
        o.depth = portee;
        const MorceauVoisin& voisin = sous.ligne ? sous : anneau;
        if (!voisin.ligne) return o;
        SegmentsDuMorceau(t, voisin.ligne, droit, page, autre);
        o.aroundSide = NumeroDuCote(autre, voisin.parSaFin);
        if (o.aroundSide < 0) return o;
        o.around = &autre;
        o.runOn = sous.ligne != 0;
        return o;
    };
    fw::SideOutline cotes[2];
    size_t n = 0;
    if (NumeroDuCote(morceau, true) >= 0) cotes[n++] = cote(joints.fin, joints.sousFin, joints.anneauFin, autres[0]);
    if (NumeroDuCote(morceau, false) >= 0)
        cotes[n++] = cote(joints.debut, joints.sousDebut, joints.anneauDebut, autres[1]);
    ContourDeFond c;
    struct VersLeContour final : fw::OutlineSink {
        ContourDeFond& c;
        PointDeBord ici;
        explicit VersLeContour(ContourDeFond& contour) : c(contour) {}
        void MoveTo(double x, double y) override { c.depart = ici = {x, y}; }
        void LineTo(double x, double y) override {
            c.troncons.push_back({false, {}, {}, {x, y}});
            ici = {x, y};
        }
        void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
            c.troncons.push_back({true, {c1x, c1y}, {c2x, c2y}, {x, y}});
            ici = {x, y};
        }
        // As the cubic it is (never called for these pieces, whose edges
        // are straight or cubic).
        void QuadTo(double cx, double cy, double x, double y) override {
            CubicTo(ici.x + 2 * (cx - ici.x) / 3, ici.y + 2 * (cy - ici.y) / 3, x + 2 * (cx - x) / 3,
                    y + 2 * (cy - y) / 3, x, y);
        }
        // The last piece ends where the outline began.
        void Close() override {
            if (ici.x != c.depart.x || ici.y != c.depart.y) LineTo(c.depart.x, c.depart.y);
        }
    } versLeContour(c);
    fw::TraceBandPiece(morceau, cotes, n, versLeContour);
    return c;
}

// The dual frame of the graph's faces in columns 7 to 9 of the corner table.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/Faces.h"
#include "geometry/ModuleDessin.h"
#include "framework/core/Text.h"

namespace {

using ModuleDessin::Point2D;

uint64_t Cle(int a, int b) { return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b); }

// One record of the face list: the numbers of its point list (fields 1 to m,
// element 0 unused, the empty field after the last "*" included) and its centre.
struct FicheFace {
    std::vector<int> numeros;
    Point2D centre;
    int NbChamps() const { return static_cast<int>(numeros.size()) - 1; }
};

FicheFace LireFiche(std::string_view fiche) {
    FicheFace f;
    const std::vector<std::string_view> champs = fw::SplitFields(fw::NthFieldView(fiche, ";", 1), "*");
    f.numeros.resize(champs.size() + 1, 0);
    for (size_t k = 0; k < champs.size(); ++k) f.numeros[k + 1] = fw::ToInt32(fw::Val(champs[k]));
    const std::string_view centre = fw::NthFieldView(fiche, ";", 2);
    f.centre = {fw::Val(fw::NthFieldView(centre, "*", 1)), fw::Val(fw::NthFieldView(centre, "*", 2))};
    return f;
}

// Calls fn(P, Q) for every pair text "*P*Q*" that the point list holds: two
// consecutive numbers with a "*" before the first and after the second.
template <class Fn>
void PourChaquePaire(const FicheFace& f, Fn fn) {
    const int m = f.NbChamps();
    for (int a = 2; a <= m - 2; ++a) fn(f.numeros[a], f.numeros[a + 1]);
}

std::string TextePoint(Point2D p) {
    std::string t = fw::Str(p.x);
    t += '*';
    t += fw::Str(p.y);
    return t;
}

struct CoinDeCadre {
    Point2D p1, q, p3;
};

// The frame corner of the corner (A, B, C) at distance d: the lines parallel to
// A-B and B-C, a quarter turn anticlockwise from each link's direction, and
// their meeting point Q.
CoinDeCadre ConstruireCoin(Point2D a, Point2D b, Point2D c, bool impasse, double d) {
    using namespace ModuleDessin;
    const double angAB = AngleTrigonometrique(a.x, a.y, b.x, b.y);
    const double angBC = AngleTrigonometrique(b.x, b.y, c.x, c.y);
    const Point2D mAB{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Point2D mBC{(b.x + c.x) / 2, (b.y + c.y) / 2};
    CoinDeCadre k;
    k.p1 = RotationXY(mAB.x, mAB.y, mAB.x + d, mAB.y, angAB + DemiPi);
    const Point2D p2 = RotationXY(b.x, b.y, b.x + d, b.y, angAB + DemiPi);
    k.p3 = RotationXY(mBC.x, mBC.y, mBC.x + d, mBC.y, angBC + DemiPi);
    const Point2D p4 = RotationXY(c.x, c.y, c.x + d, c.y, angBC + DemiPi);
    const IntersectionResult r = IntersectionXY(k.p1.x, k.p1.y, p2.x, p2.y, k.p3.x, k.p3.y, p4.x, p4.y);
    if (!r.paralleles) k.q = {r.x, r.y};
    else if (!impasse) k.q = {(k.p1.x + k.p3.x) / 2, (k.p1.y + k.p3.y) / 2};
    else k.q = RotationXY(b.x, b.y, b.x + d, b.y, angAB);
    return k;
}

// The point at distance d from the middle of link A-B on the side away from
// the face that runs from A to B: the frame point P1 of the face across the
// link, which runs from B to A.
Point2D PointAuDela(Point2D a, Point2D b, double d) {
    using namespace ModuleDessin;
    const double angBA = AngleTrigonometrique(b.x, b.y, a.x, a.y);
    const Point2D m{(b.x + a.x) / 2, (b.y + a.y) / 2};
    return RotationXY(m.x, m.y, m.x + d, m.y, angBA + DemiPi);
}

void EcrireExterieur(CornerTable& t, int ligne, const CoinDeCadre& k, int a, int b, int c) {
    t.SetCell(ligne, 7, TextePoint(k.p1));
    t.SetCell(ligne, 8, TextePoint(k.q));
    std::string col9 = TextePoint(k.p3);
    col9 += '*';
    for (int p : {a, b, c}) {
        col9 += fw::Str(p);
        col9 += '-';
    }
    t.SetCell(ligne, 9, col9);
}

}  // namespace

void B_1_CalculDuGrapheDualArray(DocumentModel& doc) {
    CornerTable& t = doc.ArrayStringPointsDessin;
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const int m = t.Count();
    for (int r = 1; r <= m; ++r) {
        t.SetCell(r, 7, "0");
        t.SetCell(r, 8, "0");
        t.SetCell(r, 9, "0");
        doc.BackgroundTask();
    }

    const std::vector<std::string_view> textes = fw::SplitFields(doc.NumerosDesPointsPolygonesGraphe, "/");
    const int nbFaces = static_cast<int>(textes.size()) - 1;
    if (nbFaces < 1) return;
    std::vector<FicheFace> fiches(static_cast<size_t>(nbFaces) + 1);
    for (int i = 1; i <= nbFaces; ++i) fiches[i] = LireFiche(textes[i - 1]);

    // The rows of every directed link A -> B, chained in table order.
    std::unordered_map<uint64_t, int> premiereLigne;
    premiereLigne.reserve(static_cast<size_t>(m) * 2);
    std::vector<int> ligneSuivante(static_cast<size_t>(m) + 1, 0);
    for (int r = m; r >= 1; --r) {
        int& tete = premiereLigne[Cle(t.Row(r).arriving, t.Row(r).corner)];
        ligneSuivante[r] = tete;
        tete = r;
    }
    auto lignesDuLien = [&](int a, int b) {
        const auto it = premiereLigne.find(Cle(a, b));
        return it == premiereLigne.end() ? 0 : it->second;
    };

    std::unordered_set<uint64_t> pairesExterieures;
    PourChaquePaire(fiches[1], [&](int p, int q) { pairesExterieures.insert(Cle(p, q)); });
    // The last inner record naming each pair: of several, the last one's
    // writing is the one that stays.
    std::unordered_map<uint64_t, int> derniereFaceInterieure;
    for (int k = 2; k <= nbFaces; ++k)
        PourChaquePaire(fiches[k], [&](int p, int q) { derniereFaceInterieure[Cle(p, q)] = k; });

    const double d = doc.PasDuReseau * doc.CoeffLongueurPointeCoin;
    const double limite = doc.AngleLimiteCoin * 180 / 3.141592653589793;
    auto point = [&](int p) { return Point2D{g.X(p - 1), g.Y(p - 1)}; };
    auto centre = [&](int k) { return TextePoint(fiches[k].centre); };

    // Inner faces.
    for (int i = 2; i <= nbFaces; ++i) {
        const FicheFace& f = fiches[i];
        const std::string centreFace = centre(i);
        for (int j = 1; j <= f.NbChamps() - 3; ++j) {
            const int a = f.numeros[j], b = f.numeros[j + 1], c = f.numeros[j + 2];
            const Point2D pa = point(a), pb = point(b), pc = point(c);
            int across = 0;
            if (!pairesExterieures.count(Cle(b, a))) {
                const auto it = derniereFaceInterieure.find(Cle(b, a));
                if (it != derniereFaceInterieure.end()) across = it->second;
            }
            bool coinFait = false;
            CoinDeCadre coin;
            for (int l = lignesDuLien(a, b); l != 0; l = ligneSuivante[l]) {
                if (!(t.Row(l).angle < limite)) {
                    if (!coinFait) coin = ConstruireCoin(pa, pb, pc, a == c, d);
                    coinFait = true;
                    EcrireExterieur(t, l, coin, a, b, c);
                } else {
                    t.SetCell(l, 7, centreFace);
                    // Across a link of the outer face (or of no listed face)
                    // the dual edge runs to the outer side of the link.
                    t.SetCell(l, 8, across != 0 ? centre(across) : TextePoint(PointAuDela(pa, pb, d)));
                }
            }
            doc.BackgroundTask();
        }
    }

    // The outer face: every corner is a frame corner, whatever its angle.
    const FicheFace& ext = fiches[1];
    for (int i = 1; i <= ext.NbChamps() - 3; ++i) {
        const int a = ext.numeros[i], b = ext.numeros[i + 1], c = ext.numeros[i + 2];
        const CoinDeCadre coin = ConstruireCoin(point(a), point(b), point(c), a == c, d);
        for (int l = lignesDuLien(a, b); l != 0; l = ligneSuivante[l])
            if (t.Row(l).leaving == c) EcrireExterieur(t, l, coin, a, b, c);
        doc.BackgroundTask();
    }
}

// The pen-nib outlines: every band edge is the median moved across the fixed
// pen direction; the trait rows, sub-pieces, bands, colours and pieces are
// the encapsulation pass's frame.
#include <algorithm>
#include <cmath>

#include "document/DocumentModel.h"
#include "engine/ContoursEncapsulation.h"
#include "engine/CurveRoutines.h"
#include "engine/OutilsContours.h"

namespace contours_encapsulation {

BordsBande BordsPlume(const Cubic& a1, const Cubic& b1, const Cubic& a2, const Cubic& b2, double w,
                      double anglePlume) {
    using ModuleDessin::DemiPi;
    auto deplacer = [w](const Cubic& c, double angle) {
        auto point = [&](Point2D m) { return ModuleDessin::RotationXY(m.x, m.y, m.x + w / 2.0, m.y, angle); };
        return Bord{point(c.p0), point(c.p1), point(c.p2), point(c.p3)};
    };
    BordsBande bande;
    bande.bord1A = deplacer(a1, anglePlume + DemiPi);
    bande.bord1B = deplacer(b1, anglePlume + DemiPi);
    bande.bord2A = deplacer(a2, anglePlume - DemiPi);
    bande.bord2B = deplacer(b2, anglePlume - DemiPi);
    return bande;
}

BordsBande BordsPlume(const Cubic& a, const Cubic& b, double w, double anglePlume) {
    return BordsPlume(a, b, a, b, w, anglePlume);
}

// Cells of a thousandth of a pixel: the two halves of a strand's own point
// start from it as computed for both, within rounding.
constexpr double kParCase = 1000;

uint64_t DemisSeulsAuPoint::Case(int64_t x, int64_t y) {
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
}

DemisSeulsAuPoint::DemisSeulsAuPoint(const DoubleArray2D& table, const std::function<bool(int)>& dessine) {
    const int lignes = std::max(table.Ubound1(), 0);
    bouts_.reserve(2 * static_cast<size_t>(lignes));
    suivants_.reserve(2 * static_cast<size_t>(lignes));
    indices_.assign(2 * static_cast<size_t>(lignes) + 2, -1);
    premiers_.Vider(2 * static_cast<size_t>(lignes), 0);
    for (int r = 1; r <= lignes; ++r) {
        if (!dessine(r)) continue;
        for (bool premiere : {true, false}) {
            const int colonne = premiere ? 1 : 5;
            const Point2D p{table(r, colonne), table(r, colonne + 1)};
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            indices_[2 * static_cast<size_t>(r) + (premiere ? 0 : 1)] = static_cast<int32_t>(bouts_.size());
            fw::TableParCle::Case& premier = premiers_.Poser(
                Case(static_cast<int64_t>(std::floor(p.x * kParCase)), static_cast<int64_t>(std::floor(p.y * kParCase))));
            suivants_.push_back(premier.valeur);
            bouts_.push_back({p, {r, premiere}});
            premier.valeur = static_cast<uint32_t>(bouts_.size());
        }
    }
}

std::optional<DemisSeulsAuPoint::Demi> DemisSeulsAuPoint::Autre(int r, bool premiere) const {
    const size_t ici = 2 * static_cast<size_t>(r) + (premiere ? 0 : 1);
    if (r < 0 || ici >= indices_.size() || indices_[ici] < 0) return std::nullopt;
    const Bout& soi = bouts_[static_cast<size_t>(indices_[ici])];
    constexpr double kMeme = 1e-6;
    std::optional<Demi> autre;
    int autres = 0;
    // Its cell, and the next one along an axis where it lies within the
    // tolerance of the cell's side. (Two cells whose keys meet share one
    // chain: each chain is read once.)
    const double fx = soi.point.x * kParCase, fy = soi.point.y * kParCase;
    const auto cx = static_cast<int64_t>(std::floor(fx)), cy = static_cast<int64_t>(std::floor(fy));
    auto voisines = [](double f, int64_t c, int64_t (&d)[3]) {
        int n = 0;
        d[n++] = c;
        if (f - static_cast<double>(c) < 0.01) d[n++] = c - 1;
        if (f - static_cast<double>(c) > 0.99) d[n++] = c + 1;
        return n;
    };
    int64_t xs[3], ys[3];
    const int nx = voisines(fx, cx, xs), ny = voisines(fy, cy, ys);
    const fw::TableParCle::Case* lues[9] = {};
    int nombreLues = 0;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const fw::TableParCle::Case* c = premiers_.Trouver(Case(xs[i], ys[j]));
            if (!c || std::find(lues, lues + nombreLues, c) != lues + nombreLues) continue;
            lues[nombreLues++] = c;
            for (uint32_t k = c->valeur; k != 0; k = suivants_[k - 1]) {
                const Bout& b = bouts_[k - 1];
                const double dx = b.point.x - soi.point.x, dy = b.point.y - soi.point.y;
                if (&b == &soi || dx * dx + dy * dy > kMeme * kMeme) continue;
                ++autres;
                autre = b.demi;
            }
        }
    if (autres != 1 || autre->ligne == r) return std::nullopt;
    return autre;
}

bool RevientSurLeNib(const Cubic& a, const Cubic& b, double w, double anglePlume) {
    const Point2D n = outils_contours::PointADistance({0, 0}, 1, anglePlume + ModuleDessin::DemiPi);
    // Where the half has come w/20 from the point (the point itself when it never does).
    auto depart = [&](const Cubic& c) {
        constexpr int kPas = 64;
        for (int k = 1; k <= kPas; ++k) {
            const Point2D q = outils_contours::PointSurCubique(c, static_cast<double>(k) / kPas);
            if (std::hypot(q.x - c.p0.x, q.y - c.p0.y) > w / 20) return q;
        }
        return c.p0;
    };
    const Point2D da = depart(a), db = depart(b);
    auto cote = [&](Point2D q) { return n.x * (q.y - a.p0.y) - n.y * (q.x - a.p0.x); };
    // (Two halves that leave along one line, one lying on the other, are no turn.)
    const double ua = std::atan2(da.y - a.p0.y, da.x - a.p0.x), ub = std::atan2(db.y - b.p0.y, db.x - b.p0.x);
    return cote(da) * cote(db) > 0 && std::fabs(std::remainder(ua - ub, 2 * ModuleDessin::Pi)) > ModuleDessin::UnDegre;
}

BordsBande BoutDePlume(Point2D s, double w, double anglePlume) {
    auto bord = [&](double angle) {
        const Point2D e = outils_contours::PointADistance(s, w / 2, angle);
        return Bord{e, outils_contours::Quart(e, s), outils_contours::Quart(s, e), s};
    };
    BordsBande bout;
    bout.bord1A = bout.bord1B = bord(anglePlume + ModuleDessin::DemiPi);
    bout.bord2A = bout.bord2B = bord(anglePlume - ModuleDessin::DemiPi);
    return bout;
}

}  // namespace contours_encapsulation

void B_4_CalculTraitsContoursPlumeArray(DocumentModel& doc) {
    contours_encapsulation::CalculContoursPlume(doc, contours_classiques::ObservateurContours());
}

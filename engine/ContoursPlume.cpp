// The pen-nib outlines: every band edge is the median moved across the fixed
// pen direction; the trait rows, sub-pieces, bands, colours and pieces are
// the encapsulation pass's frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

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

int DemisSeulsAuPoint::Autres(int r, bool premiere, std::optional<Demi>& autre) const {
    const size_t ici = 2 * static_cast<size_t>(r) + (premiere ? 0 : 1);
    if (r < 0 || ici >= indices_.size() || indices_[ici] < 0) return -1;
    const Bout& soi = bouts_[static_cast<size_t>(indices_[ici])];
    constexpr double kMeme = 1e-6;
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
    return autres;
}

std::optional<DemisSeulsAuPoint::Demi> DemisSeulsAuPoint::Autre(int r, bool premiere) const {
    std::optional<Demi> autre;
    if (Autres(r, premiere, autre) != 1 || autre->ligne == r) return std::nullopt;
    return autre;
}

bool DemisSeulsAuPoint::SeulsAvecSoi(int r) const {
    std::optional<Demi> autre;
    return Autres(r, true, autre) == 1 && autre->ligne == r;
}

namespace {

// Where the half c has come w/20 from its point (the point itself when it
// never does).
Point2D DepartDuDemi(const Cubic& c, double w) {
    constexpr int kPas = 64;
    for (int k = 1; k <= kPas; ++k) {
        const Point2D q = outils_contours::PointSurCubique(c, static_cast<double>(k) / kPas);
        if (std::hypot(q.x - c.p0.x, q.y - c.p0.y) > w / 20) return q;
    }
    return c.p0;
}

}  // namespace

bool RevientSurLeNib(const Cubic& a, const Cubic& b, double w, double anglePlume) {
    const Point2D n = outils_contours::PointADistance({0, 0}, 1, anglePlume + ModuleDessin::DemiPi);
    const Point2D da = DepartDuDemi(a, w), db = DepartDuDemi(b, w);
    auto cote = [&](Point2D q) { return n.x * (q.y - a.p0.y) - n.y * (q.x - a.p0.x); };
    // (Two halves that leave along one line, one lying on the other, are no turn.)
    const double ua = std::atan2(da.y - a.p0.y, da.x - a.p0.x), ub = std::atan2(db.y - b.p0.y, db.x - b.p0.x);
    return cote(da) * cote(db) > 0 && std::fabs(std::remainder(ua - ub, 2 * ModuleDessin::Pi)) > ModuleDessin::UnDegre;
}

std::optional<Point2D> PointeAuPassage(const Cubic& h, double pointe, double echelle, const Cubic& b, double w,
                                       double anglePlume) {
    if (PliDuDemi(h, pointe, w, anglePlume, echelle).separes) return std::nullopt;
    const Point2D n = outils_contours::PointADistance({0, 0}, 1, anglePlume + ModuleDessin::DemiPi);
    auto cote = [&](Point2D q) { return n.x * (q.y - h.p0.y) - n.y * (q.x - h.p0.x); };
    const Point2D tip = outils_contours::PointSurCubique(h, pointe);
    if (!(cote(tip) * cote(DepartDuDemi(b, w)) < 0)) return std::nullopt;
    return tip;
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

namespace {

// Across the nib (s) and along it (l), from the origin: the edges are the
// median line moved by w/2 along l.
struct AxesDuNib {
    Point2D n;  // unit, towards edge 1
    explicit AxesDuNib(double anglePlume)
        : n(outils_contours::PointADistance({0, 0}, 1, anglePlume + ModuleDessin::DemiPi)) {}
    double s(Point2D q) const { return q.x * n.y - q.y * n.x; }
    double l(Point2D q) const { return q.x * n.x + q.y * n.y; }
};

Cubic SousCubique(const Cubic& c, double u0, double u1) {
    if (u1 <= u0) {
        const Point2D q = outils_contours::PointSurCubique(c, u0);
        return Cubic{q, q, q, q};
    }
    Cubic avant, apres, milieu, reste;
    outils_contours::CouperCubique(c, u1, avant, apres);
    if (u0 <= 0) return avant;
    outils_contours::CouperCubique(avant, u0 / u1, reste, milieu);
    return milieu;
}

}  // namespace

std::vector<double> ToursDePlume(const Cubic& h, double anglePlume, double jusqua) {
    const AxesDuNib axes(anglePlume);
    // d s / d t over 3: (1 - t)^2 a + 2 (1 - t) t b + t^2 c.
    const double a = axes.s(h.p1) - axes.s(h.p0), b = axes.s(h.p2) - axes.s(h.p1), c = axes.s(h.p3) - axes.s(h.p2);
    const double qa = a - 2 * b + c, qb = 2 * (b - a), qc = a;
    auto derivee = [&](double t) { return (qa * t + qb) * t + qc; };
    std::vector<double> racines;
    constexpr double kBord = 1e-3;
    if (std::fabs(qa) < 1e-12 * (std::fabs(a) + std::fabs(b) + std::fabs(c) + 1e-300)) {
        if (qb != 0) racines.push_back(-qc / qb);
    } else {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc > 0) {
            const double r = std::sqrt(disc);
            racines.push_back((-qb - r) / (2 * qa));
            racines.push_back((-qb + r) / (2 * qa));
        }
    }
    std::sort(racines.begin(), racines.end());
    std::vector<double> tours;
    for (double t : racines) {
        if (!(t > kBord && t < jusqua - kBord)) continue;
        // (A turn of s, not a pause: the derivative changes sign.)
        if (derivee(t - kBord) * derivee(t + kBord) >= 0) continue;
        tours.push_back(t);
    }
    // (Two turns between which the line comes back across the nib by a
    // rounding, a half along the nib's line, are none.)
    if (tours.size() == 2) {
        const double longueur = std::hypot(h.p1.x - h.p0.x, h.p1.y - h.p0.y) +
                                std::hypot(h.p2.x - h.p1.x, h.p2.y - h.p1.y) +
                                std::hypot(h.p3.x - h.p2.x, h.p3.y - h.p2.y);
        auto s = [&](double t) { return axes.s(outils_contours::PointSurCubique(h, t)); };
        if (std::fabs(s(tours[1]) - s(tours[0])) <= 1e-9 * longueur) tours.clear();
    }
    return tours;
}

std::optional<double> PointeDePlume(const Cubic& h, double anglePlume, double jusqua) {
    const std::vector<double> tours = ToursDePlume(h, anglePlume, jusqua);
    if (tours.size() != 1) return std::nullopt;
    return tours.front();
}

PliDePlume PliDuDemi(const Cubic& h, double pointe, double w, double anglePlume, double jusqua) {
    const AxesDuNib axes(anglePlume);
    // s and l along h, as polynomials in t.
    struct Polynome {
        double a, b, c, d;
        Polynome(double p0, double p1, double p2, double p3)
            : a(p3 - 3 * p2 + 3 * p1 - p0), b(3 * p2 - 6 * p1 + 3 * p0), c(3 * p1 - 3 * p0), d(p0) {}
        double operator()(double t) const { return ((a * t + b) * t + c) * t + d; }
        double Derivee(double t) const { return (3 * a * t + 2 * b) * t + c; }
    };
    const Polynome s(axes.s(h.p0), axes.s(h.p1), axes.s(h.p2), axes.s(h.p3));
    const Polynome l(axes.l(h.p0), axes.l(h.p1), axes.l(h.p2), axes.l(h.p3));
    const double sPointe = s(pointe), sFin = s(jusqua);
    // Where the branch after the tip comes back across the nib's line through
    // the point at `avant` (s runs one way from the tip to the half's end):
    // none when it ends first. (Newton's steps kept within the bracket,
    // halving it where one would leave it.)
    const double precision = 1e-12 * (std::fabs(sPointe) + std::fabs(sFin) + w);
    auto retour = [&](double avant) -> std::optional<double> {
        const double cible = s(avant);
        double lo = pointe, hi = jusqua;
        if ((sFin - cible) * (sPointe - cible) > 0) return std::nullopt;
        double t = (lo + hi) / 2;
        for (int k = 0; k < 60; ++k) {
            const double ecartS = s(t) - cible;
            if (std::fabs(ecartS) <= precision) break;
            (ecartS * (sPointe - cible) > 0 ? lo : hi) = t;
            const double d = s.Derivee(t);
            const double suivant = d != 0 ? t - ecartS / d : lo;
            t = suivant > lo && suivant < hi ? suivant : (lo + hi) / 2;
        }
        return t;
    };
    auto ecart = [&](double avant, double apres) { return l(apres) - l(avant); };
    // Where the branches do not part within the half, its inner edges run
    // on whole.
    PliDePlume pli;
    pli.pointe = pli.avant = pli.apres = pointe;
    // Down from the tip, the first step where the branches lie w apart.
    constexpr int kPas = 16;
    double pres = pointe, loin = -1;
    for (int k = 1; k <= kPas; ++k) {
        const double avant = pointe * (1 - static_cast<double>(k) / kPas);
        const std::optional<double> apres = retour(avant);
        if (!apres) return pli;
        if (std::fabs(ecart(avant, *apres)) >= w) {
            loin = avant;
            break;
        }
        pres = avant;
    }
    if (loin < 0) return pli;
    // (Then where they lie w apart, by false position, the value kept at the
    // end that stays halved at each step.)
    auto exces = [&](double avant) {
        const std::optional<double> apres = retour(avant);
        return apres ? std::fabs(ecart(avant, *apres)) - w : 1.0;
    };
    double fPres = exces(pres), fLoin = exces(loin);
    for (int k = 0; k < 80 && fLoin > 1e-13 * w && fPres < 0; ++k) {
        const double m = fLoin != fPres ? loin - fLoin * (loin - pres) / (fLoin - fPres) : (pres + loin) / 2;
        const double fm = exces(m);
        if (fm >= 0) {
            loin = m, fLoin = fm;
            fPres /= 2;
        } else {
            pres = m, fPres = fm;
            fLoin /= 2;
        }
        if (std::fabs(loin - pres) < 1e-15) break;
    }
    const std::optional<double> apres = retour(loin);
    if (!apres) return pli;
    pli.separes = true;
    pli.avant = loin;
    pli.apres = *apres;
    // The branch after the tip lies towards edge 1's side of the one before:
    // the inner edges are edge 1 before the tip and edge 2 after it.
    pli.interieur = ecart(loin, *apres) > 0 ? 1 : 2;
    return pli;
}

std::vector<PartieDePlume> PartiesDePlume(int sousMorceaux, const std::vector<double>& tours, bool triangle,
                                          int nombre) {
    std::vector<PartieDePlume> parties;
    size_t suivant = 0;  // the next turn to cut at
    for (int s = 0; s < sousMorceaux; ++s) {
        double a = static_cast<double>(s) / sousMorceaux;
        const double b = static_cast<double>(s + 1) / sousMorceaux;
        for (; suivant < tours.size() && tours[suivant] < b; ++suivant) {
            const double t = tours[suivant];
            parties.push_back({a, t, false, suivant > 0});
            if (triangle && tours.size() == 1) parties.push_back({t, t, true, false});
            a = t;
        }
        parties.push_back({a, b, false, suivant > 0});
    }
    // (Up to `nombre`, the longest stretch halved.)
    while (static_cast<int>(parties.size()) < nombre) {
        size_t plusLongue = 0;
        for (size_t k = 1; k < parties.size(); ++k)
            if (parties[k].u1 - parties[k].u0 > parties[plusLongue].u1 - parties[plusLongue].u0) plusLongue = k;
        PartieDePlume seconde = parties[plusLongue];
        const double milieu = (seconde.u0 + seconde.u1) / 2;
        parties[plusLongue].u1 = seconde.u0 = milieu;
        parties.insert(parties.begin() + static_cast<std::ptrdiff_t>(plusLongue) + 1, seconde);
    }
    return parties;
}

std::pair<Bord, Bord> BordsDePartie(const Cubic& h, const PartieDePlume& partie, const std::optional<PliDePlume>& pli,
                                    double w, double anglePlume, double echelle, std::array<double, 2> fins) {
    // (On h's own parameter, each edge up to its own end.)
    const PartieDePlume q{partie.u0 * echelle, partie.u1 * echelle, partie.triangle, partie.apres};
    // Edge `bord` over the median line from x to y: moved by w/2 along the
    // nib, as BordsPlume moves it.
    const Point2D vers[2] = {ModuleDessin::RotationXY(0, 0, w / 2.0, 0, anglePlume + ModuleDessin::DemiPi),
                             ModuleDessin::RotationXY(0, 0, w / 2.0, 0, anglePlume - ModuleDessin::DemiPi)};
    auto bord = [&](int bord, double x, double y) {
        const double fin = fins[static_cast<size_t>(bord - 1)];
        const Cubic c = SousCubique(h, std::min(x, fin), std::min(y, fin));
        const Point2D v = vers[bord - 1];
        auto deplace = [&](Point2D q) { return Point2D{q.x + v.x, q.y + v.y}; };
        return Bord{deplace(c.p0), deplace(c.p1), deplace(c.p2), deplace(c.p3)};
    };
    std::array<Bord, 2> e;
    if (!pli) {
        e = {bord(1, q.u0, q.u1), bord(2, q.u0, q.u1)};
    } else {
        // The inner edge before the tip is the outer one after it, and the
        // other way round.
        const int dedansAvant = pli->interieur, dedansApres = 3 - dedansAvant;
        auto poser = [&](int k, const Bord& b) { e[static_cast<size_t>(k - 1)] = b; };
        if (q.triangle) {
            // The tip's segment, from the end of the outer edge before the tip
            // to the start of the outer edge after it, and the point X.
            const Point2D de = bord(dedansApres, pli->pointe, pli->pointe).debut;
            const Point2D a = bord(dedansAvant, pli->pointe, pli->pointe).debut;
            const Point2D x = bord(dedansAvant, pli->avant, pli->avant).debut;
            poser(dedansApres, Bord{de, outils_contours::Quart(de, a), outils_contours::Quart(a, de), a});
            poser(dedansAvant, Bord{x, x, x, x});
        } else if (!q.apres) {
            poser(dedansAvant, bord(dedansAvant, std::min(q.u0, pli->avant), std::min(q.u1, pli->avant)));
            poser(dedansApres, bord(dedansApres, q.u0, q.u1));
        } else {
            Bord dedans = bord(dedansApres, std::max(q.u0, pli->apres), std::max(q.u1, pli->apres));
            // (From X itself, where the edge before the tip ends: the two are
            // found a rounding apart.)
            const Point2D x = bord(dedansAvant, pli->avant, pli->avant).debut;
            const Point2D d{x.x - dedans.debut.x, x.y - dedans.debut.y};
            if (pli->separes && q.u0 <= pli->apres && std::hypot(d.x, d.y) < 1e-6 * w) {
                dedans.debut = x;
                dedans.controle1 = {dedans.controle1.x + d.x, dedans.controle1.y + d.y};
                if (q.u1 <= pli->apres) dedans = Bord{x, x, x, x};
            }
            poser(dedansApres, dedans);
            poser(dedansAvant, bord(dedansAvant, q.u0, q.u1));
        }
    }
    return {e[0], e[1]};
}

}  // namespace contours_encapsulation

void B_4_CalculTraitsContoursPlumeArray(DocumentModel& doc) {
    contours_encapsulation::CalculContoursPlume(doc, contours_classiques::ObservateurContours());
}

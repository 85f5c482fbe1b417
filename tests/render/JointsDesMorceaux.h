// Where the fill pieces of the bands meet, and what a picture shows there.
//
// A band is filled piece by piece: each fill figure of the strand layers
// leaves one or two sides open (where one of its segments ends and the next
// starts elsewhere, and its closing side), and the next piece of the band lies
// against that side. Along such a joint a picture must show the band as it is
// on either side of it: a pixel on the joint that strays from the colours of
// its two neighbours across the joint is a hairline seam (the canvas, or the
// band beneath, showing through).
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "document/DocumentModel.h"
#include "framework/core/Shapes.h"
#include "framework/ui/Picture.h"
#include "graph/SurfaceDessin.h"
#include "render/Layers.h"

namespace joints {

// A side two fill figures share, in canvas coordinates, and the two figures.
struct Joint {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int figure1 = -1, figure2 = -1;  // indexes in Morceaux::figures
    double Longueur() const { return std::hypot(x2 - x1, y2 - y1); }
};

// A straight piece of a stroked line, with the line's width.
struct Trait {
    double x1, y1, x2, y2, largeur;
    fw::Color couleur{};
    double Distance(double x, double y) const {
        const double dx = x2 - x1, dy = y2 - y1, dd = dx * dx + dy * dy;
        const double t = dd > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / dd, 0.0, 1.0) : 0.0;
        return std::hypot(x - x1 - t * dx, y - y1 - t * dy);
    }
};

// Whether `dedans` holds at point (x, y) and at 8 points `marge` round it.
template <class Dedans>
bool DedansAutour(const Dedans& dedans, double x, double y, double marge) {
    if (!dedans(x, y)) return false;
    for (int k = 0; k < 8; ++k) {
        const double t = k * 0.7853981633974483;
        if (!dedans(x + marge * std::cos(t), y + marge * std::sin(t))) return false;
    }
    return true;
}

// The strand layers of a document in canvas coordinates (each layer's
// position and scale applied): the fill figures, under ones first, their
// open sides, and the outline and median lines that the document shows
// (display switches 4 and 3) of each side cut into straight pieces.
struct Morceaux {
    struct Figure {
        bool dessus = false;
        fw::Color fond{};
        QPainterPath chemin;
        QRectF boite;
    };
    std::vector<Figure> figures;  // in the order they are painted
    std::vector<Joint> cotes;           // every open side, figure1 its figure
    std::vector<Trait> traits[2];       // [0] under, [1] over: outlines and median lines

    explicit Morceaux(const DocumentModel& doc) {
        Figures(doc.BandelettesFondDessousGroup2D.get(), false);
        Figures(doc.BandelettesFondDessusGroup2D.get(), true);
        const bool contours = doc.ListeParametresAffichageWindow[4], medianes = doc.ListeParametresAffichageWindow[3];
        if (contours) Traits(doc.BandelettesContourDessousGroup2D.get(), traits[0]);
        if (medianes) Traits(doc.BandelettesDessousGroup2D.get(), traits[0]);
        if (contours) Traits(doc.BandelettesContourDessusGroup2D.get(), traits[1]);
        if (medianes) Traits(doc.BandelettesDessusGroup2D.get(), traits[1]);
    }

    // Whether point (x, y) lies within `marge` of a figure painted after the
    // two of the joint (tried on the square within that circle, which the
    // narrow tip of a figure may cross between points, and on 8 points of
    // the circle): there another band covers the joint.
    bool Couvert(const Joint& j, double x, double y, double marge) const {
        for (size_t f = static_cast<size_t>(std::max(j.figure1, j.figure2)) + 1; f < figures.size(); ++f) {
            const Figure& fig = figures[f];
            if (!fig.boite.adjusted(-marge, -marge, marge, marge).contains(x, y)) continue;
            const double d = marge * 0.7071067811865476;
            if (fig.chemin.intersects(QRectF(x - d, y - d, 2 * d, 2 * d))) return true;
            for (int k = 0; k < 8; ++k) {
                const double a = k * 0.7853981633974483;
                if (fig.chemin.contains(QPointF(x + marge * std::cos(a), y + marge * std::sin(a)))) return true;
            }
        }
        return false;
    }

    // Whether point (x, y) and the points `marge` around it lie inside the
    // joint's two figures.
    bool DansLeJoint(const Joint& j, double x, double y, double marge) const {
        const QPainterPath& a = figures[static_cast<size_t>(j.figure1)].chemin;
        const QPainterPath& b = figures[static_cast<size_t>(j.figure2)].chemin;
        auto dedans = [&](double px, double py) { return a.contains(QPointF(px, py)) || b.contains(QPointF(px, py)); };
        return DedansAutour(dedans, x, y, marge);
    }

    // The lines painted over either figure of the joint (an under figure's
    // lines are the under and the over ones, an over figure's the over ones)
    // that come within `portee` of the joint.
    std::vector<Trait> TraitsPres(const Joint& j, double portee) const {
        const bool dessus = figures[static_cast<size_t>(j.figure1)].dessus && figures[static_cast<size_t>(j.figure2)].dessus;
        const double x0 = std::min(j.x1, j.x2) - portee, x1 = std::max(j.x1, j.x2) + portee;
        const double y0 = std::min(j.y1, j.y2) - portee, y1 = std::max(j.y1, j.y2) + portee;
        std::vector<Trait> r;
        for (int cote = dessus ? 1 : 0; cote < 2; ++cote)
            for (const Trait& t : traits[cote])
                if (std::max(t.x1, t.x2) >= x0 && std::min(t.x1, t.x2) <= x1 && std::max(t.y1, t.y2) >= y0 &&
                    std::min(t.y1, t.y2) <= y1)
                    r.push_back(t);
        return r;
    }

private:
    void Figures(const fw::Group2D* calque, bool dessus) {
        if (!calque) return;
        auto p = [&](double x, double y) { return QPointF(calque->X + calque->Scale * x, calque->Y + calque->Scale * y); };
        for (const auto& item : calque->Items) {
            const auto* f = dynamic_cast<const fw::FigureShape*>(item.get());
            if (!f || f->Segments.empty()) continue;
            const int numero = static_cast<int>(figures.size());
            Figure fig;
            fig.dessus = dessus;
            fig.fond = f->FillColor;
            fig.chemin.setFillRule(Qt::WindingFill);  // as the painter fills
            const auto& s = f->Segments;
            fig.chemin.moveTo(p(s.front().X, s.front().Y));
            for (size_t k = 0; k < s.size(); ++k) {
                const fw::CurveShape& a = s[k];
                fig.chemin.lineTo(p(a.X, a.Y));
                if (a.Order == 2)
                    fig.chemin.cubicTo(p(a.ControlX[0], a.ControlY[0]), p(a.ControlX[1], a.ControlY[1]), p(a.X2, a.Y2));
                else if (a.Order == 1)
                    fig.chemin.quadTo(p(a.ControlX[0], a.ControlY[0]), p(a.X2, a.Y2));
                else
                    fig.chemin.lineTo(p(a.X2, a.Y2));
                const fw::CurveShape& b = s[(k + 1) % s.size()];
                if (std::hypot(a.X2 - b.X, a.Y2 - b.Y) > 1e-9) {
                    const QPointF u = p(a.X2, a.Y2), v = p(b.X, b.Y);
                    cotes.push_back({u.x(), u.y(), v.x(), v.y(), numero, -1});
                }
            }
            fig.chemin.closeSubpath();
            fig.boite = fig.chemin.controlPointRect();
            figures.push_back(std::move(fig));
        }
    }

    void Traits(const fw::Group2D* calque, std::vector<Trait>& out) {
        if (!calque) return;
        auto x = [&](double v) { return calque->X + calque->Scale * v; };
        auto y = [&](double v) { return calque->Y + calque->Scale * v; };
        for (const auto& item : calque->Items) {
            const auto* c = dynamic_cast<const fw::CurveShape*>(item.get());
            if (!c) continue;
            const double w = c->BorderWidth * calque->Scale;
            double px = c->X, py = c->Y;
            const int n = c->Order == 0 ? 1 : 16;
            for (int k = 1; k <= n; ++k) {
                const double t = static_cast<double>(k) / n, u = 1 - t;
                double qx = c->X2, qy = c->Y2;
                if (c->Order == 2) {
                    qx = u * u * u * c->X + 3 * u * u * t * c->ControlX[0] + 3 * u * t * t * c->ControlX[1] + t * t * t * c->X2;
                    qy = u * u * u * c->Y + 3 * u * u * t * c->ControlY[0] + 3 * u * t * t * c->ControlY[1] + t * t * t * c->Y2;
                } else if (c->Order == 1) {
                    qx = u * u * c->X + 2 * u * t * c->ControlX[0] + t * t * c->X2;
                    qy = u * u * c->Y + 2 * u * t * c->ControlY[0] + t * t * c->Y2;
                }
                out.push_back({x(px), y(py), x(qx), y(qy), w, c->BorderColor});
                px = qx;
                py = qy;
            }
        }
    }
};

// The joints of the fill layers: each open side that an open side of
// another fill figure (of either layer) covers end to end, once.
inline std::vector<Joint> JointsDesFonds(const Morceaux& m) {
    const std::vector<Joint>& cotes = m.cotes;
    std::vector<bool> pris(cotes.size(), false);
    std::vector<Joint> joints;
    auto proches = [](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) < 0.05; };
    for (size_t i = 0; i < cotes.size(); ++i) {
        if (pris[i] || cotes[i].Longueur() < 1) continue;
        const Joint& a = cotes[i];
        for (size_t j = i + 1; j < cotes.size(); ++j) {
            const Joint& b = cotes[j];
            if (pris[j]) continue;
            if ((proches(a.x1, a.y1, b.x2, b.y2) && proches(a.x2, a.y2, b.x1, b.y1)) ||
                (proches(a.x1, a.y1, b.x1, b.y1) && proches(a.x2, a.y2, b.x2, b.y2))) {
                pris[i] = pris[j] = true;
                Joint joint = a;
                joint.figure2 = b.figure1;
                joints.push_back(joint);
                break;
            }
        }
    }
    return joints;
}

// A picture of the canvas: pixel (i, j) shows the canvas square from
// origin + (i, j) / zoom to origin + (i + 1, j + 1) / zoom.
struct Vue {
    const fw::Picture& image;
    double ox = 0, oy = 0, zoom = 1;
    bool Dedans(double cx, double cy) const {
        const double i = std::floor((cx - ox) * zoom), j = std::floor((cy - oy) * zoom);
        return i >= 0 && j >= 0 && i < image.Width() && j < image.Height();
    }
    fw::Color Pixel(double cx, double cy) const {
        return image.Pixel(static_cast<int>(std::floor((cx - ox) * zoom)), static_cast<int>(std::floor((cy - oy) * zoom)));
    }
};

// How far colour a lies from colour b.
inline double EcartDeCouleur(fw::Color a, fw::Color b) {
    return std::hypot(double(a.r) - b.r, double(a.g) - b.g, double(a.b) - b.b);
}

// Whether point (x, y) lies on one of `traits` as painted in `vue` or within
// 1.5 picture pixels of it.
inline bool PresDUnTrait(const std::vector<Trait>& traits, const Vue& vue, double x, double y) {
    const double pixel = 1 / vue.zoom;
    for (const Trait& t : traits)
        if (t.Distance(x, y) < std::max(t.largeur * vue.zoom, 1.0) / 2 * pixel + 1.5 * pixel) return true;
    return false;
}

// How far colour c lies from the colours between a and b.
inline double HorsDuSegment(fw::Color c, fw::Color a, fw::Color b) {
    const double d[3] = {double(b.r) - a.r, double(b.g) - a.g, double(b.b) - a.b};
    const double v[3] = {double(c.r) - a.r, double(c.g) - a.g, double(c.b) - a.b};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t = dd > 0 ? std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / dd, 0.0, 1.0) : 0.0;
    return std::hypot(v[0] - t * d[0], v[1] - t * d[1], v[2] - t * d[2]);
}

// The worst pixel found on the joints.
struct Pire {
    double ecart = 0;     // its distance from the colours of its two neighbours across the joint
    double x = 0, y = 0;  // the canvas point it shows
    fw::Color vu, avant, apres;
    int mesures = 0;  // the pixels measured
    std::string Texte() const {
        auto t = [](fw::Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
        return "worst " + std::to_string(ecart) + " at " + std::to_string(x) + "," + std::to_string(y) + ": " + t(vu) +
               " between " + t(avant) + " and " + t(apres) + " (" + std::to_string(mesures) + " points)";
    }
};

// Along every joint, a quarter of a picture pixel at a time, leaving out
// `marge` canvas pixels at each end (where the outlines run): the pixels on
// and beside the joint, up to 2 picture pixels from it, against the pixels
// 2.5 picture pixels away on either side of it, across the joint. With the
// band seamless, they show one of their colours or a mix of the two; a seam
// pulls one of them towards what lies beneath the band, away from both. Left
// out: the points whose neighbours are not well inside the two pieces, the
// points where another band passes over the joint (within `marge`, and at
// least 2.5 picture pixels: below 100 % a picture pixel holds more than
// `marge` and the smoothed edge of the band on top spreads over the next
// one), and those near the outlines and median lines painted over the joint
// (a thin line's pixels vary along it).
inline Pire PireEcart(const Morceaux& m, const std::vector<Joint>& joints, const Vue& vue, double marge) {
    Pire pire;
    const double pas = 0.25 / vue.zoom, ecart = 2.5 / vue.zoom, couvert = std::max(marge, 2.5 / vue.zoom);
    for (const Joint& j : joints) {
        const double l = j.Longueur();
        const double ux = (j.x2 - j.x1) / l, uy = (j.y2 - j.y1) / l;
        const double nx = -uy, ny = ux;
        const std::vector<Trait> pres = m.TraitsPres(j, ecart + 4);
        auto pres_d_un_trait = [&](double x, double y) {
            for (const Trait& t : pres) {
                const double demi = std::max(t.largeur * vue.zoom, 1.0) / 2 / vue.zoom;
                for (double k = -1; k <= 1; k += 0.5)
                    if (t.Distance(x + k * ecart * nx, y + k * ecart * ny) < demi + 1.5 / vue.zoom) return true;
            }
            return false;
        };
        for (double s = marge; s <= l - marge; s += pas) {
            const double x = j.x1 + s * ux, y = j.y1 + s * uy;
            const double ax = x - ecart * nx, ay = y - ecart * ny, bx = x + ecart * nx, by = y + ecart * ny;
            if (!vue.Dedans(ax, ay) || !vue.Dedans(bx, by) || !vue.Dedans(x, y)) continue;
            if (!m.DansLeJoint(j, ax, ay, 1.5 / vue.zoom) || !m.DansLeJoint(j, bx, by, 1.5 / vue.zoom)) continue;
            if (m.Couvert(j, x, y, couvert) || pres_d_un_trait(x, y)) continue;
            const fw::Color a = vue.Pixel(ax, ay), b = vue.Pixel(bx, by);
            ++pire.mesures;
            for (double k = -2; k <= 2; k += 0.5) {
                const double px = x + k / vue.zoom * nx, py = y + k / vue.zoom * ny;
                const fw::Color c = vue.Pixel(px, py);
                const double e = HorsDuSegment(c, a, b);
                if (e > pire.ecart) {
                    pire.ecart = e;
                    pire.x = px;
                    pire.y = py;
                    pire.vu = c;
                    pire.avant = a;
                    pire.apres = b;
                }
            }
        }
    }
    return pire;
}

// How much of the lines that end on the joints a picture hides near the
// joint: for each outline or median line piece that ends on a joint
// (within 0.05 canvas px), the farthest that a pixel on its middle, up to 3
// picture pixels back from the joint, strays from the line's colour, beyond
// the farthest a pixel on its middle 4 to 6 picture pixels back does (the
// line's own look). A fill that reaches over the end of a line pulls the
// pixels there to the fill's colour. Points that another band covers are
// left out. `changements`: only the joints where the band changes level (one
// figure under, the other over), else only the others.
struct LigneCachee {
    double ecart = 0;  // the worst line end's excess
    double x = 0, y = 0;
    int mesures = 0;  // the line ends measured
    std::string Texte() const {
        return "worst " + std::to_string(ecart) + " at " + std::to_string(x) + "," + std::to_string(y) + " (" +
               std::to_string(mesures) + " line ends)";
    }
};

inline LigneCachee LignesCacheesAuxJoints(const Morceaux& m, const std::vector<Joint>& joints, const Vue& vue,
                                          bool changements) {
    LigneCachee pire;
    for (const Joint& j : joints) {
        const bool change = m.figures[static_cast<size_t>(j.figure1)].dessus != m.figures[static_cast<size_t>(j.figure2)].dessus;
        if (change != changements) continue;
        const Trait cote{j.x1, j.y1, j.x2, j.y2, 0};
        for (const std::vector<Trait>& calque : m.traits)
            for (const Trait& t : calque)
                for (int bout = 0; bout < 2; ++bout) {
                    const double ex = bout ? t.x2 : t.x1, ey = bout ? t.y2 : t.y1;
                    const double ox = bout ? t.x1 : t.x2, oy = bout ? t.y1 : t.y2;
                    if (cote.Distance(ex, ey) > 0.05) continue;
                    const double l = std::hypot(ox - ex, oy - ey);
                    if (l < 1e-9) continue;
                    const double ux = (ox - ex) / l, uy = (oy - ey) / l;
                    auto pire_entre = [&](double de, double a) {
                        double e = -1;
                        for (double s = de; s <= a; s += 0.25) {
                            const double x = ex + s / vue.zoom * ux, y = ey + s / vue.zoom * uy;
                            if (!vue.Dedans(x, y) || m.Couvert(j, x, y, 0.5)) return -1.0;
                            e = std::max(e, EcartDeCouleur(vue.Pixel(x, y), t.couleur));
                        }
                        return e;
                    };
                    const double pres = pire_entre(0.25, 3), loin = pire_entre(4, 6);
                    if (pres < 0 || loin < 0) continue;
                    ++pire.mesures;
                    if (pres - loin > pire.ecart) {
                        pire.ecart = pres - loin;
                        pire.x = ex;
                        pire.y = ey;
                    }
                }
    }
    return pire;
}

// Whether a picture shows the fill of a piece outside the pieces of its band
// near a joint's two ends (where the fill reaching across the joint could
// run out of the band, as at the outer corner of a bend): the worst pixel,
// within 6 picture pixels of a joint's end, whose point lies more than a
// picture pixel outside both figures of the joint and more than a pixel
// beyond every line, that is not the colour of what lies beneath there (the
// last figure painted before the two that holds it with a pixel to spare,
// else the canvas colour `canevas`, when `surLeCanevas`; otherwise only a
// figure of the same level among the 8 painted just before counts, the
// rings of the band that the joint's figures lie on, and the other points
// are left out) but nearer to the fill of the joint's figures. Points that a
// figure painted after the joint's covers, or that no figure before holds
// clear of its edge, are left out. `debord`: how far beyond its outline a
// fill is painted on purpose, in canvas pixels (the exports stroke each fill
// piece in its own colour, 0.2 wide with mitred corners up to four half
// widths long), added to the picture pixel a point must lie outside.
struct FondDehors {
    double ecart = 0;  // how far the worst pixel strays from what lies beneath, towards the fill
    double x = 0, y = 0;
    int mesures = 0;
    std::string Texte() const {
        return "worst " + std::to_string(ecart) + " at " + std::to_string(x) + "," + std::to_string(y) + " (" +
               std::to_string(mesures) + " points)";
    }
};

inline FondDehors FondHorsDesMorceaux(const Morceaux& m, const std::vector<Joint>& joints, const Vue& vue,
                                      fw::Color canevas, bool surLeCanevas = false, double debord = 0) {
    FondDehors pire;
    const double pixel = 1 / vue.zoom;
    auto disque = [&](const QPainterPath& p, double x, double y, double r) {
        if (p.contains(QPointF(x, y))) return true;
        for (int k = 0; k < 16; ++k) {
            const double a = k * 0.39269908169872414;
            if (p.contains(QPointF(x + r * std::cos(a), y + r * std::sin(a)))) return true;
        }
        return false;
    };
    auto dedansPartout = [&](const QPainterPath& p, double x, double y, double r) {
        if (!p.contains(QPointF(x, y))) return false;
        for (int k = 0; k < 16; ++k) {
            const double a = k * 0.39269908169872414;
            if (!p.contains(QPointF(x + r * std::cos(a), y + r * std::sin(a)))) return false;
        }
        return true;
    };
    for (const Joint& j : joints) {
        const Morceaux::Figure& a = m.figures[static_cast<size_t>(j.figure1)];
        const Morceaux::Figure& b = m.figures[static_cast<size_t>(j.figure2)];
        // The lines of both levels that pass near the joint.
        std::vector<Trait> pres;
        {
            const double x0 = std::min(j.x1, j.x2) - 10 * pixel, x1 = std::max(j.x1, j.x2) + 10 * pixel;
            const double y0 = std::min(j.y1, j.y2) - 10 * pixel, y1 = std::max(j.y1, j.y2) + 10 * pixel;
            for (const std::vector<Trait>& calque : m.traits)
                for (const Trait& t : calque)
                    if (std::max(t.x1, t.x2) >= x0 && std::min(t.x1, t.x2) <= x1 && std::max(t.y1, t.y2) >= y0 &&
                        std::min(t.y1, t.y2) <= y1)
                        pres.push_back(t);
        }
        const size_t premiere = static_cast<size_t>(std::min(j.figure1, j.figure2));
        for (int bout = 0; bout < 2; ++bout) {
            const double ex = bout ? j.x2 : j.x1, ey = bout ? j.y2 : j.y1;
            for (double dx = -6; dx <= 6; dx += 0.5)
                for (double dy = -6; dy <= 6; dy += 0.5) {
                    const double x = ex + dx * pixel, y = ey + dy * pixel;
                    if (!vue.Dedans(x, y) || disque(a.chemin, x, y, pixel + debord) ||
                        disque(b.chemin, x, y, pixel + debord))
                        continue;
                    if (PresDUnTrait(pres, vue, x, y) || m.Couvert(j, x, y, pixel)) continue;
                    // What lies beneath: the last figure before the two that holds the point.
                    fw::Color dessous = canevas;
                    bool net = true, trouve = false;
                    for (size_t f = premiere; f-- > 0 && (surLeCanevas || f + 8 >= premiere);) {
                        const Morceaux::Figure& fig = m.figures[f];
                        if (!surLeCanevas && fig.dessus != a.dessus) continue;
                        if (!fig.boite.adjusted(-pixel, -pixel, pixel, pixel).contains(x, y)) continue;
                        if (dedansPartout(fig.chemin, x, y, pixel)) {
                            dessous = fig.fond;
                            trouve = true;
                            break;
                        }
                        if (disque(fig.chemin, x, y, pixel)) {
                            net = false;
                            break;
                        }
                    }
                    if (!net || (!trouve && !surLeCanevas)) continue;
                    ++pire.mesures;
                    const fw::Color vu = vue.Pixel(x, y);
                    const double e = EcartDeCouleur(vu, dessous);
                    if (EcartDeCouleur(vu, a.fond) < e && e > pire.ecart) {
                        pire.ecart = e;
                        pire.x = x;
                        pire.y = y;
                    }
                }
        }
    }
    return pire;
}

// Whether a picture shows, where a band changes level, what lies beneath
// the half on top: the worst pixel 2 to 3.5 picture pixels into the figure
// on top from the joint (past the pixels that its smoothed end, drawn back
// off the joint, shares with what lies beneath: a band crossing beneath,
// its outline, the canvas) that strays from that figure's fill.
// Points within 1.5 picture pixels of the figure's other sides, near a line
// painted over it (the lines of the level on top), or that a figure painted
// after it covers (the rings laid on it among them) are left out.
struct DessousVisible {
    double ecart = 0;  // how far the worst pixel strays from the fill of the figure on top
    double x = 0, y = 0;
    fw::Color vu{}, fond{};
    int mesures = 0;
    std::string Texte() const {
        auto t = [](fw::Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
        return "worst " + std::to_string(ecart) + " at " + std::to_string(x) + "," + std::to_string(y) + ": " + t(vu) +
               " on a figure of " + t(fond) + " (" + std::to_string(mesures) + " points)";
    }
};

inline DessousVisible DessousAuChangementDeNiveau(const Morceaux& m, const std::vector<Joint>& joints,
                                                   const Vue& vue) {
    DessousVisible pire;
    const double pixel = 1 / vue.zoom;
    for (const Joint& j : joints) {
        const Morceaux::Figure& a = m.figures[static_cast<size_t>(j.figure1)];
        const Morceaux::Figure& b = m.figures[static_cast<size_t>(j.figure2)];
        if (a.dessus == b.dessus) continue;
        const Morceaux::Figure& dessus = a.dessus ? a : b;
        const double l = j.Longueur();
        if (l < 4 * pixel) continue;
        const double ux = (j.x2 - j.x1) / l, uy = (j.y2 - j.y1) / l;
        // Across the joint, into the figure on top.
        double nx = -uy, ny = ux;
        {
            const double mx = (j.x1 + j.x2) / 2, my = (j.y1 + j.y2) / 2;
            if (!dessus.chemin.contains(QPointF(mx + 2 * pixel * nx, my + 2 * pixel * ny))) {
                nx = -nx;
                ny = -ny;
            }
        }
        std::vector<Trait> lignes;
        const double x0 = std::min(j.x1, j.x2) - 10 * pixel, x1 = std::max(j.x1, j.x2) + 10 * pixel;
        const double y0 = std::min(j.y1, j.y2) - 10 * pixel, y1 = std::max(j.y1, j.y2) + 10 * pixel;
        for (const Trait& t : m.traits[1])
            if (std::max(t.x1, t.x2) >= x0 && std::min(t.x1, t.x2) <= x1 && std::max(t.y1, t.y2) >= y0 &&
                std::min(t.y1, t.y2) <= y1)
                lignes.push_back(t);
        auto dansLeDessus = [&](double x, double y) { return dessus.chemin.contains(QPointF(x, y)); };
        for (double s = 0; s <= l; s += 0.25 * pixel)
            for (double d = 2; d <= 3.5; d += 0.5) {
                const double x = j.x1 + s * ux + d * pixel * nx, y = j.y1 + s * uy + d * pixel * ny;
                if (!vue.Dedans(x, y) || !DedansAutour(dansLeDessus, x, y, 1.5 * pixel) ||
                    m.Couvert(j, x, y, 1.5 * pixel) || PresDUnTrait(lignes, vue, x, y))
                    continue;
                ++pire.mesures;
                const fw::Color vu = vue.Pixel(x, y);
                const double e = EcartDeCouleur(vu, dessus.fond);
                if (e > pire.ecart) {
                    pire.ecart = e;
                    pire.x = x;
                    pire.y = y;
                    pire.vu = vu;
                    pire.fond = dessus.fond;
                }
            }
    }
    return pire;
}

// ---- The knots looked at -----------------------------------------------------------

struct Cas {
    const char* nom;
    const char* methode;   // the median and the outline method
    bool degrade;          // colour per loop, three gradient bands
    bool contours = true;  // the outlines drawn (switch 4)
};

// The eight methods, and three of them with the outlines hidden.
inline const std::vector<Cas>& LesCas() {
    static const std::vector<Cas> cas = {
        {"arrondi", "arrondi", false},
        {"celtique", "celtique", false},
        {"zellige", "zellige", false},
        {"plume", "plume", false},
        {"Encapsulation", "Encapsulation", false},
        {"Interpolation", "Interpolation", false},
        {"Alhambra", "Alhambra", false},
        {"Voronoi", "Voronoï", false},
        {"arrondi without its outlines", "arrondi", false, false},
        {"zellige without its outlines", "zellige", false, false},
        {"Voronoi without its outlines", "Voronoï", false, false},
    };
    return cas;
}

// Bands filled in three gradient rings, each ring a piece of its own laid on
// the wider one, each outlined: the joints of the rings meet where another
// ring's colour lies beneath them.
inline const std::vector<Cas>& LesCasDegrades() {
    static const std::vector<Cas> cas = {
        {"arrondi, loop colours in three gradient bands", "arrondi", true},
        {"zellige, loop colours in three gradient bands", "zellige", true},
        {"Alhambra, loop colours in three gradient bands", "Alhambra", true},
    };
    return cas;
}

// A 4 x 4 knot from (60, 60), step 60 and bands 24 pixels wide (step 90
// and bands 45 wide with gradient bands), outlines 1.2, without the graph,
// drawn smooth (the factory renderer) by the redraw.
struct Noeud : DocRendu {
    explicit Noeud(const Cas& c) {
        const int32_t pas = c.degrade ? 90 : 60;
        largeur = 60 + 4 * pas;
        hauteur = 40 + 4 * pas;
        doc.ListeParametresAffichageWindow[1] = false;
        doc.LargeurBande = c.degrade ? 45 : 24;
        doc.LargeurContours = 1.2;
        doc.TypeEntrelacs = c.methode;
        doc.ListeParametresCourbeStringWindow[1] = c.methode;
        if (c.degrade) {
            doc.ListeParametresCouleursBooleanWindow[1] = true;
            doc.NombreBandesDegrade = 3;
        }
        doc.ListeParametresAffichageWindow[4] = c.contours;
        Grille(4, 60, 60, pas);
        Redessiner();
    }

    // The strand layers painted as the redraw paints them, `zoom` times
    // larger, on the canvas colour.
    fw::PicturePtr Agrandie(double zoom) {
        const auto w = static_cast<int>(Image().Width() * zoom), h = static_cast<int>(Image().Height() * zoom);
        fw::PicturePtr pic = fw::Picture::New(w, h, 32, doc.CouleurFondCanvas);
        const std::shared_ptr<fw::Group2D> calques[] = {
            doc.BandelettesFondDessousGroup2D, doc.BandelettesContourDessousGroup2D, doc.BandelettesDessousGroup2D,
            doc.BandelettesFondDessusGroup2D,  doc.BandelettesContourDessusGroup2D,  doc.BandelettesDessusGroup2D};
        for (const auto& c : calques) {
            c->X *= zoom;
            c->Y *= zoom;
            c->Scale *= zoom;
        }
        {
            SurfaceGraphics g(pic->Graphics());
            DessinsDansCanvas1_1(doc, g, false);
        }
        for (const auto& c : calques) {
            c->X /= zoom;
            c->Y /= zoom;
            c->Scale /= zoom;
        }
        return pic;
    }
};

}  // namespace joints

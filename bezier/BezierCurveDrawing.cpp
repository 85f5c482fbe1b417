// The drawers of `BezierCurve`: the thick band, its median line, handles and
// point marks, the vectorised contours, the side lines, the Bernstein-weight
// drawing and the vector-shape fill.
#include <algorithm>
#include <cmath>

#include "bezier/BezierCurve.h"
#include "bezier/BezierMAths.h"
#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace {

using BezierMAths::NormeVecteur;

const fw::Color kBlack{0, 0, 0};
const fw::Color kWhite{255, 255, 255};
const fw::Color kRed{255, 0, 0};
const fw::Color kGreen{0, 255, 0};
const fw::Color kHandle{100, 100, 200};
const fw::Color kControlMark{50, 50, 200};
const fw::Color kAnchorFrame{20, 20, 200};

int32_t Conv(double v) { return fw::ToInt32(v); }

// Whole segments of a list whose upper bound is `ub` start at 1, 4, 7, ...
// while the start is at most ub - 3.
int32_t UpperBound(const std::vector<BezierPoint>& pts) { return static_cast<int32_t>(pts.size()) - 1; }

// The length of a segment's control polygon, legs added in order.
double ControlPolygon(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3) {
    return (NormeVecteur(p0, p1) + NormeVecteur(p1, p2)) + NormeVecteur(p2, p3);
}

// Step count of a segment: its control polygon divided by the sampling
// length, made whole. A sampling length below 1 counts as 1, and a length
// that is not a finite number gives no step, so the walk always ends.
int32_t Steps(double polygon, double sampling, double floor = 0) {
    if (!std::isfinite(polygon)) return 0;
    return Conv(std::max(polygon / std::max(sampling, 1.0), floor));
}

// A cubic segment in power form: B(t) = P0 + ((k3 t t t + k2 t t) + k1 t).
struct PowerForm {
    double x0 = 0, y0 = 0;
    double k3x = 0, k3y = 0, k2x = 0, k2y = 0, k1x = 0, k1y = 0;

    void Set(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3) {
        x0 = p0.x;
        y0 = p0.y;
        const double d0x = p1.x - p0.x, d0y = p1.y - p0.y;
        const double d2x = p3.x - p2.x, d2y = p3.y - p2.y;
        const double ex = p3.x - p0.x, ey = p3.y - p0.y;
        k3x = (3 * d0x + 3 * d2x) - 2 * ex;
        k3y = (3 * d0y + 3 * d2y) - 2 * ey;
        k2x = (-6 * d0x - 3 * d2x) + 3 * ex;
        k2y = (-6 * d0y - 3 * d2y) + 3 * ey;
        k1x = 3 * d0x;
        k1y = 3 * d0y;
    }
    void At(double t, BezierPoint& out) const {
        out.set(x0 + ((k3x * t * t * t + k2x * t * t) + k1x * t), y0 + ((k3y * t * t * t + k2y * t * t) + k1y * t));
    }
};

// The normal of direction (dx, dy) of length len, turned a quarter turn and
// scaled to half the width: (-dy, dx) / len * width / 2. A direction of zero
// length has none: `normal` keeps what it held (the previous edge's normal).
void Normal(double dx, double dy, double len, double width, BezierPoint& normal) {
    if (!(len > 0) || !std::isfinite(len)) return;
    normal.set(-dy / len * width / 2, dx / len * width / 2);
}

// The normal at a segment's start: along its first handle, or along the chord
// when that handle has no length. When the chord has none either, the curve
// leaves P0 towards P2; a segment whose points all coincide has no direction
// and gets a zero normal.
void StartNormal(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3,
                 double width, BezierPoint& normal) {
    normal.set(0, 0);
    if (p1.x == p0.x && p1.y == p0.y) {
        const double len = NormeVecteur(p0, p3);
        if (len > 0) {
            Normal(p3.x - p0.x, p3.y - p0.y, len, width, normal);
        } else {
            Normal(p2.x - p0.x, p2.y - p0.y, NormeVecteur(p0, p2), width, normal);
        }
    } else {
        Normal(p1.x - p0.x, p1.y - p0.y, NormeVecteur(p0, p1), width, normal);
    }
}

// The walk of the band drawers: a chain of quadrilaterals along one pass of
// samples, each sharing its trailing edge with the leading edge of the piece
// before it. Polygon buffer: element 0 unused; 1-4 the trailing edge (plus
// side, then minus side), 5-8 the leading edge (minus side, then plus side).
class BandPass {
public:
    BandPass(const PowerForm& form, double width) : form_(form), width_(width), poly_(9, 0) {}

    void Start(const BezierPoint& p0, const BezierPoint& p1, const BezierPoint& p2, const BezierPoint& p3) {
        previous_.set(p0.x, p0.y);
        StartNormal(p0, p1, p2, p3, width_, normal_);
        LeadingEdge(p0);
    }
    void Piece(DrawingSurface& g, double t) {
        form_.At(t, current_);
        Normal(current_.x - previous_.x, current_.y - previous_.y, NormeVecteur(previous_, current_), width_, normal_);
        poly_[1] = poly_[7];
        poly_[2] = poly_[8];
        poly_[3] = poly_[5];
        poly_[4] = poly_[6];
        LeadingEdge(current_);
        g.FillPolygon(poly_);
        previous_.set(current_.x, current_.y);
    }

private:
    void LeadingEdge(const BezierPoint& p) {
        poly_[5] = Conv(p.x - normal_.x);
        poly_[6] = Conv(p.y - normal_.y);
        poly_[7] = Conv(p.x + normal_.x);
        poly_[8] = Conv(p.y + normal_.y);
    }

    const PowerForm& form_;
    double width_;
    std::vector<int32_t> poly_;
    BezierPoint previous_, current_, normal_;
};

// The walk of the two band drawers: for each whole segment, the segment's
// surface settings (`settings`), its step count (kept in `nsteps`), then its
// two passes of pieces: the one half a step off the main one and the main
// one, in the order asked. Each seam of the main pass lies inside a piece of
// the other pass.
template <class Settings>
void FillBand(DrawingSurface& g, const std::vector<BezierPoint>& pts, double width, double sampling,
              bool halfStepsFirst, int32_t& nsteps, Settings settings) {
    PowerForm form;
    BandPass band(form, width);
    const int32_t ub = UpperBound(pts);
    for (int32_t k = 1; k <= ub - 3; k += 3) {
        const BezierPoint &p0 = pts[k], &p1 = pts[k + 1], &p2 = pts[k + 2], &p3 = pts[k + 3];
        form.Set(p0, p1, p2, p3);
        settings();
        const int32_t n = Steps(ControlPolygon(p0, p1, p2, p3), sampling);
        nsteps = n;
        for (int pass = 0; pass < 2; ++pass) {
            const bool halfSteps = (pass == 0) == halfStepsFirst;
            band.Start(p0, p1, p2, p3);
            for (int32_t i = 1; i <= (halfSteps ? n - 1 : n); ++i) {
                band.Piece(g, halfSteps ? (i + 0.5) / n : static_cast<double>(i) / n);
                fw::DoEvents();
            }
        }
        fw::DoEvents();
    }
}

void Line(DrawingSurface& g, const BezierPoint& a, const BezierPoint& b) {
    g.DrawLine(Conv(a.x), Conv(a.y), Conv(b.x), Conv(b.y));
}

// The 5 x 5 mark of every shown point: a disc on a tangent point, a white
// square framed in blue on an anchor. The caller sets the pen.
void DrawMarks(DrawingSurface& g, const std::vector<BezierPoint>& pts) {
    const int32_t n = UpperBound(pts);
    for (int32_t i = 1; i <= n; ++i) {
        const BezierPoint& p = pts[i];
        if (p.PointVisible == 1) {
            const int32_t x = Conv(p.x - 2), y = Conv(p.y - 2);
            if (p.TypePoint != 0) {
                g.ForeColor(kControlMark);
                g.FillOval(x, y, 5, 5);
            } else {
                g.ForeColor(kWhite);
                g.FillRect(x, y, 5, 5);
                g.ForeColor(kAnchorFrame);
                g.DrawRect(x, y, 5, 5);
            }
        }
        fw::DoEvents();
    }
}

}  // namespace

// ---- Band and median line ----------------------------------------------------

void BezierCurve::DessinerCourbe(DrawingSurface& g, int32_t mode) {
    DrawCourbeEpaissie(g, points, CouleurTrait);
    DrawCourbeMedianne(g, points, kBlack, 1.0);
    if (mode == 1 && ContoursVectorises == 1) DessinerContoursVectorises(g);
}

void BezierCurve::DrawCourbeEpaissie(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c) {
    g.PenHeight(Conv(EpaisseurTrait));
    g.PenWidth(Conv(EpaisseurTrait));
    if (UpperBound(pts) <= 1) return;
    g.ForeColor(CouleurTrait);
    FillBand(g, pts, EpaisseurTrait, LargeurRectangle, true, nsteps, [&] {
        g.ForeColor(c);
        g.PenHeight(1);
        g.PenWidth(1);
    });
}

void BezierCurve::DrawEpaisseurCourbe(DrawingSurface& g, const std::vector<BezierPoint>& pts) {
    if (UpperBound(pts) <= 1) return;
    g.ForeColor(CouleurTrait);
    FillBand(g, pts, EpaisseurTrait, 30, false, nsteps, [] {});
}

void BezierCurve::DrawContoursLateraux(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c,
                                       double w) {
    g.PenHeight(Conv(EpaisseurTrait));
    g.PenWidth(Conv(EpaisseurTrait));
    const int32_t ub = UpperBound(pts);
    if (ub <= 1) return;
    g.ForeColor(CouleurTrait);

    PowerForm form;
    BezierPoint previous, current, previousNormal, normal;
    for (int32_t k = 1; k <= ub - 3; k += 3) {
        const BezierPoint &p0 = pts[k], &p1 = pts[k + 1], &p2 = pts[k + 2], &p3 = pts[k + 3];
        form.Set(p0, p1, p2, p3);
        previous.set(p0.x, p0.y);
        StartNormal(p0, p1, p2, p3, EpaisseurTrait, previousNormal);
        normal.set(previousNormal.x, previousNormal.y);
        g.ForeColor(c);
        const int32_t n = Steps(ControlPolygon(p0, p1, p2, p3), LargeurRectangle);
        nsteps = n;
        g.PenHeight(Conv(w));
        g.PenWidth(Conv(w));
        for (int32_t i = 1; i <= n; ++i) {
            form.At(static_cast<double>(i) / n, current);
            Normal(current.x - previous.x, current.y - previous.y, NormeVecteur(previous, current), EpaisseurTrait,
                   normal);
            g.DrawLine(Conv(previous.x + previousNormal.x), Conv(previous.y + previousNormal.y),
                       Conv(current.x + normal.x), Conv(current.y + normal.y));
            g.DrawLine(Conv(previous.x - previousNormal.x), Conv(previous.y - previousNormal.y),
                       Conv(current.x - normal.x), Conv(current.y - normal.y));
            previous.set(current.x, current.y);
            previousNormal.set(normal.x, normal.y);
            fw::DoEvents();
        }
        fw::DoEvents();
    }
}

// ---- Lines with handles and marks ---------------------------------------------

void BezierCurve::DrawCourbeMedianne(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c,
                                     double w) {
    DrawLineHandlesMarks(g, pts, c, w, false);
}

void BezierCurve::draw(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c, double w) {
    DrawLineHandlesMarks(g, pts, c, w, true);
}

void BezierCurve::DrawLineHandlesMarks(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c,
                                       double w, bool atLeast30) {
    const int32_t n = UpperBound(pts);
    if (n > 1) {
        PowerForm form;
        BezierPoint previous, current;
        for (int32_t s = 1; s <= n - 3; s += 3) {
            const BezierPoint &p0 = pts[s], &p1 = pts[s + 1], &p2 = pts[s + 2], &p3 = pts[s + 3];
            form.Set(p0, p1, p2, p3);
            previous.set(p0.x, p0.y);
            g.ForeColor(c);
            g.PenWidth(Conv(w));
            g.PenHeight(Conv(w));
            const int32_t steps = Steps(ControlPolygon(p0, p1, p2, p3), LargeurRectangle, atLeast30 ? 30 : 0);
            nsteps = steps;
            for (int32_t i = 1; i <= steps; ++i) {
                form.At(static_cast<double>(i) / steps, current);
                Line(g, previous, current);
                previous.set(current.x, current.y);
                fw::DoEvents();
            }
            fw::DoEvents();
        }

        // The handle colour is only taken back before an incoming handle: an
        // outgoing handle drawn after a red one stays red.
        g.ForeColor(kHandle);
        g.PenWidth(1);
        g.PenHeight(1);
        for (int32_t s = 1; s <= n - 3; s += 3) {
            if (pts[s].TypeTangentes != 0 && pts[s + 1].PointVisible == 1) {
                if (pts[s].TypeTangentes == 2) g.ForeColor(kRed);
                Line(g, pts[s], pts[s + 1]);
            }
            if (pts[s + 3].TypeTangentes != 0 && pts[s + 2].PointVisible == 1) {
                g.ForeColor(kHandle);
                Line(g, pts[s + 2], pts[s + 3]);
            }
            fw::DoEvents();
        }
    }

    g.ForeColor(kBlack);
    g.PenWidth(1);
    g.PenHeight(1);
    DrawMarks(g, pts);
}

// ---- Vectorised contours -------------------------------------------------------

void BezierCurve::DessinerContoursVectorises(DrawingSurface& g) {
    BezierCurve left = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(*this, EpaisseurTrait, 1);
    BezierCurve right = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(*this, EpaisseurTrait, 0);
    pointsDecalesH = std::move(right.points);
    pointsDecalesAH = std::move(left.points);

    if (FermetureCourbe == 0) {
        if (UBound() >= 4) {
            BezierMAths::CalculExtremitesCourbeOuverte(*this);
        } else {
            // No whole segment, so no edge to close: no outline either, rather
            // than the one an earlier shape of the curve left behind.
            PointsCoutourCourbeOuverte.assign(1, BezierPoint{});
        }
    }

    if (FermetureCourbe != 0) {
        draw(g, pointsDecalesH, kRed, 1.0);
        draw(g, pointsDecalesAH, kGreen, 1.0);
    } else {
        for (int32_t i = 1; i <= UpperBound(PointsCoutourCourbeOuverte); ++i) {
            PointsCoutourCourbeOuverte[i].PointVisible = 1;
            fw::DoEvents();
        }
        draw(g, PointsCoutourCourbeOuverte, kRed, 1.0);
    }
}

// ---- Bernstein weights ------------------------------------------------------------

void BezierCurve::draw_Talvern(DrawingSurface& g) {
    const int32_t n = UBound();
    auto half = [](double v) { return Conv(v + 0.5); };
    auto line = [&](const BezierPoint& a, const BezierPoint& c) {
        g.DrawLine(half(a.x), half(a.y), half(c.x), half(c.y));
    };

    if (n > 1) {
        g.ForeColor(kHandle);
        g.PenHeight(1);
        g.PenWidth(1);
        for (int32_t k = 1; k <= n - 3; k += 3) {
            if (points[k].TypeTangentes != 0 && points[k + 1].PointVisible == 1) line(points[k], points[k + 1]);
            if (points[k + 3].TypeTangentes != 0 && points[k + 2].PointVisible == 1) line(points[k + 2], points[k + 3]);
        }

        // A step count below 1 gives no chord (and no sample, whose parameter
        // i / nsteps would not be a number).
        g.ForeColor(CouleurTrait);
        BezierPoint current, previous;
        for (int32_t k = 1; k <= n - 3 && nsteps >= 1; k += 3) {
            previous.MisHorsChamp();
            for (int32_t i = 0; i <= nsteps; ++i) {
                const double t = static_cast<double>(i) / nsteps, u = 1 - t;
                b[1] = (u * u) * u;
                b[2] = ((3 * t) * u) * u;
                b[3] = ((3 * t) * t) * u;
                b[4] = (t * t) * t;
                current.set(0, 0);
                for (int32_t j = 0; j <= 3; ++j) {
                    current.x = current.x + points[k + j].x * b[j + 1];
                    current.y = current.y + points[k + j].y * b[j + 1];
                }
                if (i > 0) {
                    g.ForeColor(CouleurTrait);
                    g.PenHeight(1);
                    g.PenWidth(1);
                    line(previous, current);
                    g.ForeColor(kGreen);
                    g.PenHeight(1);
                    g.PenWidth(1);
                    line(previous, current);
                }
                previous.set(current.x, current.y);
            }
            fw::DoEvents();
        }
    }

    g.PenHeight(1);
    g.PenWidth(1);
    DrawMarks(g, points);
}

// ---- Vector-shape fill ------------------------------------------------------------

void BezierCurve::DessinFond(DrawingSurface& g) const {
    const int32_t n = UBound();
    if (n < 2) return;
    fw::FigureShape figure;
    fw::CurveShape segment;
    segment.Order = 2;  // the four points of a segment make one cubic
    for (int32_t k = 1; k <= n - 3; k += 3) {
        segment.X = points[k].x;
        segment.Y = points[k].y;
        segment.ControlX[0] = points[k + 1].x;
        segment.ControlY[0] = points[k + 1].y;
        segment.ControlX[1] = points[k + 2].x;
        segment.ControlY[1] = points[k + 2].y;
        segment.X2 = points[k + 3].x;
        segment.Y2 = points[k + 3].y;
        segment.FillColor = CouleurFond;
        segment.Fill = 1;
        figure.Append(segment);
        figure.Border = 100;
        figure.BorderWidth = EpaisseurTrait;
        figure.BorderColor = CouleurTrait;
        figure.FillColor = CouleurFond;
        g.DrawObject(figure, 0, 0);
        fw::DoEvents();
    }
}

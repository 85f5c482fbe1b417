// The square grid and the two triangular grids.
#include <algorithm>
#include <cmath>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphDisplay.h"
#include "graph/SurfaceDessin.h"

namespace {

// 60 degrees; its sine and cosine are computed at run time, as the snapping
// computes them (the cosine comes out just above one half).
constexpr double kSoixante = 1.0471975511965976;

int32_t P(double v) { return fw::ToInt32(v); }

// The passes a triangular grid draws across a surface `large` wide along its
// rows and `haut` across them: passes 0 to int((large / s) / cos 60), and as
// many more as the three families need to reach the far edges: the rows down
// to `haut`, the slanting lines through every point of the surface.
int32_t DernierPassage(double large, double haut, double s, double ancre) {
    const double c60 = std::cos(kSoixante), s60 = std::sin(kSoixante);
    const int32_t n = P((large / s) / c60);
    const double racine3 = std::sqrt(3.0);
    // Rows: pass i lies at i s sin 60. Slanting lines of pass i meet the far
    // edge at i s - haut / sqrt 3 (first family) and at ancre - i s + haut /
    // sqrt 3 (second family), so passes up to (ancre + haut / sqrt 3) / s
    // cover the whole surface with both.
    const double besoinRangs = haut / (s * s60);
    const double besoinPentes = (ancre + haut / racine3) / s;
    const int32_t besoin = P(std::ceil(std::max(besoinRangs, besoinPentes)));
    return std::max(n, besoin);
}

}  // namespace

void DessinGrilleCarree(DocumentModel& doc, SurfaceDessin& g) {
    const int32_t s = doc.PasDuReseau;
    if (s < 1) return;
    g.SetForeColor(doc.CouleurGrille);
    const double w = g.Width(), h = g.Height();
    const double t = doc.AngleOrientationGrille * 3.141592653589793 / 180;
    const double tt = std::tan(t);
    for (int64_t a = 0; a <= w / s; ++a) {
        const double x = static_cast<double>(a * s);
        g.DrawLine(P(x), 0, P(x - h * tt), P(h - 1));
        doc.BackgroundTask();
    }
    for (int64_t d = 0; d <= h / s; ++d) {
        const double y = static_cast<double>(d * s);
        g.DrawLine(0, P(y), P(w - 1), P(y + w * tt));
        doc.BackgroundTask();
    }
}

void DessinGrilleTriangulaire1(DocumentModel& doc, SurfaceDessin& g) {
    const int32_t step = doc.PasDuReseau;
    if (step < 1) return;
    g.SetForeColor(doc.CouleurGrille);
    const double s = step, w = g.Width(), h = g.Height();
    const double s60 = std::sin(kSoixante);
    const int32_t e = P(w / s + 1);
    const double ancre = static_cast<double>(e) * s;  // X, at or beyond the right edge
    const int32_t n = DernierPassage(w, h, s, ancre);
    for (int32_t i = 0; i <= n; ++i) {
        const double is = static_cast<double>(i) * s;
        const double yi = (2 * i * s60) * s;
        g.DrawLine(P(is), 0, 0, P(yi));
        g.DrawLine(P(ancre - is), 0, P(ancre), P(yi));
        g.DrawLine(0, P(yi / 2), P(ancre), P(yi / 2));
        doc.BackgroundTask();
    }
}

void DessinGrilleTriangulaire2(DocumentModel& doc, SurfaceDessin& g) {
    const int32_t step = doc.PasDuReseau;
    if (step < 1) return;
    g.SetForeColor(doc.CouleurGrille);
    const double s = step, w = g.Width(), h = g.Height();
    const double s60 = std::sin(kSoixante);
    const int32_t e = P(h / s + 1);
    const double ancre = static_cast<double>(e) * s;  // Y, at or below the bottom edge
    const int32_t n = DernierPassage(h, w, s, ancre);
    for (int32_t i = 0; i <= n; ++i) {
        const double is = static_cast<double>(i) * s;
        const double xi = static_cast<double>(2 * static_cast<int64_t>(i) * step) * s60;
        g.DrawLine(P(xi), 0, 0, P(is));
        g.DrawLine(0, P(ancre - is), P(xi), P(ancre));
        g.DrawLine(P(xi / 2), 0, P(xi / 2), P(h));
        doc.BackgroundTask();
    }
}

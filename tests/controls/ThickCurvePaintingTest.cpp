// Thick Bezier curves painted into a real picture: the band covers its width
// around the curve, the black median line runs along it, and nothing is
// painted far outside the band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "bezier/BezierCurve.h"
#include "controls/GraphicsDrawingSurface.h"

namespace {

using namespace controls_test;

const fw::Color kPaper(255, 255, 255), kBand(200, 60, 40);

struct XY {
    double x, y;
};

BezierCurve Curve(const std::vector<XY>& pts, double width) {
    BezierCurve c;
    c.clear();
    for (const XY& p : pts) c.add1PointOnly(p.x, p.y, 2);  // all hidden: no marks
    c.EpaisseurTrait = width;
    c.CouleurTrait = kBand;
    return c;
}

// The curve's exact path as a fine polyline.
std::vector<XY> Path(const BezierCurve& c) {
    std::vector<XY> out;
    for (int k = 1; k + 3 <= c.UBound(); k += 3)
        for (int i = 0; i <= 400; ++i) {
            const double t = i / 400.0, u = 1 - t;
            const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            const BezierPoint *p = &c.points[static_cast<size_t>(k)];
            out.push_back({w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
                           w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y});
        }
    return out;
}

// Where a pixel stands against the path: its distance to it, and how far
// along the path (in pixels) its nearest point lies from the closest anchor.
// The band's pieces stop square at every anchor, so the pixels by an anchor
// take the smoothing of two edges that meet there.
struct Place {
    double distance, fromAnchor;
};

Place Locate(const std::vector<XY>& path, double x, double y) {
    Place best{1e300, 0};
    double arc = 0, arcBest = 0;
    std::vector<double> anchors{0};
    for (size_t i = 1; i < path.size(); ++i) {
        const double ax = path[i - 1].x, ay = path[i - 1].y, dx = path[i].x - ax, dy = path[i].y - ay;
        const double len2 = dx * dx + dy * dy, len = std::sqrt(len2);
        const double along = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        const double t = std::clamp(along, 0.0, 1.0);
        const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        if (d < best.distance) {
            best.distance = d;
            // Beyond an end of the path counts as at the anchor.
            arcBest = arc + len * t;
        }
        arc += len;
        if (i % 401 == 0 || i == path.size() - 1) anchors.push_back(arc);
    }
    best.fromAnchor = 1e300;
    for (double a : anchors) best.fromAnchor = std::min(best.fromAnchor, std::abs(arcBest - a));
    return best;
}

bool Dark(fw::Color c) { return c.Red() + c.Green() + c.Blue() < kBand.Red() + kBand.Green() + kBand.Blue(); }

TEST(ThickCurvePainting, TheBandCoversItsWidthAroundTheMedianAndNothingFarOutside) {
    struct Case {
        const char* name;
        std::vector<XY> pts;
        double width;
    } cases[] = {
        {"arch", {{40, 160}, {80, 20}, {220, 20}, {260, 160}}, 16},
        {"s-bend", {{30, 150}, {70, 30}, {150, 30}, {160, 100}, {170, 170}, {250, 170}, {270, 50}}, 12},
        {"narrow", {{20, 100}, {100, 60}, {200, 140}, {280, 100}}, 5},
    };
    for (const Case& k : cases) {
        BezierCurve c = Curve(k.pts, k.width);
        fw::PicturePtr pic = Filled(300, 200, kPaper);
        GraphicsDrawingSurface g(pic->Graphics());
        c.DessinerCourbe(g, 0);

        const std::vector<XY> path = Path(c);
        const double half = k.width / 2;
        int holes = 0, strays = 0, inside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const Place at = Locate(path, x + 0.5, y + 0.5);
                const double d = at.distance;
                const fw::Color p = pic->Pixel(x, y);
                // Well inside the band, away from the median line: the band's colour.
                if (d > 2.5 && d < half - 2 && at.fromAnchor > 2) {
                    ++inside;
                    if (p != kBand) ++holes;
                }
                // Whole pixels are taken by truncation, so the band may stand a
                // pixel off in x and y; beyond that and the edge's smoothing
                // nothing is painted.
                if (d > half + 3 && p != kPaper) ++strays;
            }
        EXPECT_EQ(holes, 0) << k.name;
        EXPECT_EQ(strays, 0) << k.name;
        if (half > 5) {
            EXPECT_GT(inside, 500) << k.name;
        }

        // The median line: a dark pixel within two pixels of every point of the path.
        int missing = 0;
        for (size_t i = 0; i < path.size(); i += 10) {
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx) {
                    const int px = static_cast<int>(path[i].x) + dx, py = static_cast<int>(path[i].y) + dy;
                    found = px >= 0 && py >= 0 && px < 300 && py < 200 && Dark(pic->Pixel(px, py));
                }
            if (!found) ++missing;
        }
        EXPECT_EQ(missing, 0) << k.name;
    }
}

}  // namespace

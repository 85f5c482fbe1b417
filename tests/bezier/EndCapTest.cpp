// Closed contours of open thick curves: the two offset sides joined by end
// caps (butt, round, square).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bezier/BezierMAths.h"
#include "framework/core/BackgroundTask.h"
#include "tests/bezier/OffsetFixtures.h"

using namespace BezierMAths;
using offsettest::Curve;
using offsettest::Polyline;
using offsettest::XY;

namespace {

std::vector<BezierPoint> Side(const std::vector<XY>& pts) { return Curve(pts, 1).points; }

// The straight band from (0, 0) to (100, 0), half width 5, sides given.
BezierCurve Band(int32_t style) {
    BezierCurve c = Curve(Polyline({{0, 0}, {100, 0}}), 1);
    c.pointsDecalesH = Side(Polyline({{0, 5}, {100, 5}}));
    c.pointsDecalesAH = Side(Polyline({{0, -5}, {100, -5}}));
    c.ExtremiteSegment = style;
    return c;
}

void ExpectPoints(const std::vector<BezierPoint>& got, int from, const std::vector<XY>& want,
                  const std::string& what) {
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_LT(from + i, got.size()) << what;
        EXPECT_NEAR(got[from + i].x, want[i].x, 1e-9) << what << " index " << from + i;
        EXPECT_NEAR(got[from + i].y, want[i].y, 1e-9) << what << " index " << from + i;
    }
}

TEST(EndCaps, WorkedCapsOfAStraightBand) {
    const double a = 2.7614237491539666, b = 102.76142374915396;
    struct Case {
        int32_t style;
        std::vector<XY> far, near;
    } cases[] = {
        {1, {{100, 5}, {100, -5}}, {{0, -5}, {0, 5}, {0, 5}}},
        {2,
         {{b, 5}, {105, a}, {105, 0}, {105, -a}, {b, -5}},
         {{-a, -5}, {-5, -a}, {-5, 0}, {-5, a}, {-a, 5}, {0, 5}}},
        {3,
         {{100, 5}, {105, 5}, {105, 5}, {105, 5}, {105, -5}, {105, -5}, {105, -5}, {100, -5}},
         {{0, -5}, {-5, -5}, {-5, -5}, {-5, -5}, {-5, 5}, {-5, 5}, {-5, 5}, {0, 5}, {0, 5}}},
    };
    for (const Case& c : cases) {
        BezierCurve band = Band(c.style);
        CalculExtremitesCourbeOuverte(band);
        const std::vector<BezierPoint>& k = band.PointsCoutourCourbeOuverte;
        const std::string what = "style " + std::to_string(c.style);
        const int far = static_cast<int>(c.far.size());
        const int n = 4 + far + 4 + static_cast<int>(c.near.size());
        ASSERT_EQ(static_cast<int>(k.size()) - 1, n) << what;
        ExpectPoints(k, 1, {{0, 5}, {100.0 / 3, 5}, {200.0 / 3, 5}, {100, 5}}, what);
        ExpectPoints(k, 5, c.far, what);
        ExpectPoints(k, 5 + far, {{100, -5}, {200.0 / 3, -5}, {100.0 / 3, -5}, {0, -5}}, what);
        ExpectPoints(k, 9 + far, c.near, what);
        // Closed, marked by position, in the curve's own units.
        EXPECT_NEAR(k[n].x, k[1].x, 1e-12);
        EXPECT_NEAR(k[n].y, k[1].y, 1e-12);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(k[i].TypePoint, i % 3 == 1 ? 0 : 1) << what << i;
            EXPECT_EQ(k[i].PointVisible, 1);
            EXPECT_EQ(k[i].TypeTangentes, 1);
            EXPECT_EQ(k[i].getSize(), 1.0);
        }
    }
}

TEST(EndCaps, LayoutOfSidesOfDifferentLengths) {
    struct Case {
        int32_t style;
        int count, farCap;
    } cases[] = {{1, 22, 2}, {2, 28, 5}, {3, 34, 8}, {0, 17, 0}, {4, 17, 0}};
    for (const Case& c : cases) {
        BezierCurve band = Curve(Polyline({{0, 0}, {50, 0}, {100, 0}}), 1);
        band.pointsDecalesH = Side(Polyline({{0, 5}, {50, 5}, {100, 5}}));
        band.pointsDecalesAH = Side(Polyline({{0, -5}, {30, -5}, {60, -5}, {100, -5}}));
        band.ExtremiteSegment = c.style;
        CalculExtremitesCourbeOuverte(band);
        const std::vector<BezierPoint>& k = band.PointsCoutourCourbeOuverte;
        ASSERT_EQ(static_cast<int>(k.size()) - 1, c.count) << c.style;
        // The first side forwards, then the second backwards after the cap.
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(k[i].x, band.pointsDecalesH[i].x) << c.style;
        const int start = 8 + c.farCap;
        for (int j = 0; j < 10; ++j) {
            EXPECT_NEAR(k[start + j].x, band.pointsDecalesAH[10 - j].x, 1e-9) << c.style << " " << j;
            EXPECT_NEAR(k[start + j].y, -5, 1e-9);
        }
        if (c.style >= 1 && c.style <= 3) {
            EXPECT_NEAR(k[c.count].x, k[1].x, 1e-12);
            EXPECT_NEAR(k[c.count].y, k[1].y, 1e-12);
        }
    }
}

TEST(EndCaps, GuardsAndReplacement) {
    // Too short a curve, or a side with no point: the contour stays.
    BezierCurve one = Band(1);
    one.points.resize(2);
    one.PointsCoutourCourbeOuverte = Side({{7, 7}});
    CalculExtremitesCourbeOuverte(one);
    ASSERT_EQ(one.PointsCoutourCourbeOuverte.size(), 2u);
    EXPECT_EQ(one.PointsCoutourCourbeOuverte[1].x, 7);
    BezierCurve noSide = Band(1);
    noSide.pointsDecalesAH.clear();
    CalculExtremitesCourbeOuverte(noSide);
    EXPECT_TRUE(noSide.PointsCoutourCourbeOuverte.empty());
    // A side of one point serves as both its ends.
    BezierCurve dot = Band(1);
    dot.pointsDecalesAH = Side({{50, -5}});
    CalculExtremitesCourbeOuverte(dot);
    ASSERT_EQ(dot.PointsCoutourCourbeOuverte.size(), 4u + 2 + 1 + 3 + 1);
    EXPECT_EQ(dot.PointsCoutourCourbeOuverte[7].x, 50);
    // A second call replaces the contour; the sides are left alone.
    BezierCurve band = Band(2);
    CalculExtremitesCourbeOuverte(band);
    const std::vector<BezierPoint> first = band.PointsCoutourCourbeOuverte;
    band.ExtremiteSegment = 1;
    CalculExtremitesCourbeOuverte(band);
    EXPECT_NE(band.PointsCoutourCourbeOuverte.size(), first.size());
    EXPECT_EQ(band.pointsDecalesH[4].x, 100);
    EXPECT_EQ(band.pointsDecalesH[4].getSize(), 2);
}

// The caps of a band whose sides come from the offset itself, on a slanted
// curve: butt straight across the end, round a half circle of radius half the
// width about the end, square the band carried on by half its width.
TEST(EndCaps, CapsOfAnOffsetBand) {
    const XY s{20, 30}, m{60, 40}, e{140, 80};
    // Direction of travel at the far end: along the last leg.
    const double len = std::hypot(e.x - m.x, e.y - m.y);
    const XY t{(e.x - m.x) / len, (e.y - m.y) / len};
    const double h = 6;
    for (int32_t style : {1, 2, 3}) {
        BezierCurve c = Curve(Polyline({s, m, e}), 1);
        c.EpaisseurTrait = 2 * h;
        c.ExtremiteSegment = style;
        c.pointsDecalesH = CalculCourbeDecalee_Hoffmann_N_Segments(c, c.EpaisseurTrait, 0).points;
        c.pointsDecalesAH = CalculCourbeDecalee_Hoffmann_N_Segments(c, c.EpaisseurTrait, 1).points;
        CalculExtremitesCourbeOuverte(c);
        const std::vector<BezierPoint>& k = c.PointsCoutourCourbeOuverte;
        const int n = static_cast<int>(k.size()) - 1;
        ASSERT_GE(n, 4);
        EXPECT_EQ(n % 3, 1);
        EXPECT_TRUE(offsettest::AllFinite(k));
        EXPECT_NEAR(k[n].x, k[1].x, 1e-9);
        EXPECT_NEAR(k[n].y, k[1].y, 1e-9);
        const int nH = static_cast<int>(c.pointsDecalesH.size()) - 1;
        const int far = nH;  // the first side's last point: the far cap starts there
        const int caps = style == 1 ? 1 : style == 2 ? 2 : 3;
        const int back = far + 3 * caps;  // the second side's last point
        const BezierPoint &A = k[far], &B = k[back];
        EXPECT_NEAR(std::hypot(A.x - e.x, A.y - e.y), h, 1e-6) << style;
        EXPECT_NEAR(std::hypot(B.x - e.x, B.y - e.y), h, 1e-6) << style;
        for (int seg = 0; seg < caps; ++seg) {
            const int i0 = far + 3 * seg;
            for (int q = 0; q <= 16; ++q) {
                const XY p = offsettest::Bez(k[i0], k[i0 + 1], k[i0 + 2], k[i0 + 3], q / 16.0);
                // Along the direction of travel, how far past the end.
                const double ahead = (p.x - e.x) * t.x + (p.y - e.y) * t.y;
                const double across = -(p.x - e.x) * t.y + (p.y - e.y) * t.x;
                if (style == 1) {
                    EXPECT_NEAR(ahead, 0, 1e-6) << style;
                    EXPECT_LE(std::fabs(across), h + 1e-6);
                } else if (style == 2) {
                    EXPECT_NEAR(std::hypot(p.x - e.x, p.y - e.y), h, h * 3e-4) << style;
                    EXPECT_GE(ahead, -1e-6);
                } else {
                    EXPECT_GE(ahead, -1e-6);
                    EXPECT_LE(ahead, h + 1e-6);
                    if (seg == 1) {
                        EXPECT_NEAR(ahead, h, 1e-6);
                    }
                }
            }
        }
    }
}

TEST(EndCaps, ZeroWidthBandStaysFinite) {
    for (int32_t style : {1, 2, 3}) {
        BezierCurve c = Curve(Polyline({{0, 0}, {100, 0}}), 1);
        c.ExtremiteSegment = style;
        c.pointsDecalesH = CalculCourbeDecalee_Hoffmann_N_Segments(c, 0, 0).points;
        c.pointsDecalesAH = CalculCourbeDecalee_Hoffmann_N_Segments(c, 0, 1).points;
        CalculExtremitesCourbeOuverte(c);
        EXPECT_TRUE(offsettest::AllFinite(c.PointsCoutourCourbeOuverte)) << style;
        EXPECT_GT(c.PointsCoutourCourbeOuverte.size(), 8u);
    }
}

// The hook turns once per pass: the copy of each side, then the final pass
// over the contour.
TEST(EndCaps, TheBackgroundTaskHookTurnsOncePerPassOfEachLoop) {
    static int tours;
    fw::SetBackgroundTaskHook([] { ++tours; });
    for (int32_t style : {1, 2, 3}) {
        tours = 0;
        BezierCurve band = Band(style);
        CalculExtremitesCourbeOuverte(band);
        EXPECT_EQ(tours, 4 + 4 + static_cast<int>(band.PointsCoutourCourbeOuverte.size()) - 1) << style;
    }
    fw::SetBackgroundTaskHook(nullptr);
}

}  // namespace

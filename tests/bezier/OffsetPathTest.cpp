// Offset path of whole curves: the segment loop, the joins at corner
// vertices and at the closing vertex of a closed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bezier/BezierMAths.h"
#include "framework/core/BackgroundTask.h"
#include "tests/bezier/OffsetFixtures.h"

using namespace BezierMAths;
using offsettest::Curve;
using offsettest::P;
using offsettest::Polyline;
using offsettest::XY;

namespace {

constexpr double kPi = 3.141592653589793;

double Dist(const BezierPoint& a, XY b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from p to the line through a and b.
double DistLine(const BezierPoint& p, XY a, XY b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

void ExpectPathShape(const BezierCurve& r, const std::string& what) {
    ASSERT_GE(r.UBound(), 4) << what;
    EXPECT_EQ(r.UBound() % 3, 1) << what;
    EXPECT_TRUE(offsettest::AllFinite(r.points)) << what;
}

TEST(OffsetPath, StraightSegmentMovesAlongItsNormal) {
    struct Case {
        XY a, b;
        int side;
        XY n;  // unit normal of that side
    } cases[] = {
        {{0, 0}, {30, 0}, 1, {0, -1}},
        {{0, 0}, {30, 0}, 0, {0, 1}},
        {{0, 0}, {30, 40}, 1, {0.8, -0.6}},
        {{10, 50}, {10, 20}, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        const BezierCurve in = Curve(Polyline({c.a, c.b}), 0);
        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, c.side);
        ASSERT_EQ(r.UBound(), 4);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(r.points[i].x, in.points[i].x + 5 * c.n.x, 1e-9) << i;
            EXPECT_NEAR(r.points[i].y, in.points[i].y + 5 * c.n.y, 1e-9) << i;
            EXPECT_EQ(r.points[i].getSize(), 2);
            EXPECT_EQ(r.points[i].PointVisible, 1);
            EXPECT_EQ(r.points[i].TypeTangentes, 1);
            EXPECT_EQ(r.points[i].TypePoint, i % 3 == 1 ? 0 : 1);
        }
    }
}

TEST(OffsetPath, InputAndEarlierResultsAreLeftAlone) {
    BezierCurve in = Curve(Polyline({{0, 0}, {50, 0}, {50, 50}}), 0, true);
    in.JointureSegment = 2;
    const BezierCurve before = in;
    const BezierCurve a = CalculCourbeDecalee_Hoffmann_N_Segments(in, 8, 1);
    const BezierCurve a0 = a;
    const BezierCurve b = CalculCourbeDecalee_Hoffmann_N_Segments(in, 8, 0);
    ASSERT_EQ(in.UBound(), before.UBound());
    for (int i = 1; i <= in.UBound(); ++i) {
        EXPECT_EQ(in.points[i].x, before.points[i].x);
        EXPECT_EQ(in.points[i].y, before.points[i].y);
        EXPECT_EQ(in.points[i].TypeTangentes, before.points[i].TypeTangentes);
        EXPECT_EQ(in.points[i].PointVisible, before.points[i].PointVisible);
    }
    ASSERT_EQ(a.UBound(), a0.UBound());
    for (int i = 1; i <= a.UBound(); ++i) EXPECT_EQ(a.points[i].x, a0.points[i].x);
    EXPECT_NE(a.points[1].y, b.points[1].y);
    EXPECT_EQ(a.FermetureCourbe, 0);
}

TEST(OffsetPath, ShortAndRaggedCurves) {
    for (int n : {0, 1, 2, 3}) {
        BezierCurve c;
        c.clear();
        for (int i = 0; i < n; ++i) c.add1PointOnly(i * 10, 0, 2);
        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(c, 10, 1);
        EXPECT_EQ(r.UBound(), 0) << n;
    }
    BezierCurve empty;
    EXPECT_EQ(CalculCourbeDecalee_Hoffmann_N_Segments(empty, 10, 1).UBound(), 0);
    // A point after the last whole segment is not read.
    BezierCurve extra = Curve(Polyline({{0, 0}, {30, 0}}), 0);
    extra.add1PointOnly(1e6, 1e6, 2);
    const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(extra, 10, 1);
    ASSERT_EQ(r.UBound(), 4);
    EXPECT_NEAR(r.points[4].x, 30, 1e-9);
}

TEST(OffsetPath, SmoothVerticesAreChainedOn) {
    // Two arches meeting smoothly: seven points, the second segment going on
    // from the first one's end.
    const BezierCurve in = Curve({{0, 0}, {10, 10}, {30, 10}, {40, 0}, {50, -10}, {70, -10},
                                  {80, 0}},
                                 1);
    const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 4, 0);
    ASSERT_EQ(r.UBound(), 7);
    EXPECT_TRUE(offsettest::AllFinite(r.points));
    // A corner marked smooth is chained too: the second segment goes on from
    // the first one's end, through its own offset controls.
    const BezierCurve corner = Curve(Polyline({{0, 0}, {100, 0}, {100, 100}}), 1);
    const BezierCurve rc = CalculCourbeDecalee_Hoffmann_N_Segments(corner, 10, 1);
    ASSERT_EQ(rc.UBound(), 7);
    const XY want[] = {{0, -5}, {100.0 / 3, -5}, {200.0 / 3, -5}, {100, -5},
                       {105, 100.0 / 3}, {105, 200.0 / 3}, {105, 100}};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NEAR(rc.points[i].x, want[i - 1].x, 1e-9) << i;
        EXPECT_NEAR(rc.points[i].y, want[i - 1].y, 1e-9) << i;
    }
    // The join style is not read at a smooth vertex.
    BezierCurve other = in;
    other.JointureSegment = 7;
    EXPECT_EQ(CalculCourbeDecalee_Hoffmann_N_Segments(other, 4, 0).UBound(), 7);
}

TEST(OffsetPath, UnknownKindOrStyleEmitsNothingForTheSegment) {
    BezierCurve k3 = Curve(Polyline({{0, 0}, {30, 0}, {30, 30}}), 0);
    k3.points[4].TypeTangentes = 3;
    EXPECT_EQ(CalculCourbeDecalee_Hoffmann_N_Segments(k3, 4, 0).UBound(), 4);
    BezierCurve s0 = Curve(Polyline({{0, 0}, {30, 0}, {30, 30}, {0, 30}}), 0);
    s0.JointureSegment = 0;
    const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(s0, 4, 0);
    EXPECT_EQ(r.UBound(), 4);
}

// Corners of straight legs, every style, both turn senses, both sides and
// both kinds that join: the joins' geometry against the definitions of
// miter, round and bevel joins.
TEST(OffsetPath, CornerJoins) {
    const double h = 5;  // half of the width 10
    const XY v{100, 0};
    for (int kind : {0, 2}) {
        for (double deg : {30.0, 60.0, 90.0, 120.0, 150.0}) {
            for (int sense : {1, -1}) {
                const double a = sense * deg * kPi / 180;
                const XY start{0, 0};
                const XY end{v.x + 100 * std::cos(a), v.y + 100 * std::sin(a)};
                // Side 0 lies towards +y; a turn towards +y has it inside.
                for (int side : {0, 1}) {
                    const bool inner = (sense > 0) == (side == 0);
                    for (int style : {1, 2, 3}) {
                        BezierCurve in = Curve(Polyline({start, v, end}), kind);
                        in.JointureSegment = style;
                        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 2 * h, side);
                        const std::string what = "kind " + std::to_string(kind) + " turn " +
                                                 std::to_string(sense * deg) + " side " +
                                                 std::to_string(side) + " style " +
                                                 std::to_string(style);
                        ExpectPathShape(r, what);
                        if (style == 1 || inner) {
                            // Meeting point on both offset lines, at
                            // h / sin(half the inner angle) from the vertex.
                            ASSERT_EQ(r.UBound(), 7) << what;
                            const BezierPoint& i = r.points[4];
                            EXPECT_NEAR(DistLine(i, start, v), h, 1e-6) << what;
                            EXPECT_NEAR(DistLine(i, v, end), h, 1e-6) << what;
                            const double inside = kPi - deg * kPi / 180;
                            EXPECT_NEAR(Dist(i, v), h / std::sin(inside / 2), 1e-6) << what;
                            if (kind == 0) {
                                // Retracted handles: the controls at the
                                // junction lie on it.
                                EXPECT_EQ(r.points[3].x, i.x) << what;
                                EXPECT_EQ(r.points[3].y, i.y) << what;
                                EXPECT_EQ(r.points[5].x, i.x) << what;
                                EXPECT_EQ(r.points[5].y, i.y) << what;
                            } else {
                                // Independent handles keep their vectors,
                                // so straight legs stay straight: the
                                // controls at the junction stay a third of
                                // a leg from it, not on it.
                                EXPECT_NEAR(DistLine(r.points[3], start, v), h, 1e-6) << what;
                                EXPECT_NEAR(DistLine(r.points[5], v, end), h, 1e-6) << what;
                                EXPECT_NEAR(Dist(r.points[3], XY{i.x, i.y}), 100.0 / 3, 1e-6) << what;
                                EXPECT_NEAR(Dist(r.points[5], XY{i.x, i.y}), 100.0 / 3, 1e-6) << what;
                            }
                            EXPECT_NEAR(DistLine(r.points[7], v, end), h, 1e-6) << what;
                        } else if (style == 2) {
                            // An arc of radius h about the vertex.
                            ASSERT_EQ(r.UBound(), 10) << what;
                            for (int t = 0; t <= 32; ++t) {
                                const XY b = offsettest::Bez(r.points[4], r.points[5], r.points[6],
                                                             r.points[7], t / 32.0);
                                EXPECT_NEAR(std::hypot(b.x - v.x, b.y - v.y), h, h * 1e-2) << what;
                            }
                            EXPECT_NEAR(Dist(r.points[4], v), h, 1e-9) << what;
                            EXPECT_NEAR(Dist(r.points[7], v), h, 1e-9) << what;
                        } else {
                            // A straight link between the two offset ends.
                            ASSERT_EQ(r.UBound(), 10) << what;
                            EXPECT_EQ(r.points[5].x, r.points[4].x) << what;
                            EXPECT_EQ(r.points[5].y, r.points[4].y) << what;
                            EXPECT_EQ(r.points[6].x, r.points[7].x) << what;
                            EXPECT_EQ(r.points[6].y, r.points[7].y) << what;
                            EXPECT_NEAR(Dist(r.points[4], v), h, 1e-9) << what;
                            EXPECT_NEAR(Dist(r.points[7], v), h, 1e-9) << what;
                            EXPECT_NEAR(DistLine(r.points[4], start, v), h, 1e-9) << what;
                            EXPECT_NEAR(DistLine(r.points[7], v, end), h, 1e-9) << what;
                        }
                    }
                }
            }
        }
    }
}

TEST(OffsetPath, OtherSideValuesAlwaysTakeTheOuterJoin) {
    BezierCurve in = Curve(Polyline({{0, 0}, {100, 0}, {100, 100}}), 0);
    for (int style : {2, 3}) {
        in.JointureSegment = style;
        EXPECT_EQ(CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, 2).UBound(), 10) << style;
    }
    in.JointureSegment = 1;
    EXPECT_EQ(CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, 2).UBound(), 7);
}

TEST(OffsetPath, StraightContinuationMeetsAtTheOffsetVertex) {
    // Collinear legs have no crossing, and legs that are collinear up to
    // rounding cross far away: the junction is the offset of the vertex
    // itself, not a point half a leg further on, nor the far crossing.
    for (double bend : {0.0, 1e-9}) {
        for (int kind : {0, 2}) {
            for (int style : {1, 2, 3}) {
                BezierCurve in = Curve(Polyline({{0, 0}, {10, 0}, {20, bend}}), kind);
                in.JointureSegment = style;
                const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, 1);
                const std::string what = std::string(bend == 0 ? "straight" : "nearly straight") + " kind " +
                                         std::to_string(kind) + " style " + std::to_string(style);
                ExpectPathShape(r, what);
                for (int i = 1; i <= r.UBound(); ++i) EXPECT_NEAR(r.points[i].y, -5, 1e-6) << what;
                if (style == 1) {
                    EXPECT_NEAR(r.points[4].x, 10, 1e-6) << what;
                }
                EXPECT_NEAR(r.points[r.UBound()].x, 20, 1e-6) << what;
            }
        }
    }
}

// Closed curves: the offset path is closed, and a circle's offset lies on
// the concentric circle.
TEST(OffsetPath, ClosedCircleOffsets) {
    for (int kind : {1, 2}) {
        for (int style : {1, 2, 3}) {
            for (int side : {0, 1}) {
                BezierCurve c = offsettest::Circle(300, 200, 100);
                for (int i = 1; i <= c.UBound(); i += 3) c.points[i].TypeTangentes = kind;
                c.JointureSegment = style;
                const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(c, 20, side);
                const std::string what = "kind " + std::to_string(kind) + " style " +
                                         std::to_string(style) + " side " + std::to_string(side);
                ExpectPathShape(r, what);
                const double rad = side == 1 ? 110 : 90;
                for (int s = 1; 3 * s + 1 <= r.UBound(); ++s) {
                    for (int t = 0; t <= 16; ++t) {
                        const XY b = offsettest::Bez(r.points[3 * s - 2], r.points[3 * s - 1],
                                                     r.points[3 * s], r.points[3 * s + 1], t / 16.0);
                        EXPECT_NEAR(std::hypot(b.x - 300, b.y - 200), rad, rad * 5e-4) << what;
                    }
                }
                EXPECT_NEAR(r.points[1].x, r.points[r.UBound()].x, 1e-6) << what;
                EXPECT_NEAR(r.points[1].y, r.points[r.UBound()].y, 1e-6) << what;
            }
        }
    }
}

TEST(OffsetPath, ClosedSquareJoins) {
    // The square (0,0) (100,0) (100,100) (0,100) turns towards +y: side 0 is
    // inside, side 1 outside.
    const std::vector<XY> sq = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    struct Case {
        int style, side, count;
        XY first;  // the first point of the result
    } cases[] = {
        {1, 0, 13, {5, 5}},  {1, 1, 13, {-5, -5}}, {2, 0, 13, {5, 5}},
        {2, 1, 25, {0, -5}}, {3, 0, 13, {5, 5}},   {3, 1, 25, {0, -5}},
    };
    for (const Case& c : cases) {
        BezierCurve in = Curve(sq, 0, true);
        in.JointureSegment = c.style;
        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, c.side);
        const std::string what = "style " + std::to_string(c.style) + " side " + std::to_string(c.side);
        ExpectPathShape(r, what);
        EXPECT_EQ(r.UBound(), c.count) << what;
        EXPECT_NEAR(r.points[1].x, c.first.x, 1e-9) << what;
        EXPECT_NEAR(r.points[1].y, c.first.y, 1e-9) << what;
        EXPECT_NEAR(r.points[r.UBound()].x, r.points[1].x, 1e-9) << what;
        EXPECT_NEAR(r.points[r.UBound()].y, r.points[1].y, 1e-9) << what;
        if (c.style == 2 && c.side == 1) {
            // The closing arc: the last segment, about the corner (0, 0).
            const int n = r.UBound();
            for (int t = 0; t <= 16; ++t) {
                const XY b = offsettest::Bez(r.points[n - 3], r.points[n - 2], r.points[n - 1],
                                             r.points[n], t / 16.0);
                EXPECT_NEAR(std::hypot(b.x, b.y), 5, 5 * 5e-3);
            }
        }
    }
    // Another join style leaves the path open at its first point.
    BezierCurve in = Curve(sq, 0, true);
    in.JointureSegment = 5;
    const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, 1);
    EXPECT_EQ(r.UBound(), 4);
}

TEST(OffsetPath, ClosingVertexInsideAStraightRun) {
    // The closing vertex (0, 0) lies between two collinear legs: every style
    // meets there at the vertex's offset, on either side.
    const std::vector<XY> pts = Polyline({{0, 0}, {10, 0}, {10, 10}, {-10, 10}, {-10, 0}, {0, 0}});
    for (int style : {1, 2, 3}) {
        for (int side : {0, 1}) {
            BezierCurve in = Curve(pts, 0, true);
            in.JointureSegment = style;
            const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, side);
            ExpectPathShape(r, "run");
            const double y = side == 1 ? -5 : 5;
            const int n = r.UBound();
            for (int i : {1, n}) {
                EXPECT_NEAR(r.points[i].x, 0, 1e-9) << style << " " << side << " " << i;
                EXPECT_NEAR(r.points[i].y, y, 1e-9) << style << " " << side << " " << i;
            }
        }
    }
}

TEST(OffsetPath, ClosingVertexTestAsksItsSecondQuestionWithTheSameChords) {
    // Closed curves whose only vertex with independent tangents is the
    // closing one (the others are smooth and chained): a stadium whose
    // closing vertex (0, 0) lies inside the straight run along y = 0, and a
    // there-and-back along the x axis whose chords at (0, 0) point opposite
    // ways. The chords of the stadium point the same way (angle 0): the
    // closing test holds on side 1 (the miter closes the path on the offset
    // of the vertex), where the test of an inner vertex would fail, and fails
    // on side 0 (a connection of three points is appended). At an angle of
    // exactly pi it fails on both sides. Side 0 lies at +y of the travel.
    const double k = 0.5522847498307933 * 20;
    std::vector<XY> stade = Polyline({{0, 0}, {40, 0}});
    for (XY p : std::vector<XY>{{40 + k, 0}, {60, 20 - k}, {60, 20}, {60, 20 + k}, {40 + k, 40}, {40, 40}})
        stade.push_back(p);
    for (XY p : std::vector<XY>{{40 / 3.0, 40}, {-40 / 3.0, 40}, {-40, 40}}) stade.push_back(p);
    for (XY p : std::vector<XY>{{-40 - k, 40}, {-60, 20 + k}, {-60, 20}, {-60, 20 - k}, {-40 - k, 0}, {-40, 0}})
        stade.push_back(p);
    for (XY p : std::vector<XY>{{-80 / 3.0, 0}, {-40 / 3.0, 0}, {0, 0}}) stade.push_back(p);
    const std::vector<XY> allerRetour = Polyline({{0, 0}, {40, 0}, {0, 0}});
    struct Case {
        const char* shape;
        const std::vector<XY>* pts;
        int side, style;
        bool miter;  // else a connection is appended
        XY at;       // where the miter closes the path, or where the connection ends
    } cases[] = {
        {"straight run", &stade, 1, 1, true, {0, -5}},     {"straight run", &stade, 1, 2, true, {0, -5}},
        {"straight run", &stade, 1, 3, true, {0, -5}},     {"straight run", &stade, 0, 1, true, {0, 5}},
        {"straight run", &stade, 0, 2, false, {0, 5}},     {"straight run", &stade, 0, 3, false, {0, 5}},
        {"there and back", &allerRetour, 0, 1, true, {0, 0}}, {"there and back", &allerRetour, 0, 2, false, {0, 5}},
        {"there and back", &allerRetour, 0, 3, false, {0, 5}}, {"there and back", &allerRetour, 1, 2, false, {0, -5}},
        {"there and back", &allerRetour, 1, 3, false, {0, -5}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.shape) + ", side " + std::to_string(c.side) + ", style " +
                                 std::to_string(c.style);
        BezierCurve in = Curve(*c.pts, 1, true);
        in.points[1].TypeTangentes = 0;
        // Without a join the path stays open at the closing vertex.
        in.JointureSegment = 5;
        const BezierCurve ouvert = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, c.side);
        ExpectPathShape(ouvert, what);
        in.JointureSegment = c.style;
        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, c.side);
        ExpectPathShape(r, what);
        const int n = ouvert.UBound();
        if (c.miter) {
            ASSERT_EQ(r.UBound(), n) << what;
            for (int i : {1, 2, n - 1, n}) {
                EXPECT_NEAR(r.points[i].x, c.at.x, 1e-9) << what << ", point " << i;
                EXPECT_NEAR(r.points[i].y, c.at.y, 1e-9) << what << ", point " << i;
            }
            for (int i = 3; i <= n - 2; ++i)
                EXPECT_LT(Dist(r.points[i], {ouvert.points[i].x, ouvert.points[i].y}), 1e-9) << what << ", point " << i;
        } else {
            ASSERT_EQ(r.UBound(), n + 3) << what;
            for (int i = 1; i <= n; ++i)
                EXPECT_LT(Dist(r.points[i], {ouvert.points[i].x, ouvert.points[i].y}), 1e-9) << what << ", point " << i;
            EXPECT_LT(Dist(r.points[n + 3], c.at), 1e-9) << what;
            EXPECT_LT(Dist(r.points[1], c.at), 1e-9) << what;
            EXPECT_EQ(r.points[n + 3].getSize(), 2);
        }
    }
}

TEST(OffsetPath, OneSegmentClosedCurve) {
    // A teardrop of one segment with a corner at its point: the closing join
    // meets the segment with itself, and the miter keeps its four points.
    BezierCurve in = Curve({{0, 0}, {100, 60}, {100, -60}, {0, 0}}, 0, true);
    for (int style : {1, 2, 3}) {
        in.JointureSegment = style;
        for (int side : {0, 1}) {
            const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 6, side);
            ExpectPathShape(r, "teardrop");
            EXPECT_NEAR(r.points[1].x, r.points[r.UBound()].x, 1e-6) << style << side;
            EXPECT_NEAR(r.points[1].y, r.points[r.UBound()].y, 1e-6) << style << side;
        }
    }
}

TEST(OffsetPath, ZeroWidthAndCoincidentPointsStayFinite) {
    const std::vector<XY> sq = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    for (int style : {1, 2, 3}) {
        for (int kind : {0, 1, 2}) {
            BezierCurve in = Curve(sq, kind, true);
            in.JointureSegment = style;
            const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 0, 1);
            EXPECT_TRUE(offsettest::AllFinite(r.points)) << style << kind;
            // Handles retracted onto their anchors, a repeated anchor.
            BezierCurve col = Curve({{0, 0}, {0, 0}, {50, 0}, {50, 0}, {50, 0}, {50, 0}, {50, 0},
                                     {50, 0}, {50, 50}, {50, 50}},
                                    kind);
            col.JointureSegment = style;
            EXPECT_TRUE(offsettest::AllFinite(CalculCourbeDecalee_Hoffmann_N_Segments(col, 10, 0).points))
                << style << kind;
            // A whole curve on one point, closed.
            BezierCurve dot = Curve({{7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}}, kind, true);
            dot.JointureSegment = style;
            for (int side : {0, 1}) {
                const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(dot, 10, side);
                ExpectPathShape(r, "dot");
            }
        }
    }
}

}  // namespace

namespace {

// Every sample of an offset path lies at about half the width from the
// curve, on the side asked for: side 0 on the +90 degree side of the
// direction of travel.
TEST(OffsetPath, SmoothCurveOffsetDistanceAndSide) {
    const BezierCurve in = Curve({{0, 100}, {40, 20}, {120, 20}, {160, 100}, {200, 180}, {260, 200},
                                  {300, 120}, {330, 60}, {380, 60}, {420, 110}},
                                 1);
    const double h = 6;
    // Dense samples of the curve, with their tangents.
    struct S {
        XY p, d;
    };
    std::vector<S> samples;
    for (int s = 1; 3 * s + 1 <= in.UBound(); ++s) {
        const BezierPoint* q = &in.points[3 * s - 2];
        for (int i = 0; i <= 3000; ++i) {
            const double t = i / 3000.0, u = 1 - t;
            const XY p = offsettest::Bez(q[0], q[1], q[2], q[3], t);
            const XY d{3 * u * u * (q[1].x - q[0].x) + 6 * u * t * (q[2].x - q[1].x) +
                           3 * t * t * (q[3].x - q[2].x),
                       3 * u * u * (q[1].y - q[0].y) + 6 * u * t * (q[2].y - q[1].y) +
                           3 * t * t * (q[3].y - q[2].y)};
            samples.push_back({p, d});
        }
    }
    for (int side : {0, 1}) {
        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 2 * h, side);
        ExpectPathShape(r, "smooth");
        for (int s = 1; 3 * s + 1 <= r.UBound(); ++s) {
            for (int i = 0; i <= 8; ++i) {
                const XY o = offsettest::Bez(r.points[3 * s - 2], r.points[3 * s - 1],
                                             r.points[3 * s], r.points[3 * s + 1], i / 8.0);
                const S* best = &samples[0];
                double bd = 1e300;
                for (const S& c : samples) {
                    const double dd = std::hypot(o.x - c.p.x, o.y - c.p.y);
                    if (dd < bd) {
                        bd = dd;
                        best = &c;
                    }
                }
                EXPECT_NEAR(bd, h, 0.02 * h) << "side " << side << " segment " << s << " t " << i;
                // (-d.y, d.x) is the +90 degree side.
                const double along = -best->d.y * (o.x - best->p.x) + best->d.x * (o.y - best->p.y);
                EXPECT_EQ(along > 0, side == 0) << "side " << side << " segment " << s;
            }
        }
    }
}

// The hook turns once per pass of each of the three loops: the copy of the
// curve's whole segments, the segment loop, and the final pass over the
// result (three straight segments stay three: nothing to halve).
TEST(OffsetPath, TheBackgroundTaskHookTurnsOncePerPassOfEachLoop) {
    static int tours;
    tours = 0;
    fw::SetBackgroundTaskHook([] { ++tours; });
    for (bool ferme : {false, true}) {
        tours = 0;
        const BezierCurve in = Curve(Polyline({{0, 0}, {60, 0}, {60, 40}, {0, 40}}), 0, ferme);
        const BezierCurve r = CalculCourbeDecalee_Hoffmann_N_Segments(in, 10, 1);
        EXPECT_EQ(tours, 10 + 3 + r.UBound()) << (ferme ? "closed" : "open");
    }
    fw::SetBackgroundTaskHook(nullptr);
}

}  // namespace

// The drawers of a Bezier curve, through a surface that records its calls:
// the thick band, the median line with handles and marks, the vectorised
// contours, the side lines, the second band drawer, the Bernstein-weight
// drawing and the vector-shape fill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bezier/BezierCurve.h"
#include "bezier/BezierMAths.h"
#include "tests/bezier/RecordingSurface.h"

namespace {

using drawtest::RecordingSurface;
using Calls = std::vector<std::string>;

struct XY {
    double x, y;
};

const fw::Color kBandColour(10, 20, 30), kOther(200, 100, 0);

// A curve of the given points: anchors (i mod 3 = 1) with linked tangents,
// control points marked as such; nothing shown unless asked.
BezierCurve Make(const std::vector<XY>& pts, double width = 4, bool showAnchors = false) {
    BezierCurve c;
    c.clear();
    for (const XY& p : pts) c.add1PointOnly(p.x, p.y, 2);
    for (int i = 1; i <= c.UBound(); ++i) {
        BezierPoint& p = c.points[i];
        p.TypePoint = i % 3 == 1 ? 0 : 1;
        p.TypeTangentes = i % 3 == 1 ? 1 : 0;
        p.PointVisible = (showAnchors && i % 3 == 1) ? 1 : 0;
    }
    c.EpaisseurTrait = width;
    c.CouleurTrait = kBandColour;
    return c;
}

// The first `count` points of a straight run along y = 0, ten pixels apart.
std::vector<XY> Along(int count, double step = 10) {
    std::vector<XY> pts;
    for (int i = 0; i < count; ++i) pts.push_back({step * i, 0});
    return pts;
}

std::vector<int> Numbers(const std::string& call) {
    std::vector<int> v;
    std::string s = call.substr(call.find(' ') + 1);
    for (char& ch : s)
        if (ch == ',') ch = ' ';
    std::istringstream in(s);
    for (int n; in >> n;) v.push_back(n);
    return v;
}

Calls Slice(const Calls& c, size_t from, size_t to) {
    return Calls(c.begin() + static_cast<long>(from), c.begin() + static_cast<long>(std::min(to, c.size())));
}

// ---- Thick band ----------------------------------------------------------------------

TEST(ThickBand, StraightSegmentIsFilledByTheHalfStepPiecesThenTheMainOnes) {
    BezierCurve c = Make({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    RecordingSurface g;
    c.DrawCourbeEpaissie(g, c.points, kOther);
    EXPECT_EQ(g.calls, (Calls{"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 1", "penw 1",
                              "poly 0,2,0,-2,15,-2,15,2", "poly 15,2,15,-2,25,-2,25,2",
                              "poly 0,2,0,-2,10,-2,10,2", "poly 10,2,10,-2,20,-2,20,2",
                              "poly 20,2,20,-2,30,-2,30,2"}));
    EXPECT_EQ(c.nsteps, 3);
}

TEST(ThickBand, SecondDrawerFillsTheMainPiecesFirstInTheCurvesColourAndLeavesThePen) {
    BezierCurve c = Make({{0, 0}, {30, 0}, {60, 0}, {90, 0}});
    RecordingSurface g;
    c.DrawEpaisseurCourbe(g, c.points);
    EXPECT_EQ(g.calls, (Calls{"color 10,20,30", "poly 0,2,0,-2,30,-2,30,2", "poly 30,2,30,-2,60,-2,60,2",
                              "poly 60,2,60,-2,90,-2,90,2", "poly 0,2,0,-2,45,-2,45,2",
                              "poly 45,2,45,-2,75,-2,75,2"}));
    EXPECT_EQ(c.nsteps, 3);

    // One step: a single main piece; a 10-pixel polygon: none at all.
    BezierCurve one = Make(Along(4));
    g.Clear();
    one.DrawEpaisseurCourbe(g, one.points);
    EXPECT_EQ(g.calls, (Calls{"color 10,20,30", "poly 0,2,0,-2,30,-2,30,2"}));
    BezierCurve none = Make(Along(4, 10.0 / 3));
    g.Clear();
    none.DrawEpaisseurCourbe(g, none.points);
    EXPECT_EQ(g.calls, (Calls{"color 10,20,30"}));
    EXPECT_EQ(none.nsteps, 0);
}

TEST(ThickBand, AHandleOnItsAnchorTakesTheChordAsStartDirection) {
    struct Case {
        bool second;
        std::vector<XY> pts;
        int steps, fills;
    } cases[] = {
        {false, {{0, 0}, {0, 0}, {20, 0}, {40, 0}}, 4, 7},
        {true, {{0, 0}, {0, 0}, {45, 0}, {90, 0}}, 3, 5},
    };
    for (const Case& k : cases) {
        BezierCurve c = Make(k.pts);
        RecordingSurface g;
        if (k.second)
            c.DrawEpaisseurCourbe(g, c.points);
        else
            c.DrawCourbeEpaissie(g, c.points, kOther);
        const Calls polys = g.Only("poly");
        ASSERT_EQ(polys.size(), static_cast<size_t>(k.fills)) << k.second;
        EXPECT_EQ(c.nsteps, k.steps);
        // Both passes start with the edge (0, 2), (0, -2).
        const size_t secondPass = k.second ? k.steps : k.steps - 1;
        for (size_t first : {size_t{0}, secondPass}) {
            const std::vector<int> v = Numbers(polys[first]);
            EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 4), (std::vector<int>{0, 2, 0, -2})) << polys[first];
        }
    }
}

TEST(ThickBand, PointCountsGiveWholeSegmentsOnly) {
    // A run ten pixels apart: every segment has 3 steps, 5 fills in the first
    // drawer and 5 in the second.
    struct Case {
        int points;
        Calls settings;  // before the first fill
        int fills;
    } cases[] = {
        {0, {"penh 4", "penw 4"}, 0},
        {1, {"penh 4", "penw 4"}, 0},
        {2, {"penh 4", "penw 4", "color 10,20,30"}, 0},
        {3, {"penh 4", "penw 4", "color 10,20,30"}, 0},
        {4, {"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 1", "penw 1"}, 5},
        {5, {"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 1", "penw 1"}, 5},
        {7, {"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 1", "penw 1"}, 10},
    };
    for (const Case& k : cases) {
        // points = 0 is the list with element 0 alone; an empty list is below.
        BezierCurve c = Make(Along(k.points));
        c.nsteps = 77;
        RecordingSurface g;
        c.DrawCourbeEpaissie(g, c.points, kOther);
        EXPECT_EQ(Slice(g.calls, 0, k.settings.size()), k.settings) << k.points;
        EXPECT_EQ(g.Only("poly").size(), static_cast<size_t>(k.fills)) << k.points;
        EXPECT_EQ(c.nsteps, k.fills ? 3 : 77) << k.points;
        // No piece joins two segments: the second segment's fills start at x = 30.
        if (k.points == 7) {
            EXPECT_EQ(Numbers(g.Only("poly")[5])[0], 30);
        }

        RecordingSurface h;
        c.DrawEpaisseurCourbe(h, c.points);
        EXPECT_EQ(h.Only("poly").size(), static_cast<size_t>(k.fills == 10 ? 2 : k.fills ? 1 : 0)) << k.points;
        EXPECT_EQ(h.calls.empty(), k.points <= 1) << k.points;
        EXPECT_TRUE(h.Only("pen").empty());
    }
    BezierCurve empty;
    RecordingSurface g;
    empty.DrawCourbeEpaissie(g, empty.points, kOther);
    EXPECT_EQ(g.calls, (Calls{"penh 1", "penw 1"}));
}

TEST(ThickBand, ASegmentTooShortForAStepFillsNothing) {
    BezierCurve c = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    RecordingSurface g;
    c.DrawCourbeEpaissie(g, c.points, kOther);
    EXPECT_EQ(g.calls, (Calls{"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 1", "penw 1"}));
    EXPECT_EQ(c.nsteps, 0);
}

TEST(ThickBand, ASamplingLengthBelowOnePixelCountsAsOne) {
    for (int32_t length : {0, -5}) {
        BezierCurve c = Make({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
        c.LargeurRectangle = length;
        RecordingSurface band, sides, median;
        c.DrawCourbeEpaissie(band, c.points, kOther);
        EXPECT_EQ(c.nsteps, 30) << length;
        c.DrawContoursLateraux(sides, c.points, kOther, 1);
        EXPECT_EQ(sides.Only("line").size(), 60u) << length;
        c.DrawCourbeMedianne(median, c.points, kOther, 1);
        EXPECT_EQ(median.Only("line").size(), 30u) << length;
        EXPECT_EQ(band.Only("poly").size(), 59u) << length;
    }
}

// Segments along the x axis on which some edge would have no direction: the
// curve doubles back on itself (two consecutive samples coincide), or its
// first handle and its chord both have no length. Every edge must still stand
// across the axis at the half width, never collapse onto a point.
TEST(ThickBand, CoincidentPointsNeverGiveAnEdgeWithoutWidth) {
    const std::vector<XY> cases[] = {
        {{0, 0}, {80, 0}, {80, 0}, {0, 0}},  // out and back: the half steps at 7.5 / 16 and 8.5 / 16 meet
        {{0, 0}, {0, 0}, {80, 0}, {0, 0}},   // no start tangent, no chord
    };
    for (const auto& pts : cases) {
        BezierCurve c = Make(pts);
        RecordingSurface band, second, lines;
        c.DrawCourbeEpaissie(band, c.points, kOther);
        c.DrawEpaisseurCourbe(second, c.points);
        c.DrawContoursLateraux(lines, c.points, kOther, 1);
        for (const RecordingSurface* g : {&band, &second, &lines}) {
            const Calls drawn = g->Drawn();
            ASSERT_FALSE(drawn.empty());
            for (const std::string& call : drawn) {
                const std::vector<int> v = Numbers(call);
                for (size_t i = 1; i < v.size(); i += 2) EXPECT_EQ(std::abs(v[i]), 2) << call;
                for (size_t i = 0; i < v.size(); i += 2) EXPECT_TRUE(v[i] >= 0 && v[i] <= 80) << call;
            }
        }
    }
}

// ---- Side lines ---------------------------------------------------------------------

TEST(SideLines, StraightSegmentDrawsTwoChainsInTheGivenColourAndPen) {
    BezierCurve c = Make({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    RecordingSurface g;
    c.DrawContoursLateraux(g, c.points, kOther, 3);
    EXPECT_EQ(g.calls, (Calls{"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 3", "penw 3",
                              "line 0,2,10,2", "line 0,-2,10,-2", "line 10,2,20,2", "line 10,-2,20,-2",
                              "line 20,2,30,2", "line 20,-2,30,-2"}));
    EXPECT_EQ(c.nsteps, 3);

    // The pen size moves no line; with no width both chains lie on the curve.
    RecordingSurface wide;
    c.DrawContoursLateraux(wide, c.points, kOther, 5);
    EXPECT_EQ(wide.Only("line"), g.Only("line"));
    c.EpaisseurTrait = 0;
    RecordingSurface flat;
    c.DrawContoursLateraux(flat, c.points, kOther, 1);
    EXPECT_EQ(flat.Only("line"), (Calls{"line 0,0,10,0", "line 0,0,10,0", "line 10,0,20,0", "line 10,0,20,0",
                                        "line 20,0,30,0", "line 20,0,30,0"}));
}

TEST(SideLines, StartNormalStepCountsAndShortLists) {
    // A handle on its anchor: the chains start across the chord, not across P2 - P0.
    BezierCurve c = Make({{0, 0}, {0, 0}, {0, 20}, {40, 0}});
    RecordingSurface g;
    c.DrawContoursLateraux(g, c.points, kOther, 1);
    const Calls lines = g.Only("line");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(c.nsteps, 6);
    const std::vector<int> plus = Numbers(lines[0]), minus = Numbers(lines[1]);
    EXPECT_EQ(std::vector<int>(plus.begin(), plus.begin() + 2), (std::vector<int>{0, 2}));
    EXPECT_EQ(std::vector<int>(minus.begin(), minus.begin() + 2), (std::vector<int>{0, -2}));

    // Too short for a step: colour and pen set, no line.
    BezierCurve tiny = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    g.Clear();
    tiny.DrawContoursLateraux(g, tiny.points, kOther, 2);
    EXPECT_EQ(g.calls, (Calls{"penh 4", "penw 4", "color 10,20,30", "color 200,100,0", "penh 2", "penw 2"}));
    EXPECT_EQ(tiny.nsteps, 0);

    // Two or three points: the curve's colour only; seven: two separate segments.
    for (int n : {1, 3, 7}) {
        BezierCurve r = Make(Along(n));
        r.nsteps = 77;
        g.Clear();
        r.DrawContoursLateraux(g, r.points, kOther, 1);
        EXPECT_EQ(g.Only("line").size(), n == 7 ? 12u : 0u) << n;
        EXPECT_EQ(g.Only("color").size(), n == 1 ? 0u : n == 3 ? 1u : 3u) << n;
        EXPECT_EQ(r.nsteps, n == 7 ? 3 : 77) << n;
    }
}

// ---- Median line, handles and marks ----------------------------------------------------

TEST(CurveLines, SampleCountsFollowTheControlPolygon) {
    // Straight segments whose legs add up to the given lengths.
    struct Case {
        std::vector<double> sums;
        int median, line;  // pieces of the last segment: no floor, at least 30
        size_t medianLines, lineLines;
    } cases[] = {
        {{450}, 45, 45, 45, 45}, {{200}, 20, 30, 20, 30}, {{100}, 10, 30, 10, 30},
        {{4}, 0, 30, 0, 30},     {{0}, 0, 30, 0, 30},     {{450, 200}, 20, 30, 65, 75},
    };
    for (const Case& k : cases) {
        // Legs of a quarter, a half and a quarter of the sum: exact lengths.
        std::vector<XY> pts{{0, 5}};
        for (double s : k.sums) {
            const double x = pts.back().x;
            for (double f : {0.25, 0.75, 1.0}) pts.push_back({x + s * f, 5});
        }
        BezierCurve c = Make(pts);
        RecordingSurface med, line;
        c.DrawCourbeMedianne(med, c.points, kOther, 1);
        EXPECT_EQ(c.nsteps, k.median) << k.sums[0];
        c.draw(line, c.points, kOther, 1);
        EXPECT_EQ(c.nsteps, k.line) << k.sums[0];
        EXPECT_EQ(med.Only("line").size(), k.medianLines) << k.sums[0];
        EXPECT_EQ(line.Only("line").size(), k.lineLines) << k.sums[0];
    }
}

TEST(CurveLines, TheThirdCoordinateCountsInTheLegLengths) {
    BezierCurve c = Make(Along(4, 0));
    for (int i = 1; i <= 4; ++i) c.points[i].z = 100.0 * (i - 1);
    RecordingSurface g;
    c.DrawCourbeMedianne(g, c.points, kOther, 1);
    EXPECT_EQ(c.nsteps, 30);
    EXPECT_EQ(g.Only("line"), Calls(30, "line 0,0,0,0"));
    c.DrawCourbeEpaissie(g, c.points, kOther);
    EXPECT_EQ(c.nsteps, 30);
}

TEST(CurveLines, SamplesFollowTheCubicFromTheFirstAnchor) {
    // Legs 20 + 40 + 20: eight pieces at t = 1/8 .. 1 of a cubic that speeds
    // up in the middle; every sample is exact in binary.
    BezierCurve c = Make({{0, 10}, {20, 10}, {60, 10}, {80, 10}});
    RecordingSurface g;
    c.DrawCourbeMedianne(g, c.points, kOther, 3);
    Calls want{"color 200,100,0", "penw 3", "penh 3"};
    double previous = 0;
    for (int i = 1; i <= 8; ++i) {
        const double t = i / 8.0, u = 1 - t;
        const double x = 3 * u * u * t * 20 + 3 * u * t * t * 60 + t * t * t * 80;
        want.push_back("line " + std::to_string(static_cast<int>(previous)) + ",10," +
                       std::to_string(static_cast<int>(x)) + ",10");
        previous = x;
    }
    EXPECT_EQ(Slice(g.calls, 0, want.size()), want);
}

TEST(CurveLines, HandleLinesAndTheirColours) {
    // Seven points a pixel apart: no segment is long enough for a median
    // piece, so only the handle pass draws lines.
    struct Case {
        bool thirdShown;
        Calls handles;  // from the handle pass's first setting to the mark pass
    } cases[] = {
        {false, {"color 100,100,200", "penw 1", "penh 1", "color 255,0,0", "line 0,0,1,0", "line 3,0,4,0"}},
        {true,
         {"color 100,100,200", "penw 1", "penh 1", "color 255,0,0", "line 0,0,1,0", "color 100,100,200",
          "line 2,0,3,0", "line 3,0,4,0"}},
    };
    for (const Case& k : cases) {
        BezierCurve c = Make(Along(7, 1));
        c.points[1].TypeTangentes = 2;
        c.points[2].PointVisible = 1;
        c.points[3].PointVisible = k.thirdShown ? 1 : 0;
        c.points[4].TypeTangentes = 1;
        c.points[5].PointVisible = 1;
        for (int which = 0; which < 2; ++which) {
            RecordingSurface g;
            if (which == 0)
                c.DrawCourbeMedianne(g, c.points, kOther, 1);
            else
                c.draw(g, c.points, kOther, 1);
            size_t from = 0;
            while (from < g.calls.size() && g.calls[from] != "color 100,100,200") ++from;
            size_t to = from;
            while (to < g.calls.size() && g.calls[to] != "color 0,0,0") ++to;
            EXPECT_EQ(Slice(g.calls, from, to), k.handles) << k.thirdShown << " " << which;
        }
    }

    // An anchor without tangents draws no handle line; its shown control
    // point still gets its disc, and a hidden anchor still leads its handle.
    BezierCurve c = Make(Along(4, 1));
    c.points[1].TypeTangentes = 0;
    c.points[2].PointVisible = 1;
    c.points[4].PointVisible = 0;
    c.points[3].PointVisible = 1;
    RecordingSurface g;
    c.DrawCourbeMedianne(g, c.points, kOther, 1);
    EXPECT_EQ(g.Only("line"), (Calls{"line 2,0,3,0"}));
    EXPECT_EQ(g.Only("oval").size(), 2u);
    EXPECT_TRUE(g.Only("rect").empty());
}

TEST(CurveLines, MarksOfShownPoints) {
    struct Case {
        int32_t type, visible;
        Calls marks;
    } cases[] = {
        {1, 1, {"color 0,0,0", "penw 1", "penh 1", "color 50,50,200", "oval 8,18,5,5"}},
        {0, 1,
         {"color 0,0,0", "penw 1", "penh 1", "color 255,255,255", "fillrect 8,18,5,5", "color 20,20,200",
          "rect 8,18,5,5"}},
        {0, 0, {"color 0,0,0", "penw 1", "penh 1"}},
        {1, 2, {"color 0,0,0", "penw 1", "penh 1"}},
    };
    for (const Case& k : cases) {
        BezierCurve c = Make({{10.4, 20.6}});
        c.points[1].TypePoint = k.type;
        c.points[1].PointVisible = k.visible;
        c.nsteps = 77;
        RecordingSurface med, line;
        c.DrawCourbeMedianne(med, c.points, kOther, 1);
        c.draw(line, c.points, kOther, 1);
        EXPECT_EQ(med.calls, k.marks) << k.type << " " << k.visible;
        EXPECT_EQ(line.calls, k.marks) << k.type << " " << k.visible;
        EXPECT_EQ(c.nsteps, 77);
    }
}

TEST(CurveLines, PointCountsGiveWholeSegmentsAndMarkEveryShownPoint) {
    struct Case {
        int points;
        size_t lines, marks;  // `draw`: 30 pieces per segment
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 30, 2}, {5, 30, 2}, {6, 30, 2}, {7, 60, 3}};
    for (const Case& k : cases) {
        BezierCurve c = Make(Along(k.points), 4, true);
        c.nsteps = 77;
        RecordingSurface g;
        c.draw(g, c.points, kOther, 1);
        EXPECT_EQ(g.Only("line").size(), k.lines) << k.points;
        EXPECT_EQ(g.Only("rect").size(), k.marks) << k.points;
        EXPECT_EQ(c.nsteps, k.lines ? 30 : 77) << k.points;
    }
    BezierCurve empty;
    RecordingSurface g;
    empty.draw(g, empty.points, kOther, 1);
    EXPECT_EQ(g.calls, (Calls{"color 0,0,0", "penw 1", "penh 1"}));
}

// ---- The drawing entry -------------------------------------------------------------------

// What the band and the median line draw for `c`, on their own.
Calls BandAndMedian(BezierCurve c) {
    RecordingSurface g;
    c.DrawCourbeEpaissie(g, c.points, c.CouleurTrait);
    c.DrawCourbeMedianne(g, c.points, fw::Color(0, 0, 0), 1.0);
    return g.calls;
}

BezierCurve Arch(int32_t closed) {
    BezierCurve c = Make({{20, 100}, {80, 40}, {220, 40}, {280, 100}}, 20, true);
    c.FermetureCourbe = closed;
    return c;
}

TEST(CurveDrawing, TheBandComesFirstThenTheBlackOnePixelMedianLine) {
    BezierCurve c = Arch(1);
    c.ContoursVectorises = 1;
    RecordingSurface g;
    c.DessinerCourbe(g, 0);
    EXPECT_EQ(g.calls, BandAndMedian(c));
    // The first call after the last fill sets the median line's black, 1 x 1.
    size_t lastFill = 0;
    for (size_t i = 0; i < g.calls.size(); ++i)
        if (g.calls[i].rfind("poly", 0) == 0) lastFill = i;
    ASSERT_GT(lastFill, 0u);
    EXPECT_EQ(Slice(g.calls, lastFill + 1, lastFill + 4), (Calls{"color 0,0,0", "penw 1", "penh 1"}));
    for (size_t i = lastFill + 1; i < g.calls.size(); ++i) EXPECT_NE(g.calls[i].rfind("poly", 0), 0u);
}

TEST(CurveDrawing, OnlyModeOneOnACurveWithVectorisedContoursDrawsTheContours) {
    struct Case {
        int32_t mode, vectorised;
        bool contours;
    } cases[] = {{0, 1, false}, {2, 1, false}, {-1, 1, false}, {1, 0, false}, {1, 2, false}, {1, 1, true}};
    for (const Case& k : cases) {
        BezierCurve c = Arch(1);
        c.ContoursVectorises = k.vectorised;
        c.PointsCoutourCourbeOuverte = Make(Along(4)).points;
        const Calls base = BandAndMedian(c);
        RecordingSurface g;
        c.DessinerCourbe(g, k.mode);
        EXPECT_EQ(Slice(g.calls, 0, base.size()), base) << k.mode << " " << k.vectorised;
        EXPECT_EQ(g.calls.size() > base.size(), k.contours) << k.mode << " " << k.vectorised;
        EXPECT_EQ(c.pointsDecalesH.empty(), !k.contours);
        EXPECT_EQ(c.pointsDecalesAH.empty(), !k.contours);
        EXPECT_EQ(c.PointsCoutourCourbeOuverte.size(), 5u);  // a closed curve keeps the open outline
    }
}

TEST(CurveDrawing, AClosedCurveGetsItsRightEdgeInRedThenItsLeftEdgeInGreen) {
    for (int32_t closed : {1, 2}) {
        BezierCurve c = Make({{0, 100}, {100, 100}, {200, 100}, {300, 100}}, 20, true);
        c.FermetureCourbe = closed;
        c.ContoursVectorises = 1;
        const BezierCurve right = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(c, 20, 0);
        const BezierCurve left = BezierMAths::CalculCourbeDecalee_Hoffmann_N_Segments(c, 20, 1);
        const Calls base = BandAndMedian(c);
        RecordingSurface g;
        c.DessinerCourbe(g, 1);

        // The edges are kept: the right-hand one (y down) half the width below.
        ASSERT_EQ(c.pointsDecalesH.size(), right.points.size());
        ASSERT_EQ(c.pointsDecalesAH.size(), left.points.size());
        for (size_t i = 1; i < right.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.pointsDecalesH[i].x, right.points[i].x);
            EXPECT_NEAR(c.pointsDecalesH[i].y, 110, 1e-9);
            EXPECT_NEAR(c.pointsDecalesAH[i].y, 90, 1e-9);
        }
        BezierCurve scratch = c;
        RecordingSurface want;
        scratch.draw(want, c.pointsDecalesH, fw::Color(255, 0, 0), 1.0);
        scratch.draw(want, c.pointsDecalesAH, fw::Color(0, 255, 0), 1.0);
        EXPECT_EQ(Slice(g.calls, base.size(), g.calls.size()), want.calls);
        EXPECT_EQ(want.Only("rect").size(), 4u);  // the edges' points come back shown
        EXPECT_EQ(c.PointsCoutourCourbeOuverte.size(), 0u);
    }
}

// Follows the red lines of an open curve's contour: one chain, closed.
struct Chain {
    bool closed = false;
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
};

Chain RedChain(const RecordingSurface& g, size_t from) {
    Chain ch;
    bool red = false, first = true, linked = true;
    int startX = 0, startY = 0, lastX = 0, lastY = 0;
    // Only the sampled line pass: it ends where the handle pass sets its colour.
    for (size_t i = from; i < g.calls.size(); ++i) {
        const std::string& call = g.calls[i];
        if (call == "color 100,100,200") break;
        if (call.rfind("color ", 0) == 0) red = call == "color 255,0,0";
        if (call.rfind("line ", 0) != 0 || !red) continue;
        const std::vector<int> v = Numbers(call);
        if (first) {
            startX = v[0];
            startY = v[1];
            first = false;
        } else if (v[0] != lastX || v[1] != lastY) {
            linked = linked && std::abs(v[0] - lastX) <= 1 && std::abs(v[1] - lastY) <= 1;
        }
        lastX = v[2];
        lastY = v[3];
        for (int k : {0, 2}) {
            ch.minX = std::min(ch.minX, v[k]);
            ch.maxX = std::max(ch.maxX, v[k]);
            ch.minY = std::min(ch.minY, v[k + 1]);
            ch.maxY = std::max(ch.maxY, v[k + 1]);
        }
    }
    ch.closed = !first && linked && std::abs(lastX - startX) <= 1 && std::abs(lastY - startY) <= 1;
    return ch;
}

TEST(CurveDrawing, AnOpenCurveIsOutlinedInRedWithItsEndCaps) {
    struct Case {
        int32_t cap;
        int minX, maxX;
    } cases[] = {{1, 0, 300}, {2, -10, 310}, {3, -10, 310}};
    for (const Case& k : cases) {
        BezierCurve c = Make({{0, 100}, {100, 100}, {200, 100}, {300, 100}}, 20, true);
        c.FermetureCourbe = 0;
        c.ContoursVectorises = 1;
        c.ExtremiteSegment = k.cap;
        const size_t base = BandAndMedian(c).size();
        RecordingSurface g;
        c.DessinerCourbe(g, 1);

        BezierCurve expected = c;
        BezierMAths::CalculExtremitesCourbeOuverte(expected);
        ASSERT_EQ(c.PointsCoutourCourbeOuverte.size(), expected.PointsCoutourCourbeOuverte.size()) << k.cap;
        for (size_t i = 1; i < c.PointsCoutourCourbeOuverte.size(); ++i) {
            EXPECT_EQ(c.PointsCoutourCourbeOuverte[i].PointVisible, 1);
            EXPECT_DOUBLE_EQ(c.PointsCoutourCourbeOuverte[i].x, expected.PointsCoutourCourbeOuverte[i].x);
        }
        const Chain ch = RedChain(g, base);
        EXPECT_TRUE(ch.closed) << k.cap;
        // Pixels are made whole by truncation: an end can fall one short.
        EXPECT_NEAR(ch.minX, k.minX, 1) << k.cap;
        EXPECT_NEAR(ch.maxX, k.maxX, 1) << k.cap;
        EXPECT_NEAR(ch.minY, 90, 1) << k.cap;
        EXPECT_NEAR(ch.maxY, 110, 1) << k.cap;
        // Every point of the outline is marked.
        const size_t anchors = (c.PointsCoutourCourbeOuverte.size() - 2) / 3 + 1;
        EXPECT_EQ(g.Only("rect").size(), anchors + 2) << k.cap;  // and the curve's own two anchors
    }
}

TEST(CurveDrawing, ACurveWithoutAWholeSegmentDrawsNoContour) {
    for (int n : {0, 1, 2, 3}) {
        BezierCurve c = Make(Along(n), 20, true);
        c.FermetureCourbe = 0;
        c.ContoursVectorises = 1;
        c.PointsCoutourCourbeOuverte = Make(Along(7)).points;  // left by an earlier shape
        RecordingSurface g;
        c.DessinerCourbe(g, 1);
        EXPECT_TRUE(g.Only("line").empty()) << n;
        EXPECT_TRUE(g.Only("poly").empty()) << n;
        EXPECT_EQ(g.Only("rect").size(), n == 0 ? 0u : 1u) << n;  // the mark of point 1 only
        EXPECT_LE(c.PointsCoutourCourbeOuverte.size(), 1u) << n;
        EXPECT_LE(c.pointsDecalesH.size(), 1u) << n;
    }
}

// ---- Bernstein weights -------------------------------------------------------------------

TEST(BernsteinDrawing, HandlesThenChordsStrokedTwiceThenMarks) {
    BezierCurve c = Make({{10.4, 20.6}, {20, 0}, {30, 0}, {40.4, 20.6}});
    c.points[2].PointVisible = 1;
    c.points[3].PointVisible = 1;
    c.points[1].PointVisible = 1;
    c.points[1].TypeTangentes = 2;  // independent tangents: the same handle colour here
    c.nsteps = 1;
    c.b = {9, 9, 9, 9, 9};
    RecordingSurface g;
    c.draw_Talvern(g);
    EXPECT_EQ(g.calls, (Calls{"color 100,100,200", "penh 1", "penw 1", "line 10,21,20,0", "line 30,0,40,21",
                              "color 10,20,30", "color 10,20,30", "penh 1", "penw 1", "line 10,21,40,21",
                              "color 0,255,0", "penh 1", "penw 1", "line 10,21,40,21", "penh 1", "penw 1",
                              "color 255,255,255", "fillrect 8,18,5,5", "color 20,20,200", "rect 8,18,5,5",
                              "color 50,50,200", "oval 18,-2,5,5", "color 50,50,200", "oval 28,-2,5,5"}));
    EXPECT_EQ(c.b, (std::array<double, 5>{9, 0, 0, 0, 1}));
    EXPECT_EQ(c.nsteps, 1);
}

TEST(BernsteinDrawing, StepCountsAndPointCounts) {
    struct Case {
        int points, steps;
        size_t chords;  // strokes: two per chord
    } cases[] = {{0, 100, 0}, {1, 100, 0}, {3, 100, 0}, {4, 100, 200}, {6, 100, 200},
                 {7, 100, 400}, {7, 1, 4}, {4, 0, 0}, {4, -3, 0}};
    for (const Case& k : cases) {
        BezierCurve c = Make(Along(k.points), 4, true);
        c.nsteps = k.steps;
        RecordingSurface g;
        c.draw_Talvern(g);
        EXPECT_EQ(g.Only("line").size(), k.chords) << k.points << " " << k.steps;
        EXPECT_EQ(g.Only("rect").size(), static_cast<size_t>((k.points + 2) / 3)) << k.points;
        for (double w : c.b) EXPECT_TRUE(std::isfinite(w));
        if (k.chords == 0) {
            EXPECT_EQ(c.b, (std::array<double, 5>{}));
        }
    }
    // Two segments meet at point 4; the last stroke of each chord is green.
    BezierCurve c = Make({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 20}, {30, 30}});
    c.nsteps = 2;
    RecordingSurface g;
    c.draw_Talvern(g);
    EXPECT_EQ(g.Only("line"), (Calls{"line 0,0,15,0", "line 0,0,15,0", "line 15,0,30,0", "line 15,0,30,0",
                                     "line 30,0,30,15", "line 30,0,30,15", "line 30,15,30,30", "line 30,15,30,30"}));
}

// ---- Vector-shape fill -------------------------------------------------------------------

TEST(VectorFill, OneDrawingPerSegmentAfterItsAppend) {
    struct Case {
        int points, drawings;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {10, 3}};
    for (const Case& k : cases) {
        BezierCurve c = Make(Along(k.points));
        RecordingSurface g;
        c.DessinFond(g);
        EXPECT_EQ(g.calls, Calls(static_cast<size_t>(k.drawings), "object 0,0")) << k.points;
    }

    BezierCurve c = Make({{0, 0}, {1, 2}, {3, 4}, {5, 6}, {-1, -1}, {8, 9}, {10, 11}}, 2.5);
    c.CouleurFond = kOther;
    RecordingSurface g;
    c.DessinFond(g);
    ASSERT_EQ(g.objects.size(), 2u);
    for (size_t j = 0; j < 2; ++j) {
        const fw::FigureShape& f = g.objects[j];
        ASSERT_EQ(f.Count(), static_cast<int>(j + 1));
        EXPECT_EQ(f.Border, 100);
        EXPECT_EQ(f.BorderWidth, 2.5);
        EXPECT_EQ(f.BorderColor, kBandColour);
        EXPECT_EQ(f.FillColor, kOther);
        const fw::CurveShape& s = f.Segments[j];
        const int k = 3 * static_cast<int>(j) + 1;
        EXPECT_EQ(s.Order, 2);
        EXPECT_EQ(s.X, c.points[k].x);
        EXPECT_EQ(s.Y, c.points[k].y);
        EXPECT_EQ(s.ControlX[0], c.points[k + 1].x);
        EXPECT_EQ(s.ControlY[0], c.points[k + 1].y);
        EXPECT_EQ(s.ControlX[1], c.points[k + 2].x);
        EXPECT_EQ(s.ControlY[1], c.points[k + 2].y);
        EXPECT_EQ(s.X2, c.points[k + 3].x);
        EXPECT_EQ(s.Y2, c.points[k + 3].y);
        EXPECT_EQ(s.FillColor, kOther);
        EXPECT_EQ(s.Fill, 1);
    }
}

}  // namespace

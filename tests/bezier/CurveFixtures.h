// Curves built the way the strand conversion builds them, and a comparison
// of a whole point list against what a test expects.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bezier/BezierCurve.h"

namespace curvetest {

struct XY {
    double x, y;
};

// Cleared, then filled with `add1PointOnly`(x, y, 2); anchor points shown with
// linked tangents, tangent points hidden.
inline BezierCurve MakeCurve(const std::vector<XY>& pts, bool closed = false) {
    BezierCurve c;
    c.clear();
    for (const XY& p : pts) c.add1PointOnly(p.x, p.y, 2);
    for (int i = 1; i <= c.UBound(); ++i) {
        BezierPoint& p = c.points[i];
        if (i % 3 == 1) {
            p.PointVisible = 1;
            p.TypeTangentes = 1;
            p.TypePoint = 0;
        } else {
            p.TypePoint = 1;
            p.PointVisible = 0;
        }
    }
    c.FermetureCourbe = closed ? 1 : 0;
    return c;
}

// A curve of `segments` segments with distinct coordinates: anchor k (from 0)
// at (100 + 100k, 200 + 10k), its incoming tangent point 20 pixels left and
// 7 up, its outgoing one 20 right and 7 down. Closed: the last anchor point
// lies on the first.
inline BezierCurve Chain(int segments, bool closed = false) {
    std::vector<XY> pts;
    for (int k = 0; k <= segments; ++k) {
        double ax = 100 + 100.0 * k, ay = 200 + 10.0 * k;
        if (closed && k == segments) ax = 100, ay = 200;
        if (k > 0) pts.push_back({ax - 20, ay - 7});
        pts.push_back({ax, ay});
        if (k < segments) pts.push_back({ax + 20, ay + 7});
    }
    return MakeCurve(pts, closed);
}

struct PointState {
    double x, y;
    int visible;
};

inline std::vector<PointState> Snapshot(const BezierCurve& c) {
    std::vector<PointState> s;
    for (const BezierPoint& p : c.points) s.push_back({p.x, p.y, p.PointVisible});
    return s;
}

// Expects `after` to equal `before` except at the indices of `changes`.
inline void ExpectOnlyChanged(const std::vector<PointState>& before, const BezierCurve& after,
                              const std::map<int, PointState>& changes, const std::string& label) {
    ASSERT_EQ(before.size(), after.points.size()) << label;
    for (size_t i = 1; i < before.size(); ++i) {
        PointState want = before[i];
        if (auto it = changes.find(static_cast<int>(i)); it != changes.end()) want = it->second;
        const BezierPoint& got = after.points[i];
        EXPECT_DOUBLE_EQ(got.x, want.x) << label << ", point " << i;
        EXPECT_DOUBLE_EQ(got.y, want.y) << label << ", point " << i;
        EXPECT_EQ(got.PointVisible, want.visible) << label << ", point " << i;
    }
}

// Indices of the shown tangent points.
inline std::vector<int> ShownTangents(const BezierCurve& c) {
    std::vector<int> v;
    for (int i = 1; i <= c.UBound(); ++i)
        if (c.points[i].TypePoint == 1 && c.points[i].PointVisible == 1) v.push_back(i);
    return v;
}

}  // namespace curvetest

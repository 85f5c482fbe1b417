/*
 * Checks the boxes computed for curves, figures and nested groups, including items that have no
 * extent and so give a box marked invalid.
 */
#include "framework/core/Shapes.h"

#include <gtest/gtest.h>

namespace {

// Here the end points set left and right, 0 and 50, while the control points set top and bottom,
// -20 and 40, although the curve itself stays inside them.
TEST(Shapes, CubicBoxHoldsControlPoints) {
    auto c = fw::CurveShape::Cubic(0, 0, 10, -20, 30, 40, 50, 5);
    fw::Box2D b = fw::BoundingBox(c);
    ASSERT_TRUE(b.valid);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, -20);
    EXPECT_EQ(b.right, 50);
    EXPECT_EQ(b.bottom, 40);
    // A straight segment ignores its unused control points.
    auto l = fw::CurveShape::Line(5, 5, 6, 7);
    // Were this control point counted, the right edge would be 1000.
    l.ControlX[0] = 1000;
    EXPECT_EQ(fw::BoundingBox(l).right, 6);
}

TEST(Shapes, NestedGroupsApplyOffsetAndScaleFromInsideOut) {
    fw::Group2D inner;
    inner.X = 10;
    inner.Y = 20;
    inner.Scale = 2;
    inner.Append(fw::CurveShape::Line(1, 1, 3, 4));
    fw::Group2D outer;
    outer.X = 100;
    outer.Scale = 0.5;
    outer.Append(inner);
    // inner maps (1,1)-(3,4) to (12,22)-(16,28); outer to (106,11)-(108,14).
    fw::Box2D b = fw::BoundingBox(outer);
    ASSERT_TRUE(b.valid);
    EXPECT_DOUBLE_EQ(b.left, 106);
    EXPECT_DOUBLE_EQ(b.top, 11);
    EXPECT_DOUBLE_EQ(b.right, 108);
    EXPECT_DOUBLE_EQ(b.bottom, 14);
}

TEST(Shapes, EmptyAndMissingItems) {
    fw::Group2D g;
    EXPECT_FALSE(fw::BoundingBox(g).valid);
    // A null item keeps its place in the count, so a loop over the items must test each pointer.
    g.Append(std::shared_ptr<fw::Object2D>());
    EXPECT_FALSE(fw::BoundingBox(g).valid);
    EXPECT_EQ(g.Count(), 1);
    EXPECT_EQ(g.Item(0), nullptr);
    EXPECT_EQ(g.Item(-1), nullptr);
    EXPECT_EQ(g.Item(1), nullptr);
    fw::FigureShape f;
    EXPECT_FALSE(fw::BoundingBox(f).valid);
}

}  // namespace

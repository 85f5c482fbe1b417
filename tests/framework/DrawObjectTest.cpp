/*
 * Tests how curves, figures and nested groups are painted into a Picture, first by probing single
 * pixels and then by comparing whole images. The early tests draw small scenes whose geometry can
 * be worked out by hand. The later ones build seeded random scenes and paint them with
 * DrawObjectParallel, which must agree with DrawObject, with a one-pass Qt painter and with a
 * painter that handles each shape alone. The two scene builders and the two Qt painters belong
 * together in pairs, because each painter handles just the shapes its builder makes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "framework/core/Shapes.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

const fw::Color kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 160, 0);

// A filled square figure (x, y, side) with a border.
fw::FigureShape Square(double x, double y, double side, fw::Color fill) {
    fw::FigureShape f;
    f.Append(fw::CurveShape::Line(x, y, x + side, y));
    f.Append(fw::CurveShape::Line(x + side, y, x + side, y + side));
    f.Append(fw::CurveShape::Line(x + side, y + side, x, y + side));
    f.Append(fw::CurveShape::Line(x, y + side, x, y));
    f.FillColor = fill;
    // The border has the colour of the fill, so a probe near the edge sees one colour. A test that
    // must tell border from fill sets its own BorderColor.
    f.BorderColor = fill;
    f.BorderWidth = 1;
    return f;
}

// The knot test scene: a thick cubic curve and a filled figure whose right
// side is a cubic bulging out.
fw::Group2D Scene() {
    fw::Group2D g;
    auto curve = fw::CurveShape::Cubic(10, 80, 30, 20, 70, 20, 90, 80);
    curve.BorderColor = kBlue;
    curve.BorderWidth = 6;
    g.Append(curve);
    fw::FigureShape f;
    f.Append(fw::CurveShape::Line(110, 20, 150, 20));
    // At t = 1/2 this side reaches x = (150 + 3 * 190 + 3 * 190 + 150) / 8 = 180 at y = 50. The
    // probes at x = 170 and x = 185 lie on either side of that point.
    f.Append(fw::CurveShape::Cubic(150, 20, 190, 40, 190, 60, 150, 80));
    f.Append(fw::CurveShape::Line(150, 80, 110, 80));
    f.Append(fw::CurveShape::Line(110, 80, 110, 20));
    f.FillColor = kRed;
    f.BorderColor = kGreen;
    f.BorderWidth = 2;
    g.Append(f);
    return g;
}

TEST(DrawObject, CubicCurveAndFilledFigure) {
    fw::Picture p(200, 100);
    p.Graphics().DrawObject(Scene(), 0, 0);
    // The curve at t = 1/2 passes (50, 35); its ends are (10, 80) and (90, 80).
    EXPECT_EQ(p.Pixel(50, 35), kBlue);
    // The curve runs level here with its centre line at y = 35, so the 6 px pen covers about 32 to
    // 38. Row 37 is inside it, while rows 25 and 45 are well clear.
    EXPECT_EQ(p.Pixel(50, 37), kBlue) << "6 px wide";
    EXPECT_EQ(p.Pixel(11, 78), kBlue);
    EXPECT_EQ(p.Pixel(50, 60), kWhite) << "a curve shape is stroked, not filled";
    EXPECT_EQ(p.Pixel(50, 25), kWhite) << "the control points are not on the curve";
    EXPECT_EQ(p.Pixel(50, 45), kWhite);
    // The figure: filled inside, bordered, nothing outside.
    EXPECT_EQ(p.Pixel(130, 50), kRed);
    EXPECT_EQ(p.Pixel(170, 50), kRed) << "inside the bulge of the cubic side";
    // The 2 px border is centred on the edge and covers x from 109 to 111, so pixel 110 is wholly
    // green and 105 stays white.
    EXPECT_EQ(p.Pixel(110, 50), kGreen) << "the border";
    EXPECT_EQ(p.Pixel(185, 50), kWhite) << "beyond the bulge (its farthest x is 180)";
    EXPECT_EQ(p.Pixel(105, 50), kWhite);
    EXPECT_EQ(p.Pixel(130, 90), kWhite);
    EXPECT_EQ(p.Pixel(0, 0), kWhite);
}

TEST(DrawObject, GroupOffsetAndScaleApplyToPointsAndWidths) {
    fw::Group2D scene = Scene();
    // A point lands at the draw offset plus X plus Scale times its own coordinate. X and Y are not
    // scaled by the group's own Scale.
    scene.X = 20;
    scene.Y = 10;
    scene.Scale = 0.5;
    fw::Picture p(200, 100);
    p.Graphics().DrawObject(scene, 5, 0);  // drawn at an offset too
    // (50, 35) -> 5 + 20 + 25 = 50, 10 + 17.5 = 27.5
    EXPECT_EQ(p.Pixel(50, 27), kBlue);
    // The curve is 3 px wide now: 2 px off its centre line is clear.
    EXPECT_EQ(p.Pixel(50, 30), kWhite);
    // Figure centre (130, 50) -> (90, 35); (130, 50) itself is outside now.
    EXPECT_EQ(p.Pixel(90, 35), kRed);
    // The scaled figure's farthest x is 5 + 20 + 0.5 * 180 = 115, so this point, red in the
    // unscaled scene, must now be white.
    EXPECT_EQ(p.Pixel(130, 50), kWhite);

    // A group inside a group: transforms compose from the inside out.
    fw::Group2D inner;
    inner.Append(Square(0, 0, 10, kRed));
    inner.X = 10;
    inner.Scale = 2;  // covers 10..30
    fw::Group2D outer;
    outer.Append(inner);
    outer.X = 40;
    outer.Y = 40;
    outer.Scale = 1.5;  // 40 + 1.5 * 10 = 55 .. 40 + 1.5 * 30 = 85
    fw::Picture q(100, 100);
    q.Graphics().DrawObject(outer, 0, 0);
    // The border width is multiplied by both scales, 1 * 2 * 1.5 = 3 px, and so reaches 1.5 px
    // past the square's edges at 55, 85 and 70. The white probes at 52, 88 and 72 lie just beyond
    // it.
    EXPECT_EQ(q.Pixel(70, 55), kRed);
    EXPECT_EQ(q.Pixel(57, 42), kRed);
    EXPECT_EQ(q.Pixel(52, 50), kWhite);
    EXPECT_EQ(q.Pixel(88, 50), kWhite);
    EXPECT_EQ(q.Pixel(70, 72), kWhite) << "below 40 + 1.5 * 20";
}

TEST(DrawObject, OpacitiesAndSwitchedOffParts) {
    struct Case {
        const char* name;
        double fill, border;
        bool fillShows, borderShows;
    };
    // Fill and Border are opacities in percent. The last two rows go outside 0 to 100 to check
    // that such values are clamped and neither wrap nor blend wrongly.
    const Case cases[] = {
        {"both", 100, 100, true, true},
        {"no border", 100, 0, true, false},
        {"no fill", 0, 100, false, true},
        {"nothing", 0, 0, false, false},
        {"beyond 100 counts as 100", 250, 100, true, true},
        {"negative counts as none", -5, 100, false, true},
    };
    for (const Case& c : cases) {
        fw::FigureShape f = Square(10, 10, 20, kRed);
        f.BorderColor = kBlue;
        f.BorderWidth = 4;
        f.Fill = c.fill;
        f.Border = c.border;
        fw::Picture p(40, 40);
        p.Graphics().DrawObject(f);
        // Comparing the two truth values checks presence and absence with one line. Without a
        // border, the probe at (10, 20) falls on the red fill or on white, never on blue.
        EXPECT_EQ(p.Pixel(20, 20) == kRed, c.fillShows) << c.name;
        EXPECT_EQ(p.Pixel(10, 20) == kBlue, c.borderShows) << c.name;
    }
    // Half opacity blends with what lies below.
    fw::FigureShape half = Square(0, 0, 10, kBlue);
    // Blue at half opacity over white leaves about half of the red, near 127, while blue stays
    // full because both colours have it. The tolerances allow for rounding of the alpha.
    half.Fill = 50;
    half.Border = 0;
    fw::Picture p(10, 10);
    p.Graphics().DrawObject(half);
    fw::Color c = p.Pixel(5, 5);
    EXPECT_NEAR(c.Red(), 127, 2);
    EXPECT_NEAR(c.Blue(), 255, 1);
    // Border width 0 draws no border either.
    fw::CurveShape line = fw::CurveShape::Line(0, 5, 10, 5);
    // Zero switches the border off and is not treated as a very thin pen, which would be widened
    // to one pixel.
    line.BorderWidth = 0;
    fw::Picture q(10, 10);
    q.Graphics().DrawObject(line);
    EXPECT_EQ(q.Pixel(5, 5), kWhite);
}

// A null shape, at the top or inside a group, a curve with a NaN end and a figure without segments
// must each be passed over without a crash and without touching a pixel.
TEST(DrawObject, MissingAndBrokenShapesDrawNothing) {
    fw::Picture p(20, 20);
    fw::Graphics& g = p.Graphics();
    g.DrawObject(std::shared_ptr<fw::Object2D>());
    fw::Group2D g2;
    g2.Append(std::shared_ptr<fw::Object2D>());
    auto bad = fw::CurveShape::Line(0, 0, NAN, 5);
    g2.Append(bad);
    g2.Append(fw::FigureShape());
    g.DrawObject(g2);
    // A group that holds itself ends at the depth guard.
    auto loop = std::make_shared<fw::Group2D>();
    loop->Append(std::static_pointer_cast<fw::Object2D>(loop));
    g.DrawObject(*loop);
    // The group holds a shared pointer to itself, so its count would never fall to zero. Clearing
    // the items breaks the cycle and lets it be freed.
    loop->Items.clear();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(p.Pixel(x, y), kWhite);
}

TEST(DrawObject, QuadraticCurves) {
    fw::CurveShape q;
    // Order 1 is a quadratic curve and uses the first control point alone. Its middle is at y =
    // (40 + 2 * 0 + 40) / 4 = 20, halfway between the ends and the control point.
    q.Order = 1;
    q.X = 0;
    q.Y = 40;
    q.ControlX[0] = 20;
    q.ControlY[0] = 0;
    q.X2 = 40;
    q.Y2 = 40;
    q.BorderWidth = 3;
    q.BorderColor = kBlue;
    fw::Picture p(41, 41);
    p.Graphics().DrawObject(q);
    EXPECT_EQ(p.Pixel(20, 20), kBlue) << "the apex of the parabola, at half the control height";
    EXPECT_EQ(p.Pixel(20, 5), kWhite);
}

TEST(DrawObject, AntiAliasOffGivesOnlyShapeColours) {
    fw::Picture p(200, 100);
    p.Graphics().AntiAlias = false;
    p.Graphics().DrawObject(Scene());
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // The scene's shapes are opaque, so without smoothing a pixel is either one of their
            // colours or the white ground. Any other colour means an edge was blended.
            fw::Color c = p.Pixel(x, y);
            ASSERT_TRUE(c == kWhite || c == kRed || c == kBlue || c == kGreen) << x << "," << y;
        }
    // With the smooth renderer the edges blend.
    fw::Picture q(200, 100);
    q.Graphics().DrawObject(Scene());
    int blended = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            fw::Color c = q.Pixel(x, y);
            blended += !(c == kWhite || c == kRed || c == kBlue || c == kGreen);
        }
    // The floor is kept loose, since the exact number of edge pixels does not matter. It shows
    // that smoothing was on by default, so the check above it is not passing for a trivial reason.
    EXPECT_GT(blended, 100);
}

// Many small shapes of every kind, some straddling band edges, some large.
fw::Group2D RandomScene(int count, int width, int height, unsigned seed) {
    // Positions reach 20 units past each side, so some shapes are cut by the picture's border. A
    // given seed yields the same scene again within one build.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(-20, width + 20), uy(-20, height + 20), d(-25, 25), w(0.3, 7);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 4), pct(0, 100);
    fw::Group2D scene;
    auto sub = std::make_shared<fw::Group2D>();
    sub->X = 7.25;
    sub->Y = -3.5;
    sub->Scale = 1.3;
    for (int i = 0; i < count; ++i) {
        double x = ux(rng), y = uy(rng);
        fw::Color c1(byte(rng), byte(rng), byte(rng)), c2(byte(rng), byte(rng), byte(rng));
        std::shared_ptr<fw::Object2D> shape;
        // Values 2 to 4 share the default branch, so figures make up about three fifths of the
        // shapes.
        switch (kind(rng)) {
            case 0: {
                // C++ leaves the order in which these arguments draw from the generator open, so
                // another compiler may build another scene. The tests stay valid because they
                // paint one scene object in both ways and store no expected pixels.
                auto c = std::make_shared<fw::CurveShape>(
                    fw::CurveShape::Cubic(x, y, x + d(rng), y + d(rng), x + d(rng), y + d(rng), x + d(rng), y + d(rng)));
                shape = c;
                break;
            }
            case 1: {
                auto c = std::make_shared<fw::CurveShape>(fw::CurveShape::Line(x, y, x + 4 * d(rng), y + 4 * d(rng)));
                shape = c;
                break;
            }
            default: {
                auto f = std::make_shared<fw::FigureShape>();
                double x1 = x + d(rng), y1 = y + d(rng), x2 = x + d(rng), y2 = y + d(rng);
                // Each segment starts where the one before it ended, and the last returns to (x,
                // y). ReferencePaint depends on this, as it reads segment ends and ignores the
                // starts after the first.
                f->Append(fw::CurveShape::Cubic(x, y, x + d(rng), y + d(rng), x1 + d(rng), y1 + d(rng), x1, y1));
                f->Append(fw::CurveShape::Cubic(x1, y1, x1 + d(rng), y1 + d(rng), x2, y2 + d(rng), x2, y2));
                f->Append(fw::CurveShape::Line(x2, y2, x, y));
                f->Fill = pct(rng) < 15 ? 0 : pct(rng);
                shape = f;
                break;
            }
        }
        shape->BorderColor = c1;
        shape->FillColor = c2;
        shape->BorderWidth = w(rng);
        shape->Border = pct(rng) < 10 ? 0 : pct(rng);
        if (i % 7 == 0)
            sub->Append(shape);
        else
            scene.Append(shape);
    }
    // The subgroup holds each seventh shape and goes in after the direct ones, so its shapes are
    // painted above them. Only the large translucent figure comes later.
    scene.Append(sub);
    // A large shape crossing every band.
    fw::FigureShape big;
    big.Append(fw::CurveShape::Cubic(5, 5, width * 2.0, 0, -width, height * 1.0, width - 5.0, height - 5.0));
    big.Append(fw::CurveShape::Line(width - 5.0, height - 5.0, 5, height - 5.0));
    big.FillColor = fw::Color(10, 200, 90);
    big.Fill = 40;
    big.BorderWidth = 0.75;
    scene.Append(big);
    return scene;
}

TEST(DrawObject, BandParallelPaintingMakesTheSamePixels) {
    const int width = 301, height = 257;
    for (bool aa : {true, false}) {
        for (unsigned seed : {1u, 2u}) {
            fw::Group2D scene = RandomScene(900, width, height, seed);
            // Fractional offsets put edges between pixels, so a band that rounded its origin
            // differently would change the edge coverage and show up in the comparison.
            scene.X = 0.37;
            scene.Y = -0.61;
            fw::Picture serial(width, height), parallel(width, height);
            serial.Graphics().AntiAlias = aa;
            serial.Graphics().DrawObject(scene, 1.5, 2.25);
            for (int threads : {2, 3, 8, 64}) {
                parallel.Graphics().BackColor = kWhite;
                // The parallel picture is reused for each thread count. Without clearing it,
                // translucent shapes would pile up on the previous round and differ from the
                // serial picture, which is painted once.
                parallel.Graphics().ClearRect(0, 0, width, height);
                parallel.Graphics().AntiAlias = aa;
                parallel.Graphics().DrawObjectParallel(scene, 1.5, 2.25, threads);
                const QImage& a = serial.Image();
                const QImage& b = parallel.Image();
                // Rows are counted, not pixels: one differing byte among the width * 4 of a row
                // marks the whole row. The test demands zero, so smoothing at band edges gets no
                // tolerance.
                int differing = 0;
                for (int y = 0; y < height; ++y)
                    differing += std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(width) * 4) != 0;
                EXPECT_EQ(differing, 0) << "rows differ; threads " << threads << (aa ? " smooth" : " exact")
                                        << " seed " << seed;
            }
        }
    }
}

// The scene painted straight through Qt, in one pass without bands: the
// reference for what the banded painting must show.
void ReferencePaint(QPainter& p, const fw::Object2D& s, double ox, double oy, double k) {
    // Here (ox, oy) is the origin gathered from the enclosing groups and k is the product of their
    // scales.
    auto map = [&](double x, double y) { return QPointF(ox + k * x, oy + k * y); };
    auto add = [&](QPainterPath& path, const fw::CurveShape& c) {
        // Anything but a cubic is drawn as a line, which suits RandomScene because it makes only
        // cubics and lines. A quadratic added there would need its own branch here.
        if (c.Order == 2)
            path.cubicTo(map(c.ControlX[0], c.ControlY[0]), map(c.ControlX[1], c.ControlY[1]), map(c.X2, c.Y2));
        else
            path.lineTo(map(c.X2, c.Y2));
    };
    auto alpha = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 100.0) * 2.55)); };
    // Borders thinner than a pixel are drawn one pixel wide.
    QPen pen(QColor(s.BorderColor.r, s.BorderColor.g, s.BorderColor.b, alpha(s.Border)),
             std::max(1.0, s.BorderWidth * k), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    bool border = s.Border > 0 && s.BorderWidth > 0;
    switch (s.Kind()) {
        case fw::ShapeKind::Group: {
            const auto& g = static_cast<const fw::Group2D&>(s);
            // The child's offset is scaled by its parent, not by itself. A group at X = 10 with
            // scale 2, inside one at 40 with scale 1.5, gets the origin 40 + 1.5 * 10 = 55 and the
            // scale 3.
            for (const auto& item : g.Items) ReferencePaint(p, *item, ox + k * g.X, oy + k * g.Y, k * g.Scale);
            return;
        }
        case fw::ShapeKind::Curve: {
            const auto& c = static_cast<const fw::CurveShape&>(s);
            if (!border) return;
            QPainterPath path(map(c.X, c.Y));
            add(path, c);
            p.strokePath(path, pen);
            return;
        }
        case fw::ShapeKind::Figure: {
            const auto& f = static_cast<const fw::FigureShape&>(s);
            // The figure must have at least one segment, since the first is read without a check.
            QPainterPath path(map(f.Segments[0].X, f.Segments[0].Y));
            // With the winding rule, parts where the outline overlaps itself in the same direction
            // stay filled. The path's default odd-even rule would leave holes there.
            path.setFillRule(Qt::WindingFill);
            for (const auto& seg : f.Segments) add(path, seg);
            path.closeSubpath();
            if (f.Fill > 0) p.fillPath(path, QColor(f.FillColor.r, f.FillColor.g, f.FillColor.b, alpha(f.Fill)));
            if (border) p.strokePath(path, pen);
            return;
        }
    }
}

TEST(DrawObject, BandsShowWhatOnePassWouldShow) {
    const int width = 240, height = 333;
    fw::Group2D scene = RandomScene(700, width, height, 5);
    fw::Picture banded(width, height);
    banded.Graphics().DrawObjectParallel(scene, 0.5, 0.25, 3);
    QImage reference(width, height, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::white);
    {
        // The inner block destroys the painter, and so finishes its work, before the image's
        // pixels are read below.
        QPainter p(&reference);
        p.setRenderHint(QPainter::Antialiasing);
        ReferencePaint(p, scene, 0.5, 0.25, 1.0);
    }
    const QImage& got = banded.Image();
    int far = 0, worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QRgb a = got.pixel(x, y), b = reference.pixel(x, y);
            // The difference of a pixel is that of its worst channel. Up to 8 levels are accepted,
            // because the reference fills and strokes in separate calls and may round otherwise; a
            // missing shape or a visible seam would exceed that.
            int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            far += d > 8;
        }
    EXPECT_EQ(far, 0) << "pixels that differ from one-pass painting (worst difference " << worst << ")";
}

// Runs of curves and figures as a drawing holds them: several of one form and
// one pen after another (a band's outline curves, its fill pieces), forms
// mixed (cubics, lines, quadratics, a cubic whose points are all one, a line
// to its own start), borders and fills of several colours and opacities,
// figures with and without a border reaching over band edges.
fw::Group2D RunsOfShapes(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(-10, width + 10), uy(-10, height + 10), d(-40, 40), w(0.2, 4);
    std::uniform_int_distribution<int> byte(0, 255), form(0, 9), length(1, 6), pct(0, 100);
    fw::Group2D scene;
    for (int run = 0; run < 160; ++run) {
        const fw::Color border(byte(rng), byte(rng), byte(rng)), fill(byte(rng), byte(rng), byte(rng));
        // This width is the pen width of the run and hides the parameter of the same name, whose
        // value already went into the position ranges above.
        const double width = w(rng), opacity = pct(rng) < 70 ? 100 : pct(rng);
        const int f = form(rng), n = length(rng);
        for (int k = 0; k < n; ++k) {
            const double x = ux(rng), y = uy(rng);
            std::shared_ptr<fw::Object2D> shape;
            // Values 0 to 5 make a run of curves and 6 to 9 a run of figures. Among the figures, 9
            // alone gets a border.
            if (f <= 5) {
                auto c = std::make_shared<fw::CurveShape>();
                // The form moves on with k, so one pen meets several forms in a row. A run with f
                // = 4 draws a cubic with all its points in one place, then a line to its own
                // start, then an ordinary cubic.
                switch ((f + k) % 6) {
                    case 0:
                    case 1: *c = fw::CurveShape::Cubic(x, y, x + d(rng), y + d(rng), x + d(rng), y + d(rng), x + d(rng), y + d(rng)); break;
                    case 2: *c = fw::CurveShape::Line(x, y, x + d(rng), y + d(rng)); break;
                    case 3:
                        *c = fw::CurveShape::Line(x, y, x + d(rng), y + d(rng));
                        c->Order = 1;
                        c->ControlX[0] = x + d(rng);
                        c->ControlY[0] = y + d(rng);
                        break;
                    case 4: *c = fw::CurveShape::Cubic(x, y, x, y, x, y, x, y); break;
                    default: *c = fw::CurveShape::Line(x, y, x, y); break;
                }
                shape = c;
            } else {
                auto g = std::make_shared<fw::FigureShape>();
                const double x1 = x + d(rng), y1 = y + 2 * d(rng), x2 = x + d(rng), y2 = y + 2 * d(rng);
                g->Append(fw::CurveShape::Cubic(x, y, x + d(rng), y + d(rng), x1 + d(rng), y1 + d(rng), x1, y1));
                g->Append(fw::CurveShape::Line(x1 + 0.37, y1 - 0.21, x2, y2));  // an open side before it
                // The end stops (0.5, 0.25) away from the figure's start, so the outline is
                // complete only if the painter closes it with one more side.
                g->Append(fw::CurveShape::Cubic(x2, y2, x2 + d(rng), y2, x + d(rng), y + d(rng), x + 0.5, y + 0.25));
                g->Fill = opacity;
                shape = g;
            }
            shape->BorderColor = border;
            shape->FillColor = fill;
            shape->BorderWidth = width;
            // Figures mostly without a border, as the fill pieces of bands.
            shape->Border = f <= 5 || f == 9 ? opacity : 0;
            scene.Append(shape);
        }
    }
    return scene;
}

// Each shape of `scene` painted straight through Qt, a fresh path for each,
// with the calls the shape painter makes.
void PaintShapeByShape(QImage& image, const fw::Group2D& scene) {
    // Items are painted flat, with no group transform, and whatever is not a curve is cast to a
    // figure. The scene must therefore hold no nested groups, as is the case for RunsOfShapes.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto colour = [](fw::Color c, double opacity) {
        return QColor(c.r, c.g, c.b, static_cast<int>(std::lround(std::clamp(opacity, 0.0, 100.0) * 2.55)));
    };
    auto add = [](QPainterPath& path, const fw::CurveShape& c) {
        if (c.Order == 2)
            path.cubicTo(QPointF(c.ControlX[0], c.ControlY[0]), QPointF(c.ControlX[1], c.ControlY[1]), QPointF(c.X2, c.Y2));
        else if (c.Order == 1)
            path.quadTo(QPointF(c.ControlX[0], c.ControlY[0]), QPointF(c.X2, c.Y2));
        else
            path.lineTo(QPointF(c.X2, c.Y2));
    };
    for (const auto& item : scene.Items) {
        const fw::Object2D& s = *item;
        const bool border = s.Border > 0 && s.BorderWidth > 0;
        QPainterPath path;
        if (s.Kind() == fw::ShapeKind::Curve) {
            if (!border) continue;
            const auto& c = static_cast<const fw::CurveShape&>(s);
            path.setFillRule(Qt::OddEvenFill);
            path.moveTo(c.X, c.Y);
            add(path, c);
            // The painter keeps its brush between shapes, and drawPath would fill the curve with
            // the colour of the last figure.
            p.setBrush(Qt::NoBrush);
        } else {
            const auto& f = static_cast<const fw::FigureShape&>(s);
            path.setFillRule(Qt::WindingFill);
            path.moveTo(f.Segments.front().X, f.Segments.front().Y);
            for (const fw::CurveShape& seg : f.Segments) {
                // A segment that starts away from the current point is joined to it by a straight
                // side. For the first segment the two points are equal, so no side is added.
                if (QPointF(seg.X, seg.Y) != path.currentPosition()) path.lineTo(seg.X, seg.Y);
                add(path, seg);
            }
            path.closeSubpath();
            if (f.Fill > 0)
                p.setBrush(colour(f.FillColor, f.Fill));
            else
                p.setBrush(Qt::NoBrush);
        }
        if (border)
            p.setPen(QPen(colour(s.BorderColor, s.Border), std::max(1.0, s.BorderWidth), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
        else
            p.setPen(Qt::NoPen);
        // Fill and border go out in one call, unlike in ReferencePaint. Since the test asks for
        // identical bytes, splitting this into a fill and a stroke could change edge pixels.
        p.drawPath(path);
    }
}

// Painted by bands, on one thread or several, runs of shapes give exactly the
// pixels of each shape painted on its own through Qt: the bands' painters,
// the paths and pens they keep from shape to shape and the rows they leave
// out change nothing in the picture.
TEST(DrawObject, BandsPaintExactlyWhatEachShapePaintedOnItsOwnShows) {
    const int width = 263, height = 301;
    for (unsigned seed : {3u, 4u}) {
        const fw::Group2D scene = RunsOfShapes(width, height, seed);
        QImage reference(width, height, QImage::Format_ARGB32_Premultiplied);
        reference.fill(Qt::white);
        PaintShapeByShape(reference, scene);
        for (int threads : {1, 3, 8}) {
            fw::Picture banded(width, height);
            banded.Graphics().DrawObjectParallel(scene, 0, 0, threads);
            // Both images need the same pixel format, or memcmp would compare different byte
            // layouts.
            const QImage got = banded.Image().convertToFormat(reference.format());
            int differing = 0;
            for (int y = 0; y < height; ++y)
                differing += std::memcmp(got.constScanLine(y), reference.constScanLine(y), size_t(width) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differ; seed " << seed << ", " << threads << " threads";
        }
    }
}

TEST(DrawObject, ParallelPaintingOverExistingContentAndAfterOtherDrawing) {
    // The picture's own drawing before and after goes through as usual.
    fw::Picture a(120, 90), b(120, 90);
    // Both pictures get the same dark stripe first. The scene has translucent shapes, so a
    // parallel painter that started from a blank ground would blend differently over these rows.
    for (fw::Picture* p : {&a, &b}) {
        p->Graphics().ForeColor = fw::Color(30, 30, 30);
        p->Graphics().FillRect(0, 40, 120, 10);
    }
    fw::Group2D scene = RandomScene(200, 120, 90, 9);
    a.Graphics().DrawObject(scene);
    b.Graphics().DrawObjectParallel(scene, 0, 0, 4);
    // Drawing after the scene must land on top of it, so the parallel painting has to be finished,
    // and the graphics usable again, by the time the call returns.
    for (fw::Picture* p : {&a, &b}) {
        p->Graphics().ForeColor = kRed;
        p->Graphics().FillRect(0, 0, 5, 5);
    }
    EXPECT_EQ(a.Image(), b.Image());
    EXPECT_EQ(b.Pixel(2, 2), kRed);
}

}  // namespace

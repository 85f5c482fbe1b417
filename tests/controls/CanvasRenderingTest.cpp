// The drawing canvas on off-screen pictures: the view composed at the pan
// offset and zoom, the mask composite, the Bezier overlay and the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ControlsTestSupport.h"
#include "controls/ClasseCanvasImage.h"

namespace {

using namespace controls_test;

const fw::Color kBack(1, 2, 3), kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kGreen(0, 255, 0);

struct CanvasFixture : ::testing::Test {
    HostWindow window;
    ClasseCanvasImage canvas{window};
    CanvasImageState state;
    fw::PicturePtr fond;

    CanvasFixture() {
        canvas.Bind(state, fond);
        canvas.SetBounds(0, 0, 120, 80);
        canvas.Event_Open();
        state.CouleurFond = kBack;
        state.DessinGrille = false;
    }
    fw::Picture& Render() {
        canvas.DessinImage_g(canvas.Graphics());
        return canvas.Surface();
    }
};

// What the canvas must show at (x, y): the picture column c is shown from
// canvas x = zoom * (c + DeltaX), so with a whole zoom x shows column
// floor(x / zoom) - DeltaX.
fw::Color Expected(int x, int y, int zoom, int dx, int dy, int pw, int ph) {
    const int c = static_cast<int>(std::floor(static_cast<double>(x) / zoom)) - dx;
    const int r = static_cast<int>(std::floor(static_cast<double>(y) / zoom)) - dy;
    if (c < 0 || r < 0 || c >= pw || r >= ph) return kBack;
    return Code(c, r);
}

TEST_F(CanvasFixture, ComposesThePictureAtThePanOffsetPixelForPixel) {
    struct Case {
        int zoom, dx, dy, pw, ph;
    };
    const Case cases[] = {
        {1, 0, 0, 150, 100},   {1, -50, -20, 150, 100}, {1, 30, 10, 150, 100}, {1, -149, 5, 150, 100},
        {1, 200, 0, 150, 100}, {1, 0, 0, 60, 40},       {2, 0, 0, 150, 100},   {2, -7, -3, 150, 100},
        {3, 5, 4, 30, 20},     {3, -25, -1, 30, 20},
    };
    for (const Case& k : cases) {
        fond = CodedPicture(k.pw, k.ph);
        state.FacteurZoom = k.zoom;
        state.DeltaX = k.dx;
        state.DeltaY = k.dy;
        fw::Picture& shown = Render();
        const fw::Picture& view = *canvas.ImageDessinee();
        ASSERT_EQ(view.Width(), 120);
        ASSERT_EQ(view.Height(), 80);
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const fw::Color want = Expected(x, y, k.zoom, k.dx, k.dy, k.pw, k.ph);
                if (view.Pixel(x, y) != want || shown.Pixel(x, y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "zoom " << k.zoom << " delta " << k.dx << "," << k.dy << " picture " << k.pw;
    }
}

TEST_F(CanvasFixture, AnotherZoomTakesWholeSourcePixelsNeverBlends) {
    fond = CodedPicture(150, 100);
    state.FacteurZoom = 1.5;
    state.DeltaX = -11;
    state.DeltaY = 6;
    const fw::Picture& view = Render();
    int blended = 0;
    for (int y = 10; y < 80; ++y)  // rows 0..8 are the margin above the picture
        for (int x = 0; x < 120; ++x) {
            const int c = static_cast<int>(x / 1.5) - state.DeltaX, r = static_cast<int>(y / 1.5) - state.DeltaY;
            bool found = false;
            for (int dc = -1; dc <= 1 && !found; ++dc)
                for (int dr = -1; dr <= 1 && !found; ++dr) found = view.Pixel(x, y) == Code(c + dc, r + dr);
            if (!found) ++blended;
        }
    EXPECT_EQ(blended, 0);
    EXPECT_EQ(view.Pixel(5, 3), kBack);  // DebutDessinV = ceil(1.5 * 6) = 9
    EXPECT_EQ(state.DebutDessinV, 9);
}

TEST_F(CanvasFixture, WithoutAPictureTheViewIsTheBackgroundAndTheLayoutStays) {
    state.TroncatureH = 7;
    state.LargeurImageSource = 33;
    state.ScrollHMaximum = 12;
    const fw::Picture& shown = Render();
    for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 120; x += 7) ASSERT_EQ(shown.Pixel(x, y), kBack) << x << "," << y;
    EXPECT_EQ(state.TroncatureH, 7);
    EXPECT_EQ(state.LargeurImageSource, 33);
    EXPECT_EQ(state.ScrollHMaximum, 12);
}

TEST_F(CanvasFixture, TheViewPictureIsReusedUnlessSomeoneHoldsIt) {
    fond = CodedPicture(150, 100);
    Render();
    const fw::Picture* first = canvas.ImageDessinee().get();
    state.DeltaX = -3;
    Render();
    EXPECT_EQ(canvas.ImageDessinee().get(), first);  // panning allocates no new picture

    fw::PicturePtr held = canvas.ImageDessinee();
    state.DeltaX = -10;
    Render();
    EXPECT_NE(canvas.ImageDessinee().get(), held.get());
    EXPECT_EQ(held->Pixel(0, 0), Code(3, 0));  // the held rendering is left as it was
    EXPECT_EQ(canvas.ImageDessinee()->Pixel(0, 0), Code(10, 0));

    canvas.SetBounds(0, 0, 90, 50);
    Render();
    EXPECT_EQ(canvas.ImageDessinee()->Width(), 90);
    EXPECT_EQ(canvas.ImageDessinee()->Height(), 50);
}

TEST_F(CanvasFixture, MaskCompositeGoesOverTheViewAndFollowsItsPictures) {
    fond = CodedPicture(150, 100);
    canvas.ImageMasque1 = Filled(120, 80, kRed);
    canvas.ImageMasque2 = Filled(120, 80, kWhite);
    canvas.ImageMasque2->Graphics().ForeColor = kBlack;
    canvas.ImageMasque2->Graphics().FillRect(0, 0, 60, 80);  // the left half shows the overlay

    state.DessinMasque = true;
    fw::Picture& shown = Render();
    EXPECT_EQ(shown.Pixel(10, 40), kRed);
    EXPECT_EQ(shown.Pixel(90, 40), Code(90, 40));

    // A changed mask and a changed overlay show at the next rendering.
    canvas.ImageMasque2->Graphics().FillRect(0, 0, 120, 80);
    Render();
    EXPECT_EQ(shown.Pixel(90, 40), kRed);
    canvas.ImageMasque1->Graphics().ForeColor = kGreen;
    canvas.ImageMasque1->Graphics().FillRect(0, 0, 120, 80);
    Render();
    EXPECT_EQ(shown.Pixel(10, 40), kGreen);
    canvas.ImageMasque1 = Filled(120, 80, kRed);  // a new picture
    Render();
    EXPECT_EQ(shown.Pixel(10, 40), kRed);

    // The grid goes over the composite.
    state.DessinGrille = true;
    Render();
    EXPECT_EQ(shown.Pixel(0, 40), kWhite);
    EXPECT_EQ(shown.Pixel(1, 40), kBlack);
    EXPECT_EQ(shown.Pixel(10, 40), kRed);
    state.DessinGrille = false;

    // Off, or with either picture missing, there is no composite.
    state.DessinMasque = false;
    Render();
    EXPECT_EQ(shown.Pixel(10, 40), Code(10, 40));
    state.DessinMasque = true;
    canvas.ImageMasque2 = nullptr;
    Render();
    EXPECT_EQ(shown.Pixel(10, 40), Code(10, 40));
}

TEST_F(CanvasFixture, RedrawWithTheMaskShowsTheLastRenderingWithoutRenderingAgain) {
    fond = CodedPicture(150, 100);
    Render();
    state.DeltaX = -20;  // not shown until the next rendering
    canvas.ImageMasque1 = Filled(120, 80, kRed);
    canvas.ImageMasque2 = Filled(120, 80, kWhite);
    canvas.ImageMasque2->Graphics().ForeColor = kBlack;
    canvas.ImageMasque2->Graphics().FillRect(0, 0, 30, 80);
    state.DessinMasque = true;
    fw::PicturePtr target = Filled(120, 80, kGreen);
    canvas.DessinImage_g_Masque(target->Graphics());
    EXPECT_EQ(target->Pixel(10, 10), kRed);
    EXPECT_EQ(target->Pixel(50, 10), Code(50, 10));
    EXPECT_EQ(state.TroncatureH, 0);

    // Before any rendering there is nothing to draw.
    ClasseCanvasImage fresh(window);
    fw::PicturePtr untouched = Filled(20, 20, kGreen);
    fresh.DessinImage_g_Masque(untouched->Graphics());
    EXPECT_EQ(untouched->Pixel(5, 5), kGreen);
}

// Vertical and horizontal grid lines on a surface of w x h, step 100: the
// columns (at row y0) and rows (at column x0) in white and in black.
struct GridLines {
    std::set<int> whiteColumns, blackColumns, whiteRows, blackRows;
};

GridLines ReadGrid(const fw::Picture& p, int x0, int y0) {
    GridLines g;
    for (int x = 0; x < p.Width(); ++x) {
        if (p.Pixel(x, y0) == kWhite) g.whiteColumns.insert(x);
        if (p.Pixel(x, y0) == kBlack) g.blackColumns.insert(x);
    }
    for (int y = 0; y < p.Height(); ++y) {
        if (p.Pixel(x0, y) == kWhite) g.whiteRows.insert(y);
        if (p.Pixel(x0, y) == kBlack) g.blackRows.insert(y);
    }
    return g;
}

std::set<int> Every(int from, int step, int below, int alsoAt = -1) {
    std::set<int> s;
    for (int v = from; v < below; v += step) s.insert(v);
    if (alsoAt >= 0) s.insert(alsoAt);
    return s;
}

TEST_F(CanvasFixture, GridLinesWithTheirInverseCompanions) {
    struct Case {
        int w, h, x0, y0;
    };
    const Case cases[] = {{1208, 585, 50, 50}, {1200, 300, 50, 50}, {50, 40, 20, 20}, {201, 102, 50, 50}};
    for (const Case& k : cases) {
        fw::PicturePtr p = Filled(k.w, k.h, fw::Color(128, 128, 128));
        canvas.DessinGrille(p->Graphics(), 100, kWhite);
        const GridLines g = ReadGrid(*p, k.x0, k.y0);
        // Lines at each multiple of the step, the outline on the last column and row.
        std::set<int> whiteCols = Every(0, 100, k.w, k.w - 1), whiteRows = Every(0, 100, k.h, k.h - 1);
        std::set<int> blackCols, blackRows;
        for (int x : Every(1, 100, k.w))
            if (!whiteCols.count(x)) blackCols.insert(x);
        for (int y : Every(1, 100, k.h))
            if (!whiteRows.count(y)) blackRows.insert(y);
        EXPECT_EQ(g.whiteColumns, whiteCols) << k.w;
        EXPECT_EQ(g.blackColumns, blackCols) << k.w;
        EXPECT_EQ(g.whiteRows, whiteRows) << k.h;
        EXPECT_EQ(g.blackRows, blackRows) << k.h;
        if (k.w == 1208) {
            EXPECT_EQ(whiteCols.size(), 13u + 1u);  // x = 0 .. 1200 and the outline at 1207
            EXPECT_EQ(blackCols.size(), 13u);       // x = 1 .. 1201
            EXPECT_EQ(whiteRows.size(), 6u + 1u);   // y = 0 .. 500 and the outline at 584
            EXPECT_EQ(blackRows.size(), 6u);        // y = 1 .. 501
        }
    }

    // Another colour: the companions take its inverse.
    fw::PicturePtr p = Filled(300, 200, fw::Color(128, 128, 128));
    canvas.DessinGrille(p->Graphics(), 100, fw::Color(200, 10, 60));
    EXPECT_EQ(p->Pixel(100, 50), fw::Color(200, 10, 60));
    EXPECT_EQ(p->Pixel(101, 50), fw::Color(55, 245, 195));
    // A step below 1 is taken as 1: every column carries a line, nothing hangs.
    fw::PicturePtr q = Filled(30, 20, fw::Color(128, 128, 128));
    canvas.DessinGrille(q->Graphics(), 0, kWhite);
    EXPECT_EQ(q->Pixel(13, 7), kWhite);
}

TEST_F(CanvasFixture, TheRenderingDrawsTheGridOnlyWhenAskedTo) {
    canvas.SetBounds(0, 0, 1208, 585);
    fond = CodedPicture(1300, 600);
    state.DessinGrille = true;
    GridLines g = ReadGrid(Render(), 50, 50);
    EXPECT_EQ(g.whiteColumns, Every(0, 100, 1208, 1207));
    EXPECT_EQ(g.whiteRows, Every(0, 100, 585, 584));
    state.DessinGrille = false;
    EXPECT_EQ(Render().Pixel(100, 50), Code(100, 50));
}

// A straight open curve from (x0, y) to (x1, y) with hidden tangent points.
std::shared_ptr<BezierCurve> Straight(double x0, double x1, double y) {
    auto c = std::make_shared<BezierCurve>();
    c->clear();
    c->addPoint(x0, y, 5);
    c->addPoint(x1, y, 5);
    c->points[2].set(x0 + (x1 - x0) / 3, y);
    c->points[3].set(x0 + 2 * (x1 - x0) / 3, y);
    return c;
}

TEST_F(CanvasFixture, BezierCurvesAreDrawnInOrderOverTheView) {
    fond = CodedPicture(150, 100);
    auto notDrawn = Straight(60, 110, 10);  // element 0 is never drawn
    auto first = Straight(20, 100, 40);
    auto second = Straight(20, 60, 60);
    second->points[2].PointVisible = 1;  // its outgoing tangent point lands on the first curve's end
    second->points[2].set(20, 40);
    state.ArrayBezierCurves = {notDrawn, first, second};

    fw::Picture& shown = Render();
    EXPECT_EQ(shown.Pixel(50, 40), Code(50, 40));  // off: nothing drawn
    state.DessinCourbeDeBezier = true;
    Render();
    EXPECT_EQ(shown.Pixel(50, 40), kBlack);                      // the first curve
    EXPECT_EQ(shown.Pixel(60, 60), fw::Color(255, 255, 255));    // the second curve's end mark
    EXPECT_EQ(shown.Pixel(100, 40), fw::Color(255, 255, 255));   // an anchor mark's centre
    EXPECT_EQ(shown.Pixel(98, 38), fw::Color(20, 20, 200));      // and its frame
    EXPECT_EQ(shown.Pixel(20, 40), fw::Color(50, 50, 200));      // the second curve's disc, drawn later
    EXPECT_EQ(shown.Pixel(85, 10), Code(85, 10));                // element 0 left alone
    EXPECT_EQ(shown.Pixel(110, 10), Code(110, 10));
}

TEST_F(CanvasFixture, EachCurveIsDrawnAsItsThickBandUnderItsMedianLine) {
    fond = CodedPicture(150, 100);
    auto c = Straight(10, 110, 40);
    c->EpaisseurTrait = 12;
    c->CouleurTrait = kGreen;
    c->points[1].PointVisible = c->points[4].PointVisible = 0;
    state.ArrayBezierCurves = {nullptr, c};
    state.DessinCourbeDeBezier = true;
    fw::Picture& shown = Render();
    EXPECT_EQ(shown.Pixel(60, 40), kBlack);  // the median line over the band
    for (int y : {35, 37, 43, 45}) EXPECT_EQ(shown.Pixel(60, y), kGreen) << y;
    for (int y : {31, 49}) EXPECT_EQ(shown.Pixel(60, y), Code(60, y)) << y;
    // Neither zoom nor pan moves the curves: they are in canvas pixels.
    state.FacteurZoom = 2;
    state.DeltaX = -5;
    Render();
    EXPECT_EQ(shown.Pixel(60, 40), kBlack);
    EXPECT_EQ(shown.Pixel(60, 45), kGreen);
}

TEST_F(CanvasFixture, TheOverlayDrawsTheCubicTangentsAndMarks) {
    auto c = std::make_shared<BezierCurve>();
    c->clear();
    c->addPoint(20, 70, 5);
    c->addPoint(100, 70, 5);
    c->points[2].set(20, 30);
    c->points[3].set(100, 30);
    state.ArrayBezierCurves = {nullptr, c};
    state.DessinCourbeDeBezier = true;
    fw::Picture& shown = Render();
    // The cubic passes through B(1/2) = (60, 40), not along the chord.
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || shown.Pixel(60 + dx, 40 + dy) == kBlack;
    EXPECT_TRUE(near);
    EXPECT_EQ(shown.Pixel(60, 70), kBack);

    // Horizontal handles: linked tangents in blue-grey, the outgoing one of
    // independent tangents in red; a hidden tangent point gets no line.
    auto h = std::make_shared<BezierCurve>();
    h->clear();
    h->addPoint(10, 20, 5);
    h->addPoint(110, 20, 5);
    h->points[1].TypeTangentes = 2;
    h->points[2].set(40, 20);
    h->points[2].PointVisible = 1;
    h->points[4].TypeTangentes = 1;
    h->points[3].set(80, 20);
    h->points[3].PointVisible = 1;
    state.ArrayBezierCurves = {nullptr, h};
    Render();
    EXPECT_EQ(shown.Pixel(25, 20), fw::Color(255, 0, 0));
    EXPECT_EQ(shown.Pixel(95, 20), fw::Color(100, 100, 200));
    EXPECT_EQ(shown.Pixel(40, 20), fw::Color(50, 50, 200));
    EXPECT_EQ(shown.Pixel(60, 20), kBlack);
    h->points[3].PointVisible = 0;
    Render();
    EXPECT_EQ(shown.Pixel(95, 20), kBlack);  // only the curve itself
    EXPECT_EQ(shown.Pixel(80, 20), kBlack);  // no mark on the hidden point
}

TEST_F(CanvasFixture, FittingAPictureResizesTheCanvasAndCentresIt) {
    canvas.SetBounds(5, 6, 1208, 585);
    struct Case {
        int pw, ph, mode;
        double zoom;
        int width, height;
    };
    const Case cases[] = {{400, 1000, 0, 0.585, 234, 585}, {1000, 400, 0, 1.208, 1208, 483}, {400, 1000, 1, 0.585, 1208, 585}};
    for (const Case& k : cases) {
        canvas.SetBounds(5, 6, 1208, 585);
        fond = CodedPicture(k.pw, k.ph);
        canvas.DessinImagePleinEcran(fond, k.mode);
        EXPECT_DOUBLE_EQ(state.FacteurZoom, k.zoom);
        EXPECT_EQ(canvas.Width(), k.width);
        EXPECT_EQ(canvas.Height(), k.height);
        EXPECT_EQ(canvas.Left(), 5);
        EXPECT_EQ(canvas.Top(), 6);
        ASSERT_TRUE(canvas.Backdrop());
        EXPECT_EQ(canvas.Backdrop()->Width(), k.width);
    }
    // ZoomImage centres a small picture and shows it as the backdrop.
    canvas.SetBounds(0, 0, 300, 200);
    state.FacteurZoom = 1;
    fond = CodedPicture(100, 100);
    canvas.ZoomImage();
    EXPECT_EQ(state.DeltaX, 100);
    EXPECT_EQ(state.DeltaY, 50);
    EXPECT_EQ(canvas.Backdrop()->Pixel(100, 50), Code(0, 0));
    EXPECT_EQ(canvas.Backdrop()->Pixel(99, 50), kBack);
    EXPECT_EQ(canvas.Surface().Pixel(150, 60), Code(50, 10));
}

}  // namespace

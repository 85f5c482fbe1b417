// The drawing canvas's modes, hand panning, centring, fitting and view layout.
#include <gtest/gtest.h>

#include <optional>

#include "controls/CanvasImageState.h"

namespace {

// The state is driven as plain data, with no window. Each row sets ModeActif, then asks for the
// cursor at a press, the cursor at a move or release, and what a drag should do.
TEST(CanvasModes, CursorAndDragByModeIgnoringCase) {
    struct Case {
        const char* mode;
        CanvasCursor atPress, atMove;
        CanvasDragAction drag;
    };
    // Names match whole and in either case. "Mains" begins with "Main" yet gets no hand and no
    // drag, just like the empty name. "Aucun" differs from these two only at the press, where it
    // sets the arrow instead of leaving the cursor alone.
    const Case cases[] = {
        {"Main", CanvasCursor::ClosedHand, CanvasCursor::OpenHand, CanvasDragAction::PanThenForward},
        {"main", CanvasCursor::ClosedHand, CanvasCursor::OpenHand, CanvasDragAction::PanThenForward},
        {"BezierCurve", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Forward},
        {"beziercurve", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Forward},
        {"CadreSelection", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Forward},
        {"CadreSelectionPersVH", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Forward},
        {"CadreSelectionPersV", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Forward},
        {"CADRESELECTIONPERSH", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Forward},
        {"Aucun", CanvasCursor::Arrow, CanvasCursor::Arrow, CanvasDragAction::Nothing},
        {"", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Nothing},
        {"Mains", CanvasCursor::Unchanged, CanvasCursor::Arrow, CanvasDragAction::Nothing},
    };
    for (const Case& k : cases) {
        CanvasImageState s;
        s.ModeActif = k.mode;
        EXPECT_EQ(s.MouseDown(12, 34), k.atPress) << k.mode;
        EXPECT_EQ(s.XDown, 12);
        EXPECT_EQ(s.YDown, 34);
        EXPECT_EQ(s.CursorAtMoveOrRelease(), k.atMove) << k.mode;
        EXPECT_EQ(s.DragAction(), k.drag) << k.mode;
    }
}

TEST(CanvasModes, OpeningValues) {
    CanvasImageState s;
    // Zoom, margins and background start away from the values expected below, so the checks prove
    // that Open resets them.
    s.FacteurZoom = 3;
    s.Marges = true;
    s.CouleurFond = fw::Color(1, 2, 3);
    s.Open(1208, 585);
    EXPECT_EQ(s.FacteurZoom, 1.0);
    EXPECT_FALSE(s.Marges);
    EXPECT_EQ(s.CouleurFond, fw::Color(0, 0, 0));
    EXPECT_EQ(s.AncienneLargeurFenetre, 1208);
    EXPECT_EQ(s.NouvelleHauteurFenetre, 585);
    EXPECT_TRUE(s.DessinGrille);
    EXPECT_FALSE(s.DessinCourbeDeBezier);
}

// One horizontal drag of the hand tool, from x = 600 to x = 600 + move.
struct PanCase {
    const char* label;
    bool marges;
    double zoom;
    int pictureWidth, canvasWidth;
    // The offset is in picture pixels and the move in canvas pixels, so a step is move / zoom:
    // -100 at zoom 0.5 changes the offset by -200.
    int startDelta, move;
    int wantDelta;
};

TEST(CanvasHandPan, HorizontalLimits) {
    // Without margins the offset runs from canvas width / zoom - picture width up to 0: 1208 -
    // 1300 = -92 at zoom 1, 604 - 1000 = -396 at zoom 2. With margins it may go either way, to one
    // less than the larger of picture and view: 1299 for 1300 columns, 1207 for 500 columns in a
    // view of 1208.
    const PanCase cases[] = {
        {"follows the hand", false, 1, 1300, 1208, 0, -40, -40},
        {"right to the last column", false, 1, 1300, 1208, -91, -1, -92},
        {"not beyond it", false, 1, 1300, 1208, -92, -1, -92},
        {"a fast drag stops at the limit", false, 1, 1300, 1208, -10, -500, -92},
        {"no margin at the left", false, 1, 1300, 1208, -10, 30, 0},
        {"back from the limit at once", false, 1, 1300, 1208, -92, 5, -87},
        {"narrower picture never moves", false, 1, 1000, 1208, 0, -30, 0},
        {"narrower picture, other way", false, 1, 1000, 1208, 0, 30, 0},
        {"zoom 2: half the picture pixels", false, 2, 1000, 1208, 0, -100, -50},
        {"zoom 2: limit of a 604-pixel view", false, 2, 1000, 1208, -390, -100, -396},
        {"zoom 0.5: twice the pixels", false, 0.5, 3000, 1208, 0, -100, -200},
        {"offset set outside, step lands inside", false, 1, 1300, 1208, 40, -60, -20},
        {"offset set outside, step stays outside", false, 1, 1300, 1208, 40, -10, 40},
        {"margins: free inside", true, 1, 1300, 1208, 0, 200, 200},
        {"margins: stop below the picture's width", true, 1, 1300, 1208, 1200, 500, 1299},
        {"margins: other side", true, 1, 1300, 1208, -1200, -500, -1299},
        {"margins: the view is the larger", true, 1, 500, 1208, 0, -5000, -1207},
    };
    for (const PanCase& k : cases) {
        CanvasImageState s;
        s.Marges = k.marges;
        s.FacteurZoom = k.zoom;
        // From inside the range a step stops at the limit: -10 + 30 = 20 becomes 0. An offset that
        // starts outside is not pulled in: 40 - 10 = 30 is still outside, so 40 stays, while 40 -
        // 60 = -20 is inside and is taken.
        s.DeltaX = k.startDelta;
        s.DeltaY = 0;
        s.MouseDown(600, 300);
        // The result is true even where the picture cannot move, and the press point still follows
        // the pointer, so the next event measures its step from there and not from the original
        // press.
        EXPECT_TRUE(s.HandPan(600 + k.move, 300, k.canvasWidth, 585, PictureSize{k.pictureWidth, 600})) << k.label;
        EXPECT_EQ(s.DeltaX, k.wantDelta) << k.label;
        EXPECT_EQ(s.DeltaY, 0) << k.label;
        EXPECT_EQ(s.XDown, 600 + k.move) << k.label;
        EXPECT_EQ(s.XDrag, 600 + k.move) << k.label;
    }
}

TEST(CanvasHandPan, VerticalAxisAndSteps) {
    CanvasImageState s;
    s.MouseDown(100, 100);
    const PictureSize picture{1300, 600};
    // 600 rows in a 585-row view: the offset runs from 0 to -15.
    ASSERT_TRUE(s.HandPan(100, 90, 1208, 585, picture));
    EXPECT_EQ(s.DeltaY, -10);
    ASSERT_TRUE(s.HandPan(100, 60, 1208, 585, picture));
    EXPECT_EQ(s.DeltaY, -15);
    ASSERT_TRUE(s.HandPan(100, 62, 1208, 585, picture));  // the overshoot is not kept
    // The step counts from the clamped offset: -15 + 2 = -13. Had the -40 asked for before been
    // kept, the hand would have to come back 25 rows before the picture moved.
    EXPECT_EQ(s.DeltaY, -13);
    EXPECT_EQ(s.YDown, 62);
    // A drag event without movement still renders and forwards.
    EXPECT_TRUE(s.HandPan(100, 62, 1208, 585, picture));
    EXPECT_EQ(s.DeltaY, -13);
    EXPECT_EQ(s.DeltaX, 0);
}

TEST(CanvasHandPan, WithoutAPictureNothingHappens) {
    CanvasImageState s;
    s.ModeActif = "Main";
    s.MouseDown(10, 10);
    // False tells the caller that nothing was panned. The press point and XDrag stay as they were
    // too, so the refused event leaves no trace in the state.
    EXPECT_FALSE(s.HandPan(50, 50, 300, 200, std::nullopt));
    EXPECT_EQ(s.DeltaX, 0);
    EXPECT_EQ(s.XDown, 10);
    EXPECT_EQ(s.XDrag, 0);
}

// HandPan and ComputeLayout must agree on the limit: after a drag far past it, the source
// rectangle has to end exactly on the last column and row. Zoom 1.25 tests the rounding, since
// 1208 / 1.25 = 966.4 is not whole.
TEST(CanvasHandPan, ThePannedViewReachesThePicturesLastColumnAndRow) {
    for (double zoom : {1.0, 2.0, 1.25}) {
        CanvasImageState s;
        s.FacteurZoom = zoom;
        const PictureSize picture{1300, 900};
        s.MouseDown(0, 0);
        s.HandPan(-100000, -100000, 1208, 585, picture);
        const ViewRects r = s.ComputeLayout(1208, 585, picture);
        EXPECT_EQ(r.SourceX + r.SourceWidth, picture.Width) << zoom;
        EXPECT_EQ(r.SourceY + r.SourceHeight, picture.Height) << zoom;
        EXPECT_EQ(r.DestX, 0);
        // The source holds whole picture columns, so the drawing may miss the canvas edge by up to
        // one column, which is zoom canvas pixels wide: 966 columns at 1.25 cover 1207.5.
        EXPECT_GE(r.DestX + r.DestWidth, 1208 - zoom) << zoom;  // no margin at the right either
    }
}

TEST(CanvasZoomImage, CentresUnlessAWidePictureWasPannedLeft) {
    struct Case {
        int pw, ph, cw, ch;
        int dx, dy;
        int wantX, wantY;
    };
    // Centring takes half of canvas minus picture: (300 - 100) / 2 = 100, or (300 - 600) / 2 =
    // -150 for a wider picture. A negative offset survives where the picture is larger than the
    // canvas on that axis, as -40 across and -60 down do.
    const Case cases[] = {
        {100, 100, 300, 200, 0, 0, 100, 50},
        {600, 100, 300, 200, -40, 0, -40, 50},
        {600, 100, 300, 200, 0, 0, -150, 50},
        {600, 100, 300, 200, 25, 7, -150, 50},
        {100, 500, 300, 200, 0, -60, 100, -60},
        {101, 100, 300, 200, 0, 0, 99, 50},  // 99.5 made whole
    };
    for (const Case& k : cases) {
        CanvasImageState s;
        s.DeltaX = k.dx;
        s.DeltaY = k.dy;
        EXPECT_TRUE(s.ZoomImage(k.cw, k.ch, PictureSize{k.pw, k.ph}));
        EXPECT_EQ(s.DeltaX, k.wantX) << k.pw << "x" << k.ph;
        EXPECT_EQ(s.DeltaY, k.wantY) << k.pw << "x" << k.ph;
    }
    CanvasImageState s;
    s.DeltaX = 5;
    EXPECT_FALSE(s.ZoomImage(300, 200, std::nullopt));
    EXPECT_EQ(s.DeltaX, 5);
}

TEST(CanvasFit, ZoomAndSizeThatFitThePicture) {
    struct Case {
        int pw, ph, mode;
        double zoom;
        int width, height;
    };
    // The smaller of the two ratios wins, so the whole picture fits: for 400 x 1000 they are 3.02
    // and 0.585, which gives a width of 400 * 0.585 = 234. With mode 1 the zoom is the same but
    // the canvas keeps its full width.
    const Case cases[] = {
        {400, 1000, 0, 0.585, 234, 585},
        {1000, 400, 0, 1.208, 1208, 483},
        {400, 1000, 1, 0.585, 1208, 585},
        {1208, 585, 0, 1.0, 1208, 585},
    };
    for (const Case& k : cases) {
        CanvasImageState s;
        s.FacteurZoom = 1.5;
        const FittedCanvas f = s.FitPicture(PictureSize{k.pw, k.ph}, 1208, 585, k.mode);
        EXPECT_DOUBLE_EQ(s.FacteurZoom, k.zoom) << k.pw << "x" << k.ph;
        EXPECT_EQ(s.FacteurZoomOld, 1.5);
        EXPECT_EQ(f.Width, k.width) << k.pw << "x" << k.ph;
        EXPECT_EQ(f.Height, k.height) << k.pw << "x" << k.ph;
    }
    CanvasImageState s;
    // A width of 0 allows no ratio, so the zoom becomes 1 and the canvas keeps its width.
    const FittedCanvas f = s.FitPicture(PictureSize{0, 100}, 1208, 585, 0);
    EXPECT_EQ(s.FacteurZoom, 1.0);
    EXPECT_EQ(f.Width, 1208);
}

// A negative offset cuts the picture and a positive one leaves a margin: at -50 the source starts
// at column 50, while at 30 with zoom 1.5 the destination starts at 30 * 1.5 = 45.
TEST(CanvasLayout, SourceAndDestinationRectangles) {
    struct Case {
        const char* label;
        double zoom;
        int dx, dy, sw, sh;
        // Source x, y, width and height, then the same for the destination. A margin uses up part
        // of the view: at zoom 0.5 the view has 1170 rows, 20 of them margin, so 1150 are read and
        // drawn 575 high.
        ViewRects want;
        // tronH counts the columns cut at the left. The scroll maxima are picture size minus view
        // size with the fraction dropped: 600 - 292.5 gives 307. They are negative where the view
        // is larger than the picture.
        int tronH, scrollH, scrollV;
    };
    // Canvas 1208 x 585 throughout.
    const Case cases[] = {
        {"zoom 1, larger source", 1, 0, 0, 1300, 600, {0, 0, 1208, 585, 0, 0, 1208, 585}, 0, 92, 15},
        {"zoom 1, smaller source", 1, 0, 0, 400, 300, {0, 0, 400, 300, 0, 0, 400, 300}, 0, -808, -285},
        {"zoom 1, panned to the end", 1, -92, -15, 1300, 600, {92, 15, 1208, 585, 0, 0, 1208, 585}, 92, 92, 15},
        {"zoom 1, remaining columns end inside", 1, -50, 0, 1000, 600,
         {50, 0, 950, 585, 0, 0, 950, 585}, 50, -208, 15},
        {"zoom 2, cut at the left", 2, -50, 0, 1000, 600, {50, 0, 604, 293, 0, 0, 1208, 586}, 50, 396, 307},
        {"zoom 1.5, margin at the left", 1.5, 30, 0, 400, 300, {0, 0, 400, 300, 45, 0, 600, 450}, 0, -405, -90},
        {"zoom 0.5", 0.5, -100, 20, 3000, 2000, {100, 0, 2416, 1150, 0, 10, 1208, 575}, 100, 584, 830},
        {"picture wholly left of the view", 1, -2000, 0, 1300, 600, {2000, 0, 0, 585, 0, 0, 0, 585}, 2000, 92, 15},
    };
    for (const Case& k : cases) {
        CanvasImageState s;
        s.FacteurZoom = k.zoom;
        s.DeltaX = k.dx;
        s.DeltaY = k.dy;
        const ViewRects r = s.ComputeLayout(1208, 585, PictureSize{k.sw, k.sh});
        EXPECT_EQ(r.SourceX, k.want.SourceX) << k.label;
        EXPECT_EQ(r.SourceY, k.want.SourceY) << k.label;
        // Never negative: with the picture pushed 2000 to the left, 1300 - 2000 leaves a width of
        // 0.
        EXPECT_EQ(r.SourceWidth, k.want.SourceWidth) << k.label;
        EXPECT_EQ(r.SourceHeight, k.want.SourceHeight) << k.label;
        EXPECT_EQ(r.DestX, k.want.DestX) << k.label;
        EXPECT_EQ(r.DestY, k.want.DestY) << k.label;
        EXPECT_EQ(r.DestWidth, k.want.DestWidth) << k.label;
        EXPECT_EQ(r.DestHeight, k.want.DestHeight) << k.label;
        EXPECT_EQ(s.TroncatureH, k.tronH) << k.label;
        EXPECT_EQ(s.ScrollHValue, k.tronH) << k.label;
        EXPECT_EQ(s.ScrollHMaximum, k.scrollH) << k.label;
        EXPECT_EQ(s.ScrollVMaximum, k.scrollV) << k.label;
        EXPECT_EQ(s.ScrollHMinimum, 0);
        EXPECT_DOUBLE_EQ(s.LargeurImageSource, k.want.SourceWidth) << k.label;
        EXPECT_DOUBLE_EQ(s.DebutDessinH, k.want.DestX) << k.label;
    }
}

TEST(CanvasLayout, ANonPositiveZoomIsTakenAsOne) {
    for (double zoom : {0.0, -2.0}) {
        CanvasImageState s;
        s.FacteurZoom = zoom;
        const ViewRects r = s.ComputeLayout(1208, 585, PictureSize{1300, 600});
        EXPECT_EQ(r.SourceWidth, 1208) << zoom;
        EXPECT_EQ(r.DestWidth, 1208) << zoom;
        EXPECT_EQ(s.ScrollHMaximum, 92) << zoom;
    }
}

}  // namespace

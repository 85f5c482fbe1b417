// The selection: its box, the frame drag, the deselection's markers, Select All
// and the release that closes a frame.
#include <gtest/gtest.h>

#include "EditingTestSupport.h"
#include "framework/ui/Graphics.h"

namespace {

using Rows = std::vector<int>;

// Four points: a square of side 50 at (100, 100) and one far corner; 1 and 2
// linked.
void Square(EditDoc& e) {
    // Rows count from 0 while the link strings and the comments speak of points from 1. A '1' at
    // index q of row p links the two, and both rows carry it: "0100" in row 0 names row 1, "1000"
    // in row 1 names row 0. Rows 2 and 3 have no link, so they get the isolated marker colour.
    e.Points({{100, 100}, {150, 100}, {100, 150}, {200, 200}});
    e.SetStrings({"0100", "1000", "0000", "0000"});
}

// The box is the smallest and largest coordinate over the marked rows, with width and height as
// plain differences. One point, or points on one line, therefore give a size of 0, which is
// distinct from the negative size of an empty selection.
TEST(SelectionBox, OfTheSelectedPoints) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        Rows selected;
        double left, top, width, height;
    };
    // The empty box looks like a minimum still at 10000 and a maximum still at 0: 0 - 10000 =
    // -10000. Such starting values must not leak into a real box. With x at -30 and -10 the width
    // is 20; a maximum left at 0 would make it 30.
    const Case cases[] = {
        {"none selected: the empty box", {{5, 5}, {8, 9}}, {}, 10000, 10000, -10000, -10000},
        {"one point", {{5, 7}, {8, 9}}, {0}, 5, 7, 0, 0},
        {"on one horizontal line", {{5, 7}, {8, 7}, {30, 40}}, {0, 1}, 5, 7, 3, 0},
        {"all selected", {{5, 7}, {8, 9}, {-2, 4}}, {0, 1, 2}, -2, 4, 10, 5},
        {"coordinates of 10000 and more count", {{10000, 12000}, {15000, 10000}}, {0, 1}, 10000, 10000, 5000, 2000},
        {"coordinates of 0 and less count", {{-30, -5}, {-10, 0}}, {0, 1}, -30, -5, 20, 5},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        e.Select(c.selected);
        CalculLargeurHauteurSelection(e.doc);
        EXPECT_EQ(e.doc.LeftSelection, c.left) << c.name;
        EXPECT_EQ(e.doc.TopSelection, c.top) << c.name;
        EXPECT_EQ(e.doc.LargeurSelection, c.width) << c.name;
        EXPECT_EQ(e.doc.HauteurSelection, c.height) << c.name;
    }
}

TEST(SelectionFrame, SelectsThePointsShownInsideOrOnItsEdges) {
    struct Case {
        const char* name;
        int32_t deltaX, deltaY;
        // Start and end of the drag in view pixels, in drag order, so that the second corner may
        // be the smaller one on either axis.
        int32_t x1, y1, x2, y2;
        Rows selected;
    };
    // Every frame starts in empty space: a press on a point picks the point.
    const Case cases[] = {
        {"edges inclusive", 0, 0, 100, 170, 150, 100, {0, 1, 2}},
        {"one pixel in from the left edge", 0, 0, 101, 170, 150, 100, {1}},
        {"one pixel in from the top edge", 0, 0, 100, 170, 150, 101, {2}},
        {"dragged up and left", 0, 0, 160, 170, 100, 100, {0, 1, 2}},
        {"dragged down and right", 0, 0, 90, 90, 150, 150, {0, 1, 2}},
        {"zero size", 0, 0, 120, 125, 120, 125, {}},
        {"past the canvas's edges", 0, 0, -50, -50, 5000, 5000, {0, 1, 2, 3}},
        {"empty space", 0, 0, 0, 0, 99, 99, {}},
        {"tested where the pan shows them", -50, -20, 40, 70, 100, 130, {0, 1, 2}},
        {"not where the table holds them", -50, -20, 95, 95, 150, 190, {3}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        Square(e);
        // The pan is added to the table's coordinates before the test. With (-50, -20) the points
        // show at (50, 80), (100, 80), (50, 130) and (150, 180). A frame from (95, 95) to (150,
        // 190) then holds row 3, although the unpanned table would give rows 0, 1 and 2.
        e.doc.CanvasImage1.DeltaX = c.deltaX;
        e.doc.CanvasImage1.DeltaY = c.deltaY;
        e.Frame(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(e.Selected(), c.selected) << c.name;
        // The flag follows the points found, not the existence of a frame: a frame drawn over
        // empty space leaves it false.
        EXPECT_EQ(e.doc.SelectionNonVide, !c.selected.empty()) << c.name;
        // The corners are stored unsorted, for instance "100;170;150;100" with the larger y first.
        // Sorting them in the string would lose the fixed corner that the next drag measures from.
        EXPECT_EQ(e.doc.CadreSelection, fw::Str(c.x1) + ";" + fw::Str(c.y1) + ";" + fw::Str(c.x2) + ";" +
                                            fw::Str(c.y2))
            << c.name << ": the starting corner is kept";
        ASSERT_EQ(e.framesShown.size(), 1u) << c.name;
        EXPECT_EQ(e.framesShown[0], std::make_pair(c.x2, c.y2)) << c.name;
    }
}

// Successive drags share the corner stored at the press. Each one must drop the marks of the drag
// before it as well as add new ones, or a shrinking frame would keep points it no longer holds.
TEST(SelectionFrame, EveryDragRecomputesTheWholeSelection) {
    EditDoc e;
    Square(e);
    e.Frame(90, 90, 160, 160);
    ASSERT_EQ(e.Selected(), (Rows{0, 1, 2}));
    EXPECT_EQ(e.doc.LargeurSelection, 50);
    // Back across the starting corner: only the first point stays inside.
    CanvasImage1_MouseDragIndividuel(e.doc, 80, 80);
    // The frame now spans 80 to 90 on both axes and stops short of the first point at 100.
    EXPECT_EQ(e.Selected(), (Rows{}));
    CanvasImage1_MouseDragIndividuel(e.doc, 120, 120);
    EXPECT_EQ(e.Selected(), (Rows{0}));
    EXPECT_EQ(e.doc.CadreSelection, "90;90;120;120");
    EXPECT_EQ(e.doc.LeftSelection, 100);
    // A single point gives a width of 0 while the selection still counts as non-empty, so the
    // width alone does not tell whether something is selected.
    EXPECT_EQ(e.doc.LargeurSelection, 0);
    CanvasImage1_MouseDragIndividuel(e.doc, 0, 0);
    EXPECT_FALSE(e.doc.SelectionNonVide);
    // The box is recomputed for an empty result too; otherwise the width of the previous drag
    // would survive here.
    EXPECT_EQ(e.doc.LargeurSelection, -10000);
}

TEST(SelectionFrame, DrawsEveryPointsMarkerInTheViewAtItsShownPlace) {
    EditDoc e;
    Square(e);
    // The two shifts differ in size and sign, so swapped axes or a wrong sign would show in the
    // marker positions.
    e.doc.CanvasImage1.DeltaX = 7;
    e.doc.CanvasImage1.DeltaY = -4;
    e.Frame(130, 100, 100, 90);  // holds point 1 only, shown at (107, 96)
    ASSERT_EQ(e.viewMarkers.size(), 4u);
    // Being selected takes precedence over being linked: row 0 has a link but shows the selection
    // colour, while its neighbour, outside the frame, keeps the linked one.
    const fw::Color expected[] = {kMarqueurSelectionne, kMarqueurLie, kMarqueurIsole, kMarqueurIsole};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(e.viewMarkers[r].fill, expected[r]) << r;
        // The marker's corner lies 3 pixels left of and above the shown point. Row 0 gives 100 + 7
        // - 3 = 104 across and 100 - 4 - 3 = 93 down.
        EXPECT_EQ(e.viewMarkers[r].left, fw::ToInt32(e.doc.ListBoxPointsGraphe.X(r) + 7 - 3)) << r;
        EXPECT_EQ(e.viewMarkers[r].top, fw::ToInt32(e.doc.ListBoxPointsGraphe.Y(r) - 4 - 3)) << r;
    }
    EXPECT_EQ(e.redraws, 0) << "a drag recomputes nothing";
}

TEST(SelectionFrame, OtherToolsDragNothing) {
    for (int tool : {0, 1, 2, 4, 5, 15}) {
        EditDoc e;
        Square(e);
        e.Tool(tool);
        // A frame that could be continued: dragged from (0, 0) to (500, 500) it would hold all
        // four points. The empty selection below therefore comes from the tool in use, not from a
        // lack of a starting corner.
        e.doc.CadreSelection = "0;0;0;0";
        CanvasImage1_MouseDragIndividuel(e.doc, 500, 500);
        EXPECT_EQ(e.Selected(), (Rows{})) << tool;
        EXPECT_FALSE(e.doc.SelectionNonVide) << tool;
        EXPECT_TRUE(e.viewMarkers.empty() && e.framesShown.empty()) << tool;
        EXPECT_EQ(e.doc.CadreSelection, "0;0;0;0") << tool;
    }
}

TEST(SelectionFrame, ADragWithoutAStartedFrameStartsAtThePointer) {
    EditDoc e;
    Square(e);
    e.Tool(3);
    // No press comes before this drag, so the pointer becomes both corners. The frame has no size,
    // yet its inclusive edges hold the point exactly under it. A start at (0, 0) would have taken
    // row 0 as well.
    CanvasImage1_MouseDragIndividuel(e.doc, 150, 100);
    EXPECT_EQ(e.doc.CadreSelection, "150;100;150;100");
    EXPECT_EQ(e.Selected(), (Rows{1})) << "not the whole area from the canvas's corner";
}

TEST(Deselection, DrawsUnselectedMarkersAndResetsTheSelection) {
    EditDoc e;
    Square(e);
    e.Picture(300, 300);
    e.Select({0, 2});
    // Everything the deselection resets is first given another value, here and in the lines below,
    // so that each later check can fail if its reset is dropped.
    e.doc.SelectionNonVide = e.doc.SelectionCopieNonVide = e.doc.PremierPointChoisi = true;
    e.doc.OvalPointGrapheClique = true;
    e.doc.CanvasMobile = {40, 50, 71, 71};
    e.doc.OvalDeuxiemePointSelectionne = {60, 70, 7, 7};
    Globals::PatternReduit = fw::Picture::New(4, 4);
    DeselectionnerTousLesPoints(e.doc);

    EXPECT_EQ(e.Selected(), (Rows{}));
    EXPECT_FALSE(e.doc.SelectionNonVide || e.doc.SelectionCopieNonVide || e.doc.PremierPointChoisi ||
                 e.doc.OvalPointGrapheClique);
    EXPECT_EQ(Globals::PatternReduit, nullptr);
    EXPECT_EQ(e.doc.CanvasSelection.Left, -100);
    EXPECT_EQ(e.doc.CanvasSelection.Width, 10);
    EXPECT_EQ(e.doc.CanvasMobile.Left, -100);
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Top, -100);
    EXPECT_EQ(e.cleared, 1);
    // Linked points red, points without links yellow, outlined in black.
    EXPECT_EQ(e.PixelAt(100, 100), kMarqueurLie);
    EXPECT_EQ(e.PixelAt(150, 100), kMarqueurLie);
    // This row was selected and has no link, so its marker must be coloured after the marks are
    // cleared; coloured before, it would still show the selection colour.
    EXPECT_EQ(e.PixelAt(100, 150), kMarqueurIsole);
    EXPECT_EQ(e.PixelAt(200, 200), kMarqueurIsole);
    // Seven pixels left of the last point is outside its marker, so the picture's own colour must
    // remain.
    EXPECT_EQ(e.PixelAt(193, 200), fw::Color(10, 20, 30));
}

TEST(Deselection, ManyMarkersAtOnceGiveThePixelsOfDrawingThemOneByOne) {
    // Hundreds of points 4 pixels apart, so that the markers overlap and the
    // order they are painted in shows; linked and isolated ones mixed, with
    // and without smoothing.
    for (bool lisse : {true, false}) {
        EditDoc e;
        std::vector<std::pair<double, double>> points;
        std::vector<std::string> liens;
        const int n = 24;
        // Odd lines are shifted right by one pixel, which varies the overlaps. The largest
        // coordinates are 10 + 4 * 23 + 1 = 103 across and 102 down, so all markers fit in the 130
        // x 130 picture.
        for (int i = 0; i < n * n; ++i) points.emplace_back(10 + 4 * (i % n) + (i / n) % 2, 10 + 4 * (i / n));
        e.Points(points);
        for (int i = 0; i < n * n; ++i) {
            std::string l(n * n, '0');
            // Rows go in threes: the first and second link to each other, the third stays
            // isolated. Neighbouring markers thus differ in colour, and a change in painting order
            // alters pixels.
            if (i % 3 == 0 && i + 1 < n * n) l[i + 1] = '1';
            if (i % 3 == 1) l[i - 1] = '1';
            liens.push_back(l);
        }
        e.SetStrings(liens);
        e.Picture(130, 130);
        e.doc.CanvasImage1.ImageFond->Graphics().AntiAlias = lisse;
        // The reference is cloned before any marker is drawn, so both pictures start from the same
        // pixels.
        fw::PicturePtr attendue = e.doc.CanvasImage1.ImageFond->Clone();
        attendue->Graphics().AntiAlias = lisse;
        for (int i = 0; i < n * n; ++i) {
            const fw::Color c = CouleurMarqueur(e.doc, i);
            // The single-marker routine draws on the document's own picture. The reference takes
            // that place for one call and is swapped back at once, leaving the document's picture
            // untouched until the batch draws on it.
            std::swap(e.doc.CanvasImage1.ImageFond, attendue);
            DessinMarqueurPoint(e.doc, points[i].first, points[i].second, c);
            std::swap(e.doc.CanvasImage1.ImageFond, attendue);
        }
        DeselectionnerTousLesPoints(e.doc);
        fw::Picture& vue = *e.doc.CanvasImage1.ImageFond;
        int differents = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 130; ++x) differents += vue.Pixel(x, y) != attendue->Pixel(x, y);
        EXPECT_EQ(differents, 0) << (lisse ? "smoothed" : "not smoothed");
        // The batch must leave a black pen one pixel wide, or the last marker's settings would
        // carry over into later drawing on this picture.
        EXPECT_EQ(vue.Graphics().ForeColor, fw::Color(0, 0, 0));
        EXPECT_EQ(vue.Graphics().PenWidth, 1);
    }
}

TEST(Deselection, IsolatedPointsStayYellowAfterTheGraphShrinks) {
    EditDoc e;
    Square(e);
    e.Picture(300, 300);
    e.Tool(1);
    // Erasing a row must also take its character out of every other link string. Row 0 goes from
    // "0100" to "000"; were the '1' left in place, it would name the former third point and both
    // would turn red.
    CanvasImage1_MouseDownIndividuel(e.doc, 150, 100);  // erases point 2 and its link
    ASSERT_EQ(e.Count(), 3);
    DeselectionnerTousLesPoints(e.doc);
    EXPECT_EQ(e.PixelAt(100, 100), kMarqueurIsole) << "its only link went with point 2";
    EXPECT_EQ(e.PixelAt(200, 200), kMarqueurIsole);
}

TEST(Deselection, WithoutACanvasPictureDrawsNothing) {
    EditDoc e;
    Square(e);
    e.Select({1});
    // No picture was set up for this document, so the drawing step has to be skipped while the
    // marks are still cleared.
    DeselectionnerTousLesPoints(e.doc);
    EXPECT_EQ(e.Selected(), (Rows{}));
}

TEST(SelectAll, MarksEveryPointAndPlacesTheFloatingCopy) {
    EditDoc e;
    Square(e);
    e.Picture(300, 300);
    e.Tool(15);
    e.doc.CanvasLiaison[4].EtatBouton = true;
    // Button 10 is the pressed one that must be released: it is absent from the expected list
    // below, whereas 4 and 15 stay and 3 is added.
    e.doc.CanvasLiaison[10].EtatBouton = true;
    e.doc.SelectionCopieNonVide = true;
    e.Select({1});
    SelectionnerTousLesPoints(e.doc, {400, 250});

    EXPECT_EQ(e.Selected(), (Rows{0, 1, 2, 3}));
    EXPECT_EQ(e.Pressed(), (Rows{3, 4, 15})) << "erase link and the hand keep their state";
    EXPECT_TRUE(e.buttonLooks.empty()) << "states only: the palette keeps its look";
    EXPECT_TRUE(e.doc.SelectionNonVide);
    EXPECT_FALSE(e.doc.SelectionCopieNonVide);
    EXPECT_EQ(e.doc.LeftSelection, 100);
    EXPECT_EQ(e.doc.LargeurSelection, 100);
    EXPECT_EQ(e.PixelAt(200, 200), kMarqueurSelectionne);
    const ControleFlottant& c = e.doc.CanvasSelection;
    // The copy's corner sits 10 pixels left of and above the pointer passed in: 400 - 10 and 250 -
    // 10. Its size is that of the box from 100 to 200.
    EXPECT_EQ(std::make_tuple(c.Left, c.Top, c.Width, c.Height), std::make_tuple(390, 240, 100, 100));
    ASSERT_NE(e.doc.CanvasSelectionImage, nullptr);
    EXPECT_EQ(e.doc.CanvasSelectionImage->Pixel(0, 50), kMarqueurSelectionne) << "outlined in green";
    EXPECT_EQ(e.doc.CanvasSelectionImage->Pixel(50, 50), fw::Color(10, 20, 30)) << "the canvas picture's pixels";
    EXPECT_EQ(e.menus, 1);
    EXPECT_EQ(e.redraws, 0);
}

TEST(SelectAll, AFlatSelectionMakesNoPictureAndStaysPending) {
    EditDoc e;
    e.Points({{10, 40}, {90, 40}});
    e.Picture(200, 200);
    // Both points have y = 40, so the box is 80 wide and 0 high and there is no area to copy.
    // Unlike the release of a frame with such a box, this keeps the selection and still updates
    // the menus.
    SelectionnerTousLesPoints(e.doc, {50, 50});
    EXPECT_TRUE(e.doc.SelectionNonVide);
    EXPECT_EQ(e.doc.CanvasSelectionImage, nullptr);
    EXPECT_EQ(e.doc.CanvasSelection.Top, -100) << "left where it was";
    EXPECT_EQ(e.menus, 1);
}

TEST(FrameRelease, CopiesTheBoxAndReleasesTheTool) {
    EditDoc e;
    Square(e);
    e.Picture(300, 300);
    // A pixel of the box's interior to recognise in the copy.
    e.doc.CanvasImage1.ImageFond->SetPixel(120, 130, fw::Color(1, 2, 3));
    Globals::Pattern = fw::Picture::New(300, 300);
    Globals::Pattern->SetPixel(70, 80, fw::Color(9, 8, 7));
    // The pattern's origin is at (50, 50) on the canvas, so the box corner (100, 100) falls on
    // pattern pixel (50, 50). Pattern pixel (70, 80) thus lands at (20, 30) in the reduced tile,
    // the same place as the canvas pixel (120, 130) in the copy.
    e.doc.MotifTissusCoinHautGauche = "50;50";
    e.doc.CanvasImage1.DessinMasque = true;
    e.Frame(90, 90, 160, 160);
    CanvasImage1_MouseUpIndividuel(e.doc, 160, 160);

    ASSERT_NE(e.doc.CanvasSelectionImage, nullptr);
    const fw::Picture& copy = *e.doc.CanvasSelectionImage;
    EXPECT_EQ(copy.Width(), 50);
    EXPECT_EQ(copy.Height(), 50);
    EXPECT_EQ(copy.Pixel(20, 30), fw::Color(1, 2, 3));
    EXPECT_EQ(copy.Pixel(49, 10), kMarqueurSelectionne);
    ASSERT_NE(Globals::PatternReduit, nullptr);
    EXPECT_EQ(Globals::PatternReduit->Width(), 50);
    EXPECT_EQ(Globals::PatternReduit->Pixel(20, 30), fw::Color(9, 8, 7)) << "the tile from (100 - 50, 100 - 50)";
    EXPECT_FALSE(e.doc.CanvasLiaison[3].EtatBouton);
    EXPECT_EQ(e.buttonLooks.back(), std::make_pair(std::string("CanvasLiaison"), 3));
    EXPECT_EQ(e.doc.CanvasSelection.Left, -100) << "parked until the mouse moves";
    EXPECT_FALSE(e.doc.CanvasImage1.DessinMasque);
    EXPECT_TRUE(e.doc.SelectionNonVide) << "the move stays pending";
    EXPECT_EQ(e.Selected(), (Rows{0, 1, 2}));
    EXPECT_EQ(e.repaints, 1);
    EXPECT_EQ(e.redraws, 0);
}

TEST(FrameRelease, WithoutAPictureToMakeTheSelectionIsCleared) {
    EditDoc e;
    Square(e);
    e.Picture(300, 300);
    e.Frame(90, 90, 110, 110);  // one point: a box without area
    // The drag alone does select the point, so the cleared state further down is the work of the
    // release.
    ASSERT_TRUE(e.doc.SelectionNonVide);
    CanvasImage1_MouseUpIndividuel(e.doc, 105, 105);
    EXPECT_FALSE(e.doc.SelectionNonVide);
    EXPECT_EQ(e.Selected(), (Rows{}));
    EXPECT_FALSE(e.doc.CanvasLiaison[3].EtatBouton);
    EXPECT_EQ(e.repaints, 1);
}

TEST(FrameRelease, ByTool) {
    struct Case {
        int tool;
        bool selectionPending;
        int redraws;
        bool frameToolAfter;
    };
    const Case cases[] = {
        {3, false, 0, false},  // a click without a drag: released all the same
        {2, false, 1, false},  // the move tool recomputes at every release
        {0, true, 0, false},   {5, true, 0, false}, {15, true, 0, false},
    };
    for (const Case& c : cases) {
        EditDoc e;
        Square(e);
        e.Picture(300, 300);
        e.Tool(c.tool);
        // The flag is set without marking rows or computing a box. For the tools other than the
        // frame, a release must leave such a pending selection without a picture and without a
        // recomputation.
        e.doc.SelectionNonVide = c.selectionPending;
        CanvasImage1_MouseUpIndividuel(e.doc, 10, 10);
        EXPECT_EQ(e.redraws, c.redraws) << c.tool;
        EXPECT_EQ(e.doc.CanvasLiaison[3].EtatBouton, c.frameToolAfter) << c.tool;
        EXPECT_EQ(e.doc.CanvasSelectionImage, nullptr) << c.tool;
        EXPECT_EQ(e.repaints, 1) << c.tool;
        EXPECT_EQ(e.menus, 1) << c.tool;
        if (c.tool == 2) {
            EXPECT_TRUE(e.FlagsSet());
        }
    }
}

TEST(FrameRelease, AfterSelectAllTheMovingClickReleasesTheFrameTool) {
    EditDoc e;
    Square(e);
    e.Picture(300, 300);
    SelectionnerTousLesPoints(e.doc, {0, 0});
    // The corner again trails the pointer by 10 pixels. The box began at (100, 100), so the move
    // adds 130 on both axes and row 0 ends at (230, 230). Select All pressed the frame button
    // itself, hence the check that this click lets it go.
    e.Click(240, 240);  // moves the selection's corner to (230, 230)
    EXPECT_EQ(e.Coordinates()[0], std::make_pair(230.0, 230.0));
    EXPECT_FALSE(e.doc.CanvasLiaison[3].EtatBouton);
    EXPECT_FALSE(e.doc.SelectionNonVide);
    EXPECT_EQ(e.redraws, 1);
}

}  // namespace

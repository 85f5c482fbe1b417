// The tool palette and the canvas's mouse events: the palette's resets, the hit
// window, what a press does with each tool, Bezier picking and the mouse-move
// feedback.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EditingTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using Coords = std::vector<std::pair<double, double>>;
using Rows = std::vector<int>;

// Before the press the companion flags are set to the opposite of their reset value, so a flag
// that was merely left alone can be told from one that was reset.
TEST(ToolPalette, EachPressLeavesOneToolAndResetsItsCompanions) {
    // Expected state after pressing tool k. Tools 0 to 2 keep the selection and the others drop
    // it; the vertex button, pressed at the start, survives only with tools 5 to 15.
    struct Case {
        int k;
        bool clearsSelection;
        bool aucunLien;  // from a start of false
        bool vertexPressed;
        const char* mode;
    };
    std::vector<Case> cases = {
        {0, false, true, false, ""}, {1, false, true, false, ""}, {2, false, true, false, ""},
        {3, true, true, false, ""},  {4, true, false, false, ""}, {15, true, false, true, "Main"},
    };
    // Tools 5 to 14 share one expectation: they clear the selection, keep the vertex button and
    // leave a link choice in force.
    for (int k = 5; k <= 14; ++k) cases.push_back({k, true, false, true, ""});
    for (const Case& c : cases) {
        EditDoc e;
        e.Points({{10, 10}, {50, 50}});
        e.Select({1});
        e.doc.SelectionNonVide = e.doc.SelectionCopieNonVide = true;
        e.doc.PremierPointChoisi = true;
        e.doc.AucunLienChoisi = false;
        e.doc.CanvasSommet.EtatBouton = true;
        e.doc.CanvasPolygone[0].EtatBouton = e.doc.CanvasPolygone[1].EtatBouton = true;
        e.doc.DessinerUnPolygone = true;
        e.doc.CheckBoxSierpinski.Value = e.doc.CheckBoxRelierAuCentre.Value = true;
        e.doc.BoutonBezier.EtatBouton = true;
        e.doc.CanvasImage1.DessinMasque = e.doc.CanvasImage1.DessinCourbeDeBezier = true;
        e.doc.CanvasImage1.ModeActif = "CadreSelection";
        // Another tool is pressed first, 7 or, when 7 is under test, 8. The press therefore has a
        // button to release.
        e.Tool(c.k == 7 ? 8 : 7);
        CanvasLiaison_MouseDown_Individuel(e.doc, c.k);

        EXPECT_EQ(e.Pressed(), (Rows{c.k})) << c.k;
        EXPECT_EQ(e.doc.SelectionNonVide, !c.clearsSelection) << c.k;
        EXPECT_EQ(e.doc.SelectionCopieNonVide, !c.clearsSelection) << c.k;
        EXPECT_EQ(e.Selected(), c.clearsSelection ? Rows{} : Rows{1}) << c.k;
        // Tool 2 keeps the selection but still forgets the held first point, so its next press
        // picks a point instead of placing one.
        EXPECT_EQ(e.doc.PremierPointChoisi, !c.clearsSelection && c.k != 2) << c.k;
        EXPECT_EQ(e.doc.AucunLienChoisi, c.aucunLien) << c.k;
        EXPECT_EQ(e.doc.CanvasSommet.EtatBouton, c.vertexPressed) << c.k;
        EXPECT_FALSE(e.doc.CanvasPolygone[0].EtatBouton || e.doc.CanvasPolygone[1].EtatBouton) << c.k;
        EXPECT_FALSE(e.doc.DessinerUnPolygone || e.doc.CheckBoxSierpinski.Value || e.doc.CheckBoxRelierAuCentre.Value)
            << c.k;
        EXPECT_FALSE(e.doc.BoutonBezier.EtatBouton) << c.k;
        EXPECT_FALSE(e.doc.CanvasImage1.DessinMasque || e.doc.CanvasImage1.DessinCourbeDeBezier) << c.k;
        EXPECT_EQ(e.doc.CanvasImage1.ModeActif, c.mode) << c.k;
        // The cursor and the check boxes are each announced once per press, and changing tool
        // redraws nothing.
        EXPECT_EQ(e.arrows, 1) << c.k;
        EXPECT_EQ(e.checkBoxes, 1) << c.k;
        EXPECT_EQ(e.redraws, 0) << c.k;
    }
}

TEST(ToolPalette, TheHandKeepsTheLinkChoice) {
    EditDoc e;
    // The table above starts tool 15 from false and expects false; starting from true here shows
    // that the flag is left alone rather than set.
    e.doc.AucunLienChoisi = true;
    CanvasLiaison_MouseDown_Individuel(e.doc, 15);
    EXPECT_TRUE(e.doc.AucunLienChoisi);
    CanvasLiaison_MouseDown_Individuel(e.doc, 15);
    EXPECT_EQ(e.Pressed(), (Rows{15})) << "pressing the pressed tool leaves it pressed";
}

// The hit window of a point at (200, 200), with the pan offset applied: a press
// and a hover see the same window.
TEST(HitWindow, Boundaries) {
    // The window is open at 10 to the left and right, and reaches 12 up but only 6 down, both
    // included. Each edge is tried with the last offset that hits and the first that misses.
    struct Case {
        const char* name;
        int32_t gx, gy;
        bool hit;
    };
    const Case cases[] = {
        {"on the point", 200, 200, true},     {"9 right", 209, 200, true},   {"10 right", 210, 200, false},
        {"9 left", 191, 200, true},           {"10 left", 190, 200, false},  {"12 above", 200, 188, true},
        {"13 above", 200, 187, false},        {"6 below", 200, 206, true},   {"7 below", 200, 207, false},
        {"corner inside", 209, 206, true},    {"corner outside", 209, 207, false},
    };
    // Mouse positions include the pan: with (-50, -20) the point at (200, 200) is met at (150,
    // 180). Running each case under three pans shows that the offset is taken out before the
    // comparison.
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{-50, -20}, std::pair{33, 12}}) {
        for (const Case& c : cases) {
            EditDoc e;
            e.Points({{200, 200}});
            e.doc.CanvasImage1.DeltaX = dx;
            e.doc.CanvasImage1.DeltaY = dy;
            const int32_t x = c.gx + dx, y = c.gy + dy;
            CanvasImage1_MouseMoveIndividuel(e.doc, x, y);
            // A left edge of -10 is the parked position of the hover marker, so any other value
            // means the point was found. The hover comes before the press and before a tool is
            // chosen, so it is judged on its own.
            EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Left != -10, c.hit) << c.name << " pan " << dx;
            e.Tool(5);
            CanvasImage1_MouseDownIndividuel(e.doc, x, y);
            // Tool 5 selects and holds the point it hits, so one press shows the hit in three
            // places: the selected row, the clicked flag and the held first point.
            EXPECT_EQ(e.Selected() == Rows{0}, c.hit) << c.name << " pan " << dx;
            EXPECT_EQ(e.doc.OvalPointGrapheClique, c.hit) << c.name << " pan " << dx;
            EXPECT_EQ(e.doc.PremierPointChoisi, c.hit) << c.name << " pan " << dx;
        }
    }
}

TEST(HitWindow, TheHighestNumberWins) {
    // The press at (102, 100) is 2 to the right of the first point and 3 left, 2 above the second,
    // so it lies in both windows.
    EditDoc e;
    e.Points({{100, 100}, {105, 102}, {300, 300}});
    e.Tool(5);
    CanvasImage1_MouseDownIndividuel(e.doc, 102, 100);
    EXPECT_EQ(e.Selected(), (Rows{1}));
    // Rows count from 0 but the held point's number counts from 1, so row 1 is point 2.
    EXPECT_EQ(e.doc.IndexPremierPoint, 2);
    CanvasImage1_MouseMoveIndividuel(e.doc, 102, 100);
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Left, 105 - 3);
}

TEST(MouseDown, EachToolOnPointsAndEmptySpace) {
    // P1 (100, 100), P2 (200, 100), P3 (100, 200); P1 and P2 linked.
    const PositionCanvas P1{100, 100}, P2{200, 100}, P3{100, 200}, E{300, 300};
    const Coords base{{100, 100}, {200, 100}, {100, 200}};
    // One string per point and one digit per partner: "010" links the first point to the second.
    // Links are symmetric, so an edit changes the digit in two strings.
    const Strings links{"010", "100", "000"};
    // Each case gives the clicks in order and the full state they must leave, so an unwanted side
    // effect shows as well as a missing one.
    struct Case {
        const char* name;
        int tool;
        std::vector<PositionCanvas> presses;
        Coords coords;
        Strings strings;
        Rows selected;
        bool firstPointHeld;
        int redraws;
        Rows pressed;
    };
    // Adding a point lengthens every string by one zero and appends a new string; erasing removes
    // the point's digit from the others. The linking tools write their own digit: 1 for tool 5, 2
    // for tool 10, 3 for tool 6 and 4 for tool 11, while tool 4 writes 0. A first point stays held
    // across a press in empty space, as the case with tool 6 shows.
    const Case cases[] = {
        {"create: empty space adds a point", 0, {E}, {{100, 100}, {200, 100}, {100, 200}, {300, 300}},
         {"0100", "1000", "0000", "0000"}, {}, false, 0, {0}},
        {"create: a point is only marked", 0, {P2}, base, links, {1}, false, 0, {0}},
        {"create: after a hit the next press only clears it", 0, {P2, E}, base, links, {1}, false, 0, {0}},
        {"create: the press after that adds", 0, {P2, E, E}, {{100, 100}, {200, 100}, {100, 200}, {300, 300}},
         {"0100", "1000", "0000", "0000"}, {1}, false, 0, {0}},
        {"erase: a hit erases the point and its links", 1, {P2}, {{100, 100}, {100, 200}}, {"00", "00"}, {}, false, 1,
         {1}},
        {"erase: empty space erases nothing", 1, {E}, base, links, {}, false, 0, {1}},
        // The move redraws, and so does every release of the move tool.
        {"move: pick, then place", 2, {P2, E}, {{100, 100}, {300, 300}, {100, 200}}, links, {}, false, 3, {2}},
        {"move: empty space without a pick", 2, {E}, base, links, {}, false, 1, {2}},
        {"frame: empty space", 3, {E}, base, links, {}, false, 0, {}},
        {"frame: a hit marks the point", 3, {P2}, base, links, {1}, true, 0, {}},
        {"link +: first point held", 5, {P1}, base, links, {0}, true, 0, {5}},
        {"link +: second point links", 5, {P2, P3}, base, {"010", "101", "010"}, {}, false, 1, {5}},
        {"link -", 10, {P1, P3}, base, {"012", "100", "200"}, {}, false, 1, {10}},
        {"longitudinal wall", 11, {P2, P3}, base, {"010", "104", "040"}, {}, false, 1, {11}},
        {"transverse wall across a press in empty space", 6, {P1, E, P3}, base, {"013", "100", "300"}, {}, false, 1,
         {6}},
        {"erase link", 4, {P2, P1}, base, {"000", "000", "000"}, {}, false, 1, {4}},
        {"hand: presses change nothing", 15, {P2, E, P1}, base, links, {}, false, 0, {15}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        // With no grid a new or moved point lands exactly where it was pressed, which the expected
        // (300, 300) relies on.
        e.doc.TypeGrille = "SansGrille";
        e.Points(base);
        e.SetStrings(links);
        // The tool is chosen through the palette, so its resets have run before the first click.
        CanvasLiaison_MouseDown_Individuel(e.doc, c.tool);
        // A click includes the release, which matters for the redraw counts: moving a point gives
        // one redraw for the move and one for each of the two releases.
        for (PositionCanvas p : c.presses) e.Click(p.x, p.y);
        EXPECT_EQ(e.Coordinates(), c.coords) << c.name;
        EXPECT_EQ(e.Strings(), c.strings) << c.name;
        EXPECT_EQ(e.Selected(), c.selected) << c.name;
        EXPECT_EQ(e.doc.PremierPointChoisi, c.firstPointHeld) << c.name;
        EXPECT_EQ(e.redraws, c.redraws) << c.name;
        EXPECT_EQ(e.Pressed(), c.pressed) << c.name;
        // Comparing x is enough, since no point in the table has x = 300. A last press in empty
        // space leaves frame mode behind with every tool tried here except 15, even when it also
        // added or moved a point.
        if (c.tool != 15 && c.presses.back().x == E.x) {
            EXPECT_EQ(e.doc.CanvasImage1.ModeActif, "CadreSelection") << c.name;
        }
    }
}

TEST(MouseDown, APressInEmptySpaceStartsTheFrameThere) {
    EditDoc e;
    e.Points({{10, 10}});
    CanvasLiaison_MouseDown_Individuel(e.doc, 3);
    // A pan that would shift the corner to x = 170 if it were taken out; the frame keeps the
    // pressed position 120 instead. Both corners start equal, so the frame has no size yet.
    e.doc.CanvasImage1.DeltaX = -50;
    CanvasImage1_MouseDownIndividuel(e.doc, 120, 45);
    EXPECT_EQ(e.doc.CadreSelection, "120;45;120;45") << "canvas coordinates";
    EXPECT_EQ(e.doc.CanvasImage1.ModeActif, "CadreSelection");
}

TEST(MouseDown, CreatesAndMovesOnTheDocumentsGrid) {
    struct Case {
        const char* grille;
        int32_t x, y;
        Coords created;
    };
    // The nodes are 30 apart, so (61, 58) goes to (60, 60). The grid name is matched without
    // regard to case, an unknown name creates nothing, and a press too far from a node creates
    // nothing either.
    const Case cases[] = {
        {"carree", 61, 58, {{60, 60}}},
        {"CARREE", 61, 58, {{60, 60}}},
        {"carree", 75, 75, {}},  // the middle of a cell captures no node
        {"triangulaire1", 62, 3, {{60, 0}}},
        {"SansGrille", 61, 58, {{61, 58}}},
        {"autre", 61, 58, {}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.doc.TypeGrille = c.grille;
        e.doc.PasDuReseau = 30;
        CanvasLiaison_MouseDown_Individuel(e.doc, 0);
        CanvasImage1_MouseDownIndividuel(e.doc, c.x, c.y);
        EXPECT_EQ(e.Coordinates(), c.created) << c.grille << " " << c.x;
        // The string of zeros holds one character per point, so it must stay empty when the press
        // was refused.
        EXPECT_EQ(e.doc.ChaineDeZeros, std::string(c.created.size(), '0')) << c.grille;
    }
    // The move tool takes a picked point to the node and recomputes.
    EditDoc e;
    e.doc.TypeGrille = "carree";
    e.doc.PasDuReseau = 30;
    e.Points({{30, 30}});
    CanvasLiaison_MouseDown_Individuel(e.doc, 2);
    CanvasImage1_MouseDownIndividuel(e.doc, 30, 30);
    // The first press picks the point and the second places it, at (90, 90) for (91, 89). There is
    // no release here, so the single redraw comes from the move itself.
    CanvasImage1_MouseDownIndividuel(e.doc, 91, 89);
    EXPECT_EQ(e.Coordinates(), (Coords{{90, 90}}));
    EXPECT_EQ(e.redraws, 1);
    EXPECT_FALSE(e.doc.PremierPointChoisi);
}

TEST(MouseDown, APointPressDrawsItsGreenMarkerIntoThePicture) {
    EditDoc e;
    e.Points({{40.7, 50.2}});
    e.Picture(100, 100);
    e.Tool(0);
    CanvasImage1_MouseDownIndividuel(e.doc, 41, 50);
    // The coordinates (40.7, 50.2) are fractional, yet the marker covers pixel (40, 50). The
    // picture was filled with another colour, so the match comes from the marker.
    EXPECT_EQ(e.PixelAt(40, 50), kMarqueurSelectionne);
    EXPECT_EQ(e.repaints, 0) << "it shows at the next paint";
}

TEST(MouseDown, BezierModePicksTheFirstCurveUnderTheMouse) {
    EditDoc e;
    e.doc.CanvasImage1.ModeActif = "BezierCurve";
    auto& curves = e.doc.CanvasImage1.ArrayBezierCurves;
    // Slot 0 stays empty, so the curves are numbered from 1, as the selected curve's number is.
    curves.resize(1);
    for (double y : {100.0, 102.0, 300.0}) {
        auto c = std::make_shared<BezierCurve>();
        c->clear();
        c->addPoint(50, y, 4);
        c->addPoint(150, y, 4);
        curves.push_back(c);
    }
    // Starts on the third curve, which is far from the press, so the change to 1 is seen to come
    // from picking.
    e.doc.NumeroCourbeDeBezierSelectionnee = 3;
    CanvasImage1_MouseDownIndividuel(e.doc, 151, 101);
    EXPECT_EQ(e.doc.NumeroCourbeDeBezierSelectionnee, 1) << "the first of the two under the mouse";
    // The picked index is kept because the later checks must follow that same point after it has
    // moved.
    const int32_t picked = curves[1]->PointSelectionne;
    EXPECT_EQ(curves[1]->points[static_cast<size_t>(picked)].x, 150);
    // The second curve also lies within reach of the press, but picking stops at the first match
    // and leaves it with no point, marked by -1.
    EXPECT_EQ(curves[2]->PointSelectionne, -1);
    EXPECT_EQ(e.Count(), 0) << "the graph is not edited";

    CanvasImage1_MouseDragIndividuel(e.doc, 170, 120);
    // The dragged point takes the pointer's position itself, and the other curve's end stays at
    // 150.
    EXPECT_EQ(curves[1]->points[static_cast<size_t>(picked)].x, 170);
    EXPECT_EQ(curves[1]->points[static_cast<size_t>(picked)].y, 120);
    EXPECT_EQ(curves[2]->points[4].x, 150);
    EXPECT_EQ(e.repaints, 1);

    // A press that hits nothing keeps the curve's number and picks no point.
    CanvasImage1_MouseDownIndividuel(e.doc, 500, 500);
    EXPECT_EQ(e.doc.NumeroCourbeDeBezierSelectionnee, 1);
    EXPECT_EQ(curves[1]->PointSelectionne, -1);
    // A drag naming no curve moves nothing and still repaints.
    e.doc.NumeroCourbeDeBezierSelectionnee = 9;
    CanvasImage1_MouseDragIndividuel(e.doc, 10, 10);
    EXPECT_EQ(e.repaints, 2);
}

TEST(MouseMove, PlacesTheHoverMarkerInWindowCoordinates) {
    EditDoc e;
    e.Points({{200, 200}});
    e.doc.CanvasImage1.DeltaX = 5;
    e.doc.CanvasImage1.DeltaY = -7;
    // The point at (200, 200) with pan (5, -7) appears at (205, 193), so the mouse is exactly on
    // it.
    CanvasImage1_MouseMoveIndividuel(e.doc, 205, 193);
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Left, 5 + 200 - 3);
    // The window position is the point plus the pan, less 3 for the marker's corner. Vertically a
    // further 84 is added, giving 84 - 7 + 200 - 3 = 274.
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Top, 84 - 7 + 200 - 3);
    CanvasImage1_MouseMoveIndividuel(e.doc, 400, 400);
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Left, -10);
    // Hiding moves the marker by its left edge alone, so only that value may be used to tell
    // whether it shows.
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Top, 84 - 7 + 200 - 3) << "the top edge stays";
    // Both moves notify the floating controls, the one that found a point and the one that did
    // not.
    EXPECT_EQ(e.floating, 2);
}

TEST(MouseMove, SetsThePolygonPreviewBesideTheEdge) {
    struct Case {
        const char* name;
        Coords points;
        double angle;
        // All three results fit a preview centred 70 from the edge's midpoint. For the first, x is
        // 150 - 35.5 = 114.5 and y is 200 - 70 + 84 - 35.5 = 178.5, which become 114 and 178.
        // Below the edge, 70 is added instead and y becomes 318.
        int32_t left, top;  // the preview's corner: its centre less 35.5, in the window
    };
    const double pi = 3.141592653589793;
    const Case cases[] = {
        {"edge to the right: above it", {{100, 200}, {200, 200}}, 0, 114, 178},
        {"edge to the left: below it", {{200, 200}, {100, 200}}, pi, 114, 318},
        {"one place: to the right", {{100, 200}, {100, 200}}, 3 * pi / 2, 134, 248},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        // The preview needs a held first point, the polygon flag and a pressed polygon button. The
        // number 1 is counted from 1 and means the first entry of the list.
        e.doc.PremierPointChoisi = true;
        e.doc.IndexPremierPoint = 1;
        e.doc.DessinerUnPolygone = true;
        e.doc.CanvasPolygone[0].EtatBouton = true;
        // The mouse goes onto the second point. When both points share one place the higher number
        // wins, so this still counts as the second point and the preview is not hidden.
        CanvasImage1_MouseMoveIndividuel(e.doc, fw::ToInt32(c.points[1].first), fw::ToInt32(c.points[1].second));
        EXPECT_DOUBLE_EQ(e.doc.AnglePoint1Point2, c.angle) << c.name;
        EXPECT_EQ(e.doc.CanvasMobile.Left, c.left) << c.name;
        EXPECT_EQ(e.doc.CanvasMobile.Top, c.top) << c.name;
        // One drawing is requested, with the index of the pressed polygon button.
        EXPECT_EQ(e.previews, (std::vector<int>{0})) << c.name;
    }
}

TEST(MouseMove, ThePreviewHidesOverTheFirstPointAndWhenNotWanted) {
    EditDoc e;
    e.Points({{100, 200}, {200, 200}});
    e.doc.PremierPointChoisi = true;
    e.doc.IndexPremierPoint = 1;
    // The vertex button alone is enough to place the preview, but the drawing hook is not called
    // for it.
    e.doc.CanvasSommet.EtatBouton = true;
    CanvasImage1_MouseMoveIndividuel(e.doc, 200, 200);
    EXPECT_EQ(e.doc.CanvasMobile.Left, 114) << "the vertex figure moves the preview";
    EXPECT_TRUE(e.previews.empty()) << "but draws none";
    CanvasImage1_MouseMoveIndividuel(e.doc, 100, 200);
    // Over the held point itself there is no edge to build on, so both the preview and the hover
    // marker are parked outside the window.
    EXPECT_EQ(e.doc.CanvasMobile.Left, -100);
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Left, -10);
    e.doc.CanvasSommet.EtatBouton = false;
    CanvasImage1_MouseMoveIndividuel(e.doc, 200, 200);
    // With no figure wanted the preview is parked by its top edge, whereas over the first point it
    // was parked by its left edge. The hover marker then returns, at 200 - 3 = 197.
    EXPECT_EQ(e.doc.CanvasMobile.Top, -100);
    EXPECT_EQ(e.doc.OvalDeuxiemePointSelectionne.Left, 197) << "no preview: the marker shows";
}

TEST(MouseMove, TheFloatingCopyFollowsThePointer) {
    struct Case {
        const char* name;
        Coords points;
        bool copy;
        bool follows;
        fw::Color frame;
    };
    // The second point decides the height: 140 gives a selection 40 high, 100 a flat one. A flat
    // selection follows the pointer only when it is a copy.
    const Case cases[] = {
        {"a move, framed green", {{100, 100}, {150, 140}}, false, true, kMarqueurSelectionne},
        {"a copy, framed yellow", {{100, 100}, {150, 140}}, true, true, kMarqueurIsole},
        {"a flat move does not follow", {{100, 100}, {150, 100}}, false, false, {}},
        {"a flat copy follows", {{100, 100}, {150, 100}}, true, true, kMarqueurIsole},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        e.Picture(300, 300);
        e.Select({0, 1});
        // The selection's size is measured from the selected rows, so this has to come after
        // Select; the expected height below is read from it.
        CalculLargeurHauteurSelection(e.doc);
        e.doc.SelectionNonVide = true;
        e.doc.SelectionCopieNonVide = c.copy;
        e.doc.CanvasSelectionImage = fw::Picture::New(50, 40);
        e.doc.CanvasSelection = {-100, -100, 10, 10};
        // The last argument is the pointer in the window, and the copy goes 10 left of and above
        // it: 251 - 10 = 241 and 344 - 10 = 334. Its x differs by 1 from the canvas position, so
        // using 250 by mistake would give 240.
        CanvasImage1_MouseMoveIndividuel(e.doc, 250, 260, {251, 344});
        const ControleFlottant& s = e.doc.CanvasSelection;
        // A control that does not follow keeps the parked position it was given above.
        if (!c.follows) {
            EXPECT_EQ(s.Left, -100) << c.name;
            continue;
        }
        EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Width), std::make_tuple(241, 334, 50)) << c.name;
        EXPECT_EQ(s.Height, fw::ToInt32(e.doc.HauteurSelection)) << c.name;
        // The frame's colour is looked up only where the control has some height.
        if (s.Height > 0) {
            EXPECT_EQ(e.doc.CanvasSelectionImage->Pixel(0, 5), c.frame) << c.name;
        }
    }
}

TEST(MouseExit, ParksTheFloatingControlsAndKeepsTheSelection) {
    EditDoc e;
    e.doc.SelectionNonVide = true;
    e.doc.CanvasSelection = {200, 200, 50, 40};
    e.doc.CanvasMobile = {30, 30, 71, 71};
    // Leaving the canvas resets both the position and the size of the selection control, but only
    // moves the preview, whose width stays 71. The selection flag survives, so the copy can follow
    // again at the next move.
    CanvasImage1_MouseExit(e.doc);
    const ControleFlottant& s = e.doc.CanvasSelection;
    EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Width, s.Height), std::make_tuple(-100, -100, 10, 10));
    EXPECT_EQ(e.doc.CanvasMobile.Left, -100);
    EXPECT_EQ(e.doc.CanvasMobile.Width, 71);
    EXPECT_TRUE(e.doc.SelectionNonVide);
}

}  // namespace

// The modification buttons: mirrors and turns about the mean point of the
// selection, nudges, and the rotation slider.
#include <gtest/gtest.h>

#include "EditingTestSupport.h"

namespace {

using Coords = std::vector<std::pair<double, double>>;
using Rows = std::vector<int>;

// Three selected points whose mean (500/3, 350/3) is away from the centre of
// their box (150, 125), and one unselected point.
void Triangle(EditDoc& e) {
    // The strings link 1-2, 1-3 and 3-4. The last one joins a selected point to the unselected
    // one, so the tests also show that such a link survives a transformation.
    e.Points({{100, 100}, {200, 100}, {200, 150}, {500, 500}});
    e.SetStrings({"0130", "1000", "3002", "0020"});
    e.Select({0, 1, 2});
    // Set by hand so that finding it false afterwards proves the button handler cleared it.
    e.doc.SelectionNonVide = true;
}

void ExpectNear(const Coords& got, const Coords& want, const std::string& name) {
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves this helper
    // only; the calling test carries on with its next check.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << name << " point " << i + 1;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << name << " point " << i + 1;
    }
}

TEST(ModificationButtons, TransformTheSelectionAboutItsMeanPoint) {
    // The mean is a third of a whole number, hence the comparisons within 1e-9. It also separates
    // the two possible centres: the vertical mirror sends x = 100 to 233.33, where the centre of
    // the box would send it to 200. Y grows downwards, so nudging up subtracts 1. In the
    // anticlockwise quarter turn (100, 100) goes to (150, 183.33).
    constexpr double mx = 500.0 / 3, my = 350.0 / 3;
    struct Case {
        const char* name;
        int button;
        int32_t angle;
        Coords after;
    };
    const Case cases[] = {
        {"vertical mirror about the mean X", 0, 0,
         {{2 * mx - 100, 100}, {2 * mx - 200, 100}, {2 * mx - 200, 150}, {500, 500}}},
        {"horizontal mirror about the mean Y", 1, 0,
         {{100, 2 * my - 100}, {200, 2 * my - 100}, {200, 2 * my - 150}, {500, 500}}},
        {"nudge left", 2, 0, {{99, 100}, {199, 100}, {199, 150}, {500, 500}}},
        {"nudge right", 3, 0, {{101, 100}, {201, 100}, {201, 150}, {500, 500}}},
        {"nudge up", 4, 0, {{100, 99}, {200, 99}, {200, 149}, {500, 500}}},
        {"nudge down", 5, 0, {{100, 101}, {200, 101}, {200, 151}, {500, 500}}},
        // (x, y) turns to (mx + (y - my), my - (x - mx)): right of the mean goes above it.
        {"a quarter turn anticlockwise", 7, 90,
         {{mx + (100 - my), my - (100 - mx)}, {mx + (100 - my), my - (200 - mx)},
          {mx + (150 - my), my - (200 - mx)}, {500, 500}}},
        {"a quarter turn clockwise", 6, 90,
         {{mx - (100 - my), my + (100 - mx)}, {mx - (100 - my), my + (200 - mx)},
          {mx - (150 - my), my + (200 - mx)}, {500, 500}}},
        {"a half turn reflects through the mean", 7, 180,
         {{2 * mx - 100, 2 * my - 100}, {2 * mx - 200, 2 * my - 100}, {2 * mx - 200, 2 * my - 150}, {500, 500}}},
        {"a half turn either way", 6, 180,
         {{2 * mx - 100, 2 * my - 100}, {2 * mx - 200, 2 * my - 100}, {2 * mx - 200, 2 * my - 150}, {500, 500}}},
        {"no angle", 7, 0, {{100, 100}, {200, 100}, {200, 150}, {500, 500}}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        Triangle(e);
        const std::vector<std::string> links = e.Strings();
        // The slider's middle cursor supplies the angle in degrees for buttons 6 and 7. The
        // mirrors and nudges run with it at 0.
        e.doc.CanvasSliderAngleRotation.ValeurCurseurM = c.angle;
        CanvasModification_MouseDown_Individuel(e.doc, c.button);
        ExpectNear(e.Coordinates(), c.after, c.name);
        EXPECT_EQ(e.Strings(), links) << c.name << ": links stay as they were";
        EXPECT_EQ(e.Selected(), (Rows{})) << c.name;
        EXPECT_FALSE(e.doc.SelectionNonVide) << c.name;
        // One recompute, with the graph stage: the corners' angles changed.
        ASSERT_EQ(e.flagsAtRedraw.size(), 1u) << c.name;
        // The flags were recorded at the moment of the redraw, so this proves they were set before
        // it; setting them afterwards would redraw stale results.
        EXPECT_EQ(e.flagsAtRedraw[0], std::make_tuple(true, true, true)) << c.name;
    }
}

TEST(ModificationButtons, RowsAt10000NeitherMoveNorCountInMirrorsAndTurns) {
    // A 10000 in either coordinate takes the whole row out of mirrors and turns, even when the
    // operation changes the other axis. In the horizontal mirror the mean Y is (0 + 40) / 2 = 20;
    // counting the first row's 100 would make it 46.67. The nudges have no centre to protect and
    // move such rows like the rest. When no row takes part, nothing moves and the redraw still
    // happens.
    struct Case {
        const char* name;
        Coords points;  // all selected
        int button;
        Coords after;
    };
    const Case cases[] = {
        // Mean of the two others: (10, 20).
        {"X 10000 kept out of a vertical mirror", {{10000, 100}, {0, 0}, {20, 40}}, 0,
         {{10000, 100}, {20, 0}, {0, 40}}},
        {"X 10000 kept out of a horizontal mirror", {{10000, 100}, {0, 0}, {20, 40}}, 1,
         {{10000, 100}, {0, 40}, {20, 0}}},
        // Mean of the two others: (10, 0).
        {"Y 10000 kept out of a turn", {{5, 10000}, {0, 0}, {20, 0}}, 7, {{5, 10000}, {10, 10}, {10, -10}}},
        {"Y 10000 kept out of a clockwise turn", {{5, 10000}, {0, 0}, {20, 0}}, 6, {{5, 10000}, {10, -10}, {10, 10}}},
        {"the nudges still move it", {{10000, 100}, {0, 0}}, 3, {{10001, 100}, {1, 0}}},
        {"the nudges still move it vertically", {{5, 10000}}, 4, {{5, 9999}}},
        {"a single point stays under a turn", {{37.5, 12.25}}, 7, {{37.5, 12.25}}},
        {"a single point stays under a mirror", {{37.5, 12.25}}, 1, {{37.5, 12.25}}},
        {"only rows at 10000: nothing turns", {{10000, 3}, {4, 10000}}, 7, {{10000, 3}, {4, 10000}}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        Rows all;
        for (size_t i = 0; i < c.points.size(); ++i) all.push_back(static_cast<int>(i));
        e.Select(all);
        // One angle serves all the rows. A quarter turn about (10, 0) takes (0, 0) to (10, 10)
        // anticlockwise and to (10, -10) clockwise.
        e.doc.CanvasSliderAngleRotation.ValeurCurseurM = 90;
        CanvasModification_MouseDown_Individuel(e.doc, c.button);
        ExpectNear(e.Coordinates(), c.after, c.name);
        EXPECT_EQ(e.redraws, 1) << c.name;
    }
    // The test is on the cell's text: a row reading 10000 in another form takes part.
    EditDoc e;
    e.Points({{0, 0}, {20, 0}});
    // Read as a number this is still 10000, so the mean X is 5010 and the two points swap places
    // in the mirror.
    e.doc.ListBoxPointsGraphe.SetCell(0, 0, "10000.0");
    e.Select({0, 1});
    CanvasModification_MouseDown_Individuel(e.doc, 0);
    ExpectNear(e.Coordinates(), {{20, 0}, {10000, 0}}, "a cell of 10000.0");
}

TEST(ModificationButtons, WithoutSelectionOnlyClearAndRedraw) {
    for (int button = 0; button < 8; ++button) {
        EditDoc e;
        e.Points({{10, 20}, {30, 40}});
        // The angle is not zero, so a turn that wrongly took in unselected points would move them.
        e.doc.CanvasSliderAngleRotation.ValeurCurseurM = 45;
        CanvasModification_MouseDown_Individuel(e.doc, button);
        EXPECT_EQ(e.Coordinates(), (Coords{{10, 20}, {30, 40}})) << button;
        EXPECT_EQ(e.redraws, 1) << button;
        EXPECT_EQ(e.cleared, 1) << button;
    }
}

TEST(ModificationButtons, ThePressedButtonAloneShowsPressed) {
    EditDoc e;
    Triangle(e);
    // Another button starts pressed, along with the Bezier button and two drawing modes, so the
    // test sees them released as well as button 3 pressed.
    e.doc.CanvasModification[5].EtatBouton = true;
    e.doc.BoutonBezier.EtatBouton = true;
    e.doc.CanvasImage1.DessinMasque = e.doc.CanvasImage1.DessinCourbeDeBezier = true;
    CanvasModification_MouseDown_Individuel(e.doc, 3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(e.doc.CanvasModification[i].EtatBouton, i == 3) << i;
    EXPECT_FALSE(e.doc.BoutonBezier.EtatBouton);
    EXPECT_FALSE(e.doc.CanvasImage1.DessinMasque || e.doc.CanvasImage1.DessinCourbeDeBezier);
    // Looking at the last change of look allows other buttons to be redrawn first, as long as the
    // pressed one comes last.
    EXPECT_EQ(e.buttonLooks.back(), std::make_pair(std::string("CanvasModification"), 3));
    // An index outside the eight does nothing at all.
    e.buttonLooks.clear();
    CanvasModification_MouseDown_Individuel(e.doc, 8);
    EXPECT_TRUE(e.buttonLooks.empty());
    // This is the redraw of the first call; the rejected index must not add a second.
    EXPECT_EQ(e.redraws, 1);
}

TEST(RotationSlider, OpensAtZeroDegreesAndLabelsItsAngle) {
    EditDoc e;
    const fw::Color fond(80, 80, 80);
    EXPECT_EQ(CanvasSliderAngleRotation_OpenIndividuel(e.doc, fond, 146), "0\u00B0");
    // A reference to the document's slider, so the fields read below are those that opening it has
    // just set.
    const SliderTroisCurseursState& s = e.doc.CanvasSliderAngleRotation;
    EXPECT_EQ(s.Minimum, 0);
    EXPECT_EQ(s.Maximum, 180);
    EXPECT_EQ(s.Contrainte, 4);
    EXPECT_EQ(s.xCurseurMilieu, 5);
    EXPECT_EQ(s.NbDivisions, 1);
    EXPECT_EQ(s.NbSubDivisions, 17);
    EXPECT_EQ(s.CouleurFond, fond);
    // The graduations are a grey 0.3 brighter than the background: 80 / 255 is about 0.314, giving
    // 0.614. They follow the colour passed in.
    EXPECT_EQ(s.CouleursGraduations, fw::Color::HSV(0, 0, 80 / 255.0 + 0.3));
    e.doc.CanvasSliderAngleRotation.ValeurCurseurM = 45;
    // Dragging builds the label from the middle cursor's current value, set directly here in place
    // of a real mouse movement.
    EXPECT_EQ(CanvasSliderAngleRotation_MouseDragInduviduel(e.doc), "45\u00B0");
}

}  // namespace

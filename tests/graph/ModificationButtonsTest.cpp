// The modification buttons: mirrors and turns about the selection's centre,
// nudges, and the rotation slider.
#include <gtest/gtest.h>

#include "EditingTestSupport.h"

namespace {

using Coords = std::vector<std::pair<double, double>>;
using Rows = std::vector<int>;

// Three selected points with the box x 100..200, y 100..150 (centre (150, 125)),
// and one unselected point.
void Triangle(EditDoc& e) {
    e.Points({{100, 100}, {200, 100}, {200, 150}, {500, 500}});
    e.SetStrings({"0130", "1000", "3002", "0020"});
    e.Select({0, 1, 2});
    e.doc.SelectionNonVide = true;
}

void ExpectNear(const Coords& got, const Coords& want, const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << name << " point " << i + 1;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << name << " point " << i + 1;
    }
}

TEST(ModificationButtons, TransformTheSelectionAboutItsCentre) {
    struct Case {
        const char* name;
        int button;
        int32_t angle;
        Coords after;
    };
    const Case cases[] = {
        {"vertical mirror keeps the box", 0, 0, {{200, 100}, {100, 100}, {100, 150}, {500, 500}}},
        {"horizontal mirror keeps the box", 1, 0, {{100, 150}, {200, 150}, {200, 100}, {500, 500}}},
        {"nudge left", 2, 0, {{99, 100}, {199, 100}, {199, 150}, {500, 500}}},
        {"nudge right", 3, 0, {{101, 100}, {201, 100}, {201, 150}, {500, 500}}},
        {"nudge up", 4, 0, {{100, 99}, {200, 99}, {200, 149}, {500, 500}}},
        {"nudge down", 5, 0, {{100, 101}, {200, 101}, {200, 151}, {500, 500}}},
        {"a quarter turn anticlockwise: right of the centre goes above it", 7, 90,
         {{125, 175}, {125, 75}, {175, 75}, {500, 500}}},
        {"a quarter turn clockwise", 6, 90, {{175, 75}, {175, 175}, {125, 175}, {500, 500}}},
        {"a half turn swaps the box's corners", 7, 180, {{200, 150}, {100, 150}, {100, 100}, {500, 500}}},
        {"a half turn either way", 6, 180, {{200, 150}, {100, 150}, {100, 100}, {500, 500}}},
        {"no angle", 7, 0, {{100, 100}, {200, 100}, {200, 150}, {500, 500}}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        Triangle(e);
        const std::vector<std::string> links = e.Strings();
        e.doc.CanvasSliderAngleRotation.ValeurCurseurM = c.angle;
        CanvasModification_MouseDown_Individuel(e.doc, c.button);
        ExpectNear(e.Coordinates(), c.after, c.name);
        EXPECT_EQ(e.Strings(), links) << c.name << ": links stay as they were";
        EXPECT_EQ(e.Selected(), (Rows{})) << c.name;
        EXPECT_FALSE(e.doc.SelectionNonVide) << c.name;
        // One recompute, with the graph stage: the corners' angles changed.
        ASSERT_EQ(e.flagsAtRedraw.size(), 1u) << c.name;
        EXPECT_EQ(e.flagsAtRedraw[0], std::make_tuple(true, true, true)) << c.name;
    }
}

TEST(ModificationButtons, EveryPointSelectedTakesPart) {
    struct Case {
        const char* name;
        Coords points;
        int button;
        Coords after;
    };
    const Case cases[] = {
        {"a point of X 10000 is mirrored and counts", {{10000, 100}, {10100, 120}}, 0, {{10100, 100}, {10000, 120}}},
        {"a point of Y 10000 is turned", {{0, 10000}, {20, 10000}}, 7, {{10, 10010}, {10, 9990}}},
        {"a single point stays where it is", {{37.5, 12.25}}, 7, {{37.5, 12.25}}},
        {"a single point stays under a mirror", {{37.5, 12.25}}, 1, {{37.5, 12.25}}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        Rows all;
        for (size_t i = 0; i < c.points.size(); ++i) all.push_back(static_cast<int>(i));
        e.Select(all);
        e.doc.CanvasSliderAngleRotation.ValeurCurseurM = 90;
        CanvasModification_MouseDown_Individuel(e.doc, c.button);
        ExpectNear(e.Coordinates(), c.after, c.name);
    }
}

TEST(ModificationButtons, WithoutSelectionOnlyClearAndRedraw) {
    for (int button = 0; button < 8; ++button) {
        EditDoc e;
        e.Points({{10, 20}, {30, 40}});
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
    e.doc.CanvasModification[5].EtatBouton = true;
    e.doc.BoutonBezier.EtatBouton = true;
    e.doc.CanvasImage1.DessinMasque = e.doc.CanvasImage1.DessinCourbeDeBezier = true;
    CanvasModification_MouseDown_Individuel(e.doc, 3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(e.doc.CanvasModification[i].EtatBouton, i == 3) << i;
    EXPECT_FALSE(e.doc.BoutonBezier.EtatBouton);
    EXPECT_FALSE(e.doc.CanvasImage1.DessinMasque || e.doc.CanvasImage1.DessinCourbeDeBezier);
    EXPECT_EQ(e.buttonLooks.back(), std::make_pair(std::string("CanvasModification"), 3));
    // An index outside the eight does nothing at all.
    e.buttonLooks.clear();
    CanvasModification_MouseDown_Individuel(e.doc, 8);
    EXPECT_TRUE(e.buttonLooks.empty());
    EXPECT_EQ(e.redraws, 1);
}

TEST(RotationSlider, OpensAtZeroDegreesAndLabelsItsAngle) {
    EditDoc e;
    const fw::Color fond(80, 80, 80);
    EXPECT_EQ(CanvasSliderAngleRotation_OpenIndividuel(e.doc, fond, 146), "0\u00B0");
    const SliderTroisCurseursState& s = e.doc.CanvasSliderAngleRotation;
    EXPECT_EQ(s.Minimum, 0);
    EXPECT_EQ(s.Maximum, 180);
    EXPECT_EQ(s.Contrainte, 4);
    EXPECT_EQ(s.xCurseurMilieu, 5);
    EXPECT_EQ(s.NbDivisions, 1);
    EXPECT_EQ(s.NbSubDivisions, 17);
    EXPECT_EQ(s.CouleurFond, fond);
    EXPECT_EQ(s.CouleursGraduations, fw::Color::HSV(0, 0, 80 / 255.0 + 0.3));
    e.doc.CanvasSliderAngleRotation.ValeurCurseurM = 45;
    EXPECT_EQ(CanvasSliderAngleRotation_MouseDragInduviduel(e.doc), "45\u00B0");
}

}  // namespace

// The three-cursor slider: value mapping, cursor picking, drag rules and the
// data its drawing uses.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/SliderState.h"
#include "framework/core/Text.h"

namespace {

// Checks the slider's state object on plain numbers, with no window or picture involved. Slider()
// opens a state over a value range and Placed() adds three cursor positions. A drag runs as
// MouseDown, MoveActiveCursor, then UpdateValues, in that order, since a move needs a taken cursor
// and the values are read from the final positions. The drawing tests need no drag: they compare
// tick columns, colours and cursor lists computed from the settings. The control's size is an
// argument of the calls that need it, which is why 146 recurs.
SliderTroisCurseursState Slider(int minimum, int maximum) {
    SliderTroisCurseursState s;
    s.Minimum = minimum;
    s.Maximum = maximum;
    s.Open();
    return s;
}

TEST(SliderMapping, BothEndsAndTheMiddle) {
    // The side-count slider's look: 146 pixels, values 3 to 50.
    const SliderTroisCurseursState s = Slider(3, 50);
    struct Case {
        double value, position;
    };
    // Half of the 11-pixel cursor, 5 whole pixels, stays free at each end, so a width of 146
    // leaves a track of 136 pixels, from 5 to 141. Value 26.5 is halfway from 3 to 50 and lands at
    // 5 + 68 = 73.
    const Case exact[] = {{3, 5}, {50, 141}, {26.5, 73}};
    for (const Case& k : exact) {
        EXPECT_DOUBLE_EQ(s.ConversionValuePosition(k.value, 146), k.position) << k.value;
        EXPECT_DOUBLE_EQ(s.ConversionPositionValue(k.position, 146), k.value) << k.position;
    }
    // One value step is 136 / 47 = 2.8936 pixels, added to the track's start at 5.
    EXPECT_NEAR(s.ConversionValuePosition(4, 146), 7.8936, 1e-4);
    // Made whole as the window and the drag store them.
    struct Stored {
        double in;
        bool toPosition;
        int out;
    };
    // ToInt32 drops the fraction, so a round trip can lose a step: value 4 maps to 7.89 and is
    // stored as 7, and 7 reads back as 3 + 2 * 47 / 136 = 3.69, stored as 3.
    const Stored stored[] = {{4, true, 7}, {7, false, 3}, {73, false, 26}, {141, false, 50}, {5, false, 3}};
    for (const Stored& k : stored) {
        const double v = k.toPosition ? s.ConversionValuePosition(k.in, 146) : s.ConversionPositionValue(k.in, 146);
        EXPECT_EQ(fw::ToInt32(v), k.out) << k.in;
    }
}

TEST(SliderMapping, EqualEndsNeverDivideByZero) {
    SliderTroisCurseursState s = Slider(0, 0);  // the star-step slider opens so
    for (double v : {0.0, 5.0, -3.0}) {
        const double p = s.ConversionValuePosition(v, 146);
        // An empty range has no natural position, so the test asks only for a finite one inside
        // the track.
        EXPECT_TRUE(std::isfinite(p)) << v;
        EXPECT_GE(p, 5) << v;
        EXPECT_LE(p, 141) << v;
    }
    // With equal ends a position reads as Minimum wherever it lies, even off the track.
    for (double x : {5.0, 73.0, 141.0, -100.0}) EXPECT_EQ(s.ConversionPositionValue(x, 146), 0) << x;
    s.xCurseurMilieu = fw::ToInt32(s.ConversionValuePosition(0, 146));
    s.Contrainte = 4;
    // The same must hold through a drag: contrainte 4 takes the middle cursor, it moves, and its
    // value still reads 0.
    s.MouseDown(80);
    s.MoveActiveCursor(80, 146);
    s.UpdateValues(146);
    EXPECT_EQ(s.ValeurCurseurM, 0);

    SliderTroisCurseursState narrow = Slider(3, 50);  // no wider than two half cursors
    // Here the track itself is the zero divisor: 10 pixels less two halves of 5 leave nothing, and
    // the answer falls back to Minimum.
    EXPECT_EQ(narrow.ConversionPositionValue(7, 10), 3);
}

TEST(SliderMapping, OpeningSetsTheCursorWidth) {
    SliderTroisCurseursState s;
    s.LargeurCurseur = 21;
    s.Open();
    // Open overwrites the 21 set before it, so another width only lasts if it is set after
    // opening.
    EXPECT_EQ(s.LargeurCurseur, 11);
    // A width set after opening changes the mapping, not the drag limits.
    s.LargeurCurseur = 21;
    // Half of 21 in whole pixels is 10, so the lowest value now sits at 10 instead of 5.
    EXPECT_DOUBLE_EQ(s.ConversionValuePosition(0, 146), 10);
}

// Cursors at 20 (left), 60 (middle) and 100 (right).
SliderTroisCurseursState Placed(int contrainte) {
    // Only positions are set here. The values stay 0 until UpdateValues runs, and the press test
    // relies on that.
    SliderTroisCurseursState s = Slider(0, 255);
    s.Contrainte = contrainte;
    s.xCurseurGauche = 20;
    s.xCurseurMilieu = 60;
    s.xCurseurDroit = 100;
    return s;
}

TEST(SliderPress, TakesTheNearestCursorTheConstraintAllows) {
    struct Case {
        int contrainte, x;
        const char* taken;
    };
    // A tie goes to the cursor further right: 40 is 20 pixels from both Gauche and Milieu and
    // takes Milieu. Cursors the constraint leaves out do not compete, so with contrainte 3 a press
    // at 110 takes Milieu although Droit is only 10 away.
    const Case cases[] = {
        {0, 10, "Gauche"}, {0, 40, "Milieu"}, {0, 80, "Droit"}, {0, 61, "Milieu"}, {0, 500, "Droit"},
        {1, 40, "Milieu"}, {1, 79, "Milieu"}, {1, 81, "Droit"},
        {2, 40, "Gauche"}, {2, 60, "Droit"}, {2, 59, "Gauche"},
        {3, 40, "Milieu"}, {3, 110, "Milieu"}, {3, 0, "Gauche"},
        {4, 0, "Milieu"}, {4, 100, "Milieu"},
        {5, 200, "Gauche"}, {5, 60, "Gauche"},
    };
    for (const Case& k : cases) {
        SliderTroisCurseursState s = Placed(k.contrainte);
        s.MouseDown(k.x);
        EXPECT_EQ(s.CurseurActif, k.taken) << k.contrainte << " at " << k.x;
        EXPECT_EQ(s.xAncienCurseur, s.Position(s.ActiveCursor())) << k.contrainte << " at " << k.x;
        // The press stores the cursor's own position, not the pressed x. A caller that wants the
        // cursor to keep its distance from the pointer sets xClique afterwards, as the offset test
        // below does.
        EXPECT_EQ(s.xClique, s.xAncienCurseur);
        EXPECT_EQ(s.xCurseurGauche, 20);
        EXPECT_EQ(s.xCurseurMilieu, 60);
        EXPECT_EQ(s.xCurseurDroit, 100);
        EXPECT_EQ(s.ValeurCurseurM, 0);
    }
    for (int contrainte : {6, -1, 99}) {
        SliderTroisCurseursState s = Placed(contrainte);
        // Values left by an earlier press: when the constraint allows no cursor, MouseDown must
        // leave all three fields as they were, not clear them.
        s.CurseurActif = "Droit";
        s.xAncienCurseur = 7;
        s.xClique = 8;
        s.MouseDown(20);
        EXPECT_EQ(s.CurseurActif, "Droit") << contrainte;
        EXPECT_EQ(s.xAncienCurseur, 7);
        EXPECT_EQ(s.xClique, 8);
    }
}

TEST(SliderDrag, OrderedFreeAndFixedConstraints) {
    struct Case {
        const char* label;
        int contrainte;
        const char* active;
        int x;
        int g, m, d;  // positions afterwards (width 146: ends at 5 and 141)
    };
    // Constraints 0 and 2 keep the order Gauche < Milieu < Droit with at least one pixel between
    // neighbours, so the left cursor dragged to 70 stops at 59, before the middle at 60. Under 2
    // the middle cursor is not drawn but still bounds the others. Constraints 1, 3, 4 and 5 clamp
    // only to the track's ends.
    const Case cases[] = {
        // Ordered.
        {"middle onto the left", 0, "Milieu", 20, 20, 21, 100},
        {"middle past the left", 0, "Milieu", 3, 20, 21, 100},
        {"middle onto the right", 0, "Milieu", 100, 20, 99, 100},
        {"middle between", 0, "Milieu", 70, 20, 70, 100},
        {"left past the middle", 0, "Gauche", 70, 59, 60, 100},
        {"left beyond the end", 0, "Gauche", -20, 5, 60, 100},
        {"left at 5", 0, "Gauche", 5, 5, 60, 100},
        {"left at 6", 0, "Gauche", 6, 6, 60, 100},
        {"right beyond the end", 0, "Droit", 200, 20, 60, 141},
        {"right at the end", 0, "Droit", 141, 20, 60, 141},
        {"right onto the middle", 0, "Droit", 60, 20, 60, 61},
        {"right, contrainte 2, bounded by the middle", 2, "Droit", 30, 20, 60, 61},
        {"left, contrainte 2, bounded by the middle", 2, "Gauche", 90, 59, 60, 100},
        {"names compared ignoring case", 0, "milieu", 70, 20, 70, 100},
        // Free.
        {"left crosses the others", 1, "Gauche", 120, 120, 60, 100},
        {"right crosses to the start", 1, "Droit", 2, 20, 60, 5},
        {"middle past the end", 1, "Milieu", 300, 20, 141, 100},
        {"contrainte 3", 3, "Milieu", 10, 20, 10, 100},
        {"contrainte 4 at the start", 4, "Milieu", 0, 20, 5, 100},
        {"contrainte 5", 5, "Gauche", 142, 141, 60, 100},
        // Nothing moves.
        {"contrainte 6", 6, "Milieu", 70, 20, 60, 100},
        {"no cursor taken yet", 0, "", 70, 20, 60, 100},
    };
    for (const Case& k : cases) {
        SliderTroisCurseursState s = Placed(k.contrainte);
        // No press comes first, so the cursor is named by hand and no pointer offset applies: x is
        // the wanted position itself.
        s.CurseurActif = k.active;
        s.MoveActiveCursor(k.x, 146);
        EXPECT_EQ(s.xCurseurGauche, k.g) << k.label;
        EXPECT_EQ(s.xCurseurMilieu, k.m) << k.label;
        EXPECT_EQ(s.xCurseurDroit, k.d) << k.label;
    }
}

TEST(SliderDrag, TheCursorKeepsItsOffsetFromThePointerAndAllValuesFollow) {
    SliderTroisCurseursState s = Placed(4);
    s.MouseDown(90);
    s.xClique = 50;  // the pointer 10 pixels left of the cursor's centre
    // The move adds the pointer's travel to the position stored at the press: 60 + (80 - 50) = 90.
    s.MoveActiveCursor(80, 146);
    EXPECT_EQ(s.xCurseurMilieu, 90);
    s.UpdateValues(146);
    // The cursor at 90 is 85 pixels along the 136-pixel track: 85 * 255 / 136 = 159.375, stored as
    // 159. The two cursors that did not move are recomputed as well, giving 28 and 178.
    EXPECT_EQ(s.ValeurCurseurM, fw::ToInt32(85 * 255 / 136.0));
    EXPECT_EQ(s.ValeurCurseurG, fw::ToInt32(15 * 255 / 136.0));
    EXPECT_EQ(s.ValeurCurseurD, fw::ToInt32(95 * 255 / 136.0));

    // A cursor the window never placed reads below Minimum.
    SliderTroisCurseursState unplaced = Slider(0, 255);
    unplaced.UpdateValues(146);
    // This fits a starting position of -100: (-100 - 5) * 255 / 136 = -196.875, cut towards zero.
    // UpdateValues does not clamp to Minimum.
    EXPECT_EQ(unplaced.ValeurCurseurG, -196);
}

TEST(SliderDrawing, CursorsDrawnByConstraint) {
    using C = SliderCursor;
    struct Case {
        int contrainte;
        std::vector<SliderCursor> drawn;
    };
    const Case cases[] = {
        {0, {C::Gauche, C::Milieu, C::Droit}}, {1, {C::Gauche, C::Milieu, C::Droit}},
        {2, {C::Gauche, C::Droit}}, {3, {C::Gauche, C::Milieu}}, {4, {C::Milieu}}, {5, {C::Gauche}},
        {6, {}}, {-1, {}},
    };
    for (const Case& k : cases) {
        SliderTroisCurseursState s;
        s.Contrainte = k.contrainte;
        // Comparing vectors checks the order too: left, middle, right.
        EXPECT_EQ(s.DrawnCursors(), k.drawn) << k.contrainte;
    }
    SliderTroisCurseursState s = Placed(0);
    // The picture starts half a cursor left of the centre: 60 - 5 = 55.
    EXPECT_EQ(s.PictureX(SliderCursor::Milieu), 55);
    EXPECT_EQ(s.LineColour(SliderCursor::Droit), fw::Color(204, 204, 204));
    EXPECT_EQ(SliderTroisCurseursState::MiddleTriangleY(21), 10);
}

TEST(SliderDrawing, GraduationPositions) {
    struct Case {
        const char* label;
        int width, height, divisions, subdivisions;
        std::vector<int> shortStart, longX;  // the first short ticks; all long ticks
        size_t shortCount;
        int shortTop, shortBottom, longTop, longBottom;
    };
    // N divisions give N + 1 long ticks, spread over the track and cut to whole pixels. For 200
    // pixels and 10 by 5, short ticks are 190 / 50 = 3.8 apart: 5, 8.8, 12.6 become 5, 8, 12. Zero
    // divisions leave the single tick at 5, and a negative count leaves none.
    const Case cases[] = {
        {"200 x 20, 10 by 5", 200, 20, 10, 5, {5, 8, 12, 16, 20, 24},
         {5, 24, 43, 62, 81, 100, 119, 138, 157, 176, 195}, 51, 7, 12, 5, 15},
        {"146 x 14, 1 by 17", 146, 14, 1, 17, {5, 13, 21, 29}, {5, 141}, 18, 5, 8, 3, 10},
        {"no subdivision", 200, 20, 4, 1, {5, 52, 100, 147, 195}, {5, 52, 100, 147, 195}, 5, 7, 12, 5, 15},
        {"no division", 200, 20, 0, 5, {5}, {5}, 1, 7, 12, 5, 15},
        {"negative", 200, 20, -2, 5, {}, {}, 0, 7, 12, 5, 15},
    };
    for (const Case& k : cases) {
        SliderTroisCurseursState s;
        s.NbDivisions = k.divisions;
        s.NbSubDivisions = k.subdivisions;
        const SliderTicks t = s.Ticks(k.width, k.height);
        // Stops the test on a wrong count, because the loop below indexes ShortX without checking.
        ASSERT_EQ(t.ShortX.size(), k.shortCount) << k.label;
        for (size_t i = 0; i < k.shortStart.size(); ++i) EXPECT_EQ(t.ShortX[i], k.shortStart[i]) << k.label;
        EXPECT_EQ(t.LongX, k.longX) << k.label;
        // The negative case has no ticks, and back() on an empty vector is undefined.
        if (!t.ShortX.empty()) {
            EXPECT_EQ(t.ShortX.back(), k.longX.back()) << k.label;
        }
        EXPECT_EQ(t.ShortTop, k.shortTop) << k.label;
        EXPECT_EQ(t.ShortBottom, k.shortBottom) << k.label;
        EXPECT_EQ(t.LongTop, k.longTop) << k.label;
        EXPECT_EQ(t.LongBottom, k.longBottom) << k.label;
        // Every `NbSubDivisions`-th short tick lies under a long tick.
        if (k.divisions > 0 && k.subdivisions > 0) {
            for (size_t i = 0; i < t.LongX.size(); ++i)
                EXPECT_EQ(t.ShortX[i * k.subdivisions], t.LongX[i]) << k.label << " " << i;
        }
    }
}

TEST(SliderDrawing, DenseScalesMarkEveryColumnOnce) {
    SliderTroisCurseursState s;
    // The product, 10^10, does not fit in 32 bits, and one entry per tick would be a huge list.
    // The result has to be bounded by the 137 columns from 5 to 141.
    s.NbDivisions = 100000;
    s.NbSubDivisions = 100000;
    const SliderTicks t = s.Ticks(146, 14);
    ASSERT_EQ(t.ShortX.size(), 137u);
    ASSERT_EQ(t.LongX.size(), 137u);
    for (int i = 0; i < 137; ++i) {
        EXPECT_EQ(t.ShortX[i], 5 + i);
        EXPECT_EQ(t.LongX[i], 5 + i);
    }
    // Just above one tick per column, still every column once.
    s.NbDivisions = 137;
    // 137 divisions make 138 ticks on 137 columns. The second falls at 5 + 136 / 137 = 5.99, cut
    // to 5 like the first, and must not be listed twice.
    EXPECT_EQ(s.Ticks(146, 14).LongX.size(), 137u);
}

TEST(SliderDrawing, GradientColumns) {
    SliderTroisCurseursState s;  // from RGB(255, 255, 0) at the left to RGB(0, 0, 255)
    const fw::Color want[] = {{255, 255, 0}, {191, 191, 63}, {127, 127, 127}, {63, 63, 191}, {0, 0, 255}};
    // Column 4 of a width of 4 is one past the last drawn column; only there is the start colour
    // reached in full.
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(s.GradientColumn(x, 4), want[x]) << x;

    s.CouleurFinDegrade = fw::Color(10, 200, 30);
    s.CouleurDebutDegrade = fw::Color(250, 0, 31);
    EXPECT_EQ(s.GradientColumn(0, 7), fw::Color(10, 200, 30));
    // Red is (3 * 250 + 4 * 10) / 7 = 112.86, cut to 112.
    EXPECT_EQ(s.GradientColumn(3, 7), fw::Color(112, 114, 30));  // (3d + 4f) / 7, made whole
    EXPECT_EQ(s.GradientColumn(0, 1), fw::Color(10, 200, 30));
    // A width of zero must not divide by zero; it gives the left colour.
    EXPECT_EQ(s.GradientColumn(0, 0), fw::Color(10, 200, 30));
}

TEST(SliderDrawing, BackgroundRuleAndProgressBarColours) {
    struct Case {
        bool bar, gradient;
        SliderBackground want;
    };
    // The progress bar wins when both flags are set.
    const Case cases[] = {{true, true, SliderBackground::ProgressBar},
                          {true, false, SliderBackground::ProgressBar},
                          {false, true, SliderBackground::Gradient},
                          {false, false, SliderBackground::Plain}};
    for (const Case& k : cases) {
        SliderTroisCurseursState s;
        s.BarreDeProgression = k.bar;
        s.CanvasDegrade = k.gradient;
        EXPECT_EQ(s.Background(), k.want) << k.bar << k.gradient;
    }
    EXPECT_EQ(SliderTroisCurseursState::ProgressBarBack(), fw::Color(204, 20, 20));
    EXPECT_EQ(SliderTroisCurseursState::ProgressBarFront(), fw::Color(143, 204, 20));
}

}  // namespace

// The three-cursor slider's state and arithmetic, without a display: its
// properties, the cursor a press takes, how a drag moves it under each
// `Contrainte`, the value <-> position maps, and what its drawing needs as
// data (which cursors are drawn, the graduation positions, the background and
// the gradient's column colours).
//
// Positions are control pixels from the left edge and name a cursor's centre
// column. The Qt widget `ClassCanvasSliderTroisCurseursH` makes the pictures,
// paints and delivers the mouse events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Color.h"

enum class SliderCursor { None, Gauche, Milieu, Droit };

// The background of the composed picture.
enum class SliderBackground { Plain, ProgressBar, Gradient };

// Graduation ticks: vertical lines at the x of each entry, from row Top to
// row Bottom (both drawn).
struct SliderTicks {
    std::vector<int32_t> ShortX;
    int32_t ShortTop = 0, ShortBottom = 0;
    std::vector<int32_t> LongX;
    int32_t LongTop = 0, LongBottom = 0;
};

class SliderTroisCurseursState {
public:
    // The cursor pictures are made this wide at opening (and `LargeurCurseur`
    // is set to it); their half width bounds the drags and places the drawing.
    static constexpr int32_t kCursorPictureWidth = 11;

    int32_t xCurseurGauche = -100;
    int32_t xCurseurMilieu = -100;
    int32_t xCurseurDroit = -100;
    // The cursor the last press took: "Gauche", "Milieu" or "Droit".
    std::string CurseurActif;
    int32_t xClique = 0;
    int32_t xAncienCurseur = 0;
    fw::Color CouleurFond{255, 255, 255};
    fw::Color CouleursGraduations{0, 0, 0};
    fw::Color CouleurCurseurDroit{204, 204, 204};
    fw::Color CouleurCurseurGauche{0, 0, 0};
    fw::Color CouleurCurseurMilieu{119, 119, 119};
    // 0 nearest of three, ordered; 1 nearest of three, free; 2 left or right,
    // ordered; 3 left or middle, free; 4 middle; 5 left; others: none.
    int32_t Contrainte = 0;
    int32_t NbDivisions = 10;
    int32_t Minimum = 0;
    int32_t Maximum = 255;
    int32_t ValeurCurseurG = 0;
    int32_t ValeurCurseurM = 0;
    int32_t ValeurCurseurD = 0;
    int32_t LargeurCurseur = 11;
    bool DessinerCadre = true;
    bool DessinerFond = true;
    fw::Color CouleurCadre{255, 255, 255};
    int32_t NbSubDivisions = 5;
    int32_t Direction = 0;
    bool BarreDeProgression = false;
    bool CanvasDegrade = false;
    fw::Color CouleurDebutDegrade{0, 0, 255};
    fw::Color CouleurFinDegrade{255, 255, 0};

    // After the window's opening handler: the cursor width is 11 again.
    void Open();

    // ---- Value mapping (width: the control's current width) -------------------

    // Position of value v: Minimum at m, Maximum at width - m, m being half the
    // cursor width. With Maximum = Minimum every value sits at m.
    double ConversionValuePosition(double v, int32_t width) const;
    // Value at position x, the inverse. With Maximum = Minimum, or a control
    // no wider than two half cursors, it is Minimum.
    double ConversionPositionValue(double x, int32_t width) const;

    // ---- Mouse ---------------------------------------------------------------------

    // A press at x takes the nearest cursor that `Contrainte` allows (ties go
    // right: right over middle over left); nothing moves.
    void MouseDown(int32_t x);
    // A drag step at x moves the taken cursor within its limits (ordered or
    // free by `Contrainte`).
    void MoveActiveCursor(int32_t x, int32_t width);
    // The three values from the three positions, made whole.
    void UpdateValues(int32_t width);

    SliderCursor ActiveCursor() const;

    // ---- Drawing data --------------------------------------------------------------

    // The cursors drawn, in drawing order (`Contrainte` 5 draws the left one,
    // the cursor it moves).
    std::vector<SliderCursor> DrawnCursors() const;
    int32_t Position(SliderCursor c) const;
    fw::Color LineColour(SliderCursor c) const;
    // Half the cursor pictures' width.
    static int32_t HalfCursor() { return kCursorPictureWidth / 2; }
    // Where a cursor's picture goes: (position - half width, 0).
    int32_t PictureX(SliderCursor c) const;
    // Row of the middle cursor's triangle in the mask.
    static int32_t MiddleTriangleY(int32_t height);

    SliderTicks Ticks(int32_t width, int32_t height) const;

    // The background `DrawSlider_g` paints (the backdrop and `DrawSlider`
    // always paint the plain one).
    SliderBackground Background() const;
    // Progress bar: the red behind, and the yellow-green over the columns
    // 0 .. xCurseurMilieu - 1.
    static fw::Color ProgressBarBack();
    static fw::Color ProgressBarFront();
    // Colour of gradient column x on a control `width` wide: a straight blend
    // of the components, CouleurFinDegrade at x = 0 and CouleurDebutDegrade at
    // x = width.
    fw::Color GradientColumn(int32_t x, int32_t width) const;
};

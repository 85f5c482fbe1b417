// The drawing canvas's state and arithmetic, without a display: tool modes and
// the mouse cursor they ask for, hand panning within the picture's limits,
// centring (ZoomImage), fitting a picture (DessinImagePleinEcran) and the view
// layout that says which part of the picture is drawn where.
//
// The Qt widget `ClasseCanvasImage` holds the pictures, paints and delivers
// the mouse events; it keeps this state and asks it what to do.
//
// Picture column c is shown at canvas x = FacteurZoom * (c + DeltaX); rows
// likewise with DeltaY.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bezier/BezierCurve.h"
#include "framework/core/Color.h"

struct PictureSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

// The mouse cursor a mouse event asks for.
enum class CanvasCursor { Unchanged, Arrow, OpenHand, ClosedHand };

// What a drag event does in the current mode.
enum class CanvasDragAction {
    Nothing,         // no event reaches the window
    Forward,         // MouseDragIndividuel only
    PanThenForward,  // hand panning (with a picture), rendering, then MouseDragIndividuel
};

// Which part of the source picture is drawn, scaled, into which part of the
// canvas: all whole numbers.
struct ViewRects {
    int32_t SourceX = 0, SourceY = 0, SourceWidth = 0, SourceHeight = 0;
    int32_t DestX = 0, DestY = 0, DestWidth = 0, DestHeight = 0;
};

// Result of fitting a picture into the canvas: the canvas's new size (the
// same as before unless mode 0 asked for a resize).
struct FittedCanvas {
    int32_t Width = 0;
    int32_t Height = 0;
};

class CanvasImageState {
public:
    int32_t XDown = 0;
    int32_t YDown = 0;
    int32_t XMove = 0;
    int32_t YMove = 0;
    int32_t XDrag = 0;
    int32_t YDrag = 0;
    int32_t DeltaX = 0;
    int32_t DeltaY = 0;
    double FacteurZoom = 1.0;
    fw::Color CouleurFond{0, 0, 0};
    int32_t AncienneLargeurFenetre = 0;
    int32_t NouvelleLargeurFenetre = 0;
    int32_t AncienneHauteurFenetre = 0;
    int32_t NouvelleHauteurFenetre = 0;
    // True: hand panning may take the picture past its edges, leaving margins.
    bool Marges = false;
    std::string ModeActif;
    int32_t ScrollVMinimum = 0;
    int32_t ScrollVMaximum = 0;
    int32_t ScrollVValue = 0;
    int32_t ScrollVPageStep = 0;
    int32_t ScrollVLineStep = 0;
    int32_t ScrollHMinimum = 0;
    int32_t ScrollHMaximum = 0;
    int32_t ScrollHValue = 0;
    int32_t ScrollHPageStep = 0;
    int32_t ScrollHLineStep = 0;
    double DebutDessinH = 0;
    double DebutDessinV = 0;
    double LargeurImageSource = 0;
    double HauteurImageSource = 0;
    int32_t TroncatureV = 0;
    int32_t TroncatureH = 0;
    double FacteurZoomOld = 1.0;
    bool AffichageQualite = true;
    // Draw the grid over the picture.
    bool DessinGrille = true;
    bool DessinMasque = false;
    bool DessinCourbeDeBezier = false;
    // The curves under Bezier editing, from index 1 (element 0 stays empty).
    std::vector<std::shared_ptr<BezierCurve>> ArrayBezierCurves;

    // The opening values, for a control of the given size.
    void Open(int32_t width, int32_t height);

    // ---- Mouse ---------------------------------------------------------------

    // A press at (x, y): records it and tells which cursor to show.
    CanvasCursor MouseDown(int32_t x, int32_t y);
    // The cursor for a move or a release.
    CanvasCursor CursorAtMoveOrRelease() const;
    CanvasDragAction DragAction() const;

    // One drag event of the hand tool at (x, y) on a canvas of the given size.
    // Without a picture nothing happens and the result is false. Otherwise
    // the picture follows the hand as far as the limits let it: with `Marges`
    // False the picture never leaves a margin and its last column and row can
    // be brought to the canvas's edge; a drag past a limit stops at it. The
    // result is true: the canvas renders and forwards the event.
    bool HandPan(int32_t x, int32_t y, int32_t width, int32_t height, std::optional<PictureSize> picture);

    // Centres the picture on each axis (a wide picture already panned to the
    // left keeps its offset). False, and nothing changes, without a picture.
    bool ZoomImage(int32_t width, int32_t height, std::optional<PictureSize> picture);

    // Chooses the zoom that fits `picture` into the canvas; with mode 0 the
    // canvas takes the picture's proportions (the returned size). The caller
    // then resizes the canvas and calls ZoomImage. A picture without area
    // changes nothing.
    FittedCanvas FitPicture(PictureSize picture, int32_t width, int32_t height, int32_t mode);

    // ---- View layout -----------------------------------------------------------

    // Computes the layout of `source` on a canvas of the given size: writes
    // TroncatureH/V, DebutDessinH/V, LargeurImageSource, HauteurImageSource
    // and the scroll properties, and returns the source and destination
    // rectangles of the scaled drawing.
    ViewRects ComputeLayout(int32_t width, int32_t height, PictureSize source);

    // The zoom the arithmetic uses: FacteurZoom, or 1 where it is not a
    // positive number.
    double EffectiveZoom() const;

private:
    int32_t PanAxis(int32_t delta, int32_t move, int32_t extent, int32_t pictureExtent, double zoom) const;
};

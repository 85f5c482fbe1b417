// The drawing canvas: shows a picture, `ImageFond`, at a zoom factor and a pan
// offset over `CouleurFond`, with the overlay picture `ImageMasque1` seen
// through `ImageMasque2`, the Bezier curves under edit and a grid over it; it
// sets the mouse cursor by its tool mode, pans with the hand tool ("Main")
// and hands every press, move, drag and release to the window.
//
// The canvas shows a state object: its own, or one that the window binds
// (the document's `CanvasImageModel`, with its picture slot). Modes, offsets,
// zoom, switches and curves are read from that state at each use.
//
// Events (the window's handlers, all optional): OpenIndividuel, at the end of
// the opening; MouseDownIndividuel on every press (the press is always
// claimed); MouseDragIndividuel on a drag in the modes "BezierCurve",
// "CadreSelection", "CadreSelectionPersVH", "CadreSelectionPersV",
// "CadreSelectionPersH", and in "Main" after the pan step and the rendering
// (with a picture only); MouseUpIndividuel and MouseMoveIndividuel; MouseExit
// and MouseEnter pass through. Positions are canvas pixels.
//
// Rendering: DessinImage_g(g) rebuilds `ImageDessinee` (the background and
// the zoomed, panned picture) and draws it onto g, then the mask composite,
// the curves (when DessinCourbeDeBezier) and the grid (when DessinGrille,
// step 100, white with black companions). Painting and every hand-pan step
// render this way, the pan step straight onto the canvas's own surface.
// `ImageDessinee` is kept and redrawn in place while nobody else holds it, so
// panning allocates no canvas-sized picture per step.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/CanvasImageState.h"
#include "controls/DoubleBufferCanvas.h"
#include "framework/ui/Picture.h"

class ClasseCanvasImage : public DoubleBufferCanvas {
public:
    explicit ClasseCanvasImage(fw::Window& window);

    // Shows `state` and the picture held in `imageFond` (both outlive the
    // binding); until then the canvas shows a state of its own.
    void Bind(CanvasImageState& state, fw::PicturePtr& imageFond);
    CanvasImageState& State() { return *mState; }
    const CanvasImageState& State() const { return *mState; }

    // The picture shown (the slot of the bound state).
    fw::PicturePtr& ImageFond() { return *mImageFond; }
    void SetImageFond(fw::PicturePtr picture) { *mImageFond = std::move(picture); }

    // The overlay picture and its mask (black shows it, white hides it).
    fw::PicturePtr ImageMasque1;
    fw::PicturePtr ImageMasque2;

    // The last rendered view, without overlays; null before the first rendering.
    const fw::PicturePtr& ImageDessinee() const { return mImageDessinee; }

    // ---- Events for the window -----------------------------------------------------
    std::function<void(ClasseCanvasImage&)> OpenIndividuel;
    std::function<void(ClasseCanvasImage&, int32_t, int32_t)> MouseDownIndividuel;
    std::function<void(ClasseCanvasImage&, int32_t, int32_t)> MouseDragIndividuel;
    std::function<void(ClasseCanvasImage&, int32_t, int32_t)> MouseUpIndividuel;
    std::function<void(ClasseCanvasImage&, int32_t, int32_t)> MouseMoveIndividuel;

    // ---- Operations ----------------------------------------------------------------------
    // Renders `picture` by the view layout into a new picture, makes it the
    // backdrop and draws it onto the canvas's own surface (no overlays).
    void DessinImage(const fw::PicturePtr& picture);
    // Centres ImageFond on each axis (see CanvasImageState::ZoomImage), then
    // DessinImage(ImageFond). Nothing without a picture.
    void ZoomImage();
    // Fits `picture` into the canvas (mode 0 also gives the canvas the
    // picture's proportions), then ZoomImage.
    void DessinImagePleinEcran(const fw::PicturePtr& picture, int32_t mode);
    // Renders the view and draws it, with the overlays, onto g.
    void DessinImage_g(fw::Graphics& g);
    void MiseAJourScrollBarHV() {}
    // The grid: lines in `colour` at every multiple of `step` (at least 1)
    // up to and including the surface's width and height, each with a
    // companion in the inverse colour one pixel right of / below it (all
    // companions first), and the outline of the surface. Returns g.
    fw::Graphics& DessinGrille(fw::Graphics& g, int32_t step, fw::Color colour);
    // Draws the last rendered view again with the current mask composite and
    // the grid, without rendering anew and without the curves.
    void DessinImage_g_Masque(fw::Graphics& g);

    // ---- Framework and base events ------------------------------------------------------
    void Open() override;
    void Paint(fw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;

private:
    void ApplyCursor(CanvasCursor cursor);
    std::optional<PictureSize> FondSize() const;
    // The composite of ImageMasque1 through ImageMasque2, or null when it is
    // off; rebuilt only when either picture changed.
    const fw::Picture* MaskComposite();

    CanvasImageState mOwnState;
    fw::PicturePtr mOwnImageFond;
    CanvasImageState* mState = &mOwnState;
    fw::PicturePtr* mImageFond = &mOwnImageFond;

    fw::PicturePtr mImageDessinee;

    // The composite and what it was built from (held, so that a new picture
    // can never pass for the old one).
    struct CompositeKey {
        fw::PicturePtr picture, mask;
        uint64_t pictureVersion = 0, pictureMaskVersion = 0, maskVersion = 0;
    };
    fw::PicturePtr mComposite;
    CompositeKey mCompositeKey;
};

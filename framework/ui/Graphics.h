// The drawing surface of a picture (and of a canvas, through its picture).
//
// Coordinates are whole pixels, x to the right and y down; a rectangle
// (x, y, w, h) covers the pixels x .. x + w - 1 and y .. y + h - 1. The state
// (ForeColor, pen size, font, AntiAlias) is plain data: set it and it holds
// for every later call on this surface, until changed.
//
// Pens are PenWidth x PenHeight rectangles centred on the path (for even
// sizes the extra pixel falls right and below). Outlines (DrawRect, DrawOval)
// are drawn inside their rectangle. AntiAlias chooses between the smooth
// renderer (the default) and the older pixel-exact one; it applies to every
// call, vector shapes included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Color.h"
#include "framework/core/Shapes.h"

class QPainter;

namespace fw {

class Picture;

class Graphics {
public:
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // ---- State --------------------------------------------------------------
    Color ForeColor{0, 0, 0};
    int PenWidth = 1;
    int PenHeight = 1;
    // "System" (or empty) is the platform's interface font.
    std::string TextFont = "System";
    // Text size in pixels; 0 is the interface font's own size.
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool AntiAlias = true;
    // The colour ClearRect paints (white for pictures; a canvas sets its
    // window's background colour).
    Color BackColor{255, 255, 255};

    int Width() const;
    int Height() const;

    // ---- Lines and areas, in ForeColor ---------------------------------------
    // Both end points are drawn.
    void DrawLine(int x1, int y1, int x2, int y2);
    // Lines in order, each as DrawLine draws it: the same pixels as one
    // DrawLine after the other, with the pen set once for them all.
    struct Line {
        int x1, y1, x2, y2;
    };
    void DrawLines(const Line* lines, size_t count);
    void FillRect(int x, int y, int width, int height);
    // The outline, PenWidth wide at the sides and PenHeight at top and bottom,
    // inside the rectangle.
    void DrawRect(int x, int y, int width, int height);
    // Paints the rectangle with BackColor.
    void ClearRect(int x, int y, int width, int height);
    // The oval inscribed in the rectangle.
    void FillOval(int x, int y, int width, int height);
    void DrawOval(int x, int y, int width, int height);
    // A rectangle with corners rounded by ovals arcWidth x arcHeight.
    void FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    // Polygons as the design passes them: element 0 unused, then x1, y1, x2,
    // y2, ... FillPolygon fills (non-zero winding) the polygon whose corners
    // are these pixel corners; DrawPolygon draws its closed outline with the
    // pen, a DrawLine from each point to the next and from the last to the
    // first. Fewer than two points draw nothing; a trailing lone x is ignored.
    void FillPolygon(const std::vector<int32_t>& points);
    void DrawPolygon(const std::vector<int32_t>& points);

    // ---- Calls painted together -----------------------------------------------
    // One call of DrawLine, FillRect, DrawRect, FillOval or DrawOval with the
    // colour, pen and renderer it is drawn with.
    struct Call {
        enum class Kind : uint8_t { Line, FillRect, DrawRect, FillOval, DrawOval };
        Kind kind = Kind::Line;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; a rectangle's x, y, width and height
        Color colour{0, 0, 0};
        int penWidth = 1, penHeight = 1;
        bool antialias = true;
    };
    // The calls in order, each drawn as the call it stands for draws it with
    // its own colour, pen and renderer (the state of this surface is left as it
    // is): the same pixels as the calls made one after the other. A long run
    // is painted by horizontal bands on `threads` threads (0: one per
    // processor, at most 16); the call returns when the painting is complete.
    void DrawCalls(const Call* calls, size_t count, int threads = 0);

    // ---- Text ---------------------------------------------------------------
    // Text with its base line at y, starting at x. "\r", "\n" and "\r\n"
    // start new lines; with wrapWidth > 0 lines are also broken between
    // words so that none is wider than wrapWidth (a single longer word stays
    // whole). Each new line goes one line spacing further down.
    void DrawString(std::string_view text, int x, int y, int wrapWidth = 0);
    int StringWidth(std::string_view text) const;
    int TextAscent() const;

    // ---- Pictures -----------------------------------------------------------
    // The picture at its own size with its top left at (x, y), through its
    // mask when it has one (and its alpha).
    void DrawPicture(const Picture& picture, int x, int y);
    // The source rectangle (sx, sy, sw, sh) of the picture scaled into the
    // destination rectangle (dx, dy, dw, dh). A size of -10000 stands for the
    // picture's own width or height. Smooth scaling when AntiAlias is on.
    void DrawPicture(const Picture& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

    // ---- Vector shapes ------------------------------------------------------
    // Paints a curve, figure or group shape with its own colours and widths,
    // moved by (x, y). A group applies its X, Y and Scale to everything it
    // holds (border widths scaled too); shapes are drawn in order, each as its
    // own small path. Border and Fill are opacities from 0 to 100; Border 0
    // draws no border, Fill 0 no fill; a curve shape is stroked only. A
    // figure's own X and Y play no part (its segments hold its points).
    void DrawObject(const Object2D& shape, double x = 0, double y = 0);
    // Nothing for a missing shape.
    void DrawObject(const std::shared_ptr<Object2D>& shape, double x = 0, double y = 0);
    // The same pixels as DrawObject, painted by `threads` threads (0: one per
    // processor, at most 16). The picture is painted in horizontal bands of 64
    // rows, each with the shapes whose bounding box meets it; the threads
    // share out the bands. The call returns when the painting is complete.
    void DrawObjectParallel(const Object2D& shape, double x = 0, double y = 0, int threads = 0);

    // ---- Clipping, pixel copies and footprints -----------------------------------
    // A rectangle of whole pixels: left, top, width and height.
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    // Keeps every later drawing on this surface inside the union of the
    // rectangles, until ClearClip. Inside them the pixels come out as an
    // unclipped drawing leaves them; shapes and calls wholly outside are not
    // painted at all. No rectangle (or only empty ones): nothing is drawn.
    void SetClip(const std::vector<Rect>& rects);
    void ClearClip();
    bool Clipped() const;
    // Copies the pixels of `from`, as they are (no blending), into the same
    // places of this picture, inside the rectangles; `from` must be this
    // picture's size. The clip plays no part.
    void CopyPixels(const Picture& from, const std::vector<Rect>& rects);

    // What one painted item can leave on a picture: a hash of everything that
    // decides its pixels (geometry, colours, widths, renderer) and the pixels
    // it can touch, antialiasing included (`box`, never empty).
    struct Footprint {
        uint64_t hash = 0;
        Rect box;
    };
    // The footprints of the shapes DrawObject(shape, x, y) paints with the
    // given renderer, in the order it paints them, appended to `out`; walked
    // on `threads` threads as DrawObjectParallel walks them.
    static void ShapeFootprints(const Object2D& shape, double x, double y, bool antialias, int threads,
                                std::vector<Footprint>& out);
    // The footprint of a call as DrawCalls paints it.
    static Footprint CallFootprint(const Call& call);

    // Shapes placed once (their leaves moved and measured, as DrawObject
    // places them), so that their footprints and their painting share one
    // placement. The placement points into the shapes added: they must stay
    // as they are while it is used.
    class Placement {
    public:
        Placement();
        ~Placement();
        Placement(const Placement&) = delete;
        Placement& operator=(const Placement&) = delete;
        // Appends the shapes that DrawObject(shape, x, y) paints, in its
        // order, walked on `threads` threads; gives the index of the first.
        size_t Add(const Object2D& shape, double x, double y, int threads);
        // The same for several shapes one after the other, all walked at
        // once; firsts receives the index of each one's first shape (and
        // one more: the end of the last).
        void Add(const std::vector<const Object2D*>& shapes, double x, double y, int threads,
                 std::vector<size_t>& firsts);
        size_t Size() const;
        // The footprints of shapes [first, last) painted with the given
        // renderer, appended to `out` (as ShapeFootprints gives them).
        void Footprints(size_t first, size_t last, bool antialias, int threads, std::vector<Footprint>& out) const;

    private:
        friend class Graphics;
        struct Impl;
        std::unique_ptr<Impl> d;
    };
    // Paints shapes [first, last) of a placement, with the pixels of
    // DrawObjectParallel painting the shapes they were placed from.
    void DrawPlaced(const Placement& placement, size_t first, size_t last, int threads = 0);

    // ---- framework/ui side --------------------------------------------------
    // Called whenever a drawing starts after the pixels were last read (a
    // canvas uses it to show drawing done outside its paint at once).
    void SetChangeHook(std::function<void()> hook);
    // The painter over the picture, opened on demand (framework/ui only).
    QPainter& Painter();

private:
    friend class Picture;
    explicit Graphics(Picture& owner);
    void End();

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace fw

// An editable chain of cubic Bezier segments: the form a strand takes while it
// is edited as a Bezier curve.
//
// Layout of `points` (after `clear`): element 0 is no point of the curve; the
// anchor points stand at the indices i with i mod 3 = 1 (1, 4, 7, ...), and
// between two anchor points lie two tangent points: for an anchor point i,
// point i - 1 is its incoming and point i + 1 its outgoing tangent point.
// Segment k runs over the points 3k - 2 .. 3k + 1. A closed curve
// (`FermetureCourbe` = 1) stores its first anchor point again as its last
// one, so that points 2 and n - 1 are the two tangents of that joint.
//
// Every operation stays inside the list: an index that names no point, or a
// curve that is not made of whole segments, never makes an operation read or
// write outside `points`.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bezier/BezierPoint.h"
#include "bezier/DrawingSurface.h"
#include "framework/core/Color.h"

class BezierCurve {
public:
    // Point count kept by the appending operations (see each operation).
    int32_t currentIndex = 0;
    fw::Color CouleurTrait{0, 0, 0};
    int32_t maxSize = 22;
    // Sampling steps of the segment being drawn (scratch of the drawers).
    int32_t nsteps = 100;
    std::vector<BezierPoint> points;
    // Index of the selected point; -1 (or 0) selects nothing.
    int32_t PointSelectionne = 0;
    double EpaisseurTrait = 1.0;
    // 1: closed curve; any other value: open.
    int32_t FermetureCourbe = 0;
    fw::Color CouleurFond{0, 0, 0};
    std::vector<BezierPoint> pointsDecalesAH;
    std::vector<BezierPoint> pointsDecalesH;
    int32_t ExtremiteSegment = 1;
    int32_t JointureSegment = 1;
    std::vector<BezierPoint> PointsCoutourCourbeOuverte;
    int32_t ContoursVectorises = 0;
    int32_t LargeurRectangle = 10;
    int32_t PositionDessusDessous = 0;
    int32_t NumeroPoint1 = 0;
    int32_t NumeroPoint2 = 0;
    int32_t NumeroPoint3 = 0;
    int32_t NumeroBande = 0;
    int32_t NumeroBandelette = 0;
    int32_t NombreBandelettes = 0;
    // Bernstein weights of the sample that `draw_Talvern` computes last
    // (elements 1 to 4; element 0 unused).
    std::array<double, 5> b{};

    // Upper bound of `points`: the index of the last point, -1 when empty.
    int32_t UBound() const { return static_cast<int32_t>(points.size()) - 1; }

    // ---- Adding, deleting and generating points ----------------------------

    // Appends a lone anchor point to an empty curve, otherwise a new segment:
    // two hidden tangent points and a shown anchor point with no tangents,
    // all of the given size. The outgoing tangent point of the previous
    // anchor point mirrors its incoming one; the incoming tangent point of
    // the new anchor point lies on it.
    void addPoint(double px, double py, int32_t size);
    // Removes the anchor point i with the tangent points next to it (the
    // first and last anchor points take their segment's tangent points).
    // A tangent point, or an index that names no point, changes nothing.
    // `currentIndex` drops by the number of points removed; a selection of a
    // removed point is dropped (-1), one behind them follows its point.
    void deletePoint(int32_t i);
    // Lays straight-line tangent points (at 0.33 and 0.66 of the chord) on
    // every segment whose two tangent points are off the field and whose
    // end anchor point is on it.
    void generatePoints();

    // ---- Selection and hit testing -----------------------------------------

    // Anchor point (resp. tangent point) on the field, 0 < i < currentIndex.
    bool isControlPoint(int32_t i) const;
    bool isGeneratedPoint(int32_t i) const;
    void deselectPoint() { PointSelectionne = -1; }
    int32_t getPointSelectionne() const { return PointSelectionne; }
    void selectPoint(int32_t i) { PointSelectionne = i; }
    // Index of the first shown point within 6 pixels on each axis of (x, y),
    // -1 when none.
    int32_t getNumeroDuPointActif(int32_t mx, int32_t my) const;

    // ---- Moving ----------------------------------------------------------------

    // Puts point i at (x, y) and keeps the tangents consistent: an anchor
    // point carries its tangent points; a tangent point mirrors, moves alone
    // or stays by its anchor point's tangent mode; on a closed curve the
    // joint follows point 1.
    void MovePoint(int32_t i, int32_t mx, int32_t my);
    // Translates the whole curve so that point i comes to (x, y) (the
    // displacement is made whole).
    void MoveAllPoints(int32_t i, int32_t mx, int32_t my);
    // Translates every point by (dx, dy), without rounding.
    void TranslateAllPoints(double dx, double dy);

    // ---- Simple operations -------------------------------------------------

    // Number of whole cubic segments, from `currentIndex`.
    int32_t getNumberOfpoints() const;
    // Back to upper bound 0 (element 0 kept) and `currentIndex` 0.
    void clear();
    fw::Color getCouleurTrait() const { return CouleurTrait; }
    void setCouleurTrait(fw::Color c) { CouleurTrait = c; }
    fw::Color getCouleurFond() const { return CouleurFond; }
    void setCouleurFond(fw::Color c) { CouleurFond = c; }
    // Resizes point i when 0 < i < currentIndex.
    void setPointSize(int32_t i, int32_t s);
    // Appends one hidden point with default codes; touches no neighbour.
    void add1PointOnly(double px, double py, int32_t size);
    // Appends a copy of p: size, position and codes (not its colour).
    void ClonePoint(const BezierPoint& p);
    // Removes point i alone; `currentIndex` is left as it was.
    void delete1PointOnly(int32_t i);

    // ---- Tangents ----------------------------------------------------------

    // Puts the tangent points of anchor point i onto it, hides them and marks
    // the anchor point as having no tangents.
    void AnnulerTangentes(int32_t i);
    // Marks anchor point i as having linked tangents and pushes its tangent
    // points by d = (x1 - x0, y1 - y0): the outgoing one along d, the incoming
    // one against it (at the last anchor point, the incoming one along d).
    void CreerTangentes(int32_t i, int32_t x1, int32_t y1, int32_t x0, int32_t y0);
    // Hides every tangent point, then shows the ones around anchor point i.
    // For a tangent point i, the ones around its own anchor point are shown,
    // and point i stays shown, so a handle being dragged never disappears.
    void AfficherTangentes(int32_t i);
    // Hides every tangent point.
    void CacherTangentes();

    // ---- Smoothing -----------------------------------------------------------

    // Recomputes the tangent points so that the curve passes smoothly through
    // its anchor points (tangents parallel to the neighbours' chord, lengths
    // in proportion to the two chords, factor 0.4).
    void CalculCourbeBezierInterpolee();

    // ---- Drawing ---------------------------------------------------------------
    //
    // Every drawer below paints onto a drawing surface in its pixels (the
    // curves are not zoomed or panned), sets the surface's colour and pen
    // itself and leaves them as its last step set them. Pixel coordinates
    // are made whole by truncation (`fw::ToInt32`). The drawers walk the
    // whole segments of a point list (points 3k + 1 .. 3k + 4); the one or two
    // points after the last whole segment only get their marks. Besides the
    // contours of `DessinerCourbe` mode 1 and the weights `b`, they change
    // nothing in the curve but the scratch step count `nsteps`.

    // The curve as the canvas shows it while it is edited: the band of width
    // `EpaisseurTrait` in `CouleurTrait`, then the black one-pixel median line
    // with its tangent lines and point marks. Mode 1 on a curve whose
    // `ContoursVectorises` is 1 also computes the two offset edges of the band
    // (kept in `pointsDecalesH` and `pointsDecalesAH`) and draws them over
    // it: red and green on a closed curve; on an open curve the single
    // outline closed by the end caps (`PointsCoutourCourbeOuverte`), in red.
    void DessinerCourbe(DrawingSurface& g, int32_t mode);
    // Fills the band of `pts`, `EpaisseurTrait` wide and centred on the
    // curve, in the colour c: per segment one quadrilateral per
    // `LargeurRectangle` pixels of its control polygon, after a first pass of
    // pieces shifted by half a step that covers the seams.
    void DrawCourbeEpaissie(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c);
    // The two edges of the band of `pts` as chains of lines in colour c with
    // a pen w pixels wide; nothing is filled.
    void DrawContoursLateraux(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c,
                              double w);
    // The sampled line of `pts` in colour c and pen w (one piece per
    // `LargeurRectangle` pixels of control polygon), then the tangent lines
    // of the anchors that have tangents towards their shown tangent points
    // (the outgoing one of independent tangents red), then a 5 x 5 mark on
    // every shown point: a disc on a tangent point, a framed white square on
    // an anchor.
    void DrawCourbeMedianne(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c,
                            double w);
    // As `DrawCourbeMedianne`, with at least 30 pieces per segment.
    void draw(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c, double w);
    // A second band drawer: the band of `pts` in `CouleurTrait`, one piece
    // per 30 pixels of control polygon, the main pass first; the pen is left
    // alone.
    void DrawEpaisseurCourbe(DrawingSurface& g, const std::vector<BezierPoint>& pts);
    // The curve's own points drawn through the Bernstein weights `b`:
    // tangent lines, then `nsteps` chords per segment (stroked in
    // `CouleurTrait` and again in green), then the point marks.
    void draw_Talvern(DrawingSurface& g);
    // The segments handed one by one to a figure shape, drawn after each
    // append, filled in `CouleurFond` and bordered in `CouleurTrait` at the
    // width `EpaisseurTrait`.
    void DessinFond(DrawingSurface& g) const;

private:
    // The line, handle and mark passes of `DrawCourbeMedianne` and `draw`.
    void DrawLineHandlesMarks(DrawingSurface& g, const std::vector<BezierPoint>& pts, fw::Color c,
                              double w, bool atLeast30);
    // The last stage of `DessinerCourbe` mode 1.
    void DessinerContoursVectorises(DrawingSurface& g);

    bool Has(int32_t k) const { return k >= 1 && k <= UBound(); }
    // Upper bound for the walks that take `currentIndex` as their bound.
    int32_t CountedBound() const;
};

/*
 * Edits a piecewise cubic curve held as one flat list of points: anchors sit at indices 1, 4, 7
 * and so on, and the two points between neighbouring anchors are the outgoing tangent point of the
 * first and the incoming one of the second. Element 0 is a filler, so a new curve needs clear or
 * addPoint before the raw add1PointOnly. currentIndex counts the added points next to the list's
 * own length. Mouse edits first find an index with getNumeroDuPointActif, then pass it to the
 * moving and tangent methods, which use its remainder by 3 to find the related points. When
 * FermetureCourbe is 1, the first and last anchors form one joint and share their tangents.
 */
#include "bezier/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"

namespace {

bool IsAnchorIndex(int32_t i) { return i % 3 == 1; }

void MoveBy(BezierPoint& p, double dx, double dy) { p.set(p.x + dx, p.y + dy); }

}  // namespace

// Takes the smaller of the counter and the last index, so a loop up to this bound stays inside the
// list even when the two differ.
int32_t BezierCurve::CountedBound() const { return std::min(currentIndex, UBound()); }

// ---- Adding, deleting and generating points --------------------------------

void BezierCurve::addPoint(double px, double py, int32_t size) {
    // A curve that was never cleared gets its empty element 0 first, so that
    // its points are counted from 1 like every other curve's.
    if (points.empty()) points.resize(1);
    const double s = static_cast<double>(size);

    // The first point is a lone anchor. Each later call adds three points, two tangent points and
    // then the anchor, which keeps anchors at indices 1, 4, 7.
    if (UBound() < 1) {
        BezierPoint& a = points.emplace_back();
        a.setSize(s);
        a.set(px, py);
        a.TypePoint = 0;
        a.PointVisible = 1;
        currentIndex += 1;
        return;
    }

    for (int k = 0; k < 2; ++k) {
        BezierPoint& t = points.emplace_back();
        t.setSize(s);
        t.TypePoint = 1;
        t.PointVisible = 0;
    }
    {
        BezierPoint& a = points.emplace_back();
        a.setSize(s);
        a.TypePoint = 0;
        a.PointVisible = 1;
        a.TypeTangentes = 0;
        a.set(px, py);
    }

    // References are taken only after the last emplace_back, because growing the list can move its
    // elements and leave earlier references dangling.
    const int32_t u = UBound();
    const BezierPoint& prev = points[u - 3];
    BezierPoint& t1 = points[u - 2];
    // With u = 4 this is the first segment: anchor 1 has no incoming tangent point to mirror, so
    // the outgoing one starts on the anchor. Later, an anchor at x = 100 with its incoming point
    // at 90 gets its outgoing point at 100 - (90 - 100) = 110.
    if (u < 5) {
        t1.set(prev.x, prev.y);
    } else {
        // The previous anchor point's incoming tangent point, mirrored through it.
        const BezierPoint& q = points[u - 4];
        t1.set(prev.x - (q.x - prev.x), prev.y - (q.y - prev.y));
    }
    points[u - 1].set(points[u].x, points[u].y);
    currentIndex += 3;
}

// Removes an anchor with two tangent points, so that the remaining list keeps its pattern of
// three. With 7 points, deleting anchor 4 takes out 3, 4 and 5, and the old points 1, 2, 6 and 7
// form a single segment. An end anchor takes its whole end segment's tangent points with it.
// Tangent points are refused.
void BezierCurve::deletePoint(int32_t i) {
    if (!Has(i)) return;
    if (points[i].TypePoint != 0) return;

    const int32_t n = UBound();
    int32_t first = 0, count = 0;  // the removed points were first .. first + count - 1
    if (i == 1) {
        count = std::min<int32_t>(3, n);
        first = 1;
    } else if (i == n) {
        count = std::min<int32_t>(3, n);
        first = n - count + 1;
    } else {
        count = 3;
        first = i - 1;
    }
    points.erase(points.begin() + first, points.begin() + first + count);

    currentIndex = std::max<int32_t>(0, currentIndex - count);
    // The selection follows the shift: it is dropped if its point was removed, and lowered by the
    // removed count if it lay behind.
    if (PointSelectionne >= first && PointSelectionne < first + count) {
        PointSelectionne = -1;
    } else if (PointSelectionne >= first + count) {
        PointSelectionne -= count;
    }
}

// Lays the hidden tangent points of a segment on its chord, at 0.33 and 0.66 of the way: anchors
// at x = 0 and 100 give 33 and 66. A segment with a visible tangent point or a hidden end anchor
// keeps its shape.
void BezierCurve::generatePoints() {
    const int32_t bound = CountedBound();
    for (int32_t i = 1; i + 3 <= bound; i += 3) {
        fw::DoEvents();
        const BezierPoint& p = points[i];
        BezierPoint& t1 = points[i + 1];
        BezierPoint& t2 = points[i + 2];
        const BezierPoint& r = points[i + 3];
        if (t1.EstVisible() || t2.EstVisible() || !r.EstVisible()) continue;
        t1.x = p.x + (r.x - p.x) * 0.33;
        t1.y = p.y + (r.y - p.y) * 0.33;
        t2.x = p.x + (r.x - p.x) * 0.66;
        t2.y = p.y + (r.y - p.y) * 0.66;
    }
}

// ---- Selection and hit testing ---------------------------------------------

bool BezierCurve::isControlPoint(int32_t i) const {
    if (i <= 0 || i >= currentIndex || i > UBound()) return false;
    if (!points[i].EstVisible()) return false;
    return (i - 1) % 3 == 0;
}

bool BezierCurve::isGeneratedPoint(int32_t i) const {
    if (i <= 0 || i >= currentIndex || i > UBound()) return false;
    if (!points[i].EstVisible()) return false;
    return (i - 1) % 3 != 0;
}

// A visible point is hit when the mouse is less than 6 away on both axes. The lowest index wins,
// so where the ends of a closed curve coincide and both show, anchor 1 is found before the last
// one. Returns -1 when nothing is hit.
int32_t BezierCurve::getNumeroDuPointActif(int32_t mx, int32_t my) const {
    const double fx = mx, fy = my;
    for (int32_t i = 1; i <= UBound(); ++i) {
        const BezierPoint& p = points[i];
        if (std::fabs(fx - p.x) < 6 && std::fabs(fy - p.y) < 6 && p.PointVisible == 1) return i;
    }
    return -1;
}

// ---- Moving ------------------------------------------------------------------

void BezierCurve::MovePoint(int32_t i, int32_t mx, int32_t my) {
    const int32_t n = UBound();
    if (i < 1 || i > n) return;

    const double fx = mx, fy = my;
    // The shift must be read before the point is placed. The dragged point lands exactly on the
    // mouse, while its companions move by this whole-number shift.
    const double dx = fw::ToInt32(fx - points[i].x);
    const double dy = fw::ToInt32(fy - points[i].y);
    const bool closed = FermetureCourbe == 1;
    // The joint of a closed curve needs its own points: the last anchor point
    // and its incoming tangent point, apart from points 1 and 2.
    const bool joint = closed && n >= 4;
    const bool jointLinked = joint && points[1].TypeTangentes == 1;

    auto put = [&](int32_t k) { points[k].set(fx, fy); };
    auto move = [&](int32_t k, double ax, double ay) {
        if (Has(k)) MoveBy(points[k], ax, ay);
    };
    auto show = [&](int32_t k) {
        if (Has(k)) points[k].PointVisible = 1;
    };

    if (IsAnchorIndex(i)) {
        put(i);
        // The last anchor is the other end of the joint, so it and its incoming tangent point
        // follow anchor 1; otherwise a closed curve would open.
        if (i == 1) {
            move(2, dx, dy);
            if (joint) {
                move(n, dx, dy);
                show(n);
                move(n - 1, dx, dy);
                show(n - 1);
            }
        } else if (i == n) {
            move(n - 1, dx, dy);
        } else {
            move(i - 1, dx, dy);
            move(i + 1, dx, dy);
        }
        return;
    }

    if (i % 3 == 2) {
        if (i == 2) {
            put(2);
            if (jointLinked) {
                move(n - 1, -dx, -dy);
                show(n - 1);
            }
            return;
        }
        // An outgoing tangent point belongs to the anchor just before it. Kind 1 moves the
        // opposite tangent point by the reverse shift, kind 2 moves the dragged point alone, and
        // with any other kind nothing moves.
        const int32_t mode = points[i - 1].TypeTangentes;
        if (mode == 1) {
            put(i);
            move(i - 2, -dx, -dy);
        } else if (mode == 2) {
            put(i);
        }
        return;
    }

    // i mod 3 = 0: the incoming tangent point of anchor point i + 1.
    if (i == n - 1) {
        put(i);
        if (jointLinked) {
            move(2, -dx, -dy);
            show(2);
        }
        return;
    }
    if (i == n) {
        // A list that ends on a tangent point: the dangling point follows the
        // mouse, like the other end tangents.
        put(i);
        return;
    }
    const int32_t mode = points[i + 1].TypeTangentes;
    if (mode == 1) {
        put(i);
        move(i + 2, -dx, -dy);
    } else if (mode == 2) {
        put(i);
    }
}

void BezierCurve::MoveAllPoints(int32_t i, int32_t mx, int32_t my) {
    if (!Has(i)) return;
    // Computed once before the loop, since point i itself moves during it; one shared shift keeps
    // the curve's shape.
    const double dx = fw::ToInt32(static_cast<double>(mx) - points[i].x);
    const double dy = fw::ToInt32(static_cast<double>(my) - points[i].y);
    for (int32_t j = 1; j <= UBound(); ++j) {
        MoveBy(points[j], dx, dy);
        fw::DoEvents();
    }
}

void BezierCurve::TranslateAllPoints(double dx, double dy) {
    for (int32_t j = 1; j <= UBound(); ++j) {
        MoveBy(points[j], dx, dy);
        fw::DoEvents();
    }
}

// ---- Simple operations ---------------------------------------------------------

int32_t BezierCurve::getNumberOfpoints() const {
    // Counts cubic segments: 7 points give (7 - 1) / 3 = 2, and a lone anchor gives 0.
    if (currentIndex <= 1) return 0;
    return fw::ToInt32((currentIndex - 1) / 3.0);
}

void BezierCurve::clear() {
    points.resize(1);
    currentIndex = 0;
}

void BezierCurve::setPointSize(int32_t i, int32_t s) {
    if (i > 0 && i < currentIndex && i <= UBound()) points[i].setSize(static_cast<double>(s));
}

// Appends without creating element 0 or any tangent points, so the caller keeps the order of
// anchors and tangent points itself.
void BezierCurve::add1PointOnly(double px, double py, int32_t size) {
    BezierPoint& p = points.emplace_back();
    p.setSize(static_cast<double>(size));
    p.set(px, py);
    currentIndex += 1;
}

void BezierCurve::ClonePoint(const BezierPoint& p) {
    // The fields go through a local copy, so p may be an element of this same list even if
    // push_back reallocates it.
    BezierPoint copy;
    copy.setSize(p.getSize());
    copy.set(p.x, p.y);
    copy.PointVisible = p.PointVisible;
    copy.TypePoint = p.TypePoint;
    copy.TypeTangentes = p.TypeTangentes;
    points.push_back(copy);
    currentIndex += 1;
}

void BezierCurve::delete1PointOnly(int32_t i) {
    if (!Has(i)) return;
    points.erase(points.begin() + i);
}

// ---- Tangents ------------------------------------------------------------------

void BezierCurve::AnnulerTangentes(int32_t i) {
    const int32_t n = UBound();
    if (!Has(i) || !IsAnchorIndex(i)) return;
    const double ax = points[i].x, ay = points[i].y;
    auto collapse = [&](int32_t k) {
        if (!Has(k) || k == i) return;
        points[k].set(ax, ay);
        points[k].PointVisible = 0;
    };

    points[i].TypeTangentes = 0;
    if (i == 1) {
        if (n > 1) collapse(2);
        // The test n - 1 > 2 makes sure that the joint's incoming tangent point is a different
        // point from the outgoing one, index 2.
        if (n > 1 && FermetureCourbe == 1 && n - 1 > 2) collapse(n - 1);
    } else if (i == n) {
        collapse(n - 1);
    } else {
        collapse(i - 1);
        collapse(i + 1);
    }
}

// Pulls tangents out of anchor i by the drag from (x0, y0) to (x1, y1), added to their present
// positions. A drag from (50, 50) to (60, 45) moves the outgoing point by (10, -5) and the
// incoming one by (-10, 5). At the last anchor the incoming point follows the drag itself, and on
// a closed curve point 2 takes the reverse.
void BezierCurve::CreerTangentes(int32_t i, int32_t x1, int32_t y1, int32_t x0, int32_t y0) {
    const int32_t n = UBound();
    if (!Has(i) || !IsAnchorIndex(i)) return;
    // The differences are whole numbers; taken in 64 bits they cannot overflow.
    const double dx = static_cast<double>(int64_t{x1} - int64_t{x0});
    const double dy = static_cast<double>(int64_t{y1} - int64_t{y0});
    auto push = [&](int32_t k, double sign) {
        if (!Has(k) || k == i) return;
        MoveBy(points[k], sign * dx, sign * dy);
        points[k].PointVisible = 1;
    };
    const bool joint = FermetureCourbe == 1 && n >= 4;

    if (i == 1) {
        points[1].TypeTangentes = 1;
        push(2, 1.0);
        if (joint) {
            points[n].TypeTangentes = 1;
            push(n - 1, -1.0);
        }
    } else if (i == n) {
        points[n].TypeTangentes = 1;
        push(n - 1, 1.0);
        if (joint) {
            points[1].TypeTangentes = 1;
            push(2, -1.0);
        }
    } else {
        points[i].TypeTangentes = 1;
        push(i - 1, -1.0);
        push(i + 1, 1.0);
    }
}

void BezierCurve::AfficherTangentes(int32_t i) {
    const int32_t n = UBound();
    // A shown tangent point that was picked stays shown while it is dragged.
    const bool keepPicked = Has(i) && !IsAnchorIndex(i) && points[i].PointVisible == 1;
    CacherTangentes();
    if (i < 1 || i > n) return;

    // A tangent point shows the tangent points around its own anchor point.
    const int32_t a = IsAnchorIndex(i) ? i : (i % 3 == 2 ? i - 1 : i + 1);
    auto hasTangents = [&](int32_t k) { return Has(k) && points[k].TypeTangentes != 0; };
    auto show = [&](int32_t k) {
        if (Has(k)) points[k].PointVisible = 1;
    };

    if (Has(a)) {
        if (a == 1) {
            if (hasTangents(1)) show(2);
            if (hasTangents(4)) show(3);
        } else if (a == n) {
            if (hasTangents(n)) show(n - 1);
            if (hasTangents(n - 3)) show(n - 2);
        } else {
            // Besides its own two tangent points, an inner anchor shows the neighbours' points
            // that face it: for anchor 4 these are 2 and 6. An anchor of kind 0 contributes none.
            if (hasTangents(a - 3)) show(a - 2);
            if (hasTangents(a)) {
                show(a - 1);
                show(a + 1);
            }
            if (hasTangents(a + 3)) show(a + 2);
        }
    }
    if (keepPicked) points[i].PointVisible = 1;
}

void BezierCurve::CacherTangentes() {
    for (int32_t j = 1; j <= UBound(); ++j) {
        if (points[j].TypePoint == 1) points[j].PointVisible = 0;
    }
}

// ---- Smoothing -------------------------------------------------------------------

void BezierCurve::CalculCourbeBezierInterpolee() {
    const double t = 0.4;
    const int32_t n = UBound();

    // Tangent points of anchor point b, between anchor points a and c.
    auto smooth = [&](int32_t a, int32_t b, int32_t c, int32_t in, int32_t out) {
        const BezierPoint& A = points[a];
        const BezierPoint& B = points[b];
        const BezierPoint& C = points[c];
        const double d1 = std::sqrt(std::pow(B.x - A.x, 2) + std::pow(B.y - A.y, 2));
        const double d2 = std::sqrt(std::pow(C.x - B.x, 2) + std::pow(C.y - B.y, 2));
        const double Dx = C.x - A.x, Dy = C.y - A.y;
        const double sum = d1 + d2;
        const double bx = B.x, by = B.y;
        if (!(sum > 0)) {
            // The three anchor points coincide: so does the neighbours' chord,
            // and both tangent points fall on the anchor point.
            points[in].set(bx, by);
            points[out].set(bx, by);
            return;
        }
        const double w1 = d1 / sum, w2 = d2 / sum;
        points[in].set(bx - ((Dx * w1) * t), by - ((Dy * w1) * t));
        points[out].set(bx + ((Dx * w2) * t), by + ((Dy * w2) * t));
    };

    // At the joint the anchor before point 1 is n - 3, because n stands for the same place as 1.
    // With n = 4 that is point 1 itself: d1 is 0 and the incoming tangent point falls on the
    // anchor.
    if (FermetureCourbe == 1 && n >= 4 && IsAnchorIndex(n)) smooth(n - 3, 1, 4, n - 1, 2);
    // Starts a step only if two more anchors follow, so an open curve keeps its end tangent points
    // 2 and n - 1, and fewer than 7 points change nothing here. Only anchors are read and only
    // tangent points written, so no step affects the next.
    for (int32_t i = 1; i + 6 <= n; i += 3) {
        smooth(i, i + 3, i + 6, i + 2, i + 4);
        fw::DoEvents();
    }
}

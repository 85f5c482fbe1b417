// Pieces of one filled area that meet along their open sides: how far each
// side moves out (ReachAcrossJoint), and the pixels where two pieces meet,
// painted smooth, with and without the joints marked, and painted crisp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/Shapes.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

// ---- How far the sides move -------------------------------------------------------

struct CasDeCote {
    const char* nom;
    fw::CurveShape arrivee, depart;  // the segment arriving at P, the one leaving Q
    double depth;
    bool directe;  // the piece's outline runs with a positive area
    double px, py, qx, qy;  // the moves of P and Q
};

TEST(ReachAcrossJoint, HowFarEachEndOfTheSideMoves) {
    const double r = std::sqrt(0.5);
    const CasDeCote cas[] = {
        // A band along x cut square at x = 10, the piece on the left of the
        // cut: its edges carry on by the depth.
        {"square cut", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(10, 4, 0, 4), 0.5, true,
         0.5, 0, 0.5, 0},
        // The same piece with its outline the other way round.
        {"square cut, outline the other way", fw::CurveShape::Line(0, 4, 10, 4), fw::CurveShape::Line(10, 0, 0, 0), 0.5,
         false, 0.5, 0, 0.5, 0},
        // A cut at 45 degrees: the edges carry on until the cut has moved the
        // depth out of the piece, sqrt(2) times the depth along them.
        {"slanted cut", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(14, 4, 0, 4), 0.5, true,
         2 * 0.5 * r, 0, 2 * 0.5 * r, 0},
        // A curved edge carries on along its heading at its end (that of its
        // second control point), not along its chord.
        {"curved edge", fw::CurveShape::Cubic(0, 6, 4, 0, 6, 0, 10, 0), fw::CurveShape::Line(10, 4, 0, 4), 0.25,
         true, 0.25, 0, 0.25, 0},
        // An edge that turns a little back into the piece at its end (edges
        // that cross there) stays: any move of its end would leave the band.
        {"edge turning back", fw::CurveShape::Cubic(0, 0, 12, 0, 10.2, -2, 10, 0), fw::CurveShape::Line(10, 4, 0, 4),
         0.5, true, 0, 0, 0.5, 0},
        // One that turns right back (a hook) moves straight out across the
        // side.
        {"hooked edge", fw::CurveShape::Cubic(0, 0, 12, 0, 12, -1, 10, 0), fw::CurveShape::Line(10, 4, 0, 4), 0.5,
         true, 0.5, 0, 0.5, 0},
        // A hook shorter than twice the depth (a control leg of 0.3 turned
        // back) is too small to count: the edge's way is that of the point
        // beyond it.
        {"tiny hook", fw::CurveShape::Cubic(0, 0, 4, 0, 10.2, 0.2, 10, 0), fw::CurveShape::Line(10, 4, 0, 4), 0.5,
         true, 0.5, 0, 0.5, 0},
        // A side that runs nearly along the edges (a thin band cut along its
        // length, as the pen nib cuts it): the ends carry on along the edges
        // by twice the depth, never sideways out of the band.
        {"side nearly along the edges", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(20, 1, 0, 4), 0.5,
         true, 1, 0, 20 / std::sqrt(409.0), -3 / std::sqrt(409.0)},
        // A side shorter than twice the depth moves half its length.
        {"short side", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(10, 0.4, 0, 0.4), 0.5, true,
         0.2, 0, 0.2, 0},
        // A piece standing up, its side along x, painted four times larger:
        // the depth is given in the figure's own units.
        {"side along x", fw::CurveShape::Line(0, 0, 0, 10), fw::CurveShape::Line(4, 10, 4, 0), 0.125, false,
         0, 0.125, 0, 0.125},
    };
    for (const CasDeCote& c : cas) {
        SCOPED_TRACE(c.nom);
        const double aire = fw::ControlPolygonArea({c.arrivee, c.depart});
        EXPECT_EQ(aire > 0, c.directe);
        const fw::JointReach m = fw::ReachAcrossJoint(c.arrivee, c.depart, c.depth, aire);
        EXPECT_NEAR(m.px, c.px, 1e-12);
        EXPECT_NEAR(m.py, c.py, 1e-12);
        EXPECT_NEAR(m.qx, c.qx, 1e-12);
        EXPECT_NEAR(m.qy, c.qy, 1e-12);
    }
}

TEST(ReachAcrossJoint, NoMoveWithoutASideOrAnArea) {
    const fw::CurveShape a = fw::CurveShape::Line(0, 0, 10, 0), b = fw::CurveShape::Line(10, 4, 0, 4);
    const fw::CurveShape pointe = fw::CurveShape::Line(10, 0, 0, 4);  // starts where `a` ends
    for (const fw::JointReach& m : {fw::ReachAcrossJoint(a, pointe, 0.5, -80), fw::ReachAcrossJoint(a, b, 0.5, 0),
                                    fw::ReachAcrossJoint(a, b, 0, -80), fw::ReachAcrossJoint(a, b, 0.5, NAN)}) {
        EXPECT_EQ(m.px, 0);
        EXPECT_EQ(m.py, 0);
        EXPECT_EQ(m.qx, 0);
        EXPECT_EQ(m.qy, 0);
    }
}

TEST(ReachAcrossJoint, AreaOfTheControlPolygon) {
    // A unit square, either way round, and a cubic whose controls make its
    // polygon.
    EXPECT_EQ(fw::ControlPolygonArea({fw::CurveShape::Line(0, 0, 1, 0), fw::CurveShape::Line(1, 1, 0, 1)}), 2);
    EXPECT_EQ(fw::ControlPolygonArea({fw::CurveShape::Line(0, 1, 1, 1), fw::CurveShape::Line(1, 0, 0, 0)}), -2);
    EXPECT_EQ(fw::ControlPolygonArea({fw::CurveShape::Cubic(0, 0, 2, 0, 2, 2, 0, 2)}), 8);
    EXPECT_EQ(fw::ControlPolygonArea({}), 0);
}

// ---- Two pieces meeting -----------------------------------------------------------

const fw::Color kFond(40, 40, 160), kPiece(230, 200, 60);

// A band 20 pixels high along x from x = 10 to x = 70, cut in two pieces
// along a slanted line from (37.2, 20.3) to (42.9, 40.3), which meets the
// pixels at every fraction; each piece outlined by its two edges, the cut
// and the band's ends left open.
fw::Group2D Bande(bool joints, double echelle) {
    fw::Group2D g;
    g.Scale = echelle;
    auto piece = [&](double xa, double xb, double xc, double xd) {
        auto f = std::make_shared<fw::FigureShape>();
        f->Append(fw::CurveShape::Line(xa, 20.3, xb, 20.3));
        f->Append(fw::CurveShape::Line(xc, 40.3, xd, 40.3));
        f->FillColor = kPiece;
        f->Border = 0;
        f->OpenSidesAreJoints = joints;
        g.Append(f);
    };
    piece(10, 37.2, 42.9, 10);
    piece(37.2, 70, 70, 42.9);
    return g;
}

fw::PicturePtr Peindre(bool joints, bool lisse, double echelle) {
    fw::PicturePtr p = fw::Picture::New(static_cast<int>(80 * echelle), static_cast<int>(60 * echelle), 32, kFond);
    p->Graphics().AntiAlias = lisse;
    p->Graphics().DrawObject(Bande(joints, echelle));
    return p;
}

// The furthest a pixel on the cut strays from the pieces' colour, away from
// the band's edges.
int PireSurLaCoupe(const fw::Picture& p, double echelle) {
    int pire = 0;
    for (double t = 0.15; t <= 0.85; t += 0.01) {
        const double x = (37.2 + t * 5.7) * echelle, y = (20.3 + t * 20) * echelle;
        const fw::Color c = p.Pixel(static_cast<int>(x), static_cast<int>(y));
        pire = std::max({pire, std::abs(c.r - kPiece.r), std::abs(c.g - kPiece.g), std::abs(c.b - kPiece.b)});
    }
    return pire;
}

TEST(PiecesJointes, PeintesLissesSansFiletSurLeJoint) {
    for (double echelle : {1.0, 4.0}) {
        SCOPED_TRACE(echelle);
        EXPECT_GT(PireSurLaCoupe(*Peindre(false, true, echelle), echelle), 20) << "two smooth edges leave a line";
        EXPECT_LE(PireSurLaCoupe(*Peindre(true, true, echelle), echelle), 2);
    }
}

TEST(PiecesJointes, LesPiecesNeDepassentQueDUnDemiPixel) {
    // Beside the open sides (the cut and the band's two ends) and along the
    // edges the pixels are those of the pieces painted without joints:
    // a piece reaches no further than half a pixel past its open sides.
    const fw::PicturePtr avec = Peindre(true, true, 1), sans = Peindre(false, true, 1);
    int changes = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            if (avec->Pixel(x, y) == sans->Pixel(x, y)) continue;
            ++changes;
            const double cx = x + 0.5, cy = y + 0.5;
            // Distance to the cut, to the ends x = 10 and x = 70.
            const double coupe = std::fabs((cx - 37.2) * 20 - (cy - 20.3) * 5.7) / std::hypot(20, 5.7);
            const double bout = std::min(std::fabs(cx - 10), std::fabs(cx - 70));
            EXPECT_LT(std::min(coupe, bout), 1.5) << x << "," << y;
            EXPECT_TRUE(cy > 19 && cy < 41.6) << x << "," << y << ": the edges stay where they are";
        }
    EXPECT_GT(changes, 0);
}

TEST(PiecesJointes, PeintesNettesLesMemesPixels) {
    // Crisp pieces cover each pixel of the joint once: the joints change
    // nothing.
    const fw::PicturePtr avec = Peindre(true, false, 1), sans = Peindre(false, false, 1);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(avec->Pixel(x, y), sans->Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(PireSurLaCoupe(*sans, 1), 0);
}

}  // namespace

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

namespace {

// A side drawn back into the piece (negative depth) and a side where the
// band turns, cut on the line halving the turn.
struct CasCoude {
    const char* nom;
    fw::CurveShape arrivee, depart;
    double depth;
    bool coude;
    double px, py, qx, qy;  // the moves of P and Q
    bool apresP, avantQ;    // the corners the outline passes
    double ax, ay, bx, by;
};

TEST(ReachAcrossJoint, DrawnBackAndAtABend) {
    const double r = std::sqrt(0.5);
    // A band 4 wide along x that turns a quarter left (up) at x = 10: its
    // outer edge y = 0 ends at P (10, 0), its inner edge y = 4 at Q (6, 4);
    // the next piece's edges run up x = 10 and x = 6.
    const fw::CurveShape exterieur = fw::CurveShape::Line(0, 0, 10, 0), interieur = fw::CurveShape::Line(6, 4, 0, 4);
    const CasCoude cas[] = {
        // Drawn back, each end moves back along its own edge.
        {"square cut drawn back", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(10, 4, 0, 4), -0.5, false,
         -0.5, 0, -0.5, 0, false, false, 0, 0, 0, 0},
        {"slanted cut drawn back", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(14, 4, 0, 4), -0.5, false,
         -2 * 0.5 * r, 0, -2 * 0.5 * r, 0, false, false, 0, 0, 0, 0},
        {"bend drawn back", exterieur, interieur, -0.5, true, -2 * 0.5 * r, 0, -2 * 0.5 * r, 0, false, false, 0, 0, 0, 0},
        // Taken as a plain joint, the outer edge runs on past the corner,
        // out of the band (x > 10).
        {"bend taken as a plain joint", exterieur, interieur, 0.5, false, 2 * 0.5 * r, 0, 2 * 0.5 * r, 0, false, false,
         0, 0, 0, 0},
        // At the bend the outer corner stays and the outline turns up the
        // next piece's outer edge as far as the inner end moves on along its
        // own edge, into the next piece.
        {"bend", exterieur, interieur, 0.5, true, 0, 0, 2 * 0.5 * r, 0, true, false, 0, 2 * 0.5 * r, 0, 0},
        // The same band the other way round: the outer corner is Q.
        {"bend, outline the other way", fw::CurveShape::Line(0, 4, 6, 4), fw::CurveShape::Line(10, 0, 0, 0), 0.5, true,
         2 * 0.5 * r, 0, 0, 0, false, true, 0, 0, 0, 2 * 0.5 * r},
        // A bend of a square cut: both ends carry on along their edges.
        {"square cut at a bend", fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(10, 4, 0, 4), 0.5, true,
         0.5, 0, 0.5, 0, false, false, 0, 0, 0, 0},
    };
    for (const CasCoude& c : cas) {
        SCOPED_TRACE(c.nom);
        const double aire = fw::ControlPolygonArea({c.arrivee, c.depart});
        const fw::JointReach m = fw::ReachAcrossJoint(c.arrivee, c.depart, c.depth, aire, c.coude);
        EXPECT_NEAR(m.px, c.px, 1e-12);
        EXPECT_NEAR(m.py, c.py, 1e-12);
        EXPECT_NEAR(m.qx, c.qx, 1e-12);
        EXPECT_NEAR(m.qy, c.qy, 1e-12);
        EXPECT_EQ(m.afterP, c.apresP);
        EXPECT_EQ(m.beforeQ, c.avantQ);
        EXPECT_NEAR(m.ax, c.ax, 1e-12);
        EXPECT_NEAR(m.ay, c.ay, 1e-12);
        EXPECT_NEAR(m.bx, c.bx, 1e-12);
        EXPECT_NEAR(m.by, c.by, 1e-12);
    }
}

struct CasPartage {
    const char* nom;
    fw::CurveShape b1, b2;  // the other piece's edges, towards the side
    bool partage, coude;
};

TEST(SharedSide, TheSameSideAndWhetherTheBandTurnsThere) {
    // Piece a: a band 4 wide along x, its side at x = 10.
    const fw::CurveShape a1 = fw::CurveShape::Line(0, 0, 10, 0), a2 = fw::CurveShape::Line(0, 4, 10, 4);
    const double c3 = 10 * std::cos(3 * M_PI / 180), s3 = 10 * std::sin(3 * M_PI / 180);
    const CasPartage cas[] = {
        {"band carrying on", fw::CurveShape::Line(20, 0, 10, 0), fw::CurveShape::Line(20, 4, 10, 4), true, false},
        {"edges the other way round", fw::CurveShape::Line(20, 4, 10, 4), fw::CurveShape::Line(20, 0, 10, 0), true, false},
        {"curved edges meeting in line", fw::CurveShape::Cubic(20, 8, 14, 0, 12, 0, 10, 0),
         fw::CurveShape::Cubic(20, 12, 14, 4, 12, 4, 10, 4), true, false},
        {"turning by 3 degrees", fw::CurveShape::Line(10 + c3, -s3, 10, 0), fw::CurveShape::Line(10 + c3, 4 - s3, 10, 4),
         true, false},
        {"turning a quarter", fw::CurveShape::Line(10, 10, 10, 0), fw::CurveShape::Line(14, 10, 10, 4), true, true},
        {"one edge turning", fw::CurveShape::Line(20, 0, 10, 0), fw::CurveShape::Line(14, 10, 10, 4), true, true},
        {"a side a little apart", fw::CurveShape::Line(20, 0, 10.1, 0), fw::CurveShape::Line(20, 4, 10.1, 4), false,
         false},
        {"sharing one end only", fw::CurveShape::Line(20, 0, 10, 0), fw::CurveShape::Line(20, 5, 10, 5), false, false},
    };
    for (const CasPartage& c : cas) {
        SCOPED_TRACE(c.nom);
        bool coude = true;
        EXPECT_EQ(fw::SharedSide(a1, a2, c.b1, c.b2, 0.01, coude), c.partage);
        EXPECT_EQ(coude, c.coude);
    }
}

}  // namespace

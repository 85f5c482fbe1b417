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

namespace {

// ---- Where a band in gradient rings changes level -----------------------------------

// A band along x, 30 wide (y 20 to 50), in three rings each 5 narrower on
// either side than the one beneath; it changes level at x = 50, its half
// beneath on the left. A band crossing beneath its half on top runs down
// from x = 51.1: about a pixel from where the band changes level, as the
// star methods cross.
const fw::Color kAnneaux[3] = {fw::Color(190, 226, 140), fw::Color(135, 160, 127), fw::Color(80, 94, 114)};
const fw::Color kCroisee(140, 227, 178);

std::shared_ptr<fw::FigureShape> Anneau(double x0, double x1, int anneau, fw::JointSide cote) {
    const double y0 = 20 + 5 * anneau, y1 = 50 - 5 * anneau;
    auto f = std::make_shared<fw::FigureShape>();
    // From the far end to the side at x = 50 and back: the side where the
    // level changes is the first open side.
    const bool gauche = x0 < 50;
    const double loin = gauche ? x0 : x1;
    f->Append(fw::CurveShape::Line(loin, y0, 50, y0));
    f->Append(fw::CurveShape::Line(50, y1, loin, y1));
    f->FillColor = kAnneaux[anneau];
    f->Border = 0;
    f->OpenSidesAreJoints = true;
    f->JointSides = {cote, fw::JointSide()};
    return f;
}

fw::PicturePtr ChangementDeNiveau(double echelle) {
    fw::Group2D dessous, dessus;
    dessous.Scale = dessus.Scale = echelle;
    for (int a = 0; a < 3; ++a) dessous.Append(Anneau(10, 50, a, {fw::JointSide::Beneath, false}));
    auto croisee = std::make_shared<fw::FigureShape>();
    croisee->Append(fw::CurveShape::Line(51.1, 5, 61.1, 5));
    croisee->Append(fw::CurveShape::Line(61.1, 65, 51.1, 65));
    croisee->FillColor = kCroisee;
    croisee->Border = 0;
    dessous.Append(croisee);
    for (int a = 0; a < 3; ++a) dessus.Append(Anneau(50, 90, a, {fw::JointSide::Above, false}));
    fw::PicturePtr p = fw::Picture::New(static_cast<int>(100 * echelle), static_cast<int>(70 * echelle), 32, kFond);
    p->Graphics().AntiAlias = true;
    p->Graphics().DrawObject(dessous);
    p->Graphics().DrawObject(dessus);
    return p;
}

// The half on top is drawn back off the side only as far as the smoothing
// of its end needs, every ring alike: from a pixel past the side on, each
// ring of the half on top shows its own colour, not the band crossing
// beneath it (each ring drawn back a pixel further than the ring laid on it
// left the widest 2.5 pixels back, a wedge of the crossing band showing).
TEST(PiecesJointes, AuChangementDeNiveauLeDessusNeLaissePasVoirLaBandeCroisee) {
    for (double echelle : {1.0, 4.0}) {
        SCOPED_TRACE(echelle);
        const fw::PicturePtr p = ChangementDeNiveau(echelle);
        // Across the middle of each ring's own strip, and of the narrowest.
        const double bandes[][2] = {{22.5, 0}, {47.5, 0}, {27.5, 1}, {42.5, 1}, {35, 2}};
        for (const auto& b : bandes)
            for (double x = 50 + 1.5 / echelle; x <= 54; x += 0.5 / echelle) {
                const fw::Color c = p->Pixel(static_cast<int>(x * echelle), static_cast<int>(b[0] * echelle));
                const fw::Color& attendu = kAnneaux[static_cast<int>(b[1])];
                EXPECT_LE(std::max({std::abs(c.r - attendu.r), std::abs(c.g - attendu.g), std::abs(c.b - attendu.b)}), 2)
                    << "ring " << b[1] << " at " << x << "," << b[0];
            }
    }
}

}  // namespace

namespace {

// ---- The outline of a piece round the near part of another ----------------------------

// What an outline is drawn of: its start, then each piece's kind, control
// points and end.
struct Trace final : fw::OutlineSink {
    struct Morceau {
        char sorte;  // 'M', 'L', 'Q', 'C', 'Z' (closed, back to the start)
        double x[3], y[3];  // the control points, then the end (last)
    };
    std::vector<Morceau> morceaux;
    void MoveTo(double x, double y) override { morceaux.push_back({'M', {x}, {y}}); }
    void LineTo(double x, double y) override { morceaux.push_back({'L', {x}, {y}}); }
    void QuadTo(double cx, double cy, double x, double y) override { morceaux.push_back({'Q', {cx, x}, {cy, y}}); }
    void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
        morceaux.push_back({'C', {c1x, c2x, x}, {c1y, c2y, y}});
    }
    void Close() override { morceaux.push_back({'Z', {}, {}}); }
};

double Bezier(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Piece A: a band 4 wide along x from x = 0 to its side at x = 10 (edge 1
// along y = 0, then edge 2 back along y = 4). Piece B lies beyond that
// side, its curved edges bowing out to y = -0.75 and 4.75 and back: its
// first open side is A's.
const std::vector<fw::CurveShape> kA = {fw::CurveShape::Line(0, 0, 10, 0), fw::CurveShape::Line(10, 4, 0, 4)};
const std::vector<fw::CurveShape> kB = {fw::CurveShape::Cubic(20, 0, 17, -1, 13, -1, 10, 0),
                                        fw::CurveShape::Cubic(10, 4, 13, 5, 17, 5, 20, 4)};

// Run on under the next piece: from A's side, along B's first edge (its own
// curve, to the point at `share` of its parameter from the side), across,
// and along B's second edge back to A's side, which stays.
TEST(TraceBandPiece, RunOnUnderTheNextPieceAlongItsOwnEdges) {
    struct Cas {
        const char* nom;
        double profondeur, part;
    };
    for (const Cas& c : {Cas{"to the middles", 0, 0.5}, Cas{"1.5 along them", 1.5, 0.15}}) {
        SCOPED_TRACE(c.nom);
        fw::SideOutline cote;
        cote.around = &kB;
        cote.aroundSide = 0;
        cote.aroundDepth = c.profondeur;
        cote.runOn = true;
        Trace t;
        fw::TraceBandPiece(kA, &cote, 1, t);
        ASSERT_EQ(t.morceaux.size(), 7u);
        const std::string sortes = {t.morceaux[0].sorte, t.morceaux[1].sorte, t.morceaux[2].sorte, t.morceaux[3].sorte,
                                    t.morceaux[4].sorte, t.morceaux[5].sorte, t.morceaux[6].sorte};
        EXPECT_EQ(sortes, "MLCLCLZ");
        // B's first edge from its end (parameter 1) back to 1 - share: the
        // piece drawn is that stretch of the curve itself.
        const Trace::Morceau& aller = t.morceaux[2];
        const Trace::Morceau& retour = t.morceaux[4];
        const fw::CurveShape& e1 = kB[0];
        const fw::CurveShape& e2 = kB[1];
        for (double u : {0.25, 0.5, 0.75, 1.0}) {
            EXPECT_NEAR(Bezier(10, aller.x[0], aller.x[1], aller.x[2], u),
                        Bezier(e1.X, e1.ControlX[0], e1.ControlX[1], e1.X2, 1 - c.part * u), 1e-12);
            EXPECT_NEAR(Bezier(0, aller.y[0], aller.y[1], aller.y[2], u),
                        Bezier(e1.Y, e1.ControlY[0], e1.ControlY[1], e1.Y2, 1 - c.part * u), 1e-12);
            // B's second edge from its point at `share` to its start on the side.
            const double x0 = t.morceaux[3].x[0], y0 = t.morceaux[3].y[0];
            EXPECT_NEAR(Bezier(x0, retour.x[0], retour.x[1], retour.x[2], u),
                        Bezier(e2.X, e2.ControlX[0], e2.ControlX[1], e2.X2, c.part * (1 - u)), 1e-12);
            EXPECT_NEAR(Bezier(y0, retour.y[0], retour.y[1], retour.y[2], u),
                        Bezier(e2.Y, e2.ControlY[0], e2.ControlY[1], e2.Y2, c.part * (1 - u)), 1e-12);
        }
        // Back on A's side, which has not moved, along A's second edge, and
        // closed back to the start, A's first point.
        EXPECT_EQ(retour.x[2], 10);
        EXPECT_EQ(retour.y[2], 4);
        EXPECT_EQ(t.morceaux[5].x[0], 0);
        EXPECT_EQ(t.morceaux[5].y[0], 4);
        EXPECT_EQ(t.morceaux[0].x[0], 0);
        EXPECT_EQ(t.morceaux[0].y[0], 0);
    }
}

// Straight across its open sides, a piece's edge has its start moved as the
// side before it moves (ReachAcrossJoint) and its end as the side after it:
// a cubic's first control point follows the start and its second the end, a
// quadratic's control point stays. The edge along y = 0 bows or not, the
// other runs back along y = 4, the sides at x = 10 and x = 0 are open.
TEST(TraceBandPiece, EdgeEndsMovedWithTheirControls) {
    struct Cas {
        const char* nom;
        fw::CurveShape bord;
        char sorte;
    };
    fw::CurveShape quad = fw::CurveShape::Line(0, 0, 10, 0);
    quad.Order = 1;
    quad.ControlX[0] = 5;
    quad.ControlY[0] = -2;
    for (const Cas& c : {Cas{"straight", fw::CurveShape::Line(0, 0, 10, 0), 'L'}, Cas{"quadratic", quad, 'Q'},
                         Cas{"cubic", fw::CurveShape::Cubic(0, 0, 3, -1, 7, -1, 10, 0), 'C'}}) {
        SCOPED_TRACE(c.nom);
        const std::vector<fw::CurveShape> morceau = {c.bord, fw::CurveShape::Line(10, 4, 0, 4)};
        fw::SideOutline cotes[2];
        cotes[0].depth = 0.5;
        cotes[1].depth = 0.75;
        Trace t;
        fw::TraceBandPiece(morceau, cotes, 2, t);
        const double aire = fw::ControlPolygonArea(morceau);
        const fw::JointReach apres = fw::ReachAcrossJoint(morceau[0], morceau[1], 0.5, aire);
        const fw::JointReach avant = fw::ReachAcrossJoint(morceau[1], morceau[0], 0.75, aire);
        ASSERT_GE(t.morceaux.size(), 2u);
        ASSERT_NE(apres.px, 0);
        ASSERT_NE(avant.qx, 0);
        EXPECT_EQ(t.morceaux[0].sorte, 'M');
        EXPECT_EQ(t.morceaux[0].x[0], c.bord.X + avant.qx);
        EXPECT_EQ(t.morceaux[0].y[0], c.bord.Y + avant.qy);
        const Trace::Morceau& m = t.morceaux[1];
        ASSERT_EQ(m.sorte, c.sorte);
        const int fin = c.sorte == 'C' ? 2 : c.sorte == 'Q' ? 1 : 0;
        EXPECT_EQ(m.x[fin], c.bord.X2 + apres.px);
        EXPECT_EQ(m.y[fin], c.bord.Y2 + apres.py);
        if (c.sorte == 'Q') {
            EXPECT_EQ(m.x[0], 5);
            EXPECT_EQ(m.y[0], -2);
        }
        if (c.sorte == 'C') {
            EXPECT_EQ(m.x[0], 3 + avant.qx);
            EXPECT_EQ(m.y[0], -1 + avant.qy);
            EXPECT_EQ(m.x[1], 7 + apres.px);
            EXPECT_EQ(m.y[1], -1 + apres.py);
        }
    }
}

// A ring laid on A (1 narrower on either side), its side on A's: both
// drawn back by half a unit; A's outline goes round the ring's piece 1.5
// deep from there (or to the middles of its edges), leaving that part of A
// to the ring. Given as the closing side, the ring's end side found by
// OpenSideOnLine.
TEST(TraceBandPiece, DrawnBackRoundTheRingLaidOnIt) {
    const std::vector<fw::CurveShape> anneau = {fw::CurveShape::Line(0, 1, 10, 1), fw::CurveShape::Line(10, 3, 0, 3)};
    double ecart = -1;
    ASSERT_EQ(fw::OpenSideOnLine(anneau, 10, 0, 10, 4, ecart), 0);
    EXPECT_EQ(ecart, 0);
    ASSERT_EQ(fw::OpenSideOnLine(anneau, 0, 4, 0, 0, ecart), 1);
    struct Cas {
        const char* nom;
        double profondeur, coupe;  // the cut across the ring at x = coupe
    };
    for (const Cas& c : {Cas{"1.5 deep", 1.5, 8}, Cas{"to the middles", 0, 4.75}}) {
        SCOPED_TRACE(c.nom);
        // The same pieces turned round so that the side is A's closing side.
        const std::vector<fw::CurveShape> a = {kA[1], kA[0]};
        const std::vector<fw::CurveShape> r = {anneau[1], anneau[0]};
        fw::SideOutline cotes[2];
        cotes[1].depth = -0.5;
        cotes[1].around = &r;
        cotes[1].aroundSide = 1;
        cotes[1].aroundDepth = c.profondeur;
        Trace t;
        fw::TraceBandPiece(a, cotes, 2, t);
        std::vector<std::pair<double, double>> points;
        ASSERT_FALSE(t.morceaux.empty());
        EXPECT_EQ(t.morceaux.back().sorte, 'Z');
        for (size_t k = 0; k + 1 < t.morceaux.size(); ++k) {
            const Trace::Morceau& m = t.morceaux[k];
            EXPECT_TRUE(m.sorte == 'M' || m.sorte == 'L') << m.sorte;
            points.emplace_back(m.x[0], m.y[0]);
        }
        const std::vector<std::pair<double, double>> attendus = {
            {9.5, 4}, {0, 4}, {0, 0}, {9.5, 0}, {9.5, 1}, {c.coupe, 1}, {c.coupe, 3}, {9.5, 3}, {9.5, 4}};
        EXPECT_EQ(points, attendus);
    }
}

}  // namespace

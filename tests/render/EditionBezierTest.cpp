// The Bezier editing of the strands from end to end, headless: the hidden
// toggle pressed on a knot built as the user builds it, a curve point dragged
// with the canvas's mouse handling, the toggle released, and the drawing
// read back from the canvas picture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/MedianLines.h"
#include "graph/EditingTools.h"
#include "render/EditionBezier.h"

namespace {

// A 3 x 3 knot from (60, 60), step 60, drawn without the graph and without
// anti-aliasing, one colour for every loop.
struct Tresse : DocRendu {
    int fins = 0;
    size_t rapportsALaFin = 0;
    Tresse() {
        largeur = 300;
        hauteur = 260;
        Grille(3, 60, 60, 60);
        doc.ListeParametresAffichageWindow[1] = false;
        doc.ListeParametresAffichageWindow[17] = false;
        doc.Hooks.ProgressEnd = [this] {
            ++fins;
            rapportsALaFin = rapports.size();
        };
        Redessiner();
    }
    void Bouton(bool enfonce) {
        doc.BoutonBezier.EtatBouton = enfonce;
        BoutonBezier_MouseDown_Individuel(doc, Vue());
    }
    DoubleArray2D& T() { return doc.ArrayStringBandelettes; }
    // The row of the trait round point `coin` whose corner is wider than a
    // half turn (the outer corner of a grid corner), -1 when none.
    int LigneCoinExterieur(int coin) {
        for (int r = 1; r <= T().Ubound1(); ++r)
            if (fw::ToInt32(T()(r, Trait::kPointCoin)) == coin && T()(r, Trait::kAngle) > 180) return r;
        return -1;
    }
    // The curve point of trait point `cx` (x base column) of row r, by the
    // strand numbering of the last building.
    BezierPoint& PointDeCourbe(int r, int m) {
        const int brin = fw::ToInt32(T()(r, Trait::kBande)), k = fw::ToInt32(T()(r, Trait::kRang)) - 1;
        return doc.CanvasImage1.ArrayBezierCurves[static_cast<size_t>(brin)]->points[static_cast<size_t>(6 * k + m)];
    }
    // The offsets and orientation of every row, by its corner.
    std::map<std::tuple<int, int, int>, std::vector<double>> Editions() {
        std::map<std::tuple<int, int, int>, std::vector<double>> e;
        for (int r = 1; r <= T().Ubound1(); ++r) {
            auto& v = e[{fw::ToInt32(T()(r, 17)), fw::ToInt32(T()(r, 18)), fw::ToInt32(T()(r, 19))}];
            for (int c = Trait::kPremiereColonneEdition; c <= Trait::kOrientation; ++c) v.push_back(T()(r, c));
        }
        return e;
    }
    bool SansDecalage() {
        for (int r = 1; r <= T().Ubound1(); ++r)
            for (int c = Trait::kPremiereColonneEdition; c <= Trait::kDerniereColonneEdition; ++c)
                if (T()(r, c) != 0) return false;
        return true;
    }
};

// The pixels that differ between two pictures, over the part they share.
std::vector<std::pair<int, int>> Differences(const fw::Picture& a, const fw::Picture& b) {
    std::vector<std::pair<int, int>> d;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) d.emplace_back(x, y);
    return d;
}

TEST(EditionBezier, EveryStrandBecomesOneCurveAndAnUntouchedRoundTripChangesNothing) {
    Tresse t;
    t.Bouton(true);
    EXPECT_TRUE(t.doc.CanvasImage1.DessinCourbeDeBezier);
    // The redraw may repaint the canvas picture in place: the drawing before
    // is kept as a copy.
    const fw::PicturePtr avant = t.doc.CanvasImage1.ImageFond->Clone();
    const auto& courbes = t.doc.CanvasImage1.ArrayBezierCurves;
    // One curve per strand although one colour serves every loop; each runs
    // through all the traits of its strand.
    ASSERT_GT(t.doc.NombreBandesDifferentes, 1);
    ASSERT_EQ(static_cast<int>(courbes.size()), t.doc.NombreBandesDifferentes + 1);
    std::vector<int> traits(courbes.size(), 0);
    for (int r = 1; r <= t.T().Ubound1(); ++r) ++traits[static_cast<size_t>(fw::ToInt32(t.T()(r, Trait::kBande)))];
    for (size_t i = 1; i < courbes.size(); ++i) {
        EXPECT_EQ(courbes[i]->UBound(), 6 * traits[i] + 1) << "strand " << i;
        EXPECT_EQ(courbes[i]->FermetureCourbe, 1);
    }
    // Each trait's points lie on its curve where the drawing shows them.
    for (int r = 1; r <= t.T().Ubound1(); ++r) {
        const bool enAvant = t.T()(r, Trait::kOrientation) == 1;
        const BezierPoint& pm = t.PointDeCourbe(r, 4);
        EXPECT_DOUBLE_EQ(pm.x, t.T()(r, 9)) << "row " << r;
        EXPECT_DOUBLE_EQ(pm.y, t.T()(r, 10)) << "row " << r;
        const BezierPoint& fin = t.PointDeCourbe(r, 7);
        EXPECT_NEAR(fin.x, t.T()(r, enAvant ? 5 : 1), 2) << "row " << r;
    }

    t.Bouton(false);
    EXPECT_TRUE(t.SansDecalage()) << "with no drag every offset is 0";
    EXPECT_EQ(t.doc.CanvasImage1.ModeActif, "");
    EXPECT_FALSE(t.doc.CanvasImage1.DessinCourbeDeBezier);
    EXPECT_FALSE(t.doc.CanvasImage1.DessinMasque);
    EXPECT_TRUE(Differences(*avant, t.Image()).empty()) << "the same drawing";
}

TEST(EditionBezier, ADraggedPointMovesItsStrandAloneAndComesBackAtTheNextEditing) {
    Tresse t;
    // The canvas panned, as the hand tool leaves it: the curves stand over
    // the drawing where the canvas shows it.
    const int32_t dx = 15, dy = -10;
    t.doc.CanvasImage1.DeltaX = dx;
    t.doc.CanvasImage1.DeltaY = dy;
    t.Bouton(true);
    const fw::PicturePtr avant = t.doc.CanvasImage1.ImageFond->Clone();
    const int r = t.LigneCoinExterieur(1);
    ASSERT_GT(r, 0);
    // The tip of the outer corner at point 1 (60, 60), pulled 12 pixels
    // further out.
    const BezierPoint pm = t.PointDeCourbe(r, 4);
    EXPECT_DOUBLE_EQ(pm.x, t.T()(r, 9) + dx);
    EXPECT_DOUBLE_EQ(pm.y, t.T()(r, 10) + dy);
    const double lx = pm.x - dx - 60, ly = pm.y - dy - 60, l = std::hypot(lx, ly);
    ASSERT_GT(l, 1);
    const int32_t x0 = fw::ToInt32(std::round(pm.x)), y0 = fw::ToInt32(std::round(pm.y));
    const int32_t x1 = fw::ToInt32(std::round(pm.x + 12 * lx / l)), y1 = fw::ToInt32(std::round(pm.y + 12 * ly / l));
    CanvasImage1_MouseDownIndividuel(t.doc, x0, y0);
    CanvasImage1_MouseDragIndividuel(t.doc, x1, y1);
    ASSERT_EQ(t.PointDeCourbe(r, 4).x, x1) << "the tip was picked and dragged";

    t.Bouton(false);
    // The offset is the move over the drawing, without the pan.
    EXPECT_NEAR(t.T()(r, 40), x1 - dx - t.T()(r, 9), 1e-9);
    EXPECT_NEAR(t.T()(r, 41), y1 - dy - t.T()(r, 10), 1e-9);
    EXPECT_LT(std::abs(t.T()(r, 40)), 13);
    // Its two tangent points went with it (by the whole pixels of the
    // drag); nothing else moved.
    for (int c : {42, 44}) {
        EXPECT_NEAR(t.T()(r, c), t.T()(r, 40), 1) << c;
        EXPECT_NEAR(t.T()(r, c + 1), t.T()(r, 41), 1) << c;
        EXPECT_NE(t.T()(r, c), 0) << c;
    }
    for (int q = 1; q <= t.T().Ubound1(); ++q)
        for (int c = 32; c <= 45; ++c)
            if (q != r || c < 40) {
                EXPECT_EQ(t.T()(q, c), 0) << "row " << q << " column " << c;
            }

    // The outline now reaches the dragged tip, and only the strand round
    // point 1 changed.
    const fw::Picture& apres = t.Image();
    EXPECT_EQ(avant->Pixel(x1 - dx, y1 - dy), t.doc.CouleurFondCanvas);
    EXPECT_NE(apres.Pixel(x1 - dx, y1 - dy), t.doc.CouleurFondCanvas);
    const auto d = Differences(*avant, apres);
    EXPECT_FALSE(d.empty());
    for (auto [x, y] : d) EXPECT_LT(std::hypot(x - 60, y - 60), 40) << x << "," << y;

    // Editing again puts the point where the drag left it.
    t.Bouton(true);
    const int r2 = t.LigneCoinExterieur(1);
    EXPECT_NEAR(t.PointDeCourbe(r2, 4).x, x1, 1e-9);
    EXPECT_NEAR(t.PointDeCourbe(r2, 4).y, y1, 1e-9);
}

TEST(EditionBezier, TheEditsStayWhileTheGraphKeepsItsShapeAndGoWhenItChanges) {
    Tresse t;
    t.Bouton(true);
    const int r = t.LigneCoinExterieur(1);
    BezierPoint& pm = t.PointDeCourbe(r, 4);
    pm.set(pm.x - 8, pm.y - 8);
    t.Bouton(false);
    const auto editions = t.Editions();
    const fw::PicturePtr edite = t.doc.CanvasImage1.ImageFond;
    ASSERT_FALSE(t.SansDecalage());

    // New parameters of the same graph (one colour per loop, which reorders
    // the rows, then a wider band and back): the edits are still drawn.
    t.doc.ListeParametresCouleursBooleanWindow[1] = true;
    t.doc.ModeRefreshNouveauGraphe = false;
    t.doc.RequestRedraw();
    EXPECT_EQ(t.Editions(), editions);
    t.doc.ListeParametresCouleursBooleanWindow[1] = false;
    t.doc.RequestRedraw();
    EXPECT_EQ(t.Editions(), editions);
    EXPECT_TRUE(Differences(*edite, t.Image()).empty());
    // A redraw that reruns the graph stage on the same graph, and the whole
    // graph moved as one: the edits follow it.
    t.Redessiner();
    EXPECT_EQ(t.Editions(), editions);
    for (int p = 0; p < t.doc.ListBoxPointsGraphe.ListCount(); ++p)
        t.doc.ListBoxPointsGraphe.SetCell(p, 0, fw::Str(t.doc.ListBoxPointsGraphe.X(p) + 40));
    t.Redessiner();
    EXPECT_EQ(t.Editions(), editions);

    // A point added: the graph changed, the edits are gone.
    const int points = t.doc.ListBoxPointsGraphe.ListCount();
    t.Point(300, 300);
    ASSERT_EQ(t.doc.ListBoxPointsGraphe.ListCount(), points + 1);
    t.Redessiner();
    EXPECT_TRUE(t.SansDecalage());
}

TEST(EditionBezier, TheProgressWindowShowsThroughTheRedrawAfterEditingAndClosesAfterIt) {
    Globals::AfficherBarreDeProgression = false;
    const std::string langue = Globals::LangueCompilation;
    Globals::LangueCompilation = "english";
    Tresse t;
    t.Bouton(true);
    EXPECT_TRUE(t.rapports.empty()) << "the redraw before the editing reports only on the switch";
    t.fins = 0;
    t.Bouton(false);
    ASSERT_FALSE(t.rapports.empty());
    EXPECT_EQ(t.rapports.front(), (std::pair<std::string, int>{"Computing...", -1})) << "the window opens first";
    const std::vector<std::pair<std::string, int>> barres = {{"", 15}, {"", 20}, {"", 30}, {"", 80}};
    std::vector<std::pair<std::string, int>> vues;
    for (const auto& rp : t.rapports)
        if (rp.second >= 0) vues.push_back(rp);
    EXPECT_EQ(vues, barres);
    EXPECT_EQ(t.fins, 1) << "closed once";
    EXPECT_EQ(t.rapportsALaFin, t.rapports.size()) << "after the last report";

    // Every redraw ends with it, whichever way it goes.
    struct Cas {
        bool fond, export_;
    } cas[] = {{true, false}, {false, false}, {true, true}};
    for (const Cas& k : cas) {
        t.fins = 0;
        t.doc.ModeRefreshRedessinerLeFond = k.fond;
        t.doc.ModeExport = k.export_;
        t.doc.RequestRedraw();
        EXPECT_EQ(t.fins, 1) << k.fond << k.export_;
        t.fins = 0;
        t.doc.ModeRefreshRedessinerLeFond = k.fond;
        t.doc.ModeExport = k.export_;
        DessinDesEntrelacsBezier(t.doc, "ImageBuffer", t.Vue());
        EXPECT_EQ(t.fins, 1) << "Bezier " << k.fond << k.export_;
    }
    Globals::LangueCompilation = langue;
}

}  // namespace

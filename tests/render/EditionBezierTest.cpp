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
#include "graph/SelectionTransforms.h"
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
        BrancherEditionBezier(doc, VueBezier());
        Redessiner();
    }
    // What the editing gave the window: the canvas's overlay picture and its
    // mask, each time they were given, and whether the five tool buttons show.
    std::vector<std::pair<fw::PicturePtr, fw::PicturePtr>> masques;
    bool outils = false;
    int outilsMontres = 0;
    VueCanvas VueBezier() {
        VueCanvas v = Vue();
        v.MasquesBezier = [this](fw::PicturePtr image, fw::PicturePtr masque) {
            masques.emplace_back(std::move(image), std::move(masque));
        };
        v.OutilsBezier = [this](bool visibles) {
            outils = visibles;
            ++outilsMontres;
        };
        return v;
    }
    void Bouton(bool enfonce) {
        doc.BoutonBezier.EtatBouton = enfonce;
        BoutonBezier_MouseDown_Individuel(doc, VueBezier());
    }
    // The tip of the outer corner at point 1 (60, 60) pulled 12 pixels further
    // out with the canvas's own mouse handling: the row and its corner, where
    // the tip was built and where it was left (canvas pixels), and the
    // drawing before.
    struct Tirage {
        int r;
        std::tuple<int, int, int> coin;
        double x0, y0;
        int32_t x1, y1;
        fw::PicturePtr avant;
    };
    Tirage TirerLaPointe() {
        const int r = LigneCoinExterieur(1);
        EXPECT_GT(r, 0);
        if (r < 0) return {r, {}, 0, 0, 0, 0, nullptr};
        const BezierPoint pm = PointDeCourbe(r, 4);
        const double dx = doc.CanvasImage1.DeltaX, dy = doc.CanvasImage1.DeltaY;
        const double lx = pm.x - dx - 60, ly = pm.y - dy - 60, l = std::hypot(lx, ly);
        EXPECT_GT(l, 1);
        const int32_t x0 = fw::ToInt32(std::round(pm.x)), y0 = fw::ToInt32(std::round(pm.y));
        const int32_t x1 = fw::ToInt32(std::round(pm.x + 12 * lx / l));
        const int32_t y1 = fw::ToInt32(std::round(pm.y + 12 * ly / l));
        CanvasImage1_MouseDownIndividuel(doc, x0, y0);
        CanvasImage1_MouseDragIndividuel(doc, x1, y1);
        EXPECT_EQ(PointDeCourbe(r, 4).x, x1) << "the tip was picked and dragged";
        return {r, CoinDe(r), pm.x, pm.y, x1, y1, doc.CanvasImage1.ImageFond->Clone()};
    }
    // The row of corner (j, i, k) in the table as it now stands.
    int LigneDuCoin(const std::tuple<int, int, int>& coin) {
        for (int q = 1; q <= T().Ubound1(); ++q)
            if (CoinDe(q) == coin) return q;
        return -1;
    }
    std::tuple<int, int, int> CoinDe(int r) {
        return {fw::ToInt32(T()(r, 17)), fw::ToInt32(T()(r, 18)), fw::ToInt32(T()(r, 19))};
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
    // The tip of the outer corner at point 1 (60, 60), pulled 12 pixels
    // further out.
    const Tresse::Tirage tir = t.TirerLaPointe();
    const int r = tir.r;
    ASSERT_GT(r, 0);
    EXPECT_DOUBLE_EQ(tir.x0, t.T()(r, 9) + dx);
    EXPECT_DOUBLE_EQ(tir.y0, t.T()(r, 10) + dy);
    const int32_t x1 = tir.x1, y1 = tir.y1;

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

// The tip that `tir` dragged is stored in the row of its corner, by the
// move over the drawing, and the outline reaches it where the drawing before
// the editing had none.
void ExpectPointeGardee(Tresse& t, const Tresse::Tirage& tir, const std::string& quoi) {
    const int r = t.LigneDuCoin(tir.coin);
    ASSERT_GT(r, 0) << quoi;
    EXPECT_NEAR(t.T()(r, 40), tir.x1 - tir.x0, 1e-9) << quoi << ": the edit is stored";
    EXPECT_NEAR(t.T()(r, 41), tir.y1 - tir.y0, 1e-9) << quoi;
    EXPECT_EQ(tir.avant->Pixel(tir.x1, tir.y1), t.doc.CouleurFondCanvas) << quoi;
    EXPECT_NE(t.Image().Pixel(tir.x1, tir.y1), t.doc.CouleurFondCanvas) << quoi << ": and drawn";
}

TEST(EditionBezier, EnteringVeilsTheDrawingShowsTheToolsAndTheCurvesAndLeavingTakesThemAway) {
    Tresse t;
    EXPECT_EQ(t.outilsMontres, 0);
    t.Bouton(true);
    EXPECT_EQ(t.doc.CanvasImage1.ModeActif, "BezierCurve");
    EXPECT_TRUE(t.outils) << "the five tool buttons show";
    EXPECT_TRUE(t.doc.CanvasImage1.DessinMasque);
    EXPECT_TRUE(t.doc.CanvasImage1.DessinCourbeDeBezier);
    // The canvas gets two new pictures of its size: the overlay as a new
    // picture comes (white) and a mid-grey mask, which veils the drawing.
    ASSERT_EQ(t.masques.size(), 1u);
    const auto& [image, masque] = t.masques[0];
    ASSERT_TRUE(image && masque);
    ASSERT_NE(image, masque);
    for (const fw::PicturePtr& p : {image, masque}) {
        EXPECT_EQ(p->Width(), t.largeur);
        EXPECT_EQ(p->Height(), t.hauteur);
    }
    int blancs = 0, gris = 0;
    for (int y = 0; y < t.hauteur; ++y)
        for (int x = 0; x < t.largeur; ++x) {
            blancs += image->Pixel(x, y) == fw::Color(255, 255, 255);
            gris += masque->Pixel(x, y) == fw::Color(127, 127, 127);
        }
    EXPECT_EQ(blancs, t.largeur * t.hauteur);
    EXPECT_EQ(gris, t.largeur * t.hauteur);

    t.Bouton(false);
    EXPECT_FALSE(t.outils) << "the tool buttons are hidden";
    EXPECT_EQ(t.outilsMontres, 2);
    EXPECT_FALSE(t.doc.CanvasImage1.DessinMasque);
    EXPECT_FALSE(t.doc.CanvasImage1.DessinCourbeDeBezier);
    EXPECT_EQ(t.doc.CanvasImage1.ModeActif, "");
    EXPECT_EQ(t.masques.size(), 1u) << "the pictures stay on the canvas, no longer drawn";
}

TEST(EditionBezier, TheEditsAreStoredWhateverWasRedrawnDuringTheEditing) {
    // The redraws a user can make while editing, with one colour per loop off
    // (the default).
    struct Cas {
        const char* quoi;
        void (*redessin)(Tresse&);
    } cas[] = {
        {"none", [](Tresse&) {}},
        {"a side-panel change",
         [](Tresse& t) {
             t.doc.ModeRefreshRedessinerLeFond = true;
             t.doc.ModeRefreshNouveauGraphe = false;
             t.doc.ModeRefreshMemeGrapheNouveauxParametres = true;
             t.doc.RequestRedraw();
         }},
        {"a wider band",
         [](Tresse& t) {
             t.doc.LargeurBande = 14;
             t.doc.ModeRefreshNouveauGraphe = false;
             t.doc.RequestRedraw();
         }},
        {"the release of the move-point tool",
         [](Tresse& t) {
             t.doc.CanvasLiaison[2].EtatBouton = true;
             CanvasImage1_MouseUpIndividuel(t.doc, 0, 0);
             t.doc.CanvasLiaison[2].EtatBouton = false;
         }},
        {"one colour per loop switched on", [](Tresse& t) {
             t.doc.ListeParametresCouleursBooleanWindow[1] = true;
             t.Redessiner();
         }},
        {"two redraws", [](Tresse& t) {
             t.Redessiner();
             t.doc.ModeRefreshNouveauGraphe = false;
             t.doc.RequestRedraw();
         }},
    };
    for (const Cas& k : cas) {
        Tresse t;
        t.Bouton(true);
        const Tresse::Tirage tir = t.TirerLaPointe();
        ASSERT_GT(tir.r, 0) << k.quoi;
        k.redessin(t);
        if (k.quoi != std::string("none") && !t.doc.ListeParametresCouleursBooleanWindow[1]) {
            // What the redraw left: the rows in corner order, one strand counted.
            EXPECT_EQ(t.doc.NombreBandesDifferentes, 1) << k.quoi;
        }
        t.Bouton(false);
        ExpectPointeGardee(t, tir, k.quoi);
        // Editing again puts the tip where the drag left it.
        t.Bouton(true);
        const int r2 = t.LigneDuCoin(tir.coin);
        EXPECT_NEAR(t.PointDeCourbe(r2, 4).x, tir.x1, 1e-9) << k.quoi;
        EXPECT_NEAR(t.PointDeCourbe(r2, 4).y, tir.y1, 1e-9) << k.quoi;
    }
}

TEST(EditionBezier, AnotherToolEndsTheEditingAndKeepsItsEdits) {
    struct Cas {
        const char* quoi;
        void (*outil)(DocumentModel&);
        const char* mode;  // the canvas's mode after it
    } cas[] = {
        {"create point", [](DocumentModel& d) { CanvasLiaison_MouseDown_Individuel(d, 0); }, ""},
        {"selection frame", [](DocumentModel& d) { CanvasLiaison_MouseDown_Individuel(d, 3); }, ""},
        {"crossing link", [](DocumentModel& d) { CanvasLiaison_MouseDown_Individuel(d, 5); }, ""},
        {"hand", [](DocumentModel& d) { CanvasLiaison_MouseDown_Individuel(d, 15); }, "Main"},
        {"nudge left", [](DocumentModel& d) { CanvasModification_MouseDown_Individuel(d, 2); }, ""},
        {"mirror", [](DocumentModel& d) { CanvasModification_MouseDown_Individuel(d, 0); }, ""},
    };
    for (const Cas& k : cas) {
        Tresse t;
        t.Bouton(true);
        const Tresse::Tirage tir = t.TirerLaPointe();
        ASSERT_GT(tir.r, 0) << k.quoi;
        k.outil(t.doc);
        EXPECT_FALSE(t.doc.BoutonBezier.EtatBouton) << k.quoi;
        EXPECT_FALSE(t.outils) << k.quoi << ": the Bezier tools are hidden";
        EXPECT_FALSE(t.doc.CanvasImage1.DessinMasque) << k.quoi;
        EXPECT_FALSE(t.doc.CanvasImage1.DessinCourbeDeBezier) << k.quoi;
        EXPECT_EQ(t.doc.CanvasImage1.ModeActif, k.mode) << k.quoi;
        ExpectPointeGardee(t, tir, k.quoi);
    }
    // A tool chosen outside the editing stores nothing and draws nothing more.
    Tresse t;
    t.Bouton(true);
    t.Bouton(false);
    const int affichages = t.affichages;
    CanvasLiaison_MouseDown_Individuel(t.doc, 0);
    EXPECT_EQ(t.affichages, affichages);
    EXPECT_EQ(t.outilsMontres, 2);
}

// Two points linked by a transverse wall: each end is a strand of one trait.
TEST(EditionBezier, AStrandOfOneTraitIsEditedLikeTheOthers) {
    DocRendu d;
    d.largeur = 300;
    d.hauteur = 200;
    d.Point(60, 90);
    d.Point(150, 90);
    d.Lien(1, 2, 6);
    d.doc.ListeParametresAffichageWindow[1] = false;
    d.doc.ListeParametresAffichageWindow[17] = false;
    d.Redessiner();
    d.doc.BoutonBezier.EtatBouton = true;
    BoutonBezier_MouseDown_Individuel(d.doc, d.Vue());
    const auto& courbes = d.doc.CanvasImage1.ArrayBezierCurves;
    DoubleArray2D& t = d.doc.ArrayStringBandelettes;
    ASSERT_EQ(t.Ubound1(), 2);
    ASSERT_EQ(courbes.size(), 3u) << "one curve per end";
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(t(i, Trait::kLongueurBande), 1);
        EXPECT_EQ(t(i, Trait::kOrientation), 1);
        ASSERT_EQ(courbes[static_cast<size_t>(i)]->UBound(), 7);
        for (int m = 1; m <= 7; ++m)
            EXPECT_EQ(courbes[static_cast<size_t>(i)]->points[static_cast<size_t>(m)].PointVisible,
                      m == 1 || m == 4 || m == 7 ? 1 : 0);
    }
    // The tip round point 1 pulled 10 pixels to the left.
    const int i = fw::ToInt32(t(1, Trait::kPointCoin)) == 1 ? 1 : 2;
    const BezierPoint pm = courbes[static_cast<size_t>(i)]->points[4];
    const int32_t x0 = fw::ToInt32(std::round(pm.x)), y0 = fw::ToInt32(std::round(pm.y));
    ASSERT_LT(x0, 60) << "the tip lies beyond the point";
    const fw::PicturePtr avant = d.doc.CanvasImage1.ImageFond->Clone();
    CanvasImage1_MouseDownIndividuel(d.doc, x0, y0);
    CanvasImage1_MouseDragIndividuel(d.doc, x0 - 10, y0);
    d.doc.BoutonBezier.EtatBouton = false;
    BoutonBezier_MouseDown_Individuel(d.doc, d.Vue());
    EXPECT_NEAR(t(i, 40), x0 - 10 - pm.x, 1e-9);
    EXPECT_NEAR(t(i, 41), y0 - pm.y, 1e-9);
    EXPECT_EQ(avant->Pixel(x0 - 9, y0), d.doc.CouleurFondCanvas);
    EXPECT_NE(d.Image().Pixel(x0 - 9, y0), d.doc.CouleurFondCanvas) << "the strand reaches the dragged tip";
}

}  // namespace

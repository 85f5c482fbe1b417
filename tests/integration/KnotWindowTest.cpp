// A knot drawn in a new document window as a user draws it: 5 x 5 points
// clicked on the grid with the create-point tool, every pair of neighbours
// linked with the crossing tool, each click a Qt mouse event on the canvas
// widget. What is checked is what the canvas shows: the interlace after every
// change, the same pixels after saving, closing and opening the file again,
// and the pictures of the earlier states after undo and redo.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "IntegrationFixture.h"
#include "app/ui/MenuBar1.h"
#include "framework/ui/Application.h"
#include "tests/controls/ControlsTestSupport.h"

namespace integration {
namespace {

constexpr int kX0 = 60, kY0 = 60, kPas = 30, kN = 5;

QRgb Px(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}
long PixelsDeFond(const QImage& image) {
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pres(image.pixel(x, y), Teinte::Fond)) ++n;
    return n;
}

// Along the band of direction (dx, dy) (a unit diagonal) through the crossing
// (mx, my), 2.5 pixels to one side of its median line, from -8 to 8 pixels:
// whether anything but the band's fill shows (the band is cut there by the
// outlines of the band over it). The anti-aliased ends of the median lines
// that stop at the over band tint its fill lightly; an outline is dark.
bool Coupee(const QImage& image, double mx, double my, double dx, double dy) {
    for (double t = -8; t <= 8; t += 0.5)
        if (!Pres(Px(image, mx + 0.5 + t * dx - 2.5 * dy, my + 0.5 + t * dy + 2.5 * dx), Teinte::Fond, 60)) return true;
    return false;
}

// What a line across a band shows, each run of one kind as one letter:
// a background, f fill, d the dark lines (outlines and the median line, with
// their anti-aliased edges; where two median lines cross, their blend comes
// near the background colour).
std::string Travers(const QImage& image, double cx, double cy, double dx, double dy, double demi) {
    std::string vu;
    for (double t = -demi; t <= demi; t += 0.25) {
        const QRgb c = Px(image, cx + 0.5 + t * dx, cy + 0.5 + t * dy);
        const char k = Pres(c, Teinte::ArrierePlan, 12) ? 'a' : Pres(c, Teinte::Fond) ? 'f' : 'd';
        if (vu.empty() || vu.back() != k) vu += k;
    }
    return vu;
}

// The checks of a finished knot shown without the graph: holes, outlines,
// and over and under alternating at every inner crossing.
void VerifierEntrelacs(const QImage& v) {
    const double r = std::sqrt(0.5);
    for (int j = 0; j < kN - 1; ++j)
        for (int i = 0; i < kN - 1; ++i) {
            // The holes at the face centres and at the inner points.
            EXPECT_TRUE(Pres(Px(v, 75 + 30 * i, 75 + 30 * j), Teinte::ArrierePlan)) << "face " << i << "," << j;
            if (i > 0 && j > 0) {
                EXPECT_TRUE(Pres(Px(v, 60 + 30 * i, 60 + 30 * j), Teinte::ArrierePlan)) << "point " << i << "," << j;
            }
        }
    // Around the knot the background; the knot whole, as far out on every
    // side of its centre (120, 120), its outer loops clear of the points.
    int x0 = v.width(), y0 = v.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < v.width(); ++x)
            if (!Pres(v.pixel(x, y), Teinte::ArrierePlan, 12)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    EXPECT_NEAR(x0 + x1, 240, 1) << x0 << ".." << x1;
    EXPECT_NEAR(y0 + y1, 240, 1) << y0 << ".." << y1;
    EXPECT_LT(x0, 60 - 8);
    EXPECT_LT(y0, 60 - 8);
    // Across a band half-way between two crossings: background, outline,
    // fill, median line, fill, outline, background.
    EXPECT_EQ(Travers(v, 75 + 8 * r, 90 + 8 * r, r, -r, 9), "adfdfda");
    // Upright across the crossings on the top and left links.
    EXPECT_EQ(Travers(v, 75, 60, 0, 1, 10), "adfdfda");
    EXPECT_EQ(Travers(v, 60, 75, 1, 0, 10), "adfdfda");
    int croisements = 0;
    for (int j = 1; j < kN - 1; ++j)
        for (int i = 0; i < kN - 1; ++i) {
            const double mx = 75 + 30 * i, my = 60 + 30 * j;
            const bool descendanteCoupee = Coupee(v, mx, my, r, r);
            EXPECT_NE(descendanteCoupee, Coupee(v, mx, my, r, -r)) << "crossing at " << mx << "," << my;
            // The next crossing down the falling band, on a vertical link.
            if (i + 2 < kN) {
                EXPECT_NE(descendanteCoupee, Coupee(v, mx + 15, my + 15, r, r)) << "no alternation after " << mx << "," << my;
            }
            ++croisements;
        }
    EXPECT_EQ(croisements, 12);
}

TEST_F(FenetreTest, LEntrelacsParaitApresChaqueChangement) {
    auto w = NewDocument();
    ClasseCanvasImage& c = *w->CanvasImage1();
    QImage avant = Vue(c);
    ASSERT_GT(avant.width(), 300);
    ASSERT_GT(avant.height(), 260);
    EXPECT_EQ(PixelsDeFond(avant), 0);
    int n = 0;
    Points(*w, kN, kX0, kY0, kPas, [&] {
        const QImage v = Vue(c);
        ++n;
        EXPECT_GT(PixelsDifferents(avant, v), 20) << "point " << n << " not shown";
        EXPECT_EQ(PixelsDeFond(v), 0) << "no strand without a link, point " << n;
        avant = v;
    });
    ASSERT_EQ(w->Document().ListBoxPointsGraphe.ListCount(), kN * kN);
    n = 0;
    long fond = 0;
    Liens(*w, kN, kX0, kY0, kPas, [&] {
        const QImage v = Vue(c);
        ++n;
        EXPECT_GT(PixelsDifferents(avant, v), 200) << "link " << n << " not drawn";
        // Every link brings strand: the fill grows.
        const long f = PixelsDeFond(v);
        EXPECT_GT(f, fond + 50) << "link " << n;
        fond = f;
        avant = v;
        if (n == 1 || n == 8) Capture(v, "knot-link-" + std::to_string(n));
    });
    EXPECT_EQ(n, 2 * kN * (kN - 1));
    CaptureFenetre(*w, "knot-window");
    Capture(avant, "knot-default");
    // With the factory settings the graph is drawn over the strands.
    EXPECT_TRUE(Pres(Px(avant, 75, 120), Teinte::Graphe));
    EXPECT_TRUE(Pres(Px(avant, 120, 75), Teinte::Graphe));

    // The knot alone, as the display settings show it without the graph.
    Affichage(*w, 1, false);
    const QImage seul = Vue(c);
    Capture(seul, "knot-without-graph");
    EXPECT_FALSE(Pres(Px(seul, 75, 120), Teinte::Graphe));
    {
        SCOPED_TRACE("anti-aliased");
        VerifierEntrelacs(seul);
    }
    Affichage(*w, 17, false);
    {
        SCOPED_TRACE("aliased");
        const QImage net = Vue(c);
        Capture(net, "knot-aliased");
        VerifierEntrelacs(net);
    }
    Affichage(*w, 17, true);
    EXPECT_EQ(PixelsDifferents(Vue(c), seul), 0) << "the same settings, the same picture";
}

// The graph layers the display settings add to the knot, each checked where
// it shows: a face centre, the hole around an inner point, a link's middle
// away from the strands' crossings.
TEST_F(FenetreTest, LesCouchesDuGrapheSurLeNoeud) {
    auto w = NewDocument();
    Noeud(*w, kN, kX0, kY0, kPas);
    Affichage(*w, 1, false);
    ClasseCanvasImage& c = *w->CanvasImage1();
    const QImage seul = Vue(c);
    const struct {
        const char* nom;
        std::vector<int> switches;
        bool faceColoree, regionColoree, grapheSeul;
    } cas[] = {
        // A face reaches to its corner points: it colours their holes too.
        {"graph-only", {7}, false, false, true},
        {"faces", {9}, true, true, false},
        {"regions", {8}, false, true, false},
        {"faces-and-regions", {9, 8}, true, true, false},
        {"faces-regions-and-graph", {9, 8, 1}, true, true, false},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        for (int s : k.switches) Affichage(*w, s, true);
        const QImage v = Vue(c);
        Capture(v, std::string("knot-") + k.nom);
        CaptureFenetre(*w, std::string("window-") + k.nom);
        // The face in the middle of the knot, and the hole around point (2, 2).
        const QRgb face = Px(v, 105, 105), region = Px(v, 123, 117);
        EXPECT_EQ(!Pres(face, Teinte::ArrierePlan, 12), k.faceColoree) << qRed(face) << "," << qGreen(face) << ","
                                                                         << qBlue(face);
        EXPECT_EQ(!Pres(region, Teinte::ArrierePlan, 12), k.regionColoree)
            << qRed(region) << "," << qGreen(region) << "," << qBlue(region);
        // The graph alone shows no strand; otherwise the bands stay as they were.
        EXPECT_EQ(PixelsDeFond(v) == 0, k.grapheSeul);
        if (!k.grapheSeul) {
            EXPECT_TRUE(Pres(Px(v, 79, 97.5), Teinte::Fond));
        }
        if (k.grapheSeul) {
            EXPECT_TRUE(Pres(Px(v, 75, 120), Teinte::Graphe));
        }
        for (int s : k.switches) Affichage(*w, s, false);
        EXPECT_EQ(PixelsDifferents(Vue(c), seul), 0) << "switched off again";
    }
}

// The grid-step slider dragged from 30 to 60 pixels: the knot is drawn again
// at twice its size without being computed again, every layer with it (the
// fills too), so that it shows the very pixels of the knot computed anew.
TEST_F(FenetreTest, LeCurseurDuPasAgranditToutLeNoeud) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    Noeud(*w, kN, kX0, kY0, kPas);
    Affichage(*w, 1, false);
    const long fondAvant = PixelsDeFond(Vue(c));
    ASSERT_EQ(d.PasDuReseau, 30);
    ClassCanvasSliderTroisCurseursH& k = *w->CanvasSliderPasDuReseau();
    const int depart = k.State().xCurseurMilieu;
    const int x = static_cast<int>(std::lround(k.ConversionValuePosition(60)));
    controls_test::Press(k, depart, 7);
    controls_test::Drag(k, x, 7);
    controls_test::Release(k, x, 7);
    ASSERT_EQ(d.PasDuReseau, 60);
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(0, 0), "120");
    const QImage agrandi = Vue(c);
    Capture(agrandi, "knot-grid-step-doubled");
    EXPECT_GT(PixelsDeFond(agrandi), 3 * fondAvant);

    d.ModeRefreshRedessinerLeFond = d.ModeRefreshNouveauGraphe = d.ModeRefreshMemeGrapheNouveauxParametres = true;
    d.RequestRedraw();
    EXPECT_EQ(PixelsDifferents(Vue(c), agrandi), 0);
}

// Saved with File > Save, the window closed, the file opened again: the
// canvas shows the same pixels, with the display settings saved with it.
TEST_F(FenetreTest, EnregistreFermeRouvertLeMemeCanevas) {
    const struct {
        const char* nom;
        std::vector<int> allumes, eteints;
    } cas[] = {
        {"default", {}, {}},
        {"without-graph", {}, {1}},
        {"faces-and-regions", {8, 9}, {}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        auto w = NewDocument();
        Noeud(*w, kN, kX0, kY0, kPas);
        for (int s : k.allumes) Affichage(*w, s, true);
        for (int s : k.eteints) Affichage(*w, s, false);
        const QImage avant = Vue(*w->CanvasImage1());
        ASSERT_GT(PixelsDeFond(avant), 5000);
        const std::filesystem::path fichier = Path(std::string("knot-") + k.nom + ".vmn");
        w->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(fichier); };
        fw::Application::UpdateMenus();
        ASSERT_TRUE(MenuItems::FileSave()->Enabled());
        fw::Application::ChooseMenuItem(*MenuItems::FileSave());
        ASSERT_TRUE(std::filesystem::exists(fichier));
        // Saved, the document has no history left to ask about: it closes.
        w->Close();
        ASSERT_FALSE(w->IsOpen());

        app->OpenDocument(fw::FolderItem(fichier));
        auto rouvert = made.back();
        ASSERT_NE(rouvert, w);
        EXPECT_EQ(rouvert->Title(), fichier.filename().string());
        ASSERT_EQ(rouvert->Document().ListBoxPointsGraphe.ListCount(), kN * kN);
        const QImage apres = Vue(*rouvert->CanvasImage1());
        Capture(avant, std::string("saved-") + k.nom);
        Capture(apres, std::string("reopened-") + k.nom);
        EXPECT_EQ(PixelsDifferents(avant, apres), 0);
        rouvert->Document().CompteurUndoRedo = 0;
        rouvert->Close();
    }
}

// Drawn, undone twice, redone once: the canvas shows the picture of each
// state as it was drawn, and the graph table of that state.
TEST_F(FenetreTest, AnnulerDeuxFoisRetablirUneFois) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    struct Etat {
        QImage image;
        std::vector<std::string> liens;
    };
    auto lignes = [&] {
        std::vector<std::string> l;
        for (int i = 0; i < d.ListBoxPointsGraphe.ListCount(); ++i) l.push_back(d.ListBoxPointsGraphe.Cell(i, 2));
        return l;
    };
    std::vector<Etat> etats;
    Points(*w, kN, kX0, kY0, kPas);
    Liens(*w, kN, kX0, kY0, kPas, [&] { etats.push_back({Vue(c), lignes()}); });
    ASSERT_EQ(etats.size(), 40u);
    auto commande = [&](fw::MenuItem* item) {
        fw::Application::UpdateMenus();
        ASSERT_TRUE(item->Enabled()) << item->Name;
        fw::Application::ChooseMenuItem(*item);
    };
    const struct {
        const char* quoi;
        bool annuler;
        size_t etat;  // the state shown after it, counted in links drawn
    } pas[] = {
        {"undo", true, 39},
        {"undo again", true, 38},
        {"redo", false, 39},
    };
    for (const auto& p : pas) {
        SCOPED_TRACE(p.quoi);
        commande(p.annuler ? MenuItems::EditUndo() : MenuItems::EditRedo());
        const QImage v = Vue(c);
        Capture(v, std::string("undo-redo-") + p.quoi);
        EXPECT_EQ(lignes(), etats[p.etat - 1].liens);
        EXPECT_EQ(PixelsDifferents(v, etats[p.etat - 1].image), 0);
        EXPECT_GT(PixelsDifferents(v, etats[p.etat].image), 200) << "a change to see";
    }
    // A new link after that undo cuts the redo branch: redo is no longer offered.
    Outil(*w, 5);
    ClicCanvas(*w, 60, 60);
    ClicCanvas(*w, 90, 90);
    fw::Application::UpdateMenus();
    EXPECT_FALSE(MenuItems::EditRedo()->Enabled());
    EXPECT_GT(PixelsDifferents(Vue(c), etats[38].image), 200);
}

}  // namespace
}  // namespace integration

// The redraw drivers: what they recompute, the snapshot, the shift and the
// picture, the export path, graph-only display and the two variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "app/Globals.h"
#include "framework/ui/Graphics.h"

namespace {

// A square of four points 30 apart from (60, 60), linked by crossings.
void Carre(DocRendu& r) { r.Carre(true); }

// Writes all three refresh flags each time, so nothing left over from an earlier redraw can leak
// into the next one. Tests call it when they need one stage left out; DocRendu::Redessiner raises
// all three.
void Drapeaux(DocumentModel& doc, bool fond, bool graphe, bool courbes) {
    doc.ModeRefreshRedessinerLeFond = fond;
    doc.ModeRefreshNouveauGraphe = graphe;
    doc.ModeRefreshMemeGrapheNouveauxParametres = courbes;
}

// Counts exact colour matches. A pixel that smoothing has blended with its neighbour is not
// counted, which is why the tests mostly ask for zero or more than zero, not for an exact area.
int Pixels(const fw::Picture& p, fw::Color c) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y) == c) ++n;
    return n;
}

// A layer of one straight piece from (x1, y1) to (x2, y2), without border.
std::shared_ptr<fw::Group2D> Trait(double x1, double y1, double x2, double y2) {
    auto g = std::make_shared<fw::Group2D>();
    fw::CurveShape c = fw::CurveShape::Line(x1, y1, x2, y2);
    // With a border, the measured extent would grow by half its width on each side, and the
    // expected shifts and picture sizes below would no longer follow from the end points alone.
    c.Border = 0;
    g->Append(c);
    return g;
}

// Raises all three refresh flags together with the export mode and checks which effects still take
// place. The graph stage, the snapshot, the picture and the display must stay out; the curve stage
// and the dual graph text must not.
TEST(Redessin, CheminDExport) {
    for (bool pointsDeControle : {false, true}) {
        DocRendu r;
        Carre(r);
        // Holding the shared pointer keeps the old picture alive, so the later comparison really
        // tells whether the canvas still has the same one.
        const auto image = r.doc.CanvasImage1.ImageFond;
        const int compteur = r.doc.CompteurUndoRedo, affichages = r.affichages;
        // The links made by clicks have already taken snapshots. Without this check the "no
        // snapshot" test could pass on a document that never records any.
        ASSERT_GT(compteur, 0);
        // A link that no graph stage has seen yet.
        r.Point(150, 150);
        WriteLink(r.doc, 3, 5, '1');
        // Taken after the new link is written: a graph stage run by the export would pick that
        // link up and change this count.
        const int coins = r.doc.ArrayStringPointsDessin.Count();
        const fw::Group2D* avant = r.doc.BandelettesDessusGroup2D.get();
        r.doc.ListeParametresAffichageWindow[12] = pointsDeControle;
        r.doc.ListeParametresAffichageWindow[13] = pointsDeControle;
        Drapeaux(r.doc, true, true, true);
        // Has to be raised before the request. The redraw lowers it again, so each export
        // recompute needs it set anew.
        r.doc.ModeExport = true;
        r.doc.RequestRedraw();
        EXPECT_FALSE(r.doc.ModeExport);
        EXPECT_EQ(r.doc.CanvasImage1.ImageFond, image) << "no picture";
        EXPECT_EQ(r.affichages, affichages);
        EXPECT_EQ(r.doc.CompteurUndoRedo, compteur) << "no snapshot";
        EXPECT_EQ(r.doc.ArrayStringPointsDessin.Count(), coins) << "no graph stage";
        EXPECT_NE(r.doc.BandelettesDessusGroup2D.get(), avant) << "the curve stage ran";
        // The dual graph is there for the export, although it was never shown.
        EXPECT_NE(r.doc.StringPointsGrapheDual.find("Exterieur"), std::string::npos);
    }
}

// The export is asked for without the graph stage, so its dual graph text has to come from the
// graph as the last full redraw left it.
TEST(Redessin, LExportEcritLeGrapheDualDuGrapheCourant) {
    DocRendu r;
    Carre(r);
    auto exporter = [&] {
        Drapeaux(r.doc, true, false, true);
        r.doc.ModeExport = true;
        r.doc.RequestRedraw();
        return r.doc.StringPointsGrapheDual;
    };
    const std::string avant = exporter();
    // The centre is the mean of the four corners: (60 + 90 + 90 + 60) / 4 = 75 on both axes.
    EXPECT_NE(avant.find("Interieur;2*1;75*75;"), std::string::npos) << avant;
    // Point 3 moves: the face centre moves by a quarter of it.
    r.doc.ListBoxPointsGraphe.SetCell(2, 0, "97");
    r.doc.ListBoxPointsGraphe.SetCell(2, 1, "97");
    // The full redraw takes the edited cells through the graph stage, which the export leaves out.
    // The new centre is then (60 + 90 + 97 + 60) / 4 = 76.75.
    r.Redessiner();
    const std::string apres = exporter();
    EXPECT_NE(apres.find("Interieur;2*1;76.75*76.75;"), std::string::npos) << apres;
}

// Three situations decide whether a redraw records an undo state: an empty graph, a first point,
// and a document standing on an older state that it still equals.
TEST(Redessin, InstantaneDAnnulation) {
    {
        DocRendu vide;
        vide.Redessiner();
        EXPECT_EQ(vide.doc.CompteurUndoRedo, 0) << "an empty graph takes no snapshot";
        EXPECT_TRUE(vide.doc.CanvasImage1.ImageFond);
    }
    {
        DocRendu un;
        un.Point(60, 60);
        un.Redessiner();
        EXPECT_EQ(un.doc.CompteurUndoRedo, 1);
        EXPECT_EQ(un.doc.PointeurUndoRedo, 1);
        // The snapshot is written while the layers paint: the folder is
        // read once it is written.
        EXPECT_TRUE(UndoHistory::AttendreEcriture(un.doc));
        EXPECT_TRUE(UndoHistory::FichierEtat(un.doc, 1).Exists());
        // Switch 7 shows the graph alone. The counter must stay at 1 although the redraw is asked
        // with every refresh flag raised.
        un.doc.ListeParametresAffichageWindow[7] = true;
        un.Redessiner();
        EXPECT_EQ(un.doc.CompteurUndoRedo, 1) << "graph-only display takes none";
    }
    {
        // Behind the newest state, an unchanged document records nothing.
        DocRendu apres;
        apres.Point(60, 60);
        // Puts the document on state 3 of 5, as after two undo steps. State 3 is then written from
        // the same document, so the redraw finds nothing changed and must leave both counters, and
        // with them the states ahead, as they are.
        apres.doc.CompteurUndoRedo = 5;
        apres.doc.PointeurUndoRedo = 3;
        ASSERT_TRUE(UndoHistory::EcrireEtat(apres.doc, 3));
        apres.Redessiner();
        EXPECT_EQ(apres.doc.CompteurUndoRedo, 5);
        EXPECT_EQ(apres.doc.PointeurUndoRedo, 3);
    }
}

// A drawing that reaches below zero is moved by whole grid steps, the fewest that bring its
// minimum to zero or more. With a step of 60, -60 needs one step and lands on 0, while -61 needs
// two and lands on 59. A minimum of 0 or 25 moves nothing.
TEST(Redessin, DecalageParPasEntiers) {
    const struct {
        double mini;
        int32_t decalage;
    } cas[] = {{-0.5, 60}, {-60, 60}, {-61, 120}, {0, 0}, {25, 0}};
    for (bool enY : {false, true})
        for (const auto& c : cas) {
            DocRendu r;
            r.doc.PasDuReseau = 60;
            // With the other switches off, the hand-made polygon layer alone decides the extent.
            for (auto& a : r.doc.ListeParametresAffichageWindow) a = false;
            r.doc.ListeParametresAffichageWindow[9] = true;
            // The point lies well inside the positive area, so it does not influence the shift; it
            // is there to show that the graph moves along with the layers, for instance from 120
            // to 180.
            r.Point(120, 120);
            // The second pass swaps the axes. The coordinate not under test starts at 10, so its
            // shift has to stay 0.
            r.doc.PolygonesGroup2D = enY ? Trait(10, c.mini, 50, 100) : Trait(c.mini, 10, 100, 50);
            // The driver without recomputation is used because a curve stage could replace the
            // layer set by hand.
            DessinDesEntrelacsSansCalcul(r.doc, r.Vue());
            // Despite its name, dx is the shift on the axis not under test, whichever axis that
            // is; d is the one compared with the table.
            const int32_t dx = enY ? r.doc.DecalageX : r.doc.DecalageY;
            const int32_t d = enY ? r.doc.DecalageY : r.doc.DecalageX;
            EXPECT_EQ(d, c.decalage) << c.mini << (enY ? " in y" : " in x");
            EXPECT_EQ(dx, 0);
            // The layer is shifted through its own X or Y offset, while the graph's points get new
            // coordinates in their cells.
            EXPECT_EQ(enY ? r.doc.PolygonesGroup2D->Y : r.doc.PolygonesGroup2D->X, c.decalage);
            EXPECT_EQ(r.doc.ListBoxPointsGraphe.Cell(0, enY ? 1 : 0), fw::Str(120 + c.decalage));
        }
}

TEST(Redessin, LeDecalageEmporteLesTraits) {
    // After a redraw that shifts, the trait table the overlays draw from is the
    // one the shifted graph gives.
    DocRendu r;
    Carre(r);
    // Moves the square from 60..90 to 0..30, so that its strands pass the left and top edges and
    // the next redraw has to shift.
    DecalagePointsGraphe(r.doc, -60, -60);
    r.Redessiner();
    ASSERT_EQ(r.doc.DecalageX, 30);
    ASSERT_EQ(r.doc.DecalageY, 30);
    const DoubleArray2D decale = r.doc.ArrayStringBandelettes;
    // The second redraw starts from points already shifted and needs no shift itself, so its table
    // is what the shifted graph gives. The first table must equal it cell by cell, or overlays
    // would be drawn beside the strands.
    r.Redessiner();
    ASSERT_EQ(r.doc.DecalageX, 0);
    ASSERT_EQ(decale.Ubound1(), r.doc.ArrayStringBandelettes.Ubound1());
    for (int i = 1; i <= decale.Ubound1(); ++i)
        for (int c = 1; c <= 14; ++c) EXPECT_DOUBLE_EQ(decale(i, c), r.doc.ArrayStringBandelettes(i, c)) << i << "," << c;
}

// Each side of the picture is the larger of the canvas size and the drawing's extent, plus 30,
// with the fraction dropped. So 1208 gives 1238, 2000 gives 2030, and 900.7 gives 930.
TEST(Redessin, TailleDeLImage) {
    const struct {
        double xMax, yMax;
        int32_t largeur, hauteur;
    } cas[] = {{100, 100, 1238, 615}, {2000, 100, 2030, 615}, {100, 900.7, 1238, 930}};
    for (const auto& c : cas) {
        DocRendu r;
        // The view reads these fields through callbacks when it draws, so changing them after the
        // document has been hooked up still takes effect.
        r.largeur = 1208;
        r.hauteur = 585;
        for (auto& a : r.doc.ListeParametresAffichageWindow) a = false;
        r.doc.ListeParametresAffichageWindow[9] = true;
        r.doc.PolygonesGroup2D = Trait(10, 10, c.xMax, c.yMax);
        DessinDesEntrelacsSansCalcul(r.doc, r.Vue());
        EXPECT_EQ(r.Image().Width(), c.largeur) << c.xMax;
        EXPECT_EQ(r.Image().Height(), c.hauteur) << c.yMax;
    }
}

// In graph-only display a redraw paints and shows the picture but skips the graph and curve stages
// and the snapshot. What changed meanwhile has to be caught up when the display is left.
TEST(Redessin, AffichageDuGrapheSeul) {
    DocRendu r;
    Carre(r);
    r.doc.ListeParametresAffichageWindow[7] = true;
    // Both counts are taken before the new point is placed. The single extra display expected
    // below therefore also relies on placing a point asking for no redraw of its own.
    const int compteur = r.doc.CompteurUndoRedo, affichages = r.affichages;
    const fw::Group2D* fonds = r.doc.BandelettesFondDessusGroup2D.get();
    const int coins = r.doc.ArrayStringPointsDessin.Count();
    // A new link made in graph-only display.
    r.Point(150, 60);
    WriteLink(r.doc, 2, 5, '1');
    r.Redessiner();
    EXPECT_EQ(r.affichages, affichages + 1);
    EXPECT_EQ(r.doc.CompteurUndoRedo, compteur);
    EXPECT_EQ(r.doc.BandelettesFondDessusGroup2D.get(), fonds) << "no curve stage";
    EXPECT_EQ(r.doc.ArrayStringPointsDessin.Count(), coins) << "no graph stage";
    EXPECT_GT(Pixels(r.Image(), fw::Color(255, 0, 0)), 0) << "the graph is drawn";
    EXPECT_EQ(Pixels(r.Image(), r.doc.CouleurFond), 0) << "no strands";

    // Leaving graph-only display with a redraw that asks for no graph stage:
    // the graph changed meanwhile, so the graph stage runs.
    r.doc.ListeParametresAffichageWindow[7] = false;
    Drapeaux(r.doc, true, false, true);
    r.doc.RequestRedraw();
    // One added link gives two more entries. They appear although the graph flag was down, so the
    // driver itself must remember that the graph stage was skipped.
    EXPECT_EQ(r.doc.ArrayStringPointsDessin.Count(), coins + 2);
    EXPECT_GT(Pixels(r.Image(), r.doc.CouleurFond), 0);
}

// Two settings make graph-only display run the graph stage after all: the dual graph, switch 2,
// when the caller asks for that stage, and the interpolation method even when the caller does not.
TEST(Redessin, GrapheSeulAvecLeGrapheDualOuLInterpolation) {
    for (bool interpolation : {false, true}) {
        DocRendu r;
        Carre(r);
        r.doc.ListeParametresAffichageWindow[7] = true;
        if (interpolation)
            r.doc.ListeParametresCourbeStringWindow[1] = "Interpolation";
        else
            r.doc.ListeParametresAffichageWindow[2] = true;
        // Counted before the link to point 5 exists, so the two entries that link adds prove that
        // the graph stage ran.
        const int coins = r.doc.ArrayStringPointsDessin.Count();
        r.Point(150, 60);
        WriteLink(r.doc, 2, 5, '1');
        // The interpolation method reruns the graph stage even when no caller asks.
        Drapeaux(r.doc, true, !interpolation, true);
        r.doc.RequestRedraw();
        EXPECT_EQ(r.doc.ArrayStringPointsDessin.Count(), coins + 2) << (interpolation ? "interpolation" : "dual");
        if (!interpolation) {
            EXPECT_NE(r.doc.StringPointsGrapheDual.find("*5*"), std::string::npos) << "the dual graph of the new graph";
        }
    }
}

// The teaching overlay needs its button pressed, the strands on display and the ordinary driver.
// Each row after the first takes one of these away and must show no pure green pixel.
TEST(Redessin, SurcouchePedagogique) {
    const struct {
        bool bouton, grapheSeul, bezier;
        bool dessinee;
    } cas[] = {{true, false, false, true}, {false, false, false, false}, {true, true, false, false},
               {true, false, true, false}};
    for (const auto& c : cas) {
        DocRendu r;
        Carre(r);
        r.doc.NumeroBoutonParametreCourbe = 1;  // every corner of the square is below the limit
        r.doc.CanvasDessinInfo.EtatBouton = c.bouton;
        r.doc.ListeParametresAffichageWindow[7] = c.grapheSeul;
        Drapeaux(r.doc, true, false, true);
        // The Bezier driver is called directly, with the same flags and the button pressed, and
        // still leaves the overlay out.
        if (c.bezier)
            DessinDesEntrelacsBezier(r.doc, "ImageBuffer", r.Vue());
        else
            r.doc.RequestRedraw();
        EXPECT_EQ(Pixels(r.Image(), fw::Color(0, 255, 0)) > 0, c.dessinee)
            << c.bouton << c.grapheSeul << c.bezier;
    }
}

TEST(Redessin, ImageImportee) {
    for (bool montree : {false, true}) {
        DocRendu r;
        // The point lies far from pixel (5, 5), so that pixel shows either the imported picture or
        // the bare canvas colour and nothing drawn over them.
        r.Point(200, 200);
        auto image = fw::Picture::New(20, 20, 32);
        image->Graphics().ForeColor = fw::Color(10, 200, 30);
        image->Graphics().FillRect(0, 0, 20, 20);
        r.doc.ImageImportee = image;
        // Switch 10 decides whether the imported picture is painted. Its presence in the document
        // is not enough.
        r.doc.ListeParametresAffichageWindow[10] = montree;
        r.Redessiner();
        EXPECT_EQ(r.Image().Pixel(5, 5), montree ? fw::Color(10, 200, 30) : r.doc.CouleurFondCanvas);
    }
}

TEST(Redessin, UnRedessinDemandePendantUnRedessinEnFaitPartie) {
    DocRendu r;
    r.doc.ListeParametresAffichageWindow[16] = false;  // so that the repair asks for a redraw
    r.Point(60, 60);
    r.Point(120, 60);
    // Entered as text straight into the graph, because the click helper places points on the grid.
    // From (60, 60), one unit down over 120 across is about 0.48 degrees away from the horizontal
    // link to point 2.
    AddGraphPoint(r.doc, "180", "61");
    // Two links leaving point 1 less than a degree apart: the graph stage
    // erases the longer one and asks for a redraw.
    WriteLink(r.doc, 1, 2, '1');
    WriteLink(r.doc, 1, 3, '1');
    const int affichages = r.affichages;
    r.Redessiner();
    EXPECT_EQ(r.doc.ListBoxPointsGraphe.LinkCode(1, 3), '0');
    // The repair asks for a redraw while one is running. That request must be absorbed by the
    // running one: a second display here would mean the drivers had nested or run twice.
    EXPECT_EQ(r.affichages, affichages + 1);
}

TEST(Redessin, ApresLEditionBezier) {
    // With the process-wide switch off, the recorder in DocRendu keeps just the reports flagged as
    // always made, which the second block relies on.
    Globals::AfficherBarreDeProgression = false;
    {
        DocRendu r;
        Carre(r);
        r.doc.ListeParametresAffichageWindow[7] = true;
        // Without a picture the driver has to create one, even though graph-only display leaves it
        // nothing to paint.
        r.doc.CanvasImage1.ImageFond.reset();
        DessinDesEntrelacsBezier(r.doc, "ImageBuffer", r.Vue());
        ASSERT_TRUE(r.doc.CanvasImage1.ImageFond) << "the canvas keeps a picture";
        EXPECT_EQ(r.Image().Width(), r.largeur + 30);
        // All 430 x 330 pixels have the canvas colour, so this driver draws neither the strands
        // nor the graph here.
        EXPECT_EQ(Pixels(r.Image(), r.doc.CouleurFondCanvas), r.Image().Width() * r.Image().Height());
    }
    {
        DocRendu r;
        Carre(r);
        const int coins = r.doc.ArrayStringPointsDessin.Count();
        r.Point(150, 60);
        WriteLink(r.doc, 2, 5, '1');
        // Building the square may have left reports behind; the checks below are about one redraw.
        r.rapports.clear();
        const int compteur = r.doc.CompteurUndoRedo;
        Drapeaux(r.doc, true, true, true);
        DessinDesEntrelacsBezier(r.doc, "ImageBuffer", r.Vue());
        // The graph flag is raised and a new link is waiting, yet this driver leaves the graph
        // stage out. It does still take a snapshot.
        EXPECT_EQ(r.doc.ArrayStringPointsDessin.Count(), coins) << "no graph stage";
        EXPECT_EQ(r.doc.CompteurUndoRedo, compteur + 1);
        // The progress reports are made although the process-wide switch is off.
        auto fait = [&](std::string_view t, int v) {
            return std::find(r.rapports.begin(), r.rapports.end(), std::pair{std::string(t), v}) != r.rapports.end();
        };
        EXPECT_TRUE(fait("", 20));
        EXPECT_TRUE(fait("", 30));
        EXPECT_TRUE(fait("", 80));
        EXPECT_TRUE(fait("DessinerLeMotif(PageBlanche)", -1));
        EXPECT_TRUE(fait("DessinsDansCanvas1_2(CoucheGraphique)", -1));
        // The value 10 belongs to the ordinary redraw, where the language test below expects it.
        EXPECT_FALSE(fait("", 10));
    }
}

// The driver that recomputes nothing paints the layers as they are. It differs from the ordinary
// one in several ways checked here: it records an empty graph, ignores switch 7 and leaves out the
// teaching overlay.
TEST(Redessin, SansCalcul) {
    DocRendu r;
    const fw::Group2D* calque = nullptr;
    DessinDesEntrelacsSansCalcul(r.doc, r.Vue());
    EXPECT_EQ(r.doc.CompteurUndoRedo, 1) << "a snapshot even of an empty graph";
    Carre(r);
    // Kept to compare identity: a curve stage would put a new layer in its place.
    calque = r.doc.BandelettesFondDessusGroup2D.get();
    const int compteur = r.doc.CompteurUndoRedo, affichages = r.affichages;
    r.doc.ListeParametresAffichageWindow[7] = true;  // not read here
    r.doc.CanvasDessinInfo.EtatBouton = true;
    r.doc.NumeroBoutonParametreCourbe = 1;
    DessinDesEntrelacsSansCalcul(r.doc, r.Vue());
    EXPECT_EQ(r.doc.BandelettesFondDessusGroup2D.get(), calque) << "no curve stage";
    EXPECT_EQ(r.doc.CompteurUndoRedo, compteur + 1);
    EXPECT_EQ(r.affichages, affichages + 1);
    EXPECT_GT(Pixels(r.Image(), r.doc.CouleurFond), 0) << "the strands, whatever switch 7 says";
    EXPECT_EQ(Pixels(r.Image(), fw::Color(0, 255, 0)), 0) << "no teaching overlay";

    // Gate closed: nothing at all.
    const auto image = r.doc.CanvasImage1.ImageFond;
    // Export mode shuts this driver out before it does anything. Unlike RequestRedraw it leaves
    // the flag raised, so the caller still has to lower it.
    r.doc.ModeExport = true;
    DessinDesEntrelacsSansCalcul(r.doc, r.Vue());
    EXPECT_TRUE(r.doc.ModeExport);
    EXPECT_EQ(r.doc.CanvasImage1.ImageFond, image);
    EXPECT_EQ(r.doc.CompteurUndoRedo, compteur + 1);
}

// The first report of a redraw carries the caption in the current language, with -1 for the bar.
// "Cymraeg" gets the English caption, and "deutsch" an empty one.
TEST(Redessin, RapportsDeProgressionParLangue) {
    const struct {
        const char* langue;
        const char* libelle;
    } cas[] = {{"french", "Calculs..."}, {"english", "Computing..."}, {"Cymraeg", "Computing..."}, {"deutsch", ""}};
    // The language is global to the process, so it is kept and put back for the tests that run
    // afterwards.
    const std::string langue = Globals::LangueCompilation;
    for (const auto& c : cas) {
        DocRendu r;
        r.Point(60, 60);
        r.rapports.clear();
        Globals::LangueCompilation = c.langue;
        Globals::AfficherBarreDeProgression = true;
        r.Redessiner();
        // Lowered before the checks, so the second redraw in this pass runs with reports off and
        // has to leave the list empty.
        Globals::AfficherBarreDeProgression = false;
        ASSERT_FALSE(r.rapports.empty());
        EXPECT_EQ(r.rapports.front(), (std::pair<std::string, int>{c.libelle, -1})) << c.langue;
        EXPECT_NE(std::find(r.rapports.begin(), r.rapports.end(), std::pair<std::string, int>{"", 10}),
                  r.rapports.end());
        r.rapports.clear();
        r.Redessiner();
        EXPECT_TRUE(r.rapports.empty()) << "none while the switch is off";
    }
    Globals::LangueCompilation = langue;
}

// The initial picture is made just when the canvas has none: 30 larger than the view on each side
// and filled with the canvas colour. A second call must keep the same picture, or it would wipe
// what has been drawn.
TEST(Redessin, ImageFondInitiale) {
    DocRendu r;
    r.doc.CanvasImage1.ImageFond.reset();
    ImageFondInitiale(r.doc, r.Vue());
    ASSERT_TRUE(r.doc.CanvasImage1.ImageFond);
    EXPECT_EQ(r.Image().Width(), r.largeur + 30);
    EXPECT_EQ(r.Image().Height(), r.hauteur + 30);
    EXPECT_EQ(r.Image().Pixel(10, 10), r.doc.CouleurFondCanvas);
    const auto image = r.doc.CanvasImage1.ImageFond;
    ImageFondInitiale(r.doc, r.Vue());
    EXPECT_EQ(r.doc.CanvasImage1.ImageFond, image) << "a picture already there stays";
}

TEST(Motif, CoinsEtTuile) {
    auto page = fw::Picture::New(400, 300, 32);
    page->Graphics().ForeColor = fw::Color(1, 2, 3);
    page->Graphics().FillRect(0, 0, 400, 300);
    // Marks the first pixel of the points' box, which must become pixel (0, 0) of the tile.
    page->SetPixel(100, 50, fw::Color(200, 0, 0));
    // The last pixel inside the box from (100, 50) to (300, 250), whose right and bottom edges are
    // excluded. It becomes (299 - 100, 249 - 50) = (199, 199) in the tile.
    page->SetPixel(299, 249, fw::Color(0, 200, 0));
    // The top left pixel of the selection made later, to show that the selection moves the origin
    // of the cut.
    page->SetPixel(150, 100, fw::Color(0, 0, 200));
    {
        DocRendu vide;
        auto tuile = fw::Picture::New(3, 3);
        Globals::Pattern = tuile;
        DessinerLeMotif(vide.doc, page, 1208, 585);
        // The search for the corners starts from the given size for the minimum and from zero for
        // the maximum. With no point to narrow them, these starting values are what is stored.
        EXPECT_EQ(vide.doc.MotifTissusCoinHautGauche, "1208;585");
        EXPECT_EQ(vide.doc.MotifTissusCoinBasDroit, "0;0");
        EXPECT_EQ(Globals::Pattern, tuile) << "no area: the tile stays";
    }
    {
        DocRendu r;
        AddGraphPoint(r.doc, "100", "50");
        AddGraphPoint(r.doc, "300", "250");
        DessinerLeMotif(r.doc, page, 1208, 585);
        EXPECT_EQ(r.doc.MotifTissusCoinHautGauche, "100;50");
        EXPECT_EQ(r.doc.MotifTissusCoinBasDroit, "300;250");
        ASSERT_TRUE(Globals::Pattern);
        EXPECT_EQ(Globals::Pattern->Width(), 200);
        EXPECT_EQ(Globals::Pattern->Height(), 200);
        EXPECT_EQ(Globals::Pattern->Pixel(0, 0), fw::Color(200, 0, 0));
        EXPECT_EQ(Globals::Pattern->Pixel(199, 199), fw::Color(0, 200, 0));

        // A selection cuts the tile at its box; the corners still hold the points' box.
        r.doc.SelectionNonVide = true;
        r.doc.LeftSelection = 150;
        r.doc.TopSelection = 100;
        // The tile has whole pixels, so a width of 10.5 is cut down to 10.
        r.doc.LargeurSelection = 10.5;
        r.doc.HauteurSelection = 20;
        DessinerLeMotif(r.doc, page, 1208, 585);
        EXPECT_EQ(r.doc.MotifTissusCoinHautGauche, "100;50");
        EXPECT_EQ(Globals::Pattern->Width(), 10);
        EXPECT_EQ(Globals::Pattern->Height(), 20);
        EXPECT_EQ(Globals::Pattern->Pixel(0, 0), fw::Color(0, 0, 200));
    }
}

TEST(Motif, LesRedessinsDuGrapheSeulEtDExportGardentLaTuileEtSesCoins) {
    // A full redraw cuts the tile of the square's points; a point then moved
    // far to the right would give another box. Redraws in graph-only display
    // and the export recomputes, of either driver, leave the tile (the same
    // picture, not repainted) and both corners as the full redraw left them;
    // the next full redraw cuts the new box.
    const struct {
        const char* nom;
        std::function<void(DocRendu&)> redessiner;
    } cas[] = {
        {"graph only", [](DocRendu& r) {
             r.doc.ListeParametresAffichageWindow[7] = true;
             r.Redessiner();
             r.doc.ListeParametresAffichageWindow[7] = false;
         }},
        {"graph only with the dual graph", [](DocRendu& r) {
             r.doc.ListeParametresAffichageWindow[7] = true;
             r.doc.ListeParametresAffichageWindow[2] = true;
             r.Redessiner();
             r.doc.ListeParametresAffichageWindow[7] = false;
         }},
        {"export recompute", [](DocRendu& r) {
             r.doc.ModeExport = true;
             r.Redessiner();
         }},
        {"export recompute of the Bezier redraw", [](DocRendu& r) {
             r.doc.ModeExport = true;
             r.doc.ModeRefreshRedessinerLeFond = true;
             DessinDesEntrelacsBezier(r.doc, "ImageBuffer", r.Vue());
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Drops the tile left by the previous case, so the one checked here was cut by this case's
        // own redraw.
        Globals::Pattern.reset();
        DocRendu r;
        Carre(r);
        r.Redessiner();
        ASSERT_TRUE(Globals::Pattern);
        EXPECT_EQ(r.doc.MotifTissusCoinHautGauche, "60;60");
        EXPECT_EQ(r.doc.MotifTissusCoinBasDroit, "90;90");
        const fw::Picture* tuile = Globals::Pattern.get();
        // The pointer shows that the tile was not replaced, and the version that it was not
        // painted over in place. The clone allows a comparison of the pixels themselves.
        const uint64_t version = tuile->Version();
        const fw::PicturePtr pixels = tuile->Clone();

        // Point 3 goes from x = 90 to x = 200, which widens the box from 60..90 to 60..200. A
        // redraw that wrongly cut the tile would give a width of 140 instead of 30.
        r.doc.ListBoxPointsGraphe.SetCell(2, 0, "200");
        c.redessiner(r);
        ASSERT_EQ(Globals::Pattern.get(), tuile);
        EXPECT_EQ(Globals::Pattern->Version(), version);
        ASSERT_EQ(tuile->Width(), 30);
        ASSERT_EQ(tuile->Height(), 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) ASSERT_EQ(tuile->Pixel(x, y), pixels->Pixel(x, y)) << x << "," << y;
        EXPECT_EQ(r.doc.MotifTissusCoinHautGauche, "60;60");
        EXPECT_EQ(r.doc.MotifTissusCoinBasDroit, "90;90");

        // Makes the next redraw a full one whichever driver ran before, since a raised export flag
        // would keep the tile unchanged again.
        r.doc.ModeExport = false;
        r.Redessiner();
        EXPECT_EQ(r.doc.MotifTissusCoinBasDroit, "200;90");
        ASSERT_TRUE(Globals::Pattern);
        EXPECT_EQ(Globals::Pattern->Width(), 140);
    }
}

// The extent is returned as left, top, right and bottom in one text. Layers count when their
// switch is on, and the test adds them one after another to separate their effects.
TEST(Etendue, ToutLeDessinEstMesure) {
    auto mesure = [](DocumentModel& doc) { return RechercheExtrema(doc); };
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    for (auto& a : doc.ListeParametresAffichageWindow) a = false;
    // The minimum starts at 10000 and the maximum at 0, so an empty drawing gives back these
    // starting values.
    EXPECT_EQ(mesure(doc), "10000;10000;0;0;") << "nothing to measure";

    // Three outline shapes at x = -5, 40 and 90: the first one counts too.
    auto contours = std::make_shared<fw::Group2D>();
    for (double x : {-5.0, 40.0, 90.0}) {
        fw::CurveShape c = fw::CurveShape::Line(x, 10, x, 20);
        c.BorderWidth = 2;
        contours->Append(c);
    }
    doc.BandelettesContourDessousGroup2D = contours;
    EXPECT_EQ(mesure(doc), "10000;10000;0;0;") << "outlines not shown";
    doc.ListeParametresAffichageWindow[4] = true;
    EXPECT_EQ(mesure(doc), "-6;9;91;21;") << "half the border width around";

    // Fills are measured with switch 4 off, with their layer's move and scale.
    doc.ListeParametresAffichageWindow[4] = false;
    doc.ListeParametresAffichageWindow[5] = true;
    doc.BandelettesFondDessusGroup2D = Trait(10, -20, 30, 40);
    doc.BandelettesFondDessusGroup2D->X = 5;
    // The scale is applied before the move: x runs from 10 * 2 + 5 = 25 to 30 * 2 + 5 = 65, and y
    // from -20 * 2 = -40 to 40 * 2 = 80.
    doc.BandelettesFondDessusGroup2D->Scale = 2;
    EXPECT_EQ(mesure(doc), "25;-40;65;80;");
    // A cubic is measured by its curve, not by its control points.
    doc.BandelettesFondDessusGroup2D = std::make_shared<fw::Group2D>();
    // The curve peaks halfway, at 3/8 * -40 + 3/8 * -40 = -30, although its control points reach
    // -40.
    fw::CurveShape cubique = fw::CurveShape::Cubic(0, 0, 0, -40, 100, -40, 100, 0);
    cubique.Border = 0;
    doc.BandelettesFondDessusGroup2D->Append(cubique);
    EXPECT_EQ(mesure(doc), "0;-30;100;0;");

    // The graph's points, with room for their dots and numbers beyond them only.
    doc.ListeParametresAffichageWindow[5] = false;
    AddGraphPoint(doc, "0", "50");
    AddGraphPoint(doc, "200", "10");
    doc.ListeParametresAffichageWindow[1] = true;
    EXPECT_EQ(mesure(doc), "0;10;204;54;");
    // With the numbers shown, the margin right of and below the points grows from 4 and 4 to 18
    // and 24: 200 + 18 = 218 and 50 + 24 = 74. The left and top stay at the points themselves.
    doc.ListeParametresAffichageWindow[15] = true;
    EXPECT_EQ(mesure(doc), "0;10;218;74;");
    EXPECT_EQ(RechercheExtrema(doc, false), "0;10;218;74;");
}

}  // namespace

/*
 * Plays clicks on graph points through ClickOnOvalPointGraphe and checks the point table, the link
 * strings, the selection, the undo counters and the number of redraws. With most tools the first
 * click only stores a point and the second applies the tool to the pair; the erase tool acts on
 * one click. With no link type chosen or a link tool on, the pair can instead go to a shape
 * generator, which works on coordinates multiplied by 100. The last tests call the functions that
 * scale or shift the whole graph, its line widths and its drawn layers. Each test fills its own
 * GraphDoc, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GraphTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using Texts = std::pair<std::string, std::string>;

// Four points on a line and a link "1" between points 1 and 2.
void FourPoints(GraphDoc& g) {
    g.Points({{0, 0}, {60, 0}, {120, 0}, {180, 0}});
    // Character k of row r is the code of the link between points r and k, so a link is written
    // twice: here as the second character of row 1 and the first of row 2.
    g.SetStrings({"0100", "1000", "0000", "0000"});
}

// A click on point n as the canvas makes it: the point is marked first.
void Click(GraphDoc& g, int n, const ShapeGenerators& gens = ShapeGenerators()) {
    // Points are numbered from 1 and table rows from 0, so point n is row n - 1.
    g.doc.ListBoxPointsGraphe.SetCell(n - 1, 3, "PointSelectionne");
    ClickOnOvalPointGraphe(g.doc, n, gens);
}

TEST(PointClicks, CreatePointToolOnlyNotesTheHit) {
    GraphDoc g;
    FourPoints(g);
    g.Tool(0);
    Click(g, 2);
    Click(g, 3);
    // Both clicks raise the hit flag and nothing more: no first point is stored, so the second
    // click cannot complete a pair.
    EXPECT_TRUE(g.doc.OvalPointGrapheClique);
    EXPECT_FALSE(g.doc.PremierPointChoisi);
    EXPECT_EQ(g.redraws, 0);
}

TEST(PointClicks, FirstClickChoosesThePoint) {
    GraphDoc g;
    FourPoints(g);
    g.Tool(10);
    Click(g, 3);
    EXPECT_TRUE(g.doc.PremierPointChoisi);
    // The stored index is the point number, 3, while the selected row is 2.
    EXPECT_EQ(g.doc.IndexPremierPoint, 3);
    EXPECT_EQ(g.doc.PremierPointX, 120);
    EXPECT_TRUE(g.doc.ListBoxPointsGraphe.IsSelected(2));
    EXPECT_EQ(g.redraws, 0);
}

TEST(PointClicks, EraseToolErasesAtOnce) {
    GraphDoc g;
    g.Points({{0, 0}, {60, 0}, {120, 0}, {180, 0}});
    // Links 1-2 with code 1 and 3-4 with code 2. Erasing point 2 must drop row 2 and the second
    // character of every other row: "0100" becomes "000", "0002" becomes "002" and "0020" becomes
    // "020".
    g.SetStrings({"0100", "1000", "0002", "0020"});
    g.doc.ArrayStringBandelettes.Redim(4, 46);
    g.Tool(1);
    Click(g, 2);
    EXPECT_EQ(g.Strings(), (Strings{"000", "002", "020"}));
    EXPECT_EQ(g.doc.ArrayStringBandelettes.Ubound1(), 0) << "trait rows dropped: the numbering changed";
    EXPECT_FALSE(g.doc.PremierPointChoisi);
    EXPECT_TRUE(g.doc.OvalPointGrapheClique);
    EXPECT_TRUE(g.FlagsSet());
    EXPECT_EQ(g.redraws, 1);

    // Sized again so that a second drop would show. Point 3 is now the last one, so erasing it
    // renumbers no other point and the rows must stay.
    g.doc.ArrayStringBandelettes.Redim(3, 46);
    Click(g, 3);  // the last point
    EXPECT_EQ(g.Strings(), (Strings{"00", "00"}));
    EXPECT_EQ(g.doc.ArrayStringBandelettes.Ubound1(), 3);
    // The point left over moves up to number 1, so clicking 1 twice empties the table.
    Click(g, 1);
    Click(g, 1);
    EXPECT_EQ(g.doc.ListBoxPointsGraphe.ListCount(), 0);
}

TEST(PointClicks, EveryEditCutsTheRedoBranch) {
    const struct {
        const char* name;
        int tool;
        bool twoClicks;
    } cases[] = {{"erase point after an undo", 1, false}, {"link", 5, true}, {"erase link", 4, true},
                 {"move point, second click", 2, true}};
    for (const auto& c : cases) {
        GraphDoc g;
        FourPoints(g);
        // The pointer at 3 of 5 states means two undone states lie ahead. An edit must delete
        // states 4 and 5 and bring the counter down to 3.
        g.doc.PointeurUndoRedo = 3;
        g.doc.CompteurUndoRedo = 5;
        g.Tool(c.tool);
        Click(g, 2);
        if (c.twoClicks) {
            EXPECT_TRUE(g.deletedStates.empty()) << c.name << ": the first click is no edit";
            Click(g, 4);
        }
        EXPECT_EQ(g.deletedStates, (std::vector<int>{4, 5})) << c.name;
        EXPECT_EQ(g.doc.CompteurUndoRedo, 3) << c.name;
        EXPECT_EQ(g.doc.PointeurUndoRedo, 3) << c.name;
    }
    GraphDoc top;
    FourPoints(top);
    // With pointer and counter equal there is no redo branch, so the same kind of edit deletes
    // nothing.
    top.doc.PointeurUndoRedo = top.doc.CompteurUndoRedo = 5;
    top.Tool(1);
    Click(top, 2);
    EXPECT_TRUE(top.deletedStates.empty());
    EXPECT_EQ(top.doc.CompteurUndoRedo, 5);
}

// In the first case tool 10 writes code 2 on both sides of link 2-3: row 2 goes from "1000" to
// "1020" and row 3 from "0000" to "0200". The frame case alone keeps both points selected and
// redraws nothing.
TEST(PointClicks, SecondClickOfEachTool) {
    const struct {
        const char* name;
        int tool;
        int first, second;
        Strings strings;
        bool deselected;
        int redraws;
    } cases[] = {
        {"link 2", 10, 2, 3, {"0100", "1020", "0200", "0000"}, true, 1},
        {"erase link", 4, 1, 2, {"0000", "0000", "0000", "0000"}, true, 1},
        {"move point ends the move", 2, 3, 4, {"0100", "1000", "0000", "0000"}, true, 1},
        {"selection frame: nothing to write", 3, 3, 4, {"0100", "1000", "0000", "0000"}, false, 0},
        {"the same point twice", 5, 3, 3, {"0100", "1000", "0000", "0000"}, true, 1},
    };
    // The outcome, the single redraw included, must not depend on the display setting in entry 16.
    for (bool fast : {true, false}) {
        for (const auto& c : cases) {
            GraphDoc g;
            FourPoints(g);
            g.doc.ListeParametresAffichageWindow[16] = fast;
            g.Tool(c.tool);
            Click(g, c.first);
            Click(g, c.second);
            EXPECT_EQ(g.Strings(), c.strings) << c.name;
            EXPECT_FALSE(g.doc.PremierPointChoisi) << c.name;
            EXPECT_EQ(g.doc.ListBoxPointsGraphe.IsSelected(c.first - 1), !c.deselected) << c.name;
            EXPECT_EQ(g.doc.ListBoxPointsGraphe.IsSelected(c.second - 1), !c.deselected) << c.name;
            EXPECT_EQ(g.redraws, c.redraws) << c.name << (fast ? "" : ", fast display off: one redraw");
            // A completed pair clears the hit flag, whereas the erase and create-point tools leave
            // it set.
            EXPECT_EQ(g.doc.OvalPointGrapheClique, false) << c.name;
        }
    }
    GraphDoc move;
    FourPoints(move);
    move.Tool(2);
    Click(move, 3);
    Click(move, 4);
    EXPECT_EQ(move.doc.IndexDeuxiemePoint, 0) << "the move tool records no second point";
}

// A generator that builds a triangle on the edge it is given, through free
// placement and linking, recording what it saw.
struct TriangleGenerator {
    std::vector<double> args;
    std::vector<std::string> tableDuringCall;
    ShapeGenerators Make() {
        ShapeGenerators gens;
        // The closure keeps a pointer to this object, so the TriangleGenerator must outlive the
        // ShapeGenerators it returns.
        gens.DessinPolygone = [this](DocumentModel& doc, int, double x1, double y1, int, double x2, double y2, int n) {
            args = {x1, y1, x2, y2, static_cast<double>(n)};
            // Copied before any point is added, so the list shows exactly the table the generator
            // receives.
            for (int r = 0; r < doc.ListBoxPointsGraphe.ListCount(); ++r)
                tableDuringCall.push_back(doc.ListBoxPointsGraphe.Cell(r, 0));
            // The first two calls fall on points already in the table and give back their numbers;
            // only the third, 5000 units higher, adds a point.
            int a = TestSansGrille(doc, x1, y1), b = TestSansGrille(doc, x2, y2);
            int c = TestSansGrille(doc, (x1 + x2) / 2, y1 - 5000);
            LiaisonEntreDeuxPoints(doc, a, b);
            LiaisonEntreDeuxPoints(doc, b, c);
            LiaisonEntreDeuxPoints(doc, c, a);
        };
        return gens;
    }
};

TEST(PointClicks, PolygonToolRunsTheGeneratorOnTheScaledTable) {
    for (bool fast : {true, false}) {
        GraphDoc g;
        // 381.8873095 x 100 / 100 is not 381.8873095 in doubles.
        const double x1 = 381.8873095, x2 = 481.8873095;
        ASSERT_NE(fw::Str(x1 * 100 / 100), "381.8873095");
        g.Points({{x1, 0}, {x2, 0}, {300, 300}});
        g.doc.ListeParametresAffichageWindow[16] = fast;
        g.doc.AucunLienChoisi = true;  // a point tool is on: no link type chosen
        g.doc.DessinerUnPolygone = true;
        g.doc.TypePolygone = 0;
        g.doc.NbCotesPolygone = 3;
        g.Tool(-1);
        TriangleGenerator gen;
        ShapeGenerators gens = gen.Make();
        Click(g, 1, gens);
        Click(g, 2, gens);
        // The generator gets the clicked coordinates times 100, in click order, then the side
        // count.
        EXPECT_EQ(gen.args, (std::vector<double>{x1 * 100, 0, x2 * 100, 0, 3}));
        EXPECT_EQ(gen.tableDuringCall, (Strings{fw::Str(x1 * 100), fw::Str(x2 * 100), "30000"}));
        // The points that were there keep their texts exactly; the new vertex is
        // written at a hundredth of the generator's coordinates.
        EXPECT_EQ(g.Texts(0), (Texts{"381.8873095", "0"}));
        EXPECT_EQ(g.Texts(1), (Texts{"481.8873095", "0"}));
        EXPECT_EQ(g.Texts(2), (Texts{"300", "300"}));
        // The expected x repeats the generator's arithmetic in the same order, since another order
        // could round differently and change the text. For y, (0 - 5000) / 100 gives -50.
        EXPECT_EQ(g.Texts(3), (Texts{fw::Str((x1 * 100 + x2 * 100) / 2 / 100), "-50"}));
        // The new point 4 is linked to 1 and 2, which are linked to each other; point 3 took no
        // part and keeps "0000".
        EXPECT_EQ(g.Strings(), (Strings{"0101", "1001", "0000", "1100"})) << "links of code 1";
        for (int i = 0; i < 16; ++i) EXPECT_EQ(g.doc.CanvasLiaison[i].EtatBouton, i == 5) << i;
        ASSERT_FALSE(g.buttonLooks.empty());
        EXPECT_EQ(g.buttonLooks.back(), (std::pair<std::string, int>{"CanvasLiaison", 5}));
        EXPECT_EQ(g.buttonLooks.size(), 17u) << "sixteen drawn released, then button 5 pressed";
        EXPECT_EQ(g.redraws, 1) << "one redraw, after the table is scaled back";
    }
}

// The flags overlap on purpose to fix the priority: the vertex figure wins over the polygon flags,
// and sierpinski wins over the polygon type, which is 1 in its row. Type 2 calls no generator, yet
// the second click still redraws once.
TEST(PointClicks, GeneratorChoice) {
    const struct {
        const char* name;
        bool vertexFigure, polygon, sierpinski;
        int type;
        const char* called;
    } cases[] = {
        {"vertex figure first", true, true, true, 0, "sommet"},
        {"sierpinski", false, true, true, 1, "sierpinski"},
        {"polygon on an edge", false, true, false, 0, "polygone"},
        {"polygon from its centre", false, true, false, 1, "centre"},
        {"other polygon type", false, true, false, 2, ""},
    };
    for (const auto& c : cases) {
        GraphDoc g;
        g.Points({{30, 60}, {90, 60}});
        g.doc.AucunLienChoisi = false;  // a link type chosen: the buttons stay
        g.Tool(11);
        g.doc.CanvasSommet.EtatBouton = c.vertexFigure;
        g.doc.DessinerUnPolygone = c.polygon;
        g.doc.CheckBoxSierpinski.Value = c.sierpinski;
        g.doc.TypePolygone = c.type;
        g.doc.TypeSommet = "3;6;3;6";
        // A count left from an earlier run; it must be back at 0 by the time the fractal generator
        // is called.
        g.doc.CompteurRecursif = 4;
        std::string called;
        // Starts at -1 so that a 0 can only come from the generator having run.
        int recursion = -1;
        ShapeGenerators gens;
        gens.DessinSommet = [&](DocumentModel&, double, double, double, double, std::string_view type) {
            called = "sommet";
            EXPECT_EQ(type, "3;6;3;6");
            return std::string();
        };
        gens.DessinPolygoneFractalSierpinski = [&](DocumentModel& d, double, double, double, double, int) {
            called = "sierpinski";
            recursion = d.CompteurRecursif;
        };
        gens.DessinPolygone = [&](DocumentModel&, int, double, double, int, double, double, int) { called = "polygone"; };
        gens.DessinPolygoneCentre = [&](DocumentModel&, int, double, double, int, double, double, int) { called = "centre"; };
        Click(g, 1, gens);
        Click(g, 2, gens);
        EXPECT_EQ(called, c.called) << c.name;
        if (called == "sierpinski") {
            EXPECT_EQ(recursion, 0);
        }
        EXPECT_EQ(g.Texts(0), (Texts{"30", "60"})) << c.name;
        EXPECT_EQ(g.Strings(), (Strings{"00", "00"})) << c.name << ": a generator run links nothing itself";
        EXPECT_TRUE(g.doc.CanvasLiaison[11].EtatBouton) << c.name;
        EXPECT_TRUE(g.buttonLooks.empty()) << c.name;
        EXPECT_EQ(g.redraws, 1) << c.name;
    }
}

// ---- Whole-graph scaling and shifting ----------------------------------------

std::shared_ptr<fw::Group2D> Layer(double x, double y, double scale) {
    auto g = std::make_shared<fw::Group2D>();
    g->X = x;
    g->Y = y;
    g->Scale = scale;
    return g;
}

TEST(WholeGraph, DecalagePointsBringsNegativeAxesBack) {
    GraphDoc g;
    g.Points({{-20, 15}, {10, 200}, {40, 20}});
    // The lowest x, -20, lands on 90, so all x values move by 110. No y is negative, so that axis
    // stays; each axis is judged by itself.
    DecalagePoints(g.doc);
    EXPECT_EQ(g.Texts(0), (Texts{"90", "15"}));
    EXPECT_EQ(g.Texts(1), (Texts{"120", "200"}));
    EXPECT_EQ(g.Texts(2), (Texts{"150", "20"}));

    GraphDoc far;
    far.Points({{500, 0}, {600, 10}});
    DecalagePoints(far.doc);
    EXPECT_EQ(far.Texts(0), (Texts{"500", "0"}));
}

TEST(WholeGraph, HomothetieScalesPointsAndWidths) {
    GraphDoc g;
    g.Points({{30, 60}, {45, 0}});
    g.doc.ListeParametresCourbeDoubleWindow[1] = 10;
    HomothetieGraphe(g.doc, 1.5);
    EXPECT_EQ(g.Texts(0), (Texts{"45", "90"}));
    EXPECT_EQ(g.Texts(1), (Texts{"67.5", "0"}));
    EXPECT_EQ(g.doc.LargeurBande, 15);
    EXPECT_EQ(g.doc.LargeurContours, 0.375);
    // ZoomingDessin differs here: in the next test it scales this same entry to 15.
    EXPECT_EQ(g.doc.ListeParametresCourbeDoubleWindow[1], 10) << "the curve-parameter array is not touched";
}

TEST(WholeGraph, ZoomingScalesPointsWidthsAndEveryLayer) {
    GraphDoc g;
    g.Points({{30, 60}});
    g.doc.DecalageX = 60;
    g.doc.CanvasImage1.DeltaX = 12;
    g.doc.CanvasImage1.DeltaY = -7;
    g.doc.BandelettesFondDessousGroup2D = Layer(60, 0, 1);
    g.doc.PolygonesGroup2D = Layer(0, 30, 2);
    // The factor is new step over old step, 45 / 30 = 1.5. The scroll offset and the image shift
    // are not scaled but reset to 0. Only two layers exist here, so the others are null and must
    // be passed over.
    ZoomingDessin(g.doc, 30, 45);
    EXPECT_EQ(g.Texts(0), (Texts{"45", "90"}));
    EXPECT_EQ(g.doc.LargeurContours, 0.375);
    EXPECT_EQ(g.doc.LargeurTraitMedian, 1.5);
    EXPECT_EQ(g.doc.ListeParametresCourbeDoubleWindow[2], 0.375);
    EXPECT_EQ(g.doc.ListeParametresCourbeDoubleWindow[1], 15);
    EXPECT_EQ(g.doc.DecalageX, 0);
    EXPECT_EQ(g.doc.CanvasImage1.DeltaX, 0);
    EXPECT_EQ(g.doc.CanvasImage1.DeltaY, 0);
    // A shape point p of a layer is drawn at position + scale * p: both scale, so
    // the layers stay on the scaled points.
    EXPECT_EQ(g.doc.BandelettesFondDessousGroup2D->X, 90);
    EXPECT_EQ(g.doc.BandelettesFondDessousGroup2D->Scale, 1.5);
    EXPECT_EQ(g.doc.PolygonesGroup2D->Y, 45);
    EXPECT_EQ(g.doc.PolygonesGroup2D->Scale, 3);

    // Swapping the steps undoes the zoom: 45 x 30 / 45 gives 30 again, and the median line returns
    // from 1.5 to 1.
    ZoomingDessin(g.doc, 45, 30);
    EXPECT_EQ(g.Texts(0), (Texts{"30", "60"}));
    EXPECT_EQ(g.doc.LargeurTraitMedian, 1);

    // The old step is the divisor, so 0 must leave the points as they are.
    ZoomingDessin(g.doc, 0, 30);  // no step to scale from: nothing
    EXPECT_EQ(g.Texts(0), (Texts{"30", "60"}));
}

TEST(WholeGraph, ShiftMovesPointsAndAllEightLayers) {
    GraphDoc g;
    g.Points({{30, 60}, {-30, 0.5}});
    DocumentModel& d = g.doc;
    // Seven layers are built and PolygonesGroup2D is left null, which covers both the shifted and
    // the skipped case. The start at (1, 2) becomes (61, 2) after a shift of 60 along x only.
    for (auto* layer : {&d.BandelettesFondDessousGroup2D, &d.BandelettesFondDessusGroup2D,
                        &d.BandelettesContourDessousGroup2D, &d.BandelettesContourDessusGroup2D,
                        &d.BandelettesDessousGroup2D, &d.BandelettesDessusGroup2D, &d.PolygonesEntrelacsGroup2D})
        *layer = Layer(1, 2, 1);
    DecalagePointsGraphe(d, 60, 0);
    EXPECT_EQ(g.Texts(0), (Texts{"90", "60"}));
    EXPECT_EQ(g.Texts(1), (Texts{"30", "0.5"}));
    for (fw::Group2D* layer : d.DrawnLayers()) {
        if (!layer) continue;  // faces not built: skipped
        EXPECT_EQ(layer->X, 61);
        EXPECT_EQ(layer->Y, 2);
    }
    // Shifting must not create a missing layer.
    EXPECT_EQ(d.PolygonesGroup2D, nullptr);
}

}  // namespace

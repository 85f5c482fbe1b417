// The drawing layers and their overlays, through a recording surface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/GraphStage.h"
#include "engine/StageDrivers.h"
#include "render/Layers.h"
#include "tests/graph/SurfaceEnregistreuse.h"

namespace {

// Etapes tells the overlays apart by these colours, so they must stay equal to what the drawing
// code sets. A changed shade there would turn a step's name into "?".
constexpr fw::Color kNoir{0, 0, 0};
constexpr fw::Color kPoignee{121, 121, 255};
constexpr fw::Color kCoffrage{200, 50, 50};

// A layer holding one cubic piece, moved by (dx, 0).
std::shared_ptr<fw::Group2D> Calque(double dx = 0) {
    // The offset goes on the group and the cubic keeps its own coordinates, so code that reads the
    // shape has to add the group's position itself.
    auto g = std::make_shared<fw::Group2D>();
    g->Append(fw::CurveShape::Cubic(10, 20, 30, 40, 50, 60, 70, 80));
    g->X = dx;
    return g;
}

// A document with all eight layers built, one link between two points and its
// corner table.
struct Couches {
    DocumentModel doc;
    Couches() {
        // The order matters: the document is opened first, then its display switches are cleared,
        // so that a case shows just what it turns on itself.
        OpenWithoutPreferences(doc);
        for (auto& a : doc.ListeParametresAffichageWindow) a = false;
        // Eight separate groups with the same content: Etapes recognises a layer by its address,
        // so two fields sharing one group could not be told apart.
        doc.PolygonesGroup2D = Calque();
        doc.PolygonesEntrelacsGroup2D = Calque();
        doc.BandelettesFondDessousGroup2D = Calque();
        doc.BandelettesContourDessousGroup2D = Calque();
        doc.BandelettesDessousGroup2D = Calque();
        doc.BandelettesFondDessusGroup2D = Calque();
        doc.BandelettesContourDessusGroup2D = Calque();
        doc.BandelettesDessusGroup2D = Calque();
        AddGraphPoint(doc, "100", "100");
        AddGraphPoint(doc, "200", "100");
        WriteLink(doc, 1, 2, '1');
        // This comes after the points and the link, because the corner table that the tabs are
        // drawn from is computed from them.
        A_0_CalculsNouveauGraphe(doc);
    }
    // Turns switches on and leaves the others as they are, so successive calls add up.
    void Allumer(std::initializer_list<int> interrupteurs) {
        for (int i : interrupteurs) doc.ListeParametresAffichageWindow[i] = true;
    }
    // The steps that drew, in order, each once for a run of calls.
    std::vector<std::string> Etapes(const SurfaceEnregistreuse& s) const {
        // The addresses are read from the document at each call, so a layer replaced after
        // construction is still recognised under its field's name.
        const std::pair<const fw::Group2D*, const char*> calques[] = {
            {doc.PolygonesGroup2D.get(), "faces"},
            {doc.PolygonesEntrelacsGroup2D.get(), "regions"},
            {doc.BandelettesFondDessousGroup2D.get(), "fond dessous"},
            {doc.BandelettesContourDessousGroup2D.get(), "contour dessous"},
            {doc.BandelettesDessousGroup2D.get(), "mediane dessous"},
            {doc.BandelettesFondDessusGroup2D.get(), "fond dessus"},
            {doc.BandelettesContourDessusGroup2D.get(), "contour dessus"},
            {doc.BandelettesDessusGroup2D.get(), "mediane dessus"}};
        std::vector<std::string> out;
        // A layer is named by the address of the object drawn, an overlay by its kind of call and
        // colour. A call matching nothing stays "?" and makes the comparison with the expected
        // list fail.
        for (const Appel& a : s.appels) {
            std::string nom = "?";
            if (a.genre == Appel::Objet) {
                for (auto [g, n] : calques)
                    if (a.quoi == g) nom = n;
            } else if (a.genre == Appel::Ligne && a.couleur == kNoir) {
                // The kind of call counts as well as the colour: the control points also use
                // filled ovals, and those are told from the Kolam dots by colour alone. This holds
                // as long as CouleurTraitMedian differs from kPoignee.
                nom = "languettes";
            } else if (a.genre == Appel::OvalePlein && a.couleur == doc.CouleurTraitMedian) {
                nom = "kolam";
            } else if (a.couleur == kPoignee || a.couleur == fw::Color(255, 255, 255)) {
                // The control-point marks alternate between the handle colour and white. Giving
                // both the same name lets one or several figures fold into a single step.
                nom = "points de controle";
            } else if (a.couleur == kCoffrage) {
                nom = "coffrages";
            }
            // Only neighbouring repeats are folded. A step that came back after another one would
            // appear twice, so a broken drawing order cannot hide.
            if (out.empty() || out.back() != nom) out.push_back(nom);
        }
        return out;
    }
};

using Liste = std::vector<std::string>;

TEST(CoucheDesBrins, OrdreSelonLesInterrupteurs) {
    // Read together, the rows give the switches: 3 median lines, 4 outlines, 5 fills, 8 regions, 9
    // faces, 11 tabs, 12 and 13 control points, 14 formwork. The Kolam dots have no switch: they
    // follow the style text, which ignores case ("kolam 1" matches) but not a trailing space
    // ("Kolam 1 " does not).
    const struct {
        const char* cas;
        std::vector<int> interrupteurs;
        std::string style;
        Liste attendu;
    } cas[] = {
        {"everything", {3, 4, 5, 8, 9, 11, 12, 13, 14}, "Kolam 1",
         {"languettes", "faces", "regions", "fond dessous", "contour dessous", "mediane dessous", "fond dessus",
          "contour dessus", "mediane dessus", "kolam", "points de controle", "coffrages"}},
        {"factory strands", {3, 4, 5}, "",
         {"fond dessous", "contour dessous", "mediane dessous", "fond dessus", "contour dessus", "mediane dessus"}},
        {"median lines and fills: the over fill covers the under median", {3, 5}, "",
         {"fond dessous", "mediane dessous", "fond dessus", "mediane dessus"}},
        {"outlines alone", {4}, "", {"contour dessous", "contour dessus"}},
        {"faces beneath regions", {8, 9}, "", {"faces", "regions"}},
        {"tabs beneath faces", {9, 11}, "", {"languettes", "faces"}},
        {"Kolam dots by the style alone", {}, "kolam 1", {"kolam"}},
        {"no Kolam dots for another style", {}, "Kolam 1 ", {}},
        {"Kolam dots over the strands", {3}, "Kolam 1", {"mediane dessous", "mediane dessus", "kolam"}},
        {"median control points", {12}, "", {"points de controle"}},
        {"outline control points", {13}, "", {"points de controle"}},
        {"formwork", {14}, "", {"coffrages"}},
        {"grid switch, graph and numbers draw nothing here", {1, 2, 6, 7, 15, 16, 17}, "", {}},
    };
    for (const auto& c : cas) {
        // A new document for each row, since switches left on by one row would add steps to the
        // next.
        Couches d;
        for (int i : c.interrupteurs) d.doc.ListeParametresAffichageWindow[i] = true;
        d.doc.PopupMenuTypeEntrelacsText = c.style;
        SurfaceEnregistreuse s;
        // Starting from a width other than 1 gives the pen checks below their meaning: the drawing
        // must set the pen to 1 by 1 itself, even in the rows where nothing is drawn.
        s.penL = 4;
        DessinsDansCanvas1_1(d.doc, s, false);
        EXPECT_EQ(d.Etapes(s), c.attendu) << c.cas;
        EXPECT_EQ(s.penL, 1) << c.cas;
        EXPECT_EQ(s.penH, 1) << c.cas;
    }
}

TEST(CoucheDesBrins, CalquesPasEncoreConstruits) {
    DocumentModel doc;
    OpenWithoutPreferences(doc);
    // The switches ask for layers and overlays that have no content yet. The drawing must pass
    // over them without recording a single call.
    for (int i : {3, 4, 5, 8, 9, 12, 13, 14}) doc.ListeParametresAffichageWindow[i] = true;
    SurfaceEnregistreuse s;
    DessinsDansCanvas1_1(doc, s, false);
    EXPECT_TRUE(s.appels.empty());
}

TEST(CoucheDesBrins, RapportsDeProgression) {
    Couches d;
    d.Allumer({3, 4});
    std::vector<std::pair<std::string, int>> rapports;
    // The text arrives as a view, so it is copied into a string to remain valid after the callback
    // returns.
    d.doc.Hooks.Progress = [&](std::string_view t, int v, bool) { rapports.emplace_back(std::string(t), v); };
    SurfaceEnregistreuse s;
    // The last argument decides on reporting: the same drawing gives no report with false and the
    // full list with true.
    DessinsDansCanvas1_1(d.doc, s, false);
    EXPECT_TRUE(rapports.empty());
    DessinsDansCanvas1_1(d.doc, s, true);
    // A layer reports twice: its label with -1 before, then an empty text with its progress value.
    // Switches 3 and 4 give four layers, hence eight entries. The labels are compared exactly,
    // including the small d of "drawObject" in the last one.
    EXPECT_EQ(rapports, (std::vector<std::pair<std::string, int>>{
                            {"CoucheG.DrawObject BandelettesContourDessousGroup2D", -1},
                            {"", 29},
                            {"CoucheG.DrawObject BandelettesDessousGroup2D", -1},
                            {"", 33},
                            {"CoucheG.DrawObject BandelettesContourDessusGroup2D", -1},
                            {"", 41},
                            {"CoucheG.drawObject BandelettesDessusGroup2D", -1},
                            {"", 45}}));
}

TEST(CoucheDeLaGrille, InterrupteurEtType) {
    // Display switch 6 is set against the expected result in every row, off where the grid is
    // drawn and on where it is not, which shows that it has no say. The grid needs its own switch
    // 5 and a known type, whose case is ignored.
    const struct {
        bool montrer;
        std::string type;
        bool interrupteur6;
        bool dessinee;
    } cas[] = {{true, "carree", false, true},       {true, "CARREE", false, true},
               {true, "triangulaire1", false, true}, {true, "Triangulaire2", false, true},
               {true, "SansGrille", true, false},    {true, "", true, false},
               {false, "carree", true, false}};
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        doc.ListeParametresGrilleBooleanWindow[5] = c.montrer;
        doc.ListeParametresAffichageWindow[6] = c.interrupteur6;
        doc.TypeGrille = c.type;
        SurfaceEnregistreuse s(300, 200);
        DessinsDansCanvas1_0(doc, s, false);
        EXPECT_EQ(!s.Lignes().empty(), c.dessinee) << c.type << " " << c.montrer;
    }
}

TEST(CoucheDuGraphe, DualSousLeGrapheEtNumeros) {
    // The graph appears with switch 1 or switch 7, the dual graph with 2. Switch 15 gives the
    // numbers only together with the graph: {7, 15} shows them, {15} alone draws nothing.
    const struct {
        std::vector<int> interrupteurs;
        bool dual, graphe, numeros;
    } cas[] = {{{2, 1, 15}, true, true, true}, {{1}, false, true, false},  {{15}, false, false, false},
               {{7, 15}, false, true, true},   {{2}, true, false, false}, {{}, false, false, false}};
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        for (auto& a : doc.ListeParametresAffichageWindow) a = false;
        for (int i : c.interrupteurs) doc.ListeParametresAffichageWindow[i] = true;
        // The first pair is spelt out because the type of the list is deduced from it; the bare
        // braces that follow could not supply one.
        for (auto [x, y] : {std::pair{100, 100}, {200, 100}, {200, 200}, {100, 200}})
            AddGraphPoint(doc, fw::Str(x), fw::Str(y));
        for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}}) WriteLink(doc, a, b, '1');
        A_0_CalculsNouveauGraphe(doc);
        // Emptied after the calculation, so that a filled matrix further down can only come from
        // the drawing itself.
        doc.StringPointsGrapheDual.clear();
        SurfaceEnregistreuse s;
        DessinsDansCanvas1_2(doc, s);
        const auto& appels = s.appels;
        // These starting values stand for "not found" and are compared only when both kinds of
        // line were seen.
        size_t dernierDual = 0, premierGraphe = appels.size();
        bool dual = false, graphe = false, numeros = false;
        for (size_t k = 0; k < appels.size(); ++k) {
            // Dual-graph lines are known by their pen width of 2, graph lines by their red. The
            // two tests are independent: a red line of width 2 would count as both and make the
            // order check fail.
            if (appels[k].genre == Appel::Ligne && appels[k].penL == 2) {
                dual = true;
                dernierDual = k;
            }
            if (appels[k].genre == Appel::Ligne && appels[k].couleur == fw::Color(255, 0, 0)) {
                graphe = true;
                premierGraphe = std::min(premierGraphe, k);
            }
            if (appels[k].genre == Appel::Texte) numeros = true;
        }
        EXPECT_EQ(dual, c.dual);
        EXPECT_EQ(!doc.StringPointsGrapheDual.empty(), c.dual) << "the matrix is rebuilt by the dual-graph drawing";
        EXPECT_EQ(graphe, c.graphe);
        EXPECT_EQ(numeros, c.numeros);
        if (dual && graphe) {
            // The last dual line must precede the first graph line, so the whole dual graph lies
            // beneath the graph.
            EXPECT_LT(dernierDual, premierGraphe);
        }
    }
}

TEST(PointsKolam, SelonLaChaineDeLiens) {
    // The order of the characters matters, not just their presence: "01R" gives a dot while "0R1"
    // does not. Zeros are passed over, and a digit other than 1 counts too, as "040" shows.
    const struct {
        std::string chaine;
        bool point;
    } cas[] = {{"000", false}, {"001", true}, {"040", true}, {"0R1", false}, {"01R", true}, {"0W0", false}};
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        for (int k = 0; k < 3; ++k) AddGraphPoint(doc, fw::Str(10 + 50 * k), "20");
        // The string goes to the first point, at (10, 20). The other two points are left without
        // links and must add no dot, hence at most one call.
        doc.ListBoxPointsGraphe.SetCell(0, 2, c.chaine);
        doc.LargeurTraitMedian = 6;
        SurfaceEnregistreuse s;
        DessinDesPointsDuGraphe(doc, s);
        ASSERT_EQ(s.appels.size(), c.point ? 1u : 0u) << c.chaine;
        if (c.point) {
            const Appel& a = s.appels[0];
            EXPECT_EQ(a.couleur, doc.CouleurTraitMedian);
            // The dot is as wide as the median line and centred on the point: with width 6 the
            // corner is 10 - 3 = 7 and 20 - 3 = 17.
            EXPECT_EQ((std::vector<int32_t>{a.a, a.b, a.c, a.d}), (std::vector<int32_t>{7, 17, 6, 6}));
        }
    }
}

TEST(Languettes, ExempleDeLaLiaisonSeule) {
    Couches d;  // points 1 (100, 100) and 2 (200, 100), one link: two dead ends
    SurfaceEnregistreuse s;
    // The width set here must come back on every line: the tabs are drawn with the caller's pen.
    // All display switches are off as well, so this function does not consult them; its caller
    // does.
    s.penL = 2;
    DessinDesLanguettesArray(d.doc, s);
    const std::vector<Appel> l = s.Lignes();
    ASSERT_EQ(l.size(), 6u);
    for (const Appel& a : l) {
        EXPECT_EQ(a.couleur, kNoir);
        EXPECT_EQ(a.penL, 2);
    }
    // Row 1, corner 1 reached from 2: below the link on the screen.
    EXPECT_TRUE(l[0].EstLigne(kNoir, 100, 100, 114, 114));
    // The ends are set in by 14 on the left and 15 on the right, which fits an offset a little
    // over 14 cut to whole pixels: 114.x becomes 114 and 185.x becomes 185.
    EXPECT_TRUE(l[1].EstLigne(kNoir, 114, 114, 185, 114));
    EXPECT_TRUE(l[2].EstLigne(kNoir, 185, 114, 200, 100));
    // Row 2, corner 2 reached from 1 (P_j (100, 100), P_i (200, 100)): above it.
    EXPECT_TRUE(l[3].EstLigne(kNoir, 200, 100, 185, 85));
    EXPECT_TRUE(l[4].EstLigne(kNoir, 185, 85, 114, 85));
    EXPECT_TRUE(l[5].EstLigne(kNoir, 114, 85, 100, 100));
}

TEST(Languettes, TriangleCarreEtSeuil) {
    // The limits are in radians: 3.159 is about 181 degrees, so a triangle's outer corners pass
    // and its inner ones, near 60 degrees, do not. 6.3 lies just above a full turn (6.283), so no
    // corner can pass by its angle.
    const struct {
        std::vector<std::pair<int, int>> points, liens;
        double seuil;
        size_t languettes;
    } cas[] = {
        // A triangle: only the three outer corners (300 degrees) pass, by the angle.
        {{{100, 100}, {200, 100}, {150, 187}}, {{1, 2}, {2, 3}, {3, 1}}, 3.159045946109736, 3},
        {{{100, 100}, {200, 100}, {150, 187}}, {{1, 2}, {2, 3}, {3, 1}}, 6.3, 0},
        // A square ring: j and k are never linked, every side gets a tab each side.
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 3.159045946109736, 8},
        // A lone link keeps its tabs whatever the threshold.
        {{{0, 0}, {100, 0}}, {{1, 2}}, 6.3, 2},
    };
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        for (auto [x, y] : c.points) AddGraphPoint(doc, fw::Str(x), fw::Str(y));
        for (auto [a, b] : c.liens) WriteLink(doc, a, b, '1');
        A_0_CalculsNouveauGraphe(doc);
        // Set after the calculation and just before drawing: the limit is applied when the tabs
        // are drawn, not when the corner table is built.
        doc.AngleLimiteCoin = c.seuil;
        SurfaceEnregistreuse s;
        DessinDesLanguettesArray(doc, s);
        // A tab is three lines: up from one end of the link, along the top, and back down to the
        // other end.
        ASSERT_EQ(s.Lignes().size(), 3 * c.languettes) << c.points.size() << " points, limit " << c.seuil;
        if (c.points.size() == 3 && c.languettes == 3) {
            // All outside: the top of each tab lies farther from the centre than its link.
            const std::vector<Appel> l = s.Lignes();
            // The centroid of the triangle: (100 + 200 + 150) / 3 = 150 and (100 + 100 + 187) / 3
            // = 129.
            const double cx = 150, cy = 129;
            for (size_t t = 0; t < 3; ++t) {
                const Appel &patte = l[3 * t], &haut = l[3 * t + 1], &fin = l[3 * t + 2];
                // Compares the midpoint of the tab's top with the midpoint of its link. For the
                // side at y = 100 the link is 29 from the centre; a tab 14 high would put its top
                // at 43 outside or 15 inside, so the margin of 10 separates the two clearly.
                const double dHaut = std::hypot((haut.a + haut.c) / 2.0 - cx, (haut.b + haut.d) / 2.0 - cy);
                const double dLien = std::hypot((patte.a + fin.c) / 2.0 - cx, (patte.b + fin.d) / 2.0 - cy);
                EXPECT_GT(dHaut, dLien + 10) << t;
            }
        }
    }
}

TEST(PointsDeControle, Enregistrements) {
    DocumentModel doc;
    // Eight fields make one figure of eight marks, and a record may hold several. The colour after
    // the eighth field starts no further figure, and text after the last "/" is dropped even if it
    // holds eight fields.
    const struct {
        const char* cas;
        std::string records;
        size_t figures;
    } cas[] = {{"empty", "", 0},
               {"one median record", "10;20;30;40;50;60;70;80;255#0#0/", 1},
               {"two cubics in one record", "10;20;30;40;50;60;70;80;11;21;31;41;51;61;71;81/", 2},
               {"last record not closed", "10;20;30;40;50;60;70;80;1#2#3/1;2;3;4;5;6;7;8", 1},
               {"two records", "1;2;3;4;5;6;7;8/9;10;11;12;13;14;15;16/", 2}};
    for (const auto& c : cas) {
        SurfaceEnregistreuse s;
        DessinDesPointsDeControleNew(doc, c.records, s);
        ASSERT_EQ(s.appels.size(), 8 * c.figures) << c.cas;
    }
    // The marks of one figure, in their order, whatever the record's colour.
    SurfaceEnregistreuse s;
    s.penL = 3;
    DessinDesPointsDeControleNew(doc, "10;20;30;40;50;60;70;80;255#0#0/", s);
    const fw::Color blanc{255, 255, 255};
    // Handle lines come first, so the squares and discs cover their ends, and the square outlines
    // come last over their white fill. Squares start 2 before the point, (10, 20) giving (8, 18);
    // discs start 1 before it, (30, 40) giving (29, 39).
    const std::vector<std::tuple<Appel::Genre, fw::Color, std::vector<int32_t>>> attendu = {
        {Appel::Ligne, kPoignee, {10, 20, 30, 40}},   {Appel::Ligne, kPoignee, {50, 60, 70, 80}},
        {Appel::RectPlein, blanc, {8, 18, 4, 4}},     {Appel::RectPlein, blanc, {68, 78, 4, 4}},
        {Appel::OvalePlein, kPoignee, {29, 39, 4, 4}}, {Appel::OvalePlein, kPoignee, {49, 59, 4, 4}},
        {Appel::Rect, kPoignee, {8, 18, 4, 4}},        {Appel::Rect, kPoignee, {68, 78, 4, 4}}};
    ASSERT_EQ(s.appels.size(), attendu.size());
    for (size_t k = 0; k < attendu.size(); ++k) {
        const Appel& a = s.appels[k];
        EXPECT_EQ(a.genre, std::get<0>(attendu[k])) << k;
        EXPECT_EQ(a.couleur, std::get<1>(attendu[k])) << k;
        EXPECT_EQ((std::vector<int32_t>{a.a, a.b, a.c, a.d}), std::get<2>(attendu[k])) << k;
        EXPECT_EQ(a.penL, 1);
    }
    // Missing fields read 0.
    SurfaceEnregistreuse court;
    // A short record is still drawn in full: with two fields the first handle runs from (10, 20)
    // to (0, 0).
    DessinDesPointsDeControleNew(doc, "10;20/", court);
    ASSERT_EQ(court.appels.size(), 8u);
    EXPECT_EQ((std::vector<int32_t>{court.appels[0].a, court.appels[0].b, court.appels[0].c, court.appels[0].d}),
              (std::vector<int32_t>{10, 20, 0, 0}));
}

TEST(Coffrages, TroisLignesParEnregistrement) {
    DocumentModel doc;
    SurfaceEnregistreuse s;
    // The first record holds sixteen fields but yields only three lines, from its first eight. The
    // control-point drawing takes both cubics of such a record.
    DessinDesCoffragesNew(doc, "10;20;30;40;50;60;70;80;11;21;31;41;51;61;71;81/1;1;1;1;1;1;1;1/", s);
    const std::vector<Appel> l = s.Lignes();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_TRUE(l[0].EstLigne(kCoffrage, 10, 20, 30, 40));
    EXPECT_TRUE(l[1].EstLigne(kCoffrage, 30, 40, 50, 60));
    EXPECT_TRUE(l[2].EstLigne(kCoffrage, 50, 60, 70, 80));
    EXPECT_TRUE(l[3].EstLigne(kCoffrage, 1, 1, 1, 1));
}

TEST(PointsDeControle, DesFormesDesCalques) {
    // The control points of the median and outline layers as they are now,
    // moved with their layer: a cubic, a straight piece, a quadratic.
    auto calque = std::make_shared<fw::Group2D>();
    calque->Append(fw::CurveShape::Cubic(10, 20, 30, 40, 50, 60, 70, 80));
    calque->Append(fw::CurveShape::Line(0, 0, 30, 0));
    // A curve with a single control point, at (15, 30), to be rewritten as a cubic.
    fw::CurveShape q;
    q.Order = 1;
    q.X = 0;
    q.Y = 0;
    q.X2 = 30;
    q.Y2 = 0;
    q.ControlX[0] = 15;
    q.ControlY[0] = 30;
    calque->Append(q);
    calque->X = 5;
    calque->Y = -2;
    // The layer's (5, -2) is added to every point. The straight piece repeats its ends as control
    // points. The quadratic's lie two thirds of the way from each end to (15, 30), at (10, 20) and
    // (20, 20), which become (15, 18) and (25, 18).
    EXPECT_EQ(TracesDuCalque(calque.get()), "15;18;35;38;55;58;75;78;/5;-2;5;-2;35;-2;35;-2;/5;-2;15;18;25;18;35;-2;/");
    EXPECT_EQ(TracesDuCalque(nullptr), "");

    Couches d;
    d.Allumer({12, 13});
    // Replaced after the document was built, so the drawing has to take the control points from
    // the shapes the layer holds now.
    d.doc.BandelettesContourDessusGroup2D = calque;
    SurfaceEnregistreuse s;
    DessinsDansCanvas1_1(d.doc, s, false);
    // Median under and over (one cubic each), outline under (one), over (three).
    EXPECT_EQ(s.appels.size(), 8u * 6);
    // Three figures of eight marks come before the over outline, so index 24 is the first handle
    // of its cubic, already moved by (5, -2).
    EXPECT_TRUE(s.appels[8 * 3].EstLigne(kPoignee, 15, 18, 35, 38));
}

TEST(SurcouchePedagogique, SelonLeParametreEtLAngle) {
    // One corner row; the limit is 90 degrees.
    const struct {
        int numero;
        double angle;
        const char* figure;
    } cas[] = {{1, 45, "ends"},    {1, 90, "ends"},    {1, 120, "none"}, {6, 120, "ends"},  {6, 90, "none"},
               {7, 120, "middle"}, {8, 120, "middle"}, {7, 90, "none"},  {9, 360, "corner"}, {9, 90, "none"},
               {0, 45, "none"},    {2, 45, "none"},    {5, 120, "none"}};
    for (const auto& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        AddGraphPoint(doc, "500", "600");
        // The limit is in radians while the angle in column 16 is in degrees, so the drawing has
        // to convert before comparing.
        doc.AngleLimiteCoin = 1.5707963267948966;
        doc.NumeroBoutonParametreCourbe = c.numero;
        doc.ArrayStringBandelettes.Redim(1, 46);
        // P0, C1, P1, C4, Pm, C2, C3 at x = 10, 20, ... 70, y = x + 1.
        for (int k = 0; k < 7; ++k) {
            // Columns 1 to 14 hold x and y in turn, counted from 1. Pm, the fifth point, is in
            // columns 9 and 10 as (50, 51).
            doc.ArrayStringBandelettes(1, 2 * k + 1) = 10.0 * (k + 1);
            doc.ArrayStringBandelettes(1, 2 * k + 2) = 10.0 * (k + 1) + 1;
        }
        doc.ArrayStringBandelettes(1, 16) = c.angle;
        // The number of the corner's graph point, here the only one, at (500, 600), where the
        // corner figure starts.
        doc.ArrayStringBandelettes(1, 18) = 1;
        SurfaceEnregistreuse s;
        s.penL = 2;
        Dessin_Pedagogique_Courbes(doc, s);
        std::string figure = "none";
        if (!s.appels.empty()) {
            const fw::Color c0 = s.appels[0].couleur;
            // The first mark's colour names the figure. Any colour but green or red falls to
            // "corner", and the yellow line expected below then settles it.
            figure = c0 == fw::Color(0, 255, 0) ? "ends" : c0 == fw::Color(255, 0, 0) ? "middle" : "corner";
        }
        EXPECT_EQ(figure, c.figure) << c.numero << " at " << c.angle;
        // The colour is set to yellow even when no figure follows, and goes back to black only
        // after one has been drawn.
        EXPECT_EQ(s.couleur, std::string(c.figure) == "none" ? fw::Color(255, 255, 0) : kNoir);
        for (const Appel& a : s.appels) EXPECT_EQ(a.penL, 2) << "no pen is set";
        if (figure == "ends") {
            ASSERT_EQ(s.appels.size(), 10u);
            EXPECT_TRUE(s.appels[0].EstLigne(fw::Color(0, 255, 0), 10, 11, 20, 21));  // P0 to C1
            EXPECT_EQ((std::vector<int32_t>{s.appels[1].a, s.appels[1].b, s.appels[1].c}),
                      (std::vector<int32_t>{18, 19, 5}));  // the dot on C1
            EXPECT_EQ(s.appels[2].genre, Appel::RectPlein);  // the square on P0
        } else if (figure == "middle") {
            ASSERT_EQ(s.appels.size(), 8u);
            EXPECT_TRUE(s.appels[0].EstLigne(fw::Color(255, 0, 0), 60, 61, 50, 51));  // C2 to Pm
        } else if (figure == "corner") {
            ASSERT_EQ(s.appels.size(), 3u);
            EXPECT_TRUE(s.appels[0].EstLigne(fw::Color(255, 255, 0), 500, 600, 50, 51));  // corner point to Pm
        }
    }
}

}  // namespace

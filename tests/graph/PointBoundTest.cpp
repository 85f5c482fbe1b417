// One bound on the points of a graph for every way points are made: a click
// of the create-point tool, free or on a grid, the polygon, fractal and
// vertex-figure generators, the paste. An edit that would pass the bound is
// refused whole, with one message, and leaves the graph exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "GeneratorTestSupport.h"
#include "document/DocumentMessages.h"
#include "graph/GenerateursFormes.h"

namespace {

constexpr int kMax = GraphTable::kMaxPoints;

// A graph of `count` points: (0, 0), (100, 0), then, far from where the edits
// work, a lattice of unlinked points; every link string of full length.
struct FullDoc : EditDoc {
    std::vector<std::string> messages;
    explicit FullDoc(int count) {
        doc.Hooks.Message = [this](std::string_view m) { messages.emplace_back(m); };
        GraphTable& t = doc.ListBoxPointsGraphe;
        const std::string zeros(static_cast<size_t>(count), '0');
        for (int r = 0; r < count; ++r) {
            const double x = r == 0 ? 0 : r == 1 ? 100 : 5000 + (r % 100) * 20;
            const double y = r < 2 ? 0 : 5000 + (r / 100) * 20;
            t.AddRow(fw::Str(x));
            t.SetCell(r, 1, fw::Str(y));
            t.SetCell(r, 2, zeros);
        }
    }
    // The whole table as text, to compare before and after.
    std::string Table() const {
        std::string s;
        const GraphTable& t = doc.ListBoxPointsGraphe;
        for (int r = 0; r < t.ListCount(); ++r) s += t.Cell(r, 0) + ";" + t.Cell(r, 1) + ";" + t.Cell(r, 2) + "/";
        return s;
    }
    // A generator's two clicks: on point 1, then on point 2.
    void TwoClicks() {
        for (int n : {1, 2}) {
            doc.ListBoxPointsGraphe.SetCell(n - 1, 3, "PointSelectionne");
            ClickOnOvalPointGraphe(doc, n);
        }
    }
};

struct Edit {
    const char* name;
    int added;  // points the edit adds on this graph
    void (*run)(FullDoc&);
};

const Edit kEdits[] = {
    {"a click of the create-point tool", 1,
     [](FullDoc& d) {
         d.Tool(0);
         TestSansGrille(d.doc, 3000, 3000);
     }},
    {"a click on the square grid", 1,
     [](FullDoc& d) {
         d.Tool(0);
         d.doc.PasDuReseau = 30;
         TestPointGrilleCarree(d.doc, 3000, 3000);
     }},
    {"a click on a triangular grid", 1,
     [](FullDoc& d) {
         d.Tool(0);
         d.doc.PasDuReseau = 30;
         TestGrilleTriangulaire1(d.doc, 3000, 3000);
     }},
    // A hexagon on the edge 1-2: four vertices more.
    {"a polygon", 4,
     [](FullDoc& d) {
         d.Tool(5);
         d.doc.DessinerUnPolygone = true;
         d.doc.NbCotesPolygone = 6;
         d.TwoClicks();
     }},
    {"a polygon with its centre", 5,
     [](FullDoc& d) {
         d.Tool(5);
         d.doc.DessinerUnPolygone = true;
         d.doc.CheckBoxRelierAuCentre.Value = true;
         d.doc.NbCotesPolygone = 6;
         d.TwoClicks();
     }},
    // Four squares on the corners of a square, each cut in four again: the
    // corners of the sixteen small squares, less those they share.
    {"a fractal polygon", 0,
     [](FullDoc& d) {
         d.Tool(5);
         d.doc.DessinerUnPolygone = true;
         d.doc.CheckBoxSierpinski.Value = true;
         d.doc.NbIterationsSierpinski = 2;
         d.doc.NbCotesPolygone = 4;
         d.TwoClicks();
     }},
    {"a vertex figure", 0,
     [](FullDoc& d) {
         d.Tool(5);
         d.doc.CanvasSommet.EtatBouton = true;
         d.doc.TypeSommet = "4;4;4;4";
         d.TwoClicks();
     }},
    {"a paste of three points", 3,
     [](FullDoc& d) {
         d.Select({0, 1, kMax / 2});
         SelectionCollerM(d.doc, 3000, 3000);
     }},
};

// How many points an edit adds on a graph with room to spare.
int Added(const Edit& e) {
    if (e.added > 0) return e.added;
    FullDoc d(100);
    e.run(d);
    return d.Count() - 100;
}

TEST(PointBound, EveryEditStopsAtTheBoundWithAMessageAndChangesNothing) {
    const std::string message = DocumentMessages::LimiteDePoints(kMax);
    for (const Edit& e : kEdits) {
        const int added = Added(e);
        ASSERT_GT(added, 0) << e.name;
        // Room for one point too few: refused whole.
        {
            FullDoc d(kMax - added + 1);
            const std::string before = d.Table();
            const std::string faces = d.doc.ListePolygones;
            e.run(d);
            EXPECT_EQ(d.Count(), kMax - added + 1) << e.name;
            EXPECT_TRUE(d.Table() == before) << e.name << ": the graph changed";
            EXPECT_EQ(d.doc.ListePolygones, faces) << e.name;
            EXPECT_EQ(d.messages, std::vector<std::string>{message}) << e.name;
            EXPECT_FALSE(d.doc.LimitePointsAtteinte) << e.name;
        }
        // Room for exactly its points: made, the graph at the bound.
        {
            FullDoc d(kMax - added);
            e.run(d);
            EXPECT_EQ(d.Count(), kMax) << e.name;
            EXPECT_TRUE(d.messages.empty()) << e.name;
        }
    }
}

TEST(PointBound, ARefusedEditTakesBackTheLinksItWroteBetweenOldPoints) {
    // The hexagon on 1-2 links the two clicked points; refused, they stay apart.
    FullDoc d(kMax - 3);
    d.doc.ListBoxPointsGraphe.SetLinkCode(1, 2, '0');
    d.Tool(5);
    d.doc.DessinerUnPolygone = true;
    d.doc.NbCotesPolygone = 6;
    const std::string before = d.Table();
    d.TwoClicks();
    EXPECT_EQ(d.doc.ListBoxPointsGraphe.LinkCode(1, 2), '0');
    EXPECT_EQ(d.doc.ListBoxPointsGraphe.LinkCode(2, 1), '0');
    EXPECT_TRUE(d.Table() == before);
    EXPECT_EQ(d.doc.ListBoxPointsGraphe.Links(1), std::vector<int>{});
    // Redrawn once all the same, so that no marker of a refused point stays.
    EXPECT_EQ(d.redraws, 1);
    // The same edit with room for it links them.
    FullDoc e(kMax - 4);
    e.Tool(5);
    e.doc.DessinerUnPolygone = true;
    e.doc.NbCotesPolygone = 6;
    e.TwoClicks();
    EXPECT_EQ(e.doc.ListBoxPointsGraphe.LinkCode(1, 2), '1');
}

TEST(PointBound, TheTableTakesBackAnEditOnlyWhenItRemovedNothing) {
    GraphTable t;
    for (int r = 0; r < 3; ++r) {
        t.AddRow(fw::Str(r));
        t.SetCell(r, 1, "0");
        t.SetCell(r, 2, "000");
    }
    t.SetLinkCode(1, 2, '1');
    t.SetLinkCode(2, 1, '1');
    t.BeginEdit();
    t.SetLinkCode(2, 3, '2');
    t.SetCell(0, 3, "PointSelectionne");
    for (int r = 0; r < 3; ++r) t.AppendLinkZeros(r, 1);
    t.AddRow("9");
    t.SetCell(3, 2, "1000");
    t.SetLinkCode(1, 4, '1');
    ASSERT_TRUE(t.RollBackEdit());
    t.EndEdit();
    ASSERT_EQ(t.ListCount(), 3);
    EXPECT_EQ(t.Cell(0, 2), "010");
    EXPECT_EQ(t.Cell(1, 2), "100");
    EXPECT_EQ(t.Cell(2, 2), "000");
    EXPECT_EQ(t.Cell(0, 3), "");
    EXPECT_EQ(t.Links(1), std::vector<int>{2});
    EXPECT_EQ(t.Links(2), std::vector<int>{1});
    EXPECT_EQ(t.LastRowWithin(9, 0, 1), -1) << "the position index forgets the row taken back";
    // A removal cannot be taken back: nothing is touched.
    t.BeginEdit();
    t.AddRow("7");
    t.RemoveRow(0);
    EXPECT_FALSE(t.RollBackEdit());
    t.EndEdit();
    EXPECT_EQ(t.ListCount(), 3);
}

}  // namespace

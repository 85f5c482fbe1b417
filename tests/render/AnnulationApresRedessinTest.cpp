// Undo after a redraw that changes the document itself: the graph stage
// removes a link that a mirror laid over a point, the redraw shifts a drawing
// that left the canvas. The state recorded for the edit is the document as
// that redraw leaves it, so one undo shows the drawing before the edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderTestSupport.h"
#include "graph/SelectionTransforms.h"

namespace {

struct Point {
    std::string x, y, liens;
};

std::vector<Point> Graphe(const DocumentModel& doc) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    std::vector<Point> out;
    for (int row = 0; row < t.ListCount(); ++row) out.push_back({t.Cell(row, 0), t.Cell(row, 1), t.Cell(row, 2)});
    return out;
}

std::string Texte(const std::vector<Point>& g) {
    std::string s;
    for (const Point& p : g) s += p.x + "," + p.y + ":" + p.liens + " ";
    return s;
}

TEST(AnnulationApresRedessin, UneAnnulationMontreLeDessinDAvantLEdition) {
    const struct {
        const char* cas;
        std::function<void(DocRendu&)> edition;
    } cas[] = {
        {"points 1 and 2 mirrored: link 2-3 then runs over point 1 and the graph stage removes it",
         [](DocRendu& r) {
             for (int row : {0, 1}) r.doc.ListBoxPointsGraphe.SetCell(row, 3, "PointSelectionne");
             SelectionSymetrieAxeVerticalM(r.doc);
         }},
        {"point 1 moved left of the canvas: the redraw shifts the whole drawing back",
         [](DocRendu& r) {
             r.doc.ListBoxPointsGraphe.SetCell(0, 0, "-45");
             r.Redessiner();
         }},
    };
    for (const auto& c : cas) {
        DocRendu r;
        r.Point(60, 60);
        r.Point(120, 60);
        r.Point(180, 60);
        r.Lien(1, 2);
        r.Lien(2, 3);
        const std::vector<Point> avant = Graphe(r.doc);
        const int etats = r.doc.CompteurUndoRedo;
        ASSERT_GE(etats, 2) << c.cas;

        c.edition(r);
        const std::vector<Point> apres = Graphe(r.doc);
        ASSERT_NE(Texte(apres), Texte(avant)) << c.cas;
        EXPECT_EQ(r.doc.CompteurUndoRedo, etats + 1) << c.cas << ": one state for one edit";

        UndoHistory::RestaurerEtatPrecedent(r.doc);
        EXPECT_EQ(Texte(Graphe(r.doc)), Texte(avant)) << c.cas;
        EXPECT_EQ(r.doc.CompteurUndoRedo, etats + 1) << c.cas << ": the undo records nothing";
        EXPECT_EQ(r.doc.PointeurUndoRedo, etats) << c.cas;

        UndoHistory::RestaurerEtatSuivant(r.doc);
        EXPECT_EQ(Texte(Graphe(r.doc)), Texte(apres)) << c.cas;
        EXPECT_EQ(r.doc.PointeurUndoRedo, etats + 1) << c.cas;
    }
}

}  // namespace

// The selection tools on a graph of thousands of points: each operation is one
// pass over the table (and its link strings), so the whole sequence stays far
// below the time that a walk over pairs of points or a rewrite of every link
// string per deleted point would take.
#include <gtest/gtest.h>

#include <chrono>

#include "EditingTestSupport.h"

namespace {

TEST(SelectionScale, ThousandsOfPointsAtOnce) {
    constexpr int kCote = 60;  // a 60 x 60 grid, step 20, each point linked to its right neighbour
    EditDoc e;
    e.Picture(1300, 1300);
    GraphTable& t = e.doc.ListBoxPointsGraphe;
    for (int i = 0; i < kCote; ++i)
        for (int j = 0; j < kCote; ++j) AddGraphPoint(e.doc, fw::Str(20 + 20 * j), fw::Str(20 + 20 * i));
    const int n = kCote * kCote;
    for (int p = 1; p < n; ++p)
        if (p % kCote != 0) WriteLink(e.doc, p, p + 1, '1');

    const auto start = std::chrono::steady_clock::now();

    // A frame over the left half.
    CanvasLiaison_MouseDown_Individuel(e.doc, 3);
    CanvasImage1_MouseDownIndividuel(e.doc, 5, 5);
    CanvasImage1_MouseDragIndividuel(e.doc, 20 * (kCote / 2) + 5, 20 * kCote + 5);
    ASSERT_EQ(static_cast<int>(e.Selected().size()), n / 2);
    EXPECT_EQ(e.viewMarkers.size(), static_cast<size_t>(n));
    CanvasImage1_MouseUpIndividuel(e.doc, 0, 0);

    // Nudge, turn, mirror: each on a fresh selection of everything.
    for (int button : {3, 7, 0}) {
        SelectionnerTousLesPoints(e.doc, {0, 0});
        e.doc.CanvasSliderAngleRotation.ValeurCurseurM = 90;
        CanvasModification_MouseDown_Individuel(e.doc, button);
    }
    // Paste a corner block with its links beside the grid.
    int block = 0;
    for (int row = 0; row < n; ++row) {
        if (t.X(row) <= 220 && t.Y(row) <= 220) {
            t.SetCell(row, 3, GraphTable::kSelectionMark);
            ++block;
        }
    }
    ASSERT_GT(block, 50);
    SelectionCollerM(e.doc, 2000, 2000);
    ASSERT_EQ(e.Count(), n + block);
    // Delete every other row.
    for (int row = 0; row < e.Count(); row += 2) t.SetCell(row, 3, GraphTable::kSelectionMark);
    EditClear_Action(e.doc);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);

    const int remaining = e.Count();
    ASSERT_EQ(remaining, (n + block) / 2);
    int links = 0;
    for (int row = 0; row < remaining; ++row) {
        ASSERT_EQ(static_cast<int>(t.Cell(row, 2).size()), remaining) << row;
        for (int q : t.Links(row + 1)) {
            ++links;
            ASSERT_EQ(t.LinkCode(q, row + 1), '1') << "links stay symmetric";
        }
    }
    // Deleting every other point of a row of links leaves none of them.
    EXPECT_EQ(links, 0);
}

}  // namespace

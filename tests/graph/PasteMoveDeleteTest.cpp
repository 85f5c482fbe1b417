// Paste, move and delete of the selection, by canvas clicks and by the Edit menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EditingTestSupport.h"

namespace {

using Strings = std::vector<std::string>;
using Coords = std::vector<std::pair<double, double>>;
using Rows = std::vector<int>;

TEST(Paste, AClickPastesUnderThePointerWithTheLinksAmongTheCopies) {
    EditDoc e;
    e.Points({{100, 100}, {150, 100}, {400, 400}});
    // Link 1-2 lies inside the selection and link 1-3 leaves it, so the copies may take over the
    // first but not the second.
    e.SetStrings({"012", "100", "200"});
    e.Select({0, 1});
    e.doc.SelectionNonVide = e.doc.SelectionCopieNonVide = true;
    e.Tool(3);
    e.doc.CanvasImage1.DeltaX = -20;
    e.doc.CanvasImage1.DeltaY = 10;
    // The graph position is the canvas position minus the picture's offset: 300 + 20 and 210 - 10.
    // The corner of the selection's box, (100, 100), moves by (210, 90), so (150, 100) is copied
    // to (360, 190).
    e.Click(300, 210);  // graph (320, 200): the box's corner goes to (310, 190)

    EXPECT_EQ(e.Coordinates(), (Coords{{100, 100}, {150, 100}, {400, 400}, {310, 190}, {360, 190}}));
    EXPECT_EQ(e.Strings(), (Strings{"01200", "10000", "20000", "00001", "00010"}))
        << "the copies are linked to each other only; the sources keep their links";
    EXPECT_EQ(e.Selected(), (Rows{}));
    EXPECT_FALSE(e.doc.SelectionCopieNonVide || e.doc.SelectionNonVide) << "one copy, one paste; no move follows";
    EXPECT_EQ(e.redraws, 1);
    EXPECT_TRUE(e.FlagsSet());
    EXPECT_TRUE(e.doc.CanvasLiaison[0].EtatBouton) << "the create-point tool is active after a paste";
}

TEST(Paste, EditPastePutsTheCopiesWhereAClickAtThePointerWould) {
    // Builds the same document twice and pastes once by each route. The offsets are not zero, so a
    // route that forgot to subtract them would put its copies elsewhere. Returning a pointer keeps
    // the document at one address.
    auto paste = [](bool byMenu) {
        auto e = std::make_unique<EditDoc>();
        e->Points({{100, 100}, {150, 120}});
        e->SetStrings({"03", "30"});
        e->Select({0, 1});
        e->doc.SelectionNonVide = e->doc.SelectionCopieNonVide = true;
        e->Tool(3);
        e->doc.CanvasImage1.DeltaX = 35;
        e->doc.CanvasImage1.DeltaY = -12;
        // The pointer over canvas position (500, 300).
        if (byMenu)
            EditPaste_Action(e->doc, VersFenetre({500, 300}));
        else
            CanvasImage1_MouseDownIndividuel(e->doc, 500, 300);
        return e;
    };
    auto menu = paste(true), click = paste(false);
    EXPECT_EQ(menu->Coordinates(), click->Coordinates());
    // Agreement alone could hide an error common to both routes, so the first copy is also checked
    // by value: (455, 302).
    EXPECT_EQ(menu->Coordinates()[2], std::make_pair(500.0 - 35 - 10, 300.0 + 12 - 10));
    EXPECT_EQ(menu->Strings(), click->Strings());
    EXPECT_EQ(menu->redraws, 1);
}

TEST(Paste, MergesCopiesThatLandWithinReach) {
    // The target minus 10 on each axis receives the box's corner, and a copy landing near a point
    // is merged into it. In the first row the copies fall on (105, 105) and (155, 105), 5 away
    // from their sources, so no point is added. In the third, the copy of point 1 falls on (300,
    // 300) and becomes point 3, and the copied link appears there as 3-5, beside the old 3-4. In
    // the last, both ends of the link would be the same point, so it is dropped.
    struct Case {
        const char* name;
        Coords points;
        Strings strings;
        Rows selected;
        int32_t x, y;
        Coords coords;
        Strings after;
    };
    const Case cases[] = {
        {"a target by the selection's own corner adds nothing",
         {{100, 100}, {150, 100}}, {"01", "10"}, {0, 1}, 115, 115,
         {{100, 100}, {150, 100}}, {"01", "10"}},
        {"a link to an unselected point is not copied",
         {{100, 100}, {150, 100}}, {"02", "20"}, {0}, 310, 310,
         {{100, 100}, {150, 100}, {300, 300}}, {"020", "200", "000"}},
        {"a copy merges into an unselected point, which gains the copied link and keeps its own",
         {{100, 100}, {150, 100}, {305, 305}, {305, 400}}, {"0100", "1000", "0004", "0040"}, {0, 1}, 310, 310,
         {{100, 100}, {150, 100}, {305, 305}, {305, 400}, {350, 300}},
         {"01000", "10000", "00041", "00400", "00100"}},
        {"two selected points within reach share one copy and their link is not copied",
         {{100, 100}, {105, 104}}, {"01", "10"}, {0, 1}, 310, 310,
         {{100, 100}, {105, 104}, {300, 300}}, {"010", "100", "000"}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        e.SetStrings(c.strings);
        e.Select(c.selected);
        SelectionCollerM(e.doc, c.x, c.y);
        EXPECT_EQ(e.Coordinates(), c.coords) << c.name;
        EXPECT_EQ(e.Strings(), c.after) << c.name;
        EXPECT_EQ(e.redraws, 1) << c.name;
    }
}

TEST(Paste, WithNothingSelectedOnlyTheToolChanges) {
    EditDoc e;
    e.Points({{100, 100}});
    e.Tool(5);
    SelectionCollerM(e.doc, 300, 300);
    EXPECT_EQ(e.Count(), 1);
    EXPECT_EQ(e.redraws, 0);
    // Even an empty paste ends with the create-point tool pressed in place of tool 5.
    EXPECT_EQ(e.Pressed(), (Rows{0}));
    EXPECT_TRUE(e.buttonLooks.empty()) << "states only";
}

TEST(Move, PutsTheBoxCornerAtTheTargetAndKeepsTheLinks) {
    // The smallest X and the smallest Y of the selection go to the target minus 10 and the other
    // points keep their distance from them. From (10.5, 20.25) to (90, 90) the shift is (79.5,
    // 69.75), so (11, 30) becomes (90.5, 99.75). The rows beyond 10000 would expose a search for
    // the smallest value that starts from 10000. Unlike a paste, a move never merges points in
    // these cases.
    struct Case {
        const char* name;
        Coords points;
        Rows selected;
        int32_t x, y;
        Coords after;
    };
    const Case cases[] = {
        {"two of three", {{100, 100}, {150, 130}, {400, 400}}, {0, 1}, 60, 60, {{50, 50}, {100, 80}, {400, 400}}},
        {"onto other points, without merging", {{100, 100}, {150, 100}}, {1}, 110, 110, {{100, 100}, {100, 100}}},
        {"real coordinates stay real", {{10.5, 20.25}, {11, 30}}, {0, 1}, 100, 100, {{90, 90}, {90.5, 99.75}}},
        {"coordinates of 10000 and more", {{10020, 12000}, {10050, 12000}}, {0, 1}, 110, 110,
         {{100, 100}, {130, 100}}},
        {"nothing selected", {{100, 100}}, {}, 300, 300, {{100, 100}}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        e.Points(c.points);
        Strings links(c.points.size(), std::string(c.points.size(), '0'));
        // Points 1 and 2 are linked where both exist. With a single point there is no second
        // string to write to, hence the test on the size.
        if (c.points.size() >= 2) links[0][1] = links[1][0] = '4';
        e.SetStrings(links);
        e.Select(c.selected);
        e.doc.SelectionNonVide = true;
        SelectionDeplacerM(e.doc, c.x, c.y);
        EXPECT_EQ(e.Coordinates(), c.after) << c.name;
        EXPECT_EQ(e.Strings(), links) << c.name;
        EXPECT_EQ(e.Selected(), (Rows{})) << c.name;
        EXPECT_FALSE(e.doc.SelectionNonVide) << c.name;
        EXPECT_EQ(e.redraws, 1) << c.name;
        // The flags and the redraw are expected even when nothing was selected.
        EXPECT_TRUE(e.FlagsSet()) << c.name;
    }
}

TEST(Delete, KeepsOneCharacterPerRemainingPoint) {
    // Deleting takes out the row of each selected point and its character in the remaining
    // strings. Removing points 1 and 3 turns "10034" into "034". Strings of the wrong length are
    // padded with 0 or cut: "200000" loses its second character and is shortened to "200", and "0"
    // becomes "000".
    struct Case {
        const char* name;
        Strings before;
        Rows selected;
        Strings after;
    };
    const Case cases[] = {
        {"the middle point", {"0120", "1003", "2000", "0300"}, {1}, {"020", "200", "000"}},
        {"the first and the third", {"01200", "10034", "20000", "03000", "04000"}, {0, 2}, {"034", "300", "400"}},
        {"the last point", {"012", "100", "200"}, {2}, {"01", "10"}},
        {"every point", {"01", "10"}, {0, 1}, {}},
        {"nothing selected", {"01", "10"}, {}, {"01", "10"}},
        {"damaged strings are brought to the new length", {"0120", "10", "200000", "0"}, {1},
         {"020", "200", "000"}},
    };
    for (const Case& c : cases) {
        EditDoc e;
        Coords points;
        // X is ten times the row number, so each surviving point can be recognised afterwards by
        // its coordinate.
        for (size_t i = 0; i < c.before.size(); ++i) points.emplace_back(10.0 * i, 0);
        e.Points(points);
        e.SetStrings(c.before);
        e.Select(c.selected);
        SelectionEffacerM(e.doc);
        EXPECT_EQ(e.Strings(), c.after) << c.name;
        ASSERT_EQ(e.Count(), static_cast<int>(c.after.size())) << c.name;
        // The remaining points in their order.
        size_t k = 0;
        // Walks the old rows and skips the deleted ones; k advances with the survivors alone, so
        // it is the new row where each of them must be found.
        for (size_t i = 0; i < c.before.size(); ++i) {
            if (std::find(c.selected.begin(), c.selected.end(), static_cast<int>(i)) != c.selected.end()) continue;
            EXPECT_EQ(e.doc.ListBoxPointsGraphe.X(static_cast<int>(k++)), 10.0 * i) << c.name;
        }
        EXPECT_EQ(e.redraws, 0) << c.name << ": the caller redraws";
    }
}

TEST(Delete, DropsTheTraitRowsOnlyWhenPointsAreRenumbered) {
    // Rows count from 0. Deleting row 0 gives the later points new numbers, so data stored by
    // number no longer fits and is dropped. Deleting from the end leaves the remaining numbers as
    // they were, and the array keeps its bounds.
    for (auto [selected, dropped] : {std::pair{Rows{0}, true}, std::pair{Rows{2}, false}, std::pair{Rows{1, 2}, false}}) {
        EditDoc e;
        e.Points({{0, 0}, {50, 0}, {100, 0}});
        e.doc.ArrayStringBandelettes.Redim(3, 46);
        e.Select(selected);
        SelectionEffacerM(e.doc);
        EXPECT_EQ(e.doc.ArrayStringBandelettes.Ubound1(), dropped ? 0 : 3) << selected[0];
    }
}

TEST(Delete, EditClearDeletesDeselectsAndRedraws) {
    EditDoc e;
    e.Points({{0, 0}, {50, 0}, {100, 0}});
    e.SetStrings({"010", "101", "010"});
    e.Select({1});
    e.doc.SelectionNonVide = true;
    e.doc.CanvasSelection = {300, 300, 50, 50};
    EditClear_Action(e.doc);
    EXPECT_EQ(e.Strings(), (Strings{"00", "00"}));
    EXPECT_FALSE(e.doc.SelectionNonVide);
    // The selection frame starts at 300 and must end up at -100, outside the visible picture.
    EXPECT_EQ(e.doc.CanvasSelection.Left, -100);
    // The menu command does the redraw that SelectionEffacerM leaves to its caller.
    EXPECT_EQ(e.redraws, 1);
    EXPECT_TRUE(e.FlagsSet());
}

TEST(Copy, EditCopyArmsThePasteAndFramesTheCopyInYellow) {
    EditDoc e;
    e.Points({{100, 100}, {150, 140}});
    e.Picture(300, 300);
    SelectionnerTousLesPoints(e.doc, {0, 0});
    // Selecting all may already have updated the menus; the count restarts so that it covers the
    // copy command alone.
    e.menus = 0;
    EditCopy_Action(e.doc);
    EXPECT_TRUE(e.doc.SelectionCopieNonVide);
    EXPECT_EQ(e.menus, 1);
    // The sample is taken on the left edge of the selection image, where the frame runs, and not
    // inside it.
    EXPECT_EQ(e.doc.CanvasSelectionImage->Pixel(0, 20), kMarqueurIsole);
    EXPECT_EQ(e.Count(), 2) << "nothing is copied yet";
}

}  // namespace

/*
 * Checks that GraphTable keeps cell texts exactly as written and that what it derives from them,
 * namely coordinates, link lists and position searches, follows later writes and removals. The
 * tests change a table through its public calls and compare the answers with fixed values, or with
 * ones worked out afresh from the texts or by a plain scan of the rows. Each row is a point:
 * columns 0 and 1 hold its coordinates, 2 its link string and 3 its selection mark. Rows count
 * from 0 but points and link positions from 1, so point p is row p - 1.
 */
#include "document/GraphTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/core/Text.h"

namespace {

// The positions of p's link string that are not '0', read from the text.
std::vector<int> LinksFromText(const GraphTable& t, int p) {
    std::vector<int> out;
    const std::string& s = t.Cell(p - 1, 2);
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != '0') out.push_back(static_cast<int>(i) + 1);
    return out;
}

void ExpectLinksMatchText(const GraphTable& t) {
    for (int p = 1; p <= t.ListCount(); ++p) {
        // The vectors compare in order, so the table has to list its links by rising position.
        EXPECT_EQ(t.Links(p), LinksFromText(t, p)) << "point " << p;
        const std::string& s = t.Cell(p - 1, 2);
        // Runs one position beyond the string, where the code must read as '0': for "00" q takes
        // 1, 2 and 3.
        for (int q = 1; q <= static_cast<int>(s.size()) + 1; ++q)
            EXPECT_EQ(t.LinkCode(p, q), q <= static_cast<int>(s.size()) ? s[q - 1] : '0') << p << "," << q;
    }
}

TEST(GraphTable, ListBoxOperationsKeepTheTextsAsWritten) {
    GraphTable t;
    EXPECT_EQ(t.ListCount(), 0);
    t.AddRow("30");
    t.SetCell(0, 1, "-6e1");
    t.SetCell(0, 2, "0");
    EXPECT_EQ(t.ListCount(), 1);
    EXPECT_EQ(t.Cell(0, 0), "30");
    EXPECT_EQ(t.Cell(0, 1), "-6e1");
    EXPECT_EQ(t.Cell(0, 3), "");
    // The numbers are read from the same texts: "-6e1" gives -60 while the cell keeps its exponent
    // form.
    EXPECT_EQ(t.X(0), 30);
    EXPECT_EQ(t.Y(0), -60);
    // Outside the table: empty text, and writes are ignored.
    EXPECT_EQ(t.Cell(1, 0), "");
    EXPECT_EQ(t.Cell(0, 4), "");
    t.SetCell(5, 0, "1");
    EXPECT_EQ(t.ListCount(), 1);

    t.AddRow("1.5");
    t.AddRow("2.5");
    // The later rows move up by one, so "1.5" is now row 0.
    t.RemoveRow(0);
    EXPECT_EQ(t.Cell(0, 0), "1.5");
    EXPECT_EQ(t.Cell(1, 0), "2.5");
    t.DeleteAllRows();
    EXPECT_EQ(t.ListCount(), 0);
}

TEST(GraphTable, SelectionMarkIgnoresLetterCase) {
    GraphTable t;
    // The whole word has to match: "Point" is only its beginning and does not select.
    for (const char* mark : {"PointSelectionne", "pointselectionne", "POINTSELECTIONNE", "", "Point"}) {
        t.AddRow("0");
        t.SetCell(t.ListCount() - 1, 3, mark);
    }
    const bool expected[] = {true, true, true, false, false};
    for (int r = 0; r < t.ListCount(); ++r) EXPECT_EQ(t.IsSelected(r), expected[r]) << r;
}

TEST(GraphTable, LinkListsFollowEveryWriteOfTheStrings) {
    GraphTable t;
    for (int i = 0; i < 4; ++i) t.AddRow(fw::Str(i));
    t.SetCell(0, 2, "0100");
    t.SetCell(1, 2, "1020");
    t.SetCell(2, 2, "0200");
    t.SetCell(3, 2, "00");  // short string, as a damaged file may give
    ExpectLinksMatchText(t);
    EXPECT_EQ(t.LinkCode(2, 3), '2');
    EXPECT_EQ(t.LinkCode(4, 3), '0');  // past the end of the string
    EXPECT_EQ(t.LinkCode(5, 1), '0');  // outside the table

    // A write changes one row only. Point 1 gains 'R' at position 4, and its '1' at position 2
    // stays even when point 2 drops its link back to point 1.
    t.SetLinkCode(1, 4, 'R');
    t.SetLinkCode(2, 1, '0');
    t.SetLinkCode(2, 3, '4');  // a code replaced by another stays one link
    t.SetLinkCode(4, 3, '1');  // past the end: nothing
    EXPECT_EQ(t.Cell(0, 2), "010R");
    EXPECT_EQ(t.Cell(1, 2), "0040");
    EXPECT_EQ(t.Cell(3, 2), "00");
    ExpectLinksMatchText(t);

    t.AppendLinkZeros(3, 2);
    EXPECT_EQ(t.Cell(3, 2), "0000");
    // Removing position 2 from every row but row 1.
    t.RemoveLinkPosition(2, 1);
    EXPECT_EQ(t.Cell(0, 2), "00R");
    EXPECT_EQ(t.Cell(1, 2), "0040");
    EXPECT_EQ(t.Cell(2, 2), "000");
    EXPECT_EQ(t.Cell(3, 2), "000");
    ExpectLinksMatchText(t);
    // The 'R' stood at position 4; with position 2 gone it must be listed as 3.
    EXPECT_EQ(t.Links(1), std::vector<int>{3});
}

TEST(GraphTable, PositionSearchesAgreeWithAFullScan) {
    // A fixed seed repeats the same steps in each run of a build, so a failing step number can be
    // reached again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-200, 200);
    std::uniform_int_distribution<int> pick(0, 5);
    GraphTable t;
    auto bruteLast = [&](double x, double y) {
        int best = -1;
        // Later rows overwrite best, so the highest matching row wins, and -1 means none.
        for (int r = 0; r < t.ListCount(); ++r)
            if (std::abs(x - t.X(r)) < 10 && std::abs(y - t.Y(r)) < 10) best = r;
        return best;
    };
    auto bruteAt = [&](double x, double y) {
        for (int r = 0; r < t.ListCount(); ++r)
            if (t.X(r) == x && t.Y(r) == y) return true;
        return false;
    };
    for (int step = 0; step < 3000; ++step) {
        int action = pick(rng);
        // Three of the six actions add a row and one removes one, so the table tends to grow;
        // action 5 only queries. An empty table must add, because the row picks below need a range
        // of at least one row.
        if (action <= 2 || t.ListCount() == 0) {
            // Whole numbers half the time, so that exact hits occur.
            double x = coord(rng), y = coord(rng);
            if (action == 0) x = std::round(x), y = std::round(y);
            t.AddRow(fw::Str(x));
            t.SetCell(t.ListCount() - 1, 1, fw::Str(y));
        } else if (action == 3) {
            int r = std::uniform_int_distribution<int>(0, t.ListCount() - 1)(rng);
            t.SetCell(r, pick(rng) % 2, fw::Str(std::round(coord(rng))));
        } else if (action == 4) {
            t.RemoveRow(std::uniform_int_distribution<int>(0, t.ListCount() - 1)(rng));
        }
        double qx = std::round(coord(rng)), qy = std::round(coord(rng));
        ASSERT_EQ(t.LastRowWithin(qx, qy, 10), bruteLast(qx, qy)) << "step " << step;
        ASSERT_EQ(t.HasPointAt(qx, qy), bruteAt(qx, qy)) << "step " << step;
        if (t.ListCount() > 0) {
            int r = std::uniform_int_distribution<int>(0, t.ListCount() - 1)(rng);
            // Random queries seldom hit a point, so one is also made at the exact place of an
            // existing row.
            ASSERT_TRUE(t.HasPointAt(t.X(r), t.Y(r)));
            ASSERT_EQ(t.LastRowWithin(t.X(r), t.Y(r), 10), bruteLast(t.X(r), t.Y(r)));
        }
    }
}

TEST(GraphTable, ReachIsAnOpenSquare) {
    GraphTable t;
    t.AddRow("100");
    t.SetCell(0, 1, "100");
    const struct {
        double x, y;
        int row;
    } cases[] = {{110, 100, -1}, {90, 100, -1}, {109.5, 90.5, 0}, {100, 109.99, 0}, {100, 110, -1}};
    for (const auto& c : cases) EXPECT_EQ(t.LastRowWithin(c.x, c.y, 10), c.row) << c.x << "," << c.y;
    // Coordinates far out of any drawing still work.
    t.AddRow("1e300");
    t.SetCell(1, 1, "-1e300");
    // No integer type holds 1e300, so a search may not simply convert coordinates to integers.
    EXPECT_EQ(t.LastRowWithin(1e300, -1e300, 10), 1);
    EXPECT_TRUE(t.HasPointAt(1e300, -1e300));
}

}  // namespace

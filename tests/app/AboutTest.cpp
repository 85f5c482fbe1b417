/*
 * Checks how the credits markup becomes styled runs, first on small hand-written texts and then on
 * the real credits. The first test flattens the runs into short strings, so that text, size, style
 * and the splitting into runs are compared together; the second looks at the plain text line by
 * line.
 */
#include "app/AboutCredits.h"

#include <gtest/gtest.h>

#include "framework/core/Text.h"

namespace {

using app::StyledRun;
using app::WorkMarkup;

// Runs as "text@size" with "+b" / "+i" for bold and italic.
std::vector<std::string> Describe(const app::StyledText& t) {
    // A run with empty text would still appear, as "@12" for instance, so the cases expecting an
    // empty list also prove that no empty run is left behind.
    std::vector<std::string> out;
    for (const StyledRun& r : t.Runs)
        out.push_back(r.Text + "@" + std::to_string(r.Size) + (r.Bold ? "+b" : "") + (r.Italic ? "+i" : ""));
    return out;
}

// Font tags nest: after sizes 20 and 30, one closing tag returns to 20 and the next to the
// starting 12. Bold and italic are switched independently, so closing bold inside italic leaves
// italic on. Sizes are held between 0 and 999.
TEST(AboutMarkup, TagsStyleTheTextAfterThem) {
    const struct {
        const char* text;
        std::vector<std::string> runs;
    } cases[] = {
        {"a<font size=\"20\">b</font>c", {"a@12", "b@20", "c@12"}},
        {"<FONT \"14\">x", {"x@14"}},
        {"<font \"20\">a<font \"30\">b</font>c</font>d", {"a@20", "b@30", "c@20", "d@12"}},
        {"</font>x", {"x@12"}},  // nothing to restore: the text's own size
        {"<font>x", {"x@0"}},    // no size given: the default size
        {"<font \"5000\">x<font \"-3\">y", {"x@999", "y@0"}},
        {"<b>Engineering</b>", {"Engineering@12+b"}},
        {"<b>x<i>y</b>z</i>w", {"x@12+b", "y@12+b+i", "z@12+i", "w@12"}},
        {"a<br>b<B>c", {"ab@12", "c@12+b"}},
        {"a<b", {"a<b@12"}},               // a "<" without ">": the rest stays as it is
        {"a<b>c<d", {"a@12", "c<d@12+b"}},
        {"x>y<>z", {"x>yz@12"}},
        {"<<b>x>", {"x>@12"}},             // the tag runs from the first "<" to the first ">"
        {"", {}},
        {"<b></b>", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(WorkMarkup(c.text, 12)), c.runs) << c.text;
}

TEST(AboutMarkup, CreditsShowNoTags) {
    const std::string credits = app::AboutCreditsText();
    EXPECT_FALSE(credits.ends_with('\r'));
    // Ten lines in groups of three: a heading, its text, then a blank line, with the last group
    // lacking the blank.
    EXPECT_EQ(fw::CountFields(credits, "\r"), 10);
    const app::StyledText worked = WorkMarkup(credits);
    const std::string plain = worked.PlainText();
    EXPECT_EQ(plain.find_first_of("<>"), std::string::npos);
    const std::string lines[] = {fw::NthField(plain, "\r", 1), fw::NthField(plain, "\r", 4),
                                 fw::NthField(plain, "\r", 7), fw::NthField(plain, "\r", 10)};
    EXPECT_EQ(lines[0], "Engineering");
    EXPECT_EQ(lines[1], "Artwork:");
    EXPECT_EQ(lines[2], "WebSite:");
    // "email:" fills positions 0 to 5, so position 6 must exist and hold something other than a
    // space; the length is tested before that character is read.
    EXPECT_TRUE(lines[3].starts_with("email:") && lines[3].size() > 6 && lines[3][6] != ' ') << lines[3];
    EXPECT_TRUE(worked.Runs.front().Bold);
    for (int line : {3, 6, 9}) EXPECT_EQ(fw::NthField(plain, "\r", line), "");
}

}  // namespace

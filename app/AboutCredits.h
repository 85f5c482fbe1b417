// The About box's texts and its mark-up worker.
//
// The credits are a text with a few tags: "<b>", "</b>", "<i>", "</i>",
// "<font ...>" and "</font>". A tag is a "<", what follows it and the first ">"
// after it; its name is its content up to the first blank. Tags are removed from
// the text, and each changes the style of all the text after it:
//   font   the size given between the content's first two double quotes (a
//          content without them gives 0, the default size); the size in force
//          before it is kept for the matching "/font";
//   /font  back to the size kept by the latest open "font" (sizes nest); with
//          no open "font", back to the text's first size;
//   b, /b  bold on, off;   i, /i  italic on, off;
//   any other name: removed, nothing more.
// Names compare ignoring letter case. A "<" with no ">" after it ends the work:
// it and the rest of the text stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// A stretch of text in one style. Size 0 is the platform's default size.
struct StyledRun {
    std::string Text;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;

    bool SameStyle(const StyledRun& o) const { return Size == o.Size && Bold == o.Bold && Italic == o.Italic; }
};

struct StyledText {
    std::vector<StyledRun> Runs;  // no empty run; neighbours differ in style
    std::string PlainText() const;
};

// The largest text size that a font tag sets; larger values are cut to it.
constexpr int kMaxTextSize = 999;

// Works the mark-up of `text`, which starts plain at `baseSize`.
StyledText WorkMarkup(std::string_view text, int baseSize = 0);

// The About box's fixed texts.
std::string AboutAppName();        // "Velmoran"
std::string AboutAuthorLine();
// The credits: ten lines separated by a carriage return (character 13), with
// no carriage return at the end.
std::string AboutCreditsText();

}  // namespace app

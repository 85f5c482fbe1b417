/*
 * Splits tagged text into runs of equal style and supplies the About box's fixed texts. WorkMarkup
 * goes through the text once, handing the stretches between tags to a Builder, while each tag it
 * knows edits the Builder's current style. Because runs are opened only when text arrives, tags
 * with nothing between them leave no trace in the result.
 */
#include "app/AboutCredits.h"

#include <algorithm>
#include <iterator>

#include "framework/core/Text.h"

namespace app {

namespace {

// The size that a font tag's content asks for.
int FontSize(std::string_view content) {
    // Only the quotes count, not the attribute's name: font size="1200" is read as 1200 and cut to
    // 999.
    const size_t first = content.find('"');
    if (first == std::string_view::npos) return 0;
    const size_t second = content.find('"', first + 1);
    if (second == std::string_view::npos) return 0;
    const int32_t size = fw::ToInt32(fw::Val(content.substr(first + 1, second - first - 1)));
    return std::clamp<int32_t>(size, 0, kMaxTextSize);
}

class Builder {
public:
    explicit Builder(int size) { style_.Size = size; }

    StyledRun& Style() { return style_; }

    void Add(std::string_view text) {
        if (text.empty()) return;
        // Compares with the last run, not with the last tag, so "a<b></b>c" stays one run, "ac".
        if (out_.Runs.empty() || !out_.Runs.back().SameStyle(style_)) {
            StyledRun run = style_;
            run.Text.clear();
            out_.Runs.push_back(std::move(run));
        }
        out_.Runs.back().Text += text;
    }

    StyledText Take() { return std::move(out_); }

private:
    StyledRun style_;
    StyledText out_;
};

}  // namespace

std::string StyledText::PlainText() const {
    std::string text;
    for (const StyledRun& run : Runs) text += run.Text;
    return text;
}

StyledText WorkMarkup(std::string_view text, int baseSize) {
    Builder out(baseSize);
    std::vector<int> savedSizes;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('<', pos);
        if (open == std::string_view::npos) break;
        // The first ">" ends the tag: in "1 < 2 <b>x" the tag is "< 2 <b>" with an empty name,
        // which leaves "1 x", not bold.
        const size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;  // no end: the rest stays as it is
        // Must come before the tag is worked, because Add uses the style in force at the call.
        out.Add(text.substr(pos, open - pos));
        const std::string_view content = text.substr(open + 1, close - open - 1);
        const std::string_view name = content.substr(0, content.find(' '));
        StyledRun& style = out.Style();
        if (fw::SameText(name, "font")) {
            // With base size 0, sizes 20 and then 30 opened and closed in turn give 20, 30, 20, 0.
            savedSizes.push_back(style.Size);
            style.Size = FontSize(content);
        } else if (fw::SameText(name, "/font")) {
            if (savedSizes.empty()) {
                style.Size = baseSize;
            } else {
                style.Size = savedSizes.back();
                savedSizes.pop_back();
            }
        } else if (fw::SameText(name, "b")) {
            style.Bold = true;
        } else if (fw::SameText(name, "/b")) {
            // Bold and italic are plain flags that don't nest: one closing tag ends them however
            // many were opened.
            style.Bold = false;
        } else if (fw::SameText(name, "i")) {
            style.Italic = true;
        } else if (fw::SameText(name, "/i")) {
            style.Italic = false;
        }
        pos = close + 1;
    }
    // Adds what follows the last tag, or everything from an unclosed "<" on with the text before
    // it.
    out.Add(text.substr(pos));
    return out.Take();
}

std::string AboutAppName() { return "Velmoran"; }

std::string AboutAuthorLine() { return "\u00A9 The Velmoran developers"; }

std::string AboutCreditsText() {
    const char* const lines[] = {
        "<b>Engineering</b>",
        "The Velmoran developers",
        "",
        "<b>Artwork:</b>",
        "The Velmoran developers",
        "",
        "<b>WebSite:</b>",
        "https://velmoran.example.org",
        "",
        "<b>email:</b>contact@velmoran.example.org",
    };
    std::string text = lines[0];
    for (size_t i = 1; i < std::size(lines); ++i) {
        text += '\r';
        text += lines[i];
    }
    return text;
}

}  // namespace app

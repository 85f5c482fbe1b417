// Opening damaged and special files: each opens as far as it can be read and
// says what was not read, or is refused with a message; none hangs or eats
// the memory; and a damaged document saved again is a valid document that
// holds no link the file did not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "app/Translation.h"
#include "document/DocumentFile.h"
#include "document/DocumentMessages.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "tests/framework/SpecialFiles.h"

namespace {

using filetest::AppFolder;
using filetest::GlobalsGuard;
using filetest::Window;
namespace df = DocumentFile;

// A square of four points: 1-2 crossing "1", 2-3 crossing "2", 3-4 wall "3",
// 1-4 oriented crossing "R"; a few settings of each header line that the
// cases look at.
struct Source {
    Window w;
    // Nine lines in all: 1 to 5 are the header and 6 to 9 the points, so point p stands on line p
    // + 5. The damage cases below count on this numbering.
    std::vector<std::string> lines;  // the document's lines, from line 1
    Source() {
        w.AddPoint(10, 10);
        w.AddPoint(20, 10);
        w.AddPoint(20, 20);
        w.AddPoint(10, 20);
        GraphTable& t = w.doc.ListBoxPointsGraphe;
        for (auto [p, q, c] : {std::tuple{1, 2, '1'}, {2, 3, '2'}, {3, 4, '3'}, {1, 4, 'R'}}) {
            // Each link is stored at both of its ends, once in the link string of p and once in
            // that of q. The two must hold the same code, or the reader counts the link as a
            // disagreement.
            t.SetLinkCode(p, q, c);
            t.SetLinkCode(q, p, c);
        }
        w.doc.LargeurBande = 7;                                // line 1
        w.doc.CouleurPolygonesGrapheStart = fw::Color(1, 2, 3);  // line 2
        w.doc.PourcentageSaturation = 30;                       // line 3
        const std::string text = df::TexteDocument(w.doc, "bad.vmn");
        // Copied into strings of their own, because `text` is gone once the constructor returns.
        for (std::string_view l : df::DecouperLignes(text)) lines.emplace_back(l);
    }
    std::string Text(const std::vector<std::string>& ls) const {
        // Every line gets its line break, the last one too, so a case that cuts characters off the
        // end takes this break away first.
        std::string t;
        for (const std::string& l : ls) t += l + "\n";
        return t;
    }
    std::string Whole() const { return Text(lines); }
    // The lines with line n (from 1) replaced by `with`.
    std::string With(int n, const std::string& with) const {
        // Works on a copy, so one Source can serve all the cases. n must lie between 1 and the
        // number of lines, as it is not checked.
        std::vector<std::string> ls = lines;
        ls[static_cast<size_t>(n - 1)] = with;
        return Text(ls);
    }
    std::string Without(std::initializer_list<int> ns) const {
        std::vector<std::string> ls;
        for (size_t i = 0; i < lines.size(); ++i)
            if (std::find(ns.begin(), ns.end(), static_cast<int>(i) + 1) == ns.end()) ls.push_back(lines[i]);
        return Text(ls);
    }
    std::string Inserted(int before, const std::string& line) const {
        std::vector<std::string> ls = lines;
        ls.insert(ls.begin() + (before - 1), line);
        return Text(ls);
    }
    // Line 1 with field n (from 1) set to `text`; field 2 is the point count.
    std::string Line1(const std::string& text, size_t n = 2) const {
        // Taken apart at each "*" and joined again with the same number of separators, so only
        // field n differs. Line1("9") turns the point count 4 into 9 and leaves the other fields
        // where they were.
        const std::vector<std::string_view> fields = fw::SplitFields(lines[0], "*");
        std::string l1;
        for (size_t i = 0; i < fields.size(); ++i)
            l1 += (i + 1 == n ? text : std::string(fields[i])) + (i + 1 < fields.size() ? "*" : "");
        return l1;
    }
    std::string Count(const std::string& count) const { return With(1, Line1(count)); }
};

// Each entry is "x;y;codes", and the code at position q is the link to point q. In "10;10;010R"
// point 1 has code 1 towards point 2 and R towards point 4, and point 4 answers with the R that
// opens "R030".
const std::vector<std::string> kWhole = {"10;10;010R", "20;10;1020", "20;20;0203", "10;20;R030"};
// Builds the exact text expected for a damaged document. `lines` holds the detail sentences with a
// break between them but none after the last, since the closing sentence brings its own.
std::string Report(const std::string& lines, const std::string& name = "bad.vmn") {
    return "The document \"" + name + "\" is damaged: what could be read has been opened.\n" + lines +
           "\nSave will ask where to save it, so that the damaged file stays as it is.";
}

// What a read did, as the child that ran it tells it.
struct Outcome {
    bool opened = false;
    std::vector<std::string> messages;
    std::vector<std::string> graph;
    // True when the window still has an open file after the read, that is, when Save would write
    // to that file without asking.
    bool keepsFile = false;
    std::string settings;  // LargeurBande | polygon start colour | saturation
};

// Puts the separator after each item, the last one included. An empty list then gives an empty
// text, and a list with one empty item gives a lone separator, so Split can tell the two apart.
std::string Join(const std::vector<std::string>& v, char sep) {
    std::string s;
    for (const std::string& x : v) s += x + sep;
    return s;
}
// The reverse of Join: an item counts only once its separator has been found, so text after the
// last separator is dropped. Output that breaks off in the middle of a field therefore yields too
// few parts instead of a false one.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> v;
    size_t at = 0, next;
    while ((next = s.find(sep, at)) != std::string::npos) {
        v.push_back(s.substr(at, next - at));
        at = next + 1;
    }
    return v;
}

// Opens `file` in a fresh window, in a child process given 10 seconds and 1 GB
// (as an ordinary user when asked), and brings back what happened.
Outcome OpenBounded(const fw::FolderItem& file, bool asOrdinaryUser = false) {
    const fwtest::BoundedRun run = fwtest::RunBounded(
        [&](std::string& out) {
            // The title is set to a known name, so that the parent can check that a refused file
            // leaves it alone.
            Window w("Before.vmn");
            const bool opened = df::OuvrirDocument(w.doc, file);
            const fw::Color c = w.doc.CouleurPolygonesGrapheStart;
            // The child can only send back text, so it writes six fields, each closed by \x1e,
            // with \x1d closing the items inside the two lists. These control characters are used
            // because the messages themselves contain line breaks, quotes and semicolons.
            out = std::string(opened ? "1" : "0") + '\x1e' + Join(w.messages, '\x1d') + '\x1e' +
                  Join(w.Graph(), '\x1d') + '\x1e' + (w.doc.FichierOuvert.empty() ? "0" : "1") + '\x1e' +
                  fw::Str(w.doc.LargeurBande) + "|" + fw::Str(c.Red()) + "/" + fw::Str(c.Green()) + "/" +
                  fw::Str(c.Blue()) + "|" + fw::Str(w.doc.PourcentageSaturation) + '\x1e' + w.doc.Title + '\x1e';
            return 0;
        },
        10, size_t{1} << 30, asOrdinaryUser);
    Outcome o;
    // EXPECT is used and not ASSERT, because ASSERT returns without a value and this function has
    // to return an Outcome.
    EXPECT_FALSE(run.timedOut) << file.Path() << ": the reader did not finish within 10 seconds";
    EXPECT_EQ(run.exitCode, 0) << file.Path() << ": the reader died (memory?)";
    const std::vector<std::string> parts = Split(run.output, '\x1e');
    // A child that was stopped or died leaves fewer than six fields. The default Outcome has no
    // messages, so the caller's comparison with an expected message fails as well.
    if (parts.size() != 6) return o;
    o.opened = parts[0] == "1";
    o.messages = Split(parts[1], '\x1d');
    o.graph = Split(parts[2], '\x1d');
    o.keepsFile = parts[3] == "1";
    o.settings = parts[4];
    if (!o.opened) {
        EXPECT_EQ(parts[5], "Before.vmn") << file.Path() << ": a refused file leaves the window's title";
    }
    return o;
}

struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> graph;
    std::string message;  // empty: opens whole, without a word
    std::string settings = "7|1/2/3|30";
};

// Shared by two tests: one checks what is read and reported, the other that the result can be
// saved as a valid document. Each new case therefore has to satisfy both, and must be one that
// still opens.
std::vector<Case> DamagedCases(const Source& s) {
    const std::string l9 = s.lines[8];
    return {
        {"whole", s.Whole(), kWhole, ""},
        {"blank lines between the lines",
         "\n  \n" + fw::ReplaceAll(s.Whole(), "\n", "\n\n\t\n"), kWhole, ""},
        {"header line 5 deleted", s.Without({5}), kWhole, ""},
        {"a code in lower case", s.With(6, "10*10*010r*/"), kWhole, ""},
        {"cut inside the last point's links", s.Whole().substr(0, s.Whole().size() - 5), kWhole,
         Report("Damaged lines, read as far as they go: 9.\n"
                "Links whose two ends disagreed, set from the lower-numbered point: 1.")},
        {"cut after a whole point line", s.Text({s.lines.begin(), s.lines.begin() + 7}),
         {"10;10;01", "20;10;10"}, Report("Points read: 2 of 4.")},
        {"cut inside a point's coordinates", s.Text({s.lines.begin(), s.lines.begin() + 7}) + "20*",
         {"10;10;01", "20;10;10"},
         Report("Points read: 2 of 4.\nLines that could not be read and were left out: 8.")},
        {"cut inside header line 1", s.lines[0].substr(0, 60), {},
         Report("Points read: 0 of 4.\n"
                "Missing header lines: 2, 3 (their settings take their default values).\n"
                "Damaged lines, read as far as they go: 1."),
         "7|0/0/0|0"},
        {"header line 2 deleted", s.Without({2}), kWhole,
         Report("Missing header lines: 2 (their settings take their default values)."), "7|0/0/0|30"},
        {"header lines 3 and 4 deleted", s.Without({3, 4}), kWhole,
         Report("Missing header lines: 3 (their settings take their default values)."), "7|1/2/3|0"},
        {"header line 1 deleted", s.Without({1}), kWhole,
         Report("Point count in the header: \"\"; point lines in the file: 4; all of them were read.\n"
                "Missing header lines: 1 (their settings take their default values)."),
         "0|1/2/3|30"},
        {"header line 2 twice", s.Inserted(3, s.lines[1]), kWhole,
         Report("Lines that could not be read and were left out: 3.")},
        {"a count above the point lines", s.Count("9"), kWhole, Report("Points read: 4 of 9.")},
        {"a count below the point lines", s.Count("2"), kWhole,
         Report("Point count in the header: \"2\"; point lines in the file: 4; all of them were read.")},
        {"a count that is no number", s.Count("x"), kWhole,
         Report("Point count in the header: \"x\"; point lines in the file: 4; all of them were read.")},
        {"a code the format does not have", s.With(6, "10*10*0X0R*/"),
         {"10;10;000R", "20;10;0020", "20;20;0203", "10;20;R030"},
         Report("Link codes that the format does not have, dropped: 1.\n"
                "Links whose two ends disagreed, set from the lower-numbered point: 1.")},
        // Each multi-byte character is one position: the codes after it keep
        // their points (read as bytes, point 2's "2" would land on point 4, and
        // point 3's "3" beyond the graph).
        {"multi-byte characters in link strings",
         s.Text({s.lines[0], s.lines[1], s.lines[2], s.lines[3], s.lines[4], s.lines[5], "20*10*1\xc3\xa9" "20*/",
                 "20*20*02\xe2\x82\xac" "3*/", s.lines[8]}),
         kWhole, Report("Link codes that the format does not have, dropped: 2.")},
        {"a link of a point to itself", s.With(8, "20*20*0213*/"), kWhole,
         Report("Links of a point to itself, dropped: 1.")},
        {"a line added between two point lines", s.Inserted(8, "@@ not a point @@"), kWhole,
         Report("Lines that could not be read and were left out: 8.")},
        {"a point line replaced by another text", s.With(8, "@@ not a point @@"),
         {"10;10;01R", "20;10;100", "10;20;R00"},
         Report("Points read: 3 of 4.\nLines that could not be read and were left out: 8.")},
        {"a point line with a field too many", s.With(6, "10*10*010R*extra*/"), kWhole,
         Report("Damaged lines, read as far as they go: 6.")},
        {"coordinates that are no number", s.With(7, "abc*10*1020*/"),
         {"10;10;010R", "0;10;1020", "20;20;0203", "10;20;R030"},
         Report("Damaged lines, read as far as they go: 7.")},
        {"a point line without its end", s.With(9, l9.substr(0, l9.size() - 2)), kWhole,
         Report("Damaged lines, read as far as they go: 9.")},
    };
}

TEST(DamagedDocuments, OpenAsFarAsTheyCanBeReadAndSayWhatWasNot) {
    AppFolder app;
    GlobalsGuard globals;
    // The expected reports are written in English, so the language is fixed before the first read;
    // the child process takes it over.
    Globals::LangueCompilation = "english";
    const Source s;
    for (const Case& c : DamagedCases(s)) {
        const Outcome o = OpenBounded(app.Write("bad.vmn", c.content));
        EXPECT_TRUE(o.opened) << c.name;
        EXPECT_EQ(o.graph, c.graph) << c.name;
        // The whole list is compared, so a second message would fail the case just as a wrong one
        // would.
        EXPECT_EQ(o.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.name;
        EXPECT_EQ(o.settings, c.settings) << c.name;
        // A document read whole is the window's file; a damaged one is not, so
        // that no save writes what was read over the whole file.
        EXPECT_EQ(o.keepsFile, c.message.empty()) << c.name;
    }
}

TEST(DamagedDocuments, SpecialAndUnreadableFilesAreRefusedWithTheReason) {
    AppFolder app;
    GlobalsGuard globals;
    Globals::LangueCompilation = "english";
    const std::filesystem::path& p = app.Path();
    std::string many = Source().Line1("12000") + "\nFin 2 ligne\nFin 3 ligne\nFin 4 ligne\n";
    for (int i = 0; i < 12000; ++i) many += "1*1*0*/\n";
    app.Write("empty.vmn", "");
    app.Write("blank.vmn", "\n  \n\n");
    // The length 17 is passed because the bytes include zeros: built from the literal alone, the
    // string would end before the first of them, after 8 bytes.
    app.Write("binary.vmn", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR*", 17));
    app.Write("text.vmn", "hello\nworld\n");
    app.Write("many.vmn", many);
    // Nobody ever writes to this pipe, so a reader that simply opened it would wait without end;
    // the 10 seconds of OpenBounded turn that into a failure.
    ASSERT_TRUE(fwtest::MakeFifo(p / "x.vmn"));
    // The device delivers bytes for as long as it is read, so reading to the end would run into
    // the memory limit.
    ASSERT_TRUE(fwtest::MakeLink("/dev/zero", p / "zero.vmn"));
    std::filesystem::create_directory(p / "dir.vmn");
    // The target "gone.vmn" is not created, which leaves the link dangling. The expected message
    // differs from that for "absent.vmn", where there is no link either.
    ASSERT_TRUE(fwtest::MakeLink(p / "gone.vmn", p / "dangling.vmn"));
    ASSERT_TRUE(fwtest::MakeLink(p / "loop.vmn", p / "loop.vmn"));
    // The temporary stream is closed at the end of this statement, so the byte is on file before
    // the next line stretches it to one byte over the limit.
    std::ofstream(p / "huge.vmn", std::ios::binary).put('x');
    std::filesystem::resize_file(p / "huge.vmn", df::kMaxFileBytes + 1);
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"empty.vmn", "The file \"empty.vmn\" is not a Velmoran document."},
        {"blank.vmn", "The file \"blank.vmn\" is not a Velmoran document."},
        {"binary.vmn", "The file \"binary.vmn\" is not a Velmoran document."},
        {"text.vmn", "The file \"text.vmn\" is not a Velmoran document."},
        {"many.vmn", "The document \"many.vmn\" cannot be opened: it holds more points (12000) than a graph may hold "
                     "(10000)."},
        {"x.vmn", "\"x.vmn\" is not an ordinary file (it is a pipe, a device or a socket) and is not read."},
        {"zero.vmn", "\"zero.vmn\" is not an ordinary file (it is a pipe, a device or a socket) and is not read."},
        {"dir.vmn", "\"dir.vmn\" is a folder, not a document."},
        {"dangling.vmn", "The file \"dangling.vmn\" is a symbolic link to a file that does not exist."},
        {"loop.vmn", "The file \"loop.vmn\" cannot be opened: its symbolic links lead round in a loop."},
        {"absent.vmn", "The file \"absent.vmn\" does not exist."},
        {"huge.vmn", "The document \"huge.vmn\" is too large to be opened: a document file holds at most 256 MB."},
    };
    for (const auto& c : cases) {
        // Given by path and not through Write, because several of these are links, a folder, a
        // pipe or, for "absent.vmn", nothing at all.
        const Outcome o = OpenBounded(fw::FolderItem(p / c.name));
        EXPECT_FALSE(o.opened) << c.name;
        EXPECT_TRUE(o.graph.empty()) << c.name;
        EXPECT_EQ(o.messages, std::vector<std::string>{c.message}) << c.name;
    }
    // A document whose backdrop picture is the FIFO or the device opens, without
    // the picture and without waiting.
    for (const char* picture : {"x.vmn", "zero.vmn"}) {
        const Source s;
        const Outcome o = OpenBounded(app.Write("backdrop.vmn", s.With(1, s.Line1((p / picture).string(), 54))));
        EXPECT_TRUE(o.opened) << picture;
        EXPECT_EQ(o.graph, kWhole) << picture;
    }
    // A file the user may not read, read as an ordinary user.
    VM_UTILISATEUR_ORDINAIRE_REQUIS();
    app.Write("locked.vmn", Source().Whole());
    // The superuser reads files whatever their permission bits, so the refusal only shows when the
    // child runs as an ordinary user, which the second argument below asks for.
    std::filesystem::permissions(p / "locked.vmn", std::filesystem::perms::none);
    const Outcome o = OpenBounded(fw::FolderItem(p / "locked.vmn"), true);
    EXPECT_FALSE(o.opened);
    EXPECT_EQ(o.messages,
              std::vector<std::string>{
                  "The file \"locked.vmn\" cannot be read: you do not have permission to read it."});
}

// Files of hundreds of megabytes that are damaged in ways that could make a
// reader keep a piece for every line or every field.
TEST(DamagedDocuments, LargeDamagedFilesAreReadWithinTheMemoryBound) {
    AppFolder app;
    GlobalsGuard globals;
    Globals::LangueCompilation = "english";
    const Source s;
    const std::string header = s.Text({s.lines.begin(), s.lines.begin() + 5});
    constexpr size_t kSize = 100u << 20;
    // `line` repeated to about kSize bytes after `before`.
    auto repeated = [](const std::string& before, const std::string& line) {
        std::string t = before;
        // Reserving first avoids the regrowth that would hold two large copies at once. The
        // repeated part may pass kSize by less than one line.
        t.reserve(before.size() + kSize);
        while (t.size() - before.size() < kSize) t += line;
        return t;
    };
    const struct {
        const char* name;
        // A function and not a finished text, so that each file is built when its turn comes and
        // the four large texts do not exist together.
        std::function<std::string()> content;
        bool opens;
        std::string message;  // empty: any one message
    } cases[] = {
        {"blank.vmn", [&] { return header + std::string(kSize, '\n'); }, true, Report("Points read: 0 of 4.", "blank.vmn")},
        {"junk.vmn", [&] { return repeated(header, "x\n"); }, false,
         "The file \"junk.vmn\" is not a Velmoran document."},
        {"points.vmn", [&] { return repeated(header, "1*1*0*/\n"); }, false,
         "The document \"points.vmn\" cannot be opened: it holds more points (13107200) than a graph may hold "
         "(10000)."},
        {"stars.vmn", [&] { return s.lines[0].substr(0, 12) + std::string(kSize, '*') + "\n"; }, true, ""},
    };
    for (const auto& c : cases) {
        // The child that reads shares this process's memory: nothing large is
        // kept here while it runs.
        const fw::FolderItem f = app.Write(c.name, c.content());
        const Outcome o = OpenBounded(f);
        // Removed at once, so that the four files do not fill the disk together.
        std::filesystem::remove(app.Path() / c.name);
        EXPECT_EQ(o.opened, c.opens) << c.name;
        // Stops here if there is no message, since messages[0] is read next.
        ASSERT_EQ(o.messages.size(), 1u) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(o.messages[0], c.message) << c.name;
        }
    }
}

// A valid document: the five header lines by their marks, the announced count
// of point lines, each "X*Y*links*/" with one code of the format per point,
// no point linked to itself, both ends of every link alike.
::testing::AssertionResult ValidDocument(const std::string& text) {
    // Checks the text itself and not through the reader, which is forgiving: a fault that the
    // reader repairs in silence would otherwise go unseen.
    const auto lines = df::DecouperLignes(text);
    if (lines.size() < 5) return ::testing::AssertionFailure() << "fewer than five lines";
    for (int k = 1; k <= 5; ++k) {
        const std::string mark = "Fin " + std::to_string(k) + " ligne";
        if (!lines[static_cast<size_t>(k - 1)].ends_with(mark)) return ::testing::AssertionFailure() << "line " << k;
    }
    // What remains after the header counts as points, so a stray line at the end shows up as a
    // wrong count.
    const size_t n = lines.size() - 5;
    if (fw::NthField(lines[0], "*", 2) != std::to_string(n)) return ::testing::AssertionFailure() << "count";
    std::vector<std::string> links;
    for (size_t i = 0; i < n; ++i) {
        const std::string_view l = lines[5 + i];
        if (std::count(l.begin(), l.end(), '*') != 3 || !l.ends_with("*/"))
            return ::testing::AssertionFailure() << "point line " << i + 1;
        links.push_back(fw::NthField(l, "*", 3));
        // Has to come before the tests on single codes: links[p][q] below is only within bounds
        // because every string is known to hold n codes.
        if (links.back().size() != n) return ::testing::AssertionFailure() << "length of point " << i + 1;
        if (links.back().find_first_not_of("01234RSTUVW") != std::string::npos)
            return ::testing::AssertionFailure() << "code of point " << i + 1;
        if (links.back()[i] != '0') return ::testing::AssertionFailure() << "point " << i + 1 << " linked to itself";
    }
    // Pairs with q > p are enough, since each comparison covers both ends and the diagonal has
    // been checked above.
    for (size_t p = 0; p < n; ++p)
        for (size_t q = p + 1; q < n; ++q)
            if (links[p][q] != links[q][p]) return ::testing::AssertionFailure() << "link " << p + 1 << "-" << q + 1;
    return ::testing::AssertionSuccess();
}

TEST(DamagedDocuments, SavedAgainTheyAreValidAndHoldNoLinkTheFileDidNotHave) {
    AppFolder app;
    GlobalsGuard globals;
    const Source s;
    // The links of the whole document, by the coordinates of their two ends.
    std::map<std::pair<std::string, std::string>, char> original;
    // Points are known by the first five characters of their text, such as "10;20", and not by
    // number, because numbers shift when a damaged point is left out. This works because every
    // source coordinate has two digits.
    for (int p = 1; p <= 4; ++p)
        for (int q = 1; q <= 4; ++q)
            if (const char c = s.w.doc.ListBoxPointsGraphe.LinkCode(p, q); c != '0')
                original[{s.w.Graph()[p - 1].substr(0, 5), s.w.Graph()[q - 1].substr(0, 5)}] = c;
    for (const Case& c : DamagedCases(s)) {
        const fw::FolderItem bad = app.Write("bad.vmn", c.content);
        Window w;
        ASSERT_TRUE(df::OuvrirDocument(w.doc, bad)) << c.name;
        // Save asks for a file when the one read was damaged, and leaves it
        // byte for byte.
        bool asked = false;
        const fw::FolderItem again = app.Item("again.vmn");
        // The function passed in stands for the file chooser. It notes that it was called and
        // answers with "again.vmn", so `asked` tells whether Save had a file of its own to write
        // to.
        ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "Save", [&](std::string_view) {
            asked = true;
            return again;
        })) << c.name;
        // Silence on opening and a save without a question must go together: a document read whole
        // is saved straight back to its file.
        EXPECT_EQ(asked, !c.message.empty()) << c.name;
        if (asked) {
            EXPECT_EQ(app.Read("bad.vmn"), c.content) << c.name;
        }
        // Without a question the save went to "bad.vmn" itself, so the result is looked for there.
        const std::string saved = app.Read(asked ? "again.vmn" : "bad.vmn");
        EXPECT_TRUE(ValidDocument(saved)) << c.name;
        Window reread;
        ASSERT_TRUE(df::OuvrirDocument(reread.doc, fw::FolderItem(app.Path() / (asked ? "again.vmn" : "bad.vmn"))));
        // What has been saved must open without a report, even when the document that it came from
        // was damaged.
        EXPECT_TRUE(reread.messages.empty()) << c.name << ": " << (reread.messages.empty() ? "" : reread.messages[0]);
        const std::vector<std::string> g = reread.Graph();
        const GraphTable& t = reread.doc.ListBoxPointsGraphe;
        for (int p = 1; p <= t.ListCount(); ++p) {
            for (int q : t.Links(p)) {
                const std::string a = g[static_cast<size_t>(p - 1)].substr(0, 5);
                const std::string b = g[static_cast<size_t>(q - 1)].substr(0, 5);
                // A lost x is read as 0, so "0;10;1020" gives "0;10;", with the semicolon at
                // position 1 where the source points have it at 2. Such a point has no entry in
                // `original` and is passed over.
                if (a.find(';') == 1 || b.find(';') == 1) continue;  // a point whose coordinates were lost
                auto it = original.find({a, b});
                // Damage may lose links, so nothing is said of missing ones; what fails is a link
                // between two points that had none, or one whose code has changed.
                EXPECT_TRUE(it != original.end() && it->second == t.LinkCode(p, q))
                    << c.name << ": link " << a << " - " << b << " is not in the file";
            }
        }
        // Cleared between cases, so that no case can read the file that an earlier one saved.
        // Removing a file that is not there is no error.
        std::filesystem::remove(app.Path() / "again.vmn");
    }
}

// The reader takes every graph that the editor can make, and nothing more:
// a graph at the bound of points reopens whole, one point more is refused.
TEST(DamagedDocuments, AGraphAtTheBoundOfPointsReopensAndOneMoreIsRefused) {
    AppFolder app;
    GlobalsGuard globals;
    Globals::LangueCompilation = "english";
    // The two sizes sit on either side of the limit, 10000 and 10001, so a bound that is off by
    // one fails one of the passes.
    for (const int n : {GraphTable::kMaxPoints, GraphTable::kMaxPoints + 1}) {
        Window a;
        GraphTable& t = a.doc.ListBoxPointsGraphe;
        // A link string needs one code for each point, so it is n characters long and starts with
        // no links at all.
        const std::string zeros(static_cast<size_t>(n), '0');
        for (int r = 0; r < n; ++r) {
            // Lays the points out 100 to a row, 30 apart: r = 99 gives (2970, 0) and r = 100 gives
            // (0, 30).
            t.AddRow(fw::Str(r % 100 * 30));
            t.SetCell(r, 1, fw::Str(r / 100 * 30));
            t.SetCell(r, 2, zeros);
        }
        for (int p = 1; p < n; p += 2) {  // a chain of links, codes of every kind
            const char code = "1234RSTUVW"[p % 10];
            // p + 1 stays within the graph because the loop stops at p < n; with 10001 points the
            // last pair is 9999 and 10000, and the last point has no link.
            t.SetLinkCode(p, p + 1, code);
            t.SetLinkCode(p + 1, p, code);
        }
        const std::string text = df::TexteDocument(a.doc, "big.vmn");
        Window b;
        // Reads straight from memory; the item supplies the name that appears in the refusal.
        const bool opened = df::OuvrirDocumentDepuisTexte(b.doc, text, app.Item("big.vmn"));
        if (n <= GraphTable::kMaxPoints) {
            ASSERT_TRUE(opened);
            EXPECT_TRUE(b.messages.empty());
            EXPECT_EQ(b.doc.ListBoxPointsGraphe.ListCount(), n);
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts on a failure,
            // and with 10000 link strings of 10000 codes each runs to about 100 MB.
            EXPECT_TRUE(df::TexteDocument(b.doc, "big.vmn") == text) << "read back as it was written";
        } else {
            EXPECT_FALSE(opened);
            EXPECT_EQ(b.messages, std::vector<std::string>{"The document \"big.vmn\" cannot be opened: it holds more "
                                                           "points (10001) than a graph may hold (10000)."});
        }
    }
}

// Points as far out as the editor takes them (the grid step scaling a
// drawing from step 1 to step 1000) read back where they were.
TEST(DamagedDocuments, CoordinatesTheEditorMakesReadBackUnchanged) {
    AppFolder app;
    GlobalsGuard globals;
    Window a;
    a.AddPoint(8191.5, 16000);
    a.AddPoint(-3.25, 12000, true);
    // Multiplies the coordinates by 1000, which takes 8191.5 to 8191500 and 16000 to 16 million.
    HomothetieGraphe(a.doc, 1000);
    const std::string text = df::TexteDocument(a.doc, "far.vmn");
    Window b;
    ASSERT_TRUE(df::OuvrirDocumentDepuisTexte(b.doc, text, app.Item("far.vmn")));
    EXPECT_TRUE(b.messages.empty());
    EXPECT_EQ(b.Graph(), a.Graph());
    // Pins the figures themselves, as the comparison above would also pass if both graphs were
    // wrong in the same way. The y of 16 million is expected in exponent form, 1.6e+07.
    EXPECT_EQ(b.Graph()[0], "8191500;1.6e+07;01");
}

TEST(DamagedDocuments, TheMessagesSpeakEveryInterfaceLanguage) {
    GlobalsGuard globals;
    DocumentMessages::Degats d;
    // The numbers 2 and 8 are searched for in every translation below, so they have to match the
    // values looked up there.
    d.PointsLus = 2;
    d.PointsAttendus = 4;
    d.LignesIllisibles = {8};
    // Builds the messages anew on each call, in the language set at that moment. The order counts:
    // the checks below use positions 0, 8 and 10 for the damaged document, the excess of points
    // and the point limit.
    auto all = [&] {
        return std::vector<std::string>{DocumentMessages::DocumentEndommage("bad.vmn", d),
                                        DocumentMessages::PasUnFichierOrdinaire("x.vmn"),
                                        DocumentMessages::EstUnDossier("dir.vmn"),
                                        DocumentMessages::LienMort("l.vmn"),
                                        DocumentMessages::BoucleDeLiens("l.vmn"),
                                        DocumentMessages::AccesRefuse("l.vmn"),
                                        DocumentMessages::FichierAbsent("l.vmn"),
                                        DocumentMessages::PasUnDocument("l.vmn"),
                                        DocumentMessages::TropDePoints("l.vmn", 12000, 10000),
                                        DocumentMessages::DocumentTropGrand("l.vmn", 256),
                                        DocumentMessages::LimiteDePoints(10000)};
    };
    Globals::LangueCompilation = "english";
    const std::vector<std::string> english = all();
    // Holds the English texts from the start, so a translation that was left in English is caught
    // as well as one shared by two languages.
    std::set<std::string> seen(english.begin(), english.end());
    for (std::string_view code : ModuleTraduction::LanguageCodes()) {
        Globals::LangueCompilation = std::string(code);
        const std::vector<std::string> texts = all();
        for (size_t k = 0; k < texts.size(); ++k) {
            if (code != "english") {
                EXPECT_NE(texts[k], english[k]) << code << " has no text of its own for message " << k;
                // insert reports false when the text is already there. Several messages take the
                // same name "l.vmn", so they can only differ by their wording, and two messages of
                // one language with equal texts fail too.
                EXPECT_TRUE(seen.insert(texts[k]).second) << code << ": message " << k << " is another language's";
            }
            EXPECT_TRUE(fw::IsValidUtf8(texts[k])) << code << " " << k;
        }
        // The names and numbers reach every language's text.
        EXPECT_NE(texts[0].find("\"bad.vmn\""), std::string::npos) << code;
        EXPECT_NE(texts[0].find('2'), std::string::npos) << code;
        EXPECT_NE(texts[0].find('8'), std::string::npos) << code;
        EXPECT_NE(texts[8].find("12000"), std::string::npos) << code;
        EXPECT_NE(texts[10].find("10000"), std::string::npos) << code;
    }
    // A language without texts of its own reads English.
    Globals::LangueCompilation = "klingon";
    EXPECT_EQ(all(), english);
}

}  // namespace

/*
 * Checks the list of recent files: its order, its binary file format, and how it reads damaged
 * data. Adding puts a file at the front; saving writes one record per entry in list order, and
 * loading reads them back in that order. A record's reference holds a path relative to the
 * executable's folder, a zero byte, and the absolute path. Helpers build such records by hand,
 * including ones with a false length, so the reader is tested apart from the writer.
 */
#include "app/RecentItems.h"

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "framework/core/Text.h"

namespace {

namespace fs = std::filesystem;
using fw::FolderItem;
using RecentItems::List;

// The executable that references are made relative to, in these tests.
const FolderItem kBase = FolderItem::FromPath("/app/velmoran");

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// One record built by hand: [L][name][N little-endian][reference], N as given.
std::string RecordWithLength(std::string_view name, std::string_view reference, uint32_t n) {
    std::string r;
    // The name's length is a single byte, so names passed here may have at most 255 bytes.
    r += static_cast<char>(name.size());
    r += name;
    // Lowest byte first: a length of 0x21 becomes 21 00 00 00.
    for (int shift : {0, 8, 16, 24}) r += static_cast<char>((n >> shift) & 0xFF);
    r += reference;
    return r;
}

std::string Record(std::string_view name, std::string_view reference) {
    return RecordWithLength(name, reference, static_cast<uint32_t>(reference.size()));
}

// A reference that holds only the absolute path.
std::string Absolute(std::string_view path) { return std::string(1, '\0') + std::string(path); }

std::vector<FolderItem> Items(std::initializer_list<const char*> list) {
    std::vector<FolderItem> out;
    for (const char* p : list) out.push_back(FolderItem::FromPath(p));
    return out;
}

// Each Add goes to the front, so the list ends up in the reverse of the order given here.
List Of(std::initializer_list<const char*> oldestFirst) {
    List list;
    for (const char* p : oldestFirst) list.Add(FolderItem::FromPath(p));
    return list;
}

TEST(RecentItems, NewestFirstAndEachFileOnce) {
    List list = Of({"/docs/a.vmn", "/docs/b.vmn"});
    EXPECT_EQ(list.Items(), Items({"/docs/b.vmn", "/docs/a.vmn"}));
    list.Add(FolderItem::FromPath("/docs/a.vmn"));  // opened again: moves to the top, held once
    EXPECT_EQ(list.Items(), Items({"/docs/a.vmn", "/docs/b.vmn"}));
    // The path has to be normalised before it is compared, or b.vmn would be held twice.
    list.Add(FolderItem::FromPath("/docs/./sub/../b.vmn"));  // the same file by another spelling
    EXPECT_EQ(list.Items(), Items({"/docs/b.vmn", "/docs/a.vmn"}));
    list.Add(FolderItem());  // nil: nothing
    list.Remove(FolderItem::FromPath("/docs/a.vmn"));
    list.Remove(FolderItem::FromPath("/docs/none.vmn"));
    EXPECT_EQ(list.Items(), Items({"/docs/b.vmn"}));
}

TEST(RecentItems, TheSameFileThroughALinkIsHeldOnce) {
    apptest::ScratchFolder dir;
    apptest::WriteFile(dir.Path() / "knot.vmn", "x");
    // The two paths differ as text, so the list has to recognise the file on disk behind them.
    fs::create_symlink(dir.Path() / "knot.vmn", dir.Path() / "link.vmn");
    List list;
    list.Add(FolderItem(dir.Path() / "knot.vmn"));
    list.Add(FolderItem(dir.Path() / "link.vmn"));
    EXPECT_EQ(list.Count(), 1);
}

TEST(RecentItems, HundredOpensOfDifferentFilesGiveHundredEntries) {
    List list;
    for (int i = 0; i < 100; ++i) list.Add(FolderItem::FromPath("/docs/f" + std::to_string(i) + ".vmn"));
    EXPECT_EQ(list.Count(), 100);
    EXPECT_EQ(list.Items().front(), FolderItem::FromPath("/docs/f99.vmn"));
    List back;
    // Reading appends in file order. Adding each record at the front would turn the list round at
    // every start.
    back.Deserialise(list.Serialise(kBase), kBase);
    EXPECT_EQ(back.Items(), list.Items());
}

TEST(RecentItems, RecordFormat) {
    const List list = Of({"/docs/x/doc.vmn"});
    const std::string reference = std::string("../docs/x/doc.vmn") + '\0' + "/docs/x/doc.vmn";
    // The literals are split because 'd' is a hexadecimal digit and "\x07doc" would be read as a
    // longer escape. The zero bytes need an explicit length of 4. The reference has 17 + 1 + 15 =
    // 33 bytes, which is 0x21.
    EXPECT_EQ(list.Serialise(kBase), Bytes(std::string("\x07") + "doc.vmn" + std::string("\x21\0\0\0", 4) + reference));
    EXPECT_EQ(reference.size(), 0x21u);
    EXPECT_TRUE(List().Serialise(kBase).empty());
}

TEST(RecentItems, LongNamesAreCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 150; ++i) name += "é";  // 300 bytes
    List list;
    list.Add(FolderItem::FromPath("/docs/" + name + ".vmn"));
    const std::vector<uint8_t> bytes = list.Serialise(kBase);
    const size_t length = bytes[0];
    // The length byte allows 255, but each "é" takes two bytes, so the cut falls after the 127th
    // one, at 254.
    EXPECT_EQ(length, 254u);
    EXPECT_TRUE(fw::IsValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data() + 1), length)));
    List back;
    back.Deserialise(bytes, kBase);
    // The full name survives because it comes from the reference, not from the shortened name
    // field.
    EXPECT_EQ(back.Items(), list.Items());
    EXPECT_EQ(RecentItems::Caption(back.Items()[0]), name + ".vmn");
}

TEST(RecentItems, SaveAndLoadRoundTrip) {
    apptest::ScratchFolder dir;
    const FolderItem file(dir.Path() / "Velmoran Recent Items");
    const List list = Of({"/a/Knot one.vmn", "/b/Noeud à deux.vmn", "/c/Узел.vmn", "/d/z.vmn"});
    ASSERT_TRUE(list.Save(file));
    List back;
    back.Load(file);
    EXPECT_EQ(back.Items(), list.Items());
    EXPECT_EQ(RecentItems::Caption(back.Items()[1]), "Узел.vmn");
    // The file is replaced whole: nothing else is left beside it.
    for (const auto& e : fs::directory_iterator(dir.Path())) EXPECT_EQ(e.path(), file.NativePath());

    ASSERT_TRUE(List().Save(file));  // an empty list writes zero bytes
    EXPECT_EQ(fs::file_size(file.NativePath()), 0u);
    // The list still holds four entries here, so a count of 0 shows that loading replaces them.
    back.Load(file);
    EXPECT_EQ(back.Count(), 0);
}

TEST(RecentItems, MissingFileOrFolder) {
    apptest::ScratchFolder dir;
    List list = Of({"/a/x.vmn"});
    // A missing file empties the list instead of leaving the old entries.
    list.Load(FolderItem(dir.Path() / "none"));
    EXPECT_EQ(list.Count(), 0);
    list.Add(FolderItem::FromPath("/a/x.vmn"));
    EXPECT_FALSE(list.Save(FolderItem(dir.Path() / "no folder" / "Velmoran Recent Items")));
    EXPECT_FALSE(fs::exists(dir.Path() / "no folder"));
    EXPECT_FALSE(list.Save(FolderItem()));
}

TEST(RecentItems, TheReferenceDecidesAndTheNameFieldIsIgnored) {
    apptest::ScratchFolder dir;
    // The document moved along with the application: the relative form finds it.
    fs::create_directories(dir.Path() / "app" / "docs");
    apptest::WriteFile(dir.Path() / "app" / "docs" / "k.vmn", "x");
    const FolderItem base(dir.Path() / "app" / "velmoran");
    List list;
    // In the first record the absolute path leads nowhere, so only the relative one, taken from
    // the executable's folder, can find k.vmn. The second has an empty name and no relative path.
    list.Deserialise(Bytes(Record("whatever", std::string("docs/k.vmn") + '\0' + "/elsewhere/docs/k.vmn") +
                           Record("", Absolute("/abs/m.vmn"))),
                     base);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items()[0], FolderItem(dir.Path() / "app" / "docs" / "k.vmn"));
    EXPECT_EQ(RecentItems::Caption(list.Items()[0]), "k.vmn");
    EXPECT_EQ(list.Items()[1], FolderItem::FromPath("/abs/m.vmn"));
}

TEST(RecentItems, DamagedFilesReadWhatCanBeRead) {
    const std::string good1 = Record("a.vmn", Absolute("/x/a.vmn"));
    const std::string good2 = Record("b.vmn", Absolute("/x/b.vmn"));
    // A bad length ends the reading, because the start of the next record is then unknown: after
    // 0xFFFFFFFB, which is -5 when signed, the good record b is lost as well. A bad reference with
    // a sound length costs only its own record. A repeated file keeps its first place, unlike with
    // Add, which moves it to the front.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<FolderItem> items;
    } cases[] = {
        {"negative length", good1 + RecordWithLength("b", Absolute("/x/b.vmn"), 0xFFFFFFFB) + good2,
         Items({"/x/a.vmn"})},
        {"length past the end", good1 + RecordWithLength("b", Absolute("/x/b.vmn"), 1000), Items({"/x/a.vmn"})},
        {"huge length", good1 + RecordWithLength("b", Absolute("/x/b.vmn"), 0x7FFFFFFF), Items({"/x/a.vmn"})},
        {"name past the end", good1 + std::string("\xFF" "abc"), Items({"/x/a.vmn"})},
        {"length cut short", good1 + std::string("\x01" "a\x00\x00", 4), Items({"/x/a.vmn"})},
        {"empty reference is skipped", good1 + Record("e", "") + good2, Items({"/x/a.vmn", "/x/b.vmn"})},
        {"damaged reference is skipped", Record("z", std::string("a\0/x/\0z", 7)) + good2, Items({"/x/b.vmn"})},
        {"a file twice", good1 + good2 + good1, Items({"/x/a.vmn", "/x/b.vmn"})},
        {"one zero byte", std::string("\0", 1), {}},
    };
    for (const auto& c : cases) {
        List list;
        list.Deserialise(Bytes(c.bytes), kBase);
        EXPECT_EQ(list.Items(), c.items) << c.what;
    }
}

TEST(RecentItems, EveryCutOfAFileReadsItsCompleteRecords) {
    const List list = Of({"/x/c.vmn", "/x/b.vmn", "/x/a.vmn"});
    const std::vector<uint8_t> bytes = list.Serialise(kBase);
    // The ends are worked out from the format itself and not taken from the reader under test.
    std::vector<size_t> ends;  // where each record ends
    for (size_t pos = 0; pos < bytes.size();) {
        // Skips the length byte and the name, leaving pos on the four bytes of the reference
        // length.
        pos += 1 + bytes[pos];
        const size_t n = size_t(bytes[pos]) | (size_t(bytes[pos + 1]) << 8) | (size_t(bytes[pos + 2]) << 16) |
                         (size_t(bytes[pos + 3]) << 24);
        pos += 4 + n;
        ends.push_back(pos);
    }
    ASSERT_EQ(ends.size(), 3u);
    ASSERT_EQ(ends.back(), bytes.size());
    // Runs from no bytes at all to the whole file. A cut exactly on a record's end counts that
    // record; one byte less loses it.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        List back;
        back.Deserialise(std::span(bytes.data(), cut), kBase);
        size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= cut) ++complete;
        ASSERT_EQ(back.Count(), static_cast<int>(complete)) << "cut at " << cut;
        for (size_t i = 0; i < complete; ++i) EXPECT_EQ(back.Items()[i], list.Items()[i]);
    }
}

TEST(RecentItems, RandomAndMutatedBytesNeverBreakTheReader) {
    const std::vector<uint8_t> good = Of({"/x/c.vmn", "/x/b.vmn", "/x/a.vmn"}).Serialise(kBase);
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        // Odd rounds use up to 63 random bytes; even rounds overwrite one to four bytes of a good
        // file, which gets further into the reader than noise does.
        if (round % 2) {
            bytes.resize(rng() % 64);
            for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        } else {
            bytes = good;
            for (int flips = 1 + rng() % 4; flips > 0; --flips) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        }
        List back;
        back.Deserialise(bytes, kBase);
        // The smallest record is one length byte, an empty name and four bytes of reference
        // length.
        EXPECT_LE(back.Count(), static_cast<int>(bytes.size() / 5));  // a record takes at least 5 bytes
        // What was read writes out and reads back the same.
        List again;
        again.Deserialise(back.Serialise(kBase), kBase);
        EXPECT_EQ(again.Items(), back.Items());
    }
}

TEST(RecentItems, PruneDropsEntriesWhoseFileHasGone) {
    apptest::ScratchFolder dir;
    const FolderItem kept(dir.Path() / "kept.vmn"), gone(dir.Path() / "gone.vmn");
    apptest::WriteFile(kept.NativePath(), "x");
    apptest::WriteFile(gone.NativePath(), "x");
    List list;
    list.Add(kept);
    list.Add(gone);
    // Deletes the file on disk; the list keeps its entry until Prune looks.
    gone.Delete();
    EXPECT_EQ(list.Prune(), 1);
    EXPECT_EQ(list.Items(), std::vector<FolderItem>{kept});
    // A second pass finds nothing more to drop, so the result counts the entries removed by that
    // call alone.
    EXPECT_EQ(list.Prune(), 0);
}

}  // namespace

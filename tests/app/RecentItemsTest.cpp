#include "app/RecentItems.h"

#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "framework/core/Text.h"

namespace {

namespace fs = std::filesystem;
using RecentItems::List;

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// One record built by hand: [L][name][N big-endian][reference], N as given.
std::string RecordWithLength(std::string_view name, std::string_view reference, uint32_t n) {
    std::string r;
    r += static_cast<char>(name.size());
    r += name;
    for (int shift : {24, 16, 8, 0}) r += static_cast<char>((n >> shift) & 0xFF);
    r += reference;
    return r;
}

std::string Record(std::string_view name, std::string_view reference) {
    return RecordWithLength(name, reference, static_cast<uint32_t>(reference.size()));
}

std::vector<fs::path> Paths(std::initializer_list<const char*> list) {
    std::vector<fs::path> out;
    for (const char* p : list) out.emplace_back(p);
    return out;
}

TEST(RecentItems, NewestFirstAndEachFileOnce) {
    List list;
    list.Add("/docs/a.vmn");
    list.Add("/docs/b.vmn");
    EXPECT_EQ(list.Items(), Paths({"/docs/b.vmn", "/docs/a.vmn"}));
    list.Add("/docs/a.vmn");  // opened again: moves to the top, held once
    EXPECT_EQ(list.Items(), Paths({"/docs/a.vmn", "/docs/b.vmn"}));
    list.Add("/docs/./sub/../b.vmn");  // the same file by another spelling
    EXPECT_EQ(list.Items(), Paths({"/docs/b.vmn", "/docs/a.vmn"}));
    list.Remove("/docs/a.vmn");
    list.Remove("/docs/none.vmn");
    EXPECT_EQ(list.Items(), Paths({"/docs/b.vmn"}));
}

TEST(RecentItems, HundredOpensOfDifferentFilesGiveHundredEntries) {
    List list;
    for (int i = 0; i < 100; ++i) list.Add("/docs/f" + std::to_string(i) + ".vmn");
    EXPECT_EQ(list.Count(), 100);
    EXPECT_EQ(list.Items().front(), fs::path("/docs/f99.vmn"));
    List back;
    back.Deserialise(list.Serialise());
    EXPECT_EQ(back.Items(), list.Items());
}

TEST(RecentItems, RecordFormat) {
    List list;
    list.Add("/tmp/x/doc.vmn");
    const std::vector<uint8_t> expected = Bytes(std::string("\x07") + "doc.vmn" + std::string("\0\0\0\x0E", 4) +
                                                "/tmp/x/doc.vmn");
    EXPECT_EQ(list.Serialise(), expected);
    EXPECT_TRUE(List().Serialise().empty());
}

TEST(RecentItems, LongNamesAreCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 150; ++i) name += "é";  // 300 bytes
    List list;
    list.Add("/docs/" + name + ".vmn");
    const std::vector<uint8_t> bytes = list.Serialise();
    const size_t length = bytes[0];
    EXPECT_LE(length, 255u);
    EXPECT_EQ(length, 254u);
    EXPECT_TRUE(fw::IsValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data() + 1), length)));
    List back;
    back.Deserialise(bytes);
    EXPECT_EQ(back.Items(), list.Items());
    EXPECT_EQ(RecentItems::Caption(back.Items()[0]), name + ".vmn");
}

TEST(RecentItems, SaveAndLoadRoundTrip) {
    apptest::ScratchFolder dir;
    const fs::path file = dir.Path() / "Velmoran Recent Items";
    List list;
    for (const char* p : {"/a/Knot one.vmn", "/b/Noeud à deux.vmn", "/c/Узел.vmn", "/d/z.vmn"}) list.Add(p);
    ASSERT_TRUE(list.Save(file));
    List back;
    back.Load(file);
    EXPECT_EQ(back.Items(), list.Items());
    EXPECT_EQ(RecentItems::Caption(back.Items()[1]), "Узел.vmn");

    ASSERT_TRUE(List().Save(file));  // an empty list writes zero bytes
    EXPECT_EQ(fs::file_size(file), 0u);
    back.Load(file);
    EXPECT_EQ(back.Count(), 0);
}

TEST(RecentItems, MissingFileOrFolder) {
    apptest::ScratchFolder dir;
    List list;
    list.Add("/a/x.vmn");
    list.Load(dir.Path() / "none");
    EXPECT_EQ(list.Count(), 0);
    list.Add("/a/x.vmn");
    EXPECT_FALSE(list.Save(dir.Path() / "no folder" / "Velmoran Recent Items"));
    EXPECT_FALSE(fs::exists(dir.Path() / "no folder"));
}

TEST(RecentItems, NameFieldIsIgnoredAndRelativeReferencesUseTheBase) {
    List list;
    list.Deserialise(Bytes(Record("whatever", "docs/k.vmn") + Record("", "/abs/m.vmn")), "/app");
    EXPECT_EQ(list.Items(), Paths({"/app/docs/k.vmn", "/abs/m.vmn"}));
    EXPECT_EQ(RecentItems::Caption(list.Items()[0]), "k.vmn");
}

TEST(RecentItems, DamagedFilesReadWhatCanBeRead) {
    const std::string good1 = Record("a.vmn", "/x/a.vmn");
    const std::string good2 = Record("b.vmn", "/x/b.vmn");
    const struct {
        const char* what;
        std::string bytes;
        std::vector<fs::path> items;
    } cases[] = {
        {"negative length", good1 + RecordWithLength("b", "/x/b.vmn", 0xFFFFFFFB) + good2,
         Paths({"/x/a.vmn"})},
        {"length past the end", good1 + RecordWithLength("b", "/x/b.vmn", 1000), Paths({"/x/a.vmn"})},
        {"huge length", good1 + RecordWithLength("b", "/x/b.vmn", 0x7FFFFFFF), Paths({"/x/a.vmn"})},
        {"name past the end", good1 + std::string("\xFF" "abc"), Paths({"/x/a.vmn"})},
        {"length cut short", good1 + std::string("\x01" "a\x00\x00", 4), Paths({"/x/a.vmn"})},
        {"empty reference is skipped", good1 + Record("e", "") + good2, Paths({"/x/a.vmn", "/x/b.vmn"})},
        {"reference with a zero byte", Record("z", std::string("/x/\0z", 5)) + good2, Paths({"/x/b.vmn"})},
        {"reference that is not UTF-8", Record("z", "/x/\xC3") + good2, Paths({"/x/b.vmn"})},
        {"a file twice", good1 + good2 + good1, Paths({"/x/a.vmn", "/x/b.vmn"})},
        {"one zero byte", std::string("\0", 1), {}},
    };
    for (const auto& c : cases) {
        List list;
        list.Deserialise(Bytes(c.bytes));
        EXPECT_EQ(list.Items(), c.items) << c.what;
    }
}

TEST(RecentItems, EveryCutOfAFileReadsItsCompleteRecords) {
    List list;
    for (const char* p : {"/x/c.vmn", "/x/b.vmn", "/x/a.vmn"}) list.Add(p);
    const std::vector<uint8_t> bytes = list.Serialise();
    std::vector<size_t> ends;  // where each record ends
    for (size_t pos = 0; pos < bytes.size();) {
        pos += 1 + bytes[pos];
        const size_t n = (size_t(bytes[pos]) << 24) | (size_t(bytes[pos + 1]) << 16) | (size_t(bytes[pos + 2]) << 8) |
                         bytes[pos + 3];
        pos += 4 + n;
        ends.push_back(pos);
    }
    ASSERT_EQ(ends.size(), 3u);
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        List back;
        back.Deserialise(std::span(bytes.data(), cut));
        size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= cut) ++complete;
        ASSERT_EQ(back.Count(), static_cast<int>(complete)) << "cut at " << cut;
        for (size_t i = 0; i < complete; ++i) EXPECT_EQ(back.Items()[i], list.Items()[i]);
    }
}

TEST(RecentItems, RandomAndMutatedBytesNeverBreakTheReader) {
    List list;
    for (const char* p : {"/x/c.vmn", "/x/b.vmn", "/x/a.vmn"}) list.Add(p);
    const std::vector<uint8_t> good = list.Serialise();
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2) {
            bytes.resize(rng() % 64);
            for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        } else {
            bytes = good;
            for (int flips = 1 + rng() % 4; flips > 0; --flips) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        }
        List back;
        back.Deserialise(bytes);
        EXPECT_LE(back.Count(), static_cast<int>(bytes.size() / 5));  // a record takes at least 5 bytes
        // What was read writes out and reads back the same.
        List again;
        again.Deserialise(back.Serialise());
        EXPECT_EQ(again.Items(), back.Items());
    }
}

TEST(RecentItems, PruneDropsEntriesWhoseFileHasGone) {
    apptest::ScratchFolder dir;
    const fs::path kept = dir.Path() / "kept.vmn", gone = dir.Path() / "gone.vmn";
    apptest::WriteFile(kept, "x");
    apptest::WriteFile(gone, "x");
    List list;
    list.Add(kept);
    list.Add(gone);
    fs::remove(gone);
    EXPECT_EQ(list.Prune(), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(RecentItems::SameFile(list.Items()[0], kept));
    EXPECT_EQ(list.Prune([](const fs::path&) { return false; }), 1);
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace

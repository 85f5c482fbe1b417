/*
 * Checks the text and binary streams and the bounded reading of whole files against real files in
 * a temporary folder. Written data is read back as raw bytes after the stream is closed, and
 * reading tests start from bytes given in the test, so an error shared by writer and reader cannot
 * cancel out. Readers that might wait on a FIFO or read a device without end run in a child
 * process with limits on time and memory. The child can hand back its verdict only as an exit
 * code, which the parent turns into a readable message.
 */
#include "framework/core/Streams.h"

#include <gtest/gtest.h>

#include <vector>

#include <fstream>

#include "tests/framework/SpecialFiles.h"
#include "tests/framework/TempFolder.h"

namespace {

std::vector<std::string> ReadLines(const fw::FolderItem& f) {
    auto in = fw::TextInputStream::Open(f);
    std::vector<std::string> lines;
    // A file that cannot be opened gives the same empty list as an empty file, so tests of failed
    // opening call Open themselves.
    if (!in) return lines;
    // Bounded, so that a stream that never reaches its end fails the test.
    for (int guard = 0; !in->Eof() && guard < 100; ++guard) lines.push_back(in->ReadLine());
    return lines;
}

TEST(TextInputStream, LineEndingsOfEveryKind) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF counts as one ending, and a CR or LF alone as one too. An ending closes a line without
    // starting another: "a\n\n" gives "a" and one empty line, not two. In "a\r\r\nb" the first CR
    // ends "a" and the pair after it ends an empty line.
    const Case cases[] = {
        {"unix", "a\nb\n", {"a", "b"}},
        {"windows", "a\r\nb\r\n", {"a", "b"}},
        {"mac", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"no final ending", "line 1\nline 5*", {"line 1", "line 5*"}},
        {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
        {"blank line at the end", "a\n\n", {"a", ""}},
        {"cr then lf split lines", "a\r\r\nb", {"a", "", "b"}},
        {"only an ending", "\n", {""}},
        {"empty file", "", {}},
        {"utf-8 kept", "Voronoï*česky\n", {"Voronoï*česky"}},
    };
    fwtest::TempFolder tmp;
    for (const auto& c : cases) EXPECT_EQ(ReadLines(tmp.Write("f.txt", c.bytes)), c.lines) << c.name;
}

TEST(TextInputStream, ReadAllAndMissingFiles) {
    fwtest::TempFolder tmp;
    auto in = fw::TextInputStream::Open(tmp.Write("f", "one\r\ntwo\nthree"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), "one");
    // ReadLine has consumed both bytes of the CR LF, so the rest starts cleanly at "two".
    EXPECT_EQ(in->ReadAll(), "two\nthree");
    EXPECT_TRUE(in->Eof());
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_EQ(fw::TextInputStream::Open(tmp.Item().Child("absent")), nullptr);
    EXPECT_EQ(fw::TextInputStream::Open(tmp.Item()), nullptr) << "a folder is not a text file";
    EXPECT_EQ(fw::TextInputStream::Open(fw::FolderItem()), nullptr);
}

TEST(TextOutputStream, WritesLinesAndReplacesOrAppends) {
    fwtest::TempFolder tmp;
    fw::FolderItem f = tmp.Item().Child("Preferences.vmn");
    {
        // The inner block destroys the stream before the file is read back or opened again.
        auto out = fw::TextOutputStream::Create(f);
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->WriteLine("line 1"));
        EXPECT_TRUE(out->Write("Velmoran 2.1.0*english*9*"));
        EXPECT_TRUE(out->Close());
    }
    // Only WriteLine adds an ending; the text given to Write stays as it is at the end of the
    // file.
    EXPECT_EQ(tmp.Read("Preferences.vmn"), "line 1\nVelmoran 2.1.0*english*9*");
    {
        auto out = fw::TextOutputStream::Create(f);
        ASSERT_TRUE(out);
        out->WriteLine("new");
    }  // closed by the destructor
    EXPECT_EQ(tmp.Read("Preferences.vmn"), "new\n");
    {
        auto out = fw::TextOutputStream::Append(f);
        ASSERT_TRUE(out);
        // The delimiter applies to lines written from now on; the "new\n" already in the file
        // keeps its ending.
        out->Delimiter = "\r\n";
        out->WriteLine("more");
    }
    EXPECT_EQ(tmp.Read("Preferences.vmn"), "new\nmore\r\n");
}

TEST(TextOutputStream, ReportsFailure) {
    fwtest::TempFolder tmp;
    EXPECT_EQ(fw::TextOutputStream::Create(tmp.Item()), nullptr) << "cannot write over a folder";
    EXPECT_EQ(fw::TextOutputStream::Create(tmp.Item().Child("no such folder").Child("f")), nullptr);
    // A device that is always full: the data cannot reach it.
    auto out = fw::TextOutputStream::Create(fw::FolderItem(std::filesystem::path("/dev/full")));
    ASSERT_TRUE(out);
    std::string big(1 << 20, 'x');
    // The result is not checked here, since buffered data may fail only when it is flushed; Close
    // is the call that has to report the loss.
    out->Write(big);
    EXPECT_FALSE(out->Close());
    EXPECT_TRUE(out->Failed());
    EXPECT_FALSE(out->Write("late")) << "writing after Close fails";
}

TEST(BinaryStream, RoundTripLittleEndian) {
    fwtest::TempFolder tmp;
    fw::FolderItem f = tmp.Item().Child("Velmoran Recent Items");
    {
        auto out = fw::BinaryStream::Create(f);
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->WritePString("knot.vmn"));
        EXPECT_TRUE(out->WriteInt32(0x01020304));
        EXPECT_TRUE(out->WriteInt32(-2));
        // The explicit length is needed because the string begins with a zero byte, where a plain
        // literal would end.
        EXPECT_TRUE(out->Write(std::string("\0\xff", 2)));
        EXPECT_TRUE(out->WriteByte(7));
        EXPECT_TRUE(out->Close());
    }
    // 1 length byte + 8 characters + two integers of 4 + 2 raw bytes + 1 byte = 20. The lowest
    // byte of an integer comes first, and -2 is stored as fe ff ff ff.
    EXPECT_EQ(tmp.Read("Velmoran Recent Items"),
              std::string("\x08knot.vmn\x04\x03\x02\x01\xfe\xff\xff\xff\0\xff\x07", 20));
    auto in = fw::BinaryStream::Open(f);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Length(), 20);
    EXPECT_EQ(in->ReadPString(), "knot.vmn");
    EXPECT_EQ(in->ReadInt32(), 0x01020304);
    EXPECT_EQ(in->ReadInt32(), -2);
    EXPECT_EQ(in->Read(2), std::string("\0\xff", 2));
    EXPECT_FALSE(in->Eof());
    EXPECT_EQ(in->ReadByte(), 7);
    EXPECT_TRUE(in->Eof());
    EXPECT_FALSE(in->WriteByte(1)) << "opened read-only";
}

TEST(BinaryStream, ReadingPastTheEndGivesWhatIsThere) {
    struct Case {
        // A short integer is filled up with zero high bytes: 05 01 reads as 0x0105. A string whose
        // length byte promises too much gives what is left, so ff followed by "abc" yields "abc".
        const char* name;
        std::string bytes;
        int32_t int32;       // ReadInt32 from the start
        std::string pstring;  // ReadPString from the start
    };
    const Case cases[] = {
        {"empty", "", 0, ""},
        {"two bytes", "\x05\x01", 0x0105, "\x01"},
        {"length beyond the end", "\xff" "abc", 0x636261ff, "abc"},
        {"zero length", std::string("\0zz", 3), 0x007a7a00, ""},
    };
    fwtest::TempFolder tmp;
    for (const auto& c : cases) {
        fw::FolderItem f = tmp.Write("b", c.bytes);
        auto in = fw::BinaryStream::Open(f);
        ASSERT_TRUE(in) << c.name;
        EXPECT_EQ(in->ReadInt32(), c.int32) << c.name;
        // Goes back so that the string is read from the same bytes as the integer.
        in->SetPosition(0);
        EXPECT_EQ(in->ReadPString(), c.pstring) << c.name;
        // Everything after the end reads as nothing.
        in->SetPosition(in->Length());
        EXPECT_TRUE(in->Eof()) << c.name;
        EXPECT_EQ(in->Read(1 << 30), "") << c.name;
        EXPECT_EQ(in->ReadByte(), 0) << c.name;
        EXPECT_EQ(in->ReadInt32(), 0) << c.name;
        EXPECT_EQ(in->Read(-5), "") << c.name;
        // Neither reads at the end nor a negative count may move the position.
        EXPECT_EQ(in->Position(), in->Length()) << c.name;
    }
    // A huge announced block reads only the bytes present (no huge allocation).
    auto in = fw::BinaryStream::Open(tmp.Write("c", std::string("\x10\x00\x00\x00" "abc", 7)));
    ASSERT_TRUE(in);
    // The integer is 16, but only three bytes follow it.
    int32_t n = in->ReadInt32();
    EXPECT_EQ(in->Read(n), "abc");
    EXPECT_TRUE(in->Eof());
}

TEST(BinaryStream, LongNamesAreCutAtACharacterBoundary) {
    fwtest::TempFolder tmp;
    fw::FolderItem f = tmp.Item().Child("b");
    // 253 letters and the first é fill exactly 255 bytes, the most that one length byte can state;
    // the second é would need 257.
    std::string name(253, 'a');
    name += "éé";  // bytes 253..256: the second é straddles byte 255
    {
        auto out = fw::BinaryStream::Create(f);
        ASSERT_TRUE(out);
        out->WritePString(name);
        out->WriteByte(9);
    }
    auto in = fw::BinaryStream::Open(f);
    ASSERT_TRUE(in);
    std::string back = in->ReadPString();
    EXPECT_EQ(back, name.substr(0, 255));
    // The byte written after the name is found only if the stored length matches the bytes really
    // written.
    EXPECT_EQ(in->ReadByte(), 9);
}

TEST(BinaryStream, WritableOpenUpdatesInPlace) {
    fwtest::TempFolder tmp;
    fw::FolderItem f = tmp.Write("b", "abcdef");
    auto s = fw::BinaryStream::Open(f, true);
    ASSERT_TRUE(s);
    // Reads and writes share one position, with no SetPosition between them: "ab" is read, XY
    // replaces "cd", "ef" is read, and "gh" then lengthens the file from 6 to 8 bytes.
    EXPECT_EQ(s->Read(2), "ab");
    EXPECT_TRUE(s->Write("XY"));
    EXPECT_EQ(s->Read(10), "ef");
    EXPECT_TRUE(s->Write("gh"));
    EXPECT_EQ(s->Length(), 8);
    EXPECT_TRUE(s->Close());
    EXPECT_EQ(tmp.Read("b"), "abXYefgh");
}

}  // namespace

// ---- Reading whole files: regular files only, and never more than the bound ----

namespace {

const char* StatusName(fw::ReadStatus s) {
    switch (s) {
        case fw::ReadStatus::Ok: return "Ok";
        case fw::ReadStatus::Missing: return "Missing";
        case fw::ReadStatus::DanglingLink: return "DanglingLink";
        case fw::ReadStatus::LinkLoop: return "LinkLoop";
        case fw::ReadStatus::Folder: return "Folder";
        case fw::ReadStatus::NotRegularFile: return "NotRegularFile";
        case fw::ReadStatus::PermissionDenied: return "PermissionDenied";
        case fw::ReadStatus::TooLarge: return "TooLarge";
        case fw::ReadStatus::Failed: return "Failed";
    }
    // Reached for numbers that are no status, which can happen because the test below converts a
    // child's exit code back into one.
    return "?";
}

}  // namespace

TEST(ReadWholeFile, TakesRegularFilesWithinTheBoundAndSaysWhyNot) {
    fwtest::TempFolder tmp;
    const auto& p = tmp.Path();
    // The bound used below is 4 bytes, so "four" just fits and "five" is one byte over.
    tmp.Write("four", "abcd");
    tmp.Write("five", "abcde");
    tmp.Write("empty", "");
    std::filesystem::create_directory(p / "folder");
    ASSERT_TRUE(fwtest::MakeFifo(p / "x.vmn"));
    ASSERT_TRUE(fwtest::MakeSocket(p / "sock.vmn"));
    ASSERT_TRUE(fwtest::MakeLink(p / "four", p / "to-four"));
    ASSERT_TRUE(fwtest::MakeLink("/dev/zero", p / "zero.vmn"));
    ASSERT_TRUE(fwtest::MakeLink(p / "gone", p / "dangling.vmn"));
    // A symbolic link can be made before its target exists, which allows two links that name each
    // other and one that names itself.
    ASSERT_TRUE(fwtest::MakeLink(p / "loop-b", p / "loop-a"));
    ASSERT_TRUE(fwtest::MakeLink(p / "loop-a", p / "loop-b"));
    ASSERT_TRUE(fwtest::MakeLink(p / "self", p / "self"));
    ASSERT_TRUE(fwtest::MakeLink(p / "x.vmn", p / "to-fifo.vmn"));
    // A sparse file far beyond the bound: refused by its size, never read.
    {
        // The temporary stream closes at the end of this statement, so its byte is written before
        // the file is stretched to 64 GiB.
        std::ofstream(p / "huge", std::ios::binary).put('x');
        std::filesystem::resize_file(p / "huge", int64_t{1} << 36);
    }

    // Links are judged by what they lead to: the one to a regular file reads normally, those to a
    // FIFO or device are refused. A path below a regular file counts as missing, like one below an
    // absent folder.
    const struct {
        std::filesystem::path path;
        fw::ReadStatus status;
        std::string content;
    } cases[] = {
        {p / "four", fw::ReadStatus::Ok, "abcd"},
        {p / "to-four", fw::ReadStatus::Ok, "abcd"},
        {p / "empty", fw::ReadStatus::Ok, ""},
        {p / "five", fw::ReadStatus::TooLarge, ""},
        {p / "huge", fw::ReadStatus::TooLarge, ""},
        {p / "absent", fw::ReadStatus::Missing, ""},
        {p / "absent" / "below", fw::ReadStatus::Missing, ""},
        {p / "four" / "below", fw::ReadStatus::Missing, ""},
        {p / "folder", fw::ReadStatus::Folder, ""},
        {p / "x.vmn", fw::ReadStatus::NotRegularFile, ""},
        {p / "to-fifo.vmn", fw::ReadStatus::NotRegularFile, ""},
        {p / "sock.vmn", fw::ReadStatus::NotRegularFile, ""},
        {p / "zero.vmn", fw::ReadStatus::NotRegularFile, ""},
        {"/dev/null", fw::ReadStatus::NotRegularFile, ""},
        {p / "dangling.vmn", fw::ReadStatus::DanglingLink, ""},
        {p / "loop-a", fw::ReadStatus::LinkLoop, ""},
        {p / "self", fw::ReadStatus::LinkLoop, ""},
    };
    for (const auto& c : cases) {
        // Each read runs in a child with a few seconds and 64 MB: a reader that
        // waits on the FIFO or reads /dev/zero to its end fails here.
        const fwtest::BoundedRun run = fwtest::RunBounded(
            [&](std::string&) {
                // The old content shows whether a refused read clears the string, as each failing
                // case expects it empty.
                std::string content = "left over";
                const fw::ReadStatus s = fw::ReadWholeFile(fw::FolderItem(c.path), 4, content);
                // 0 means that status and content both match; otherwise the status is moved up by
                // 10 to keep it apart from success. If only the content is wrong, the message
                // names the same status as expected and as received.
                return s == c.status && content == c.content ? 0 : 10 + static_cast<int>(s);
            },
            5, size_t{64} << 20);
        EXPECT_FALSE(run.timedOut) << c.path;
        // A child that was killed leaves exitCode at -1, which fails here and prints "?" instead
        // of a status.
        EXPECT_EQ(run.exitCode, 0) << c.path << ": expected " << StatusName(c.status) << ", got "
                                   << (run.exitCode >= 10 ? StatusName(fw::ReadStatus(run.exitCode - 10)) : "?");
    }
    std::string content;
    EXPECT_EQ(fw::ReadWholeFile(fw::FolderItem(), 4, content), fw::ReadStatus::Missing);
}

TEST(ReadWholeFile, AFileWithoutReadPermissionIsSaidToBeSo) {
    fwtest::TempFolder tmp;
    tmp.Write("locked", "secret");
    std::filesystem::permissions(tmp.Path() / "locked", std::filesystem::perms::none);
    // Root can read a file whatever its permission bits, so the check means something only for an
    // ordinary user. The macro returns from the test, and so has to stand in the test body itself.
    VM_UTILISATEUR_ORDINAIRE_REQUIS();
    const fwtest::BoundedRun run = fwtest::RunBounded(
        [&](std::string&) {
            std::string content;
            return fw::ReadWholeFile(tmp.Item().Child("locked"), 100, content) == fw::ReadStatus::PermissionDenied &&
                           content.empty()
                       ? 0
                       : 1;
        },
        5, size_t{64} << 20, true);
    // Also fails with 250, the code RunBounded's child gives when it cannot become the ordinary
    // user.
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Streams, OpenForReadingOnlyRegularFilesAndNeverWait) {
    fwtest::TempFolder tmp;
    const auto& p = tmp.Path();
    ASSERT_TRUE(fwtest::MakeFifo(p / "x.vmn"));
    ASSERT_TRUE(fwtest::MakeLink("/dev/zero", p / "zero.vmn"));
    tmp.Write("plain", "a\nb\n");
    for (const char* name : {"x.vmn", "zero.vmn"}) {
        const fw::FolderItem f(p / name);
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here; the
        // time limit turns such a wait into a failure.
        const fwtest::BoundedRun run = fwtest::RunBounded(
            [&](std::string&) { return fw::TextInputStream::Open(f) == nullptr && fw::BinaryStream::Open(f) == nullptr ? 0 : 1; }, 5,
            size_t{64} << 20);
        EXPECT_FALSE(run.timedOut) << name;
        EXPECT_EQ(run.exitCode, 0) << name;
    }
    // The counterpart to the refusals: both streams must still open and read a regular file.
    EXPECT_EQ(ReadLines(fw::FolderItem(p / "plain")), (std::vector<std::string>{"a", "b"}));
    auto in = fw::BinaryStream::Open(fw::FolderItem(p / "plain"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Read(10), "a\nb\n");
}

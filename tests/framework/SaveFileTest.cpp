// The one writer of the program's files: what stands at the chosen place and
// around it before a write, and what must stand there after it, whether the
// write succeeds or fails.
//
// Permissions only hold for a user without root's rights: run as root (as CI
// does), the test runs its table again as the user "nobody" (setpriv), with
// a small tmpfs mounted for the full disk when the system allows it.
#include "framework/ui/SaveFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "tests/support/OutilsExternes.h"

namespace {

namespace fs = std::filesystem;
using fw::WriteFailure;

constexpr const char* kAsUser = "VM_SAVEFILE_AS_USER";
constexpr const char* kTmpfs = "VM_SAVEFILE_TMPFS";

const std::string kOld = "old content\nline 2\n";
const std::string kNew = "new content\n";

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string Get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a folder holds, one entry per path from it ("sub/name" inside a
// sub-folder): a file's content, "-> target" for a link, "<folder>", "<fifo>".
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().lexically_relative(dir).string();
        if (it->is_symlink())
            out[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            out[name] = "<folder>";
        else if (it->is_fifo())
            out[name] = "<fifo>";
        else
            out[name] = Get(it->path());
    }
    return out;
}

unsigned Mode(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

enum class Condition { Normal, NotRoot, FullDisk, SizeLimit };

struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> prepare;
    std::string target;  // relative to the case's folder
    std::string content;
    Condition condition;
    WriteFailure expected;
    std::map<std::string, std::string> after;  // the whole folder afterwards
    std::string modeOf = {};                   // a file whose permissions are checked
    unsigned mode = 0;
};

void Chmod(const fs::path& p, unsigned mode) { ASSERT_EQ(::chmod(p.c_str(), mode), 0) << p; }

std::vector<Case> Cases() {
    const std::string big(1 << 20, 'x');
    return {
        {"a new file", [](const fs::path&) {}, "doc.vmn", kNew, Condition::Normal, WriteFailure::None,
         {{"doc.vmn", kNew}}},
        {"an old file replaced; a user's \"<name>.new\" and a name like a temporary file's survive",
         [](const fs::path& d) {
             Put(d / "doc.vmn", kOld);
             Put(d / "doc.vmn.new", "the user's");
             Put(d / "doc.vmn.backup", "the user's too");
         },
         "doc.vmn", kNew, Condition::Normal, WriteFailure::None,
         {{"doc.vmn", kNew}, {"doc.vmn.new", "the user's"}, {"doc.vmn.backup", "the user's too"}}},
        {"a read-only file is not replaced",
         [](const fs::path& d) {
             Put(d / "doc.vmn", kOld);
             Chmod(d / "doc.vmn", 0444);
         },
         "doc.vmn", kNew, Condition::Normal, WriteFailure::ReadOnlyFile, {{"doc.vmn", kOld}}, "doc.vmn", 0444},
        {"a 0600 file stays 0600",
         [](const fs::path& d) {
             Put(d / "doc.vmn", kOld);
             Chmod(d / "doc.vmn", 0600);
         },
         "doc.vmn", kNew, Condition::Normal, WriteFailure::None, {{"doc.vmn", kNew}}, "doc.vmn", 0600},
        {"a 0660 file stays 0660",
         [](const fs::path& d) {
             Put(d / "doc.vmn", kOld);
             Chmod(d / "doc.vmn", 0660);
         },
         "doc.vmn", kNew, Condition::Normal, WriteFailure::None, {{"doc.vmn", kNew}}, "doc.vmn", 0660},
        {"through a symbolic link the file it names is written and the link stays",
         [](const fs::path& d) {
             Put(d / "real.vmn", kOld);
             fs::create_symlink("real.vmn", d / "link.vmn");
         },
         "link.vmn", kNew, Condition::Normal, WriteFailure::None, {{"real.vmn", kNew}, {"link.vmn", "-> real.vmn"}}},
        {"a link into another folder: the file there is written",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             Put(d / "sub" / "real.vmn", kOld);
             Chmod(d / "sub" / "real.vmn", 0600);
             fs::create_symlink("sub/real.vmn", d / "link.vmn");
         },
         "link.vmn", kNew, Condition::Normal, WriteFailure::None,
         {{"sub", "<folder>"}, {"sub/real.vmn", kNew}, {"link.vmn", "-> sub/real.vmn"}}, "sub/real.vmn", 0600},
        {"a link to a file not yet there makes that file",
         [](const fs::path& d) { fs::create_symlink("later.vmn", d / "link.vmn"); }, "link.vmn", kNew,
         Condition::Normal, WriteFailure::None, {{"later.vmn", kNew}, {"link.vmn", "-> later.vmn"}}},
        {"a loop of links", [](const fs::path& d) {
             fs::create_symlink("b.vmn", d / "a.vmn");
             fs::create_symlink("a.vmn", d / "b.vmn");
         },
         "a.vmn", kNew, Condition::Normal, WriteFailure::Other, {{"a.vmn", "-> b.vmn"}, {"b.vmn", "-> a.vmn"}}},
        {"a missing folder", [](const fs::path&) {}, "missing/doc.vmn", kNew, Condition::Normal,
         WriteFailure::MissingFolder, {}},
        {"a file where the folder should be", [](const fs::path& d) { Put(d / "afile", kOld); }, "afile/doc.vmn", kNew,
         Condition::Normal, WriteFailure::FolderIsAFile, {{"afile", kOld}}},
        {"a folder in the file's place", [](const fs::path& d) { fs::create_directory(d / "doc.vmn"); }, "doc.vmn",
         kNew, Condition::Normal, WriteFailure::InTheWay, {{"doc.vmn", "<folder>"}}},
        {"a FIFO in the file's place is neither opened nor replaced",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "doc.vmn").c_str(), 0644), 0); }, "doc.vmn", kNew,
         Condition::Normal, WriteFailure::InTheWay, {{"doc.vmn", "<fifo>"}}},
        {"a read-only folder",
         [](const fs::path& d) {
             Put(d / "doc.vmn", kOld);
             Chmod(d, 0555);
         },
         "doc.vmn", kNew, Condition::NotRoot, WriteFailure::ReadOnlyFolder, {{"doc.vmn", kOld}}},
        {"a full disk leaves the old file byte for byte", [](const fs::path& d) { Put(d / "doc.vmn", kOld); },
         "doc.vmn", big, Condition::FullDisk, WriteFailure::DiskFull, {{"doc.vmn", kOld}}},
        {"a write the system refuses midway leaves the old file byte for byte",
         [](const fs::path& d) { Put(d / "doc.vmn", kOld); }, "doc.vmn", big, Condition::SizeLimit,
         WriteFailure::Other, {{"doc.vmn", kOld}}},
    };
}

// The folder of a case: under the tmpfs for a full disk, when there is one.
fs::path CaseFolder(const fs::path& base, Condition c, int index) {
    const char* tmpfs = std::getenv(kTmpfs);
    const fs::path root = c == Condition::FullDisk && tmpfs && *tmpfs ? fs::path(tmpfs) : base;
    const fs::path dir = root / ("case" + std::to_string(index));
    fs::create_directory(dir);
    return dir;
}

void RunTableAs(fw::Durability durability) {
    fwtest::TempFolder tmp;
    const bool root = ::geteuid() == 0;
    const std::vector<Case> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        if (c.condition == Condition::NotRoot && root) {
            std::printf("[ note ] \"%s\" needs a user without root's rights: not run\n", c.what);
            continue;
        }
        const fs::path dir = CaseFolder(tmp.Path(), c.condition, static_cast<int>(i));
        c.prepare(dir);
        const bool simulated = c.condition == Condition::FullDisk && !std::getenv(kTmpfs);
        if (simulated) fw::SimulateWriteFailure(ENOSPC, 4096);
        rlimit before{};
        if (c.condition == Condition::SizeLimit) {
            ::getrlimit(RLIMIT_FSIZE, &before);
            rlimit small = before;
            small.rlim_cur = 64 * 1024;
            std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        const WriteFailure got = fw::ReplaceFile(fw::FolderItem(dir / c.target), c.content, durability);
        if (c.condition == Condition::SizeLimit) ::setrlimit(RLIMIT_FSIZE, &before);
        if (simulated) fw::SimulateWriteFailure(0);
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expected)) << c.what;
        if (c.condition == Condition::NotRoot) Chmod(dir, 0755);
        EXPECT_EQ(Contents(dir), c.after) << c.what;
        if (!c.modeOf.empty()) {
            EXPECT_EQ(Mode(dir / c.modeOf), c.mode) << c.what;
        }
        fs::remove_all(dir);
    }
}

// Every case holds for both kinds of write: a scratch write (the undo
// snapshots) is neither flushed nor noted, and is otherwise the same.
void RunTable() {
    for (fw::Durability durability : {fw::Durability::Lasting, fw::Durability::Scratch}) {
        SCOPED_TRACE(durability == fw::Durability::Lasting ? "lasting" : "scratch");
        RunTableAs(durability);
    }
}

// Runs the table again as "nobody"; false when that cannot be done here.
bool RunAsUser(const std::string& filter) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::access("/usr/bin/setpriv", X_OK) != 0) return false;
    // A small tmpfs for the full disk, when the system lets us mount one.
    fwtest::TempFolder mountPoint;
    ::chmod(mountPoint.Path().c_str(), 0777);
    const bool mounted = ::mount("tmpfs", mountPoint.Path().c_str(), "tmpfs", 0, "size=256k,mode=0777") == 0;
    // A copy of this program that the user can run, wherever the build lies.
    fwtest::TempFolder copy;
    const fs::path self = copy.Path() / "test";
    std::error_code ec;
    fs::copy_file("/proc/self/exe", self, ec);
    if (ec || ::chmod(self.c_str(), 0755) != 0) return false;
    const std::string uid = "--reuid=" + std::to_string(nobody->pw_uid);
    const std::string gid = "--regid=" + std::to_string(nobody->pw_gid);
    const std::string gtest = "--gtest_filter=" + filter;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(kAsUser, "1", 1);
        if (mounted) ::setenv(kTmpfs, mountPoint.Path().c_str(), 1);
        ::execl("/usr/bin/setpriv", "setpriv", uid.c_str(), gid.c_str(), "--clear-groups", self.c_str(),
                gtest.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (mounted) ::umount2(mountPoint.Path().c_str(), MNT_DETACH);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the table as the user nobody failed";
    return true;
}

TEST(SaveFile, WhatStandsAtThePlaceAndAroundItBeforeAndAfterAWrite) {
    if (::geteuid() == 0 && !std::getenv(kAsUser)) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (RunAsUser(std::string(info->test_suite_name()) + "." + info->name())) return;
        // Without them the permission cases of the table cannot be met as root.
        if (outils_test::SousCI()) ADD_FAILURE() << "no user \"nobody\" or no setpriv under CI";
        std::printf("[ note ] no user \"nobody\" or no setpriv: the table runs as root\n");
    }
    RunTable();
}

// A process killed in the middle of a write: the old file stays whole, and
// the next start deletes the temporary file that the write had made, and
// nothing of the user's.
TEST(SaveFile, AWriteKilledMidwayLeavesTheOldFileAndItsTemporaryFileIsCleanedAtTheNextStart) {
    fwtest::TempFolder tmp;
    const fs::path dir = tmp.Path() / "docs", notes = tmp.Path() / "notes";
    fs::create_directory(dir);
    fs::create_directory(notes);
    Put(dir / "doc.vmn", kOld);
    Put(dir / "doc.vmn.new", "the user's");
    Put(dir / "doc.vmn.backup", "the user's too");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        fw::SetUnfinishedWritesFolder(fw::FolderItem(notes));
        fw::SaveFile f(fw::FolderItem(dir / "doc.vmn"));
        f.Write(std::string(1 << 20, 'x'));
        // Where the system makes no unnamed files, or when the end comes while
        // the new file is being put in place, the temporary file has a name:
        // the target's, a dot and six letters. Give it one, as that system would.
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            const std::string to = fs::read_symlink(e.path(), ec).string();
            if (!ec && to.rfind(dir.string() + "/", 0) == 0 && to.find("(deleted)") != std::string::npos)
                ::linkat(AT_FDCWD, e.path().c_str(), AT_FDCWD, (dir / "doc.vmn.AbCdEf").c_str(), AT_SYMLINK_FOLLOW);
        }
        if (std::distance(fs::directory_iterator(dir), fs::directory_iterator()) != 4) ::_exit(2);
        const char ok = 1;
        if (::write(ready[1], &ok, 1) != 1) ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1) << "the writing process did not get midway";
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    EXPECT_EQ(Get(dir / "doc.vmn"), kOld);
    EXPECT_EQ(Contents(dir).size(), 4u) << "the killed write's temporary file is there";
    ASSERT_EQ(Contents(notes).size(), 1u) << "and the note of it";
    // The killed process's number may belong to another process by the next
    // start; here it is the first process's, which started at boot. (Not this
    // one's: the start times are counted in clock ticks, and the killed
    // process may have been forked within the tick in which this one started.)
    const fs::path note = fs::directory_iterator(notes)->path();
    std::string text = Get(note);
    const size_t line2 = text.find('\n') + 1;
    text.replace(line2, text.find('\n', line2) - line2, "1");
    Put(note, text);
    EXPECT_EQ(fw::CleanUnfinishedWrites(fw::FolderItem(notes)), 1);
    const std::map<std::string, std::string> after = {
        {"doc.vmn", kOld}, {"doc.vmn.new", "the user's"}, {"doc.vmn.backup", "the user's too"}};
    EXPECT_EQ(Contents(dir), after);
    EXPECT_TRUE(Contents(notes).empty()) << "the note goes with its file";

    // A complete write leaves no note and no temporary file.
    fw::SetUnfinishedWritesFolder(fw::FolderItem(notes));
    EXPECT_EQ(fw::ReplaceFile(fw::FolderItem(dir / "doc.vmn"), kNew), WriteFailure::None);
    fw::SetUnfinishedWritesFolder(fw::FolderItem());
    EXPECT_TRUE(Contents(notes).empty());
    EXPECT_EQ(Get(dir / "doc.vmn"), kNew);
    EXPECT_EQ(fw::CleanUnfinishedWrites(fw::FolderItem(notes)), 0);
}

// A write in progress keeps its note, and the clean-up of another start
// leaves a running write alone.
TEST(SaveFile, AWriteInProgressIsNotCleanedAndAnAbandonedOneLeavesNothing) {
    fwtest::TempFolder tmp;
    const fs::path dir = tmp.Path() / "docs", notes = tmp.Path() / "notes";
    fs::create_directory(dir);
    fs::create_directory(notes);
    Put(dir / "doc.vmn", kOld);
    fw::SetUnfinishedWritesFolder(fw::FolderItem(notes));
    {
        fw::SaveFile f(fw::FolderItem(dir / "doc.vmn"));
        ASSERT_TRUE(f.IsOpen());
        ASSERT_TRUE(f.Write(kNew));
        EXPECT_EQ(Contents(notes).size(), 1u);
        EXPECT_EQ(fw::CleanUnfinishedWrites(fw::FolderItem(notes)), 0);
        EXPECT_EQ(Contents(notes).size(), 1u) << "this process still runs";
        EXPECT_EQ(Get(dir / "doc.vmn"), kOld) << "nothing reaches the file before the end";
    }  // abandoned
    fw::SetUnfinishedWritesFolder(fw::FolderItem());
    EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{"doc.vmn", kOld}}));
    EXPECT_TRUE(Contents(notes).empty());
}

}  // namespace

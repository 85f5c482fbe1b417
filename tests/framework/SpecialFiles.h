// Files that are no plain files, for the tests of the readers: a FIFO, a
// socket, symbolic links (to a device, dangling, in a loop), and a way to run
// a piece of a test in a child process with a limit on its time and memory,
// and, where the test runs as root, as an ordinary user, so that a file
// without read permission is really unreadable.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/OutilsExternes.h"

namespace fwtest {

// Makes a FIFO at `path`; false when the system refuses.
inline bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// Binds a Unix socket at `path` (left open for the life of the process is not
// needed: the name stays when the descriptor is closed).
inline bool MakeSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string p = path.string();
    if (p.size() >= sizeof address.sun_path) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

inline bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code ec;
    std::filesystem::create_symlink(target, link, ec);
    return !ec;
}

// The ordinary user a test running as root becomes ("nobody"); 0 when there
// is none.
inline uid_t OrdinaryUser() {
    const passwd* pw = ::getpwnam("nobody");
    return pw ? pw->pw_uid : 0;
}

// At the top of a test that must read as an ordinary user: where it runs as
// root and there is none to become, it skips on a developer's machine and
// fails under CI, so that CI never passes with the check left out.
#define VM_UTILISATEUR_ORDINAIRE_REQUIS()                                                         \
    do {                                                                                          \
        if (::geteuid() == 0 && fwtest::OrdinaryUser() == 0) {                                    \
            if (outils_test::SousCI()) FAIL() << "no ordinary user (\"nobody\") to read as under CI"; \
            GTEST_SKIP() << "no ordinary user to read as";                                        \
        }                                                                                         \
    } while (false)

// How a bounded run ended.
struct BoundedRun {
    bool finished = false;  // the child ran to its end within the bounds
    int exitCode = -1;      // its exit status when it finished
    bool timedOut = false;
    std::string output;  // what the child wrote to `out`
};

// Runs `body` in a child process that is killed after `seconds` and may use
// at most `memoryBytes` of address space; as an ordinary user when
// `asOrdinaryUser` and the test runs as root. The child's exit status is the
// body's result (keep it within 0..255); what it puts into `out` comes back in
// the run's output.
inline BoundedRun RunBounded(const std::function<int(std::string& out)>& body, unsigned seconds, size_t memoryBytes,
                             bool asOrdinaryUser = false) {
    BoundedRun run;
    int channel[2];
    if (::pipe(channel) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return run;
    }
    if (child == 0) {
        ::close(channel[0]);
        if (asOrdinaryUser && ::geteuid() == 0) {
            const uid_t uid = OrdinaryUser();
            const passwd* pw = ::getpwuid(uid);
            if (uid == 0 || !pw || ::setgroups(0, nullptr) != 0 || ::setgid(pw->pw_gid) != 0 ||
                ::setuid(uid) != 0)
                ::_exit(250);
        }
        const rlimit memory{memoryBytes, memoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
        ::alarm(seconds);
        std::string out;
        const int code = body(out);
        for (size_t at = 0; at < out.size();) {
            const ssize_t n = ::write(channel[1], out.data() + at, out.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        ::_exit(code);
    }
    ::close(channel[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        run.finished = true;
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        run.timedOut = true;
    }
    return run;
}

}  // namespace fwtest

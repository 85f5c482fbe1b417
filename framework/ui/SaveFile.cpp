#include "framework/ui/SaveFile.h"

#include <QByteArray>
#include <QList>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// Bytes gathered before they are handed to the system.
constexpr size_t kBufferBytes = 256 * 1024;
// Links followed before a chain of links counts as a loop.
constexpr int kMaxLinks = 40;
// The first line of a note, and the beginning of a note's name.
constexpr std::string_view kNoteMark = "Velmoran unfinished write";
constexpr std::string_view kNotePrefix = ".Ecriture_";
// A note is a few lines; anything larger is not one.
constexpr std::uintmax_t kMaxNoteBytes = 16 * 1024;
// The temporary file's name, when the system cannot make an unnamed one, is
// the target's name, ".", and this many letters or digits.
constexpr size_t kTemporarySuffix = 6;

std::atomic<int> gSimulatedError{0};
std::atomic<int64_t> gSimulatedAfter{0};

std::mutex gNotesMutex;
FolderItem gNotesFolder;
std::atomic<unsigned> gNoteCount{0};

WriteFailure FromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return WriteFailure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteFailure::ReadOnlyFolder;
        case ENOENT:
            return WriteFailure::MissingFolder;
        case ENOTDIR:
            return WriteFailure::FolderIsAFile;
        case EISDIR:
            return WriteFailure::InTheWay;
        default:
            return WriteFailure::Other;
    }
}

// The file that writing `p` writes: symbolic links followed to the file they
// name (which need not exist yet). Nothing for a loop of links.
std::optional<fs::path> FinalPath(fs::path p) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<size_t>(n));
        const fs::path link(target);
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return std::nullopt;
}

// What stands against writing `p`, checked before anything is written.
// `old` receives the file now there, when there is one.
WriteFailure Check(const fs::path& p, std::optional<struct stat>& old) {
    old.reset();
    const fs::path folder = p.parent_path();
    struct stat ds;
    if (::stat(folder.c_str(), &ds) != 0) return FromErrno(errno);
    if (!S_ISDIR(ds.st_mode)) return WriteFailure::FolderIsAFile;
    struct stat fst;
    if (::stat(p.c_str(), &fst) == 0) {
        if (!S_ISREG(fst.st_mode)) return WriteFailure::InTheWay;
        // A file that no one may write is locked, whoever asks.
        if ((fst.st_mode & 0222) == 0) return WriteFailure::ReadOnlyFile;
        if (::access(p.c_str(), W_OK) != 0)
            return errno == EROFS ? WriteFailure::ReadOnlyFolder : WriteFailure::ReadOnlyFile;
        old = fst;
    } else if (errno != ENOENT) {
        return FromErrno(errno);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return WriteFailure::ReadOnlyFolder;
    return WriteFailure::None;
}

// A text of one line: "%" and line ends escaped.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const std::string_view code = s.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t k = ::write(fd, bytes.data(), bytes.size());
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(k));
    }
    return true;
}

// When the process `pid` started (field 22 of /proc/<pid>/stat, in clock
// ticks since the system started); the empty text when it cannot be read.
std::string StartTime(long pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray stat = f.read(4096);
    // The command name, in parentheses, may hold blanks: count after its end.
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0) return {};
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    return fields.size() > 19 ? fields[19].toStdString() : std::string();
}

// Leaves a note of the temporary file open as `fd`, meant to replace
// `target`; the note's path, or nothing when no note is kept.
fs::path WriteNote(int fd, const fs::path& target) {
    FolderItem folder;
    {
        std::lock_guard<std::mutex> lock(gNotesMutex);
        folder = gNotesFolder;
    }
    struct stat st;
    if (folder.IsNil() || ::fstat(fd, &st) != 0) return {};
    const std::string pid = std::to_string(::getpid());
    const fs::path note = folder.NativePath() / (std::string(kNotePrefix) + pid + "_" + std::to_string(++gNoteCount));
    std::string text(kNoteMark);
    text += '\n' + pid + '\n' + StartTime(::getpid()) + '\n' + std::to_string(static_cast<unsigned long long>(st.st_dev)) + '\n' +
            std::to_string(static_cast<unsigned long long>(st.st_ino)) + '\n' + Escape(target.parent_path().string()) +
            '\n' + Escape(target.filename().string()) + '\n';
    const int nfd = ::open(note.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (nfd < 0) return {};
    const bool ok = WriteAll(nfd, text);
    ::close(nfd);
    if (!ok) {
        ::unlink(note.c_str());
        return {};
    }
    FolderContentsChanged();
    return note;
}

void RemoveNote(fs::path& note) {
    if (note.empty()) return;
    ::unlink(note.c_str());
    note.clear();
    FolderContentsChanged();
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool TemporaryNameOf(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + 1 + kTemporarySuffix) return false;
    if (name.substr(0, target.size()) != target || name[target.size()] != '.') return false;
    for (char c : name.substr(target.size() + 1))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Whether the process that wrote a note still runs: a process of that number
// that started when it did (another one may have its number by now).
bool Running(long pid, const std::string& started) {
    if (pid <= 0 || pid > INT_MAX) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    const std::string now = StartTime(pid);
    return now.empty() || started.empty() || now == started;
}

}  // namespace

struct SaveFile::Impl {
    fs::path path;
    std::unique_ptr<QSaveFile> file;
    int fd = -1;
    std::optional<struct stat> old;
    std::string buffer;
    int64_t written = 0;
    bool lasting = true;
    WriteFailure failure = WriteFailure::None;
    bool finished = false;
    fs::path note;
    // A scratch write's own temporary file beside the target (empty for a
    // lasting write, which QSaveFile makes: its commit flushes to disk).
    fs::path temporaire;

    void Fail(WriteFailure why) {
        if (failure == WriteFailure::None) failure = why;
    }

    bool Put(std::string_view bytes) {
        while (!bytes.empty()) {
            size_t n = bytes.size();
            if (const int error = gSimulatedError.load()) {
                const int64_t room = gSimulatedAfter.load() - written;
                if (room <= 0) {
                    Fail(FromErrno(error));
                    return false;
                }
                n = std::min<size_t>(n, static_cast<size_t>(room));
            }
            const ssize_t k = ::write(fd, bytes.data(), n);
            if (k < 0) {
                if (errno == EINTR) continue;
                Fail(FromErrno(errno));
                return false;
            }
            written += k;
            bytes.remove_prefix(static_cast<size_t>(k));
        }
        return true;
    }

    bool Flush() {
        if (failure != WriteFailure::None) return false;
        if (buffer.empty()) return true;
        const bool ok = Put(buffer);
        buffer.clear();
        return ok;
    }

    void Abandon() {
        if (file) {
            file->cancelWriting();
            file.reset();  // the temporary file goes with it
            FolderContentsChanged();
        }
        if (!temporaire.empty()) {
            if (fd >= 0) ::close(fd);
            ::unlink(temporaire.c_str());
            temporaire.clear();
            FolderContentsChanged();
        }
        fd = -1;
        buffer.clear();
        RemoveNote(note);
        finished = true;
    }
};

SaveFile::SaveFile(const FolderItem& target, Durability durability) : d(std::make_unique<Impl>()) {
    d->lasting = durability == Durability::Lasting;
    if (target.IsNil()) {
        d->Fail(WriteFailure::Other);
        return;
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(target.NativePath(), ec);
    const std::optional<fs::path> path = FinalPath(ec ? target.NativePath() : absolute);
    if (!path) {
        d->Fail(WriteFailure::Other);
        return;
    }
    d->path = *path;
    d->Fail(Check(d->path, d->old));
    if (d->failure != WriteFailure::None) return;
    if (!d->lasting) {
        // Written beside the target, then renamed over it.
        std::string modele = d->path.string() + "." + std::string(kTemporarySuffix, 'X');
        errno = 0;
        const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            d->Fail(error != 0 ? FromErrno(error) : WriteFailure::Other);
            return;
        }
        d->fd = fd;
        d->temporaire = modele;
        FolderContentsChanged();
        return;
    }
    d->file = std::make_unique<QSaveFile>(QFile::decodeName(QByteArray(d->path.c_str())));
    // Never write the target in place: the old file stays until the new one is whole.
    d->file->setDirectWriteFallback(false);
    errno = 0;
    if (!d->file->open(QIODevice::WriteOnly)) {
        const int error = errno;
        d->file.reset();
        d->Fail(error != 0 ? FromErrno(error) : WriteFailure::Other);
        return;
    }
    d->fd = d->file->handle();
    if (d->fd < 0) {
        d->Fail(WriteFailure::Other);
        d->Abandon();
        return;
    }
    if (d->lasting) d->note = WriteNote(d->fd, d->path);
}

SaveFile::~SaveFile() {
    if (!d->finished) d->Abandon();
}

bool SaveFile::IsOpen() const { return (d->file != nullptr || !d->temporaire.empty()) && !d->finished; }

WriteFailure SaveFile::Failure() const { return d->failure; }

bool SaveFile::Write(std::string_view bytes) {
    if (!IsOpen() || d->failure != WriteFailure::None) return false;
    if (bytes.size() >= kBufferBytes) return d->Flush() && d->Put(bytes);
    d->buffer.append(bytes);
    return d->buffer.size() < kBufferBytes || d->Flush();
}

WriteFailure SaveFile::Commit() {
    if (d->finished || (!d->file && d->temporaire.empty())) {
        if (d->failure == WriteFailure::None) d->Fail(WriteFailure::Other);
        d->finished = true;
        return d->failure;
    }
    d->Flush();
    if (d->failure == WriteFailure::None && d->old) {
        // The new file takes the old one's owner where the system allows it,
        // and always its exact mode (QSaveFile copies the read, write and
        // execute bits only, and adds the owner's write bit). The owner
        // first: a change of owner clears some mode bits.
        if (::fchown(d->fd, d->old->st_uid, d->old->st_gid) != 0)
            (void)::fchown(d->fd, static_cast<uid_t>(-1), d->old->st_gid);
        if (::fchmod(d->fd, d->old->st_mode & 07777) != 0) d->Fail(WriteFailure::Other);
    }
    if (d->failure == WriteFailure::None && d->lasting && ::fsync(d->fd) != 0) d->Fail(FromErrno(errno));
    if (d->failure != WriteFailure::None) {
        d->Abandon();
        return d->failure;
    }
    if (!d->temporaire.empty()) {
        const int fd = d->fd;
        d->fd = -1;
        int error = ::close(fd) != 0 ? errno : 0;
        if (error == 0 && ::rename(d->temporaire.c_str(), d->path.c_str()) != 0) error = errno;
        if (error != 0) {
            d->Fail(FromErrno(error));
            d->Abandon();
            return d->failure;
        }
        d->temporaire.clear();
        d->finished = true;
        FolderContentsChanged();
        return WriteFailure::None;
    }
    if (!d->file->commit()) {
        // Something changed between the checks and now; say what, if it shows.
        std::optional<struct stat> now;
        const WriteFailure why = Check(d->path, now);
        d->Fail(why != WriteFailure::None ? why : WriteFailure::Other);
        d->file.reset();
        d->Abandon();
        return d->failure;
    }
    d->file.reset();
    if (d->lasting) SyncFolder(d->path.parent_path());
    RemoveNote(d->note);
    d->finished = true;
    FolderContentsChanged();
    return WriteFailure::None;
}

void SaveFile::Cancel() {
    if (!d->finished) d->Abandon();
}

WriteFailure ReplaceFile(const FolderItem& file, std::string_view content, Durability durability) {
    SaveFile f(file, durability);
    if (!f.IsOpen()) return f.Failure();
    if (!f.Write(content)) {
        const WriteFailure why = f.Failure();
        f.Cancel();
        return why;
    }
    return f.Commit();
}

void SetUnfinishedWritesFolder(const FolderItem& folder) {
    std::lock_guard<std::mutex> lock(gNotesMutex);
    gNotesFolder = folder;
}

int CleanUnfinishedWrites(const FolderItem& folder) {
    if (folder.IsNil()) return 0;
    int deleted = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.NativePath(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kNotePrefix, 0) != 0) continue;
        struct stat ns;
        if (::lstat(it->path().c_str(), &ns) != 0 || !S_ISREG(ns.st_mode) ||
            static_cast<std::uintmax_t>(ns.st_size) > kMaxNoteBytes)
            continue;
        std::string text;
        {
            QFile f(QFile::decodeName(QByteArray(it->path().c_str())));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = f.read(static_cast<qint64>(kMaxNoteBytes));
            text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        std::vector<std::string> lines;
        for (size_t at = 0; at < text.size() && lines.size() < 8;) {
            const size_t end = text.find('\n', at);
            if (end == std::string::npos) break;
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        if (lines.size() != 7 || lines[0] != kNoteMark) continue;
        long pid = 0;
        unsigned long long dev = 0, ino = 0;
        try {
            pid = std::stol(lines[1]);
            dev = std::stoull(lines[3]);
            ino = std::stoull(lines[4]);
        } catch (...) {
            continue;
        }
        // A write that is still going on is not ours to end.
        if (Running(pid, lines[2])) continue;
        const fs::path where(Unescape(lines[5]));
        const std::string target = Unescape(lines[6]);
        std::error_code ec2;
        for (fs::directory_iterator jt(where, ec2), jend; !ec2 && jt != jend; jt.increment(ec2)) {
            if (!TemporaryNameOf(jt->path().filename().string(), target)) continue;
            struct stat st;
            if (::lstat(jt->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (static_cast<unsigned long long>(st.st_dev) != dev || static_cast<unsigned long long>(st.st_ino) != ino)
                continue;
            if (::unlink(jt->path().c_str()) == 0) ++deleted;
        }
        ::unlink(it->path().c_str());
    }
    FolderContentsChanged();
    return deleted;
}

void SimulateWriteFailure(int error, int64_t afterBytes) {
    gSimulatedAfter.store(afterBytes);
    gSimulatedError.store(error);
}

}  // namespace fw

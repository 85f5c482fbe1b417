/*
 * Reads and writes files through stdio on behalf of three stream classes, and reads a whole file
 * at once by plain descriptor calls. Opening for reading alone passes through OpenRegularFile,
 * whose checks give either a blocking descriptor or a ReadStatus; the writing modes go through
 * OpenFile. The text reader keeps one byte of lookahead, so its end flag is settled before the
 * caller asks for a line. The binary stream keeps its own position and length, and seeks where
 * reading and writing alternate. Failures of writing are remembered in mFailed, and Close must be
 * called to learn the final outcome, since the destructors drop its result.
 */
#include "framework/core/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

std::FILE* OpenFile(const FolderItem& file, const char* mode) {
    if (file.IsNil() || file.IsFolder()) return nullptr;
    return std::fopen(file.NativePath().c_str(), mode);
}

// The error is passed as a value because the lstat call below may overwrite errno.
ReadStatus StatusOfErrno(int error, const char* path) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: {
            // A name that is there as a link, while what it leads to is not.
            struct stat link;
            // lstat looks at the link itself, so it succeeds where following the link failed.
            if (::lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) return ReadStatus::DanglingLink;
            return ReadStatus::Missing;
        }
        case ELOOP:
            return ReadStatus::LinkLoop;
        case EACCES:
        case EPERM:
            return ReadStatus::PermissionDenied;
        case ENXIO:  // a socket, or a device with nothing behind it
            return ReadStatus::NotRegularFile;
        default:
            return ReadStatus::Failed;
    }
}

ReadStatus StatusOfMode(mode_t mode) {
    if (S_ISREG(mode)) return ReadStatus::Ok;
    return S_ISDIR(mode) ? ReadStatus::Folder : ReadStatus::NotRegularFile;
}

// A descriptor open for reading on the regular file `file` (links followed),
// or -1 with the reason. What the name leads to is looked at before it is
// opened, so that no pipe or device is ever opened; the open itself does not
// wait (O_NONBLOCK), and the descriptor is checked again, should the name have
// changed in between.
int OpenRegularFile(const FolderItem& file, ReadStatus& why, struct stat& info) {
    why = ReadStatus::Missing;
    if (file.IsNil()) return -1;
    const char* path = file.NativePath().c_str();
    if (::stat(path, &info) != 0) {
        why = StatusOfErrno(errno, path);
        return -1;
    }
    // From here on `why` is Ok, which the check after fstat relies on.
    if ((why = StatusOfMode(info.st_mode)) != ReadStatus::Ok) return -1;
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = StatusOfErrno(errno, path);
        return -1;
    }
    // `info` is filled again from the descriptor, so the size handed to the caller belongs to the
    // file that was really opened.
    if (::fstat(fd, &info) != 0 || (why = StatusOfMode(info.st_mode)) != ReadStatus::Ok) {
        // When fstat itself fails, `why` still holds Ok from the check before the open; without
        // this line the caller would get -1 together with Ok.
        if (why == ReadStatus::Ok) why = ReadStatus::Failed;
        ::close(fd);
        return -1;
    }
    // A regular file reads alike either way; the streams expect blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// A stdio stream for reading the regular file `file`; nullptr otherwise.
std::FILE* OpenForReading(const FolderItem& file) {
    ReadStatus why;
    struct stat info;
    const int fd = OpenRegularFile(file, why, info);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    // On success the stream owns the descriptor and fclose closes it; only on failure is it still
    // ours to close.
    if (!f) ::close(fd);
    return f;
}

}  // namespace

ReadStatus ReadWholeFile(const FolderItem& file, int64_t maxBytes, std::string& content) {
    content.clear();
    ReadStatus why;
    struct stat info;
    const int fd = OpenRegularFile(file, why, info);
    if (fd < 0) return why;
    if (info.st_size > maxBytes) {
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    // The reported size is only a hint for the allocation; the loop below reads until the end,
    // even where the size is given as 0.
    if (info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
    // Read up to one byte beyond the bound, to tell a file that grew past it.
    char buffer[65536];
    ReadStatus status = ReadStatus::Ok;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            status = ReadStatus::Failed;
            break;
        }
        if (n == 0) break;
        // Tested before appending, so `content` never holds more than the bound. With maxBytes
        // 100000, a first read of 65536 bytes is kept, and a second of 40000 would make 105536 and
        // ends in TooLarge.
        if (static_cast<int64_t>(content.size()) + n > maxBytes) {
            status = ReadStatus::TooLarge;
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (status != ReadStatus::Ok) {
        content.clear();
        // clear() alone keeps the capacity, which may be as large as the file.
        content.shrink_to_fit();
    }
    return status;
}

// ---- TextInputStream --------------------------------------------------------

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    std::FILE* f = OpenForReading(file);
    if (!f) return nullptr;
    return std::unique_ptr<TextInputStream>(new TextInputStream(f));
}

TextInputStream::TextInputStream(std::FILE* file) : mFile(file) { Peek(); }

TextInputStream::~TextInputStream() { Close(); }

// Setting mEof makes later ReadLine and ReadAll calls return empty text before they touch the null
// file. A second call does nothing more.
void TextInputStream::Close() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
    mEof = true;
}

// Takes the next byte and puts it back, so that mEof tells whether another byte follows. A read
// error counts as the end, since getc answers EOF for both.
void TextInputStream::Peek() {
    if (!mFile) {
        mEof = true;
        return;
    }
    int c = std::getc(mFile);
    if (c == EOF) {
        mEof = true;
        return;
    }
    std::ungetc(c, mFile);
    mEof = false;
}

// An empty line and the end both give empty text, so callers must ask Eof() first. "a\n\nb" gives
// "a", "" and "b"; "a\n" gives "a", after which Peek finds the end.
std::string TextInputStream::ReadLine() {
    std::string line;
    if (mEof) return line;
    for (;;) {
        int c = std::getc(mFile);
        if (c == EOF) break;
        if (c == '\n') break;
        if (c == '\r') {
            int next = std::getc(mFile);
            // A lone "\r" ends the line, and the byte after it belongs to the next one. Peek takes
            // this byte out before putting it back, so no more than one byte is ever pushed back,
            // which is all that C guarantees.
            if (next != '\n' && next != EOF) std::ungetc(next, mFile);
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    Peek();
    return line;
}

std::string TextInputStream::ReadAll() {
    std::string all;
    if (mEof) return all;
    // Room for the rest of a plain file at once.
    struct stat info;
    // ftell already counts the byte that Peek pushed back as unread, so the difference below
    // covers it.
    const long at = std::ftell(mFile);
    if (at >= 0 && fstat(fileno(mFile), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > at)
        all.reserve(static_cast<size_t>(info.st_size - at));
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, mFile)) > 0) all.append(buffer, n);
    mEof = true;
    return all;
}

// ---- TextOutputStream -------------------------------------------------------

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    std::FILE* f = OpenFile(file, "wb");
    if (!f) return nullptr;
    FolderContentsChanged();
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(f));
}

std::unique_ptr<TextOutputStream> TextOutputStream::Append(const FolderItem& file) {
    std::FILE* f = OpenFile(file, "ab");
    if (!f) return nullptr;
    FolderContentsChanged();
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(f));
}

std::unique_ptr<TextOutputStream> TextOutputStream::Over(std::function<bool(std::string_view)> sink) {
    std::unique_ptr<TextOutputStream> s(new TextOutputStream(nullptr));
    s->mSink = std::move(sink);
    // Without this, Close would report success for a stream that has nowhere to write, as long as
    // nothing was written.
    if (!s->mSink) s->mFailed = true;
    return s;
}

TextOutputStream::TextOutputStream(std::FILE* file) : mFile(file) {}

TextOutputStream::~TextOutputStream() { Close(); }

// A failure sticks: every later call returns false too, and a sink that refused once is not called
// again. Writing after Close finds neither sink nor file and counts as a failure.
bool TextOutputStream::Write(std::string_view text) {
    if (mSink) {
        if (!mFailed && !text.empty() && !mSink(text)) mFailed = true;
        return !mFailed;
    }
    if (!mFile) {
        mFailed = true;
        return false;
    }
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), mFile) != text.size()) mFailed = true;
    return !mFailed;
}

bool TextOutputStream::WriteLine(std::string_view text) {
    // The result can be dropped because a failure here makes the next Write return false as well.
    Write(text);
    return Write(Delimiter);
}

bool TextOutputStream::Close() {
    if (mSink) {
        mSink = nullptr;
        return !mFailed;
    }
    if (mFile) {
        // Buffered text may fail to reach the file only now, so the flush and the close are both
        // checked; ferror has to be asked while the stream is still open.
        if (std::fflush(mFile) != 0) mFailed = true;
        if (std::ferror(mFile)) mFailed = true;
        if (std::fclose(mFile) != 0) mFailed = true;
        mFile = nullptr;
    }
    return !mFailed;
}

// ---- BinaryStream -----------------------------------------------------------

std::unique_ptr<BinaryStream> BinaryStream::Open(const FolderItem& file, bool writable) {
    // "r+b" needs an existing file and keeps its content, whereas Create's "w+b" empties it.
    std::FILE* f = writable ? OpenFile(file, "r+b") : OpenForReading(file);
    if (!f) return nullptr;
    int64_t length = 0;
    // ftell gives -1 on failure, which becomes length 0.
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::max<int64_t>(0, std::ftell(f));
    std::fseek(f, 0, SEEK_SET);
    return std::unique_ptr<BinaryStream>(new BinaryStream(f, writable, length));
}

std::unique_ptr<BinaryStream> BinaryStream::Create(const FolderItem& file) {
    std::FILE* f = OpenFile(file, "w+b");
    if (!f) return nullptr;
    FolderContentsChanged();
    return std::unique_ptr<BinaryStream>(new BinaryStream(f, true, 0));
}

BinaryStream::BinaryStream(std::FILE* file, bool writable, int64_t length)
    : mFile(file), mWritable(writable), mLength(length) {}

BinaryStream::~BinaryStream() { Close(); }

void BinaryStream::SetPosition(int64_t position) {
    // The position stays within 0 to mLength: in a file of 10 bytes, 25 becomes 10 and -3 becomes
    // 0.
    mPosition = std::clamp<int64_t>(position, 0, mLength);
    if (mFile) std::fseek(mFile, static_cast<long>(mPosition), SEEK_SET);
    // The seek above already allows a read to follow a write, and clearing the flag makes the next
    // write seek for itself.
    mLastWasWrite = false;
}

std::string BinaryStream::Read(int64_t n) {
    std::string bytes;
    if (!mFile || n <= 0) return bytes;
    int64_t available = std::max<int64_t>(0, mLength - mPosition);
    // Limited before the buffer is sized, so a huge n costs no more memory than the file has bytes
    // left. At position 8 of 10, Read(4) gives 2 bytes.
    n = std::min(n, available);
    if (n == 0) return bytes;
    // Switching from writing to reading needs a positioning call.
    if (mLastWasWrite) std::fseek(mFile, static_cast<long>(mPosition), SEEK_SET);
    mLastWasWrite = false;
    bytes.resize(static_cast<size_t>(n));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), mFile);
    bytes.resize(got);
    mPosition += static_cast<int64_t>(got);
    // Moving to the end makes Eof() true, so a loop that reads until then still finishes.
    if (got < static_cast<size_t>(n)) mPosition = mLength;  // the file shrank under us
    return bytes;
}

uint8_t BinaryStream::ReadByte() {
    std::string b = Read(1);
    return b.empty() ? 0 : static_cast<uint8_t>(b[0]);
}

int32_t BinaryStream::ReadInt32() {
    std::string b = Read(4);
    uint32_t v = 0;
    // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the higher ones.
    // Bytes 10 27 00 00 (hex) give 10000.
    for (size_t i = 0; i < b.size(); ++i) v |= uint32_t(static_cast<uint8_t>(b[i])) << (8 * i);
    return static_cast<int32_t>(v);
}

std::string BinaryStream::ReadPString() {
    if (Eof()) return {};
    // A length byte of 5 with 3 bytes left gives those 3.
    return Read(ReadByte());
}

bool BinaryStream::WriteRaw(const void* data, size_t size) {
    if (!mFile || !mWritable) {
        mFailed = true;
        return false;
    }
    // stdio needs a positioning call between reading and writing; consecutive writes go on without
    // one.
    if (!mLastWasWrite) std::fseek(mFile, static_cast<long>(mPosition), SEEK_SET);
    mLastWasWrite = true;
    size_t put = size ? std::fwrite(data, 1, size, mFile) : 0;
    mPosition += static_cast<int64_t>(put);
    mLength = std::max(mLength, mPosition);
    if (put != size) mFailed = true;
    // Tells of this write alone, while mFailed keeps earlier failures for Close.
    return put == size;
}

bool BinaryStream::WriteByte(uint8_t value) { return WriteRaw(&value, 1); }

bool BinaryStream::WriteInt32(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    // Shifting gives the same byte order on any machine: 258 is written as 02 01 00 00.
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return WriteRaw(b, 4);
}

bool BinaryStream::Write(std::string_view bytes) { return WriteRaw(bytes.data(), bytes.size()); }

bool BinaryStream::WritePString(std::string_view text) {
    // text[n] is the first byte left out. If a two-byte character fills bytes 254 and 255,
    // text[255] is a continuation byte, so n steps back to 254 and the whole character is dropped.
    size_t n = std::min<size_t>(text.size(), 255);
    // Do not cut a UTF-8 sequence: step back over continuation bytes.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    bool ok = WriteByte(static_cast<uint8_t>(n));
    return Write(text.substr(0, n)) && ok;
}

bool BinaryStream::Close() {
    if (mFile) {
        if (mWritable && std::fflush(mFile) != 0) mFailed = true;
        // The error flag covers reading too, so a failed read also makes Close return false.
        if (std::ferror(mFile)) mFailed = true;
        if (std::fclose(mFile) != 0) mFailed = true;
        mFile = nullptr;
    }
    return !mFailed;
}

}  // namespace fw

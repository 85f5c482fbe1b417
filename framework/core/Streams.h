// Text and binary streams over files.
//
// Open/Create return nullptr when the file cannot be opened; a stream closes
// its file when it is destroyed. Texts are bytes as they stand in the file
// (UTF-8 by convention); nothing is re-encoded.
//
// Reading is only ever from regular files (a symbolic link is followed to
// one): a pipe, a device or a socket is never read, so that no reader can wait
// for ever on a FIFO or read without end from a device.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"

namespace fw {

// Why a file could not be read.
enum class ReadStatus {
    Ok,
    Missing,         // nothing of that name
    DanglingLink,    // a symbolic link whose target does not exist
    LinkLoop,        // symbolic links that lead round in a loop
    Folder,          // a folder
    NotRegularFile,  // a pipe, a device or a socket
    PermissionDenied,
    TooLarge,  // more bytes than the reader takes
    Failed,    // any other failure of the system
};

// The whole content of a regular file, at most `maxBytes` bytes: a larger
// file gives TooLarge without being read whole (nothing is kept). Anything but
// Ok leaves `content` empty.
ReadStatus ReadWholeFile(const FolderItem& file, int64_t maxBytes, std::string& content);

// Reads a text file line by line. A line ends at "\n", "\r\n" or "\r"; the
// ending is not part of the line. A last line without an ending is a line
// like the others, and a file that ends with a line ending has no empty line
// after it.
class TextInputStream {
public:
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // The next line; the empty text once the end is reached.
    std::string ReadLine();
    // Everything from here to the end, line endings included.
    std::string ReadAll();
    // True when nothing is left to read.
    bool Eof() const { return mEof; }
    void Close();

private:
    explicit TextInputStream(std::FILE* file);
    void Peek();

    std::FILE* mFile = nullptr;
    bool mEof = true;
};

// Writes a text file. Every write reports whether it succeeded, and Close
// reports whether all of the text reached the file.
class TextOutputStream {
public:
    // A new, empty file (an existing one is replaced).
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
    // Writing at the end of a file (created when missing).
    static std::unique_ptr<TextOutputStream> Append(const FolderItem& file);
    // A stream whose text goes to `sink` rather than to a file of its own;
    // the sink answers false when it could not take the text.
    static std::unique_ptr<TextOutputStream> Over(std::function<bool(std::string_view)> sink);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    bool Write(std::string_view text);
    // The text followed by Delimiter.
    bool WriteLine(std::string_view text);
    // False when any write failed or the file could not be completed.
    bool Close();
    bool Failed() const { return mFailed; }

    std::string Delimiter = "\n";

private:
    explicit TextOutputStream(std::FILE* file);
    std::FILE* mFile = nullptr;
    std::function<bool(std::string_view)> mSink;
    bool mFailed = false;
};

// A file of bytes with a read/write position. Integers are 32-bit two's
// complement, little-endian. Reading past the end never fails: a read gives
// the bytes that are there (missing bytes of an integer read as 0) and leaves
// the position at the end, where Eof() is true.
class BinaryStream {
public:
    static std::unique_ptr<BinaryStream> Open(const FolderItem& file, bool writable = false);
    // A new, empty file (an existing one is replaced), readable and writable.
    static std::unique_ptr<BinaryStream> Create(const FolderItem& file);
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    uint8_t ReadByte();
    int32_t ReadInt32();
    // Up to n bytes (fewer at the end; none for n <= 0).
    std::string Read(int64_t n);
    // One length byte L, then L bytes.
    std::string ReadPString();

    bool WriteByte(uint8_t value);
    bool WriteInt32(int32_t value);
    bool Write(std::string_view bytes);
    // One length byte and the text; a text longer than 255 bytes is cut to at
    // most 255 bytes, at a character boundary, so the length byte always
    // matches the bytes that follow.
    bool WritePString(std::string_view text);

    bool Eof() const { return mPosition >= mLength; }
    int64_t Length() const { return mLength; }
    int64_t Position() const { return mPosition; }
    void SetPosition(int64_t position);
    // False when a write failed or the file could not be completed.
    bool Close();

private:
    BinaryStream(std::FILE* file, bool writable, int64_t length);
    bool WriteRaw(const void* data, size_t size);

    std::FILE* mFile = nullptr;
    bool mWritable = false;
    bool mFailed = false;
    bool mLastWasWrite = false;
    int64_t mLength = 0;
    int64_t mPosition = 0;
};

}  // namespace fw

// Writing a file whole, so that the old file stays until the new one is
// complete: every file the program writes goes through here.
//
// The bytes go to a temporary file that the system makes in the target's
// folder under a name no other file has (a user's "<name>.new" or any other
// file is never touched), are flushed to disk, take the permissions of the
// file they replace (a 0600 document stays 0600), and only then take its
// place. A symbolic link is followed: the file it points to is replaced and
// the link stays. A read-only target is not replaced; a folder, a device or
// another special file in the target's place is never replaced either. On any
// failure the old file stays byte for byte and the temporary file is removed.
//
// A process that ends in the middle of a write may leave its temporary file
// (where the system cannot make unnamed files). Each write keeps a note of its
// temporary file in the folder set by SetUnfinishedWritesFolder, removed when
// the write ends; CleanUnfinishedWrites, at the next start, deletes the files
// those notes name: only those very files (same name pattern, same device and
// file number), never a user's.
//
// This header includes no Qt header: the libraries without Qt use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/FolderItem.h"

namespace fw {

// Why a file could not be written.
enum class WriteFailure {
    None,            // it was written
    ReadOnlyFile,    // the file is locked (read-only)
    ReadOnlyFolder,  // its folder (or its disk) cannot be written to
    MissingFolder,   // its folder does not exist
    InTheWay,        // a folder or a special file has its name
    FolderIsAFile,   // a file stands where a folder of its path should be
    DiskFull,        // no room left on the disk
    Other,           // any other error the system reported
};

// How lasting a file must be. Lasting: the new content is flushed to disk
// before it takes the old file's place, and a note of the write is kept
// (documents, preferences, exports, pictures). Scratch: for the files that the
// program itself deletes at its next start (the undo snapshots): neither
// flushed nor noted, so that a redraw does not wait for the disk; the old
// file is still replaced whole or not at all.
enum class Durability { Lasting, Scratch };

// One file being written. Nothing reaches the target before Commit.
class SaveFile {
public:
    explicit SaveFile(const FolderItem& target, Durability durability = Durability::Lasting);
    // A write that was not committed is abandoned: the old file stays.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // False when the write cannot even start; Failure() says why.
    bool IsOpen() const;
    // Appends bytes; false once anything has failed.
    bool Write(std::string_view bytes);
    // Flushes the new content to disk, gives it the old file's permissions
    // and puts it in the old file's place. None when the file was written;
    // otherwise nothing changed. Called once.
    WriteFailure Commit();
    // Gives up the write: the old file stays, the temporary file goes.
    void Cancel();
    // The first failure so far (None while all is well).
    WriteFailure Failure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The whole content of `file` replaced by `content`, as above.
WriteFailure ReplaceFile(const FolderItem& file, std::string_view content,
                         Durability durability = Durability::Lasting);

// Where the notes of writes in progress are kept (nil: no notes).
void SetUnfinishedWritesFolder(const FolderItem& folder);
// Deletes the temporary files of writes that a process ended before they were
// done, as their notes in `folder` name them, and those notes. Notes of a
// process that still runs are left alone. Returns the number of temporary
// files deleted.
int CleanUnfinishedWrites(const FolderItem& folder);

// For tests of what a full disk does: every write after the first
// `afterBytes` bytes of a file fails with the system error `error` (an errno
// value, such as ENOSPC); error 0 ends it.
void SimulateWriteFailure(int error, int64_t afterBytes = 0);

}  // namespace fw

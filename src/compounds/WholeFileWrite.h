// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/ByteSource.h"
#include "compounds/FileAccess.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

namespace brelvix {

// The system calls through which a file's bytes reach the disk. The program uses the C
// library's; tests put a device that fails in their place.
struct TFileWriteCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open = DefaultOpen;
    std::function<ssize_t(int file, const void* data, std::size_t size)> write = ::write;
    std::function<int(int file)> fsync = ::fsync;
    std::function<int(int file)> close = ::close;
    // renameat2 with RENAME_NOREPLACE, and link: a new file's two ways to its name that never
    // replace a file.
    std::function<int(const char* from, const char* to)> renameNoReplace = DefaultRenameNoReplace;
    std::function<int(const char* from, const char* to)> link = ::link;

    static int DefaultOpen(const char* path, int flags, mode_t mode);
    static int DefaultRenameNoReplace(const char* from, const char* to);
};

// Writes the bytes, piece by piece as the source gives them, as the whole content of the regular
// file of `target` (LookUpFile), or of a new file there. Normally through a temporary file in the
// same folder that is renamed over the file only once every write, the flush to the disk and the
// close succeeded: the file is then either the old one or the new one, never a part. In a folder
// the user cannot write, a writable file is written in place instead, and only when the file system
// has room for the new content. A new file gets the mode 0644 less the umask; a replaced one keeps
// its permission bits and, where the saver is a member, its group (root: its owner too), and is
// never wider than it was; on a file system that keeps no modes it has what that file system
// gives. Throws TFileCreateError for
// `shownPath` with the system's reason; the old file is then untouched (written in place: unless
// the write failed after those checks).
void WriteFileWhole(const TFileEntry& target, TByteSource& bytes, const QString& shownPath,
                    const TFileWriteCalls& calls = TFileWriteCalls());
inline void WriteFileWhole(const TFileEntry& target, const QByteArray& bytes,
                           const QString& shownPath,
                           const TFileWriteCalls& calls = TFileWriteCalls()) {
    TWholeBytes whole(bytes);
    WriteFileWhole(target, whole, shownPath, calls);
}

// Creates a file with the given bytes at path through a temporary file, never over a file that
// is there or appears meanwhile (where the file system can neither rename without replacing nor
// link, a name still free just before the rename). 0 when it was made, else the error number
// (EEXIST: a file was there first) with nothing created. The mode is 0644 less the umask.
int CreateFileWhole(const QString& path, const QByteArray& bytes,
                    const TFileWriteCalls& calls = TFileWriteCalls());

} // namespace brelvix

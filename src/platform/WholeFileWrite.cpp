// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/WholeFileWrite.h"

#include "platform/FileWriteCalls.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace brelvix::platform {

namespace {

// A failed step of a save, by its error number.
struct TWriteFailure {
    int error;
};

void Check(bool succeeded) {
    if (!succeeded) {
        throw TWriteFailure{errno};
    }
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray RandomNameBeside(const QByteArray& path) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = path + '.';
    for (int i = 0; i < 5; ++i) {
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    }
    // Ends in a digit, so that the next save tells it from a name a person gave a copy.
    name += static_cast<char>('0' + QRandomGenerator::global()->bounded(10));
    return name;
}

// A new file in path's folder, created with 0644 less the umask: where the file system can,
// one without a name (`name` stays empty), so that a save killed half-way leaves nothing
// behind; else one with a name of its own beside path.
int CreateTemporary(const QByteArray& path, QByteArray& name, const TFileWriteCalls& calls) {
    name.clear();
    int file = calls.open(FolderOf(path).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (file >= 0 || errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC ||
        errno == EDQUOT || errno == ENOENT) {
        return file;
    }
    for (int attempt = 0;; ++attempt) {
        name = RandomNameBeside(path);
        file = calls.open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0644);
        if (file >= 0 || errno != EEXIST || attempt == 100) {
            return file;
        }
    }
}

// Gives a complete unnamed file the name `name` (or, when empty, a name of its own beside
// path, which `name` then holds); never over another file.
bool LinkUnnamed(int file, const QByteArray& path, QByteArray& name) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    const bool chosen = !name.isEmpty();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = chosen ? name : RandomNameBeside(path);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST || chosen) {
            return false;
        }
    }
    return false;
}

void WriteAll(int file, QByteArrayView bytes, const TFileWriteCalls& calls) {
    const char* data = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.write(file, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        Check(written >= 0);
        if (written == 0) {
            throw TWriteFailure{EIO}; // no progress and no reason: the device is stuck
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Every piece of the source, from its first; the number of bytes written.
qsizetype WriteAll(int file, TBytePieces& source, const TFileWriteCalls& calls) {
    source.Rewind();
    qsizetype size = 0;
    for (QByteArrayView piece = source.Next(); !piece.isEmpty(); piece = source.Next()) {
        WriteAll(file, piece, calls);
        size += piece.size();
    }
    return size;
}

// How many bytes the source gives.
qsizetype SizeOf(TBytePieces& source) {
    source.Rewind();
    qsizetype size = 0;
    for (QByteArrayView piece = source.Next(); !piece.isEmpty(); piece = source.Next()) {
        size += piece.size();
    }
    return size;
}

// The bytes reach the disk and the descriptor is released, each result checked.
void FlushAndClose(int& file, const TFileWriteCalls& calls) {
    Check(calls.fsync(file) == 0);
    const int closing = file;
    file = -1; // released whatever close says
    Check(calls.close(closing) == 0);
}

// Whether a failed fchmod says the file system keeps no modes (exFAT, some FUSE mounts), so
// that the file has what that file system gives every file.
bool KeepsNoModes(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// The replaced file's permission bits as they were (a group's write access stays), and its
// group where the saver may give it (a member of it; root also keeps the owner). Never
// wider than the old file: where the mode cannot be set, the new file must be no wider.
void TakeOverModeAndOwner(int file, const TFileStatus& old) {
    struct stat created {};
    Check(::fstat(file, &created) == 0);
    if (::geteuid() == 0 && created.st_uid != old.owner) {
        // Root saving a user's file leaves it the user's; where that is refused, it is still
        // the user's content.
        [[maybe_unused]] const int ignored = ::fchown(file, old.owner, old.group);
    } else if (created.st_gid != old.group) {
        // Refused to one who is no member of the old group: the folder's group stays.
        [[maybe_unused]] const int ignored = ::fchown(file, static_cast<uid_t>(-1), old.group);
    }
    const mode_t mode = old.permissions & 0777;
    if ((created.st_mode & 07777) == mode) {
        return;
    }
    if (::fchmod(file, mode) != 0 && !KeepsNoModes(errno)) {
        throw TWriteFailure{errno};
    }
    // A file system that keeps no modes reads back the one it gives every file, as the old
    // file read; one that would leave the new file wider than the old is refused.
    Check(::fstat(file, &created) == 0);
    if ((created.st_mode & 0777 & ~mode) != 0) {
        throw TWriteFailure{EPERM};
    }
}

// The rename itself reaches the disk with its folder; the file is complete either way, so a
// failure here is no failure of the save.
void SyncFolderOf(const QByteArray& path) {
    const int handle = ::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

void ReplaceThroughTemporary(const TFileStatus* old, const QByteArray& path, int file,
                             QByteArray temporary, TBytePieces& bytes,
                             const TFileWriteCalls& calls) {
    try {
        if (old) {
            TakeOverModeAndOwner(file, *old);
        }
        WriteAll(file, bytes, calls);
        Check(calls.fsync(file) == 0);
        if (temporary.isEmpty()) {
            Check(LinkUnnamed(file, path, temporary));
        }
        const int closing = file;
        file = -1; // released whatever close says
        Check(calls.close(closing) == 0);
        if (calls.beforeReplace) {
            calls.beforeReplace();
        }
        Check(::rename(temporary.constData(), path.constData()) == 0);
    } catch (...) {
        if (file >= 0) {
            calls.close(file);
        }
        if (!temporary.isEmpty()) {
            ::unlink(temporary.constData());
        }
        throw;
    }
    SyncFolderOf(path);
}

// Room for `size` bytes in the file, checked before anything of it changes: what the file
// system reports free, then a reservation where the file system takes one (which also sees
// the user's quota).
void EnsureRoom(int file, const struct stat& status, qsizetype size) {
    if (size == 0) {
        return;
    }
    const long long block = status.st_blksize > 0 ? status.st_blksize : 4096;
    const long long needed = (size + block - 1) / block * block - status.st_blocks * 512LL;
    struct statvfs space {};
    if (needed > 0 && ::fstatvfs(file, &space) == 0) {
        const auto freeBlocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
        if (static_cast<unsigned long long>(needed) > freeBlocks * space.f_frsize) {
            throw TWriteFailure{ENOSPC};
        }
    }
    if (::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        throw TWriteFailure{errno};
    }
}

void WriteInPlace(const QByteArray& path, TBytePieces& bytes, const TFileWriteCalls& calls) {
    int file = calls.open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    Check(file >= 0);
    try {
        struct stat status {};
        Check(::fstat(file, &status) == 0);
        if (!S_ISREG(status.st_mode)) {
            throw TWriteFailure{EINVAL};
        }
        // The room is checked before the first byte changes: the size comes first.
        const qsizetype size = SizeOf(bytes);
        EnsureRoom(file, status, size);
        if (calls.beforeReplace) {
            calls.beforeReplace();
        }
        Check(::lseek(file, 0, SEEK_SET) == 0);
        WriteAll(file, bytes, calls);
        Check(::ftruncate(file, size) == 0);
        FlushAndClose(file, calls);
    } catch (...) {
        if (file >= 0) {
            calls.close(file);
        }
        throw;
    }
}

// Gives a complete named temporary the name `target`, never over a file that is there: by a
// rename that refuses to replace, else by a second name; where the file system has neither
// (exFAT and other FUSE mounts, some network file systems), by a plain rename onto a name
// that is still free just before. Throws EEXIST when a file was there first.
void PlaceNamedTemporary(const QByteArray& temporary, const QByteArray& target,
                         const TFileWriteCalls& calls) {
    if (calls.renameNoReplace(temporary.constData(), target.constData()) == 0) {
        return;
    }
    Check(errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP);
    if (calls.link(temporary.constData(), target.constData()) == 0) {
        ::unlink(temporary.constData());
        return;
    }
    Check(errno != EEXIST);
    struct stat there {};
    if (::lstat(target.constData(), &there) == 0) {
        throw TWriteFailure{EEXIST};
    }
    Check(errno == ENOENT);
    Check(::rename(temporary.constData(), target.constData()) == 0);
}

} // namespace

int TFileWriteCalls::DefaultOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int WriteWhole(const QByteArray& path, const TFileStatus* old, TBytePieces& bytes,
               const TFileWriteCalls& calls) {
    try {
        // A write-protected file is not replaced, though its folder would allow it.
        if (old && ::access(path.constData(), W_OK) != 0) {
            throw TWriteFailure{errno};
        }
        QByteArray temporary;
        const int file = CreateTemporary(path, temporary, calls);
        if (file >= 0) {
            ReplaceThroughTemporary(old, path, file, temporary, bytes, calls);
        } else if ((errno == EACCES || errno == EPERM) && old) {
            // A folder the user may not write, with a file the user may.
            WriteInPlace(path, bytes, calls);
        } else {
            throw TWriteFailure{errno};
        }
    } catch (const TWriteFailure& failure) {
        return failure.error;
    }
    return 0;
}

int CreateWhole(const QByteArray& target, QByteArrayView bytes, const TFileWriteCalls& calls) {
    QByteArray temporary;
    int file = CreateTemporary(target, temporary, calls);
    if (file < 0) {
        return errno;
    }
    int error = 0;
    try {
        WriteAll(file, bytes, calls);
        Check(calls.fsync(file) == 0);
        if (temporary.isEmpty()) {
            // Complete before it has a name, and never over a file that appeared meanwhile.
            QByteArray name = target;
            Check(LinkUnnamed(file, target, name));
        } else {
            PlaceNamedTemporary(temporary, target, calls);
        }
    } catch (const TWriteFailure& failure) {
        error = failure.error;
        if (!temporary.isEmpty()) {
            ::unlink(temporary.constData());
        }
    }
    calls.close(file);
    return error;
}

int CreateUnnamedThenName(const QByteArray& path, QByteArrayView bytes,
                          const TFileWriteCalls& calls) {
    const int file = calls.open(FolderOf(path).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (file < 0) {
        return errno;
    }
    int error = 0;
    try {
        WriteAll(file, bytes, calls);
        Check(calls.fsync(file) == 0);
        QByteArray name = path;
        Check(LinkUnnamed(file, path, name));
    } catch (const TWriteFailure& failure) {
        error = failure.error;
    }
    calls.close(file);
    return error;
}

int CreateExclusive(const QByteArray& path, QByteArrayView bytes, const TFileWriteCalls& calls) {
    int file =
        calls.open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        return errno;
    }
    try {
        WriteAll(file, bytes, calls);
        FlushAndClose(file, calls);
    } catch (const TWriteFailure& failure) {
        if (file >= 0) {
            calls.close(file);
        }
        ::unlink(path.constData());
        return failure.error;
    }
    return 0;
}

int TFileWriteCalls::DefaultRenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

} // namespace brelvix::platform

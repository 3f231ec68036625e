// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/FileHandle.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brelvix::platform {

int OpenNoFollow(const QByteArray& path, bool forWriting, int& handle) {
    // O_NOFOLLOW concerns the last part of the path only; links in the folders before it are
    // followed. A link at the end fails with ELOOP. O_NONBLOCK stays on the handle until
    // MakeBlocking clears it.
    handle = ::open(path.constData(),
                    (forWriting ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    return handle < 0 ? errno : 0;
}

int OpenWithoutBlocking(const QByteArray& path, int& handle) {
    handle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return handle < 0 ? errno : 0;
}

void MakeBlocking(int handle) {
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
}

int ReadAt(int handle, char* buffer, qint64 size, qint64 offset, qint64& length) {
    // pread leaves the handle's own position alone, so reads at different offsets do not disturb
    // each other.
    const ssize_t read = ::pread(handle, buffer, static_cast<std::size_t>(size), offset);
    if (read < 0) {
        return errno;
    }
    // May be less than size, and is 0 at the end of the file. After an error it keeps the caller's
    // old value.
    length = read;
    return 0;
}

void Close(int handle) {
    ::close(handle);
}

int CreatePrivateFile(const QByteArray& path) {
    const int handle =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) {
        return errno;
    }
    ::close(handle);
    return 0;
}

// The lock belongs to the open file, not to the path, and goes when the last handle to that
// opening is closed.
int TryLockExclusive(int handle) {
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
        return 0;
    }
    // Error numbers are positive, so -1 cannot be mistaken for one.
    return errno == EWOULDBLOCK ? kHeldByAnother : errno;
}

void TouchNow(int handle) {
    ::futimens(handle, nullptr);
}

int Remove(const QByteArray& path) {
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}

int Rename(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int Link(const QByteArray& from, const QByteArray& to) {
    return ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
}

long long CurrentProcess() {
    return ::getpid();
}

bool ProcessIsGone(long long process) {
    // Signal 0 sends nothing and only checks. Only ESRCH means gone: EPERM shows a process of
    // another user. Zero and negative numbers would address process groups, so they are ruled out
    // first.
    return process > 0 && ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

} // namespace brelvix::platform

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFileLock.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"

#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace brelvix {

namespace {

// The platform's own words for a file that another program is using.
const QString kInUseReason = QStringLiteral(
    "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess "
    "verwendet wird");

// A lock nobody can prove alive is taken over after this long.
constexpr long kStaleSeconds = 30;
constexpr std::chrono::milliseconds kRetryPause{50};

QByteArray LockContent() {
    return QByteArray::number(::getpid()) + "\nbrelvix\n" + QSysInfo::machineHostName().toUtf8() +
           '\n';
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool OlderThanStaleTime(const struct stat& status) {
    return std::labs(static_cast<long>(std::time(nullptr) - status.st_mtime)) > kStaleSeconds;
}

// Without flock(): whether the lock names a process of this machine that is gone.
bool NamesADeadProcessHere(int file) {
    char buffer[1024];
    const ssize_t length = ::pread(file, buffer, sizeof buffer, 0);
    if (length <= 0) {
        return false;
    }
    const QList<QByteArray> lines = QByteArray(buffer, length).split('\n');
    bool isNumber = false;
    const long long pid = lines.value(0).toLongLong(&isNumber);
    const QByteArray host = lines.value(2);
    if (!isNumber || pid <= 0 ||
        (!host.isEmpty() && host != QSysInfo::machineHostName().toUtf8())) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool WriteAll(int file, const QByteArray& bytes) {
    return ::write(file, bytes.constData(), bytes.size()) == bytes.size();
}

} // namespace

TCompoundFileLock::TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout)
    : lockPath_(QFile::encodeName(path + QStringLiteral(".lock"))) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        QString inTheWay;
        const TAttempt attempt = TryOnce(inTheWay);
        if (attempt == TAttempt::Held || attempt == TAttempt::WithoutLock) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (attempt == TAttempt::Again && now < deadline) {
            continue;
        }
        if (now >= deadline) {
            throw TFileCreateError(
                path, inTheWay.isEmpty()
                          ? kInUseReason
                          : kInUseReason + QStringLiteral(" (%1 is %2)")
                                               .arg(QFile::decodeName(lockPath_), inTheWay));
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kRetryPause, deadline - now));
    }
}

TCompoundFileLock::~TCompoundFileLock() {
    if (handle_ < 0) {
        return;
    }
    // Removed while still held, and only if it is still this program's lock file.
    struct stat now {};
    if (::lstat(lockPath_.constData(), &now) == 0 && SameFile(now, held_)) {
        ::unlink(lockPath_.constData());
    }
    ::close(handle_);
}

TCompoundFileLock::TAttempt TCompoundFileLock::TryOnce(QString& inTheWay) {
    struct stat entry {};
    if (::lstat(lockPath_.constData(), &entry) != 0) {
        return errno == ENOENT ? Create() : TAttempt::WithoutLock;
    }
    if (S_ISLNK(entry.st_mode)) {
        struct stat target {};
        if (::stat(lockPath_.constData(), &target) != 0 && errno == ENOENT) {
            // A link that leads nowhere holds nothing: gone like a dead program's lock.
            return ::unlink(lockPath_.constData()) == 0 || errno == ENOENT ? TAttempt::Again
                                                                           : TAttempt::WithoutLock;
        }
        inTheWay = FileKindName(entry.st_mode);
        return TAttempt::Taken;
    }
    if (!S_ISREG(entry.st_mode)) {
        inTheWay = FileKindName(entry.st_mode);
        return TAttempt::Taken;
    }
    const int file = ::open(lockPath_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT || errno == ELOOP) {
            return TAttempt::Again; // changed meanwhile
        }
        // Another user's lock this user may not read: only its age tells.
        if (OlderThanStaleTime(entry) && ::unlink(lockPath_.constData()) == 0) {
            return TAttempt::Again;
        }
        return TAttempt::Taken;
    }
    struct stat opened {};
    if (::fstat(file, &opened) != 0 || !SameFile(opened, entry)) {
        ::close(file);
        return TAttempt::Again;
    }
    bool stale;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it. A lock file appears with its content, so an empty one is one that
        // another program is just creating (where the file system makes that two steps).
        stale = opened.st_size > 0 || OlderThanStaleTime(opened);
    } else if (errno == EWOULDBLOCK) {
        stale = false;
    } else {
        stale = NamesADeadProcessHere(file) || OlderThanStaleTime(opened);
    }
    TAttempt result = TAttempt::Taken;
    if (stale) {
        // Still the same file: a program that takes over a stale lock holds its flock first,
        // so no other can have replaced it between the look and the removal. Where it cannot
        // be removed, no lock can be created either.
        struct stat now {};
        result = TAttempt::Again;
        if (::lstat(lockPath_.constData(), &now) == 0 && SameFile(now, opened) &&
            ::unlink(lockPath_.constData()) != 0 && errno != ENOENT) {
            result = TAttempt::WithoutLock;
        }
    }
    ::close(file);
    return result;
}

TCompoundFileLock::TAttempt TCompoundFileLock::Create() {
    const QByteArray content = LockContent();
    // An unnamed file, written and held before it gets the lock's name: no program ever sees a
    // lock file without its content, and a kill leaves no half-made file behind.
    const qsizetype slash = lockPath_.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : lockPath_.left(std::max<qsizetype>(slash, 1));
    int file = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (file >= 0) {
        ::flock(file, LOCK_EX | LOCK_NB);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
        if (WriteAll(file, content) &&
            ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, lockPath_.constData(),
                     AT_SYMLINK_FOLLOW) == 0 &&
            ::fstat(file, &held_) == 0) {
            handle_ = file;
            return TAttempt::Held;
        }
        const int error = errno;
        ::close(file);
        if (error == EEXIST) {
            return TAttempt::Again;
        }
    }
    // A file system without unnamed files: created by name, then held and written.
    file =
        ::open(lockPath_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        return errno == EEXIST ? TAttempt::Again : TAttempt::WithoutLock;
    }
    ::flock(file, LOCK_EX | LOCK_NB);
    if (!WriteAll(file, content) || ::fstat(file, &held_) != 0) {
        // A lock without its content would hold up others until it is old; remove it.
        ::unlink(lockPath_.constData());
        ::close(file);
        return TAttempt::WithoutLock;
    }
    handle_ = file;
    return TAttempt::Held;
}

} // namespace brelvix

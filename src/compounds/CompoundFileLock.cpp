// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFileLock.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/FileSystemKind.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brelvix {

namespace {

constexpr std::chrono::seconds kRefreshInterval{2};
const QByteArray kProgram = QByteArrayLiteral("brelvix");

QByteArray ThisHost() {
    return QSysInfo::machineHostName().toUtf8();
}

std::mutex leftBehindGuard;

// The tokens of locks this process took and could not remove (the network was cut): only
// those of its own locks are its to take again at once. A lock that merely names this process
// may be what a network file system still caches of one it removed, while another computer
// holds the lock now.
QSet<QByteArray>& LeftBehindTokens() {
    static QSet<QByteArray> tokens;
    return tokens;
}

bool LeftBehindHere(const QByteArray& token) {
    const std::lock_guard guard(leftBehindGuard);
    return !token.isEmpty() && LeftBehindTokens().contains(token);
}

QByteArray NewToken() {
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

// The first bytes of the regular file at path, never through a link and never blocking.
std::optional<QByteArray> ReadLockFile(const QByteArray& path) {
    const int file = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    char buffer[4096];
    const ssize_t length = ::pread(file, buffer, sizeof buffer, 0);
    ::close(file);
    if (length < 0) {
        return std::nullopt;
    }
    return QByteArray(buffer, length);
}

bool WriteAll(int file, const QByteArray& bytes) {
    return ::write(file, bytes.constData(), bytes.size()) == bytes.size();
}

// Seconds since the lock file was last refreshed; a time ahead of this computer's is fresh.
long long AgeOf(const struct stat& status) {
    return static_cast<long long>(std::time(nullptr)) - static_cast<long long>(status.st_mtime);
}

bool ProcessIsGone(long long process) {
    return process > 0 && ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

// Whether the lock at `status` with `content` may be taken over.
bool IsStale(const QByteArray& content, const struct stat& status) {
    const TLockHolder holder = TLockHolder::Parse(content);
    const bool old = AgeOf(status) > kForeignLockAge.count();
    if (holder.process <= 0 || holder.host.isEmpty()) {
        // A lock being written just now, or one that names nobody: only its age tells.
        return old;
    }
    if (holder.host.toUtf8() != ThisHost()) {
        return old;
    }
    if (holder.process == ::getpid()) {
        // This program's own lock that a save cut off from the file could not remove.
        return LeftBehindHere(holder.token) || old;
    }
    return ProcessIsGone(holder.process) || old;
}

// The holder as a message names it: a lock that names no user is its owner's, one that names
// no time was taken when it was last written.
TLockHolder HolderOf(const QByteArray& content, const struct stat& status) {
    TLockHolder shown = TLockHolder::Parse(content);
    if (shown.user.isEmpty()) {
        shown.user = UserName(status.st_uid);
    }
    if (shown.host.isEmpty()) {
        shown.host = QStringLiteral("an unknown computer");
    }
    if (shown.takenAt == 0) {
        shown.takenAt = static_cast<qint64>(status.st_mtime);
    }
    return shown;
}

// A pause between two looks that differs from program to program, so that two that wait
// for each other do not keep meeting.
std::chrono::milliseconds RetryPause() {
    return std::chrono::milliseconds(10 + QRandomGenerator::global()->bounded(60));
}

} // namespace

TLockHolder TLockHolder::Parse(const QByteArray& content) {
    const QList<QByteArray> lines = content.split('\n');
    TLockHolder holder;
    bool isNumber = false;
    holder.process = lines.value(0).toLongLong(&isNumber);
    if (!isNumber) {
        holder.process = 0;
    }
    holder.program = QString::fromUtf8(lines.value(1));
    holder.host = QString::fromUtf8(lines.value(2));
    // Written by brelvix since it locks across computers: the user, the time, the token.
    if (lines.value(1) == kProgram) {
        holder.user = QString::fromUtf8(lines.value(3));
        holder.takenAt = lines.value(4).toLongLong();
        holder.token = lines.value(5);
    }
    return holder;
}

QByteArray TLockHolder::Content() const {
    return QByteArray::number(process) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' +
           user.toUtf8() + '\n' + QByteArray::number(takenAt) + '\n' + token + '\n';
}

TCompoundFileLock::TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout)
    : path_(path), lockPath_(QFile::encodeName(path + QStringLiteral(".lock"))) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (int again = 0;;) {
        QString inTheWay;
        std::optional<TLockHolder> holder;
        const TAttempt attempt = TryOnce(inTheWay, holder);
        if (attempt == TAttempt::Held || attempt == TAttempt::WithoutLock) {
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        // A lock that changed between two looks is looked at again at once; one that keeps
        // changing (a network file system whose views of it disagree for a while) only after
        // the pause, so that the server is not asked without end.
        again = attempt == TAttempt::Again ? again + 1 : 0;
        if (attempt == TAttempt::Again && now < deadline && again < 3) {
            continue;
        }
        if (now >= deadline) {
            struct stat status {};
            if (!holder && inTheWay.isEmpty() && ::lstat(lockPath_.constData(), &status) == 0 &&
                S_ISREG(status.st_mode)) {
                // The last look found it changing hands: whoever holds it now.
                holder = HolderOf(ReadLockFile(lockPath_).value_or(QByteArray()), status);
            }
            if (holder) {
                throw TFileLockedError(path, holder->user, holder->host,
                                       QDateTime::fromSecsSinceEpoch(holder->takenAt));
            }
            throw TFileCreateError(
                path, inTheWay.isEmpty() ? TFileLockedError::InUseReason()
                                         : TFileLockedError::InUseReason() +
                                               QStringLiteral(" (%1 is %2)")
                                                   .arg(QFile::decodeName(lockPath_), inTheWay));
        }
        again = 0;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(RetryPause(), deadline - now));
    }
    if (handle_ >= 0) {
        refresher_ = std::thread([this] { KeepRefreshed(); });
    }
}

TCompoundFileLock::~TCompoundFileLock() {
    if (handle_ < 0) {
        return;
    }
    {
        const std::lock_guard guard(refreshing_);
        stopping_ = true;
    }
    stop_.notify_all();
    refresher_.join();
    // Closed first (a network file system may keep an open file under a hidden name), then
    // removed, and only if it is still this program's lock.
    ::close(handle_);
    const std::optional<QByteArray> now = ReadLockFile(lockPath_);
    const bool removed = now == content_ ? ::unlink(lockPath_.constData()) == 0 || errno == ENOENT
                                         : now.has_value() || errno == ENOENT;
    if (!removed) {
        const std::lock_guard guard(leftBehindGuard);
        LeftBehindTokens().insert(TLockHolder::Parse(content_).token);
    }
}

void TCompoundFileLock::KeepRefreshed() {
    std::unique_lock guard(refreshing_);
    while (!stop_.wait_for(guard, kRefreshInterval, [this] { return stopping_; })) {
        // The time of the file is what others see as the holder being alive.
        ::futimens(handle_, nullptr);
    }
}

TCompoundFileLock::TAttempt TCompoundFileLock::TryOnce(QString& inTheWay,
                                                       std::optional<TLockHolder>& holder) {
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
    const auto named = [&](const QByteArray& content, const struct stat& status) {
        holder = HolderOf(content, status);
    };
    const int file = ::open(lockPath_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT || errno == ELOOP) {
            return TAttempt::Again; // changed meanwhile
        }
        // Another user's lock this user may not read: only its age tells.
        if (AgeOf(entry) > kForeignLockAge.count() && ::unlink(lockPath_.constData()) == 0) {
            return TAttempt::Again;
        }
        named({}, entry);
        return TAttempt::Taken;
    }
    struct stat opened {};
    char buffer[4096];
    const ssize_t length = ::pread(file, buffer, sizeof buffer, 0);
    if (::fstat(file, &opened) != 0 || opened.st_dev != entry.st_dev ||
        opened.st_ino != entry.st_ino || length < 0) {
        ::close(file);
        return TAttempt::Again;
    }
    const QByteArray content(buffer, length);
    // A live holder on this computer holds its flock: proof enough. That flock succeeds proves
    // nothing: on a network file system it holds only within one computer's mount.
    const bool heldOnThisComputer = ::flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(file);
    if (!heldOnThisComputer && IsStale(content, opened)) {
        TakeOver(content);
        return TAttempt::Again;
    }
    named(content, opened);
    return TAttempt::Taken;
}

void TCompoundFileLock::TakeOver(const QByteArray& seen) {
    // Moved aside rather than removed: of two programs that both judge the lock stale, only
    // one moves it, and one that moved a lock taken just now by a third puts it back.
    const QByteArray aside = lockPath_ + ".stale-" + NewToken();
    if (::rename(lockPath_.constData(), aside.constData()) != 0) {
        return;
    }
    if (ReadLockFile(aside) != seen && ::link(aside.constData(), lockPath_.constData()) != 0) {
        ::rename(aside.constData(), lockPath_.constData());
        return;
    }
    ::unlink(aside.constData());
}

TCompoundFileLock::TAttempt TCompoundFileLock::Create() {
    TLockHolder self;
    self.process = ::getpid();
    self.program = QString::fromUtf8(kProgram);
    self.host = QString::fromUtf8(ThisHost());
    self.user = UserName(::geteuid());
    self.takenAt = static_cast<qint64>(std::time(nullptr));
    self.token = NewToken();
    content_ = self.Content();
    if (!FileSystemKindOf(QFile::decodeName(lockPath_)).exclusive) {
        const TAttempt linked = CreateByLink();
        if (linked != TAttempt::WithoutLock) {
            return linked;
        }
        // No links there either: the exclusive create, confirmed by reading back, is the
        // best this file system allows (the start-up note says so).
        return CreateExclusively();
    }
    // An unnamed file, written before it gets the lock's name: no program on this computer
    // ever sees a lock file without its content, and a kill leaves no half-made file behind.
    const qsizetype slash = lockPath_.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : lockPath_.left(std::max<qsizetype>(slash, 1));
    const int file = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (file >= 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
        const bool linked =
            WriteAll(file, content_) && ::linkat(AT_FDCWD, self.constData(), AT_FDCWD,
                                                 lockPath_.constData(), AT_SYMLINK_FOLLOW) == 0;
        const int error = errno;
        ::close(file);
        if (linked) {
            return ConfirmOwn();
        }
        if (error == EEXIST) {
            return TAttempt::Again;
        }
    }
    return CreateExclusively();
}

TCompoundFileLock::TAttempt TCompoundFileLock::CreateExclusively() {
    const int file =
        ::open(lockPath_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        return errno == EEXIST ? TAttempt::Again : TAttempt::WithoutLock;
    }
    if (!WriteAll(file, content_) || ::fsync(file) != 0) {
        // A lock without its content would hold up others until it is old; remove it.
        ::close(file);
        ::unlink(lockPath_.constData());
        return TAttempt::WithoutLock;
    }
    ::close(file);
    return ConfirmOwn();
}

TCompoundFileLock::TAttempt TCompoundFileLock::CreateByLink() {
    const QByteArray unique = lockPath_ + '.' + TLockHolder::Parse(content_).token;
    const int file =
        ::open(unique.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        return TAttempt::WithoutLock;
    }
    const bool written = WriteAll(file, content_) && ::fsync(file) == 0;
    ::close(file);
    const int linked = written ? ::link(unique.constData(), lockPath_.constData()) : -1;
    const int error = errno;
    ::unlink(unique.constData());
    if (linked == 0) {
        return ConfirmOwn();
    }
    return written && error == EEXIST ? TAttempt::Again : TAttempt::WithoutLock;
}

TCompoundFileLock::TAttempt TCompoundFileLock::ConfirmOwn() {
    // Read back by its name: where the create was not exclusive after all, another program's
    // content stands there now, and the lock is that program's.
    const int file = ::open(lockPath_.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return TAttempt::Again;
    }
    char buffer[4096];
    const ssize_t length = ::pread(file, buffer, sizeof buffer, 0);
    if (length < 0 || QByteArray(buffer, length) != content_) {
        ::close(file);
        return TAttempt::Again;
    }
    // The local extra: a program of this computer sees a live holder at once, an earlier
    // version of this program too.
    ::flock(file, LOCK_EX | LOCK_NB);
    handle_ = file;
    return TAttempt::Held;
}

} // namespace brelvix

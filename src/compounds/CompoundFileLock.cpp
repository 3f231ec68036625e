// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFileLock.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/FileSystemKind.h"
#include "platform/FileHandle.h"
#include "platform/FileWriteCalls.h"
#include "platform/WholeFileWrite.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <cerrno>
#include <ctime>

namespace brelvix {

namespace {

using platform::TFileKind;
using platform::TFileStatus;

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
// The first bytes of an open file; nothing when they cannot be read.
std::optional<QByteArray> ReadHead(int file) {
    char buffer[4096];
    qint64 length = 0;
    if (platform::ReadAt(file, buffer, sizeof buffer, 0, length) != 0) {
        return std::nullopt;
    }
    return QByteArray(buffer, length);
}

// The first bytes of the regular file at path, never through a link and never blocking.
// Nothing, with the error number in `error`, when it cannot be read.
std::optional<QByteArray> ReadLockFile(const QByteArray& path, int& error) {
    int file = -1;
    error = platform::OpenNoFollow(path, false, file);
    if (error != 0) {
        return std::nullopt;
    }
    std::optional<QByteArray> head = ReadHead(file);
    platform::Close(file);
    return head;
}

std::optional<QByteArray> ReadLockFile(const QByteArray& path) {
    int error = 0;
    return ReadLockFile(path, error);
}

// Seconds since the lock file was last refreshed; a time ahead of this computer's is fresh.
long long AgeOf(const TFileStatus& status) {
    return static_cast<long long>(std::time(nullptr)) - status.modifiedAt;
}

// Whether the lock at `status` with `content` may be taken over.
bool IsStale(const QByteArray& content, const TFileStatus& status) {
    const TLockHolder holder = TLockHolder::Parse(content);
    const bool old = AgeOf(status) > kForeignLockAge.count();
    if (holder.process <= 0 || holder.host.isEmpty()) {
        // A lock being written just now, or one that names nobody: only its age tells.
        return old;
    }
    if (holder.host.toUtf8() != ThisHost()) {
        return old;
    }
    if (holder.process == platform::CurrentProcess()) {
        // This program's own lock that a save cut off from the file could not remove.
        return LeftBehindHere(holder.token) || old;
    }
    return platform::ProcessIsGone(holder.process) || old;
}

// The holder as a message names it: a lock that names no user is its owner's, one that names
// no time was taken when it was last written.
TLockHolder HolderOf(const QByteArray& content, const TFileStatus& status) {
    TLockHolder shown = TLockHolder::Parse(content);
    if (shown.user.isEmpty()) {
        shown.user = UserName(status.owner);
    }
    if (shown.host.isEmpty()) {
        shown.host = QStringLiteral("an unknown computer");
    }
    if (shown.takenAt == 0) {
        shown.takenAt = status.modifiedAt;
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

TCompoundFileLock::TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout,
                                     const platform::TFileWriteCalls& calls)
    : path_(path), lockPath_(QFile::encodeName(path + QStringLiteral(".lock"))), calls_(calls) {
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
            TFileStatus status;
            if (!holder && inTheWay.isEmpty() && platform::LinkStatusOf(lockPath_, status) == 0 &&
                status.kind == TFileKind::Regular) {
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
    platform::Close(handle_);
    int readError = 0;
    const std::optional<QByteArray> now = ReadLockFile(lockPath_, readError);
    const int removeError = now == content_ ? platform::Remove(lockPath_) : 0;
    const bool removed = now == content_ ? removeError == 0 || removeError == ENOENT
                                         : now.has_value() || readError == ENOENT;
    if (!removed) {
        const std::lock_guard guard(leftBehindGuard);
        LeftBehindTokens().insert(TLockHolder::Parse(content_).token);
    }
}

void TCompoundFileLock::KeepRefreshed() {
    std::unique_lock guard(refreshing_);
    while (!stop_.wait_for(guard, kRefreshInterval, [this] { return stopping_; })) {
        // The time of the file is what others see as the holder being alive.
        platform::TouchNow(handle_);
    }
}

TCompoundFileLock::TAttempt TCompoundFileLock::TryOnce(QString& inTheWay,
                                                       std::optional<TLockHolder>& holder) {
    TFileStatus entry;
    if (const int error = platform::LinkStatusOf(lockPath_, entry); error != 0) {
        return error == ENOENT ? Create() : TAttempt::WithoutLock;
    }
    if (entry.kind == TFileKind::Link) {
        TFileStatus target;
        if (platform::StatusOf(lockPath_, target) == ENOENT) {
            // A link that leads nowhere holds nothing: gone like a dead program's lock.
            const int error = platform::Remove(lockPath_);
            return error == 0 || error == ENOENT ? TAttempt::Again : TAttempt::WithoutLock;
        }
        inTheWay = FileKindName(entry.kind);
        return TAttempt::Taken;
    }
    if (entry.kind != TFileKind::Regular) {
        inTheWay = FileKindName(entry.kind);
        return TAttempt::Taken;
    }
    const auto named = [&](const QByteArray& content, const TFileStatus& status) {
        holder = HolderOf(content, status);
    };
    int file = -1;
    if (const int error = platform::OpenNoFollow(lockPath_, false, file); error != 0) {
        if (error == ENOENT || error == ELOOP) {
            return TAttempt::Again; // changed meanwhile
        }
        // Another user's lock this user may not read: only its age tells.
        if (AgeOf(entry) > kForeignLockAge.count() && platform::Remove(lockPath_) == 0) {
            return TAttempt::Again;
        }
        named({}, entry);
        return TAttempt::Taken;
    }
    TFileStatus opened;
    const std::optional<QByteArray> head = ReadHead(file);
    if (platform::HandleStatusOf(file, opened) != 0 || !opened.SameFileAs(entry) || !head) {
        platform::Close(file);
        return TAttempt::Again;
    }
    const QByteArray content = *head;
    // A live holder on this computer holds its flock: proof enough. That flock succeeds proves
    // nothing: on a network file system it holds only within one computer's mount.
    const bool heldOnThisComputer = platform::TryLockExclusive(file) == platform::kHeldByAnother;
    platform::Close(file);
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
    if (platform::Rename(lockPath_, aside) != 0) {
        return;
    }
    if (ReadLockFile(aside) != seen && platform::Link(aside, lockPath_) != 0) {
        platform::Rename(aside, lockPath_);
        return;
    }
    platform::Remove(aside);
}

TCompoundFileLock::TAttempt TCompoundFileLock::Create() {
    TLockHolder self;
    self.process = platform::CurrentProcess();
    self.program = QString::fromUtf8(kProgram);
    self.host = QString::fromUtf8(ThisHost());
    self.user = UserName(platform::EffectiveUser());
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
    const int error = platform::CreateUnnamedThenName(lockPath_, content_, calls_);
    if (error == 0) {
        return ConfirmOwn();
    }
    return error == EEXIST ? TAttempt::Again : CreateExclusively();
}

TCompoundFileLock::TAttempt TCompoundFileLock::CreateExclusively() {
    // A lock without its content would hold up others until it is old: one whose write failed
    // is removed again.
    const int error = platform::CreateExclusive(lockPath_, content_, calls_);
    if (error != 0) {
        return error == EEXIST ? TAttempt::Again : TAttempt::WithoutLock;
    }
    return ConfirmOwn();
}

TCompoundFileLock::TAttempt TCompoundFileLock::CreateByLink() {
    const QByteArray unique = lockPath_ + '.' + TLockHolder::Parse(content_).token;
    if (platform::CreateExclusive(unique, content_, calls_) != 0) {
        return TAttempt::WithoutLock;
    }
    const int error = platform::Link(unique, lockPath_);
    platform::Remove(unique);
    if (error == 0) {
        return ConfirmOwn();
    }
    return error == EEXIST ? TAttempt::Again : TAttempt::WithoutLock;
}

TCompoundFileLock::TAttempt TCompoundFileLock::ConfirmOwn() {
    // Read back by its name: where the create was not exclusive after all, another program's
    // content stands there now, and the lock is that program's.
    int file = -1;
    if (platform::OpenNoFollow(lockPath_, true, file) != 0) {
        return TAttempt::Again;
    }
    if (ReadHead(file) != content_) {
        platform::Close(file);
        return TAttempt::Again;
    }
    // The local extra: a program of this computer sees a live holder at once, an earlier
    // version of this program too.
    platform::TryLockExclusive(file);
    handle_ = file;
    return TAttempt::Held;
}

} // namespace brelvix

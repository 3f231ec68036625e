// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/FileWriteCalls.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace brelvix {

// How long a save waits for another program to finish its own.
inline constexpr std::chrono::milliseconds kCompoundLockTimeout{3000};
// A lock that names another computer is taken over once its holder has not refreshed it for
// this long: the holder refreshes it every two seconds, so a minute is thirty refreshes
// missed, far beyond the clocks of computers that keep network time, and it bounds how long a
// computer that crashed or lost the network holds the others up (their saves meanwhile keep
// the changes in a recovery file).
inline constexpr std::chrono::seconds kForeignLockAge{60};

// Who holds a lock, as its file names it.
struct TLockHolder {
    long long process = 0;
    QString program;
    QString host;
    QString user;
    qint64 takenAt = 0; // seconds since the epoch
    QByteArray token;   // unique to one taking of the lock

    static TLockHolder Parse(const QByteArray& content);
    QByteArray Content() const;
};

// The lock file beside the compound file ("<path>.lock"), held while a program reads, merges
// and writes the file, so that two saves never interleave, also from two computers that share
// the folder.
//
// The lock is the lock file itself: it is created only where none is (O_EXCL; on a file
// system where that is not exclusive across computers, written under a name of its own and
// linked into place), and read back to confirm it is this program's. It names its holder
// (process, program, host, user, time of taking) and the holder refreshes its time every two
// seconds. A lock is taken over only when it names this host and a process that is gone, or
// has not been refreshed for kForeignLockAge; flock() is held as a local extra that shows a
// live holder on this computer, never as a reason to remove a lock.
//
// The lock is never opened through a link and never in a way that could block: a FIFO, a
// device, a socket, a folder or a link in its place is a foreign lock that never goes away,
// and the error names it; a link that leads nowhere is taken over like a dead lock. Where no
// lock file can be created at all (a folder that refuses new files refuses it to every
// program alike), the save goes on without one.
class TCompoundFileLock {
public:
    // Throws TFileLockedError naming the holder when the lock stays taken for `timeout`
    // (TFileCreateError when something else stands in its place). The lock file is written
    // through `calls`, as a save writes its file.
    TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout,
                      const platform::TFileWriteCalls& calls = platform::TFileWriteCalls());
    ~TCompoundFileLock();

    TCompoundFileLock(const TCompoundFileLock&) = delete;
    TCompoundFileLock& operator=(const TCompoundFileLock&) = delete;

    // Whether this program holds the lock file (false where the save goes on without one).
    bool Held() const { return handle_ >= 0; }

private:
    enum class TAttempt { Held, WithoutLock, Taken, Again };
    TAttempt TryOnce(QString& inTheWay, std::optional<TLockHolder>& holder);
    TAttempt Create();
    TAttempt CreateExclusively();
    TAttempt CreateByLink();
    TAttempt ConfirmOwn();
    void TakeOver(const QByteArray& seen);
    void KeepRefreshed();

    QString path_;
    QByteArray lockPath_;
    platform::TFileWriteCalls calls_;
    QByteArray content_;
    int handle_ = -1;
    std::mutex refreshing_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread refresher_;
};

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <sys/stat.h>

namespace brelvix {

// How long a save waits for another program to finish its own.
inline constexpr std::chrono::milliseconds kCompoundLockTimeout{3000};

// The lock file beside the compound file ("<path>.lock"), held while a program reads, merges
// and writes the file, so that two saves never interleave.
//
// The lock file appears whole (process id, program, host) and is held with flock() for as
// long as the program holds the lock, so that the kernel itself tells a live holder from a
// lock left by a program that was killed, which is taken over at once. Where the file system
// has no flock(), a lock of a process that no longer runs on this machine is taken over at
// once, any other after 30 seconds.
//
// The lock is never opened through a link and never in a way that could block: a FIFO, a
// device, a socket, a folder or a link in its place is a foreign lock that never goes away,
// and the error names it; a link that leads nowhere is taken over like a dead lock. Where no
// lock file can be created at all (a folder that refuses new files refuses it to every
// program alike), the save goes on without one.
class TCompoundFileLock {
public:
    // Throws TFileCreateError for path when the lock stays taken for `timeout`.
    TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout);
    ~TCompoundFileLock();

    TCompoundFileLock(const TCompoundFileLock&) = delete;
    TCompoundFileLock& operator=(const TCompoundFileLock&) = delete;

private:
    enum class TAttempt { Held, WithoutLock, Taken, Again };
    TAttempt TryOnce(QString& inTheWay);
    TAttempt Create();

    QByteArray lockPath_;
    int handle_ = -1;
    struct stat held_ {};
};

} // namespace brelvix

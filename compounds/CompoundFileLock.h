#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>

namespace brelvix {

// How long a save waits for another program to finish its own.
inline constexpr std::chrono::milliseconds kCompoundLockTimeout{3000};

// The lock file beside the compound file ("<path>.lock"), held while a program reads, merges
// and writes the file, so that two saves never interleave. A lock left behind by a program
// that was killed is taken over. Where no lock file can be created at all (a folder that
// refuses new files refuses it to every program alike), the save goes on without one.
class TCompoundFileLock {
public:
    // Throws TFileCreateError for path when another program holds the lock for `timeout`.
    TCompoundFileLock(const QString& path, std::chrono::milliseconds timeout);

    TCompoundFileLock(const TCompoundFileLock&) = delete;
    TCompoundFileLock& operator=(const TCompoundFileLock&) = delete;

private:
    QLockFile lock_;
};

} // namespace brelvix

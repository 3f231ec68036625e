// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFileLock.h"
#include "compounds/FileFingerprint.h"
#include "compounds/WholeFileWrite.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace brelvix {

// What one round of a shared save writes: the file's fingerprint it was made from (none: no
// file was there), and the write itself, which must go through the calls it is given.
struct TSharedFileWrite {
    std::optional<TFileFingerprint> restsOn;
    std::function<void(const TFileWriteCalls& calls)> write;
};

// The save of a file that other programs may save too (the compound file, the recipe file).
// Under the lock beside the file (TCompoundFileLock), with the temporaries of earlier saves
// removed, `prepare` reads the file as it is now and makes what to write (merged with what
// another program saved since the load); just before the new file takes the old one's
// place, the old one's fingerprint is checked once more, and when a program that ignores the
// lock saved meanwhile, `prepare` runs again. A link of another user, a FIFO or a device in
// the file's place is left alone (TFileCreateError). Throws TFileLockedError naming the
// holder when the lock stays taken for `lockTimeout`, and what `prepare` and the write throw;
// the file is then as it was.
void SaveSharedFile(const QString& path, std::chrono::milliseconds lockTimeout,
                    const TFileWriteCalls& calls, const std::function<TSharedFileWrite()>& prepare);

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFileLock.h"
#include "compounds/CompoundTable.h"
#include "compounds/FileFingerprint.h"
#include "compounds/LocaleCodec.h"
#include "compounds/WholeFileWrite.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace brelvix {

// The save at a window's close, when other programs may have saved the same file since the
// window loaded `loaded` from it (kept as the table's records, which share the loaded text
// instead of holding a copy of every name). Under the lock beside the file:
// - there is no file, or its bytes are still those of `loadedFingerprint`, or read again by
//   the load's rules it still holds the entries that were loaded: the table is written
//   exactly as SaveCompoundFile writes it;
// - another program changed it: its entries are written with this window's changes applied
//   (MergeCompoundChanges).
// Just before the new file takes the old one's place, the old one's fingerprint is checked
// once more: when another program saved meanwhile (one that ignores the lock), its entries are
// read and merged again. Temporary files that earlier saves left beside the file are removed.
// The table itself is not changed. Throws TFileLockedError naming the holder when the lock
// stays taken for `lockTimeout`, TFileCreateError when the changed file cannot be read (with
// the reading error as reason) or when the write fails; the file is then as it was.
void SaveCompoundChanges(const QString& path, const TCompoundRecords& loaded,
                         const std::optional<TFileFingerprint>& loadedFingerprint,
                         const TCompoundTable& table, const TLocaleCodec& codec = TLocaleCodec(),
                         std::chrono::milliseconds lockTimeout = kCompoundLockTimeout);
// The same, with the loaded records made only when the file's bytes changed since the load:
// a window with a million compounds then keeps no second list of them.
void SaveCompoundChangesLazily(const QString& path,
                               const std::function<TCompoundRecords()>& loadedRecords,
                               const std::optional<TFileFingerprint>& loadedFingerprint,
                               const TCompoundTable& table,
                               const TLocaleCodec& codec = TLocaleCodec(),
                               std::chrono::milliseconds lockTimeout = kCompoundLockTimeout,
                               const TFileWriteCalls& calls = TFileWriteCalls());

} // namespace brelvix

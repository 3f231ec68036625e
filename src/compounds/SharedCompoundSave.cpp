// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/SharedCompoundSave.h"

#include "compounds/CompoundFile.h"
#include "compounds/CompoundMerge.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"

namespace brelvix {

void SaveCompoundChanges(const QString& path, const TCompoundRecords& loaded,
                         const std::optional<TFileFingerprint>& loadedFingerprint,
                         const TCompoundTable& table, const TLocaleCodec& codec,
                         std::chrono::milliseconds lockTimeout) {
    SaveCompoundChangesLazily(
        path, [&] { return loaded.Copy(); }, loadedFingerprint, table, codec, lockTimeout);
}

void SaveCompoundChangesLazily(const QString& path,
                               const std::function<TCompoundRecords()>& loadedRecords,
                               const std::optional<TFileFingerprint>& loadedFingerprint,
                               const TCompoundTable& table, const TLocaleCodec& codec,
                               std::chrono::milliseconds lockTimeout) {
    // A link of another user, a FIFO or a device in the file's place is left alone.
    const TFileEntry entry = LookUpFile(path);
    if (!entry.refusal.isEmpty()) {
        throw TFileCreateError(path, entry.refusal);
    }
    // Beside the file the links lead to, where every window that saves it looks.
    const TCompoundFileLock lock(entry.path, lockTimeout);
    // A file that is gone holds nothing of anyone's to keep; writing the table loses nothing.
    if (!entry.exists) {
        SaveCompoundFile(path, table, codec);
        return;
    }
    // The usual case, one window: the bytes are those it loaded, nobody saved meanwhile.
    if (loadedFingerprint) {
        try {
            if (FingerprintOfFile(path) == *loadedFingerprint) {
                SaveCompoundFile(path, table, codec);
                return;
            }
        } catch (const TProgramError&) {
            // Unreadable now: the full read below reports it.
        }
    }
    TCompoundTable current;
    try {
        LoadCompoundFile(path, current, codec);
    } catch (const TProgramError& error) {
        throw TFileCreateError(path, QString::fromStdU16String(error.Message()));
    }
    const TCompoundRecords loaded = loadedRecords();
    if (current.Records() == loaded) {
        SaveCompoundFile(path, table, codec);
        return;
    }
    current.Assign(MergeCompoundChanges(EntriesOf(loaded), table.Entries(), current.Entries()));
    SaveCompoundFile(path, current, codec);
}

} // namespace brelvix

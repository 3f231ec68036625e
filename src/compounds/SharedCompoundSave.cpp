// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/SharedCompoundSave.h"
#include "compounds/SharedFileSave.h"

#include "compounds/CompoundFile.h"
#include "compounds/CompoundMerge.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "platform/FileHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace brelvix {

namespace {

// How often a save merges again when the file keeps changing under it, which only a program
// that ignores the lock can do.
constexpr int kMerges = 10;

// Another program saved the file after this save read it.
struct TChangedMeanwhile {};

// The fingerprint of the file now, none when there is none. A file that cannot be read now
// fails the save with the reason alone: the new content was written, the check failed.
std::optional<TFileFingerprint> FingerprintNow(const QString& path) {
    if (!LookUpFile(path).exists) {
        return std::nullopt;
    }
    try {
        return FingerprintOfFile(path);
    } catch (const TFileOpenError& error) {
        throw TFileCreateError(path, error.Reason());
    }
}

// The temporary files ("compounds.txt.XXXXXX": letters of both cases or a digit) that saves
// killed half-way or cut off from their file left beside it. Under the lock no other save is
// writing one.
void RemoveLeftoverTemporaries(const QString& path) {
    const QFileInfo file(path);
    const QRegularExpression temporary(QStringLiteral("\\A%1\\.[A-Za-z0-9]{6}\\z")
                                           .arg(QRegularExpression::escape(file.fileName())));
    const QDir folder = file.absoluteDir();
    const QStringList names =
        folder.entryList({file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        // A word of one case ("backup", "BEFORE") is a copy a person made, never ours.
        const QString tail = name.right(6);
        const bool word =
            std::none_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); }) &&
            (tail == tail.toLower() || tail == tail.toUpper());
        if (!temporary.match(name).hasMatch() || word) {
            continue;
        }
        const QByteArray leftover = QFile::encodeName(folder.filePath(name));
        platform::TFileStatus status;
        if (platform::LinkStatusOf(leftover, status) == 0 &&
            status.kind == platform::TFileKind::Regular &&
            (status.owner == platform::EffectiveUser() ||
             platform::EffectiveUser() == platform::kRootUser)) {
            platform::Remove(leftover);
        }
    }
}

} // namespace

void SaveCompoundChanges(const QString& path, const TCompoundRecords& loaded,
                         const std::optional<TFileFingerprint>& loadedFingerprint,
                         const TCompoundTable& table, const TLocaleCodec& codec,
                         std::chrono::milliseconds lockTimeout) {
    SaveCompoundChangesLazily(
        path, [&] { return loaded.Copy(); }, loadedFingerprint, table, codec, lockTimeout);
}

void SaveSharedFile(const QString& path, std::chrono::milliseconds lockTimeout,
                    const TFileWriteCalls& givenCalls,
                    const std::function<TSharedFileWrite()>& prepare) {
    // A link of another user, a FIFO or a device in the file's place is left alone.
    const TFileEntry entry = LookUpFile(path);
    if (!entry.refusal.isEmpty()) {
        throw TFileCreateError(path, entry.refusal);
    }
    // Beside the file the links lead to, where every window that saves it looks.
    const TCompoundFileLock lock(entry.path, lockTimeout);
    if (lock.Held()) {
        RemoveLeftoverTemporaries(entry.path);
    }
    for (int merge = 0;; ++merge) {
        const TSharedFileWrite round = prepare();
        TFileWriteCalls calls = givenCalls;
        // A program that ignores the lock may still have saved since: its entries are read and
        // merged again rather than overwritten.
        calls.beforeReplace = [&] {
            if (givenCalls.beforeReplace) {
                givenCalls.beforeReplace();
            }
            if (FingerprintNow(path) != round.restsOn && merge < kMerges) {
                throw TChangedMeanwhile{};
            }
        };
        try {
            round.write(calls);
            return;
        } catch (const TChangedMeanwhile&) {
            continue;
        }
    }
}

void SaveCompoundChangesLazily(const QString& path,
                               const std::function<TCompoundRecords()>& loadedRecords,
                               const std::optional<TFileFingerprint>& loadedFingerprint,
                               const TCompoundTable& table, const TLocaleCodec& codec,
                               std::chrono::milliseconds lockTimeout,
                               const TFileWriteCalls& givenCalls) {
    std::optional<TCompoundRecords> loaded;
    // What is written when another program changed the file: its entries with this
    // window's changes applied.
    std::optional<TCompoundTable> current;
    SaveSharedFile(path, lockTimeout, givenCalls, [&] {
        // What is written, and the file it rests on (none: no file), which must still be there
        // when the new file takes its place.
        const TCompoundTable* written = &table;
        std::optional<TFileFingerprint> restsOn;
        // A file that is gone holds nothing of anyone's to keep; writing the table loses
        // nothing.
        if (LookUpFile(path).exists) {
            // The usual case, one window: the bytes are those it loaded, nobody saved meanwhile.
            try {
                restsOn = FingerprintOfFile(path);
            } catch (const TProgramError&) {
                // Unreadable now: the full read below reports it.
            }
            if (!restsOn || !loadedFingerprint || *restsOn != *loadedFingerprint) {
                current.emplace();
                try {
                    LoadCompoundFile(path, *current, codec, &restsOn);
                } catch (const TProgramError& error) {
                    throw TFileCreateError(path, QString::fromStdU16String(error.Message()));
                }
                if (!loaded) {
                    loaded = loadedRecords();
                }
                if (current->Records() != *loaded) {
                    current->Assign(MergeCompoundChanges(EntriesOf(*loaded), table.Entries(),
                                                         current->Entries()));
                    written = &*current;
                }
            }
        }
        return TSharedFileWrite{restsOn, [&path, written, &codec](const TFileWriteCalls& calls) {
                                    SaveCompoundFile(path, *written, codec, calls);
                                }};
    });
}

} // namespace brelvix

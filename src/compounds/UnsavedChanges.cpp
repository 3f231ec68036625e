// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/UnsavedChanges.h"

#include "compounds/CompoundFilePlace.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/UserDataFolder.h"
#include "compounds/WholeFileWrite.h"
#include "platform/FileHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>

namespace brelvix {

namespace {

// Finds the compound names a session changed, keeps them in a tab-separated text file and later
// merges them into the compound file. The unit is the name: ChangesBetween records every entry of
// a changed name, and ApplyCompoundChanges puts them in place of whatever the other side has under
// it. KeepUnsavedChanges writes the lines that ReadUnsavedChanges parses, so the two must change
// together. ApplyUnsavedChanges reads, loads, merges and saves, and only then deletes the kept
// file.
const QByteArray kHeader = QByteArrayLiteral("brelvix unsaved compound changes");

// One name can have several entries, so each name maps to all its weights in table order. The
// lists are compared as they stand: 1, 2 against 2, 1 counts as a change.
QHash<QString, std::vector<double>> WeightsByName(const std::vector<TCompound>& entries) {
    QHash<QString, std::vector<double>> weights;
    for (const TCompound& compound : entries) {
        weights[compound.name].push_back(compound.mw);
    }
    return weights;
}

QByteArray WeightText(double mw) {
    // Seventeen digits give every double back exactly.
    return QByteArray::number(mw, 'g', 17);
}

} // namespace

TCompoundChanges ChangesBetween(const std::vector<TCompound>& loaded,
                                const std::vector<TCompound>& ours) {
    const QHash<QString, std::vector<double>> before = WeightsByName(loaded);
    const QHash<QString, std::vector<double>> now = WeightsByName(ours);
    QSet<QString> changed;
    // A name new in `ours` is caught here too: value() gives an empty list for it, and a list in
    // `now` holds at least one weight. Deleted names need the second pass.
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (before.value(it.key()) != it.value()) {
            changed.insert(it.key());
        }
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!now.contains(it.key())) {
            changed.insert(it.key());
        }
    }
    TCompoundChanges changes;
    changes.names = QStringList(changed.cbegin(), changed.cend());
    changes.names.sort();
    // Unchanged entries of a changed name go along. With A=1, B=2 loaded and A=1, A=3 in `ours`,
    // the names are A and B and the entries A=1 and A=3; B, deleted, has none.
    for (const TCompound& compound : ours) {
        if (changed.contains(compound.name)) {
            changes.entries.push_back(compound);
        }
    }
    // `file` and `when` are still unset. The caller has to fill them before KeepUnsavedChanges,
    // since a kept file with an empty `file` is rejected on reading.
    return changes;
}

std::vector<TCompound> ApplyCompoundChanges(const TCompoundChanges& changes,
                                            const std::vector<TCompound>& theirs) {
    const QSet<QString> changed(changes.names.cbegin(), changes.names.cend());
    std::vector<TCompound> merged;
    merged.reserve(theirs.size() + changes.entries.size());
    for (const TCompound& compound : theirs) {
        if (!changed.contains(compound.name)) {
            merged.push_back(compound);
        }
    }
    merged.insert(merged.end(), changes.entries.begin(), changes.entries.end());
    return merged;
}

QString UnsavedChangesFolder() {
    return UserDataFolder() + QStringLiteral("/unsaved");
}

QString KeepUnsavedChanges(const TCompoundChanges& changes, const QString& keptAt) {
    const QString folder = UnsavedChangesFolder();
    QString path = keptAt;
    if (path.isEmpty()) {
        // The UTC time leads the name, so the name order used by UnsavedChangesFor is also the
        // time order. The process number keeps apart two processes that write in the same second.
        path = QStringLiteral("%1/compounds-%2-%3.txt")
                   .arg(folder, changes.when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                        QString::number(platform::CurrentProcess()));
    }
    // Only this user's, as the data folder always is: each folder 0700.
    MakeUserDataFolder(folder, path);
    QByteArray bytes = kHeader + "\nfile\t" + changes.file.toUtf8() + "\ntime\t" +
                       QByteArray::number(changes.when.toSecsSinceEpoch()) + '\n';
    // Names get lines of their own because a deleted one has no entry line and would otherwise be
    // lost.
    for (const QString& name : changes.names) {
        bytes += "name\t" + name.toUtf8() + '\n';
    }
    for (const TCompound& compound : changes.entries) {
        bytes += "entry\t" + compound.name.toUtf8() + '\t' + WeightText(compound.mw) + '\n';
    }
    WriteFileWhole(LookUpFile(path), bytes, path);
    return path;
}

QStringList UnsavedChangesFor(const QString& path) {
    const QDir folder(UnsavedChangesFolder());
    QStringList found;
    for (const QString& name :
         folder.entryList({QStringLiteral("compounds-*.txt")}, QDir::Files, QDir::Name)) {
        const QString keptAt = folder.filePath(name);
        // The paths are compared as text, so `path` must be spelled as `file` was when the changes
        // were kept.
        if (const auto changes = ReadUnsavedChanges(keptAt); changes && changes->file == path) {
            found.append(keptAt);
        }
    }
    return found;
}

std::optional<TCompoundChanges> ReadUnsavedChanges(const QString& keptAt) {
    QFile file(keptAt);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.value(0) != kHeader) {
        return std::nullopt;
    }
    TCompoundChanges changes;
    // An unknown or malformed line rejects the whole file: were a bad entry line skipped, its name
    // could be left without entries and be applied as a delete.
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields[0] == "file" && fields.size() == 2) {
            changes.file = QString::fromUtf8(fields[1]);
        } else if (fields[0] == "time" && fields.size() == 2) {
            changes.when = QDateTime::fromSecsSinceEpoch(fields[1].toLongLong());
        } else if (fields[0] == "name" && fields.size() == 2) {
            changes.names.append(QString::fromUtf8(fields[1]));
        } else if (fields[0] == "entry" && fields.size() == 3) {
            bool isNumber = false;
            const double mw = fields[2].toDouble(&isNumber);
            if (!isNumber) {
                return std::nullopt;
            }
            changes.entries.push_back({QString::fromUtf8(fields[1]), mw});
        } else if (!line.isEmpty()) {
            return std::nullopt;
        }
    }
    if (changes.file.isEmpty()) {
        return std::nullopt;
    }
    return changes;
}

void ApplyUnsavedChanges(const QString& keptAt) {
    const auto changes = ReadUnsavedChanges(keptAt);
    if (!changes) {
        throw TFileOpenError(keptAt, SystemErrorDescription(EINVAL));
    }
    TCompoundFileSession session(TCompoundFilePlace{changes->file, {}, {}});
    session.Load();
    // The merge starts from what Load has just read, so entries of names outside the changes stay
    // as they are in the file now.
    session.Table().Assign(ApplyCompoundChanges(*changes, session.Table().Entries()));
    session.Save();
    QFile::remove(keptAt);
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace brelvix {

// The changes a session made to a compound file: the exact names whose entries it changed
// (added, weight updated, deleted), each with the session's entries of that name (none for a
// delete). The merging save applies them the same way.
struct TCompoundChanges {
    QString file;
    QDateTime when;
    QStringList names;
    std::vector<TCompound> entries;

    bool IsEmpty() const { return names.isEmpty(); }
};

// What `ours` changed against `loaded`.
TCompoundChanges ChangesBetween(const std::vector<TCompound>& loaded,
                                const std::vector<TCompound>& ours);
// `theirs` with the changes applied: each changed name's entries replaced by the changes' own.
// Not yet in name order.
std::vector<TCompound> ApplyCompoundChanges(const TCompoundChanges& changes,
                                            const std::vector<TCompound>& theirs);

// Where the changes that a save could not write are kept: in the user's own data folder on
// this computer (never beside a shared file), "unsaved" under brelvix/ in $XDG_DATA_HOME.
QString UnsavedChangesFolder();

// Writes the changes to `keptAt` (a new file in the folder when empty) and gives its path.
// Throws TFileCreateError when it cannot.
QString KeepUnsavedChanges(const TCompoundChanges& changes, const QString& keptAt = QString());

// The files of kept changes that belong to the compound file at path, oldest first.
QStringList UnsavedChangesFor(const QString& path);

// The kept changes of a file, none when it cannot be read or is not one.
std::optional<TCompoundChanges> ReadUnsavedChanges(const QString& keptAt);

// Applies kept changes to their compound file through the merging save and removes the kept
// file once the save succeeded. Throws the save's errors; the kept file then stays.
void ApplyUnsavedChanges(const QString& keptAt);

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/UserDataFolder.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "platform/PlatformPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

namespace brelvix {

namespace {

// Finds the user's data folder from the environment and makes it when needed. UserDataHome reads
// the environment at each call, and UserDataFolder builds on it. MakeUserDataFolder climbs to the
// nearest existing folder, checks its owner if anything is missing below it, creates the missing
// folders from the top down and then looks at the result afresh, so its last checks also cover a
// folder that was there before.
QString BelongsToAnotherUser(platform::TUserId owner) {
    return QStringLiteral("The folder belongs to another user (%1)").arg(UserName(owner));
}

} // namespace

QString UserDataHome() {
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // A relative or empty value counts as unset, here and for HOME below.
    if (dataHome.startsWith('/')) {
        return QDir::cleanPath(QFile::decodeName(dataHome));
    }
    const QByteArray homeVariable = qgetenv("HOME");
    const QString home = homeVariable.startsWith('/') ? QFile::decodeName(homeVariable)
                                                      : platform::HomeFromUserDatabase();
    return QDir::cleanPath(home + QStringLiteral("/.local/share"));
}

QString UserDataFolder() {
    return UserDataHome() + QStringLiteral("/brelvix");
}

void MakeUserDataFolder(const QString& folder, const QString& fileInside) {
    QStringList missing;
    QString existing = folder;
    platform::TFileStatus status;
    while (const int error = platform::LinkStatusOf(QFile::encodeName(existing), status)) {
        if (error != ENOENT) {
            throw TFileCreateError(fileInside, SystemErrorDescription(error));
        }
        // Topmost first, the order of creation: for /h/a/b with only /h there, `missing` becomes
        // /h/a, /h/a/b and `existing` ends as /h.
        missing.prepend(existing);
        existing = QFileInfo(existing).path();
    }
    if (!missing.isEmpty()) {
        if (platform::StatusOf(QFile::encodeName(existing), status) == 0 &&
            !IsTrustedOwner(status.owner)) {
            throw TFileOpenError(existing, BelongsToAnotherUser(status.owner));
        }
        for (const QString& made : missing) {
            // EEXIST passes because another process may have made the folder since the walk above.
            const int error = platform::MakeFolder(QFile::encodeName(made), 0700);
            if (error != 0 && error != EEXIST) {
                throw TFileCreateError(fileInside, SystemErrorDescription(error));
            }
        }
    }
    const TFileEntry entry = LookUpFile(folder);
    if (!entry.isFolder) {
        if (!entry.refusal.isEmpty()) {
            throw TFileOpenError(folder, entry.refusal);
        }
        throw TFileCreateError(fileInside, SystemErrorDescription(entry.exists ? ENOTDIR : ENOENT));
    }
    if (const int error = platform::StatusOf(QFile::encodeName(entry.path), status)) {
        throw TFileCreateError(fileInside, SystemErrorDescription(error));
    }
    // Stricter than the check on the parent: IsTrustedOwner is not enough here, the owner must be
    // the effective user.
    if (status.owner != platform::EffectiveUser()) {
        throw TFileOpenError(folder, BelongsToAnotherUser(status.owner));
    }
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/UserDataFolder.h"

#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brelvix {

namespace {

// The home of this user in the password database, as the C library knows it.
QString HomeFromPasswordDatabase() {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return QFile::decodeName(found->pw_dir);
    }
    return {};
}

QString BelongsToAnotherUser(uid_t owner) {
    return QStringLiteral("The folder belongs to another user (%1)").arg(UserName(owner));
}

} // namespace

QString UserDataHome() {
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (dataHome.startsWith('/')) {
        return QDir::cleanPath(QFile::decodeName(dataHome));
    }
    const QByteArray homeVariable = qgetenv("HOME");
    const QString home =
        homeVariable.startsWith('/') ? QFile::decodeName(homeVariable) : HomeFromPasswordDatabase();
    return QDir::cleanPath(home + QStringLiteral("/.local/share"));
}

QString UserDataFolder() {
    return UserDataHome() + QStringLiteral("/brelvix");
}

void MakeUserDataFolder(const QString& folder, const QString& fileInside) {
    QStringList missing;
    QString existing = folder;
    struct stat status {};
    while (::lstat(QFile::encodeName(existing).constData(), &status) != 0) {
        if (errno != ENOENT) {
            throw TFileCreateError(fileInside, SystemErrorDescription(errno));
        }
        missing.prepend(existing);
        existing = QFileInfo(existing).path();
    }
    if (!missing.isEmpty()) {
        if (::stat(QFile::encodeName(existing).constData(), &status) == 0 &&
            !IsTrustedOwner(status.st_uid)) {
            throw TFileOpenError(existing, BelongsToAnotherUser(status.st_uid));
        }
        for (const QString& made : missing) {
            if (::mkdir(QFile::encodeName(made).constData(), 0700) != 0 && errno != EEXIST) {
                throw TFileCreateError(fileInside, SystemErrorDescription(errno));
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
    if (::stat(QFile::encodeName(entry.path).constData(), &status) != 0) {
        throw TFileCreateError(fileInside, SystemErrorDescription(errno));
    }
    if (status.st_uid != ::geteuid()) {
        throw TFileOpenError(folder, BelongsToAnotherUser(status.st_uid));
    }
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFilePlace.h"

#include "compounds/ExecutableFolder.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/WholeFileWrite.h"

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

const QString kFileName = QStringLiteral("compounds.txt");

bool Exists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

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

void MakeOwnDataFolder(const QString& folder, const QString& filePath) {
    QStringList missing;
    QString existing = folder;
    struct stat status {};
    while (::lstat(QFile::encodeName(existing).constData(), &status) != 0) {
        if (errno != ENOENT) {
            throw TFileCreateError(filePath, SystemErrorDescription(errno));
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
                throw TFileCreateError(filePath, SystemErrorDescription(errno));
            }
        }
    }
    const TFileEntry entry = LookUpFile(folder);
    if (!entry.isFolder) {
        if (!entry.refusal.isEmpty()) {
            throw TFileOpenError(folder, entry.refusal);
        }
        throw TFileCreateError(filePath, SystemErrorDescription(entry.exists ? ENOTDIR : ENOENT));
    }
    if (::stat(QFile::encodeName(entry.path).constData(), &status) != 0) {
        throw TFileCreateError(filePath, SystemErrorDescription(errno));
    }
    if (status.st_uid != ::geteuid()) {
        throw TFileOpenError(folder, BelongsToAnotherUser(status.st_uid));
    }
}

namespace {

// Copies the seed into a new file at path, never over a file that appeared meanwhile. On any
// failure nothing is created and the load finds no file, as it would without a seed.
void CopySeed(const QString& seed, const QString& path) {
    const TFileEntry entry = LookUpFile(seed);
    QString refusal = entry.refusal;
    const int handle = entry.exists && refusal.isEmpty() ? OpenForReading(entry, refusal) : -1;
    if (handle < 0) {
        return;
    }
    QFile source;
    if (!source.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() == QFileDevice::NoError) {
        CreateFileWhole(path, bytes);
    }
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

TCompoundFilePlace FindCompoundFilePlace(const QString& executableFolder, bool folderWritable,
                                         bool fileBesideWritable, const QString& dataHome) {
    const QString beside = executableFolder + kFileName;
    const QString starter =
        QDir::cleanPath(executableFolder + QStringLiteral("../share/brelvix/") + kFileName);
    const bool installed = QFileInfo(starter).isFile();
    const bool besideExists = Exists(beside);
    if (besideExists && (folderWritable || fileBesideWritable)) {
        return {beside, {}, {}};
    }
    const QString dataFolder = QDir::cleanPath(dataHome + QStringLiteral("/brelvix"));
    const QString own = dataFolder + QLatin1Char('/') + kFileName;
    const bool ownIsTheStarter =
        installed && QFileInfo(own).canonicalFilePath() == QFileInfo(starter).canonicalFilePath();
    if (folderWritable && !besideExists && (!installed || ownIsTheStarter)) {
        return {beside, {}, installed ? starter : QString()};
    }
    return {own, dataFolder, besideExists ? beside : installed ? starter : QString()};
}

TCompoundFilePlace FindCompoundFilePlace() {
    const QString folder = ExecutableFolder();
    // access() asks the kernel, so a read-only mount or an ACL counts as well as the mode.
    const bool folderWritable = ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    const bool fileWritable =
        ::access(QFile::encodeName(folder + kFileName).constData(), W_OK) == 0;
    return FindCompoundFilePlace(folder, folderWritable, fileWritable, UserDataHome());
}

void PrepareCompoundFilePlace(const TCompoundFilePlace& place) {
    if (!place.dataFolder.isEmpty()) {
        MakeOwnDataFolder(place.dataFolder, place.path);
    }
    if (!place.seed.isEmpty() && !Exists(place.path)) {
        CopySeed(place.seed, place.path);
    }
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFilePlace.h"

#include "compounds/ExecutableFolder.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/UserDataFolder.h"
#include "compounds/WholeFileWrite.h"
#include "platform/FileHandle.h"
#include "platform/FileStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace brelvix {

namespace {

const QString kCompoundFileName = QStringLiteral("compounds.txt");

bool Exists(const QString& path) {
    platform::TFileStatus status;
    return platform::LinkStatusOf(QFile::encodeName(path), status) == 0;
}

// Copies the seed into a new file at path, never over a file that appeared meanwhile. On any
// failure nothing is created and the load finds no file, as it would without a seed.
void CopySeed(const QString& seed, const QString& path) {
    const TFileEntry entry = LookUpFile(seed);
    if (!entry.exists && entry.refusal.isEmpty()) {
        return; // gone since the place was found: a start without a seed
    }
    QString refusal = entry.refusal;
    const int handle = refusal.isEmpty() ? OpenForReading(entry, refusal) : -1;
    if (handle < 0) {
        throw TSeedCopyError(path, seed, refusal);
    }
    QFile source;
    if (!source.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        platform::Close(handle);
        throw TSeedCopyError(path, seed, source.errorString());
    }
    errno = 0;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        throw TSeedCopyError(path, seed, SystemErrorDescription(errno, source.errorString()));
    }
    // A file that appeared meanwhile is the one to load.
    if (const int error = CreateFileWhole(path, bytes); error != 0 && error != EEXIST) {
        throw TSeedCopyError(path, seed, SystemErrorDescription(error));
    }
}

} // namespace

TCompoundFilePlace FindCompoundFilePlace(const QString& executableFolder, bool folderWritable,
                                         bool fileBesideWritable, const QString& dataHome) {
    return FindDataFilePlace(kCompoundFileName, executableFolder, folderWritable,
                             fileBesideWritable, dataHome);
}

TCompoundFilePlace FindDataFilePlace(const QString& fileName, const QString& executableFolder,
                                     bool folderWritable, bool fileBesideWritable,
                                     const QString& dataHome) {
    const QString beside = executableFolder + fileName;
    const QString starter =
        QDir::cleanPath(executableFolder + QStringLiteral("../share/brelvix/") + fileName);
    const bool installed = QFileInfo(starter).isFile();
    const bool besideExists = Exists(beside);
    if (besideExists && (folderWritable || fileBesideWritable)) {
        return {beside, {}, {}};
    }
    const QString dataFolder = QDir::cleanPath(dataHome + QStringLiteral("/brelvix"));
    const QString own = dataFolder + QLatin1Char('/') + fileName;
    const bool ownIsTheStarter =
        installed && QFileInfo(own).canonicalFilePath() == QFileInfo(starter).canonicalFilePath();
    if (folderWritable && !besideExists && (!installed || ownIsTheStarter)) {
        return {beside, {}, installed ? starter : QString()};
    }
    return {own, dataFolder, besideExists ? beside : installed ? starter : QString()};
}

TCompoundFilePlace FindCompoundFilePlace() {
    return FindDataFilePlace(kCompoundFileName);
}

TCompoundFilePlace FindDataFilePlace(const QString& fileName) {
    const QString folder = ExecutableFolder();
    // access() asks the kernel, so a read-only mount or an ACL counts as well as the mode.
    const bool folderWritable = platform::CheckWritableFolder(QFile::encodeName(folder)) == 0;
    const bool fileWritable = platform::CheckWritable(QFile::encodeName(folder + fileName)) == 0;
    return FindDataFilePlace(fileName, folder, folderWritable, fileWritable, UserDataHome());
}

void PrepareCompoundFilePlace(const TCompoundFilePlace& place) {
    if (!place.dataFolder.isEmpty()) {
        MakeUserDataFolder(place.dataFolder, place.path);
    }
    if (!place.seed.isEmpty() && !Exists(place.path)) {
        CopySeed(place.seed, place.path);
    }
}

} // namespace brelvix

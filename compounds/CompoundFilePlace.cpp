#include "compounds/CompoundFilePlace.h"

#include "compounds/ExecutableFolder.h"
#include "compounds/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <unistd.h>

namespace brelvix {

namespace {

const QString kFileName = QStringLiteral("compounds.txt");

// Copies the starter database through a temporary file that is renamed into place only when
// whole, and never over a file that appeared meanwhile. On any failure nothing is created and
// the load finds no file, as it would without a starter database.
void CopyStarterDatabase(const QString& starter, const QString& path) {
    QFile source(starter);
    if (!source.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        return;
    }
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) {
        return;
    }
    // The starter's read rights, and always the owner's right to write: it is the user's file.
    copy.setPermissions(source.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    if (copy.rename(path)) {
        // Else the temporary file's clean-up would remove the file under its new name.
        copy.setAutoRemove(false);
    }
}

} // namespace

QString LocateCompoundFile(const QString& executableFolder, bool userCanCreateFilesThere,
                           const QString& userDataFolder) {
    const QString besideExecutable = executableFolder + kFileName;
    if (QFileInfo::exists(besideExecutable)) {
        return besideExecutable;
    }
    const QString folder =
        userCanCreateFilesThere ? executableFolder : userDataFolder + QStringLiteral("/brelvix/");
    const QString path = QDir::cleanPath(folder + kFileName);
    // Made even without a starter database: the save at the close needs the folder. Without
    // it the user is told at once, not at every close.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        throw TFileCreateError(path, SystemErrorDescription(errno));
    }
    if (!QFileInfo::exists(path)) {
        CopyStarterDatabase(
            QDir::cleanPath(executableFolder + QStringLiteral("../share/brelvix/") + kFileName),
            path);
    }
    return path;
}

QString LocateCompoundFile() {
    const QString folder = ExecutableFolder();
    // access() asks the kernel, so a read-only mount or an ACL counts as well as the mode.
    const bool writable = ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    return LocateCompoundFile(
        folder, writable, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

} // namespace brelvix

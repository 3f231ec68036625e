// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/FileSystemKind.h"

#include <QFileInfo>

namespace brelvix {

// Chooses between no note for a local file system, a firm warning where a lock does not keep other
// computers out, and a milder one for other network file systems; the texts name the file without
// its folder.
QString NetworkFileSystemNote(const QString& path) {
    const TFileSystemKind kind = FileSystemKindOf(path);
    if (!kind.network) {
        return {};
    }
    const QString file = QFileInfo(path).fileName();
    if (!kind.exclusive) {
        return QStringLiteral("%1 is on %2, which cannot lock it for one computer at a time: "
                              "this folder cannot be shared safely.")
            .arg(file, kind.name);
    }
    return QStringLiteral("%1 is on a network file system (%2): locking there depends on the "
                          "server.")
        .arg(file, kind.name);
}

} // namespace brelvix

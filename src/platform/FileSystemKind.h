// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix::platform {

// What kind of file system holds a file: whether other computers may reach it too, and whether
// creating a file that must not exist yet (O_EXCL) is exclusive across all of them, which the
// compound file's lock rests on.
struct TFileSystemKind {
    QString name;          // as the mount table names it: "ext4", "nfs4", "fuse.sshfs", ...
    bool network = false;  // NFS, CIFS/SMB, any FUSE file system, Ceph, AFS, 9P, ...
    bool exclusive = true; // O_EXCL is known to hold across computers there
};

// The file system of the folder that holds path (or of path itself). A local one when it
// cannot be told.
TFileSystemKind FileSystemKindOf(const QString& path);

} // namespace brelvix::platform

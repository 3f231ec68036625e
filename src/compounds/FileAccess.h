// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/FileStatus.h"

#include <QString>

namespace brelvix {

// How the compound file, its lock and its folder are reached on a machine shared with other
// users: a symbolic link is followed only when it belongs to this user or to root, so that
// nobody can plant a link that makes this user's program read or write a file of theirs; and
// nothing but a regular file is ever opened, so that a FIFO or a device can neither hang the
// program nor take its bytes.

// "a FIFO", "a socket", "a character device", "a block device", "a folder", "a symbolic link"
// or "a special file", for texts that name what is in a file's place.
QString FileKindName(platform::TFileKind kind);

// The name of the user with this id, or the id in decimal.
using platform::UserName;

// What a path leads to.
struct TFileEntry {
    // The path behind the links at its end (the path itself when it names no link).
    QString path;
    // Why the entry must not be used: a link of another user, too many links, a FIFO, a device
    // or a socket, a folder on the way that cannot be searched. Empty when it may.
    QString refusal;
    bool exists = false;          // a regular file is there
    bool isFolder = false;        // a folder is there
    platform::TFileStatus status; // of the regular file, when there is one
};

// Follows the links at the end of path (each must belong to this user or root) and looks at
// what is there. No entry, or a link of this user's that leads nowhere, is no file.
TFileEntry LookUpFile(const QString& path);

// Opens the regular file of an entry for reading, never blocking and never through a link.
// -1 when it cannot, with the reason in `refusal` (also when the file changed its kind since
// the look-up).
int OpenForReading(const TFileEntry& entry, QString& refusal);

// The refusal for what stands in a regular file's place.
QString NotARegularFile(platform::TFileKind kind);

// Whether a link of this owner may be followed: this user's own or root's.
bool IsTrustedOwner(platform::TUserId owner);

} // namespace brelvix

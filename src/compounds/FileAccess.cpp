// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/FileAccess.h"

#include "compounds/FileErrors.h"
#include "platform/FileHandle.h"

#include <QFile>
#include <cerrno>

namespace brelvix {

namespace {

using platform::TFileKind;
using platform::TFileStatus;

// As many links as the kernel follows in one path.
constexpr int kLinkLimit = 40;

// A link's target as a path: a relative one counts from the link's folder.
QByteArray LinkTarget(const QByteArray& link, const QByteArray& target) {
    // An absolute target replaces the whole path, whatever folder the link is in.
    if (target.startsWith('/')) {
        return target;
    }
    // The link /a/b/link with target c.txt gives /a/b/c.txt. A link named without any slash leaves
    // the target as it is, relative to the working directory like the link itself.
    const qsizetype slash = link.lastIndexOf('/');
    return (slash < 0 ? QByteArray() : link.left(slash + 1)) + target;
}

} // namespace

QString FileKindName(TFileKind kind) {
    switch (kind) {
    case TFileKind::Fifo:
        return QStringLiteral("a FIFO");
    case TFileKind::Socket:
        return QStringLiteral("a socket");
    case TFileKind::CharacterDevice:
        return QStringLiteral("a character device");
    case TFileKind::BlockDevice:
        return QStringLiteral("a block device");
    case TFileKind::Folder:
        return QStringLiteral("a folder");
    case TFileKind::Link:
        return QStringLiteral("a symbolic link");
    default:
        return QStringLiteral("a special file");
    }
}

QString NotARegularFile(TFileKind kind) {
    return QStringLiteral("Not a regular file but ") + FileKindName(kind);
}

bool IsTrustedOwner(platform::TUserId owner) {
    return owner == platform::EffectiveUser() || owner == platform::kRootUser;
}

TFileEntry LookUpFile(const QString& path) {
    TFileEntry entry;
    QByteArray current = QFile::encodeName(path);
    // Each pass looks at one path without following it, then either returns or moves on to the
    // link's target, so every link of a chain goes through the checks below.
    for (int links = 0;; ++links) {
        entry.path = QFile::decodeName(current);
        TFileStatus status;
        if (const int error = platform::LinkStatusOf(current, status); error != 0) {
            // These two errors mean that nothing is there, which is an answer and not a refusal:
            // exists stays false and path names the place that was looked at. Other errors, such
            // as a folder that may not be searched, are refusals.
            if (error != ENOENT && error != ENOTDIR) {
                entry.refusal = SystemErrorDescription(error);
            }
            return entry;
        }
        if (status.kind != TFileKind::Link) {
            if (status.kind == TFileKind::Regular) {
                entry.exists = true;
                entry.status = status;
            } else if (status.kind == TFileKind::Folder) {
                entry.isFolder = true;
            } else {
                entry.refusal = NotARegularFile(status.kind);
            }
            return entry;
        }
        // The owner is checked before the target is read, so a link of another user has no
        // influence on the path.
        if (!IsTrustedOwner(status.owner)) {
            entry.refusal =
                QStringLiteral("A symbolic link of another user (%1)").arg(UserName(status.owner));
            return entry;
        }
        QByteArray target;
        const int error = platform::ReadLink(current, target);
        // Here links is the number already followed: the chain may have 40, and the 41st is
        // refused with ELOOP, which also ends a circle of links.
        if (links == kLinkLimit || target.isEmpty()) {
            entry.refusal = SystemErrorDescription(target.isEmpty() ? error : ELOOP);
            return entry;
        }
        current = LinkTarget(current, target);
    }
}

int OpenForReading(const TFileEntry& entry, QString& refusal) {
    int file = -1;
    // The entry's path has its links resolved already, so a link found here now was put there
    // after the look-up and must not be followed.
    if (const int error = platform::OpenNoFollow(QFile::encodeName(entry.path), false, file);
        error != 0) {
        refusal = SystemErrorDescription(error);
        return -1;
    }
    TFileStatus status;
    // The kind is asked of the open handle and not of the path, so the answer holds for the very
    // file that will be read, even if the path is replaced meanwhile.
    const int error = platform::HandleStatusOf(file, status);
    if (error != 0 || status.kind != TFileKind::Regular) {
        refusal = error == 0 ? NotARegularFile(status.kind) : SystemErrorDescription(error);
        platform::Close(file);
        return -1;
    }
    // The open must not wait on a FIFO; once the file is known to be regular, ordinary blocking
    // reads are wanted. The caller owns the handle from here on.
    platform::MakeBlocking(file);
    return file;
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/FileSystemKind.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace brelvix::platform {

namespace {

// The magic numbers of statfs() for file systems that other computers share.
bool IsNetworkMagic(unsigned long magic) {
    switch (magic) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x01021997UL: // 9P
    case 0x73757245UL: // Coda
    case 0x564CUL:     // NCP
    case 0x7461636FUL: // OCFS2
    case 0x01161970UL: // GFS2
    case 0x0BD00BD0UL: // Lustre
        return true;
    default:
        return false;
    }
}

// The type the mount table gives the file system of device `device`.
QString MountTypeOf(dev_t device) {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray wanted =
        QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    QString found;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() > 3 && fields[2] == wanted && separator > 0 &&
            separator + 1 < fields.size()) {
            found = QString::fromUtf8(fields[separator + 1]); // the last mount there wins
        }
    }
    return found;
}

} // namespace

TFileSystemKind FileSystemKindOf(const QString& path) {
    TFileSystemKind kind;
    QByteArray place = QFile::encodeName(path);
    struct stat status {};
    if (::stat(place.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        place = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::stat(place.constData(), &status) != 0) {
            return kind;
        }
    }
    struct statfs system {};
    if (::statfs(place.constData(), &system) != 0) {
        return kind;
    }
    const auto magic = static_cast<unsigned long>(system.f_type) & 0xFFFFFFFFUL;
    kind.network = IsNetworkMagic(magic);
    kind.name = MountTypeOf(status.st_dev);
    if (kind.name.isEmpty()) {
        kind.name = kind.network ? QStringLiteral("a network file system")
                                 : QStringLiteral("a local file system");
    }
    // The kernel's NFS (v3 and later), CIFS and sshfs pass an exclusive create to the server,
    // which makes it there; other FUSE file systems may create the file locally first.
    kind.exclusive = magic != 0x65735546UL || kind.name == QStringLiteral("fuse.sshfs");
    return kind;
}

} // namespace brelvix::platform

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace brelvix::platform {

// What stands at a path.
enum class TFileKind { Regular, Folder, Link, Fifo, Socket, CharacterDevice, BlockDevice, Other };

// A user or group as the system numbers it.
using TUserId = quint32;
using TGroupId = quint32;
inline constexpr TUserId kRootUser = 0;

struct TFileStatus {
    TFileKind kind = TFileKind::Other;
    unsigned permissions = 0; // the bits 07777
    TUserId owner = 0;
    TGroupId group = 0;
    qint64 size = 0;
    qint64 modifiedAt = 0; // seconds since the epoch
    quint64 device = 0;
    quint64 node = 0;

    bool SameFileAs(const TFileStatus& other) const {
        return device == other.device && node == other.node;
    }
};

// Each returns 0, or the system's error number with `status` unchanged.
// The entry itself (a link is not followed).
int LinkStatusOf(const QByteArray& path, TFileStatus& status);
// What the path leads to (links followed).
int StatusOf(const QByteArray& path, TFileStatus& status);
int HandleStatusOf(int handle, TFileStatus& status);

// The target of the link at path, as it is written; 0 or the error number.
int ReadLink(const QByteArray& path, QByteArray& target);

// The user this program acts for (the effective one), and the one who started it.
TUserId EffectiveUser();
TUserId RealUser();
// The name of the user with this id, or the id in decimal.
QString UserName(TUserId user);

// Whether this user may write (and for a folder, enter) what is at path; 0 or the error number.
int CheckWritable(const QByteArray& path);
int CheckWritableFolder(const QByteArray& path);
// A new folder with the given permission bits (less the umask); 0 or the error number.
int MakeFolder(const QByteArray& path, unsigned permissions);

} // namespace brelvix::platform

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/FileStatus.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brelvix::platform {

namespace {

TFileKind KindOf(mode_t mode) {
    // The type is one value within the mode, not a set of separate flags, so it is masked out and
    // compared whole.
    switch (mode & S_IFMT) {
    case S_IFREG:
        return TFileKind::Regular;
    case S_IFDIR:
        return TFileKind::Folder;
    case S_IFLNK:
        return TFileKind::Link;
    case S_IFIFO:
        return TFileKind::Fifo;
    case S_IFSOCK:
        return TFileKind::Socket;
    case S_IFCHR:
        return TFileKind::CharacterDevice;
    case S_IFBLK:
        return TFileKind::BlockDevice;
    default:
        return TFileKind::Other;
    }
}

// Shared end of the three status calls. The system call runs as the first argument and fills
// `system`, which is passed by reference, so it is complete when read here. On failure errno is
// returned at once and `status` stays as it was.
int Take(int result, const struct stat& system, TFileStatus& status) {
    if (result != 0) {
        return errno;
    }
    status.kind = KindOf(system.st_mode);
    // Keeps set-user-ID, set-group-ID and the sticky bit along with the access bits, and drops the
    // type: 0100644 becomes 0644.
    status.permissions = system.st_mode & 07777;
    status.owner = system.st_uid;
    status.group = system.st_gid;
    status.size = system.st_size;
    status.modifiedAt = system.st_mtime;
    status.device = system.st_dev;
    status.node = system.st_ino;
    return 0;
}

} // namespace

int LinkStatusOf(const QByteArray& path, TFileStatus& status) {
    struct stat system {};
    // lstat describes a link itself, while StatusOf describes what the link leads to and fails if
    // that is missing.
    return Take(::lstat(path.constData(), &system), system, status);
}

int StatusOf(const QByteArray& path, TFileStatus& status) {
    struct stat system {};
    return Take(::stat(path.constData(), &system), system, status);
}

// Asks about the file that is already open, so the answer holds even if its path has since been
// given to another file.
int HandleStatusOf(int handle, TFileStatus& status) {
    struct stat system {};
    return Take(::fstat(handle, &system), system, status);
}

int ReadLink(const QByteArray& path, QByteArray& target) {
    std::vector<char> buffer(256);
    while (true) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        // readlink cuts a long target short without an error and adds no final zero. A length
        // equal to the buffer may therefore be a cut one: 256 bytes in a buffer of 256 are read
        // again with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target = QByteArray(buffer.data(), length);
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

TUserId EffectiveUser() {
    return ::geteuid();
}

TUserId RealUser() {
    return ::getuid();
}

QString UserName(TUserId user) {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with `found` null, so both are tested. In that case, or on
    // an error, the number stands in for the name: 1000 becomes "1000".
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The name lies in `buffer`, so it is copied into the QString before that goes.
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(user);
}

int CheckWritable(const QByteArray& path) {
    // access checks for the real user, not the effective one, which matters where RealUser and
    // EffectiveUser differ.
    return ::access(path.constData(), W_OK) == 0 ? 0 : errno;
}

int CheckWritableFolder(const QByteArray& path) {
    // Making or removing an entry in a folder takes search permission as well as write permission.
    return ::access(path.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

int MakeFolder(const QByteArray& path, unsigned permissions) {
    // The process's umask still takes bits away: 0777 under a umask of 022 gives 0755. A folder
    // that is already there is an error, EEXIST.
    return ::mkdir(path.constData(), permissions) == 0 ? 0 : errno;
}

} // namespace brelvix::platform

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/FileAccess.h"

#include "compounds/FileErrors.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace brelvix {

namespace {

// As many links as the kernel follows in one path.
constexpr int kLinkLimit = 40;

// Returns an empty array on failure and leaves the reason in errno, which LookUpFile reads right
// afterwards.
QByteArray ReadLink(const QByteArray& path) {
    std::vector<char> buffer(256);
    while (true) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        // readlink cuts a long target short without an error, so a full buffer may hold only part
        // of it. A target of exactly 256 bytes fills the first buffer and is read again with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return QByteArray(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A link's target as a path: a relative one counts from the link's folder.
QByteArray LinkTarget(const QByteArray& link, const QByteArray& target) {
    if (target.startsWith('/')) {
        return target;
    }
    const qsizetype slash = link.lastIndexOf('/');
    // A link "/home/a/x" with the target "../b" gives "/home/a/../b". A link named without a slash
    // lies in the working directory, so its target stands alone.
    return (slash < 0 ? QByteArray() : link.left(slash + 1)) + target;
}

} // namespace

QString FileKindName(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFIFO:
        return QStringLiteral("a FIFO");
    case S_IFSOCK:
        return QStringLiteral("a socket");
    case S_IFCHR:
        return QStringLiteral("a character device");
    case S_IFBLK:
        return QStringLiteral("a block device");
    case S_IFDIR:
        return QStringLiteral("a folder");
    case S_IFLNK:
        return QStringLiteral("a symbolic link");
    default:
        return QStringLiteral("a special file");
    }
}

QString NotARegularFile(mode_t mode) {
    return QStringLiteral("Not a regular file but ") + FileKindName(mode);
}

QString UserName(uid_t user) {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no such user exists and then leaves found null, so both are
    // tested. The name points into buffer and has to be copied before that goes.
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(user);
}

bool IsTrustedOwner(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

// Walks the links one at a time with lstat, because stat would follow them all before their owners
// could be checked.
TFileEntry LookUpFile(const QString& path) {
    TFileEntry entry;
    QByteArray current = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        entry.path = QFile::decodeName(current);
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0) {
            // These two mean that nothing is there, which is no refusal: the entry goes back with
            // exists false and refusal empty. Others, such as EACCES, become the refusal.
            if (errno != ENOENT && errno != ENOTDIR) {
                entry.refusal = SystemErrorDescription(errno);
            }
            return entry;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (S_ISREG(status.st_mode)) {
                entry.exists = true;
                entry.status = status;
            } else if (S_ISDIR(status.st_mode)) {
                // No refusal is set for a folder, so callers have to look at isFolder;
                // OpenForReading turns one away through its own check.
                entry.isFolder = true;
            } else {
                entry.refusal = NotARegularFile(status.st_mode);
            }
            return entry;
        }
        if (!IsTrustedOwner(status.st_uid)) {
            entry.refusal =
                QStringLiteral("A symbolic link of another user (%1)").arg(UserName(status.st_uid));
            return entry;
        }
        const QByteArray target = ReadLink(current);
        // links counts from 0, so 40 links are followed and the 41st ends the walk with ELOOP,
        // which also stops links that form a circle.
        if (links == kLinkLimit || target.isEmpty()) {
            entry.refusal = SystemErrorDescription(target.isEmpty() ? errno : ELOOP);
            return entry;
        }
        current = LinkTarget(current, target);
    }
}

int OpenForReading(const TFileEntry& entry, QString& refusal) {
    // O_NOFOLLOW makes the open fail if a link has taken the file's place since the look-up, and
    // O_NONBLOCK keeps a FIFO without a writer from holding it up. The flag is cleared again once
    // the file proves regular.
    const int file = ::open(QFile::encodeName(entry.path).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        refusal = SystemErrorDescription(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        // status starts zeroed, so a mode of 0 means that fstat itself failed and errno has the
        // reason. The text is made before close, which could change errno.
        refusal =
            status.st_mode != 0 ? NotARegularFile(status.st_mode) : SystemErrorDescription(errno);
        ::close(file);
        return -1;
    }
    ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
    // The caller owns the descriptor from here on and has to close it.
    return file;
}

} // namespace brelvix

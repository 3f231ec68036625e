// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// What another user, or a special file, in the place of the compound file or of its lock does
// to the load and the close: a FIFO, a socket or a device is never opened and never replaced,
// a link another user planted is never followed, a link that leads nowhere is a dead lock.
// Each case runs in a child process with a time limit, so that one that blocks fails instead
// of hanging the suite.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/SharedCompoundSave.h"
#include "conversion/NumberErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));
const QString kTimedOut = QStringLiteral("(timed out)");
const QString kInUse = QStringLiteral("Der Prozess kann nicht auf die Datei zugreifen, da sie von "
                                      "einem anderen Prozess verwendet wird");
const QByteArray kSecret = "ssh-ed25519 AAAA victim@host\n";

// Runs body in a child process and gives what it returned, or kTimedOut when it did not end
// within five seconds.
QString RunInChild(const std::function<QString()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return QStringLiteral("(no pipe)");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray text = body().toUtf8();
        const bool written = ::write(channel[1], text.constData(), text.size()) == text.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray text;
    pollfd readable{channel[0], POLLIN, 0};
    bool timedOut = false;
    while (true) {
        if (::poll(&readable, 1, 5000) <= 0) {
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t length = ::read(channel[0], buffer, sizeof buffer);
        if (length <= 0) {
            break;
        }
        text.append(buffer, length);
    }
    ::close(channel[0]);
    if (timedOut) {
        ::kill(child, SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    return timedOut ? kTimedOut : QString::fromUtf8(text);
}

// The load's error, or the names it loaded.
QString LoadResult(const QString& path) {
    TCompoundTable table;
    try {
        LoadCompoundFile(path, table, kUtf8Codec);
    } catch (const TProgramError& e) {
        return QString::fromStdU16String(e.Message());
    }
    QStringList names;
    for (const TCompound& compound : table.Entries()) {
        names << compound.name;
    }
    return names.join(QLatin1Char(','));
}

// The close of a window that loaded nothing and added Urea: its error, or "(saved)".
QString CloseResult(const QString& path) {
    TCompoundTable table;
    table.Assign({{QStringLiteral("Urea"), 60.06}});
    try {
        SaveCompoundChanges(path, {}, std::nullopt, table, kUtf8Codec,
                            std::chrono::milliseconds(300));
    } catch (const TProgramError& e) {
        return QString::fromStdU16String(e.Message());
    }
    return QStringLiteral("(saved)");
}

QString OpenError(const QString& path, const QString& reason) {
    return "Datei " + path + " kann nicht geöffnet werden. " + reason;
}

QString CreateError(const QString& path, const QString& reason) {
    return "Datei \"" + path + "\" kann nicht erstellt werden. " + reason;
}

// What a case puts in a place; false when it needs rights the tests do not have.
enum class TThing { Fifo, Socket, Device, Folder, LinkToFifo, LinkToSecret, DanglingLink };

const passwd* Nobody() {
    return ::getpwnam("nobody");
}

bool Make(TThing thing, const QString& place, const QString& secret, bool foreignLink) {
    const QByteArray name = QFile::encodeName(place);
    switch (thing) {
    case TThing::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case TThing::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
            return false;
        }
        std::copy(name.begin(), name.end(), address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(socket);
        return bound;
    }
    case TThing::Device:
        // The null device's numbers; only root may make a device node.
        return ::geteuid() == 0 && ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case TThing::Folder:
        return QDir().mkdir(place);
    case TThing::LinkToFifo:
        return ::mkfifo(QFile::encodeName(place + ".fifo").constData(), 0600) == 0 &&
               QFile::link(place + ".fifo", place);
    case TThing::LinkToSecret:
        if (!QFile::link(secret, place)) {
            return false;
        }
        // A link another user planted: only root can give one away.
        return !foreignLink ||
               (::geteuid() == 0 && Nobody() &&
                ::lchown(name.constData(), Nobody()->pw_uid, Nobody()->pw_gid) == 0);
    case TThing::DanglingLink:
        return QFile::link(place + ".gone", place);
    }
    return false;
}

struct TFileCase {
    const char* what;
    TThing thing;
    bool foreignLink;
    QString reason; // empty: the load and the close go through the link
};

void PrintTo(const TFileCase& c, std::ostream* os) {
    *os << c.what;
}

class InTheFilesPlace : public ::testing::TestWithParam<TFileCase> {};

TEST_P(InTheFilesPlace, IsALoadErrorAndTheCloseLeavesItAlone) {
    const TFileCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    const QString secret = folder.filePath("authorized_keys");
    // The user's own link leads to a list kept elsewhere.
    WriteBytes(secret, c.reason.isEmpty() ? QByteArray("Glycine\t75.07\r\n") : kSecret);
    if (!Make(c.thing, path, secret, c.foreignLink)) {
        GTEST_SKIP() << "needs root";
    }
    struct stat before {};
    ::lstat(QFile::encodeName(path).constData(), &before);

    const QString loaded = RunInChild([&] { return LoadResult(path); });
    const QString closed = RunInChild([&] { return CloseResult(path); });

    if (c.reason.isEmpty()) {
        // This user's own link: the file it leads to is loaded and saved, the link stays.
        EXPECT_EQ(loaded, "DNA (double-stranded),DNA (single-stranded),Glycine");
        EXPECT_EQ(closed, "(saved)");
        EXPECT_TRUE(ReadBytes(secret) == "\xEF\xBB\xBF"
                                         "DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\n"
                                         "Glycine\t75.07\r\nUrea\t60.06\r\n");
    } else {
        EXPECT_EQ(loaded, OpenError(path, c.reason));
        EXPECT_EQ(closed, CreateError(path, c.reason));
        EXPECT_TRUE(ReadBytes(secret) == kSecret) << "another user's file was written";
    }
    struct stat after {};
    ::lstat(QFile::encodeName(path).constData(), &after);
    EXPECT_EQ(after.st_mode, before.st_mode) << "what stood there was replaced";
    EXPECT_EQ(after.st_ino, before.st_ino) << "what stood there was replaced";
    EXPECT_FALSE(QFileInfo::exists(path + ".lock")) << "a lock was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Table, InTheFilesPlace,
    ::testing::Values(
        TFileCase{"Fifo", TThing::Fifo, false, "Not a regular file but a FIFO"},
        TFileCase{"Socket", TThing::Socket, false, "Not a regular file but a socket"},
        TFileCase{"Device", TThing::Device, false, "Not a regular file but a character device"},
        TFileCase{"LinkToAFifo", TThing::LinkToFifo, false, "Not a regular file but a FIFO"},
        // The planted link to the victim's authorized_keys.
        TFileCase{"LinkOfAnotherUser", TThing::LinkToSecret, true,
                  "A symbolic link of another user (nobody)"},
        // The user's own link to a list kept elsewhere.
        TFileCase{"OwnLink", TThing::LinkToSecret, false, ""}),
    [](const testing::TestParamInfo<TFileCase>& info) { return info.param.what; });

struct TLockCase {
    const char* what;
    TThing thing;
    QString inTheWay; // empty: taken over, the save goes through
};

void PrintTo(const TLockCase& c, std::ostream* os) {
    *os << c.what;
}

class InTheLocksPlace : public ::testing::TestWithParam<TLockCase> {};

TEST_P(InTheLocksPlace, IsAForeignLockNamedInTheErrorUnlessItLeadsNowhere) {
    const TLockCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    const QString lock = path + ".lock";
    const QString secret = folder.filePath("authorized_keys");
    WriteBytes(secret, kSecret);
    if (!Make(c.thing, lock, secret, false)) {
        GTEST_SKIP() << "needs root";
    }

    const QString closed = RunInChild([&] { return CloseResult(path); });

    if (c.inTheWay.isEmpty()) {
        EXPECT_EQ(closed, "(saved)");
        EXPECT_TRUE(ReadBytes(path) == "\xEF\xBB\xBFUrea\t60.06\r\n");
        EXPECT_FALSE(QFileInfo(lock).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(lock));
    } else {
        EXPECT_EQ(closed, CreateError(path, kInUse + " (" + lock + " is " + c.inTheWay + ")"));
        EXPECT_FALSE(QFileInfo::exists(path));
        QFileInfo stillThere(lock);
        EXPECT_TRUE(stillThere.exists() || stillThere.isSymLink());
    }
    EXPECT_TRUE(ReadBytes(secret) == kSecret);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InTheLocksPlace,
    ::testing::Values(TLockCase{"Fifo", TThing::Fifo, "a FIFO"},
                      TLockCase{"LinkToAFifo", TThing::LinkToFifo, "a symbolic link"},
                      TLockCase{"Socket", TThing::Socket, "a socket"},
                      TLockCase{"Device", TThing::Device, "a character device"},
                      TLockCase{"Folder", TThing::Folder, "a folder"},
                      TLockCase{"LinkToAFile", TThing::LinkToSecret, "a symbolic link"},
                      TLockCase{"LinkThatLeadsNowhere", TThing::DanglingLink, ""}),
    [](const testing::TestParamInfo<TLockCase>& info) { return info.param.what; });

} // namespace

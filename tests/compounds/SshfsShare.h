// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// One folder shared with "other computers": an sshd of its own on a free loopback port, with
// keys of its own, and any number of sshfs mounts of the folder, each as another computer
// would have it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace brelvix::test {

class TSshfsShare {
public:
    // Why the share cannot be made here; empty when it can.
    static QString Unavailable() {
        if (::geteuid() != 0) {
            return QStringLiteral("needs root, to start an sshd and mount FUSE file systems");
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            return QStringLiteral("FUSE is not available (no /dev/fuse)");
        }
        for (const char* tool : {"sshd", "sshfs", "ssh-keygen", "fusermount3"}) {
            if (Find(tool).isEmpty()) {
                return QStringLiteral("%1 is not installed (scripts/install-deps)").arg(tool);
            }
        }
        return {};
    }

    TSshfsShare() {
        folder_ = home_.filePath(QStringLiteral("share"));
        QDir().mkpath(folder_);
        Run(Find("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", Key("host")});
        Run(Find("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", Key("client")});
        QFile::copy(Key("client") + ".pub", Key("authorized"));
        port_ = FreePort();
        const QString config = home_.filePath(QStringLiteral("sshd_config"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\n"
                                  "AuthorizedKeysFile %3\nPidFile none\nStrictModes no\n"
                                  "UsePAM no\nPermitRootLogin prohibit-password\n"
                                  "Subsystem sftp internal-sftp\n")
                       .arg(port_)
                       .arg(Key("host"), Key("authorized"))
                       .toUtf8());
        file.close();
        QDir().mkpath(QStringLiteral("/run/sshd"));
        sshd_.start(Find("sshd"), {"-D", "-e", "-f", config});
        sshd_.waitForStarted();
    }

    ~TSshfsShare() {
        for (auto& mount : mounts_) {
            Unmount(*mount);
        }
        // The sshd's children serve the connections; with them end the ssh of every sshfs.
        for (const pid_t child : ChildrenOf(static_cast<pid_t>(sshd_.processId()))) {
            ::kill(child, SIGTERM);
        }
        sshd_.kill();
        sshd_.waitForFinished();
    }

    const QString& Folder() const { return folder_; }

    // A new mount of the folder, with sshfs's options beside the connection's own ("cache=no").
    // Empty when it could not be mounted; the reason is in `failure`.
    QString Mount(const QString& options, QString& failure) {
        auto mount = std::make_unique<TMount>();
        mount->point = home_.filePath(QStringLiteral("computer%1").arg(mounts_.size() + 1));
        QDir().mkpath(mount->point);
        QStringList arguments = {
            "-f",
            "-p",
            QString::number(port_),
            "-o",
            "IdentityFile=" + Key("client") +
                ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,LogLevel=ERROR",
            "root@127.0.0.1:" + folder_,
            mount->point};
        if (!options.isEmpty()) {
            arguments.insert(1, "-o");
            arguments.insert(2, options);
        }
        // The sshd may still be starting: each try ends with the mount or with sshfs's failure.
        for (int attempt = 0; attempt < 100; ++attempt) {
            mount->sshfs.setProcessChannelMode(QProcess::MergedChannels);
            mount->sshfs.start(Find("sshfs"), arguments);
            while (mount->sshfs.state() != QProcess::NotRunning && !IsMounted(mount->point)) {
                mount->sshfs.waitForFinished(20);
            }
            if (IsMounted(mount->point)) {
                mounts_.push_back(std::move(mount));
                return mounts_.back()->point;
            }
            failure = QString::fromLocal8Bit(mount->sshfs.readAll());
            QThread::msleep(50);
        }
        return {};
    }

    // The network between the mount and the server is cut: its sshfs dies, and every call
    // through the mount fails with "Transport endpoint is not connected".
    void Cut(const QString& point) {
        for (auto& mount : mounts_) {
            if (mount->point == point) {
                mount->sshfs.kill();
                mount->sshfs.waitForFinished();
            }
        }
    }

private:
    struct TMount {
        QString point;
        QProcess sshfs;
    };

    static QString Find(const char* tool) {
        return QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                              {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
    }

    static std::vector<pid_t> ChildrenOf(pid_t parent) {
        std::vector<pid_t> children;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isNumber = false;
            const pid_t process = entry.toInt(&isNumber);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!isNumber || !stat.open(QIODevice::ReadOnly)) {
                continue;
            }
            // "pid (name) state ppid ...": the name may hold blanks, the last ')' ends it.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toInt() == parent) {
                children.push_back(process);
            }
        }
        return children;
    }

    static void Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
    }

    static int FreePort() {
        const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(handle);
        return ntohs(address.sin_port);
    }

    static bool IsMounted(const QString& point) {
        struct statfs system {};
        return ::statfs(QFile::encodeName(point).constData(), &system) == 0 &&
               static_cast<unsigned long>(system.f_type) == 0x65735546UL;
    }

    static void Unmount(TMount& mount) {
        Run(Find("fusermount3"), {"-u", "-z", mount.point});
        mount.sshfs.kill();
        mount.sshfs.waitForFinished();
    }

    QString Key(const char* name) const { return home_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir home_;
    QString folder_;
    int port_ = 0;
    QProcess sshd_;
    std::vector<std::unique_ptr<TMount>> mounts_;
};

} // namespace brelvix::test

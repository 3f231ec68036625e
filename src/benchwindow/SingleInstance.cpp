// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/SingleInstance.h"

#include "platform/FileStatus.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace brelvix {

namespace {

constexpr int kAnswerMilliseconds = 2000;

// The temporary folder is shared by every user: anyone may put a socket (or a link) under our
// name there. Only a socket of this user's own is a running bench of ours; a stranger's would
// learn the activation token and could keep the window from ever opening.
bool IsOwnSocket(const QString& path) {
    platform::TFileStatus status;
    return platform::LinkStatusOf(QFile::encodeName(path), status) == 0 &&
           status.kind == platform::TFileKind::Socket && status.owner == platform::RealUser();
}

} // namespace

QString TSingleInstance::SocketPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) {
        return QDir(runtime).filePath(QStringLiteral("brelvix-bench.socket"));
    }
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("brelvix-bench-%1.socket").arg(platform::RealUser()));
}

bool TSingleInstance::AskRunningToRaise(const QString& socketPath) {
    if (!IsOwnSocket(socketPath)) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kAnswerMilliseconds)) {
        return false;
    }
    socket.write("raise " + qgetenv("XDG_ACTIVATION_TOKEN") + '\n');
    socket.flush();
    // The answer says the request arrived before this start ends.
    return socket.waitForReadyRead(kAnswerMilliseconds) && socket.readLine().startsWith("ok");
}

bool TSingleInstance::Listen(const QString& socketPath) {
    server_ = new QLocalServer(this);
    // Only this user may ask (the folder is the user's own where it can be).
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath)) {
        // Left behind by an instance that ended without cleaning up: nobody answered there.
        QLocalServer::removeServer(socketPath);
        if (!server_->listen(socketPath)) {
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    return;
                }
                const QByteArray request = socket->readLine().trimmed();
                if (request.startsWith("raise")) {
                    socket->write("ok\n");
                    socket->flush();
                    emit raiseRequested(QString::fromUtf8(request.mid(5).trimmed()));
                }
            });
        }
    });
    return true;
}

} // namespace brelvix

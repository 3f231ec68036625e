// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace brelvix {

// One bench window per user: the first start listens on a socket of this user's own, a later
// start asks it to come to the front and ends.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // The socket in $XDG_RUNTIME_DIR (private to the user), else in the temporary folder
    // under a name with the user's id.
    static QString SocketPath();

    // Asks a running instance to come to the front, passing the activation token this start
    // was given, if any; true when one answered.
    static bool AskRunningToRaise(const QString& socketPath);

    // Listens for later starts; false when the socket cannot be made (the program then runs
    // on alone).
    bool Listen(const QString& socketPath);

signals:
    // A later start asked; the token it was given, or empty.
    void raiseRequested(const QString& activationToken);

private:
    QLocalServer* server_ = nullptr;
};

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/BenchCompounds.h"
#include "benchwindow/BenchWindow.h"
#include "benchwindow/HistoryPane.h"
#include "benchwindow/HistoryStore.h"
#include "benchwindow/SingleInstance.h"
#include "compounds/FileSystemKind.h"
#include "widgets/Pictures.h"

#include <QApplication>

using namespace brelvix;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The application name is the window's class on X11, which the desktop entry's
    // StartupWMClass names.
    QApplication::setApplicationName(QStringLiteral("Brelvix Bench Calculations"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.brelvix.bench"));
    application.setWindowIcon(ProgramIcon());

    const QString socket = TSingleInstance::SocketPath();
    if (TSingleInstance::AskRunningToRaise(socket)) {
        return 0;
    }
    TSingleInstance instance;
    instance.Listen(socket);

    TBenchCompounds compounds(FindCompoundFilePlace());
    compounds.Open();
    // Opened after the one-instance check: a second start never touches the file.
    THistoryStore history(THistoryStore::DefaultPath(), THistoryStore::DefaultFolder());
    TBenchWindow window(compounds, history);
    // Once, where the file lives on a share: locking there depends on the server.
    if (const QString note = NetworkFileSystemNote(compounds.Path()); !note.isEmpty()) {
        window.History()->ShowStatus(note);
    }
    QObject::connect(&instance, &TSingleInstance::raiseRequested, &window,
                     [&window](const QString& token) {
                         // On Wayland the platform plugin takes the token from the
                         // environment when the window asks to be activated.
                         if (!token.isEmpty()) {
                             qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
                         }
                         window.Raise();
                     });
    window.show();
    return application.exec();
}

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "SessionEndTest.h"

#include "app/SessionEnd.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/FileErrors.h"

#include <QFile>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <csignal>
#include <thread>

using namespace brelvix;

namespace {

// A session end over a save that counts, with what it reports and whether it ended the
// program recorded.
struct TRecordedEnd {
    int saves = 0;
    QThread* savedOn = nullptr;
    bool failSave = false;
    QStringList reported;
    int ended = 0;
    TSessionEnd end{[this] {
                        ++saves;
                        savedOn = QThread::currentThread();
                        if (failSave) {
                            throw TFileCreateError(QStringLiteral("/data/compounds.txt"),
                                                   QStringLiteral("Keine Berechtigung"));
                        }
                    },
                    [this](const QString& message) { reported << message; }, [this] { ++ended; }};
};

} // namespace

void SessionEndTest::signalSavesAndEndsTheProgram_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM, shutdown or logout") << SIGTERM;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
    QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
}

void SessionEndTest::signalSavesAndEndsTheProgram() {
    QFETCH(int, number);
    {
        TRecordedEnd recorded;
        std::raise(number);
        QTRY_COMPARE(recorded.ended, 1);
        QCOMPARE(recorded.saves, 1);
        QCOMPARE(recorded.end.EndingSignal(), number);
        QVERIFY(recorded.reported.isEmpty());
    }
    // The signal's own action is back, for main to raise it again.
    struct sigaction action {};
    sigaction(number, nullptr, &action);
    QVERIFY(action.sa_handler == SIG_DFL);
}

void SessionEndTest::failedSaveIsReportedAndTheProgramStillEnds() {
    TRecordedEnd recorded;
    recorded.failSave = true;
    std::raise(SIGTERM);
    QTRY_COMPARE(recorded.ended, 1);
    QCOMPARE(recorded.reported,
             QStringList({"Datei \"/data/compounds.txt\" kann nicht erstellt werden. "
                          "Keine Berechtigung"}));
}

// A session whose load failed: the signal saves nothing, says why on standard error (here the
// recorder) and still ends the program; the file is as it was.
void SessionEndTest::signalAfterAFailedLoadSaysNothingWasSaved() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    const QByteArray broken("Salt\tnot a number\r\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    TCompoundFileSession session(TCompoundFilePlace{path, {}, {}});
    QVERIFY_THROWS_EXCEPTION(TProgramError, session.Open());
    session.Table().Insert({QStringLiteral("Urea"), 60.06});
    QStringList reported;
    int ended = 0;
    const TSessionEnd end([&session] { session.Save(); },
                          [&reported](const QString& message) { reported << message; },
                          [&ended] { ++ended; });
    std::raise(SIGTERM);
    QTRY_COMPARE(ended, 1);
    QCOMPARE(reported, QStringList{QStringLiteral("The compound file could not be read, so the "
                                                  "changes made in this window cannot be saved")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), broken);
}

void SessionEndTest::signalIgnoredAtStartStaysIgnored() {
    // nohup: the user asked for the program to outlive its terminal.
    std::signal(SIGHUP, SIG_IGN);
    {
        TRecordedEnd recorded;
        std::raise(SIGHUP);
        QTest::qWait(100);
        QCOMPARE(recorded.saves, 0);
        QCOMPARE(recorded.ended, 0);
    }
    struct sigaction action {};
    sigaction(SIGHUP, nullptr, &action);
    QVERIFY(action.sa_handler == SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

void SessionEndTest::sessionManagerRequestSavesAndTheProgramGoesOn() {
    // Qt gives every application its session manager; the platform asks through it.
    auto* manager = qApp->findChild<QSessionManager*>();
    QVERIFY(manager);
    TRecordedEnd recorded;
    emit qApp->commitDataRequest(*manager);
    QCOMPARE(recorded.saves, 1);
    QCOMPARE(recorded.ended, 0);
}

void SessionEndTest::displayLossSavesOnce_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("saves");
    QTest::newRow("X11, events") << "The X11 connection broke (error 1). Did the X11 server die?"
                                 << 1;
    QTest::newRow("X11, Xlib") << "The X11 connection broke: I/O error (code 1)" << 1;
    QTest::newRow("Wayland, compositor gone")
        << "The Wayland connection broke. Did the Wayland compositor die?" << 1;
    QTest::newRow("Wayland, protocol error")
        << "The Wayland connection experienced a fatal error: Protocol error" << 1;
    QTest::newRow("another warning") << "QStandardPaths: XDG_RUNTIME_DIR not set" << 0;
}

void SessionEndTest::displayLossSavesOnce() {
    QFETCH(QString, message);
    QFETCH(int, saves);
    TRecordedEnd recorded;
    // The message still reaches the log, which keeps why the program ended. Both X11 texts
    // may come one after the other; the table is saved once.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    qWarning("%s", qPrintable(message));
    qWarning("%s", qPrintable(message));
    QCOMPARE(recorded.saves, saves);
    QCOMPARE(recorded.ended, 0);
}

void SessionEndTest::displayLossOnAnotherThreadSavesOnTheWindowsThread() {
    // Qt's Wayland plugin reports the loss from a thread of its own and ends the process as
    // soon as the report returns: that thread waits while the window's thread saves.
    TRecordedEnd recorded;
    QTest::ignoreMessage(QtWarningMsg,
                         "The Wayland connection broke. Did the Wayland compositor die?");
    std::atomic<bool> returned = false;
    std::thread wayland([&] {
        qWarning("The Wayland connection broke. Did the Wayland compositor die?");
        returned = true;
    });
    QTest::qSleep(200);
    QVERIFY(!returned);
    QCOMPARE(recorded.saves, 0);
    QTRY_VERIFY(returned);
    wayland.join();
    QCOMPARE(recorded.saves, 1);
    QCOMPARE(recorded.savedOn, qApp->thread());
}

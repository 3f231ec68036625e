// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace brelvix {

namespace platform {
class TEndingSignals;
}

// The ends of a desktop session that do not pass through the window's close, each of which
// runs the close's own save (with its merge and lock) instead of losing the session's
// changes:
// - SIGTERM (shutdown, logout), SIGHUP (the terminal closed) and SIGINT (Ctrl+C) become an
//   event of the event loop, which saves and ends the program; the handler itself only
//   writes to a pipe. A signal that was ignored at start (nohup, a background job) stays
//   ignored.
// - The session manager's request to save (X11 only) saves; the program goes on, and the
//   session manager decides whether it ends.
// - The display connection lost: Qt reports it by a warning and then ends the process
//   itself (exit on X11, _exit on Wayland), so the save runs as that warning passes, on the
//   window's thread, while the thread that found the loss waits. The save touches no control,
//   since the display is gone.
// Whatever the window may be, a failed save goes to standard error and the system log, and
// the file stays as it was.
class TSessionEnd : public QObject {
    Q_OBJECT

public:
    using TSave = std::function<void()>;
    using TReport = std::function<void(const QString& message)>;
    using TEndProgram = std::function<void()>;

    // `save` is the close's save and throws as it does; `endProgram` ends the event loop after
    // a signal. One per program.
    explicit TSessionEnd(
        TSave save, TReport report = ReportToStandardErrorAndSystemLog,
        TEndProgram endProgram = [] { QCoreApplication::exit(0); });
    ~TSessionEnd() override;

    // The signal that ended the program, 0 when none did. It is raised again once the program
    // has cleaned up, so that whoever sent it sees the program end by it.
    int EndingSignal() const { return endingSignal_; }

    // The messages by which Qt announces that the connection to the display is lost.
    static bool IsDisplayLoss(const QString& message);

    static void ReportToStandardErrorAndSystemLog(const QString& message);

private:
    void Save();
    void OnSignal();
    void SaveOnceForDisplayLoss();
    static void OnMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& message);

    TSave save_;
    TReport report_;
    TEndProgram endProgram_;
    int endingSignal_ = 0;
    std::atomic<bool> displayLossSaved_ = false;
    std::unique_ptr<platform::TEndingSignals> signals_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
};

} // namespace brelvix

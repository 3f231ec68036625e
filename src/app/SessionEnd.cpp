// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/SessionEnd.h"

#include "app/ErrorReport.h"
#include "window/HandlerGuard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

namespace brelvix {

namespace {

constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGINT};
// How long a thread that found the display lost waits for the window's thread to save: the
// lock's wait and a large file's write.
constexpr int kDisplayLossWait = 15000;

// The pipe from the signal handler to the event loop, and what the handlers replaced.
int signalPipe[2] = {-1, -1};
struct sigaction previousActions[kEndingSignals.size()];
bool installed[kEndingSignals.size()] = {};

TSessionEnd* instance = nullptr;
QtMessageHandler previousHandler = nullptr;

extern "C" void WriteSignalToPipe(int number) {
    // Only what is safe inside a signal handler: one write, errno kept.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool OnMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

TSessionEnd::TSessionEnd(TSave save, TReport report, TEndProgram endProgram)
    : save_(std::move(save)), report_(std::move(report)), endProgram_(std::move(endProgram)) {
    instance = this;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(signalNotifier_.get(), &QSocketNotifier::activated, this, &TSessionEnd::OnSignal);
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            struct sigaction current {};
            sigaction(kEndingSignals[i], nullptr, &current);
            if (current.sa_handler == SIG_IGN) {
                continue; // nohup, or a background job of a shell: the user wants it ignored
            }
            struct sigaction action {};
            action.sa_handler = WriteSignalToPipe;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            installed[i] = sigaction(kEndingSignals[i], &action, &previousActions[i]) == 0;
        }
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { Save(); });
    }
    previousHandler = qInstallMessageHandler(OnMessage);
}

TSessionEnd::~TSessionEnd() {
    qInstallMessageHandler(previousHandler);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (installed[i] && !endingSignal_) {
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
        }
        installed[i] = false;
    }
    signalNotifier_.reset();
    for (int& end : signalPipe) {
        if (end != -1) {
            ::close(end);
            end = -1;
        }
    }
    instance = nullptr;
}

void TSessionEnd::Save() {
    RunHandler(save_, report_);
}

void TSessionEnd::OnSignal() {
    unsigned char byte = 0;
    if (::read(signalPipe[0], &byte, 1) != 1 || endingSignal_) {
        return;
    }
    endingSignal_ = byte;
    // A second signal while the save runs ends the program at once, as it would without us.
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (installed[i]) {
            signal(kEndingSignals[i], SIG_DFL);
        }
    }
    Save();
    endProgram_();
}

bool TSessionEnd::IsDisplayLoss(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void TSessionEnd::OnMessage(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (previousHandler) {
        previousHandler(type, context, message);
    }
    if (!instance || !IsDisplayLoss(message)) {
        return;
    }
    // Qt ends the process as soon as this returns. The save runs on the window's thread only,
    // where no handler can be halfway through a change of the table.
    if (OnMainThread()) {
        instance->SaveOnceForDisplayLoss();
        return;
    }
    // Qt's Wayland plugin finds the loss on a thread of its own: the window's thread saves,
    // and this one waits for it.
    const auto saved = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        instance,
        [saved] {
            instance->SaveOnceForDisplayLoss();
            saved->release();
        },
        Qt::QueuedConnection);
    if (!saved->tryAcquire(1, kDisplayLossWait)) {
        instance->report_(QStringLiteral("The compounds were not saved: the window did not "
                                         "answer when the display was lost"));
    }
}

void TSessionEnd::SaveOnceForDisplayLoss() {
    if (!displayLossSaved_.exchange(true)) {
        Save();
    }
}

void TSessionEnd::ReportToStandardErrorAndSystemLog(const QString& message) {
    const QByteArray text = ErrorReportText(message).toUtf8();
    std::fprintf(stderr, "brelvix: %s\n", text.constData());
    openlog("brelvix", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", text.constData());
    closelog();
}

} // namespace brelvix

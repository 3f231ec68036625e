// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/SessionEnd.h"

#include "app/ErrorReport.h"
#include "platform/EndingSignals.h"
#include "widgets/HandlerGuard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>
#include <cstdio>

namespace brelvix {

namespace {

// How long a thread that found the display lost waits for the window's thread to save: the
// lock's wait and a large file's write.
constexpr int kDisplayLossWait = 15000;

TSessionEnd* instance = nullptr;
QtMessageHandler previousHandler = nullptr;

bool OnMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

TSessionEnd::TSessionEnd(TSave save, TReport report, TEndProgram endProgram)
    : save_(std::move(save)), report_(std::move(report)), endProgram_(std::move(endProgram)) {
    instance = this;
    signals_ = std::make_unique<platform::TEndingSignals>();
    if (signals_->Handle() >= 0) {
        signalNotifier_ =
            std::make_unique<QSocketNotifier>(signals_->Handle(), QSocketNotifier::Read);
        connect(signalNotifier_.get(), &QSocketNotifier::activated, this, &TSessionEnd::OnSignal);
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { Save(); });
    }
    previousHandler = qInstallMessageHandler(OnMessage);
}

TSessionEnd::~TSessionEnd() {
    qInstallMessageHandler(previousHandler);
    signalNotifier_.reset();
    signals_.reset();
    instance = nullptr;
}

void TSessionEnd::Save() {
    RunHandler(save_, report_);
}

void TSessionEnd::OnSignal() {
    // A second signal while the save runs ends the program at once, as it would without us.
    const int number = signals_->Take();
    if (number == 0 || endingSignal_) {
        return;
    }
    endingSignal_ = number;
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
    platform::WriteToSystemLog(text);
}

} // namespace brelvix

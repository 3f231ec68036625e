// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace brelvix {

// How the program meets an error. This is the one place that says so; the application's
// notify (TApplication) follows it.
//
// A rule that an event runs (a handler) runs under RunHandler: what it throws is shown by
// the application's error report, the rest of that rule is skipped, and the program goes on
// with the next event. Handlers nest (a write into the weight field recalculates at once),
// so an error ends only the innermost rule it left; the rule that wrote goes on.
// No error may unwind through Qt's frames, which would be left halfway through a change.
// So every place where Qt calls a rule of ours guards it: the connections (ConnectGuarded),
// the start-up, the window's event filter and its event overrides. The application's notify
// runs every event under the same guard, as the last line for an error that an override of
// ours throws outside a rule (a failed allocation while a key is handled, say); it is
// reported the same way.

// Where an error that leaves a handler goes: the application's error report. The
// application installs its message box here; tests install a recorder.
using TErrorPresenter = std::function<void(const QString& message)>;
void SetErrorPresenter(TErrorPresenter presenter);
void PresentError(const QString& message);

// Runs one handler. An error that escapes it is reported and the rest of the handler is
// skipped. Returns whether the handler ran to its end.
bool RunHandler(const std::function<void()>& handler) noexcept;
// The same with the error going to `presenter` instead of the application's error report.
bool RunHandler(const std::function<void()>& handler, const TErrorPresenter& presenter) noexcept;

// Connects a signal straight to the rule of `receiver` that it runs, under RunHandler.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*rule)()) {
    return QObject::connect(sender, signal, receiver, [receiver, rule] {
        RunHandler([receiver, rule] { (receiver->*rule)(); });
    });
}

} // namespace brelvix

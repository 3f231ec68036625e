// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace brelvix {

// How the program meets an error (the one place that says so):
//
// Every rule that an event of the window runs (a handler) runs under RunHandler, which
// catches what the rule throws, hands the message to the application's error report and
// skips the rest of that rule; the program goes on with the next event. Handlers nest (a
// write into the weight field recalculates at once), so an error ends only the handler it
// left, as the report promises, and the one that wrote goes on.
// Qt itself throws nothing and asks that no error unwind through its code, which would be
// left halfway through a change; where that cannot be ruled out, it asks for a notify that
// catches everything. So every place where Qt calls a rule of ours guards it: the
// connections (ConnectGuarded), the start-up, and the window's event filter and overrides
// that run rules. The application's notify (TApplication) runs each event under the same
// guard as the last line, for an error of an event override of ours that runs no rule (a
// failed allocation in a key press, say), and reports it the same way.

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

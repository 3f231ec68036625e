// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace brelvix::platform {

// The signals by which a session or a terminal asks a program to end: SIGTERM (shutdown,
// logout), SIGHUP (the terminal closed), SIGINT (Ctrl+C). While one of these lives, each such
// signal becomes a byte on a pipe that the event loop watches; the handler does nothing else.
// A signal that was ignored at start (nohup, a background job) stays ignored. Where the system
// has no such signals, Handle() is -1 and nothing arrives. One per program.
class TEndingSignals {
public:
    TEndingSignals();
    // Puts back what was there before, unless a signal arrived.
    ~TEndingSignals();

    TEndingSignals(const TEndingSignals&) = delete;
    TEndingSignals& operator=(const TEndingSignals&) = delete;

    // The end of the pipe to watch for reading; -1 when there is none.
    int Handle() const;
    // The signal that arrived, 0 when none did. From then on a second one ends the program at
    // once, as it would without us.
    int Take();
};

// Ends the program by the signal, as if nothing had caught it: whoever sent it sees how the
// program ended.
void EndBySignal(int number);

// One line in the system's log of errors, under the program's name.
void WriteToSystemLog(const QByteArray& text);

} // namespace brelvix::platform

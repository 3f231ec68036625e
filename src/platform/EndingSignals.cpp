// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/EndingSignals.h"

#include <QtGlobal>
#include <csignal>

#if defined(Q_OS_UNIX)
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>
#endif

namespace brelvix::platform {

#if defined(Q_OS_UNIX)

namespace {

// The destructor and Take() go through this list by index, and previousActions and installed are
// sized from it, so a signal added here is handled throughout.
constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop, and what the handlers replaced.
int signalPipe[2] = {-1, -1};
struct sigaction previousActions[kEndingSignals.size()];
// True only where our handler was put in place, so that an ignored signal is neither restored nor
// reset later.
bool installed[kEndingSignals.size()] = {};
// Set by Take() and not by the handler: a signal still waiting in the pipe does not count yet.
bool arrived = false;

extern "C" void WriteSignalToPipe(int number) {
    // Only what is safe inside a signal handler: one write, errno kept.
    const int savedErrno = errno;
    // The numbers of these signals fit in one byte; SIGTERM, for one, is 15 on Linux.
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TEndingSignals::TEndingSignals() {
    arrived = false;
    // O_NONBLOCK serves both ends: a full pipe cannot hold up the handler, and Take() on an empty
    // one returns at once. The pipe must exist before the first handler is installed, as the
    // handler writes to it.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        // With a null new action this only asks for the current one.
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

TEndingSignals::~TEndingSignals() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        // After an arrival Take() has set the default actions, and these are left in force.
        if (installed[i] && !arrived) {
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
        }
        installed[i] = false;
    }
    // Closed only after the handlers are gone, so that none writes to a closed descriptor or to
    // another file that was given its number.
    for (int& end : signalPipe) {
        if (end != -1) {
            ::close(end);
            end = -1;
        }
    }
}

int TEndingSignals::Handle() const {
    return signalPipe[0];
}

int TEndingSignals::Take() {
    unsigned char byte = 0;
    // The read comes first, so a further byte is taken off the pipe even when it is then answered
    // with 0. Without a pipe the read fails and the answer is 0 too.
    if (::read(signalPipe[0], &byte, 1) != 1 || arrived) {
        return 0;
    }
    arrived = true;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (installed[i]) {
            signal(kEndingSignals[i], SIG_DFL);
        }
    }
    return byte;
}

void WriteToSystemLog(const QByteArray& text) {
    openlog("brelvix", LOG_PID, LOG_USER);
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    syslog(LOG_ERR, "%s", text.constData());
    closelog();
}

#else

TEndingSignals::TEndingSignals() = default;
TEndingSignals::~TEndingSignals() = default;
int TEndingSignals::Handle() const {
    return -1;
}
int TEndingSignals::Take() {
    return 0;
}
void WriteToSystemLog(const QByteArray&) {}

#endif

void EndBySignal(int number) {
    // The default action must be back before the raise, or a handler still installed would catch
    // the signal again.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

} // namespace brelvix::platform

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/RunCli.h"
#include "cli/StandardStreams.h"
#include "platform/AllocatorBounds.h"

#include <QStringList>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    brelvix::platform::BoundAllocatorMemory();
    brelvix::cli::PrepareStandardStreams();
    // The compound file is read in the locale's code set, and the system's error texts are
    // in the user's language; number texts never depend on it.
    std::setlocale(LC_ALL, "");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // A batch of a million lines reads its input in large blocks, not one pipe's page at a
    // time; the output keeps blocks of its own.
    static char inputBuffer[1 << 16];
    std::setvbuf(stdin, inputBuffer, _IOFBF, sizeof inputBuffer);
    const int status = brelvix::cli::RunCli(arguments, stdin, stdout, stderr);
    return brelvix::cli::CloseStandardOutput(status);
}

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace brelvix::cli {

void PrepareStandardStreams() {
    // Lowest numbers first: open() takes the lowest free one, which is the closed one.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int CloseStandardOutput(int status) {
    if (std::fclose(stdout) != 0) {
        std::fprintf(stderr, "brelvix-cli: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

} // namespace brelvix::cli

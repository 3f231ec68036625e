// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/StandardStreams.h"

#include "platform/StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace brelvix::cli {

// Brackets a run: the platform layer prepares the streams before any are used, and the last step
// closes output and settles the exit status.
void PrepareStandardStreams() {
    platform::PrepareStandardStreams();
}

int CloseStandardOutput(int status) {
    // Flushes what is still buffered, so a full disk may show only here; nothing may write to
    // stdout afterwards.
    if (std::fclose(stdout) != 0) {
        std::fprintf(stderr, "brelvix-cli: cannot write the output: %s\n", std::strerror(errno));
        // Replaces any status passed in, even a 2.
        return 1;
    }
    return status;
}

} // namespace brelvix::cli

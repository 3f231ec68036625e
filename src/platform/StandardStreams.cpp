// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace brelvix::platform {

// Guards the three standard descriptors at startup and wraps raw writes and truncation on a
// handle. PrepareStandardStreams has to run before the program opens other files, or one of them
// may already hold a closed stream's number.
void PrepareStandardStreams() {
    // Lowest numbers first: open() takes the lowest free one, which is the closed one.
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Opened the wrong way round on purpose: reading such an input or writing such an output
        // fails instead of seeming to work.
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
    // Once ignored, write() reports EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

int HandleOf(std::FILE* file) {
    return ::fileno(file);
}

long long WriteSome(int handle, const char* data, std::size_t size, int& error) {
    while (true) {
        const ssize_t n = ::write(handle, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
        }
        return n;
    }
}

bool CutBack(int handle, std::size_t bytes) {
    struct stat status {};
    const off_t end = ::lseek(handle, 0, SEEK_CUR);
    // With the position at 100, 30 bytes cut the file to 70.
    return ::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) &&
           end >= static_cast<off_t>(bytes) &&
           ::ftruncate(handle, end - static_cast<off_t>(bytes)) == 0;
}

} // namespace brelvix::platform

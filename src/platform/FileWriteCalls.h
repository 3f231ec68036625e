// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <fcntl.h>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace brelvix::platform {

// The system calls through which a file's bytes reach the disk: every write of the save and of
// the lock goes through them. The program uses the C library's; tests put a device that fails
// in their place.
struct TFileWriteCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open = DefaultOpen;
    std::function<ssize_t(int file, const void* data, std::size_t size)> write = ::write;
    std::function<int(int file)> fsync = ::fsync;
    std::function<int(int file)> close = ::close;
    // renameat2 with RENAME_NOREPLACE, and link: a new file's two ways to its name that never
    // replace a file.
    std::function<int(const char* from, const char* to)> renameNoReplace = DefaultRenameNoReplace;
    std::function<int(const char* from, const char* to)> link = ::link;
    // Runs once the new content is complete, just before it takes the old file's place;
    // throws to leave the old file as it is.
    std::function<void()> beforeReplace;

    static int DefaultOpen(const char* path, int flags, mode_t mode);
    static int DefaultRenameNoReplace(const char* from, const char* to);
};

} // namespace brelvix::platform

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

namespace brelvix::platform {

// Reads the soft address space limit and the page size from the system; a failed getrlimit counts
// as no limit, so callers cannot tell the two apart.
std::optional<std::uint64_t> AddressSpaceLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::uint64_t PageSize() {
    return static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace brelvix::platform

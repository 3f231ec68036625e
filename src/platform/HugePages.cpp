// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace brelvix::platform {

// Rounds the buffer's start up and its end down to 2 MB boundaries, since only whole blocks
// between them can be advised.
void AdviseHugePages(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHuge = std::uintptr_t{1} << 21;
    // From 3 MB to 9 MB leaves 4 to 8; from 3 to 5 leaves nothing.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHuge - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

} // namespace brelvix::platform

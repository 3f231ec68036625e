// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <malloc.h>

namespace brelvix::platform {

// Called once at the start of main, before any thread exists. The C library's defaults cost a
// large table's load most of its memory twice over:
// - every thread that allocates gets an arena of its own, 64 MB of address space each that is
//   never given back, so that the sort's worker threads would leave hundreds of megabytes
//   reserved under an address-space limit (ulimit -v) and a later load would fail for want of
//   space the process does not use; one arena for all threads but the main one bounds that
//   (the workers allocate little, so they seldom wait for each other);
// - a freed block of many megabytes raises the size from which blocks are mapped of their own,
//   after which the load's large temporary arrays stay in the heap when freed and count in the
//   resident size to the end; a fixed size keeps them mapped of their own and returned whole.
inline void BoundAllocatorMemory() {
    constexpr int kArenas = 2;
    constexpr int kOwnMappingFrom = 128 * 1024;
    ::mallopt(M_ARENA_MAX, kArenas);
    ::mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

} // namespace brelvix::platform

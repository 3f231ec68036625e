// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace brelvix {

// How much more memory this process may take, so that a file too large for it is refused
// before it is read rather than ending in an allocation that fails half-way or in the kernel's
// out-of-memory killer.

// What limits the process, each where there is such a limit.
struct TMemoryLimits {
    // The address-space limit (RLIMIT_AS) less the address space in use.
    std::optional<std::uint64_t> addressSpaceLeft;
    // The smallest memory.max less memory.current of this process's cgroup and those above it.
    std::optional<std::uint64_t> cgroupLeft;
    // The kernel's MemAvailable.
    std::optional<std::uint64_t> available;
};

// The smallest of the limits there are; the largest number when there are none.
std::uint64_t MemoryHeadroom(const TMemoryLimits& limits);

// The limits of this process now, read from the kernel (/proc and the cgroup file system).
TMemoryLimits CurrentMemoryLimits();

// MemAvailable of a /proc/meminfo text, in bytes.
std::optional<std::uint64_t> AvailableOfMeminfo(const QByteArray& meminfo);
// The cgroup v2 path of a /proc/self/cgroup text ("0::/user.slice/..."); empty when none.
QByteArray CgroupPathOf(const QByteArray& cgroupFile);

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>

namespace brelvix::platform {

// The limit of this process's address space in bytes; none when it has no limit.
std::optional<std::uint64_t> AddressSpaceLimit();

// The size of a memory page in bytes.
std::uint64_t PageSize();

} // namespace brelvix::platform

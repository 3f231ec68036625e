// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brelvix::fuzz {

// Fuzz bytes as UTF-16 text, one byte per character, so that seeds stay readable and
// 0xB5 is the micro sign of the unit lists.
inline std::u16string Latin1(const std::uint8_t* data, std::size_t size) {
    return std::u16string(data, data + size);
}

// Reports a broken promise in a way the fuzzer records as a finding.
[[noreturn]] void Fail(const char* what);

} // namespace brelvix::fuzz

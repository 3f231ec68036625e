// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace brelvix {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD. Used where a message leaves as bytes.
std::string ToUtf8(std::u16string_view text);

// The same, written at out, which has room for three bytes per UTF-16 unit of the text;
// returns the end of what was written. For writers that keep one buffer for many lines.
char* WriteUtf8(char* out, std::u16string_view text);

} // namespace brelvix

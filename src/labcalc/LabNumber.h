// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace brelvix {

// A number as the lab calculations read it, and its text as they write it back.
struct TLabNumber {
    double value;
    std::u16string text; // as typed, a decimal comma shown as a point
};

// The whole text as one number: an optional sign, digits with at most one decimal separator
// (a point, or a comma taken as a point as the window's number fields take it), at least one
// digit, and an optional exponent with at least one digit ("1.5", "1,5", "2e-3"). Throws
// TUsageError naming the text for anything else ("", "abc", "1.2.3", "inf", "0x10"), for a
// value beyond the range of a double, and for a non-zero number too small to represent.
TLabNumber ReadLabNumber(std::u16string_view text);

// The length of the longest beginning of text that has the number syntax above (0 if none).
std::size_t LabNumberLength(std::u16string_view text);

} // namespace brelvix

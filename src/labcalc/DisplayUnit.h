// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <span>

namespace brelvix {

// Whether the value, written to 15 significant digits as a line writes it, is at least 1:
// 0.99999999999999995 µg prints as 1 µg, so µg is its unit, not ng.
bool PrintsAsAtLeastOne(double value);

// The unit a result is written in when the user names none: of the prefixes `exponents`
// (largest unit first: 0, -3, ... -18 for g to ag), the first in which the value prints as
// at least 1; the last when it prints below 1 in every one; the first for zero, and where
// the value is beyond the range of a double (the caller reports that). `valueIn(exponent)`
// gives the value in the unit of that exponent, computed afresh from the inputs so that
// each unit costs one rounding.
int DisplayExponent(std::span<const int> exponents,
                    const std::function<long double(int exponent)>& valueIn);

} // namespace brelvix

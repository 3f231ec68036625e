// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

namespace brelvix {

// Whether the value, written to 15 significant digits as a line writes it, is at least 1:
// 0.99999999999999995 µg prints as 1 µg, so µg is its unit, not ng.
bool PrintsAsAtLeastOne(double value);

// The unit a result is written in: of the exponents from `largest` down to `smallest` in
// steps of 3, the first in which the value (valueIn(exponent), the result in that unit)
// prints as at least 1, or is zero or beyond the range of a double (for the caller to
// name); `smallest` when it is below 1 even there.
int FittingExponent(const std::function<long double(int exponent)>& valueIn, int largest,
                    int smallest);

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace brelvix {

// The value rounded to double for a result line. Throws TCalculationError for a value
// beyond the range of a double ("<what> is beyond the range of a double") and, when the
// inputs were not zero, for one that becomes zero or subnormal ("the result is too small to
// represent"): either would print a number the inputs do not give.
double FitToDouble(long double value, bool fromNonZeroInputs, std::u16string_view what);

} // namespace brelvix

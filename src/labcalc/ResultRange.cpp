// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/ResultRange.h"

#include "labcalc/CalculationErrors.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace brelvix {

// Rounds to double first and tests the rounded value, so a long double of 1e400 is refused as
// infinite, and NaN is refused by the same test.
double FitToDouble(long double value, bool fromNonZeroInputs, std::u16string_view what) {
    const double result = static_cast<double>(value);
    if (!std::isfinite(result)) {
        throw TCalculationError(std::u16string(what) + u" is beyond the range of a double");
    }
    // DBL_MIN is the smallest normal double, about 2.2e-308; fabs makes the test hold for negative
    // values too.
    if (fromNonZeroInputs && std::fabs(result) < DBL_MIN) {
        throw TCalculationError(u"the result is too small to represent");
    }
    return result;
}

} // namespace brelvix

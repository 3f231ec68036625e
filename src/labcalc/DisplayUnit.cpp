// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/DisplayUnit.h"

#include "conversion/DigitString.h"

#include <cmath>

namespace brelvix {

bool PrintsAsAtLeastOne(double value) {
    const double magnitude = std::fabs(value);
    // Only values just below 1 need the digits: 15 of them round 0.9999999999999995 up.
    if (magnitude >= 1 || magnitude < 0.999999) {
        return magnitude >= 1;
    }
    // An exponent of at least 1 means a digit stands before the decimal point, as when the
    // rounding carries up to 1.
    const TDigitString digits = MakeDigitString(magnitude, kNoDecimalLimit, 15);
    return digits.count > 0 && digits.exponent >= 1;
}

int DisplayExponent(std::span<const int> exponents,
                    const std::function<long double(int exponent)>& valueIn) {
    for (std::size_t i = 0; i < exponents.size(); ++i) {
        const auto value = static_cast<double>(valueIn(exponents[i]));
        // The first unit that fits wins: 0.002 l fails at exponent 0 and gives 2 at -3. An
        // infinite value stops the search at once.
        if (i + 1 == exponents.size() || !std::isfinite(value) || PrintsAsAtLeastOne(value)) {
            return exponents[i];
        }
        if (value == 0) {
            return exponents.front();
        }
    }
    // Reached only when the list of exponents is empty.
    return 0;
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FittingUnit.h"

#include "conversion/DigitString.h"

#include <cmath>

namespace brelvix {

bool PrintsAsAtLeastOne(double value) {
    const double magnitude = std::fabs(value);
    // Only values just below 1 need the digits: 15 of them round 0.9999999999999995 up.
    if (magnitude >= 1 || magnitude < 0.999999) {
        return magnitude >= 1;
    }
    const TDigitString digits = MakeDigitString(magnitude, kNoDecimalLimit, 15);
    return digits.count > 0 && digits.exponent >= 1;
}

int FittingExponent(const std::function<long double(int exponent)>& valueIn, int largest,
                    int smallest) {
    int exponent = largest;
    while (exponent > smallest) {
        const double value = static_cast<double>(valueIn(exponent));
        if (value == 0 || !std::isfinite(value) || PrintsAsAtLeastOne(value)) {
            break;
        }
        exponent -= 3;
    }
    return exponent;
}

} // namespace brelvix

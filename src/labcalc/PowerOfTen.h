// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "conversion/ExtendedPrecision.h"

#include <cmath>

namespace brelvix {

// value × 10^exponent, by one multiplication or division with the exact power where the
// extended format holds it (up to 10^27), so that prefixes cost no extra rounding.
inline long double ScaleByPowerOfTen(long double value, int exponent) {
    long double power = 1;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    for (int i = 0; i < magnitude; ++i) {
        power *= 10;
    }
    return exponent < 0 ? value / power : value * power;
}

} // namespace brelvix

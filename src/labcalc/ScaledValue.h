// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/PowerOfTen.h"

namespace brelvix {

// A result as value × 10^exponent of its base unit (litres, moles, M, g), kept apart so that
// writing it in a prefixed unit costs one exact scaling and one rounding.
struct TScaledValue {
    long double value;
    int exponent;

    // In the unit of this exponent (-6 for µl when the base is the litre), in extended
    // precision; the caller rounds once.
    long double In(int unitExponent) const {
        return ScaleByPowerOfTen(value, exponent - unitExponent);
    }
};

} // namespace brelvix

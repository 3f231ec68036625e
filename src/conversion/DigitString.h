// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <climits>

namespace brelvix {

// A value as sign, decimal exponent and significant digits: magnitude = 0.d1d2...dn × 10^E.
// Zero has no digits, exponent 0 and no sign. Digits are stored as 0..9, not characters.
struct TDigitString {
    bool negative = false;
    int exponent = 0;
    int count = 0;
    std::array<unsigned char, 18> digits{};
};

inline constexpr int kNoDecimalLimit = INT_MAX;

// Takes the finite value to 18 significant digits (round to nearest), then cuts it at
// k = min(E + decimals, precision, 18) with ties away from zero judged on that 18-digit
// form, and drops trailing zeros.
TDigitString MakeDigitString(double value, int decimals, int precision);

} // namespace brelvix

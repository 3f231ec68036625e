// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/DigitString.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brelvix {

namespace {

// The exact value rounded to 18 significant digits. std::to_chars is exact and rounds
// half to even, which is "round to nearest" on the value's own binary expansion.
TDigitString EighteenDigits(double magnitude) {
    char text[40];
    const auto end = std::to_chars(std::begin(text), std::end(text), magnitude,
                                   std::chars_format::scientific, 17)
                         .ptr;
    // text is d.ddddddddddddddddde[+-]x...
    TDigitString result;
    result.count = 18;
    result.digits[0] = static_cast<unsigned char>(text[0] - '0');
    for (int i = 1; i < 18; ++i) {
        result.digits[i] = static_cast<unsigned char>(text[i + 1] - '0');
    }
    int scientificExponent = 0;
    std::from_chars(text + 20 + (text[20] == '+' ? 1 : 0), end, scientificExponent);
    result.exponent = scientificExponent + 1;
    return result;
}

void DropTrailingZeros(TDigitString& d) {
    while (d.count > 0 && d.digits[d.count - 1] == 0) {
        --d.count;
    }
    if (d.count == 0) {
        d.negative = false;
    }
}

} // namespace

TDigitString MakeDigitString(double value, int decimals, int precision) {
    if (value == 0 || !std::isfinite(value)) {
        return {};
    }
    TDigitString d = EighteenDigits(std::fabs(value));
    d.negative = std::signbit(value);

    const long long byDecimals = static_cast<long long>(d.exponent) + decimals;
    const long long k = std::min<long long>({byDecimals, precision, 18});
    if (k < 0) {
        return {};
    }
    const bool roundUp = k < 18 && d.digits[k] >= 5;
    d.count = static_cast<int>(k);
    if (roundUp) {
        int i = d.count - 1;
        while (i >= 0 && d.digits[i] == 9) {
            d.digits[i] = 0;
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Carry out of the first digit (or nothing kept): the single digit 1.
            d.digits[0] = 1;
            d.count = 1;
            ++d.exponent;
        }
    }
    DropTrailingZeros(d);
    return d;
}

} // namespace brelvix

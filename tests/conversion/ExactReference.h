// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A slow, exact reference for the number rules, on GMP rationals: the exact value of a
// double, rounding to a binary format, and the digit string and notations of the formats.
#pragma once

#include <cstddef>
#include <gmpxx.h>
#include <string>
#include <string_view>

namespace brelvix::reference {

// The exact value of a finite double's magnitude.
mpq_class ExactValue(double magnitude);

mpz_class PowerOfTen(long n);
mpq_class TimesPowerOfTen(const mpq_class& value, long n);
mpz_class RoundHalfEven(const mpq_class& value);

// A positive value rounded to nearest even with `bits` significant bits, where no bit below
// 2^minExponent exists (the format's subnormal limit).
mpq_class RoundToBinary(const mpq_class& value, int bits, long minExponent);

// The exact value of a well-formed decimal text "[-]digits[.digits][e[+|-]digits]".
mpq_class DecimalValue(std::string_view text);

// A value that the double format holds exactly, as a double.
double ToDouble(const mpq_class& value);

// The extended format (64-bit significand) and the double format; beyond the double's range
// the second gives no value.
mpq_class RoundToExtended(const mpq_class& value);
bool RoundToDouble(const mpq_class& value, mpq_class& rounded);

struct TReferenceDigits {
    bool negative = false;
    int exponent = 0;
    std::string digits; // no trailing zeros; empty for zero
};

// The digit string of a format: 18 digits rounded half to even on the exact value, then cut
// at min(E + decimals, precision, 18) with ties away from zero.
TReferenceDigits ReferenceDigits(double value, long decimals, int precision);
std::string ReferenceGeneral(const TReferenceDigits& d, int fixedLimit);
std::string ReferenceGeneralNumber(double value);
std::string ReferenceFixedWeight(double value);

// ASCII texts between the program's UTF-16 and the reference's narrow strings.
std::string Narrow(std::u16string_view text);
std::u16string Widen(std::string_view text);

// How many random cases each differential test checks; the build sets a larger count for a
// long run (BRELVIX_DIFFERENTIAL_CASES).
inline constexpr std::size_t kDifferentialCases = BRELVIX_DIFFERENTIAL_CASES;

} // namespace brelvix::reference

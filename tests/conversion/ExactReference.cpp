// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "ExactReference.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace brelvix::reference {

namespace {

std::string Digit(const std::string& digits, int i) {
    return i < static_cast<int>(digits.size()) ? digits.substr(static_cast<std::size_t>(i), 1)
                                               : "0";
}

// Exact, since only a power of two enters the numerator or denominator. The sign of n picks the
// call because GMP takes an unsigned shift.
mpq_class TimesPowerOfTwo(const mpq_class& value, long n) {
    mpq_class result;
    if (n >= 0) {
        mpq_mul_2exp(result.get_mpq_t(), value.get_mpq_t(), static_cast<unsigned long>(n));
    } else {
        mpq_div_2exp(result.get_mpq_t(), value.get_mpq_t(), static_cast<unsigned long>(-n));
    }
    return result;
}

} // namespace

// Subnormals need no special case: 5e-324 is 0.5 × 2^-1073, which gives 2^52 / 2^1126, that is
// 2^-1074. Infinity and NaN are not accepted.
mpq_class ExactValue(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction × 2^exponent
    const mpz_class mantissa(std::ldexp(fraction, 53));
    mpq_class value(mantissa);
    exponent -= 53;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 2, static_cast<unsigned long>(std::abs(exponent)));
    if (exponent >= 0) {
        value *= power;
    } else {
        value /= power;
    }
    value.canonicalize();
    return value;
}

mpz_class PowerOfTen(long n) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return power;
}

// Works on rationals, so a negative n divides without any rounding.
mpq_class TimesPowerOfTen(const mpq_class& value, long n) {
    mpq_class result;
    if (n >= 0) {
        result = value * mpq_class(PowerOfTen(n));
    } else {
        result = value / mpq_class(PowerOfTen(-n));
    }
    result.canonicalize();
    return result;
}

// Expects a value of zero or more, as the quotient truncates toward zero. The rest is compared
// with an exact 1/2, so a tie is recognised as such and goes to the even neighbour.
mpz_class RoundHalfEven(const mpq_class& value) {
    mpz_class floor = value.get_num() / value.get_den();
    const mpq_class rest = value - mpq_class(floor);
    const int compared = cmp(rest, mpq_class(1, 2));
    if (compared > 0 || (compared == 0 && mpz_odd_p(floor.get_mpz_t()))) {
        ++floor;
    }
    return floor;
}

// Rounds a non-negative value to the given number of significant bits, with no bit below
// 2^minExponent. There is no upper limit; RoundToDouble checks that itself.
mpq_class RoundToBinary(const mpq_class& value, int bits, long minExponent) {
    // No power of two is at or below zero, so the search for e would not end.
    if (sgn(value) == 0) {
        return value;
    }
    // The binary exponent e with 2^e <= value < 2^(e+1).
    long e = static_cast<long>(mpz_sizeinbase(value.get_num_mpz_t(), 2)) -
             static_cast<long>(mpz_sizeinbase(value.get_den_mpz_t(), 2));
    // The bit lengths give e or one more. For 1/3 they give 1 - 2 = -1, but 1/3 is below 1/2, so e
    // drops to -2.
    while (cmp(value, TimesPowerOfTwo(mpq_class(1), e)) < 0)
        --e;
    while (cmp(value, TimesPowerOfTwo(mpq_class(1), e + 1)) >= 0)
        ++e;
    // The weight of the last bit kept: for 1 with 53 bits it is 2^-52. Near the bottom of the
    // range minExponent wins and fewer bits remain, as in subnormals. A carry to the next power of
    // two needs no correction, since the result is scaled back as a whole.
    const long quantum = std::max(e - bits + 1, minExponent);
    mpq_class rounded(RoundHalfEven(TimesPowerOfTwo(value, -quantum)));
    rounded = TimesPowerOfTwo(rounded, quantum);
    rounded.canonicalize();
    return rounded;
}

// Collects the digits as one integer and counts the decimals in scale: 1.79e308 becomes 179 with
// scale -2 + 308 = 306. The text may start with a minus and must otherwise be a plain decimal
// number.
mpq_class DecimalValue(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::string digits;
    long scale = 0;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
        } else {
            digits += text[i];
            scale -= afterPoint ? 1 : 0;
        }
    }
    if (i < text.size()) {
        std::string exponent(text.substr(i + 1));
        if (!exponent.empty() && exponent.front() == '+') {
            exponent.erase(0, 1);
        }
        scale += std::stol(exponent);
    }
    mpq_class value =
        TimesPowerOfTen(mpq_class(mpz_class(digits.empty() ? "0" : digits, 10)), scale);
    return negative ? mpq_class(-value) : value;
}

double ToDouble(const mpq_class& value) {
    // The denominator is a power of two and the numerator has at most 53 significant bits,
    // so both conversions below are exact, subnormal results included.
    const long shift = static_cast<long>(mpz_sizeinbase(value.get_den_mpz_t(), 2)) - 1;
    return std::ldexp(value.get_num().get_d(), static_cast<int>(-shift));
}

// 64 significant bits and a smallest unit of 2^-16445, as in the x87 extended format. Its upper
// limit is not modelled.
mpq_class RoundToExtended(const mpq_class& value) {
    return RoundToBinary(value, 64, -16445);
}

// A value halfway between DBL_MAX and 2^1024 rounds to 2^1024 and gives false; anything nearer to
// DBL_MAX rounds to it and gives true. The rounded value is written in both cases.
bool RoundToDouble(const mpq_class& value, mpq_class& rounded) {
    static const mpq_class largest = ExactValue(DBL_MAX);
    rounded = RoundToBinary(value, 53, -1074);
    return cmp(rounded, largest) <= 0;
}

TReferenceDigits ReferenceDigits(double value, long decimals, int precision) {
    TReferenceDigits result;
    if (value == 0) {
        return result;
    }
    const mpq_class exact = ExactValue(std::fabs(value));
    // Only a starting point for the two exact loops, so an inexact log10 cannot affect the digits.
    long x = static_cast<long>(std::floor(std::log10(std::fabs(value))));
    while (cmp(exact, TimesPowerOfTen(mpq_class(1), x)) < 0)
        --x;
    while (cmp(exact, TimesPowerOfTen(mpq_class(1), x + 1)) >= 0)
        ++x;
    // With 10^x <= exact < 10^(x+1), the factor 10^(17-x) leaves exactly 18 digits before the
    // point.
    mpz_class n = RoundHalfEven(TimesPowerOfTen(exact, 17 - x));
    if (n == PowerOfTen(18)) {
        n = PowerOfTen(17);
        ++x;
    }
    std::string digits = n.get_str();
    int exponent = static_cast<int>(x + 1);
    const long k = std::min<long>({exponent + decimals, precision, 18});
    if (k < 0) {
        return result;
    }
    // Looks only at the first dropped digit. For 1234567890123445 at 15 digits that is a 5, so
    // ...344 becomes ...345, where half to even would have kept it.
    const bool up = k < 18 && digits[static_cast<std::size_t>(k)] >= '5';
    digits.resize(static_cast<std::size_t>(k));
    if (up) {
        long i = k - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits = "1";
            ++exponent;
        }
    }
    // ReferenceGeneral relies on this to write no needless decimals, and an empty string
    // afterwards means zero.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (!digits.empty()) {
        result.negative = std::signbit(value);
        result.exponent = exponent;
        result.digits = digits;
    }
    return result;
}

std::string ReferenceGeneral(const TReferenceDigits& d, int fixedLimit) {
    if (d.digits.empty()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= -3 && d.exponent <= fixedLimit) {
        if (d.exponent >= 1) {
            // Runs to the exponent, not to the digit count, so 1500, held as 15 with exponent 4,
            // gets its zeros back from Digit.
            for (int i = 0; i < d.exponent; ++i)
                out += Digit(d.digits, i);
            if (count > d.exponent)
                out += "." + d.digits.substr(static_cast<std::size_t>(d.exponent));
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
        }
    } else {
        out += d.digits.substr(0, 1);
        if (count > 1)
            out += "." + d.digits.substr(1);
        // Neither a plus sign nor padding is written: 1e15 has the exponent 16 and becomes 1E15.
        out += "E" + std::to_string(d.exponent - 1);
    }
    return out;
}

std::string ReferenceGeneralNumber(double value) {
    // 15 digits and 15 integer places go together: 999999999999999.5 rounds to a single 1 with
    // exponent 16 and so switches to 1E15.
    return ReferenceGeneral(ReferenceDigits(value, 1L << 30, 15), 15);
}

std::string ReferenceFixedWeight(double value) {
    // Ten significant digits can run out before six decimals do: 123456789.123456 becomes
    // 123456789.100000.
    const TReferenceDigits d = ReferenceDigits(value, 6, 10);
    if (d.exponent > 10) {
        return ReferenceGeneral(d, 10);
    }
    std::string out = d.negative ? "-" : "";
    if (!d.digits.empty() && d.exponent >= 1) {
        for (int i = 0; i < d.exponent; ++i)
            out += Digit(d.digits, i);
    } else {
        out += "0";
    }
    out += ".";
    for (int place = 1; place <= 6; ++place) {
        // For 123.45 the exponent is 3, so place 1 reads index 3, the 4, and places from 3 on lie
        // past the end and give 0.
        const int index = d.exponent + place - 1; // digit position of this decimal place
        out += d.digits.empty() || index < 0 ? "0" : Digit(d.digits, index);
    }
    return out;
}

std::string Narrow(std::u16string_view text) {
    // Converts unit by unit, so it keeps ASCII text only; the number formats compared here need no
    // more.
    return std::string(text.begin(), text.end());
}

std::u16string Widen(std::string_view text) {
    // Also unit by unit, without decoding UTF-8, so the input must be ASCII.
    return std::u16string(text.begin(), text.end());
}

} // namespace brelvix::reference

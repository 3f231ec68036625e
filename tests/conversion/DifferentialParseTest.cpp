// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The lenient and the strict parse against the exact reference: random decimal texts, the
// exact decimal midpoints between neighbouring doubles (where rounding first to the extended
// format and then to double differs from rounding once), and texts broken by junk.
#include "ExactReference.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace brelvix;
using namespace brelvix::reference;

namespace {

// A number text built from its parts, so that the reference knows its value without
// reading it.
struct TNumberCase {
    std::string blanks, sign, integer, fraction, exponentText, junk;
    bool point = false;
    long exponent = 0; // the exponent's value; 0 without one

    bool Negative() const { return sign == "-"; }
    bool HasExponent() const { return !exponentText.empty(); }
    std::string Text() const {
        return blanks + sign + integer + (point ? "." : "") + fraction + exponentText + junk;
    }
};

// The value of the parts, rounded once to extended and then to double; false when it lies
// beyond the double range.
bool ReferenceValue(const TNumberCase& c, mpq_class& magnitude) {
    const std::string digits = c.integer + c.fraction;
    const std::size_t first = digits.find_first_not_of('0');
    magnitude = 0;
    if (first == std::string::npos) {
        return true;
    }
    const long scale = c.exponent - static_cast<long>(c.fraction.size());
    const long leading = scale + static_cast<long>(digits.size() - first);
    if (leading > 5000) {
        return false;
    }
    if (leading < -5000) {
        return true;
    }
    const mpq_class exact = TimesPowerOfTen(mpq_class(mpz_class(digits.substr(first), 10)), scale);
    return RoundToDouble(RoundToExtended(exact), magnitude);
}

// Whether the value of the parts lies at most at 1.79769313486232E308, the largest double as
// the general format writes it, which the strict parse reads as the largest double.
bool AtMostLargestWritten(const TNumberCase& c) {
    const std::string digits = c.integer + c.fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return true;
    }
    const long scale = c.exponent - static_cast<long>(c.fraction.size());
    const long leading = scale + static_cast<long>(digits.size() - first);
    if (leading != 309) {
        return leading < 309;
    }
    static const mpq_class largestWritten = DecimalValue("1.79769313486232e308");
    return TimesPowerOfTen(mpq_class(mpz_class(digits.substr(first), 10)), scale) <= largestWritten;
}

std::string RandomDigits(std::mt19937_64& random, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    return digits;
}

// Digit counts: mostly short, sometimes beyond the 19 that fit a 64-bit integer.
std::size_t RandomLength(std::mt19937_64& random) {
    const std::size_t kinds[] = {0, 1, 3, 8, 17, 19, 20, 30, 45};
    return random() % (kinds[random() % std::size(kinds)] + 1);
}

void SetExponent(TNumberCase& c, std::mt19937_64& random, long value) {
    const char* const marks[] = {"e", "E"};
    std::string text = marks[random() % 2];
    if (value < 0) {
        text += "-";
    } else if (random() % 2) {
        text += "+";
    }
    text +=
        std::string(random() % 4 == 0 ? random() % 3 : 0, '0') + std::to_string(std::abs(value));
    c.exponent = value;
    c.exponentText = text;
}

TNumberCase RandomNumber(std::mt19937_64& random) {
    TNumberCase c;
    c.blanks = std::string(random() % 4 == 0 ? random() % 3 : 0, ' ');
    const char* const signs[] = {"", "", "+", "-"};
    c.sign = signs[random() % 4];
    c.integer = RandomDigits(random, RandomLength(random));
    c.point = random() % 3 != 0;
    c.fraction = c.point ? RandomDigits(random, RandomLength(random)) : "";
    if (random() % 2) {
        // Around the whole double range, sometimes far beyond it.
        const long far = static_cast<long>(random() % 100000000000) * (random() % 2 ? 1 : -1);
        const long value = random() % 50 == 0 ? far : static_cast<long>(random() % 700) - 350;
        SetExponent(c, random, value);
    }
    return c;
}

// The exact midpoint between a random double and the next one up, written out in full,
// sometimes nudged by one unit in a far decimal place.
TNumberCase MidpointNumber(std::mt19937_64& random) {
    const double low = std::ldexp(static_cast<double>(random() >> 11) + 1.0,
                                  static_cast<int>(random() % 2070) - 1100);
    const double high = std::nextafter(low, INFINITY);
    const mpq_class middle = (ExactValue(low) + ExactValue(high)) / 2;
    // middle = n / 2^k = n·5^k / 10^k: k decimals in full.
    const unsigned long k = mpz_sizeinbase(middle.get_den_mpz_t(), 2) - 1;
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
    mpz_class scaled = middle.get_num() * five;
    const int nudge = static_cast<int>(random() % 3) - 1;
    std::string digits = scaled.get_str();
    long places = static_cast<long>(k);
    if (nudge != 0) {
        digits += nudge > 0 ? "0000001" : "";
        if (nudge < 0) {
            scaled = scaled * PowerOfTen(7) - 1;
            digits = scaled.get_str();
        }
        places += 7;
    }
    TNumberCase c;
    c.sign = random() % 2 ? "-" : "";
    c.integer = digits;
    SetExponent(c, random, -places);
    return c;
}

// A number at the top of the double range: around the largest double, the rounding boundary
// above it and the largest double's 15-digit text.
TNumberCase LargestNumber(std::mt19937_64& random) {
    const char* const tails[] = {"157",   "1570", "158",    "15807", "16", "2",
                                 "19999", "20",   "200001", "21",    "3"};
    TNumberCase c;
    c.sign = random() % 2 ? "-" : "";
    c.integer = "1";
    c.point = true;
    c.fraction = std::string("7976931348623") + tails[random() % std::size(tails)] +
                 RandomDigits(random, random() % 4 == 0 ? random() % 20 : 0);
    SetExponent(c, random, 308);
    return c;
}

// Characters that end a number wherever they stand.
const char* const kBreakingJunk[] = {"abc", ",5", " 3", "x", "+2", "-", "..1", "\t"};

void ExpectParsedAs(double parsed, const TNumberCase& c) {
    mpq_class magnitude;
    if (!ReferenceValue(c, magnitude)) {
        ASSERT_TRUE(std::isinf(parsed)) << c.Text();
        ASSERT_EQ(std::signbit(parsed), c.Negative()) << c.Text();
        return;
    }
    ASSERT_TRUE(std::isfinite(parsed)) << c.Text();
    ASSERT_EQ(ExactValue(std::fabs(parsed)), magnitude) << c.Text();
    if (sgn(magnitude) != 0) {
        ASSERT_EQ(std::signbit(parsed), c.Negative()) << c.Text();
    }
}

TEST(DifferentialParse, LenientReadsTheValidBeginningExactly) {
    std::mt19937_64 random(20261216);
    for (std::size_t i = 0; i < kDifferentialCases; ++i) {
        TNumberCase c = i % 4 == 3 ? MidpointNumber(random) : RandomNumber(random);
        const bool nothingYet = c.Text().find_first_not_of(' ') == std::string::npos;
        if (random() % 3 == 0) {
            // After blanks alone, " 3" and "+2" would start the number instead of ending it.
            c.junk = nothingYet ? "abc" : kBreakingJunk[random() % std::size(kBreakingJunk)];
        } else if (!c.HasExponent() && random() % 3 == 0) {
            // An exponent without digits is not part of the number.
            c.junk = random() % 2 ? "e" : "E+";
        }
        ExpectParsedAs(ParseLenientNumber(Widen(c.Text())), c);
        if (HasFatalFailure()) {
            return;
        }
    }
    RecordProperty("checked", static_cast<int>(kDifferentialCases));
}

TEST(DifferentialParse, StrictReadsWholeNumbersExactlyAndRejectsTheRest) {
    std::mt19937_64 random(20261217);
    for (std::size_t i = 0; i < kDifferentialCases; ++i) {
        TNumberCase c = i % 4 == 3    ? MidpointNumber(random)
                        : i % 16 == 5 ? LargestNumber(random)
                                      : RandomNumber(random);
        if (c.integer.empty() && !c.point) {
            c.point = true; // the strict mantissa is never empty
        }
        bool valid = true;
        switch (random() % 4) {
        case 0:
            c.junk = kBreakingJunk[random() % std::size(kBreakingJunk)];
            valid = false;
            break;
        case 1:
            c.junk = "  ";
            break;
        case 2:
            if (!c.HasExponent()) {
                c.junk = random() % 2 ? "e" : "E- "; // an exponent without digits reads as 0
            }
            break;
        default:
            break;
        }
        const std::u16string text = Widen(c.Text());
        mpq_class magnitude;
        if (!valid) {
            ASSERT_THROW(ParseStrictNumber(text), TConvertError) << c.Text();
        } else if (!ReferenceValue(c, magnitude) && !AtMostLargestWritten(c)) {
            ASSERT_THROW(ParseStrictNumber(text), TOverflowError) << c.Text();
        } else if (!ReferenceValue(c, magnitude)) {
            const double largest = c.Negative() ? -DBL_MAX : DBL_MAX;
            ASSERT_EQ(ParseStrictNumber(text), largest) << c.Text();
        } else {
            ExpectParsedAs(ParseStrictNumber(text), c);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    RecordProperty("checked", static_cast<int>(kDifferentialCases));
}

} // namespace

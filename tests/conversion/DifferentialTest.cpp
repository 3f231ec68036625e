// The two formats against a slow, exact reference built on GMP: the digit string of the
// exact binary value, rounded half to even at 18 digits, cut by the format's rule.
#include "conversion/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace brelvix;

namespace {

// The magnitude must be finite. Scaling the fraction by 2^53 makes it a whole number, so nothing
// is lost: 0.5 gives 2^52, the exponent becomes -53, and 2^52 / 2^53 is exactly 1/2.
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

// n must not be negative, since the cast would turn it into a huge power; TimesPowerOfTen negates
// it first.
mpz_class PowerOfTen(long n) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return power;
}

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

// For values of zero or more only, where the truncating division equals the floor. 2.5 leaves a
// rest of 1/2 on an even 2 and stays 2; 3.5 becomes 4.
mpz_class RoundHalfEven(const mpq_class& value) {
    mpz_class floor = value.get_num() / value.get_den();
    const mpq_class rest = value - mpq_class(floor);
    const int compared = cmp(rest, mpq_class(1, 2));
    if (compared > 0 || (compared == 0 && mpz_odd_p(floor.get_mpz_t()))) {
        ++floor;
    }
    return floor;
}

// Stands for 0.digits × 10^exponent, so 123.45 has the digits 12345 and the exponent 3.
struct TReferenceDigits {
    bool negative = false;
    int exponent = 0;
    std::string digits; // no trailing zeros; empty for zero
};

// Keeps at most the given number of decimals and of significant digits, whichever cuts first.
// Zero, and whatever rounds to zero, comes back without digits or sign.
TReferenceDigits ReferenceDigits(double value, long decimals, int precision) {
    TReferenceDigits result;
    if (value == 0) {
        return result;
    }
    const mpq_class exact = ExactValue(std::fabs(value));
    // The logarithm is only an estimate and can miss near a power of ten. The exact comparisons
    // then settle x so that 10^x <= exact < 10^(x+1).
    long x = static_cast<long>(std::floor(std::log10(std::fabs(value))));
    while (cmp(exact, TimesPowerOfTen(mpq_class(1), x)) < 0)
        --x;
    while (cmp(exact, TimesPowerOfTen(mpq_class(1), x + 1)) >= 0)
        ++x;
    mpz_class n = RoundHalfEven(TimesPowerOfTen(exact, 17 - x));
    // Rounding up from eighteen nines gives a 19-digit number; the digit string must keep 18, so
    // the carry moves into x.
    if (n == PowerOfTen(18)) {
        n = PowerOfTen(17);
        ++x;
    }
    std::string digits = n.get_str();
    int exponent = static_cast<int>(x + 1);
    // For 123.45 with 6 decimals and precision 10, the exponent 3 gives min(9, 10, 18) = 9 digits.
    const long k = std::min<long>({exponent + decimals, precision, 18});
    // The value is then below a tenth of the last decimal place, so it cannot round up to it.
    if (k < 0) {
        return result;
    }
    // A second rounding, on the 18 digits already rounded, and half up this time. With k = 0 no
    // digit is kept, but 7e-7 at 6 decimals still rounds up to 0.000001.
    const bool up = k < 18 && digits[static_cast<std::size_t>(k)] >= '5';
    digits.resize(static_cast<std::size_t>(k));
    if (up) {
        // The carry runs left through the nines. If it leaves the front, as for 9999999999.5 at 10
        // digits, the result is a single 1 with the exponent raised from 10 to 11.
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
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    // The sign is set only when digits remain, so a negative value that rounds away is written
    // without a minus.
    if (!digits.empty()) {
        result.negative = std::signbit(value);
        result.exponent = exponent;
        result.digits = digits;
    }
    return result;
}

// Trailing zeros were stripped, so a position past the end counts as 0.
std::string Digit(const std::string& digits, int i) {
    return i < static_cast<int>(digits.size()) ? digits.substr(static_cast<std::size_t>(i), 1)
                                               : "0";
}

std::string ReferenceGeneral(const TReferenceDigits& d, int fixedLimit) {
    if (d.digits.empty()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // Plain notation reaches down to 0.0001, whose exponent is -3; 0.00001 is written 1E-5. The
    // upper end is the caller's limit on integer digits.
    if (d.exponent >= -3 && d.exponent <= fixedLimit) {
        if (d.exponent >= 1) {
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
        // One less, because the first digit now stands before the point.
        out += "E" + std::to_string(d.exponent - 1);
    }
    return out;
}

std::string ReferenceFixedWeight(double value) {
    const TReferenceDigits d = ReferenceDigits(value, 6, 10);
    // Tested after rounding: 9999999999.5 has ten integer digits but rounds to exponent 11 and is
    // written 1E10.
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
    // Places before the first digit or past the last are 0. 0.05 has the exponent -1, so place 1
    // has index -1 and place 2 takes the 5.
    for (int place = 1; place <= 6; ++place) {
        const int index = d.exponent + place - 1; // digit position of this decimal place
        out += d.digits.empty() || index < 0 ? "0" : Digit(d.digits, index);
    }
    return out;
}

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// Random doubles over all exponents, subnormals included, and values next to the
// places where the notation or the rounding changes.
std::vector<double> Cases(std::size_t count) {
    // The fixed seed gives the same cases on each run, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    std::vector<double> cases;
    const double anchors[] = {1e15,         1e-4,
                              1e10,         999999999999999.5,
                              0.5e-6,       1e-6,
                              9999999999.5, 1234567890123445.0,
                              5e-324,       1.7976931348623157e308};
    for (const double anchor : anchors) {
        // The walk starts on the anchor itself. Below the smallest subnormal it stays at zero;
        // above the largest double it becomes infinite and is filtered out.
        double below = anchor, above = anchor;
        for (int i = 0; i < 20; ++i) {
            for (const double value : {below, above, -below, -above}) {
                if (std::isfinite(value)) {
                    cases.push_back(value);
                }
            }
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
        }
    }
    // A pass adds one or two values, so the result may hold one more than count.
    while (cases.size() < count) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            cases.push_back(value);
        }
        // Ties at the 15th and 10th digit: short decimals scaled into every decade.
        const double tie = static_cast<double>(random() % 2000000 + 1) / 2 *
                           std::pow(10.0, static_cast<int>(random() % 40) - 20);
        cases.push_back(random() % 2 ? tie : -tie);
    }
    return cases;
}

TEST(DifferentialFormats, GeneralAndFixedWeightMatchTheExactReference) {
    std::size_t checked = 0;
    for (const double value : Cases(200000)) {
        // The huge decimals argument never cuts, which leaves the 15 significant digits as the
        // only limit.
        ASSERT_EQ(Narrow(FormatGeneralNumber(value)),
                  ReferenceGeneral(ReferenceDigits(value, 1L << 30, 15), 15))
            << std::hexfloat << value;
        ASSERT_EQ(Narrow(FormatFixedWeight(value)), ReferenceFixedWeight(value))
            << std::hexfloat << value;
        ++checked;
    }
    RecordProperty("checked", static_cast<int>(checked));
}

} // namespace

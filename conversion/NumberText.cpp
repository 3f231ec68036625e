/*
 * Reads decimal numbers from UTF-16 text and writes them back. Both parsers split the text into
 * TNumberParts, views of its digits plus an exponent, which ComposeExtended turns into a long
 * double that is then rounded to double; they differ in what they do with text that is no number.
 * The two formatters get their digits from MakeDigitString and only place the point, the zeros and
 * the exponent. FilterNumericKey limits what can be typed into a number field.
 */
#include "conversion/NumberText.h"

#include "conversion/DigitString.h"
#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberSettings.h"
#include "conversion/ProgramError.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace brelvix {

namespace {

// ---- Reading ---------------------------------------------------------------------------

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The pieces of a number text: digits before and after the point, and the exponent.
struct TNumberParts {
    bool negative = false;
    // Both views point into the parsed text, which must outlive them.
    std::u16string_view integerDigits;
    std::u16string_view fractionDigits;
    long long exponent = 0;
};

// Exponents far beyond any representable value saturate instead of wrapping around.
constexpr long long kExponentLimit = 1'000'000'000;

long long ReadExponentDigits(std::u16string_view digits) {
    long long value = 0;
    for (const char16_t c : digits) {
        // Capped at each digit, so value * 10 stays near ten times the limit and cannot overflow,
        // however many digits follow.
        value = std::min(value * 10 + (c - u'0'), kExponentLimit);
    }
    return value;
}

// Powers of ten that the extended format holds exactly (5^27 < 2^64).
constexpr int kExactPowerLimit = 27;

// n must lie in 0 to 27. The table is built at the first call; each product is exact, so no
// rounding error builds up.
long double ExactPowerOfTen(int n) {
    static const auto table = [] {
        std::array<long double, kExactPowerLimit + 1> powers{};
        powers[0] = 1;
        for (int i = 1; i <= kExactPowerLimit; ++i) {
            powers[i] = powers[i - 1] * 10;
        }
        return powers;
    }();
    return table[n];
}

// The decimal value of the parts, correctly rounded to the extended format; infinite
// beyond its range.
long double ComposeExtended(const TNumberParts& parts) {
    // Integer and fraction digits are treated as one run, and the place of the point goes into
    // scale.
    const std::size_t total = parts.integerDigits.size() + parts.fractionDigits.size();
    auto digitAt = [&](std::size_t i) {
        return i < parts.integerDigits.size() ? parts.integerDigits[i]
                                              : parts.fractionDigits[i - parts.integerDigits.size()];
    };
    std::size_t first = 0;
    while (first < total && digitAt(first) == u'0') {
        ++first;
    }
    const long double sign = parts.negative ? -1.0L : 1.0L;
    // Only zeros, or no digits at all; the sign is kept. Past this point a nonzero digit exists,
    // so the loop below must stop.
    if (first == total) {
        return sign * 0.0L;
    }
    std::size_t last = total - 1;
    while (digitAt(last) == u'0') {
        --last;
    }
    const std::size_t significant = last - first + 1;
    // The value is the digits first to last, as an integer, times ten to the scale. For "12.500"
    // the run is 12500, the kept digits are 125 and scale is 0 - 3 + 2 = -1, so 125 / 10 = 12.5.
    const long long scale = parts.exponent - static_cast<long long>(parts.fractionDigits.size()) +
                            static_cast<long long>(total - 1 - last);

    // Fast path: the digits fit the significand and the power of ten is exact, so one
    // correctly rounded operation gives the answer.
    if (significant <= 19 && scale >= -kExactPowerLimit && scale <= kExactPowerLimit) {
        // Nineteen digits are at most 9999999999999999999, which is below 2^64, so this cannot
        // overflow.
        std::uint64_t mantissa = 0;
        for (std::size_t i = first; i <= last; ++i) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(digitAt(i) - u'0');
        }
        const long double m = static_cast<long double>(mantissa);
        const long double value = scale >= 0 ? m * ExactPowerOfTen(static_cast<int>(scale))
                                             : m / ExactPowerOfTen(static_cast<int>(-scale));
        return sign * value;
    }

    // The power of ten of the first digit: 125 with scale -1 gives -1 + 3 - 1 = 1, as in 1.25e1.
    // Far outside the range the result is known without a conversion; values near the limits are
    // left to from_chars.
    const long long leadingExponent = scale + static_cast<long long>(significant) - 1;
    if (leadingExponent > 4933) {
        return sign * std::numeric_limits<long double>::infinity();
    }
    if (leadingExponent < -4952) {
        return sign * 0.0L;
    }
    std::string text;
    text.reserve(significant + 24);
    for (std::size_t i = first; i <= last; ++i) {
        text += static_cast<char>(digitAt(i));
    }
    text += 'e';
    text += std::to_string(scale);
    long double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value untouched here and does not say which end was passed, so the size of
    // the number decides between infinity and zero.
    if (result.ec == std::errc::result_out_of_range) {
        value = leadingExponent > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    }
    return sign * value;
}

// The extended value as the caller keeps it: rounded once to double.
double ToDouble(long double value) { return static_cast<double>(value); }

// Reads "[digits][.digits]" at position i. Returns whether the point was read.
bool ReadMantissa(std::u16string_view text, std::size_t& i, TNumberParts& parts,
                  char16_t separator) {
    // Leaves i at the first character that does not belong: for "12.5e3" the parts are "12" and
    // "5", and i stands on the "e".
    const std::size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    parts.integerDigits = text.substr(integerStart, i - integerStart);
    if (i < text.size() && text[i] == separator) {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        parts.fractionDigits = text.substr(fractionStart, i - fractionStart);
        return true;
    }
    return false;
}

// Skips the space character only; a tab is not a blank here.
std::size_t SkipBlanks(std::u16string_view text, std::size_t i) {
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    return i;
}

// Takes one sign at most, so in "--1" the second one is left for the caller to stumble on.
bool ReadSign(std::u16string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        return text[i++] == u'-';
    }
    return false;
}

// ---- Writing ---------------------------------------------------------------------------

void AppendDigits(std::u16string& out, const TDigitString& d, int from, int to) {
    // Places past the last stored digit are written as zeros: digits 1 and 2 from 0 to 4 give
    // "1200".
    for (int i = from; i < to; ++i) {
        out += static_cast<char16_t>(i < d.count ? u'0' + d.digits[i] : u'0');
    }
}

void AppendDecimal(std::u16string& out, int value) {
    // Room for the longest int, eleven characters with its sign. to_chars adds no terminator,
    // hence the loop up to end.
    char text[16];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    for (const char* c = text; c != end; ++c) {
        out += static_cast<char16_t>(*c);
    }
}

// The general notation of a digit string: fixed from E = -3 up to fixedLimit, else
// scientific without a plus sign in the exponent.
std::u16string WriteGeneral(const TDigitString& d, int fixedLimit) {
    // No digits means zero, written without a sign.
    if (d.count == 0) {
        return u"0";
    }
    std::u16string out;
    out.reserve(24);
    if (d.negative) {
        out += u'-';
    }
    // The exponent says how many digits stand before the point. Digits 125 give "12.5" for 2,
    // "0.125" for 0 and "0.000125" for -3; at -4 they turn to "1.25E-5".
    if (d.exponent >= -3 && d.exponent <= fixedLimit) {
        if (d.exponent >= 1) {
            AppendDigits(out, d, 0, d.exponent);
            if (d.count > d.exponent) {
                out += kDecimalSeparator;
                AppendDigits(out, d, d.exponent, d.count);
            }
        } else {
            out += u'0';
            out += kDecimalSeparator;
            out.append(static_cast<std::size_t>(-d.exponent), u'0');
            AppendDigits(out, d, 0, d.count);
        }
    } else {
        AppendDigits(out, d, 0, 1);
        if (d.count > 1) {
            out += kDecimalSeparator;
            AppendDigits(out, d, 1, d.count);
        }
        out += u'E';
        // One less, because scientific notation puts the first digit before the point.
        AppendDecimal(out, d.exponent - 1);
    }
    return out;
}

// Serves both as the number of significant digits and as the largest exponent still written in
// fixed notation.
constexpr int kGeneralPrecision = 15;
constexpr int kWeightDecimals = 6;
constexpr int kWeightPrecision = 10;

} // namespace

// Never refuses a text: it takes the longest valid beginning and ignores the rest, so "12abc"
// gives 12, and an empty text or a lone sign gives 0. The point is always ".", whatever
// kDecimalSeparator is.
double ParseLenientNumber(std::u16string_view text) {
    TNumberParts parts;
    std::size_t i = SkipBlanks(text, 0);
    parts.negative = ReadSign(text, i);
    if (i == text.size()) {
        return 0.0;
    }
    ReadMantissa(text, i, parts, u'.');
    // The exponent counts only with at least one digit; otherwise the number ends before it.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // Looks ahead with its own index, because in "3e+" the "e" turns out not to start an
        // exponent and the number is 3.
        std::size_t j = i + 1;
        const bool negativeExponent = ReadSign(text, j);
        const std::size_t digitsStart = j;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        if (j > digitsStart) {
            const long long magnitude = ReadExponentDigits(text.substr(digitsStart, j - digitsStart));
            parts.exponent = negativeExponent ? -magnitude : magnitude;
        }
    }
    // Whatever follows (end of text or a breaking character), the value is that of the
    // valid beginning; with no mantissa digit it is zero.
    return ToDouble(ComposeExtended(parts));
}

// The whole text must be a number; only blanks may surround it. Otherwise it throws TConvertError,
// and TOverflowError when the value is too large for a double. The point must be
// kDecimalSeparator.
double ParseStrictNumber(std::u16string_view text) {
    TNumberParts parts;
    std::size_t i = SkipBlanks(text, 0);
    parts.negative = ReadSign(text, i);
    const std::size_t mantissaStart = i;
    ReadMantissa(text, i, parts, kDecimalSeparator);
    if (i == mantissaStart) {
        throw TConvertError(text);
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        const bool negativeExponent = ReadSign(text, i);
        const std::size_t digitsStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        // An exponent without digits counts as 0 here, so "5e" reads as 5.
        const long long magnitude = ReadExponentDigits(text.substr(digitsStart, i - digitsStart));
        parts.exponent = negativeExponent ? -magnitude : magnitude;
    }
    if (SkipBlanks(text, i) != text.size()) {
        throw TConvertError(text);
    }
    const double value = ToDouble(ComposeExtended(parts));
    // Tested after the rounding to double, since 1e400 is still finite in the extended format. A
    // value too small for a double becomes zero without an error.
    if (std::isinf(value)) {
        throw TOverflowError();
    }
    return value;
}

// Values that are not finite have no digits and are named instead. NaN is tested first, as it
// would fail value < 0 and come out as "INF".
std::u16string FormatGeneralNumber(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? u"NAN" : (value < 0 ? u"-INF" : u"INF");
    }
    return WriteGeneral(MakeDigitString(value, kNoDecimalLimit, kGeneralPrecision),
                        kGeneralPrecision);
}

// Six decimals, padded with zeros: digits 18015 with exponent 2 give "18.015000". With more than
// ten digits before the point it changes to scientific notation, so digits 125 with exponent 12
// give "1.25E11".
std::u16string FormatFixedWeight(double value) {
    if (!std::isfinite(value)) {
        return FormatGeneralNumber(value);
    }
    const TDigitString d = MakeDigitString(value, kWeightDecimals, kWeightPrecision);
    if (d.exponent > kWeightPrecision) {
        return WriteGeneral(d, kWeightPrecision);
    }
    std::u16string out;
    out.reserve(24);
    if (d.negative) {
        out += u'-';
    }
    if (d.count > 0 && d.exponent >= 1) {
        AppendDigits(out, d, 0, d.exponent);
    } else {
        out += u'0';
    }
    out += kDecimalSeparator;
    if (d.count == 0) {
        out.append(kWeightDecimals, u'0');
    } else if (d.exponent >= 0) {
        AppendDigits(out, d, d.exponent, d.exponent + kWeightDecimals);
    } else {
        // Zeros between the point and the first digit, capped so that there are six decimals in
        // all. Digits 125 with exponent -2 give two zeros and then "1250", so "0.001250"; with
        // exponent -8 only zeros remain.
        const int zeros = std::min(-d.exponent, kWeightDecimals);
        out.append(static_cast<std::size_t>(zeros), u'0');
        AppendDigits(out, d, 0, kWeightDecimals - zeros);
    }
    return out;
}

// Returns the character to enter, or nullopt to swallow the key. Signs and exponent letters are
// refused.
std::optional<char16_t> FilterNumericKey(char16_t key, std::u16string_view currentText) {
    constexpr char16_t kBackspace = u'\b';
    if (key == kBackspace) {
        return key;
    }
    if (std::u16string_view(u"0123456789.,").find(key) == std::u16string_view::npos) {
        return std::nullopt;
    }
    // Done before the test for a second point, so that a comma typed into "12.5" is refused too.
    if (key == u',') {
        key = u'.';
    }
    if (key == u'.' && currentText.find(u'.') != std::u16string_view::npos) {
        return std::nullopt;
    }
    return key;
}

} // namespace brelvix

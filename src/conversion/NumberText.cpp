// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/NumberText.h"

#include "conversion/DigitString.h"
#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace brelvix {

namespace {

// ---- Reading ---------------------------------------------------------------------------

// The pieces of a number text: digits before and after the point, and the exponent.
struct TNumberParts {
    bool negative = false;
    std::u16string_view integerDigits;
    std::u16string_view fractionDigits;
    long long exponent = 0;
    // Both digit runs read as one whole number; meaningful while they hold at most 19 digits.
    std::uint64_t shortMantissa = 0;
};

// Exponents far beyond any representable value saturate instead of wrapping around.
constexpr long long kExponentLimit = 1'000'000'000;

// A cursor over a number text.
class TScanner {
public:
    explicit TScanner(std::u16string_view text)
        : position_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() const { return position_ == end_; }
    const char16_t* Position() const { return position_; }
    void MoveTo(const char16_t* position) { position_ = position; }

    void SkipBlanks() {
        while (position_ != end_ && *position_ == u' ') {
            ++position_;
        }
    }
    bool Accept(char16_t c) {
        if (position_ != end_ && *position_ == c) {
            ++position_;
            return true;
        }
        return false;
    }
    bool AcceptExponentMark() { return Accept(u'e') || Accept(u'E'); }
    // An optional sign; true for "-".
    bool ReadSign() { return Accept(u'-') ? true : (Accept(u'+'), false); }

    // A run of digits, accumulated into `number` (wrapping, see shortMantissa).
    std::u16string_view ReadDigits(std::uint64_t& number) {
        const char16_t* start = position_;
        while (position_ != end_ && *position_ >= u'0' && *position_ <= u'9') {
            number = number * 10 + static_cast<std::uint64_t>(*position_ - u'0');
            ++position_;
        }
        return {start, static_cast<std::size_t>(position_ - start)};
    }

    // "[digits][<separator>digits]"; returns whether anything was read.
    bool ReadMantissa(TNumberParts& parts, char16_t separator) {
        const char16_t* start = position_;
        parts.integerDigits = ReadDigits(parts.shortMantissa);
        if (Accept(separator)) {
            parts.fractionDigits = ReadDigits(parts.shortMantissa);
        }
        return position_ != start;
    }

    // The digits of an exponent, saturated; the sign is read before.
    long long ReadExponentDigits(bool negative, std::size_t& count) {
        long long value = 0;
        const char16_t* start = position_;
        while (position_ != end_ && *position_ >= u'0' && *position_ <= u'9') {
            value = std::min(value * 10 + (*position_ - u'0'), kExponentLimit);
            ++position_;
        }
        count = static_cast<std::size_t>(position_ - start);
        return negative ? -value : value;
    }

private:
    const char16_t* position_;
    const char16_t* end_;
};

// Powers of ten that the extended format holds exactly (5^27 < 2^64).
constexpr int kExactPowerLimit = 27;

constexpr auto kExactPowersOfTen = [] {
    std::array<long double, kExactPowerLimit + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kExactPowerLimit; ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

// The significant digits of the parts, from the first non-zero digit to the last one, and
// the power of ten of the first: the value is 0.d1d2... x 10^(leadingExponent + 1).
struct TSignificantDigits {
    const TNumberParts& parts;
    std::size_t first = 0;
    std::size_t last = 0;
    long long scale = 0; // the power of ten of the last digit
    long long leadingExponent = 0;

    explicit TSignificantDigits(const TNumberParts& numberParts) : parts(numberParts) {
        const std::size_t total = parts.integerDigits.size() + parts.fractionDigits.size();
        while (first < total && At(first) == u'0') {
            ++first;
        }
        if (IsZero()) {
            return;
        }
        last = total - 1;
        while (At(last) == u'0') {
            --last;
        }
        scale = parts.exponent - static_cast<long long>(parts.fractionDigits.size()) +
                static_cast<long long>(total - 1 - last);
        leadingExponent = scale + static_cast<long long>(Count()) - 1;
    }
    bool IsZero() const {
        return first == parts.integerDigits.size() + parts.fractionDigits.size();
    }
    std::size_t Count() const { return last - first + 1; }
    char16_t At(std::size_t i) const {
        return i < parts.integerDigits.size()
                   ? parts.integerDigits[i]
                   : parts.fractionDigits[i - parts.integerDigits.size()];
    }
};

// Long texts and large exponents: the library's exact conversion, with the range decided
// beforehand from the position of the leading digit.
long double ComposeLong(const TNumberParts& parts) {
    const TSignificantDigits digits(parts);
    if (digits.IsZero()) {
        return 0.0L;
    }
    if (digits.leadingExponent > 4933) {
        return std::numeric_limits<long double>::infinity();
    }
    if (digits.leadingExponent < -4952) {
        return 0.0L;
    }
    std::string text;
    text.reserve(digits.Count() + 24);
    for (std::size_t i = digits.first; i <= digits.last; ++i) {
        text += static_cast<char>(digits.At(i));
    }
    text += 'e';
    text += std::to_string(digits.scale);
    long double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = digits.leadingExponent > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    }
    return value;
}

// The decimal value of the parts, correctly rounded to the extended format; infinite beyond
// its range.
long double ComposeExtended(const TNumberParts& parts) {
    const std::size_t total = parts.integerDigits.size() + parts.fractionDigits.size();
    const long long scale = parts.exponent - static_cast<long long>(parts.fractionDigits.size());
    long double magnitude;
    if (total <= 19 && scale >= -kExactPowerLimit && scale <= kExactPowerLimit) {
        // All digits fit the 64-bit significand and the power of ten is exact: one correctly
        // rounded operation gives the answer.
        const long double m = static_cast<long double>(parts.shortMantissa);
        magnitude = scale >= 0 ? m * kExactPowersOfTen[static_cast<std::size_t>(scale)]
                               : m / kExactPowersOfTen[static_cast<std::size_t>(-scale)];
    } else {
        magnitude = ComposeLong(parts);
    }
    return parts.negative ? -magnitude : magnitude;
}

// The largest double written with the general format's 15 digits lies above the largest
// double; a text up to that value is the largest double, so that every weight the program
// writes reads back. Decided on the exact decimal value, digit by digit.
constexpr std::u16string_view kLargestWrittenDigits = u"179769313486232";
constexpr long long kLargestWrittenExponent = 308;

bool AtMostLargestWrittenDouble(const TNumberParts& parts) {
    const TSignificantDigits digits(parts);
    if (digits.IsZero() || digits.leadingExponent != kLargestWrittenExponent) {
        return digits.IsZero() || digits.leadingExponent < kLargestWrittenExponent;
    }
    const std::size_t length = std::max(digits.Count(), kLargestWrittenDigits.size());
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t own = i < digits.Count() ? digits.At(digits.first + i) : u'0';
        const char16_t largest = i < kLargestWrittenDigits.size() ? kLargestWrittenDigits[i] : u'0';
        if (own != largest) {
            return own < largest;
        }
    }
    return true;
}

// The extended value as the caller keeps it: rounded once to double.
double ToDouble(long double value) {
    return static_cast<double>(value);
}

// ---- Writing ---------------------------------------------------------------------------

// A number text is at most "-d.ddddddddddddddE-ddd" or "-0.000ddddddddddddddd".
class TNumberWriter {
public:
    void Put(char16_t c) { text_[length_++] = c; }
    void PutZeros(int count) {
        for (int i = 0; i < count; ++i) {
            Put(u'0');
        }
    }
    // Digits from..to of the digit string, zeros past its end.
    void PutDigits(const TDigitString& d, int from, int to) {
        for (int i = from; i < to; ++i) {
            Put(static_cast<char16_t>(i < d.count ? u'0' + d.digits[i] : u'0'));
        }
    }
    void PutDecimal(int value) {
        char digits[16];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        for (const char* c = digits; c != end; ++c) {
            Put(static_cast<char16_t>(*c));
        }
    }
    void PutText(std::u16string_view text) {
        for (const char16_t c : text) {
            Put(c);
        }
    }
    std::u16string_view View() const { return {text_.data(), length_}; }

private:
    std::array<char16_t, 32> text_; // written before it is read
    std::size_t length_ = 0;
};

// The general notation of a digit string: fixed from E = -3 up to fixedLimit, else
// scientific without a plus sign in the exponent.
void WriteGeneral(TNumberWriter& out, const TDigitString& d, int fixedLimit) {
    if (d.count == 0) {
        out.Put(u'0');
        return;
    }
    if (d.negative) {
        out.Put(u'-');
    }
    if (d.exponent >= -3 && d.exponent <= fixedLimit) {
        if (d.exponent >= 1) {
            out.PutDigits(d, 0, d.exponent);
            if (d.count > d.exponent) {
                out.Put(kDecimalSeparator);
                out.PutDigits(d, d.exponent, d.count);
            }
        } else {
            out.Put(u'0');
            out.Put(kDecimalSeparator);
            out.PutZeros(-d.exponent);
            out.PutDigits(d, 0, d.count);
        }
    } else {
        out.PutDigits(d, 0, 1);
        if (d.count > 1) {
            out.Put(kDecimalSeparator);
            out.PutDigits(d, 1, d.count);
        }
        out.Put(u'E');
        out.PutDecimal(d.exponent - 1);
    }
}

void WriteNonFinite(TNumberWriter& out, double value) {
    out.PutText(std::isnan(value) ? u"NAN" : (value < 0 ? u"-INF" : u"INF"));
}

constexpr int kGeneralPrecision = 15;
constexpr int kWeightDecimals = 6;
constexpr int kWeightPrecision = 10;

} // namespace

double ParseLenientNumber(std::u16string_view text) {
    TScanner scanner(text);
    TNumberParts parts;
    scanner.SkipBlanks();
    parts.negative = scanner.ReadSign();
    if (scanner.AtEnd()) {
        return 0.0;
    }
    scanner.ReadMantissa(parts, u'.');
    // An exponent counts only with at least one digit; otherwise the number ends before it.
    const char16_t* beforeExponent = scanner.Position();
    if (scanner.AcceptExponentMark()) {
        const bool negativeExponent = scanner.ReadSign();
        std::size_t digits = 0;
        const long long exponent = scanner.ReadExponentDigits(negativeExponent, digits);
        if (digits > 0) {
            parts.exponent = exponent;
        } else {
            scanner.MoveTo(beforeExponent);
        }
    }
    // Whatever follows (the end, or a character that breaks the syntax), the value is that of
    // the valid beginning; with no mantissa digit it is zero.
    return ToDouble(ComposeExtended(parts));
}

double ParseStrictNumber(std::u16string_view text) {
    TScanner scanner(text);
    TNumberParts parts;
    scanner.SkipBlanks();
    parts.negative = scanner.ReadSign();
    if (!scanner.ReadMantissa(parts, kDecimalSeparator)) {
        throw TConvertError(text);
    }
    if (scanner.AcceptExponentMark()) {
        const bool negativeExponent = scanner.ReadSign();
        std::size_t digits = 0;
        parts.exponent = scanner.ReadExponentDigits(negativeExponent, digits);
    }
    scanner.SkipBlanks();
    if (!scanner.AtEnd()) {
        throw TConvertError(text);
    }
    const double value = ToDouble(ComposeExtended(parts));
    if (std::isinf(value)) {
        if (!AtMostLargestWrittenDouble(parts)) {
            throw TOverflowError();
        }
        return parts.negative ? -std::numeric_limits<double>::max()
                              : std::numeric_limits<double>::max();
    }
    return value;
}

void AppendGeneralNumber(std::u16string& out, double value) {
    TNumberWriter writer;
    if (std::isfinite(value)) {
        WriteGeneral(writer, MakeDigitString(value, kNoDecimalLimit, kGeneralPrecision),
                     kGeneralPrecision);
    } else {
        WriteNonFinite(writer, value);
    }
    out.append(writer.View());
}

bool IsPlainGeneralNumber(std::u16string_view text) {
    // Up to 15 significant digits survive the round through a double unchanged, and the
    // general format writes fixed notation from 0.0001 to 10^15 without trailing zeros.
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::size_t i = !text.empty() && text[0] == u'-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == u'0')) {
        return false;
    }
    const bool zeroInteger = text[integerStart] == u'0';
    if (i == text.size()) {
        // A whole number; zero only without a sign.
        return integerDigits <= 15 && !(zeroInteger && integerStart == 1);
    }
    if (text[i] != u'.') {
        return false;
    }
    const std::size_t fractionStart = ++i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    const std::size_t fractionDigits = i - fractionStart;
    return i == text.size() && fractionDigits > 0 && text[i - 1] != u'0' &&
           integerDigits + fractionDigits <= 15 && !(zeroInteger && text[fractionStart] == u'0');
}

std::u16string FormatGeneralNumber(double value) {
    std::u16string text;
    AppendGeneralNumber(text, value);
    return text;
}

std::u16string FormatFixedWeight(double value) {
    TNumberWriter out;
    if (!std::isfinite(value)) {
        WriteNonFinite(out, value);
        return std::u16string(out.View());
    }
    const TDigitString d = MakeDigitString(value, kWeightDecimals, kWeightPrecision);
    if (d.exponent > kWeightPrecision) {
        WriteGeneral(out, d, kWeightPrecision);
        return std::u16string(out.View());
    }
    if (d.negative) {
        out.Put(u'-');
    }
    if (d.count > 0 && d.exponent >= 1) {
        out.PutDigits(d, 0, d.exponent);
    } else {
        out.Put(u'0');
    }
    out.Put(kDecimalSeparator);
    if (d.count == 0) {
        out.PutZeros(kWeightDecimals);
    } else if (d.exponent >= 0) {
        out.PutDigits(d, d.exponent, d.exponent + kWeightDecimals);
    } else {
        const int zeros = std::min(-d.exponent, kWeightDecimals);
        out.PutZeros(zeros);
        out.PutDigits(d, 0, kWeightDecimals - zeros);
    }
    return std::u16string(out.View());
}

std::optional<char16_t> FilterNumericKey(char16_t key, std::u16string_view currentText) {
    constexpr char16_t kBackspace = u'\b';
    if (key == kBackspace) {
        return key;
    }
    if (std::u16string_view(u"0123456789.,").find(key) == std::u16string_view::npos) {
        return std::nullopt;
    }
    if (key == u',') {
        key = u'.';
    }
    if (key == u'.' && currentText.find(u'.') != std::u16string_view::npos) {
        return std::nullopt;
    }
    return key;
}

std::u16string PastedNumberText(std::u16string_view pasted) {
    std::u16string text(pasted);
    if (text.find(u'.') == std::u16string::npos) {
        std::replace(text.begin(), text.end(), u',', u'.');
    }
    return text;
}

} // namespace brelvix

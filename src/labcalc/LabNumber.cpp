// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/LabNumber.h"

#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace brelvix {

namespace {

constexpr char16_t kMinusSign = u'\u2212';

// Finds how much of a text is a number, and turns a text that is a number throughout into a value
// and its display text. LabNumberLength alone decides the syntax; ReadLabNumber goes on only if
// that length covers the whole text, so a wrong form is refused before parsing. After parsing,
// values that overflow or fall below the normal double range are refused too.
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsDecimalSeparator(char16_t c) {
    return c == u'.' || c == u',';
}

bool IsSign(char16_t c) {
    return c == u'+' || c == u'-' || c == kMinusSign;
}

std::size_t SkipDigits(std::u16string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

// The longest beginning of a text that is a number, and that number in the program's
// spelling.
struct TNumberScan {
    std::size_t length = 0;
    std::u16string text;
    bool separator = false;    // a decimal point or comma
    bool nonZeroDigit = false; // in the mantissa
};

// Without `spell`, only the length and the flags: the text is left empty.
TNumberScan ScanNumberPiecewise(std::u16string_view text, bool spell) {
    TNumberScan scan;
    std::size_t i = 0;
    if (i < text.size() && IsSign(text[i])) {
        if (spell) {
            scan.text += text[i] == kMinusSign ? u'-' : text[i];
        }
        ++i;
    }
    const std::size_t mantissaStart = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - mantissaStart;
    if (spell) {
        scan.text += text.substr(mantissaStart, digits);
    }
    if (i < text.size() && IsDecimalSeparator(text[i])) {
        const std::size_t fractionStart = i + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionStart);
        digits += fractionEnd - fractionStart;
        if (spell) {
            scan.text += u'.';
            scan.text += text.substr(fractionStart, fractionEnd - fractionStart);
        }
        scan.separator = true;
        i = fractionEnd;
    }
    if (digits == 0) {
        return {};
    }
    for (std::size_t k = mantissaStart; k < i; ++k) {
        scan.nonZeroDigit = scan.nonZeroDigit || (text[k] >= u'1' && text[k] <= u'9');
    }
    // An exponent counts only with at least one digit, as in the lenient rule: "e" or "E",
    // or the "×10^" of a paper or a spreadsheet's cell.
    std::size_t j = i;
    char16_t mark = 0;
    if (j < text.size() && (text[j] == u'e' || text[j] == u'E')) {
        mark = text[j];
        j += 1;
    } else if (j + 3 < text.size() && (text[j] == u'×' || text[j] == u'x') &&
               text.substr(j + 1, 3) == u"10^") {
        mark = u'e';
        j += 4;
    }
    if (mark != 0) {
        char16_t sign = 0;
        if (j < text.size() && IsSign(text[j])) {
            sign = text[j] == kMinusSign ? u'-' : text[j];
            ++j;
        }
        const std::size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd > j) {
            if (spell) {
                scan.text += mark;
                if (sign != 0) {
                    scan.text += sign;
                }
                scan.text += text.substr(j, exponentEnd - j);
            }
            i = exponentEnd;
        }
    }
    scan.length = i;
    return scan;
}

// The same; a number typed in the program's spelling but for a decimal comma (the most
// common) is copied at once.
TNumberScan ScanNumber(std::u16string_view text, bool spell = true) {
    TNumberScan scan = ScanNumberPiecewise(text, false);
    if (!spell || scan.length == 0) {
        return scan;
    }
    const std::u16string_view number = text.substr(0, scan.length);
    for (const char16_t c : number) {
        if (c == kMinusSign || c == u'×' || c == u'x') {
            return ScanNumberPiecewise(text, true);
        }
    }
    scan.text.assign(number.begin(), number.end());
    if (scan.separator) {
        std::replace(scan.text.begin(), scan.text.end(), u',', u'.');
    }
    return scan;
}

// "1,000" or "-10,000": a comma followed by three digits after one to three digits may
// separate thousands as well as decimals.
bool MaySeparateThousands(std::u16string_view text) {
    std::size_t i = !text.empty() && IsSign(text[0]) ? 1 : 0;
    const std::size_t start = i;
    i = SkipDigits(text, i);
    const std::size_t integerDigits = i - start;
    return integerDigits >= 1 && integerDigits <= 3 && text[start] != u'0' && i < text.size() &&
           text[i] == u',' && SkipDigits(text, i + 1) == text.size() && text.size() - i - 1 == 3;
}

// "write 1000 or 1.0" for "1,000", "write 1250 or 1.25" for "1,250".
std::u16string ThousandsHint(const std::u16string& spelled) {
    const std::size_t point = spelled.find(u'.');
    std::u16string whole = spelled.substr(0, point) + spelled.substr(point + 1);
    std::u16string decimal = spelled;
    while (decimal.back() == u'0' && decimal.size() > point + 2) {
        decimal.pop_back();
    }
    return u"write " + whole + u" or " + decimal;
}

// The value of a number in the program's spelling; `typed` names it in a message.
double ValueOf(const std::u16string& text, std::u16string_view typed, bool nonZeroDigit) {
    double value = ParseLenientNumber(text);
    if (!std::isfinite(value)) {
        // Beyond the double only by its rounding: the largest double, as the compound
        // file's reader takes it.
        try {
            value = ParseStrictNumber(text);
        } catch (const TOverflowError&) {
            throw TUsageError(Quoted(typed) + u" is beyond the range of a double");
        }
    }
    // A tiny number read as zero, or with fewer digits than a double keeps, would silently
    // become another number.
    if (nonZeroDigit && std::fabs(value) < DBL_MIN) {
        throw TUsageError(Quoted(typed) + u" is too small to represent");
    }
    return value;
}

} // namespace

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u1680' ||
           (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u205F' || c == u'\u3000';
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t LabNumberLength(std::u16string_view text) {
    return ScanNumber(text, false).length;
}

TLabNumber ReadLabNumber(std::u16string_view text) {
    const std::u16string_view trimmed = TrimBlanks(text);
    TNumberScan scan = ScanNumber(trimmed);
    if (trimmed.empty() || scan.length != trimmed.size()) {
        throw TUsageError(Quoted(text) + u" is not a number");
    }
    if (MaySeparateThousands(trimmed)) {
        throw TUsageError(Quoted(text) + u" is ambiguous: " + ThousandsHint(scan.text));
    }
    const double value = ValueOf(scan.text, text, scan.nonZeroDigit);
    return {value, std::move(scan.text)};
}

TLabNumber ReadWholeNumber(std::u16string_view text, std::u16string_view what) {
    const std::u16string_view trimmed = TrimBlanks(text);
    const TNumberScan scan = ScanNumber(trimmed, false);
    if (!trimmed.empty() && scan.length == trimmed.size() && scan.separator) {
        throw TUsageError(Quoted(text) + u" is not a whole number: " + std::u16string(what) +
                          u" is written without a decimal point or comma");
    }
    return ReadLabNumber(text);
}

std::u16string ScaledNumberText(std::u16string_view text, int places) {
    if (places == 0) {
        return std::u16string(text);
    }
    const std::size_t mark = text.find_first_of(u"eE");
    long long exponent = 0;
    if (mark != std::u16string_view::npos) {
        std::size_t i = mark + 1;
        const bool negative = i < text.size() && text[i] == u'-';
        i += i < text.size() && (text[i] == u'-' || text[i] == u'+') ? 1 : 0;
        // Exponents past a billion are as far out of range as any: capped, never wrapped.
        for (; i < text.size(); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - u'0'), 1'000'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    std::u16string scaled(text.substr(0, mark));
    scaled += u'e';
    for (const char c : std::to_string(exponent + places)) {
        scaled += static_cast<char16_t>(c);
    }
    return scaled;
}

TLabNumber ScaledNumber(const TLabNumber& number, int places) {
    if (places == 0) {
        return number;
    }
    const std::u16string scaled = ScaledNumberText(number.text, places);
    const TNumberScan scan = ScanNumber(scaled, false);
    TLabNumber result{ValueOf(scaled, number.text, scan.nonZeroDigit), scaled};
    std::u16string general = FormatGeneralNumber(result.value);
    if (ParseLenientNumber(general) == result.value) {
        result.text = std::move(general);
    }
    return result;
}

} // namespace brelvix

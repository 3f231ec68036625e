// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/LabNumber.h"

#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"

#include <cfloat>
#include <cmath>

namespace brelvix {

namespace {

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

std::size_t SkipDigits(std::u16string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

} // namespace

std::size_t LabNumberLength(std::u16string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    const std::size_t mantissaStart = i;
    i = SkipDigits(text, i);
    // Digits on both sides of the separator are added up, so "5." and ".5" pass, while "." or a
    // lone sign gives 0.
    std::size_t digits = i - mantissaStart;
    if (i < text.size() && IsDecimalSeparator(text[i])) {
        const std::size_t fractionStart = i + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionStart);
        digits += fractionEnd - fractionStart;
        i = fractionEnd;
    }
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only with at least one digit, as in the lenient rule.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            ++j;
        }
        const std::size_t exponentEnd = SkipDigits(text, j);
        // Without exponent digits i stays in front of the e: "2e" and "2e+" both have length 1.
        if (exponentEnd > j) {
            i = exponentEnd;
        }
    }
    return i;
}

TLabNumber ReadLabNumber(std::u16string_view text) {
    if (text.empty() || LabNumberLength(text) != text.size()) {
        throw TUsageError(Quoted(text) + u" is not a number");
    }
    TLabNumber number{0, std::u16string(text)};
    bool nonZeroDigit = false;
    for (char16_t& c : number.text) {
        if (c == u',') {
            c = u'.';
        } else if (c == u'e' || c == u'E') {
            // Exponent digits must not count as non-zero: "0e5" is a true zero, not a number too
            // small to represent.
            break;
        } else if (c >= u'1' && c <= u'9') {
            nonZeroDigit = true;
        }
    }
    number.value = ParseLenientNumber(number.text);
    if (!std::isfinite(number.value)) {
        throw TUsageError(Quoted(text) + u" is beyond the range of a double");
    }
    // A tiny number read as zero, or with fewer digits than a double keeps, would silently
    // become another number.
    if (nonZeroDigit && std::fabs(number.value) < DBL_MIN) {
        throw TUsageError(Quoted(text) + u" is too small to represent");
    }
    return number;
}

} // namespace brelvix

/*
 * Checks the number syntax by hand and leaves the conversion to ParseLenientNumber.
 * BenchNumberLength measures the longest numeric beginning, and ReadBenchNumber accepts a text
 * only if that length covers all of it, so blanks and trailing characters are refused before
 * parsing.
 */
#include "bench_calc/BenchNumber.h"

#include "bench_calc/CalculationError.h"
#include "conversion/NumberText.h"

#include <cmath>

namespace brelvix {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::size_t SkipDigits(std::u16string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

} // namespace

std::size_t BenchNumberLength(std::u16string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    const std::size_t mantissaStart = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - mantissaStart;
    if (i < text.size() && text[i] == u'.') {
        const std::size_t fractionStart = i + 1;
        const std::size_t fractionEnd = SkipDigits(text, fractionStart);
        digits += fractionEnd - fractionStart;
        i = fractionEnd;
    }
    // Digits on either side of the point count, so "5." and ".5" pass while "." and "+" give 0.
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only with at least one digit, as in the lenient rule.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // j looks ahead while i stays at the end of the mantissa: "5e+" gives length 1, "5e-3"
        // gives 4.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            ++j;
        }
        const std::size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd > j) {
            i = exponentEnd;
        }
    }
    return i;
}

double ReadBenchNumber(std::u16string_view text) {
    // An empty text needs its own test, since its length 0 would equal its size.
    if (text.empty() || BenchNumberLength(text) != text.size()) {
        throw TUsageError(u"'" + std::u16string(text) + u"' is not a number");
    }
    const double value = ParseLenientNumber(text);
    if (!std::isfinite(value)) {
        throw TUsageError(u"'" + std::u16string(text) + u"' is beyond the range of a double");
    }
    return value;
}

} // namespace brelvix

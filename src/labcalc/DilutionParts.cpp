// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/DilutionParts.h"

#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace brelvix {

namespace {

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

// The "+" between two numbers: not a sign at the start, nor one of an exponent ("1e+3").
std::size_t PlusBetween(std::u16string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == u'+' && text[i - 1] != u'e' && text[i - 1] != u'E') {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// The places after the decimal point that a typed number's text holds: "1.0000001" 7,
// "2.5e-3" 4, "1e3" none.
int DecimalPlaces(std::u16string_view text) {
    const std::size_t mark = text.find_first_of(u"eE");
    const std::u16string_view mantissa = text.substr(0, mark);
    const std::size_t point = mantissa.find(u'.');
    int places = point == mantissa.npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (mark != text.npos) {
        int exponent = 0;
        bool negative = false;
        for (const char16_t c : text.substr(mark + 1)) {
            if (c == u'-') {
                negative = true;
            } else if (c >= u'0' && c <= u'9') {
                exponent = std::min(exponent * 10 + (c - u'0'), 100000);
            }
        }
        places += negative ? exponent : -exponent;
    }
    return std::max(places, 0);
}

// A part made of two typed ones, written as a line writes a number. The sum or difference
// of two decimals has no more places than the finer of them, so it is rounded to those:
// 1.0000001 − 1 is 1E-07 parts, not the 1.00000000058387E-07 of their binary difference.
TLabNumber Computed(long double value, const TLabNumber& a, const TLabNumber& b) {
    // Powers of ten up to 10^27 are exact in extended precision.
    const int places = std::max(DecimalPlaces(a.text), DecimalPlaces(b.text));
    if (places <= 27) {
        const long double power = ScaleByPowerOfTen(1, places);
        value = std::round(value * power) / power;
    }
    const double fitted = FitToDouble(value, false, u"the number of parts");
    return {fitted, FormatGeneralNumber(fitted)};
}

TLabNumber ReadPart(std::u16string_view text, std::u16string_view typed) {
    try {
        return ReadLabNumber(text);
    } catch (const TUsageError&) {
        throw TUsageError(Quoted(typed) +
                          u" is not a dilution (1:10 is one part stock in ten parts in all, "
                          u"1+9 one part stock and nine of diluent, 10 the same as 1:10)");
    }
}

std::u16string Parts(const TLabNumber& number) {
    return number.text + (number.value == 1 ? u" part" : u" parts");
}

// A part's decimal text (a point, "e", "-", as TLabNumber writes it) read in extended
// precision; its double where the text is none of that.
long double Extended(const TLabNumber& number) {
    std::string ascii;
    for (const char16_t c : number.text) {
        if (c > 0x7f) {
            return number.value;
        }
        ascii.push_back(static_cast<char>(c));
    }
    if (!ascii.empty() && ascii.front() == '+') {
        ascii.erase(0, 1);
    }
    long double value = 0;
    const char* end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    return error == std::errc() && stop == end ? value : number.value;
}

} // namespace

long double TDilutionParts::Factor() const {
    return Extended(total) / Extended(stock);
}

std::u16string TDilutionParts::Words() const {
    return Parts(stock) + u" stock in " + Parts(total) + u" total (" + stock.text + u"+" +
           diluent.text + u")";
}

TDilutionParts ReadDilutionParts(std::u16string_view typed) {
    const std::u16string_view text = TrimBlanks(typed);
    TDilutionParts parts{{1, u"1"}, {}, {}};
    if (const std::size_t colon = text.find(u':'); colon != text.npos) {
        parts.stock = ReadPart(text.substr(0, colon), typed);
        parts.total = ReadPart(text.substr(colon + 1), typed);
    } else if (const std::size_t plus = PlusBetween(text); plus != text.npos) {
        parts.stock = ReadPart(text.substr(0, plus), typed);
        parts.diluent = ReadPart(text.substr(plus + 1), typed);
    } else {
        parts.total = ReadPart(text, typed);
    }
    const bool diluentGiven = !parts.diluent.text.empty();
    if (!(parts.stock.value > 0)) {
        throw TCalculationError(u"a dilution needs more than 0 parts of stock");
    }
    if (diluentGiven) {
        if (parts.diluent.value < 0) {
            throw TCalculationError(u"the parts of diluent cannot be negative");
        }
        parts.total = Computed(static_cast<long double>(parts.stock.value) + parts.diluent.value,
                               parts.stock, parts.diluent);
    } else {
        if (parts.total.value < parts.stock.value) {
            throw TCalculationError(u"a dilution of " + parts.stock.text + u":" + parts.total.text +
                                    u" has fewer parts in all than of stock (1:10 is one part "
                                    u"stock in ten parts in all)");
        }
        parts.diluent = Computed(static_cast<long double>(parts.total.value) - parts.stock.value,
                                 parts.stock, parts.total);
    }
    return parts;
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FormFields.h"

#include "conversion/DigitString.h"
#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/DisplayUnit.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

#include <algorithm>
#include <vector>

namespace brelvix::forms {

namespace {

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

// Folds only A to Z. Any other letter, such as the µ of a unit, passes unchanged and has to match
// exactly.
char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Both ends are given to std::equal, so texts of different lengths are unequal and a mere
// beginning of a choice does not match.
bool SameLetters(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

// Takes off the blank U+0020 alone, so a tab stays and is left for the readers to judge. The
// result is a view into the caller's text, empty if that was all blanks.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    return text;
}

// A number and what follows it, blanks between left out.
struct TNumberAndRest {
    std::u16string_view number;
    std::u16string_view rest;
};
// "1500 µM" gives "1500" and "µM", as does "1500µM". A part that is absent comes back empty, which
// the callers test before they read it. Both parts are views into the typed text and must not
// outlive it.
TNumberAndRest SplitNumber(std::u16string_view typed) {
    typed = Trimmed(typed);
    const std::size_t length = LabNumberLength(typed);
    return {typed.substr(0, length), Trimmed(typed.substr(length))};
}

} // namespace

// Returns the spec's own spelling and not the typed one, so a caller may compare the result
// exactly. The view lives as long as the text behind the spec's choices.
std::u16string_view ReadChoice(const TFieldSpec& spec, std::u16string_view typed,
                               std::u16string_view what) {
    for (const std::u16string_view choice : spec.choices) {
        if (SameLetters(choice, typed)) {
            return choice;
        }
    }
    std::u16string list;
    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
        // No separator before the first choice, " or " before the last and ", " before the others;
        // two choices give "a or b".
        list += i == 0 ? u"" : (i + 1 == spec.choices.size() ? u" or " : u", ");
        list += spec.choices[i];
    }
    throw TUsageError(u"unknown " + std::u16string(what) + u" " + Quoted(typed) + u" (" + list +
                      u")");
}

TLabNumber ReadMillimolar(std::u16string_view typed) {
    const TNumberAndRest parts = SplitNumber(typed);
    if (parts.rest.empty()) {
        return ReadLabNumber(typed);
    }
    if (parts.number.empty()) {
        throw TUsageError(Quoted(typed) + u" is not a concentration (a number in mM, or with a "
                                          u"unit: 1.5mM)");
    }
    // The exponent is relative to M, hence the 3 added below to reach mM: 1500 µM has -6, so 1500
    // is scaled by 10^-3 to 1.5.
    const TLabUnit unit = ReadLabUnit(parts.rest, {TQuantityKind::Molarity});
    const TLabNumber number = ReadLabNumber(parts.number);
    // In mM; the text says what was typed, so the line shows the user's own unit turned mM.
    const long double millimolar = ScaleByPowerOfTen(number.value, unit.exponent + 3);
    // Whether the typed number was zero is passed along so that a true 0 can be told from a tiny
    // value that became 0 in a double.
    const double value = FitToDouble(millimolar, number.value != 0, u"the concentration");
    return {value, FormatGeneralNumber(value)};
}

long double TMolar::Molar() const {
    return ScaleByPowerOfTen(number.value, unit.exponent);
}

// Unlike ReadMillimolar, this has no default unit, so a bare number is refused. The braces
// evaluate in order: a bad number is reported before a bad unit.
TMolar ReadMolar(std::u16string_view typed) {
    const TNumberAndRest parts = SplitNumber(typed);
    if (parts.number.empty() || parts.rest.empty()) {
        throw TUsageError(Quoted(typed) + u" is not a concentration with its unit (e.g. 250nM)");
    }
    return {ReadLabNumber(parts.number), ReadLabUnit(parts.rest, {TQuantityKind::Molarity})};
}

TPath ReadPath(std::u16string_view typed) {
    const TNumberAndRest parts = SplitNumber(typed);
    // The unit is looked up without throwing, so an unknown unit, a missing one and one of another
    // kind all end in the same message about path lengths.
    const auto unit = FindLabUnit(parts.rest);
    if (parts.number.empty() || !unit || unit->kind != TQuantityKind::Length) {
        throw TUsageError(Quoted(typed) + u" is not a path length (a number and one of " +
                          AcceptedUnits({TQuantityKind::Length}) + u": 1 cm, 1mm)");
    }
    return {ReadLabNumber(parts.number), *unit};
}

long double TDensity::GramsPerLitre() const {
    // The typed digits moved, not the double multiplied: 1.19 g/ml is 1190 g/l exactly, as
    // 1.19 × 1000 in binary is not.
    return ScaledNumber(number, unit.exponent).value;
}

namespace {

std::u16string DensityFault(std::u16string_view typed) {
    return Quoted(typed) + u" is not a density (a number and a unit of mass per volume: 1.19 g/ml)";
}

TDensity CheckedDensity(TDensity density) {
    // Negated rather than written as <= 0, so that a NaN is refused too. Both ReadDensity
    // overloads pass through here.
    if (!(density.number.value > 0)) {
        throw TCalculationError(u"the density must be above 0");
    }
    return density;
}

} // namespace

TDensity ReadDensity(std::u16string_view typed) {
    const TNumberAndRest parts = SplitNumber(typed);
    const auto unit = FindLabUnit(parts.rest);
    if (parts.number.empty() || !unit || unit->kind != TQuantityKind::MassConcentration) {
        throw TUsageError(DensityFault(typed));
    }
    return CheckedDensity({ReadLabNumber(parts.number), *unit});
}

// The unit is checked before the number is read, so if both are wrong the message is about the
// unit. Neither text is trimmed here.
TDensity ReadDensity(std::u16string_view number, std::u16string_view unit) {
    const auto read = FindLabUnit(unit);
    if (!read || read->kind != TQuantityKind::MassConcentration) {
        throw TUsageError(u"the unit " + Quoted(unit) +
                          u" is no density's (a unit of mass per volume: g/ml, kg/l, g/l)");
    }
    return CheckedDensity({ReadLabNumber(number), *read});
}

TSequence ReadSequenceField(const TFormInputs& inputs, bool rna) {
    return ReadSequence(inputs.Get(TField::Sequence), rna ? TStrandKind::Rna : TStrandKind::Dna);
}

TWrittenValue WriteInDisplayUnit(const TScaledValue& value, TQuantityKind kind,
                                 bool fromNonZeroInputs, std::u16string_view what) {
    // The first spelling of each prefix, largest first.
    std::vector<int> exponents;
    // Runs parallel to exponents: the same index gives a prefix's power of ten and its spelling.
    std::vector<std::u16string_view> texts;
    for (const std::u16string_view text : LabUnitTexts({kind})) {
        // Dereferenced unchecked, which relies on every text that LabUnitTexts lists being known
        // to FindLabUnit.
        const int exponent = FindLabUnit(text)->exponent;
        if (std::find(exponents.begin(), exponents.end(), exponent) == exponents.end()) {
            exponents.push_back(exponent);
            texts.push_back(text);
        }
    }
    // The exponent chosen must be one of the list, since the search below turns it back into an
    // index that is used unchecked.
    const int exponent = DisplayExponent(exponents, [&](int e) { return value.In(e); });
    const auto index = static_cast<std::size_t>(
        std::find(exponents.begin(), exponents.end(), exponent) - exponents.begin());
    return {FitToDouble(value.In(exponent), fromNonZeroInputs, what), std::u16string(texts[index])};
}

// The exponent counts the digits before the point: 61.1 has digits 6, 1, 1 and exponent 2, so two
// go before the point and the one at index 2 after it.
std::u16string FormatTenths(double value) {
    const TDigitString d = MakeDigitString(value, 1, 18);
    std::u16string text = d.negative ? u"-" : u"";
    if (d.count > 0 && d.exponent >= 1) {
        for (int i = 0; i < d.exponent; ++i) {
            // Places beyond the stored digits are written as zeros, so a whole number keeps its
            // length.
            text += static_cast<char16_t>(u'0' + (i < d.count ? d.digits[i] : 0));
        }
    } else {
        text += u'0';
    }
    text += u'.';
    const int tenth = d.exponent; // the index of the first decimal digit
    // A negative exponent means the tenth is a leading zero that is not stored; the bounds test
    // writes 0 for it, as for a value without digits.
    text += static_cast<char16_t>(
        u'0' + (d.count > 0 && tenth >= 0 && tenth < d.count ? d.digits[tenth] : 0));
    return text;
}

std::u16string Written(double value) {
    return FormatGeneralNumber(value);
}

} // namespace brelvix::forms

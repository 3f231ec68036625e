// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/ResultLine.h"

#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberText.h"

#include <array>
#include <cmath>
#include <optional>

namespace brelvix {

using namespace std::string_view_literals;

namespace {

// Converts an amount from one laboratory unit to another and puts the outcome in one line of text.
// ComputeResult passes its texts to ComputeResultValue, which parses the numbers, turns the unit
// prefixes into a ratio and lets the compound name choose a rule table. ApplyRules finds the rule
// for the two base units and Evaluate computes it. A failure travels up as an empty optional until
// ComputeResult gives it a status and a text. No state is kept between calls.
constexpr long double kDoubleStrandedFactor = 616;
constexpr long double kSingleStrandedFactor = 308;
// Mean mass of the four ribonucleotide residues (AMP, CMP, GMP, UMP less water) in a chain.
// A double like every other operand, so the rule sees the value the other factors would.
constexpr long double kRnaFactor = 321.47;

// The sizes are compared first, which keeps b[i] in range below. Characters outside a to z must
// match exactly.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

// Strips units up to U+0020, tabs and line breaks included; a no-break space stays. The result is
// a view into the caller's text.
std::u16string_view TrimControlAndBlanks(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The divisor 10^n of a unit's prefix character, if it has one.
std::optional<long double> PrefixDivisor(std::u16string_view unit) {
    if (unit.empty()) {
        return std::nullopt;
    }
    // The first character counts as a prefix whatever follows it, so a unit without one needs its
    // blank: " moles" has no divisor, but "moles" would give 1000 and leave the base "oles".
    switch (unit.front()) {
    case u'm':
        return 1e3L;
    // Unicode has two characters that look like this, U+00B5 and U+03BC; the unit lists must use
    // the one written here.
    case u'µ':
        return 1e6L;
    case u'n':
        return 1e9L;
    case u'p':
        return 1e12L;
    case u'f':
        return 1e15L;
    case u'a':
        return 1e18L;
    default:
        return std::nullopt;
    }
}

// The base unit: from the second character on, at most 100 characters, trimmed.
std::u16string_view BaseUnit(std::u16string_view unit) {
    return unit.empty() ? unit : TrimControlAndBlanks(unit.substr(1, 100));
}

// Amount, weight or length, prefix ratio and nucleic-acid factor, in that order.
// ComputeResultValue fills them by position, so swapping two members would still compile and give
// wrong results.
struct TOperands {
    long double p, q, r, b;
};

// The conversion rules. Each expression is evaluated strictly left to right in extended
// precision; a zero divisor (x ÷ 0 and 0 ÷ 0 alike) is a failure.
enum class TRule {
    PTimesR,
    PDivQTimesR,
    PDiv10TimesR,
    PTimes10TimesR,
    TenPDivQTimesR,
    QTimesPTimesR,
    QTimesPDiv10TimesR,
    PDivQTimesRDivB,
    PTimesQTimesRTimesB
};

struct TRuleEntry {
    std::u16string_view from, to;
    TRule rule;
};

// 1 % counts as 10 g/l here, hence the tens: 5 % becomes 50 g/l.
constexpr std::array<TRuleEntry, 9> kCompoundRules = {{
    {u"g/l"sv, u"g/l"sv, TRule::PTimesR},
    {u"g/l"sv, u"M"sv, TRule::PDivQTimesR},
    {u"g/l"sv, u"%"sv, TRule::PDiv10TimesR},
    {u"%"sv, u"%"sv, TRule::PTimesR},
    {u"%"sv, u"g/l"sv, TRule::PTimes10TimesR},
    {u"%"sv, u"M"sv, TRule::TenPDivQTimesR},
    {u"M"sv, u"M"sv, TRule::PTimesR},
    {u"M"sv, u"g/l"sv, TRule::QTimesPTimesR},
    {u"M"sv, u"%"sv, TRule::QTimesPDiv10TimesR},
}};

// For 1 µg of double-stranded DNA with 1000 base pairs, the prefixes of µg and µmoles cancel to a
// ratio of 1, and 1 / 1000 * 1 / 616 gives about 1.623E-6 µmoles.
constexpr std::array<TRuleEntry, 4> kNucleicAcidRules = {{
    {u"g"sv, u"g"sv, TRule::PTimesR},
    {u"moles"sv, u"moles"sv, TRule::PTimesR},
    {u"g"sv, u"moles"sv, TRule::PDivQTimesRDivB},
    {u"moles"sv, u"g"sv, TRule::PTimesQTimesRTimesB},
}};

// Only the rules that divide by q or b reject a zero there. A weight of 0 thus fails from g/l to
// M, gives 0 from M to g/l, and does not matter from g/l to g/l.
std::optional<long double> Evaluate(TRule rule, const TOperands& o) {
    switch (rule) {
    case TRule::PTimesR:
        return o.p * o.r;
    case TRule::PDivQTimesR:
        if (o.q == 0) {
            return std::nullopt;
        }
        return o.p / o.q * o.r;
    case TRule::PDiv10TimesR:
        return o.p / 10 * o.r;
    case TRule::PTimes10TimesR:
        return o.p * 10 * o.r;
    case TRule::TenPDivQTimesR:
        if (o.q == 0) {
            return std::nullopt;
        }
        return 10 * o.p / o.q * o.r;
    case TRule::QTimesPTimesR:
        return o.q * o.p * o.r;
    case TRule::QTimesPDiv10TimesR:
        return o.q * o.p / 10 * o.r;
    case TRule::PDivQTimesRDivB:
        if (o.q == 0 || o.b == 0) {
            return std::nullopt;
        }
        return o.p / o.q * o.r / o.b;
    case TRule::PTimesQTimesRTimesB:
        return o.p * o.q * o.r * o.b;
    }
    return std::nullopt;
}

// The value of the key "<from> -> <to>" in the table; 1 for a key that it does not list.
// The bases are trimmed, so comparing them pairwise is the same as comparing whole keys.
template <std::size_t N>
std::optional<long double> ApplyRules(const std::array<TRuleEntry, N>& rules,
                                      std::u16string_view from, std::u16string_view to,
                                      const TOperands& operands) {
    for (const TRuleEntry& entry : rules) {
        if (entry.from == from && entry.to == to) {
            return Evaluate(entry.rule, operands);
        }
    }
    return 1.0L;
}

// With amount 5.844, weight 58.44, source " g/l" and target "mM", the blank leaves the ratio at 1,
// the target's m raises it to 1000, and 5.844 / 58.44 * 1000 gives 100.
std::optional<double> ComputeResultValue(std::u16string_view compoundName,
                                         std::u16string_view amountText,
                                         std::u16string_view weightText,
                                         std::u16string_view sourceUnit,
                                         std::u16string_view targetUnit) {
    const double p = ParseLenientNumber(amountText);
    const double q = ParseLenientNumber(weightText);
    if (!std::isfinite(p) || !std::isfinite(q)) {
        return std::nullopt;
    }
    double r = 1;
    if (const auto divisor = PrefixDivisor(sourceUnit)) {
        // The ratio is rounded to double after each of the two steps; keeping it in extended
        // precision could change the last digits of a result.
        r = static_cast<double>(r / *divisor);
    }
    if (const auto divisor = PrefixDivisor(targetUnit)) {
        r = static_cast<double>(r * *divisor);
    }
    const std::u16string_view type = GetNucleicAcidType(compoundName);
    // An ordinary compound gets the factor 0 here, which no rule in its table reads.
    const TOperands operands{p, q, r, NucleicAcidFactor(type)};
    const std::u16string_view from = BaseUnit(sourceUnit);
    const std::u16string_view to = BaseUnit(targetUnit);
    const auto a = type.empty() ? ApplyRules(kCompoundRules, from, to, operands)
                                : ApplyRules(kNucleicAcidRules, from, to, operands);
    if (!a) {
        return std::nullopt;
    }
    // The finite test has to follow the cast: where long double is wider than double, a product
    // can be finite before it and infinite after.
    const double result = static_cast<double>(*a);
    if (!std::isfinite(result)) {
        return std::nullopt;
    }
    return result;
}

} // namespace

std::u16string_view GetNucleicAcidType(std::u16string_view compoundName) {
    if (EqualsIgnoringAsciiCase(compoundName, u"DNA (double-stranded)"sv))
        return u"dsDNA"sv;
    if (EqualsIgnoringAsciiCase(compoundName, u"DNA (single-stranded)"sv))
        return u"ssDNA"sv;
    if (EqualsIgnoringAsciiCase(compoundName, u"RNA"sv))
        return u"RNA"sv;
    return {};
}

// Expects the exact spelling that GetNucleicAcidType returns; "DSDNA" would give 0.
long double NucleicAcidFactor(std::u16string_view type) {
    if (type == u"dsDNA"sv)
        return kDoubleStrandedFactor;
    if (type == u"ssDNA"sv)
        return kSingleStrandedFactor;
    if (type == u"RNA"sv)
        return kRnaFactor;
    return 0;
}

TResult ComputeResult(std::u16string_view compoundName, std::u16string_view amountText,
                      std::u16string_view weightText, std::u16string_view sourceUnit,
                      std::u16string_view targetUnit) {
    if (compoundName.empty()) {
        return {TResultStatus::NoCompound, 0, std::u16string(kNoCompoundText)};
    }
    try {
        const auto value =
            ComputeResultValue(compoundName, amountText, weightText, sourceUnit, targetUnit);
        if (!value) {
            return {TResultStatus::MissingParameter, 0, std::u16string(kMissingParameterText)};
        }
        // Trimmed for display only. The calculation above needs the untrimmed units, because their
        // leading blank marks the empty prefix slot.
        const std::u16string_view source = TrimControlAndBlanks(sourceUnit);
        const std::u16string_view target = TrimControlAndBlanks(targetUnit);
        // A number such as 1.23456789012345E-100 takes 21 characters, and the separators take 7 of
        // the 8 added below. The sum only saves reallocations; a longer line would still fit.
        constexpr std::size_t kLongestNumber = 24;
        TResult result{TResultStatus::Value, *value, {}};
        std::u16string& line = result.line;
        line.reserve(compoundName.size() + amountText.size() + source.size() + target.size() +
                     kLongestNumber + 8);
        // The amount appears as it was typed, not as it was parsed: "5x" stays "5x" although the
        // value is computed from 5.
        line.append(compoundName).append(u": "sv).append(amountText).append(u" "sv).append(source);
        line.append(u"\t=\t"sv);
        AppendGeneralNumber(line, *value);
        line.append(u" "sv).append(target);
        return result;
    } catch (...) {
        // Running out of memory inside the guarded unit gives the same text as the rest.
        return {TResultStatus::MissingParameter, 0, std::u16string(kMissingParameterText)};
    }
}

std::u16string BuildResultLine(std::u16string_view compoundName, std::u16string_view amountText,
                               std::u16string_view weightText, std::u16string_view sourceUnit,
                               std::u16string_view targetUnit) {
    return ComputeResult(compoundName, amountText, weightText, sourceUnit, targetUnit).line;
}

} // namespace brelvix

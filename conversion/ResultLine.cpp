/*
 * Turns a compound name, two number texts and two unit texts into one line of text.
 * BuildResultLine checks the name and lays out the line, while ComputeResultValue parses the
 * numbers, reduces the two unit prefixes to one scale and hands everything to one of two rule
 * tables, chosen by whether the name is a nucleic acid. A step that cannot give a finite value
 * returns nullopt, which ends as the missing-parameter text. Nothing is kept between calls.
 */
#include "conversion/ResultLine.h"

#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberText.h"

#include <array>
#include <cmath>
#include <optional>

namespace brelvix {

namespace {

constexpr long double kDoubleStrandedFactor = 616;
constexpr long double kSingleStrandedFactor = 308;
// Mean mass of the four ribonucleotide residues (AMP, CMP, GMP, UMP less water) in a chain.
constexpr long double kRnaFactor = 321.47L;

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Other characters, accented letters included, must match exactly.
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string_view TrimControlAndBlanks(std::u16string_view text) {
    // The comparison takes in tabs and line breaks along with the blank; a no-break space (U+00A0)
    // lies above it and stays.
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
    switch (unit.front()) {
    case u'm':
        return 1e3L;
    // This is the micro sign U+00B5; the Greek letter mu, U+03BC, would fall through to the
    // default.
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
    // The first character is dropped even when it is no prefix, so an unprefixed unit needs a
    // filler there: " g/l" gives "g/l", but "g/l" gives "/l", which no rule lists.
    return unit.empty() ? unit : TrimControlAndBlanks(unit.substr(1, 100));
}

// p is the amount, q the weight text's number, r the scale between the two prefixes and b the
// nucleic-acid factor, which is 0 for other compounds.
struct TOperands {
    long double p, q, r, b;
};

// Each rule is evaluated strictly left to right in extended precision. A zero divisor
// (x ÷ 0 and 0 ÷ 0 alike) gives nullopt; a key that no rule lists gives 1.
std::optional<long double> EvaluateCompoundRule(std::u16string_view from, std::u16string_view to,
                                                const TOperands& o) {
    if (from == u"g/l" && to == u"g/l") return o.p * o.r;
    if (from == u"g/l" && to == u"M") {
        // Only rules that divide by q reject a zero; the others still give a value.
        if (o.q == 0) return std::nullopt;
        return o.p / o.q * o.r;
    }
    // One percent counts as 10 g/l, hence the 10 in each rule that crosses between "%" and another
    // unit.
    if (from == u"g/l" && to == u"%") return o.p / 10 * o.r;
    if (from == u"%" && to == u"%") return o.p * o.r;
    if (from == u"%" && to == u"g/l") return o.p * 10 * o.r;
    if (from == u"%" && to == u"M") {
        if (o.q == 0) return std::nullopt;
        return 10 * o.p / o.q * o.r;
    }
    if (from == u"M" && to == u"M") return o.p * o.r;
    if (from == u"M" && to == u"g/l") return o.q * o.p * o.r;
    if (from == u"M" && to == u"%") return o.q * o.p / 10 * o.r;
    return 1.0L;
}

// Here q acts as the chain length, so q * b is the molar mass. For 1 µg of dsDNA with q = 1000 in
// pmoles, r is 1e6 and the result 1 / 1000 * 1e6 / 616, about 1.62.
std::optional<long double> EvaluateNucleicAcidRule(std::u16string_view from,
                                                   std::u16string_view to, const TOperands& o) {
    if (from == u"g" && to == u"g") return o.p * o.r;
    if (from == u"moles" && to == u"moles") return o.p * o.r;
    if (from == u"g" && to == u"moles") {
        if (o.q == 0 || o.b == 0) return std::nullopt;
        return o.p / o.q * o.r / o.b;
    }
    if (from == u"moles" && to == u"g") return o.p * o.q * o.r * o.b;
    return 1.0L;
}

std::optional<double> ComputeResultValue(std::u16string_view compoundName,
                                         std::u16string_view amountText,
                                         std::u16string_view weightText,
                                         std::u16string_view sourceUnit,
                                         std::u16string_view targetUnit) {
    const double p = ParseLenientNumber(amountText);
    const double q = ParseLenientNumber(weightText);
    // Stops an infinite operand before it reaches the rules.
    if (!std::isfinite(p) || !std::isfinite(q)) {
        return std::nullopt;
    }
    // Dividing by the source's divisor and multiplying by the target's gives the scale: from mg/l
    // to µM it is 1 / 1e3 * 1e6 = 1000, so 5 mg/l at weight 100 gives 5 / 100 * 1000 = 50 µM.
    double r = 1;
    if (const auto divisor = PrefixDivisor(sourceUnit)) {
        r = static_cast<double>(r / *divisor);
    }
    if (const auto divisor = PrefixDivisor(targetUnit)) {
        r = static_cast<double>(r * *divisor);
    }
    const std::u16string_view type = GetNucleicAcidType(compoundName);
    const TOperands operands{p, q, r, NucleicAcidFactor(type)};
    const std::u16string_view from = BaseUnit(sourceUnit);
    const std::u16string_view to = BaseUnit(targetUnit);
    const auto a = type.empty() ? EvaluateCompoundRule(from, to, operands)
                                : EvaluateNucleicAcidRule(from, to, operands);
    if (!a) {
        return std::nullopt;
    }
    const double result = static_cast<double>(*a);
    // A long double can hold values beyond the range of a double, so the narrowed result needs its
    // own check.
    if (!std::isfinite(result)) {
        return std::nullopt;
    }
    return result;
}

} // namespace

// The results view string literals, so they outlive the argument, and they are the exact keys that
// NucleicAcidFactor compares.
std::u16string_view GetNucleicAcidType(std::u16string_view compoundName) {
    if (EqualsIgnoringAsciiCase(compoundName, u"DNA (double-stranded)")) return u"dsDNA";
    if (EqualsIgnoringAsciiCase(compoundName, u"DNA (single-stranded)")) return u"ssDNA";
    if (EqualsIgnoringAsciiCase(compoundName, u"RNA")) return u"RNA";
    return {};
}

long double NucleicAcidFactor(std::u16string_view type) {
    if (type == u"dsDNA") return kDoubleStrandedFactor;
    if (type == u"ssDNA") return kSingleStrandedFactor;
    if (type == u"RNA") return kRnaFactor;
    return 0;
}

std::u16string BuildResultLine(std::u16string_view compoundName, std::u16string_view amountText,
                               std::u16string_view weightText, std::u16string_view sourceUnit,
                               std::u16string_view targetUnit) {
    // Tested first, so an empty name wins over bad numbers.
    if (compoundName.empty()) {
        return std::u16string(kNoCompoundText);
    }
    try {
        const auto value =
            ComputeResultValue(compoundName, amountText, weightText, sourceUnit, targetUnit);
        if (!value) {
            return std::u16string(kMissingParameterText);
        }
        const std::u16string number = FormatGeneralNumber(*value);
        const std::u16string_view source = TrimControlAndBlanks(sourceUnit);
        const std::u16string_view target = TrimControlAndBlanks(targetUnit);
        std::u16string line;
        // The fixed pieces take 2 + 1 + 3 + 1 = 7 characters, so 8 spare ones avoid a
        // reallocation.
        line.reserve(compoundName.size() + amountText.size() + source.size() + number.size() +
                     target.size() + 8);
        line.append(compoundName).append(u": ").append(amountText).append(u" ").append(source);
        line.append(u"\t=\t").append(number).append(u" ").append(target);
        return line;
    } catch (...) {
        // Running out of memory inside the guarded unit gives the same text as the rest.
        return std::u16string(kMissingParameterText);
    }
}

} // namespace brelvix

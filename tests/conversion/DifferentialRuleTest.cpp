// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The conversion arithmetic of the result line against an exact evaluation: every operation
// of a rule rounded as the extended format rounds, the result rounded once to double, the
// prefix factor rounded to double after each step.
#include "ExactReference.h"
#include "conversion/ResultLine.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

using namespace brelvix;
using namespace brelvix::reference;

namespace {

// A signed value through one extended operation.
mpq_class Extended(const mpq_class& value) {
    // RoundToBinary looks for its exponent by comparing with powers of two and would not end for a
    // negative value, so the magnitude is rounded and the sign put back. Half-to-even rounding is
    // symmetric, so the result is the same.
    const mpq_class magnitude = RoundToExtended(abs(value));
    return sgn(value) < 0 ? mpq_class(-magnitude) : magnitude;
}

// The rules as written for the user, read strictly left to right.
struct TRuleCase {
    std::u16string_view from, to;
    // Single-letter operands, with an operator before each one after the first.
    const char* expression;
};

// The order of operations matters because each one rounds: p/q*r rounds the quotient before r
// comes in, and p*r/q could differ in the last bit.
constexpr TRuleCase kCompoundRules[] = {
    {u"g/l", u"g/l", "p*r"}, {u"g/l", u"M", "p/q*r"}, {u"g/l", u"%", "p/t*r"},
    {u"%", u"%", "p*r"},     {u"%", u"g/l", "p*t*r"}, {u"%", u"M", "t*p/q*r"},
    {u"M", u"M", "p*r"},     {u"M", u"g/l", "q*p*r"}, {u"M", u"%", "q*p/t*r"},
};
constexpr TRuleCase kNucleicAcidRules[] = {
    {u"g", u"g", "p*r"},
    {u"moles", u"moles", "p*r"},
    {u"g", u"moles", "p/q*r/b"},
    {u"moles", u"g", "p*q*r*b"},
};

// The result, or nothing for a division by zero or a value beyond the double range.
std::optional<double> Evaluate(const char* expression, const mpq_class& p, const mpq_class& q,
                               const mpq_class& r, const mpq_class& b) {
    // A letter without a case reads as 10, which is how t gets its value; a new operand needs its
    // own case.
    auto operand = [&](char name) {
        switch (name) {
        case 'p':
            return p;
        case 'q':
            return q;
        case 'r':
            return r;
        case 'b':
            return b;
        default:
            return mpq_class(10);
        }
    };
    // For p/q*r the value starts as p, then c stops at "/q" and at "*r". There is no precedence:
    // each step works on the rounded value so far.
    mpq_class value = operand(expression[0]);
    for (const char* c = expression + 1; *c != '\0'; c += 2) {
        const mpq_class right = operand(c[1]);
        if (*c == '*') {
            value = Extended(value * right);
        } else {
            // GMP cannot divide by zero, so a zero weight under a rule that divides by q must
            // leave here.
            if (sgn(right) == 0) {
                return std::nullopt;
            }
            value = Extended(value / right);
        }
    }
    // Only the final value is held to the double range; an intermediate product beyond it can
    // still be brought back by a later step.
    mpq_class rounded;
    if (!RoundToDouble(abs(value), rounded)) {
        return std::nullopt;
    }
    // A tiny negative value can become -0.0 here, which ReferenceGeneralNumber writes as plain 0.
    return sgn(value) < 0 ? -ToDouble(rounded) : ToDouble(rounded);
}

// The prefix factor: 1 divided by the source's divisor, times the target's, each step
// rounded to double.
mpq_class PrefixFactor(char16_t source, char16_t target) {
    // Gives the power of ten, not the divisor itself: m gives 3, for 10^3. A blank gives 0 and its
    // step is skipped.
    auto divisor = [](char16_t prefix) -> long {
        switch (prefix) {
        case u'm':
            return 3;
        case u'µ':
            return 6;
        case u'n':
            return 9;
        case u'p':
            return 12;
        case u'f':
            return 15;
        case u'a':
            return 18;
        default:
            return 0;
        }
    };
    // From m to µ, 1 / 10^3 is rounded to double, then times 10^6 gives 1000. The factor stays
    // within 10^-18 to 10^18, so the range result of RoundToDouble is not needed.
    mpq_class r(1), rounded;
    if (divisor(source) != 0) {
        RoundToDouble(RoundToExtended(r / mpq_class(PowerOfTen(divisor(source)))), rounded);
        r = rounded;
    }
    if (divisor(target) != 0) {
        RoundToDouble(RoundToExtended(r * mpq_class(PowerOfTen(divisor(target)))), rounded);
        r = rounded;
    }
    return r;
}

// Amounts and weights over a wide range, as the shortest text that reads back to them.
std::string RandomNumberText(std::mt19937_64& random) {
    double value = 0;
    switch (random() % 5) {
    case 0:
        value = static_cast<double>(random() % 100000) / 100;
        break;
    case 1:
        value = 0;
        break;
    default:
        // Magnitudes stay below 2^702, so each text is a finite double, yet the product of two can
        // pass 2^1024 and reach the overflow branch of Evaluate.
        value = std::ldexp(static_cast<double>(random() >> 11),
                           static_cast<int>(random() % 1400) - 750);
        break;
    }
    if (random() % 4 == 0) {
        value = -value;
    }
    char text[32];
    // to_chars writes no terminating zero, so the end pointer it returns sets the length.
    return std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
}

TEST(DifferentialRules, ResultLineValueIsTheExactEvaluationRoundedAsSpecified) {
    std::mt19937_64 random(20261218);
    const char16_t prefixes[] = {u' ', u'm', u'µ', u'n', u'p', u'f', u'a'};
    struct TKind {
        std::u16string name;
        const TRuleCase* rules;
        std::size_t count;
        double factor;
    };
    // The last member is passed to Evaluate as b. It is 0 for the compound because no compound
    // rule uses b.
    const TKind kinds[] = {
        {u"NaCl", kCompoundRules, std::size(kCompoundRules), 0},
        {u"DNA (double-stranded)", kNucleicAcidRules, std::size(kNucleicAcidRules), 616},
        {u"dna (single-stranded)", kNucleicAcidRules, std::size(kNucleicAcidRules), 308},
        {u"RNA", kNucleicAcidRules, std::size(kNucleicAcidRules), 321.47},
    };
    std::size_t checked = 0;
    for (std::size_t i = 0; i < kDifferentialCases / 2; ++i) {
        const TKind& kind = kinds[random() % std::size(kinds)];
        const TRuleCase& rule = kind.rules[random() % kind.count];
        // A percentage takes no prefix. The blank still fills the first character of the unit, so
        // BuildResultLine gets " %" or " g/l".
        const char16_t sourcePrefix = rule.from == u"%" ? u' ' : prefixes[random() % 7];
        const char16_t targetPrefix = rule.to == u"%" ? u' ' : prefixes[random() % 7];
        const std::u16string source = sourcePrefix + std::u16string(rule.from);
        const std::u16string target = targetPrefix + std::u16string(rule.to);
        const std::string amount = RandomNumberText(random);
        const std::string weight = RandomNumberText(random);

        // The texts are read as magnitudes in two roundings, to extended and then to double; the
        // signs follow from the text below.
        mpq_class p, q;
        const bool inRange = RoundToDouble(Extended(abs(DecimalValue(amount))), p) &&
                             RoundToDouble(Extended(abs(DecimalValue(weight))), q);
        ASSERT_TRUE(inRange); // the texts are written from doubles
        if (amount.front() == '-')
            p = -p;
        if (weight.front() == '-')
            q = -q;
        const auto value = Evaluate(rule.expression, p, q, PrefixFactor(sourcePrefix, targetPrefix),
                                    ExactValue(kind.factor));

        // Stays the expected line when Evaluate returns nothing, for a zero divisor and for
        // overflow alike.
        std::u16string expected = u"Error: Missing parameter!";
        if (value) {
            const std::u16string trimmedSource =
                sourcePrefix == u' ' ? std::u16string(rule.from) : source;
            const std::u16string trimmedTarget =
                targetPrefix == u' ' ? std::u16string(rule.to) : target;
            // The amount appears exactly as it was typed in; only the result goes through the
            // general format.
            expected = kind.name + u": " + Widen(amount) + u" " + trimmedSource + u"\t=\t" +
                       Widen(ReferenceGeneralNumber(*value)) + u" " + trimmedTarget;
        }
        ASSERT_EQ(BuildResultLine(kind.name, Widen(amount), Widen(weight), source, target),
                  expected)
            << amount << " " << weight << " " << rule.expression;
        ++checked;
    }
    RecordProperty("checked", static_cast<int>(checked));
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/NumberText.h"
#include "conversion/NumberErrors.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace brelvix;

namespace {

// Tables and loops that fix how number texts are read, written and filtered while typed or pasted.
// Lenient parsing takes whatever valid beginning a text has and falls back to 0, while strict
// parsing throws, with separate error types for bad text and for overflow. Two formats turn
// doubles back into text, and several tests feed their output to the strict parser to prove the
// round trip. Expected values are compared exactly, without tolerance. The last test switches the
// process-wide C locale and puts it back, since the other tests share it.
struct TParseCase {
    std::u16string text;
    double value;
};

class LenientParse : public ::testing::TestWithParam<TParseCase> {};

TEST_P(LenientParse, ReadsValue) {
    EXPECT_EQ(ParseLenientNumber(GetParam().text), GetParam().value)
        << "text: " << ::testing::PrintToString(GetParam().text);
}

// Leading blanks are skipped but a leading tab is not, so " 2.5" gives 2.5 and "\t4" gives 0. An
// exponent without digits is dropped: "1e+" reads as 1. An exponent without digits before it does
// not count either, so "e5" is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LenientParse,
    ::testing::Values(TParseCase{u"", 0}, TParseCase{u".", 0}, TParseCase{u"-", 0},
                      TParseCase{u"   ", 0}, TParseCase{u"1.", 1}, TParseCase{u".5", 0.5},
                      TParseCase{u"2.5", 2.5}, TParseCase{u" 2.5", 2.5},
                      TParseCase{u"12.5e-3", 0.0125}, TParseCase{u"e5", 0},
                      TParseCase{u"1.23456789E10", 12345678900.0}, TParseCase{u"abc", 0},
                      TParseCase{u"-2.5", -2.5}, TParseCase{u"+7", 7},
                      // Texts that break after some digits read as their valid beginning.
                      TParseCase{u"2.5abc", 2.5}, TParseCase{u"2,5", 2}, TParseCase{u"1.2.3", 1.2},
                      TParseCase{u"1e", 1}, TParseCase{u"1e+", 1}, TParseCase{u"3e2x", 300},
                      TParseCase{u"4 ", 4}, TParseCase{u"\t4", 0}, TParseCase{u"1E-400", 0},
                      TParseCase{u"0.1", 0.1}, TParseCase{u"58.44", 58.44},
                      // More digits than any significand: still the nearest value.
                      TParseCase{u"0.1000000000000000055511151231257827021181583404541015625", 0.1},
                      TParseCase{u"1e0000000000000000000000000002", 100}));

TEST(LenientParseTest, MinusZeroIsZeroAndHugeValuesComeBackInfinite) {
    EXPECT_EQ(ParseLenientNumber(u"-0"), 0.0);
    // -0.0 == 0.0 holds for doubles, so the comparison above cannot see the sign; signbit can.
    EXPECT_TRUE(std::signbit(ParseLenientNumber(u"-0")));
    EXPECT_TRUE(std::isinf(ParseLenientNumber(u"1e309")));
    // This is 1 followed by 310 zeros, 1e310: the range must also be judged for plain digits
    // without an exponent. Line for line with it, the 300-zero text further down stays finite.
    EXPECT_TRUE(std::isinf(ParseLenientNumber(u"1" + std::u16string(300, u'0') + u"0000000000")));
    // The exponent here does not fit in 64 bits, so reading it must not wrap round to a small or
    // negative one.
    EXPECT_TRUE(std::isinf(ParseLenientNumber(u"-1e99999999999999999999")));
    EXPECT_EQ(ParseLenientNumber(u"1" + std::u16string(300, u'0')), 1e300);
    // Just above the largest double, but rounding down to it.
    EXPECT_EQ(ParseLenientNumber(u"1.7976931348623158e308"), std::numeric_limits<double>::max());
}

TEST(LenientParseTest, RoundsThroughExtendedPrecision) {
    // Just above 1 + 2^-53: the extended value lands on the halfway point between two
    // doubles, which then rounds to even (1.0); a direct rounding would give 1 + 2^-52.
    const char* text = "1.00000000000000011102230246251565404237";
    // Near 1 the extended format has steps of 2^-63, about 1.1E-19, while the text lies only about
    // 4E-37 above 1 + 2^-53. The first rounding therefore loses that excess, and the second sees
    // an exact tie.
    EXPECT_EQ(ParseLenientNumber(u"1.00000000000000011102230246251565404237"), 1.0);
    EXPECT_EQ(ParseStrictNumber(u"1.00000000000000011102230246251565404237"), 1.0);
    double direct = 0;
    // from_chars rounds once, straight to double, and so serves as the contrast: it proves that
    // the text really tells the two ways of rounding apart.
    std::from_chars(text, text + std::strlen(text), direct);
    EXPECT_EQ(direct, 1.0000000000000002220446049250313);
}

class StrictParse : public ::testing::TestWithParam<TParseCase> {};

TEST_P(StrictParse, ReadsValue) {
    EXPECT_EQ(ParseStrictNumber(GetParam().text), GetParam().value);
}

// Strict parsing still accepts a lone point as 0, blanks on either side and an exponent mark
// without digits. Underflow is no error: 1e-400 quietly becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, StrictParse,
                         ::testing::Values(TParseCase{u".", 0}, TParseCase{u"1 ", 1},
                                           TParseCase{u"  1", 1}, TParseCase{u"1e", 1},
                                           TParseCase{u"1E+", 1}, TParseCase{u"-2.5", -2.5},
                                           TParseCase{u"+.5E1", 5}, TParseCase{u"58.44", 58.44},
                                           TParseCase{u"1.5e-3", 0.0015},
                                           TParseCase{u"1e-400", 0}));

// prefix, count zeros, suffix: long digit texts.
std::u16string WithZeros(std::u16string prefix, std::size_t count, std::u16string_view suffix) {
    // The prefix is a by-value copy, so appending to it leaves the caller's string alone.
    prefix.append(count, u'0');
    prefix.append(suffix);
    return prefix;
}

// The largest double is written 1.79769313486232E308, above the largest double; up to that
// text a value reads as the largest double, so that what the program writes reads back.
constexpr double kLargest = std::numeric_limits<double>::max();
// The limit must hold for the value and not for one spelling of it: the third row shifts the point
// and pads with zeros, and the fourth has 15 digits and 294 zeros, 309 digits in all, which is
// again 1.79769313486232E308.
INSTANTIATE_TEST_SUITE_P(LargestWritten, StrictParse,
                         ::testing::Values(TParseCase{u"1.79769313486232E308", kLargest},
                                           TParseCase{u"-1.79769313486232E308", -kLargest},
                                           TParseCase{u" 0.17976931348623200000e309 ", kLargest},
                                           TParseCase{WithZeros(u"179769313486232", 294, u""),
                                                      kLargest},
                                           TParseCase{u"1.797693134862319999999999e308", kLargest},
                                           TParseCase{u"1.7976931348623158e308", kLargest}));

class StrictRejects : public ::testing::TestWithParam<std::u16string> {};

TEST_P(StrictRejects, WithTheTextUnchangedInTheMessage) {
    try {
        ParseStrictNumber(GetParam());
        // FAIL records the failure and returns from the test body; it does not throw, so the
        // handler below never sees it.
        FAIL() << "accepted " << ::testing::PrintToString(GetParam());
    } catch (const TConvertError& e) {
        // The text is quoted with its blanks and tabs, so a parser that trims its input must keep
        // the original for the message.
        EXPECT_EQ(e.Message(), u"'" + GetParam() + u"' ist kein gültiger Gleitkommawert");
    }
}

// Blanks are allowed around a number but not inside it, and a tab is refused at either end. Unlike
// the lenient parse, a valid beginning does not save the text: "2,5" throws here and reads as 2
// there.
INSTANTIATE_TEST_SUITE_P(Table, StrictRejects,
                         ::testing::Values(u"", u"   ", u"2,5", u"1,000.5", u"1 000", u"\t1",
                                           u"1\t", u"1.2.5", u"abc", u"e5", u"+", u"--1", u"1e5e",
                                           u"0x10", u"1 e5"));

TEST(StrictParseTest, ValueBeyondDoubleRangeIsOverflow) {
    // The texts go from just over the limit to far beyond it. 1e4933 exceeds even the extended
    // format, and the last one has 309 digits ending in 1, a single unit above the highest
    // accepted value.
    for (const std::u16string& text : std::vector<std::u16string>{
             u"1e309", u"-2e308", u"1e4933", u"1e99999999999", u"1.79769313486233E308",
             u"1.797693134862320000000000000001e308", WithZeros(u"-179769313486232", 293, u"1")}) {
        try {
            ParseStrictNumber(text);
            FAIL() << "accepted";
        } catch (const TOverflowError& e) {
            EXPECT_EQ(e.Message(), u"Gleitkommaüberlauf");
        }
    }
}

struct TFormatCase {
    double value;
    std::u16string text;
};

class GeneralFormat : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(GeneralFormat, WritesText) {
    EXPECT_EQ(FormatGeneralNumber(GetParam().value), GetParam().text);
}

// Plain notation runs from 0.0001 up to below 1E15; outside that range the text turns scientific,
// as 0.00009999 becomes 9.999E-5. Minus zero loses its sign. In the tie rows, 1234567890123445 has
// 16 digits and its final 5 is dropped: rounding to even would leave ...344, away from zero gives
// ...345.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    ::testing::Values(
        TFormatCase{0.0, u"0"}, TFormatCase{-0.0, u"0"}, TFormatCase{0.1, u"0.1"},
        TFormatCase{1.0 / 3, u"0.333333333333333"}, TFormatCase{2.0 / 3, u"0.666666666666667"},
        TFormatCase{58.44, u"58.44"}, TFormatCase{-2.5, u"-2.5"}, TFormatCase{100, u"100"},
        TFormatCase{0.0001, u"0.0001"}, TFormatCase{0.00009999, u"9.999E-5"},
        TFormatCase{1e-7, u"1E-7"}, TFormatCase{1 / 58.44, u"0.0171115674195756"},
        TFormatCase{999999999999999.0, u"999999999999999"}, TFormatCase{1e14, u"100000000000000"},
        TFormatCase{1e15, u"1E15"}, TFormatCase{1.5e20, u"1.5E20"},
        TFormatCase{123456789012345678.0, u"1.23456789012346E17"},
        // Rounding to 15 digits can carry into a new digit and change the notation.
        TFormatCase{9999999999999999.0, u"1E16"}, TFormatCase{0.99999999999999999, u"1"},
        TFormatCase{0.00009999999999999995, u"0.0001"}, TFormatCase{-1e-300, u"-1E-300"},
        TFormatCase{5e-324, u"4.94065645841247E-324"},
        TFormatCase{1.7976931348623157e308, u"1.79769313486232E308"},
        // A tie at the 16th digit rounds away from zero, judged on the 18-digit form:
        // 0.1234567890123455 is stored as 0.12345678901234549...
        TFormatCase{1234567890123445.0, u"1.23456789012345E15"},
        TFormatCase{-1234567890123445.0, u"-1.23456789012345E15"},
        TFormatCase{0.1234567890123455, u"0.123456789012345"}));

// A weight the compound file holds is written by the general format and read by the strict
// parse: the largest doubles of either sign, whose 15 digits round above the largest double,
// must still read as a finite number.
TEST(GeneralFormat, EveryWrittenWeightReadsBackFinite) {
    double value = std::numeric_limits<double>::max();
    // Each step moves to the next smaller double, about 2E292 lower. Only steps 0 to 3 are written
    // as 1.79769313486232E308, above the range; from step 4 on the value is below
    // 1.797693134862315E308 and rounds to a text within it.
    for (int step = 0; step < 5000; ++step, value = std::nextafter(value, 0.0)) {
        for (const double weight : {value, -value}) {
            const std::u16string text = FormatGeneralNumber(weight);
            double read = 0;
            ASSERT_NO_THROW(read = ParseStrictNumber(text)) << step;
            // The texts are compared and not the doubles, because about 50 neighbouring doubles
            // here share one 15-digit text and the exact value cannot come back.
            EXPECT_EQ(FormatGeneralNumber(read), text) << step;
        }
    }
}

std::string Ascii(std::u16string_view text) {
    // Each UTF-16 unit is narrowed to one char, which is right for ASCII only; it serves the
    // failure messages.
    return std::string(text.begin(), text.end());
}

// The save writes a loaded weight text as it stands when IsPlainGeneralNumber holds for it:
// the general format must then give that very text for the number read from it.
TEST(GeneralFormat, PlainGeneralNumbersAreWrittenAsTheyAre) {
    for (const std::u16string_view text :
         {u"0", u"7", u"-7", u"60.06", u"0.5", u"-0.12345678901234", u"123456789012345",
          u"99999999999999.9", u"0.99999999999999", u"100", u"1.5"}) {
        EXPECT_TRUE(IsPlainGeneralNumber(text)) << Ascii(text);
        EXPECT_EQ(FormatGeneralNumber(ParseStrictNumber(text)), text);
    }
    // Many of these are valid numbers that would come back in another form: "-0" as "0", "2.50" as
    // "2.5", "1e2" as "100". Writing them unchanged would differ from what the format gives.
    for (const std::u16string_view text :
         {u"", u"-", u"-0", u"00", u"07", u"1.", u".5", u"2.50", u"0.05", u"1e2", u"1E2", u"2,5",
          u"+1", u" 1", u"1 ", u"1234567890123456", u"0.1234567890123456", u"1.2.3"}) {
        EXPECT_FALSE(IsPlainGeneralNumber(text)) << Ascii(text);
    }
    // Random decimals of every length up to 15 digits, at every place of the point.
    std::mt19937_64 random(24);
    for (int round = 0; round < 200000; ++round) {
        std::u16string text = random() % 2 ? u"-" : u"";
        const int digits = 1 + static_cast<int>(random() % 15);
        // The point lies between 0 and digits - 1, and 0 means no point at all. With 4 digits and
        // point 2 the text looks like "12.34"; it can neither begin nor end with a point.
        const int point = static_cast<int>(random() % digits);
        for (int i = 0; i < digits; ++i) {
            if (i == point && i > 0) {
                text += u'.';
            }
            text += static_cast<char16_t>(u'0' + random() % 10);
        }
        // The draw also yields texts such as "007" or "1.50", which the predicate turns down; the
        // round trip is promised only for those it accepts.
        if (IsPlainGeneralNumber(text)) {
            ASSERT_EQ(FormatGeneralNumber(ParseStrictNumber(text)), text) << Ascii(text);
        }
    }
}

class FixedWeightFormat : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FixedWeightFormat, WritesText) {
    EXPECT_EQ(FormatFixedWeight(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedWeightFormat,
    ::testing::Values(TFormatCase{58.44, u"58.440000"}, TFormatCase{342.2965, u"342.296500"},
                      TFormatCase{1000, u"1000.000000"}, TFormatCase{-5, u"-5.000000"},
                      TFormatCase{0, u"0.000000"}, TFormatCase{-0.0, u"0.000000"},
                      TFormatCase{1e-7, u"0.000000"}, TFormatCase{-1e-7, u"0.000000"},
                      TFormatCase{12345.678901, u"12345.678900"},
                      TFormatCase{1234567890.123456, u"1234567890.000000"},
                      TFormatCase{12345678901.0, u"1.23456789E10"},
                      TFormatCase{9999999999.6, u"1E10"}, TFormatCase{0.0000015, u"0.000002"},
                      // 5E-7 is stored as 4.99999999999999977E-7: no tie, rounds down.
                      TFormatCase{0.0000005, u"0.000000"}, TFormatCase{-0.0000015, u"-0.000002"},
                      TFormatCase{0.0000004, u"0.000000"}, TFormatCase{0.0123456789, u"0.012346"},
                      TFormatCase{1e300, u"1E300"}, TFormatCase{0.5, u"0.500000"}));

struct TKeyCase {
    char16_t key;
    std::u16string text;
    // Empty when the key is swallowed, otherwise the character to insert, which may differ from
    // the key pressed.
    std::optional<char16_t> result;
};

class KeyFilter : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(KeyFilter, PassesTurnsOrSwallows) {
    EXPECT_EQ(FilterNumericKey(GetParam().key, GetParam().text), GetParam().result);
}

// A comma turns into a point, and either key is swallowed once the text holds a point. Signs and
// exponents cannot be typed, though the parsers read them. The last row is a digit outside ASCII,
// so a general Unicode digit test would be wrong here.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyFilter,
    ::testing::Values(TKeyCase{u'5', u"", u'5'}, TKeyCase{u'0', u"1.5", u'0'},
                      TKeyCase{u'\b', u"1.5", u'\b'}, TKeyCase{u',', u"", u'.'},
                      TKeyCase{u',', u"1.5", std::nullopt}, TKeyCase{u'.', u"1.5", std::nullopt},
                      TKeyCase{u'.', u"15", u'.'}, TKeyCase{u' ', u"", std::nullopt},
                      TKeyCase{u'-', u"", std::nullopt}, TKeyCase{u'+', u"", std::nullopt},
                      TKeyCase{u'e', u"1", std::nullopt}, TKeyCase{u'\t', u"", std::nullopt},
                      TKeyCase{u'\r', u"", std::nullopt}, TKeyCase{u'٣', u"", std::nullopt}));

TEST(PastedNumber, CommasBecomePointsOnlyWhereTheTextHoldsNoPoint) {
    // One point anywhere leaves the whole text as it is, so "1.234,5" keeps its comma. Nothing
    // else is dropped or checked: "2,5 g" keeps its unit, and "1,2,3" becomes "1.2.3", which is no
    // number.
    const std::pair<std::u16string, std::u16string> cases[] = {{u"3,5", u"3.5"},
                                                               {u"2,5 g", u"2.5 g"},
                                                               {u"1,2,3", u"1.2.3"},
                                                               {u"1.234,5", u"1.234,5"},
                                                               {u"1,234.5", u"1,234.5"},
                                                               {u"1e3", u"1e3"},
                                                               {u",", u"."},
                                                               {u"", u""}};
    for (const auto& [pasted, inserted] : cases) {
        EXPECT_EQ(PastedNumberText(pasted), inserted);
    }
}

TEST(LocaleIndependence, GermanLocaleChangesNothing) {
    // Under a German C library, strtod reads "2,5"; the number rules must not notice.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string behind the pointer, so the name is copied
    // before the locale changes.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    // Shows that the German locale is really in force; under the C locale strtod would stop at the
    // comma and give 2, and the checks below would prove nothing.
    EXPECT_EQ(std::strtod("2,5", nullptr), 2.5);
    EXPECT_EQ(ParseLenientNumber(u"2.5"), 2.5);
    EXPECT_EQ(ParseStrictNumber(u"2.5"), 2.5);
    EXPECT_THROW(ParseStrictNumber(u"2,5"), TConvertError);
    EXPECT_EQ(FormatGeneralNumber(2.5), u"2.5");
    EXPECT_EQ(FormatFixedWeight(2.5), u"2.500000");
    // The checks above are EXPECTs, which carry on after a failed comparison, so this restore is
    // still reached.
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace

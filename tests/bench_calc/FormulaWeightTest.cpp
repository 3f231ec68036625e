/*
 * Checks the formula weight calculation against fixed tables of formulas, and the element look-up
 * against a few symbols. One table pairs formulas with the weight text they must give, the other
 * pairs faulty formulas with the exact message of the exception. Each row runs as a test of its
 * own, so one wrong row does not hide the next. The weights were worked out from the atomic weight
 * table, so a changed value there means reworking the rows that use it.
 */
#include "bench_calc/FormulaWeight.h"
#include "bench_calc/AtomicWeights.h"
#include "bench_calc/CalculationError.h"
#include "conversion/NumberText.h"
#include "conversion/Utf8.h"

#include <gtest/gtest.h>

using namespace brelvix;

namespace {

struct TWeightCase {
    std::u16string formula;
    std::u16string weight; // worked by hand from the table's values, 15 digits
};

class FormulaWeightTable : public ::testing::TestWithParam<TWeightCase> {};

TEST_P(FormulaWeightTable, AddsTheAtomicWeights) {
    // Compared as formatted text, so a rounding error of the binary sum beyond the printed digits
    // does not fail a row; trailing zeros are dropped, as in 58.44 for 58.440.
    EXPECT_EQ(ToUtf8(FormatGeneralNumber(FormulaWeight(GetParam().formula))),
              ToUtf8(GetParam().weight))
        << ToUtf8(GetParam().formula);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormulaWeightTable,
    ::testing::Values(
        // 22.990 + 35.45
        TWeightCase{u"NaCl", u"58.44"},
        // 63.546 + 32.06 + 4 × 15.999 + 5 × (2 × 1.0080 + 15.999); 249.68 to five figures
        TWeightCase{u"CuSO4·5H2O", u"249.677"},
        // 4 × 39.098 + 55.845 + 6 × (12.011 + 14.007) + 3 × 18.015
        TWeightCase{u"K4[Fe(CN)6]·3H2O", u"422.39"},
        // 2 × (14.007 + 4 × 1.0080) + 32.06 + 4 × 15.999
        TWeightCase{u"(NH4)2SO4", u"132.134"},
        // 24.305 + 2 × 35.45 + 6 × 18.015, the hydrate after a point
        TWeightCase{u"MgCl2.6H2O", u"203.295"},
        // after "*" and "•"
        TWeightCase{u"CaSO4*2H2O", u"172.164"}, TWeightCase{u"Na2CO3•10H2O", u"286.138"},
        // 3 × 40.078 + 2 × (30.974 + 4 × 15.999)
        TWeightCase{u"Ca3(PO4)2", u"310.174"},
        // a group in a group in brackets: 63.546 + 4 × 17.031 + 96.056
        TWeightCase{u"[Cu(NH3)4]SO4", u"227.726"}, TWeightCase{u"C6H12O6", u"180.156"},
        // Co is cobalt, CO carbon monoxide
        TWeightCase{u"Co", u"58.933"}, TWeightCase{u"CO", u"28.01"},
        // interval elements: conventional values; Tc: mass number of its longest-lived isotope
        TWeightCase{u"Li2CO3", u"73.888"}, TWeightCase{u"PbBr2", u"367.008"},
        TWeightCase{u"Tc", u"97"}, TWeightCase{u"UF6", u"352.018"}));

struct TErrorCase {
    std::u16string formula;
    std::string message;
};

class FormulaErrors : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(FormulaErrors, NameTheFaultAndItsPosition) {
    try {
        FormulaWeight(GetParam().formula);
        // Without this, a faulty formula that is accepted would pass unnoticed.
        ADD_FAILURE() << "no error for " << ToUtf8(GetParam().formula);
    } catch (const TCalculationError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
}

// Positions count characters from 1. An unclosed bracket is reported where it opens, and a part
// missing at the end one past the last character: 7 for the six of "CuSO4·".
INSTANTIATE_TEST_SUITE_P(
    Table, FormulaErrors,
    ::testing::Values(
        TErrorCase{u"", "empty formula"},
        TErrorCase{u"NaXy", "unknown element symbol 'Xy' at position 3"},
        // the middle dot counts as one character
        TErrorCase{u"CuSO4·5H2O·Xx", "unknown element symbol 'Xx' at position 12"},
        TErrorCase{u"Ca(OH2", "unclosed bracket '(' at position 3"},
        TErrorCase{u"NaCl)", "')' without an opening bracket at position 5"},
        TErrorCase{u"K4[Fe(CN)6)", "')' does not close '[' at position 11"},
        TErrorCase{u"Fe3+", "a charge ('+') is not part of a formula at position 4"},
        TErrorCase{u"SO4^2-", "a charge ('^') is not part of a formula at position 4"},
        TErrorCase{u"CuSO4·", "empty part at position 7"},
        TErrorCase{u"Na()Cl", "empty brackets at position 3"},
        TErrorCase{u"2H2O", "a count must follow an element or a bracket at position 1"},
        TErrorCase{u"H0", "a count of zero at position 2"},
        TErrorCase{u"nacl", "unexpected character 'n' at position 1"},
        TErrorCase{u"Na Cl", "unexpected character ' ' at position 3"},
        TErrorCase{u"Na\tCl", "unexpected character U+0009 at position 3"},
        TErrorCase{u"H99999999999", "count too large at position 2"}));

TEST(FormulaWeight, DeepNestingNeedsNoStackAndLargeWeightsStayFiniteOrFail) {
    std::u16string deep(100000, u'(');
    deep += u"H";
    deep += std::u16string(100000, u')');
    EXPECT_EQ(FormulaWeight(deep), FormulaWeight(u"H"));
    std::u16string huge;
    // Each level multiplies by almost 10^9, so 200 levels reach about 10^1800, far beyond the
    // largest double of about 1.8 × 10^308. The calculation must throw here, not return infinity.
    for (int i = 0; i < 200; ++i) {
        huge += u"(";
    }
    huge += u"Og";
    for (int i = 0; i < 200; ++i) {
        huge += u")999999999";
    }
    EXPECT_THROW(FormulaWeight(huge), TCalculationError);
}

TEST(AtomicWeights, LookUpIsExactAndCaseSensitive) {
    // Asserted, not expected, because the next line dereferences the pointer.
    ASSERT_NE(FindElement(u"Og"), nullptr);
    EXPECT_EQ(FindElement(u"Og")->atomicNumber, 118);
    EXPECT_EQ(FindElement(u"og"), nullptr);
    EXPECT_EQ(FindElement(u"OG"), nullptr);
    EXPECT_EQ(FindElement(u"H")->source, TWeightSource::Conventional);
    EXPECT_EQ(FindElement(u"Na")->source, TWeightSource::Standard);
    EXPECT_EQ(FindElement(u"Pu")->source, TWeightSource::MassNumber);
}

} // namespace

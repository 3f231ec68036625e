// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FormulaWeight.h"
#include "conversion/NumberText.h"
#include "conversion/Utf8.h"
#include "labcalc/AtomicWeights.h"
#include "labcalc/CalculationErrors.h"

#include <gtest/gtest.h>

using namespace brelvix;

namespace {

// Checks the formula reader: the weight it works out, the errors it raises, the text and notes it
// hands back, and the element lookup beneath it. Rows of TWeightCase and TErrorCase are fed to two
// parameterised tests, while the plain tests call ReadFormulaWeight, which returns the formula as
// read together with its notes. Weights, messages and notes are compared as UTF-8 text, so an
// expected weight has to be spelled exactly as FormatGeneralNumber writes it, without trailing
// zeros. No row depends on another, and no state is shared between them.
struct TWeightCase {
    std::u16string formula;
    std::u16string weight; // worked by hand from the table's values, 15 digits
};

// The fixture is empty: its name only ties the test body below to its rows, so TEST_P and
// INSTANTIATE_TEST_SUITE_P must both use it. GoogleTest then runs each row as a test of its own.
class FormulaWeightTable : public ::testing::TestWithParam<TWeightCase> {};

// Comparing the written form instead of the doubles keeps rounding in the last bits of a sum from
// failing a row. 22.990 + 35.45 may not be exactly 58.44 in binary, but it is written as "58.44".
TEST_P(FormulaWeightTable, AddsTheAtomicWeights) {
    EXPECT_EQ(ToUtf8(FormatGeneralNumber(FormulaWeight(GetParam().formula))),
              ToUtf8(GetParam().weight))
        << ToUtf8(GetParam().formula);
}

// A count after a separator multiplies its whole part: CuSO4 gives 159.602, 5 × 18.015 gives
// 90.075, together 249.677. In "CaSO4.0.5H2O" the first point separates and the second is a
// decimal point, while "Fe2.5O" has only a separator; read as 2.5 × Fe it would weigh 155.6115. A
// changed atomic weight changes every row that uses the element, so those sums have to be worked
// again.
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
        TWeightCase{u"Tc", u"97"}, TWeightCase{u"UF6", u"352.018"},
        // decimal hydrate coefficients: 136.134 + 0.5 × 18.015, + 1.5 × 18.015
        TWeightCase{u"CaSO4·0.5H2O", u"145.1415"}, TWeightCase{u"CaSO4·1.5H2O", u"163.1565"},
        TWeightCase{u"CaSO4.0.5H2O", u"145.1415"}, TWeightCase{u"CaSO4·0,5H2O", u"145.1415"},
        // blanks around the hydrate separator, and after its coefficient
        TWeightCase{u"CaSO4 · 2H2O", u"172.164"}, TWeightCase{u"MgCl2 . 6 H2O", u"203.295"},
        // subscript digits
        TWeightCase{u"H₂O", u"18.015"}, TWeightCase{u"K₄[Fe(CN)₆]·3H₂O", u"422.39"},
        // D and T: 2 × 2.01410177812 + 15.999; 12.011 + 2.01410177812 + 3 × 35.45
        TWeightCase{u"D2O", u"20.02720355624"}, TWeightCase{u"CDCl3", u"120.37510177812"},
        TWeightCase{u"T2O", u"22.03109856"},
        // the dot operator and the bullet operator as hydrate dots; ½ and a leading ".5"
        TWeightCase{u"CuSO4⋅5H2O", u"249.677"}, TWeightCase{u"CuSO4∙5H2O", u"249.677"},
        TWeightCase{u"CaSO4·½H2O", u"145.1415"}, TWeightCase{u"CuSO4·.5H2O", u"168.6095"},
        // "." is a hydrate dot, also before a digit: Fe2·5O, 2 × 55.845 + 5 × 15.999
        TWeightCase{u"Fe2.5O", u"191.685"},
        // {} as brackets: 4 × 39.098 + 55.845 + 6 × (12.011 + 14.007)
        TWeightCase{u"K4{Fe(CN)6}", u"368.345"},
        // ions: the electron's mass 0.00054858 off per positive charge, on per negative one
        TWeightCase{u"NH4+", u"18.03845142"}, TWeightCase{u"SO4^2-", u"96.05709716"},
        TWeightCase{u"CO3²⁻", u"60.00909716"}, TWeightCase{u"[Fe(CN)6]4-", u"211.95519432"}));

// The formula as the answer line shows it: as read, every hydrate dot written "·".
TEST(FormulaWeight, TheFormulaIsShownAsItWasRead) {
    // The separator is normalised and a bare ".5" gains its zero, but "½" and the charge stay as
    // typed. The text shown is therefore neither the raw input nor a fully rewritten formula.
    for (const auto& [typed, read] :
         std::vector<std::pair<std::u16string, std::string>>{{u"Fe2.5O", "Fe2·5O"},
                                                             {u"CuSO4.5H2O", "CuSO4·5H2O"},
                                                             {u"CuSO4⋅5H2O", "CuSO4·5H2O"},
                                                             {u"CuSO4∙5H2O", "CuSO4·5H2O"},
                                                             {u"CuSO4·.5H2O", "CuSO4·0.5H2O"},
                                                             {u"CaSO4·½H2O", "CaSO4·½H2O"},
                                                             {u"NH4+", "NH4+"}}) {
        EXPECT_EQ(ToUtf8(ReadFormulaWeight(typed).read), read) << ToUtf8(typed);
    }
}

// The message is the complete text of the exception. Positions in it count from 1 and count
// characters, not UTF-8 bytes: in "CuSO4·5H2O·Xx" the X is character 12, though two-byte dots
// would make it byte 14.
struct TErrorCase {
    std::u16string formula;
    std::string message;
};

class FormulaErrors : public ::testing::TestWithParam<TErrorCase> {};

// EXPECT_THROW would check the type alone, so the call is caught by hand to compare the text as
// well. ADD_FAILURE is reached only when the formula was accepted; an exception of another type
// leaves the body and GoogleTest reports it as a failure.
TEST_P(FormulaErrors, NameTheFaultAndItsPosition) {
    try {
        FormulaWeight(GetParam().formula);
        ADD_FAILURE() << "no error for " << ToUtf8(GetParam().formula);
    } catch (const TCalculationError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
}

// An unclosed bracket is reported where it was opened, but an empty part at the end is reported
// one past the last character: "CuSO4·" has six characters and gives position 7. Digits before a
// sign are refused after an element or a round bracket, yet the weight table reads "[Fe(CN)6]4-"
// as a charge, so the two tables have to be kept in step.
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
        // digits before a closing sign may be a count as well as a charge
        TErrorCase{u"Fe3+", "'3+' may be a count or a charge: write the charge after '^' or a "
                            "blank (Fe^3+, SO4^2-, SO4 2-) at position 3"},
        TErrorCase{u"SO42-", "'42-' may be a count or a charge: write the charge after '^' or "
                             "a blank (Fe^3+, SO4^2-, SO4 2-) at position 3"},
        TErrorCase{u"Ca(OH)2+", "'2+' may be a count or a charge: write the charge after '^' or "
                                "a blank (Fe^3+, SO4^2-, SO4 2-) at position 7"},
        TErrorCase{u"Fe+Cl", "a charge ends the formula at position 3"},
        TErrorCase{u"Fe^", "a charge needs its sign ('+' or '-') at position 3"},
        TErrorCase{u"[Fe(CN)6]4-·H2O", "a charge ends the formula at position 11"},
        TErrorCase{u"K4{Fe(CN)6]", "']' does not close '{' at position 11"},
        TErrorCase{u"CuSO4·", "empty part at position 7"},
        TErrorCase{u"Na()Cl", "empty brackets at position 3"},
        TErrorCase{u"2H2O", "a count must follow an element or a bracket at position 1"},
        TErrorCase{u"H0", "a count of zero at position 2"},
        TErrorCase{u"nacl", "unexpected character 'n' at position 1"},
        TErrorCase{u"Na Cl", "unexpected character ' ' at position 3"},
        TErrorCase{u"Na\tCl", "unexpected character U+0009 at position 3"},
        TErrorCase{u"H99999999999", "count too large at position 2"},
        TErrorCase{u"Fe0.95O", "a fractional count outside a hydrate part at position 3"},
        TErrorCase{u"H2,5O", "a fractional count outside a hydrate part at position 2"},
        TErrorCase{u"(H2O)1.5", "a fractional count outside a hydrate part at position 6"},
        TErrorCase{u"CaSO4·0H2O", "a count of zero at position 7"},
        TErrorCase{u"CaSO4 · ", "empty part at position 9"},
        TErrorCase{u"Na Cl2 ", "unexpected character ' ' at position 3"},
        TErrorCase{u"H₂O₀", "a count of zero at position 4"},
        TErrorCase{u"₂H", "a count must follow an element or a bracket at position 1"}));

// A reader that called itself for each bracket would need 100000 nested calls here and could run
// out of stack. Brackets without a count multiply by one, so the result must equal the weight of H
// exactly.
TEST(FormulaWeight, DeepNestingNeedsNoStackAndLargeWeightsStayFiniteOrFail) {
    std::u16string deep(100000, u'(');
    deep += u"H";
    deep += std::u16string(100000, u')');
    EXPECT_EQ(FormulaWeight(deep), FormulaWeight(u"H"));
    std::u16string huge;
    // The opening brackets come first and the counted closing ones after the element, so each
    // level multiplies what is inside it. 200 factors of nearly 10^9 make about 10^1800, far
    // beyond the 1.8 × 10^308 a double can hold, and an infinite weight must not be returned.
    for (int i = 0; i < 200; ++i) {
        huge += u"(";
    }
    huge += u"Og";
    for (int i = 0; i < 200; ++i) {
        huge += u")999999999";
    }
    EXPECT_THROW(FormulaWeight(huge), TCalculationError);
}

// An element without a standard atomic weight is read with its mass number, and a note
// says so, with the group it is often confused with where there is one.
TEST(FormulaWeight, NotesNameElementsReadByTheirMassNumber) {
    // The expected notes are in order of first appearance, one for each element: "Tc2O7·AcTc"
    // holds Tc twice but names it once, before Ac.
    struct TNoteCase {
        std::u16string formula;
        std::vector<std::string> notes;
    };
    // Pr and Ar show that a symbol also used for a group earns a note even when its weight is not
    // a mass number. A charge earns one too, while D passes without.
    for (const TNoteCase& c : std::vector<TNoteCase>{
             {u"Pd(OAc)2", {"Ac read as actinium (227); acetyl is C2H3O"}},
             {u"TsCl", {"Ts read as tennessine (294); tosyl is C7H7O2S"}},
             {u"Tc2O7·AcTc",
              {"Tc read as technetium (97)", "Ac read as actinium (227); acetyl is C2H3O"}},
             {u"PrOH", {"Pr read as praseodymium (140.91); propyl is C3H7"}},
             {u"ArOH", {"Ar read as argon (39.95); aryl is a group, not an element: write it out"}},
             {u"AmOAc",
              {"Am read as americium (243); amyl (pentyl) is C5H11",
               "Ac read as actinium (227); acetyl is C2H3O"}},
             {u"NH4+", {"charge 1+: the electron's mass (0.00054858 g/mol) subtracted"}},
             {u"SO4^2-", {"charge 2-: 2 × the electron's mass (0.00054858 g/mol) added"}},
             {u"NaCl", {}},
             {u"D2O", {}}}) {
        const TFormulaWeight read = ReadFormulaWeight(c.formula);
        std::vector<std::string> notes;
        for (const std::u16string& note : read.notes) {
            notes.push_back(ToUtf8(note));
        }
        // Comparing whole vectors checks the number and order of the notes, so an extra note fails
        // a row as surely as a missing one.
        EXPECT_EQ(notes, c.notes) << ToUtf8(c.formula);
    }
}

TEST(AtomicWeights, LookUpIsExactAndCaseSensitive) {
    // A symbol that is not found gives a null pointer, so this stops the test before the next line
    // reads through it.
    ASSERT_NE(FindElement(u"Og"), nullptr);
    EXPECT_EQ(FindElement(u"Og")->atomicNumber, 118);
    // Case has to count, because Co and CO are different formulas; a forgiving lookup could not
    // tell them apart.
    EXPECT_EQ(FindElement(u"og"), nullptr);
    EXPECT_EQ(FindElement(u"OG"), nullptr);
    EXPECT_EQ(FindElement(u"H")->source, TWeightSource::Conventional);
    EXPECT_EQ(FindElement(u"Na")->source, TWeightSource::Standard);
    EXPECT_EQ(FindElement(u"Pu")->source, TWeightSource::MassNumber);
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/ResultLine.h"

#include <gtest/gtest.h>

using namespace brelvix;

namespace {

struct TLineCase {
    std::u16string name, amount, weight, from, to, line;
};

void PrintTo(const TLineCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.name) << " " << ::testing::PrintToString(c.amount) << " "
        << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to);
}

class ResultLine : public ::testing::TestWithParam<TLineCase> {};

TEST_P(ResultLine, IsBuilt) {
    const TLineCase& c = GetParam();
    EXPECT_EQ(BuildResultLine(c.name, c.amount, c.weight, c.from, c.to), c.line);
}

// The typed result says what the line says, so callers never need to compare texts.
TEST_P(ResultLine, StatusAgreesWithTheLine) {
    const TLineCase& c = GetParam();
    const TResult result = ComputeResult(c.name, c.amount, c.weight, c.from, c.to);
    EXPECT_EQ(result.line, c.line);
    const TResultStatus expected =
        c.line == u"No compound present!"
            ? TResultStatus::NoCompound
            : (c.line == u"Error: Missing parameter!" ? TResultStatus::MissingParameter
                                                      : TResultStatus::Value);
    EXPECT_EQ(result.status, expected);
}

TEST(ComputeResult, CarriesTheValueItWrote) {
    const TResult result = ComputeResult(u"NaCl", u"1", u"58.440000", u" M", u" %");
    EXPECT_EQ(result.status, TResultStatus::Value);
    EXPECT_DOUBLE_EQ(result.value, 5.844);
}

const std::u16string kMissing = u"Error: Missing parameter!";

INSTANTIATE_TEST_SUITE_P(
    Examples, ResultLine,
    ::testing::Values(
        TLineCase{u"NaCl", u"1", u"58.440000", u" g/l", u" M",
                  u"NaCl: 1 g/l\t=\t0.0171115674195756 M"},
        TLineCase{u"NaCl", u"1", u"58.440000", u" M", u" %", u"NaCl: 1 M\t=\t5.844 %"},
        TLineCase{u"NaCl", u"250", u"58.440000", u"mg/l", u"mM",
                  u"NaCl: 250 mg/l\t=\t4.27789185489391 mM"},
        TLineCase{u"NaCl", u"1", u"58.440000", u" g/l", u" %", u"NaCl: 1 g/l\t=\t0.1 %"},
        TLineCase{u"DNA (double-stranded)", u"1", u"1000", u"µg", u"µmoles",
                  u"DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles"},
        TLineCase{u"DNA (single-stranded)", u"1", u"1000", u"µg", u"µmoles",
                  u"DNA (single-stranded): 1 µg\t=\t3.24675324675325E-6 µmoles"},
        TLineCase{u"DNA (double-stranded)", u"1", u"1000", u"pmoles", u" g",
                  u"DNA (double-stranded): 1 pmoles\t=\t6.16E-7 g"},
        // The worked trace of the window.
        TLineCase{u"Acetic acid", u"1", u"60.050000", u"", u"", u"Acetic acid: 1 \t=\t1 "},
        TLineCase{u"Sodium chloride", u"25", u"58.440000", u" g/l", u" M",
                  u"Sodium chloride: 25 g/l\t=\t0.427789185489391 M"}));

INSTANTIATE_TEST_SUITE_P(
    Failures, ResultLine,
    ::testing::Values(
        // An empty name wins over everything, even a division by zero.
        TLineCase{u"", u"1", u"", u" g/l", u" M", u"No compound present!"},
        TLineCase{u" ", u"1", u"2", u" g/l", u" g/l", u" : 1 g/l\t=\t1 g/l"},
        TLineCase{u"X", u"0", u"0", u" g/l", u" M", kMissing},
        TLineCase{u"X", u"1", u"0", u" g/l", u" M", kMissing},
        TLineCase{u"X", u"1", u"", u" %", u" M", kMissing},
        TLineCase{u"X", u"1", u".", u" g/l", u"mM", kMissing},
        TLineCase{u"X", u"1", u"0", u" M", u" g/l", u"X: 1 M\t=\t0 g/l"},
        TLineCase{u"DNA (double-stranded)", u"1", u"0", u" g", u" moles", kMissing},
        TLineCase{u"DNA (double-stranded)", u"1", u"0", u" moles", u" g",
                  u"DNA (double-stranded): 1 moles\t=\t0 g"},
        TLineCase{u"X", u"1" + std::u16string(300, u'0'), u"1", u" g/l", u"ag/l", kMissing},
        TLineCase{u"X", u"1" + std::u16string(300, u'0'), u"0.0000000001", u"ag/l", u" M",
                  u"X: 1" + std::u16string(300, u'0') + u" ag/l\t=\t1E292 M"},
        TLineCase{u"X", u"1e400", u"1", u" M", u" M", kMissing},
        TLineCase{u"X", u"1", u"1e400", u" M", u" M", kMissing}));

INSTANTIATE_TEST_SUITE_P(
    Edges, ResultLine,
    ::testing::Values(
        // An empty amount reads 0 and leaves two blanks after the colon.
        TLineCase{u"NaCl", u"", u"58.44", u" g/l", u" M", u"NaCl:  g/l\t=\t0 M"},
        // The amount is echoed as typed; units are trimmed of blanks and control characters.
        TLineCase{u"NaCl", u".5", u"58.44", u" g/l", u" g/l ", u"NaCl: .5 g/l\t=\t0.5 g/l"},
        TLineCase{u"NaCl", u"2.5abc", u"58.44", u" g/l", u" %", u"NaCl: 2.5abc g/l\t=\t0.25 %"},
        TLineCase{u"NaCl", u"1", u"58.44", u"\tg/l", u"\x01%", u"NaCl: 1 g/l\t=\t0.1 %"},
        // Unknown prefixes count as none; a blank inside the base matches no rule.
        TLineCase{u"NaCl", u"1", u"58.44", u"Mg/l", u" g/l", u"NaCl: 1 Mg/l\t=\t1 g/l"},
        TLineCase{u"NaCl", u"1", u"58.44", u"kg/l", u"mg/l", u"NaCl: 1 kg/l\t=\t1000 mg/l"},
        TLineCase{u"NaCl", u"3", u"58.44", u"mg/ l", u" g/l", u"NaCl: 3 mg/ l\t=\t1 g/l"},
        // The Greek mu is no prefix: its unit has no known base here.
        TLineCase{u"NaCl", u"1", u"58.44", u"μg/l", u" g/l", u"NaCl: 1 μg/l\t=\t1 g/l"},
        TLineCase{u"NaCl", u"1", u"58.44", u"µg/l", u"ag/l",
                  u"NaCl: 1 µg/l\t=\t1000000000000 ag/l"},
        TLineCase{u"NaCl", u"1", u"58.44", u"ag/l", u" g/l", u"NaCl: 1 ag/l\t=\t1E-18 g/l"},
        TLineCase{u"NaCl", u"2", u"58.44", u" %", u" M", u"NaCl: 2 %\t=\t0.342231348391513 M"},
        TLineCase{u"NaCl", u"2", u"58.44", u" %", u" g/l", u"NaCl: 2 %\t=\t20 g/l"},
        TLineCase{u"NaCl", u"2", u"58.44", u" M", u" g/l", u"NaCl: 2 M\t=\t116.88 g/l"},
        // Results at 10^15 and below 10^-4 switch to scientific form, never with a plus.
        TLineCase{u"X", u"1000", u"1", u" g/l", u"pg/l", u"X: 1000 g/l\t=\t1E15 pg/l"},
        TLineCase{u"X", u"999", u"1", u" g/l", u"pg/l", u"X: 999 g/l\t=\t999000000000000 pg/l"},
        // The table follows the name, not the units shown: nucleic-acid names with compound
        // units give 1, and RNA typed with a blank is an ordinary compound.
        TLineCase{u"RNA", u"5", u"1000", u" g/l", u" %", u"RNA: 5 g/l\t=\t1 %"},
        TLineCase{u"dna (double-stranded)", u"1", u"1000", u"µg", u"µmoles",
                  u"dna (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles"},
        TLineCase{u"RNA ", u"5", u"1000", u" g/l", u" %", u"RNA : 5 g/l\t=\t0.5 %"},
        TLineCase{u"RNA", u"2", u"3", u"mg", u"µg", u"RNA: 2 mg\t=\t2000 µg"},
        TLineCase{u"X", u"2", u"3", u"mg", u"µg", u"X: 2 mg\t=\t1 µg"},
        TLineCase{u"RNA", u"1", u"1000", u"µg", u"µmoles",
                  u"RNA: 1 µg\t=\t3.11071017513298E-6 µmoles"},
        TLineCase{u"RNA", u"1", u"1000", u"pmoles", u" g", u"RNA: 1 pmoles\t=\t3.2147E-7 g"}));

TEST(NucleicAcidType, ComparesWholeNameIgnoringAsciiCase) {
    EXPECT_EQ(GetNucleicAcidType(u"DNA (double-stranded)"), u"dsDNA");
    EXPECT_EQ(GetNucleicAcidType(u"dna (DOUBLE-stranded)"), u"dsDNA");
    EXPECT_EQ(GetNucleicAcidType(u"DNA (single-stranded)"), u"ssDNA");
    EXPECT_EQ(GetNucleicAcidType(u"rna"), u"RNA");
    EXPECT_EQ(GetNucleicAcidType(u" RNA"), u"");
    EXPECT_EQ(GetNucleicAcidType(u"RNA "), u"");
    EXPECT_EQ(GetNucleicAcidType(u"DNA"), u"");
    EXPECT_EQ(GetNucleicAcidType(u""), u"");
}

TEST(ResultLineUnits, LongBasesAreCutAtOneHundredCharacters) {
    const std::u16string longBase = u" " + std::u16string(100, u'x') + u"M";
    // The cut drops the trailing "M" from the key but not from the echoed unit.
    EXPECT_EQ(BuildResultLine(u"X", u"1", u"1", longBase, u" M"),
              u"X: 1 " + std::u16string(100, u'x') + u"M\t=\t1 M");
}

} // namespace

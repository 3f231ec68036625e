// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"

#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Builds the fields as the text a user would type, so that spellings such as ng/uL and numbers
// such as 1e3 go through the form's own reading. The last argument takes the optional fields:
// type, factor or volume. A case that leaves out one of the four required fields has to write its
// list by hand, as the one without a length does.
TFields Dna(std::u16string amount, std::u16string from, std::u16string to, std::u16string length,
            TFields more = {}) {
    TFields fields = {{"amount", amount}, {"from", from}, {"to", to}, {"length", length}};
    // The optional fields follow the required ones and replace none of them, so passing a second
    // length here would leave two in the list.
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Shared by a suite of conversions and a suite of refusals; each case pairs the fields with the
// complete text expected.
class NucleicAcidTable : public ::testing::TestWithParam<TFormCase> {};

// The answer repeats what was understood: the type, length and weight per base, then the amount
// with its number as typed but its unit in one spelling, so ng/uL comes back as ng/µl. Worked for
// ssDNA: 308 × 1000 = 308,000 g/mol, and 1e-6 g divided by that is 3.24675324675325 pmoles, shown
// to 15 significant digits.
TEST_P(NucleicAcidTable, ConvertsThroughTheMolecularWeightOrRefuses) {
    EXPECT_THAT(Answer(TLabForm::NucleicAcid, GetParam().fields), IsAnswer(GetParam().expected));
}

// Weight = factor × length; copies = moles × 6.02214076e23. Worked by hand.
INSTANTIATE_TEST_SUITE_P(
    Values, NucleicAcidTable,
    ::testing::Values(
        // 0.01 g/l / (616 × 200 g/mol) = 81.1688311688312 nM
        TFormCase{Dna(u"10", u"ng/µl", u"nM", u"200"),
                  "dsDNA 200 bp at 616 g/mol per bp: 10 ng/µl\t=\t81.1688311688312 nM"},
        TFormCase{Dna(u"10", u"ng/uL", u"nmol/l", u"200"),
                  "dsDNA 200 bp at 616 g/mol per bp: 10 ng/µl\t=\t81.1688311688312 nM"},
        // 1e-9 g / 3,080,000 g/mol × 6.02214076e23
        TFormCase{Dna(u"1", u"ng", u"copies", u"5000"),
                  "dsDNA 5000 bp at 616 g/mol per bp: 1 ng\t=\t195524050.649351 copies"},
        // the same per µl
        TFormCase{Dna(u"1", u"ng/ul", u"copies/µL", u"5000"),
                  "dsDNA 5000 bp at 616 g/mol per bp: 1 ng/µl\t=\t195524050.649351 copies/µl"},
        // as the window: 1 µg of 1000 bp = 1.62337662337662E-6 µmoles
        TFormCase{Dna(u"1", u"µg", u"pmoles", u"1000"),
                  "dsDNA 1000 bp at 616 g/mol per bp: 1 µg\t=\t1.62337662337662 pmoles"},
        TFormCase{Dna(u"1", u"μg", u"pmol", u"1000", {{"type", u"ssDNA"}}),
                  "ssDNA 1000 nt at 308 g/mol per nt: 1 µg\t=\t3.24675324675325 pmoles"},
        // 10^6 / 321470
        TFormCase{Dna(u"1", u"µg", u"pmoles", u"1000", {{"type", u"rna"}}),
                  "RNA 1000 nt at 321.47 g/mol per nt: 1 µg\t=\t3.11071017513298 pmoles"},
        // 10^6 / 650000
        TFormCase{Dna(u"1", u"µg", u"pmoles", u"1000", {{"factor", u"650"}}),
                  "dsDNA 1000 bp at 650 g/mol per bp: 1 µg\t=\t1.53846153846154 pmoles"},
        // an amount in a volume: 1e-6 g / 616000 g/mol / 50e-6 l = 32.4675324675325 nM
        TFormCase{Dna(u"1", u"µg", u"nM", u"1000", {{"volume", u"50µl"}}),
                  "dsDNA 1000 bp at 616 g/mol per bp: 1 µg\t=\t32.4675324675325 nM"},
        // and back: 10 nM × 20 µl × 61,600 g/mol = 12.32 ng
        TFormCase{Dna(u"10", u"nM", u"ng", u"100", {{"volume", u"20 µL"}}),
                  "dsDNA 100 bp at 616 g/mol per bp: 10 nM\t=\t12.32 ng"},
        TFormCase{Dna(u"6.02214076e11", u"copies", u"pmoles", u"1"),
                  "dsDNA 1 bp at 616 g/mol per bp: 6.02214076e11 copies\t=\t1 pmoles"},
        // the same measure needs no weight, but the length must still be one
        TFormCase{Dna(u"1500", u"ng", u"µg", u"1e3"),
                  "dsDNA 1e3 bp at 616 g/mol per bp: 1500 ng\t=\t1.5 µg"},
        TFormCase{Dna(u"0", u"ng", u"copies", u"100"),
                  "dsDNA 100 bp at 616 g/mol per bp: 0 ng\t=\t0 copies"}));

INSTANTIATE_TEST_SUITE_P(
    Errors, NucleicAcidTable,
    ::testing::Values(
        TFormCase{Dna(u"1", u"ng", u"nM", u"100"),
                  "usage: converting between an amount and a concentration needs --volume"},
        TFormCase{{{"amount", u"1"}, {"from", u"ng"}, {"to", u"nM"}},
                  "usage: dna needs --length N"},
        TFormCase{Dna(u"1", u"ng", u"%", u"100"),
                  "usage: the unit '%' does not fit here (accepted here: " + kNucleicAcidUnits +
                      ")"},
        TFormCase{Dna(u"1", u"ng", u"nmoles", u"100", {{"type", u"XNA"}}),
                  "usage: unknown type 'XNA' (dsDNA, ssDNA or RNA)"},
        TFormCase{Dna(u"-1", u"ng", u"copies", u"100"), "error: an amount cannot be negative"},
        TFormCase{Dna(u"1", u"ng", u"nmoles", u"0"),
                  "error: the length must be a whole number above 0"},
        TFormCase{Dna(u"1", u"ng", u"copies", u"-5"),
                  "error: the length must be a whole number above 0"},
        // a length is whole: "1,000" would have been 1 bp
        TFormCase{Dna(u"1", u"ng", u"copies", u"100.5"),
                  "usage: '100.5' is not a whole number: a length is written without a decimal "
                  "point or comma"},
        TFormCase{Dna(u"1", u"ng", u"fmol", u"1,000"),
                  "usage: '1,000' is not a whole number: a length is written without a decimal "
                  "point or comma"},
        TFormCase{Dna(u"1500", u"ng", u"µg", u"0"),
                  "error: the length must be a whole number above 0"},
        TFormCase{Dna(u"1", u"ng", u"nmoles", u"100", {{"factor", u"0"}}),
                  "error: the factor must be above 0"},
        TFormCase{Dna(u"1", u"ng", u"nM", u"10", {{"volume", u"0ml"}}),
                  "error: the volume must be above 0"},
        TFormCase{Dna(u"1", u"ng", u"nM", u"10", {{"volume", u"-1ml"}}),
                  "error: a volume cannot be negative"},
        TFormCase{Dna(u"1e-300", u"ag", u"moles", u"1e10"),
                  "error: the result is too small to represent"},
        TFormCase{Dna(u"1e300", u"moles", u"ag", u"1e10"),
                  "error: the result is beyond the range of a double"}));

} // namespace

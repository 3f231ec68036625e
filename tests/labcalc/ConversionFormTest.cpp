// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"
#include "conversion/ResultLine.h"

#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Checks the answers of the conversion form, sent in as named text fields and read back as one
// line of text. Conversion builds the field list, and Answer turns it into a result line or a
// refusal. One test compares that line with BuildResultLine for units spelt as the window spells
// them. The parameterized table compares it with literal texts, for the other spellings the form
// reads and for the inputs it refuses. The table cases share this one-compound source, so a weight
// can be looked up by name without a file on disk.
const TCompoundWeightSource kCompoundFile = CompoundFileOf({{u"Sodium chloride", 58.44}});

// The weight has no default, so each case has to say whether one is given. For a nucleic acid the
// same "mw" field carries the length: 1 µg at 1000 is 1E-6 / (1000 × 616) moles, hence
// 1.62337662337662E-6 µmoles.
TFields Conversion(std::u16string name, std::u16string amount, std::u16string from,
                   std::u16string to, std::optional<std::u16string> weight) {
    TFields fields = {{"name", name}, {"amount", amount}, {"from", from}, {"to", to}};
    // With nullopt the "mw" field is left out altogether, not sent as an empty text. That is what
    // sends the form to the compound source or to the default size.
    if (weight) {
        fields.emplace_back("mw", *weight);
    }
    return fields;
}

// With the window's own unit texts the tool's line is the window's line.
TEST(ConversionForm, GivesTheWindowsLineForTheWindowsUnits) {
    struct TWindowCase {
        std::u16string name, amount, weight, from, to;
    };
    // The units keep the leading blank of the window's texts, so the form has to accept it. The
    // last case goes through very large numbers: 1e300 ag/l is 1E282 g/l, and over 1e-10 g/mol
    // that makes 1E292 M, still within a double.
    for (const TWindowCase& c :
         std::vector<TWindowCase>{{u"NaCl", u"1", u"58.440000", u" g/l", u" M"},
                                  {u"NaCl", u"1", u"58.440000", u" M", u" %"},
                                  {u"NaCl", u"250", u"58.440000", u"mg/l", u"mM"},
                                  {u"NaCl", u"1", u"58.440000", u" g/l", u" %"},
                                  {u"DNA (double-stranded)", u"1", u"1000", u"µg", u"µmoles"},
                                  {u"DNA (single-stranded)", u"1", u"1000", u"µg", u"µmoles"},
                                  {u"DNA (double-stranded)", u"1", u"1000", u"pmoles", u" g"},
                                  {u"RNA", u"2.5", u"300", u"ng", u"fmoles"},
                                  {u"NaCl", u"1e300", u"1e-10", u"ag/l", u" M"}}) {
        // The expected line is computed, not written out, so a change to BuildResultLine alone
        // fails here if the form does not follow it.
        EXPECT_EQ(
            Answer(TLabForm::Conversion, Conversion(c.name, c.amount, c.from, c.to, c.weight)),
            ToUtf8(BuildResultLine(c.name, c.amount, c.weight, c.from, c.to)));
    }
}

// Results and refusals share this fixture because both come back as text, a refusal starting with
// "usage:" or "error:".
class ConversionTable : public ::testing::TestWithParam<TFormCase> {};

TEST_P(ConversionTable, ReadsEverySpellingOrRefuses) {
    // The source is passed for every case. The misspelt "Sodium chlorid" needs it too, since the
    // refusal suggests the close name found there.
    EXPECT_THAT(Answer(TLabForm::Conversion, GetParam().fields, kCompoundFile),
                IsAnswer(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConversionTable,
    ::testing::Values(
        // Greek mu is micro, as is u: 1/58.44 M = 17111.5674195756 µM
        TFormCase{Conversion(u"NaCl", u"1", u"g/l", u"μM", u"58.44"),
                  "NaCl: 1 g/l\t=\t17111.5674195756 µM"},
        TFormCase{Conversion(u"NaCl", u"1", u"g/L", u"uM", u"58.44"),
                  "NaCl: 1 g/l\t=\t17111.5674195756 µM"},
        // mg/ml is g/l; written as typed, in the window's spelling
        TFormCase{Conversion(u"NaCl", u"1", u"mg/mL", u"M", u"58.44"),
                  "NaCl: 1 mg/ml\t=\t0.0171115674195756 M"},
        TFormCase{Conversion(u"NaCl", u"1", u"mol/l", u"ng/µl", u"58.44"),
                  "NaCl: 1 M\t=\t58440 ng/µl"},
        TFormCase{Conversion(u"NaCl", u"150", u"mmol/L", u"%", u"58.44"),
                  "NaCl: 150 mM\t=\t0.8766 %"},
        // a decimal comma is read and shown as a point
        TFormCase{Conversion(u"NaCl", u"1,5", u"g/l", u"M", u"58,44"),
                  "NaCl: 1.5 g/l\t=\t0.0256673511293635 M"},
        // the weight from the compound file, as the window's field holds it
        TFormCase{Conversion(u"Sodium chloride", u"25", u"g/l", u"M", std::nullopt),
                  "Sodium chloride: 25 g/l\t=\t0.427789185489391 M"},
        // no weight needed, none looked up
        TFormCase{Conversion(u"Unknown", u"1", u"%", u"mg/l", std::nullopt),
                  "Unknown: 1 %\t=\t10000 mg/l"},
        // a nucleic acid takes the window's default size, or the one given
        TFormCase{Conversion(u"DNA (double-stranded)", u"1", u"ug", u"umoles", std::nullopt),
                  "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles"},
        TFormCase{Conversion(u"DNA (double-stranded)", u"1", u"µg", u"µmol", u"2000"),
                  "DNA (double-stranded): 1 µg\t=\t8.11688311688312E-7 µmoles"},
        TFormCase{Conversion(u"NaCl", u"0", u"g/l", u"M", u"58.44"), "NaCl: 0 g/l\t=\t0 M"}));

// "usage:" marks input that cannot be read or does not fit the form, "error:" a number that was
// read but is out of range. A weight of -58.44 is refused even for g/l to mg/l, which needs none.
// The last two cases leave the range of a double at either end: 1e300 g/l would be 1E318 ag/l,
// above about 1.8E308, and 1e-300 ag/l would be 1E-318 g/l, below the smallest normal double of
// about 2.2E-308.
INSTANTIATE_TEST_SUITE_P(
    Errors, ConversionTable,
    ::testing::Values(
        TFormCase{Conversion(u"NaCl", u"1", u"g/l", u"xyz", u"58.44"),
                  "usage: unknown unit 'xyz' (accepted here: " + kConcentrationUnits + ")"},
        // M is no prefix of the window's: Mg/l was read as g/l
        TFormCase{Conversion(u"NaCl", u"1", u"Mg/l", u"mg/l", u"1"),
                  "usage: unknown unit 'Mg/l' " + kAcceptedHere},
        // a compound has no g -> moles rule; the window gave 1
        TFormCase{Conversion(u"NaCl", u"1", u"g", u"moles", u"58.44"),
                  "usage: the unit 'g' does not fit here " + kAcceptedHere},
        TFormCase{Conversion(u"DNA (double-stranded)", u"1", u"g/l", u"M", u"1000"),
                  "usage: the unit 'g/l' does not fit here (accepted here: " +
                      kWindowNucleicAcidUnits + ")"},
        TFormCase{Conversion(u"NaCl", u"abc", u"g/l", u"M", u"1"), "usage: 'abc' is not a number"},
        TFormCase{Conversion(u"NaCl", u"", u"g/l", u"M", u"1"), "usage: '' is not a number"},
        TFormCase{Conversion(u"", u"1", u"g/l", u"M", u"1"), "usage: the compound name is empty"},
        TFormCase{Conversion(u"Sodium chlorid", u"1", u"g/l", u"M", std::nullopt),
                  "usage: no compound named 'Sodium chlorid' in compounds.txt; close names: "
                  "Sodium chloride; give the weight with --mw W"},
        TFormCase{Conversion(u"NaCl", u"-5", u"g/l", u"g/l", u"1"),
                  "error: the amount cannot be negative"},
        TFormCase{Conversion(u"NaCl", u"1", u"g/l", u"M", u"0"),
                  "error: the molecular weight must be above 0"},
        TFormCase{Conversion(u"NaCl", u"1", u"g/l", u"mg/l", u"-58.44"),
                  "error: the molecular weight must be above 0"},
        TFormCase{Conversion(u"DNA (double-stranded)", u"1", u"µg", u"µmoles", u"100.5"),
                  "usage: '100.5' is not a whole number: a size is written without a decimal "
                  "point or comma"},
        TFormCase{Conversion(u"DNA (double-stranded)", u"1", u"µg", u"µmoles", u"0"),
                  "error: the length must be a whole number above 0"},
        TFormCase{Conversion(u"NaCl", u"1e300", u"g/l", u"ag/l", u"1"),
                  "error: the result is beyond the range of a double"},
        TFormCase{Conversion(u"NaCl", u"1e-300", u"ag/l", u"g/l", u"1"),
                  "error: the result is too small to represent"}));

} // namespace

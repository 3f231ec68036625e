// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/NumberText.h"
#include "conversion/Utf8.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"

#include <gtest/gtest.h>

using namespace brelvix;

namespace {

// Every number text as the calculations read it: its value (written back in the general
// format) and its echo, or the usage error.
std::string Read(std::u16string_view text) {
    try {
        const TLabNumber number = ReadLabNumber(text);
        // Value and echo are shown together because they differ: "1,5E3" has the value 1500 but is
        // echoed as 1.5E3, with only the comma turned into a point.
        return ToUtf8(FormatGeneralNumber(number.value)) + " as " + ToUtf8(number.text);
    } catch (const TUsageError& e) {
        // Only a usage error becomes text; anything else thrown leaves the function and fails the
        // test.
        return e.what();
    }
}

TEST(LabNumber, ReadsTheWholeTextWithAPointOrAComma) {
    // The whole text must be a plain decimal number, so blanks are refused, and so are "inf",
    // "nan" and "0x10", which the C library's strtod would take. Being too small depends on the
    // digits and not just on a result of 0: "0e-400" is a true zero, while "1e-400" would lose its
    // value. "2.5e-310" lies below the smallest normal double, about 2.2e-308, and "1e-300" above
    // it.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"1.5", "1.5 as 1.5"},
        {u"1,5", "1.5 as 1.5"},
        {u"2e-3", "0.002 as 2e-3"},
        {u"1,5E3", "1500 as 1.5E3"},
        {u"+3", "3 as +3"},
        {u".5", "0.5 as .5"},
        {u"5.", "5 as 5."},
        {u"-0", "0 as -0"},
        {u"-2.5", "-2.5 as -2.5"},
        {u"1e-300", "1E-300 as 1e-300"},
        {u"", "'' is not a number"},
        {u"abc", "'abc' is not a number"},
        {u"1.2.3", "'1.2.3' is not a number"},
        {u"1,5.2", "'1,5.2' is not a number"},
        {u"inf", "'inf' is not a number"},
        {u"nan", "'nan' is not a number"},
        {u"0x10", "'0x10' is not a number"},
        {u"1e", "'1e' is not a number"},
        {u"e5", "'e5' is not a number"},
        {u".", "'.' is not a number"},
        {u" 1", "' 1' is not a number"},
        {u"1 ", "'1 ' is not a number"},
        {u"1 000", "'1 000' is not a number"},
        {u"--1", "'--1' is not a number"},
        {u"1e400", "'1e400' is beyond the range of a double"},
        // a number that would silently become 0, or lose digits as a subnormal
        {u"1e-400", "'1e-400' is too small to represent"},
        {u"2.5e-310", "'2.5e-310' is too small to represent"},
        {u"0e-400", "0 as 0e-400"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Read(text), expected) << ToUtf8(text);
    }
}

// Puts a lookup into one comparable text: the window's spelling and the power of ten to the base
// unit. For ng/µl that is 10^-9 / 10^-6 = 10^-3 g/l; for copies/µl it is 1 / 10^-6 = 10^6 copies
// per litre.
std::string Unit(std::u16string_view typed) {
    const auto unit = FindLabUnit(typed);
    if (!unit) {
        return "none";
    }
    return ToUtf8(unit->text) + " 10^" + std::to_string(unit->exponent);
}

TEST(LabUnit, ReadsEverySpellingIntoTheWindowsOne) {
    // The rows hold two look-alike characters, the micro sign and the Greek mu; both are read, and
    // the result has the micro sign. Case counts except for the litre's l, so "Mg/l", "MM" and
    // "G/L" are refused. One leading blank is allowed, as in the window's " g/l", but not two, and
    // none at the end. The exponent of % is 0: it counts in percent, and the factor to g/l is not
    // part of it.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u" g/l", "g/l 10^0"},
        {u"g/l", "g/l 10^0"},
        {u"g/L", "g/l 10^0"},
        {u"mg/mL", "mg/ml 10^0"},
        {u"ng/µL", "ng/µl 10^-3"},
        {u"ng/uL", "ng/µl 10^-3"},
        {u"ng/μl", "ng/µl 10^-3"},
        {u"μg/μl", "µg/µl 10^0"},
        {u"copies/µL", "copies/µl 10^6"},
        {u"copies/ul", "copies/µl 10^6"},
        {u"fL", "fl 10^-15"},
        {u"uL", "µl 10^-6"},
        {u"mL", "ml 10^-3"},
        {u"L", "l 10^0"},
        {u"mol/l", "M 10^0"},
        {u"mol/L", "M 10^0"},
        {u"mmol/l", "mM 10^-3"},
        {u"umol/L", "µM 10^-6"},
        {u"μmol/l", "µM 10^-6"},
        {u"amol/l", "aM 10^-18"},
        {u"μM", "µM 10^-6"},
        {u"uM", "µM 10^-6"},
        {u" M", "M 10^0"},
        {u" %", "% 10^0"},
        {u"mol", "moles 10^0"},
        {u"nmol", "nmoles 10^-9"},
        {u"umoles", "µmoles 10^-6"},
        {u" moles", "moles 10^0"},
        {u"µg", "µg 10^-6"},
        {u" g", "g 10^0"},
        {u"xyz", "none"},
        {u"kg/l", "none"},
        {u"Mg/l", "none"},
        {u"mg/ l", "none"},
        {u"", "none"},
        {u"u", "none"},
        {u"µ", "none"},
        {u"MM", "none"},
        {u"mmol/ml", "none"},
        {u"kmol", "none"},
        {u"g/l ", "none"},
        {u"  g/l", "none"},
        {u"G/L", "none"},
        {u"mmoll", "none"},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(Unit(typed), expected) << ToUtf8(typed);
    }
}

TEST(LabUnit, RefusalNamesTheUnitAndListsTheAcceptedOnes) {
    try {
        ReadLabUnit(u"mg/dl", {TQuantityKind::Percent, TQuantityKind::Volume});
        // Reached only if the unit was accepted, which would otherwise let the test pass without a
        // message to check.
        ADD_FAILURE() << "mg/dl was read";
    } catch (const TUsageError& e) {
        // Both sides are C strings, so EXPECT_EQ would compare addresses. The accepted units are
        // listed in the order of the kinds passed in.
        EXPECT_STREQ(e.what(), "unknown unit 'mg/dl' (accepted here: %; l, ml, µl, nl, pl, fl; "
                               "µ also as u or μ, l as L)");
    }
}

TEST(LabUnit, WindowListTextsOfWhatTheConversionReads) {
    // Units of equal size share one window text: mg/ml has exponent 0, as g/l does, and ng/ml is
    // 10^-9 / 10^-3 = 10^-6, which is µg/l.
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"mg/ml")), u" g/l");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"ng/ml")), u"µg/l");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"mmol/l")), u"mM");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"%")), u" %");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"mol")), u" moles");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"copies")), u"");
}

TEST(LabVolume, IsANumberAndAVolumeUnit) {
    // The blank between number and unit is optional when typed and is written as one blank in the
    // echo. In "2e3fl" the e3 still belongs to the number. A negative volume is read here; the
    // forms refuse it later with an error of their own.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"500ml", "500 ml"},  {u"0.5 l", "0.5 l"},  {u"250uL", "250 µl"},
        {u"1,5 mL", "1.5 ml"}, {u"2e3fl", "2e3 fl"}, {u"-1ml", "-1 ml"},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(ToUtf8(ReadVolume(typed).Text()), expected) << ToUtf8(typed);
    }
    // Number and unit are both required, and the unit must be a volume: "5 mM" has a known unit of
    // the wrong kind.
    for (const std::u16string typed : {u"500", u"ml", u"5 kg", u"5 mM", u"1.2.3ml", u""}) {
        EXPECT_THROW(ReadVolume(typed), TUsageError) << ToUtf8(typed);
    }
}

} // namespace

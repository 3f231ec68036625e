// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/NumberText.h"
#include "conversion/Utf8.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"
#include "labcalc/UnitTable.h"

#include "References.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace brelvix;

namespace {

// Every number text as the calculations read it: its value (written back in the general
// format) and its echo, or the usage error.
std::string Read(std::u16string_view text) {
    // Success and refusal both become one string, so a single table can hold both. "1,5E3" gives
    // "1500 as 1.5E3", the value first and then the echo. Only TUsageError is turned into text;
    // another exception escapes and fails the test.
    try {
        const TLabNumber number = ReadLabNumber(text);
        return ToUtf8(FormatGeneralNumber(number.value)) + " as " + ToUtf8(number.text);
    } catch (const TUsageError& e) {
        return e.what();
    }
}

// The echo keeps the digits and exponent as typed but changes the comma to a point and "×10^" to
// "e". A comma is ambiguous with exactly three digits after it, unless the number starts with 0:
// "1,000" is refused, "0,250" and "1,0000" are read. The largest double is about
// 1.7976931348623157E308; rounded to 15 digits it becomes 1.79769313486232E308, slightly more than
// a double holds, and that text must still be read so that written values can be read back.
TEST(LabNumber, ReadsTheWholeTextWithAPointOrAComma) {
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
        // blanks around a field, as a spreadsheet leaves them, are no part of it
        {u" 1", "1 as 1"},
        {u"5 ", "5 as 5"},
        {u"\t 1,5\u00a0", "1.5 as 1.5"},
        {u"1 000", "'1 000' is not a number"},
        {u"1\r", "'1\r' is not a number"},
        // a power of ten as on paper, a minus sign as typeset
        {u"1×10^-3", "0.001 as 1e-3"},
        {u"1x10^-3", "0.001 as 1e-3"},
        {u"2,5×10^3", "2500 as 2.5e3"},
        {u"1e−3", "0.001 as 1e-3"},
        {u"−2.5", "-2.5 as -2.5"},
        {u"1×10^", "'1×10^' is not a number"},
        {u"1X10^3", "'1X10^3' is not a number"},
        {u"1×10^3.5", "'1×10^3.5' is not a number"},
        // a comma that may separate thousands is refused; one that cannot is a decimal comma
        {u"1,000", "'1,000' is ambiguous: write 1000 or 1.0"},
        {u"10,000", "'10,000' is ambiguous: write 10000 or 10.0"},
        {u"-1,250", "'-1,250' is ambiguous: write -1250 or -1.25"},
        {u"0,250", "0.25 as 0.250"},
        {u"0,25", "0.25 as 0.25"},
        {u"1,0000", "1 as 1.0000"},
        {u"1000,5", "1000.5 as 1000.5"},
        // the largest double as the general format writes it, and just above what it writes
        {u"1.79769313486232E308", "1.79769313486232E308 as 1.79769313486232E308"},
        {u"1.79769313486233E308", "'1.79769313486233E308' is beyond the range of a double"},
        {u"--1", "'--1' is not a number"},
        {u"1e400", "'1e400' is beyond the range of a double"},
        // a number that would silently become 0, or lose digits as a subnormal
        {u"1e-400", "'1e-400' is too small to represent"},
        {u"2.5e-310", "'2.5e-310' is too small to represent"},
        {u"0e-400", "0 as 0e-400"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every row that fails, each
    // with its typed text.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Read(text), expected) << ToUtf8(text);
    }
}

// Shows the unit's normal spelling and its power of ten in one string, or "none" where the lookup
// finds nothing. The exponent is relative to the base of the unit's own kind, so equal exponents
// of two kinds do not mean equal units.
std::string Unit(std::u16string_view typed) {
    const auto unit = FindLabUnit(typed);
    if (!unit) {
        return "none";
    }
    return ToUtf8(unit->text) + " 10^" + std::to_string(unit->exponent);
}

// The exponents follow from the prefixes: ng/µl is 10^-9 g in 10^-6 l, hence 10^-3 g/l, and µg/dl
// is 10^-6 / 10^-1, hence 10^-5. Per cent counts from g/100 ml, so it has exponent 0 and not that
// of g/dl in g/l. Case is significant except for the litre and the fold sign, because "mM" and
// "MM" would otherwise be one unit. Both the micro sign and the Greek mu must be found, since they
// look alike but are different characters.
TEST(LabUnit, ReadsEverySpellingIntoTheWindowsOne) {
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
        {u"Mg/l", "none"},
        {u"mg/ l", "none"},
        {u"", "none"},
        {u"u", "none"},
        {u"µ", "none"},
        {u"MM", "none"},
        {u"NM", "none"},
        {u"UM", "none"},
        {u"ML", "none"},
        {u"ppm", "none"},
        {u"%v/v", "none"},
        {u"% v/v", "none"},
        {u"kmol", "none"},
        {u"G/L", "none"},
        {u"mmoll", "none"},
        {u"kDA", "none"},
        {u"dm", "none"},
        {u"g/ dl", "none"},
        // blanks around a unit are no part of it
        {u"g/l ", "g/l 10^0"},
        {u"  g/l", "g/l 10^0"},
        {u"\u00a0mM\t", "mM 10^-3"},
        // what one meaning only is written as: dm³ is the litre, cm³ the millilitre
        {u"mol/dm3", "M 10^0"},
        {u"mol/dm³", "M 10^0"},
        {u"mmol/dm³", "mM 10^-3"},
        {u"g/dm3", "g/l 10^0"},
        {u"g/cm3", "g/ml 10^3"},
        {u"mg/dL", "mg/dl 10^-2"},
        {u"g/dl", "g/dl 10^1"},
        {u"µg/dL", "µg/dl 10^-5"},
        {u"g/100ml", "g/100 ml 10^0"},
        {u"g/100 mL", "g/100 ml 10^0"},
        {u"% w/v", "% 10^0"},
        {u"%w/v", "% 10^0"},
        {u"w/v%", "% 10^0"},
        {u"% (w/v)", "% 10^0"},
        {u"g/ml", "g/ml 10^3"},
        {u"kg/l", "kg/l 10^3"},
        {u"kg/L", "kg/l 10^3"},
        {u"pg/µl", "pg/µl 10^-6"},
        {u"pg/ml", "pg/ml 10^-9"},
        {u"mmol/ml", "mmol/ml 10^0"},
        {u"µmol/ml", "µmol/ml 10^-3"},
        {u"umol/mL", "µmol/ml 10^-3"},
        {u"nmol/mL", "nmol/ml 10^-6"},
        {u"pmol/µl", "pmol/µl 10^-6"},
        {u"dl", "dl 10^-1"},
        {u"dL", "dl 10^-1"},
        {u"cm3", "ml 10^-3"},
        {u"cm³", "ml 10^-3"},
        {u"dm3", "l 10^0"},
        {u"Da", "Da 10^0"},
        {u"kDa", "kDa 10^3"},
        {u"g/mol", "g/mol 10^0"},
        // a fold of the working strength, as protocols print it
        {u"X", "X 10^0"},
        {u"x", "X 10^0"},
        {u"×", "X 10^0"},
        {u" X ", "X 10^0"},
        {u"XX", "none"},
        {u"mX", "none"},
        {u"fold", "none"},
    };
    // The typed text is printed with a failure because several spellings share one expected
    // string, which alone would not tell which row failed.
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(Unit(typed), expected) << ToUtf8(typed);
    }
}

// A fold stock typed glued or apart reads as the same value and unit, and "1x10^3" stays a
// number rather than 1 X followed by text.
TEST(LabUnit, AFoldStockReadsGluedOrApart) {
    // Goes the way of a typed stock: split first, then look up the unit, then read the number. The
    // split keeps the number as typed, so "0,5" still has its comma when ReadLabNumber turns it
    // into 0.5.
    const auto read = [](std::u16string_view typed) {
        const auto glued = SplitGluedValue(typed);
        if (!glued) {
            return std::string("none");
        }
        const auto unit = FindLabUnit(glued->unit);
        return ToUtf8(FormatGeneralNumber(ReadLabNumber(glued->number).value)) + " " +
               (unit ? ToUtf8(unit->text) : "no unit '" + ToUtf8(glued->unit) + "'");
    };
    EXPECT_EQ(read(u"50X"), "50 X");
    EXPECT_EQ(read(u"50 X"), "50 X");
    EXPECT_EQ(read(u"10x"), "10 X");
    EXPECT_EQ(read(u"20×"), "20 X");
    EXPECT_EQ(read(u"0,5X"), "0.5 X");
    // The whole text is a number here, so there is no unit to split off. In the next row the last
    // X is left over after the number, which gives 1000 and X.
    EXPECT_EQ(read(u"1x10^3"), "none");
    EXPECT_EQ(read(u"1x10^3X"), "1000 X");
    EXPECT_EQ(KindSpellings(TQuantityKind::Fold), u"X (or x, ×)");
    EXPECT_EQ(ReadLabUnit(u"x", {TQuantityKind::Fold}).text, u"X");
    // The same X that was accepted when Fold was asked for is refused among the concentration
    // kinds: knowing a unit is not enough, its kind must be one the caller accepts.
    EXPECT_THROW(ReadLabUnit(u"X", kConcentrationKinds), TUsageError);
}

// Every spelling the table reads means what an independent unit library makes of it: the
// unit is 10^exponent of its kind's base.
TEST(LabUnit, EverySpellingMeansWhatAUnitLibraryMakesOfIt) {
    // Each row asks pint for one of the typed unit in the base of its kind, so the answer should
    // be 10 to the power of the table's exponent. Copies have no dimension, so copies/µl is asked
    // as 1/µl in 1/l, which is 10^6.
    struct TMeaning {
        std::u16string typed;
        std::string pint; // the same unit in pint's words, and its kind's base
    };
    const std::vector<TMeaning> meanings = {
        {u"mol/dm3", "1 mol/dm**3 -> mol/L"},
        {u"mol/dm³", "1 mol/dm³ -> mol/L"},
        {u"mmol/dm³", "1 mmol/dm³ -> mol/L"},
        {u"g/dm3", "1 g/dm**3 -> g/L"},
        {u"g/cm3", "1 g/cm**3 -> g/L"},
        {u"mg/dL", "1 mg/dL -> g/L"},
        {u"g/dl", "1 g/dl -> g/L"},
        {u"µg/dL", "1 µg/dL -> g/L"},
        {u"g/100ml", "1 g/(100 mL) -> g/dL"},
        {u"g/ml", "1 g/mL -> g/L"},
        {u"kg/l", "1 kg/L -> g/L"},
        {u"pg/µl", "1 pg/µL -> g/L"},
        {u"pg/ml", "1 pg/mL -> g/L"},
        {u"ng/µl", "1 ng/µL -> g/L"},
        {u"mmol/ml", "1 mmol/mL -> mol/L"},
        {u"µmol/ml", "1 µmol/mL -> mol/L"},
        {u"umol/mL", "1 umol/mL -> mol/L"},
        {u"nmol/mL", "1 nmol/mL -> mol/L"},
        {u"pmol/µl", "1 pmol/µL -> mol/L"},
        {u"dl", "1 dL -> L"},
        {u"cm3", "1 cm**3 -> L"},
        {u"cm³", "1 cm³ -> L"},
        {u"dm3", "1 dm**3 -> L"},
        {u"µl", "1 µL -> L"},
        {u"Da", "1 Da -> Da"},
        {u"kDa", "1 kDa -> Da"},
        {u"g/mol", "1 g/mol -> g/mol"},
        {u"copies/µl", "1 / µL -> 1 / L"},
        {u"µM", "1 µM -> M"},
    };
    // The questions are gathered first and put to pint in a single call. The answers are matched
    // by index, so the strings must stay in the order of the rows.
    std::vector<std::string> conversions;
    for (const TMeaning& meaning : meanings) {
        conversions.push_back(meaning.pint);
    }
    const std::vector<double> references = brelvix::test::PintValues(conversions);
    for (std::size_t i = 0; i < meanings.size(); ++i) {
        const auto unit = FindLabUnit(meanings[i].typed);
        // ASSERT and not EXPECT, because the next line reads the unit's exponent. An unknown
        // spelling therefore ends the test, and the rows after it are not compared.
        ASSERT_TRUE(unit) << ToUtf8(meanings[i].typed);
        // Agree compares the two doubles, since a power of ten worked out here and a conversion by
        // pint need not match to the last bit.
        EXPECT_TRUE(brelvix::test::Agree(std::pow(10.0, unit->exponent), references[i]))
            << ToUtf8(meanings[i].typed) << ": 10^" << unit->exponent << ", pint " << references[i];
    }
}

TEST(LabUnit, RefusalNamesTheUnitAndListsTheAcceptedOnes) {
    // The accepted units come kind by kind in the order the caller gave, here per cent before
    // volume, and the common spellings close the list. Changing a kind's spellings changes this
    // text.
    try {
        ReadLabUnit(u"ppm", {TQuantityKind::Percent, TQuantityKind::Volume});
        ADD_FAILURE() << "ppm was read";
    } catch (const TUsageError& e) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(e.what(), "unknown unit 'ppm' (accepted here: %, g/100 ml (or % w/v, %w/v, "
                               "w/v %, w/v%, % (w/v), %(w/v), g/100ml); l, dl, ml, µl, nl, pl, "
                               "fl; µ also as u or μ, l as L, dm³ or dm3 as l, cm³ or cm3 as ml)");
    }
}

// Numbers as a paper or another program writes them have the value a calculator gives them.
TEST(LabNumber, PowersOfTenAndMinusSignsHaveTheValueACalculatorGives) {
    // The second column writes the same number for the calculator, with a point for the comma and
    // a power it can work out. The reference thus comes from outside the reader and not from a
    // value typed in by hand.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"1×10^-3", "1×10^-3"}, {u"1x10^-3", "1*10^-3"},   {u"2,5×10^3", "2.5×10^3"},
        {u"1e−3", "1e−3"},       {u"−2.5", "−2.5"},         {u"6.02214076×10^23", "6.02214076e23"},
        {u"0,250", "0.250"},     {u"1,5E−7", "1.5*10^(-7)"}};
    std::vector<std::string> expressions;
    for (const auto& [typed, expression] : cases) {
        expressions.push_back(expression);
    }
    // All expressions go out in one call, and the references come back by index, so both loops
    // must run over the same rows in the same order.
    const std::vector<double> references = brelvix::test::QalcValues(expressions);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(brelvix::test::Agree(ReadLabNumber(cases[i].first).value, references[i]))
            << ToUtf8(cases[i].first) << " qalc " << references[i];
    }
}

TEST(LabNumber, AWholeNumberTakesNoDecimalSeparator) {
    // An exponent is allowed, so "1e3" is 1000, and blanks around the number are dropped.
    EXPECT_EQ(ReadWholeNumber(u"1000", u"a length").value, 1000);
    EXPECT_EQ(ReadWholeNumber(u" 1e3 ", u"a length").value, 1000);
    // "1.0" is refused although its value is whole: the separator itself is the fault. "1,000"
    // gets this message too and not the one about an ambiguous comma, and the caller's words "a
    // length" appear inside it.
    for (const std::u16string typed : {u"1,000", u"1.0", u"100.5", u"1,5"}) {
        try {
            ReadWholeNumber(typed, u"a length");
            ADD_FAILURE() << ToUtf8(typed) << " was read";
        } catch (const TUsageError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + ToUtf8(typed) +
                          "' is not a whole number: a length is written without a decimal point "
                          "or comma");
        }
    }
}

// The unit may be left out, and g/mol and Da leave the number alone. kDa multiplies by 1000, and
// the echo is rewritten with it: "66,43kDa" gives both the text and the value 66430, so that text
// and value cannot disagree.
TEST(LabUnit, MolecularWeightsTakeTheirUnit) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"58.44", "58.44"},       {u"58.44 g/mol", "58.44"}, {u"58.44 Da", "58.44"},
        {u"50 kDa", "50000"},      {u"66,43kDa", "66430"},    {u"1.5e2 kDa", "150000"},
        {u" 58.44g/mol ", "58.44"}};
    for (const auto& [typed, expected] : cases) {
        const TLabNumber weight = ReadMolarMass(typed);
        EXPECT_EQ(ToUtf8(weight.text), expected) << ToUtf8(typed);
        EXPECT_EQ(ToUtf8(FormatGeneralNumber(weight.value)), expected) << ToUtf8(typed);
    }
    // A unit of another kind is refused, as are an unknown one and a unit without a number; none
    // of them falls back to a plain number.
    for (const std::u16string typed : {u"58.44 g", u"50 kD", u"kDa", u"58.44 mM"}) {
        EXPECT_THROW(ReadMolarMass(typed), TUsageError) << ToUtf8(typed);
    }
    // The factor of 1000 is checked against pint as well. The third question is 150 kDa because
    // 1.5e2 is 150 before the unit applies.
    const std::vector<double> references =
        brelvix::test::PintValues({"50 kDa -> Da", "66.43 kDa -> Da", "150 kDa -> Da"});
    EXPECT_TRUE(brelvix::test::Agree(ReadMolarMass(u"50 kDa").value, references[0]));
    EXPECT_TRUE(brelvix::test::Agree(ReadMolarMass(u"66,43kDa").value, references[1]));
    EXPECT_TRUE(brelvix::test::Agree(ReadMolarMass(u"1.5e2 kDa").value, references[2]));
}

// The longest number at the start is taken, so in "1×10^-3M" the power stays with the number and
// only M is the unit. The blank between the two is dropped, but the number is not normalised:
// "1,5" keeps its comma. Without a number or without a unit there is nothing to split.
TEST(LabUnit, AValueGluedToItsUnitSplits) {
    const auto split = [](std::u16string_view typed) {
        const auto glued = SplitGluedValue(typed);
        return glued ? ToUtf8(glued->number) + "|" + ToUtf8(glued->unit) : std::string("none");
    };
    EXPECT_EQ(split(u"150mM"), "150|mM");
    EXPECT_EQ(split(u"1M"), "1|M");
    EXPECT_EQ(split(u"50X"), "50|X");
    EXPECT_EQ(split(u"1,5 µg/ml"), "1,5|µg/ml");
    EXPECT_EQ(split(u"1×10^-3M"), "1×10^-3|M");
    EXPECT_EQ(split(u"150"), "none");
    EXPECT_EQ(split(u"mM"), "none");
}

// The result is the list's text for a unit of equal size, not the typed one: mg/ml equals g/l, and
// ng/ml is 10^-9 g in 10^-3 l, which is µg/l. The leading blank in some texts belongs to them, so
// the comparison must not trim it.
TEST(LabUnit, WindowListTextsOfWhatTheConversionReads) {
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"mg/ml")), u" g/l");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"ng/ml")), u"µg/l");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"mmol/l")), u"mM");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"%")), u" %");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"mol")), u" moles");
    EXPECT_EQ(CatalogueUnitText(*FindLabUnit(u"copies")), u"");
}

// The echo has a point, one blank and the unit's normal spelling, but the number keeps its form:
// "2e3fl" becomes "2e3 fl", not 2000. A cubic centimetre becomes ml without a change of number, as
// both are the same size. A negative volume is read here, so a caller that needs a positive one
// has to check for itself.
TEST(LabVolume, IsANumberAndAVolumeUnit) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"500ml", "500 ml"}, {u"0.5 l", "0.5 l"}, {u"250uL", "250 µl"},   {u"1,5 mL", "1.5 ml"},
        {u"2e3fl", "2e3 fl"}, {u"-1ml", "-1 ml"},  {u"1dl", "1 dl"},       {u"1cm3", "1 ml"},
        {u"1 cm³", "1 ml"},   {u" 2 dm³ ", "2 l"}, {u"5\u00a0ml", "5 ml"},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(ToUtf8(ReadVolume(typed).Text()), expected) << ToUtf8(typed);
    }
    // Unlike a molar mass, a volume must have its unit: "500" alone is refused. So are a unit of
    // another kind, "ML" for its case, and a blank inside the number.
    for (const std::u16string typed :
         {u"500", u"ml", u"5 kg", u"5 mM", u"1.2.3ml", u"", u"1ML", u"1 000 ml"}) {
        EXPECT_THROW(ReadVolume(typed), TUsageError) << ToUtf8(typed);
    }
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"

#include "labcalc/LabUnit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TCompoundWeightSource kCompoundFile = CompoundFileOf({{u"Sodium chloride", 58.44}});

TFields Dilution(std::u16string stock, std::u16string stockUnit, std::u16string target,
                 std::u16string targetUnit, std::u16string volume, TFields more = {}) {
    TFields fields = {{"name", u"X"},     {"stock", stock},           {"stockUnit", stockUnit},
                      {"target", target}, {"targetUnit", targetUnit}, {"volume", volume}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

class DiluteTable : public ::testing::TestWithParam<TFormCase> {};

TEST_P(DiluteTable, GivesStockAndDiluentOrRefuses) {
    EXPECT_THAT(Answer(TLabForm::Dilute, GetParam().fields, kCompoundFile),
                IsAnswer(GetParam().expected));
}

// Stock volume = final volume × target / stock, the rest diluent; worked by hand.
INSTANTIATE_TEST_SUITE_P(
    Values, DiluteTable,
    ::testing::Values(
        TFormCase{Dilution(u"100", u"µM", u"10", u"uM", u"500µl"),
                  "X: 100 µM to 10 µM, 500 µl\t=\t50 µl stock + 450 µl diluent"},
        // each volume in the unit that keeps it at least 1
        TFormCase{Dilution(u"1", u"M", u"150", u"mM", u"1 l"),
                  "X: 1 M to 150 mM, 1 l\t=\t150 ml stock + 850 ml diluent"},
        TFormCase{Dilution(u"50", u"mg/ml", u"100", u"µg/ml", u"1ml"),
                  "X: 50 mg/ml to 100 µg/ml, 1 ml\t=\t2 µl stock + 998 µl diluent"},
        TFormCase{Dilution(u"1", u"M", u"1", u"mM", u"1l"),
                  "X: 1 M to 1 mM, 1 l\t=\t1 ml stock + 999 ml diluent"},
        TFormCase{Dilution(u"10", u"mM", u"5", u"mM", u"3l"),
                  "X: 10 mM to 5 mM, 3 l\t=\t1.5 l stock + 1.5 l diluent"},
        // 1e-3 fl stays in fl, the smallest unit
        TFormCase{Dilution(u"1", u"M", u"1", u"mM", u"1fl"),
                  "X: 1 M to 1 mM, 1 fl\t=\t0.001 fl stock + 0.999 fl diluent"},
        // % and g/l are both by mass: no weight needed
        TFormCase{Dilution(u"10", u"%", u"1", u"%", u"50ml"),
                  "X: 10 % to 1 %, 50 ml\t=\t5 ml stock + 45 ml diluent"},
        TFormCase{Dilution(u"1", u"%", u"1", u"g/L", u"10mL"),
                  "X: 1 % to 1 g/l, 10 ml\t=\t1 ml stock + 9 ml diluent"},
        // 5 M × 58.44 = 292.2 g/l; 100 ml × 10 / 292.2 = 3.42231348391513 ml
        TFormCase{Dilution(u"5", u"M", u"10", u"mg/ml", u"100ml", {{"mw", u"58.44"}}),
                  "X (58.44 g/mol, given): 5 M to 10 mg/ml, 100 ml\t=\t3.42231348391513 ml "
                  "stock + 96.5776865160849 ml diluent"},
        // 1 % = 10 g/l; 10 mM × 74.092 g/mol (40.078 + 2 × 17.007) = 0.74092 g/l
        TFormCase{Dilution(u"1", u"%", u"10", u"mM", u"10ml", {{"formula", u"Ca(OH)2"}}),
                  "X (74.092 g/mol, formula Ca(OH)2): 1 % to 10 mM, 10 ml\t=\t740.92 µl stock + "
                  "9.25908 ml diluent"},
        TFormCase{Dilution(u"1", u"M", u"1", u"M", u"1l"),
                  "X: 1 M to 1 M, 1 l\t=\t1 l stock + 0 l diluent"},
        TFormCase{Dilution(u"1", u"M", u"0", u"M", u"2nl"),
                  "X: 1 M to 0 M, 2 nl\t=\t0 nl stock + 2 nl diluent"},
        // the weight from the compound file: 1 M = 58.44 g/l
        TFormCase{{{"name", u"Sodium chloride"},
                   {"stock", u"1"},
                   {"stockUnit", u"mol/l"},
                   {"target", u"5,8440"},
                   {"targetUnit", u"g/l"},
                   {"volume", u"1l"}},
                  "Sodium chloride (58.44 g/mol, compound file): 1 M to 5.8440 g/l, 1 l\t=\t100 ml "
                  "stock + 900 ml diluent"},
        // 1e-15 apart is more than the doubles' rounding: a diluent of 1E-14 ml, not 0
        TFormCase{Dilution(u"1", u"M", u"0.999999999999999", u"M", u"10ml"),
                  "X: 1 M to 0.999999999999999 M, 10 ml\t=\t9.99999999999999 ml stock + "
                  "0.00999200722162641 fl diluent"}));

INSTANTIATE_TEST_SUITE_P(
    Errors, DiluteTable,
    ::testing::Values(
        TFormCase{Dilution(u"10", u"µM", u"100", u"µM", u"1ml"),
                  "error: the target concentration is above the stock concentration"},
        TFormCase{Dilution(u"1", u"M", u"1.000000000000001", u"M", u"1ml"),
                  "error: the target concentration is above the stock concentration"},
        TFormCase{Dilution(u"-1", u"M", u"1", u"mM", u"1ml"),
                  "error: a concentration cannot be negative"},
        TFormCase{Dilution(u"1", u"M", u"1", u"mM", u"-1ml"), "error: a volume cannot be negative"},
        TFormCase{{{"name", u"Sodium chlorid"},
                   {"stock", u"1"},
                   {"stockUnit", u"M"},
                   {"target", u"1"},
                   {"targetUnit", u"g/l"},
                   {"volume", u"1ml"}},
                  "usage: no compound named 'Sodium chlorid' in compounds.txt; close names: "
                  "Sodium chloride; give the weight with --mw W or the formula with --formula F"},
        TFormCase{Dilution(u"1", u"M", u"1", u"copies", u"1ml"),
                  "usage: the unit 'copies' does not fit here " + kAcceptedHere},
        // 1e-300 l × 1e-300 / 1 underflows
        TFormCase{Dilution(u"1", u"M", u"1e-300", u"M", u"1e-300l"),
                  "error: the result is too small to represent"}));

// Stock and target that are the same concentration written in other units: all stock, and
// not a diluent of a few 1E-16 ml or a target "above" the stock.
class EqualConcentrations : public ::testing::TestWithParam<TFields> {};

TEST_P(EqualConcentrations, AreAllStock) {
    const TFields& f = GetParam();
    const std::string line = Answer(TLabForm::Dilute, f);
    EXPECT_TRUE(line.ends_with("\t=\t10 ml stock + 0 ml diluent")) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, EqualConcentrations,
    ::testing::Values(Dilution(u"100", u"mM", u"0.1", u"M", u"10ml"),
                      Dilution(u"0.1", u"M", u"100", u"mM", u"10ml"),
                      Dilution(u"1000", u"µM", u"1", u"mM", u"10ml"),
                      Dilution(u"1", u"mM", u"1000", u"µM", u"10ml"),
                      Dilution(u"0.001", u"M", u"1", u"mM", u"10ml"),
                      Dilution(u"1", u"mM", u"0.001", u"M", u"10ml"),
                      Dilution(u"0.1", u"g/l", u"100", u"mg/l", u"10ml"),
                      Dilution(u"100", u"mg/l", u"0.1", u"g/l", u"10ml"),
                      Dilution(u"0.3", u"M", u"300", u"mM", u"10ml"),
                      Dilution(u"300", u"mM", u"0.3", u"M", u"10ml"),
                      Dilution(u"10", u"g/l", u"1", u"%", u"10ml"),
                      Dilution(u"1", u"%", u"10", u"g/l", u"10ml"),
                      Dilution(u"5.844", u"%", u"1", u"M", u"10ml", {{"mw", u"58.44"}}),
                      Dilution(u"1", u"M", u"5.844", u"%", u"10ml", {{"mw", u"58.44"}})));

// Stock and diluent in units of their own: over random dilutions, each is at least 1 and
// below 1000 in its unit (but in l or fl, the ends), and the two add up to the final volume
// (the sum worked here, in the final volume's unit).
TEST(DiluteUnits, KeepEachVolumeAtLeastOneAndAddUpToTheVolume) {
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> digits(1, 10);
    std::uniform_int_distribution<int> exponent(-6, 3);
    const std::vector<std::u16string> volumeUnits = {u"l", u"ml", u"µl", u"nl"};
    for (int i = 0; i < 2000; ++i) {
        const double stock = digits(random) * std::pow(10.0, exponent(random));
        const double target = stock *
                              std::pow(10.0, -std::uniform_int_distribution<int>(0, 8)(random)) *
                              std::uniform_real_distribution<double>(0.01, 1)(random);
        const std::u16string volumeUnit = volumeUnits[random() % volumeUnits.size()];
        const std::u16string volume = FormatGeneralNumber(digits(random) * 100) + volumeUnit;
        TFormInputs inputs;
        const std::u16string stockText = FormatGeneralNumber(stock);
        const std::u16string targetText = FormatGeneralNumber(target);
        inputs.Set(TField::Name, u"X");
        inputs.Set(TField::Stock, stockText);
        inputs.Set(TField::StockUnit, u"mM");
        inputs.Set(TField::Target, targetText);
        inputs.Set(TField::TargetUnit, u"mM");
        inputs.Set(TField::Volume, volume);
        const TFormAnswer answer = AnswerForm(TLabForm::Dilute, inputs, {});
        ASSERT_TRUE(std::holds_alternative<TFormResult>(answer)) << ToUtf8(volume);
        const TFormResult& result = std::get<TFormResult>(answer);
        const TVolume total = ReadVolume(volume);
        long double sum = 0;
        for (const auto& [value, unitText] : {std::pair{result.value, result.unit},
                                              std::pair{*result.diluent, result.diluentUnit}}) {
            const TLabUnit unit = *FindLabUnit(unitText);
            if (value != 0) {
                EXPECT_TRUE(value >= 1 || unit.exponent == -15) << ToUtf8(result.line);
                EXPECT_TRUE(value < 1000 || unit.exponent == 0) << ToUtf8(result.line);
            }
            sum += value * std::pow(10.0L, unit.exponent - total.unit.exponent);
        }
        EXPECT_NEAR(static_cast<double>(sum), total.Value(), total.Value() * 1e-14)
            << ToUtf8(result.line);
    }
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"
#include "References.h"

#include "labcalc/LabUnit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Checks the dilution form, which splits a final volume into stock and diluent. The table tests
// send field lists built by Dilution or ByParts through Answer and compare the whole line, result
// or refusal. The equal-concentration test looks only at the end of that line. The random and qalc
// tests call AnswerForm themselves, because they need the numbers and units of TFormResult and not
// its text. This source knows one compound, so a case named X that has to pass between moles and
// mass must bring its own weight or formula.
const TCompoundWeightSource kCompoundFile = CompoundFileOf({{u"Sodium chloride", 58.44}});

// The volume is one text holding number and unit, while each concentration is split into two
// fields. The name is fixed to X, so cases that look a compound up by name write their field list
// out instead.
TFields Dilution(std::u16string stock, std::u16string stockUnit, std::u16string target,
                 std::u16string targetUnit, std::u16string volume, TFields more = {}) {
    TFields fields = {{"name", u"X"},     {"stock", stock},           {"stockUnit", stockUnit},
                      {"target", target}, {"targetUnit", targetUnit}, {"volume", volume}};
    // The extra fields, such as "mw", "formula" or "density", go after the fixed six. They add to
    // the list and do not replace an entry, so a key already set above should not be passed here.
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Four suites instantiate this fixture: plain values, their errors, and the same two for folds,
// parts and weights. Further down the file the suites need names of their own, since gtest tells
// them apart by the prefix.
class DiluteTable : public ::testing::TestWithParam<TFormCase> {};

TEST_P(DiluteTable, GivesStockAndDiluentOrRefuses) {
    // Only cases that name Sodium chloride, or nearly so, depend on the source. The X cases in
    // matching kinds of unit show that no weight is asked for when the ratio of the concentrations
    // is enough.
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

// Some inputs break two rules, and the message shows which one is tested first: -1 M to 1 mM is
// also a target above its stock, yet the sign is what gets reported. The target of
// 1.000000000000001 M must be refused and not taken as equal to 1 M: it lies several steps of a
// double above 1, more than rounding explains.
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

// The pairs come in both orders. Values such as 0.1 and 0.3 have no exact double, so converting
// units can leave one side a last place higher. In one order that would show as a tiny diluent, in
// the other as a target above the stock.
TEST_P(EqualConcentrations, AreAllStock) {
    const TFields& f = GetParam();
    // No compound source is passed; the pairs that mix % and M bring their weight in "mw".
    const std::string line = Answer(TLabForm::Dilute, f);
    // The start of the line echoes the concentrations as given and differs from pair to pair, so
    // only the end is compared. The tabs and equals sign belong to the match: without them a stock
    // of 110 ml would also end in "10 ml stock".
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
    // The fixed seed repeats the same dilutions on each run, so a failure can be reproduced. The
    // standard fixes the engine's numbers but not those of the distributions, so another standard
    // library may draw other cases.
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> digits(1, 10);
    // Both ends are included, so with a leading factor from 1 to 10 the stock runs from 1E-6 up to
    // 1E4 mM.
    std::uniform_int_distribution<int> exponent(-6, 3);
    const std::vector<std::u16string> volumeUnits = {u"l", u"ml", u"µl", u"nl"};
    for (int i = 0; i < 2000; ++i) {
        const double stock = digits(random) * std::pow(10.0, exponent(random));
        // Both factors are at most 1, so the target does not exceed the stock and the form has no
        // reason to refuse. The smallest share is 1E-8 × 0.01 = 1E-10 of the stock, which takes
        // the stock volume through several units: 1E-10 of 100 nl is 0.01 fl, below the smallest
        // unit.
        const double target = stock *
                              std::pow(10.0, -std::uniform_int_distribution<int>(0, 8)(random)) *
                              std::uniform_real_distribution<double>(0.01, 1)(random);
        // The engine's raw 64-bit number is used directly. Four units divide its range evenly, so
        // none is favoured.
        const std::u16string volumeUnit = volumeUnits[random() % volumeUnits.size()];
        // The number lies between 100 and 1000, and the unit follows without a blank, a spelling
        // the form accepts.
        const std::u16string volume = FormatGeneralNumber(digits(random) * 100) + volumeUnit;
        // The fields are set one by one because Answer gives back only the text, and the checks
        // below need the numbers and their units.
        TFormInputs inputs;
        // The form reads text, so the drawn doubles are written out first. What it dilutes is the
        // number as written, which may differ from the drawn one in the last digits.
        const std::u16string stockText = FormatGeneralNumber(stock);
        const std::u16string targetText = FormatGeneralNumber(target);
        inputs.Set(TField::Name, u"X");
        inputs.Set(TField::Stock, stockText);
        // Stock and target share one unit, so neither a weight nor a unit conversion comes into
        // the ratio.
        inputs.Set(TField::StockUnit, u"mM");
        inputs.Set(TField::Target, targetText);
        inputs.Set(TField::TargetUnit, u"mM");
        inputs.Set(TField::Volume, volume);
        const TFormAnswer answer = AnswerForm(TLabForm::Dilute, inputs, {});
        // This has to stop the test, not just record a failure: std::get below would throw if the
        // answer held a refusal.
        ASSERT_TRUE(std::holds_alternative<TFormResult>(answer)) << ToUtf8(volume);
        const TFormResult& result = std::get<TFormResult>(answer);
        // The total is read back from the text the form was given, not taken from the drawn
        // number. Otherwise the digits lost in writing it would count as an error of the sum.
        const TVolume total = ReadVolume(volume);
        // Where long double is wider than double, the sum made here adds little rounding of its
        // own to the two volumes under test.
        long double sum = 0;
        // The first pair is the stock, the second the diluent. The diluent is optional in the
        // result and is dereferenced unchecked, so this loop relies on a dilution always filling
        // it.
        for (const auto& [value, unitText] : {std::pair{result.value, result.unit},
                                              std::pair{*result.diluent, result.diluentUnit}}) {
            // This also requires the form to write its volume units in a spelling that FindLabUnit
            // knows.
            const TLabUnit unit = *FindLabUnit(unitText);
            // Zero cannot be brought to 1 or more in any unit, so the range rule does not apply to
            // it. It still takes part in the sum.
            if (value != 0) {
                // Exponents are powers of ten of a litre, so -15 is fl. A volume below 1 fl has no
                // smaller unit to move to and stays there, as 0.001 fl does in the table.
                EXPECT_TRUE(value >= 1 || unit.exponent == -15) << ToUtf8(result.line);
                // Exponent 0 is the litre, the largest unit, where a volume may reach 1000 or
                // more.
                EXPECT_TRUE(value < 1000 || unit.exponent == 0) << ToUtf8(result.line);
            }
            // The difference of the exponents turns each part into the final volume's unit. For a
            // total in ml, 50 µl counts as 50 × 10^(-6 + 3) = 0.05 ml.
            sum += value * std::pow(10.0L, unit.exponent - total.unit.exponent);
        }
        // The tolerance grows with the volume, because rounding errors are relative: 500 ml allows
        // 5E-12 ml. A fixed limit would be too strict for large numbers or too loose for small
        // ones.
        EXPECT_NEAR(static_cast<double>(sum), total.Value(), total.Value() * 1e-14)
            << ToUtf8(result.line);
    }
}

} // namespace

namespace {

// The dilution takes the place of both concentrations and their units, so those four fields are
// left out. Sending them along with it is refused, as the last of the refused cases shows.
TFields ByParts(std::u16string dilution, std::u16string volume) {
    return {{"name", u"PBS"}, {"volume", volume}, {"dilution", dilution}};
}

// A fold stock to its working strength, a dilution given as parts, and a stock by weight
// with its density: each line says what it took.
INSTANTIATE_TEST_SUITE_P(
    FoldsPartsAndWeights, DiluteTable,
    ::testing::Values(
        // 1 l × 1/50 = 20 ml; no weight is asked for
        TFormCase{Dilution(u"50", u"X", u"1", u"X", u"1l"),
                  "X: 50 X to 1 X, 1 l\t=\t20 ml stock + 980 ml diluent"},
        TFormCase{Dilution(u"10", u"x", u"1", u"×", u"500ml"),
                  "X: 10 X to 1 X, 500 ml\t=\t50 ml stock + 450 ml diluent"},
        TFormCase{Dilution(u"20", u"X", u"0.5", u"X", u"200ml"),
                  "X: 20 X to 0.5 X, 200 ml\t=\t5 ml stock + 195 ml diluent"},
        TFormCase{Dilution(u"1", u"X", u"1", u"X", u"1l"),
                  "X: 1 X to 1 X, 1 l\t=\t1 l stock + 0 l diluent"},
        TFormCase{ByParts(u"1:10", u"500ml"),
                  "PBS: 1 part stock in 10 parts total (1+9), 500 ml\t=\t50 ml stock + 450 ml "
                  "diluent"},
        TFormCase{ByParts(u"1+9", u"500ml"),
                  "PBS: 1 part stock in 10 parts total (1+9), 500 ml\t=\t50 ml stock + 450 ml "
                  "diluent"},
        // the factor alone, as a260's --dilution
        TFormCase{ByParts(u"10", u"1l"),
                  "PBS: 1 part stock in 10 parts total (1+9), 1 l\t=\t100 ml stock + 900 ml "
                  "diluent"},
        TFormCase{ByParts(u"2 : 5", u"1l"),
                  "PBS: 2 parts stock in 5 parts total (2+3), 1 l\t=\t400 ml stock + 600 ml "
                  "diluent"},
        TFormCase{ByParts(u"1+1,5", u"50ml"),
                  "PBS: 1 part stock in 2.5 parts total (1+1.5), 50 ml\t=\t20 ml stock + 30 ml "
                  "diluent"},
        TFormCase{ByParts(u"1:1", u"1ml"),
                  "PBS: 1 part stock in 1 part total (1+0), 1 ml\t=\t1 ml stock + 0 ml diluent"},
        // parts made of two typed ones have the places of the finer, not binary noise
        TFormCase{ByParts(u"1:1.0000001", u"10ml"),
                  "PBS: 1 part stock in 1.0000001 parts total (1+1E-7), 10 ml\t=\t"
                  "9.9999990000001 ml stock + 999.99990000001 pl diluent"},
        TFormCase{ByParts(u"0.1+0.2", u"30ml"),
                  "PBS: 0.1 parts stock in 0.3 parts total (0.1+0.2), 30 ml\t=\t10 ml stock + "
                  "20 ml diluent"},
        TFormCase{ByParts(u"1e+1", u"1ml"),
                  "PBS: 1 part stock in 1e+1 parts total (1+9), 1 ml\t=\t100 µl stock + 900 µl "
                  "diluent"},
        // 37 % w/w at 1.19 g/ml is 440.3 g/l; over 36.46 g/mol 12.0762479429512 M;
        // 500 ml × 1 / 12.0762479429512 = 41.403588462412 ml
        TFormCase{Dilution(u"37", u"%w/w", u"1", u"M", u"500ml",
                           {{"density", u"1.19 g/ml"}, {"mw", u"36.46"}}),
                  "X (36.46 g/mol, given): 37 % w/w (density 1.19 g/ml) to 1 M, 500 ml\t=\t"
                  "41.403588462412 ml stock + 458.596411537588 ml diluent"},
        // by mass on both sides: no weight; 440.3 g/l to 44.03 g/l is 1:10
        TFormCase{Dilution(u"37", u"% w/w", u"44.03", u"g/l", u"1l", {{"density", u"1190g/l"}}),
                  "X: 37 % w/w (density 1190 g/l) to 44.03 g/l, 1 l\t=\t100 ml stock + 900 ml "
                  "diluent"}));

// As above, the message shows which rule is tested first. 1+-9 would come to -8 parts in all,
// fewer than the stock, but the negative diluent is what gets named. A stock in % w/w is refused
// when its density is missing, is 0 or has no unit, and a density is refused when the stock is not
// in % w/w.
INSTANTIATE_TEST_SUITE_P(
    FoldsPartsAndWeightsRefused, DiluteTable,
    ::testing::Values(
        TFormCase{Dilution(u"50", u"X", u"1", u"mM", u"1l"),
                  "usage: a stock in X dilutes to a target in X, and a concentration to a "
                  "concentration"},
        TFormCase{Dilution(u"1", u"M", u"1", u"X", u"1l"),
                  "usage: a stock in X dilutes to a target in X, and a concentration to a "
                  "concentration"},
        TFormCase{Dilution(u"1", u"X", u"50", u"X", u"1l"),
                  "error: the target concentration is above the stock concentration"},
        TFormCase{Dilution(u"37", u"% w/w", u"1", u"M", u"1l", {{"mw", u"36.46"}}),
                  "usage: a stock in % w/w needs its density to be a concentration: give "
                  "--density (e.g. 1.19 g/ml)"},
        TFormCase{Dilution(u"37", u"% w/w", u"1", u"% w/w", u"1l", {{"density", u"1.19g/ml"}}),
                  "usage: a target in % w/w would need the diluted solution's density; give the "
                  "target in M, g/l or % (w/v)"},
        TFormCase{Dilution(u"1", u"M", u"1", u"mM", u"1l", {{"density", u"1.19g/ml"}}),
                  "usage: --density is for a stock in % w/w; this stock's unit needs none"},
        // "%" alone is by volume here, though `stock` reads it by weight: the message says
        // how to write the reagent by weight.
        TFormCase{Dilution(u"37", u"%", u"1", u"M", u"1l", {{"density", u"1.19g/ml"}}),
                  "usage: --density is for a stock in % w/w; '37 %' here is % w/v (g/100 ml), "
                  "which needs none: for a reagent by weight write 37 %w/w"},
        TFormCase{Dilution(u"37", u"% w/w", u"1", u"M", u"1l", {{"density", u"1.19"}}),
                  "usage: '1.19' is not a density (a number and a unit of mass per volume: 1.19 "
                  "g/ml)"},
        TFormCase{Dilution(u"37", u"% w/w", u"1", u"M", u"1l", {{"density", u"0 g/ml"}}),
                  "error: the density must be above 0"},
        TFormCase{Dilution(u"37", u"% v/v", u"1", u"M", u"1l"),
                  "usage: unknown unit '% v/v' " + kAcceptedHere},
        TFormCase{ByParts(u"0:10", u"1l"), "error: a dilution needs more than 0 parts of stock"},
        TFormCase{ByParts(u"10:1", u"1l"),
                  "error: a dilution of 10:1 has fewer parts in all than of stock (1:10 is one "
                  "part stock in ten parts in all)"},
        TFormCase{ByParts(u"1+-9", u"1l"), "error: the parts of diluent cannot be negative"},
        TFormCase{ByParts(u"1:x", u"1l"),
                  "usage: '1:x' is not a dilution (1:10 is one part stock in ten parts in all, "
                  "1+9 one part stock and nine of diluent, 10 the same as 1:10)"},
        TFormCase{ByParts(u"", u"1l"),
                  "usage: '' is not a dilution (1:10 is one part stock in ten parts in all, 1+9 "
                  "one part stock and nine of diluent, 10 the same as 1:10)"},
        TFormCase{{{"name", u"PBS"},
                   {"stock", u"10"},
                   {"stockUnit", u"X"},
                   {"volume", u"1l"},
                   {"dilution", u"1:10"}},
                  "usage: --dilution gives the share of stock: give it without the stock and "
                  "target concentrations"}));

// The volumes of fold stocks, parts and stocks by weight against the same arithmetic done
// by qalc: V × target / stock, V × parts / total, V × target × MW / (10 × w × ρ).
TEST(DiluteReference, FoldsPartsAndWeightsAgreeWithACalculator) {
    // The expected volumes are kept as expressions for qalc, so the reference values do not come
    // from the code under test.
    struct TCase {
        TFields fields;
        std::string stockVolume; // qalc, in the unit the line writes
        std::string diluentVolume;
    };
    // Each expression has to come out in the unit the form picks for that volume, which can differ
    // within one case. 3 ml of 25 X to 1 X takes 3000 × 1/25 = 120 µl of stock but 3 × 24/25 =
    // 2.88 ml of diluent, hence the 3000 beside the 3. The HCl case gives a formula, so its
    // expression uses 36.458, the weight worked out from the elements, and not the 36.46 typed in
    // the table above.
    const std::vector<TCase> cases = {
        {Dilution(u"50", u"X", u"1", u"X", u"1l"), "1000*1/50", "1000*49/50"},
        {Dilution(u"25", u"X", u"1", u"X", u"3ml"), "3000*1/25", "3*24/25"},
        {Dilution(u"7", u"X", u"3", u"X", u"10ml"), "10*3/7", "10*4/7"},
        {ByParts(u"1:3", u"1l"), "1000/3", "1000*2/3"},
        {ByParts(u"3+7", u"250ml"), "250*3/10", "250*7/10"},
        {Dilution(u"37", u"% w/w", u"1", u"M", u"500ml",
                  {{"density", u"1.19 g/ml"}, {"formula", u"HCl"}}),
         "500*36.458/(10*37*1.19)", "500-500*36.458/(10*37*1.19)"},
        {Dilution(u"98", u"% w/w", u"0.5", u"M", u"1l",
                  {{"density", u"1.84 g/ml"}, {"mw", u"98.079"}}),
         "1000*0.5*98.079/(10*98*1.84)", "1000-1000*0.5*98.079/(10*98*1.84)"},
    };
    // The expressions go into one flat list, two for each case, so that a single call can evaluate
    // them all. Case i has its stock at 2i and its diluent at 2i + 1, and the checks below rely on
    // this order.
    std::vector<std::string> expressions;
    for (const TCase& c : cases) {
        expressions.push_back(c.stockVolume);
        expressions.push_back(c.diluentVolume);
    }
    const std::vector<double> references = QalcValues(expressions);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        TFormInputs inputs;
        const TFormDefinition& definition = DefinitionOf(TLabForm::Dilute);
        // The cases name their fields by text, but TFormInputs is set by TField, so each name is
        // looked up among the form's own fields. A name that matches none sets nothing, so the
        // keys must be spelt exactly as FieldName gives them.
        for (const auto& [name, text] : cases[i].fields) {
            for (const TFieldSpec& spec : definition.fields) {
                if (FieldName(spec.field) == name) {
                    inputs.Set(spec.field, text);
                }
            }
        }
        // The compound source is empty: where a weight is needed, the case brings "mw" or
        // "formula" itself.
        const TFormAnswer answer = AnswerForm(TLabForm::Dilute, inputs, {});
        ASSERT_TRUE(std::holds_alternative<TFormResult>(answer)) << cases[i].stockVolume;
        const TFormResult& result = std::get<TFormResult>(answer);
        // Only the number is compared, not its unit. A volume written in a neighbouring unit would
        // be off by a factor of 1000 and fail here.
        EXPECT_TRUE(Agree(result.value, references[2 * i]))
            << ToUtf8(result.line) << " qalc " << references[2 * i];
        // The diluent gets a reference of its own, so a slip in the subtraction shows even when
        // the stock volume is right.
        EXPECT_TRUE(Agree(*result.diluent, references[2 * i + 1]))
            << ToUtf8(result.line) << " qalc " << references[2 * i + 1];
    }
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"
#include "References.h"

#include "labcalc/LabUnit.h"

#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Runs the serial dilution form and checks each tube's concentration, transfer and diluent, the
// totals over the series, and the refusals. The results are looked at in two ways: as the exact
// lines a person reads, and as numbers brought back to one unit and compared with qalc. A helper
// builds the five inputs in a fixed order that a later test relies on when it takes the stock's
// unit by position. A separate test takes factors with decimals through a hundred tubes, the
// longest series the form accepts, where rounding would build up.
TFields Series(std::u16string stock, std::u16string unit, std::u16string factor,
               std::u16string steps, std::u16string volume) {
    return {{"stock", stock},
            {"stockUnit", unit},
            {"factor", factor},
            {"steps", steps},
            {"volume", volume}};
}

// Looks the names up among the form's positional fields, so a name not found there is dropped
// silently. After a refusal, already recorded as a failure, the empty result has no rows, and
// callers that index rows must check their number first.
TFormResult SeriesResult(const TFields& fields) {
    TFormInputs inputs;
    for (const auto& [name, text] : fields) {
        for (const TField field : DefinitionOf(TLabForm::Serial).positional) {
            if (FieldName(field) == name) {
                inputs.Set(field, text);
            }
        }
    }
    const TFormAnswer answer = AnswerForm(TLabForm::Serial, inputs, {});
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        ADD_FAILURE() << ToUtf8(error->message);
        return {};
    }
    return std::get<TFormResult>(answer);
}

// One line per tube in order, then the summary of the series as the last line.
std::vector<std::string> Lines(const TFormResult& result) {
    std::vector<std::string> lines;
    for (const TFormResult& row : result.rows) {
        lines.push_back(ToUtf8(row.line));
    }
    lines.push_back(ToUtf8(result.line));
    return lines;
}

// The bench's example: four tubes of 1 ml, 1:10 each from 10 mM.
TEST(SerialDilution, WritesEveryTubeAndWhatItTakesInAll) {
    // A tube passes on volume / factor and keeps the rest, except the last, which passes nothing
    // on and keeps its full 1 ml. With a factor of 10 that is 100 µl passed on and 900 µl of
    // diluent, and 4 × 900 µl makes the 3.6 ml in all. "1+1" counts two parts in total, whereas
    // "1:4" counts four, so its transfer is 1000 / 4 = 250 µl.
    EXPECT_EQ(
        Lines(SeriesResult(Series(u"10", u"mM", u"10", u"4", u"1ml"))),
        (std::vector<std::string>{
            "tube 1: 100 µl stock + 900 µl diluent\t=\t1 mM, keeps 900 µl",
            "tube 2: 100 µl of tube 1 + 900 µl diluent\t=\t100 µM, keeps 900 µl",
            "tube 3: 100 µl of tube 2 + 900 µl diluent\t=\t10 µM, keeps 900 µl",
            "tube 4: 100 µl of tube 3 + 900 µl diluent\t=\t1 µM, keeps 1 ml",
            "10 mM, 4 tubes of 1 ml, each 1 part of the one before in 10 parts total (1+9)\t=\t"
            "100 µl stock + 3.6 ml diluent in all"}));
    // A step as parts, a fold stock and copies of a qPCR standard.
    EXPECT_EQ(Lines(SeriesResult(Series(u"8", u"X", u"1+1", u"3", u"200µl"))),
              (std::vector<std::string>{
                  "tube 1: 100 µl stock + 100 µl diluent\t=\t4 X, keeps 100 µl",
                  "tube 2: 100 µl of tube 1 + 100 µl diluent\t=\t2 X, keeps 100 µl",
                  "tube 3: 100 µl of tube 2 + 100 µl diluent\t=\t1 X, keeps 200 µl",
                  "8 X, 3 tubes of 200 µl, each 1 part of the one before in 2 parts total (1+1)"
                  "\t=\t100 µl stock + 300 µl diluent in all"}));
    // A stock per ml goes on per ml: µg/ml, not mg/l.
    EXPECT_EQ(Lines(SeriesResult(Series(u"2", u"mg/ml", u"1:4", u"2", u"1ml"))),
              (std::vector<std::string>{
                  "tube 1: 250 µl stock + 750 µl diluent\t=\t500 µg/ml, keeps 750 µl",
                  "tube 2: 250 µl of tube 1 + 750 µl diluent\t=\t125 µg/ml, keeps 1 ml",
                  "2 mg/ml, 2 tubes of 1 ml, each 1 part of the one before in 4 parts total "
                  "(1+3)\t=\t250 µl stock + 1.5 ml diluent in all"}));
    // A single tube is first and last at once, so it keeps all 50 µl. The summary repeats the
    // stock as typed, 1e6, while the computed concentration is written out as 100000.
    EXPECT_EQ(Lines(SeriesResult(Series(u"1e6", u"copies/µl", u"1:10", u"1", u"50 µl"))),
              (std::vector<std::string>{
                  "tube 1: 5 µl stock + 45 µl diluent\t=\t100000 copies/µl, keeps 50 µl",
                  "1e6 copies/µl, 1 tube of 50 µl, each 1 part of the one before in 10 parts "
                  "total (1+9)\t=\t5 µl stock + 45 µl diluent in all"}));
}

// Every tube's concentration, transfer and diluent, and the totals, against the same
// arithmetic in qalc: c / F^k, V / F, V − V / F, and tubes × (V − V / F). The numbers are
// whole, so that their text is the same in every locale.
TEST(SerialDilution, AgreesWithACalculatorTubeByTube) {
    struct TCase {
        TFields fields;
        // The factor is the total number of parts, whichever way the step was typed: "1:4" is 4
        // and "1+2" is 3.
        int stock, factor, volume; // volume in µl
        int tubes;
    };
    const std::vector<TCase> cases = {
        {Series(u"10", u"mM", u"3", u"6", u"1ml"), 10, 3, 1000, 6},
        {Series(u"2", u"mg/ml", u"1:4", u"5", u"1ml"), 2, 4, 1000, 5},
        {Series(u"1", u"M", u"1+2", u"12", u"1ml"), 1, 3, 1000, 12},
    };
    for (const TCase& c : cases) {
        const TFormResult result = SeriesResult(c.fields);
        ASSERT_EQ(result.rows.size(), std::size_t(c.tubes));
        std::vector<std::string> expressions;
        // The order of the expressions fixes the indexes used below: the concentrations of tubes 1
        // to n at 0 to n − 1, then the transfer at n, the diluent per tube at n + 1 and the
        // diluent in all at n + 2.
        for (int k = 1; k <= c.tubes; ++k) {
            expressions.push_back(std::to_string(c.stock) + "/" + std::to_string(c.factor) + "^" +
                                  std::to_string(k));
        }
        expressions.push_back(std::to_string(c.volume) + "/" + std::to_string(c.factor));
        expressions.push_back(std::to_string(c.volume) + "-" + std::to_string(c.volume) + "/" +
                              std::to_string(c.factor));
        expressions.push_back(std::to_string(c.tubes) + "*(" + std::to_string(c.volume) + "-" +
                              std::to_string(c.volume) + "/" + std::to_string(c.factor) + ")");
        const std::vector<double> references = QalcValues(expressions);
        // Index 1 is the stock's unit in the list that Series builds, so its order must not
        // change.
        const TLabUnit stockUnit = *FindLabUnit(c.fields[1].second);
        for (int k = 0; k < c.tubes; ++k) {
            const TFormResult& tube = result.rows[std::size_t(k)];
            // The concentration is taken by position, and the name check stops the test if another
            // value has moved there.
            const TNamedValue& concentration = tube.values[1];
            ASSERT_EQ(concentration.name, "concentration");
            // In the stock's unit, from the unit the line chose.
            const TLabUnit written = *FindLabUnit(concentration.unit);
            // Exponents are powers of ten, so their difference converts between prefixes of one
            // unit. For 10 µM from a stock in mM it is −6 − (−3) = −3, which gives 0.01 mM.
            const double inStockUnit =
                concentration.value * std::pow(10.0, written.exponent - stockUnit.exponent);
            EXPECT_TRUE(Agree(inStockUnit, references[std::size_t(k)]))
                << ToUtf8(tube.line) << " qalc " << references[std::size_t(k)];
            const TLabUnit transferUnit = *FindLabUnit(tube.unit);
            // Litres have exponent 0, so adding 6 turns any volume into the µl that the references
            // use: 3.6 ml becomes 3.6 × 10^(−3 + 6) = 3600. The transfer is the same for each
            // tube, hence one reference for all of them.
            EXPECT_TRUE(Agree(tube.value * std::pow(10.0, transferUnit.exponent + 6),
                              references[std::size_t(c.tubes)]))
                << ToUtf8(tube.line);
            const TLabUnit diluentUnit = *FindLabUnit(tube.diluentUnit);
            EXPECT_TRUE(Agree(*tube.diluent * std::pow(10.0, diluentUnit.exponent + 6),
                              references[std::size_t(c.tubes) + 1]))
                << ToUtf8(tube.line);
        }
        const TLabUnit totalUnit = *FindLabUnit(result.diluentUnit);
        // The total in the summary, not a sum over the rows: for the first case 6 × (1000 − 1000 /
        // 3) = 4000 µl.
        EXPECT_TRUE(Agree(*result.diluent * std::pow(10.0, totalUnit.exponent + 6),
                          references[std::size_t(c.tubes) + 2]))
            << ToUtf8(result.line);
    }
}

// A factor with decimals over a hundred tubes: raised to the hundredth power, the factor's
// rounding as a double would reach the last digits the line shows (1.05^100 gave
// 7.60448999787348 mM for 7.60448999787351). Each tube as qalc computes it to 20 digits, to
// within a few units of the double's last place.
TEST(SerialDilution, KeepsEveryShownDigitOverAHundredTubes) {
    // "1.1" and "1+0.1" are the same factor typed in two ways and must give the same digits, so
    // the sum of the parts may not lose any either.
    const std::vector<std::pair<std::u16string, std::string>> factors = {
        {u"1.05", "1.05"}, {u"1.1", "1.1"}, {u"1+0.1", "1.1"}, {u"1:1.0000001", "1.0000001"}};
    const std::vector<int> tubes = {1, 2, 50, 99, 100};
    std::vector<std::string> expressions;
    // The factor is the outer loop, so the reference for factor f and the i-th chosen tube lies at
    // f × 5 + i, as it is read back below.
    for (const auto& factor : factors) {
        for (const int k : tubes) {
            expressions.push_back("1/" + factor.second + "^" + std::to_string(k));
        }
    }
    const std::vector<double> references = QalcValues(expressions);
    for (std::size_t f = 0; f < factors.size(); ++f) {
        const TFormResult result =
            SeriesResult(Series(u"1", u"M", factors[f].first, u"100", u"1ml"));
        ASSERT_EQ(result.rows.size(), std::size_t(100));
        for (std::size_t i = 0; i < tubes.size(); ++i) {
            // Tubes are numbered from 1 and rows from 0.
            const TFormResult& tube = result.rows[std::size_t(tubes[i] - 1)];
            const TNamedValue& concentration = tube.values[1];
            // The change of unit is done in long double, so that where this type is wider than
            // double it adds next to no rounding of its own to the small difference being
            // measured.
            const long double inMolar =
                concentration.value * std::pow(10.0L, FindLabUnit(concentration.unit)->exponent);
            const double reference = references[f * tubes.size() + i];
            // Dividing by the reference makes the limit relative, the same for tube 1 and tube
            // 100. Doubles just above 1 lie 2.2e-16 apart, so the ratio may be one step above 1
            // but not two (4.4e-16); below 1 the steps are half as wide and three of them fit.
            EXPECT_NEAR(static_cast<double>(inMolar / reference), 1.0, 4e-16)
                << ToUtf8(tube.line) << " qalc " << reference;
        }
    }
}

class SerialRefusals : public ::testing::TestWithParam<TFormCase> {};

TEST_P(SerialRefusals, SayWhy) {
    EXPECT_THAT(Answer(TLabForm::Serial, GetParam().fields), IsAnswer(GetParam().expected));
}

// "1+0" is a factor of 1 and is refused like a plain 1, while 1e9 tubes reads as a whole number
// and fails only on the range. Two cases underflow: 1e-300 l / 1e300 would be 1e-600, and 1 aM
// falls by 1e100 a tube, to 1e-300 aM in tube 3 and 1e-400 aM in tube 4. The smallest double is
// about 4.9e-324, so these would turn into 0 and must be refused instead of shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialRefusals,
    ::testing::Values(
        TFormCase{Series(u"10", u"mM", u"1", u"4", u"1ml"),
                  "error: each step must dilute: a factor above 1 (10, 1:10 or 1+9)"},
        TFormCase{Series(u"10", u"mM", u"0.5", u"4", u"1ml"),
                  "error: a dilution of 1:0.5 has fewer parts in all than of stock (1:10 is one "
                  "part stock in ten parts in all)"},
        TFormCase{Series(u"10", u"mM", u"1+0", u"4", u"1ml"),
                  "error: each step must dilute: a factor above 1 (10, 1:10 or 1+9)"},
        TFormCase{Series(u"10", u"mM", u"10", u"0", u"1ml"), "error: a series has 1 to 100 tubes"},
        TFormCase{Series(u"10", u"mM", u"10", u"101", u"1ml"),
                  "error: a series has 1 to 100 tubes"},
        TFormCase{Series(u"10", u"mM", u"10", u"1e9", u"1ml"),
                  "error: a series has 1 to 100 tubes"},
        TFormCase{Series(u"10", u"mM", u"10", u"2.5", u"1ml"),
                  "usage: '2.5' is not a whole number: a number of tubes is written without a "
                  "decimal point or comma"},
        TFormCase{Series(u"10", u"mM", u"10", u"4", u"0ml"),
                  "error: the volume of each tube must be above 0"},
        TFormCase{Series(u"0", u"mM", u"10", u"4", u"1ml"),
                  "error: the stock concentration must be above 0"},
        TFormCase{Series(u"10", u"mM", u"1e300", u"4", u"1e-300l"),
                  "error: the volume each tube passes on (the volume / the factor) is too small "
                  "to represent"},
        // 1 aM / 1e10^3 is below the smallest double's reach in aM only at tube 30
        TFormCase{Series(u"1", u"aM", u"1e100", u"4", u"1ml"),
                  "error: the concentration of tube 4 is too small to represent"},
        TFormCase{Series(u"10", u"% w/w", u"10", u"4", u"1ml"),
                  "usage: the unit '% w/w' does not fit here " + kAcceptedHere},
        TFormCase{Series(u"10", u"g", u"10", u"4", u"1ml"),
                  "usage: the unit 'g' does not fit here " + kAcceptedHere}));

} // namespace

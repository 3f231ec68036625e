// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"
#include "References.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Puts concentrated acids and bases through the stock form and checks the molarity it works out
// from percent by weight, density and formula weight. A helper builds the name and text pairs,
// with a weight or formula added at the end. One path sets those pairs on the form's inputs and
// takes the bare number, to compare with qalc and with a printed table; the other takes the whole
// answer as text, refusals included. The last test fills the inputs directly and demands one exact
// double for the grams per litre on the way to the molarity.
TFields Reagent(std::u16string name, std::u16string percent, std::u16string unit,
                std::u16string density, std::u16string densityUnit, TFields more = {}) {
    TFields fields = {{"name", name},
                      {"amount", percent},
                      {"unit", unit},
                      {"density", density},
                      {"densityUnit", densityUnit}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Finds the field for each pair by comparing names with the form's own definition, so a name the
// definition lacks is dropped silently and shows up only as a missing input. A refusal is recorded
// as a failure and returned as 0, which lets the loop over the table go on to its next row.
double Molar(const TFields& fields) {
    TFormInputs inputs;
    for (const auto& [name, text] : fields) {
        for (const TFieldSpec& spec : DefinitionOf(TLabForm::Stock).fields) {
            if (FieldName(spec.field) == name) {
                inputs.Set(spec.field, text);
            }
        }
    }
    const TFormAnswer answer = AnswerForm(TLabForm::Stock, inputs, {});
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        ADD_FAILURE() << ToUtf8(error->message);
        return 0;
    }
    return std::get<TFormResult>(answer).value;
}

// The table of concentrated acids and bases (C1 to C8): each molarity as 10 × w × ρ / MW in
// qalc, and as the table rounds it to four decimals.
TEST(ReagentStock, TheCommonAcidsAndBasesHaveTheirTablesMolarity) {
    struct TRow {
        std::u16string name, percent, density, weight;
        std::string arithmetic;
        double table;
    };
    const std::vector<TRow> rows = {
        {u"HCl", u"37", u"1.19", u"36.46", "10*37*1.19/36.46", 12.0762},
        {u"HCl", u"37", u"1.18", u"36.46", "10*37*1.18/36.46", 11.9748},
        {u"H2SO4", u"98", u"1.84", u"98.079", "10*98*1.84/98.079", 18.3852},
        {u"HNO3", u"70", u"1.413", u"63.012", "10*70*1.413/63.012", 15.6970},
        {u"NH3", u"28", u"0.90", u"17.031", "10*28*0.90/17.031", 14.7965},
        {u"acetic acid", u"99.7", u"1.049", u"60.052", "10*99.7*1.049/60.052", 17.4158},
        {u"NaOH", u"50", u"1.515", u"39.997", "10*50*1.515/39.997", 18.9389},
        {u"H3PO4", u"85", u"1.685", u"97.994", "10*85*1.685/97.994", 14.6157},
    };
    std::vector<std::string> expressions;
    for (const TRow& row : rows) {
        expressions.push_back(row.arithmetic);
    }
    // All expressions go to qalc in one call, and the answers are read by position: references[i]
    // belongs to rows[i].
    const std::vector<double> references = QalcValues(expressions);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRow& row = rows[i];
        const double molar =
            Molar(Reagent(row.name, row.percent, u"%", row.density, u"g/ml", {{"mw", row.weight}}));
        EXPECT_TRUE(Agree(molar, references[i])) << row.arithmetic << " qalc " << references[i];
        // Half a unit of the fourth decimal. The first row gives 440.3 / 36.46 = 12.0762479, which
        // is 0.0000479 from the printed 12.0762 and so only just inside.
        EXPECT_NEAR(molar, row.table, 0.5e-4) << row.arithmetic;
    }
}

class ReagentLines : public ::testing::TestWithParam<TFormCase> {};

TEST_P(ReagentLines, NameTheDensityAndTheWeight) {
    EXPECT_THAT(Answer(TLabForm::Stock, GetParam().fields), IsAnswer(GetParam().expected));
}

// The three spellings of percent by weight all come out as "% w/w", and 1190 g/L gives the same
// molarity as 1.19 g/ml because both make 440.3 g/l. The percentage is tried on both sides of its
// range, 0 and 137. The last case has neither weight nor formula, so the refusal has to name both
// ways to give one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReagentLines,
    ::testing::Values(
        TFormCase{Reagent(u"HCl", u"37", u"%", u"1.19", u"g/ml", {{"mw", u"36.46"}}),
                  "HCl (36.46 g/mol, given): 37 % w/w, density 1.19 g/ml\t=\t12.0762479429512 M"},
        // HCl's formula weight is 36.458: 440.3 / 36.458
        TFormCase{Reagent(u"HCl", u"37", u"% w/w", u"1.19", u"g/cm3", {{"formula", u"HCl"}}),
                  "HCl (36.458 g/mol, formula HCl): 37 % w/w, density 1.19 g/ml\t=\t"
                  "12.0769104174667 M"},
        TFormCase{Reagent(u"HCl", u"37", u"w/w%", u"1190", u"g/L", {{"mw", u"36.46"}}),
                  "HCl (36.46 g/mol, given): 37 % w/w, density 1190 g/l\t=\t12.0762479429512 M"},
        TFormCase{Reagent(u"HCl", u"37", u"% w/v", u"1.19", u"g/ml", {{"mw", u"36.46"}}),
                  "usage: stock reads a reagent by weight (% w/w); '% w/v' is by volume: dilute "
                  "takes it as it is"},
        TFormCase{Reagent(u"HCl", u"37", u"% v/v", u"1.19", u"g/ml", {{"mw", u"36.46"}}),
                  "usage: unknown unit '% v/v' " + kAcceptedHere},
        TFormCase{Reagent(u"HCl", u"137", u"%", u"1.19", u"g/ml", {{"mw", u"36.46"}}),
                  "error: a percentage by weight is above 0 and at most 100"},
        TFormCase{Reagent(u"HCl", u"0", u"%", u"1.19", u"g/ml", {{"mw", u"36.46"}}),
                  "error: a percentage by weight is above 0 and at most 100"},
        TFormCase{Reagent(u"HCl", u"37", u"%", u"-1", u"g/ml", {{"mw", u"36.46"}}),
                  "error: the density must be above 0"},
        TFormCase{Reagent(u"HCl", u"37", u"%", u"1.19", u"ml", {{"mw", u"36.46"}}),
                  "usage: the unit 'ml' is no density's (a unit of mass per volume: g/ml, kg/l, "
                  "g/l)"},
        TFormCase{Reagent(u"HCl", u"37", u"%", u"1.19", u"g/ml"),
                  "usage: no weight for 'HCl': give the weight with --mw W or the formula with "
                  "--formula F"}));

} // namespace

namespace {

// 37 % of 1.19 g/ml is 440.3 g/l: the density's digits are moved to g/l, so the number is
// the double nearest 440.3 (1.19 × 1000 in binary would give 440.29999999999995).
TEST(ReagentStock, GramsPerLitreAreTheTypedDigitsMoved) {
    TFormInputs inputs;
    inputs.Set(TField::Name, u"HCl");
    inputs.Set(TField::Amount, u"37");
    inputs.Set(TField::Unit, u"%");
    inputs.Set(TField::Density, u"1.19");
    inputs.Set(TField::DensityUnit, u"g/ml");
    inputs.Set(TField::Mw, u"36.46");
    const TFormAnswer answer = AnswerForm(TLabForm::Stock, inputs, {});
    // Stops the test on a refusal, since std::get on the wrong alternative would throw.
    ASSERT_TRUE(std::holds_alternative<TFormResult>(answer));
    // The mass concentration is expected first among the named values; the check of its name
    // catches a change of order before the number is judged.
    const TNamedValue& gramsPerLitre = std::get<TFormResult>(answer).values.front();
    EXPECT_EQ(gramsPerLitre.name, "massConcentration");
    // Equality is meant here: a tolerance would also accept 440.29999999999995, the very result
    // this test is there to exclude.
    EXPECT_EQ(gramsPerLitre.value, 440.3);
    EXPECT_EQ(QalcValues({"37*1.19*1000/100"}).front(), 440.3);
}

} // namespace

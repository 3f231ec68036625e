// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"

#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Sends rows of field texts through the weigh form and compares the line that comes back, be it a
// result or a refusal, with the expected text. The parameterised test supplies the one body for
// both tables, and the two instantiations below feed it rows. All those rows share this constant
// compound file, which matters when a row needs a weight but gives neither "mw" nor "formula": the
// name is then looked up here. The last test builds its own file, because it needs an entry whose
// weight is 0, and also tries the dilution form.
const TCompoundWeightSource kCompoundFile =
    CompoundFileOf({{u"Sodium chloride", 58.44}, {u"Heavy", 12345.678901}});

// The fixture holds no state: the framework makes a fresh object for each row, and the row is all
// that differs between runs. Its name ties the test body to both instantiations, so renaming it
// means changing all of them together. The prefixes "Values" and "Errors" keep the generated test
// names of the two tables apart and have to stay different.
class WeighTable : public ::testing::TestWithParam<TFormCase> {};

// Success and failure can share one body because a refusal also arrives as text, marked by
// "usage:" or "error:" at its front. A new case therefore needs only a new row in a table. A field
// that a row leaves out is really absent, which is not the same as empty: the row with an empty
// "name" is refused for it, while rows without "purity" or "to" are answered.
TEST_P(WeighTable, GivesTheMassToDissolveOrRefuses) {
    // The expected text covers more than the mass. It also pins where the weight came from (given,
    // formula or compound file), how the units are spelled and which unit the result takes. With
    // "to" the unit is fixed, so 4.383 g is written as 4383 mg; without it the size of the mass
    // decides, so 0.01 g/l × 0.00025 l = 0.0000025 g is written as 2.5 µg.
    EXPECT_THAT(Answer(TLabForm::Weigh, GetParam().fields, kCompoundFile),
                IsAnswer(GetParam().expected));
}

// Mass = concentration × volume (× weight for the M family), worked by hand.
INSTANTIATE_TEST_SUITE_P(
    Values, WeighTable,
    ::testing::Values(
        // 0.150 mol/l × 0.5 l × 58.44 g/mol
        TFormCase{{{"name", u"NaCl"},
                   {"amount", u"150"},
                   {"unit", u"mM"},
                   {"volume", u"500ml"},
                   {"mw", u"58.44"}},
                  "NaCl (58.44 g/mol, given): 150 mM in 500 ml\t=\t4.383 g"},
        // 4.383 g / 0.98, the purity with or without its sign, named in the line
        TFormCase{{{"name", u"NaCl"},
                   {"amount", u"150"},
                   {"unit", u"mM"},
                   {"volume", u"500 ml"},
                   {"mw", u"58.44"},
                   {"purity", u"98"}},
                  "NaCl (58.44 g/mol, given): 150 mM in 500 ml at 98 % purity\t=\t4.47244897959184 "
                  "g"},
        TFormCase{{{"name", u"NaCl"},
                   {"amount", u"150"},
                   {"unit", u"mmol/L"},
                   {"volume", u"500 mL"},
                   {"mw", u"58,44"},
                   {"purity", u"98%"}},
                  "NaCl (58.44 g/mol, given): 150 mM in 500 ml at 98 % purity\t=\t4.47244897959184 "
                  "g"},
        // 1 g / 0.998 = 1.00200400801603 g; a comma read as a point
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"99,8 %"}},
                  "X: 1 g/l in 1 l at 99.8 % purity\t=\t1.00200400801603 g"},
        // a purity of at most 1 is taken with its sign: 1 g / 0.005 = 200 g
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"0.5%"}},
                  "X: 1 g/l in 1 l at 0.5 % purity\t=\t200 g"},
        // 100 % changes nothing and is not named
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"100"}},
                  "X: 1 g/l in 1 l\t=\t1 g"},
        TFormCase{{{"name", u"NaCl"},
                   {"amount", u"150"},
                   {"unit", u"mM"},
                   {"volume", u"0.5 l"},
                   {"mw", u"58.44"},
                   {"to", u"mg"}},
                  "NaCl (58.44 g/mol, given): 150 mM in 0.5 l\t=\t4383 mg"},
        // 10 mg/l × 250 µl = 2.5 µg: the g/l family needs no weight and shows none
        TFormCase{{{"name", u"X"}, {"amount", u"10"}, {"unit", u"mg/l"}, {"volume", u"250ul"}},
                  "X: 10 mg/l in 250 µl\t=\t2.5 µg"},
        // 2 g per 100 ml × 50 ml = 1 g, just at the limit of g
        TFormCase{{{"name", u"Agarose"}, {"amount", u"2"}, {"unit", u"%"}, {"volume", u"50ml"}},
                  "Agarose: 2 % in 50 ml\t=\t1 g"},
        // mg/ml is g/l: 5 g/l × 2 ml = 10 mg; written as the window writes units
        TFormCase{{{"name", u"BSA"}, {"amount", u"5"}, {"unit", u"mg/mL"}, {"volume", u"2mL"}},
                  "BSA: 5 mg/ml in 2 ml\t=\t10 mg"},
        TFormCase{{{"name", u"X"}, {"amount", u"1,5"}, {"unit", u"g/L"}, {"volume", u"1 L"}},
                  "X: 1.5 g/l in 1 l\t=\t1.5 g"},
        // 1 nmol/l × 1 µl × 58.44 g/mol = 58.44 fg
        TFormCase{{{"name", u"NaCl"},
                   {"amount", u"1"},
                   {"unit", u"nM"},
                   {"volume", u"1μl"},
                   {"mw", u"58.44"}},
                  "NaCl (58.44 g/mol, given): 1 nM in 1 µl\t=\t58.44 fg"},
        // below 1 ag the mass stays in ag: 1e-18 × 1e-15 × 1 g = 1E-15 ag
        TFormCase{
            {{"name", u"X"}, {"amount", u"1"}, {"unit", u"aM"}, {"volume", u"1fL"}, {"mw", u"1"}},
            "X (1 g/mol, given): 1 aM in 1 fl\t=\t1E-15 ag"},
        TFormCase{
            {{"name", u"X"}, {"amount", u"0"}, {"unit", u"M"}, {"volume", u"1l"}, {"mw", u"1"}},
            "X (1 g/mol, given): 0 M in 1 l\t=\t0 g"},
        // 1e-6 g prints as 1 µg: the unit follows the value as it is written
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"µM"},
                   {"volume", u"1ml"},
                   {"mw", u"1000"}},
                  "X (1000 g/mol, given): 1 µM in 1 ml\t=\t1 µg"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"10"},
                   {"unit", u"µM"},
                   {"volume", u"100µl"},
                   {"mw", u"1000"}},
                  "X (1000 g/mol, given): 10 µM in 100 µl\t=\t1 µg"},
        // the weight from --formula: 39.098 + 35.45
        TFormCase{{{"name", u"salt"},
                   {"amount", u"1"},
                   {"unit", u"M"},
                   {"volume", u"1l"},
                   {"formula", u"KCl"}},
                  "salt (74.548 g/mol, formula KCl): 1 M in 1 l\t=\t74.548 g"},
        // from the compound file, as the window's weight field shows it (12345.678900)
        TFormCase{
            {{"name", u"Sodium chloride"}, {"amount", u"100"}, {"unit", u"mM"}, {"volume", u"1l"}},
            "Sodium chloride (58.44 g/mol, compound file): 100 mM in 1 l\t=\t5.844 g"},
        TFormCase{{{"name", u"Heavy"}, {"amount", u"1"}, {"unit", u"M"}, {"volume", u"1l"}},
                  "Heavy (12345.6789 g/mol, compound file): 1 M in 1 l\t=\t12345.6789 g"},
        TFormCase{
            {{"name", u"Sodium chlorid"}, {"amount", u"1"}, {"unit", u"g/l"}, {"volume", u"1l"}},
            "Sodium chlorid: 1 g/l in 1 l\t=\t1 g"}));

// Number fields that cannot be read, unfitting units and conflicting fields give "usage:", while
// values that were read but lie out of range give "error:"; a bad formula also counts as "error:".
// The two underflows show the split: 1e-320 is refused as input, although a double can still hold
// it with reduced precision, whereas three readable tiny numbers fail only in their product. One
// row is answered on purpose: " 0,98 %" carries its sign, so 1 g / 0.0098 = 102.04 g, next to a
// bare 0.98 that is refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, WeighTable,
    ::testing::Values(
        TFormCase{
            {{"name", u"X"}, {"amount", u"1.5.1"}, {"unit", u"M"}, {"volume", u"1l"}, {"mw", u"1"}},
            "usage: '1.5.1' is not a number"},
        TFormCase{{{"name", u"X"}, {"amount", u"1"}, {"unit", u"Mg/l"}, {"volume", u"1l"}},
                  "usage: unknown unit 'Mg/l' " + kAcceptedHere},
        TFormCase{{{"name", u"X"}, {"amount", u"1"}, {"unit", u"mg"}, {"volume", u"1l"}},
                  "usage: the unit 'mg' does not fit here " + kAcceptedHere},
        TFormCase{
            {{"name", u"X"}, {"amount", u"1"}, {"unit", u"g/l"}, {"volume", u"500"}},
            "usage: '500' is not a volume (a number and one of l, dl, ml, µl, nl, pl, fl, e.g. "
            "500ml or 0.5 l)"},
        TFormCase{
            {{"name", u"X"}, {"amount", u"1"}, {"unit", u"g/l"}, {"volume", u"1l"}, {"to", u"ml"}},
            "usage: the unit 'ml' does not fit here (accepted here: " + kMassUnits + ")"},
        // A name is a name: NHS is no formula N-H-S.
        TFormCase{{{"name", u"NHS"}, {"amount", u"50"}, {"unit", u"mM"}, {"volume", u"1l"}},
                  "usage: no compound named 'NHS' in compounds.txt; close names: Heavy; give the "
                  "weight with --mw W or the formula with --formula F"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"M"},
                   {"volume", u"1l"},
                   {"mw", u"1"},
                   {"formula", u"H2O"}},
                  "usage: --mw and --formula both give the weight; give only one"},
        TFormCase{
            {{"name", u""}, {"amount", u"1"}, {"unit", u"M"}, {"volume", u"1l"}, {"mw", u"1"}},
            "usage: the compound name is empty"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"M"},
                   {"volume", u"1l"},
                   {"formula", u"Xy"}},
                  "error: unknown element symbol 'Xy' at position 1"},
        TFormCase{
            {{"name", u"X"}, {"amount", u"1"}, {"unit", u"M"}, {"volume", u"1l"}, {"mw", u"0"}},
            "error: the molecular weight must be above 0"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"-1"},
                   {"unit", u"M"},
                   {"volume", u"1l"},
                   {"mw", u"58.44"}},
                  "error: a concentration cannot be negative"},
        TFormCase{{{"name", u"X"}, {"amount", u"1"}, {"unit", u"g/l"}, {"volume", u"-500ml"}},
                  "error: a volume cannot be negative"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"0%"}},
                  "error: the purity must be above 0 and at most 100 %"},
        // a fraction is no percent: 0.98 would weigh out a hundred times the mass
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"0.98"}},
                  "usage: write the purity in percent, e.g. 98"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"1"}},
                  "usage: write the purity in percent, e.g. 98"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u" 0,98 %"}},
                  "X: 1 g/l in 1 l at 0.98 % purity\t=\t102.040816326531 g"},
        // no fraction at all: the range is what is wrong
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"-5"}},
                  "error: the purity must be above 0 and at most 100 %"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"0"}},
                  "error: the purity must be above 0 and at most 100 %"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1"},
                   {"unit", u"g/l"},
                   {"volume", u"1l"},
                   {"purity", u"100.5%"}},
                  "error: the purity must be above 0 and at most 100 %"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1e300"},
                   {"unit", u"M"},
                   {"volume", u"1e300l"},
                   {"mw", u"1"}},
                  "error: the mass is beyond the range of a double"},
        // 1e-918 g does not fit a double even in ag; it is no 0 g
        TFormCase{{{"name", u"X"},
                   {"amount", u"1e-300"},
                   {"unit", u"aM"},
                   {"volume", u"1e-300fl"},
                   {"mw", u"1e-300"}},
                  "error: the result is too small to represent"},
        TFormCase{{{"name", u"X"},
                   {"amount", u"1e-320"},
                   {"unit", u"M"},
                   {"volume", u"1l"},
                   {"mw", u"1"}},
                  "usage: '1e-320' is too small to represent"}));

// The compound file's nucleic-acid entries, and every line without a weight, hold 0: where a
// weight is needed that is none, not a weight of 0; where none is needed the name serves.
TEST(CompoundWithoutWeight, IsNamedWhereAWeightIsNeeded) {
    // The shared file above has no entry with weight 0, so this test brings its own. Taken
    // literally, that 0 would give 1 mol/l × 1 l × 0 g/mol = 0 g, a believable line that would
    // tell someone to weigh out nothing. The refusal has to come before the multiplication.
    const TCompoundWeightSource file =
        CompoundFileOf({{u"DNA (double-stranded)", 0}, {u"Sodium chloride", 58.44}});
    // One text serves both forms below, so they have to refuse in the same words. It differs from
    // the message for an unknown name: here the entry was found and only its weight is lacking, so
    // no close names are offered, just the two fields that can supply a weight.
    const std::string noWeight = "usage: no weight stored for DNA (double-stranded); give the "
                                 "weight with --mw W or the formula with --formula F";
    // The amount is in mol/l and the result is a mass, so the weight cannot be avoided. Neither
    // "mw" nor "formula" is given, which leaves the compound file as the only source; adding one
    // of them would defeat the purpose of this case.
    const TFields weigh = {
        {"name", u"DNA (double-stranded)"}, {"amount", u"1"}, {"unit", u"M"}, {"volume", u"1l"}};
    // The name matches an entry exactly, so the lookup itself succeeds and the refusal can only
    // come from the stored 0.
    EXPECT_EQ(Answer(TLabForm::Weigh, weigh, file), noWeight);
    // Stock and target are chosen from different families on purpose. Comparing 1 mol/l with 1 g/l
    // takes the weight, since a 1 M stock of a substance of W g/mol holds W g/l. With both in
    // mol/l, or both in g/l, the weight would cancel out of stock × stock volume = target × final
    // volume, and the case would no longer test a missing weight.
    const TFields dilute = {{"name", u"DNA (double-stranded)"},
                            {"stock", u"1"},
                            {"stockUnit", u"M"},
                            {"target", u"1"},
                            {"targetUnit", u"g/l"},
                            {"volume", u"1l"}};
    // The dilution form has to treat the stored 0 just as the weigh form does. Used as a number,
    // it would make the stock 0 g/l, from which no volume reaches the target of 1 g/l.
    EXPECT_EQ(Answer(TLabForm::Dilute, dilute, file), noWeight);
    // Only the unit differs from the first set of fields. With g/l the volume alone leads to a
    // mass, so the same entry that was refused above has to be accepted now.
    const TFields byMass = {
        {"name", u"DNA (double-stranded)"}, {"amount", u"1"}, {"unit", u"g/l"}, {"volume", u"1l"}};
    // 1 g/l × 1 l = 1 g. The line shows the name without a weight in brackets, so the stored 0
    // neither blocks the answer nor appears in it as "0 g/mol". This guards against a check that
    // rejects the entry as soon as it is found, before it is known whether a weight is needed.
    EXPECT_EQ(Answer(TLabForm::Weigh, byMass, file), "DNA (double-stranded): 1 g/l in 1 l\t=\t1 g");
}

} // namespace

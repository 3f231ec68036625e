// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FormTestSupport.h"
#include "References.h"
#include "labcalc/RecipeScaling.h"

#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Scales written recipes to a volume and a strength, and checks the amounts, the refusals and the
// line format of recipe files. Amounts are tested by reading number and unit back out of the
// answer's text and asking pint for the same product in that unit. Scaling runs mainly through the
// form, which receives the recipe written out again as text; two tests call the scaler directly to
// see the result or fault of a single component. The weights here are the compound file, used
// where a component brings no weight or formula of its own.
const TCompoundWeightSource kCompoundFile = CompoundFileOf({{u"Sodium chloride", 58.44},
                                                            {u"Potassium chloride", 74.55},
                                                            {u"Na2HPO4", 141.96},
                                                            {u"KH2PO4", 136.09}});

// The name is no part of the body's text, so the reader needs it as a separate argument, after the
// body.
TRecipe RecipeOf(std::u16string name, std::u16string_view body) {
    return ReadRecipeBody(body, name);
}

// Writes the recipe back to text before asking, so each answer also depends on RecipeBody and the
// reader agreeing. An empty strength leaves that field unset, and the recipe is then made at its
// own strength: the 50X case below keeps its 242 g/l. Refusals come back as text with "usage: " or
// "error: " in front, by their kind, so a test can tell the two apart.
std::string AnswerOf(const TRecipe& recipe, std::u16string_view volume,
                     std::u16string_view strength = {},
                     const TCompoundWeightSource& weights = kCompoundFile) {
    const std::u16string body = RecipeBody(recipe);
    // The recipe's lines are the form's hidden field, set by the tool from the file.
    TFormInputs inputs;
    inputs.Set(TField::Name, recipe.name);
    inputs.Set(TField::Volume, volume);
    inputs.Set(TField::Recipe, body);
    if (!strength.empty()) {
        inputs.Set(TField::Strength, strength);
    }
    const TFormAnswer answer = AnswerForm(TLabForm::Recipe, inputs, weights);
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        return (error->kind == TFormErrorKind::Usage ? "usage: " : "error: ") +
               ToUtf8(error->message);
    }
    return ToUtf8(std::get<TFormResult>(answer).line);
}

// The numbers each line ends with ("...\t=\t4.00314 g" gives 4.00314 and "g").
std::vector<std::pair<double, std::string>> Amounts(const std::string& lines) {
    std::vector<std::pair<double, std::string>> amounts;
    std::size_t start = 0;
    // Steps from one separator to the next. Lines without one, such as the closing "water to 500
    // ml", add nothing, so the count equals the number of components answered.
    while ((start = lines.find("\t=\t", start)) != std::string::npos) {
        start += 3;
        // The unit runs from this blank to the end of the line, so a number must be followed by a
        // blank and its unit. The last line of a text may lack the newline, in which case the rest
        // of the string is taken.
        const std::size_t blank = lines.find(' ', start);
        const std::size_t end = lines.find('\n', blank);
        amounts.emplace_back(
            LeadingNumber(std::string_view(lines).substr(start)),
            lines.substr(blank + 1, end == std::string::npos ? end : end - blank - 1));
    }
    return amounts;
}

// No component carries a weight, so all four names must match entries of the compound file above.
// There is no strength line either, which makes the recipe count as 1X.
const TRecipe kPbs = RecipeOf(u"PBS", u"note\tadjust to pH 7.4 with HCl\n"
                                      u"\tSodium chloride\t137 mM\n"
                                      u"\tPotassium chloride\t2.7 mM\n"
                                      u"\tNa2HPO4\t10 mM\n"
                                      u"\tKH2PO4\t1.8 mM\n");

// 500 ml of 1X PBS: each mass against pint's mol/l × l × g/mol in the unit the line chose.
TEST(RecipeScaling, PbsAtHalfALitreAgreesWithPint) {
    const std::string lines = AnswerOf(kPbs, u"500ml");
    EXPECT_EQ(lines,
              "Sodium chloride (58.44 g/mol, compound file): 137 mM in 500 ml\t=\t4.00314 g\n"
              "Potassium chloride (74.55 g/mol, compound file): 2.7 mM in 500 ml\t=\t"
              "100.6425 mg\n"
              "Na2HPO4 (141.96 g/mol, compound file): 10 mM in 500 ml\t=\t709.8 mg\n"
              "KH2PO4 (136.09 g/mol, compound file): 1.8 mM in 500 ml\t=\t122.481 mg\n"
              "water to 500 ml");
    const auto amounts = Amounts(lines);
    ASSERT_EQ(amounts.size(), 4u);
    // Each line's own unit is passed to pint, so the two numbers compare directly: 0.137 mol/l ×
    // 0.5 l × 58.44 g/mol is 4.00314 in g. A wrongly labelled unit would show as a difference of
    // powers of ten.
    const std::vector<double> reference = PintValues({
        "137 mmol/l * 500 ml * 58.44 g/mol -> " + amounts[0].second,
        "2.7 mmol/l * 500 ml * 74.55 g/mol -> " + amounts[1].second,
        "10 mmol/l * 500 ml * 141.96 g/mol -> " + amounts[2].second,
        "1.8 mmol/l * 500 ml * 136.09 g/mol -> " + amounts[3].second,
    });
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_TRUE(Agree(amounts[i].first, reference[i]))
            << i << ": " << amounts[i].first << " against " << reference[i];
    }
}

// One recipe body with the volume and strength asked for; an empty strength means the recipe's
// own.
struct TScaleCase {
    std::u16string body;
    std::u16string volume;
    std::u16string strength;
    // pint's expression for each amount, without its unit (the line's is used)
    std::vector<std::string> references;
};

class RecipeScaleTable : public ::testing::TestWithParam<TScaleCase> {};

// Strengths, liquids, stocks and purities, each amount against pint.
TEST_P(RecipeScaleTable, AmountsAgreeWithPint) {
    const TScaleCase& c = GetParam();
    const std::string lines = AnswerOf(RecipeOf(u"R", c.body), c.volume, c.strength);
    const auto amounts = Amounts(lines);
    // Must stop the test when the counts differ, because both loops below index the references by
    // amount. A refusal has no amounts and ends here too, with its text printed.
    ASSERT_EQ(amounts.size(), c.references.size()) << lines;
    std::vector<std::string> expressions;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        expressions.push_back(c.references[i] + " -> " + amounts[i].second);
    }
    const std::vector<double> reference = PintValues(expressions);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        EXPECT_TRUE(Agree(amounts[i].first, reference[i]))
            << lines << "\n"
            << i << ": " << amounts[i].first << " against " << reference[i];
        // Agreement with pint holds in whatever unit the line picked, so the choice of unit needs
        // its own check: 0.5 µl/ml in 50 ml should read 25 µl, not 0.025 ml.
        EXPECT_GE(amounts[i].first, 1) << "a unit that suits it: " << lines;
    }
    // The volume is read and written again for the comparison, so "250ml" in a case matches "250
    // ml" in the answer.
    EXPECT_TRUE(lines.ends_with("water to " + ToUtf8(ReadVolume(c.volume).Text()))) << lines;
}

// Worked through, the first case gives 242 / 50 = 4.84 g of Tris base, 57.1 / 50 = 1.142 ml of
// acetic acid and, for EDTA at 1 mM from a 0.5 M stock, 2 ml. At its own strength in 250 ml the
// same recipe takes 60.5 g, 14.275 ml and 25 ml. Purity divides the mass, so a less pure solid
// needs more of it: 3.5064 g of pure NaCl becomes about 3.524 g at 99.5 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeScaleTable,
    ::testing::Values(
        // TAE 50X at 1X: a fiftieth of each, acetic acid by volume, EDTA from its stock
        TScaleCase{
            u"strength\t50X\n\tTris base\t242 g/l\n\tGlacial acetic acid\t57.1 ml/l\n"
            u"\tEDTA\t50 mM\tstock 0.5 M\n",
            u"1 l",
            u"1X",
            {"242 g/l / 50 * 1 l", "57.1 ml/l / 50 * 1 l", "50 mmol/l / 50 * 1 l / (0.5 mol/l)"}},
        // the same at its own strength, in 250 ml
        TScaleCase{u"strength\t50X\n\tTris base\t242 g/l\n\tGlacial acetic acid\t57.1 ml/l\n"
                   u"\tEDTA\t50 mM\tstock 0.5 M\n",
                   u"250ml",
                   {},
                   {"242 g/l * 250 ml", "57.1 ml/l * 250 ml", "50 mmol/l * 250 ml / (0.5 mol/l)"}},
        // 2X of a 1X recipe; glycerol by % v/v; a formula's weight (pint is told Na's and
        // Cl's abridged standard atomic weights, IUPAC 2021: 22.990 and 35.45); a purity
        TScaleCase{
            u"\tGlycerol\t10 % v/v\n\tNaCl\t150 mM\tformula NaCl\tpurity 99.5\n",
            u"200 ml",
            u"2x",
            {"2 * 10 / 100 * 200 ml", "2 * 150 mmol/l * 200 ml * (22.990 + 35.45) g/mol / 0.995"}},
        // a strength from a stock of strengths; a given weight; % w/v; µl per ml
        TScaleCase{u"\tTAE 50X\t1 X\tstock 50X\n\tHEPES\t20 mM\tmw 238.3\n\tSDS\t0.1 % w/v\n"
                   u"\tTween 20\t0.5 µl/ml\n",
                   u"50 ml",
                   {},
                   {"1 / 50 * 50 ml", "20 mmol/l * 50 ml * 238.3 g/mol", "0.1 g / (100 ml) * 50 ml",
                    "0.5 ul/ml * 50 ml"}}));

// One component's fault must not stop the others: glycerol, listed after the unknown detergent,
// still gets its result, since an amount by volume needs no weight. The form is stricter than the
// scaler and turns the same fault into a refusal of the whole recipe.
TEST(RecipeScaling, AComponentWithoutAWeightIsMarkedNotSkipped) {
    const TRecipe recipe = RecipeOf(u"Lysis", u"\tSodium chloride\t150 mM\n"
                                              u"\tUnknown detergent\t1 mM\n"
                                              u"\tGlycerol\t10 % v/v\n");
    const TScaledRecipe scaled = ScaleRecipe(recipe, ReadVolume(u"100 ml"), 1, kCompoundFile);
    ASSERT_EQ(scaled.components.size(), 3u);
    EXPECT_TRUE(scaled.components[0].result);
    EXPECT_FALSE(scaled.components[1].result);
    EXPECT_EQ(scaled.components[1].name, u"Unknown detergent");
    EXPECT_NE(scaled.components[1].fault.find(u"Unknown detergent"), std::u16string::npos);
    EXPECT_TRUE(scaled.components[2].result);
    // The tool answers no recipe with a component missing.
    EXPECT_THAT(AnswerOf(recipe, u"100 ml"), ::testing::StartsWith("error: Unknown detergent: "));
}

TEST(RecipeScaling, AMissingWeightIsToBeGivenInTheRecipeNotOnTheCommandLine) {
    // A recipe's component takes no --mw or --formula: its weight or formula is written in
    // the recipe (its "mw" or "formula" field, the editor's columns).
    for (const std::u16string_view body :
         {std::u16string_view(u"\tUnknown detergent\t1 mM\n"),
          std::u16string_view(u"\tUnknown detergent\t1 g/l\tstock 1 M\n")}) {
        const TScaledRecipe scaled =
            ScaleRecipe(RecipeOf(u"Lysis", body), ReadVolume(u"100 ml"), 1, kCompoundFile);
        ASSERT_EQ(scaled.components.size(), 1u);
        const std::string fault = ToUtf8(scaled.components[0].fault);
        EXPECT_THAT(fault, ::testing::HasSubstr("no compound named 'Unknown detergent'"));
        EXPECT_THAT(fault, ::testing::EndsWith("give the weight or the formula in the recipe"));
        EXPECT_THAT(fault, ::testing::Not(::testing::HasSubstr("--")));
    }
}

// Liquids are summed over the whole recipe: 0.6 l and 0.5 l are each possible in 1 l, but together
// they make 1.1 l. Input that cannot be read as a strength or volume is a "usage" refusal, while
// readable input that leads to an impossible recipe is an "error".
TEST(RecipeScaling, RefusesWhatCannotBeMade) {
    // liquids beyond the volume
    EXPECT_EQ(AnswerOf(RecipeOf(u"R", u"\tGlycerol\t60 % v/v\n\tEthanol\t50 % v/v\n"), u"1 l"),
              "error: the liquids come to 1.1 l, more than 1 l");
    // a target above its stock
    EXPECT_THAT(AnswerOf(RecipeOf(u"R", u"\tTAE\t1 X\tstock 50X\n"), u"1 l", u"100X"),
                ::testing::HasSubstr("above the stock"));
    EXPECT_THAT(AnswerOf(kPbs, u"1 l", u"0X"), ::testing::StartsWith("usage: a strength must be"));
    EXPECT_THAT(AnswerOf(kPbs, u"1 l", u"10 mM"),
                ::testing::StartsWith("usage: not a strength such as 10X"));
    EXPECT_THAT(AnswerOf(kPbs, u"-1 l"), ::testing::StartsWith("usage: "));
    // a strength that takes an amount beyond a double: said so, not as a number unread
    for (const std::u16string_view strength : {u"1e308X", u"1e307X"}) {
        const std::string answer = AnswerOf(kPbs, u"1 l", strength);
        EXPECT_THAT(answer, ::testing::StartsWith("error: Sodium chloride: "));
        EXPECT_THAT(answer, ::testing::HasSubstr("beyond the range of a double"));
        EXPECT_THAT(answer, ::testing::Not(::testing::HasSubstr("INF")));
    }
}

// What the recipe file's reader refuses, with the reason a person mends the line by.
TEST(RecipeLines, UnreadableLinesSayWhy) {
    // A leading TAB marks a component line, and anything else is a keyword, a TAB and a value.
    // Only part of each reason is compared, so the wording around it may change.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"\tNaCl", "a component needs a name, a TAB and an amount"},
        {u"\tNaCl\t137", "'NaCl': not an amount with its unit: '137'"},
        {u"\tNaCl\t137 mM\tweight 58.44", "not mw, formula, purity or stock with its value"},
        {u"\tNaCl\t137 mM\tmw 58.44\tformula NaCl", "mw and formula both give the weight"},
        {u"\tNaCl\t137 mM\tpurity 0.99", "write the purity in percent"},
        {u"\tNaCl\t137 mM\tstock 50X", "must both be strengths (X) or both concentrations"},
        {u"\tNaCl\t137 mM\tstock 10 ml/l", "a stock is a concentration or a strength"},
        {u"\tNaCl\t-1 mM", "a negative amount"},
        {u"\t\t1 mM", "a component without a name"},
        {u"strength\tten", "not a strength such as 10X"},
        {u"colour\tblue", "not a strength, a note or a component"},
    };
    for (const auto& [line, reason] : cases) {
        // The reader fills the recipe it is given and returns the reason for a refusal. A fresh
        // recipe for each line shows that a refused line leaves no half-read component behind.
        TRecipe recipe;
        EXPECT_THAT(ToUtf8(ReadRecipeLine(line, recipe)), ::testing::HasSubstr(reason))
            << ToUtf8(line);
        EXPECT_TRUE(recipe.components.empty()) << ToUtf8(line);
    }
}

TEST(RecipeLines, WrittenLinesReadBackAsTheSameRecipe) {
    TRecipe recipe{u"Mix", u"10X", u"keep cold", {}};
    // The values stand in the order name, amount, weight, formula, purity, stock, as the expected
    // text below shows. An empty one is left out of the written line.
    recipe.components = {{u"NaCl", u"1.5 M", {}, u"NaCl", u"99.5", {}},
                         {u"Tris-Cl", u"100 mM", {}, {}, {}, u"1 M"},
                         {u"HEPES", u"200 mM", u"238.3", {}, {}, {}},
                         {u"Tween 20", u"1 % v/v", {}, {}, {}, {}}};
    EXPECT_EQ(RecipeFault(recipe), u"");
    // The round trip alone would also pass if writer and reader shared a mistake, so the exact
    // text is compared as well.
    EXPECT_EQ(ReadRecipeBody(RecipeBody(recipe), u"Mix"), recipe);
    EXPECT_EQ(RecipeBody(recipe), u"strength\t10X\nnote\tkeep cold\n\tNaCl\t1.5 M\tformula NaCl"
                                  u"\tpurity 99.5\n\tTris-Cl\t100 mM\tstock 1 M\n"
                                  u"\tHEPES\t200 mM\tmw 238.3\n\tTween 20\t1 % v/v\n");
    // A TAB separates the fields of a line, so this name would read back as a component "Na" with
    // the amount "Cl". RecipeFault has to report it before the recipe is written.
    TRecipe tabbed = recipe;
    tabbed.components[0].name = u"Na\tCl";
    EXPECT_NE(RecipeFault(tabbed), u"");
}

} // namespace

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// recipe: a buffer of several components made at a volume and strength.
#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormEntries.h"
#include "labcalc/FormFields.h"
#include "labcalc/RecipeScaling.h"
#include "labcalc/SingleFormAnswers.h"

#include <cmath>

namespace brelvix {

namespace {

using K = TQuantityKind;

// Narrows to double before formatting, so the value must lie within a double's range; ScaledText
// checks this before it calls.
std::u16string Written(long double value) {
    return FormatGeneralNumber(static_cast<double>(value));
}

// An amount times the factor, as the line writes it: as typed where the factor is 1.
std::u16string ScaledText(const TLabNumber& number, long double factor) {
    // Comparing with exactly 1 is sound here, because a strength divided by itself gives 1 without
    // rounding. The digits typed, such as "1.50", then stay as they are.
    if (factor == 1) {
        return number.text;
    }
    const long double scaled = static_cast<long double>(number.value) * factor;
    // Beyond a double the amount would be written as a text no reader takes back.
    if (!std::isfinite(static_cast<double>(scaled))) {
        throw TCalculationError(u"the amount at this strength is beyond the range of a double");
    }
    return Written(scaled);
}

// A volume of a liquid or a stock: `perLitre` litres of it per litre of the solution.
TFormResult MeasuredVolume(const std::u16string& subject, const TVolume& volume,
                           long double perLitre) {
    // The number is in the unit of the volume and keeps its exponent: 57.1 ml/l in 500 ml is 500 ×
    // 0.0571 = 28.55 with the exponent of ml. WriteInDisplayUnit then chooses the unit to show.
    const TScaledValue scaled{static_cast<long double>(volume.Value()) * perLitre,
                              volume.unit.exponent};
    const forms::TWrittenValue written =
        forms::WriteInDisplayUnit(scaled, K::Volume, volume.Value() != 0, u"the volume");
    TFormResult result;
    result.value = written.value;
    result.unit = written.unit;
    result.line = subject + u"\t=\t" + forms::Written(written.value) + u" " + written.unit;
    return result;
}

// The litres a measured result stands for.
long double Litres(const TFormResult& result) {
    // Works back from the unit shown, so 28.55 ml becomes 0.02855. A unit that is not found counts
    // as 0 litres.
    const std::optional<TLabUnit> unit = FindLabUnit(result.unit);
    return unit ? ScaleByPowerOfTen(static_cast<long double>(result.value), unit->exponent) : 0;
}

// Takes one of four ways: a volume fraction is measured directly, a concentration without a stock
// is weighed by AnswerWeigh, a strength is a ratio to its stock, and a concentration with a stock
// goes through AnswerDilute. A TProgramError on the way becomes the component's fault, so the
// other components are still worked out.
TScaledComponent ScaleComponent(const TRecipeComponent& component, const TVolume& volume,
                                long double factor, const TCompoundWeightSource& weights) {
    TScaledComponent scaled{component.name, std::nullopt, false, {}};
    try {
        const TRecipeAmount amount = ReadRecipeAmount(component.amount);
        const std::u16string amountText = ScaledText(amount.number, factor);
        const std::u16string in = u" in " + volume.Text();
        if (amount.kind == TRecipeAmountKind::VolumeFraction) {
            scaled.measured = true;
            // The volume is computed from the number and not from the text in the line: 10 % v/v
            // at factor 1 is 0.01 × 10 = 0.1 litre per litre, so 50 ml in 500 ml.
            scaled.result =
                MeasuredVolume(component.name + u": " + amountText + u" " + amount.unitText + in,
                               volume, amount.fraction * amount.number.value * factor);
            return scaled;
        }
        // The form reads its inputs as texts, which is why the scaled amount is passed as written.
        // `measured` stays false, since the answer is a mass and must not count among the liquids.
        if (component.stock.empty() && amount.kind == TRecipeAmountKind::Concentration) {
            TFormInputs inputs;
            inputs.Set(TField::Name, component.name);
            inputs.Set(TField::Amount, amountText);
            inputs.Set(TField::Unit, amount.unitText);
            // Kept in a variable of its own so that the text lives until AnswerWeigh has returned.
            const std::u16string volumeText = volume.Text();
            inputs.Set(TField::Volume, volumeText);
            if (!component.mw.empty()) {
                inputs.Set(TField::Mw, component.mw);
            }
            if (!component.formula.empty()) {
                inputs.Set(TField::Formula, component.formula);
            }
            if (!component.purity.empty()) {
                inputs.Set(TField::Purity, component.purity);
            }
            scaled.result = forms::AnswerWeigh(inputs, weights);
            return scaled;
        }
        // Volume fractions and concentrations without a stock have returned by now, so only a
        // strength can get here without one.
        if (component.stock.empty()) {
            throw TUsageError(u"a strength (X) is measured from a stock: give its strength");
        }
        const TRecipeAmount stock = ReadRecipeAmount(component.stock);
        scaled.measured = true;
        const std::u16string from =
            u" from " + stock.number.text + u" " + stock.unitText + u" stock";
        if (amount.kind == TRecipeAmountKind::Strength) {
            // The stock is the divisor below. ComponentFault does not look at its sign, so zero
            // and negative stocks are stopped here.
            if (!(stock.number.value > 0)) {
                throw TCalculationError(u"a stock of strength 0 makes nothing");
            }
            // 1 X at factor 1 from a 50 X stock is 1 / 50 = 0.02 litre per litre, so 10 ml in 500
            // ml; at factor 10 it is 0.2, so 100 ml.
            const long double perLitre = static_cast<long double>(amount.number.value) * factor /
                                         static_cast<long double>(stock.number.value);
            // More than one litre of stock per litre of solution cannot fit. Exactly 1 is allowed:
            // the stock is then used undiluted.
            if (perLitre > 1) {
                throw TCalculationError(u"the target " + amountText + u" X is above the stock's " +
                                        stock.number.text + u" X");
            }
            scaled.result = MeasuredVolume(component.name + u": " + amountText + u" X" + in + from,
                                           volume, perLitre);
            return scaled;
        }
        // What remains is a concentration made from a stock that is a concentration too, or a unit
        // the dilution form has to refuse.
        TFormInputs inputs;
        inputs.Set(TField::Name, component.name);
        inputs.Set(TField::Stock, stock.number.text);
        inputs.Set(TField::StockUnit, stock.unitText);
        inputs.Set(TField::Target, amountText);
        inputs.Set(TField::TargetUnit, amount.unitText);
        const std::u16string volumeText = volume.Text();
        inputs.Set(TField::Volume, volumeText);
        if (!component.mw.empty()) {
            inputs.Set(TField::Mw, component.mw);
        }
        if (!component.formula.empty()) {
            inputs.Set(TField::Formula, component.formula);
        }
        TFormResult dilution = forms::AnswerDilute(inputs, weights);
        // The stock's volume is what is measured; the water comes last, for all at once.
        std::u16string subject = component.name;
        // The weight is named only where the dilution used one.
        if (dilution.weight) {
            subject += u" (" + forms::Written(dilution.weight->value) + u" g/mol, " +
                       dilution.weight->Source() + u")";
        }
        // Replaces the form's own line by one in the shape of the other components: 10 mM in 500
        // ml from a 1 M stock ends in 5 ml.
        dilution.line = subject + u": " + amountText + u" " + amount.unitText + in + from +
                        u"\t=\t" + forms::Written(dilution.value) + u" " + dilution.unit;
        dilution.diluent.reset();
        dilution.diluentUnit.clear();
        scaled.result = std::move(dilution);
    } catch (const TProgramError& error) {
        // A component has either a result or a fault. AnswerRecipe tells a failure by the empty
        // result.
        scaled.result.reset();
        scaled.fault = error.Message();
        // The tool's options give no component its weight: the recipe's own fields do.
        if (const std::size_t hint = scaled.fault.rfind(forms::kWeightOptionsHint);
            hint != std::u16string::npos) {
            scaled.fault.replace(hint, forms::kWeightOptionsHint.size(),
                                 u"give the weight or the formula in the recipe");
        }
    }
    return scaled;
}

// Reads the recipe from its field, scales it and joins the components' lines into one answer.
// ScaleRecipe reports faults as data, but here the first one is thrown, so this form gives a
// complete recipe or none.
TFormResult AnswerRecipe(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = forms::ReadName(inputs);
    const TRecipe recipe = ReadRecipeBody(inputs.Get(TField::Recipe), name);
    const TVolume volume = ReadVolume(inputs.Get(TField::Volume));
    // A strength among the inputs goes before the recipe's own. Without one the recipe is scaled
    // to its own strength, which makes the factor exactly 1 and leaves the amounts as typed.
    const double strength = inputs.Has(TField::Strength)
                                ? ReadStrength(inputs.Get(TField::Strength))
                                : ReadStrength(recipe.strength);
    const TScaledRecipe scaled = ScaleRecipe(recipe, volume, strength, weights);
    for (const TScaledComponent& component : scaled.components) {
        if (!component.result) {
            throw TCalculationError(component.name + u": " + component.fault);
        }
    }
    // Looked at after the components, because the sum of the liquids leaves out those that failed.
    if (!scaled.fault.empty()) {
        throw TCalculationError(scaled.fault);
    }
    TFormResult result;
    for (const TScaledComponent& component : scaled.components) {
        result.line += component.result->line + u"\n";
        result.notes.insert(result.notes.end(), component.result->notes.begin(),
                            component.result->notes.end());
        // Each part is a copy of the component's result; the name is set on the copy, so a caller
        // can tell the parts apart without reading their lines.
        result.parts.push_back(*component.result);
        result.parts.back().name = component.name;
    }
    // The component lines each end in a line feed and this last one does not.
    result.line += scaled.water;
    result.value = volume.Value();
    result.unit = volume.unit.text;
    if (!recipe.note.empty()) {
        result.notes.push_back(recipe.note);
    }
    return result;
}

} // namespace

// Passes the body line by line to ReadRecipeLine and counts from 1 for the message. An empty body
// gives a recipe with a name and no components, while a blank line inside the body is refused like
// any other unknown line.
TRecipe ReadRecipeBody(std::u16string_view body, std::u16string_view name) {
    TRecipe recipe;
    recipe.name = std::u16string(name);
    std::size_t start = 0;
    int number = 0;
    while (start < body.size()) {
        std::size_t end = body.find(u'\n', start);
        // The last line may lack its line feed. `start` then ends up one past the size, which ends
        // the loop.
        if (end == std::u16string_view::npos) {
            end = body.size();
        }
        ++number;
        const std::u16string fault = ReadRecipeLine(body.substr(start, end - start), recipe);
        if (!fault.empty()) {
            throw TUsageError(u"recipe '" + recipe.name + u"', line " +
                              FormatGeneralNumber(number) + u": " + fault);
        }
        start = end + 1;
    }
    return recipe;
}

// Leaves the name out, so ReadRecipeBody has to be given it again to restore the recipe.
std::u16string RecipeBody(const TRecipe& recipe) {
    std::u16string body;
    for (const std::u16string& line : RecipeLines(recipe)) {
        body += line;
        body += u'\n';
    }
    return body;
}

TScaledRecipe ScaleRecipe(const TRecipe& recipe, const TVolume& volume, double strength,
                          const TCompoundWeightSource& weights) {
    // A 10X recipe made at 1X has the factor 0.1, which turns 1370 mM into 137 mM. ReadStrength
    // returns only values above 0, so the division is defined.
    const long double factor = static_cast<long double>(strength) /
                               static_cast<long double>(ReadStrength(recipe.strength));
    // Zero is let through; only volumes below it are refused.
    if (volume.Value() < 0) {
        throw TUsageError(u"the volume must not be negative");
    }
    TScaledRecipe scaled;
    for (const TRecipeComponent& component : recipe.components) {
        scaled.components.push_back(ScaleComponent(component, volume, factor, weights));
        const TScaledComponent& made = scaled.components.back();
        // Masses are left out: Litres would apply the exponent of a mass unit as if it were a
        // volume's.
        if (made.result && made.measured) {
            scaled.measuredLitres += Litres(*made.result);
        }
    }
    // Brought to litres like the sum, so that the two can be compared: 500 ml is 0.5.
    const long double litres =
        ScaleByPowerOfTen(static_cast<long double>(volume.Value()), volume.unit.exponent);
    // A few units in the last place of the sum are rounding, not a volume too many.
    if (scaled.measuredLitres > litres * (1 + 0x1p-40L)) {
        // The sum is turned back into the unit of the volume for the message: 0.6 litres against
        // 500 ml reads as 600 ml. The components stay in the result beside this fault, so a caller
        // can still show them.
        scaled.fault =
            u"the liquids come to " +
            Written(scaled.measuredLitres / ScaleByPowerOfTen(1.0L, volume.unit.exponent)) + u" " +
            volume.unit.text + u", more than " + volume.Text();
    }
    scaled.water = u"water to " + volume.Text();
    return scaled;
}

namespace forms {

const TFormDefinition& RecipeForm() {
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid. The strength is declared as a plain name field; its text is read only in
    // AnswerRecipe, by ReadStrength.
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::Recipe,
         "recipe",
         {},
         "NAME VOLUME",
         {},
         true,
         {},
         {{TField::Name, TFieldKind::Name, true},
          {TField::Volume, TFieldKind::Volume, true, {}, {}, u"&Volume:", u"500", {}, {}, u"ml"},
          {TField::Strength, TFieldKind::Name, false, {}, {}, u"&Strength:", u"1X"}},
         "recipe NAME VOLUME [--strength S] [--recipes FILE] [--db FILE] [--json]\n"
         "  brelvix-cli recipe --list [--recipes FILE]",
         "the recipe NAME of the recipe file (recipes.txt beside the compound file,\n"
         "or FILE given with --recipes)\n"
         "made to VOLUME at the strength S (\"10X\"; without it, the recipe's own):\n"
         "one line per component with the mass to weigh, by the weight (the\n"
         "compound file's, a formula's or one given in the recipe) and the purity,\n"
         "or the volume of a liquid or a stock to measure, each in the unit that\n"
         "suits it, then \"water to VOLUME\"; the recipe's note on standard error.\n"
         "--list names the recipes.\n"
         "  brelvix-cli recipe PBS 500ml",
         &AnswerRecipe});
    return form;
}

} // namespace forms

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/Recipe.h"

#include "conversion/NumberErrors.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/SingleFormAnswers.h"

#include <array>

namespace brelvix {

namespace {

// A unit as the comparison sees it: blanks dropped, ASCII letters in lower case, micro as µ.
std::u16string Folded(std::u16string_view unit) {
    std::u16string folded;
    for (char16_t c : unit) {
        if (IsBlank(c)) {
            continue;
        }
        // Case is dropped for comparison only. ReadRecipeAmount still hands the unit as typed to
        // ReadLabUnit, because folding turns "mM" into "mm".
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        // The Greek letter mu and the micro sign look alike but are different characters.
        // kVolumeFractions is written with the micro sign, so both spellings must end there.
        if (c == u'\u03BC') {
            c = u'\u00B5';
        }
        folded += c;
    }
    // A typed "ul/ml" becomes "µl/ml". The "l" is required so that other units beginning with "u"
    // keep their letter.
    if (folded.starts_with(u'u') && folded.size() > 1 && folded[1] == u'l') {
        folded[0] = u'\u00B5';
    }
    return folded;
}

// A row of the table: `folded` is compared with what Folded returns, so it must be in that form
// (no blanks, lower case, the micro sign), or the row can never match. `written` is the text shown
// in result lines.
struct TVolumeFraction {
    std::u16string_view folded;
    long double fraction;
    std::u16string_view written;
};

// Volumes of a liquid per volume of the solution.
constexpr std::array<TVolumeFraction, 7> kVolumeFractions = {{
    {u"%v/v", 1e-2L, u"% v/v"},
    {u"%(v/v)", 1e-2L, u"% v/v"},
    {u"ml/l", 1e-3L, u"ml/l"},
    {u"\u00B5l/ml", 1e-3L, u"µl/ml"},
    {u"\u00B5l/l", 1e-6L, u"µl/l"},
    {u"l/l", 1.0L, u"l/l"},
    {u"ml/ml", 1.0L, u"ml/ml"},
}};

// "X", "x" or "×": the unit table's strength.
bool IsStrengthUnit(std::u16string_view unit) {
    const std::optional<TLabUnit> found = FindLabUnit(unit);
    return found && found->kind == TQuantityKind::Fold;
}

// The parts are views into `text` and are valid only as long as it is. Empty parts are kept: "a",
// two TABs and "b" give "a", "" and "b", and an empty text gives one empty part, so the result has
// at least one element.
void Split(std::u16string_view text, char16_t separator, std::vector<std::u16string_view>& parts) {
    parts.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

// The recipe file separates fields by TABs and lines by line feeds, so a text holding one would be
// read back as different fields or lines.
bool HasLineBreakOrTab(std::u16string_view text) {
    return text.find_first_of(u"\t\r\n") != std::u16string_view::npos;
}

// The fault of one component, or empty.
std::u16string ComponentFault(const TRecipeComponent& component) {
    // Checked first, because the later faults quote the name to say which component they mean.
    if (TrimBlanks(component.name).empty()) {
        return u"a component without a name";
    }
    for (const std::u16string* text : {&component.name, &component.amount, &component.mw,
                                       &component.formula, &component.purity, &component.stock}) {
        if (HasLineBreakOrTab(*text)) {
            return Quoted(component.name) + u": a TAB or a line break inside a field";
        }
    }
    // The readers are called for their exceptions alone and what they return is dropped. The first
    // one thrown ends the check and becomes the fault, with the component's name before it.
    try {
        const TRecipeAmount amount = ReadRecipeAmount(component.amount);
        // Zero is accepted; only amounts below it are refused.
        if (amount.number.value < 0) {
            throw TUsageError(u"a negative amount");
        }
        if (!component.stock.empty()) {
            const TRecipeAmount stock = ReadRecipeAmount(component.stock);
            if (stock.kind == TRecipeAmountKind::VolumeFraction) {
                throw TUsageError(u"a stock is a concentration or a strength, not " +
                                  Quoted(component.stock));
            }
            // Either both are strengths or neither is: "1 X" from "50 X" gives a ratio, while "1
            // X" from "0.5 M" has no common measure to divide by.
            if ((stock.kind == TRecipeAmountKind::Strength) !=
                (amount.kind == TRecipeAmountKind::Strength)) {
                throw TUsageError(u"the amount and its stock " + Quoted(component.stock) +
                                  u" must both be strengths (X) or both concentrations");
            }
        }
        if (!component.mw.empty() && !component.formula.empty()) {
            throw TUsageError(u"mw and formula both give the weight; give only one");
        }
        if (!component.mw.empty()) {
            ReadMolarMass(component.mw);
        }
        if (!component.formula.empty()) {
            ReadFormulaWeight(component.formula);
        }
        if (!component.purity.empty()) {
            forms::ReadPurity(component.purity);
        }
    } catch (const TProgramError& error) {
        return Quoted(component.name) + u": " + error.Message();
    }
    return {};
}

} // namespace

// Splits the text after its leading number and tries the unit as a strength, then as a volume
// fraction, then as a concentration. The last step has no fallback, so an unknown unit ends in the
// exception of ReadLabUnit.
TRecipeAmount ReadRecipeAmount(std::u16string_view text) {
    const std::u16string_view trimmed = TrimBlanks(text);
    const std::size_t length = LabNumberLength(trimmed);
    const std::u16string_view unit = TrimBlanks(trimmed.substr(length));
    if (length == 0 || unit.empty()) {
        throw TUsageError(u"not an amount with its unit: " + Quoted(text));
    }
    // Starts as a concentration without a unit; the branches below change the kind or fill in the
    // unit. `unit` therefore stays empty for strengths and volume fractions.
    TRecipeAmount amount{ReadLabNumber(trimmed.substr(0, length)),
                         TRecipeAmountKind::Concentration,
                         std::nullopt,
                         1,
                         {}};
    const std::u16string folded = Folded(unit);
    if (IsStrengthUnit(unit)) {
        amount.kind = TRecipeAmountKind::Strength;
        amount.unitText = u"X";
        return amount;
    }
    // The fraction is what one unit stands for, so "57.1 ml/l" keeps the number 57.1 with the
    // fraction 0.001, together 0.0571 litres per litre.
    for (const TVolumeFraction& fraction : kVolumeFractions) {
        if (folded == fraction.folded) {
            amount.kind = TRecipeAmountKind::VolumeFraction;
            amount.fraction = fraction.fraction;
            amount.unitText = fraction.written;
            return amount;
        }
    }
    // "% w/v" is the % of every other calculation: grams per 100 ml.
    const bool weightPerVolume = folded == u"%w/v" || folded == u"%(w/v)";
    amount.unit =
        ReadLabUnit(weightPerVolume ? std::u16string_view(u"%") : unit, kConcentrationKinds);
    // Taken from the unit found and not from the typed text, so "10 % w/v" carries the text of the
    // plain % unit from here on.
    amount.unitText = amount.unit->text;
    return amount;
}

double ReadStrength(std::u16string_view text) {
    if (TrimBlanks(text).empty()) {
        return 1;
    }
    const std::u16string_view trimmed = TrimBlanks(text);
    const std::size_t length = LabNumberLength(trimmed);
    if (length == 0 || !IsStrengthUnit(trimmed.substr(length))) {
        throw TUsageError(u"not a strength such as 10X: " + Quoted(text));
    }
    const double strength = ReadLabNumber(trimmed.substr(0, length)).value;
    // Refuses NaN as well as zero and below. ScaleRecipe divides by the recipe's strength and
    // relies on this.
    if (!(strength > 0)) {
        throw TUsageError(u"a strength must be above 0: " + Quoted(text));
    }
    return strength;
}

// A component is built in a local variable and added only after ComponentFault accepts it, so a
// line that is refused leaves the recipe as it was.
std::u16string ReadRecipeLine(std::u16string_view line, TRecipe& recipe) {
    std::vector<std::u16string_view> fields;
    // The leading TAB alone marks a component. Without it the rest splits into name, amount and
    // options: "Tris", "1 M" and "mw 121.14" are three fields.
    if (line.starts_with(u'\t')) {
        Split(line.substr(1), u'\t', fields);
        if (fields.size() < 2) {
            return u"a component needs a name, a TAB and an amount";
        }
        TRecipeComponent component{
            std::u16string(fields[0]), std::u16string(fields[1]), {}, {}, {}, {}};
        for (std::size_t i = 2; i < fields.size(); ++i) {
            const std::u16string_view field = fields[i];
            const std::size_t blank = field.find(u' ');
            // Without a blank, `blank` is npos and the key is the whole field; its value is then
            // empty and the field is refused below.
            const std::u16string_view key = field.substr(0, blank);
            const std::u16string value(
                blank == std::u16string_view::npos ? u"" : TrimBlanks(field.substr(blank + 1)));
            std::u16string* into = key == u"mw"        ? &component.mw
                                   : key == u"formula" ? &component.formula
                                   : key == u"purity"  ? &component.purity
                                   : key == u"stock"   ? &component.stock
                                                       : nullptr;
            if (into == nullptr || value.empty()) {
                return u"not mw, formula, purity or stock with its value: " + Quoted(field);
            }
            // Empty values were refused just above, so a text already in place can only come from
            // an earlier field with the same key.
            if (!into->empty()) {
                return std::u16string(key) + u" given twice";
            }
            *into = value;
        }
        if (std::u16string fault = ComponentFault(component); !fault.empty()) {
            return fault;
        }
        recipe.components.push_back(std::move(component));
        return {};
    }
    // A line without a TAB is all key with an empty value, so "strength" alone means 1X and "note"
    // alone leaves an empty note. A second strength or note line replaces the first.
    const std::size_t tab = line.find(u'\t');
    const std::u16string_view key = line.substr(0, tab);
    const std::u16string_view value = tab == std::u16string_view::npos ? u"" : line.substr(tab + 1);
    if (key == u"strength") {
        try {
            // Only checks the value. The recipe keeps the text, so that RecipeLines can write it
            // back as it was given.
            ReadStrength(value);
        } catch (const TProgramError& error) {
            return error.Message();
        }
        recipe.strength = std::u16string(TrimBlanks(value));
        return {};
    }
    if (key == u"note") {
        recipe.note = std::u16string(value);
        return {};
    }
    return u"not a strength, a note or a component (a line that starts with a TAB): " +
           Quoted(line);
}

// The reverse of ReadRecipeLine: each line it returns has the shape that function takes. The
// recipe's name is not among them and must be kept by the caller.
std::vector<std::u16string> RecipeLines(const TRecipe& recipe) {
    std::vector<std::u16string> lines;
    if (!recipe.strength.empty()) {
        lines.push_back(u"strength\t" + recipe.strength);
    }
    if (!recipe.note.empty()) {
        lines.push_back(u"note\t" + recipe.note);
    }
    for (const TRecipeComponent& component : recipe.components) {
        std::u16string line = u"\t" + component.name + u"\t" + component.amount;
        // Options come out in this fixed order, whatever order they were read in.
        const std::array<std::pair<std::u16string_view, const std::u16string*>, 4> options = {{
            {u"mw", &component.mw},
            {u"formula", &component.formula},
            {u"purity", &component.purity},
            {u"stock", &component.stock},
        }};
        for (const auto& [key, value] : options) {
            // An empty option must be left out, as ReadRecipeLine refuses a key without a value.
            if (!value->empty()) {
                line += u'\t';
                line += key;
                line += u' ';
                line += *value;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Returns the first fault found, looking at the recipe's own texts before its components. A recipe
// without components passes.
std::u16string RecipeFault(const TRecipe& recipe) {
    if (TrimBlanks(recipe.name).empty()) {
        return u"a recipe needs a name";
    }
    // These texts have to be checked here, since ComponentFault looks only at the components'
    // fields.
    if (HasLineBreakOrTab(recipe.name) || HasLineBreakOrTab(recipe.note) ||
        HasLineBreakOrTab(recipe.strength)) {
        return u"a TAB or a line break inside the name, the note or the strength";
    }
    try {
        ReadStrength(recipe.strength);
    } catch (const TProgramError& error) {
        return error.Message();
    }
    for (const TRecipeComponent& component : recipe.components) {
        if (std::u16string fault = ComponentFault(component); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

} // namespace brelvix

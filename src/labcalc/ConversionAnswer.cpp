// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The window's conversion, read strictly: the engine computes, with the window's unit
// texts, only what the lab readers have accepted.
#include "conversion/NumberText.h"
#include "conversion/ResultLine.h"
#include "conversion/UnitCatalogue.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/LabUnit.h"
#include "labcalc/NucleicAcidAmount.h"
#include "labcalc/ResultRange.h"
#include "labcalc/SingleFormAnswers.h"

#include <cmath>

namespace brelvix::forms {

namespace {

using K = TQuantityKind;

// The units of the window's nucleic-acid list: masses and amounts.
constexpr TQuantityKinds kWindowNucleicAcidKinds = {K::Mass, K::Amount};

std::u16string_view WeightUnit(bool nucleicAcid) {
    return nucleicAcid ? u"bp" : u"g/mol";
}

// Whether the unit is written as the window's list writes it, trimmed: then the engine's
// line is the tool's.
bool IsWindowSpelling(const TLabUnit& unit) {
    std::u16string_view listText = CatalogueUnitText(unit);
    if (listText.starts_with(u' ')) {
        listText.remove_prefix(1);
    }
    return listText == unit.text;
}

struct TConversionWeight {
    std::u16string text; // as the window's weight field would hold it
    std::optional<TWeightUsed> used;
};

// The window's list text of a unit of the same kind, and the power of ten from it to the
// unit: mg/dl is 10 mg/l, so it is computed as mg/l from an amount ten times as large.
struct TCatalogueUnit {
    std::u16string_view text;
    int shift;
};

TCatalogueUnit CatalogueUnitOf(const TLabUnit& unit) {
    if (const std::u16string_view text = CatalogueUnitText(unit); !text.empty()) {
        return {text, 0};
    }
    return {CatalogueUnitText({unit.kind, 0, {}}), unit.exponent};
}

// The window's conversion reads its texts by its lenient rule, under which a text that the
// readers here take as the largest double overflows: the window gives no answer, and
// neither does the tool, naming the text.
void CheckWindowReads(std::u16string_view what, std::u16string_view text) {
    // Without an exponent, fewer than 300 digits stay below 1e300: no parse needed.
    constexpr std::size_t kFewDigits = 300;
    if (text.size() < kFewDigits && text.find_first_of(u"eE") == std::u16string_view::npos) {
        return;
    }
    if (!std::isfinite(ParseLenientNumber(text))) {
        throw TCalculationError(std::u16string(what) + u" " + std::u16string(text) +
                                u" is beyond the range of a double for the window's conversion");
    }
}

// The weight or size the rule needs: --mw, the window's default size for a nucleic acid,
// or the compound file. A given one is checked even where the rule does not use it, since
// the window's conversion always takes one.
TConversionWeight ReadWeight(const TFormInputs& inputs, std::u16string_view name, bool nucleicAcid,
                             bool needed, const TCompoundWeightSource& weights) {
    TConversionWeight weight;
    if (inputs.Has(TField::Mw)) {
        // A size is a count of base pairs; a weight may carry its unit.
        TLabNumber given = nucleicAcid ? ReadWholeNumber(inputs.Get(TField::Mw), u"a size")
                                       : ReadMolarMass(inputs.Get(TField::Mw));
        weight.used = TWeightUsed{given.value, WeightUnit(nucleicAcid), u"given", {}};
        weight.text = std::move(given.text);
    } else if (nucleicAcid) {
        weight.text = *NucleicAcidCatalogue().defaultWeightText;
        weight.used = TWeightUsed{ParseLenientNumber(weight.text), u"bp", u"default size", {}};
    } else if (needed) {
        const TCompoundWeight& stored =
            CompoundFileWeight(name, weights, u"give the weight with --mw W");
        weight.text = stored.weightText;
        weight.used = TWeightUsed{stored.weight, u"g/mol", u"compound file", {}};
    }
    if (weight.used && nucleicAcid) {
        CheckNucleicAcidLength(weight.used->value);
    } else if (weight.used && !(weight.used->value > 0)) {
        throw TCalculationError(u"the molecular weight must be above 0");
    }
    if (!needed) {
        weight.used.reset();
    }
    return weight;
}

} // namespace

TFormResult AnswerConversion(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = ReadName(inputs);
    const TLabNumber amount = ReadLabNumber(inputs.Get(TField::Amount));
    const bool nucleicAcid = !GetNucleicAcidType(name).empty();
    const TQuantityKinds kinds = nucleicAcid ? kWindowNucleicAcidKinds : kConcentrationKinds;
    const TLabUnit from = ReadLabUnit(inputs.Get(TField::From), kinds);
    const TLabUnit to = ReadLabUnit(inputs.Get(TField::To), kinds);
    const bool needed =
        nucleicAcid ? from.kind != to.kind : (from.kind == K::Molarity) != (to.kind == K::Molarity);
    const TConversionWeight weight = ReadWeight(inputs, name, nucleicAcid, needed, weights);
    if (amount.value < 0) {
        throw TCalculationError(u"the amount cannot be negative");
    }
    const TCatalogueUnit catalogueFrom = CatalogueUnitOf(from);
    const TCatalogueUnit catalogueTo = CatalogueUnitOf(to);
    const std::u16string amountText =
        ScaledNumberText(amount.text, catalogueFrom.shift - catalogueTo.shift);
    CheckWindowReads(u"the amount", amount.text);
    if (!weight.text.empty()) {
        CheckWindowReads(u"the weight", weight.text);
    }
    const TResult computed =
        ComputeResult(name, amountText, weight.text, catalogueFrom.text, catalogueTo.text);
    if (computed.status != TResultStatus::Value) {
        // Every weight that could divide by zero is refused above; what is left is overflow.
        throw TCalculationError(u"the result is beyond the range of a double");
    }
    TFormResult result;
    result.value = FitToDouble(computed.value, amount.value != 0, u"the result");
    result.unit = to.text;
    result.weight = weight.used;
    if (IsWindowSpelling(from) && IsWindowSpelling(to) && amountText == amount.text) {
        result.line = computed.line;
    } else {
        // The window's line with the units as the tool read them: mg/ml stays mg/ml.
        result.line = std::u16string(name) + u": " + amount.text + u" " + from.text + u"\t=\t";
        AppendGeneralNumber(result.line, result.value);
        result.line += u" " + to.text;
    }
    return result;
}

} // namespace brelvix::forms

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// weigh and dilute: solutions of a named compound, with the weight shown where it was used.
#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/Dilution.h"
#include "labcalc/FormFields.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/LabUnit.h"
#include "labcalc/MassToWeigh.h"
#include "labcalc/ReagentStock.h"
#include "labcalc/ResultRange.h"
#include "labcalc/SingleFormAnswers.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace brelvix::forms {

namespace {

// A weight as the line writes it. A batch asks for the same few weights line after line,
// and the digits of a number are the dearest part of a line, so the texts of recent
// weights are kept, each in a slot chosen by the weight's bits.
const std::u16string& WrittenWeight(double weight) {
    struct TSlot {
        double weight = 0;
        std::u16string text = u"0";
    };
    thread_local std::array<TSlot, 256> slots;
    const auto bits = std::bit_cast<std::uint64_t>(weight);
    TSlot& slot = slots[(bits ^ (bits >> 29) ^ (bits >> 47)) % slots.size()];
    if (std::bit_cast<std::uint64_t>(slot.weight) != bits) {
        slot.text = FormatGeneralNumber(weight);
        slot.weight = weight;
    }
    return slot.text;
}

// A stored weight as the bench forms take it: the number the window's weight field shows,
// except where only that field's rounding lifts it above the largest double (the largest
// double, shown 1.797693135E308): that is the stored weight itself.
double BenchWeight(const TCompoundWeight& stored) {
    if (!std::isfinite(stored.weight) && stored.storedWeight &&
        std::isfinite(*stored.storedWeight)) {
        return *stored.storedWeight;
    }
    return stored.weight;
}

// The weight of a named compound from --mw, --formula or the compound file. The options
// are read at once, so a typing error in them is found even where no weight is needed; the
// file is asked only when the calculation needs the weight.
class TWeightChoice {
public:
    TWeightChoice(const TFormInputs& inputs, std::u16string_view name,
                  const TCompoundWeightSource& weights)
        : name_(name), weights_(weights) {
        if (inputs.Has(TField::Mw) && inputs.Has(TField::Formula)) {
            throw TUsageError(u"--mw and --formula both give the weight; give only one");
        }
        if (inputs.Has(TField::Mw)) {
            given_ = ReadMolarMass(inputs.Get(TField::Mw));
        } else if (inputs.Has(TField::Formula)) {
            formulaText_ = inputs.Get(TField::Formula);
            formula_ = ReadFormulaWeight(formulaText_);
        }
    }

    double operator()() {
        if (given_) {
            used_ = TWeightUsed{given_->value, u"g/mol", u"given", {}};
        } else if (formula_) {
            used_ =
                TWeightUsed{formula_->weight, u"g/mol", u"formula", std::u16string(formulaText_)};
            notes_ = formula_->notes;
        } else {
            const std::u16string_view instead = kWeightOptionsHint;
            const TCompoundWeight& stored = CompoundFileWeight(name_, weights_, instead);
            // A nucleic acid's entry, or a line without a weight, holds 0: no weight to use.
            if (stored.storedWeight && *stored.storedWeight == 0) {
                throw TUsageError(u"no weight stored for " + std::u16string(name_) + u"; " +
                                  std::u16string(instead));
            }
            used_ = TWeightUsed{BenchWeight(stored), u"g/mol", u"compound file", {}};
        }
        return used_->value;
    }

    // "NaCl (58.44 g/mol, compound file)" where a weight was used, else the name alone; a
    // given weight as it was typed, as the amounts are.
    void AppendSubject(std::u16string& line) const {
        line += name_;
        if (used_) {
            line += u" (";
            line += given_ ? given_->text : WrittenWeight(used_->value);
            line += u" g/mol, ";
            line += used_->source;
            if (!used_->formula.empty()) {
                line += u' ';
                line += used_->formula;
            }
            line += u")";
        }
    }

    void Into(TFormResult& result) {
        result.weight = used_;
        result.notes = std::move(notes_);
    }

private:
    std::u16string_view name_;
    const TCompoundWeightSource& weights_;
    std::optional<TLabNumber> given_;
    std::u16string_view formulaText_;
    std::optional<TFormulaWeight> formula_;
    std::optional<TWeightUsed> used_;
    std::vector<std::u16string> notes_;
};

} // namespace

double ReadPurity(std::u16string_view text) {
    text = TrimBlanks(text);
    if (text.ends_with(u'%')) {
        text.remove_suffix(1);
        return ReadLabNumber(text).value;
    }
    // 0.98 is a fraction, not 0.98 %: read as percent it would weigh out a hundred times the mass.
    // A purity of 0 or below is no fraction either: the range check names it.
    const double purity = ReadLabNumber(text).value;
    if (purity > 0 && purity <= 1) {
        throw TUsageError(u"write the purity in percent, e.g. 98");
    }
    return purity;
}

TFormResult AnswerWeigh(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = ReadName(inputs);
    TWeightChoice weight(inputs, name, weights);
    const TLabNumber amount = ReadLabNumber(inputs.Get(TField::Amount));
    const TLabUnit unit = ReadLabUnit(inputs.Get(TField::Unit), kConcentrationKinds);
    const TVolume volume = ReadVolume(inputs.Get(TField::Volume));
    std::optional<double> purity;
    if (inputs.Has(TField::Purity)) {
        purity = ReadPurity(inputs.Get(TField::Purity));
    }
    std::optional<TLabUnit> massUnit;
    if (inputs.Has(TField::MassUnit)) {
        massUnit = ReadLabUnit(inputs.Get(TField::MassUnit), {TQuantityKind::Mass});
    }
    const TMassToWeigh mass =
        ComputeMassToWeigh(amount.value, unit, volume, std::ref(weight), purity, massUnit);
    TFormResult result;
    result.value = mass.value;
    result.unit = mass.unit.text;
    std::u16string& line = result.line;
    line.reserve(96);
    weight.AppendSubject(line);
    line += u": ";
    line += amount.text;
    line += u' ';
    line += unit.text;
    line += u" in ";
    line += volume.number.text;
    line += u' ';
    line += volume.unit.text;
    // A purity below 100 % changes the mass: the line says so.
    if (purity && *purity != 100) {
        line += u" at ";
        AppendGeneralNumber(line, *purity);
        line += u" % purity";
    }
    line += u"\t=\t";
    AppendGeneralNumber(line, mass.value);
    line += u' ';
    line += mass.unit.text;
    weight.Into(result);
    return result;
}

namespace {

void AppendVolumes(TFormResult& result, const TDilution& dilution) {
    result.value = dilution.stockVolume;
    result.unit = dilution.stockUnit.text;
    result.diluent = dilution.diluentVolume;
    result.diluentUnit = dilution.diluentUnit.text;
    result.line += u"\t=\t";
    AppendGeneralNumber(result.line, dilution.stockVolume);
    result.line += u" " + result.unit + u" stock + ";
    AppendGeneralNumber(result.line, dilution.diluentVolume);
    result.line += u" " + result.diluentUnit + u" diluent";
}

// dilute NAME VOLUME --dilution 1:10: parts, no concentration and so no weight.
TFormResult AnswerDiluteByParts(const TFormInputs& inputs, std::u16string_view name) {
    if (inputs.Has(TField::Density)) {
        throw TUsageError(u"--density is for a stock in % w/w; --dilution needs none");
    }
    const TDilutionParts parts = ReadDilutionParts(inputs.Get(TField::Dilution));
    const TVolume volume = ReadVolume(inputs.Get(TField::Volume));
    TFormResult result;
    result.line = std::u16string(name) + u": " + parts.Words() + u", " + volume.Text();
    AppendVolumes(result, ComputeDilution(parts, volume));
    result.values = {{"factor", FitToDouble(parts.Factor(), true, u"the dilution factor"), u""}};
    return result;
}

} // namespace

TFormResult AnswerDilute(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = ReadName(inputs);
    if (inputs.Has(TField::Dilution)) {
        for (const TField concentration :
             {TField::Stock, TField::StockUnit, TField::Target, TField::TargetUnit}) {
            if (inputs.Has(concentration)) {
                throw TUsageError(u"--dilution gives the share of stock: give it without the "
                                  u"stock and target concentrations");
            }
        }
        return AnswerDiluteByParts(inputs, name);
    }
    TWeightChoice weight(inputs, name, weights);
    const TLabNumber stock = ReadLabNumber(inputs.Get(TField::Stock));
    const TLabUnit stockUnit = ReadLabUnit(inputs.Get(TField::StockUnit), kDilutionKinds);
    const TLabNumber target = ReadLabNumber(inputs.Get(TField::Target));
    const TLabUnit targetUnit = ReadLabUnit(inputs.Get(TField::TargetUnit), kDilutionKinds);
    const TVolume volume = ReadVolume(inputs.Get(TField::Volume));
    std::optional<TDensity> density;
    if (inputs.Has(TField::Density)) {
        density = ReadDensity(inputs.Get(TField::Density));
        // `stock` reads "%" by weight, dilute by volume: a reagent's "37 %" typed here is
        // told how to be one by weight.
        if (stockUnit.kind == TQuantityKind::Percent) {
            throw TUsageError(u"--density is for a stock in % w/w; '" + stock.text + u" " +
                              stockUnit.text +
                              u"' here is % w/v (g/100 ml), which needs none: "
                              u"for a reagent by weight write " +
                              stock.text + u" %w/w");
        }
        if (stockUnit.kind != TQuantityKind::PercentByWeight) {
            throw TUsageError(u"--density is for a stock in % w/w; this stock's unit needs none");
        }
    }
    const TDilution dilution =
        ComputeDilution(stock.value, stockUnit, target.value, targetUnit, volume, std::ref(weight),
                        density ? density->GramsPerLitre() : 0);
    TFormResult result;
    weight.AppendSubject(result.line);
    result.line += u": " + stock.text + u" " + stockUnit.text;
    // A stock by weight is a concentration only through its density: the line names it.
    if (density) {
        result.line += u" (density " + density->Text() + u")";
    }
    result.line += u" to " + target.text + u" " + targetUnit.text + u", " + volume.Text();
    AppendVolumes(result, dilution);
    if (density) {
        result.values = {{"density", density->number.value, density->unit.text}};
    }
    weight.Into(result);
    return result;
}

TFormResult AnswerStock(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = ReadName(inputs);
    TWeightChoice weight(inputs, name, weights);
    const TLabNumber percent = ReadLabNumber(inputs.Get(TField::Amount));
    const std::u16string_view unitText = inputs.Get(TField::Unit);
    const TLabUnit unit = ReadLabUnit(unitText, kStockPercentKinds);
    // A bare "%" is the bottle's label, by weight; a percent by volume spelt out is not.
    if (unit.kind == TQuantityKind::Percent && TrimBlanks(unitText) != u"%") {
        throw TUsageError(u"stock reads a reagent by weight (% w/w); '" + std::u16string(unitText) +
                          u"' is by volume: dilute takes it as it is");
    }
    const TDensity density =
        ReadDensity(inputs.Get(TField::Density), inputs.Get(TField::DensityUnit));
    const TReagentStrength strength =
        ReagentStrength(percent.value, density.GramsPerLitre(), weight());
    TFormResult result;
    result.value = FitToDouble(strength.molar, true, u"the molarity");
    result.unit = u"M";
    result.values = {{"massConcentration",
                      FitToDouble(strength.gramsPerLitre, true, u"the concentration"), u"g/l"}};
    weight.AppendSubject(result.line);
    result.line += u": " + percent.text + u" % w/w, density " + density.Text() + u"\t=\t";
    AppendGeneralNumber(result.line, result.value);
    result.line += u" M";
    weight.Into(result);
    return result;
}

} // namespace brelvix::forms

// weigh and dilute: solutions of a named compound, with the weight shown where it was used.
#include "bench_calc/BenchUnit.h"
#include "bench_calc/CalculationError.h"
#include "bench_calc/Dilution.h"
#include "bench_calc/FormAnswers.h"
#include "bench_calc/FormulaWeight.h"
#include "bench_calc/MassToWeigh.h"
#include "conversion/NumberText.h"

namespace brelvix::forms {

namespace {

// The weight of a named compound from --mw, --formula or the compound file. The options
// are read at once, so a typing error in them is found even where no weight is needed; the
// file is asked only when the calculation needs the weight.
class TWeightChoice {
public:
    // The name, the formula text and the weight source are not copied, so all three must outlive
    // this object.
    TWeightChoice(const TFormInputs& inputs, std::u16string_view name,
                  const TCompoundWeightSource& weights)
        : name_(name), weights_(weights) {
        if (inputs.Has("mw") && inputs.Has("formula")) {
            throw TUsageError(u"--mw and --formula both give the weight; give only one");
        }
        if (inputs.Has("mw")) {
            given_ = ReadBenchNumber(inputs.Get("mw")).value;
        } else if (inputs.Has("formula")) {
            formulaText_ = inputs.Get("formula");
            formula_ = ReadFormulaWeight(formulaText_);
        }
    }

    // The calculation calls this when it needs the weight. The order is --mw, then --formula, then
    // the compound file, and used_ records which of them served, for Subject and Into to report.
    double operator()() {
        if (given_) {
            used_ = TWeightUsed{*given_, u"g/mol", u"given"};
        } else if (formula_) {
            used_ =
                TWeightUsed{formula_->weight, u"g/mol", u"formula " + std::u16string(formulaText_)};
            notes_ = formula_->notes;
        } else {
            // The weight is read back from the text the window would show, so the calculation uses
            // the displayed digits and not the stored value.
            const std::u16string text = CompoundFileWeightText(
                name_, weights_, u"give the weight with --mw W or the formula with --formula F");
            used_ = TWeightUsed{ParseLenientNumber(text), u"g/mol", u"compound file"};
        }
        return used_->value;
    }

    // "NaCl (58.44 g/mol, compound file)" where a weight was used, else the name alone.
    std::u16string Subject() const {
        // Has to be called after the calculation; before it used_ is empty and the weight would be
        // left out.
        std::u16string subject(name_);
        if (used_) {
            subject += u" (";
            AppendGeneralNumber(subject, used_->value);
            subject += u" g/mol, " + used_->source + u")";
        }
        return subject;
    }

    // Moves the notes out, so it is meant to be called once, at the end. If the weight was never
    // asked for, the result gets neither weight nor notes, even where --formula was given.
    void Into(TBenchResult& result) {
        result.weight = used_;
        result.notes = std::move(notes_);
    }

private:
    std::u16string_view name_;
    const TCompoundWeightSource& weights_;
    std::optional<double> given_;
    std::u16string_view formulaText_;
    std::optional<TFormulaWeight> formula_;
    std::optional<TWeightUsed> used_;
    std::vector<std::u16string> notes_;
};

// A purity in percent, with or without the sign: "98", "98%", "98 %".
double ReadPurity(std::u16string_view text) {
    // One blank is accepted, and only before the percent sign; anything else left over goes to the
    // number reader with the digits.
    if (text.ends_with(u'%')) {
        text.remove_suffix(1);
        if (text.ends_with(u' ')) {
            text.remove_suffix(1);
        }
    }
    return ReadBenchNumber(text).value;
}

} // namespace

TBenchResult AnswerWeigh(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = ReadName(inputs);
    // Built before the other fields are read, so giving both --mw and --formula is reported ahead
    // of a bad amount, unit or volume.
    TWeightChoice weight(inputs, name, weights);
    const TBenchNumber amount = ReadBenchNumber(inputs.Get("amount"));
    const TBenchUnit unit = ReadBenchUnit(inputs.Get("unit"), kConcentrationKinds);
    const TVolume volume = ReadVolume(inputs.Get("volume"));
    std::optional<double> purity;
    if (inputs.Has("purity")) {
        purity = ReadPurity(inputs.Get("purity"));
    }
    // Left empty, it lets ComputeMassToWeigh choose the unit from the size of the mass.
    std::optional<TBenchUnit> massUnit;
    if (inputs.Has("to")) {
        massUnit = ReadBenchUnit(inputs.Get("to"), {TQuantityKind::Mass});
    }
    // std::ref is essential: the std::function would otherwise hold a copy of weight, and the
    // used_ recorded there would be lost to Subject and Into below.
    const TMassToWeigh mass =
        ComputeMassToWeigh(amount.value, unit, volume, std::ref(weight), purity, massUnit);
    TBenchResult result;
    result.value = mass.value;
    result.unit = mass.unit.text;
    // The unit comes from the computed mass, which covers both a requested and a chosen one, and
    // Subject is evaluated only now that the weight may have been used.
    result.line = weight.Subject() + u": " + amount.text + u" " + unit.text + u" in " +
                  volume.Text() + u"\t=\t";
    AppendGeneralNumber(result.line, mass.value);
    result.line += u" " + mass.unit.text;
    weight.Into(result);
    return result;
}

TBenchResult AnswerDilute(const TFormInputs& inputs, const TCompoundWeightSource& weights) {
    const std::u16string_view name = ReadName(inputs);
    TWeightChoice weight(inputs, name, weights);
    const TBenchNumber stock = ReadBenchNumber(inputs.Get("stock"));
    const TBenchUnit stockUnit = ReadBenchUnit(inputs.Get("stockUnit"), kConcentrationKinds);
    const TBenchNumber target = ReadBenchNumber(inputs.Get("target"));
    const TBenchUnit targetUnit = ReadBenchUnit(inputs.Get("targetUnit"), kConcentrationKinds);
    const TVolume volume = ReadVolume(inputs.Get("volume"));
    // The weight is asked for only when stock and target are of different families. Diluting mM to
    // µM therefore reads no compound file, and the line shows the name alone.
    const TDilution dilution =
        ComputeDilution(stock.value, stockUnit, target.value, targetUnit, volume, std::ref(weight));
    const std::u16string& v = volume.unit.text;
    TBenchResult result;
    // The main value is the stock volume, with the diluent beside it. Both are already in the unit
    // of the final volume, so the one unit text v serves for both without conversion.
    result.value = dilution.stockVolume;
    result.diluent = dilution.diluentVolume;
    result.unit = v;
    result.line = weight.Subject() + u": " + stock.text + u" " + stockUnit.text + u" to " +
                  target.text + u" " + targetUnit.text + u", " + volume.Text() + u"\t=\t";
    AppendGeneralNumber(result.line, dilution.stockVolume);
    result.line += u" " + v + u" stock + ";
    AppendGeneralNumber(result.line, dilution.diluentVolume);
    result.line += u" " + v + u" diluent";
    // Comes after Subject has built the line, and hands over the weight and the notes that the
    // calculation left behind.
    weight.Into(result);
    return result;
}

} // namespace brelvix::forms

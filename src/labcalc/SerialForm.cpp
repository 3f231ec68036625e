// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// serial: a series of tubes, each diluted from the one before.
#include "conversion/NumberText.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/SerialDilution.h"

namespace brelvix::forms {

namespace {

using K = TQuantityKind;

// What a series starts from: a concentration, a fold of the working strength, or copies
// (a qPCR standard).
constexpr TQuantityKinds kSerialKinds = {K::MassConcentration, K::Percent, K::Molarity, K::Fold,
                                         K::CopyConcentration};

void AppendVolume(std::u16string& line, const TFittedVolume& volume) {
    AppendGeneralNumber(line, volume.value);
    line += u' ';
    line += volume.unit.text;
}

// Builds one tube's row twice over, as fields and as a line of text, from the same fitted numbers,
// so the two cannot disagree. The row's main value is the volume transferred in; the concentration
// and the volume kept go into the named values.
TFormResult TubeResult(const TSerialTube& tube, int number) {
    TFormResult row;
    row.value = tube.transfer.value;
    row.unit = tube.transfer.unit.text;
    row.diluent = tube.diluent.value;
    row.diluentUnit = tube.diluent.unit.text;
    row.values = {{"tube", static_cast<double>(number), u""},
                  {"concentration", tube.concentration.value, tube.concentration.unit},
                  {"kept", tube.kept.value, tube.kept.unit.text}};
    std::u16string& line = row.line;
    line = u"tube " + FormatGeneralNumber(number) + u": ";
    AppendVolume(line, tube.transfer);
    // Tube 1 draws from the stock and each later one from the tube numbered one lower, so tube 2
    // reads "of tube 1".
    line += number == 1 ? u" stock" : u" of tube " + FormatGeneralNumber(number - 1);
    line += u" + ";
    AppendVolume(line, tube.diluent);
    line += u" diluent\t=\t";
    AppendGeneralNumber(line, tube.concentration.value);
    line += u' ';
    line += tube.concentration.unit;
    line += u", keeps ";
    AppendVolume(line, tube.kept);
    return row;
}

// Reads the five fields, has ComputeSerialDilution do the arithmetic, and reports one row per tube
// with the totals in the result itself. The weight source is unnamed because a series only divides
// the stock by its factor and stays in the stock's kind of unit, so no molecular weight is needed;
// the parameter remains for the signature the form definition takes.
TFormResult AnswerSerial(const TFormInputs& inputs, const TCompoundWeightSource&) {
    const TLabNumber stock = ReadLabNumber(inputs.Get(TField::Stock));
    const TLabUnit unit = ReadLabUnit(inputs.Get(TField::StockUnit), kSerialKinds);
    const TDilutionParts step = ReadDilutionParts(inputs.Get(TField::Factor));
    // Only wholeness is asked for here; the limit of 1 to 100 is checked in ComputeSerialDilution,
    // before it converts the number to an int.
    const TLabNumber tubes = ReadWholeNumber(inputs.Get(TField::Steps), u"a number of tubes");
    const TVolume volume = ReadVolume(inputs.Get(TField::Volume));
    const TSerialDilution series =
        ComputeSerialDilution(stock.value, unit, step, tubes.value, volume);
    TFormResult result;
    for (std::size_t i = 0; i < series.tubes.size(); ++i) {
        // Tubes are numbered from 1 in the output, while the vector counts from 0.
        result.rows.push_back(TubeResult(series.tubes[i], static_cast<int>(i) + 1));
    }
    // The totals, not a tube: for 4 tubes of 1 ml at factor 10, 0.1 ml of stock and 3.6 ml of
    // diluent.
    result.value = series.stock.value;
    result.unit = series.stock.unit.text;
    result.diluent = series.diluent.value;
    result.diluentUnit = series.diluent.unit.text;
    result.values = {{"tubes", tubes.value, u""},
                     {"factor", static_cast<double>(step.Factor()), u""}};
    std::u16string& line = result.line;
    // The inputs are repeated from their own texts, and only the computed volumes are formatted as
    // numbers. A step of 1+9 reads "each 1 part of the one before in 10 parts total (1+9)".
    line = stock.text + u" " + unit.text + u", " + tubes.text +
           (tubes.value == 1 ? u" tube of " : u" tubes of ") + volume.Text() + u", each " +
           step.stock.text + (step.stock.value == 1 ? u" part" : u" parts") +
           u" of the one before in " + step.total.text + u" parts total (" + step.stock.text +
           u"+" + step.diluent.text + u")\t=\t";
    AppendVolume(line, series.stock);
    line += u" stock + ";
    AppendVolume(line, series.diluent);
    line += u" diluent in all";
    return result;
}

} // namespace

// The definition is built on the first call and lives until the program ends, so callers may keep
// the reference. Its unit field points at kSerialKinds, the same set AnswerSerial reads the unit
// with, so a kind added there reaches both. The help text spells out the limit of 100 tubes and
// has to be changed by hand together with kMostSerialTubes.
const TFormDefinition& SerialForm() {
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::Serial,
         "serial",
         {},
         "STOCK UNIT FACTOR STEPS VOLUME",
         {},
         false,
         u"Serial dilution",
         {{TField::Stock, TFieldKind::Number, true, {}, {}, u"Stoc&k:", u"10"},
          {TField::StockUnit,
           TFieldKind::Unit,
           true,
           &kSerialKinds,
           {},
           {},
           u"mM",
           {},
           TField::Stock},
          {TField::Factor,
           TFieldKind::Dilution,
           true,
           {},
           {},
           u"Dilution fac&tor:",
           u"10",
           u"Each step: 10, 1:10 (one part in ten in all) or 1+9"},
          {TField::Steps, TFieldKind::WholeNumber, true, {}, {}, u"Num&ber of tubes:", u"4"},
          {TField::Volume,
           TFieldKind::Volume,
           true,
           {},
           {},
           u"&Volume per tube:",
           u"1",
           {},
           {},
           u"ml"}},
         "serial STOCK UNIT FACTOR STEPS VOLUME [--json]",
         "a serial dilution of STEPS tubes of VOLUME each: tube k gets\n"
         "VOLUME/FACTOR from tube k-1 (tube 1 from the stock) and the rest of\n"
         "diluent, and every tube but the last gives as much onward. FACTOR is\n"
         "10, 1:10 or 1+9; STEPS 1 to 100. One line per tube (its transfer,\n"
         "diluent, concentration and what it keeps), then the stock and diluent\n"
         "it takes in all (in a batch on the line's one output line, \"; \" apart);\n"
         "with --json one object per tube, then the totals'.\n"
         "  brelvix-cli serial 10 mM 10 4 1ml",
         &AnswerSerial});
    return form;
}

} // namespace brelvix::forms

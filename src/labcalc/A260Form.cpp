// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// a260: a concentration from an absorbance at 260 nm, by the conventional factor of a long
// nucleic acid or by an oligo's own ε260 and weight.
#include "conversion/NumberText.h"
#include "labcalc/A260Concentration.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/DilutionParts.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/FormFields.h"
#include "labcalc/OligoProperties.h"

namespace brelvix::forms {

namespace {

// A plain factor as before ("10", also below 1), or the parts a bench writes ("1:10", "1+9")
// with the same meaning as dilute's --dilution; the line then says the parts in words.
TLabNumber ReadA260Dilution(std::u16string_view typed, std::u16string& words) {
    // The plain number is tried first, so a text that reads as one is never taken for parts, even
    // if it holds a plus sign.
    try {
        TLabNumber factor = ReadLabNumber(typed);
        words = factor.text;
        return factor;
    } catch (const TUsageError&) {
        // Without a colon or plus the text cannot be parts, so the number reader's own error goes
        // on to the user instead of one about parts.
        if (typed.find_first_of(u":+") == std::u16string_view::npos) {
            throw;
        }
    }
    // "1:10" and "1+9" both come out as the factor 10. Only the words differ from the plain case,
    // and they go into the result line in place of the number.
    const TDilutionParts parts = ReadDilutionParts(typed);
    words = parts.Words();
    return TLabNumber{static_cast<double>(parts.Factor()), std::u16string(typed)};
}

// Settles the sample type first, then refuses fields that contradict it, and only then computes.
// The compound source stays unnamed because the weight, where one is needed, comes from the
// sequence.
TFormResult AnswerA260(const TFormInputs& inputs, const TCompoundWeightSource&) {
    const TLabNumber absorbance = ReadLabNumber(inputs.Get(TField::Absorbance));
    // A sequence alone implies an oligo, and nothing at all implies dsDNA. A given type overrides
    // this guess, which is why the type and the sequence are checked against each other below.
    std::u16string_view type = inputs.Has(TField::Sequence) ? u"oligo" : u"dsdna";
    if (inputs.Has(TField::Type)) {
        // The accepted spellings come from the form definition below, and the comparisons here
        // must match them. A choice added there but not handled here would be computed as dsDNA.
        type = ReadChoice(*A260Form().Spec(TField::Type), inputs.Get(TField::Type), u"type");
    }
    const bool oligo = type == u"oligo";
    if (oligo && !inputs.Has(TField::Sequence)) {
        throw TUsageError(u"an oligo's concentration needs its --sequence");
    }
    // Reached only when a long type was given explicitly, as in --type rna with a sequence, since
    // a sequence on its own has already made the type an oligo.
    if (!oligo && inputs.Has(TField::Sequence)) {
        throw TUsageError(u"--sequence is for --type oligo; a long nucleic acid takes a factor");
    }
    // Refused rather than ignored, so that nobody takes the answer to rest on the factor they
    // typed.
    if (oligo && inputs.Has(TField::Factor)) {
        throw TUsageError(u"--factor is for a long nucleic acid; an oligo's ε260 comes from "
                          u"its --sequence");
    }
    std::optional<TLabNumber> dilution;
    std::u16string dilutionWords = u"1";
    if (inputs.Has(TField::Dilution)) {
        dilution = ReadA260Dilution(inputs.Get(TField::Dilution), dilutionWords);
    }
    // The default goes through the same reader as a typed path, so the calculation and the result
    // line need no separate case for an empty field.
    const TPath path = ReadPath(inputs.Has(TField::Path) ? inputs.Get(TField::Path) : u"1 cm");
    // The number stays as typed and the unit gives only the power of ten: 1 mm becomes {1, -1},
    // not 0.1.
    const TPathLength length{path.number.value, path.unit.exponent};
    const double factorOfDilution = dilution ? dilution->value : 1;
    TFormResult result;
    std::u16string& line = result.line;
    line = u"A260 " + absorbance.text + u" ";
    if (oligo) {
        const TSequence sequence = ReadSequenceField(inputs);
        const long double weight = OligoMolecularWeight(sequence, TFivePrimeEnd::Hydroxyl);
        const auto extinction = static_cast<long double>(OligoExtinction(sequence));
        const TOligoConcentration concentration = OligoConcentrationFromA260(
            absorbance.value, extinction, weight, factorOfDilution, length);
        result.value = concentration.micromolar;
        result.unit = u"µM";
        // The µg/ml figure must stay first: the end of the result line takes it with
        // values.front().
        result.values = {{"microgramsPerMl", concentration.microgramsPerMl, u"µg/ml"},
                         {"extinction", static_cast<double>(extinction), u"L/(mol·cm)"},
                         {"molecularWeight", static_cast<double>(weight), u"g/mol"}};
        line += u"of " + std::u16string(sequence.bases.begin(), sequence.bases.end()) + u" (ε260 " +
                Written(static_cast<double>(extinction)) + u" L/(mol·cm), " +
                Written(static_cast<double>(weight)) + u" g/mol)";
    } else {
        // Anything other than ssdna and rna falls to dsDNA here; oligo has already gone the other
        // way. The name below follows the same order, so the two must be changed together.
        double factor = A260Factor(type == u"ssdna" ? TA260Sample::SsDna
                                   : type == u"rna" ? TA260Sample::Rna
                                                    : TA260Sample::DsDna);
        std::u16string_view name = type == u"ssdna" ? u"ssDNA" : type == u"rna" ? u"RNA" : u"dsDNA";
        // A given factor replaces only the number, not the name: --type rna --factor 45 still
        // reads "RNA", with 45 µg/ml per A260. Zero or less is left for MassConcentrationFromA260
        // to refuse.
        if (inputs.Has(TField::Factor)) {
            factor = ReadLabNumber(inputs.Get(TField::Factor)).value;
        }
        result.value =
            MassConcentrationFromA260(absorbance.value, factor, factorOfDilution, length);
        result.unit = u"µg/ml";
        result.values = {{"factor", factor, u"µg/ml"}};
        line += u"of " + std::u16string(name) + u" (" + Written(factor) + u" µg/ml per A260)";
    }
    // Both branches share this ending. An absorbance of 0.5 with dilution 10 and no other field
    // gives 0.5 × 50 × 10 / 1, so the dsDNA line ends in 250 µg/ml.
    line += u", dilution " + dilutionWords + u", path " + path.number.text + u" " + path.unit.text +
            u"\t=\t" + Written(result.value) + u" " + result.unit;
    // The main value of an oligo is in µM, so the mass concentration is added as a second
    // equality.
    if (oligo) {
        line += u" = " + Written(result.values.front().value) + u" µg/ml";
    }
    return result;
}

} // namespace

// Built once, on the first call, and kept for the rest of the program, so the reference stays
// valid and AnswerA260 can ask it for the type choices. Absorbance is the only field marked true,
// and AnswerA260 reads it without asking Has first. The defaults named in the hints and the help
// are text only: the factors are set in A260Factor, the 1 cm path and the dilution of 1 in
// AnswerA260, so a change there must be repeated here.
const TFormDefinition& A260Form() {
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::A260,
         "a260",
         {},
         "A260",
         {},
         false,
         u"A260",
         {{TField::Absorbance, TFieldKind::Number, true, {}, {}, u"A&260:", u"0.5"},
          {TField::Type,
           TFieldKind::Choice,
           false,
           {},
           {u"dsdna", u"ssdna", u"rna", u"oligo"},
           u"&Type:"},
          {TField::Sequence,
           TFieldKind::Sequence,
           false,
           {},
           {},
           u"Se&quence (5'→3'):",
           {},
           u"For an oligo: its ε260 and weight"},
          {TField::Dilution,
           TFieldKind::Number,
           false,
           {},
           {},
           u"Di&lution factor:",
           {},
           u"Empty: undiluted"},
          {TField::Path,
           TFieldKind::PathLength,
           false,
           {},
           {},
           u"&Path length:",
           {},
           u"Empty: 1 cm. A micro-volume instrument already reports 10 mm"},
          {TField::Factor,
           TFieldKind::Number,
           false,
           {},
           {},
           u"Fact&or [µg/ml per A260]:",
           {},
           u"Empty: 50 dsDNA, 33 ssDNA, 40 RNA"}},
         "a260 A260 [--type dsdna|ssdna|rna|oligo] [--sequence SEQ]\n"
         "                   [--dilution F] [--path L] [--factor F] [--json]",
         "the concentration from an absorbance at 260 nm: µg/ml = A260 × factor × dilution\n"
         "/ path (cm), the factor 50 for dsDNA (the default), 33 for ssDNA, 40 for RNA, or\n"
         "F µg/ml per A260 with --factor; for an oligo (--type oligo, or --sequence alone)\n"
         "µM = A260 × dilution / (ε260 × path) × 10^6 and µg/ml = µM × MW / 1000, with ε260\n"
         "by nearest neighbours and the 5'-OH weight of its sequence. F is the factor (10)\n"
         "or the parts of the dilution (1:10 or 1+9, as dilute's). L is the path with\n"
         "its unit (1 cm by default). Micro-volume instruments already report a 10 mm\n"
         "equivalent: --path 1mm is for a raw 1 mm reading only, else the answer is ten\n"
         "times too high.\n"
         "  brelvix-cli a260 0.5 --dilution 10",
         &AnswerA260});
    return form;
}

} // namespace brelvix::forms

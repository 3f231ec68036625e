// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// oligo: length, GC content, molecular weight and ε260 of a typed sequence.
#include "conversion/NumberText.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/FormFields.h"
#include "labcalc/OligoProperties.h"

namespace brelvix::forms {

namespace {

// A synthetic oligo's hydroxyl is the answer both for a missing option and for "oh", which reaches
// the last arm below without a comparison. A new choice in the form's list needs its own arm here.
TFivePrimeEnd ReadEnd(const TFormInputs& inputs) {
    if (!inputs.Has(TField::End)) {
        return TFivePrimeEnd::Hydroxyl;
    }
    const std::u16string_view end =
        ReadChoice(*OligoForm().Spec(TField::End), inputs.Get(TField::End), u"5' end");
    return end == u"p"     ? TFivePrimeEnd::Phosphate
           : end == u"ppp" ? TFivePrimeEnd::Triphosphate
                           : TFivePrimeEnd::Hydroxyl;
}

// The weight source goes unused: the bases alone determine the result, and the parameter is there
// to fit the signature the form definitions take.
TFormResult AnswerOligo(const TFormInputs& inputs, const TCompoundWeightSource&) {
    // The flag decides the alphabet while the sequence is read, so a T under --rna or a U without
    // it ends the answer here.
    const TSequence sequence = ReadSequenceField(inputs, inputs.Has(TField::Rna));
    const TFivePrimeEnd end = ReadEnd(inputs);
    const TOligoProperties properties = ComputeOligoProperties(sequence, end);
    TFormResult result;
    // The molecular weight is the form's one main value; the other quantities go into values, each
    // with its own name and unit.
    result.value = properties.molecularWeight;
    result.unit = u"g/mol";
    result.values = {
        {"length", static_cast<double>(properties.length), u"nt"},
        {"gcPercent", properties.gcPercent, u"%"},
        {"extinction", properties.extinction, u"L/(mol·cm)"},
        {"nmolPerOd", properties.nmolPerOd, u"nmol/OD260"},
        {"microgramsPerOd", properties.microgramsPerOd, u"µg/OD260"},
    };
    std::u16string& line = result.line;
    // Shows the bases as read, in capitals and without blanks. They are ASCII, so widening them
    // char by char is exact.
    line = std::u16string(sequence.bases.begin(), sequence.bases.end());
    // The kind is taken from the sequence and not from the flag, so the label matches the tables
    // that were used.
    line += sequence.kind == TStrandKind::Dna ? u" (DNA, " : u" (RNA, ";
    line += FivePrimeEndName(end);
    line += u")\t=\t";
    line += Written(static_cast<double>(properties.length)) + u" nt, GC " +
            Written(properties.gcPercent) + u" %, MW " + Written(properties.molecularWeight) +
            u" g/mol, ε260 " + Written(properties.extinction) + u" L/(mol·cm), " +
            Written(properties.nmolPerOd) + u" nmol/OD260, " + Written(properties.microgramsPerOd) +
            u" µg/OD260";
    return result;
}

} // namespace

// Built once, on the first call; ReadEnd looks its choices up here later. The help repeats the
// masses held in OligoProperties.cpp, so a change there has to be made here too. Its 19 Da follow
// from them: −63.980 + 2.016 + 239.94 = 177.976, against 159.0.
const TFormDefinition& OligoForm() {
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::Oligo,
         "oligo",
         {},
         "SEQUENCE",
         {},
         false,
         u"Oligo",
         {{TField::Sequence,
           TFieldKind::Sequence,
           true,
           {},
           {},
           u"Se&quence (5'→3'):",
           u"AGCTTGCATGCCTGCAGGTC"},
          {TField::Rna, TFieldKind::Flag, false, {}, {}, u"&RNA"},
          {TField::End, TFieldKind::Choice, false, {}, {u"oh", u"p", u"ppp"}, u"&5' end:", u"oh"}},
         "oligo SEQUENCE [--rna] [--end oh|p|ppp] [--json]",
         "length, GC content, molecular weight (anhydrous free acid by the residue masses\n"
         "of the oligo vendors: dA 313.209, dC 289.184, dG 329.208, dT 304.196; RNA rA\n"
         "329.21, rC 305.18, rG 345.21, rU 306.17; less H2PO4 63.980 plus 2 H 2.016 for the\n"
         "5'-hydroxyl of a synthetic oligo; --end p adds HPO3 79.98, --end ppp three of\n"
         "them, 239.94: 19 Da above the transcript rule Σ + 159.0 of some calculators),\n"
         "ε260 by nearest neighbours (L/(mol·cm)), nmol and µg per OD260. Letters A C G T,\n"
         "with --rna A C G U, in either case; blanks and line breaks are left out.\n"
         "Degenerate and modified bases are not read yet.\n"
         "  brelvix-cli oligo ACGTACGTACGT",
         &AnswerOligo});
    return form;
}

} // namespace brelvix::forms

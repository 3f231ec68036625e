// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// ligate: the insert mass for an insert:vector molar ratio.
#include "conversion/NumberText.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/FormFields.h"
#include "labcalc/Ligation.h"

namespace brelvix::forms {

namespace {

// The form definition below stores a pointer to this list, so it must live as long as the program
// does; the reader uses the same list, which keeps the field and the check in step.
constexpr TQuantityKinds kMasses = {TQuantityKind::Mass};

// Reads the fields, lets ComputeLigation do the arithmetic in the typed mass unit, then picks a
// display unit for each result. The weight source stays unnamed because both strands' weights come
// from the fixed value per base pair.
TFormResult AnswerLigate(const TFormInputs& inputs, const TCompoundWeightSource&) {
    const TLabNumber mass = ReadLabNumber(inputs.Get(TField::Amount));
    const TLabUnit unit = ReadLabUnit(inputs.Get(TField::Unit), kMasses);
    const TLabNumber vector = ReadWholeNumber(inputs.Get(TField::VectorLength), u"a length");
    const TLabNumber insert = ReadWholeNumber(inputs.Get(TField::InsertLength), u"a length");
    // The ratio is the one optional field; the fallback equals the "3:1" in its definition below,
    // and the two should change together.
    const TInsertVectorRatio ratio = inputs.Has(TField::Ratio)
                                         ? ReadInsertVectorRatio(inputs.Get(TField::Ratio))
                                         : TInsertVectorRatio{3, 1};
    // For 50 ng, 4000 bp, 1000 bp and 3:1 the insert mass is 37.5, still in ng; the exponent
    // travels beside the values instead of being multiplied in.
    const TLigation ligation =
        ComputeLigation(mass.value, unit.exponent, vector.value, insert.value, ratio);
    // Both lengths and both sides of the ratio are above 0 once ComputeLigation has returned, so a
    // true zero among the results can come only from a zero mass. The flag lets the writer tell
    // that from a value too small to show.
    const bool fromNonZero = mass.value != 0;
    // No vector, no insert: in the vector's own unit, not in grams.
    const TWrittenValue insertMass =
        fromNonZero ? WriteInDisplayUnit({ligation.insertMass, unit.exponent}, TQuantityKind::Mass,
                                         fromNonZero, u"the mass")
                    : TWrittenValue{0, unit.text};
    // In the example 50 / (616 × 4000) is about 2.03e-5 with exponent -9, which is 20.3 fmol; the
    // insert comes to three times that, 60.9 fmol.
    const TWrittenValue vectorMoles =
        WriteInDisplayUnit(ligation.vectorMoles, TQuantityKind::Amount, fromNonZero, u"the amount");
    const TWrittenValue insertMoles =
        WriteInDisplayUnit(ligation.insertMoles, TQuantityKind::Amount, fromNonZero, u"the amount");
    TFormResult result;
    // The insert mass is the form's main answer; the two amounts go along as named values.
    result.value = insertMass.value;
    result.unit = insertMass.unit;
    result.values = {{"vectorAmount", vectorMoles.value, vectorMoles.unit},
                     {"insertAmount", insertMoles.value, insertMoles.unit}};
    // Inputs appear through their own text and results through Written. The ratio passes through
    // Text(), so a typed "3" is shown as "3:1".
    result.line = u"vector " + mass.text + u" " + unit.text + u" of " + vector.text +
                  u" bp, insert " + insert.text + u" bp, insert:vector " + ratio.Text() + u"\t=\t" +
                  Written(insertMass.value) + u" " + insertMass.unit + u" insert (vector " +
                  Written(vectorMoles.value) + u" " + vectorMoles.unit + u", insert " +
                  Written(insertMoles.value) + u" " + insertMoles.unit + u" at 616 g/mol per bp)";
    return result;
}

} // namespace

const TFormDefinition& LigateForm() {
    // A local static: built on the first call and shared by later ones, so the returned reference
    // stays valid. The order of the first four fields matches the order of the arguments in the
    // usage text; the ratio comes last as an option.
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::Ligate,
         "ligate",
         {},
         "MASS UNIT VECTOR_BP INSERT_BP",
         {},
         false,
         u"Ligation",
         {{TField::Amount, TFieldKind::Number, true, {}, {}, u"&Vector mass:", u"50"},
          {TField::Unit, TFieldKind::Unit, true, &kMasses, {}, {}, u"ng", {}, TField::Amount},
          {TField::VectorLength,
           TFieldKind::WholeNumber,
           true,
           {},
           {},
           u"Vector &length [bp]:",
           u"4000"},
          {TField::InsertLength,
           TFieldKind::WholeNumber,
           true,
           {},
           {},
           u"&Insert length [bp]:",
           u"1000"},
          {TField::Ratio, TFieldKind::Ratio, false, {}, {}, u"&Ratio (insert:vector):", u"3:1"}},
         "ligate MASS UNIT VECTOR_BP INSERT_BP [--ratio R] [--json]",
         "the insert mass for MASS of a vector of VECTOR_BP base pairs and an insert of\n"
         "INSERT_BP: m_insert = R × MASS × INSERT_BP / VECTOR_BP, for R insert molecules\n"
         "per vector molecule (3 by default), written as a number (3) or as\n"
         "insert:vector (3:1; 1:3 is a third of an insert per vector) and always shown as\n"
         "insert:vector. Both amounts also in moles by 616 g/mol per base pair, as dna\n"
         "counts dsDNA (0.3 % above NEB's 617.96·bp + 36.04).\n"
         "  brelvix-cli ligate 50 ng 4000 1000",
         &AnswerLigate});
    return form;
}

} // namespace brelvix::forms

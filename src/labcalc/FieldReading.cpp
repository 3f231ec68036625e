// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FieldReading.h"

#include "conversion/NumberErrors.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormFields.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"
#include "labcalc/Ligation.h"
#include "labcalc/NucleicAcidSequence.h"
#include "labcalc/SingleFormAnswers.h"

namespace brelvix {

namespace {

// Either kind of letters: which one the form wants depends on its other fields.
void ReadEitherSequence(std::u16string_view text) {
    try {
        ReadSequence(text, TStrandKind::Dna);
    } catch (const TProgramError&) {
        ReadSequence(text, TStrandKind::Rna);
    }
}

// Reads the text as the field's kind takes it; throws what the reader says.
void ReadByKind(const TFieldSpec& spec, std::u16string_view text) {
    switch (spec.kind) {
    case TFieldKind::Name:
        if (text.empty()) {
            throw TUsageError(u"the compound name is empty");
        }
        break;
    case TFieldKind::Number:
        ReadLabNumber(text);
        break;
    case TFieldKind::WholeNumber:
        ReadWholeNumber(text, u"a length");
        break;
    case TFieldKind::MolarMass:
        ReadMolarMass(text);
        break;
    case TFieldKind::Unit:
        // An amount's unit may also be OD260 units, which the answer reads.
        if (spec.units) {
            ReadLabUnit(text, *spec.units);
        }
        break;
    case TFieldKind::Volume:
        ReadVolume(text);
        break;
    case TFieldKind::Formula:
        ReadFormulaWeight(text);
        break;
    case TFieldKind::Purity:
        forms::ReadPurity(text);
        break;
    case TFieldKind::Sequence:
        ReadEitherSequence(text);
        break;
    case TFieldKind::Choice:
        forms::ReadChoice(spec, text, FieldName(spec.field) == "end" ? u"5' end" : u"choice");
        break;
    case TFieldKind::Flag:
        break;
    case TFieldKind::Millimolar:
        forms::ReadMillimolar(text);
        break;
    case TFieldKind::Molar:
        forms::ReadMolar(text);
        break;
    case TFieldKind::PathLength:
        forms::ReadPath(text);
        break;
    case TFieldKind::Ratio:
        ReadInsertVectorRatio(text);
        break;
    }
}

} // namespace

std::u16string FieldReadError(TLabForm form, TField field, std::u16string_view text) {
    const TFieldSpec* spec = DefinitionOf(form).Spec(field);
    if (!spec) {
        return {};
    }
    try {
        ReadByKind(*spec, text);
    } catch (const TProgramError& e) {
        return e.Message();
    }
    return {};
}

} // namespace brelvix

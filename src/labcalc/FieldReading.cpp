// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FieldReading.h"

#include "conversion/NumberErrors.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/DilutionParts.h"
#include "labcalc/FormFields.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"
#include "labcalc/Ligation.h"
#include "labcalc/NucleicAcidSequence.h"
#include "labcalc/SingleFormAnswers.h"

#include <exception>

namespace brelvix {

namespace {

// Either kind of letters: which one the form wants depends on its other fields. When
// neither reads, the error is the one of the kind the letters look like (a U and no T is
// RNA), so that it names the character that is really wrong, not a T of a DNA sequence.
void ReadEitherSequence(std::u16string_view text) {
    const auto holds = [&](char16_t upper) {
        return text.find(upper) != text.npos || text.find(char16_t(upper + 32)) != text.npos;
    };
    const bool looksRna = holds(u'U') && !holds(u'T');
    std::exception_ptr first;
    try {
        ReadSequence(text, looksRna ? TStrandKind::Rna : TStrandKind::Dna);
        return;
    } catch (const TProgramError&) {
        first = std::current_exception();
    }
    try {
        ReadSequence(text, looksRna ? TStrandKind::Dna : TStrandKind::Rna);
    } catch (const TProgramError&) {
        std::rethrow_exception(first);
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
    case TFieldKind::Density:
        forms::ReadDensity(text);
        break;
    case TFieldKind::Dilution:
        ReadDilutionParts(text);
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

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FieldReading.h"

#include "conversion/NumberErrors.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"
#include "labcalc/NucleicAcidAmount.h"
#include "labcalc/SingleFormAnswers.h"

namespace brelvix {

namespace {

// The units a form takes in a unit field: the nucleic acids' own, else concentrations.
void ReadUnit(TLabForm form, TField field, std::u16string_view text) {
    if (field == TField::MassUnit) {
        ReadLabUnit(text, {TQuantityKind::Mass});
    } else if (form == TLabForm::NucleicAcid) {
        ReadLabUnit(text, kNucleicAcidKinds);
    } else {
        ReadLabUnit(text, kConcentrationKinds);
    }
}

} // namespace

std::u16string FieldReadError(TLabForm form, TField field, std::u16string_view text) {
    try {
        switch (field) {
        case TField::Amount:
        case TField::Stock:
        case TField::Target:
        case TField::Factor:
            ReadLabNumber(text);
            break;
        case TField::Mw:
            ReadMolarMass(text);
            break;
        case TField::Length:
            ReadWholeNumber(text, u"a length");
            break;
        case TField::Unit:
        case TField::StockUnit:
        case TField::TargetUnit:
        case TField::MassUnit:
        case TField::From:
        case TField::To:
            ReadUnit(form, field, text);
            break;
        case TField::Volume:
            ReadVolume(text);
            break;
        case TField::Formula:
            ReadFormulaWeight(text);
            break;
        case TField::Purity:
            forms::ReadPurity(text);
            break;
        case TField::Name:
            if (text.empty()) {
                return u"the compound name is empty";
            }
            break;
        case TField::Type:
        case TField::Count:
            break;
        }
    } catch (const TProgramError& e) {
        return e.Message();
    }
    return {};
}

} // namespace brelvix

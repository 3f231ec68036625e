// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FormAnswer.h"

#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormulaWeight.h"
#include "labcalc/SingleFormAnswers.h"

namespace brelvix {

namespace forms {

std::u16string_view ReadName(const TFormInputs& inputs) {
    const std::u16string_view name = inputs.Get(TField::Name);
    if (name.empty()) {
        throw TUsageError(u"the compound name is empty");
    }
    return name;
}

// Checks the lookup's outcomes in turn and returns only an entry that has a stored weight, so
// callers need not test for one. The caller's `instead` text says what to do otherwise and ends
// each message except the file's own error. The result is a reference to what the source returned,
// not a copy.
const TCompoundWeight& CompoundFileWeight(std::u16string_view name,
                                          const TCompoundWeightSource& weights,
                                          std::u16string_view instead) {
    const std::u16string quotedName = u"'" + std::u16string(name) + u"'";
    // The source may be unset, so this is tested before it is called.
    if (!weights) {
        throw TUsageError(u"no weight for " + quotedName + u": " + std::u16string(instead));
    }
    const TCompoundWeight& found = weights(name);
    if (!found.fileError.empty()) {
        throw TUsageError(found.fileError);
    }
    if (!found.conflict.empty()) {
        throw TUsageError(found.conflict + u"; " + std::u16string(instead));
    }
    if (!found.storedWeight) {
        // With two close names the message ends "; close names: A, B; " and then the `instead`
        // text.
        std::u16string message = u"no compound named " + quotedName + u" in " + found.file;
        for (std::size_t i = 0; i < found.closeNames.size(); ++i) {
            message += i == 0 ? u"; close names: " : u", ";
            message += found.closeNames[i];
        }
        throw TUsageError(message + u"; " + std::u16string(instead));
    }
    return found;
}

// Does not catch what ReadFormulaWeight throws; AnswerForm turns it into a TFormError.
TFormResult AnswerFormulaWeight(const TFormInputs& inputs) {
    const std::u16string_view formula = inputs.Get(TField::Formula);
    TFormulaWeight read = ReadFormulaWeight(formula);
    TFormResult result;
    result.value = read.weight;
    result.unit = u"g/mol";
    // The formula as it was read: "Fe2.5O" is read as Fe2·5O, and the line says so.
    result.line = read.read + u"\t=\t";
    AppendGeneralNumber(result.line, read.weight);
    result.line += u" g/mol";
    result.notes = std::move(read.notes);
    return result;
}

} // namespace forms

TFormAnswer AnswerForm(TLabForm form, const TFormInputs& inputs,
                       const TCompoundWeightSource& compoundWeights) {
    try {
        // Each form's definition carries its own answer function, so this one place turns the
        // errors of them all into values.
        return DefinitionOf(form).answer(inputs, compoundWeights);
    } catch (const TCalculationError& e) {
        return TFormError{TFormErrorKind::Calculation, e.Message()};
    } catch (const TProgramError& e) {
        return TFormError{TFormErrorKind::Usage, e.Message()};
    }
}

} // namespace brelvix

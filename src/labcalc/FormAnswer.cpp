// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "bench_calc/BenchAnswer.h"

#include "bench_calc/CalculationError.h"
#include "bench_calc/FormAnswers.h"
#include "bench_calc/FormulaWeight.h"
#include "conversion/NumberText.h"

namespace brelvix {

namespace forms {

std::u16string_view ReadName(const TFormInputs& inputs) {
    const std::u16string_view name = inputs.Get(TField::Name);
    if (name.empty()) {
        throw TUsageError(u"the compound name is empty");
    }
    return name;
}

const TCompoundWeight& CompoundFileWeight(std::u16string_view name,
                                          const TCompoundWeightSource& weights,
                                          std::u16string_view instead) {
    const std::u16string quotedName = u"'" + std::u16string(name) + u"'";
    if (!weights) {
        throw TUsageError(u"no weight for " + quotedName + u": " + std::u16string(instead));
    }
    const TCompoundWeight& found = weights(name);
    if (!found.fileError.empty()) {
        throw TUsageError(found.fileError);
    }
    if (!found.storedWeight) {
        std::u16string message = u"no compound named " + quotedName + u" in " + found.file;
        for (std::size_t i = 0; i < found.closeNames.size(); ++i) {
            message += i == 0 ? u"; close names: " : u", ";
            message += found.closeNames[i];
        }
        throw TUsageError(message + u"; " + std::u16string(instead));
    }
    return found;
}

namespace {

TBenchResult AnswerFormulaWeight(const TFormInputs& inputs) {
    const std::u16string_view formula = inputs.Get(TField::Formula);
    TFormulaWeight read = ReadFormulaWeight(formula);
    TBenchResult result;
    result.value = read.weight;
    result.unit = u"g/mol";
    result.line = std::u16string(formula) + u"\t=\t";
    AppendGeneralNumber(result.line, read.weight);
    result.line += u" g/mol";
    result.notes = std::move(read.notes);
    return result;
}

} // namespace

} // namespace forms

TBenchAnswer AnswerBenchForm(TBenchForm form, const TFormInputs& inputs,
                             const TCompoundWeightSource& compoundWeights) {
    try {
        switch (form) {
        case TBenchForm::Conversion:
            return forms::AnswerConversion(inputs, compoundWeights);
        case TBenchForm::FormulaWeight:
            return forms::AnswerFormulaWeight(inputs);
        case TBenchForm::Weigh:
            return forms::AnswerWeigh(inputs, compoundWeights);
        case TBenchForm::Dilute:
            return forms::AnswerDilute(inputs, compoundWeights);
        case TBenchForm::NucleicAcid:
            return forms::AnswerNucleicAcid(inputs);
        }
        return TBenchError{TBenchErrorKind::Usage, u"unknown calculation"};
    } catch (const TCalculationError& e) {
        return TBenchError{TBenchErrorKind::Calculation, e.Message()};
    } catch (const TProgramError& e) {
        return TBenchError{TBenchErrorKind::Usage, e.Message()};
    }
}

} // namespace brelvix

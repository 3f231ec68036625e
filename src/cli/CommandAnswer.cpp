// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/CommandAnswer.h"

#include "labcalc/FieldReading.h"

namespace brelvix::cli {

TFormAnswer AnswerCommand(const TFormDefinition& definition, const TFormInputs& inputs,
                          const TCompoundWeightSource& weights) {
    TFormAnswer answer = AnswerForm(definition.form, inputs, weights);
    auto* error = std::get_if<TFormError>(&answer);
    if (!error || error->kind != TFormErrorKind::Usage) {
        return answer;
    }
    for (const TField option : definition.options) {
        if (!inputs.Has(option)) {
            continue;
        }
        const std::u16string_view text = inputs.Get(option);
        const std::u16string quoted = u"'" + std::u16string(text) + u"'";
        if (error->message.find(quoted) == std::u16string::npos &&
            FieldReadError(definition.form, option, text) == error->message) {
            const std::string_view name = FieldName(option);
            std::u16string named(u"--");
            named.append(name.begin(), name.end());
            named += u' ';
            named += text;
            named += u": ";
            named += error->message;
            error->message = std::move(named);
            break;
        }
    }
    return answer;
}

} // namespace brelvix::cli

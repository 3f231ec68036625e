// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "conversion/NumberText.h"
#include "conversion/Utf8.h"
#include "labcalc/FormAnswer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brelvix::test {

using TFields = std::vector<std::pair<std::string, std::u16string>>;

// A compound file of these names and stored weights, as the forms ask it.
inline TCompoundWeightSource CompoundFileOf(std::map<std::u16string, double> stored) {
    auto answer = std::make_shared<TCompoundWeight>();
    return [stored, answer](std::u16string_view name) -> const TCompoundWeight& {
        *answer = TCompoundWeight();
        answer->file = u"compounds.txt";
        if (const auto found = stored.find(std::u16string(name)); found != stored.end()) {
            answer->storedWeight = found->second;
            answer->weightText = FormatFixedWeight(found->second);
            answer->weight = ParseLenientNumber(answer->weightText);
        } else if (!stored.empty()) {
            answer->closeNames.push_back(stored.begin()->first);
        }
        return *answer;
    };
}

// What a user would see of the answer: the line, or "usage: <message>" or
// "error: <message>", in UTF-8 so that a failing test prints it readably.
inline std::string Answer(TLabForm form, const TFields& fields,
                          const TCompoundWeightSource& weights = {}) {
    const TFormDefinition& definition = DefinitionOf(form);
    TFormInputs inputs;
    for (const auto& [name, text] : fields) {
        std::optional<TField> field =
            FindOption(definition, std::u16string(name.begin(), name.end()));
        for (const TField positional : definition.positional) {
            if (FieldName(positional) == name) {
                field = positional;
            }
        }
        if (!field) {
            return "no field " + name;
        }
        inputs.Set(*field, text);
    }
    const TFormAnswer answer = AnswerForm(form, inputs, weights);
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        return (error->kind == TFormErrorKind::Usage ? "usage: " : "error: ") +
               ToUtf8(error->message);
    }
    return ToUtf8(std::get<TFormResult>(answer).line);
}

struct TFormCase {
    TFields fields;
    std::string expected;
};

} // namespace brelvix::test

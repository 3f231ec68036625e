// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/CommandAnswer.h"

#include "labcalc/FieldReading.h"
#include "labcalc/RecipeScaling.h"

namespace brelvix::cli {

namespace {

// Answers one command by handing its inputs to AnswerForm, with work before and after. For the
// recipe form without recipe lines, AnswerCommand finds the named recipe, puts its body into a
// copy of the inputs and calls itself; the second pass skips the lookup because the field is then
// set. After a usage refusal it may put the option at fault before the message. RecipeNames joins
// the names with commas for the refusal of an unknown one.
std::u16string RecipeNames(const std::vector<TRecipe>& recipes) {
    std::u16string names;
    for (const TRecipe& recipe : recipes) {
        names += names.empty() ? u"" : u", ";
        names += recipe.name;
    }
    return names;
}

} // namespace

TFormAnswer AnswerCommand(const TFormDefinition& definition, const TFormInputs& inputs,
                          const TCompoundWeightSource& weights, TRecipeSource* recipes) {
    if (definition.form == TLabForm::Recipe && recipes != nullptr && !inputs.Has(TField::Recipe)) {
        // Asked before Find: after a failed read the list is empty, and the user would be told the
        // recipe is missing instead of why the file cannot be read.
        if (const std::u16string& fault = recipes->ReadError(); !fault.empty()) {
            return TFormError{TFormErrorKind::Usage, fault};
        }
        const std::u16string_view name = inputs.Get(TField::Name);
        const TRecipe* recipe = recipes->Find(name);
        if (recipe == nullptr) {
            return TFormError{TFormErrorKind::Usage,
                              u"no recipe named '" + std::u16string(name) + u"' in " +
                                  recipes->Path().toStdU16String() +
                                  (recipes->Recipes().empty()
                                       ? u"; it holds no recipe yet"
                                       : u"; it holds: " + RecipeNames(recipes->Recipes()))};
        }
        TFormInputs withRecipe = inputs;
        // Find ignores case, so the file's own spelling replaces the typed one.
        withRecipe.Set(TField::Name, recipe->name);
        const std::u16string body = RecipeBody(*recipe);
        withRecipe.Set(TField::Recipe, body);
        return AnswerCommand(definition, withRecipe, weights, recipes);
    }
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
        // Reading this option's text alone must give the very same message, else the fault lies
        // elsewhere. If two options would give it, the first in the definition's order is named.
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

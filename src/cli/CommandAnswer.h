// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/RecipeSource.h"
#include "labcalc/FormAnswer.h"

namespace brelvix::cli {

// The form's answer, as AnswerForm gives it; a refusal of an option's text that does not
// quote that text is named by the option as typed ("--purity 0.98: write the purity in
// percent, e.g. 98"), so that a script's author sees which of several options it was.
// A recipe is looked up by its name in `recipes` and its lines handed to the form.
TFormAnswer AnswerCommand(const TFormDefinition& definition, const TFormInputs& inputs,
                          const TCompoundWeightSource& weights, TRecipeSource* recipes = nullptr);

} // namespace brelvix::cli

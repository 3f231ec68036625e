// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The answers of the single forms, for FormAnswer.cpp. Each throws TUsageError or
// TCalculationError where the form has no answer.
#include "labcalc/FormAnswer.h"
#include "labcalc/LabNumber.h"

#include <string>
#include <string_view>

namespace brelvix::forms {

TFormResult AnswerConversion(const TFormInputs& inputs, const TCompoundWeightSource& weights);
TFormResult AnswerWeigh(const TFormInputs& inputs, const TCompoundWeightSource& weights);
TFormResult AnswerDilute(const TFormInputs& inputs, const TCompoundWeightSource& weights);
TFormResult AnswerNucleicAcid(const TFormInputs& inputs);
TFormResult AnswerStock(const TFormInputs& inputs, const TCompoundWeightSource& weights);

// What stock's percentage is read in: % w/w, or a bare % meaning the same.
inline constexpr TQuantityKinds kStockPercentKinds = {TQuantityKind::PercentByWeight,
                                                      TQuantityKind::Percent};
TFormResult AnswerFormulaWeight(const TFormInputs& inputs);

// A purity in percent, with or without the sign: "98", "98%", "98 %". Without the sign a
// purity above 0 and at most 1 is refused: it is a fraction ("0.98"), and as percent it would weigh
// out a hundred times the mass.
double ReadPurity(std::u16string_view text);

// The compound's name, which must not be empty.
std::u16string_view ReadName(const TFormInputs& inputs);

// A compound the compound file holds, with its weight. Throws TUsageError naming the file's
// fault, the entries that give the name different weights, or the missing name with the
// close names; each but the first with what to give instead (`instead`).
const TCompoundWeight& CompoundFileWeight(std::u16string_view name,
                                          const TCompoundWeightSource& weights,
                                          std::u16string_view instead);

// What weigh and dilute tell the user to give when the compound file has no weight; a
// recipe's component gives its weight in the recipe instead, and says so.
inline constexpr std::u16string_view kWeightOptionsHint =
    u"give the weight with --mw W or the formula with --formula F";

} // namespace brelvix::forms

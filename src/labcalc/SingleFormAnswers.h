// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The answers of the single forms, for BenchAnswer.cpp. Each throws TUsageError or
// TCalculationError where the form has no answer.
#include "bench_calc/BenchAnswer.h"
#include "bench_calc/BenchNumber.h"

#include <string>
#include <string_view>

namespace brelvix::forms {

TBenchResult AnswerConversion(const TFormInputs& inputs, const TCompoundWeightSource& weights);
TBenchResult AnswerWeigh(const TFormInputs& inputs, const TCompoundWeightSource& weights);
TBenchResult AnswerDilute(const TFormInputs& inputs, const TCompoundWeightSource& weights);
TBenchResult AnswerNucleicAcid(const TFormInputs& inputs);

// The compound's name, which must not be empty.
std::u16string_view ReadName(const TFormInputs& inputs);

// A compound the compound file holds, with its weight. Throws TUsageError naming the file's
// fault, or the missing name with the close names and what to give instead (`instead`).
const TCompoundWeight& CompoundFileWeight(std::u16string_view name,
                                          const TCompoundWeightSource& weights,
                                          std::u16string_view instead);

} // namespace brelvix::forms

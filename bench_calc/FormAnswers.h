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

// The weight of a compound in the compound file as the window's weight field shows it once
// the compound is selected ("58.440000"). Throws TUsageError naming the file's fault, or the
// missing name with the close names and what to give instead (`instead`).
std::u16string CompoundFileWeightText(std::u16string_view name,
                                      const TCompoundWeightSource& weights,
                                      std::u16string_view instead);

} // namespace brelvix::forms

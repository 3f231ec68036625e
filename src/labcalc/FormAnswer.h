// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/CompoundWeights.h"
#include "labcalc/LabForm.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brelvix {

// A weight a calculation used, and where it came from: "given" (--mw), "formula C4H11NO3",
// "compound file", or for the conversion of a nucleic acid "default size".
struct TWeightUsed {
    double value;
    std::u16string_view unit;   // "g/mol", or "bp" for a nucleic acid's size
    std::u16string_view source; // "given", "formula", "compound file" or "default size"
    std::u16string formula;     // for "formula": the formula as typed

    // "given", "formula C4H11NO3", ...
    std::u16string Source() const {
        return formula.empty() ? std::u16string(source) : std::u16string(source) + u" " + formula;
    }
};

// One more number an answer stands for, beside its value: "gcPercent", "extinction", ...
struct TNamedValue {
    std::string_view name; // as JSON names it
    double value;
    std::u16string unit;
};

// A calculation's answer: the line the tool prints (and a lab-calculation window shows), and what
// it stands for.
struct TFormResult {
    std::u16string line;
    double value = 0;
    std::u16string unit;
    std::optional<double> diluent;   // dilute: value is the stock volume, this the diluent's
    std::u16string diluentUnit;      // dilute: the diluent's unit, which may differ from unit
    std::vector<TNamedValue> values; // what else the line says, in its order
    std::optional<TWeightUsed> weight;
    std::vector<std::u16string> notes; // how the input was read, for standard error
    // serial: one answer per tube, each a line of its own before this one (the totals).
    std::vector<TFormResult> rows;
    // recipe: one answer per component, each with its name, in the recipe's order.
    std::vector<TFormResult> parts;
    std::u16string name;
};

// Input that is not what the form asks for (the tool exits with 2), or a calculation
// without a sound answer (exit 1).
enum class TFormErrorKind { Usage, Calculation };

struct TFormError {
    TFormErrorKind kind;
    std::u16string message;
};

using TFormAnswer = std::variant<TFormResult, TFormError>;

// Reads the form's input texts with the lab readers of numbers and units, checks them,
// calculates and builds the line. The compound file is asked only for a weight that the
// calculation needs and no option gives. Never throws for any input text.
TFormAnswer AnswerForm(TLabForm form, const TFormInputs& inputs,
                       const TCompoundWeightSource& compoundWeights);

} // namespace brelvix

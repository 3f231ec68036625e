// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace brelvix {

inline constexpr std::u16string_view kNoCompoundText = u"No compound present!";
inline constexpr std::u16string_view kMissingParameterText = u"Error: Missing parameter!";

// "dsDNA", "ssDNA", "RNA" or empty, for the whole name with ASCII letters compared
// without regard to case; nothing is trimmed.
std::u16string_view GetNucleicAcidType(std::u16string_view compoundName);

// Grams per mole per base of each nucleic-acid type; 0 where none is known.
long double NucleicAcidFactor(std::u16string_view type);

// What a conversion gave: a value, or which of the two failures.
enum class TResultStatus { Value, NoCompound, MissingParameter };

struct TResult {
    TResultStatus status = TResultStatus::MissingParameter;
    double value = 0; // meaningful only for TResultStatus::Value
    std::u16string line;
};

// The conversion with its result line and what the line stands for. Never throws.
TResult ComputeResult(std::u16string_view compoundName, std::u16string_view amountText,
                      std::u16string_view weightText, std::u16string_view sourceUnit,
                      std::u16string_view targetUnit);

// The one-line result: "<name>: <amount> <source>\t=\t<value> <target>", or one of the two
// failure texts. Never throws.
std::u16string BuildResultLine(std::u16string_view compoundName, std::u16string_view amountText,
                               std::u16string_view weightText, std::u16string_view sourceUnit,
                               std::u16string_view targetUnit);

} // namespace brelvix

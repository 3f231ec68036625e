// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brelvix {

// Reads an amount or a weight for the calculation. Never fails on the text's account: a
// text that breaks the syntax yields the value of its longest valid beginning (0 when no
// digit was read). The value is built in extended precision and rounded to double; a value
// beyond the double range comes back infinite, for the caller to treat as its failure.
double ParseLenientNumber(std::u16string_view text);

// Reads a weight from the compound file or the weight field. Throws TConvertError for a
// text that is not a number as a whole, TOverflowError for one beyond the double range. A
// text up to 1.79769313486232E308, the largest double as the general format writes it,
// reads as the largest double.
double ParseStrictNumber(std::u16string_view text);

// 15 significant digits, fixed notation from 0.0001 up to 10^15, else scientific ("1E15").
std::u16string FormatGeneralNumber(double value);
void AppendGeneralNumber(std::u16string& out, double value);
// True for a text the general format writes for the number the strict parse reads from it,
// told from the text alone: plain decimals of at most 15 digits, no leading zero but a lone
// one before the point, no trailing zero behind it, nothing below 0.1 but 0, no "-0".
// False says nothing: such a text may still be written as it is.
bool IsPlainGeneralNumber(std::u16string_view text);

// Six decimals or ten significant digits, whichever keeps fewer ("58.440000").
std::u16string FormatFixedWeight(double value);

// The key filter of the two number fields: the character to insert, or none.
std::optional<char16_t> FilterNumericKey(char16_t key, std::u16string_view currentText);

// Text pasted into a number field: a decimal comma becomes a point, as it would typed. A
// text that holds a point already is left as it is ("1,234.5" is a thousands separator).
std::u16string PastedNumberText(std::u16string_view pasted);

} // namespace brelvix

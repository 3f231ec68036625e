// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace brelvix {

// A number as the lab calculations read it, and its text as they write it back.
struct TLabNumber {
    double value;
    // As typed, without the blanks around it, in the program's spelling: a decimal comma
    // as a point, a minus sign (U+2212) as "-", "×10^" and "x10^" as "e". Always a text that
    // the window's parse reads as exactly this value.
    std::u16string text;
};

// A blank that a spreadsheet or a copied text puts around a field: the blank, the TAB, the
// no-break spaces (U+00A0, U+2007, U+202F) and the other spaces of Unicode's space
// separators. Never inside a number.
bool IsBlank(char16_t c);
std::u16string_view TrimBlanks(std::u16string_view text);

// The whole text, blanks around it aside, as one number: an optional sign ("+", "-" or the
// minus sign U+2212), digits with at most one decimal separator (a point, or a comma taken
// as a point as the window's number fields take it), at least one digit, and an optional
// exponent with at least one digit: "e" or "E", or "×10^" or "x10^" ("1.5", "1,5", "2e-3",
// "1×10^-3", "1e−3"). Throws TUsageError naming the text for anything else ("", "abc",
// "1.2.3", "inf", "0x10"), for a comma that may as well separate thousands ("1,000":
// written 1000 or 1.0), for a value beyond the range of a double, and for a non-zero number
// too small to represent. A text that only its rounding lifts above the largest double
// (up to 1.79769313486232E308, the largest double as the general format writes it) is the
// largest double.
TLabNumber ReadLabNumber(std::u16string_view text);

// The same for a field that must be a whole number (`what`: "a length"): a decimal point or
// comma is refused, since none can be meant ("1,000" would be read as 1).
TLabNumber ReadWholeNumber(std::u16string_view text, std::u16string_view what);

// The length of the longest beginning of text that has the number syntax above, blanks
// not included (0 if none).
std::size_t LabNumberLength(std::u16string_view text);

// A number's text (as TLabNumber writes it) times 10^places, as a text the window's parse
// reads exactly: the decimal digits are kept and only the exponent moves.
std::u16string ScaledNumberText(std::u16string_view text, int places);

// A number's value and text times 10^places, read again from the scaled text; the text as
// the general format writes the value where that reads back as the same value.
TLabNumber ScaledNumber(const TLabNumber& number, int places);

} // namespace brelvix

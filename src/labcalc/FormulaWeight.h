// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// A formula's weight in g/mol, and notes for the user about how it was read.
struct TFormulaWeight {
    double weight;
    // One per element without a standard atomic weight, in the order they first appear:
    // "Ac read as actinium (227); acetyl is C2H3O".
    std::vector<std::u16string> notes;
};

// The formula weight of a chemical formula: element symbols (and D, T for hydrogen-2 and
// hydrogen-3) with counts in digits or subscript digits ("H₂O"), nested "()" and "[]"
// groups with counts, and hydrate parts after "·", "•", "." or "*" (blanks around it
// allowed), each with an optional leading coefficient that may be a decimal
// ("CuSO4·5H2O", "CaSO4 · 0.5H2O", "K4[Fe(CN)6]·3H2O"). Throws TCalculationError naming the
// position (counted in characters from 1) of an unknown symbol, an unbalanced bracket, a
// charge, a fractional count outside a hydrate part or any other character that does not
// belong, and for an empty formula or a weight beyond the double range.
TFormulaWeight ReadFormulaWeight(std::u16string_view formula);

// The weight alone.
double FormulaWeight(std::u16string_view formula);

} // namespace brelvix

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
    // One per element without a standard atomic weight or whose symbol is also a group's
    // abbreviation, in the order they first appear ("Ac read as actinium (227); acetyl is
    // C2H3O", "Pr read as praseodymium (140.91); propyl is C3H7"), then one for a charge.
    std::vector<std::u16string> notes;
    // The formula as it was read: its hydrate separators, blanks around them aside, written
    // "·" ("Fe2.5O" is Fe2·5O), a coefficient with a point and a leading zero (".5" 0.5).
    std::u16string read;
    int charge = 0; // of an ion: +1 for NH4+
};

// The formula weight of a chemical formula: element symbols (and D, T for hydrogen-2 and
// hydrogen-3) with counts in digits or subscript digits ("H₂O"), nested "()", "[]" and
// "{}" groups with counts, and hydrate parts after "·", "•", "⋅", "∙", "." or "*" (blanks
// around it allowed), each with an optional leading coefficient that may be a decimal or a
// fraction ("CuSO4·5H2O", "CaSO4 · 0.5H2O", "CaSO4·½H2O", "CuSO4·.5H2O",
// "K4[Fe(CN)6]·3H2O"). A charge may end it ("NH4+", "SO4^2-", "CO3²⁻", "[Fe(CN)6]4-",
// "SO4 2-"): the electron's mass is subtracted per positive charge and added per negative
// one. Digits before a closing sign that may be a count as well as a charge ("Fe3+",
// "SO42-", "(OH)2+") are refused with how to write the charge. Throws TCalculationError
// naming the position (counted in characters from 1) of an unknown symbol, an unbalanced
// bracket, a charge that does not end the formula, a fractional count outside a hydrate
// part or any other character that does not belong, and for an empty formula or a weight
// beyond the double range.
TFormulaWeight ReadFormulaWeight(std::u16string_view formula);

// The weight alone.
double FormulaWeight(std::u16string_view formula);

} // namespace brelvix

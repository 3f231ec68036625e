// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// One component of a recipe, as the recipe file holds it: texts, read again at every
// calculation so that a weight found later in the compound file counts.
struct TRecipeComponent {
    std::u16string name;    // a compound file's name, or any name with a formula or weight
    std::u16string amount;  // "137 mM", "10 g/l", "57.1 ml/l", "10 % v/v", "1 X"
    std::u16string mw;      // a weight given, or empty
    std::u16string formula; // a formula that gives the weight, or empty
    std::u16string purity;  // in percent, or empty
    std::u16string stock;   // measured from a stock of this strength ("0.5 M", "50 X"), or empty

    friend bool operator==(const TRecipeComponent&, const TRecipeComponent&) = default;
};

// A named list of components for one final volume, at the strength the amounts are for.
struct TRecipe {
    std::u16string name;
    std::u16string strength; // "10X": the amounts make a 10× stock; empty: 1X
    std::u16string note;     // "adjust to pH 7.4 with HCl", or empty
    std::vector<TRecipeComponent> components;

    friend bool operator==(const TRecipe&, const TRecipe&) = default;
};

// What an amount measures: a concentration of the g/l family, % (w/v) or the M family; a
// volume per volume of a liquid ("ml/l", "µl/ml", "% v/v"), as a fraction; a strength ("X").
enum class TRecipeAmountKind { Concentration, VolumeFraction, Strength };

struct TRecipeAmount {
    TLabNumber number;
    TRecipeAmountKind kind;
    std::optional<TLabUnit> unit; // Concentration: its unit
    long double fraction = 1;     // VolumeFraction: the volume per volume that 1 unit is
    std::u16string unitText;      // as the line writes it: "mM", "ml/l", "% v/v", "X"
};

// A number and its unit, with or without a blank between ("137 mM", "137mM", "10 % v/v",
// "50X", "50×"). Throws TUsageError naming the text otherwise.
TRecipeAmount ReadRecipeAmount(std::u16string_view text);

// A strength: a number and "X" ("10X", "1 x", "50×"); empty is 1X. Throws TUsageError
// naming the text otherwise, and for a strength of zero or less.
double ReadStrength(std::u16string_view text);

// The body of a recipe in the recipe file, one line at a time, after the line that names it:
// "strength", TAB, STRENGTH; "note", TAB, TEXT; or a component: TAB, NAME, TAB, AMOUNT, then
// any of TAB "mw W", TAB "formula F", TAB "purity P", TAB "stock AMOUNT". Adds what the line
// says to the recipe; the reason it cannot be read otherwise (empty: read).
std::u16string ReadRecipeLine(std::u16string_view line, TRecipe& recipe);

// The body's lines as the file writes them (without their ends): the strength and the note
// where there are any, then the components in their order.
std::vector<std::u16string> RecipeLines(const TRecipe& recipe);

// Why the recipe cannot be kept as it is (an empty name or one with a TAB or line break, a
// component without a name or with an amount, weight, purity or stock that cannot be read),
// or empty.
std::u16string RecipeFault(const TRecipe& recipe);

} // namespace brelvix

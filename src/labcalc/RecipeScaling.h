// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/FormAnswer.h"
#include "labcalc/Recipe.h"

#include <optional>
#include <string>
#include <vector>

namespace brelvix {

// One component of a recipe made at a volume and strength: what to weigh or measure, or why
// it cannot be said (a weight that cannot be found); never left out.
struct TScaledComponent {
    std::u16string name;
    // The line ("Sodium chloride (58.44 g/mol, compound file): 137 mM in 500 ml\t=\t4.0032 g"),
    // the amount to weigh (a mass) or to measure (a volume) as value and unit, the weight used.
    std::optional<TFormResult> result;
    bool measured = false; // a volume of a liquid or a stock, not a mass
    std::u16string fault;  // without a result: why
};

struct TScaledRecipe {
    std::vector<TScaledComponent> components;
    std::u16string water; // "water to 500 ml"
    // The liquids measured, in litres: more than the volume is a fault of the whole recipe.
    long double measuredLitres = 0;
    std::u16string fault;
};

// The recipe's body lines (as the recipe file holds them, each ended by a line feed) read
// into a recipe. Throws TUsageError naming the line that cannot be read.
TRecipe ReadRecipeBody(std::u16string_view body, std::u16string_view name);
// The lines joined, each ended by a line feed: what a form's recipe field holds.
std::u16string RecipeBody(const TRecipe& recipe);

// The recipe at `volume` and `strength` (a number of X; the recipe's own strength gives its
// amounts as they stand): each concentration times strength ÷ the recipe's strength, a mass
// by the weight (a given one, a formula's, or the compound file's under the component's
// name) and purity, a liquid's or a stock's volume, each in the unit that suits it. Throws
// TUsageError for a volume or strength that cannot be read.
TScaledRecipe ScaleRecipe(const TRecipe& recipe, const TVolume& volume, double strength,
                          const TCompoundWeightSource& weights);

} // namespace brelvix

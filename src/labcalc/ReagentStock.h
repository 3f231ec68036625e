// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix {

// A concentrated reagent sold by weight (37 % w/w HCl) as a concentration: its g/l is
// w/100 × density, its molarity that over the weight (M = 10 × w × ρ[g/ml] / MW).
struct TReagentStrength {
    long double gramsPerLitre;
    long double molar;
};

// Throws TCalculationError for a percentage outside above 0 to 100, a density or weight of
// 0 or below.
TReagentStrength ReagentStrength(long double percentByWeight, long double densityGramsPerLitre,
                                 long double weight);

} // namespace brelvix

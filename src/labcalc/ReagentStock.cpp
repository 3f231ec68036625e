// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/ReagentStock.h"

#include "labcalc/CalculationErrors.h"

namespace brelvix {

// Gives a reagent's g/l as its weight fraction times the density, then its molarity by dividing by
// the weight: 37 % at 1190 g/l is 440.3 g/l, and over 36.46 about 12.08 mol/l.
TReagentStrength ReagentStrength(long double percentByWeight, long double densityGramsPerLitre,
                                 long double weight) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(percentByWeight > 0 && percentByWeight <= 100)) {
        throw TCalculationError(u"a percentage by weight is above 0 and at most 100");
    }
    if (!(densityGramsPerLitre > 0)) {
        throw TCalculationError(u"the density must be above 0");
    }
    if (!(weight > 0)) {
        throw TCalculationError(u"the molecular weight must be above 0");
    }
    const long double gramsPerLitre = percentByWeight * densityGramsPerLitre / 100;
    return {gramsPerLitre, gramsPerLitre / weight};
}

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/ScaledValue.h"

#include <string>
#include <string_view>

namespace brelvix {

// g/mol per base pair of dsDNA, the weight the dna form uses too.
inline constexpr long double kDsDnaWeightPerBasePair = 616;

// Molecules of insert per molecule of vector, as typed: "3" or "3:1" (insert:vector),
// "1:3" for a third of an insert per vector.
struct TInsertVectorRatio {
    double insert;
    double vector;

    long double Value() const { return static_cast<long double>(insert) / vector; }
    // "3:1", "1:3", "0.5:1": always insert:vector, so nobody has to guess the side.
    std::u16string Text() const;
};

// Reads "R" or "I:V", each a number as the lab readers take it, blanks around the colon
// allowed. Throws TUsageError naming the text when it is neither; TCalculationError for a
// side of zero or less.
TInsertVectorRatio ReadInsertVectorRatio(std::u16string_view typed);

struct TLigation {
    long double insertMass;   // in the unit of the vector's mass
    TScaledValue vectorMoles; // base mol
    TScaledValue insertMoles;
};

// m_insert = R × m_vector × L_insert / L_vector, and both amounts at 616 g/mol per bp. The
// vector mass is value × 10^massExponent g. Throws TCalculationError for a negative mass
// and a length that is not a whole number above 0.
TLigation ComputeLigation(double vectorMass, int massExponent, double vectorBasePairs,
                          double insertBasePairs, const TInsertVectorRatio& ratio);

} // namespace brelvix

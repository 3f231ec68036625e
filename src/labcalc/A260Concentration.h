// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix {

// What was measured; each long nucleic acid has its conventional factor, an oligo its own ε.
enum class TA260Sample { DsDna, SsDna, Rna, Oligo };

// µg/ml per A260 unit at 1 cm: 50 for dsDNA, 33 for ssDNA, 40 for RNA (0 for an oligo,
// which needs its sequence).
double A260Factor(TA260Sample sample);

// The light path: value × 10^exponent cm (1 mm is {1, -1}), kept apart so that a path in mm
// costs no rounding.
struct TPathLength {
    double value = 1;
    int exponent = 0;
};

// c (µg/ml) = A260 × factor × dilution / path (cm). Throws TCalculationError for a negative
// absorbance, a factor, dilution or path of zero or less, and a result beyond the range of
// a double or too small to represent.
double MassConcentrationFromA260(double absorbance, double factor, double dilution,
                                 TPathLength path);

struct TOligoConcentration {
    double micromolar;      // A260 × dilution / (ε × path) × 10^6
    double microgramsPerMl; // µM × MW / 1000
};

// The same checks; also an ε or weight of zero or less.
TOligoConcentration OligoConcentrationFromA260(double absorbance, long double extinction,
                                               long double weight, double dilution,
                                               TPathLength path);

} // namespace brelvix

// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/DilutionParts.h"
#include "labcalc/LabUnit.h"
#include "labcalc/MassToWeigh.h"

namespace brelvix {

// Each volume in the largest of l to fl in which it prints as at least 1, as a mass to weigh
// is written (2 µl, not 0.002 ml); a zero volume in the unit of the final volume, one below
// 1 fl in fl.
struct TDilution {
    double stockVolume;
    TLabUnit stockUnit;
    double diluentVolume;
    TLabUnit diluentUnit;
};

// Stock and target count as equal when, in one unit, they differ by at most this part of
// the larger: 2^-50, about 8.9e-16, a few units in the last place of a double. Each typed
// number carries up to half a unit of its own rounding, so "100 mM" and "0.1 M" differ by
// that much, never by more.
inline constexpr long double kEqualConcentrations = 0x1p-50L;

// How much stock and diluent make `volume` at the target concentration: stock × V1 =
// target × V. Both concentrations are of the g/l family, % or the M family, or both folds
// of a working strength (X); a stock may be % w/w, which its density (g/l, above 0) makes
// g/l. When their families differ, the weight (asked for only then) links them. Equal
// concentrations (see above) give all stock and no diluent. Throws TUsageError for X beside
// a concentration, a target in % w/w or a % w/w stock without a density, and
// TCalculationError for a negative concentration or volume, a target above the stock, a
// weight of zero or less, or a volume beyond the range of a double or too small to
// represent.
TDilution ComputeDilution(double stock, const TLabUnit& stockUnit, double target,
                          const TLabUnit& targetUnit, const TVolume& volume,
                          const TWeightProvider& weight, long double densityGramsPerLitre = 0);

// How much stock and diluent make `volume` in the given parts: V × stock / total of stock,
// the rest diluent.
TDilution ComputeDilution(const TDilutionParts& parts, const TVolume& volume);

// A volume given in `unit`, in the unit that fits it (as TDilution's volumes are). Throws
// TCalculationError beyond the range of a double, or for a volume that `nonZero` inputs
// make too small to represent.
struct TFittedVolume {
    double value;
    TLabUnit unit;
};
TFittedVolume FitVolume(long double inVolumeUnit, const TLabUnit& unit, bool nonZero);

} // namespace brelvix

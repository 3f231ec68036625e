// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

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
// target × V. Both concentrations are of the g/l family, % or the M family; when their
// families differ, the weight (asked for only then) links them. Equal concentrations (see
// above) give all stock and no diluent. Throws TCalculationError for a negative
// concentration or volume, a target above the stock, a weight of zero or less, or a volume
// beyond the range of a double or too small to represent.
TDilution ComputeDilution(double stock, const TLabUnit& stockUnit, double target,
                          const TLabUnit& targetUnit, const TVolume& volume,
                          const TWeightProvider& weight);

} // namespace brelvix
